#include "documents/ControladorDocumento.h"

#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogos.h"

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
    // what the boxes of figures held before the user typed in them, for a figure they refuse
    if (indice == 20 || indice == 21 || indice == 27)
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
    terceroSinLeer_ = false;
    destino_ = tipo_.destinos.value(0);
    lineas_.limpiar();
    totales_ = TotalesLineas{};
    totales_.bases.emplace_back();
    hayTotales_ = totalesPendientes_ = false;
    marcasSinLeer_.reset();
    antesDeTeclear_.clear();
    propuesto_.clear();
    leidas_ = {};
    limpiarAnexos();
}

// A stored document as the editor shows it, read whole before anything of it is put on screen.
struct DocumentoLeido
{
    int32_t numero = 0;
    std::map<int, QString> campos;
    bool marca = false;
    std::vector<FilaLinea> lineas;
    FilasDocumento leidas;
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

void ControladorDocumento::leerLinea(const db::Recordset& linea, std::vector<FilaLinea>& filas)
{
    filas.push_back(LineaGuardada(linea));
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
    // the rows a later save compares with the file are those shown, read once
    d.leidas =
        LeerFilasDocumento(rs_, tipo_.tablaLineas(), d.numero, [&](const db::Recordset& l) { leerLinea(l, d.lineas); });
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
    leidas_ = std::move(d.leidas);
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
    mostrarLeido();
}

void ControladorDocumento::mostrarLeido()
{
    ponerRegistro(leerRegistro());
}

// --- the header as the save writes it -------------------------------------------------------------------------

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

} // namespace documentos
