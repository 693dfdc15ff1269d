#pragma once

#include "input/LectorTPV.h"

#include <QString>

#include <optional>

namespace documentos {
class LineasDocumento;
}

// A scanner's code typed into the till's lines wherever the cursor stands: the article cell holding a code not yet
// confirmed (the one a quick creation put back, or one the clerk typed without its Enter), with its cursor anywhere;
// the article cell of a line already rung up; a figure (Cantidad, Precio, Dto., the rate), in its editor or on the
// grid, whose first key opens it; the description open for typing; a cell that takes no keys (Importe, a closed price)
// or the new-line button. Typed on, the scan would be glued to the code the cell held, typed over a line rung up, typed
// into a figure, or dropped, and its end would read what the cell holds: the code scanned would be lost, or a line
// replaced, without a word. Told apart by the scanner's pace (tpv::LectorTPV), the run of keys is a code of its own,
// and the cell is given back what it held before it.
//
// A code is whatever the scanner sends: a bar code or the shop's own label (short digits, letters, a dash). A figure a
// clerk types quickly stays the clerk's figure whatever the pace set: in a figure a run of the scanner's pace that may
// be a figure (fewer than eight digits and marks) counts as a scan only when it came faster than any hand
// (LectorTPV::kRitmoSinMano); in the description, only a bar code or such a run. A label of one character is told from
// a clerk's key and Enter only so, wherever it lands: its end no hand follows so quickly.
namespace tpv {

class LineasTicket;

class EscaneoEnCelda
{
public:
    // What the place a key lands on makes of a run of keys.
    enum class Lugar
    {
        Articulo, // the article cell: a run typed after the code it held (a run typed alone is read as typed)
        Linea,    // the article cell of a line rung up, its code as rung up: any run (a clerk's keys correct the line)
        Cifra,    // a figure: a run no figure is (PuedeSerCifra), or one faster than any hand
        Texto,    // the description open for typing: a bar code (EsCodigoDeBarras), or a run faster than any hand
        Ninguno   // a cell that takes no keys, or the new-line button: any run
    };

    // Where a key is about to land: its place, the cell (row and column; the new-line button has none) and what the
    // cell holds of the clerk's: when its editor has the key, what the editor holds; on the grid, whose first key opens
    // the editor on itself, a code the article cell holds unread (one the clerk left without its Enter), nothing
    // otherwise. `sinCambios`: the ticket holds no change (a stored ticket shown as stored), which the keys typed there
    // mark changed.
    struct Celda
    {
        Lugar lugar = Lugar::Ninguno;
        int fila = 0;
        int columna = -1;
        bool editor = false;
        QString texto;
        bool sinCambios = false;
    };

    // A scanner's run read as a code: what the cell held of the clerk's before it (Celda::texto, to be given back;
    // empty when the run opened the editor on a figure or typed nothing), whether the editor had the keys then and the
    // ticket held no change, and the code the run typed, whatever the cell took of it.
    struct Codigos
    {
        QString enCelda;
        QString escaneado;
        Lugar lugar = Lugar::Ninguno;
        bool editor = false;
        bool sinCambios = false;
    };

    // A key about to land on `celda` (a Tab that ends a scanner's codes reaches it as a Return with the Tab's stamp). A
    // character begins a run, or goes on with the one before at the scanner's pace on the same cell; any other key ends
    // it. A Return ends it as a code when the keys before it were a scanner's whole code (two characters or more at its
    // pace and, unless the scanner sends nothing after its codes, the Return at it too; one character only with its
    // Return faster than any hand) on one cell, and the place takes such a run for a code: the two, or nothing. The
    // article cell and a line rung up tell it by what the cell's editor holds: what the run typed there, on what it
    // held, and nothing else; a figure and the description by its keys alone, whatever their editor made of them (a
    // point shown as a comma, a letter refused).
    std::optional<Codigos> tecla(const Pulsacion& p, const Celda& celda, const LectorTPV& lector);
    // No run goes on (the lines were left, or written by the till).
    void olvidar();

private:
    std::optional<Codigos> fin(const Pulsacion& p, const Celda& celda, const LectorTPV& lector) const;
    bool tomadaEnCelda(const Celda& celda) const;
    bool sinMano(const Pulsacion& p, const LectorTPV& lector) const;

    Celda celda_;                  // the cell as the run's first key found it
    QString escaneado_;            // the run's characters, as its keys typed them, whatever the cell took of them
    quint64 sello_ = 0;            // the window system's stamp of the run's last key
    unsigned hueco_ = 0;           // the longest gap between two of its characters, in ms
    bool cola_ = false;            // its first key came at the scanner's pace after a character on another cell
    quint64 caracterAnterior_ = 0; // the stamp of the last key, when it was a character
};

// Whether `texto` holds digits and nothing else (an empty text does).
bool SoloDigitos(const QString& texto);
// Whether the characters `texto` may be a figure a clerk types into a line: digits, the decimal and thousands marks and
// a sign before them, and no bar code.
bool PuedeSerCifra(const QString& texto);
// Whether `texto` is a bar code: eight digits or more (the shortest, EAN-8), nothing else. No figure a clerk types is
// such a run: eight digits with no mark are 10.000.000 or more, the largest price a line takes.
bool EsCodigoDeBarras(const QString& texto);
// Whether a run of `texto` at the scanner's pace, ended as the scanner ends its codes, is a code on place `lugar`
// (`sinMano`: it came faster than any hand): on a figure only one no figure is (PuedeSerCifra) or `sinMano`, in the
// description only a bar code or `sinMano`; anywhere else, any. What is none is the clerk's whole, its end the clerk's.
bool CodigoEnLugar(EscaneoEnCelda::Lugar lugar, const QString& texto, bool sinMano);

// The place of the current cell of the till's lines `lineas` for a scan: the article column, a figure, the description
// when it is open for typing, or a cell that takes no keys.
EscaneoEnCelda::Lugar LugarEnLineas(const documentos::LineasDocumento& lineas);
// The current cell of the till's lines `lineas` as a key about to land there finds it: `editor`, whether the cell's
// editor has the keys, holding `textoEditor`. The article cell of a line rung up is such a line's while its editor is
// closed or holds the line's own code; once the clerk has typed another over it, it is a code to correct the line with.
EscaneoEnCelda::Celda CeldaEnLineas(const LineasTicket& lineas, bool editor, const QString& textoEditor);

} // namespace tpv
