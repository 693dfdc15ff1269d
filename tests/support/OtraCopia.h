#pragma once

#include <QProcess>
#include <QString>

// Another copy of the program working on the same company file: a process of its own (the helper program
// jurn_otra_copia, tests/otracopia) that runs one command at a time and answers before the next, so that a
// test decides exactly when the other copy reads, writes, holds a transaction or dies, without waiting on a
// clock. The commands are listed in the helper's source.
//
//     OtraCopia otra;
//     otra.orden("abrir " + ruta);
//     otra.orden("empezar");
//     otra.orden("sql INSERT INTO [Clientes] ([Codigo]) VALUES (7)");
class OtraCopia
{
public:
    OtraCopia();
    ~OtraCopia();
    OtraCopia(const OtraCopia&) = delete;
    OtraCopia& operator=(const OtraCopia&) = delete;

    // Runs a command and gives the text of its answer; a command that fails raises the ErrorJurn it raised
    // in the other copy.
    QString orden(const QString& linea);
    // Ends the other copy at once (SIGKILL), as a crash or a power cut on that computer would.
    void matar();

private:
    QProcess proceso_;
};
