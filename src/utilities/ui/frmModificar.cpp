/*
 * Builds the form for a bulk field change, turns its state into one PeticionModificar and shows
 * the rows that come back. The constructor lays out the widgets, while the texts and field lists
 * wait for showEvent, as they depend on tabla and modelo. prepara_formulario fills the combos and
 * tipos_, and ajustarModo then locks what the chosen mode fixes. The row number ties each
 * operation button to its value box, from the layout through to the request. procesar checks the
 * range boxes, asks for confirmation, runs the change with avance as progress callback and hands
 * the result to mostrarResultado.
 */
#include "utilities/ui/frmModificar.h"

#include "common/AbrirEmpresa.h"
#include "common/FiltroTeclas.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "common/Singular.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogos.h"
#include "utilities/ui/RutinasUtilidades.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace utilidades;

namespace {

// The cap of largo characters holds for text set from code too, since QLineEdit cuts it: a default
// such as "166,386" (7 characters) has to fit the 14 of its box.
QLineEdit* Caja(QWidget* padre, const QString& nombre, int largo)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    c->setMaxLength(largo);
    return c;
}

QRadioButton* Opcion(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* o = new QRadioButton(texto, padre);
    o->setObjectName(QString::fromLatin1(nombre));
    return o;
}

// A spinner bound to a percentage box: its arrows (or Up and Down in the box) step the box by 1 from 0 to 999.
QSpinBox* Flechas(QWidget* padre, const QString& nombre, QLineEdit* caja)
{
    auto* s = new QSpinBox(padre);
    s->setObjectName(nombre);
    s->setRange(0, 999);
    s->setFixedWidth(22);
    // Without focus of its own, the spinner leaves the keyboard in the box when an arrow is
    // clicked.
    s->setFocusPolicy(Qt::NoFocus);
    // Runs only when the number really changes; setText does not emit textEdited, so the two
    // connections cannot feed each other from this side.
    QObject::connect(s, &QSpinBox::valueChanged, caja, [caja](int v) { caja->setText(QString::number(v)); });
    QObject::connect(caja, &QLineEdit::textEdited, s, [s](const QString& t) {
        // While the user types, the spinner follows in silence. If valueChanged were let through,
        // the parsed number would be written back into the box, replacing the text being typed and
        // moving the cursor.
        const QSignalBlocker sinAviso(s);
        s->setValue(ValEntero(t));
    });
    return s;
}

// Together with EsEntero this decides the treatment of a range box by the type of its field: these
// two types get the decimal key filter and are reformatted on leaving.
bool EsDecimal(db::TipoCampo t)
{
    return t == db::TipoCampo::Single || t == db::TipoCampo::Double;
}

// These types get the whole-number key filter only; salirDeRango leaves their text as it is. A
// type in neither group is typed without a filter.
bool EsEntero(db::TipoCampo t)
{
    return t == db::TipoCampo::Integer || t == db::TipoCampo::Long;
}

} // namespace

// The widgets must exist before the key filters are installed on them, so construir comes first.
// Nothing here may read tabla or modelo, which the opener sets after construction.
frmModificar::frmModificar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmModificar"));
    construir();
    InstalarTeclasVentana(this);
    InstalarPistaVacia(this);
    InstalarAtajos(this, {{QKeyCombination(Qt::ControlModifier, Qt::Key_S), [this] { CerrarVentana(this); }}});
    // Boxes 0 and 2 are the percentages and take whole numbers; the other four hold amounts and
    // take decimals.
    for (int i : {0, 2})
        InstalarFiltroEntero(bdCampo[size_t(i)]);
    for (int i : {1, 3, 4, 5})
        InstalarFiltroDecimal(bdCampo[size_t(i)], true);
    for (int i = 0; i < 2; ++i)
        for (QLineEdit* c : {txtDesde[size_t(i)], txtHasta[size_t(i)]})
            c->installEventFilter(this);
    // Qt calls the filter installed last first, so this window sees Up and Down in the percentage
    // boxes before any filter placed on them earlier.
    for (int i : {0, 2})
        bdCampo[size_t(i)]->installEventFilter(this);
    // The integer divisions give 626 by 396 pixels.
    resize(9400 / 15, 5050 / 15 + 60);
}

