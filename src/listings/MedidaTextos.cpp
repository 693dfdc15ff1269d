#include "listings/MedidaTextos.h"

#include <QPaintDevice>

#include <algorithm>
#include <limits>

namespace listados {

namespace {

constexpr double kCmPorPulgada = 2.54;

bool EsContinuacion(unsigned char b)
{
    return (b & 0xC0u) == 0x80u;
}

// Whether a character can lay out wider than its own advance says: a tab goes on to the next tab stop, and the
// letters of a script whose shaping joins, reorders or stacks them (Devanagari, Thai, Arabic...) take the shapes
// of their neighbours. The scripts of the listings' usual texts lay out as their characters' advances add up.
bool SeEnsancha(char16_t u)
{
    if (u < 0x20)
        return u != u'\n' && u != u'\r'; // the lines are measured each on its own
    if (u < 0x250)
        return false;
    switch (QChar::script(char32_t(u))) {
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
        return false;
    default:
        return true;
    }
}

constexpr double kSinCota = std::numeric_limits<double>::infinity();

} // namespace

MedidaTextos::MedidaTextos(const print::Fuente& fuente)
    : fuente_(fuente), metricas_(fuente.qfont(), &print::DispositivoMedida()),
      cmPorPunto_(kCmPorPulgada / print::DispositivoMedida().logicalDpiX())
{
    latinos_.fill(-1);
}

double MedidaTextos::mayor(const QString& texto, double anchoCm)
{
    if (texto.isEmpty())
        return anchoCm;
    double suma = 0;
    for (const QChar c : texto) {
        // a character beyond two bytes is drawn as one glyph, not as its two halves: such a text is laid out
        if (c.isSurrogate())
            return mayorConSuma(texto, kSinCota, anchoCm);
        suma += avance(c.unicode());
    }
    return mayorConSuma(texto, suma, anchoCm);
}

double MedidaTextos::mayor(const char* utf8, int bytes, double anchoCm)
{
    if (bytes <= 0)
        return anchoCm;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    const std::optional<double> suma = sumaUtf8(p, p + bytes);
    if (!suma)
        return mayor(QString::fromUtf8(utf8, bytes), anchoCm);
    // most texts stop here, before any QString is made of them
    if (*suma * cmPorPunto_ <= anchoCm)
        return anchoCm;
    return mayorConSuma(QString::fromUtf8(utf8, bytes), *suma, anchoCm);
}

// Kerning mostly brings letters closer: a text whose characters' advances add up to no more than `anchoCm` is no
// wider (a character that can lay out wider counts without bound: its text is laid out). Nor is one whose advances and
// the kerning of each pair of its letters add up to no more, as a font that kerns by pairs lays it out; only the others
// are laid out whole. (What a rare widening pair, or a ligature of three letters, leaves out of these sums is well
// inside the half centimetre a column gets besides.) Laying out each pair once costs more than laying out a few texts:
// the pairs are summed only once several texts were laid out in vain, as a kerned font's texts of one length are.
double MedidaTextos::mayorConSuma(const QString& texto, double sumaAvances, double anchoCm)
{
    if (sumaAvances * cmPorPunto_ <= anchoCm)
        return anchoCm;
    if (enVano_ >= kEnVanoAntesDeParejas && sumaAvances < kSinCota)
        if (const std::optional<double> conParejas = sumaConParejas(texto, sumaAvances))
            if (*conParejas * cmPorPunto_ <= anchoCm)
                return anchoCm;
    const double ancho = exacto(texto, anchoCm);
    if (ancho <= anchoCm)
        ++enVano_;
    return ancho;
}

// The advances of a text of one line and the kerning of each pair of its letters; nothing for a text of several
// lines or with characters beyond the two bytes of a QChar, which are laid out whole.
std::optional<double> MedidaTextos::sumaConParejas(const QString& texto, double sumaAvances)
{
    double suma = sumaAvances;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t u = texto[i].unicode();
        if (u == u'\n' || u == u'\r' || QChar::isSurrogate(u))
            return std::nullopt;
        if (i > 0)
            suma += kerning(texto[i - 1].unicode(), u);
    }
    return suma;
}

// The pairs of a listing's texts are few and met again and again: each is laid out once, and the last met with
// the same place in a small table are at hand without a search.
double MedidaTextos::kerning(char16_t a, char16_t b)
{
    const uint32_t clave = (uint32_t(a) << 16) | b;
    Pareja& reciente = recientes_[(clave * 2654435761u) >> (32 - kBitsRecientes)];
    if (reciente.clave == clave)
        return reciente.kerning;
    auto hecho = parejas_.constFind(clave);
    if (hecho == parejas_.constEnd()) {
        const QChar par[] = {QChar(a), QChar(b)};
        hecho = parejas_.insert(clave, metricas_.horizontalAdvance(QString(par, 2)) - avance(a) - avance(b));
    }
    reciente = {clave, *hecho};
    return *hecho;
}

// A text of one line laid out as print::AnchoTextoCm lays it, with the metrics at hand.
double MedidaTextos::exacto(const QString& texto, double anchoCm) const
{
    const bool variasLineas = texto.contains(u'\n') || texto.contains(u'\r');
    const double ancho =
        variasLineas ? print::AnchoTextoCm(fuente_, texto) : metricas_.horizontalAdvance(texto) * cmPorPunto_;
    return std::max(anchoCm, ancho);
}

// The sum of the advances of the characters the bytes stand for, as the QString of them holds them; nothing for
// a character of four bytes (two halves in a QString) or bytes that are no UTF-8, which QString reads its own way.
std::optional<double> MedidaTextos::sumaUtf8(const unsigned char* p, const unsigned char* fin)
{
    double suma = 0;
    while (p < fin) {
        const unsigned b = *p;
        unsigned u;
        if (b < 0x80) {
            // the texts of a listing are mostly made of these: a look-up per character
            const double a = latinos_[b];
            suma += a >= 0 ? a : avance(char16_t(b));
            ++p;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF && fin - p >= 2 && EsContinuacion(p[1])) {
            u = ((b & 0x1Fu) << 6) | (p[1] & 0x3Fu);
            p += 2;
        } else if (b >= 0xE0 && b <= 0xEF && fin - p >= 3 && EsContinuacion(p[1]) && EsContinuacion(p[2])) {
            u = ((b & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
            if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF))
                return std::nullopt; // an overlong form or a lone surrogate
            p += 3;
        } else {
            return std::nullopt;
        }
        suma += avance(char16_t(u));
    }
    return suma;
}

// The advance of a character alone; without bound for one that can lay out wider (SeEnsancha).
double MedidaTextos::avance(char16_t u)
{
    if (u < latinos_.size()) {
        if (latinos_[u] < 0)
            latinos_[u] = SeEnsancha(u) ? kSinCota : metricas_.horizontalAdvance(QChar(u));
        return latinos_[u];
    }
    const auto hecho = avances_.constFind(u);
    if (hecho != avances_.constEnd())
        return *hecho;
    const double a = SeEnsancha(u) ? kSinCota : metricas_.horizontalAdvance(QChar(u));
    avances_.insert(u, a);
    return a;
}

} // namespace listados
