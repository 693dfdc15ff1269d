/*
 * Installs a message function on construction, collects each message in avisos, and installs an
 * empty function on destruction.
 */
#pragma once

#include "common/Avisos.h"

#include <QString>
#include <vector>

// Records the messages the shared routines show, while it lives.
class AvisosRecorder
{
public:
    struct Aviso
    {
        QString texto;
        IconoAviso icono;
        QString titulo;
    };

    AvisosRecorder()
    {
        EstablecerFuncionAviso([this](const QString& texto, IconoAviso icono, const QString& titulo) {
            avisos.push_back({texto, icono, titulo});
        });
    }
    ~AvisosRecorder() { EstablecerFuncionAviso({}); }
    // The installed lambda holds this object's address, and a copy's destructor would remove the
    // function early.
    AvisosRecorder(const AvisosRecorder&) = delete;
    AvisosRecorder& operator=(const AvisosRecorder&) = delete;

    std::vector<Aviso> avisos;
};