// Lays out the window in a grid, with the three blocks built by the construir... helpers placed in
// it. The helpers also fill members used further down: optSeleccion and optBusqueda for the button
// group, and entries 2 and 3 of etiCampo_ for the naming loop.
void frmModificar::construir()
{
    auto* raiz = new QGridLayout(this);
    auto* campo = new QHBoxLayout;
    etiCampo_[0] = new QLabel(QStringLiteral("Campo a modificar:"), this);
    comCampoModificar = new QComboBox(this);
    comCampoModificar->setObjectName(QStringLiteral("comCampoModificar"));
    comCampoModificar->setMinimumContentsLength(18);
    etiCampo_[0]->setBuddy(comCampoModificar);
    campo->addWidget(etiCampo_[0]);
    campo->addWidget(comCampoModificar, 1);
    raiz->addLayout(campo, 0, 0);
    raiz->addWidget(construirNuevoValor(), 1, 0);

    lvModificar = ListaOrdenable(this, QStringLiteral("lvModificar"));
    lvModificar->setMinimumSize(5550 / 15, 3120 / 15);
    raiz->addWidget(lvModificar, 0, 1, 2, 1);

    etiCampo_[1] = new QLabel(this);
    raiz->addWidget(etiCampo_[1], 2, 0, 1, 2);
    optTodos = Opcion(this, "optTodos", QString());
    optTodos->setChecked(true);
    raiz->addWidget(optTodos, 3, 0, 1, 2);
    raiz->addWidget(construirSeleccion(), 4, 0);
    raiz->addWidget(construirBusqueda(), 4, 1);
    // The three buttons have different parents, and Qt makes radio buttons exclude each other by
    // themselves only under one parent. Without this group, "all", "ranges" and "search" could be
    // checked at once.
    auto* registros = new QButtonGroup(this);
    for (QRadioButton* o : {optTodos, optSeleccion, optBusqueda})
        registros->addButton(o);

    auto* opciones = new QVBoxLayout;
    etiCampo_[4] = new QLabel(QStringLiteral("Opciones:"), this);
    chkRedondear = new QCheckBox(QStringLiteral("Redondear nuevos valores"), this);
    chkRedondear->setObjectName(QStringLiteral("chkRedondear"));
    chkRedondear->setChecked(true);
    chkResumen = new QCheckBox(QStringLiteral("Mostrar resumen"), this);
    chkResumen->setObjectName(QStringLiteral("chkResumen"));
    chkResumen->setChecked(true);
    chkAjustar = new QCheckBox(QStringLiteral("Ajustar a la suma de sus componentes"), this);
    chkAjustar->setObjectName(QStringLiteral("chkAjustar"));
    // Stays hidden and unchecked unless ajustarModo ticks it, so p.ajustar is false in the other
    // modes.
    chkAjustar->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{etiCampo_[4], chkRedondear, chkResumen, chkAjustar})
        opciones->addWidget(w);
    raiz->addLayout(opciones, 5, 0);

    auto* abajo = new QVBoxLayout;
    auto* botones = new QHBoxLayout;
    btnComando[0] = new QPushButton(QStringLiteral("&Iniciar Proceso"), this);
    btnComando[1] = new QPushButton(QStringLiteral("&Salir"), this);
    botones->addStretch();
    for (int i = 0; i < 2; ++i) {
        btnComando[size_t(i)]->setObjectName(QStringLiteral("btnComando_%1").arg(i));
        botones->addWidget(btnComando[size_t(i)]);
    }
    abajo->addLayout(botones);
    etiCampo_[5] = new QLabel(this);
    etiCampo_[5]->hide();
    pbModificar = new QProgressBar(this);
    pbModificar->setObjectName(QStringLiteral("pbModificar"));
    pbModificar->setRange(0, 100);
    pbModificar->hide();
    abajo->addWidget(etiCampo_[5]);
    abajo->addWidget(pbModificar);
    abajo->addStretch();
    raiz->addLayout(abajo, 5, 1);
    raiz->setColumnStretch(1, 1);
    // Runs after all six labels are in the map, so each gets its object name from its key.
    for (const auto& [i, l] : etiCampo_)
        l->setObjectName(QStringLiteral("etiCampo_%1").arg(i));

    // This signal also fires while prepara_formulario clears and fills the combo; the handler only
    // rewrites a title, so the extra calls do no harm.
    connect(comCampoModificar, &QComboBox::currentIndexChanged, this, [this] { comCampoModificar_Click(); });
    connect(optTodos, &QRadioButton::clicked, this, [this] { optTodos_Click(); });
    connect(optSeleccion, &QRadioButton::clicked, this, [this] { optSeleccion_Click(); });
    connect(optBusqueda, &QRadioButton::clicked, this, [this] { optBusqueda_Click(); });
    connect(btnComando[0], &QPushButton::clicked, this, [this] { procesar(); });
    connect(btnComando[1], &QPushButton::clicked, this, [this] { CerrarVentana(this); });
}

