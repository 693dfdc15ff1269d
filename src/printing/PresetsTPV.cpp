#include "printing/PresetsTPV.h"

namespace tpv {

namespace {

// ESC t 16: the Windows-1252 code page, the one the program's text leaves in. A printer at its factory settings
// reads PC437, where "ó" and "í" come out as other signs.
constexpr const char* kPaginaCodigos = "27,116,16";

// The Epson-style models speak ESC/POS: ESC ! n print mode (large, underline), ESC r n ink colour, ESC i cut.
ModeloImpresora Epson(const char* nombre, const char* corte)
{
    return {QString::fromLatin1(nombre),
            QStringLiteral("LPT1"),
            QStringLiteral("40"),
            QString::fromLatin1(kPaginaCodigos),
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
        // ESC @ resets the printer, the code page included: the page is chosen after it
        {QStringLiteral("PosElite"), QStringLiteral("COM 1"), QStringLiteral("40"),
         QStringLiteral("27,64,") + QString::fromLatin1(kPaginaCodigos), QString(),
         QStringLiteral("27,105"), QStringLiteral("27,33,49"), QStringLiteral("27,33,1"), QStringLiteral("27,114,1"),
         QStringLiteral("27,114,0"), QString(), QString()},
        Epson("Personalizado", ""),
    };
    return modelos;
}

const QList<ModeloCajon>& ModelosCajon()
{
    // ESC p m t1 t2: the pulse on pin m with its on and off times (t x 2 ms); a printer waiting for the two
    // timing bytes would take the next bytes sent for them.
    const QString pulsoEpson = QStringLiteral("27,112,48,55,121");
    static const QList<ModeloCajon> modelos = {
        {QStringLiteral("Impresora Epson"), QStringLiteral("LPT1"), pulsoEpson},
        {QStringLiteral("Serie Epson"), QStringLiteral("COM 1"), pulsoEpson},
        {QStringLiteral("Impresora Samsung"), QStringLiteral("LPT1"), QStringLiteral("27,112,0,10,100")},
        {QStringLiteral("Serie Samsung"), QStringLiteral("COM 1"), QStringLiteral("0,0,0,0,0,0,0,0,0,0")},
        {QStringLiteral("BPM (Gigant Line)"), QStringLiteral("COM 1"), QStringLiteral("27,81,48")},
        {QStringLiteral("IBM"), QStringLiteral("COM 1"), QStringLiteral("28,30,30,30,30")},
        {QStringLiteral("Serie IGT"), QStringLiteral("COM 1"), QStringLiteral("127")},
        {QStringLiteral("Serie PosElite"), QStringLiteral("COM 1"), QStringLiteral("27,112,0,60,240")},
        {QStringLiteral("Personalizado"), QStringLiteral("LPT1"), pulsoEpson},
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
