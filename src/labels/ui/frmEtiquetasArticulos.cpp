/*
 * Lets the user gather articles in two lists and prints labels for those in the second. A query
 * over the range fills the left list, the buttons or Enter move rows to the right one and back,
 * and printing walks the right list from top to bottom. Each row carries the search field it was
 * found by, so rows from queries on different fields can be printed together. When
 * `NombreDocumento` is set, the bounds and lists are hidden and the shared document run does the
 * printing. As in the sibling window, the mode is read during the load, so the members must be set
 * before it.
 */
#include "labels/ui/frmEtiquetasArticulos.h"

#include "common/AbrirEmpresa.h"
#include "common/BusquedaControles.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "labels/ConsultasEtiquetas.h"
#include "labels/TiradaEtiquetas.h"
#include "platform/ui/Dialogos.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace etiquetas;

namespace {

// The search field a row was listed by, kept with its code: its label is looked up by it.
constexpr int kCampoFila = Qt::UserRole;

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto)
{
    auto* b = new QPushButton(QString::fromUtf8(texto), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

// The cells cannot be edited, so Enter stays free for moving the row, which teclaPropia() does.
// With mouse tracking on, the list gets move events even when no button is held.
QTableWidget* Rejilla(QWidget* padre, const char* nombre)
{
    auto* g = new QTableWidget(0, 2, padre);
    g->setObjectName(QString::fromLatin1(nombre));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setTabKeyNavigation(false); // Tab and Shift+Tab leave the list
    g->verticalHeader()->hide();
    g->setMouseTracking(true);
    return g;
}

// The phrase of a purchase document kind in the title of its labels.
QString FraseDocumento(const QString& nombre)
{
    if (nombre == QLatin1String("Pedidos a Proveedores"))
        return QStringLiteral("del Pedido a Proveedor");
    if (nombre == QLatin1String("Albaranes de Compra"))
        return QStringLiteral("del Albarán de Compra");
    if (nombre == QLatin1String("Facturas de Compra"))
        return QStringLiteral("de la Factura de Compra");
    // A kind not listed above yields an empty phrase, and the title is then built without it.
    return QString();
}

} // namespace

frmEtiquetasArticulos::frmEtiquetasArticulos(QWidget* parent)
    : VentanaEtiquetas(9, QStringLiteral("&Papel ..."), parent)
{
    setObjectName(QStringLiteral("frmEtiquetasArticulos"));
    setWindowTitle(QStringLiteral("Etiquetas de Artículos"));
    construir();
}

// Creates the lists and their four buttons and returns the panel that holds them. construir() must
// call it before ordenControles(), which uses those members.
QWidget* frmEtiquetasArticulos::listas()
{
    auto* p = new QWidget(this);
    // ConfigurarModo() finds the panel by this name to hide it; if only one of the two is renamed,
    // the search there returns null and the hide() call on it fails.
    p->setObjectName(QStringLiteral("panelListas"));
    gridAlbaranesDisponibles = Rejilla(p, "gridAlbaranesDisponibles");
    gridAlbaranesSeleccionados = Rejilla(p, "gridAlbaranesSeleccionados");
    crearEtiqueta(10, QStringLiteral("Artículos Disponibles:"), gridAlbaranesDisponibles);
    crearEtiqueta(11, QStringLiteral("Artículos a Imprimir:"), gridAlbaranesSeleccionados);
    btnAgregar = Boton(p, "btnAgregar", "Agregar  >");
    btnAgregarTodos = Boton(p, "btnAgregarTodos", "Agregar todos  >>");
    btnQuitar = Boton(p, "btnQuitar", "<  Quitar");
    btnQuitarTodos = Boton(p, "btnQuitarTodos", "<<  Quitar todos");
    connect(btnAgregar, &QPushButton::clicked, this, &frmEtiquetasArticulos::btnAgregar_Click);
    connect(btnAgregarTodos, &QPushButton::clicked, this, &frmEtiquetasArticulos::btnAgregarTodos_Click);
    connect(btnQuitar, &QPushButton::clicked, this, &frmEtiquetasArticulos::btnQuitar_Click);
    connect(btnQuitarTodos, &QPushButton::clicked, this, &frmEtiquetasArticulos::btnQuitarTodos_Click);
    auto* botones = new QVBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {btnAgregar, btnAgregarTodos, btnQuitar, btnQuitarTodos})
        botones->addWidget(b);
    botones->addStretch();
    // Three columns: the available articles, the buttons, and the articles to print. The captions
    // sit in row 0 above their lists.
    auto* g = new QGridLayout(p);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(etiCampo(10), 0, 0);
    g->addWidget(gridAlbaranesDisponibles, 1, 0);
    g->addLayout(botones, 1, 1);
    g->addWidget(etiCampo(11), 0, 2);
    g->addWidget(gridAlbaranesSeleccionados, 1, 2);
    return p;
}

