/*
 * Builds the print-format designer and keeps its widgets in step with the format model. Input from
 * the grids, the floating editors and the row buttons goes to the model, and hacer carries out the
 * focus change it answers with; refrescar redraws the grids from the model and colocarEditores
 * lays the open editor over the current cell. The constructor builds the header fields, the pages
 * and the editors before the tab order, which needs them all. While colocando_ is set, focus
 * changes come from the window itself and the event filter does not report them to the model.
 */
#include "printformats/ui/frmFormatosImpresion.h"

#include "common/EdicionEnCurso.h"
#include "common/FiltroTeclas.h"
#include "common/FormatoValores.h"
#include "printformats/CatalogoCampos.h"
#include "printformats/DisenadorFormatos.h"
#include "printformats/ui/RejillaFormato.h"
#include "records/ui/ListaDesplegable.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace formatos;

namespace {

QLabel* Unidad(QWidget* padre, int indice)
{
    auto* l = new QLabel(QStringLiteral("cm."), padre);
    l->setObjectName(QStringLiteral("etiCampo_%1").arg(indice));
    return l;
}

// Indexed by the value of Editor: the list at position i is handled as Editor(i) throughout, so
// this order must match that enum.
const char* const kNombresListas[kListas] = {"comCampo", "comFuente", "comAlineacion", "comSiNo", "comColor"};

// A closed list opens its popup on Space, under a search being typed: the blank goes into the search instead.
class EspacioEnBusqueda : public QObject
{
public:
    explicit EspacioEnBusqueda(QComboBox* lista) : QObject(lista), lista_(lista) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Space || k->modifiers() != Qt::NoModifier || lista_->view()->isVisible())
            return false;
        // the search of the list's own view, which the letters typed before have begun
        QAbstractItemView* vista = lista_->view();
        const int antes = lista_->currentIndex();
        // keyboardSearch goes on from the view's current row, so the view is first set to the
        // entry the closed list shows.
        vista->setCurrentIndex(lista_->model()->index(antes, lista_->modelColumn()));
        vista->keyboardSearch(QStringLiteral(" "));
        const int fila = vista->currentIndex().row();
        if (fila >= 0 && fila != antes) {
            lista_->setCurrentIndex(fila);
            // setCurrentIndex does not emit activated, and that signal is what carries the choice
            // to the model, so it is emitted by hand.
            emit lista_->activated(fila);
        }
        // Taken even when nothing matches; passed on, the key would open the popup.
        return true;
    }

private:
    QComboBox* lista_;
};

