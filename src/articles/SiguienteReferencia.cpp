#include "articles/SiguienteReferencia.h"

#include "common/BusquedaRegistros.h"
#include "platform/db/Recordset.h"

namespace articulos {

namespace {

const QString kArticulos = QStringLiteral("Articulos");
constexpr int kCifras = 5;

} // namespace

QString SiguienteReferencia()
{
    QString codigo = SiguienteCodigo(kArticulos);
    if (codigo.isEmpty())
        return codigo;
    if (codigo.size() >= kCifras)
        return codigo; // SiguienteCodigo has made sure it is free
    // the zeros go after the sign of a negative number ("-5" gives "-00005")
    const bool negativo = codigo.startsWith(QLatin1Char('-'));
    codigo = (negativo ? QStringLiteral("-") : QString()) +
             codigo.mid(negativo ? 1 : 0).rightJustified(kCifras, QLatin1Char('0'));
    db::Recordset rs = busqueda::detalle::AbrirPorClave(kArticulos);
    rs.seek(QStringLiteral("="), db::Variant(codigo));
    return rs.noMatch() ? codigo : QString();
}

} // namespace articulos
