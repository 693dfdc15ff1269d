#include "common/iban.h"

#include "common/TextoControl.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"

#include <array>
#include <cstdint>
#include <iterator>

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

// Each country of the IBAN registry (SWIFT's, for ISO 13616; every SEPA country among them): its IBAN's length and
// its account's shape as the registry writes it, pieces of a count and a kind: "4!n" four digits, "4!a" four capital
// letters, "4!c" four characters each a capital letter or a digit.
struct FormaPais
{
    char pais[3];
    int largo;
    const char* forma;
};

// clang-format off
constexpr FormaPais kFormasIBAN[] = {
    {"AD", 24, "4!n4!n12!c"}, {"AE", 23, "3!n16!n"}, {"AL", 28, "8!n16!c"}, {"AT", 20, "5!n11!n"},
    {"AZ", 28, "4!a20!c"}, {"BA", 20, "3!n3!n8!n2!n"}, {"BE", 16, "3!n7!n2!n"}, {"BG", 22, "4!a4!n2!n8!c"},
    {"BH", 22, "4!a14!c"}, {"BI", 27, "5!n5!n11!n2!n"}, {"BR", 29, "8!n5!n10!n1!a1!c"}, {"BY", 28, "4!c4!n16!c"},
    {"CH", 21, "5!n12!c"}, {"CR", 22, "4!n14!n"}, {"CY", 28, "3!n5!n16!c"}, {"CZ", 24, "4!n6!n10!n"},
    {"DE", 22, "8!n10!n"}, {"DJ", 27, "5!n5!n11!n2!n"}, {"DK", 18, "4!n9!n1!n"}, {"DO", 28, "4!c20!n"},
    {"EE", 20, "2!n2!n11!n1!n"}, {"EG", 29, "4!n4!n17!n"}, {"ES", 24, "4!n4!n1!n1!n10!n"}, {"FI", 18, "3!n11!n"},
    {"FK", 18, "2!a12!n"}, {"FO", 18, "4!n9!n1!n"}, {"FR", 27, "5!n5!n11!c2!n"}, {"GB", 22, "4!a6!n8!n"},
    {"GE", 22, "2!a16!n"}, {"GI", 23, "4!a15!c"}, {"GL", 18, "4!n9!n1!n"}, {"GR", 27, "3!n4!n16!c"},
    {"GT", 28, "4!c20!c"}, {"HN", 28, "4!a20!n"}, {"HR", 21, "7!n10!n"}, {"HU", 28, "3!n4!n1!n15!n1!n"},
    {"IE", 22, "4!a6!n8!n"}, {"IL", 23, "3!n3!n13!n"}, {"IQ", 23, "4!a3!n12!n"}, {"IS", 26, "4!n2!n6!n10!n"},
    {"IT", 27, "1!a5!n5!n12!c"}, {"JO", 30, "4!a4!n18!c"}, {"KW", 30, "4!a22!c"}, {"KZ", 20, "3!n13!c"},
    {"LB", 28, "4!n20!c"}, {"LC", 32, "4!a24!c"}, {"LI", 21, "5!n12!c"}, {"LT", 20, "5!n11!n"}, {"LU", 20, "3!n13!c"},
    {"LV", 21, "4!a13!c"}, {"LY", 25, "3!n3!n15!n"}, {"MC", 27, "5!n5!n11!c2!n"}, {"MD", 24, "2!c18!c"},
    {"ME", 22, "3!n13!n2!n"}, {"MK", 19, "3!n10!c2!n"}, {"MN", 20, "4!n12!n"}, {"MR", 27, "5!n5!n11!n2!n"},
    {"MT", 31, "4!a5!n18!c"}, {"MU", 30, "4!a2!n2!n12!n3!n3!a"}, {"NI", 28, "4!a20!n"}, {"NL", 18, "4!a10!n"},
    {"NO", 15, "4!n6!n1!n"}, {"OM", 23, "3!n16!c"}, {"PK", 24, "4!a16!c"}, {"PL", 28, "8!n16!n"}, {"PS", 29, "4!a21!c"},
    {"PT", 25, "4!n4!n11!n2!n"}, {"QA", 29, "4!a21!c"}, {"RO", 24, "4!a16!c"}, {"RS", 22, "3!n13!n2!n"},
    {"RU", 33, "9!n5!n15!c"}, {"SA", 24, "2!n18!c"}, {"SC", 31, "4!a2!n2!n16!n3!a"}, {"SD", 18, "2!n12!n"},
    {"SE", 24, "3!n16!n1!n"}, {"SI", 19, "5!n8!n2!n"}, {"SK", 24, "4!n6!n10!n"}, {"SM", 27, "1!a5!n5!n12!c"},
    {"SO", 23, "4!n3!n12!n"}, {"ST", 25, "4!n4!n11!n2!n"}, {"SV", 28, "4!a20!n"}, {"TL", 23, "3!n14!n2!n"},
    {"TN", 24, "2!n3!n13!n2!n"}, {"TR", 26, "5!n1!n16!c"}, {"UA", 29, "6!n19!c"}, {"VA", 22, "3!n15!n"},
    {"VG", 24, "4!a16!n"}, {"XK", 20, "4!n10!n2!n"}, {"YE", 30, "4!a4!n18!c"},
};
// clang-format on

// The longest account: an IBAN is 34 characters at most.
constexpr int kMaximoCuenta = 30;

// A country's shape as it is checked: the IBAN's length and, one bit for each position of the account (bit 0 the first
// character after the check digits), where a digit must stand and where a letter must.
struct Forma
{
    uint8_t largo = 0;
    uint32_t cifras = 0;
    uint32_t letras = 0;
};

