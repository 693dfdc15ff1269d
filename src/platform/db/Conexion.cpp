/*
 * Keeps one SQLite connection together with what is costly to rebuild: prepared statements, table
 * definitions and attached files. Consulta borrows a statement from the cache in Conexion, binds
 * values and steps it, and an engine error passes through fallo, which turns it into an error of
 * the program. Table definitions merge the layer's own tables with what SQLite reports. Generation
 * counters mark statement pointers kept elsewhere as stale, and a schema counter with one record
 * per open transaction level tells whether a rollback must drop the cached definitions.
 */
#include "platform/db/Conexion.h"

#include "platform/db/DbError.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

const char* const kTablaCampos = "jurn_campos";
const char* const kTablaIndices = "jurn_indices";

namespace {

struct NombreTipo
{
    TipoCampo tipo;
    const char* nombre;
};
constexpr NombreTipo kNombresTipo[] = {{TipoCampo::Boolean, "Boolean"},   {TipoCampo::Byte, "Byte"},
                                       {TipoCampo::Integer, "Integer"},   {TipoCampo::Long, "Long"},
                                       {TipoCampo::Currency, "Currency"}, {TipoCampo::Single, "Single"},
                                       {TipoCampo::Double, "Double"},     {TipoCampo::Date, "Date"},
                                       {TipoCampo::Text, "Text"},         {TipoCampo::Memo, "Memo"}};

// The Jet type a column declared without the layer most likely holds, from its declared type.
TipoCampo inferirTipo(const QString& declarado, int& tamano)
{
    const QString u = declarado.toUpper();
    tamano = 0;
    auto tiene = [&](const char* s) { return u.contains(QLatin1String(s)); };
    // The tests look for a substring, so their order matters: LONGTEXT must be caught before TEXT
    // and LONG, and TINYINT and SMALLINT before INT.
    if (tiene("MEMO") || tiene("LONGTEXT") || tiene("CLOB"))
        return TipoCampo::Memo;
    if (tiene("BOOL") || tiene("BIT") || tiene("YESNO"))
        return TipoCampo::Boolean;
    if (tiene("CHAR") || tiene("TEXT") || u.isEmpty()) {
        tamano = 255;
        // VARCHAR(50) has its brackets at 7 and 10, so the two characters between them give a size
        // of 50; without a usable number the size stays 255. A column with no declared type is
        // taken as text too.
        const int a = u.indexOf(u'('), b = u.indexOf(u')');
        if (a > 0 && b > a) {
            bool ok = false;
            const int n = u.mid(a + 1, b - a - 1).trimmed().toInt(&ok);
            if (ok && n > 0)
                tamano = n;
        }
        return TipoCampo::Text;
    }
    if (tiene("BYTE") || tiene("TINYINT"))
        return TipoCampo::Byte;
    if (tiene("SMALLINT") || tiene("SHORT"))
        return TipoCampo::Integer;
    if (tiene("INT") || tiene("COUNTER") || tiene("LONG"))
        return TipoCampo::Long;
    if (tiene("CURRENCY") || tiene("MONEY"))
        return TipoCampo::Currency;
    if (tiene("SINGLE") || tiene("FLOAT4") || tiene("REAL4"))
        return TipoCampo::Single;
    if (tiene("DATE") || tiene("TIME"))
        return TipoCampo::Date;
    return TipoCampo::Double;
}

QString textoColumna(sqlite3_stmt* st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

QString despuesDeDosPuntos(const QString& mensaje)
{
    const int p = mensaje.indexOf(QLatin1String(": "));
    return p < 0 ? QString() : mensaje.mid(p + 2).trimmed();
}

} // namespace

namespace {

enum class Cabecera
{
    Sqlite,
    Ajena,
    SinPermiso
};

Cabecera LeerCabecera(const QString& ruta)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES || errno == EPERM ? Cabecera::SinPermiso : Cabecera::Ajena;
    char cabecera[16];
    const ssize_t leidos = ::read(fd, cabecera, sizeof cabecera);
    // Kept before close, which may set errno itself.
    const int error = errno;
    ::close(fd);
    if (leidos < 0)
        return error == EACCES || error == EPERM ? Cabecera::SinPermiso : Cabecera::Ajena;
    // The 16 bytes are the 15 characters and the closing zero of the literal. A shorter file, an
    // empty one included, counts as foreign, although SQLite would open an empty file as a new
    // database.
    return leidos == 16 && std::memcmp(cabecera, "SQLite format 3", 16) == 0 ? Cabecera::Sqlite : Cabecera::Ajena;
}

} // namespace

