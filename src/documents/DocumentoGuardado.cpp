/*
 * Reads stored documents as grid rows or as raw rows for comparison, checks their discounts and
 * writes them back. Both line readers share one ordered query. A save runs inside a transaction on
 * the company file: the optional check comes first, then the header goes into add or edit mode,
 * then the caller's writer runs, and the commit comes last. GrabarLinea rethrows what it catches,
 * so a line that fails inside such a writer undoes the header with it.
 */
#include "documents/DocumentoGuardado.h"

#include "calculations/ApoyoCalculos.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <algorithm>
#include <utility>

namespace documentos {

using busqueda::detalle::Empresa;

// The amount and note columns are not filled here: they stay as a new FilaLinea has them, so a
// caller that shows an amount has to work it out.
FilaLinea LineaGuardada(const db::Recordset& rs)
{
    FilaLinea l;
    l[ColArticulo] = Formato(rs.field(QStringLiteral("Articulo")));
    l[ColDescripcion] = Formato(rs.field(QStringLiteral("Descripcion")));
    l[ColCoste] = Formato(rs.field(QStringLiteral("Coste")), gTipoMoneda);
    l[ColCantidad] = Formato(rs.field(QStringLiteral("Cantidad")), FormatoCantidades);
    l[ColPrecio] = Formato(rs.field(QStringLiteral("Precio")), gTipoMoneda);
    l[ColDescuento] = Formato(rs.field(QStringLiteral("Descuento")), FormatoDescuento);
    l[ColIVA] = Formato(rs.field(QStringLiteral("IVA")));
    l[ColRE] = Formato(rs.field(QStringLiteral("RE")));
    return l;
}

db::Recordset AbrirLineas(const QString& tablaLineas, int32_t numero)
{
    // A table name cannot be a bound parameter, so it is quoted into the text, while the number is
    // bound.
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE [Numero]=? ORDER BY [Linea]")
                            .arg(db::Database::quoteIdentifier(tablaLineas));
    return Empresa().openRecordset(sql, db::TipoRecordset::Snapshot, {db::Variant(numero)});
}

std::vector<FilaLinea> LeerLineas(const QString& tablaLineas, int32_t numero)
{
    std::vector<FilaLinea> lineas;
    for (db::Recordset rs = AbrirLineas(tablaLineas, numero); !rs.eof(); rs.moveNext())
        lineas.push_back(LineaGuardada(rs));
    return lineas;
}

FilasDocumento LeerFilasDocumento(const db::Recordset& cabecera, const QString& tablaLineas, int32_t numero,
                                  const std::function<void(const db::Recordset&)>& cadaLinea)
{
    // Takes the header from the record `cabecera` stands on, so the caller must have positioned it
    // first; a document without lines gives the header row alone.
    FilasDocumento f(cabecera);
    db::Recordset lineas = AbrirLineas(tablaLineas, numero);
    f.anadirFilas(lineas, cadaLinea);
    return f;
}

CambioAjeno CambioDesdeLectura(db::Recordset& cabecera, const QString& tablaLineas, int32_t numero,
                               const FilasDocumento& leidas)
{
    cabecera.seek(QStringLiteral("="), db::Variant(numero));
    // Tested before the reading below, which needs a current header record.
    if (cabecera.noMatch())
        return CambioAjeno::Eliminado;
    // every field of every row: whatever another copy wrote, the editor did not show it
    return leidas.coincideCon(LeerFilasDocumento(cabecera, tablaLineas, numero)) ? CambioAjeno::Ninguno
                                                                                 : CambioAjeno::Cambiado;
}

bool DescuentoGuardado(const db::Variant& descuento)
{
    // Null is accepted before any formatting; other values are judged as formatted text, not by
    // their raw stored figure.
    return descuento.sinValor() || DescuentoEscrito(Formato(descuento, FormatoDescuento));
}

bool DescuentosGuardados(const db::Variant& descuentoPP, const std::vector<LineaTotales>& lineas)
{
    return DescuentoGuardado(descuentoPP) && std::all_of(lineas.begin(), lineas.end(), [](const LineaTotales& l) {
               return DescuentoGuardado(l.descuento);
           });
}

bool DescuentosGuardados(const QString& tipo, int32_t numero)
{
    // the header's percentage first, then each line's: the first beyond 100 % answers
    for (const auto& [campo, tabla] : {std::pair{"Descuento PP", "Cabecera "}, std::pair{"Descuento", "Lineas "}}) {
        // For "Tickets de Venta" the first pass reads [Descuento PP] from "Cabecera Tickets de
        // Venta", the second [Descuento] from "Lineas Tickets de Venta". Both names go through a
        // single arg call, so a % inside one is not taken as a placeholder.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE [Numero]=?")
                                .arg(db::Database::quoteIdentifier(QString::fromLatin1(campo)),
                                     db::Database::quoteIdentifier(QString::fromLatin1(tabla) + tipo));
        for (db::Recordset rs = Empresa().openRecordset(sql, db::TipoRecordset::Snapshot, {db::Variant(numero)});
             !rs.eof(); rs.moveNext())
            if (!DescuentoGuardado(rs.field(0)))
                return false;
    }
    return true;
}

QString RechazoDescuentoDe(const QString& documento)
{
    return calculos::RechazoDescuento() + QStringLiteral(" Lo pasa el del ") + documento + u'.';
}

QString RechazoDescuentoFicha(const QString& ficha)
{
    return calculos::RechazoDescuento() + QStringLiteral(" Lo pasa el de la ficha del ") + ficha +
           QStringLiteral(", que no se ha copiado.");
}

void GrabarLinea(db::Recordset& rs, int32_t numero, int32_t linea, const FilaLinea& fila)
{
    rs.addNew();
    try {
        rs.setField(QStringLiteral("Numero"), db::Variant(numero));
        rs.setField(QStringLiteral("Linea"), db::Variant(linea));
        rs.setField(QStringLiteral("Articulo"), db::Variant(fila[ColArticulo]));
        rs.setField(QStringLiteral("Descripcion"), db::Variant(fila[ColDescripcion]));
        for (const CifraLinea& c : kCifrasLinea)
            rs.setField(QString::fromLatin1(c.campo), db::Variant(ValSimple(fila[size_t(c.columna)])));
        rs.update();
    } catch (...) {
        // Drops the half-filled row so that the record set can take another line, then passes the
        // error on to the caller.
        rs.cancelUpdate();
        throw;
    }
}

ResultadoGuardar GrabarDocumento(db::Recordset& cabecera, std::optional<int32_t> guardado,
                                 const std::function<bool()>& escribir, const std::function<bool()>& comprobar)
{
    // the header record set stays open for the next save, which a record left pending would spoil
    const auto sinPendiente = [&] {
        // The mode is checked first because this also runs when the failure came before addNew or
        // edit, with nothing to cancel.
        if (cabecera.isOpen() && cabecera.editMode() != db::ModoEdicion::Ninguno)
            cabecera.cancelUpdate();
    };
    try {
        // Leaving this block without the commit rolls back, whether by a refusal or an exception.
        db::Transaccion t(Empresa());
        if (comprobar && !comprobar())
            return ResultadoGuardar::Rechazado;
        if (!guardado) {
            cabecera.addNew();
        } else {
            cabecera.seek(QStringLiteral("="), db::Variant(*guardado));
            // The error raised here lands in the catch below, so a vanished document ends as
            // Fallido, not Rechazado.
            if (cabecera.noMatch())
                db::Lanzar(db::ErrNoRegistroActual);
            cabecera.edit();
        }
        // Nothing here calls update on the header, so `escribir` must do it itself before
        // returning true; a row still pending at the commit would not be stored.
        if (!escribir()) {
            sinPendiente();
            return ResultadoGuardar::Rechazado;
        }
        t.commit();
    } catch (const ErrorJurn& e) {
        // The transaction object is already destroyed when this handler runs, so the message does
        // not hold it open while the user reads.
        sinPendiente();
        MostrarError(e);
        return ResultadoGuardar::Fallido;
    }
    return ResultadoGuardar::Guardado;
}

} // namespace documentos
