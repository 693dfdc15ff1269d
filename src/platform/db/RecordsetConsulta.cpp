// Dynaset and Snapshot record sets: the rows of an SQL text, all read while the set is opened, so that no
// statement (and no lock on the file) stays open between calls and another copy of the program can write
// meanwhile. A Snapshot keeps its rows as read. A Dynaset that reads one table keeps the rowid of each row
// as its key and reads the row's fields again by that key whenever it moves to it, as the engine it stands
// in for did: it shows what the row holds now, whoever changed it, and a row deleted meanwhile raises
// ErrRegistroEliminado instead of showing what it held.
#include "platform/db/CeldasSql.h"
#include "platform/db/JetSql.h"
#include "platform/db/RecordsetImpl.h"

#include <sqlite3.h>

#include <limits>
#include <string>

namespace db {

namespace {

constexpr size_t kSinCeldas = std::numeric_limits<size_t>::max();

class ImplConsulta final : public Recordset::Impl
{
public:
    ImplConsulta(std::shared_ptr<Conexion> con, TipoRecordset t, QString sql, std::vector<ValorSql> parametros,
                 QStringList externos)
        : Impl(std::move(con), t), sql_(std::move(sql)), parametros_(std::move(parametros)),
          externos_(std::move(externos))
    {
        if (t == TipoRecordset::Dynaset && externos_.isEmpty()) {
            QString nombreTabla;
            if (auto conRowid = SqlConRowid(sql_, nombreTabla)) {
                if (auto info = c->info(nombreTabla)) {
                    sqlRowid_ = *conRowid;
                    tabla = std::move(info);
                }
            }
        }
        abrir();
    }

    // --- moves --------------------------------------------------------------------------------------
    void moveFirst() override
    {
        cancelarEdicion();
        if (!visitar(siguiente(-1)))
            Lanzar(ErrNoRegistroActual);
    }

    void moveLast() override
    {
        cancelarEdicion();
        if (!visitar(anterior(static_cast<long>(filas_.size()))))
            Lanzar(ErrNoRegistroActual);
    }

    void moveNext() override
    {
        cancelarEdicion();
        if (eof_)
            Lanzar(ErrNoRegistroActual);
        if (!visitar(siguiente(bof_ ? -1 : pos_))) {
            pos_ = static_cast<long>(filas_.size());
            eof_ = true;
            bof_ = anterior(pos_) < 0;
        }
    }

    void movePrevious() override
    {
        cancelarEdicion();
        if (bof_)
            Lanzar(ErrNoRegistroActual);
        if (!visitar(anterior(eof_ ? static_cast<long>(filas_.size()) : pos_))) {
            pos_ = -1;
            bof_ = true;
            eof_ = siguiente(-1) < 0;
        }
    }

    bool bof() override { return bof_; }
    bool eof() override { return eof_; }

    long recordCount() override
    {
        long n = 0;
        for (const auto& f : filas_)
            n += f.borrada ? 0 : 1;
        return n;
    }

    long absolutePosition() override
    {
        if (!hayActual())
            return -1;
        long n = 0;
        for (long i = 0; i < pos_; ++i)
            n += filas_[i].borrada ? 0 : 1;
        return n;
    }

    void setAbsolutePosition(long posicion) override
    {
        cancelarEdicion();
        long i = -1;
        for (long n = 0; posicion >= 0 && (i = siguiente(i)) >= 0 && n < posicion; ++n) {
        }
        if (posicion < 0 || !visitar(i))
            Lanzar(ErrNoRegistroActual);
    }

    void requery() override
    {
        cancelarEdicion();
        filas_.clear();
        pasada_.clear();
        abrir();
    }

    // A bookmark is the record's place in the set, which does not change until a requery.
    QString bookmark() override
    {
        if (!hayActual())
            Lanzar(ErrNoRegistroActual);
        return QString::number(pos_);
    }

    void setBookmark(const QString& marca) override
    {
        cancelarEdicion();
        bool ok = false;
        const long i = marca.toLong(&ok);
        if (!ok || i < 0 || i >= static_cast<long>(filas_.size()) || filas_[i].borrada)
            Lanzar(ErrNoRegistroActual);
        visitar(i);
    }

