/*
 * Writes a list as a plain text report with columns lined up by blanks. A widget is first read
 * into a DatosLista, LineasListaTexto lays that out as lines, TextoFicheroLista encodes them, and
 * the export writes the bytes in one go. The layout and encoding steps touch neither screen nor
 * disk; the question about replacing a file and the error messages belong to the export functions,
 * which return false instead of letting an exception out of their try blocks.
 */
#include "common/ExportarListaTexto.h"

#include "common/MostrarError.h"
#include "platform/Error.h"
#include "platform/os/Reloj.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/Dialogos.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

namespace {

constexpr int kErrAccesoFichero = 75;
constexpr int kErrEscrituraFichero = 57;

const QString kSangria = QStringLiteral("    ");

// Width of a column in characters; a font without size gives columns of no width.
int anchoCaracteres(const ColumnaLista& columna, double tamanoFuente)
{
    if (tamanoFuente <= 0 || columna.anchoTwips <= 0)
        return 0;
    // The result is rounded down: 1440 twips at 8.25 points give 14.5, so 14 characters.
    return int(std::floor(columna.anchoTwips / tamanoFuente / 12.0));
}

QString celda(const ColumnaLista& columna, double tamanoFuente, const QString& texto)
{
    // Text is padded but never cut. Five characters in a column of 14 get 9 blanks, while a text
    // longer than its column gets none and pushes the rest of its line to the right.
    const qsizetype relleno = qMax<qsizetype>(0, anchoCaracteres(columna, tamanoFuente) - texto.size());
    const QString blancos(relleno, QLatin1Char(' '));
    return columna.derecha ? blancos + texto : texto + blancos;
}

} // namespace

QStringList LineasListaTexto(const DatosLista& lista, const QString& titulo, bool soloSeleccionados,
                             const QString& subtitulo1, const QString& subtitulo2, const QString& pie1,
                             const QString& pie2, const QDate& hoy)
{
    QStringList lineas{QString(),
                       kSangria + titulo,
                       QString(),
                       kSangria + subtitulo1,
                       kSangria + subtitulo2,
                       QString(),
                       kSangria + QStringLiteral("Fecha: ") + hoy.toString(QStringLiteral("dd-MM-yyyy")),
                       QString()};
    QString captions;
    // The captions go through the same padding as the cells below, which keeps both in line.
    for (const ColumnaLista& c : lista.columnas)
        captions += celda(c, lista.tamanoFuente, c.texto);
    lineas << captions << QString();
    if (!lista.filas.isEmpty()) {
        for (const FilaLista& fila : lista.filas) {
            // When no row is selected, the rows are all skipped but the blank line after them is
            // still added; an empty list adds neither.
            if (soloSeleccionados && !fila.seleccionada)
                continue;
            QString linea;
            for (qsizetype j = 0; j < lista.columnas.size(); ++j)
                linea += celda(lista.columnas[j], lista.tamanoFuente, fila.texto(j));
            lineas << linea;
        }
        lineas << QString();
    }
    // An empty footer takes no line, unlike an empty subtitle, whose line stays with just its
    // indent.
    if (!pie1.isEmpty())
        lineas << pie1;
    if (!pie2.isEmpty())
        lineas << pie2;
    return lineas;
}

QByteArray TextoFicheroLista(const QStringList& lineas)
{
    QByteArray bytes;
    // The last line ends in CR LF as well.
    for (const QString& linea : lineas)
        bytes += cp1252::Codificar(linea) + "\r\n";
    return bytes;
}

bool ExportarListaTexto(const DatosLista& lista, const QString& fichero, const QString& titulo, bool soloSeleccionados,
                        const QString& subtitulo1, const QString& subtitulo2, const QString& pie1, const QString& pie2,
                        Reemplazo reemplazo)
{
    try {
        const QFileInfo destino(fichero);
        // The question comes before any work, with the second button as default. Any answer but
        // Yes returns false with no error message, so false can also mean that the user declined.
        if (reemplazo == Reemplazo::Preguntar && destino.exists() && destino.isFile() &&
            dlg::MsgBox(QStringLiteral("Ya existe el fichero \"%1\".\n¿Desea reemplazarlo?").arg(fichero),
                        dlg::Icono::Pregunta, dlg::Botones::SiNo, QString(),
                        dlg::Predeterminado::Segundo) != dlg::Respuesta::Si)
            return false;

        // Being local to the try block, this object is destroyed before the handler below shows
        // its message.
        dlg::CursorEspera espera;
        const QByteArray bytes = TextoFicheroLista(LineasListaTexto(lista, titulo, soloSeleccionados, subtitulo1,
                                                                    subtitulo2, pie1, pie2, os::Hoy()));
        // QSaveFile writes to a temporary file and replaces the target only in commit(), so a
        // failed write leaves an existing file as it was.
        QSaveFile salida(fichero);
        if (destino.isDir() || !salida.open(QIODevice::WriteOnly))
            throw ErrorJurn(kErrAccesoFichero, QStringLiteral("No se puede crear el fichero \"%1\"").arg(fichero));
        if (salida.write(bytes) != bytes.size() || !salida.commit())
            throw ErrorJurn(kErrEscrituraFichero,
                            QStringLiteral("No se ha podido escribir el fichero \"%1\"").arg(fichero));
        return true;
    } catch (...) {
        MostrarError(QString());
        return false;
    }
}

bool ExportarListaTexto(const QTreeWidget* lista, const QString& fichero, const QString& titulo, bool soloSeleccionados,
                        const QString& subtitulo1, const QString& subtitulo2, const QString& pie1, const QString& pie2,
                        Reemplazo reemplazo)
{
    try {
        // The called overload handles its own failures, so this handler serves for errors raised
        // while the widget is being read, and one failure is not reported twice.
        return ExportarListaTexto(LeerLista(lista), fichero, titulo, soloSeleccionados, subtitulo1, subtitulo2, pie1,
                                  pie2, reemplazo);
    } catch (...) {
        MostrarError(QString());
        return false;
    }
}
