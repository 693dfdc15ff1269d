/*
 * Makes a new document of one kind from a stored one of another kind, or of the same kind, in the
 * company's database. GenerarDocumento settles what the pair of kinds implies into a Generacion
 * and opens the transaction. Generar then checks the source, takes the number, and writes header,
 * lines, receipts and the mark on the source, in that order, since the total is computed from the
 * rows just written. It commits only on Generado, so refusals and raised errors leave nothing
 * stored. ConvertirDocumento wraps this for the user, speaking only once the transaction is
 * closed.
 */
#include "conversion/GenerarDocumento.h"

#include "calculations/ApoyoCalculos.h"
#include "calculations/TotalDocumento.h"
#include "calculations/TotalesDocumento.h"
#include "common/BusquedaControles.h"
#include "common/BusquedaRegistros.h"
#include "common/DiasPago.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/modVariablesPublicas.h"
#include "documents/AlbaranesFacturados.h"
#include "documents/DocumentoGuardado.h"
#include "documents/StockArticulos.h"
#include "documents/TipoDocumento.h"
#include "invoices/NumeroFactura.h"
#include "invoices/PlazosFactura.h"
#include "invoices/RecibosFactura.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/os/Reloj.h"
#include "platform/ui/Dialogos.h"

#include <QDate>

namespace conversion {

namespace {

using busqueda::detalle::AbrirPorClave;
using busqueda::detalle::Empresa;
using documentos::Lado;

// Kinds are compared by exact text, and the same text after "Cabecera " or "Lineas " names the
// tables, so a spelling changed here must also change in kDestinos and in the database.
const QString kAlbaranesVenta = QStringLiteral("Albaranes de Venta");
const QString kFacturasVenta = QStringLiteral("Facturas de Venta");
const QString kAlbaranesCompra = QStringLiteral("Albaranes de Compra");
const QString kFacturasCompra = QStringLiteral("Facturas de Compra");

// The eight kinds a document may become.
struct Destino
{
    // Both the key of the lookup and the suffix of the table names: "Pedidos de Clientes" writes
    // to "Cabecera Pedidos de Clientes" and "Lineas Pedidos de Clientes".
    const char* tipo;
    bool compra;          // its party is a supplier
    bool factura;         // an invoice: its source is marked invoiced
    // Carries its own spaces on both sides, because TextoNuevoDocumento joins it between two words
    // without adding any.
    const char* articulo; // of the closing report
};
constexpr Destino kDestinos[] = {
    {"Presupuestos de Venta", false, false, " el "}, {"Facturas ProForma", false, false, " la "},
    {"Pedidos de Clientes", false, false, " el "},   {"Albaranes de Venta", false, false, " el "},
    {"Facturas de Venta", false, true, " la "},      {"Pedidos a Proveedores", true, false, " el "},
    {"Albaranes de Compra", true, false, " el "},    {"Facturas de Compra", true, true, " el "},
};

// The pointer returned points into the constant table, so a Generacion may keep it for as long as
// it likes. Null means a kind that cannot be generated.
const Destino* DestinoDe(const QString& tipo)
{
    for (const Destino& d : kDestinos)
        if (tipo == QString::fromUtf8(d.tipo))
            return &d;
    return nullptr;
}

// A kind outside the table counts as a sales one.
bool EsCompra(const QString& tipo)
{
    const Destino* d = DestinoDe(tipo);
    return d && d->compra;
}

// What the lines of the new document are.
enum class Lineas
{
    Copias,
    CopiasQueSacanStock,  // sales delivery notes and invoices
    CopiasQueEntranStock, // delivery notes received and purchase invoices, with the last purchase price
    ReferenciaAlbaran     // the invoice of the side of a delivery note: the note as one line
};

// Decides by the destination first; the source matters only for invoices. A note becomes a
// reference only on its own side: "Albaranes de Venta" to "Facturas de Venta" gives one reference
// line, while "Albaranes de Compra" to "Facturas de Venta" copies the lines and takes the goods
// out of stock. Quotations, pro formas and orders move nothing.
Lineas LineasDe(const QString& tipoOrigen, const QString& tipoDestino)
{
    if (tipoDestino == kFacturasVenta)
        return tipoOrigen == kAlbaranesVenta ? Lineas::ReferenciaAlbaran : Lineas::CopiasQueSacanStock;
    if (tipoDestino == kAlbaranesVenta)
        return Lineas::CopiasQueSacanStock;
    if (tipoDestino == kFacturasCompra)
        return tipoOrigen == kAlbaranesCompra ? Lineas::ReferenciaAlbaran : Lineas::CopiasQueEntranStock;
    if (tipoDestino == kAlbaranesCompra)
        return Lineas::CopiasQueEntranStock;
    return Lineas::Copias;
}

// The fields of a new header copied from the source where both tables hold them.
const char* const kDireccion[] = {"Razon Social", "Domicilio", "Codigo Postal", "Poblacion",
                                  "Provincia",    "Pais",      "Telefono",      "Notas"};
// Copied for sales and purchases alike; a name missing from either table is passed over by the
// field checks of EscribirCabecera.
const char* const kCargos[] = {"Transportista", "Tipo Portes", "Descuento PP", "Gastos",
                               "Portes",        "TotalPV",     "TotalBV"};
// Unlike the header fields, these are read and written without asking whether they exist, so each
// "Lineas" table used as source or destination must hold all nine under these names.
const char* const kCamposLinea[] = {"Linea",  "Articulo",  "Descripcion", "Coste", "Cantidad",
                                    "Precio", "Descuento", "IVA",         "RE"};
// Read from the customer's record and handed on to the receipts under the same names, so both
// tables have to agree on them.
const char* const kBanco[] = {"Banco",
                              "Domicilio Banco",
                              "Codigo Postal Banco",
                              "Poblacion Banco",
                              "Provincia Banco",
                              "Entidad",
                              "Sucursal",
                              "DC",
                              "Cuenta",
                              "IBAN"};

// What one generation works on.
struct Generacion
{
    // GenerarDocumento fills everything but `numero`, which Generar sets once the source has
    // passed its checks. `destino` must not be null before tipoDestino() is called.
    QString tipoOrigen;
    int32_t numeroOrigen = 0;
    const Destino* destino = nullptr;
    Lineas lineas = Lineas::Copias;
    // a sales document made from a purchase one: no customer, no address, no receipts
    bool origenCompra = false;
    int32_t numero = 0;