bool CabeceraSqlite(const QString& ruta)
{
    return LeerCabecera(ruta) == Cabecera::Sqlite;
}

// Returns only for a readable regular file with the SQLite header; any other outcome raises the
// error that fits. stat follows symbolic links, so a link to a database passes.
void ComprobarFicheroBaseDatos(const QString& ruta)
{
    struct stat datos;
    if (::stat(QFile::encodeName(ruta).constData(), &datos) != 0) {
        // A folder on the way that the user may not enter hides the file: that is a missing permission.
        if (errno == EACCES)
            Lanzar(ErrSinPermiso, QFileInfo(ruta).fileName());
        Lanzar(ErrFicheroNoEncontrado, ruta);
    }
    // Tested before the header is read: opening a named pipe for reading would wait for a writer.
    if (!S_ISREG(datos.st_mode))
        Lanzar(ErrFicheroNoEncontrado, ruta);
    switch (LeerCabecera(ruta)) {
    case Cabecera::Sqlite:
        return;
    case Cabecera::SinPermiso:
        Lanzar(ErrSinPermiso, QFileInfo(ruta).fileName());
    case Cabecera::Ajena:
        Lanzar(ErrNoEsBaseDatos, QFileInfo(ruta).fileName());
    }
}

QString Corchetes(const QString& nombre)
{
    return u'[' + nombre + u']';
}

QString NombreTipoSql(TipoCampo tipo)
{
    for (const auto& n : kNombresTipo)
        if (n.tipo == tipo)
            return QLatin1String(n.nombre);
    return QStringLiteral("Text");
}

std::optional<TipoCampo> TipoDeNombreSql(const QString& nombre)
{
    for (const auto& n : kNombresTipo)
        if (nombre.compare(QLatin1String(n.nombre), Qt::CaseInsensitive) == 0)
            return n.tipo;
    return std::nullopt;
}

bool InfoTabla::anulable(int campo) const
{
    const FieldDef& f = def.campos[campo];
    return !(f.requerido || f.tipo == TipoCampo::Boolean || f.autoIncremento);
}

// --- Conexion ---------------------------------------------------------------------------------------------

Conexion::Conexion(sqlite3* con, QString ruta) : con_(con), ruta_(std::move(ruta)) {}

Conexion::~Conexion()
{
    cerrar();
}

// A second call does nothing, since con_ is null by then. Cached statements are finalized before
// the connection closes; sqlite3_close_v2 lets those still lent to record sets live on until
// devolverLectura finalizes them. The raised generation stops a SentenciaGuardada from reusing its
// pointer.
void Conexion::cerrar()
{
    if (!con_)
        return;
    for (auto* st : std::as_const(sentencias_))
        sqlite3_finalize(st);
    sentencias_.clear();
    ++generacion_;
    soltarLecturas();
    tablas_.clear();
    tablasExactas_.clear();
    sqlite3_close_v2(con_);
    con_ = nullptr;
    nivel = 0;
    cambiosAlAbrir_.clear();
}

void Conexion::comprobarAbierta() const
{
    if (!con_)
        Lanzar(ErrMotor, QStringLiteral("la base de datos '%1' está cerrada").arg(QFileInfo(ruta_).fileName()));
}

