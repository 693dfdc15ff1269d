/*
 * Builds the customer form: numbered fields go onto the grids of area -1 and pages 0 and 1, and
 * the constructor ends by fixing the focus order. The arrow buttons and the Up and Down keys in
 * field 20 both go through pasoTarifa, which keeps the value from 1 to 9.
 */
#include "records/ui/frmClientes.h"

#include "common/FormatoValores.h"
#include "records/Fichas.h"
#include "records/ui/DisposicionFichas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {
constexpr int kTarifa = 20;
}

frmClientes::frmClientes(QWidget* parent) : FichaBase(fichas::DescriptorClientes(), parent)
{
    setObjectName(QStringLiteral("frmClientes"));
    ColocarCodigoNombre(*this, rejilla(pagina(-1)), 0);

    QGridLayout* g = rejilla(pagina(0));
    int fila = 0;
    colocar(g, fila++, 0, 2, 5);
    fila = ColocarDireccion(*this, g, fila);
    colocar(g, fila, 0, 13);
    colocar(g, fila++, 2, 42);
    bdCampo(42)->setMaximumWidth(90);
    colocar(g, fila, 0, 15, 3);
    colocar(g, fila++, 4, 16);
    ColocarImagenYNotas(*this, g, fila, 0);

    // the tariff steps from 1 to 9 with its spin buttons
    QGridLayout* c = rejilla(pagina(1));
    auto* updown = new QWidget(pagina(1));
    updown->setObjectName(QStringLiteral("updownCampo_20"));
    auto* h = new QHBoxLayout(updown);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    h->addWidget(bdCampo(kTarifa));
    bdCampo(kTarifa)->setMaximumWidth(30);
    // 1 comes first so that the up arrow stands to the left of the down arrow.
    for (int paso : {1, -1}) {
        auto* b = new QToolButton(updown);
        b->setArrowType(paso > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setObjectName(
            QStringLiteral("updownCampo_20_%1").arg(paso > 0 ? QStringLiteral("arriba") : QStringLiteral("abajo")));
        // Without focus on the button, a click leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        // paso is captured by value because the loop variable is gone when a click arrives.
        connect(b, &QToolButton::clicked, this, [this, paso] { pasoTarifa(paso); });
        h->addWidget(b);
        agregarExtra(b);
    }
    h->addStretch();
    c->addWidget(etiCampo(kTarifa), 0, 0);
    c->addWidget(updown, 0, 1);
    ColocarDatosComerciales(*this, c, 1);

    // The order jumps where the layout does: 42 follows 13, its neighbour on the row. The selector
    // and the IBAN button are not numbered fields, so they are spliced in by hand.
    QList<QWidget*> orden = cajas({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 42, 15, 16, 18, 19, 20, 22});
    orden << selector(QStringLiteral("comImpuestos"));
    orden << cajas({24, 27, 28, 29, 30, 31, 32, 48, 36, 34, 35, 33});
    orden << cmdCalculoIban;
    ordenFoco(orden);
    resize(720, 560);
}

void frmClientes::pasoTarifa(int paso)
{
    QWidget* caja = bdCampo(kTarifa);
    if (!caja->isEnabled())
        return;
    // The clamp follows the addition: 9 + 1 stays 9 and 1 - 1 stays 1. Text read as 0 becomes 1
    // with either arrow.
    ponerTexto(kTarifa, QString::number(std::clamp(ValEntero(texto(kTarifa)) + paso, 1, 9)));
}

bool frmClientes::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == bdCampo(kTarifa) && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
            pasoTarifa(tecla == Qt::Key_Up ? 1 : -1);
            // The key is consumed here, so neither the box nor FichaBase acts on it as well.
            return true;
        }
    }
    return FichaBase::eventFilter(objeto, e);
}
