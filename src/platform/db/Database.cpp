#include "platform/db/Database.h"

#include "platform/db/Conexion.h"
#include "platform/db/DbError.h"
#include "platform/db/FicheroTemporal.h"
#include "platform/db/JetSql.h"
#include "platform/db/PlanEscritura.h"
#include "platform/db/RecordsetImpl.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <fcntl.h>
#include <unistd.h>

namespace db {

struct Database::Impl
{
    std::shared_ptr<Conexion> c;

    // The plan of an INSERT or UPDATE on the table it writes, by the text it was written with; it holds while
    // the connection gives the same description of the table.
    struct Escritura
    {
        std::shared_ptr<const InfoTabla> info;
        std::shared_ptr<const PlanEscritura> plan;
    };
    QHash<QString, Escritura> escrituras;

    // The statement `execute` ran last, ready to run again while the table definitions stay as they were: a
    // command run once per row (a bulk change) is translated, planned and looked up once.
    struct Ultima
    {
        QString jet;
        quint64 generacion = 0; // of the connection's table definitions
        std::shared_ptr<const PlanEscritura> plan;
        SentenciaGuardada sentencia;
    };
    Ultima ultima;

    std::shared_ptr<const PlanEscritura> planDeEscritura(const QString& jet, const SqlTraducido& t);
};

// The plan that stores the values of a translated INSERT or UPDATE as the fields they are written to store them.
std::shared_ptr<const PlanEscritura> Database::Impl::planDeEscritura(const QString& jet, const SqlTraducido& t)
{
    const EscrituraSql& e = *t.escritura;
    const bool propia = e.fichero < 0; // a table of another file is described anew each time
    const auto info = propia ? c->info(e.tabla) : c->infoEn(QStringLiteral("jurn_ext%1").arg(e.fichero), e.tabla);
    if (!info)
        return std::make_shared<PlanEscritura>(PlanEscritura{t.sql, {}}); // SQLite names the missing table
    if (propia) {
        const auto it = escrituras.constFind(jet);
        if (it != escrituras.constEnd() && it->info == info)
            return it->plan;
    }
    std::vector<CampoEscrito> campos;
    if (e.campos.isEmpty()) {
        campos.assign(info->def.campos.begin(), info->def.campos.end());
    } else {
        for (const QString& nombre : e.campos) {
            const FieldDef* f = info->def.campo(nombre);
            campos.push_back(f ? CampoEscrito(*f) : std::nullopt);
        }
    }
    auto plan = std::make_shared<const PlanEscritura>(PlanearEscritura(t, campos));
    if (propia) {
        if (escrituras.size() >= 256) // texts built with literals would grow it without end
            escrituras.clear();
        escrituras.insert(jet, {info, plan});
    }
    return plan;
}

namespace {

// Settings of every connection of the layer: extended error codes, the busy timeout, the collation and
// the dialect's functions.
void configurar(sqlite3* con)
{
    sqlite3_extended_result_codes(con, 1);
    sqlite3_busy_timeout(con, kEsperaBloqueoMs);
    RegistrarFuncionesJet(con);
}

// Opens an existing SQLite file for reading and writing (reading only when the file may not be written, so
// that a read-only file can still be consulted), never creating it, and checks that SQLite can read its
// schema. Missing file: ErrFicheroNoEncontrado; unreadable: ErrSinPermiso; a schema SQLite cannot read:
// ErrNoEsBaseDatos; a failure of the engine: its own error (LanzarMotor).
sqlite3* abrirExistente(const QString& ruta)
{
    // The header is checked before SQLite touches the file, so that a foreign file is left as it is.
    ComprobarFicheroBaseDatos(ruta);
    sqlite3* con = nullptr;
    const QByteArray u = QFile::encodeName(ruta);
    // A connection is used by one thread at a time (the program's), so SQLite need not lock it on every call.
    const int rc =
        sqlite3_open_v2(u.constData(), &con, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(con);
        LanzarMotor(rc, ruta);
    }
    configurar(con);
    const int rcEsquema = sqlite3_exec(con, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rcEsquema != SQLITE_OK) {
        sqlite3_close_v2(con);
        if ((rcEsquema & 0xff) == SQLITE_ERROR) // a schema that does not read: not a file of this program
            Lanzar(ErrNoEsBaseDatos, QFileInfo(ruta).fileName());
        LanzarMotor(rcEsquema, ruta);
    }
    return con;
}

// A connection of a routine of its own, closed when the routine ends.
struct ConexionPropia
{
    explicit ConexionPropia(sqlite3* c) : con(c) {}
    ~ConexionPropia() { sqlite3_close_v2(con); }
    ConexionPropia(const ConexionPropia&) = delete;
    ConexionPropia& operator=(const ConexionPropia&) = delete;
    sqlite3* con;
};

// Writes the committed state of the connection's main file into `destino`, a new file: VACUUM INTO runs in
// one read transaction, so it holds every committed row and nothing of a transaction still open elsewhere;
// the rowids are kept. Failures name `origen`, or `nombreDestino` when the copy is the one that cannot be
// written.
void copiaCompacta(sqlite3* con, const QString& origen, const QString& destino, const QString& nombreDestino)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(con, "VACUUM INTO ?1", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray u = QFile::encodeName(destino);
        sqlite3_bind_text(st, 1, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
    }
    sqlite3_finalize(st);
    if (rc == SQLITE_DONE)
        return;
    switch (rc & 0xff) {
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        LanzarMotor(rc, nombreDestino);
    default:
        LanzarMotor(rc, origen);
    }
}

// Writes a file's data to its disk before it is renamed into place.
void sincronizar(const QString& ruta)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!ok)
        Lanzar(ErrEntradaSalida, QFileInfo(ruta).fileName());
}

