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
//   mostrar Agenda <yyyy-mm-dd> | mostrar Telefonos <tab>
//                    shows a day of the agenda or a tab of the phone book as their windows do; answers its entries,
//                    "<line>=<cells joined by |>" joined by ";"
//   celda <line> <column> <text>   types the text (which may be empty) into a cell of the grid shown
//   guardar          saves the grid shown as its window does when the day or tab is left, which then shows the
//                    group as stored; answers the lines of the clerk's entries not written, joined by " "
//   repartir Venta|Compra <invoice> <dd-mm-yyyy> <party> <amount>;<amount>...
//                    shares out the receipts (payments) of a stored invoice again by these amounts (money format),
//                    as the invoice's save does when its total changes and its due dates do not (whether money has
//                    moved on them, which that save looks at first, is the test's to arrange); a row past the stored
//                    receipts is written "Pendiente"
#include "common/modVariablesPublicas.h"
#include "invoices/RecibosFactura.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "utilities/AlmacenFilas.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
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
    // the agenda's day or the phone book's tab shown, as its window holds it
    const utilidades::LibroFilas* libro = nullptr;
    db::Variant grupo;
    utilidades::GrupoMostrado mostrado;
    utilidades::Rejilla rejilla;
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

QString Entradas(const utilidades::GrupoMostrado& g)
{
    QStringList entradas;
    for (const auto& [linea, celdas] : g.leidas)
        entradas << QStringLiteral("%1=%2").arg(linea).arg(g.rejilla[size_t(linea - 1)].join(u'|'));
    return entradas.join(u';');
}

void Mostrar(Estado& e, utilidades::GrupoMostrado g)
{
    e.mostrado = std::move(g);
    e.rejilla = e.mostrado.rejilla;
}

// The commands of a window that saves on its own (the agenda, the phone book), through the program's own rules.
QString ejecutarRejilla(Estado& e, const QString& orden, const QString& resto)
{
    if (orden == QLatin1String("mostrar")) {
        const QString tabla = resto.section(u' ', 0, 0);
        const QString grupo = resto.section(u' ', 1);
        const bool agenda = tabla == QLatin1String("Agenda");
        e.libro = agenda ? &utilidades::LibroAgenda() : &utilidades::LibroTelefonos();
        e.grupo = agenda ? db::Variant(QDate::fromString(grupo, Qt::ISODate)) : db::Variant(grupo);
        Mostrar(e, utilidades::MostrarGrupo(*e.libro, utilidades::LeerGrupo(bd(e), *e.libro, e.grupo)));
        return Entradas(e.mostrado);
    }
    if (!e.libro)
        throw ErrorJurn(1, QStringLiteral("no se muestra ningún grupo"));
    if (orden == QLatin1String("celda")) {
        const int linea = resto.section(u' ', 0, 0).toInt();
        e.rejilla.at(size_t(linea - 1))[resto.section(u' ', 1, 1).toInt()] = resto.section(u' ', 2);
        return {};
    }
    const utilidades::GrupoGuardado g = utilidades::GuardarCambios(bd(e), *e.libro, e.grupo, e.mostrado, e.rejilla);
    Mostrar(e, g.guardado);
    QStringList lineas;
    for (const utilidades::EntradaAjena& a : g.ajenas)
        lineas << QString::number(a.linea);
    return lineas.join(u' ');
}

// The invoice's save's own sharing out of its receipts, on the company this copy opened.
QString ejecutarReparto(Estado& e, const QString& resto)
{
    const QStringList p = resto.split(u' ');
    if (p.size() != 5)
        throw ErrorJurn(1, QStringLiteral("repartir Venta|Compra <factura> <fecha> <tercero> <importes>"));
    bd(e); // a copy with no file open says so
    std::vector<facturas::Plazo> plazos;
    for (const QString& importe : p[4].split(u';'))
        plazos.push_back({QString(), p[2], importe, QStringLiteral("Pendiente")});
    const auto lado = p[0] == QLatin1String("Compra") ? documentos::Lado::Compra : documentos::Lado::Venta;
    facturas::RepartirRecibos(lado, p[1].toInt(), p[2], p[3].toInt(), plazos, false);
    return {};
}

QString ejecutar(Estado& e, const QString& orden, const QString& resto)
{
    if (orden == QLatin1String("mostrar") || orden == QLatin1String("celda") || orden == QLatin1String("guardar"))
        return ejecutarRejilla(e, orden, resto);
    if (orden == QLatin1String("usuario")) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            throw ErrorJurn(1, QStringLiteral("no se pudo cambiar de usuario"));
        return {};
    }
    if (orden == QLatin1String("abrir")) {
        e.bd = db::Database::open(resto);
        gBD = e.bd; // the program's routines work on the open company
        return {};
    }
    if (orden == QLatin1String("repartir"))
        return ejecutarReparto(e, resto);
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
