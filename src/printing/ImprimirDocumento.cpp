#include "printing/ImprimirDocumento.h"

#include "calculations/ApoyoCalculos.h"
#include "calculations/TotalDocumento.h"
#include "calculations/TotalesDocumento.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/Impresoras.h"
#include "common/MostrarError.h"
#include "common/modVariablesPublicas.h"
#include "platform/print/Printer.h"
#include "platform/print/Printers.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"
#include "printing/CabeceraDocumento.h"
#include "printing/CamposCabecera.h"
#include "printing/CamposDetalle.h"
#include "printing/CamposPie.h"
#include "printing/DispositivosTPV.h"
#include "printing/ImpresionFormato.h"
#include "printing/PaginaDocumento.h"
#include "printing/RejillaTicket.h"
#include "printing/TicketDocumento.h"
#include "printing/TicketInmediato.h"

#include <cmath>
#include <functional>
#include <optional>

using impresion::FilasLeidas;
using impresion::FormatoDocumento;
using impresion::LineaDocumento;
using impresion::Paso;
using tpv::FilaFormato;

namespace {

bool gEnCurso = false;

void Informar(const QString& texto)
{
    dlg::MsgBox(texto, dlg::Icono::Informacion, dlg::Botones::Aceptar, settings::TituloAplicacion());
}

// The printer that was current when the job began, with its font, styles and colour.
struct EstadoImpresora
{
    bool hay = false;
    QString nombre;
    print::Fuente fuente;
    QColor color;
};

EstadoImpresora GuardarImpresora()
{
    EstadoImpresora e;
    if (print::Printer* p = tpv::ImpresoraActual()) {
        e.hay = true;
        e.nombre = p->DeviceName();
        e.fuente = p->Fuente();
        e.fuente.tamano = std::nearbyint(e.fuente.tamano); // kept as a whole number of points
        e.color = p->ForeColor();
    }
    return e;
}

void DevolverImpresora(const EstadoImpresora& e)
{
    if (!e.hay)
        return;
    const QList<print::PrinterInfo> instaladas = print::Printers();
    int indice = -1;
    for (int i = 0; i < instaladas.size(); ++i)
        if (instaladas[i].DeviceName == e.nombre)
            indice = i; // the last of that name, as the choice of a ticket model
    if (indice >= 0 && indice != print::CurrentPrinterIndex())
        tpv::Saltar([&] { print::SetCurrentPrinter(indice); });
    tpv::Ceder();
    print::Printer* p = tpv::ImpresoraActual();
    if (!p)
        return;
    p->setFontName(e.fuente.nombre);
    tpv::Saltar([&] { p->setFontSize(e.fuente.tamano); });
    p->setFontBold(e.fuente.negrita);
    p->setFontItalic(e.fuente.cursiva);
    p->setFontUnderline(e.fuente.subrayado);
    p->setForeColor(e.color);
}

// A failed job leaves nothing half printed on the page printer.
void AnularDocumento()
{
    if (print::Printer* p = tpv::ImpresoraActual()) {
        try {
            p->KillDoc();
        } catch (const ErrorJurn&) {
            // the document is dropped whatever the device answered
        }
    }
}

// The kind of the delivery notes an invoice format reads, by the last two letters of its "Fichero": the sales
// notes for "...Venta", the purchase notes for anything else.
QString TipoAlbaranes(const QString& fichero)
{
    return fichero.endsWith(QStringLiteral("ta"), Qt::CaseSensitive) ? QStringLiteral("Albaranes de Venta")
                                                                     : QStringLiteral("Albaranes de Compra");
}

// One job of ImprimirDocumento once the format, the printer and the record are known.
class Trabajo
{
public:
    Trabajo(const FormatoDocumento& f, int32_t numero, const db::Recordset& cabecera, const TotalesDocumento& totales,
            print::Printer* impresora, const tpv::DestinoTicket& destino)
        : f_(f), numero_(numero), cabecera_(cabecera), totales_(totales), impresora_(impresora), destino_(destino)
    {
        if (!f_.ticket && impresora_)
            pagina_.emplace(*impresora_, f_, numero_);
    }

    void Detalle(const FilasLeidas& lineas);
    void Pie(bool sinCorte);
    // A sending to the ticket printer, held until the job has read everything it prints: a busy file met on the
    // way leaves nothing of the ticket sent. A page needs none: its printer keeps the page until the job ends.
    void Enviar(std::function<void()> envio)
    {
        if (envio)
            envios_.push_back(std::move(envio));
    }
    void EnviarTodo()
    {
        for (const auto& envio : envios_)
            envio();
    }

private:
    using TextoElemento = std::function<QString(const FilaFormato&)>;

    void LineaOrdinaria(const LineaDocumento& linea);
    void Albaran(const db::Variant& articulo);
    // One detail row, each element's text given by `texto`: a composed line on the ticket printer, or the
    // elements of the current row of the page and the end of that row.
    void Fila(const TextoElemento& texto);