// The version of the data of a connection's main file: it changes with every commit, of this connection or
// of any other, that the connection has seen when it last took a lock on the file.
unsigned versionDatos(sqlite3* con)
{
    unsigned version = 0;
    sqlite3_file_control(con, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    return version;
}

// Copies the compacted file `compacta` over the connection's file in one write transaction of the engine,
// which other connections survive, when no commit has reached the file since its data version was
// `version`; false (nothing written) when one has.
bool escribirEncima(sqlite3* con, const QString& ruta, const QString& compacta, unsigned version)
{
    ConexionPropia origen(abrirExistente(compacta));
    sqlite3_backup* copia = sqlite3_backup_init(con, "main", origen.con, "main");
    if (!copia)
        LanzarMotor(sqlite3_extended_errcode(con), ruta);
    // The first step copies nothing but locks the file: from here on no other copy can write it.
    int rc = sqlite3_backup_step(copia, 0);
    const bool sinCambios = rc == SQLITE_OK && versionDatos(con) == version;
    if (sinCambios)
        rc = sqlite3_backup_step(copia, -1);
    const int fin = sqlite3_backup_finish(copia);
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        LanzarMotor(rc, ruta);
    if (fin != SQLITE_OK)
        LanzarMotor(fin, ruta);
    return sinCambios;
}

bool empiezaPor(const QString& sql, const char* palabra)
{
    const QStringView t = QStringView(sql).trimmed();
    const int n = static_cast<int>(qstrlen(palabra));
    return t.size() >= n && t.left(n).compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0 &&
           (t.size() == n || !t.at(n).isLetterOrNumber());
}

bool esDefinicion(const QString& sql)
{
    return empiezaPor(sql, "CREATE") || empiezaPor(sql, "DROP") || empiezaPor(sql, "ALTER");
}

void comprobarNombre(const QString& nombre)
{
    Database::quoteIdentifier(nombre);
}

// The column declaration that gives SQLite the right affinity, default and NOT NULL for a field.
// `alAnadir`: for ALTER TABLE ADD COLUMN, where NOT NULL needs a default and no key can be added.
QString declaracion(const FieldDef& f, bool alAnadir, bool& claveUsada)
{
    QString d = Corchetes(f.nombre) + u' ';
    const bool conPredeterminado = !f.valorPredeterminado.isEmpty() && !f.valorPredeterminado.isNull();
    switch (f.tipo) {
    case TipoCampo::Text:
    case TipoCampo::Memo:
        d += QStringLiteral("TEXT COLLATE JURN");
        break;
    case TipoCampo::Date:
        d += QStringLiteral("TEXT");
        break;
    case TipoCampo::Boolean:
        return d + QStringLiteral("INTEGER NOT NULL DEFAULT ") +
               (conPredeterminado && f.valorPredeterminado.toBool() ? QStringLiteral("-1") : QStringLiteral("0"));
    case TipoCampo::Byte:
    case TipoCampo::Integer:
    case TipoCampo::Long:
        if (f.autoIncremento && !alAnadir && !claveUsada) {
            claveUsada = true;
            return d + QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        }
        d += QStringLiteral("INTEGER");
        break;
    case TipoCampo::Single:
    case TipoCampo::Double:
    case TipoCampo::Currency:
        d += QStringLiteral("REAL");
        break;
    }
    if (conPredeterminado)
        d += QStringLiteral(" DEFAULT ") + LiteralSql(ValorParaCampo(f, f.valorPredeterminado));
    if (f.requerido && (!alAnadir || conPredeterminado))
        d += QStringLiteral(" NOT NULL");
    return d;
}

ValorSql predeterminadoGuardado(const FieldDef& f)
{
    if (f.valorPredeterminado.isEmpty() || f.valorPredeterminado.isNull())
        return ValorSql::nulo();
    return ValorParaCampo(f, f.valorPredeterminado);
}

void guardarCampo(Conexion& c, const QString& tabla, int posicion, const FieldDef& f)
{
    c.ejecutar(QStringLiteral("INSERT INTO %1 (tabla, posicion, nombre, tipo, tamano, predeterminado, requerido, "
                              "longitud_cero, auto_incremento) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")
                   .arg(QLatin1String(kTablaCampos)),
               {ValorSql::deTexto(tabla), ValorSql::deEntero(posicion), ValorSql::deTexto(f.nombre),
                ValorSql::deTexto(NombreTipoSql(f.tipo)), ValorSql::deEntero(f.tipo == TipoCampo::Text ? f.tamano : 0),
                predeterminadoGuardado(f), ValorSql::deEntero(f.requerido), ValorSql::deEntero(f.permitirLongitudCero),
                ValorSql::deEntero(f.autoIncremento)});
}

QString nombreSqlIndice(const QString& tabla, const QString& indice)
{
    return tabla + u'.' + indice;
}

void crearIndiceSql(Conexion& c, const QString& tabla, const QString& nombreSql, const IndexDef& i)
{
    QStringList campos;
    for (const auto& campo : i.campos)
        campos << Corchetes(campo);
    c.ejecutar(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(i.unico || i.primario ? QStringLiteral("UNIQUE ") : QString(), Corchetes(nombreSql),
                        Corchetes(tabla), campos.join(u',')));
}

void guardarIndice(Conexion& c, const QString& tabla, int posicion, const QString& nombreSql, const IndexDef& i)
{
    c.ejecutar(QStringLiteral("INSERT INTO %1 (tabla, posicion, nombre, nombre_sql, campos, unico, primario) "
                              "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
                   .arg(QLatin1String(kTablaIndices)),
               {ValorSql::deTexto(tabla), ValorSql::deEntero(posicion), ValorSql::deTexto(i.nombre),
                ValorSql::deTexto(nombreSql), ValorSql::deTexto(i.campos.join(u';')),
                ValorSql::deEntero(i.unico || i.primario), ValorSql::deEntero(i.primario)});
}

// Writes the layer's metadata of a table that has none yet (made by SQL), so that fields and indexes keep
// their order when one is added.
void asegurarMetadatos(Conexion& c, const InfoTabla& info)
{
    c.crearMetadatos();
    const ValorSql tabla = ValorSql::deTexto(info.nombre);
    if (c.entero(QStringLiteral("SELECT count(*) FROM %1 WHERE tabla = ?1").arg(QLatin1String(kTablaCampos)),
                 {tabla}) == 0) {
        for (size_t i = 0; i < info.def.campos.size(); ++i)
            guardarCampo(c, info.nombre, static_cast<int>(i), info.def.campos[i]);
    }
    c.ejecutar(QStringLiteral("DELETE FROM %1 WHERE tabla = ?1").arg(QLatin1String(kTablaIndices)), {tabla});
    for (size_t i = 0; i < info.def.indices.size(); ++i)
        guardarIndice(c, info.nombre, static_cast<int>(i), info.indicesSql[i], info.def.indices[i]);
}

// Builds the table again from its definition (SQLite cannot change a column's default in place): a new
// table, the rows copied with their rowids, the old one dropped, the new one renamed, the indexes again.
void reconstruir(Conexion& c, const InfoTabla& info, const TableDef& def)
{
    const QString tmp = QStringLiteral("jurn_tmp_") + info.nombre;
    QStringList decl, campos;
    bool claveUsada = false;
    bool alias = false;
    for (const auto& f : def.campos) {
        decl << declaracion(f, false, claveUsada);
        campos << Corchetes(f.nombre);
    }
    alias = claveUsada;
    c.ejecutar(QStringLiteral("CREATE TABLE %1 (%2)").arg(Corchetes(tmp), decl.join(u',')));
    const QString lista = campos.join(u',');
    c.ejecutar(QStringLiteral("INSERT INTO %1 (%2%3) SELECT %2%3 FROM %4")
                   .arg(Corchetes(tmp), alias ? QString() : QStringLiteral("rowid,"), lista, Corchetes(info.nombre)));
    c.ejecutar(QStringLiteral("DROP TABLE %1").arg(Corchetes(info.nombre)));
    c.ejecutar(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    c.ejecutar(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Corchetes(tmp), Corchetes(info.nombre)));
    c.ejecutar(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    c.ejecutar(QStringLiteral("DELETE FROM %1 WHERE tabla = ?1").arg(QLatin1String(kTablaIndices)),
               {ValorSql::deTexto(info.nombre)});
    for (size_t i = 0; i < def.indices.size(); ++i) {
        const QString n = nombreSqlIndice(info.nombre, def.indices[i].nombre);
        crearIndiceSql(c, info.nombre, n, def.indices[i]);
        guardarIndice(c, info.nombre, static_cast<int>(i), n, def.indices[i]);
    }
}

} // namespace

Database::Database() : d(std::make_unique<Impl>()) {}

Database::~Database()
{
    close();
}

std::shared_ptr<Database> Database::open(const QString& ruta)
{
    sqlite3* con = abrirExistente(ruta);
    std::shared_ptr<Database> bd(new Database());
    bd->d->c = std::make_shared<Conexion>(con, ruta);
    return bd;
}

std::shared_ptr<Database> Database::create(const QString& ruta)
{
    if (QFileInfo::exists(ruta))
        Lanzar(ErrBaseDatosExiste, ruta);
    sqlite3* con = nullptr;
    const QByteArray u = QFile::encodeName(ruta);
    const int rc =
        sqlite3_open_v2(u.constData(), &con,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(con);
        LanzarMotor(rc, ruta);
    }
    configurar(con);
    std::shared_ptr<Database> bd(new Database());
    bd->d->c = std::make_shared<Conexion>(con, ruta);
    bd->d->c->crearMetadatos();
    return bd;
}

void Database::close()
{
    if (d && d->c)
        d->c->cerrar();
}

bool Database::isOpen() const
{
    return d->c && d->c->abierta();
}

QString Database::ruta() const
{
    return d->c ? d->c->ruta() : QString();
}

sqlite3* Database::handle() const
{
    return d->c ? d->c->con() : nullptr;
}

int Database::execute(const QString& sql, const std::vector<Variant>& parametros)
{
    Conexion& c = *d->c;
    c.comprobarAbierta();
    Impl::Ultima& u = d->ultima;
    if (!u.plan || u.jet != sql || u.generacion != c.generacionLecturas()) {
        const SqlTraducido t = TraducirJetSql(sql);
        // Another file is attached for the statement, and a definition changes the tables: both run as they come.
        const bool definicion = !t.escritura && esDefinicion(t.sql);
        Adjuntos adjuntos(c, t.ficherosExternos);
        auto plan =
            t.escritura ? d->planDeEscritura(sql, t) : std::make_shared<const PlanEscritura>(PlanEscritura{t.sql, {}});
        if (definicion || !t.ficherosExternos.isEmpty()) {
            u.plan.reset();
            Consulta q(c, plan->sql);
            q.enlazar(ValoresDePlan(*plan, parametros));
            while (q.paso()) {
            }
            const int cambios = sqlite3_changes(c.con());
            if (definicion)
                c.olvidarEsquema();
            return cambios;
        }
        u = {sql, c.generacionLecturas(), plan, {}};
    }
    const std::vector<ValorSql> valores = ValoresDePlan(*u.plan, parametros); // outlives q, bound where it is
    Consulta q(c, u.plan->sql, u.sentencia);
    q.enlazarSinCopia(valores);
    while (q.paso()) {
    }
    return sqlite3_changes(c.con());
}

std::shared_ptr<Conexion> Database::conexion() const
{
    return d->c;
}

Recordset Database::openRecordset(const QString& origen, TipoRecordset tipo, const std::vector<Variant>& parametros)
{
    d->c->comprobarAbierta();
    return Recordset(AbrirRecordset(d->c, origen, tipo, parametros));
}

QStringList Database::tableNames() const
{
    Conexion& c = *d->c;
    QStringList nombres;
    Consulta q(c, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' "
                                 "ESCAPE '!' AND name NOT IN (?1, ?2) ORDER BY name COLLATE NOCASE"));
    q.enlazar({ValorSql::deTexto(QLatin1String(kTablaCampos)), ValorSql::deTexto(QLatin1String(kTablaIndices))});
    while (q.paso())
        nombres << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q.st(), 0)));
    return nombres;
}

