/*
 * Gives list windows a common body: a list sorted from its header, a progress bar, a printer
 * chooser, keys, printing and export to text. The first showing runs Form_Load, sizes the window
 * and activates it; after a failed load the activation closes it instead. An event filter on the
 * application takes the window's keys ahead of the focused control and of shortcuts. While an
 * Ocupada object lives, the controls are off, keys are swallowed and closing is refused. Column
 * widths are kept in the model in twips and reach the header in pixels through aplicarAnchos.
 */
#include "common/VentanaLista.h"

#include "common/AvisoArchivosPdf.h"
#include "common/ExportarListaTexto.h"
#include "common/FiltroTeclas.h"
#include "common/Impresoras.h"
#include "common/ImprimirLista.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/print/Fuente.h"
#include "platform/print/Printer.h"
#include "platform/print/Printers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

namespace {

constexpr double kTwipsPorPulgada = 1440;
constexpr double kTwipsPorCm = 567;
constexpr double kMenosAncho = 200; // twips the window is narrower than the screen
constexpr double kMenosAlto = 1900; // twips it is lower

Qt::KeyboardModifiers Modificadores(const QKeyEvent* e)
{
    // The keypad flag is masked out, since Enter on the numeric keypad carries it and must still
    // count as a key without modifiers.
    return e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool EsIntro(const QKeyEvent* e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && Modificadores(e) == Qt::NoModifier;
}

// The keys the window acts on before the control that has the focus (and before the main window's shortcuts).
bool EsTeclaDeVentana(const QKeyEvent* e)
{
    switch (e->key()) {
    // The function keys count with any modifier, so Shift+F5 acts like F5.
    case Qt::Key_F5:
    case Qt::Key_F8:
    case Qt::Key_F9:
        return true;
    case Qt::Key_S:
    case Qt::Key_F:
        return Modificadores(e) == Qt::ControlModifier;
    case Qt::Key_Escape:
        return Modificadores(e) == Qt::NoModifier;
    default:
        return EsIntro(e);
    }
}

int Pixeles(double twips, int ppp)
{
    // Rounds to the nearest pixel: 200 twips at 96 dpi are 13.33, so 13; 1900 twips are 126.67, so
    // 127.
    return int(std::lround(twips * ppp / kTwipsPorPulgada));
}

} // namespace

VentanaLista::VentanaLista(QWidget* padre) : QWidget(padre)
{
    modelo_ = new ModeloLista(this);
    modelo_->ponerIconos({style()->standardIcon(QStyle::SP_ArrowUp), style()->standardIcon(QStyle::SP_ArrowDown)});

    lvListados = new QTreeView(this);
    lvListados->setObjectName(QStringLiteral("lvListados"));
    lvListados->setModel(modelo_);
    lvListados->setRootIsDecorated(false);
    lvListados->setItemsExpandable(false);
    lvListados->setUniformRowHeights(true);
    lvListados->setAllColumnsShowFocus(true);
    lvListados->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvListados->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvListados->setFont(QFont(QStringLiteral("Courier New"), 9));
    lvListados->header()->setSectionsClickable(true);
    lvListados->header()->setSortIndicatorShown(false);
    lvListados->header()->setStretchLastSection(false);
    connect(lvListados->header(), &QHeaderView::sectionClicked, this, &VentanaLista::lvListados_ColumnClick);
    // The header follows the model here, so code that changes a width writes it to the model and
    // not to the header.
    connect(modelo_, &ModeloLista::columnasCambiadas, this, &VentanaLista::aplicarAnchos);

    pbListados = new QProgressBar(this);
    pbListados->setObjectName(QStringLiteral("pbListados"));
    pbListados->setRange(0, 100);
    pbListados->setTextVisible(false);
    pbListados->hide();

    comImpresora = new QComboBox(this);
    comImpresora->setObjectName(QStringLiteral("comImpresora"));
    comImpresora->setMinimumContentsLength(30);
    // `activated` comes from a choice by the user and not from setCurrentIndex, so filling the
    // list does not change the current printer.
    connect(comImpresora, &QComboBox::activated, this, &VentanaLista::comImpresora_Click);

    btnPropiedades = new QToolButton(this);
    btnPropiedades->setObjectName(QStringLiteral("btnPropiedades"));
    btnPropiedades->setToolTip(QStringLiteral("Propiedades de la impresora"));
    btnPropiedades->setIcon(QIcon::fromTheme(QStringLiteral("document-properties"),
                                             style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    btnPropiedades->setFocusPolicy(Qt::StrongFocus);
    btnPropiedades->setEnabled(false);
    connect(btnPropiedades, &QToolButton::clicked, this, &VentanaLista::btnPropiedades_Click);

    // Without tracking, move events arrive just while a mouse button is held, and mouseMoveEvent
    // could not clear the hint as the pointer passes.
    setMouseTracking(true);
    // Key events go to the focused child and not to this window, so the filter sits on the
    // application. Several open list windows each have their own filter, and eventFilter picks out
    // its own events by ancestry.
    qApp->installEventFilter(this);
}

VentanaLista::~VentanaLista()
{
    // Removed before the base class takes the children down, so no key is filtered for a window
    // half destroyed.
    qApp->removeEventFilter(this);
}

// --- busy work ------------------------------------------------------------------------------------------------

VentanaLista::Ocupada::Ocupada(VentanaLista& v) : v_(v)
{
    // Busy sections may nest: the count goes 0, 1, 2, 1, 0, and the controls are turned off at the
    // first step up and back on at the last step down.
    if (v_.ocupada_++ == 0)
        v_.desactivar();
}

VentanaLista::Ocupada::~Ocupada()
{
    if (--v_.ocupada_ == 0)
        v_.reactivar();
}

void VentanaLista::Ocupada::dejarFocoEn(QWidget* control)
{
    // Has effect just during the busy section: desactivar clears the choice at its start, and
    // reactivar uses it in place of the earlier focus and then clears it.
    v_.focoDespues_ = control;
}

void VentanaLista::desactivar()
{
    // Read before anything is disabled, because disabling the focused control takes the focus away
    // from it.
    QWidget* foco = QApplication::focusWidget();
    focoAntes_ = foco && isAncestorOf(foco) ? foco : nullptr;
    focoDespues_.clear();
    desactivados_.clear();
    auto apagar = [this](QWidget* w) {
        // What is already disabled is not recorded, so reactivar does not enable something the
        // window had turned off itself. Children of a toolbar are passed over: a tool button there
        // follows its action, which the last loop handles.
        if (w->isEnabled() && !qobject_cast<QToolBar*>(w->parentWidget())) {
            w->setEnabled(false);
            desactivados_.append(w);
        }
    };
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        apagar(b);
    for (QComboBox* c : findChildren<QComboBox*>())
        apagar(c);
    for (QAction* a : findChildren<QAction*>()) {
        if (a->isEnabled()) {
            a->setEnabled(false);
            desactivados_.append(a);
        }
    }
}

void VentanaLista::reactivar()
{
    // An object deleted during the work reads as null through its QPointer, and both casts then
    // skip it.
    for (const QPointer<QObject>& o : desactivados_) {
        if (auto* w = qobject_cast<QWidget*>(o.data()))
            w->setEnabled(true);
        else if (auto* a = qobject_cast<QAction*>(o.data()))
            a->setEnabled(true);
    }
    desactivados_.clear();
    QWidget* foco = focoDespues_ ? focoDespues_.data() : focoAntes_.data();
    // This has to follow the loop above, since a control still disabled could not take the focus.
    // While another top-level window is active the focus is left alone.
    if (foco && foco->isEnabled() && isActiveWindow())
        foco->setFocus();
    focoAntes_.clear();
    focoDespues_.clear();
}

// --- loading, activation, closing -----------------------------------------------------------------------------

void VentanaLista::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A window hidden and shown again must neither load a second time nor connect to its frame
    // twice.
    if (mostrada_)
        return;
    mostrada_ = true;
    // Inside the main window the frame's activation counts: every widget of the main window hears
    // WindowActivate when a dialog over it closes, and that is no activation of this window.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()))
        connect(marco, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates antes, Qt::WindowStates ahora) {
                    if ((ahora & Qt::WindowActive) && !(antes & Qt::WindowActive))
                        activar();
                    else if (!(ahora & Qt::WindowActive))
                        activa_ = false;
                });
    // No exception may leave an event handler in Qt, so a failed load is reported here and
    // remembered in cargado_, which activar reads.
    try {
        Form_Load();
        ajustarTamano();
        // Set after the sizing, so a failure there also counts as a failed load.
        cargado_ = true;
        dlg::QuitarCursorEspera();
    } catch (...) {
        cargado_ = false;
        MostrarError();
    }
    // the first showing is its first activation, whether or not the window system says so yet
    activar();
}

void VentanaLista::activar()
{
    // The first showing and the window system may both announce the same activation. The flag lets
    // one through, and a deactivation arms it again.
    if (activa_)
        return;
    activa_ = true;
    if (!cargado_) {
        // This may be running inside showEvent, so the closing is queued until control is back in
        // the event loop.
        QMetaObject::invokeMethod(this, &VentanaLista::cerrar, Qt::QueuedConnection);
        return;
    }
    Form_Activate();
}

bool VentanaLista::event(QEvent* evento)
{
    // Just for a window outside the MDI area; inside it the frame's signal connected in showEvent
    // does this. Before the first showing nothing is loaded yet, so an activation is ignored.
    if (mostrada_ && isWindow()) {
        if (evento->type() == QEvent::WindowActivate)
            activar();
        else if (evento->type() == QEvent::WindowDeactivate)
            activa_ = false;
    }
    return QWidget::event(evento);
}

void VentanaLista::closeEvent(QCloseEvent* evento)
{
    // The routine that holds the Ocupada object is still using this window and its controls, so
    // the close is refused and has to be asked for again later.
    if (ocupada()) {
        evento->ignore();
        return;
    }
    MensajeEstado();
    QWidget::closeEvent(evento);
}

void VentanaLista::mouseMoveEvent(QMouseEvent* evento)
{
    MensajeEstado();
    QWidget::mouseMoveEvent(evento);
}

void VentanaLista::cerrar()
{
    CerrarVentana(this);
}

void VentanaLista::ajustarTamano()
{
    QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!pantalla)
        return;
    const QRect g = pantalla->geometry();
    QWidget* marco = this;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        marco = sub;
    // A screen of 1920 x 1080 at 96 dpi gives 1907 x 953. The size must be set before the
    // centring, which reads it from the frame.
    marco->resize(g.width() - Pixeles(kMenosAncho, logicalDpiX()), g.height() - Pixeles(kMenosAlto, logicalDpiY()));
    CentrarFormulario(this, true);
}

