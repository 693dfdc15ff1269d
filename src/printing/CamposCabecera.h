#pragma once

#include "platform/db/Recordset.h"

#include <QString>

#include <optional>

// The values of the header field catalogue, shared by the document header and the immediate ticket header.
namespace tpv {

// Column `campo` of the record of `tabla` whose key (the first field of its first index) is `clave`, formatted;
// the empty text when the key is empty or no record has it. With `conCodigo` the key, " - " and the value; with
// `conAviso` as well, a missing record gives the key, " - " and " ¡¡ NO EXISTE !! ". A busy file raises
// ErrBloqueado, as BuscarRegistro; so do the customer fields below.
QString TextoCodigo(const QString& tabla, const QString& clave, const QString& campo, bool conCodigo = false,
                    bool conAviso = false);

// The record of `tabla` whose first-index key is `clave`, as a table record set positioned on it; nothing when
// there is none or the table cannot be read. A file busy in another copy raises ErrBloqueado, so that a job never
// takes a moment's lock for a record that is not there.
std::optional<db::Recordset> BuscarRegistro(const QString& tabla, const db::Variant& clave);

// The company row "Datos Empresa" as a table record set on its first row; nothing when it is empty or cannot
// be read (the company fields then print empty). A busy file raises ErrBloqueado.
std::optional<db::Recordset> RegistroDatosEmpresa();

// A column of a record formatted, the empty text when the record lacks it or it does not convert.
QString CampoFormateado(const db::Recordset* rs, const QString& campo, std::optional<int> tipo = std::nullopt);

// The text of a company field of the catalogue ("Nombre Empresa", ..., "Codigo Postal Empresa" with type 99), or
// nothing when `nombre` is no company field.
std::optional<QString> CampoEmpresa(const db::Recordset* empresa, const QString& nombre);

// The text of a customer field of the catalogue looked up by customer code `cliente` (a text), or nothing when
// `nombre` is no customer field. With `ticket` "Razon Social Cliente" is cut to 20 characters.
std::optional<QString> CampoCliente(const QString& cliente, const QString& nombre, bool ticket);

// An amount of the company's money in the second currency: in pesetas, whole and grouped ("1.664" for 10
// euros), or in euros to the money decimals when the company keeps pesetas (gTipoMoneda 1). `importe` is the
// amount as already formatted, so it carries the decimals of that format into the conversion.
QString TextoDual(const QString& importe);

// The current time or a stored time in the long time format ("hh:mm:ss").
QString HoraLarga(const db::Variant& hora);

} // namespace tpv
