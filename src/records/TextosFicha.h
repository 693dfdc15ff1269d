#pragma once

#include <QString>

#include <array>

// The text table of a record window and the messages and status hints built from it. Entries 1 to 8 end with
// one blank, so that the messages are built by plain joining:
//   0 table name, 1 noun, 2 "of the", 3 indefinite article, 4 definite article, 5 "shown", 6 "first",
//   7 "last", 8 "new", 9 name of the key field.
namespace fichas {

using Textos = std::array<QString, 10>;

// The table with the masculine words ("del ", "un ", "el ", "mostrado ", ...) or the feminine ones ("de la ",
// "una ", "la ", "mostrada ", ...). `sustantivo` ends with its blank ("cliente ").
Textos TextosMasculinos(const QString& tabla, const QString& sustantivo, const QString& campoClave = "Codigo");
Textos TextosFemeninos(const QString& tabla, const QString& sustantivo, const QString& campoClave = "Codigo");

// "¿Guardar los datos del cliente actual?": the question of Enter on the last field.
QString PreguntaGuardar(const Textos& t);
// "Imposible eliminar el cliente con este código."
QString TextoNoEliminable(const Textos& t);
// "Confirma la eliminación del cliente" + line feed + "<code> - <name>".
QString TextoConfirmarEliminacion(const Textos& t, const QString& codigo, const QString& nombre);
// "No se encontró el cliente  con código <code>" (two blanks: the noun ends with one).
QString TextoNoEncontrado(const Textos& t, const QString& codigo);

// "No existe ninguna recibo activa." + line feed + "Debe de guardar la recibo que se está creando.": printing
// asked for while a record is being added (the words as the treasury windows have always written them).
QString TextoImprimirAnadiendo(const Textos& t);

// The status hint of the record toolbar button with key `clave` ("guardar", "imprimir", ...), the order buttons
// apart (their hint names what they order by); the empty text for any other key (the hint is then cleared).
QString PistaBoton(const Textos& t, const QString& clave);

// A caption without its colon and the blanks before it ("Código:" gives "Código"), to name its field in a message.
QString NombreCampo(const QString& titulo);

} // namespace fichas
