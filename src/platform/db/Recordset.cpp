/*
 * Holds the behaviour record sets share: finding columns by name, buffering an edit and writing it
 * to the table, and deciding how a source string is opened. A write starts with addNew or edit,
 * goes through escribir for the fields set, and ends in update or cancelUpdate. Meanwhile modo
 * tells the stage, and buffer, cambiado and convertido run parallel to columnas. Writing needs
 * tabla, and columns without a field of it stay read-only. The public Recordset forwards to Impl,
 * mostly through abierto, which first checks that the record set and its connection are open.
 */
#include "platform/db/Recordset.h"

#include "platform/db/Database.h"
#include "platform/db/RecordsetImpl.h"

#include <sqlite3.h>

namespace db {

// --- shared behaviour ---------------------------------------------------------------------------------------

int Recordset::Impl::columna(const QString& nombre) const
{
    // Callers ask for the same few names again and again: an exact match on the names already asked is
    // cheaper than hashing or folding case.
    for (const auto& [n, i] : nombres_)
        if (n.size() == nombre.size() && n == nombre)
            return i;
    if (posiciones) {
        const auto it = posiciones->constFind(nombre);
        // A stored -1 counts as an answer too, so a name known to be missing is not searched for
        // again. nombres_ takes found names only, up to 64, which keeps its linear scan short.
        if (it != posiciones->constEnd()) {
            if (*it >= 0 && nombres_.size() < 64)
                nombres_.emplace_back(nombre, *it);
            return *it;
        }
    }
    // The first column wins when several have the same name; the others need the "Tabla.Campo"
    // form or their position.
    int encontrada = -1;
    for (size_t i = 0; i < columnas.size() && encontrada < 0; ++i)
        if (columnas[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            encontrada = static_cast<int>(i);
    // Tried only after the whole name has failed, so a column whose own name holds a dot is found
    // first. The split is at the first dot: "T.a.b" looks for column "a.b" of table "T".
    if (encontrada < 0 && nombre.contains(u'.')) {
        // "Tabla.Campo", as a join names two fields of the same name.
        const QString t = nombre.section(u'.', 0, 0), n = nombre.section(u'.', 1);
        for (size_t i = 0; i < columnas.size() && encontrada < 0; ++i)
            if (columnas[i].tabla.compare(t, Qt::CaseInsensitive) == 0 &&
                columnas[i].nombre.compare(n, Qt::CaseInsensitive) == 0)
                encontrada = static_cast<int>(i);
    }
    if (posiciones) {
        if (posiciones->size() >= 1024) // names built from data would grow it without end
            posiciones->clear();
        posiciones->insert(nombre, encontrada);
    }
    if (encontrada >= 0 && nombres_.size() < 64)
        nombres_.emplace_back(nombre, encontrada);
    return encontrada;
}

int Recordset::Impl::columnaObligada(const QString& nombre) const
{
    const int i = columna(nombre);
    if (i < 0)
        Lanzar(ErrCampoNoExiste, nombre);
    return i;
}

void Recordset::Impl::comprobarColumna(int posicion) const
{
    if (posicion < 0 || posicion >= static_cast<int>(columnas.size()))
        Lanzar(ErrCampoNoExiste, QString::number(posicion));
}

// While an edit is open the value comes from the buffer, so the caller reads back what was set
// and, after addNew, the defaults. Otherwise it comes from the current row, and having none is an
// error.
Variant Recordset::Impl::leer(int posicion)
{
    comprobarColumna(posicion);
    if (modo != ModoEdicion::Ninguno)
        return buffer[posicion];
    Variant v;
    if (!valor(posicion, v))
        Lanzar(ErrNoRegistroActual);
    return v;
}

// Changes the buffer only; nothing reaches the table before update.
void Recordset::Impl::escribir(int posicion, const Variant& v)
{
    comprobarColumna(posicion);
    if (modo == ModoEdicion::Ninguno)
        Lanzar(ErrSinEdicion);
    const ColumnaRs& col = columnas[posicion];
    // A column that maps to no field of the table, such as an expression, has nowhere to be
    // stored.
    if (col.campo < 0)
        Lanzar(ErrSoloLectura, col.nombre);
    const FieldDef& f = tabla->def.campos[col.campo];
    // Held as the field's type when it converts; otherwise as given, and Update refuses it.
    try {
        ValorSql s = ValorParaCampo(f, v);
        // A variant already of the field's type is kept as given instead of being rebuilt from the
        // converted value.
        const bool mismoTipo =
            (v.tipo() == TipoVariant::String && (f.tipo == TipoCampo::Text || f.tipo == TipoCampo::Memo)) ||
            (v.tipo() == TipoVariant::Long && f.tipo == TipoCampo::Long) ||
            (v.tipo() == TipoVariant::Boolean && f.tipo == TipoCampo::Boolean) ||
            (v.tipo() == TipoVariant::Double && f.tipo == TipoCampo::Double);
        buffer[posicion] = mismoTipo ? v : VariantDeCampo(s, f.tipo);
        // Moved from only now, because VariantDeCampo above still reads s.
        convertido[posicion] = std::move(s);
    } catch (const ErrorJurn&) {
        // Clearing an earlier conversion matters: with it empty, update converts this value again
        // and raises the field's error there. A stale one would be stored in place of the value
        // just set.
        buffer[posicion] = v;
        convertido[posicion].reset();
    }
    cambiado[posicion] = 1;
}

void Recordset::Impl::addNew()
{
    c->comprobarAbierta();
    if (!tabla)
        Lanzar(ErrSoloLectura);
    // The blank row is built on the first call and copied for later ones. Fields with a default
    // start with it, Boolean fields without one start as false, and everything else, expressions
    // included, starts as Null.
    if (nuevo_.size() != columnas.size()) {
        nuevo_.assign(columnas.size(), Variant::null());
        for (size_t i = 0; i < columnas.size(); ++i) {
            if (columnas[i].campo < 0)
                continue;
            const FieldDef& f = tabla->def.campos[columnas[i].campo];
            if (!f.valorPredeterminado.sinValor())
                nuevo_[i] = VariantDeCampo(ValorParaCampo(f, f.valorPredeterminado), f.tipo);
            else if (f.tipo == TipoCampo::Boolean)
                nuevo_[i] = Variant(false);
        }
    }
    // Overwrites the buffer without looking at modo, so an edit still pending is dropped.
    buffer = nuevo_;
    cambiado.assign(columnas.size(), 0);
    convertido.assign(columnas.size(), std::nullopt);
    modo = ModoEdicion::AltaNueva;
}

void Recordset::Impl::edit()
{
    c->comprobarAbierta();
    if (!tabla)
        Lanzar(ErrSoloLectura);
    const auto* f = fila();
    if (!f)
        Lanzar(ErrNoRegistroActual);
    // Works on a copy of the row, so cancelUpdate has nothing to restore.
    buffer = *f;
    cambiado.assign(columnas.size(), 0);
    convertido.assign(columnas.size(), std::nullopt);
    modo = ModoEdicion::Edicion;
}

void Recordset::Impl::cancelUpdate()
{
    if (modo == ModoEdicion::Ninguno)
        Lanzar(ErrSinEdicion);
    // The buffer may keep its old contents: it is read only while modo is not Ninguno.
    modo = ModoEdicion::Ninguno;
}

// Writes the pending row. modo goes back to Ninguno only once the statement has run, so when a
// value is refused the edit stays open with its buffer, and the caller can set the field again or
// cancel.
void Recordset::Impl::update()
{
    c->comprobarAbierta();
    if (modo == ModoEdicion::Ninguno)
        Lanzar(ErrSinEdicion);
    const TableDef& def = tabla->def;
    // The column holding each field (the last one, should two hold the same).
    std::vector<int> columnaDe(def.campos.size(), -1);
    // Fields the record set does not select keep -1, and both branches below must test for it
    // before indexing by column.
    for (size_t i = 0; i < columnas.size(); ++i)
        if (columnas[i].campo >= 0)
            columnaDe[columnas[i].campo] = static_cast<int>(i);

    QStringList nombres;
    std::vector<ValorSql> valores;
    // The value of a column as the field stores it: the one converted when it was set, or converted now
    // (which raises the field's error).
    auto valorDe = [&](int col, const FieldDef& f) {
        // Reusing the conversion made by escribir avoids doing it twice; an empty one means it
        // failed, or that the column was not set.
        return convertido[col] ? *convertido[col] : ValorParaCampo(f, buffer[col]);
    };
    if (modo == ModoEdicion::AltaNueva) {
        // Every field is checked: the ones set, the defaults of the others, Null for the rest.
        QByteArray escritos(static_cast<int>(def.campos.size()), '0');
        valores.reserve(def.campos.size());
        for (size_t fi = 0; fi < def.campos.size(); ++fi) {
            const FieldDef& f = def.campos[fi];
            const int col = columnaDe[fi];
            if (col >= 0 && cambiado[col]) {
                // Left out of the INSERT so that the engine assigns the number; an explicit value
                // is written like any other.
                if (f.autoIncremento && buffer[col].sinValor())
                    continue;
                valores.push_back(valorDe(col, f));
            } else if (!f.valorPredeterminado.sinValor() || f.tipo == TipoCampo::Boolean) {
                // Also reached when the record set does not select the field, so its default is
                // stored although the buffer never showed it.
                valores.push_back(ValorParaCampo(f, f.valorPredeterminado));
            } else {
                if (!f.autoIncremento)
                    ValorParaCampo(f, Variant::null()); // a required field left unset raises here
                continue;
            }
            escritos[static_cast<int>(fi)] = '1';
        }
        // escritos has one mark per table field and is the key of the cached INSERT. With three
        // fields of which the first and third are written it is "101", and the statement names
        // those two with two placeholders. Later rows that write the same fields reuse the entry.
        auto it = sqlAlta_.find(escritos);
        if (it == sqlAlta_.end()) {
            QString sql;
            // SQLite does not accept an empty column list, so a row with nothing to write needs
            // this form.
            if (valores.empty()) {
                sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Corchetes(tabla->nombre));
            } else {
                QStringList marcas;
                for (size_t fi = 0; fi < def.campos.size(); ++fi) {
                    // Walks the fields in the same order as the loop that filled valores; the
                    // placeholders have no numbers, so order alone pairs names with values.
                    if (escritos[static_cast<int>(fi)] == '1') {
                        nombres << Corchetes(def.campos[fi].nombre);
                        marcas << QStringLiteral("?");
                    }
                }
                sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(Corchetes(tabla->nombre), nombres.join(u','), marcas.join(u','));
            }
            it = sqlAlta_.insert(escritos, Alta{sql, {}});
        }
        {
            // The inner block ends the life of q before trasInsertar is called.
            Consulta q(*c, it->sql, it->st);
            q.enlazar(valores);
            q.paso();
        }
        // Must be read before anything else inserts through this connection, since SQLite keeps
        // only the latest rowid.
        const int64_t rowid = sqlite3_last_insert_rowid(c->con());
        // The edit is closed and ultimo set before trasInsertar, so that call already finds the
        // record set out of edit mode.
        modo = ModoEdicion::Ninguno;
        ultimo = rowid;
        trasInsertar(rowid);
        return;
    }

    const auto rowid = rowidActual();
    if (!rowid)
        Lanzar(ErrNoRegistroActual);
    for (size_t fi = 0; fi < def.campos.size(); ++fi) {
        const int col = columnaDe[fi];
        if (col < 0 || !cambiado[col])
            continue;
        // The value is added first, so the list's new size is its placeholder number: two changed
        // fields become ?1 and ?2, and the rowid added after the loop becomes ?3.
        valores.push_back(valorDe(col, def.campos[fi]));
        nombres << QStringLiteral("%1 = ?%2").arg(Corchetes(def.campos[fi].nombre)).arg(valores.size());
    }
    // With no field changed no statement runs, yet the edit still closes and the row still counts
    // as the last modified.
    if (!nombres.isEmpty()) {
        valores.push_back(ValorSql::deEntero(*rowid));
        const int n = c->ejecutar(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                      .arg(Corchetes(tabla->nombre), nombres.join(u','))
                                      .arg(valores.size()),
                                  valores);
        if (n == 0)
            Lanzar(ErrRegistroEliminado); // by another copy or another record set, since it was read
    }
    modo = ModoEdicion::Ninguno;
    ultimo = *rowid;
    trasActualizar(*rowid);
}

void Recordset::Impl::deleteRecord()
{
    c->comprobarAbierta();
    if (!tabla)
        Lanzar(ErrSoloLectura);
    // Any pending edit or new row is dropped first; what gets deleted is the current row, never
    // the buffer.
    modo = ModoEdicion::Ninguno;
    const auto rowid = rowidActual();
    if (!rowid)
        Lanzar(ErrNoRegistroActual);
    c->ejecutar(QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(Corchetes(tabla->nombre)),
                {ValorSql::deEntero(*rowid)});
    trasBorrar();
}

// Gives the declared type when the column has one. For an expression the answer depends on the
// value at hand, so it may be Long on one row and Text on another where it is Null; with no
// current row it is Text.
TipoCampo Recordset::Impl::tipoColumna(int posicion)
{
    comprobarColumna(posicion);
    if (columnas[posicion].tipo)
        return *columnas[posicion].tipo;
    // An expression: by the kind of value it holds.
    const auto* f = modo != ModoEdicion::Ninguno ? &buffer : fila();
    if (f) {
        switch ((*f)[posicion].tipo()) {
        case TipoVariant::Long:
            return TipoCampo::Long;
        case TipoVariant::Double:
            return TipoCampo::Double;
        default:
            break;
        }
    }
    return TipoCampo::Text;
}

// --- opening --------------------------------------------------------------------------------------------

namespace {

// Tells SQL text from the name of a table or saved query. The keyword must be followed by
// something other than a letter or digit, so "SELECTOS" is a name, and so is "SELECT" alone.
bool pareceSql(const QString& t)
{
    static const char* const inicios[] = {"SELECT", "TRANSFORM", "PARAMETERS", "WITH", "VALUES"};
    if (t.startsWith(u'('))
        return true;
    for (const char* i : inicios) {
        const int n = static_cast<int>(qstrlen(i));
        if (t.size() > n && t.left(n).compare(QLatin1String(i), Qt::CaseInsensitive) == 0 &&
            !t.at(n).isLetterOrNumber())
            return true;
    }
    return false;
}

} // namespace

// Opens a source by trying, in order, SQL text, a table and a saved query. The last argument of
// AbrirConsulta is true for SQL given by the caller and false for the statements built here.
std::unique_ptr<Recordset::Impl> AbrirRecordset(const std::shared_ptr<Conexion>& c, const QString& origen,
                                                TipoRecordset tipo, const std::vector<Variant>& parametros)
{
    const QString t = origen.trimmed();
    if (pareceSql(t)) {
        // The table kind works on a stored table, so a query cannot be opened that way.
        if (tipo == TipoRecordset::Tabla)
            Lanzar(ErrOperacionNoAdmitida, origen);
        return AbrirConsulta(c, t, tipo, parametros, true);
    }
    QString nombre = t;
    if (nombre.startsWith(u'[') && nombre.endsWith(u']'))
        nombre = nombre.mid(1, nombre.size() - 2);
    // These two names are reported as missing before the database is asked, in any letter case and
    // with or without brackets.
    if (nombre.compare(QLatin1String(kTablaCampos), Qt::CaseInsensitive) == 0 ||
        nombre.compare(QLatin1String(kTablaIndices), Qt::CaseInsensitive) == 0)
        Lanzar(ErrTablaNoExiste, nombre);
    auto info = c->info(nombre);
    if (tipo == TipoRecordset::Tabla) {
        if (!info)
            Lanzar(ErrTablaNoExiste, nombre);
        return AbrirTabla(c, std::move(info));
    }
    // A table is looked up before a saved query and read through its own list of fields rather
    // than "*".
    if (info)
        return AbrirConsulta(c, QStringLiteral("SELECT %1 FROM %2").arg(info->listaCampos, Corchetes(info->nombre)),
                             tipo, parametros, false);
    // A saved query.
    if (c->entero(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'view' AND name = ?1 COLLATE NOCASE"),
                  {ValorSql::deTexto(nombre)}) == 0)
        Lanzar(ErrTablaNoExiste, nombre);
    return AbrirConsulta(c, QStringLiteral("SELECT * FROM %1").arg(Database::quoteIdentifier(nombre)), tipo, parametros,
                         false);
}

// --- rowid of a one-table query -----------------------------------------------------------------------

namespace {

struct Token
{
    QString texto; // words upper-cased
    // Half-open offsets into the source text; they recover a word in its original case, which
    // texto loses.
    int inicio, fin;
    int nivel;    // parenthesis depth
    bool palabra; // a bare word
    bool nombre;  // a word or a quoted/bracketed name
};

// Splits SQL just far enough for SqlConRowid. Spaces and comments give no token, and a quoted text
// or name is a single one, so keywords or parentheses inside it are not mistaken for syntax.
std::vector<Token> tokens(const QString& s)
{
    std::vector<Token> r;
    int nivel = 0;
    int i = 0;
    const int n = static_cast<int>(s.size());
    while (i < n) {
        const QChar ch = s.at(i);
        if (ch.isSpace()) {
            ++i;
        } else if (ch == u'-' && i + 1 < n && s.at(i + 1) == u'-') {
            while (i < n && s.at(i) != u'\n')
                ++i;
        } else if (ch == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
            const int e = s.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
        } else if (ch == u'\'' || ch == u'"' || ch == u'`' || ch == u'[') {
            const QChar cierre = ch == u'[' ? QChar(u']') : ch;
            int j = i + 1;
            while (j < n) {
                if (s.at(j) == cierre) {
                    // A doubled quote stands for the quote itself, so 'it''s' is one token.
                    // Brackets have no such escape: the first "]" closes the name.
                    if (cierre != u']' && j + 1 < n && s.at(j + 1) == cierre) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // The delimiters stay in texto. Only a single-quoted token is not a name, being a
            // string.
            r.push_back({s.mid(i, j - i + 1), i, j + 1, nivel, false, ch != u'\''});
            i = j + 1;
        } else if (ch.isLetterOrNumber() || ch == u'_' || ch == u'$') {
            int j = i;
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == u'_' || s.at(j) == u'$'))
                ++j;
            r.push_back({s.mid(i, j - i).toUpper(), i, j, nivel, true, true});
            i = j;
        } else {
            // Both parentheses carry the depth outside them: in "a(b)c", b is at 1 and everything
            // else at 0.
            if (ch == u')')
                --nivel;
            r.push_back({QString(ch), i, i + 1, nivel, false, false});
            if (ch == u'(')
                ++nivel;
            ++i;
        }
    }
    return r;
}

} // namespace

// Adds the table's rowid to a one-table SELECT, so a result row can be traced to its table row:
// "SELECT a FROM T WHERE b" becomes "SELECT a , T.rowid FROM T WHERE b". Gives nullopt for a shape
// it does not handle. tabla may already be set by then, so use it only when there is a result.
std::optional<QString> SqlConRowid(const QString& sql, QString& tabla)
{
    const auto t = tokens(sql);
    if (t.empty() || t[0].texto != QLatin1String("SELECT"))
        return std::nullopt;
    // With these words a result row need not be one row of one table, so it has no rowid to offer.
    static const QStringList prohibidas = {
        QStringLiteral("GROUP"),     QStringLiteral("HAVING"), QStringLiteral("UNION"),    QStringLiteral("EXCEPT"),
        QStringLiteral("INTERSECT"), QStringLiteral("WINDOW"), QStringLiteral("DISTINCT"), QStringLiteral("VALUES")};
    static const QStringList agregados = {
        QStringLiteral("COUNT"),        QStringLiteral("SUM"),   QStringLiteral("AVG"),
        QStringLiteral("MIN"),          QStringLiteral("MAX"),   QStringLiteral("TOTAL"),
        QStringLiteral("GROUP_CONCAT"), QStringLiteral("FIRST"), QStringLiteral("LAST")};
    int from = -1;
    for (size_t i = 0; i < t.size(); ++i) {
        // Only bare words outside parentheses count: a subquery may group or have its own FROM,
        // and a column written [Group] is just a name.
        if (t[i].nivel != 0 || !t[i].palabra)
            continue;
        if (prohibidas.contains(t[i].texto))
            return std::nullopt;
        if (from < 0 && t[i].texto == QLatin1String("FROM"))
            from = static_cast<int>(i);
        // The parenthesis tells a call from a column: "SELECT Total FROM T" passes, "SELECT
        // Total(a) FROM T" does not.
        if (from < 0 && agregados.contains(t[i].texto) && i + 1 < t.size() && t[i + 1].texto == QLatin1String("("))
            return std::nullopt;
    }
    // A subquery after FROM starts with a parenthesis, which is not a name, and ends here.
    if (from < 0 || from + 1 >= static_cast<int>(t.size()) || !t[from + 1].nombre)
        return std::nullopt;
    size_t k = from + 1;
    const Token& nombreTabla = t[k++];
    QString referencia = nombreTabla.texto;
    // tabla gets the bare name, while referencia keeps any delimiters because it goes back into
    // the SQL: [Mis Datos] gives "Mis Datos" for the first and "[Mis Datos]" for the second.
    tabla = nombreTabla.palabra ? sql.mid(nombreTabla.inicio, nombreTabla.fin - nombreTabla.inicio)
                                : nombreTabla.texto.mid(1, nombreTabla.texto.size() - 2);
    if (nombreTabla.palabra)
        referencia = sql.mid(nombreTabla.inicio, nombreTabla.fin - nombreTabla.inicio);
    static const QStringList finales = {QStringLiteral("WHERE"), QStringLiteral("ORDER"), QStringLiteral("LIMIT")};
    if (k < t.size() && t[k].texto == QLatin1String("AS"))
        ++k;
    // Once a table has an alias, SQLite knows it by that name only, so "FROM T AS x" needs
    // x.rowid. WHERE, ORDER and LIMIT end the table's part and must not be taken for an alias.
    if (k < t.size() && t[k].nombre && !(t[k].palabra && finales.contains(t[k].texto))) {
        const Token& alias = t[k++];
        referencia = alias.palabra ? sql.mid(alias.inicio, alias.fin - alias.inicio) : alias.texto;
    }
    if (k < t.size() && t[k].texto != QLatin1String(";") && !(t[k].palabra && finales.contains(t[k].texto)))
        return std::nullopt; // a join, a list of tables, a schema-qualified name
    // The rowid goes last in the list, so the columns asked for keep their positions.
    return sql.left(t[from].inicio) + QStringLiteral(", ") + referencia + QStringLiteral(".rowid ") +
           sql.mid(t[from].inicio);
}

// --- Recordset ------------------------------------------------------------------------------------------

namespace {

// The gate of the public methods that need an open record set: it raises an error when this one is
// closed or its connection is, and after it d can be used directly.
Recordset::Impl& abierto(const std::unique_ptr<Recordset::Impl>& d)
{
    if (!d)
        Lanzar(ErrMotor, QStringLiteral("el recordset está cerrado"));
    d->c->comprobarAbierta();
    return *d;
}

} // namespace

Recordset::Recordset() = default;
Recordset::Recordset(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Recordset::~Recordset()
{
    close();
}
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&& otro) noexcept
{
    // The record set held until now is closed before taking the other's. Without the self check,
    // close would destroy the very object to be kept.
    if (this != &otro) {
        close();
        d = std::move(otro.d);
    }
    return *this;
}

TipoRecordset Recordset::tipo() const
{
    // Answers on a closed record set too, with Dynaset, instead of raising an error.
    return d ? d->tipo : TipoRecordset::Dynaset;
}
bool Recordset::isOpen() const
{
    return d != nullptr;
}

void Recordset::close()
{
    // Closing twice does no harm, which the destructor relies on after an explicit close.
    if (d) {
        d->cerrar();
        d.reset();
    }
}

void Recordset::moveFirst()
{
    abierto(d).moveFirst();
}
void Recordset::moveLast()
{
    abierto(d).moveLast();
}
void Recordset::moveNext()
{
    abierto(d).moveNext();
}
void Recordset::movePrevious()
{
    abierto(d).movePrevious();
}
bool Recordset::bof() const
{
    return abierto(d).bof();
}
bool Recordset::eof() const
{
    return abierto(d).eof();
}
long Recordset::recordCount() const
{
    return abierto(d).recordCount();
}
long Recordset::absolutePosition() const
{
    return abierto(d).absolutePosition();
}
void Recordset::setAbsolutePosition(long posicion)
{
    abierto(d).setAbsolutePosition(posicion);
}

// Position over count: position 2 of 4 records gives 50. A negative position or an empty record
// set gives 0, which also avoids dividing by zero.
double Recordset::percentPosition() const
{
    const long p = abierto(d).absolutePosition();
    const long n = d->recordCount();
    if (p < 0 || n <= 0)
        return 0;
    return 100.0 * static_cast<double>(p) / static_cast<double>(n);
}

void Recordset::requery()
{
    abierto(d).requery();
}
QString Recordset::index() const
{
    return abierto(d).index();
}
void Recordset::setIndex(const QString& nombreIndice)
{
    abierto(d).setIndex(nombreIndice);
}
void Recordset::seek(const QString& comparacion, const std::vector<Variant>& valores)
{
    abierto(d).seek(comparacion, valores);
}
bool Recordset::noMatch() const
{
    return abierto(d).noMatch();
}
QString Recordset::bookmark() const
{
    return abierto(d).bookmark();
}
void Recordset::setBookmark(const QString& marca)
{
    abierto(d).setBookmark(marca);
}

// The mark of the row last written by update, whether added or edited; it need not be the current
// row. Raises an error until something has been written.
QString Recordset::lastModified() const
{
    auto& i = abierto(d);
    if (!i.ultimo)
        Lanzar(ErrNoRegistroActual);
    return i.marcaDeRowid(*i.ultimo);
}

void Recordset::addNew()
{
    abierto(d).addNew();
}
void Recordset::edit()
{
    abierto(d).edit();
}
void Recordset::update()
{
    abierto(d).update();
}
void Recordset::cancelUpdate()
{
    abierto(d).cancelUpdate();
}
void Recordset::deleteRecord()
{
    abierto(d).deleteRecord();
}
ModoEdicion Recordset::editMode() const
{
    // A closed record set has no edit, so this answers Ninguno rather than raising an error.
    return d ? d->modo : ModoEdicion::Ninguno;
}

int Recordset::fieldCount() const
{
    return static_cast<int>(abierto(d).columnas.size());
}

QString Recordset::fieldName(int posicion) const
{
    // The check must come first, as the index below is not checked again.
    abierto(d).comprobarColumna(posicion);
    return d->columnas[posicion].nombre;
}

TipoCampo Recordset::fieldType(int posicion) const
{
    return abierto(d).tipoColumna(posicion);
}
bool Recordset::fieldExists(const QString& nombre) const
{
    return abierto(d).columna(nombre) >= 0;
}
// An unknown name raises ErrCampoNoExiste; fieldExists asks the same question without an error.
Variant Recordset::field(const QString& nombre) const
{
    auto& i = abierto(d);
    return i.leer(i.columnaObligada(nombre));
}
Variant Recordset::field(int posicion) const
{
    return abierto(d).leer(posicion);
}
// Needs an addNew or edit before it. A value the field cannot hold raises no error here but in
// update.
void Recordset::setField(const QString& nombre, const Variant& valor)
{
    auto& i = abierto(d);
    i.escribir(i.columnaObligada(nombre), valor);
}
void Recordset::setField(int posicion, const Variant& valor)
{
    abierto(d).escribir(posicion, valor);
}

} // namespace db
