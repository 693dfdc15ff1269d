#pragma once

#include <QString>

namespace articulos {

// The reference proposed for a new article, on every path that proposes one (a new article, and after
// "Este código ya existe."): the next code of "Articulos" (SiguienteCodigo: the greatest reference plus one)
// written with five digits when it has fewer ("58" gives "00058", "100000" stays as it is), or "00001" for an
// empty table; when that is a reference that exists already ("57" the greatest, "00058" taken, or saved meanwhile
// by another copy of the program), the next number that is free so written ("00059"). The empty text, so that the
// user types the code, when the greatest reference is no number.
// Raises ErrorJurn when the table cannot be read.
QString SiguienteReferencia();

} // namespace articulos
