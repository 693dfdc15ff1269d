#pragma once

#include "platform/db/Conexion.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <memory>
#include <optional>
#include <vector>

namespace db {

// One column of a record set.
struct ColumnaRs
{
    QString nombre;                // as the record set names it
    QString tabla;                 // the table it traces to; empty for an expression
    std::optional<TipoCampo> tipo; // the field's Jet type when it traces to a field
    int campo = -1;                // the field of the written table it holds; -1 when it cannot be written
};

// The columns a record set's statement gives, kept with the cached statement.
struct DescripcionConsulta
{
    std::vector<ColumnaRs> columnas;
    QString sqlReleer;     // reads the written fields of one row back by its rowid
    int preparaciones = 0; // times SQLite had prepared the statement again when it was described
    // The place of each column name asked of the record sets with these columns (-1 for none).
    std::shared_ptr<QHash<QString, int>> posiciones = std::make_shared<QHash<QString, int>>();
};

// What every kind of record set shares: the columns, the edit buffer and the writes through the table;
// the kinds supply the positioning.
struct Recordset::Impl
{
    Impl(std::shared_ptr<Conexion> conexion, TipoRecordset t) : c(std::move(conexion)), tipo(t) {}
    virtual ~Impl() = default;

    // Positioning, by kind.
    virtual void moveFirst() = 0;
    virtual void moveLast() = 0;
    virtual void moveNext() = 0;
    virtual void movePrevious() = 0;
    virtual bool bof() = 0;
    virtual bool eof() = 0;
    virtual long recordCount() = 0;
    virtual long absolutePosition() = 0;
    virtual void setAbsolutePosition(long posicion) = 0;
    virtual void requery() = 0;
    virtual QString bookmark() = 0;
    virtual void setBookmark(const QString& marca) = 0;
    virtual QString marcaDeRowid(int64_t rowid) = 0;
    virtual QString index() const { return QString(); }
    virtual void setIndex(const QString&) { Lanzar(ErrOperacionNoAdmitida, QStringLiteral("Index")); }
    virtual void seek(const QString&, const std::vector<Variant>&)
    {
        Lanzar(ErrOperacionNoAdmitida, QStringLiteral("Seek"));
    }
    virtual bool noMatch() const { return false; }
    // The values of the current record, nullptr with none.
    virtual const std::vector<Variant>* fila() = 0;
    // One value of the current record into `v`; false with none.
    virtual bool valor(int posicion, Variant& v)
    {
        const auto* f = fila();
        if (!f)
            return false;
        v = (*f)[posicion];
        return true;
    }
    virtual std::optional<int64_t> rowidActual() = 0;
    // After a write through the record set.
    virtual void trasInsertar(int64_t rowid) = 0;
    virtual void trasActualizar(int64_t rowid) = 0;
    virtual void trasBorrar() = 0;
    virtual void cerrar() {}

    // Shared.
    int columna(const QString& nombre) const;         // -1 when missing
    int columnaObligada(const QString& nombre) const; // raises ErrCampoNoExiste
    Variant leer(int posicion);
    void escribir(int posicion, const Variant& v);
    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    void deleteRecord();
    void cancelarEdicion() { modo = ModoEdicion::Ninguno; }
    TipoCampo tipoColumna(int posicion);
    void comprobarColumna(int posicion) const;

    std::shared_ptr<Conexion> c;
    TipoRecordset tipo;
    std::vector<ColumnaRs> columnas;
    std::shared_ptr<const InfoTabla> tabla; // the table written through; nullptr: read only
    ModoEdicion modo = ModoEdicion::Ninguno;
    std::vector<Variant> buffer;
    std::vector<char> cambiado;
    std::vector<std::optional<ValorSql>> convertido; // the value set, as the field stores it
    std::vector<Variant> nuevo_;                     // the buffer AddNew starts from
    struct Alta
    {
        QString sql;
        SentenciaGuardada st;
    };
    QHash<QByteArray, Alta> sqlAlta_;                      // INSERT by the fields it writes
    std::optional<int64_t> ultimo;                         // rowid of the record last added or changed
    mutable std::vector<std::pair<QString, int>> nombres_; // names already looked up
    // The places of names asked, shared by every record set with the same columns (set with them by the kind).
    std::shared_ptr<QHash<QString, int>> posiciones;
};

// The record set that Database::openRecordset returns.
std::unique_ptr<Recordset::Impl> AbrirRecordset(const std::shared_ptr<Conexion>& c, const QString& origen,
                                                TipoRecordset tipo, const std::vector<Variant>& parametros);

std::unique_ptr<Recordset::Impl> AbrirTabla(const std::shared_ptr<Conexion>& c, std::shared_ptr<const InfoTabla> info);
// `traducir`: the SQL is in the dialect and goes through the translator first.
std::unique_ptr<Recordset::Impl> AbrirConsulta(const std::shared_ptr<Conexion>& c, const QString& sql,
                                               TipoRecordset tipo, const std::vector<Variant>& parametros,
                                               bool traducir);

// The SQL with the rowid of its one table added as the last column, when it reads one table with no
// grouping, DISTINCT, union or aggregate; nullopt otherwise. `tabla` receives the table's name.
std::optional<QString> SqlConRowid(const QString& sql, QString& tabla);

} // namespace db
