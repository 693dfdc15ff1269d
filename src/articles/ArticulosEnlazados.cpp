/*
 * Looks up the articles that carry a given code in a chosen link field, and builds the heading for
 * their printed list.
 */
#include "articles/ArticulosEnlazados.h"

#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "platform/db/Database.h"

namespace articulos {

QList<QStringList> ArticulosEnlazados(const QString& campoEnlace, const QString& codigo)
{
    QList<QStringList> filas;
    if (codigo.trimmed().isEmpty())
        return filas;
    // A column name cannot be a bound parameter, so it is quoted into the text.
    const QString sql = QStringLiteral("SELECT [Referencia], [Descripcion] FROM [Articulos] WHERE %1 = ? "
                                       "ORDER BY [Referencia]")
                            .arg(db::Database::quoteIdentifier(campoEnlace));
    db::Recordset rs =
        busqueda::detalle::Empresa().openRecordset(sql, db::TipoRecordset::Snapshot, {db::Variant(ValLargo(codigo))});
    // Fields 0 and 1 follow the SELECT's column order.
    for (; !rs.eof(); rs.moveNext())
        filas.append({Formato(rs.field(0)), Formato(rs.field(1))});
    return filas;
}

QString TituloListaArticulos(const QString& prefijo, const QString& codigo, const QString& nombre)
{
    // An empty name still leaves the trailing " - ".
    return prefijo + codigo + QStringLiteral(" - ") + nombre;
}

} // namespace articulos
