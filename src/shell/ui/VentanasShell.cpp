/*
 * Registers a factory for each shell window under its class name and runs the start sequence, from
 * splash to main window.
 */
#include "shell/ui/VentanasShell.h"

#include "common/MostrarError.h"
#include "common/RegistroVentanas.h"
#include "platform/ui/Dialogos.h"
#include "shell/ui/frmAcerca.h"
#include "shell/ui/frmEmpresas.h"
#include "shell/ui/frmInicio.h"
#include "shell/ui/frmJURN.h"
#include "shell/ui/frmSeleccionEmpresa.h"

#include <QCoreApplication>
#include <QTimer>

void RegistrarVentanasShell()
{
    ventanas::Registrar(QStringLiteral("frmSeleccionEmpresa"), [] { return new frmSeleccionEmpresa; });
    ventanas::Registrar(QStringLiteral("frmEmpresas"), [] { return new frmEmpresas; });
    ventanas::Registrar(QStringLiteral("frmAcerca"), [] { return new frmAcerca; });
}

void Main()
{
    try {
        dlg::PonerCursorEspera();
        {
            // The inner block destroys the splash before the main window is built.
            frmInicio inicio;
            ventanas::MostrarModal(&inicio);
        }
        auto* principal = new frmJURN;
        principal->setAttribute(Qt::WA_DeleteOnClose);
        principal->show();
    } catch (...) {
        MostrarError();
        // The event loop is not running yet and exit() would have no effect now, so the call waits
        // for the loop's first turn.
        QTimer::singleShot(0, [] { QCoreApplication::exit(1); });
    }
}