    const FormatoDocumento& f_;
    int32_t numero_;
    const db::Recordset& cabecera_;
    const TotalesDocumento& totales_;
    print::Printer* impresora_;
    tpv::DestinoTicket destino_;
    std::optional<impresion::PaginaDocumento> pagina_;
    std::vector<FilaFormato> detalle_;
    std::vector<std::function<void()>> envios_;
};

void Trabajo::Detalle(const FilasLeidas& lineas)
{
    if (lineas.empty())
        return;
    detalle_ = tpv::FilasDeSeccion(f_.codigo, QStringLiteral("Detalle"));
    for (size_t i = 0; i < lineas.size(); ++i) {
        const LineaDocumento linea{&lineas, i};
        const db::Variant& articulo = linea.campo(QStringLiteral("Articulo"));
        if (EsLineaAlbaran(articulo))
            Albaran(articulo);
        else
            LineaOrdinaria(linea);
    }
}

void Trabajo::Fila(const TextoElemento& texto)
{
    if (f_.ticket) {
        if (!detalle_.empty())
            Enviar([destino = destino_, linea = impresion::ComponerLineaTicket(detalle_, f_, texto),
                    ultimo = detalle_.back()] { impresion::EnviarLineaTicket(destino, linea, ultimo); });
        return;
    }
    if (!pagina_)
        return;
    for (const FilaFormato& e : detalle_)
        pagina_->ElementoDetalle(e, texto(e));
    pagina_->FinFila();
}

void Trabajo::LineaOrdinaria(const LineaDocumento& linea)
{
    const impresion::CamposDetalle campos(linea, f_);
    Fila([&](const FilaFormato& e) { return campos.Texto(e); });
}

void Trabajo::Albaran(const db::Variant& articulo)
{
    const QString tipo = TipoAlbaranes(f_.fichero);
    const int32_t nota = ValLargo(articulo.texto().mid(7));
    const auto cabeceraNota = tpv::BuscarRegistro(QStringLiteral("Cabecera ") + tipo, db::Variant(nota));
    if (!cabeceraNota)
        return;
    const QString encabezado = QStringLiteral("Albarán nº ") + Formato(db::Variant(nota)) + QStringLiteral(" del ") +
                               tpv::CampoFormateado(&*cabeceraNota, QStringLiteral("Fecha"));
    // A ticket shows a note as its one row, composed like any line of the ticket.
    if (f_.ticket || !f_.detalleExpandido) {
        QString total;
        tpv::Saltar([&] { total = TotalDocumento(nota, tipo, QString(), QStringLiteral("Total")); });
        Fila([&](const FilaFormato& e) { return impresion::TextoFilaAlbaran(e, encabezado, total); });
        return;
    }
    if (!pagina_)
        return;
    FilasLeidas lineas;
    const QString tablaLineas = QStringLiteral("Lineas ") + tipo;
    Paso([&] { lineas = impresion::LeerLineas(tablaLineas, tablaLineas, nota); });
    if (lineas.empty())
        return;
    for (const FilaFormato& e : detalle_) {
        if (e.campo != u"Descripcion")
            continue;
        pagina_->EncabezadoAlbaran(e, encabezado);
        pagina_->FinFila();
        break;
    }
    for (size_t i = 0; i < lineas.size(); ++i)
        LineaOrdinaria(LineaDocumento{&lineas, i});
}

void Trabajo::Pie(bool sinCorte)
{
    const std::vector<FilaFormato> pie = tpv::FilasDeSeccion(f_.codigo, QStringLiteral("Pie"));
    tpv::RejillaTicket rejilla(MaximoVertical(pie));
    tpv::Ceder();
    if (pie.empty())
        return; // no footer: no grid and no paper cut
    impresion::CamposPie campos(f_, numero_, &cabecera_, totales_, pie);
    if (!f_.ticket) {
        for (const FilaFormato& e : pie)
            if (pagina_)
                pagina_->ElementoPie(e, [&] { return campos.Texto(e); });
        return;
    }
    QStringList textos;
    for (const FilaFormato& e : pie)
        textos << campos.Texto(e);
    for (int linea : impresion::LineasSinExento(pie, textos))
        rejilla.Omitir(linea);
    for (size_t i = 0; i < pie.size(); ++i)
        rejilla.Colocar(pie[i].elemento, textos[qsizetype(i)]);
    Enviar(
        [destino = destino_, rejilla, sinCorte]() mutable { impresion::EnviarPieTicket(destino, rejilla, sinCorte); });
}

// Chooses and checks the printer of the format; false, after telling why, when it cannot print.
bool ElegirImpresora(const FormatoDocumento& f, const tpv::DestinoTicket& destino)
{
    const bool windows = !f.ticket || destino.ruta == tpv::RutaTicket::Windows;
    if (windows && !HayImpresoras()) {
        AvisoSinImpresora();
        return false;
    }
    if (!f.ticket)
        return true;
    if (destino.ruta == tpv::RutaTicket::Windows) {
        // Only the very printer of the model: a till ticket never goes to another one.
        try {
            tpv::ImpresoraDelModelo(destino.modelo);
        } catch (const ErrorJurn& e) {
            Informar(e.descripcion());
            return false;
        }
        tpv::Ceder();
        return true;
    }
    if (!ComprobarImpresoraTickets()) {
        Informar(QStringLiteral("Impresora de tickets no conectada o fuera de línea."));
        return false;
    }
    return true;
}

void PrepararPagina(print::Printer& p, const FormatoDocumento& f)
{
    p.setScaleMode(print::ScaleMode::Centimetros);
    if (f.ticket || f.paginaPropia)
        return;
    Paso([&] { p.setWidth(std::nearbyint(double(f.ancho.toSingle()) * print::kTwipsPorCm)); });
    Paso([&] { p.setHeight(std::nearbyint(double(f.alto.toSingle()) * print::kTwipsPorCm)); });
}

// False when the printer refused the job or the document's amounts are beyond what its figures hold (already told
// to the user): nothing printed, and the caller must not take it for a print that went through. Nothing to print
// (no such format or record) is no refusal.
bool Imprimir(int32_t formato, int32_t numero, bool soloPie, bool sinCorte, bool flagCabecera)
{
    const auto rsFormato = tpv::BuscarRegistro(QStringLiteral("Formatos Impresion Documentos"), db::Variant(formato));
    if (!rsFormato)
        return true;
    FormatoDocumento f = impresion::LeerFormatoDocumento(*rsFormato);
    f.codigo = formato;
    const std::optional<QString> tabla = tpv::TablaDeFichero(f.fichero);
    if (!tabla)
        return true;
    const tpv::DestinoTicket destino = tpv::DestinoImpresoraTickets();
    if (!ElegirImpresora(f, destino))
        return false;
    const auto cabecera = tpv::BuscarRegistro(*tabla, db::Variant(numero));
    if (!cabecera)
        return true;
    const bool documento = tpv::EsTipoDocumento(f.fichero);
    FilasLeidas lineas;
    TotalesDocumento totales;
    if (documento) {
        Paso([&] { lineas = impresion::LeerLineas(QStringLiteral("Lineas ") + f.fichero, *tabla, numero); });
        tpv::Saltar([&] { CalcularTotalesDocumento(numero, f.fichero, totales, false, QString(), false); });
        // no page of figures that cannot hold its amounts: refused before anything is printed
        if (totales.fueraDeLimite) {
            Informar(calculos::RechazoImporte());
            return false;
        }
    }

    print::Printer* impresora = tpv::ImpresoraActual();
    if (impresora)
        PrepararPagina(*impresora, f);
    Trabajo trabajo(f, numero, *cabecera, totales, impresora, destino);
    if (!soloPie) {
        trabajo.Enviar(PrepararCabeceraDocumento(formato, numero, flagCabecera));
        if (documento)
            trabajo.Detalle(lineas);
    }
    if (documento)
        trabajo.Pie(sinCorte);
    trabajo.EnviarTodo();
    if (impresora)
        Paso([&] { impresora->EndDoc(); });
    return true;
}

} // namespace

