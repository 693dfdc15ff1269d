#include "articles/SiguienteReferencia.h"

#include "common/BusquedaRegistros.h"
#include "platform/db/Recordset.h"

namespace articulos {

namespace {

const QString kArticulos = QStringLiteral("Articulos");
constexpr int kCifras = 5;

// A whole number written with five digits when it has fewer; the zeros go after the sign of a negative number
// ("-5" gives "-00005").
QString ConCeros(qlonglong n)
{
    const QString cifras = QString::number(n < 0 ? -n : n).rightJustified(kCifras, QLatin1Char('0'));
    return n < 0 ? QStringLiteral("-") + cifras : cifras;
}

} // namespace

QString SiguienteReferencia()
{
    const QString codigo = SiguienteCodigo(kArticulos);
    if (codigo.isEmpty() || codigo.size() >= kCifras)
        return codigo; // SiguienteCodigo has made sure it is free
    // Written with its zeros, the number may be taken where its plain digits are not ("00058" beside "57"), or
    // taken meanwhile by another copy: the next number that is free so written. Each turn passes over a reference
    // that exists, so the turns end.
    db::Recordset rs = busqueda::detalle::AbrirPorClave(kArticulos);
    for (qlonglong n = codigo.toLongLong();; ++n) {
        const QString propuesta = ConCeros(n);
        rs.seek(QStringLiteral("="), db::Variant(propuesta));
        if (rs.noMatch())
            return propuesta;
    }
}

} // namespace articulos
