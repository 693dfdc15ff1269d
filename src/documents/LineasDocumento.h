#pragma once

#include "calculations/TotalesDocumento.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class ErrorJurn;

// The lines of a document as its editor holds them, without a window: the cells of the line grid, the one
// floating cell editor over the current cell, the keys of the grid and of the editor, the filling of a line from
// the article master, inserting and deleting lines, and the on-screen totals by tax rate. The quotes, orders and
// delivery notes of both sides use it, and so do the invoice editors and the till; what differs between them is
// a `ReglasLineas` entry. Its steps stand apart by what they do: the rules of each kind, the cells, the rows and the
// lines inserted and deleted in LineasDocumento.cpp; the cell editor, the keys and the focus in EditorLineas.cpp; the
// lines filled from the article master in ArticuloLineas.cpp; the totals in ImportesLineas.cpp.
//
// The grid: row 0 is the heading row (`Titulos`), data rows are 1 to filas(), one per line in line order; every
// cell holds text, numbers formatted by the shared formatter and read back with ValSimple. A window draws the
// cells and the editor from here and forwards its events; every change of the current cell first takes an open
// editor into the cell being left, as the grid's leave-cell event did, so routines that read cells see what was
// typed. The model never yields to the event loop.
namespace documentos {

enum ColumnaLinea : int
{
    ColArticulo = 0,
    ColDescripcion = 1,
    ColCoste = 2, // hidden
    // Hidden, never edited nor stored as such. The rows that show a delivery note included in an invoice hold
    // the note's reference line ("ALBARAN" + number) in ColNota, and the first of them "1" in ColInicioNota;
    // such rows cannot be edited, and the save writes the reference line back in place of them. Empty in the
    // document's own lines.
    ColNota = 3,
    ColInicioNota = 4,
    ColCantidad = 5,
    ColPrecio = 6,
    ColDescuento = 7,
    ColImporte = 8, // written by the totals only
    ColIVA = 9,
    ColRE = 10
};
inline constexpr int kColumnasLinea = 11;
using FilaLinea = std::array<QString, kColumnasLinea>;

// The columns whose figures a line stores, with their field of the line tables ("Lineas " + kind).
struct CifraLinea
{
    ColumnaLinea columna;
    const char* campo;
};
inline constexpr CifraLinea kCifrasLinea[] = {{ColCoste, "Coste"},   {ColCantidad, "Cantidad"},
                                              {ColPrecio, "Precio"}, {ColDescuento, "Descuento"},
                                              {ColIVA, "IVA"},       {ColRE, "RE"}};

// The key codes of the grid and of its editor, as the window hands them over.
inline constexpr int kTeclaIntro = 13;
inline constexpr int kTeclaEscape = 27;
inline constexpr int kTeclaEspacio = 32;
inline constexpr int kTeclaArriba = 38;
inline constexpr int kTeclaAbajo = 40;
inline constexpr int kTeclaF4 = 115;
inline constexpr int kTeclaF9 = 120;
inline constexpr int kTeclaF12 = 123;

// The search hints of the grid: the timer that writes its hint into the status bar (0 none).
inline constexpr int kPistaArticulo = 9;  // "  F4 Buscar Artículo "
inline constexpr int kPistaTarifa = 10;   // "  F4 Buscar Tarifa "
inline constexpr int kPistaTerminar = 12; // "  F12 Terminar Introducción de Artículos "

// One column of the line grid as the windows lay it out: heading, width in twips, right-aligned data, the
// editor's maximum length (0: never edited).
struct ColumnaRejilla
{
    QString titulo;
    int anchoTwips;
    bool derecha;
    int longitudEditor;
};
// The eleven columns; the tax headings are the settings "TextoImpuesto1" and "TextoImpuesto2" of "Opciones",
// "IVA" and "RE" when they are empty.
std::array<ColumnaRejilla, kColumnasLinea> ColumnasRejilla();
QString NombreImpuesto1();
QString NombreImpuesto2();

// The refusal of a quantity that a line (single precision) cannot hold to the quantity decimals, naming the limit:
// "La cantidad ha de estar entre -131.071,99 y 131.071,99." with two decimals (16.777.215 without); the empty text
// for a quantity it holds. `texto` is read with the shared parser.
QString RechazoCantidad(const QString& texto);

// The refusal of an article code that names a delivery note: "Línea <fila>: la referencia <codigo> no es un
// artículo; las que empiezan por «ALBARAN» o «Albaran» nombran albaranes."
QString RechazoReferenciaAlbaran(int fila, const QString& codigo);

// The refusal of what was typed into a figure of the lines when it is no number: "«<texto>» no es un número: la cifra
// se queda como estaba." Nothing for a number, the empty text and a lone "-" (both 0, as they always were).
QString RechazoCifra(const QString& texto);

// Whether a discount as a cell or a box writes it (read with ValSimple) may be stored: calculos::DescuentoAdmitido.
bool DescuentoEscrito(const QString& descuento);

// What the line editors do differently.
struct ReglasLineas
{
    QString campoCoste;              // the article field copied into the cost column
    bool precioDeTarifa = true;      // price "PVP <tariff>" (else "Ultimo Precio Compra", no tariff)
    bool avisoStock = true;          // the minimum-stock warning when a line is filled or its quantity left
    bool referenciaProveedor = true; // "UsarRefProveedor" = "Si" turns a supplier's reference into the article's
    bool tarifaEnPrecio = true;      // F4 on the price column picks a tariff price
    int pistaPrecio = kPistaTarifa;  // the hint of the price column
    bool introRENuevaLinea = true;   // Enter typed on the RE column goes to the new-line button

