#pragma once

#include "platform/settings/Settings.h"
#include "platform/ui/Respuestas.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

// Dialogs in test mode for the lifetime of the fixture: answers are queued with Respuestas::encolar and what was
// shown is read with Respuestas::mostrados(); a dialog without an answer, or an answer left unused, fails the test.
class DialogosPrueba
{
public:
    DialogosPrueba() : modo_(std::in_place, [](const QString& fallo) { ADD_FAILURE() << fallo.toStdString(); }) {}

    // Ends test mode now (reporting unused answers) rather than at the end of the fixture.
    void terminar() { modo_.reset(); }

private:
    std::optional<dlg::Respuestas::ModoPrueba> modo_;
};

// A settings store of its own in a temporary folder, for the lifetime of the fixture.
class AjustesPrueba
{
public:
    AjustesPrueba() { settings::UsarCarpeta(carpeta_.path()); }
    ~AjustesPrueba() { settings::UsarCarpeta(QString()); }
    AjustesPrueba(const AjustesPrueba&) = delete;
    AjustesPrueba& operator=(const AjustesPrueba&) = delete;

private:
    QTemporaryDir carpeta_;
};
