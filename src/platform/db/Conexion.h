#pragma once

#include "platform/db/TableDef.h"
#include "platform/db/ValorSql.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

struct FormaIndice; // what a table record set builds to walk one index (RecordsetTabla.cpp)

// What the layer knows of one table: its definition (fields and indexes in order, Jet types) and the
// names SQLite gives them.

struct InfoTabla
{
    TableDef def;
    QString nombre;                  // as written in the file
    std::vector<QString> indicesSql; // SQLite name of each index of def.indices
    QString listaCampos;             // "[a],[b],..." in field order
    bool anulable(int campo) const;  // the field may hold Null

    // Built by the table record sets on first use and shared by the later ones: the walk of each index, by its
    // name, and the place of each field name asked (-1 when the table has none). They go with the definition
    // they were built from, so that a changed definition never meets them.
    mutable QHash<QString, std::shared_ptr<FormaIndice>> formas;
    std::shared_ptr<QHash<QString, int>> posiciones = std::make_shared<QHash<QString, int>>();
};

struct DescripcionConsulta; // the columns of a record set's statement (RecordsetImpl.h)

// A prepared read statement of a record set, with the description of its columns.
struct SentenciaDescrita
{
    sqlite3_stmt* st = nullptr;
    std::shared_ptr<const DescripcionConsulta> descripcion;
};

// The SQLite connection of an open file, shared by the Database and its record sets: prepared statements
// cached by their text, table definitions cached by name.
class Conexion
{
public:
    explicit Conexion(sqlite3* con, QString ruta);
    ~Conexion();

    sqlite3* con() const { return con_; }
    const QString& ruta() const { return ruta_; }
    bool abierta() const { return con_ != nullptr; }
    void cerrar();
    // Raises ErrMotor when the file was closed.
    void comprobarAbierta() const;

    // A cached statement, reset and unbound; nullptr never (errors raise).
    sqlite3_stmt* preparar(const QString& sql);
    // A statement of the caller's own, outside the cache (the caller finalizes it); errors raise.
    sqlite3_stmt* prepararPropia(const QString& sql);
    // Grows whenever cached statements are finalized, so that a caller holding one knows it is gone.
    quint64 generacion() const { return generacion_; }
    // Raises the error of a failed SQLite call as ErrorJurn; `sql` names the statement in syntax errors.
    [[noreturn]] void fallo(int rc, const QString& sql = QString());

    // Runs SQLite SQL (already translated) with bound values; returns the rows changed.
    int ejecutar(const QString& sql, const std::vector<ValorSql>& valores = {});
    int64_t entero(const QString& sql, const std::vector<ValorSql>& valores = {});

    // Definition of a table of the main file (case-insensitive), nullptr when there is none.
    std::shared_ptr<const InfoTabla> info(const QString& tabla);
    // Same for a table of an attached file; not cached.
    std::shared_ptr<const InfoTabla> infoEn(const QString& esquema, const QString& tabla);
    // Forgets table definitions and the record sets' statements (after any change of the schema).
    void olvidarEsquema();
    // At the start of a transaction: forgets them when another copy of the program changed the schema since they
    // were read (the file's schema cookie moved); inside the transaction no other copy can change it.
    void comprobarEsquema();
    // A transaction level opened (BEGIN or a savepoint), and closed by a commit or undone by a rollback; undoing
    // one that changed the schema forgets what it had read of it.
    void transaccionAbierta();
    void transaccionCerrada();
    void transaccionDeshecha();

    // The free cached read statement of `clave`, taken out of the cache (reset, unbound) so that no other
    // record set or reading shares it; st is nullptr when there is none.
    SentenciaDescrita tomarLectura(const QString& clave);
    // Gives back a statement taken or prepared by a record set or a reading: cached again while the schema has
    // not changed since `generacion` (and no other one holds its place), finalized otherwise (so is one with no
    // description).
    void devolverLectura(const QString& clave, SentenciaDescrita s, quint64 generacion);
    quint64 generacionLecturas() const { return generacionLecturas_; }
    bool hayMetadatos();
    void crearMetadatos();

