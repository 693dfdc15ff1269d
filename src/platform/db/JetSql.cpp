#include "platform/db/JetSql.h"

#include "platform/db/CatalogoFunciones.h"
#include "platform/db/DbError.h"
#include "platform/db/JetTokenizer.h"
#include "platform/db/PatronJet.h"

#include <QHash>
#include <algorithm>
#include <array>

namespace db {

namespace {

// Words of the dialect that cannot stand as a bare table, field or alias name.
constexpr std::array kReservadas = {
    "SELECT", "DISTINCT", "DISTINCTROW", "ALL",    "TOP",    "PERCENT",   "FROM",  "WHERE",     "GROUP",  "BY",
    "HAVING", "ORDER",    "ASC",         "DESC",   "AS",     "IN",        "ON",    "JOIN",      "LEFT",   "RIGHT",
    "INNER",  "OUTER",    "AND",         "OR",     "NOT",    "XOR",       "EQV",   "IMP",       "IS",     "NULL",
    "LIKE",   "BETWEEN",  "MOD",         "TRUE",   "FALSE",  "YES",       "NO",    "UNION",     "INSERT", "INTO",
    "VALUES", "UPDATE",   "SET",         "DELETE", "EXISTS", "TRANSFORM", "PIVOT", "PARAMETERS"};

bool EsReservada(const Token& t)
{
    if (t.tipo != TipoToken::Nombre)
        return false;
    for (const char* p : kReservadas)
        if (t.palabra(p))
            return true;
    return false;
}

QString Citar(const QString& nombre)
{
    return u'[' + nombre + u']';
}

QString LiteralTexto(const QString& valor)
{
    QString s = valor;
    s.replace(u'\'', QLatin1String("''"));
    return u'\'' + s + u'\'';
}

// A translated expression. Every compound result is parenthesised or a function call, so that it keeps its
// meaning whatever surrounds it.
struct Expr
{
    QString sql;
    bool columna = false;       // a bare field reference: it brings its column's collation
    bool enteroLiteral = false; // a whole-number literal (an ORDER BY position)
    bool textoLiteral = false;
    bool logico = false; // SQLite's truth value (1 or 0): a condition, made -1/0 where it is used as a value
    QString valorTexto;  // the value of a text literal
    QString nombre;      // the name of a field named without its table
};

// A column of a select list: its value and the alias it was given; sql is empty for "*" and "T.*".
struct ItemLista
{
    QString sql;
    QString alias;
    bool columna = false;
};

// An ORDER BY item as a TOP with ties needs it: the value it sorts on (select-list positions and aliases
// resolved) and that value as the sort item (collation and direction); valor is empty when unknown.
struct ClaveOrden
{
    QString valor;
    QString orden;
};

class Traductor
{
public:
    explicit Traductor(const QString& jet) : lex_(jet) {}

    SqlTraducido Traducir()
    {
        if (lex_.Ver().tipo == TipoToken::Fin)
            lex_.Error(QStringLiteral("instrucción vacía"), lex_.Ver());
        SqlTraducido r;
        const Token& t = lex_.Ver();
        if (t.palabra("SELECT") || t.simbolo("("))
            r.sql = SelectCompuesta();
        else if (t.palabra("DELETE"))
            r.sql = Delete();
        else if (t.palabra("UPDATE"))
            r.sql = Update();
        else if (t.palabra("INSERT"))
            r.sql = Insert();
        else
            lex_.Error(QStringLiteral("instrucción no admitida"), t);
        if (lex_.Ver().simbolo(";"))
            lex_.Tomar();
        if (lex_.Ver().tipo != TipoToken::Fin)
            lex_.Error(QStringLiteral("texto sobrante"), lex_.Ver());
        r.ficherosExternos = ficheros_;
        r.escritura = std::move(escritura_);
        return r;
    }

private:
    // ---- helpers
    Token Esperar(const char* palabraOSimbolo, const char* descripcion)
    {
        const Token& t = lex_.Ver();
        if (t.palabra(palabraOSimbolo) || t.simbolo(palabraOSimbolo))
            return lex_.Tomar();
        lex_.Error(QStringLiteral("se esperaba %1").arg(QString::fromUtf8(descripcion)), t);
    }
    bool Aceptar(const char* palabra)
    {
        if (lex_.Ver().palabra(palabra) || lex_.Ver().simbolo(palabra)) {
            lex_.Tomar();
            return true;
        }
        return false;
    }
    bool EsNombre(const Token& t) const
    {
        return t.tipo == TipoToken::Corchetes || (t.tipo == TipoToken::Nombre && !EsReservada(t));
    }
    QString TomarNombre(const char* descripcion)
    {
        const Token& t = lex_.Ver();
        if (!EsNombre(t))
            lex_.Error(QStringLiteral("se esperaba %1").arg(QString::fromUtf8(descripcion)), t);
        return Citar(lex_.Tomar().texto);
    }
    bool EsSeparadorDeNombre(const Token& t) const { return t.simbolo(".") || t.simbolo("!"); }

