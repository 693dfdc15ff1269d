/*
 * Works out singular and gender by trimming letters, without a dictionary; the other two routines
 * build on SingularDe.
 */
#include "common/Singular.h"

QString SingularDe(const QString& palabra)
{
    QString singular = palabra.chopped(palabra.isEmpty() ? 0 : 1);
    if (singular.endsWith(QLatin1Char('e'), Qt::CaseInsensitive))
        singular.chop(1);
    return singular;
}

QString SingularPrimeraPalabra(const QString& texto)
{
    const qsizetype blanco = texto.indexOf(QLatin1Char(' '));
    if (blanco < 0)
        return QString();
    // A leading blank makes the first part empty, and the text comes back unchanged.
    return SingularDe(texto.left(blanco)) + texto.mid(blanco);
}

bool EsMasculino(const QString& palabra)
{
    return !SingularDe(palabra).endsWith(QLatin1Char('a'), Qt::CaseInsensitive);
}
