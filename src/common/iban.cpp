#include "common/iban.h"

#include "common/TextoControl.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"

#include <array>

namespace {

constexpr std::array<int, 10> kPesos = {6, 3, 7, 9, 10, 5, 8, 4, 2, 1};

// One control digit over the first `largo` positions of a text, weighted from position `largo` leftwards.
int digitoControl(const QString& texto, int largo)
{
    int suma = 0;
    for (int i = 0; i < largo; ++i) {
        const int pos = largo - 1 - i; // 0-based position of the character weighted by kPesos[i]
        if (pos < texto.size() && texto.at(pos) >= u'0' && texto.at(pos) <= u'9')
            suma += (texto.at(pos).unicode() - u'0') * kPesos[static_cast<std::size_t>(i)];
    }
    const int d = 11 - suma % 11;
    return d == 10 ? 1 : d == 11 ? 0 : d;
}

bool sonCifras(const QString& s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

QString DigitosControl(const QString& entidadSucursal, const QString& cuenta)
{
    return QString::number(digitoControl(entidadSucursal, 8)) + QString::number(digitoControl(cuenta, 10));
}

void DigitosControlCCC(QWidget* ctlDC, const QString& entidadSucursal, const QString& cuenta)
{
    PonerTexto(ctlDC, DigitosControl(entidadSucursal, cuenta));
}

bool ComprobarDC(QWidget* ctlDC, const QString& entidadSucursal, const QString& cuenta)
{
    const QString digitos = DigitosControl(entidadSucursal, cuenta);
    if (settings::GetSetting(QStringLiteral("Opciones"), QStringLiteral("ComprobarDC")) == QStringLiteral("Si")) {
        if (TextoDe(ctlDC) == digitos)
            return true;
        dlg::MsgBox(QStringLiteral("Error, el dígito de control no es correcto. Revise todos los campos bancarios."),
                    dlg::Icono::Critico, dlg::Botones::Aceptar, settings::TituloAplicacion());
        return false;
    }
    PonerTexto(ctlDC, digitos);
    return true;
}

QString CalculoIBAN(const QString& cuenta, const QString& pais)
{
    if (cuenta.isEmpty())
        return QString();
    QString numero = cuenta;
    numero.remove(u' ');
    const QString codigo = pais.toUpper();
    if (!sonCifras(numero))
        return QStringLiteral("ZZZZ");
    QString digitosPais;
    for (QChar c : codigo) {
        if (c < u'A' || c > u'Z')
            return QStringLiteral("ZZZZ");
        digitosPais += QString::number(c.unicode() - 55);
    }
    while (digitosPais.size() < 6)
        digitosPais += u'0';
    // The remainder modulo 97 digit by digit: the same as taking it in chunks, for any length.
    int resto = 0;
    for (QChar c : numero + digitosPais)
        resto = (resto * 10 + (c.unicode() - u'0')) % 97;
    const int control = 98 - resto;
    return codigo + (control < 10 ? QStringLiteral("0") : QString()) + QString::number(control);
}

std::optional<QString> PrefijoIBAN(const QString& entidad, const QString& sucursal, const QString& dc,
                                   const QString& cuenta, const QString& pais, QString* motivo)
{
    auto decir = [motivo](const QString& texto) {
        if (motivo)
            *motivo = texto;
        return std::nullopt;
    };
    if (pais.trimmed().isEmpty())
        return decir(QString());
    auto digitos = [](const QString& t, qsizetype n) { return t.size() == n && sonCifras(t); };
    if (!digitos(entidad, 4) || !digitos(sucursal, 4) || !digitos(dc, 2) || !digitos(cuenta, 10))
        return decir(
            QStringLiteral("Para calcular el IBAN la entidad y la sucursal han de tener 4 dígitos, el D.C. 2 y "
                           "la cuenta 10."));
    // an IBAN begins with the two letters of its country: "ESP" or "E" would store a prefix no bank reads
    const QString codigo = pais.trimmed();
    const auto letra = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    if (codigo.size() != 2 || !letra(codigo[0]) || !letra(codigo[1]))
        return decir(QStringLiteral("El código del país ha de tener dos letras (España = ES)."));
    return CalculoIBAN(entidad + sucursal + dc + cuenta, codigo);
}

QString FormatoIBAN(const QString& cadena)
{
    QString r;
    for (qsizetype i = 0; i < cadena.size(); i += 4) {
        if (i > 0)
            r += u' ';
        r += cadena.mid(i, 4);
    }
    return r;
}
