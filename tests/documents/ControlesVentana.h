#pragma once

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

// The controls of a document or invoice window, found by their names as the tests drive them.
namespace controles_ventana {

template <class T = QWidget> T* control(QWidget* v, const QString& nombre)
{
    T* c = v->findChild<T*>(nombre);
    EXPECT_NE(c, nullptr) << nombre.toStdString();
    return c;
}

inline QLineEdit* bdCampo(QWidget* v, int i)
{
    return control<QLineEdit>(v, QStringLiteral("bdCampo_%1").arg(i));
}

inline QAction* boton(QWidget* v, const char* clave)
{
    return control<QToolBar>(v, "toolFichero")->findChild<QAction*>(QString::fromUtf8(clave));
}

// The enabled buttons of the toolbar, in order.
inline QStringList botonesActivos(QWidget* v)
{
    QStringList s;
    for (QAction* a : control<QToolBar>(v, "toolFichero")->actions())
        if (!a->isSeparator() && a->isEnabled())
            s << a->objectName();
    return s;
}

// A document or invoice window of kind `tipo` shown and made the active one, so that focus and keys behave as on
// the screen; `codigo` is the document it seeks when it is activated.
template <class V> std::unique_ptr<V> ventanaActiva(const QString& tipo, const QString& codigo = QString())
{
    auto v = std::make_unique<V>();
    v->setProperty("NombreDocumento", tipo);
    if (!codigo.isEmpty())
        v->setProperty("CodigoBusqueda", codigo);
    v->resize(980, 680);
    v->show();
    QApplication::setActiveWindow(v.get());
    return v;
}

// A field typed into and left with Enter, as the user does.
inline void teclear(QLineEdit* campo, const QString& texto)
{
    // the windows of other areas opened meanwhile take the activation when their events are handled
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(campo->window());
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, texto);
    QTest::keyClick(campo, Qt::Key_Return);
    QCoreApplication::processEvents(); // the Tab that Enter posts
}

// The rows of a list (a schedule, the tickets of an invoice), each its cells joined by a blank.
inline QStringList filasLista(QWidget* v, const char* nombre)
{
    QStringList s;
    auto* l = control<QTreeWidget>(v, nombre);
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
        QStringList celdas;
        for (int c = 0; c < l->columnCount(); ++c)
            celdas << l->topLevelItem(i)->text(c);
        s << celdas.join(' ');
    }
    return s;
}

} // namespace controles_ventana