bool Database::tableExists(const QString& tabla) const
{
    if (tabla.compare(QLatin1String(kTablaCampos), Qt::CaseInsensitive) == 0 ||
        tabla.compare(QLatin1String(kTablaIndices), Qt::CaseInsensitive) == 0)
        return false;
    return d->c->info(tabla) != nullptr;
}

std::optional<TableDef> Database::tableDef(const QString& tabla) const
{
    if (!tableExists(tabla))
        return std::nullopt;
    return d->c->info(tabla)->def;
}

std::vector<TableDef> Database::tableDefs() const
{
    std::vector<TableDef> defs;
    for (const QString& t : tableNames())
        defs.push_back(*tableDef(t));
    return defs;
}

void Database::createTable(const TableDef& def)
{
    Conexion& c = *d->c;
    comprobarNombre(def.nombre);
    if (def.campos.empty())
        Lanzar(ErrNombreNoValido, def.nombre);
    for (size_t i = 0; i < def.campos.size(); ++i) {
        comprobarNombre(def.campos[i].nombre);
        for (size_t j = 0; j < i; ++j)
            if (def.campos[j].nombre.compare(def.campos[i].nombre, Qt::CaseInsensitive) == 0)
                Lanzar(ErrCampoYaExiste, def.campos[i].nombre);
    }
    for (const auto& i : def.indices) {
        comprobarNombre(i.nombre);
        for (const auto& campo : i.campos)
            if (!def.campo(campo))
                Lanzar(ErrCampoNoExiste, campo);
    }
    if (def.nombre.startsWith(QLatin1String("jurn_"), Qt::CaseInsensitive)) // the layer's own tables
        Lanzar(ErrNombreNoValido, def.nombre);
    if (c.info(def.nombre))
        Lanzar(ErrTablaExiste, def.nombre);

    Transaccion t(*this);
    c.crearMetadatos();
    const ValorSql nombre = ValorSql::deTexto(def.nombre);
    c.ejecutar(QStringLiteral("DELETE FROM %1 WHERE tabla = ?1").arg(QLatin1String(kTablaCampos)), {nombre});
    c.ejecutar(QStringLiteral("DELETE FROM %1 WHERE tabla = ?1").arg(QLatin1String(kTablaIndices)), {nombre});
    QStringList decl;
    bool claveUsada = false;
    for (const auto& f : def.campos)
        decl << declaracion(f, false, claveUsada);
    c.ejecutar(QStringLiteral("CREATE TABLE %1 (%2)").arg(Corchetes(def.nombre), decl.join(u',')));
    for (size_t i = 0; i < def.campos.size(); ++i)
        guardarCampo(c, def.nombre, static_cast<int>(i), def.campos[i]);
    for (size_t i = 0; i < def.indices.size(); ++i) {
        const QString n = nombreSqlIndice(def.nombre, def.indices[i].nombre);
        crearIndiceSql(c, def.nombre, n, def.indices[i]);
        guardarIndice(c, def.nombre, static_cast<int>(i), n, def.indices[i]);
    }
    c.olvidarEsquema();
    t.commit();
}

