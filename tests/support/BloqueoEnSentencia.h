#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_api_routines;

// A busy moment on a company file, placed exactly: while this object lives, the `vez`-th statement of this copy's
// connection `conexion` whose SQL holds `fragmento`, and the `veces` − 1 statements with that text that follow it,
// meet another connection's exclusive lock on the file `ruta` and fail at once as a lock past the wait does
// (ErrBloqueado), without waiting on a clock. The other connection lets go of its lock as soon as each of those
// statements has failed, so that what the program does next finds the file free.
//
//     BloqueoEnSentencia bloqueo(e.bd().handle(), e.ruta(), "FROM \"Tipos de Impuestos\"");
//     ... the scan whose reading of the tax type meets the lock ...
//     EXPECT_EQ(bloqueo.bloqueadas(), 1);
//
// `fragmento` is looked for in the SQL as the database layer hands it to the engine: names in brackets, the
// dialect's functions in lower case ("SELECT count(*) AS [n] FROM [Clientes]").
// Statements already running (a reading open on this connection) keep the file shared, so the lock cannot be
// taken: such a statement is not counted as blocked, and a test sees it in bloqueadas().
class BloqueoEnSentencia
{
public:
    BloqueoEnSentencia(sqlite3* conexion, const QString& ruta, QByteArray fragmento, int vez = 1, int veces = 1);
    // The same on every connection that this copy opens on `ruta` while the object lives, for what runs on handles
    // of its own (the opening of a company): the statements are counted across those connections, in the order
    // they run, and `fragmento` is looked for in the SQL with its bound values written in
    // ("SELECT name, type FROM pragma_table_info('Clientes', 'main')"). One such object at a time.
    BloqueoEnSentencia(const QString& ruta, QByteArray fragmento, int vez = 1, int veces = 1);
    ~BloqueoEnSentencia();
    BloqueoEnSentencia(const BloqueoEnSentencia&) = delete;
    BloqueoEnSentencia& operator=(const BloqueoEnSentencia&) = delete;

    // Runs `hacer` at the wait of each statement that meets the lock, while the other connection still holds it and
    // before the statement fails: what goes on meanwhile on the desktop (the keys a clerk types while the program
    // waits), placed without a clock.
    void mientrasEspera(std::function<void()> hacer) { mientrasEspera_ = std::move(hacer); }

    // How many statements met the lock so far.
    int bloqueadas() const { return bloqueadas_; }
    // The SQL of the statements that met it, one per line, for a test's failure message.
    const QByteArray& sentencias() const { return sentencias_; }

private:
    void abrirOtra(const QString& ruta);
    static int alEmpezar(unsigned tipo, void* yo, void* sentencia, void* sql);
    static int alEsperar(void* yo, int veces);
    static int alAbrirConexion(sqlite3* conexion, char** error, const sqlite3_api_routines* api);
    void soltar();

    sqlite3* conexion_;            // the one connection watched, nullptr when it is those opened later
    sqlite3* enEspera_ = nullptr;  // the connection of the statement that meets the lock
    std::vector<sqlite3*> nuevas_; // the connections opened later, while they are open
    QString fichero_;              // `ruta` as the engine names it, for those connections
    sqlite3* otra_ = nullptr;
    QByteArray fragmento_;
    int faltan_;
    int veces_;
    int bloqueadas_ = 0;
    bool tomado_ = false;
    QByteArray sentencias_;
    std::function<void()> mientrasEspera_;
};