    // The till's lines. `ultimaColumna`: Enter moves on up to it, and it stays there. `introImporteNuevaLinea`
    // and `introIVANuevaLinea`: Enter typed on the amount, or on the IVA column, goes to the new-line button
    // (other keys on the IVA column open the editor). `segunArticulo`: the description and the price open for
    // typing only while the current article allows it (LineasDocumento::modificarDescripcion and
    // preguntarPrecio); Enter on a closed description moves one column right. `cantidadF9`: F9 asks for the
    // quantity of the current line. `preciosConIVA`: the tariff chooser shows the prices with IVA.
    // `columnas`: the layout of the grid, when it is not ColumnasRejilla(); a column 2 twips wide is hidden.
    int ultimaColumna = ColRE;
    bool introImporteNuevaLinea = false;
    bool introIVANuevaLinea = false;
    bool segunArticulo = false;
    bool cantidadF9 = false;
    bool preciosConIVA = false;
    std::optional<std::array<ColumnaRejilla, kColumnasLinea>> columnas;
    // The caption that titles the questions of the lines themselves (F9).
    QString titulo;
    // No, not Yes, is the default answer to the quick creation of an unknown article (alta_articulo): at the
    // till a stray Enter, or a scanner's, creates nothing.
    bool altaConNo = false;

    // Quotes, orders and delivery notes of customers: cost "Precio Medio Compra".
    static ReglasLineas DocumentosVenta();
    // Sales invoices: the same with cost "Ultimo Precio Compra".
    static ReglasLineas FacturasVenta();
    // Orders to suppliers and delivery notes received: cost and price "Ultimo Precio Compra", no warning, no
    // tariff, no supplier reference, no hint on the price column, Enter on the RE column opens the editor.
    static ReglasLineas DocumentosCompra();
    // Purchase invoices: as the purchase documents, with the F12 hint on the price column.
    static ReglasLineas FacturasCompra();
    // The till ("Tickets de Venta"): ten columns, no RE (its column hidden), cost "Precio Medio Compra", the IVA
    // column shown only with "MostrarIVA" = "Si" of "OpcionesTPV" and headed by the first tax name, the rules
    // above, No the default of the quick creation; the article column is filled by the till's own step
    // (LineasDocumento::alAnadirArticulo).
    static ReglasLineas Tickets();
};

// A row of the tax-bases grid: base, IVA %, IVA amount, RE %, RE amount (money texts, rates without a code).
struct FilaBase
{
    QString base, iva, importeIva, re, importeRe;
};

// The totals of the lines on screen. `importes[i]` is the caption of totals label i: 1 Suma (gross less line
// discounts), 2 line discounts, 3 prompt-payment amount, 4 net after it, 5 Base Imponible, 6 IVA, 7 RE (money
// format), 8 TOTAL (document-total format), 13 the withholding (money format, only with a withholding), 14 the
// exempt amount, 15 the expenses and 16 the freight (money format); 9 to 12 are the window's own. They are the
// totals of the document as it will be stored (TotalesComoSeGuardara), to the cent what is then stored, printed
// and shared out into receipts; the figures beside the TOTAL are the page's (PieDocumento), so that they add up
// to it as on paper (5 + 14 + 6 + 7 − 13 + 15 + 16 = 8) and show what the printed document shows. `bases` is the
// tax-bases grid from row 1: the page's rows (one per IVA rate and the RE its lines carry, in the order the rates
// first appear), then the exempt amount at rate 0 when there is one; one empty row when there is no rate.
// `descuentoPP`: the prompt-payment percentage that the included delivery notes' discounts make of Suma, for field 20
// (with the discount decimals); nothing when the field's own percentage applies. `fueraDeLimite`: the document holds
// an amount beyond what its figures hold (TotalesDocumento::fueraDeLimite); every caption is then empty and the
// bases one empty row, and a save is refused. `sobreLimite`: the lines are those of a stored document beyond the limit
// of what the program takes (calculos::ImporteMaximo: stored by an earlier version, or a cash close's invoice), not
// brought within it since: the figures are its own, as it prints and lists, and a save is refused as for
// `fueraDeLimite`. `importeRechazado`: this computation refused such an amount, or a discount typed beyond 100 %, and
// said so (LineasDocumento::calcularAdmitiendo).
struct TotalesLineas
{
    std::array<QString, 17> importes;
    std::vector<FilaBase> bases;
    std::optional<QString> descuentoPP;
    bool fueraDeLimite = false;
    bool sobreLimite = false;
    bool importeRechazado = false;
};

// What the window does after a key or a focus step of the model.
enum class AccionRejilla
{
    Ninguna,
    FocoRejilla,   // the grid gets the focus
    FocoEditor,    // the editor is shown over the current cell and gets the focus
    FocoDescuento, // the focus goes to the prompt-payment field (header field 20)
    FocoNuevaLinea // the focus goes to the new-line button
};

class LineasDocumento
{
public:
    explicit LineasDocumento(ReglasLineas reglas);

