/*
 * Ties a calendar to a grid that holds one day of time slots, saving the day left before showing
 * the next. A selection change reaches mvAgenda_SelChange, which commits the edit box, saves
 * through dia_ if a slot changed, reads the new day and only then moves fecha_. fecha_ is thus the
 * day the grid belongs to, which for a moment differs from the calendar's selection, so saves must
 * use fecha_. When a save or a reading fails, the calendar is put back to fecha_ with its signals
 * blocked.
 */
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
#include "utilities/ui/RejillaGuardada.h"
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

// Half hours from 7:00 to 24:00 with both ends included: 17 hours give 34 steps, plus 1 makes 35.
constexpr int kFranjas = 35;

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

    // The editor must exist by now, because inicio_rejilla registers the grid with it.
    inicio_rejilla();
    connect(mvAgenda, &QCalendarWidget::selectionChanged, this, [this] { mvAgenda_SelChange(); });
    InstalarTeclasVentana(this, {txtEdit});
    InstalarAtajos(this, {{QKeyCombination(Qt::ControlModifier, Qt::Key_S), [this] { salir(); }}});
    resize(720, 560);
}

// Defined here because deleting the RejillaGuardada held by dia_ needs its full type, which the
// header only declares.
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
    // Without this, choosing the date could send selectionChanged and read the day through
    // mvAgenda_SelChange, which catches the error; here a failed reading must leave Form_Load as
    // an exception.
    const QSignalBlocker sinAviso(mvAgenda);
    mvAgenda->setSelectedDate(os::Hoy());
    fecha_ = mvAgenda->selectedDate();
    // a day that cannot be read fails the load: an empty grid would be saved over its rows
    muestra_dia(fecha_);
    // Column 1 is the description, the one the clerk fills; column 0 holds the hour.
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
    // Without ItemIsEditable the table opens no editor of its own; text goes in through txtEdit.
    for (int r = 0; r < kFranjas; ++r) {
        for (int c = 0; c < 2; ++c) {
            auto* celda = new QTableWidgetItem;
            celda->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            celda->setTextAlignment(c == 0 ? Qt::Alignment(Qt::AlignCenter) : (Qt::AlignLeft | Qt::AlignTop));
            gridAgenda->setItem(r, c, celda);
        }
    }
    editor_->anadirRejilla(gridAgenda, {5, 0});
    // Created once the grid has its items. cambiado, muestra_dia and guarda_dia all use dia_ with
    // no null test, so this must run before them.
    dia_ = std::make_unique<RejillaGuardada>(gridAgenda, utilidades::LibroAgenda());
}

bool frmUtiAgenda::cambiado() const
{
    return dia_->cambiada();
}

// Does not touch fecha_: the caller keeps it in step, as mvAgenda_SelChange does after a
// successful reading.
void frmUtiAgenda::muestra_dia(const QDate& fecha)
{
    dia_->leer(db::Variant(fecha));
}

// dia_ holds only the day last read, so fecha must be that day. The handlers pass fecha_, because
// the calendar may already point elsewhere.
bool frmUtiAgenda::guarda_dia(const QDate& fecha)
{
    return dia_->guardar(
        db::Variant(fecha), [](int linea) { return QStringLiteral("la entrada de las ") + utilidades::Franja(linea); },
        windowTitle());
}

void frmUtiAgenda::mvAgenda_SelChange()
{
    editor_->confirmar();
    const QDate nueva = mvAgenda->selectedDate();
    if (nueva == fecha_)
        return;
    // Going from the 3rd to the 10th, the calendar already says 10 while the grid and fecha_ still
    // say 3. The changes are saved under the 3rd; if that fails, the calendar returns to it and
    // the 10th is not read.
    if (cambiado() && !guarda_dia(fecha_)) {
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
    // The grid is printed as it stands, unsaved text included, so the box is committed first. The
    // calendar's date can serve for the title because a failed change of day puts it back to the
    // day in the grid.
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
    // Until the window has loaded there is no day to save. A failed save refuses the close, so the
    // typed slots are not lost.
    if (cargada_) {
        editor_->confirmar();
        if (cambiado() && !guarda_dia(fecha_)) {
            e->ignore();
            return;
        }
    }
    e->accept();
}
