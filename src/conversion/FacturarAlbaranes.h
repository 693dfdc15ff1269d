#pragma once

#include "calculations/TotalesDocumento.h"
#include "documents/ControladorDocumento.h"
#include "invoices/PlazosFactura.h"
#include "invoices/TipoFactura.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <vector>

// The invoicing of a customer's (frmFacturarCliente) or a supplier's (frmFacturarProveedor) pending delivery
// notes into one new invoice, without a window: one controller, given the side. It holds the header fields by
// their `bdCampo` index and the two name labels, the notes of the two grids with their current rows, the totals
// (`etiImportes` by index) and the schedule of receipts or payments; it proposes, cancels and creates the
// invoice. The window mirrors this state into its controls after every call and hands the user's edits back
// through `cambiarCampo`, `ponerNombre` and the grid calls.
//
// - Idle (no invoice being prepared): fields empty and closed, only "añadir", "ayuda" and "salir". Adding: the
//   next invoice number of the side (never one that kept receipts name) and today.
// - Leaving the party with another code than the one taken lists its pending notes ("Facturado" No) in
//   "Numero" order with their totals, after copying the customer's delivery address and payment method (a
//   supplier's payment method); both grids are emptied first.
// - One invoice per prompt-payment percentage: a stored invoice cuts every rate of its notes by one percentage,
//   so notes whose own percentages differ would be taxed on other bases than their own. The invoice's header
//   carries its notes' percentage ("Descuento PP"), and the invoice is taxed at exactly that percentage, as its
//   notes were (TotalesDocumento::porcentajeDtoPP), not at the one their rounded discounts make together. The
//   selected notes of one percentage make one invoice, in the order they were moved in; the
//   percentages in the order they first come. The selection totals are the sums of the pages of those invoices
//   as they will be stored (their reference lines, the notes counted as stored, their charges not counted), so
//   that they are what the stored invoices then give; the schedule is each invoice's own (CalcularPlazos) on its
//   TOTAL, one after the other, numbered on. A schedule whose reading fails (a busy file) lists no row, the TOTAL
//   left whole to pay.
// - Saving asks first when the notes make more than one invoice, saying why. It writes, in one transaction, for
//   each invoice the header (the first under the number typed, the others under the next free numbers; its
//   "Descuento PP" the notes' percentage), one reference line "ALBARAN<n>" per note, the notes' marks ("En Factura de
//   Venta nº <n>", "En Factura Compra nº <n>") and one receipt (payment) per row of its schedule, computed there
//   again on its TOTAL, so that the receipts add up to it whatever the list met; each note is read
//   again there, and one deleted, invoiced or included in an invoice meanwhile, of another party than the one typed, or
//   holding a discount beyond 100 % (its percentage or a line's: an older file's, the data import's; said before the
//   question of several invoices too), stops the save with a message naming it, as do notes changed since their
//   totals were shown (the totals are then shown afresh). A number in use is refused with "Este número ya existe." and
//   the next free one proposed, but for the number the window proposed, taken by another copy since: it gives way
//   there to the next free number, read in the transaction that writes it, as the till's does, and the confirmation
//   says so. The confirmation naming the invoices made, and the printing of the sales invoices the print option asks
//   for, come after the commit. Any failure rolls everything back and is reported; the window keeps what the user
//   prepared.
//
// Messages are boxes titled with the window's caption; nothing is shown while the transaction is open.
namespace conversion {

using documentos::Lado;
using documentos::ResultadoGuardar;

// A delivery note as both grids list it, by column: 0 "Num." (plain digits), 1 "Fecha", 2 never written, 3 the
// supplier's "Su Albaran" (purchases; empty in sales), 4 "Importe" (the note's total, money format).
using FilaAlbaran = std::array<QString, 5>;

// One invoice the save will write: the selected notes of one prompt-payment percentage, in the order they were
// moved in, and its totals as it will be stored.
struct FacturaPrevista
{
    float descuentoPP = 0; // the notes' own percentage, to the discount decimals
    std::vector<int32_t> notas;
    TotalesDocumento totales; // TotalesComoSeGuardara of the invoice
    QString total;            // its TOTAL as the "TOTAL:" label writes it (TextoTotal for a sale)
};

class ControladorFacturarAlbaranes
{
public:
    // `nombreDocumento`: the window's NombreDocumento ("Facturas de Venta", "Facturas de Compra"); empty takes
    // the kind of the side.
    ControladorFacturarAlbaranes(const QString& nombreDocumento, Lado lado);
    ControladorFacturarAlbaranes(const ControladorFacturarAlbaranes&) = delete;
    ControladorFacturarAlbaranes& operator=(const ControladorFacturarAlbaranes&) = delete;

