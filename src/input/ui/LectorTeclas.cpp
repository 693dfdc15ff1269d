#include "input/ui/LectorTeclas.h"

#include "input/ui/ColaVentanas.h"
#include "platform/ui/Aplicacion.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextEdit>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cstddef>

using tpv::LecturaTeclas;
using tpv::Pulsacion;

namespace {

// A key sent as one already read here: a window's filters see it, this reader does not again.
void Enviar(QWidget* destino, QEvent::Type tipo, const Pulsacion& p)
{
    QKeyEvent e(tipo, p.tecla, p.modificadores, p.texto);
    e.setTimestamp(p.sello);
    dlg::Aplicacion::EnviarVisto(destino, &e);
}

// A modifier that types a character's level (the Shift of a capital, the AltGr of "#" on a Spanish keyboard), which a
// scanner presses within its codes; any other (Ctrl, Alt, Meta) begins a shortcut.
bool EsDeNivel(int tecla)
{
    return tecla == Qt::Key_Shift || tecla == Qt::Key_AltGr || tecla == Qt::Key_Mode_switch ||
           tecla == Qt::Key_CapsLock || tecla == Qt::Key_NumLock;
}

// A window coming up that takes the keys: not a tip, a splash or one shown without being made active.
bool TomaElTeclado(const QWidget* w)
{
    const Qt::WindowType tipo = w->windowType();
    return tipo != Qt::ToolTip && tipo != Qt::SplashScreen && !w->testAttribute(Qt::WA_ShowWithoutActivating);
}

// Whether control `w` is a text or figure box made read-only (its property "readOnly": line, text and spin boxes): it
// takes the keys, and does nothing with them.
bool SoloLectura(const QWidget* w)
{
    const QVariant v = w->property("readOnly");
    return v.isValid() && v.toBool();
}

// A control disabled or made read-only since a key was typed at it, taking that key still: it took keys when it was
// typed (`habilitado`, `editable`). Disabled or read-only again after it, unless what the key did changed that.
class Habilitado
{
public:
    Habilitado(QWidget* w, bool habilitado, bool editable)
        : w_(w), deshabilitado_(w && habilitado && !w->isEnabled()), soloLectura_(w && editable && SoloLectura(w))
    {
        if (deshabilitado_)
            w_->setAttribute(Qt::WA_Disabled, false);
        if (soloLectura_)
            w_->setProperty("readOnly", false);
    }
    ~Habilitado()
    {
        if (!w_)
            return;
        if (soloLectura_ && !SoloLectura(w_))
            w_->setProperty("readOnly", true);
        if (!deshabilitado_)
            return;
        const QWidget* padre = w_->isWindow() ? nullptr : w_->parentWidget();
        if (w_->testAttribute(Qt::WA_ForceDisabled) || (padre && !padre->isEnabled()))
            w_->setAttribute(Qt::WA_Disabled, true);
    }
    Habilitado(const Habilitado&) = delete;
    Habilitado& operator=(const Habilitado&) = delete;

private:
    QPointer<QWidget> w_;
    bool deshabilitado_;
    bool soloLectura_;
};

// The line a control types its keys into: a line box's own, a spin box's or an editable list's.
const QLineEdit* LineaDe(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLineEdit*>(w))
        return l;
    if (qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w))
        return w->findChild<const QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

int NivelDelBucle()
{
    return QCoreApplication::instance()->thread()->loopLevel();
}

} // namespace

// The text control `w` holds; none when it holds no text (a button, a list, a grid).
std::optional<LectorTeclas::Texto> LectorTeclas::TextoDe(const QWidget* w)
{
    if (!w)
        return std::nullopt;
    if (const QLineEdit* l = LineaDe(w))
        return Texto{l->text()};
    if (const auto* t = qobject_cast<const QTextEdit*>(w))
        return Texto{t->toPlainText()};
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return Texto{t->toPlainText()};
    return std::nullopt;
}

LectorTeclas::LectorTeclas(QObject* padre) : QObject(padre)
{
    decision_.setSingleShot(true);
    connect(&decision_, &QTimer::timeout, this, [this] { decidir(); });
}

void LectorTeclas::Instalar()
{
    Uno().leerLector();
}

namespace {

QPointer<LectorTeclas>& ElLector()
{
    static QPointer<LectorTeclas> uno;
    return uno;
}

} // namespace

LectorTeclas& LectorTeclas::Uno()
{
    QPointer<LectorTeclas>& uno = ElLector();
    if (!uno) {
        uno = new LectorTeclas(QCoreApplication::instance());
        if (dlg::Aplicacion* app = dlg::Aplicacion::Una())
            app->ponerPrimerFiltro(uno);
        uno->leerLector();
    }
    return *uno;
}

