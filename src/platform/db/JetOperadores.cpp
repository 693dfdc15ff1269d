// The dialect's operators as SQLite functions: & and + joining texts, + and - on dates, Mod, \, ^ and LIKE.
#include "platform/db/JetArgumentos.h"
#include "platform/db/PatronJet.h"
#include "platform/db/ValorSql.h"

#include <cmath>

namespace db::jet {

namespace {

void Concatenar(sqlite3_context* c, int n, Valor* v)
{
    QByteArray r;
    bool alguno = false;
    for (int i = 0; i < n; ++i) {
        if (EsNulo(v[i]))
            continue;
        alguno = true;
        if (sqlite3_value_type(v[i]) != SQLITE_TEXT) {
            r.append(Texto(v[i]).toUtf8());
            continue;
        }
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v[i]));
        const int largo = sqlite3_value_bytes(v[i]);
        if (auto fecha = TextoDeFecha(p, largo))
            r.append(fecha->toUtf8());
        else
            r.append(p, largo);
    }
    if (!alguno)
        sqlite3_result_null(c);
    else
        sqlite3_result_text(c, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

// A number from an operand of + or -: the empty text counts as 0.
double Operando(Valor v)
{
    if (sqlite3_value_type(v) == SQLITE_TEXT && sqlite3_value_bytes(v) == 0)
        return 0;
    return Numero(v);
}

void SumaOResta(sqlite3_context* c, Valor* v, bool suma)
{
    if (EsNulo(v[0]) || EsNulo(v[1])) {
        sqlite3_result_null(c);
        return;
    }
    const int ta = sqlite3_value_type(v[0]), tb = sqlite3_value_type(v[1]);
    if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER) {
        sqlite3_int64 r = 0;
        const sqlite3_int64 a = sqlite3_value_int64(v[0]), b = sqlite3_value_int64(v[1]);
        if (!(suma ? __builtin_add_overflow(a, b, &r) : __builtin_sub_overflow(a, b, &r))) {
            sqlite3_result_int64(c, r);
            return;
        }
        ResultadoReal(c, suma ? double(a) + double(b) : double(a) - double(b));
        return;
    }
    const auto fa = FechaIso(v[0]);
    const auto fb = FechaIso(v[1]);
    if (ta == SQLITE_TEXT && tb == SQLITE_TEXT) {
        if (!suma && fa && fb) { // date - date: the days between them
            ResultadoReal(c, *fa - *fb);
            return;
        }
        if (suma) { // text + text joins them
            Concatenar(c, 2, v);
            return;
        }
    }
    if (fa && !fb) { // date ± days is a date
        ResultadoFecha(c, suma ? *fa + Operando(v[1]) : *fa - Operando(v[1]));
        return;
    }
    if (fb && !fa && suma) {
        ResultadoFecha(c, Operando(v[0]) + *fb);
        return;
    }
    const double a = Operando(v[0]), b = Operando(v[1]);
    const double r = suma ? a + b : a - b;
    if (ta != SQLITE_FLOAT && tb != SQLITE_FLOAT && r == std::floor(r) && std::fabs(r) < 9e15)
        sqlite3_result_int64(c, sqlite3_int64(r));
    else
        ResultadoReal(c, r);
}

void Suma(sqlite3_context* c, int, Valor* v)
{
    SumaOResta(c, v, true);
}
void Resta(sqlite3_context* c, int, Valor* v)
{
    SumaOResta(c, v, false);
}

// Mod and \ work on the operands rounded to whole numbers.
void Modulo(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    NULO_SI_NULO(1);
    const sqlite3_int64 a = Entero(Numero(v[0])), b = Entero(Numero(v[1]));
    if (b == 0)
        throw ErrorJurn(11, QStringLiteral("División por cero"));
    sqlite3_result_int64(c, a % b);
}

void DivisionEntera(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    NULO_SI_NULO(1);
    const sqlite3_int64 a = Entero(Numero(v[0])), b = Entero(Numero(v[1]));
    if (b == 0)
        throw ErrorJurn(11, QStringLiteral("División por cero"));
    sqlite3_result_int64(c, a / b);
}

void Potencia(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    NULO_SI_NULO(1);
    ResultadoReal(c, std::pow(Numero(v[0]), Numero(v[1])));
}

// ---- LIKE

// Whether a value matches: a stored date as the program shows it ("01-03-2026"), as whoever searches what a list
// shows expects; a time alone and any other text as stored; a number as the dialect writes it.
bool CoincideLike(const PatronJet& patron, Valor v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return patron.Coincide(Texto(v));
    const auto* t = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    if (const auto dias = n == 8 ? std::nullopt : LeerFechaIso(reinterpret_cast<const char*>(t), n))
        return patron.Coincide(Variant::fechaDesdeDias(*dias).toString(QStringLiteral("dd-MM-yyyy")));
    return patron.Coincide(t, std::size_t(n));
}

void Like(sqlite3_context* c, int, Valor* v)
{
    if (EsNulo(v[0]) || EsNulo(v[1])) {
        sqlite3_result_null(c);
        return;
    }
    const auto* patron = static_cast<const PatronJet*>(sqlite3_get_auxdata(c, 0));
    std::optional<PatronJet> compilado;
    if (!patron) {
        QString error;
        compilado = PatronJet::Compilar(sqlite3_value_text(v[0]), std::size_t(sqlite3_value_bytes(v[0])), &error);
        if (!compilado) {
            const QByteArray m = QStringLiteral("Patrón de LIKE no válido: %1").arg(error).toUtf8();
            ErrorDeFuncion(c, m.constData(), int(m.size()));
            return;
        }
        // A copy kept for the next rows (SQLite may drop it at once: this row uses its own).
        sqlite3_set_auxdata(c, 0, new PatronJet(*compilado), [](void* p) { delete static_cast<PatronJet*>(p); });
        patron = &*compilado;
    }
    sqlite3_result_int(c, CoincideLike(*patron, v[1]) ? 1 : 0);
}

} // namespace

std::span<const FuncionSql> FuncionesOperadores()
{
    static const FuncionSql k[] = {
        {"jet_concat", -1, -1, &Protegida<Concatenar>},
        {"jet_suma", 2, 2, &Protegida<Suma>},
        {"jet_resta", 2, 2, &Protegida<Resta>},
        {"jet_mod", 2, 2, &Protegida<Modulo>},
        {"jet_divent", 2, 2, &Protegida<DivisionEntera>},
        {"jet_pow", 2, 2, &Protegida<Potencia>},
        {"like", 2, 2, &Protegida<Like>},
    };
    return k;
}

} // namespace db::jet
