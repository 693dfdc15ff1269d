#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The sixteen print-format colour names, in the order of their numbers in the 16-colour palette, 0 to 15:
// "Negro", "Azul", "Verde", "Aguamarina", "Rojo", "Fucsia", "Amarillo", "Blanco", "Gris", "Azul Claro",
// "Verde claro", "Aguamarina claro", "Rojo claro", "Fucsia claro", "Amarillo claro", "Blanco brillante".
const QStringList& NombresColores();

// The colour of a print-format colour name, from the 16-colour palette (its place in NombresColores).
// Compared exactly (case counts); any other name, "Negro" and the empty text included, gives black.
QColor ColorDesdeNombre(const QString& nombre);
