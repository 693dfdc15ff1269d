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
    editor_->alCambiar = [this](QTableWidget* rejilla) {
        for (int t = 0; t < kPestanas; ++t)
            if (gridTelefonos[size_t(t)] == rejilla)
                cambiadas_[size_t(t)] = true;
    };
    inicio_personales();
    // every tab of the strip in sight, none behind its scroll arrows
    tabFichero->setMinimumWidth(tabFichero->tabBar()->sizeHint().width() + 8);
    connect(tabFichero, &QTabWidget::currentChanged, this, [this] { tabFichero_Click(mostrada_); });
    InstalarTeclasVentana(this, {txtEdit});
    InstalarPistaVacia(this);
    InstalarAtajos(this, {{QKeyCombination(Qt::ControlModifier, Qt::Key_B), [this] { buscar_telefono(); }},
                          {QKeyCombination(Qt::ControlModifier, Qt::Key_S), [this] { salir(); }},
                          {QKeyCombination(Qt::NoModifier, Qt::Key_F5), [this] {
                               try {
                                   muestra_personales(int16_t(tabFichero->currentIndex()));
                               } catch (const ErrorJurn& e) {
                                   MostrarError(e);
                               }
                           }}});
    resize(760, 560);
}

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
        int ancho = rejilla->verticalScrollBar()->sizeHint().width() + 4;
        for (int c = 0; c < kColumnas; ++c) {
            rejilla->setColumnWidth(c, AnchoColumna(rejilla, twips[c], titulos[c]));
            ancho += rejilla->columnWidth(c);
        }
        rejilla->setMinimumSize(ancho, 14 * rejilla->verticalHeader()->defaultSectionSize());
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
    cambiadas_.fill(false);
}

void frmTelefonos::muestra_todas()
{
    for (int t = 0; t < kPestanas; ++t)
        muestra_personales(int16_t(t));
}

void frmTelefonos::muestra_personales(int16_t pestana)
{
    if (pestana < 0 || pestana >= kPestanas)
        return;
    if (pestana == tabFichero->currentIndex())
        editor_->confirmar();
    QTableWidget* rejilla = gridTelefonos[size_t(pestana)];
    for (const auto& [linea, celdas] : utilidades::LeerGrupo(*gBD, utilidades::LibroTelefonos(), Letra(pestana)))
        for (int c = 0; c < kColumnas; ++c)
            rejilla->item(linea - 1, c)->setText(celdas[size_t(c)].value_or(QString()));
    rejilla->setCurrentCell(0, 0);
}

void frmTelefonos::borra_personales(int16_t pestana)
{
    try {
        utilidades::GuardarGrupo(*gBD, utilidades::LibroTelefonos(), Letra(pestana), {});
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

bool frmTelefonos::guarda_personales(int16_t pestana)
{
    QTableWidget* rejilla = gridTelefonos[size_t(pestana)];
    std::vector<QStringList> filas;
    for (int r = 0; r < kEntradas; ++r)
        filas.push_back({rejilla->item(r, 0)->text(), rejilla->item(r, 1)->text(), rejilla->item(r, 2)->text()});
    try {
        AsegurarBDEmpresa();
        utilidades::GuardarGrupo(*gBD, utilidades::LibroTelefonos(), Letra(pestana), filas);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return false;
    }
    cambiadas_[size_t(pestana)] = false;
    return true;
}

void frmTelefonos::tabFichero_Click(int anterior)
{
    const int nueva = tabFichero->currentIndex();
    if (nueva == anterior)
        return;
    // the box commits into its own tab's cell before that tab is saved
    editor_->confirmar();
    if (cambiadas_[size_t(anterior)] && !guarda_personales(int16_t(anterior))) {
        const QSignalBlocker sinAviso(tabFichero);
        tabFichero->setCurrentIndex(anterior);
        return;
    }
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
    if (cargada_) {
        editor_->confirmar();
        const int t = tabFichero->currentIndex();
        if (cambiadas_[size_t(t)] && !guarda_personales(int16_t(t))) {
            e->ignore();
            return;
        }
    }
    e->accept();
}
