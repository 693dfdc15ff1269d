#pragma once

#include <QString>

class QWidget;

// The text of a data-entry control, whatever its kind: a line edit, an editable combo box, a text edit, a
// label or a button, or any widget with a "text" property. The validators read and write their controls
// through these two routines. A null control reads as the empty text and ignores a write.
QString TextoDe(const QWidget* control);
void PonerTexto(QWidget* control, const QString& texto);