    const ReglasLineas& reglas() const { return reglas_; }

    // --- cells --------------------------------------------------------------------------------------------
    int filas() const { return static_cast<int>(filas_.size()); }
    // Row 1 to filas(); a row or column outside the grid reads as the empty text and is not written.
    QString celda(int fila, int columna) const;
    void ponerCelda(int fila, int columna, const QString& texto);
    const FilaLinea& linea(int fila) const;
    int fila() const { return fila_; }
    int columna() const { return columna_; }
    // Makes a cell current; a visible editor is first taken into the cell being left (also when the cell does
    // not change). Out-of-range values are clamped to the grid.
    void irA(int fila, int columna);

    // The grid cleared to one empty line, the current cell (1, 0), the editor hidden, no hint.
    void limpiar();
    // The lines of a stored document, in the order given; none gives one empty line.
    void ponerLineas(std::vector<FilaLinea> lineas);
    // The lines of a stored document put on screen (ponerLineas), then the totals due (alRecalcular) when there is
    // any: a document without lines keeps its totals blank. Until a computation finds them within the limit, lines
    // stored beyond it are computed with their own figures (calcular_totales, TotalesLineas::sobreLimite).
    void mostrarGuardadas(std::vector<FilaLinea> lineas);
    // A row that shows an included delivery note (ColNota), and the row its reference line stands in.
    bool filaDeNota(int fila) const { return !celda(fila, ColNota).isEmpty(); }
    bool inicioNota(int fila) const { return filaDeNota(fila) && celda(fila, ColInicioNota) == QLatin1String("1"); }
    // A row with nothing typed in it, as the empty line the grid proposes after the last: no article, no
    // description, every figure 0 as the save would store it (ValSimple). It is no line of the document: the save
    // stores nothing for it (nor do its totals count it), and the stored lines stay numbered 1 to n without it.
    bool filaVacia(int fila) const;
    // The first row whose article code names a delivery note (EsLineaAlbaran) without being a row of an included
    // note, 0 when there is none: stored, such a code would read as a note the document includes.
    int primeraReferenciaAlbaran() const;
    // The first row the save stores whose discount DescuentoEscrito refuses, 0 when there is none: one a stored
    // record brought in (an older file, an import), as a discount typed is refused in the editor. The rows of an
    // included delivery note are the note's, and not stored with the document.
    int primerDescuentoRechazado() const;

