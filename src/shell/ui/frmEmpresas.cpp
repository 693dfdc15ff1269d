/*
 * Shows the company row for editing, saves it, and in new-company mode creates a company from the
 * same boxes. The first show runs Form_Load, which reads the row, and then Form_Activate, which
 * sets the focus or enters the new-company mode. Typing reaches marcarModificado, which turns on
 * save and cancel; `cargando_` keeps it quiet while code fills the boxes. `leida_` holds the row
 * as read, and a save is refused when the file no longer matches it. One event filter serves the
 * keys, focus steps and status hints of the controls.
 */
#include "shell/ui/frmEmpresas.h"

#include "common/AbrirEmpresa.h"
#include "common/BusquedaControles.h"
#include "common/BusquedaRegistros.h"
#include "common/CrearEmpresa.h"
#include "common/EdicionEnCurso.h"
#include "common/EmpresaFicheros.h"
#include "common/FiltroTeclas.h"
#include "common/FormatoValores.h"
#include "common/IconosBarra.h"
#include "common/MostrarError.h"
#include "common/ProvinciaNIF.h"
#include "common/RutinasVentana.h"
#include "common/TextoControl.h"
#include "common/TrasGuardar.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/os/Escritorio.h"
#include "platform/os/Reloj.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"
#include "shell/DatosEmpresa.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

using shell::FichaEmpresa;

namespace {

const QString kTituloVentana = QStringLiteral("Datos de Empresa");
const QString kPreguntaSalir =
    QStringLiteral("Los datos de la empresa han sufrido modificaciones. ¿Desea guardar los cambios?");
const QString kPreguntaEnter = QStringLiteral("¿Guardar los datos de la empresa actual?");

// The boxes: index, caption, input limit (0 for none), digits only, tab (0 General, 1 Configuración).
struct DefCaja
{
    int indice;
    const char* titulo;
    int limite;
    bool digitos;
    int pestana;
};
// The order of the rows is also the order in which Tab, Enter and Esc walk the boxes, since
// construir appends them to `orden_` as it goes. An index must be below 30 and appear once.
constexpr DefCaja kCajas[] = {
    {0, "Código:", 2, false, 0},
    {1, "Nombre:", 40, false, 0},
    {2, "Razon Social:", 40, false, 0},
    {28, "Año:", 4, false, 0},
    {27, "Actividad:", 40, false, 0},
    {3, "Domicilio:", 40, false, 0},
    {4, "Cod. Postal:", 5, true, 0},
    {5, "Población:", 40, false, 0},
    {6, "Provincia:", 25, false, 0},
    {7, "País:", 25, false, 0},
    {8, "Telefono 1:", 17, false, 0},
    {9, "Telefono 2:", 17, false, 0},
    {10, "Fax:", 17, false, 0},
    {11, "E-Mail:", 50, false, 0},
    {12, "Web:", 50, false, 0},
    {13, "N.I.F:", 15, false, 0},
    {14, "Afiliación Seg. Social:", 15, false, 0},
    {15, "Reg. Mercantil:", 80, false, 0},
    {16, "Observaciones:", 0, false, 0},
    {18, "Decimales en Importes y Precios:", 1, true, 1},
    {19, "Decimales en Cantidades:", 1, true, 1},
    {20, "Decimales en Descuentos:", 1, true, 1},
    {29, "Decimales en Totales:", 1, true, 1},
    {21, "Cliente para Tickets en Efectivo:", 6, true, 1},
    {25, "Cliente para Tickets de Tarjeta:", 6, true, 1},
};
// The boxes with up and down arrows; esSpinner has to name the same ones, or the arrow keys and
// the buttons would disagree.
constexpr int kSpinners[] = {18, 19, 20, 29};
// Enter in this box offers to save, so it has to stay the last one in the walking order.
constexpr int kUltimo = 25;

bool esSpinner(int i)
{
    return i == 18 || i == 19 || i == 20 || i == 29;
}

} // namespace

frmEmpresas::frmEmpresas(QWidget* parent) : QWidget(parent)
{
    // Form_Initialize: the members start empty
    setObjectName(QStringLiteral("frmEmpresas"));
    setWindowTitle(kTituloVentana);
    setProperty("ContextoAyuda", 1002);
    setMouseTracking(true);
    construir();
}

frmEmpresas::~frmEmpresas() = default;

// Null both for an index out of range and for one with no box, such as 17.
QWidget* frmEmpresas::bdCampo(int indice) const
{
    return indice >= 0 && indice < 30 ? cajas_[static_cast<size_t>(indice)] : nullptr;
}

