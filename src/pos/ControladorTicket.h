#pragma once

#include "documents/ControladorDocumento.h"
#include "documents/DocumentoGuardado.h"
#include "platform/db/Recordset.h"
#include "pos/EscaneoEnCelda.h"
#include "pos/LineasTicket.h"
#include "pos/PantallaTicket.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

// The till (frmTicketVentas) without a window: the ticket on screen (PantallaTicket) with its state, the stored
// tickets and their commands, the lines (LineasTicket), the finish of a sale, the header fields, the customer of
// the ticket and the key map. The window mirrors the screen into its controls after every call and at every
// VistaTicket::procesarEventos, forwards the user's typing, focus changes and keys, and does what VistaTicket
// asks; tests drive the controller the same way on a company file. Its steps stand apart by what they do: the
// load, the state, showing and saving in ControladorTicket.cpp, the header fields in CamposTicket.cpp, the commands
// in OrdenesTicket.cpp, the keys in TeclasTicket.cpp and the status prompts in PistasTicket.cpp.
//
// The rules that hold throughout:
// - a save or a deletion is one transaction (header, lines, the stock given back and taken); the first write the
//   file refuses rolls it all back and is reported, and the ticket stays on screen as typed; nothing is shown,
//   printed or sent to a device while it is open;
// - every command that saves or asks the save question first takes in the edit in progress (the cell editor, the
//   leave step of the focused amount field), so that what was typed is what is saved, totalled and changed; a code
//   left in an article cell without its Enter is read as its Enter reads it by the save and by the start of the
//   finish, never stored unread: rung up, or refused (its creation offered) with the save stopped and the focus on it;
// - a Yes to the save question whose save is refused or fails stops the command that asked; a No drops the change
//   from the screen too: a command that shows no other ticket by itself (the search, the printing) first shows the
//   ticket as stored, as a cancel does;
// - a save writes over only the stored ticket the till showed: one that another till deleted, changed or replaced
//   since it was read is refused inside the save's transaction with a message, nothing written, the edit on screen;
// - a ticket committed (saved or deleted) is so whatever the readings that follow meet: a busy file is tried once
//   more, then left without a word, the till holding the ticket as stored (or gone), as typed; a new ticket's number
//   left empty (its proposal met a busy file) is proposed by the save, inside its transaction, and the staff member
//   and the customer it could not read are read again by the save, the codes it knew kept;
// - a showing that fails leaves the till showing no ticket, with nothing stored it could save over: what the clerk
//   types there is a new ticket;
// - the TOTAL and the change on screen, on the display and on paper are the stored ticket's;
// - no ticket is stored with a discount beyond 100 %, wherever it came from (a stored ticket of an older file, an
//   import): the save refuses it with the one message and the focus on its box or its line's cell.
//
// Messages are boxes titled with the window caption (the document kind); unexpected errors are reported with the
// common error message.
namespace tpv {

using documentos::ResultadoGuardar;
struct TicketLeido;

class ControladorTicket
{
public:
    explicit ControladorTicket(VistaTicket& vista, const QString& nombreDocumento = QStringLiteral("Tickets de Venta"));
    ControladorTicket(const ControladorTicket&) = delete;
    ControladorTicket& operator=(const ControladorTicket&) = delete;

    // Public members of the window, set by its opener: the ticket to show at the next activation (acted on
    // once), the header field to give the focus back to after a quick creation, and the first-ticket mark
    // (true until the first new ticket of the window is saved).
    QString CodigoBusqueda;
    int CreandoAlta = 0;
    bool PrimeraVez = true;

    // The load: the payment methods, the texts, the default customer's regime and tariff, the customer display,
    // the header table, the print menu; shows the last ticket (or the empty till). A failure is reported and
    // cargaCorrecta() is false: the window closes at its first activation.
    void cargar();
    bool cargaCorrecta() const { return cargaCorrecta_; }
    // Every activation of a window that loaded: the focus back after a quick creation, or the ticket of
    // CodigoBusqueda (then the last line, in the grid), or a new ticket while PrimeraVez; then the cell editor
    // back on the article after a quick creation of an article.
    void activar();
    // The close box: asks as Salir does; false keeps the window open. A ticket without lines (none that the
    // save would store) is let go without the question and nothing of it is stored.
    bool puedeCerrar();