    // --- the cell editor ----------------------------------------------------------------------------------
    bool editorVisible() const { return editorVisible_; }
    const QString& textoEditor() const { return textoEditor_; }
    // The most characters the open editor takes; 0 no limit, as on the article cell, which takes a code whole.
    int longitudEditor() const { return longitudEditor_; }
    // Where the caret stands after opening: 1 after a typed character, the end of the text otherwise.
    int cursorEditor() const { return cursorEditor_; }
    // Opens the editor over the current cell: a printable key (below 0 or above 32) becomes its only
    // character; any other code shows the cell's text. The rows of an included delivery note take no editor.
    void situar_editor(int tecla);
    // The text typed in the editor; a change marks the document changed.
    void escribirEditor(const QString& texto);
    // Takes a visible editor into the current cell, converted by its column (quantity, price and discount
    // formatted with codes 3, money and 4; IVA and RE without a code; other columns as typed), and hides it. A
    // figure that is no number ("12-5", which would be read as 0) is refused with RechazoCifra, and a discount beyond
    // 100 % (calculos::DescuentoAdmitido) with calculos::RechazoDescuento: the cell keeps what it held, the Enter that
    // closed the editor keeps the cell current, and the next totals report the refusal (calcularAdmitiendo,
    // confirmarEditor) so that the command that asked does not go on.
    void tomarEditor();
    // The edit in progress committed where it is, before a save: a code not confirmed read (leerCodigoSinConfirmar), a
    // visible editor taken into its cell (tomarEditor) and the totals due; the current cell stays, nothing else is
    // loaded or checked. Nothing without an editor. False when the code made no line or the totals refused the amount
    // it brought (calcularAdmitiendo): the command that asked must not go on.
    bool confirmarEditor();
    // A code typed into the article cell's open editor and not confirmed, read before a save as its Enter reads it: a
    // line, or named (and offered for creation). False when it made no line, so that the save that asked stops there.
    // True with nothing to read (no editor on the article cell, an empty one, the cell's own code, a kind of lines that
    // reads its codes itself).
    bool leerCodigoSinConfirmar();

    // --- keys and focus, in the order the window receives them -------------------------------------------
    // A character typed on the grid.
    AccionRejilla teclaRejilla(int caracter);
    // Characters typed onto a figure whose editor is closed as they came, none of them filtered as the editor filters a
    // figure's keys one by one (a clerk's run begun by the scanner's prefix): the editor opened holding them, so that
    // its Enter, or leaving it, refuses them as no number (RechazoCifra) and the cell keeps what it held. Nothing on a
    // cell that is no figure or takes no keys, or with the editor open.
    AccionRejilla abrirConTexto(const QString& texto);
    // A key pressed on the grid: F4 on the article column (and, with tariffs, the price column) opens the
    // editor and searches; F12 ends the line entry from the columns that allow it.
    AccionRejilla teclaAbajoRejilla(int tecla);
    void dobleClic();
    // A key pressed in the editor: F4, F12, Esc, Enter, Up and Down; Enter, Esc and the arrows include the
    // editor's focus loss and the grid's focus gain that follow them.
    AccionRejilla tecla_editor(int tecla);
    // A character typed in the editor: the decimal filter on the numeric columns, Enter swallowed. 0 swallows.
    int teclaEditor(int caracter, const QString& textoEditor) const;
    // The editor loses the focus to another control (Tab, a click): fills the line from the article on the
    // article column (a code not confirmed read as its Enter reads it), checks the stock on the quantity column and
    // recomputes the totals after a price, discount or rate. Nothing when the editor did not have the focus.
    AccionRejilla perderFocoEditor();
    // The grid gets the focus: a still-visible editor is taken into the current cell. The move on after an Enter
    // (from the description to the quantity, else one column right up to the last) belongs to the Enter itself
    // (tecla_editor), so that a focus gain arriving later, or twice, as on a real desktop, moves nothing.
    void recibirFocoRejilla();
    // The current column changed by the user (a click, an arrow key).
    void cambioCelda() { pista_ = pistaDeColumna(columna_); }

    // The mark that the last edit was confirmed with Enter; cleared by F4, a new document, an inserted line and
    // a focus gain that takes a still-visible editor.
    bool pulsado_intro = false;
    // After a quick creation of an article: the next activation of the window puts the editor back on the
    // article cell (`reponerEditor`).
    bool reponer_editor = false;
    // When reponer_editor is set: clears it, makes the article column current and opens the editor on the cell;
    // false otherwise.
    bool reponerEditor();

