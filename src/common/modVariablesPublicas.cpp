/*
 * Defines the program-wide variables with their starting values, and a reset that assigns those
 * values again one by one. The two lists are separate, so a new variable or a changed default has
 * to be written in both.
 */
#include "common/modVariablesPublicas.h"

// The handle is only held here; it is opened and closed by the company routines.

QMainWindow* gFrmPrincipal = nullptr;
std::shared_ptr<db::Database> gBD;
QString gRutaBD;
QString gCarpetaPrograma;
int16_t gNumeroPagina = 0;
float gCambioPesetas = 166.386f;
bool gTicketsRapidos = false;
uint8_t gDecimalesPesetas = 0;
uint8_t gDecimalesEuros = 2;
uint8_t gDecimalesCantidades = 2;
uint8_t gDecimalesDescuento = 2;
uint8_t gDecimalesTotalDocumento = 2;
int32_t gClienteTickets = 0;
int32_t gClienteTarjeta = 0;
int32_t gCaja = 0;
QString gEstadoEmpresa;
int16_t gTipoMoneda = 0;
bool gMostrarSeleccionEmpresa = true;
bool gTicketsAbiertos = false;
base1::Lista<QString> gFuentesImpresora;
base1::Arreglo<QString, 100> gFicherosEmpresa;
int16_t gIndiceFicherosEmpresa = 0;
base1::Arreglo<float, 5> gPorcentajeIVA;
base1::Arreglo<float, 5> gImporteIVA;
base1::Arreglo<float, 5> gBaseImponible;
base1::Arreglo<float, 5> gPorcentajeRE;
base1::Arreglo<float, 5> gImporteRE;
base1::Arreglo<float, 5> gBaseRE;

void RestablecerVariablesPublicas()
{
    // Only the pointer is forgotten; the window itself is not deleted here.
    gFrmPrincipal = nullptr;
    // Drops this reference alone: the database object lives on while another shared pointer holds
    // it.
    gBD.reset();
    gRutaBD.clear();
    gCarpetaPrograma.clear();
    gNumeroPagina = 0;
    gCambioPesetas = 166.386f;
    gTicketsRapidos = false;
    gDecimalesPesetas = 0;
    gDecimalesEuros = 2;
    gDecimalesCantidades = 2;
    gDecimalesDescuento = 2;
    gDecimalesTotalDocumento = 2;
    gClienteTickets = 0;
    gClienteTarjeta = 0;
    gCaja = 0;
    gEstadoEmpresa.clear();
    gTipoMoneda = 0;
    gMostrarSeleccionEmpresa = true;
    gTicketsAbiertos = false;
    gFuentesImpresora.vaciar();
    gFicherosEmpresa.vaciar();
    // Goes back to 0 together with the emptied list, since a count kept from the old list would
    // skip entries of the next one.
    gIndiceFicherosEmpresa = 0;
    // The list holds addresses, so the loop empties the variables themselves and not copies.
    for (auto* tramo : {&gPorcentajeIVA, &gImporteIVA, &gBaseImponible, &gPorcentajeRE, &gImporteRE, &gBaseRE})
        tramo->vaciar();
}
