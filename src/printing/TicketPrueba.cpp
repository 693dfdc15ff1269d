/*
 * Prints a fixed sample ticket on the configured ticket printer. ImprimirTicketPrueba reads the
 * destination, makes the checks of its route and hands over to PorImpresoraWindows or PorPuerto;
 * both open a TrabajoTicket and let Contenido write the same text into it. A job on a printer of
 * the system is ended through the printer's document, one on a port through Terminar. An error
 * raised while printing reaches the caller, on the Windows route after the document is dropped and
 * the font restored.
 */
#include "printing/TicketPrueba.h"

#include "common/FormatoValores.h"
#include "common/Impresoras.h"
#include "platform/os/Reloj.h"
#include "platform/print/Printer.h"
#include "platform/print/Printers.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"
#include "printing/CodigosTPV.h"
#include "printing/DispositivosTPV.h"
#include "printing/TrabajoTicket.h"

#include <cmath>

namespace {

using tpv::RutaTicket;
using tpv::TrabajoTicket;

// The amounts are fixed text and must agree with the total that Imprimir prints: 6,01 + 2,50 +
// 6,50 + 8,30 = 23,31, where 2 x 3,25 = 6,50 and 2 x 4,15 = 8,30. A changed row needs the total
// and the "Pts" line changed too.
const QStringList kLineasMuestra = {
    QStringLiteral("  1  Referencia 1          6,01    6,01"),
    QStringLiteral("  1  Referencia 2          2,50    2,50"),
    QStringLiteral("  2  Referencia 3          3,25    6,50"),
    QStringLiteral("  2  Referencia 4          4,15    8,30"),
};

// Width of the rules of asterisks and dashes: an empty setting gives 40, "48" gives 48, and a
// negative number gives 0, which turns the rules into empty lines. The heading and the sample rows
// have their spacing built in and do not follow it.
int Columnas()
{
    const QString texto = OpcionTPV(QStringLiteral("TicketNumeroColumnas"));
    return texto.isEmpty() ? 40 : std::max<int>(0, ValEntero(texto));
}

// The ticket's content, the same on every route: an effect is a control sequence on the ports and a font
// change on a printer of the system.
class Contenido
{
public:
    // impresora_ switches between the two kinds of effect: when set, fonts are changed on it; when
    // null, control sequences go through the job. It is taken on the Windows route only, so a
    // printer handed to a port job is ignored. The job is held by reference and must outlive this
    // object.
    explicit Contenido(TrabajoTicket& t) : t_(t), impresora_(t.ruta() == RutaTicket::Windows ? t.impresora() : nullptr)
    {
    }

    void Imprimir()
    {
        const int columnas = Columnas();
        linea(QString(columnas, QLatin1Char('*')));
        grande(true);
        linea(QStringLiteral("Kelvoran"));
        grande(false);
        linea(QStringLiteral("Fecha: ") + Formato(db::Variant(os::Hoy())));
        linea(QStringLiteral("Hora: ") + os::Ahora().time().toString(QStringLiteral("HH:mm:ss")));
        linea(QString(columnas, QLatin1Char('-')));
        linea(QStringLiteral("Ct.   Descripcion          Prec.  Impor."));
        linea(QString(columnas, QLatin1Char('-')));
        for (const QString& l : kLineasMuestra)
            linea(l);
        linea(QString());
        grande(true);
        linea(QStringLiteral("       Total: 23,31"));
        linea(QStringLiteral("         Pts:  3878"));
        grande(false);
        linea(QString());
        if (impresora_)
            impresora_->setFontUnderline(true);
        else
            codigo("TicketActivaSubrayado");
        linea(QStringLiteral("** IVA INCLUIDO **"));
        linea(QStringLiteral("** GRACIAS POR SU COMPRA **"));
        if (impresora_)
            impresora_->setFontUnderline(false);
        else
            codigo("TicketQuitaSubrayado");
        // There is no colour change on a printer of the system; a blank line stands in its place.
        if (impresora_)
            linea(QString());
        else
            codigo("TicketActivaColor");
        linea(QStringLiteral("** TICKET DE PRUEBA **"));
        // Closing blank lines: 16 on a printer of the system; a port gets two before the cut, then
        // 5 on serial or 13 on the file route.
        int finales = 16;
        if (!impresora_) {
            codigo("TicketQuitaColor");
            linea(QString());
            linea(QString());
            codigo("TicketCortePapel");
            finales = t_.ruta() == RutaTicket::Serie ? 5 : 13;
        }
        for (int i = 0; i < finales; ++i)
            linea(QString());
    }

private:
    void linea(const QString& texto) { t_.Linea(texto); }
    void codigo(const char* clave) { t_.Codigo(LeerCodigoTPV(QString::fromLatin1(clave))); }
    // Switching off sets size 10 and not bold, the base font PorImpresoraWindows chose, and not
    // whatever was set before.
    void grande(bool activar)
    {
        if (impresora_) {
            impresora_->setFontSize(activar ? 20 : 10);
            impresora_->setFontBold(activar);
        } else {
            codigo(activar ? "TicketActivaGrande" : "TicketQuitaGrande");
        }
    }

