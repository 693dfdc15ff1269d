#pragma once

#include "platform/db/Database.h"
#include "platform/db/Lectura.h"
#include "platform/db/Recordset.h"
#include "platform/db/Variant.h"

#include <QString>
#include <optional>
#include <vector>

// Small pieces shared by the document totals and the record statistics: the open company, the
// format-and-read-back rounding, guarded reads of record-set fields and the look-ups they need.
namespace calculos {

// The open company file. With no company open raises ErrorJurn 91.
db::Database& BaseDatos();

// The smallest step of the company's money (gTipoMoneda): 0.01 with two decimals, 1 for none.
double UnidadMoneda();

// A value rounded as the program shows it: written by Formato with the format type and read back with
// ValSimple (single precision). Null and Empty give 0.
float Redondear(const db::Variant& valor, int tipo);
inline float Redondear(float valor, int tipo)
{
    return Redondear(db::Variant(valor), tipo);
}
// The same read back with ValDoble; without a type the value keeps its digits and Null reads as 0.
double LeerDoble(const db::Variant& valor, std::optional<int> tipo = std::nullopt);

// A read-only snapshot of a statement of the engine's dialect with its bound parameters.
db::Recordset Instantanea(const QString& sql, const std::vector<db::Variant>& parametros = {});

// Name of the first index of a table and the name of its first field. A table without definition or
// without index raises ErrorJurn ErrTablaNoExiste / ErrIndiceNoExiste.
struct ClaveTabla
{
    QString indice;
    QString campo;
};
ClaveTabla PrimeraClave(const QString& tabla);

// Position of a column of a reading, compared without regard to case; -1 when it is not there.
int PosicionCampo(const db::Lectura& lectura, const QString& nombre);
// The column at a position of the current row, Empty for -1 or when reading fails.
db::Variant CampoSeguro(const db::Lectura& lectura, int posicion);

// A key of a numeric table as the value to bind: a number stays a number (a whole one as Long), a text
// that spells a number is read as it. A text that is no number raises error 13, Null error 94, as the
// key written into the statement would have failed.
db::Variant ClaveNumerica(const db::Variant& clave);

} // namespace calculos