    // ---- statements
    QString SelectCompuesta()
    {
        struct Parte
        {
            QString sql;
            bool conTop;
        };
        std::vector<Parte> partes;
        std::vector<QString> uniones;
        bool conTop = false;
        partes.push_back({Select(conTop), conTop});
        while (lex_.Ver().palabra("UNION")) {
            lex_.Tomar();
            uniones.push_back(Aceptar("ALL") ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION "));
            partes.push_back({Select(conTop), conTop});
        }
        if (partes.size() == 1)
            return partes.front().sql;
        QString s;
        for (std::size_t i = 0; i < partes.size(); ++i) {
            if (i > 0)
                s += uniones[i - 1];
            // A member of a union keeps its own TOP: it becomes a sub-query of its own.
            s += partes[i].conTop ? QStringLiteral("SELECT * FROM (%1)").arg(partes[i].sql) : partes[i].sql;
        }
        return s;
    }

    QString Select(bool& conTop)
    {
        if (lex_.Ver().simbolo("(")) { // (SELECT ...) as a whole statement or union member
            lex_.Tomar();
            QString dentro = SelectCompuesta();
            Esperar(")", "«)»");
            conTop = false;
            return QStringLiteral("SELECT * FROM (%1)").arg(dentro);
        }
        Esperar("SELECT", "SELECT");
        QString s = QStringLiteral("SELECT ");
        bool distinto = false;
        if (Aceptar("DISTINCT")) {
            s += QStringLiteral("DISTINCT ");
            distinto = true;
        } else if (Aceptar("DISTINCTROW")) {
        } else if (Aceptar("ALL")) {
        }
        std::optional<qlonglong> top;
        if (lex_.Ver().palabra("TOP")) {
            lex_.Tomar();
            const Token n = lex_.Tomar();
            bool ok = false;
            const qlonglong v = n.texto.toLongLong(&ok);
            if (n.tipo != TipoToken::Numero || !ok || v < 0)
                lex_.Error(QStringLiteral("TOP necesita un número entero"), n);
            if (lex_.Ver().palabra("PERCENT"))
                lex_.Error(QStringLiteral("TOP ... PERCENT no admitido"), lex_.Ver());
            top = v;
        }
        conTop = top.has_value();
        const bool agregadoFuera = hayAgregado_; // a sub-query of the list has its own
        hayAgregado_ = false;
        std::vector<ItemLista> lista;
        s += ListaSeleccion(lista);
        const bool agregado = hayAgregado_;
        if (lex_.Ver().palabra("INTO"))
            lex_.Error(QStringLiteral("SELECT ... INTO no admitido"), lex_.Ver());
        Partes p;
        if (Aceptar("FROM"))
            p.desde = Desde();
        if (Aceptar("WHERE"))
            p.donde = Expresion().sql;
        if (lex_.Ver().palabra("GROUP")) {
            lex_.Tomar();
            Esperar("BY", "BY tras GROUP");
            p.grupo = ListaOrden(false, lista, nullptr);
        }
        if (Aceptar("HAVING"))
            p.teniendo = Expresion().sql;
        QString orden;
        std::vector<ClaveOrden> claves;
        if (lex_.Ver().palabra("ORDER")) {
            lex_.Tomar();
            Esperar("BY", "BY tras ORDER");
            orden = ListaOrden(true, lista, &claves);
        }
        // The rows tied with the n-th go by the rows of the first n: a grouped query compares its groups.
        const bool conEmpates =
            top && !claves.empty() && !distinto && !p.desde.isEmpty() && (!p.grupo.isEmpty() || !agregado) &&
            std::none_of(claves.begin(), claves.end(), [](const ClaveOrden& c) { return c.valor.isEmpty(); });
        if (conEmpates) {
            const QString filtro = FiltroDeEmpates(p, claves, *top);
            QString& donde = p.grupo.isEmpty() ? p.donde : p.teniendo;
            donde = donde.isEmpty() ? filtro : QStringLiteral("(%1 AND %2)").arg(donde, filtro);
        }
        s += p.sql();
        if (!orden.isEmpty())
            s += QStringLiteral(" ORDER BY ") + orden;
        if (top && !conEmpates)
            s += QStringLiteral(" LIMIT %1").arg(*top);
        hayAgregado_ = agregadoFuera;
        return s;
    }

    // What follows the select list of a SELECT, up to its ORDER BY.
    struct Partes
    {
        QString desde, donde, grupo, teniendo;
        QString sql() const
        {
            QString s;
            if (!desde.isEmpty())
                s += QStringLiteral(" FROM ") + desde;
            if (!donde.isEmpty())
                s += QStringLiteral(" WHERE ") + donde;
            if (!grupo.isEmpty())
                s += QStringLiteral(" GROUP BY ") + grupo;
            if (!teniendo.isEmpty())
                s += QStringLiteral(" HAVING ") + teniendo;
            return s;
        }
    };

    // The condition that keeps the rows whose ORDER BY values are those of one of the first n rows: the
    // first n themselves and the rows tied with the n-th. Null compares equal to Null here, as rows tie
    // on it in the sort; texts compare as they sort.
    static QString FiltroDeEmpates(const Partes& p, const std::vector<ClaveOrden>& claves, qlonglong n)
    {
        QStringList fila, primeras, orden;
        for (const ClaveOrden& c : claves) {
            const QString valor = QStringLiteral("ifnull(%1, x'')").arg(c.valor);
            fila << valor + QStringLiteral(" COLLATE JURN");
            primeras << valor;
            orden << c.orden;
        }
        const QString izquierda = fila.size() == 1 ? fila.front() : u'(' + fila.join(QStringLiteral(", ")) + u')';
        return QStringLiteral("(%1 IN (SELECT %2%3 ORDER BY %4 LIMIT %5))")
            .arg(izquierda, primeras.join(QStringLiteral(", ")), p.sql(), orden.join(QStringLiteral(", ")))
            .arg(n);
    }

    QString ListaSeleccion(std::vector<ItemLista>& lista)
    {
        QString s;
        do {
            if (!s.isEmpty())
                s += QStringLiteral(", ");
            if (lex_.Ver().simbolo("*")) {
                lex_.Tomar();
                s += u'*';
                lista.push_back({});
                continue;
            }
            if (EsNombre(lex_.Ver()) && EsSeparadorDeNombre(lex_.Ver(1)) && lex_.Ver(2).simbolo("*")) {
                s += Citar(lex_.Tomar().texto) + QStringLiteral(".*");
                lex_.Tomar();
                lex_.Tomar();
                lista.push_back({});
                continue;
            }
            const Expr e = Valor();
            ItemLista item{e.sql, QString(), e.columna};
            s += e.sql;
            if (Aceptar("AS")) {
                const QString alias = TomarNombre("un alias tras AS");
                s += QStringLiteral(" AS ") + alias;
                item.alias = alias;
            } else if (!e.columna) {
                item.alias = QStringLiteral("[Expr%1]").arg(1000 + expresionesSinNombre_++);
                s += QStringLiteral(" AS ") + item.alias;
            }
            lista.push_back(std::move(item));
        } while (Aceptar(","));
        return s;
    }

    // ORDER BY (with ASC/DESC) or GROUP BY items. An item that is not a field brings no collation of its own:
    // it is given the "JURN" one, so that texts still group and sort without regard to case. `claves`, when
    // given, receives what each ORDER BY item sorts on, for a TOP with ties.
    QString ListaOrden(bool conSentido, const std::vector<ItemLista>& lista, std::vector<ClaveOrden>* claves)
    {
        QString s;
        do {
            if (!s.isEmpty())
                s += QStringLiteral(", ");
            const Expr e = Valor();
            QString sentido;
            if (conSentido) {
                if (Aceptar("ASC"))
                    sentido = QStringLiteral(" ASC");
                else if (Aceptar("DESC"))
                    sentido = QStringLiteral(" DESC");
            }
            s += (e.columna || e.enteroLiteral ? e.sql : e.sql + QStringLiteral(" COLLATE JURN")) + sentido;
            if (claves)
                claves->push_back(ClaveDeOrden(e, lista, sentido));
        } while (Aceptar(","));
        return s;
    }

    // What an ORDER BY item sorts on, written so that it means the same outside the select list: a position
    // or an alias stands for the column of the list it names.
    static ClaveOrden ClaveDeOrden(const Expr& e, const std::vector<ItemLista>& lista, const QString& sentido)
    {
        const ItemLista* item = nullptr;
        if (e.enteroLiteral) {
            const qsizetype i = e.sql.toLongLong() - 1;
            if (i < 0 || i >= qsizetype(lista.size()))
                return {};
            item = &lista[i];
        } else if (!e.nombre.isEmpty()) {
            for (const ItemLista& l : lista)
                if (l.alias.compare(Citar(e.nombre), Qt::CaseInsensitive) == 0)
                    item = &l;
        }
        const QString valor = item ? item->sql : e.sql;
        const bool columna = item ? item->columna : e.columna;
        if (valor.isEmpty())
            return {};
        return {valor, (columna ? valor : valor + QStringLiteral(" COLLATE JURN")) + sentido};
    }

    QString Desde()
    {
        QString s = Union();
        while (Aceptar(","))
            s += QStringLiteral(", ") + Union();
        return s;
    }

    // A table followed by its joins, each with its ON condition.
    QString Union()
    {
        QString s = TablaPrimaria();
        while (true) {
            QString tipo;
            const Token& t = lex_.Ver();
            if (t.palabra("INNER")) {
                lex_.Tomar();
                tipo = QStringLiteral(" INNER JOIN ");
            } else if (t.palabra("LEFT") || t.palabra("RIGHT")) {
                const bool izquierda = lex_.Tomar().palabra("LEFT");
                Aceptar("OUTER");
                tipo = izquierda ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" RIGHT JOIN ");
            } else if (t.palabra("JOIN")) {
                tipo = QStringLiteral(" INNER JOIN ");
            } else {
                return s;
            }
            Esperar("JOIN", "JOIN");
            const QString otra = TablaPrimaria();
            Esperar("ON", "ON tras la tabla unida");
            s += tipo + otra + QStringLiteral(" ON ") + Expresion().sql;
        }
    }

