#pragma once

#include "common/DatosLista.h"
#include "listings/ConsultaListado.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The sales or purchase history of a range of articles: every line that names each article in the tickets,
// sales delivery notes and sales invoices (sales side) or in the purchase delivery notes and purchase invoices
// (purchase side), whatever became of its document afterwards; each article with any quantity or amount ends
// with a subtotal row; four sums and a count close it. Articles come in "Referencia" order; within one, the
// kinds in that order and each kind from its highest document number down. The lines that stand for a whole
// delivery note inside an invoice, and those of a cash-close invoice, name no article and are listed once, under
// their delivery notes and tickets. It reads the company file and writes nothing.
namespace listados {

struct PeticionHistorial
{
    QString tipo;   // "Ventas": the sales side; any other text the purchase side
    QString modelo; // empty: row 1 bounds the article's reference; otherwise the article field it bounds
    std::array<FilaSeleccion, 3> filas; // 0 the customer or supplier, 1 the article, 2 the document date
    bool soloSubtotales = false;
};

struct ResultadoHistorial
{
    QString aviso; // not empty: refused with this message and nothing was read
    QList<QStringList> filas;
    QList<int> subtotales;      // the rows that are subtotals, which the list shows selected
    std::array<QString, 4> sumas; // quantity, amount, cost amount and profit
    QString cuenta;               // "Documentos listados: " and the document rows
};

// The columns of the list: eight on the purchase side, eleven with the cost and profit of the sales side.
QList<ColumnaLista> ColumnasHistorial(bool ventas);

// The history of `p`; `progreso` hears the percentage of articles done. A failure of the engine raises ErrorJurn.
ResultadoHistorial ListarHistorial(const PeticionHistorial& p, const std::function<void(int)>& progreso = {});

// The text of the count when no run has listed anything.
inline const QString kDocumentosListados = QStringLiteral("Documentos listados: ");

} // namespace listados
