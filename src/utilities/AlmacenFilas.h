#pragma once

#include "platform/db/Variant.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace db {
class Database;
}

// The agenda and the phone book keep their grids in the company file the same way: a group of rows (a day of
// the agenda, a tab of the phone book), each row placed by its "Linea" in the grid and holding the texts of the
// grid's columns. A group is read and written as a whole, by the group and the line, never by the row's counter.
namespace utilidades {

struct LibroFilas
{
    QString tabla;          // "Agenda", "Telefonos"
    QString campoGrupo;     // "Fecha", "Letra"
    QStringList columnas;   // the fields of the grid's columns, in their order
    int columnaObligatoria; // a row is stored only when this column's text is not empty
    int lineas;             // lines 1 to lineas have a place in the grid
};

// "Agenda": the day "Fecha", the columns "Hora" and "Texto" (the description must not be empty), 35 slots.
const LibroFilas& LibroAgenda();
// "Telefonos": the tab "Letra" ("0" to "11"), the columns "Nombre", "Telefono" and "Correo" (the phone number
// must not be empty), 50 rows.
const LibroFilas& LibroTelefonos();

// The texts of one stored row, by column; nothing for a Null field.
using CeldasFila = std::vector<std::optional<QString>>;

// The stored rows of a group by line. Rows whose line has no place in the grid are left out (they overwrite no
// other row). Raises the errors of the database layer.
std::map<int, CeldasFila> LeerGrupo(db::Database& bd, const LibroFilas& libro, const db::Variant& grupo);

// Replaces the stored rows of a group by the grid's rows (filas[0] is line 1, each with the texts of the columns):
// in one transaction of `bd`, the rows of the group with a line from 1 to `lineas` are deleted and every grid row
// whose obligatory column is not empty is written with its line, so that the lines keep the gaps of the rows left
// out. Rows of the group outside those lines stay. Any failure rolls the whole group back, as it was stored, and
// is raised.
void GuardarGrupo(db::Database& bd, const LibroFilas& libro, const db::Variant& grupo,
                  const std::vector<QStringList>& filas);

} // namespace utilidades
