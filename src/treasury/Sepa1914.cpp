#include "treasury/Sepa1914.h"

#include "common/FormatoValores.h"
#include "common/iban.h"
#include "platform/Error.h"
#include "platform/text/NumberTexts.h"
#include "treasury/FicheroBanco.h"
#include "treasury/normaBanco.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace banco {

namespace {

constexpr int kLargo = 600;

// A date as the eight digits "yyyyMMdd", appended.
void AnadirFecha(QString& registro, const QDate& d)
{
    if (!d.isValid() || d.year() < 1000 || d.year() > 9999) {
        AnadirTexto(registro, {d.toString(QStringLiteral("yyyyMMdd"))}, 8);
        return;
    }
    // a date of every receipt: the format's parser would cost more than the rest of the record
    AnadirCifras(registro, d.year(), 4);
    AnadirCifras(registro, d.month(), 2);
    AnadirCifras(registro, d.day(), 2);
}

QString Fecha(const QDate& d)
{
    QString t;
    AnadirFecha(t, d);
    return t;
}

// A record as its fields are appended, the free area at its end in blanks.
class Registro
{
public:
    Registro() { r_.reserve(kLargo); }
    Registro& texto(QStringView t, int ancho)
    {
        AnadirTexto(r_, {t}, ancho);
        return *this;
    }
    Registro& texto(std::initializer_list<QStringView> piezas, int ancho)
    {
        AnadirTexto(r_, piezas, ancho);
        return *this;
    }
    Registro& cifras(int64_t n, int ancho)
    {
        AnadirCifras(r_, n, ancho);
        return *this;
    }
    Registro& fecha(const QDate& d)
    {
        AnadirFecha(r_, d);
        return *this;
    }
    // The fields are free of control characters already: the record is only cut or filled to its length.
    QString fin()
    {
        if (r_.size() > kLargo)
            r_.truncate(kLargo);
        else
            r_.resize(kLargo, u' ');
        return std::move(r_);
    }

private:
    QString r_;
};

constexpr int kLargoMandato = 35;

// The mandate reference is the prefix, the date and time of the run and the receipt's place in the file, in 35
// characters. Its place takes three digits up to 999 receipts; a larger file gives it the digits of its count,
// and the prefix gives up its last letters, so that no two references of one file are ever alike.
QString PrefijoMandato(size_t recibos)
{
    const int cifras = std::max(3, int(QString::number(qulonglong(recibos)).size()));
    return QStringLiteral("Referencia Mandato").left(kLargoMandato - 14 - cifras);
}

// The cents of an amount as DatosRecibo writes it, "-123,45", read without the general number parser while the
// comma is the program's decimal separator; nothing for any other text. Up to nine digits before the comma the
// cents are exact, as the general reading gives them.
std::optional<int64_t> CentimosConComa(const QString& importe)
{
    const qsizetype n = importe.size();
    const bool negativo = n > 0 && importe.front() == u'-';
    const qsizetype enteras = n - 3 - (negativo ? 1 : 0);
    if (enteras < 1 || enteras > 9 || importe.at(n - 3) != u',' || numtext::separadorDecimal() != u',')
        return std::nullopt;
    int64_t centimos = 0;
    for (qsizetype i = negativo ? 1 : 0; i < n; ++i) {
        if (i == n - 3)
            continue;
        const QChar c = importe.at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        centimos = centimos * 10 + (c.unicode() - u'0');
    }
    return negativo ? -centimos : centimos;
}

// What the eleven digits of an amount field add to the totals read back as a number: an amount the field cannot
// carry (a negative one, one beyond 32 bits, which the run refuses before) adds nothing.
int64_t ImporteDelCampo(int64_t centimos)
{
    return centimos >= 0 && centimos <= std::numeric_limits<int32_t>::max() ? centimos : 0;
}

constexpr qsizetype kLargoPrefijo = 4; // the country and the two check digits
constexpr int kLargoIban = 34;         // the longest IBAN, and the width of the account fields

struct Pieza
{
    QStringView texto;
    qsizetype largo; // cut to it; negative: whole
};

// Appends to `cuenta` the account of a record, the prefix `iban` and then the pieces: see CuentaDeudorSepa. The
// length of the prefix as written, of which the country is the first two characters.
qsizetype AnadirCuentaSepa(QString& cuenta, QStringView iban, std::initializer_list<Pieza> piezas)
{
    const qsizetype inicio = cuenta.size();
    normaBanco::AnadirPiezaCuenta(cuenta, iban);
    const qsizetype prefijo = cuenta.size() - inicio;
    for (const Pieza& p : piezas)
        normaBanco::AnadirPiezaCuenta(cuenta, p.texto, p.largo);
    if (prefijo <= kLargoPrefijo)
        return prefijo; // the usual case: the country and the check digits, then the domestic account
    // The prefix field holds an IBAN whole, or part of one, which a plain cut of the prefix would have turned into
    // the wrong account: it stands only when the pieces say the same account.
    const qsizetype guardado = prefijo - kLargoPrefijo;
    const QStringView enPrefijo = QStringView(cuenta).sliced(inicio + kLargoPrefijo, guardado);
    const QStringView enPiezas = QStringView(cuenta).sliced(inicio + prefijo);
    if (enPiezas.startsWith(enPrefijo)) {
        cuenta.remove(inicio + kLargoPrefijo, guardado); // the pieces say it whole: the prefix, then the pieces
        return kLargoPrefijo;
    }
    if (enPrefijo.startsWith(enPiezas)) {
        cuenta.truncate(inicio + prefijo); // the prefix field says it whole (the pieces empty, or its beginning)
        return kLargoPrefijo;
    }
    cuenta.truncate(inicio); // two accounts: which one is meant cannot be told, and none is written
    return 0;
}

qsizetype AnadirCuentaDeudor(QString& cuenta, const DatosRecibo& d)
{
    return AnadirCuentaSepa(cuenta, d.Iban, {{d.Entidad, 4}, {d.Sucursal, 4}, {d.DC, 2}, {d.Cuenta, 10}});
}

// The creditor's account, each piece whole as the window's boxes hold it.
qsizetype AnadirCuentaAcreedor(QString& cuenta, const AcreedorSepa& a)
{
    return AnadirCuentaSepa(cuenta, a.iban, {{a.entidad, -1}, {a.sucursal, -1}, {a.dc, -1}, {a.cuenta, -1}});
}

QDate FechaFirma(const db::Variant& firma, const QDate& hoy)
{
    if (firma.sinValor())
        return hoy;
    try {
        const double dias = firma.toFecha();
        return dias == 0 ? hoy : db::Variant::fechaDesdeDias(dias);
    } catch (const ErrorJurn&) {
        return hoy; // a text that is no date counts as no signature date
    }
}

} // namespace

