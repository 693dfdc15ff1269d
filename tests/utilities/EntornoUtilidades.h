#pragma once

#include "common/RegistroVentanas.h"
#include "common/modVariablesPublicas.h"
#include "platform/os/Escritorio.h"
#include "platform/print/Printers.h"
#include "platform/print/RecordingPrinter.h"
#include "platform/ui/Respuestas.h"
#include "shell/ui/frmJURN.h"
#include "support/BloqueoEnSentencia.h"
#include "support/EmpresaPrueba.h"
#include "support/EntornoPrincipal.h"
#include "support/FicheroOcupado.h"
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
#include <QSize>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The utilities windows inside the real main window, on a test company: registered as at start-up, opened by the
// main window's commands, the dialogs answered from the queue and the printers recorded.
class EntornoUtilidades : public EntornoPrincipal
{
protected:
    EntornoUtilidades() : EntornoPrincipal({.tamano = QSize(1024, 768)}) {}

    void RegistrarVentanas() override { RegistrarVentanasUtilidades(); }

    void SetUp() override
    {
        EntornoPrincipal::SetUp();
        dlg::Respuestas::limpiar();
    }

    void TearDown() override
    {
        for (QMdiSubWindow* s : principal_->areaMdi()->subWindowList())
            delete s;
        EntornoPrincipal::TearDown();
    }

    // Runs a menu command of the main window and gives the window it opened.
    template <typename Ventana> Ventana* Menu(const char* control)
    {
        principal_->Ejecutar(QString::fromLatin1(control));
        Procesar();
        return Abierta<Ventana>();
    }

    // A menu command run while its window's `vez`-th statement holding `fragmento` meets a busy file: the window does
    // not open, and the one message says that the file is busy.
    template <typename Ventana> void NoSeAbreConBloqueo(const char* control, const char* fragmento, int vez = 1)
    {
        {
            BloqueoEnSentencia bloqueo(empresa_->bd().handle(), empresa_->ruta(), fragmento, vez);
            dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
            EXPECT_EQ(Menu<Ventana>(control), nullptr);
            EXPECT_EQ(bloqueo.bloqueadas(), 1);
        }
        DichoOcupado();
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
};
