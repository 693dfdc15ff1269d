#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

struct sqlite3;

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

// While it lives, the first time the connection `conexion` of this copy waits for the other copy's lock, the other
// copy commits what it holds, and the wait ends: a test puts the other copy's write exactly between what this copy
// read before its transaction and what it writes in it, with no clock involved. Afterwards the connection waits
// for a lock as the database layer set it.
class ConfirmarAlEsperar
{
public:
    ConfirmarAlEsperar(OtraCopia& otra, sqlite3* conexion);
    ~ConfirmarAlEsperar();
    ConfirmarAlEsperar(const ConfirmarAlEsperar&) = delete;
    ConfirmarAlEsperar& operator=(const ConfirmarAlEsperar&) = delete;

    // Whether this copy waited (and the other copy committed).
    bool esperado() const { return esperado_; }

private:
    static int alEsperar(void* yo, int veces);

    OtraCopia& otra_;
    sqlite3* conexion_;
    bool esperado_ = false;
};

// While it lives, just before the connection `conexion` of this copy starts, for the `vez`-th time, a statement
// whose SQL holds `fragmento`, the other copy commits what it holds. A statement takes its lock only once it runs:
// the other copy's write falls exactly between two readings of this copy (between the last key read and the
// proposal sought), with no clock involved.
class ConfirmarAntesDe
{
public:
    ConfirmarAntesDe(OtraCopia& otra, sqlite3* conexion, QByteArray fragmento, int vez = 1);
    ~ConfirmarAntesDe();
    ConfirmarAntesDe(const ConfirmarAntesDe&) = delete;
    ConfirmarAntesDe& operator=(const ConfirmarAntesDe&) = delete;

    // Whether the other copy committed.
    bool confirmado() const { return confirmado_; }

private:
    static int alEmpezar(unsigned tipo, void* yo, void* sentencia, void* sql);

    OtraCopia& otra_;
    sqlite3* conexion_;
    QByteArray fragmento_;
    int faltan_;
    bool confirmado_ = false;
};
