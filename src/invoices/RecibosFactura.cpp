#include "invoices/RecibosFactura.h"

#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "platform/db/Database.h"

namespace facturas {

namespace {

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
    if (plazos.empty())
        return;
    const LadoFactura l = LadoFactura::De(lado);
    const QString lugar = LugarLibramiento();
    const db::Variant libramiento = ValFecha(fecha);
    const QString descripcion = l.concepto + extras.documento + QStringLiteral(" nº ") + QString::number(factura) +
                                QStringLiteral(" del ") + fecha;
    db::Recordset rs = busqueda::detalle::Empresa().openRecordset(l.tablaRecibos, db::TipoRecordset::Tabla);
    int16_t orden = 0;
    for (const Plazo& p : plazos) {
        rs.addNew();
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
        try {
            rs.update();
        } catch (...) {
            rs.cancelUpdate();
            throw;
        }
    }
}

} // namespace facturas
