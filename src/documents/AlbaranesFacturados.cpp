/*
 * Looks up candidate lines by their exact reference text, then confirms each against the invoice
 * headers; the lowest invoice number that passes both checks is the answer.
 */
#include "documents/AlbaranesFacturados.h"

#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "platform/db/Database.h"

namespace documentos {

std::optional<int32_t> FacturaQueIncluye(Lado lado, int32_t nota)
{
    const QString factura =
        lado == Lado::Venta ? QStringLiteral("Facturas de Venta") : QStringLiteral("Facturas de Compra");
    // "=" compares without regard to case: each line found is checked to be a reference to this very note
    db::Recordset rs = busqueda::detalle::Empresa().openRecordset(
        QStringLiteral("SELECT [Numero], [Articulo] FROM %1 WHERE [Articulo]=? ORDER BY [Numero]")
            .arg(db::Database::quoteIdentifier(QStringLiteral("Lineas ") + factura)),
        db::TipoRecordset::Snapshot, {db::Variant(QStringLiteral("ALBARAN%1").arg(nota))});
    // Opened once, ahead of the loop, and sought again for each candidate line.
    db::Recordset cabeceras = busqueda::detalle::AbrirPorClave(QStringLiteral("Cabecera ") + factura);
    for (; !rs.eof(); rs.moveNext()) {
        const db::Variant articulo = rs.field(QStringLiteral("Articulo"));
        // `mid(7)` drops the seven letters of "ALBARAN", so "ALBARAN125" yields 125 to compare
        // with `nota`.
        if (!EsLineaAlbaran(articulo) || ValLargo(articulo.texto().mid(7)) != nota)
            continue;
        // A line without its header doesn't end the search: a later invoice may still hold the
        // note.
        cabeceras.seek(QStringLiteral("="), rs.field(QStringLiteral("Numero")));
        if (!cabeceras.noMatch())
            return rs.field(QStringLiteral("Numero")).toLong();
    }
    return std::nullopt;
}

} // namespace documentos
