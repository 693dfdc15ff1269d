#include "printing/DispositivosTPV.h"

#include "common/FormatoValores.h"
#include "platform/ports/PortError.h"
#include "platform/ports/PuertoParalelo.h"
#include "platform/ports/Puertos.h"
#include "platform/print/Printers.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"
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
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

bool EsImpresoraWindows(const QString& modelo)
{
    return modelo.startsWith(QLatin1String("[Windows]"), Qt::CaseSensitive);
}

bool HayImpresoras()
{
    return !print::Printers().isEmpty();
}

void AvisoSinImpresora()
{
    dlg::MsgBox(QStringLiteral("No existe ninguna impresora instalada en este equipo."), dlg::Icono::Informacion,
                dlg::Botones::Aceptar, settings::TituloAplicacion());
}

bool ComprobarImpresoraTickets()
{
    const QString puerto = NombrePuerto(OpcionTPV(QStringLiteral("TicketPuerto")));
    if (ports::EsPuertoSerie(puerto))
        return true;
    auto aviso = [&](const QString& texto) {
        dlg::MsgBox(puerto + texto, dlg::Icono::Exclamacion, dlg::Botones::Aceptar,
                    QStringLiteral("Impresora de tickets"));
    };
    const ports::EstadoParalelo estado = ports::ConsultarEstadoParalelo(puerto);
    if (!estado.abierto) {
        aviso(QStringLiteral(". Error de apertura del puerto %1").arg(estado.codigoApertura));
        return false;
    }
    bool resultado = true;
    if (!estado.leido) {
        aviso(QStringLiteral(". Error en ClearCommError"));
        resultado = false;
    }
    for (ports::FalloParalelo fallo : ports::kOrdenFallos) {
        if (!estado.tiene(fallo))
            continue;
        resultado = false;
        switch (fallo) {
        case ports::FalloParalelo::Generico:
            aviso(QStringLiteral(". Error genérico"));
            break;
        case ports::FalloParalelo::Timeout:
            aviso(QStringLiteral(". Timeout de impresora"));
            break;
        case ports::FalloParalelo::EntradaSalida:
            aviso(QStringLiteral(". Error de entrada/salida"));
            break;
        case ports::FalloParalelo::NoSeleccionado:
            aviso(QStringLiteral(". Dispositivo no seleccionado"));
            break;
        case ports::FalloParalelo::SinPapel:
            aviso(QStringLiteral(". Sin papel"));
            break;
        }
    }
    return resultado;
}

QString NombrePuerto(const QString& puerto)
{
    return ports::NombreCanonico(puerto);
}

int NumeroPuertoSerie(const QString& puerto)
{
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
