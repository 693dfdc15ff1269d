/*
 * Sends a document's detail lines and footer to the ticket printer, each as a job of its own.
 * ConTrabajoTicket opens the job, runs the caller's sending function and ends it, turning failures
 * into FalloTrabajo. Detail lines are composed first by ComponerLineaTicket and then sent; the
 * line numbers from LineasSinExento follow the footer grid's own numbering.
 */
#include "printing/TicketDocumento.h"

#include "common/modRutinasAPI.h"
#include "printing/CodigosTPV.h"
#include "printing/ImpresionFormato.h"
#include "printing/RejillaTicket.h"

#include <map>

namespace impresion {

void ConTrabajoTicket(const tpv::DestinoTicket& destino, const std::function<void(tpv::TrabajoTicket&)>& enviar)
{
    print::Printer* impresora = destino.ruta == tpv::RutaTicket::Windows ? tpv::ImpresoraActual() : nullptr;
    try {
        tpv::TrabajoTicket trabajo(destino, tpv::TrabajoTicket::Fallos::Lanzar, impresora);
        enviar(trabajo);
        // Ending the job inside the try makes a failure at this point surface as FalloTrabajo too.
        // It is skipped when sending has already thrown.
        trabajo.Terminar();
    } catch (const ErrorJurn& e) {
        throw FalloTrabajo(e);
    }
}

QString ComponerLineaTicket(const std::vector<tpv::FilaFormato>& detalle, const FormatoDocumento& formato,
                            const std::function<QString(const tpv::FilaFormato&)>& texto)
{
    std::vector<tpv::ElementoTicket> elementos;
    QStringList textos;
    for (const tpv::FilaFormato& e : detalle) {
        QString t = texto(e);
        if (e.campo == u"Descripcion" && t.size() > formato.longitudDescripcion)
            t.truncate(formato.longitudDescripcion);
        elementos.push_back(e.elemento);
        textos << t;
    }
    return tpv::ComponerLinea(elementos, textos);
}

void EnviarLineaTicket(const tpv::DestinoTicket& destino, const QString& linea, const tpv::FilaFormato& ultimo)
{
    // The pause comes before the job is opened, once per call, however many printed lines the text
    // splits into.
    Esperar(100); // the pace the ticket printers take lines at
    ConTrabajoTicket(destino, [&](tpv::TrabajoTicket& t) {
        if (t.ruta() == tpv::RutaTicket::Windows) {
            tpv::EnviarLinea(t, linea, ultimo.elemento);
            return;
        }
        bool grande = false;
        tpv::Saltar([&] { grande = !ultimo.elemento.tamano.sinValor() && ultimo.elemento.tamano.toDouble() > 10; });
        for (const QString& l : tpv::LineasCompuestas(linea))
            t.Linea(tpv::EnvolverLinea(l, grande, false, false));
    });
}

std::vector<int> LineasSinExento(const std::vector<tpv::FilaFormato>& pie, const QStringList& textos)
{
    struct Linea
    {
        bool exentoVacio = false;
        bool otroCampo = false;
    };
    std::map<int, Linea> lineas;
    for (size_t i = 0; i < pie.size(); ++i) {
        // LineaDe is the grid's own rounding, so the numbers match its lines. Elements without a
        // valid line gather under 0, which is discarded at the end.
        Linea& l = lineas[tpv::RejillaTicket::LineaDe(pie[i].elemento)];
        const QString& campo = pie[i].campo;
        // An "Exento" that does have text falls to the branch below and counts as another field,
        // which keeps its line. A text missing from the list reads as empty.
        if (campo == u"Exento" && textos.value(qsizetype(i)).isEmpty())
            l.exentoVacio = true;
        else if (campo != u"Texto Fijo")
            l.otroCampo = true;
    }
    std::vector<int> r;
    for (const auto& [numero, l] : lineas)
        if (numero > 0 && l.exentoVacio && !l.otroCampo)
            r.push_back(numero);
    return r;
}

void EnviarPieTicket(const tpv::DestinoTicket& destino, tpv::RejillaTicket& rejilla, bool sinCorte)
{
    ConTrabajoTicket(destino, [&](tpv::TrabajoTicket& t) {
        // The cut goes in the same job as the rows and after them, so it falls below the footer.
        rejilla.Enviar(t);
        if (!sinCorte)
            t.Secuencia(LeerCodigoTPV(QStringLiteral("TicketCortePapel")));
    });
}

} // namespace impresion
