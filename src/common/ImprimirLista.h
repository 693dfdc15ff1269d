#pragma once

#include "common/DatosLista.h"

#include <QString>

class QTableWidget;
class QTreeWidget;

namespace print {
class EtiquetaMedida;
}

// Printing of an on-screen list as a paged listing on the current printer, in centimetres (the printer's scale
// is left in centimetres): each page begins with a header (the title centred in bold underlined type one and a
// half times the list's size, the first subtitle with "Fecha: dd-mm-yyyy" at its right end, the second with
// "Página: n", the column captions underlined); the rows follow in the list's columns, each as wide and as high
// as on screen (twips ÷ 567), a right-aligned text ending 0.2 cm before its column's right edge. No text runs
// into the next column: a caption or cell wider than its column less 0.2 cm is cut there as the list on screen
// cuts it (print::TextoCortadoCm: "…" in place of the rest), the cut text aligned as the whole one. A row whose top
// would pass 2 cm above the bottom starts a new page with its header. No column is left out: the columns go across
// the page while they end 1 cm before its right edge, and those that do not fit are printed on further pages, band
// after band, every band from a new page with its header, beginning with the first column again (the row's key)
// when it fits beside the next one; the page numbers run on through the bands, and the closing lines follow the
// last band's rows.
//
// `terminarDocumento` sends the document to the printer at the end; `imprimirCabecera` false continues from the
// printer's current position in a document already begun, without a first header.
// Without printers only the no-printer message is shown. The printer's font is given back at the end. A failure
// drops the whole print document (nothing of it is printed), gives the font back and is reported with the
// common error message.
void ImprimirLista(const DatosLista& lista, const QString& titulo, bool soloSeleccionados, const QString& subtitulo1,
                   const QString& subtitulo2, const QString& pie1, const QString& pie2, bool terminarDocumento,
                   bool imprimirCabecera);
// A listing and its line of sums: each band of the listing is followed, in the same columns, by the rows of
// `sumas` (the last one under the closing lines); one document, ended.
void ImprimirListaConSumas(const DatosLista& lista, const DatosLista& sumas, const QString& titulo,
                           const QString& subtitulo1, const QString& subtitulo2, const QString& pie1,
                           const QString& pie2);
void ImprimirLista(const QTreeWidget* lista, const QString& titulo, bool soloSeleccionados, const QString& subtitulo1,
                   const QString& subtitulo2, const QString& pie1, const QString& pie2, bool terminarDocumento,
                   bool imprimirCabecera);

// The same for a grid: every data row is printed (there is no selection) and a right-aligned text ends flush
// with its column's right edge.
void ImprimirAgenda(const DatosLista& rejilla, const QString& titulo, const QString& subtitulo1,
                    const QString& subtitulo2, const QString& pie1, const QString& pie2, bool terminarDocumento,
                    bool imprimirCabecera);
void ImprimirAgenda(const QTableWidget* rejilla, const QString& titulo, const QString& subtitulo1,
                    const QString& subtitulo2, const QString& pie1, const QString& pie2, bool terminarDocumento,
                    bool imprimirCabecera);

// The page header of a list and of a grid on the current printer; they leave the printer in the list's font,
// neither bold nor underlined, on the line below the captions.
void ImprimirCabeceraLista(const DatosLista& lista, const QString& titulo, int pagina, const QString& subtitulo1,
                           const QString& subtitulo2);
void ImprimirCabeceraPagina(const DatosLista& rejilla, const QString& titulo, int pagina, const QString& subtitulo1,
                            const QString& subtitulo2);

// The measuring label of the program (the label "eti" of the device host window): its font is the last one
// copied into it.
print::EtiquetaMedida& EtiquetaMedidaComun();

// Gives the measuring label the current printer's font name, size, bold and underline (not italic) and `texto`
// as its caption, so that its Width() is the printed width of `texto` in centimetres.
void PrepararEtiquetaMedida(const QString& texto);
