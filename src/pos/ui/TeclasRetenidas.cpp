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
#include <optional>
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

// What a scanner may send after a code's characters, as it is set up: Return (or Enter) or Tab.
bool EsFinDeCodigo(int tecla, Qt::KeyboardModifiers m)
{
    return EsIntro(tecla, m) || (tecla == Qt::Key_Tab && SinMayusculas(m) == Qt::NoModifier);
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
        hora = p->time;
        return true;
    }

    bool visto = false;
    quint32 hora = 0; // the server's, when it made the change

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
// offscreen platform) the events queued are all there is. The server's time of the change, on the clock of its stamps
// of the keys, where there is one: a key it had not stamped by then is stamped later.
// Whether Vaciar is delivering the window system's events now (a step it runs asked for it again).
bool& Vaciando()
{
    static bool vaciando = false;
    return vaciando;
}

std::optional<quint32> Vaciar(QWidget* ventana)
{
    if (Vaciando())
        return std::nullopt;
    const QScopedValueRollback<bool> enCurso(Vaciando(), true);
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QWindow* nativa = ventana->window()->windowHandle();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    const xcb_atom_t propiedad = c ? Propiedad(c) : xcb_atom_t(XCB_ATOM_NONE);
    if (!nativa || propiedad == XCB_ATOM_NONE) {
        QCoreApplication::processEvents();
        return std::nullopt;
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
    return centinela.hora;
}

} // namespace

