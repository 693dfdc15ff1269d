#include "common/ErroresEmpresa.h"

#include "platform/Error.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"

void InformarErrorEmpresa(const ErrorJurn& error)
{
    // The text of the common error message; the one call to change when that routine is shared.
    dlg::QuitarCursorEspera();
    dlg::MsgBox(QStringLiteral("Se ha producido el error nº %1.\n%2.").arg(error.numero()).arg(error.descripcion()),
                dlg::Icono::Informacion, dlg::Botones::Aceptar, settings::TituloAplicacion());
}
