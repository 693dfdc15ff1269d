#pragma once

#include "common/ArregloBase1.h"

#include <QString>
#include <cstdint>
#include <memory>

class QMainWindow;
namespace db {
class Database;
}

// The program-wide variables: the main window, the open company (its handle, its file name and the values
// of its company row), the decimals of the shared formatter, the peseta rate, the flags of the run, the
// printer fonts, the company-file iterator and the tax slots of the last computed document.
// They are read and written directly by every subsystem, on the one user-interface thread.
// The initial values are those the start-up sets; a variable the start-up does not set starts empty.

extern QMainWindow* gFrmPrincipal;              // the main window frmJURN; set once at start-up
extern std::shared_ptr<db::Database> gBD;       // shared handle of the open company (may be closed)
extern QString gRutaBD;                         // file name of the open company ("01.MDB"), empty until one is opened
extern QString gCarpetaPrograma;                // program folder: the current folder at start-up
extern int16_t gNumeroPagina;                   // page number of the document being printed
extern float gCambioPesetas;                    // pesetas per euro, 166.386
extern bool gTicketsRapidos;                    // quick-ticket mode of the company
extern uint8_t gDecimalesPesetas;               // decimals of format code 1 (0)
extern uint8_t gDecimalesEuros;                 // decimals of format code 2 (2)
extern uint8_t gDecimalesCantidades;            // decimals of format code 3 (2)
extern uint8_t gDecimalesDescuento;             // decimals of format code 4 (2)
extern uint8_t gDecimalesTotalDocumento;        // decimals of format code 5 (2)
extern int32_t gClienteTickets;                 // customer of cash tickets
extern int32_t gClienteTarjeta;                 // customer of card tickets
extern int32_t gCaja;                           // cash register written by the document conversion
extern QString gEstadoEmpresa;                  // default state of new receipts: "Pagado" or "Pendiente"
extern int16_t gTipoMoneda;                     // format code of money amounts: 0 before a company is open, then 2
extern bool gMostrarSeleccionEmpresa;           // the company selector is still to be shown (true)
extern bool gTicketsAbiertos;                   // a till window was opened in this run
extern base1::Lista<QString> gFuentesImpresora; // fonts of the default printer, 1 to n
extern base1::Arreglo<QString, 100> gFicherosEmpresa; // company files found, 1 to 100
extern int16_t gIndiceFicherosEmpresa;                // entries already handed out by the iterator
extern base1::Arreglo<float, 5> gPorcentajeIVA;       // tax slots of the last computed document, 1 to 5
extern base1::Arreglo<float, 5> gImporteIVA;
extern base1::Arreglo<float, 5> gBaseImponible;
extern base1::Arreglo<float, 5> gPorcentajeRE;
extern base1::Arreglo<float, 5> gImporteRE;
extern base1::Arreglo<float, 5> gBaseRE;

// Puts every variable back to its initial value (the handle is released, not closed).
void RestablecerVariablesPublicas();
