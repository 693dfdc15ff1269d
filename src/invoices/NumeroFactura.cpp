#include "invoices/NumeroFactura.h"

#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "platform/db/Database.h"

namespace facturas {

namespace {

using busqueda::detalle::Empresa;

// The first number from `desde` on that no receipt or payment of the side names.
int32_t LibreDeRecibos(const LadoFactura& l, int32_t desde)
{
    const QString sql = QStringLiteral("SELECT DISTINCT [Factura] FROM %1 WHERE [Factura]>=? ORDER BY [Factura]")
                            .arg(db::Database::quoteIdentifier(l.tablaRecibos));
    db::Recordset rs = Empresa().openRecordset(sql, db::TipoRecordset::Snapshot, {db::Variant(desde)});
    int32_t numero = desde;
    for (; !rs.eof() && rs.field(0).toLong() == numero; rs.moveNext())
        ++numero;
    return numero;
}

} // namespace

bool NumeroFacturaEnUso(Lado lado, int32_t numero)
{
    const LadoFactura l = LadoFactura::De(lado);
    db::Recordset cabecera = busqueda::detalle::AbrirPorClave(l.tablaCabecera());
    cabecera.seek(QStringLiteral("="), db::Variant(numero));
    return !cabecera.noMatch() || LibreDeRecibos(l, numero) != numero;
}

QString SiguienteNumeroFactura(Lado lado)
{
    const LadoFactura l = LadoFactura::De(lado);
    const QString siguiente = SiguienteCodigo(l.tablaCabecera());
    if (siguiente.isEmpty()) // a last number that is none: nothing to propose
        return siguiente;
    return QString::number(LibreDeRecibos(l, ValLargo(siguiente)));
}

} // namespace facturas
