#pragma once

#include "platform/db/CeldasSql.h"
#include "platform/db/TableDef.h"
#include "platform/db/Variant.h"

#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace db {

class Conexion;
class Database;
struct DescripcionConsulta;

// A forward-only read of an SQL text of the dialect ("?" marks a bound parameter): the rows one at a time as
// the engine gives them, so that the first rows of a long query are at hand before the rest is read (a record
// set reads its whole query when it is opened). The statement, and with it a read lock on the file, stays open
// until the end is reached, `terminar` is called or the object goes: a reading belongs to the work of one call
// and is never kept between calls. Other statements may run on the same file meanwhile.
//
// Only statements that read are taken (others raise ErrOperacionNoAdmitida); one naming another file with IN
// is not either. Failures raise ErrorJurn as the record sets do (a syntax error ErrSintaxisSql, a missing table
// or field its error).
class Lectura
{
public:
    Lectura(Database& bd, const QString& sql, const std::vector<Variant>& parametros = {});
    ~Lectura();
    Lectura(const Lectura&) = delete;
    Lectura& operator=(const Lectura&) = delete;

    int numeroCampos() const { return int(nombres_.size()); }
    QString nombreCampo(int i) const { return nombres_[size_t(i)]; }
    // The Jet type of a column that is a field of a table; nothing for an expression.
    std::optional<TipoCampo> tipoCampo(int i) const { return tipos_[size_t(i)]; }

    // Moves to the next row: false at the end, where the statement is let go.
    bool siguiente();
    // A value of the current row, as the field's type reads it (by its storage class for an expression).
    // Without a current row raises ErrNoRegistroActual.
    Variant campo(int i) const;
    // The UTF-8 bytes of a text value of the current row, valid until the next move; empty for a value of any
    // other class. For a look at a text without making a string of it.
    QByteArrayView utf8(int i) const;
    // Keeps the current row in `celdas`: the place of its first value.
    size_t guardar(CeldasSql& celdas) const;
    // Lets the statement go before the end.
    void terminar();

private:
    void comprobarFila() const;
    void describir();

    std::shared_ptr<Conexion> c_;
    sqlite3_stmt* st_ = nullptr;
    QString sql_;
    bool enFila_ = false;
    bool primerPaso_ = true;
    std::vector<QString> nombres_;
    std::vector<std::optional<TipoCampo>> tipos_;
    // The statement is lent by the connection's cache of read statements, with its description, and goes back to it.
    QString clave_;
    quint64 generacion_ = 0;
    std::shared_ptr<const DescripcionConsulta> descripcion_;
};

} // namespace db