// Creates the controls as children of the window first, then the pages, which take them over by
// index. The boxes must therefore exist before either crearPestana method runs.
void frmEmpresas::construir()
{
    toolFichero = new QToolBar(this);
    toolFichero->setObjectName(QStringLiteral("toolFichero"));
    toolFichero->setIconSize(QSize(24, 24));
    // the icons every record window shows: a letter on a button would read as its access key, which the tabs hold
    const struct
    {
        QAction* frmEmpresas::*accion;
        const char* clave;
        const char* texto;
        const char* ayuda;
    } botones[] = {{&frmEmpresas::accGuardar_, "guardar", "Guardar", "Guardar (Ctrl+G)"},
                   {&frmEmpresas::accCancelar_, "cancelar", "Cancelar", "Cancelar (Ctrl+C)"},
                   {nullptr, nullptr, nullptr, nullptr},
                   {&frmEmpresas::accAyuda_, "ayuda", "Ayuda", "Ayuda (F1)"},
                   {&frmEmpresas::accSalir_, "salir", "Salir", "Salir (Ctrl+S)"}};
    // This first separator counts as a position: it is 1, save 2, cancel 3, the next separator 4,
    // help 5 and leave 6. pistaBarra depends on these numbers.
    toolFichero->addSeparator();
    for (const auto& b : botones) {
        if (!b.accion) {
            toolFichero->addSeparator();
            continue;
        }
        QAction* a = toolFichero->addAction(IconoBarra(QString::fromLatin1(b.clave)), QString::fromLatin1(b.texto));
        a->setObjectName(QString::fromLatin1(b.clave));
        a->setToolTip(QString::fromLatin1(b.ayuda));
        // The pointer to member stores the new action in the field named by the table row.
        this->*b.accion = a;
    }
    connect(accGuardar_, &QAction::triggered, this, [this] { guardar_registro(); });
    connect(accCancelar_, &QAction::triggered, this, &frmEmpresas::cancelar_edicion);
    connect(accAyuda_, &QAction::triggered, this, [] { os::AyudaContexto(1002); });
    connect(accSalir_, &QAction::triggered, this, &frmEmpresas::salir);
    for (QAction* a : toolFichero->actions())
        if (QWidget* b = toolFichero->widgetForAction(a)) {
            // Without tracking, a button would send mouse moves only while a mouse button is held,
            // and the hints rely on them.
            b->setMouseTracking(true);
            b->installEventFilter(this);
        }

    for (const auto& d : kCajas) {
        const auto i = static_cast<size_t>(d.indice);
        auto* eti = new QLabel(QString::fromUtf8(d.titulo), this);
        eti->setObjectName(QStringLiteral("etiCampo_%1").arg(d.indice));
        eti->setMouseTracking(true);
        eti->installEventFilter(this);
        etiCampo[i] = eti;
        QWidget* caja = nullptr;
        // Box 16 is the one that takes several lines; code that casts a box to QLineEdit must
        // leave it out.
        if (d.indice == 16) {
            auto* t = new QPlainTextEdit(this);
            t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            // Tab moves on to the next box instead of being typed into the notes.
            t->setTabChangesFocus(true);
            connect(t, &QPlainTextEdit::textChanged, this, &frmEmpresas::marcarModificado);
            caja = t;
        } else {
            auto* l = new QLineEdit(this);
            if (d.limite > 0)
                l->setMaxLength(d.limite);
            if (d.digitos)
                InstalarFiltroEntero(l);
            // textChanged also fires when code sets the text, so filling the boxes has to be done
            // with `cargando_` set, unless the change is meant to count as an edit.
            connect(l, &QLineEdit::textChanged, this, &frmEmpresas::marcarModificado);
            caja = l;
        }
        caja->setObjectName(QStringLiteral("bdCampo_%1").arg(d.indice));
        caja->setProperty("Index", d.indice);
        eti->setBuddy(caja);
        caja->installEventFilter(this);
        caja->setMouseTracking(true);
        cajas_[i] = caja;
        orden_.append(caja);
    }
    cajas_[kUltimo]->setProperty("Tag", QStringLiteral("ULTIMO"));
    // what these boxes do on leaving is part of the edit that a save takes first
    for (int i : {4, 13, 21, 25})
        edicion::RegistrarSalida(cajas_[static_cast<size_t>(i)], [this, i] { return salirDeCaja(i); });
    for (int i : {0, 1}) {
        QFont f = cajas_[static_cast<size_t>(i)]->font();
        f.setBold(true);
        cajas_[static_cast<size_t>(i)]->setFont(f);
    }
    // E-mail and web are coloured like links; the double click itself is handled in eventFilter.
    for (int i : {11, 12}) {
        auto* l = static_cast<QLineEdit*>(cajas_[static_cast<size_t>(i)]);
        QPalette p = l->palette();
        p.setColor(QPalette::Text, QColor(0, 0, 0xc0));
        l->setPalette(p);
        l->setCursor(Qt::PointingHandCursor);
        l->setToolTip(i == 11 ? QStringLiteral("Doble clic para escribir un correo")
                              : QStringLiteral("Doble clic para abrir la página"));
    }

    comEstado = new QComboBox(this);
    comEstado->setObjectName(QStringLiteral("comEstado"));
    comEstado->installEventFilter(this);
    connect(comEstado, &QComboBox::currentIndexChanged, this, &frmEmpresas::marcarModificado);
    chkRapidos = new QCheckBox(QStringLiteral("Tickets &Rapidos"), this);
    chkRapidos->setObjectName(QStringLiteral("chkRapidos"));
    chkRapidos->installEventFilter(this);
    connect(chkRapidos, &QCheckBox::toggled, this, &frmEmpresas::marcarModificado);
    // the tab order of the boxes: the Configuración tab ends with the state, the tick and the two customers
    orden_.insert(orden_.indexOf(cajas_[21]), comEstado);
    // Looking up box 21 again puts the tick after the combo, so the order ends 29, comEstado,
    // chkRapidos, 21, 25.
    orden_.insert(orden_.indexOf(cajas_[21]), chkRapidos);

    for (int i : {21, 25}) {
        auto* nombre = new QLabel(this);
        nombre->setObjectName(QStringLiteral("etiNombre_%1").arg(i));
        nombre->setMinimumWidth(220);
        nombre->setFrameShape(QFrame::StyledPanel);
        etiNombre[static_cast<size_t>(i)] = nombre;
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("btnBuscar_%1").arg(i));
        b->setText(QStringLiteral("..."));
        b->setToolTip(QStringLiteral("Busca un cliente"));
        // A click here leaves the focus in the box, so its leave step does not run before the
        // search.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, i] { buscarCliente(i); });
        btnBuscar[static_cast<size_t>(i)] = b;
    }

    timerBuscar_21 = new QTimer(this);
    timerBuscar_21->setObjectName(QStringLiteral("timerBuscar_21"));
    // The timer repeats, because a mouse move over the window clears the status text; the F4 hint
    // is back within 250 ms while the focus stays in a customer box.
    timerBuscar_21->setInterval(250);
    connect(timerBuscar_21, &QTimer::timeout, this, [] { MensajeEstado(QStringLiteral("  F4 Buscar Cliente ")); });

    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    tabFichero->installEventFilter(this);
    tabFichero->addTab(crearPestanaGeneral(), QStringLiteral("&General"));
    tabFichero->addTab(crearPestanaConfiguracion(), QStringLiteral("&Configuración"));
    // Connected after the tabs are added, since adding the first one already signals a change and
    // would move the focus during construction.
    connect(tabFichero, &QTabWidget::currentChanged, this, &frmEmpresas::tabFichero_Click);

    // Done once the pages hold the boxes, because moving a control to another parent window can
    // alter the focus chain.
    for (int k = 0; k + 1 < orden_.size(); ++k)
        QWidget::setTabOrder(orden_[k], orden_[k + 1]);

    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 4, 6, 6);
    capa->addWidget(toolFichero);
    capa->addWidget(tabFichero);
}

