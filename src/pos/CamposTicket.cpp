#include "pos/ControladorTicket.h"

#include "calculations/ApoyoCalculos.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "pos/TotalesTicket.h"

#include <utility>

// The till's header fields: the focus and its hints, what is typed into them, their leave steps, and the edit in
// progress taken in before a command goes on.
namespace tpv {

using namespace documentos;

namespace {

// The name of staff code `codigo` as its label shows it: the name, " ¡¡ NO EXISTE !! " for a code no staff has, nothing
// for no code. A file another copy holds now leaves it unnamed at once, the clerk's key never kept waiting for it: the
// code is checked when the clerk leaves it.
QString NombreDependiente(const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return {};
    try {
        const db::EsperaBloqueo sinEspera(busqueda::detalle::Empresa(), 0);
        return LeerTextoCodigo(QStringLiteral("Dependientes"), db::Variant(ValLargo(codigo)), QStringLiteral("Nombre"),
                               false, true);
    } catch (const ErrorJurn&) {
        return {};
    }
}

} // namespace

void ControladorTicket::enfocado(int control)
{
    foco_ = control;
    confirmado_ = false;
    if (control == 20 && calculos::DescuentoAdmitido(ValSimple(p_.campo(20))))
        descuentoPP_ = p_.campo(20);
    if (control != kFocoRejilla && control != kFocoEditor)
        p_.lineas.apagarPistas();
}

int ControladorTicket::pista() const
{
    if (foco_ == kFocoRejilla || foco_ == kFocoEditor)
        return p_.lineas.pista();
    return foco_ == 4 ? 4 : 0;
}

void ControladorTicket::cambiarCampo(int indice, const QString& texto)
{
    QString& actual = p_.campos[indice];
    if (actual == texto)
        return;
    actual = texto;
    confirmado_ = false;
    if (indice == 0)
        numeroTecleado_ = true;
    // a staff code typed is the clerk's, checked by the window when it is left: no longer one to read, and its name
    // is the one beside it from now on, never the last clerk's
    if (indice == 4) {
        dependienteSinLeer_ = false;
        p_.nombres[4] = NombreDependiente(texto);
    }
    marcarModificado(true);
}

void ControladorTicket::cambiarFormaPago(const QString& forma)
{
    if (p_.formaPago == forma)
        return;
    p_.formaPago = forma;
    marcarModificado(true);
}

void ControladorTicket::campoDejado(int indice)
{
    dejarCampo(indice);
}

bool ControladorTicket::dejarCampo(int indice)
{
    switch (indice) {
    case 0:
        numeroDejado();
        break;
    case 4:
        p_.lineas.irA(p_.lineas.fila(), ColArticulo);
        break;
    case 20:
        if (!descuentoAdmitido(20))
            return false;
        if (!p_.campo(20).isEmpty())
            cambiarCampo(20, Formato(db::Variant(ValSimple(p_.campo(20))), FormatoDescuento));
        lineas_.calcular_totales();
        totalEnVisor();
        break;
    case 21:
        if (!descuentoAdmitido(21))
            return false;
        importeDescuentoDejado();
        break;
    case 22:
        // an amount handed over beyond what the program keeps is refused: the box gets the TOTAL back
        if (!calculos::TecleadoEnLimite(p_.campo(22))) {
            terminarArmado_ = false;
            mensaje(calculos::RechazoImporte());
            p_.campos[22] = p_.importes[8];
            lineas_.calcular_cambio();
            return false;
        }
        if (!p_.campo(22).isEmpty())
            cambiarCampo(22, Formato(db::Variant(ValTecleado(p_.campo(22), gTipoMoneda)), gTipoMoneda));
        lineas_.calcular_cambio();
        if (std::exchange(terminarArmado_, false))
            terminar(false);
        break;
    default:
        break;
    }
    return true;
}

bool ControladorTicket::descuentoAdmitido(int indice)
{
    float porcentaje = ValSimple(p_.campo(20));
    if (indice == 21) {
        const float bruto = ValSimple(p_.importes[1]);
        // without a gross sum the amount gives no percentage, and the one the box holds stays
        if (bruto == 0)
            return true;
        porcentaje = ValSimple(p_.campo(21)) * 100.0f / bruto;
    }
    if (calculos::DescuentoAdmitido(porcentaje))
        return true;
    mensaje(calculos::RechazoDescuento());
    if (indice == 20)
        p_.campos[20] = descuentoPP_;
    p_.campos[21] = CalcularTotalesTicket(p_.lineas, p_.campo(20)).importeDtoPP;
    return false;
}

void ControladorTicket::numeroDejado()
{
    if (std::exchange(busquedaPendiente_, false))
        return;
    // Only a number typed shows a stored ticket. The focus also passes through the box on its own (the window system
    // gives it the keys for a moment when the cell editor closes, at every scan), and that reads nothing: no save
    // question, no message of a busy file in the middle of a sale.
    if (!numeroTecleado_)
        return;
    const int32_t numero = ValLargo(p_.campo(0));
    if (p_.campo(0).isEmpty() || !ExisteRegistro(textos_[0], db::Variant(numero)))
        return;
    // A stored number typed over a new ticket shows that ticket: what was being typed is saved or dropped first.
    if (comprobar_modificado())
        return;
    creando_ = false;
    mostrarEn([&] {
        if (!situar(numero))
            return false;
        hayRegistros_ = true;
        return true;
    });
}

void ControladorTicket::importeDescuentoDejado()
{
    if (!p_.campo(21).isEmpty())
        cambiarCampo(21, Formato(db::Variant(ValTecleado(p_.campo(21), gTipoMoneda)), gTipoMoneda));
    const float bruto = ValSimple(p_.importes[1]);
    // only an amount typed gives the percentage: the one the percentage gives, passed through, changes nothing
    if (bruto != 0 && p_.campo(21) != CalcularTotalesTicket(p_.lineas, p_.campo(20)).importeDtoPP)
        cambiarCampo(20, Formato(db::Variant(ValSimple(p_.campo(21)) * 100.0f / bruto), FormatoDescuento));
    lineas_.calcular_totales();
    totalEnVisor();
}

void ControladorTicket::totalEnVisor()
{
    lineas_.mostrarVisor(QStringLiteral("TOTAL"), p_.importes[8]);
    vista_.procesarEventos();
}

bool ControladorTicket::confirmarEdicion()
{
    LineasDocumento& l = p_.lineas;
    if (foco_ == kFocoEditor && l.editorVisible()) {
        lineas_.olvidarLeido();
        return l.confirmarEditor(); // what the cell editor holds, into its cell and the totals
    }
    if (foco_ == 4)
        return vista_.confirmarCampo(4); // the staff code's check is the window's
    if ((foco_ == 20 || foco_ == 21 || foco_ == 22) && !std::exchange(confirmado_, true)) {
        const bool armado = std::exchange(terminarArmado_, false);
        const bool admitido = dejarCampo(foco_);
        terminarArmado_ = armado;
        if (!admitido) {
            confirmado_ = false;
            return false;
        }
    }
    return true;
}

bool ControladorTicket::confirmarParaGuardar()
{
    return confirmarEdicion() && lineas_.leerCodigosSinLeer() && leerCodigosTrasPrecio();
}

} // namespace tpv
