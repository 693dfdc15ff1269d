/*
 * Builds the till window's controls and wires them to the controller c_. construir stacks the
 * toolbar, display copy, header, lines and closing fields from top to bottom, each made by its own
 * method, and ends with the status bar and the prompt timers. The small makers (campo, etiqueta,
 * Nombre, Rotulo) give each control an object name, and the controls used later are kept in
 * members, mostly arrays indexed by the number in that name. Edits, the payment choice, the print
 * menu and the timers go to c_, doing nothing while it is null, and then refresh what the window
 * shows.
 */
#include "pos/ui/frmTicketVentas.h"

#include "common/EdicionEnCurso.h"
#include "common/FiltroTeclas.h"
#include "common/TextoControl.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

// The till window's layout, built in code with the control names its rules use: the toolbar, the copy of the customer
// display, the header fields, the lines and the closing fields, and the status bar with its prompts.
using namespace tpv;

namespace {

// The toolbar: caption, key (which gives the icon), tip.
struct BotonTPV
{
    // The caption is kept apart from boton because construirBarra takes only the key and the tip;
    // construir sets it on the finished button afterwards.
    const char* texto;
    VentanaCabecera::Boton boton;
};
// The order here is the order on the bar. Each key has to be unique, since construir finds the
// button again by it, and is read as UTF-8 because of keys such as "añadir".
const BotonTPV kBotones[] = {
    {"F12 Terminar", {"guardar", "Terminar Ticket (F12, Ctrl+G)"}},
    {"Cancelar", {"cancelar", "Cancelar Ticket (Ctrl+C)"}},
    {"F2 Nuevo", {"añadir", "Nuevo Ticket (F2, Ctrl+D)"}},
    {"Eliminar", {"eliminar", "Eliminar Ticket (Ctrl+M)"}},
    {"Buscar", {"buscar", "Buscar Ticket (Ctrl+B)"}},
    {"Primero", {"primero", "Primero (Ctrl+Mayus+flecha izq.)"}},
    {"Anterior", {"anterior", "Anterior (Ctrl+flecha izq.)"}},
    {"Siguiente", {"siguiente", "Siguiente (Ctrl+flecha der.)"}},
    {"Ultimo", {"ultimo", "Ultimo (Ctrl+Mayus+flecha der.)"}},
    {"Imprimir", {"imprimir", "Imprimir (Ctrl+I)"}},
    {"F8 Cajón", {"cajon", "Abrir Cajón (F8)"}},
    {"Cliente", {"cliente", "Cambiar cliente (Ctrl+F5)"}},
    {"Abono", {"abono", "Hacer Abono en el ticket actual (Ctrl+F8)"}},
    {"F1 Ayuda", {"ayuda", "Ayuda (F1)"}},
    {"Salir", {"salir", "Salir (Ctrl+S)"}},
};

// Captions of the fields and labels, by the index of their etiCampo.
QString Titulo(int indice)
{
    // An index without a case gives an empty caption, so a new etiqueta call needs its case here
    // or the label shows blank.
    switch (indice) {
    case 0:
        return QStringLiteral("Número:");
    case 1:
        return QStringLiteral("Cliente:");
    case 4:
        return QStringLiteral("Dependiente:");
    case 5:
        return QStringLiteral("Fecha:");
    case 6:
        return QStringLiteral("Hora:");
    case 7:
        return QStringLiteral("Estado:");
    case 9:
        return QStringLiteral("Cambio:");
    case 22:
        return QStringLiteral("Entrega:");
    case 25:
        return QStringLiteral("Base:");
    case 26:
        return QStringLiteral("IVA:");
    default:
        return QString();
    }
}

QLabel* Rotulo(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    // Without tracking, Qt sends a widget mouse moves only while a button is held down.
    l->setMouseTracking(true);
    return l;
}

QLabel* Nombre(QWidget* padre, int indice)
{
    // Made empty, with a sunken frame: it holds a value shown to the clerk and not a caption, and
    // its text is set afterwards.
    auto* l = new QLabel(padre);
    l->setObjectName(QStringLiteral("etiNombre_%1").arg(indice));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// A line of the display copy: green bold 18 point on black.
QLabel* LineaVisor(QWidget* padre, int indice, const QString& texto)
{
    QLabel* l = Nombre(padre, indice);
    l->setText(texto);
    // A label does not paint its own background by default; without this the black of the palette
    // would not show and the green text would stand on the window's colour.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, QColor(0, 255, 0));
    l->setPalette(p);
    QFont f = l->font();
    f.setPointSize(18);
    f.setBold(true);
    l->setFont(f);
    l->setMinimumWidth(340);
    return l;
}

} // namespace

// Makes the entry field `indice`, stores it in bdCampo and returns it for the caller's layout. The
// index decides its look and its key filter: 0 and 4 take whole numbers, 20, 21 and 22 decimals
// aligned to the right. Callers set the width through bdCampo[indice], so only after this call.
QWidget* frmTicketVentas::campo(int indice, int longitud, QWidget* padre)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QStringLiteral("bdCampo_%1").arg(indice));
    e->setProperty("Index", indice);
    LimitarTecleo(e, longitud);
    e->setMouseTracking(true);
    if (indice >= 20)
        e->setAlignment(Qt::AlignRight);
    if (indice == 0 || indice == 22) {
        QFont negrita = e->font();
        negrita.setBold(true);
        e->setFont(negrita);
    }
    if (indice == 0 || indice == 4) {
        InstalarFiltroEntero(e);
    } else {
        InstalarFiltroDecimal(e, true);
        // the key filter sees typed characters only: a paste or a drop that is no number is refused whole
        AdmitirSoloNumeros(e);
    }
    InstalarSeleccionarTexto(e);
    // Only the staff field has a check for when it is left, comprobarDependiente, whose answer is
    // handed back to the edicion code.
    if (indice == 4)
        edicion::RegistrarSalida(e, [this] { return comprobarDependiente(); });
    // textEdited comes from the user's changes and not from setText, so filling the field from the
    // program does not send the value back to the controller.
    connect(e, &QLineEdit::textEdited, this, [this, indice](const QString& texto) {
        if (!c_)
            return;
        c_->cambiarCampo(indice, texto);
        // a staff code typed, pasted or given back after a box has its own name beside it
        ponerNombres();
        ponerControles();
    });
    bdCampo[indice] = e;
    return e;
}

