/*
 * Builds and runs the editor shared by the documents that have lines: toolbar, header fields, line
 * grid, totals and keys. The constructor lays out the controls with no document behind them;
 * Form_Load then creates the controller and the grid on its lines, and sets carga_correcta once
 * all of it worked. From there buttons, keys and fields call doc_, and mostrar copies the
 * controller's state back to the screen. Derived windows supply the controller, add their tabs and
 * join in through alCargar, mostrarPropio, habilitarPropio and tabFichero_Click.
 */
#include "documents/ui/VentanaLineas.h"

#include "common/AbrirEmpresa.h"
#include "common/BusquedaControles.h"
#include "common/EdicionEnCurso.h"
#include "common/FiltroTeclas.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "common/modVariablesPublicas.h"
#include "documents/ui/RejillaLineas.h"
#include "platform/os/Escritorio.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace documentos;

namespace {

// Sizes written in twips are divided by this to get pixels. The division is between integers and
// drops the remainder: 1700 gives 113.
constexpr int kTwipsPorPixel = 15;

// The buttons ponerEstado enables again when no document is shown but there are records to go to.
const char* const kNavegacion[] = {"primero", "anterior", "siguiente", "ultimo", "buscar"};

QLabel* Titulo(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

VentanaLineas::VentanaLineas(Lado lado, const QString& clase, const QString& titulo, const TipoDocumento& modelo,
                             Disposicion disposicion, QWidget* padre)
    : VentanaCabecera(lado, padre), modelo_(modelo), disposicion_(disposicion)
{
    setObjectName(clase);
    setWindowTitle(titulo);
    // This runs inside a constructor, so overrides in derived classes are not reached from it.
    // Whatever depends on them, such as crearControlador, waits for Form_Load.
    construir();
}

VentanaLineas::~VentanaLineas()
{
    // Child widgets would otherwise go in the QWidget destructor, after the members, the
    // controller among them, have been destroyed. Deleting a null pointer, when there is no grid,
    // does nothing.
    delete gridArticulos; // it draws the controller's lines, which go with the window
}

// --- controls -------------------------------------------------------------------------------------------------

QWidget* VentanaLineas::campo(int indice, int longitud, QWidget* padre)
{
    QWidget* w = campoCabecera(indice, longitud, padre);
    // The two percentages and the prompt payment amount are numbers: right aligned and with the
    // decimal filter. The cast needs campoCabecera to return a QLineEdit for these three indexes.
    if (indice == 20 || indice == 21 || indice == 27) {
        static_cast<QLineEdit*>(w)->setAlignment(Qt::AlignRight);
        InstalarFiltroDecimal(w, true);
    }
    return w;
}

QLabel* VentanaLineas::etiqueta(int indice, QWidget* padre)
{
    // There is no controller yet, so the text comes from modelo_. The label is kept in etiCampo so
    // that Form_Load can replace it with the text of the controller's document type.
    auto* l = new QLabel(modelo_.etiqueta(indice), padre);
    l->setObjectName(QStringLiteral("etiCampo_%1").arg(indice));
    l->setMouseTracking(true);
    etiCampo[indice] = l;
    return l;
}

// Needs the toolbar built first, as it looks the buttons up by key. The menu stays empty until
// Form_Load adds an action for each print format, whose text is what imprimir receives.
void VentanaLineas::construirMenuImprimir()
{
    botones_.at(QStringLiteral("orden codigo"))->setCheckable(true);
    botones_.at(QStringLiteral("orden codigo"))->setChecked(true);
    menuImprimir_ = menuDeBoton(QStringLiteral("imprimir"));
    connect(menuImprimir_, &QMenu::triggered, this, [this](QAction* a) {
        if (doc_ && edicion::ConfirmarEdicion(this)) {
            doc_->imprimir(a->text());
            mostrar();
        }
    });
}

void VentanaLineas::construirCabecera(QGridLayout* g)
{
    g->addWidget(etiqueta(0, this), 0, 0);
    g->addWidget(campo(0, 6, this), 0, 1);
    g->addWidget(etiqueta(1, this), 0, 2);
    g->addWidget(campo(1, 10, this), 0, 3);
    // the date shows whole beside a long field 3 (the supplier's own number)
    bdCampo[1]->setMinimumWidth(bdCampo[1]->fontMetrics().horizontalAdvance(QStringLiteral("00-00-0000")) + 16);
    if (modelo_.tieneCampo(3)) {
        g->addWidget(etiqueta(3, this), 0, 4);
        g->addWidget(campo(3, 25, this), 0, 5, 1, 2);
        bdCampo[3]->setMinimumWidth(120);
    }
    // Next free row: the party (field 4) takes row 1, and field 5 lands on row 2, or on row 3 when
    // the payment method (field 8) is in the header.
    int fila = 1;
    filaCodigo(g, fila++, 4, this);
    if (disposicion_.formaPagoEnCabecera)
        filaCodigo(g, fila++, 8, this);
    g->addWidget(etiqueta(5, this), fila, 0, Qt::AlignTop);
    g->addWidget(campo(5, 0, this), fila, 1, 1, 6);
    g->setColumnStretch(6, 1);
}

void VentanaLineas::construirTotales(QVBoxLayout* v)
{
    auto* g = new QGridLayout;
    g->addWidget(Titulo(this, "Label3", QStringLiteral("Suma")), 0, 0);
    etiImportes[1] = etiquetaImporte(this, 1);
    g->addWidget(etiImportes[1], 1, 0);
    // Next free column. Each percentage takes two with its amount, so without the withholding the
    // prompt payment uses 1 and 2 and the bases start at 3; with it they start at 5.
    int columna = 1;
    // A percentage field under its caption, its amount beside it.
    auto porcentaje = [&](const char* nombre, const QString& texto, int indice) {
        auto* l = Titulo(this, nombre, texto);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        g->addWidget(l, 0, columna, 1, 2);
        // Registered like the header labels, so Form_Load can put the document type's own text on
        // it too.
        etiCampo[indice] = l;
        g->addWidget(campo(indice, 6, this), 1, columna);
        bdCampo[indice]->setFixedWidth(60);
    };
    if (disposicion_.retencion) {
        // the withholding stands between Suma and the prompt payment
        porcentaje("Label9", QStringLiteral("%        Retención"), 27);
        etiImportes[13] = etiquetaImporte(this, 13);
        g->addWidget(etiImportes[13], 1, columna + 1);
        columna += 2;
    }
    porcentaje("Label5", QStringLiteral("%        Dto. P. Pago"), 20);
    // In a sale the prompt payment amount is field 21, which takes input; in a purchase it is only
    // label 3. Code that goes through the total fields therefore checks that 21 exists, as
    // Form_Load does for the tab order.
    if (lado_ == Lado::Venta) {
        g->addWidget(campo(21, 14, this), 1, columna + 1);
        bdCampo[21]->setFixedWidth(90);
    } else {
        etiImportes[3] = etiquetaImporte(this, 3);
        g->addWidget(etiImportes[3], 1, columna + 1);
    }
    columna += 2;
    Label6 = Titulo(this, "Label6", QStringLiteral("I.V.A."));
    Label4 = Titulo(this, "Label4", QStringLiteral("R. Equiv."));
    g->addWidget(Titulo(this, "Label7", QStringLiteral("Base Imponible")), 0, columna);
    g->addWidget(Label6, 0, columna + 1);
    g->addWidget(Label4, 0, columna + 2);
    auto* total = Titulo(this, "Label8", QStringLiteral("TOTAL:"));
    QFont negrita = total->font();
    negrita.setBold(true);
    total->setFont(negrita);
    g->addWidget(total, 0, columna + 3);
    // The labels follow the four captions in order: with columna at 3, label 5 goes to column 3
    // and label 8, the total, to column 6.
    for (int i : {5, 6, 7, 8}) {
        etiImportes[i] = etiquetaImporte(this, i);
        g->addWidget(etiImportes[i], 1, columna + i - 5);
    }
    // what else the TOTAL holds, under the bases and the taxes, as the page prints it
    const struct
    {
        const char* nombre;
        const char* texto;
        int indice;
    } otros[] = {{"LabelExento", "Exento", 14}, {"LabelGastos", "Gastos", 15}, {"LabelPortes", "Portes", 16}};
    for (int i = 0; i < 3; ++i) {
        g->addWidget(Titulo(this, otros[i].nombre, QString::fromUtf8(otros[i].texto)), 2, columna + i);
        etiImportes[otros[i].indice] = etiquetaImporte(this, otros[i].indice);
        g->addWidget(etiImportes[otros[i].indice], 3, columna + i);
    }
    etiImportes[8]->setFont(negrita);
    etiImportes[8]->setMinimumWidth(110);
    g->setColumnStretch(columna + 4, 1);
    for (int i : {2, 4}) { // value holders the total is computed from; never shown
        etiImportes[i] = etiquetaImporte(this, i);
        etiImportes[i]->hide();
    }
    v->addLayout(g);
    gridBases = new QTableWidget(1, 5, this);
    gridBases->setObjectName(QStringLiteral("gridBases"));
    gridBases->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridBases->setFocusPolicy(Qt::NoFocus);
    gridBases->verticalHeader()->hide();
    gridBases->setMaximumHeight(90);
    v->addWidget(gridBases, 0, Qt::AlignLeft);
    // The sales editors keep the bases as a working table only.
    gridBases->setVisible(lado_ == Lado::Compra);
}

void VentanaLineas::construir()
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    // The toolbar comes first because construirMenuImprimir takes two of its buttons from
    // botones_.
    construirBarra({"",          "guardar", "cancelar", "",       "añadir", "eliminar",     "", "primero",  "anterior",
                    "siguiente", "ultimo",  "",         "buscar", "",       "orden codigo", "", "imprimir", "",
                    "ayuda",     "salir",   ""});
    construirMenuImprimir();
    v->addWidget(toolFichero);
    auto* arriba = new QHBoxLayout;
    auto* cabecera = new QGridLayout;
    construirCabecera(cabecera);
    arriba->addLayout(cabecera, 3);
    // the kinds add their tabs
    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    tabFichero->setMouseTracking(true);
    arriba->addWidget(tabFichero, 2);
    v->addLayout(arriba);
    // the kinds' tabs are added before the load: a click only once there is a document to work on
    connect(tabFichero, &QTabWidget::currentChanged, this, [this](int i) {
        if (carga_correcta)
            tabFichero_Click(i);
    });

    auto* medio = new QHBoxLayout;
    // Only reserves the place of the line grid. Form_Load puts the grid here, once the controller
    // has lines to give it.
    zonaRejilla_ = new QVBoxLayout;
    medio->addLayout(zonaRejilla_, 1);
    auto* botonesLinea = new QVBoxLayout;
    btnArtNuevo = new QPushButton(QStringLiteral("+"), this);
    btnArtNuevo->setObjectName(QStringLiteral("btnArtNuevo"));
    btnArtNuevo->setToolTip(QStringLiteral("Nuevo Artículo (Ctrl+N, F5, +)"));
    btnArtEliminar = new QPushButton(QStringLiteral("-"), this);
    btnArtEliminar->setObjectName(QStringLiteral("btnArtEliminar"));
    btnArtEliminar->setToolTip(QStringLiteral("Eliminar Artículo (Ctrl+E, F11)"));
    for (QPushButton* b : {btnArtNuevo, btnArtEliminar}) {
        b->setFixedWidth(32);
        botonesLinea->addWidget(b);
    }
    botonesLinea->addStretch(1);
    medio->addLayout(botonesLinea);
    v->addLayout(medio, 1);
    // Serves both buttons, and the line keys as well, since teclaVentana clicks the buttons. It
    // does nothing until Form_Load has made the controller and the grid. mostrar comes last,
    // because a line added or removed can change the totals and the state of the buttons.
    auto linea = [this](bool insertar) {
        if (!doc_ || !gridArticulos)
            return;
        insertar ? doc_->lineas().nuevo_articulo() : doc_->lineas().eliminar_articulo();
        gridArticulos->refrescar();
        gridArticulos->darFoco();
        mostrar();
    };
    connect(btnArtNuevo, &QPushButton::clicked, this, [linea] { linea(true); });
    connect(btnArtEliminar, &QPushButton::clicked, this, [linea] { linea(false); });
    construirTotales(v);

    const struct
    {
        int indice;
        const char* texto;
    } pistasTimers[] = {{4, lado_ == Lado::Venta ? "  F4 Buscar Cliente " : "  F4 Buscar Proveedor "},
                        {8, "  F4 Buscar Forma de Pago "},
                        {9, "  F4 Buscar Artículo "},
                        {10, "  F4 Buscar Tarifa "},
                        {12, "  F12 Terminar Introducción de Artículos "}};
    // Each hint is known by its index from here on: bdCampo_GotFocus starts the timers of 4 and 8
    // for the header fields, while pistas drives those of the line grid.
    for (const auto& p : pistasTimers)
        pistaBuscar(p.indice, QString::fromUtf8(p.texto));
    setMouseTracking(true);
    resize(820, 600);
}

// --- loading and activation -----------------------------------------------------------------------------------

void VentanaLineas::formatear_rejillas()
{
    const QString impuesto1 = NombreImpuesto1();
    const QString impuesto2 = NombreImpuesto2();
    // The captions were built as I.V.A. and R. Equiv., so they are replaced only when the tax
    // names are other than IVA and RE. The headings of the bases table take the names as they
    // come.
    if (impuesto1 != QLatin1String("IVA"))
        Label6->setText(impuesto1);
    if (impuesto2 != QLatin1String("RE"))
        Label4->setText(impuesto2);
    gridBases->setHorizontalHeaderLabels({QStringLiteral("B. Imponible"), QStringLiteral("%") + impuesto1,
                                          QStringLiteral("Importe"), QStringLiteral("%") + impuesto2,
                                          QStringLiteral("Importe")});
    // Widths in twips, with 24 pixels more for each column: 1000 gives 66 + 24 = 90. The five make
    // 90 + 54 + 72 + 50 + 72 = 338, and with the frame on both sides the table is fixed to the
    // width of its columns.
    const int anchos[] = {1000, 450, 725, 400, 725};
    int total = 2 * gridBases->frameWidth();
    for (int c = 0; c < 5; ++c) {
        gridBases->setColumnWidth(c, anchos[c] / kTwipsPorPixel + 24);
        total += gridBases->columnWidth(c);
    }
    gridBases->setFixedWidth(total);
    gridBases->verticalHeader()->setDefaultSectionSize(210 / kTwipsPorPixel + 4);
}

void VentanaLineas::colocar_controles()
{
    // The window takes the height the main window leaves it: the line grid grows, the totals go down.
    if (!gFrmPrincipal)
        return;
    // Inside an MDI area it is the subwindow around this widget that has to be measured and
    // resized.
    QWidget* marco = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    // With a main window 900 high and a frame of 640, d is 900 - 640 - 113 = 147 and the frame
    // grows to 787. A gain of 13 pixels or less, or a negative one, is ignored, so the window
    // never shrinks here.
    const int d = gFrmPrincipal->height() - marco->height() - 1700 / kTwipsPorPixel;
    if (d <= 200 / kTwipsPorPixel)
        return;
    marco->resize(marco->width(), marco->height() + d);
}

void VentanaLineas::Form_Load()
{
    // An ErrorJurn from any step leaves carga_correcta false and skips the first mostrar;
    // puedeCerrar then lets the window close without questions.
    try {
        doc_ = crearControlador();
        const TipoDocumento& t = doc_->tipo();
        setWindowTitle(t.nombre);
        // An empty text from the document type keeps the one the label was built with.
        for (auto& [indice, l] : etiCampo)
            if (const QString texto = t.etiqueta(indice); !texto.isEmpty())
                l->setText(texto);
        // A help context already set on the window wins over the one of the document type, where 0
        // means there is none.
        if (!property("ContextoAyuda").isValid() && t.contextoAyuda != 0)
            setProperty("ContextoAyuda", t.contextoAyuda);
        alCargar();
        // The controller has to exist by now, because the grid works directly on its lines.
        gridArticulos = new RejillaLineas(doc_->lineas(), this);
        zonaRejilla_->addWidget(gridArticulos);
        gridArticulos->show(); // the window is on screen already
        layout()->activate();
        setTabOrder(bdCampo[5], gridArticulos);
        QWidget* anterior = gridArticulos;
        // Tab goes from field 5 to the grid and on through the total fields that exist: 27, 20 and
        // 21 in a sale with withholding, only 20 in a purchase without it.
        for (int i : {27, 20, 21})
            if (bdCampo.count(i)) {
                setTabOrder(anterior, bdCampo[i]);
                anterior = bdCampo[i];
            }
        connect(gridArticulos, &RejillaLineas::cambiado, this, &VentanaLineas::mostrar);
        connect(gridArticulos, &RejillaLineas::terminarLineas, this, [this] { bdCampo[20]->setFocus(); });
        connect(gridArticulos, &RejillaLineas::irANuevaLinea, this, [this] { btnArtNuevo->setFocus(); });
        formatear_rejillas();
        colocar_controles();
        CentrarFormulario(this, true);
        AsegurarBDEmpresa();
        doc_->cargar();
        menuImprimir_->clear();
        for (const QString& formato : doc_->formatosImpresion())
            menuImprimir_->addAction(formato);
        // Set only after everything above has worked: until then a change of tab is ignored.
        carga_correcta = true;
    } catch (const ErrorJurn& e) {
        carga_correcta = false;
        MostrarError(e);
        return;
    }
    mostrar();
    focoInicial();
}

void VentanaLineas::focoInicial()
{
    // The tab goes first, since changing it can move the focus through tabFichero_Click. The
    // number then takes the focus if it is enabled, otherwise field 1; with both disabled the
    // focus stays where it is.
    tabFichero->setCurrentIndex(0);
    for (int i : {0, 1})
        if (bdCampo[i]->isEnabled()) {
            bdCampo[i]->setFocus();
            return;
        }
}

void VentanaLineas::Form_Activate()
{
    // A value other than 0 is the field to go back to. It gets the focus if the window has it, and
    // the rest is skipped, so a search code is not taken in the same activation.
    const int campo = TomarCreandoAlta(this);
    if (campo != 0) {
        if (QWidget* w = bdCampo.count(campo) ? bdCampo[campo] : nullptr)
            w->setFocus();
        return;
    }
    const QString codigo = TomarCodigoBusqueda(this);
    if (!codigo.isEmpty()) {
        doc_->mostrarNumero(codigo);
        mostrar();
    }
    if (doc_->lineas().reponer_editor) {
        gridArticulos->darFoco();
        gridArticulos->reponerEditor();
    }
}

bool VentanaLineas::puedeCerrar()
{
    // Without a successful load the window closes at once. Otherwise what is being typed is
    // confirmed first, and salir is asked only if that went well; a refusal from either one
    // redraws the screen and keeps the window open.
    if (!carga_correcta || !doc_)
        return true;
    if (!edicion::ConfirmarEdicion(this) || !doc_->salir()) {
        mostrar();
        return false;
    }
    return true;
}

// --- the screen from the controller ---------------------------------------------------------------------------

void VentanaLineas::mostrar()
{
    if (!doc_)
        return;
    ponerCabecera([this](int i) { return doc_->campo(i); }, [this](int i) { return doc_->nombre(i); });
    if (gridArticulos)
        gridArticulos->refrescar();
    ponerTotales();
    mostrarPropio();
    ponerEstado();
    // the grid's hint runs while its cell editor is open too, where F4 searches
    const bool enRejilla = gridArticulos && (gridArticulos->hasFocus() || gridArticulos->editor()->hasFocus());
    // 0 stands for no hint, so the timers of the grid stop when the focus is anywhere else.
    pistas(enRejilla ? doc_->lineas().pista() : 0);
}

void VentanaLineas::ponerTotales()
{
    const bool hay = doc_->hayTotales();
    // The key of a label is also its position in importes, so a new label needs an amount at that
    // same index. Without totals the labels are emptied, so no amounts of an earlier document
    // remain.
    for (const auto& [indice, l] : etiImportes)
        l->setText(hay ? doc_->totales().importes[size_t(indice)] : QString());
    // Leaves one blank row, which is what remains when there are no totals; otherwise the table is
    // resized to one row for each base.
    limpia_bases();
    if (!hay)
        return;
    const auto& bases = doc_->totales().bases;
    gridBases->setRowCount(int(bases.size()));
    for (int f = 0; f < int(bases.size()); ++f) {
        const FilaBase& b = bases[size_t(f)];
        const QString textos[] = {b.base, b.iva, b.importeIva, b.re, b.importeRe};
        for (int c = 0; c < 5; ++c) {
            // The table takes ownership of the item and deletes it when it is cleared or replaced.
            auto* item = new QTableWidgetItem(textos[c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gridBases->setItem(f, c, item);
        }
    }
}

void VentanaLineas::limpia_bases()
{
    gridBases->clearContents();
    gridBases->setRowCount(1);
}

void VentanaLineas::habilita_todo()
{
    habilitar(true);
}

void VentanaLineas::inhabilita_todo()
{
    habilitar(false);
}

void VentanaLineas::habilitar(bool si)
{
    habilitarCabecera(si);
    // The grid is null until Form_Load creates it, hence the test.
    for (QWidget* w : std::initializer_list<QWidget*>{gridArticulos, gridBases, btnArtNuevo, btnArtEliminar})
        if (w)
            w->setEnabled(si);
    habilitarPropio(si);
}

void VentanaLineas::ponerEstado()
{
    if (!doc_)
        return;
    // With no document everything is disabled first, and the navigation buttons are then enabled
    // again one by one; the other order would lose them.
    if (doc_->estado() == EstadoDocumento::Vacio) {
        inhabilita_todo();
        EstadoBotones(toolFichero, 1, true);
        // a document that could not be shown still lets the user go to another one
        if (doc_->hayRegistros())
            for (const char* clave : kNavegacion)
                botones_.at(QString::fromLatin1(clave))->setEnabled(true);
        return;
    }
    habilita_todo();
    // Comes after habilita_todo so that the controller has the last word on whether the number can
    // be edited.
    bdCampo[0]->setEnabled(doc_->numeroHabilitado());
    EstadoBotones(toolFichero, 2, doc_->modificado() || doc_->anadiendo());
}

// --- commands -------------------------------------------------------------------------------------------------

void VentanaLineas::ejecutar(const QString& clave)
{
    if (!doc_)
        return;
    // the commands that save or ask the save question take what was typed first
    static const QStringList kConfirman = {
        QStringLiteral("guardar"),  QStringLiteral("añadir"),    QStringLiteral("primero"),
        QStringLiteral("anterior"), QStringLiteral("siguiente"), QStringLiteral("ultimo"),
        QStringLiteral("buscar"),   QStringLiteral("imprimir"),  QStringLiteral("salir")};
    if (kConfirman.contains(clave) && !edicion::ConfirmarEdicion(this))
        return;
    try {
        if (clave == QLatin1String("guardar")) {
            doc_->guardar();
            // The screen is brought up to date before the focus moves, since a disabled field
            // cannot take it. enfocarRechazo then goes where the controller points.
            mostrar();
            enfocarRechazo();
            return;
        }
        if (clave == QStringLiteral("añadir")) {
            doc_->anadir();
            mostrar();
            // The focus moves to the number only if the controller really started a new document;
            // otherwise the redraw is all that happens.
            if (doc_->anadiendo()) {
                tabFichero->setCurrentIndex(0);
                bdCampo[0]->setFocus();
            }
            return;
        }
        if (clave == QLatin1String("imprimir")) {
            // The command without a chosen format prints with the first one in the menu; the
            // others are picked from the menu itself.
            if (!menuImprimir_->actions().isEmpty())
                doc_->imprimir(menuImprimir_->actions().front()->text());
        } else if (clave == QLatin1String("ayuda")) {
            os::AyudaContexto(property("ContextoAyuda").toInt());
        } else if (clave == QLatin1String("salir")) {
            // A false from salir leaves the window open. cerrando_ is set before cerrar so that
            // code run by the close already sees it, and the return avoids a redraw of a window
            // that is going away.
            if (doc_->salir()) {
                cerrando_ = true;
                cerrar();
            }
            return;
        } else {
            // Commands that need only a call to the controller and a redraw. A key that is not in
            // the table, such as orden codigo, gets a null member pointer from value, so nothing
            // is called and only the redraw follows.
            static const QHash<QString, void (ControladorDocumento::*)()> ordenes = {
                {QStringLiteral("cancelar"), &ControladorDocumento::cancelar},
                {QStringLiteral("eliminar"), &ControladorDocumento::eliminar},
                {QStringLiteral("primero"), &ControladorDocumento::primero},
                {QStringLiteral("anterior"), &ControladorDocumento::anterior},
                {QStringLiteral("siguiente"), &ControladorDocumento::siguiente},
                {QStringLiteral("ultimo"), &ControladorDocumento::ultimo},
                {QStringLiteral("buscar"), &ControladorDocumento::buscar},
            };
            if (const auto orden = ordenes.value(clave))
                (doc_.get()->*orden)();
        }
        mostrar();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

QString VentanaLineas::pistaBoton(const QString& clave) const
{
    if (!doc_)
        return QString();
    // These pieces depend on the kind of document and carry their own spaces, because most are
    // joined straight to the next word: a p[2] of "del " and a name "pedido" would give "Guarda
    // los datos del pedido actual en disco."
    const auto& p = doc_->tipo().textos;
    const QString n = doc_->tipo().singular();
    if (clave == QLatin1String("guardar"))
        return "Guarda los datos " + p[2] + n + " actual en disco.";
    if (clave == QLatin1String("cancelar"))
        return "Cancela el proceso de añadir o modificar " + p[3] + n;
    if (clave == QStringLiteral("añadir"))
        return "Permite añadir " + p[3] + n + " nuevo.";
    if (clave == QLatin1String("eliminar"))
        return "Elimina " + p[4] + n + " " + p[5] + "actualmente.";
    if (clave == QLatin1String("primero"))
        return "Muestra los datos " + p[2] + p[6] + n + " del fichero.";
    if (clave == QLatin1String("anterior"))
        return "Muestra los datos " + p[2] + n + " anterior.";
    if (clave == QLatin1String("siguiente"))
        return "Muestra los datos " + p[2] + "siguiente " + n;
    if (clave == QLatin1String("ultimo"))
        return "Muestra los datos " + p[2] + p[7] + n + " del fichero.";
    if (clave == QLatin1String("buscar"))
        return QStringLiteral("Buscar.");
    if (clave == QLatin1String("orden codigo"))
        return QStringLiteral("Orden por código.");
    if (clave == QLatin1String("imprimir"))
        return "Imprime el " + n + " según el formato de impresión elegido.";
    // Buttons without a text above, such as ayuda and salir, are left to the base window.
    return VentanaCabecera::pistaBoton(clave);
}

// --- keys -----------------------------------------------------------------------------------------------------

// The commands of the toolbar, the line keys, Enter and Esc between the fields.
bool VentanaLineas::esTeclaDeVentana(const QKeyEvent* e) const
{
    // The mask leaves out the keypad flag, so Ctrl with a key of the keypad still compares equal
    // to plain Ctrl.
    const auto mods = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    // Claims every key pressed with Ctrl or Ctrl+Shift, including combinations teclaVentana has no
    // command for.
    if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))
        return true;
    switch (e->key()) {
    case Qt::Key_F4:
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8:
    case Qt::Key_F11:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Plus:
        // Only the + of the keypad is a line key; the one on the main keyboard remains a character
        // to type.
        return e->modifiers() & Qt::KeypadModifier;
    default:
        return false;
    }
}

bool VentanaLineas::teclaVentana(QKeyEvent* e, QWidget* foco)
{
    const auto mods = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool ctrl = mods == Qt::ControlModifier;
    const bool ctrlMayus = mods == (Qt::ControlModifier | Qt::ShiftModifier);
    const int k = e->key();
    // teclaPropia goes first and can take any of the keys below. In this method true means the key
    // has been used, false that it is left for others.
    if (teclaPropia(e, foco))
        return true;
    auto orden = [&](const char* clave) {
        ejecutar(QString::fromUtf8(clave));
        return true;
    };
    if (ctrl) {
        switch (k) {
        case Qt::Key_G:
            return orden("guardar");
        // Ctrl+C cancels the edit in this window, so it does not work as the usual copy.
        case Qt::Key_C:
            return orden("cancelar");
        case Qt::Key_D:
            return orden("añadir");
        case Qt::Key_M:
            return orden("eliminar");
        case Qt::Key_B:
            return orden("buscar");
        case Qt::Key_S:
            return orden("salir");
        case Qt::Key_I:
            return orden("imprimir");
        case Qt::Key_O:
            botones_.at(QStringLiteral("orden codigo"))->setChecked(true);
            return true;
        case Qt::Key_Left:
            return orden("anterior");
        case Qt::Key_Right:
            return orden("siguiente");
        default:
            break;
        }
    }
    if (ctrlMayus && k == Qt::Key_Left)
        return orden("primero");
    if (ctrlMayus && k == Qt::Key_Right)
        return orden("ultimo");
    const bool masTeclado = k == Qt::Key_Plus && (e->modifiers() & Qt::KeypadModifier);
    if ((ctrl && k == Qt::Key_N) || k == Qt::Key_F5 || masTeclado) {
        // While the lines are disabled the key is handed back unused, as click would do nothing on
        // a disabled button.
        if (!btnArtNuevo->isEnabled())
            return false;
        btnArtNuevo->click();
        return true;
    }
    if ((ctrl && k == Qt::Key_E) || k == Qt::Key_F11) {
        if (!btnArtEliminar->isEnabled())
            return false;
        btnArtEliminar->click();
        return true;
    }
    if (k == Qt::Key_F4) {
        for (int i : {4, 8})
            if (foco == bdCampo[i])
                btnBuscar_Click(i);
        return false;
    }
    const bool enRejilla = foco && gridArticulos && (foco == gridArticulos || foco == gridArticulos->editor());
    // The keypad's Enter passes too, because mods has no keypad flag. Enter in the grid or in its
    // cell editor is left to them. Elsewhere IntroEnBoton is tried first, and only if it returns
    // false does Enter act as a navigation key.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && mods == Qt::NoModifier && !enRejilla) {
        if (!IntroEnBoton(foco))
            TeclaNavegacion(13);
        return true;
    }
    if (k == Qt::Key_Escape && mods == Qt::NoModifier) {
        // Esc cancels from the number field, and from field 1 too unless a new document is being
        // added; then it acts as navigation, as in the other fields. Esc in the grid's cell editor
        // is handed back, so the editor can deal with it.
        if (foco == bdCampo[0] || (foco == bdCampo[1] && doc_ && !doc_->anadiendo()))
            return orden("cancelar");
        if (gridArticulos && foco == gridArticulos->editor())
            return false;
        TeclaNavegacion(27);
        return true;
    }
    return false;
}

// --- header fields --------------------------------------------------------------------------------------------

void VentanaLineas::pistas(int activa)
{
    for (int i : {kPistaArticulo, kPistaTarifa, kPistaTerminar}) {
        QTimer* t = timerBuscar.at(i);
        // Starting a QTimer that is already running begins its interval again. mostrar comes
        // through here on each redraw, so the active hint is left alone if it is running.
        if (i == activa && !t->isActive())
            t->start();
        else if (i != activa)
            t->stop();
    }
}

QString VentanaLineas::tablaTercero() const
{
    return doc_->tipo().tablaTercero();
}

void VentanaLineas::bdCampo_GotFocus(int indice)
{
    // Entering a header field ends the hints of the grid, both in the controller's lines and in
    // the timers. Of the header fields, only 4 and 8 have a search hint to start.
    doc_->lineas().apagarPistas();
    pistas(0);
    if (indice == 4 || indice == 8)
        timerBuscar.at(indice)->start();
}

void VentanaLineas::cambiarCampo(int indice, const QString& texto)
{
    doc_->cambiarCampo(indice, texto);
}

void VentanaLineas::ponerNombre(int indice, const QString& texto)
{
    // Kept in the controller because mostrar reads the names back from doc_->nombre.
    doc_->ponerNombre(indice, texto);
}

void VentanaLineas::campoDejado(int indice)
{
    // The controller deals with the field first and mostrar shows what that changed; the focus
    // moves only afterwards, when the enabled state of the fields is current.
    doc_->campoDejado(indice);
    timerBuscar.at(kPistaArticulo)->stop();
    mostrar();
    // the party left brought a discount that was refused: its box, which kept its own, is where to type one
    const int rechazado = doc_->campoRechazado();
    // A negative value means nothing was refused. The focus moves only when the refused field is
    // another than the one just left and this window has it.
    if (rechazado >= 0 && rechazado != indice && bdCampo.count(rechazado))
        bdCampo[rechazado]->setFocus();
}

void VentanaLineas::enfocarRechazo()
{
    // The answer is either the mark for the line grid or a field index from 0 up. With any other
    // value, or a field this window does not have, the focus stays where it is.
    const int foco = doc_->campoFoco();
    if (foco == ControladorDocumento::kFocoLineas)
        gridArticulos->setFocus();
    else if (foco >= 0 && bdCampo.count(foco))
        bdCampo[foco]->setFocus();
}