    QString marcaDeRowid(int64_t rowid) override
    {
        for (long i = static_cast<long>(filas_.size()); i-- > 0;)
            if (filas_[i].rowid == rowid && !filas_[i].borrada)
                return QString::number(i);
        Lanzar(ErrNoRegistroActual);
    }

    // --- current record -----------------------------------------------------------------------------
    const std::vector<Variant>* fila() override
    {
        if (!actual())
            return nullptr;
        filaActual_.clear();
        filaActual_.reserve(columnas.size());
        for (size_t i = 0; i < columnas.size(); ++i)
            filaActual_.push_back(valorDe(filas_[pos_], static_cast<int>(i)));
        return &filaActual_;
    }

    bool valor(int posicion, Variant& v) override
    {
        if (!actual())
            return false;
        v = valorDe(filas_[pos_], posicion);
        return true;
    }

    std::optional<int64_t> rowidActual() override
    {
        if (!tabla || !actual())
            return std::nullopt;
        return filas_[pos_].rowid;
    }

    // A record added through a dynaset joins it at the end; the current record does not change.
    void trasInsertar(int64_t rowid) override
    {
        filas_.push_back(Fila{kSinCeldas, rowid});
        if (eof_)
            pos_ = static_cast<long>(filas_.size());
    }

    void trasActualizar(int64_t) override { releer(filas_[pos_]); }

    void trasBorrar() override { filas_[pos_].borrada = true; }

private:
    // A row of the set: where its values as read start in pasada_, and its key.
    struct Fila
    {
        size_t primera = kSinCeldas; // none for a record added through the set
        int64_t rowid = 0;
        bool borrada = false;   // deleted through this set: moves pass it over
        bool eliminada = false; // gone from the table when the set last moved to it
    };

    bool hayActual() const
    {
        return !(bof_ || eof_ || pos_ < 0 || pos_ >= static_cast<long>(filas_.size()) || filas_[pos_].borrada);
    }

    // hayActual(), raising ErrRegistroEliminado when the current row was deleted meanwhile.
    bool actual() const
    {
        if (!hayActual())
            return false;
        if (filas_[pos_].eliminada)
            Lanzar(ErrRegistroEliminado);
        return true;
    }

    // A field as read by the last visit; the rest (expressions) as the set read them.
    Variant valorDe(const Fila& f, int i) const
    {
        if (leidaActual_ && columnaReleer_[i] >= 0)
            return actual_.variant(static_cast<size_t>(columnaReleer_[i]), columnas[i].tipo);
        if (f.primera == kSinCeldas)
            return Variant::null();
        return pasada_.variant(f.primera + static_cast<size_t>(i), columnas[i].tipo);
    }

    void abrir()
    {
        bof_ = eof_ = false;
        pos_ = -1;
        leidaActual_ = false;
        Adjuntos adjuntos(*c, externos_);
        // Statements reading attached files go with the files; others are lent by the connection's cache.
        clave_.clear();
        if (externos_.isEmpty()) {
            clave_ = claveSentencia();
            SentenciaDescrita s = c->tomarLectura(clave_);
            st_ = s.st;
            descripcion_ = std::move(s.descripcion);
        }
        generacion_ = c->generacionLecturas();
        if (!st_)
            preparar();
        try {
            if (!sqlite3_stmt_readonly(st_)) {
                descripcion_.reset();
                Lanzar(ErrOperacionNoAdmitida, sql_); // a record set reads; statements that write go to execute
            }
            for (size_t i = 0; i < parametros_.size(); ++i)
                Enlazar(st_, static_cast<int>(i) + 1, parametros_[i]);
            if (columnas.empty()) {
                const int n = sqlite3_column_count(st_) - (tabla ? 1 : 0);
                if (descripcion_ && static_cast<int>(descripcion_->columnas.size()) == n) {
                    columnas = descripcion_->columnas;
                    posiciones = descripcion_->posiciones;
                    sqlReleer_ = descripcion_->sqlReleer;
                } else {
                    nuevaDescripcion();
                }
                revisar_ = true;
            }
            while (paso()) {
            }
        } catch (...) {
            terminar();
            throw;
        }
        terminar();
        columnasReleidas();
        // Positioned on the first record, as the engine opens a set; its values are the ones just read.
        if (!visitar(siguiente(-1), false))
            bof_ = eof_ = true;
    }