// --- keys -----------------------------------------------------------------------------------------------------

bool VentanaLista::eventFilter(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    // The filter sees the events of the whole application, so the cheapest test comes first.
    if (tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride)
        return false;
    auto* w = qobject_cast<QWidget*>(objeto);
    // Keys for other windows pass untouched, dialogs opened over this one included, since
    // isAncestorOf does not look past a window boundary. An open popup, such as the list of a
    // combo box, keeps its own Enter and Escape.
    if (!w || (w != this && !isAncestorOf(w)) || QApplication::activePopupWidget())
        return false;
    auto* k = static_cast<QKeyEvent*>(evento);
    // Qt sends ShortcutOverride before it tries the shortcuts; accepting it makes the key come
    // back as a KeyPress, which is handled below. While busy, any key is claimed this way, so that
    // no shortcut can start other work.
    if (tipo == QEvent::ShortcutOverride) {
        if (!ocupada() && !EsTeclaDeVentana(k))
            return false;
        evento->accept();
        return true;
    }
    // Returning true swallows the key, so what is typed during the work does not reach a control.
    if (ocupada())
        return true;
    return teclaVentana(k, w);
}

bool VentanaLista::teclaVentana(QKeyEvent* k, QWidget* foco)
{
    if (!EsTeclaDeVentana(k))
        return false;
    switch (k->key()) {
    case Qt::Key_F5:
        Llenar();
        break;
    case Qt::Key_F8:
    case Qt::Key_F9: {
        AvisoArchivosPdf pdf(windowTitle());
        if (k->key() == Qt::Key_F8)
            ImprimirListado();
        else
            ImprimirSeleccion();
        pdf.avisar();
        break;
    }
    case Qt::Key_S:
        cerrar();
        break;
    // Ctrl+F does nothing here but is still consumed, so neither the control nor a shortcut sees
    // it.
    case Qt::Key_F:
        break;
    case Qt::Key_Escape:
        TeclaNavegacion(27);
        break;
    default:
        // a check box is no button here: Enter leaves it as it leaves a field
        if (IntroEnBoton(foco))
            break;
        // Both tests are needed, because isAncestorOf is false for the list itself.
        if (foco == lvListados || lvListados->isAncestorOf(foco))
            IntroEnLista();
        else
            TeclaNavegacion(13);
        break;
    }
    return true;
}

