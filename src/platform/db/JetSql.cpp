#include "platform/db/JetSql.h"

#include "platform/db/DbError.h"
#include "platform/db/JetTokenizer.h"
#include "platform/db/PatronJet.h"

#include <QHash>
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

enum class Especial
{
    Ninguna,
    Agregado,
    IIf,
    Nz,
    IsNull
};

struct Funcion
{
    const char* jet;
    const char* sqlite;
    int minimo;
    int maximo;
    Especial especial = Especial::Ninguna;
};

// The functions the dialect's statements call, the name of the SQLite function that computes each one
// (registered by RegistrarFuncionesJet, or SQLite's own aggregate) and the number of arguments they take.
constexpr Funcion kFunciones[] = {
    {"Sum", "sum", 1, 1, Especial::Agregado},
    {"Count", "count", 1, 1, Especial::Agregado},
    {"Avg", "avg", 1, 1, Especial::Agregado},
    {"Max", "max", 1, 1, Especial::Agregado},
    {"Min", "min", 1, 1, Especial::Agregado},
    {"First", "jet_first", 1, 1, Especial::Agregado},
    {"Last", "jet_last", 1, 1, Especial::Agregado},
    {"IIf", "", 3, 3, Especial::IIf},
    {"Nz", "", 1, 2, Especial::Nz},
    {"IsNull", "", 1, 1, Especial::IsNull},
    {"Year", "jet_year", 1, 1},
    {"Month", "jet_month", 1, 1},
    {"Day", "jet_day", 1, 1},
    {"Hour", "jet_hour", 1, 1},
    {"Minute", "jet_minute", 1, 1},
    {"Second", "jet_second", 1, 1},
    {"Weekday", "jet_weekday", 1, 2},
    {"Format", "jet_format", 1, 2},
    {"Left", "jet_left", 2, 2},
    {"Right", "jet_right", 2, 2},
    {"Mid", "jet_mid", 2, 3},
    {"Len", "jet_len", 1, 1},
    {"UCase", "jet_ucase", 1, 1},
    {"LCase", "jet_lcase", 1, 1},
    {"Trim", "jet_trim", 1, 1},
    {"LTrim", "jet_ltrim", 1, 1},
    {"RTrim", "jet_rtrim", 1, 1},
    {"InStr", "jet_instr", 2, 3},
    {"Replace", "jet_replace", 3, 3},
    {"Val", "jet_val", 1, 1},
    {"CDbl", "jet_cdbl", 1, 1},
    {"CSng", "jet_csng", 1, 1},
    {"CLng", "jet_clng", 1, 1},
    {"CInt", "jet_cint", 1, 1},
    {"CCur", "jet_ccur", 1, 1},
    {"CStr", "jet_cstr", 1, 1},
    {"CDate", "jet_cdate", 1, 1},
    {"CBool", "jet_cbool", 1, 1},
    {"Int", "jet_int", 1, 1},
    {"Fix", "jet_fix", 1, 1},
    {"Abs", "jet_abs", 1, 1},
    {"Sgn", "jet_sgn", 1, 1},
    {"Round", "jet_round", 1, 2},
    {"Now", "jet_now", 0, 0},
    {"Date", "jet_date", 0, 0},
    {"Time", "jet_time", 0, 0},
    {"DateSerial", "jet_dateserial", 3, 3},
    {"TimeSerial", "jet_timeserial", 3, 3},
    {"DateAdd", "jet_dateadd", 3, 3},
    {"DateDiff", "jet_datediff", 3, 3},
};