void Database::deleteTable(const QString& tabla)
{
    Conexion& c = *d->c;
    auto info = c.info(tabla);
    if (!info || !tableExists(tabla))
        Lanzar(ErrTablaNoExiste, tabla);
    Transaccion t(*this);
    c.ejecutar(QStringLiteral("DROP TABLE %1").arg(Corchetes(info->nombre)));
    if (c.hayMetadatos()) {
        const ValorSql nombre = ValorSql::deTexto(info->nombre);
        c.ejecutar(QStringLiteral("DELETE FROM %1 WHERE tabla = ?1").arg(QLatin1String(kTablaCampos)), {nombre});
        c.ejecutar(QStringLiteral("DELETE FROM %1 WHERE tabla = ?1").arg(QLatin1String(kTablaIndices)), {nombre});
    }
    c.olvidarEsquema();
    t.commit();
}

void Database::createField(const QString& tabla, const FieldDef& campo)
{
    Conexion& c = *d->c;
    auto info = c.info(tabla);
    if (!info || !tableExists(tabla))
        Lanzar(ErrTablaNoExiste, tabla);
    comprobarNombre(campo.nombre);
    if (info->def.campo(campo.nombre))
        Lanzar(ErrCampoYaExiste, campo.nombre);
    FieldDef f = campo;
    f.autoIncremento = false; // a counter cannot be added to a table that has rows
    Transaccion t(*this);
    asegurarMetadatos(c, *info);
    bool claveUsada = true;
    c.ejecutar(
        QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(Corchetes(info->nombre), declaracion(f, true, claveUsada)));
    guardarCampo(c, info->nombre, static_cast<int>(info->def.campos.size()), f);
    // Rows already there hold Null unless the field is required (they take its default then); a Yes/No
    // field is never Null.
    const bool conPredeterminado = !f.valorPredeterminado.isEmpty() && !f.valorPredeterminado.isNull();
    if (conPredeterminado && !f.requerido && f.tipo != TipoCampo::Boolean)
        c.ejecutar(QStringLiteral("UPDATE %1 SET %2 = NULL").arg(Corchetes(info->nombre), Corchetes(f.nombre)));
    c.olvidarEsquema();
    t.commit();
}

