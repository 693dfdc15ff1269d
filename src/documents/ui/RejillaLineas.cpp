/*
 * Shows a document's lines in a table and edits them through a single text box laid over the
 * current cell. The lines, the current cell and the editor's state live in LineasDocumento; the
 * model only reads them, and the view turns keys, clicks and focus changes into calls on it. Many
 * of those calls answer with an AccionRejilla, which hacer carries out after redrawing.
 * sincronizando_ marks the focus and selection changes the grid makes itself, so that its handlers
 * do not take them for the user's. LineasDocumento counts rows from 1, the Qt model from 0.
 */
#include "documents/ui/RejillaLineas.h"

#include "common/EdicionEnCurso.h"
#include "common/FiltroTeclas.h"
#include "common/RutinasVentana.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

using namespace documentos;

// A read-only view of the lines for Qt. It keeps a reference, so the lines must outlive it, but
// copies the column layout once, with the default layout when the rules bring none; later changes
// to the rules do not reach it.
class ModeloLineas : public QAbstractTableModel
{
public:
    ModeloLineas(LineasDocumento& lineas, QObject* padre)
        : QAbstractTableModel(padre), lineas_(lineas),
          columnas_(lineas.reglas().columnas ? *lineas.reglas().columnas : ColumnasRejilla())
    {
    }