    void nuevaDescripcion()
    {
        columnas.clear();
        sqlReleer_.clear();
        describir();
        auto d = std::make_shared<DescripcionConsulta>();
        d->columnas = columnas;
        d->sqlReleer = sqlReleer_;
        d->preparaciones = sqlite3_stmt_status(st_, SQLITE_STMTSTATUS_REPREPARE, 0);
        posiciones = d->posiciones;
        nombres_.clear();
        descripcion_ = std::move(d);
    }

    // A schema changed outside the engine shows when the first step prepares the statement again: the
    // columns are described anew, as a fresh statement would have them.
    void revisarDescripcion()
    {
        revisar_ = false;
        if (descripcion_ && sqlite3_stmt_status(st_, SQLITE_STMTSTATUS_REPREPARE, 0) != descripcion_->preparaciones)
            nuevaDescripcion();
    }

    QString claveSentencia() const
    {
        return sqlRowid_.isEmpty() ? QStringLiteral("S\x1f") + sql_ : QStringLiteral("D\x1f") + sqlRowid_;
    }

    void preparar()
    {
        descripcion_.reset();
        const QString& sql = sqlRowid_.isEmpty() ? sql_ : sqlRowid_;
        const QByteArray u = sql.toUtf8();
        int rc = sqlite3_prepare_v2(c->con(), u.constData(), static_cast<int>(u.size()), &st_, nullptr);
        if (rc != SQLITE_OK && !sqlRowid_.isEmpty()) {
            // The query did not take the rowid: read only.
            sqlite3_finalize(st_);
            st_ = nullptr;
            sqlRowid_.clear();
            tabla.reset();
            if (!clave_.isEmpty())
                clave_ = claveSentencia();
            const QByteArray o = sql_.toUtf8();
            rc = sqlite3_prepare_v2(c->con(), o.constData(), static_cast<int>(o.size()), &st_, nullptr);
        }
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st_);
            st_ = nullptr;
            c->fallo(rc, sql_);
        }
        if (!st_)
            Lanzar(ErrSintaxisSql, sql_);
    }

    void describir()
    {
        const int n = sqlite3_column_count(st_) - (tabla ? 1 : 0);
        for (int i = 0; i < n; ++i) {
            ColumnaRs col;
            col.nombre = QString::fromUtf8(sqlite3_column_name(st_, i));
            const char* t = sqlite3_column_table_name(st_, i);
            const char* o = sqlite3_column_origin_name(st_, i);
            const char* b = sqlite3_column_database_name(st_, i);
            if (t && o) {
                col.tabla = QString::fromUtf8(t);
                const QString origen = QString::fromUtf8(o);
                const QString esquema = b ? QString::fromUtf8(b) : QStringLiteral("main");
                if (auto info = c->infoEn(esquema, col.tabla)) {
                    if (const FieldDef* f = info->def.campo(origen))
                        col.tipo = f->tipo;
                    if (tabla && esquema == QLatin1String("main") && info->nombre == tabla->nombre) {
                        for (size_t k = 0; k < tabla->def.campos.size(); ++k)
                            if (tabla->def.campos[k].nombre.compare(origen, Qt::CaseInsensitive) == 0)
                                col.campo = static_cast<int>(k);
                    }
                }
            }
            columnas.push_back(std::move(col));
        }
        QStringList lista;
        for (const auto& col : columnas)
            if (col.campo >= 0)
                lista << Corchetes(tabla->def.campos[col.campo].nombre);
        if (tabla && !lista.isEmpty())
            sqlReleer_ =
                QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1").arg(lista.join(u','), Corchetes(tabla->nombre));
    }

