/*
 * Reads a print format and the rows of a document into plain memory, and sorts errors into those
 * that end a job and those that skip a step. LeerFormatoDocumento replaces what it cannot read
 * with a null or a default, so that one bad field does not lose the whole format. FilasLeidas
 * copies a query row by row and then answers by row and column position.
 */
#include "printing/FormatoDocumento.h"

#include "calculations/ApoyoCalculos.h"
#include "common/FormatoValores.h"
#include "platform/db/Database.h"
#include "platform/ports/PortError.h"
#include "platform/print/PrintError.h"

namespace impresion {

namespace {

db::Variant Leer(const db::Recordset& rs, const char* campo)
{
    try {
        return rs.field(QString::fromUtf8(campo));
    } catch (const ErrorJurn&) {
        return db::Variant::null();
    }
}

bool Verdadero(const db::Variant& v)
{
    try {
        return !v.sinValor() && v.toBool();
    } catch (const ErrorJurn&) {
        return false;
    }
}

} // namespace

float FormatoDocumento::LimitePie() const
{
    // With "Alto" 29.7 and "Alto Pie" 4 the limit is 25.7 cm.
    return alto.toSingle() - altoPie.toSingle();
}

FormatoDocumento LeerFormatoDocumento(const db::Recordset& rs)
{
    FormatoDocumento f;
    try {
        f.codigo = rs.field(QStringLiteral("Codigo")).toLong();
    } catch (const ErrorJurn&) {
    }
    f.ticket = Verdadero(Leer(rs, "Ticket"));
    f.fichero = Leer(rs, "Fichero").texto();
    f.paginaPropia = Verdadero(Leer(rs, "Pagina Predeterminada"));
    f.ancho = Leer(rs, "Ancho");
    f.alto = Leer(rs, "Alto");
    f.altoCabecera = Leer(rs, "Alto Cabecera");
    f.altoPie = Leer(rs, "Alto Pie");
    // Zero, a negative number or an empty value gives 16; 40 stays 40.
    const int32_t longitud = ValLargo(Formato(Leer(rs, "Longitud Descripcion")));
    f.longitudDescripcion = longitud > 0 ? longitud : 16;
    // Only a stored false gives the one-row form; an empty flag prints the notes' lines.
    const db::Variant detalle = Leer(rs, "Detalle");
    try {
        f.detalleExpandido = detalle.sinValor() || detalle.toBool();
    } catch (const ErrorJurn&) {
        f.detalleExpandido = true;
    }
    return f;
}

FilasLeidas FilasLeidas::Leer(const QString& sql, const std::vector<db::Variant>& parametros)
{
    FilasLeidas r;
    db::Recordset rs = calculos::Instantanea(sql, parametros);
    const int n = rs.fieldCount();
    // Names are stored in lower case because columna() lowers the name it looks for. When two
    // columns share a name, the later position replaces the earlier one.
    for (int i = 0; i < n; ++i)
        r.columnas_.insert(rs.fieldName(i).toLower(), i);
    for (; !rs.eof(); rs.moveNext()) {
        std::vector<db::Variant> fila;
        fila.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            fila.push_back(rs.field(i));
        r.filas_.push_back(std::move(fila));
    }
    return r;
}

int FilasLeidas::columna(const QString& nombre) const
{
    return columnas_.value(nombre.toLower(), -1);
}

const db::Variant& FilasLeidas::valor(size_t fila, int columna) const
{
    // The result is a reference, so the empty value must outlive the call. A reference to a real
    // value points into filas_ and is good only while this object keeps its rows.
    static const db::Variant vacio;
    if (columna < 0 || fila >= filas_.size())
        return vacio;
    return filas_[fila][static_cast<size_t>(columna)];
}

FilasLeidas LeerLineas(const QString& tablaLineas, const QString& tablaClave, int32_t numero)
{
    // Table and field names cannot be bound as parameters, so they are quoted into the text; only
    // the number is bound.
    const QString clave = calculos::PrimeraClave(tablaClave).campo;
    return FilasLeidas::Leer(QStringLiteral("SELECT * FROM %1 WHERE %2=? ORDER BY [Linea]")
                                 .arg(db::Database::quoteIdentifier(tablaLineas), db::Database::quoteIdentifier(clave)),
                             {db::Variant(numero)});
}

bool EsFalloDispositivo(const ErrorJurn& e)
{
    // Paso relies on this list: an error number left out of it counts as an unreadable value, and
    // unless it means a busy file its step is skipped without ending the job.
    switch (e.numero()) {
    case print::ErrImpresora:
    case ports::ErrPuertoNoValido:
    case ports::ErrPuertoYaAbierto:
    case ports::ErrDispositivoNoDisponible:
    case ports::ErrPuertoCerrado:
        return true;
    default:
        return false;
    }
}

} // namespace impresion