QWidget* frmEmpresas::crearPestanaGeneral()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    // Puts a caption in one column and its box in the next; `ancho` is the number of columns the
    // box spans.
    auto par = [&](int indice, int fila, int col, int ancho = 1) {
        g->addWidget(etiCampo[static_cast<size_t>(indice)], fila, col);
        g->addWidget(cajas_[static_cast<size_t>(indice)], fila, col + 1, 1, ancho);
    };
    // the boxes of each row, from the top: the left one and the right one (-1: the left one takes the whole row)
    const int filas[][2] = {{0, 28}, {1, -1}, {2, -1},  {27, -1}, {3, -1}, {4, 5},
                            {6, 7},  {8, 9},  {10, 13}, {11, 12}, {14, 15}};
    // The pair {4, 5} puts the postal code in columns 0 and 1 and the town in 2 and 3; {1, -1}
    // lets the name box span columns 1 to 3.
    for (int fila = 0; fila < int(std::size(filas)); ++fila) {
        const auto [izquierda, derecha] = filas[fila];
        par(izquierda, fila, 0, derecha < 0 ? 3 : 1);
        if (derecha >= 0)
            par(derecha, fila, 2);
    }
    // The pairs above fill rows 0 to 10, so the notes take row 11, which also gets the spare
    // height.
    g->addWidget(etiCampo[16], 11, 0, Qt::AlignTop);
    g->addWidget(cajas_[16], 11, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(11, 1);
    cajas_[0]->setMaximumWidth(60);
    cajas_[28]->setMaximumWidth(80);
    cajas_[4]->setMaximumWidth(90);
    cajas_[16]->setMinimumHeight(70);
    for (int i : {8, 9, 10, 13, 14})
        cajas_[static_cast<size_t>(i)]->setMinimumWidth(160);
    for (int i : {11, 12, 5, 15})
        cajas_[static_cast<size_t>(i)]->setMinimumWidth(200);
    return p;
}

QWidget* frmEmpresas::crearPestanaConfiguracion()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(8);
    int fila = 0;
    for (int i : kSpinners) {
        auto* caja = static_cast<QLineEdit*>(cajas_[static_cast<size_t>(i)]);
        caja->setMaximumWidth(40);
        caja->setAlignment(Qt::AlignRight);
        auto* arriba = new QToolButton(p);
        arriba->setArrowType(Qt::UpArrow);
        arriba->setFocusPolicy(Qt::NoFocus);
        arriba->setObjectName(QStringLiteral("updownCampo_%1_arriba").arg(i));
        auto* abajo = new QToolButton(p);
        abajo->setArrowType(Qt::DownArrow);
        abajo->setFocusPolicy(Qt::NoFocus);
        abajo->setObjectName(QStringLiteral("updownCampo_%1_abajo").arg(i));
        auto paso = [caja](int d) {
            if (!caja->isEnabled())
                return;
            // Keeps the value a single digit: 9 plus 1 stays 9, 0 minus 1 stays 0, and an empty
            // box counts as 0, so a step up gives 1.
            const int v = std::clamp(ValLargo(caja->text()) + d, 0, 9);
            caja->setText(QString::number(v));
        };
        connect(arriba, &QToolButton::clicked, caja, [paso] { paso(1); });
        connect(abajo, &QToolButton::clicked, caja, [paso] { paso(-1); });
        // This holder becomes the parent of the box, which puts the box two levels below its page;
        // mover allows for that. The name prefix shared with the arrows is what
        // controlesHabilitados searches for, among tool buttons alone.
        auto* updown = new QWidget(p);
        updown->setObjectName(QStringLiteral("updownCampo_%1").arg(i));
        auto* h = new QHBoxLayout(updown);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        h->addWidget(caja);
        h->addWidget(arriba);
        h->addWidget(abajo);
        h->addStretch();
        g->addWidget(etiCampo[static_cast<size_t>(i)], fila, 0);
        g->addWidget(updown, fila, 1, 1, 3);
        ++fila;
    }
    auto* etiEstado = new QLabel(QStringLiteral("&Estado Predeterminado para Recibos y Pagos"), p);
    etiEstado->setObjectName(QStringLiteral("etiEstado"));
    // Through the buddy, Alt+E on this caption leads to the combo.
    etiEstado->setBuddy(comEstado);
    g->addWidget(etiEstado, fila, 0);
    g->addWidget(comEstado, fila, 1, 1, 3, Qt::AlignLeft);
    ++fila;
    g->addWidget(chkRapidos, fila, 1, 1, 3);
    ++fila;
    for (int i : {21, 25}) {
        auto* caja = cajas_[static_cast<size_t>(i)];
        caja->setMaximumWidth(80);
        g->addWidget(etiCampo[static_cast<size_t>(i)], fila, 0);
        g->addWidget(caja, fila, 1);
        g->addWidget(btnBuscar[static_cast<size_t>(i)], fila, 2);
        g->addWidget(etiNombre[static_cast<size_t>(i)], fila, 3);
        ++fila;
    }
    g->setColumnStretch(3, 1);
    // An empty last row takes the spare height and keeps the others together at the top.
    g->setRowStretch(fila, 1);
    return p;
}