// Keeps the caption in etiCampo as well as returning it, so that construirLineas can put captions
// 25 and 26 in resumenIVA_.
QLabel* frmTicketVentas::etiqueta(int indice, QWidget* padre)
{
    auto* l = new QLabel(Titulo(indice), padre);
    l->setObjectName(QStringLiteral("etiCampo_%1").arg(indice));
    l->setMouseTracking(true);
    etiCampo[indice] = l;
    return l;
}

// The order of the steps matters: the captions and the print menu need the toolbar built before
// them. Qt's default Tab order follows the creation of the widgets, so swapping two of the section
// calls changes where Tab goes as well as what is drawn.
void frmTicketVentas::construir()
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 0);
    std::vector<Boton> botones;
    for (const BotonTPV& b : kBotones)
        botones.push_back(b.boton);
    construirBarra(botones);
    // Done after construirBarra, since botones_ has no button to find by its key before that.
    for (const BotonTPV& b : kBotones)
        botones_.at(QString::fromUtf8(b.boton.clave))->setText(QString::fromUtf8(b.texto));
    toolFichero->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolFichero->setIconSize(QSize(16, 16));
    // fifteen captioned buttons in one row, as the till has always shown them
    QFont pequena = toolFichero->font();
    // Four fifths of the bar's own size, so a 10 point font becomes 8 point.
    pequena.setPointSizeF(pequena.pointSizeF() * 0.8);
    toolFichero->setFont(pequena);
    construirMenuImprimir();
    v->addWidget(toolFichero);
    v->addLayout(construirPantalla());
    v->addLayout(construirCabecera());
    // The stretch of 1 gives this section the spare height when the window grows; the others have
    // none.
    v->addLayout(construirLineas(), 1);
    v->addLayout(construirPie());
    PanelTicket = new QStatusBar(this);
    PanelTicket->setObjectName(QStringLiteral("PanelTicket"));
    PanelTicket->setSizeGripEnabled(false);
    panelTicket_ = new QLabel(QStringLiteral("F12  Terminar Ticket"), PanelTicket);
    panelTicket_->setObjectName(QStringLiteral("PanelTicket_1"));
    PanelTicket->addWidget(panelTicket_, 1);
    v->addWidget(PanelTicket);
    for (int i : {4, 9, 10, 12}) {
        auto* t = new QTimer(this);
        t->setObjectName(QStringLiteral("timerBuscar_%1").arg(i));
        // A running timer ticks four times a second. Only the interval is set here, so none of
        // them runs until it is started.
        t->setInterval(250);
        connect(t, &QTimer::timeout, this, [this, i] {
            if (!c_)
                return;
            // The controller works out the prompt first; the panel then copies whatever text it
            // holds, which makes the order of these two lines matter.
            c_->tickPista(i);
            panelTicket_->setText(c_->panelTicket());
        });
        timerBuscar[i] = t;
    }
    setMouseTracking(true);
    resize(960, 600);
}

