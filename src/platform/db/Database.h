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

// An open company file: one SQLite connection, shared by every window that works on the file (the
// open-company handle), so that all of them see what an open transaction has written.
//
// Every failure raises ErrorJurn with the number and the Spanish description of the error (DbError.h).
class Database : public std::enable_shared_from_this<Database>
{
public:
    // Opens an existing file for reading and writing. Never creates a file: a missing file raises
    // ErrFicheroNoEncontrado; a file that is not a database of this program (an old Jet file, a text
    // file, a damaged file) raises ErrNoEsBaseDatos and is left untouched.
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

    // Checks the file's integrity; the empty text when it is sound, otherwise the engine's report.
    static QString integrityCheck(const QString& ruta);
    // Writes a compacted copy of a closed file. An existing destination raises ErrBaseDatosExiste.
    static void compact(const QString& origen, const QString& destino);

    sqlite3* handle() const;

private:
    Database();
    struct Impl;
    std::unique_ptr<Impl> d;
    friend class Recordset;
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