sqlite3_stmt* Conexion::prepararPropia(const QString& sql)
{
    const QByteArray u = sql.toUtf8();
    sqlite3_stmt* propia = nullptr;
    const int rc = sqlite3_prepare_v2(con_, u.constData(), static_cast<int>(u.size()), &propia, nullptr);
    if (rc != SQLITE_OK)
        fallo(rc, sql);
    return propia;
}

// Gives the cached statement for this exact SQL text, or prepares and caches it. The cache owns
// the result, so callers must not finalize it. A statement found busy comes back untouched,
// because resetting it would cut short the loop that is stepping it; the caller has to test for
// that, as the Consulta constructors do.
sqlite3_stmt* Conexion::preparar(const QString& sql)
{
    comprobarAbierta();
    auto it = sentencias_.constFind(sql);
    if (it != sentencias_.constEnd()) {
        if (!sqlite3_stmt_busy(*it)) {
            sqlite3_reset(*it);
            sqlite3_clear_bindings(*it);
        }
        return *it;
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray u = sql.toUtf8();
    const char* resto = nullptr;
    const int rc =
        sqlite3_prepare_v3(con_, u.constData(), static_cast<int>(u.size()), SQLITE_PREPARE_PERSISTENT, &st, &resto);
    if (rc != SQLITE_OK)
        fallo(rc, sql);
    if (!st) // an empty statement
        Lanzar(ErrSintaxisSql, sql);
    // One statement only: text after it (other than blanks and a ';') is refused.
    for (const char* p = resto; p && *p; ++p) {
        if (*p != ';' && !QChar::isSpace(static_cast<unsigned char>(*p))) {
            sqlite3_finalize(st);
            Lanzar(ErrSintaxisSql, sql);
        }
    }
    if (sentencias_.size() >= 256) {
        // Raised because the sweep below finalizes statements whose pointers a SentenciaGuardada
        // may still hold. The new statement is not in the cache yet, so the sweep cannot take it.
        ++generacion_;
        // Texts built with literals would grow the cache without end: start again, keeping busy ones.
        for (auto i = sentencias_.begin(); i != sentencias_.end();) {
            if (sqlite3_stmt_busy(*i)) {
                ++i;
            } else {
                sqlite3_finalize(*i);
                i = sentencias_.erase(i);
            }
        }
    }
    sentencias_.insert(sql, st);
    return st;
}

// Turns an engine result code into an error of the program; callers count on it not returning. The
// cases of the switch are extended result codes, so they match only while the connection reports
// those.
void Conexion::fallo(int rc, const QString& sql)
{
    // Read first: info, called further down, may run queries that replace the connection's last
    // message.
    const QString mensaje = con_ ? QString::fromUtf8(sqlite3_errmsg(con_)) : QString();
    if (con_ && nivel > 0 && sqlite3_get_autocommit(con_)) { // the engine rolled the transaction back
        // The inner levels went with the transaction, so only the record of the outermost one
        // still matters: had the schema counter been 5 when it opened and 7 now, the definitions
        // are forgotten.
        cambiosAlAbrir_.resize(1);
        transaccionDeshecha();
        nivel = 0;
    }
    switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: {
        // "UNIQUE constraint failed: T.a, T.b": name the index of those fields.
        QStringList campos;
        QString tabla;
        for (const QString& parte : despuesDeDosPuntos(mensaje).split(QLatin1String(", "))) {
            const int punto = parte.indexOf(u'.');
            tabla = parte.left(punto);
            campos << parte.mid(punto + 1);
        }
        QString nombre = campos.join(QLatin1String(", "));
        if (auto i = tabla.isEmpty() ? nullptr : info(tabla))
            for (const auto& indice : i->def.indices)
                if (indice.campos.join(u'\x1f').compare(campos.join(u'\x1f'), Qt::CaseInsensitive) == 0)
                    nombre = indice.nombre;
        Lanzar(ErrClaveDuplicada, nombre);
    }
    case SQLITE_CONSTRAINT_NOTNULL: {
        const QString c = despuesDeDosPuntos(mensaje);
        Lanzar(ErrCampoRequerido, c.mid(c.indexOf(u'.') + 1));
    }
    default:
        break;
    }
    if (rc == kErrorFuncion) { // the Spanish text of a function of the dialect
        if (NumeroErrorFuncion() != ErrMotor)
            throw ErrorJurn(NumeroErrorFuncion(), mensaje);
        Lanzar(ErrMotor, mensaje);
    }
    // The low byte is the primary code, so extended variants of SQLITE_ERROR come here too: 513 &
    // 0xff = 1.
    if ((rc & 0xff) == SQLITE_ERROR) {
        if (mensaje.startsWith(QLatin1String("no such table:")))
            Lanzar(ErrTablaNoExiste, despuesDeDosPuntos(mensaje).section(u'.', -1));
        if (mensaje.startsWith(QLatin1String("no such column:")))
            Lanzar(ErrCampoNoExiste, despuesDeDosPuntos(mensaje));
        if (mensaje.contains(QLatin1String("syntax error")) || mensaje.startsWith(QLatin1String("near ")))
            Lanzar(ErrSintaxisSql, sql);
        if (!sql.isEmpty())
            Lanzar(ErrMotor, QStringLiteral("la instrucción no se pudo ejecutar: %1").arg(sql));
    }
    LanzarMotor(rc, ruta_);
}

