#pragma once

#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Variant.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace db {

class Conexion;

// How long, in milliseconds, a statement of any connection of the layer waits for another copy's lock before it
// fails with ErrBloqueado.
inline constexpr int kEsperaBloqueoMs = 5000;

// An open company file: one SQLite connection, shared by every window that works on the file (the
// open-company handle), so that all of them see what an open transaction has written.
//
// Every failure raises ErrorJurn with the number and the Spanish description of the error (DbError.h).
class Database : public std::enable_shared_from_this<Database>
{
public:
    // Opens an existing file for reading and writing (for reading only when the user may not write it: each
    // write then raises ErrSoloLectura naming the file). Never creates a file: a missing file raises
    // ErrFicheroNoEncontrado; a file the user may not read ErrSinPermiso; a file that is not a database of
    // this program (an old Jet file, a text file, a damaged file) raises ErrNoEsBaseDatos and is left
    // untouched. A write that meets another copy's lock waits for it a few seconds, then raises ErrBloqueado
    // and changes nothing, so that the same write can be tried again.
    static std::shared_ptr<Database> open(const QString& ruta);
    // Creates a new, empty database file; an existing file raises ErrBaseDatosExiste.
    static std::shared_ptr<Database> create(const QString& ruta);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void close();
    bool isOpen() const;
    QString ruta() const;

    // Runs a statement written in the engine's SQL dialect (brackets, #mm/dd/yyyy# dates, "text", &,
    // DELETE * FROM, TOP, Yes/No, IN <file>, the dialect's functions); "?" marks a bound parameter.
    // Returns the number of rows changed.
    int execute(const QString& sql, const std::vector<Variant>& parametros = {});

    // A record set on a table name (Tabla, Dynaset or Snapshot) or on an SQL text (Dynaset or Snapshot).
    // A Dynaset on one table is updatable; on a join or an aggregate it is read only.
    Recordset openRecordset(const QString& origen, TipoRecordset tipo = TipoRecordset::Dynaset,
                            const std::vector<Variant>& parametros = {});

    // Table definitions (the program's own tables only).
    QStringList tableNames() const;
    bool tableExists(const QString& tabla) const;
    std::optional<TableDef> tableDef(const QString& tabla) const;
    std::vector<TableDef> tableDefs() const;
    void createTable(const TableDef& def);
    void deleteTable(const QString& tabla);
    // Appends a field at the end of an existing table; existing rows hold Null (or the default value when
    // the field is required). A field of the same name raises ErrCampoYaExiste.
    void createField(const QString& tabla, const FieldDef& campo);
    void setDefaultValue(const QString& tabla, const QString& campo, const Variant& valor);
    void createIndex(const QString& tabla, const IndexDef& indice);

    // Transactions of the connection; a begin inside an open transaction is a savepoint.
    void beginTrans();
    void commitTrans();
    void rollback();
    int transactionLevel() const;

    // A text as an SQL literal of the dialect, quotes doubled: the one place where outside text may be
    // written into SQL instead of being bound.
    static QString quote(const QString& texto);
    // A table or field name taken from data, bracketed; a name holding "]" or a control character is
    // refused with ErrNombreNoValido.
    static QString quoteIdentifier(const QString& nombre);

    // Checks the file's integrity; the empty text when it is sound, otherwise the engine's report (a file
    // that is not a database: the description of ErrNoEsBaseDatos). A file that cannot be read raises.
    static QString integrityCheck(const QString& ruta);
    // Writes into the new file `destino` a copy that holds exactly the committed state of `origen`, whether
    // other copies of the program have it open or not: nothing of a transaction still open elsewhere, nor of
    // one left by a copy that was killed (the engine rolls that back first), and never the raw bytes of the
    // file. The copy is compacted, keeps the rowids, and is written under a temporary name beside `destino`
    // and renamed when complete. An existing destination raises ErrBaseDatosExiste; a file busy past the
    // wait ErrBloqueado; the other failures of the engine their own errors (no room: ErrDiscoLleno).
    static void snapshot(const QString& origen, const QString& destino);
    // Compacts a file in place while other copies of the program may have it open: a compacted copy
    // (rowids kept, so that their record sets still find their rows) is checked and then written over the
    // file in one write transaction of the engine, which they survive; they only wait while it is written.
    // The file is never replaced by another one. A copy the check finds damaged raises ErrNoEsBaseDatos; a
    // file another copy is writing past the wait raises ErrBloqueado; on any failure the file is as it was.
    static void compactInPlace(const QString& ruta);
    // Writes the database file `copia` (a restored backup) over the file `ruta` in one write transaction of the
    // engine, through its backup interface, so that other copies of the program that have `ruta` open survive it:
    // they wait while it is written and then read what it holds. `ruta` is never renamed or replaced by another
    // file. The copy is checked first: a damaged one, or one that is no database, raises ErrNoEsBaseDatos and
    // nothing is written; a file busy past the wait raises ErrBloqueado; on any failure `ruta` is as it was.
    static void restoreInPlace(const QString& copia, const QString& ruta);

    sqlite3* handle() const;

private:
    Database();
    struct Impl;
    std::unique_ptr<Impl> d;
    std::shared_ptr<Conexion> conexion() const;
    friend class Recordset;
    friend class Lectura;
};

// For its lifetime a statement of `bd` that meets another copy's lock waits `ms` milliseconds for it, not
// kEsperaBloqueoMs, before it raises ErrBloqueado: for a window that waits for the file itself, trying again and
// again, and keeps listening to the user between its tries.
class EsperaBloqueo
{
public:
    EsperaBloqueo(Database& bd, int ms);
    ~EsperaBloqueo();
    EsperaBloqueo(const EsperaBloqueo&) = delete;
    EsperaBloqueo& operator=(const EsperaBloqueo&) = delete;

private:
    Database& bd_;
};

// A transaction that rolls back unless committed.
class Transaccion
{
public:
    explicit Transaccion(Database& bd);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;
    void commit();

private:
    Database& bd_;
    int nivel_ = 0; // the level this transaction opened
    bool terminada_ = false;
};

} // namespace db
