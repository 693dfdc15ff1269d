/*
 * Shows one section of a print format as a table and turns what the user does there into calls on
 * the format model. Captions and cell texts are read from the model when they are drawn, so the
 * grid keeps no copy. Keys, double clicks, focus and cell changes go to the model first, and paso
 * then tells the window what to do. In the other direction, refrescar and darFoco raise
 * sincronizando_ so that the selection and focus events they cause are not taken for steps of the
 * user.
 */
#include "printformats/ui/RejillaFormato.h"

#include "common/FiltroTeclas.h"
#include "common/RutinasVentana.h"

#include <QAbstractTableModel>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

using namespace formatos;

// Adapter between the section and Qt's table view. Qt counts rows from 0 and the section from 1,
// so row 0 here is row 1 there; columns count from 0 on both sides.
class ModeloRejillaFormato : public QAbstractTableModel
{
public:
    ModeloRejillaFormato(ModeloFormato& modelo, int seccion, QObject* padre)
        : QAbstractTableModel(padre), modelo_(modelo), seccion_(seccion)
    {
    }

    int rowCount(const QModelIndex& padre = QModelIndex()) const override
    {
        // The count last announced to the view, not the live one: Qt requires a change in the
        // number of rows to be announced, and actualizar does that with a reset.
        return padre.isValid() ? 0 : filasMostradas_;
    }
    int columnCount(const QModelIndex& padre = QModelIndex()) const override { return padre.isValid() ? 0 : kColumnas; }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        if (rol == Qt::DisplayRole)
            return modelo_.seccion(seccion_).celda(i.row() + 1, i.column());
        if (rol == Qt::TextAlignmentRole)
            return int((Columnas()[size_t(i.column())].derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int columna, Qt::Orientation orientacion, int rol) const override
    {
        if (orientacion != Qt::Horizontal)
            return {};
        if (rol == Qt::DisplayRole)
            return modelo_.tituloColumna(columna);
        if (rol == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }

    // Every cell and caption drawn again; the rows laid out again when their number changed.
    void actualizar()
    {
        const int filas = modelo_.seccion(seccion_).filas();
        if (filas != filasMostradas_) {
            beginResetModel();
            filasMostradas_ = filas;
            endResetModel();
            return;
        }
        emit dataChanged(index(0, 0), index(filas - 1, kColumnas - 1));
        emit headerDataChanged(Qt::Horizontal, 0, kColumnas - 1);
    }

private:
    ModeloFormato& modelo_;
    int seccion_;
    int filasMostradas_ = 1;
};

namespace {

// The character a key types for the model: Enter, Esc, Backspace and the printable ones; 0 for any other.
int Caracter(const QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    if (const int codigo = CodigoTecla(e); codigo == kIntro || codigo == kEscape)
        return codigo;
    // The text of Backspace is a control character, which the printable test below would drop, so
    // its code is given by hand.
    if (e->key() == Qt::Key_Backspace)
        return 8;
    const QString texto = e->text();
    return !texto.isEmpty() && texto.front().isPrint() ? texto.front().unicode() : 0;
}

} // namespace

RejillaFormato::RejillaFormato(ModeloFormato& modelo, int seccion, QWidget* padre)
    : QTableView(padre), modelo_(modelo), seccion_(seccion), datos_(new ModeloRejillaFormato(modelo, seccion, this))
{
    // Indexed by section, so seccion must be 0, 1 or 2.
    static const char* nombres[] = {"gridCabecera", "gridDetalle", "gridPie"};
    setObjectName(QString::fromLatin1(nombres[seccion]));
    setModel(datos_);
    inicio_rejilla();
    refrescar();
}

void RejillaFormato::inicio_rejilla()
{
    PrepararRejillaEditable(this);
    for (int c = 0; c < kColumnas; ++c) {
        const Columna& col = Columnas()[size_t(c)];
        // the field names are longer than the width of old allowed: the longest shows whole
        const QString muestra = c == ColCampo ? QStringLiteral("Registro Mercantil Empresa") : QString();
        setColumnWidth(c, AnchoColumna(this, seccion_ == SecCabecera ? col.anchoCabecera : col.ancho,
                                       QString::fromUtf8(col.titulo), muestra));
    }
}

void RejillaFormato::refrescar()
{
    sincronizando_ = true;
    datos_->actualizar();
    const SeccionFormato& s = modelo_.seccion(seccion_);
    const QModelIndex actual = datos_->index(s.fila() - 1, s.columna());
    // After a reset the view has no current cell, so it is set again here. Without the flag,
    // currentChanged would run salirCelda and emit paso for a move the user did not make.
    if (currentIndex() != actual)
        setCurrentIndex(actual);
    sincronizando_ = false;
}

void RejillaFormato::darFoco()
{
    sincronizando_ = true;
    setFocus(Qt::OtherFocusReason);
    sincronizando_ = false;
}

QRect RejillaFormato::rectanguloActual(QWidget* ventana) const
{
    const SeccionFormato& s = modelo_.seccion(seccion_);
    const QModelIndex i = datos_->index(s.fila() - 1, s.columna());
    const QRect r = visualRect(i);
    // visualRect answers in viewport coordinates, inside the frame and below the header; mapTo
    // needs ventana to be an ancestor of the viewport.
    return QRect(viewport()->mapTo(ventana, r.topLeft()), r.size());
}

QSize RejillaFormato::sizeHint() const
{
    int ancho = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < kColumnas; ++c)
        ancho += columnWidth(c);
    const int alto = 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
                     12 * verticalHeader()->defaultSectionSize() + horizontalScrollBar()->sizeHint().height();
    return {ancho, alto};
}

void RejillaFormato::keyPressEvent(QKeyEvent* evento)
{
    // A key with a character goes to the model and stops there, so the table's own search by
    // typing does not run. Others, such as the arrows, reach QTableView, which moves the current
    // cell and so leads to currentChanged.
    if (const int caracter = Caracter(evento)) {
        emit paso(modelo_.teclaRejilla(caracter));
        return;
    }
    QTableView::keyPressEvent(evento);
}

void RejillaFormato::mouseDoubleClickEvent(QMouseEvent* evento)
{
    QTableView::mouseDoubleClickEvent(evento);
    emit paso(modelo_.dobleClic());
}

void RejillaFormato::focusInEvent(QFocusEvent* evento)
{
    QTableView::focusInEvent(evento);
    // a dialog or another window handing the focus back is no step of the user
    if (sincronizando_ || evento->reason() == Qt::ActiveWindowFocusReason || evento->reason() == Qt::PopupFocusReason)
        return;
    modelo_.recibirFocoRejilla();
    refrescar();
    emit paso(Foco::Ninguno);
}

void RejillaFormato::currentChanged(const QModelIndex& actual, const QModelIndex& anterior)
{
    QTableView::currentChanged(actual, anterior);
    if (sincronizando_ || !actual.isValid())
        return;
    // The old cell is left before irA moves, while the model still stands on it. Row 2 of the view
    // becomes row 3 of the section.
    modelo_.salirCelda();
    modelo_.seccion(seccion_).irA(actual.row() + 1, actual.column());
    emit paso(Foco::Ninguno);
}