// The registry's text read at compile time; a text that is no shape, or that disagrees with the length, stops the
// build (a throw is no constant expression).
constexpr Forma leerForma(const FormaPais& p)
{
    Forma f;
    f.largo = uint8_t(p.largo);
    int pos = 0;
    for (const char* c = p.forma; *c;) {
        int n = 0;
        while (*c >= '0' && *c <= '9')
            n = n * 10 + (*c++ - '0');
        if (n == 0 || *c++ != '!')
            throw "a piece of a shape is a count, '!' and n, a or c";
        const char clase = *c++;
        if (clase != 'n' && clase != 'a' && clase != 'c')
            throw "a piece of a shape is a count, '!' and n, a or c";
        for (int i = 0; i < n; ++i, ++pos) {
            if (pos >= kMaximoCuenta)
                throw "an account is 30 characters at most";
            if (clase == 'n')
                f.cifras |= uint32_t(1) << pos;
            else if (clase == 'a')
                f.letras |= uint32_t(1) << pos;
        }
    }
    if (pos + 4 != p.largo)
        throw "the shape and the length of a country disagree";
    return f;
}

constexpr std::size_t kNumPaises = std::size(kFormasIBAN);

// The shapes in the table's order, and which one each pair of letters has, read in one step: 0 for no country of
// the registry, i + 1 for the i-th.
constexpr auto kFormas = [] {
    std::array<Forma, kNumPaises> t{};
    for (std::size_t i = 0; i < kNumPaises; ++i)
        t[i] = leerForma(kFormasIBAN[i]);
    return t;
}();

constexpr auto kFormaPorPais = [] {
    static_assert(kNumPaises < 255);
    std::array<uint8_t, 26 * 26> t{};
    for (std::size_t i = 0; i < kNumPaises; ++i) {
        const char* pais = kFormasIBAN[i].pais;
        if (pais[0] < 'A' || pais[0] > 'Z' || pais[1] < 'A' || pais[1] > 'Z' || pais[2] != 0)
            throw "a country is two capital letters";
        uint8_t& indice = t[std::size_t((pais[0] - 'A') * 26 + (pais[1] - 'A'))];
        if (indice != 0)
            throw "a country stands twice in the table";
        indice = uint8_t(i + 1);
    }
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

// The shape of the IBAN's country, none for no country of the registry.
const Forma* formaIBAN(QStringView iban)
{
    if (iban.size() < 2 || !esLetra(iban[0]) || !esLetra(iban[1]))
        return nullptr;
    const uint8_t indice = kFormaPorPais[std::size_t((iban[0].unicode() - u'A') * 26 + (iban[1].unicode() - u'A'))];
    return indice == 0 ? nullptr : &kFormas[indice - 1];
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
    const Forma* forma = formaIBAN(iban);
    if (!forma || iban.size() != forma->largo || !esCifra(iban[2]) || !esCifra(iban[3]))
        return ValidezIBAN::NoValido;
    // 00, 01 and 99 leave the same remainder as 97, 98 and 02: no IBAN is given them
    const int control = (iban[2].unicode() - u'0') * 10 + (iban[3].unicode() - u'0');
    if (control < 2 || control > 98)
        return ValidezIBAN::NoValido;
    // the account, each character of the kind its country's shape has at its position, the remainder taken character
    // by character; then the country's letters and the check digits
    int resto = 0;
    uint32_t bit = 1;
    for (qsizetype i = 4; i < forma->largo; ++i, bit <<= 1) {
        const QChar c = iban[i];
        if (esCifra(c) && !(forma->letras & bit))
            resto = (resto * 10 + (c.unicode() - u'0')) % 97;
        else if (esLetra(c) && !(forma->cifras & bit))
            resto = (resto * 100 + (c.unicode() - u'A' + 10)) % 97;
        else
            return ValidezIBAN::NoValido;
    }
    resto = (resto * 100 + (iban[0].unicode() - u'A' + 10)) % 97;
    resto = (resto * 100 + (iban[1].unicode() - u'A' + 10)) % 97;
    resto = (resto * 100 + control) % 97;
    if (resto != 1)
        return ValidezIBAN::NoValido;
    // a Spanish account (twenty digits, as its shape has it) with its own control digits
    if (iban.startsWith(u"ES") && !controlCuentaEspanola(iban))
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

QString SinBlancos(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r' && c != QChar(0xA0))
            r += c;
    return r;
}

int LargoIBAN(QStringView pais)
{
    const Forma* forma = formaIBAN(pais);
    return forma ? forma->largo : 0;
}

bool CuentaEspanola(const QString& iban)
{
    const QString prefijo = SinBlancos(iban);
    if (prefijo.isEmpty() || prefijo.startsWith(QLatin1String("ES"), Qt::CaseInsensitive))
        return true;
    return !prefijo[0].isLetter();
}

std::optional<std::array<QString, 5>> PiezasCuenta(const QString& cuenta)
{
    // the boxes hold 24 characters: an IBAN of a longer country is no account of theirs
    constexpr qsizetype kCabenEnCajas = 24;
    constexpr std::array<qsizetype, 5> kLargos = {4, 4, 4, 2, 10};
    const QString texto = cuenta.toUpper();
    const int largo = LargoIBAN(texto);
    const bool iban =
        largo > 0 && largo <= kCabenEnCajas && texto.size() == largo && esCifra(texto[2]) && esCifra(texto[3]);
    if (!iban && !(texto.size() == 20 && sonCifras(texto)))
        return std::nullopt;
    std::array<QString, 5> piezas;
    qsizetype desde = 0;
    for (std::size_t i = iban ? 0 : 1; i < piezas.size(); ++i) {
        piezas[i] = texto.mid(desde, kLargos[i]);
        desde += kLargos[i];
    }
    return piezas;
}
