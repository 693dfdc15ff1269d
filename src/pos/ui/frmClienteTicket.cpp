/*
 * Asks for the customer of a ticket and hands the code and its name to the controller `c_`, which
 * decides whether they can be accepted. Typing, a search or leaving the code box copies what the
 * widgets show into `c_`, and `mostrar` writes the controller's values back. `Form_Load` has to
 * run before `Form_Activate`, which closes the box if the load failed. The event filter drives the
 * keys, the F4 hint and the check of the code, and that check can end with the box closing for a
 * customer's creation.
 */
#include "pos/ui/frmClienteTicket.h"

#include "common/AbrirEmpresa.h"
#include "common/BusquedaControles.h"
#include "common/BusquedaRegistros.h"
#include "common/FiltroTeclas.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "common/TextoControl.h"
#include "platform/Error.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <utility>

frmClienteTicket::frmClienteTicket(QWidget* padre) : DialogoActivable(padre)
{
    setObjectName(QStringLiteral("frmClienteTicket"));
    setWindowTitle(QStringLiteral("Cliente para Ticket"));
    // a box of the till: the till reads the scanner's keys typed at it, and its code box is where a customer's code
    // goes
    setProperty("cajaDelTpv", QStringLiteral("bdCampo_1"));
    auto* g = new QGridLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Cliente:"), this);
    titulo->setObjectName(QStringLiteral("etiCampo_4"));
    bdCampo_1 = new QLineEdit(this);
    bdCampo_1->setObjectName(QStringLiteral("bdCampo_1"));
    bdCampo_1->setProperty("Index", 1);
    LimitarTecleo(bdCampo_1, 6);
    bdCampo_1->setMaximumWidth(80);
    InstalarFiltroEntero(bdCampo_1);
    InstalarSeleccionarTexto(bdCampo_1);
    etiNombre_1 = new QLabel(this);
    etiNombre_1->setObjectName(QStringLiteral("etiNombre_1"));
    etiNombre_1->setFrameShape(QFrame::Panel);
    etiNombre_1->setFrameShadow(QFrame::Sunken);
    etiNombre_1->setMinimumWidth(240);
    btnBuscar_1 = new QPushButton(QStringLiteral("..."), this);
    btnBuscar_1->setObjectName(QStringLiteral("btnBuscar_1"));
    btnBuscar_1->setToolTip(QStringLiteral("Busca un cliente"));
    btnBuscar_1->setFixedWidth(28);
    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the code box could
    // then press one; here Enter is left to `eventFilter`.
    for (QPushButton* b : {btnAceptar, btnCancelar})
        b->setAutoDefault(false);
    g->addWidget(titulo, 0, 0);
    g->addWidget(bdCampo_1, 0, 1);
    g->addWidget(etiNombre_1, 0, 2);
    g->addWidget(btnBuscar_1, 0, 3);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);
    g->addLayout(botones, 1, 0, 1, 4);
    // the codes of articles scanned at the box, which the till rings up once it has gone
    auto* leidos = new QLabel(this);
    leidos->setObjectName(QStringLiteral("etiCodigosLeidos"));
    leidos->setWordWrap(true);
    leidos->hide();
    g->addWidget(leidos, 2, 0, 1, 4);
    // Enter walks this chain and Esc walks it back: from the code, Enter reaches Aceptar, and Esc
    // on Aceptar returns to the code.
    setTabOrder(bdCampo_1, btnAceptar);
    setTabOrder(btnAceptar, btnCancelar);
    setTabOrder(btnCancelar, btnBuscar_1);
    timerBuscar_1 = new QTimer(this);
    timerBuscar_1->setObjectName(QStringLiteral("timerBuscar_1"));
    timerBuscar_1->setInterval(250);
    // The timer repeats, so the hint is written again every 250 ms until the code box is left or
    // the box closes.
    connect(timerBuscar_1, &QTimer::timeout, this, [] { MensajeEstado(QStringLiteral("  F4 Buscar Cliente ")); });
    // `textEdited` fires for typing but not for `setText`, so `mostrar` can fill the box without
    // the text coming back as an edit.
    connect(bdCampo_1, &QLineEdit::textEdited, this, [this](const QString& t) { c_.cambiarCodigo(t); });
    connect(btnBuscar_1, &QPushButton::clicked, this, &frmClienteTicket::buscar);
    connect(btnAceptar, &QPushButton::clicked, this, &frmClienteTicket::btnAceptar_Click);
    connect(btnCancelar, &QPushButton::clicked, this, &frmClienteTicket::reject);
    for (QWidget* w : {static_cast<QWidget*>(bdCampo_1), static_cast<QWidget*>(btnAceptar),
                       static_cast<QWidget*>(btnCancelar), static_cast<QWidget*>(btnBuscar_1)})
        w->installEventFilter(this);
    titulo->setMouseTracking(true);
    bdCampo_1->setMouseTracking(true);
    titulo->installEventFilter(this);
}

