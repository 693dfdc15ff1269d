/*
 * Lays out the sales staff form on one page grid. A running row counter places the fields from top
 * to bottom, and the picture is added last because its height depends on the rows used.
 */
#include "records/ui/frmDependientes.h"

#include "records/Fichas.h"
#include "records/ui/DisposicionFichas.h"

#include <QGridLayout>
#include <QLabel>

frmDependientes::frmDependientes(QWidget* parent) : FichaBase(fichas::DescriptorDependientes(), parent)
{
    setObjectName(QStringLiteral("frmDependientes"));
    QGridLayout* g = rejilla(pagina(0));
    int fila = ColocarCodigoNombre(*this, g, 0);
    // The picture starts at this row, just below the code and name.
    const int primera = fila;
    colocar(g, fila++, 0, 3, 5);
    fila = ColocarPoblacion(*this, g, fila, 4, 5, 6, 7);
    colocar(g, fila, 0, 8);
    colocar(g, fila, 2, 9);
    colocar(g, fila++, 4, 10);
    colocar(g, fila, 0, 11);
    colocar(g, fila, 2, 12);
    colocar(g, fila++, 4, 13);
    g->addWidget(etiCampo(18), fila, 0);
    g->addWidget(filaConBotones(18), fila++, 1, 1, 5);
    colocar(g, fila, 0, 16);
    colocar(g, fila, 2, 17);
    colocar(g, fila++, 4, 15);
    g->addWidget(etiCampo(19), fila, 0, Qt::AlignTop);
    g->addWidget(bdCampo(19), fila, 1, 1, 6);
    g->setRowStretch(fila, 1);
    // fila is still the row of field 19, so the span stops right above it and field 19 can use
    // column 6 too.
    g->addWidget(imagen, primera, 6, fila - primera, 1);
    imagen->setMinimumWidth(150);
    g->setColumnStretch(3, 1);
    ordenFoco(cajas({0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 18, 16, 17, 15, 19}));
    resize(700, 400);
}
