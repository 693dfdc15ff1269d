#pragma once

#include "common/TrasGuardar.h"
#include "platform/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Variant.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

// What the sections of the document print engine share: the print format as it was read, the rows of a
// document's lines, and the rule that tells a failure of the printer or of a ticket port, or a busy file (which
// end the job), from a value that cannot be read (which prints empty).
namespace impresion {

// The fields of a print format the engine reads, read once at the start of a job. A size that is empty or
// does not convert stays without value, so that the step that uses it is skipped.
struct FormatoDocumento
{
    int32_t codigo = 0;
    bool ticket = false;                            // "Ticket": character rows for the ticket printer
    QString fichero;                                // "Fichero": the document kind or the single table printed
    bool paginaPropia = false;                      // "Pagina Predeterminada": the printer keeps its own paper
    db::Variant ancho, alto, altoCabecera, altoPie; // cm
    int32_t longitudDescripcion = 16;               // characters of "Descripcion" on a ticket (0 or empty gives 16)
    bool detalleExpandido = true;                   // "Detalle" not false: a delivery note prints its own lines

    // "Alto" − "Alto Pie" (cm), where detail rows break the page and the footer band begins. Raises the
    // conversion error of a size without value.
    float LimitePie() const;
};

// Reads the fields from the format set positioned on the format.
FormatoDocumento LeerFormatoDocumento(const db::Recordset& formato);

// The rows of a query read whole, so that the record set is closed at once and each row can be visited as
// often as the sections need.
class FilasLeidas
{
public:
    FilasLeidas() = default;
    // The rows of a read-only query of the open company with its bound parameters. Raises the error of the
    // query.
    static FilasLeidas Leer(const QString& sql, const std::vector<db::Variant>& parametros);

    size_t size() const { return filas_.size(); }
    bool empty() const { return filas_.empty(); }
    // Position of a column by name, compared without regard to case as the stored files do; -1 when the
    // rows have no such column.
    int columna(const QString& nombre) const;
    // The value at a row and column; Empty for column -1.
    const db::Variant& valor(size_t fila, int columna) const;

private:
    QHash<QString, int> columnas_; // lower-case name -> position
    std::vector<std::vector<db::Variant>> filas_;
};

// One row of a line table: of the document printed or of a delivery note it refers to.
struct LineaDocumento
{
    const FilasLeidas* filas = nullptr;
    size_t fila = 0;

    bool tiene(const QString& columna) const { return filas->columna(columna) >= 0; }
    // The column's value, Empty when the line has no such column.
    const db::Variant& campo(const QString& columna) const { return filas->valor(fila, filas->columna(columna)); }
};

// The lines of document `numero` in table `tablaLineas` ("Lineas Facturas de Venta") in "Linea" order, its
// number sought in the first field of the first index of `tablaClave` (the header table of the document, or
// the line table itself for a delivery note). Raises the error of the query.
FilasLeidas LeerLineas(const QString& tablaLineas, const QString& tablaClave, int32_t numero);

// A failure of the printer or of a ticket port: it ends the job.
class FalloTrabajo
{
public:
    explicit FalloTrabajo(ErrorJurn error) : error_(std::move(error)) {}
    const ErrorJurn& error() const { return error_; }

private:
    ErrorJurn error_;
};

// True for an error of the printer (the device or the PDF file refused the output) or of a ticket port (a port
// that does not open, is held by another job or refuses the bytes).
bool EsFalloDispositivo(const ErrorJurn& e);

// Runs one step of the job: a value or a setting that cannot be read or applied skips the step; a failure of the
// printer or of a port is raised as FalloTrabajo, and a reading that meets a file busy in another copy raises its
// ErrBloqueado: both end the job.
template <class F> void Paso(F&& f)
{
    try {
        f();
    } catch (const ErrorJurn& e) {
        if (EsFalloDispositivo(e))
            throw FalloTrabajo(e);
        if (EsBloqueo(e))
            throw;
    }
}

} // namespace impresion
