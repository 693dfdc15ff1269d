/*
 * Shows twelve grids of stored entries, one per tab, and saves a changed tab before another takes
 * its place. Form_Load fills all the grids; after that a tab change reaches tabFichero_Click,
 * which saves the tab left if it changed and reads the new one. mostrada_ holds the tab last shown
 * successfully, so a failed save or reading can go back to it. Each RejillaGuardada remembers what
 * its grid was filled with, and cambiada and guarda_personales rely on that. Text still in the
 * shared edit box reaches its cell only through editor_->confirmar(), so the handlers call that
 * first.
 */
#include "utilities/ui/frmTelefonos.h"

#include "common/AbrirEmpresa.h"
#include "common/BusquedaControles.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "utilities/AlmacenFilas.h"
#include "utilities/ui/EditorCeldas.h"
#include "utilities/ui/RejillaGuardada.h"
#include "utilities/ui/RutinasUtilidades.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kEntradas = 50;
constexpr int kColumnas = 3;
// The position in this array is the tab number, and Letra stores that number, not the letters:
// moving a title would put it over another tab's entries. The & marks the Alt shortcut and is
// removed for messages.
const char* const kTitulos[] = {"&A-B",   "&C-D",   "&E-F", "&G-H", "&I-J",   "&K-L",
                                "&M-N-Ñ", "&O-P-Q", "&R-S", "&T-U", "&V-W-X", "&Y-Z"};

// The stored "Letra" of a tab: its number in decimal digits.
db::Variant Letra(int pestana)
{
    return db::Variant(Formato(db::Variant(int16_t(pestana))));
}

} // namespace

frmTelefonos::frmTelefonos(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTelefonos"));
    setWindowTitle(QStringLiteral("Teléfonos"));
    auto* v = new QVBoxLayout(this);
    toolFichero = CrearBarra(
        this, {{},
               {QStringLiteral("buscar"), QStringLiteral("Buscar (Ctrl+B)"), QStringLiteral("Buscar."),
                [this] { buscar_telefono(); }},
               {},
               BotonAyuda(this),
               BotonSalir(QStringLiteral("Cierra esta ventana y vuelve al menu principal."), [this] { salir(); })});
    v->addWidget(toolFichero);
    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    txtEdit = new QLineEdit(this);
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    editor_ = new EditorCeldas(this, txtEdit);
    for (int t = 0; t < kPestanas; ++t) {
        auto* rejilla = new QTableWidget;
        rejilla->setObjectName(QStringLiteral("gridTelefonos_%1").arg(t));
        gridTelefonos[size_t(t)] = rejilla;
        tabFichero->addTab(rejilla, QString::fromUtf8(kTitulos[t]));
    }
    v->addWidget(tabFichero, 1);
    // Needs the editor and the twelve grids made above, since it registers each grid with the
    // editor and then wraps it in a RejillaGuardada.
    inicio_personales();
    // every tab of the strip in sight, none behind its scroll arrows
    tabFichero->setMinimumWidth(tabFichero->tabBar()->sizeHint().width() + 8);
    // The signal comes when the new tab is already current, so the handler is given mostrada_, the
    // tab being left.
    connect(tabFichero, &QTabWidget::currentChanged, this, [this] { tabFichero_Click(mostrada_); });
    InstalarTeclasVentana(this, {txtEdit});
    InstalarPistaVacia(this);
    InstalarAtajos(this, {{QKeyCombination(Qt::ControlModifier, Qt::Key_B), [this] { buscar_telefono(); }},
                          {QKeyCombination(Qt::ControlModifier, Qt::Key_S), [this] { salir(); }},
                          {QKeyCombination(Qt::NoModifier, Qt::Key_F5), [this] {
                               // A failed reading raises ErrorJurn, which must not escape into
                               // Qt's event loop; it is reported here and the grid keeps its text.
                               try {
                                   muestra_personales(int16_t(tabFichero->currentIndex()));
                               } catch (const ErrorJurn& e) {
                                   MostrarError(e);
                               }
                           }}});
    resize(760, 560);
}

// Defined here, where RejillaGuardada is a complete type: the header only declares it, and the
// unique_ptr array needs the full type to delete it.
frmTelefonos::~frmTelefonos() = default;

void frmTelefonos::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    CargarAlMostrar(this, cargada_, [this] { Form_Load(); });
}

void frmTelefonos::texto_registro()
{
    tabla_ = utilidades::LibroTelefonos().tabla;
}

void frmTelefonos::Form_Load()
{
    // Sets the table name that buscar_telefono searches.
    texto_registro();
    CentrarFormulario(this, true);
    AsegurarBDEmpresa();
    // a tab that cannot be read fails the load: its empty grid would be saved over its entries
    muestra_todas();
    gridTelefonos[0]->setFocus(Qt::OtherFocusReason);
}

