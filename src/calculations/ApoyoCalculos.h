#pragma once

#include "platform/db/Database.h"
#include "platform/db/Lectura.h"
#include "platform/db/Recordset.h"
#include "platform/db/Variant.h"

#include <QString>
#include <optional>
#include <vector>

// Small pieces shared by the document totals and the record statistics: the open company, the
// format-and-read-back rounding, guarded reads of record-set fields and the look-ups they need.
namespace calculos {

// The open company file. With no company open raises ErrorJurn 91.
db::Database& BaseDatos();

// The smallest step of the company's money (gTipoMoneda): 0.01 with two decimals, 1 for none.
double UnidadMoneda();

// The amounts the program's arithmetic holds: finite and below 10^12 in size. The money pattern of the formatter has
// room for twelve whole digits, and in whole money units such amounts, and the sums of the rows of any page, stay
// exact in a double and far inside a `long long`. A stored document is read, printed and listed within them.
bool ImporteAdmitido(double importe);
// The largest of them in the company's money, 999.999.999.999,99 with two money decimals: the widest figure a record
// or document stored before the limit below may show.
double ImporteMayorAdmitido();
// The largest amount the program takes, 10.000.000,00: a price, an amount typed into a record, a document's line and
// its totals (TotalesTomados), a bulk change's result. To it a Single keeps every amount as the program rounds it
// (the cent below 100 000, ten cents from there, the euro from 1 000 000); from 16 777 216 it holds no odd euro.
double ImporteMaximo();
// Whether an amount, as it is kept (a Single, or a figure rounded once as ValTecleado rounds it), is within
// ImporteMaximo in size; false for one that is not finite.
bool ImporteEnLimite(double importe);
// Whether an amount typed is, rounded once as its box keeps it (RedondeoTecleado of ValTecleadoDoble), within
// ImporteMaximo: "10000000,49" is, "10000000,5" is not, nor a figure beyond what a Single holds (which ValTecleado
// reads as 0). The empty text is.
bool TecleadoEnLimite(const QString& texto);
// The refusal of an amount beyond them: "El importe es demasiado grande para un documento: no puede pasar de
// 10.000.000,00." (the limit in the money format).
QString RechazoImporte();
// Raises ErrorJurn 6 (overflow) with RechazoImporte.
[[noreturn]] void RechazarImporte();

// The discounts a line or a document may take: a finite percentage of at most 100 (a negative one, a surcharge, is
// taken as it always was). Beyond 100 the amount would turn negative and grow with the figure typed.
bool DescuentoAdmitido(double porcentaje);
// The refusal of a discount beyond them: "El descuento no puede pasar del 100 %."
QString RechazoDescuento();

// An amount in whole money units, to the nearest (half away from zero). An amount ImporteAdmitido refuses raises
// as RechazarImporte, so that no conversion ever overflows.
long long Unidades(double importe);
// A figure already counted in money units, to the nearest whole unit (half away from zero); one beyond 2^53 units
// in size, or not finite, raises as RechazarImporte.
long long UnidadesEnteras(double unidades);
// A single-precision amount as the program has always shown it: written by Formato to its seven significant digits
// (its whole part never cut) at the money decimals (ValorFormateado), in whole money units. The single 105089,84 is
// 105.089,80: 10508980.
// Raises as Unidades.
long long UnidadesMostradas(float importe);
// An amount already in whole money units written as a TOTAL is written: to seven significant figures, its whole part
// never cut (to ten cents from 100 000, to the euro from 1 000 000), half away from zero. A sum of several documents
// (a close's tickets) is rounded so once, from its exact units, never through a single first: 6.466.218,44 is
// 6.466.218, where the single nearest it, 6466218,5, would show 6.466.219. Never fails.
long long UnidadesComoTotal(long long unidades);
// The step, in money units, of an amount of `unidades` so written: one unit below 10^7 units (100 000 with cents),
// then ten times more for each further figure, never more than a whole money unit (the euro from 1 000 000). Never
// fails.
long long PasoMostrado(long long unidades);

// A part of a document's TOTAL (its net sum, its IVA, its RE) rounded to the money as the program shows it
// (Redondear), but never to a coarser step than the TOTAL it goes into, of about `total`, is written to
// (PasoMostrado): the net sum 1.088.683,51 of an invoice is written to the euro, 1.088.684,00, but where a withholding
// of 19 % brings its TOTAL under 1 000 000, to ten cents, it goes into it as 1.088.683,50. Where both are written to
// the same step, or the part to a finer one, it is Redondear's. Never fails.
float RedondearEnTotal(float parte, double total);

// A value rounded as the program shows it: written by Formato with the format type and read back with
// ValSimple (single precision). Null and Empty give 0.
float Redondear(const db::Variant& valor, int tipo);
inline float Redondear(float valor, int tipo)
{
    return Redondear(db::Variant(valor), tipo);
}
// The same read back with ValDoble; without a type the value keeps its digits and Null reads as 0.
double LeerDoble(const db::Variant& valor, std::optional<int> tipo = std::nullopt);

// A read-only snapshot of a statement of the engine's dialect with its bound parameters.
db::Recordset Instantanea(const QString& sql, const std::vector<db::Variant>& parametros = {});

// Name of the first index of a table and the name of its first field. A table without definition or
// without index raises ErrorJurn ErrTablaNoExiste / ErrIndiceNoExiste.
struct ClaveTabla
{
    QString indice;
    QString campo;
};
ClaveTabla PrimeraClave(const QString& tabla);

// Position of a column of a reading, compared without regard to case; -1 when it is not there.
int PosicionCampo(const db::Lectura& lectura, const QString& nombre);
// The column at a position of the current row, Empty for -1 or when reading fails.
db::Variant CampoSeguro(const db::Lectura& lectura, int posicion);

// A key of a numeric table as the value to bind: a number stays a number (a whole one as Long), a text
// that spells a number is read as it. A text that is no number raises error 13, Null error 94, as the
// key written into the statement would have failed.
db::Variant ClaveNumerica(const db::Variant& clave);

} // namespace calculos
