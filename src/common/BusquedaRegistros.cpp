#include "common/BusquedaRegistros.h"

#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogos.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace busqueda::detalle {

constexpr int kErrSinEmpresa = 91;

db::Database& Empresa()
{
    if (!gBD || !gBD->isOpen())
        throw ErrorJurn(kErrSinEmpresa, QStringLiteral("No hay ninguna empresa abierta"));
    return *gBD;
}

db::Recordset AbrirPorClave(const QString& tabla)
{
    db::Database& bd = Empresa();
    if (!bd.tableExists(tabla))
        db::Lanzar(db::ErrTablaNoExiste, tabla);
    // a table record set opens on the table's first index; without a copy of the whole definition per look-up
    db::Recordset rs = bd.openRecordset(tabla, db::TipoRecordset::Tabla);
    if (rs.index().isEmpty())
        db::Lanzar(db::ErrIndiceNoExiste, tabla);
    return rs;
}

} // namespace busqueda::detalle

namespace {

using busqueda::detalle::AbrirPorClave;
using busqueda::detalle::Empresa;

// The record of `clave` made current; false when there is none.
bool buscarClave(db::Recordset& rs, const db::Variant& clave)
{
    rs.seek(QStringLiteral("="), clave);
    return !rs.noMatch();
}

// Whether the text of a last key reads as a number: digits with an optional sign, thousands groups and
// decimals, as Formato writes a number.
bool leeComoNumero(const QString& texto)
{
    static const QRegularExpression numero(QStringLiteral(R"(^[+-]?(\d{1,3}(\.\d{3})+|\d+)(,\d+)?$)"));
    return numero.match(texto.trimmed()).hasMatch();
}

// The last record of `rs` in key order made current: false for an empty table. One reading of the file: an empty
// table is told by the move that finds no record, not by a reading of its own.
bool irAlUltimo(db::Recordset& rs)
{
    try {
        rs.moveLast();
        return true;
    } catch (const ErrorJurn& e) {
        if (e.numero() != db::ErrNoRegistroActual)
            throw;
        return false;
    }
}

// The number the current key of `rs` reads as; nothing when its text is no number.
std::optional<double> numeroActual(const db::Recordset& rs)
{
    const QString ultimo = Formato(rs.field(0));
    if (!leeComoNumero(ultimo))
        return std::nullopt;
    return ValDoble(ultimo);
}

// What `leer` gives; a failure is shown with the common error message and gives `sinLeer`.
template <typename Leer, typename T> T ConAviso(Leer leer, T sinLeer)
{
    try {
        return leer();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return sinLeer;
    }
}

// A number as the pattern "########0" writes it: rounded to a whole number, digits only.
QString digitos(double valor)
{
    const double redondeado = std::round(valor); // half away from zero
    if (std::fabs(redondeado) < 9.0e18)
        return QString::number(static_cast<qlonglong>(redondeado));
    return QString::number(redondeado, 'f', 0);
}

} // namespace

bool CabeEnClave(const QString& tabla, const QString& codigo)
{
    const auto def = Empresa().tableDef(tabla);
    const db::IndexDef* clave = def ? def->primerIndice() : nullptr;
    const db::FieldDef* campo = clave && !clave->campos.isEmpty() ? def->campo(clave->campos.front()) : nullptr;
    if (!campo)
        return true;
    double maximo = 0;
    switch (campo->tipo) {
    case db::TipoCampo::Byte:
        maximo = 255;
        break;
    case db::TipoCampo::Integer:
        maximo = 32767;
        break;
    case db::TipoCampo::Long:
        maximo = 2147483647;
        break;
    case db::TipoCampo::Text:
        return codigo.size() <= campo->tamano;
    default:
        return true;
    }
    return ValDoble(codigo) <= maximo;
}

QString TextoCodigoNoCabe(const QString& codigo, const QString& campo)
{
    return QStringLiteral("El código %1 no cabe en el campo %2.").arg(codigo, campo);
}

QString TextoCodigoNoCabe(const QString& codigo, const QString& campo, int largo)
{
    constexpr qsizetype kMostrados = 60;
    // its line breaks and tabs as blanks, every other character as it came
    QString texto = codigo;
    for (QChar& c : texto)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    if (texto.size() > kMostrados)
        texto = texto.left(kMostrados - 1) + QChar(0x2026);
    const QString caracteres = largo == 1 ? QStringLiteral("1 carácter") : QStringLiteral("%1 caracteres").arg(largo);
    return QStringLiteral(
               "El código %1 no cabe en el campo %2, de %3: no se ha escrito y el campo conserva lo que tenía.")
        .arg(texto, campo, caracteres);
}

QString SiguienteCodigo(const QString& tabla, int omitir)
{
    if (omitir != 0)
        return QStringLiteral("1");
    db::Recordset rs = AbrirPorClave(tabla);
    if (!irAlUltimo(rs))
        return QStringLiteral("1");
    std::optional<double> ultimo = numeroActual(rs);
    if (!ultimo)
        return QString();
    double siguiente = *ultimo + 1.0;
    for (;;) {
        const QString propuesta = digitos(siguiente);
        if (!CabeEnClave(tabla, propuesta))
            return QString();
        if (!buscarClave(rs, db::Variant(propuesta)))
            return propuesta;
        // Taken: another copy saved it since the last key was read (it may have saved more since), or a text key
        // sorts "9" after "10". Each turn passes over a key that exists, so the turns end.
        rs.moveLast();
        ultimo = numeroActual(rs);
        siguiente = std::max(siguiente + 1.0, ultimo ? *ultimo + 1.0 : siguiente + 1.0);
    }
}

