/*
 * Keeps one replaceable function for showing messages; MostrarAviso calls it when one is set and
 * otherwise writes title and text to the log.
 */
#include "common/Avisos.h"

#include <QDebug>

namespace {
FuncionAviso& funcionActual()
{
    static FuncionAviso funcion;
    return funcion;
}
} // namespace

void EstablecerFuncionAviso(FuncionAviso funcion)
{
    funcionActual() = std::move(funcion);
}

void MostrarAviso(const QString& texto, IconoAviso icono, const QString& titulo)
{
    if (const auto& f = funcionActual()) {
        f(texto, icono, titulo);
        return;
    }
    qInfo().noquote() << titulo << ':' << texto;
}
