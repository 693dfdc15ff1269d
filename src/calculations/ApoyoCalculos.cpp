#include "calculations/ApoyoCalculos.h"

#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/DbError.h"

#include <cmath>
#include <limits>

namespace calculos {

namespace {
constexpr int ErrSinEmpresa = 91;
}

db::Database& BaseDatos()
{
    if (!gBD || !gBD->isOpen())
        throw ErrorJurn(ErrSinEmpresa, QStringLiteral("No hay ninguna empresa abierta."));
    return *gBD;
}

float Redondear(const db::Variant& valor, int tipo)
{
    return ValSimple(Formato(valor, tipo));
}

double LeerDoble(const db::Variant& valor, std::optional<int> tipo)
{
    return ValDoble(Formato(valor, tipo));
}

db::Recordset Instantanea(const QString& sql, const std::vector<db::Variant>& parametros)
{
    return BaseDatos().openRecordset(sql, db::TipoRecordset::Snapshot, parametros);
}

ClaveTabla PrimeraClave(const QString& tabla)
{
    const auto def = BaseDatos().tableDef(tabla);
    if (!def)
        db::Lanzar(db::ErrTablaNoExiste, tabla);
    const db::IndexDef* indice = def->primerIndice();
    if (!indice || indice->campos.isEmpty())
        db::Lanzar(db::ErrIndiceNoExiste, tabla);
    return {indice->nombre, indice->campos.front()};
}

int PosicionCampo(const db::Recordset& rs, const QString& nombre)
{
    for (int i = 0; i < rs.fieldCount(); ++i)
        if (rs.fieldName(i).compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

db::Variant CampoSeguro(const db::Recordset& rs, int posicion)
{
    if (posicion < 0)
        return {};
    try {
        return rs.field(posicion);
    } catch (const ErrorJurn&) {
        return {};
    }
}

db::Variant ClaveNumerica(const db::Variant& clave)
{
    const double v = clave.toDouble();
    if (std::isfinite(v) && v == std::floor(v) && v >= std::numeric_limits<int32_t>::min() &&
        v <= std::numeric_limits<int32_t>::max())
        return db::Variant(static_cast<int32_t>(v));
    return db::Variant(v);
}

bool EsLineaAlbaran(const db::Variant& valor)
{
    if (valor.sinValor())
        return false;
    const QString texto = valor.texto();
    if (texto.size() < 7)
        return false;
    const QStringView inicio = QStringView(texto).left(7);
    return inicio == u"ALBARAN" || inicio == u"Albaran";
}

QString TextoCampo(const QString& tabla, const db::Variant& clave, const QString& campo)
{
    try {
        const ClaveTabla clavePrimera = PrimeraClave(tabla);
        db::Recordset rs = BaseDatos().openRecordset(tabla, db::TipoRecordset::Tabla);
        rs.setIndex(clavePrimera.indice);
        rs.seek(QStringLiteral("="), clave);
        if (rs.noMatch())
            return {};
        return Formato(rs.field(campo));
    } catch (const ErrorJurn&) {
        return {};
    }
}

} // namespace calculos
