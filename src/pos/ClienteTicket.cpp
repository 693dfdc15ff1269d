/*
 * Proposes a customer code with its name, then checks the code against the customer table on
 * acceptance, keeping it as the result and as the next proposal.
 */
#include "pos/ClienteTicket.h"

#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"

namespace tpv {

namespace {

const QString kClientes = QStringLiteral("Clientes");
const QString kTitulo = QStringLiteral("Cliente para Ticket");

} // namespace

void ControladorClienteTicket::cargar_datos(const QString& propuesto)
{
    try {
        codigo_ = !propuesto.isEmpty()
                      ? propuesto
                      : settings::GetSetting(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"));
        // Only an empty code falls back to the table: a remembered code whose customer is gone is
        // still proposed, and aceptar refuses it.
        if (codigo_.isEmpty()) {
            db::Recordset rs = busqueda::detalle::AbrirPorClave(kClientes);
            if (rs.recordCount() != 0) {
                // The records come in key order, so the last has the highest code; an empty table
                // leaves the code empty.
                rs.moveLast();
                codigo_ = Formato(rs.field(QStringLiteral("Codigo")));
            }
        }
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
    // Runs after a reported failure too, with whatever code is held by then.
    nombre_ = TextoCodigo(kClientes, db::Variant(ValLargo(codigo_)), QStringLiteral("Razon Social"), false, true);
}

bool ControladorClienteTicket::aceptar()
{
    // the code itself decides, whether or not its name was looked up when it was typed
    if (codigo_.isEmpty() || nombre_ == kNoExiste || !ExisteRegistro(kClientes, db::Variant(ValLargo(codigo_)))) {
        dlg::MsgBox(QStringLiteral("Cliente no válido."), dlg::Icono::Informacion, dlg::Botones::Aceptar, kTitulo);
        return false;
    }
    // A refusal returns before this, leaving Resultado1 as it was.
    Resultado1 = codigo_;
    settings::SaveSetting(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"), codigo_);
    return true;
}

} // namespace tpv
