#pragma once

#include <QColor>

namespace print {

// The 16 colours of the PC text-mode palette, by number 0 to 15 (0 black, 1 blue, 2 green, 3 cyan, 4 red,
// 5 magenta, 6 dark yellow, 7 light grey, 8 grey, 9 to 14 their bright forms, 15 white): the colours the
// print formats name. A number outside 0-15 raises error 380.
QColor QBColor(int numero);

} // namespace print
