#include "printing/TicketDocumento.h"

#include "common/modRutinasAPI.h"
#include "printing/CodigosTPV.h"
#include "printing/ImpresionFormato.h"
#include "printing/RejillaTicket.h"

namespace impresion {

void ConTrabajoTicket(const tpv::DestinoTicket& destino, const std::function<void(tpv::TrabajoTicket&)>& enviar)
{
    print::Printer* impresora = destino.ruta == tpv::RutaTicket::Windows ? tpv::ImpresoraActual() : nullptr;
    try {
        tpv::TrabajoTicket trabajo(destino, tpv::TrabajoTicket::Fallos::Lanzar, impresora);
        enviar(trabajo);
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
    Esperar(100); // the pace the ticket printers take lines at
    ConTrabajoTicket(destino, [&](tpv::TrabajoTicket& t) {
        if (t.ruta() == tpv::RutaTicket::Windows) {
            tpv::EnviarLinea(t, linea, ultimo.elemento);
            return;
        }
        bool grande = false;
        tpv::Saltar([&] { grande = !ultimo.elemento.tamano.sinValor() && ultimo.elemento.tamano.toDouble() > 10; });
        t.Linea(tpv::EnvolverLinea(linea, grande, false, false));
    });
}

void EnviarPieTicket(const tpv::DestinoTicket& destino, tpv::RejillaTicket& rejilla, bool sinCorte)
{
    ConTrabajoTicket(destino, [&](tpv::TrabajoTicket& t) {
        rejilla.Enviar(t);
        if (!sinCorte)
            t.Secuencia(LeerCodigoTPV(QStringLiteral("TicketCortePapel")));
    });
}

} // namespace impresion
