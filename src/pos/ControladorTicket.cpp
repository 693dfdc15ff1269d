#include "pos/ControladorTicket.h"

#include "calculations/ApoyoCalculos.h"
#include "common/BusquedaControles.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/TrasGuardar.h"
#include "common/modVariablesPublicas.h"
#include "platform/os/Reloj.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"
#include "pos/GrabacionTicket.h"
#include "printing/CamposCabecera.h"
#include "printing/FormatosTickets.h"
#include "printing/Visor.h"

#include <QScopedValueRollback>

#include <utility>

namespace tpv {

using namespace documentos;
using busqueda::detalle::AbrirPorClave;

QString ControladorTicket::Opcion(const char* clave)
{
    return settings::GetSetting(QStringLiteral("OpcionesTPV"), QString::fromLatin1(clave));
}

int32_t ControladorTicket::ClienteDeEtiqueta(const QString& etiqueta)
{
    return etiqueta.contains(u'-') && !etiqueta.startsWith(u'-') ? CodigoDeTexto(etiqueta) : 0;
}

ControladorTicket::ControladorTicket(VistaTicket& vista, const QString& nombreDocumento)
    : vista_(vista), nombreDocumento_(nombreDocumento), titulo_(nombreDocumento), p_(ReglasLineas::Tickets()),
      lineas_(p_, vista_, nombreDocumento, [this] { return formatoTicket(); })
{
    p_.lineas.alModificar = [this] { marcarModificado(false); };
    p_.lineas.alRecalcular = [this] { lineas_.calcular_totales(); };
    p_.lineas.alAnadirArticulo = [this](const QString& codigo) { lineas_.articuloConfirmado(codigo); };
    p_.lineas.alDejarCantidad = [this](const QString& cantidad) { lineas_.busca_stock(cantidad); };
    p_.lineas.alElegirPrecio = [this](const QString& precio) { lineas_.precioElegido(precio); };
    p_.lineas.alConfirmarPrecio = [this] { lineas_.precioConfirmado(); };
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
            lineas_.dejarDeEsperar();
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
    // a code still waiting for the file is not rung up: the clerk is told before the save question
    lineas_.dejarDeEsperar();
    if (!confirmarEdicion())
        return false;
    // a ticket without lines sells nothing: leaving asks nothing about it and stores nothing of it
    if (!sinLineas() && preguntarGuardar())
        return false;
    noAnadidos(lineas_.olvidarTrasPrecio());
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
    const bool grupo1 =
        clave == QStringLiteral("añadir") || clave == QLatin1String("ayuda") || clave == QLatin1String("salir");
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
    if (!mostrado_) {
        empezarNuevo();
        return;
    }
    modificado_ = true;
    if (cerrarNumero)
        numeroHabilitado_ = false;
    guardarHabilitado_ = true;
}

void ControladorTicket::empezarNuevo()
{
    habilitar(true);
    creando_ = true;
    modificado_ = mostrado_ = false;
    numeroHabilitado_ = guardarHabilitado_ = true;
    p_.nombres[5] = kAbierto;
    p_.nombres[6] = Formato(db::Variant(os::Hoy()));
    p_.nombres[7] = HoraLarga(HoraActual());
    dependienteSinLeer_ = p_.campo(4).isEmpty();
    if (dependienteSinLeer_) {
        p_.campos[4] = settings::GetSetting(QStringLiteral("Tickets"), QStringLiteral("UltimoDependiente"));
        p_.nombres[4].clear();
    }
    clienteSinLeer_ = p_.nombre(9).isEmpty();
    if (clienteSinLeer_) {
        p_.nombres[9] = Formato(db::Variant(gClienteTickets)) + QStringLiteral(" - ");
        lineas_.tarifa = 1;
    }
}

void ControladorTicket::leerDependiente()
{
    if (!dependienteSinLeer_)
        return;
    QString codigo = p_.campo(4);
    if (codigo.isEmpty()) {
        db::Recordset rs = AbrirPorClave(QStringLiteral("Dependientes"));
        if (rs.recordCount() != 0) {
            rs.moveLast();
            codigo = Formato(rs.field(QStringLiteral("Codigo")));
        }
    }
    const QString nombre = codigo.isEmpty()
                               ? QString()
                               : LeerTextoCodigo(QStringLiteral("Dependientes"), db::Variant(ValLargo(codigo)),
                                                 QStringLiteral("Nombre"), false, true);
    p_.campos[4] = codigo;
    p_.nombres[4] = nombre;
    dependienteSinLeer_ = false;
}

void ControladorTicket::leerCliente()
{
    if (!clienteSinLeer_)
        return;
    p_.nombres[9] = LeerTextoCodigo(QStringLiteral("Clientes"), db::Variant(ClienteDeEtiqueta(p_.nombre(9))),
                                    QStringLiteral("Razon Social"), true, true);
    clienteSinLeer_ = false;
}

void ControladorTicket::limpiar_cabecera()
{
    for (auto& [indice, texto] : p_.campos)
        texto.clear();
    for (auto& [indice, texto] : p_.nombres)
        texto.clear();
    p_.formaPago = QStringLiteral("Efectivo");
    dependienteSinLeer_ = clienteSinLeer_ = numeroTecleado_ = false;
    descuentoPP_.clear();
}

void ControladorTicket::limpiar_formulario()
{
    // the codes scanned for the ticket that goes, while its price was asked, are no line of it
    noAnadidos(lineas_.olvidarTrasPrecio());
    limpiar_cabecera();
    p_.lineas.limpiar();
    p_.bases = {FilaBase{}};
    p_.importes.fill(QString());
}

// --- showing --------------------------------------------------------------------------------------------------

bool ControladorTicket::situar(int32_t numero)
{
    rs_.seek(QStringLiteral("="), db::Variant(numero));
    return !rs_.noMatch();
}

// A stored ticket as the till shows it, read whole before anything of it is put on screen.
struct TicketLeido
{
    std::map<int, QString> campos;
    std::map<int, QString> nombres;
    QString formaPago;
    QString entrega;
    std::vector<FilaLinea> lineas;
    FilasDocumento filas; // the stored rows as read, for the save to see whether another copy has changed them
    int32_t numero = 0;
    bool aplazado = false;
    int16_t tarifa = 0;
};

TicketLeido ControladorTicket::leerTicket() const
{
    TicketLeido t;
    t.numero = rs_.field(QStringLiteral("Numero")).toLong();
    const db::Variant dependiente = rs_.field(QStringLiteral("Dependiente"));
    const db::Variant cliente = rs_.field(QStringLiteral("Cliente"));
    const db::Variant marca = rs_.field(QStringLiteral("Aplazado"));
    t.aplazado = !marca.sinValor() && marca.toBool();
    t.campos[0] = Formato(db::Variant(t.numero));
    t.campos[4] = Formato(dependiente);
    t.campos[20] = Formato(rs_.field(QStringLiteral("Descuento PP")), FormatoDescuento);
    t.entrega = Formato(rs_.field(QStringLiteral("Entrega")), FormatoTotalDocumento);
    t.formaPago = Formato(rs_.field(QStringLiteral("Forma de Pago")));
    t.nombres[4] = LeerTextoCodigo(QStringLiteral("Dependientes"), dependiente, QStringLiteral("Nombre"), false, true);
    t.nombres[5] = t.aplazado ? kAplazado : kCerrado;
    t.nombres[6] = Formato(rs_.field(QStringLiteral("Fecha")));
    t.nombres[7] = HoraLarga(rs_.field(QStringLiteral("Hora")));
    t.nombres[9] = LeerTextoCodigo(QStringLiteral("Clientes"), cliente, QStringLiteral("Razon Social"), true, true);
    t.tarifa = ValEntero(LeerTextoCodigo(QStringLiteral("Clientes"), cliente, QStringLiteral("Tarifa"), false, false));
    t.filas = LeerFilasDocumento(rs_, kLineasTickets, t.numero,
                                 [&t](const db::Recordset& l) { t.lineas.push_back(LineaGuardada(l)); });
    return t;
}

void ControladorTicket::mostrar_ticket()
{
    try {
        mostrarActual();
    } catch (const ErrorJurn& e) {
        nadaEnPantalla();
        MostrarError(e);
    }
}

void ControladorTicket::nadaEnPantalla()
{
    QScopedValueRollback<bool> volcado(volcando_, true);
    limpiar_formulario();
    modificado_ = creando_ = mostrado_ = false;
    guardarHabilitado_ = numeroHabilitado_ = false;
}

void ControladorTicket::mostrarEn(const std::function<bool()>& situarEn)
{
    try {
        if (!situarEn())
            return;
    } catch (const ErrorJurn& e) {
        // what the screen held may be an edit the save question has just dropped: it is not left to be saved
        nadaEnPantalla();
        MostrarError(e);
        return;
    }
    mostrar_ticket();
}

void ControladorTicket::mostrarActual()
{
    // what the controller writes on screen is no change of the user's
    QScopedValueRollback<bool> volcado(volcando_, true);
    lineas_.olvidarImpresion();
    if (!hayRegistros_) {
        limpiar_formulario();
        habilitar(false);
        modificado_ = creando_ = mostrado_ = false;
        guardarHabilitado_ = numeroHabilitado_ = false;
        return;
    }
    // Everything is read first: a ticket that cannot be read whole is never left half shown to be saved over.
    ponerTicket(leerTicket());
}

void ControladorTicket::ponerTicket(TicketLeido t)
{
    limpiar_formulario();
    lineas_.tarifa = t.tarifa != 0 ? t.tarifa : 1;
    for (auto& [indice, texto] : t.campos)
        p_.campos[indice] = texto;
    descuentoPP_ = p_.campo(20);
    for (auto& [indice, texto] : t.nombres)
        p_.nombres[indice] = texto;
    // a ticket carries no surcharge: its column stays empty
    for (FilaLinea& l : t.lineas)
        l[ColRE].clear();
    p_.lineas.mostrarGuardadas(std::move(t.lineas));
    p_.formaPago = t.formaPago;
    p_.campos[22] = t.entrega;
    lineas_.calcular_cambio();
    p_.lineas.irA(1, ColArticulo);
    leidas_ = std::move(t.filas);
    quedarGuardado(t.numero, t.aplazado);
    if (t.aplazado && !PrimeraVez)
        p_.lineas.irA(p_.lineas.filas(), ColArticulo);
}

void ControladorTicket::quedarGuardado(int32_t numero, bool aplazado)
{
    // reached from an empty till too (a ticket another till stored, found by the search)
    habilitar(true);
    marca_ = numero;
    modificado_ = creando_ = false;
    mostrado_ = true;
    numeroHabilitado_ = false;
    guardarHabilitado_ = false;
    if (aplazado && !PrimeraVez) {
        // a deferred ticket opens for finishing at once
        modificado_ = true;
        guardarHabilitado_ = true;
    }
}

// --- saving ---------------------------------------------------------------------------------------------------

bool ControladorTicket::comprobar_modificado()
{
    return !confirmarEdicion() || preguntarGuardar();
}

bool ControladorTicket::sinLineas() const
{
    for (int f = 1; f <= p_.lineas.filas(); ++f)
        if (EsLinea(p_.lineas, f))
            return false;
    return true;
}

bool ControladorTicket::preguntarGuardar()
{
    return preguntar() == TrasPregunta::Parar;
}

ControladorTicket::TrasPregunta ControladorTicket::preguntar()
{
    // a new ticket without a line, whatever its header holds, is no sale: nothing to ask about, as leaving says
    if ((!creando_ && !modificado_) || (creando_ && sinLineas()))
        return TrasPregunta::Seguir;
    switch (dlg::MsgBox(textoModificado_, dlg::Icono::Pregunta, dlg::Botones::SiNoCancelar, titulo_)) {
    case dlg::Respuesta::Si: {
        const QString estado = std::exchange(p_.nombres[5], kCerrado);
        if (guardar_ticket() != ResultadoGuardar::Guardado) {
            // the command stops with the ticket as it was on screen
            p_.nombres[5] = estado;
            return TrasPregunta::Parar;
        }
        creando_ = modificado_ = false;
        return TrasPregunta::Seguir;
    }
    case dlg::Respuesta::No:
        creando_ = modificado_ = false;
        return TrasPregunta::Descartado;
    default:
        return TrasPregunta::Parar;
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
                 LeerTextoCodigo(QStringLiteral("Cabecera Facturas de Venta"), db::Variant(retiene->factura),
                                 QStringLiteral("Fecha"), false, false) +
                 QStringLiteral(".");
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
    if (!confirmarParaGuardar() || lineas_.referenciaDeAlbaran())
        return ResultadoGuardar::Rechazado;
    // a till that shows no stored ticket has nothing to save over
    if (!creando_ && !mostrado_)
        return ResultadoGuardar::SinCambios;
    if (lineas_.fueraDeLimite()) {
        mensaje(calculos::RechazoImporte());
        return ResultadoGuardar::Rechazado;
    }
    // a discount beyond 100 % is never stored, wherever it came from (a stored ticket of an older file, an import)
    if (const std::optional<int> fila = DescuentoRechazado(p_.lineas, p_.campo(20))) {
        mensaje(calculos::RechazoDescuento());
        if (*fila == 0) {
            vista_.enfocar(20);
        } else {
            p_.lineas.irA(*fila, ColDescuento);
            vista_.enfocar(kFocoRejilla);
        }
        return ResultadoGuardar::Rechazado;
    }
    // What the new ticket could not read when it started is read now; an empty number (its proposal met a busy
    // file) is proposed by the save itself.
    try {
        leerDependiente();
        leerCliente();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return ResultadoGuardar::Fallido;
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
    const QString tecleado = p_.campo(0);
    FilasDocumento escritas;
    CambioAjeno cambio = CambioAjeno::Ninguno;
    // read where no other copy can write until the commit: the ticket shown, or what took its place
    const auto comprobar = [&] {
        if (!nuevo)
            cambio = CambioDesdeLectura(rs_, kLineasTickets, c.numero, leidas_);
        return cambio == CambioAjeno::Ninguno;
    };
    const auto escribir = [&] {
        // Empty (its proposal met a busy file), or taken meanwhile (another till, or a number typed over the
        // proposal): the next free one, read inside the transaction that writes it.
        if (nuevo && (tecleado.trimmed().isEmpty() || HayRegistro(textos_[0], db::Variant(c.numero)))) {
            const QString siguiente = SiguienteCodigo(textos_[0]);
            if (siguiente.isEmpty())
                return false;
            c.numero = ValLargo(siguiente);
        }
        EscribirTicket(rs_, c, p_.lineas);
        // what the next save compares with, whatever the reading once committed meets
        rs_.seek(QStringLiteral("="), db::Variant(c.numero));
        escritas = LeerFilasDocumento(rs_, kLineasTickets, c.numero);
        return true;
    };
    const ResultadoGuardar r =
        GrabarDocumento(rs_, nuevo ? std::nullopt : std::optional(c.numero), escribir, comprobar);
    if (r == ResultadoGuardar::Rechazado && cambio != CambioAjeno::Ninguno) {
        mensaje(RechazoCambioAjeno(cambio, QStringLiteral("el ticket nº ") + Formato(db::Variant(c.numero))));
    } else if (r == ResultadoGuardar::Rechazado) {
        // no number can follow the last one
        CampoObligatorio(QString(), QStringLiteral("Número:"), titulo_);
        vista_.enfocar(0);
    }
    if (r != ResultadoGuardar::Guardado)
        return r;
    leidas_ = std::move(escritas);
    trasGrabar(c.numero, c.aplazado);
    if (nuevo)
        PrimeraVez = false;
    return ResultadoGuardar::Guardado;
}

// The ticket is stored: whatever the readings that follow meet, the till holds it as stored, under its number.
// Shown again only once committed, so that nothing waits on the screen with the transaction open; where it
// cannot be read again the screen keeps what was typed, which is what was stored.
void ControladorTicket::trasGrabar(int32_t numero, bool aplazado)
{
    clienteElegido_ = 0;
    hayRegistros_ = true;
    {
        QScopedValueRollback<bool> volcado(volcando_, true);
        p_.campos[0] = Formato(db::Variant(numero));
        numeroTecleado_ = false;
        quedarGuardado(numero, aplazado);
    }
    LeerTrasGuardar([&] {
        if (!situar(numero))
            return;
        QScopedValueRollback<bool> volcado(volcando_, true);
        ponerTicket(leerTicket());
    });
    // the staff member the next ticket proposes; the settings file is written whole, so only on a change
    const QString dependiente = p_.campo(4);
    if (settings::GetSetting(QStringLiteral("Tickets"), QStringLiteral("UltimoDependiente")) != dependiente)
        settings::SaveSetting(QStringLiteral("Tickets"), QStringLiteral("UltimoDependiente"), dependiente);
}

// Ticket `numero` is deleted: whatever the readings that follow meet, the till no longer shows it as stored. The
// previous ticket is shown, the next one when it was the first, the empty till when none is left; a busy file leaves
// the screen empty, and the moves go on from the deleted number.
void ControladorTicket::trasEliminar(int32_t numero)
{
    nadaEnPantalla();
    LeerTrasGuardar([&] {
        rs_.seek(QStringLiteral("<"), db::Variant(numero));
        if (rs_.noMatch())
            rs_.seek(QStringLiteral(">"), db::Variant(numero));
        hayRegistros_ = !rs_.noMatch();
        mostrarActual();
    });
}

} // namespace tpv
