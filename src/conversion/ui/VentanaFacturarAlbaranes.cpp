/*
 * Builds and drives the window that turns delivery notes of one customer into an invoice or, with
 * Lado::Compra, registers those of a supplier. The constructor only lays out the widgets;
 * Form_Load creates the controller c_, which holds the data and takes the decisions. Buttons, keys
 * and edited fields pass their commands to c_, and mostrar then rewrites the screen from it,
 * ending in ponerEstado, which enables what the new state allows. While mostrar fills the grids,
 * volcando_ keeps their row signals from going back to c_ as if the user had chosen a row. Before
 * Form_Load, and after a failed one, c_ is empty and the commands do nothing.
 */
#include "conversion/ui/VentanaFacturarAlbaranes.h"

#include "common/AbrirEmpresa.h"
#include "common/AvisoArchivosPdf.h"
#include "common/BusquedaControles.h"
#include "common/EdicionEnCurso.h"
#include "common/FiltroTeclas.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "documents/LineasDocumento.h"
#include "platform/Error.h"
#include "platform/os/Escritorio.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace conversion;

namespace {

// Column widths are kept in twips, 1440 to the inch, so 15 of them make one pixel at 96 dpi.
constexpr int kTwipsPorPixel = 15;

// The caption label of each header field (etiCampo(n) beside bdCampo(field)).
int IndiceEtiqueta(int campo)
{
    // The numbers of captions and fields differ: field 5 has caption 22, field 8 caption 6. A
    // field that is not listed, such as 2, makes at() throw std::out_of_range, so a new captioned
    // field needs its pair here first.
    static const std::map<int, int> etiquetas = {{0, 0},   {1, 1},   {3, 5},   {4, 4},   {5, 22},  {8, 6},
                                                 {11, 23}, {12, 17}, {13, 16}, {14, 14}, {15, 13}, {17, 8}};
    return etiquetas.at(campo);
}

// Keeps just the four modifiers that tell shortcuts apart. Qt also flags keypad keys with
// KeypadModifier; dropping it lets the keypad's Enter compare equal to NoModifier in teclaVentana.
Qt::KeyboardModifiers Modificadores(const QKeyEvent* e)
{
    return e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
}

// The label belongs to `padre`, which deletes it; callers keep the pointer only when they change
// the label later, as with Label9 and Label10.
QLabel* Rotulo(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

} // namespace

// The widgets are built before any controller exists, so what construir connects must cope with an
// empty c_. Both object name and title depend on the side, which stays fixed for the window's
// life.
VentanaFacturarAlbaranes::VentanaFacturarAlbaranes(Lado lado, QWidget* padre) : VentanaCabecera(lado, padre)
{
    anchoNombre_ = 200;
    setObjectName(lado == Lado::Venta ? QStringLiteral("frmFacturarCliente") : QStringLiteral("frmFacturarProveedor"));
    setWindowTitle(lado == Lado::Venta ? QStringLiteral("Facturar un cliente")
                                       : QStringLiteral("Registrar Albaranes de un Proveedor"));
    construir();
}

VentanaFacturarAlbaranes::~VentanaFacturarAlbaranes() = default;

// --- controls -------------------------------------------------------------------------------------------------

QWidget* VentanaFacturarAlbaranes::campo(int indice, int longitud, QWidget* padre)
{
    // The base makes the widget and chooses its class; only those that come back as a
    // QPlainTextEdit get the fixed scroll bar and the text selection routine, the others pass
    // through unchanged.
    QWidget* w = campoCabecera(indice, longitud, padre);
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        InstalarSeleccionarTexto(t);
    }
    return w;
}

QLabel* VentanaFacturarAlbaranes::etiqueta(int indice, QWidget* padre)
{
    // The label is stored under its caption number, not under the field's: for field 5 the entry
    // is etiCampo[22]. Code that looks for a caption by field has to go through IndiceEtiqueta.
    const int n = IndiceEtiqueta(indice);
    auto* l = new QLabel(ControladorFacturarAlbaranes::Etiqueta(lado_, indice), padre);
    l->setObjectName(QStringLiteral("etiCampo_%1").arg(n));
    // Mouse moves reach the label even with no button pressed.
    l->setMouseTracking(true);
    etiCampo[n] = l;
    return l;
}

