#pragma once

#include <QString>

// The customer of a ticket (frmClienteTicket, "Cliente para Ticket") without a window: one customer code,
// proposed from the one accepted last time ("UltimoCliente" of section "Tickets"), or else the highest code of
// "Clientes". The window checks the code when it is left (the name, or the offer to create it) and writes the
// name label through ponerNombre.
namespace tpv {

class ControladorClienteTicket
{
public:
    // The code chosen, as it stood in the field; empty when the dialog was cancelled or closed.
    QString Resultado1;

    // cargar_datos: the proposed code and its "Razon Social" (" ¡¡ NO EXISTE !! " for a code without customer); the
    // code `propuesto` in place of the last one accepted, when there is one (the customer a quick creation from the
    // box has just made).
    void cargar_datos(const QString& propuesto = QString());
    const QString& codigo() const { return codigo_; }
    const QString& nombre() const { return nombre_; }
    void cambiarCodigo(const QString& codigo) { codigo_ = codigo; }
    void ponerNombre(const QString& nombre) { nombre_ = nombre; }

    // "Aceptar": an empty code or one without customer is refused with "Cliente no válido." (false, the dialog
    // stays); otherwise Resultado1 takes the code, which is remembered for the next opening (true: it closes).
    bool aceptar();
    // "Cancelar" and the close box.
    void cancelar() { Resultado1.clear(); }

private:
    QString codigo_;
    QString nombre_;
};

} // namespace tpv
