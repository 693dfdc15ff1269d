#pragma once

#include "documents/DocumentoGuardado.h"
#include "documents/LineasDocumento.h"
#include "documents/StockArticulos.h"
#include "documents/TipoDocumento.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

// The document on screen of a quote, order or delivery note editor and its commands, without a window: one
// controller, given the kind, serves the sales editor and its purchase twin. It holds the header fields by their
// `bdCampo` index, the header's mark (the invoiced box), the two name labels, the lines (LineasDocumento) and the
// totals, shows a stored document, saves and deletes it in one transaction each (header, lines, stock and
// purchase prices), creates, cancels, browses, searches, prints and converts. The window mirrors this state into
// its controls after every call and hands the user's edits back through `cambiarCampo` and kin. Its steps stand apart
// by what they do: the load, the state, the edits and the showing, with the header as it is stored, read and written,
// in ControladorDocumento.cpp; the header fields left and the totals in CamposDocumento.cpp; the save question, the
// save and the deletion in GuardarDocumento.cpp; the numbers of new documents in NumeracionDocumento.cpp; the cancel,
// the moves, the search and the printing in NavegacionDocumento.cpp; the conversion in ConvertirDocumento.cpp.
//
// The invoice editors derive from it (invoices/ControladorFactura.h): what an invoice adds to showing, saving
// and deleting (delivery notes, tickets, receipts) comes in through the protected steps below, each run at its
// place inside the read, the save transaction or the deletion transaction.
//
// No document is stored with a discount beyond 100 %, wherever the figure came from (typed, a party's, a stored
// document of an older file or of an import): the save refuses it with calculos::RechazoDescuento and the focus on its
// line's cell or on the prompt-payment box. Nor beyond the limit of what the program takes (10.000.000,00): a figure
// typed into a line's cell or a header box that takes the document beyond it is refused there, the cell or box given
// back the figure it had and the totals with it; a document stored beyond it (by an earlier version, or a cash
// close's invoice) is shown with its own figures, and a save of a change to it is refused with
// calculos::RechazoImporte.
//
// Messages are boxes titled with the kind; an unexpected error is reported with the common error message and
// never leaves a transaction open. Nothing is shown while a transaction is open. A document committed (saved or
// deleted) is so whatever the readings that follow meet: a busy file is tried once more, then left without a word,
// the editor holding the document as stored (or gone), as typed. A new document's number left empty (its proposal
// met a busy file) is proposed by the save, inside its transaction; so is the next free one in place of the number
// the editor proposed when another copy has stored a document under it since, the user told once the save has
// committed which number the document took. A number the user typed that is taken, before the save or inside its
// transaction, is refused with "Este número ya existe.", the next free one proposed: a proposal like any other.
// A stored document is written only while the file holds it as the editor read it, or as its own save stored it: one
// that another copy (or another window) deleted, changed or replaced since is refused inside the save's transaction
// (RechazoCambioAjeno), nothing written, the edits still on screen.
namespace documentos {

struct DocumentoLeido;
struct TerceroLeido;

enum class EstadoDocumento
{
    Vacio,      // no document on screen: the table is empty, or a document could not be read whole
    Mostrando,  // a stored document, unchanged
    Modificado, // a stored document with changes not saved
    Anadiendo   // a new document being entered
};

class ControladorDocumento
{
public:
    ControladorDocumento(const QString& nombreDocumento, Lado lado);
    virtual ~ControladorDocumento();
    ControladorDocumento(const ControladorDocumento&) = delete;
    ControladorDocumento& operator=(const ControladorDocumento&) = delete;

    const TipoDocumento& tipo() const { return tipo_; }
    LineasDocumento& lineas() { return lineas_; }
    const LineasDocumento& lineas() const { return lineas_; }

    // The load step: opens the header table on its first index, reads the print formats of the kind and shows
    // the last document (or the empty editor). Raises ErrorJurn when the table cannot be opened.
    void cargar();
    // The print-format items of the kind, "code - description", in code order.
    const QStringList& formatosImpresion() const { return formatos_; }

