/*
 * Answers the questions the label windows put to the company file: which records lie in a range,
 * what to show beside a typed code, and which labels a document calls for. Range listings share
 * one query builder, EnRango, while look-ups by code seek a recordset on its index. The three
 * functions that feed a name label turn an ErrorJurn into an empty optional, whereas the listings
 * let it reach the caller. Descriptions found by supplier reference come from DatosEtiquetas, the
 * same source the printed article label uses, so screen and label agree.
 */
#include "labels/ConsultasEtiquetas.h"

#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/LimiteCampo.h"
#include "common/modVariablesPublicas.h"
#include "labels/ImprimirEtiqueta.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace etiquetas {

namespace {

using busqueda::detalle::AbrirPorClave;
using busqueda::detalle::Empresa;

const QString kArticulos = QStringLiteral("Articulos");

// Table and field names cannot be bound as parameters, so they are quoted into the text, while the
// two bounds travel as parameters. The three arguments go to a single arg() call because it
// replaces all markers in one pass; chained calls would also replace a "%2" that happened to stand
// inside a field name.
db::Recordset EnRango(const QString& tabla, const QStringList& campos, const QString& campo, const QString& desde,
                      const QString& hasta, bool numerico)
{
    QStringList columnas;
    for (const QString& c : campos)
        columnas.append(db::Database::quoteIdentifier(c));
    const QString f = db::Database::quoteIdentifier(campo);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 BETWEEN ? AND ? ORDER BY %3")
                            .arg(columnas.join(QStringLiteral(", ")), db::Database::quoteIdentifier(tabla), f);
    // The type matters only for numeric bounds. Double stands in when the definition does not list
    // the table or the field.
    db::TipoCampo tipo = db::TipoCampo::Double;
    if (const auto def = Empresa().tableDef(tabla); def && def->campo(campo))
        tipo = def->campo(campo)->tipo;
    const auto valor = [numerico, tipo](const QString& t) {
        return numerico ? LimiteDeCampo(ValDoble(t), tipo) : db::Variant(t);
    };
    return Empresa().openRecordset(sql, db::TipoRecordset::Snapshot, {valor(desde), valor(hasta)});
}

// The record of `tabla` with key `clave`, sought on its first index; nothing when there is none.
std::optional<db::Recordset> Registro(const QString& tabla, const db::Variant& clave)
{
    // The recordset is handed back positioned on the record found, so callers read its fields
    // without moving it.
    db::Recordset rs = AbrirPorClave(tabla);
    rs.seek(QStringLiteral("="), clave);
    if (rs.noMatch())
        return std::nullopt;
    return rs;
}

// A whole number typed as digits (a receipt or document number); nothing for any other text.
std::optional<int32_t> Entero(const QString& texto)
{
    // " 12 " gives 12; an empty text, "12,5" or a number beyond 32 bits gives nothing.
    bool ok = false;
    const int32_t n = texto.trimmed().toInt(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

// Formatting comes first because it rounds to the quantity decimals, and cutting to a whole number
// must act on that rounded value. The clamp precedes the cast because converting a double outside
// the range of int32_t is undefined; it also turns negative quantities into 0, which
// LineasDocumentoEtiquetas drops.
int32_t Cantidad(const db::Variant& cantidad)
{
    const double n = std::floor(double(ValSimple(Formato(cantidad, FormatoCantidades))));
    return int32_t(std::clamp(n, 0.0, double(std::numeric_limits<int32_t>::max())));
}

} // namespace

QString CampoCodigo(const QString& tabla)
{
    const auto def = Empresa().tableDef(tabla);
    // A definition without fields counts as a missing table, since front() on an empty list is
    // undefined.
    if (!def || def->campos.empty())
        db::Lanzar(db::ErrTablaNoExiste, tabla);
    return def->campos.front().nombre;
}

QStringList CodigosEnRango(const QString& tabla, const QString& campo, const QString& desde, const QString& hasta,
                           bool numerico)
{
    QStringList codigos;
    // A value held by several records appears once for each of them; duplicates are kept.
    for (db::Recordset rs = EnRango(tabla, {campo}, campo, desde, hasta, numerico); !rs.eof(); rs.moveNext())
        codigos.append(Formato(rs.field(0)));
    return codigos;
}

// Listed by reference, a row carries its own description. Listed by supplier reference, which
// several articles may share, the description is looked up again through DatosEtiquetas, so rows
// with the same supplier reference show the one its label would print.
std::vector<ArticuloListado> ArticulosEnRango(const QString& campo, const QString& desde, const QString& hasta)
{
    const bool proveedor = campo == kReferenciaProveedor;
    std::vector<ArticuloListado> filas;
    QHash<QString, QString> descripciones; // by supplier reference
    // Lives outside the loop so that the article table opened by the first look-up serves the
    // later ones.
    DatosEtiquetas datos;
    db::Recordset rs = EnRango(kArticulos, {campo, QStringLiteral("Descripcion")}, campo, desde, hasta, false);
    for (; !rs.eof(); rs.moveNext()) {
        const QString codigo = Formato(rs.field(0));
        if (!proveedor) {
            filas.push_back({codigo, Formato(rs.field(1))});
            continue;
        }
        // The folded key makes "ab1" and "AB1" share one entry, so the look-up runs once for both,
        // with the spelling met first.
        auto it = descripciones.find(codigo.toCaseFolded());
        if (it == descripciones.end())
            it = descripciones.insert(codigo.toCaseFolded(), datos.articulo(campo, codigo).descripcion);
        filas.push_back({codigo, *it});
    }
    return filas;
}

std::optional<QString> NombreDireccion(const QString& tabla, const QString& texto)
{
    // An empty text, not an empty optional: the caller clears the label instead of leaving the old
    // name there.
    if (texto.isEmpty())
        return QString();
    try {
        const bool razon = tabla == QLatin1String("Clientes") || tabla == QLatin1String("Proveedores");
        const auto rs = Registro(tabla, db::Variant(ValLargo(texto)));
        return rs ? Formato(rs->field(razon ? QStringLiteral("Razon Social") : QStringLiteral("Nombre"))) : kNoExiste;
    } catch (const ErrorJurn&) {
        return std::nullopt;
    }
}

std::optional<QString> NombreArticulo(const QString& campo, const QString& texto)
{
    try {
        // `encontrado` is tested rather than the description, so an existing article with an empty
        // description is not reported as missing. No price is passed, which skips the price
        // fields.
        const DatosEtiquetas::Articulo a = DatosEtiquetas().articulo(campo, texto);
        return a.encontrado ? a.descripcion : kNoExiste;
    } catch (const ErrorJurn&) {
        return std::nullopt;
    }
}

// A text that is no whole number, or a receipt that does not exist, is not treated as a failure:
// `campo` then yields empty texts and the three captions are still returned around them. Only an
// ErrorJurn gives an empty optional.
std::optional<QString> TextoRecibo(const QString& texto)
{
    try {
        const std::optional<int32_t> numero = Entero(texto);
        const auto rs = numero ? Registro(QStringLiteral("Recibos de Clientes"), db::Variant(*numero)) : std::nullopt;
        const auto campo = [&rs](const char* nombre) {
            return rs ? Formato(rs->field(QString::fromUtf8(nombre))) : QString();
        };
        const QString cliente = TextoCodigo(QStringLiteral("Clientes"), db::Variant(ValLargo(campo("Cliente"))),
                                            QStringLiteral("Razon Social"), true, true);
        return QStringLiteral("Vcto: ") + campo("Vencimiento") + QStringLiteral(" Importe: ") +
               Formato(db::Variant(ValDoble(campo("Importe"))), gTipoMoneda) + QStringLiteral(" Cliente: ") + cliente;
    } catch (const ErrorJurn&) {
        return std::nullopt;
    }
}

// Joins the lines with the records of the label table by seeking each line's code. Two lines with
// the same code stay two entries, in line order; their quantities are not added up.
std::vector<LineaEtiquetas> LineasDocumentoEtiquetas(const QString& nombreDocumento, const QString& numero,
                                                     const QString& tabla)
{
    db::Database& bd = Empresa();
    const QString lineas = QStringLiteral("Lineas ") + nombreDocumento;
    const std::optional<int32_t> n = Entero(numero);
    if (!n || !bd.tableExists(lineas))
        return {};
    const bool articulos = tabla == kArticulos;
    db::Recordset rs = bd.openRecordset(QStringLiteral("SELECT [Articulo], [Cantidad] FROM %1 WHERE [Numero] = ? "
                                                       "ORDER BY [Linea]")
                                            .arg(db::Database::quoteIdentifier(lineas)),
                                        db::TipoRecordset::Snapshot, {db::Variant(*n)});
    // Opened once before the loop and sought again for each line. A label table that cannot be
    // opened therefore raises even when the document has no lines.
    db::Recordset registros = AbrirPorClave(tabla);
    std::vector<LineaEtiquetas> resultado;
    for (; !rs.eof(); rs.moveNext()) {
        const QString articulo = Formato(rs.field(0));
        // Records outside "Articulos" have numeric keys, so a line whose code is not a whole
        // number cannot match one and is skipped below.
        const std::optional<int32_t> clave = articulos ? std::nullopt : Entero(articulo);
        if (articulo.isEmpty() || EsLineaAlbaran(rs.field(0)) || (!articulos && !clave))
            continue;
        registros.seek(QStringLiteral("="), articulos ? db::Variant(articulo) : db::Variant(*clave));
        const int32_t cantidad = Cantidad(rs.field(1));
        // The code is taken from the record found, not from the line, so the label gets it as the
        // record stores it.
        if (!registros.noMatch() && cantidad > 0)
            resultado.push_back({Formato(registros.field(0)), cantidad});
    }
    return resultado;
}

} // namespace etiquetas