bool SoloCtrl(const QKeyEvent* k)
{
    // The keypad flag is ignored, so it does not spoil a Ctrl combination; Ctrl+Shift gives false.
    return (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

} // namespace

// The model is made first and handed on because the base class needs its descriptor, and bases are
// built before the member modelo_.
frmFormatosImpresion::frmFormatosImpresion(QWidget* parent)
    : frmFormatosImpresion(std::make_shared<ModeloFormato>(), parent)
{
}

frmFormatosImpresion::frmFormatosImpresion(std::shared_ptr<ModeloFormato> modelo, QWidget* parent)
    : FichaBase(DescriptorFormatos(*modelo), parent), modelo_(std::move(modelo))
{
    setObjectName(QStringLiteral("frmFormatosImpresion"));
    Conectar(*modelo_, controlador());
    modelo_->alRedibujar = [this] { refrescar(); };
    modelo_->alEnfocarRejilla = [this](int s) { rejillas_[size_t(s)]->darFoco(); };
    construirCabecera();
    for (int s = 0; s < kSecciones; ++s)
        construirPagina(s);
    construirEditores();
    construirOrden();
    // an open cell editor is part of the edit in progress that a save or the save question takes first
    for (QWidget* w : editoresYRejillas())
        edicion::RegistrarSalida(w, [this] {
            modelo_->confirmarEditor();
            refrescar();
            return true;
        });
    if (QAction* duplicar = toolFichero->findChild<QAction*>(QStringLiteral("duplicar"))) {
        connect(duplicar, &QAction::triggered, this, [this] { duplicar_registro(controlador(), *modelo_); });
    }
    connect(tabFichero, &QTabWidget::currentChanged, this, [this](int p) {
        modelo_->tabFichero_Click(p);
        refrescar();
    });
}

frmFormatosImpresion::~frmFormatosImpresion()
{
    // The model is shared and may outlive the window; callbacks left in place would then call into
    // a destroyed object.
    modelo_->alRedibujar = {};
    modelo_->alEnfocarRejilla = {};
    modelo_->alModificar = {};
}

// ---- building

QList<QWidget*> frmFormatosImpresion::editoresYRejillas() const
{
    QList<QWidget*> w{txtEdit_};
    for (QComboBox* c : listas_)
        w << c;
    for (RejillaFormato* g : rejillas_)
        w << g;
    return w;
}

void frmFormatosImpresion::construirCabecera()
{
    QWidget* arriba = pagina(-1);
    auto* v = new QVBoxLayout(arriba);
    v->setContentsMargins(8, 6, 8, 2);
    v->setSpacing(5);
    auto fila = [v] {
        auto* h = new QHBoxLayout;
        h->setSpacing(6);
        v->addLayout(h);
        return h;
    };
    QHBoxLayout* f0 = fila();
    f0->addWidget(etiCampo(0));
    f0->addWidget(bdCampo(0));
    bdCampo(0)->setMaximumWidth(110);
    f0->addWidget(etiCampo(1));
    f0->addWidget(bdCampo(1), 1);
    QComboBox* fichero = selector(QStringLiteral("comFichero"));
    // selector has to run first: the label is found by its name, used at once, and answers to
    // etiCampo_15 from here on.
    auto* etiFichero = findChild<QLabel*>(QStringLiteral("eticomFichero"));
    etiFichero->setObjectName(QStringLiteral("etiCampo_15"));
    f0->addWidget(etiFichero);
    f0->addWidget(fichero);
    // activated comes from a choice by the user, not from setCurrentIndex, so selecting an entry
    // from code does not run this. The entry number is used as an index into TiposFormato, so both
    // must share one order.
    connect(fichero, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < TiposFormato().size())
            comFichero_Click(*this, *modelo_, TiposFormato()[i]);
        refrescar();
    });

    QHBoxLayout* f1 = fila();
    // Each pair is a box and the number in the name of its unit label. They can differ: box 5 has
    // etiCampo_6, and further down box 7 has etiCampo_11.
    const std::pair<int, int> medidas[] = {{2, 2}, {3, 3}, {4, 4}, {5, 6}};
    for (const auto& [caja, unidad] : medidas) {
        f1->addWidget(etiCampo(caja));
        f1->addWidget(bdCampo(caja));
        bdCampo(caja)->setMaximumWidth(70);
        f1->addWidget(Unidad(arriba, unidad));
        f1->addSpacing(8);
    }
    QCheckBox* ticket = casilla(QStringLiteral("chkTicket"));
    f1->addWidget(ticket);
    f1->addStretch();
    // clicked, unlike toggled, is not emitted when code checks the box, so setting it from code
    // does not run the handler.
    connect(ticket, &QCheckBox::clicked, this, [this](bool marcada) { chkTicket_Click(*this, *modelo_, marcada); });

    QHBoxLayout* f2 = fila();
    f2->addWidget(etiCampo(6));
    f2->addWidget(filaConBotones(6), 1);
    for (const auto& [caja, unidad] : {std::pair{7, 11}, std::pair{8, 10}}) {
        f2->addSpacing(8);
        f2->addWidget(etiCampo(caja));
        f2->addWidget(bdCampo(caja));
        bdCampo(caja)->setMaximumWidth(60);
        f2->addWidget(Unidad(arriba, unidad));
    }
    f2->addStretch();
    // the designer shows no picture: the path is printed with the header
    if (imagen)
        imagen->hide();
}

