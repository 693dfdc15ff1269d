/*
 * Loads the elements of a print format and applies them to a printer. FilasDeSeccion reads one
 * section of a format into FilaFormato rows; AplicarFuente sets the printer's font and colour from
 * the ElementoTicket inside such a row, and PintarLogo draws the format's image. The remaining
 * functions classify names: a "Fichero" into the table that holds its records, and a "Campo" into
 * a line or box to draw.
 */
#include "printing/ImpresionFormato.h"

#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/print/Imagen.h"
#include "platform/print/Printer.h"
#include "platform/print/Printers.h"
#include "printing/ColorDesdeNombre.h"
#include "printing/DispositivosTPV.h"

#include <QFileInfo>

namespace tpv {

// Builds the query with the section name quoted into the text and the format code left as the one
// parameter. Rows come in "Linea" order, which is therefore the order of the list FilasDeSeccion
// returns.
QString ConsultaSeccion(const QString& ubicacion)
{
    return QStringLiteral("SELECT * FROM [Campos Impresion Documentos] WHERE [Codigo]=? AND [Ubicacion]=%1 "
                          "ORDER BY [Linea]")
        .arg(db::Database::quote(ubicacion));
}

std::vector<FilaFormato> FilasDeSeccion(int32_t formato, const QString& ubicacion)
{
    std::vector<FilaFormato> filas;
    Saltar([&] {
        // With no company open the step ends at once and the list stays empty.
        if (!gBD)
            return;
        db::Recordset rs =
            gBD->openRecordset(ConsultaSeccion(ubicacion), db::TipoRecordset::Snapshot, {db::Variant(formato)});
        for (; !rs.eof(); rs.moveNext()) {
            FilaFormato f;
            const auto leer = [&](const char* columna) {
                const QString c = QString::fromUtf8(columna);
                // A column that the table lacks reads as null instead of raising an error, which
                // would break off the loop and lose the rows still to come.
                return rs.fieldExists(c) ? rs.field(c) : db::Variant::null();
            };
            f.campo = leer("Campo").texto();
            f.texto = leer("Texto");
            f.horizontal = leer("Horizontal");
            f.vertical = leer("Vertical");
            f.finHorizontal = leer("FinHorizontal");
            f.finVertical = leer("FinVertical");
            // The position is kept twice, in the row and in its elemento, so that code given only
            // the ElementoTicket has it too. The end coordinates are kept in the row alone.
            f.elemento.horizontal = f.horizontal;
            f.elemento.vertical = f.vertical;
            f.elemento.alineacion = leer("Alineacion").texto();
            f.elemento.fuente = leer("Fuente");
            f.elemento.tamano = leer("Tamaño");
            f.elemento.negrita = leer("Negrita");
            f.elemento.cursiva = leer("Cursiva");
            f.elemento.subrayado = leer("Subrayado");
            f.elemento.color = leer("Color");
            filas.push_back(std::move(f));
        }
    });
    return filas;
}

void PintarLogo(print::Printer& impresora, const db::Recordset& formato)
{
    Saltar([&] {
        const QString archivo = Formato(formato.field(QStringLiteral("Archivo Imagen")));
        // An empty name or a path that is not an existing file means no logo, and nothing is
        // loaded or drawn.
        if (archivo.isEmpty() || !QFileInfo(archivo).isFile())
            return;
        const QImage imagen = print::CargarImagen(archivo);
        Ceder();
        // Both coordinates are converted before the printer is touched, so a size that does not
        // convert leaves the current position as it was.
        const double x = formato.field(QStringLiteral("Horizontal Imagen")).toSingle();
        const double y = formato.field(QStringLiteral("Vertical Imagen")).toSingle();
        impresora.setCurrentX(x);
        impresora.setCurrentY(y);
        impresora.PaintPicture(imagen, x, y);
        Ceder();
    });
}

// Turns the error raised when there is no current printer into a null pointer, so callers must
// test the result before using it. The printer is not owned by the caller.
print::Printer* ImpresoraActual()
{
    try {
        return &print::CurrentPrinter();
    } catch (const ErrorJurn&) {
        return nullptr;
    }
}

namespace {

// The kinds whose record is the header of a document, read from "Cabecera <kind>".
const QStringList kDocumentos = {QStringLiteral("Presupuestos de Venta"), QStringLiteral("Facturas ProForma"),
                                 QStringLiteral("Pedidos de Clientes"),   QStringLiteral("Albaranes de Venta"),
                                 QStringLiteral("Tickets de Venta"),      QStringLiteral("Facturas de Venta"),
                                 QStringLiteral("Pedidos a Proveedores"), QStringLiteral("Albaranes de Compra"),
                                 QStringLiteral("Facturas de Compra")};
// The other kinds a format prints, each read from the table of its own name.
const QStringList kOtrasTablas = {QStringLiteral("Recibos de Clientes"),
                                  QStringLiteral("Pagos a Proveedores"),
                                  QStringLiteral("Pagos a Dependientes"),
                                  QStringLiteral("Ingresos"),
                                  QStringLiteral("Gastos"),
                                  QStringLiteral("Partes de Trabajo")};

} // namespace

bool EsTipoDocumento(const QString& fichero)
{
    return kDocumentos.contains(fichero, Qt::CaseSensitive);
}

std::optional<QString> TablaDeFichero(const QString& fichero)
{
    // "Tickets de Venta" gives "Cabecera Tickets de Venta", while "Gastos" gives "Gastos". A name
    // in neither list gives no value, so a text from a format never reaches a query as a table
    // name unless it is known here.
    if (EsTipoDocumento(fichero))
        return QStringLiteral("Cabecera ") + fichero;
    if (kOtrasTablas.contains(fichero, Qt::CaseSensitive))
        return fichero;
    return std::nullopt;
}

std::optional<print::Trazo> TrazoDeCampo(const QString& campo)
{
    // The match is exact, accent and case included: "Linea" without its accent is not a line. No
    // value means that the element is not a shape.
    if (campo == u"Línea")
        return print::Trazo::Linea;
    if (campo == u"Cuadro")
        return print::Trazo::Cuadro;
    if (campo == u"Cuadro Sombreado")
        return print::Trazo::CuadroRelleno;
    return std::nullopt;
}

void AplicarFuente(print::Printer& p, const ElementoTicket& e)
{
    // Each attribute has a Saltar call of its own, so that a value that does not convert need not
    // hold back the attributes after it.
    Saltar([&] {
        // A null font name leaves the printer's font as the previous element set it; the same
        // holds for a null colour below.
        if (!e.fuente.isNull())
            p.setFontName(e.fuente.texto());
    });
    // There is no null test here: a size without value raises the conversion error before
    // setFontSize is called, so the size in force stays.
    Saltar([&] { p.setFontSize(e.tamano.toSingle()); });
    Saltar([&] {
        if (!e.color.isNull())
            p.setForeColor(ColorDesdeNombre(e.color.texto()));
    });
    Saltar([&] { p.setFontBold(e.negrita.toBool()); });
    Saltar([&] { p.setFontItalic(e.cursiva.toBool()); });
    Saltar([&] { p.setFontUnderline(e.subrayado.toBool()); });
}

} // namespace tpv