QString VersionSepa(const QString& formato)
{
    if (formato == QLatin1String("19-14"))
        return QStringLiteral("19143");
    if (formato == QLatin1String("19-14 Reducido"))
        return QStringLiteral("19154");
    return QString();
}

int64_t CentimosSepa(const QString& importe)
{
    if (const auto centimos = CentimosConComa(importe))
        return *centimos;
    return std::llround(ValDoble(importe) * 100.0);
}

QString CuentaDeudorSepa(const DatosRecibo& d)
{
    QString cuenta;
    AnadirCuentaDeudor(cuenta, d);
    return cuenta;
}

QString CuentaAcreedorSepa(const AcreedorSepa& a)
{
    QString cuenta;
    AnadirCuentaAcreedor(cuenta, a);
    return cuenta;
}

QString IdentificacionFicheroSepa(const QString& codigoComercial, const QString& nif, const QDateTime& ahora)
{
    const QString referencia = normaBanco::Rellenar(
        codigoComercial + normaBanco::LimpiarTexto(nif, 0, normaBanco::kQuitarNIF, QString()), 13, QStringLiteral(" "));
    return (QStringLiteral("PRE") + ahora.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("000000") +
            referencia)
        .left(35);
}

QStringList RegistrosSepa(const AcreedorSepa& a, const std::vector<ReciboSepa>& recibos, const QDateTime& ahora)
{
    const QDate hoy = ahora.date();
    const QString marca = ahora.toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString cobro = Fecha(a.fechaCobro);
    // the creditor's account as the window's boxes hold it, as a bank reads it (the IBAN prefix box takes any text:
    // "es-91" is written "ES91"); its country the first two characters of the prefix
    QString cuentaAcreedor;
    const qsizetype prefijoAcreedor = std::min(AnadirCuentaAcreedor(cuentaAcreedor, a), qsizetype(2));
    const QString paisAcreedor = cuentaAcreedor.left(prefijoAcreedor);
    QStringList r;
    r << Registro()
             .texto(QStringLiteral("01"), 2)
             .texto(a.version, 5)
             .texto(QStringLiteral("001"), 3)
             .texto(a.identificador, 35)
             .texto(a.nombre, 70)
             .texto(Fecha(hoy), 8)
             .texto(IdentificacionFicheroSepa(a.codigoComercial, a.nif, ahora), 35)
             .texto(a.entidad, 4)
             .texto(a.sucursal, 4)
             .fin();
    r << Registro()
             .texto(QStringLiteral("02"), 2)
             .texto(a.version, 5)
             .texto(QStringLiteral("002"), 3)
             .texto(a.identificador, 35)
             .texto(cobro, 8)
             .texto(a.nombre, 70)
             .texto(a.domicilio, 50)
             .texto(CodigoPostal(a.codigoPostal) + a.poblacion, 50)
             .texto(a.provincia, 40)
             .texto(paisAcreedor, 2)
             .texto(cuentaAcreedor, kLargoIban)
             .fin();
    int64_t total = 0;
    int n = 0;
    const QString mandato = PrefijoMandato(recibos.size());
    // the receipt's place in the file, as the two references write it
    QString orden;
    QString ordenMandato;
    QString cuenta;
    const int cifrasMandato = kLargoMandato - int(mandato.size()) - int(marca.size());
    for (const ReciboSepa& recibo : recibos) {
        const DatosRecibo& d = recibo.recibo;
        const ClienteBanco& c = recibo.deudor;
        ++n;
        const int64_t centimos = CentimosSepa(d.Importe);
        total += ImporteDelCampo(centimos);
        QStringView factura = d.Factura;
        while (factura.startsWith(u' '))
            factura = factura.sliced(1);
        orden.resize(0);
        AnadirCifras(orden, n, 5);
        ordenMandato.resize(0);
        AnadirCifras(ordenMandato, n, cifrasMandato);
        // the debtor's account as a bank reads it, whatever an import or the shell left in the receipt's pieces;
        // its country the first two characters of the prefix
        cuenta.resize(0);
        const qsizetype largoPais = std::min(AnadirCuentaDeudor(cuenta, d), qsizetype(2));
        r << Registro()
                 .texto(u"03", 2)
                 .texto(a.version, 5)
                 .texto(u"003", 3)
                 .texto({marca, orden}, 35)
                 .texto({mandato, marca, ordenMandato}, 35)
                 .texto(u"RCUR", 4)
                 .texto(QStringView(), 4)
                 .cifras(centimos, 11)
                 .fecha(FechaFirma(c.fechaFirma, hoy))
                 .texto(c.bic, 11)
                 .texto(c.razonSocial, 70)
                 .texto(c.domicilio, 50)
                 .texto({CodigoPostal(c.codigoPostal), c.poblacion}, 50)
                 .texto(c.provincia, 40)
                 .texto(QStringView(cuenta).left(largoPais), 2)
                 .texto(QStringView(), 1)
                 .texto(QStringView(), 36)
                 .texto(QStringView(), 35)
                 .texto(u"A", 1)
                 .texto(cuenta, kLargoIban)
                 .texto(QStringView(), 4)
                 .texto({u"FACTURA N. ", factura}, 140)
                 .fin();
    }
    r << Registro()
             .texto(QStringLiteral("04"), 2)
             .texto(a.identificador, 35)
             .texto(cobro, 8)
             .cifras(total, 17)
             .cifras(n, 8)
             .cifras(n + 2, 10)
             .fin();
    r << Registro()
             .texto(QStringLiteral("05"), 2)
             .texto(a.identificador, 35)
             .cifras(total, 17)
             .cifras(n, 8)
             .cifras(n + 3, 10)
             .fin();
    r << Registro().texto(QStringLiteral("99"), 2).cifras(total, 17).cifras(n, 8).cifras(n + 5, 10).fin();
    return r;
}

} // namespace banco
