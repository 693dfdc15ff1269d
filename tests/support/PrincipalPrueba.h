#pragma once

#include "common/RegistroVentanas.h"
#include "common/modVariablesPublicas.h"
#include "platform/print/Printers.h"
#include "platform/print/RecordingPrinter.h"
#include "shell/ui/frmJURN.h"

#include <QApplication>
#include <QDir>
#include <QList>
#include <QSize>

#include <functional>
#include <memory>

// How a test wants the main window set up.
struct OpcionesPrincipal
{
    // The recording printers; when empty, the one that UseRecordingPrinters gives by default.
    QList<print::PrinterInfo> impresoras = {};
    // The main window's size when it is first shown; its own when empty.
    QSize tamano = {};
};

// The real main window on a test company, for the tests of the windows it opens: the company's folder current,
// recording printers the only printers, the windows registered by `registrar` after the main window is made
// (as at start-up, before it enables its menus), and everything put back when it goes.
class PrincipalPrueba
{
public:
    PrincipalPrueba(const QString& carpeta, const std::function<void()>& registrar,
                    const OpcionesPrincipal& opciones = {})
        : anterior_(QDir::currentPath())
    {
        QDir::setCurrent(carpeta);
        grabacion = opciones.impresoras.isEmpty() ? print::UseRecordingPrinters()
                                                  : print::UseRecordingPrinters(opciones.impresoras);
        ventanas::OlvidarRegistros();
        principal = std::make_unique<frmJURN>();
        registrar();
        gMostrarSeleccionEmpresa = false;
        if (!opciones.tamano.isEmpty())
            principal->resize(opciones.tamano);
        principal->show();
        principal->activateWindow();
        Procesar();
    }
    ~PrincipalPrueba()
    {
        principal.reset();
        Procesar();
        ventanas::OlvidarRegistros();
        print::UsePrinterSystem(nullptr);
        QDir::setCurrent(anterior_);
    }
    PrincipalPrueba(const PrincipalPrueba&) = delete;
    PrincipalPrueba& operator=(const PrincipalPrueba&) = delete;

    static void Procesar()
    {
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    }

    std::shared_ptr<print::Grabacion> grabacion;
    std::unique_ptr<frmJURN> principal;

private:
    QString anterior_;
};