    TrabajoTicket& t_;
    print::Printer* impresora_;
};

void PorImpresoraWindows(const tpv::DestinoTicket& destino)
{
    // Read before ImpresoraDelModelo, which changes the current printer.
    const int anterior = print::CurrentPrinterIndex();
    print::Printer& impresora = tpv::ImpresoraDelModelo(destino.modelo);
    const print::Fuente recordada = impresora.Fuente();
    auto devolverFuente = [&] {
        impresora.setFontName(recordada.nombre);
        // The size goes back as a whole number of at least 1: 9.75 becomes 10 and 0.3 becomes 1.
        impresora.setFontSize(std::max(1.0, std::nearbyint(recordada.tamano)));
        impresora.setFontBold(recordada.negrita);
        impresora.setFontUnderline(recordada.subrayado);
    };
    try {
        impresora.setFontName(QStringLiteral("Courier New"));
        impresora.setFontSize(10);
        impresora.setFontBold(false);
        TrabajoTicket trabajo(destino, TrabajoTicket::Fallos::Lanzar, &impresora);
        Contenido(trabajo).Imprimir();
        // Terminar would leave the document open on this route, so it is ended here; a failure of
        // EndDoc also goes to the handler below.
        impresora.EndDoc();
    } catch (...) {
        impresora.KillDoc();
        devolverFuente();
        throw;
    }
    devolverFuente();
    tpv::Ceder();
    // The ticket printer was made current for the test only.
    if (anterior >= 0 && anterior != print::CurrentPrinterIndex())
        print::SetCurrentPrinter(anterior);
}

// Terminar is reached only when the whole content went out. If a write throws, the job's
// destructor closes a serial port without the end sequence. The argument asks for a yield after a
// file is closed and changes nothing on serial.
void PorPuerto(const tpv::DestinoTicket& destino)
{
    TrabajoTicket trabajo(destino, TrabajoTicket::Fallos::Lanzar);
    Contenido(trabajo).Imprimir();
    trabajo.Terminar(true);
}

} // namespace

void ImprimirTicketPrueba()
{
    const tpv::DestinoTicket destino = tpv::DestinoImpresoraTickets();
    if (destino.ruta == RutaTicket::Windows) {
        if (!HayImpresoras()) {
            AvisoSinImpresora();
            return;
        }
        PorImpresoraWindows(destino);
        return;
    }
    // The check comes before any TrabajoTicket exists, so a refusal here has no job to undo.
    if (!ComprobarImpresoraTickets()) {
        dlg::MsgBox(QStringLiteral("Impresora de tickets no conectada o fuera de línea."), dlg::Icono::Informacion,
                    dlg::Botones::Aceptar, settings::TituloAplicacion());
        return;
    }
    if (destino.ruta == RutaTicket::Fichero && !HayImpresoras()) {
        AvisoSinImpresora();
        return;
    }
    PorPuerto(destino);
}
