#pragma once

#include <QString>

#include <array>
#include <vector>

// One section of a print format as the designer's grid holds it: one row per element, thirteen text cells per
// row (the element's fields as the grid shows them), a current cell, and the insertion and deletion of rows.
// Row 0 is the caption row (not held here); the data rows are 1 to filas(), and there is always at least one,
// empty when the section has no element.
namespace formatos {

enum ColumnaElemento : int
{
    ColCampo = 0,
    ColTexto = 1,
    ColHorizontal = 2,
    ColVertical = 3,
    ColAlineacion = 4,
    ColFuente = 5,
    ColTamano = 6,
    ColNegrita = 7,
    ColCursiva = 8,
    ColSubrayado = 9,
    ColFinHorizontal = 10,
    ColFinVertical = 11,
    ColColor = 12
};
inline constexpr int kColumnas = 13;
using FilaElemento = std::array<QString, kColumnas>;

// One column of the grids: its caption (and the caption of a ticket format, whose positions are a character
// column and a line), its width in twips in the header grid and in the detail and footer grids, whether its
// cells are right-aligned, and the field of "Campos Impresion Documentos" it is stored in.
struct Columna
{
    const char* titulo;
    const char* tituloTicket;
    int anchoCabecera;
    int ancho;
    bool derecha;
    const char* campo;
};
const std::array<Columna, kColumnas>& Columnas();
// The columns 2, 3, 10 and 11: positions, typed with the decimal keys and shown reformatted as numbers.
bool EsColumnaPosicion(int columna);

class SeccionFormato
{
public:
    SeccionFormato();

    int filas() const { return static_cast<int>(filas_.size()); }
    // A cell of rows 1 to filas(); any other reads empty and is not written.
    QString celda(int fila, int columna) const;
    void ponerCelda(int fila, int columna, const QString& texto);
    const FilaElemento& linea(int fila) const;
    // Every row, in order.
    const std::vector<FilaElemento>& todas() const { return filas_; }

    int fila() const { return fila_; }
    int columna() const { return columna_; }
    // Makes a cell current, clamped to the grid.
    void irA(int fila, int columna);

    // One empty row, current cell (1, 0).
    void limpiar();
    // The rows given, in order; none gives one empty row. Current cell (1, 0).
    void ponerFilas(std::vector<FilaElemento> filas);

    // An empty row below the current one, which becomes current at column 0, when the current row names a
    // field; otherwise nothing (the current column stays).
    void insertar_linea();
    // The current row removed, the rows below moving up; the only row is emptied instead. The same row number
    // stays current (the last row when it no longer exists), at column 0.
    void eliminar_linea();

private:
    std::vector<FilaElemento> filas_;
    int fila_ = 1;
    int columna_ = 0;
};

} // namespace formatos
