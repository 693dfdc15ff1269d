#include "calculations/TotalDocumento.h"

#include "calculations/TotalesDocumento.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"

namespace {

// The amount of the first of the five slots whose rate is exactly `porcentaje`; 0 when none has it.
float DeTramo(const base1::Arreglo<float, 5>& porcentajes, const base1::Arreglo<float, 5>& valores, float porcentaje)
{
    for (int i = 1; i <= 5; ++i)
        if (porcentajes[i] == porcentaje)
            return valores[i];
    return 0;
}

float Valor(const TotalesDocumento& t, const QString& concepto)
{
    struct Concepto
    {
        const char16_t* nombre;
        float valor;
    };
    const Concepto conceptos[] = {
        {u"Suma", t.sumaBruto - t.dtosLineales},
        {u"Suma Bruto", t.sumaBruto},
        {u"Dtos. Lineales", t.dtosLineales},
        {u"Importe Dto. PP", t.importeDtoPP},
        {u"Suma Neto", t.sumaNeto},
        {u"Base Imponible", t.baseImponible},
        {u"Importe IVA", t.importeIVA},
        {u"Importe RE", t.importeRE},
        {u"Gastos", t.gastos},
        {u"Portes", t.portes},
        {u"Base 4%", DeTramo(gPorcentajeIVA, gBaseImponible, 4.0f)},
        {u"Base 10%", DeTramo(gPorcentajeIVA, gBaseImponible, 10.0f)},
        {u"Base 21%", DeTramo(gPorcentajeIVA, gBaseImponible, 21.0f)},
        {u"IVA 4%", DeTramo(gPorcentajeIVA, gImporteIVA, 4.0f)},
        {u"IVA 10%", DeTramo(gPorcentajeIVA, gImporteIVA, 10.0f)},
        {u"IVA 21%", DeTramo(gPorcentajeIVA, gImporteIVA, 21.0f)},
        {u"RE 0.5%", DeTramo(gPorcentajeRE, gImporteRE, 0.5f)},
        {u"RE 1%", DeTramo(gPorcentajeRE, gImporteRE, 1.0f)},
        {u"RE 4%", DeTramo(gPorcentajeRE, gImporteRE, 4.0f)},
        {u"Total Destacado", t.total},
        {u"Importe Retencion", t.retencion},
    };
    for (const Concepto& c : conceptos)
        if (concepto == QStringView(c.nombre))
            return c.valor;
    return t.total;
}

} // namespace

QString TotalDocumento(int32_t numero, const QString& tipo, const QString& textoExtra, const QString& concepto)
{
    const bool destacado = concepto == u"Total Destacado";
    TotalesDocumento totales;
    CalcularTotalesDocumento(numero, tipo, totales, false, textoExtra, destacado);
    if (gTipoMoneda != FormatoPesetas && gTipoMoneda != FormatoEuros)
        return {};
    const float valor = Valor(totales, concepto);
    return Formato(db::Variant(valor), concepto == u"Total" ? static_cast<int>(FormatoTotalDocumento) : gTipoMoneda);
}
