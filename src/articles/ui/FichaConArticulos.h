#pragma once

#include "records/ui/FichaBase.h"

class QToolBar;
class QTreeWidget;

// A record window whose second page lists the articles that name the shown record: the families and the tax
// types windows. The page holds `lvArticulos` ("Referencia", "Descripción") and its toolbar `toolArticulos`
// (F5 "actualizar", F6 "ver", F8 "imprimir", F9 "imprimir seleccion", the keys only while the page is shown and
// with no Shift, Ctrl or Alt). The list is filled on request only and emptied by every record shown; a code box
// left empty (a record being added) lists nothing. The two windows differ by the field of "Articulos" that
// links the articles to the record and by the title of the printed list.
class FichaConArticulos : public FichaBase
{
    Q_OBJECT
public:
    FichaConArticulos(fichas::DescriptorFicha descriptor, QString campoEnlace, QString prefijoTitulo,
                      QWidget* parent = nullptr);

    QTreeWidget* lvArticulos = nullptr;
    QToolBar* toolArticulos = nullptr;

    void configurar_lista_articulos();
    void limpiar_lista_articulos();
    void cargar_lista_articulos();
    void ver_articulo();
    void imprimir_lista_articulos(bool soloSeleccion);

    void limpiarExtras(bool todo) override;

protected:
    QWidget* focoDePestana(int pestana) const override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void toolArticulos_ButtonClick(const QString& clave);

    QString campoEnlace_;
    QString prefijoTitulo_;
};
