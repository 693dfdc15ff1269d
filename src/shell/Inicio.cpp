/*
 * Sets the program-wide values at start-up, clears the remembered passwords on leaving, and works
 * the main window's menus and status panels from outside it. InicializarAplicacion stores the main
 * window pointer that the other functions rely on; until then the visibility and panel functions
 * do nothing. Controls are found by object name, so a renamed control is skipped without an error.
 */
#include "shell/Inicio.h"

#include "common/modVariablesPublicas.h"
#include "platform/print/Printers.h"
#include "platform/settings/Settings.h"
#include "platform/text/NumberTexts.h"
#include "shell/ComandosMenu.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMainWindow>

namespace shell {

namespace {

void fuentesImpresora()
{
    gFuentesImpresora.vaciar();
    try {
        // Asked first, so the current printer is not queried when there is none.
        if (!print::Printers().isEmpty()) {
            const QStringList fuentes = print::CurrentPrinter().Fonts();
            for (const QString& f : fuentes)
                gFuentesImpresora.agregar(f);
        }
    } catch (...) {
        // a printer that cannot be asked leaves the list with its one empty name
        gFuentesImpresora.vaciar();
    }
    // Covers no printer, a printer without fonts and the failure above, so the list ends with at
    // least one entry.
    if (gFuentesImpresora.superior() == 0)
        gFuentesImpresora.agregar(QString());
}

void visibilidadEmpresa(bool visible)
{
    if (!gFrmPrincipal)
        return;
    for (const QString& nombre : ControlesEmpresa()) {
        // Menu entries are actions and the toolbar is a widget, so the name is tried as both.
        if (auto* accion = gFrmPrincipal->findChild<QAction*>(nombre))
            accion->setVisible(visible);
        else if (auto* w = gFrmPrincipal->findChild<QWidget*>(nombre))
            w->setVisible(visible);
    }
}

QString nombrePanel(int panel)
{
    return QStringLiteral("PanelMensaje_%1").arg(panel);
}

} // namespace

void InicializarAplicacion(QMainWindow* principal)
{
    gFrmPrincipal = principal;
    gCarpetaPrograma = QDir::currentPath();
    gCambioPesetas = 166.386f;
    gDecimalesTotalDocumento = 2;
    gMostrarSeleccionEmpresa = true;
    gTicketsAbiertos = false;
    // Only the exact text "Si" passes true; an unset value passes false.
    numtext::seguirConfiguracionSistema(
        settings::GetSetting(QStringLiteral("OpcionesTPV"), QStringLiteral("NoConfiguracionRegional")) ==
        QStringLiteral("Si"));
    gDecimalesPesetas = 0;
    gDecimalesEuros = 2;
    gDecimalesCantidades = 2;
    gDecimalesDescuento = 2;
    fuentesImpresora();
}

void OcultarMenusEmpresa()
{
    visibilidadEmpresa(false);
}

void MostrarMenusEmpresa()
{
    visibilidadEmpresa(true);
}

void FinalizarAplicacion()
{
    for (int i = 0; i <= 4; ++i) {
        // The try is inside the loop so that one key that fails does not stop the others from
        // being deleted.
        try {
            settings::DeleteSetting(QStringLiteral("Opciones"), QStringLiteral("UltimaPwd%1").arg(i));
        } catch (...) {
            // leaving goes on even when the store cannot be written
        }
    }
}

void PanelEstado(int panel, const QString& texto)
{
    if (!gFrmPrincipal)
        return;
    if (auto* l = gFrmPrincipal->findChild<QLabel*>(nombrePanel(panel)))
        l->setText(texto);
}

QString TextoPanelEstado(int panel)
{
    if (!gFrmPrincipal)
        return {};
    auto* l = gFrmPrincipal->findChild<QLabel*>(nombrePanel(panel));
    return l ? l->text() : QString();
}

} // namespace shell
