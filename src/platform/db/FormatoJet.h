#pragma once

#include <QString>

namespace db {

// A value for FormatoJet: a number, a date (day count, day 0 = 30-12-1899, the time as the fraction) or a text.
struct ValorFormato
{
    enum class Tipo
    {
        Numero,
        Fecha,
        Texto
    } tipo = Tipo::Texto;
    double numero = 0;
    QString texto;
};

// The Format() of the dialect, with Spanish names and the program's separators ("1.234,50"):
// - number formats with 0 # . , % and literal parts, up to four sections "positive;negative;zero";
// - date formats with d dd ddd dddd m mm mmm mmmm yy yyyy q y w h hh n nn s ss AM/PM and "/" ":";
// - the named formats General Number, Currency, Fixed, Standard, Percent, Short/Medium/Long Date,
//   Short/Medium/Long Time, General Date, Yes/No, True/False, On/Off;
// - ">" and "<" for texts in capitals or small letters.
// A text given to a number or date format is read as one first; when it reads as neither it comes back as it is.
// No format: the value as the program writes it (numbers with ",", a float with the 7 digits of a Single, any
// other number with up to 15; dates "dd/mm/yyyy").
QString FormatoJet(const ValorFormato& valor, const QString& formato);

} // namespace db
