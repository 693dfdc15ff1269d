#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Database;
}

// The import of master data from another company file into the open one: one table a run, inside one
// transaction of the destination, with the overwrite choice for keys the destination holds already and, for the
// articles, the copy of the sale prices alone.
namespace utilidades {

// The tables the import copies, in the order of its list: "Articulos", "Clientes", "Proveedores", "Dependientes",
// "Familias", "Formas de Pago", "Tipos de Impuestos", "Formatos Impresion Documentos", "Telefonos", "Agenda".
const QStringList& TablasImportables();

// The company row of an origin file as the import window shows it, each field by the shared formatter.
struct EmpresaOrigen
{
    QString codigo;
    QString nombre;
    QString razonSocial;
    QString anio;
};

// The full path of an origin file named as typed: a name relative to the program folder found there in any letter
// case, as every company file is ("02.mdb" names 02.MDB); a full path as it is given.
QString RutaOrigen(const QString& fichero);

// Reads "Codigo", "Nombre", "Razon Social" and "Año" of the first row of "Datos Empresa" of the file `fichero`
// (RutaOrigen), on a handle of its own that it closes; the file is only read. A file without rows gives empty
// texts. Raises ErrorJurn: a missing file ErrFicheroNoEncontrado, a file that is no database or has no table
// "Datos Empresa" ErrNoEsBaseDatos.
EmpresaOrigen LeerEmpresaOrigen(const QString& fichero);

// What a key that the destination holds already gets.
enum class Sobreescribir
{
    Si,       // the origin's row is written over it
    No,       // the destination's row stays as it is
    Preguntar // the user is asked for each such key
};

// The choice from the text of the window's list: "Si", "No" or "Preguntar"; any other text asks.
Sobreescribir SobreescribirDeTexto(const QString& texto);

struct OpcionesImportacion
{
    QString tabla; // one of TablasImportables()
    Sobreescribir sobreescribir = Sobreescribir::Si;
    // "Articulos" only: an article the destination holds receives the fields whose names begin with "PVP"
    // (capitals as written) and keeps the others; an article it lacks is left out.
    bool soloPrecios = false;
    // Asked under Preguntar for each key of the origin that the destination holds, before anything is written,
    // with the key's display text (the fields of the key by the shared formatter, joined by " - "): true writes
    // the row. Unset: every such row is left out.
    std::function<bool(const QString& clave)> preguntar;
    // Called after each origin row of the writing pass with the origin's percent position (0 to 100); never for
    // an empty origin table.
    std::function<void(int)> progreso;
};

// Copies the rows of `opciones.tabla` of the origin file `origen` (RutaOrigen) into `destino` (CopiarTabla: rows
// matched on the destination's key, fields by name, a print format with its elements), and returns the rows
// written. The questions of Preguntar are all asked first; then the rows are written in one transaction of
// `destino`, committed at the end: any failure rolls back every row of the run and is raised. The origin is only
// read and its handle is closed again; `destino` stays open. Raises ErrorJurn 5 for a table outside
// TablasImportables(), the errors of opening the origin as LeerEmpresaOrigen, ErrTablaNoExiste for a table the
// origin lacks, and the error of a row the destination refuses.
long ImportarDatos(db::Database& destino, const QString& origen, const OpcionesImportacion& opciones);

} // namespace utilidades
