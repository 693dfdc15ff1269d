#pragma once

#include "documents/LineasDocumento.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <vector>

// The till's screen as its rules hold it, without a window: the header fields by their `bdCampo` index, the
// labels `etiNombre` and `etiImportes` by index, the payment method, the tax-bases grid and the lines. The window
// frmTicketVentas mirrors it into its controls after every call (and at every VistaTicket::procesarEventos), and
// hands the user's typing back through the controller.
namespace tpv {

// The controls the rules give the focus to or know the focus is in: the header fields by their index (0 number,
// 4 staff member, 20 prompt-payment percentage, 21 its amount, 22 amount handed over), and these.
inline constexpr int kFocoRejilla = 100;    // the line grid gridArticulos
inline constexpr int kFocoEditor = 101;     // its cell editor txtEdit
inline constexpr int kFocoNuevaLinea = 102; // the button btnArtNuevo
inline constexpr int kFocoFormaPago = 103;  // the list comFormaPago
inline constexpr int kFocoOtro = -1;        // any other control

// The state label etiNombre(5).
inline const QString kAbierto = QStringLiteral("Abierto");
inline const QString kCerrado = QStringLiteral("Cerrado");
inline const QString kAplazado = QStringLiteral("Aplazado");

// What the rules ask of the window besides its controls' texts.
class VistaTicket
{
public:
    virtual ~VistaTicket() = default;
    // Gives the focus to a control (a header field's index or a kFoco... constant); the field that had it runs
    // its leave step, as a focus change made by the user would.
    virtual void enfocar(int control) = 0;
    // Enter or Esc between the fields: the focus to the next (or the previous) control of the tab order.
    virtual void siguienteControl(bool adelante) = 0;
    // Shows the state of the rules and lets pending window events run once (repaints, devices waiting). Never
    // called while a transaction is open.
    virtual void procesarEventos() = 0;
    // The search dialog of the staff field (F4 or its button): on a choice the field and its name, the focus
    // there and on to the next control.
    virtual void buscarDependiente() = 0;
    // Closes the window once the call that asked has returned.
    virtual void cerrar() = 0;
    // A code's reading met the file busy (LineasTicket::anadir_articulo): the till waits for it in its own window,
    // no box over it, saying `aviso` and that Esc stops waiting, while every other window works as always. The window
    // keeps the keys the till is sent meanwhile (acted on after the wait, in their order), tries the reading again now
    // and then (LineasTicket::reintentarCodigo) and stops it on the clerk's Esc (LineasTicket::dejarDeEsperar). False
    // when it cannot wait (nothing waits without a window): the code is named as not rung up at once.
    virtual bool esperarLectura(const QString& aviso)
    {
        (void)aviso;
        return false;
    }
    // That wait has ended, whatever ended it.
    virtual void finEsperaLectura() {}
    // A box of the till (the customer's, "Cliente para Ticket") has opened the window of a quick creation and closed,
    // so that the window takes the keys typed into it: `despues` runs once that window has closed (at once when none
    // is open).
    virtual void trasAlta(std::function<void()> despues) { despues(); }
    // The window's own check of header field `indice` (the staff code: its name, the offer to create a missing
    // one), run for a command that saves while the field has the focus, as leaving it would, without moving the
    // focus: false when the value was refused (the code stays unknown, or is being created in its own window).
    virtual bool confirmarCampo(int indice)
    {
        (void)indice;
        return true;
    }
};

struct PantallaTicket
{
    explicit PantallaTicket(documentos::ReglasLineas reglas) : lineas(std::move(reglas)) {}

    // bdCampo(0, 4, 20, 21, 22).
    std::map<int, QString> campos{{0, {}}, {4, {}}, {20, {}}, {21, {}}, {22, {}}};
    // etiNombre: 0 and 2 the on-screen copy of the customer display's two lines, 4 the staff member's name,
    // 5 the state, 6 the date, 7 the time, 9 the customer ("code - name").
    std::map<int, QString> nombres{{0, {}}, {2, {}}, {4, {}}, {5, {}}, {6, {}}, {7, {}}, {9, {}}};
    // etiImportes(1) to (9): 1 gross sum, 2 line discounts, 4 net sum, 5 base, 6 IVA, 8 TOTAL, 9 change.
    std::array<QString, 10> importes{};
    // comFormaPago: "Efectivo" or "Tarjeta".
    QString formaPago = QStringLiteral("Efectivo");
    // gridBases from row 1: base, rate and IVA of each rate (the surcharge columns stay empty).
    std::vector<documentos::FilaBase> bases{documentos::FilaBase{}};
    documentos::LineasDocumento lineas;

    QString campo(int indice) const
    {
        const auto it = campos.find(indice);
        return it == campos.end() ? QString() : it->second;
    }
    QString nombre(int indice) const
    {
        const auto it = nombres.find(indice);
        return it == nombres.end() ? QString() : it->second;
    }
    const QString& estado() const { return nombres.at(5); }
};

} // namespace tpv
