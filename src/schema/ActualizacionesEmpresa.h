#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace db {
class Database;
struct TableDef;
} // namespace db

// The schema upgrades of a company file made by an older program: fields that later versions added. Each works
// on the database it is given and knows nothing of the open company. Field names are compared without regard
// to case, as the engine compares them, so that a file holding "retencion" or "iban" counts as upgraded.
namespace esquema {

// True when the definition has a field of that name (case-insensitive).
bool TieneCampo(const db::TableDef& def, const QString& campo);

// Adds the field "Retencion" (Single, default 0; the rows already there hold Null) to "Cabecera Facturas de
// Venta" when it lacks it. True when it was added. A file without that table raises ErrTablaNoExiste.
bool AnadirCampoRetencion(db::Database& bd);

// Creates the table "Tickets Facturados" (TablaTicketsFacturados) when the file lacks it. True when it was
// created.
bool AnadirTablaTicketsFacturados(db::Database& bd);

// One step of the IBAN upgrade: the table whose definition gains "IBAN" and whose rows are filled (the same
// table in every step).
struct PasoIBAN
{
    QString tabla;
};

// The tables that hold a bank account, in the order they are upgraded: "Clientes", "Proveedores", "Recibos de
// Clientes", "Cobros de Notas de Venta", "Pagos a Camareros", "Pagos a Proveedores", "Pagos a Representantes",
// "Pagos de Notas de Compra", "Camareros". "Pagos a Dependientes" is not among them.
const std::vector<PasoIBAN>& PasosIBAN();

// The state of one table before its upgrade.
enum class EstadoIBAN
{
    SinTabla,    // the file has no such table: nothing to do
    Actualizada, // it already holds the field
    Pendiente    // it lacks the field
};
EstadoIBAN EstadoTablaIBAN(db::Database& bd, const QString& tabla);

// The value of "IBAN" for the account text "Entidad" & "Sucursal" & "DC" & "Cuenta" of a row (the empty text
// when all four are empty or Null).
using ValorIBAN = std::function<QString(const QString& cuenta)>;

// Adds "IBAN" (Text 4, zero length allowed, default the empty text) to `tabla` and fills it in every row with
// `valor` of the row's account, all in one transaction: a row that cannot be written (a value too long for the
// four characters) raises its error and leaves the table as it was, without the field. Returns the rows
// filled. A table that already holds the field is left as it is (0).
long AnadirCampoIBAN(db::Database& bd, const QString& tabla, const ValorIBAN& valor);

} // namespace esquema
