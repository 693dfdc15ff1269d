/*
 * Runs the designer's editing as a small state machine. A key or double click on the grid shown
 * opens a list or the text box over the current cell, and the focus returning to the grid writes
 * the editor's value into the section it was opened on. visible_ and seccionEditor_ say what is
 * open and where, while each list's cerrado flag tells whether its value goes to the remembered
 * cell or to the current one. Steps that switch tab or change rows commit first, because a later
 * commit would find another list or another row.
 */
#include "printformats/ModeloFormato.h"

#include "common/FiltroTeclas.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "printing/ColorDesdeNombre.h"

namespace formatos {

namespace {

// The "Campo" value that makes a row's "Texto" cell editable.
const QString kTextoFijo = QStringLiteral("Texto Fijo");

// Space and the codes below it open an editor on the cell's present value; higher ones replace it.
// A negative code counts as printable: a 16-bit character above 32767 reads so when signed, and
// the cast to char16_t restores it.
bool Imprimible(int tecla)
{
    return tecla < 0 || tecla > kEspacio;
}

} // namespace

Editor EditorDeColumna(int columna)
{
    switch (columna) {
    case ColCampo:
        return Editor::Campo;
    case ColAlineacion:
        return Editor::Alineacion;
    case ColFuente:
        return Editor::Fuente;
    case ColNegrita:
    case ColCursiva:
    case ColSubrayado:
        return Editor::SiNo;
    case ColColor:
        return Editor::Color;
    default:
        return Editor::Texto;
    }
}

// The printer's fonts are copied here, so gFuentesImpresora has to be filled beforehand or
// inicializar_formulario run again.
ModeloFormato::ModeloFormato()
{
    inicializar_formulario();
}

void ModeloFormato::inicializar_formulario()
{
    QStringList fuentes;
    // The font array counts from 1, with superior() as its last index; 0 leaves the list empty and
    // without a choice.
    for (int i = 1; i <= gFuentesImpresora.superior(); ++i)
        fuentes << gFuentesImpresora[i];
    ponerEntradas(Editor::Fuente, fuentes);
    ponerEntradas(Editor::Alineacion, {QStringLiteral("Izquierda"), QStringLiteral("Derecha")});
    // These texts must equal what the formatter shows for false and true, or a stored style would
    // not be found in the list and a chosen "Si" would not be saved as true.
    ponerEntradas(Editor::SiNo, {QStringLiteral("No"), QStringLiteral("Si")});
    ponerEntradas(Editor::Color, NombresColores());
}

// ---- kind, tab and captions

void ModeloFormato::comFichero_Click(const QString& tipo)
{
    // Set before the rebuild, which reads tipo_ to find the table and the names on offer.
    tipo_ = tipo;
    detalleEnUso_ = EsTipoFactura(tipo);
    reconstruirCampos();
    redibujar();
}

void ModeloFormato::tabFichero_Click(int pestana)
{
    // Must precede the rebuild, which puts the "Campo" list back on its first entry: a list still
    // open would then commit that entry instead of the one chosen.
    confirmarEditor();
    pestana_ = pestana;
    reconstruirCampos();
}

void ModeloFormato::reconstruirCampos()
{
    ponerEntradas(Editor::Campo, CamposOfrecidos(tipo_, pestana_, ColumnasDeTabla(TablaDelTipo(tipo_))));
}

void ModeloFormato::ponerTicket(bool ticket)
{
    ticket_ = ticket;
    redibujar();
}

QString ModeloFormato::tituloColumna(int columna) const
{
    if (columna < 0 || columna >= kColumnas)
        return QString();
    const Columna& c = Columnas()[size_t(columna)];
    return QString::fromUtf8(ticket_ ? c.tituloTicket : c.titulo);
}

// ---- the editors

void ModeloFormato::ponerEntradas(Editor e, QStringList entradas)
{
    // Also forgets any foreign value, so textoLista answers from the new entries. Filling a list
    // does not mark the format modified.
    Lista& l = lista(e);
    l.entradas = std::move(entradas);
    l.eleccion = l.entradas.isEmpty() ? -1 : 0;
    l.ajeno.clear();
}

QString ModeloFormato::textoLista(Editor e) const
{
    // Falls back to the foreign value when there is no valid choice; for an empty list without one
    // the result is empty.
    const Lista& l = listas_[size_t(e)];
    return l.eleccion >= 0 && l.eleccion < l.entradas.size() ? l.entradas[l.eleccion] : l.ajeno;
}

void ModeloFormato::elegir(Editor e, int entrada)
{
    Lista& l = lista(e);
    // An index outside the list changes nothing and marks nothing. A valid one marks the format
    // even if it was already chosen.
    if (entrada < 0 || entrada >= l.entradas.size())
        return;
    l.eleccion = entrada;
    l.ajeno.clear();
    marcar();
}

void ModeloFormato::escribirEditor(const QString& texto)
{
    // Lets the window hand back the text it was just given without marking the format.
    if (texto == textoEditor_)
        return;
    textoEditor_ = texto;
    marcar();
}

int ModeloFormato::teclaEditor(int caracter, const QString& texto) const
{
    const int columna = seccion(seccionEditor_).columna();
    // Of this range, the text box opens only on columns 2, 3, 6, 10 and 11; the others have lists.
    if (columna >= ColHorizontal && columna <= ColFinVertical)
        caracter = FiltrarTeclaDecimal(int16_t(caracter), true, texto);
    // Enter is acted on as a key by EditKeyCode, so it must not also be inserted as a character.
    return caracter == kIntro ? 0 : caracter;
}

// ---- opening

Foco ModeloFormato::teclaRejilla(int caracter)
{
    SeccionFormato& s = mostrada();
    const Editor e = EditorDeColumna(s.columna());
    if (e != Editor::Texto)
        return MSFlexGridCombo(e, caracter);
    // If the filter returns 0, the editor still opens, but on the cell's present text, because 0
    // is not printable.
    if (EsColumnaPosicion(s.columna()))
        caracter = FiltrarTeclaDecimal(int16_t(caracter), true, s.celda(s.fila(), s.columna()));
    const Foco foco = MSFlexGridEdit(caracter);
    // a cell that opens no editor (the text of a row that prints a field) is left by Enter as an editor's Enter
    // leaves its cell
    if (foco == Foco::Ninguno && caracter == kIntro && s.columna() < kColumnas - 1)
        s.irA(s.fila(), s.columna() + 1);
    return foco;
}

Foco ModeloFormato::dobleClic()
{
    const Editor e = EditorDeColumna(mostrada().columna());
    // Imprimible is false for a space, so the cell's value is kept for editing and not
    // overwritten.
    return e == Editor::Texto ? MSFlexGridEdit(kEspacio) : MSFlexGridCombo(e, kEspacio);
}

Foco ModeloFormato::MSFlexGridCombo(Editor e, int tecla)
{
    const SeccionFormato& s = mostrada();
    Lista& l = lista(e);
    if (!Imprimible(tecla)) {
        const QString texto = s.celda(s.fila(), s.columna());
        l.ajeno.clear();
        // An empty cell takes the first entry, so opening "Negrita" on one and pressing Enter
        // stores "No". A cell holding "Si" selects entry 1 of that list.
        if (texto.isEmpty()) {
            l.eleccion = l.entradas.isEmpty() ? -1 : 0;
        } else if (const qsizetype i = l.entradas.indexOf(texto); i >= 0) {
            l.eleccion = int(i);
        } else {
            // a value the list lacks (a font this machine has not) stays as it is unless another is chosen
            l.eleccion = -1;
            l.ajeno = texto;
        }
    }
    visible_ = e;
    seccionEditor_ = pestana_;
    // Clears the list's flag, which is what makes recibirFocoRejilla commit it when the user
    // leaves by mouse.
    focoLista(e);
    return Foco::Editor;
}

Foco ModeloFormato::MSFlexGridEdit(int tecla)
{
    const SeccionFormato& s = mostrada();
    // Returns before any state changes, so teclaRejilla can treat Enter as a plain move to the
    // next column.
    if (s.columna() == ColTexto && s.celda(s.fila(), ColCampo) != kTextoFijo)
        return Foco::Ninguno;
    visible_ = Editor::Texto;
    seccionEditor_ = pestana_;
    if (Imprimible(tecla)) {
        // The typed character replaces the text in the editor only; the cell keeps its old one
        // until the commit, so Esc can restore it.
        escribirEditor(QString(QChar(char16_t(tecla))));
        cursorEditor_ = 1;
    } else {
        escribirEditor(s.celda(s.fila(), s.columna()));
        cursorEditor_ = int(textoEditor_.size());
    }
    return Foco::Editor;
}

// ---- keys in the editors

Foco ModeloFormato::EditComboCode(int tecla)
{
    if (tecla != kIntro && tecla != kEscape && tecla != kArriba && tecla != kAbajo)
        return Foco::Ninguno;
    const Editor e = EditorDeColumna(seccion(seccionEditor_).columna());
    // Set before EditKeyCode so that the commit takes the current-cell path, the only one that can
    // move a column. On Esc it also stops a later focus step from writing the abandoned choice.
    if (e != Editor::Texto)
        lista(e).cerrado = true;
    return EditKeyCode(tecla);
}

Foco ModeloFormato::EditKeyCode(int tecla)
{
    switch (tecla) {
    case kIntro:
        // Has to be set before the commit, which reads and clears it.
        avanzar_columna = true;
        recibirFocoRejilla();
        return Foco::Rejilla;
    case kEscape:
        visible_ = Editor::Ninguno;
        return Foco::Rejilla;
    case kArriba:
    case kAbajo:
        // The commit writes to the current cell, so it comes before the move; the other way round
        // the value would land in the neighbouring row.
        recibirFocoRejilla();
        moverFila(tecla);
        return Foco::Rejilla;
    default:
        return Foco::Ninguno;
    }
}

void ModeloFormato::moverFila(int tecla)
{
    // Stops at the first and last row; no row is added by moving down.
    SeccionFormato& s = seccion(seccionEditor_);
    if (tecla == kArriba && s.fila() > 1)
        s.irA(s.fila() - 1, s.columna());
    else if (tecla == kAbajo && s.fila() < s.filas())
        s.irA(s.fila() + 1, s.columna());
}

void ModeloFormato::focoLista(Editor e)
{
    Lista& l = lista(e);
    l.cerrado = false;
    // The position is taken from the tab shown but later used with seccionEditor_; MSFlexGridCombo
    // makes the two agree just before calling this.
    l.celda = {mostrada().fila(), mostrada().columna()};
}

// ---- commits

QString ModeloFormato::valorDelEditor(int columna) const
{
    const Editor e = EditorDeColumna(columna);
    if (e != Editor::Texto)
        return textoLista(e);
    // Positions are reformatted as numbers on commit. The size is kept as typed, so a bad one
    // shows up only in ComprobarTamanos or on writing.
    if (EsColumnaPosicion(columna))
        return Formato(db::Variant(ValSimple(textoEditor_)));
    return textoEditor_;
}

void ModeloFormato::recibirFocoRejilla()
{
    // An open list that was not left by a key is handled first and ends the step. Otherwise the
    // visible editor goes into the current cell: after Enter on column 3, the value is stored
    // there and column 4 becomes current.
    SeccionFormato& s = seccion(seccionEditor_);
    for (int i = 0; i < kListas; ++i) {
        Lista& l = listas_[size_t(i)];
        if (l.cerrado)
            continue;
        // left by the mouse: its text goes where it was opened, and the current cell stays
        s.ponerCelda(l.celda.fila, l.celda.columna, textoLista(Editor(i)));
        l.cerrado = true;
        visible_ = Editor::Ninguno;
        return;
    }
    if (visible_ == Editor::Ninguno)
        return;
    const int columna = s.columna();
    s.ponerCelda(s.fila(), columna, valorDelEditor(columna));
    // On the last column Enter commits and the current cell stays.
    if (avanzar_columna && columna < kColumnas - 1)
        s.irA(s.fila(), columna + 1);
    avanzar_columna = false;
    visible_ = Editor::Ninguno;
}

void ModeloFormato::salirCelda()
{
    // Only the text box needs this. It remembers no cell of its own, so it must be written before
    // the current cell moves, while a list keeps the cell it was opened on.
    if (visible_ != Editor::Texto)
        return;
    SeccionFormato& s = seccion(seccionEditor_);
    s.ponerCelda(s.fila(), s.columna(), valorDelEditor(s.columna()));
    visible_ = Editor::Ninguno;
}

void ModeloFormato::confirmarEditor()
{
    // Dropped first so that the commit below cannot shift the current column.
    avanzar_columna = false;
    recibirFocoRejilla();
}

// ---- rows and clearing

void ModeloFormato::insertar_linea(int s)
{
    // Committed first because the new row shifts the ones below, and editors address their cell by
    // row number.
    confirmarEditor();
    seccion(s).insertar_linea();
}

void ModeloFormato::eliminar_linea(int s)
{
    confirmarEditor();
    seccion(s).eliminar_linea();
}

void ModeloFormato::limpiar()
{
    visible_ = Editor::Ninguno;
    avanzar_columna = false;
    // The editors are discarded, not committed. A flag left false would make the next focus step
    // write the old choice into an emptied grid.
    for (Lista& l : listas_)
        l.cerrado = true;
    for (SeccionFormato& s : secciones_)
        s.limpiar();
    redibujar();
}

void ModeloFormato::marcar() const
{
    // The callbacks are optional; calling an empty std::function would throw.
    if (alModificar)
        alModificar();
}

void ModeloFormato::redibujar() const
{
    if (alRedibujar)
        alRedibujar();
}

void ModeloFormato::senalar(int s, int fila, int columna)
{
    // The cell becomes current before the window is told, so the redraw and the focus step already
    // see it. The tab itself is not changed here.
    seccion(s).irA(fila, columna);
    redibujar();
    if (alEnfocarRejilla)
        alEnfocarRejilla(s);
}

} // namespace formatos