void Database::setDefaultValue(const QString& tabla, const QString& campo, const Variant& valor)
{
    Conexion& c = *d->c;
    auto info = c.info(tabla);
    if (!info || !tableExists(tabla))
        Lanzar(ErrTablaNoExiste, tabla);
    TableDef def = info->def;
    FieldDef* f = nullptr;
    for (auto& x : def.campos)
        if (x.nombre.compare(campo, Qt::CaseInsensitive) == 0)
            f = &x;
    if (!f)
        Lanzar(ErrCampoNoExiste, campo);
    f->valorPredeterminado = valor;
    const ValorSql guardado = predeterminadoGuardado(*f); // raises when the field cannot hold it
    Transaccion t(*this);
    asegurarMetadatos(c, *info);
    c.ejecutar(QStringLiteral("UPDATE %1 SET predeterminado = ?1 WHERE tabla = ?2 AND nombre = ?3 COLLATE NOCASE")
                   .arg(QLatin1String(kTablaCampos)),
               {guardado, ValorSql::deTexto(info->nombre), ValorSql::deTexto(f->nombre)});
    reconstruir(c, *info, def);
    c.olvidarEsquema();
    t.commit();
}

void Database::createIndex(const QString& tabla, const IndexDef& indice)
{
    Conexion& c = *d->c;
    auto info = c.info(tabla);
    if (!info || !tableExists(tabla))
        Lanzar(ErrTablaNoExiste, tabla);
    comprobarNombre(indice.nombre);
    if (info->def.indice(indice.nombre))
        Lanzar(ErrIndiceExiste, indice.nombre);
    if (indice.campos.isEmpty())
        Lanzar(ErrNombreNoValido, indice.nombre);
    IndexDef i = indice;
    for (auto& campo : i.campos) {
        const FieldDef* f = info->def.campo(campo);
        if (!f)
            Lanzar(ErrCampoNoExiste, campo);
        campo = f->nombre;
    }
    Transaccion t(*this);
    asegurarMetadatos(c, *info);
    const QString n = nombreSqlIndice(info->nombre, i.nombre);
    crearIndiceSql(c, info->nombre, n, i);
    int posicion = static_cast<int>(info->def.indices.size());
    if (i.primario) {
        // The primary key is the first index.
        const QString sql =
            QStringLiteral("UPDATE %1 SET posicion = %2 WHERE tabla = ?1").arg(QLatin1String(kTablaIndices));
        c.ejecutar(sql.arg(QStringLiteral("-posicion - 1")), {ValorSql::deTexto(info->nombre)});
        c.ejecutar(sql.arg(QStringLiteral("-posicion")), {ValorSql::deTexto(info->nombre)});
        posicion = 0;
    }
    guardarIndice(c, info->nombre, posicion, n, i);
    c.olvidarEsquema();
    t.commit();
}

