#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// The small text routines of the bank direct-debit files: cleaning a text, the SEPA creditor identifier of the
// company, filling a text up to a length and a piece of a bank account as a bank reads it. They keep no state and
// touch no file, setting or database.
namespace normaBanco {

// A copy of `texto` cleaned in this order: every character of `quitar` removed (exact match, case counts);
// `pares` read two characters at a time, the first of each pair replaced by the second, each pair acting on
// the result of the pairs before it (the last character of an odd `pares` is removed); `caso` 0 upper case, 1
// lower case (Spanish letters included: ñ gives Ñ, accents stay), any other value the case as it is; blanks
// trimmed at both ends.
QString LimpiarTexto(const QString& texto, int16_t caso, const QString& quitar, const QString& pares);

// The characters removed from a tax number before it goes into a creditor identifier or a file reference.
inline const QString kQuitarNIF = QStringLiteral(" ?/-?:().,'+?.");

// The SEPA creditor identifier (ISO 7064 MOD 97-10): the country in upper case, two check digits, the suffix
// unchanged and the tax number cleaned (kQuitarNIF, upper case) with one "0" in front when it is shorter than
// nine characters; "ES97-000-B12345678" in the hyphenated form, "ES97000B12345678" in the plain one. The check
// digits are 98 minus the remainder of the tax number, the country and "00", letters A to Z read as 10 to 35,
// taken in pieces of the digit text (characters 1-9, 10-16, 17-23, 24-29; the rest takes no part), each piece
// read as a number up to its first character that is not a digit, so that they can always be computed (the
// "ZZZZ" of a failed computation never comes). The empty text for an empty `nif`.
QString IdentificadorAcreedor(const QString& nif, const QString& sufijo, const QString& pais, bool conGuiones);

// Whether `identificador` (plain form, as a bank file carries it) is a SEPA creditor identifier a bank takes: the
// country (two letters), two check digits, the commercial code (three letters or digits) and the national identifier
// (one to 28 letters or digits, not zeros alone), 35 characters at most, letters of A to Z in either case; and the
// check digits those of ISO 7064 MOD 97-10 over the national identifier, the country and the check digits, computed
// on every digit. IdentificadorAcreedor always gives an identifier, even from a tax number that leaves nothing once
// cleaned or whose characters are no letters A to Z nor digits: this tells whether what it gave can be sent.
bool IdentificadorAcreedorValido(const QString& identificador);

// `texto` followed by `caracter` as many times as `longitud` exceeds its length; a longer text is not cut and a
// fill text of several characters is appended whole each time.
QString Rellenar(const QString& texto, int16_t longitud, const QString& caracter);

// A piece of a bank account (the IBAN prefix, the entity, the branch, the control digits or the account number)
// appended to `destino` as a bank reads it: its letters and digits alone (ASCII a-z in capitals, A-Z and 0-9; every
// other character dropped wherever it stands: blanks, dashes, points, a zero-width space, any letter or digit outside
// ASCII, whatever its capital), then cut to `largo` characters (a negative `largo` cuts nothing). A stored prefix
// "es91", " ES 91 " or "ES-91" gives "ES91", and an account "0200-051332" cut to 10 gives "0200051332", so that what
// an import or a hand left between the characters never shifts the pieces after it nor pushes a digit out. What the
// piece was read from is not changed.
void AnadirPiezaCuenta(QString& destino, QStringView pieza, qsizetype largo = -1);

} // namespace normaBanco
