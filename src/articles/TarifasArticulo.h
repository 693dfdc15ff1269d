#pragma once

#include <QList>
#include <QString>

// The rows of the tariff chooser: the nine sale prices of one article.
namespace articulos {

struct FilaTarifa
{
    QString tarifa; // "PVP 1" ... "PVP 9", or "[Ninguno]"
    QString precio; // as the company writes money (gTipoMoneda), so that ValSimple reads it back
};

// "PVP 1" to "PVP 9" of the article `referencia`, each price rounded to the money decimals first (an empty
// price is 0) and, `conIVA` (the till), with the IVA of the article's tax type added: a missing tax type or
// rate adds nothing, as the article window and the search dialog price it. Rows of price 0 are listed too.
// An article that does not exist (or an empty reference) gives the single row "[Ninguno]" with no price.
// The reference is bound to the query. Raises ErrorJurn on a database failure.
QList<FilaTarifa> FilasTarifa(const QString& referencia, bool conIVA);

} // namespace articulos
