/*
 * Builds the window of bank codes around the base record form and keeps a side list in step with
 * the record on screen. The first show fills the list and only then lets the base load, because
 * showing a record looks up its row. From then on the base reports records shown, saved or
 * deleted, and these hooks select, rewrite or remove the matching row. The other way round, a
 * click or key on a row hands its texts to the controller. The list's current row is the shared
 * state: saving and deleting act on it.
 */
#include "treasury/ui/frmBic.h"

#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "platform/Error.h"
#include "treasury/FichasTesoreria.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Widths of the list's columns, in the twips of the old layout (15 to a pixel).
constexpr int kAnchoCodigo = 800 / 15;
// Integer division drops the fraction: 800 / 15 gives 53 pixels for the code and 2000 / 15 gives
// 133 for the name.
constexpr int kAnchoNombre = 2000 / 15;

} // namespace

// The base makes the boxes and the toolbar from the descriptor; this constructor renames what
// exists, adds the title, list and status bar, and places it all in the first page's grid. No data
// is read here, that waits for the first show.
frmBic::frmBic(QWidget* parent) : FichaBase(tesoreria::DescriptorBic(), parent)
{
    setObjectName(QStringLiteral("frmBic"));
    const std::pair<const char*, const char*> titulos[] = {
        {"guardar", "Guardar"},      {"cancelar", "Cancelar"}, {"añadir", "Añadir"},       {"eliminar", "Eliminar"},
        {"primero", "Primero"},      {"anterior", "Anterior"}, {"siguiente", "Siguiente"}, {"ultimo", "Ultimo"},
        {"actualizar", "Actualiza"}, {"buscar", "Buscar"},     {"ayuda", "Ayuda"},         {"salir", "Salir"},
    };
    // Actions are found by object name, so the keys must match those the base gives them, accents
    // included; a key without an action is skipped.
    for (const auto& [clave, titulo] : titulos)
        if (auto* a = toolFichero->findChild<QAction*>(QString::fromUtf8(clave)))
            a->setText(QString::fromUtf8(titulo));
    toolFichero->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    // the name's caption keeps the control name it has always had
    etiCampo(2)->setObjectName(QStringLiteral("etiCampo_5"));
    auto* titulo = new QLabel(QStringLiteral("Códigos BIC"), this);
    titulo->setObjectName(QStringLiteral("etiCampo_18"));
    QFont grande = titulo->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    grande.setBold(true);
    titulo->setFont(grande);
    auto* etiLista = new QLabel(QStringLiteral("Lista (F12)"), this);
    etiLista->setObjectName(QStringLiteral("etiCampo_17"));
    etiLista->setStyleSheet(QStringLiteral("color: blue"));

    lvLista = new QTreeWidget(this);
    lvLista->setObjectName(QStringLiteral("lvLista"));
    lvLista->setRootIsDecorated(false);
    lvLista->setColumnCount(2);
    lvLista->setHeaderLabels({QStringLiteral("Cod."), QStringLiteral("Nombre")});
    lvLista->headerItem()->setIcon(0, style()->standardIcon(QStyle::SP_ArrowUp));
    lvLista->setColumnWidth(0, kAnchoCodigo);
    lvLista->setColumnWidth(1, kAnchoNombre);
    // 53 + 133 + 24 = 210 pixels, so both columns fit with a little room to spare.
    lvLista->setMinimumWidth(kAnchoCodigo + kAnchoNombre + 24);
    lvLista->header()->setSectionsClickable(true);
    connect(lvLista->header(), &QHeaderView::sectionClicked, this,
            [this](int columna) { OrdenarColumnaLista(lvLista, columna); });
    connect(lvLista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* fila) { lvLista_Click(fila); });
    agregarExtra(lvLista);

    QGridLayout* g = rejilla(pagina(0));
    g->addWidget(titulo, 0, 0, 1, 2);
    colocar(g, 1, 0, 0);
    colocar(g, 2, 0, 1);
    colocar(g, 3, 0, 2);
    bdCampo(0)->setMaximumWidth(60);
    bdCampo(1)->setMaximumWidth(130);
    // Row 4 holds nothing on the left and takes the spare height: the three boxes stay together at
    // the top while the list, which spans rows 1 to 4, grows.
    g->setRowStretch(4, 1);
    g->addWidget(etiLista, 0, 2);
    g->addWidget(lvLista, 1, 2, 4, 1);
    g->setColumnStretch(1, 1);

    PanelFichero = new QStatusBar(this);
    PanelFichero->setObjectName(QStringLiteral("PanelFichero"));
    PanelFichero->setSizeGripEnabled(false);
    panel_ = new QLabel(PanelFichero);
    panel_->setObjectName(QStringLiteral("PanelFichero_1"));
    PanelFichero->addWidget(panel_, 1);
    if (auto* capa = qobject_cast<QVBoxLayout*>(layout()))
        capa->addWidget(PanelFichero);

    ordenFoco(cajas({0, 1, 2}));
    resize(560, 320);
}