// ---- the window's own procedures

void frmEmpresas::inicializar_textos()
{
    // Filling the combo changes its index, which would otherwise mark the company as modified.
    cargando_ = true;
    comEstado->clear();
    comEstado->addItems({QStringLiteral("Pagado"), QStringLiteral("Pendiente")});
    comEstado->setCurrentIndex(0);
    cargando_ = false;
}

// Puts back the earlier value of `cargando_` instead of false, because ponerRegistro reaches this
// through vaciar and still needs the flag set afterwards. Despite its name it clears the boxes of
// both tabs.
void frmEmpresas::limpia_pestaña_general()
{
    const bool antes = cargando_;
    cargando_ = true;
    for (QWidget* c : cajas_)
        if (c)
            PonerTexto(c, QString());
    chkRapidos->setChecked(false);
    comEstado->setCurrentIndex(0);
    cargando_ = antes;
}

void frmEmpresas::limpia_todo()
{
    limpia_pestaña_general();
}

// Leaves a blank window with no company and no edit in progress.
void frmEmpresas::vaciar()
{
    limpia_todo();
    deshabilitar_controles();
    modificado_ = false;
    anadiendo_ = false;
    // The call above switched off the whole toolbar, so help and leaving are turned on again.
    accAyuda_->setEnabled(true);
    accSalir_->setEnabled(true);
}

void frmEmpresas::botonesEdicion(bool habilitados)
{
    accGuardar_->setEnabled(habilitados);
    accCancelar_->setEnabled(habilitados);
}

void frmEmpresas::habilitar_controles()
{
    controlesHabilitados(true);
}

void frmEmpresas::deshabilitar_controles()
{
    controlesHabilitados(false);
}

