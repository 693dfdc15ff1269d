#pragma once

#include "platform/Error.h"
#include "pos/PantallaTicket.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

// The till's own steps on its lines, over the shared line model (documentos::LineasDocumento with the preset
// ReglasLineas::Tickets()): turning a scanned or typed code into a priced line (scale codes, accumulation into
// an earlier line of the same article, the stock warning, the customer display), the line commands of the till
// (new, delete, repeat, refund a line, refund the whole ticket), the tax-inclusive totals and the change, and
// the printing of each line as it is rung up. Nothing is written to the database here: the lines live in the
// grid until the ticket is saved.
namespace tpv {

struct ArticuloTicket;
struct CodigoLeido;

// A row with an article or a description: a line of the ticket, the one kind of row the save stores; the other
// rows are no line.
bool EsLinea(const documentos::LineasDocumento& lineas, int fila);
// What is said of a code scanned for the lines that no line can take whatever the file holds, one longer than an
// article's reference: "El código <codigo> no cabe en el campo Referencia." (as its reading says it); empty for any
// other code (a scale code's length included), which is read when it is rung up. Reads no record.
QString CodigoSinCabida(const QString& codigo);

class LineasTicket
{
public:
    // `titulo`: the window caption, title of the messages. `formato`: the code of the ticket print format, the
    // first item of the print menu (nothing without one).
    LineasTicket(PantallaTicket& pantalla, VistaTicket& vista, QString titulo,
                 std::function<std::optional<int32_t>()> formato);

    documentos::LineasDocumento& lineas() { return p_.lineas; }
    const documentos::LineasDocumento& lineas() const { return p_.lineas; }

    // The pricing of new lines: the ticket's tariff (1 to 9; any other gives "PVP 1") and the tax regime of the
    // till's default customer ("E" exempt: IVA 0).
    int tarifa = 1;
    QString regimen = QStringLiteral("I");
    // The customer display is in use ("ActivarVisor" was "Si" when the window loaded).
    bool visor = false;
    // Immediate printing has printed this ticket's header.
    bool cabeceraImpresa = false;
    // A busy file stopped the immediate printing of this ticket: nothing more of it prints as it is rung up, and the
    // ticket prints whole at its end.
    bool impresionInterrumpida = false;
    // A new ticket, or one shown: nothing of it printed yet.
    void olvidarImpresion()
    {
        cabeceraImpresa = impresionInterrumpida = false;
        numeroImpreso_.clear();
    }
    // The header printed as the ticket was rung up carries `numero`, the number it is stored under (not an empty
    // number left by a busy file, nor one another till has taken since).
    bool numeroImpresoEs(int32_t numero) const;

