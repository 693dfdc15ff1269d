#pragma once

#include "EmpresaListados.h"

#include "common/RegistroVentanas.h"
#include "common/modVariablesPublicas.h"
#include "listings/ui/VentanasListados.h"
#include "platform/print/Printers.h"
#include "platform/print/RecordingPrinter.h"
#include "shell/ui/frmJURN.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <memory>

// The list windows inside the real main window, with the recording printer as the only printer, on the
// company's folder as the current one.
namespace listados_pruebas {

class EntornoVentanasListados : public EmpresaListados
{
protected:
    void SetUp() override
    {
        anterior_ = QDir::currentPath();
        QDir::setCurrent(empresa.carpeta());
        grabacion = print::UseRecordingPrinters();
        ventanas::OlvidarRegistros();
        principal_ = std::make_unique<frmJURN>();
        RegistrarVentanasListados();
        registrarOtras();
        gMostrarSeleccionEmpresa = false;
        principal_->show();
        principal_->activateWindow();
        Procesar();
    }
    void TearDown() override
    {
        principal_.reset();
        Procesar();
        ventanas::OlvidarRegistros();
        print::UsePrinterSystem(nullptr);
        QDir::setCurrent(anterior_);
    }
    // The windows a test needs besides the list windows, registered before the main window enables its menus.
    virtual void registrarOtras() {}

    static void Procesar()
    {
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    }
    static void Tecla(QWidget* w, Qt::Key tecla, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(w, tecla, m);
        Procesar();
    }
    template <typename T> static T* Control(QWidget* v, const QString& nombre) { return v->findChild<T*>(nombre); }
    static QTreeView* Lista(QWidget* v, const char* nombre = "lvListados") { return Control<QTreeView>(v, nombre); }
    static QString Texto(QWidget* v, const QString& nombre) { return Control<QLineEdit>(v, nombre)->text(); }
    static QStringList Columna(QWidget* v, int c, const char* lista = "lvListados")
    {
        QStringList r;
        const QAbstractItemModel* m = Lista(v, lista)->model();
        for (int f = 0; f < m->rowCount(); ++f)
            r << m->index(f, c).data().toString();
        return r;
    }
    static QStringList Cabeceras(QWidget* v)
    {
        QStringList r;
        const QAbstractItemModel* m = Lista(v)->model();
        for (int c = 0; c < m->columnCount(); ++c)
            r << m->headerData(c, Qt::Horizontal).toString();
        return r;
    }
    // A click on the header of column `c` of the list.
    static void ClicCabecera(QWidget* v, int c)
    {
        QHeaderView* h = Lista(v)->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(c) + 4, h->height() / 2));
        Procesar();
    }
    // The header icons of the list, column by column (1 ascending, 2 descending, 0 none).
    static QList<int> Iconos(QWidget* v)
    {
        QList<int> r;
        const QAbstractItemModel* m = Lista(v)->model();
        for (int c = 0; c < m->columnCount(); ++c)
            r << m->headerData(c, Qt::Horizontal, ModeloLista::RolIcono).toInt();
        return r;
    }

    std::shared_ptr<print::Grabacion> grabacion;
    std::unique_ptr<frmJURN> principal_;
    QString anterior_;
};

} // namespace listados_pruebas
