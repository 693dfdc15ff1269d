#pragma once

#include "common/TrasGuardar.h"
#include "platform/Error.h"
#include "platform/db/Recordset.h"
#include "printing/RejillaTicket.h"

#include <QString>

#include <optional>
#include <vector>

namespace print {
class Printer;
enum class Trazo;
} // namespace print

// What the header and the immediate ticket routines share: the rows of a format section, the logo, the steps
// that are skipped when they fail.
namespace tpv {

// Runs `f`; a failure (ErrorJurn) skips that step, but for a reading that meets a file busy in another copy
// (ErrBloqueado), which is raised: a job goes on without a value only when the value itself fails, never when the
// file is busy for a moment.
template <class F> void Saltar(F&& f)
{
    try {
        f();
    } catch (const ErrorJurn& e) {
        if (EsBloqueo(e))
            throw;
    }
}

// A row of a format section, read whole so that the record set can move on.
struct FilaFormato
{
    QString campo;
    db::Variant texto;
    db::Variant horizontal, vertical, finHorizontal, finVertical;
    ElementoTicket elemento; // alignment, font, size, styles and colour, and the position again
};

// The rows of section `ubicacion` ("Cabecera", "Detalle") of format `formato`, in "Linea" order; empty when they
// cannot be read.
std::vector<FilaFormato> FilasDeSeccion(int32_t formato, const QString& ubicacion);

// The query of a section's rows, with the format code as its one bound parameter.
QString ConsultaSeccion(const QString& ubicacion);

// Draws the format's logo ("Archivo Imagen", an existing picture file) unscaled with its top-left corner at
// ("Horizontal Imagen", "Vertical Imagen"), where the printer's current position is left. A missing or
// unreadable file draws nothing.
void PintarLogo(print::Printer& impresora, const db::Recordset& formato);

// The current printer, or nothing when none is installed.
print::Printer* ImpresoraActual();

// The nine document kinds, each printed from "Cabecera <kind>" with its lines in "Lineas <kind>".
bool EsTipoDocumento(const QString& fichero);

// The table of the record a format prints: "Cabecera <kind>" for a document kind, the table itself for the
// single tables a format prints ("Recibos de Clientes", "Pagos a Proveedores", "Pagos a Dependientes",
// "Ingresos", "Gastos", "Partes de Trabajo"); nothing for any other "Fichero" (compared exactly).
std::optional<QString> TablaDeFichero(const QString& fichero);

// The drawing an element's "Campo" names: "Línea", "Cuadro" or "Cuadro Sombreado" (a filled box), compared
// exactly; nothing for an element that prints a text.
std::optional<print::Trazo> TrazoDeCampo(const QString& campo);

// Sets the printer's font name, size, colour, bold, italic and underline from an element, in that order. A
// value that is empty or cannot be applied leaves that setting as it was.
void AplicarFuente(print::Printer& impresora, const ElementoTicket& e);

} // namespace tpv
