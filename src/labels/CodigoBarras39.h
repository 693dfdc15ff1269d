#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace print {
class Printer;
}

// The Code 39 symbol of an article code, drawn bar by bar as filled boxes: every character five bars and four gaps,
// three of the nine elements wide, between a start and a stop character. Lengths are twips.
namespace etiquetas {

inline constexpr double kElementoEstrecho = 20; // a narrow bar or gap; a wide one is twice as wide
inline constexpr double kAltoBarras = 645;      // every bar and gap spans this height

// One box of the symbol: from `x` (twips right of the symbol's left edge) `ancho` wide, black for a bar and white
// for a gap.
struct Barra
{
    double x = 0;
    double ancho = 0;
    bool negra = false;
    bool operator==(const Barra&) const = default;
};

// The boxes of the symbol of `codigo`, left to right: a narrow white gap, then for each character of start, the
// code in upper case and stop, a narrow white gap before each of its five bars (wide gaps one more narrow white
// box), and a last narrow white gap. Each character is 260 twips wide, so a code of n characters gives
// 260 × (n + 2) + 20 twips, the empty code 540. Nothing when the code holds a character Code 39 lacks
// (anything but A to Z, a to z, 0 to 9, blank, "-", ".", "$", "/", "+" and "%"): bars that left it out would
// stand for another code than the one printed under them.
std::optional<std::vector<Barra>> BarrasCodigo39(const QString& codigo);

// Draws the boxes of BarrasCodigo39 with the symbol's top-left corner at (x, y), in twips, on the current page;
// the gaps are painted white over whatever the page holds. False, drawing nothing, for a code Code 39 lacks a
// character of. Raises the printer's errors.
bool DibujarCodigoBarras(print::Printer& impresora, double x, double y, const QString& codigo);

} // namespace etiquetas
