#pragma once

#include "platform/ports/PuertoParalelo.h"

#include <QString>

#include <memory>
#include <optional>

namespace print {
class Printer;
}

namespace tpv {

// The three ways a ticket-printer job goes out, chosen by "TicketModelo" and "TicketPuerto" of "OpcionesTPV".
enum class RutaTicket
{
    Windows, // the model begins with "[Windows]": drawn on a printer of the system
    Serie,   // the port is "COM 1" to "COM 6"
    Fichero  // any other port, written as a device file of lines ("Impresora" is "LPT1")
};

struct DestinoTicket
{
    RutaTicket ruta = RutaTicket::Fichero;
    QString modelo; // "TicketModelo" as stored
    QString puerto; // "TicketPuerto", "Impresora" given as "LPT1"
};

// Reads the two settings and the route they choose.
DestinoTicket DestinoImpresoraTickets();

// Makes the printer named by a model "[Windows]. <device name> en <port>" the current printer and returns it.
// The name is matched against the installed printers; error 9 with a Spanish text when none of them is that
// printer (a printer no longer installed), 484 when none is installed at all.
print::Printer& ImpresoraDelModelo(const QString& modelo);

// One job on the ticket printer, from its opening to its end, along one route:
// - serial: the port of tpv::comImpresora() set up (input length 0, port number, the parameters of
//   PuertoSettings("Ticket")), opened, its input emptied and "TicketInicioDatos" sent; a text line goes out
//   followed by the bytes 10 and 13, a control sequence bare; at the end "TicketFinDatos", a yield, the port
//   closed and a yield;
// - file: the port opened as a device file and "TicketInicioDatos" sent bare; a text line and a control
//   sequence alike are one line ending in 13 and 10; no end sequence;
// - Windows: each text line is one printed line on the given printer; control sequences print nothing.
// Text leaves a port in Windows-1252, one byte per character.
//
// A port held by another job still running (a job started from the event loop during a yield of another) is
// refused with error 8005 (tpv::PuertoOcupado) and that other job is left untouched. With Fallos::Lanzar every
// failure is raised to the writer; with Fallos::Saltar each failing step is skipped (a port that does not open
// makes every write do nothing). Whatever happens, a serial port this job opened is closed when the job ends.
class TrabajoTicket
{
public:
    enum class Fallos
    {
        Lanzar,
        Saltar
    };

    // `impresora` is the printer of the Windows route (unused on the port routes).
    TrabajoTicket(DestinoTicket destino, Fallos fallos, print::Printer* impresora = nullptr);
    ~TrabajoTicket();
    TrabajoTicket(const TrabajoTicket&) = delete;
    TrabajoTicket& operator=(const TrabajoTicket&) = delete;

    RutaTicket ruta() const { return destino_.ruta; }
    print::Printer* impresora() const { return impresora_; }

    // A text line (any control sequences put inside it included).
    void Linea(const QString& texto);
    // A control sequence written on its own (as a line of its own on the file route).
    void Codigo(const QString& secuencia);
    // A control sequence written bare on either port, with no line end; the empty text sends nothing. Nothing
    // on the Windows route.
    void Secuencia(const QString& secuencia);
    // Ends the job: the serial end sequence and closing with its yields, or closing the file (then one yield
    // when `cederAlCerrarFichero`). The Windows route leaves the printer's document open.
    void Terminar(bool cederAlCerrarFichero = false);

private:
    template <class F> void paso(F&& f);
    void abrirSerie();
    void abrirFichero();
    void escribir(const QString& texto, bool esLinea);

    DestinoTicket destino_;
    Fallos fallos_;
    print::Printer* impresora_;
    bool serieAbiertaAqui_ = false;
    bool vivo_ = true;
    std::optional<ports::PuertoParalelo> fichero_;
};

} // namespace tpv