void VentanaFacturarAlbaranes::construirCabecera(QGridLayout* g)
{
    // `fila` counts the rows after the first, and the side decides how many there are: a purchase
    // puts field 3 and the code field 8 here, while a sale has field 8 on the shipping tab. Field
    // 5 therefore lands on row 2 for a sale and on row 4 for a purchase. A caption and its field
    // share a row, so only the second of the two calls advances the counter.
    g->addWidget(etiqueta(0, this), 0, 0);
    g->addWidget(campo(0, 6, this), 0, 1);
    g->addWidget(etiqueta(1, this), 0, 2, Qt::AlignRight);
    g->addWidget(campo(1, 10, this), 0, 3);
    int fila = 1;
    filaCodigo(g, fila++, 4, this);
    if (lado_ == Lado::Compra) {
        g->addWidget(etiqueta(3, this), fila, 0);
        g->addWidget(campo(3, 25, this), fila++, 1, 1, 3);
        filaCodigo(g, fila++, 8, this);
    }
    g->addWidget(etiqueta(5, this), fila, 0, Qt::AlignTop);
    g->addWidget(campo(5, 0, this), fila, 1, 1, 5);
    g->setColumnStretch(5, 1);
}

QWidget* VentanaFacturarAlbaranes::construirPestanaEnvio()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    // The inner call runs first: camposEnvio fills the grid and its result is the row where the
    // code field 8 goes. The page has no parent until addTab takes it over.
    filaCodigo(g, camposEnvio(g, p), 8, p);
    return p;
}

QWidget* VentanaFacturarAlbaranes::construirPestanaRecibos()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    // One list serves both sides; only its object name and the captions change. The columns are
    // set later by FormatearRejillas and the rows by mostrar.
    lvRecibos = new QTreeWidget(p);
    lvRecibos->setObjectName(lado_ == Lado::Venta ? QStringLiteral("lvRecibos") : QStringLiteral("lvPagos"));
    lvRecibos->setRootIsDecorated(false);
    lvRecibos->setUniformRowHeights(true);
    lvRecibos->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->addWidget(lvRecibos, 1);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(Rotulo(p, "Label12", QStringLiteral("Suma:")));
    // Registering the label in etiImportes is what gets it filled: mostrar walks that map and asks
    // the controller for the amount of each index.
    etiImportes[9] = etiquetaImporte(p, 9);
    h->addWidget(etiImportes[9]);
    h->addWidget(
        Rotulo(p, "Label11", lado_ == Lado::Venta ? QStringLiteral("Pte. Cobro:") : QStringLiteral("Pte. Pago:")));
    etiImportes[10] = etiquetaImporte(p, 10);
    h->addWidget(etiImportes[10]);
    v->addLayout(h);
    return p;
}

QTableWidget* VentanaFacturarAlbaranes::rejilla(const char* nombre, QWidget* padre)
{
    // The five columns must agree with the widths and captions in FormatearRejillas and with the
    // loop of mostrarRejilla. Cells are read-only and a single row can be selected, because the
    // controller follows one current row per grid.
    auto* g = new QTableWidget(0, 5, padre);
    g->setObjectName(QString::fromLatin1(nombre));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->setMinimumHeight(180);
    // Tab and Shift+Tab leave the grid; the arrows move between its rows
    g->setTabKeyNavigation(false);
    return g;
}

