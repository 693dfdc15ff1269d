#pragma once

#include "platform/ui/Dialogos.h"

#include <QString>

#include <cstdint>
#include <optional>

class ErrorJurn;

// What the record-form controller (ControladorFicha.h) asks of the window that shows it, and of the user.
// The Qt base window FichaBase implements both; tests implement the view over plain texts and answer the
// prompts through the dialog queue of platform/ui, so that every record operation runs without a window.
namespace fichas {

// The window's controls as the controller sees them. Data fields are the array `bdCampo` by index; selectors
// (such as `comImpuestos`) and other controls by their object name.
class VistaFicha
{
public:
    virtual ~VistaFicha() = default;

    // The text of data field `indice`, and writing it (the window's change rule is not applied to what the
    // controller writes while it shows or clears a record).
    virtual QString texto(int indice) const = 0;
    virtual void ponerTexto(int indice, const QString& texto) = 0;
    // The caption `etiCampo(indice)` ("Código:").
    virtual QString titulo(int indice) const = 0;
    // The label `etiNombre(indice)` with the name looked up for a code field.
    virtual void ponerNombre(int indice, const QString& texto) = 0;
    // The entry chosen in a selector, -1 with none; choosing -1 leaves it empty.
    virtual int seleccion(const QString& selector) const = 0;
    virtual void ponerSeleccion(const QString& selector, int entrada) = 0;
    // Whether a check box (by its object name) is checked, and checking it without it counting as a change of
    // the user. A window without check boxes has nothing to give.
    virtual bool marcada(const QString& casilla) const;
    virtual void ponerMarca(const QString& casilla, bool marcada);

    virtual void habilitarCampo(int indice, bool habilitado) = 0;
    // Any other control by its object name ("etiCampo_5", "Label23_3").
    virtual void habilitarControl(const QString& nombre, bool habilitado) = 0;
    // habilitar_controles / deshabilitar_controles: every toolbar button, data field, name label, field button
    // and the window's own edit controls.
    virtual void habilitarControles(bool habilitados) = 0;
    // EstadoBotones on the record toolbar: group 1 "añadir", "ayuda", "salir"; group 2 "guardar", "cancelar".
    virtual void estadoBotones(int grupo, bool habilitados) = 0;
    // What limpia_pestaña_general (todo false) or limpia_todo (true) clears besides the fields, the name labels,
    // the selectors and the picture: the window's lists.
    virtual void limpiarExtras(bool todo) = 0;
    // The picture box shows the picture file `ruta`, or nothing for the empty text. A file that cannot be read
    // raises ErrorJurn 53 (missing) or 481 (no picture) and the box keeps what it showed.
    virtual void ponerImagen(const QString& ruta) = 0;

    virtual void enfocar(int indice) = 0;
    // The focus to the tab control; nothing in a window of one page.
    virtual void enfocarPestanas() = 0;
    // Shows a page by code (the focus stays where it is); nothing in a window of one page.
    virtual void mostrarPestana(int pestana) = 0;
    virtual void habilitarPestana(int pestana, bool habilitada) = 0;

    // Which of the two order buttons is pressed, and pressing one (the other is released).
    virtual bool ordenCodigoPulsado() const = 0;
    virtual void pulsarOrden(bool porCodigo) = 0;

    // Takes the edit in progress into the record before a save or the save question: an open cell editor into its
    // cell, the focused box's leave step. False when a value was refused (said, the focus left on it): the
    // command stops. Nothing to take by default.
    virtual bool confirmarEdicion() { return true; }

    // Closes the window once the operation that asked has returned.
    virtual void cerrar() = 0;
    // Lets pending window events run.
    virtual void procesarEventos() = 0;

    // After a record was shown, after the record on screen was stored (`nuevo` for an added one) and shown again,
    // and after the current record was deleted: a window that lists its records keeps its list in step. Nothing
    // by default.
    virtual void registroMostrado() {}
    virtual void registroGuardado(bool nuevo) { (void)nuevo; }
    virtual void registroEliminado() {}
};

// The search dialog's answer: the first two column texts of the chosen row ("[Ninguno]" gives two empty texts).
struct Eleccion
{
    QString resultado1;
    QString resultado2;
};

// The questions and messages of a record window. Each default goes through the one routine of platform/ui or
// common that the whole program uses, so that the dialog queue of the tests answers them.
class PreguntasFicha
{
public:
    virtual ~PreguntasFicha() = default;

    virtual dlg::Respuesta mensaje(const QString& texto, dlg::Icono icono, dlg::Botones botones, const QString& titulo);
    virtual QString entrada(const QString& pregunta, const QString& titulo, const QString& predeterminado);
    // The common error message; `lugar` is empty for the record operations.
    virtual void error(const ErrorJurn& e, const QString& lugar = QString());
    // The search dialog frmBuscar, modal, listing every row at once (`listando`, its `Actualiza`) or on request:
    // the chosen row, or nothing when the user closed it without choosing.
    virtual std::optional<Eleccion> buscar(const QString& tabla, const QString& campo1, const QString& campo2,
                                           const QString& campoBusqueda, bool listando);
    // The print dialog frmImprimirDocumentos, modal, with its `tabla`, `CodigoFormato`, `CodigoRegistro` and
    // `etiFormato2` (the print-format item as its menu shows it). A print dialog that is not registered raises
    // ErrorJurn 91.
    virtual void imprimir(const QString& tabla, int32_t codigoFormato, const QString& codigoRegistro,
                          const QString& textoFormato);
};

} // namespace fichas
