/*
 * Composes ticket text by character column and sends it to the ticket printer, either as a grid of
 * lines or as one detail line. Colocar fills the grid and gathers the attributes of its elements,
 * and Enviar then sends the lines, so Omitir has to come before Enviar. ComponerLinea builds a
 * detail line without a grid, and EnviarLinea splits it again at its line feeds. Both ways place
 * text through ColocarTexto; a port gets the attributes as control sequences around the text, a
 * printer gets them as font settings.
 */
#include "printing/RejillaTicket.h"

#include "common/FormatoValores.h"
#include "platform/Error.h"
#include "platform/print/Printer.h"
#include "printing/CodigosTPV.h"
#include "printing/TrabajoTicket.h"

#include <cmath>
#include <limits>

namespace tpv {

namespace {

// A whole number as the engine rounds it: halves to even.
long Redondear(double v)
{
    // std::lround alone would take halves away from zero; nearbyint, in the default rounding mode,
    // first makes 2.5 into 2 and 3.5 into 4.
    return std::lround(std::nearbyint(v));
}

// Callers wrap each attribute in a call of its own, so that one that fails to convert does not
// keep the next from being applied.
template <class F> void Intentar(F&& f)
{
    try {
        f();
    } catch (const ErrorJurn&) {
        // an attribute that does not convert is skipped
    }
}

// True only for a value that is true; no value, or one that does not convert, is not.
bool EsVerdadero(const db::Variant& v)
{
    if (v.sinValor())
        return false;
    try {
        return v.toBool();
    } catch (const ErrorJurn&) {
        return false;
    }
}

// A colour name other than "Negro" sets the colour; no value does not (an empty text does).
bool TieneColor(const db::Variant& color)
{
    return !color.isNull() && !color.isEmpty() && color.texto() != QLatin1String("Negro");
}

bool Derecha(const ElementoTicket& e)
{
    return e.alineacion == QLatin1String("Derecha");
}

} // namespace

bool ColocarTexto(QString& linea, QString texto, double columna, bool derecha)
{
    const auto longitud = static_cast<double>(linea.size());
    if (derecha) {
        // With 4 characters in the line, a text of 3 and column 10, this gives 3 blanks, and the
        // padded text of 6 ends exactly at column 10. A negative count leaves the text unpadded,
        // and the check below then refuses it.
        const long n = Redondear(columna - longitud - texto.size());
        if (n >= 0)
            texto = QString(n, QLatin1Char(' ')) + texto;
    }
    if (!(longitud < columna))
        return false;
    // The right-aligned text already carries its blanks, so its count comes to 0 here. A
    // left-aligned one at column 10 after 4 characters gets 5 blanks and starts at the tenth.
    const long n = derecha ? Redondear(columna - longitud - texto.size()) : Redondear(columna - longitud - 1);
    if (n < 0)
        return false;
    linea += QString(n, QLatin1Char(' ')) + texto;
    return true;
}

QString EnvolverLinea(const QString& texto, bool grande, bool subrayado, bool color)
{
    QString t = texto;
    if (grande)
        t = LeerCodigoTPV(QStringLiteral("TicketActivaGrande")) + t +
            LeerCodigoTPV(QStringLiteral("TicketQuitaGrande"));
    if (subrayado)
        t = LeerCodigoTPV(QStringLiteral("TicketActivaSubrayado")) + t +
            LeerCodigoTPV(QStringLiteral("TicketQuitaSubrayado"));
    if (color)
        t = LeerCodigoTPV(QStringLiteral("TicketActivaColor")) + t + LeerCodigoTPV(QStringLiteral("TicketQuitaColor"));
    return t;
}

RejillaTicket::RejillaTicket(int alto) : lineas_(static_cast<size_t>(std::max(1, alto))) {}

int RejillaTicket::LineaDe(const ElementoTicket& e)
{
    long v = 0;
    // A vertical that does not convert leaves v at 0, which the range check reports as no line.
    Intentar([&] { v = Redondear(e.vertical.toDouble()); });
    return v < 1 || v > std::numeric_limits<int>::max() ? 0 : int(v);
}

void RejillaTicket::Omitir(int numero)
{
    if (numero >= 1 && numero <= alto())
        lineas_[static_cast<size_t>(numero - 1)].omitida = true;
}

void RejillaTicket::Colocar(const ElementoTicket& e, const QString& texto)
{
    const int v = LineaDe(e);
    if (v < 1 || v > alto())
        return;
    Linea& l = lineas_[static_cast<size_t>(v - 1)];
    // The result is ignored: a text that finds no room is dropped from the grid, yet its element
    // still sets the attributes of the line below.
    Intentar([&] { ColocarTexto(l.texto, texto, e.horizontal.toDouble(), Derecha(e)); });
    Intentar([&] {
        if (!e.fuente.isNull())
            l.fuente = e.fuente.texto();
    });
    Intentar([&] { l.tamano = e.tamano.toInteger(); });
    l.negrita = l.negrita || EsVerdadero(e.negrita);
    l.cursiva = l.cursiva || EsVerdadero(e.cursiva);
    l.subrayado = l.subrayado || EsVerdadero(e.subrayado);
    l.color = l.color || TieneColor(e.color);
}

void RejillaTicket::Enviar(TrabajoTicket& trabajo, const std::optional<CabeceraCorta>& corta)
{
    print::Printer* impresora = trabajo.ruta() == RutaTicket::Windows ? trabajo.impresora() : nullptr;
    for (Linea& l : lineas_) {
        const bool grande = l.tamano > 10;
        if (impresora) {
            Intentar([&] { impresora->setFontName(l.fuente); });
            Intentar([&] { impresora->setFontSize(l.tamano); });
            impresora->setFontBold(l.negrita);
            impresora->setFontItalic(l.cursiva);
            impresora->setFontUnderline(l.subrayado);
        }
        // The short header goes out on the first pass, so on a printer it takes the font and
        // styles of the grid's first line. All the texts are cleared before returning, so none of
        // them shows up in a later sending.
        if (corta) {
            QString numero;
            Intentar([&] { numero = QString::number(corta->numero.toLong()); });
            trabajo.Linea(QString());
            trabajo.Linea(QStringLiteral("Numero: ") + numero + QStringLiteral("  Fecha: ") + Formato(corta->fecha));
            trabajo.Linea(QString());
            for (Linea& resto : lineas_)
                resto.texto.clear();
            return;
        }
        if (!l.omitida)
            trabajo.Linea(impresora ? l.texto : EnvolverLinea(l.texto, grande, l.subrayado, l.color));
        // Text and omission mark are reset even for a line left out, so its text does not come
        // back in the next sending. Font, size and style flags are kept.
        l.texto.clear();
        l.omitida = false;
    }
}

QString ComponerLinea(const std::vector<ElementoTicket>& elementos, const QStringList& textos)
{
    // Starting with one empty line keeps back() valid and makes the result at least one line, even
    // without elements.
    QStringList lineas{QString()};
    for (size_t i = 0; i < elementos.size(); ++i)
        Intentar([&] {
            const QString texto = i < size_t(textos.size()) ? textos[qsizetype(i)] : QString();
            const double columna = elementos[i].horizontal.toDouble();
            const bool derecha = Derecha(elementos[i]);
            // Blank texts stop here whether they were placed or not, so an empty field never opens
            // a further line.
            if (ColocarTexto(lineas.back(), texto, columna, derecha) || texto.trimmed().isEmpty())
                return;
            // what the line has no room for (an amount wider than its place) is printed whole on a line of its own
            QString siguiente;
            // If the line holds 30 characters, an amount of 8 right-aligned at column 36 does not
            // fit (36 - 30 - 8 is -2); on a fresh line it gets 28 blanks and ends at 36.
            if (!ColocarTexto(siguiente, texto, columna, derecha))
                siguiente = texto; // wider than its column: from the first
            lineas << siguiente;
        });
    return lineas.join(QLatin1Char('\n'));
}

QStringList LineasCompuestas(const QString& texto)
{
    // Empty parts are kept, so an empty composed line still yields one line to send.
    return texto.split(QLatin1Char('\n'));
}

void EnviarLinea(TrabajoTicket& trabajo, const QString& texto, const ElementoTicket& ultimo)
{
    if (trabajo.ruta() == RutaTicket::Windows) {
        print::Printer* impresora = trabajo.impresora();
        if (!impresora)
            return;
        Intentar([&] {
            if (!ultimo.fuente.sinValor())
                impresora->setFontName(ultimo.fuente.texto());
        });
        Intentar([&] { impresora->setFontSize(ultimo.tamano.toDouble()); });
        Intentar([&] { impresora->setFontBold(ultimo.negrita.toBool()); });
        Intentar([&] { impresora->setFontItalic(ultimo.cursiva.toBool()); });
        // Unlike bold and italic, underline is set every time: a missing or unconvertible value
        // turns it off.
        impresora->setFontUnderline(EsVerdadero(ultimo.subrayado));
        for (const QString& l : LineasCompuestas(texto))
            trabajo.Linea(l);
        return;
    }
    bool grande = false;
    Intentar([&] { grande = !ultimo.tamano.sinValor() && ultimo.tamano.toDouble() > 10; });
    for (const QString& l : LineasCompuestas(texto))
        trabajo.Linea(EnvolverLinea(l, grande, EsVerdadero(ultimo.subrayado), TieneColor(ultimo.color)));
}

QStringList PartirMemo(const QString& texto)
{
    QStringList piezas;
    QString resto = texto;
    while (resto.size() > 70) {
        const QString trozo = resto.left(70);
        qsizetype k = trozo.lastIndexOf(QLatin1Char(' ')) + 1; // the blank stays at the end of the piece
        // lastIndexOf gives -1 without a blank, hence k is 0. With the last blank at index 64, k
        // is 65 and an 80-character text splits into 65 and 15. As k is at least 1, the loop
        // always advances.
        if (k == 0)
            k = 70; // no blank to break at: break after the 70th character
        piezas << resto.left(k);
        resto = resto.mid(k);
    }
    piezas << resto;
    return piezas;
}

} // namespace tpv
