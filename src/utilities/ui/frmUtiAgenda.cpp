#include "utilities/ui/frmUtiAgenda.h"

#include "common/AbrirEmpresa.h"
#include "common/AvisoArchivosPdf.h"
#include "common/FormatoValores.h"
#include "common/ImprimirLista.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/os/Reloj.h"
#include "utilities/AlmacenFilas.h"
#include "utilities/ui/EditorCeldas.h"
#include "utilities/ui/RutinasUtilidades.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kFranjas = 35;

// The label of slot n (1 to 35): 7:00 plus (n − 1) half hours; the last one is "24:00".
QString Franja(int n)
{
    const int minutos = 7 * 60 + (n - 1) * 30;
    return QStringLiteral("%1:%2").arg(minutos / 60).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

frmUtiAgenda::frmUtiAgenda(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmUtiAgenda"));
    setWindowTitle(QStringLiteral("Agenda"));
    auto* v = new QVBoxLayout(this);
    toolFichero = CrearBarra(this, {{},
                                    {QStringLiteral("imprimir"), QStringLiteral("Imprimir"),
                                     QStringLiteral("Imprime la agenda del día seleccionado."), [this] { imprimir(); }},
                                    {},
                                    BotonAyuda(this),
                                    BotonSalir(QStringLiteral("Cierra esta ventana."), [this] { salir(); })});
    v->addWidget(toolFichero);
    auto* h = new QHBoxLayout;
    mvAgenda = new QCalendarWidget(this);
    mvAgenda->setObjectName(QStringLiteral("mvAgenda"));
    mvAgenda->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    mvAgenda->setFirstDayOfWeek(Qt::Monday);
    mvAgenda->setGridVisible(true);
    h->addWidget(mvAgenda, 0, Qt::AlignTop);
    gridAgenda = new QTableWidget(this);
    gridAgenda->setObjectName(QStringLiteral("gridAgenda"));
    h->addWidget(gridAgenda, 1);
    v->addLayout(h, 1);
    txtEdit = new QLineEdit(this);
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    editor_ = new EditorCeldas(this, txtEdit);
    editor_->alCambiar = [this](QTableWidget*) { cambiado_ = true; };

    inicio_rejilla();
    connect(mvAgenda, &QCalendarWidget::selectionChanged, this, [this] { mvAgenda_SelChange(); });
    InstalarTeclasVentana(this, {txtEdit});
    InstalarAtajos(this, {{QKeyCombination(Qt::ControlModifier, Qt::Key_S), [this] { salir(); }}});
    resize(720, 560);
}

frmUtiAgenda::~frmUtiAgenda() = default;

void frmUtiAgenda::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    CargarAlMostrar(this, cargada_, [this] { Form_Load(); });
}

void frmUtiAgenda::Form_Load()
{
    CentrarFormulario(this, true);
    AsegurarBDEmpresa();
    const QSignalBlocker sinAviso(mvAgenda);
    mvAgenda->setSelectedDate(os::Hoy());
    fecha_ = mvAgenda->selectedDate();
    // a day that cannot be read fails the load: an empty grid would be saved over its rows
    muestra_dia(fecha_);
    gridAgenda->setCurrentCell(0, 1);
    // the day is chosen first: the window opens with the keyboard in the calendar, not on the toolbar
    mvAgenda->setFocus(Qt::OtherFocusReason);
}