    // A table named in FROM or written; `destino`, when given, receives its name and file.
    QString TablaPrimaria(EscrituraSql* destino = nullptr)
    {
        if (lex_.Ver().simbolo("(")) {
            lex_.Tomar();
            if (lex_.Ver().palabra("SELECT")) {
                QString s = u'(' + SelectCompuesta();
                Esperar(")", "«)» tras la subconsulta");
                s += u')';
                return s + Alias();
            }
            QString s = u'(' + Desde();
            Esperar(")", "«)» tras las tablas unidas");
            return s + u')';
        }
        if (destino && EsNombre(lex_.Ver()))
            destino->tabla = lex_.Ver().texto;
        QString tabla = TomarNombre("el nombre de una tabla");
        QString alias = Alias();
        if (lex_.Ver().palabra("IN")) {
            const Token donde = lex_.Tomar(); // nothing after IN may be read as tokens: a file name is raw text
            const QString fichero = lex_.TomarNombreFichero();
            if (fichero.isEmpty())
                lex_.Error(QStringLiteral("falta el nombre del fichero tras IN"), donde);
            int i = int(ficheros_.indexOf(fichero));
            if (i < 0) {
                i = int(ficheros_.size());
                ficheros_.append(fichero);
            }
            tabla = QStringLiteral("jurn_ext%1.").arg(i) + tabla;
            if (destino)
                destino->fichero = i;
            if (alias.isEmpty())
                alias = Alias();
        }
        return tabla + alias;
    }

