#include "pos/ui/TeclasRetenidas.h"

#include "platform/ui/Dialogos.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <iterator>
#include <set>

namespace {

bool EsTecla(QEvent::Type t)
{
    return t == QEvent::KeyPress || t == QEvent::KeyRelease;
}

// The input a message box keeps from the windows under it.
bool EsEntrada(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

Qt::KeyboardModifiers SinMayusculas(Qt::KeyboardModifiers m)
{
    return m & ~(Qt::ShiftModifier | Qt::KeypadModifier);
}

// A modifier alone (the Shift of a capital letter a scanner types): neither a character nor the end of a code.
bool EsModificador(int tecla)
{
    static constexpr int kModificadores[] = {Qt::Key_Shift,   Qt::Key_Control,  Qt::Key_Alt,
                                             Qt::Key_AltGr,   Qt::Key_Meta,     Qt::Key_Super_L,
                                             Qt::Key_Super_R, Qt::Key_CapsLock, Qt::Key_NumLock};
    return std::find(std::begin(kModificadores), std::end(kModificadores), tecla) != std::end(kModificadores);
}

bool EsIntro(int tecla, Qt::KeyboardModifiers m)
{
    return (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && SinMayusculas(m) == Qt::NoModifier;
}

// A character of a code: a blank alone is none (it answers nothing in a box either); after the first it is one.
bool EsCaracter(int tecla, Qt::KeyboardModifiers m, const QString& texto, bool dentro)
{
    return SinMayusculas(m) == Qt::NoModifier && !texto.isEmpty() && texto.front().isPrint() &&
           (tecla != Qt::Key_Space || dentro);
}

// Whether a key stamped `despues` follows one stamped `antes` at a scanner's pace. The X server's stamps are 32-bit
// milliseconds that wrap; keys posted inside the program carry none (0), and go at any pace.
bool ARitmo(quint64 antes, quint64 despues)
{
    return quint32(quint32(despues) - quint32(antes)) <= TeclasRetenidas::kRitmoEscaner;
}

// Sees the change of a property of our own on a window of ours come back from the X server.
class Centinela : public QAbstractNativeEventFilter
{
public:
    Centinela(xcb_window_t ventana, xcb_atom_t propiedad) : ventana_(ventana), propiedad_(propiedad) {}

    bool nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr*) override
    {
        if (tipo != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(mensaje);
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        if (p->window != ventana_ || p->atom != propiedad_)
            return false;
        visto = true;
        return true;
    }

    bool visto = false;

private:
    xcb_window_t ventana_;
    xcb_atom_t propiedad_;
};

xcb_atom_t Propiedad(xcb_connection_t* c)
{
    static const xcb_atom_t atomo = [c] {
        static const char nombre[] = "_JURN_TECLAS";
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof(nombre) - 1, nombre), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    }();
    return atomo;
}

// Delivers, through the event filters, every event the window system has generated for the program up to now: the
// keys a scanner sent while the program was busy. On X, Qt reads the connection in a thread of its own, so that
// processing the events queued is not enough, nor is a round trip with the server: we change a property of our own
// window, and the server's notice of it comes after every event it generated before; once that notice has been
// processed, so has everything before it, and then the events of the window system it queued. Elsewhere (the
// offscreen platform) the events queued are all there is.
void Vaciar(QWidget* ventana)
{
    static bool vaciando = false;
    if (vaciando)
        return;
    const QScopedValueRollback<bool> enCurso(vaciando, true);
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QWindow* nativa = ventana->window()->windowHandle();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    const xcb_atom_t propiedad = c ? Propiedad(c) : xcb_atom_t(XCB_ATOM_NONE);
    if (!nativa || propiedad == XCB_ATOM_NONE) {
        QCoreApplication::processEvents();
        return;
    }
    const auto id = xcb_window_t(nativa->winId());
    Centinela centinela(id, propiedad);
    QCoreApplication::instance()->installNativeEventFilter(&centinela);
    const quint32 valor = 0;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, propiedad, XCB_ATOM_CARDINAL, 32, 1, &valor);
    xcb_flush(c);
    while (!centinela.visto)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::instance()->removeNativeEventFilter(&centinela);
    QCoreApplication::processEvents();
}

} // namespace

