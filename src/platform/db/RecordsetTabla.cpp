// The Tabla record set: a table in the order of its current index. It never loads the table: every move
// and seek is one keyset query (WHERE (k1,k2,rowid) > (?,?,?) ORDER BY k1,k2,rowid LIMIT 1), a few when
// the key holds Nulls, which sort first.
#include "platform/db/CeldasSql.h"
#include "platform/db/RecordsetImpl.h"

#include <sqlite3.h>

namespace db {

// What walking one index takes: its key, the texts of its queries and their statements. Built once for each
// index of a table's definition and shared by the record sets opened on it (InfoTabla::formas).
struct FormaIndice
{
    struct Memo
    {
        QString sql;
        SentenciaGuardada st;
    };
    QString nombre;
    bool unico = false;
    std::vector<int> clave;          // fields of the index
    std::vector<FieldDef> relajados; // for converting sought values
    std::vector<QString> columnas;   // each component of the walking key bracketed, the rowid last
    QString base;                    // "SELECT <fields>,rowid FROM [T] "
    QString ordenAsc, ordenDesc;
    QHash<quint64, Memo> memo; // the queries by their shape (ImplTabla::clave)
};

namespace {

FormaIndice ConstruirForma(const InfoTabla& tabla, const IndexDef& i)
{
    FormaIndice f;
    f.nombre = i.nombre;
    f.unico = i.unico || i.primario;
    for (const auto& nombre : i.campos) {
        for (size_t c = 0; c < tabla.def.campos.size(); ++c) {
            if (tabla.def.campos[c].nombre.compare(nombre, Qt::CaseInsensitive) == 0) {
                f.clave.push_back(static_cast<int>(c));
                // A sought value is converted to the field's type but not checked like a write.
                FieldDef r = tabla.def.campos[c];
                r.requerido = false;
                r.permitirLongitudCero = true;
                r.tamano = 0;
                f.relajados.push_back(r);
            }
        }
    }
    for (int c : f.clave)
        f.columnas.push_back(Corchetes(tabla.def.campos[c].nombre));
    f.columnas.push_back(QStringLiteral("rowid"));
    QStringList asc, desc;
    for (const QString& c : f.columnas) {
        asc << c;
        desc << c + QStringLiteral(" DESC");
    }
    f.base = QStringLiteral("SELECT %1,rowid FROM %2 ").arg(tabla.listaCampos, Corchetes(tabla.nombre));
    f.ordenAsc = QStringLiteral(" ORDER BY ") + asc.join(u',');
    f.ordenDesc = QStringLiteral(" ORDER BY ") + desc.join(u',');
    return f;
}

class ImplTabla final : public Recordset::Impl
{
public:
    ImplTabla(std::shared_ptr<Conexion> con, std::shared_ptr<const InfoTabla> info)
        : Impl(std::move(con), TipoRecordset::Tabla)
    {
        tabla = std::move(info);
        const TableDef& def = tabla->def;
        columnas.reserve(def.campos.size());
        for (size_t i = 0; i < def.campos.size(); ++i)
            columnas.push_back({def.campos[i].nombre, tabla->nombre, def.campos[i].tipo, static_cast<int>(i)});
        posiciones = tabla->posiciones; // the columns are the table's fields, in order
        if (const IndexDef* primero = def.primerIndice())
            ponerIndice(*primero);
        else
            ponerIndice(IndexDef{});
    }

    // --- moves --------------------------------------------------------------------------------------
    void moveFirst() override
    {
        cancelarEdicion();
        posicionado_ = true;
        if (!extremo(true))
            Lanzar(ErrNoRegistroActual);
    }

    void moveLast() override
    {
        cancelarEdicion();
        posicionado_ = true;
        if (!extremo(false))
            Lanzar(ErrNoRegistroActual);
    }

    void moveNext() override
    {
        cancelarEdicion();
        asegurar();
        if (eof_)
            Lanzar(ErrNoRegistroActual);
        if (!enFila_ && !borrada_) { // before the first
            if (!extremo(true))
                eof_ = true;
            return;
        }
        if (!adelante(claveActual_, false))
            pasado(true);
    }

