// The dialect's conversions (CDbl, CSng, CLng, CInt, CCur, CBool, CDate, CStr, Format) and the value an INSERT or
// UPDATE stores in a field of a given kind.
#include "platform/db/FormatoJet.h"
#include "platform/db/JetArgumentos.h"
#include "platform/db/ValorSql.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace db::jet {

namespace {

void ResultadoValorSql(sqlite3_context* c, const ValorSql& r)
{
    switch (r.clase) {
    case ValorSql::Clase::Nulo:
        sqlite3_result_null(c);
        break;
    case ValorSql::Clase::Entero:
        sqlite3_result_int64(c, r.entero);
        break;
    case ValorSql::Clase::Real:
        sqlite3_result_double(c, r.real);
        break;
    case ValorSql::Clase::Texto:
        sqlite3_result_text(c, r.texto.constData(), int(r.texto.size()), SQLITE_TRANSIENT);
        break;
    }
}

// Whether a text is a date as a Date field stores one (FechaIso): "yyyy-mm-dd" from the year 100 on, with
// " hh:mm:ss" only when there is a time, or a time alone.
bool FechaComoSeGuarda(const char* p, int n)
{
    const std::optional<double> dias = LeerFechaIso(p, n);
    if (!dias || *dias < kPrimerDiaCampo || *dias > kUltimoDiaCampo)
        return false;
    if (n == 8)
        return *dias > 0;
    return n == 10 || std::memcmp(p + 11, "00:00:00", 8) != 0;
}

// Whether a field of the kind stores the value as it comes: Null (but in a Yes/No field), a whole number in the
// kind's range, a finite Double, a date text as the field stores it.
bool GuardaComoLlega(TipoCampo tipo, Valor v)
{
    const sqlite3_int64 i = sqlite3_value_int64(v);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return tipo != TipoCampo::Boolean;
    case SQLITE_FLOAT:
        return tipo == TipoCampo::Double && std::isfinite(sqlite3_value_double(v));
    case SQLITE_INTEGER:
        return (tipo == TipoCampo::Long && i >= INT32_MIN && i <= INT32_MAX) ||
               (tipo == TipoCampo::Integer && i >= INT16_MIN && i <= INT16_MAX) ||
               (tipo == TipoCampo::Byte && i >= 0 && i <= 255) || (tipo == TipoCampo::Boolean && (i == 0 || i == -1));
    default:
        return tipo == TipoCampo::Date &&
               FechaComoSeGuarda(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

// What an INSERT or UPDATE writes to a field that holds no text (the second argument is its kind, the third its
// name), stored as a record set stores it (ValorParaCampo, which raises the field's error). A text comes as the
// text it is, as a record set is given it: "12:30" or "2026-03-15" is no number for a number field; only the field's
// own rule reads a date in it.
void ValorDeCampo(sqlite3_context* c, int, Valor* v)
{
    const auto tipo = TipoCampo(sqlite3_value_int(v[1]));
    if (GuardaComoLlega(tipo, v[0])) {
        sqlite3_result_value(c, v[0]);
        return;
    }
    FieldDef campo;
    campo.nombre = TextoCrudo(v[2]);
    campo.tipo = tipo;
    const Variant valor = sqlite3_value_type(v[0]) == SQLITE_TEXT ? Variant(TextoCrudo(v[0])) : ComoVariant(v[0]);
    ResultadoValorSql(c, ValorParaCampo(campo, valor));
}

void CDbl(sqlite3_context* c, int, Valor* v)
{
    ResultadoReal(c, ComoVariant(v[0]).toDouble());
}
void CSng(sqlite3_context* c, int, Valor* v)
{
    ResultadoReal(c, double(ComoVariant(v[0]).toSingle()));
}
void CLng(sqlite3_context* c, int, Valor* v)
{
    sqlite3_result_int64(c, ComoVariant(v[0]).toLong());
}
void CInt(sqlite3_context* c, int, Valor* v)
{
    sqlite3_result_int64(c, ComoVariant(v[0]).toInteger());
}
void CCur(sqlite3_context* c, int, Valor* v)
{
    ResultadoReal(c, ComoVariant(v[0]).toCurrency());
}
void CBool(sqlite3_context* c, int, Valor* v)
{
    sqlite3_result_int(c, ComoVariant(v[0]).toBool() ? -1 : 0);
}
void CDate(sqlite3_context* c, int, Valor* v)
{
    ResultadoFecha(c, ComoVariant(v[0]).toFecha());
}

// CStr: a stored date comes as "dd/mm/yyyy", a number with the program's decimal separator.
void CStr(sqlite3_context* c, int, Valor* v)
{
    ResultadoTexto(c, ComoVariant(v[0]).toString());
}

void Formato(sqlite3_context* c, int n, Valor* v)
{
    NULO_SI_NULO(0);
    ValorFormato valor;
    if (EsNumero(v[0])) {
        valor.tipo = ValorFormato::Tipo::Numero;
        valor.numero = sqlite3_value_double(v[0]);
    } else if (const auto f = FechaIso(v[0])) {
        valor.tipo = ValorFormato::Tipo::Fecha;
        valor.numero = *f;
    } else {
        valor.texto = TextoCrudo(v[0]);
    }
    ResultadoTexto(c, FormatoJet(valor, n > 1 && !EsNulo(v[1]) ? Texto(v[1]) : QString()));
}

} // namespace

std::span<const FuncionSql> FuncionesConversion()
{
    static const FuncionSql k[] = {
        {"jet_campo", 3, 3, &Protegida<ValorDeCampo>}, {"jet_cdbl", 1, 1, &Protegida<CDbl>},
        {"jet_csng", 1, 1, &Protegida<CSng>},          {"jet_clng", 1, 1, &Protegida<CLng>},
        {"jet_cint", 1, 1, &Protegida<CInt>},          {"jet_ccur", 1, 1, &Protegida<CCur>},
        {"jet_cstr", 1, 1, &Protegida<CStr>},          {"jet_cdate", 1, 1, &Protegida<CDate>},
        {"jet_cbool", 1, 1, &Protegida<CBool>},        {"jet_format", 1, 2, &Protegida<Formato>},
    };
    return k;
}

} // namespace db::jet