    Lado lado() const { return lado_.lado; }
    // "Facturar un cliente" / "Registrar Albaranes de un Proveedor": the caption and the title of the messages.
    const QString& titulo() const { return titulo_; }
    // The noun of the kind, made singular: "Factura de Venta".
    const QString& sustantivo() const { return sustantivo_; }
    // "La <noun> actual ha sufrido modificaciones. ¿Desea guardar los cambios?"
    const QString& mensajeModificado() const { return mensajeModificado_; }
    // The caption of header field `indice` on side `lado` ("Número:", "Cliente:", "Su Nº Fact.:"...), the one
    // the invoice editor of the side shows; empty for a field the side has not.
    static QString Etiqueta(Lado lado, int indice);
    QString etiqueta(int indice) const { return Etiqueta(lado_.lado, indice); }
    // The header fields of side `lado`, in tab order.
    static std::vector<int> Campos(Lado lado);
    // "Clientes" / "Proveedores": the table of the party field.
    const QString& tablaTercero() const { return lado_.tablaTercero; }

    // The load step: opens the invoice header table on its key and, on the sales side, reads the print formats
    // of the kind ("code - description" in code order). Raises ErrorJurn when the table cannot be opened.
    void cargar();
    const QStringList& formatosImpresion() const { return formatos_; }
    // The print options of the sales window: "Si", "No" or "Preguntar", and the chosen format item.
    void ponerImpresion(const QString& opcion, const QString& formato);

    // --- state ---------------------------------------------------------------------------------------------
    bool anadiendo() const { return anadiendo_; }
    bool modificado() const { return modificado_; }
    // The field to give the focus after a refusal or a field check (-1 none); read once.
    int tomarFoco();

    // --- the header ----------------------------------------------------------------------------------------
    QString campo(int indice) const;
    QString nombre(int indice) const;
    // A field typed (or written by a check of the window): the first change while nothing is being prepared
    // marks the window changed.
    void cambiarCampo(int indice, const QString& texto);
    void ponerNombre(int indice, const QString& texto) { nombres_[indice] = texto; }
    // Field `indice` left, after the window's own check (the date rewritten, the code's name looked up): the
    // number is checked, the party takes its data and its pending notes, the date and the payment method
    // propose the schedule again.
    void campoDejado(int indice);

    // --- the grids ----------------------------------------------------------------------------------------
    const std::vector<FilaAlbaran>& disponibles() const { return disponibles_; }
    const std::vector<FilaAlbaran>& seleccionados() const { return seleccionados_; }
    // The current row of each grid: 1 to n for a note, 0 the heading row.
    int filaDisponible() const { return filaDisponible_; }
    int filaSeleccionada() const { return filaSeleccionada_; }
    void elegirDisponible(int fila);
    void elegirSeleccionado(int fila);
    // The note of the current row moved to the end of the other grid, or every note in order; the totals and
    // the schedule follow, and each grid is left on its last row.
    void agregar();
    void agregarTodos();
    void quitar();
    void quitarTodos();
    // The states of the four buttons: open while their grid holds a note on its current row.
    bool puedeAgregar() const { return filaDisponible_ >= 1; }
    bool puedeQuitar() const { return filaSeleccionada_ >= 1; }

