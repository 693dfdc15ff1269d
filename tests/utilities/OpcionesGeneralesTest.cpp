/*
 * Checks the list of general options and the functions that read and write them in the settings:
 * switches are kept as "Si" or "No", and texts fall back to a default when empty.
 */
#include "utilities/OpcionesGenerales.h"

#include "platform/settings/Settings.h"
#include "support/DialogosPrueba.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace utilidades;

TEST(OpcionesGeneralesTest, SwitchesAreOnOnlyForSiAndEmptyTextsTakeTheirDefaults)
{
    AjustesPrueba ajustes;
    QStringList claves;
    for (const auto& o : OpcionesGenerales())
        claves << o.seccion + "/" + o.clave;
    EXPECT_EQ(claves,
              (QStringList{"Opciones/ComprobarNIF", "Opciones/ComprobarDC", "Opciones/ComprobarProvincia",
                           "OpcionesTPV/MostrarIVA", "OpcionesTPV/PedirEntregaTickets",
                           "OpcionesTPV/NoAcumularCantidades", "Opciones/ModificarFacturasAlbaranes",
                           "OpcionesTPV/AbrirTicketsInicio", "OpcionesTPV/NoConfiguracionRegional",
                           "Opciones/TextoImpuesto1", "Opciones/TextoImpuesto2", "Opciones/TextoMonedaPrincipal"}));
    // Taken by position, so they depend on the order checked above: 0 is ComprobarNIF and 9 is
    // TextoImpuesto1.
    const OpcionGeneral& nif = OpcionesGenerales()[0];
    const OpcionGeneral& impuesto = OpcionesGenerales()[9];
    // Near spellings count as off too; only the exact "Si" turns a switch on.
    for (const char* valor : {"", "si", "SI", "Sí", "1"}) {
        settings::SaveSetting("Opciones", "ComprobarNIF", valor);
        EXPECT_FALSE(InterruptorActivo(nif)) << valor;
    }
    settings::SaveSetting("Opciones", "ComprobarNIF", "Si");
    EXPECT_TRUE(InterruptorActivo(nif));
    EXPECT_EQ(TextoOpcion(impuesto), "IVA");
    // Saving an empty text stores the default itself, as the raw setting shows.
    GuardarTexto(impuesto, "");
    EXPECT_EQ(settings::GetSetting("Opciones", "TextoImpuesto1"), "IVA");
    GuardarTexto(impuesto, "IGIC");
    EXPECT_EQ(TextoOpcion(impuesto), "IGIC");
    GuardarInterruptor(nif, false);
    EXPECT_EQ(settings::GetSetting("Opciones", "ComprobarNIF"), "No");
}
