#pragma once

#include "printformats/CatalogoCampos.h"
#include "printformats/SeccionFormato.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The elements of the print format being edited, without a window: its three sections (the designer's grids),
// the six floating editors laid over the current cell of the grid shown (five lists and one text box), the keys
// and focus steps that open and commit them, the kind shown with the list of printable names for it and the tab
// shown, and the captions of the position columns. A window draws the grids and the editors from here and hands
// over its events; every commit writes into the cell the editor was opened on, so that what was typed never
// lands in another section. Reading and writing the sections is EscrituraFormato.h; the format's own row and its
// commands are the record-form controller's (DisenadorFormatos.h).
namespace formatos {

// The floating editors. The five lists first, in the order the grid's focus step examines them.
enum class Editor : int
{
    Campo = 0,  // comCampo: the printable names
    Fuente,     // comFuente: the printer's fonts
    Alineacion, // comAlineacion: "Izquierda", "Derecha"
    SiNo,       // comSiNo: "No", "Si", for the three style columns
    Color,      // comColor: the sixteen colour names
    Texto,      // txtEdit
    Ninguno
};
inline constexpr int kListas = 5;
// The editor of a grid column: 0 Campo, 4 Alineacion, 5 Fuente, 7 to 9 SiNo, 12 Color, any other Texto.
Editor EditorDeColumna(int columna);

// Where the window puts the focus after a step.
enum class Foco
{
    Ninguno,
    Rejilla, // the grid shown: the model has already taken what its focus step takes
    Editor   // the visible editor, shown over the current cell
};

struct Celda
{
    int fila = 1;
    int columna = 0;
};

// The key codes the window hands over.
inline constexpr int kIntro = 13;
inline constexpr int kEscape = 27;
inline constexpr int kEspacio = 32;
inline constexpr int kArriba = 38;
inline constexpr int kAbajo = 40;

class ModeloFormato
{
public:
    // Runs inicializar_formulario.
    ModeloFormato();
    // The entries of the lists that do not depend on the kind: the printer's fonts (gFuentesImpresora, in their
    // order), "Izquierda" and "Derecha", "No" and "Si", the sixteen colours; each list on its first entry.
    void inicializar_formulario();

    SeccionFormato& seccion(int s) { return secciones_[size_t(s)]; }
    const SeccionFormato& seccion(int s) const { return secciones_[size_t(s)]; }
    int pestana() const { return pestana_; }
    SeccionFormato& mostrada() { return seccion(pestana_); }

    // --- kind, tab and captions -------------------------------------------------------------------------
    const QString& tipo() const { return tipo_; }
    // The kind chosen in the kind list, or shown with a stored format: the list of printable names is rebuilt
    // for it and the tab shown; "Detalle de Albaranes en Factura" is in use only for the two invoice kinds.
    void comFichero_Click(const QString& tipo);
    // Another tab shown: an open editor goes into the cell of its own section first, then the list is rebuilt.
    void tabFichero_Click(int pestana);
    bool detalleEnUso() const { return detalleEnUso_; }
    // A ticket format captions the position columns 2 and 3 "Columna" and "Linea".
    bool ticket() const { return ticket_; }
    void ponerTicket(bool ticket);
    QString tituloColumna(int columna) const;

    // --- the editors --------------------------------------------------------------------------------------
    Editor visible() const { return visible_; }
    // The section the visible editor was opened on.
    int seccionEditor() const { return seccionEditor_; }
    const QStringList& entradas(Editor lista) const { return listas_[size_t(lista)].entradas; }
    // A list's entries, its first one chosen.
    void ponerEntradas(Editor lista, QStringList entradas);
    // The entry chosen; -1 while the list shows a cell's value that is none of its entries (a stored font the
    // machine lacks), which textoLista then gives back unchanged.
    int eleccion(Editor lista) const { return listas_[size_t(lista)].eleccion; }
    QString textoLista(Editor lista) const;
    // A choice of the user in a list: marks the format modified.
    void elegir(Editor lista, int entrada);
    // `cerrado_campo` ... `cerrado_color`: the list was last left by a key (true at start); and `celda_campo` ...
    // `celda_color`: the cell it was opened on.
    bool cerrado(Editor lista) const { return listas_[size_t(lista)].cerrado; }
    Celda celda(Editor lista) const { return listas_[size_t(lista)].celda; }

