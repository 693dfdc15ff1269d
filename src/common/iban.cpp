#include "common/iban.h"

#include "common/FiltroTeclas.h"
#include "common/TextoControl.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::array<int, 10> kPesos = {6, 3, 7, 9, 10, 5, 8, 4, 2, 1};

// One control digit over the first `largo` positions of a text, weighted from position `largo` leftwards.
int digitoControl(QStringView texto, int largo)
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

struct LargoPais
{
    char pais[3];
    int largo;
};

// The length of the IBANs of each country of the IBAN registry (every SEPA country among them).
constexpr LargoPais kLargosIBAN[] = {
    {"AD", 24}, {"AE", 23}, {"AL", 28}, {"AT", 20}, {"AZ", 28}, {"BA", 20}, {"BE", 16}, {"BG", 22}, {"BH", 22},
    {"BR", 29}, {"BY", 28}, {"CH", 21}, {"CR", 22}, {"CY", 28}, {"CZ", 24}, {"DE", 22}, {"DK", 18}, {"DO", 28},
    {"EE", 20}, {"EG", 29}, {"ES", 24}, {"FI", 18}, {"FO", 18}, {"FR", 27}, {"GB", 22}, {"GE", 22}, {"GI", 23},
    {"GL", 18}, {"GR", 27}, {"GT", 28}, {"HR", 21}, {"HU", 28}, {"IE", 22}, {"IL", 23}, {"IQ", 23}, {"IS", 26},
    {"IT", 27}, {"JO", 30}, {"KW", 30}, {"KZ", 20}, {"LB", 28}, {"LC", 32}, {"LI", 21}, {"LT", 20}, {"LU", 20},
    {"LV", 21}, {"LY", 25}, {"MC", 27}, {"MD", 24}, {"ME", 22}, {"MK", 19}, {"MR", 27}, {"MT", 31}, {"MU", 30},
    {"NL", 18}, {"NO", 15}, {"PK", 24}, {"PL", 28}, {"PS", 29}, {"PT", 25}, {"QA", 29}, {"RO", 24}, {"RS", 22},
    {"RU", 33}, {"SA", 24}, {"SC", 31}, {"SD", 18}, {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"ST", 25},
    {"SV", 28}, {"TL", 23}, {"TN", 24}, {"TR", 26}, {"UA", 29}, {"VA", 22}, {"VG", 24}, {"XK", 20},
};

// The same by the two letters, read in one step: 0 for no country of the registry.
constexpr auto kLargoPorPais = [] {
    std::array<uint8_t, 26 * 26> t{};
    for (const LargoPais& p : kLargosIBAN)
        t[std::size_t((p.pais[0] - 'A') * 26 + (p.pais[1] - 'A'))] = uint8_t(p.largo);
    return t;
}();

bool esLetra(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

bool esCifra(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int largoIBAN(QStringView iban)
{
    if (iban.size() < 2 || !esLetra(iban[0]) || !esLetra(iban[1]))
        return 0;
    return kLargoPorPais[std::size_t((iban[0].unicode() - u'A') * 26 + (iban[1].unicode() - u'A'))];
}

// The control digits of the twenty digits of a Spanish account after "ES" and its check digits.
bool controlCuentaEspanola(QStringView iban)
{
    const QStringView ccc = iban.sliced(4);
    return digitoControl(ccc.first(8), 8) == ccc[8].unicode() - u'0' &&
           digitoControl(ccc.sliced(10), 10) == ccc[9].unicode() - u'0';
}

} // namespace

ValidezIBAN ValidarIBAN(QStringView iban)
{
    const int largo = largoIBAN(iban);
    if (largo == 0 || iban.size() != largo || !esCifra(iban[2]) || !esCifra(iban[3]))
        return ValidezIBAN::NoValido;
    // 00, 01 and 99 leave the same remainder as 97, 98 and 02: no IBAN is given them
    const int control = (iban[2].unicode() - u'0') * 10 + (iban[3].unicode() - u'0');
    if (control < 2 || control > 98)
        return ValidezIBAN::NoValido;
    // a Spanish account is digits alone
    const bool espanola = iban.startsWith(u"ES");
    // the account, then the country and the check digits, the remainder taken character by character
    int resto = 0;
    for (qsizetype i = 4; i < largo + 4; ++i) {
        const QChar c = iban[i % largo];
        if (esCifra(c))
            resto = (resto * 10 + (c.unicode() - u'0')) % 97;
        else if (esLetra(c) && !(espanola && i < largo))
            resto = (resto * 100 + (c.unicode() - u'A' + 10)) % 97;
        else
            return ValidezIBAN::NoValido;
    }
    if (resto != 1)
        return ValidezIBAN::NoValido;
    if (espanola && !controlCuentaEspanola(iban))
        return ValidezIBAN::DigitosControlCuenta;
    return ValidezIBAN::Valido;
}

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

namespace {

// What was put in, as a message can show it: on one line, and a long text (a paragraph pasted by mistake) cut.
QString TextoMostrable(const QString& pegado)
{
    constexpr qsizetype kMostrados = 50;
    const QString linea = pegado.simplified();
    return linea.size() <= kMostrados ? linea : linea.left(kMostrados - 1) + QChar(0x2026);
}

} // namespace

void AdmitirCuentaQueCabe(QLineEdit* caja)
{
    AdmitirSoloLoQueCabe(caja, [](const QString& pegado) {
        dlg::MsgBox(
            QStringLiteral("La cuenta pegada «%1» no cabe en las casillas de la cuenta bancaria (IBAN de 4 "
                           "caracteres, Entidad de 4, Sucursal de 4, DC de 2 y Cuenta de 10): no se ha pegado y "
                           "la casilla conserva lo que tenía. Las cuentas de más de 24 caracteres no se pueden "
                           "guardar en esta versión.")
                .arg(TextoMostrable(pegado)),
            dlg::Icono::Exclamacion, dlg::Botones::Aceptar, settings::TituloAplicacion());
    });
}
