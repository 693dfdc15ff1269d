#pragma once

#include "documents/TipoDocumento.h"

#include <QEvent>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <map>
#include <span>

class QAction;
class QFocusEvent;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolBar;

// What the windows that prepare a document header share: the editors of documents with lines (VentanaLineas)
// and the invoicing of delivery notes (conversion/ui/VentanaFacturarAlbaranes). The record toolbar, the header
// fields by their `bdCampo` index with their captions, the code rows of the party and the payment method with
// their searches and hints, the value labels of the totals; the loading when first shown, the activation of
// the window (or of its frame inside the main window) and the closing.
//
// A window builds its controls in its own constructor and gives the steps below: its load, its activation,
// its fields and captions, its commands. The header's fields (campoCabecera) hand their edits and their leave
// steps to the window's controller through the field steps; the window's keys and focus changes go through one
// filter (eventFilter), which a window with keys of its own (the till) replaces.
class VentanaCabecera : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString NombreDocumento MEMBER NombreDocumento)

public:
    // A button of the record toolbar: key (which gives its icon) and tool tip; an empty key is a separator.
    struct Boton
    {
        const char* clave;
        const char* consejo;
    };

    QString NombreDocumento;

    ~VentanaCabecera() override;

    // A value label of the totals (etiImportes(indice)): right-aligned, sunken, on a light grey background.
    static QLabel* etiquetaImporte(QWidget* padre, int indice);