    // --- state ---------------------------------------------------------------------------------------------
    EstadoDocumento estado() const;
    bool modificado() const { return modificado_; }
    bool anadiendo() const { return anadiendo_; }
    bool hayRegistros() const { return hay_registros_; }
    // The number field is open only while a new document is entered.
    bool numeroHabilitado() const { return anadiendo_; }
    // The field to give the focus after a refused save or conversion (-1 none, kFocoLineas the line grid at its
    // current cell).
    int campoFoco() const { return foco_; }
    static constexpr int kFocoLineas = -2;

    // --- the screen ----------------------------------------------------------------------------------------
    QString campo(int indice) const;
    // The header's Yes/No of the kind (TipoDocumento::campoMarca): "Facturado" of the documents.
    bool marca() const { return marca_; }
    // etiNombre(4) and etiNombre(8): the names of the party and of the payment method.
    QString nombre(int indice) const;
    // The chosen conversion target, the first of the kind after every clearing.
    const QString& destino() const { return destino_; }
    void elegirDestino(const QString& destino) { destino_ = destino; }
    const TotalesLineas& totales() const { return totales_; }
    // False while the totals area is blank (a cleared screen, a document without lines).
    bool hayTotales() const { return hayTotales_; }

    // The user's edits: a field typed, the mark's box clicked, a name label written by a code check. A change
    // marks a stored document changed (the save question then comes); writing the text a field already holds
    // changes nothing.
    void cambiarCampo(int indice, const QString& texto);
    void cambiarMarca(bool marca);
    void ponerNombre(int indice, const QString& texto) { nombres_[indice] = texto; }

    // --- leaving header fields -----------------------------------------------------------------------------
    // Header field `indice` left, after the window's own check of it (a date rewritten, the name of a code
    // looked up): the number, the party and the two prompt-payment fields run their steps below.
    virtual void campoDejado(int indice);
    // The number of a new document, typed by the user (not the one the editor proposed, which another copy may take
    // and which then gives way in the save): when it is stored already, the save question is asked as by any command
    // that leaves the document; No, or Yes with the document saved, ends adding and shows that document (true).
    // Cancel, or Yes and the save refused ("Este número ya existe.", the next free number proposed), keeps the document
    // on screen and campoRechazado() names field 0.
    bool validarNumero();
    // The party field left after its code was checked (its name in nombre(4), kNoExiste when the check found no such
    // party, empty when the check could not read it): a known customer fills its name, the delivery address,
    // telephone, payment method and prompt-payment discount and sets the tariff and tax regime of new lines; a known
    // supplier its name, payment method, discount and regime. An empty or unknown code resets them. The totals follow:
    // a discount that would take the document beyond the limit is not taken, field 20 keeping what it held, said with
    // calculos::RechazoImporte, and campoRechazado() names field 20.
    // A code left as it was (the stored document's, or the one copied last, by the number it stores: "007" over "7")
    // changes nothing. A party's discount beyond 100 % is not taken: field 20 gets 0 as for a party without one (never
    // the discount of the party before), the refusal is said naming the party's record ("El descuento no puede pasar
    // del 100 %. Lo pasa el de la ficha del cliente 7, que no se ha copiado.") and campoRechazado() names field 20.
    // The party is read whole before anything of it is put on screen: a reading that fails (a busy file) is said,
    // changes nothing and leaves the party unread, campoRechazado() naming field 4; leaving the field again reads it,
    // and a save reads it before it stores anything, or fails saying so.
    void aplicarTercero();
    // The prompt-payment percentage (field 20) left: rewritten with the discount decimals; the totals follow. A
    // percentage typed beyond 100 (calculos::DescuentoAdmitido) is refused with calculos::RechazoDescuento, the
    // field given back what it held before the typing: false. So is, with calculos::RechazoImporte, one that takes
    // the document beyond the limit of what the program takes (calcularDevolviendo), the totals given back with it.
    bool validarDescuento();
    // The prompt-payment amount (field 21, sales) left: rewritten as money and turned into the percentage of
    // Suma; with Suma 0 the percentage stays. The totals follow. An amount typed that makes a percentage beyond
    // 100 is refused as validarDescuento refuses one: false, field 21 given back its former text, 20 unchanged; one
    // that takes the document beyond the limit gives both fields and the totals back what they were.
    bool validarImporteDescuento();
    // Whether the last leaving of header field `indice` refused its value (validarDescuento...), or could not read
    // what follows from it (the party's data): the window keeps the focus there, and a save does not go on.
    bool campoRechazado(int indice) const { return indice == rechazado_; }
    // The field whose value the last leaving of a header field refused, -1 none: the field left, or the
    // prompt-payment box when the party left brought a discount beyond 100 %, which is not taken (the box shows 0, the
    // refusal said).
    int campoRechazado() const { return rechazado_; }
    // The amount column, the bases and the totals again from the lines and field 20; sales write the
    // prompt-payment amount into field 21. A delivery note of the document whose reading meets a busy file leaves
    // every figure as it was, says so once and keeps the totals due, for the save to compute them again.
    void calcular_totales();
    // The header of the document as the save will write it, for its totals: the prompt-payment percentage and
    // the withholding as typed, the expenses and freight the stored header holds (no field shows them; a new
    // document has none).
    DocumentoTotales cabeceraComoSeGuardara() const;