// Every toolbar button, box, spinner and search button and the tick together; the state combo is left as it is.
void frmEmpresas::controlesHabilitados(bool habilitados)
{
    // Save and cancel are switched on here too; a caller that shows an unmodified company must
    // call botonesEdicion(false) afterwards.
    for (QAction* a : toolFichero->actions())
        a->setEnabled(habilitados);
    for (QWidget* c : cajas_)
        if (c)
            c->setEnabled(habilitados);
    for (QWidget* w : findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^(updownCampo|btnBuscar)_"))))
        w->setEnabled(habilitados);
    chkRapidos->setEnabled(habilitados);
}

QString frmEmpresas::texto(int indice) const
{
    return TextoDe(bdCampo(indice));
}

void frmEmpresas::ponerTexto(int indice, const QString& t)
{
    PonerTexto(bdCampo(indice), t);
}

// Collects the boxes as typed, without checking them; the conversion to numbers happens in
// FilaDesdeFicha. Indexes without a box stay empty.
FichaEmpresa frmEmpresas::ficha() const
{
    FichaEmpresa f;
    for (size_t i = 0; i < cajas_.size(); ++i)
        if (cajas_[i])
            f.textos[i] = TextoDe(cajas_[i]);
    f.ticketsRapidos = chkRapidos->isChecked();
    f.estado = comEstado->currentText();
    return f;
}

void frmEmpresas::ponerFicha(const FichaEmpresa& f)
{
    for (size_t i = 0; i < cajas_.size(); ++i)
        if (cajas_[i])
            PonerTexto(cajas_[i], f.textos[i]);
    chkRapidos->setChecked(f.ticketsRapidos);
    const int n = comEstado->findText(f.estado);
    if (n >= 0)
        comEstado->setCurrentIndex(n);
    else
        comEstado->setEditText(f.estado);
}

// Shows the stored company; false, after saying why, when its reading fails: a company already shown then stays as
// it was, with what was typed over it, and a window that shows none stays empty.
bool frmEmpresas::mostrar_registro()
{
    // Everything is read into locals first, so a failure part way leaves the boxes on screen
    // untouched.
    std::optional<FilaEmpresa> fila;
    std::array<QString, 2> nombres;
    try {
        // With no company file open nothing is read, and the window is then shown empty.
        if (!gRutaBD.isEmpty())
            fila = leerRegistro(nombres);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        if (!hayRegistros_)
            ponerRegistro(std::nullopt, nombres);
        return false;
    }
    ponerRegistro(fila, nombres);
    return true;
}

// The company row and the names of its two customers, read whole or not at all (raises ErrorJurn).
std::optional<FilaEmpresa> frmEmpresas::leerRegistro(std::array<QString, 2>& nombres) const
{
    std::optional<FilaEmpresa> fila = shell::LeerDatosEmpresa();
    if (!fila)
        return fila;
    // Goes through the same conversion as the window, so a stored customer 0 comes out as an empty
    // code and is not looked up.
    const FichaEmpresa ficha = shell::FichaDesdeFila(*fila);
    // The same order is used in ponerRegistro: nombres[0] belongs to box 21 and nombres[1] to box
    // 25.
    const int cajas[] = {21, 25};
    for (size_t n = 0; n < nombres.size(); ++n) {
        const QString codigo = ficha.textos[static_cast<size_t>(cajas[n])];
        nombres[n] = codigo.isEmpty() ? QString()
                                      : LeerTextoCodigo(QStringLiteral("Clientes"), db::Variant(ValLargo(codigo)),
                                                        QStringLiteral("Razon Social"), false, true);
    }
    return fila;
}

// Puts an already read row in the window, or empties it when there is none. It does not read the
// file, so its callers finish reading first.
void frmEmpresas::ponerRegistro(const std::optional<FilaEmpresa>& fila, const std::array<QString, 2>& nombres)
{
    cargando_ = true;
    hayRegistros_ = fila.has_value();
    // Kept as the copy the next save compares with the file.
    leida_ = fila;
    const int cajas[] = {21, 25};
    for (size_t n = 0; n < nombres.size(); ++n)
        PonerTexto(etiNombre[static_cast<size_t>(cajas[n])], hayRegistros_ ? nombres[n] : QString());
    if (hayRegistros_) {
        ponerFicha(shell::FichaDesdeFila(*fila));
        modificado_ = false;
        anadiendo_ = false;
        // Turns on the code box and the save and cancel buttons as well, so the next two lines
        // have to follow it: the code of an existing company is not editable, and nothing has been
        // changed yet.
        habilitar_controles();
        cajas_[0]->setEnabled(false);
        botonesEdicion(false);
    } else {
        vaciar();
    }
    cargando_ = false;
}

void frmEmpresas::marcarModificado()
{
    // Acts on the first change alone. In new-company mode it must do nothing, because the buttons
    // are already on and the code box has to stay open.
    if (cargando_ || modificado_ || anadiendo_)
        return;
    modificado_ = true;
    cajas_[0]->setEnabled(false);
    botonesEdicion(true);
}

// Returns true when nothing is left to save, also when there was no change, and false when the
// save was refused or failed; the typed text then stays.
bool frmEmpresas::guardar_registro()
{
    // Runs the pending leave steps first, so the row holds what they complete; a false result, as
    // when a customer is still being created, stops the save.
    if (!edicion::ConfirmarEdicion(this))
        return false;
    const QString titulo = windowTitle();
    // CampoObligatorio returning true stops the save. The code is checked for a new company only,
    // since an existing one cannot change it.
    if (anadiendo_ && CampoObligatorio(cajas_[0], etiCampo[0], titulo))
        return false;
    if (CampoObligatorio(cajas_[1], etiCampo[1], titulo))
        return false;
    if (anadiendo_) {
        const QString numero = texto(0);
        // Checked before anything is created; the focus goes back to the code so the user can pick
        // another.
        if (ExisteEmpresa(numero)) {
            dlg::MsgBox(QStringLiteral("Este código ya existe."), dlg::Icono::Informacion, dlg::Botones::Aceptar,
                        titulo);
            cajas_[0]->setFocus();
            return false;
        }
        try {
            dlg::CursorEspera reloj;
            CrearEmpresa(numero, shell::FilaDesdeFicha(ficha()));
            // Stored after the company has been created, so a failed creation leaves the setting
            // alone.
            shell::GuardarDecimalesTotalDocumento(texto(29));
        } catch (const ErrorJurn& e) {
            MostrarError(e);
            return false;
        }
        modificado_ = false;
        anadiendo_ = false;
        cajas_[0]->setEnabled(false);
        botonesEdicion(false);
        MensajeEstado();
        dlg::MsgBox(QStringLiteral("Nueva Empresa ") + numero + QStringLiteral(" - ") + texto(1) +
                        QStringLiteral(" creada correctamente."),
                    dlg::Icono::Informacion, dlg::Botones::Aceptar, QStringLiteral("Crear Nueva Empresa"));
        // Closing waits for the next turn of the event loop, so the window does not close while
        // this method and its callers are still running.
        if (!altaRapida_.isEmpty())
            QTimer::singleShot(0, this, &frmEmpresas::salir);
        return true;
    }
    if (!modificado_)
        return true;
    const FilaEmpresa guardada = shell::FilaDesdeFicha(ficha());
    // Starts as deleted: without a row in `leida_` there is nothing to write over, and the refusal
    // below says so.
    CambioAjeno cambio = CambioAjeno::Eliminado;
    try {
        if (leida_)
            cambio = shell::GuardarDatosEmpresa(guardada, *leida_);
        // A refused row leaves the setting unchanged too.
        if (cambio == CambioAjeno::Ninguno)
            shell::GuardarDecimalesTotalDocumento(texto(29));
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return false;
    }
    // `modificado_` stays set here, so the user can still cancel, and a new attempt is compared
    // with the same old row.
    if (cambio != CambioAjeno::Ninguno) {
        dlg::MsgBox(RechazoCambioAjeno(cambio, QStringLiteral("los datos de la empresa ") + texto(0)),
                    dlg::Icono::Informacion, dlg::Botones::Aceptar, titulo);
        return false;
    }
    modificado_ = false;
    botonesEdicion(false);
    // Saved: the shared state takes the row as stored, and a busy file now only delays what is read again for the
    // window, which keeps what it stored meanwhile.
    LeerTrasGuardar([&guardada] { AsignarDatosEmpresa(guardada); });
    // Reads before it shows: when leerRegistro raises, ponerRegistro is not reached and the boxes
    // keep the saved text.
    LeerTrasGuardar([this] {
        std::array<QString, 2> nombres;
        const std::optional<FilaEmpresa> fila = leerRegistro(nombres);
        ponerRegistro(fila, nombres);
    });
    return true;
}

// True means stay: the user cancelled, a save did not succeed or a leave step is still open. False
// means the window may close.
bool frmEmpresas::preguntar_guardar()
{
    if (!edicion::ConfirmarEdicion(this))
        return true;
    if (!modificado_ && !anadiendo_)
        return false;
    const auto r = dlg::MsgBox(kPreguntaSalir, dlg::Icono::Pregunta, dlg::Botones::SiNoCancelar, windowTitle());
    if (r == dlg::Respuesta::Si) {
        // a refused or failed save keeps the window open with what the user typed
        if (!guardar_registro())
            return true;
        modificado_ = false;
        anadiendo_ = false;
        return false;
    }
    if (r == dlg::Respuesta::No) {
        // The flags are cleared so that the discarded changes do not bring up the question again.
        modificado_ = false;
        anadiendo_ = false;
        return false;
    }
    return true;
}

void frmEmpresas::salir()
{
    if (preguntar_guardar())
        return;
    // closeEvent skips its own question while this is set, since the user has just answered it.
    cerrando_ = true;
    // Inside the main window the frame around this widget is what has to close; on its own the
    // widget closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
    cerrando_ = false;
}

void frmEmpresas::cancelar_edicion()
{
    // what was typed is left only once the stored company is shown in its place (a busy file keeps it, to cancel
    // again)
    if (!anadiendo_) {
        // Without changes there is nothing to undo, so the file is not read again.
        if (modificado_)
            mostrar_registro();
        return;
    }
    // A new company begun on a blank window has no stored one to go back to.
    if (!hayRegistros_) {
        vaciar();
        return;
    }
    mostrar_registro();
}

// ---- load and activation

void frmEmpresas::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The window can be shown again after being hidden; loading runs the first time only.
    if (cargada_)
        return;
    cargada_ = true;
    Form_Load();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        if (QMdiArea* area = sub->mdiArea())
            connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* activa) {
                if (activa == sub)
                    Form_Activate();
            });
    // Delayed until the show is finished, so the first activation does not depend on the signal
    // connected above. It may run in addition to that signal, which `altaPreparada_` allows for.
    QTimer::singleShot(0, this, &frmEmpresas::Form_Activate);
}