    // --- steps a kind of lines takes in its own way (the till) ---------------------------------------------
    // Each one, when set, takes the place of the common step. `alAnadirArticulo`: the article column's editor
    // left, with its text as typed (the supplier reference is its to read): fills the line (cargar_articulo, after
    // the supplier reference, otherwise).
    // `alDejarCantidad`: the quantity column's editor left, with its text (busca_stock otherwise); the totals
    // follow either way. `alElegirPrecio`: a tariff price chosen with F4, before it goes into the editor.
    // `alConfirmarPrecio`: the price column's editor closed by Enter with a price the totals took (none refused); a
    // step that places the cursor itself leaves the Enter no move on.
    std::function<void(const QString&)> alAnadirArticulo;
    std::function<void(const QString&)> alDejarCantidad;
    std::function<void(const QString&)> alElegirPrecio;
    std::function<void()> alConfirmarPrecio;
    // With `segunArticulo`: the current article's "Modificar Descripcion" and "Preguntar Precio".
    bool modificarDescripcion = false;
    bool preguntarPrecio = false;
    // Called by a step that placed the current cell itself: the Enter that ran it keeps that cell instead of
    // moving on (once).
    void fijarColocacion() { colocacionFija_ = true; }

    // The hint that should be running (kPista..., 0 none); `apagarPistas` when a header field gets the focus.
    int pista() const { return pista_; }
    void apagarPistas() { pista_ = 0; }

    // --- lines from the article master --------------------------------------------------------------------
    // The pricing state of new lines, from the document's party: tariff 1 to 9 (any other number selects
    // "PVP 1"; purchases take no tariff) and tax regime ("E" exempt, "R" IVA with surcharge, any other IVA
    // only), the supplier's in the purchase documents.
    int TarifaCliente = 1;
    QString ImpuestosCliente = QStringLiteral("I");
    // The same regime under the name the purchase editors give it.
    QString& ImpuestosProveedor() { return ImpuestosCliente; }
    // Fills the current line from the article `referencia` when it is not empty and pulsado_intro is set:
    // description, cost, quantity 1, price, discount 0, IVA and RE by the article's tax type and the regime;
    // the quantity column is then current, the stock warning follows and the result is true. The line is written
    // only once the article and its tax type have been read: a failed reading leaves the grid as it was
    // (codigoNoLeido). An article that does not exist empties the line but its quantity, beeps and offers its
    // quick creation (alta_articulo).
    bool cargar_articulo(const QString& referencia);
    // Offers the creation of the article named by the editor's text, which the caller has just sought without
    // finding it (nothing is read again): "El artículo con referencia ... no existe."
    // / "¿Desea darlo de alta?" (Yes the default, No with altaConNo); Yes opens the article window frmArticulos
    // with AltaRapida, without waiting for it, and gives true; No empties the editor's text. A code longer than the
    // article's field is not offered: it is named whole (TextoCodigoNoCabe) and the editor's text emptied, as by No.
    bool alta_articulo();
    // The quantity `cantidad` of the current line left: with the stock warning, "Stock inferior al mínimo."
    // when the article's stock less the quantity falls below its minimum (not for "No Avisar Stock").
    void busca_stock(const QString& cantidad);
    // A code on the article column whose readings failed (another copy's lock past the wait): nothing of it
    // reaches the grid. The editor closes without putting its text into the cell, which keeps what it held; the
    // article column stays current without the mark of the Enter, ready for the code again; `error` is shown
    // with the common error message.
    void codigoNoLeido(const ErrorJurn& error);
    // A code whose reading the window waits out (the till's, on a busy file): nothing of it reaches the grid yet, the
    // editor closed as codigoNoLeido closes it, without a message.
    void codigoEnEspera();
    // That code back in the editor of row `fila`'s article cell, as its Enter left it, once its reading has gone
    // through: the line is filled from there as if it had been read then.
    void retomarCodigo(int fila, const QString& codigo);

    // --- lines ---------------------------------------------------------------------------------------------
    // An empty line below the current one (below the last row of an included delivery note, when the current
    // row shows one), which becomes current at the article column.
    void nuevo_articulo();
    // The current line deleted (the only line is emptied instead); the rows below move up. The rows of an
    // included delivery note are not deleted.
    void eliminar_articulo();

