#pragma once

#include "listings/ConsultaListado.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// What the listing window shows before its first run, for a table, its document kind and a report code: the
// caption, the columns offered and those chosen in advance, the selection rows, the order and the sums. It reads
// the structure of the company file and no record.
namespace listados {

struct FilaInicial
{
    int fila = 0;
    QString campo;
    int longitud = 0;
    QString desde;
    QString hasta;
};

struct ConfiguracionListado
{
    QString titulo;       // the window's caption
    QString etiSeleccion; // "Selección de " and the listed name and ":"
    QString etiListados;  // the listed name and " listados: "
    // The columns offered (listaCampos): the table's own fields, then the computed columns.
    QStringList campos;
    int camposTabla = 0;          // how many of `campos` are the table's own fields
    QStringList camposCalculados; // the computed columns, the list of row 3
    QList<int> preseleccion;      // the positions in `campos` chosen in advance, ascending
    std::vector<FilaInicial> filas; // the rows a report switches on, in its order
    QString orden;                // the order field shown
    bool ordenHabilitado = true;
    bool sumas = false;
};

// The listed name: `tabla2` when it is not empty, else `tabla`.
QString NombreListado(const QString& tabla, const QString& tabla2);

// The set-up of a listing on the open company. The table's fields come in the order of its definition; unless
// the table is "Clientes" or "Proveedores", fields named "Portes", "Gastos" or "Linea" are not offered (freight and
// expenses of the documents come back as total columns). A code the catalogue does not hold, and 0, set up a
// plain listing. The dates of a report are those of `hoy`; `clienteTarjeta` is the customer of card tickets.
// A table the file does not hold raises ErrorJurn (ErrTablaNoExiste), as does a profit report on a kind with
// no blank in its name.
ConfiguracionListado ConfigurarListado(const QString& tabla, const QString& tabla2, int modelo, const QDate& hoy,
                                       int32_t clienteTarjeta);

// The request a window holds right after the set-up `c` of `tabla`, `tabla2` and `modelo`: the columns chosen in
// advance, the rows switched on with their bounds, the order, the sums, and the associated names shown.
PeticionListado PeticionInicial(const ConfiguracionListado& c, const QString& tabla, const QString& tabla2, int modelo);

} // namespace listados
