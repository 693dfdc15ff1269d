#pragma once

#include "platform/db/TableDef.h"
#include "platform/db/Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace db {

class Database;

enum class TipoRecordset
{
    Tabla,
    Dynaset,
    Snapshot
};
enum class ModoEdicion
{
    Ninguno,
    Edicion,
    AltaNueva
};

// A set of records with a current position, of three kinds:
// - Tabla: one table in the order of its current index (the first index until `setIndex`); seeks and moves
//   go through the index with keyset queries, so their cost does not grow with the table and opening reads
//   no rows.
// - Dynaset: the rows of an SQL text (or a table); updatable when it reads one table. On one table it keeps
//   each row's key and reads the row's fields again whenever it moves to it, so that it shows what the row
//   holds now, whoever changed it (this program or another copy); a row deleted since the set was opened
//   keeps its place, but reading it, Edit, Update and Delete raise ErrRegistroEliminado (3167). Columns that
//   are expressions keep the values read when the set was opened.
// - Snapshot: the rows of an SQL text, read only, as they were when the set was opened.
// Dynasets and Snapshots read their query whole when they are opened (and on requery) and Tabla record sets
// run one short query per move: no record set keeps a statement, and so a lock on the file, open between
// calls, and another copy of the program can write the file while sets are open here. Each move of a
// Dynaset is one read of the engine; listings that only read are cheaper on a Snapshot.
//
// Positions follow the engine: after the last move past the end `eof()` is true, before the first `bof()`.
// Reading a field with no current record raises ErrNoRegistroActual (3021). After `deleteRecord` the
// deleted row stays current (its fields raise 3021) until a move, which goes to its neighbour.
class Recordset
{
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;

    TipoRecordset tipo() const;
    bool isOpen() const;
    void close();

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    bool bof() const;
    bool eof() const;
    // Exact number of records.
    long recordCount() const;
    // 0-based position of the current record, -1 with none.
    long absolutePosition() const;
    void setAbsolutePosition(long posicion);
    double percentPosition() const;
    // Runs the query again and moves to the first record.
    void requery();

    // The current index of a Tabla record set, by its name in the table definition.
    QString index() const;
    void setIndex(const QString& nombreIndice);
    // Seeks on the current index with "=", ">=", ">", "<=" or "<"; fewer values than index fields seek a
    // partial key. On no match the position is undefined and `noMatch()` is true.
    void seek(const QString& comparacion, const std::vector<Variant>& valores);
    void seek(const QString& comparacion, const Variant& valor) { seek(comparacion, std::vector<Variant>{valor}); }
    bool noMatch() const;

    // A text that identifies the current record and can be set back on the same record set.
    QString bookmark() const;
    void setBookmark(const QString& marca);
    // Bookmark of the record last added or changed.
    QString lastModified() const;

    void addNew();
    void edit();
    // Writes the record being added or edited. The fields are checked first (text too long, number out of
    // the range of its type, zero-length text not allowed, Null in a required field, duplicate key): a
    // refused record raises its error and is not written; the edit stays open.
    void update();
    void cancelUpdate();
    void deleteRecord();
    ModoEdicion editMode() const;

    int fieldCount() const;
    QString fieldName(int posicion) const;
    TipoCampo fieldType(int posicion) const;
    bool fieldExists(const QString& nombre) const; // case-insensitive
    Variant field(const QString& nombre) const;    // case-insensitive; a missing name raises ErrCampoNoExiste
    Variant field(int posicion) const;
    // Sets a field of the record being added or edited; outside AddNew/Edit raises ErrSinEdicion.
    void setField(const QString& nombre, const Variant& valor);
    void setField(int posicion, const Variant& valor);

    // rs("Nombre") reads a field; rs("Nombre") = valor sets it.
    class FieldRef
    {
    public:
        FieldRef(Recordset& rs, QString nombre) : rs_(rs), nombre_(std::move(nombre)) {}
        operator Variant() const { return rs_.field(nombre_); }
        Variant valor() const { return rs_.field(nombre_); }
        FieldRef& operator=(const Variant& v)
        {
            rs_.setField(nombre_, v);
            return *this;
        }

    private:
        Recordset& rs_;
        QString nombre_;
    };
    FieldRef operator()(const QString& nombre) { return FieldRef(*this, nombre); }
    Variant operator()(const QString& nombre) const { return field(nombre); }

    struct Impl;

private:
    explicit Recordset(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
    friend class Database;
};

} // namespace db
