#pragma once

#include "platform/db/TableDef.h"
#include "platform/db/Variant.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

struct sqlite3_stmt;

namespace db {

// A value as SQLite stores it: Null, a 64-bit integer, a double or UTF-8 text. The bridge between the
// Variants of the program and the storage classes of the file.
struct ValorSql
{
    enum class Clase
    {
        Nulo,
        Entero,
        Real,
        Texto
    };
    Clase clase = Clase::Nulo;
    int64_t entero = 0;
    double real = 0;
    QByteArray texto;

    static ValorSql nulo() { return {}; }
    static ValorSql deEntero(int64_t v);
    static ValorSql deReal(double v);
    static ValorSql deTexto(const QString& v);
    bool esNulo() const { return clase == Clase::Nulo; }
    bool operator==(const ValorSql& o) const;
};

// A parameter bound without a field to guide it: Null and Empty as NULL, Booleans -1/0, dates as ISO text,
// Currency and Single as doubles.
ValorSql ValorParametro(const Variant& v);

// The value converted to the field's type, checked against the field: a text longer than its size raises
// ErrCampoDemasiadoPequeno; a number outside the type's range (Byte 0-255, Integer 16 bits, Long 32 bits,
// Single's range, Currency's) ErrValorNumericoFueraRango; "" where zero length is not allowed ErrLongitudCero;
// Null in a required field ErrCampoRequerido; a value the type cannot hold ErrTipoCampo. Whole numbers are
// rounded half to even, Currency to 1/10000; a Yes/No field stores -1 or 0 and takes Null as 0.
ValorSql ValorParaCampo(const FieldDef& campo, const Variant& v);

// The stored value of a field as a Variant of the field's type; a value the type does not explain (text in a
// number field) comes back by its storage class.
Variant VariantDeCampo(const ValorSql& v, TipoCampo tipo);
// A value by its storage class: INTEGER as Long (Double beyond 32 bits), REAL as Double, TEXT as String.
Variant VariantDeClase(const ValorSql& v);
// A REAL met without a field to give its type, as the engine gave it: a Single when it is a float that
// needs fewer digits as a float than as a double (what a Single field holds: 0.1 rounded to a float gives
// "0,1", not "0,100000001490116"), a Double otherwise. For the text a value turns into inside SQL.
Variant VariantDeReal(double v);

// A stored value seen without owning it: the text (not terminated) lives in the statement or a buffer of
// the caller for as long as the view is used.
struct VistaSql
{
    ValorSql::Clase clase = ValorSql::Clase::Nulo;
    int64_t entero = 0;
    double real = 0;
    const char* texto = nullptr;
    int longitud = 0;
};
// VariantDeCampo of the viewed value; by its storage class (VariantDeClase) when `tipo` is empty.
Variant VariantDeVista(const VistaSql& v, std::optional<TipoCampo> tipo);

// The day counts a Date field holds: 01-01-100 to 31-12-9999.
inline constexpr double kPrimerDiaCampo = -657434;
inline constexpr double kUltimoDiaCampo = 2958465;

// Day count and ISO text: "yyyy-mm-dd", with " hh:mm:ss" only when there is a time; a time alone (day 0)
// as "hh:mm:ss".
QString FechaIso(double dias);
std::optional<double> LeerFechaIso(const char* texto, int longitud);

// Reading and binding on a statement. A text is copied by the engine unless `copiar` is false: then `v` must stay
// as it is until the statement's bindings are cleared.
void Enlazar(sqlite3_stmt* st, int indice, const ValorSql& v, bool copiar = true);
ValorSql LeerCrudo(sqlite3_stmt* st, int columna);
Variant LeerCampo(sqlite3_stmt* st, int columna, TipoCampo tipo);
Variant LeerExpresion(sqlite3_stmt* st, int columna);

// The value as an SQL literal (for DEFAULT clauses).
QString LiteralSql(const ValorSql& v);

} // namespace db