    void movePrevious() override
    {
        cancelarEdicion();
        asegurar();
        if (bof_)
            Lanzar(ErrNoRegistroActual);
        if (!enFila_ && !borrada_) { // after the last
            if (!extremo(false))
                bof_ = true;
            return;
        }
        if (!atras(claveActual_, false))
            pasado(false);
    }

    bool bof() override
    {
        asegurar();
        return bof_;
    }

    bool eof() override
    {
        asegurar();
        return eof_;
    }

    long recordCount() override
    {
        return static_cast<long>(c->entero(QStringLiteral("SELECT count(*) FROM %1").arg(Corchetes(tabla->nombre))));
    }

    long absolutePosition() override
    {
        asegurar();
        if (!enFila_)
            return -1;
        // Rows before the current one in index order; Nulls sort first.
        QStringList terminos;
        std::vector<ValorSql> valores;
        for (size_t i = 0; i < claveActual_.size(); ++i) {
            if (claveActual_[i].esNulo())
                continue;
            std::vector<ValorSql> v;
            QString t = prefijo(claveActual_, i, v);
            const QString col = columnaClave(i);
            v.push_back(claveActual_[i]);
            t += QStringLiteral("(%1 < ?").arg(col);
            t += anulable(i) ? QStringLiteral(" OR %1 IS NULL)").arg(col) : QStringLiteral(")");
            terminos << t;
            valores.insert(valores.end(), v.begin(), v.end());
        }
        if (terminos.isEmpty())
            return 0;
        return static_cast<long>(c->entero(
            QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(Corchetes(tabla->nombre), terminos.join(" OR ")),
            valores));
    }

    void setAbsolutePosition(long posicion) override
    {
        cancelarEdicion();
        posicionado_ = true;
        if (posicion < 0 || !ejecutar(forma_->base + orden(true) + QStringLiteral(" LIMIT 1 OFFSET ?1"),
                                      {ValorSql::deEntero(posicion)}))
            Lanzar(ErrNoRegistroActual);
    }

    void requery() override
    {
        cancelarEdicion();
        posicionado_ = false;
        enFila_ = borrada_ = bof_ = eof_ = false;
        noMatch_ = false;
    }

    QString bookmark() override
    {
        asegurar();
        if (!enFila_)
            Lanzar(ErrNoRegistroActual);
        return QString::number(rowid_);
    }

    void setBookmark(const QString& marca) override
    {
        cancelarEdicion();
        bool ok = false;
        const qint64 r = marca.toLongLong(&ok);
        posicionado_ = true;
        if (!ok || !porRowid(r))
            Lanzar(ErrNoRegistroActual);
    }

    QString marcaDeRowid(int64_t rowid) override { return QString::number(rowid); }

    // --- index and seek -------------------------------------------------------------------------------
    QString index() const override { return forma_->nombre; }

    void setIndex(const QString& nombre) override
    {
        const IndexDef* i = tabla->def.indice(nombre);
        if (!i)
            Lanzar(ErrIndiceNoExiste, nombre);
        cancelarEdicion();
        if (i->nombre != forma_->nombre) // the same index again keeps its key and its texts
            ponerIndice(*i);
        noMatch_ = false;
        if (enFila_)
            porRowid(rowid_);
        else
            requery();
    }

    void seek(const QString& comparacion, const std::vector<Variant>& valores) override
    {
        cancelarEdicion();
        if (forma_->clave.empty())
            Lanzar(ErrIndiceNoExiste, QString());
        if (valores.empty() || valores.size() > forma_->clave.size())
            Lanzar(ErrTipoCampo, forma_->nombre);
        std::vector<ValorSql> k;
        k.reserve(valores.size());
        for (size_t i = 0; i < valores.size(); ++i)
            k.push_back(ValorParaCampo(forma_->relajados[i], valores[i]));
        const QString op = comparacion.trimmed();
        posicionado_ = true;
        bool hallado = false;
        if (op == QLatin1String("="))
            hallado = igual(k);
        else if (op == QLatin1String(">="))
            hallado = adelante(k, true);
        else if (op == QLatin1String(">"))
            hallado = adelante(k, false);
        else if (op == QLatin1String("<="))
            hallado = atras(k, true);
        else if (op == QLatin1String("<"))
            hallado = atras(k, false);
        else
            Lanzar(ErrSintaxisSql, comparacion);
        noMatch_ = !hallado;
        if (!hallado) {
            enFila_ = borrada_ = false;
            bof_ = false;
            eof_ = true;
        }
    }

