#pragma once

#include <QString>

#include <vector>

// The twelve general options of the settings store that other windows read: nine switches and three texts of the
// sections "Opciones" and "OpcionesTPV".
namespace utilidades {

struct OpcionGeneral
{
    QString control;        // "chkNIF", ..., "bdCampo_7"
    QString seccion;        // "Opciones" or "OpcionesTPV"
    QString clave;          // "ComprobarNIF", ...
    QString predeterminado; // the text shown and stored for an empty text box; empty for a switch
    bool esInterruptor() const { return predeterminado.isEmpty(); }
};

// The options in the order they are read and written: "ComprobarNIF", "ComprobarDC", "ComprobarProvincia",
// "MostrarIVA", "PedirEntregaTickets", "NoAcumularCantidades", "ModificarFacturasAlbaranes", "AbrirTicketsInicio",
// "NoConfiguracionRegional", "TextoImpuesto1" ("IVA"), "TextoImpuesto2" ("RE"), "TextoMonedaPrincipal" ("Euros").
const std::vector<OpcionGeneral>& OpcionesGenerales();

// The value a control shows: a switch is on exactly when the stored text is "Si" (capitals as written); a text
// shows what is stored, or its default when that is empty.
bool InterruptorActivo(const OpcionGeneral& o);
QString TextoOpcion(const OpcionGeneral& o);

// Stores a switch as "Si" or "No", a text as typed or its default when it is empty.
void GuardarInterruptor(const OpcionGeneral& o, bool activo);
void GuardarTexto(const OpcionGeneral& o, const QString& texto);

} // namespace utilidades
