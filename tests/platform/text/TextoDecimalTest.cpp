#include "platform/text/TextoDecimal.h"

#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

namespace {

// The value's significant digits without the zeros that end them, and the power of ten of the last one.
std::pair<QString, int> Normal(const textodecimal::Decimal& d)
{
    QString digitos = d.digitos;
    int exponente = d.exponente;
    while (digitos.size() > 1 && digitos.endsWith(u'0')) {
        digitos.chop(1);
        ++exponente;
    }
    return {digitos, exponente};
}

// The digits of a value rounded to `cifras` significant digits by the decimal conversion of Qt, halves up.
std::pair<QString, int> Referencia(double a, int cifras)
{
    const QString s = QString::number(a, 'e', cifras - 1);
    const int e = int(s.indexOf(u'e'));
    QString mantisa = s.left(e);
    mantisa.remove(u'.');
    textodecimal::Decimal d;
    d.digitos = mantisa;
    d.exponente = s.mid(e + 1).toInt() - (cifras - 1);
    return Normal(d);
}

// Every Single and Double gives the digits of the value rounded to its kind's significant digits: the shortest
// digits that give it back when they are no more, the full conversion otherwise (halves included).
TEST(TextoDecimalTest, TheDigitsOfAValueAreItsRoundedDigitsWhateverWayTheyAreFound)
{
    std::mt19937_64 azar(20261215);
    std::uniform_int_distribution<uint32_t> bits;
    std::uniform_int_distribution<int> centimos(-100000000, 100000000);
    int probados = 0;
    for (int i = 0; i < 200000; ++i) {
        float f = 0;
        if (i % 2 == 0) {
            const uint32_t b = bits(azar);
            std::memcpy(&f, &b, sizeof f);
        } else {
            f = float(centimos(azar)) / 100.0f; // amounts typed to the cent
        }
        const double a = std::fabs(double(f));
        if (!std::isfinite(a) || a == 0 || a >= 1e7)
            continue;
        ++probados;
        ASSERT_EQ(Normal(textodecimal::DeDouble(double(f), 7)), Referencia(a, 7)) << a;
        ASSERT_EQ(Normal(textodecimal::DeDouble(a * 1.1, 15)), Referencia(a * 1.1, 15)) << a * 1.1;
    }
    EXPECT_GT(probados, 100000);
    // a half at the last digit of the value: the full conversion, away from zero
    EXPECT_EQ(Normal(textodecimal::DeDouble(1234566.5, 7)), (std::pair<QString, int>{QStringLiteral("1234567"), 0}));
}

// The text in one pass is the rounding, the parts and the grouping joined, for every kind of value and decimals.
TEST(TextoDecimalTest, TheTextInOnePassIsTheRoundedPartsJoined)
{
    const auto unido = [](const textodecimal::Decimal& d, int minimo, int maximo, bool agrupar) {
        auto partes = textodecimal::Separar(textodecimal::Redondear(d, maximo), maximo);
        while (partes.fraccion.size() > minimo && partes.fraccion.endsWith(u'0'))
            partes.fraccion.chop(1);
        const bool cero = partes.entero == QLatin1String("0") && !partes.fraccion.contains(QRegularExpression("[1-9]"));
        QString s = partes.negativo && !cero ? QStringLiteral("-") : QString();
        s += agrupar ? textodecimal::Agrupar(partes.entero, u'.') : partes.entero;
        if (!partes.fraccion.isEmpty())
            s += u',' + partes.fraccion;
        return s;
    };
    std::mt19937_64 azar(7);
    std::uniform_real_distribution<double> exponente(-9, 12);
    const std::pair<int, int> decimales[] = {{0, 0}, {2, 2}, {0, 2}, {2, 6}, {3, 3}, {0, 9}};
    for (int i = 0; i < 50000; ++i) {
        const double v = (i % 3 == 0 ? -1 : 1) * std::pow(10.0, exponente(azar));
        for (const auto& [minimo, maximo] : decimales) {
            const auto d = textodecimal::DeDouble(i % 2 ? double(float(v)) : v, i % 2 ? 7 : 15);
            ASSERT_EQ(textodecimal::Texto(d, minimo, maximo, i % 5 != 0, u'.', u','),
                      unido(d, minimo, maximo, i % 5 != 0))
                << v << " " << minimo << " " << maximo;
        }
    }
    for (double v : {0.0, -0.0, 0.004, -0.004, 0.005, -0.005, 999.995, -999.995, 1e15, 123456789012.5})
        EXPECT_EQ(textodecimal::Texto(textodecimal::DeDouble(v, 15), 2, 2, true, u'.', u','),
                  unido(textodecimal::DeDouble(v, 15), 2, 2, true))
            << v;
    EXPECT_EQ(textodecimal::Texto(textodecimal::DeDiezMilesimas(-12345678), 2, 2, true, u'.', u','),
              QStringLiteral("-1.234,57"));
}

} // namespace