unsigned LectorTeclas::CodigoTecleado()
{
    const LectorTeclas* uno = ElLector();
    return uno && uno->propio() ? uno->tecleando_ : 0;
}

const tpv::LectorTPV& LectorTeclas::leerLector()
{
    lector_ = tpv::LectorTPV::DeLosAjustes();
    // keys held for a prefix the shop has since taken away are a clerk's
    if (!retenidas_.empty() && lector_.inicio.isEmpty())
        vaciar();
    return lector_;
}

void LectorTeclas::recibir(QObject* dueno, Receptor tomar, ReceptorTecleo tecleo)
{
    ventanas_.push_back({dueno, std::move(tomar), std::move(tecleo)});
}

bool LectorTeclas::eventFilter(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease && tipo != QEvent::ShortcutOverride) {
        if (retenidas_.empty())
            return false;
        if (dlg::EsEntradaDeLaPersona(tipo)) // it comes after the keys held, which are typed before it
            vaciar();
        else if (cambiaElTeclado(objeto, evento))
            fijar();
        else if (dejaLasTeclas(objeto, evento)) {
            // decided before it goes: typed where they were typed, while the control still takes them
            fijar();
            vaciar();
        }
        return false;
    }
    const auto* k = static_cast<QKeyEvent*>(evento);
    const Pulsacion p{k->key(), k->modifiers(), k->text(), k->timestamp()};
    // a key held down repeats at a clerk's will, never at a scanner's pace: it goes on as typed
    const bool repetida = k->isAutoRepeat();
    if (tipo == QEvent::KeyRelease) {
        const auto tragada = tragadas_.find(p.tecla);
        if (tragada == tragadas_.end())
            return false;
        tragadas_.erase(tragada);
        return true;
    }
    if (tipo == QEvent::ShortcutOverride) {
        // no shortcut acts on a key that may be a code's: its press comes on, and is read
        if (!repetida && puedeSerDeCodigo(p)) {
            evento->accept();
            return true;
        }
        // a shortcut's key: what was typed before it first
        if (!tpv::EsModificador(p.tecla) || !EsDeNivel(p.tecla))
            vaciar();
        return false;
    }
    return tecla(qobject_cast<QWidget*>(objeto), p, repetida);
}

// What the program does to where the keys go while keys are held: the focus about to move, a window coming up that
// takes the keys, the window losing them. What a key given here or a code handed over does itself is not.
bool LectorTeclas::cambiaElTeclado(QObject* objeto, const QEvent* evento) const
{
    switch (evento->type()) {
    case QEvent::FocusAboutToChange:
        return !propio();
    case QEvent::WindowDeactivate:
    case QEvent::Show: {
        const auto* w = qobject_cast<const QWidget*>(objeto);
        return w && w->isWindow() && TomaElTeclado(w) && !propio();
    }
    default:
        return false;
    }
}

// The program about to take the control a key held was typed at from the keys: its window closing, it or its window
// hidden or disabled, it made read-only (which takes a key as a disabled control does: typing nothing). What a key
// given here or a code handed over does itself is not (a scan at a box the till closes is still read whole).
bool LectorTeclas::dejaLasTeclas(QObject* objeto, const QEvent* evento) const
{
    const auto* w = qobject_cast<const QWidget*>(objeto);
    const QEvent::Type tipo = evento->type();
    if (!w || propio())
        return false;
    const bool cerrada = tipo == QEvent::Close || tipo == QEvent::Hide;
    const bool sinTeclas =
        (tipo == QEvent::EnabledChange && !w->isEnabled()) || (tipo == QEvent::ReadOnlyChange && SoloLectura(w));
    if (!cerrada && !sinTeclas)
        return false;
    return std::any_of(retenidas_.begin(), retenidas_.end(),
                       [w](const Retenida& r) { return r.destino && (r.destino == w || w->isAncestorOf(r.destino)); });
}

bool LectorTeclas::propio() const
{
    return dando_ > 0 && NivelDelBucle() == nivelDando_;
}

// Keys posted inside the program carry no stamp: they are no scanner's.
bool LectorTeclas::puedeSerDeCodigo(const Pulsacion& p) const
{
    if (lector_.inicio.isEmpty() || p.sello == 0 || tpv::EsModificador(p.tecla))
        return false;
    if (retenidas_.empty())
        return tpv::EmpiezaInicio(p, lector_);
    return tpv::EsCaracter(p, true) || tpv::EsFinDeCodigo(p, lector_.fin);
}