    // --- commands ------------------------------------------------------------------------------------------
    // The save question before a command leaves a new or changed document: "El <noun> actual ha sufrido
    // modificaciones. ¿Desea guardar los cambios?" (Yes, No, Cancel). True when the command may go on: nothing
    // pending, No (the changes are dropped and the document is shown again as stored, a new one given up), or
    // Yes with the document saved; Cancel, or a save refused or failed, stops it. The invoices ask only about a
    // new one.
    bool confirmar_guardar();
    ResultadoGuardar guardar();
    // The changes dropped: the document shown before them comes back as stored, a new one is given up. A reading
    // that meets a busy file leaves the editor as it was, the changes still pending, to be cancelled again.
    void cancelar();
    void anadir();
    // The document shown deleted, after the question, with its lines, the stock they took and what goes with it (an
    // invoice's receipts), in one transaction; only if it is still as shown: one that another copy changed or replaced
    // is not deleted, said and shown as stored now, and one already gone leaves the editor as after a deletion.
    void eliminar();
    void primero();
    void anterior();
    void siguiente();
    void ultimo();
    void buscar();
    // `formato` is a print-format item ("3 - Albarán"); the print dialog frmImprimirDocumentos prints.
    void imprimir(const QString& formato);
    // The shown document converted into the chosen target (GenerarDocumento); the marks the conversion wrote
    // into the stored source are taken into the screen. Where that reading meets a busy file (tried once more, then
    // left without a word: the conversion has committed), a later save keeps the stored marks. A discount beyond
    // 100 % on screen, which the conversion refuses in the stored source, is given the focus (campoFoco).
    void convertir();
    // True when the window may close: the save question as confirmar_guardar asks it, whenever a new document is
    // entered or a stored one changed (an invoice too).
    bool salir();
    // The document `numero` sought and shown; "No se encontró el <noun> con número <numero>" when absent.
    void mostrarNumero(const QString& numero);

    // Shows the document under the header record set, or the empty editor when the table holds none. The
    // lines fill rows 1 to n in "Linea" order; the party's tariff and tax regime apply to new lines. A document
    // that cannot be read whole is reported and leaves the editor empty, never half filled.
    void mostrar_registro();

protected:
    ControladorDocumento(TipoDocumento tipo, ReglasLineas reglas);

