#include "treasury/DatosRecibo.h"

#include "common/FormatoValores.h"
#include "platform/Error.h"
#include "platform/db/Recordset.h"
#include "platform/text/NumberTexts.h"
#include "treasury/FicheroBanco.h"

namespace banco {

namespace {

QString Leer(const db::Recordset& rs, const char* campo)
{
    try {
        return rs.field(QString::fromUtf8(campo)).texto();
    } catch (const ErrorJurn&) {
        return QString(); // a field that cannot be read lists empty, and the receipt is still listed
    }
}

} // namespace

QString TextoCentimos(int64_t centimos)
{
    const int64_t absoluto = centimos < 0 ? -centimos : centimos;
    // the separator the program reads numbers with, so that the list's amount reads back as stored also when the
    // program follows the system's settings
    return (centimos < 0 ? QStringLiteral("-") : QString()) + QString::number(absoluto / 100) +
           numtext::separadorDecimal() + QString::number(absoluto % 100).rightJustified(2, u'0');
}

int32_t EnteroDeTexto(const QString& texto)
{
    // nine digits at most always fit; a sign, a blank, a separator or more digits take the general way
    if (texto.isEmpty() || texto.size() > 9)
        return ValLargo(texto);
    int32_t n = 0;
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            return ValLargo(texto);
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

DatosRecibo LeerDatosRecibo(const db::Recordset& rs)
{
    DatosRecibo d;
    d.NumeroRecibo = Leer(rs, "Numero Recibo");
    d.Entidad = Leer(rs, "Entidad");
    d.Sucursal = Leer(rs, "Sucursal");
    d.DC = Leer(rs, "DC");
    d.Cuenta = Leer(rs, "Cuenta");
    // to the cent: the text of a single-precision amount keeps seven digits, and 123456,78 would read 123456,8
    try {
        const db::Variant importe = rs.field(QStringLiteral("Importe"));
        d.Importe = importe.sinValor() ? QString() : TextoCentimos(CentimosDeImporte(importe.toSingle(), 2));
    } catch (const ErrorJurn&) {
        d.Importe.clear();
    }
    d.Cliente = Leer(rs, "Cliente");
    d.Factura = Leer(rs, "Factura");
    d.Vencimiento = Leer(rs, "Vencimiento");
    d.Estado = Leer(rs, "Estado");
    d.Iban = Leer(rs, "IBAN");
    if (rs.fieldExists(QStringLiteral("Huella Lista")))
        d.Huella = rs.field(QStringLiteral("Huella Lista")).toDouble();
    return d;
}

QString SelectConHuella()
{
    return QStringLiteral("SELECT *, Huella(") + kCamposHuella +
           QStringLiteral(") AS [Huella Lista] FROM [Recibos de Clientes] ");
}

} // namespace banco
