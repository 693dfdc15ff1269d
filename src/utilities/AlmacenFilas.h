#pragma once

#include "platform/db/Variant.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace db {
class Database;
}

// The agenda and the phone book keep their grids in the company file the same way: a group of rows (a day of
// the agenda, a tab of the phone book), each row placed by its "Linea" in the grid and holding the texts of the
// grid's columns. A group is read whole, by the group and the line, never by the row's counter.
//
// An entry is a line of its group: an agenda slot (line 5 is 9:00 whatever hour its cell was given), a row of a
// phone book tab. The line is what the clerk sees and types into, and what places the row in the stored layout; two
// copies that typed into the same line typed into the same entry. A window of several copies on one file writes only
// the entries its clerk added, changed or emptied, each compared inside the save's transaction with the entry as
// read when the group was shown: an entry another copy changed meanwhile keeps the other copy's text, and is handed
// back so that the clerk is told what of theirs was not written.
namespace utilidades {

struct LibroFilas
{
    QString tabla;          // "Agenda", "Telefonos"
    QString campoGrupo;     // "Fecha", "Letra"
    QStringList columnas;   // the fields of the grid's columns, in their order
    int columnaObligatoria; // a row is stored only when this column's text is not empty
    int lineas;             // lines 1 to lineas have a place in the grid
    // What a cell of line `linea` (1 to lineas) shows with no stored text: the agenda's slot label, or empty.
    QString (*vacia)(int linea, int columna);
};

// "Agenda": the day "Fecha", the columns "Hora" and "Texto" (the description must not be empty), 35 slots.
const LibroFilas& LibroAgenda();
// "Telefonos": the tab "Letra" ("0" to "11"), the columns "Nombre", "Telefono" and "Correo" (the phone number
// must not be empty), 50 rows.
const LibroFilas& LibroTelefonos();

// The label of agenda slot `linea` (1 to 35): 7:00 plus (linea − 1) half hours, "7:00", "7:30" … "24:00".
QString Franja(int linea);

// The texts of one stored row, by column; nothing for a Null field.
using CeldasFila = std::vector<std::optional<QString>>;
// The texts of a grid's cells, row by row: [0] is line 1.
using Rejilla = std::vector<QStringList>;

// The stored rows of a group by line. Rows whose line has no place in the grid are left out (they overwrite no
// other row). Raises the errors of the database layer.
std::map<int, CeldasFila> LeerGrupo(db::Database& bd, const LibroFilas& libro, const db::Variant& grupo);

// A group as a window shows it: the stored rows as read, and the grid they give.
struct GrupoMostrado
{
    std::map<int, CeldasFila> leidas;
    // `lineas` rows; a line with no row, or a Null field, shows what the book gives (LibroFilas::vacia)
    Rejilla rejilla;
};

// The grid that stored rows `leidas` give.
GrupoMostrado MostrarGrupo(const LibroFilas& libro, std::map<int, CeldasFila> leidas);

// The lines (from 1) whose cells in `ahora` differ from what `mostrado` showed: the entries the clerk added,
// changed or emptied.
std::vector<int> LineasCambiadas(const GrupoMostrado& mostrado, const Rejilla& ahora);

// An entry of the clerk's that a save did not write, because another copy or window changed, added or removed it
// since it was shown: its line and its cells as the clerk left them, `vaciada` when the clerk emptied it (its
// obligatory column empty: nothing to store).
struct EntradaAjena
{
    int linea;
    QStringList celdas;
    bool vaciada;
};

struct GrupoGuardado
{
    GrupoMostrado guardado;           // the group as stored once the save has committed
    std::vector<EntradaAjena> ajenas; // the clerk's entries not written, by line
};

// Writes the entries of grid `ahora` that differ from what `mostrado` showed, in one transaction of `bd` that first
// reads the group's stored rows: an entry still stored as it was read is replaced by the clerk's (its rows deleted
// and, when its obligatory column is not empty, written again with its line); an entry stored otherwise now (changed,
// added or removed by another copy) keeps what is stored and is given back in `ajenas`, unless it already holds what
// the clerk typed. Entries the clerk did not touch, and rows outside lines 1 to `lineas`, stay as stored. Nothing to
// write opens no transaction. Any failure (the file busy past the wait, a row refused) rolls the whole save back and
// is raised.
GrupoGuardado GuardarCambios(db::Database& bd, const LibroFilas& libro, const db::Variant& grupo,
                             const GrupoMostrado& mostrado, const Rejilla& ahora);

// The text an entry is known by in a message: its cells that show more than an empty one of its line would
// ("9:15, Visita de A" for a slot whose hour was changed, "Visita de A" otherwise), joined by ", ".
QString TextoEntrada(const LibroFilas& libro, int linea, const QStringList& celdas);

// The word to the clerk on the entries `ajenas` (AvisoEntradaAjena, one line each), each named by `nombre` from its
// line ("la entrada de las 9:00"); empty when there is none.
QString AvisoEntradasAjenas(const LibroFilas& libro, const std::vector<EntradaAjena>& ajenas,
                            const std::function<QString(int linea)>& nombre);

} // namespace utilidades
