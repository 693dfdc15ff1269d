/*
 * Carries ticket text and control sequences to a serial port, a device file or a printer of the
 * system. The constructor opens what the route needs; Linea and Codigo both pass through escribir,
 * which branches on the route inside paso. Two fields steer the job: vivo_ turns writes into
 * nothing when there is no open destination, and serieAbiertaAqui_ records that this job, and not
 * another, must close the shared serial control. Terminar comes last on a port, and the destructor
 * covers a serial job that never got that far.
 */
#include "printing/TrabajoTicket.h"

#include "common/Impresoras.h"
#include "platform/ports/PortError.h"
#include "platform/ports/Puertos.h"
#include "platform/print/PrintError.h"
#include "platform/print/Printer.h"
#include "platform/print/Printers.h"
#include "platform/text/Cp1252.h"
#include "printing/CodigosTPV.h"
#include "printing/DispositivosTPV.h"

namespace tpv {

// The model is tested before the port, so a Windows model wins even when the stored port is "COM
// 2".
DestinoTicket DestinoImpresoraTickets()
{
    DestinoTicket d;
    d.modelo = OpcionTPV(QStringLiteral("TicketModelo"));
    d.puerto = NombrePuerto(OpcionTPV(QStringLiteral("TicketPuerto")));
    if (EsImpresoraWindows(d.modelo))
        d.ruta = RutaTicket::Windows;
    else if (ports::EsPuertoSerie(d.puerto))
        d.ruta = RutaTicket::Serie;
    else
        d.ruta = RutaTicket::Fichero;
    return d;
}

// Rebuilds the model text for each installed printer and compares it whole, case included:
// "[Windows]. Caja en LPT1:" fits only the device "Caja" on the port "LPT1:". The loop index is
// the one SetCurrentPrinter takes, and nothing is switched when no printer matches.
print::Printer& ImpresoraDelModelo(const QString& modelo)
{
    const QList<print::PrinterInfo> instaladas = print::Printers();
    if (instaladas.isEmpty())
        throw ErrorJurn(print::ErrSinImpresoras,
                        QStringLiteral("No existe ninguna impresora instalada en este equipo."));
    for (int i = 0; i < instaladas.size(); ++i) {
        const QString texto =
            QStringLiteral("[Windows]. ") + instaladas[i].DeviceName + QStringLiteral(" en ") + instaladas[i].Port;
        if (texto == modelo) {
            print::SetCurrentPrinter(i);
            return print::CurrentPrinter();
        }
    }
    // mid(11) drops the 11 characters of "[Windows]. ", leaving the device name and port for the
    // message.
    throw ErrorJurn(print::ErrNoExisteImpresora,
                    QStringLiteral("La impresora de tickets elegida (%1) no está instalada en este equipo. Elija "
                                   "otra en Utilidades, Dispositivos.")
                        .arg(modelo.mid(11)));
}

TrabajoTicket::TrabajoTicket(DestinoTicket destino, Fallos fallos, print::Printer* impresora)
    : destino_(std::move(destino)), fallos_(fallos), impresora_(impresora)
{
    switch (destino_.ruta) {
    case RutaTicket::Serie:
        abrirSerie();
        break;
    case RutaTicket::Fichero:
        abrirFichero();
        break;
    case RutaTicket::Windows:
        // Without a printer the job counts as not open, and paso then keeps escribir from using
        // the null pointer.
        vivo_ = impresora_ != nullptr;
        break;
    }
}

// Terminar clears the flag, so this acts only on a serial job that was left without it, for
// example by an exception. The port is closed without "TicketFinDatos".
TrabajoTicket::~TrabajoTicket()
{
    if (serieAbiertaAqui_ && comImpresora().PortOpen())
        comImpresora().setPortOpen(false);
}

// Runs one step under the job's failure policy. Saltar swallows ErrorJurn only; another type of
// exception still gets out. A skipped step does not clear vivo_, so the next one is tried.
template <class F> void TrabajoTicket::paso(F&& f)
{
    if (!vivo_)
        return;
    if (fallos_ == Fallos::Lanzar) {
        f();
        return;
    }
    try {
        f();
    } catch (const ErrorJurn&) {
        // a failing step is skipped; the job goes on
    }
}

void TrabajoTicket::abrirSerie()
{
    ports::PuertoSerie& com = comImpresora();
    try {
        // The control is held by a job still running: touching it would write into that job or close its port.
        if (com.PortOpen())
            PuertoOcupado(destino_.puerto);
        com.setInputLen(0);
        com.setCommPort(NumeroPuertoSerie(destino_.puerto));
        // Under Saltar, parameters that raise an error are passed over and the port is still
        // opened.
        paso([&] { com.setSettings(PuertoSettings(QStringLiteral("Ticket"))); });
        try {
            com.setPortOpen(true);
        } catch (const ErrorJurn& e) {
            if (e.numero() == ports::ErrPuertoYaAbierto)
                PuertoOcupado(destino_.puerto);
            throw;
        }
        // Set only once the opening has succeeded, and before the steps that may fail on the open
        // port: the handler below then closes a port opened here and leaves alone one that another
        // job holds.
        serieAbiertaAqui_ = true;
        com.setInBufferCount(0);
        escribir(LeerCodigoTPV(QStringLiteral("TicketInicioDatos")), false);
    } catch (const ErrorJurn&) {
        // The destructor of a job that failed to start does not run: close what was opened here.
        if (serieAbiertaAqui_)
            com.setPortOpen(false);
        serieAbiertaAqui_ = false;
        vivo_ = false;
        if (fallos_ == Fallos::Lanzar)
            throw;
    }
}

void TrabajoTicket::abrirFichero()
{
    try {
        try {
            fichero_.emplace(destino_.puerto);
        } catch (const ErrorJurn& e) {
            if (e.numero() == ports::ErrPuertoYaAbierto)
                PuertoOcupado(destino_.puerto);
            throw;
        }
        // bare, so that it feeds no empty line: it sets up the printer (its code page) before the first text
        Secuencia(LeerCodigoTPV(QStringLiteral("TicketInicioDatos")));
    } catch (const ErrorJurn&) {
        // A failed opening leaves fichero_ empty; this flag is what keeps later writes from
        // reaching into it under Saltar.
        vivo_ = false;
        if (fallos_ == Fallos::Lanzar)
            throw;
    }
}

void TrabajoTicket::escribir(const QString& texto, bool esLinea)
{
    paso([&] {
        switch (destino_.ruta) {
        case RutaTicket::Serie:
            // A blank text line still sends its two end bytes, while an empty sequence sends
            // nothing.
            if (esLinea)
                comImpresora().Output(texto + QStringLiteral("\n\r"));
            else if (!texto.isEmpty())
                comImpresora().Output(texto);
            break;
        case RutaTicket::Fichero:
            // esLinea makes no difference here: a sequence, even an empty one, takes up a line.
            fichero_->EscribirLinea(texto);
            break;
        case RutaTicket::Windows:
            if (esLinea)
                impresora_->Print(texto);
            break;
        }
    });
}

void TrabajoTicket::Linea(const QString& texto)
{
    escribir(texto, true);
}

void TrabajoTicket::Codigo(const QString& secuencia)
{
    escribir(secuencia, false);
}

void TrabajoTicket::Secuencia(const QString& secuencia)
{
    if (secuencia.isEmpty())
        return;
    // The file route cannot go through escribir, which would add a line end, so the text is
    // encoded and written here.
    if (destino_.ruta == RutaTicket::Fichero)
        paso([&] { fichero_->Escribir(cp1252::Codificar(secuencia)); });
    else
        escribir(secuencia, false);
}

// Must be the last call of a job: on the file route fichero_ is emptied here, and a later write
// would need it.
void TrabajoTicket::Terminar(bool cederAlCerrarFichero)
{
    switch (destino_.ruta) {
    case RutaTicket::Serie:
        if (!serieAbiertaAqui_)
            return;
        escribir(LeerCodigoTPV(QStringLiteral("TicketFinDatos")), false);
        // The port is still open during this yield, so a ticket job started from the event loop is
        // refused as busy.
        Ceder();
        comImpresora().setPortOpen(false);
        // Cleared before the second yield: a job started there may open the same control, and this
        // job's destructor must not close it.
        serieAbiertaAqui_ = false;
        Ceder();
        break;
    case RutaTicket::Fichero:
        if (fichero_)
            fichero_->Cerrar();
        fichero_.reset();
        if (cederAlCerrarFichero)
            Ceder();
        break;
    case RutaTicket::Windows:
        break;
    }
}

} // namespace tpv
