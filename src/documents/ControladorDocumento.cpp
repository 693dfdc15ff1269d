#include "documents/ControladorDocumento.h"

#include "calculations/ApoyoCalculos.h"
#include "common/BusquedaControles.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/Singular.h"
#include "common/TrasGuardar.h"
#include "common/modVariablesPublicas.h"
#include "documents/AlbaranesFacturados.h"
#include "documents/ConversionDocumentos.h"
#include "documents/StockArticulos.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogos.h"

#include "platform/os/Reloj.h"

#include <QScopedValueRollback>

namespace documentos {

namespace {

using busqueda::detalle::AbrirPorClave;
using busqueda::detalle::Empresa;

// The header fields a kind may have, with the table field and how its text is stored. A kind reads and writes
// those of its list (TipoDocumento::campos); field 21, the prompt-payment amount, is computed and not stored.
enum class Clase
{
    Texto,
    Largo,
    Fecha,
    Simple
};
struct CampoCabecera
{
    int indice;
    const char* nombre; // nullptr: the party, or the supplier-reference field of the kind (3)
    Clase clase;
};

const CampoCabecera kCampos[] = {
    {0, "Numero", Clase::Largo},         {1, "Fecha", Clase::Fecha},         {3, nullptr, Clase::Texto},
    {4, nullptr, Clase::Largo},          {5, "Observaciones", Clase::Texto}, {8, "Forma de Pago", Clase::Largo},
    {11, "Razon Social", Clase::Texto},  {12, "Domicilio", Clase::Texto},    {13, "Codigo Postal", Clase::Largo},
    {14, "Poblacion", Clase::Texto},     {15, "Provincia", Clase::Texto},    {17, "Telefono", Clase::Texto},
    {20, "Descuento PP", Clase::Simple}, {23, "Documento", Clase::Texto},    {27, "Retencion", Clase::Simple},
};

// The stored fields of the kind: (field, its name in the header table).
std::vector<std::pair<const CampoCabecera*, QString>> CamposGuardados(const TipoDocumento& t)
{
    std::vector<std::pair<const CampoCabecera*, QString>> campos;
    for (const CampoCabecera& c : kCampos) {
        if (!t.tieneCampo(c.indice))
            continue;
        const QString nombre = c.nombre        ? QString::fromLatin1(c.nombre)
                               : c.indice == 4 ? t.campoTercero()
                                               : t.campoReferencia();
        if (!nombre.isEmpty())
            campos.emplace_back(&c, nombre);
    }
    return campos;
}

db::Variant ValorDe(Clase clase, const QString& texto)
{
    switch (clase) {
    case Clase::Largo:
        return db::Variant(ValLargo(texto));
    case Clase::Fecha:
        return ValFecha(texto);
    case Clase::Simple:
        return db::Variant(ValSimple(texto));
    case Clase::Texto:
        break;
    }
    return db::Variant(texto);
}

// Whether two texts of a code field name the same code: the same text, or the same whole number other than 0.
bool MismoCodigo(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const int32_t n = ValLargo(a);
    return n != 0 && n == ValLargo(b);
}

// How a stored header value is shown in its field.
QString TextoDe(int indice, const db::Variant& valor)
{
    if (indice == 13)
        return FormatoCodigoPostal(valor);
    if (indice == 8)
        return TextoCodigoOpcional(valor);
    if (indice == 20 || indice == 27)
        return Formato(valor, FormatoDescuento);
    return Formato(valor);
}

} // namespace

ControladorDocumento::ControladorDocumento(const QString& nombreDocumento, Lado lado)
    : ControladorDocumento(configurar_documento(nombreDocumento, lado),
                           lado == Lado::Venta ? ReglasLineas::DocumentosVenta() : ReglasLineas::DocumentosCompra())
{
}

ControladorDocumento::ControladorDocumento(TipoDocumento tipo, ReglasLineas reglas)
    : tipo_(std::move(tipo)), lineas_(std::move(reglas))
{
    lineas_.alModificar = [this] { marcar(); };
    lineas_.alRecalcular = [this] { calcular_totales(); };
    limpiar_pantalla();
}

ControladorDocumento::~ControladorDocumento() = default;

void ControladorDocumento::cargar()
{
    rs_ = AbrirPorClave(tipo_.tablaCabecera());
    hay_registros_ = rs_.recordCount() != 0;
    formatos_.clear();
    db::Recordset f = Empresa().openRecordset(
        QStringLiteral("SELECT * FROM [Formatos Impresion Documentos] WHERE [Fichero]=? ORDER BY [Codigo]"),
        db::TipoRecordset::Snapshot, {db::Variant(tipo_.nombre)});
    for (; !f.eof(); f.moveNext())
        formatos_ << Formato(f.field(QStringLiteral("Codigo"))) + QStringLiteral(" - ") +
                         Formato(f.field(QStringLiteral("Descripcion")));
    f.close();
    lineas_.pulsado_intro = false;
    lineas_.TarifaCliente = 1;
    lineas_.ImpuestosCliente = QStringLiteral("I");
    if (hay_registros_)
        rs_.moveLast();
    mostrar_registro();
}

EstadoDocumento ControladorDocumento::estado() const
{
    if (anadiendo_)
        return EstadoDocumento::Anadiendo;
    if (!mostrado_)
        return EstadoDocumento::Vacio;
    return modificado_ ? EstadoDocumento::Modificado : EstadoDocumento::Mostrando;
}

QString ControladorDocumento::campo(int indice) const
{
    const auto it = campos_.find(indice);
    return it == campos_.end() ? QString() : it->second;
}

QString ControladorDocumento::nombre(int indice) const
{
    const auto it = nombres_.find(indice);
    return it == nombres_.end() ? QString() : it->second;
}

void ControladorDocumento::mensaje(const QString& texto) const
{
    dlg::MsgBox(texto, dlg::Icono::Informacion, dlg::Botones::Aceptar, tipo_.nombre);
}

// --- edits ----------------------------------------------------------------------------------------------------

void ControladorDocumento::marcar()
{
    if (!modificado_ && !anadiendo_ && mostrado_)
        modificado_ = true;
}

void ControladorDocumento::ponerCampo(int indice, const QString& texto)
{
    QString& actual = campos_[indice];
    if (actual == texto)
        return;
    actual = texto;
    marcar();
}

void ControladorDocumento::cambiarCampo(int indice, const QString& texto)
{
    // what the prompt-payment boxes held before the user typed in them, for a discount they refuse
    if (indice == 20 || indice == 21)
        antesDeTeclear_.try_emplace(indice, campo(indice));
    ponerCampo(indice, texto);
}

void ControladorDocumento::cambiarMarca(bool marca)
{
    if (marca_ == marca)
        return;
    marca_ = marca;
    marcar();
}

// --- showing --------------------------------------------------------------------------------------------------

void ControladorDocumento::limpiar_pantalla()
{
    campos_.clear();
    for (int i : tipo_.campos())
        campos_[i] = QString();
    nombres_ = {{4, QString()}, {8, QString()}};
    marca_ = false;
    gastos_ = portes_ = db::Variant();
    terceroTomado_.reset();
    destino_ = tipo_.destinos.value(0);
    lineas_.limpiar();
    totales_ = TotalesLineas{};
    totales_.bases.emplace_back();
    hayTotales_ = totalesPendientes_ = false;
    marcasSinLeer_.reset();
    antesDeTeclear_.clear();
    propuesto_.clear();
    limpiarAnexos();
}

// A stored document as the editor shows it, read whole before anything of it is put on screen.
struct DocumentoLeido
{
    int32_t numero = 0;
    std::map<int, QString> campos;
    bool marca = false;
    std::vector<FilaLinea> lineas;
    db::Variant gastos;
    db::Variant portes;
    QString nombreTercero;
    QString nombrePago;
    int32_t tarifa = 1;
    QString impuestos = QStringLiteral("I");
};

void ControladorDocumento::tarifaDelTercero(const db::Variant& codigo, DocumentoLeido& d) const
{
    db::Recordset rs = AbrirPorClave(tipo_.tablaTercero());
    rs.seek(QStringLiteral("="), codigo);
    if (rs.noMatch())
        return;
    const QString impuestos = Formato(rs.field(QStringLiteral("Impuestos")));
    if (!impuestos.isEmpty())
        d.impuestos = impuestos;
    if (tipo_.lado == Lado::Venta) {
        const int32_t tarifa = ValLargo(Formato(rs.field(QStringLiteral("Tarifa"))));
        d.tarifa = tarifa == 0 ? 1 : tarifa;
    }
}

std::vector<FilaLinea> ControladorDocumento::leerLineas(int32_t numero)
{
    return LeerLineas(tipo_.tablaLineas(), numero);
}

DocumentoLeido ControladorDocumento::leerRegistro()
{
    DocumentoLeido d;
    d.numero = rs_.field(tipo_.campoClave()).toLong();
    for (const auto& [c, nombre] : CamposGuardados(tipo_))
        d.campos[c->indice] = TextoDe(c->indice, rs_.field(nombre));
    const db::Variant tercero = rs_.field(tipo_.campoTercero());
    if (rs_.fieldExists(QStringLiteral("Gastos")))
        d.gastos = rs_.field(QStringLiteral("Gastos"));
    if (rs_.fieldExists(QStringLiteral("Portes")))
        d.portes = rs_.field(QStringLiteral("Portes"));
    if (!tipo_.campoMarca.isEmpty()) {
        const db::Variant v = rs_.field(tipo_.campoMarca);
        d.marca = !v.sinValor() && v.toBool();
    }
    d.lineas = leerLineas(d.numero);
    tarifaDelTercero(tercero, d);
    d.nombreTercero = LeerTextoCodigo(tipo_.tablaTercero(), tercero, QStringLiteral("Razon Social"), false, true);
    d.nombrePago = LeerNombreCodigoOpcional(QStringLiteral("Formas de Pago"), d.campos[8], QStringLiteral("Nombre"));
    leerAnexos(d.numero);
    return d;
}

void ControladorDocumento::mostrar_registro()
{
    foco_ = -1;
    if (!hay_registros_) {
        limpiar_pantalla();
        modificado_ = anadiendo_ = mostrado_ = false;
        return;
    }
    // Everything is read first: a document that fails half-way is never left on screen to be saved over.
    DocumentoLeido d;
    try {
        // the neighbours follow this one even when it cannot be read whole
        marca_registro_ = rs_.field(tipo_.campoClave()).toLong();
        d = leerRegistro();
    } catch (const ErrorJurn& e) {
        limpiar_pantalla();
        modificado_ = anadiendo_ = mostrado_ = false;
        MostrarError(e);
        return;
    }
    ponerRegistro(std::move(d));
}

void ControladorDocumento::ponerRegistro(DocumentoLeido d)
{
    limpiar_pantalla();
    marca_registro_ = d.numero;
    for (const auto& [indice, texto] : d.campos)
        campos_[indice] = texto;
    marca_ = d.marca;
    terceroTomado_ = campos_[4];
    gastos_ = d.gastos;
    portes_ = d.portes;
    lineas_.TarifaCliente = d.tarifa;
    lineas_.ImpuestosCliente = d.impuestos;
    nombres_[4] = d.nombreTercero;
    nombres_[8] = d.nombrePago;
    // What the totals rewrite while the document is put on screen is no change of it.
    modificado_ = anadiendo_ = mostrado_ = false;
    lineas_.mostrarGuardadas(std::move(d.lineas));
    mostrarAnexos();
    mostrado_ = true;
}

bool ControladorDocumento::situar(int32_t numero)
{
    rs_.seek(QStringLiteral("="), db::Variant(numero));
    return !rs_.noMatch();
}

// The one before `numero` or, when none is, the one after: the documents left when it has gone.
bool ControladorDocumento::situarVecino(int32_t numero)
{
    rs_.seek(QStringLiteral("<"), db::Variant(numero));
    if (rs_.noMatch())
        rs_.seek(QStringLiteral(">"), db::Variant(numero));
    hay_registros_ = !rs_.noMatch();
    return hay_registros_;
}

// Shows document `numero` or, when it has gone, its nearest neighbour; none left empties the editor. Only a
// document read whole takes the place of the screen: a reading that fails raises with the editor as it was, still
// holding what it showed and knowing which stored document that is.
void ControladorDocumento::mostrarEn(int32_t numero)
{
    if (!situar(numero) && !situarVecino(numero)) {
        limpiar_pantalla();
        modificado_ = anadiendo_ = mostrado_ = false;
        return;
    }
    ponerRegistro(leerRegistro());
}

// --- leaving fields -------------------------------------------------------------------------------------------

void ControladorDocumento::campoDejado(int indice)
{
    rechazado_ = -1;
    switch (indice) {
    case 0:
        validarNumero();
        break;
    case 4:
        aplicarTercero();
        break;
    case 20:
        validarDescuento();
        break;
    case 21:
        validarImporteDescuento();
        break;
    default:
        break;
    }
}

bool ControladorDocumento::validarNumero()
{
    const QString texto = campo(0);
    if (!anadiendo_ || texto.isEmpty() || !ExisteRegistro(tipo_.tablaCabecera(), db::Variant(ValLargo(texto))))
        return false;
    // until the stored document is read whole the editor goes on adding, and its save says the number is taken
    try {
        if (!situar(ValLargo(texto)))
            return false;
        ponerRegistro(leerRegistro());
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return false;
    }
    return true;
}

void ControladorDocumento::aplicarTercero()
{
    rechazado_ = -1;
    const QString codigo = campo(4);
    const QString nombre = this->nombre(4);
    const bool venta = tipo_.lado == Lado::Venta;
    // Passing through the field changes nothing: the document keeps its own address, discount and payment. The
    // code is what the field stores: "007" over "7" is the same party.
    if (terceroTomado_ && MismoCodigo(*terceroTomado_, codigo))
        return;
    const bool conocido = !codigo.isEmpty() && !nombre.isEmpty() && nombre != kNoExiste;
    // a code not found is checked again when it is left again (a quick creation may have added it)
    terceroTomado_ = conocido || codigo.isEmpty() ? std::optional<QString>(codigo) : std::nullopt;
    if (!conocido) {
        if (venta)
            for (int i : {11, 12, 13, 14, 15, 17})
                ponerCampo(i, QString());
        lineas_.TarifaCliente = 1;
        lineas_.ImpuestosCliente = QStringLiteral("I");
        ponerCampo(20, venta ? Formato(db::Variant(int32_t(0)), FormatoDescuento) : QStringLiteral("0"));
        ponerCampo(8, QString());
        nombres_[8].clear();
        calcular_totales();
        return;
    }
    try {
        db::Recordset rs = AbrirPorClave(tipo_.tablaTercero());
        rs.seek(QStringLiteral("="), db::Variant(ValLargo(codigo)));
        if (rs.noMatch())
            return;
        auto texto = [&](const char* campo) { return Formato(rs.field(QString::fromLatin1(campo))); };
        if (venta) {
            ponerCampo(11, texto("Razon Social"));
            ponerCampo(12, texto("Domicilio"));
            ponerCampo(13, FormatoCodigoPostal(rs.field(QStringLiteral("Codigo Postal"))));
            ponerCampo(14, texto("Poblacion"));
            ponerCampo(15, texto("Provincia"));
            ponerCampo(17, texto("Telefono 1"));
            const int32_t tarifa = ValLargo(texto("Tarifa"));
            lineas_.TarifaCliente = tarifa == 0 ? 1 : tarifa;
        }
        const QString impuestos = texto("Impuestos");
        lineas_.ImpuestosCliente = impuestos.isEmpty() ? QStringLiteral("I") : impuestos;
        // a discount beyond 100 % (an older file, an import) is not taken: the box keeps its own, as when typed
        const QString descuento = Formato(db::Variant(ValSimple(texto("Descuento PP"))), FormatoDescuento);
        if (DescuentoEscrito(descuento))
            ponerCampo(20, descuento);
        else
            rechazado_ = 20;
        ponerCampo(8, TextoCodigoOpcional(rs.field(QStringLiteral("Forma de Pago"))));
        rs.close();
        nombres_[8] = NombreCodigoOpcional(QStringLiteral("Formas de Pago"), campo(8), QStringLiteral("Nombre"));
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
    calcular_totales();
    if (rechazado_ == 20)
        mensaje(calculos::RechazoDescuento());
}

bool ControladorDocumento::validarDescuento()
{
    const std::optional<QString> antes = tomarTecleado(20);
    const QString texto = campo(20);
    const QString descuento = Formato(db::Variant(ValSimple(texto)), FormatoDescuento);
    if (antes && !DescuentoEscrito(descuento))
        return rechazarDescuento(20, *antes);
    if (!texto.isEmpty())
        ponerCampo(20, descuento);
    calcular_totales();
    return true;
}

bool ControladorDocumento::validarImporteDescuento()
{
    const std::optional<QString> antes = tomarTecleado(21);
    const QString texto = campo(21);
    if (!texto.isEmpty())
        ponerCampo(21, Formato(db::Variant(ValSimple(texto)), gTipoMoneda));
    const float suma = ValSimple(totales_.importes[1]);
    if (suma != 0) {
        // an amount beyond Suma is a discount beyond the whole
        const QString descuento = Formato(db::Variant(ValSimple(campo(21)) * 100.0f / suma), FormatoDescuento);
        if (antes && !DescuentoEscrito(descuento))
            return rechazarDescuento(21, *antes);
        ponerCampo(20, descuento);
    }
    calcular_totales();
    return true;
}

std::optional<QString> ControladorDocumento::tomarTecleado(int indice)
{
    rechazado_ = -1;
    const auto it = antesDeTeclear_.find(indice);
    if (it == antesDeTeclear_.end())
        return std::nullopt;
    const QString antes = it->second;
    antesDeTeclear_.erase(it);
    // a text typed and put back as it was is no input to check
    if (antes == campo(indice))
        return std::nullopt;
    return antes;
}

bool ControladorDocumento::rechazarDescuento(int indice, const QString& antes)
{
    campos_[indice] = antes;
    rechazado_ = indice;
    mensaje(calculos::RechazoDescuento());
    return false;
}

void ControladorDocumento::calcular_totales()
{
    try {
        totales_ = lineas_.calcular_totales(cabeceraComoSeGuardara(), tipo_.conRetencion);
    } catch (const ErrorJurn& e) {
        // a delivery note of the document met a busy file: the figures stay as they were, and are computed again
        // before a save writes from them
        if (!EsBloqueo(e))
            throw;
        totalesPendientes_ = true;
        if (!releyendoGuardado_)
            MostrarError(e);
        return;
    }
    totalesPendientes_ = false;
    ponerTotales();
}

void ControladorDocumento::ponerTotales()
{
    hayTotales_ = true;
    if (totales_.descuentoPP)
        ponerCampo(20, *totales_.descuentoPP);
    // The amount is computed, not stored: writing it is no change of the document.
    if (tipo_.tieneCampo(21))
        campos_[21] = totales_.importes[3];
    trasTotales();
}

DocumentoTotales ControladorDocumento::cabeceraComoSeGuardara() const
{
    DocumentoTotales d;
    d.tipo = tipo_.nombre;
    d.numero = anadiendo_ ? 0 : marca_registro_;
    d.descuentoPP = db::Variant(ValSimple(campo(20)));
    d.gastos = gastos_;
    d.portes = portes_;
    if (tipo_.tieneCampo(27))
        d.retencion = db::Variant(ValSimple(campo(27)));
    return d;
}

// --- saving ---------------------------------------------------------------------------------------------------

bool ControladorDocumento::confirmar_guardar()
{
    return confirmar(preguntarGuardar(), false);
}

bool ControladorDocumento::salir()
{
    // leaving the window with changes always asks: the invoices too, whose other commands ask only about a new one
    return confirmar(anadiendo_ || modificado_, true);
}

bool ControladorDocumento::confirmar(bool preguntar, bool cerrando)
{
    if (!preguntar)
        return true;
    switch (dlg::MsgBox(tipo_.textoModificado, dlg::Icono::Pregunta, dlg::Botones::SiNoCancelar, tipo_.nombre)) {
    case dlg::Respuesta::Si:
        return guardar() == ResultadoGuardar::Guardado;
    case dlg::Respuesta::No:
        // the edits are dropped: the stored document comes back before the command goes on, so that a busy file
        // stops it with the edits still pending, as a failed save does; a window that closes needs no reading
        return cerrando || descartar();
    default:
        return false;
    }
}

bool ControladorDocumento::facturadoGuardado()
{
    return CampoSiNo(tipo_.tablaCabecera(), db::Variant(marca_registro_), QStringLiteral("Facturado")).value_or(false);
}

ResultadoGuardar ControladorDocumento::comprobarGuardar()
{
    foco_ = -1;
    if (!anadiendo_ && !modificado_)
        return ResultadoGuardar::SinCambios;
    // an empty number of a new document (its proposal met a busy file) is proposed again by the save
    for (int i : {1, 4}) {
        if (CampoObligatorio(campo(i), tipo_.etiqueta(i), tipo_.nombre)) {
            foco_ = i;
            return ResultadoGuardar::Rechazado;
        }
    }
    // a number or a code pasted with a letter in it would be stored as another number
    for (int i : {0, 4, 8}) {
        if ((i != 0 || anadiendo_) && CampoNoEntero(campo(i), tipo_.etiqueta(i), tipo_.nombre)) {
            foco_ = i;
            return ResultadoGuardar::Rechazado;
        }
    }
    if (referenciaEscrita())
        return ResultadoGuardar::Rechazado;
    if (situarDescuentoRechazado()) {
        mensaje(calculos::RechazoDescuento());
        return ResultadoGuardar::Rechazado;
    }
    if (totales_.fueraDeLimite) {
        mensaje(calculos::RechazoImporte());
        foco_ = kFocoLineas;
        return ResultadoGuardar::Rechazado;
    }
    if (!anadiendo_) {
        if (cambiosRechazados())
            return ResultadoGuardar::Rechazado;
    } else if (!numeroVacio() && !numeroPropuesto() && numeroEnUso(ValLargo(campo(0)))) {
        // the number the editor proposed, taken since by another copy, gives way inside the transaction
        rechazarNumero();
        return ResultadoGuardar::Rechazado;
    }
    return ResultadoGuardar::Guardado;
}

bool ControladorDocumento::numeroPropuesto() const
{
    return !propuesto_.isEmpty() && campo(0) == propuesto_;
}

void ControladorDocumento::rechazarNumero()
{
    mensaje(QStringLiteral("Este número ya existe."));
    campos_[0] = propuesto_ = siguienteNumero();
    foco_ = 0;
}

bool ControladorDocumento::referenciaEscrita()
{
    // Stored, such a code would read as a delivery note included in the document: billed again, and freed by
    // whatever deletes this document. Only the rows of a note the document really includes are written so.
    const int f = lineas_.primeraReferenciaAlbaran();
    if (f == 0)
        return false;
    mensaje(RechazoReferenciaAlbaran(f, lineas_.celda(f, ColArticulo)));
    lineas_.irA(f, ColArticulo);
    foco_ = kFocoLineas;
    return true;
}

bool ControladorDocumento::situarDescuentoRechazado()
{
    const std::optional<int> fila = DescuentoRechazado(lineas_, campo(20));
    if (!fila)
        return false;
    if (*fila == 0) {
        foco_ = 20;
        return true;
    }
    lineas_.irA(*fila, ColDescuento);
    foco_ = kFocoLineas;
    return true;
}

bool ControladorDocumento::cambiosRechazados()
{
    if (!tipo_.esAlbaran)
        return false;
    // unticking the box frees a note only when no invoice holds it any more
    if ((marca_ && facturadoGuardado()) || FacturaQueIncluye(tipo_.lado, marca_registro_)) {
        mensaje(tipo_.textoNoModificar());
        return true;
    }
    return false;
}

bool ControladorDocumento::numeroEnUso(int32_t numero)
{
    return HayRegistro(tipo_.tablaCabecera(), db::Variant(numero));
}

bool ControladorDocumento::numeroVacio() const
{
    return campo(0).trimmed().isEmpty();
}

QString ControladorDocumento::siguienteNumero()
{
    return SiguienteCodigo(tipo_.tablaCabecera());
}

bool ControladorDocumento::eliminacionRechazada()
{
    if (!tipo_.esAlbaran)
        return false;
    // a note an invoice holds would leave that invoice without its lines
    if ((marca_ && facturadoGuardado()) || FacturaQueIncluye(tipo_.lado, marca_registro_)) {
        mensaje(tipo_.textoNoEliminar());
        return true;
    }
    return false;
}

ResultadoGuardar ControladorDocumento::guardar()
{
    if (lineas_.editorVisible() || totalesPendientes_) {
        // what was typed last counts, in the checks, the lines and the totals the save may write from
        lineas_.tomarEditor();
        calcular_totales();
        if (totalesPendientes_)
            return ResultadoGuardar::Fallido;
        // an amount or a discount refused (and said so) gave its cell back: nothing of it is saved
        if (totales_.importeRechazado) {
            foco_ = kFocoLineas;
            return ResultadoGuardar::Rechazado;
        }
    }
    try {
        const ResultadoGuardar r = comprobarGuardar();
        if (r != ResultadoGuardar::Guardado)
            return r;
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return ResultadoGuardar::Fallido;
    }
    const bool proponer = anadiendo_ && numeroVacio();
    const bool propuesto = anadiendo_ && numeroPropuesto();
    int32_t numero = anadiendo_ ? ValLargo(campo(0)) : marca_registro_;
    const QString tecleado = campo(0);
    bool enUso = false;
    const ResultadoGuardar r = GrabarDocumento(rs_, anadiendo_ ? std::nullopt : std::optional(numero), [&] {
        // Empty (its proposal met a busy file), or the proposal another copy has taken since it was made: the next
        // free number, read inside the transaction that writes it. A number typed is the user's, and is refused.
        if (proponer || (anadiendo_ && numeroEnUso(numero))) {
            if (!proponer && !propuesto) {
                enUso = true;
                return false;
            }
            const QString siguiente = siguienteNumero();
            if (siguiente.isEmpty())
                return false;
            campos_[0] = siguiente;
            numero = ValLargo(siguiente);
        }
        grabar_registro(numero);
        return true;
    });
    if (r != ResultadoGuardar::Guardado) {
        campos_[0] = tecleado;
        if (r == ResultadoGuardar::Rechazado)
            rechazarGrabacion(enUso);
        return r;
    }
    trasGrabar(numero);
    // the number the user saw is not the one stored: said once, now that it is
    if (propuesto && numero != ValLargo(tecleado))
        mensaje(QStringLiteral("El nº ") + tecleado + QStringLiteral(" lo ha tomado ") +
                (EsMasculino(tipo_.nombre.section(u' ', 0, 0)) ? QStringLiteral("otro ") : QStringLiteral("otra ")) +
                tipo_.singular() + QStringLiteral(" mientras tanto.\nSe ha guardado con el nº ") +
                Formato(db::Variant(numero)) + QStringLiteral("."));
    trasGuardar();
    return ResultadoGuardar::Guardado;
}

void ControladorDocumento::rechazarGrabacion(bool enUso)
{
    if (!enUso) {
        // no number can follow the last one
        CampoObligatorio(QString(), tipo_.etiqueta(0), tipo_.nombre);
        foco_ = 0;
        return;
    }
    try {
        rechazarNumero();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

// The document is stored: whatever the readings that follow meet, the editor holds it as stored, under its
// number. Shown again only once committed, so that nothing waits on the screen with the transaction open; where
// it cannot be read again the screen keeps what was typed, which is what was stored.
void ControladorDocumento::trasGrabar(int32_t numero)
{
    hay_registros_ = true;
    marca_registro_ = numero;
    anadiendo_ = modificado_ = false;
    mostrado_ = true;
    terceroTomado_ = campos_[4];
    anexosGuardados();
    // the document is stored: a busy file met by its totals is no failure to tell
    QScopedValueRollback<bool> callado(releyendoGuardado_, true);
    const TotalesLineas guardados = totales_;
    LeerTrasGuardar([&] {
        if (situar(numero))
            ponerRegistro(leerRegistro());
    });
    // those totals could not be computed again: the lines shown are those stored, and the figures the save wrote
    // from them are theirs
    if (totalesPendientes_) {
        totales_ = guardados;
        totalesPendientes_ = false;
        ponerTotales();
    }
}

void ControladorDocumento::grabar_registro(int32_t numero)
{
    grabarCabecera();
    const std::vector<LineaStock> guardadas = lineasConStock(numero);
    Empresa().execute(
        QStringLiteral("DELETE FROM %1 WHERE [Numero]=?").arg(db::Database::quoteIdentifier(tipo_.tablaLineas())),
        {db::Variant(numero)});
    const std::vector<LineaStock> nuevas = grabarLineas(numero);
    if (tipo_.mueveStock)
        MovimientoStock(tipo_.signoEntrada(), tipo_.preciosCompra).rehacer(guardadas, nuevas);
    grabarAnexos(numero);
}

// The stored lines of document `numero` that move stock, as the stock sees them: none for a kind that moves
// none; a delivery-note reference line is no article and moves nothing.
std::vector<LineaStock> ControladorDocumento::lineasConStock(int32_t numero) const
{
    if (!tipo_.mueveStock)
        return {};
    std::vector<LineaStock> lineas = LineasGuardadas(tipo_.tablaLineas(), numero);
    std::erase_if(lineas, [](const LineaStock& l) { return EsLineaAlbaran(db::Variant(l.articulo)); });
    return lineas;
}

void ControladorDocumento::grabarCabecera()
{
    // marks a conversion wrote and the screen could not read are kept as stored, unless the user has changed them
    const bool documentoSinLeer = marcasSinLeer_ && campo(23) == marcasSinLeer_->documento;
    const bool marcaSinLeer = marcasSinLeer_ && marca_ == marcasSinLeer_->marca;
    for (const auto& [c, nombre] : CamposGuardados(tipo_))
        if (c->indice != 23 || !documentoSinLeer)
            rs_.setField(nombre, ValorDe(c->clase, campo(c->indice)));
    if (!tipo_.campoMarca.isEmpty() && !marcaSinLeer)
        rs_.setField(tipo_.campoMarca, db::Variant(marca_));
    rs_.update();
}

std::vector<LineaStock> ControladorDocumento::grabarLineas(int32_t numero)
{
    std::vector<LineaStock> conStock;
    db::Recordset rs = Empresa().openRecordset(tipo_.tablaLineas(), db::TipoRecordset::Tabla);
    int32_t linea = 0;
    for (int f = 1; f <= lineas_.filas(); ++f) {
        // a row with nothing typed in it (the empty line proposed after the last) is no line
        if (lineas_.filaVacia(f))
            continue;
        FilaLinea l = lineas_.linea(f);
        if (lineas_.filaDeNota(f)) {
            // An included delivery note goes back as its one reference line; its own rows are not stored and
            // move nothing (the note moved the stock when it was saved).
            if (!lineas_.inicioNota(f))
                continue;
            FilaLinea referencia;
            referencia[ColArticulo] = l[ColNota];
            l = referencia;
        } else if (tipo_.mueveStock) {
            conStock.push_back(
                {l[ColArticulo], ValDoble(l[ColCantidad]), ValSimple(l[ColPrecio]), ValSimple(l[ColDescuento])});
        }
        GrabarLinea(rs, numero, ++linea, l);
    }
    return conStock;
}

// --- commands -------------------------------------------------------------------------------------------------

void ControladorDocumento::cancelar()
{
    descartar();
}

bool ControladorDocumento::descartar()
{
    if (!anadiendo_ && !modificado_)
        return true;
    if (anadiendo_ && !hay_registros_) {
        limpiar_pantalla();
        modificado_ = anadiendo_ = mostrado_ = false;
        return true;
    }
    try {
        mostrarEn(marca_registro_);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return false;
    }
    return true;
}

void ControladorDocumento::anadir()
{
    if (anadiendo_ || !confirmar_guardar())
        return;
    limpiar_pantalla();
    anadiendo_ = true;
    modificado_ = false;
    lineas_.pulsado_intro = false;
    campos_[1] = Formato(db::Variant(os::Hoy()));
    foco_ = 0;
    try {
        campos_[0] = propuesto_ = siguienteNumero();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void ControladorDocumento::eliminar()
{
    if (anadiendo_ || !mostrado_)
        return;
    const int32_t numero = marca_registro_;
    try {
        if (eliminacionRechazada())
            return;
        const QString pregunta = QStringLiteral("Confirma la eliminación  ") + tipo_.textos[2] + tipo_.singular() +
                                 QStringLiteral("\n nº ") + campo(0) + QStringLiteral(" de fecha ") + campo(1);
        if (dlg::MsgBox(pregunta, dlg::Icono::Pregunta, dlg::Botones::SiNo, tipo_.nombre) != dlg::Respuesta::Si)
            return;
        prepararEliminacion();
        {
            db::Transaccion t(Empresa());
            MovimientoStock(tipo_.signoEntrada(), false).devolver(lineasConStock(numero));
            eliminarAnexos(numero);
            for (const QString& tabla : {tipo_.tablaLineas(), tipo_.tablaCabecera()})
                Empresa().execute(
                    QStringLiteral("DELETE FROM %1 WHERE [Numero]=?").arg(db::Database::quoteIdentifier(tabla)),
                    {db::Variant(numero)});
            t.commit();
        }
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return;
    }
    trasEliminar(numero);
}

// Document `numero` is deleted: whatever the readings that follow meet, the editor no longer shows it as stored. Its
// nearest neighbour is shown; a busy file leaves the editor empty, and the moves go on from the deleted number.
void ControladorDocumento::trasEliminar(int32_t numero)
{
    limpiar_pantalla();
    modificado_ = anadiendo_ = mostrado_ = false;
    LeerTrasGuardar([&] {
        if (situarVecino(numero))
            ponerRegistro(leerRegistro());
    });
}

void ControladorDocumento::navegar(const std::function<void()>& mover)
{
    if (!hay_registros_ || !confirmar_guardar())
        return;
    try {
        mover();
        hay_registros_ = !rs_.eof();
        mostrar_registro();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void ControladorDocumento::primero()
{
    navegar([this] { rs_.moveFirst(); });
}

void ControladorDocumento::ultimo()
{
    navegar([this] { rs_.moveLast(); });
}

// Documents follow their numbers: the neighbour of the one last shown, staying on the first or the last.
void ControladorDocumento::anterior()
{
    navegar([this] {
        rs_.seek(QStringLiteral("<"), db::Variant(marca_registro_));
        if (rs_.noMatch())
            rs_.moveFirst();
    });
}

void ControladorDocumento::siguiente()
{
    navegar([this] {
        rs_.seek(QStringLiteral(">"), db::Variant(marca_registro_));
        if (rs_.noMatch())
            rs_.moveLast();
    });
}

void ControladorDocumento::buscar()
{
    if (!confirmar_guardar())
        return;
    try {
        const auto def = Empresa().tableDef(tipo_.tablaCabecera());
        const auto r =
            ElegirEnBuscar(tipo_.tablaCabecera(), def->campos.at(0).nombre, def->campos.at(1).nombre, false, QString());
        if (!r)
            return;
        if (situar(ValLargo(r->resultado1))) {
            hay_registros_ = true;
            mostrar_registro();
        } else {
            situar(marca_registro_);
        }
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void ControladorDocumento::imprimir(const QString& formato)
{
    if (formato.isEmpty() || estado() == EstadoDocumento::Vacio)
        return;
    if (anadiendo_) {
        mensaje(QStringLiteral("No existe ningun ") + tipo_.singular() +
                QStringLiteral(" activa.\nDebe de guardar la ") + tipo_.singular() +
                QStringLiteral(" que se está creando."));
        return;
    }
    if (!confirmar_guardar())
        return;
    try {
        EjecutarDialogo(QStringLiteral("frmImprimirDocumentos"),
                        {
                            {QStringLiteral("tabla"), tipo_.tablaCabecera()},
                            {QStringLiteral("CodigoFormato"), CodigoDeTexto(formato)},
                            {QStringLiteral("CodigoRegistro"), campo(0)},
                            {QStringLiteral("etiFormato2"), formato},
                        },
                        {});
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void ControladorDocumento::convertir()
{
    if (estado() == EstadoDocumento::Vacio)
        return;
    if (anadiendo_) {
        mensaje(QStringLiteral("No existe ningún ") + tipo_.singular() +
                QStringLiteral(" activo. Debe de guardar el ") + tipo_.singular() +
                QStringLiteral(" que se está añadiendo."));
        return;
    }
    if (destino_.isEmpty())
        return;
    try {
        // the stored mark decides, whatever the box shows: a note is never invoiced twice
        if (tipo_.esAlbaran && destino_ == tipo_.destinoFactura() && facturadoGuardado()) {
            mensaje(tipo_.textoNoConvertir());
            return;
        }
        GenerarDocumento(tipo_.nombre, ValLargo(campo(0)), destino_, 0);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return;
    }
    // a discount beyond 100 % the conversion refused (and said so) is the one on screen: its cell or box gets the
    // focus
    foco_ = -1;
    situarDescuentoRechazado();
    // The marks the conversion may have committed into the stored source, read as every reading after a commit, so
    // that a second invoice is refused and a later save keeps them; other changes on screen stay as they are. Until
    // they are read, the screen's are not the stored ones: a save leaves those as they are.
    marcasSinLeer_ = MarcasMostradas{marca_, campo(23)};
    LeerTrasGuardar([&] {
        db::Recordset rs = AbrirPorClave(tipo_.tablaCabecera());
        rs.seek(QStringLiteral("="), db::Variant(marca_registro_));
        if (rs.noMatch())
            return;
        const db::Variant marca = rs.field(QStringLiteral("Facturado"));
        marca_ = !marca.sinValor() && marca.toBool();
        campos_[23] = Formato(rs.field(QStringLiteral("Documento")));
        marcasSinLeer_.reset();
    });
}

void ControladorDocumento::mostrarNumero(const QString& numero)
{
    try {
        if (situar(ValLargo(numero))) {
            hay_registros_ = true;
            mostrar_registro();
            return;
        }
        if (mostrado_)
            situar(marca_registro_);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return;
    }
    mensaje(QStringLiteral("No se encontró ") + tipo_.textos[4] + tipo_.singular() + QStringLiteral(" con número ") +
            numero);
}

} // namespace documentos
