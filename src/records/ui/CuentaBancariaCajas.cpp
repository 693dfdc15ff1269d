#include "records/ui/CuentaBancariaCajas.h"

#include "common/FiltroTeclas.h"
#include "common/iban.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"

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
        FiltrarPegado(caja,
                      [grupo, caja, i](const QString& pegado, const std::function<QString(const QString&)>& tras) {
                          return grupo ? grupo->decidir(caja, i, pegado, tras) : TratoPegado{};
                      });
    }
}

TratoPegado CuentaBancariaCajas::decidir(QLineEdit* caja, std::size_t pieza, const QString& pegado,
                                         const std::function<QString(const QString&)>& tras)
{
    const QString limpio = SinBlancos(pegado);
    // the limit read at each paste: the program may have widened it to a longer text it wrote
    if (tras(limpio).size() <= caja->maxLength())
        return limpio == pegado ? TratoPegado{} : TratoPegado{TratoPegado::Accion::Otro, limpio, {}};
    if (std::optional<std::array<QString, 5>> piezas = piezasDelGrupo(limpio))
        return TratoPegado{TratoPegado::Accion::Hecho, {}, [this, p = *piezas] { poner(p); }};
    const QString mensaje = rechazo(pieza, pegado, limpio, tras(QString()).size());
    return TratoPegado{TratoPegado::Accion::Rechazo, {}, [mensaje] {
                           dlg::MsgBox(mensaje, dlg::Icono::Exclamacion, dlg::Botones::Aceptar,
                                       settings::TituloAplicacion());
                       }};
}

std::optional<std::array<QString, 5>> CuentaBancariaCajas::piezasDelGrupo(const QString& limpio) const
{
    std::optional<std::array<QString, 5>> piezas = PiezasCuenta(limpio);
    if (!piezas || cajas_[0] || (*piezas)[0].isEmpty())
        return piezas;
    // without the IBAN box, a Spanish IBAN is taken for its account: the prefix is worked out again from it
    if (limpio.size() != 24 || !limpio.startsWith(QLatin1String("ES"), Qt::CaseInsensitive))
        return std::nullopt;
    (*piezas)[0].clear();
    return piezas;
}

// Each box that changes as the clerk's own edit, so that the window marks its record changed as for a paste.
void CuentaBancariaCajas::poner(const std::array<QString, 5>& piezas)
{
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
                                   "de hasta 24 caracteres o una cuenta de 20 cifras")
                  : QStringLiteral("Entidad de 4 caracteres, Sucursal de 4, DC de 2 y Cuenta de 10: una cuenta de 20 "
                                   "cifras o un IBAN español de 24 caracteres");
    return QStringLiteral("La cuenta pegada «%1» tiene %2 caracteres sin contar blancos ni saltos de línea: no cabe en "
                          "%3, ni es una cuenta entera para las casillas de la cuenta bancaria (%4). No se ha pegado y "
                          "las casillas conservan lo que tenían.")
        .arg(TextoMostrable(pegado))
        .arg(limpio.size())
        .arg(casilla, casillas);
}
