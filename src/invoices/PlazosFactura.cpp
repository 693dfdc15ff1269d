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

// The parts of the TOTAL as amounts in the step the largest of them is shown to (seven significant figures: the cent
// below 100 000, ten cents from there, the euro from 1 000 000), balanced by the last: every receipt is then stored
// and shown as proposed, and the receipts shown add up to the TOTAL shown. Shared in cents, two receipts of
// 1.000.000,50 would each show 1.000.001 of a TOTAL of 2.000.001.
void Repartir(std::vector<Plazo>& plazos, const std::vector<double>& partes, const QString& total)
{
    long long paso = 1;
    for (double parte : partes)
        paso = std::max(paso, calculos::PasoMostrado(calculos::UnidadesEnteras(parte)));
    // the last may grow past a step's bound as it takes the rounding: then the shares are made again in its step
    for (long long antes = 0; paso != antes;) {
        antes = paso;
        for (size_t i = 0; i < partes.size(); ++i)
            plazos[i].importe = Dinero(paso * calculos::UnidadesEnteras(partes[i] / double(paso)));
        AjustarPlazos(plazos, total);
        paso = std::max(paso, calculos::PasoMostrado(Unidades(plazos.back().importe)));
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
    std::vector<double> partes; // of the TOTAL, in money units
    for (int i = 1; i <= pagos; ++i) {
        const int dias = ValLargo(Formato(forma.field(QStringLiteral("Dias Pago %1").arg(i))));
        const double porcentaje = ValDoble(Formato(forma.field(QStringLiteral("Porcentaje Pago %1").arg(i))));
        partes.push_back(double(Unidades(total)) * porcentaje / 100.0);
        Plazo p;
        p.numero = QString::number(primero + i - 1);
        p.vencimiento = Formato(db::Variant(dia.addDays(dias)));
        p.estado = estado;
        plazos.push_back(p);
    }
    Repartir(plazos, partes, total);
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
