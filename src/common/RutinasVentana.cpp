/*
 * Serves the program's windows with what they share: placing them over the main window, writing
 * its status bar, switching toolbar buttons, sorting lists, choosing folders and following MDI
 * activation. The routines keep no state of their own; they work from gFrmPrincipal and
 * gCarpetaPrograma and from what the widgets hold, such as the sort indicator of a header. The
 * status bar and the toolbar buttons are looked up by name at each call, so renaming one of those
 * objects breaks the lookup without a compile error.
 */
#include "common/RutinasVentana.h"

#include "common/BusquedaControles.h"
#include "common/RegistroVentanas.h"
#include "common/TextoControl.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/ui/Dialogos.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace {

constexpr int kErrElementoNoEncontrado = 35601;

QStatusBar* barraEstado()
{
    return gFrmPrincipal ? gFrmPrincipal->findChild<QStatusBar*>(QStringLiteral("PanelMensaje")) : nullptr;
}

// Throws instead of returning null, so callers use the result without a test. `barra` itself must
// not be null.
QAction* botonPorClave(QToolBar* barra, const QString& clave)
{
    for (QAction* accion : barra->actions()) {
        if (accion->objectName() == clave || accion->data().toString() == clave)
            return accion;
    }
    throw ErrorJurn(kErrElementoNoEncontrado,
                    QStringLiteral("No se encuentra el botón \"%1\" en la barra de herramientas").arg(clave));
}

// The order a click on `columna` gives: descending when it is the column sorted ascending, ascending otherwise.
Qt::SortOrder ordenDelClic(QHeaderView* cabecera, int columna)
{
    // The header's indicator is the memory of the last sort. With column 2 shown ascending, a
    // click on 2 gives descending and one more gives ascending again, while a click on 3 starts
    // ascending.
    const bool ascendente = cabecera->isSortIndicatorShown() && cabecera->sortIndicatorSection() == columna &&
                            cabecera->sortIndicatorOrder() == Qt::AscendingOrder;
    const Qt::SortOrder orden = ascendente ? Qt::DescendingOrder : Qt::AscendingOrder;
    cabecera->setSortIndicatorShown(true);
    cabecera->setSortIndicator(columna, orden);
    return orden;
}

} // namespace

QWidget* VentanaDeControl(QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget()) {
        // This test comes before the climb goes on: the widget directly inside the MDI frame is
        // the answer, and passing it would end at the main window.
        if (qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            return w;
        if (w->isWindow())
            return w;
    }
    return nullptr;
}

void CentrarFormulario(QWidget* ventana, bool centrar)
{
    if (!centrar || !ventana || !gFrmPrincipal)
        return;
    QWidget* area = gFrmPrincipal->centralWidget();
    // MDI frames are children of the viewport, so their positions count from it and not from the
    // area around it.
    if (auto* mdi = qobject_cast<QMdiArea*>(area))
        area = mdi->viewport();
    if (!area)
        area = gFrmPrincipal;

    QWidget* marco = ventana;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(ventana->parentWidget()))
        marco = sub;
    // An area 800 wide and a frame 1000 wide give -100, so the frame overhangs equally on both
    // sides.
    const float izquierda = (float(area->width()) - float(marco->width())) / 2.0f;
    const float arriba = (float(area->height()) - float(marco->height())) / 2.0f;
    QPoint posicion(qRound(izquierda), qRound(arriba));
    // `posicion` is in the area's coordinates, but move() takes the parent's, or the screen's for
    // a top-level window. A frame that is a direct child of the area needs no conversion.
    if (marco->isWindow())
        posicion = area->mapToGlobal(posicion);
    else if (marco->parentWidget() != area)
        posicion = marco->parentWidget()->mapFromGlobal(area->mapToGlobal(posicion));
    marco->move(posicion);
}

void MensajeEstado(const QString& texto)
{
    QStatusBar* barra = barraEstado();
    if (!barra)
        return;
    // Without this label, hint and notice share the bar's single message, and clearing the hint
    // clears whichever of them stands there.
    if (auto* panel = barra->findChild<QLabel*>(QStringLiteral("PanelMensaje_1"))) {
        // a hint written takes the place of a notice; a hint cleared leaves it
        if (!texto.isEmpty())
            barra->clearMessage();
        panel->setText(texto);
    } else if (texto.isEmpty())
        barra->clearMessage();
    else
        barra->showMessage(texto);
}

void AvisoEstado(const QString& texto)
{
    if (QStatusBar* barra = barraEstado())
        barra->showMessage(texto);
}

void EstadoBotones(QToolBar* barra, int16_t grupo, bool habilitado)
{
    QStringList claves;
    if (grupo == 1)
        claves = {QStringLiteral("añadir"), QStringLiteral("ayuda"), QStringLiteral("salir")};
    else if (grupo == 2)
        claves = {QStringLiteral("guardar"), QStringLiteral("cancelar")};
    // A missing key throws partway through, with the buttons before it already switched.
    for (const QString& clave : claves)
        botonPorClave(barra, clave)->setEnabled(habilitado);
}