const Funcion* BuscarFuncion(QString nombre)
{
    if (nombre.endsWith(u'$'))
        nombre.chop(1);
    for (const Funcion& f : kFunciones)
        if (nombre.compare(QLatin1String(f.jet), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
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
    QString valorTexto; // the value of a text literal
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
        if (Aceptar("DISTINCT"))
            s += QStringLiteral("DISTINCT ");
        else if (Aceptar("DISTINCTROW")) {
        } else if (Aceptar("ALL")) {
        }
        QString limite;
        conTop = false;
        if (lex_.Ver().palabra("TOP")) {
            lex_.Tomar();
            const Token n = lex_.Tomar();
            bool ok = false;
            const qlonglong v = n.texto.toLongLong(&ok);
            if (n.tipo != TipoToken::Numero || !ok || v < 0)
                lex_.Error(QStringLiteral("TOP necesita un número entero"), n);
            if (lex_.Ver().palabra("PERCENT"))
                lex_.Error(QStringLiteral("TOP ... PERCENT no admitido"), lex_.Ver());
            limite = QStringLiteral(" LIMIT %1").arg(v);
            conTop = true;
        }
        s += ListaSeleccion();
        if (lex_.Ver().palabra("INTO"))
            lex_.Error(QStringLiteral("SELECT ... INTO no admitido"), lex_.Ver());
        if (Aceptar("FROM"))
            s += QStringLiteral(" FROM ") + Desde();
        if (Aceptar("WHERE"))
            s += QStringLiteral(" WHERE ") + Expresion().sql;
        if (lex_.Ver().palabra("GROUP")) {
            lex_.Tomar();
            Esperar("BY", "BY tras GROUP");
            s += QStringLiteral(" GROUP BY ") + ListaOrden(false);
        }
        if (Aceptar("HAVING"))
            s += QStringLiteral(" HAVING ") + Expresion().sql;
        if (lex_.Ver().palabra("ORDER")) {
            lex_.Tomar();
            Esperar("BY", "BY tras ORDER");
            s += QStringLiteral(" ORDER BY ") + ListaOrden(true);
        }
        return s + limite;
    }

    QString ListaSeleccion()
    {
        QString s;
        do {
            if (!s.isEmpty())
                s += QStringLiteral(", ");
            if (lex_.Ver().simbolo("*")) {
                lex_.Tomar();
                s += u'*';
                continue;
            }
            if (EsNombre(lex_.Ver()) && EsSeparadorDeNombre(lex_.Ver(1)) && lex_.Ver(2).simbolo("*")) {
                s += Citar(lex_.Tomar().texto) + QStringLiteral(".*");
                lex_.Tomar();
                lex_.Tomar();
                continue;
            }
            const Expr e = Expresion();
            s += e.sql;
            if (Aceptar("AS"))
                s += QStringLiteral(" AS ") + TomarNombre("un alias tras AS");
            else if (!e.columna)
                s += QStringLiteral(" AS [Expr%1]").arg(1000 + expresionesSinNombre_++);
        } while (Aceptar(","));
        return s;
    }

    // ORDER BY (with ASC/DESC) or GROUP BY items. An item that is not a field brings no collation of its own:
    // it is given the "JURN" one, so that texts still group and sort without regard to case.
    QString ListaOrden(bool conSentido)
    {
        QString s;
        do {
            if (!s.isEmpty())
                s += QStringLiteral(", ");
            const Expr e = Expresion();
            s += e.columna || e.enteroLiteral ? e.sql : e.sql + QStringLiteral(" COLLATE JURN");
            if (conSentido) {
                if (Aceptar("ASC"))
                    s += QStringLiteral(" ASC");
                else if (Aceptar("DESC"))
                    s += QStringLiteral(" DESC");
            }
        } while (Aceptar(","));
        return s;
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

    QString TablaPrimaria()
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
    QString TablaDestino(const char* instruccion)
    {
        const QString t = TablaPrimaria();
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

    // A field being written: SQLite takes no qualifier there ("M.[Stock]" is written "[Stock]").
    QString CampoDestino()
    {
        QString campo = TomarNombre("el nombre de un campo");
        while (EsSeparadorDeNombre(lex_.Ver())) {
            lex_.Tomar();
            campo = TomarNombre("el nombre de un campo");
        }
        return campo;
    }

    QString Update()
    {
        lex_.Tomar();
        QString s = QStringLiteral("UPDATE ") + TablaDestino("UPDATE");
        Esperar("SET", "SET");
        s += QStringLiteral(" SET ");
        bool primero = true;
        do {
            if (!primero)
                s += QStringLiteral(", ");
            primero = false;
            s += CampoDestino();
            Esperar("=", "«=» en SET");
            s += QStringLiteral(" = ") + Expresion().sql;
        } while (Aceptar(","));
        if (Aceptar("WHERE"))
            s += QStringLiteral(" WHERE ") + Expresion().sql;
        return s;
    }

    QString Insert()
    {
        lex_.Tomar();
        Esperar("INTO", "INTO");
        QString s = QStringLiteral("INSERT INTO ") + TablaDestino("INSERT");
        if (lex_.Ver().simbolo("(") && !lex_.Ver(1).palabra("SELECT")) {
            lex_.Tomar();
            s += QStringLiteral(" (");
            bool primero = true;
            do {
                if (!primero)
                    s += QStringLiteral(", ");
                primero = false;
                s += CampoDestino();
            } while (Aceptar(","));
            Esperar(")", "«)» tras los campos");
            s += u')';
        }
        if (Aceptar("VALUES")) {
            Esperar("(", "«(» tras VALUES");
            s += QStringLiteral(" VALUES (") + ListaExpresiones() + u')';
            Esperar(")", "«)» tras los valores");
        } else if (lex_.Ver().palabra("SELECT") || lex_.Ver().simbolo("(")) {
            s += u' ' + SelectCompuesta();
        } else {
            lex_.Error(QStringLiteral("se esperaba VALUES o SELECT"), lex_.Ver());
        }
        return s;
    }

    QString ListaExpresiones()
    {
        QString s = Expresion().sql;
        while (Aceptar(","))
            s += QStringLiteral(", ") + Expresion().sql;
        return s;
    }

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

    static Expr Compuesta(const QString& sql)
    {
        Expr e;
        e.sql = sql;
        return e;
    }

    Expr O()
    {
        Expr a = Y();
        while (Aceptar("OR"))
            a = Compuesta(QStringLiteral("(%1 OR %2)").arg(a.sql, Y().sql));
        return a;
    }

    Expr Y()
    {
        Expr a = No();
        while (Aceptar("AND"))
            a = Compuesta(QStringLiteral("(%1 AND %2)").arg(a.sql, No().sql));
        return a;
    }

    Expr No()
    {
        if (Aceptar("NOT"))
            return Compuesta(QStringLiteral("(NOT %1)").arg(No().sql));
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
                const Expr b = Concatenacion();
                a = Compuesta(QStringLiteral("(%1 %2 %3)").arg(a.sql, op, Colacion(a, b)));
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
            const QString izquierda = a.columna ? a.sql : a.sql + QStringLiteral(" COLLATE JURN");
            if (op.palabra("LIKE")) {
                lex_.Tomar();
                const Token donde = lex_.Ver();
                const Expr patron = Concatenacion();
                if (patron.textoLiteral) {
                    QString error;
                    if (!PatronJet::Compilar(patron.valorTexto, &error))
                        lex_.Error(QStringLiteral("patrón de LIKE no válido (%1)").arg(error), donde);
                }
                a = Compuesta(QStringLiteral("(%1 %2LIKE %3)").arg(a.sql, no, patron.sql));
            } else if (op.palabra("BETWEEN")) {
                lex_.Tomar();
                const Expr desde = Concatenacion();
                Esperar("AND", "AND en BETWEEN");
                const Expr hasta = Concatenacion();
                a = Compuesta(QStringLiteral("(%1 %2BETWEEN %3 AND %4)").arg(izquierda, no, desde.sql, hasta.sql));
            } else if (op.palabra("IN")) {
                lex_.Tomar();
                Esperar("(", "«(» tras IN");
                QString lista = lex_.Ver().palabra("SELECT") ? SelectCompuesta() : ListaExpresiones();
                Esperar(")", "«)» tras la lista de IN");
                a = Compuesta(QStringLiteral("(%1 %2IN (%3))").arg(izquierda, no, lista));
            } else if (op.palabra("IS")) {
                if (negado)
                    lex_.Error(QStringLiteral("NOT fuera de lugar"), op);
                lex_.Tomar();
                const bool noNulo = Aceptar("NOT");
                Esperar("NULL", "NULL tras IS");
                a = Compuesta(QStringLiteral("(%1 IS %2NULL)").arg(a.sql, noNulo ? QStringLiteral("NOT ") : QString()));
            } else {
                return a;
            }
        }
    }

    Expr Concatenacion()
    {
        Expr a = Suma();
        if (!lex_.Ver().simbolo("&"))
            return a;
        QString s = QStringLiteral("jet_concat(") + a.sql;
        while (Aceptar("&"))
            s += QStringLiteral(", ") + Suma().sql;
        return Compuesta(s + u')');
    }

    Expr Suma()
    {
        Expr a = Modulo();
        while (lex_.Ver().simbolo("+") || lex_.Ver().simbolo("-")) {
            const bool mas = lex_.Tomar().simbolo("+");
            const Expr b = Modulo();
            a = Compuesta(QStringLiteral("%1(%2, %3)").arg(mas ? "jet_suma" : "jet_resta", a.sql, b.sql));
        }
        return a;
    }

    Expr Modulo()
    {
        Expr a = DivisionEntera();
        while (Aceptar("MOD"))
            a = Compuesta(QStringLiteral("jet_mod(%1, %2)").arg(a.sql, DivisionEntera().sql));
        return a;
    }

    Expr DivisionEntera()
    {
        Expr a = Producto();
        while (Aceptar("\\"))
            a = Compuesta(QStringLiteral("jet_divent(%1, %2)").arg(a.sql, Producto().sql));
        return a;
    }

    Expr Producto()
    {
        Expr a = Unario();
        while (lex_.Ver().simbolo("*") || lex_.Ver().simbolo("/")) {
            const bool por = lex_.Tomar().simbolo("*");
            const Expr b = Unario();
            // "/" always divides as real numbers, also two whole ones.
            a = Compuesta(por ? QStringLiteral("(%1 * %2)").arg(a.sql, b.sql)
                              : QStringLiteral("(%1 * 1.0 / %2)").arg(a.sql, b.sql));
        }
        return a;
    }

    Expr Unario()
    {
        if (Aceptar("-"))
            return Compuesta(QStringLiteral("(-%1)").arg(Unario().sql));
        if (Aceptar("+"))
            return Unario();
        return Potencia();
    }

    Expr Potencia()
    {
        Expr a = Primario();
        while (Aceptar("^")) {
            Expr b = lex_.Ver().simbolo("-") || lex_.Ver().simbolo("+") ? Unario() : Primario();
            a = Compuesta(QStringLiteral("jet_pow(%1, %2)").arg(a.sql, b.sql));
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
            return Compuesta(QStringLiteral("?"));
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
        e.sql = Citar(lex_.Tomar().texto);
        while (EsSeparadorDeNombre(lex_.Ver())) {
            lex_.Tomar();
            e.sql += u'.' + TomarNombre("un nombre de campo");
        }
        return e;
    }

    Expr LlamadaFuncion()
    {
        const Token nombre = lex_.Tomar();
        const Funcion* f = BuscarFuncion(nombre.texto);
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
                } else {
                    args << Expresion().sql;
                }
            } while (Aceptar(","));
        }
        Esperar(")", "«)» tras los argumentos");
        if (args.size() < f->minimo || args.size() > f->maximo)
            lex_.Error(QStringLiteral("número de argumentos incorrecto para %1").arg(QLatin1String(f->jet)), nombre);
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
    int expresionesSinNombre_ = 0;
};

} // namespace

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