void Database::beginTrans()
{
    Conexion& c = *d->c;
    c.comprobarAbierta();
    if (c.nivel == 0) {
        c.ejecutar(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            c.comprobarEsquema();
        } catch (...) {
            c.ejecutar(QStringLiteral("ROLLBACK"));
            throw;
        }
    } else {
        c.ejecutar(QStringLiteral("SAVEPOINT jurn_%1").arg(c.nivel));
    }
    ++c.nivel;
    c.transaccionAbierta();
}

void Database::commitTrans()
{
    Conexion& c = *d->c;
    c.comprobarAbierta();
    if (c.nivel == 0)
        Lanzar(ErrTransaccion);
    if (c.nivel == 1)
        c.ejecutar(QStringLiteral("COMMIT"));
    else
        c.ejecutar(QStringLiteral("RELEASE jurn_%1").arg(c.nivel - 1));
    --c.nivel;
    c.transaccionCerrada();
    if (c.nivel == 0)
        c.soltarAdjuntos();
}

void Database::rollback()
{
    Conexion& c = *d->c;
    c.comprobarAbierta();
    if (c.nivel == 0)
        Lanzar(ErrTransaccion);
    if (c.nivel == 1) {
        c.ejecutar(QStringLiteral("ROLLBACK"));
    } else {
        c.ejecutar(QStringLiteral("ROLLBACK TO jurn_%1").arg(c.nivel - 1));
        c.ejecutar(QStringLiteral("RELEASE jurn_%1").arg(c.nivel - 1));
    }
    --c.nivel;
    c.transaccionDeshecha();
    if (c.nivel == 0)
        c.soltarAdjuntos();
}

