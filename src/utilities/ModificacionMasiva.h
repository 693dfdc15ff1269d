#pragma once

#include "platform/db/TableDef.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace db {
class Database;
}

// The bulk change of one numeric field in many records of one master table ("Articulos", "Clientes",
// "Proveedores"): the field lists and caption of each mode of the window, and the run that selects the records,
// computes the new values, writes them in one transaction and gives the texts of the result list.
namespace utilidades {

// The modes (`modelo` of the window): 0 any numeric field; the others the sale prices of the articles.
enum ModeloModificar : int32_t
{
    ModeloCampos = 0,
    ModeloTarifas = 9001,          // the tariff prices
    ModeloCompuestos = 9002,       // composite articles set to the sum of their components
    ModeloEuros = 9003,            // prices from pesetas to euros
    ModeloComponentesEuros = 9004, // the field "Precio" from pesetas to euros
    ModeloBeneficio = 9005         // prices from the last purchase price and the margin of each price
};

// The window's caption in a mode: "Modificación de " & tabla for 0, a fixed caption for the others.
QString TituloModificar(const QString& tabla, int32_t modelo);

// Whether a mode fixes the operation: 9002 and 9005 set the value by their own rule (rounded), 9003 and 9004
// divide by the peseta rate (rounded too).
bool ModoAjusta(int32_t modelo);
bool ModoEuros(int32_t modelo);

// Every field of the table in its stored order: the fields of the range and search lists.
QStringList CamposTabla(db::Database& bd, const QString& tabla);
// The kind of every field of the table, by its name: the range boxes filter their keys and tidy their text by it.
QHash<QString, db::TipoCampo> TiposCampos(db::Database& bd, const QString& tabla);
// The fields that may be changed and be the function's field: those of kind Integer, Long, Single or Double
// except the first; in modes 9001, 9002, 9003 and 9005 only those whose name begins with "PVP" (capitals as
// written). A table that does not exist raises ErrTablaNoExiste.
QStringList CamposModificables(db::Database& bd, const QString& tabla, int32_t modelo);

enum class OperacionModificar
{
    AumentaPorcentaje,   // old + p × old / 100
    AumentaFijo,         // old + v
    DisminuyePorcentaje, // old − p × old / 100
    DisminuyeFijo,       // old − v
    EstableceFijo,       // the value as typed
    Funcion              // f op x, f the record's value of the function's field
};

enum class SeleccionModificar
{
    Todos,
    Rangos,  // the ticked range rows, all of them together
    Busqueda // the chosen field LIKE a pattern made of the text
};

enum class ComparacionBusqueda
{
    EmpiezaPor,
    Contiene,
    TerminaPor
};

// A ticked range row: the field and its bounds as typed, both included.
struct RangoModificar
{
    QString campo;
    QString desde;
    QString hasta;
};

// What the window's controls say when the run starts.
struct PeticionModificar
{
    QString tabla;
    int32_t modelo = ModeloCampos;
    QString campo; // the field to change
    OperacionModificar operacion = OperacionModificar::EstableceFijo;
    QString valor; // the text of the chosen operation's box (the operand of the function)
    QString campoFuncion;
    QString operador = QStringLiteral("+"); // "+", "-", "*" or "/"
    SeleccionModificar seleccion = SeleccionModificar::Todos;
    std::vector<RangoModificar> rangos;
    QString campoBusqueda;
    QString textoBusqueda;
    ComparacionBusqueda comparacion = ComparacionBusqueda::Contiene;
    bool redondear = true; // to the company's money decimals; 9003 and 9004 round whatever it says
    bool ajustar = false;  // 9002 and 9005: their own rule replaces the operation
};

// A column of the result list: its header and whether its cells stand at the left.
struct ColumnaModificar
{
    QString cabecera;
    bool izquierda = true;
};

struct ResultadoModificar
{
    std::array<ColumnaModificar, 4> columnas;
    // Per record, in the order of the table's first field: the formatter's text of its first and second field,
    // of the value before and of the value given to the field.
    std::vector<std::array<QString, 4>> filas;
    // The records whose price (a field its record window shows in an amount box) would pass the limit of what the
    // program takes (calculos::ImporteMaximo): left as they were while the others are written. Their cells as above,
    // the last the figure the change gave, in the money format.
    std::vector<std::array<QString, 4>> rechazados;
    long registros = 0; // the records of the selection
};

// The four columns of the list for a table and a field: the table's first and second field (at the left when
// their kind is Text, Memo or Date or their name is "Codigo", "Numero" or "Numero Ingreso", at the right
// otherwise), the field followed by " (Antes)" and "(Despues)", both at the left.
std::array<ColumnaModificar, 4> ColumnasModificar(db::Database& bd, const QString& tabla, const QString& campo);

// Checks what the run needs before anything is read or written, and raises ErrorJurn with a message that says
// what is wrong: a table or field that is not in the lists of the mode (ErrCampoNoExiste, ErrTablaNoExiste); the
// chosen operation's box empty or no number (13), "/" with the operand 0 (11); a ticked range row with an empty
// bound or a bound that is no number or no date for a field of that kind (13).
void ComprobarModificar(db::Database& bd, const PeticionModificar& p);

// The run: checks the request (ComprobarModificar), reads the selected records of the table ordered by its first field
// and, when there are any, computes the new value of each as it is read and writes them once the reading is over (no
// write can change what the reading gives), inside one transaction of `bd`, committed at the end. The operations start
// from each number as the list shows it (a Single by its seven figures, a half of the seventh away from zero:
// 656.191,25 is 656.191,3) and work in double precision, their result put back on the decimals of the figures it comes
// from (a price less 100 % is 0, 1.234.567 less 1.234.566,9999 is 0,0001; a quotient as it comes); a Null old value
// (or a Null function field, last purchase price or margin) gives Null, which is written as Null. Rounding writes the
// formatter's text with the money format code (2), so that 21,989 is written 21,99; a fixed value is written as typed.
// A price (a field its record window shows in an amount box) is kept as that box keeps a figure, rounded once
// (RedondeoTecleado; to the money decimals when rounding), and a record whose new price would pass
// calculos::ImporteMaximo is not written but listed in `rechazados`, the others changed all the same; a fixed price
// beyond it refuses the run before anything is written (ErrorJurn 6, calculos::RechazoImporte). Mode 9002 with
// `ajustar` sets each composite article to the sum of Cantidad × Precio of its components (0 without any); mode 9005
// with `ajustar` sets u + u × b / 100, u the last purchase price and b the margin of the chosen price. `progreso`
// receives the percent position (0 to 100) after each record. Any failure (a value the field refuses included) rolls
// back every write of the run and is raised; nothing of it is then returned.
ResultadoModificar ModificarRegistros(db::Database& bd, const PeticionModificar& p,
                                      const std::function<void(int)>& progreso = {});

// What the window says of the refusals of a run, naming the field changed (`campo`), how many records kept their value
// and why, then each (its first and second field and the figure it would have had; the first ten, then how many
// more): "«PVP 1» no se ha modificado en 1 registro: un importe no puede pasar de 10.000.000,00.\nA9 Grúa:
// 1.045.000.028.160,00". Empty when nothing was refused.
QString AvisoRechazados(const ResultadoModificar& r, const QString& campo);

} // namespace utilidades
