#include "platform/ports/Puertos.h"

#include "platform/ports/PortError.h"
#include "platform/settings/Settings.h"

namespace ports {

QString NombreCanonico(const QString& nombre)
{
    return nombre == QLatin1String("Impresora") ? QStringLiteral("LPT1") : nombre;
}

bool EsPuertoSerie(const QString& nombre)
{
    for (int n = 1; n <= kPuertosSerie; ++n)
        if (nombre == NombrePuertoSerie(n))
            return true;
    return false;
}

bool EsPuertoParalelo(const QString& nombre)
{
    const QString c = NombreCanonico(nombre);
    return c == QLatin1String("LPT1") || c == QLatin1String("LPT2");
}

QString NombrePuertoSerie(int numero)
{
    return QStringLiteral("COM %1").arg(numero);
}

namespace {

QString rutaPredeterminada(const QString& nombre)
{
    if (EsPuertoSerie(nombre))
        return QStringLiteral("/dev/ttyS%1").arg(nombre.right(1).toInt() - 1);
    if (EsPuertoParalelo(nombre))
        return QStringLiteral("/dev/lp%1").arg(nombre.right(1).toInt() - 1);
    throw ErrorJurn(ErrPuertoNoValido, nombre.isEmpty()
                                           ? QStringLiteral("No se ha indicado ningún puerto.")
                                           : QStringLiteral("El puerto «%1» no existe: los puertos son COM 1 a "
                                                            "COM 6, LPT1 y LPT2.")
                                                 .arg(nombre));
}

} // namespace

QString RutaDispositivo(const QString& nombre)
{
    const QString canonico = NombreCanonico(nombre);
    const QString predeterminada = rutaPredeterminada(canonico);
    const QString guardada = settings::GetSetting(kSeccionPuertos, canonico);
    return guardada.isEmpty() ? predeterminada : guardada;
}

void CambiarRutaDispositivo(const QString& nombre, const QString& ruta)
{
    const QString canonico = NombreCanonico(nombre);
    rutaPredeterminada(canonico); // refuses an unknown name
    if (ruta.isEmpty())
        settings::DeleteSetting(kSeccionPuertos, canonico);
    else
        settings::SaveSetting(kSeccionPuertos, canonico, ruta);
}

} // namespace ports
