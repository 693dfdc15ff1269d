// Another copy of the program on a company file, for the tests of files shared by several copies: it reads
// one command a line from its standard input, runs it through the database layer and answers one line,
// "OK <text>" or "ERR <number> <description>", so that a test decides exactly when this copy reads, writes,
// holds a transaction or dies (support/OtraCopia.h drives it).
//
//   usuario          runs from now on as the user "nobody" (when started as root), to meet file permissions
//   abrir <file>     opens the company file
//   espera <ms>      the wait for another copy's lock
//   sqlite <sql>     plain SQLite on the connection (pragmas)
//   sql <sql>        a statement of the program's dialect; answers the rows changed
//   empezar | confirmar | deshacer
//   valor <sql>      the first field of the first row of a Snapshot
//   dynaset <sql> | snapshot <sql>   opens the record set kept by this copy; answers its first field
//   siguiente        moves it to the next record; answers its first field, or "EOF"
//   cerrar           closes it
#include "platform/Error.h"
#include "platform/db/Database.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

struct Estado
{
    std::shared_ptr<db::Database> bd;
    db::Recordset rs;
};

db::Database& bd(Estado& e)
{
    if (!e.bd)
        throw ErrorJurn(1, QStringLiteral("no hay fichero abierto"));
    return *e.bd;
}

QString primerCampo(db::Recordset& rs)
{
    return rs.eof() ? QStringLiteral("EOF") : rs.field(0).texto();
}

QString ejecutar(Estado& e, const QString& orden, const QString& resto)
{
    if (orden == QLatin1String("usuario")) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            throw ErrorJurn(1, QStringLiteral("no se pudo cambiar de usuario"));
        return {};
    }
    if (orden == QLatin1String("abrir")) {
        e.bd = db::Database::open(resto);
        return {};
    }
    if (orden == QLatin1String("espera")) {
        sqlite3_busy_timeout(bd(e).handle(), resto.toInt());
        return {};
    }
    if (orden == QLatin1String("sqlite")) {
        const int rc = sqlite3_exec(bd(e).handle(), resto.toUtf8().constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw ErrorJurn(rc, QString::fromUtf8(sqlite3_errmsg(bd(e).handle())));
        return {};
    }
    if (orden == QLatin1String("sql"))
        return QString::number(bd(e).execute(resto));
    if (orden == QLatin1String("empezar")) {
        bd(e).beginTrans();
        return {};
    }
    if (orden == QLatin1String("confirmar")) {
        bd(e).commitTrans();
        return {};
    }
    if (orden == QLatin1String("deshacer")) {
        bd(e).rollback();
        return {};
    }
    if (orden == QLatin1String("valor")) {
        db::Recordset rs = bd(e).openRecordset(resto, db::TipoRecordset::Snapshot);
        return primerCampo(rs);
    }
    if (orden == QLatin1String("dynaset") || orden == QLatin1String("snapshot")) {
        e.rs = bd(e).openRecordset(resto, orden == QLatin1String("dynaset") ? db::TipoRecordset::Dynaset
                                                                            : db::TipoRecordset::Snapshot);
        return primerCampo(e.rs);
    }
    if (orden == QLatin1String("siguiente")) {
        e.rs.moveNext();
        return primerCampo(e.rs);
    }
    if (orden == QLatin1String("cerrar")) {
        e.rs.close();
        return {};
    }
    throw ErrorJurn(1, QStringLiteral("orden desconocida: %1").arg(orden));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Estado estado;
    std::string linea;
    while (std::getline(std::cin, linea)) {
        const QString texto = QString::fromStdString(linea);
        const QString orden = texto.section(u' ', 0, 0);
        if (orden == QLatin1String("salir"))
            break;
        QString respuesta;
        try {
            respuesta = QStringLiteral("OK ") + ejecutar(estado, orden, texto.section(u' ', 1));
        } catch (const ErrorJurn& e) {
            respuesta = QStringLiteral("ERR %1 %2").arg(e.numero()).arg(e.descripcion());
        }
        respuesta.replace(u'\n', u' ');
        std::cout << respuesta.toStdString() << std::endl;
    }
    return 0;
}
