#include "common/FormatoValores.h"

#include "common/RutinasVentana.h"
#include "common/TextoControl.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/text/NumberTexts.h"
#include "platform/text/TextoDecimal.h"
#include "platform/ui/Dialogos.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

using db::TipoVariant;
using db::Variant;

namespace {

constexpr int ErrArgumentoNoValido = 5;
constexpr int kCifrasSingle = 7;
constexpr int kCifrasDouble = 15;

// Decimals written for a format code: {fixed, maximum}.
struct Decimales
{
    int minimo;
    int maximo;
};

Decimales decimalesDeCodigo(int tipo)
{
    switch (tipo) {
    case FormatoPesetas:
        return {gDecimalesPesetas, gDecimalesPesetas};
    case FormatoEuros:
        return {gDecimalesEuros, gDecimalesEuros};
    case FormatoCantidades:
        return {gDecimalesCantidades, gDecimalesCantidades};
    case FormatoDescuento:
        return {gDecimalesDescuento, gDecimalesDescuento};
    case FormatoTotalDocumento:
        return {gDecimalesTotalDocumento, gDecimalesTotalDocumento};
    case FormatoPrecision:
        return {2, 6};
    default:
        return {0, 0};
    }
}

textodecimal::Decimal decimalDe(const Variant& valor)
{
    switch (valor.tipo()) {
    case TipoVariant::Single:
        return textodecimal::DeDouble(valor.toDouble(), kCifrasSingle);
    case TipoVariant::Currency:
        return textodecimal::DeDiezMilesimas(static_cast<qint64>(std::llround(valor.toCurrency() * 10000.0)));
    default:
        return textodecimal::DeDouble(valor.toDouble(), kCifrasDouble);
    }
}

// Ten to the n, exact, for 0 <= n <= 22.
double Potencia10(int n)
{
    static const double potencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return n >= 0 && n <= 22 ? potencias[n] : std::pow(10.0, n);
}

// The exponent of the first significant digit of a > 0.
int Exponente(double a)
{
    int e = 0;
    if (a >= 1) {
        while (e < 22 && a >= Potencia10(e + 1))
            ++e;
        return e;
    }
    e = int(std::floor(std::log10(a)));
    if (std::pow(10.0, e) > a)
        --e;
    else if (std::pow(10.0, e + 1) <= a)
        ++e;
    return e;
}

constexpr int kDecimalesCortos = 6;

// |valor| times ten to `decimales`, rounded half away from zero on the decimal digits the user sees, in whole
// numbers: what textodecimal::Texto rounds from decimalDe, for the values that tills and documents format most
// (whole numbers, and Singles with up to six decimals shown). Nothing for any other value, or when a Single lies
// too near a half of its seventh digit for binary arithmetic to tell: the caller then writes the digits as text.
std::optional<quint64> Redondeado(const Variant& valor, int decimales)
{
    const double a = std::fabs(valor.toDouble());
    if (valor.tipo() != TipoVariant::Single && valor.tipo() != TipoVariant::Double)
        return std::nullopt;
    // a whole value is its own digits, with a Single's seven as with a Double's fifteen
    if (a == std::floor(a) && a < 1e12)
        return quint64(a) * quint64(Potencia10(decimales));
    if (valor.tipo() != TipoVariant::Single || !(a >= 1e-5 && a < 1e6))
        return std::nullopt;
    const int k = kCifrasSingle - 1 - Exponente(a); // the seventh digit stands at 10^-k, 1 <= k <= 11
    const double m = a * Potencia10(k);
    if (!(m >= 1e6 && m < 1e7) || std::fabs(m - std::floor(m) - 0.5) < 1e-6)
        return std::nullopt;
    const auto digitos = quint64(std::floor(m + 0.5));
    if (k <= decimales)
        return digitos * quint64(Potencia10(decimales - k));
    const auto q = quint64(Potencia10(k - decimales));
    return (digitos + q / 2) / q;
}

// The text of `n` units of 10^-decimales, as textodecimal::Texto writes a rounded value: the whole part grouped by
// threes, the decimals beyond `minimo` that are zeros dropped, "-" only in front of a value that is not zero.
QString TextoRedondeado(bool negativo, quint64 n, Decimales d)
{
    char16_t cifras[24];
    int total = 0;
    for (quint64 resto = n; resto > 0 || total <= d.maximo; resto /= 10)
        cifras[total++] = char16_t(u'0' + resto % 10); // from the last digit on
    int desde = 0;                                     // the decimals without the zeros beyond the minimum
    while (desde < d.maximo - std::max(d.minimo, 0) && cifras[desde] == u'0')
        ++desde;
    const QChar miles = numtext::separadorMiles();
    char16_t texto[48];
    int t = 0;
    if (negativo && n != 0)
        texto[t++] = u'-';
    for (int i = total - 1; i >= d.maximo; --i) {
        texto[t++] = cifras[i];
        if (i > d.maximo && (i - d.maximo) % 3 == 0)
            texto[t++] = miles.unicode();
    }
    if (desde < d.maximo) {
        texto[t++] = numtext::separadorDecimal().unicode();
        for (int i = d.maximo - 1; i >= desde; --i)
            texto[t++] = cifras[i];
    }
    return QString(reinterpret_cast<const QChar*>(texto), t);
}

// "###,###,###,##0" followed by the decimals: grouped whole part, `minimo` decimals always written and up
// to `maximo` when significant.
QString conPatron(const Variant& valor, Decimales d)
{
    const double v = valor.toDouble();
    if (!std::isfinite(v))
        return valor.toString();
    if (d.maximo >= 0 && d.maximo <= kDecimalesCortos)
        if (const auto n = Redondeado(valor, d.maximo))
            return TextoRedondeado(std::signbit(v), *n, d);
    return textodecimal::Texto(decimalDe(valor), d.minimo, d.maximo, true, numtext::separadorMiles(),
                               numtext::separadorDecimal());
}

bool esEntero(const Variant& valor)
{
    const double v = valor.tipo() == TipoVariant::Currency ? valor.toCurrency() : valor.toDouble();
    return std::isfinite(v) && v == std::floor(v);
}

QString numeroReal(const Variant& valor, std::optional<int> tipo)
{
    if (tipo)
        return conPatron(valor, decimalesDeCodigo(*tipo));
    if (esEntero(valor))
        return conPatron(valor, {0, 0});
    return valor.toString();
}

QString numeroEntero(const Variant& valor, std::optional<int> tipo)
{
    const qint64 n = valor.toLong();
    if (tipo == FormatoCodigo) {
        const QString digitos = QStringLiteral("%1").arg(n < 0 ? -n : n, 5, 10, QChar(u'0'));
        return n < 0 ? QStringLiteral("-") + digitos : digitos;
    }
    return QString::number(n);
}

// A number of the program's texts, or nothing: the failures of the conversion are the caller's zero.
template <typename F> auto sinFallo(F&& conversion) -> decltype(conversion())
{
    try {
        return conversion();
    } catch (const ErrorJurn&) {
        return {};
    }
}

bool esFecha(const QString& texto)
{
    try {
        Variant(texto).toFecha();
        return true;
    } catch (const ErrorJurn&) {
        return false;
    }
}

// ValorFormateado of a Single: its decimal value with 7 significant digits, rounded half away from zero to
// `decimales`, worked out in whole numbers. Nothing when the value lies too near a half for binary arithmetic
// to tell (or is too large for this path): the caller then goes through the text.
std::optional<double> SimpleFormateado(double valor, int decimales)
{
    const double a = std::fabs(valor);
    if (a == 0)
        return 0.0;
    if (!(a < 1e6) || decimales > 9)
        return std::nullopt;
    const int k = kCifrasSingle - 1 - Exponente(a); // the 7th digit stands at 10^-k
    const double m = k >= 0 ? a * Potencia10(k) : a / Potencia10(-k);
    const double fraccion = m - std::floor(m);
    if (std::fabs(fraccion - 0.5) < 1e-6)
        return std::nullopt;
    const qint64 digitos = qint64(std::floor(m + 0.5));
    double r;
    if (k <= decimales) {
        r = double(digitos) / Potencia10(k);
    } else if (k - decimales >= 8) {
        r = 0; // seven digits all beyond the decimals shown, the first below a half
    } else {
        const qint64 q = qint64(Potencia10(k - decimales));
        r = double((digitos + q / 2) / q) / Potencia10(decimales);
    }
    if (r == 0)
        return 0.0;
    return valor < 0 ? -r : r;
}

// ValorFormateado of a Double that already has no more decimals than shown (12,5 or 3 to two decimals): the
// value itself. Nothing for any other.
std::optional<double> DobleFormateado(double valor, int decimales)
{
    const double escala = Potencia10(decimales);
    const double n = std::nearbyint(valor * escala);
    if (!(std::fabs(n) < 1e15) || n / escala != valor)
        return std::nullopt;
    return valor == 0 ? 0.0 : valor;
}

} // namespace

