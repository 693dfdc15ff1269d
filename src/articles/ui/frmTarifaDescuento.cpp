/*
 * A dialog that lists the tariffs of one article and leaves the choice in `resultado1_` (tariff),
 * `resultado2_` (price) and `eleccion_`. `Form_Load` sets up the columns and the title and
 * `Form_Activate` fills the rows, so `modelo_`, `refArticulo_` and `preciosTickets_` must hold
 * their values before these run. The button, a double click and Enter in the list all choose
 * through `btnSeleccionar_Click`; cancelling goes through `reject`. Both end the dialog with the
 * three result members set.
 */
#include "articles/ui/frmTarifaDescuento.h"

#include "articles/TarifasArticulo.h"
#include "common/BusquedaRegistros.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "platform/Error.h"
#include "records/ModeloBusqueda.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

int px(int twips)
{
    // Whole pixels, rounded down: 900 twips give 69 and 1500 give 115.
    return twips / 13;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setToolTip(ayuda);
    b->setAutoDefault(false); // Enter in the list is the choice
    return b;
}

} // namespace

frmTarifaDescuento::frmTarifaDescuento(QWidget* parent) : DialogoActivable(parent)
{
    setObjectName(QStringLiteral("frmTarifaDescuento"));
    setWindowTitle(QStringLiteral("Precios del Artículo"));
    lvRegistros = ListaOrdenable(this, QStringLiteral("lvRegistros"));
    // Keeps the price column at the width set in `ConfigurarLista` instead of letting it fill the
    // window.
    lvRegistros->header()->setStretchLastSection(false);
    connect(lvRegistros, &QTreeWidget::itemDoubleClicked, this, &frmTarifaDescuento::btnSeleccionar_Click);
    btnSeleccionar = Boton(this, "btnSeleccionar", QStringLiteral("&Seleccionar"),
                           QStringLiteral("Selecciona el elemento resaltado de la lista"));
    btnCancelar = Boton(this, "btnCancelar", QStringLiteral("&Cancelar"),
                        QStringLiteral("Abandona esta ventana sin seleccionar ningún elemento"));
    connect(btnSeleccionar, &QPushButton::clicked, this, &frmTarifaDescuento::btnSeleccionar_Click);
    connect(btnCancelar, &QPushButton::clicked, this, &frmTarifaDescuento::reject);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(lvRegistros, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnSeleccionar);
    botones->addWidget(btnCancelar);
    botones->addStretch();
    capa->addLayout(botones);
    // 2400 twips is the sum of the two column widths, 900 and 1500; that gives 184 pixels, plus 60
    // for what surrounds the columns.
    resize(px(2400) + 60, 300);
    // The filter sits on both objects: on the list to take Enter and F5 there, and on the dialog
    // itself for an F5 that a focused button leaves unhandled and passes up to its parent.
    lvRegistros->installEventFilter(this);
    installEventFilter(this);
}

bool frmTarifaDescuento::tarifas() const
{
    // Any other value of `modelo_` leaves the list without columns or rows and the window with its
    // general title.
    return modelo_.trimmed() == QLatin1String("1");
}

// ---- load and activation

void frmTarifaDescuento::Form_Load()
{
    ConfigurarLista();
    CentrarFormulario(this, true);
    if (tarifas())
        setWindowTitle(QStringLiteral("Tarifa del artículo ") + TextoCodigo(QStringLiteral("Articulos"),
                                                                            db::Variant(refArticulo_),
                                                                            QStringLiteral("Descripcion"), true, true));
}

void frmTarifaDescuento::Form_Activate()
{
    // Each call reads the prices again and puts the selection back on the first row.
    CargarLista();
    // Lets the pending events run first, so that the focus set next is not moved by one of them.
    QCoreApplication::processEvents();
    lvRegistros->setFocus(Qt::OtherFocusReason);
}

void frmTarifaDescuento::ConfigurarLista()
{
    lvRegistros->clear();
    // Dropping the columns first means that the early return below leaves none behind from an
    // earlier setup.
    lvRegistros->setColumnCount(0);
    if (!tarifas())
        return;
    lvRegistros->setColumnCount(2);
    lvRegistros->setHeaderLabels({QStringLiteral("Tarifa"), QStringLiteral("Precio")});
    lvRegistros->setColumnWidth(0, px(900));
    lvRegistros->setColumnWidth(1, px(1500));
    lvRegistros->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    lvRegistros->header()->setSortIndicatorShown(true);
    lvRegistros->header()->setSortIndicator(0, Qt::AscendingOrder);
}

void frmTarifaDescuento::CargarLista()
{
    lvRegistros->clear();
    if (tarifas()) {
        try {
            // `FilasTarifa` returns the complete list before the first row is added, so a database
            // failure shows the message over an empty list, never over half of the tariffs.
            for (const articulos::FilaTarifa& f : articulos::FilasTarifa(refArticulo_, preciosTickets_)) {
                // Passing the tree as parent inserts the row and makes the tree its owner; the
                // next `clear` deletes it.
                auto* fila = new QTreeWidgetItem(lvRegistros, {f.tarifa, f.precio});
                fila->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            }
        } catch (const ErrorJurn& e) {
            MostrarError(e);
        }
    }
    // the choice needs a row: the first one, as the list is shown
    if (lvRegistros->topLevelItemCount() > 0)
        lvRegistros->setCurrentItem(lvRegistros->topLevelItem(0));
    // Also needed here, because F5 can reload the list while a button has the focus.
    lvRegistros->setFocus(Qt::OtherFocusReason);
}

// ---- choice and cancel

void frmTarifaDescuento::btnSeleccionar_Click()
{
    resultado1_.clear();
    resultado2_.clear();
    const QTreeWidgetItem* fila = lvRegistros->currentItem();
    if (fila && fila->text(0) != fichas::kNinguno) {
        resultado1_ = fila->text(0);
        resultado2_ = fila->text(1);
    }
    eleccion_ = true;
    accept();
}

// Qt also calls this override for Escape and for closing the window, so those leave the same empty
// results as the Cancel button.
void frmTarifaDescuento::reject()
{
    resultado1_.clear();
    resultado2_.clear();
    eleccion_ = false;
    QDialog::reject();
}

bool frmTarifaDescuento::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool solo = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        // F5 counts from either filtered object, but only without modifiers, apart from the keypad
        // flag.
        if (k->key() == Qt::Key_F5 && solo) {
            CargarLista();
            return true;
        }
        // Return is the main key and Enter the one of the keypad. Both count only in the list, so
        // that Enter on a button does not choose a row by accident; modifiers are not looked at
        // here.
        if (objeto == lvRegistros && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            btnSeleccionar_Click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}
