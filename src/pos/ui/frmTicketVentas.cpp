#include "pos/ui/frmTicketVentas.h"

#include "common/AbrirEmpresa.h"
#include "common/BusquedaControles.h"
#include "common/BusquedaRegistros.h"
#include "common/EdicionEnCurso.h"
#include "common/FiltroTeclas.h"
#include "common/MostrarError.h"
#include "common/RegistroVentanas.h"
#include "common/RutinasVentana.h"
#include "common/TextoControl.h"
#include "documents/ui/RejillaLineas.h"
#include "platform/Error.h"
#include "platform/os/Escritorio.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"
#include "pos/ui/ColaVentanas.h"
#include "pos/ui/TeclasRetenidas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

using namespace tpv;

namespace {

constexpr int kContextoAyuda = 4000;
// Between two tries of a reading that waits for a busy file.
constexpr int kPausaIntentosMs = 150;

// The toolbar: caption, key (which gives the icon), tip.
struct BotonTPV
{
    const char* texto;
    VentanaCabecera::Boton boton;
};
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
    l->setMouseTracking(true);
    return l;
}

QLabel* Nombre(QWidget* padre, int indice)
{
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

frmTicketVentas::frmTicketVentas(QWidget* padre)
    : VentanaCabecera(documentos::Lado::Venta, padre),
      retenidas_(std::make_unique<TeclasRetenidas>(
          this, [this](const QString& codigo) { return escanearRetenido(codigo); }, [this] { dejarDeEsperar(); }))
{
    setObjectName(QStringLiteral("frmTicketVentas"));
    setWindowTitle(QStringLiteral("Tickets de Venta"));
    setProperty("ContextoAyuda", kContextoAyuda);
    construir();
    // The report of an error over the till (a busy file, after its wait) would drop the keys the window system
    // queued for it meanwhile, the scans among them: they are taken off the queue first and acted on once the box
    // has closed, in their order. Within a key of the till they follow that key (teclaEntregada); elsewhere, right
    // after the box. A question's box is left alone: a key typed ahead of it is meant for it.
    vigia_ = std::make_unique<dlg::VigiaMensajes>(
        [this] {
            if (c_ && MostrandoError() && retenidas_->enPrimerPlano())
                retenidas_->recoger();
        },
        [this] { QTimer::singleShot(0, this, [this] { devolverTeclas(); }); });
}

frmTicketVentas::~frmTicketVentas()
{
    delete gridArticulos; // it draws the controller's lines, which go with the window
}

// --- controls -------------------------------------------------------------------------------------------------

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
    if (indice == 4)
        edicion::RegistrarSalida(e, [this] { return comprobarDependiente(); });
    connect(e, &QLineEdit::textEdited, this, [this, indice](const QString& texto) {
        if (!c_)
            return;
        c_->cambiarCampo(indice, texto);
        ponerControles();
    });
    bdCampo[indice] = e;
    return e;
}

QLabel* frmTicketVentas::etiqueta(int indice, QWidget* padre)
{
    auto* l = new QLabel(Titulo(indice), padre);
    l->setObjectName(QStringLiteral("etiCampo_%1").arg(indice));
    l->setMouseTracking(true);
    etiCampo[indice] = l;
    return l;
}

void frmTicketVentas::construir()
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 0);
    std::vector<Boton> botones;
    for (const BotonTPV& b : kBotones)
        botones.push_back(b.boton);
    construirBarra(botones);
    for (const BotonTPV& b : kBotones)
        botones_.at(QString::fromUtf8(b.boton.clave))->setText(QString::fromUtf8(b.texto));
    toolFichero->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolFichero->setIconSize(QSize(16, 16));
    // fifteen captioned buttons in one row, as the till has always shown them
    QFont pequena = toolFichero->font();
    pequena.setPointSizeF(pequena.pointSizeF() * 0.8);
    toolFichero->setFont(pequena);
    construirMenuImprimir();
    v->addWidget(toolFichero);
    v->addLayout(construirPantalla());
    v->addLayout(construirCabecera());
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
        t->setInterval(250);
        connect(t, &QTimer::timeout, this, [this, i] {
            if (!c_)
                return;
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
    menuImprimir_ = menuDeBoton(QStringLiteral("imprimir"));
    connect(menuImprimir_, &QMenu::triggered, this, [this](QAction* a) {
        if (!c_)
            return;
        c_->imprimir(a->text());
        mostrar();
    });
}

// The on-screen copy of the customer display.
QLayout* frmTicketVentas::construirPantalla()
{
    auto* h = new QHBoxLayout;
    auto* visor = new QVBoxLayout;
    visor->setSpacing(0);
    etiNombre[0] = LineaVisor(this, 0, QStringLiteral("Gracias"));
    etiNombre[2] = LineaVisor(this, 2, QStringLiteral("Siguiente cliente"));
    visor->addWidget(etiNombre[0]);
    visor->addWidget(etiNombre[2]);
    h->addLayout(visor);
    h->addStretch(1);
    return h;
}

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
    g->setColumnStretch(7, 1);
    return g;
}

