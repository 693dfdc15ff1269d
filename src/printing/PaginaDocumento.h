#pragma once

#include "printing/FormatoDocumento.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace print {
class Printer;
}
namespace tpv {
struct FilaFormato;
}

namespace impresion {

// The page of a format for the printer of the system, in centimetres from the top-left corner of the printable
// area (the printer's scale must be centimetres): the detail rows from "Alto Cabecera" down, the page break at
// the footer limit ("Alto" − "Alto Pie") and the footer band below it.
//
// Detail row n of a page (counted from 1) lies at "Alto Cabecera" + (n − 1) × "Tamaño" × 28 / 567 cm, each
// element by its own size. A right-aligned text starts 1.1 times its width, measured in the font of the shared
// measuring label (not the element's), to the left of its "Horizontal". A step that cannot be applied (a size or
// a position without value) is skipped; a failure of the printer raises FalloTrabajo.
class PaginaDocumento
{
public:
    PaginaDocumento(print::Printer& impresora, const FormatoDocumento& formato, int32_t numero);

    // One element of the current detail row, with its font, colour and alignment; the text is printed also when
    // it is empty, so that the printer's position is below it.
    void ElementoDetalle(const tpv::FilaFormato& e, const QString& texto);
    // The heading of a delivery note on the current row, at the element's column in its font name, size and
    // colour, bold, never right-aligned; italic and underline stay as they were.
    void EncabezadoAlbaran(const tpv::FilaFormato& e, const QString& texto);
    // Ends a detail row: when the printer's position is below the footer limit, "Continua en la siguiente pagina
    // ...." 2 cm lower at 8 cm left of the printable width, a new page with the header printed again and the next
    // row at the top of the detail; otherwise the next row. A row that ends at the limit stays on its page.
    void FinFila();

    // One footer element at ("Horizontal", footer limit + "Vertical"): a line, a box or a filled box to
    // ("FinHorizontal", footer limit + "FinVertical") for "Línea", "Cuadro" and "Cuadro Sombreado", otherwise
    // the text that `texto` gives, which prints nothing when it reads as a number equal to 0.
    void ElementoPie(const tpv::FilaFormato& e, const std::function<QString()>& texto);

private:
    void ColocarEnFila(const tpv::FilaFormato& e);
    void Imprimir(const QString& texto, bool derecha);

    print::Printer& p_;
    const FormatoDocumento& f_;
    int32_t numero_;
    int16_t fila_ = 1; // the page line counter
};

} // namespace impresion