    // --- the screen ----------------------------------------------------------------------------------------
    const PantallaTicket& pantalla() const { return p_; }
    documentos::LineasDocumento& lineas() { return p_.lineas; }
    LineasTicket& lineasTicket() { return lineas_; }
    const QString& titulo() const { return titulo_; }
    // The items of the print button's menu ("code - description"; the default format first and at its place).
    const QStringList& formatosImpresion() const { return formatos_; }
    // "MostrarIVA" = "Si": the tax summary is shown.
    bool mostrarIVA() const { return mostrarIVA_; }

    // --- state ---------------------------------------------------------------------------------------------
    bool modificado() const { return modificado_; }
    bool creando() const { return creando_; }
    bool hayRegistros() const { return hayRegistros_; }
    // Editing switched on (habilita_todo) or off (inhabilita_todo): every input control and toolbar button.
    bool habilitado() const { return habilitado_; }
    // A toolbar button by its key: all of them follow habilitado(); "guardar" and "cancelar" also the edit
    // state, "añadir", "ayuda" and "salir" stay open on an empty till.
    bool botonHabilitado(const QString& clave) const;
    bool numeroHabilitado() const { return numeroHabilitado_; }
    bool terminarArmado() const { return terminarArmado_; }
    bool visor() const { return lineas_.visor; }
    bool cabeceraImpresa() const { return lineas_.cabeceraImpresa; }
    int clienteElegido() const { return clienteElegido_; }

    // --- focus, hints and typing ---------------------------------------------------------------------------
    // The control that has the focus now (a header field's index or kFoco...), as the window tells it.
    void enfocado(int control);
    int foco() const { return foco_; }
    // The prompt timer that runs now (4 staff field, 9 article column, 10 price column, 12 other columns; 0
    // none), its text, and one tick of it: the text into the till's status bar (panelTicket).
    int pista() const;
    static QString TextoPista(int temporizador);
    void tickPista(int temporizador) { panel_ = TextoPista(temporizador); }
    const QString& panelTicket() const { return panel_; }

    // A header field typed into (or written by the window's code check); the first change of a ticket that is
    // neither new nor changed marks it changed and closes the number field. A staff code changed has its name
    // read with it. The payment method likewise.
    void cambiarCampo(int indice, const QString& texto);
    void ponerNombre(int indice, const QString& texto) { p_.nombres[indice] = texto; }
    void cambiarFormaPago(const QString& forma);
    // A header field left, after the window's own check of it (the staff code's name): the number shows a
    // stored ticket (after the save question), the staff field sends the grid to the article column, the two
    // discount fields keep each other and the totals (a discount beyond 100 % refused), the amount handed over
    // refreshes the change and, armed by Enter, finishes the ticket.
    void campoDejado(int indice);

    // --- records -------------------------------------------------------------------------------------------
    // Shows the current stored ticket, or the empty till; it starts without the mark that its header was printed
    // line by line (a ticket shown again after its own save keeps it).
    void mostrar_ticket();
    ResultadoGuardar guardar_ticket();
    void nuevo_ticket();
    void cancelar_edicion();
    void eliminar_ticket();
    void ir_primero();
    void ir_anterior();
    void ir_siguiente();
    void ir_ultimo();
    void buscar_ticket();
    // `formato`: an item of the print menu; the print dialog prints the ticket shown.
    void imprimir(const QString& formato);
    void salir();
    // The save question; true when the command that asked must stop (Cancel, or Yes with a save that did not
    // store the ticket).
    bool comprobar_modificado();
    // The lines of the ticket being made readied for a code scanned while the till was busy or a box was up over it:
    // the cursor on an empty line at their end and the focus in them. A ticket shown as stored (the one just paid), or
    // a closed one, takes no line: a new ticket is started for the code. False, the code named as not rung up, when
    // none is (its save question was cancelled, its save refused).
    bool lineaParaCodigo(const QString& codigo);
    // Such a code rung up: on its line (lineaParaCodigo) as a code scanned there is, or named as not rung up. A code
    // the clerk is typing in an article cell is ended first, as an Enter would end it. False when that took the till
    // elsewhere (its reading waits for the file, or its article is being created): the code scanned is to be rung up
    // later, once the till is back.
    bool escanear(const QString& codigo);
    // The current cell of the lines as a key about to land there finds it (CeldaEnLineas), and whether the ticket holds
    // no change: a stored ticket shown as stored.
    EscaneoEnCelda::Celda celdaEnLineas(bool editor, const QString& textoEditor) const;
    // A scanner's code whose keys reached the lines where the cursor stands, told apart by EscaneoEnCelda: the cell
    // given back what it held before them (the editor the run opened, or typed on over a line rung up, closed without
    // them: that line stays as it was, and the code is a line of its own), and a ticket the run found with no change
    // left with none (a code scanned onto a stored ticket starts a new one, asking nothing). True when the Return that
    // ended the run is still to go on to the cell, to end what the clerk was typing there as its Enter ends it (a code
    // the article cell held, a figure), never an article's price the clerk has yet to give. The code scanned is then to
    // be rung up (escanear).
    bool escaneadoEnLineas(const EscaneoEnCelda::Codigos& codigos);
    // The number field's search, when the article search was opened from the line editor.
    void marcarBusquedaPendiente() { busquedaPendiente_ = true; }

