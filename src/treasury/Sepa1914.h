#pragma once

#include "treasury/DatosRecibo.h"
#include "treasury/FicheroBanco.h"

#include "platform/db/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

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

// The records of the file, in order, without their line ends. `ahora` is the one reading of the clock of the
// run: the file's date and time, the debit and mandate references and a missing date of signature. Within one
// file no two debit references and no two mandate references are alike, whatever its number of receipts.
// The amounts must have been checked (TotalFichero): none negative, the total within 32 bits; and every receipt
// must carry its IBAN prefix (the run refuses one without it). The creditor's and the debtors' accounts and
// countries are written as a bank reads them, in capitals without blanks (normaBanco::AnadirPiezaCuenta), whatever
// case and blanks the window's boxes or the stored receipts hold; neither is changed.
QStringList RegistrosSepa(const AcreedorSepa& acreedor, const std::vector<ReciboSepa>& recibos, const QDateTime& ahora);

} // namespace banco
