#pragma once

#include "platform/os/Escritorio.h"
#include "platform/print/RecordingPrinter.h"
#include "shell/ui/frmJURN.h"
#include "support/EmpresaPrueba.h"
#include "support/PrincipalPrueba.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

// The windows of one area inside the real main window, on a test company of the test's own: the area's windows
// registered by RegistrarVentanas as at start-up, the dialogs answered from the queue, the desktop and the printers
// recorded.
class EntornoPrincipal : public ::testing::Test
{
protected:
    explicit EntornoPrincipal(OpcionesPrincipal opciones = {}) : opciones_(std::move(opciones)) {}

    void SetUp() override
    {
        entorno_ = std::make_unique<PrincipalPrueba>(
            empresa_->carpeta(), [this] { RegistrarVentanas(); }, opciones_);
        principal_ = entorno_->principal.get();
        grabacion_ = entorno_->grabacion;
    }

    void TearDown() override
    {
        principal_ = nullptr;
        entorno_.reset();
    }

    // The windows of the area under test.
    virtual void RegistrarVentanas() = 0;

    static void Procesar() { PrincipalPrueba::Procesar(); }

    // A key typed into a control, and the events it brings processed.
    static void Tecla(QWidget* w, Qt::Key tecla, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(w, tecla, m);
        Procesar();
    }

    static QWidget* Foco() { return QApplication::focusWidget(); }

    // The window of that class open in the main window, or nullptr.
    template <typename Ventana> Ventana* Abierta() const
    {
        for (QMdiSubWindow* s : principal_->areaMdi()->subWindowList())
            if (auto* v = qobject_cast<Ventana*>(s->widget()))
                return v;
        return nullptr;
    }

    // The hint of the main window's status bar.
    QString Pista() const
    {
        auto* panel = principal_->findChild<QLabel*>(QStringLiteral("PanelMensaje_1"));
        return panel ? panel->text() : principal_->statusBar()->currentMessage();
    }

    std::unique_ptr<EmpresaPrueba> empresa_ = std::make_unique<EmpresaPrueba>();
    os::EscritorioPrueba escritorio_;
    std::shared_ptr<print::Grabacion> grabacion_;
    frmJURN* principal_ = nullptr;

private:
    OpcionesPrincipal opciones_;
    std::unique_ptr<PrincipalPrueba> entorno_;
};