TeclasRetenidas::TeclasRetenidas(QWidget* tpv, std::function<void()> antesDeCodigo)
    : tpv_(tpv), antesDeCodigo_(std::move(antesDeCodigo))
{
    decision_.setSingleShot(true);
    decision_.setInterval(int(kRitmoEscaner));
    QObject::connect(&decision_, &QTimer::timeout, tpv_, [this] { decidir(); });
}

void TeclasRetenidas::recoger()
{
    if (recogiendo_)
        return;
    QScopedValueRollback<bool> recogiendo(recogiendo_, true);
    Vaciar(tpv_);
}

void TeclasRetenidas::guardar(const Tecla& t, Destino d)
{
    if (t.tipo == QEvent::KeyPress)
        pulsadas_[t.tecla] = d;
    else
        pulsadas_.erase(t.tecla);
    if (d == Destino::Retenida)
        retenidas_.push_back(t);
    else if (d == Destino::Tramo)
        tramo_.push_back(t);
}

bool TeclasRetenidas::retener(QObject* objeto, QEvent* e)
{
    if (e == dando_)
        return false;
    const QEvent::Type tipo = e->type();
    if (!EsTecla(tipo)) {
        // no shortcut of the main window acts on a key to be kept
        if (tipo == QEvent::ShortcutOverride &&
            (recogiendo_ || (!retenidas_.empty() && deLaVentana(objeto) && !mensajeSobreTpv(objeto)))) {
            e->accept();
            return true;
        }
        return recogiendo_ && EsEntrada(tipo);
    }
    const auto* k = static_cast<QKeyEvent*>(e);
    const Tecla t{tipo, k->key(), k->modifiers(), k->text(), k->timestamp()};
    if (recogiendo_) {
        guardar(t, Destino::Retenida);
        return true;
    }
    if (QMessageBox* caja = mensajeSobreTpv(objeto))
        return retenerEnMensaje(caja, t);
    if (tipo == QEvent::KeyRelease) {
        const auto p = pulsadas_.find(t.tecla);
        if (p != pulsadas_.end()) {
            // the release of a box's answer goes nowhere either
            guardar(t, p->second);
            return true;
        }
    }
    if (retenidas_.empty() || !deLaVentana(objeto))
        return false;
    guardar(t, Destino::Retenida);
    return true;
}

bool TeclasRetenidas::enPrimerPlano() const
{
    if (!tpv_->isVisible() || dlg::VentanaActiva() != tpv_->window())
        return false;
    return actual();
}

// The till is the window the clerk works in within its own: the current one of its area, when it is in one.
bool TeclasRetenidas::actual() const
{
    const auto* marco = qobject_cast<QMdiSubWindow*>(tpv_->parentWidget());
    return !marco || !marco->mdiArea() || marco->mdiArea()->currentSubWindow() == marco;
}

// A message box shown over the till, while the till is the window the clerk works in.
QMessageBox* TeclasRetenidas::mensajeSobreTpv(QObject* objeto) const
{
    const auto* w = qobject_cast<QWidget*>(objeto);
    auto* caja = w ? qobject_cast<QMessageBox*>(w->window()) : nullptr;
    if (!caja || !caja->parentWidget() || caja->parentWidget()->window() != tpv_->window())
        return nullptr;
    return actual() ? caja : nullptr;
}

// The till, or the main window around it outside the other windows of its area.
bool TeclasRetenidas::deLaVentana(QObject* objeto) const
{
    const auto* w = qobject_cast<QWidget*>(objeto);
    if (!w || w->window() != tpv_->window())
        return false;
    if (w == tpv_ || tpv_->isAncestorOf(w))
        return true;
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<const QMdiSubWindow*>(p))
            return false;
    return true;
}

