/*
 * Keeps the receipt records of an invoice in step with its schedule, in the table that
 * LadoFactura::De names for the side. GrabarRecibos appends one record per schedule row.
 * RepartirRecibos pairs the stored records with the rows by position, updates or deletes them, and
 * hands the rows left over to GrabarRecibos. ReciboCobrado only counts. No transaction is opened
 * here, so the separate statements stand or fall together only inside one the caller holds.
 */
#include "invoices/RecibosFactura.h"

#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "platform/db/Database.h"

namespace facturas {

namespace {

// Gives an empty text when the company table has no record.
QString LugarLibramiento()
{
    db::Recordset rs =
        busqueda::detalle::Empresa().openRecordset(QStringLiteral("Datos Empresa"), db::TipoRecordset::Tabla);
    return rs.eof() ? QString() : Formato(rs.field(QStringLiteral("Poblacion")));
}

} // namespace

void GrabarRecibos(Lado lado, int32_t factura, const QString& fecha, int32_t tercero, const std::vector<Plazo>& plazos,
                   const ExtrasRecibos& extras)
{
    // An empty schedule ends here, before the company record is read or the receipts table is
    // opened.
    if (plazos.empty())
        return;
    const LadoFactura l = LadoFactura::De(lado);
    const QString lugar = LugarLibramiento();
    const db::Variant libramiento = ValFecha(fecha);
    const QString descripcion = l.concepto + extras.documento + QStringLiteral(" nº ") + QString::number(factura) +
                                QStringLiteral(" del ") + fecha;
    db::Recordset rs = busqueda::detalle::Empresa().openRecordset(l.tablaRecibos, db::TipoRecordset::Tabla);
    // Starts one below the first number because the loop increments before it writes: primerOrden
    // 1 gives 0 here and 1 in the first record.
    int16_t orden = int16_t(extras.primerOrden - 1);
    for (const Plazo& p : plazos) {
        rs.addNew();
        // The key is asked for inside the loop, after the previous row was stored; asking once
        // before the loop would give every record the same number.
        rs.setField(l.claveRecibo, db::Variant(ValLargo(SiguienteCodigo(l.tablaRecibos))));
        rs.setField(QStringLiteral("Factura"), db::Variant(factura));
        rs.setField(QStringLiteral("Orden"), db::Variant(++orden));
        rs.setField(l.campoTercero, db::Variant(tercero));
        rs.setField(QStringLiteral("Lugar Libramiento"), db::Variant(lugar));
        rs.setField(QStringLiteral("Fecha Libramiento"), libramiento);
        rs.setField(QStringLiteral("Descripcion"), db::Variant(descripcion));
        rs.setField(QStringLiteral("Clausulas"), db::Variant(QStringLiteral(" ")));
        rs.setField(QStringLiteral("Vencimiento"), ValFecha(p.vencimiento));
        rs.setField(QStringLiteral("Importe"), db::Variant(ValSimple(p.importe)));
        rs.setField(QStringLiteral("Estado"), db::Variant(p.estado));
        for (const char* banco : {"Banco", "Domicilio Banco", "Entidad", "Sucursal", "DC", "Cuenta", "IBAN"})
            rs.setField(QString::fromLatin1(banco), db::Variant(QString()));
        for (const auto& [campo, valor] : extras.campos)
            if (rs.fieldExists(campo))
                rs.setField(campo, valor);
        // A failed update drops the pending new record first and then passes the same exception
        // on, so that the caller still learns of the failure.
        try {
            rs.update();
        } catch (...) {
            rs.cancelUpdate();
            throw;
        }
    }
}

// The table name is quoted because it contains blanks, and the invoice number goes in as a
// parameter. An invoice without receipts counts 0 and gives false.
bool ReciboCobrado(Lado lado, int32_t factura)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [Factura]=? AND [Estado] IN ('Pagado', 'Remesa')")
                            .arg(db::Database::quoteIdentifier(LadoFactura::De(lado).tablaRecibos));
    return busqueda::detalle::Empresa()
               .openRecordset(sql, db::TipoRecordset::Snapshot, {db::Variant(factura)})
               .field(0)
               .toLong() > 0;
}

// Works by position, not by receipt number. With 3 stored records and 2 rows, the first two are
// updated and the third is deleted; with 2 stored records and 4 rows, both are updated and rows 3
// and 4 are appended with "Orden" 3 and 4.
void RepartirRecibos(Lado lado, int32_t factura, const QString& fecha, int32_t tercero,
                     const std::vector<Plazo>& plazos, bool vencimientos)
{
    const LadoFactura l = LadoFactura::De(lado);
    const QString tabla = db::Database::quoteIdentifier(l.tablaRecibos);
    const QString clave = db::Database::quoteIdentifier(l.claveRecibo);
    db::Database& bd = busqueda::detalle::Empresa();
    struct Guardado
    {
        db::Variant numero;
        QString libramiento, descripcion;
    };
    // The records are copied out first and the recordset goes out of scope with its block, so the
    // updates and deletions below do not run under an open reading of the same table.
    std::vector<Guardado> guardados;
    {
        // The key as second sort column settles the order of records with equal "Orden", which
        // decides the row each one is paired with.
        db::Recordset rs = bd.openRecordset(
            QStringLiteral(
                "SELECT %1, [Fecha Libramiento], [Descripcion] FROM %2 WHERE [Factura]=? ORDER BY [Orden], %1")
                .arg(clave, tabla),
            db::TipoRecordset::Snapshot, {db::Variant(factura)});
        for (; !rs.eof(); rs.moveNext())
            guardados.push_back({rs.field(0), Formato(rs.field(1)), Formato(rs.field(2))});
    }
    for (size_t i = 0; i < guardados.size(); ++i) {
        const Guardado& g = guardados[i];
        if (i >= plazos.size()) {
            bd.execute(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(tabla, clave), {g.numero});
            continue;
        }
        const Plazo& p = plazos[i];
        // "Orden" is written afresh from the position, which closes gaps: records stored as 1 and
        // 3 become 1 and 2.
        bd.execute(QStringLiteral("UPDATE %1 SET [Orden]=?, [Importe]=? WHERE %2=?").arg(tabla, clave),
                   {db::Variant(int16_t(i + 1)), db::Variant(ValSimple(p.importe)), g.numero});
        if (!vencimientos)
            continue;
        // the description names the invoice date it was written with
        QString descripcion = g.descripcion;
        // An empty search text would match at every position and scatter the new date through the
        // whole description.
        if (!g.libramiento.isEmpty())
            descripcion.replace(g.libramiento, fecha);
        bd.execute(QStringLiteral("UPDATE %1 SET [Vencimiento]=?, [Fecha Libramiento]=?, [Descripcion]=? WHERE %2=?")
                       .arg(tabla, clave),
                   {ValFecha(p.vencimiento), ValFecha(fecha), db::Variant(descripcion), g.numero});
    }
    // Past this test there are more rows than records, so the iterator range below is valid and
    // not empty.
    if (guardados.size() >= plazos.size())
        return;
    // The appended rows get the default word "Factura" and no further fields, so their bank fields
    // stay empty.
    ExtrasRecibos resto;
    resto.primerOrden = int16_t(guardados.size() + 1);
    GrabarRecibos(lado, factura, fecha, tercero,
                  std::vector<Plazo>(plazos.begin() + long(guardados.size()), plazos.end()), resto);
}

} // namespace facturas
