/*
 * Moves the label sheet between the settings store and the code that lays out labels or edits the
 * options. One table of keys and defaults, indexed by CajaHoja, serves both readers and the
 * writer: LeerHojaEtiquetas turns the stored texts into numbers, while LeerOpcionesEtiquetas and
 * GuardarOpcionesEtiquetas carry them as texts. The label counts derive from those numbers, and
 * AvanzarHoja walks a position through them. No sheet is kept here between calls, so each read
 * asks the store again.
 */
#include "labels/HojaEtiquetas.h"

#include "common/FormatoValores.h"
#include "platform/settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace etiquetas {

namespace {

// Entries are reached by position, so their order must follow CajaHoja; swapping two would compile
// and exchange two settings. The key names are those under which values are already stored, so
// renaming one makes its stored value unreachable.
const std::array<ClaveHoja, kCajasHoja>& Claves()
{
    static const std::array<ClaveHoja, kCajasHoja> claves{{
        {QStringLiteral("EtiTamañoPagAncho"), 210, 1, 999},
        {QStringLiteral("EtiTamañoPagAlto"), 297, 1, 999},
        {QStringLiteral("EtiMargenPagSuperior"), 9, 0, 99},
        {QStringLiteral("EtiMargenPagIzquierdo"), 0, 0, 99},
        {QStringLiteral("EtiMargenPagDerecho"), 0, 0, 99},
        {QStringLiteral("EtiMargenPagInferior"), 8, 0, 99},
        {QStringLiteral("EtiTamañoEtiAncho"), 70, 1, 999},
        {QStringLiteral("EtiTamañoEtiAlto"), 35, 1, 999},
        {QStringLiteral("EtiMargenEtiSuperior"), 1, 0, 99},
        {QStringLiteral("EtiMargenEtiIzquierdo"), 1, 0, 99},
        {QStringLiteral("EtiMargenEtiDerecho"), 1, 0, 99},
        {QStringLiteral("EtiMargenEtiInferior"), 1, 0, 99},
        {QStringLiteral("EtiDistanciaHorizontal"), 0, 0, 999},
        {QStringLiteral("EtiDistanciaVertical"), 0, 0, 999},
        {QStringLiteral("EtiTamañoFuente"), 10, 6, 99},
    }};
    return claves;
}

QString Leer(const QString& clave)
{
    return settings::GetSetting(kSeccionEtiquetas, clave);
}

// Whole labels in `largo`, as a 16-bit number: a count beyond its range (a label of a hundredth of a millimetre)
// is held at the range's end instead of overflowing.
int16_t Caben(float largo, float etiqueta)
{
    const float n = std::floor(largo / etiqueta);
    // 0 ÷ 0, as on a sheet whose lengths are all still 0, gives NaN, which clamp lets through and
    // whose cast to an integer is undefined.
    if (std::isnan(n))
        return 0;
    return int16_t(std::clamp(n, float(std::numeric_limits<int16_t>::min()), float(std::numeric_limits<int16_t>::max())));
}

} // namespace

const ClaveHoja& Clave(CajaHoja caja)
{
    return Claves()[caja];
}

// With the defaults, (210 − 0 − 0) ÷ 70 gives 3 labels across.
int16_t HojaEtiquetas::porFila() const
{
    return Caben(mm[PaginaAncho] - mm[MargenPaginaIzquierdo] - mm[MargenPaginaDerecho], mm[EtiquetaAncho]);
}

// With the defaults, (297 − 9 − 8) ÷ 35 gives 8 labels down.
int16_t HojaEtiquetas::porColumna() const
{
    return Caben(mm[PaginaAlto] - mm[MargenPaginaSuperior] - mm[MargenPaginaInferior], mm[EtiquetaAlto]);
}

HojaEtiquetas LeerHojaEtiquetas()
{
    HojaEtiquetas h;
    for (int i = 0; i < kCajasHoja; ++i) {
        const float valor = ValSimple(Leer(Claves()[i].clave));
        h.mm[i] = valor == 0 ? Claves()[i].predeterminado : valor;
    }
    const QString nombre = Leer(kClaveNombreFuente);
    h.fuente.nombre = nombre.isEmpty() ? kFuentePredeterminada : nombre;
    // Taken after the loop, so a font size stored as 0 or not at all has already become 10.
    h.fuente.tamano = h.mm[TamanoFuente];
    h.fuente.negrita = Leer(kClaveNegrita) == QLatin1String("Si");
    h.fuente.cursiva = Leer(kClaveCursiva) == QLatin1String("Si");
    h.fuente.subrayado = Leer(kClaveSubrayado) == QLatin1String("Si");
    return h;
}

int16_t EtiquetasPorFila()
{
    return LeerHojaEtiquetas().porFila();
}

int16_t EtiquetasPorColumna()
{
    return LeerHojaEtiquetas().porColumna();
}

// On a sheet of 3 by 8, (1, 3) steps to (2, 1), and (8, 3) steps to (1, 1) with true. The column
// is handled first because its overflow is what raises the row. With a count of 0 down, each step
// reports a new sheet.
bool AvanzarHoja(PosicionHoja& posicion, int16_t porFila, int16_t porColumna)
{
    posicion.columna = int16_t(posicion.columna + 1);
    if (posicion.columna > porFila) {
        posicion.fila = int16_t(posicion.fila + 1);
        posicion.columna = 1;
    }
    if (posicion.fila > porColumna) {
        posicion = PosicionHoja{};
        return true;
    }
    return false;
}

OpcionesEtiquetas LeerOpcionesEtiquetas()
{
    OpcionesEtiquetas o;
    for (int i = 0; i < kCajasHoja; ++i) {
        o.cajas[i] = Leer(Claves()[i].clave);
        // The test is for an empty text, not for the value 0 as in LeerHojaEtiquetas.
        if (o.cajas[i].isEmpty())
            o.cajas[i] = Formato(db::Variant(Claves()[i].predeterminado));
    }
    o.fuente = Leer(kClaveNombreFuente);
    o.negrita = Leer(kClaveNegrita) == QLatin1String("Si");
    o.cursiva = Leer(kClaveCursiva) == QLatin1String("Si");
    o.subrayado = Leer(kClaveSubrayado) == QLatin1String("Si");
    return o;
}

void GuardarOpcionesEtiquetas(const OpcionesEtiquetas& o)
{
    // The readers compare with exactly "Si", so the spelling here must match theirs.
    const auto bandera = [](bool b) { return b ? QStringLiteral("Si") : QStringLiteral("No"); };
    // Keys are written one after another; an error from one leaves those after it unwritten.
    for (int i = 0; i < kCajasHoja; ++i)
        settings::SaveSetting(kSeccionEtiquetas, Claves()[i].clave, o.cajas[i]);
    settings::SaveSetting(kSeccionEtiquetas, kClaveNombreFuente, o.fuente);
    settings::SaveSetting(kSeccionEtiquetas, kClaveNegrita, bandera(o.negrita));
    settings::SaveSetting(kSeccionEtiquetas, kClaveCursiva, bandera(o.cursiva));
    settings::SaveSetting(kSeccionEtiquetas, kClaveSubrayado, bandera(o.subrayado));
}

QString TextoMedida(const QString& texto)
{
    // Kept empty so that the box is stored empty and shows its default when the options are read
    // again.
    if (texto.isEmpty())
        return texto;
    return Formato(db::Variant(ValSimple(texto)));
}

} // namespace etiquetas
