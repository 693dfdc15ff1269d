#pragma once

#include "platform/db/Variant.h"

#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

// The shared value formatter and the safe parsers of typed text. Numbers are written and read with the
// program's separators ("1.234,50", see platform/text/NumberTexts.h), never with the C locale's grouping.
// The empty text and the date of day 0 stand for each other: ValFecha("") is day 0 and Formato(day 0) is "".

// Format codes of Formato.
enum CodigoFormato : int
{
    FormatoPesetas = 1,        // gDecimalesPesetas decimals
    FormatoEuros = 2,          // gDecimalesEuros (the company's money)
    FormatoCantidades = 3,     // gDecimalesCantidades
    FormatoDescuento = 4,      // gDecimalesDescuento
    FormatoTotalDocumento = 5, // gDecimalesTotalDocumento
    FormatoPrecision = 9,      // two to six decimals
    FormatoCodigo = 99         // whole number; 16/32-bit values with at least five digits, zeros on the left
};

// The display text of a value, by its kind:
// - Empty and Null: the empty text.
// - Integer and Long: the plain digits ("-12"); with code 99 at least five digits ("00042", "-00007").
// - Single, Double and Currency: with a code, grouped by thousands with the decimals of that code (codes 1
//   to 5: the five decimals counts of the shared state; 9: two to six; any other code: none); without a
//   code, a whole value grouped ("1.234") and any other its general text without grouping ("1234,5").
//   Rounding is half away from zero on the decimal value the user sees: the value is first written with
//   the significant digits of its kind (7 for a Single, 15 for a Double), so the Single 0,285 to two
//   decimals gives "0,29"; the whole part is never cut to those digits (the Single 123456792 stays whole).
//   A result that rounds to zero carries no sign.
// - Date: "dd-mm-yyyy" without the time; day 0 gives the empty text.
// - String: the text itself. Boolean: "Si" or "No". Byte: its digits, whatever the code.
// Never fails.
QString Formato(const db::Variant& valor, std::optional<int> tipo = std::nullopt);

// A number with the decimals of format code `tipo` always written and every further significant digit of its kind
// after them (7 for a Single, 15 for a Double): a price kept with more decimals than the money's shows whole
// ("12,10" for the Single 12,1000003815, "0,00", "0,8264462", "1.234,50" with two money decimals). Other kinds as
// Formato(valor, tipo). Never fails.
QString FormatoCompleto(const db::Variant& valor, int tipo);

// A postal code as it is shown and printed: at least five digits ("08001"); a missing one (Null, Empty, 0 or a
// text that reads as 0) is the empty text, since no postal code is 00000.
QString FormatoCodigoPostal(const db::Variant& valor);
// An optional code, such as a party's payment method: its text as Formato gives it, whole; a missing one (Null,
// Empty, 0 or a text that reads as 0) is the empty text, so that nothing looks up code 0.
QString TextoCodigoOpcional(const db::Variant& valor);
// The number Formato(valor, tipo) shows, as ValDoble reads it back: ValDoble(Formato(valor, tipo)) for every
// value, made without writing the text for the usual ones (Singles, Doubles and whole numbers), so that the
// sums of a long listing cost little more than reading its rows. Never fails.
double ValorFormateado(const db::Variant& valor, int tipo);

// An amount typed into a box or a cell that shows format code `tipo` (a price, the amount handed over at the till),
// as the program keeps it: the value typed, rounded once, half away from zero, to what that code shows of a Single
// (seven significant figures, the whole part never cut, at most the code's decimals), as the nearest Single, which
// Formato writes as that figure. "540841,72" is 540.841,70 with two decimals, where the Single nearest the typed value
// (540841,75) would be written 540.841,80; below 100 000 with two decimals it is the typed value to the cent. A text
// that is no number gives what ValSimple gives (0). Never fails.
float ValTecleado(const QString& texto, int tipo);
// The same for a box that shows every figure its Single holds (a record's price or amount): the value typed rounded
// once to seven significant figures, with no cap on its decimals. "969494,74" is 969.494,70; "0,8264462" stays so.
float ValTecleado(const QString& texto);
// The number an amount typed stands for, as ValTecleado reads it (ValSimple's leading "--" dropped), in double
// precision, beyond what a Single holds too: the figure a limit is checked on, where ValTecleado gives 0. A text that
// is no number gives 0. Never fails.
double ValTecleadoDoble(const QString& texto);
// A number rounded once as ValTecleado rounds the one typed, for a figure worked out rather than typed (a bulk change
// of prices): to seven significant figures, its whole part never cut, at most the decimals of format code `tipo`
// (without a code, no cap), as the nearest Single. One beyond a Single's range gives an infinity of its sign, which
// no limit takes. Never fails.
float RedondeoTecleado(double valor, int tipo);
float RedondeoTecleado(double valor);

// Parsers of typed text. Numbers are read with the program's separators, thousands separators accepted,
// so that they read back what Formato writes. The whole-number ones round a fraction half to even
// ("2,5" gives 2, "3,5" gives 4).
// ValDoble, ValSimple, ValEntero, ValLargo never fail: the empty text, "-", a text that is no number and a
// number out of the kind's range give 0. ValSimple also drops a leading "--" ("--5" gives 5, "---5" -5).
double ValDoble(const QString& texto);
float ValSimple(const QString& texto);
int16_t ValEntero(const QString& texto);
int32_t ValLargo(const QString& texto);
// The empty text gives 0; a text that is no number raises error 13, one outside 0 to 255 error 6.
uint8_t ValByte(const QString& texto);
// Whether a text reads as a number as the parsers read it ("3", "2,5", "-1", " 08001 ", "1.234,5"): blanks around it,
// a sign and the separators are accepted.
bool EsNumero(const QString& texto);
// A Date value: the empty text gives day 0; otherwise dd-mm-yyyy, dd/mm/yyyy or yyyy-mm-dd (two-digit years
// 00-29 are 20xx, 30-99 19xx), with an optional time. A text that is no date raises error 13.
db::Variant ValFecha(const QString& texto);

// The rule of ValidarFecha on a text: the text to write back ("15/2/15" gives "15-02-2015", "150215" gives
// "15-02-2015", the empty text stays empty), or nothing when it is no date even after a text of six or more
// characters is split as its first two, "-", the next two, "-" and the rest.
std::optional<QString> FechaValidada(const QString& texto);
// Check of a date field when it loses the focus: rewrites a date as "dd-mm-yyyy"; on a text that is no date
// shows "Fecha incorrecta." (information icon, the caption of the control's window), gives the focus back
// to the control and leaves its text as typed. An empty field is left alone.
void ValidarFecha(QWidget* control);

// The code at the start of a text "code - name": "12 - Clientes" gives 12 (ValLargo of what stands before the
// blank in front of the first "-"). A text without "-" or beginning with it raises error 5.
int32_t CodigoDeTexto(const QString& texto);

// Drops a trailing part in parentheses and the blanks before it: "12,50 (2.080 Pts.)" gives "12,50". A text
// that does not end in ")" or holds no "(" comes back unchanged.
QString QuitarParentesis(const QString& texto);

// A date as the date literal of the engine's SQL: "15-02-2015" gives "#02/15/2015#". A text is read as a
// date (day first); a text that is no date raises error 13, Null error 94.
QString FechaSQL(const db::Variant& fecha);

// Gregorian leap year: 2000 and 2024 are, 1900 and 2100 are not.
bool EsBisiesto(int16_t anio);
// Days of a month: 28 to 31; 30 for any month outside 1 to 12.
int16_t DiasDelMes(int16_t mes, int16_t anio);
