#pragma once

#include "platform/db/TableDef.h"

#include <QString>

#include <optional>

// The rules of the four selection rows of a listing while the user edits them: the class of a row's field, the
// length of its bound boxes, the filter of the keys typed into them and what leaving a box does to its text.
// Rows 0 to 2 bound fields of the table; row 3 bounds a computed column, by its kind.
namespace listados {

enum class ClaseFila
{
    SiNo,    // Yes/No
    Entero,  // Integer, Long
    Decimal, // Single, Double; row 3 on an amount, a quantity or a column without kind
    Fecha,   // Date; row 3 on a date column
    Otro     // text, memo, currency, byte
};

enum class FiltroTecla
{
    Ninguno,
    Decimal, // digits, control keys, one ",", "-" anywhere, "." as ","
    Entero   // digits and control keys
};

enum class Normalizacion
{
    Ninguna,
    Decimal, // NormalizarDecimal
    Fecha    // the date check of the shared routines
};

struct ReglasFila
{
    ClaseFila clase = ClaseFila::Otro;
    int longitud = 0; // the maximum number of characters of both boxes; 0: no limit
    FiltroTecla filtro = FiltroTecla::Ninguno;
    Normalizacion normalizar = Normalizacion::Ninguna;
    // The format code a decimal bound is written with when its box is left: that of its field's cells (the money
    // format of a field the listing sums); none for the general form.
    std::optional<int> formato;
};

// The class of a field of the table by its type.
ClaseFila ClaseDeCampo(const db::FieldDef& campo);

// The rules of row `fila` (0 to 3) bounding `campo`: a field of `tabla` for rows 0 to 2 (a name the table does
// not hold gets the rules of a text without limit), a computed column for row 3.
ReglasFila ReglasDeFila(const db::TableDef& tabla, int fila, const QString& campo);

// The text a decimal bound takes when its box is left. With a format code, the decimals of that code and every
// further figure typed ("12,1" gives "12,10", "12,105" stays, "1234" gives "1.234,00"); without one, a whole value
// grouped by thousands ("1234" gives "1.234") and any other in its general form ("12,50" gives "12,5"). A text that
// is no number is 0; the empty text stays empty. Nine digits keep their value ("999999999" gives "999.999.999");
// the box shows the text whole (PonerTexto), whatever its typing limit.
QString NormalizarDecimal(const QString& texto, std::optional<int> formato = std::nullopt);

} // namespace listados