    // --- finish, toolbar, customer, keys -------------------------------------------------------------------
    // The toolbar button of key `clave` ("guardar", "cancelar", "añadir"...).
    void toolFichero_ButtonClick(const QString& clave);
    // The finish of a sale: from step 1 (the toolbar, with the total on the display and the amount asked first
    // when "PedirEntregaTickets" = "Si") or from the confirmation (the amount handed over left after Enter).
    void terminar(bool desdeElPrincipio);
    // The customer dialog frmClienteTicket for the ticket (Ctrl+F5, the toolbar): the customer chosen read whole (its
    // name, tariff and prompt-payment discount) before the ticket takes any of it; a reading that fails raises
    // ErrorJurn with the ticket as it was. A discount beyond 100 % is not taken: the ticket gets none (0), the refusal
    // is said and the box gets the focus. A customer the clerk goes from the box to create is taken once its window has
    // closed: the box comes back then, proposing it (VistaTicket::trasAlta); the same for the finish's box, whose
    // amount handed over gets the focus back then.
    void cambiar_cliente();
    // F12: the total on the display, the focus to the closing fields.
    void mostrarTotal();
    // A key pressed (Qt key code and the modifiers), seen before the focused control: true when it was taken.
    bool teclaAbajo(int tecla, Qt::KeyboardModifiers modificadores);
    // A character typed, seen before the focused control: Enter and Esc between the fields, the arming of the
    // finish. The character the control receives, 0 when it is dropped.
    int teclaPulsada(int caracter);

private:
    // A setting of the till's options ("OpcionesTPV"); the code of a label "code - name" (the customer's, a print
    // format's), 0 for a label without one.
    static QString Opcion(const char* clave);
    static int32_t ClienteDeEtiqueta(const QString& etiqueta);
    void limpiar_formulario();
    void limpiar_cabecera();
    void habilitar(bool si);
    // The first change of the ticket on screen. A till that shows no stored ticket has none to change: what the
    // clerk types there makes it a new ticket (empezarNuevo), so that no save writes over a ticket not shown.
    void marcarModificado(bool cerrarNumero);
    // The till takes what it shows as a new ticket with a number of its own (left empty, it is proposed by the
    // save): the creating state, its label, the date and the time and, where the screen has none, the staff
    // member the settings name and the company's customer for cash tickets. Nothing is read: what needs the file
    // (the staff member's name, or the one with the highest code when the settings name none, the customer's
    // name) is read by leerDependiente and leerCliente, at the latest by the save.
    void empezarNuevo();
    // What empezarNuevo left to read, if anything; raise ErrorJurn when the file cannot be read, the screen
    // keeping the codes it holds.
    void leerDependiente();
    void leerCliente();
    // The till shows no ticket after a reading that failed: the screen cleared, nothing stored it could save over.
    void nadaEnPantalla();
    // Places the header record set with `situarEn` and shows the ticket there (nothing more when it gives false);
    // a failure of either shows nothing and is reported.
    void mostrarEn(const std::function<bool()>& situarEn);
    void botonesGuardar(bool si) { guardarHabilitado_ = si; }
    void inicializar_textos();
    void inicializar_formulario();
    void leerFormatos();
    std::optional<int32_t> formatoTicket() const;
    bool situar(int32_t numero);
    // The current stored ticket read whole (raises ErrorJurn), and put on screen.
    TicketLeido leerTicket() const;
    // mostrar_ticket without its message: raises ErrorJurn when the ticket cannot be read whole, before anything of it
    // is on screen.
    void mostrarActual();
    void ponerTicket(TicketLeido t);
    // The till holds stored ticket `numero` as the one it shows: no longer new, unchanged (a deferred one open
    // for finishing, past the first ticket).
    void quedarGuardado(int32_t numero, bool aplazado);
    void trasGrabar(int32_t numero, bool aplazado);
    void trasEliminar(int32_t numero);
    void navegar(void (db::Recordset::*mover)());
    bool facturadoGuardado();
    bool retenidoPorFactura(int32_t numero, const QString& accion);
    ResultadoGuardar grabar();
    // False when the focused field refused its value (the staff code): the command must not go on. A code the clerk
    // typed over the code of a line rung up is left a code to read (LineasTicket::olvidarLeido).
    bool confirmarEdicion();
    // For a command that saves or starts the finish: confirmarEdicion, then every code left unread in an article cell
    // read as its Enter reads it (LineasTicket::leerCodigosSinLeer); false when the command must not go on.
    bool confirmarParaGuardar();
    // For a save: the codes scanned while an article's price was asked rung up, the price taken as the save found it;
    // false when one is no line or asks its own price (the save stops there, the rest waiting).
    bool leerCodigosTrasPrecio();
    // `codigos` named as not rung up.
    void noAnadidos(const QStringList& codigos) const;
    // campoDejado; false when the value was refused (a discount beyond 100 %).
    bool dejarCampo(int indice);
    void numeroDejado();
    // The prompt-payment percentage of field 20, or the one the amount of field 21 gives, is one a ticket may take:
    // otherwise it is refused with a message and the box gets back its value (the percentage it held when the
    // focus came to it or the till wrote it, the amount that percentage gives), and false.
    bool descuentoAdmitido(int indice);
    void importeDescuentoDejado();
    void totalEnVisor();
    bool cerrarYGuardar();
    // No line with an article or a description: the save would store none.
    bool sinLineas() const;
    // The save question of comprobar_modificado, the edit in progress already taken in.
    bool preguntarGuardar();
    // What that question came to: nothing pending or the ticket saved (Seguir), No with the edit dropped but still
    // on screen (Descartado), or a command that must stop (Parar).
    enum class TrasPregunta
    {
        Seguir,
        Descartado,
        Parar
    };
    TrasPregunta preguntar();
    // The save question of a command that shows no other ticket itself (the search, the printing): an edit the
    // clerk drops leaves the screen, the stored ticket shown again as a cancel shows it. True when the command must
    // stop.
    bool guardarOVolver();
    // The edit dropped: the stored ticket shown before it comes back as stored, the empty till when the file held
    // none; a showing that fails leaves the till showing nothing.
    void volverAlGuardado();
    // The customer box (frmClienteTicket), proposing the customer a quick creation from it has just made, if any: the
    // code chosen, empty when none was. When the clerk went from it to create the customer typed, the creation's
    // window has the keys (clienteEnAlta_ holds the code) and `trasAlta` runs once it has closed. Raises ErrorJurn.
    QString elegirCliente(std::function<void()> trasAlta);
    void imprimirTicket(bool soloPie);
    void imprimirMostrado();
    void mensaje(const QString& texto) const;

