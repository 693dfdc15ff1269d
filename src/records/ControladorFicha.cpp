#include "records/ControladorFicha.h"

#include "calculations/ApoyoCalculos.h"
#include "records/TextosFicha.h"

#include "common/AbrirEmpresa.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/ProvinciaNIF.h"
#include "common/TrasGuardar.h"
#include "common/iban.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/settings/Settings.h"

#include <optional>

namespace fichas {

namespace {

// While the controller fills or clears the boxes their changes do not mark the record modified.
class Relleno
{
public:
    explicit Relleno(int& contador) : contador_(contador) { ++contador_; }
    ~Relleno() { --contador_; }
    Relleno(const Relleno&) = delete;
    Relleno& operator=(const Relleno&) = delete;

private:
    int& contador_;
};

bool Activada(const char* clave)
{
    return settings::GetSetting(QStringLiteral("Opciones"), QString::fromLatin1(clave)) == QStringLiteral("Si");
}

// Why the figure of a box of rule `regla` is refused as it is left: a discount beyond 100 %, an amount the user typed
// that, rounded once as its box keeps it, passes the limit of what the program takes (calculos::ImporteMaximo, to
// which a Single keeps it as typed rounded once). A figure the window worked out (the price with IVA of the largest
// price) is shown, not refused: the user could not leave a box he never typed in.
std::optional<QString> CifraRechazada(AlSalir regla, const QString& texto, bool tecleado)
{
    if (texto.isEmpty())
        return std::nullopt;
    if (regla == AlSalir::Descuento && !calculos::DescuentoAdmitido(ValSimple(texto)))
        return calculos::RechazoDescuento();
    if (regla == AlSalir::Importe && tecleado && !calculos::TecleadoEnLimite(texto))
        return calculos::RechazoImporte();
    return std::nullopt;
}

QString Ceros(const QString& texto, int ancho)
{
    return texto.trimmed().rightJustified(ancho, QLatin1Char('0'));
}

bool SonCifras(const QString& texto)
{
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// An optional code of another table: the 0 an empty box stores (what TextoCodigoOpcional shows as none) stands
// for an empty box, unless that table has a record 0, which a company may keep as its default.
bool CodigoVacio(const CodigoRelacionado& r, const db::Variant& codigo)
{
    if (!TextoCodigoOpcional(codigo).isEmpty())
        return false;
    return codigo.sinValor() || !HayRegistro(r.tabla, db::Variant(int32_t(0)));
}

} // namespace

ControladorFicha::ControladorFicha(DescriptorFicha descriptor, VistaFicha& vista, PreguntasFicha& preguntas)
    : d_(std::move(descriptor)), vista_(vista), preguntas_(preguntas)
{
}

ControladorFicha::~ControladorFicha() = default;

dlg::Respuesta ControladorFicha::mensaje(const QString& texto, dlg::Icono icono, dlg::Botones botones)
{
    return preguntas_.mensaje(texto, icono, botones, d_.titulo);
}

QString ControladorFicha::nombreIndice(int posicion) const
{
    if (!gBD || !gBD->isOpen())
        return QString();
    const auto def = gBD->tableDef(d_.textos[0]);
    if (!def || posicion >= static_cast<int>(def->indices.size()))
        return QString();
    return def->indices[static_cast<size_t>(posicion)].nombre;
}

// A code the key field cannot hold is not proposed: the box stays empty for the user to type one.
QString ControladorFicha::siguienteCodigo() const
{
    const QString codigo = d_.siguienteCodigo ? d_.siguienteCodigo() : SiguienteCodigo(d_.textos[0]);
    return CabeEnClave(d_.textos[0], codigo) ? codigo : QString();
}

bool ControladorFicha::soloCifras(int indice)
{
    const CampoFicha* c = d_.campo(indice);
    if (!c || c->filtro != Filtro::Entero || SonCifras(vista_.texto(indice)))
        return true;
    mensaje(NombreCampo(vista_.titulo(indice)) + QStringLiteral(" solo admite cifras."), dlg::Icono::Informacion);
    vista_.enfocar(indice);
    return false;
}

// A code the key field cannot hold (past its whole-number range or its length) would be stored as another one:
// it is refused, and the window goes on adding.
bool ControladorFicha::codigoCabe()
{
    const QString codigo = vista_.texto(0);
    if (CabeEnClave(d_.textos[0], codigo))
        return true;
    mensaje(TextoCodigoNoCabe(codigo, NombreCampo(vista_.titulo(0))), dlg::Icono::Informacion);
    vista_.enfocar(0);
    return false;
}

void ControladorFicha::texto_tecleado(int indice)
{
    tecleados_.insert(indice);
}

bool ControladorFicha::tecleado(int indice) const
{
    return tecleados_.contains(indice);
}

void ControladorFicha::olvidarTecleado()
{
    tecleados_.clear();
}

bool ControladorFicha::terminar_edicion()
{
    if (!vista_.confirmarEdicion())
        return false;
    const int i = vista_.campoActivo();
    if (i < 0 || !tecleado(i))
        return true;
    return salirDeCampo(i, false);
}

bool ControladorFicha::campo_perdio_foco(int indice)
{
    return salirDeCampo(indice, true);
}

// ---- life of the window

void ControladorFicha::cargar()
{
    cargaCorrecta_ = true;
    try {
        AsegurarBDEmpresa();
        rs_ = busqueda::detalle::AbrirPorClave(d_.textos[0]);
        resituar_ = false;
        hayRegistros_ = rs_.recordCount() != 0;
        dlg::QuitarCursorEspera();
        if (hayRegistros_ && d_.cargarPrimero)
            rs_.moveFirst();
        else if (hayRegistros_)
            rs_.moveLast();
        mostrar_registro();
    } catch (const ErrorJurn& e) {
        dlg::QuitarCursorEspera();
        cargaCorrecta_ = false;
        preguntas_.error(e, d_.lugarCarga);
    }
}

void ControladorFicha::activar()
{
    if (!cargaCorrecta_) {
        cerrando_ = true;
        vista_.cerrar();
        return;
    }
    try {
        if (CreandoAlta != 0) {
            const int campo = CreandoAlta;
            CreandoAlta = 0;
            vista_.enfocar(campo);
            return;
        }
        if (!AltaRapida.isEmpty()) {
            const QString codigo = AltaRapida;
            AltaRapida.clear();
            for (int p : d_.pestanasSinAltaRapida)
                vista_.habilitarPestana(p, false);
            nuevo_registro();
            vista_.procesarEventos();
            if (anadiendo_) {
                vista_.ponerTexto(0, codigo);
                enAltaRapida_ = true;
            } else {
                finAltaRapida();
            }
            vista_.enfocar(d_.campoNombre);
            return;
        }
        if (!CodigoBusqueda.isEmpty()) {
            const QString codigo = CodigoBusqueda;
            CodigoBusqueda.clear();
            if (!mostrarCodigo(codigo))
                mensaje(TextoNoEncontrado(d_.textos, codigo), dlg::Icono::Informacion);
        }
        if (hayRegistros_ && !marcador_.isEmpty())
            vista_.enfocar(d_.campoNombre);
        else
            vista_.enfocarPestanas();
    } catch (const ErrorJurn&) {
        // activation skips a failing step
    }
}

bool ControladorFicha::puedeCerrar()
{
    if (cerrando_ || !cargaCorrecta_)
        return true;
    return !preguntar_guardar();
}

void ControladorFicha::cerrado()
{
    if (!cargaCorrecta_ || !rs_.isOpen())
        return;
    try {
        rs_.close();
    } catch (const ErrorJurn& e) {
        preguntas_.error(e);
    }
}

void ControladorFicha::salir()
{
    if (preguntar_guardar())
        return;
    cerrando_ = true;
    vista_.cerrar();
}

// ---- clearing and enabling

void ControladorFicha::limpia_pestaña_general()
{
    Relleno relleno(rellenando_);
    olvidarTecleado();
    for (const CampoFicha& c : d_.campos)
        vista_.ponerTexto(c.indice, QString());
    for (const CodigoRelacionado& r : d_.relacionados)
        vista_.ponerNombre(r.indice, QString());
    for (const SelectorFicha& s : d_.selectores)
        vista_.ponerSeleccion(s.control, s.predeterminada);
    for (const CasillaFicha& k : d_.casillas)
        vista_.ponerMarca(k.control, false);
    if (d_.campoImagen >= 0)
        vista_.ponerImagen(QString());
    vista_.limpiarExtras(false);
}

void ControladorFicha::limpia_todo()
{
    limpia_pestaña_general();
    Relleno relleno(rellenando_);
    vista_.limpiarExtras(true);
}

void ControladorFicha::habilitar_controles()
{
    vista_.habilitarControles(true);
}

void ControladorFicha::deshabilitar_controles()
{
    vista_.habilitarControles(false);
}

void ControladorFicha::estadoVacio()
{
    limpia_todo();
    deshabilitar_controles();
    modificado_ = false;
    anadiendo_ = false;
    marcador_.clear();
    leidas_ = {};
    mostrados_.clear();
    vista_.estadoBotones(1, true);
}

// ---- showing and storing

QString FichaLeida::texto(int indice) const
{
    for (const auto& [i, t] : textos)
        if (i == indice)
            return t;
    return QString();
}

namespace {

// `leer` run for one box: its failure is kept as the first of the record's, and the box gets `sinLeer`.
template <typename T, typename Leer> T LeerCaja(std::optional<ErrorJurn>& fallo, T sinLeer, Leer leer)
{
    try {
        return leer();
    } catch (const ErrorJurn& e) {
        if (!fallo)
            fallo = e;
        return sinLeer;
    }
}

} // namespace

FichaLeida ControladorFicha::leerFicha()
{
    FichaLeida l;
    l.marca = rs_.bookmark();
    // Before the window's own reading: rows another copy changes in between are then read as they were, and a save
    // is refused rather than writing over a change the window showed but did not compare.
    l.filas = leerFilas(rs_);
    for (const CampoFicha& c : d_.campos)
        l.textos.emplace_back(c.indice, c.campo.isEmpty() ? QString() : LeerCaja(l.fallo, QString(), [&] {
                                  return c.conversion.mostrar(rs_.field(c.campo));
                              }));
    for (const SelectorFicha& s : d_.selectores)
        l.selecciones.emplace_back(s.control, LeerCaja(l.fallo, -1, [&] {
                                       return static_cast<int>(s.codigos.indexOf(rs_.field(s.campo).texto()));
                                   }));
    for (const CasillaFicha& k : d_.casillas)
        l.marcas.emplace_back(k.control, LeerCaja(l.fallo, false, [&] { return rs_.field(k.campo).toBool(); }));
    for (const CodigoRelacionado& r : d_.relacionados) {
        l.nombres.push_back(LeerCaja(l.fallo, FichaLeida::Nombre{r.indice, false, QString()}, [&] {
            const CampoFicha* c = d_.campo(r.indice);
            const db::Variant codigo = c ? rs_.field(c->campo) : db::Variant();
            if (CodigoVacio(r, codigo))
                return FichaLeida::Nombre{r.indice, true, QString()};
            return FichaLeida::Nombre{r.indice, false, LeerTextoCodigo(r.tabla, codigo, r.campoNombre, false, true)};
        }));
    }
    if (d_.alLeer)
        l.propio = LeerCaja(l.fallo, std::function<void(ControladorFicha&)>(), [&] { return d_.alLeer(*this, l); });
    return l;
}

std::optional<ErrorJurn> ControladorFicha::ponerFicha(const FichaLeida& l)
{
    Relleno relleno(rellenando_);
    olvidarTecleado();
    if (marcador_.isEmpty())
        habilitar_controles();  // a window that showed nothing had them all disabled
    vista_.limpiarExtras(true); // the lists of the record shown before
    for (const auto& [indice, texto] : l.textos)
        vista_.ponerTexto(indice, texto);
    for (const auto& [control, entrada] : l.selecciones)
        vista_.ponerSeleccion(control, entrada);
    for (const auto& [control, marcada] : l.marcas)
        vista_.ponerMarca(control, marcada);
    for (const FichaLeida::Nombre& n : l.nombres) {
        if (n.vacio)
            vista_.ponerTexto(n.indice, QString());
        vista_.ponerNombre(n.indice, n.nombre);
    }
    marcador_ = l.marca;
    leidas_ = l.filas;
    resituar_ = false;
    enVecino_ = false;
    modificado_ = false;
    anadiendo_ = false;
    vista_.habilitarCampo(0, false);
    vista_.estadoBotones(2, false);
    std::optional<ErrorJurn> fallo;
    if (l.propio)
        LeerCaja(fallo, false, [&] {
            l.propio(*this);
            return true;
        });
    mostrarImagen();
    vista_.registroMostrado();
    // what the boxes give back as shown: a box the clerk leaves as it is is no change of his, whatever a stored value
    // turns into when written again (a text with another line end, a figure with more decimals than its box shows)
    mostrados_ = valoresCajas([](const CampoFicha&, const ErrorJurn&) { return true; });
    return fallo;
}

void ControladorFicha::mostrar_registro()
{
    Relleno relleno(rellenando_);
    try {
        if (!hayRegistros_) {
            estadoVacio();
            return;
        }
        situarEnMarcador();
        mostrarEntero();
    } catch (const ErrorJurn& e) {
        if (EsBloqueo(e)) {
            lecturaFallida(e);
            return;
        }
        // the window shows what it showed: the next step goes from that record, not from the one that failed
        resituar_ = true;
        errorAlMostrar(e);
    }
}

// The record just stored (added or changed) is the window's, whatever the readings that follow meet: it is no
// longer added or changed, and its bookmark is known without a reading. Shown again from the file where it can
// be read; a busy file leaves the boxes as typed (what was stored) and the record set's place to be sought again
// before it is next relied on.
void ControladorFicha::mostrarGuardado(bool nuevo)
{
    hayRegistros_ = true;
    if (nuevo) {
        try {
            marcador_ = rs_.lastModified();
        } catch (const ErrorJurn& e) {
            preguntas_.error(e);
            recuperarPosicion();
            return;
        }
    }
    resituar_ = true;
    modificado_ = false;
    anadiendo_ = false;
    vista_.habilitarCampo(0, false);
    vista_.estadoBotones(2, false);
    Relleno relleno(rellenando_);
    LeerTrasGuardar(
        [&] {
            situarEnMarcador();
            mostrarEntero();
        },
        d_.lugarMostrar);
}

// The record deleted, its row is gone whatever the readings that follow meet: the window no longer shows it. Its
// neighbour is shown; a busy file leaves the window showing nothing, disabled as the empty one is.
void ControladorFicha::trasEliminar()
{
    vista_.registroEliminado();
    modificado_ = false;
    anadiendo_ = false;
    Relleno relleno(rellenando_);
    bool movido = false;
    const bool mostrado = LeerTrasGuardar(
        [&] {
            if (!movido) {
                rs_.movePrevious();
                if (rs_.bof() && rs_.recordCount() > 0)
                    rs_.moveNext();
                movido = true;
            }
            hayRegistros_ = rs_.recordCount() != 0;
            if (hayRegistros_)
                mostrarEntero();
            else
                estadoVacio();
        },
        d_.lugarMostrar);
    if (mostrado)
        return;
    // Nothing shown: the window is as empty, so that nothing typed can be saved over the row of that bookmark (which
    // another copy may have reused for a record of its own). The next move starts where the deletion left the record
    // set: a step shows the neighbour it reached, the reading left for it.
    estadoVacio();
    resituar_ = false;
    enVecino_ = movido;
    vista_.enfocarPestanas();
}

void ControladorFicha::mostrarEntero()
{
    const FichaLeida l = leerFicha();
    if (l.fallo && EsBloqueo(*l.fallo))
        throw *l.fallo;
    const std::optional<ErrorJurn> fallo = ponerFicha(l);
    if (l.fallo || fallo)
        errorAlMostrar(l.fallo ? *l.fallo : *fallo);
}

void ControladorFicha::errorAlMostrar(const ErrorJurn& e)
{
    preguntas_.error(e, EsBloqueo(e) ? QString() : d_.lugarMostrar);
}

void ControladorFicha::situarEnMarcador()
{
    if (!resituar_ || marcador_.isEmpty())
        return;
    rs_.setBookmark(marcador_);
    resituar_ = false;
}

void ControladorFicha::mostrarAnadido()
{
    mostrarGuardado(true);
}

void ControladorFicha::mostrarImagen()
{
    if (d_.campoImagen < 0)
        return;
    try {
        vista_.ponerImagen(vista_.texto(d_.campoImagen));
    } catch (const ErrorJurn& e) {
        errorAlMostrar(e);
    }
}

void ControladorFicha::finAltaRapida()
{
    enAltaRapida_ = false;
    for (int p : d_.pestanasSinAltaRapida)
        vista_.habilitarPestana(p, true);
}

// A cancel is done once the stored record is shown again: one whose reading fails keeps the window adding or
// editing what it shows, so that the user may cancel again, and no later save takes the edit as stored.
void ControladorFicha::cancelar_edicion()
{
    if (!anadiendo_) {
        if (modificado_) {
            // the record as stored now, not as the record set last read it: another copy may have changed it since
            resituar_ = true;
            mostrarCancelado();
        }
        return;
    }
    if (!hayRegistros_ || marcador_.isEmpty()) {
        // nothing was shown before the addition: nothing is shown again
        finAltaRapida();
        estadoVacio();
        return;
    }
    try {
        rs_.setBookmark(marcador_);
        resituar_ = false;
    } catch (const ErrorJurn& e) {
        if (EsBloqueo(e)) {
            preguntas_.error(e);
            return;
        }
        // the record shown before is gone: another copy deleted it
        finAltaRapida();
        recuperarPosicion();
        return;
    }
    if (mostrarCancelado())
        finAltaRapida();
}

bool ControladorFicha::mostrarCancelado()
{
    Relleno relleno(rellenando_);
    try {
        situarEnMarcador();
    } catch (const ErrorJurn& e) {
        if (e.numero() == db::ErrNoRegistroActual)
            return mostrarSustituto();
        preguntas_.error(e);
        return false;
    }
    try {
        mostrarEntero();
    } catch (const ErrorJurn& e) {
        errorAlMostrar(e);
    }
    return !anadiendo_ && !modificado_;
}

bool ControladorFicha::mostrarSustituto()
{
    try {
        if (!buscarCodigo(leidas_.campo(d_.textos[9]).texto(), false)) {
            recuperarPosicion();
            return !anadiendo_ && !modificado_;
        }
        mostrarEntero();
    } catch (const ErrorJurn& e) {
        // said; the window goes on editing what it shows, to be cancelled again
        resituar_ = true;
        errorAlMostrar(e);
    }
    return !anadiendo_ && !modificado_;
}

void ControladorFicha::lecturaFallida(const ErrorJurn& e)
{
    if (EsBloqueo(e)) {
        preguntas_.error(e);
        if (!marcador_.isEmpty() || anadiendo_) {
            resituar_ = true;
        } else {
            // a window that showed nothing (its load, a deletion's neighbour) shows nothing still, and takes no change
            estadoVacio();
            enVecino_ = true;
        }
        return;
    }
    if (e.numero() != db::ErrNoRegistroActual)
        preguntas_.error(e);
    recuperarPosicion();
}

void ControladorFicha::recuperarPosicion()
{
    modificado_ = false;
    anadiendo_ = false;
    try {
        hayRegistros_ = rs_.isOpen() && rs_.recordCount() > 0;
        if (hayRegistros_) {
            rs_.moveLast();
            resituar_ = false;
            habilitar_controles();
        }
    } catch (const ErrorJurn& e) {
        hayRegistros_ = false;
        preguntas_.error(e);
    }
    mostrar_registro();
}

void ControladorFicha::nuevo_registro()
{
    if (anadiendo_)
        return;
    if (preguntar_guardar())
        return;
    try {
        if (!hayRegistros_ || marcador_.isEmpty())
            habilitar_controles();
        limpia_todo();
        modificado_ = false;
        anadiendo_ = true;
        vista_.habilitarCampo(0, true);
        vista_.estadoBotones(2, true);
        QString siguiente;
        try {
            siguiente = siguienteCodigo();
        } catch (const ErrorJurn& e) {
            preguntas_.error(e);
        }
        vista_.ponerTexto(0, siguiente);
        if (d_.predeterminados)
            d_.predeterminados(vista_);
        vista_.mostrarPestana(0);
        vista_.enfocar(0);
    } catch (const ErrorJurn& e) {
        preguntas_.error(e);
    }
}

bool ControladorFicha::preguntar_guardar()
{
    if (!terminar_edicion())
        return true;
    if (!modificado_ && !anadiendo_)
        return false;
    const auto r = mensaje(d_.mensajeModificado, dlg::Icono::Pregunta, dlg::Botones::SiNoCancelar);
    if (r == dlg::Respuesta::Si)
        return !guardar_registro();
    if (r == dlg::Respuesta::No) {
        // a cancel that could not show the stored record again stops the command, the edit still pending
        cancelar_edicion();
        return anadiendo_ || modificado_;
    }
    return true;
}

// ---- field events

void ControladorFicha::escribirSinCambio(int indice, const QString& texto)
{
    Relleno relleno(rellenando_);
    vista_.ponerTexto(indice, texto);
}

void ControladorFicha::cambio(int indice)
{
    if (indice >= 0 && d_.alCambiarCampo)
        d_.alCambiarCampo(*this, indice);
    // a window that shows no record has none a change could be saved over
    if (rellenando_ > 0 || modificado_ || anadiendo_ || marcador_.isEmpty())
        return;
    modificado_ = true;
    vista_.habilitarCampo(0, false);
    vista_.estadoBotones(2, true);
}

bool ControladorFicha::enter_en_ultimo()
{
    if (!anadiendo_ && !modificado_)
        return false;
    if (mensaje(PreguntaGuardar(d_.textos), dlg::Icono::Pregunta, dlg::Botones::SiNo) != dlg::Respuesta::Si)
        return false;
    return guardar_registro();
}

// `saliendo`: the focus is really leaving the box. A save that commits the edit in the code box does not jump to
// the existing record of that code: it says that the code exists, keeping what was typed.
bool ControladorFicha::salirDeCampo(int indice, bool saliendo)
{
    // an edit stays in progress while its value is refused, and is over once the leave step has taken it
    struct Tomado
    {
        QSet<int>& tecleados;
        int indice;
        bool aceptado = true;
        ~Tomado()
        {
            if (aceptado)
                tecleados.remove(indice);
        }
    } tomado{tecleados_, indice};
    if (!soloCifras(indice)) {
        tomado.aceptado = false;
        return false;
    }
    for (const CodigoRelacionado& r : d_.relacionados)
        if (r.indice == indice)
            vista_.comprobarCodigo(r);
    if (indice == 0 && anadiendo_ && saliendo) {
        const QString codigo = vista_.texto(0);
        if (!codigo.isEmpty() && ExisteRegistro(d_.textos[0], db::Variant(codigo))) {
            // the code of a record that exists: that record is shown and the addition ends, without a question; one
            // whose search or reading meets a busy file (said) leaves the window adding what was typed
            if (mostrarCodigo(codigo)) {
                if (!anadiendo_)
                    finAltaRapida();
                return true;
            }
            anadiendo_ = false;
            finAltaRapida();
            try {
                rs_.setBookmark(marcador_);
            } catch (const ErrorJurn&) {
                recuperarPosicion();
                return true;
            }
            mostrar_registro();
            return true;
        }
    }
    bool& aceptado = tomado.aceptado;
    const CampoFicha* c = d_.campo(indice);
    if (c) {
        const QString texto = vista_.texto(indice);
        auto escribir = [this](int i, const QString& nuevo) {
            if (i >= 0 && vista_.texto(i) != nuevo)
                vista_.ponerTexto(i, nuevo);
        };
        // a value refused is said, and the focus stays in its box
        auto rechazar = [&](const QString& motivo) {
            mensaje(motivo, dlg::Icono::Informacion);
            vista_.enfocar(indice);
            aceptado = false;
        };
        switch (c->alSalir) {
        case AlSalir::Nada:
            break;
        case AlSalir::Provincia:
            if (Activada("ComprobarProvincia")) {
                const QString provincia = ProvinciaDeCodigoPostal(texto);
                if (!provincia.isEmpty())
                    escribir(c->destino, provincia);
            }
            break;
        case AlSalir::NIF:
            if (Activada("ComprobarNIF"))
                escribir(indice, NIFCompletado(texto));
            break;
        case AlSalir::DigitosControl: {
            const CuentaFicha& k = d_.cuenta;
            // Spain's digits of Spain's account: a foreign one's pieces are stored as typed
            if (Activada("ComprobarDC") && k.dc >= 0 && (k.iban < 0 || CuentaEspanola(vista_.texto(k.iban))))
                escribir(k.dc, DigitosControl(Ceros(vista_.texto(k.entidad), 4) + Ceros(vista_.texto(k.sucursal), 4),
                                              Ceros(vista_.texto(k.cuenta), 10)));
            break;
        }
        case AlSalir::Descuento:
        case AlSalir::Importe:
        case AlSalir::Numero:
            // the value the save stores from the text, shown as a stored one: read once, so that what the box shows
            // is what is stored
            if (const auto motivo = CifraRechazada(c->alSalir, texto, tecleado(indice)))
                rechazar(*motivo);
            else if (!texto.isEmpty())
                escribir(indice, c->conversion.mostrar(c->conversion.guardar(texto)));
            break;
        case AlSalir::Fecha:
            if (!texto.isEmpty()) {
                if (const auto fecha = FechaValidada(texto))
                    escribir(indice, *fecha);
                else
                    rechazar(QStringLiteral("Fecha incorrecta."));
            }
            break;
        case AlSalir::Imagen:
            try {
                vista_.ponerImagen(texto);
            } catch (const ErrorJurn& e) {
                preguntas_.error(e);
            }
            break;
        }
    }
    if (aceptado && d_.alSalirCampo)
        d_.alSalirCampo(*this, indice);
    return aceptado;
}

} // namespace fichas