    QString tipoDestino() const { return QString::fromUtf8(destino->tipo); }
};

// A number asked for is taken as given, and 0 asks for the next free one. Invoices take theirs
// from the numbering of their side; other kinds follow their own header table. Called inside the
// transaction that writes the header, so reading the number and using it belong to the same unit
// of work.
int32_t NumeroNuevo(const Generacion& g, int32_t pedido)
{
    if (pedido != 0)
        return pedido;
    const QString tipo = g.tipoDestino();
    const QString siguiente = g.destino->factura
                                  ? facturas::SiguienteNumeroFactura(g.destino->compra ? Lado::Compra : Lado::Venta)
                                  : SiguienteCodigo(QStringLiteral("Cabecera ") + tipo);
    const int32_t numero = ValLargo(siguiente);
    // past the largest number of the table, or a last key that is none
    if (numero <= 0)
        db::Lanzar(db::ErrDesbordamiento, QStringLiteral("Cabecera ") + tipo);
    return numero;
}

// A field of the source header, Empty where its table has none (an order to a supplier has no customer).
db::Variant CampoOrigen(const db::Recordset& origen, const QString& campo)
{
    return origen.fieldExists(campo) ? origen.field(campo) : db::Variant();
}

// One routine serves all the header tables: `poner` skips a field the new table lacks and `copiar`
// also one the source lacks, so a field missing on either side keeps the default of the new record
// instead of raising an error.
void EscribirCabecera(const Generacion& g, const db::Recordset& origen)
{
    db::Recordset nueva = AbrirPorClave(QStringLiteral("Cabecera ") + g.tipoDestino());
    auto poner = [&](const QString& campo, const db::Variant& valor) {
        if (nueva.fieldExists(campo))
            nueva.setField(campo, valor);
    };
    auto copiar = [&](const QString& campo) {
        if (origen.fieldExists(campo))
            poner(campo, origen.field(campo));
    };
    nueva.addNew();
    // The number is written by position, so it has to stay the first field of every header table;
    // the lines tables are written in the same way.
    nueva.setField(0, db::Variant(g.numero));
    poner(QStringLiteral("Fecha"), db::Variant(os::Hoy()));
    if (g.destino->compra)
        copiar(QStringLiteral("Proveedor"));
    else if (g.origenCompra)
        poner(QStringLiteral("Cliente"), db::Variant(int32_t(0)));
    else
        copiar(QStringLiteral("Cliente"));
    copiar(QStringLiteral("Observaciones"));
    copiar(QStringLiteral("Forma de Pago"));
    // The state of the source is not inherited: the new document starts as not invoiced and with
    // no later document named, even when it copies one that had both.
    poner(QStringLiteral("Facturado"), db::Variant(false));
    poner(QStringLiteral("Documento"), db::Variant(QString()));
    if (!g.destino->compra)
        for (const char* c : kDireccion) {
            const QString campo = QString::fromUtf8(c);
            // the postal code is a number: left at its default with the rest of the address empty
            if (!g.origenCompra)
                copiar(campo);
            else if (campo != QLatin1String("Codigo Postal"))
                poner(campo, db::Variant(QString()));
        }
    for (const char* c : kCargos)
        copiar(QString::fromUtf8(c));
    nueva.update();
}

// Expects `lineasOrigen` on its first row, since the copy runs from the current row to the end.
// Stock and purchase prices are touched only after every line has been copied.
void EscribirLineas(const Generacion& g, db::Recordset& lineasOrigen)
{
    db::Recordset nuevas = AbrirPorClave(QStringLiteral("Lineas ") + g.tipoDestino());
    if (g.lineas == Lineas::ReferenciaAlbaran) {
        // the note moved its stock and prices when it was saved
        nuevas.addNew();
        nuevas.setField(0, db::Variant(g.numero));
        nuevas.setField(QStringLiteral("Linea"), db::Variant(int32_t(1)));
        // Note 345 becomes the article "ALBARAN345", the text that ties the invoice to its note.
        // The line's own figures stay at 0, as the goods are detailed in the note.
        nuevas.setField(QStringLiteral("Articulo"),
                        db::Variant(QStringLiteral("ALBARAN") + QString::number(g.numeroOrigen)));
        nuevas.setField(QStringLiteral("Descripcion"), db::Variant(QString()));
        for (const char* c : {"Coste", "Cantidad", "Precio", "Descuento", "IVA", "RE"})
            nuevas.setField(QString::fromUtf8(c), db::Variant(0.0f));
        nuevas.update();
        return;
    }
    for (; !lineasOrigen.eof(); lineasOrigen.moveNext()) {
        nuevas.addNew();
        nuevas.setField(0, db::Variant(g.numero));
        for (const char* c : kCamposLinea)
            nuevas.setField(QString::fromUtf8(c), lineasOrigen.field(QString::fromUtf8(c)));
        nuevas.update();
    }
    if (g.lineas == Lineas::Copias)
        return;
    const bool entrada = g.lineas == Lineas::CopiasQueEntranStock;
    // each line by itself, in "Linea" order: an article on two lines moves twice, and its last line sets the
    // last purchase price
    const documentos::MovimientoStock stock(entrada ? 1.0 : -1.0, false);
    // The movements are read from the source's stored lines, which hold the same articles and
    // quantities as the copies just written. An order line of 3 units gives +3 when it becomes a
    // delivery note received and -3 when it becomes one sent to a customer.
    for (const documentos::LineaStock& l :
         documentos::LineasGuardadas(QStringLiteral("Lineas ") + g.tipoOrigen, g.numeroOrigen)) {
        stock.tomar(l);
        // The price passes through its money text and back, so the article keeps it with the
        // decimals of the currency format, not with those of the line.
        if (entrada)
            ModificarCampo(QStringLiteral("Articulos"), db::Variant(l.articulo), QStringLiteral("Ultimo Precio Compra"),
                           db::Variant(ValSimple(Formato(db::Variant(l.precio), gTipoMoneda))));
    }
}

// The due date of a receipt on the customer's payment days, when both hold a number and one is not 0.
QDate EnDiasDePago(const db::Recordset& cliente, const QDate& fecha)
{
    const db::Variant dia1 = cliente.field(QStringLiteral("Dia Pago 1"));
    const db::Variant dia2 = cliente.field(QStringLiteral("Dia Pago 2"));
    if (dia1.sinValor() || dia2.sinValor())
        return fecha;
    return AjustarFechaDiasPago(fecha, ValEntero(Formato(dia1)), ValEntero(Formato(dia2)));
}

// Needs the new invoice's header and lines already written, as its total is computed from them.
// The instalments come from the payment method; each then gets the company's receipt state, a due
// date fitted to the customer's payment days, and the bank details as they stand today.
void EscribirRecibos(const Generacion& g, const db::Recordset& origen)
{
    const QString hoy = Formato(db::Variant(os::Hoy()));
    const int32_t codigoCliente = ValLargo(Formato(CampoOrigen(origen, QStringLiteral("Cliente"))));
    // a source without a payment method takes method 0
    const QString formaPago = QString::number(ValLargo(Formato(origen.field(QStringLiteral("Forma de Pago")))));
    // the invoice's own total, as it stands written: what it prints and lists, whatever the source's rounding
    const QString total = TotalDocumento(g.numero, g.tipoDestino(), QString(), QStringLiteral("Total"));
    std::vector<facturas::Plazo> plazos =
        facturas::CalcularPlazos(Lado::Venta, formaPago, hoy, QString::number(codigoCliente), total);
    // A payment method that yields no instalments leaves the invoice without receipts, which is
    // not a failure.
    if (plazos.empty())
        return;

    db::Recordset cliente = AbrirPorClave(QStringLiteral("Clientes"));
    cliente.seek(QStringLiteral("="), db::Variant(codigoCliente));
    const bool existe = !cliente.noMatch();
    facturas::ExtrasRecibos extras;
    for (const char* c : kBanco) {
        const QString campo = QString::fromUtf8(c);
        const QString valor = existe ? Formato(cliente.field(campo)) : QString();
        // The bank's postal code is stored as a number and the other bank fields as text, so it
        // alone is converted. A customer not found gives empty text for each field.
        extras.campos.emplace_back(campo, campo == QLatin1String("Codigo Postal Banco") ? db::Variant(ValLargo(valor))
                                                                                        : db::Variant(valor));
    }
    if (origen.fieldExists(QStringLiteral("Obra")))
        extras.campos.emplace_back(QStringLiteral("Obra"), origen.field(QStringLiteral("Obra")));
    extras.campos.emplace_back(QStringLiteral("Caja"), db::Variant(gCaja));
    extras.campos.emplace_back(QStringLiteral("Moneda"), db::Variant(gTipoMoneda));
    for (facturas::Plazo& p : plazos) {
        p.estado = gEstadoEmpresa;
        // a customer that has gone: every receipt due today
        p.vencimiento = existe ? Formato(db::Variant(EnDiasDePago(cliente, ValFecha(p.vencimiento).toDate()))) : hoy;
    }
    facturas::GrabarRecibos(Lado::Venta, g.numero, hoy, codigoCliente, plazos, extras);
}

// Whether the stored source's prompt-payment discount and those of its lines (`lineas`, left on the first) may be
// copied: none beyond 100 %, wherever they came from.
bool DescuentosAdmitidos(const db::Recordset& origen, db::Recordset& lineas)
{
    // Stops at the first discount refused. Rewinding afterwards is essential: EscribirLineas
    // copies from the current row on, and without it would find the rows used up and write none.
    bool admitidos = documentos::DescuentoGuardado(CampoOrigen(origen, QStringLiteral("Descuento PP")));
    for (; admitidos && !lineas.eof(); lineas.moveNext())
        admitidos = documentos::DescuentoGuardado(lineas.field(QStringLiteral("Descuento")));
    lineas.moveFirst();
    return admitidos;
}

// The work of one generation, inside its transaction; raises on any failure.
ResultadoGeneracion Generar(Generacion& g, int32_t numeroPedido)
{
    // The first check that fails decides the result, and none of them writes. `origen` stays on
    // the record found here until the end, where that same record is edited to carry the mark.
    db::Recordset origen = AbrirPorClave(QStringLiteral("Cabecera ") + g.tipoOrigen);
    origen.seek(QStringLiteral("="), db::Variant(g.numeroOrigen));
    if (origen.noMatch())
        return ResultadoGeneracion::SinDocumento;
    // Only a note that becomes a reference is checked for an earlier invoice; two signs are looked
    // at, its own mark and the lines of the invoices of the side.
    if (g.lineas == Lineas::ReferenciaAlbaran) {
        const db::Variant facturado = CampoOrigen(origen, QStringLiteral("Facturado"));
        if (!facturado.sinValor() && facturado.toBool())
            return ResultadoGeneracion::AlbaranFacturado;
        // unmarked by hand while an invoice still includes it
        if (documentos::FacturaQueIncluye(g.destino->compra ? Lado::Compra : Lado::Venta, g.numeroOrigen))
            return ResultadoGeneracion::AlbaranFacturado;
    }
    db::Recordset lineas =
        Empresa().openRecordset(QStringLiteral("SELECT * FROM %1 WHERE [Numero]=? ORDER BY [Linea]")
                                    .arg(db::Database::quoteIdentifier(QStringLiteral("Lineas ") + g.tipoOrigen)),
                                db::TipoRecordset::Snapshot, {db::Variant(g.numeroOrigen)});
    // Tested before the discounts, so DescuentosAdmitidos can rewind knowing there is a row to
    // return to.
    if (lineas.eof())
        return ResultadoGeneracion::SinLineas;
    if (!DescuentosAdmitidos(origen, lineas))
        return ResultadoGeneracion::DescuentoRechazado;

    g.numero = NumeroNuevo(g, numeroPedido);
    EscribirCabecera(g, origen);
    EscribirLineas(g, lineas);
    // a source stored before the limit can make a document beyond it: the caller rolls back what was written
    if (TotalesTomados(g.numero, g.tipoDestino()).fueraDeLimite)
        return ResultadoGeneracion::ImporteRechazado;
    // Only sales invoices get receipts here, and only with a customer to charge: one made from a
    // purchase document has customer 0.
    if (g.tipoDestino() == kFacturasVenta && !g.origenCompra)
        EscribirRecibos(g, origen);
    // A copy within the same kind leaves its source untouched. Otherwise the source names what it
    // became, such as "En Albaranes de Venta nº 27", and is also marked invoiced when that is an
    // invoice.
    if (g.tipoDestino() != g.tipoOrigen) {
        origen.edit();
        if (g.destino->factura)
            origen.setField(QStringLiteral("Facturado"), db::Variant(true));
        origen.setField(QStringLiteral("Documento"), db::Variant(QStringLiteral("En ") + g.tipoDestino() +
                                                                 QStringLiteral(" nº ") + QString::number(g.numero)));
        origen.update();
    }
    return ResultadoGeneracion::Generado;
}

} // namespace

DocumentoGenerado GenerarDocumento(const QString& tipoOrigen, int32_t numero, const QString& tipoDestino,
                                   int32_t numeroDestino)
{
    DocumentoGenerado r;
    r.tipo = tipoDestino;
    Generacion g;
    g.tipoOrigen = tipoOrigen;
    g.numeroOrigen = numero;
    g.destino = DestinoDe(tipoDestino);
    // Has to come before anything that uses the kind's name, as tipoDestino() reads through this
    // pointer.
    if (!g.destino) {
        r.resultado = ResultadoGeneracion::DestinoDesconocido;
        return r;
    }
    g.lineas = LineasDe(tipoOrigen, tipoDestino);
    // Set for sales delivery notes and invoices only. Other sales kinds made from a purchase
    // document do not need it to avoid a wrong party: `copiar` finds no field to take and leaves
    // the default.
    g.origenCompra = (tipoDestino == kAlbaranesVenta || tipoDestino == kFacturasVenta) &&
                     (tipoOrigen == kAlbaranesCompra || tipoOrigen == kFacturasCompra);
    try {
        db::Transaccion t(Empresa());
        r.resultado = Generar(g, numeroDestino);
        // Any other result leaves the block without a commit, and the transaction's end undoes
        // what was written, as with ImporteRechazado, which is found after header and lines are in
        // place.
        if (r.resultado == ResultadoGeneracion::Generado)
            t.commit();
    } catch (const ErrorJurn& e) {
        r.resultado = ResultadoGeneracion::Fallido;
        r.error = e;
        return r;
    }
    // Filled in whatever the result, but it names a stored document only with Generado.
    r.numero = g.numero;
    return r;
}

QString TextoNuevoDocumento(const DocumentoGenerado& generado)
{
    const Destino* d = DestinoDe(generado.tipo);
    return QStringLiteral("Proceso terminado con éxito.\nSe ha generado") +
           QString::fromUtf8(d ? d->articulo : " el ") + generado.tipo + QStringLiteral(" con número ") +
           QString::number(generado.numero) + QStringLiteral(".\n¿Desea comprobarlo ahora?");
}

void ConvertirDocumento(const QString& tipoOrigen, int32_t numero, const QString& tipoDestino, int32_t numeroDestino)
{
    const DocumentoGenerado g = GenerarDocumento(tipoOrigen, numero, tipoDestino, numeroDestino);
    const documentos::TipoDocumento origen =
        documentos::configurar_documento(tipoOrigen, EsCompra(tipoOrigen) ? Lado::Compra : Lado::Venta);
    auto aviso = [&](const QString& texto) {
        dlg::MsgBox(texto, dlg::Icono::Informacion, dlg::Botones::Aceptar, tipoOrigen);
    };
    const QString documento = origen.singular() + QStringLiteral(" nº ") + QString::number(numero);
    switch (g.resultado) {
    case ResultadoGeneracion::Generado:
        // The document is already committed when this is asked: answering No only skips opening
        // it.
        if (dlg::MsgBox(TextoNuevoDocumento(g), dlg::Icono::Pregunta, dlg::Botones::SiNo,
                        QStringLiteral("Nuevo Documento")) == dlg::Respuesta::Si)
            AbrirFichaRelacionada(FormularioDocumento(g.tipo), QString::number(g.numero), g.tipo);
        break;
    case ResultadoGeneracion::SinDocumento:
        aviso(QStringLiteral("No existe el ") + documento + QStringLiteral("."));
        break;
    case ResultadoGeneracion::SinLineas:
        aviso(QStringLiteral("El ") + documento +
              QStringLiteral(" no tiene líneas: no se ha generado ningún documento."));
        break;
    case ResultadoGeneracion::AlbaranFacturado:
        aviso(origen.textoNoConvertir());
        break;
    case ResultadoGeneracion::DescuentoRechazado:
        aviso(calculos::RechazoDescuento());
        break;
    case ResultadoGeneracion::ImporteRechazado:
        aviso(calculos::RechazoImporte());
        break;
    case ResultadoGeneracion::Fallido:
        // `error` is filled on this path alone, so it may be read here without a test but not in
        // the other cases.
        MostrarError(*g.error);
        break;
    // An unknown destination ends without a message; a caller that needs to tell the user should
    // look at the result of GenerarDocumento.
    case ResultadoGeneracion::DestinoDesconocido:
        break;
    }
}

} // namespace conversion
