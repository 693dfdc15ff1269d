/*
 * Ties each control name in a fixed table to its section and key of the settings store and to a
 * default text, and reads or writes one entry at a time. Nothing is cached: a read goes to
 * GetSetting and a save to SaveSetting. OpcionGeneral::esInterruptor() tells whether an entry
 * belongs with the switch pair of functions or with the text pair.
 */
#include "utilities/OpcionesGenerales.h"

#include "platform/settings/Settings.h"

namespace utilidades {

const std::vector<OpcionGeneral>& OpcionesGenerales()
{
    const QString o = QStringLiteral("Opciones");
    const QString tpv = QStringLiteral("OpcionesTPV");
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. An empty default is what marks a switch, so a new text entry needs a non-empty one.
    static const std::vector<OpcionGeneral> opciones{
        {QStringLiteral("chkNIF"), o, QStringLiteral("ComprobarNIF"), {}},
        {QStringLiteral("chkDC"), o, QStringLiteral("ComprobarDC"), {}},
        {QStringLiteral("chkProvincia"), o, QStringLiteral("ComprobarProvincia"), {}},
        {QStringLiteral("chkIVA"), tpv, QStringLiteral("MostrarIVA"), {}},
        {QStringLiteral("chkEntrega"), tpv, QStringLiteral("PedirEntregaTickets"), {}},
        {QStringLiteral("chkNoAcumularCantidades"), tpv, QStringLiteral("NoAcumularCantidades"), {}},
        {QStringLiteral("chkModificarFacturas"), o, QStringLiteral("ModificarFacturasAlbaranes"), {}},
        {QStringLiteral("chkAbrir"), tpv, QStringLiteral("AbrirTicketsInicio"), {}},
        {QStringLiteral("chkRegional"), tpv, QStringLiteral("NoConfiguracionRegional"), {}},
        {QStringLiteral("bdCampo_7"), o, QStringLiteral("TextoImpuesto1"), QStringLiteral("IVA")},
        {QStringLiteral("bdCampo_8"), o, QStringLiteral("TextoImpuesto2"), QStringLiteral("RE")},
        {QStringLiteral("bdCampo_9"), o, QStringLiteral("TextoMonedaPrincipal"), QStringLiteral("Euros")},
    };
    return opciones;
}

bool InterruptorActivo(const OpcionGeneral& o)
{
    return settings::GetSetting(o.seccion, o.clave) == QStringLiteral("Si");
}

QString TextoOpcion(const OpcionGeneral& o)
{
    const QString v = settings::GetSetting(o.seccion, o.clave);
    return v.isEmpty() ? o.predeterminado : v;
}

void GuardarInterruptor(const OpcionGeneral& o, bool activo)
{
    settings::SaveSetting(o.seccion, o.clave, activo ? QStringLiteral("Si") : QStringLiteral("No"));
}

void GuardarTexto(const OpcionGeneral& o, const QString& texto)
{
    // Clearing the box of "TextoImpuesto2" stores "RE", so the stored text agrees with what
    // TextoOpcion shows.
    settings::SaveSetting(o.seccion, o.clave, texto.isEmpty() ? o.predeterminado : texto);
}

} // namespace utilidades
