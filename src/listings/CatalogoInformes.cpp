/*
 * Defines the ready-made reports and works out the parts of them that depend on the moment of use.
 * Construir makes the whole list once, CatalogoInformes keeps it, and BuscarInforme finds an entry
 * by its code. An entry holds tables, columns, filter rows, order and sums, but not everything is
 * final in it: TituloDe composes some titles from the document kind, and LimitesDe computes bounds
 * such as today's date on each call, so a program left open overnight still gets the right day.
 * Columns and fields are plain texts that have to match the names of the tables and of the
 * computed columns exactly.
 */
#include "listings/CatalogoInformes.h"

#include "common/FormatoValores.h"
#include "platform/Error.h"

#include <algorithm>

namespace listados {

namespace {

// The number TituloDe raises when it is given a document kind it cannot shorten.
constexpr int ErrArgumentoNoValido = 5;

// A filter row whose two bounds are known beforehand, kept as the text that would be typed. Equal
// bounds ask for a single value. In this catalogue the rows on computed columns, such as "Saldo
// Actual", use `fila` 3, and the rows on other fields use 0 or 1.
FilaInforme Fila(int fila, const char* campo, int longitud, const char* desde, const char* hasta)
{
    return {fila, QString::fromUtf8(campo), longitud, Limites::Fijos, QString::fromUtf8(desde),
            QString::fromUtf8(hasta)};
}

// A filter row whose bounds are worked out on use. `desde` and `hasta` stay empty because
// LimitesDe does not read them for these kinds of limit.
FilaInforme Fila(int fila, const char* campo, int longitud, Limites limites)
{
    return {fila, QString::fromUtf8(campo), longitud, limites, QString(), QString()};
}

// These names are built at program start, while Construir reads them on the first use of the
// catalogue. CatalogoInformes is therefore not to be called from the static initialisers of
// another file, where they might not exist yet.
const QString kArticulos = QStringLiteral("Articulos");
const QString kClientes = QStringLiteral("Clientes");
const QString kProveedores = QStringLiteral("Proveedores");
const QString kCabTickets = QStringLiteral("Cabecera Tickets de Venta");
const QString kTickets = QStringLiteral("Tickets de Venta");
const QString kCabFacVenta = QStringLiteral("Cabecera Facturas de Venta");
const QString kFacVenta = QStringLiteral("Facturas de Venta");
const QString kCabFacCompra = QStringLiteral("Cabecera Facturas de Compra");
const QString kFacCompra = QStringLiteral("Facturas de Compra");

// Packs the arguments into one entry. `clase` is not among them and keeps the default value of
// Informe unless ConTitulo changes it. The lists come by value and are moved in, so a shared list
// such as `saldo` can be passed to several entries without being altered.
Informe Entrada(int codigo, const char* titulo, const QString& tabla, const QString& tabla2, QStringList columnas,
                std::vector<FilaInforme> filas, const char* orden, bool sumas)
{
    Informe i;
    i.codigo = codigo;
    i.titulo = QString::fromUtf8(titulo);
    i.tabla = tabla;
    i.tabla2 = tabla2;
    i.columnas = std::move(columnas);
    i.filas = std::move(filas);
    i.orden = QString::fromUtf8(orden);
    i.sumas = sumas;
    return i;
}

// Marks an entry whose title TituloDe composes. The entries wrapped in it are given an empty
// title, since the stored one is not read for these classes.
Informe ConTitulo(Informe i, TituloInforme clase)
{
    i.clase = clase;
    return i;
}

// The lists and filter rows that several reports have in common are prepared first, and the
// entries follow. A change in one of the shared pieces reaches every report that uses it, so look
// for its uses before editing: `saldo`, for example, serves both customers (8201) and suppliers
// (8301).
std::vector<Informe> Construir()
{
    const QStringList tarifas = QStringList({"Referencia", "Descripcion", "Ubicacion", "Stock", "PVP 1", "PVP 2", "PVP 3",
                                       "PVP 4", "PVP 5", "PVP 6"});
    const QStringList saldo = QStringList({"Codigo", "Razon Social", "Poblacion", "Telefono 1", "Saldo Actual"});
    const QStringList riesgo = QStringList({"Codigo", "Razon Social", "Poblacion", "Telefono 1", "Riesgo", "Saldo Actual"});
    const QStringList grandes =
        QStringList({"Codigo", "Razon Social", "Poblacion", "Telefono 1", "Saldo Actual", "Importe Total Facturas"});
    const QStringList pago = QStringList({"Codigo", "Razon Social", "Poblacion", "Telefono 1", "Forma de Pago"});
    // "Facturado" is both a column here and the field that noFacturado filters by.
    const QStringList pendientesVenta = QStringList({"Numero", "Fecha", "Cliente", "Facturado", "Total"});
    const QStringList pendientesCompra = QStringList({"Numero", "Fecha", "Proveedor", "Facturado", "Total"});
    const QStringList beneficio = QStringList({"Numero", "Fecha", "Cliente", "Suma Neto", "Coste", "Beneficio"});
    const QStringList desglose = QStringList({"Numero", "Fecha", "Cliente", "Base 4%", "Base 10%", "Base 21%", "IVA 4%",
                                        "IVA 10%", "IVA 21%", "RE 0.5%", "RE 1%", "RE 4%", "Total"});
    // Takes a copy of the sales breakdown and changes only the third name. The index 2 counts on
    // "Cliente" standing right after "Numero" and "Fecha"; if columns are inserted before it, the
    // index must move too. The copy detaches on writing, so `desglose` keeps "Cliente".
    QStringList desgloseCompra = desglose;
    desgloseCompra[2] = QStringLiteral("Proveedor");
    const QStringList recibos = QStringList({"Numero Recibo", "Importe", "Cliente", "Factura", "Vencimiento", "Estado"});
    const QStringList pagos = QStringList({"Numero Pago", "Importe", "Proveedor", "Factura", "Vencimiento", "Estado"});
    const QStringList tickets =
        QStringList({"Numero", "Fecha", "Hora", "Cliente", "Forma de Pago", "Total", "Pendiente Cobro"});
    // Shared by the rankings of customers and suppliers. It has to keep "Importe Total Facturas",
    // the column that ColumnaRanking names for both.
    const QStringList partes = QStringList({"Codigo", "Razon Social", "Nº Total Facturas", "Importe Total Facturas"});
    // The filter rows are made by lambdas so that each entry receives a vector of its own. "No" to
    // "No" asks for that one value.
    const auto noFacturado = [] { return std::vector<FilaInforme>{Fila(0, "Facturado", 2, "No", "No")}; };
    // The range starts at 1, so zero and negative balances fall outside it. The upper bound is the
    // largest number of nine digits, which is what the length 9 allows.
    const auto sobreSaldo = [] { return std::vector<FilaInforme>{Fila(3, "Saldo Actual", 9, "1", "999999999")}; };
    // The threshold is shared by "Grandes Clientes" and "Grandes Proveedores"; changing it here
    // changes both.
    const auto grandeFacturas = [] {
        return std::vector<FilaInforme>{Fila(3, "Importe Total Facturas", 9, "3005", "999999999")};
    };
    // Two filter rows: today's date, computed on use, and one form of payment given as both
    // bounds. It serves the cash and the card tickets of the day.
    const auto delDia = [](const char* forma) {
        return std::vector<FilaInforme>{Fila(0, "Fecha", 10, Limites::Hoy), Fila(1, "Forma de Pago", 10, forma, forma)};
    };
    const QString cabPre = QStringLiteral("Cabecera Presupuestos de Venta");
    const QString cabPed = QStringLiteral("Cabecera Pedidos de Clientes");
    const QString cabAlb = QStringLiteral("Cabecera Albaranes de Venta");
    const QString cabPedPro = QStringLiteral("Cabecera Pedidos a Proveedores");
    const QString cabAlbCom = QStringLiteral("Cabecera Albaranes de Compra");
    using T = TituloInforme;

    // Rules for adding an entry: the code must be unique, because BuscarInforme stops at the first
    // match. When the table is a "Cabecera ..." one, the second table is the same name without
    // that word, the form ColumnasDocumento expects. Fixed upper bounds fit in the length of their
    // row, as "99" does in 2 or "999999" in 6. Entries 8206, 8503, 8509 and 8901 to 8904 carry no
    // table, so code reading `tabla` has to allow for an empty text. The rankings also leave the
    // order empty, and their column comes from ColumnaRanking.
    return {
        Entrada(8101, "Inventario valorado por coste promedio", kArticulos, {},
                QStringList({"Referencia", "Descripcion", "Ubicacion", "Stock", "Coste Promedio", "Valor Promedio"}), {},
                "Referencia", true),
        Entrada(8102, "Inventario valorado por último precio coste", kArticulos, {},
                QStringList({"Referencia", "Descripcion", "Stock", "Ultimo Precio Compra", "Valor Ultimo"}), {},
                "Referencia", true),
        Entrada(8103, "Ubicación de Artículos", kArticulos, {},
                QStringList({"Referencia", "Descripcion", "Ubicacion", "Stock", "PVP 1", "PVP 2", "Ultimo Precio Compra"}),
                {}, "Ubicacion", false),
        Entrada(8104, "Tarifas de Precios", kArticulos, {}, tarifas, {}, "Referencia", false),
        Entrada(8105, "Artículos bajo mínimo por Familia", kArticulos, {},
                QStringList({"Referencia", "Descripcion", "Familia", "Stock", "Stock Minimo", "Ultimo Precio Compra"}),
                {Fila(0, "Familia", 2, "0", "99")}, "Referencia", false),
        Entrada(8106, "Artículos bajo mínimo por Proveedor", kArticulos, {},
                QStringList({"Referencia", "Descripcion", "Proveedor 1", "Stock", "Stock Minimo", "Ultimo Precio Compra"}),
                {Fila(0, "Proveedor 1", 6, "0", "999999")}, "Referencia", false),
        Entrada(8107, "Artículos sobre máximo por Familia", kArticulos, {},
                QStringList({"Referencia", "Descripcion", "Familia", "Stock", "Stock Maximo", "PVP 1", "PVP 2", "PVP 3"}),
                {Fila(0, "Familia", 2, "0", "99")}, "Referencia", false),
        Entrada(8108, "Beneficio de Artículos por Familia", kArticulos, {},
                QStringList({"Referencia", "Descripcion", "Familia", "Beneficio Actual"}),
                {Fila(0, "Familia", 2, "0", "99")}, "Referencia", true),
        Entrada(8111, "Precios TPV", kArticulos, {},
                QStringList({"Referencia", "Descripcion", "Ubicacion", "Stock", "PVP 1", "PVP1 con IVA"}), {},
                "Referencia", false),
        Entrada(8201, "Clientes Deudores", kClientes, {}, saldo, sobreSaldo(), "Codigo", true),
        Entrada(8202, "Clientes que superan su Riesgo Máximo", kClientes, {}, riesgo, {}, "Codigo", false),
        Entrada(8203, "Grandes Clientes", kClientes, {}, grandes, grandeFacturas(), "Codigo", false),
        Entrada(8204, "Tarifas de Clientes", kClientes, {},
                QStringList({"Codigo", "Razon Social", "Poblacion", "Telefono 1", "Tarifa"}),
                {Fila(0, "Tarifa", 1, "1", "9")}, "Tarifa", false),
        Entrada(8205, "Clientes por Forma de Pago", kClientes, {}, pago, {Fila(0, "Forma de Pago", 2, "0", "99")},
                "Forma de Pago", false),
        Entrada(8206, "Clientes por Zona", {}, {},
                QStringList({"Codigo", "Razon Social", "Poblacion", "Telefono 1", "Zona"}), {Fila(0, "Zona", 2, "0", "99")},
                "Zona", false),
        Entrada(8207, "Tickets de Clientes", kCabTickets, kTickets,
                QStringList({"Numero", "Fecha", "Cliente", "Total", "Total Cobrado", "Pendiente Cobro"}),
                {Fila(0, "Cliente", 6, Limites::TrasClienteTarjeta)}, "Numero", true),
        Entrada(8208, "Tickets con desglose de IVA", kCabTickets, kTickets,
                QStringList({"Numero", "Fecha", "Cliente", "Base 4%", "Base 10%", "Base 21%", "IVA 4%", "IVA 10%",
                       "IVA 21%", "Total"}),
                {}, "Numero", true),
        Entrada(8301, "Proveedores Acreedores", kProveedores, {}, saldo, sobreSaldo(), "Codigo", true),
        Entrada(8302, "Proveedores que hemos superado su Riesgo", kProveedores, {}, riesgo, {}, "Codigo", false),
        Entrada(8303, "Grandes Proveedores", kProveedores, {}, grandes, grandeFacturas(), "Codigo", false),
        Entrada(8304, "Proveedores por Forma de Pago", kProveedores, {}, pago,
                {Fila(0, "Forma de Pago", 2, "0", "99")}, "Forma de Pago", false),
        Entrada(8402, "Situación de Dependientes", QStringLiteral("Dependientes"), {},
                QStringList({"Codigo", "Nombre", "Saldo Actual", "Importe Total Tickets", "Importe Total Pagos"}), {},
                "Codigo", true),
        Entrada(8501, "Libro de Facturas Emitidas", kCabFacVenta, kFacVenta,
                QStringList({"Numero", "Fecha", "Cliente", "Base Imponible", "Importe IVA", "Importe RE", "Total"}), {},
                "Numero", true),
        ConTitulo(Entrada(8502, "", cabPre, QStringLiteral("Presupuestos de Venta"), pendientesVenta, noFacturado(),
                          "Numero", true),
                  T::Pendientes),
        ConTitulo(Entrada(8503, "", {}, {}, pendientesVenta, noFacturado(), "Numero", true), T::Pendientes),
        ConTitulo(Entrada(8504, "", cabPed, QStringLiteral("Pedidos de Clientes"), pendientesVenta, noFacturado(),
                          "Numero", true),
                  T::Pendientes),
        ConTitulo(Entrada(8505, "", cabAlb, QStringLiteral("Albaranes de Venta"), pendientesVenta, noFacturado(),
                          "Numero", true),
                  T::Pendientes),
        Entrada(8506, "Facturas Pendientes de Cobro", kCabFacVenta, kFacVenta,
                QStringList({"Numero", "Fecha", "Cliente", "Total", "Total Cobrado", "Pendiente Cobro"}),
                {Fila(3, "Pendiente Cobro", 9, "1", "999999999")}, "Numero", true),
        ConTitulo(Entrada(8507, "", cabAlb, QStringLiteral("Albaranes de Venta"), beneficio, {}, "Numero", true),
                  T::Beneficio),
        ConTitulo(Entrada(8508, "", kCabFacVenta, kFacVenta, beneficio, {}, "Numero", true), T::Beneficio),
        ConTitulo(Entrada(8509, "", {}, {}, beneficio, {}, "Numero", true), T::Beneficio),
        Entrada(8510, "Facturas Emitidas con desglose de IVA y RE", kCabFacVenta, kFacVenta, desglose, {}, "Numero",
                true),
        Entrada(8601, "Libro de Facturas Recibidas", kCabFacCompra, kFacCompra,
                QStringList({"Numero", "Fecha", "Proveedor", "Base Imponible", "Importe IVA", "Total"}), {}, "Numero", true),
        ConTitulo(Entrada(8602, "", cabPedPro, QStringLiteral("Pedidos a Proveedores"), pendientesCompra,
                          noFacturado(), "Numero", true),
                  T::Pendientes),
        ConTitulo(Entrada(8603, "", cabAlbCom, QStringLiteral("Albaranes de Compra"), pendientesCompra, noFacturado(),
                          "Numero", true),
                  T::Pendientes),
        Entrada(8604, "Facturas de Compra Pendientes de Pago", kCabFacCompra, kFacCompra,
                QStringList({"Numero", "Fecha", "Proveedor", "Total", "Total Pagado", "Pendiente Pago"}),
                {Fila(3, "Pendiente Pago", 9, "1", "999999999")}, "Numero", true),
        Entrada(8605, "Facturas Recibidas con desglose de IVA y RE", kCabFacCompra, kFacCompra, desgloseCompra, {},
                "Numero", true),
        Entrada(8702, "Recibos de Clientes Mensual", QStringLiteral("Recibos de Clientes"), {}, recibos,
                {Fila(0, "Vencimiento", 10, Limites::MesActual)}, "Vencimiento", true),
        Entrada(8703, "Recibos de Clientes Pendientes", QStringLiteral("Recibos de Clientes"), {}, recibos,
                {Fila(0, "Estado", 15, "Pendiente", "Pendiente")}, "Vencimiento", true),
        Entrada(8704, "Pagos a Proveedores Mensual", QStringLiteral("Pagos a Proveedores"), {}, pagos,
                {Fila(0, "Vencimiento", 10, Limites::MesActual)}, "Vencimiento", true),
        Entrada(8705, "Pagos a Proveedores Pendientes", QStringLiteral("Pagos a Proveedores"), {}, pagos,
                {Fila(0, "Estado", 15, "Pendiente", "Pendiente")}, "Vencimiento", true),
        Entrada(8801, "Tickets en Efectivo", kCabTickets, kTickets, tickets, delDia("Efectivo"), "Numero", true),
        Entrada(8802, "Tickets por Dependiente", kCabTickets, kTickets,
                QStringList({"Numero", "Fecha", "Hora", "Cliente", "Dependiente", "Total"}),
                {Fila(0, "Fecha", 10, Limites::Hoy), Fila(1, "Dependiente", 6, "0", "999999")}, "Numero", true),
        Entrada(8804, "Tickets de Tarjeta", kCabTickets, kTickets, tickets, delDia("Tarjeta"), "Numero", true),
        Entrada(8805, "Histórico de Cierres de Caja", kCabFacVenta, kFacVenta,
                QStringList({"Numero", "Fecha", "Cliente", "Total", "Tickets Incluidos"}),
                {Fila(0, "Cierre Caja", 2, "-1", "-1")}, "Numero", true),
        Entrada(8901, "Artículos más Vendidos", {}, {},
                QStringList({"Referencia", "Descripcion", "Stock", "Stock Vendido", "Importe Total Ventas"}),
                {Fila(3, "Stock Vendido", 9, "1", "999999999")}, "", true),
        Entrada(8902, "Clientes que más compran", {}, {}, partes,
                {Fila(3, "Importe Total Facturas", 9, "1", "999999999")}, "", true),
        Entrada(8903, "Proveedores a los que más se compra", {}, {}, partes,
                {Fila(3, "Importe Total Facturas", 9, "1", "999999999")}, "", true),
        Entrada(8904, "Artículos más Comprados", {}, {},
                QStringList({"Referencia", "Descripcion", "Stock", "Stock Comprado", "Importe Total Compras"}),
                {Fila(3, "Stock Comprado", 9, "1", "999999999")}, "", true),
    };
}

} // namespace

// The list is built on the first call, which C++ guarantees happens once even with several
// threads. It is constant and lives until the program ends, so references and pointers to its
// entries stay valid.
const std::vector<Informe>& CatalogoInformes()
{
    static const std::vector<Informe> catalogo = Construir();
    return catalogo;
}

// Returns a pointer into the catalogue, which the caller must not delete, or nullptr for a code
// that is not listed: 8101 gives the first entry, 8109 gives nullptr. Callers have to check for it
// before use.
const Informe* BuscarInforme(int codigo)
{
    const auto& c = CatalogoInformes();
    const auto i = std::find_if(c.begin(), c.end(), [codigo](const Informe& e) { return e.codigo == codigo; });
    return i == c.end() ? nullptr : &*i;
}

// The document kind comes from the caller and not from the entry, since 8503 and 8509 have none of
// their own. A fixed title ignores it. For pending documents it is used whole: "Pedidos de
// Clientes" gives "Pedidos de Clientes Pendientes".
QString TituloDe(const Informe& informe, const QString& tabla2)
{
    switch (informe.clase) {
    case TituloInforme::Pendientes:
        return tabla2 + QStringLiteral(" Pendientes");
    case TituloInforme::Beneficio: {
        // Only the first word is kept: in "Albaranes de Venta" the blank is at position 9, so the
        // title is "Beneficio obtenido en Albaranes". An empty kind or one of a single word has no
        // blank and raises the error, because left(-1) would quietly return the whole text.
        const qsizetype blanco = tabla2.indexOf(u' ');
        if (blanco < 0)
            throw ErrorJurn(ErrArgumentoNoValido, QStringLiteral("Llamada a procedimiento o argumento no válidos"));
        return QStringLiteral("Beneficio obtenido en ") + tabla2.left(blanco);
    }
    case TituloInforme::Fijo:
        break;
    }
    return informe.titulo;
}

// Gives the lower and upper bound of a filter row as text. The date and the card customer are
// passed in, so the result depends on the arguments and on nothing stored from an earlier call.
// Fixed rows return their own two texts unchanged.
std::pair<QString, QString> LimitesDe(const FilaInforme& fila, const QDate& hoy, int32_t clienteTarjeta)
{
    switch (fila.limites) {
    case Limites::Hoy: {
        // The day goes through Formato once and serves as both bounds, which limits the listing to
        // that single day.
        const QString dia = Formato(db::Variant(hoy));
        return {dia, dia};
    }
    case Limites::MesActual: {
        // Runs from the first to the last day of the month of `hoy`. For 15 February 2024 the
        // common part is "2-2024"; with 29 days from DiasDelMes the bounds are "01-2-2024" and
        // "29-2-2024". The month is written without a leading zero.
        const QString mesAnio = QString::number(hoy.month()) + u'-' + QString::number(hoy.year());
        const int16_t dias = DiasDelMes(int16_t(hoy.month()), int16_t(hoy.year()));
        return {QStringLiteral("01-") + mesAnio, QString::number(dias) + u'-' + mesAnio};
    }
    case Limites::TrasClienteTarjeta:
        // Starts just after the card customer: with customer 100 the range is 101 to 999999. The
        // sum is done in 64 bits because adding 1 to the largest int32_t, 2147483647, would
        // overflow.
        return {QString::number(qint64(clienteTarjeta) + 1), QStringLiteral("999999")};
    case Limites::Fijos:
        break;
    }
    return {fila.desde, fila.hasta};
}

// Both ends are included. The range is written out here and does not look at the catalogue, so
// another ranking code needs this test, ColumnaRanking and its entry changed together.
bool EsRanking(int codigo)
{
    return codigo >= 8901 && codigo <= 8904;
}

// Names the column a ranking goes by. It is also among the columns of that report and is the one
// its filter row bounds from 1 upwards, so the three must stay in step.
QString ColumnaRanking(int codigo)
{
    switch (codigo) {
    case 8901:
        return QStringLiteral("Stock Vendido");
    // Customers and suppliers are both ranked by what was invoiced, under the same column name.
    case 8902:
    case 8903:
        return QStringLiteral("Importe Total Facturas");
    case 8904:
        return QStringLiteral("Stock Comprado");
    // Codes for which EsRanking is false get an empty text.
    default:
        return QString();
    }
}

} // namespace listados