void frmFormatosImpresion::construirPagina(int s)
{
    QWidget* p = pagina(s);
    auto* v = new QVBoxLayout(p);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(5);
    auto* grid = new RejillaFormato(*modelo_, s, p);
    grid->setMinimumHeight(180);
    rejillas_[size_t(s)] = grid;
    v->addWidget(grid, 1);
    connect(grid, &RejillaFormato::paso, this, [this, grid](Foco f) { hacer(grid, f); });
    agregarExtra(grid);

    auto* h = new QHBoxLayout;
    h->setSpacing(6);
    v->addLayout(h);
    static const char* const prefijos[] = {"Cab", "Det", "Pie"};
    auto* nuevo = new QPushButton(QStringLiteral("+"), p);
    nuevo->setObjectName(QStringLiteral("btn%1Nuevo").arg(QString::fromLatin1(prefijos[s])));
    nuevo->setToolTip(QStringLiteral("Nueva Línea (Ctrl+N)"));
    auto* eliminar = new QPushButton(QStringLiteral("−"), p);
    eliminar->setObjectName(QStringLiteral("btn%1Eliminar").arg(QString::fromLatin1(prefijos[s])));
    eliminar->setToolTip(QStringLiteral("Eliminar Línea"));
    for (QPushButton* b : {nuevo, eliminar}) {
        // In a dialog an auto-default button can be pressed by Enter from another field, which
        // here would add or delete a row.
        b->setAutoDefault(false);
        b->setFixedWidth(b->sizeHint().height() + 8);
        h->addWidget(b);
        agregarExtra(b);
    }
    botonesNuevo_[size_t(s)] = nuevo;
    connect(nuevo, &QPushButton::clicked, this, [this, s] { nuevaLinea(s, true); });
    connect(eliminar, &QPushButton::clicked, this, [this, s] { eliminarLinea(s); });
    h->addSpacing(12);
    if (s == SecCabecera) {
        h->addWidget(casilla(QStringLiteral("chkTamaño")));
    } else if (s == SecDetalle) {
        h->addWidget(casilla(QStringLiteral("chkDetalle")));
        h->addSpacing(16);
        h->addWidget(etiCampo(9));
        auto* updown = new QWidget(p);
        updown->setObjectName(QStringLiteral("updownCampo_9"));
        // as wide as the box and its arrows: the space left over goes to the end of the row, not between them
        updown->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        auto* u = new QHBoxLayout(updown);
        u->setContentsMargins(0, 0, 0, 0);
        u->setSpacing(2);
        u->addWidget(bdCampo(9));
        bdCampo(9)->setMaximumWidth(36);
        for (int paso : {1, -1}) {
            auto* b = new QToolButton(updown);
            b->setArrowType(paso > 0 ? Qt::UpArrow : Qt::DownArrow);
            // the arrow keys in the box do the same
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QToolButton::clicked, this, [this, paso] { pasoLongitud(paso); });
            u->addWidget(b);
        }
        h->addWidget(updown);
    }
    h->addStretch();
}

void frmFormatosImpresion::construirEditores()
{
    // The editors are children of the window, not of a grid, so they can be wider than a cell and
    // one set serves the three sections.
    txtEdit_ = new QLineEdit(this);
    txtEdit_->setObjectName(QStringLiteral("txtEdit"));
    txtEdit_->setMaxLength(40);
    txtEdit_->hide();
    // textEdited is not emitted by setText, so the text that colocarEditores writes does not
    // return to the model as typing.
    connect(txtEdit_, &QLineEdit::textEdited, this, [this](const QString& t) { modelo_->escribirEditor(t); });
    for (int i = 0; i < kListas; ++i) {
        auto* c = new ListaDesplegable(this);
        c->setObjectName(QString::fromLatin1(kNombresListas[i]));
        c->setMaxVisibleItems(20);
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // Space types a blank into the search of a closed list ("DejaVu Sans"), as a letter does
        c->installEventFilter(new EspacioEnBusqueda(c));
        c->hide();
        connect(c, &QComboBox::activated, this, [this, i](int entrada) { modelo_->elegir(Editor(i), entrada); });
        listas_[size_t(i)] = c;
    }
}

void frmFormatosImpresion::construirOrden()
{
    // The row buttons are found further down by the object names given in construirPagina, so
    // those names must change in both places together.
    QList<QWidget*> orden = cajas({0, 1});
    orden << selector(QStringLiteral("comFichero")) << cajas({2, 3, 4, 5});
    orden << casilla(QStringLiteral("chkTicket")) << bdCampo(6); // the picture's buttons follow its box
    orden << cajas({7, 8});
    orden << rejillas_[SecCabecera] << findChild<QWidget*>(QStringLiteral("btnCabNuevo"))
          << findChild<QWidget*>(QStringLiteral("btnCabEliminar")) << casilla(QStringLiteral("chkTamaño"));
    orden << rejillas_[SecDetalle] << findChild<QWidget*>(QStringLiteral("btnDetNuevo"))
          << findChild<QWidget*>(QStringLiteral("btnDetEliminar")) << casilla(QStringLiteral("chkDetalle"))
          << bdCampo(9);
    orden << rejillas_[SecPie] << findChild<QWidget*>(QStringLiteral("btnPieNuevo"))
          << findChild<QWidget*>(QStringLiteral("btnPieEliminar"));
    // the one command of the toolbar without a key of its own takes the focus in turn
    if (QAction* duplicar = toolFichero->findChild<QAction*>(QStringLiteral("duplicar")))
        if (QWidget* b = toolFichero->widgetForAction(duplicar)) {
            b->setFocusPolicy(Qt::TabFocus);
            orden << b;
        }
    ordenFoco(orden);
}

// ---- drawing

