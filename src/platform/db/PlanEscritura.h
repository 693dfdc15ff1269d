#pragma once

#include "platform/db/JetSql.h"
#include "platform/db/TableDef.h"
#include "platform/db/ValorSql.h"
#include "platform/db/Variant.h"

#include <QString>
#include <optional>
#include <vector>

namespace db {

// A field written by an INSERT or UPDATE: its type and name; nullopt when the table has no such field.
using CampoEscrito = std::optional<FieldDef>;

// How an INSERT or UPDATE of the dialect stores each value as the field it writes stores it, whatever way the value
// comes: bound, literal, computed or read by an INSERT ... SELECT. A value stored by the plan is the value a record
// set would store (ValorParaCampo): a text read as the program writes a number ("1.234,50") or a date
// ("15-03-2026"), Yes/No as -1 or 0, a Single rounded to a float, a whole number rounded half to even; a value the
// field's kind cannot hold makes the statement fail with the field's error (ErrValorNumericoFueraRango,
// ErrTipoCampo) and write nothing.
struct PlanEscritura
{
    QString sql; // the statement to run
    // Per parameter ("?1" first): the field its bound value is converted to before it is bound; none where the value
    // is bound as it is (ValorParametro).
    std::vector<CampoEscrito> parametros;
};

// The plan of the translated write `t` (t.escritura set) on a table whose written fields are `campos`, in the order
// of its field list (every field of the table, in order, when an INSERT names none). Only fields that hold no text
// are converted. A parameter that is the whole value of such a field, and appears nowhere else in the statement, is
// converted by the program before it is bound, at no cost to the engine; any other value through the engine's
// function jet_campo (RegistrarFuncionesJet).
PlanEscritura PlanearEscritura(const SqlTraducido& t, const std::vector<CampoEscrito>& campos);

// The parameters of a statement as the plan binds them; a value its field refuses raises the field's error.
std::vector<ValorSql> ValoresDePlan(const PlanEscritura& plan, const std::vector<Variant>& parametros);

} // namespace db