QWidget* VentanaFacturarAlbaranes::construirSeleccion()
{
    auto* zona = new QWidget(this);
    auto* g = new QGridLayout(zona);
    g->setContentsMargins(0, 0, 0, 0);
    const bool venta = lado_ == Lado::Venta;
    g->addWidget(
        Rotulo(zona, "Label1",
               venta ? QStringLiteral("Albaranes Disponibles") : QStringLiteral("Albaranes de Compra Disponibles")),
        0, 0);
    g->addWidget(
        Rotulo(zona, "Label2",
               venta ? QStringLiteral("Albaranes Seleccionados") : QStringLiteral("Albaranes de Compra Seleccionados")),
        0, 2);
    gridAlbaranesDisponibles = rejilla("gridAlbaranesDisponibles", zona);
    gridAlbaranesSeleccionados = rejilla("gridAlbaranesSeleccionados", zona);
    g->addWidget(gridAlbaranesDisponibles, 1, 0);
    g->addWidget(gridAlbaranesSeleccionados, 1, 2);
    auto* botones = new QVBoxLayout;
    botones->addStretch(1);
    // Takes the member pointer by reference, so the call creates the button and also stores it in
    // the window. The order of the calls is the order on screen, top to bottom.
    auto boton = [&](QPushButton*& b, const char* nombre, const QString& texto) {
        b = new QPushButton(texto, zona);
        b->setObjectName(QString::fromLatin1(nombre));
        botones->addWidget(b);
    };
    boton(btnAgregar, "btnAgregar", QStringLiteral("Agregar  >"));
    boton(btnAgregarTodos, "btnAgregarTodos", QStringLiteral("Agregar todos  >>"));
    boton(btnQuitar, "btnQuitar", QStringLiteral("<  Quitar"));
    boton(btnQuitarTodos, "btnQuitarTodos", QStringLiteral("<<  Quitar todos"));
    botones->addStretch(1);
    g->addLayout(botones, 1, 1);

    // under the available notes their sum; under the selection its totals
    auto* suma = new QHBoxLayout;
    suma->addStretch(1);
    suma->addWidget(Rotulo(zona, "Label3", QStringLiteral("Suma:")));
    etiImportes[1] = etiquetaImporte(zona, 1);
    suma->addWidget(etiImportes[1]);
    g->addLayout(suma, 2, 0, Qt::AlignTop);
    auto* totales = new QGridLayout;
    Label9 = Rotulo(zona, "Label9", QStringLiteral("Importe IVA:"));
    Label10 = Rotulo(zona, "Label10", QStringLiteral("Importe RE:"));
    auto* total = Rotulo(zona, "Label8", QStringLiteral("TOTAL:"));
    // what the invoice's page adds up to the TOTAL: the bases and the taxes down the first column, the charges
    // beside them, the TOTAL under them all
    const struct
    {
        // `indice` is the amount's key in etiImportes; `fila` and `columna` place the caption, and
        // the amount goes one column to its right. "Gastos:" with 15, 0, 2 thus has its caption in
        // column 2 and amount 15 in column 3 of row 0. Two entries must not share an index, or the
        // second label would replace the first in the map and the first would stay without text.
        QLabel* rotulo;
        int indice, fila, columna;
    } cifras[] = {{Rotulo(zona, "Label7", QStringLiteral("Base Imponible:")), 3, 0, 0},
                  {Rotulo(zona, "LabelExento", QStringLiteral("Exento:")), 14, 1, 0},
                  {Label9, 4, 2, 0},
                  {Label10, 5, 3, 0},
                  {Rotulo(zona, "LabelGastos", QStringLiteral("Gastos:")), 15, 0, 2},
                  {Rotulo(zona, "LabelPortes", QStringLiteral("Portes:")), 16, 1, 2},
                  {total, 8, 4, 0}};
    for (const auto& c : cifras) {
        totales->addWidget(c.rotulo, c.fila, c.columna, Qt::AlignRight);
        etiImportes[c.indice] = etiquetaImporte(zona, c.indice);
        totales->addWidget(etiImportes[c.indice], c.fila, c.columna + 1);
    }
    // The TOTAL caption and its amount share one font, a quarter larger than the caption's own: 10
    // points become 12.5.
    QFont negrita = total->font();
    negrita.setBold(true);
    negrita.setPointSizeF(negrita.pointSizeF() * 1.25);
    total->setFont(negrita);
    etiImportes[8]->setFont(negrita);
    etiImportes[8]->setMinimumWidth(120);
    totales->setColumnMinimumWidth(2, 90);
    auto* derecha = new QHBoxLayout;
    derecha->addStretch(1);
    derecha->addLayout(totales);
    g->addLayout(derecha, 2, 2);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(2, 1);

    // Qt counts rows from 0 and gives -1 for no current cell, the controller counts from 1 with 0
    // for none, so adding 1 converts both cases. Only ponerEstado follows: a full mostrar would
    // refill the grid from inside its own signal.
    connect(gridAlbaranesDisponibles, &QTableWidget::currentCellChanged, this, [this](int fila) {
        if (c_ && !volcando_) {
            c_->elegirDisponible(fila + 1);
            ponerEstado();
        }
    });
    connect(gridAlbaranesSeleccionados, &QTableWidget::currentCellChanged, this, [this](int fila) {
        if (c_ && !volcando_) {
            c_->elegirSeleccionado(fila + 1);
            ponerEstado();
        }
    });
    // Each button names the controller method to run and the grid that gets the focus back. That
    // is the grid the notes leave, so the user can go on moving notes from it.
    connect(btnAgregar, &QPushButton::clicked, this,
            [this] { mover(&ControladorFacturarAlbaranes::agregar, gridAlbaranesDisponibles); });
    connect(btnAgregarTodos, &QPushButton::clicked, this,
            [this] { mover(&ControladorFacturarAlbaranes::agregarTodos, gridAlbaranesDisponibles); });
    connect(btnQuitar, &QPushButton::clicked, this,
            [this] { mover(&ControladorFacturarAlbaranes::quitar, gridAlbaranesSeleccionados); });
    connect(btnQuitarTodos, &QPushButton::clicked, this,
            [this] { mover(&ControladorFacturarAlbaranes::quitarTodos, gridAlbaranesSeleccionados); });
    return zona;
}

