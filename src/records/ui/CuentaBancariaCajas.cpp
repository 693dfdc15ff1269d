#include "records/ui/CuentaBancariaCajas.h"

#include "common/FiltroTeclas.h"
#include "common/iban.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr std::array<const char*, 5> kNombres = {"IBAN", "Entidad", "Sucursal", "DC", "Cuenta"};

// What was put in, as a message can show it: on one line, and a long text (a paragraph pasted by mistake) cut.
QString TextoMostrable(const QString& pegado)
{
    constexpr qsizetype kMostrados = 50;
    const QString linea = pegado.simplified();
    return linea.size() <= kMostrados ? linea : linea.left(kMostrados - 1) + QChar(0x2026);
}

} // namespace

void CuentaBancariaCajas::Agrupar(QLineEdit* iban, QLineEdit* entidad, QLineEdit* sucursal, QLineEdit* dc,
                                  QLineEdit* cuenta)
{
    if (cuenta)
        new CuentaBancariaCajas({iban, entidad, sucursal, dc, cuenta});
}

CuentaBancariaCajas::CuentaBancariaCajas(const std::array<QLineEdit*, 5>& cajas) : QObject(cajas[4])
{
    for (std::size_t i = 0; i < cajas.size(); ++i) {
        cajas_[i] = cajas[i];
        QLineEdit* caja = cajas[i];
        if (!caja)
            continue;
        // a box may outlive the group (its window deleting its boxes one by one): then it takes a paste as any box
        QPointer<CuentaBancariaCajas> grupo(this);
        FiltrarPegado(
            caja,
            [grupo, caja, i](const QString& pegado, const std::function<QString(const QString&)>& tras) {
                return grupo ? grupo->decidir(caja, i, pegado, tras) : TratoPegado{};
            },
            [grupo, i](bool rehacer) { return grupo ? grupo->deshacer(i, rehacer) : TratoPegado{}; });
        connect(caja, &QLineEdit::textChanged, this, [this, i] { cambiada(i); });
        caja->installEventFilter(this);
    }
    // an IBAN is written in capitals: a bank reads "es91" as no country
    if (cajas[0])
        InstalarFiltroTeclas(
            cajas[0], [](int16_t tecla) { return tecla >= 'a' && tecla <= 'z' ? int16_t(tecla - 'a' + 'A') : tecla; });
}

bool CuentaBancariaCajas::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* tecla = static_cast<QKeyEvent*>(e);
    if (!tecla->matches(QKeySequence::Undo) && !tecla->matches(QKeySequence::Redo))
        return false;
    for (std::size_t i = 0; i < cajas_.size(); ++i) {
        if (cajas_[i] && cajas_[i] == objeto && !cajas_[i]->isReadOnly()) {
            const TratoPegado t = deshacer(i, tecla->matches(QKeySequence::Redo));
            if (t.hacer)
                t.hacer();
            return t.accion != TratoPegado::Accion::Tal;
        }
    }
    return false;
}

TratoPegado CuentaBancariaCajas::decidir(QLineEdit* caja, std::size_t pieza, const QString& pegado,
                                         const std::function<QString(const QString&)>& tras)
{
    const QString limpio = SinBlancos(pegado);
    const QString puesto = pieza == 0 ? limpio.toUpper() : limpio;
    // the limit read at each paste: the program may have widened it to a longer text it wrote
    if (tras(puesto).size() <= caja->maxLength())
        return puesto == pegado ? TratoPegado{} : TratoPegado{TratoPegado::Accion::Otro, puesto, {}};
    if (std::optional<Textos> piezas = piezasDelGrupo(limpio))
        return TratoPegado{TratoPegado::Accion::Hecho, {}, [this, p = *piezas] { llenar(p); }};
    const QString mensaje = rechazo(pieza, pegado, limpio, tras(QString()).size());
    return TratoPegado{TratoPegado::Accion::Rechazo, {}, [mensaje] {
                           dlg::MsgBox(mensaje, dlg::Icono::Exclamacion, dlg::Botones::Aceptar,
                                       settings::TituloAplicacion());
                       }};
}

std::optional<CuentaBancariaCajas::Textos> CuentaBancariaCajas::piezasDelGrupo(const QString& limpio) const
{
    std::optional<Textos> piezas = PiezasCuenta(limpio);
    if (!piezas || cajas_[0] || (*piezas)[0].isEmpty())
        return piezas;
    // without the IBAN box, a Spanish IBAN is taken for its account: the prefix is worked out again from it
    if (!(*piezas)[0].startsWith(QLatin1String("ES")))
        return std::nullopt;
    (*piezas)[0].clear();
    return piezas;
}