void frmFormatosImpresion::refrescar()
{
    // alRedibujar is set before the pages are built, so a grid may still be null. The editors come
    // last because their place depends on the current cells just set.
    for (RejillaFormato* g : rejillas_)
        if (g)
            g->refrescar();
    colocarEditores();
}

void frmFormatosImpresion::colocarEditores()
{
    if (!txtEdit_)
        return;
    const Editor visible = modelo_->visible();
    RejillaFormato* grid = rejillas_[size_t(modelo_->seccionEditor())];
    auto ocultar = [grid](QWidget* editor) {
        if (!editor->isVisible())
            return;
        if (editor->hasFocus())
            grid->darFoco(); // hiding a focused editor would move the focus elsewhere
        editor->hide();
    };
    // Showing and hiding can move the focus; the flag keeps the event filter from calling
    // focoLista for it.
    colocando_ = true;
    const QRect celda = visible != Editor::Ninguno ? grid->rectanguloActual(this) : QRect();
    if (visible == Editor::Texto) {
        // setText moves the cursor to the end, so an equal text is left alone and typing in the
        // middle of a word goes on where it was.
        if (txtEdit_->text() != modelo_->textoEditor())
            txtEdit_->setText(modelo_->textoEditor());
        const bool derecha = Columnas()[size_t(modelo_->seccion(modelo_->seccionEditor()).columna())].derecha;
        txtEdit_->setAlignment(derecha ? Qt::AlignRight : Qt::AlignLeft);
        txtEdit_->setGeometry(celda);
        txtEdit_->show();
        txtEdit_->raise();
    } else {
        ocultar(txtEdit_);
    }
    for (int i = 0; i < kListas; ++i) {
        QComboBox* c = listas_[size_t(i)];
        if (visible != Editor(i)) {
            ocultar(c);
            continue;
        }
        const QStringList& entradas = modelo_->entradas(Editor(i));
        QStringList actuales;
        for (int k = 0; k < c->count(); ++k)
            actuales << c->itemText(k);
        if (actuales != entradas) {
            c->clear();
            c->addItems(entradas);
        }
        c->setCurrentIndex(modelo_->eleccion(Editor(i)));
        // With no entry chosen the index is -1 and the list would look empty; the placeholder
        // shows the model's text instead, so a value outside the entries can still be read.
        c->setPlaceholderText(modelo_->eleccion(Editor(i)) < 0 ? modelo_->textoLista(Editor(i)) : QString());
        // at least as wide as its longest entry with its arrow: "Izquierda" shows whole over a narrow column
        c->setGeometry(celda.x(), celda.y(), std::max(celda.width(), c->sizeHint().width()),
                       std::max(celda.height(), c->sizeHint().height()));
        c->show();
        c->raise();
    }
    colocando_ = false;
}

void frmFormatosImpresion::hacer(RejillaFormato* grid, Foco foco)
{
    // The grid takes the focus before refrescar, so an editor about to be hidden no longer has it.
    if (foco == Foco::Rejilla)
        grid->darFoco();
    refrescar();
    if (foco != Foco::Editor)
        return;
    colocando_ = true;
    // The editor takes the focus after refrescar, which has just shown, filled and placed it; the
    // cursor position makes sense only now that the text is in.
    if (modelo_->visible() == Editor::Texto) {
        txtEdit_->setFocus(Qt::OtherFocusReason);
        txtEdit_->setCursorPosition(modelo_->cursorEditor());
    } else if (modelo_->visible() != Editor::Ninguno) {
        listas_[size_t(modelo_->visible())]->setFocus(Qt::OtherFocusReason);
    }
    colocando_ = false;
}

// ---- rows

bool frmFormatosImpresion::nuevaLineaActiva() const
{
    // The tab index serves as section number, so the tabs must stay in section order. Ctrl+N
    // follows the state of the tab's own button: where that is disabled, nuevaLinea is not run.
    QPushButton* b = botonesNuevo_[size_t(tabFichero->currentIndex())];
    return b && b->isEnabled();
}

void frmFormatosImpresion::nuevaLinea(int s, bool marcar)
{
    // The row is inserted and drawn before the grid gets the focus. darFoco is used instead of
    // setFocus so that this does not count as the user entering the grid.
    modelo_->insertar_linea(s);
    if (marcar)
        modelo_->marcar();
    refrescar();
    rejillas_[size_t(s)]->darFoco();
}

void frmFormatosImpresion::eliminarLinea(int s)
{
    modelo_->eliminar_linea(s);
    modelo_->marcar();
    refrescar();
    rejillas_[size_t(s)]->darFoco();
}