    QString Alias()
    {
        if (Aceptar("AS"))
            return QStringLiteral(" AS ") + TomarNombre("un alias tras AS");
        if (EsNombre(lex_.Ver()))
            return QStringLiteral(" AS ") + Citar(lex_.Tomar().texto);
        return QString();
    }

    // The one table that DELETE, UPDATE and INSERT write.
    QString TablaDestino(const char* instruccion, EscrituraSql* destino = nullptr)
    {
        const QString t = TablaPrimaria(destino);
        const Token& sig = lex_.Ver();
        if (sig.palabra("INNER") || sig.palabra("LEFT") || sig.palabra("RIGHT") || sig.palabra("JOIN") ||
            sig.simbolo(","))
            lex_.Error(QStringLiteral("%1 sobre varias tablas no admitido").arg(QLatin1String(instruccion)), sig);
        return t;
    }

    QString Delete()
    {
        lex_.Tomar();
        if (lex_.Ver().simbolo("*")) {
            lex_.Tomar();
        } else if (EsNombre(lex_.Ver()) && EsSeparadorDeNombre(lex_.Ver(1)) && lex_.Ver(2).simbolo("*")) {
            lex_.Tomar();
            lex_.Tomar();
            lex_.Tomar();
        }
        Esperar("FROM", "FROM");
        QString s = QStringLiteral("DELETE FROM ") + TablaDestino("DELETE");
        if (Aceptar("WHERE"))
            s += QStringLiteral(" WHERE ") + Expresion().sql;
        return s;
    }

