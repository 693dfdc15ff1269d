#include "documents/LineasDocumento.h"

#include "calculations/ApoyoCalculos.h"
#include "common/BusquedaControles.h"
#include "common/BusquedaRegistros.h"
#include "common/FiltroTeclas.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/modVariablesPublicas.h"
#include "documents/ApoyoLineas.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"

#include <algorithm>
#include <optional>
#include <utility>

// The document lines' cell editor, and the keys and the focus of the grid and of its editor: the search of an
// article, the choice of a tariff price and the quantity asked for.
namespace documentos {

using namespace apoyo_lineas;

namespace {

// The article cell's editor takes a code whole, whatever its length (a scanner's, a paste): one longer than the
// article's field is named where it is read (alta_articulo), never cut by the editor and read as another.
constexpr int kLongitudCodigo = 0;

bool EsNumerica(int columna)
{
    return columna == ColCantidad || columna == ColPrecio || columna == ColDescuento || columna == ColIVA ||
           columna == ColRE;
}

// The text a cell receives from the editor.
QString TextoParaCelda(int columna, const QString& texto)
{
    switch (columna) {
    case ColCantidad:
        return Formato(db::Variant(ValSimple(texto)), FormatoCantidades);
    case ColPrecio:
        return Dinero(ValTecleado(texto, gTipoMoneda));
    case ColDescuento:
        return Formato(db::Variant(ValSimple(texto)), FormatoDescuento);
    case ColIVA:
    case ColRE:
        return Tasa(ValSimple(texto));
    default:
        return texto;
    }
}

// The columns from which F12 ends the line entry.
bool TerminaConF12(int columna)
{
    return columna == ColDescripcion || columna == ColNota || columna == ColInicioNota || columna == ColCantidad ||
           columna == ColImporte || columna == ColIVA || columna == ColRE;
}

// A text as the cells' editor would have taken it key by key (a "." becomes "," unless "NoConfiguracionRegional"
// is "Si"); nothing when a key would have been refused.
std::optional<QString> ComoEnCelda(const QString& texto)
{
    QString r;
    for (QChar c : texto) {
        const int16_t tecla = FiltrarTeclaDecimal(int16_t(std::min<int>(c.unicode(), INT16_MAX)), true, r);
        if (tecla == 0)
            return std::nullopt;
        r += QChar(char16_t(tecla));
    }
    return r;
}

} // namespace

// --- the editor -----------------------------------------------------------------------------------------------

void LineasDocumento::situar_editor(int tecla)
{
    if (filaDeNota(fila_))
        return;
    if (tecla < 0 || tecla > kTeclaEspacio) {
        // the character typed is the first change of the cell
        textoEditor_ = QString(QChar(tecla));
        cursorEditor_ = 1;
        modificado();
    } else {
        textoEditor_ = celda(fila_, columna_);
        cursorEditor_ = static_cast<int>(textoEditor_.size());
    }
    editorVisible_ = true;
    editorConFoco_ = true;
}

void LineasDocumento::escribirEditor(const QString& texto)
{
    if (texto == textoEditor_)
        return;
    textoEditor_ = texto;
    modificado();
}

void LineasDocumento::tomarEditor()
{
    if (!editorVisible_)
        return;
    editorVisible_ = false;
    const QString texto = TextoParaCelda(columna_, textoEditor_);
    QString rechazo = EsNumerica(columna_) ? RechazoCifra(textoEditor_) : QString();
    if (rechazo.isEmpty() && columna_ == ColDescuento && !DescuentoEscrito(texto))
        rechazo = calculos::RechazoDescuento();
    if (!rechazo.isEmpty()) {
        // the cell keeps what it held; the Enter that closed the editor stays on it
        valorRechazado_ = true;
        colocacionFija_ = true;
        dlg::MsgBox(rechazo, dlg::Icono::Informacion, dlg::Botones::Aceptar, reglas_.titulo);
        return;
    }
    const QString antes = celda(fila_, columna_);
    ponerCelda(fila_, columna_, texto);
    if (EsNumerica(columna_) && celda(fila_, columna_) != antes)
        tomada_ = EdicionTomada{fila_, columna_, antes};
}

bool LineasDocumento::confirmarEditor()
{
    if (!editorVisible_)
        return true;
    // a code typed and not confirmed is read as its Enter reads it, never stored unread as a line's article
    if (!leerCodigoSinConfirmar())
        return false;
    tomarEditor();
    editorConFoco_ = false;
    const bool descuento = valorRechazado_;
    rechazado_ = false;
    recalcular();
    valorRechazado_ = false;
    return !std::exchange(rechazado_, false) && !descuento;
}

bool LineasDocumento::leerCodigoSinConfirmar()
{
    if (!editorVisible_ || !editorConFoco_ || columna_ != ColArticulo || alAnadirArticulo || pulsado_intro ||
        textoEditor_.isEmpty() || textoEditor_ == celda(fila_, ColArticulo))
        return true;
    perderFocoEditor();
    // a code read moves on to its quantity; one no article has leaves the article column current
    return columna_ != ColArticulo;
}

bool LineasDocumento::abrirCon(int longitud, int tecla, int pista)
{
    longitudEditor_ = longitud;
    if (pista >= 0)
        pista_ = pista;
    situar_editor(tecla);
    return editorVisible_;
}

int LineasDocumento::pistaDeColumna(int columna) const
{
    if (columna == ColArticulo)
        return kPistaArticulo;
    if (columna == ColPrecio)
        return reglas_.pistaPrecio;
    return kPistaTerminar;
}

// --- keys and focus -------------------------------------------------------------------------------------------

bool LineasDocumento::columnaCerrada(int columna) const
{
    if (!reglas_.segunArticulo)
        return false;
    return (columna == ColDescripcion && !modificarDescripcion) || (columna == ColPrecio && !preguntarPrecio);
}

AccionRejilla LineasDocumento::teclaRejilla(int caracter)
{
    if (columnaCerrada(columna_)) {
        // A closed description passes Enter on to the next column; a closed price takes no key.
        if (columna_ == ColDescripcion && caracter == kTeclaIntro)
            irA(fila_, columna_ + 1);
        return AccionRejilla::Ninguna;
    }
    if (caracter == kTeclaIntro && ((columna_ == ColImporte && reglas_.introImporteNuevaLinea) ||
                                    (columna_ == ColIVA && reglas_.introIVANuevaLinea)))
        return AccionRejilla::FocoNuevaLinea;
    switch (columna_) {
    case ColArticulo:
        return abrirCon(kLongitudCodigo, caracter, kPistaArticulo) ? AccionRejilla::FocoEditor : AccionRejilla::Ninguna;
    case ColDescripcion:
        return abrirCon(40, caracter) ? AccionRejilla::FocoEditor : AccionRejilla::Ninguna;
    case ColCoste:
    case ColImporte:
        if (caracter == kTeclaIntro)
            irA(fila_, columna_ + 1);
        return AccionRejilla::Ninguna;
    case ColNota:
    case ColInicioNota:
        return AccionRejilla::Ninguna;
    case ColRE:
        if (reglas_.introRENuevaLinea)
            return caracter == kTeclaIntro ? AccionRejilla::FocoNuevaLinea : AccionRejilla::Ninguna;
        break;
    default:
        break;
    }
    const int filtrada = FiltrarTeclaDecimal(static_cast<int16_t>(caracter), true, celda(fila_, columna_));
    const int pista = columna_ == ColPrecio && reglas_.tarifaEnPrecio ? kPistaTarifa : -1;
    return abrirCon(14, filtrada, pista) ? AccionRejilla::FocoEditor : AccionRejilla::Ninguna;
}

AccionRejilla LineasDocumento::abrirConTexto(const QString& texto)
{
    if (texto.isEmpty() || editorVisible_ || !EsNumerica(columna_) || columnaCerrada(columna_))
        return AccionRejilla::Ninguna;
    const int pista = columna_ == ColPrecio && reglas_.tarifaEnPrecio ? kPistaTarifa : -1;
    if (!abrirCon(14, texto.front().unicode(), pista))
        return AccionRejilla::Ninguna;
    escribirEditor(texto);
    cursorEditor_ = static_cast<int>(textoEditor_.size());
    return AccionRejilla::FocoEditor;
}

AccionRejilla LineasDocumento::teclaAbajoRejilla(int tecla)
{
    if (tecla == kTeclaF4 && columna_ == ColArticulo)
        return abrirCon(kLongitudCodigo, kTeclaEspacio, kPistaArticulo) ? tecla_editor(tecla) : AccionRejilla::Ninguna;
    if (tecla == kTeclaF4 && columna_ == ColPrecio && reglas_.tarifaEnPrecio)
        return abrirCon(14, kTeclaEspacio, kPistaTarifa) ? tecla_editor(tecla) : AccionRejilla::Ninguna;
    if (tecla == kTeclaF9 && columna_ == ColArticulo && reglas_.cantidadF9)
        return abrirCon(kLongitudCodigo, kTeclaEspacio, kPistaArticulo) ? tecla_editor(tecla) : AccionRejilla::Ninguna;
    if (tecla == kTeclaF12 && TerminaConF12(columna_))
        return tecla_editor(tecla);
    return AccionRejilla::Ninguna;
}

void LineasDocumento::dobleClic()
{
    if (columnaCerrada(columna_))
        return;
    switch (columna_) {
    case ColArticulo:
        abrirCon(kLongitudCodigo, kTeclaEspacio, kPistaArticulo);
        break;
    case ColDescripcion:
        abrirCon(40, kTeclaEspacio);
        break;
    case ColPrecio:
        abrirCon(14, kTeclaEspacio, reglas_.tarifaEnPrecio ? kPistaTarifa : -1);
        break;
    case ColCantidad:
    case ColDescuento:
    case ColIVA:
    case ColRE:
        abrirCon(14, kTeclaEspacio);
        break;
    default:
        break;
    }
}

AccionRejilla LineasDocumento::tecla_editor(int tecla)
{
    switch (tecla) {
    case kTeclaF4:
        pulsado_intro = false;
        if (columna_ == ColArticulo) {
            buscarArticulo();
            return editorVisible_ ? AccionRejilla::FocoEditor : AccionRejilla::Ninguna;
        }
        if (columna_ == ColPrecio && reglas_.tarifaEnPrecio)
            return elegirTarifa();
        return AccionRejilla::Ninguna;
    case kTeclaF12:
        return TerminaConF12(columna_) ? AccionRejilla::FocoDescuento : AccionRejilla::Ninguna;
    case kTeclaF9:
        return reglas_.cantidadF9 ? pedirCantidad() : AccionRejilla::Ninguna;
    case kTeclaEscape:
        // What was typed is dropped: the editor's focus loss does not load or check anything.
        editorVisible_ = false;
        editorConFoco_ = false;
        recibirFocoRejilla();
        return AccionRejilla::FocoRejilla;
    case kTeclaIntro:
        // The move on is made here, once, as the step of this key: the focus events that the window system sends
        // afterwards, in whatever order, move nothing.
        pulsado_intro = true;
        perderFocoEditor();
        // a code not found leaves the mark off and the article column current, ready for another code
        if (pulsado_intro)
            avanzarTrasIntro();
        recibirFocoRejilla();
        return AccionRejilla::FocoRejilla;
    case kTeclaArriba:
    case kTeclaAbajo: {
        perderFocoEditor();
        recibirFocoRejilla();
        const int destino = fila_ + (tecla == kTeclaArriba ? -1 : 1);
        if (destino >= 1 && destino <= filas())
            irA(destino, columna_);
        pista_ = pistaDeColumna(columna_);
        return AccionRejilla::FocoRejilla;
    }
    default:
        return AccionRejilla::Ninguna;
    }
}

int LineasDocumento::teclaEditor(int caracter, const QString& textoEditor) const
{
    if (EsNumerica(columna_))
        caracter = FiltrarTeclaDecimal(static_cast<int16_t>(caracter), true, textoEditor);
    return caracter == kTeclaIntro ? 0 : caracter;
}

AccionRejilla LineasDocumento::perderFocoEditor()
{
    if (!editorConFoco_)
        return AccionRejilla::Ninguna;
    editorConFoco_ = false;
    colocacionFija_ = false;
    // a figure that is no number is refused before anything reads it as 0 (the stock, the till's limit), where it is
    if (EsNumerica(columna_) && !RechazoCifra(textoEditor_).isEmpty()) {
        tomarEditor();
        recalcular();
        return AccionRejilla::Ninguna;
    }
    switch (columna_) {
    case ColArticulo: {
        // a kind of lines that fills the line itself reads the code whole, a supplier's reference included
        if (alAnadirArticulo) {
            alAnadirArticulo(textoEditor_);
            return AccionRejilla::Ninguna;
        }
        if (reglas_.referenciaProveedor &&
            settings::GetSetting(QStringLiteral("OpcionesTPV"), QStringLiteral("UsarRefProveedor")) ==
                QLatin1String("Si")) {
            try {
                textoEditor_ = ReferenciaArticulo(textoEditor_);
            } catch (const ErrorJurn& e) {
                codigoNoLeido(e);
                return AccionRejilla::Ninguna;
            }
        }
        // A code the clerk typed and left without its Enter (by Tab, a click elsewhere, the save) is read as its Enter
        // reads it: left in the cell unread, it would be stored as the article of a line, one no article has included.
        const bool sinConfirmar = !pulsado_intro && textoEditor_ != celda(fila_, ColArticulo);
        if (sinConfirmar)
            pulsado_intro = true;
        if (cargar_articulo(textoEditor_))
            recalcular();
        // the Enter it stood for moves nothing once the grid has the focus again
        if (sinConfirmar)
            pulsado_intro = false;
        return AccionRejilla::Ninguna;
    }
    case ColCantidad:
        if (alDejarCantidad)
            alDejarCantidad(textoEditor_);
        else
            busca_stock(textoEditor_);
        recalcular();
        return AccionRejilla::Ninguna;
    case ColDescuento:
        tomarEditor(); // a discount refused there keeps its cell current
        recalcular();
        return AccionRejilla::Ninguna;
    case ColPrecio:
        recalcular();
        // a price refused (an amount beyond the limit) is no price given
        if (pulsado_intro && alConfirmarPrecio && !rechazado_)
            alConfirmarPrecio();
        return AccionRejilla::Ninguna;
    case ColIVA:
    case ColRE:
        recalcular();
        return AccionRejilla::Ninguna;
    default:
        return AccionRejilla::Ninguna;
    }
}

void LineasDocumento::avanzarTrasIntro()
{
    // a step that placed the cell itself (the till's adding of an article) keeps it
    if (std::exchange(colocacionFija_, false))
        return;
    if (columna_ == ColDescripcion)
        irA(fila_, ColCantidad);
    else if (columna_ < reglas_.ultimaColumna)
        irA(fila_, columna_ + 1);
}

void LineasDocumento::recibirFocoRejilla()
{
    pista_ = pistaDeColumna(columna_);
    if (editorVisible_) {
        tomarEditor();
        pulsado_intro = false;
    }
    pista_ = pistaDeColumna(columna_);
}

bool LineasDocumento::reponerEditor()
{
    if (!reponer_editor)
        return false;
    reponer_editor = false;
    irA(fila_, ColArticulo);
    return abrirCon(kLongitudCodigo, kTeclaEspacio, kPistaArticulo);
}

void LineasDocumento::buscarArticulo()
{
    try {
        const auto r = ElegirEnBuscar(kArticulos, QStringLiteral("Referencia"), QStringLiteral("Descripcion"), false,
                                      QStringLiteral("Descripcion"), true);
        if (!r)
            return;
        escribirEditor(r->resultado1);
        editorVisible_ = true;
        editorConFoco_ = true;
        cursorEditor_ = static_cast<int>(textoEditor_.size());
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

AccionRejilla LineasDocumento::elegirTarifa()
{
    const int columna = columna_;
    irA(fila_, ColArticulo); // takes the open editor into the price cell
    const QString referencia = celda(fila_, ColArticulo);
    irA(fila_, columna);
    try {
        QVariantMap miembros{{QStringLiteral("modelo"), 1}, {QStringLiteral("RefArticulo"), referencia}};
        if (reglas_.preciosConIVA)
            miembros.insert(QStringLiteral("PreciosTickets"), true);
        const QVariantMap r = EjecutarDialogo(QStringLiteral("frmTarifaDescuento"), miembros,
                                              {QStringLiteral("Eleccion"), QStringLiteral("Resultado2")});
        if (r.value(QStringLiteral("Eleccion")).toBool()) {
            if (alElegirPrecio)
                alElegirPrecio(r.value(QStringLiteral("Resultado2")).toString());
            escribirEditor(r.value(QStringLiteral("Resultado2")).toString());
            editorVisible_ = true;
            editorConFoco_ = true;
            cursorEditor_ = static_cast<int>(textoEditor_.size());
            return AccionRejilla::FocoEditor;
        }
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
    // No choice: the price cell keeps what was taken from the editor, and the totals follow it.
    editorConFoco_ = false;
    recalcular();
    recibirFocoRejilla();
    return AccionRejilla::FocoRejilla;
}

AccionRejilla LineasDocumento::pedirCantidad()
{
    QString respuesta;
    for (;;) {
        respuesta = dlg::InputBox(QStringLiteral("Introduzca Cantidad: "), reglas_.titulo).left(9);
        if (respuesta.isEmpty())
            break;
        // read as the quantity cell reads what is typed into it: the keypad's "." is the decimal comma
        const std::optional<QString> leida = ComoEnCelda(respuesta);
        QString rechazo = QStringLiteral("Solo se permiten números");
        if (leida && EsNumero(*leida))
            rechazo = RechazoCantidad(*leida);
        if (rechazo.isEmpty()) {
            respuesta = *leida;
            break;
        }
        dlg::MsgBox(rechazo, dlg::Icono::Informacion, dlg::Botones::Aceptar, reglas_.titulo);
    }
    if (!respuesta.isEmpty()) {
        // written as typed; the column comes back to where it was
        const int columna = columna_;
        irA(fila_, ColCantidad);
        ponerCelda(fila_, ColCantidad, respuesta);
        irA(fila_, columna);
    }
    editorConFoco_ = false;
    recibirFocoRejilla();
    return AccionRejilla::FocoRejilla;
}

} // namespace documentos
