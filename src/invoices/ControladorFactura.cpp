#include "invoices/ControladorFactura.h"

#include "calculations/TotalDocumento.h"
#include "common/BusquedaControles.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/modVariablesPublicas.h"
#include "invoices/NumeroFactura.h"
#include "invoices/RecibosFactura.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"

namespace facturas {

using namespace documentos;
using busqueda::detalle::AbrirPorClave;
using busqueda::detalle::Empresa;

namespace {

const QString kTicketsVenta = QStringLiteral("Tickets de Venta");
const QString kTicketsEnFacturas = QStringLiteral("Tickets en Facturas de Venta");

db::Recordset Consulta(const QString& tabla, const QString& campo, const QString& orden, int32_t valor)
{
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2=? ORDER BY %3")
                            .arg(db::Database::quoteIdentifier(tabla), db::Database::quoteIdentifier(campo),
                                 db::Database::quoteIdentifier(orden));
    return Empresa().openRecordset(sql, db::TipoRecordset::Snapshot, {db::Variant(valor)});
}

void Borrar(const QString& tabla, const QString& campo, int32_t valor)
{
    Empresa().execute(QStringLiteral("DELETE FROM %1 WHERE %2=?")
                          .arg(db::Database::quoteIdentifier(tabla), db::Database::quoteIdentifier(campo)),
                      {db::Variant(valor)});
}

// A document made pending again: not invoiced, and naming no invoice.
void Liberar(const QString& tablaCabecera, int32_t numero)
{
    ModificarCampo(tablaCabecera, db::Variant(numero), QStringLiteral("Facturado"), db::Variant(false));
    ModificarCampo(tablaCabecera, db::Variant(numero), QStringLiteral("Documento"), db::Variant(QString()));
}

int32_t NumeroNota(const QString& referencia)
{
    return ValLargo(referencia.mid(7));
}

} // namespace

ControladorFactura::ControladorFactura(const QString& nombreDocumento, Lado lado)
    : ControladorDocumento(configurar_factura(nombreDocumento, lado),
                           lado == Lado::Venta ? ReglasLineas::FacturasVenta() : ReglasLineas::FacturasCompra()),
      lado_(LadoFactura::De(lado))
{
}

// --- showing --------------------------------------------------------------------------------------------------

void ControladorFactura::leerLinea(const db::Recordset& linea, std::vector<FilaLinea>& filas)
{
    // Every stored line comes in the row after the ones already made: a note takes several rows.
    const db::Variant articulo = linea.field(QStringLiteral("Articulo"));
    if (EsLineaAlbaran(articulo))
        expandirNota(Formato(articulo), filas);
    else
        filas.push_back(LineaGuardada(linea));
}

void ControladorFactura::expandirNota(const QString& referencia, std::vector<FilaLinea>& lineas) const
{
    const int32_t nota = NumeroNota(referencia);
    FilaLinea titulo;
    titulo[ColNota] = referencia;
    titulo[ColInicioNota] = QStringLiteral("1");
    db::Recordset cabecera = AbrirPorClave(QStringLiteral("Cabecera ") + lado_.tipoAlbaranes);
    cabecera.seek(QStringLiteral("="), db::Variant(nota));
    if (cabecera.noMatch()) {
        // a note that has gone leaves its row empty, and the reference line is kept
        lineas.push_back(titulo);
        return;
    }
    std::vector<FilaLinea> propias;
    for (db::Recordset l = Consulta(QStringLiteral("Lineas ") + lado_.tipoAlbaranes, QStringLiteral("Numero"),
                                    QStringLiteral("Linea"), nota);
         !l.eof(); l.moveNext()) {
        FilaLinea fila = LineaGuardada(l);
        fila[ColNota] = referencia;
        propias.push_back(fila);
    }
    if (!propias.empty())
        titulo[ColDescripcion] = QStringLiteral("Albarán nº ") + Formato(db::Variant(nota)) + QStringLiteral(" del ") +
                                 Formato(cabecera.field(QStringLiteral("Fecha")));
    lineas.push_back(titulo);
    lineas.insert(lineas.end(), propias.begin(), propias.end());
    const float descuento = ValSimple(Formato(cabecera.field(QStringLiteral("Descuento PP"))));
    if (lado_.lado != Lado::Venta || descuento == 0)
        return;
    FilaLinea pp;
    pp[ColNota] = referencia;
    pp[ColDescripcion] = QStringLiteral("Dto. PP: ") + Formato(db::Variant(descuento), FormatoDescuento) +
                         QStringLiteral("% s/ ") +
                         TotalDocumento(nota, lado_.tipoAlbaranes, QString(), QStringLiteral("Suma Bruto"));
    pp[ColCantidad] = QStringLiteral("-1");
    pp[ColPrecio] = TotalDocumento(nota, lado_.tipoAlbaranes, QString(), QStringLiteral("Importe Dto. PP"));
    lineas.push_back(pp);
}

void ControladorFactura::leerAnexos(int32_t numero)
{
    recibosLeidos_.clear();
    ticketsLeidos_.clear();
    for (db::Recordset r = Consulta(lado_.tablaRecibos, QStringLiteral("Factura"), lado_.claveRecibo, numero); !r.eof();
         r.moveNext())
        recibosLeidos_.push_back({Formato(r.field(lado_.claveRecibo)), Formato(r.field(QStringLiteral("Vencimiento"))),
                                  Formato(r.field(QStringLiteral("Importe")), gTipoMoneda),
                                  Formato(r.field(QStringLiteral("Estado")))});
    if (lado_.lado != Lado::Venta)
        return;
    for (db::Recordset t =
             Consulta(kTicketsEnFacturas, QStringLiteral("Numero Factura"), QStringLiteral("Numero Ticket"), numero);
         !t.eof(); t.moveNext()) {
        const db::Variant ticket = t.field(QStringLiteral("Numero Ticket"));
        const QString total = TotalDocumento(ticket.toLong(), kTicketsVenta, QString(), QStringLiteral("Total"));
        ticketsLeidos_.push_back({Formato(ticket),
                                  LeerTextoCodigo(QStringLiteral("Cabecera ") + kTicketsVenta, ticket,
                                                  QStringLiteral("Fecha"), false, false),
                                  Formato(db::Variant(ValDoble(total)), gTipoMoneda)});
    }
}

void ControladorFactura::mostrarAnexos()
{
    plazosMostrados_ = datosPlazos();
    plazos_ = recibosLeidos_;
    plazosGuardados_ = true;
    // only a cash-close invoice lists tickets
    tickets_ = marca() ? ticketsLeidos_ : std::vector<TicketIncluido>{};
    sumar_recibos();
}

void ControladorFactura::limpiarAnexos()
{
    plazos_.clear();
    plazosGuardados_ = false;
    tickets_.clear();
    suma_ = SumaPlazos{};
    plazosMostrados_ = {};
}

// --- the schedule ---------------------------------------------------------------------------------------------

void ControladorFactura::trasTotales()
{
    // An invoice shown unchanged keeps the receipts it has stored.
    if (anadiendo_ || modificado_)
        calcular_recibos();
    else
        sumar_recibos();
}

void ControladorFactura::calcular_recibos()
{
    plazos_.clear();
    plazosGuardados_ = false;
    try {
        plazos_ = CalcularPlazos(lado_.lado, campo(8), campo(1), campo(4), totales_.importes[8]);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
    sumar_recibos();
}

void ControladorFactura::sumar_recibos()
{
    suma_ = SumarPlazos(plazos_, hayTotales_ ? totales_.importes[8] : QString());
}

void ControladorFactura::lvRecibos_DblClick(int fila)
{
    if (!plazosGuardados_ || fila < 0 || fila >= int(plazos_.size()))
        return;
    AbrirFichaRelacionada(QStringLiteral("frmRecibosPagos"), plazos_[size_t(fila)].numero, lado_.tablaRecibos);
}

void ControladorFactura::imprimir_recibo(int fila)
{
    if (fila < 0 || fila >= int(plazos_.size()))
        return;
    try {
        db::Recordset f = Empresa().openRecordset(
            QStringLiteral("SELECT * FROM [Formatos Impresion Documentos] WHERE [Fichero]=? ORDER BY [Codigo]"),
            db::TipoRecordset::Snapshot, {db::Variant(lado_.tablaRecibos)});
        if (f.eof())
            return;
        const QString codigo = Formato(f.field(QStringLiteral("Codigo")));
        const QString etiqueta = codigo + QStringLiteral(" - ") + Formato(f.field(QStringLiteral("Descripcion")));
        f.close();
        if (anadiendo_) {
            mensaje(QStringLiteral("No existe ninguna ") + tipo_.singular() +
                    QStringLiteral(" activa.\nDebe de guardar la ") + tipo_.singular() +
                    QStringLiteral(" que se está creando."));
            return;
        }
        if (!plazosGuardados_ || !confirmar_guardar())
            return;
        EjecutarDialogo(QStringLiteral("frmImprimirDocumentos"),
                        {
                            {QStringLiteral("tabla"), lado_.tablaRecibos},
                            {QStringLiteral("CodigoFormato"), ValLargo(codigo)},
                            {QStringLiteral("CodigoRegistro"), plazos_[size_t(fila)].numero},
                            {QStringLiteral("etiFormato2"), etiqueta},
                        },
                        {});
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void ControladorFactura::lvTickets_DblClick(int fila)
{
    if (fila < 0 || fila >= int(tickets_.size()))
        return;
    AbrirFichaRelacionada(QStringLiteral("frmTicketVentas"), tickets_[size_t(fila)].numero, kTicketsVenta);
}

// --- header fields --------------------------------------------------------------------------------------------

void ControladorFactura::campoDejado(int indice)
{
    // the steps of any document first (none for the date, the payment method and the withholding)
    ControladorDocumento::campoDejado(indice);
    switch (indice) {
    case 1:
    case 8:
        if (anadiendo_ || modificado_)
            calcular_recibos();
        break;
    case 27:
        if (tipo_.conRetencion)
            validarRetencion();
        break;
    default:
        break;
    }
}

void ControladorFactura::validarRetencion()
{
    const std::optional<QString> antes = tomarTecleado(27);
    const QString texto = campo(27);
    if (!texto.isEmpty())
        ponerCampo(27, Formato(db::Variant(ValSimple(texto)), FormatoDescuento));
    calcularDevolviendo(27, antes ? Campos{{27, *antes}} : Campos{});
}

// --- saving ---------------------------------------------------------------------------------------------------

bool ControladorFactura::cambiosRechazados()
{
    if (settings::GetSetting(QStringLiteral("Opciones"), QStringLiteral("ModificarFacturasAlbaranes")) ==
        QLatin1String("Si"))
        return false;
    if (!LeerDocumentoDesdeAlbaranes(tipo_.tablaLineas(), numeroMostrado()))
        return false;
    mensaje(QStringLiteral("Imposible modificar una factura hecha a partir de albaranes."));
    return true;
}

bool ControladorFactura::numeroEnUso(int32_t numero)
{
    return NumeroFacturaEnUso(lado_.lado, numero);
}

QString ControladorFactura::siguienteNumero()
{
    return SiguienteNumeroFactura(lado_.lado);
}

ControladorFactura::DatosPlazos ControladorFactura::datosPlazos() const
{
    DatosPlazos d;
    d.fecha = campo(1);
    d.tercero = campo(4);
    d.formaPago = campo(8);
    d.total = hayTotales_ ? totales_.importes[8] : QString();
    // as the header's save converts them; a text that is no date has no day, which the save then refuses
    try {
        d.dia = ValFecha(d.fecha).toFecha();
    } catch (const ErrorJurn&) {
    }
    d.codigoTercero = ValLargo(d.tercero);
    d.codigoFormaPago = ValLargo(d.formaPago);
    d.importe = ValDoble(d.total);
    return d;
}

std::vector<Plazo> ControladorFactura::plazosAlGrabar(int32_t numero, const DatosPlazos& datos) const
{
    // the TOTAL of the invoice as its header and lines have just been written
    const QString total = TotalDocumento(numero, tipo_.nombre, QString(), QStringLiteral("Total"));
    return CalcularPlazos(lado_.lado, datos.formaPago, datos.fecha, datos.tercero, total);
}

void ControladorFactura::grabarAnexos(int32_t numero)
{
    recibosConservados_ = false;
    grabados_.reset();
    if (anadiendo_) {
        // The schedule on screen may have met a busy file (no rows, or those of a payment method changed since): the
        // receipts come from the schedule read again here, where they are written.
        std::vector<Plazo> plazos = plazosAlGrabar(numero, datosPlazos());
        GrabarRecibos(lado_.lado, numero, campo(1), ValLargo(campo(4)), plazos);
        grabados_ = std::move(plazos);
        return;
    }
    // The receipts of a stored invoice are what it collects: they follow its stored total, so long as no money
    // has moved on them yet. A cash-close invoice's are the close's own: each names the ticket and the customer
    // whose rest it collects, which no schedule of the invoice's customer can take the place of.
    if (marca())
        return;
    const DatosPlazos ahora = datosPlazos();
    if (ahora == plazosMostrados_)
        return;
    if (ReciboCobrado(lado_.lado, numero)) {
        recibosConservados_ = true;
        return;
    }
    const std::vector<Plazo> plazos = plazosAlGrabar(numero, ahora);
    if (!ahora.mismoTercero(plazosMostrados_)) {
        // the old ones name the other party, and carry its bank account
        Borrar(lado_.tablaRecibos, QStringLiteral("Factura"), numero);
        GrabarRecibos(lado_.lado, numero, ahora.fecha, ValLargo(ahora.tercero), plazos);
        return;
    }
    RepartirRecibos(lado_.lado, numero, ahora.fecha, ValLargo(ahora.tercero), plazos,
                    !ahora.mismosVencimientos(plazosMostrados_));
}

void ControladorFactura::anexosGuardados()
{
    // what a later save compares with to tell whether the receipts must follow; the rows on screen are not opened
    // as receipts until the invoice is read again, since a new one's numbers are taken as they are stored
    plazosMostrados_ = datosPlazos();
    // a new invoice's receipts as they were written, for a showing that cannot read them
    if (grabados_) {
        plazos_ = std::move(*grabados_);
        grabados_.reset();
        sumar_recibos();
    }
}

void ControladorFactura::trasGuardar()
{
    if (!recibosConservados_)
        return;
    recibosConservados_ = false;
    mensaje(lado_.lado == Lado::Venta
                ? QStringLiteral("Los recibos de la factura no se han cambiado: alguno ya está cobrado o remesado.")
                : QStringLiteral("Los pagos de la factura no se han cambiado: alguno ya está pagado."));
}

// --- deleting -------------------------------------------------------------------------------------------------

void ControladorFactura::prepararEliminacion()
{
    const QString pregunta = lado_.lado == Lado::Venta
                                 ? QStringLiteral("¿Desea eliminar también los recibos de la factura?")
                                 : QStringLiteral("¿Desea eliminar también los pagos de la factura?");
    eliminarRecibos_ =
        dlg::MsgBox(pregunta, dlg::Icono::Pregunta, dlg::Botones::SiNo, tipo_.nombre) == dlg::Respuesta::Si;
}

void ControladorFactura::eliminarAnexos(int32_t numero)
{
    std::vector<int32_t> notas;
    for (db::Recordset l = Consulta(tipo_.tablaLineas(), QStringLiteral("Numero"), QStringLiteral("Linea"), numero);
         !l.eof(); l.moveNext()) {
        const db::Variant articulo = l.field(QStringLiteral("Articulo"));
        if (EsLineaAlbaran(articulo))
            notas.push_back(NumeroNota(Formato(articulo)));
    }
    // a note another invoice took meanwhile (its mark names that one) stays as it is
    const QString tablaNotas = QStringLiteral("Cabecera ") + lado_.tipoAlbaranes;
    db::Recordset cabeceras = AbrirPorClave(tablaNotas);
    for (int32_t nota : notas) {
        cabeceras.seek(QStringLiteral("="), db::Variant(nota));
        if (!cabeceras.noMatch() && lado_.nombraFactura(Formato(cabeceras.field(QStringLiteral("Documento"))), numero))
            Liberar(tablaNotas, nota);
    }
    if (lado_.lado == Lado::Venta) {
        std::vector<int32_t> tickets;
        for (db::Recordset t = Consulta(kTicketsEnFacturas, QStringLiteral("Numero Factura"),
                                        QStringLiteral("Numero Ticket"), numero);
             !t.eof(); t.moveNext())
            tickets.push_back(t.field(QStringLiteral("Numero Ticket")).toLong());
        for (int32_t ticket : tickets)
            Liberar(QStringLiteral("Cabecera ") + kTicketsVenta, ticket);
        Borrar(kTicketsEnFacturas, QStringLiteral("Numero Factura"), numero);
        // a ticket invoiced on its own into this invoice may be invoiced again; its record keeps naming the
        // negative copy, so that invoicing it again re-uses that copy instead of writing a second one
        Empresa().execute(QStringLiteral("UPDATE [Tickets Facturados] SET [Numero Factura]=NULL WHERE "
                                         "[Numero Factura]=?"),
                          {db::Variant(numero)});
    }
    if (eliminarRecibos_)
        Borrar(lado_.tablaRecibos, QStringLiteral("Factura"), numero);
}

} // namespace facturas
