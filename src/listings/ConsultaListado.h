#pragma once

#include "platform/db/TableDef.h"
#include "platform/print/Fuente.h"
#include "platform/db/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The query of a listing, from what the window holds when it runs: the columns chosen, the selection rows 0 to 2,
// the fixed filter of the report and the order. Every bound reaches the engine as a bound parameter, read as a
// value of its field's type; field and order names come only from the table's definition. Ordinary input that
// cannot make a query (no column chosen, a missing or unreadable number or date) is refused with a Spanish
// message before anything runs.
namespace listados {

struct FilaSeleccion
{
    bool activa = false;
    QString campo;
    QString desde;
    QString hasta;
};

// What a run of the listing window reads from it.
struct PeticionListado
{
    QString tabla;
    QString tabla2;
    int modelo = 0;
    QStringList campos;   // the entries of the column list, as the set-up offered them
    int camposTabla = 0;  // how many of them are the table's own fields
    QList<int> elegidos;  // the positions chosen
    std::array<FilaSeleccion, 4> filas;
    QString orden;
    bool asociados = true;
    bool sumas = false;
    // The font of the list, in which the run measures every text it shows (the columns' widths).
    print::Fuente fuente{QStringLiteral("Courier New"), 9};
};

struct ConsultaListado
{
    QString aviso; // not empty: the query was refused, with this message, and nothing else is filled
    QString sql;
    std::vector<db::Variant> parametros;
    QString sqlCuenta; // the number of records the query reads, with the same parameters
    db::TableDef tabla;
    QStringList totales;        // the total columns chosen, in list order
    QStringList estadisticas;   // the statistic columns chosen, in list order
};

// True when a chosen entry is a computed column (it stands after the table's own fields).
bool HayCamposCalculados(const PeticionListado& p);

// Builds the query of `p` on the open company; a refusal comes back in `aviso`. A table the file does not hold
// raises ErrorJurn.
ConsultaListado ConstruirConsulta(const PeticionListado& p);

// The reading of a typed bound as the value of a field of `tipo` (a number at the field's own precision,
// LimiteDeCampo); the message that refuses it when it is empty or does not read as one (`limite` "Desde:" or
// "Hasta:", `campo` the field). Yes/No takes "No", "Si", 0 and -1.
struct LimiteLeido
{
    db::Variant valor;
    QString aviso;
};
LimiteLeido LeerLimite(const QString& texto, db::TipoCampo tipo, const QString& limite, const QString& campo);

} // namespace listados
