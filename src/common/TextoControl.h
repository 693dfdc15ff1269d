#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The text of a data-entry control, whatever its kind: a line edit, an editable combo box, a text edit, a
// label or a button, or any widget with a "text" property. The validators read and write their controls
// through these two routines. A null control reads as the empty text and ignores a write.
QString TextoDe(const QWidget* control);
// A text written into a line edit shows whole, whatever its typing limit: the limit then widens to the text for
// as long as the box holds it, and comes back when a shorter text is written.
void PonerTexto(QWidget* control, const QString& texto);

// The most characters the user may type into a line edit (0: no limit of its own). The text it holds stays whole.
void LimitarTecleo(QLineEdit* caja, int limite);
