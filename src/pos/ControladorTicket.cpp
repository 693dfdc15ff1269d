#include "pos/ControladorTicket.h"

#include "common/BusquedaControles.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"
#include "pos/GrabacionTicket.h"
#include "pos/TotalesTicket.h"
#include "printing/CamposCabecera.h"
#include "printing/Cajon.h"
#include "printing/FormatosTickets.h"
#include "printing/ImprimirDocumento.h"
#include "printing/Visor.h"

#include <QDate>
#include <QScopedValueRollback>

#include <utility>
#include "platform/os/Reloj.h"

namespace tpv {

using namespace documentos;
using busqueda::detalle::AbrirPorClave;
using busqueda::detalle::Empresa;

namespace {

QString Opcion(const char* clave)
{
    return settings::GetSetting(QStringLiteral("OpcionesTPV"), QString::fromLatin1(clave));
}

// The customer code of the customer label "code - name"; 0 for a label without one.
int32_t ClienteDeEtiqueta(const QString& etiqueta)
{
    return etiqueta.contains(u'-') && !etiqueta.startsWith(u'-') ? CodigoDeTexto(etiqueta) : 0;
}

} // namespace

ControladorTicket::ControladorTicket(VistaTicket& vista, const QString& nombreDocumento)
    : vista_(vista), nombreDocumento_(nombreDocumento), titulo_(nombreDocumento), p_(ReglasLineas::Tickets()),
      lineas_(p_, vista_, nombreDocumento, [this] { return formatoTicket(); })
{
    p_.lineas.alModificar = [this] { marcarModificado(false); };
    p_.lineas.alRecalcular = [this] { lineas_.calcular_totales(); };
    p_.lineas.alAnadirArticulo = [this](const QString& codigo) { lineas_.articuloConfirmado(codigo); };
    p_.lineas.alDejarCantidad = [this](const QString& cantidad) { lineas_.busca_stock(cantidad); };
    p_.lineas.alElegirPrecio = [this](const QString& precio) { lineas_.precioElegido(precio); };
}

void ControladorTicket::mensaje(const QString& texto) const
{
    dlg::MsgBox(texto, dlg::Icono::Informacion, dlg::Botones::Aceptar, titulo_);
}

// --- loading and activation -----------------------------------------------------------------------------------

void ControladorTicket::cargar()
{
    try {
        lineas_.regimen = QStringLiteral("I");
        lineas_.tarifa = 1;
        clienteElegido_ = 0;
        inicializar_textos();
        cargaCorrecta_ = true;
        terminarArmado_ = busquedaPendiente_ = false;
        p_.lineas.reponer_editor = false;
        rs_ = AbrirPorClave(textos_[0]);
        hayRegistros_ = rs_.recordCount() != 0;
        inicializar_formulario();
        leerFormatos();
        p_.lineas.pulsado_intro = false;
        if (hayRegistros_)
            rs_.moveLast();
        mostrar_ticket();
    } catch (const ErrorJurn& e) {
        cargaCorrecta_ = false;
        MostrarError(e);
    }
}

void ControladorTicket::inicializar_textos()
{
    p_.formaPago = QStringLiteral("Efectivo");
    // the words and the save question of a document kind, as every editor builds them
    const TipoDocumento tipo = configurar_documento(nombreDocumento_, Lado::Venta);
    textos_ = tipo.textos;
    textoModificado_ = tipo.textoModificado;
    titulo_ = nombreDocumento_;
    mostrarIVA_ = Opcion("MostrarIVA") == QLatin1String("Si");
}

void ControladorTicket::inicializar_formulario()
{
    const db::Variant cliente(gClienteTickets);
    const QString impuestos =
        TextoCodigo(QStringLiteral("Clientes"), cliente, QStringLiteral("Impuestos"), false, false);
    lineas_.regimen = impuestos.isEmpty() ? QStringLiteral("I") : impuestos;
    const int16_t tarifa =
        ValEntero(TextoCodigo(QStringLiteral("Clientes"), cliente, QStringLiteral("Tarifa"), false, false));
    lineas_.tarifa = tarifa != 0 ? tarifa : 1;
    lineas_.visor = Opcion("ActivarVisor") == QLatin1String("Si");
    if (lineas_.visor)
        VisorInicializar();
}

void ControladorTicket::leerFormatos()
{
    formatos_ = FormatosImpresion(nombreDocumento_);
    // The default ticket format also heads the menu, so that printing without a choice takes it.
    const QString predeterminado = Opcion("FormatoImpresora1");
    const int32_t codigo = ClienteDeEtiqueta(predeterminado);
    if (predeterminado.isEmpty() || codigo == 0)
        return;
    for (const QString& item : std::as_const(formatos_)) {
        if (CodigoDeTexto(item) == codigo) {
            formatos_.prepend(item);
            return;
        }
    }
}

std::optional<int32_t> ControladorTicket::formatoTicket() const
{
    if (formatos_.isEmpty())
        return std::nullopt;
    return CodigoDeTexto(formatos_.front());
}

void ControladorTicket::activar()
{
    if (!cargaCorrecta_) {
        vista_.cerrar();
        return;
    }
    try {
        if (CreandoAlta != 0) {
            // back from creating the staff member typed: the field shows the name now stored
            if (CreandoAlta == 4)
                p_.nombres[4] = TextoCodigo(QStringLiteral("Dependientes"), db::Variant(ValLargo(p_.campo(4))),
                                            QStringLiteral("Nombre"), false, true);
            vista_.enfocar(std::exchange(CreandoAlta, 0));
            return;
        }
        if (!CodigoBusqueda.isEmpty()) {
            // acted on once: a later activation keeps whatever the user has gone on to
            const QString codigo = std::exchange(CodigoBusqueda, QString());
            conCodigo_ = true;
            if (situar(ValLargo(codigo))) {
                hayRegistros_ = true;
                mostrar_ticket();
                vista_.procesarEventos();
                p_.lineas.irA(p_.lineas.filas(), ColArticulo);
                vista_.enfocar(kFocoRejilla);
            } else {
                if (mostrado_)
                    situar(marca_);
                mensaje(QStringLiteral("No se encontró ") + textos_[4] + textos_[1] + QStringLiteral(" con número ") +
                        codigo);
            }
        } else if (PrimeraVez && !conCodigo_) {
            nuevo_ticket();
        }
        if (p_.lineas.reponer_editor) {
            vista_.procesarEventos();
            p_.lineas.irA(p_.lineas.fila(), ColArticulo);
            vista_.enfocar(kFocoRejilla);
        }
    } catch (const ErrorJurn&) {
        // a seek on a malformed number or a focus that cannot be given: the activation goes on without it
    }
}

bool ControladorTicket::puedeCerrar()
{
    if (saliendo_ || !cargaCorrecta_)
        return true;
    if (comprobar_modificado())
        return false;
    if (lineas_.visor) {
        VisorMostrarLinea(QStringLiteral(" "), 1);
        VisorMostrarLinea(QStringLiteral(" "), 2);
    }
    return true;
}

void ControladorTicket::salir()
{
    if (!puedeCerrar())
        return;
    saliendo_ = true;
    vista_.cerrar();
}

// --- state ----------------------------------------------------------------------------------------------------

bool ControladorTicket::botonHabilitado(const QString& clave) const
{
    const bool grupo1 = clave == QStringLiteral("añadir") || clave == QLatin1String("ayuda") ||
                        clave == QLatin1String("salir");
    if (!habilitado_)
        return grupo1;
    if (clave == QLatin1String("guardar") || clave == QLatin1String("cancelar"))
        return guardarHabilitado_;
    return true;
}

void ControladorTicket::habilitar(bool si)
{
    habilitado_ = si;
}

void ControladorTicket::marcarModificado(bool cerrarNumero)
{
    if (volcando_ || modificado_ || creando_)
        return;
    modificado_ = true;
    if (cerrarNumero)
        numeroHabilitado_ = false;
    guardarHabilitado_ = true;
}

void ControladorTicket::limpiar_cabecera()
{
    for (auto& [indice, texto] : p_.campos)
        texto.clear();
    for (auto& [indice, texto] : p_.nombres)
        texto.clear();
    p_.formaPago = QStringLiteral("Efectivo");
}

void ControladorTicket::limpiar_formulario()
{
    limpiar_cabecera();
    p_.lineas.limpiar();
    p_.bases = {FilaBase{}};
    p_.importes.fill(QString());
}

// --- focus, hints, typing -------------------------------------------------------------------------------------

void ControladorTicket::enfocado(int control)
{
    foco_ = control;
    confirmado_ = false;
    if (control != kFocoRejilla && control != kFocoEditor)
        p_.lineas.apagarPistas();
}

int ControladorTicket::pista() const
{
    if (foco_ == kFocoRejilla || foco_ == kFocoEditor)
        return p_.lineas.pista();
    return foco_ == 4 ? 4 : 0;
}

void ControladorTicket::cambiarCampo(int indice, const QString& texto)
{
    QString& actual = p_.campos[indice];
    if (actual == texto)
        return;
    actual = texto;
    confirmado_ = false;
    marcarModificado(true);
}

void ControladorTicket::cambiarFormaPago(const QString& forma)
{
    if (p_.formaPago == forma)
        return;
    p_.formaPago = forma;
    marcarModificado(true);
}

void ControladorTicket::campoDejado(int indice)
{
    switch (indice) {
    case 0:
        numeroDejado();
        break;
    case 4:
        p_.lineas.irA(p_.lineas.fila(), ColArticulo);
        break;
    case 20:
        if (!p_.campo(20).isEmpty())
            cambiarCampo(20, Formato(db::Variant(ValSimple(p_.campo(20))), FormatoDescuento));
        lineas_.calcular_totales();
        totalEnVisor();
        break;
    case 21:
        importeDescuentoDejado();
        break;
    case 22:
        if (!p_.campo(22).isEmpty())
            cambiarCampo(22, Formato(db::Variant(ValSimple(p_.campo(22))), gTipoMoneda));
        lineas_.calcular_cambio();
        if (std::exchange(terminarArmado_, false))
            terminar(false);
        break;
    default:
        break;
    }
}

void ControladorTicket::numeroDejado()
{
    if (std::exchange(busquedaPendiente_, false))
        return;
    const int32_t numero = ValLargo(p_.campo(0));
    if (p_.campo(0).isEmpty() || !ExisteRegistro(textos_[0], db::Variant(numero)))
        return;
    // A stored number typed over a new ticket shows that ticket: what was being typed is saved or dropped first.
    if (comprobar_modificado())
        return;
    creando_ = false;
    try {
        if (situar(numero)) {
            hayRegistros_ = true;
            mostrar_ticket();
        }
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void ControladorTicket::importeDescuentoDejado()
{
    if (!p_.campo(21).isEmpty())
        cambiarCampo(21, Formato(db::Variant(ValSimple(p_.campo(21))), gTipoMoneda));
    const float bruto = ValSimple(p_.importes[1]);
    // only an amount typed gives the percentage: the one the percentage gives, passed through, changes nothing
    if (bruto != 0 && p_.campo(21) != CalcularTotalesTicket(p_.lineas, p_.campo(20)).importeDtoPP)
        cambiarCampo(20, Formato(db::Variant(ValSimple(p_.campo(21)) * 100.0f / bruto), FormatoDescuento));
    lineas_.calcular_totales();
    totalEnVisor();
}

void ControladorTicket::totalEnVisor()
{
    lineas_.mostrarVisor(QStringLiteral("TOTAL"), p_.importes[8]);
    vista_.procesarEventos();
}

bool ControladorTicket::confirmarEdicion()
{
    LineasDocumento& l = p_.lineas;
    if (foco_ == kFocoEditor && l.editorVisible()) {
        l.confirmarEditor(); // what the cell editor holds, into its cell and the totals
        return true;
    }
    if (foco_ == 4)
        return vista_.confirmarCampo(4); // the staff code's check is the window's
    if ((foco_ == 20 || foco_ == 21 || foco_ == 22) && !std::exchange(confirmado_, true)) {
        const bool armado = std::exchange(terminarArmado_, false);
        campoDejado(foco_);
        terminarArmado_ = armado;
    }
    return true;
}

// --- showing --------------------------------------------------------------------------------------------------

bool ControladorTicket::situar(int32_t numero)
{
    rs_.seek(QStringLiteral("="), db::Variant(numero));
    return !rs_.noMatch();
}

void ControladorTicket::mostrar_ticket(bool trasGuardar)
{
    // what the controller writes on screen is no change of the user's
    QScopedValueRollback<bool> volcado(volcando_, true);
    if (!trasGuardar)
        lineas_.cabeceraImpresa = false;
    if (!hayRegistros_) {
        limpiar_formulario();
        habilitar(false);
        modificado_ = creando_ = mostrado_ = false;
        guardarHabilitado_ = numeroHabilitado_ = false;
        return;
    }
    // Everything is read first: a ticket that cannot be read whole is never left half shown to be saved over.
    std::map<int, QString> campos;
    std::map<int, QString> nombres;
    QString formaPago;
    QString entrega;
    std::vector<FilaLinea> lineas;
    int32_t numero = 0;
    bool aplazado = false;
    int16_t tarifa = 0;
    try {
        numero = rs_.field(QStringLiteral("Numero")).toLong();
        const db::Variant dependiente = rs_.field(QStringLiteral("Dependiente"));
        const db::Variant cliente = rs_.field(QStringLiteral("Cliente"));
        const db::Variant marca = rs_.field(QStringLiteral("Aplazado"));
        aplazado = !marca.sinValor() && marca.toBool();
        campos[0] = Formato(db::Variant(numero));
        campos[4] = Formato(dependiente);
        campos[20] = Formato(rs_.field(QStringLiteral("Descuento PP")), FormatoDescuento);
        entrega = Formato(rs_.field(QStringLiteral("Entrega")), FormatoTotalDocumento);
        formaPago = Formato(rs_.field(QStringLiteral("Forma de Pago")));
        nombres[4] = TextoCodigo(QStringLiteral("Dependientes"), dependiente, QStringLiteral("Nombre"), false, true);
        nombres[5] = aplazado ? kAplazado : kCerrado;
        nombres[6] = Formato(rs_.field(QStringLiteral("Fecha")));
        nombres[7] = HoraLarga(rs_.field(QStringLiteral("Hora")));
        nombres[9] = TextoCodigo(QStringLiteral("Clientes"), cliente, QStringLiteral("Razon Social"), true, true);
        tarifa = ValEntero(TextoCodigo(QStringLiteral("Clientes"), cliente, QStringLiteral("Tarifa"), false, false));
        lineas = LeerLineas(kLineasTickets, numero);
    } catch (const ErrorJurn& e) {
        limpiar_formulario();
        modificado_ = creando_ = mostrado_ = false;
        MostrarError(e);
        return;
    }
    limpiar_formulario();
    lineas_.tarifa = tarifa != 0 ? tarifa : 1;
    for (auto& [indice, texto] : campos)
        p_.campos[indice] = texto;
    for (auto& [indice, texto] : nombres)
        p_.nombres[indice] = texto;
    // a ticket carries no surcharge: its column stays empty
    for (FilaLinea& l : lineas)
        l[ColRE].clear();
    p_.lineas.mostrarGuardadas(std::move(lineas));
    p_.formaPago = formaPago;
    p_.campos[22] = entrega;
    lineas_.calcular_cambio();
    p_.lineas.irA(1, ColArticulo);
    marca_ = numero;
    modificado_ = creando_ = false;
    mostrado_ = true;
    numeroHabilitado_ = false;
    guardarHabilitado_ = false;
    if (aplazado && !PrimeraVez) {
        // a deferred ticket opens for finishing at once
        modificado_ = true;
        guardarHabilitado_ = true;
        p_.lineas.irA(p_.lineas.filas(), ColArticulo);
    }
}

// --- saving ---------------------------------------------------------------------------------------------------

bool ControladorTicket::comprobar_modificado()
{
    if (!confirmarEdicion())
        return true;
    if (!creando_ && !modificado_)
        return false;
    switch (dlg::MsgBox(textoModificado_, dlg::Icono::Pregunta, dlg::Botones::SiNoCancelar, titulo_)) {
    case dlg::Respuesta::Si: {
        const QString estado = std::exchange(p_.nombres[5], kCerrado);
        if (guardar_ticket() != ResultadoGuardar::Guardado) {
            // the command stops with the ticket as it was on screen
            p_.nombres[5] = estado;
            return true;
        }
        creando_ = modificado_ = false;
        return false;
    }
    case dlg::Respuesta::No:
        creando_ = modificado_ = false;
        return false;
    default:
        return true;
    }
}

bool ControladorTicket::facturadoGuardado()
{
    return CampoSiNo(textos_[0], db::Variant(marca_), QStringLiteral("Facturado")).value_or(false);
}

// Says which invoice holds stored ticket `numero`, so that it may not be `accion` ("modificar", "eliminar"), and
// what lets it; false when none holds it. Raises ErrorJurn when the file cannot be read.
bool ControladorTicket::retenidoPorFactura(int32_t numero, const QString& accion)
{
    const auto retiene = FacturaQueRetieneTicket(numero);
    if (!retiene)
        return false;
    const QString factura = Formato(db::Variant(retiene->factura));
    QString motivo;
    if (retiene->cierre)
        motivo = QStringLiteral("Este ticket está incluído en la factura de venta nº ") + factura +
                 QStringLiteral("\ncorrespondiente a un cierre de caja del día ") +
                 TextoCodigo(QStringLiteral("Cabecera Facturas de Venta"), db::Variant(retiene->factura),
                             QStringLiteral("Fecha"), false, false) + QStringLiteral(".");
    else if (retiene->original == 0)
        motivo = QStringLiteral("Este ticket está incluído en la factura de venta nº ") + factura +
                 QStringLiteral("\nhecha con Facturar un Ticket.");
    else
        motivo = QStringLiteral("Este ticket es la copia negativa del ticket nº ") +
                 Formato(db::Variant(retiene->original)) + QStringLiteral(",\nincluído en la factura de venta nº ") +
                 factura + QStringLiteral(" hecha con Facturar un Ticket.");
    mensaje(motivo + QStringLiteral("\nPara poder ") + accion +
            QStringLiteral(" este ticket ha de eliminar primero dicha factura."));
    return true;
}

ResultadoGuardar ControladorTicket::guardar_ticket()
{
    if (!confirmarEdicion() || lineas_.referenciaDeAlbaran())
        return ResultadoGuardar::Rechazado;
    if (creando_ && CampoObligatorio(p_.campo(0), QStringLiteral("Número:"), titulo_)) {
        vista_.enfocar(0);
        return ResultadoGuardar::Rechazado;
    }
    if (CampoObligatorio(p_.campo(4), QStringLiteral("Dependiente:"), titulo_)) {
        vista_.enfocar(4);
        return ResultadoGuardar::Rechazado;
    }
    try {
        if (!creando_) {
            if (!modificado_)
                return ResultadoGuardar::SinCambios;
            if (facturadoGuardado()) {
                mensaje(QStringLiteral("Imposible modificar un ticket ya facturado."));
                return ResultadoGuardar::Rechazado;
            }
            if (retenidoPorFactura(marca_, QStringLiteral("modificar")))
                return ResultadoGuardar::Rechazado;
        }
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return ResultadoGuardar::Fallido;
    }
    return grabar();
}

ResultadoGuardar ControladorTicket::grabar()
{
    const bool nuevo = creando_;
    CabeceraTicket c;
    c.numero = nuevo ? ValLargo(p_.campo(0)) : marca_;
    c.cliente = ClienteDeEtiqueta(p_.nombre(9));
    c.dependiente = ValLargo(p_.campo(4));
    c.formaPago = p_.formaPago;
    c.entrega = ValSimple(p_.campo(22));
    c.descuentoPP = ValSimple(p_.campo(20));
    c.aplazado = p_.estado() == kAplazado;
    const auto escribir = [&] {
        // taken meanwhile (another till, or a number typed over the proposal): the next free one, read inside the
        // transaction that writes it
        if (nuevo && ExisteRegistro(textos_[0], db::Variant(c.numero)))
            c.numero = ValLargo(p_.campos[0] = SiguienteCodigo(textos_[0]));
        EscribirTicket(rs_, c, p_.lineas);
    };
    if (!GrabarDocumento(rs_, nuevo ? std::nullopt : std::optional(c.numero), escribir))
        return ResultadoGuardar::Fallido;
    // Shown again only once committed, so that nothing waits on the screen with the transaction open.
    clienteElegido_ = 0;
    hayRegistros_ = true;
    try {
        situar(c.numero);
        mostrar_ticket(true);
        // the staff member the next ticket proposes; the settings file is written whole, so only on a change
        const QString dependiente = p_.campo(4);
        if (settings::GetSetting(QStringLiteral("Tickets"), QStringLiteral("UltimoDependiente")) != dependiente)
            settings::SaveSetting(QStringLiteral("Tickets"), QStringLiteral("UltimoDependiente"), dependiente);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
    if (nuevo)
        PrimeraVez = false;
    return ResultadoGuardar::Guardado;
}

// --- commands -------------------------------------------------------------------------------------------------

void ControladorTicket::nuevo_ticket()
{
    if (creando_ || comprobar_modificado())
        return;
    if (!hayRegistros_)
        habilitar(true);
    {
        // what the controller writes on screen is no change of the user's
        QScopedValueRollback<bool> volcado(volcando_, true);
        limpiar_formulario();
        creando_ = true;
        modificado_ = false;
        numeroHabilitado_ = guardarHabilitado_ = true;
        lineas_.tarifa = 1;
        lineas_.cabeceraImpresa = false;
        try {
            p_.campos[0] = SiguienteCodigo(textos_[0]);
            QString dependiente = settings::GetSetting(QStringLiteral("Tickets"), QStringLiteral("UltimoDependiente"));
            if (dependiente.isEmpty()) {
                db::Recordset rs = AbrirPorClave(QStringLiteral("Dependientes"));
                if (rs.recordCount() != 0) {
                    rs.moveLast();
                    dependiente = Formato(rs.field(QStringLiteral("Codigo")));
                }
            }
            p_.campos[4] = dependiente;
            if (!dependiente.isEmpty())
                p_.nombres[4] = TextoCodigo(QStringLiteral("Dependientes"), db::Variant(ValLargo(dependiente)),
                                            QStringLiteral("Nombre"), false, true);
            p_.nombres[5] = kAbierto;
            p_.nombres[6] = Formato(db::Variant(os::Hoy()));
            p_.nombres[7] = HoraLarga(HoraActual());
            p_.nombres[9] = TextoCodigo(QStringLiteral("Clientes"), db::Variant(gClienteTickets),
                                        QStringLiteral("Razon Social"), true, true);
        } catch (const ErrorJurn& e) {
            MostrarError(e);
        }
        lineas_.mostrarVisor(QStringLiteral("Gracias"), QStringLiteral("Siguiente cliente"));
        p_.lineas.pulsado_intro = false;
    }
    vista_.enfocar(gTicketsRapidos ? kFocoRejilla : 4);
}

void ControladorTicket::cancelar_edicion()
{
    try {
        if (!creando_) {
            if (modificado_) {
                modificado_ = false;
                situar(marca_);
                mostrar_ticket();
            }
            return;
        }
        if (!hayRegistros_) {
            limpiar_formulario();
            habilitar(false);
            modificado_ = creando_ = false;
            guardarHabilitado_ = numeroHabilitado_ = false;
            return;
        }
        creando_ = false;
        situar(marca_);
        mostrar_ticket();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void ControladorTicket::eliminar_ticket()
{
    if (creando_ || !mostrado_)
        return;
    const int32_t numero = marca_;
    try {
        if (retenidoPorFactura(numero, QStringLiteral("eliminar")))
            return;
        const QString pregunta = QStringLiteral("Confirma la eliminación  ") + textos_[2] + textos_[1] +
                                 QStringLiteral("\n nº ") + p_.campo(0);
        if (dlg::MsgBox(pregunta, dlg::Icono::Pregunta, dlg::Botones::SiNo, titulo_) != dlg::Respuesta::Si)
            return;
        {
            db::Transaccion t(Empresa());
            BorrarTicket(numero);
            t.commit();
        }
        // the previous ticket, the next one when it was the first, the empty till when none is left
        rs_.seek(QStringLiteral("<"), db::Variant(numero));
        if (rs_.noMatch())
            rs_.seek(QStringLiteral(">"), db::Variant(numero));
        hayRegistros_ = !rs_.noMatch();
        mostrar_ticket();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void ControladorTicket::navegar(void (db::Recordset::*mover)())
{
    if (!hayRegistros_ || comprobar_modificado())
        return;
    try {
        (rs_.*mover)();
        hayRegistros_ = !rs_.eof();
        mostrar_ticket();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void ControladorTicket::ir_primero()
{
    navegar(&db::Recordset::moveFirst);
}

void ControladorTicket::ir_ultimo()
{
    navegar(&db::Recordset::moveLast);
}

void ControladorTicket::ir_anterior()
{
    if (!hayRegistros_ || comprobar_modificado())
        return;
    try {
        rs_.seek(QStringLiteral("<"), db::Variant(marca_));
        if (rs_.noMatch())
            rs_.moveFirst();
        mostrar_ticket();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void ControladorTicket::ir_siguiente()
{
    if (!hayRegistros_ || comprobar_modificado())
        return;
    try {
        rs_.seek(QStringLiteral(">"), db::Variant(marca_));
        if (rs_.noMatch())
            rs_.moveLast();
        mostrar_ticket();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void ControladorTicket::buscar_ticket()
{
    if (comprobar_modificado())
        return;
    try {
        const auto r =
            ElegirEnBuscar(textos_[0], QStringLiteral("Numero"), QStringLiteral("Fecha"), false, QString());
        if (!r)
            return;
        if (situar(ValLargo(r->resultado1))) {
            hayRegistros_ = true;
            mostrar_ticket();
        } else if (mostrado_) {
            situar(marca_);
        }
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void ControladorTicket::imprimir(const QString& formato)
{
    if (formato.isEmpty())
        return;
    if (creando_) {
        mensaje(QStringLiteral("No existe ningun ") + textos_[1] + QStringLiteral(" activa.\nDebe de guardar la ") +
                textos_[1] + QStringLiteral(" que se está creando."));
        return;
    }
    if (comprobar_modificado() || p_.campo(0).isEmpty())
        return;
    try {
        EjecutarDialogo(QStringLiteral("frmImprimirDocumentos"),
                        {{QStringLiteral("tabla"), textos_[0]},
                         {QStringLiteral("CodigoFormato"), CodigoDeTexto(formato)},
                         {QStringLiteral("CodigoRegistro"), p_.campo(0)},
                         {QStringLiteral("etiFormato2"), formato}},
                        {});
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

// The print button and Ctrl+I: one copy of the shown ticket in the first format of the menu.
void ControladorTicket::imprimirMostrado()
{
    if (formatos_.isEmpty())
        return;
    if (creando_) {
        mensaje(QStringLiteral("No existe ningun ") + textos_[1] + QStringLiteral(" activo.\nDebe de guardar el ") +
                textos_[1] + QStringLiteral(" que se está creando."));
        return;
    }
    if (comprobar_modificado() || p_.campo(0).isEmpty())
        return;
    imprimirTicket(false);
}

void ControladorTicket::imprimirTicket(bool soloPie)
{
    if (const auto formato = formatoTicket())
        ImprimirDocumento(*formato, ValLargo(p_.campo(0)), soloPie, false, false);
}

// --- finishing ------------------------------------------------------------------------------------------------

void ControladorTicket::mostrarTotal()
{
    if (!confirmarEdicion())
        return;
    totalEnVisor();
    vista_.enfocar(gTicketsRapidos ? 22 : 20);
}

void ControladorTicket::terminar(bool desdeElPrincipio)
{
    if (desdeElPrincipio) {
        if (!confirmarEdicion())
            return;
        totalEnVisor();
        if (Opcion("PedirEntregaTickets") == QLatin1String("Si")) {
            vista_.enfocar(22);
            return;
        }
    }
    // the clerk answers with the amount handed over and the change in view
    vista_.procesarEventos();
    const float total = ValSimple(p_.importes[8]);
    const float entrega = ValSimple(p_.campo(22));
    QString pregunta = QStringLiteral("¿Finalizar el ticket?");
    if (entrega < total)
        pregunta = QStringLiteral("La cantidad entregada es menor que el total.\n") + pregunta;
    if (dlg::MsgBox(pregunta, dlg::Icono::Pregunta, dlg::Botones::SiNo, titulo_) != dlg::Respuesta::Si) {
        vista_.enfocar(22);
        return;
    }
    // A ticket that was not stored gets no change, no drawer, no printout and no next ticket.
    if (!cerrarYGuardar())
        return;
    lineas_.mostrarVisor(QStringLiteral("CAMBIO"), p_.importes[9]);
    vista_.procesarEventos();
    if (Opcion("AbrirTickets") == QLatin1String("Si")) {
        AbrirCajon();
        vista_.procesarEventos();
    }
    QString imprimir = Opcion("ImprimirTickets");
    if (imprimir.isEmpty())
        imprimir = QStringLiteral("Si");
    if (imprimir == QLatin1String("Si") ||
        (imprimir == QLatin1String("Preguntar") &&
         dlg::MsgBox(QStringLiteral("¿Imprimir el ticket?"), dlg::Icono::Pregunta, dlg::Botones::SiNo, titulo_) ==
             dlg::Respuesta::Si))
        imprimirTicket(lineas_.cabeceraImpresa);
    if (dlg::MsgBox(QStringLiteral("¿Seguir haciendo tickets?"), dlg::Icono::Pregunta, dlg::Botones::SiNo, titulo_) ==
        dlg::Respuesta::Si)
        nuevo_ticket();
}

// Closes and saves the ticket, after a customer is named for an underpaid ticket of a default customer; true when
// the ticket is stored as shown.
bool ControladorTicket::cerrarYGuardar()
{
    const float total = ValSimple(p_.importes[8]);
    const float entrega = ValSimple(p_.campo(22));
    const int32_t cliente = ClienteDeEtiqueta(p_.nombre(9));
    if (entrega < total && (cliente == gClienteTarjeta || cliente == gClienteTickets)) {
        mensaje(QStringLiteral("Tiene que asignar un cliente para este ticket."));
        QString elegido;
        try {
            elegido = EjecutarDialogo(QStringLiteral("frmClienteTicket"), {}, {QStringLiteral("Resultado1")})
                          .value(QStringLiteral("Resultado1"))
                          .toString();
        } catch (const ErrorJurn& e) {
            MostrarError(e);
        }
        if (elegido.isEmpty()) {
            vista_.enfocar(22);
            return false;
        }
        p_.nombres[9] = TextoCodigo(QStringLiteral("Clientes"), db::Variant(ValLargo(elegido)),
                                    QStringLiteral("Razon Social"), true, true);
    }
    const QString estado = std::exchange(p_.nombres[5], kCerrado);
    // closing a deferred ticket is a change of it, to be stored
    if (estado == kAplazado)
        marcarModificado(false);
    const ResultadoGuardar r = guardar_ticket();
    vista_.procesarEventos();
    if (r == ResultadoGuardar::Rechazado || r == ResultadoGuardar::Fallido) {
        p_.nombres[5] = estado;
        return false;
    }
    return true;
}

void ControladorTicket::toolFichero_ButtonClick(const QString& clave)
{
    try {
        if (clave == QLatin1String("guardar"))
            terminar(true);
        else if (clave == QLatin1String("cancelar"))
            cancelar_edicion();
        else if (clave == QStringLiteral("añadir"))
            nuevo_ticket();
        else if (clave == QLatin1String("eliminar"))
            eliminar_ticket();
        else if (clave == QLatin1String("buscar"))
            buscar_ticket();
        else if (clave == QLatin1String("primero"))
            ir_primero();
        else if (clave == QLatin1String("anterior"))
            ir_anterior();
        else if (clave == QLatin1String("siguiente"))
            ir_siguiente();
        else if (clave == QLatin1String("ultimo"))
            ir_ultimo();
        else if (clave == QLatin1String("imprimir"))
            imprimirMostrado();
        else if (clave == QLatin1String("cajon"))
            AbrirCajon();
        else if (clave == QLatin1String("cliente"))
            cambiar_cliente();
        else if (clave == QLatin1String("abono"))
            lineas_.abonar_ticket();
        else if (clave == QLatin1String("salir"))
            salir();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

// --- the customer ---------------------------------------------------------------------------------------------

void ControladorTicket::cambiar_cliente()
{
    if (p_.estado() == kCerrado) {
        mensaje(QStringLiteral("Imposible cambiar el cliente a un ticket cerrado."));
        return;
    }
    const QString elegido = EjecutarDialogo(QStringLiteral("frmClienteTicket"), {}, {QStringLiteral("Resultado1")})
                                .value(QStringLiteral("Resultado1"))
                                .toString();
    if (!elegido.isEmpty()) {
        clienteElegido_ = ValLargo(elegido);
        const db::Variant codigo(clienteElegido_);
        p_.nombres[9] = TextoCodigo(QStringLiteral("Clientes"), codigo, QStringLiteral("Razon Social"), true, true);
        const int16_t tarifa =
            ValEntero(TextoCodigo(QStringLiteral("Clientes"), codigo, QStringLiteral("Tarifa"), false, false));
        if (tarifa != 0)
            lineas_.tarifa = tarifa;
        const float pp =
            ValSimple(TextoCodigo(QStringLiteral("Clientes"), codigo, QStringLiteral("Descuento PP"), false, false));
        cambiarCampo(20, Formato(db::Variant(pp), FormatoDescuento));
        lineas_.calcular_totales();
        vista_.procesarEventos();
    }
    vista_.enfocar(kFocoRejilla);
}

// --- keys -----------------------------------------------------------------------------------------------------

bool ControladorTicket::teclaAbajo(int tecla, Qt::KeyboardModifiers modificadores)
{
    const auto m = modificadores & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool ctrl = m == Qt::ControlModifier;
    const bool ctrlMayus = m == (Qt::ControlModifier | Qt::ShiftModifier);
    try {
        if (ctrl && tecla == Qt::Key_G) {
            const QString estado = std::exchange(p_.nombres[5], kCerrado);
            if (guardar_ticket() != ResultadoGuardar::Guardado)
                p_.nombres[5] = estado;
            return true;
        }
        if (ctrl && tecla == Qt::Key_C) {
            cancelar_edicion();
            return true;
        }
        if ((ctrl && tecla == Qt::Key_D) || tecla == Qt::Key_F2) {
            nuevo_ticket();
            return true;
        }
        if (ctrl && tecla == Qt::Key_M) {
            eliminar_ticket();
            return true;
        }
        if ((ctrl || ctrlMayus) && (tecla == Qt::Key_Left || tecla == Qt::Key_Right)) {
            if (tecla == Qt::Key_Left)
                ctrl ? ir_anterior() : ir_primero();
            else
                ctrl ? ir_siguiente() : ir_ultimo();
            return true;
        }
        const bool masTeclado = tecla == Qt::Key_Plus && (modificadores & Qt::KeypadModifier);
        if ((ctrl && tecla == Qt::Key_N) || masTeclado) {
            if (!habilitado_)
                return false;
            lineas_.nuevo_articulo(false);
            return true;
        }
        if (tecla == Qt::Key_F5) {
            if (habilitado_)
                lineas_.nuevo_articulo(false);
            if (ctrl)
                cambiar_cliente();
            return habilitado_ || ctrl;
        }
        if ((ctrl && tecla == Qt::Key_E) || tecla == Qt::Key_F11) {
            if (!habilitado_)
                return false;
            lineas_.eliminar_articulo(0);
            return true;
        }
        if (tecla == Qt::Key_F3 || tecla == Qt::Key_F10) {
            if (!habilitado_)
                return false;
            tecla == Qt::Key_F3 ? lineas_.repetir_linea() : lineas_.abonar_linea();
            return true;
        }
        if (ctrl && tecla == Qt::Key_B) {
            buscar_ticket();
            return true;
        }
        if (ctrl && tecla == Qt::Key_I) {
            imprimirMostrado();
            return true;
        }
        if (ctrl && tecla == Qt::Key_S) {
            salir();
            return true;
        }
        if (tecla == Qt::Key_F4 && foco_ == 4) {
            vista_.buscarDependiente();
            return true;
        }
        if (tecla == Qt::Key_F8) {
            ctrl ? lineas_.abonar_ticket() : AbrirCajon();
            return true;
        }
        if (tecla == Qt::Key_F12) {
            // taken here: the grid's own F12 of the other documents does not apply at the till
            mostrarTotal();
            return true;
        }
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return true;
    }
    return false;
}

int ControladorTicket::teclaPulsada(int caracter)
{
    if (caracter == 13) {
        if (foco_ == 22) {
            if (p_.estado() != kAplazado && !creando_ && !modificado_)
                return 0;
            terminarArmado_ = true;
        }
        if (foco_ == kFocoNuevaLinea) {
            // Enter on the focused new-line button presses it
            lineas_.nuevo_articulo(false);
            return 0;
        }
        if (foco_ != kFocoRejilla && foco_ != kFocoEditor) {
            vista_.procesarEventos();
            vista_.siguienteControl(true);
            return 0;
        }
        return caracter;
    }
    if (caracter == 27) {
        if (foco_ == 0) {
            if ((creando_ || modificado_) && !lineas_.confirmarAbandono())
                return 0;
            cancelar_edicion();
            return 0;
        }
        if (foco_ != kFocoEditor) {
            vista_.procesarEventos();
            vista_.siguienteControl(false);
            return 0;
        }
    }
    return caracter;
}

} // namespace tpv
