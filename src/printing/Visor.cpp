/*
 * Drives the customer display with short commands over a shared serial control. VisorInicializar
 * must come first, since it sets the port number and parameters that stay on the control;
 * VisorMostrarLinea relies on them. Both ask ComprobarLibre whether the control is in use before
 * doing anything else, and neither lets an ErrorJurn out: the first reports it, the second drops
 * it.
 */
#include "printing/Visor.h"

#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "platform/ports/PortError.h"
#include "platform/ports/Puertos.h"
#include "printing/CodigosTPV.h"
#include "printing/DispositivosTPV.h"

#include <algorithm>

namespace {

// One command: open, empty the input, send, close. The port is closed also when sending fails.
void EnviarComando(const QString& datos, bool cederAlCerrar)
{
    ports::PuertoSerie& com = tpv::comVisor();
    com.setInputLen(0);
    try {
        com.setPortOpen(true);
    } catch (const ErrorJurn& e) {
        if (e.numero() == ports::ErrPuertoYaAbierto)
            tpv::PuertoOcupado(ports::NombrePuertoSerie(com.CommPort()));
        throw;
    }
    try {
        com.setInBufferCount(0);
        com.Output(datos);
    } catch (...) {
        com.setPortOpen(false);
        throw;
    }
    // Events run once with the port still open, when another display call is refused by
    // ComprobarLibre, and once after it is closed.
    if (cederAlCerrar)
        tpv::Ceder();
    com.setPortOpen(false);
    if (cederAlCerrar)
        tpv::Ceder();
}

// Must run before the control's settings are touched, so that a job holding it keeps its port and
// parameters.
void ComprobarLibre()
{
    ports::PuertoSerie& com = tpv::comVisor();
    if (com.PortOpen())
        tpv::PuertoOcupado(ports::NombrePuertoSerie(com.CommPort()));
}

QString Comando(const char* clave)
{
    return LeerCodigoTPV(QStringLiteral("VisorInicioDatos")) + LeerCodigoTPV(QString::fromLatin1(clave)) +
           LeerCodigoTPV(QStringLiteral("VisorFinDatos"));
}

} // namespace

void VisorInicializar()
{
    try {
        ComprobarLibre();
        const QString puerto = OpcionTPV(QStringLiteral("PuertoVisor"));
        const int numero = ports::EsPuertoSerie(puerto) ? tpv::NumeroPuertoSerie(puerto) : 2;
        ports::PuertoSerie& com = tpv::comVisor();
        com.setCommPort(numero);
        com.setSettings(PuertoSettings(QStringLiteral("Visor")));
        EnviarComando(Comando("VisorJuegoCaracteres"), true);
        EnviarComando(Comando("VisorBorrado"), true);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void VisorMostrarLinea(QString texto, int16_t linea)
{
    try {
        ComprobarLibre();
        const int lineas = ValEntero(OpcionTPV(QStringLiteral("VisorNumLineas")));
        const int ancho = std::max<int>(0, ValEntero(OpcionTPV(QStringLiteral("VisorCaracteresLinea"))));
        // The padding overwrites what a longer text left on the line: with a width of 20, "Total"
        // gets 15 blanks, and a text of 25 characters loses its last 5.
        texto = texto.leftJustified(ancho, QLatin1Char(' '), true);
        const bool segunda = linea != 1 && lineas >= 2;
        // There is no yield between the two commands, so the text directly follows its position.
        EnviarComando(Comando(segunda ? "VisorPosicionar2" : "VisorPosicionar1"), false);
        EnviarComando(texto, false);
    } catch (const ErrorJurn&) {
        // the sale goes on without the display; its set-up already told the user it does not answer
    }
    // Outside the try, so the yield also happens after a failed command.
    tpv::Ceder();
}
