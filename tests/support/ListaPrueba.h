#pragma once

#include "common/ModeloLista.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QStringList>
#include <QTest>
#include <QTreeView>

// What the tests of the list windows read from and do to a window's list, found by its name.
namespace lista_prueba {

inline QTreeView* Lista(QWidget* v, const char* nombre = "lvListados")
{
    return v->findChild<QTreeView*>(QString::fromLatin1(nombre));
}

// The texts of column `c`, row by row as shown.
inline QStringList Columna(QWidget* v, int c, const char* lista = "lvListados")
{
    QStringList r;
    const QAbstractItemModel* m = Lista(v, lista)->model();
    for (int f = 0; f < m->rowCount(); ++f)
        r << m->index(f, c).data().toString();
    return r;
}

inline QStringList Cabeceras(QWidget* v)
{
    QStringList r;
    const QAbstractItemModel* m = Lista(v)->model();
    for (int c = 0; c < m->columnCount(); ++c)
        r << m->headerData(c, Qt::Horizontal).toString();
    return r;
}

// The header icons, column by column (1 ascending, 2 descending, 0 none).
inline QList<int> Iconos(QWidget* v)
{
    QList<int> r;
    const QAbstractItemModel* m = Lista(v)->model();
    for (int c = 0; c < m->columnCount(); ++c)
        r << m->headerData(c, Qt::Horizontal, ModeloLista::RolIcono).toInt();
    return r;
}

// A click on the header of column `c`, and what it causes.
inline void ClicCabecera(QWidget* v, int c)
{
    QHeaderView* h = Lista(v)->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(c) + 4, h->height() / 2));
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

} // namespace lista_prueba