    // The place of each column among the fields a visit reads again (-1 for an expression).
    void columnasReleidas()
    {
        columnaReleer_.assign(columnas.size(), -1);
        camposReleidos_ = 0;
        if (!tabla || sqlReleer_.isEmpty())
            return;
        for (size_t i = 0; i < columnas.size(); ++i)
            if (columnas[i].campo >= 0)
                columnaReleer_[i] = camposReleidos_++;
    }

    // Reads one more row; false at the end.
    bool paso()
    {
        const int rc = sqlite3_step(st_);
        if (revisar_ && (rc == SQLITE_ROW || rc == SQLITE_DONE))
            revisarDescripcion();
        if (rc == SQLITE_DONE)
            return false;
        if (rc != SQLITE_ROW)
            c->fallo(rc, sql_);
        const int n = static_cast<int>(columnas.size());
        Fila f;
        f.primera = pasada_.anadir(st_, n);
        if (tabla)
            f.rowid = sqlite3_column_int64(st_, n);
        filas_.push_back(f);
        return true;
    }

    // Gives the statement back (reset, so that it holds no lock on the file).
    void terminar()
    {
        if (!st_)
            return;
        if (clave_.isEmpty())
            sqlite3_finalize(st_);
        else
            c->devolverLectura(clave_, SentenciaDescrita{st_, descripcion_}, generacion_);
        st_ = nullptr;
    }

    long siguiente(long desde) const
    {
        for (long i = desde + 1; i < static_cast<long>(filas_.size()); ++i)
            if (!filas_[i].borrada)
                return i;
        return -1;
    }

    long anterior(long desde) const
    {
        for (long i = desde - 1; i >= 0; --i)
            if (!filas_[i].borrada)
                return i;
        return -1;
    }

    // Makes row i current; a Dynaset reads its fields again unless `releyendo` is false (the values were
    // read in this same call).
    bool visitar(long i, bool releyendo = true)
    {
        if (i < 0)
            return false;
        pos_ = i;
        bof_ = eof_ = false;
        leidaActual_ = false;
        if (releyendo)
            releer(filas_[i]);
        return true;
    }

    // The written fields of a row as the table holds them now.
    void releer(Fila& f)
    {
        leidaActual_ = false;
        if (camposReleidos_ == 0)
            return;
        actual_.clear();
        Consulta q(*c, sqlReleer_, releer_);
        q.enlazar(1, ValorSql::deEntero(f.rowid));
        f.eliminada = !q.paso();
        if (f.eliminada)
            return;
        actual_.anadir(q.st(), camposReleidos_);
        leidaActual_ = true;
    }

    QString sql_, sqlRowid_, sqlReleer_;
    std::vector<ValorSql> parametros_;
    QStringList externos_;
    sqlite3_stmt* st_ = nullptr; // only while the set is being read
    QString clave_;              // of the statement in the connection's cache; empty: the statement is finalized
    std::shared_ptr<const DescripcionConsulta> descripcion_;
    quint64 generacion_ = 0;
    bool revisar_ = false; // the description is checked at the first step
    std::vector<Fila> filas_;
    CeldasSql pasada_;               // every row as the set read it
    std::vector<int> columnaReleer_; // by column: its place in actual_, -1 when a visit does not read it
    int camposReleidos_ = 0;
    SentenciaGuardada releer_;
    CeldasSql actual_;         // the current row's fields as its visit read them
    bool leidaActual_ = false; // actual_ holds the current row
    std::vector<Variant> filaActual_;
    long pos_ = -1;
    bool bof_ = false, eof_ = false;
};

} // namespace

std::unique_ptr<Recordset::Impl> AbrirConsulta(const std::shared_ptr<Conexion>& c, const QString& sql,
                                               TipoRecordset tipo, const std::vector<Variant>& parametros,
                                               bool traducir)
{
    std::vector<ValorSql> valores;
    valores.reserve(parametros.size());
    for (const auto& p : parametros)
        valores.push_back(ValorParametro(p));
    if (!traducir)
        return std::make_unique<ImplConsulta>(c, tipo, sql, std::move(valores), QStringList());
    SqlTraducido t = TraducirJetSql(sql);
    return std::make_unique<ImplConsulta>(c, tipo, t.sql, std::move(valores), t.ficherosExternos);
}

} // namespace db