bool TeclasRetenidas::retenerEnMensaje(QMessageBox* caja, const Tecla& t)
{
    if (t.tipo == QEvent::KeyRelease) {
        const auto p = pulsadas_.find(t.tecla);
        if (p == pulsadas_.end())
            return false;
        if (p->second == Destino::Caja && caja->isVisible()) {
            pulsadas_.erase(p);
            return false;
        }
        guardar(t, p->second);
        return true;
    }
    if (EsModificador(t.tecla))
        return false;
    const bool intro = EsIntro(t.tecla, t.modificadores);
    const bool caracter = EsCaracter(t.tecla, t.modificadores, t.texto, !tramo_.empty());
    // a key that does not go on with the code held, at a scanner's pace, ends it: what was held is the box's
    if (!tramo_.empty() && (caja != caja_ || !(intro || caracter) || !ARitmo(tramo_.back().sello, t.sello)))
        darComoTecleado();
    // what follows an answer goes to the till once the box has closed
    if (!caja->isVisible()) {
        guardar(t, Destino::Retenida);
        return true;
    }
    if (caracter) {
        caja_ = caja;
        guardar(t, Destino::Tramo);
        decision_.start();
        return true;
    }
    if (!intro || tramo_.empty())
        return false;
    QString codigo;
    for (const Tecla& h : tramo_)
        if (h.tipo == QEvent::KeyPress)
            codigo += h.texto;
    if (codigo.size() < 2) {
        // a clerk's letter and Enter, typed together: as typed
        darComoTecleado();
        if (caja->isVisible())
            return false;
        guardar(t, Destino::Retenida);
        return true;
    }
    retenerTramo();
    guardar(t, Destino::Retenida);
    leidos_ << codigo;
    anunciar(caja);
    return true;
}

// The code held is kept for the till, with the releases of its keys still to come.
void TeclasRetenidas::retenerTramo()
{
    decision_.stop();
    retenidas_.insert(retenidas_.end(), tramo_.begin(), tramo_.end());
    tramo_.clear();
    for (auto& [tecla, destino] : pulsadas_)
        if (destino == Destino::Tramo)
            destino = Destino::Retenida;
}

// Where the code held stops, with no key at a scanner's pace after it: looked at once every key the server had
// stamped by now has been delivered (a key stamped later is past the pace).
void TeclasRetenidas::decidir()
{
    if (tramo_.empty())
        return;
    if (recogiendo_) {
        decision_.start();
        return;
    }
    Vaciar(tpv_);
    if (!tramo_.empty() && !decision_.isActive())
        darComoTecleado();
}

// The keys held as a code that is none go to the box as they were typed, as long as it is shown; once it has been
// answered, to the till.
void TeclasRetenidas::darComoTecleado()
{
    decision_.stop();
    const std::vector<Tecla> tramo = std::exchange(tramo_, {});
    const QPointer<QMessageBox> caja = std::exchange(caja_, nullptr);
    std::set<int> aLaCaja; // the keys whose press the box took
    for (const Tecla& t : tramo) {
        const bool pulsacion = t.tipo == QEvent::KeyPress;
        const bool deLaCaja = pulsacion ? caja && caja->isVisible() : aLaCaja.count(t.tecla) != 0;
        const auto p = pulsadas_.find(t.tecla);
        if (pulsacion && p != pulsadas_.end() && p->second == Destino::Tramo)
            p->second = deLaCaja ? Destino::Caja : Destino::Retenida;
        if (!deLaCaja) {
            retenidas_.push_back(t);
            continue;
        }
        if (pulsacion)
            aLaCaja.insert(t.tecla);
        if (!caja || !caja->isVisible())
            continue;
        QKeyEvent e(t.tipo, t.tecla, t.modificadores, t.texto);
        e.setTimestamp(t.sello);
        QScopedValueRollback<QEvent*> dando(dando_, &e);
        QWidget* destino = caja->focusWidget();
        QCoreApplication::sendEvent(destino ? destino : caja.data(), &e);
    }
}

