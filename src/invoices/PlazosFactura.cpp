#include "invoices/PlazosFactura.h"

#include "calculations/ApoyoCalculos.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/Database.h"

#include <algorithm>

namespace facturas {

namespace {

// The payment fields run from 1 to 12.
constexpr int kMaximoPagos = 12;

// Amounts are added and shared in whole money units (cents), never in single precision, whose steps above some
// 65 000 are wider than a cent: so the rows add up to the TOTAL exactly. An amount beyond what a document's
// figures hold raises (calculos::Unidades).
long long Unidades(const QString& importe)
{
    return calculos::Unidades(ValDoble(importe));
}

QString Dinero(long long unidades)
{
    return Formato(db::Variant(double(unidades) * calculos::UnidadMoneda()), gTipoMoneda);
}

long long Suma(const std::vector<Plazo>& plazos)
{
    long long suma = 0;
    for (const Plazo& p : plazos)
        suma += Unidades(p.importe);
    return suma;
}

// The invoice date: the empty date for a text that is none.
QDate FechaFactura(const QString& texto)
{
    try {
        return ValFecha(texto).toDate();
    } catch (const ErrorJurn&) {
        return ValFecha(QString()).toDate();
    }
}

} // namespace

std::vector<Plazo> CalcularPlazos(Lado lado, const QString& formaPago, const QString& fecha, const QString& tercero,
                                  const QString& total)
{
    std::vector<Plazo> plazos;
    if (formaPago.isEmpty())
        return plazos;
    db::Recordset forma = busqueda::detalle::AbrirPorClave(QStringLiteral("Formas de Pago"));
    forma.seek(QStringLiteral("="), db::Variant(ValLargo(formaPago)));
    if (forma.noMatch())
        return plazos;
    const LadoFactura l = LadoFactura::De(lado);
    const int pagos = std::min<int>(ValLargo(Formato(forma.field(QStringLiteral("Numero Pagos")))), kMaximoPagos);
    if (pagos < 1)
        return plazos;
    const int32_t primero = ValLargo(SiguienteCodigo(l.tablaRecibos));
    const QDate dia = FechaFactura(fecha);
    // a failure raises, as the schedule says, rather than being shown here: the conversion of documents computes
    // a schedule inside its transaction
    const QString estado = HayRegistro(l.tablaTercero, db::Variant(ValLargo(tercero))) ? gEstadoEmpresa : QString();
    const long long importeTotal = Unidades(total);
    for (int i = 1; i <= pagos; ++i) {
        const int dias = ValLargo(Formato(forma.field(QStringLiteral("Dias Pago %1").arg(i))));
        const double porcentaje = ValDoble(Formato(forma.field(QStringLiteral("Porcentaje Pago %1").arg(i))));
        Plazo p;
        p.numero = QString::number(primero + i - 1);
        p.vencimiento = Formato(db::Variant(dia.addDays(dias)));
        p.importe = Dinero(calculos::UnidadesEnteras(double(importeTotal) * porcentaje / 100.0));
        p.estado = estado;
        plazos.push_back(p);
    }
    AjustarPlazos(plazos, total);
    return plazos;
}

void AjustarPlazos(std::vector<Plazo>& plazos, const QString& total)
{
    if (plazos.empty())
        return;
    const long long falta = Unidades(total) - Suma(plazos);
    if (falta != 0) {
        Plazo& ultimo = plazos.back();
        ultimo.importe = Dinero(Unidades(ultimo.importe) + falta);
    }
}

SumaPlazos SumarPlazos(const std::vector<Plazo>& plazos, const QString& total)
{
    const long long suma = Suma(plazos);
    return {Dinero(suma), Dinero(Unidades(total) - suma)};
}

} // namespace facturas