// Builds the six operation rows. Row i holds the button with id i in operaciones_ and uses
// bdCampo[i], and procesar relies on that match to find the value of the checked operation.
QWidget* frmModificar::construirNuevoValor()
{
    frameNuevoValor = new QGroupBox(this);
    frameNuevoValor->setObjectName(QStringLiteral("frameNuevoValor"));
    auto* g = new QGridLayout(frameNuevoValor);
    optAumentaPorcentaje = Opcion(frameNuevoValor, "optAumentaPorcentaje", QStringLiteral("Aumenta un Porcentaje:"));
    optAumentaFijo = Opcion(frameNuevoValor, "optAumentaFijo", QStringLiteral("Aumenta un Valor Fijo:"));
    optDisminuyePorcentaje =
        Opcion(frameNuevoValor, "optDisminuyePorcentaje", QStringLiteral("Disminuye un Porcentaje:"));
    optDisminuyeFijo = Opcion(frameNuevoValor, "optDisminuyeFijo", QStringLiteral("Disminuye un Valor Fijo:"));
    optEstableceFijo = Opcion(frameNuevoValor, "optEstableceFijo", QStringLiteral("Se establece en un valor fijo:"));
    optFuncion = Opcion(frameNuevoValor, "optFuncion", QStringLiteral("Función:"));
    optEstableceFijo->setChecked(true);
    operaciones_ = new QButtonGroup(this);
    // The position in this array becomes the button id, which procesar casts to
    // OperacionModificar. Reordering it means reordering the values of that enum and the box
    // numbers used in this file as well.
    const QRadioButton* filas[] = {optAumentaPorcentaje, optAumentaFijo,   optDisminuyePorcentaje,
                                   optDisminuyeFijo,     optEstableceFijo, optFuncion};
    for (int i = 0; i < 6; ++i) {
        // The array was declared with pointers to const; the buttons themselves are not const, so
        // the cast is valid and lets them be added to the group and the layout.
        auto* o = const_cast<QRadioButton*>(filas[i]);
        operaciones_->addButton(o, i);
        g->addWidget(o, i, 0);
        // Three characters are enough for the percentages, whose spinner stops at 999; the amounts
        // get fourteen.
        bdCampo[size_t(i)] = Caja(frameNuevoValor, QStringLiteral("bdCampo_%1").arg(i), i == 0 || i == 2 ? 3 : 14);
        // clicked comes from the user and not from setChecked, so choosing an operation in code,
        // as ajustarModo does, does not move the focus.
        connect(o, &QRadioButton::clicked, this, [this, o] { operacion_Click(o); });
    }
    for (int i : {0, 2}) {
        bdCampo[size_t(i)]->setText(QStringLiteral("0"));
        bdCampo[size_t(i)]->setMaximumWidth(50);
        updownCampo[i] = Flechas(frameNuevoValor, QStringLiteral("updownCampo_%1").arg(i), bdCampo[size_t(i)]);
        auto* fila = new QHBoxLayout;
        fila->addWidget(bdCampo[size_t(i)]);
        fila->addWidget(updownCampo[i]);
        // The label keys do not follow the row: row 0 uses label 2 and row 2 uses label 3, because
        // 0 and 1 belong to the field caption and the record caption.
        etiCampo_[i == 0 ? 2 : 3] = new QLabel(QStringLiteral("%"), frameNuevoValor);
        fila->addWidget(etiCampo_[i == 0 ? 2 : 3]);
        fila->addStretch();
        g->addLayout(fila, i, 1, 1, 3);
    }
    for (int i : {1, 3, 4})
        g->addWidget(bdCampo[size_t(i)], i, 1, 1, 3);
    comFuncion = new QComboBox(frameNuevoValor);
    comFuncion->setObjectName(QStringLiteral("comFuncion"));
    comOperador = new QComboBox(frameNuevoValor);
    comOperador->setObjectName(QStringLiteral("comOperador"));
    g->addWidget(comFuncion, 5, 1);
    g->addWidget(comOperador, 5, 2);
    // The function row shares its line among field, operator and operand, so its box goes in
    // column 3 instead of spanning three columns like the others.
    g->addWidget(bdCampo[5], 5, 3);
    g->setColumnStretch(1, 1);
    return frameNuevoValor;
}