// Runs the statement to its end, dropping any rows. The count returned is SQLite's for the latest
// INSERT, UPDATE or DELETE, so after a CREATE or ATTACH it still tells of an earlier statement.
int Conexion::ejecutar(const QString& sql, const std::vector<ValorSql>& valores)
{
    Consulta q(*this, sql);
    q.enlazar(valores);
    while (q.paso()) {
    }
    return sqlite3_changes(con_);
}

// Gives the first column of the first row; no row, or a null in it, reads as 0.
int64_t Conexion::entero(const QString& sql, const std::vector<ValorSql>& valores)
{
    Consulta q(*this, sql);
    q.enlazar(valores);
    return q.paso() ? sqlite3_column_int64(q.st(), 0) : 0;
}

bool Conexion::hayMetadatos()
{
    // Below zero means not looked up yet; the answer is then kept as 0 or 1 until olvidarEsquema
    // sets it back to -1.
    if (hayMetadatos_ < 0)
        hayMetadatos_ = entero(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1"),
                               {ValorSql::deTexto(QLatin1String(kTablaCampos))}) > 0;
    return hayMetadatos_ == 1;
}

void Conexion::crearMetadatos()
{
    if (hayMetadatos())
        return;
    ejecutar(QStringLiteral("CREATE TABLE %1 (tabla TEXT NOT NULL COLLATE NOCASE, posicion INTEGER NOT NULL, "
                            "nombre TEXT NOT NULL, tipo TEXT NOT NULL, tamano INTEGER NOT NULL DEFAULT 0, "
                            "predeterminado, requerido INTEGER NOT NULL DEFAULT 0, "
                            "longitud_cero INTEGER NOT NULL DEFAULT 1, auto_incremento INTEGER NOT NULL DEFAULT 0, "
                            "PRIMARY KEY (tabla, posicion))")
                 .arg(QLatin1String(kTablaCampos)));
    ejecutar(QStringLiteral("CREATE TABLE %1 (tabla TEXT NOT NULL COLLATE NOCASE, posicion INTEGER NOT NULL, "
                            "nombre TEXT NOT NULL, nombre_sql TEXT NOT NULL, campos TEXT NOT NULL, "
                            "unico INTEGER NOT NULL DEFAULT 0, primario INTEGER NOT NULL DEFAULT 0, "
                            "PRIMARY KEY (tabla, posicion))")
                 .arg(QLatin1String(kTablaIndices)));
    hayMetadatos_ = 1;
    // a schema change: a rollback of the transaction that made them forgets that they are there
    ++cambiosEsquema_;
}