void VentanaFacturarAlbaranes::construir()
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    construirBarra({"", "guardar", "cancelar", "", "añadir", "", "ayuda", "salir"});
    v->addWidget(toolFichero);
    auto* arriba = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    auto* cabecera = new QGridLayout;
    construirCabecera(cabecera);
    izquierda->addLayout(cabecera);
    if (lado_ == Lado::Venta) {
        auto* impresion = new QGridLayout;
        comOpcionesImpresion = new QComboBox(this);
        comOpcionesImpresion->setObjectName(QStringLiteral("comOpcionesImpresion"));
        // wide enough for "Preguntar"
        comOpcionesImpresion->setMinimumContentsLength(10);
        comOpcionesImpresion->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        comFormatoImpresion = new QComboBox(this);
        comFormatoImpresion->setObjectName(QStringLiteral("comFormatoImpresion"));
        comFormatoImpresion->setMinimumWidth(220);
        impresion->addWidget(Rotulo(this, "Label4", QStringLiteral("Imprimir tras facturar:")), 0, 0);
        impresion->addWidget(comOpcionesImpresion, 0, 1);
        impresion->addWidget(Rotulo(this, "Label5", QStringLiteral("Formato de Impresión:")), 0, 2);
        impresion->addWidget(comFormatoImpresion, 0, 3);
        impresion->setColumnStretch(4, 1);
        izquierda->addLayout(impresion);
        auto opciones = [this] {
            if (c_)
                c_->ponerImpresion(comOpcionesImpresion->currentText(), comFormatoImpresion->currentText());
        };
        // Either box sends both texts, so the controller receives the pair together. The check in
        // `opciones` covers changes that come while there is no controller.
        connect(comOpcionesImpresion, &QComboBox::currentTextChanged, this, opciones);
        connect(comFormatoImpresion, &QComboBox::currentTextChanged, this, opciones);
    }
    izquierda->addStretch(1);
    arriba->addLayout(izquierda, 3);
    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    tabFichero->setMouseTracking(true);
    // The shipping page exists only for sales and must stay the first: tabFichero_Click takes
    // index 0 of a sale for it, and Anadir selects index 0.
    if (lado_ == Lado::Venta)
        tabFichero->addTab(construirPestanaEnvio(), QStringLiteral("Datos de &Envío"));
    tabFichero->addTab(construirPestanaRecibos(),
                       lado_ == Lado::Venta ? QStringLiteral("&Recibos") : QStringLiteral("&Pagos"));
    arriba->addWidget(tabFichero, 2);
    v->addLayout(arriba);
    v->addWidget(construirSeleccion(), 1);
    // Connected after the pages are in, because adding the first page to a QTabWidget already
    // emits currentChanged, which would move the focus during construction.
    connect(tabFichero, &QTabWidget::currentChanged, this, [this](int i) { tabFichero_Click(i); });
    // a click on the tab already shown (the purchase window's only one) chooses it too
    connect(tabFichero, &QTabWidget::tabBarClicked, this, [this](int i) { tabFichero_Click(i); });

    // the tab order of the fields
    const std::vector<int> orden = ControladorFacturarAlbaranes::Campos(lado_);
    // Links each field to the one before it, so the loop starts at 1 and a list of one field needs
    // no link. It has to run after the header and the tabs are built, since it looks up their
    // fields in bdCampo.
    for (size_t i = 1; i < orden.size(); ++i)
        setTabOrder(bdCampo[orden[i - 1]], bdCampo[orden[i]]);

    pistaBuscar(4, lado_ == Lado::Venta ? QStringLiteral("  F4 Buscar Cliente ")
                                        : QStringLiteral("  F4 Buscar Proveedor "));
    pistaBuscar(8, QStringLiteral("  F4 Buscar Forma de Pago "));
    setMouseTracking(true);
    resize(940, 620);
}

