/*
 * Edits the cells of several grids through one shared text box, driven by an event filter on the
 * box, the grids and their viewports. A key or double click on a grid leads to EditarCeldaRejilla,
 * which places the box and records grid, row and column; confirmar or cerrar ends the edit. A
 * non-null rejilla_ is the sign that the box is open, and it is cleared before the focus moves,
 * because the loss of focus itself asks for a commit.
 */
#include "utilities/ui/EditorCeldas.h"

#include "common/FiltroTeclas.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>

namespace {

constexpr int16_t kRetroceso = 8;
constexpr int16_t kEnter = 13;
constexpr int16_t kEsc = 27;
constexpr int16_t kEspacio = 32;
// The default maximum length of a QLineEdit, used for columns without a limit of their own.
constexpr int kSinLimite = 32767;

// The key code a key typed on a grid opens the box with; 0 for a key that opens nothing.
int16_t CodigoDeTecla(const QKeyEvent* k)
{
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnter;
    case Qt::Key_Backspace:
        return kRetroceso;
    case Qt::Key_Escape:
        return kEsc;
    case Qt::Key_Space:
        return kEspacio;
    default:
        break;
    }
    const QString t = k->text();
    // Codes from 0x8000 up turn negative in an int16_t: U+AC00 (44032) becomes -21504.
    // EditarCeldaRejilla allows for this and converts back through char16_t.
    if (t.size() == 1 && t.at(0).isPrint())
        return int16_t(t.at(0).unicode());
    return 0;
}

} // namespace

EditorCeldas::EditorCeldas(QWidget* ventana, QLineEdit* caja) : QObject(ventana), ventana_(ventana), caja_(caja)
{
    caja_->hide();
    caja_->installEventFilter(this);
    // A widget says it is destroyed before its children are: the box and the grids are still whole then, and the
    // filter leaves them before they go one by one, each with events of its own.
    connect(ventana_, &QObject::destroyed, this, &EditorCeldas::dejarDeVigilar);
}

void EditorCeldas::dejarDeVigilar()
{
    // Marks the box as closed without committing, so no later event writes into a grid that is
    // being destroyed.
    rejilla_ = nullptr;
    caja_->removeEventFilter(this);
    for (const auto& [rejilla, vigilada] : rejillas_) {
        rejilla->removeEventFilter(this);
        vigilada.vista->removeEventFilter(this);
    }
    // The destroyed handlers of the grids may still run after this; erasing from the empty map
    // does nothing.
    rejillas_.clear();
}

void EditorCeldas::anadirRejilla(QTableWidget* rejilla, std::vector<int> longitudes)
{
    // A second call for the same grid replaces its lengths and stops there, so the signals below
    // are not connected twice.
    const auto vigilada = rejillas_.find(rejilla);
    if (vigilada != rejillas_.end()) {
        vigilada->second.longitudes = std::move(longitudes);
        return;
    }
    rejillas_.emplace(rejilla, Vigilada{rejilla->viewport(), std::move(longitudes)});
    // a grid deleted before the window is forgotten before its viewport goes
    connect(rejilla, &QObject::destroyed, this, [this, rejilla] { rejillas_.erase(rejilla); });
    rejilla->installEventFilter(this);
    rejilla->viewport()->installEventFilter(this);
    // The box does not follow a scrolled grid: what it holds goes into its cell first.
    for (QScrollBar* barra : {rejilla->verticalScrollBar(), rejilla->horizontalScrollBar()})
        connect(barra, &QScrollBar::valueChanged, this, [this, rejilla] {
            // Scrolling a grid other than the one being edited leaves the box open.
            if (rejilla_ == rejilla)
                confirmar();
        });
}

void EditorCeldas::EditarCeldaRejilla(QTableWidget* rejilla, int16_t tecla)
{
    const int fila = rejilla->currentRow();
    const int columna = rejilla->currentColumn();
    if (fila < 0 || columna < 0)
        return;
    // An edit still open is written to its own cell before fila_ and columna_ are overwritten
    // below.
    confirmar();
    QTableWidgetItem* celda = rejilla->item(fila, columna);
    if (!celda) {
        celda = new QTableWidgetItem;
        rejilla->setItem(fila, columna, celda);
    }
    // Codes 0 to 32 keep the cell's text; 65 replaces it with "A". Negative codes are characters
    // from the upper half of the 16-bit range, which is why the test has a lower bound too.
    const QString texto = tecla >= 0 && tecla <= kEspacio ? celda->text() : QString(QChar(char16_t(tecla)));
    // The limit applies to typing: a longer text already stored is shown whole.
    caja_->setMaxLength(std::max<int>(limite(rejilla, columna), int(texto.size())));
    // Must follow setMaxLength, since a line edit cuts its text to the limit. With a limit of 10
    // and 14 characters stored, the maximum becomes 14 and the text stays whole.
    caja_->setText(texto);
    caja_->setCursorPosition(int(texto.size()));
    const QRect r = rejilla->visualItemRect(celda);
    // visualItemRect answers in viewport coordinates while the box is placed in those of the
    // window, so the viewport has to be a descendant of ventana_.
    caja_->setGeometry(QRect(rejilla->viewport()->mapTo(ventana_, r.topLeft()), r.size()));
    // From here abierto() is true. The cell is remembered because the grid's current cell may
    // change while the box is open.
    rejilla_ = rejilla;
    fila_ = fila;
    columna_ = columna;
    caja_->show();
    caja_->raise();
    caja_->setFocus(Qt::OtherFocusReason);
}