    VistaTicket& vista_;
    QString nombreDocumento_;
    QString titulo_;
    PantallaTicket p_;
    LineasTicket lineas_;
    std::vector<QString> textos_;
    QString textoModificado_;
    QStringList formatos_;
    db::Recordset rs_;
    documentos::FilasDocumento leidas_; // the stored ticket shown, as it was read or written
    int32_t marca_ = 0;                 // the number of the stored ticket shown last
    bool mostrado_ = false;
    bool cargaCorrecta_ = false;
    bool modificado_ = false;
    bool creando_ = false;
    bool hayRegistros_ = false;
    bool habilitado_ = true;
    bool guardarHabilitado_ = false;
    bool numeroHabilitado_ = false;
    bool terminarArmado_ = false;
    bool busquedaPendiente_ = false;
    bool dependienteSinLeer_ = false; // the new ticket's staff member is still to be read (empezarNuevo)
    bool clienteSinLeer_ = false;     // and its customer's name
    QString descuentoPP_;             // the prompt-payment percentage a refused one gives way to
    bool numeroTecleado_ = false;     // the number box holds a number the clerk typed, not the till's own
    bool mostrarIVA_ = false;
    bool volcando_ = false;   // the controller itself writes the screen: no change of the user
    bool confirmado_ = false; // the focused amount field's leave step already ran for the command in progress
    bool saliendo_ = false;
    bool conCodigo_ = false; // the window was opened on a ticket: its activations start no new ticket
    int clienteElegido_ = 0;
    QString clienteEnAlta_; // the customer being created from the customer box, proposed by its next opening
    int foco_ = kFocoOtro;
    QString panel_ = QStringLiteral("F12  Terminar Ticket");
};

} // namespace tpv
