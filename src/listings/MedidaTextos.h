#pragma once

#include "platform/print/Fuente.h"

#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <array>
#include <optional>

namespace listados {

// The widths of texts in one font, as the list windows measure them (print::AnchoTextoCm), for the columns of a
// long listing. Most cells are no wider than the widest one met so far: the sum of their characters' advances
// (and of the kerning of their pairs, where the sum alone cannot tell) says so without laying the text out. A text
// whose characters can lay out wider than that sum (a tab, the letters of a script that shapes them: Devanagari,
// Thai, Arabic...) is laid out.
class MedidaTextos
{
public:
    explicit MedidaTextos(const print::Fuente& fuente);

    // The width of `texto` in cm when it is wider than `anchoCm`, else `anchoCm`.
    double mayor(const QString& texto, double anchoCm);
    // The same for a text given as its UTF-8 bytes: a text no wider than `anchoCm` is told so from the bytes,
    // without a QString.
    double mayor(const char* utf8, int bytes, double anchoCm);

private:
    double mayorConSuma(const QString& texto, double sumaAvances, double anchoCm);
    std::optional<double> sumaConParejas(const QString& texto, double sumaAvances);
    double kerning(char16_t a, char16_t b);
    double exacto(const QString& texto, double anchoCm) const;
    std::optional<double> sumaUtf8(const unsigned char* p, const unsigned char* fin);
    double avance(char16_t u);

    print::Fuente fuente_;
    QFontMetricsF metricas_;
    double cmPorPunto_;
    std::array<double, 256> latinos_;
    QHash<char16_t, double> avances_;
    QHash<uint32_t, double> parejas_; // the kerning of two letters, by both
    static constexpr int kEnVanoAntesDeParejas = 16;
    int enVano_ = 0; // texts laid out that were no wider
    static constexpr int kBitsRecientes = 10;
    struct Pareja
    {
        uint32_t clave = ~0u; // no pair: U+FFFF is no character
        double kerning = 0;
    };
    std::array<Pareja, size_t(1) << kBitsRecientes> recientes_{};
};

} // namespace listados