// A key press: true when it is held or read, and goes no further now.
bool LectorTeclas::tecla(QWidget* destino, const Pulsacion& p, bool repetida)
{
    if (retenidas_.empty() && (repetida || !puedeSerDeCodigo(p)))
        return false;
    if (tpv::EsModificador(p.tecla)) {
        // a capital's Shift within a run types nothing; Ctrl, Alt or Meta begin what the keys held must precede
        if (!EsDeNivel(p.tecla))
            vaciar();
        return false;
    }
    if (repetida || !puedeSerDeCodigo(p)) {
        vaciar();
        return false;
    }
    const bool alFoco = destino && destino == QApplication::focusWidget();
    if (retenidas_.empty() && dando_ == 0)
        tecleados_.clear();
    retenidas_.push_back({p, destino, alFoco, destino && destino->isEnabled(), destino && !SoloLectura(destino),
                          ++llegadas_, TextoDe(destino)});
    tragadas_.insert(p.tecla);
    leer();
    return true;
}

// The keys held stay where they were typed, however the focus moves: a scanner's run may still be on its way (a box
// the program brings up meets it, and it is read whole wherever its keys land), so they are not decided here, but a
// clerk's are given to the control they were typed at, never to the box or control the focus goes to.
void LectorTeclas::fijar()
{
    for (Retenida& r : retenidas_)
        if (r.destino)
            r.alFoco = false;
}

// The keys held decided as they stand, before the clerk's other input goes on.
void LectorTeclas::vaciar()
{
    if (retenidas_.empty())
        return;
    acabadas_ = llegadas_;
    leer();
}

// The keys held, as far as they can be told now: a code goes to the window it was for, or is typed without its prefix;
// a clerk's run begun by the prefix is offered to the window it was for; a clerk's key is given where the one before it
// went, the one that has just come included.
void LectorTeclas::leer()
{
    while (!retenidas_.empty()) {
        const LecturaTeclas l = tpv::LeerConInicio(teclas(), lector_, acabadas_ == llegadas_);
        if (l.que == LecturaTeclas::Que::Pendiente) {
            decision_.start(int(lector_.ritmoInicio));
            return;
        }
        // What is read now may bring up a box whose own loop holds the keys left: they are decided there in time.
        const auto seguir = [this] {
            if (!retenidas_.empty())
                decision_.start(int(lector_.ritmoInicio));
        };
        if (l.que == LecturaTeclas::Que::Codigo) {
            // out of the keys held before it is given: what it sets off may bring keys of its own
            const auto fin = retenidas_.begin() + std::ptrdiff_t(l.teclas);
            const std::vector<Retenida> codigo(retenidas_.begin(), fin);
            retenidas_.erase(retenidas_.begin(), fin);
            seguir();
            entregar(codigo, l);
            continue;
        }
        // a clerk's run begun by the prefix is offered whole; one that only began like it is a run of its own, given on
        // key by key as it came, at its pace, to be read whole where it lands
        if (!l.otroInicio && tpv::EmpiezaInicio(retenidas_.front().tecla, lector_) && tecleoConInicio())
            continue;
        const Retenida r = retenidas_.front();
        retenidas_.pop_front();
        seguir();
        dar(r);
    }
    decision_.stop();
}

// A code goes to the first window that takes it; none does, it is typed where its keys were going, without the prefix.
void LectorTeclas::entregar(const std::vector<Retenida>& codigo, const LecturaTeclas& l)
{
    QWidget* destino = QApplication::focusWidget();
    for (auto r = codigo.rbegin(); r != codigo.rend(); ++r)
        if (r->destino) {
            destino = r->destino;
            break;
        }
    std::vector<Pulsacion> teclas;
    for (size_t i = l.inicio; i < codigo.size(); ++i)
        teclas.push_back(codigo[i].tecla);
    {
        const QScopedValueRollback<int> dando(dando_, dando_ + 1);
        const QScopedValueRollback<int> nivel(nivelDando_, NivelDelBucle());
        for (const Ventana& v : ventanas())
            if (v.tomar && v.tomar(destino, l.codigo, teclas))
                return;
    }
    // one code to the control its keys reach, whatever their stamps
    const QScopedValueRollback<unsigned> tecleando(tecleando_, ++codigos_);
    for (size_t i = l.inicio; i < codigo.size(); ++i)
        dar(codigo[i]);
}