    const QString& textoEditor() const { return textoEditor_; }
    // Where the caret stands after opening: after a typed character, or at the end of the cell's text.
    int cursorEditor() const { return cursorEditor_; }
    // The text editor's text changed: a different text marks the format modified.
    void escribirEditor(const QString& texto);
    // A character typed in the text editor: the decimal keys on columns 2 to 11 (checked against `texto`, what
    // the editor holds), Enter swallowed. The character to insert; 0 swallows it.
    int teclaEditor(int caracter, const QString& texto) const;

    // Enter was pressed in an editor: the grid's focus step moves one column right after the commit.
    bool avanzar_columna = false;

    // --- steps ----------------------------------------------------------------------------------------------
    // A character typed on the grid shown (Enter, Esc, Space and Backspace included): the editor of the current
    // column opens with it, the position columns filtering it first. Enter on a cell that opens none moves one
    // column right.
    Foco teclaRejilla(int caracter);
    // A double click on the grid shown: the editor opens as for a typed space, unfiltered.
    Foco dobleClic();
    // Opens list `lista` over the current cell; a code from 0 to 32 first chooses the entry equal to the cell's
    // text (the first entry for an empty cell; no change for a text not in the list).
    Foco MSFlexGridCombo(Editor lista, int tecla);
    // Opens the text editor over the current cell, on column 1 only for a "Texto Fijo" row: a printable code
    // becomes its one character, any other shows the cell's text.
    Foco MSFlexGridEdit(int tecla);
    // Enter, Esc, Up and Down in a list, and in the text editor; other keys do nothing.
    Foco EditComboCode(int tecla);
    Foco EditKeyCode(int tecla);
    // A list got the focus: its flag cleared, the current cell remembered.
    void focoLista(Editor lista);
    // The grid shown got the focus: a list left without a key goes into the cell it was opened on; otherwise a
    // visible editor goes into the current cell, which moves one column right after Enter. Every editor is hidden.
    void recibirFocoRejilla();
    // The current cell of the grid shown is about to change: a visible text editor goes into the cell left.
    void salirCelda();
    // The editor open, whatever it is, into its cell; nothing moves (a save, a tab change, a row button).
    void confirmarEditor();

    // --- rows and clearing ----------------------------------------------------------------------------------
    // The row buttons and Ctrl+N of section `s`: an open editor into its cell first.
    void insertar_linea(int s);
    void eliminar_linea(int s);
    // The three grids to one empty row each, every editor hidden.
    void limpiar();

    // The marking step of the window (a list chosen, the text editor changed, a row button).
    void marcar() const;
    std::function<void()> alModificar;
    // Something the window did not ask for changed (a format shown, the kind, a cell pointed at): redraw.
    void redibujar() const;
    std::function<void()> alRedibujar;
    // A cell of section `s` was pointed at (a value refused): the window shows its tab and focuses its grid.
    void senalar(int s, int fila, int columna);
    std::function<void(int)> alEnfocarRejilla;

private:
    struct Lista
    {
        QStringList entradas;
        int eleccion = -1;
        QString ajeno; // the cell's value the list was opened on, when it is none of the entries
        bool cerrado = true;
        Celda celda;
    };
    Lista& lista(Editor e) { return listas_[size_t(e)]; }
    void reconstruirCampos();
    QString valorDelEditor(int columna) const;
    void moverFila(int tecla);

    std::array<SeccionFormato, kSecciones> secciones_;
    std::array<Lista, kListas> listas_;
    int pestana_ = SecCabecera;
    QString tipo_;
    bool detalleEnUso_ = false;
    bool ticket_ = false;
    Editor visible_ = Editor::Ninguno;
    int seccionEditor_ = SecCabecera;
    QString textoEditor_;
    int cursorEditor_ = 0;
};

} // namespace formatos
