/*
 * Reads one article in a single query and turns its nine price fields into text rows for the
 * tariff chooser.
 */
#include "articles/TarifasArticulo.h"

#include "calculations/PrecioIVA.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "records/ModeloBusqueda.h"

namespace articulos {

QList<FilaTarifa> FilasTarifa(const QString& referencia, bool conIVA)
{
    QList<FilaTarifa> filas;
    db::Recordset rs =
        busqueda::detalle::Empresa().openRecordset(QStringLiteral("SELECT * FROM [Articulos] WHERE [Referencia] = ?"),
                                                   db::TipoRecordset::Snapshot, {db::Variant(referencia)});
    if (rs.eof())
        return {{fichas::kNinguno, QString()}};
    // The rate is the same for the nine prices, so it is looked up once, before the loop.
    const float tasa = conIVA ? calculos::TasaIVA(rs.field(QStringLiteral("Tipo Impuesto"))) : 0.0f;
    for (int n = 1; n <= 9; ++n) {
        const QString tarifa = QStringLiteral("PVP %1").arg(n);
        // Formatting and reading back rounds the base before the IVA is added. With two decimals
        // and 21 %, 10.0049 becomes 10.00 and then 12.10; unrounded it would give 12.11.
        const float base = ValSimple(Formato(rs.field(tarifa), gTipoMoneda));
        const float precio = conIVA ? calculos::PrecioConIVA(base, tasa) : base;
        filas.append({tarifa, Formato(db::Variant(precio), gTipoMoneda)});
    }
    return filas;
}

} // namespace articulos
