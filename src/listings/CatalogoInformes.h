#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// The numbered reports of the listing window, as data: for each code its title, the table and kind its opener
// gives, the columns it selects in advance, the selection rows it switches on, its order and whether it shows
// sums. A report is a listing set up in advance: the user may change all of it before running it.
namespace listados {

// How the bounds of a selection row are made when the window is set up.
enum class Limites
{
    Fijos,              // desde and hasta as written
    Hoy,                // today, both bounds
    MesActual,          // the first and the last day of this month, the month without a leading zero
    TrasClienteTarjeta  // one above the customer of card tickets up to "999999"
};

struct FilaInforme
{
    int fila = 0;    // 0 to 2 bound fields of the table, 3 a computed column
    QString campo;
    int longitud = 0; // the maximum length of both bound boxes
    Limites limites = Limites::Fijos;
    QString desde;
    QString hasta;
};

enum class TituloInforme
{
    Fijo,       // `titulo`
    Pendientes, // the kind, then " Pendientes"
    Beneficio   // "Beneficio obtenido en " and the kind's first word
};

struct Informe
{
    int codigo = 0;
    TituloInforme clase = TituloInforme::Fijo;
    QString titulo;
    QString tabla;  // what its opener gives; empty for the entries no opener reaches
    QString tabla2;
    QStringList columnas; // preselected, by exact name
    std::vector<FilaInforme> filas;
    QString orden; // empty: the order is disabled (the rankings)
    bool sumas = false;
};

// Every entry, in code order.
const std::vector<Informe>& CatalogoInformes();
// The entry of a code; nullptr for a code the catalogue does not hold (a plain listing).
const Informe* BuscarInforme(int codigo);

// The title of a report for the kind `tabla2`. A "Beneficio" title needs a kind with a blank in it: without one
// it raises ErrorJurn, and the set-up fails.
QString TituloDe(const Informe& informe, const QString& tabla2);

// The bounds of a row on the day `hoy`, with `clienteTarjeta` the customer of card tickets.
std::pair<QString, QString> LimitesDe(const FilaInforme& fila, const QDate& hoy, int32_t clienteTarjeta);

// The rankings, which order by a computed column and disable the order box.
bool EsRanking(int codigo);
// The column a ranking sorts by, descending; empty for the other codes.
QString ColumnaRanking(int codigo);

} // namespace listados
