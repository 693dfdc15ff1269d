#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The ticket-printer and cash-drawer models the options window offers, with the port and control sequences
// each fills in. The serial parameters are never part of a model.
namespace tpv {

struct ModeloImpresora
{
    QString nombre;
    QString puerto;          // "TicketPuerto"
    QString columnas;        // "TicketNumeroColumnas"
    QString inicioDatos;     // "TicketInicioDatos"
    QString finDatos;        // "TicketFinDatos"
    QString cortePapel;      // "TicketCortePapel"
    QString activaGrande;    // "TicketActivaGrande"
    QString quitaGrande;     // "TicketQuitaGrande"
    QString activaColor;     // "TicketActivaColor"
    QString quitaColor;      // "TicketQuitaColor"
    QString activaSubrayado; // "TicketActivaSubrayado"
    QString quitaSubrayado;  // "TicketQuitaSubrayado"
};

struct ModeloCajon
{
    QString nombre;
    QString puerto; // "PuertoCajon"
    QString texto;  // "Texto", the opening sequence
};

// The eight printer models in the order the list shows them ("Epson TM-U200" first, "Personalizado" last).
const QList<ModeloImpresora>& ModelosImpresora();
// The nine drawer models in the order the list shows them ("Impresora Epson" first, "Personalizado" last).
const QList<ModeloCajon>& ModelosCajon();

// The model of that exact name (case counts), or nothing.
std::optional<ModeloImpresora> BuscarModeloImpresora(const QString& nombre);
std::optional<ModeloCajon> BuscarModeloCajon(const QString& nombre);

// The ports both lists offer: "LPT1", "LPT2", "COM 1" to "COM 6".
QStringList PuertosTPV();

} // namespace tpv
