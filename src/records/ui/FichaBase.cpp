/*
 * Builds a record window from its descriptor and takes it through loading, activation and closing,
 * with the controller deciding on the record itself. The constructor makes the toolbar, body, tabs
 * and fields; `configurar` can then dress the same controls for another kind of record. The first
 * show loads the data and leaves the first activation to the event loop. Once `cerrada_` is set,
 * activations that still arrive do nothing.
 */
#include "records/ui/FichaBase.h"

#include "common/RutinasVentana.h"
#include "common/TextoControl.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

// The making of the window from its descriptor, a new descriptor for a window of several kinds, and its load,
// activation and closing.

FichaBase::FichaBase(fichas::DescriptorFicha descriptor, QWidget* parent)
    : QWidget(parent), controlador_(std::move(descriptor), *this, preguntas_)
{
    // Read back from the controller because the constructor's parameter has been moved from.
    const fichas::DescriptorFicha& d = controlador_.descriptor();
    setWindowTitle(d.titulo);
    setProperty("ContextoAyuda", d.contextoAyuda);
    // Qt sends moves with no button pressed only to widgets that track the mouse, and the setting
    // is not inherited, so the body and each page set it too.
    setMouseTracking(true);
    construirBarra();
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 2, 6, 6);
    capa->setSpacing(4);
    capa->addWidget(toolFichero);
    cuerpo_ = new QWidget(this);
    cuerpo_->setObjectName(QStringLiteral("cuerpo"));
    cuerpo_->setMouseTracking(true);
    capa->addWidget(cuerpo_, 1);
    if (!d.pestanas.isEmpty()) {
        tabFichero = new QTabWidget(this);
        tabFichero->setObjectName(QStringLiteral("tabFichero"));
        for (const QString& p : d.pestanas) {
            auto* w = new QWidget;
            w->setMouseTracking(true);
            tabFichero->addTab(w, p);
        }
        // Connected after the pages are added: the first one added changes the current index,
        // which would run the handler before the fields exist.
        connect(tabFichero, &QTabWidget::currentChanged, this, &FichaBase::tabFichero_Click);
        // a click on a tab, or its access key, even on the tab shown: its page with the focus on its first control
        connect(tabFichero, &QTabWidget::tabBarClicked, this, &FichaBase::irAPestana);
        superior_ = new QWidget(cuerpo_);
        superior_->setMouseTracking(true);
        auto* v = new QVBoxLayout(cuerpo_);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(4);
        v->addWidget(superior_);
        v->addWidget(tabFichero, 1);
    }
    installEventFilter(this);
    construirCampos();
}

FichaBase::~FichaBase()
{
    // A window can be deleted without a close event, so the timers are stopped here as well.
    cerrada_ = true;
    for (auto& [i, t] : temporizadores_)
        t->stop();
}

void FichaBase::configurar(fichas::DescriptorFicha descriptor)
{
    controlador_.configurar(std::move(descriptor));
    const fichas::DescriptorFicha& d = controlador_.descriptor();
    setWindowTitle(d.titulo);
    setProperty("ContextoAyuda", d.contextoAyuda);
    // Goes through the boxes already made, not the new descriptor's fields; each needs a caption
    // under the same index.
    for (auto& [i, caja] : cajas_) {
        const fichas::CampoFicha* c = d.campo(i);
        caja->setHidden(c == nullptr);
        etiquetas_[i]->setHidden(c == nullptr);
        if (!c)
            continue;
        etiquetas_[i]->setText(c->titulo);
        // With no positive limit in the new descriptor, the box keeps the one it had.
        if (auto* l = qobject_cast<QLineEdit*>(caja); l && c->limite > 0)
            LimitarTecleo(l, c->limite);
    }
    for (const fichas::CodigoRelacionado& r : d.relacionados)
        if (auto it = botonesCampo_.find(1000 + r.indice); it != botonesCampo_.end())
            it->second->setToolTip(r.ayudaBoton);
    for (QAction* a : toolFichero->actions())
        if (!a->isSeparator())
            a->setToolTip(ayudaBoton(a));
}

// ---- load, activation and closing

void FichaBase::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (cargada_)
        return;
    // Set before the load, so that a show event arriving during it, or any later one, does not
    // load again.
    cargada_ = true;
    ensancharImportes();
    // Done at the first show so that controls added by the derived window's constructor are
    // covered too.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    CentrarFormulario(this, true);
    controlador_.cargar();
    // a window that did not load closes as it is activated: it prints nothing
    if (controlador_.CargaCorrecta())
        cargarFormatos();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        if (QMdiArea* area = sub->mdiArea())
            connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* activa) {
                // The area reports whichever window becomes active, and one reported before the
                // queued first activation is skipped, so that activation does not run twice.
                if (activa == sub && !activacionPendiente_)
                    Form_Activate();
            });
    activacionPendiente_ = true;
    // Runs once control is back in the event loop, after this show has been handled; deleting the
    // window first cancels it.
    QTimer::singleShot(0, this, [this] {
        activacionPendiente_ = false;
        Form_Activate();
    });
}

void FichaBase::Form_Activate()
{
    if (!cerrada_)
        controlador_.activar();
}

void FichaBase::closeEvent(QCloseEvent* e)
{
    // Asked before anything is stopped, so a refusal leaves the window working as it was.
    if (!controlador_.puedeCerrar()) {
        e->ignore();
        return;
    }
    cerrada_ = true;
    for (auto& [i, t] : temporizadores_)
        t->stop();
    MensajeEstado();
    controlador_.cerrado();
    e->accept();
}

void FichaBase::cerrarAhora()
{
    // Inside an MDI area the frame is closed; it closes this widget in turn, so `closeEvent` can
    // still refuse.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}