int EditorCeldas::limite(QTableWidget* rejilla, int columna) const
{
    const auto vigilada = rejillas_.find(rejilla);
    if (vigilada == rejillas_.end())
        return kSinLimite;
    const auto& l = vigilada->second.longitudes;
    // With lengths {20, 0}, column 0 gives 20; column 1 (zero) and column 2 (past the end) give
    // kSinLimite.
    return columna < int(l.size()) && l[size_t(columna)] > 0 ? l[size_t(columna)] : kSinLimite;
}

bool EditorCeldas::EditKeyCode(QTableWidget* rejilla, int16_t tecla, int16_t /*shift*/)
{
    if (tecla == kEnter) {
        const int fila = fila_;
        const int columna = columna_;
        confirmar();
        // In a grid of 4 columns, Enter in column 2 moves to column 3, and Enter in column 3 stays
        // there.
        if (columna < rejilla->columnCount() - 1)
            rejilla->setCurrentCell(fila, columna + 1);
        rejilla->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (tecla == kEsc) {
        cerrar();
        rejilla->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

void EditorCeldas::confirmar()
{
    if (!abierto())
        return;
    // Grid, cell and text are copied first because cerrar() clears rejilla_.
    QTableWidget* rejilla = rejilla_;
    const int fila = fila_;
    const int columna = columna_;
    const QString texto = caja_->text();
    cerrar();
    // The item may have been removed while the box was open; the text is then dropped.
    QTableWidgetItem* celda = rejilla->item(fila, columna);
    if (celda)
        celda->setText(texto);
}

void EditorCeldas::cerrar()
{
    QTableWidget* rejilla = rejilla_;
    // Cleared before the focus moves: setFocus makes the box lose the focus, and eventFilter then
    // calls confirmar, which has to find the box closed. Otherwise Esc would commit the text it is
    // meant to drop.
    rejilla_ = nullptr;
    // The focus goes back to the grid rather than to whatever follows the box.
    if (caja_->hasFocus() && rejilla)
        rejilla->setFocus(Qt::OtherFocusReason);
    caja_->hide();
}

void EditorCeldas::salirDeRejilla(QTableWidget* rejilla, bool adelante)
{
    rejilla->setFocus(Qt::OtherFocusReason);
    // Lets the grid handle the key as if typed on it. The event passes this object's filter again,
    // but it carries no text, so CodigoDeTecla gives 0 and it goes on to the grid.
    QKeyEvent tab(QEvent::KeyPress, adelante ? Qt::Key_Tab : Qt::Key_Backtab,
                  adelante ? Qt::NoModifier : Qt::ShiftModifier);
    QApplication::sendEvent(rejilla, &tab);
}

bool EditorCeldas::teclaRejilla(QTableWidget* rejilla, QEvent* e)
{
    const auto* k = static_cast<QKeyEvent*>(e);
    // Combinations with Ctrl, Alt or Meta stay with the grid and the shortcuts; Shift passes, as
    // capitals need it.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int16_t codigo = CodigoDeTecla(k);
    if (codigo == 0)
        return false;
    EditarCeldaRejilla(rejilla, codigo);
    return true;
}

bool EditorCeldas::teclaCaja(QEvent* e)
{
    const auto* k = static_cast<QKeyEvent*>(e);
    QTableWidget* rejilla = rejilla_;
    if (!rejilla)
        return false;
    const int16_t codigo = CodigoTecla(k);
    // The shift by 25 brings Qt's modifier bits down to small numbers: Shift, 0x02000000, becomes
    // 1 and Control becomes 2. EditKeyCode takes the value but does not use it.
    if (codigo == kEnter || codigo == kEsc)
        return EditKeyCode(rejilla, codigo, int16_t(k->modifiers().toInt() >> 25));
    switch (k->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        confirmar();
        // rejilla was copied above because confirmar has already cleared rejilla_. Tab with Shift
        // held counts as backwards, just like Backtab.
        salirDeRejilla(rejilla, k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
        return true;
    default:
        return false;
    }
}

bool EditorCeldas::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == caja_) {
        if (e->type() == QEvent::KeyPress)
            return teclaCaja(e);
        // A popup such as the box's context menu takes the focus only for a while, so the edit
        // stays open for it.
        if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            confirmar();
        return false;
    }
    for (const auto& [rejilla, vigilada] : rejillas_) {
        if (objeto == rejilla && e->type() == QEvent::KeyPress)
            return teclaRejilla(rejilla, e);
        if (objeto == vigilada.vista && e->type() == QEvent::MouseButtonDblClick) {
            // Space is the code that opens the box with the cell's text. The box goes over the
            // current cell, whatever the mouse position, and returning true keeps the double click
            // from the viewport.
            EditarCeldaRejilla(rejilla, kEspacio);
            return true;
        }
    }
    return false;
}