int Database::transactionLevel() const
{
    return d->c ? d->c->nivel : 0;
}

QString Database::quote(const QString& texto)
{
    QString t = texto;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

QString Database::quoteIdentifier(const QString& nombre)
{
    if (nombre.trimmed().isEmpty())
        Lanzar(ErrNombreNoValido, nombre);
    for (const QChar ch : nombre)
        if (ch == u']' || ch == u'[' || ch.category() == QChar::Other_Control)
            Lanzar(ErrNombreNoValido, nombre);
    return Corchetes(nombre);
}

QString Database::integrityCheck(const QString& ruta)
{
    sqlite3* con = nullptr;
    try {
        con = abrirExistente(ruta);
    } catch (const ErrorJurn& e) {
        if (e.numero() != ErrNoEsBaseDatos)
            throw;
        return e.descripcion();
    }
    ConexionPropia propia(con);
    QStringList informe;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(con, "PRAGMA integrity_check", -1, &st, nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            informe << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        if ((rc & 0xff) != SQLITE_CORRUPT && (rc & 0xff) != SQLITE_NOTADB)
            LanzarMotor(rc, ruta);
        informe << DescripcionError(ErrNoEsBaseDatos, QFileInfo(ruta).fileName());
    }
    if (informe == QStringList{QStringLiteral("ok")})
        return QString();
    return informe.join(u'\n');
}

void Database::snapshot(const QString& origen, const QString& destino)
{
    if (QFileInfo::exists(destino))
        Lanzar(ErrBaseDatosExiste, destino);
    ConexionPropia con(abrirExistente(origen));
    // A destination that is itself a temporary name gives its base on, so that a leftover is known as ours
    // and a message names the file the user knows.
    const QFileInfo fi(destino);
    const QString base = BaseDeFicheroTemporal(fi.fileName()).value_or(fi.fileName());
    TemporalBorrado temporal(FicheroTemporal(fi.absolutePath(), base));
    copiaCompacta(con.con, origen, temporal.ruta(), fi.absoluteDir().filePath(base));
    sincronizar(temporal.ruta());
    // QFile::rename never replaces a file: one made meanwhile under that name stays as it is.
    if (!QFile::rename(temporal.ruta(), destino))
        Lanzar(QFileInfo::exists(destino) ? ErrBaseDatosExiste : ErrSinPermiso, destino);
}

void Database::compactInPlace(const QString& ruta)
{
    ConexionPropia con(abrirExistente(ruta));
    const QFileInfo fi(ruta);
    // A commit of another copy between the compacted copy and its writing over the file would be lost:
    // the writing is then given up and the copy made again, a few times at most.
    for (int intento = 0; intento < 3; ++intento) {
        TemporalBorrado temporal(FicheroTemporal(fi.absolutePath(), fi.fileName()));
        copiaCompacta(con.con, ruta, temporal.ruta(), ruta);
        const unsigned version = versionDatos(con.con);
        const QString informe = integrityCheck(temporal.ruta());
        if (!informe.isEmpty())
            Lanzar(ErrNoEsBaseDatos, fi.fileName());
        if (escribirEncima(con.con, ruta, temporal.ruta(), version))
            return;
    }
    Lanzar(ErrBloqueado, fi.fileName());
}

void Database::restoreInPlace(const QString& copia, const QString& ruta)
{
    if (!integrityCheck(copia).isEmpty())
        Lanzar(ErrNoEsBaseDatos, QFileInfo(copia).fileName());
    ConexionPropia con(abrirExistente(ruta));
    // The write is given up when a commit reaches the file between reading its version and locking it; the
    // copy goes in on the next try.
    for (int intento = 0; intento < 3; ++intento)
        if (escribirEncima(con.con, ruta, copia, versionDatos(con.con)))
            return;
    Lanzar(ErrBloqueado, QFileInfo(ruta).fileName());
}

// --- Transaccion --------------------------------------------------------------------------------------------

EsperaBloqueo::EsperaBloqueo(Database& bd, int ms) : bd_(bd)
{
    if (bd_.isOpen())
        sqlite3_busy_timeout(bd_.handle(), ms);
}

EsperaBloqueo::~EsperaBloqueo()
{
    if (bd_.isOpen())
        sqlite3_busy_timeout(bd_.handle(), kEsperaBloqueoMs);
}

Transaccion::Transaccion(Database& bd) : bd_(bd)
{
    bd_.beginTrans();
    nivel_ = bd_.transactionLevel();
}

Transaccion::~Transaccion()
{
    if (terminada_)
        return;
    try {
        if (bd_.isOpen() && bd_.transactionLevel() >= nivel_)
            bd_.rollback();
    } catch (...) {
        // A destructor must not throw; the engine has rolled back on its own if it could not.
    }
}

void Transaccion::commit()
{
    bd_.commitTrans();
    terminada_ = true;
}

} // namespace db