void frmTicketVentas::construirMenuImprimir()
{
    // The menu hangs from the toolbar button with the key "imprimir", so the bar has to exist by
    // now.
    menuImprimir_ = menuDeBoton(QStringLiteral("imprimir"));
    connect(menuImprimir_, &QMenu::triggered, this, [this](QAction* a) {
        if (!c_)
            return;
        // The text of the chosen entry is itself the argument, so rewording an entry changes what
        // the controller receives.
        c_->imprimir(a->text());
        mostrar();
    });
}

// The on-screen copy of the customer display.
QLayout* frmTicketVentas::construirPantalla()
{
    auto* h = new QHBoxLayout;
    auto* visor = new QVBoxLayout;
    // With no gap between them, the two labels read as one black display of two lines.
    visor->setSpacing(0);
    etiNombre[0] = LineaVisor(this, 0, QStringLiteral("Gracias"));
    etiNombre[2] = LineaVisor(this, 2, QStringLiteral("Siguiente cliente"));
    visor->addWidget(etiNombre[0]);
    visor->addWidget(etiNombre[2]);
    h->addLayout(visor);
    h->addStretch(1);
    return h;
}

// Four rows: the number; the staff code with its name and search button; state, date and time; the
// customer. Captions and values are numbered apart and do not match except for the staff: caption
// 7 (state) stands before etiNombre[5], 5 (date) before etiNombre[6], 6 (time) before etiNombre[7]
// and 1 (customer) before etiNombre[9].
QLayout* frmTicketVentas::construirCabecera()
{
    auto* g = new QGridLayout;
    g->addWidget(etiqueta(0, this), 0, 0);
    g->addWidget(campo(0, 9, this), 0, 1);
    bdCampo[0]->setMaximumWidth(110);
    g->addWidget(etiqueta(4, this), 1, 0);
    g->addWidget(campo(4, 6, this), 1, 1);
    bdCampo[4]->setMaximumWidth(80);
    etiNombre[4] = Nombre(this, 4);
    etiNombre[4]->setMinimumWidth(200);
    // Spans columns 2 to 5, which leaves column 6 for the search button beside it.
    g->addWidget(etiNombre[4], 1, 2, 1, 4);
    auto* b = new QPushButton(QStringLiteral("..."), this);
    b->setObjectName(QStringLiteral("btnBuscar_4"));
    b->setToolTip(QStringLiteral("Busca un dependiente"));
    b->setFixedWidth(28);
    connect(b, &QPushButton::clicked, this, [this] { btnBuscar_Click(4); });
    btnBuscar[4] = b;
    g->addWidget(b, 1, 6);
    g->addWidget(etiqueta(7, this), 2, 0);
    etiNombre[5] = Nombre(this, 5);
    g->addWidget(etiNombre[5], 2, 1);
    g->addWidget(etiqueta(5, this), 2, 2);
    etiNombre[6] = Nombre(this, 6);
    g->addWidget(etiNombre[6], 2, 3);
    g->addWidget(etiqueta(6, this), 2, 4);
    etiNombre[7] = Nombre(this, 7);
    g->addWidget(etiNombre[7], 2, 5, 1, 2);
    g->addWidget(etiqueta(1, this), 3, 0);
    etiNombre[9] = Nombre(this, 9);
    g->addWidget(etiNombre[9], 3, 1, 1, 6);
    // Column 7 holds nothing and takes all the spare width, so the fields stay together at the
    // left.
    g->setColumnStretch(7, 1);
    return g;
}

