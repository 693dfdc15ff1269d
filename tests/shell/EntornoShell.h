#pragma once

#include "common/RegistroVentanas.h"
#include "common/modVariablesPublicas.h"
#include "platform/os/Escritorio.h"
#include "platform/print/Printers.h"
#include "platform/print/RecordingPrinter.h"
#include "platform/settings/Settings.h"
#include "platform/text/NumberTexts.h"
#include "platform/ui/Respuestas.h"
#include "shell/ui/frmJURN.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

// A window of another subsystem stands in as a plain widget that keeps the members it was given.
class VentanaFalsa : public QWidget
{
public:
    VentanaFalsa() { setWindowTitle(QStringLiteral("Falsa")); }
};

class DialogoFalso : public QDialog
{
public:
    DialogoFalso()
    {
        setAttribute(Qt::WA_DeleteOnClose);
        QTimer::singleShot(0, this, [this] {
            ++abiertos();
            accept();
        });
    }
    static int& abiertos()
    {
        static int n = 0;
        return n;
    }
};

// Every shell test runs in a folder of its own as the program folder, with a settings store of its own, the
// dialogs answered from the queue, the desktop recorded, a recording printer and no window registered.
class EntornoShell : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(carpeta_.isValid());
        anterior_ = QDir::currentPath();
        QDir::setCurrent(carpeta_.path());
        settings::UsarCarpeta(carpeta_.filePath(QStringLiteral("ajustes")));
        ventanas::OlvidarRegistros();
        RestablecerVariablesPublicas();
        numtext::seguirConfiguracionSistema(false);
        print::UseRecordingPrinters();
        os::UsarCarpetaInstalacion(carpeta_.path());
        modo_ =
            std::make_unique<dlg::Respuestas::ModoPrueba>([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
        escritorio_ = std::make_unique<os::EscritorioPrueba>();
        frmJURN::EstablecerFin([this] { ++fines_; });
        DialogoFalso::abiertos() = 0;
    }

    void TearDown() override
    {
        QList<QPointer<QWidget>> restos;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmJURN*>(w) || qobject_cast<QDialog*>(w))
                restos.append(w);
        for (const auto& w : restos)
            delete w.data();
        QApplication::processEvents();
        escritorio_.reset();
        modo_.reset();
        frmJURN::EstablecerFin({});
        ventanas::OlvidarRegistros();
        RestablecerVariablesPublicas();
        print::UsePrinterSystem(nullptr);
        os::UsarCarpetaInstalacion(QString());
        settings::UsarCarpeta(QString());
        QDir::setCurrent(anterior_);
    }

    // A main window whose first activation finds no selector to show.
    std::unique_ptr<frmJURN> principal()
    {
        auto w = std::make_unique<frmJURN>();
        gMostrarSeleccionEmpresa = false;
        return w;
    }

    static void registrarFalsa(const QString& clase)
    {
        ventanas::Registrar(clase, [] { return new VentanaFalsa; });
    }

    QString ruta(const QString& nombre) const { return carpeta_.filePath(nombre); }

    QTemporaryDir carpeta_;
    QString anterior_;
    std::unique_ptr<dlg::Respuestas::ModoPrueba> modo_;
    std::unique_ptr<os::EscritorioPrueba> escritorio_;
    int fines_ = 0;
};