// Looks a definition up by exact spelling first, which saves the lower-casing, and then by
// lower-case name, so that "Clientes" and "CLIENTES" share one object. A table that does not exist
// gives null and is not remembered, so it is found once created. The shared pointer keeps a
// definition alive for its holder after the caches are cleared.
std::shared_ptr<const InfoTabla> Conexion::info(const QString& tabla)
{
    auto exacta = tablasExactas_.constFind(tabla);
    if (exacta != tablasExactas_.constEnd())
        return *exacta;
    const QString clave = tabla.toLower();
    auto it = tablas_.constFind(clave);
    std::shared_ptr<const InfoTabla> i;
    if (it != tablas_.constEnd()) {
        i = *it;
    } else {
        // The cookie is read before the definition, so that a change between the two shows at the next check.
        if (!cookie_)
            cookie_ = entero(QStringLiteral("PRAGMA schema_version"));
        i = cargar(QStringLiteral("main"), tabla);
        if (i)
            tablas_.insert(clave, i);
    }
    if (i) {
        if (tablasExactas_.size() >= 1024)
            tablasExactas_.clear();
        tablasExactas_.insert(tabla, i);
    }
    return i;
}

std::shared_ptr<const InfoTabla> Conexion::infoEn(const QString& esquema, const QString& tabla)
{
    if (esquema.isEmpty() || esquema == QLatin1String("main"))
        return info(tabla);
    // Read afresh each time: the cookie follows the main schema alone, so a change in an attached
    // file would go unnoticed in a cache.
    return cargar(esquema, tabla);
}

// Drops what was derived from the schema, pooled reads included. Raising cambiosEsquema_ makes a
// later rollback of a transaction open now forget again, since what is loaded meanwhile may be
// undone with it.
void Conexion::olvidarEsquema()
{
    tablas_.clear();
    tablasExactas_.clear();
    hayMetadatos_ = -1;
    soltarLecturas();
    ++cambiosEsquema_;
    cookie_.reset();
}

// Compares SQLite's schema counter, which also moves when another connection changes the schema,
// with the value last noted. The new value is stored at the end because olvidarEsquema clears it.
void Conexion::comprobarEsquema()
{
    const int64_t cookie = entero(QStringLiteral("PRAGMA schema_version"));
    if (cookie_ && *cookie_ != cookie)
        olvidarEsquema();
    cookie_ = cookie;
}

void Conexion::transaccionAbierta()
{
    cambiosAlAbrir_.push_back(cambiosEsquema_);
}

// Drops only the innermost record. With the outer level opened at 3 and an inner one that raises
// the counter to 4 and commits, undoing the outer still compares 3 with 4 and forgets.
void Conexion::transaccionCerrada()
{
    if (!cambiosAlAbrir_.empty())
        cambiosAlAbrir_.pop_back();
}

void Conexion::transaccionDeshecha()
{
    // Unknown levels (none recorded) are taken as changed: forgetting is always safe.
    const bool cambio = cambiosAlAbrir_.empty() || cambiosAlAbrir_.back() != cambiosEsquema_;
    transaccionCerrada();
    if (cambio)
        olvidarEsquema();
}

void Conexion::soltarLecturas()
{
    // Statements lent to open record sets are finalized when they come back.
    ++generacionLecturas_;
    for (const auto& s : std::as_const(lecturas_))
        sqlite3_finalize(s.st);
    lecturas_.clear();
}

// Takes the statement out of the pool, so two record sets with the same key do not step the same
// one; the second gets an empty result and needs its own.
SentenciaDescrita Conexion::tomarLectura(const QString& clave)
{
    auto it = lecturas_.find(clave);
    if (it == lecturas_.end())
        return {};
    SentenciaDescrita s = std::move(*it);
    lecturas_.erase(it);
    return s;
}

