#include "documents/StockArticulos.h"

#include "calculations/ApoyoCalculos.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"

#include <optional>

namespace documentos {

namespace {

const QString kArticulos = QStringLiteral("Articulos");
const QString kStock = QStringLiteral("Stock");
const QString kMedio = QStringLiteral("Precio Medio Compra");
const QString kUltimo = QStringLiteral("Ultimo Precio Compra");

// A number field as the stock reads it: Null (an empty field) is 0.
double Doble(const db::Variant& v)
{
    return v.sinValor() ? 0.0 : v.toDouble();
}
float Simple(const db::Variant& v)
{
    return v.sinValor() ? 0.0f : v.toSingle();
}

// What the stock steps read of an article, as it stands now; nothing when there is no such article.
struct Articulo
{
    bool mueveStock = false;
    double stock = 0;
    float precioMedio = 0;
};

std::optional<Articulo> LeerArticulo(const QString& referencia)
{
    if (referencia.isEmpty())
        return std::nullopt;
    db::Recordset rs = busqueda::detalle::AbrirPorClave(kArticulos);
    rs.seek(QStringLiteral("="), db::Variant(referencia));
    if (rs.noMatch())
        return std::nullopt;
    Articulo a;
    a.mueveStock = Formato(rs.field(QStringLiteral("No Actualizar Stock"))) == QLatin1String("No");
    a.stock = Doble(rs.field(kStock));
    a.precioMedio = Simple(rs.field(kMedio));
    return a;
}

// A quantity as the company shows it, read back in single precision.
float Redondeada(double cantidad)
{
    return ValSimple(Formato(db::Variant(cantidad), FormatoCantidades));
}

void Escribir(const QString& referencia, const QString& campo, const db::Variant& valor)
{
    ModificarCampo(kArticulos, db::Variant(referencia), campo, valor);
}

// The same article (codes compare as the file compares them), quantity, price and discount. The price and the
// discount compare as the grid shows them (money and discount decimals): the rows on screen are read from its
// texts, the stored ones from the file, which may keep more decimals.
bool MismaLinea(const LineaStock& a, const LineaStock& b)
{
    return a.articulo.compare(b.articulo, Qt::CaseInsensitive) == 0 && a.cantidad == b.cantidad &&
           calculos::Redondear(a.precio, gTipoMoneda) == calculos::Redondear(b.precio, gTipoMoneda) &&
           calculos::Redondear(a.descuento, FormatoDescuento) == calculos::Redondear(b.descuento, FormatoDescuento);
}

} // namespace

float PrecioNeto(float precio, float descuento)
{
    return precio - precio * descuento / 100.0f;
}

bool MueveStock(const QString& referencia)
{
    const auto a = LeerArticulo(referencia);
    return a && a->mueveStock;
}

std::vector<LineaStock> LineasGuardadas(const QString& tablaLineas, int32_t numero)
{
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE [Numero]=? ORDER BY [Linea]")
                            .arg(db::Database::quoteIdentifier(tablaLineas));
    db::Recordset rs =
        busqueda::detalle::Empresa().openRecordset(sql, db::TipoRecordset::Snapshot, {db::Variant(numero)});
    std::vector<LineaStock> lineas;
    for (; !rs.eof(); rs.moveNext()) {
        LineaStock l;
        l.articulo = Formato(rs.field(QStringLiteral("Articulo")));
        l.cantidad = ValDoble(Formato(rs.field(QStringLiteral("Cantidad")), FormatoCantidades));
        l.precio = Simple(rs.field(QStringLiteral("Precio")));
        l.descuento = Simple(rs.field(QStringLiteral("Descuento")));
        lineas.push_back(l);
    }
    return lineas;
}

MovimientoStock::MovimientoStock(double entrada, bool preciosCompra) : entrada_(entrada), preciosCompra_(preciosCompra)
{
}

void MovimientoStock::tomar(const LineaStock& linea) const
{
    const auto a = LeerArticulo(linea.articulo);
    if (!a)
        return;
    const float neto = PrecioNeto(linea.precio, linea.descuento);
    if (!a->mueveStock) {
        if (preciosCompra_)
            Escribir(linea.articulo, kUltimo, db::Variant(neto));
        return;
    }
    const double s = a->stock + entrada_ * linea.cantidad;
    Escribir(linea.articulo, kStock, db::Variant(s));
    if (!preciosCompra_)
        return;
    Escribir(linea.articulo, kUltimo, db::Variant(neto));
    // Weighed over a stock of nothing or less (more sold than received), the old average means nothing: the
    // line's price is the average.
    const float antes = Redondeada(s - linea.cantidad);
    float medio = neto;
    if (a->precioMedio != 0 && antes > 0 && s > 0)
        medio = static_cast<float>((double(antes) * a->precioMedio + double(neto) * Redondeada(linea.cantidad)) / s);
    Escribir(linea.articulo, kMedio, db::Variant(medio));
}

void MovimientoStock::devolver(const LineaStock& linea) const
{
    const auto a = LeerArticulo(linea.articulo);
    if (!a || !a->mueveStock)
        return;
    const double antes = a->stock;
    const double s = antes - entrada_ * linea.cantidad;
    Escribir(linea.articulo, kStock, db::Variant(s));
    if (!preciosCompra_)
        return;
    // The line was weighed in as (R(s) × P0 + net × R(q)) / antes: take it out again. Over a stock of nothing
    // or less there is nothing to take it out of, and a negative result is no price: the average stays.
    const float resto = Redondeada(s);
    if (antes <= 0 || resto <= 0)
        return;
    const float neto = PrecioNeto(linea.precio, linea.descuento);
    const double p0 = (antes * a->precioMedio - double(neto) * Redondeada(linea.cantidad)) / resto;
    if (p0 < 0)
        return;
    Escribir(linea.articulo, kMedio, db::Variant(static_cast<float>(p0)));
}

void MovimientoStock::devolver(const std::vector<LineaStock>& lineas) const
{
    for (const LineaStock& l : lineas)
        devolver(l);
}

void MovimientoStock::rehacer(const std::vector<LineaStock>& guardadas, const std::vector<LineaStock>& nuevas) const
{
    // Giving an unchanged line back and taking it again is no identity once part of its units were sold: the
    // give-back may be refused (a stock of nothing, a negative price) while the take weighs the line in again
    // over what is left.
    std::vector<bool> guardadaIgual(guardadas.size(), false);
    std::vector<bool> nuevaIgual(nuevas.size(), false);
    for (size_t n = 0; n < nuevas.size(); ++n)
        for (size_t g = 0; g < guardadas.size(); ++g)
            if (!guardadaIgual[g] && MismaLinea(guardadas[g], nuevas[n])) {
                guardadaIgual[g] = nuevaIgual[n] = true;
                break;
            }
    for (size_t g = 0; g < guardadas.size(); ++g)
        if (!guardadaIgual[g])
            devolver(guardadas[g]);
    for (size_t n = 0; n < nuevas.size(); ++n) {
        const LineaStock& l = nuevas[n];
        if (!nuevaIgual[n])
            tomar(l);
        else if (preciosCompra_ && LeerArticulo(l.articulo))
            Escribir(l.articulo, kUltimo, db::Variant(PrecioNeto(l.precio, l.descuento)));
    }
}

} // namespace documentos