void frmBic::limpia_panel_fichero()
{
    panel_->clear();
}

void frmBic::mostrarPista(const QString& texto)
{
    panel_->setText(texto);
}

void frmBic::alta_preguntada()
{
    tesoreria::AltaPreguntadaBic(controlador());
}

void frmBic::showEvent(QShowEvent* e)
{
    // the list is filled before the load shows its first record, which selects its row
    if (!listaLlena_) {
        // Later shows keep the rows as they are; the record hooks below make the changes after
        // this first fill.
        listaLlena_ = true;
        llenarLista();
    }
    FichaBase::showEvent(e);
}

// The rows are fetched before the loop adds the first one, so when the fetch throws ErrorJurn the
// list is simply left empty. Each new item belongs to the list, which deletes it on clear().
void frmBic::llenarLista()
{
    lvLista->clear();
    try {
        for (const auto& [codigo, nombre] : tesoreria::FilasBic())
            new QTreeWidgetItem(lvLista, {codigo, nombre});
    } catch (const ErrorJurn&) {
        // the load that follows reports the table it cannot open
    }
}

// Codes compare as the texts they are: "0049" is the row "0049".
QTreeWidgetItem* frmBic::filaDe(const QString& codigo) const
{
    // Linear search by the first column; the first match wins and null means the code has no row.
    for (int i = 0; i < lvLista->topLevelItemCount(); ++i)
        if (lvLista->topLevelItem(i)->text(0) == codigo)
            return lvLista->topLevelItem(i);
    return nullptr;
}

// A code without a row leaves the selection where it was. Setting the current item does not emit
// itemClicked, so this does not come back as a request to show the record.
void frmBic::registroMostrado()
{
    if (QTreeWidgetItem* fila = filaDe(texto(0))) {
        lvLista->setCurrentItem(fila);
        lvLista->scrollToItem(fila);
    }
}

// A new record gets a row of its own; an edited one rewrites the current row, which
// registroMostrado() selected when the record was shown. With no current row there is nothing to
// update.
void frmBic::registroGuardado(bool nuevo)
{
    QTreeWidgetItem* fila = nuevo ? new QTreeWidgetItem(lvLista) : lvLista->currentItem();
    if (!fila)
        return;
    fila->setText(0, texto(0));
    // The second column is the bank name, which is box 2; box 1 is the BIC and is not listed.
    fila->setText(1, texto(2));
    lvLista->setCurrentItem(fila);
}

void frmBic::registroEliminado()
{
    // Deleting the item also takes it out of the tree, and deleting null does nothing when no row
    // is current.
    delete lvLista->currentItem();
}

void frmBic::lvLista_Click(QTreeWidgetItem* fila)
{
    if (fila)
        tesoreria::ElegirFilaBic(controlador(), fila->text(0), fila->text(1));
}

bool frmBic::eventFilter(QObject* objeto, QEvent* e)
{
    // Enter or Space on a row of the list shows its record, as a click does
    if (objeto == lvLista && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter on the numeric keypad arrives with KeypadModifier set, so that bit is masked out
        // before asking for no modifiers.
        const bool sinModificadores = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (sinModificadores &&
            (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space)) {
            // The current row may be null in an empty list, which lvLista_Click() ignores; the key
            // is consumed either way.
            lvLista_Click(lvLista->currentItem());
            return true;
        }
    }
    // F12 from the window or a widget inside it goes to the list, and from the list to box 1 if
    // there are records. It is consumed even when there are none. Objects that are not widgets, or
    // lie outside this window, fall through to the base.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F12) {
        auto* w = qobject_cast<QWidget*>(objeto);
        if (w && (w == this || isAncestorOf(w))) {
            if (w != lvLista)
                lvLista->setFocus(Qt::OtherFocusReason);
            else if (controlador().HayRegistros())
                enfocar(1);
            return true;
        }
    }
    return FichaBase::eventFilter(objeto, e);
}
