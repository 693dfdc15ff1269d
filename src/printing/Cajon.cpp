/*
 * Sends the drawer sequence over the shared ticket serial port or as one line of a port file,
 * depending on the kind of port. Both routes pass an "already open" error to tpv::PuertoOcupado
 * and let other errors rise to AbrirCajon, the one place that reports them.
 */
#include "printing/Cajon.h"

#include "common/Impresoras.h"
#include "common/MostrarError.h"
#include "platform/ports/PortError.h"
#include "platform/ports/PuertoParalelo.h"
#include "platform/ports/Puertos.h"
#include "printing/CodigosTPV.h"
#include "printing/DispositivosTPV.h"

#include <optional>

namespace {

void AbrirPorSerie(const QString& puerto, const QString& secuencia, bool& abiertoAqui)
{
    ports::PuertoSerie& com = tpv::comTicket();
    if (com.PortOpen())
        tpv::PuertoOcupado(puerto);
    com.setInputLen(0);
    com.setCommPort(tpv::NumeroPuertoSerie(puerto));
    com.setSettings(PuertoSettings(QString()));
    try {
        com.setPortOpen(true);
    } catch (const ErrorJurn& e) {
        if (e.numero() == ports::ErrPuertoYaAbierto)
            tpv::PuertoOcupado(puerto);
        throw;
    }
    // Set only once the open has succeeded, so the cleanup in AbrirCajon leaves alone a port that
    // another job holds.
    abiertoAqui = true;
    com.setInBufferCount(0);
    com.Output(secuencia);
    tpv::Ceder();
    com.setPortOpen(false);
    tpv::Ceder();
}

void AbrirPorParalelo(const QString& puerto, const QString& secuencia)
{
    // Held in an optional so that only the opening sits inside the try, while the file lives on
    // for the write below.
    std::optional<ports::PuertoParalelo> fichero;
    try {
        fichero.emplace(puerto);
    } catch (const ErrorJurn& e) {
        if (e.numero() == ports::ErrPuertoYaAbierto)
            tpv::PuertoOcupado(puerto);
        throw;
    }
    fichero->EscribirLinea(secuencia);
    fichero->Cerrar();
    tpv::Ceder();
}

} // namespace

void AbrirCajon()
{
    const QString puerto = OpcionTPV(QStringLiteral("PuertoCajon"));
    bool abiertoAqui = false;
    // Does nothing after a normal serial run, which has closed the port itself, or on the parallel
    // route, where abiertoAqui stays false.
    const auto cerrar = [&] {
        if (abiertoAqui && tpv::comTicket().PortOpen())
            tpv::comTicket().setPortOpen(false);
    };
    try {
        if (ports::EsPuertoSerie(puerto)) {
            AbrirPorSerie(puerto, LeerCodigoTPV(QStringLiteral("Texto")), abiertoAqui);
        } else {
            if (!HayImpresoras()) {
                AvisoSinImpresora();
                return;
            }
            AbrirPorParalelo(tpv::NombrePuerto(puerto), LeerCodigoTPV(QStringLiteral("Texto")));
        }
    } catch (const ErrorJurn& e) {
        // the port is free again before the message waits for the user
        cerrar();
        MostrarError(e);
        return;
    }
    cerrar();
}