protected:
    VentanaCabecera(documentos::Lado lado, QWidget* padre);

    // --- the window's own steps ------------------------------------------------------------------------------
    // The load, when the window is first shown; sets carga_correcta.
    virtual void Form_Load() = 0;
    // Every activation of a window that loaded (the first showing is the first one).
    virtual void Form_Activate() = 0;
    // Whether the close box may close the window: it closes without a question unless the window asks.
    virtual bool puedeCerrar() { return true; }
    virtual QWidget* campo(int indice, int longitud, QWidget* padre) = 0;
    virtual QLabel* etiqueta(int indice, QWidget* padre) = 0;
    // The search button of header field `indice`: the code search of the party or the payment method
    // (buscarCodigo) unless the window searches otherwise.
    virtual void btnBuscar_Click(int indice) { buscarCodigo(indice); }
    // "Clientes" / "Proveedores": the table of the party field, once the window has loaded.
    virtual QString tablaTercero() const = 0;
    // Runs a command of the toolbar by its key; the status hint of its button, the one of "ayuda" and "salir"
    // unless the window gives its own.
    virtual void ejecutar(const QString& clave) = 0;
    virtual QString pistaBoton(const QString& clave) const;

    // --- the field steps: the window's controller, as the header's fields and filter hand it the edits -----
    // Whether the controller has loaded (nothing is handed to it before).
    virtual bool conReglas() const { return false; }
    // A field typed, or rewritten by the window's check of it; the name label of a code written by its check.
    virtual void cambiarCampo(int, const QString&) {}
    virtual void ponerNombre(int, const QString&) {}
    // The controller's step of a field left, after the window's check of it, and the screen from it.
    virtual void campoDejado(int) {}
    // Whether that step refused the value of field `indice` (it said why, and gave the field its former value): the
    // focus stays in the field and a save does not go on.
    virtual bool campoRechazado(int) const { return false; }
    // The toolbar and the controls' states after an edit.
    virtual void ponerEstado() {}

    // --- the keys and the focus, as the filter hands them on ---------------------------------------------
    // Whether the window acts on key `e` before the control that has the focus (and before the main window's
    // shortcuts).
    virtual bool esTeclaDeVentana(const QKeyEvent*) const { return false; }
    // Such a key typed in `foco`: true when the window took it.
    virtual bool teclaVentana(QKeyEvent*, QWidget*) { return false; }
    virtual void bdCampo_GotFocus(int) {}

    // --- for the windows -----------------------------------------------------------------------------------
    // The toolbar toolFichero with `botones` (botones_ by key): a button runs ejecutar and writes pistaBoton
    // while the pointer is over it.
    void construirBarra(std::span<const Boton> botones);
    // The toolbar of the record commands `claves` in that order (an empty key is a separator), each with the tip
    // of its command and its keys: "Guardar (Ctrl+G)", "Primero (Ctrl+Mayus+flecha izq.)"...; a key that is no
    // record command has no tip.
    void construirBarra(std::initializer_list<const char*> claves);
    // Header field `indice` (bdCampo(indice)): the remarks (5) a text box of three lines whose Tab leaves it,
    // any other a line edit that takes at most `longitud` characters by typing. Its edits go to cambiarCampo
    // (what ponerCabecera writes is none), a save takes its leave step first (salirDeCampo), and it selects
    // its text when it gets the focus. The number, the party and the payment method (0, 4, 8) take digits only,
    // however the text arrives: a key, a paste, a drop.
    QWidget* campoCabecera(int indice, int longitud, QWidget* padre);
    // Caption, code field, search button and name label of field 4 or 8, in row `fila` of `g` from column 0;
    // the name label stretches to the last column.
    void filaCodigo(QGridLayout* g, int fila, int indice, QWidget* padre);
    // The delivery address and telephone (fields 11 to 15 and 17) from row 0 of `g`; gives the next row.
    int camposEnvio(QGridLayout* g, QWidget* padre);
    // The timer timerBuscar(indice) that writes the search hint `texto` while field `indice` has the focus.
    void pistaBuscar(int indice, const QString& texto);
    // Enables or disables the toolbar buttons, the header fields, their name labels and search buttons.
    void habilitarCabecera(bool si);
    // The header fields and name labels from the window's rules, a field written only when its text changed.
    // A notes box holds the property "volcando" while it is written.
    void ponerCabecera(const std::function<QString(int)>& campo, const std::function<QString(int)>& nombre);
    // The search dialog of code field 4 (the party) or 8 (the payment method), the code chosen handed to the
    // controller (cambiarCampo); nothing for another field. A failure is reported with the common message.
    void buscarCodigo(int indice);
    // The check of code field 4 or 8 when it is left: the name label shows the name of the typed code.
    void validarCodigo(int indice);
    // The drop-down menu of toolbar button `clave`: its arrow opens the menu, a press runs the button.
    QMenu* menuDeBoton(const QString& clave);
    // Closes the window, with its frame inside the main window.
    void cerrar();
    // The leave step of header field `indice`: the date checked (and rewritten), a code's name looked up, then
    // the controller's step (campoDejado); false when the value was refused (a date that is none, a value the
    // controller refused, which keeps the focus) or a quick creation of its code was started.
    bool salirDeCampo(int indice);
    // The focus left field `indice` by the user: its leave step, unless the window is closing or a save already
    // took the value.
    void bdCampo_LostFocus(int indice);
    // The filter of the header windows, on the whole application once the window has loaded: the window's keys
    // (esTeclaDeVentana, teclaVentana; a key with Ctrl is claimed from the main window's shortcuts), Ctrl+Tab and
    // Ctrl+Shift+Tab leaving a grid or a list outside the tabs as Tab and Shift+Tab do, the fields' focus steps,
    // the toolbar's status hint, and the pointer over the window, a field or a caption clearing it.
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // The first step of the event filter of a window that sees the keys before its controls: the control of this
    // window (or the window) that a key press or a focus change of `evento` is for, once the window has loaded;
    // nullptr for any other event, which the filter lets pass. A key with Ctrl is claimed from the main window's
    // shortcuts (its Ctrl+S...), and the pointer moving over the window clears the status hint.
    QWidget* eventoPropio(QObject* objeto, QEvent* evento);
    // A focus change of the user inside the window, not the window's own activation or a popup's.
    static bool CambioPropio(const QFocusEvent* e);
    // The status hint over the toolbar, for the window's event filter: the pointer entering or moving over a
    // part of it that is no button (a separator, the empty end) clears the hint, and so does leaving it; a
    // button writes its own. True when `evento` on `w` was such a move.
    bool pistaBarra(QWidget* w, QEvent::Type evento) const;

    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

    documentos::Lado lado_;
    bool carga_correcta = false;
    bool cerrando_ = false;
    int anchoNombre_ = 220; // the least width of the name labels

    QToolBar* toolFichero = nullptr;
    std::map<QString, QAction*> botones_;
    std::map<int, QWidget*> bdCampo;
    std::map<int, QLabel*> etiCampo;
    std::map<int, QLabel*> etiNombre;
    std::map<int, QPushButton*> btnBuscar;
    std::map<int, QLabel*> etiImportes;
    std::map<int, QTimer*> timerBuscar;
    QTabWidget* tabFichero = nullptr;

private:
    // Form_Activate, or the closing of a window whose load failed.
    void activar();
    // Ctrl+Tab or Ctrl+Shift+Tab in a grid or a list of the window outside its tabs, which leave it as Tab and
    // Shift+Tab do.
    bool salidaDeRejilla(const QKeyEvent* e, const QWidget* w) const;

    bool cargado_ = false;
};
