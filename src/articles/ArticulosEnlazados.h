#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The article list of the families and tax types windows: the articles that name one family or tax type.
namespace articulos {

// "Referencia" and "Descripcion" (as Formato writes them) of every article whose `campoEnlace` ("Familia",
// "Tipo Impuesto") equals the code typed in `codigo`, in "Referencia" order. The code is taken as a whole
// number (ValLargo) and bound to the query; an empty code (a record being added) runs no query and gives no
// row. Raises ErrorJurn on a database failure.
QList<QStringList> ArticulosEnlazados(const QString& campoEnlace, const QString& codigo);

// The title of the printed list: the window's prefix ("Artículos de la Familia: "), the code, " - ", the name.
QString TituloListaArticulos(const QString& prefijo, const QString& codigo, const QString& nombre);

} // namespace articulos
