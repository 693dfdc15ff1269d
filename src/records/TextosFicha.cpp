/*
 * Builds the Spanish messages and button hints of a record window from a ten-entry text table. A
 * caller first makes that table through the masculine or the feminine builder, which both go
 * through one filler and differ just in seven words, and then passes it to the message functions,
 * which join its entries by position. Nothing is kept between calls. Entry 0 is more than wording:
 * the controller also opens, searches and prints the table by it.
 */
#include "records/TextosFicha.h"

namespace fichas {

namespace {

// The seven words land in entries 2 to 8, so their order in the callers' lists is what gives each
// its meaning: the third, "el ", becomes t[4]. Swapping two still compiles and garbles the
// messages.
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
    // No blank stands before "actual?" because the noun brings its own: "del " + "cliente " +
    // "actual?". A noun passed without it would run into the next word.
    return QStringLiteral("¿Guardar los datos ") + t[2] + t[1] + QStringLiteral("actual?");
}

QString TextoNoEliminable(const Textos& t)
{
    return QStringLiteral("Imposible eliminar ") + t[4] + t[1] + QStringLiteral("con este código.");
}

QString TextoConfirmarEliminacion(const Textos& t, const QString& codigo, const QString& nombre)
{
    // The name is put in as given, so an empty one leaves the text ending in " - ".
    return QStringLiteral("Confirma la eliminación ") + t[2] + t[1] + QLatin1Char('\n') + codigo +
           QStringLiteral(" - ") + nombre;
}

QString TextoNoEncontrado(const Textos& t, const QString& codigo)
{
    return QStringLiteral("No se encontró ") + t[4] + t[1] + QStringLiteral(" con código ") + codigo;
}

QString TextoImprimirAnadiendo(const Textos& t)
{
    return QStringLiteral("No existe ninguna ") + t[1] + QStringLiteral("activa.") + QLatin1Char('\n') +
           QStringLiteral("Debe de guardar la ") + t[1] + QStringLiteral("que se está creando.");
}

QString PistaBoton(const Textos& t, const QString& clave)
{
    // Keys are compared exactly, case included, so "Guardar" falls through to the empty text at
    // the end.
    if (clave == QLatin1String("guardar"))
        return QStringLiteral("Guarda los datos ") + t[2] + t[1] + QStringLiteral("actual en disco.");
    if (clave == QLatin1String("cancelar"))
        return QStringLiteral("Cancela el proceso de añadir o modificar ") + t[3] + t[1];
    // This key holds a non-ASCII letter, which a QLatin1String would misread from UTF-8 source
    // bytes and never match. The trim lets the full stop touch the last word: "un cliente nuevo."
    if (clave == QStringLiteral("añadir"))
        return QStringLiteral("Permite añadir ") + t[3] + t[1] + t[8].trimmed() + QLatin1Char('.');
    if (clave == QLatin1String("eliminar"))
        return QStringLiteral("Elimina ") + t[4] + t[1] + t[5] + QStringLiteral("actualmente.");
    if (clave == QLatin1String("primero"))
        return QStringLiteral("Muestra los datos ") + t[2] + t[6] + t[1] + QStringLiteral("del fichero.");
    if (clave == QLatin1String("anterior"))
        return QStringLiteral("Muestra los datos ") + t[2] + t[1] + QStringLiteral("anterior.");
    if (clave == QLatin1String("siguiente"))
        return QStringLiteral("Muestra los datos ") + t[2] + QStringLiteral("siguiente ") + t[1];
    if (clave == QLatin1String("ultimo"))
        return QStringLiteral("Muestra los datos ") + t[2] + t[7] + t[1] + QStringLiteral("del fichero.");
    if (clave == QLatin1String("duplicar"))
        return QStringLiteral("Guarda los datos ") + t[2] + t[1] + QStringLiteral("actual con otro código.");
    if (clave == QLatin1String("buscar"))
        return QStringLiteral("Buscar.");
    if (clave == QLatin1String("imprimir"))
        return QStringLiteral("Imprime ") + t[4] + t[1] + QStringLiteral("según el formato de impresión elegido.");
    if (clave == QLatin1String("actualizar"))
        return QStringLiteral("Actualizar.");
    if (clave == QLatin1String("ayuda"))
        return QStringLiteral("Ayuda.");
    if (clave == QLatin1String("salir"))
        return QStringLiteral("Cierra esta ventana y vuelve al menu principal.");
    return QString();
}

QString NombreCampo(const QString& titulo)
{
    // Strips colons and blanks in whatever mix ends the caption, so "Código : " also gives
    // "Código"; a colon inside stays. A caption of nothing else ends up empty, which stops the
    // loop.
    QString t = titulo;
    while (t.endsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

} // namespace fichas