TeclasRetenidas::TeclasRetenidas(QWidget* tpv, std::function<bool(const QString&)> antesDeCodigo)
    : tpv_(tpv), antesDeCodigo_(std::move(antesDeCodigo))
{
    decision_.setSingleShot(true);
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
    activarSiTeclea(objeto, t);
    if (recogiendo_) {
        if (esperando_ && tipo == QEvent::KeyPress && t.tecla == Qt::Key_Escape &&
            SinMayusculas(t.modificadores) == Qt::NoModifier) {
            interrumpida_ = true;
            guardar(t, Destino::Ninguno);
            return true;
        }
        const auto p = pulsadas_.find(t.tecla);
        guardar(t, tipo == QEvent::KeyRelease && p != pulsadas_.end() ? p->second : Destino::Retenida);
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
    if (retenidas_.empty() || !deLaVentana(objeto)) {
        seguirTecleo(objeto, t, e);
        return false;
    }
    guardar(t, Destino::Retenida);
    return true;
}

bool TeclasRetenidas::tomarFinDeEscaneo(const QKeyEvent* e)
{
    // an event of the window system lives only while it is delivered: another may come at its address
    if (e != finDeEscaneo_ || e->key() != Qt::Key_Tab || e->timestamp() != selloFin_)
        return false;
    finDeEscaneo_ = nullptr;
    return true;
}

void TeclasRetenidas::seguirTecleo(QObject* objeto, const Tecla& t, const QEvent* e)
{
    QWidget* foco = QApplication::focusWidget();
    // each key once, as it reaches the control it is for
    if (t.tipo != QEvent::KeyPress || EsModificador(t.tecla) || objeto != foco || !tpv_->isAncestorOf(foco))
        return;
    finDeEscaneo_ = nullptr;
    const bool aRitmo = t.sello != 0 && selloSeguido_ != 0 && ARitmo(selloSeguido_, t.sello);
    if (EsCaracter(t.tecla, t.modificadores, t.texto, seguidos_ > 0)) {
        seguidos_ = aRitmo ? seguidos_ + 1 : 1;
        selloSeguido_ = t.sello;
        return;
    }
    if (t.tecla == Qt::Key_Tab && SinMayusculas(t.modificadores) == Qt::NoModifier && aRitmo && seguidos_ >= 2) {
        finDeEscaneo_ = e;
        selloFin_ = t.sello;
    }
    seguidos_ = 0;
    selloSeguido_ = 0;
}

// The window system gives the till's window its keys while Qt holds no window active: its activation, once a box
// over it had gone, was lost on the way (a window manager on a loaded machine). It is the active one: otherwise no
// control of it has the focus, the keys kept would never be given back and every key after them would be kept too.
void TeclasRetenidas::activarSiTeclea(QObject* objeto, const Tecla& t) const
{
    const auto* w = qobject_cast<QWidget*>(objeto);
    if (t.tipo != QEvent::KeyPress || !w || w->window() != tpv_->window() || QApplication::activeWindow() ||
        QApplication::activeModalWidget())
        return;
    QApplication::setActiveWindow(tpv_->window());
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

// The till, its frame, or the main window around it outside the other windows of its area.
bool TeclasRetenidas::deLaVentana(QObject* objeto) const
{
    const auto* w = qobject_cast<QWidget*>(objeto);
    if (!w || w->window() != tpv_->window())
        return false;
    // the till's own frame too, which holds the keys when no control of the till does
    if (w == tpv_ || w == tpv_->parentWidget() || tpv_->isAncestorOf(w))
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
    const bool fin = EsFinDeCodigo(t.tecla, t.modificadores);
    const bool caracter = EsCaracter(t.tecla, t.modificadores, t.texto, !tramo_.empty());
    // a key that does not go on with the code held, at a scanner's pace, ends it there
    if (!tramo_.empty() && (caja != caja_ || !(fin || caracter) || !ARitmo(ultimoSello(), t.sello)))
        cerrarTramo(nullptr);
    // what follows an answer goes to the till once the box has closed
    if (!caja->isVisible()) {
        guardar(t, Destino::Retenida);
        return true;
    }
    if (caracter) {
        caja_ = caja;
        guardar(t, Destino::Tramo);
        decision_.start(int(kRitmoEscaner));
        return true;
    }
    if (!fin || tramo_.empty())
        return false;
    return cerrarTramo(&t);
}

quint64 TeclasRetenidas::ultimoSello() const
{
    for (auto t = tramo_.rbegin(); t != tramo_.rend(); ++t)
        if (t->tipo == QEvent::KeyPress)
            return t->sello;
    return 0;
}

// The code held at a box ends, with the key `fin` that ended it at a scanner's pace (Return or Tab) or with none (a key
// off its pace or of no code, or nothing more): two characters or more are a scanner's code, kept for the till as a
// line, ended by a Return whatever ended it; one digit, which answers no box, is the till's as typed; one other
// character is the box's as typed. Whether `fin` was taken.
bool TeclasRetenidas::cerrarTramo(const Tecla* fin)
{
    decision_.stop();
    const QPointer<QMessageBox> caja = caja_;
    QString codigo;
    for (const Tecla& h : tramo_)
        if (h.tipo == QEvent::KeyPress && !EsModificador(h.tecla))
            codigo += h.texto;
    if (codigo.size() >= 2) {
        const quint64 sello = ultimoSello();
        retenerTramo();
        if (fin && EsIntro(fin->tecla, fin->modificadores)) {
            guardar(*fin, Destino::Retenida);
        } else {
            // a Tab goes nowhere: the Return the till takes the code with stands for it
            if (fin)
                guardar(*fin, Destino::Ninguno);
            for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
                retenidas_.push_back({tipo, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), sello});
        }
        leidos_ << codigo;
        if (caja)
            anunciar(caja);
        return fin != nullptr;
    }
    if (codigo.size() == 1 && codigo.front().isDigit()) {
        retenerTramo();
        if (fin)
            guardar(*fin, Destino::Retenida);
        return fin != nullptr;
    }
    darComoTecleado();
    if (!fin || (caja && caja->isVisible()))
        return false;
    guardar(*fin, Destino::Retenida);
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
// stamped by now has been delivered, on the server's clock where there is one (a key it stamps later is past the pace),
// when the timer fires elsewhere.
void TeclasRetenidas::decidir()
{
    if (tramo_.empty())
        return;
    // While the window system's events are being delivered (the keys taken in, or a look like this one that a loaded
    // machine made last longer than the pace) the keys that would go on with the code are still on their way: it is
    // looked at again once they have come.
    if (recogiendo_ || Vaciando()) {
        decision_.start(int(kRitmoEscaner));
        return;
    }
    const std::optional<quint32> ahora = Vaciar(tpv_);
    // the keys delivered went on with the code, or ended it
    if (tramo_.empty() || decision_.isActive())
        return;
    const quint64 sello = ultimoSello();
    if (ahora && sello != 0) {
        const quint32 pasado = *ahora - quint32(sello);
        if (pasado <= kRitmoEscaner) {
            decision_.start(int(kRitmoEscaner - pasado) + 1);
            return;
        }
    }
    cerrarTramo(nullptr);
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

// Whether the keys kept at the front are a scanner's code: two characters or more, each at a scanner's pace of the
// one before. A scan is a line: its end is made a Return, a Tab at that pace becoming one and one put after a code
// that stops (a key off its pace or of no code after it), unless the keys kept end with the code: the scanner may
// still be sending it.
std::optional<QString> TeclasRetenidas::codigoAlPrincipio()
{
    QString codigo;
    quint64 anterior = 0;
    for (size_t i = 0; i < retenidas_.size(); ++i) {
        const Tecla& t = retenidas_[i];
        if (t.tipo != QEvent::KeyPress || EsModificador(t.tecla))
            continue;
        const bool aRitmo = codigo.isEmpty() || ARitmo(anterior, t.sello);
        if (aRitmo && !codigo.isEmpty() && EsFinDeCodigo(t.tecla, t.modificadores)) {
            if (codigo.size() < 2)
                return std::nullopt;
            if (!EsIntro(t.tecla, t.modificadores))
                comoIntro(i);
            return codigo;
        }
        if (aRitmo && EsCaracter(t.tecla, t.modificadores, t.texto, !codigo.isEmpty())) {
            codigo += t.texto;
            anterior = t.sello;
            continue;
        }
        if (codigo.size() < 2)
            return std::nullopt;
        const auto donde = retenidas_.begin() + std::ptrdiff_t(i);
        retenidas_.insert(donde,
                          {{QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), anterior},
                           {QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), anterior}});
        return codigo;
    }
    return codigo.size() >= 2 ? std::optional<QString>(codigo) : std::nullopt;
}

// The code at the front of the keys kept, up to its Return and its release, goes nowhere; so do the releases of its
// keys still to come.
void TeclasRetenidas::descartarCodigo()
{
    while (!retenidas_.empty()) {
        const Tecla t = retenidas_.front();
        retenidas_.pop_front();
        if (t.tipo != QEvent::KeyPress)
            continue;
        if (const auto p = pulsadas_.find(t.tecla); p != pulsadas_.end())
            p->second = Destino::Ninguno;
        if (!EsIntro(t.tecla, t.modificadores))
            continue;
        if (!retenidas_.empty() && retenidas_.front().tipo == QEvent::KeyRelease && retenidas_.front().tecla == t.tecla)
            retenidas_.pop_front();
        return;
    }
}

// The Tab kept at `i`, a code's end, and its release become a Return's.
void TeclasRetenidas::comoIntro(size_t i)
{
    const int tab = retenidas_[i].tecla;
    for (size_t j = i; j < retenidas_.size(); ++j) {
        Tecla& t = retenidas_[j];
        if (t.tecla != tab || (j > i && t.tipo != QEvent::KeyRelease))
            continue;
        t.tecla = Qt::Key_Return;
        t.texto = QStringLiteral("\r");
        if (j > i)
            return;
    }
    // its release is still to come: it goes nowhere
    if (const auto p = pulsadas_.find(tab); p != pulsadas_.end())
        p->second = Destino::Ninguno;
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
        if (const auto codigo = t.tipo == QEvent::KeyPress && !enCodigo_ ? codigoAlPrincipio() : std::nullopt) {
            // where the till cannot take it (it has said so), the code goes nowhere
            if (antesDeCodigo_ && !antesDeCodigo_(*codigo)) {
                descartarCodigo();
                continue;
            }
            enCodigo_ = true;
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
    // a code given back without its end: the rest of it comes as typed
    enCodigo_ = false;
    // the releases still to come of the keys given back go as they come
    std::erase_if(pulsadas_, [](const auto& p) { return p.second == Destino::Retenida; });
}