    // A field being written, by its name: SQLite takes no qualifier there ("M.[Stock]" is written "[Stock]").
    QString CampoDestino()
    {
        QString campo = lex_.Ver().texto;
        TomarNombre("el nombre de un campo");
        while (EsSeparadorDeNombre(lex_.Ver())) {
            lex_.Tomar();
            campo = lex_.Ver().texto;
            TomarNombre("el nombre de un campo");
        }
        return campo;
    }

    QString Update()
    {
        lex_.Tomar();
        EscrituraSql& e = escritura_.emplace();
        e.cabecera = QStringLiteral("UPDATE ") + TablaDestino("UPDATE", &e) + QStringLiteral(" SET ");
        Esperar("SET", "SET");
        do {
            e.campos << CampoDestino();
            Esperar("=", "«=» en SET");
            e.valores << Valor().sql;
        } while (Aceptar(","));
        if (Aceptar("WHERE"))
            e.resto = QStringLiteral(" WHERE ") + Expresion().sql;
        return ComponerEscritura(e, e.valores);
    }

    QString Insert()
    {
        lex_.Tomar();
        Esperar("INTO", "INTO");
        EscrituraSql& e = escritura_.emplace();
        e.insercion = true;
        e.cabecera = QStringLiteral("INSERT INTO ") + TablaDestino("INSERT", &e);
        if (lex_.Ver().simbolo("(") && !lex_.Ver(1).palabra("SELECT")) {
            lex_.Tomar();
            do
                e.campos << CampoDestino();
            while (Aceptar(","));
            Esperar(")", "«)» tras los campos");
            QStringList citados;
            for (const QString& c : std::as_const(e.campos))
                citados << Citar(c);
            e.cabecera += QStringLiteral(" (") + citados.join(QStringLiteral(", ")) + u')';
        }
        if (Aceptar("VALUES")) {
            Esperar("(", "«(» tras VALUES");
            e.valores = ListaValores();
            Esperar(")", "«)» tras los valores");
            return ComponerEscritura(e, e.valores);
        }
        if (lex_.Ver().palabra("SELECT") || lex_.Ver().simbolo("(")) {
            e.consulta = SelectCompuesta();
            return ComponerEscritura(e, {});
        }
        lex_.Error(QStringLiteral("se esperaba VALUES o SELECT"), lex_.Ver());
    }

    QStringList ListaValores()
    {
        QStringList v{Valor().sql};
        while (Aceptar(","))
            v << Valor().sql;
        return v;
    }

    QString ListaExpresiones() { return ListaValores().join(QStringLiteral(", ")); }

    // ---- expressions, from the loosest operator to the tightest:
    // Or, And, Not, comparisons (= <> < > <= >= Like Is Between In), &, + -, Mod, \, * /, unary -, ^
    Expr Expresion()
    {
        Expr e = O();
        const Token& t = lex_.Ver();
        if (t.palabra("XOR") || t.palabra("EQV") || t.palabra("IMP"))
            lex_.Error(QStringLiteral("operador %1 no admitido").arg(t.texto), t);
        return e;
    }

    // An expression whose result is used as a value.
    Expr Valor() { return ComoValor(Expresion()); }

    static Expr Compuesta(const QString& sql)
    {
        Expr e;
        e.sql = sql;
        return e;
    }

    // A truth value of SQLite (1, 0 or Null).
    static Expr Logica(const QString& sql)
    {
        Expr e = Compuesta(sql);
        e.logico = true;
        return e;
    }