// --- loading, activation, closing -----------------------------------------------------------------------------

void VentanaFacturarAlbaranes::FormatearRejillas()
{
    const bool venta = lado_ == Lado::Venta;
    // Widths in twips, one per column, with 2 marking a hidden one. Column 2 is hidden on both
    // sides and column 3, the supplier's own number, on sales. Integer division applies below: 950
    // gives 950 / 15 + 8 = 71 pixels, and 1100 gives 73 + 8 = 81.
    const int anchos[] = {venta ? 950 : 900, venta ? 1150 : 1100, 2, venta ? 2 : 700, venta ? 1500 : 1200};
    const QStringList cabeceras = {QStringLiteral("Num."), QStringLiteral("Fecha"), QString(),
                                   venta ? QString() : QStringLiteral("Su Alb."), QStringLiteral("Importe")};
    for (QTableWidget* g : {gridAlbaranesDisponibles, gridAlbaranesSeleccionados}) {
        g->setHorizontalHeaderLabels(cabeceras);
        for (int c = 0; c < 5; ++c) {
            // a width of 2 twips hides the column
            g->setColumnHidden(c, anchos[c] <= 2);
            g->setColumnWidth(c, anchos[c] / kTwipsPorPixel + 8);
        }
        g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        // The amount column takes whatever width is left, so its figure in `anchos` matters mainly
        // for not being hidden.
        g->horizontalHeader()->setStretchLastSection(true);
    }
    lvRecibos->clear();
    lvRecibos->setColumnCount(4);
    lvRecibos->setHeaderLabels(
        {QStringLiteral("Num."), QStringLiteral("Vencimiento"), QStringLiteral("Importe"), QStringLiteral("Estado")});
    // Twips again: 650 gives 43 pixels, 1150 gives 76 and 1100 gives 73. A caption that needs
    // more, counting 16 pixels of margin, wins, which is why the header labels are set before the
    // widths.
    const int columnas[] = {650, 1150, 1150, 1100};
    // never narrower than the caption in the font of this screen
    for (int c = 0; c < 4; ++c)
        lvRecibos->setColumnWidth(
            c, std::max(columnas[c] / kTwipsPorPixel,
                        lvRecibos->fontMetrics().horizontalAdvance(lvRecibos->headerItem()->text(c)) + 16));
    lvRecibos->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
}

