/*
 * Builds the window by placing the descriptor's fields on the grid of page 0 and then fixing the
 * tab order.
 */
#include "treasury/ui/frmIngresosGastos.h"

#include "treasury/FichasTesoreria.h"

#include <QGridLayout>
#include <QLabel>

frmIngresosGastos::frmIngresosGastos(QWidget* parent) : FichaTesoreria(&tesoreria::DescriptorIngresosGastos, parent)
{
    setObjectName(QStringLiteral("frmIngresosGastos"));
    QGridLayout* g = rejilla(pagina(0));
    colocar(g, 0, 0, 0);
    colocar(g, 0, 2, 4);
    colocar(g, 1, 0, 1);
    bdCampo(0)->setMaximumWidth(80);
    bdCampo(4)->setMaximumWidth(100);
    bdCampo(1)->setMaximumWidth(120);
    colocar(g, 2, 0, 5, 3);
    colocar(g, 3, 0, 6, 3);
    // Placed by hand so that the label stays at the top of field 7, whose row takes the spare
    // height.
    g->addWidget(etiCampo(7), 4, 0, Qt::AlignTop);
    g->addWidget(bdCampo(7), 4, 1, 1, 3);
    g->setRowStretch(4, 1);
    g->setColumnStretch(3, 1);
    ordenFoco(cajas({0, 4, 1, 5, 6, 7}));
    resize(560, 340);
}