QLayout* frmTicketVentas::construirLineas()
{
    auto* h = new QHBoxLayout;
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
    etiEspera_->hide();
    zonaRejilla_->addWidget(etiEspera_);
    h->addLayout(zonaRejilla_, 1);
    auto* derecha = new QVBoxLayout;
    auto* botones = new QGridLayout;
    const struct
    {
        QPushButton** boton;
        const char* nombre;
        const char* texto;
        const char* consejo;
        void (LineasTicket::*orden)();
    } lineas[] = {
        {&btnArtNuevo, "btnArtNuevo", "F5 Nuevo\nArtículo", "Nuevo Artículo (F5, Ctrl+N, +)", nullptr},
        {&btnArtEliminar, "btnArtEliminar", "F11 Suprimir\nArtículo", "Eliminar Artículo (F11, Ctrl+E)", nullptr},
        {&btnArtRepetir, "btnArtRepetir", "F3 Repetir\nUltimo Artículo", "", &LineasTicket::repetir_linea},
        {&btnArtAbonar, "btnArtAbonar", "F10 Abonar\nUltimo Artículo", "", &LineasTicket::abonar_linea},
    };
    int i = 0;
    for (const auto& l : lineas) {
        auto* b = new QPushButton(QString::fromUtf8(l.texto), this);
        b->setObjectName(QString::fromLatin1(l.nombre));
        if (*l.consejo)
            b->setToolTip(QString::fromUtf8(l.consejo));
        b->setMinimumHeight(48);
        *l.boton = b;
        botones->addWidget(b, i / 2, i % 2);
        ++i;
        if (l.orden)
            connect(b, &QPushButton::clicked, this, [this, orden = l.orden] { linea(orden); });
    }
    connect(btnArtNuevo, &QPushButton::clicked, this, [this] {
        if (!c_)
            return;
        c_->lineasTicket().nuevo_articulo(false);
        mostrar();
    });
    connect(btnArtEliminar, &QPushButton::clicked, this, [this] {
        if (!c_)
            return;
        c_->lineasTicket().eliminar_articulo(0);
        mostrar();
    });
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
    resumenIVA_ = {label7, label1, etiCampo[25], etiImportes[5], etiCampo[26], etiImportes[6]};
    h->addLayout(derecha);
    gridBases = new QTableWidget(1, 5, this);
    gridBases->setObjectName(QStringLiteral("gridBases"));
    gridBases->setHorizontalHeaderLabels(
        {QStringLiteral("B. Imponible"), QStringLiteral("%") + documentos::NombreImpuesto1(), QStringLiteral("Importe"),
         QStringLiteral("%") + documentos::NombreImpuesto2(), QStringLiteral("Importe")});
    gridBases->hide(); // a working table of the totals
    // the sums the total is made of: never shown
    for (int indice : {1, 2, 4, 7}) {
        etiImportes[indice] = etiquetaImporte(this, indice);
        etiImportes[indice]->hide();
    }
    for (const char* nombre : {"Label3", "Label4", "Label6"})
        Rotulo(this, nombre, QString())->hide();
    return h;
}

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
    connect(comFormaPago, &QComboBox::activated, this, [this] {
        if (!c_)
            return;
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

// --- loading and activation -----------------------------------------------------------------------------------

void frmTicketVentas::Form_Load()
{
    try {
        AsegurarBDEmpresa();
        const QString tipo = NombreDocumento.isEmpty() ? QStringLiteral("Tickets de Venta") : NombreDocumento;
        c_ = std::make_unique<ControladorTicket>(static_cast<VistaTicket&>(*this), tipo);
        setWindowTitle(c_->titulo());
        gridArticulos = new RejillaLineas(c_->lineas(), this);
        zonaRejilla_->addWidget(gridArticulos);
        gridArticulos->show();
        connect(gridArticulos, &RejillaLineas::cambiado, this, &frmTicketVentas::mostrar);
        connect(gridArticulos, &RejillaLineas::irANuevaLinea, this, [this] { btnArtNuevo->setFocus(); });
        // Enter follows the clerk's road (number, staff member, lines, discounts, payment, amount handed over);
        // the buttons come after it
        QWidget* orden[] = {bdCampo[0],  bdCampo[4],  gridArticulos,  bdCampo[20],   bdCampo[21],  comFormaPago,
                            bdCampo[22], btnArtNuevo, btnArtEliminar, btnArtRepetir, btnArtAbonar, btnBuscar[4]};
        for (size_t i = 1; i < std::size(orden); ++i)
            setTabOrder(orden[i - 1], orden[i]);
        CentrarFormulario(this, true);
        // the scanner's settings as the file holds them now: a shop sets them by hand, while the program runs too
        settings::ReleerAlmacen();
        retenidas_->leerLector();
        c_->cargar();
        carga_correcta = c_->cargaCorrecta();
        menuImprimir_->clear();
        for (const QString& formato : c_->formatosImpresion())
            menuImprimir_->addAction(formato);
        for (QWidget* w : resumenIVA_)
            w->setVisible(c_->mostrarIVA());
    } catch (const ErrorJurn& e) {
        carga_correcta = false;
        MostrarError(e);
    }
    mostrar();
}

void frmTicketVentas::Form_Activate()
{
    if (!c_)
        return;
    if (const QString codigo = TomarCodigoBusqueda(this); !codigo.isEmpty())
        c_->CodigoBusqueda = codigo;
    if (const int campo = TomarCreandoAlta(this); campo != 0)
        c_->CreandoAlta = campo;
    c_->activar();
    // Back from the quick creation of an article: the keys kept for the till meanwhile (the Enter typed with the Sí
    // that opened its window) go to the cell it came from first, as typed there, and its editor is put back on the
    // code after them: no key of the answer reads the code again.
    if (c_->lineas().reponer_editor && gridArticulos) {
        mostrar();
        devolverTeclas();
    }
    if (c_->lineas().reponer_editor && gridArticulos) {
        gridArticulos->darFoco();
        gridArticulos->reponerEditor();
        // back before its main window has the keys again (a box over the window it comes from has just closed): the
        // window system then gives them to a control of its own choice, and they go to the cell
        volviendoSinTeclas_ = !window()->isActiveWindow();
    }
    // Made active again after a window over it closed, the till would get the focus of the window system's choice,
    // its first box (the number, its text selected, where a scan would type a ticket number): it goes back where
    // the clerk was, unless the activation gave it elsewhere.
    if (!isAncestorOf(QApplication::focusWidget()))
        devolverFoco();
    mostrar();
    devolverTeclas();
}

bool frmTicketVentas::puedeCerrar()
{
    if (!carga_correcta || !c_ || c_->puedeCerrar())
        return true;
    // The save question took the keyboard, and a click on the close box gives it to the window's frame: the keys
    // go back to where the clerk was, or the till's own keys would do nothing (and its Ctrl+S leave the program).
    devolverFoco();
    return false;
}

void frmTicketVentas::devolverFoco()
{
    // the cell editor closed when the till lost the keys: the lines have them back
    enfocar(c_->foco() == kFocoEditor ? kFocoRejilla : c_->foco());
}

// --- the screen from the controller ---------------------------------------------------------------------------

void frmTicketVentas::mostrar()
{
    if (!c_)
        return;
    const PantallaTicket& p = c_->pantalla();
    for (const auto& [indice, w] : bdCampo)
        if (TextoDe(w) != p.campo(indice))
            PonerTexto(w, p.campo(indice));
    for (const auto& [indice, l] : etiNombre)
        l->setText(p.nombre(indice));
    for (const auto& [indice, l] : etiImportes)
        l->setText(p.importes[size_t(indice)]);
    comFormaPago->setCurrentIndex(std::max(0, comFormaPago->findText(p.formaPago)));
    gridBases->setRowCount(int(p.bases.size()));
    for (int f = 0; f < int(p.bases.size()); ++f) {
        const documentos::FilaBase& b = p.bases[size_t(f)];
        const QString textos[] = {b.base, b.iva, b.importeIva, b.re, b.importeRe};
        for (int col = 0; col < 5; ++col)
            gridBases->setItem(f, col, new QTableWidgetItem(textos[col]));
    }
    if (gridArticulos)
        gridArticulos->refrescar();
    ponerControles();
    ponerPistas();
    panelTicket_->setText(c_->panelTicket());
}

void frmTicketVentas::ponerControles()
{
    const bool si = c_->habilitado();
    for (auto& [clave, a] : botones_)
        a->setEnabled(c_->botonHabilitado(clave));
    for (auto& [indice, w] : bdCampo)
        w->setEnabled(si && (indice != 0 || c_->numeroHabilitado()));
    for (auto& [indice, l] : etiNombre)
        l->setEnabled(si);
    for (auto& [indice, b] : btnBuscar)
        b->setEnabled(si);
    for (QWidget* w : std::initializer_list<QWidget*>{gridArticulos, gridBases, btnArtNuevo, btnArtEliminar,
                                                      btnArtRepetir, btnArtAbonar})
        if (w)
            w->setEnabled(si);
}

void frmTicketVentas::ponerPistas()
{
    const int activa = c_->pista();
    for (auto& [indice, t] : timerBuscar) {
        if (indice == activa && !t->isActive())
            t->start();
        else if (indice != activa)
            t->stop();
    }
}

// --- commands -------------------------------------------------------------------------------------------------

void frmTicketVentas::ejecutar(const QString& clave)
{
    if (!c_)
        return;
    if (clave == QLatin1String("ayuda"))
        os::AyudaContexto(kContextoAyuda);
    else
        c_->toolFichero_ButtonClick(clave);
    mostrar();
    devolverTeclas();
}

void frmTicketVentas::linea(void (LineasTicket::*orden)())
{
    if (!c_)
        return;
    try {
        (c_->lineasTicket().*orden)();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
    mostrar();
}

void frmTicketVentas::btnBuscar_Click(int indice)
{
    if (indice == 4)
        buscarDependiente();
}

// --- what the controller asks -----------------------------------------------------------------------------------

void frmTicketVentas::enfocar(int control)
{
    mostrar(); // a control the rules have just opened takes the focus
    // a window the till opened for a quick creation keeps the keys until the clerk comes back to the till
    if (enCreacion())
        return;
    if (control == kFocoRejilla && gridArticulos) {
        gridArticulos->darFoco();
        c_->enfocado(kFocoRejilla);
    } else if (QWidget* w = control == kFocoRejilla ? nullptr : controlPorIndice(control)) {
        w->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* frmTicketVentas::controlPorIndice(int control) const
{
    switch (control) {
    case kFocoRejilla:
        return gridArticulos;
    case kFocoEditor:
        return gridArticulos ? gridArticulos->editor() : nullptr;
    case kFocoNuevaLinea:
        return btnArtNuevo;
    case kFocoFormaPago:
        return comFormaPago;
    default:
        return bdCampo.count(control) ? bdCampo.at(control) : nullptr;
    }
}

QWidget* frmTicketVentas::controlDelFoco() const
{
    if (gridArticulos && gridArticulos->editor()->isVisible())
        return gridArticulos->editor();
    return controlPorIndice(c_->foco() == kFocoEditor ? kFocoRejilla : c_->foco());
}

bool frmTicketVentas::enCreacion() const
{
    return c_ && (c_->lineas().reponer_editor || property("CreandoAlta").toInt() != 0) && !VentanaAlFrente(this);
}

void frmTicketVentas::siguienteControl(bool adelante)
{
    focusNextPrevChild(adelante);
}

void frmTicketVentas::procesarEventos()
{
    mostrar();
    // repaints only: what the user types waits until the step has finished
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmTicketVentas::buscarDependiente()
{
    try {
        Buscar(bdCampo[4], etiNombre[4], QStringLiteral("Dependientes"), QStringLiteral("Codigo"),
               QStringLiteral("Nombre"), true, QStringLiteral("Nombre"), false);
        if (c_) {
            c_->cambiarCampo(4, TextoDe(bdCampo[4]));
            c_->ponerNombre(4, etiNombre[4]->text());
        }
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

// A code kept while the till was busy or a box was up over it was scanned for the ticket being made: it is rung up
// there, wherever the focus is.
bool frmTicketVentas::escanearRetenido(const QString& codigo)
{
    if (!c_ || !gridArticulos)
        return true;
    bool tomado = true;
    try {
        tomado = c_->escanear(codigo);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
    mostrar();
    return tomado;
}

void frmTicketVentas::devolverTeclas()
{
    // within a key the till acts on, those kept follow it once it has been acted on (teclaEntregada)
    if (entregando_)
        return;
    // the codes scanned while an article's price was asked, once it has been given, before any key kept since
    if (c_) {
        const QStringList codigos = c_->lineasTicket().tomarTrasPrecio(false);
        for (auto codigo = codigos.crbegin(); codigo != codigos.crend(); ++codigo)
            retenidas_->retenerCodigo(*codigo, true);
    }
    retenidas_->devolver();
}

void frmTicketVentas::cerrar()
{
    cerrando_ = true;
    VentanaCabecera::cerrar();
}

// --- events -----------------------------------------------------------------------------------------------------

bool frmTicketVentas::enElMarco(QObject* objeto, QEvent* evento) const
{
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::ShortcutOverride && tipo != QEvent::KeyPress)
        return false;
    QWidget* foco = QApplication::focusWidget();
    return foco && foco == objeto && (foco == this || foco == parentWidget()) && !QApplication::activeModalWidget();
}

int frmTicketVentas::controlDe(QObject* objeto) const
{
    if (gridArticulos && objeto == gridArticulos)
        return kFocoRejilla;
    if (gridArticulos && objeto == gridArticulos->editor())
        return kFocoEditor;
    if (objeto == btnArtNuevo)
        return kFocoNuevaLinea;
    if (objeto == comFormaPago)
        return kFocoFormaPago;
    for (const auto& [indice, w] : bdCampo)
        if (w == objeto)
            return indice;
    return kFocoOtro;
}

bool frmTicketVentas::tecla(QKeyEvent* e, QWidget* foco)
{
    if (c_->teclaAbajo(e->key(), e->modifiers())) {
        mostrar();
        return true;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool intro = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (!intro && e->key() != Qt::Key_Escape)
        return false;
    // Enter on a focused button presses it; the new-line button's goes through the till
    if (intro && foco != btnArtNuevo && IntroEnBoton(foco))
        return true;
    const int caracter = c_->teclaPulsada(intro ? 13 : 27);
    mostrar();
    return caracter == 0;
}

void frmTicketVentas::bdCampo_LostFocus(int indice)
{
    // a window that is closing checks nothing more
    if (!carga_correcta || cerrando_ || !isVisible())
        return;
    c_->cambiarCampo(indice, TextoDe(bdCampo[indice]));
    // a code a save has just checked is not asked about again
    if (indice == 4 && edicion::SalidaPendiente(bdCampo[4]))
        comprobarDependiente();
    c_->campoDejado(indice);
    mostrar();
}

bool frmTicketVentas::comprobarDependiente()
{
    c_->cambiarCampo(4, TextoDe(bdCampo[4]));
    ValidarCodigo(bdCampo[4], etiNombre[4], QStringLiteral("Dependientes"), QStringLiteral("Nombre"));
    c_->ponerNombre(4, etiNombre[4]->text());
    MensajeEstado();
    return etiNombre[4]->text() != kNoExiste && property("CreandoAlta").toInt() != 4;
}

// --- the wait for a busy file ----------------------------------------------------------------------------------

bool frmTicketVentas::esperarLectura(const QString& aviso)
{
    retenidas_->esperar(true);
    etiEspera_->setText(aviso + QStringLiteral("\nPulse Esc para dejar de esperar."));
    etiEspera_->show();
    programarIntento();
    return true;
}

void frmTicketVentas::finEsperaLectura()
{
    retenidas_->esperar(false);
    etiEspera_->hide();
}

// The next try once the events the window system holds now have been delivered (an Esc typed meanwhile is seen first)
// and a moment has gone by, in which the program goes on as always.
void frmTicketVentas::programarIntento()
{
    // one try at a time: a wait that ends and another that begins before the next try share it
    if (std::exchange(intentoProgramado_, true))
        return;
    cola::TrasLaCola(this, this, [this](std::optional<quint32>) {
        QTimer::singleShot(kPausaIntentosMs, this, [this] {
            intentoProgramado_ = false;
            intentarLectura();
        });
    });
}

void frmTicketVentas::intentarLectura()
{
    if (!c_ || !c_->lineasTicket().esperando())
        return;
    // a box or another window the clerk went to comes first: the code is rung up once the till is back
    if (QApplication::activeModalWidget() || !retenidas_->enPrimerPlano()) {
        programarIntento();
        return;
    }
    bool hecho = true;
    try {
        hecho = c_->lineasTicket().reintentarCodigo();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
    if (!hecho) {
        programarIntento();
        return;
    }
    mostrar();
    devolverTeclas();
}

void frmTicketVentas::dejarDeEsperar()
{
    if (!c_ || !c_->lineasTicket().esperando())
        return;
    c_->lineasTicket().dejarDeEsperar();
    mostrar();
    devolverTeclas();
}

// The window of the quick creation a box of the till opened (the window created last, no box) was shown while the box
// was up, and has not had the keys: it gets them now, and `despues` runs once it has gone and the till is back.
void frmTicketVentas::trasAlta(std::function<void()> despues)
{
    QWidget* alta = nullptr;
    for (QWidget* w : ventanas::Ventanas())
        if (!qobject_cast<QDialog*>(w) && w->isVisible())
            alta = w;
    if (!alta || alta == this) {
        despues();
        return;
    }
    if (auto* marco = qobject_cast<QMdiSubWindow*>(alta->parentWidget()); marco && marco->mdiArea())
        marco->mdiArea()->setActiveSubWindow(marco);
    connect(alta, &QObject::destroyed, this, [this, despues = std::move(despues)] {
        QTimer::singleShot(0, this, [this, despues] {
            if (!c_)
                return;
            try {
                despues();
            } catch (const ErrorJurn& e) {
                MostrarError(e);
            }
            mostrar();
            // a code scanned at a box it showed again is rung up once the box has gone
            devolverTeclas();
        });
    });
}

bool frmTicketVentas::confirmarCampo(int)
{
    return edicion::ConfirmarEdicion(this);
}

// A key of the till is acted on and delivered here, not by its own dispatch, so that the keys kept while it was acted
// on (a step that waited on a busy file, a message box that kept a scan off) are given back right after it, before
// any key queued behind them.
bool frmTicketVentas::teclaEntregada(QKeyEvent* e, QWidget* w)
{
    // A scanner set to end its codes with a Tab: in the lines its Tab is the Return a scan ends with, never a way out
    // of them (the next code would be typed into the discount).
    const int control = controlDe(w);
    if (retenidas_->finDeEscaneo(e, control == kFocoEditor || control == kFocoRejilla || control == kFocoNuevaLinea)) {
        QKeyEvent intro(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        intro.setTimestamp(e->timestamp());
        e->accept();
        return teclaEntregada(&intro, w);
    }
    if (escaneoEnLineas(e, control)) {
        e->accept();
        devolverTeclas();
        return true;
    }
    if (entregando_)
        return tecla(e, w);
    {
        QScopedValueRollback<bool> entregando(entregando_, true);
        if (!tecla(e, w)) {
            QScopedValueRollback<QEvent*> reenvio(reenviado_, e);
            QCoreApplication::sendEvent(w, e);
        }
    }
    e->accept();
    devolverTeclas();
    return true;
}

// A scanner's code whose keys reached the lines, wherever the cursor stands: its end gives the cell back what it held
// (the controller's), goes on to end what the clerk was typing there or is taken, and the code scanned is kept for the
// till, rung up right after (or once the till is back from where that ending took it, or once the price the cursor
// waits on is given). True when the key that ended it goes no further.
bool frmTicketVentas::escaneoEnLineas(const QKeyEvent* e, int control)
{
    const std::optional<EscaneoEnCelda::Celda> celda = celdaDeEscaneo(control);
    if (!celda) {
        escaneo_.olvidar();
        return false;
    }
    const Pulsacion p{e->key(), e->modifiers(), e->text(), e->timestamp()};
    const std::optional<EscaneoEnCelda::Codigos> codigos = escaneo_.tecla(p, *celda, retenidas_->lector());
    if (!codigos)
        return false;
    const bool sigue = c_->escaneadoEnLineas(*codigos);
    mostrar();
    retenidas_->retenerCodigo(codigos->escaneado);
    return !sigue;
}

// The place in the lines of control `control` for a scan: the new-line button, or the current cell, its editor's text
// when the editor has the keys; nothing outside the lines.
std::optional<EscaneoEnCelda::Celda> frmTicketVentas::celdaDeEscaneo(int control) const
{
    if (control == kFocoNuevaLinea)
        return EscaneoEnCelda::Celda{};
    QLineEdit* editor = gridArticulos ? gridArticulos->editor() : nullptr;
    if (!editor || (control != kFocoRejilla && control != kFocoEditor))
        return std::nullopt;
    const documentos::LineasDocumento& l = c_->lineas();
    EscaneoEnCelda::Celda c;
    c.lugar = LugarEnLineas(l);
    c.fila = l.fila();
    c.columna = l.columna();
    c.editor = control == kFocoEditor && editor->isVisible();
    if (c.editor)
        c.texto = editor->text();
    else if (c.lugar == EscaneoEnCelda::Lugar::Articulo && c_->lineasTicket().codigoSinLeer(c.fila))
        c.texto = l.celda(c.fila, documentos::ColArticulo);
    return c;
}

bool frmTicketVentas::eventFilter(QObject* objeto, QEvent* evento)
{
    // the key being delivered by teclaEntregada, on its way to its control and up to the window
    if (evento == reenviado_)
        return false;
    if (c_ && retenidas_->retener(objeto, evento))
        return true;
    // the keys kept go back as soon as the till has the keys again, before any typed after them
    if (evento->type() == QEvent::FocusIn && retenidas_->pendientes() && isAncestorOf(qobject_cast<QWidget*>(objeto)))
        QTimer::singleShot(0, this, [this] { devolverTeclas(); });
    // The window system gives the keys back to the till's frame when the control that had them went with what a
    // command showed (a cell editor closed while a box was up): none of its controls would see a key. They go back
    // where the clerk works at once, the key that found them on the frame with them.
    if (c_ && enElMarco(objeto, evento)) {
        devolverFoco();
        objeto = QApplication::focusWidget();
    }
    if (evento->type() == QEvent::FocusIn && c_ && (objeto == this || objeto == parentWidget()))
        QTimer::singleShot(0, this, [this] {
            if (QWidget* foco = QApplication::focusWidget(); foco && (foco == this || foco == parentWidget()))
                devolverFoco();
        });
    QWidget* w = c_ ? eventoPropio(objeto, evento) : nullptr;
    if (!w)
        return false;
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::KeyPress)
        return teclaEntregada(static_cast<QKeyEvent*>(evento), w);
    const int control = controlDe(w);
    if (tipo == QEvent::FocusIn && std::exchange(volviendoSinTeclas_, false) &&
        !CambioPropio(static_cast<QFocusEvent*>(evento))) {
        if (QWidget* destino = controlDelFoco();
            destino && destino != w && destino->isVisible() && destino->isEnabled()) {
            destino->setFocus(Qt::ActiveWindowFocusReason);
            return false;
        }
    }
    if (!CambioPropio(static_cast<QFocusEvent*>(evento))) {
        // the window's own activation: the focus is where it was, and no field was left; the prompt follows it
        // (a field given the focus while a message box was up gets it only now)
        if (tipo == QEvent::FocusIn && control != kFocoOtro) {
            c_->enfocado(control);
            ponerPistas();
        }
        return false;
    }
    if (control == kFocoOtro && tipo == QEvent::FocusIn && !qobject_cast<QMenu*>(w)) {
        c_->enfocado(kFocoOtro);
        ponerPistas();
    } else if (tipo == QEvent::FocusIn && control != kFocoOtro) {
        c_->enfocado(control);
        ponerPistas();
    } else if (tipo == QEvent::FocusOut && bdCampo.count(control)) {
        bdCampo_LostFocus(control);
    }
    return false;
}
