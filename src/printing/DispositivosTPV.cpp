/*
 * Holds one serial control per device, each a function-local static built on the first call and
 * handed out by reference, so that its callers share one state. Small helpers for port names,
 * pending events and the busy-port error stand beside them.
 */
#include "printing/DispositivosTPV.h"

#include "common/FormatoValores.h"
#include "platform/ports/PortError.h"
#include "platform/ports/Puertos.h"
#include "platform/settings/Settings.h"
#include "printing/CodigosTPV.h"

#include <QCoreApplication>

namespace tpv {

ports::PuertoSerie& comImpresora()
{
    static ports::PuertoSerie control;
    return control;
}

ports::PuertoSerie& comVisor()
{
    static ports::PuertoSerie control;
    return control;
}

ports::PuertoSerie& comTicket()
{
    static ports::PuertoSerie control;
    return control;
}

void Ceder()
{
    // Without an application object there are no events to process.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

QString NombrePuerto(const QString& puerto)
{
    return ports::NombreCanonico(puerto);
}

int NumeroPuertoSerie(const QString& puerto)
{
    // "COM 3" gives 3; the number must have a single digit.
    return ValEntero(puerto.right(1));
}

void PuertoOcupado(const QString& puerto)
{
    throw ErrorJurn(ports::ErrPuertoYaAbierto,
                    QStringLiteral("El puerto %1 está ocupado por otro trabajo que aún no ha terminado. Espere a "
                                   "que termine e inténtelo de nuevo.")
                        .arg(puerto));
}

} // namespace tpv
