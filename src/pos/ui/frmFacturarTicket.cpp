/*
 * Turns a ticket into an invoice: the clerk gives a ticket and a customer, picks how to print, and
 * Aceptar hands the work to the controller `c_`. Indices 1 (ticket) and 5 (customer) tie together
 * the field, label, name, search button and hint timer of each row, kept in maps by index. Edits
 * and searches are copied into `c_`, and `mostrar` writes the controller's values back over the
 * widgets, so whatever a check leaves in a widget has to reach `c_` before `mostrar` runs.
 */
#include "pos/ui/frmFacturarTicket.h"

#include "common/AbrirEmpresa.h"
#include "common/AvisoArchivosPdf.h"
#include "common/BusquedaControles.h"
#include "common/FiltroTeclas.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "common/TextoControl.h"
#include "platform/Error.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

frmFacturarTicket::frmFacturarTicket(QWidget* padre) : VentanaCabecera(documentos::Lado::Venta, padre)
{
    setObjectName(QStringLiteral("frmFacturarTicket"));
    setWindowTitle(QStringLiteral("Facturar un Ticket"));
    auto* g = new QGridLayout(this);
    const struct
    {
        int indice;
        int longitud;
        const char* consejo;
    } filas[] = {{1, 9, "Busca un ticket"}, {5, 6, "Busca un cliente"}};
    int fila = 0;
    for (const auto& f : filas) {
        g->addWidget(etiqueta(f.indice, this), fila, 0, Qt::AlignTop);
        g->addWidget(campo(f.indice, f.longitud, this), fila, 1, Qt::AlignTop);
        auto* b = new QPushButton(QStringLiteral("..."), this);
        b->setObjectName(QStringLiteral("btnBuscar_%1").arg(f.indice));
        b->setToolTip(QString::fromUtf8(f.consejo));
        b->setFixedWidth(28);
        // The index is captured by value, as `f` is gone by the time the button is clicked.
        connect(b, &QPushButton::clicked, this, [this, i = f.indice] { btnBuscar_Click(i); });
        btnBuscar[f.indice] = b;
        g->addWidget(b, fila, 2, Qt::AlignTop);
        auto* n = new QLabel(this);
        n->setObjectName(QStringLiteral("etiNombre_%1").arg(f.indice));
        n->setFrameShape(QFrame::Panel);
        n->setFrameShadow(QFrame::Sunken);
        n->setMinimumWidth(260);
        // Room for three lines of text about the ticket: with a font 16 pixels high, 16 * 3 + 8 =
        // 56.
        if (f.indice == 1)
            n->setMinimumHeight(fontMetrics().height() * 3 + 8);
        etiNombre[f.indice] = n;
        g->addWidget(n, fila, 3);
        ++fila;
    }
    // `fila` is 2 after the two field rows; each label shares its row with the combo that then
    // advances it, so the combos take rows 2 and 3 and the buttons row 4.
    g->addWidget(new QLabel(QStringLiteral("Formato de Impresión:"), this), fila, 0, 1, 2);
    comFormatoImpresion = new QComboBox(this);
    comFormatoImpresion->setObjectName(QStringLiteral("comFormatoImpresion"));
    g->addWidget(comFormatoImpresion, fila++, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Imprimir tras facturar:"), this), fila, 0, 1, 2);
    comOpcionesImpresion = new QComboBox(this);
    comOpcionesImpresion->setObjectName(QStringLiteral("comOpcionesImpresion"));
    comOpcionesImpresion->addItems(tpv::ControladorFacturarTicket::OpcionesImpresion());
    g->addWidget(comOpcionesImpresion, fila++, 2, 1, 2);
    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnCancelar = new QPushButton(QStringLiteral("&Salir"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);
    g->addLayout(botones, fila, 0, 1, 4);
    g->setColumnStretch(3, 1);
    connect(btnAceptar, &QPushButton::clicked, this, &frmFacturarTicket::btnAceptar_Click);
    connect(btnCancelar, &QPushButton::clicked, this, [this] { cerrar(); });
    connect(comFormatoImpresion, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { c_.elegirFormato(t); });
    // Connected after the list is filled: the first item added becomes current by itself, and
    // would otherwise be sent to `c_` as the clerk's choice before `Form_Load` reads the option.
    connect(comOpcionesImpresion, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { c_.elegirOpcion(t); });
    // Enter goes from the ticket to the customer, the print choices and Aceptar; the searches come after
    QWidget* orden[] = {bdCampo[1], bdCampo[5],  comFormatoImpresion, comOpcionesImpresion,
                        btnAceptar, btnCancelar, btnBuscar[1],        btnBuscar[5]};
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);
    pistaBuscar(1, QStringLiteral("  F4 Buscar Ticket de Venta "));
    pistaBuscar(5, QStringLiteral("  F4 Buscar Cliente "));
    setMouseTracking(true);
}

QWidget* frmFacturarTicket::campo(int indice, int longitud, QWidget* padre)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QStringLiteral("bdCampo_%1").arg(indice));
    e->setProperty("Index", indice);
    LimitarTecleo(e, longitud);
    e->setMaximumWidth(100);
    if (indice == 5)
        InstalarFiltroEntero(e);
    InstalarSeleccionarTexto(e);
    connect(e, &QLineEdit::textEdited, this, [this, indice](const QString& t) { c_.cambiarCampo(indice, t); });
    bdCampo[indice] = e;
    return e;
}

QLabel* frmFacturarTicket::etiqueta(int indice, QWidget* padre)
{
    auto* l = new QLabel(indice == 1 ? QStringLiteral("Num. Ticket:") : QStringLiteral("Cliente:"), padre);
    l->setObjectName(QStringLiteral("etiCampo_%1").arg(indice));
    etiCampo[indice] = l;
    return l;
}

