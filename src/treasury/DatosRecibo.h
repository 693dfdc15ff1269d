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
// dd/mm/yyyy; a Null field or one that cannot be read gives the empty text).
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
