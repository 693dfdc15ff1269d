#include "records/TextosFicha.h"

namespace fichas {

namespace {

Textos Llenar(const QString& tabla, const QString& sustantivo, const QString& campoClave,
              std::array<const char*, 7> palabras)
{
    Textos t;
    t[0] = tabla;
    t[1] = sustantivo;
    for (size_t i = 0; i < palabras.size(); ++i)
        t[i + 2] = QString::fromUtf8(palabras[i]);
    t[9] = campoClave;
    return t;
}

} // namespace

Textos TextosMasculinos(const QString& tabla, const QString& sustantivo, const QString& campoClave)
{
    return Llenar(tabla, sustantivo, campoClave, {"del ", "un ", "el ", "mostrado ", "primer ", "ultimo ", "nuevo "});
}

Textos TextosFemeninos(const QString& tabla, const QString& sustantivo, const QString& campoClave)
{
    return Llenar(tabla, sustantivo, campoClave,
                  {"de la ", "una ", "la ", "mostrada ", "primera ", "ultima ", "nueva "});
}

QString PreguntaGuardar(const Textos& t)
{
    return QStringLiteral("¿Guardar los datos ") + t[2] + t[1] + QStringLiteral("actual?");
}

QString TextoNoEliminable(const Textos& t)
{
    return QStringLiteral("Imposible eliminar ") + t[4] + t[1] + QStringLiteral("con este código.");
}

QString TextoConfirmarEliminacion(const Textos& t, const QString& codigo, const QString& nombre)
{
    return QStringLiteral("Confirma la eliminación ") + t[2] + t[1] + QLatin1Char('\n') + codigo +
           QStringLiteral(" - ") + nombre;
}

QString TextoNoEncontrado(const Textos& t, const QString& codigo)
{
    return QStringLiteral("No se encontró ") + t[4] + t[1] + QStringLiteral(" con código ") + codigo;
}

QString PistaBoton(const Textos& t, int posicion)
{
    switch (posicion) {
    case 2:
        return QStringLiteral("Guarda los datos ") + t[2] + t[1] + QStringLiteral("actual en disco.");
    case 3:
        return QStringLiteral("Cancela el proceso de añadir o modificar ") + t[3] + t[1];
    case 5:
        return QStringLiteral("Permite añadir ") + t[3] + t[1] + t[8].trimmed() + QLatin1Char('.');
    case 6:
        return QStringLiteral("Elimina ") + t[4] + t[1] + t[5] + QStringLiteral("actualmente.");
    case 8:
        return QStringLiteral("Muestra los datos ") + t[2] + t[6] + t[1] + QStringLiteral("del fichero.");
    case 9:
        return QStringLiteral("Muestra los datos ") + t[2] + t[1] + QStringLiteral("anterior.");
    case 10:
        return QStringLiteral("Muestra los datos ") + t[2] + QStringLiteral("siguiente ") + t[1];
    case 11:
        return QStringLiteral("Muestra los datos ") + t[2] + t[7] + t[1] + QStringLiteral("del fichero.");
    case 13:
        return QStringLiteral("Buscar.");
    case 15:
        return QStringLiteral("Orden por código.");
    case 16:
        return QStringLiteral("Orden por nombre.");
    case 18:
        return QStringLiteral("Ayuda.");
    case 19:
        return QStringLiteral("Cierra esta ventana y vuelve al menu principal.");
    default:
        return QString();
    }
}

} // namespace fichas
