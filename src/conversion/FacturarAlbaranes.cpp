#include "conversion/FacturarAlbaranes.h"

#include "calculations/ApoyoCalculos.h"
#include "calculations/TotalDocumento.h"
#include "calculations/TotalesDocumento.h"
#include "common/BusquedaControles.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/Singular.h"
#include "common/modVariablesPublicas.h"
#include "documents/AlbaranesFacturados.h"
#include "documents/DocumentoGuardado.h"
#include "invoices/NumeroFactura.h"
#include "invoices/RecibosFactura.h"
#include "platform/db/Database.h"
#include "platform/os/Reloj.h"
#include "platform/ui/Dialogos.h"
#include "printing/ImprimirDocumento.h"

#include <algorithm>
#include <cmath>

namespace conversion {

namespace {

using busqueda::detalle::AbrirPorClave;
using busqueda::detalle::Empresa;

// A selected note that is no longer pending when the invoice is written, or notes changed since their totals
// were shown (`cambiadas`): the save stops and says why.
struct NotaNoPendiente
{
    QString texto;
    bool cambiadas = false;
};

// The number typed (not the one the window proposed) is taken by a stored invoice when the invoice is written.
struct NumeroEnUso
{
};

// The delivery address copied from the customer: field, and the customer's field.
const std::pair<int, const char*> kEnvio[] = {
    {11, "Razon Social"}, {12, "Domicilio"}, {14, "Poblacion"}, {15, "Provincia"}, {17, "Telefono 1"}};

QString Dinero(double valor)
{
    return Formato(db::Variant(valor), gTipoMoneda);
}

// A TOTAL as the "TOTAL:" label writes it: a sales one with the document-total decimals.
QString TextoTotal(Lado lado, double total)
{
    return Formato(db::Variant(total), lado == Lado::Venta ? int(FormatoTotalDocumento) : int(gTipoMoneda));
}

// An invoice's TOTAL so: the single as it has always been written (TextoTotal of a sale).
QString TextoTotal(Lado lado, const TotalesDocumento& t)
{
    return lado == Lado::Venta ? ::TextoTotal(t) : Formato(db::Variant(t.total), gTipoMoneda);
}

// The percentage by which the note's own totals cut its bases.
float DescuentoPPDe(const QString& tipoNotas, int32_t nota)
{
    TotalesDocumento t;
    CalcularTotalesDocumento(nota, tipoNotas, t, false, QString(), false);
    return t.porcentajeDtoPP;
}

// The notes make the same invoices with the same figures.
bool MismasFacturas(const std::vector<FacturaPrevista>& a, const std::vector<FacturaPrevista>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const FacturaPrevista& x, const FacturaPrevista& y) {
        const PieDocumento& p = x.totales.pie;
        const PieDocumento& q = y.totales.pie;
        return x.descuentoPP == y.descuentoPP && x.notas == y.notas && x.total == y.total &&
               p.baseImponible == q.baseImponible && p.importeIVA == q.importeIVA && p.importeRE == q.importeRE;
    });
}

// "12", "12 y 13", "12, 13 y 14".
QString Enumeracion(const std::vector<int32_t>& numeros)
{
    QString s;
    for (size_t i = 0; i < numeros.size(); ++i) {
        if (i > 0)
            s += i + 1 == numeros.size() ? QStringLiteral(" y ") : QStringLiteral(", ");
        s += QString::number(numeros[i]);
    }
    return s;
}

} // namespace

