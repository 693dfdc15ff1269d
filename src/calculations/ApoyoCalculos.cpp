#include "calculations/ApoyoCalculos.h"

#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/DbError.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>

namespace calculos {

namespace {
constexpr int ErrSinEmpresa = 91;
}

db::Database& BaseDatos()
{
    if (!gBD || !gBD->isOpen())
        throw ErrorJurn(ErrSinEmpresa, QStringLiteral("No hay ninguna empresa abierta."));
    return *gBD;
}

namespace {

// Decimals that Formato writes for a format type; -1 for the type with a variable count.
int DecimalesDe(int tipo)
{
    switch (tipo) {
    case FormatoPesetas:
        return gDecimalesPesetas;
    case FormatoEuros:
        return gDecimalesEuros;
    case FormatoCantidades:
        return gDecimalesCantidades;
    case FormatoDescuento:
        return gDecimalesDescuento;
    case FormatoTotalDocumento:
        return gDecimalesTotalDocumento;
    case FormatoPrecision:
        return -1;
    default:
        return 0;
    }
}

constexpr double kPotencias[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                                 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
constexpr uint64_t kPotenciasEnteras[] = {1ull,
                                          10ull,
                                          100ull,
                                          1000ull,
                                          10000ull,
                                          100000ull,
                                          1000000ull,
                                          10000000ull,
                                          100000000ull,
                                          1000000000ull,
                                          10000000000ull,
                                          100000000000ull,
                                          1000000000000ull,
                                          10000000000000ull,
                                          100000000000000ull,
                                          1000000000000000ull,
                                          10000000000000000ull};

// floor(log10(a)) for 1e-9 <= a < 1e7, by comparison with the powers of ten (a logarithm per rounded value
// was the larger part of a document total's cost); the loop below corrects an off-by-one at a boundary.
int PotenciaDiez(double a)
{
    constexpr double kInversas[] = {1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9};
    if (a >= 1) {
        int p = 6;
        while (p > 0 && a < kPotencias[p])
            --p;
        return p;
    }
    int q = 1;
    while (q < 9 && a < kInversas[q - 1])
        ++q;
    return -q;
}

// A value that already stands at its shown decimals (a stored price, a whole quantity, a discount) is itself:
// the nearest number of that many decimals, k / 10^decimals with k below 10^7, reads back as the same Single.
// Such a number has at most seven significant digits and lies closer to the value than half the spacing of
// seven-digit numbers, so it is also what the seven digits Formato writes round to. Below 10^-3 a Single's
// spacing can exceed that half spacing, so small values take the long way.
std::optional<float> YaRedondeado(float valor, int decimales)
{
    const double a = std::fabs(static_cast<double>(valor));
    if (decimales < 0 || decimales > 9 || !(a >= 1e-3 && a < 1e6))
        return std::nullopt;
    const double escalado = a * kPotencias[decimales];
    if (escalado >= 1e7)
        return std::nullopt;
    const float f = static_cast<float>(std::round(escalado) / kPotencias[decimales]);
    if (f != static_cast<float>(a))
        return std::nullopt;
    return std::signbit(valor) ? -f : f;
}

// The same number as ValSimple(Formato(single, type)) without building the texts: the value's seven
// significant digits (correctly rounded from its exact binary value, as Formato writes a Single), rounded
// half away from zero to the decimals, read back as the nearest double and then the nearest Single. An exact
// tie at the seventh digit, values of 10^7 or more and values below 10^-9 are left to the texts (nullopt).
std::optional<float> RedondeoDirecto(float valor, int decimales)
{
    if (valor == 0)
        return 0.0f;
    if (const auto ya = YaRedondeado(valor, decimales))
        return ya;
    const float a = std::fabs(valor);
    if (!std::isfinite(a) || a >= 1e7f || a < 1e-9f || decimales < 0 || decimales > 9)
        return std::nullopt;
    int exponenteBinario = 0;
    const float fraccion = std::frexp(a, &exponenteBinario);
    const auto mantisa = static_cast<uint64_t>(std::ldexp(fraccion, 24)); // a = mantisa x 2^e, exact
    const int e = exponenteBinario - 24;
    // k: the power of ten that brings the value to seven whole digits.
    int k = 6 - PotenciaDiez(static_cast<double>(a));
    uint64_t q = 0;
    bool subir = false;
    for (int intento = 0; intento < 3; ++intento) {
        if (k < 0 || k > 16)
            return std::nullopt;
        unsigned __int128 n = static_cast<unsigned __int128>(mantisa) * kPotenciasEnteras[k];
        unsigned __int128 resto = 0;
        unsigned __int128 mitad = 0;
        if (e >= 0) {
            n <<= e;
        } else {
            const int s = -e;
            resto = n & ((static_cast<unsigned __int128>(1) << s) - 1);
            mitad = static_cast<unsigned __int128>(1) << (s - 1);
            n >>= s;
        }
        q = static_cast<uint64_t>(n);
        if (q >= 10000000) {
            --k;
            continue;
        }
        if (q < 1000000) {
            ++k;
            continue;
        }
        if (resto != 0 && resto == mitad)
            return std::nullopt;
        subir = resto > mitad;
        break;
    }
    if (q < 1000000 || q >= 10000000)
        return std::nullopt;
    int64_t cifras = static_cast<int64_t>(q) + (subir ? 1 : 0);
    if (cifras == 10000000) {
        cifras = 1000000;
        --k;
    }
    // The value is cifras x 10^-k.
    double resultado = 0;
    if (k <= decimales) {
        resultado = k >= 0 ? static_cast<double>(cifras) / kPotencias[k] : static_cast<double>(cifras) * 10.0;
    } else {
        const int quitar = k - decimales;
        const int64_t r = quitar > 7 ? 0
                                     : (cifras + 5 * static_cast<int64_t>(kPotenciasEnteras[quitar - 1])) /
                                           static_cast<int64_t>(kPotenciasEnteras[quitar]);
        if (r == 0)
            return 0.0f;
        resultado = static_cast<double>(r) / kPotencias[decimales];
    }
    const float f = static_cast<float>(resultado);
    return std::signbit(valor) ? -f : f;
}

} // namespace

double UnidadMoneda()
{
    const int decimales = DecimalesDe(gTipoMoneda);
    return decimales > 0 && decimales < 17 ? 1.0 / kPotencias[decimales] : 1.0;
}

namespace {
constexpr double kImporteCalculable = 1e12;
constexpr double kImporteMaximo = 1e7;
} // namespace

bool ImporteAdmitido(double importe)
{
    return std::fabs(importe) < kImporteCalculable; // false for NaN and infinities
}

double ImporteMayorAdmitido()
{
    return kImporteCalculable - UnidadMoneda();
}

double ImporteMaximo()
{
    return kImporteMaximo;
}

bool ImporteEnLimite(double importe)
{
    return std::fabs(importe) <= kImporteMaximo; // false for NaN and infinities
}

bool TecleadoEnLimite(const QString& texto)
{
    // at the size of the limit every box keeps the whole units, whatever decimals it shows
    return ImporteEnLimite(RedondeoTecleado(ValTecleadoDoble(texto)));
}

QString RechazoImporte()
{
    const QString limite = Formato(db::Variant(ImporteMaximo()), gTipoMoneda);
    return QStringLiteral("El importe es demasiado grande para un documento: no puede pasar de %1.").arg(limite);
}

void RechazarImporte()
{
    throw ErrorJurn(db::ErrDesbordamiento, RechazoImporte());
}

bool DescuentoAdmitido(double porcentaje)
{
    return std::isfinite(porcentaje) && porcentaje <= 100.0;
}

QString RechazoDescuento()
{
    return QStringLiteral("El descuento no puede pasar del 100 %.");
}

long long Unidades(double importe)
{
    if (!ImporteAdmitido(importe))
        RechazarImporte();
    return std::llround(importe / UnidadMoneda());
}

long long UnidadesEnteras(double unidades)
{
    if (!(std::fabs(unidades) <= 9007199254740992.0))
        RechazarImporte();
    return std::llround(unidades);
}

long long UnidadesMostradas(float importe)
{
    if (!ImporteAdmitido(importe))
        RechazarImporte();
    return Unidades(ValorFormateado(db::Variant(importe), gTipoMoneda));
}

namespace {

unsigned long long Magnitud(long long unidades)
{
    return unidades < 0 ? 0ull - static_cast<unsigned long long>(unidades) : unidades;
}

} // namespace

long long PasoMostrado(long long unidades)
{
    const int decimales = std::clamp(DecimalesDe(gTipoMoneda), 0, 9);
    int cifras = 0; // of the whole part
    for (unsigned long long entero = Magnitud(unidades) / kPotenciasEnteras[decimales]; entero != 0; entero /= 10)
        ++cifras;
    return static_cast<long long>(kPotenciasEnteras[std::clamp(cifras + decimales - 7, 0, decimales)]);
}

long long UnidadesComoTotal(long long unidades)
{
    const unsigned long long todo = Magnitud(unidades);
    const auto paso = static_cast<unsigned long long>(PasoMostrado(unidades));
    const auto redondeado = static_cast<long long>((todo + paso / 2) / paso * paso);
    return unidades < 0 ? -redondeado : redondeado;
}

float Redondear(const db::Variant& valor, int tipo)
{
    if (valor.sinValor())
        return 0;
    if (valor.tipo() == db::TipoVariant::Single)
        if (const auto r = RedondeoDirecto(valor.toSingle(), DecimalesDe(tipo)))
            return *r;
    return ValSimple(Formato(valor, tipo));
}

float RedondearEnTotal(float parte, double total)
{
    const float mostrada = Redondear(parte, gTipoMoneda);
    if (!ImporteAdmitido(parte) || !ImporteAdmitido(total))
        return mostrada;
    const double unidades = double(parte) / UnidadMoneda();
    const long long paso = PasoMostrado(std::llround(total / UnidadMoneda()));
    if (PasoMostrado(std::llround(unidades)) <= paso)
        return mostrada;
    // no half of such a step is a Single's value: it rounds the same whichever way a tie would go
    return float(double(std::llround(unidades / double(paso)) * paso) * UnidadMoneda());
}

double LeerDoble(const db::Variant& valor, std::optional<int> tipo)
{
    return ValDoble(Formato(valor, tipo));
}

db::Recordset Instantanea(const QString& sql, const std::vector<db::Variant>& parametros)
{
    return BaseDatos().openRecordset(sql, db::TipoRecordset::Snapshot, parametros);
}

ClaveTabla PrimeraClave(const QString& tabla)
{
    // The keys of the open company's tables, kept while the same company stays open: a table's first index
    // does not change while it is open, and the totals ask for it at every document.
    static std::weak_ptr<db::Database> empresa;
    static QHash<QString, ClaveTabla> claves;
    db::Database& bd = BaseDatos();
    if (empresa.lock() != gBD) {
        claves.clear();
        empresa = gBD;
    }
    if (const auto it = claves.constFind(tabla); it != claves.constEnd())
        return *it;
    const auto def = bd.tableDef(tabla);
    if (!def)
        db::Lanzar(db::ErrTablaNoExiste, tabla);
    const db::IndexDef* indice = def->primerIndice();
    if (!indice || indice->campos.isEmpty())
        db::Lanzar(db::ErrIndiceNoExiste, tabla);
    const ClaveTabla clave{indice->nombre, indice->campos.front()};
    claves.insert(tabla, clave);
    return clave;
}

int PosicionCampo(const db::Lectura& lectura, const QString& nombre)
{
    for (int i = 0; i < lectura.numeroCampos(); ++i)
        if (lectura.nombreCampo(i).compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

db::Variant CampoSeguro(const db::Lectura& lectura, int posicion)
{
    if (posicion < 0)
        return {};
    try {
        return lectura.campo(posicion);
    } catch (const ErrorJurn&) {
        return {};
    }
}

db::Variant ClaveNumerica(const db::Variant& clave)
{
    const double v = clave.toDouble();
    if (std::isfinite(v) && v == std::floor(v) && v >= std::numeric_limits<int32_t>::min() &&
        v <= std::numeric_limits<int32_t>::max())
        return db::Variant(static_cast<int32_t>(v));
    return db::Variant(v);
}

} // namespace calculos
