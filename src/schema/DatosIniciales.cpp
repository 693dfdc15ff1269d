/*
 * Builds the list of rows a new company file starts with. The tax types are written out here and
 * the print formats are appended after them; the list is made on the first call and shared by
 * later ones.
 */
#include "schema/DatosIniciales.h"

#include "schema/FormatosIniciales.h"

#include <cstdint>

namespace esquema {

namespace {

// Packs one tax type as a row; both rates are percentages, so 21.0f means 21 %.
FilaInicial TipoImpuesto(int32_t codigo, const char* nombre, float iva, float recargo)
{
    return {QStringLiteral("Tipos de Impuestos"),
            {{QStringLiteral("Codigo"), db::Variant(codigo)},
             {QStringLiteral("Nombre"), db::Variant(QString::fromUtf8(nombre))},
             {QStringLiteral("IVA"), db::Variant(iva)},
             {QStringLiteral("Recargo"), db::Variant(recargo)}}};
}

} // namespace

const std::vector<FilaInicial>& DatosIniciales()
{
    // Tax type 1 is the one new articles take and the one that cannot be deleted: the general rate.
    static const std::vector<FilaInicial> filas = [] {
        std::vector<FilaInicial> f = {
            TipoImpuesto(1, "I.V.A. General 21%", 21.0f, 5.2f),
            TipoImpuesto(2, "I.V.A. Reducido 10%", 10.0f, 1.4f),
            TipoImpuesto(3, "I.V.A. Superreducido 4%", 4.0f, 0.5f),
            TipoImpuesto(4, "Exento", 0.0f, 0.0f),
        };
        // FormatosIniciales returns a fresh vector by value, so its rows can be moved out instead
        // of copied.
        for (FilaInicial& formato : FormatosIniciales())
            f.push_back(std::move(formato));
        return f;
    }();
    return filas;
}

} // namespace esquema
