/*
 * Sets up the families window: code and name above the pages, the notes on the general page. The
 * article page comes from `FichaConArticulos`, which receives the linking field and the title
 * prefix.
 */
#include "articles/ui/frmFamilias.h"

#include "articles/FichasArticulos.h"
#include "records/ui/DisposicionFichas.h"

#include <QGridLayout>
#include <QLabel>
#include <QTreeWidget>

frmFamilias::frmFamilias(QWidget* parent)
    : FichaConArticulos(articulos::DescriptorFamilias(), QStringLiteral("Familia"),
                        QStringLiteral("Artículos de la Familia: "), parent)
{
    setObjectName(QStringLiteral("frmFamilias"));
    ColocarCodigoNombre(*this, rejilla(pagina(-1)), 0);
    QGridLayout* g = rejilla(pagina(0));
    g->addWidget(etiCampo(3), 0, 0);
    g->addWidget(bdCampo(3), 1, 0);
    // The base constructor has already created the list, so it can close the focus order here.
    ordenFoco(cajas({0, 1, 3}) << lvArticulos);
    resize(520, 380);
}
