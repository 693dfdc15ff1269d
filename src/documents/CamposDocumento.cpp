#include "documents/ControladorDocumento.h"

#include "calculations/ApoyoCalculos.h"
#include "common/BusquedaControles.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/TrasGuardar.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"

// The document editor's header fields left (the number, the party, the prompt-payment percentage and amount) and the
// totals computed from the lines and the header.
namespace documentos {

namespace {

using busqueda::detalle::AbrirPorClave;

// Whether two texts of a code field name the same code: the same text, or the same whole number other than 0.
bool MismoCodigo(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const int32_t n = ValLargo(a);
    return n != 0 && n == ValLargo(b);
}

} // namespace

// What the header takes of a party, read whole before any of it is put on screen.
struct TerceroLeido
{
    QString nombre;
    std::map<int, QString> envio; // the sales header's delivery address and telephone, by field
    int32_t tarifa = 1;
    QString impuestos = QStringLiteral("I");
    std::optional<QString> descuento; // nothing: beyond 100 %, not taken
    QString formaPago;
    QString nombrePago;
};

namespace {

// Party `codigo` of the kind's side as the header takes it; nothing when no party has the code. Raises ErrorJurn on
// a failed reading, of the party or of its payment method's name.
std::optional<TerceroLeido> LeerTercero(const TipoDocumento& tipo, const QString& codigo)
{
    db::Recordset rs = AbrirPorClave(tipo.tablaTercero());
    rs.seek(QStringLiteral("="), db::Variant(ValLargo(codigo)));
    if (rs.noMatch())
        return std::nullopt;
    auto texto = [&](const char* campo) { return Formato(rs.field(QString::fromLatin1(campo))); };
    TerceroLeido t;
    t.nombre = texto("Razon Social");
    if (tipo.lado == Lado::Venta) {
        t.envio = {{11, t.nombre},
                   {12, texto("Domicilio")},
                   {13, FormatoCodigoPostal(rs.field(QStringLiteral("Codigo Postal")))},
                   {14, texto("Poblacion")},
                   {15, texto("Provincia")},
                   {17, texto("Telefono 1")}};
        const int32_t tarifa = ValLargo(texto("Tarifa"));
        t.tarifa = tarifa == 0 ? 1 : tarifa;
    }
    const QString impuestos = texto("Impuestos");
    if (!impuestos.isEmpty())
        t.impuestos = impuestos;
    // a discount beyond 100 % (an older file, an import) is not taken
    const QString descuento = Formato(db::Variant(ValSimple(texto("Descuento PP"))), FormatoDescuento);
    if (DescuentoEscrito(descuento))
        t.descuento = descuento;
    t.formaPago = TextoCodigoOpcional(rs.field(QStringLiteral("Forma de Pago")));
    rs.close();
    t.nombrePago = LeerNombreCodigoOpcional(QStringLiteral("Formas de Pago"), t.formaPago, QStringLiteral("Nombre"));
    return t;
}

} // namespace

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

void ControladorDocumento::aplicarTercero()
{
    rechazado_ = -1;
    const QString codigo = campo(4);
    // Passing through the field changes nothing: the document keeps its own address, discount and payment. The
    // code is what the field stores: "007" over "7" is the same party.
    if (terceroTomado_ && MismoCodigo(*terceroTomado_, codigo)) {
        terceroSinLeer_ = false;
        return;
    }
    // Everything is read before anything changes. A reading that fails leaves the header as it was and the party
    // unread, not taken: leaving the field again reads it, and so does a save before it stores anything.
    std::optional<TerceroLeido> leido;
    try {
        // the window's own check found no such party; an empty name may be a check that met a busy file
        if (!codigo.isEmpty() && nombre(4) != kNoExiste)
            leido = LeerTercero(tipo_, codigo);
    } catch (const ErrorJurn& e) {
        terceroSinLeer_ = true;
        rechazado_ = 4;
        MostrarError(e);
        return;
    }
    terceroSinLeer_ = false;
    // a code not found is checked again when it is left again (a quick creation may have added it)
    terceroTomado_ = leido || codigo.isEmpty() ? std::optional<QString>(codigo) : std::nullopt;
    const QString descuento = campo(20);
    if (leido)
        ponerTercero(*leido);
    else
        quitarTercero();
    const bool descuentoFicha = rechazado_ == 20;
    // the party is taken; a discount of its that would take the document beyond the limit is not
    calcularDevolviendo(20, campo(20) != descuento ? Campos{{20, descuento}} : Campos{});
    if (descuentoFicha)
        mensaje(RechazoDescuentoFicha(
            (tipo_.lado == Lado::Venta ? QStringLiteral("cliente ") : QStringLiteral("proveedor ")) +
            QString::number(ValLargo(codigo))));
}

void ControladorDocumento::ponerTercero(const TerceroLeido& t)
{
    nombres_[4] = t.nombre;
    if (tipo_.lado == Lado::Venta) {
        for (const auto& [indice, texto] : t.envio)
            ponerCampo(indice, texto);
        lineas_.TarifaCliente = t.tarifa;
    }
    lineas_.ImpuestosCliente = t.impuestos;
    // a discount beyond 100 % is not taken: the document has none of its own, as with a party that has none, and
    // never keeps the one of the party before
    ponerCampo(20, t.descuento.value_or(Formato(db::Variant(0.0f), FormatoDescuento)));
    if (!t.descuento)
        rechazado_ = 20;
    ponerCampo(8, t.formaPago);
    nombres_[8] = t.nombrePago;
}

void ControladorDocumento::quitarTercero()
{
    const bool venta = tipo_.lado == Lado::Venta;
    if (!campo(4).isEmpty())
        nombres_[4] = kNoExiste;
    if (venta)
        for (int i : {11, 12, 13, 14, 15, 17})
            ponerCampo(i, QString());
    lineas_.TarifaCliente = 1;
    lineas_.ImpuestosCliente = QStringLiteral("I");
    ponerCampo(20, venta ? Formato(db::Variant(int32_t(0)), FormatoDescuento) : QStringLiteral("0"));
    ponerCampo(8, QString());
    nombres_[8].clear();
}

ResultadoGuardar ControladorDocumento::leerTerceroSinLeer()
{
    if (!terceroSinLeer_)
        return ResultadoGuardar::Guardado;
    aplicarTercero();
    if (terceroSinLeer_ || totalesPendientes_) {
        foco_ = 4;
        return ResultadoGuardar::Fallido;
    }
    if (rechazado_ == 20) {
        foco_ = 20;
        return ResultadoGuardar::Rechazado;
    }
    return ResultadoGuardar::Guardado;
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
    return calcularDevolviendo(20, antes ? Campos{{20, *antes}} : Campos{});
}

bool ControladorDocumento::validarImporteDescuento()
{
    const std::optional<QString> antes = tomarTecleado(21);
    const QString porcentaje = campo(20);
    const QString texto = campo(21);
    if (!texto.isEmpty())
        ponerCampo(21, Formato(db::Variant(ValTecleado(texto, gTipoMoneda)), gTipoMoneda));
    const float suma = ValSimple(totales_.importes[1]);
    if (suma != 0) {
        // an amount beyond Suma is a discount beyond the whole
        const QString descuento = Formato(db::Variant(ValSimple(campo(21)) * 100.0f / suma), FormatoDescuento);
        if (antes && !DescuentoEscrito(descuento))
            return rechazarDescuento(21, *antes);
        ponerCampo(20, descuento);
    }
    return calcularDevolviendo(21, antes ? Campos{{21, *antes}, {20, porcentaje}} : Campos{});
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

bool ControladorDocumento::calcularDevolviendo(int indice, const Campos& antes)
{
    if (antes.empty()) {
        calcular_totales();
        return true;
    }
    bool devueltos = false;
    calcular_totales([&] {
        for (const auto& [i, texto] : antes)
            campos_[i] = texto;
        devueltos = true;
        return cabeceraComoSeGuardara();
    });
    if (devueltos)
        rechazado_ = indice;
    return !devueltos;
}

void ControladorDocumento::calcular_totales()
{
    calcular_totales({});
}

void ControladorDocumento::calcular_totales(const std::function<DocumentoTotales()>& devolver)
{
    try {
        totales_ = lineas_.calcular_totales(cabeceraComoSeGuardara(), tipo_.conRetencion, devolver);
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

} // namespace documentos
