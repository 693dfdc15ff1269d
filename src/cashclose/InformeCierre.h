#pragma once

#include "printing/TrabajoTicket.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace print {
class Printer;
}

// The output of the close reports: plain 40-column text on the ticket printer's route, chosen by the settings of
// "OpcionesTPV" that the ticket printer's options write.
namespace cierre {

enum class DispositivoInforme
{
    ImpresoraWindows, // "TicketModelo" begins with "[Windows]": the current printer of the program
    PuertoParalelo,   // any other port ("Impresora" is "LPT1"): lines ending in 13 10
    PuertoSerie       // "COM 1" to "COM 6": the start and end sequences, lines ending in 10 13
};

// One run of a report on its device, in this order: Iniciar, ImprimirTitulo, ImprimirLinea for every other line
// (PausarPuerto where the report paces its output), Terminar. Every step but Iniciar's checks raises ErrorJurn
// on a failure; a job that did not reach Terminar (a failure, or a destroyed job) is released when destroyed:
// the printer's document ended and its font put back, the port closed, the normal pointer back.
class InformeCierre
{
public:
    InformeCierre();
    ~InformeCierre();
    InformeCierre(const InformeCierre&) = delete;
    InformeCierre& operator=(const InformeCierre&) = delete;

    // Chooses, checks and opens the device and prints the company block (40 "*", "Razon Social",
    // "Domicilio", the five-digit postal code, two blanks and "Poblacion" (the town alone without a postal code),
    // "Provincia", 40 "*"). False when no
    // device can be used, after its message: "No existe ninguna impresora instalada en este equipo." on the
    // printer route; the check's messages and then "Impresora de tickets no conectada o fuera de línea." on a
    // port. On the printer route the font becomes "Courier New" 10, neither bold, italic nor underlined.
    bool Iniciar();
    // The title line: bold on the printer; on a port `blancos` blanks, the underline-on sequence, the words
    // and the underline-off sequence.
    void ImprimirTitulo(int blancos, const QString& texto);
    void ImprimirLinea(const QString& texto);
    // Waits `ms` on a port; nothing on the printer.
    void PausarPuerto(int ms);
    // `lineasFinales` empty lines, then the end of the job: the document ended and the font given back (the
    // event loop runs once), or the port file closed, or the serial end sequence and the port closed.
    void Terminar(int lineasFinales);
    // Releases a job that did not reach Terminar, at once: the document ended (dropped when it cannot end), the
    // font given back, the port closed, the normal pointer back. Nothing for an ended job.
    void Abandonar() noexcept;

    DispositivoInforme dispositivo() const { return dispositivo_; }

private:
    void soltar(bool terminarDocumento) noexcept;

    DispositivoInforme dispositivo_ = DispositivoInforme::PuertoParalelo;
    tpv::DestinoTicket destino_;
    std::unique_ptr<tpv::TrabajoTicket> trabajo_;
    print::Printer* impresora_ = nullptr;
    struct FuenteGuardada
    {
        QString nombre;
        double tamano = 0;
        bool negrita = false;
        bool subrayado = false;
    };
    std::optional<FuenteGuardada> fuente_;
    bool terminado_ = false;
};

// A line of a report, with the pause before it (the ports' pacing); a pause alone prints nothing.
struct LineaInforme
{
    std::optional<QString> texto;
    int pausaAntesMs = 0;
};

// A report as lines: the title (its leading blanks and words), the lines after it, and the empty lines that end
// it (on a serial port `finalesSerie`).
struct Informe
{
    int blancos = 0;
    QString titulo;
    std::vector<LineaInforme> lineas;
    int finales = 6;
    int finalesSerie = 6;

    void linea(const QString& texto) { lineas.push_back({texto, 0}); }
    QStringList textos() const;
};

// Prints `informe` through an InformeCierre job; `alAvanzar` is called after each line with its position and
// the number of lines. A failure is reported with the common error message, after the device was released.
// True when the report was printed whole.
bool ImprimirInforme(const Informe& informe, const std::function<void(int, int)>& alAvanzar = {});

} // namespace cierre