int16_t BotonBajoRaton(const QToolBar* barra, float x)
{
    const QList<QAction*> acciones = barra->actions();
    for (int i = 0; i < acciones.size(); ++i) {
        const QWidget* boton = barra->widgetForAction(acciones[i]);
        // A skipped action still advances the index, so 3 means the third action of the bar and
        // not the third visible button.
        if (!boton || !acciones[i]->isVisible())
            continue;
        const float izquierda = float(boton->geometry().left());
        // With buttons 24 wide at 0 and at 24, x = 24 falls to the first one and x = 0 to none.
        if (izquierda < x && x <= izquierda + float(boton->width()))
            return int16_t(i + 1);
    }
    return 0;
}

void OrdenarColumnaLista(QTreeWidget* lista, int columna)
{
    lista->sortItems(columna, ordenDelClic(lista->header(), columna));
}

void OrdenarColumnaLista(QTableWidget* lista, int columna)
{
    lista->sortItems(columna, ordenDelClic(lista->horizontalHeader(), columna));
}

// `padre` owns the list; with a null parent the caller does.
QTreeWidget* ListaOrdenable(QWidget* padre, const QString& nombre, bool varias)
{
    auto* lista = new QTreeWidget(padre);
    lista->setObjectName(nombre);
    lista->setRootIsDecorated(false);
    lista->setSelectionMode(varias ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    lista->setAllColumnsShowFocus(true);
    lista->setUniformRowHeights(true);
    lista->header()->setSectionsClickable(true);
    // The list is also the context of the connection, which therefore ends with it, so the
    // captured pointer is not used after the list is gone.
    QObject::connect(lista->header(), &QHeaderView::sectionClicked, lista,
                     [lista](int columna) { OrdenarColumnaLista(lista, columna); });
    return lista;
}

void PrepararRejillaEditable(QTableView* rejilla)
{
    rejilla->setSelectionMode(QAbstractItemView::NoSelection);
    rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla->setTabKeyNavigation(false);
    rejilla->verticalHeader()->hide();
    rejilla->verticalHeader()->setDefaultSectionSize(rejilla->fontMetrics().height() + 6);
    rejilla->horizontalHeader()->setHighlightSections(false);
}

int AnchoColumna(const QWidget* rejilla, int twips, const QString& titulo, const QString& muestra)
{
    constexpr int kTwipsPorPixel = 15;
    const QFontMetrics& m = rejilla->fontMetrics();
    // 1500 twips are 100 pixels; an average character width of 9 scales them by 1.5 to 150, while
    // one below 6 leaves them at 100.
    const double escala = std::max(1.0, m.averageCharWidth() / 6.0);
    return std::max(
        {int(twips / kTwipsPorPixel * escala), m.horizontalAdvance(titulo) + 16, m.horizontalAdvance(muestra) + 16});
}

void ElegirCarpeta(QWidget* control)
{
    // Declared first so that its destructor restores the current folder on each way out, including
    // the early return and an exception from a chooser.
    struct VolverACarpetaPrograma
    {
        ~VolverACarpetaPrograma()
        {
            if (!gCarpetaPrograma.isEmpty())
                QDir::setCurrent(gCarpetaPrograma);
        }
    } volver;
    // The program's folder chooser when its window is there; the platform's chooser otherwise.
    QString elegida;
    if (ventanas::Registrada(QStringLiteral("frmCarpetas"))) {
        const QVariantMap r =
            EjecutarDialogo(QStringLiteral("frmCarpetas"), {{QStringLiteral("carpeta"), TextoDe(control)}},
                            {QStringLiteral("Eleccion"), QStringLiteral("Resultado")});
        // A false `Eleccion` leaves `elegida` empty, which below counts as a cancelled choice.
        if (r.value(QStringLiteral("Eleccion")).toBool())
            elegida = r.value(QStringLiteral("Resultado")).toString();
    } else {
        elegida = dlg::BuscarCarpeta(QStringLiteral("Seleccionar Carpeta"), TextoDe(control));
    }
    if (elegida.isEmpty())
        return;
    PonerTexto(control, elegida);
    // Events already waiting are handled before the focus moves to the control.
    QCoreApplication::processEvents();
    if (control)
        control->setFocus();
}

void SeguirActivacionMarco(QWidget* ventana, std::function<void()> activar)
{
    auto* marco = qobject_cast<QMdiSubWindow*>(ventana->parentWidget());
    if (!marco)
        return;
    QObject::connect(marco, &QMdiSubWindow::windowStateChanged, ventana,
                     [activar = std::move(activar)](Qt::WindowStates antes, Qt::WindowStates ahora) {
                         // Just the step from inactive to active counts: maximizing a frame that
                         // is already active also changes its state, but carries WindowActive
                         // before and after.
                         if ((ahora & Qt::WindowActive) && !(antes & Qt::WindowActive))
                             activar();
                     });
}

bool VentanaAlFrente(const QWidget* control)
{
    // The nearest frame above the control decides, and a frame that belongs to no area counts as
    // in front.
    for (const QWidget* w = control; w; w = w->parentWidget())
        if (const auto* marco = qobject_cast<const QMdiSubWindow*>(w))
            return !marco->mdiArea() || marco->mdiArea()->currentSubWindow() == marco;
    // A null control also ends here and counts as in front.
    return true;
}

void CerrarVentana(QWidget* ventana)
{
    // The frame asks its inner widget to close, so a closeEvent that refuses keeps both of them
    // open.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(ventana->parentWidget()))
        marco->close();
    else
        ventana->close();
}
