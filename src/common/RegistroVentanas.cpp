#include "common/RegistroVentanas.h"

#include "common/modVariablesPublicas.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <utility>
#include <vector>

namespace ventanas {

namespace {

struct Estado
{
    QHash<QString, Fabrica> fabricas;
    std::vector<std::function<void(const QString&)>> avisos;
    std::vector<QPointer<QWidget>> creadas;
};

Estado& estado()
{
    static Estado e;
    return e;
}

void purgarCerradas()
{
    auto& v = estado().creadas;
    std::erase_if(v, [](const QPointer<QWidget>& p) { return p.isNull(); });
}

QMdiArea* areaMdi()
{
    if (!gFrmPrincipal)
        return nullptr;
    if (auto* area = qobject_cast<QMdiArea*>(gFrmPrincipal->centralWidget()))
        return area;
    return gFrmPrincipal->findChild<QMdiArea*>();
}

// The window of a quick creation gives the area back to the window it was opened from as it closes, when it was the
// current one: the area would make current the next window in the order they were created, one the user was not in,
// and the window the creation came from would wait behind it. Its own widget hides first, once its close is accepted
// (a question to save answered), while the area has not chosen yet.
class VueltaAlLlamante : public QObject
{
public:
    VueltaAlLlamante(QMdiSubWindow* marco, QMdiSubWindow* llamante) : QObject(marco), marco_(marco), llamante_(llamante)
    {
        marco->installEventFilter(this);
        marco->widget()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // Both are kept as plain widgets and taken as subwindows afresh at each event: the widget still hides while
        // ~QWidget of its frame deletes the children, after ~QMdiSubWindow has finished, and then the cast answers
        // null (the object is no longer a subwindow) instead of letting us use what is left of it as one.
        auto* marco = qobject_cast<QMdiSubWindow*>(marco_.data());
        if (!marco)
            return false;
        if (objeto == marco && evento->type() == QEvent::Close) {
            QMdiArea* area = marco->mdiArea();
            cerrando_ = area && area->currentSubWindow() == marco;
        } else if (objeto != marco && evento->type() == QEvent::Hide && std::exchange(cerrando_, false)) {
            QMdiArea* area = marco->mdiArea();
            auto* llamante = qobject_cast<QMdiSubWindow*>(llamante_.data());
            if (area && !marco->isMinimized() && llamante && llamante->isVisible())
                area->setActiveSubWindow(llamante);
        }
        return false;
    }

private:
    QPointer<QWidget> marco_;
    QPointer<QWidget> llamante_;
    bool cerrando_ = false; // its close began while it was the current window
};

} // namespace

void Registrar(const QString& clase, Fabrica fabrica)
{
    estado().fabricas.insert(clase, std::move(fabrica));
    for (const auto& aviso : estado().avisos)
        aviso(clase);
}

bool Registrada(const QString& clase)
{
    return estado().fabricas.contains(clase);
}

void AlRegistrar(std::function<void(const QString&)> aviso)
{
    estado().avisos.push_back(std::move(aviso));
}

QWidget* Crear(const QString& clase, const QVariantMap& miembros)
{
    const auto it = estado().fabricas.constFind(clase);
    if (it == estado().fabricas.constEnd())
        return nullptr;
    QWidget* w = (*it)();
    if (!w)
        return nullptr;
    if (w->objectName().isEmpty())
        w->setObjectName(clase);
    for (auto m = miembros.constBegin(); m != miembros.constEnd(); ++m)
        w->setProperty(m.key().toUtf8().constData(), m.value());
    purgarCerradas();
    estado().creadas.emplace_back(w);
    return w;
}

QWidget* Abrir(const QString& clase, const QVariantMap& miembros, bool modal)
{
    QWidget* w = Crear(clase, miembros);
    if (!w)
        return nullptr;
    QPointer<QWidget> guardia(w);
    if (modal) {
        MostrarModal(w);
        return guardia.data();
    }
    if (QMdiArea* area = areaMdi()) {
        QMdiSubWindow* llamante = area->currentSubWindow();
        QMdiSubWindow* sub = area->addSubWindow(w);
        if (llamante && miembros.contains(QStringLiteral("AltaRapida")))
            new VueltaAlLlamante(sub, llamante);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        w->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
    } else {
        w->show();
    }
    return guardia.data();
}

namespace {

// Ends the wait of MostrarModal when its window is hidden: closed, or hidden by its own code. A minimised
// window stays visible to Qt and keeps the wait.
class FinDeEspera : public QObject
{
public:
    explicit FinDeEspera(QEventLoop& bucle) : bucle_(bucle) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() == QEvent::Hide && !static_cast<QWidget*>(objeto)->isVisible())
            bucle_.quit();
        return false;
    }

private:
    QEventLoop& bucle_;
};