    // --- totals --------------------------------------------------------------------------------------------
    // Recomputes the amount column of every line, the tax-bases rows and the totals of the document as it will
    // be stored: `cabecera` is its kind, number and header values (its lines are these), and `retencion` shows the
    // withholding (label 13). Each line amount is single precision, written in money format; each row of the bases
    // is cut by the prompt-payment percentage the totals applied, and rounded only by formatting it. An open
    // editor is taken first; the current cell is left as it was. A delivery note of the lines whose reading meets a
    // busy file raises ErrBloqueado and changes no figure. `devolver`, when given, gives a header box the caller has
    // just taken a figure into the figure it had, and the header it makes: a document that figure takes beyond the
    // limit is computed again from it, as a cell taken is given its former text back (calcularAdmitiendo).
    TotalesLineas calcular_totales(DocumentoTotales cabecera, bool retencion = false,
                                   const std::function<DocumentoTotales()>& devolver = {});
    // The totals of the lines as `calcular` computes them, after the edit in progress is taken into its cell;
    // `calcular` gives false when the document holds an amount beyond what its figures hold
    // (TotalesDocumento::fueraDeLimite). Then a numeric cell taken from the editor since the last totals gets its
    // former text back, `calcular` runs again and the refusal (calculos::RechazoImporte, "El importe es demasiado
    // grande para un documento...") is shown; lines that held such an amount already (a stored document shown) have
    // it shown once, not at every computation. `devolver`, when given, gives back the figure a header box took since
    // the last totals, with the cell, before `calcular` runs again. True when a cell or a box was given its former
    // figure back so, or a discount taken from the editor since the last totals was refused (tomarEditor).
    bool calcularAdmitiendo(const std::function<bool()>& calcular, const std::function<void()>& devolver = {});
    // The lines as the save writes them, for the totals of the document as it will be stored
    // (TotalesComoSeGuardara): an included delivery note as its one reference line, an empty row none (filaVacia),
    // every other row its quantity, price, discount and rates as their cells read (ValSimple). What the row's
    // article cell holds makes no reference: a typed "ALBARAN..." is an article code like any other. The editor's
    // text is not taken: call after tomarEditor.
    std::vector<LineaTotales> lineasComoSeGuardaran() const;

    // Called when the user changed the lines (typing in the editor, inserting or deleting a line), to mark the
    // document changed; and when the totals are due (a line filled, a cell left, a line inserted or deleted).
    std::function<void()> alModificar;
    std::function<void()> alRecalcular;

private:
    // The warning alone, for article `referencia` and `cantidad` (AvisarStock with the article read now); a
    // failed reading is shown with the common error message.
    void avisoStock(const QString& referencia, float cantidad);
    int pistaDeColumna(int columna) const;
    bool abrirCon(int longitud, int tecla, int pista = -1);
    void modificado() const;
    void recalcular() const;
    void buscarArticulo();
    AccionRejilla elegirTarifa();
    AccionRejilla pedirCantidad();
    bool columnaCerrada(int columna) const;
    void vaciarFila(int fila);
    void avanzarTrasIntro();
    // The amount column of every row, as the grid shows it.
    void escribir_importes();

    ReglasLineas reglas_;
    std::vector<FilaLinea> filas_;
    int fila_ = 1;
    int columna_ = 0;
    bool editorVisible_ = false;
    bool editorConFoco_ = false;
    QString textoEditor_;
    int longitudEditor_ = 0;
    int cursorEditor_ = 0;
    int pista_ = 0;
    bool colocacionFija_ = false;
    // The numeric cell last taken from the editor since the last totals, with the text it held before.
    struct EdicionTomada
    {
        int fila;
        int columna;
        QString antes;
    };
    std::optional<EdicionTomada> tomada_;
    bool rechazado_ = false;      // the last totals gave a cell its former text back, or took a refused value
    bool valorRechazado_ = false; // tomarEditor refused a figure or a discount since the last totals
    bool fueraDeLimite_ = false;  // the lines held such an amount at the last totals
    // The lines are a stored document's as read (mostrarGuardadas), no computation has found them within the limit
    // since: beyond it, they are shown with their own figures.
    bool guardadasSobreLimite_ = false;
};

// Where the discounts of a document on screen refuse its save, wherever they came from: the first row of `lineas`
// whose discount DescuentoEscrito refuses (primerDescuentoRechazado), else 0 when it refuses the prompt-payment
// percentage `descuentoPP` as its box writes it; nothing when both may be stored. The caller says
// calculos::RechazoDescuento and gives that cell or box the focus.
std::optional<int> DescuentoRechazado(const LineasDocumento& lineas, const QString& descuentoPP);

} // namespace documentos
