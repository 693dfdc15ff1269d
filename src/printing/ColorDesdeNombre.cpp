#include "printing/ColorDesdeNombre.h"

#include "platform/print/Colores.h"

#include <array>

QColor ColorDesdeNombre(const QString& nombre)
{
    static const std::array<const char*, 16> nombres = {
        "",           "Azul",         "Verde",          "Aguamarina",      "Rojo",        "Fucsia",
        "Amarillo",   "Blanco",       "Gris",           "Azul Claro",      "Verde claro", "Aguamarina claro",
        "Rojo claro", "Fucsia claro", "Amarillo claro", "Blanco brillante"};
    for (int i = 1; i < 16; ++i)
        if (nombre == QLatin1String(nombres[i]))
            return print::QBColor(i);
    return print::QBColor(0);
}