void VentanaFacturarAlbaranes::Form_Load()
{
    // Assumed good until an ErrorJurn says otherwise; the catch below lowers it, so whoever opened
    // the window can tell whether the load succeeded.
    carga_correcta = true;
    try {
        // Comes first because the rest of the load talks to the controller. The company database
        // is then made ready before cargar is called.
        c_ = std::make_unique<ControladorFacturarAlbaranes>(NombreDocumento, lado_);
        Label9->setText(QStringLiteral("Importe ") + documentos::NombreImpuesto1() + QStringLiteral(":"));
        Label10->setText(QStringLiteral("Importe ") + documentos::NombreImpuesto2() + QStringLiteral(":"));
        CentrarFormulario(this, true);
        AsegurarBDEmpresa();
        c_->cargar();
        FormatearRejillas();
        if (lado_ == Lado::Venta) {
            comOpcionesImpresion->clear();
            comOpcionesImpresion->addItems({QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Preguntar")});
            comOpcionesImpresion->setCurrentText(QStringLiteral("Preguntar"));
            comFormatoImpresion->clear();
            comFormatoImpresion->addItems(c_->formatosImpresion());
            // Filling the boxes has already sent intermediate pairs to the controller through
            // their signals, for instance an option with no format yet. This last call leaves it
            // with the pair that is finally shown.
            c_->ponerImpresion(comOpcionesImpresion->currentText(), comFormatoImpresion->currentText());
        }
    } catch (const ErrorJurn& e) {
        carga_correcta = false;
        // Dropping the half-loaded controller makes mostrar, ponerEstado, ejecutar and mover
        // return at once, and puedeCerrar lets the window close without asking.
        c_.reset();
        MostrarError(e);
        return;
    }
    mostrar();
}

void VentanaFacturarAlbaranes::Form_Activate()
{
    tabFichero->setFocus();
}

// --- the screen from the controller ---------------------------------------------------------------------------

void VentanaFacturarAlbaranes::mostrar()
{
    if (!c_)
        return;
    // Filling the grids changes their current cell and emits currentCellChanged. With the flag up
    // those signals are ignored; otherwise they would overwrite the controller's chosen rows while
    // they are being shown.
    volcando_ = true;
    ponerCabecera([this](int i) { return c_->campo(i); }, [this](int i) { return c_->nombre(i); });
    mostrarRejilla(gridAlbaranesDisponibles, c_->disponibles(), c_->filaDisponible());
    mostrarRejilla(gridAlbaranesSeleccionados, c_->seleccionados(), c_->filaSeleccionada());
    for (const auto& [indice, l] : etiImportes)
        l->setText(c_->importe(indice));
    // notes of different prompt-payment percentages: the totals and the schedule are those of several invoices
    etiImportes[8]->setToolTip(c_->avisoFacturas());
    lvRecibos->setToolTip(c_->avisoFacturas());
    lvRecibos->clear();
    for (const facturas::Plazo& p : c_->plazos()) {
        auto* fila = new QTreeWidgetItem(lvRecibos, {p.numero, p.vencimiento, p.importe, p.estado});
        fila->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Lowered only after the last grid has been filled, and before ponerEstado, which touches no
    // rows.
    volcando_ = false;
    ponerEstado();
}

void VentanaFacturarAlbaranes::mostrarRejilla(QTableWidget* g, const std::vector<FilaAlbaran>& filas, int actual)
{
    // Shrinking the count deletes the surplus rows with their items, and setItem below deletes the
    // item it replaces, so refilling leaves nothing behind. With no notes the grid is simply
    // empty.
    g->setRowCount(int(filas.size()));
    for (int f = 0; f < int(filas.size()); ++f)
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(filas[size_t(f)][size_t(c)]);
            // Column 1, the date, goes to the left; numbers and amounts to the right.
            item->setTextAlignment((c == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            g->setItem(f, c, item);
        }
    // `actual` counts from 1 as the controller does: 3 selects row 2 of the grid, and 0 leaves the
    // grid with no current row.
    if (actual >= 1)
        g->setCurrentCell(actual - 1, 0);
    else
        g->setCurrentItem(nullptr);
}

void VentanaFacturarAlbaranes::ponerEstado()
{
    if (!c_)
        return;
    // Goes before the button states, so that those set below while nothing is being added are the
    // ones that remain.
    Habilitar(c_->anadiendo());
    if (!c_->anadiendo()) {
        EstadoBotones(toolFichero, 1, true);
        // a change made while idle lets the user cancel it
        EstadoBotones(toolFichero, 2, c_->modificado());
    }
    // Moving one note and moving all of them share one condition per direction, so the two buttons
    // of a pair are enabled or disabled together.
    btnAgregar->setEnabled(c_->puedeAgregar());
    btnAgregarTodos->setEnabled(c_->puedeAgregar());
    btnQuitar->setEnabled(c_->puedeQuitar());
    btnQuitarTodos->setEnabled(c_->puedeQuitar());
}

void VentanaFacturarAlbaranes::Habilitar(bool si)
{
    habilitarCabecera(si);
    // A disabled list cannot take the focus; tabFichero_Click checks for this before moving there.
    lvRecibos->setEnabled(si);
}

// --- commands -------------------------------------------------------------------------------------------------

void VentanaFacturarAlbaranes::ejecutar(const QString& clave)
{
    // Toolbar keys and the Ctrl shortcuts of teclaVentana share these command words, so a word
    // changed here must change in construirBarra, teclaVentana and pistaBoton too.
    if (!c_)
        return;
    // saving and leaving take what was typed first
    if ((clave == QLatin1String("guardar") || clave == QLatin1String("salir")) && !edicion::ConfirmarEdicion(this))
        return;
    if (clave == QLatin1String("guardar")) {
        // Created before the save and told to notify after it, so that it spans the whole of
        // guardar.
        AvisoArchivosPdf pdf(windowTitle());
        c_->guardar();
        pdf.avisar();
        mostrar();
        // Follows mostrar because that call enables or disables the fields, and darFoco only goes
        // to an enabled one.
        darFoco();
    } else if (clave == QLatin1String("cancelar")) {
        c_->cancelar();
        mostrar();
    } else if (clave == QStringLiteral("añadir")) {
        Anadir();
    } else if (clave == QLatin1String("ayuda")) {
        os::AyudaContexto(property("ContextoAyuda").toInt());
    } else if (clave == QLatin1String("salir")) {
        Salir();
    }
}

void VentanaFacturarAlbaranes::Anadir()
{
    // Remembers whether an addition was already under way. The focus moves to the first tab and
    // then to the controller's field only when this call went from idle to adding; if the
    // controller did not start, or was adding before, it stays where it is.
    const bool antes = c_->anadiendo();
    c_->anadir();
    mostrar();
    if (antes || !c_->anadiendo())
        return;
    tabFichero->setCurrentIndex(0);
    darFoco();
}

void VentanaFacturarAlbaranes::Salir()
{
    // A false answer means the window stays: the screen is refreshed and the focus goes to the
    // field the controller asks for, if any. On true, cerrando_ is raised before cerrar, so
    // whatever the closing sets off already finds it set.
    if (c_->salir()) {
        cerrando_ = true;
        cerrar();
        return;
    }
    mostrar();
    darFoco();
}

bool VentanaFacturarAlbaranes::puedeCerrar()
{
    // the close box asks as "salir" does
    if (!c_ || (edicion::ConfirmarEdicion(this) && c_->salir()))
        return true;
    // Reached when the pending edit was not confirmed or the controller declined to leave. The
    // order matters in the test above: salir is not asked until the edit has been confirmed.
    mostrar();
    darFoco();
    return false;
}

void VentanaFacturarAlbaranes::darFoco()
{
    // A negative number means that no field is requested. The count test comes before the lookup
    // because operator[] on a map would add an empty entry for an unknown field.
    const int foco = c_->tomarFoco();
    if (foco >= 0 && bdCampo.count(foco) && bdCampo[foco]->isEnabled())
        bdCampo[foco]->setFocus();
}

void VentanaFacturarAlbaranes::mover(void (ControladorFacturarAlbaranes::*orden)(), QTableWidget* foco)
{
    if (!c_)
        return;
    (c_.get()->*orden)();
    // Refreshes first and focuses afterwards: the buttons may be disabled by the new state, and
    // the grid should end up with the focus whichever widget had it.
    mostrar();
    foco->setFocus();
}

QString VentanaFacturarAlbaranes::pistaBoton(const QString& clave) const
{
    // Without a controller the noun is empty, and the hint is still built, only without it.
    const QString n = c_ ? c_->sustantivo() : QString();
    if (clave == QLatin1String("guardar"))
        return QStringLiteral("Guarda los datos del ") + n + QStringLiteral(" actual en disco.");
    if (clave == QLatin1String("cancelar"))
        return QStringLiteral("Cancela el proceso de añadir o modificar un ") + n;
    // The word has a letter outside ASCII, so it is compared as a QStringLiteral; a QLatin1String
    // would read the two UTF-8 bytes of the "ñ" as two characters and never match.
    if (clave == QStringLiteral("añadir"))
        return QStringLiteral("Permite añadir un ") + n + QStringLiteral(" nuevo.");
    return VentanaCabecera::pistaBoton(clave);
}

void VentanaFacturarAlbaranes::tabFichero_Click(int indice)
{
    // Index 0 means the shipping page for a sale, where field 11 takes the focus, but the payments
    // list for a purchase, whose only tab it is. The cast gives both branches of the conditional
    // the same type.
    QWidget* destino = lado_ == Lado::Venta && indice == 0 ? bdCampo[11] : static_cast<QWidget*>(lvRecibos);
    if (destino->isEnabled())
        destino->setFocus();
}

// --- keys and fields ------------------------------------------------------------------------------------------

// Ctrl with a letter, F4 in a code field, Enter and Esc between the fields and on the grids.
bool VentanaFacturarAlbaranes::esTeclaDeVentana(const QKeyEvent* e) const
{
    // Exactly Ctrl: with Shift or Alt added the test fails and the key is judged by the list
    // below. It accepts more than teclaVentana acts on, which returns false for a Ctrl letter
    // without a command.
    if (Modificadores(e) == Qt::ControlModifier)
        return true;
    switch (e->key()) {
    case Qt::Key_F4:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

bool VentanaFacturarAlbaranes::teclaVentana(QKeyEvent* e, QWidget* foco)
{
    const int k = e->key();
    if (Modificadores(e) == Qt::ControlModifier) {
        // These letters override their usual meaning: Ctrl+C cancels instead of copying, and
        // Ctrl+S leaves the window while Ctrl+G saves.
        switch (k) {
        case Qt::Key_G:
            ejecutar(QStringLiteral("guardar"));
            return true;
        case Qt::Key_C:
            ejecutar(QStringLiteral("cancelar"));
            return true;
        case Qt::Key_D:
            ejecutar(QStringLiteral("añadir"));
            return true;
        case Qt::Key_S:
            ejecutar(QStringLiteral("salir"));
            return true;
        default:
            return false;
        }
    }
    if (k == Qt::Key_F4) {
        // Only the two code fields, party and payment method, have a search. As this comes before
        // the test for modifiers, Shift+F4 searches as well.
        for (int i : {4, 8})
            if (foco == bdCampo[i]) {
                btnBuscar_Click(i);
                return true;
            }
        return false;
    }
    // From here on only plain keys count, so Shift+Enter is left unhandled.
    if (Modificadores(e) != Qt::NoModifier)
        return false;
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // Enter on a note moves it to the other grid; on a button presses it
        if (foco == gridAlbaranesDisponibles)
            mover(&ControladorFacturarAlbaranes::agregar, gridAlbaranesDisponibles);
        else if (foco == gridAlbaranesSeleccionados)
            mover(&ControladorFacturarAlbaranes::quitar, gridAlbaranesSeleccionados);
        else if (!IntroEnBoton(foco))
            TeclaNavegacion(13);
        return true;
    }
    if (k == Qt::Key_Escape) {
        // In field 0 Esc cancels as the toolbar button does; anywhere else it is passed on as key
        // code 27, just as Enter is passed as 13.
        if (foco == bdCampo[0])
            ejecutar(QStringLiteral("cancelar"));
        else
            TeclaNavegacion(27);
        return true;
    }
    return false;
}

void VentanaFacturarAlbaranes::bdCampo_GotFocus(int indice)
{
    // Fields without a search timer have no entry and are skipped; for the others each arrival of
    // the focus starts the count again.
    if (timerBuscar.count(indice))
        timerBuscar.at(indice)->start();
}

void VentanaFacturarAlbaranes::cambiarCampo(int indice, const QString& texto)
{
    // Stores the text without calling mostrar, so the fields are not rewritten under the user's
    // cursor; the refresh waits for campoDejado. Like the other field hooks below, it uses c_
    // unchecked and needs a loaded controller.
    c_->cambiarCampo(indice, texto);
}

void VentanaFacturarAlbaranes::ponerNombre(int indice, const QString& texto)
{
    c_->ponerNombre(indice, texto);
}

void VentanaFacturarAlbaranes::campoDejado(int indice)
{
    c_->campoDejado(indice);
    // Leaving a field can change other data in the controller, so the whole screen is redrawn
    // before the focus goes to the field it may ask for.
    mostrar();
    darFoco();
}

QString VentanaFacturarAlbaranes::tablaTercero() const
{
    return c_->tablaTercero();
}
