#pragma once

#include "EmpresaListados.h"

#include "listings/ui/VentanasListados.h"
#include "support/PrincipalPrueba.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <memory>

// The list windows inside the real main window on the listing company.
namespace listados_pruebas {

class EntornoVentanasListados : public EmpresaListados
{
protected:
    void SetUp() override
    {
        entorno_ = std::make_unique<PrincipalPrueba>(empresa.carpeta(), [this] {
            RegistrarVentanasListados();
            registrarOtras();
        });
        grabacion = entorno_->grabacion;
        principal_ = entorno_->principal.get();
    }
    void TearDown() override { entorno_.reset(); }
    // The windows a test needs besides the list windows.
    virtual void registrarOtras() {}

    static void Procesar() { PrincipalPrueba::Procesar(); }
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
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(c) + 4, h->height() / 2));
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
    frmJURN* principal_ = nullptr;

private:
    std::unique_ptr<PrincipalPrueba> entorno_;
};

} // namespace listados_pruebas