    bool noMatch() const override { return noMatch_; }

    // --- current record -----------------------------------------------------------------------------
    const std::vector<Variant>* fila() override
    {
        asegurar();
        if (!enFila_)
            return nullptr;
        if (!filaHecha_) {
            const auto& campos = tabla->def.campos;
            valores_.resize(campos.size());
            for (size_t i = 0; i < campos.size(); ++i)
                valores_[i] = fila_.variant(i, campos[i].tipo);
            filaHecha_ = true;
        }
        return &valores_;
    }

    bool valor(int posicion, Variant& v) override
    {
        asegurar();
        if (!enFila_)
            return false;
        const auto i = static_cast<size_t>(posicion);
        v = filaHecha_ ? valores_[i] : fila_.variant(i, tabla->def.campos[i].tipo);
        return true;
    }

    std::optional<int64_t> rowidActual() override
    {
        asegurar();
        if (!enFila_)
            return std::nullopt;
        return rowid_;
    }

    // After AddNew the record that was current stays current.
    void trasInsertar(int64_t) override {}

    void trasActualizar(int64_t rowid) override
    {
        if (!porRowid(rowid)) {
            enFila_ = false;
            borrada_ = true;
        }
    }

    void trasBorrar() override
    {
        enFila_ = false;
        borrada_ = true; // the key stays, so that a move finds the neighbours
    }

private:
    void ponerIndice(const IndexDef& i)
    {
        std::shared_ptr<FormaIndice>& forma = tabla->formas[i.nombre];
        if (!forma)
            forma = std::make_shared<FormaIndice>(ConstruirForma(*tabla, i));
        forma_ = forma;
    }

    // Component i of the walking key: an index field, the rowid last.
    const QString& columnaClave(size_t i) const { return forma_->columnas[i]; }

    bool anulable(size_t i) const { return i < forma_->clave.size() && tabla->anulable(forma_->clave[i]); }

    const QString& orden(bool ascendente) const { return ascendente ? forma_->ordenAsc : forma_->ordenDesc; }

    // "k0 = ? AND k1 IS NULL AND " for the first n components; the bound values go to `valores`, in the
    // order of the unnumbered markers.
    QString prefijo(const std::vector<ValorSql>& k, size_t n, std::vector<ValorSql>& valores) const
    {
        QString t;
        for (size_t i = 0; i < n; ++i) {
            if (k[i].esNulo()) {
                t += columnaClave(i) + QStringLiteral(" IS NULL AND ");
            } else {
                valores.push_back(k[i]);
                t += columnaClave(i) + QStringLiteral(" = ? AND ");
            }
        }
        return t;
    }

    // The first row of the query, made current; false when there is none.
    bool ejecutar(const QString& sql, const std::vector<ValorSql>& valores)
    {
        Consulta q(*c, sql);
        return ejecutar(q, valores);
    }

    using Memo = FormaIndice::Memo;

    bool ejecutar(Memo& m, const std::vector<ValorSql>& valores)
    {
        Consulta q(*c, m.sql, m.st);
        return ejecutar(q, valores);
    }

    bool ejecutar(Consulta& q, const std::vector<ValorSql>& valores)
    {
        q.enlazar(valores);
        if (!q.paso())
            return false;
        cargar(q.st());
        return true;
    }

    // The row is kept as the engine gave it; its values are made when they are read (a seek that only checks
    // for a match reads none).
    void cargar(sqlite3_stmt* st)
    {
        const int n = static_cast<int>(tabla->def.campos.size());
        fila_.clear();
        fila_.anadir(st, n);
        filaHecha_ = false;
        rowid_ = sqlite3_column_int64(st, n);
        claveActual_.resize(forma_->clave.size() + 1);
        for (size_t i = 0; i < forma_->clave.size(); ++i)
            claveActual_[i] = LeerCrudo(st, forma_->clave[i]);
        claveActual_.back() = ValorSql::deEntero(rowid_);
        enFila_ = true;
        borrada_ = bof_ = eof_ = false;
    }