    // --- totals and schedule -------------------------------------------------------------------------------
    // etiImportes(1) the available notes' sum; 3, 4, 5 and 8 Base Imponible, IVA, RE and TOTAL of the
    // selection, 14, 15 and 16 its exempt amount, expenses and freight (empty without one), the figures of the
    // invoices' pages added up, so that 3 + 14 + 4 + 5 + 15 + 16 = 8; 9 and 10 the schedule's sum and what the
    // TOTAL leaves.
    QString importe(int indice) const;
    // The rows of `lvRecibos` (`lvPagos`): those of every invoice, one invoice after the other.
    const std::vector<facturas::Plazo>& plazos() const { return plazos_; }
    // The invoices the selected notes make, one per prompt-payment percentage (none without a selection).
    const std::vector<FacturaPrevista>& facturasPrevistas() const { return facturas_; }
    // What the totals and the schedule stand for when the notes make more than one invoice; empty otherwise.
    QString avisoFacturas() const;

    // --- commands ------------------------------------------------------------------------------------------
    void anadir();
    void cancelar();
    ResultadoGuardar guardar();
    // True when the window may close: nothing prepared, No to the save question, or Yes and the invoice saved.
    bool salir();

private:
    void mensaje(const QString& texto) const;
    void limpiar();
    void reiniciar();
    void tomarTercero();
    // The party's pending notes as the grid lists them. Raises ErrorJurn.
    std::vector<FilaAlbaran> leerPendientes() const;
    void mover(bool agregando);
    void refrescarTotales();
    void calcularTotalDisponibles();
    void calcularTotalesSeleccion();
    // The invoices the selected notes make as they are stored now, with their totals, without schedules.
    std::vector<FacturaPrevista> preverFacturas() const;
    void calcularRecibos();
    // etiImportes(9) and (10) of the rows listed.
    void sumarRecibos();
    ResultadoGuardar comprobarGuardar();
    // "Los albaranes seleccionados tienen distinto Dto. P.P. ...: se crearán <n> facturas ..."
    QString textoReparto() const;
    // Yes to the question that says the notes make several invoices (asked only then).
    bool confirmarReparto() const;
    // " La factura no se ha creado." / " Las facturas no se han creado."
    QString finNoCreada() const;
    // The number field holds the number the window proposed (at "añadir", or after a number in use), not one typed.
    bool numeroPropuesto() const;
    // "Este número ya existe.": the number field gets the next free number and the focus. Raises ErrorJurn.
    void rechazarNumero();
    // The selected note `nota` read again inside the transaction: still stored, still pending, of the party of
    // the invoice, in no invoice's lines and with no discount beyond 100 %; otherwise the save stops with a message
    // naming it.
    void comprobarPendiente(db::Recordset& notas, int32_t nota) const;
    // Why note `nota` cannot be invoiced for a discount beyond 100 % it holds (documentos::DescuentosGuardados), naming
    // it; empty when it holds none. Raises ErrorJurn.
    QString rechazoDescuento(int32_t nota) const;
    // Every invoice written; their numbers, the first `numero`.
    std::vector<int32_t> crearFacturas(int32_t numero);
    void crearFactura(int32_t numero, const FacturaPrevista& factura, db::Recordset& notas);
    void confirmarCreadas(const std::vector<int32_t>& numeros);

    facturas::LadoFactura lado_;
    QString nombreDocumento_;
    QString titulo_;
    QString sustantivo_;
    QString mensajeModificado_;
    db::Recordset rsCabecera_;
    QStringList formatos_;
    QString opcionImpresion_ = QStringLiteral("Preguntar");
    QString propuesto_; // the number the window last proposed
    QString formatoImpresion_;

    bool anadiendo_ = false;
    bool modificado_ = false;
    int foco_ = -1;
    std::map<int, QString> campos_;
    std::map<int, QString> nombres_;
    // The party whose notes are listed; unset before one is taken and after a code that was not found.
    std::optional<QString> terceroTomado_;
    std::vector<FilaAlbaran> disponibles_;
    std::vector<FilaAlbaran> seleccionados_;
    int filaDisponible_ = 0;
    int filaSeleccionada_ = 0;
    std::map<int, QString> importes_;
    std::vector<FacturaPrevista> facturas_;
    std::vector<facturas::Plazo> plazos_;
};

} // namespace conversion
