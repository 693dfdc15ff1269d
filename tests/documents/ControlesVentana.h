#pragma once

#include <QAction>
#include <QLineEdit>
#include <QStringList>
#include <QToolBar>
#include <QWidget>
#include <gtest/gtest.h>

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

} // namespace controles_ventana