void frmEmpresas::Form_Load()
{
    // Comes before the company is read, because the stored state is looked up among these items.
    inicializar_textos();
    CentrarFormulario(this, true);
    cargaCorrecta_ = true;
    dlg::QuitarCursorEspera();
    if (gRutaBD.isEmpty() && !altaRapida_.isEmpty()) {
        // a new installation: the first company is entered on a blank window
        mostrar_registro();
        return;
    }
    try {
        // A trial read. When it fails the window is marked as not loaded, and Form_Activate closes
        // it, after the show has ended.
        AsegurarBDEmpresa();
        shell::LeerDatosEmpresa();
    } catch (const ErrorJurn& e) {
        cargaCorrecta_ = false;
        MostrarError(e);
        return;
    }
    mostrar_registro();
}

void frmEmpresas::Form_Activate()
{
    // closeEvent does not ask about changes in this case, as nothing was loaded.
    if (!cargaCorrecta_) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
        return;
    }
    // A number other than 0 is the box to return the focus to, and the rest of the activation is
    // skipped.
    if (const int campo = TomarCreandoAlta(this); campo != 0) {
        if (QWidget* c = bdCampo(campo))
            c->setFocus();
        return;
    }
    if (!altaRapida_.isEmpty()) {
        // new-company mode is entered once: later activations keep what the user has typed
        if (!altaPreparada_)
            entrarNuevaEmpresa();
        return;
    }
    const QString codigo = TomarCodigoBusqueda(this);
    if (!codigo.isEmpty()) {
        // Codes are compared as numbers, so "01" finds company 1. The empty test keeps an empty
        // box, which converts to 0, from matching a code of 0.
        if (hayRegistros_ && ValLargo(texto(0)) == ValLargo(codigo) && !texto(0).isEmpty())
            mostrar_registro();
        else
            dlg::MsgBox(QStringLiteral("No se encontró la empresa  con código ") + codigo, dlg::Icono::Informacion,
                        dlg::Botones::Aceptar, windowTitle());
    }
    if (hayRegistros_)
        cajas_[1]->setFocus();
    else
        tabFichero->setFocus();
}

// Turns the window into the entry of a new company. With a company open its other boxes stay as
// starting values, and the number, year and name are replaced.
void frmEmpresas::entrarNuevaEmpresa()
{
    altaPreparada_ = true;
    // A window without a company was left switched off by vaciar.
    if (!hayRegistros_)
        habilitar_controles();
    // Set before the texts below: otherwise the first of them would mark a modification and lock
    // the code box again.
    anadiendo_ = true;
    cajas_[0]->setEnabled(true);
    botonesEdicion(true);
    // The current year is offered, also in place of the year of the company shown.
    ponerTexto(28, Formato(db::Variant(static_cast<int32_t>(os::Hoy().year()))));
    if (!hayRegistros_) {
        // no company to start from: the decimals the program starts with
        for (int i : {18, 19, 20})
            if (texto(i).isEmpty())
                ponerTexto(i, QStringLiteral("2"));
        ponerTexto(29, shell::TextoDecimalesTotalDocumento());
        comEstado->setCurrentIndex(0);
    }
    ponerTexto(0, altaRapida_);
    ponerTexto(1, QString());
    tabFichero->setCurrentIndex(0);
    cajas_[1]->setFocus();
}