void frmUtiAgenda::inicio_rejilla()
{
    gridAgenda->setColumnCount(2);
    gridAgenda->setRowCount(kFranjas);
    gridAgenda->setHorizontalHeaderLabels({QStringLiteral("Hora"), QStringLiteral("Descripción")});
    PrepararRejillaEditable(gridAgenda);
    gridAgenda->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    gridAgenda->setColumnWidth(0, AnchoColumna(gridAgenda, 600, QStringLiteral("Hora"), QStringLiteral("24:00")));
    gridAgenda->setColumnWidth(1, AnchoColumna(gridAgenda, 3715, QStringLiteral("Descripción")));
    gridAgenda->horizontalHeader()->setStretchLastSection(true);
    gridAgenda->setMinimumSize(gridAgenda->columnWidth(0) + gridAgenda->columnWidth(1) +
                                   gridAgenda->verticalScrollBar()->sizeHint().width() + 4,
                               14 * gridAgenda->verticalHeader()->defaultSectionSize());
    for (int r = 0; r < kFranjas; ++r) {
        for (int c = 0; c < 2; ++c) {
            auto* celda = new QTableWidgetItem;
            celda->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            celda->setTextAlignment(c == 0 ? Qt::Alignment(Qt::AlignCenter) : (Qt::AlignLeft | Qt::AlignTop));
            gridAgenda->setItem(r, c, celda);
        }
    }
    editor_->anadirRejilla(gridAgenda, {5, 0});
}

void frmUtiAgenda::inicio_entradas()
{
    for (int r = 0; r < kFranjas; ++r) {
        gridAgenda->item(r, 0)->setText(Franja(r + 1));
        gridAgenda->item(r, 1)->setText(QString());
    }
}

void frmUtiAgenda::muestra_dia(const QDate& fecha)
{
    const auto filas = utilidades::LeerGrupo(*gBD, utilidades::LibroAgenda(), db::Variant(fecha));
    inicio_entradas();
    for (const auto& [linea, celdas] : filas)
        for (int c = 0; c < 2; ++c)
            if (celdas[size_t(c)])
                gridAgenda->item(linea - 1, c)->setText(*celdas[size_t(c)]);
    cambiado_ = false;
}

void frmUtiAgenda::borra_dia(const QDate& fecha)
{
    try {
        utilidades::GuardarGrupo(*gBD, utilidades::LibroAgenda(), db::Variant(fecha), {});
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

bool frmUtiAgenda::guarda_dia(const QDate& fecha)
{
    std::vector<QStringList> filas;
    for (int r = 0; r < kFranjas; ++r)
        filas.push_back({gridAgenda->item(r, 0)->text(), gridAgenda->item(r, 1)->text()});
    try {
        AsegurarBDEmpresa();
        utilidades::GuardarGrupo(*gBD, utilidades::LibroAgenda(), db::Variant(fecha), filas);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return false;
    }
    cambiado_ = false;
    return true;
}

void frmUtiAgenda::mvAgenda_SelChange()
{
    editor_->confirmar();
    const QDate nueva = mvAgenda->selectedDate();
    if (nueva == fecha_)
        return;
    if (cambiado_ && !guarda_dia(fecha_)) {
        // the typed day stays on screen, on its own day
        const QSignalBlocker sinAviso(mvAgenda);
        mvAgenda->setSelectedDate(fecha_);
        return;
    }
    try {
        muestra_dia(nueva);
    } catch (const ErrorJurn& e) {
        // the day shown stays, as it is stored (just saved, or read), until the other day can be read
        MostrarError(e);
        const QSignalBlocker sinAviso(mvAgenda);
        mvAgenda->setSelectedDate(fecha_);
        return;
    }
    fecha_ = nueva;
}

void frmUtiAgenda::imprimir()
{
    editor_->confirmar();
    AvisoArchivosPdf pdf(windowTitle());
    ImprimirAgenda(gridAgenda, QStringLiteral("Agenda Día ") + Formato(db::Variant(mvAgenda->selectedDate())),
                   QString(), QString(), QString(), QString(), true, true);
    pdf.avisar();
}

void frmUtiAgenda::salir()
{
    CerrarVentana(this);
}

void frmUtiAgenda::closeEvent(QCloseEvent* e)
{
    if (cargada_) {
        editor_->confirmar();
        if (cambiado_ && !guarda_dia(fecha_)) {
            e->ignore();
            return;
        }
    }
    e->accept();
}