QString Formato(const Variant& valor, std::optional<int> tipo)
{
    switch (valor.tipo()) {
    case TipoVariant::Empty:
    case TipoVariant::Null:
        return QString();
    case TipoVariant::Integer:
    case TipoVariant::Long:
        return numeroEntero(valor, tipo);
    case TipoVariant::Single:
    case TipoVariant::Double:
    case TipoVariant::Currency:
        return numeroReal(valor, tipo);
    case TipoVariant::Date: {
        const double dias = valor.toFecha();
        if (dias == 0)
            return QString();
        return Variant::fechaDesdeDias(dias).toString(QStringLiteral("dd-MM-yyyy"));
    }
    case TipoVariant::String:
        return valor.toString();
    case TipoVariant::Boolean:
        return valor.toBool() ? QStringLiteral("Si") : QStringLiteral("No");
    case TipoVariant::Byte:
        return QString::number(valor.toByte());
    }
    return valor.texto();
}

QString FormatoCompleto(const Variant& valor, int tipo)
{
    const bool real = valor.tipo() == TipoVariant::Single || valor.tipo() == TipoVariant::Double ||
                      valor.tipo() == TipoVariant::Currency;
    if (!real || !std::isfinite(valor.toDouble()))
        return Formato(valor, tipo);
    const Decimales d = decimalesDeCodigo(tipo);
    // the digits the value holds reach down to its exponent: so many decimals lose none of them
    return conPatron(valor, {d.minimo, std::max(d.maximo, -decimalDe(valor).exponente)});
}