    // The value of an expression: the engine's True is -1.
    static Expr ComoValor(const Expr& e) { return e.logico ? Compuesta(QStringLiteral("(-%1)").arg(e.sql)) : e; }

    Expr O()
    {
        Expr a = Y();
        while (Aceptar("OR"))
            a = Logica(QStringLiteral("(%1 OR %2)").arg(a.sql, Y().sql));
        return a;
    }

    Expr Y()
    {
        Expr a = No();
        while (Aceptar("AND"))
            a = Logica(QStringLiteral("(%1 AND %2)").arg(a.sql, No().sql));
        return a;
    }

    Expr No()
    {
        if (Aceptar("NOT"))
            return Logica(QStringLiteral("(NOT %1)").arg(No().sql));
        return Comparacion();
    }

    // Texts compare by the collation of the field they come from; where neither side is a field, by "JURN",
    // so that a computed text still compares without regard to case.
    static QString Colacion(const Expr& a, const Expr& b)
    {
        return a.columna || b.columna ? b.sql : b.sql + QStringLiteral(" COLLATE JURN");
    }

    Expr Comparacion()
    {
        Expr a = Concatenacion();
        while (true) {
            const Token& t = lex_.Ver();
            if (t.simbolo("=") || t.simbolo("<>") || t.simbolo("<") || t.simbolo(">") || t.simbolo("<=") ||
                t.simbolo(">=")) {
                const QString op = lex_.Tomar().texto;
                a = ComoValor(a);
                const Expr b = ComoValor(Concatenacion());
                a = Logica(QStringLiteral("(%1 %2 %3)").arg(a.sql, op, Colacion(a, b)));
                continue;
            }
            bool negado = false;
            if (t.palabra("NOT") &&
                (lex_.Ver(1).palabra("LIKE") || lex_.Ver(1).palabra("BETWEEN") || lex_.Ver(1).palabra("IN"))) {
                lex_.Tomar();
                negado = true;
            }
            const QString no = negado ? QStringLiteral("NOT ") : QString();
            const Token& op = lex_.Ver();
            if (!op.palabra("LIKE") && !op.palabra("BETWEEN") && !op.palabra("IN") && !op.palabra("IS"))
                return a;
            a = ComoValor(a);
            const QString izquierda = a.columna ? a.sql : a.sql + QStringLiteral(" COLLATE JURN");
            if (op.palabra("LIKE")) {
                lex_.Tomar();
                const Token donde = lex_.Ver();
                const Expr patron = ComoValor(Concatenacion());
                if (patron.textoLiteral) {
                    QString error;
                    if (!PatronJet::Compilar(patron.valorTexto, &error))
                        lex_.Error(QStringLiteral("patrón de LIKE no válido (%1)").arg(error), donde);
                }
                a = Logica(QStringLiteral("(%1 %2LIKE %3)").arg(a.sql, no, patron.sql));
            } else if (op.palabra("BETWEEN")) {
                lex_.Tomar();
                const Expr desde = ComoValor(Concatenacion());
                Esperar("AND", "AND en BETWEEN");
                const Expr hasta = ComoValor(Concatenacion());
                a = Logica(QStringLiteral("(%1 %2BETWEEN %3 AND %4)").arg(izquierda, no, desde.sql, hasta.sql));
            } else if (op.palabra("IN")) {
                lex_.Tomar();
                Esperar("(", "«(» tras IN");
                QString lista = lex_.Ver().palabra("SELECT") ? SelectCompuesta() : ListaExpresiones();
                Esperar(")", "«)» tras la lista de IN");
                a = Logica(QStringLiteral("(%1 %2IN (%3))").arg(izquierda, no, lista));
            } else {
                if (negado)
                    lex_.Error(QStringLiteral("NOT fuera de lugar"), op);
                lex_.Tomar();
                const bool noNulo = Aceptar("NOT");
                Esperar("NULL", "NULL tras IS");
                a = Logica(QStringLiteral("(%1 IS %2NULL)").arg(a.sql, noNulo ? QStringLiteral("NOT ") : QString()));
            }
        }
    }

    // The operators below take values: a condition among their operands counts -1 for True.
    Expr Concatenacion()
    {
        Expr a = Suma();
        if (!lex_.Ver().simbolo("&"))
            return a;
        QString s = QStringLiteral("jet_concat(") + ComoValor(a).sql;
        while (Aceptar("&"))
            s += QStringLiteral(", ") + ComoValor(Suma()).sql;
        return Compuesta(s + u')');
    }