// The box tells the clerk the codes it kept for the till.
void TeclasRetenidas::anunciar(QMessageBox* caja)
{
    if (anunciada_ != caja) {
        anunciada_ = caja;
        texto_ = caja->text();
        leidos_ = leidos_.mid(leidos_.size() - 1);
    }
    const QString aviso =
        leidos_.size() == 1
            ? QStringLiteral("Se ha leído el código %1: se añadirá al ticket después de este mensaje.")
            : QStringLiteral("Se han leído los códigos %1: se añadirán al ticket después de este mensaje.");
    caja->setText(texto_ + QStringLiteral("\n\n") + aviso.arg(leidos_.join(QStringLiteral(", "))));
}

// Whether the keys kept from `desde` on are a code: two characters or more at a scanner's pace, then an Enter at it.
bool TeclasRetenidas::empiezaCodigo(size_t desde) const
{
    int caracteres = 0;
    quint64 anterior = 0;
    for (size_t i = desde; i < retenidas_.size(); ++i) {
        const Tecla& t = retenidas_[i];
        if (t.tipo != QEvent::KeyPress || EsModificador(t.tecla))
            continue;
        if (caracteres > 0 && !ARitmo(anterior, t.sello))
            return false;
        if (EsIntro(t.tecla, t.modificadores))
            return caracteres >= 2;
        if (!EsCaracter(t.tecla, t.modificadores, t.texto, caracteres > 0))
            return false;
        ++caracteres;
        anterior = t.sello;
    }
    return false;
}

void TeclasRetenidas::devolver()
{
    // while the queue is being taken in, a key given back would only be kept again, for ever
    if (devolviendo_ || recogiendo_ || QApplication::activeModalWidget())
        return;
    QScopedValueRollback<bool> devolviendo(devolviendo_, true);
    // a code the box closed in the middle of: its rest, queued, follows it
    retenerTramo();
    leidos_.clear();
    while (!retenidas_.empty()) {
        QWidget* foco = QApplication::focusWidget();
        if (!foco || !tpv_->isAncestorOf(foco) || QApplication::activeModalWidget())
            return;
        const Tecla t = retenidas_.front();
        if (t.tipo == QEvent::KeyPress && !enCodigo_ && empiezaCodigo(0)) {
            enCodigo_ = true;
            if (antesDeCodigo_)
                antesDeCodigo_();
            // what the clerk typed before it where it goes is ended first, as an Enter would: the code is one of its
            // own, never glued to what came before
            if (tecleado_ == QApplication::focusWidget()) {
                retenidas_.push_front(
                    {QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), t.sello});
                retenidas_.push_front(
                    {QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), t.sello});
            }
            tecleado_ = nullptr;
            continue;
        }
        const bool otra = t.tipo == QEvent::KeyPress && !EsModificador(t.tecla);
        if (otra)
            enCodigo_ = enCodigo_ && !EsIntro(t.tecla, t.modificadores);
        const bool caracter = otra && !enCodigo_ && EsCaracter(t.tecla, t.modificadores, t.texto, tecleado_);
        retenidas_.pop_front();
        {
            QKeyEvent e(t.tipo, t.tecla, t.modificadores, t.texto);
            e.setTimestamp(t.sello);
            QScopedValueRollback<QEvent*> dando(dando_, &e);
            QCoreApplication::sendEvent(foco, &e);
        }
        // where it went: the cell editor a first character opens
        if (otra)
            tecleado_ = caracter ? QApplication::focusWidget() : nullptr;
    }
    tecleado_ = nullptr;
    // the releases still to come of the keys given back go as they come
    std::erase_if(pulsadas_, [](const auto& p) { return p.second == Destino::Retenida; });
}