// The account put in whole, the one it replaces kept for the undo; the very account the boxes hold changes nothing.
void CuentaBancariaCajas::llenar(const Textos& piezas)
{
    Textos puestas;
    for (std::size_t i = 0; i < cajas_.size(); ++i)
        puestas[i] = cajas_[i] ? piezas[i] : QString();
    if (puestas == textos())
        return;
    antes_ = textos();
    puestas_ = puestas;
    deshecha_ = false;
    poner(puestas_);
}

// Each box that changes as the clerk's own edit, so that the window marks its record changed as for a paste.
void CuentaBancariaCajas::poner(const Textos& piezas)
{
    poniendo_ = true;
    for (std::size_t i = 0; i < cajas_.size(); ++i) {
        QLineEdit* caja = cajas_[i];
        if (!caja || caja->text() == piezas[i])
            continue;
        caja->selectAll();
        if (piezas[i].isEmpty())
            caja->del();
        else
            caja->insert(piezas[i]);
    }
    poniendo_ = false;
    delGrupo_.fill(true);
}

// A change the group did not make: the clerk's edit of one box (which keeps it in the box's own undo), or the
// program's text (a record shown, the control digits written), after which the account held is no longer one the
// group put in, and an undo of the group would put an old account into another record.
void CuentaBancariaCajas::cambiada(std::size_t pieza)
{
    if (poniendo_)
        return;
    delGrupo_[pieza] = false;
    const QLineEdit* caja = cajas_[pieza];
    // the program's text clears the box's undo; a clerk's edit is in it
    if (caja && !caja->isUndoAvailable())
        antes_.reset();
}

// What the undo (or the redo, `rehacer`) in box `pieza` does: the group's, nothing (the box's own would take apart the
// account the group put in), or the box's own.
TratoPegado CuentaBancariaCajas::deshacer(std::size_t pieza, bool rehacer)
{
    if (antes_ && historiaIntacta()) {
        const Textos ahora = textos();
        // chosen from a box's menu, it may come once the window has gone
        const QPointer<CuentaBancariaCajas> grupo(this);
        if (!rehacer && !deshecha_ && ahora == puestas_)
            return TratoPegado{TratoPegado::Accion::Hecho, {}, [grupo] {
                                   if (grupo)
                                       grupo->volver(true);
                               }};
        if (rehacer && deshecha_ && ahora == *antes_)
            return TratoPegado{TratoPegado::Accion::Hecho, {}, [grupo] {
                                   if (grupo)
                                       grupo->volver(false);
                               }};
    }
    return TratoPegado{delGrupo_[pieza] ? TratoPegado::Accion::Rechazo : TratoPegado::Accion::Tal, {}, {}};
}

// The account before the group's fill back (`antes`), or the one it put in again.
void CuentaBancariaCajas::volver(bool antes)
{
    if (!antes_)
        return;
    poner(antes ? *antes_ : puestas_);
    deshecha_ = antes;
}

// Whether each box the group changed still has its own undo: the program's text (another record shown, even one of the
// same account) clears it.
bool CuentaBancariaCajas::historiaIntacta() const
{
    for (std::size_t i = 0; i < cajas_.size(); ++i)
        if ((*antes_)[i] != puestas_[i] && !(cajas_[i] && cajas_[i]->isUndoAvailable()))
            return false;
    return true;
}

CuentaBancariaCajas::Textos CuentaBancariaCajas::textos() const
{
    Textos t;
    for (std::size_t i = 0; i < cajas_.size(); ++i)
        if (cajas_[i])
            t[i] = cajas_[i]->text();
    return t;
}

QString CuentaBancariaCajas::rechazo(std::size_t pieza, const QString& pegado, const QString& limpio,
                                     qsizetype conserva) const
{
    const QLineEdit* caja = cajas_[pieza];
    QString casilla = QStringLiteral("la casilla %1, de %2 caracteres")
                          .arg(QLatin1String(kNombres[pieza]))
                          .arg(caja ? caja->maxLength() : 0);
    if (conserva > 0)
        casilla += QStringLiteral(", junto a los %1 que conserva").arg(conserva);
    const QString casillas =
        cajas_[0] ? QStringLiteral("IBAN de 4 caracteres, Entidad de 4, Sucursal de 4, DC de 2 y Cuenta de 10: un IBAN "
                                   "con los caracteres que tiene en su país, 24 como mucho, o una cuenta de 20 cifras")
                  : QStringLiteral("Entidad de 4 caracteres, Sucursal de 4, DC de 2 y Cuenta de 10: una cuenta de 20 "
                                   "cifras o un IBAN español de 24 caracteres");
    return QStringLiteral("La cuenta pegada «%1» tiene %2 caracteres sin contar blancos ni saltos de línea: no cabe en "
                          "%3, ni es una cuenta entera para las casillas de la cuenta bancaria (%4). No se ha pegado y "
                          "las casillas conservan lo que tenían.")
        .arg(TextoMostrable(pegado))
        .arg(limpio.size())
        .arg(casilla, casillas);
}