// ---- events of the controls

void frmEmpresas::closeEvent(QCloseEvent* e)
{
    // closing by the close box asks as leaving does; Cancel, or a refused save, keeps the window
    if (cargaCorrecta_ && !cerrando_ && preguntar_guardar()) {
        e->ignore();
        return;
    }
    // Stopped before the hint is cleared, or the next tick would write it again.
    timerBuscar_21->stop();
    MensajeEstado();
    e->accept();
}

// Gives -1 for objects that are not boxes, such as the combo, the tick or a toolbar button;
// callers test for it.
int frmEmpresas::indiceDe(const QObject* w) const
{
    for (size_t i = 0; i < cajas_.size(); ++i)
        if (cajas_[i] && cajas_[i] == w)
            return static_cast<int>(i);
    return -1;
}

void frmEmpresas::alGanarFoco(int indice)
{
    SeleccionarTexto(bdCampo(indice));
    // The F4 hint belongs to the two customer boxes; alPerderFoco stops it.
    if (indice == 21 || indice == 25)
        timerBuscar_21->start();
}

// A box's leave step runs once for what it holds: a save that took it already leaves nothing to do on leaving.
// A code being created in its own window is checked again when the user comes back to its box.
bool frmEmpresas::salirDeCaja(int indice)
{
    if (creandoAlta_ == indice || !edicion::SalidaPendiente(bdCampo(indice)))
        return true;
    return alPerderFoco(indice);
}

// Checks or completes what a box holds when it is left. False comes only from a customer box whose
// customer is being created.
bool frmEmpresas::alPerderFoco(int indice)
{
    // The province box is passed along with the postal code. This check and the one for box 13 run
    // only when their setting is exactly "Si".
    if (indice == 4 &&
        settings::GetSetting(QStringLiteral("Opciones"), QStringLiteral("ComprobarProvincia")) == QStringLiteral("Si"))
        ProvinciaCodigoPostal(cajas_[4], cajas_[6]);
    if (indice == 13 &&
        settings::GetSetting(QStringLiteral("Opciones"), QStringLiteral("ComprobarNIF")) == QStringLiteral("Si"))
        CompletarNIF(cajas_[13]);
    if (indice == 21 || indice == 25) {
        // nothing to look up with no company open, nor for 0, which names no customer as an empty box does
        if (!gRutaBD.isEmpty() && !TextoCodigoOpcional(db::Variant(texto(indice))).isEmpty())
            ValidarCodigo(bdCampo(indice), etiNombre[static_cast<size_t>(indice)], QStringLiteral("Clientes"),
                          QStringLiteral("Razon Social"));
        else
            PonerTexto(etiNombre[static_cast<size_t>(indice)], QString());
        timerBuscar_21->stop();
        MensajeEstado();
        // the customer is being created in its own window: nothing is saved until the user comes back
        return creandoAlta_ != indice;
    }
    return true;
}