// Builds the range option with its two rows of tick box, field and limits. The frame starts
// disabled because optTodos is the initial choice; optSeleccion_Click opens it.
QWidget* frmModificar::construirSeleccion()
{
    auto* marco = new QWidget(this);
    auto* v = new QVBoxLayout(marco);
    v->setContentsMargins(0, 0, 0, 0);
    optSeleccion = Opcion(marco, "optSeleccion", QString());
    v->addWidget(optSeleccion);
    frameSeleccion = new QGroupBox(marco);
    frameSeleccion->setObjectName(QStringLiteral("frameSeleccion"));
    frameSeleccion->setEnabled(false);
    auto* g = new QGridLayout(frameSeleccion);
    for (int i = 0; i < 2; ++i) {
        const size_t n = size_t(i);
        chkSeleccion[n] = new QCheckBox(frameSeleccion);
        chkSeleccion[n]->setObjectName(QStringLiteral("chkSeleccion_%1").arg(i));
        comSeleccion[n] = new QComboBox(frameSeleccion);
        comSeleccion[n]->setObjectName(QStringLiteral("comSeleccion_%1").arg(i));
        comSeleccion[n]->setMinimumContentsLength(12);
        etiDesde[n] = new QLabel(QStringLiteral("Desde:"), frameSeleccion);
        etiDesde[n]->setObjectName(QStringLiteral("etiDesde_%1").arg(i));
        txtDesde[n] = Caja(frameSeleccion, QStringLiteral("txtDesde_%1").arg(i), 14);
        etiHasta[n] = new QLabel(QStringLiteral("Hasta:"), frameSeleccion);
        etiHasta[n]->setObjectName(QStringLiteral("etiHasta_%1").arg(i));
        txtHasta[n] = Caja(frameSeleccion, QStringLiteral("txtHasta_%1").arg(i), 14);
        int c = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{chkSeleccion[n], comSeleccion[n], etiDesde[n], txtDesde[n],
                                                          etiHasta[n], txtHasta[n]})
            g->addWidget(w, i, c++);
        // Called by hand once, as an unticked box emits no signal at the start: it hides the field
        // and limits of the row.
        chkSeleccion_Click(i);
        // toggled, unlike clicked, also fires for setChecked, so the row hides itself when
        // optTodos_Click unticks it from code.
        connect(chkSeleccion[n], &QCheckBox::toggled, this, [this, i] { chkSeleccion_Click(i); });
    }
    v->addWidget(frameSeleccion);
    return marco;
}

// Builds the text search option. The three comparison buttons share frameBusqueda as parent, so
// they exclude each other without a button group and stay apart from the record choice, whose
// button sits outside the frame.
QWidget* frmModificar::construirBusqueda()
{
    auto* marco = new QWidget(this);
    auto* v = new QVBoxLayout(marco);
    v->setContentsMargins(0, 0, 0, 0);
    optBusqueda = Opcion(marco, "optBusqueda", QString());
    v->addWidget(optBusqueda);
    frameBusqueda = new QGroupBox(marco);
    frameBusqueda->setObjectName(QStringLiteral("frameBusqueda"));
    frameBusqueda->setEnabled(false);
    auto* g = new QGridLayout(frameBusqueda);
    comBusqueda = new QComboBox(frameBusqueda);
    comBusqueda->setObjectName(QStringLiteral("comBusqueda"));
    texBusqueda = Caja(frameBusqueda, QStringLiteral("texBusqueda"), 14);
    optBusEmpieza = Opcion(frameBusqueda, "optBusEmpieza", QStringLiteral("Empieza por"));
    optBusContiene = Opcion(frameBusqueda, "optBusContiene", QStringLiteral("Contiene"));
    optBusTermina = Opcion(frameBusqueda, "optBusTermina", QStringLiteral("Termina por"));
    optBusContiene->setChecked(true);
    g->addWidget(comBusqueda, 0, 0);
    g->addWidget(texBusqueda, 0, 1, 1, 2);
    g->addWidget(optBusEmpieza, 1, 0);
    g->addWidget(optBusContiene, 1, 1);
    g->addWidget(optBusTermina, 1, 2);
    // Choosing a comparison sends the cursor back to the search text, so that typing can go on.
    for (QRadioButton* o : {optBusEmpieza, optBusContiene, optBusTermina})
        connect(o, &QRadioButton::clicked, this, [this] { texBusqueda->setFocus(Qt::OtherFocusReason); });
    v->addWidget(frameBusqueda);
    return marco;
}

