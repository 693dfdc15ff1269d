/*
 * Supplies the search windows with their titles, columns and rows for whichever table they list.
 * The constructor sorts the table into a class, and that class then decides the columns, the extra
 * fields read by camposLeidos and the cells built by filas. Those three switches have to agree,
 * because fields and cells are matched by position alone. A search runs as one SELECT whose rows
 * are turned into formatted text as they arrive, with names and totals looked up row by row for
 * the classes that show them.
 */
#include "records/ModeloBusqueda.h"

#include "calculations/PrecioIVA.h"
#include "calculations/TotalDocumento.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/Singular.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Lectura.h"

#include <QHash>

namespace fichas {

namespace {

// The trailing space is part of the prefix: nombre() cuts these 9 characters, so "Cabecera
// Facturas de Venta" becomes "Facturas de Venta".
const QString kCabecera = QStringLiteral("Cabecera ");

// Turns the code stored in a row into the name held in `campoNombre` of the other table. The code
// is passed on as formatted text.
QString Tercero(const QString& tabla, const QString& campoNombre, const db::Variant& codigo)
{
    return TextoCodigo(tabla, db::Variant(Formato(codigo)), campoNombre, true, true);
}

// A document's TOTAL in the list; none for one whose amounts no document can hold, which is still found, so that
// it can be opened and mended.
QString TotalBuscado(int32_t numero, const QString& documento)
{
    try {
        return TotalDocumento(numero, documento, QString(), QStringLiteral("Total"));
    } catch (const ErrorJurn& e) {
        // Overflow alone leaves the total blank and keeps the row. Any other error goes on to the
        // caller and ends the whole list.
        if (e.numero() != db::ErrDesbordamiento)
            throw;
        return QString();
    }
}

} // namespace

ModeloBusqueda::Clase ModeloBusqueda::ClaseDe(const QString& tabla)
{
    // Built on the first call and shared by all models afterwards. The match is exact, including
    // capitals and spaces; a table not listed here falls to Otra and gets just its two listed
    // fields.
    static const QHash<QString, Clase> clases = {
        {QStringLiteral("Articulos"), Clase::Articulos},
        {QStringLiteral("Clientes"), Clase::Terceros},
        {QStringLiteral("Proveedores"), Clase::Terceros},
        {QStringLiteral("Formas de Pago"), Clase::FormasPago},
        {QStringLiteral("Cabecera Presupuestos de Venta"), Clase::CabeceraVentas},
        {QStringLiteral("Cabecera Facturas ProForma"), Clase::CabeceraVentas},
        {QStringLiteral("Cabecera Pedidos de Clientes"), Clase::CabeceraVentas},
        {QStringLiteral("Cabecera Albaranes de Venta"), Clase::CabeceraVentas},
        {QStringLiteral("Cabecera Facturas de Venta"), Clase::CabeceraVentas},
        {QStringLiteral("Cabecera Tickets de Venta"), Clase::CabeceraVentas},
        {QStringLiteral("Cabecera Pedidos a Proveedores"), Clase::CabeceraCompras},
        {QStringLiteral("Cabecera Albaranes de Compra"), Clase::CabeceraCompras},
        {QStringLiteral("Cabecera Facturas de Compra"), Clase::CabeceraCompras},
        {QStringLiteral("Recibos de Clientes"), Clase::Recibos},
        {QStringLiteral("Pagos a Proveedores"), Clase::PagosProveedores},
        {QStringLiteral("Pagos a Dependientes"), Clase::PagosDependientes},
        {QStringLiteral("Ingresos"), Clase::IngresosGastos},
        {QStringLiteral("Gastos"), Clase::IngresosGastos},
        {QStringLiteral("Telefonos"), Clase::Telefonos},
    };
    return clases.value(tabla, Clase::Otra);
}

// The class is worked out from the member `tabla_`, as the parameter has been moved from by then.
// Members are initialised in the order of their declaration, so `tabla_` has to be declared before
// `clase_`.
ModeloBusqueda::ModeloBusqueda(QString tabla, QString campo1, QString campo2)
    : tabla_(std::move(tabla)), campo1_(std::move(campo1)), campo2_(std::move(campo2)), clase_(ClaseDe(tabla_))
{
    // This assigns the whole column list while `extra` appends to it, so each case must call
    // `anchos` first or lose the columns already added.
    auto anchos = [this](int a1, int a2) { columnas_ = {{campo1_, a1, false}, {campo2_, a2, false}}; };
    auto extra = [this](const char* cabecera, int ancho, bool derecha = false) {
        columnas_.append({QString::fromUtf8(cabecera), ancho, derecha});
    };
    switch (clase_) {
    case Clase::Otra:
        anchos(1000, 3700);
        break;
    // The cells follow this order, price, stock and location, which is not the order in which
    // camposLeidos reads the fields.
    case Clase::Articulos:
        anchos(1300, 3000);
        extra("PVP1 con IVA", 1200, true);
        extra("Stock", 600, true);
        extra("Ubicacion", 1050);
        break;
    case Clase::Terceros:
        anchos(700, 2300);
        extra("Domicilio", 1400);
        extra("Telefono 1", 1050);
        extra("Poblacion", 1050);
        break;
    case Clase::FormasPago:
        anchos(1000, 1300);
        extra("Nombre", 3300);
        break;
    case Clase::CabeceraVentas:
        anchos(1000, 1100);
        extra("Cliente", 2700);
        extra("Total", 1400, true);
        break;
    case Clase::CabeceraCompras:
        anchos(1000, 1100);
        extra("Proveedor", 2700);
        extra("Total", 1400, true);
        break;
    case Clase::Recibos:
        anchos(1000, 1400);
        extra("Cliente", 2700);
        extra("Vencimiento", 1100);
        break;
    case Clase::PagosProveedores:
        anchos(1000, 1400);
        extra("Proveedor", 2700);
        extra("Vencimiento", 1100);
        break;
    case Clase::PagosDependientes:
        anchos(1000, 1400);
        extra("Dependiente", 2700);
        extra("Vencimiento", 1100);
        break;
    case Clase::IngresosGastos:
        anchos(1000, 1100);
        extra("Importe", 1400, true);
        extra("Causante", 2700);
        break;
    case Clase::Telefonos:
        anchos(2000, 1200);
        extra("Correo", 1500);
        extra("Letra", 300);
        break;
    }
}

QString ModeloBusqueda::nombre() const
{
    // The two header classes are exactly the tables whose name starts with the prefix, so cutting
    // a fixed length is right for them and would damage any other name.
    if (clase_ == Clase::CabeceraVentas || clase_ == Clase::CabeceraCompras)
        return tabla_.mid(kCabecera.size());
    return tabla_;
}

QString ModeloBusqueda::tituloVentana() const
{
    return QStringLiteral("Buscar ") + nombre();
}

QString ModeloBusqueda::textoOpcionBusqueda() const
{
    return QStringLiteral("&Búsqueda de ") + nombre();
}

QString ModeloBusqueda::textoOpcionTodos() const
{
    // The gender is asked for the full table name, prefix included, though the caption shows the
    // shortened one.
    return (EsMasculino(tabla_) ? QStringLiteral("&Todos los ") : QStringLiteral("&Todas las ")) + nombre();
}

int ModeloBusqueda::ensancheTwips() const
{
    // Articles have the widest list: 1300 + 3000 + 1200 + 600 + 1050 = 7150, against 6500 for
    // customers and suppliers, the next widest.
    return clase_ == Clase::Articulos ? 900 : 0;
}

int ModeloBusqueda::columnaResultado2() const
{
    // Columns count from 0 with the two listed fields first, so 3 is "Letra" in the phone list and
    // 1 is the second listed field elsewhere.
    return clase_ == Clase::Telefonos ? 3 : 1;
}

// For "ana" the three modes give "ana*", "*ana" and "*ana*". Contiene leaves the switch for the
// last return, which also gives every path a value.
QString ModeloBusqueda::Patron(ModoBusqueda modo, const QString& texto)
{
    switch (modo) {
    case ModoBusqueda::Empieza:
        return texto + QLatin1Char('*');
    case ModoBusqueda::Termina:
        return QLatin1Char('*') + texto;
    case ModoBusqueda::Contiene:
        break;
    }
    return QLatin1Char('*') + texto + QLatin1Char('*');
}

// The fields read after the two listed ones, in the order the cells use them.
QStringList ModeloBusqueda::camposLeidos() const
{
    // The position in each list is the number that filas passes to `leido`, so reordering a list
    // here changes what its cells show.
    switch (clase_) {
    case Clase::Otra:
        return {};
    case Clase::Articulos:
        // Four fields make three cells: the tax type has no column and serves to work out the
        // price with tax.
        return {QStringLiteral("Ubicacion"), QStringLiteral("Stock"), QStringLiteral("PVP 1"),
                QStringLiteral("Tipo Impuesto")};
    case Clase::Terceros:
        return {QStringLiteral("Domicilio"), QStringLiteral("Telefono 1"), QStringLiteral("Poblacion")};
    case Clase::FormasPago:
        return {QStringLiteral("Nombre")};
    case Clase::CabeceraVentas:
        // "Numero" is read for the total, so that it is at hand whichever two fields the list was
        // opened with.
        return {QStringLiteral("Cliente"), QStringLiteral("Numero")};
    case Clase::CabeceraCompras:
        return {QStringLiteral("Proveedor"), QStringLiteral("Numero")};
    case Clase::Recibos:
        return {QStringLiteral("Cliente"), QStringLiteral("Vencimiento")};
    case Clase::PagosProveedores:
        return {QStringLiteral("Proveedor"), QStringLiteral("Vencimiento")};
    case Clase::PagosDependientes:
        return {QStringLiteral("Dependiente"), QStringLiteral("Vencimiento")};
    case Clase::IngresosGastos:
        return {QStringLiteral("Importe"), QStringLiteral("Causante")};
    case Clase::Telefonos:
        return {QStringLiteral("Correo"), QStringLiteral("Letra")};
    }
    return {};
}

QList<QStringList> ModeloBusqueda::filas(const Consulta& consulta) const
{
    const QStringList extras = camposLeidos();
    // Names cannot be bound as parameters, so they are quoted into the text, which also lets them
    // hold spaces, as "PVP 1" does. The searched text goes in as a parameter.
    QStringList campos{db::Database::quoteIdentifier(campo1_), db::Database::quoteIdentifier(campo2_)};
    for (const QString& c : extras)
        campos << db::Database::quoteIdentifier(c);
    QString sql = QStringLiteral("SELECT %1 FROM %2")
                      .arg(campos.join(QStringLiteral(", ")), db::Database::quoteIdentifier(tabla_));
    std::vector<db::Variant> parametros;
    // Without a filter the whole table is listed, and `noCompuestos` has no effect.
    if (consulta.filtrar) {
        sql += QStringLiteral(" WHERE %1 LIKE ?").arg(db::Database::quoteIdentifier(consulta.campo));
        // Parameters are matched to the question marks by position: the pattern first, then the
        // value for [Compuesto].
        parametros.emplace_back(Patron(consulta.modo, consulta.texto));
        if (consulta.noCompuestos) {
            sql += QStringLiteral(" AND [Compuesto] = ?");
            parametros.emplace_back(false);
        }
    }
    sql += QStringLiteral(" ORDER BY %1").arg(db::Database::quoteIdentifier(campo1_));

    QList<QStringList> filas;
    // Made once before the loop, so all rows are priced with the same object. It stays empty for
    // the other classes, and only the Articulos case may dereference it.
    std::optional<calculos::TasasIVA> tipos;
    if (clase_ == Clase::Articulos)
        tipos.emplace();
    const QString documento = nombre();
    // Each row becomes its cells as it is read: a list of thousands of rows is never held twice.
    db::Lectura lectura(busqueda::detalle::Empresa(), sql, parametros);
    while (lectura.siguiente()) {
        QStringList celdas;
        celdas.reserve(columnas_.size());
        celdas << Formato(lectura.campo(0)) << Formato(lectura.campo(1));
        // Skips the two listed fields: `leido(0)` is the third column of the SELECT.
        auto leido = [&lectura](int i) { return lectura.campo(2 + i); };
        switch (clase_) {
        case Clase::Otra:
            break;
        case Clase::Articulos: {
            const db::Variant pvp = leido(2);
            QString conIVA;
            // An article without a price gets an empty cell, which keeps it apart from one priced
            // at 0.
            if (!pvp.sinValor()) {
                conIVA =
                    Formato(db::Variant(calculos::PrecioConIVA(pvp.toSingle(), tipos->iva(leido(3)))), gTipoMoneda);
            }
            // Fields 2 and 3 have gone into the price; 1 is the stock and 0 the location, put here
            // in column order.
            celdas << conIVA << Formato(leido(1), FormatoCantidades) << Formato(leido(0));
            break;
        }
        // For these three classes camposLeidos lists the fields in the order of the columns, so
        // they are copied straight across.
        case Clase::Terceros:
        case Clase::FormasPago:
        case Clase::Telefonos:
            for (int i = 0; i < extras.size(); ++i)
                celdas << Formato(leido(i));
            break;
        case Clase::CabeceraVentas:
        case Clase::CabeceraCompras: {
            const bool ventas = clase_ == Clase::CabeceraVentas;
            celdas << Tercero(ventas ? QStringLiteral("Clientes") : QStringLiteral("Proveedores"),
                              QStringLiteral("Razon Social"), leido(0));
            const db::Variant numero = leido(1);
            // A row without a number asks for the total of document 0 instead of converting a
            // missing value.
            celdas << TotalBuscado(numero.sinValor() ? 0 : numero.toLong(), documento);
            break;
        }
        case Clase::Recibos:
            // The customer is stored as a code and shown by name; the due date is shown as read.
            celdas << Tercero(QStringLiteral("Clientes"), QStringLiteral("Razon Social"), leido(0))
                   << Formato(leido(1));
            break;
        case Clase::PagosProveedores:
            celdas << Tercero(QStringLiteral("Proveedores"), QStringLiteral("Razon Social"), leido(0))
                   << Formato(leido(1));
            break;
        case Clase::PagosDependientes:
            celdas << Tercero(QStringLiteral("Dependientes"), QStringLiteral("Nombre"), leido(0)) << Formato(leido(1));
            break;
        case Clase::IngresosGastos:
            celdas << Formato(leido(0), gTipoMoneda) << Formato(leido(1));
            break;
        }
        filas.append(std::move(celdas));
    }
    // An empty result still gives one row, holding a single cell whatever the number of columns. A
    // caller must recognise it before reading a second cell, such as the one columnaResultado2
    // points to.
    if (filas.isEmpty())
        filas.append(QStringList{kNinguno});
    return filas;
}

} // namespace fichas