bool ImprimiendoDocumento()
{
    return gEnCurso;
}

int32_t NumeroCopias(const QString& texto)
{
    const int32_t n = ValLargo(texto);
    return n > 0 ? n : 1;
}

std::optional<int32_t> NumeroRegistro(const QString& texto)
{
    try {
        return db::Variant(texto).toLong();
    } catch (const ErrorJurn&) {
        return std::nullopt;
    }
}

bool ImprimirDocumento(int32_t formato, int32_t numero, bool soloPie, bool sinCorte, bool flagCabecera)
{
    if (gEnCurso) {
        Informar(QStringLiteral("Se está imprimiendo otro documento. Espere a que termine y vuelva a intentarlo."));
        return false;
    }
    gEnCurso = true;
    struct Fin
    {
        ~Fin() { gEnCurso = false; }
    } fin;

    gNumeroPagina = 1;
    const EstadoImpresora estado = GuardarImpresora();
    std::optional<ErrorJurn> fallo;
    bool aceptado = false;
    try {
        aceptado = Imprimir(formato, numero, soloPie, sinCorte, flagCabecera);
    } catch (const impresion::FalloTrabajo& f) {
        fallo = f.error();
    } catch (const ErrorJurn& e) {
        fallo = e;
    }
    if (fallo)
        AnularDocumento();
    DevolverImpresora(estado);
    // the footer ends a ticket printed as it was rung up, on a printer its header made current
    if (soloPie)
        DevolverImpresoraTicket();
    if (fallo)
        MostrarError(*fallo);
    return aceptado && !fallo;
}