ControladorFacturarAlbaranes::ControladorFacturarAlbaranes(const QString& nombreDocumento, Lado lado)
    : lado_(facturas::LadoFactura::De(lado)), nombreDocumento_(nombreDocumento.isEmpty() ? lado_.tipo : nombreDocumento)
{
    // ConfigurarDocumento
    titulo_ = lado == Lado::Venta ? QStringLiteral("Facturar un cliente")
                                  : QStringLiteral("Registrar Albaranes de un Proveedor");
    sustantivo_ = SingularPrimeraPalabra(nombreDocumento_);
    mensajeModificado_ = QStringLiteral("La ") + sustantivo_ +
                         QStringLiteral(" actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
}

QString ControladorFacturarAlbaranes::Etiqueta(Lado lado, int indice)
{
    // the header of the invoice being prepared, captioned as the invoice editor of the side captions it
    const std::vector<int> campos = Campos(lado);
    if (std::find(campos.begin(), campos.end(), indice) == campos.end())
        return QString();
    return facturas::configurar_factura(facturas::LadoFactura::De(lado).tipo, lado).etiqueta(indice);
}

std::vector<int> ControladorFacturarAlbaranes::Campos(Lado lado)
{
    if (lado == Lado::Venta)
        return {0, 1, 4, 5, 11, 12, 13, 14, 15, 17, 8};
    return {0, 1, 4, 3, 8, 5};
}

void ControladorFacturarAlbaranes::cargar()
{
    rsCabecera_ = AbrirPorClave(lado_.tablaCabecera());
    formatos_.clear();
    if (lado_.lado == Lado::Venta) {
        db::Recordset f = Empresa().openRecordset(
            QStringLiteral("SELECT * FROM [Formatos Impresion Documentos] WHERE [Fichero]=? ORDER BY [Codigo]"),
            db::TipoRecordset::Snapshot, {db::Variant(nombreDocumento_)});
        for (; !f.eof(); f.moveNext())
            formatos_ << Formato(f.field(QStringLiteral("Codigo"))) + QStringLiteral(" - ") +
                             Formato(f.field(QStringLiteral("Descripcion")));
        formatoImpresion_ = formatos_.isEmpty() ? QString() : formatos_.front();
    }
    reiniciar();
}

void ControladorFacturarAlbaranes::ponerImpresion(const QString& opcion, const QString& formato)
{
    opcionImpresion_ = opcion;
    formatoImpresion_ = formato;
}

int ControladorFacturarAlbaranes::tomarFoco()
{
    return std::exchange(foco_, -1);
}

void ControladorFacturarAlbaranes::mensaje(const QString& texto) const
{
    dlg::MsgBox(texto, dlg::Icono::Informacion, dlg::Botones::Aceptar, titulo_);
}

// --- the header -----------------------------------------------------------------------------------------------

QString ControladorFacturarAlbaranes::campo(int indice) const
{
    const auto it = campos_.find(indice);
    return it == campos_.end() ? QString() : it->second;
}

QString ControladorFacturarAlbaranes::nombre(int indice) const
{
    const auto it = nombres_.find(indice);
    return it == nombres_.end() ? QString() : it->second;
}

void ControladorFacturarAlbaranes::cambiarCampo(int indice, const QString& texto)
{
    if (campo(indice) == texto)
        return;
    campos_[indice] = texto;
    if (!modificado_ && !anadiendo_)
        modificado_ = true;
}

void ControladorFacturarAlbaranes::campoDejado(int indice)
{
    try {
        switch (indice) {
        case 0:
            // a number typed that is in use is said every time it is left, and the window goes on adding; the
            // window's own proposal, taken meanwhile by another copy, gives way at the save
            if (!campo(0).isEmpty() && !numeroPropuesto() &&
                facturas::NumeroFacturaEnUso(lado_.lado, ValLargo(campo(0)))) {
                mensaje((lado_.lado == Lado::Venta ? QStringLiteral("La factura de venta nº ")
                                                   : QStringLiteral("La factura de compra nº ")) +
                        campo(0) + QStringLiteral(" ya existe."));
                foco_ = 0;
            }
            break;
        case 1:
        case 8:
            if (anadiendo_ || modificado_)
                calcularRecibos();
            break;
        case 4:
            tomarTercero();
            break;
        default:
            break;
        }
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void ControladorFacturarAlbaranes::tomarTercero()
{
    // Passing through the field changes nothing: the notes chosen stay.
    if (terceroTomado_ && *terceroTomado_ == campo(4))
        return;
    const QString n = nombre(4);
    const bool tomado = !campo(4).isEmpty() && !n.isEmpty() && n != kNoExiste;
    const db::Variant codigo(ValLargo(campo(4)));
    auto delTercero = [&](const QString& campoTercero) {
        return tomado ? LeerTextoCodigo(lado_.tablaTercero, codigo, campoTercero, false, false) : QString();
    };
    // Everything is read before anything changes: a reading that fails (the file busy) leaves the window as it was,
    // and leaving the field again reads it all anew.
    std::vector<std::pair<int, QString>> datos;
    if (lado_.lado == Lado::Venta) {
        for (const auto& [indice, campoCliente] : kEnvio)
            datos.emplace_back(indice, delTercero(QString::fromUtf8(campoCliente)));
        datos.emplace_back(13, tomado ? FormatoCodigoPostal(db::Variant(delTercero(QStringLiteral("Codigo Postal"))))
                                      : QString());
    }
    const QString forma =
        tomado ? TextoCodigoOpcional(db::Variant(delTercero(QStringLiteral("Forma de Pago")))) : QString();
    const QString nombreForma =
        LeerNombreCodigoOpcional(QStringLiteral("Formas de Pago"), forma, QStringLiteral("Nombre"));
    std::vector<FilaAlbaran> pendientes = tomado ? leerPendientes() : std::vector<FilaAlbaran>();

    terceroTomado_ = tomado || campo(4).isEmpty() ? std::optional<QString>(campo(4)) : std::nullopt;
    for (const auto& [indice, texto] : datos)
        cambiarCampo(indice, texto);
    cambiarCampo(8, forma);
    ponerNombre(8, nombreForma);
    // the notes listed and chosen for a party are dropped whenever the field is left
    disponibles_ = std::move(pendientes);
    seleccionados_.clear();
    refrescarTotales();
}

std::vector<FilaAlbaran> ControladorFacturarAlbaranes::leerPendientes() const
{
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE [Facturado]=No AND %2=? ORDER BY [Numero]")
                            .arg(db::Database::quoteIdentifier(QStringLiteral("Cabecera ") + lado_.tipoAlbaranes),
                                 db::Database::quoteIdentifier(lado_.campoTercero));
    db::Recordset rs = Empresa().openRecordset(sql, db::TipoRecordset::Snapshot, {db::Variant(ValLargo(campo(4)))});
    std::vector<FilaAlbaran> filas;
    for (; !rs.eof(); rs.moveNext()) {
        const db::Variant numero = rs.field(QStringLiteral("Numero"));
        const QString total = TotalDocumento(numero.toLong(), lado_.tipoAlbaranes, QString(), QStringLiteral("Total"));
        FilaAlbaran fila;
        fila[0] = Formato(numero);
        fila[1] = Formato(rs.field(QStringLiteral("Fecha")));
        if (lado_.lado == Lado::Compra)
            fila[3] = Formato(rs.field(QStringLiteral("Su Albaran")));
        fila[4] = Formato(db::Variant(ValSimple(total)), gTipoMoneda);
        filas.push_back(fila);
    }
    return filas;
}

// --- the grids ------------------------------------------------------------------------------------------------

void ControladorFacturarAlbaranes::elegirDisponible(int fila)
{
    if (fila >= 0 && fila <= int(disponibles_.size()))
        filaDisponible_ = fila;
}

void ControladorFacturarAlbaranes::elegirSeleccionado(int fila)
{
    if (fila >= 0 && fila <= int(seleccionados_.size()))
        filaSeleccionada_ = fila;
}

void ControladorFacturarAlbaranes::mover(bool agregando)
{
    std::vector<FilaAlbaran>& origen = agregando ? disponibles_ : seleccionados_;
    std::vector<FilaAlbaran>& destino = agregando ? seleccionados_ : disponibles_;
    const int fila = agregando ? filaDisponible_ : filaSeleccionada_;
    if (fila >= 1 && fila <= int(origen.size())) {
        destino.push_back(origen[size_t(fila - 1)]);
        origen.erase(origen.begin() + (fila - 1));
    }
    refrescarTotales();
}

void ControladorFacturarAlbaranes::agregar()
{
    mover(true);
}

void ControladorFacturarAlbaranes::quitar()
{
    mover(false);
}

void ControladorFacturarAlbaranes::agregarTodos()
{
    if (disponibles_.empty())
        return;
    seleccionados_.insert(seleccionados_.end(), disponibles_.begin(), disponibles_.end());
    disponibles_.clear();
    refrescarTotales();
}

void ControladorFacturarAlbaranes::quitarTodos()
{
    if (seleccionados_.empty())
        return;
    disponibles_.insert(disponibles_.end(), seleccionados_.begin(), seleccionados_.end());
    seleccionados_.clear();
    refrescarTotales();
}

// --- totals and schedule --------------------------------------------------------------------------------------

QString ControladorFacturarAlbaranes::importe(int indice) const
{
    const auto it = importes_.find(indice);
    return it == importes_.end() ? QString() : it->second;
}

void ControladorFacturarAlbaranes::refrescarTotales()
{
    // the totals walk both grids and leave each on its last row
    filaDisponible_ = int(disponibles_.size());
    filaSeleccionada_ = int(seleccionados_.size());
    try {
        calcularTotalDisponibles();
        calcularTotalesSeleccion();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void ControladorFacturarAlbaranes::calcularTotalDisponibles()
{
    float suma = 0;
    for (const FilaAlbaran& f : disponibles_)
        suma += ValSimple(f[4]);
    importes_[1] = Formato(db::Variant(suma), gTipoMoneda);
}

void ControladorFacturarAlbaranes::calcularTotalesSeleccion()
{
    for (int i : {3, 4, 5, 8, 9, 10, 14, 15, 16})
        importes_[i].clear();
    // a computation that fails leaves no invoice of the selection before
    facturas_.clear();
    plazos_.clear();
    facturas_ = preverFacturas();
    if (!facturas_.empty()) {
        // the figures the invoices' pages will show, added up in whole money units
        const double unidad = calculos::UnidadMoneda();
        const auto unidades = [](double v) { return calculos::Unidades(v); };
        long long base = 0, exento = 0, iva = 0, re = 0, gastos = 0, portes = 0, total = 0;
        for (const FacturaPrevista& f : facturas_) {
            const PieDocumento& p = f.totales.pie;
            base += unidades(p.baseImponible);
            exento += unidades(p.exento);
            iva += unidades(p.importeIVA);
            re += unidades(p.importeRE);
            gastos += unidades(p.gastos);
            portes += unidades(p.portes);
            total += unidades(p.total);
        }
        importes_[3] = Dinero(double(base) * unidad);
        importes_[4] = Dinero(double(iva) * unidad);
        importes_[5] = Dinero(double(re) * unidad);
        importes_[8] = TextoTotal(lado_.lado, double(total) * unidad);
        importes_[14] = Dinero(double(exento) * unidad);
        importes_[15] = Dinero(double(gastos) * unidad);
        importes_[16] = Dinero(double(portes) * unidad);
    }
    calcularRecibos();
}

std::vector<FacturaPrevista> ControladorFacturarAlbaranes::preverFacturas() const
{
    std::vector<FacturaPrevista> previstas;
    for (const FilaAlbaran& f : seleccionados_) {
        if (f[0].isEmpty())
            continue;
        const int32_t nota = ValLargo(f[0]);
        const float descuento = DescuentoPPDe(lado_.tipoAlbaranes, nota);
        auto it = std::find_if(previstas.begin(), previstas.end(),
                               [descuento](const FacturaPrevista& p) { return p.descuentoPP == descuento; });
        if (it == previstas.end()) {
            previstas.emplace_back();
            it = std::prev(previstas.end());
            it->descuentoPP = descuento;
        }
        it->notas.push_back(nota);
    }
    for (FacturaPrevista& p : previstas) {
        // the header the save writes carries the notes' prompt-payment percentage, no charges or withholding
        DocumentoTotales d;
        d.tipo = lado_.tipo;
        d.descuentoPP = db::Variant(p.descuentoPP);
        for (int32_t nota : p.notas) {
            LineaTotales referencia;
            referencia.albaran = nota;
            d.lineas.push_back(referencia);
        }
        p.totales = TotalesTomados(d);
        if (p.totales.fueraDeLimite)
            calculos::RechazarImporte();
        p.total = TextoTotal(lado_.lado, p.totales);
    }
    return previstas;
}

void ControladorFacturarAlbaranes::calcularRecibos()
{
    // Until the schedule is read whole the list shows no row and the TOTAL is left whole to pay: a reading that fails
    // (a busy file) leaves it so. The save computes the schedule again where it writes the receipts.
    plazos_.clear();
    sumarRecibos();
    std::vector<facturas::Plazo> plazos;
    // without a selection the schedule follows the empty TOTAL
    if (facturas_.empty())
        plazos = facturas::CalcularPlazos(lado_.lado, campo(8), campo(1), campo(4), importe(8));
    for (const FacturaPrevista& f : facturas_) {
        for (facturas::Plazo& p : facturas::CalcularPlazos(lado_.lado, campo(8), campo(1), campo(4), f.total)) {
            if (!plazos.empty())
                p.numero = QString::number(ValLargo(plazos.back().numero) + 1);
            plazos.push_back(p);
        }
    }
    plazos_ = std::move(plazos);
    sumarRecibos();
}

void ControladorFacturarAlbaranes::sumarRecibos()
{
    const facturas::SumaPlazos s = facturas::SumarPlazos(plazos_, importe(8));
    importes_[9] = s.suma;
    importes_[10] = s.pendiente;
}

QString ControladorFacturarAlbaranes::textoReparto() const
{
    return (lado_.lado == Lado::Venta ? QStringLiteral("Los albaranes seleccionados")
                                      : QStringLiteral("Los albaranes de compra seleccionados")) +
           QStringLiteral(" tienen distinto Dto. P.P. y se facturan por separado: se crearán %1 facturas, una por "
                          "cada porcentaje.")
               .arg(facturas_.size());
}

QString ControladorFacturarAlbaranes::avisoFacturas() const
{
    if (facturas_.size() < 2)
        return QString();
    return textoReparto() + (lado_.lado == Lado::Venta
                                 ? QStringLiteral(" El TOTAL es la suma de sus totales, y los recibos de cada una "
                                                  "suman el suyo.")
                                 : QStringLiteral(" El TOTAL es la suma de sus totales, y los pagos de cada una "
                                                  "suman el suyo."));
}

// --- commands -------------------------------------------------------------------------------------------------

void ControladorFacturarAlbaranes::limpiar()
{
    terceroTomado_.reset();
    campos_.clear();
    propuesto_.clear();
    nombres_.clear();
    facturas_.clear();
    plazos_.clear();
    importes_.clear();
}

void ControladorFacturarAlbaranes::reiniciar()
{
    disponibles_.clear();
    seleccionados_.clear();
    filaDisponible_ = 0;
    filaSeleccionada_ = 0;
    limpiar();
    modificado_ = false;
    anadiendo_ = false;
}

void ControladorFacturarAlbaranes::anadir()
{
    if (anadiendo_)
        return;
    try {
        const QString numero = facturas::SiguienteNumeroFactura(lado_.lado);
        limpiar();
        anadiendo_ = true;
        campos_[0] = propuesto_ = numero;
        campos_[1] = Formato(db::Variant(os::Hoy()));
        foco_ = 0;
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void ControladorFacturarAlbaranes::cancelar()
{
    if (anadiendo_)
        reiniciar();
    modificado_ = false;
}

bool ControladorFacturarAlbaranes::salir()
{
    if (!anadiendo_ && !modificado_)
        return true;
    switch (dlg::MsgBox(mensajeModificado_, dlg::Icono::Pregunta, dlg::Botones::SiNoCancelar, titulo_)) {
    case dlg::Respuesta::No:
        return true;
    case dlg::Respuesta::Si:
        // a save refused or failed keeps the window with what the user prepared
        return guardar() == ResultadoGuardar::Guardado;
    default:
        return false;
    }
}

ResultadoGuardar ControladorFacturarAlbaranes::comprobarGuardar()
{
    for (int indice : {0, 1, 4}) {
        if (indice == 0 && !anadiendo_)
            continue;
        if (CampoObligatorio(campo(indice), etiqueta(indice), titulo_)) {
            foco_ = indice;
            return ResultadoGuardar::Rechazado;
        }
    }
    if (!anadiendo_) {
        // a stored invoice is never changed here
        if (!modificado_)
            return ResultadoGuardar::SinCambios;
        mensaje(QStringLiteral("Imposible modificar una factura."));
        return ResultadoGuardar::Rechazado;
    }
    // a number or a code pasted with a letter in it would be stored as another number
    for (int indice : {0, 4, 8}) {
        if (CampoNoEntero(campo(indice), etiqueta(indice), titulo_)) {
            foco_ = indice;
            return ResultadoGuardar::Rechazado;
        }
    }
    if (!FechaValidada(campo(1))) {
        mensaje(QStringLiteral("Fecha incorrecta."));
        foco_ = 1;
        return ResultadoGuardar::Rechazado;
    }
    // the number the window proposed, taken meanwhile by another copy, is proposed again inside the transaction
    if (!numeroPropuesto() && facturas::NumeroFacturaEnUso(lado_.lado, ValLargo(campo(0)))) {
        rechazarNumero();
        return ResultadoGuardar::Rechazado;
    }
    if (seleccionados_.empty()) {
        mensaje(lado_.lado == Lado::Venta
                    ? QStringLiteral("No hay ningún albarán seleccionado para facturar.")
                    : QStringLiteral("No hay ningún albarán de compra seleccionado para registrar."));
        return ResultadoGuardar::Rechazado;
    }
    // said before the question of several invoices, which such a note's percentage may bring; read again in the
    // transaction
    for (const FilaAlbaran& f : seleccionados_) {
        const QString rechazo = f[0].isEmpty() ? QString() : rechazoDescuento(ValLargo(f[0]));
        if (!rechazo.isEmpty()) {
            mensaje(rechazo);
            return ResultadoGuardar::Rechazado;
        }
    }
    return ResultadoGuardar::Guardado;
}

bool ControladorFacturarAlbaranes::confirmarReparto() const
{
    if (facturas_.size() < 2)
        return true;
    QString texto = textoReparto();
    for (const FacturaPrevista& f : facturas_)
        texto += QStringLiteral("\nDto. P.P. ") + Formato(db::Variant(f.descuentoPP), FormatoDescuento) +
                 (f.notas.size() == 1 ? QStringLiteral(" %: albarán ") : QStringLiteral(" %: albaranes ")) +
                 Enumeracion(f.notas) + QStringLiteral(".");
    texto += QStringLiteral("\n¿Desea continuar?");
    return dlg::MsgBox(texto, dlg::Icono::Pregunta, dlg::Botones::SiNo, titulo_) == dlg::Respuesta::Si;
}

bool ControladorFacturarAlbaranes::numeroPropuesto() const
{
    return !propuesto_.isEmpty() && campo(0) == propuesto_;
}

void ControladorFacturarAlbaranes::rechazarNumero()
{
    mensaje(QStringLiteral("Este número ya existe."));
    campos_[0] = propuesto_ = facturas::SiguienteNumeroFactura(lado_.lado);
    foco_ = 0;
}

QString ControladorFacturarAlbaranes::finNoCreada() const
{
    return facturas_.size() > 1 ? QStringLiteral(" Las facturas no se han creado.")
                                : QStringLiteral(" La factura no se ha creado.");
}

ResultadoGuardar ControladorFacturarAlbaranes::guardar()
{
    std::vector<int32_t> numeros;
    try {
        const ResultadoGuardar r = comprobarGuardar();
        if (r != ResultadoGuardar::Guardado)
            return r;
        // asked before the transaction: nothing is shown while it is open
        if (!confirmarReparto())
            return ResultadoGuardar::Rechazado;
        db::Transaccion t(Empresa());
        numeros = crearFacturas(ValLargo(campo(0)));
        t.commit();
    } catch (const NotaNoPendiente& n) {
        mensaje(n.texto);
        if (n.cambiadas)
            refrescarTotales();
        return ResultadoGuardar::Rechazado;
    } catch (const NumeroEnUso&) {
        try {
            rechazarNumero();
        } catch (const ErrorJurn& e) {
            MostrarError(e);
        }
        return ResultadoGuardar::Rechazado;
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return ResultadoGuardar::Fallido;
    }
    confirmarCreadas(numeros);
    reiniciar();
    return ResultadoGuardar::Guardado;
}

void ControladorFacturarAlbaranes::confirmarCreadas(const std::vector<int32_t>& numeros)
{
    // the invoices are stored: confirmation and printing come after the commit
    const bool varias = numeros.size() > 1;
    const QString lista = Enumeracion(numeros);
    // the number the window proposed, taken meanwhile by another copy and replaced, is said once, with the
    // confirmation
    const QString tecleado = campo(0);
    const QString otroNumero =
        numeros.front() == ValLargo(tecleado)
            ? QString()
            : QStringLiteral("El nº ") + tecleado + QStringLiteral(" lo ha tomado otra factura mientras tanto.\n");
    bool imprimir = false;
    if (lado_.lado == Lado::Compra) {
        mensaje(otroNumero +
                (varias ? QStringLiteral("Facturas de Compra nº ") : QStringLiteral("Factura de Compra nº ")) + lista +
                (varias ? QStringLiteral(" creadas correctamente.") : QStringLiteral(" creada correctamente.")));
        return;
    }
    const QString creada =
        otroNumero + (varias ? QStringLiteral("Facturas nº ") : QStringLiteral("Factura nº ")) + lista +
        (varias ? QStringLiteral(" creadas correctamente.") : QStringLiteral(" creada correctamente."));
    if (opcionImpresion_ == QLatin1String("Si")) {
        mensaje(creada);
        imprimir = true;
    } else if (opcionImpresion_ == QLatin1String("Preguntar")) {
        imprimir = dlg::MsgBox(creada + (varias ? QStringLiteral("\n¿Desea imprimirlas ahora?")
                                                : QStringLiteral("\n¿Desea imprimirla ahora?")),
                               dlg::Icono::Pregunta, dlg::Botones::SiNo, titulo_) == dlg::Respuesta::Si;
    } else if (opcionImpresion_ == QLatin1String("No") || !otroNumero.isEmpty()) {
        mensaje(creada);
    }
    if (!imprimir || formatoImpresion_.isEmpty())
        return;
    // a print that failed (already said: a busy file, no printer) ends the printing of the others
    for (int32_t numero : numeros) {
        try {
            if (!ImprimirDocumento(CodigoDeTexto(formatoImpresion_), numero))
                return;
        } catch (const ErrorJurn& e) {
            MostrarError(e);
            return;
        }
    }
}

QString ControladorFacturarAlbaranes::rechazoDescuento(int32_t nota) const
{
    // the invoice takes the note's percentage and, through its reference, its lines: a discount beyond 100 % an older
    // file or the data import stored in them is not carried into it
    if (documentos::DescuentosGuardados(lado_.tipoAlbaranes, nota))
        return QString();
    return documentos::RechazoDescuentoDe(
               (lado_.lado == Lado::Venta ? QStringLiteral("albarán nº ") : QStringLiteral("albarán de compra nº ")) +
               QString::number(nota)) +
           finNoCreada();
}

void ControladorFacturarAlbaranes::comprobarPendiente(db::Recordset& notas, int32_t nota) const
{
    const bool venta = lado_.lado == Lado::Venta;
    const QString nombre =
        (venta ? QStringLiteral("El albarán nº ") : QStringLiteral("El albarán de compra nº ")) + QString::number(nota);
    const QString fin = finNoCreada();
    notas.seek(QStringLiteral("="), db::Variant(nota));
    if (notas.noMatch())
        throw NotaNoPendiente{nombre + QStringLiteral(" ya no existe.") + fin};
    const db::Variant facturado = notas.field(QStringLiteral("Facturado"));
    if (!facturado.sinValor() && facturado.toBool())
        throw NotaNoPendiente{
            nombre + (venta ? QStringLiteral(" ya está facturado.") : QStringLiteral(" ya está registrado.")) + fin};
    // the party typed and not left yet is not the one whose notes were listed
    if (notas.field(lado_.campoTercero).toLong() != ValLargo(campo(4)))
        throw NotaNoPendiente{
            nombre + (venta ? QStringLiteral(" no es del cliente ") : QStringLiteral(" no es del proveedor ")) +
            campo(4) + QStringLiteral(".") + fin};
    // a note unmarked by hand while an invoice still includes it
    if (const auto otra = documentos::FacturaQueIncluye(lado_.lado, nota))
        throw NotaNoPendiente{nombre + QStringLiteral(" ya está en la factura nº ") + QString::number(*otra) +
                              QStringLiteral(".") + fin};
    if (const QString rechazo = rechazoDescuento(nota); !rechazo.isEmpty())
        throw NotaNoPendiente{rechazo};
}

std::vector<int32_t> ControladorFacturarAlbaranes::crearFacturas(int32_t numero)
{
    db::Recordset notas = AbrirPorClave(QStringLiteral("Cabecera ") + lado_.tipoAlbaranes);
    for (const FilaAlbaran& f : seleccionados_)
        if (!f[0].isEmpty())
            comprobarPendiente(notas, ValLargo(f[0]));
    // what was shown is what is written: a note edited meanwhile (its lines, its prompt payment) would make other
    // invoices, or another TOTAL than the schedule was shared out on
    if (!MismasFacturas(preverFacturas(), facturas_))
        throw NotaNoPendiente{QStringLiteral("Los albaranes seleccionados han cambiado desde que se calcularon sus "
                                             "totales: revise los importes y vuelva a guardar.") +
                                  finNoCreada(),
                              true};
    // taken meanwhile by another copy: the proposal gives way to the next free number, read where it is written; a
    // number typed is the user's, and is refused
    if (facturas::NumeroFacturaEnUso(lado_.lado, numero)) {
        const QString siguiente = facturas::SiguienteNumeroFactura(lado_.lado);
        if (!numeroPropuesto() || siguiente.isEmpty())
            throw NumeroEnUso{};
        numero = ValLargo(siguiente);
    }
    std::vector<int32_t> numeros;
    for (const FacturaPrevista& f : facturas_) {
        // the first invoice under that number, each other under the next free one
        const int32_t n = numeros.empty() ? numero : ValLargo(facturas::SiguienteNumeroFactura(lado_.lado));
        crearFactura(n, f, notas);
        numeros.push_back(n);
    }
    return numeros;
}

void ControladorFacturarAlbaranes::crearFactura(int32_t numero, const FacturaPrevista& factura, db::Recordset& notas)
{
    const bool venta = lado_.lado == Lado::Venta;
    // the header first: when it cannot be added nothing below runs, so the leftover lines of another
    // invoice under this number are never reached
    rsCabecera_.addNew();
    try {
        rsCabecera_.setField(QStringLiteral("Numero"), db::Variant(numero));
        rsCabecera_.setField(QStringLiteral("Fecha"), ValFecha(campo(1)));
        rsCabecera_.setField(lado_.campoTercero, db::Variant(ValLargo(campo(4))));
        if (!venta)
            rsCabecera_.setField(QStringLiteral("Su Factura"), db::Variant(campo(3)));
        rsCabecera_.setField(QStringLiteral("Observaciones"), db::Variant(campo(5)));
        rsCabecera_.setField(QStringLiteral("Forma de Pago"), db::Variant(ValLargo(campo(8))));
        // the percentage its notes were taxed at, at which the invoice is taxed too
        rsCabecera_.setField(QStringLiteral("Descuento PP"), db::Variant(factura.descuentoPP));
        if (venta) {
            for (const auto& [indice, campoCliente] : kEnvio) {
                const QString c = QString::fromUtf8(campoCliente);
                rsCabecera_.setField(c == QLatin1String("Telefono 1") ? QStringLiteral("Telefono") : c,
                                     db::Variant(campo(indice)));
            }
            rsCabecera_.setField(QStringLiteral("Codigo Postal"), db::Variant(ValLargo(campo(13))));
        }
        rsCabecera_.update();
    } catch (...) {
        rsCabecera_.cancelUpdate();
        throw;
    }
    Empresa().execute(
        QStringLiteral("DELETE FROM %1 WHERE [Numero]=?").arg(db::Database::quoteIdentifier(lado_.tablaLineas())),
        {db::Variant(numero)});

    db::Recordset lineas = AbrirPorClave(lado_.tablaLineas());
    const QString marca = lado_.marcaAlbaran(numero);
    int32_t linea = 0;
    for (int32_t nota : factura.notas) {
        lineas.addNew();
        lineas.setField(QStringLiteral("Numero"), db::Variant(numero));
        lineas.setField(QStringLiteral("Linea"), db::Variant(++linea));
        lineas.setField(QStringLiteral("Articulo"), db::Variant(QStringLiteral("ALBARAN") + QString::number(nota)));
        lineas.update();
        notas.seek(QStringLiteral("="), db::Variant(nota));
        notas.edit();
        notas.setField(QStringLiteral("Facturado"), db::Variant(true));
        notas.setField(QStringLiteral("Documento"), db::Variant(marca));
        notas.update();
    }

    // the schedule read here, where its receipts are written, on the TOTAL just found to be the one shown: the list
    // may have met a busy file, or a payment method changed since
    facturas::ExtrasRecibos extras;
    if (!venta)
        extras.documento = QStringLiteral("Factura Compra");
    facturas::GrabarRecibos(lado_.lado, numero, campo(1), ValLargo(campo(4)),
                            facturas::CalcularPlazos(lado_.lado, campo(8), campo(1), campo(4), factura.total), extras);
}

} // namespace conversion
