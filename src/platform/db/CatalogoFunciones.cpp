// The catalogue of the functions the dialect's statements may call.
#include "platform/db/CatalogoFunciones.h"

namespace db {

namespace {

// The functions the dialect's statements call, the name of the SQLite function that computes each one
// (registered by RegistrarFuncionesJet, or SQLite's own aggregate) and the number of arguments they take.
constexpr FuncionJet kFunciones[] = {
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
    // the program's own: a fingerprint of stored values (Huella.h)
    {"Huella", "jurn_huella", 1, 16},
};

} // namespace

const FuncionJet* BuscarFuncionJet(QString nombre)
{
    if (nombre.endsWith(u'$'))
        nombre.chop(1);
    for (const FuncionJet& f : kFunciones)
        if (nombre.compare(QLatin1String(f.jet), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

} // namespace db
