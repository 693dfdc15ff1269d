#include "printing/TicketInmediato.h"

#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/TrasGuardar.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/print/Printer.h"
#include "platform/print/Printers.h"
#include "printing/CabeceraDocumento.h"
#include "printing/CamposCabecera.h"
#include "printing/CodigosTPV.h"
#include "printing/DispositivosTPV.h"
#include "printing/ImpresionFormato.h"
#include "printing/TrabajoTicket.h"

#include "platform/os/Reloj.h"

#include <optional>
#include <utility>

using tpv::FilaFormato;
using tpv::Saltar;

namespace {

// The printer current before the ticket printer took its place, and the ticket printer, by their places in
// the list of installed printers.
struct Sustitucion
{
    int anterior;
    int ticket;
};
std::optional<Sustitucion> gSustitucion;

// The printer of a "[Windows]" ticket model made current, or nothing when it is not installed.
print::Printer* ImpresoraTicket(const tpv::DestinoTicket& destino)
{
    if (destino.ruta != tpv::RutaTicket::Windows)
        return nullptr;
    // asking for the printer in use settles it: the system's default one when none has been chosen
    const int anterior = tpv::ImpresoraActual() ? print::CurrentPrinterIndex() : -1;
    try {
        print::Printer& impresora = tpv::ImpresoraDelModelo(destino.modelo);
        const int ticket = print::CurrentPrinterIndex();
        if (anterior >= 0 && anterior != ticket)
            gSustitucion = Sustitucion{anterior, ticket};
        return &impresora;
    } catch (const ErrorJurn&) {
        return nullptr;
    }
}

QString TextoCabeceraTicket(const FilaFormato& f, const db::Recordset* empresa, bool ticket, const QString& numero,
                            int32_t cliente, int32_t dependiente)
{
    const QString& campo = f.campo;
    if (campo == QLatin1String("Texto Fijo"))
        return Formato(f.texto);
    if (auto t = tpv::CampoEmpresa(empresa, campo))
        return *t;
    static const QStringList deCliente = {"Razon Social Cliente", "Domicilio Cliente", "Codigo Postal Cliente",
                                          "Poblacion Cliente",    "Provincia Cliente", "Telefono 1 Cliente",
                                          "NIF Cliente",          "Zona Cliente"};
    if (deCliente.contains(campo))
        return tpv::CampoCliente(QString::number(cliente), campo, ticket).value_or(QString());
    if (campo == QLatin1String("Nombre Dependiente")) {
        const QString t =
            tpv::TextoCodigo(QStringLiteral("Dependientes"), QString::number(dependiente), QStringLiteral("Nombre"));
        return ticket && t.size() > 20 ? t.left(20) : t;
    }
    if (campo == QLatin1String("Numero"))
        return numero;
    if (campo == QLatin1String("Cliente"))
        return QString::number(cliente);
    if (campo == QLatin1String("Dependiente"))
        return QString::number(dependiente);
    if (campo == QLatin1String("Fecha"))
        return Formato(db::Variant(os::Hoy()));
    if (campo == QLatin1String("Hora"))
        return tpv::HoraLarga(db::Variant(os::Ahora()));
    return QString();
}

// Whether `impresora` is the printer of a "[Windows]" ticket model.
bool EsDelModelo(const print::Printer& impresora, const QString& modelo)
{
    return QStringLiteral("[Windows]. ") + impresora.DeviceName() + QStringLiteral(" en ") + impresora.Port() == modelo;
}

// Ends what a ticket printed as it is rung up has sent before a busy file stopped it. The model's printer of the system
// has not put it on paper yet: it is dropped, so that the ticket printed whole at its end is all that prints. On a
// port it is on paper already: the paper is cut below it, so that the ticket printed whole is a slip of its own.
void AnularEnviado(const tpv::DestinoTicket& destino)
{
    if (destino.ruta != tpv::RutaTicket::Windows) {
        tpv::TrabajoTicket trabajo(destino, tpv::TrabajoTicket::Fallos::Saltar);
        trabajo.Secuencia(LeerCodigoTPV(QStringLiteral("TicketCortePapel")));
        trabajo.Terminar();
        return;
    }
    print::Printer* p = tpv::ImpresoraActual();
    if (p && EsDelModelo(*p, destino.modelo))
        Saltar([&] { p->KillDoc(); });
}

// Runs a part of a ticket printed as it is rung up; false when a reading of it met a busy file, which is said once.
// Nothing of that part is sent. With `anular` (a line, after the header) what was sent of the ticket is ended
// (AnularEnviado); and the printer the ticket printer made way for comes back.
template <class F> bool Inmediato(F&& parte, bool anular)
{
    try {
        parte();
        return true;
    } catch (const ErrorJurn& e) {
        if (!EsBloqueo(e))
            throw;
        if (anular)
            AnularTicketInmediato();
        else
            DevolverImpresoraTicket();
        MostrarError(e);
        return false;
    }
}

void CabeceraTicket(int32_t formato, const QString& numero, int32_t cliente, int32_t dependiente)
{
    const auto rsFormato = tpv::BuscarRegistro(QStringLiteral("Formatos Impresion Documentos"), db::Variant(formato));
    if (!rsFormato)
        return;
    std::optional<db::Recordset> empresa = tpv::RegistroDatosEmpresa();
    bool ticket = false;
    Saltar([&] { ticket = rsFormato->field(QStringLiteral("Ticket")).toBool(); });
    const tpv::DestinoTicket destino = tpv::DestinoImpresoraTickets();
    print::Printer* impresora = ImpresoraTicket(destino);

    std::optional<tpv::RejillaTicket> rejilla;
    Saltar([&] {
        rejilla.emplace(MaximoVertical(tpv::ConsultaSeccion(QStringLiteral("Cabecera")), {db::Variant(formato)}));
    });
    tpv::Ceder();
    const std::vector<FilaFormato> filas = tpv::FilasDeSeccion(formato, QStringLiteral("Cabecera"));
    const db::Recordset* rsEmpresa = empresa ? &*empresa : nullptr;
    if (rejilla)
        for (const FilaFormato& f : filas) {
            QString texto;
            Saltar([&] { texto = TextoCabeceraTicket(f, rsEmpresa, ticket, numero, cliente, dependiente); });
            rejilla->Colocar(f.elemento, texto);
        }
    // Every reading done, the printing. On the Windows route the logo goes with the text to the model's printer,
    // and nowhere when that printer is not installed; on a port only a format that is not a ticket format gets it,
    // on the current printer.
    const bool rutaWindows = destino.ruta == tpv::RutaTicket::Windows;
    if (print::Printer* p = rutaWindows ? impresora : (ticket ? nullptr : tpv::ImpresoraActual()))
        tpv::PintarLogo(*p, *rsFormato);
    if (filas.empty() || !rejilla)
        return;
    if (destino.ruta == tpv::RutaTicket::Windows && !impresora)
        return;
    tpv::TrabajoTicket trabajo(destino, tpv::TrabajoTicket::Fallos::Saltar, impresora);
    rejilla->Enviar(trabajo);
    trabajo.Terminar();
}

} // namespace