// Puts the line area at the left, where it takes the spare width, and at the right a column with
// the line buttons, the total and the tax summary. It also makes the hidden controls that hold
// working figures.
QLayout* frmTicketVentas::construirLineas()
{
    auto* h = new QHBoxLayout;
    // Kept as a member because only the waiting band is added to it here; the band comes first and
    // so stands at the top of the area.
    zonaRejilla_ = new QVBoxLayout;
    etiEspera_ = new QLabel(this);
    etiEspera_->setObjectName(QStringLiteral("etiEspera"));
    etiEspera_->setWordWrap(true);
    etiEspera_->setAutoFillBackground(true);
    etiEspera_->setMargin(6);
    QPalette aviso = etiEspera_->palette();
    aviso.setColor(QPalette::Window, QColor(255, 236, 140));
    aviso.setColor(QPalette::WindowText, Qt::black);
    etiEspera_->setPalette(aviso);
    QFont avisoNegrita = etiEspera_->font();
    avisoNegrita.setBold(true);
    etiEspera_->setFont(avisoNegrita);
    // Stays hidden until esperarLectura gives it a text and shows it; finEsperaLectura hides it
    // again.
    etiEspera_->hide();
    zonaRejilla_->addWidget(etiEspera_);
    h->addLayout(zonaRejilla_, 1);
    auto* derecha = new QVBoxLayout;
    auto* botones = new QGridLayout;
    // The line buttons are the touch screen's way to the keys: a click does what its key does (the codes that waited
    // for a price it gives rung up at once, before any key the clerk types after it).
    const struct
    {
        // The address of the window's member, through which the loop below stores the button it
        // makes.
        QPushButton** boton;
        const char* nombre;
        const char* texto;
        const char* consejo;
        Qt::Key tecla;
    } lineas[] = {
        {&btnArtNuevo, "btnArtNuevo", "F5 Nuevo\nArtículo", "Nuevo Artículo (F5, Ctrl+N, +)", Qt::Key_F5},
        {&btnArtEliminar, "btnArtEliminar", "F11 Suprimir\nArtículo", "Eliminar Artículo (F11, Ctrl+E)", Qt::Key_F11},
        {&btnArtRepetir, "btnArtRepetir", "F3 Repetir\nUltimo Artículo", "", Qt::Key_F3},
        {&btnArtAbonar, "btnArtAbonar", "F10 Abonar\nUltimo Artículo", "", Qt::Key_F10},
    };
    int i = 0;
    for (const auto& l : lineas) {
        auto* b = new QPushButton(QString::fromUtf8(l.texto), this);
        b->setObjectName(QString::fromLatin1(l.nombre));
        if (*l.consejo)
            b->setToolTip(QString::fromUtf8(l.consejo));
        b->setMinimumHeight(48);
        *l.boton = b;
        // Fills two columns row by row: buttons 0 and 1 go to row 0, buttons 2 and 3 to row 1.
        botones->addWidget(b, i / 2, i % 2);
        ++i;
        // The key is copied into the lambda because the table is local and will be gone when a
        // click comes.
        connect(b, &QPushButton::clicked, this, [this, tecla = l.tecla] { comoTecla(tecla); });
    }
    derecha->addLayout(botones);
    derecha->addStretch(1);
    auto* total = Rotulo(this, "Label8", QStringLiteral("TOTAL"));
    total->setAlignment(Qt::AlignCenter);
    QFont negrita = total->font();
    negrita.setBold(true);
    total->setFont(negrita);
    derecha->addWidget(total);
    etiImportes[8] = etiquetaImporte(this, 8);
    QFont grande = etiImportes[8]->font();
    grande.setPointSize(24);
    grande.setBold(true);
    etiImportes[8]->setFont(grande);
    QPalette p = etiImportes[8]->palette();
    p.setColor(QPalette::Window, Qt::gray);
    p.setColor(QPalette::WindowText, Qt::white);
    etiImportes[8]->setPalette(p);
    derecha->addWidget(etiImportes[8]);
    auto* resumen = new QGridLayout;
    auto* label7 = Rotulo(this, "Label7", QStringLiteral("Base IVA:"));
    auto* label1 = Rotulo(this, "Label1", QStringLiteral("Imp. IVA:"));
    resumen->addWidget(label7, 0, 0, 1, 2);
    resumen->addWidget(label1, 0, 2);
    resumen->addWidget(etiqueta(25, this), 1, 0);
    etiImportes[5] = etiquetaImporte(this, 5);
    resumen->addWidget(etiImportes[5], 1, 1);
    resumen->addWidget(etiqueta(26, this), 2, 0);
    etiImportes[6] = etiquetaImporte(this, 6);
    resumen->addWidget(etiImportes[6], 2, 1);
    derecha->addLayout(resumen);
    // Copies the pointers as they are now, so it must come after the lines that create these six
    // controls; earlier, the entries would not point to them.
    resumenIVA_ = {label7, label1, etiCampo[25], etiImportes[5], etiCampo[26], etiImportes[6]};
    h->addLayout(derecha);
    // The five columns match the five fields of a FilaBase, of which the ticket's totals fill the
    // first three and leave the second tax empty. The single row is what a ticket without lines
    // has.
    gridBases = new QTableWidget(1, 5, this);
    gridBases->setObjectName(QStringLiteral("gridBases"));
    gridBases->setHorizontalHeaderLabels(
        {QStringLiteral("B. Imponible"), QStringLiteral("%") + documentos::NombreImpuesto1(), QStringLiteral("Importe"),
         QStringLiteral("%") + documentos::NombreImpuesto2(), QStringLiteral("Importe")});
    gridBases->hide(); // a working table of the totals
    // the sums the total is made of: never shown
    for (int indice : {1, 2, 4, 7}) {
        // These are in no layout, but being children of the window they would appear with it,
        // piled up in its corner, if they were not hidden. They still exist, so code can write to
        // them by index.
        etiImportes[indice] = etiquetaImporte(this, indice);
        etiImportes[indice]->hide();
    }
    for (const char* nombre : {"Label3", "Label4", "Label6"})
        Rotulo(this, nombre, QString())->hide();
    return h;
}

