#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Recordset;
}

namespace banco {

// A customer receipt as the remittance window lists it: the text form of its fields "Numero Recibo",
// "Entidad", "Sucursal", "DC", "Cuenta", "Importe", "Cliente", "Factura", "Vencimiento", "Estado" and "IBAN"
// (numbers without grouping and with the program's decimal comma, the amount to the cent, the due date as
// dd/mm/yyyy; a Null field or one that cannot be read gives the empty text), and the fingerprint of the stored
// fields the list read it by (kCamposHuella), which a run compares the stored row with.
struct DatosRecibo
{
    QString NumeroRecibo;
    QString Entidad;
    QString Sucursal;
    QString DC;
    QString Cuenta;
    QString Importe;
    QString Cliente;
    QString Factura;
    QString Vencimiento;
    QString Estado;
    QString Iban;
    double Huella = 0;

    bool operator==(const DatosRecibo&) const = default;
};

// The stored fields of a receipt a list reads it by, but for its state and IBAN (which a run compares as the texts
// the list holds), as the arguments of the statements' Huella (db/Huella.h), and how many they are. A text to the
// cent or to the day says less than the value: the fingerprint is of the values as stored.
inline const QString kCamposHuella = QStringLiteral(
    "[Numero Recibo], [Entidad], [Sucursal], [DC], [Cuenta], [Importe], [Cliente], [Factura], [Vencimiento]");
constexpr int kCamposEnHuella = 9;

// An amount in cents as these texts carry it: without grouping, with a decimal comma and two decimals
// ("123456,78", "-5,00").
QString TextoCentimos(int64_t centimos);

// A whole number of these texts ("Numero Recibo", "Cliente") as ValLargo reads it; plain digits, as they come
// from the table, are read without the general number parser, which costs as much as the rest of a receipt.
int32_t EnteroDeTexto(const QString& texto);

// The receipt of the current row of a record set on "Recibos de Clientes"; its fingerprint from the record set's
// field "Huella Lista" when it has one (a list's reading, SelectConHuella).
DatosRecibo LeerDatosRecibo(const db::Recordset& rs);
// "SELECT *" on "Recibos de Clientes" with the fingerprint of each receipt as its field "Huella Lista", for a list a
// run will compare its receipts with; the caller adds the WHERE.
QString SelectConHuella();

} // namespace banco
