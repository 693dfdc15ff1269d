#pragma once

#include <QString>

class QWidget;

// Completion of Spanish address and identity data while a record is edited. Neither routine shows a
// message: a value it cannot use is left unchanged.

// The province of a postal code by its first two characters exactly as typed ("28001" Madrid, "08001"
// Barcelona; "8001" gives "80" and so none), or the empty text when the code is empty, is no number or its
// prefix is not 01 to 50.
QString ProvinciaDeCodigoPostal(const QString& codigoPostal);
// Writes that province into the province control, replacing its text; without one the control is untouched.
void ProvinciaCodigoPostal(QWidget* ctlCodigoPostal, QWidget* ctlProvincia);

// The control letter of a DNI number: "TRWAGMYFPDXBNJZSQVHLCKE" at n mod 23.
QChar LetraNIF(qint64 numero);
// A NIF that begins with a digit, completed: the number with at least eight digits followed by its control
// letter ("1234567" gives "01234567L"; a typed letter, wrong or in lower case, is replaced: "12345678z"
// gives "12345678Z"). Only digits are read as the number: grouped by thousands with dots or not, with one hyphen or
// blank before the letter ("12.345.678-z" gives "12345678Z"). A text that is empty, begins with anything but a
// digit, holds anything else ("12A45678", "5998777E1", "1234567,8Z") or a number beyond 32 bits ("9999999999")
// comes back unchanged.
QString NIFCompletado(const QString& nif);
// Writes the completed NIF into the control.
void CompletarNIF(QWidget* ctlNIF);