void VentanaLista::IntroEnLista()
{
    TeclaNavegacion(13);
}

// --- printers, font, printing, export -------------------------------------------------------------------------

void VentanaLista::LlenarImpresoras()
{
    // Clearing and refilling change the index several times, and none of these changes should
    // reach a listener as a choice.
    const QSignalBlocker bloqueo(comImpresora);
    comImpresora->clear();
    btnPropiedades->setEnabled(false);
    if (!HayImpresoras())
        return;
    const QString actual = print::CurrentPrinter().DeviceName();
    const QList<print::PrinterInfo> instaladas = print::Printers();
    // When the current printer is not among those installed, the first entry shows as selected,
    // though the current printer has not been changed.
    int elegida = 0;
    for (int i = 0; i < instaladas.size(); ++i) {
        // Entries must keep the order of print::Printers(), because comImpresora_Click passes the
        // entry's index on as the printer's.
        comImpresora->addItem(instaladas[i].DeviceName + QStringLiteral(" en ") + instaladas[i].Port);
        if (instaladas[i].DeviceName == actual)
            elegida = i;
    }
    comImpresora->setCurrentIndex(elegida);
    btnPropiedades->setEnabled(true);
}

void VentanaLista::comImpresora_Click(int indice)
{
    try {
        print::SetCurrentPrinter(indice);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void VentanaLista::btnPropiedades_Click()
{
    if (!HayImpresoras())
        return;
    // The set-up is only shown: the printer is the one chosen in the list.
    dlg::ConfigurarImpresora({print::CurrentPrinter().DeviceName(), 1});
}

dlg::FuenteElegida VentanaLista::FuenteDeLista(const QTreeView* lista)
{
    return dlg::FuenteElegida::De(lista->font(), lista->palette().color(QPalette::Text));
}

void VentanaLista::PonerFuenteLista(QTreeView* lista, const dlg::FuenteElegida& fuente)
{
    lista->setFont(fuente.qfont());
    QPalette p = lista->palette();
    // A QFont has no colour, so the colour travels in the palette, where FuenteDeLista reads it
    // back.
    p.setColor(QPalette::Text, fuente.color);
    lista->setPalette(p);
    lista->viewport()->update();
}

void VentanaLista::CambiarFuente()
{
    const dlg::FuenteElegida antes = FuenteDeLista(lvListados);
    // A cancelled chooser gives no value, and the lists then receive the present font of
    // lvListados.
    const dlg::FuenteElegida elegida = dlg::ElegirFuente(antes).value_or(antes);
    for (QTreeView* l : listasConFuente())
        PonerFuenteLista(l, elegida);
    lvListados->setFocus();
}

DatosLista VentanaLista::datosLista() const
{
    return LeerLista(lvListados);
}

void VentanaLista::ImprimirListado()
{
    ImprimirLista(datosLista(), windowTitle(), false, QString(), QString(), QString(), QString(), true, true);
}

void VentanaLista::ImprimirSeleccion()
{
    // The third argument, true here and false in ImprimirListado, is the sole difference between
    // the two calls.
    ImprimirLista(datosLista(), windowTitle(), true, QString(), QString(), QString(), QString(), true, true);
}

void VentanaLista::GuardarListadoFichero(const QString& propuesto, const QString& pie)
{
    // The destructor puts the current folder back after the chooser and the export, also on a
    // cancelled choice or an exception.
    struct VolverACarpetaPrograma
    {
        ~VolverACarpetaPrograma()
        {
            if (!gCarpetaPrograma.isEmpty())
                QDir::setCurrent(gCarpetaPrograma);
        }
    } volver;
    const QString fichero = dlg::GuardarFichero(QStringLiteral("Listado en Fichero"),
                                                QStringLiteral("Archivos de texto (*.txt)|*.txt"), propuesto);
    if (fichero.isEmpty())
        return;
    // the chooser has already asked before replacing a file
    ExportarListaTexto(datosLista(), fichero, windowTitle(), false, QString(), QString(), pie, QString(),
                       Reemplazo::YaConfirmado);
}

// --- the list's columns, its sort and the progress bar ---------------------------------------------------------

print::Fuente VentanaLista::FuenteMedida() const
{
    const QFont f = lvListados->font();
    // A font sized in pixels reports -1 as its point size; 9 is used then.
    return {f.family(), f.pointSizeF() > 0 ? f.pointSizeF() : 9, f.bold(), false, f.underline()};
}

double VentanaLista::AnchoTexto(const QString& texto) const
{
    // The measure comes in centimetres: a text 2 cm wide counts 1134 twips before the margin
    // kMargenAnchoCm is added.
    return kTwipsPorCm * (print::AnchoTextoCm(FuenteMedida(), texto) + kMargenAnchoCm);
}

void VentanaLista::AjustarAnchos()
{
    const int hasta = modelo_->rowCount();
    const QList<ColumnaLista>& columnas = modelo_->columnas();
    for (int c = 0; c < columnas.size(); ++c) {
        // The caption sets the least width, so a column without texts stays as wide as its
        // heading. All the rows are then measured, which makes the cost grow with rows times
        // columns.
        double ancho = AnchoTexto(columnas[c].texto);
        for (int f = 0; f < hasta; ++f) {
            const QString t = modelo_->texto(f, c);
            if (!t.isEmpty())
                ancho = std::max(ancho, AnchoTexto(t));
        }
        modelo_->ponerAnchoColumna(c, ancho);
    }
}

void VentanaLista::aplicarAnchos()
{
    // The conversion to pixels happens here alone, so the widths in the model do not depend on the
    // screen.
    const QList<ColumnaLista>& columnas = modelo_->columnas();
    for (int c = 0; c < columnas.size(); ++c)
        lvListados->header()->resizeSection(c, Pixeles(columnas[c].anchoTwips, lvListados->logicalDpiX()));
}

void VentanaLista::lvListados_ColumnClick(int columna)
{
    // The header is neither a button nor a combo box, so desactivar leaves it live, and the key
    // filter does not stop the mouse. The busy state is therefore tested here.
    if (!ocupada())
        modelo_->clicEnCabecera(columna);
}

void VentanaLista::Progreso(int porcentaje)
{
    // QProgressBar ignores a value outside its range, so 120 is brought to 100 instead of leaving
    // the bar where it was.
    pbListados->setValue(std::clamp(porcentaje, 0, 100));
    pbListados->show();
    // Paints at once, since an ordinary update would wait for the event loop, which does not run
    // during a long routine.
    pbListados->repaint();
}

void VentanaLista::OcultarProgreso()
{
    pbListados->hide();
}
