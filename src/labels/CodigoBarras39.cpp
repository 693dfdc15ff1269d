/*
 * Turns a text into the bars of a Code 39 barcode and draws them on a printer. BarrasCodigo39
 * collects the pattern of each character between a start and a stop pattern, and Caracter expands
 * them into black and white elements along one running position. DibujarCodigoBarras moves the
 * result to its place on the page. A character without a pattern stops the work before anything is
 * drawn.
 */
#include "labels/CodigoBarras39.h"

#include "platform/print/Printer.h"

#include <QColor>
#include <QHash>

namespace etiquetas {

namespace {

// The pattern of each character: its five bars left to right, "1" narrow and "2" wide, a blank after a bar whose
// following gap is wide (a gap no blank marks is narrow).
const QHash<QChar, QString>& Patrones()
{
    // Built once, on the first call. Every call returns the same object, so an iterator from one
    // call may be compared with the end from another.
    static const QHash<QChar, QString> patrones{
        {u' ', QStringLiteral("1 2121")},   {u'$', QStringLiteral("1 1 1 11")}, {u'%', QStringLiteral("11 1 1 1")},
        {u'+', QStringLiteral("1 11 1 1")}, {u'-', QStringLiteral("1 1122")},   {u'.', QStringLiteral("2 1121")},
        {u'/', QStringLiteral("1 1 11 1")}, {u'0', QStringLiteral("11 221")},   {u'1', QStringLiteral("21 112")},
        {u'2', QStringLiteral("12 112")},   {u'3', QStringLiteral("22 111")},   {u'4', QStringLiteral("11 212")},
        {u'5', QStringLiteral("21 211")},   {u'6', QStringLiteral("12 211")},   {u'7', QStringLiteral("11 122")},
        {u'8', QStringLiteral("21 121")},   {u'9', QStringLiteral("12 121")},   {u'A', QStringLiteral("211 12")},
        {u'B', QStringLiteral("121 12")},   {u'C', QStringLiteral("221 11")},   {u'D', QStringLiteral("112 12")},
        {u'E', QStringLiteral("212 11")},   {u'F', QStringLiteral("122 11")},   {u'G', QStringLiteral("111 22")},
        {u'H', QStringLiteral("211 21")},   {u'I', QStringLiteral("121 21")},   {u'J', QStringLiteral("112 21")},
        {u'K', QStringLiteral("2111 2")},   {u'L', QStringLiteral("1211 2")},   {u'M', QStringLiteral("2211 1")},
        {u'N', QStringLiteral("1121 2")},   {u'O', QStringLiteral("2121 1")},   {u'P', QStringLiteral("1221 1")},
        {u'Q', QStringLiteral("1112 2")},   {u'R', QStringLiteral("2112 1")},   {u'S', QStringLiteral("1212 1")},
        {u'T', QStringLiteral("1122 1")},   {u'U', QStringLiteral("2 1112")},   {u'V', QStringLiteral("1 2112")},
        {u'W', QStringLiteral("2 2111")},   {u'X', QStringLiteral("1 1212")},   {u'Y', QStringLiteral("2 1211")},
        {u'Z', QStringLiteral("1 2211")},
    };
    return patrones;
}

// Kept out of Patrones, so that "*", which Code 39 reserves for start and stop, is refused inside
// a code.
const QString kInicioFin = QStringLiteral("1 1221");

// Only the ASCII letters are taken to upper case: a full case mapping would turn "ß" into "SS" or the dotless
// "ı" into "I", bars of a code other than the printed one.
QChar Mayuscula(QChar c)
{
    return c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
}

// Moves x on by the width just added, so that each element begins exactly where the last one
// ended.
void Anadir(std::vector<Barra>& barras, double& x, double ancho, bool negra)
{
    barras.push_back({x, ancho, negra});
    x += ancho;
}

// Every symbol of the pattern, blank or digit, first adds a narrow white element, so a blank
// followed by a digit makes two of them, a wide gap. "21 112" has 6 symbols, hence 6 white units,
// and bars of 2+1+1+1+2 = 7: 13 narrow units. The white before the first bar separates the
// character from the previous one.
void Caracter(std::vector<Barra>& barras, double& x, const QString& patron)
{
    for (const QChar p : patron) {
        Anadir(barras, x, kElementoEstrecho, false);
        if (p != u' ')
            Anadir(barras, x, p == u'2' ? 2 * kElementoEstrecho : kElementoEstrecho, true);
    }
}

} // namespace

// An empty code is no failure: it gives the start and stop patterns alone. "A12" gives 5 patterns
// of 13 narrow units and the closing white one, 66 in all.
std::optional<std::vector<Barra>> BarrasCodigo39(const QString& codigo)
{
    QStringList patrones{kInicioFin};
    for (const QChar c : codigo) {
        const auto it = Patrones().constFind(Mayuscula(c));
        if (it == Patrones().constEnd())
            return std::nullopt;
        patrones.append(*it);
    }
    patrones.append(kInicioFin);
    std::vector<Barra> barras;
    double x = 0;
    for (const QString& p : patrones)
        Caracter(barras, x, p);
    // Caracter puts white only before a bar, so the last bar gets its white element here.
    Anadir(barras, x, kElementoEstrecho, false);
    return barras;
}

bool DibujarCodigoBarras(print::Printer& impresora, double x, double y, const QString& codigo)
{
    const auto barras = BarrasCodigo39(codigo);
    if (!barras)
        return false;
    // Positions in the list count from 0, so x shifts each one onto the page. White elements are
    // painted as filled boxes too, not skipped.
    for (const Barra& b : *barras)
        impresora.Line(x + b.x, y, x + b.x + b.ancho, y + kAltoBarras, b.negra ? QColor(Qt::black) : QColor(Qt::white),
                       print::Trazo::CuadroRelleno);
    return true;
}

} // namespace etiquetas