    // --- the steps of a kind ---------------------------------------------------------------------------
    // Whether the save question is due before the window leaves the document.
    virtual bool preguntarGuardar() const { return anadiendo_ || modificado_; }
    // A stored line (the current record of `linea`, on the kind's line table) added to the rows the grid shows, in
    // "Linea" order: LineaGuardada; a kind may show one line as several rows.
    virtual void leerLinea(const db::Recordset& linea, std::vector<FilaLinea>& filas);
    // Reads what the kind shows beside the lines, while the document is read; raising abandons the display.
    virtual void leerAnexos(int32_t) {}
    // Puts it on screen, once the totals are computed; and clears it with the screen.
    virtual void mostrarAnexos() {}
    virtual void limpiarAnexos() {}
    // After every computation of the totals.
    virtual void trasTotales() {}
    // A stored document that may not be saved: says why (a message) and gives true.
    virtual bool cambiosRechazados();
    // The number a new document may not take, and the one to propose.
    virtual bool numeroEnUso(int32_t numero);
    virtual QString siguienteNumero();
    // Inside the save transaction, after the lines; raising rolls the whole save back.
    virtual void grabarAnexos(int32_t) {}
    // Once the save is committed, before the document is read again: what the kind shows beside the lines is
    // taken as stored as it is on screen, for a showing that cannot read it.
    virtual void anexosGuardados() {}
    // Once the save is committed and the document shown again as stored.
    virtual void trasGuardar() {}
    // A document that may not be deleted: says why and gives true.
    virtual bool eliminacionRechazada();
    // After the deletion was confirmed, before anything is written (a further question).
    virtual void prepararEliminacion() {}
    // Inside the deletion transaction, after the stock was given back and before the lines and the header go.
    virtual void eliminarAnexos(int32_t) {}

    // --- for the kinds -------------------------------------------------------------------------------------
    void ponerCampo(int indice, const QString& texto);
    // What figure field `indice` (the prompt-payment percentage and amount, the withholding) held before the user
    // typed in it, taken once it is left; nothing when it was not typed in, or holds again what it held.
    std::optional<QString> tomarTecleado(int indice);
    // Header fields by index, with their texts.
    using Campos = std::map<int, QString>;
    // The totals computed once header field `indice` has been left with a new figure (the figures it put in fields,
    // `antes` the texts they held before): a document those figures take beyond the limit of what the program takes
    // (10.000.000,00) is refused as a line's cell refuses a figure, said with calculos::RechazoImporte, the fields
    // given back `antes` and the totals computed again from them; campoRechazado() then names `indice`: false. With
    // `antes` empty, the totals alone.
    bool calcularDevolviendo(int indice, const Campos& antes);
    void marcar();
    void mensaje(const QString& texto) const;
    bool mostrado() const { return mostrado_; }
    int32_t numeroMostrado() const { return marca_registro_; }

