/*
 * Runs one report on the ticket device, from opening it to giving it back. Iniciar picks the route
 * from the settings, and from then on a set impresora_ marks the printer route, while trabajo_
 * carries the text on every route. Terminar and Abandonar both end in soltar, and terminado_ keeps
 * a finished job from being released a second time. ImprimirInforme takes an Informe through these
 * steps and turns a failure into a message and false.
 */
#include "cashclose/InformeCierre.h"

#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/Impresoras.h"
#include "common/MostrarError.h"
#include "common/modRutinasAPI.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/print/Printer.h"
#include "platform/print/Printers.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"
#include "printing/CodigosTPV.h"
#include "printing/DispositivosTPV.h"

#include <cmath>

namespace cierre {

namespace {

using tpv::RutaTicket;

const QString kRegla = QString(40, QLatin1Char('*'));

// A file route counts as the parallel port, so it gets the port title, the pauses and the ordinary
// count of final lines.
DispositivoInforme DispositivoDe(RutaTicket ruta)
{
    switch (ruta) {
    case RutaTicket::Windows:
        return DispositivoInforme::ImpresoraWindows;
    case RutaTicket::Serie:
        return DispositivoInforme::PuertoSerie;
    case RutaTicket::Fichero:
        break;
    }
    return DispositivoInforme::PuertoParalelo;
}

// The company block, read before the device prints anything. An empty company table is an error.
QStringList BloqueEmpresa()
{
    db::Recordset rs =
        busqueda::detalle::Empresa().openRecordset(QStringLiteral("Datos Empresa"), db::TipoRecordset::Tabla);
    rs.moveFirst();
    auto campo = [&rs](const char* nombre) { return Formato(rs.field(QString::fromLatin1(nombre))); };
    // a company without a postal code prints its town alone
    const QString postal = FormatoCodigoPostal(rs.field(QStringLiteral("Codigo Postal")));
    const QString poblacion =
        postal.isEmpty() ? campo("Poblacion") : postal + QStringLiteral("  ") + campo("Poblacion");
    return {kRegla, campo("Razon Social"), campo("Domicilio"), poblacion, campo("Provincia"), kRegla};
}

} // namespace

// Opens nothing: until Iniciar has returned true there is no trabajo_, and no line may be printed.
InformeCierre::InformeCierre() = default;

InformeCierre::~InformeCierre()
{
    Abandonar();
}

bool InformeCierre::Iniciar()
{
    destino_ = tpv::DestinoImpresoraTickets();
    dispositivo_ = DispositivoDe(destino_.ruta);
    if (dispositivo_ == DispositivoInforme::ImpresoraWindows) {
        if (!HayImpresoras()) {
            AvisoSinImpresora();
            return false;
        }
        // Read before the font is touched and the job is made, so a database failure here leaves
        // the printer as it was.
        const QStringList empresa = BloqueEmpresa();
        // the printer chosen in the window's list, whichever printer the model names
        impresora_ = &print::CurrentPrinter();
        // Must come before the setters below, or soltar would give back the report's own font. The
        // size is kept as a whole number: 9.75 comes back as 10.
        fuente_ = FuenteGuardada{impresora_->FontName(), std::nearbyint(impresora_->FontSize()), impresora_->FontBold(),
                                 impresora_->FontUnderline()};
        impresora_->setFontName(QStringLiteral("Courier New"));
        impresora_->setFontSize(10);
        impresora_->setFontBold(false);
        impresora_->setFontUnderline(false);
        impresora_->setFontItalic(false);
        trabajo_ = std::make_unique<tpv::TrabajoTicket>(destino_, tpv::TrabajoTicket::Fallos::Lanzar, impresora_);
        for (const QString& l : empresa)
            ImprimirLinea(l);
        return true;
    }
    if (!ComprobarImpresoraTickets()) {
        dlg::MsgBox(QStringLiteral("Impresora de tickets no conectada o fuera de línea."), dlg::Icono::Informacion,
                    dlg::Botones::Aceptar, settings::TituloAplicacion());
        return false;
    }
    // Set only after the check, so that its message is shown with the normal pointer; soltar takes
    // the wait pointer away however the job ends.
    dlg::PonerCursorEspera();
    const QStringList empresa = BloqueEmpresa();
    trabajo_ = std::make_unique<tpv::TrabajoTicket>(destino_, tpv::TrabajoTicket::Fallos::Lanzar);
    for (const QString& l : empresa)
        ImprimirLinea(l);
    return true;
}

void InformeCierre::ImprimirTitulo(int blancos, const QString& texto)
{
    // The margin stays outside the underline sequences, so the leading blanks are not underlined;
    // a negative count gives no margin.
    const QString margen(std::max(0, blancos), QLatin1Char(' '));
    if (impresora_) {
        impresora_->setFontBold(true);
        ImprimirLinea(margen + texto);
        impresora_->setFontBold(false);
        return;
    }
    ImprimirLinea(margen + LeerCodigoTPV(QStringLiteral("TicketActivaSubrayado")) + texto +
                  LeerCodigoTPV(QStringLiteral("TicketQuitaSubrayado")));
}

void InformeCierre::ImprimirLinea(const QString& texto)
{
    trabajo_->Linea(texto);
}

void InformeCierre::PausarPuerto(int ms)
{
    if (dispositivo_ != DispositivoInforme::ImpresoraWindows)
        Esperar(ms);
}

// terminado_ is set only once the device has accepted the end of the job. If that step raises, the
// flag is still false and Abandonar releases everything; soltar(false) then has no document left
// to end.
void InformeCierre::Terminar(int lineasFinales)
{
    for (int i = 0; i < lineasFinales; ++i)
        ImprimirLinea(QString());
    if (impresora_) {
        impresora_->EndDoc();
        terminado_ = true;
        soltar(false);
        tpv::Ceder();
    } else {
        trabajo_->Terminar();
        terminado_ = true;
        soltar(false);
    }
}

void InformeCierre::Abandonar() noexcept
{
    if (terminado_)
        return;
    // Set before the release, so that the destructor does nothing after the explicit call in
    // ImprimirInforme.
    terminado_ = true;
    soltar(true);
}

// Being noexcept, it has to catch the ErrorJurn of the printer calls itself, as one that left it
// would end the program. After a refused Iniciar there is neither printer nor job, and only the
// pointer is reset.
void InformeCierre::soltar(bool terminarDocumento) noexcept
{
    if (impresora_) {
        if (terminarDocumento) {
            try {
                impresora_->EndDoc();
            } catch (const ErrorJurn&) {
                impresora_->KillDoc();
            }
        }
        if (fuente_) {
            impresora_->setFontName(fuente_->nombre);
            try {
                // A saved size below 0.5 was rounded to 0, hence the minimum of 1. A size the
                // printer refuses is ignored so that bold and underline are still given back.
                impresora_->setFontSize(std::max(1.0, fuente_->tamano));
            } catch (const ErrorJurn&) {
            }
            impresora_->setFontBold(fuente_->negrita);
            impresora_->setFontUnderline(fuente_->subrayado);
        }
        fuente_.reset();
    }
    // a port this job opened is closed with it
    trabajo_.reset();
    dlg::QuitarCursorEspera();
}

QStringList Informe::textos() const
{
    QStringList r;
    for (const LineaInforme& l : lineas)
        if (l.texto)
            r << *l.texto;
    return r;
}

bool ImprimirInforme(const Informe& informe, const std::function<void(int, int)>& alAvanzar)
{
    // Declared outside the try so that the handler can release the device before the message is
    // shown. False therefore means either that Iniciar refused, having told the user, or that a
    // step failed; lines already sent stay printed.
    InformeCierre job;
    try {
        if (!job.Iniciar())
            return false;
        job.ImprimirTitulo(informe.blancos, informe.titulo);
        const int total = int(informe.lineas.size());
        for (int i = 0; i < total; ++i) {
            const LineaInforme& l = informe.lineas[size_t(i)];
            if (l.pausaAntesMs > 0)
                job.PausarPuerto(l.pausaAntesMs);
            if (l.texto)
                job.ImprimirLinea(*l.texto);
            // Pauses without text count as steps too, so the position always reaches total. An
            // exception from the callback abandons the job like a printing failure.
            if (alAvanzar)
                alAvanzar(i + 1, total);
        }
        job.Terminar(job.dispositivo() == DispositivoInforme::PuertoSerie ? informe.finalesSerie : informe.finales);
        return true;
    } catch (...) {
        job.Abandonar();
        MostrarError();
        return false;
    }
}

} // namespace cierre
