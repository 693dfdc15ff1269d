/*
 * Holds the rows of one section and the cell that is current in it, and describes the columns
 * shared by the grids and the table. Rows are numbered from 1 outside and from 0 in the vector.
 * Every operation leaves at least one row and a current cell inside the grid, which the clamping
 * relies on.
 */
#include "printformats/SeccionFormato.h"

#include <algorithm>

namespace formatos {

const std::array<Columna, kColumnas>& Columnas()
{
    // The position of an entry is its ColumnaElemento value, so entries and enum must change
    // together. The ticket captions differ only for columns 2 and 3.
    static const std::array<Columna, kColumnas> c = {{
        {"Campo", "Campo", 1800, 1800, false, "Campo"},
        {"Texto", "Texto", 1650, 1650, false, "Texto"},
        {"Horizontal", "Columna", 850, 850, true, "Horizontal"},
        {"Vertical", "Linea", 750, 750, true, "Vertical"},
        {"Alineacion", "Alineacion", 900, 900, false, "Alineacion"},
        {"Fuente", "Fuente", 1500, 1500, false, "Fuente"},
        {"Tamaño", "Tamaño", 700, 700, true, "Tamaño"},
        {"Negrita", "Negrita", 750, 850, false, "Negrita"},
        {"Cursiva", "Cursiva", 750, 850, false, "Cursiva"},
        {"Subrayado", "Subrayado", 850, 850, false, "Subrayado"},
        {"Fin Horizontal", "Fin Horizontal", 1050, 1050, true, "FinHorizontal"},
        {"Fin Vertical", "Fin Vertical", 1000, 1000, true, "FinVertical"},
        {"Color", "Color", 1300, 1300, false, "Color"},
    }};
    return c;
}

bool EsColumnaPosicion(int columna)
{
    // The size column is right-aligned too but is no position, so the derecha flag cannot replace
    // this test.
    return columna == ColHorizontal || columna == ColVertical || columna == ColFinHorizontal ||
           columna == ColFinVertical;
}

SeccionFormato::SeccionFormato()
{
    // Creates the first row; with none, the clamps would have an upper bound below their lower
    // one.
    limpiar();
}

QString SeccionFormato::celda(int fila, int columna) const
{
    if (fila < 1 || fila > filas() || columna < 0 || columna >= kColumnas)
        return QString();
    return filas_[size_t(fila - 1)][size_t(columna)];
}

void SeccionFormato::ponerCelda(int fila, int columna, const QString& texto)
{
    if (fila < 1 || fila > filas() || columna < 0 || columna >= kColumnas)
        return;
    filas_[size_t(fila - 1)][size_t(columna)] = texto;
}

const FilaElemento& SeccionFormato::linea(int fila) const
{
    // Unlike celda, this clamps: with 3 rows, linea(9) gives row 3. The reference lasts only until
    // the rows change.
    return filas_[size_t(std::clamp(fila, 1, filas()) - 1)];
}

void SeccionFormato::irA(int fila, int columna)
{
    fila_ = std::clamp(fila, 1, filas());
    columna_ = std::clamp(columna, 0, kColumnas - 1);
}

void SeccionFormato::limpiar()
{
    ponerFilas({});
}

void SeccionFormato::ponerFilas(std::vector<FilaElemento> filas)
{
    filas_ = std::move(filas);
    if (filas_.empty())
        filas_.emplace_back();
    fila_ = 1;
    columna_ = 0;
}

void SeccionFormato::insertar_linea()
{
    // Keeps Enter-style repeated insertion from piling up empty rows.
    if (celda(fila_, ColCampo).isEmpty())
        return;
    // fila_ counts from 1, so this position is just after the current row: with row 2 of 3
    // current, the new row becomes 3 and the old third becomes 4.
    filas_.insert(filas_.begin() + fila_, FilaElemento{});
    ++fila_;
    columna_ = 0;
}

void SeccionFormato::eliminar_linea()
{
    if (filas() == 1)
        filas_.front() = FilaElemento{};
    else
        filas_.erase(filas_.begin() + (fila_ - 1));
    // Needed when the last row was removed: with row 3 of 3 deleted, two remain and row 2 becomes
    // current.
    fila_ = std::min(fila_, filas());
    columna_ = 0;
}

} // namespace formatos
