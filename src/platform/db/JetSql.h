#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace db {

// A statement of the engine's SQL dialect rewritten for SQLite.
struct SqlTraducido
{
    QString sql;
    // Files named by "IN <file>" clauses, in order; the statement refers to the i-th (from 0) as the
    // attached schema "jurn_ext<i>", which the caller attaches before running it and detaches after.
    QStringList ficherosExternos;
};

// Rewrites one statement of the dialect with a tokenizer (never regular expressions): [names],
// #mm/dd/yyyy# literals as ISO date texts, "text" literals, &, DELETE * FROM, TOP n, DISTINCTROW,
// True/False/Yes/No, Is Null, Mod, parenthesised LEFT JOINs, AS aliases, IN <file>, LIKE patterns
// (* ? # [a-c] [!a-c]; SQLite's % and _ are literal inside them). "?" parameters are kept in order.
// A statement it cannot read raises ErrorJurn ErrSintaxisSql.
SqlTraducido TraducirJetSql(const QString& jet);

// Registers on a connection the collation "JURN" (case-insensitive, folding Spanish letters) and the
// dialect's functions (IIf, Nz, Year, Month, Day, Format, Left, Right, Mid, Len, UCase, LCase, Trim, Val,
// CDbl, CLng, CInt, Int, Abs, Now, Date, the LIKE of the dialect...).
void RegistrarFuncionesJet(sqlite3* conexion);

// The comparison of the "JURN" collation: <0, 0 or >0; ignores case and accents of Spanish letters, and
// orders ñ after n.
int CompararTextoJurn(const QString& a, const QString& b);

} // namespace db
