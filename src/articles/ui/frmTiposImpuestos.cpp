/*
 * Lays out the tax type record window on a base class that supplies the fields, the pages and the
 * article list. The constructor passes the descriptor and captions to that base, then places the
 * captions and boxes in two grids and sets the focus order.
 */
#include "articles/ui/frmTiposImpuestos.h"

#include "articles/FichasArticulos.h"
#include "records/ui/DisposicionFichas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>

namespace {

// A percentage box with its caption before it and "%" after it.
void Porcentaje(FichaBase& f, QGridLayout* g, int columna, int indice, const char* etiquetaPorcentaje)
{
    g->addWidget(f.etiCampo(indice), 0, columna);
    auto* caja = new QWidget(f.pagina(0));
    auto* h = new QHBoxLayout(caja);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(3);
    // Adding the box to this layout makes `caja` its parent, so box and "%" stay together as one
    // grid cell.
    h->addWidget(f.bdCampo(indice));
    f.bdCampo(indice)->setMaximumWidth(60);
    auto* porcentaje = new QLabel(QStringLiteral("%"), caja);
    porcentaje->setObjectName(QString::fromLatin1(etiquetaPorcentaje));
    h->addWidget(porcentaje);
    g->addWidget(caja, 0, columna + 1);
}

} // namespace

frmTiposImpuestos::frmTiposImpuestos(QWidget* parent)
    : FichaConArticulos(articulos::DescriptorTiposImpuestos(), QStringLiteral("Tipo Impuesto"),
                        QStringLiteral("Artículos del Tipo de Impuesto: "), parent)
{
    setObjectName(QStringLiteral("frmTiposImpuestos"));
    ColocarCodigoNombre(*this, rejilla(pagina(-1)), 0);
    QGridLayout* g = rejilla(pagina(0));
    Porcentaje(*this, g, 0, 2, "etiCampo_4");
    Porcentaje(*this, g, 2, 3, "etiCampo_3");
    // The two percentages take columns 0 to 3; the empty column 4 absorbs the spare width.
    g->setColumnStretch(4, 1);
    g->addWidget(etiCampo(4), 1, 0, 1, 5);
    g->addWidget(bdCampo(4), 2, 0, 1, 5);
    g->setRowStretch(2, 1);
    ordenFoco(cajas({0, 1, 2, 3, 4}) << lvArticulos);
    resize(560, 400);
}
