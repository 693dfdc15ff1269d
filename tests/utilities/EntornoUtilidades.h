#pragma once

#include "common/RegistroVentanas.h"
#include "common/modVariablesPublicas.h"
#include "platform/os/Escritorio.h"
#include "platform/print/Printers.h"
#include "platform/print/RecordingPrinter.h"
#include "platform/ui/Respuestas.h"
#include "shell/ui/frmJURN.h"
#include "support/EmpresaPrueba.h"
#include "support/QtPrinters.h"
#include "utilities/EmpresaUtilidades.h"
#include "utilities/ui/VentanasUtilidades.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The utilities windows inside the real main window, on a test company: registered as at start-up, opened by the
// main window's commands, the dialogs answered from the queue and the printers recorded.
class EntornoUtilidades : public ::testing::Test
{
protected:
    void SetUp() override
    {
        anterior_ = QDir::currentPath();
        QDir::setCurrent(empresa_->carpeta());
        grabacion_ = print::UseRecordingPrinters();
        ventanas::OlvidarRegistros();
        RegistrarVentanasUtilidades();
        principal_ = std::make_unique<frmJURN>();
        gFrmPrincipal = principal_.get();
        gMostrarSeleccionEmpresa = false;
        principal_->resize(1024, 768);
        principal_->show();
        principal_->activateWindow();
        Procesar();
        dlg::Respuestas::limpiar();
    }

    void TearDown() override
    {
        for (QMdiSubWindow* s : principal_->areaMdi()->subWindowList())
            delete s;
        principal_.reset();
        gFrmPrincipal = nullptr;
        Procesar();
        ventanas::OlvidarRegistros();
        print::UsePrinterSystem(nullptr);
        QDir::setCurrent(anterior_);
    }

    static void Procesar()
    {
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    }

    // The window of that class open in the main window, or nullptr.
    template <typename Ventana> Ventana* Abierta() const
    {
        for (QMdiSubWindow* s : principal_->areaMdi()->subWindowList())
            if (auto* v = qobject_cast<Ventana*>(s->widget()))
                return v;
        return nullptr;
    }

    // Runs a menu command of the main window and gives the window it opened.
    template <typename Ventana> Ventana* Menu(const char* control)
    {
        principal_->Ejecutar(QString::fromLatin1(control));
        Procesar();
        return Abierta<Ventana>();
    }

    // Closes a window by its frame, as its close box does; true when it closed.
    static bool Cerrar(QWidget* ventana)
    {
        QPointer<QWidget> v(ventana);
        auto* marco = qobject_cast<QMdiSubWindow*>(ventana->parentWidget());
        const bool cerrada = marco ? marco->close() : ventana->close();
        Procesar();
        return cerrada && !v;
    }

    // Runs `cuando` inside the modal loop that `abrir` starts (the zero-time timer runs once that loop turns), so
    // that a test can work a modal window the way a user would.
    static void EnModal(const std::function<void()>& abrir, const std::function<void(QWidget*)>& cuando)
    {
        QTimer::singleShot(0, [cuando] {
            QWidget* modal = QApplication::activeModalWidget();
            EXPECT_NE(modal, nullptr);
            if (modal)
                cuando(modal);
        });
        abrir();
    }

    static void Tecla(QWidget* w, Qt::Key tecla, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(w, tecla, m);
        Procesar();
    }

    static QWidget* Foco() { return QApplication::focusWidget(); }

    QString Pista() const
    {
        auto* panel = principal_->findChild<QLabel*>(QStringLiteral("PanelMensaje_1"));
        return panel ? panel->text() : principal_->statusBar()->currentMessage();
    }

    // The access keys of the captions a window shows (buttons, labels, frames and tabs), one letter each.
    static QStringList TeclasAcceso(QWidget* ventana)
    {
        QStringList textos;
        for (auto* b : ventana->findChildren<QAbstractButton*>())
            textos << b->text();
        for (auto* l : ventana->findChildren<QLabel*>())
            textos << l->text();
        for (auto* g : ventana->findChildren<QGroupBox*>())
            textos << g->title();
        for (auto* t : ventana->findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i)
                textos << t->tabText(i);
        QStringList teclas;
        static const QRegularExpression amp(QStringLiteral("&([^&])"));
        for (const QString& t : textos) {
            const auto m = amp.match(t);
            if (m.hasMatch())
                teclas << m.captured(1).toUpper();
        }
        return teclas;
    }

    // True when no access key is given twice.
    static bool SinRepetir(const QStringList& teclas)
    {
        return QSet<QString>(teclas.begin(), teclas.end()).size() == teclas.size();
    }

    std::shared_ptr<print::Grabacion> grabacion_;
    std::unique_ptr<EmpresaPrueba> empresa_ = std::make_unique<EmpresaPrueba>();
    os::EscritorioPrueba escritorio_;
    std::unique_ptr<frmJURN> principal_;
    QString anterior_;
};