void frmTelefonos::inicio_personales()
{
    const int twips[kColumnas] = {3500, 1200, 3000};
    const QStringList titulos = {QStringLiteral("Nombre"), QStringLiteral("Teléfono"), QStringLiteral("E-Mail")};
    for (QTableWidget* rejilla : gridTelefonos) {
        rejilla->clear();
        rejilla->setColumnCount(kColumnas);
        rejilla->setRowCount(kEntradas);
        rejilla->setHorizontalHeaderLabels(titulos);
        PrepararRejillaEditable(rejilla);
        rejilla->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        rejilla->horizontalHeader()->setStretchLastSection(true);
        // Adds up the columns, the scroll bar and a small margin to get the minimum width; the
        // minimum height is that of 14 of the 50 rows, and the rest are reached by scrolling.
        int ancho = rejilla->verticalScrollBar()->sizeHint().width() + 4;
        for (int c = 0; c < kColumnas; ++c) {
            rejilla->setColumnWidth(c, AnchoColumna(rejilla, twips[c], titulos[c]));
            ancho += rejilla->columnWidth(c);
        }
        rejilla->setMinimumSize(ancho, 14 * rejilla->verticalHeader()->defaultSectionSize());
        // Every cell gets an item, because muestra_personales calls item()->setText with no null
        // test. The flags leave out ItemIsEditable, so text is changed through editor_ and not
        // through the table's own editor.
        for (int r = 0; r < kEntradas; ++r) {
            for (int c = 0; c < kColumnas; ++c) {
                auto* celda = new QTableWidgetItem;
                celda->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                celda->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
                rejilla->setItem(r, c, celda);
            }
        }
        rejilla->setCurrentCell(0, 0);
        editor_->anadirRejilla(rejilla, {40, 10, 40});
    }
    for (int t = 0; t < kPestanas; ++t)
        pestanas_[size_t(t)] =
            std::make_unique<RejillaGuardada>(gridTelefonos[size_t(t)], utilidades::LibroTelefonos());
}

void frmTelefonos::muestra_todas()
{
    for (int t = 0; t < kPestanas; ++t)
        muestra_personales(int16_t(t));
}

bool frmTelefonos::cambiada(int pestana) const
{
    return pestanas_[size_t(pestana)]->cambiada();
}

void frmTelefonos::muestra_personales(int16_t pestana)
{
    if (pestana < 0 || pestana >= kPestanas)
        return;
    if (pestana == tabFichero->currentIndex())
        editor_->confirmar();
    RejillaGuardada& tab = *pestanas_[size_t(pestana)];
    // The typed text must be copied before leer refills the grid. LineasCambiadas then gives the
    // lines that differ from what was last shown.
    const utilidades::Rejilla ahora = tab.textos();
    const std::vector<int> tecleadas = utilidades::LineasCambiadas(tab.mostrado(), ahora);
    tab.leer(Letra(pestana));
    // an entry typed since and not yet saved stays, unless its row now holds a stored one: it is still the clerk's
    // change to the tab as now shown
    QTableWidget* rejilla = gridTelefonos[size_t(pestana)];
    for (const int linea : tecleadas)
        if (!tab.mostrado().leidas.contains(linea))
            for (int c = 0; c < kColumnas; ++c)
                rejilla->item(linea - 1, c)->setText(ahora[size_t(linea - 1)].value(c));
    rejilla->setCurrentCell(0, 0);
}

bool frmTelefonos::guarda_personales(int16_t pestana)
{
    return pestanas_[size_t(pestana)]->guardar(
        Letra(pestana),
        [pestana](int linea) {
            return QStringLiteral("la entrada de la fila %1 de la pestaña %2")
                .arg(linea)
                .arg(QString::fromUtf8(kTitulos[pestana]).remove(u'&'));
        },
        windowTitle());
}

void frmTelefonos::tabFichero_Click(int anterior)
{
    const int nueva = tabFichero->currentIndex();
    if (nueva == anterior)
        return;
    // the box commits into its own tab's cell before that tab is saved
    editor_->confirmar();
    // The signal is blocked while going back, or this handler would run again for the return.
    // Moving from tab 2 to tab 5 with a failed save ends on tab 2, with mostrada_ still 2.
    const auto volver = [this, anterior] {
        const QSignalBlocker sinAviso(tabFichero);
        tabFichero->setCurrentIndex(anterior);
    };
    if (cambiada(anterior) && !guarda_personales(int16_t(anterior))) {
        volver();
        return;
    }
    try {
        muestra_personales(int16_t(nueva));
    } catch (const ErrorJurn& e) {
        // the tab left stays shown, as it is stored (just saved, or read), until the other can be read
        MostrarError(e);
        volver();
        return;
    }
    // Changed only once the new tab has been read, so the failure paths above leave it on the tab
    // they return to.
    mostrada_ = nueva;
    QTableWidget* rejilla = gridTelefonos[size_t(nueva)];
    rejilla->setCurrentCell(0, 0);
    rejilla->setFocus(Qt::OtherFocusReason);
}

void frmTelefonos::buscar_telefono()
{
    editor_->confirmar();
    try {
        const auto eleccion = ElegirEnBuscar(tabla_, QStringLiteral("Nombre"), QStringLiteral("Telefono"), false,
                                             QStringLiteral("Nombre"));
        if (!eleccion)
            return;
        // The tab number comes from the chosen row, so it is range-checked before use. Selecting
        // another tab sends currentChanged, and tabFichero_Click then does the saving and reading;
        // if the tab is already current, nothing is read again.
        const int pestana = ValEntero(eleccion->resultado2);
        if (pestana >= 0 && pestana < kPestanas)
            tabFichero->setCurrentIndex(pestana);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void frmTelefonos::salir()
{
    CerrarVentana(this);
}

void frmTelefonos::closeEvent(QCloseEvent* e)
{
    // Before loading there is nothing to save. Afterwards only the current tab needs it, since
    // tabFichero_Click does not leave a changed tab unsaved. If the save fails the close is
    // refused and the typed text stays.
    if (cargada_) {
        editor_->confirmar();
        const int t = tabFichero->currentIndex();
        if (cambiada(t) && !guarda_personales(int16_t(t))) {
            e->ignore();
            return;
        }
    }
    e->accept();
}