// A dialog runs its own exec(), which a dialog may give its own meaning. exec() waits for a hiding that comes
// once its loop runs; a dialog hidden while exec() was still showing it would leave that loop waiting for ever.
// Such a hiding is seen here, and once the loop runs the dialog is closed again through it (shown off screen for
// an instant, so that closing it reaches the loop), with the result it had.
class CierreAnticipado : public QObject
{
public:
    explicit CierreAnticipado(QDialog* dialogo) : dialogo_(dialogo), enEspera_(std::make_shared<bool>(true))
    {
        dialogo->installEventFilter(this);
    }
    ~CierreAnticipado() override
    {
        *enEspera_ = false;
        if (dialogo_)
            dialogo_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::Hide || !dialogo_ || dialogo_->isVisible())
            return false;
        QTimer::singleShot(0, dialogo_.data(), [dialogo = dialogo_, enEspera = enEspera_] {
            if (!*enEspera || !dialogo || dialogo->isVisible())
                return;
            const bool fuera = dialogo->testAttribute(Qt::WA_DontShowOnScreen);
            dialogo->setAttribute(Qt::WA_DontShowOnScreen, true);
            dialogo->show();
            dialogo->done(dialogo->result());
            dialogo->setAttribute(Qt::WA_DontShowOnScreen, fuera);
        });
        return false;
    }

private:
    QPointer<QDialog> dialogo_;
    std::shared_ptr<bool> enEspera_; // still inside exec()
};

} // namespace

void MostrarModal(QWidget* ventana)
{
    if (auto* dialogo = qobject_cast<QDialog*>(ventana)) {
        CierreAnticipado vigia(dialogo);
        dialogo->exec();
        return;
    }
    QPointer<QWidget> guardia(ventana);
    // as exec() does: deleted here once closed, not later from the event loop
    const bool borrarAlCerrar = ventana->testAttribute(Qt::WA_DeleteOnClose);
    ventana->setAttribute(Qt::WA_DeleteOnClose, false);
    const Qt::WindowModality modalidad = ventana->windowModality();
    if (modalidad == Qt::NonModal)
        ventana->setWindowModality(Qt::ApplicationModal);

    QEventLoop bucle;
    FinDeEspera fin(bucle);
    ventana->installEventFilter(&fin);
    QObject::connect(ventana, &QObject::destroyed, &bucle, &QEventLoop::quit);
    ventana->show();
    if (guardia && guardia->isVisible())
        bucle.exec(QEventLoop::DialogExec);
    if (!guardia)
        return;
    guardia->removeEventFilter(&fin);
    if (borrarAlCerrar)
        delete guardia.data();
    else
        guardia->setWindowModality(modalidad);
}

int VentanasCargadas()
{
    purgarCerradas();
    return (gFrmPrincipal ? 1 : 0) + static_cast<int>(estado().creadas.size());
}

QList<QWidget*> Ventanas()
{
    purgarCerradas();
    QList<QWidget*> lista;
    for (const auto& p : estado().creadas)
        lista.append(p.data());
    return lista;
}

void OlvidarRegistros()
{
    estado().fabricas.clear();
    estado().avisos.clear();
    estado().creadas.clear();
}

} // namespace ventanas