// One row, from left to right: discount percentage and amount, form of payment, amount handed over
// and change. The stretch at the end keeps them at the left.
QLayout* frmTicketVentas::construirPie()
{
    auto* h = new QHBoxLayout;
    h->addWidget(campo(20, 6, this));
    bdCampo[20]->setMaximumWidth(60);
    auto* label5 = Rotulo(this, "Label5", QStringLiteral("% Dto:"));
    h->addWidget(label5);
    h->addWidget(campo(21, 14, this));
    bdCampo[21]->setMaximumWidth(90);
    comFormaPago = new QComboBox(this);
    comFormaPago->setObjectName(QStringLiteral("comFormaPago"));
    comFormaPago->addItems({QStringLiteral("Efectivo"), QStringLiteral("Tarjeta")});
    // activated is sent for a choice made by the user and not when the program sets the current
    // entry, so showing a stored ticket does not count as a change of payment.
    connect(comFormaPago, &QComboBox::activated, this, [this] {
        if (!c_)
            return;
        // The controller gets the caption of the entry and not its position, so the two texts
        // above are values as well as labels.
        c_->cambiarFormaPago(comFormaPago->currentText());
        ponerControles();
    });
    h->addWidget(comFormaPago);
    h->addWidget(etiqueta(22, this));
    h->addWidget(campo(22, 14, this));
    bdCampo[22]->setProperty("Tag", QStringLiteral("ULTIMO"));
    bdCampo[22]->setMaximumWidth(120);
    h->addWidget(etiqueta(9, this));
    etiImportes[9] = etiquetaImporte(this, 9);
    etiImportes[9]->setMinimumWidth(100);
    h->addWidget(etiImportes[9]);
    h->addStretch(1);
    return h;
}
