#pragma once

#include "calculations/PrecioIVA.h"
#include "labels/HojaEtiquetas.h"
#include "platform/Error.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>

namespace print {
class Printer;
}

// The drawing of one label at a row and column of the sheet, on the current page of a printer: address labels of
// customers, suppliers and sales staff, free-text labels of four lines, and article labels in four models, the
// first two with the code as a Code 39 barcode.
namespace etiquetas {

enum class ClaseEtiqueta
{
    Direccion,  // the record of `tabla` by its code: name, street, postal code and town, province
    TextoLibre, // the four typed lines
    Articulo,   // an article by its reference or its supplier reference
    Ninguna     // nothing is drawn (the font is still set)
};

// The kind a label window draws for its `tabla`: "Articulos" article labels; "Solo" free text and any other table
// an address label when the window offers those (`direcciones`), nothing otherwise.
ClaseEtiqueta ClaseDeTabla(const QString& tabla, bool direcciones);

inline const QString kReferencia = QStringLiteral("Referencia");
inline const QString kReferenciaProveedor = QStringLiteral("Referencia Proveedor");
inline const QString kPVP1ConIVA = QStringLiteral("PVP1 con IVA");
// The prices an article label may print: "PVP1 con IVA" (the first tariff with the IVA of the article's tax type)
// and the fields "PVP 1" to "PVP 9".
QStringList PreciosEtiqueta();

// What a label window asks of each label: the choices of its controls.
struct SolicitudEtiqueta
{
    ClaseEtiqueta clase = ClaseEtiqueta::Ninguna;
    QString tabla;                    // address labels: the table of the record
    int modelo = 2;                   // article labels: 1 to 4; 0 prints nothing
    QString campoBusqueda = kReferencia; // what the code of an article label is
    QString precioModelo2 = kPVP1ConIVA;
    QString precioModelo3 = kPVP1ConIVA;
    std::array<QString, 4> lineas;    // free-text labels
};

// Where the content of the label at `posicion` lies, in twips from the top-left corner of the printable area: its
// left edge and top, (column − 1) label widths plus the page and label left margins and (row − 1) label heights
// plus the page and label top margins, and the limit its lines keep above its bottom edge.
struct GeometriaEtiqueta
{
    double x0 = 0;
    double y0 = 0;
    double ylim = 0;
};
GeometriaEtiqueta Geometria(const HojaEtiquetas& hoja, PosicionHoja posicion);

// The records the labels of a run read, each table opened once and sought on its index: the key for address
// labels and for references, "ART_ZRPRO" for supplier references.
class DatosEtiquetas
{
public:
    // The five texts of an address label of the record of `tabla` whose key is ValLargo(codigo): the name
    // ("Razon Social" of customers and suppliers, "Nombre" of any other table), "Domicilio", the postal code as
    // FormatoCodigoPostal prints it (empty for none), "Poblacion" and "Provincia"; empty texts for a code no
    // record has. Raises ErrorJurn when the table cannot be read.
    std::array<QString, 5> direccion(const QString& tabla, const QString& codigo);

    struct Articulo
    {
        bool encontrado = false;
        QString descripcion;
        QString precio; // the price text of the choice asked for; empty when none is asked
    };
    // The article whose `campo` is `codigo`, and the price text of `precio` ("PVP1 con IVA" or a price field) in the
    // money format: an unknown reference gives an empty description and a price of zero in the money format, an
    // unknown supplier reference "0". Raises ErrorJurn for a price that names no field of the article.
    Articulo articulo(const QString& campo, const QString& codigo, const QString& precio = QString());

private:
    db::Recordset& tabla(const QString& tabla, const QString& indice = QString());

    std::map<std::pair<QString, QString>, db::Recordset> abiertas_;
    calculos::TasasIVA tasas_;
};

// A failure of the printer while a label was drawn: it ends the print run.
class FalloImpresora : public ErrorJurn
{
public:
    explicit FalloImpresora(const ErrorJurn& e) : ErrorJurn(e) {}
};

// What drawing one label gave.
struct EtiquetaDibujada
{
    bool sinBarras = false; // an article label whose code Code 39 cannot carry: its lines printed without bars
};

// Draws one label of `solicitud` for `codigo` at `posicion`, reading the sheet and the font from the settings store
// now: the printer's font and the twips scale are set (and stay set), the texts looked up and printed line by line,
// each line FS × 20 + Int(FS × 20 / 5) twips below the one before, FS being the font size the printer reports;
// before every line but the first, and before the first line under a barcode, the line must end above the label's
// limit (Y + FS × 20 < Ylim), otherwise the label ends there. Starts no page and ends no document.
// A failure of the company file raises ErrorJurn before anything is drawn; one of the printer raises FalloImpresora.
EtiquetaDibujada ImprimirEtiqueta(print::Printer& impresora, const SolicitudEtiqueta& solicitud, const QString& codigo,
                                  PosicionHoja posicion, DatosEtiquetas& datos);
// The same on the sheet `hoja` as read by the caller: a run that holds the thread reads the store once, since nothing
// can change it meanwhile.
EtiquetaDibujada ImprimirEtiqueta(print::Printer& impresora, const SolicitudEtiqueta& solicitud, const QString& codigo,
                                  PosicionHoja posicion, DatosEtiquetas& datos, const HojaEtiquetas& hoja);

} // namespace etiquetas
