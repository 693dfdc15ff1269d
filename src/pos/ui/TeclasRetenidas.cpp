#include "pos/ui/TeclasRetenidas.h"

#include "common/RutinasVentana.h"
#include "input/ui/ColaVentanas.h"
#include "input/ui/LectorTeclas.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/Dialogos.h"
#include "pos/EscaneoEnCelda.h"
#include "pos/LineasTicket.h"
#include "pos/ui/LecturaTeclasX.h"

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QWidget>

#include <algorithm>
#include <iterator>

using tpv::LecturaTeclas;
using tpv::Pulsacion;

namespace {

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

bool EsEsc(const Pulsacion& p)
{
    return p.tecla == Qt::Key_Escape && (p.modificadores & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool EsDigito(const Pulsacion& p)
{
    return tpv::EsCaracter(p, false) && p.texto.front().isDigit();
}

QWidget* Widget(QObject* objeto)
{
    return qobject_cast<QWidget*>(objeto);
}

} // namespace

TeclasRetenidas::TeclasRetenidas(QWidget* tpv, std::function<bool(const QString&)> escanear,
                                 std::function<void()> interrumpir)
    : tpv_(tpv), escanear_(std::move(escanear)), interrumpir_(std::move(interrumpir))
{
    decision_.setSingleShot(true);
    QObject::connect(&decision_, &QTimer::timeout, tpv_, [this] { decidir(); });
    lecturaX_ = std::make_unique<cola::LecturaTeclasX>(tpv_, [this] { return sinTeclado(); });
}

TeclasRetenidas::~TeclasRetenidas() = default;

void TeclasRetenidas::leerLector()
{
    lector_ = LectorTeclas::Uno().leerLector();
}

// --- where a key is for -----------------------------------------------------------------------------------------

bool TeclasRetenidas::enPrimerPlano() const
{
    return tpv_->isVisible() && dlg::VentanaActiva() == tpv_->window() && VentanaAlFrente(tpv_);
}

// A box the till has up, while the till is the window the clerk works in: a message box or an input box shown over it
// (F9's "Introduzca Cantidad:"), or one of the till's own boxes, modal over the program (its customer box), which names
// its code box in the property "cajaDelTpv".
QDialog* TeclasRetenidas::cajaSobreTpv(QObject* objeto) const
{
    const QWidget* w = Widget(objeto);
    auto* caja = w ? qobject_cast<QDialog*>(w->window()) : nullptr;
    if (!caja || !VentanaAlFrente(tpv_))
        return nullptr;
    if (qobject_cast<QMessageBox*>(caja) || qobject_cast<QInputDialog*>(caja))
        return caja->parentWidget() && caja->parentWidget()->window() == tpv_->window() ? caja : nullptr;
    return caja->isModal() && !caja->property("cajaDelTpv").toString().isEmpty() ? caja : nullptr;
}

// The code box of the till's own box up now, when `codigo` is a code of the box's own (its digits, as many as the box
// takes): a code the box asks for, typed there quickly, or scanned (a customer's card).
QLineEdit* TeclasRetenidas::codigoDeLaCaja(const QString& codigo) const
{
    const QString nombre = caja_ ? caja_->property("cajaDelTpv").toString() : QString();
    if (nombre.isEmpty())
        return nullptr;
    auto* cuadro = caja_->findChild<QLineEdit*>(nombre);
    if (!cuadro || !cuadro->isEnabled() || codigo.size() > cuadro->maxLength() || !tpv::SoloDigitos(codigo))
        return nullptr;
    return cuadro;
}

// The till, its frame, or the main window around it outside the other windows of its area.
bool TeclasRetenidas::deLaVentana(QObject* objeto) const
{
    const QWidget* w = Widget(objeto);
    if (!w || w->window() != tpv_->window())
        return false;
    if (deLaCaja(objeto) || w == tpv_->parentWidget())
        return true;
    // the menu bar has the keys only when the clerk went to it (Alt alone): they choose there
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<const QMdiSubWindow*>(p) || qobject_cast<const QMenuBar*>(p))
            return false;
    return true;
}

// The till itself or one of its controls.
bool TeclasRetenidas::deLaCaja(QObject* objeto) const
{
    const QWidget* w = Widget(objeto);
    return w && (w == tpv_ || tpv_->isAncestorOf(w));
}

// The till, one of its controls, or its frame, which holds the keys when no control of the till does.
bool TeclasRetenidas::deLaCajaOSuMarco(QObject* objeto) const
{
    return deLaCaja(objeto) || Widget(objeto) == tpv_->parentWidget();
}

// Whether the key press that follows the shortcut check for `objeto` is to be kept: no shortcut of the main window
// acts on it meanwhile.
bool TeclasRetenidas::seQueda(QObject* objeto) const
{
    const QWidget* w = Widget(objeto);
    if (recogiendo_)
        return w && w->window() == tpv_->window();
    if (esperando_ && deLaCajaOSuMarco(objeto))
        return true;
    return (!retenidas_.empty() || respondida()) && deLaVentana(objeto) && !cajaSobreTpv(objeto);
}

// Whether a key the till keeps is kept from every shortcut: while a box is on its way over the till (every key it was
// sent is kept from what the box would do), or a key the till's own shortcuts take with no wait (Ctrl and a key: its
// Ctrl+G, Ctrl+S, Ctrl and an arrow). Any other key goes to the shortcuts as with no wait: a menu's access key (Alt
// and its letter) opens that menu and the main window's F1 its help; a key that no shortcut takes comes on as a key
// press, which the till keeps.
bool TeclasRetenidas::propia(const QKeyEvent& e) const
{
    return recogiendo_ || (e.modifiers() & Qt::ControlModifier);
}

// The box over the till a key last reached has been answered, and the till has not yet acted on the answer: a key
// typed now is the till's once it has.
bool TeclasRetenidas::respondida() const
{
    return caja_ && !caja_->isVisible();
}

// --- keeping ----------------------------------------------------------------------------------------------------

bool TeclasRetenidas::retener(QObject* objeto, QEvent* e)
{
    if (e == dando_)
        return false;
    const QEvent::Type tipo = e->type();
    if (tipo == QEvent::KeyRelease)
        return tragadas_.erase(static_cast<QKeyEvent*>(e)->key()) > 0;
    if (tipo == QEvent::ShortcutOverride) {
        if (!seQueda(objeto) || !propia(*static_cast<QKeyEvent*>(e)))
            return false;
        e->accept();
        return true;
    }
    if (tipo == QEvent::Close || tipo == QEvent::Hide) {
        seVa(objeto, tipo);
        return false;
    }
    if (tipo != QEvent::KeyPress) {
        // the clicks a box shown now would drop, and the till's own while it waits
        const QWidget* w = Widget(objeto);
        return EsEntrada(tipo) &&
               ((recogiendo_ && w && w->window() == tpv_->window()) || (esperando_ && deLaCaja(objeto)));
    }
    const auto* k = static_cast<QKeyEvent*>(e);
    const Pulsacion p{k->key(), k->modifiers(), k->text(), k->timestamp()};
    activarSiTeclea(objeto);
    if (recogiendo_)
        return Widget(objeto) && Widget(objeto)->window() == tpv_->window() && guardar(p);
    if (QDialog* caja = cajaSobreTpv(objeto))
        return enMensaje(caja, p);
    if (esperando_ && deLaCajaOSuMarco(objeto)) {
        if (!EsEsc(p))
            return guardar(p);
        tragadas_.insert(p.tecla);
        if (interrumpir_)
            QTimer::singleShot(0, tpv_, interrumpir_);
        return true;
    }
    return (!retenidas_.empty() || respondida()) && deLaVentana(objeto) && guardar(p);
}

bool TeclasRetenidas::guardar(const Pulsacion& p)
{
    // the keys held at a box that has been answered came first
    if (!caja_ || !caja_->isVisible())
        soltarTramo();
    retenidas_.push_back({p, {}});
    tragadas_.insert(p.tecla);
    ++llegadas_;
    return true;
}

void TeclasRetenidas::recoger()
{
    if (recogiendo_)
        return;
    const QScopedValueRollback<bool> recogiendo(recogiendo_, true);
    cola::VaciarLaCola(tpv_);
}

// --- at a box over the till -------------------------------------------------------------------------------------

bool TeclasRetenidas::enMensaje(QDialog* caja, const Pulsacion& p)
{
    if (caja != caja_) {
        soltarTramo();
        caja_ = caja;
    }
    if (tpv::EsModificador(p.tecla))
        return false;
    if (!caja->isVisible()) {
        // a key held for the box by the program's reader of the keys, typed as the box goes: the box's, gone with it
        if (caja != ida_) {
            tragadas_.insert(p.tecla);
            return true;
        }
        // what follows an answer goes to the till once the box has closed
        return guardar(p);
    }
    if (tramo_.empty())
        tomarPrincipio(p);
    // a key that cannot begin a code answers as it came
    if (tramo_.empty() && !tpv::EsCaracter(p, false))
        return false;
    tramo_.push_back(p);
    tragadas_.insert(p.tecla);
    ++llegadas_;
    decidirEnCaja();
    return true;
}

// A code does not end where a box took the keyboard. The run held at the box, which key `p` begins, begins with the
// characters kept for the till last (each within the scanner's pace of the key after it, the last of `p`): they stay
// the till's, as kept, unless they and the keys at the box are read as one code.
void TeclasRetenidas::tomarPrincipio(const Pulsacion& p)
{
    const unsigned ritmo = lectorEnCaja().ritmo;
    auto desde = retenidas_.end();
    auto principio = desde;
    quint64 siguiente = p.sello;
    while (desde != retenidas_.begin()) {
        const Retenida& r = *std::prev(desde);
        if (!r.codigo.isEmpty())
            break;
        if (!tpv::EsModificador(r.tecla.tecla)) {
            if (!tpv::EsCaracter(r.tecla, true) || !tpv::ARitmo(r.tecla.sello, siguiente, ritmo))
                break;
            siguiente = r.tecla.sello;
            principio = std::prev(desde);
        }
        --desde;
    }
    for (auto r = principio; r != retenidas_.end(); ++r)
        tramo_.push_back(r->tecla);
    prestadas_ = tramo_.size();
    retenidas_.erase(principio, retenidas_.end());
}

// Whether a clerk's character stands kept for the till right before `r` (a Shift between them aside): the "1" of a
// "10" typed while a save waited, which makes the "0" after it the clerk's too, never a code of one digit.
bool TeclasRetenidas::tecleoAntes(std::deque<Retenida>::const_iterator r) const
{
    while (r != retenidas_.begin()) {
        const Retenida& antes = *--r;
        if (!antes.codigo.isEmpty())
            return false;
        if (!tpv::EsModificador(antes.tecla.tecla))
            return tpv::EsCaracter(antes.tecla, true);
    }
    return false;
}

// The scanner as the box up now tells its codes: an input box takes a clerk's figure typed at any pace a hand keeps, so
// that only a run no hand types is a code there (its prefix tells any other).
tpv::LectorTPV TeclasRetenidas::lectorEnCaja() const
{
    tpv::LectorTPV l = lector_;
    if (qobject_cast<QInputDialog*>(caja_.data()))
        l.ritmo = std::min(l.ritmo, tpv::LectorTPV::kRitmoSinMano);
    return l;
}

// The keys held at the box, as far as they can be told now: a code goes to the till and the box says it was read, but
// for a code of the till's own box, typed into its code box as a clerk types it there; a key kept for the till before
// the box goes back to it; a digit the shop's end follows at the scanner's pace at the box is a code of one digit, read
// as any code is; every other key, a clerk's digits at a clerk's pace included, to the box as typed (a key that
// answers no box does nothing there, never typed into the ticket after it).
void TeclasRetenidas::decidirEnCaja()
{
    const tpv::LectorTPV lector = lectorEnCaja();
    while (!tramo_.empty()) {
        const LecturaTeclas l = tpv::LeerTeclas(tramo_, lector, acabadas());
        if (l.que == LecturaTeclas::Que::Pendiente) {
            decidirLuego();
            return;
        }
        if (l.que == LecturaTeclas::Que::Codigo) {
            const std::vector<Pulsacion> teclas(tramo_.begin(), tramo_.begin() + std::ptrdiff_t(l.teclas));
            tramo_.erase(tramo_.begin(), tramo_.begin() + std::ptrdiff_t(l.teclas));
            prestadas_ -= std::min(prestadas_, l.teclas);
            codigoEnCaja(l.codigo, teclas);
            continue;
        }
        const Pulsacion p = tramo_.front();
        tramo_.erase(tramo_.begin());
        // a scanner's code of one digit, typed at the box or kept for the till just before it with its end at the box:
        // a code like any; a digit kept right after another character the clerk typed (the last one kept) is the
        // clerk's
        const bool suelta = prestadas_ == 0 || (prestadas_ == 1 && !tecleoAntes(retenidas_.cend()));
        if (suelta && unDigitoEscaneado(p, lector)) {
            prestadas_ = 0;
            const std::vector<Pulsacion> teclas{p, tramo_.front()};
            tramo_.erase(tramo_.begin());
            codigoEnCaja(p.texto, teclas);
            continue;
        }
        if (prestadas_ > 0) {
            --prestadas_;
            retenidas_.push_back({p, {}});
            continue;
        }
        alCaja(p);
    }
    decision_.stop();
}

// Whether digit key `p`, taken off the front of the keys held at a box, is a scanner's code of one digit: the shop's
// end follows it at the scanner's pace, as the box reads it (`lector`). A scanner set to end with nothing ends no such
// code: a digit alone is a clerk's. Keys posted inside the program carry no stamp: they are no scanner's.
bool TeclasRetenidas::unDigitoEscaneado(const Pulsacion& p, const tpv::LectorTPV& lector) const
{
    return EsDigito(p) && !tramo_.empty() && p.sello != 0 && tramo_.front().sello != 0 &&
           tpv::EsFinDeCodigo(tramo_.front(), lector.fin) && tpv::ARitmo(p.sello, tramo_.front().sello, lector.ritmo);
}

// A code read at the box up now: typed into its code box when it is one of the box's own, as a clerk types it there;
// any other kept for the till, the box saying so.
void TeclasRetenidas::codigoEnCaja(const QString& codigo, const std::vector<Pulsacion>& teclas)
{
    if (QLineEdit* cuadro = codigoDeLaCaja(codigo)) {
        // from where the focus was (its Aceptar, once it came back after a creation): never its answer
        cuadro->setFocus(Qt::OtherFocusReason);
        for (const Pulsacion& t : teclas)
            dar(cuadro, t);
        return;
    }
    // one no line can take is named so at the box, never promised and refused once the box has gone
    const QString rechazo = tpv::CodigoSinCabida(codigo);
    if (rechazo.isEmpty())
        retenidas_.push_back({{}, codigo});
    anunciar(codigo, rechazo);
}

bool TeclasRetenidas::tomarCodigo(QObject* objeto, const QString& codigo, const std::vector<Pulsacion>& teclas)
{
    const QWidget* w = Widget(objeto);
    if (recogiendo_) {
        if (!w || w->window() != tpv_->window())
            return false;
        retenidas_.push_back({{}, codigo});
        return true;
    }
    if (QDialog* caja = cajaSobreTpv(objeto)) {
        if (caja != caja_) {
            soltarTramo();
            caja_ = caja;
        }
        // the keys held at the box before the prefix are told as they stand: a key at the pace came after them
        if (!tramo_.empty()) {
            acabadas_ = llegadas_;
            decidirEnCaja();
        }
        if (caja->isVisible())
            codigoEnCaja(codigo, teclas);
        else
            retenidas_.push_back({{}, codigo});
        return true;
    }
    if (!deLaVentana(objeto))
        return false;
    if (!caja_ || !caja_->isVisible())
        soltarTramo();
    retenidas_.push_back({{}, codigo});
    return true;
}

// The keys held at a box, before a key or code that comes after them for the till or another box: at a box answered by
// a key given it here they followed the answer, and are the till's, before any kept after them; at a box still up
// (another over it) they are decided as they stand, its own typed there.
void TeclasRetenidas::soltarTramo()
{
    if (caja_ && caja_->isVisible() && !tramo_.empty()) {
        acabadas_ = llegadas_;
        decidirEnCaja();
    }
    for (const Pulsacion& t : std::exchange(tramo_, {}))
        retenidas_.push_back({t, {}});
    prestadas_ = 0;
}

// Object `objeto` is closed or hidden. A box over the till that goes otherwise than by a key given it here (its title's
// close, Alt+F4, a click on its buttons, the program) has the keys held at it decided while it still takes them: a code
// goes to the till, the keys kept for the till before it go back, and the clerk's own are typed into the box as it
// closes, or nowhere once it is hidden; never into the till under it.
void TeclasRetenidas::seVa(QObject* objeto, QEvent::Type tipo)
{
    auto* caja = qobject_cast<QDialog*>(objeto);
    if (!caja)
        return;
    if (tipo == QEvent::Hide) {
        ida_ = caja;
        if (cajaSobreTpv(caja))
            cola::TrasLaCola(tpv_, tpv_, [this](std::optional<quint32>) { activarSinFoco(); });
    }
    if (caja != caja_ || dando_ || tramo_.empty())
        return;
    const QScopedValueRollback<bool> yendose(yendose_, true);
    acabadas_ = llegadas_;
    decidirEnCaja();
}

void TeclasRetenidas::alCaja(const Pulsacion& p)
{
    if (caja_ && caja_->isVisible()) {
        QWidget* destino = caja_->focusWidget();
        dar(destino ? destino : caja_.data(), p);
        return;
    }
    // the box was answered by a key before it: what followed the answer is the till's; a box gone otherwise keeps its
    // own
    if (!yendose_)
        retenidas_.push_back({p, {}});
}

// The box tells the clerk the codes it kept for the till, and names those no line can take, kept for nothing: a message
// box or an input box after its own text, the till's own box in its label "etiCodigosLeidos".
void TeclasRetenidas::anunciar(const QString& codigo, const QString& rechazo)
{
    if (!caja_)
        return;
    QStringList leidos = caja_->property("codigosLeidos").toStringList();
    QStringList rechazos = caja_->property("codigosRechazados").toStringList();
    auto* mensaje = qobject_cast<QMessageBox*>(caja_.data());
    auto* entrada = qobject_cast<QInputDialog*>(caja_.data());
    if (leidos.isEmpty() && rechazos.isEmpty() && (mensaje || entrada))
        caja_->setProperty("textoPropio", mensaje ? mensaje->text() : entrada->labelText());
    if (rechazo.isEmpty())
        leidos << codigo;
    else
        rechazos << rechazo + QStringLiteral(" No se añadirá al ticket.");
    caja_->setProperty("codigosLeidos", leidos);
    caja_->setProperty("codigosRechazados", rechazos);
    const QString despues =
        mensaje ? QStringLiteral("después de este mensaje") : QStringLiteral("al cerrar este cuadro");
    const QString aviso = leidos.size() == 1 ? QStringLiteral("Se ha leído el código %1: se añadirá al ticket %2.")
                                             : QStringLiteral("Se han leído los códigos %1: se añadirán al ticket %2.");
    QStringList partes;
    if (!leidos.isEmpty())
        partes << aviso.arg(leidos.join(QStringLiteral(", ")), despues);
    const QString texto = (partes + rechazos).join(u'\n');
    const QString conPropio = caja_->property("textoPropio").toString() + QStringLiteral("\n\n") + texto;
    if (mensaje) {
        mensaje->setText(conPropio);
    } else if (entrada) {
        entrada->setLabelText(conPropio);
        entrada->adjustSize(); // the box grows to say it whole
    } else if (auto* etiqueta = caja_->findChild<QLabel*>(QStringLiteral("etiCodigosLeidos"))) {
        etiqueta->setText(texto);
        etiqueta->show();
        caja_->adjustSize(); // the box grows to say it whole
    }
}

// --- where a run of keys stops ----------------------------------------------------------------------------------

void TeclasRetenidas::decidirLuego()
{
    decision_.start(int(lector_.ritmo));
}

// The pace has gone by on this program's clock: looked at on the window system's, once every key it had stamped by
// now has been delivered. A key it stamps later is past the pace.
void TeclasRetenidas::decidir()
{
    const unsigned vistas = llegadas_;
    cola::TrasLaCola(tpv_, tpv_, [this, vistas](std::optional<quint32> ahora) {
        if (vistas != llegadas_) {
            decidirLuego();
            return;
        }
        if (const quint64 sello = ultimoSello(); ahora && sello != 0) {
            const quint32 pasado = *ahora - quint32(sello);
            if (pasado <= lector_.ritmo) {
                decision_.start(int(lector_.ritmo - pasado) + 1);
                return;
            }
        }
        acabadas_ = llegadas_;
        if (!tramo_.empty())
            decidirEnCaja();
        else
            devolver();
    });
}

quint64 TeclasRetenidas::ultimoSello() const
{
    if (!tramo_.empty())
        return tramo_.back().sello;
    for (auto r = retenidas_.rbegin(); r != retenidas_.rend(); ++r)
        if (r->codigo.isEmpty())
            return r->tecla.sello;
    return 0;
}

// --- giving back ------------------------------------------------------------------------------------------------

std::vector<Pulsacion> TeclasRetenidas::teclasAlPrincipio() const
{
    std::vector<Pulsacion> teclas;
    for (const Retenida& r : retenidas_) {
        if (!r.codigo.isEmpty())
            break;
        teclas.push_back(r.tecla);
    }
    return teclas;
}

void TeclasRetenidas::devolver()
{
    if (devolviendo_ || recogiendo_ || esperando_ || QApplication::activeModalWidget())
        return;
    const QScopedValueRollback<bool> devolviendo(devolviendo_, true);
    soltarTramo();
    while (!retenidas_.empty()) {
        if (esperando_ || !tomaAhora(!retenidas_.front().codigo.isEmpty()) || QApplication::activeModalWidget())
            return;
        if (const QString codigo = retenidas_.front().codigo; !codigo.isEmpty()) {
            if (!escanear_(codigo))
                return;
            retenidas_.pop_front();
            continue;
        }
        const LecturaTeclas l = tpv::LeerTeclas(teclasAlPrincipio(), lector_, acabadas());
        if (l.que == LecturaTeclas::Que::Pendiente) {
            decidirLuego();
            return;
        }
        if (l.que == LecturaTeclas::Que::Codigo) {
            // read once: a till that cannot take it now finds it as a code the next time
            retenidas_.erase(retenidas_.begin(), retenidas_.begin() + std::ptrdiff_t(l.teclas));
            retenidas_.push_front({{}, l.codigo});
            continue;
        }
        const Pulsacion p = retenidas_.front().tecla;
        retenidas_.pop_front();
        dar(QApplication::focusWidget(), p);
    }
}

// Whether the till acts on what it kept now: its control has the focus, or, for a code (which goes to the lines
// wherever the focus is), no window of the program does. Once a box over the till has gone, the window manager may not
// have made the till's window active again (not yet, or the activation was lost on a loaded machine): a code is rung up
// all the same, the till at the front of its area.
bool TeclasRetenidas::tomaAhora(bool codigo) const
{
    const QWidget* foco = QApplication::focusWidget();
    if (foco && tpv_->isAncestorOf(foco))
        return true;
    const QWidget* activa = QApplication::activeWindow();
    return codigo && (!activa || !activa->isVisible()) && tpv_->isVisible() && VentanaAlFrente(tpv_);
}

void TeclasRetenidas::dar(QWidget* destino, const Pulsacion& p)
{
    QKeyEvent e(QEvent::KeyPress, p.tecla, p.modificadores, p.texto);
    e.setTimestamp(p.sello);
    const QScopedValueRollback<QEvent*> dando(dando_, &e);
    dlg::Aplicacion::EnviarVisto(destino, &e);
}

// --- the till's own keys ----------------------------------------------------------------------------------------

bool TeclasRetenidas::finDeEscaneo(const QKeyEvent* e, std::optional<tpv::EscaneoEnCelda::Lugar> lugar)
{
    const Pulsacion p{e->key(), e->modifiers(), e->text(), e->timestamp()};
    if (tpv::EsModificador(p.tecla))
        return false;
    // keys posted inside the program carry no stamp: they are no scanner's
    const bool aRitmo = p.sello != 0 && selloSeguido_ != 0 && tpv::ARitmo(selloSeguido_, p.sello, lector_.ritmo);
    const unsigned hueco = aRitmo ? tpv::Hueco(selloSeguido_, p.sello) : 0;
    if (tpv::EsCaracter(p, seguidos_ > 0)) {
        seguidos_ = aRitmo ? seguidos_ + 1 : 1;
        textoSeguido_ = aRitmo ? textoSeguido_ + p.texto : p.texto;
        huecoSeguido_ = aRitmo ? std::max(huecoSeguido_, hueco) : 0;
        selloSeguido_ = p.sello;
        return false;
    }
    const bool tab = lugar && aRitmo && seguidos_ > 0 && tpv::EsFinDeCodigo(p, tpv::LectorTPV::Fin::Tabulador);
    const bool sinMano = tab && tpv::EsTabSinMano(p, huecoSeguido_, hueco, lector_);
    const bool fin = sinMano || (tab && lector_.fin == tpv::LectorTPV::Fin::Tabulador &&
                                 tpv::CodigoEnLugar(*lugar, textoSeguido_, false));
    seguidos_ = 0;
    selloSeguido_ = 0;
    textoSeguido_.clear();
    huecoSeguido_ = 0;
    return fin;
}

// A box over the till blocks its window from the moment it is shown, some moments before the window manager gives it
// the keyboard: the keys the window system sends the till's window meanwhile, which Qt would drop, were typed at the
// box, and reach it as they would have (a scanner's code that met the box opening is read there whole).
QWidget* TeclasRetenidas::sinTeclado() const
{
    auto* caja = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!caja || !caja->isVisible() || !cajaSobreTpv(caja))
        return nullptr;
    return caja->focusWidget() ? caja->focusWidget() : caja;
}

// The window system gives the till's window its keys while Qt holds no window active: its activation, once a box
// over it had gone, was lost on the way (a window manager on a loaded machine). It is the active one: otherwise no
// control of it has the focus, and the keys kept would never be given back.
void TeclasRetenidas::activarSiTeclea(QObject* objeto) const
{
    const QWidget* w = Widget(objeto);
    if (w && w->window() == tpv_->window())
        activar();
}

// A box over the till has gone and the window system has delivered what it sent until then: where it gives the keyboard
// to the till's window while Qt holds no window active, no activation is on its way. Qt took the box for the active
// window on its own while the window manager left the keyboard with the window under it (a loaded machine), so that
// the box's going moves no focus; the keys kept for the till (the Enter typed with the box's answer) would wait for
// the clerk's next key.
void TeclasRetenidas::activarSinFoco() const
{
    if (tpv_->isVisible() && cola::TieneTeclado(tpv_))
        activar();
}

void TeclasRetenidas::activar() const
{
    if (QApplication::activeWindow() || QApplication::activeModalWidget())
        return;
    QApplication::setActiveWindow(tpv_->window());
}
