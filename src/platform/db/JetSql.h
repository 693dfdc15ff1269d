#pragma once

#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct sqlite3;

namespace db {

// What an INSERT or UPDATE writes, in pieces, so that a caller who knows the table's fields can have each
// value stored as the field stores it (PlanEscritura.h).
struct EscrituraSql
{
    bool insercion = false;
    QString tabla;       // the table written, as named
    int fichero = -1;    // its file among ficherosExternos; -1 for the company file
    QString cabecera;    // "INSERT INTO [T] ([a], [b])" or "UPDATE [T] SET "
    QStringList campos;  // the fields written, in order; empty when an INSERT names none (every field, in order)
    QStringList valores; // the value of each field: those of VALUES or of SET
    QString consulta;    // the SELECT of an INSERT ... SELECT
    QString resto;       // what follows the values (the WHERE of an UPDATE)
};

// A statement of the engine's SQL dialect rewritten for SQLite.
struct SqlTraducido
{
    QString sql;
    // Files named by "IN <file>" clauses, in order; the statement refers to the i-th (from 0) as the
    // attached schema "jurn_ext<i>", which the caller attaches before running it and detaches after.
    QStringList ficherosExternos;
    std::optional<EscrituraSql> escritura; // INSERT and UPDATE
};

// Rewrites one statement of the dialect with a tokenizer (never regular expressions): [names],
// #mm/dd/yyyy# literals as ISO date texts, "text" literals, &, DELETE * FROM, TOP n, DISTINCTROW,
// True/False/Yes/No, Is Null, Mod, parenthesised LEFT JOINs, AS aliases, IN <file>, LIKE patterns
// (* ? # [a-c] [!a-c]; SQLite's % and _ are literal inside them). "?" parameters are numbered in order
// ("?1", "?2"...), so that a part of the statement written twice binds the same values.
// As the engine did: a comparison or a logical operation used as a value is -1 for True and 0 for False
// (in WHERE, HAVING, ON and IIf it is only a condition, so that indexes still serve); TOP n with an
// ORDER BY keeps the rows tied with the n-th on the ORDER BY values (not with DISTINCT, whose rows are
// cut at n).
// A statement it cannot read raises ErrorJurn ErrSintaxisSql.
SqlTraducido TraducirJetSql(const QString& jet);

// The SQL of an INSERT or UPDATE from its pieces, with `valores` in place of the values it was read with (those of
// VALUES or of SET; unused for an INSERT ... SELECT).
QString ComponerEscritura(const EscrituraSql& e, const QStringList& valores);

// Registers on a connection the collation "JURN" (case-insensitive, folding Spanish letters) and the
// dialect's functions (IIf, Nz, Year, Month, Day, Format, Left, Right, Mid, Len, UCase, LCase, Trim, Val,
// CDbl, CLng, CInt, Int, Abs, Now, Date, the LIKE of the dialect...).
void RegistrarFuncionesJet(sqlite3* conexion);

// The comparison of the "JURN" collation: <0, 0 or >0; ignores case and accents of Spanish letters, and
// orders ñ after n.
int CompararTextoJurn(const QString& a, const QString& b);

} // namespace db