// Takes ownership of the statement: it is pooled again or finalized. It is finalized if the
// connection closed, the pool was dropped since the given generation, it has no description, or
// another statement already holds the key, which inserting would overwrite and leak.
void Conexion::devolverLectura(const QString& clave, SentenciaDescrita s, quint64 generacion)
{
    if (!s.st)
        return;
    if (!con_ || generacion != generacionLecturas_ || !s.descripcion || lecturas_.contains(clave)) {
        sqlite3_finalize(s.st);
        return;
    }
    sqlite3_reset(s.st);
    sqlite3_clear_bindings(s.st);
    if (lecturas_.size() >= 128) {
        for (const auto& v : std::as_const(lecturas_))
            sqlite3_finalize(v.st);
        lecturas_.clear();
    }
    lecturas_.insert(clave, std::move(s));
}

// Builds a definition from the layer's tables where present, and from SQLite for what they do not
// cover. Gives null when the schema has no such table.
std::shared_ptr<const InfoTabla> Conexion::cargar(const QString& esquema, const QString& tabla)
{
    const QString pre = esquema == QLatin1String("main") ? QString() : Corchetes(esquema) + u'.';
    auto info = std::make_shared<InfoTabla>();
    {
        Consulta q(*this, QStringLiteral("SELECT name FROM %1sqlite_master WHERE type = 'table' AND name = ?1 "
                                         "COLLATE NOCASE")
                              .arg(pre));
        q.enlazar(1, ValorSql::deTexto(tabla));
        if (!q.paso())
            return nullptr;
        info->nombre = textoColumna(q.st(), 0);
    }
    info->def.nombre = info->nombre;
    const ValorSql nombre = ValorSql::deTexto(info->nombre), esq = ValorSql::deTexto(esquema);

    // The columns as SQLite has them, in order.
    struct Columna
    {
        QString nombre, tipo;
    };
    std::vector<Columna> columnas;
    {
        Consulta q(*this, QStringLiteral("SELECT name, type FROM pragma_table_info(?1, ?2)"));
        q.enlazar({nombre, esq});
        while (q.paso())
            columnas.push_back({textoColumna(q.st(), 0), textoColumna(q.st(), 1)});
    }
    // Asked of this schema itself; hayMetadatos answers for main only.
    const bool conMetadatos =
        entero(QStringLiteral("SELECT count(*) FROM %1sqlite_master WHERE type = 'table' AND name = ?1").arg(pre),
               {ValorSql::deTexto(QLatin1String(kTablaCampos))}) > 0;
    auto existe = [&](const QString& c) {
        return std::any_of(columnas.begin(), columnas.end(),
                           [&](const Columna& x) { return x.nombre.compare(c, Qt::CaseInsensitive) == 0; });
    };
    if (conMetadatos) {
        Consulta q(*this, QStringLiteral("SELECT nombre, tipo, tamano, predeterminado, requerido, longitud_cero, "
                                         "auto_incremento FROM %1%2 WHERE tabla = ?1 ORDER BY posicion")
                              .arg(pre, QLatin1String(kTablaCampos)));
        q.enlazar(1, nombre);
        while (q.paso()) {
            FieldDef f;
            f.nombre = textoColumna(q.st(), 0);
            // A row whose column is gone from the table is stale and is passed over.
            if (!existe(f.nombre))
                continue;
            f.tipo = TipoDeNombreSql(textoColumna(q.st(), 1)).value_or(TipoCampo::Text);
            f.tamano = sqlite3_column_int(q.st(), 2);
            const ValorSql pred = LeerCrudo(q.st(), 3);
            f.valorPredeterminado = pred.esNulo() ? Variant() : VariantDeCampo(pred, f.tipo);
            f.requerido = sqlite3_column_int(q.st(), 4) != 0;
            f.permitirLongitudCero = sqlite3_column_int(q.st(), 5) != 0;
            f.autoIncremento = sqlite3_column_int(q.st(), 6) != 0;
            info->def.campos.push_back(std::move(f));
        }
    }
    // Columns the layer does not describe follow the described ones with a guessed type, so the
    // order of campos can differ from SQLite's.
    for (const auto& c : columnas) {
        if (info->def.campo(c.nombre))
            continue;
        FieldDef f;
        f.nombre = c.nombre;
        f.tipo = inferirTipo(c.tipo, f.tamano);
        info->def.campos.push_back(std::move(f));
    }

    // Indexes: the layer's list in order, then any other index SQLite has.
    struct IndiceSql
    {
        QString nombre, origen;
        bool unico;
    };
    std::vector<IndiceSql> sqlIndices;
    {
        Consulta q(*this, QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?1, ?2)"));
        q.enlazar({nombre, esq});
        while (q.paso())
            sqlIndices.push_back(
                {textoColumna(q.st(), 0), textoColumna(q.st(), 2), sqlite3_column_int(q.st(), 1) != 0});
    }
    auto indiceSqlExiste = [&](const QString& n) {
        return std::any_of(sqlIndices.begin(), sqlIndices.end(), [&](const IndiceSql& x) { return x.nombre == n; });
    };
    if (conMetadatos) {
        Consulta q(*this, QStringLiteral("SELECT nombre, nombre_sql, campos, unico, primario FROM %1%2 "
                                         "WHERE tabla = ?1 ORDER BY posicion")
                              .arg(pre, QLatin1String(kTablaIndices)));
        q.enlazar(1, nombre);
        while (q.paso()) {
            const QString sqlNombre = textoColumna(q.st(), 1);
            if (!indiceSqlExiste(sqlNombre))
                continue;
            IndexDef i{textoColumna(q.st(), 0), textoColumna(q.st(), 2).split(u';'), sqlite3_column_int(q.st(), 3) != 0,
                       sqlite3_column_int(q.st(), 4) != 0};
            // indicesSql runs parallel to def.indices: entry k is the engine's name of index k, so
            // both grow together, here and below.
            info->def.indices.push_back(std::move(i));
            info->indicesSql.push_back(sqlNombre);
        }
    }
    std::stable_sort(sqlIndices.begin(), sqlIndices.end(),
                     [](const IndiceSql& a, const IndiceSql& b) { return a.origen == "pk" && b.origen != "pk"; });
    for (const auto& s : sqlIndices) {
        if (std::find(info->indicesSql.begin(), info->indicesSql.end(), s.nombre) != info->indicesSql.end())
            continue;
        IndexDef i;
        i.nombre = s.origen == QLatin1String("pk") ? QStringLiteral("PrimaryKey") : s.nombre;
        i.unico = s.unico;
        i.primario = s.origen == QLatin1String("pk");
        Consulta q(*this, QStringLiteral("SELECT name FROM pragma_index_info(?1, ?2) ORDER BY seqno"));
        q.enlazar({ValorSql::deTexto(s.nombre), esq});
        bool soloColumnas = true;
        while (q.paso()) {
            if (sqlite3_column_type(q.st(), 0) == SQLITE_NULL)
                soloColumnas = false; // an index on an expression: not a key the layer can walk
            else
                i.campos << textoColumna(q.st(), 0);
        }
        if (!soloColumnas || i.campos.isEmpty())
            continue;
        info->def.indices.push_back(std::move(i));
        info->indicesSql.push_back(s.nombre);
    }

    // Built in the order of def.campos, so column i of a SELECT with this list is field i.
    QStringList lista;
    for (const auto& f : info->def.campos)
        lista << Corchetes(f.nombre);
    info->listaCampos = lista.join(u',');
    return info;
}

