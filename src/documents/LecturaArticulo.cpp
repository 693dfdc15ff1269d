/*
 * Turns tax type and article records into the texts and figures a document line uses.
 * LeerExistencias copies its fields while the record is current, and AvisarStock later works from
 * that copy alone, so it does not depend on where the record set stands by then.
 */
#include "documents/LecturaArticulo.h"

#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogos.h"

namespace documentos {

TasasLinea LeerTasas(const db::Variant& tipo, const QString& regimen)
{
    TasasLinea t;
    if (regimen == QLatin1String("E"))
        return t;
    db::Recordset rs = busqueda::detalle::AbrirPorClave(QStringLiteral("Tipos de Impuestos"));
    rs.seek(QStringLiteral("="), tipo);
    if (rs.noMatch())
        return t;
    t.iva = Formato(rs.field(QStringLiteral("IVA")));
    if (regimen == QLatin1String("R"))
        t.re = Formato(rs.field(QStringLiteral("Recargo")));
    return t;
}

ExistenciasArticulo LeerExistencias(const db::Recordset& rs)
{
    auto texto = [&rs](const char* campo) { return Formato(rs.field(QString::fromLatin1(campo))); };
    ExistenciasArticulo e;
    // Just the exact text "Si" silences the warning; any other text, an empty one included, leaves
    // it on.
    e.avisar = texto("No Avisar Stock") != QLatin1String("Si");
    e.stock = ValDoble(texto("Stock"));
    e.minimo = ValSimple(texto("Stock Minimo"));
    e.descripcion = texto("Descripcion");
    return e;
}

void AvisarStock(const QString& referencia, const ExistenciasArticulo& e, float cantidad)
{
    if (!e.avisar)
        return;
    const double q = ValDoble(Formato(db::Variant(cantidad), FormatoCantidades));
    // With stock 10 and minimum 5, a quantity of 5 leaves 5 and says nothing, while 6 leaves 4 and
    // warns.
    if (!(static_cast<float>(e.stock - q) < e.minimo))
        return;
    const QString titulo =
        QStringLiteral("Artículo ") + Formato(db::Variant(referencia)) + QStringLiteral(" - ") + e.descripcion;
    dlg::MsgBox(QStringLiteral("Stock inferior al mínimo."), dlg::Icono::Informacion, dlg::Botones::Aceptar, titulo);
}

} // namespace documentos
