/*
 * Runs the list windows inside a main window built over the listing company, for tests that drive
 * them by keyboard and read their fields. SetUp builds the environment and publishes its main
 * window and print recording; TearDown destroys it while the company still exists.
 */
#pragma once

#include "EmpresaListados.h"

#include "listings/ui/VentanasListados.h"
#include "support/ListaPrueba.h"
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

using namespace lista_prueba;

class EntornoVentanasListados : public EmpresaListados
{
protected:
    void SetUp() override
    {
        // Registration goes through a callback, so PrincipalPrueba decides when it runs. Called
        // from SetUp rather than a constructor, the virtual registrarOtras reaches the derived
        // fixture's override.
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
    // Handles pending events after the key, so a test can check the effect at once.
    static void Tecla(QWidget* w, Qt::Key tecla, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(w, tecla, m);
        Procesar();
    }
    template <typename T> static T* Control(QWidget* v, const QString& nombre) { return v->findChild<T*>(nombre); }
    // The name must belong to a QLineEdit below `v`: findChild gives null otherwise, and the
    // result is dereferenced.
    static QString Texto(QWidget* v, const QString& nombre) { return Control<QLineEdit>(v, nombre)->text(); }

    std::shared_ptr<print::Grabacion> grabacion;
    // Not owned: it points into `entorno_` and is invalid after TearDown.
    frmJURN* principal_ = nullptr;

private:
    std::unique_ptr<PrincipalPrueba> entorno_;
};

} // namespace listados_pruebas
