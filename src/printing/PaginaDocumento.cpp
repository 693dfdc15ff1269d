#include "printing/PaginaDocumento.h"

#include "common/FiltroTeclas.h"
#include "common/FormatoValores.h"
#include "common/ImprimirLista.h"
#include "common/modVariablesPublicas.h"
#include "platform/print/EtiquetaMedida.h"
#include "platform/print/Printer.h"
#include "printing/CabeceraDocumento.h"
#include "printing/ColorDesdeNombre.h"
#include "printing/ImpresionFormato.h"

namespace impresion {

namespace {

// Positions come from single-precision fields: a row that ends at the limit within this margin ends on it.
constexpr double kHolguraCm = 1e-4;

const QString kContinua = QStringLiteral("Continua en la siguiente pagina ....");

bool Derecha(const tpv::FilaFormato& e)
{
    return e.elemento.alineacion == u"Derecha";
}

} // namespace

PaginaDocumento::PaginaDocumento(print::Printer& impresora, const FormatoDocumento& formato, int32_t numero)
    : p_(impresora), f_(formato), numero_(numero)
{
}

// The rows of the detail are as far apart as the element's size says, in points of 28 twips; an element stored
// without a size (empty or 0) spaces them by the size of the font it prints in, so that its rows never print
// over one another. The element's font is applied first.
void PaginaDocumento::ColocarEnFila(const tpv::FilaFormato& e)
{
    Paso([&] { p_.setCurrentX(e.horizontal.toSingle()); });
    Paso([&] {
        double puntos = e.elemento.tamano.sinValor() ? 0 : e.elemento.tamano.toSingle();
        if (puntos <= 0)
            puntos = p_.FontSize();
        p_.setCurrentY(f_.altoCabecera.toSingle() + puntos * 28.0 / 567.0 * (fila_ - 1));
    });
}

void PaginaDocumento::Imprimir(const QString& texto, bool derecha)
{
    if (derecha) {
        print::EtiquetaMedida& eti = EtiquetaMedidaComun();
        eti.setCaption(texto);
        p_.setCurrentX(p_.CurrentX() - 1.1 * eti.Width());
    }
    Paso([&] { p_.Print(texto); });
}

void PaginaDocumento::ElementoDetalle(const tpv::FilaFormato& e, const QString& texto)
{
    tpv::AplicarFuente(p_, e.elemento);
    ColocarEnFila(e);
    Imprimir(texto, Derecha(e));
}

void PaginaDocumento::EncabezadoAlbaran(const tpv::FilaFormato& e, const QString& texto)
{
    tpv::ElementoTicket estilo;
    estilo.fuente = e.elemento.fuente;
    estilo.tamano = e.elemento.tamano;
    estilo.color = e.elemento.color;
    estilo.negrita = estilo.cursiva = estilo.subrayado = db::Variant::null(); // left as they are
    tpv::AplicarFuente(p_, estilo);
    p_.setFontBold(true);
    ColocarEnFila(e);
    Imprimir(texto, false);
}

void PaginaDocumento::FinFila()
{
    bool salto = false;
    Paso([&] { salto = p_.CurrentY() > f_.LimitePie() + kHolguraCm; });
    if (!salto) {
        ++fila_;
        return;
    }
    Paso([&] {
        p_.setCurrentY(p_.CurrentY() + 2);
        p_.setCurrentX(p_.ScaleWidth() - 8);
        p_.Print(kContinua);
    });
    ++gNumeroPagina;
    fila_ = 1;
    p_.NewPage();
    ImprimirCabeceraDocumento(f_.codigo, numero_, false);
}

void PaginaDocumento::ElementoPie(const tpv::FilaFormato& e, const std::function<QString()>& texto)
{
    double limite = 0;
    Paso([&] { limite = f_.LimitePie(); });
    Paso([&] { p_.setCurrentX(e.horizontal.toSingle()); });
    Paso([&] { p_.setCurrentY(limite + e.vertical.toSingle()); });
    tpv::AplicarFuente(p_, e.elemento);
    if (const auto trazo = tpv::TrazoDeCampo(e.campo)) {
        Paso([&] {
            p_.Line(p_.CurrentX(), p_.CurrentY(), e.finHorizontal.toSingle(), limite + e.finVertical.toSingle(),
                    ColorDesdeNombre(Formato(e.elemento.color)), *trazo);
        });
        return;
    }
    // A value that reads as zero leaves the page blank, whatever its format.
    const QString t = texto();
    if (t.isEmpty() || (EsImporte(t) && ValSimple(t) == 0))
        return;
    Imprimir(t, Derecha(e));
}

} // namespace impresion
