/*
 * Lays out the receipt and payment window on page 0 from top to bottom. A running row number,
 * `fila`, passes through the bank's address block and on to the account block, and the tab order
 * is set last, once the boxes exist.
 */
#include "treasury/ui/frmRecibosPagos.h"

#include "records/ui/DisposicionFichas.h"
#include "treasury/FichasTesoreria.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

frmRecibosPagos::frmRecibosPagos(QWidget* parent) : FichaTesoreria(&tesoreria::DescriptorRecibosPagos, parent)
{
    setObjectName(QStringLiteral("frmRecibosPagos"));
    QGridLayout* g = rejilla(pagina(0));
    int fila = 0;
    colocar(g, fila, 0, 0);
    // The last item of a row carries the `fila++`; an item added to the row after it would land
    // one row lower.
    colocar(g, fila++, 2, 1);
    bdCampo(0)->setMaximumWidth(80);
    bdCampo(1)->setMaximumWidth(120);
    bdCampo(3)->setMaximumWidth(70);
    g->addWidget(etiCampo(3), fila, 0);
    g->addWidget(filaConBotones(3), fila++, 1, 1, 5);
    colocar(g, fila, 0, 5);
    colocar(g, fila, 2, 6);
    QComboBox* estado = selector(QStringLiteral("comEstado"));
    g->addWidget(findChild<QLabel*>(QStringLiteral("eticomEstado")), fila, 4);
    g->addWidget(estado, fila++, 5);
    colocar(g, fila++, 0, 7, 5);
    colocar(g, fila, 0, 8);
    colocar(g, fila++, 2, 9);
    bdCampo(9)->setMaximumWidth(40);
    for (int i : {5, 6})
        bdCampo(i)->setMaximumWidth(100);
    bdCampo(8)->setMaximumWidth(80);
    for (int i : {10, 11, 12, 13})
        colocar(g, fila++, 0, i, 5);
    fila = ColocarPoblacion(*this, g, fila, 14, 15, 16, 17);
    g->addWidget(etiCampo(22), fila, 0, Qt::AlignTop);
    g->addWidget(bdCampo(22), fila, 1, 1, 5);
    bdCampo(22)->setMinimumHeight(60);
    g->setRowStretch(fila++, 1);
    ColocarCuenta(*this, g, fila, pagina(0));
    g->setColumnStretch(3, 1);

    // The order is spelled out because it does not follow the field numbers: the state box goes
    // between 6 and 7, and 48 between 22 and 18.
    QList<QWidget*> orden = cajas({0, 1, 3, 5, 6});
    orden << estado;
    orden << cajas({7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 22, 48, 18, 19, 20, 21});
    orden << cmdCalculoIban;
    ordenFoco(orden);
    resize(680, 600);
}
