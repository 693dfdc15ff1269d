#pragma once

#include <QColor>
#include <QString>

// The colour of a print-format colour name, from the 16-colour palette: "Azul" 1, "Verde" 2, "Aguamarina" 3,
// "Rojo" 4, "Fucsia" 5, "Amarillo" 6, "Blanco" 7, "Gris" 8, "Azul Claro" 9, "Verde claro" 10,
// "Aguamarina claro" 11, "Rojo claro" 12, "Fucsia claro" 13, "Amarillo claro" 14, "Blanco brillante" 15.
// Compared exactly (case counts); any other name, "Negro" and the empty text included, gives black.
QColor ColorDesdeNombre(const QString& nombre);
