/*
 * Builds the parts a record window's descriptor is made of. Each conversion pairs two lambdas, one
 * turning a stored value into box text and one turning the text back into a value to store. Caja
 * and CajaEntera put such a pair into a field, NuevoDescriptor fills in what the table and its
 * noun decide, and the caller then adds fields, which campo finds again by index.
 */
#include "records/DescriptorFicha.h"

#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"

namespace fichas {

Conversion ConvTexto()
{
    return {[](const db::Variant& v) { return Formato(v); }, [](const QString& t) { return db::Variant(t); }};
}

Conversion ConvTal()
{
    return {[](const db::Variant& v) { return v.texto(); }, [](const QString& t) { return db::Variant(t); }};
}

Conversion ConvLargo()
{
    return {[](const db::Variant& v) { return Formato(v); }, [](const QString& t) { return db::Variant(ValLargo(t)); }};
}

Conversion ConvEntero()
{
    return {[](const db::Variant& v) { return Formato(v); },
            [](const QString& t) { return db::Variant(ValEntero(t)); }};
}

Conversion ConvSimple()
{
    return {[](const db::Variant& v) { return Formato(v); },
            [](const QString& t) { return db::Variant(ValSimple(t)); }};
}

Conversion ConvPrecio()
{
    return {[](const db::Variant& v) { return Formato(v); },
            [](const QString& t) { return db::Variant(ValTecleado(t)); }};
}

Conversion ConvMoneda()
{
    // gTipoMoneda is not captured: both lambdas read the global at each call, so a change of
    // format also reaches conversions already built.
    return {[](const db::Variant& v) { return Formato(v, gTipoMoneda); },
            [](const QString& t) { return db::Variant(ValTecleado(t, gTipoMoneda)); }};
}

Conversion ConvFecha()
{
    return {[](const db::Variant& v) { return Formato(v); }, [](const QString& t) { return ValFecha(t); }};
}

Conversion ConvCodigoPostal()
{
    return {[](const db::Variant& v) { return FormatoCodigoPostal(v); },
            [](const QString& t) { return db::Variant(ValLargo(t)); }};
}

Conversion ConvEnteroMinimo(int16_t minimo)
{
    return {[](const db::Variant& v) { return Formato(v); },
            [minimo](const QString& t) {
                const int16_t n = ValEntero(t);
                // Only 0 is replaced, this is no lower bound: with minimo 1 an empty box stores 1,
                // but a value of -3 stays -3.
                return db::Variant(n == 0 ? minimo : n);
            }};
}

CampoFicha Caja(int indice, const QString& campo, const QString& titulo, int limite, int pestana)
{
    // Whatever is not set here keeps the defaults of CampoFicha, among them ConvTexto, no key
    // filter and no rule on leaving.
    CampoFicha c;
    c.indice = indice;
    c.campo = campo;
    c.titulo = titulo;
    c.limite = limite;
    c.pestana = pestana;
    return c;
}

CampoFicha CajaEntera(int indice, const QString& campo, const QString& titulo, int limite, int pestana)
{
    CampoFicha c = Caja(indice, campo, titulo, limite, pestana);
    c.conversion = ConvLargo();
    c.filtro = Filtro::Entero;
    return c;
}

DescriptorFicha NuevoDescriptor(const QString& tabla, const QString& sustantivo, bool femenino, int contextoAyuda)
{
    DescriptorFicha d;
    d.titulo = tabla;
    d.contextoAyuda = contextoAyuda;
    d.textos = femenino ? TextosFemeninos(tabla, sustantivo) : TextosMasculinos(tabla, sustantivo);
    // The noun must bring its own trailing blank, since none is added before "actual": "cliente "
    // gives "El cliente actual ha sufrido...".
    d.mensajeModificado = (femenino ? QStringLiteral("La ") : QStringLiteral("El ")) + sustantivo +
                          QStringLiteral("actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    d.codigosNoBorrables = {0};
    return d;
}

QStringList BarraEstandar()
{
    // The empty texts at both ends put a separator there too. Keys are plain text and must be
    // spelled exactly so elsewhere: "añadir" with its ñ, "ultimo" without an accent.
    return {QString(),
            QStringLiteral("guardar"),
            QStringLiteral("cancelar"),
            QString(),
            QStringLiteral("añadir"),
            QStringLiteral("eliminar"),
            QString(),
            QStringLiteral("primero"),
            QStringLiteral("anterior"),
            QStringLiteral("siguiente"),
            QStringLiteral("ultimo"),
            QString(),
            QStringLiteral("buscar"),
            QString(),
            QStringLiteral("orden codigo"),
            QStringLiteral("orden nombre"),
            QString(),
            QStringLiteral("ayuda"),
            QStringLiteral("salir"),
            QString()};
}

// Compares each field's own indice, not its position in the list; the first match wins, and
// nullptr means no such box. The pointer leads into campos, so it must not be kept once that list
// changes or the descriptor is gone.
const CampoFicha* DescriptorFicha::campo(int indice) const
{
    for (const CampoFicha& c : campos)
        if (c.indice == indice)
            return &c;
    return nullptr;
}

} // namespace fichas
