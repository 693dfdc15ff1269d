#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

class QWidget;

// Spanish bank-account control digits and the IBAN check digits. An account is kept as "Entidad" (4
// digits), "Sucursal" (4), "DC" (2 control digits), "Cuenta" (10) and "IBAN" (the country code and the two
// IBAN check digits, such as "ES91"); the whole IBAN is "IBAN" & "Entidad" & "Sucursal" & "DC" & "Cuenta".

// The two control digits of a Spanish account code, from the entity-and-branch text (8 digits) and the
// account text (10 digits), weighted from the left 4,8,5,10,9,7,3,6 and 1,2,4,8,5,10,9,7,3,6; each digit is
// 11 - (sum mod 11), 10 giving 1 and 11 giving 0. A character that is no digit, or a missing one, counts as
// nothing; the text is not right-aligned. Always two digits: "2100" "0418" with "0200051332" gives "45".
QString DigitosControl(const QString& entidadSucursal, const QString& cuenta);
// Writes those two digits into the control-digit control.
void DigitosControlCCC(QWidget* ctlDC, const QString& entidadSucursal, const QString& cuenta);

// With the setting "ComprobarDC" of section "Opciones" = "Si": compares the control's text with the two
// digits; when they differ shows "Error, el dígito de control no es correcto. Revise todos los campos
// bancarios." (critical icon, the application title), leaves the control as it is and returns false.
// With any other value: writes the digits into the control. Returns true when the digits stand right.
bool ComprobarDC(QWidget* ctlDC, const QString& entidadSucursal, const QString& cuenta);

// The country code in capitals followed by the two IBAN check digits (ISO 7064 MOD 97-10 over the account
// without blanks followed by the country's letters as numbers, A = 10 ... Z = 35, and zeros up to six
// digits): "21000418450200051332" with "es" gives "ES91". The empty account gives the empty text; an account
// holding anything but digits and blanks, or a country code holding anything but letters, gives "ZZZZ".
QString CalculoIBAN(const QString& cuenta, const QString& pais);

// What ValidarIBAN finds of an IBAN.
enum class ValidezIBAN
{
    Valido,
    NoValido,
    // a Spanish IBAN whose check digits are right for an account whose own control digits are not: the IBAN was
    // computed from a mistyped account, and the bank returns the debit
    DigitosControlCuenta,
};

// An IBAN as a bank file writes it (capitals and digits, no blanks) checked as ISO 13616 checks it: the two letters
// of a country of the IBAN registry, two check digits from 02 to 98 and the account of that country's length and of
// the shape the registry gives it (which positions are digits, which capital letters, which either: "4!n4!n12!c" for
// Andorra), such that the account followed by the country and the check digits, each letter counted A = 10 ... Z = 35,
// leaves 1 modulo 97. A Spanish one (ES) is twenty digits, and its control digits must also be those DigitosControl
// gives. Unlike CalculoIBAN it takes the letters of an account where its country has them (Italy, the Netherlands,
// Ireland, ...); a letter where the country's account has a digit is refused, whatever the check digits.
ValidezIBAN ValidarIBAN(QStringView iban);
inline bool IbanValido(QStringView iban)
{
    return ValidarIBAN(iban) == ValidezIBAN::Valido;
}

// "Calcular IBAN" of the windows with bank boxes: CalculoIBAN of the account typed in its four pieces for the
// country `pais`, when the pieces are 4, 4, 2 and 10 digits and the country is two letters (blanks around them
// ignored); nothing otherwise, with the message that says why in `motivo` (an empty country gives nothing and no
// message).
std::optional<QString> PrefijoIBAN(const QString& entidad, const QString& sucursal, const QString& dc,
                                   const QString& cuenta, const QString& pais, QString* motivo = nullptr);

// An IBAN for reading: groups of four characters joined by one blank, the last one possibly shorter:
// "ES9121000418450200051332" gives "ES91 2100 0418 4502 0005 1332".
QString FormatoIBAN(const QString& cadena);

// The text without its blanks, tabs and line breaks: what a clerk means by an account copied from a letter, a web
// page or a spreadsheet cell ("ES91 2100 0418 4502 0005 1332", "2100\n").
QString SinBlancos(const QString& texto);

// The length of an IBAN of the country `pais` (two capital letters) in the IBAN registry: 24 for "ES", 22 for "DE";
// 0 for no country of the registry.
int LargoIBAN(QStringView pais);

// Whether Spain's control digits belong to an account whose IBAN piece is `iban`: it is empty, or begins with "ES" (in
// capitals or not), or names no country (a placeholder such as "0000"). An IBAN piece that begins with a letter other
// than Spain's names a foreign account, whose pieces are not Spain's: nothing is worked out for it, and what a clerk
// typed or pasted stands.
bool CuentaEspanola(const QString& iban);

// The pieces "IBAN" (4), "Entidad" (4), "Sucursal" (4), "DC" (2) and "Cuenta" (10) of an account given whole, without
// blanks (SinBlancos), in that order as a clerk types it, its letters in capitals: an IBAN of exactly its country's
// length in the registry (two letters and two digits first), of 24 characters at most, fills them from the first, the
// last ones short or empty ("DE89370400440532013000" gives "DE89", "3704", "0044", "05", "32013000"); 20 digits are an
// account without its IBAN prefix, the first piece left empty. Anything else (an IBAN cut or too long for its country,
// one longer than the boxes, a VAT number, a piece of one box) is no whole account: nothing.
std::optional<std::array<QString, 5>> PiezasCuenta(const QString& cuenta);