bool ImprimirCabeceraTicket(int32_t formato, QString numero, int32_t cliente, int32_t dependiente)
{
    return Inmediato([&] { CabeceraTicket(formato, numero, cliente, dependiente); }, false);
}

bool ImprimirLineaTicket(int32_t formato, QString articulo, QString descripcion, QString cantidad, QString precio,
                         const QString& descuento, const QString& importe)
{
    std::vector<FilaFormato> filas;
    const bool leido = Inmediato(
        [&] {
            if (tpv::BuscarRegistro(QStringLiteral("Formatos Impresion Documentos"), db::Variant(formato)))
                filas = tpv::FilasDeSeccion(formato, QStringLiteral("Detalle"));
        },
        true);
    if (!leido)
        return false;
    if (filas.empty())
        return true;
    std::vector<tpv::ElementoTicket> elementos;
    QStringList textos;
    for (const FilaFormato& f : filas) {
        const QString& c = f.campo;
        QString t;
        if (c == QLatin1String("Texto Fijo"))
            t = Formato(f.texto);
        else if (c == QLatin1String("Articulo"))
            t = articulo;
        else if (c == QLatin1String("Descripcion"))
            t = descripcion;
        else if (c == QLatin1String("Cantidad"))
            t = cantidad;
        else if (c == QLatin1String("Precio"))
            t = precio;
        else if (c == QLatin1String("Descuento"))
            t = descuento;
        else if (c == QLatin1String("Importe"))
            t = importe;
        elementos.push_back(f.elemento);
        textos << t;
    }
    const QString linea = tpv::ComponerLinea(elementos, textos);
    const tpv::DestinoTicket destino = tpv::DestinoImpresoraTickets();
    print::Printer* impresora = ImpresoraTicket(destino);
    if (destino.ruta == tpv::RutaTicket::Windows && !impresora)
        return true;
    tpv::TrabajoTicket trabajo(destino, tpv::TrabajoTicket::Fallos::Saltar, impresora);
    tpv::EnviarLinea(trabajo, linea, elementos.back());
    trabajo.Terminar();
    return true;
}

void AnularTicketInmediato()
{
    AnularEnviado(tpv::DestinoImpresoraTickets());
    DevolverImpresoraTicket();
}

void DevolverImpresoraTicket()
{
    const std::optional<Sustitucion> s = std::exchange(gSustitucion, std::nullopt);
    if (!s || print::CurrentPrinterIndex() != s->ticket)
        return;
    Saltar([&] { print::SetCurrentPrinter(s->anterior); });
}
