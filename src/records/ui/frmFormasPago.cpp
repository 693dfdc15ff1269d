/*
 * Lays out the payment method form: three general fields, then twelve pairs of days and percentage
 * whose field numbers and grid cells are worked out from the instalment number. The focus list
 * grows in the same loop, so it follows the pairs.
 */
#include "records/ui/frmFormasPago.h"

#include "records/Fichas.h"

#include <QGridLayout>
#include <QLabel>

frmFormasPago::frmFormasPago(QWidget* parent) : FichaBase(fichas::DescriptorFormasPago(), parent)
{
    setObjectName(QStringLiteral("frmFormasPago"));
    QGridLayout* g = rejilla(pagina(0));
    colocar(g, 0, 0, 0);
    colocar(g, 0, 2, 1);
    colocar(g, 1, 0, 2, 5);
    bdCampo(0)->setMaximumWidth(50);
    bdCampo(1)->setMaximumWidth(40);
    QList<QWidget*> orden = cajas({0, 1, 2});
    // two columns of six instalments each
    for (int k = 1; k <= 12; ++k) {
        // Rows 2 to 7 serve both blocks: k = 6 lands in row 7, column 0, and k = 7 in row 2,
        // column 3.
        const int fila = 2 + (k - 1) % 6;
        const int columna = k <= 6 ? 0 : 3;
        // Days take the odd field numbers and percentages the next even ones: k = 1 gives 3 and 4,
        // k = 12 gives 25 and 26.
        const int dias = 2 * k + 1;
        const int porcentaje = dias + 1;
        auto* pareja = new QWidget(pagina(0));
        auto* h = new QGridLayout(pareja);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(bdCampo(dias), 0, 0);
        h->addWidget(etiCampo(porcentaje), 0, 1);
        h->addWidget(bdCampo(porcentaje), 0, 2);
        auto* signo = new QLabel(QStringLiteral("%"), pareja);
        signo->setObjectName(QStringLiteral("Label23_%1").arg(k - 1));
        h->addWidget(signo, 0, 3);
        bdCampo(dias)->setMaximumWidth(40);
        bdCampo(porcentaje)->setMaximumWidth(60);
        g->addWidget(etiCampo(dias), fila, columna);
        g->addWidget(pareja, fila, columna + 1, 1, 2);
        orden << bdCampo(dias) << bdCampo(porcentaje);
    }
    g->setColumnStretch(6, 1);
    // Row 8, the first below the pairs, takes the spare height.
    g->setRowStretch(8, 1);
    ordenFoco(orden);
    resize(640, 330);
}