void frmEtiquetasArticulos::construir()
{
    auto* g = new QGridLayout;
    filasRango(g, 1);
    g->setColumnStretch(3, 1);
    toolLista = new QToolBar(this);
    toolLista->setObjectName(QStringLiteral("toolLista"));
    toolLista->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolLista->setMouseTracking(true);
    const struct
    {
        const char* clave;
        const char* texto;
        const char* consejo;
    } acciones[] = {{"actualizar", "F5 Actualizar", "Actualiza Lista de Artíuclos (F5)"},
                    {"limpiar", "F10 Limpiar", "Limpia Lista de Artículos"}};
    // The object name is the key by which the handler below tells the actions apart. Tab focus
    // lets the keyboard reach the tool buttons, while a mouse click on them leaves the focus where
    // it was.
    for (const auto& a : acciones) {
        QAction* accion = toolLista->addAction(QString::fromUtf8(a.texto));
        accion->setObjectName(QString::fromLatin1(a.clave));
        accion->setToolTip(QString::fromUtf8(a.consejo));
        toolLista->widgetForAction(accion)->setFocusPolicy(Qt::TabFocus);
    }
    // Whatever is not "actualizar" clears the list, so a third action would need a branch of its
    // own.
    connect(toolLista, &QToolBar::actionTriggered, this, [this](QAction* a) {
        if (a->objectName() == QLatin1String("actualizar"))
            ConsultarArticulos();
        else
            Limpiar();
    });

    frameModelo = grupoModelo(QStringLiteral("Modelo de Etiquetas"), QStringLiteral("frameModelo"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnOpciones);
    botones->addStretch();
    botones->addWidget(btnImprimir);
    botones->addWidget(btnSalir);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(g);
    raiz->addWidget(toolLista);
    raiz->addWidget(listas(), 1);
    raiz->addWidget(frameModelo);
    raiz->addLayout(filaCopias());
    raiz->addLayout(filaImpresora());
    raiz->addLayout(botones);
    // Comes after all controls exist, because the order is built from the current values of their
    // pointers.
    ordenControles();
    // The starting size for the layout with lists; in the document layout ajustarTamano() replaces
    // it during the load.
    resize(620, 560);
}

void frmEtiquetasArticulos::ordenControles()
{
    std::vector<QWidget*> orden{comCampoBusqueda, bdCampo(1), btnBuscar[1], bdCampo(2), btnBuscar[2]};
    for (QAction* a : toolLista->actions())
        orden.push_back(toolLista->widgetForAction(a));
    for (QWidget* w : std::initializer_list<QWidget*>{
             gridAlbaranesDisponibles, btnAgregar, btnAgregarTodos, btnQuitar, btnQuitarTodos,
             gridAlbaranesSeleccionados, optModelo1, optModelo2, optModelo3, optModelo4, comPVP2, comPVP3, bdCampo(0),
             bdCampo(3), bdCampo(4), comImpresora, btnPropiedades, btnOpciones, btnImprimir, btnSalir})
        orden.push_back(w);
    VentanaEtiquetas::ordenTabulacion(orden);
}

void frmEtiquetasArticulos::Form_Load()
{
    cargar([this] {
        ConfigurarModo();
        ConfigurarRejillas();
        CentrarFormulario(this, true);
        cargado_ = true;
        AsegurarBDEmpresa();
        // Must run before copiasEInicio(), which writes "1" into boxes emptied here.
        LimpiarCampos();
        copiasEInicio();
        // Both lists are still empty at this point, so the four move buttons start disabled.
        actualizarBotones();
        cargarImpresoras();
    });
}

void frmEtiquetasArticulos::ConfigurarModo()
{
    if (tabla == QLatin1String("Articulos"))
        configurarArticulos();
    // The rest is for a document only. "Albaranes de Compra" with number 15 gives the title
    // "Etiquetas del Albarán de Compra número 15".
    if (NombreDocumento.isEmpty())
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{etiCampo(1), bdCampo(1), etiNombre[1], btnBuscar[1], bdCampo(2),
                                                      etiNombre[2], btnBuscar[2], etiCampo(20), comCampoBusqueda,
                                                      toolLista, findChild<QWidget*>(QStringLiteral("panelListas"))})
        w->hide();
    tituloDocumento(QStringLiteral("Etiquetas ") + FraseDocumento(NombreDocumento) + QStringLiteral(" número ") +
                    NumeroDocumento);
    ajustarTamano();
}

