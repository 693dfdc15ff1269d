#include "conversion/FacturarAlbaranes.h"

#include "calculations/TotalDocumento.h"
#include "calculations/TotalesDocumento.h"
#include "common/BusquedaControles.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/Singular.h"
#include "common/modVariablesPublicas.h"
#include "documents/AlbaranesFacturados.h"
#include "invoices/NumeroFactura.h"
#include "invoices/RecibosFactura.h"
#include "platform/db/Database.h"
#include "platform/os/Reloj.h"
#include "platform/ui/Dialogos.h"
#include "printing/ImprimirDocumento.h"

#include <algorithm>

namespace conversion {

namespace {

using busqueda::detalle::AbrirPorClave;
using busqueda::detalle::Empresa;

// A selected note that is no longer pending when the invoice is written: the save stops and says why.
struct NotaNoPendiente
{
    QString texto;
};

// The delivery address copied from the customer: field, and the customer's field.
const std::pair<int, const char*> kEnvio[] = {
    {11, "Razon Social"}, {12, "Domicilio"}, {14, "Poblacion"}, {15, "Provincia"}, {17, "Telefono 1"}};

QString Dinero(double valor)
{
    return Formato(db::Variant(valor), gTipoMoneda);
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
            // a number in use is said every time it is left; the window goes on adding
            if (!campo(0).isEmpty() && facturas::NumeroFacturaEnUso(lado_.lado, ValLargo(campo(0)))) {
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
    terceroTomado_ = tomado || campo(4).isEmpty() ? std::optional<QString>(campo(4)) : std::nullopt;
    const db::Variant codigo(ValLargo(campo(4)));
    if (lado_.lado == Lado::Venta) {
        for (const auto& [indice, campoCliente] : kEnvio)
            cambiarCampo(indice,
                         tomado ? TextoCodigo(lado_.tablaTercero, codigo, QString::fromUtf8(campoCliente), false, false)
                                : QString());
        cambiarCampo(13, tomado ? FormatoCodigoPostal(db::Variant(TextoCodigo(
                                      lado_.tablaTercero, codigo, QStringLiteral("Codigo Postal"), false, false)))
                                : QString());
    }
    cambiarCampo(8, tomado ? TextoCodigoOpcional(db::Variant(TextoCodigo(
                                 lado_.tablaTercero, codigo, QStringLiteral("Forma de Pago"), false, false)))
                           : QString());
    ponerNombre(8, NombreCodigoOpcional(QStringLiteral("Formas de Pago"), campo(8), QStringLiteral("Nombre")));
    // the notes listed and chosen for a party are dropped whenever the field is left
    disponibles_.clear();
    seleccionados_.clear();
    if (tomado)
        cargarPendientes();
    refrescarTotales();
}

void ControladorFacturarAlbaranes::cargarPendientes()
{
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE [Facturado]=No AND %2=? ORDER BY [Numero]")
                            .arg(db::Database::quoteIdentifier(QStringLiteral("Cabecera ") + lado_.tipoAlbaranes),
                                 db::Database::quoteIdentifier(lado_.campoTercero));
    db::Recordset rs = Empresa().openRecordset(sql, db::TipoRecordset::Snapshot, {db::Variant(ValLargo(campo(4)))});
    for (; !rs.eof(); rs.moveNext()) {
        const db::Variant numero = rs.field(QStringLiteral("Numero"));
        const QString total = TotalDocumento(numero.toLong(), lado_.tipoAlbaranes, QString(), QStringLiteral("Total"));
        FilaAlbaran fila;
        fila[0] = Formato(numero);
        fila[1] = Formato(rs.field(QStringLiteral("Fecha")));
        if (lado_.lado == Lado::Compra)
            fila[3] = Formato(rs.field(QStringLiteral("Su Albaran")));
        fila[4] = Formato(db::Variant(ValSimple(total)), gTipoMoneda);
        disponibles_.push_back(fila);
    }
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
    for (int i : {3, 4, 5, 8})
        importes_[i].clear();
    if (!seleccionados_.empty()) {
        const TotalesDocumento t = TotalesComoSeGuardara(facturaComoSeGuardara());
        // the figures the invoice's page will show
        importes_[3] = Dinero(t.pie.baseImponible);
        importes_[4] = Dinero(t.pie.importeIVA);
        importes_[5] = Dinero(t.pie.importeRE);
        importes_[8] =
            Formato(db::Variant(t.total), lado_.lado == Lado::Venta ? int(FormatoTotalDocumento) : int(gTipoMoneda));
    }
    calcularRecibos();
}

DocumentoTotales ControladorFacturarAlbaranes::facturaComoSeGuardara() const
{
    // the header the save writes carries no prompt payment, charges or withholding
    DocumentoTotales d;
    d.tipo = lado_.tipo;
    for (const FilaAlbaran& f : seleccionados_) {
        if (f[0].isEmpty())
            continue;
        LineaTotales referencia;
        referencia.albaran = ValLargo(f[0]);
        d.lineas.push_back(referencia);
    }
    return d;
}

void ControladorFacturarAlbaranes::calcularRecibos()
{
    plazos_ = facturas::CalcularPlazos(lado_.lado, campo(8), campo(1), campo(4), importe(8));
    const facturas::SumaPlazos s = facturas::SumarPlazos(plazos_, importe(8));
    importes_[9] = s.suma;
    importes_[10] = s.pendiente;
}

// --- commands -------------------------------------------------------------------------------------------------

void ControladorFacturarAlbaranes::limpiar()
{
    terceroTomado_.reset();
    campos_.clear();
    nombres_.clear();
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
        campos_[0] = numero;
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
    if (facturas::NumeroFacturaEnUso(lado_.lado, ValLargo(campo(0)))) {
        mensaje(QStringLiteral("Este número ya existe."));
        campos_[0] = facturas::SiguienteNumeroFactura(lado_.lado);
        foco_ = 0;
        return ResultadoGuardar::Rechazado;
    }
    if (seleccionados_.empty()) {
        mensaje(lado_.lado == Lado::Venta
                    ? QStringLiteral("No hay ningún albarán seleccionado para facturar.")
                    : QStringLiteral("No hay ningún albarán de compra seleccionado para registrar."));
        return ResultadoGuardar::Rechazado;
    }
    return ResultadoGuardar::Guardado;
}

ResultadoGuardar ControladorFacturarAlbaranes::guardar()
{
    int32_t numero = 0;
    try {
        const ResultadoGuardar r = comprobarGuardar();
        if (r != ResultadoGuardar::Guardado)
            return r;
        numero = ValLargo(campo(0));
        db::Transaccion t(Empresa());
        crearFactura(numero);
        t.commit();
    } catch (const NotaNoPendiente& n) {
        mensaje(n.texto);
        return ResultadoGuardar::Rechazado;
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return ResultadoGuardar::Fallido;
    }

    // the invoice is stored: confirmation and printing come after the commit
    const QString creada =
        QStringLiteral("Factura nº ") + QString::number(numero) + QStringLiteral(" creada correctamente.");
    bool imprimir = false;
    if (lado_.lado == Lado::Compra) {
        mensaje(QStringLiteral("Factura de Compra nº ") + QString::number(numero) +
                QStringLiteral(" creada correctamente."));
    } else if (opcionImpresion_ == QLatin1String("Si")) {
        mensaje(creada);
        imprimir = true;
    } else if (opcionImpresion_ == QLatin1String("Preguntar")) {
        imprimir = dlg::MsgBox(creada + QStringLiteral("\n¿Desea imprimirla ahora?"), dlg::Icono::Pregunta,
                               dlg::Botones::SiNo, titulo_) == dlg::Respuesta::Si;
    } else if (opcionImpresion_ == QLatin1String("No")) {
        mensaje(creada);
    }
    if (imprimir && !formatoImpresion_.isEmpty()) {
        try {
            ImprimirDocumento(CodigoDeTexto(formatoImpresion_), numero);
        } catch (const ErrorJurn& e) {
            MostrarError(e);
        }
    }
    reiniciar();
    return ResultadoGuardar::Guardado;
}

void ControladorFacturarAlbaranes::comprobarPendiente(db::Recordset& notas, const QString& nota) const
{
    const bool venta = lado_.lado == Lado::Venta;
    const QString nombre =
        (venta ? QStringLiteral("El albarán nº ") : QStringLiteral("El albarán de compra nº ")) + nota;
    const QString fin = QStringLiteral(" La factura no se ha creado.");
    notas.seek(QStringLiteral("="), db::Variant(ValLargo(nota)));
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
    if (const auto otra = documentos::FacturaQueIncluye(lado_.lado, ValLargo(nota)))
        throw NotaNoPendiente{nombre + QStringLiteral(" ya está en la factura nº ") + QString::number(*otra) +
                              QStringLiteral(".") + fin};
}

void ControladorFacturarAlbaranes::crearFactura(int32_t numero)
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
    db::Recordset notas = AbrirPorClave(QStringLiteral("Cabecera ") + lado_.tipoAlbaranes);
    const QString marca = lado_.marcaAlbaran(numero);
    for (size_t i = 0; i < seleccionados_.size(); ++i) {
        const QString texto = seleccionados_[i][0];
        if (texto.isEmpty())
            continue;
        comprobarPendiente(notas, texto);
        lineas.addNew();
        lineas.setField(QStringLiteral("Numero"), db::Variant(numero));
        lineas.setField(QStringLiteral("Linea"), db::Variant(int32_t(i + 1)));
        lineas.setField(QStringLiteral("Articulo"), db::Variant(QStringLiteral("ALBARAN") + texto));
        lineas.update();
        notas.edit();
        notas.setField(QStringLiteral("Facturado"), db::Variant(true));
        notas.setField(QStringLiteral("Documento"), db::Variant(marca));
        notas.update();
    }

    facturas::ExtrasRecibos extras;
    if (!venta)
        extras.documento = QStringLiteral("Factura Compra");
    facturas::GrabarRecibos(lado_.lado, numero, campo(1), ValLargo(campo(4)), plazos_, extras);
}

} // namespace conversion