// Loading hangs on the show and not on the constructor, because by then the opener has set tabla
// and modelo.
void frmModificar::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    CargarAlMostrar(this, cargada_, [this] { Form_Load(); });
}

void frmModificar::Form_Load()
{
    prepara_formulario();
    CentrarFormulario(this, true);
    dlg::QuitarCursorEspera();
}

// Writes the captions for tabla and fills the lists from the open company. The combos are emptied
// first, so filling them again does not duplicate entries.
void frmModificar::prepara_formulario()
{
    lvModificar->clear();
    lvModificar->setColumnCount(0);
    setWindowTitle(QStringLiteral("Modificación de ") + tabla);
    etiCampo_[1]->setText(tabla + QStringLiteral(" donde se producirá la modificación:"));
    optSeleccion->setText(QStringLiteral("Selección de ") + tabla);
    optBusqueda->setText(QStringLiteral("Búsqueda de ") + tabla);
    optTodos->setText((EsMasculino(tabla) ? QStringLiteral("Todos los ") : QStringLiteral("Todas las ")) + tabla);
    for (QComboBox* c : {comCampoModificar, comFuncion, comOperador, comSeleccion[0], comSeleccion[1], comBusqueda})
        c->clear();
    comOperador->addItems({QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/")});
    comOperador->setCurrentIndex(0);

    // gBD is dereferenced in the lines below, so the company must be opened before them.
    AsegurarBDEmpresa();
    // Keyed by field name, the same text the range combos show; teclaRango and salirDeRango look
    // up the type of the selected field here.
    tipos_ = TiposCampos(*gBD, tabla);
    const QStringList todos = CamposTabla(*gBD, tabla);
    const QStringList modificables = CamposModificables(*gBD, tabla, modelo);
    // Any field of the table can pick out records, but only those from CamposModificables can be
    // changed or feed the function.
    for (QComboBox* c : {comSeleccion[0], comSeleccion[1], comBusqueda})
        c->addItems(todos);
    for (QComboBox* c : {comCampoModificar, comFuncion})
        c->addItems(modificables);
    // An empty list keeps index -1, that is, no selection.
    for (QComboBox* c : {comCampoModificar, comFuncion, comSeleccion[0], comSeleccion[1], comBusqueda})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    // With no modifiable field the index may never change and send no signal, so the frame title
    // is set explicitly.
    comCampoModificar_Click();
    // Must come last: it replaces the window title and picks entries from the combos just filled.
    ajustarModo();
}

// Applies the fixed settings of a price mode over the general form. Plain field changes
// (ModeloCampos) return at once and keep everything editable.
void frmModificar::ajustarModo()
{
    if (modelo == ModeloCampos)
        return;
    setWindowTitle(TituloModificar(tabla, modelo));
    // These modes take no operation from the user: rounding and adjusting are ticked and locked,
    // and the operations, their boxes, the spinners and the function row are disabled. The field
    // combo stays open.
    if (ModoAjusta(modelo)) {
        chkRedondear->setChecked(true);
        chkRedondear->setEnabled(false);
        chkAjustar->show();
        chkAjustar->setChecked(true);
        chkAjustar->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{comFuncion, comOperador, bdCampo[5]})
            w->setEnabled(false);
        for (QAbstractButton* o : operaciones_->buttons())
            o->setEnabled(false);
        for (int i = 0; i < 5; ++i)
            bdCampo[size_t(i)]->setEnabled(false);
        for (auto& [i, s] : updownCampo)
            s->setEnabled(false);
    } else if (ModoEuros(modelo)) {
        // Pesetas become euros as a division by the fixed rate: field "/" 166,386, so 1000 pesetas
        // come to about 6,01 euros. Operator and operand are locked, and rounding is off and
        // locked too.
        optFuncion->setChecked(true);
        // On a combo that is not editable this selects the entry with that text, so "/" has to be
        // among the operators prepara_formulario added.
        comOperador->setCurrentText(QStringLiteral("/"));
        comOperador->setEnabled(false);
        bdCampo[5]->setText(QStringLiteral("166,386"));
        bdCampo[5]->setEnabled(false);
        etiCampo_[4]->hide();
        chkRedondear->setChecked(false);
        chkRedondear->setEnabled(false);
        chkAjustar->hide();
        if (modelo == ModeloComponentesEuros) {
            // Components convert only their price, so both the field changed and the field read
            // are pinned to "Precio". If that name is not among the modifiable fields,
            // ErrCampoNoExiste is raised instead of leaving another field selected.
            for (QComboBox* c : {comCampoModificar, comFuncion}) {
                const int i = c->findText(QStringLiteral("Precio"));
                if (i < 0)
                    db::Lanzar(db::ErrCampoNoExiste, tabla + QStringLiteral(".Precio"));
                c->setCurrentIndex(i);
                c->setEnabled(false);
            }
        }
    }
}

void frmModificar::comCampoModificar_Click()
{
    frameNuevoValor->setTitle(QStringLiteral("Nuevo valor para el campo ") + comCampoModificar->currentText());
}

// Moves the cursor to the value box of the chosen operation. Id 5, the function, is left out since
// its row starts with combos, and -1 would mean a button outside the group.
void frmModificar::operacion_Click(QRadioButton* opcion)
{
    const int i = operaciones_->id(opcion);
    if (i >= 0 && i < 5)
        bdCampo[size_t(i)]->setFocus(Qt::OtherFocusReason);
}

// Also serves optBusqueda_Click, which needs the ranges closed in the same way. Unticking each box
// hides its row through toggled; the limits typed there are kept.
void frmModificar::optTodos_Click()
{
    frameSeleccion->setEnabled(false);
    for (QCheckBox* c : chkSeleccion) {
        c->setChecked(false);
        c->setEnabled(false);
    }
}

void frmModificar::optSeleccion_Click()
{
    frameSeleccion->setEnabled(true);
    for (QCheckBox* c : chkSeleccion)
        c->setEnabled(true);
    frameBusqueda->setEnabled(false);
}

void frmModificar::optBusqueda_Click()
{
    frameBusqueda->setEnabled(true);
    optTodos_Click();
    comBusqueda->setFocus(Qt::OtherFocusReason);
}

// The state of the tick box alone decides whether the row is visible, so it can be called at any
// time, as construirSeleccion does.
void frmModificar::chkSeleccion_Click(int i)
{
    const size_t n = size_t(i);
    const bool ver = chkSeleccion[n]->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{comSeleccion[n], etiDesde[n], txtDesde[n], etiHasta[n], txtHasta[n]})
        w->setVisible(ver);
}

