#include "printing/PresetsTPV.h"

namespace tpv {

namespace {

// The Epson-style models speak ESC/POS: ESC ! n print mode (large, underline), ESC r n ink colour, ESC i cut.
ModeloImpresora Epson(const char* nombre, const char* corte)
{
    return {QString::fromLatin1(nombre),
            QStringLiteral("LPT1"),
            QStringLiteral("40"),
            QString(),
            QString(),
            QString::fromLatin1(corte),
            QStringLiteral("27,33,49"),
            QStringLiteral("27,33,1"),
            QStringLiteral("27,114,1"),
            QStringLiteral("27,114,0"),
            QStringLiteral("27,33,129"),
            QStringLiteral("27,33,01")};
}

} // namespace

const QList<ModeloImpresora>& ModelosImpresora()
{
    static const QList<ModeloImpresora> modelos = {
        Epson("Epson TM-U200", ""),
        Epson("Epson TM-U210", ""),
        Epson("Epson TM-U300", "27,105"),
        Epson("Samsung SRP-250", ""),
        Epson("Samsung SRP-270", "27,105"),
        {QStringLiteral("BPM"), QStringLiteral("COM 1"), QStringLiteral("40"), QStringLiteral("13"), QString(),
         QString(), QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("19"), QString(), QString(), QString()},
        {QStringLiteral("PosElite"), QStringLiteral("COM 1"), QStringLiteral("40"), QStringLiteral("27,64"), QString(),
         QStringLiteral("27,105"), QStringLiteral("27,33,49"), QStringLiteral("27,33,1"), QStringLiteral("27,114,1"),
         QStringLiteral("27,114,0"), QString(), QString()},
        Epson("Personalizado", ""),
    };
    return modelos;
}

const QList<ModeloCajon>& ModelosCajon()
{
    static const QList<ModeloCajon> modelos = {
        {QStringLiteral("Impresora Epson"), QStringLiteral("LPT1"), QStringLiteral("27,112,48")},
        {QStringLiteral("Serie Epson"), QStringLiteral("COM 1"), QStringLiteral("27,112,48")},
        {QStringLiteral("Impresora Samsung"), QStringLiteral("LPT1"), QStringLiteral("27,112,0,10,100")},
        {QStringLiteral("Serie Samsung"), QStringLiteral("COM 1"), QStringLiteral("0,0,0,0,0,0,0,0,0,0")},
        {QStringLiteral("BPM (Gigant Line)"), QStringLiteral("COM 1"), QStringLiteral("27,81,48")},
        {QStringLiteral("IBM"), QStringLiteral("COM 1"), QStringLiteral("28,30,30,30,30")},
        {QStringLiteral("Serie IGT"), QStringLiteral("COM 1"), QStringLiteral("127")},
        {QStringLiteral("Serie PosElite"), QStringLiteral("COM 1"), QStringLiteral("27,112,0,60,240")},
        {QStringLiteral("Personalizado"), QStringLiteral("LPT1"), QStringLiteral("27,112,48")},
    };
    return modelos;
}

std::optional<ModeloImpresora> BuscarModeloImpresora(const QString& nombre)
{
    for (const ModeloImpresora& m : ModelosImpresora())
        if (m.nombre == nombre)
            return m;
    return std::nullopt;
}

std::optional<ModeloCajon> BuscarModeloCajon(const QString& nombre)
{
    for (const ModeloCajon& m : ModelosCajon())
        if (m.nombre == nombre)
            return m;
    return std::nullopt;
}

QStringList PuertosTPV()
{
    return {QStringLiteral("LPT1"),  QStringLiteral("LPT2"),  QStringLiteral("COM 1"), QStringLiteral("COM 2"),
            QStringLiteral("COM 3"), QStringLiteral("COM 4"), QStringLiteral("COM 5"), QStringLiteral("COM 6")};
}

} // namespace tpv
