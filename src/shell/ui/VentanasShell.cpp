#include "shell/ui/VentanasShell.h"

#include "common/RegistroVentanas.h"
#include "platform/ui/Dialogos.h"
#include "shell/ui/frmAcerca.h"
#include "shell/ui/frmInicio.h"
#include "shell/ui/frmJURN.h"

void RegistrarVentanasShell()
{
    ventanas::Registrar(QStringLiteral("frmAcerca"), [] { return new frmAcerca; });
}

void Main()
{
    dlg::PonerCursorEspera();
    {
        frmInicio inicio;
        inicio.exec();
    }
    auto* principal = new frmJURN;
    principal->setAttribute(Qt::WA_DeleteOnClose);
    principal->show();
}
