#pragma once

#include <QString>

class ErrorJurn;

// The common error message, with which every event handler reports the error it caught:
//   "Se ha producido el error nº <número>." <line feed> "<descripción>. en <lugar>"
// or "<descripción>." when the place is empty; a description that already ends in a full stop gets no second
// one. The mouse pointer goes back to the default first; the message has the information icon and the
// application title.

// The text of the message.
QString TextoError(int numero, const QString& descripcion, const QString& lugar);

// Reports `error`.
void MostrarError(const ErrorJurn& error, const QString& lugar = QString());

// Whether the message box being shown now is the report of an error (for what a window does before such a box, see
// dlg::VigiaMensajes).
bool MostrandoError();

// Reports the exception being handled (called inside a catch block): an ErrorJurn with its number and
// description, another exception with the number 0 and its text. Outside a catch block it shows error 0 with an
// empty description.
void MostrarError(const QString& lugar = QString());
