#include "pos/LineasTicket.h"

#include "calculations/PrecioIVA.h"
#include "calculations/TotalDocumento.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/RegistroVentanas.h"
#include "common/TrasGuardar.h"
#include "common/modVariablesPublicas.h"
#include "documents/LecturaArticulo.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/os/Escritorio.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"
#include "pos/Bascula.h"
#include "pos/TotalesTicket.h"
#include "printing/TicketInmediato.h"
#include "printing/Visor.h"

#include <cmath>
#include <utility>

namespace tpv {

using namespace documentos;

// What a new line takes of its article, read once.
struct ArticuloTicket
{
    QString referencia;
    bool preguntarPrecio = false;
    bool modificarDescripcion = false;
    bool bascula = false;
    QString descripcionCorta;
    QString coste;
    ExistenciasArticulo existencias; // with the article's "Descripcion"
    db::Variant tipoImpuesto;
    float pvp = 0;
};

// A confirmed code with everything its line needs from the file, read before the grid is touched.
struct CodigoLeido
{
    QString codigo;                         // the article's code: a scale code's article part
    std::optional<float> precioBascula;     // the price of a scale code
    std::optional<ArticuloTicket> articulo; // nothing: no article has the code, or it names a delivery note
    int acumularEn = 0;                     // the earlier line that takes one unit more, 0 none
    QString iva;                            // the IVA of a new line
};

namespace {

const QString kArticulos = QStringLiteral("Articulos");

// How long a code's first reading waits for a busy file before the till says that it waits (a moment of another
// copy's save passes unseen), and how long each try again waits: short, so that the program goes on taking its
// events (the clerk's keys, another window's) between the tries.
constexpr int kPrimeraEsperaMs = 200;
constexpr int kEsperaReintentoMs = 50;

const QString kNoAnadido = QStringLiteral("No se ha añadido al ticket el código ");

// The cells of a line that come from its article, read when its code is confirmed.
constexpr int kColumnasLeidas[] = {ColDescripcion, ColCoste,     ColNota,    ColInicioNota,
                                   ColPrecio,      ColDescuento, ColImporte, ColIVA};

QString Opcion(const char* clave)
{
    return settings::GetSetting(QStringLiteral("OpcionesTPV"), QString::fromLatin1(clave));
}

QString Dinero(float valor)
{
    return Formato(db::Variant(valor), gTipoMoneda);
}

QString Cantidad(float valor)
{
    return Formato(db::Variant(valor), FormatoCantidades);
}

// The quantity of a refund line: always negative, whatever the sign of the quantity copied.
QString Negativa(float cantidad)
{
    return Cantidad(ValSimple(QStringLiteral("-") + Cantidad(std::fabs(cantidad))));
}

bool Si(const db::Recordset& rs, const char* campo)
{
    return Formato(rs.field(QString::fromLatin1(campo))) == QLatin1String("Si");
}

std::optional<ArticuloTicket> LeerArticulo(const QString& codigo, int tarifa)
{
    db::Recordset rs = busqueda::detalle::AbrirPorClave(kArticulos);
    rs.seek(QStringLiteral("="), db::Variant(codigo));
    if (rs.noMatch())
        return std::nullopt;
    auto texto = [&rs](const QString& campo) { return Formato(rs.field(campo)); };
    ArticuloTicket a;
    a.referencia = codigo;
    a.preguntarPrecio = Si(rs, "Preguntar Precio");
    a.modificarDescripcion = Si(rs, "Modificar Descripcion");
    a.bascula = Si(rs, "Articulo Bascula");
    a.descripcionCorta = texto(QStringLiteral("Descripcion Corta"));
    a.coste = Dinero(ValSimple(texto(QStringLiteral("Precio Medio Compra"))));
    a.existencias = LeerExistencias(rs);
    a.tipoImpuesto = db::Variant(ValLargo(texto(QStringLiteral("Tipo Impuesto"))));
    a.pvp = ValSimple(texto(QStringLiteral("PVP %1").arg(tarifa >= 2 && tarifa <= 9 ? tarifa : 1)));
    return a;
}

// A code that names a scale article, by its flag or by one of the scale settings.
bool ArticuloDeBascula(const QString& codigo, bool marcado)
{
    if (marcado)
        return true;
    for (int n = 1; n <= 10; ++n)
        if (settings::GetSetting(QStringLiteral("OpcionesTPV"), QStringLiteral("Id%1Bascula").arg(n)) == codigo)
            return true;
    return false;
}

} // namespace

bool EsLinea(const LineasDocumento& l, int fila)
{
    return !l.celda(fila, ColArticulo).isEmpty() || !l.celda(fila, ColDescripcion).isEmpty();
}

QString CodigoSinCabida(const QString& codigo)
{
    try {
        if (DeLongitudBascula(codigo) || CabeEnClave(kArticulos, codigo))
            return {};
    } catch (const ErrorJurn&) {
        return {}; // no company open: its reading says what it is
    }
    return TextoCodigoNoCabe(codigo, QStringLiteral("Referencia"));
}

LineasTicket::LineasTicket(PantallaTicket& pantalla, VistaTicket& vista, QString titulo,
                           std::function<std::optional<int32_t>()> formato)
    : p_(pantalla), vista_(vista), titulo_(std::move(titulo)), formato_(std::move(formato))
{
}

bool LineasTicket::cerrado() const
{
    return p_.estado() == kCerrado;
}

void LineasTicket::marcar()
{
    if (p_.lineas.alModificar)
        p_.lineas.alModificar();
}

// --- adding an article ----------------------------------------------------------------------------------------

void LineasTicket::articuloConfirmado(const QString& codigo)
{
    if (anadir_articulo(codigo))
        trasNuevaLinea();
}

void LineasTicket::trasNuevaLinea()
{
    vista_.procesarEventos();
    calcular_totales();
    if (!p_.lineas.preguntarPrecio)
        nuevo_articulo(true);
}

bool LineasTicket::anadir_articulo(const QString& texto)
{
    LineasDocumento& l = p_.lineas;
    const int fila = l.fila();
    tomado_ = false;
    if (texto.isEmpty() || !l.pulsado_intro) {
        olvidarLeido();
        l.ponerCelda(fila, ColNota, QString());
        l.ponerCelda(fila, ColInicioNota, QString());
        l.irA(fila, ColArticulo);
        return false;
    }
    std::optional<CodigoLeido> leido;
    try {
        leido = leerCodigo(texto, kPrimeraEsperaMs);
    } catch (const ErrorJurn& e) {
        if (!EsBloqueo(e) || !esperarCodigo(texto, fila, e))
            noLeido(texto, e);
        return false;
    }
    // The cell placed here stands: the focus the grid gets back does not move it on.
    l.fijarColocacion();
    return ponerLeido(*leido);
}

const QString& LineasTicket::codigoEnEspera() const
{
    static const QString ninguno;
    return espera_ ? espera_->codigo : ninguno;
}

bool LineasTicket::esperarCodigo(const QString& texto, int fila, const ErrorJurn& bloqueo)
{
    espera_ = EsperaCodigo{texto, fila, bloqueo};
    const QString aviso = QStringLiteral("El fichero de la empresa lo está usando otro usuario: esperando a que "
                                         "termine para leer el código ") +
                          texto + QStringLiteral(".");
    if (!vista_.esperarLectura(aviso)) {
        espera_.reset();
        return false;
    }
    p_.lineas.codigoEnEspera();
    return true;
}

void LineasTicket::noLeido(const QString& texto, const ErrorJurn& fallo)
{
    QString descripcion = fallo.descripcion();
    if (!descripcion.endsWith(u'.'))
        descripcion += u'.';
    p_.lineas.codigoNoLeido(
        ErrorJurn(fallo.numero(), descripcion + QStringLiteral("\n") + kNoAnadido + texto + QStringLiteral(".")));
}

bool LineasTicket::reintentarCodigo()
{
    if (!espera_)
        return true;
    const EsperaCodigo espera = *espera_;
    std::optional<CodigoLeido> leido;
    std::optional<ErrorJurn> fallo;
    try {
        leido = leerCodigo(espera.codigo, kEsperaReintentoMs);
    } catch (const ErrorJurn& e) {
        if (EsBloqueo(e))
            return false;
        fallo = e;
    }
    espera_.reset();
    vista_.finEsperaLectura();
    if (fallo) {
        noLeido(espera.codigo, *fallo);
        return true;
    }
    // the line is filled as the code's Enter would have filled it, had the file been free then
    p_.lineas.retomarCodigo(espera.fila, espera.codigo);
    if (ponerLeido(*leido))
        trasNuevaLinea();
    vista_.enfocar(kFocoRejilla);
    return true;
}

void LineasTicket::dejarDeEsperar()
{
    if (!espera_)
        return;
    const EsperaCodigo espera = *std::exchange(espera_, std::nullopt);
    vista_.finEsperaLectura();
    noLeido(espera.codigo, espera.bloqueo);
}

bool LineasTicket::ponerLeido(const CodigoLeido& leido)
{
    LineasDocumento& l = p_.lineas;
    const int fila = l.fila();
    // Everything is read: from here on the grid is written, and nothing more is looked up for the line.
    // the cell takes the article's code: a scale code's article, the article a supplier's reference names
    const QString& codigo = leido.codigo;
    l.escribirEditor(codigo);
    if (EsLineaAlbaran(db::Variant(codigo))) {
        vaciarLinea();
        mensajeReferencia(fila, codigo);
        l.escribirEditor(QString());
        l.irA(fila, ColArticulo);
        vista_.enfocar(kFocoRejilla);
        return false;
    }
    if (!leido.articulo) {
        noExiste();
        return false;
    }
    tomado_ = true;
    if (leido.acumularEn != 0) {
        acumular(leido.acumularEn);
        return false;
    }
    nuevaLinea(*leido.articulo, leido.iva, leido.precioBascula);
    return true;
}

LineasTicket::CodigoTerminado LineasTicket::terminarCodigo()
{
    LineasDocumento& l = p_.lineas;
    tomado_ = false;
    l.tecla_editor(kTeclaIntro);
    // the window of the article's creation keeps the keys: the till takes none back until the clerk returns to it
    if (l.reponer_editor)
        return CodigoTerminado::Aparte;
    vista_.enfocar(kFocoRejilla);
    if (esperando())
        return CodigoTerminado::Aparte;
    return tomado_ ? CodigoTerminado::Tomado : CodigoTerminado::Rechazado;
}

LineasTicket::CodigoTerminado LineasTicket::escanearCodigo(const QString& codigo)
{
    LineasDocumento& l = p_.lineas;
    l.situar_editor(codigo.front().unicode());
    l.escribirEditor(codigo);
    return terminarCodigo();
}

bool LineasTicket::esperandoPrecio() const
{
    const LineasDocumento& l = p_.lineas;
    return l.reglas().segunArticulo && l.preguntarPrecio && l.columna() == ColPrecio && EsLinea(l, l.fila()) &&
           !l.filaDeNota(l.fila());
}

QStringList LineasTicket::tomarTrasPrecio(bool dado)
{
    if (!dado && esperandoPrecio())
        return {};
    return std::exchange(trasPrecio_, {});
}

bool LineasTicket::codigoSinLeer(int fila) const
{
    const LineasDocumento& l = p_.lineas;
    return !l.filaDeNota(fila) && !l.celda(fila, ColArticulo).isEmpty() && l.celda(fila, ColPrecio).isEmpty();
}

bool LineasTicket::leerCodigosSinLeer()
{
    LineasDocumento& l = p_.lineas;
    for (int f = 1; f <= l.filas(); ++f) {
        if (!codigoSinLeer(f))
            continue;
        // the cell opened on its code and confirmed, as the clerk's Enter there would confirm it
        l.irA(f, ColArticulo);
        l.situar_editor(kTeclaEspacio);
        if (terminarCodigo() != CodigoTerminado::Tomado)
            return false;
        // an article that asks its price is priced by the clerk, as after its Enter: the cursor waits on its price
        if (l.preguntarPrecio && l.fila() == f && l.columna() == ColPrecio)
            return false;
    }
    return true;
}

void LineasTicket::olvidarLeido()
{
    LineasDocumento& l = p_.lineas;
    const int fila = l.fila();
    if (!l.editorVisible() || l.columna() != ColArticulo || l.textoEditor().isEmpty() ||
        l.textoEditor() == l.celda(fila, ColArticulo) || codigoSinLeer(fila))
        return;
    for (int c : kColumnasLeidas)
        l.ponerCelda(fila, c, QString());
    l.preguntarPrecio = l.modificarDescripcion = false;
}

CodigoLeido LineasTicket::leerCodigo(const QString& texto, int esperaMs) const
{
    const db::EsperaBloqueo espera(busqueda::detalle::Empresa(), esperaMs);
    CodigoLeido c;
    c.codigo = texto;
    if (Opcion("UsarRefProveedor") == QLatin1String("Si"))
        c.codigo = ReferenciaArticulo(texto);
    if (const auto b = LeerCodigoBascula(c.codigo)) {
        c.codigo = b->articulo;
        c.precioBascula = b->importe;
    }
    if (c.codigo.isEmpty() || EsLineaAlbaran(db::Variant(c.codigo)))
        return c;
    c.articulo = LeerArticulo(c.codigo, tarifa);
    if (!c.articulo)
        return c;
    if (!c.precioBascula)
        c.acumularEn = lineaAcumulable(*c.articulo);
    if (c.acumularEn == 0)
        // tickets carry no surcharge: the regime "R" prices as "I"
        c.iva = LeerTasas(c.articulo->tipoImpuesto, regimen).iva;
    return c;
}

// The current row emptied of what a code brought, the cursor on its article cell.
void LineasTicket::vaciarLinea()
{
    LineasDocumento& l = p_.lineas;
    const int fila = l.fila();
    l.irA(fila, ColArticulo); // takes the editor into the cell
    l.ponerCelda(fila, ColArticulo, QString());
    for (int c : kColumnasLeidas)
        l.ponerCelda(fila, c, QString());
    l.preguntarPrecio = l.modificarDescripcion = false;
}

void LineasTicket::mensajeReferencia(int fila, const QString& codigo) const
{
    dlg::MsgBox(RechazoReferenciaAlbaran(fila, codigo), dlg::Icono::Informacion, dlg::Botones::Aceptar, titulo_);
}

bool LineasTicket::referenciaDeAlbaran()
{
    LineasDocumento& l = p_.lineas;
    const int f = l.primeraReferenciaAlbaran();
    if (f == 0)
        return false;
    mensajeReferencia(f, l.celda(f, ColArticulo));
    l.irA(f, ColArticulo);
    vista_.enfocar(kFocoRejilla);
    return true;
}

void LineasTicket::noExiste()
{
    LineasDocumento& l = p_.lineas;
    const int fila = l.fila();
    vaciarLinea();
    os::Pitido();
    if (!l.alta_articulo()) {
        l.escribirEditor(QString());
        vista_.procesarEventos();
        l.irA(fila, ColArticulo);
        vista_.enfocar(kFocoRejilla);
        return;
    }
    vista_.procesarEventos();
    l.reponer_editor = true;
    l.ponerCelda(fila, ColArticulo, l.textoEditor());
}

// The earlier line of the same article that a code adds to, when the current row is the last: the first such
// line; 0 when there is none, when quantities are not accumulated and for a scale article, whose lines each keep
// the price they were weighed at.
int LineasTicket::lineaAcumulable(const ArticuloTicket& articulo) const
{
    const LineasDocumento& l = p_.lineas;
    if (l.filas() < 2 || l.fila() != l.filas() || Opcion("NoAcumularCantidades") == QLatin1String("Si"))
        return 0;
    for (int f = 1; f <= l.filas() - 1; ++f)
        if (l.celda(f, ColArticulo) == articulo.referencia)
            return ArticuloDeBascula(articulo.referencia, articulo.bascula) ? 0 : f;
    return 0;
}

// Line `f`'s quantity grows by one and the current row stays empty.
void LineasTicket::acumular(int f)
{
    LineasDocumento& l = p_.lineas;
    const int fila = l.fila();
    const int columna = l.columna();
    l.ponerCelda(f, ColCantidad, Cantidad(ValSimple(l.celda(f, ColCantidad)) + 1));
    l.irA(fila, ColArticulo);
    l.ponerCelda(fila, ColArticulo, QString());
    vista_.procesarEventos();
    l.irA(fila, columna);
    calcular_totales();
    marcar();
    vista_.procesarEventos();
}

void LineasTicket::nuevaLinea(const ArticuloTicket& a, const QString& iva, std::optional<float> precioBascula)
{
    LineasDocumento& l = p_.lineas;
    const int fila = l.fila();
    l.irA(fila, ColDescripcion); // takes the editor into the article cell
    l.preguntarPrecio = a.preguntarPrecio;
    l.modificarDescripcion = a.modificarDescripcion;
    l.ponerCelda(fila, ColDescripcion, a.descripcionCorta);
    l.ponerCelda(fila, ColCoste, a.coste);
    float cantidad = 1;
    if (l.celda(fila, ColCantidad).isEmpty())
        l.ponerCelda(fila, ColCantidad, Cantidad(1));
    else
        cantidad = ValSimple(l.celda(fila, ColCantidad));
    l.ponerCelda(fila, ColIVA, iva);
    const float precio = precioBascula ? *precioBascula : calculos::PrecioConIVA(a.pvp, ValSimple(iva));
    l.ponerCelda(fila, ColPrecio, Dinero(precio));
    l.ponerCelda(fila, ColDescuento, Formato(db::Variant(0.0f), FormatoDescuento));
    int columna = ColCantidad;
    if (a.modificarDescripcion)
        columna = ColDescripcion;
    else if (a.preguntarPrecio)
        columna = ColPrecio;
    l.irA(fila, columna);
    // the line is whole before anything is shown
    AvisarStock(a.referencia, a.existencias, cantidad);
    vista_.procesarEventos();
    mostrarVisor(a.existencias.descripcion, QStringLiteral("PVP: ") + Dinero(precio));
}

void LineasTicket::busca_stock(const QString& cantidad)
{
    LineasDocumento& l = p_.lineas;
    if (const QString rechazo = RechazoCantidad(cantidad); !rechazo.isEmpty()) {
        // a line cannot hold it: the line goes back to one unit, the cursor on its quantity
        dlg::MsgBox(rechazo, dlg::Icono::Informacion, dlg::Botones::Aceptar, titulo_);
        l.escribirEditor(Cantidad(1));
        l.ponerCelda(l.fila(), ColCantidad, Cantidad(1));
        l.pulsado_intro = false; // the cursor stays on the quantity
        l.irA(l.fila(), ColCantidad);
        return;
    }
    const float q = ValSimple(cantidad);
    l.irA(l.fila(), ColArticulo);
    const QString codigo = l.celda(l.fila(), ColArticulo);
    if (!codigo.isEmpty()) {
        try {
            const auto a = LeerArticulo(codigo, tarifa);
            l.preguntarPrecio = a && a->preguntarPrecio;
            l.modificarDescripcion = a && a->modificarDescripcion;
            if (a)
                AvisarStock(codigo, a->existencias, q);
        } catch (const ErrorJurn& e) {
            MostrarError(e);
        }
    }
    l.irA(l.fila(), ColCantidad);
}

void LineasTicket::precioElegido(const QString& precio)
{
    const QString texto = QStringLiteral("PVP: ") + Dinero(ValSimple(precio));
    p_.nombres[2] = texto;
    if (visor)
        VisorMostrarLinea(texto, 2);
}

void LineasTicket::precioConfirmado()
{
    const LineasDocumento& l = p_.lineas;
    if (!l.preguntarPrecio || l.fila() != l.filas() || !EsLinea(l, l.fila()) || l.filaDeNota(l.fila()))
        return;
    nuevo_articulo(true);
}

// --- line commands --------------------------------------------------------------------------------------------

void LineasTicket::nuevo_articulo(bool alFinal)
{
    p_.lineas.tomarEditor();
    if (cerrado())
        vista_.enfocar(kFocoRejilla);
    else
        vaciaTrasLinea(alFinal);
}

void LineasTicket::lineaParaCodigo()
{
    LineasDocumento& l = p_.lineas;
    l.tomarEditor();
    l.irA(l.filas(), ColArticulo);
    // whatever state the command that rings the code up has put on screen (a save's)
    vaciaTrasLinea(false);
    l.pulsado_intro = false;
}

void LineasTicket::vaciaTrasLinea(bool alFinal)
{
    LineasDocumento& l = p_.lineas;
    if (!l.celda(l.fila(), ColArticulo).isEmpty()) {
        comprueba_impresion_inmediata();
        if (alFinal)
            l.irA(l.filas(), ColArticulo);
        insertarVacia();
        l.pulsado_intro = false;
    }
    vista_.enfocar(kFocoRejilla);
}

void LineasTicket::eliminar_articulo(int fila)
{
    LineasDocumento& l = p_.lineas;
    if (cerrado()) {
        vista_.enfocar(kFocoRejilla);
        return;
    }
    if (fila != 0)
        l.irA(fila, l.columna());
    l.eliminar_articulo();
    l.irA(l.filas(), ColArticulo);
    vista_.procesarEventos();
    vista_.enfocar(kFocoRejilla);
}

void LineasTicket::repetir_linea()
{
    copiarLinea(false);
}

void LineasTicket::abonar_linea()
{
    copiarLinea(true);
}

void LineasTicket::copiarLinea(bool abono)
{
    LineasDocumento& l = p_.lineas;
    l.tomarEditor();
    if (cerrado()) {
        vista_.enfocar(kFocoRejilla);
        return;
    }
    if (EsLinea(l, l.fila())) {
        insertarVacia(); // the copy's row, below the line
    } else if (l.fila() == 1) {
        // no line above an empty first row: nothing to repeat
        vista_.enfocar(kFocoRejilla);
        return;
    }
    const int destino = l.fila();
    FilaLinea copia = l.linea(destino - 1);
    if (abono)
        copia[ColCantidad] = Negativa(ValSimple(copia[ColCantidad]));
    for (int c = 0; c < kColumnasLinea; ++c)
        l.ponerCelda(destino, c, copia[size_t(c)]);
    marcar();
    l.irA(destino, ColArticulo);
    l.pulsado_intro = false;
    vista_.procesarEventos();
    calcular_totales();
    vista_.procesarEventos();
    comprueba_impresion_inmediata();
    l.irA(destino, ColArticulo);
    insertarVacia();
    l.pulsado_intro = false;
    vista_.enfocar(kFocoRejilla);
}

void LineasTicket::insertarVacia()
{
    // an empty line changes no total: the model's recomputation after an insertion is not needed
    LineasDocumento& l = p_.lineas;
    auto recalcular = std::exchange(l.alRecalcular, nullptr);
    l.nuevo_articulo();
    l.alRecalcular = std::move(recalcular);
}

void LineasTicket::abonar_ticket()
{
    LineasDocumento& l = p_.lineas;
    if (cerrado()) {
        dlg::MsgBox(QStringLiteral("Imposible hacer abono a un ticket cerrado."), dlg::Icono::Informacion,
                    dlg::Botones::Aceptar, titulo_);
        vista_.enfocar(kFocoRejilla);
        return;
    }
    l.tomarEditor();
    for (int f = 1; f <= l.filas(); ++f) {
        if (!EsLinea(l, f))
            continue;
        const float q = ValSimple(l.celda(f, ColCantidad));
        l.ponerCelda(f, ColCantidad, q < 0 ? Cantidad(std::fabs(q)) : Negativa(q));
    }
    marcar();
    vista_.procesarEventos();
    calcular_totales();
    vista_.procesarEventos();
    vista_.enfocar(kFocoRejilla);
}

bool LineasTicket::confirmarAbandono() const
{
    const LineasDocumento& l = p_.lineas;
    bool conLineas = false;
    for (int f = 1; f <= l.filas() && !conLineas; ++f)
        conLineas = EsLinea(l, f);
    return !conLineas || dlg::MsgBox(QStringLiteral("¿Desea abandonar el ticket actual?\nSe perderán las líneas que "
                                                    "no se han guardado."),
                                     dlg::Icono::Pregunta, dlg::Botones::SiNo, titulo_,
                                     dlg::Predeterminado::Segundo) == dlg::Respuesta::Si;
}

// --- totals ---------------------------------------------------------------------------------------------------

void LineasTicket::calcular_totales()
{
    // what the editor holds belongs to the lines
    TotalesTicket t;
    p_.lineas.calcularAdmitiendo([&] {
        t = CalcularTotalesTicket(p_.lineas, p_.campo(20));
        return !t.fueraDeLimite;
    });
    fueraDeLimite_ = t.fueraDeLimite;
    p_.importes[1] = t.sumaBruto;
    p_.importes[2] = t.dtosLineales;
    p_.campos[21] = t.importeDtoPP;
    p_.importes[4] = t.sumaNeto;
    p_.bases = t.bases;
    p_.importes[5] = t.base;
    p_.importes[6] = t.iva;
    p_.importes[8] = t.total;
    p_.campos[22] = t.total;
    calcular_cambio();
}

void LineasTicket::calcular_cambio()
{
    const double cambio = CambioEntrega(ValTecleado(p_.campo(22), gTipoMoneda), p_.importes[8], FormatoTotalDocumento);
    p_.importes[9] = cambio >= 0 ? Formato(db::Variant(cambio), FormatoTotalDocumento)
                                 : Formato(db::Variant(int32_t(0)), FormatoTotalDocumento);
}

// --- display and printing -------------------------------------------------------------------------------------

void LineasTicket::mostrarVisor(const QString& linea1, const QString& linea2)
{
    p_.nombres[0] = linea1;
    p_.nombres[2] = linea2;
    if (!visor)
        return;
    VisorMostrarLinea(linea1, 1);
    VisorMostrarLinea(linea2, 2);
}

bool LineasTicket::numeroImpresoEs(int32_t numero) const
{
    return !numeroImpreso_.trimmed().isEmpty() && ValLargo(numeroImpreso_) == numero;
}

void LineasTicket::comprueba_impresion_inmediata()
{
    if (Opcion("TicketInmediato") != QLatin1String("Si"))
        return;
    const auto formato = formato_();
    if (!formato || impresionInterrumpida)
        return;
    LineasDocumento& l = p_.lineas;
    if (!cabeceraImpresa) {
        numeroImpreso_ = p_.campo(0);
        cabeceraImpresa =
            ImprimirCabeceraTicket(*formato, numeroImpreso_, CodigoDeTexto(p_.nombre(9)), ValLargo(p_.campo(4)));
        impresionInterrumpida = !cabeceraImpresa;
    }
    const int fila = l.fila();
    l.irA(fila, ColArticulo);
    const FilaLinea& linea = l.linea(fila);
    QString descripcion = linea[ColDescripcion];
    if (descripcion.size() > 18)
        descripcion = descripcion.left(18);
    if (!impresionInterrumpida)
        impresionInterrumpida = !ImprimirLineaTicket(*formato, linea[ColArticulo], descripcion, linea[ColCantidad],
                                                     linea[ColPrecio], linea[ColDescuento], linea[ColImporte]);
    vista_.procesarEventos();
}

} // namespace tpv