// Tells range boxes from the others for the whole form: 0 or 1 is the row, -1 is any other box.
// Callers must check for -1 before using it as an index.
int frmModificar::filaDeRango(QLineEdit* caja) const
{
    for (int i = 0; i < 2; ++i)
        if (caja == txtDesde[size_t(i)] || caja == txtHasta[size_t(i)])
            return i;
    return -1;
}

// Filters one key according to the type of the field chosen in that row. Returns true when the key
// has been dealt with here and must not reach the box. The caller must already know that caja is a
// range box, because its row is used as an index unchecked.
bool frmModificar::teclaRango(QLineEdit* caja, QEvent* e)
{
    const auto* k = static_cast<QKeyEvent*>(e);
    const QString texto = k->text();
    // Arrows, function keys and other keys without a single character pass through, as do Ctrl and
    // Alt combinations, so copy and paste shortcuts keep working.
    if (texto.size() != 1 || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // A field that is not in tipos_ counts as Text and is not filtered.
    const db::TipoCampo tipo =
        tipos_.value(comSeleccion[size_t(filaDeRango(caja))]->currentText(), db::TipoCampo::Text);
    const int16_t tecla = int16_t(texto.at(0).unicode());
    int16_t queda = tecla;
    if (EsDecimal(tipo))
        queda = FiltrarTeclaDecimal(tecla, true, caja->text());
    else if (EsEntero(tipo))
        queda = FiltrarTeclaEntero(tecla);
    // An unchanged key is left to the normal handling of the box. A different one is inserted in
    // its place, and 0 means the key is dropped.
    if (queda == tecla)
        return false;
    if (queda != 0)
        caja->insert(QString(QChar(char16_t(queda))));
    return true;
}

// Returns true for boxes outside the ranges, so procesar can pass whatever box has the focus.
// Empty limits are accepted for every type.
bool frmModificar::salirDeRango(QLineEdit* caja)
{
    const int fila = filaDeRango(caja);
    if (fila < 0)
        return true;
    const db::TipoCampo tipo = tipos_.value(comSeleccion[size_t(fila)]->currentText(), db::TipoCampo::Text);
    if (EsDecimal(tipo) && !caja->text().isEmpty()) {
        caja->setText(Formato(db::Variant(ValSimple(caja->text()))));
    } else if (tipo == db::TipoCampo::Date && !caja->text().isEmpty()) {
        // Only a date that FechaValidada rejects gives false, which is what stops procesar;
        // ValidarFecha is called on the box in both cases.
        if (!FechaValidada(caja->text())) {
            ValidarFecha(caja);
            return false;
        }
        ValidarFecha(caja);
    }
    return true;
}

bool frmModificar::eventFilter(QObject* objeto, QEvent* e)
{
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    // qobject_cast gives null for anything but a line edit, and filaDeRango gives -1 for the other
    // boxes, so this block handles range boxes alone. A popup menu or a switch to another window
    // does not count as leaving the box. The answer of salirDeRango is ignored here: the focus
    // moves on even after a refused date, and procesar asks again.
    if (caja && filaDeRango(caja) >= 0) {
        if (e->type() == QEvent::KeyPress && teclaRango(caja, e))
            return true;
        // Leaving the window (closing it, or going to "&Salir") checks nothing: the box's text reaches no run.
        if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason &&
            static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason && !cerrando_ &&
            QApplication::focusWidget() != btnComando[1])
            salirDeRango(caja);
    }
    // Up and Down in a percentage box step its spinner.
    if ((caja == bdCampo[0] || caja == bdCampo[2]) && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
            QSpinBox* s = updownCampo.at(caja == bdCampo[0] ? 0 : 2);
            // The spinner takes the text of the box before stepping: with "12", Up sets it to 12,
            // steps to 13, and valueChanged writes "13" back. At 0 and 999 the step stops, as the
            // spinner does not wrap.
            s->setValue(ValEntero(caja->text()));
            tecla == Qt::Key_Up ? s->stepUp() : s->stepDown();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, e);
}

