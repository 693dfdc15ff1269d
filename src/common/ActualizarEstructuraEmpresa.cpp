/*
 * Runs the steps of esquema:: on an open company file and turns their errors into messages. The
 * retention field and the ticket table go through Actualizar, which rethrows a busy file and shows
 * other ErrorJurn failures as a false result. The IBAN step makes the same split in its own loop,
 * table by table, because it may have to ask the user for a country between tables.
 */
#include "common/ActualizarEstructuraEmpresa.h"

#include "common/MostrarError.h"
#include "common/TrasGuardar.h"
#include "common/iban.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogos.h"
#include "schema/ActualizacionesEmpresa.h"

#include <QCoreApplication>

#include <functional>

namespace {

// Compares ranges instead of asking for any letter, so "Ñ" and digits are refused; "es" passes and
// keeps its lower case.
bool EsCodigoPais(const QString& texto)
{
    if (texto.size() != 2)
        return false;
    for (const QChar c : texto)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    return true;
}

// The country code typed by the user; the empty text when cancelled.
QString PedirPais()
{
    for (;;) {
        const QString respuesta = dlg::InputBox(QStringLiteral("Codigo Del pais España = ES"),
                                                QStringLiteral("Calculo IBAN"), QStringLiteral("ES"))
                                      .trimmed();
        if (respuesta.isEmpty() || EsCodigoPais(respuesta))
            return respuesta;
        dlg::MsgBox(QStringLiteral("El código del país debe tener dos letras (por ejemplo, ES)."),
                    dlg::Icono::Exclamacion, dlg::Botones::Aceptar, QStringLiteral("Calculo IBAN"));
    }
}

// Only the wording changes; the error number stays that of `e`.
ErrorJurn ConTabla(const ErrorJurn& e, const QString& tabla, const QString& campo)
{
    return ErrorJurn(
        e.numero(),
        QStringLiteral("No se pudo añadir el campo %1 a la tabla %2: %3").arg(campo, tabla, e.descripcion()));
}

// Runs one upgrade step; a failure is reported as `nombrar` words it, a busy file is raised as it is.
bool Actualizar(const std::function<void()>& paso, const std::function<ErrorJurn(const ErrorJurn&)>& nombrar)
{
    try {
        paso();
        return true;
    } catch (const ErrorJurn& e) {
        // Tested before the message: a busy file must leave with its own number and text, not the
        // wording of `nombrar`.
        if (EsBloqueo(e))
            throw;
        MostrarError(nombrar(e));
        return false;
    }
}

} // namespace

bool ActualizarCampoRetencion(db::Database& bd)
{
    return Actualizar([&bd] { esquema::AnadirCampoRetencion(bd); },
                      [](const ErrorJurn& e) {
                          return ConTabla(e, QStringLiteral("Cabecera Facturas de Venta"), QStringLiteral("Retencion"));
                      });
}

bool ActualizarTablaTicketsFacturados(db::Database& bd)
{
    return Actualizar([&bd] { esquema::AnadirTablaTicketsFacturados(bd); },
                      [](const ErrorJurn& e) {
                          return ErrorJurn(
                              e.numero(),
                              QStringLiteral("No se pudo crear la tabla Tickets Facturados: %1").arg(e.descripcion()));
                      });
}

bool ActualizarIBAN(db::Database& bd)
{
    bool sinFallos = true;
    QString pais;
    for (const auto& paso : esquema::PasosIBAN()) {
        try {
            // The state is read before the country is asked for, so a table with nothing pending
            // never brings up the question.
            if (esquema::EstadoTablaIBAN(bd, paso.tabla) != esquema::EstadoIBAN::Pendiente)
                continue;
            // `pais` outlives the loop turn, so one answer serves the later tables.
            if (pais.isEmpty())
                pais = PedirPais();
            // A cancelled question is no failure: sinFallos stays as it was.
            if (pais.isEmpty())
                continue;
            esquema::AnadirCampoIBAN(bd, paso.tabla,
                                     [&pais](const QString& cuenta) { return CalculoIBAN(cuenta, pais); });
        } catch (const ErrorJurn& e) {
            if (EsBloqueo(e))
                throw;
            sinFallos = false;
            MostrarError(ConTabla(e, paso.tabla, QStringLiteral("IBAN")));
        }
    }
    QCoreApplication::processEvents();
    return sinFallos;
}

bool ActualizarEstructuraEmpresa(db::Database& bd)
{
    // Each result is stored before they are joined; calling the steps inside the && would skip the
    // later ones after a first false.
    const bool retencion = ActualizarCampoRetencion(bd);
    const bool tickets = ActualizarTablaTicketsFacturados(bd);
    const bool iban = ActualizarIBAN(bd);
    return retencion && tickets && iban;
}