    Expr Suma()
    {
        Expr a = Modulo();
        while (lex_.Ver().simbolo("+") || lex_.Ver().simbolo("-")) {
            const bool mas = lex_.Tomar().simbolo("+");
            const Expr b = ComoValor(Modulo());
            a = Compuesta(QStringLiteral("%1(%2, %3)").arg(mas ? "jet_suma" : "jet_resta", ComoValor(a).sql, b.sql));
        }
        return a;
    }

    Expr Modulo()
    {
        Expr a = DivisionEntera();
        while (Aceptar("MOD"))
            a = Compuesta(QStringLiteral("jet_mod(%1, %2)").arg(ComoValor(a).sql, ComoValor(DivisionEntera()).sql));
        return a;
    }

    Expr DivisionEntera()
    {
        Expr a = Producto();
        while (Aceptar("\\"))
            a = Compuesta(QStringLiteral("jet_divent(%1, %2)").arg(ComoValor(a).sql, ComoValor(Producto()).sql));
        return a;
    }

    Expr Producto()
    {
        Expr a = Unario();
        while (lex_.Ver().simbolo("*") || lex_.Ver().simbolo("/")) {
            const bool por = lex_.Tomar().simbolo("*");
            const QString x = ComoValor(a).sql, y = ComoValor(Unario()).sql;
            // "/" always divides as real numbers, also two whole ones.
            a = Compuesta(por ? QStringLiteral("(%1 * %2)").arg(x, y) : QStringLiteral("(%1 * 1.0 / %2)").arg(x, y));
        }
        return a;
    }

    Expr Unario()
    {
        if (Aceptar("-"))
            return Compuesta(QStringLiteral("(-%1)").arg(ComoValor(Unario()).sql));
        if (Aceptar("+"))
            return Unario();
        return Potencia();
    }

    Expr Potencia()
    {
        Expr a = Primario();
        while (Aceptar("^")) {
            Expr b = lex_.Ver().simbolo("-") || lex_.Ver().simbolo("+") ? Unario() : Primario();
            a = Compuesta(QStringLiteral("jet_pow(%1, %2)").arg(ComoValor(a).sql, ComoValor(b).sql));
        }
        return a;
    }

    Expr Primario()
    {
        const Token t = lex_.Ver();
        Expr e;
        switch (t.tipo) {
        case TipoToken::Numero:
            lex_.Tomar();
            e.sql = t.texto;
            e.enteroLiteral = !t.texto.contains(u'.') && !t.texto.contains(u'e', Qt::CaseInsensitive);
            return e;
        case TipoToken::Texto:
            lex_.Tomar();
            e.sql = LiteralTexto(t.texto);
            e.textoLiteral = true;
            e.valorTexto = t.texto;
            return e;
        case TipoToken::Fecha:
            lex_.Tomar();
            e.sql = LiteralTexto(t.texto);
            return e;
        case TipoToken::Parametro:
            lex_.Tomar();
            return Compuesta(QStringLiteral("?%1").arg(++parametros_));
        case TipoToken::Simbolo:
            if (t.simbolo("(")) {
                lex_.Tomar();
                if (lex_.Ver().palabra("SELECT")) {
                    e.sql = u'(' + SelectCompuesta() + u')';
                } else {
                    e = Expresion(); // the parentheses only group: the result is already self-contained
                }
                Esperar(")", "«)»");
                return e;
            }
            break;
        case TipoToken::Corchetes:
            return Nombre();
        case TipoToken::Nombre:
            if (t.palabra("TRUE") || t.palabra("YES")) {
                lex_.Tomar();
                return Compuesta(QStringLiteral("-1"));
            }
            if (t.palabra("FALSE") || t.palabra("NO")) {
                lex_.Tomar();
                return Compuesta(QStringLiteral("0"));
            }
            if (t.palabra("NULL")) {
                lex_.Tomar();
                return Compuesta(QStringLiteral("NULL"));
            }
            if (t.palabra("EXISTS")) {
                lex_.Tomar();
                Esperar("(", "«(» tras EXISTS");
                e.sql = QStringLiteral("EXISTS (") + SelectCompuesta() + u')';
                e.logico = true;
                Esperar(")", "«)» tras la subconsulta");
                return e;
            }
            if (lex_.Ver(1).simbolo("("))
                return LlamadaFuncion();
            if (!EsReservada(t))
                return Nombre();
            lex_.Error(QStringLiteral("palabra %1 fuera de lugar").arg(t.texto.toUpper()), t);
        default:
            break;
        }
        lex_.Error(QStringLiteral("se esperaba una expresión"), t);
    }