    // Opening reads nothing; the first look at the position goes to the first record.
    void asegurar()
    {
        if (posicionado_)
            return;
        posicionado_ = true;
        extremo(true);
    }

    // First (or last) record; with none, both BOF and EOF.
    bool extremo(bool primero)
    {
        Memo& sql = primero ? memoSql(100, [&] { return forma_->base + orden(true) + QStringLiteral(" LIMIT 1"); })
                            : memoSql(101, [&] { return forma_->base + orden(false) + QStringLiteral(" LIMIT 1"); });
        if (ejecutar(sql, {}))
            return true;
        enFila_ = borrada_ = false;
        bof_ = eof_ = true;
        return false;
    }

    // A move went past the end (or the start): with no records left at all, both are true.
    void pasado(bool alFinal)
    {
        enFila_ = borrada_ = false;
        (alFinal ? eof_ : bof_) = true;
        const bool vacia =
            c->entero(
                QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 LIMIT 1)").arg(Corchetes(tabla->nombre))) == 0;
        if (vacia)
            bof_ = eof_ = true;
    }

    bool porRowid(int64_t r)
    {
        return ejecutar(memoSql(102, [&] { return forma_->base + QStringLiteral("WHERE rowid = ?1"); }),
                        {ValorSql::deEntero(r)});
    }

    static bool sinNulos(const std::vector<ValorSql>& k, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            if (k[i].esNulo())
                return false;
        return true;
    }

    // The values bound by prefijo(): the non-Null ones of the first n components.
    static std::vector<ValorSql> valoresPrefijo(const std::vector<ValorSql>& k, size_t n)
    {
        std::vector<ValorSql> v;
        v.reserve(n + 1);
        for (size_t i = 0; i < n; ++i)
            if (!k[i].esNulo())
                v.push_back(k[i]);
        return v;
    }

    QString donde(const QString& condicion, bool ascendente) const
    {
        return forma_->base + QStringLiteral("WHERE ") + condicion + orden(ascendente) + QStringLiteral(" LIMIT 1");
    }

    // Rows whose first n components equal the key's.
    bool igual(const std::vector<ValorSql>& k, bool ascendente = true)
    {
        const size_t n = k.size();
        return ejecutar(memoSql(clave(ascendente ? 1 : 2, k, n),
                                [&] {
                                    std::vector<ValorSql> v;
                                    return donde(prefijo(k, n, v).chopped(5), ascendente);
                                }),
                        valoresPrefijo(k, n));
    }

    QString filaValores(size_t n, const char* op) const
    {
        if (n == 1)
            return QStringLiteral("%1 %2 ?").arg(columnaClave(0), QLatin1String(op));
        QStringList cols, marcas;
        for (size_t i = 0; i < n; ++i) {
            cols << columnaClave(i);
            marcas << QStringLiteral("?");
        }
        return QStringLiteral("(%1) %2 (%3)").arg(cols.join(u','), QLatin1String(op), marcas.join(u','));
    }

    // The first row after the key (from it, with `incluir`) in index order. The key is either index
    // values (a seek, maybe partial) or the whole key of a record plus its rowid (a move).
    bool adelante(const std::vector<ValorSql>& k, bool incluir)
    {
        if (k.size() == forma_->clave.size() + 1) {
            // Same index key, later rowid; then past that key. A unique key without Nulls has no
            // duplicates to look through.
            const size_t n = forma_->clave.size();
            if (!(forma_->unico && sinNulos(k, n)) || n == 0) {
                auto v = valoresPrefijo(k, n);
                v.push_back(k.back());
                if (ejecutar(memoSql(clave(3, k, n),
                                     [&] {
                                         std::vector<ValorSql> x;
                                         return donde(prefijo(k, n, x) + QStringLiteral("rowid > ?"), true);
                                     }),
                             v))
                    return true;
            }
            if (n == 0)
                return false;
            return adelante(std::vector<ValorSql>(k.begin(), k.end() - 1), false);
        }
        const size_t m = k.size();
        if (sinNulos(k, m)) {
            // A row value: a row whose first differing component is Null sorts before the key and is
            // left out by the comparison, as it should be.
            return ejecutar(memoSql(clave(incluir ? 4 : 5, k, m),
                                    [&] { return donde(filaValores(m, incluir ? ">=" : ">"), true); }),
                            k);
        }
        if (incluir && igual(k))
            return true;
        for (size_t i = m; i-- > 0;) {
            auto v = valoresPrefijo(k, i);
            if (!k[i].esNulo())
                v.push_back(k[i]);
            if (ejecutar(memoSql(clave(6, k, i + 1),
                                 [&] {
                                     std::vector<ValorSql> x;
                                     return donde(
                                         prefijo(k, i, x) + columnaClave(i) +
                                             (k[i].esNulo() ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" > ?")),
                                         true);
                                 }),
                         v))
                return true;
        }
        return false;
    }

