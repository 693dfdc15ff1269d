/*
 * Gives the colour for a palette number from a fixed table of red, green and blue values, where
 * the position in the table is the number itself.
 */
#include "platform/print/Colores.h"

#include "platform/print/PrintError.h"

#include <array>

namespace print {

QColor QBColor(int numero)
{
    static constexpr std::array<std::array<int, 3>, 16> kPaleta = {{
        {0, 0, 0},
        {0, 0, 128},
        {0, 128, 0},
        {0, 128, 128},
        {128, 0, 0},
        {128, 0, 128},
        {128, 128, 0},
        {192, 192, 192},
        {128, 128, 128},
        {0, 0, 255},
        {0, 255, 0},
        {0, 255, 255},
        {255, 0, 0},
        {255, 0, 255},
        {255, 255, 0},
        {255, 255, 255},
    }};
    // Must come before the lookup, since the array's operator[] does not check its index.
    if (numero < 0 || numero >= int(kPaleta.size()))
        throw ErrorJurn(ErrValorNoValido,
                        QStringLiteral("El número de color %1 no es válido: debe estar entre 0 y 15.").arg(numero));
    const auto& c = kPaleta[numero];
    return QColor(c[0], c[1], c[2]);
}

} // namespace print