void frmFormatosImpresion::pasoLongitud(int paso)
{
    if (!bdCampo(9)->isEnabled())
        return;
    // The result stays within 1 and 40: from 40 a step of 1 gives 41 and is held at 40, from 1 a
    // step of -1 gives 0 and is held at 1.
    ponerTexto(9, QString::number(std::clamp(ValLargo(texto(9)) + paso, 1, 40)));
}

// ---- the view of the controller

void frmFormatosImpresion::limpiarExtras(bool todo)
{
    if (todo)
        LimpiarFormato(*this, *modelo_);
}

// Does nothing, since construirCabecera hides the picture.
void frmFormatosImpresion::ponerImagen(const QString&) {}

void frmFormatosImpresion::registroMostrado()
{
    refrescar();
}

QWidget* frmFormatosImpresion::focoDePestana(int pestana) const
{
    return pestana >= 0 && pestana < kSecciones ? rejillas_[size_t(pestana)] : nullptr;
}

// ---- keys

Editor frmFormatosImpresion::editorDe(const QObject* objeto) const
{
    if (objeto == txtEdit_)
        return Editor::Texto;
    for (int i = 0; i < kListas; ++i)
        if (objeto == listas_[size_t(i)])
            return Editor(i);
    return Editor::Ninguno;
}

// Handles a key pressed in a floating editor. True means the key is used up; false hands it back
// to eventFilter, where the other checks go on.
bool frmFormatosImpresion::teclaEditor(QWidget* editor, QKeyEvent* k)
{
    const bool esLista = editor != txtEdit_;
    // An open popup needs the arrows, Enter and Esc for itself.
    if (esLista && static_cast<QComboBox*>(editor)->view()->isVisible())
        return false;
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    RejillaFormato* grid = rejillas_[size_t(modelo_->seccionEditor())];
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
        // out of the grid, with what was typed
        modelo_->confirmarEditor();
        grid->darFoco();
        refrescar();
        focusNextPrevChild(k->key() == Qt::Key_Tab);
        return true;
    }
    if (const int codigo = CodigoTecla(k);
        codigo == kIntro || codigo == kEscape || codigo == kArriba || codigo == kAbajo) {
        hacer(grid, esLista ? modelo_->EditComboCode(codigo) : modelo_->EditKeyCode(codigo));
        return true;
    }
    const QString texto = k->text();
    if (esLista || texto.isEmpty() || !texto.front().isPrint())
        return false;
    // The model answers with the character to type. The same code lets the line edit type it, 0
    // swallows the key, and another code is typed in its place: if 46 '.' came back as 44 ',' a
    // comma would go in.
    const int tecla = modelo_->teclaEditor(texto.front().unicode(), txtEdit_->text());
    if (tecla == texto.front().unicode())
        return false;
    if (tecla != 0) {
        txtEdit_->insert(QString(QChar(char16_t(tecla))));
        // insert does not emit textEdited, so the model is told here.
        modelo_->escribirEditor(txtEdit_->text());
    }
    return true;
}

bool frmFormatosImpresion::eventFilter(QObject* objeto, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(objeto);
    // Objects outside this window, and events that arrive before the editors exist, are left to
    // the base class.
    if (!w || !txtEdit_ || (w != this && !isAncestorOf(w)))
        return FichaBase::eventFilter(objeto, e);
    // Accepting the override makes Qt deliver Ctrl+N as a key press, handled below, and not as a
    // shortcut.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (SoloCtrl(k) && k->key() == Qt::Key_N && nuevaLineaActiva()) {
            e->accept();
            return true;
        }
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool simple = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        const bool intro = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (SoloCtrl(k) && k->key() == Qt::Key_N && nuevaLineaActiva()) {
            // the row of the tab shown, without marking the format: the row buttons mark it
            nuevaLinea(tabFichero->currentIndex(), false);
            return true;
        }
        // The editor comes first, so that its Enter, Esc and Tab act on the cell before the rules
        // for other widgets see them.
        if (editorDe(objeto) != Editor::Ninguno && teclaEditor(w, k))
            return true;
        // Enter and Esc on a grid open the editor of its cell
        if (qobject_cast<RejillaFormato*>(objeto) && simple && (intro || k->key() == Qt::Key_Escape))
            return false;
        if (simple && intro && IntroEnBoton(w))
            return true;
        if (objeto == bdCampo(9) && simple && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
            pasoLongitud(k->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
    } else if (e->type() == QEvent::FocusIn && !colocando_) {
        if (const Editor l = editorDe(objeto); l != Editor::Ninguno && l != Editor::Texto)
            modelo_->focoLista(l);
    }
    return FichaBase::eventFilter(objeto, e);
}
