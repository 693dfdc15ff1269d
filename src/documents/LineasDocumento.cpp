#include "documents/LineasDocumento.h"

#include "calculations/ApoyoCalculos.h"
#include "calculations/TotalDocumento.h"
#include "common/BusquedaControles.h"
#include "common/BusquedaRegistros.h"
#include "common/FiltroTeclas.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/RegistroVentanas.h"
#include "common/modVariablesPublicas.h"
#include "documents/LecturaArticulo.h"
#include "platform/db/Database.h"
#include "platform/os/Escritorio.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace documentos {

namespace {

const QString kArticulos = QStringLiteral("Articulos");

QString Dinero(float valor)
{
    return Formato(db::Variant(valor), gTipoMoneda);
}

// A figure of the page, held to the cent beyond what single precision keeps.
QString Dinero(double valor)
{
    return Formato(db::Variant(valor), gTipoMoneda);
}

// A rate as the grid shows it: whole without decimals, otherwise in its general form.
QString Tasa(float valor)
{
    return Formato(db::Variant(valor));
}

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

// A text that reads as a number with the program's separators ("3", "2,5", "-1").
bool EsNumero(const QString& texto)
{
    try {
        db::Variant(texto).toDouble();
        return true;
    } catch (const ErrorJurn&) {
        return false;
    }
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

QString NombreImpuesto(const char* clave, const char* predeterminado)
{
    const QString s = settings::GetSetting(QStringLiteral("Opciones"), QString::fromLatin1(clave));
    return s.isEmpty() ? QString::fromLatin1(predeterminado) : s;
}

} // namespace

QString RechazoReferenciaAlbaran(int fila, const QString& codigo)
{
    return QStringLiteral("Línea %1: la referencia %2 no es un artículo; las que empiezan por «ALBARAN» o "
                          "«Albaran» nombran albaranes.")
        .arg(fila)
        .arg(codigo);
}

bool DescuentoEscrito(const QString& descuento)
{
    return calculos::DescuentoAdmitido(ValSimple(descuento));
}

std::optional<int> DescuentoRechazado(const LineasDocumento& lineas, const QString& descuentoPP)
{
    if (const int fila = lineas.primerDescuentoRechazado(); fila != 0)
        return fila;
    if (!DescuentoEscrito(descuentoPP))
        return 0;
    return std::nullopt;
}

QString RechazoCantidad(const QString& texto)
{
    // a single-precision value keeps 24 bits: below 2^k its steps are 2^(k-24), which must not pass the unit of
    // the quantity decimals
    const double unidad = std::pow(10.0, -std::clamp(int(gDecimalesCantidades), 0, 6));
    const double maximo = std::ldexp(1.0, int(std::floor(24.0 + std::log2(unidad)))) - unidad;
    const double valor = ValDoble(Formato(db::Variant(ValDoble(texto)), FormatoCantidades));
    if (std::fabs(valor) <= maximo)
        return QString();
    const QString limite = Formato(db::Variant(maximo), FormatoCantidades);
    return QStringLiteral("La cantidad ha de estar entre -%1 y %1.").arg(limite);
}

QString NombreImpuesto1()
{
    return NombreImpuesto("TextoImpuesto1", "IVA");
}

QString NombreImpuesto2()
{
    return NombreImpuesto("TextoImpuesto2", "RE");
}

std::array<ColumnaRejilla, kColumnasLinea> ColumnasRejilla()
{
    return {{
        {QStringLiteral("Artículo"), 1500, false, 13},
        {QStringLiteral("Descripción"), 2900, false, 40},
        {QStringLiteral(" "), 2, true, 0},
        {QStringLiteral(" "), 2, false, 0},
        {QStringLiteral(" "), 2, false, 0},
        {QStringLiteral("Cantidad"), 1000, true, 14},
        {QStringLiteral("Precio"), 1000, true, 14},
        {QStringLiteral("Dto."), 600, true, 14},
        {QStringLiteral("Importe"), 1100, true, 0},
        {NombreImpuesto1(), 400, true, 14},
        {NombreImpuesto2(), 400, true, 14},
    }};
}

ReglasLineas ReglasLineas::DocumentosVenta()
{
    ReglasLineas r;
    r.campoCoste = QStringLiteral("Precio Medio Compra");
    return r;
}

ReglasLineas ReglasLineas::FacturasVenta()
{
    ReglasLineas r = DocumentosVenta();
    r.campoCoste = QStringLiteral("Ultimo Precio Compra");
    return r;
}

ReglasLineas ReglasLineas::DocumentosCompra()
{
    ReglasLineas r;
    r.campoCoste = QStringLiteral("Ultimo Precio Compra");
    r.precioDeTarifa = false;
    r.avisoStock = false;
    r.referenciaProveedor = false;
    r.tarifaEnPrecio = false;
    r.pistaPrecio = 0;
    r.introRENuevaLinea = false;
    return r;
}

ReglasLineas ReglasLineas::FacturasCompra()
{
    ReglasLineas r = DocumentosCompra();
    r.pistaPrecio = kPistaTerminar;
    return r;
}

ReglasLineas ReglasLineas::Tickets()
{
    ReglasLineas r = DocumentosVenta();
    r.ultimaColumna = ColIVA;
    r.introRENuevaLinea = false;
    r.introImporteNuevaLinea = true;
    r.introIVANuevaLinea = true;
    r.segunArticulo = true;
    r.cantidadF9 = true;
    r.preciosConIVA = true;
    r.titulo = QStringLiteral("Tickets de Venta");
    r.altaConNo = true;
    const bool conIVA =
        settings::GetSetting(QStringLiteral("OpcionesTPV"), QStringLiteral("MostrarIVA")) == QLatin1String("Si");
    r.columnas = {{
        {QStringLiteral("Artículo"), 1500, false, 13},
        {QStringLiteral("Descripción"), 2900, false, 40},
        {QStringLiteral(" "), 2, true, 0},
        {QStringLiteral(" "), 2, false, 0},
        {QStringLiteral(" "), 2, false, 0},
        {QStringLiteral("Cantidad"), 900, true, 14},
        {QStringLiteral("Precio"), 1000, true, 14},
        {QStringLiteral("Dto."), 600, true, 14},
        {QStringLiteral("Importe"), 1000, true, 0},
        {conIVA ? NombreImpuesto1() : QStringLiteral(" "), conIVA ? 400 : 2, true, 14},
        {QStringLiteral(" "), 2, true, 0}, // tickets carry no surcharge
    }};
    return r;
}

LineasDocumento::LineasDocumento(ReglasLineas reglas) : reglas_(std::move(reglas))
{
    limpiar();
}

// --- cells ----------------------------------------------------------------------------------------------------

QString LineasDocumento::celda(int fila, int columna) const
{
    if (fila < 1 || fila > filas() || columna < 0 || columna >= kColumnasLinea)
        return QString();
    return filas_[static_cast<size_t>(fila - 1)][static_cast<size_t>(columna)];
}

void LineasDocumento::ponerCelda(int fila, int columna, const QString& texto)
{
    if (fila < 1 || fila > filas() || columna < 0 || columna >= kColumnasLinea)
        return;
    filas_[static_cast<size_t>(fila - 1)][static_cast<size_t>(columna)] = texto;
}

const FilaLinea& LineasDocumento::linea(int fila) const
{
    return filas_.at(static_cast<size_t>(std::clamp(fila, 1, filas()) - 1));
}

void LineasDocumento::irA(int fila, int columna)
{
    tomarEditor();
    fila_ = std::clamp(fila, 1, filas());
    columna_ = std::clamp(columna, 0, kColumnasLinea - 1);
}

void LineasDocumento::limpiar()
{
    filas_.assign(1, FilaLinea{});
    fila_ = 1;
    columna_ = 0;
    editorVisible_ = false;
    editorConFoco_ = false;
    pista_ = 0;
    tomada_.reset();
    fueraDeLimite_ = false;
}

void LineasDocumento::ponerLineas(std::vector<FilaLinea> lineas)
{
    limpiar();
    if (!lineas.empty())
        filas_ = std::move(lineas);
}

void LineasDocumento::mostrarGuardadas(std::vector<FilaLinea> lineas)
{
    const bool conLineas = !lineas.empty();
    ponerLineas(std::move(lineas));
    if (conLineas)
        recalcular();
}

void LineasDocumento::vaciarFila(int fila)
{
    if (fila >= 1 && fila <= filas())
        filas_[static_cast<size_t>(fila - 1)] = FilaLinea{};
}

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
    if (columna_ == ColDescuento && !DescuentoEscrito(texto)) {
        // the cell keeps what it held; the Enter that closed the editor stays on it
        descuentoRechazado_ = true;
        colocacionFija_ = true;
        dlg::MsgBox(calculos::RechazoDescuento(), dlg::Icono::Informacion, dlg::Botones::Aceptar, reglas_.titulo);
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
    tomarEditor();
    editorConFoco_ = false;
    const bool descuento = descuentoRechazado_;
    rechazado_ = false;
    recalcular();
    descuentoRechazado_ = false;
    return !std::exchange(rechazado_, false) && !descuento;
}

bool LineasDocumento::calcularAdmitiendo(const std::function<bool()>& calcular)
{
    tomarEditor();
    const bool descuento = std::exchange(descuentoRechazado_, false);
    const std::optional<EdicionTomada> tomada = std::exchange(tomada_, std::nullopt);
    rechazado_ = descuento;
    bool calculado = false;
    try {
        calculado = calcular();
    } catch (const ErrorJurn&) {
        tomada_ = tomada; // nothing was computed: the edit is still the one to give back
        throw;
    }
    const bool antes = std::exchange(fueraDeLimite_, !calculado);
    if (!fueraDeLimite_)
        return rechazado_;
    bool devuelta = false;
    if (tomada) {
        ponerCelda(tomada->fila, tomada->columna, tomada->antes);
        fueraDeLimite_ = !calcular();
        devuelta = true;
    }
    // said when an amount is refused, and once for lines that already held one (a stored document)
    if (devuelta || !antes)
        dlg::MsgBox(calculos::RechazoImporte(), dlg::Icono::Informacion, dlg::Botones::Aceptar, reglas_.titulo);
    rechazado_ = descuento || devuelta;
    return rechazado_;
}

bool LineasDocumento::abrirCon(int longitud, int tecla, int pista)
{
    longitudEditor_ = longitud;
    if (pista >= 0)
        pista_ = pista;
    situar_editor(tecla);
    return editorVisible_;
}

void LineasDocumento::modificado() const
{
    if (alModificar)
        alModificar();
}

void LineasDocumento::recalcular() const
{
    if (alRecalcular)
        alRecalcular();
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
        return abrirCon(13, caracter, kPistaArticulo) ? AccionRejilla::FocoEditor : AccionRejilla::Ninguna;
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

AccionRejilla LineasDocumento::teclaAbajoRejilla(int tecla)
{
    if (tecla == kTeclaF4 && columna_ == ColArticulo)
        return abrirCon(13, kTeclaEspacio, kPistaArticulo) ? tecla_editor(tecla) : AccionRejilla::Ninguna;
    if (tecla == kTeclaF4 && columna_ == ColPrecio && reglas_.tarifaEnPrecio)
        return abrirCon(14, kTeclaEspacio, kPistaTarifa) ? tecla_editor(tecla) : AccionRejilla::Ninguna;
    if (tecla == kTeclaF9 && columna_ == ColArticulo && reglas_.cantidadF9)
        return abrirCon(13, kTeclaEspacio, kPistaArticulo) ? tecla_editor(tecla) : AccionRejilla::Ninguna;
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
        abrirCon(13, kTeclaEspacio, kPistaArticulo);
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
    switch (columna_) {
    case ColArticulo: {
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
        if (alAnadirArticulo)
            alAnadirArticulo(textoEditor_);
        else if (cargar_articulo(textoEditor_))
            recalcular();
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
    return abrirCon(13, kTeclaEspacio, kPistaArticulo);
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

// --- lines from the article master ----------------------------------------------------------------------------

namespace {

// What a line takes of its article, read whole before the row is written.
struct ArticuloLinea
{
    QString coste, precio;
    TasasLinea tasas;
    ExistenciasArticulo existencias; // the description too
};

// The article `referencia` priced for a line by `reglas`, the tariff and the tax regime; nothing when no article
// has the code. Raises ErrorJurn on a failed reading.
std::optional<ArticuloLinea> LeerArticulo(const QString& referencia, const ReglasLineas& reglas, int tarifa,
                                          const QString& regimen)
{
    db::Recordset rs = busqueda::detalle::AbrirPorClave(kArticulos);
    rs.seek(QStringLiteral("="), db::Variant(referencia));
    if (rs.noMatch())
        return std::nullopt;
    auto texto = [&](const QString& campo) { return Formato(rs.field(campo)); };
    ArticuloLinea a;
    a.coste = Dinero(ValSimple(texto(reglas.campoCoste)));
    QString campoPrecio = QStringLiteral("Ultimo Precio Compra");
    if (reglas.precioDeTarifa)
        campoPrecio = QStringLiteral("PVP %1").arg(tarifa >= 2 && tarifa <= 9 ? tarifa : 1);
    a.precio = Dinero(ValSimple(texto(campoPrecio)));
    a.existencias = LeerExistencias(rs);
    a.tasas = LeerTasas(db::Variant(ValLargo(texto(QStringLiteral("Tipo Impuesto")))), regimen);
    return a;
}

} // namespace

bool LineasDocumento::cargar_articulo(const QString& referencia)
{
    if (referencia.isEmpty() || !pulsado_intro) {
        irA(fila_, ColArticulo);
        return false;
    }
    std::optional<ArticuloLinea> a;
    try {
        a = LeerArticulo(referencia, reglas_, TarifaCliente, ImpuestosCliente);
    } catch (const ErrorJurn& e) {
        codigoNoLeido(e);
        return false;
    }
    if (!a) {
        irA(fila_, ColArticulo);
        const QString cantidad = celda(fila_, ColCantidad);
        vaciarFila(fila_);
        ponerCelda(fila_, ColCantidad, cantidad);
        os::Pitido();
        if (alta_articulo()) {
            reponer_editor = true;
            ponerCelda(fila_, ColArticulo, textoEditor_);
        } else {
            textoEditor_.clear();
        }
        // The article column stays current, ready for another code.
        pulsado_intro = false;
        return false;
    }
    irA(fila_, ColDescripcion); // takes the editor into the article cell
    ponerCelda(fila_, ColDescripcion, a->existencias.descripcion);
    ponerCelda(fila_, ColCoste, a->coste);
    ponerCelda(fila_, ColCantidad, Formato(db::Variant(1.0f), FormatoCantidades));
    ponerCelda(fila_, ColPrecio, a->precio);
    ponerCelda(fila_, ColDescuento, Formato(db::Variant(0.0f), FormatoDescuento));
    ponerCelda(fila_, ColIVA, a->tasas.iva);
    ponerCelda(fila_, ColRE, a->tasas.re);
    irA(fila_, ColCantidad);
    if (reglas_.avisoStock)
        AvisarStock(referencia, a->existencias, 1.0f);
    return true;
}

void LineasDocumento::codigoNoLeido(const ErrorJurn& error)
{
    editorVisible_ = false; // its text is not taken into the cell
    editorConFoco_ = false;
    colocacionFija_ = false;
    pulsado_intro = false;
    columna_ = ColArticulo;
    pista_ = kPistaArticulo;
    MostrarError(error);
}

bool LineasDocumento::alta_articulo()
{
    // the caller has just sought the code and not found it: the question reads nothing more
    const QString referencia = textoEditor_;
    if (referencia.isEmpty())
        return false;
    const auto respuesta =
        dlg::MsgBox(QStringLiteral("El artículo con referencia %1 no existe.\n¿Desea darlo de alta?").arg(referencia),
                    dlg::Icono::Pregunta, dlg::Botones::SiNo, QStringLiteral("Artículos"),
                    reglas_.altaConNo ? dlg::Predeterminado::Segundo : dlg::Predeterminado::Primero);
    if (respuesta != dlg::Respuesta::Si) {
        textoEditor_.clear();
        return false;
    }
    try {
        dlg::PonerCursorEspera(); // the article window puts the pointer back when it has loaded
        QWidget* ventana =
            ventanas::Abrir(QStringLiteral("frmArticulos"), {{QStringLiteral("AltaRapida"), referencia}});
        if (!ventana)
            throw ErrorJurn(91,
                            QStringLiteral("No se puede abrir la ventana 'frmArticulos': no existe en el programa"));
        return true;
    } catch (const ErrorJurn& e) {
        dlg::QuitarCursorEspera();
        MostrarError(e);
        return false;
    }
}

void LineasDocumento::busca_stock(const QString& cantidad)
{
    const float q = ValSimple(cantidad);
    irA(fila_, ColArticulo);
    const QString referencia = celda(fila_, ColArticulo);
    if (reglas_.avisoStock && !referencia.isEmpty())
        avisoStock(referencia, q);
    irA(fila_, ColCantidad);
}

void LineasDocumento::avisoStock(const QString& referencia, float cantidad)
{
    try {
        db::Recordset rs = busqueda::detalle::AbrirPorClave(kArticulos);
        rs.seek(QStringLiteral("="), db::Variant(referencia));
        if (rs.noMatch())
            return;
        const ExistenciasArticulo e = LeerExistencias(rs);
        rs.close();
        AvisarStock(referencia, e, cantidad);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

// --- lines ----------------------------------------------------------------------------------------------------

void LineasDocumento::nuevo_articulo()
{
    tomarEditor();
    // A new line never splits the rows of an included delivery note: it goes below the last of them.
    if (filaDeNota(fila_))
        while (fila_ < filas() && celda(fila_ + 1, ColNota) == celda(fila_, ColNota) && !inicioNota(fila_ + 1))
            ++fila_;
    const size_t nueva = static_cast<size_t>(fila_); // index of row fila_ + 1
    filas_.insert(filas_.begin() + static_cast<std::ptrdiff_t>(std::min(nueva, filas_.size())), FilaLinea{});
    fila_ += 1;
    columna_ = ColArticulo;
    pulsado_intro = false;
    pista_ = kPistaArticulo;
    modificado();
    recalcular();
}

void LineasDocumento::eliminar_articulo()
{
    tomarEditor();
    if (filaDeNota(fila_))
        return;
    const int r = fila_;
    if (filas() == 1)
        vaciarFila(1);
    else
        filas_.erase(filas_.begin() + (r - 1));
    fila_ = std::min(r, filas());
    columna_ = ColArticulo;
    pista_ = kPistaArticulo;
    modificado();
    recalcular();
}

// --- totals ---------------------------------------------------------------------------------------------------

namespace {

// The rows of the tax-bases grid: the page's rows, each RE on the row of its IVA, and the exempt amount on a row
// of its own (rate 0) when the document has one; one empty row when there is none.
std::vector<FilaBase> FilasBases(const PieDocumento& p)
{
    std::vector<FilaBase> bases;
    // a row of lines with RE and no IVA shows no IVA
    auto tasa = [](float t) { return t != 0 ? Tasa(t) : QString(); };
    auto cuota = [](float t, double c) { return t != 0 ? Dinero(c) : QString(); };
    for (const FilaImpuestos& f : p.filas)
        bases.push_back({Dinero(f.base), tasa(f.porcentajeIVA), cuota(f.porcentajeIVA, f.cuotaIVA),
                         tasa(f.porcentajeRE), cuota(f.porcentajeRE, f.cuotaRE)});
    if (p.exento != 0)
        bases.push_back({Dinero(p.exento), Tasa(0), Dinero(0.0), {}, {}});
    if (bases.empty())
        bases.emplace_back();
    return bases;
}

} // namespace

TotalesLineas LineasDocumento::calcular_totales(DocumentoTotales cabecera, bool retencion)
{
    const int filaAntes = fila_;
    const int columnaAntes = columna_;
    irA(fila_, columna_); // what the editor holds belongs to the lines
    TotalesDocumento g;
    const bool rechazado = calcularAdmitiendo([&] {
        cabecera.lineas = lineasComoSeGuardaran();
        g = TotalesComoSeGuardara(cabecera);
        return !g.fueraDeLimite;
    });
    // the page of the stored document, as it will print
    const PieDocumento& p = g.pie;

    TotalesLineas t;
    t.importeRechazado = rechazado;
    t.fueraDeLimite = g.fueraDeLimite;
    // nothing is shown of figures that cannot hold it
    if (!g.fueraDeLimite) {
        t.importes[1] = Dinero(p.suma);
        t.importes[2] = Dinero(p.dtosLineales);
        t.importes[3] = Dinero(p.importeDtoPP);
        t.importes[4] = Dinero(p.sumaNeto);
        t.importes[5] = Dinero(p.baseImponible);
        t.importes[6] = Dinero(p.importeIVA);
        t.importes[7] = Dinero(p.importeRE);
        t.importes[8] = TextoTotal(g);
        if (retencion)
            t.importes[13] = Dinero(p.retencion);
        t.importes[14] = Dinero(p.exento);
        t.importes[15] = Dinero(p.gastos);
        t.importes[16] = Dinero(p.portes);
        if (g.descuentoDeAlbaranes)
            t.descuentoPP = Formato(db::Variant(g.porcentajeDtoPP), FormatoDescuento);
    }
    escribir_importes();
    t.bases = FilasBases(p);
    fila_ = filaAntes;
    columna_ = columnaAntes;
    return t;
}

void LineasDocumento::escribir_importes()
{
    for (int f = 1; f <= filas(); ++f) {
        const float q = ValSimple(celda(f, ColCantidad));
        const float p = ValSimple(celda(f, ColPrecio));
        const float d = ValSimple(celda(f, ColDescuento));
        const float g = p * q;
        ponerCelda(f, ColImporte, Dinero(g - d * g / 100.0f));
    }
}

bool LineasDocumento::filaVacia(int fila) const
{
    const FilaLinea& l = linea(fila);
    if (!l[ColArticulo].isEmpty() || !l[ColDescripcion].isEmpty() || filaDeNota(fila))
        return false;
    // the amount is the totals' own writing, never typed
    return std::all_of(std::begin(kCifrasLinea), std::end(kCifrasLinea),
                       [&](const CifraLinea& c) { return ValSimple(l[size_t(c.columna)]) == 0; });
}

int LineasDocumento::primeraReferenciaAlbaran() const
{
    for (int f = 1; f <= filas(); ++f)
        if (!filaDeNota(f) && EsLineaAlbaran(db::Variant(celda(f, ColArticulo))))
            return f;
    return 0;
}

int LineasDocumento::primerDescuentoRechazado() const
{
    for (int f = 1; f <= filas(); ++f)
        if (!filaDeNota(f) && !DescuentoEscrito(celda(f, ColDescuento)))
            return f;
    return 0;
}

std::vector<LineaTotales> LineasDocumento::lineasComoSeGuardaran() const
{
    std::vector<LineaTotales> lineas;
    lineas.reserve(filas_.size());
    for (int f = 1; f <= filas(); ++f) {
        if (filaDeNota(f)) {
            if (inicioNota(f)) {
                LineaTotales referencia;
                referencia.albaran = ValLargo(celda(f, ColNota).mid(7));
                lineas.push_back(referencia);
            }
            continue;
        }
        if (filaVacia(f))
            continue;
        const FilaLinea& l = filas_[size_t(f - 1)];
        auto valor = [&](int columna) { return db::Variant(ValSimple(l[size_t(columna)])); };
        lineas.push_back(
            {std::nullopt, valor(ColCantidad), valor(ColPrecio), valor(ColDescuento), valor(ColIVA), valor(ColRE)});
    }
    return lineas;
}

} // namespace documentos
