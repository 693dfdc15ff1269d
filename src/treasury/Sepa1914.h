#pragma once

#include "treasury/DatosRecibo.h"
#include "treasury/FicheroBanco.h"

#include "platform/db/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

// The SEPA core direct-debit file of the Spanish banks in fixed-width records ("19-14"): a presenter header
// "01", a creditor header "02" for the collection date, one "03" per receipt, the totals "04", "05" and "99";
// every record 600 characters.
namespace banco {

// The creditor (the open company) as the remittance window and the company row give it.
struct AcreedorSepa
{
    QString version;       // "19143" ("19-14") or "19154" ("19-14 Reducido")
    QString identificador; // the SEPA creditor identifier, plain form
    QString nombre;        // the window's creditor name
    QString iban;          // the four characters of the window's IBAN prefix
    QString entidad;
    QString sucursal;
    QString dc;
    QString cuenta;
    QString codigoComercial;
    QString nif; // of the company row, as stored
    QString domicilio;
    db::Variant codigoPostal;
    QString poblacion;
    QString provincia;
    QDate fechaCobro; // the remittance's collection date
};

// A receipt and its customer, with the BIC already chosen (the customer's own, or the BIC table's for the
// receipt's bank, or eleven "X", or blanks).
struct ReciboSepa
{
    DatosRecibo recibo;
    ClienteBanco deudor;
};

// The version of a format text: "19143", "19154", or the empty text for any other.
QString VersionSepa(const QString& formato);

// The amount of a receipt in cents: its text (to the cent, as DatosRecibo carries it) read as a number, times 100,
// to the nearest cent.
int64_t CentimosSepa(const QString& importe);

// The 35 characters of the file identification: "PRE", the date and time of the run, "000000" and the commercial
// code followed by the cleaned tax number, filled with blanks to 13 (its last character falls off).
QString IdentificacionFicheroSepa(const QString& codigoComercial, const QString& nif, const QDateTime& ahora);

// The account the record of receipt `d` carries for its debtor, as a bank reads it: the IBAN prefix, then the entity,
// branch, control digits and account number, each piece its letters and digits alone in capitals
// (normaBanco::AnadirPiezaCuenta) cut to 4, 4, 2 and 10. A prefix field that holds more than a prefix (an IBAN stored
// whole there, or part of one) gives one account when what it holds past its four characters and the pieces agree as
// far as both go: the longer of the two after the prefix (the IBAN of the prefix field alone when the pieces are
// empty). When they say two accounts it gives the empty text, as which one is meant cannot be told. Nothing is
// checked here: see IbanValido (common/iban.h).
QString CuentaDeudorSepa(const DatosRecibo& d);
// The creditor's account of the window's boxes, the same way, each piece whole.
QString CuentaAcreedorSepa(const AcreedorSepa& a);

// The records of the file, in order, without their line ends. `ahora` is the one reading of the clock of the
// run: the file's date and time, the debit and mandate references and a missing date of signature. Within one
// file no two debit references and no two mandate references are alike, whatever its number of receipts.
// The amounts must have been checked (TotalFichero): none negative, the total within 32 bits; and every account,
// the creditor's and each receipt's, must be a valid IBAN (IbanValido; the run refuses the file otherwise). The
// accounts are CuentaAcreedorSepa and CuentaDeudorSepa, their countries the first two characters of each one's
// prefix, whatever case, blanks or dashes the window's boxes or the stored receipts hold; neither is changed.
QStringList RegistrosSepa(const AcreedorSepa& acreedor, const std::vector<ReciboSepa>& recibos, const QDateTime& ahora);

} // namespace banco