    // The last row before the key (up to it, with `incluir`) in index order.
    bool atras(const std::vector<ValorSql>& k, bool incluir)
    {
        if (k.size() == forma_->clave.size() + 1) {
            const size_t n = forma_->clave.size();
            if (!(forma_->unico && sinNulos(k, n)) || n == 0) {
                auto v = valoresPrefijo(k, n);
                v.push_back(k.back());
                if (ejecutar(memoSql(clave(7, k, n),
                                     [&] {
                                         std::vector<ValorSql> x;
                                         return donde(prefijo(k, n, x) + QStringLiteral("rowid < ?"), false);
                                     }),
                             v))
                    return true;
            }
            if (n == 0)
                return false;
            return atras(std::vector<ValorSql>(k.begin(), k.end() - 1), false);
        }
        const size_t m = k.size();
        bool sinAnulables = sinNulos(k, m);
        for (size_t i = 0; i < m && sinAnulables; ++i)
            sinAnulables = !anulable(i);
        if (sinAnulables)
            return ejecutar(memoSql(clave(incluir ? 8 : 9, k, m),
                                    [&] { return donde(filaValores(m, incluir ? "<=" : "<"), false); }),
                            k);
        if (incluir && igual(k, false))
            return true;
        for (size_t i = m; i-- > 0;) {
            if (k[i].esNulo())
                continue; // nothing sorts before Null
            auto v = valoresPrefijo(k, i);
            auto menor = v;
            menor.push_back(k[i]);
            if (ejecutar(memoSql(clave(10, k, i + 1),
                                 [&] {
                                     std::vector<ValorSql> x;
                                     return donde(prefijo(k, i, x) + columnaClave(i) + QStringLiteral(" < ?"), false);
                                 }),
                         menor))
                return true;
            if (anulable(i) &&
                ejecutar(memoSql(clave(11, k, i + 1),
                                 [&] {
                                     std::vector<ValorSql> x;
                                     return donde(prefijo(k, i, x) + columnaClave(i) + QStringLiteral(" IS NULL"),
                                                  false);
                                 }),
                         v))
                return true;
        }
        return false;
    }

    // The SQL texts are built once per shape: operation, number of components, which of them are Null.
    static quint64 clave(quint64 op, const std::vector<ValorSql>& k, size_t n)
    {
        quint64 mascara = 0;
        for (size_t i = 0; i < n && i < 32; ++i)
            if (k[i].esNulo())
                mascara |= quint64(1) << i;
        return op | static_cast<quint64>(n) << 8 | static_cast<quint64>(k.size()) << 16 | mascara << 24;
    }

    // The reference holds until the next insertion, which is after its use.
    template <typename F> Memo& memoSql(quint64 clave, F&& construir)
    {
        auto it = forma_->memo.find(clave);
        if (it == forma_->memo.end())
            it = forma_->memo.insert(clave, Memo{construir(), {}});
        return *it;
    }

    std::shared_ptr<FormaIndice> forma_; // of the current index

    bool posicionado_ = false;
    bool enFila_ = false, borrada_ = false, bof_ = false, eof_ = false, noMatch_ = false;
    CeldasSql fila_;               // the current record as read
    std::vector<Variant> valores_; // its values, once fila() made them
    bool filaHecha_ = false;
    int64_t rowid_ = 0;
    std::vector<ValorSql> claveActual_; // raw key values and rowid of the current (or deleted) record
};

} // namespace

std::unique_ptr<Recordset::Impl> AbrirTabla(const std::shared_ptr<Conexion>& c, std::shared_ptr<const InfoTabla> info)
{
    return std::make_unique<ImplTabla>(c, std::move(info));
}

} // namespace db