// Attaches each file under a name made from its place in the list, jurn_ext0 for the first,
// jurn_ext1 for the next.
void Conexion::adjuntar(const QStringList& ficheros)
{
    for (int i = 0; i < ficheros.size(); ++i) {
        const QString esquema = QStringLiteral("jurn_ext%1").arg(i);
        const QFileInfo fi(ficheros[i]);
        ComprobarFicheroBaseDatos(ficheros[i]);
        const QString ruta = fi.canonicalFilePath();
        auto it = adjuntos_.constFind(esquema);
        if (it != adjuntos_.constEnd()) {
            if (*it == ruta)
                continue;
            soltarAdjuntos();
            if (adjuntos_.contains(esquema))
                Lanzar(ErrBloqueado, fi.fileName());
        }
        // A URI in mode rw: ATTACH never creates the file.
        const QString uri = QUrl::fromLocalFile(ruta).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw");
        ejecutar(QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(esquema), {ValorSql::deTexto(uri)});
        adjuntos_.insert(esquema, ruta);
    }
}

// Detaches what it can. A database still in use makes DETACH fail, and it stays listed;
// sqlite3_exec is called directly so that this raises nothing.
void Conexion::soltarAdjuntos()
{
    if (!con_)
        return;
    for (const QString& esquema : adjuntos_.keys()) {
        const QByteArray sql = QStringLiteral("DETACH DATABASE %1").arg(esquema).toUtf8();
        if (sqlite3_exec(con_, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
            adjuntos_.remove(esquema);
    }
}

// --- Consulta ---------------------------------------------------------------------------------------------

Consulta::Consulta(Conexion& c, const QString& sql) : c_(c), sql_(sql), st_(c.preparar(sql))
{
    if (sqlite3_stmt_busy(st_)) {
        // The cached statement is being stepped by an outer caller: use a statement of our own.
        st_ = c.prepararPropia(sql);
        propia_ = true;
    }
}

// Reuses a pointer the caller keeps between calls, saving the lookup by text. It counts only while
// the cache generation is the one it was saved under; after a sweep or a close it may point to a
// finalized statement.
Consulta::Consulta(Conexion& c, const QString& sql, SentenciaGuardada& guardada) : c_(c), sql_(sql), st_(nullptr)
{
    c.comprobarAbierta();
    if (guardada.st && guardada.generacion == c.generacion() && !sqlite3_stmt_busy(guardada.st)) {
        st_ = guardada.st;
        sqlite3_clear_bindings(st_);
        return;
    }
    st_ = c.preparar(sql);
    if (sqlite3_stmt_busy(st_)) {
        st_ = c.prepararPropia(sql);
        propia_ = true;
        return;
    }
    guardada.st = st_;
    // Read after preparar, which may itself have raised it.
    guardada.generacion = c.generacion();
}

Consulta::~Consulta()
{
    if (propia_) {
        sqlite3_finalize(st_);
        return;
    }
    // Resetting ends the read, so the cached statement no longer counts as busy or holds a read
    // lock. Values bound without a copy are cleared as well, since the memory they point to
    // belongs to the caller.
    sqlite3_reset(st_);
    if (sinCopia_)
        sqlite3_clear_bindings(st_);
}

void Consulta::enlazar(int indice, const ValorSql& v)
{
    Enlazar(st_, indice, v);
}

void Consulta::enlazar(const std::vector<ValorSql>& valores)
{
    for (size_t i = 0; i < valores.size(); ++i)
        Enlazar(st_, static_cast<int>(i) + 1, valores[i]);
}

// The statement keeps pointers into valores, so the vector and its texts must stay alive and
// unchanged until the Consulta is destroyed.
void Consulta::enlazarSinCopia(const std::vector<ValorSql>& valores)
{
    sinCopia_ = true;
    for (size_t i = 0; i < valores.size(); ++i)
        Enlazar(st_, static_cast<int>(i) + 1, valores[i], false);
}

bool Consulta::paso()
{
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Reset first, so the failed statement is no longer active while fallo runs queries of its
    // own; SQLite keeps the error message across the reset.
    sqlite3_reset(st_);
    c_.fallo(rc, sql_);
}

} // namespace db