double ValorFormateado(const Variant& valor, int tipo)
{
    std::optional<double> r;
    switch (valor.tipo()) {
    case TipoVariant::Empty:
    case TipoVariant::Null:
        return 0;
    case TipoVariant::Integer:
    case TipoVariant::Long:
    case TipoVariant::Byte:
        return double(valor.toLong());
    case TipoVariant::Single:
        r = SimpleFormateado(valor.toDouble(), decimalesDeCodigo(tipo).maximo);
        break;
    case TipoVariant::Double:
        if (std::isfinite(valor.toDouble()))
            r = DobleFormateado(valor.toDouble(), decimalesDeCodigo(tipo).maximo);
        break;
    default:
        break;
    }
    return r ? *r : ValDoble(Formato(valor, tipo));
}

namespace {

// RedondeadoUnaVez of a = |valor| to `decimales`, worked out in binary, for the figures a price or an amount takes
// (below 10^7, so that a × 10^decimales, which keeps at most seven digits, is below 10^7 too): that product lies
// within 10^-8 of the fifteen figures the text rounds, and rounds as they do unless it stands that near a half, and
// the quotient of the whole number by 10^decimales, both exact, is the double the text reads. Nothing near a half or
// for any other value: the caller then rounds the text.
std::optional<float> RedondeadoEnBinario(double a, int decimales)
{
    if (!(a < 1e7) || decimales > 22)
        return std::nullopt;
    const double escala = Potencia10(decimales);
    const double m = a * escala;
    const double entero = std::floor(m);
    const double fraccion = m - entero;
    if (std::fabs(fraccion - 0.5) < 1e-6)
        return std::nullopt;
    return float((fraccion > 0.5 ? entero + 1 : entero) / escala);
}

// A number rounded once to what a Single shows of it with at most `maximo` decimals.
float RedondeadoUnaVez(double valor, int maximo)
{
    if (!std::isfinite(valor) || valor == 0)
        return float(valor);
    // the decimal value, whose fifteen digits are the typed ones, rounded once where the Single is shown
    const int decimales = std::clamp(kCifrasSingle - 1 - Exponente(std::fabs(valor)), 0, std::max(0, maximo));
    if (const std::optional<float> r = RedondeadoEnBinario(std::fabs(valor), decimales))
        return valor < 0 && *r != 0 ? -*r : *r; // a figure that rounds to nothing is 0, never -0
    const textodecimal::Partes partes = textodecimal::Separar(
        textodecimal::Redondear(textodecimal::DeDouble(valor, kCifrasDouble), decimales), decimales);
    double redondeado = (partes.fraccion.isEmpty() ? partes.entero : partes.entero + u'.' + partes.fraccion).toDouble();
    if (redondeado > std::numeric_limits<float>::max())
        redondeado = std::numeric_limits<double>::infinity(); // no Single holds it: the conversion would be undefined
    return float(partes.negativo ? -redondeado : redondeado);
}

// The value typed, rounded once to what a Single shows of it with at most `maximo` decimals.
float TecleadoRedondeado(const QString& texto, int maximo)
{
    const float leido = ValSimple(texto);
    if (leido == 0 || !std::isfinite(leido))
        return leido;
    const double valor = ValTecleadoDoble(texto);
    return valor == 0 ? leido : RedondeadoUnaVez(valor, maximo);
}

} // namespace

float ValTecleado(const QString& texto, int tipo)
{
    return TecleadoRedondeado(texto, decimalesDeCodigo(tipo).maximo);
}