bool HayRegistro(const QString& tabla, const db::Variant& clave)
{
    db::Recordset rs = AbrirPorClave(tabla);
    return buscarClave(rs, clave);
}

bool ExisteRegistro(const QString& tabla, const db::Variant& clave)
{
    return ConAviso([&] { return HayRegistro(tabla, clave); }, false);
}

QString LeerTextoCodigo(const QString& tabla, const db::Variant& clave, const QString& campo, bool conCodigo,
                        bool conAviso)
{
    db::Recordset rs = AbrirPorClave(tabla);
    const QString codigo = Formato(clave);
    if (buscarClave(rs, clave)) {
        const QString nombre = Formato(rs.field(campo));
        return conCodigo ? codigo + QStringLiteral(" - ") + nombre : nombre;
    }
    if (conCodigo)
        return conAviso ? codigo + QStringLiteral(" - ") + kNoExiste : codigo;
    return conAviso ? kNoExiste : QString();
}

QString TextoCodigo(const QString& tabla, const db::Variant& clave, const QString& campo, bool conCodigo, bool conAviso)
{
    return ConAviso([&] { return LeerTextoCodigo(tabla, clave, campo, conCodigo, conAviso); }, QString());
}

QString LeerNombreCodigoOpcional(const QString& tabla, const QString& codigo, const QString& campo)
{
    const int32_t n = ValLargo(codigo);
    return n == 0 ? QString() : LeerTextoCodigo(tabla, db::Variant(n), campo, false, true);
}

QString NombreCodigoOpcional(const QString& tabla, const QString& codigo, const QString& campo)
{
    return ConAviso([&] { return LeerNombreCodigoOpcional(tabla, codigo, campo); }, QString());
}

std::optional<bool> CampoSiNo(const QString& tabla, const db::Variant& clave, const QString& campo)
{
    db::Recordset rs = AbrirPorClave(tabla);
    if (!buscarClave(rs, clave))
        return std::nullopt;
    const db::Variant v = rs.field(campo);
    return !v.sinValor() && v.toBool();
}

QString ReferenciaArticulo(const QString& codigo)
{
    db::Recordset rs = AbrirPorClave(QStringLiteral("Articulos"));
    if (buscarClave(rs, db::Variant(codigo)))
        return codigo;
    rs.setIndex(QStringLiteral("ART_ZRPRO"));
    if (buscarClave(rs, db::Variant(codigo)))
        return Formato(rs.field(QStringLiteral("Referencia")));
    return codigo;
}

void ModificarCampo(const QString& tabla, const db::Variant& clave, const QString& campo, const db::Variant& valor)
{
    db::Recordset rs = AbrirPorClave(tabla);
    if (!buscarClave(rs, clave))
        return;
    rs.edit();
    try {
        rs.setField(campo, valor);
        rs.update();
    } catch (...) {
        rs.cancelUpdate();
        throw;
    }
}

bool LeerDocumentoDesdeAlbaranes(const QString& tablaLineas, int32_t numero)
{
    db::Database& bd = Empresa();
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE [Numero]=? ORDER BY [Linea]")
                            .arg(db::Database::quoteIdentifier(tablaLineas));
    db::Recordset rs = bd.openRecordset(sql, db::TipoRecordset::Snapshot, {db::Variant(numero)});
    for (; !rs.eof(); rs.moveNext()) {
        if (EsLineaAlbaran(rs.field(QStringLiteral("Articulo"))))
            return true;
    }
    return false;
}

bool EsLineaAlbaran(const db::Variant& valor)
{
    if (valor.sinValor())
        return false;
    const QString texto = Formato(valor);
    const QStringView inicio = QStringView(texto).left(7);
    return inicio == QLatin1String("Albaran") || inicio == QLatin1String("ALBARAN");
}

bool EsLineaAlbaran(QByteArrayView codigo)
{
    return codigo.startsWith("Albaran") || codigo.startsWith("ALBARAN");
}

QString FormularioDocumento(const QString& nombreDocumento)
{
    static const QHash<QString, QString> ventanas = {
        {QStringLiteral("Tickets de Venta"), QStringLiteral("frmTicketVentas")},
        {QStringLiteral("Presupuestos de Venta"), QStringLiteral("frmDocVentas")},
        {QStringLiteral("Facturas ProForma"), QStringLiteral("frmDocVentas")},
        {QStringLiteral("Pedidos de Clientes"), QStringLiteral("frmDocVentas")},
        {QStringLiteral("Albaranes de Venta"), QStringLiteral("frmDocVentas")},
        {QStringLiteral("Facturas de Venta"), QStringLiteral("frmFacVentas")},
        {QStringLiteral("Pedidos a Proveedores"), QStringLiteral("frmDocCompras")},
        {QStringLiteral("Albaranes de Compra"), QStringLiteral("frmDocCompras")},
        {QStringLiteral("Facturas de Compra"), QStringLiteral("frmFacCompras")},
        {QStringLiteral("Recibos de Clientes"), QStringLiteral("frmRecibosPagos")},
        {QStringLiteral("Pagos a Proveedores"), QStringLiteral("frmRecibosPagos")},
        {QStringLiteral("Pagos a Dependientes"), QStringLiteral("frmRecibosPagos")},
        {QStringLiteral("Ingresos"), QStringLiteral("frmIngresosGastos")},
        {QStringLiteral("Gastos"), QStringLiteral("frmIngresosGastos")},
    };
    return ventanas.value(nombreDocumento);
}