    Expr Nombre()
    {
        Expr e;
        e.columna = true;
        e.nombre = lex_.Tomar().texto;
        e.sql = Citar(e.nombre);
        while (EsSeparadorDeNombre(lex_.Ver())) {
            e.nombre.clear();
            lex_.Tomar();
            e.sql += u'.' + TomarNombre("un nombre de campo");
        }
        return e;
    }

    Expr LlamadaFuncion()
    {
        const Token nombre = lex_.Tomar();
        const FuncionJet* f = BuscarFuncionJet(nombre.texto);
        if (!f)
            lex_.Error(QStringLiteral("función desconocida %1").arg(nombre.texto), nombre);
        lex_.Tomar(); // (
        QStringList args;
        QString distinto;
        if (!lex_.Ver().simbolo(")")) {
            if (f->especial == Especial::Agregado && Aceptar("DISTINCT"))
                distinto = QStringLiteral("DISTINCT ");
            do {
                if (f->especial == Especial::Agregado && QLatin1String(f->sqlite) == QLatin1String("count") &&
                    lex_.Ver().simbolo("*") && args.isEmpty()) {
                    lex_.Tomar();
                    args << QStringLiteral("*");
                } else if (f->especial == Especial::IIf && args.isEmpty()) {
                    args << Expresion().sql; // a condition
                } else {
                    args << Valor().sql;
                }
            } while (Aceptar(","));
        }
        Esperar(")", "«)» tras los argumentos");
        if (args.size() < f->minimo || args.size() > f->maximo)
            lex_.Error(QStringLiteral("número de argumentos incorrecto para %1").arg(QLatin1String(f->jet)), nombre);
        if (f->especial == Especial::Agregado)
            hayAgregado_ = true;
        switch (f->especial) {
        case Especial::IIf:
            return Compuesta(QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(args[0], args[1], args[2]));
        case Especial::Nz:
            return Compuesta(
                QStringLiteral("COALESCE(%1, %2)").arg(args[0], args.size() > 1 ? args[1] : QStringLiteral("''")));
        case Especial::IsNull:
            return Compuesta(QStringLiteral("(CASE WHEN %1 IS NULL THEN -1 ELSE 0 END)").arg(args[0]));
        default:
            break;
        }
        return Compuesta(QLatin1String(f->sqlite) + u'(' + distinto + args.join(QStringLiteral(", ")) + u')');
    }

    JetTokenizer lex_;
    QStringList ficheros_;
    std::optional<EscrituraSql> escritura_;
    int expresionesSinNombre_ = 0;
    int parametros_ = 0;
    bool hayAgregado_ = false; // an aggregate in the select list being read
};

} // namespace

// The SQL of an INSERT or UPDATE from its pieces, with `valores` in place of the values it was read with.
QString ComponerEscritura(const EscrituraSql& e, const QStringList& valores)
{
    if (!e.consulta.isEmpty())
        return e.cabecera + u' ' + e.consulta;
    if (e.insercion)
        return e.cabecera + QStringLiteral(" VALUES (") + valores.join(QStringLiteral(", ")) + u')';
    QStringList asignaciones;
    for (qsizetype i = 0; i < e.campos.size(); ++i)
        asignaciones << Citar(e.campos[i]) + QStringLiteral(" = ") + valores.value(i);
    return e.cabecera + asignaciones.join(QStringLiteral(", ")) + e.resto;
}

SqlTraducido TraducirJetSql(const QString& jet)
{
    // The translation depends on the text alone, and the program sends the same few texts again and
    // again: keep the last ones (per thread). A text that does not translate raises every time.
    thread_local QHash<QString, SqlTraducido> hechas;
    auto it = hechas.constFind(jet);
    if (it != hechas.constEnd())
        return *it;
    SqlTraducido t = Traductor(jet).Traducir();
    if (hechas.size() >= 512) // texts built with literals would grow it without end
        hechas.clear();
    hechas.insert(jet, t);
    return t;
}

} // namespace db