    int rowCount(const QModelIndex& padre = QModelIndex()) const override
    {
        // A table has no rows under a cell, and Qt expects 0 for a valid parent.
        return padre.isValid() ? 0 : lineas_.filas();
    }
    int columnCount(const QModelIndex& padre = QModelIndex()) const override
    {
        return padre.isValid() ? 0 : kColumnasLinea;
    }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        if (rol == Qt::DisplayRole)
            return lineas_.celda(i.row() + 1, i.column());
        if (rol == Qt::TextAlignmentRole)
            return int((columnas_[size_t(i.column())].derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (rol == Qt::FontRole && i.column() == ColDescripcion && lineas_.inicioNota(i.row() + 1)) {
            // the title of an included delivery note
            QFont negrita;
            negrita.setBold(true);
            return negrita;
        }
        return {};
    }
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override
    {
        if (orientacion != Qt::Horizontal || seccion < 0 || seccion >= kColumnasLinea)
            return {};
        if (rol == Qt::DisplayRole)
            return columnas_[size_t(seccion)].titulo;
        if (rol == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    const std::array<ColumnaRejilla, kColumnasLinea>& columnas() const { return columnas_; }

    // Redraws every cell; the rows are laid out again when their number changed.
    void actualizar()
    {
        // rowCount reads the lines live, so the count last announced to the view is kept apart to
        // notice a change. A reset makes the view drop its current cell, which refrescar then sets
        // again; dataChanged keeps it.
        if (filasMostradas_ != lineas_.filas()) {
            beginResetModel();
            filasMostradas_ = lineas_.filas();
            endResetModel();
        } else {
            emit dataChanged(index(0, 0), index(filasMostradas_ - 1, kColumnasLinea - 1));
        }
    }

private:
    LineasDocumento& lineas_;
    std::array<ColumnaRejilla, kColumnasLinea> columnas_;
    int filasMostradas_ = 1;
};

namespace {

// A focus change the user made inside the window, not a dialog or another window taking the focus for a while.
bool CambioPropio(const QFocusEvent* e)
{
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

} // namespace

// The editor is a child of the viewport, so the rectangle visualRect gives, in viewport
// coordinates, places it without conversion.
RejillaLineas::RejillaLineas(LineasDocumento& lineas, QWidget* padre)
    : QTableView(padre), lineas_(lineas), modelo_(new ModeloLineas(lineas, this)), txtEdit_(new QLineEdit(viewport()))
{
    setObjectName(QStringLiteral("gridArticulos"));
    setModel(modelo_);
    PrepararRejillaEditable(this);
    // the description takes what the other columns leave
    const auto& columnas = modelo_->columnas();
    for (int c = 0; c < kColumnasLinea; ++c) {
        const ColumnaRejilla& col = columnas[size_t(c)];
        // A width of 2 twips or less marks a column that is kept in the data but not shown.
        if (col.anchoTwips <= 2) {
            setColumnHidden(c, true);
            continue;
        }
        // a code is never cut: the article column takes a whole bar code of the length the editor allows; nor is an
        // amount: the largest quantity a line holds by a price of thousands
        const QString muestra = c == ColIVA || c == ColRE ? QStringLiteral("00,0")
                                : c == ColImporte         ? QStringLiteral("-000.000.000,00")
                                : col.derecha             ? QStringLiteral("000,00")
                                : c == ColArticulo        ? QString(col.longitudEditor, u'0')
                                                          : QString();
        // The column's own width is remembered because ajustarAnchos starts from it each time.
        anchos_[size_t(c)] = AnchoColumna(this, col.anchoTwips, col.titulo, muestra);
        setColumnWidth(c, anchos_[size_t(c)]);
    }
    horizontalHeader()->setSectionResizeMode(ColDescripcion, QHeaderView::Stretch);
    txtEdit_->setObjectName(QStringLiteral("txtEdit"));
    txtEdit_->setFrame(false);
    txtEdit_->hide();
    txtEdit_->installEventFilter(this);
    // textEdited does not fire for setText, so the text colocarEditor puts in the box does not
    // come back as typing.
    connect(txtEdit_, &QLineEdit::textEdited, this, [this](const QString& texto) {
        lineas_.escribirEditor(texto);
        emit cambiado();
    });
    // a save takes what the open editor holds, and the grid keeps the focus on its cell
    edicion::RegistrarSalida(this, [this] {
        if (!lineas_.editorVisible())
            return true;
        // The lines must hold the latest text before confirmarEditor judges it.
        lineas_.escribirEditor(txtEdit_->text());
        const bool tomado = lineas_.confirmarEditor(); // an amount refused gives its cell its former value back
        refrescar();
        darFoco();
        emit cambiado();
        return tomado;
    });
    refrescar();
}

// Brings the view in line with the lines, in a fixed order: the model first, since a reset loses
// the current cell, then the widths, then the current cell, and the editor last, because it takes
// the cell's final rectangle. The flag keeps currentChanged from sending the move back to the
// lines.
void RejillaLineas::refrescar()
{
    sincronizando_ = true;
    modelo_->actualizar();
    ajustarAnchos();
    const QModelIndex actual = modelo_->index(lineas_.fila() - 1, lineas_.columna());
    if (currentIndex() != actual)
        setCurrentIndex(actual);
    sincronizando_ = false;
    colocarEditor();
}

void RejillaLineas::ajustarAnchos()
{
    // a figure is never cut: a column of figures widens to its widest cell, and comes back to its own width
    const auto& columnas = modelo_->columnas();
    for (int c = 0; c < kColumnasLinea; ++c) {
        if (!columnas[size_t(c)].derecha || isColumnHidden(c))
            continue;
        // Starting from the remembered width, not the present one, is what lets a column shrink
        // again once its long figure is gone.
        int ancho = anchos_[size_t(c)];
        for (int f = 1; f <= lineas_.filas(); ++f)
            ancho = std::max(ancho, AnchoColumna(this, 0, QString(), lineas_.celda(f, c)));
        if (columnWidth(c) != ancho)
            setColumnWidth(c, ancho);
    }
}

void RejillaLineas::colocarEditor()
{
    if (!lineas_.editorVisible()) {
        if (txtEdit_->isVisible()) {
            // Without the mark, the focus-out would reach perderFocoEditor through the event
            // filter.
            sincronizando_ = true; // hiding a focused editor moves the focus: not a step of the user
            txtEdit_->hide();
            sincronizando_ = false;
        }
        return;
    }
    const QModelIndex actual = modelo_->index(lineas_.fila() - 1, lineas_.columna());
    // Scrolling comes before visualRect below, whose result depends on the scroll position.
    scrollTo(actual);
    // A length of 0 or less means no limit of its own; 32767 is the usual maximum of a QLineEdit.
    txtEdit_->setMaxLength(lineas_.longitudEditor() > 0 ? lineas_.longitudEditor() : 32767);
    txtEdit_->setAlignment(modelo_->columnas()[size_t(lineas_.columna())].derecha ? Qt::AlignRight : Qt::AlignLeft);
    // setText sends the cursor to the end, so the text is replaced only when it differs and a
    // redraw while typing leaves the cursor in place.
    if (txtEdit_->text() != lineas_.textoEditor())
        txtEdit_->setText(lineas_.textoEditor());
    txtEdit_->setGeometry(visualRect(actual));
    txtEdit_->show();
}

// True while the editor is waiting to be restored and this window is not in front; the grid then
// takes no focus, so as not to pull it from the other window.
bool RejillaLineas::enOtraVentana() const
{
    return lineas_.reponer_editor && !VentanaAlFrente(this);
}

void RejillaLineas::darFoco()
{
    if (enOtraVentana())
        return;
    sincronizando_ = true;
    setFocus(Qt::OtherFocusReason);
    sincronizando_ = false;
}

// Does nothing unless the lines report an editor to restore; otherwise it is shown and given the
// focus again.
void RejillaLineas::reponerEditor()
{
    if (!lineas_.reponerEditor())
        return;
    refrescar();
    hacer(AccionRejilla::FocoEditor);
}

// Enters text from outside the keyboard handlers: a closed editor opens with it, an open one
// receives it at the cursor, in place of any selection.
void RejillaLineas::teclearEnCifra(const QString& texto)
{
    if (!lineas_.editorVisible()) {
        hacer(lineas_.abrirConTexto(texto));
        return;
    }
    txtEdit_->insert(texto);
    lineas_.escribirEditor(txtEdit_->text());
    emit cambiado();
}

// Carries out what the lines decided after a key, a click or a loss of focus. The redraw comes
// first so that the focus lands on the cell as it now stands, and cambiado is emitted whatever the
// action.
void RejillaLineas::hacer(AccionRejilla accion)
{
    refrescar();
    if (enOtraVentana())
        accion = AccionRejilla::Ninguna;
    switch (accion) {
    case AccionRejilla::FocoRejilla:
        darFoco();
        break;
    case AccionRejilla::FocoEditor:
        colocarEditor();
        // Set after colocarEditor, whose setText may have moved the cursor.
        txtEdit_->setCursorPosition(lineas_.cursorEditor());
        sincronizando_ = true;
        txtEdit_->setFocus(Qt::OtherFocusReason);
        sincronizando_ = false;
        break;
    // This action and the next lead out of the grid, so they are only signalled and the window
    // moves the focus.
    case AccionRejilla::FocoDescuento:
        emit terminarLineas();
        break;
    case AccionRejilla::FocoNuevaLinea:
        emit irANuevaLinea();
        break;
    case AccionRejilla::Ninguna:
        break;
    }
    emit cambiado();
}

// Function keys the lines know come first, then characters and Enter; the rest, such as the
// arrows, goes to the table, whose move arrives at currentChanged. A "7" is passed on as 55, while
// Ctrl+C is left to the table.
void RejillaLineas::keyPressEvent(QKeyEvent* evento)
{
    const int codigo = CodigoTecla(evento);
    if (codigo == kTeclaF4 || codigo == kTeclaF9 || codigo == kTeclaF12) {
        hacer(lineas_.teclaAbajoRejilla(codigo));
        return;
    }
    const QString texto = evento->text();
    const bool caracter = !texto.isEmpty() && (texto.front().isPrint() || codigo == kTeclaIntro) &&
                          !(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (caracter) {
        // Enter is passed by its code, since the event's text for it is a control character.
        hacer(lineas_.teclaRejilla(codigo == kTeclaIntro ? kTeclaIntro : texto.front().unicode()));
        return;
    }
    QTableView::keyPressEvent(evento);
}

void RejillaLineas::mouseDoubleClickEvent(QMouseEvent* evento)
{
    QTableView::mouseDoubleClickEvent(evento);
    lineas_.dobleClic();
    // The double click may leave the cell without an editor, and then the focus is not moved.
    hacer(lineas_.editorVisible() ? AccionRejilla::FocoEditor : AccionRejilla::Ninguna);
}

void RejillaLineas::focusInEvent(QFocusEvent* evento)
{
    QTableView::focusInEvent(evento);
    if (sincronizando_ || !CambioPropio(evento))
        return;
    lineas_.recibirFocoRejilla();
    refrescar();
    emit cambiado();
}

void RejillaLineas::currentChanged(const QModelIndex& actual, const QModelIndex& anterior)
{
    QTableView::currentChanged(actual, anterior);
    // Skips the grid's own moves and the invalid index that means no current cell.
    if (sincronizando_ || !actual.isValid())
        return;
    lineas_.irA(actual.row() + 1, actual.column());
    lineas_.cambioCelda();
    colocarEditor();
    emit cambiado();
}

// Returns true when the key has been dealt with, and false to let the text box handle it as usual.
bool RejillaLineas::teclaDelEditor(QKeyEvent* e)
{
    // The editor stands in its grid's place in the window's tab order: Tab leaves the lines for the control after
    // them, as it does from the grid, not for whatever follows the editor in the order the controls were made.
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        const bool adelante = e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier);
        // The focus goes to the grid first so that the step to the next control is counted from
        // there. It is not marked as the grid's own, so the editor's loss of focus is handled as
        // when the user clicks elsewhere.
        setFocus(Qt::TabFocusReason);
        focusNextPrevChild(adelante);
        return true;
    }
    const int codigo = CodigoTecla(e);
    if (codigo != 0) {
        // The key may close or confirm the editor, so the lines get its text beforehand.
        lineas_.escribirEditor(txtEdit_->text());
        hacer(lineas_.tecla_editor(codigo));
        return true;
    }
    const QString texto = e->text();
    if (texto.isEmpty() || !texto.front().isPrint() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // The answer has three meanings: the same character lets the box insert it, 0 swallows it, and
    // another is inserted in its place. Were "." (46) answered with "," (44), the comma would be
    // written.
    const int tecla = lineas_.teclaEditor(texto.front().unicode(), txtEdit_->text());
    if (tecla == texto.front().unicode())
        return false;
    if (tecla != 0)
        txtEdit_->insert(QString(QChar(tecla)));
    lineas_.escribirEditor(txtEdit_->text());
    emit cambiado();
    return true;
}

bool RejillaLineas::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto != txtEdit_)
        return QTableView::eventFilter(objeto, evento);
    if (evento->type() == QEvent::KeyPress)
        return teclaDelEditor(static_cast<QKeyEvent*>(evento));
    // A loss of focus counts only when the user caused it inside the window and the grid is still
    // visible; one made by hiding the editor or by hacer is skipped.
    if (evento->type() == QEvent::FocusOut && !sincronizando_ && isVisible() &&
        CambioPropio(static_cast<QFocusEvent*>(evento))) {
        lineas_.escribirEditor(txtEdit_->text());
        hacer(lineas_.perderFocoEditor());
    }
    // The box still gets the event, since it has its own work to do when the focus leaves.
    return false;
}