    // --- adding an article -------------------------------------------------------------------------------
    // The code confirmed on the article column (the editor's text as typed): true when the current row was filled as
    // a new line; false when nothing was added (no Enter, an empty code, a missing article, which is offered for
    // creation, a delivery-note reference, which is refused) or when the code went into an earlier line of the same
    // article (quantity + 1). With "UsarRefProveedor" = "Si" a supplier's reference names the article whose reference
    // it is. A scale code becomes its article at the code's price, and always gets a line of its own, as every line of
    // a scale article does. A tax type that does not exist, and the regime "E", give IVA 0. Every reading the code
    // needs (the supplier's reference, its scale article, the article, its tax type) is made before the grid is
    // written. One that meets the file busy for a moment (a fifth of a second) makes the till wait for it
    // (esperando), if its window can (VistaTicket::esperarLectura): nothing of the code reaches the grid until a try
    // again goes through. One that fails otherwise leaves the grid as it was, the editor closed on the article cell,
    // and is shown naming the code (LineasDocumento::codigoNoLeido).
    bool anadir_articulo(const QString& codigo);
    // --- a code whose reading met a busy file ----------------------------------------------------------------
    // While the till waits for it nothing else of the till runs: its window keeps the keys typed meanwhile and acts
    // on them once the wait has ended.
    bool esperando() const { return espera_.has_value(); }
    const QString& codigoEnEspera() const;
    // One more try of that reading, waiting briefly for the file: false while it is still busy. Otherwise the wait
    // ends (VistaTicket::finEsperaLectura) and true: the code is rung up on the row it was typed on, as its Enter
    // would have rung it up, or, when the reading fails otherwise, named as not rung up. True at once when the till
    // waits for nothing.
    bool reintentarCodigo();
    // The clerk stops waiting (Esc, the till closed, another ticket to show): the wait ends and the code is named as
    // not rung up, in the busy file's message.
    void dejarDeEsperar();
    // The article column's step as the line model calls it: anadir_articulo, then the totals and, unless the
    // article asks for its price, an empty line at the end with the cursor on it.
    void articuloConfirmado(const QString& codigo);
    // --- a code the clerk typed and did not confirm --------------------------------------------------------
    // What a code ended as its Enter ends it came to.
    enum class CodigoTerminado
    {
        Tomado,    // a line of the ticket: its own, or one unit more of an earlier line of its article
        Rechazado, // no line: no article has it (its creation declined), it names a delivery note, its reading failed
        Aparte     // the till went elsewhere: its reading waits for a busy file, or its article is being created
    };
    // The code in the open editor of the current article cell, ended as its Enter ends it; the lines get the focus,
    // unless the article's creation took the clerk to its window.
    CodigoTerminado terminarCodigo();
    // Row `fila` holds a code in its article cell that nothing has been read for: one left there without its Enter
    // (a Tab, an arrow or a click took the editor away, a command took it in) has no price, as no line rung up lacks
    // one. The rows of an included delivery note are none.
    bool codigoSinLeer(int fila) const;
    // The code `codigo` scanned for the lines, typed into the current (empty) row's article cell and confirmed there,
    // as the scanner types it: what it came to, as terminarCodigo says.
    CodigoTerminado escanearCodigo(const QString& codigo);
    // For a save (design rule 10): every code left unread in an article cell read as its Enter reads it, in row order.
    // True when each became a line of the ticket; false at the first that did not, the save not to go on, the focus on
    // its cell (or where the till went for it), and at the first whose article asks its price, the cursor on it.
    bool leerCodigosSinLeer();
    // --- codes scanned while an article's price is asked ------------------------------------------------------
    // The cursor stands on the price of the line whose article asks it, open for the clerk to give it: a code scanned
    // now waits for that price (guardarTrasPrecio), and is rung up once it has been given.
    bool esperandoPrecio() const;
    void guardarTrasPrecio(const QString& codigo) { trasPrecio_.push_back(codigo); }
    // The codes scanned while a price was asked, in the order scanned, taken off: once the price has been given (the
    // cursor has left it), or at once for a save (`dado`), which takes the price as the clerk left it; none otherwise.
    QStringList tomarTrasPrecio(bool dado);
    // Codes taken off that are to wait again, before any scanned since.
    void devolverTrasPrecio(const QStringList& codigos) { trasPrecio_ = codigos + trasPrecio_; }
    // The ticket they were scanned for has gone from the screen: the codes no line took, taken off.
    QStringList olvidarTrasPrecio() { return std::exchange(trasPrecio_, {}); }

    // The open editor of the current article cell is about to be taken into its cell without its Enter: a code other
    // than the one the row's line was rung up for leaves nothing of that line's article on the row (its description,
    // price, discount, tax), only its quantity, so that the row is a code to read, never stored at another's price.
    void olvidarLeido();
    // A line whose code reads as a delivery-note reference ("ALBARAN" or "Albaran" and a number) would be stored,
    // printed and invoiced as that note: refused as the document editors refuse it, with the cursor on it; true
    // when there is one (the save must not go on).
    bool referenciaDeAlbaran();
    // The quantity left: the current article's flags read again and the stock warning with `cantidad`. A quantity
    // a line cannot hold exactly (RechazoCantidad) is refused, naming the limit, and the line keeps one unit.
    void busca_stock(const QString& cantidad);
    // A price chosen with the tariff chooser: on the second display line.
    void precioElegido(const QString& precio);
    // The price column's Enter. On the last line, whose article asks its price, the price given ends the line as a code
    // of an article that asks none ends it: an empty line after it, the cursor on its article cell, where the next code
    // scanned is read (on the line's discount it would be typed as a figure, or lost on its amount).
    void precioConfirmado();

