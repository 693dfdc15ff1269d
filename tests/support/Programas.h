#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// What a program of the machine (pdftotext, pdfinfo...) writes on its standard output; the empty text when it
// does not finish within 30 s or ends with an error.
inline QString SalidaDe(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
