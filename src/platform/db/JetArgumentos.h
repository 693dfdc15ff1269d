#pragma once

// What the SQLite functions of the dialect share: reading their arguments as the dialect reads values, giving
// their results as the layer stores values, and the table each family registers (JetFunciones.cpp).
#include "platform/db/DbError.h"
#include "platform/db/Variant.h"

#include <QDate>
#include <QString>
#include <optional>
#include <span>
#include <sqlite3.h>

namespace db::jet {

using Valor = sqlite3_value*;

// ---- reading values

inline bool EsNulo(Valor v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}
inline bool EsNumero(Valor v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

QString TextoCrudo(Valor v);
// A stored date text ("yyyy-mm-dd", with " hh:mm:ss", or "hh:mm:ss") as the program writes the date.
std::optional<QString> TextoDeFecha(const char* p, int n);
// The value as text, as the dialect turns a value into text: numbers with the program's decimal separator
// and the digits of their kind, dates as the program writes them ("01/02/2024").
QString Texto(Valor v);
// The day count of a stored date text: "yyyy-mm-dd", "yyyy-mm-dd hh:mm[:ss]" or "hh:mm[:ss]"; nullopt for any
// other value.
std::optional<double> FechaIso(Valor v);
// A value as the Variant of its kind: a stored date text is a date.
Variant ComoVariant(Valor v);
// A number; Null raises error 94, a text that is no number error 13.
double Numero(Valor v);
double Dias(Valor v);
QDate Dia(Valor v);
// Rounds half to even to a whole number that fits 64 bits; beyond it raises ErrDesbordamiento.
sqlite3_int64 Entero(double x);
// Raises error 5 naming the function.
[[noreturn]] void ArgumentoNoValido(const char* funcion);

// ---- results

void ResultadoTexto(sqlite3_context* c, const QString& s);
// A day count as the stored text (FechaIso): the date alone at midnight, the time alone on day 0.
void ResultadoFecha(sqlite3_context* c, double dias);
// A number that is not finite is the statement's overflow error.
void ResultadoReal(sqlite3_context* c, double x);

using Cuerpo = void (*)(sqlite3_context*, int, Valor*);

// Runs a function body, turning a raised ErrorJurn into the statement's error.
template <Cuerpo F> void Protegida(sqlite3_context* c, int n, Valor* v)
{
    try {
        F(c, n, v);
    } catch (const ErrorJurn& e) {
        ErrorDeFuncion(c, e);
    } catch (const std::exception& e) {
        ErrorDeFuncion(c, e.what(), -1);
    }
}

// Most functions give Null for a Null first argument.
#define NULO_SI_NULO(i)                                                                                                \
    if (EsNulo(v[i])) {                                                                                                \
        sqlite3_result_null(c);                                                                                        \
        return;                                                                                                        \
    }

// ---- registration

// One function of a family, registered for each count of arguments from `minimo` to `maximo`.
struct FuncionSql
{
    const char* nombre;
    int minimo;
    int maximo;
    Cuerpo f;
    bool determinista = true;
};

std::span<const FuncionSql> FuncionesOperadores();
std::span<const FuncionSql> FuncionesTexto();
std::span<const FuncionSql> FuncionesNumeros();
std::span<const FuncionSql> FuncionesConversion();
std::span<const FuncionSql> FuncionesFechas();
// The aggregates First and Last; `comprobar` raises when a registration fails.
void RegistrarAgregados(sqlite3* conexion, void (*comprobar)(int rc, const char* que));

} // namespace db::jet