float ValTecleado(const QString& texto)
{
    return TecleadoRedondeado(texto, std::numeric_limits<int>::max());
}

double ValTecleadoDoble(const QString& texto)
{
    return ValDoble(texto.startsWith(u"--") ? texto.mid(2) : texto);
}

float RedondeoTecleado(double valor, int tipo)
{
    return RedondeadoUnaVez(valor, decimalesDeCodigo(tipo).maximo);
}

float RedondeoTecleado(double valor)
{
    return RedondeadoUnaVez(valor, std::numeric_limits<int>::max());
}

bool EsNumero(const QString& texto)
{
    try {
        Variant(texto).toDouble();
        return true;
    } catch (const ErrorJurn&) {
        return false;
    }
}

double ValDoble(const QString& texto)
{
    if (texto.isEmpty())
        return 0;
    return sinFallo([&] { return Variant(texto).toDouble(); });
}

float ValSimple(const QString& texto)
{
    if (texto.isEmpty() || texto == u"-")
        return 0;
    // the totals read every cell of a ticket on each line added: the usual text is read without a copy
    if (!texto.startsWith(u"--"))
        return sinFallo([&] { return Variant(texto).toSingle(); });
    const QString t = texto.mid(2);
    if (t.isEmpty())
        return 0;
    return sinFallo([&] { return Variant(t).toSingle(); });
}

int16_t ValEntero(const QString& texto)
{
    if (texto.isEmpty())
        return 0;
    return sinFallo([&] { return Variant(texto).toInteger(); });
}

int32_t ValLargo(const QString& texto)
{
    if (texto.isEmpty())
        return 0;
    return sinFallo([&] { return Variant(texto).toLong(); });
}

uint8_t ValByte(const QString& texto)
{
    if (texto.isEmpty())
        return 0;
    return Variant(texto).toByte();
}

Variant ValFecha(const QString& texto)
{
    if (texto.isEmpty())
        return Variant::fecha(0);
    return Variant::fecha(Variant(texto).toFecha());
}

std::optional<QString> FechaValidada(const QString& texto)
{
    if (texto.isEmpty())
        return QString();
    QString s = texto;
    if (!esFecha(s) && s.size() >= 6)
        s = s.left(2) + u'-' + s.mid(2, 2) + u'-' + s.mid(4);
    if (!esFecha(s))
        return std::nullopt;
    return Formato(ValFecha(s));
}

void ValidarFecha(QWidget* control)
{
    const QString texto = TextoDe(control);
    if (texto.isEmpty())
        return;
    if (const auto fecha = FechaValidada(texto)) {
        PonerTexto(control, *fecha);
        return;
    }
    const QWidget* ventana = VentanaDeControl(control);
    dlg::MsgBox(QStringLiteral("Fecha incorrecta."), dlg::Icono::Informacion, dlg::Botones::Aceptar,
                ventana ? ventana->windowTitle() : QString());
    if (control)
        control->setFocus();
}

int32_t CodigoDeTexto(const QString& texto)
{
    const qsizetype guion = texto.indexOf(u'-');
    if (guion <= 0)
        throw ErrorJurn(ErrArgumentoNoValido, QStringLiteral("Llamada a procedimiento o argumento no válidos"));
    return ValLargo(texto.left(guion - 1));
}

QString QuitarParentesis(const QString& texto)
{
    const qsizetype abre = texto.indexOf(u'(');
    if (texto.isEmpty() || !texto.endsWith(u')') || abre < 0)
        return texto;
    QString r = texto.left(abre);
    while (r.endsWith(u' '))
        r.chop(1);
    return r;
}

QString FechaSQL(const Variant& fecha)
{
    const QDate d = fecha.toDate();
    return u'#' + d.toString(QStringLiteral("MM/dd/yyyy")) + u'#';
}

bool EsBisiesto(int16_t anio)
{
    return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
}

int16_t DiasDelMes(int16_t mes, int16_t anio)
{
    switch (mes) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 2:
        return EsBisiesto(anio) ? 29 : 28;
    default:
        return 30;
    }
}

namespace {

bool CodigoAusente(const db::Variant& valor)
{
    return valor.sinValor() || (valor.esTexto() ? ValLargo(valor.texto()) == 0 : valor.toLong() == 0);
}

} // namespace

QString FormatoCodigoPostal(const db::Variant& valor)
{
    if (CodigoAusente(valor))
        return QString();
    return Formato(valor.esTexto() ? db::Variant(ValLargo(valor.texto())) : valor, FormatoCodigo);
}

QString TextoCodigoOpcional(const db::Variant& valor)
{
    return CodigoAusente(valor) ? QString() : Formato(valor);
}
