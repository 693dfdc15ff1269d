/*
 * Builds the history list of a range of articles, for either sales or purchases. ListarHistorial
 * first turns the request into two SQL pieces, the article query and a condition on document
 * headers, and stops with a message if either refuses a bound. It then walks the articles and, for
 * each document kind of the side, runs one line query whose rows go to the result and whose
 * figures go to the article's subtotal. Subtotals feed the grand totals. Figures are added as
 * formatted for display, so the sums agree with the cells on screen. The cell order of the rows
 * must match ColumnasHistorial.
 */
#include "listings/HistorialArticulos.h"

#include "calculations/ApoyoCalculos.h"
#include "calculations/TotalesDocumento.h"
#include "common/AbrirEmpresa.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"

using db::Variant;

namespace listados {

namespace {

// What differs between the two sides: the party's table and header field, and the document kinds.
// The order of tipos is the order in which an article's documents are listed, and each text also
// completes the table names in SqlLineas.
struct Lado
{
    bool ventas;
    QString tablaParte;
    QString campoParte;
    QStringList tipos;
};

Lado LadoDe(const QString& tipo)
{
    if (tipo == u"Ventas")
        return {true, QStringLiteral("Clientes"), QStringLiteral("Cliente"),
                {QStringLiteral("Tickets de Venta"), QStringLiteral("Albaranes de Venta"),
                 QStringLiteral("Facturas de Venta")}};
    return {false, QStringLiteral("Proveedores"), QStringLiteral("Proveedor"),
            {QStringLiteral("Albaranes de Compra"), QStringLiteral("Facturas de Compra")}};
}

// A value that is missing counts as zero, so a line without tax or cost can still be computed.
double Numero(const Variant& v)
{
    return v.sinValor() ? 0.0 : v.toDouble();
}

// Running sums, used once per article and once for the whole list. On the purchase side coste and
// beneficio stay at zero.
struct Acumulado
{
    double cantidad = 0, importe = 0, coste = 0, beneficio = 0;
};

// The conditions on the documents and their parameters, or the message that refuses a bound.
struct Condiciones
{
    // Starts with " AND " when not empty, since SqlLineas appends it to a WHERE that already tests
    // the article.
    QString sql;
    std::vector<Variant> parametros;
    QString aviso;
};

// Bounds the party (row 0) and the date (row 2); row 1 belongs to ConsultaArticulos. The first
// message found stops the later rows, and the caller must look at aviso before using the SQL.
Condiciones CondicionesDocumento(const PeticionHistorial& p, const Lado& lado)
{
    Condiciones c;
    const auto anadir = [&](int fila, db::TipoCampo tipo, const QString& campo, const QString& nombre) {
        const FilaSeleccion& f = p.filas[size_t(fila)];
        if (!f.activa || !c.aviso.isEmpty())
            return;
        const LimiteLeido desde = LeerLimite(f.desde, tipo, QStringLiteral("Desde:"), nombre);
        const LimiteLeido hasta = LeerLimite(f.hasta, tipo, QStringLiteral("Hasta:"), nombre);
        // When both bounds are refused, the message of the lower one is kept.
        c.aviso = desde.aviso.isEmpty() ? hasta.aviso : desde.aviso;
        c.sql += QStringLiteral(" AND C.") + db::Database::quoteIdentifier(campo) + QStringLiteral(" BETWEEN ? AND ?");
        c.parametros.push_back(desde.valor);
        c.parametros.push_back(hasta.valor);
    };
    anadir(0, db::TipoCampo::Long, lado.campoParte, lado.ventas ? QStringLiteral("Cliente") : QStringLiteral("Prov."));
    anadir(2, db::TipoCampo::Date, QStringLiteral("Fecha"), QStringLiteral("Fecha"));
    return c;
}

// The article set, in reference order, or the message that refuses it.
struct Articulos
{
    QString sql;
    std::vector<Variant> parametros;
    QString aviso;
};

// Without an active row 1 every article is taken. Otherwise the bound applies to the reference as
// text, or to the field named in modelo as a number.
Articulos ConsultaArticulos(const PeticionHistorial& p)
{
    Articulos a;
    a.sql = QStringLiteral("SELECT [Referencia], [Descripcion] FROM [Articulos]");
    const FilaSeleccion& f = p.filas[1];
    if (f.activa) {
        QString campo = QStringLiteral("Referencia");
        db::TipoCampo tipo = db::TipoCampo::Text;
        if (!p.modelo.isEmpty()) {
            const auto def = gBD->tableDef(QStringLiteral("Articulos"));
            const db::FieldDef* fd = def ? def->campo(p.modelo) : nullptr;
            if (!fd) {
                a.aviso = QStringLiteral("Los artículos no tienen el campo ") + p.modelo + u'.';
                return a;
            }
            // The SQL carries the name as the table defines it, not the text of the request.
            campo = fd->nombre;
            // compared as numbers, a Single's bound at its own precision
            tipo = fd->tipo == db::TipoCampo::Single ? db::TipoCampo::Single : db::TipoCampo::Double;
        }
        const QString nombre = p.modelo.isEmpty() ? QStringLiteral("Artículo") : p.modelo;
        const LimiteLeido desde = LeerLimite(f.desde, tipo, QStringLiteral("Desde:"), nombre);
        const LimiteLeido hasta = LeerLimite(f.hasta, tipo, QStringLiteral("Hasta:"), nombre);
        a.aviso = desde.aviso.isEmpty() ? hasta.aviso : desde.aviso;
        a.sql += QStringLiteral(" WHERE ") + db::Database::quoteIdentifier(campo) + QStringLiteral(" BETWEEN ? AND ?");
        a.parametros = {desde.valor, hasta.valor};
    }
    a.sql += QStringLiteral(" ORDER BY [Referencia]");
    return a;
}

// The LEFT JOIN keeps lines whose header is absent, with null date and party, but an active party
// or date condition drops them because BETWEEN is not true for null. The article's placeholder
// comes before those of the conditions.
QString SqlLineas(const QString& tipo, const Lado& lado, const QString& condiciones)
{
    const QString lineas = db::Database::quoteIdentifier(QStringLiteral("Lineas ") + tipo);
    const QString cabecera = db::Database::quoteIdentifier(QStringLiteral("Cabecera ") + tipo);
    return QStringLiteral("SELECT L.[Numero] AS NumeroDocumento, L.[Cantidad], L.[Coste], L.[Precio], "
                          "L.[Descuento], L.[IVA], C.[Fecha], C.") +
           db::Database::quoteIdentifier(lado.campoParte) + QStringLiteral(" AS Parte FROM ") + lineas +
           QStringLiteral(" AS L LEFT JOIN ") + cabecera +
           QStringLiteral(" AS C ON L.[Numero] = C.[Numero] WHERE L.[Articulo] = ?") + condiciones +
           QStringLiteral(" ORDER BY L.[Numero] DESC, L.[Linea]");
}

QString Dinero(double v)
{
    return Formato(Variant(v), gTipoMoneda);
}

// Without this overload a float amount would be widened to double before its Variant is built.
QString Dinero(float v)
{
    return Formato(Variant(v), gTipoMoneda);
}

// The rows of one article's lines of one kind, adding each line to the article's subtotal.
void ListarLineas(const PeticionHistorial& p, const Lado& lado, const QString& tipo, const Condiciones& cond,
                  const QString& referencia, const QString& textoArticulo, Acumulado& sub, ResultadoHistorial& r)
{
    // Parameters are matched by position: the reference first, then the bounds in the order their
    // conditions were added.
    std::vector<Variant> parametros{Variant(referencia)};
    parametros.insert(parametros.end(), cond.parametros.begin(), cond.parametros.end());
    db::Recordset rs = gBD->openRecordset(SqlLineas(tipo, lado, cond.sql), db::TipoRecordset::Snapshot, parametros);
    const bool ticket = tipo == u"Tickets de Venta";
    for (; !rs.eof(); rs.moveNext()) {
        const Variant cantidad = rs.field(QStringLiteral("Cantidad"));
        const Variant coste = rs.field(QStringLiteral("Coste"));
        LineaTotales linea;
        linea.cantidad = cantidad;
        linea.precio = rs.field(QStringLiteral("Precio"));
        linea.descuento = rs.field(QStringLiteral("Descuento"));
        linea.iva = rs.field(QStringLiteral("IVA"));
        // the line's amount as its document computes it, so that both show the same figure
        const float importe = ImportesDeLinea(linea, ticket).base;
        // Ticket prices are divided by the tax factor to show them net: with 21 in IVA, a price of
        // 12.10 is shown as 12.10 / 1.21 = 10.00. The other kinds divide by 1.
        const double neto = ticket ? 1 + Numero(linea.iva) / 100 : 1;
        const double precio = calculos::Redondear(linea.precio, gTipoMoneda);

        // each value at the decimals it is shown with, as the cost and profit of the line are worked out from them
        const float q = ValSimple(Formato(cantidad, FormatoCantidades));
        const float c = ValSimple(Formato(coste, gTipoMoneda));
        // With a two-decimal money format, 3 units at a cost of 1.234 give 3 x 1.23 = 3.69, not
        // 3.70; an amount of 5.00 then leaves a profit of 1.31.
        const float costeLinea = q * c;
        const float a = ValSimple(Dinero(importe));
        const float beneficio = a - ValSimple(Dinero(costeLinea));

        // Only the row is skipped here; the line still counts in the subtotal below.
        if (!p.soloSubtotales) {
            QStringList fila{tipo,
                             Formato(rs.field(QStringLiteral("NumeroDocumento"))),
                             Formato(rs.field(QStringLiteral("Fecha"))),
                             TextoCodigo(lado.tablaParte, rs.field(QStringLiteral("Parte")),
                                         QStringLiteral("Razon Social"), true, true),
                             textoArticulo,
                             Formato(cantidad, FormatoCantidades),
                             Dinero(precio / neto),
                             Dinero(importe)};
            // The purchase side has no cost columns, so its rows end at the amount.
            if (lado.ventas)
                fila << Dinero(Numero(coste)) << Dinero(costeLinea) << Dinero(beneficio);
            r.filas << fila;
        }
        // The subtotal adds the values as formatted, not the raw ones, so that it equals the sum
        // of the rows shown.
        const double dq = ValorFormateado(cantidad, FormatoCantidades);
        const double da = ValorFormateado(Variant(importe), gTipoMoneda);
        const double dc = lado.ventas ? ValorFormateado(Variant(costeLinea), gTipoMoneda) : 0;
        const double db = lado.ventas ? ValorFormateado(Variant(beneficio), gTipoMoneda) : 0;
        sub.cantidad += dq;
        sub.importe += da;
        sub.coste += dc;
        sub.beneficio += db;
    }
}

} // namespace

// Headings in the same order as the cells built in ListarLineas and in the subtotal rows; a column
// added here needs its cell in both.
QList<ColumnaLista> ColumnasHistorial(bool ventas)
{
    QList<ColumnaLista> c{{QStringLiteral("Documento"), 1800, false},
                          {QStringLiteral("Numero"), 900, true},
                          {QStringLiteral("Fecha"), 1200, false},
                          {ventas ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"), 2000, false},
                          {QStringLiteral("Artículo"), 2000, false},
                          {QStringLiteral("Cant."), 800, true},
                          {QStringLiteral("Precio"), 1000, true},
                          {QStringLiteral("Importe"), 1000, true}};
    if (ventas)
        c << ColumnaLista{QStringLiteral("Pr. Coste"), 1200, true} << ColumnaLista{QStringLiteral("Im. Coste"), 1200, true}
          << ColumnaLista{QStringLiteral("Beneficio"), 1200, true};
    return c;
}

ResultadoHistorial ListarHistorial(const PeticionHistorial& p, const std::function<void(int)>& progreso)
{
    ResultadoHistorial r;
    // Comes first because ConsultaArticulos and the queries below work through gBD.
    AsegurarBDEmpresa();
    const Lado lado = LadoDe(p.tipo);
    const Condiciones cond = CondicionesDocumento(p, lado);
    const Articulos articulos = ConsultaArticulos(p);
    r.aviso = cond.aviso.isEmpty() ? articulos.aviso : cond.aviso;
    if (!r.aviso.isEmpty())
        return r;

    Acumulado total;
    db::Recordset rs = gBD->openRecordset(articulos.sql, db::TipoRecordset::Snapshot, articulos.parametros);
    const long n = rs.recordCount();
    long hechos = 0;
    for (; !rs.eof(); rs.moveNext(), ++hechos) {
        // Reports the articles finished before this one: with 8 articles the calls give 0, 12, 25
        // and so on up to 87, never 100.
        if (progreso)
            progreso(int(hechos * 100 / n));
        const Variant referencia = rs.field(QStringLiteral("Referencia"));
        const QString texto = TextoCodigo(QStringLiteral("Articulos"), referencia, QStringLiteral("Descripcion"), true, true);
        Acumulado sub;
        // One query per kind and article, so 200 articles on the sales side run 600 line queries.
        for (const QString& tipo : lado.tipos)
            ListarLineas(p, lado, tipo, cond, referencia.texto(), texto, sub, r);
        // Added before the test below, so an article whose quantity and amount cancel out still
        // brings its cost and profit to the totals.
        total.cantidad += sub.cantidad;
        total.importe += sub.importe;
        total.coste += sub.coste;
        total.beneficio += sub.beneficio;
        // lines that cancel out leave no subtotal, whatever binary dust their sum keeps below the shown decimals
        if (ValorFormateado(Variant(sub.cantidad), FormatoCantidades) == 0 &&
            ValorFormateado(Variant(sub.importe), gTipoMoneda) == 0)
            continue;
        // Empty cells hold the places of number, date, party and price, which have no meaning for
        // a subtotal.
        QStringList fila{QStringLiteral("Subtotal Artículo:"), QString(), QString(), QString(), texto,
                         Formato(Variant(sub.cantidad), FormatoCantidades), QString(), Dinero(sub.importe)};
        if (lado.ventas)
            fila << QString() << Dinero(sub.coste) << Dinero(sub.beneficio);
        // The size before appending is the index of the subtotal row about to be added.
        r.subtotales << int(r.filas.size());
        r.filas << fila;
    }
    r.sumas = {Formato(Variant(total.cantidad), FormatoCantidades), Dinero(total.importe), Dinero(total.coste),
               Dinero(total.beneficio)};
    // Subtotals share the list with the document rows, so they are taken off the count: 12 rows
    // with 3 subtotals count as 9.
    r.cuenta = kDocumentosListados + QString::number(r.filas.size() - r.subtotales.size());
    return r;
}

} // namespace listados
