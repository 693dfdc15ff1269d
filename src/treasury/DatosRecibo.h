#pragma once

#include "platform/db/Variant.h"

#include <QString>

#include <cstdint>

namespace db {
class Recordset;
}

namespace banco {

// A customer receipt as the remittance window lists it: the text form of its fields "Numero Recibo",
// "Entidad", "Sucursal", "DC", "Cuenta", "Importe", "Cliente", "Factura", "Vencimiento", "Estado" and "IBAN"
// (numbers without grouping and with the program's decimal comma, the amount to the cent, the due date as
// dd/mm/yyyy; a Null field or one that cannot be read gives the empty text), and the stored amount and due date
// those two texts come from.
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
    // The amount (a Single) and the due date (a Date) as read, Null when stored so and Empty when they cannot be
    // read: a text to the cent or to the day says less than the value, and a run compares the stored row with these.
    db::Variant ImporteLeido;
    db::Variant VencimientoLeido;

    bool operator==(const DatosRecibo&) const = default;
};

// An amount in cents as these texts carry it: without grouping, with a decimal comma and two decimals
// ("123456,78", "-5,00").
QString TextoCentimos(int64_t centimos);

// A whole number of these texts ("Numero Recibo", "Cliente") as ValLargo reads it; plain digits, as they come
// from the table, are read without the general number parser, which costs as much as the rest of a receipt.
int32_t EnteroDeTexto(const QString& texto);

// The receipt of the current row of a record set on "Recibos de Clientes".
DatosRecibo LeerDatosRecibo(const db::Recordset& rs);

} // namespace banco
