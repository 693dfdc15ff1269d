/*
 * Turns a document's computed totals into the text of one named figure. TotalDocumento computes
 * the stored document afresh and hands the result to TextoConcepto, which picks the figure through
 * Valor or leaves the plain TOTAL to TextoTotal. Nothing is kept here between calls, but the money
 * format follows the global gTipoMoneda.
 */
#include "calculations/TotalDocumento.h"

#include "calculations/ApoyoCalculos.h"
#include "calculations/TotalesDocumento.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"

namespace {

// The figures of the page (whole money units that add up to the TOTAL); the TOTAL itself for any other concept.
double Valor(const TotalesDocumento& t, const QString& concepto)
{
    const PieDocumento& p = t.pie;
    struct Concepto
    {
        const char16_t* nombre;
        double valor;
    };
    // The whole table is built on each call, before the name is sought.
    const Concepto conceptos[] = {
        {u"Suma", p.suma},
        {u"Suma Bruto", p.sumaBruto},
        {u"Dtos. Lineales", p.dtosLineales},
        {u"Importe Dto. PP", p.importeDtoPP},
        {u"Suma Neto", p.sumaNeto},
        {u"Base Imponible", p.baseImponible},
        {u"Exento", p.exento},
        {u"Importe IVA", p.importeIVA},
        {u"Importe RE", p.importeRE},
        {u"Gastos", p.gastos},
        {u"Portes", p.portes},
        {u"Base 4%", p.BaseAl(4.0f)},
        {u"Base 10%", p.BaseAl(10.0f)},
        {u"Base 21%", p.BaseAl(21.0f)},
        {u"IVA 4%", p.IVAAl(4.0f)},
        {u"IVA 10%", p.IVAAl(10.0f)},
        {u"IVA 21%", p.IVAAl(21.0f)},
        {u"RE 0.5%", p.REAl(0.5f)},
        {u"RE 1%", p.REAl(1.0f)},
        {u"RE 4%", p.REAl(4.0f)},
        {u"Importe Retencion", p.retencion},
    };
    for (const Concepto& c : conceptos)
        if (concepto == QStringView(c.nombre))
            return c.valor;
    return p.total;
}

} // namespace

QString TotalDocumento(int32_t numero, const QString& tipo, const QString& textoExtra, const QString& concepto)
{
    // the TOTAL of the document without its first line, with the money decimals as any concept outside the table
    const bool destacado = concepto == u"Total Destacado";
    TotalesDocumento totales;
    // Runs before the money type is checked, so the shared rate slots are renewed even when the
    // text comes back empty.
    CalcularTotalesDocumento(numero, tipo, totales, false, textoExtra, destacado);
    return TextoConcepto(totales, concepto);
}

QString TextoConcepto(const TotalesDocumento& totales, const QString& concepto)
{
    if (gTipoMoneda != FormatoPesetas && gTipoMoneda != FormatoEuros)
        return {};
    // Must stay ahead of the "Total" branch: TextoTotal answers a refused document with empty text
    // instead of raising.
    if (totales.fueraDeLimite)
        calculos::RechazarImporte();
    if (concepto == u"Total")
        return TextoTotal(totales);
    return Formato(db::Variant(Valor(totales, concepto)), gTipoMoneda);
}

QString TextoTotal(const TotalesDocumento& totales)
{
    if (totales.fueraDeLimite)
        return {};
    return Formato(db::Variant(totales.total), FormatoTotalDocumento);
}

double CambioEntrega(float entrega, const QString& total, int tipo)
{
    // Subtracting the singles themselves would let their binary error through: 481310.20 is held
    // as 481310.1875, leaving 0.8125 from 481311 instead of 0.80.
    return ValorFormateado(db::Variant(entrega), tipo) - ValDoble(total);
}
