/*
 * Turns a creditor and its receipts into the fixed-width text records of a CSB 19 file, and holds
 * the checks a run needs before building them. RegistrosCsb19 checks nothing itself: the tax
 * number, the accounts and each receipt's customer and amount have to go through the other
 * functions first. The check of a receipt and its record both take the amount from ImporteCsb19,
 * so the figure checked is the figure written. That amount also depends on the global currency
 * settings, which must not change between the two.
 */
#include "treasury/Csb19.h"

#include "common/FormatoValores.h"
#include "common/iban.h"
#include "common/modVariablesPublicas.h"
#include "treasury/FicheroBanco.h"

#include <algorithm>
#include <cmath>

namespace banco {

namespace {

constexpr int kLargo = 162;

QString Fecha(const QDate& d)
{
    // The date must be valid: QDate gives an empty text for an invalid one, and the fields after
    // it would lose their columns.
    return d.toString(QStringLiteral("ddMMyy"));
}

QString Blancos(int n)
{
    return QString(n, u' ');
}

} // namespace

int64_t ImporteCsb19(float importe, bool pesetas)
{
    // Whole pesetas, halves rounded away from zero: 1234.5 gives 1235.
    if (pesetas)
        return std::llround(double(importe));
    const int decimales = gTipoMoneda == FormatoPesetas ? gDecimalesPesetas : gDecimalesEuros;
    return CentimosDeImporte(importe, std::min(decimales, 2));
}

QString IdentificadorCsb19(const QString& nif)
{
    return Texto(nif.left(9) + QStringLiteral("000"), 12);
}

std::optional<QString> FaltaPresentadorCsb19(const QString& nif, bool marcas)
{
    // Only the nine characters that IdentificadorCsb19 writes count, and one letter or digit among
    // them is enough; blanks or punctuation alone are taken as missing.
    const QString escrito = nif.left(9);
    if (std::any_of(escrito.begin(), escrito.end(), [](QChar c) { return c.isLetterOrNumber(); }))
        return std::nullopt;
    return QStringLiteral("Falta el NIF de la empresa, que el fichero CSB 19 lleva como identificador del presentador "
                          "y del ordenante: escríbalo en «Datos de Empresa». ") +
           (marcas ? QStringLiteral("No se ha generado el fichero ni se ha marcado ningún recibo.")
                   : QStringLiteral("No se ha generado el fichero."));
}

bool CuentaValidaCsb19(const QString& entidad, const QString& sucursal, const QString& dc, const QString& cuenta)
{
    // Tested as the record will carry it, so a blank or letter in any of the 20 places refuses the
    // account.
    const QString escrita = Texto(entidad, 4) + Texto(sucursal, 4) + Texto(dc, 2) + Texto(cuenta, 10);
    for (QChar c : escrita)
        if (c < u'0' || c > u'9')
            return false;
    return DigitosControl(escrita.first(8), escrita.last(10)) == escrita.sliced(8, 2);
}

std::optional<QString> ComprobarReciboCsb19(const ReciboCsb19& recibo, bool pesetas, TotalFichero& total)
{
    // The record gives the customer six digits.
    if (recibo.cliente < 0 || recibo.cliente > kClienteMaximoCsb19)
        return QStringLiteral("El cliente %1 del recibo nº %2 no cabe en la referencia del fichero (de 0 a %3).\nNo se "
                              "ha generado el fichero.")
            .arg(recibo.cliente)
            .arg(recibo.numero)
            .arg(kClienteMaximoCsb19);
    return total.sumar(recibo.numero, ImporteCsb19(recibo.importe, pesetas));
}

QStringList RegistrosCsb19(const OrdenanteCsb19& o, const std::vector<ReciboCsb19>& recibos)
{
    const QString moneda = o.pesetas ? QStringLiteral("0") : QStringLiteral("5");
    const QString id = IdentificadorCsb19(o.nif);
    const QString hoy = Fecha(o.hoy);
    const QString nombre = Texto(o.nombre, 40);
    QStringList r;
    r << Texto(moneda + QStringLiteral("180") + id + hoy + Blancos(6) + nombre + Blancos(20) + Texto(o.entidad, 4) +
                   Texto(o.sucursal, 4),
               kLargo);
    r << Texto(moneda + QStringLiteral("380") + id + hoy + Fecha(o.cargo) + nombre + Texto(o.entidad, 4) +
                   Texto(o.sucursal, 4) + Texto(o.dc, 2) + Texto(o.cuenta, 10) + Blancos(8) + QStringLiteral("02"),
               kLargo);
    int32_t suma = 0;
    int32_t cuenta = 0;
    for (const ReciboCsb19& recibo : recibos) {
        const QString importe = Cifras(ImporteCsb19(recibo.importe, o.pesetas), 10);
        r << Texto(moneda + QStringLiteral("680") + id + QStringLiteral("000000") + Cifras(recibo.cliente, 6) +
                       Texto(recibo.razonSocial, 40) + Texto(recibo.entidad.left(4), 4) + Texto(recibo.sucursal, 4) +
                       Texto(recibo.dc, 2) + Texto(recibo.cuenta, 10) + importe + Blancos(16) +
                       Texto(QStringLiteral("FACTURA N. ") + recibo.factura, 40),
                   kLargo);
        // Read back from the text just written, so the totals match the receipt records.
        suma += ValLargo(importe);
        ++cuenta;
    }
    // With 3 receipts this counts 5 records (creditor heading, receipts, this total) and the last
    // record counts 7. In both, the sum falls in columns 89 to 98, like the receipt amounts.
    r << Texto(moneda + QStringLiteral("880") + id + Blancos(72) + Cifras(suma, 10) + Blancos(6) + Cifras(cuenta, 10) +
                   Cifras(cuenta + 2, 10),
               kLargo);
    r << Texto(moneda + QStringLiteral("980") + id + Blancos(52) + QStringLiteral("0001") + Blancos(16) +
                   Cifras(suma, 10) + Blancos(6) + Cifras(cuenta, 10) + Cifras(cuenta + 4, 10),
               kLargo);
    return r;
}

} // namespace banco