void frmEmpresas::buscarCliente(int indice)
{
    // F4 and the "..." button both end here, and F4 has no button state to stop it, so the
    // conditions are tested again.
    if (gRutaBD.isEmpty() || !bdCampo(indice)->isEnabled())
        return;
    try {
        Buscar(bdCampo(indice), etiNombre[static_cast<size_t>(indice)], QStringLiteral("Clientes"),
               QStringLiteral("Codigo"), QStringLiteral("Razon Social"), true, QString());
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void frmEmpresas::tabFichero_Click()
{
    // The first box to edit is the one after the name. On an empty window that box is disabled and
    // the focus is not moved.
    if (tabFichero->currentIndex() == 0 && cajas_[2]->isEnabled())
        cajas_[2]->setFocus();
    else if (tabFichero->currentIndex() == 1 && hayRegistros_)
        cajas_[18]->setFocus();
}

// Walks the ring of boxes from `desde` to the next enabled one, changing tab when needed; after
// one full round it gives up.
void frmEmpresas::mover(QWidget* desde, bool adelante)
{
    const int n = static_cast<int>(orden_.size());
    int k = static_cast<int>(orden_.indexOf(desde));
    if (k < 0)
        return;
    for (int paso = 0; paso < n; ++paso) {
        // Adding n keeps the remainder from being negative: with 27 entries, going back from 0
        // gives 26, the last box.
        k = (k + (adelante ? 1 : -1) + n) % n;
        QWidget* w = orden_[k];
        if (!w->isEnabled())
            continue;
        // Most boxes are children of the page, but a box with arrows sits in a holder, so the
        // grandparent is tried second.
        const int pestana = tabFichero->indexOf(w->parentWidget()) >= 0
                                ? tabFichero->indexOf(w->parentWidget())
                                : tabFichero->indexOf(w->parentWidget()->parentWidget());
        if (pestana >= 0 && pestana != tabFichero->currentIndex()) {
            // Keeps tabFichero_Click from moving the focus to its own choice; the page still
            // changes, as that does not depend on the signal blocked here.
            const QSignalBlocker bloqueo(tabFichero);
            tabFichero->setCurrentIndex(pestana);
        }
        w->setFocus(adelante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

// True means the key was used up; false lets the control handle it.
bool frmEmpresas::teclaEnter(QWidget* w)
{
    const int i = indiceDe(w);
    // In empty notes Enter moves on as in any other box, so the first line has to begin with text.
    if (i == 16 && !texto(16).isEmpty())
        return false; // a new line of the notes
    if (i == kUltimo) {
        if (!modificado_ && !anadiendo_)
            return true;
        // The customer box still has the focus, so its leave step is run before the question is
        // asked.
        if (!edicion::ConfirmarEdicion(this))
            return true;
        if (dlg::MsgBox(kPreguntaEnter, dlg::Icono::Pregunta, dlg::Botones::SiNo, windowTitle()) != dlg::Respuesta::Si)
            return true;
        // After creating a company the window is about to close, so going back to the first tab is
        // left to the ordinary save.
        if (guardar_registro() && altaRapida_.isEmpty()) {
            tabFichero->setCurrentIndex(0);
            tabFichero_Click();
        }
        return true;
    }
    mover(w, true);
    return true;
}

bool frmEmpresas::teclaEsc(QWidget* w)
{
    const int i = indiceDe(w);
    // Esc goes back one box. On the first box that can be edited it cancels: the code while
    // adding, otherwise the name, because the code is then disabled.
    if (i == 0 || (i == 1 && !anadiendo_))
        cancelar_edicion();
    else
        mover(w, false);
    return true;
}

void frmEmpresas::pistaBarra(int boton)
{
    // Numbers are 1-based toolbar positions; separators (1 and 4) and 0 clear the hint.
    switch (boton) {
    case 2:
        MensajeEstado(QStringLiteral("Guarda los datos de la empresa actual en disco."));
        break;
    case 3:
        MensajeEstado(QStringLiteral("Cancela el proceso de añadir o modificar una empresa "));
        break;
    case 5:
        MensajeEstado(QStringLiteral("Ayuda."));
        break;
    case 6:
        MensajeEstado(QStringLiteral("Cierra esta ventana y vuelve al menu principal."));
        break;
    default:
        MensajeEstado();
    }
}

bool frmEmpresas::eventFilter(QObject* objeto, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(objeto);
    switch (e->type()) {
    case QEvent::ShortcutOverride: {
        // Ctrl+G, Ctrl+C and Ctrl+S are this window's own, before any shortcut of the main window
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() == Qt::ControlModifier &&
            (k->key() == Qt::Key_G || k->key() == Qt::Key_C || k->key() == Qt::Key_S)) {
            // Accepting the override makes Qt deliver the key as an ordinary key press, which the
            // next case handles.
            e->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() == Qt::ControlModifier) {
            if (k->key() == Qt::Key_G) {
                guardar_registro();
                return true;
            }
            // Ctrl+C cancels the edit here, so it does not copy the selected text in these
            // controls.
            if (k->key() == Qt::Key_C) {
                cancelar_edicion();
                return true;
            }
            if (k->key() == Qt::Key_S) {
                salir();
                return true;
            }
        }
        const int i = indiceDe(objeto);
        if (k->key() == Qt::Key_F4 && (i == 21 || i == 25)) {
            buscarCliente(i);
            return true;
        }
        if (esSpinner(i) && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
            // The same limits as the arrow buttons: 0 to 9, with an empty box counted as 0.
            const int v = std::clamp(ValLargo(texto(i)) + (k->key() == Qt::Key_Up ? 1 : -1), 0, 9);
            ponerTexto(i, QString::number(v));
            return true;
        }
        // The keypad flag is let through so the numeric Enter works; keys held with Shift, Alt or
        // Ctrl go on to the control.
        if (k->modifiers() & ~Qt::KeypadModifier)
            break;
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && IntroEnBoton(w))
            return true;
        // The combo and the tick are in the order too, so Enter also moves on from them although
        // they have no box index.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && w && orden_.contains(w))
            return teclaEnter(w);
        if (k->key() == Qt::Key_Escape && w && orden_.contains(w))
            return teclaEsc(w);
        break;
    }
    case QEvent::FocusIn: {
        const int i = indiceDe(objeto);
        if (i >= 0)
            alGanarFoco(i);
        break;
    }
    case QEvent::FocusOut: {
        // Switching to another program window or opening a popup is not leaving the box, so those
        // reasons run no leave step.
        const auto razon = static_cast<QFocusEvent*>(e)->reason();
        const int i = indiceDe(objeto);
        // a click on the toolbar or the background gives the focus to the window's frame, which hands it back
        const bool alMarco = parentWidget() && QApplication::focusWidget() == parentWidget();
        if (i >= 0 && razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason && !alMarco)
            salirDeCaja(i);
        break;
    }
    case QEvent::MouseButtonDblClick: {
        // The event is not used up, so the box still selects the word that was clicked.
        const int i = indiceDe(objeto);
        if (i == 11)
            os::AbrirConEscritorio(QStringLiteral("mailto:") + texto(11));
        else if (i == 12)
            os::AbrirConEscritorio(texto(12));
        break;
    }
    case QEvent::Leave:
        // off a button the hint goes, wherever the pointer goes next
        if (w && w->parentWidget() == toolFichero)
            MensajeEstado();
        break;
    case QEvent::Enter:
    case QEvent::MouseMove:
        if (w && w->parentWidget() == toolFichero) {
            const QList<QAction*> acciones = toolFichero->actions();
            // Position in the toolbar counted from 1, as pistaBarra expects; 0 remains when no
            // action matches.
            int boton = 0;
            for (int k = 0; k < acciones.size(); ++k)
                if (toolFichero->widgetForAction(acciones[k]) == w)
                    boton = k + 1;
            pistaBarra(boton);
        } else {
            // Over anything but the toolbar the hint is cleared; in a customer box the timer soon
            // shows F4 again.
            MensajeEstado();
        }
        break;
    default:
        break;
    }
    // Whatever was not handled above goes on to the control itself.
    return QWidget::eventFilter(objeto, e);
}
