#pragma once

#include "platform/db/Variant.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace db {
class Database;
}

// Creating a company file and copying master data between company files.

// The master tables a new company takes from the open one, in the order they are copied: "Articulos",
// "Clientes", "Proveedores", "Familias", "Formas de Pago", "Tipos de Impuestos", "Dependientes", "Formatos
// Impresion Documentos" (with the rows of "Campos Impresion Documentos" of each format) and "Telefonos".
const QStringList& TablasMaestras();

// The fields of the new company row "Datos Empresa", by name, as the company record window writes them.
using FilaEmpresa = std::vector<std::pair<QString, db::Variant>>;

// Creates the company `numero` (a whole number from 1 to 99, the text of the window's number box) in the
// folder of the company files, and returns its file name ("03.MDB"). The new file is a copy of "MODELO.MDB"
// holding the row `datos` of "Datos Empresa" ("Codigo" := the number) and, when a company is open (gRutaBD not
// empty), the open company's master tables copied over the template's rows; with no company open, the
// template's alone. All or nothing: the file is built under a temporary name and renamed when complete; on any
// failure no file is left and ErrorJurn is raised, its description saying what failed. Refuses a number that
// is not from 1 to 99 (error 5) and a number whose file exists in any letter case (ErrBaseDatosExiste). The
// open company, its shared state and gBD are not touched.
QString CrearEmpresa(const QString& numero, const FilaEmpresa& datos);

// Copies every row of `tabla` from `origen` to `destino`, within the caller's transaction: rows are matched on
// the destination's first index that holds no counter (a matching row is overwritten, the others added, none
// deleted): the agenda and the phone book, whose first index is their counter, match on ("Fecha", "Linea") and
// ("Letra", "Linea"), and a counter is never copied, since the destination numbers its own rows. Fields are
// copied by name, so that the two files may hold their fields in another order; a field the source lacks keeps
// the destination's value (its default in a new row) and one the destination lacks is not copied. For
// "Formatos Impresion Documentos" the rows of "Campos Impresion Documentos" of each copied format go with it,
// in place of the destination's rows of that format. The source's rows are read in the order of that key.
// Returns the rows copied. Raises the first failure (ErrTablaNoExiste for a table either file lacks, the
// error of a value the destination refuses).
long CopiarTabla(db::Database& origen, db::Database& destino, const QString& tabla);

// What a copy of CopiarTabla takes of each row.
struct OpcionesCopia
{
    // Whether a source row is written: `clave` holds its values of the key the rows are matched on and `existe`
    // tells whether the destination holds that key. Unset: every row. A row left out is not counted and, for a
    // format, leaves the destination's elements of that format as they are.
    std::function<bool(const std::vector<db::Variant>& clave, bool existe)> escribir;
    // Whether a field of the table is written, by its name; unset: every field both files hold.
    std::function<bool(const QString& campo)> copiarCampo;
    // Called after each source row with the source's percent position (0 to 100).
    std::function<void(int)> progreso;
};

// CopiarTabla with the choices of `opciones`. With an `escribir` that refuses every row it writes nothing and
// tells which keys the destination holds.
long CopiarTabla(db::Database& origen, db::Database& destino, const QString& tabla, const OpcionesCopia& opciones);

// CopiarTabla between two company files of the folder (names as "01.MDB", or full paths), each opened on a
// handle of its own, in one transaction of the destination: on a failure nothing of the table is written and
// the error is raised. Returns the rows copied.
long ImportarTabla(const QString& origen, const QString& destino, const QString& tabla);
