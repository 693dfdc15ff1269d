#include "pos/ControladorTicket.h"

// The prompts of the till's status bar, one per prompt timer; kept apart from the rest of the till controller.
namespace tpv {

using namespace documentos;

QString ControladorTicket::TextoPista(int temporizador)
{
    switch (temporizador) {
    case 4:
        return QStringLiteral("  F4 Buscar Dependientes   F12 Terminar Ticket ");
    case kPistaArticulo:
        return QStringLiteral("  F4 Buscar Artículo   F9 Cantidad   F12 Terminar Ticket ");
    case kPistaTarifa:
        return QStringLiteral("  F4 Buscar Tarifa   F12 Terminar Ticket ");
    case kPistaTerminar:
        return QStringLiteral("  F12 Terminar Ticket ");
    default:
        return QString();
    }
}

} // namespace tpv