// The characters at the front of the keys held, a clerk's run begun by the prefix up to the next key that may begin
// another, offered to the window they were for. True when it took them: they are held no longer, and their releases
// go nowhere.
bool LectorTeclas::tecleoConInicio()
{
    QString texto;
    size_t cuantas = 0;
    QWidget* destino = nullptr;
    for (const Retenida& r : retenidas_) {
        if (!tpv::EsModificador(r.tecla.tecla)) {
            if (!tpv::EsCaracter(r.tecla, true) || (cuantas > 0 && tpv::EmpiezaInicio(r.tecla, lector_)))
                break;
            texto += r.tecla.texto;
        }
        ++cuantas;
        destino = r.alFoco && QApplication::focusWidget() ? QApplication::focusWidget() : r.destino.data();
    }
    // out of the keys held while it is offered, as a code is
    const auto fin = retenidas_.begin() + std::ptrdiff_t(cuantas);
    const std::vector<Retenida> tramo(retenidas_.begin(), fin);
    retenidas_.erase(retenidas_.begin(), fin);
    const auto tomada = [&](const Ventana& v) { return v.tecleo && v.tecleo(destino, texto); };
    const QScopedValueRollback<int> dando(dando_, dando_ + 1);
    const QScopedValueRollback<int> nivel(nivelDando_, NivelDelBucle());
    const std::vector<Ventana> todas = ventanas();
    if (std::any_of(todas.begin(), todas.end(), tomada))
        return true;
    retenidas_.insert(retenidas_.begin(), tramo.begin(), tramo.end());
    return false;
}

// A key held given as it was typed: to the control with the focus now, when it was for the one with the focus then (a
// key that opened a cell's editor gives the next to the editor), else where it was going, disabled since or not; its
// control gone, or its text replaced by the program meanwhile (a record's stored values shown), nowhere, never to
// whatever has the focus now; its text as it was, the cursor moved or not, at the cursor as it stands. Its release,
// when it has come and gone nowhere, follows it; one yet to come goes on as any.
void LectorTeclas::dar(const Retenida& r)
{
    QWidget* foco = QApplication::focusWidget();
    QWidget* destino = r.alFoco && foco ? foco : r.destino.data();
    const auto tragada = tragadas_.find(r.tecla.tecla);
    const bool soltada = tragada == tragadas_.end();
    if (!soltada)
        tragadas_.erase(tragada);
    if (!destino)
        return;
    const std::optional<Texto> antes = destino == r.destino ? textoEsperado(r) : std::nullopt;
    if (antes && TextoDe(destino) != antes)
        return;
    teclear(destino, r, soltada);
    if (antes && r.destino)
        tecleados_.push_back({r.destino, *antes, TextoDe(r.destino).value_or(Texto{})});
}

// The key typed at `destino`, its release with it when it has come (`soltada`); into a control disabled or made
// read-only since, as it took keys then.
void LectorTeclas::teclear(QWidget* destino, const Retenida& r, bool soltada)
{
    const QScopedValueRollback<int> dando(dando_, dando_ + 1);
    const QScopedValueRollback<int> nivel(nivelDando_, NivelDelBucle());
    const Habilitado habilitado(destino == r.destino ? destino : nullptr, r.habilitado, r.editable);
    Enviar(destino, QEvent::KeyPress, r.tecla);
    if (soltada)
        Enviar(destino, QEvent::KeyRelease, r.tecla);
}

// What the control of `r` would hold now had the program written nothing into it since the key was typed: what it held
// then, with what the keys given here before it typed. None when it holds no text.
std::optional<LectorTeclas::Texto> LectorTeclas::textoEsperado(const Retenida& r) const
{
    std::optional<Texto> texto = r.texto;
    for (const Tecleado& t : tecleados_)
        if (texto && t.control == r.destino && t.antes == *texto)
            texto = t.despues;
    return texto;
}

// The pace has gone by on this program's clock: looked at on the window system's, once every key it had stamped by
// now has been delivered. A key it stamps later is past the pace.
void LectorTeclas::decidir()
{
    if (retenidas_.empty())
        return;
    const unsigned vistas = llegadas_;
    QWidget* ventana = retenidas_.back().destino ? retenidas_.back().destino.data() : QApplication::activeWindow();
    cola::TrasLaCola(ventana, this, [this, vistas](std::optional<quint32> ahora) {
        // a key that came meanwhile was read, and the wait begun again if it has to be
        if (vistas != llegadas_ || retenidas_.empty())
            return;
        if (ahora) {
            const quint32 pasado = *ahora - quint32(retenidas_.back().tecla.sello);
            if (pasado <= lector_.ritmoInicio) {
                decision_.start(int(lector_.ritmoInicio - pasado) + 1);
                return;
            }
        }
        vaciar();
    });
}

std::vector<Pulsacion> LectorTeclas::teclas() const
{
    std::vector<Pulsacion> r;
    r.reserve(retenidas_.size());
    for (const Retenida& k : retenidas_)
        r.push_back(k.tecla);
    return r;
}

// The windows that take what is read, the last one first: those gone are forgotten.
std::vector<LectorTeclas::Ventana> LectorTeclas::ventanas()
{
    std::erase_if(ventanas_, [](const Ventana& v) { return !v.dueno; });
    return {ventanas_.rbegin(), ventanas_.rend()};
}
