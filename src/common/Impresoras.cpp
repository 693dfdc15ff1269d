/*
 * Answers the questions asked before printing and shows the related messages. The ticket printer
 * check reads the port from the settings, lets serial ports through, and otherwise turns the
 * status of the port into one message per fault, using avisoTickets and textoFallo.
 */
#include "common/Impresoras.h"

#include "common/MostrarError.h"
#include "platform/ports/PuertoParalelo.h"
#include "platform/ports/Puertos.h"
#include "platform/print/Printers.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"

namespace {

void avisoTickets(const QString& puerto, const QString& texto)
{
    dlg::MsgBox(puerto + texto, dlg::Icono::Exclamacion, dlg::Botones::Aceptar, QStringLiteral("Impresora de tickets"));
}

// The texts begin with a full stop because avisoTickets puts the port name directly before them:
// "LPT1. Sin papel".
QString textoFallo(ports::FalloParalelo fallo)
{
    switch (fallo) {
    case ports::FalloParalelo::Generico:
        return QStringLiteral(". Error genérico");
    case ports::FalloParalelo::Timeout:
        return QStringLiteral(". Timeout de impresora");
    case ports::FalloParalelo::EntradaSalida:
        return QStringLiteral(". Error de entrada/salida");
    case ports::FalloParalelo::NoSeleccionado:
        return QStringLiteral(". Dispositivo no seleccionado");
    case ports::FalloParalelo::SinPapel:
        return QStringLiteral(". Sin papel");
    }
    return QString();
}

} // namespace

void AvisoSinImpresora()
{
    dlg::MsgBox(QStringLiteral("No existe ninguna impresora instalada en este equipo."), dlg::Icono::Informacion,
                dlg::Botones::Aceptar, settings::TituloAplicacion());
}

bool HayImpresoras()
{
    return !print::Printers().isEmpty();
}

bool EsImpresoraWindows(const QString& modelo)
{
    return modelo.startsWith(QStringLiteral("[Windows]"), Qt::CaseSensitive);
}

bool ComprobarImpresoraTickets()
{
    bool resultado = true;
    try {
        QString puerto = settings::GetSetting(QStringLiteral("OpcionesTPV"), QStringLiteral("TicketPuerto"));
        // Replaced before the port is classified or opened, since "Impresora" is a setting value
        // and not a port name.
        if (puerto == QStringLiteral("Impresora"))
            puerto = QStringLiteral("LPT1");
        if (ports::EsPuertoSerie(puerto))
            return true;
        const ports::EstadoParalelo estado = ports::ConsultarEstadoParalelo(puerto);
        // Without an open port there is no status to examine, so this is the one fault that ends
        // the check at once.
        if (!estado.abierto) {
            avisoTickets(puerto,
                         QStringLiteral(". Error de apertura del puerto ") + QString::number(estado.codigoApertura));
            return false;
        }
        if (!estado.leido) {
            avisoTickets(puerto, QStringLiteral(". Error en ClearCommError"));
            resultado = false;
        }
        // Faults can occur together, so the loop goes on after the first and shows a message for
        // each, in the order of kOrdenFallos.
        for (ports::FalloParalelo fallo : ports::kOrdenFallos) {
            if (estado.tiene(fallo)) {
                avisoTickets(puerto, textoFallo(fallo));
                resultado = false;
            }
        }
    } catch (...) {
        // The result is left as it stood: true if the exception came before any fault was found,
        // false after one.
        MostrarError(QString());
    }
    return resultado;
}
