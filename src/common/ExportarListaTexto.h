#pragma once

#include "common/DatosLista.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QTreeWidget;

// The export of an on-screen list to a plain-text report: heading lines, the column captions and one line per
// row, each column as many characters wide as Int(width in twips ÷ font size in points ÷ 12), padded with blanks
// (before the text in a right-aligned column, after it otherwise); a longer text is written whole and pushes the
// rest of the line. Nothing separates the columns.

// The lines of the report, without their line ends: an empty line, the title, an empty line, the two subtitles,
// an empty line, "Fecha: " and `hoy` as dd-mm-yyyy, an empty line (title, subtitles and date indented by four
// blanks), the captions, an empty line, the rows (only the selected ones with `soloSeleccionados`), an empty
// line when the list has any row, then each closing line that is not empty.
QStringList LineasListaTexto(const DatosLista& lista, const QString& titulo, bool soloSeleccionados,
                             const QString& subtitulo1, const QString& subtitulo2, const QString& pie1,
                             const QString& pie2, const QDate& hoy);

// The bytes of the file: each line in Windows-1252 (a character it lacks becomes "?") followed by CR LF.
QByteArray TextoFicheroLista(const QStringList& lineas);

// Whether an existing file may be replaced without asking: only when the caller's save chooser already asked.
enum class Reemplazo
{
    Preguntar,
    YaConfirmado
};

// Writes the report of `lista` (dated today) into `fichero`. The file is written under a temporary name and
// renamed when complete. An existing file is replaced only after "Sí" to the question; "No" leaves it as it
// was. A failure leaves no file behind (an existing one untouched) and is reported with the common error
// message. True when the file was written.
bool ExportarListaTexto(const DatosLista& lista, const QString& fichero, const QString& titulo, bool soloSeleccionados,
                        const QString& subtitulo1, const QString& subtitulo2, const QString& pie1, const QString& pie2,
                        Reemplazo reemplazo = Reemplazo::Preguntar);
bool ExportarListaTexto(const QTreeWidget* lista, const QString& fichero, const QString& titulo, bool soloSeleccionados,
                        const QString& subtitulo1, const QString& subtitulo2, const QString& pie1, const QString& pie2,
                        Reemplazo reemplazo = Reemplazo::Preguntar);