void frmEtiquetasArticulos::ConfigurarRejillas()
{
    for (QTableWidget* g : {gridAlbaranesDisponibles, gridAlbaranesSeleccionados}) {
        g->setHorizontalHeaderLabels({QStringLiteral("Ref."), QStringLiteral("Descripcion")});
        g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        // The pixel widths come from 15 twips to a pixel: 1000 / 15 is 66.7, rounded to 67, and
        // 2500 / 15 is 166.7, rounded to 167. The stretch set below then lets the description
        // column take the remaining width.
        g->setColumnWidth(0, 67);  // 1000 twips
        g->setColumnWidth(1, 167); // 2500 twips
        g->horizontalHeader()->setStretchLastSection(true);
    }
}

void frmEtiquetasArticulos::LimpiarCampos()
{
    // This window has only boxes 0 to 4: the copies, the two bounds and the start place.
    for (int i : {0, 1, 2, 3, 4})
        bdCampo(i)->clear();
    gridAlbaranesDisponibles->setRowCount(0);
    etiNombre[1]->clear();
    etiNombre[2]->clear();
}

// Replaces the content of the left list with the articles in the range; rows already moved to the
// right list stay there. The query runs before the old rows are removed, so after an error, or
// with fewer than one copy typed, the list keeps what it showed.
void frmEtiquetasArticulos::ConsultarArticulos()
{
    if (NombreDocumento.isEmpty() && (CampoObligatorio(bdCampo(1), etiCampo(1), windowTitle()) ||
                                      CampoObligatorio(bdCampo(2), etiCampo(2), windowTitle())))
        return;
    dlg::CursorEspera reloj;
    // Read once, so that the query and all rows made from it carry the same field even if the user
    // later picks another.
    const QString campo = comCampoBusqueda->currentText();
    std::vector<ArticuloListado> filas;
    try {
        filas = ArticulosEnRango(campo, bdCampo(1)->text(), bdCampo(2)->text());
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return;
    }
    if (copias() < 1)
        return;
    QTableWidget* g = gridAlbaranesDisponibles;
    g->setRowCount(0);
    for (const ArticuloListado& a : filas) {
        const int r = g->rowCount();
        g->insertRow(r);
        auto* codigo = new QTableWidgetItem(a.codigo);
        // Kept in the item itself, so it moves with the row between the lists and is there when
        // btnImprimir_Click needs it.
        codigo->setData(kCampoFila, campo);
        g->setItem(r, 0, codigo);
        g->setItem(r, 1, new QTableWidgetItem(a.descripcion));
        for (int c : {0, 1})
            g->item(r, c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Makes the last row current: three rows give cell (2, 1), none gives (-1, -1), which means no
    // current cell. actualizarBotones() goes by this, so it has to follow.
    g->setCurrentCell(g->rowCount() - 1, g->rowCount() > 0 ? 1 : -1);
    actualizarBotones();
}

// Empties the bounds and the left list only; the articles already chosen for printing remain.
void frmEtiquetasArticulos::Limpiar()
{
    gridAlbaranesDisponibles->setRowCount(0);
    for (int i : {1, 2}) {
        bdCampo(i)->clear();
        etiNombre[i]->clear();
    }
    bdCampo(1)->setFocus();
}

// Moves the current row of `desde` to the end of `hasta`; the buttons and Enter all work through
// here. With no current row only the button states are refreshed.
void frmEtiquetasArticulos::mover(QTableWidget* desde, QTableWidget* hasta)
{
    const int r = desde->currentRow();
    if (r >= 0) {
        const int n = hasta->rowCount();
        hasta->insertRow(n);
        // takeItem() hands over the item without copying it, and setItem() gives it to the other
        // table, so the stored search field goes along. Both items must be out before removeRow(),
        // which deletes the ones still in the row.
        hasta->setItem(n, 0, desde->takeItem(r, 0));
        hasta->setItem(n, 1, desde->takeItem(r, 1));
        hasta->setCurrentCell(n, 0);
        desde->removeRow(r);
        const int quedan = desde->rowCount();
        // The next row moves up into the current place, or the new last one is taken: row 2 of 5
        // leaves min(2, 3) = 2, row 4 of 5 leaves min(4, 3) = 3. An emptied list gets -1.
        desde->setCurrentCell(quedan == 0 ? -1 : std::min(r, quedan - 1), quedan == 0 ? -1 : 0);
        // Returning the focus to the source list lets repeated Enter presses move one row after
        // another.
        desde->setFocus();
    }
    actualizarBotones();
}

void frmEtiquetasArticulos::btnAgregar_Click()
{
    mover(gridAlbaranesDisponibles, gridAlbaranesSeleccionados);
}

void frmEtiquetasArticulos::btnQuitar_Click()
{
    mover(gridAlbaranesSeleccionados, gridAlbaranesDisponibles);
}

void frmEtiquetasArticulos::btnAgregarTodos_Click()
{
    while (gridAlbaranesDisponibles->rowCount() > 0) {
        // mover() acts only on a current row, so without this a list with none would never shrink
        // and the loop would not end. Taking row 0 each time also keeps the order: A, B, C arrive
        // as A, B, C.
        gridAlbaranesDisponibles->setCurrentCell(0, 0);
        btnAgregar_Click();
    }
}

// The same loop the other way: the rows return to the end of the left list and are not sorted in
// among those already there.
void frmEtiquetasArticulos::btnQuitarTodos_Click()
{
    while (gridAlbaranesSeleccionados->rowCount() > 0) {
        gridAlbaranesSeleccionados->setCurrentCell(0, 0);
        btnQuitar_Click();
    }
}

void frmEtiquetasArticulos::ActualizarAgregar()
{
    btnAgregar->setEnabled(gridAlbaranesDisponibles->currentRow() >= 0);
}

void frmEtiquetasArticulos::ActualizarAgregarTodos()
{
    // Tests the current row and not the row count; the query and mover() leave a current row
    // whenever rows remain.
    btnAgregarTodos->setEnabled(gridAlbaranesDisponibles->currentRow() >= 0);
}

void frmEtiquetasArticulos::ActualizarQuitar()
{
    btnQuitar->setEnabled(gridAlbaranesSeleccionados->currentRow() >= 0);
}

void frmEtiquetasArticulos::ActualizarQuitarTodos()
{
    btnQuitarTodos->setEnabled(gridAlbaranesSeleccionados->currentRow() >= 0);
}

// Reads the current rows at the moment of the call, so it belongs after a change to the lists, as
// in mover().
void frmEtiquetasArticulos::actualizarBotones()
{
    ActualizarAgregar();
    ActualizarAgregarTodos();
    ActualizarQuitar();
    ActualizarQuitarTodos();
}

bool frmEtiquetasArticulos::teclaPropia(QObject* objeto, int tecla, Qt::KeyboardModifiers modificadores)
{
    // Enter on the numeric keypad arrives with KeypadModifier, so that one is let through; with
    // Shift, Ctrl or Alt the key is left to the shared handling.
    if (modificadores != Qt::NoModifier && modificadores != Qt::KeypadModifier)
        return false;
    if (tecla == Qt::Key_F5 || tecla == Qt::Key_F10) {
        // in the document layout the bounds and the lists are out of view: the keys do nothing there
        if (NombreDocumento.isEmpty())
            tecla == Qt::Key_F5 ? ConsultarArticulos() : Limpiar();
        return true;
    }
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return false;
    // Enter moves a row only when the key comes from one of the lists; from any other control
    // false is returned and the base window deals with it.
    if (objeto == gridAlbaranesDisponibles)
        btnAgregar_Click();
    else if (objeto == gridAlbaranesSeleccionados)
        btnQuitar_Click();
    else
        return false;
    return true;
}

void frmEtiquetasArticulos::btnImprimir_Click()
{
    if (!NombreDocumento.isEmpty()) {
        ImprimirEtiquetasDocumento();
        return;
    }
    const int16_t n = copias();
    QTableWidget* g = gridAlbaranesSeleccionados;
    // With no copies or nothing in the right list the click has no effect, and the start place is
    // not checked.
    if (n < 1 || g->rowCount() == 0)
        return;
    const auto inicio = inicioValido();
    if (!inicio)
        return;
    // The run makes each row current as it prints it, so the user's place is kept here and put
    // back afterwards.
    const int fila = g->currentRow(), columna = g->currentColumn();
    Tirar(solicitud(), *inicio, windowTitle(), [g, n](TiradaEtiquetas& t) {
        for (int r = 0; r < g->rowCount(); ++r) {
            g->setCurrentCell(r, 0);
            // solicitud() was filled with the field now shown in the combo box, but this row may
            // come from a query on another one, so its own field is set before each label. Without
            // this its code would be looked up in the wrong field.
            t.solicitud().campoBusqueda = g->item(r, 0)->data(kCampoFila).toString();
            if (!t.imprimir(g->item(r, 0)->text(), n))
                return;
        }
    });
    g->setCurrentCell(fila, columna);
}
