/*
 * Turns a colour name into a palette colour by its position in one fixed list. The order of that
 * list is the mapping, so moving or inserting a name changes the colour of others.
 */
#include "printing/ColorDesdeNombre.h"

#include "platform/print/Colores.h"

const QStringList& NombresColores()
{
    static const QStringList nombres = {
        QStringLiteral("Negro"),           QStringLiteral("Azul"),         QStringLiteral("Verde"),
        QStringLiteral("Aguamarina"),      QStringLiteral("Rojo"),         QStringLiteral("Fucsia"),
        QStringLiteral("Amarillo"),        QStringLiteral("Blanco"),       QStringLiteral("Gris"),
        QStringLiteral("Azul Claro"),      QStringLiteral("Verde claro"),  QStringLiteral("Aguamarina claro"),
        QStringLiteral("Rojo claro"),      QStringLiteral("Fucsia claro"), QStringLiteral("Amarillo claro"),
        QStringLiteral("Blanco brillante")};
    return nombres;
}

QColor ColorDesdeNombre(const QString& nombre)
{
    const qsizetype i = NombresColores().indexOf(nombre);
    // An unknown name gives -1, which becomes 0 here; "Rojo", at place 4, gives QBColor(4).
    return print::QBColor(i > 0 ? int(i) : 0);
}
