/*
 * Runs one reading statement and gives its rows one at a time. The constructor translates the
 * text, borrows a prepared statement from the connection or prepares one, binds the parameters and
 * obtains the names and types of the columns. siguiente moves on and sets enFila_, which the
 * methods that read the current row check first. At the end, on failure or on destruction,
 * terminar hands the statement back to the connection.
 */
#include "platform/db/Lectura.h"

#include "platform/db/Conexion.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"
#include "platform/db/RecordsetImpl.h"
#include "platform/db/ValorSql.h"

#include <sqlite3.h>

namespace db {

Lectura::Lectura(Database& bd, const QString& sql, const std::vector<Variant>& parametros) : c_(bd.conexion())
{
    c_->comprobarAbierta();
    const SqlTraducido t = TraducirJetSql(sql);
    if (!t.ficherosExternos.isEmpty())
        Lanzar(ErrOperacionNoAdmitida, sql);
    sql_ = t.sql;
    clave_ = QStringLiteral("L\x1f") + sql_;
    SentenciaDescrita lent = c_->tomarLectura(clave_);
    // Noted when the statement is borrowed and handed back with it in terminar.
    generacion_ = c_->generacionLecturas();
    st_ = lent.st ? lent.st : c_->prepararPropia(sql_);
    if (!st_)
        Lanzar(ErrSintaxisSql, sql);
    // A constructor that throws does not get its destructor run, so the statement has to be handed
    // back in the catch.
    try {
        if (!sqlite3_stmt_readonly(st_))
            Lanzar(ErrOperacionNoAdmitida, sql);
        // SQLite numbers parameters from 1, as the translator's "?1", "?2" do.
        for (size_t i = 0; i < parametros.size(); ++i)
            Enlazar(st_, int(i) + 1, ValorParametro(parametros[i]));
        const int n = sqlite3_column_count(st_);
        // A cached description serves only if it has as many columns as the statement; otherwise
        // they are described anew.
        if (lent.descripcion && int(lent.descripcion->columnas.size()) == n) {
            descripcion_ = std::move(lent.descripcion);
            for (const ColumnaRs& col : descripcion_->columnas) {
                nombres_.push_back(col.nombre);
                tipos_.push_back(col.tipo);
            }
        } else {
            describir();
        }
    } catch (...) {
        descripcion_.reset(); // a statement that is refused or not described goes, not back to the cache
        terminar();
        throw;
    }
}

// The names and the field types of the columns, as the statement has them now.
void Lectura::describir()
{
    // Emptied first because siguiente may call this a second time, after the constructor has
    // filled them.
    nombres_.clear();
    tipos_.clear();
    auto d = std::make_shared<DescripcionConsulta>();
    const int n = sqlite3_column_count(st_);
    for (int i = 0; i < n; ++i) {
        ColumnaRs col;
        col.nombre = QString::fromUtf8(sqlite3_column_name(st_, i));
        const char* tabla = sqlite3_column_table_name(st_, i);
        const char* origen = sqlite3_column_origin_name(st_, i);
        const char* base = sqlite3_column_database_name(st_, i);
        // SQLite gives no table or origin for an expression; its type stays empty, and campo then
        // reads the value by its storage class.
        if (tabla && origen) {
            const QString esquema = base ? QString::fromUtf8(base) : QStringLiteral("main");
            if (auto info = c_->infoEn(esquema, QString::fromUtf8(tabla)))
                if (const FieldDef* f = info->def.campo(QString::fromUtf8(origen)))
                    col.tipo = f->tipo;
        }
        nombres_.push_back(col.nombre);
        tipos_.push_back(col.tipo);
        d->columnas.push_back(std::move(col));
    }
    // The count of automatic re-preparations so far, without resetting it. siguiente compares
    // against it after the first step to learn whether the columns must be described again.
    d->preparaciones = sqlite3_stmt_status(st_, SQLITE_STMTSTATUS_REPREPARE, 0);
    descripcion_ = std::move(d);
}

Lectura::~Lectura()
{
    terminar();
}

// May be called more than once: st_ is null after the first call, so the statement is handed back
// a single time, and siguiente then returns false.
void Lectura::terminar()
{
    enFila_ = false;
    if (st_)
        c_->devolverLectura(clave_, SentenciaDescrita{st_, descripcion_}, generacion_);
    st_ = nullptr;
}

bool Lectura::siguiente()
{
    if (!st_)
        return false;
    const int rc = sqlite3_step(st_);
    // A schema changed by another copy shows when the first step prepares the statement again.
    if (primerPaso_ && (rc == SQLITE_ROW || rc == SQLITE_DONE) &&
        sqlite3_stmt_status(st_, SQLITE_STMTSTATUS_REPREPARE, 0) != descripcion_->preparaciones)
        describir();
    primerPaso_ = false;
    if (rc == SQLITE_ROW) {
        enFila_ = true;
        return true;
    }
    // The statement is handed back before the error is raised; rc and sql_ are still at hand for
    // the message.
    terminar();
    if (rc != SQLITE_DONE)
        c_->fallo(rc, sql_);
    return false;
}

// Also stops reads after the end, when st_ is already null.
void Lectura::comprobarFila() const
{
    if (!enFila_)
        Lanzar(ErrNoRegistroActual);
}

Variant Lectura::campo(int i) const
{
    comprobarFila();
    if (i < 0 || i >= numeroCampos())
        Lanzar(ErrCampoNoExiste, QString::number(i));
    const auto& tipo = tipos_[size_t(i)];
    return tipo ? LeerCampo(st_, i, *tipo) : LeerExpresion(st_, i);
}

QByteArrayView Lectura::utf8(int i) const
{
    comprobarFila();
    if (i < 0 || i >= numeroCampos())
        Lanzar(ErrCampoNoExiste, QString::number(i));
    sqlite3_value* v = sqlite3_column_value(st_, i);
    // Checked first because sqlite3_value_text would convert a number to text.
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return {};
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    // The length is asked for after the text, so that it counts the bytes of the UTF-8 form just
    // obtained.
    return QByteArrayView(p, sqlite3_value_bytes(v));
}

size_t Lectura::guardar(CeldasSql& celdas) const
{
    comprobarFila();
    return celdas.anadir(st_, numeroCampos());
}

} // namespace db