    // Files named by "IN <file>" clauses, attached as "jurn_ext<i>"; a missing file raises
    // ErrFicheroNoEncontrado and one that is not a database ErrNoEsBaseDatos (nothing is created).
    void adjuntar(const QStringList& ficheros);
    // Detaches them; inside a transaction that read them SQLite keeps them until it ends.
    void soltarAdjuntos();

    int nivel = 0; // open transactions (1 = BEGIN, more = savepoints)

private:
    std::shared_ptr<const InfoTabla> cargar(const QString& esquema, const QString& tabla);

    quint64 cambiosEsquema_ = 0;          // grows with every olvidarEsquema
    std::vector<quint64> cambiosAlAbrir_; // cambiosEsquema_ when each open level began
    std::optional<int64_t> cookie_;       // the schema cookie the definitions were read under

    sqlite3* con_;
    QString ruta_;
    QHash<QString, sqlite3_stmt*> sentencias_;
    void soltarLecturas();

    QHash<QString, std::shared_ptr<const InfoTabla>> tablas_;
    QHash<QString, std::shared_ptr<const InfoTabla>> tablasExactas_; // same, by the name as asked
    QHash<QString, SentenciaDescrita> lecturas_;
    quint64 generacionLecturas_ = 0;
    QHash<QString, QString> adjuntos_; // schema -> file
    quint64 generacion_ = 0;
    int hayMetadatos_ = -1;
};

// A statement of the connection's cache kept by its user, with the cache generation it belongs to.
struct SentenciaGuardada
{
    sqlite3_stmt* st = nullptr;
    quint64 generacion = 0;
};

// A statement run on the connection: the cached one when it is free, a private one otherwise; reset
// when the object goes.
class Consulta
{
public:
    Consulta(Conexion& c, const QString& sql);
    // Same, skipping the cache lookup when `guardada` still holds the statement.
    Consulta(Conexion& c, const QString& sql, SentenciaGuardada& guardada);
    ~Consulta();
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;

    void enlazar(int indice, const ValorSql& v); // 1-based
    void enlazar(const std::vector<ValorSql>& valores);
    // Binds `valores` where they are, uncopied: they must outlive the object, which clears the bindings when it
    // goes. For a statement run many times over, a copy of each text is most of what binding it costs.
    void enlazarSinCopia(const std::vector<ValorSql>& valores);
    // true on a row, false at the end; errors raise.
    bool paso();
    sqlite3_stmt* st() const { return st_; }

private:
    Conexion& c_;
    QString sql_;
    sqlite3_stmt* st_;
    bool propia_ = false;
    bool sinCopia_ = false;
};

// Attaches the files for the life of the object.
class Adjuntos
{
public:
    Adjuntos(Conexion& c, const QStringList& ficheros) : c_(c), usados_(!ficheros.isEmpty()) { c.adjuntar(ficheros); }
    ~Adjuntos()
    {
        if (usados_)
            c_.soltarAdjuntos();
    }
    Adjuntos(const Adjuntos&) = delete;
    Adjuntos& operator=(const Adjuntos&) = delete;

private:
    Conexion& c_;
    bool usados_;
};

// The first bytes of an SQLite file; false for a missing, empty, unreadable or foreign file.
bool CabeceraSqlite(const QString& ruta);

// Checks, before SQLite touches it, that an existing file can be opened as a database: a missing file (or
// a folder) raises ErrFicheroNoEncontrado, one the user may not read ErrSinPermiso, and one that is not an
// SQLite database ErrNoEsBaseDatos. The file is only read.
void ComprobarFicheroBaseDatos(const QString& ruta);

// Name helpers.
QString Corchetes(const QString& nombre);
QString NombreTipoSql(TipoCampo tipo); // the name kept in the metadata ("Text", "Long", ...)
std::optional<TipoCampo> TipoDeNombreSql(const QString& nombre);

extern const char* const kTablaCampos;
extern const char* const kTablaIndices;

} // namespace db
