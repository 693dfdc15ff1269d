#include "common/RepararEmpresa.h"
#include "platform/db/Database.h"
#include "support/EmpresaPrueba.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// What the standard sqlite3 tool writes for `sql` on a file, with the program's collation loaded or not: its
// standard output, or its error text.
QString Sqlite3(const QString& fichero, const QString& sql, bool conColacion)
{
    QStringList argumentos{QStringLiteral("-batch"), QStringLiteral("-bail")};
    if (conColacion)
        argumentos << QStringLiteral("-cmd") << QStringLiteral(".load %1").arg(QStringLiteral(JURN_EXTENSION_COLACION));
    argumentos << fichero << sql;
    QProcess p;
    p.start(QStringLiteral("sqlite3"), argumentos);
    if (!p.waitForFinished(30000))
        return QStringLiteral("(sin terminar)");
    return QString::fromUtf8(p.exitCode() == 0 ? p.readAllStandardOutput() : p.readAllStandardError()).trimmed();
}

} // namespace

TEST(ExtensionColacionTest, TheSqlite3ToolOpensACompanyFileWholeWithTheProgramsOrder)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty());
    EmpresaPrueba e;
    for (const char* ref : {"ZAP-1", "nube", "Ñu", "árbol", "ala"})
        e.insertar("Articulos", {{"Referencia", ref}, {"Descripcion", QStringLiteral("Artículo %1").arg(ref)}});
    const QString fichero = e.ruta();

    // without it the file is closed to the tool
    EXPECT_TRUE(
        Sqlite3(fichero, "select count(*) from Articulos;", false).contains("no such collation sequence: JURN"));

    const struct
    {
        const char* sql;
        const char* salida;
    } casos[] = {
        {"select count(*) from Articulos;", "5"},
        // the key is sought as the program seeks it: without regard to case or accents
        {"select Referencia from Articulos where Referencia = 'ARBOL';", "árbol"},
        // ñ after n, accents as their plain letter
        {"select group_concat(Referencia, ' ') from (select Referencia from Articulos order by Referencia);",
         "ala árbol nube Ñu ZAP-1"},
        {"pragma integrity_check;", "ok"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Sqlite3(fichero, c.sql, true), c.salida) << c.sql;

    // a row the tool writes lands in order for the program, whose repair still finds the file sound
    EXPECT_EQ(Sqlite3(fichero, "insert into Articulos (Referencia, Descripcion) values ('Nata', 'Nata');", true), "");
    auto rs = e.bd().openRecordset(QStringLiteral("Articulos"), db::TipoRecordset::Tabla);
    rs.seek(QStringLiteral(">"), db::Variant(QStringLiteral("ARBOL")));
    EXPECT_EQ(rs.field(QStringLiteral("Referencia")).texto(), "Nata");
    rs.close();
    RepararEmpresa();
    EXPECT_EQ(db::Database::integrityCheck(fichero), QString());
    EXPECT_EQ(Sqlite3(fichero, "pragma integrity_check;", true), "ok");
}
