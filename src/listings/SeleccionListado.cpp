/*
 * Works out, from a table definition, a row number and a field name, the rules the two bound boxes
 * of a selection row follow, and writes a decimal bound in its final form. ReglasDeFila sets the
 * computed row apart first; for the others it takes the class that ClaseDeCampo gives the field's
 * type and picks length, key filter and normalisation by it. No result is stored here, so a window
 * can ask again at each key or change of field.
 */
#include "listings/SeleccionListado.h"

#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "listings/CamposCalculados.h"

namespace listados {

namespace {

constexpr int kLongitudNumero = 9;
constexpr int kLongitudFecha = 10;
constexpr int kLongitudSiNo = 2;
// The defined size of the fields that are not text, as the stored files give it.
constexpr int kTamanoMoneda = 8;
constexpr int kTamanoByte = 1;

// Limits the fields of class Otro only: a text gets its own defined size, a currency 8 characters,
// a byte 1.
int TamanoDefinido(const db::FieldDef& campo)
{
    switch (campo.tipo) {
    case db::TipoCampo::Text:
        return campo.tamano;
    case db::TipoCampo::Currency:
        return kTamanoMoneda;
    case db::TipoCampo::Byte:
        return kTamanoByte;
    default:
        return 0; // a memo has no limit
    }
}

ReglasFila Reglas(ClaseFila clase, int longitud, FiltroTecla filtro, Normalizacion normalizar)
{
    ReglasFila r;
    r.clase = clase;
    r.longitud = longitud;
    r.filtro = filtro;
    r.normalizar = normalizar;
    return r;
}

} // namespace

ClaseFila ClaseDeCampo(const db::FieldDef& campo)
{
    switch (campo.tipo) {
    case db::TipoCampo::Boolean:
        return ClaseFila::SiNo;
    case db::TipoCampo::Integer:
    case db::TipoCampo::Long:
        return ClaseFila::Entero;
    case db::TipoCampo::Single:
    case db::TipoCampo::Double:
        return ClaseFila::Decimal;
    case db::TipoCampo::Date:
        return ClaseFila::Fecha;
    default:
        return ClaseFila::Otro;
    }
}

ReglasFila ReglasDeFila(const db::TableDef& tabla, int fila, const QString& campo)
{
    // Row 3 is settled before the table is searched, because its name is a computed column and not
    // a field of `tabla`.
    if (fila == 3) {
        const QString tipo = TipoCampoCalculado(campo);
        if (tipo == kFecha)
            return Reglas(ClaseFila::Fecha, kLongitudFecha, FiltroTecla::Ninguno, Normalizacion::Fecha);
        // A column without kind takes any key, yet its bound is still normalised as a decimal, so
        // letters typed there become 0 on leaving.
        const FiltroTecla filtro = tipo.isEmpty() ? FiltroTecla::Ninguno : FiltroTecla::Decimal;
        return Reglas(ClaseFila::Decimal, kLongitudNumero, filtro, Normalizacion::Decimal);
    }
    const db::FieldDef* f = tabla.campo(campo);
    // The default rules: class Otro, no limit, no filter and no normalisation.
    if (!f)
        return {};
    switch (ClaseDeCampo(*f)) {
    case ClaseFila::SiNo:
        return Reglas(ClaseFila::SiNo, kLongitudSiNo, FiltroTecla::Ninguno, Normalizacion::Ninguna);
    case ClaseFila::Entero:
        return Reglas(ClaseFila::Entero, kLongitudNumero, FiltroTecla::Entero, Normalizacion::Ninguna);
    case ClaseFila::Decimal: {
        ReglasFila r = Reglas(ClaseFila::Decimal, kLongitudNumero, FiltroTecla::Decimal, Normalizacion::Decimal);
        // For the other decimal fields `formato` stays empty, which makes NormalizarDecimal write
        // the general form.
        if (EsCampoSumado(f->nombre))
            r.formato = gTipoMoneda;
        return r;
    }
    case ClaseFila::Fecha:
        return Reglas(ClaseFila::Fecha, kLongitudFecha, FiltroTecla::Ninguno, Normalizacion::Fecha);
    case ClaseFila::Otro:
        break;
    }
    return Reglas(ClaseFila::Otro, TamanoDefinido(*f), FiltroTecla::Ninguno, Normalizacion::Ninguna);
}

QString NormalizarDecimal(const QString& texto, std::optional<int> formato)
{
    // Returned before the conversion, which would turn a bound left open into a 0.
    if (texto.isEmpty())
        return texto;
    // read in double precision: a bound of nine digits stays the number typed, single precision would move it
    const db::Variant valor(ValDoble(texto));
    return formato ? FormatoCompleto(valor, *formato) : Formato(valor);
}

} // namespace listados
