#include "pos/ControladorTicket.h"

#include "calculations/ApoyoCalculos.h"
#include "common/BusquedaControles.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/TrasGuardar.h"
#include "common/modVariablesPublicas.h"
#include "documents/DocumentoGuardado.h"
#include "platform/db/Database.h"
#include "platform/os/Reloj.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"
#include "pos/GrabacionTicket.h"
#include "printing/Cajon.h"
#include "printing/CamposCabecera.h"
#include "printing/ImprimirDocumento.h"
#include "printing/TicketInmediato.h"

#include <QScopedValueRollback>

#include <utility>

// The till's commands: a new ticket, cancelling, deleting, browsing, searching and printing the stored tickets, the
// finish of a sale, the customer of the ticket and the toolbar that runs them.
namespace tpv {

using namespace documentos;
using busqueda::detalle::AbrirPorClave;
using busqueda::detalle::Empresa;

// --- the stored tickets ---------------------------------------------------------------------------------------

void ControladorTicket::nuevo_ticket()
{
    if (creando_ || comprobar_modificado())
        return;
    {
        // what the controller writes on screen is no change of the user's
        QScopedValueRollback<bool> volcado(volcando_, true);
        limpiar_formulario();
        lineas_.olvidarImpresion();
        empezarNuevo();
        // Each reading on its own: one that meets a busy file leaves its part for the save, the codes known kept,
        // and the busy file is said once.
        bool dichoOcupado = false;
        const auto leer = [&](const std::function<void()>& lectura) {
            try {
                lectura();
            } catch (const ErrorJurn& e) {
                if (!dichoOcupado || !EsBloqueo(e))
                    MostrarError(e);
                dichoOcupado = dichoOcupado || EsBloqueo(e);
            }
        };
        leer([&] { p_.campos[0] = SiguienteCodigo(textos_[0]); });
        leer([&] { leerDependiente(); });
        leer([&] { leerCliente(); });
        lineas_.mostrarVisor(QStringLiteral("Gracias"), QStringLiteral("Siguiente cliente"));
        p_.lineas.pulsado_intro = false;
    }
    vista_.enfocar(gTicketsRapidos ? kFocoRejilla : 4);
}

bool ControladorTicket::lineaParaCodigo(const QString& codigo)
{
    if (!creando_ && (!modificado_ || p_.estado() == kCerrado)) {
        nuevo_ticket();
        if (!creando_) {
            noAnadidos({codigo});
            return false;
        }
    }
    lineas_.lineaParaCodigo();
    return true;
}

bool ControladorTicket::escanear(const QString& codigo)
{
    LineasDocumento& l = p_.lineas;
    // A code the clerk is typing in an article cell is one of its own: it is ended first, as an Enter would end it,
    // never glued to the one scanned. So is the code a quick creation of its article puts back in its cell, the clerk
    // back at the till: its editor is put back on it first. Where ending it takes the till elsewhere (its reading waits
    // for the file, the article it names is being created in its own window) the code scanned waits its turn.
    const bool repuesto = l.reponerEditor();
    if ((repuesto || (foco_ == kFocoEditor && l.editorVisible())) && l.columna() == ColArticulo &&
        !l.textoEditor().isEmpty() && lineas_.terminarCodigo() == LineasTicket::CodigoTerminado::Aparte)
        return false;
    // the price an article asks is the clerk's to give: the code waits for it, the cursor stays on it
    if (lineas_.esperandoPrecio()) {
        lineas_.guardarTrasPrecio(codigo);
        return true;
    }
    if (!lineaParaCodigo(codigo))
        return true;
    lineas_.escanearCodigo(codigo);
    return true;
}

bool ControladorTicket::leerCodigosTrasPrecio()
{
    QStringList codigos = lineas_.tomarTrasPrecio(true);
    while (!codigos.isEmpty()) {
        const QString codigo = codigos.takeFirst();
        // on the ticket being saved, whatever state the save has put on screen
        lineas_.lineaParaCodigo();
        // one that is no line, or whose article asks its price in turn, stops the save there; the rest wait
        if (lineas_.escanearCodigo(codigo) != LineasTicket::CodigoTerminado::Tomado || lineas_.esperandoPrecio()) {
            lineas_.devolverTrasPrecio(codigos);
            return false;
        }
    }
    return true;
}

EscaneoEnCelda::Celda ControladorTicket::celdaEnLineas(bool editor, const QString& textoEditor) const
{
    EscaneoEnCelda::Celda c = CeldaEnLineas(lineas_, editor, textoEditor);
    c.sinCambios = mostrado_ && !modificado_;
    return c;
}

bool ControladorTicket::escaneadoEnLineas(const EscaneoEnCelda::Codigos& codigos)
{
    LineasDocumento& l = p_.lineas;
    if (!l.editorVisible())
        return false;
    using Lugar = EscaneoEnCelda::Lugar;
    // the editor the run opened (or typed on, over a line rung up) goes without what it typed, any other is given back
    // what it held: the cell keeps what it held
    const bool cerrar = codigos.lugar == Lugar::Linea || (!codigos.editor && codigos.lugar != Lugar::Articulo);
    if (cerrar)
        l.tecla_editor(kTeclaEscape);
    else
        l.escribirEditor(codigos.enCelda);
    // the run's keys marked the ticket changed: one they found as stored is so again
    if (codigos.sinCambios)
        modificado_ = guardarHabilitado_ = false;
    if (cerrar)
        vista_.enfocar(kFocoRejilla);
    return !cerrar && !lineas_.esperandoPrecio();
}

void ControladorTicket::noAnadidos(const QStringList& codigos) const
{
    if (codigos.size() == 1)
        mensaje(QStringLiteral("No se ha añadido al ticket el código ") + codigos.front() + QStringLiteral("."));
    else if (!codigos.isEmpty())
        mensaje(QStringLiteral("No se han añadido al ticket los códigos ") + codigos.join(QStringLiteral(", ")) +
                QStringLiteral("."));
}

void ControladorTicket::cancelar_edicion()
{
    if (creando_ || modificado_)
        volverAlGuardado();
}

void ControladorTicket::volverAlGuardado()
{
    modificado_ = creando_ = false;
    if (!hayRegistros_) {
        limpiar_formulario();
        habilitar(false);
        guardarHabilitado_ = numeroHabilitado_ = false;
        return;
    }
    mostrarEn([&] {
        if (situar(marca_))
            return true;
        // deleted meanwhile by another till: the ticket before it, or after, is shown as a deletion shows it
        rs_.seek(QStringLiteral("<"), db::Variant(marca_));
        if (rs_.noMatch())
            rs_.seek(QStringLiteral(">"), db::Variant(marca_));
        hayRegistros_ = !rs_.noMatch();
        return true;
    });
}

bool ControladorTicket::guardarOVolver()
{
    if (!confirmarEdicion())
        return true;
    const TrasPregunta respuesta = preguntar();
    // left on screen, the edit dropped would be taken as stored, and the next change would store it
    if (respuesta == TrasPregunta::Descartado)
        volverAlGuardado();
    return respuesta == TrasPregunta::Parar;
}

void ControladorTicket::eliminar_ticket()
{
    if (creando_ || !mostrado_)
        return;
    const int32_t numero = marca_;
    CambioAjeno cambio = CambioAjeno::Ninguno;
    try {
        if (retenidoPorFactura(numero, QStringLiteral("eliminar")))
            return;
        const QString pregunta = QStringLiteral("Confirma la eliminación  ") + textos_[2] + textos_[1] +
                                 QStringLiteral("\n nº ") + p_.campo(0);
        if (dlg::MsgBox(pregunta, dlg::Icono::Pregunta, dlg::Botones::SiNo, titulo_) != dlg::Respuesta::Si)
            return;
        {
            db::Transaccion t(Empresa());
            // only the ticket shown, as it was shown: another stored under its number would otherwise go
            cambio = CambioDesdeLectura(rs_, kLineasTickets, numero, leidas_);
            if (cambio == CambioAjeno::Ninguno) {
                BorrarTicket(numero);
                t.commit();
            }
        }
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return;
    }
    if (cambio == CambioAjeno::Cambiado) {
        mensaje(RechazoEliminacionAjena(QStringLiteral("el ticket nº ") + Formato(db::Variant(numero))));
        mostrarEn([&] { return situar(numero); });
        return;
    }
    // deleted, or gone already
    trasEliminar(numero);
}

void ControladorTicket::navegar(void (db::Recordset::*mover)())
{
    if (!hayRegistros_ || comprobar_modificado())
        return;
    mostrarEn([&] {
        (rs_.*mover)();
        hayRegistros_ = !rs_.eof();
        return true;
    });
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
    // A new ticket comes after the stored ones: the one before it is the last stored below its number, not the one
    // before the ticket shown last. Saved by the question, it is the one shown last.
    const bool nuevo = creando_;
    const int32_t mostradoAntes = marca_;
    const int32_t propuesto = ValLargo(p_.campo(0));
    if (!hayRegistros_ || comprobar_modificado())
        return;
    mostrarEn([&] {
        if (nuevo && marca_ == mostradoAntes) {
            if (propuesto > 0)
                rs_.seek(QStringLiteral("<"), db::Variant(propuesto));
            if (propuesto <= 0 || rs_.noMatch())
                rs_.moveLast();
            return true;
        }
        rs_.seek(QStringLiteral("<"), db::Variant(marca_));
        if (rs_.noMatch())
            rs_.moveFirst();
        return true;
    });
}

void ControladorTicket::ir_siguiente()
{
    if (!hayRegistros_ || comprobar_modificado())
        return;
    mostrarEn([&] {
        rs_.seek(QStringLiteral(">"), db::Variant(marca_));
        if (rs_.noMatch())
            rs_.moveLast();
        return true;
    });
}

void ControladorTicket::buscar_ticket()
{
    if (guardarOVolver())
        return;
    std::optional<ResultadoBuscar> r;
    try {
        r = ElegirEnBuscar(textos_[0], QStringLiteral("Numero"), QStringLiteral("Fecha"), false, QString());
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
    if (!r)
        return;
    const int32_t numero = ValLargo(r->resultado1);
    mostrarEn([&] {
        if (situar(numero)) {
            hayRegistros_ = true;
            return true;
        }
        // gone meanwhile: the record set back on the ticket shown
        if (mostrado_)
            situar(marca_);
        return false;
    });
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
    if (guardarOVolver() || p_.campo(0).isEmpty())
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
    if (guardarOVolver() || p_.campo(0).isEmpty())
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
    if (!confirmarParaGuardar())
        return;
    totalEnVisor();
    vista_.enfocar(gTicketsRapidos ? 22 : 20);
}

void ControladorTicket::terminar(bool desdeElPrincipio)
{
    if (desdeElPrincipio) {
        if (!confirmarParaGuardar())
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
    // A ticket whose printing as it was rung up a busy file stopped prints whole; so does one whose header carries
    // another number than the one it is stored under, what was sent of it ended first.
    const bool soloPie = lineas_.cabeceraImpresa && !lineas_.impresionInterrumpida;
    const bool otroNumero = soloPie && !lineas_.numeroImpresoEs(ValLargo(p_.campo(0)));
    const bool seImprime =
        imprimir == QLatin1String("Si") || (imprimir == QLatin1String("Preguntar") &&
                                            dlg::MsgBox(QStringLiteral("¿Imprimir el ticket?"), dlg::Icono::Pregunta,
                                                        dlg::Botones::SiNo, titulo_) == dlg::Respuesta::Si);
    if (seImprime) {
        if (otroNumero)
            AnularTicketInmediato();
        imprimirTicket(soloPie && !otroNumero);
    } else if (lineas_.cabeceraImpresa)
        // the ticket printed as it was rung up ends without its footer: the office documents go to their printer
        DevolverImpresoraTicket();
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
            elegido = elegirCliente([this] { vista_.enfocar(22); });
        } catch (const ErrorJurn& e) {
            MostrarError(e);
        }
        if (elegido.isEmpty()) {
            // the customer's creation has the keys: the amount handed over gets them back once it has gone
            if (clienteEnAlta_.isEmpty())
                vista_.enfocar(22);
            return false;
        }
        p_.nombres[9] = TextoCodigo(QStringLiteral("Clientes"), db::Variant(ValLargo(elegido)),
                                    QStringLiteral("Razon Social"), true, true);
        clienteSinLeer_ = false;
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

QString ControladorTicket::elegirCliente(std::function<void()> trasAlta)
{
    QVariantMap miembros;
    if (!clienteEnAlta_.isEmpty())
        miembros.insert(QStringLiteral("CodigoPropuesto"), std::exchange(clienteEnAlta_, QString()));
    const QVariantMap r = EjecutarDialogo(QStringLiteral("frmClienteTicket"), miembros,
                                          {QStringLiteral("Resultado1"), QStringLiteral("ClienteEnAlta")});
    clienteEnAlta_ = r.value(QStringLiteral("ClienteEnAlta")).toString();
    if (!clienteEnAlta_.isEmpty())
        vista_.trasAlta(std::move(trasAlta));
    return r.value(QStringLiteral("Resultado1")).toString();
}

void ControladorTicket::cambiar_cliente()
{
    if (p_.estado() == kCerrado) {
        mensaje(QStringLiteral("Imposible cambiar el cliente a un ticket cerrado."));
        return;
    }
    // a customer being created from the box: it comes back proposing that customer once the creation's window has gone
    const QString elegido = elegirCliente([this] { cambiar_cliente(); });
    if (!clienteEnAlta_.isEmpty())
        return;
    if (!elegido.isEmpty()) {
        const db::Variant codigo(ValLargo(elegido));
        // the customer is read whole before the ticket takes anything of it
        const QString nombre =
            TextoCodigo(QStringLiteral("Clientes"), codigo, QStringLiteral("Razon Social"), true, true);
        const int16_t tarifa =
            ValEntero(TextoCodigo(QStringLiteral("Clientes"), codigo, QStringLiteral("Tarifa"), false, false));
        const float pp =
            ValSimple(TextoCodigo(QStringLiteral("Clientes"), codigo, QStringLiteral("Descuento PP"), false, false));
        clienteElegido_ = codigo.toLong();
        p_.nombres[9] = nombre;
        clienteSinLeer_ = false;
        if (tarifa != 0)
            lineas_.tarifa = tarifa;
        const QString descuento = Formato(db::Variant(pp), FormatoDescuento);
        // a discount beyond 100 % (an older file, an import) is not taken, and the ticket keeps none of another's
        const bool admitido = DescuentoEscrito(descuento);
        cambiarCampo(20, admitido ? descuento : Formato(db::Variant(0.0f), FormatoDescuento));
        lineas_.calcular_totales();
        vista_.procesarEventos();
        if (!admitido) {
            mensaje(RechazoDescuentoFicha(QStringLiteral("cliente ") + elegido));
            vista_.enfocar(20);
            return;
        }
    }
    vista_.enfocar(kFocoRejilla);
}

} // namespace tpv