void frmModificar::closeEvent(QCloseEvent* e)
{
    // Set while the close is being handled, before the window hides, so the loss of focus that
    // hiding causes does not check a half-typed date.
    cerrando_ = true;
    QWidget::closeEvent(e);
}

// Progress callback of ModificarRegistros, called while the change is running. The first call of a
// run resets the bar before showing it, so the end value of the previous run does not appear.
void frmModificar::avance(int porcentaje)
{
    if (!pbModificar->isVisible()) {
        pbModificar->setValue(pbModificar->minimum());
        pbModificar->show();
    }
    // The run holds a transaction: the bar is painted now, without a turn of the event loop.
    if (pbModificar->value() != porcentaje) {
        // repaint draws at once, where update would wait for the event loop; a repeated percentage
        // is skipped to spare the drawing.
        pbModificar->setValue(porcentaje);
        pbModificar->repaint();
    }
}

// Nothing is cleared or written until the range boxes pass and the user confirms, so turning back
// at either point leaves the previous list on screen.
void frmModificar::procesar()
{
    // The box being left commits first: a range box tidies its number or refuses its date. So does every range
    // box the run reads, for one left on the way to "&Salir" was not checked then.
    if (auto* foco = qobject_cast<QLineEdit*>(QApplication::focusWidget()); foco && !salirDeRango(foco))
        return;
    if (optSeleccion->isChecked())
        for (int i = 0; i < 2; ++i)
            if (chkSeleccion[size_t(i)]->isChecked())
                for (QLineEdit* caja : {txtDesde[size_t(i)], txtHasta[size_t(i)]})
                    if (!salirDeRango(caja))
                        return;
    if (dlg::MsgBox(QStringLiteral("¿Confirma el inicio del proceso?"), dlg::Icono::Pregunta, dlg::Botones::SiNo,
                    windowTitle()) != dlg::Respuesta::Si)
        return;
    lvModificar->clear();
    lvModificar->setColumnCount(0);
    etiCampo_[5]->hide();
    // With sorting still on from an earlier run, the tree would reorder the rows as they are
    // added; with it off they keep the order of the result.
    lvModificar->setSortingEnabled(false);
    lvModificar->header()->setSortIndicatorShown(false);

    PeticionModificar p;
    p.tabla = tabla;
    p.modelo = modelo;
    p.campo = comCampoModificar->currentText();
    // The id is both the operation and the box number: "Se establece en un valor fijo" is 4 and
    // reads bdCampo[4], while the function is 5 and reads its operand from bdCampo[5]. checkedId
    // is -1 with nothing checked, and max turns that into 0 to keep the index valid.
    p.operacion = OperacionModificar(std::max(0, operaciones_->checkedId()));
    p.valor = bdCampo[size_t(std::max(0, operaciones_->checkedId()))]->text();
    p.campoFuncion = comFuncion->currentText();
    p.operador = comOperador->currentText();
    if (optSeleccion->isChecked()) {
        p.seleccion = SeleccionModificar::Rangos;
        // Only ticked rows become ranges; with neither ticked, rangos goes out empty.
        for (int i = 0; i < 2; ++i)
            if (chkSeleccion[size_t(i)]->isChecked())
                p.rangos.push_back(
                    {comSeleccion[size_t(i)]->currentText(), txtDesde[size_t(i)]->text(), txtHasta[size_t(i)]->text()});
    } else if (optBusqueda->isChecked()) {
        p.seleccion = SeleccionModificar::Busqueda;
        p.campoBusqueda = comBusqueda->currentText();
        p.textoBusqueda = texBusqueda->text();
        p.comparacion = optBusEmpieza->isChecked()   ? ComparacionBusqueda::EmpiezaPor
                        : optBusTermina->isChecked() ? ComparacionBusqueda::TerminaPor
                                                     : ComparacionBusqueda::Contiene;
    }
    p.redondear = chkRedondear->isChecked();
    p.ajustar = chkAjustar->isChecked();
    // Declared outside the try because the notice about rejected records reads it afterwards.
    ResultadoModificar r;
    try {
        // Lives inside the try block, so it is destroyed before an error or a notice is shown.
        dlg::CursorEspera espera;
        AsegurarBDEmpresa();
        r = ModificarRegistros(*gBD, p, [this](int v) { avance(v); });
        mostrarResultado(r);
    } catch (const ErrorJurn& e) {
        // The list was emptied before the run, so after a failed change no rows from an earlier
        // one remain to be taken for its result.
        pbModificar->hide();
        MostrarError(e);
        return;
    }
    pbModificar->hide();
    // the records changed are committed and listed: those left as they were are named after it
    if (const QString aviso = AvisoRechazados(r, p.campo); !aviso.isEmpty())
        dlg::MsgBox(aviso, dlg::Icono::Informacion, dlg::Botones::Aceptar, windowTitle());
    lvModificar->setFocus(Qt::OtherFocusReason);
}