    // --- line commands (nothing on a ticket whose state reads "Cerrado") -------------------------------------
    // An empty line below the current one, or at the end (`alFinal`); none below an empty line. The line left
    // behind is printed first in immediate mode.
    void nuevo_articulo(bool alFinal);
    // The lines ready for a code scanned while the clerk was elsewhere (the closing boxes) or an article's price was
    // asked: the cursor on the empty line at their end, made as nuevo_articulo makes it when the last one holds an
    // article (also for a save, which has already marked the ticket "Cerrado").
    void lineaParaCodigo();
    // Line `fila` (0: the current one) deleted, the only line emptied; the last row becomes current.
    void eliminar_articulo(int fila);
    // A copy of the current line (of the one above, on an empty row) below it, with the quantity negated
    // (always negative) for a refund; then an empty line below the copy. Nothing on an empty first row.
    void repetir_linea();
    void abonar_linea();
    // Every quantity's sign changed; refused on a closed ticket ("Imposible hacer abono a un ticket cerrado.").
    void abonar_ticket();
    // Whether the lines rung up may be given up by Esc in the number field (Esc also walks back through the
    // fields, so a third one from the lines would drop the ticket without a word): true at once when the grid
    // holds none, otherwise the clerk's answer to "¿Desea abandonar el ticket actual?..." (No is the default).
    bool confirmarAbandono() const;

    // --- totals --------------------------------------------------------------------------------------------
    // The amount of every line, the tax bases by rate (every distinct rate its row, in the order the rates first
    // appear), the sums, the prompt-payment amount (field 21) from the percentage (field 20), the TOTAL, the
    // amount handed over (field 22, set to the TOTAL) and the change. The TOTAL is the one the stored ticket
    // will have (TotalDocumento "Total"), so that what the customer is told is what the cash close counts. An
    // amount beyond what a ticket's figures hold is refused as the document editors refuse it
    // (LineasDocumento::calcularAdmitiendo); while the lines still hold one the totals are empty.
    void calcular_totales();
    // The lines hold an amount beyond what a ticket's figures hold: the ticket cannot be saved.
    bool fueraDeLimite() const { return fueraDeLimite_; }
    // The change: the amount handed over less the TOTAL (document-total decimals), "0" when it is short.
    void calcular_cambio();

    // --- the customer display and immediate printing ---------------------------------------------------------
    // The two lines of the display copy (etiNombre 0 and 2) and, with the display in use, the display itself.
    void mostrarVisor(const QString& linea1, const QString& linea2);
    // With "TicketInmediato" = "Si" and a ticket format: the header once per ticket, then the current line; nothing
    // once a busy file has stopped it (impresionInterrumpida).
    void comprueba_impresion_inmediata();

private:
    bool cerrado() const;
    // Every reading of code `texto`, each waiting up to `esperaMs` for a busy file; raises ErrorJurn.
    CodigoLeido leerCodigo(const QString& texto, int esperaMs) const;
    // The till waits for the reading of `texto`, typed on row `fila`, which met the lock `bloqueo`; false when its
    // window cannot wait.
    bool esperarCodigo(const QString& texto, int fila, const ErrorJurn& bloqueo);
    // `fallo` shown naming `texto` as not rung up, the grid as it was.
    void noLeido(const QString& texto, const ErrorJurn& fallo);
    // The current row filled from the code read (a new line: true), or what else the code comes to.
    bool ponerLeido(const CodigoLeido& leido);
    // After a new line: the totals, and the empty line the next code goes to, unless the article asks its price.
    void trasNuevaLinea();
    int lineaAcumulable(const ArticuloTicket& articulo) const;
    void acumular(int linea);
    void insertarVacia();
    // An empty line made after the current one (at the end, `alFinal`) when it holds an article, the line left behind
    // printed first in immediate mode; the cursor on the grid.
    void vaciaTrasLinea(bool alFinal);
    void nuevaLinea(const ArticuloTicket& articulo, const QString& iva, std::optional<float> precioBascula);
    void noExiste();
    void vaciarLinea();
    void mensajeReferencia(int fila, const QString& codigo) const;
    void copiarLinea(bool abono);
    void marcar();

    PantallaTicket& p_;
    VistaTicket& vista_;
    QString titulo_;
    std::function<std::optional<int32_t>()> formato_;
    QString numeroImpreso_; // the number field as the header printed it
    bool fueraDeLimite_ = false;
    struct EsperaCodigo
    {
        QString codigo;
        int fila;
        ErrorJurn bloqueo; // what the reading met, named when the clerk stops waiting
    };
    std::optional<EsperaCodigo> espera_;
    bool tomado_ = false;    // the last code confirmed became a line, or one unit more of one
    QStringList trasPrecio_; // the codes scanned while a price was asked, in their order
};

} // namespace tpv
