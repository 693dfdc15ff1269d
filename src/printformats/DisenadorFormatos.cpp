#include "printformats/DisenadorFormatos.h"

#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "platform/Error.h"
#include "printformats/EscrituraFormato.h"

#include <algorithm>
#include <limits>

namespace formatos {

using fichas::CampoFicha;
using fichas::ControladorFicha;
using fichas::VistaFicha;

namespace {

constexpr int kCajaLongitud = 9;

// "Longitud Descripcion": the characters of a line's description on the ticket printer, 1 to 40; an empty box
// stores 16, as a stored 0 prints, and a stored 0 shows as the 16 it prints.
fichas::Conversion ConvLongitud()
{
    return {[](const db::Variant& v) { return v.esNumero() && v.toLong() != 0 ? Formato(v) : QStringLiteral("16"); },
            [](const QString& texto) {
                return db::Variant(texto.isEmpty() ? int32_t(16)
                                                   : std::clamp(ValLargo(texto), int32_t(1), int32_t(40)));
            }};
}

CampoFicha Medida(int indice, const char* campo, const char* titulo, int etiqueta, int limite)
{
    CampoFicha c = fichas::Caja(indice, QString::fromUtf8(campo), QString::fromUtf8(titulo), limite);
    c.etiqueta = etiqueta;
    c.conversion = fichas::ConvSimple();
    c.filtro = fichas::Filtro::DecimalNegativos;
    c.alSalir = fichas::AlSalir::Numero;
    c.derecha = true;
    return c;
}

QList<CampoFicha> Cajas()
{
    CampoFicha codigo = fichas::CajaEntera(0, QStringLiteral("Codigo"), QStringLiteral("Código:"), 13);
    CampoFicha descripcion = fichas::Caja(1, QStringLiteral("Descripcion"), QStringLiteral("Descripción:"), 40);
    CampoFicha imagen = fichas::Caja(6, QStringLiteral("Archivo Imagen"), QStringLiteral("Arch. Imagen:"), 100);
    imagen.etiqueta = 20;
    CampoFicha longitud = fichas::CajaEntera(kCajaLongitud, QStringLiteral("Longitud Descripcion"),
                                             QStringLiteral("Longitud Descripción en Tickets (1-40):"), 2, SecDetalle);
    longitud.etiqueta = 14;
    longitud.conversion = ConvLongitud();
    longitud.derecha = true;
    return {codigo,
            descripcion,
            Medida(2, "Ancho", "Ancho:", 8, 17),
            Medida(3, "Alto", "Alto:", 9, 17),
            Medida(4, "Alto Cabecera", "Alto Cabecera:", 5, 17),
            Medida(5, "Alto Pie", "Alto Pie:", 7, 17),
            imagen,
            Medida(7, "Horizontal Imagen", "Horizontal:", 13, 6),
            Medida(8, "Vertical Imagen", "Vertical:", 12, 6),
            longitud};
}

QStringList Barra()
{
    QStringList b = fichas::BarraEstandar();
    // after the two orders: the duplicate, in a group of its own
    b.insert(b.indexOf(QStringLiteral("orden nombre")) + 1, QString());
    b.insert(b.indexOf(QStringLiteral("orden nombre")) + 2, QStringLiteral("duplicar"));
    return b;
}

// The switches of the kind of a stored format: the ticket length box for "Tickets de Venta", the invoice box for
// the invoices (cleared for any other kind), the detail and footer tabs for every kind but the five single tables.
void InterruptoresDeTipo(VistaFicha& v, ModeloFormato& m, const QString& tipo)
{
    const bool tickets = tipo == u"Tickets de Venta";
    if (!tickets)
        v.ponerTexto(kCajaLongitud, QString());
    v.habilitarCampo(kCajaLongitud, tickets);
    v.habilitarControl(QStringLiteral("etiCampo_14"), tickets);
    v.habilitarControl(QStringLiteral("updownCampo_9"), tickets);
    if (!EsTipoFactura(tipo))
        v.ponerMarca(QStringLiteral("chkDetalle"), false);
    const bool pestanas = !EsTipoTesoreria(tipo);
    if (!pestanas && m.pestana() != SecCabecera)
        v.mostrarPestana(SecCabecera);
    v.habilitarPestana(SecDetalle, pestanas);
    v.habilitarPestana(SecPie, pestanas);
}

// The window's own reading of a stored format: its elements, read with its row, and the step that shows them with the
// switches of its kind. Raises ErrorJurn.
std::function<void(ControladorFicha&)> LeerFormato(ControladorFicha& c, ModeloFormato& m)
{
    const db::Recordset& rs = c.rsTabla();
    const QString tipo = rs.field(QStringLiteral("Fichero")).texto();
    return [&m, tipo, elementos = LeerSecciones(rs.field(QStringLiteral("Codigo")).toLong())](ControladorFicha& ficha) {
        VistaFicha& v = ficha.vista();
        comFichero_Click(v, m, tipo);
        InterruptoresDeTipo(v, m, tipo);
        chkTicket_Click(v, m, v.marcada(QStringLiteral("chkTicket")));
        PonerSecciones(m, elementos);
    };
}

// The save's own check, after the required boxes: every "Tamaño" is a byte.
bool ComprobarFormato(ControladorFicha& c, ModeloFormato& m)
{
    const auto rechazo = ComprobarTamanos(m);
    if (!rechazo)
        return true;
    c.mensaje(rechazo->mensaje, dlg::Icono::Informacion);
    c.vista().mostrarPestana(rechazo->seccion);
    m.senalar(rechazo->seccion, rechazo->fila, ColTamano);
    return false;
}

// The answer of the duplicate's input box as a code: digits only, within the key's range; nothing otherwise.
std::optional<int32_t> CodigoDeRespuesta(const QString& respuesta)
{
    if (respuesta.isEmpty() || respuesta.size() > 10)
        return std::nullopt;
    for (const QChar ch : respuesta)
        if (!ch.isDigit() || ch.unicode() > 127)
            return std::nullopt;
    const qlonglong n = respuesta.toLongLong();
    if (n > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(n);
}

QString CodigoPropuesto(ControladorFicha& c)
{
    try {
        return SiguienteCodigo(kTablaFormatos);
    } catch (const ErrorJurn& e) {
        c.preguntas().error(e);
        return QString();
    }
}

// Asks for the duplicate's code until it is empty or a code: nothing for an empty answer or Cancel.
std::optional<QString> PedirCodigo(ControladorFicha& c)
{
    for (;;) {
        const QString respuesta = c.preguntas()
                                      .entrada(QStringLiteral("Introduzca el código del nuevo formato"),
                                               c.descriptor().titulo, CodigoPropuesto(c))
                                      .trimmed();
        if (respuesta.isEmpty())
            return std::nullopt;
        if (const auto codigo = CodigoDeRespuesta(respuesta))
            return QString::number(*codigo);
        c.mensaje(QStringLiteral("Solo se permiten códigos numéricos"), dlg::Icono::Informacion);
    }
}

} // namespace

fichas::DescriptorFicha DescriptorFormatos(ModeloFormato& modelo)
{
    ModeloFormato* m = &modelo;
    fichas::DescriptorFicha d = fichas::NuevoDescriptor(kTablaFormatos, QStringLiteral("formato "), false, 11001);
    d.titulo = kTituloFormatos;
    d.lugarCarga = QStringLiteral(" Cargar formulario ");
    d.lugarMostrar = QStringLiteral("Mostrar documento");
    d.codigosNoBorrables.clear();
    d.barra = Barra();
    d.ayudas.insert(QStringLiteral("duplicar"), QStringLiteral("Duplicar"));
    d.buscarListando = true;
    d.cargarPrimero = true;
    d.campos = Cajas();
    d.selectores = {{QStringLiteral("comFichero"), QStringLiteral("Fichero"), QStringLiteral("Fichero:"),
                     TiposFormato(), TiposFormato(), 0, -1}};
    d.casillas = {{QStringLiteral("chkTicket"), QStringLiteral("Ticket"), QStringLiteral("Ticket"), -1},
                  {QStringLiteral("chkTamaño"), QStringLiteral("Pagina Predeterminada"),
                   QStringLiteral("Tamaño Página según Impresora"), SecCabecera},
                  {QStringLiteral("chkDetalle"), QStringLiteral("Detalle"),
                   QStringLiteral("Detalle de Albaranes en Factura"), SecDetalle}};
    // the invoice box stores its tick only while the kind shown is an invoice
    d.casillaEnUso = [m](const QString& casilla) { return casilla != u"chkDetalle" || m->detalleEnUso(); };
    d.pestanas = {NombreSeccion(SecCabecera), NombreSeccion(SecDetalle), NombreSeccion(SecPie)};
    d.campoImagen = 6;
    d.controlImagen = QStringLiteral("imgFormato");
    d.ordenNombre = QStringLiteral("nombre");
    d.predeterminados = [m](VistaFicha& v) {
        comFichero_Click(v, *m, TiposFormato().first());
        chkTicket_Click(v, *m, false);
    };
    d.alLeer = [m](ControladorFicha& c, const fichas::FichaLeida&) { return LeerFormato(c, *m); };
    d.comprobar = [m](ControladorFicha& c) { return ComprobarFormato(c, *m); };
    d.guardarDependientes = [m](ControladorFicha&, const db::Variant& clave) { EscribirSecciones(*m, clave.toLong()); };
    d.eliminarDependientes = [](ControladorFicha&, const db::Variant& clave) { EliminarSecciones(clave.toLong()); };
    d.abrirDependientes = [](const db::Variant& clave) { return AbrirElementos(clave.toLong()); };
    return d;
}

void Conectar(ModeloFormato& modelo, ControladorFicha& c)
{
    modelo.alModificar = [&c] { c.cambio(); };
}

void comFichero_Click(VistaFicha& vista, ModeloFormato& modelo, const QString& tipo)
{
    modelo.comFichero_Click(tipo);
    vista.habilitarControl(QStringLiteral("chkDetalle"), modelo.detalleEnUso());
}

void chkTicket_Click(VistaFicha& vista, ModeloFormato& modelo, bool ticket)
{
    // each size box with its caption and its unit
    static const int medidas[][3] = {{2, 8, 2}, {3, 9, 3}, {4, 5, 4}, {5, 7, 6}};
    for (const auto& [caja, etiqueta, unidad] : medidas) {
        vista.habilitarCampo(caja, !ticket);
        vista.habilitarControl(QStringLiteral("etiCampo_%1").arg(etiqueta), !ticket);
        vista.habilitarControl(QStringLiteral("etiCampo_%1").arg(unidad), !ticket);
    }
    modelo.ponerTicket(ticket);
}

void LimpiarFormato(VistaFicha& vista, ModeloFormato& modelo)
{
    modelo.limpiar();
    comFichero_Click(vista, modelo, TiposFormato().first());
    chkTicket_Click(vista, modelo, false);
}

void duplicar_registro(ControladorFicha& c, ModeloFormato& modelo)
{
    VistaFicha& v = c.vista();
    if (!c.terminar_edicion())
        return;
    if ((c.Anadiendo() && c.campoVacio(0)) || c.campoVacio(1) || !ComprobarFormato(c, modelo))
        return;
    const auto codigo = PedirCodigo(c);
    if (!codigo)
        return;
    bool existe = false;
    try {
        existe = HayRegistro(kTablaFormatos, db::Variant(*codigo));
    } catch (const ErrorJurn& e) {
        c.preguntas().error(e);
        return;
    }
    if (existe) {
        c.mensaje(QStringLiteral("Ya existe ") + c.descriptor().textos[3] + c.descriptor().textos[1] +
                      QStringLiteral("con ese código."),
                  dlg::Icono::Informacion);
        return;
    }
    const QString anterior = v.texto(0);
    c.escribirSinCambio(0, *codigo);
    try {
        c.rsTabla().addNew();
        // a kind the list does not offer (a format of a kind it has no entry for) is copied as it is shown
        c.rsTabla().setField(QStringLiteral("Fichero"), db::Variant(modelo.tipo()));
    } catch (const ErrorJurn& e) {
        c.escribirSinCambio(0, anterior);
        c.preguntas().error(e);
        return;
    }
    if (!c.asignar_campos()) {
        c.escribirSinCambio(0, anterior);
        return;
    }
    c.mostrarAnadido();
}

} // namespace formatos
