/*
 * Reads the settings of the till's devices and prepares them for a port: LeerCodigoTPV fetches a
 * text through OpcionTPV and decodes it with CodigosACadena, while PuertoSettings joins four keys
 * that share a prefix into one parameter text.
 */
#include "printing/CodigosTPV.h"

#include "common/FormatoValores.h"
#include "platform/settings/Settings.h"
#include "platform/text/Cp1252.h"

#include <QStringList>

QString OpcionTPV(const QString& clave)
{
    return settings::GetSetting(kSeccionTPV, clave);
}

QString CodigosACadena(const QString& codigos)
{
    QString resultado;
    if (codigos.isEmpty())
        return resultado;
    const QStringList piezas = codigos.split(QLatin1Char(','));
    for (const QString& pieza : piezas) {
        const int valor = ValEntero(pieza.trimmed());
        // The range is tested before the cast, which would otherwise wrap 300 to 44. So
        // "27,300,64" gives two characters, 27 and 64.
        if (valor >= 0 && valor <= 255)
            resultado.append(cp1252::Caracter(static_cast<unsigned char>(valor)));
    }
    return resultado;
}

QString LeerCodigoTPV(const QString& clave)
{
    return CodigosACadena(OpcionTPV(clave));
}

QString PuertoSettings(const QString& prefijo)
{
    auto valor = [&](const char* clave, const char* predeterminado) {
        const QString v = OpcionTPV(prefijo + QLatin1String(clave));
        return v.isEmpty() ? QString::fromLatin1(predeterminado) : v;
    };
    return valor("VelocidadPuerto", "9600") + QLatin1Char(',') + valor("ParidadPuerto", "N") + QLatin1Char(',') +
           valor("DatosPuerto", "8") + QLatin1Char(',') + valor("ParadaPuerto", "1");
}
