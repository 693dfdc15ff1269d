/*
 * Builds the controls that two listing windows share and wires how they behave: the toolbar with
 * its busy check, the copies box tied to its up-down, the selection rows and the Tab order. The
 * second half deals with leaving a bound box. InstalarSalidaLimite hands one leave step both to an
 * event filter, which runs it after the focus has moved, and to the edition registry, through
 * which EjecutarEnLista commits the box still being typed before a run. Widgets and filter are
 * children of the window passed in, which therefore owns them.
 */
#include "listings/ui/ControlesListados.h"

#include "common/AvisoArchivosPdf.h"
#include "common/EdicionEnCurso.h"
#include "common/FiltroTeclas.h"
#include "common/FormatoValores.h"
#include "common/IconosBarra.h"

#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

namespace listados::ui {

QToolBar* CrearBarraListados(QWidget* padre, AccionesBarra acciones)
{
    auto* barra = new QToolBar(padre);
    barra->setObjectName(QStringLiteral("toolListados"));
    const struct
    {
        const char* clave;
        const char* consejo;
        // A pointer to a member, so that each button finds its callback in the copy of `acciones`
        // its own connection holds.
        std::function<void()> AccionesBarra::*accion;
    } botones[] = {{"pantalla", "Imprimir en Pantalla (F5)", &AccionesBarra::pantalla},
                   {"impresora", "Imprimir en Impresora (F8)", &AccionesBarra::impresora},
                   {"archivo", "Imprimir en archivo", &AccionesBarra::archivo},
                   {"fuente", "Tipo de letra", &AccionesBarra::fuente},
                   {"seleccion", "Imprimir Selección (F9)", &AccionesBarra::seleccion},
                   {"salir", "salir", &AccionesBarra::salir}};
    for (const auto& b : botones) {
        const QString clave = QString::fromUtf8(b.clave);
        QAction* a = barra->addAction(IconoBarra(clave), QString());
        a->setObjectName(clave);
        a->setData(clave);
        a->setToolTip(QString::fromUtf8(b.consejo));
        // `acciones` is captured by value because the clicks come long after this function has
        // returned. With `barra` as context the connection ends when the toolbar goes.
        QObject::connect(a, &QAction::triggered, barra, [padre, acciones, accion = b.accion] {
            // `ocupada` must be set, as calling an empty std::function throws.
            if (acciones.ocupada())
                return;
            // Made before the action and asked after it, so that it spans all the action does. The
            // title is read at the click, since windows set theirs after the toolbar is built.
            AvisoArchivosPdf pdf(padre->windowTitle());
            (acciones.*accion)();
            pdf.avisar();
        });
        // The buttons of a QToolBar take no focus by default; this lets them have their place in
        // OrdenTabulacion.
        if (QWidget* w = barra->widgetForAction(a))
            w->setFocusPolicy(Qt::StrongFocus);
    }
    return barra;
}

void OrdenTabulacion(QList<QWidget*> controles, QToolBar* barra, QWidget* lista)
{
    for (QAction* a : barra->actions())
        if (QWidget* w = barra->widgetForAction(a))
            controles << w;
    controles << lista;
    // Each call links one pair only, so the pairs are linked from first to last to make a single
    // chain.
    for (qsizetype i = 1; i < controles.size(); ++i)
        QWidget::setTabOrder(controles[i - 1], controles[i]);
}

QLineEdit* CrearCopias(QWidget* padre, QGridLayout* rejilla, int fila, int maximo)
{
    auto* eti = new QLabel(QStringLiteral("Co&pias:"), padre);
    eti->setObjectName(QStringLiteral("etiCampo_3"));
    auto* copias = new QLineEdit(QStringLiteral("1"), padre);
    copias->setObjectName(QStringLiteral("bdCampo_0"));
    copias->setMaximumWidth(copias->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    InstalarFiltroEntero(copias);
    InstalarSeleccionarTexto(copias);
    eti->setBuddy(copias);
    auto* arriba = new QScrollBar(Qt::Vertical, padre);
    arriba->setObjectName(QStringLiteral("UpDown1"));
    arriba->setRange(0, maximo);
    // A vertical scroll bar has its minimum at the top. Inverting the appearance puts it at the
    // bottom, so the upper arrow raises the number, and with the controls not inverted the wheel
    // turned up raises it too.
    arriba->setInvertedAppearance(true);
    arriba->setInvertedControls(false);
    arriba->setValue(1);
    arriba->setFocusPolicy(Qt::NoFocus); // the box itself is typed into
    arriba->setFixedHeight(copias->sizeHint().height());
    QObject::connect(arriba, &QScrollBar::valueChanged, copias,
                     [copias](int v) { copias->setText(QString::number(v)); });
    // textEdited comes only from the user's typing, so the setText of the arrows does not return
    // here. The blocker stops the other direction: without it, emptying the box would write "0"
    // into it, and typing 150 with a maximum of 99 would turn into 99.
    QObject::connect(copias, &QLineEdit::textEdited, arriba, [arriba](const QString& t) {
        const QSignalBlocker bloqueo(arriba);
        arriba->setValue(ValEntero(t));
    });
    auto* caja = new QHBoxLayout;
    caja->setSpacing(0);
    caja->addWidget(copias);
    caja->addWidget(arriba);
    caja->addStretch(1);
    rejilla->addWidget(eti, fila, 0);
    rejilla->addLayout(caja, fila, 1);
    return copias;
}

int Copias(const QLineEdit* bdCampo0)
{
    // Reads the box and not the up-down, whose range does not bind what is typed.
    return ValEntero(bdCampo0->text());
}

void FilaControles::mostrar(bool visible) const
{
    // The check box is left out: it has to stay in sight to bring the row back.
    for (QWidget* w : {campo, static_cast<QWidget*>(etiDesde), static_cast<QWidget*>(txtDesde),
                       static_cast<QWidget*>(etiHasta), static_cast<QWidget*>(txtHasta)})
        w->setVisible(visible);
}

// `fila` is the row of the grid and `i` the number of the selection row, which makes the object
// names; the two need not agree. `campo` is made by the caller and only placed here.
FilaControles CrearFila(QWidget* padre, QGridLayout* rejilla, int fila, int i, QWidget* campo)
{
    FilaControles f;
    f.chk = new QCheckBox(padre);
    f.chk->setObjectName(QStringLiteral("chkSeleccion_%1").arg(i));
    f.chk->setAccessibleName(QStringLiteral("Selección %1").arg(i + 1));
    f.campo = campo;
    f.etiDesde = new QLabel(QStringLiteral("Desde:"), padre);
    f.etiDesde->setObjectName(QStringLiteral("etiDesde_%1").arg(i));
    f.txtDesde = new QLineEdit(padre);
    f.txtDesde->setObjectName(QStringLiteral("txtDesde_%1").arg(i));
    f.etiHasta = new QLabel(QStringLiteral("Hasta:"), padre);
    f.etiHasta->setObjectName(QStringLiteral("etiHasta_%1").arg(i));
    f.txtHasta = new QLineEdit(padre);
    f.txtHasta->setObjectName(QStringLiteral("txtHasta_%1").arg(i));
    for (QLineEdit* t : {f.txtDesde, f.txtHasta})
        InstalarSeleccionarTexto(t);
    rejilla->addWidget(f.chk, fila, 0);
    rejilla->addWidget(campo, fila, 1);
    rejilla->addWidget(f.etiDesde, fila, 2);
    rejilla->addWidget(f.txtDesde, fila, 3);
    rejilla->addWidget(f.etiHasta, fila, 4);
    rejilla->addWidget(f.txtHasta, fila, 5);
    // Hidden explicitly, so that showing the window later does not show them with it.
    f.mostrar(false);
    return f;
}

void EjecutarEnLista(QWidget* ventana, QWidget* lista, const std::function<bool()>& ejecutar)
{
    if (edicion::ConfirmarEdicion(ventana) && ejecutar())
        lista->setFocus();
}

bool SalirDeFecha(QLineEdit* caja)
{
    // Judged on the text as typed, before ValidarFecha has the box.
    const bool fecha = FechaValidada(caja->text()).has_value();
    ValidarFecha(caja);
    return fecha;
}

namespace {

// Watches the bound boxes for a loss of focus and runs the leave step from the event loop. It does
// not swallow the event, so the box still does its own work on losing the focus.
class FiltroSalida : public QObject
{
public:
    FiltroSalida(QWidget* ventana, std::function<bool(QLineEdit*)> salida)
        : QObject(ventana), salida_(std::move(salida))
    {
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::FocusOut)
            return false;
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        // leaving the window or opening a popup leaves nothing
        if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason)
            return false;
        // Queued, because during FocusOut the focus is still on its way to the next control and a
        // step that sets it back would be overridden. With `this` as context, a call still waiting
        // is dropped if the window is destroyed.
        QMetaObject::invokeMethod(
            this,
            [this, caja = QPointer<QLineEdit>(static_cast<QLineEdit*>(objeto))] {
                // Both are asked when the call runs: the box may have been deleted meanwhile, or a
                // command may have committed it.
                if (caja && edicion::SalidaPendiente(caja))
                    salida_(caja);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::function<bool(QLineEdit*)> salida_;
};

} // namespace

void InstalarSalidaLimite(QWidget* ventana, const QList<QLineEdit*>& cajas, std::function<bool(QLineEdit*)> salida)
{
    auto* filtro = new FiltroSalida(ventana, salida);
    for (QLineEdit* caja : cajas) {
        caja->installEventFilter(filtro);
        // The filter ignores the result of `salida`, but here it counts: false stops the command
        // that asked for the confirmation.
        edicion::RegistrarSalida(caja, [salida, caja] { return salida(caja); });
    }
}

} // namespace listados::ui