void frmFacturarTicket::Form_Load()
{
    try {
        CentrarFormulario(this, true);
        AsegurarBDEmpresa();
        c_.cargar();
        comFormatoImpresion->clear();
        // The first format added to the emptied combo becomes current and reaches `c_` through
        // `elegirFormato`.
        comFormatoImpresion->addItems(c_.formatos());
        if (!c_.formatos().isEmpty())
            comFormatoImpresion->setCurrentIndex(0);
        comOpcionesImpresion->setCurrentText(c_.opcion());
        carga_correcta = true;
    } catch (const ErrorJurn& e) {
        carga_correcta = false;
        MostrarError(e);
    }
    mostrar();
}

void frmFacturarTicket::Form_Activate()
{
    // The `count` test comes before `[]`, which would add a null entry for an index with no field.
    if (const int indice = TomarCreandoAlta(this); indice != 0 && bdCampo.count(indice))
        bdCampo[indice]->setFocus();
}

void frmFacturarTicket::mostrar()
{
    for (const auto& [indice, w] : bdCampo)
        if (TextoDe(w) != c_.campo(indice))
            PonerTexto(w, c_.campo(indice));
    for (const auto& [indice, l] : etiNombre)
        l->setText(c_.nombre(indice));
}

void frmFacturarTicket::btnBuscar_Click(int indice)
{
    try {
        if (indice == 1)
            Buscar(bdCampo[1], etiNombre[1], QStringLiteral("Cabecera Tickets de Venta"), QStringLiteral("Numero"),
                   QStringLiteral("Fecha"), false, QString(), false);
        else
            Buscar(bdCampo[5], etiNombre[5], QStringLiteral("Clientes"), QStringLiteral("Codigo"),
                   QStringLiteral("Razon Social"), false, QStringLiteral("Razon Social"), false);
        // Text set by the program raises no `textEdited`, so the result is copied here; without it
        // the next `mostrar` would put the old values back.
        c_.cambiarCampo(indice, TextoDe(bdCampo[indice]));
        c_.ponerNombre(indice, etiNombre[indice]->text());
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void frmFacturarTicket::btnAceptar_Click()
{
    for (int i : {1, 5})
        c_.cambiarCampo(i, TextoDe(bdCampo[i]));
    AvisoArchivosPdf pdf(windowTitle());
    c_.facturar();
    pdf.avisar();
    mostrar();
    // `foco()` has to give 1 or 5, the indices that have a field; `[]` would add a null entry for
    // another.
    bdCampo[c_.foco()]->setFocus();
}

void frmFacturarTicket::bdCampo_LostFocus(int indice)
{
    // A window on its way out checks nothing, so closing it raises no question about a half-typed
    // code.
    if (cerrando_ || !isVisible())
        return;
    timerBuscar.at(indice)->stop();
    MensajeEstado();
    c_.cambiarCampo(indice, TextoDe(bdCampo[indice]));
    if (indice == 1) {
        c_.ticketDejado();
    } else {
        ValidarCodigo(bdCampo[5], etiNombre[5], QStringLiteral("Clientes"), QStringLiteral("Razon Social"));
        // The check works on the label; `mostrar` below would overwrite its name with the
        // controller's old one if it were not copied here first.
        c_.ponerNombre(5, etiNombre[5]->text());
    }
    mostrar();
}

bool frmFacturarTicket::tecla(QKeyEvent* e, QWidget* foco)
{
    // The keypad flag is masked out, and the comparison below is exact: Ctrl+S closes the window,
    // Ctrl+Shift+S does not.
    const auto m = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    if (m == Qt::ControlModifier && e->key() == Qt::Key_S) {
        cerrar();
        return true;
    }
    if (e->key() == Qt::Key_F4) {
        for (int i : {1, 5})
            if (foco == bdCampo[i])
                btnBuscar_Click(i);
        // F4 is passed on to the control even after a search has run.
        return false;
    }
    const bool intro = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Shift is not looked at here: in a field, Shift+Enter moves forward like Enter, while
    // Ctrl+Enter and Alt+Esc go on to the control.
    if (m & (Qt::ControlModifier | Qt::AltModifier) || (!intro && e->key() != Qt::Key_Escape))
        return false;
    // Enter on a button presses it; elsewhere Enter and Esc move between the controls
    if (intro && IntroEnBoton(foco))
        return true;
    // `intro` doubles as the direction: true goes to the next control and false, for Esc, to the
    // previous one, so Esc in the customer field returns to the ticket.
    focusNextPrevChild(intro);
    return true;
}

bool frmFacturarTicket::eventFilter(QObject* objeto, QEvent* evento)
{
    QWidget* w = eventoPropio(objeto, evento);
    if (!w)
        return false;
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::KeyPress)
        return tecla(static_cast<QKeyEvent*>(evento), w);
    // Key presses have returned by now and the rest is cast to a focus event, so `eventoPropio`
    // must let no other type through.
    const QVariant i = w->property("Index");
    // `count` guards `at`, which throws on a missing index, and the pointer comparison turns away
    // another widget that carries the same `Index`.
    if (!i.isValid() || !bdCampo.count(i.toInt()) || bdCampo.at(i.toInt()) != w ||
        !CambioPropio(static_cast<QFocusEvent*>(evento)))
        return false;
    if (tipo == QEvent::FocusIn)
        timerBuscar.at(i.toInt())->start();
    else
        bdCampo_LostFocus(i.toInt());
    return false;
}
