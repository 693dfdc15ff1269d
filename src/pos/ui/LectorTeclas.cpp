#include "pos/ui/LectorTeclas.h"

#include "platform/ui/Aplicacion.h"
#include "pos/ui/ColaVentanas.h"

#include <QApplication>
#include <QKeyEvent>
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

} // namespace

LectorTeclas::LectorTeclas(QObject* padre) : QObject(padre)
{
    decision_.setSingleShot(true);
    connect(&decision_, &QTimer::timeout, this, [this] { decidir(); });
}

LectorTeclas& LectorTeclas::Uno()
{
    static QPointer<LectorTeclas> uno;
    if (!uno) {
        uno = new LectorTeclas(QCoreApplication::instance());
        if (dlg::Aplicacion* app = dlg::Aplicacion::Una())
            app->ponerPrimerFiltro(uno);
        uno->leerLector();
    }
    return *uno;
}

const tpv::LectorTPV& LectorTeclas::leerLector()
{
    lector_ = tpv::LectorTPV::DeLosAjustes();
    // keys held for a prefix the shop has since taken away are a clerk's
    if (!retenidas_.empty() && lector_.inicio.isEmpty())
        leer(0);
    return lector_;
}

void LectorTeclas::recibir(QObject* dueno, Receptor tomar)
{
    receptores_.emplace_back(dueno, std::move(tomar));
}

bool LectorTeclas::eventFilter(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease && tipo != QEvent::ShortcutOverride)
        return false;
    const auto* k = static_cast<QKeyEvent*>(evento);
    const Pulsacion p{k->key(), k->modifiers(), k->text(), k->timestamp()};
    if (tipo == QEvent::KeyRelease) {
        const auto tragada = tragadas_.find(p.tecla);
        if (tragada == tragadas_.end())
            return false;
        tragadas_.erase(tragada);
        return true;
    }
    if (tipo == QEvent::ShortcutOverride) {
        // no shortcut acts on a key that may be a code's: its press comes on, and is read
        if (!puedeSerDeCodigo(p))
            return false;
        evento->accept();
        return true;
    }
    return tecla(qobject_cast<QWidget*>(objeto), p);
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
bool LectorTeclas::tecla(QWidget* destino, const Pulsacion& p)
{
    if (lector_.inicio.isEmpty() || p.sello == 0 || tpv::EsModificador(p.tecla))
        return false;
    if (retenidas_.empty() && !tpv::EmpiezaInicio(p, lector_))
        return false;
    const unsigned numero = ++llegadas_;
    retenidas_.push_back({p, destino, destino && destino == QApplication::focusWidget(), numero});
    tragadas_.insert(p.tecla);
    return !leer(numero);
}

// The keys held, as far as they can be told now: a code goes to the window it was for, or is typed without its prefix;
// a clerk's key is given where it was going. True when key `actual`, the one that has just come, is left alone there
// to go on as any key does (its shortcuts included).
bool LectorTeclas::leer(unsigned actual)
{
    bool suelta = false;
    while (!retenidas_.empty()) {
        const LecturaTeclas l = tpv::LeerConInicio(teclas(), lector_, acabadas_ == llegadas_);
        if (l.que == LecturaTeclas::Que::Pendiente) {
            decision_.start(int(lector_.ritmo));
            return false;
        }
        if (l.que == LecturaTeclas::Que::Codigo) {
            // out of the keys held before it is given: what it sets off may bring keys of its own
            const auto fin = retenidas_.begin() + std::ptrdiff_t(l.teclas);
            const std::vector<Retenida> codigo(retenidas_.begin(), fin);
            retenidas_.erase(retenidas_.begin(), fin);
            entregar(codigo, l);
            continue;
        }
        const Retenida r = retenidas_.front();
        retenidas_.pop_front();
        if (r.numero == actual && retenidas_.empty()) {
            if (const auto tragada = tragadas_.find(r.tecla.tecla); tragada != tragadas_.end())
                tragadas_.erase(tragada);
            suelta = true;
            break;
        }
        dar(r);
    }
    decision_.stop();
    return suelta;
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
    receptores_.erase(std::remove_if(receptores_.begin(), receptores_.end(), [](const auto& r) { return !r.first; }),
                      receptores_.end());
    const auto receptores = receptores_;
    for (auto r = receptores.rbegin(); r != receptores.rend(); ++r)
        if (r->first && r->second(destino, l.codigo, teclas))
            return;
    for (size_t i = l.inicio; i < codigo.size(); ++i)
        dar(codigo[i]);
}

// A key held given as it was typed: to the control with the focus now, when it was for the one with the focus then (a
// key that opened a cell's editor gives the next to the editor), else where it was going. Its release, when it has
// come and gone nowhere, follows it; one yet to come goes on as any.
void LectorTeclas::dar(const Retenida& r)
{
    QWidget* foco = QApplication::focusWidget();
    QWidget* destino = r.alFoco && foco ? foco : r.destino ? r.destino.data() : foco;
    const auto tragada = tragadas_.find(r.tecla.tecla);
    const bool soltada = tragada == tragadas_.end();
    if (!soltada)
        tragadas_.erase(tragada);
    if (!destino)
        return;
    Enviar(destino, QEvent::KeyPress, r.tecla);
    if (soltada)
        Enviar(destino, QEvent::KeyRelease, r.tecla);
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
            if (pasado <= lector_.ritmo) {
                decision_.start(int(lector_.ritmo - pasado) + 1);
                return;
            }
        }
        acabadas_ = llegadas_;
        leer(0);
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