// Fills headers, rows, column widths and the summary from the result. It works with exactly four
// columns, so r.columnas and each row must supply at least four entries.
void frmModificar::mostrarResultado(const ResultadoModificar& r)
{
    QStringList cabeceras;
    for (const ColumnaModificar& c : r.columnas)
        cabeceras << c.cabecera;
    lvModificar->setHeaderLabels(cabeceras);
    const QFontMetrics medida(lvModificar->font());
    // Two letters "M" of the current font serve as padding: with a header of 60 pixels and a
    // margin of 20, the column starts at 80, and a cell of 95 in one of the first two columns
    // widens it to 115.
    const int margen = medida.horizontalAdvance(QStringLiteral("MM"));
    std::array<int, 4> anchos{};
    for (size_t c = 0; c < 4; ++c) {
        anchos[c] = medida.horizontalAdvance(cabeceras[int(c)]) + margen;
        const Qt::Alignment a = r.columnas[c].izquierda ? Qt::AlignLeft : Qt::AlignRight;
        lvModificar->headerItem()->setTextAlignment(int(c), a | Qt::AlignVCenter);
    }
    QList<QTreeWidgetItem*> filas;
    filas.reserve(qsizetype(r.filas.size()));
    for (const auto& celdas : r.filas) {
        auto* fila = new QTreeWidgetItem({celdas[0], celdas[1], celdas[2], celdas[3]});
        for (size_t c = 0; c < 4; ++c) {
            fila->setTextAlignment(int(c),
                                   (r.columnas[c].izquierda ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            // the first two columns widen to their cells; the others keep the width of their header
            if (c < 2)
                anchos[c] = std::max(anchos[c], medida.horizontalAdvance(celdas[c]) + margen);
        }
        filas.append(fila);
    }
    // The items are built without a parent and added in one call; from then on the tree owns and
    // deletes them.
    lvModificar->addTopLevelItems(filas);
    for (size_t c = 0; c < 4; ++c)
        lvModificar->setColumnWidth(int(c), anchos[c]);
    if (chkResumen->isChecked()) {
        // registros includes the rejected records, so they are subtracted: 120 records with 3
        // rejected are announced as 117.
        const auto modificados = int32_t(r.registros - long(r.rechazados.size()));
        etiCampo_[5]->setText(tabla + QStringLiteral(" modificados: ") + Formato(db::Variant(modificados)));
        etiCampo_[5]->show();
    } else {
        etiCampo_[5]->hide();
    }
}