void frmClienteTicket::Form_Load()
{
    try {
        CentrarFormulario(this, true);
        cargaCorrecta_ = true;
        AsegurarBDEmpresa();
        c_.cargar_datos(CodigoPropuesto);
    } catch (const ErrorJurn& e) {
        cargaCorrecta_ = false;
        MostrarError(e);
    }
    mostrar();
}

void frmClienteTicket::Form_Activate()
{
    if (!cargaCorrecta_) {
        reject();
        return;
    }
    if (TomarCreandoAlta(this) != 0)
        bdCampo_1->setFocus();
    // back from the customer's creation with the customer made: the box stands where the clerk's Enter on the code
    // would have left it
    if (!std::exchange(CodigoPropuesto, QString()).isEmpty() && c_.nombre() != kNoExiste)
        btnAceptar->setFocus();
}

// The customer typed is being created in its own window, opened over the till while the box is up: the box closes so
// that the window has the keys, and its opener shows it again once the window has gone.
void frmClienteTicket::dejarAlAlta()
{
    CreandoAlta = 0;
    enAlta_ = bdCampo_1->text();
    // This is called from inside the code box's focus-out event, so the closing waits for the
    // event loop; with `this` as context it is dropped if the box is destroyed first.
    QTimer::singleShot(0, this, [this] { reject(); });
}

void frmClienteTicket::mostrar()
{
    if (bdCampo_1->text() != c_.codigo())
        bdCampo_1->setText(c_.codigo());
    etiNombre_1->setText(c_.nombre());
}

void frmClienteTicket::buscar()
{
    try {
        Buscar(bdCampo_1, etiNombre_1, QStringLiteral("Clientes"), QStringLiteral("Codigo"),
               QStringLiteral("Razon Social"), true, QString(), false);
        // Code and name are read back from the widgets handed to the search, since text set by the
        // program raises no `textEdited`.
        c_.cambiarCodigo(bdCampo_1->text());
        c_.ponerNombre(etiNombre_1->text());
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void frmClienteTicket::btnAceptar_Click()
{
    c_.cambiarCodigo(bdCampo_1->text());
    c_.ponerNombre(etiNombre_1->text());
    if (c_.aceptar())
        accept();
}

void frmClienteTicket::reject()
{
    c_.cancelar();
    // Stopped here as well: once the box is hidden, the focus-out branch of `eventFilter` does
    // nothing and the hint would go on being written.
    timerBuscar_1->stop();
    QDialog::reject();
}

bool frmClienteTicket::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseMove) {
        MensajeEstado();
        return false;
    }
    if (evento->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(evento);
        const bool intro = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (e->key() == Qt::Key_F4 && objeto == bdCampo_1) {
            buscar();
            return true;
        }
        // Taking Esc here keeps it from QDialog, which would close the box; with Ctrl or Alt held,
        // both keys pass through.
        if ((intro || e->key() == Qt::Key_Escape) && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Enter on a button presses it; elsewhere Enter and Esc move between the controls
            if (intro && IntroEnBoton(qobject_cast<QWidget*>(objeto)))
                return true;
            focusNextPrevChild(intro);
            return true;
        }
        return false;
    }
    if (objeto != bdCampo_1)
        return false;
    if (evento->type() == QEvent::FocusIn) {
        timerBuscar_1->start();
    } else if (evento->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason && isVisible()) {
        ValidarCodigo(bdCampo_1, etiNombre_1, QStringLiteral("Clientes"), QStringLiteral("Razon Social"));
        c_.cambiarCodigo(bdCampo_1->text());
        c_.ponerNombre(etiNombre_1->text());
        timerBuscar_1->stop();
        MensajeEstado();
        // The flag is raised through `ponerCreandoAlta` during the check above; taking it with
        // `exchange` makes one creation close the box once.
        if (std::exchange(altaAbierta_, false))
            dejarAlAlta();
    }
    return false;
}