    TipoDocumento tipo_;
    LineasDocumento lineas_;
    TotalesLineas totales_;
    bool hayTotales_ = false;
    bool totalesPendientes_ = false; // the last computation of the totals met a busy file
    bool modificado_ = false;
    bool anadiendo_ = false;
    std::map<int, QString> campos_;

private:
    void limpiar_pantalla();
    void navegar(const std::function<void()>& mover);
    bool facturadoGuardado();
    bool situar(int32_t numero);
    // The record set on the nearest neighbour of `numero` (raises ErrorJurn): false when no document is left.
    bool situarVecino(int32_t numero);
    // Document `numero` (or, gone, its nearest neighbour) read whole and shown; raises ErrorJurn, nothing changed.
    void mostrarEn(int32_t numero);
    void tarifaDelTercero(const db::Variant& codigo, DocumentoLeido& d) const;
    // The header given the data of the party read, or those of no party (a code that names none, or none typed).
    void ponerTercero(const TerceroLeido& t);
    void quitarTercero();
    // Inside the save's checks: a party whose reading failed is read now (aplicarTercero). Fallido when it fails
    // again (said), Rechazado when its discount is refused (said), with campoFoco() on its box; Guardado otherwise.
    ResultadoGuardar leerTerceroSinLeer();
    // The document under the header record set read whole (raises ErrorJurn), and put on screen.
    DocumentoLeido leerRegistro();
    void ponerRegistro(DocumentoLeido d);
    // Both: the document under the header record set shown, once it is read whole; raises ErrorJurn, nothing changed.
    void mostrarLeido();
    // The figures of totales_ put on screen, as every computation of them does.
    void ponerTotales();
    // calcular_totales, `devolver` giving back the figures a box took (calcularDevolviendo).
    void calcular_totales(const std::function<DocumentoTotales()>& devolver);
    // The save's one transaction (GrabarDocumento) of the document on screen under `numero`, which a new one may change
    // (numerarAlGrabar, `enUso`): a stored one is written only while the file holds it as the editor read it, else
    // refused with `cambio` set, nothing written or said. Stored, what it wrote is what the next save compares with.
    ResultadoGuardar grabarMostrado(int32_t& numero, bool& enUso, CambioAjeno& cambio);
    void trasGrabar(int32_t numero);
    void trasEliminar(int32_t numero);
    void eliminacionAjena(int32_t numero, CambioAjeno cambio);
    // The number of a new document left empty: the save proposes it.
    bool numeroVacio() const;
    void grabar_registro(int32_t numero);
    void grabarCabecera();
    // The rows of the grid written as the lines of `numero`; gives those that move stock.
    std::vector<LineaStock> grabarLineas(int32_t numero);
    std::vector<LineaStock> lineasConStock(int32_t numero) const;
    ResultadoGuardar comprobarGuardar();
    // The number field holds the number the editor proposed (at anadir, or after a number in use), not one typed.
    bool numeroPropuesto() const;
    // "Este número ya existe.": the number field gets the next free number and the focus. Raises ErrorJurn.
    void rechazarNumero();
    // Inside the save's transaction, the number a new document is written under (`numero`, the one typed or
    // proposed): an empty one, or the proposal another copy has taken since, gives way to the next free number.
    // False refuses the save: the number typed is taken (`enUso` set), or no number can follow the last one.
    bool numerarAlGrabar(int32_t& numero, bool& enUso);
    // Says why the save's transaction refused the document, once it is rolled back: the number typed was taken
    // meanwhile (`enUso`), or no number can follow the last one.
    void rechazarGrabacion(bool enUso);
    // Once the save has committed: the number `propuesto` the editor showed was taken by another copy meanwhile, and
    // the document is stored under `numero`.
    void numeroTomado(const QString& propuesto, int32_t numero) const;
    // `sinReleer`: No drops the changes without reading the document again (the window closes, or shows another).
    bool confirmar(bool preguntar, bool sinReleer);
    // The cancel: the changes dropped, the document shown before them read again as stored (a new one given up).
    // False when that reading failed (said): the editor is left as it was, its changes still pending.
    bool descartar();
    // A line typed with an article code that reads as a delivery-note reference: said, made current, true.
    bool referenciaEscrita();
    // A discount beyond 100 % the document holds where a save would store it (DescuentoRechazado: one a stored record
    // brought in, an older file's, an import's): its line made current and the focus to the lines, or to field 20;
    // true. Nothing said.
    bool situarDescuentoRechazado();
    // Field `indice` given back `antes`, and the refusal of its discount said: false.
    bool rechazarDescuento(int indice, const QString& antes);

    db::Recordset rs_;
    // What the editor read of the stored document shown, or what its own save stored: a save writes over only that.
    FilasDocumento leidas_;
    // The party code whose data the header holds (the stored one, or the last one copied); unset for a new
    // document and after a code that was not found.
    std::optional<QString> terceroTomado_;
    bool terceroSinLeer_ = false; // the last reading of the party's data met a busy file: the header lacks them
    db::Variant gastos_;
    db::Variant portes_;
    QStringList formatos_;
    bool hay_registros_ = false;
    bool mostrado_ = false;
    int32_t marca_registro_ = 0; // the number of the document last shown
    std::map<int, QString> nombres_;
    bool marca_ = false;
    QString destino_;
    int foco_ = -1;
    bool releyendoGuardado_ = false; // the showing after a save, which tells no busy file
    // The marks on screen when a conversion of the document could not read back those it stored: until a reading
    // takes them, the save writes them only where the user has changed them since.
    struct MarcasMostradas
    {
        bool marca;
        QString documento;
    };
    std::optional<MarcasMostradas> marcasSinLeer_;
    Campos antesDeTeclear_; // tomarTecleado
    QString propuesto_;     // the number the editor last proposed for a new document
    int rechazado_ = -1;    // campoRechazado
};

} // namespace documentos
