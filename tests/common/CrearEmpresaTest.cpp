/*
 * Runs CrearEmpresa and ImportarTabla on real database files and checks both what they write and
 * what they leave alone. Each test builds an EmpresaPrueba, fills the open company where the case
 * needs rows, and calls CrearEmpresa with a number and kFila. The file it names is then opened
 * separately, and Filas compares its tables with the template or with the open company. Ficheros
 * lists the folder before and after, so a leftover from a failed creation shows up. The globals
 * gBD, gRutaBD and gCarpetaPrograma are shared by tests and program code, so several tests also
 * check that the open company stays current.
 */
#include "common/CrearEmpresa.h"
#include "common/AbrirEmpresa.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "schema/Esquema.h"
#include "support/EmpresaPrueba.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>

using db::Variant;

namespace {

// Hidden files are listed too, because temporary files with a leading dot would otherwise go
// unnoticed. Sorting by name lets two listings be compared directly.
QStringList Ficheros(const QString& carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Every row of a table, each as "field=value" texts in the table's key order.
QStringList Filas(db::Database& bd, const QString& tabla)
{
    const auto def = bd.tableDef(tabla);
    // A missing table gives a marker row instead of an empty list, so it cannot pass for a table
    // without rows.
    if (!def)
        return {"<no table>"};
    QStringList orden;
    for (const auto& c : def->primerIndice()->campos)
        orden << "[" + c + "]";
    // Ordering by the first index makes the result independent of the order of insertion. The
    // brackets are needed because table and field names hold spaces, as in "Formas de Pago".
    db::Recordset rs =
        bd.openRecordset("SELECT * FROM [" + tabla + "] ORDER BY " + orden.join(","), db::TipoRecordset::Snapshot);
    QStringList filas;
    while (!rs.eof()) {
        QStringList campos;
        for (const auto& f : def->campos) {
            const Variant v = rs.field(f.nombre);
            // Null gets a text of its own, so a field left Null differs from one holding an empty
            // string.
            campos << f.nombre + "=" + (v.isNull() ? QStringLiteral("<Null>") : v.texto());
        }
        // Sorting the field texts removes the column order from the comparison. Tables with the
        // same fields in another order then give equal rows, which
        // FieldsAreCopiedByNameWhateverTheirOrder depends on.
        campos.sort();
        filas << campos.join(";");
        rs.moveNext();
    }
    return filas;
}

// Row data handed to each CrearEmpresa call, with text, integer, byte and boolean values. It holds
// no "Codigo": that field comes from the company number, so "3" gives code 3.
const FilaEmpresa kFila = {{"Nombre", Variant("Nueva")},       {"Razon Social", Variant("Nueva S.L.")},
                           {"Año", Variant(int32_t(2025))},    {"Decimales Euros", Variant(uint8_t(3))},
                           {"Tickets Rapidos", Variant(true)}, {"Estado", Variant("Pagado")}};

// Fills the open company with a row for each copying case: accented text, dates, decimals, fields
// left unset, changed template rows and rows that must stay behind. It expects a company that
// still holds the template's rows, since it edits tax type 1 and print format 1 in place.
void LlenarMaestros(const EmpresaPrueba& e)
{
    e.insertar("Articulos", {{"Referencia", "A1"}, {"Descripcion", "Tornillo"}, {"PVP 1", 1.5f}});
    // No price is given here, so the comparison also covers a field the insert leaves unset.
    e.insertar("Articulos", {{"Referencia", "B2"}, {"Descripcion", "Tuerca ñ"}});
    e.insertar("Clientes",
               {{"Codigo", 1}, {"Razon Social", "García"}, {"Antiguedad", QDate(2015, 2, 15)}, {"IBAN", "ES91"}});
    e.insertar("Clientes", {{"Codigo", 2}, {"Razon Social", "Pérez"}});
    e.insertar("Proveedores", {{"Codigo", 1}, {"Razon Social", "Suministros"}});
    e.insertar("Familias", {{"Codigo", 3}, {"Nombre", "Ferretería"}});
    e.insertar("Formas de Pago", {{"Codigo", 1}, {"Nombre", "Contado"}, {"Numero Pagos", int16_t(1)}});
    e.insertar("Dependientes", {{"Codigo", 1}, {"Nombre", "Ana"}});
    e.insertar("Telefonos", {{"Letra", "A"}, {"Nombre", "Ana"}});
    // A template row overwritten (code 1) and one kept (code 2).
    db::Recordset rs = e.bd().openRecordset("Tipos de Impuestos", db::TipoRecordset::Tabla);
    // The seek must land on the existing code 1 before edit, because edit and update work on the
    // current row.
    rs.seek("=", Variant(int32_t(1)));
    rs.edit();
    rs.setField("Nombre", Variant("Propio"));
    rs.setField("IVA", Variant(18.0f));
    rs.update();
    rs.close();
    // A ready format of the template redone with two field rows, a format without any; a field row of no
    // format is not copied.
    e.bd().execute("DELETE FROM [Campos Impresion Documentos] WHERE [Codigo] = 1");
    // The format row itself is changed as well, so the copy has to replace a template row and not
    // only add new ones.
    e.bd().execute("UPDATE [Formatos Impresion Documentos] SET [Descripcion] = 'Factura' WHERE [Codigo] = 1");
    e.insertar("Formatos Impresion Documentos", {{"Codigo", 20}, {"Descripcion", "Vacío"}});
    e.insertar("Campos Impresion Documentos",
               {{"Codigo", 1}, {"Ubicacion", "Cabecera"}, {"Linea", 1}, {"Campo", "Fecha"}});
    e.insertar("Campos Impresion Documentos",
               {{"Codigo", 1}, {"Ubicacion", "Lineas"}, {"Linea", 2}, {"Campo", "Total"}});
    e.insertar("Campos Impresion Documentos",
               {{"Codigo", 99}, {"Ubicacion", "Cabecera"}, {"Linea", 1}, {"Campo", "Hora"}});
    // Not a master table: stays as the template holds it.
    e.insertar("Agenda", {{"Fecha", QDate(2024, 1, 2)}, {"Texto", "cita"}});
}

} // namespace

TEST(CrearEmpresaTest, TheFirstCompanyOfAnInstallationIsTheTemplateWithItsRow)
{
    EmpresaPrueba e;
    // The fixture opens 01.MDB, so it is closed and the globals are reset to get the state with no
    // company open. The program folder is set after the reset so that the reset cannot undo it.
    gBD->close();
    RestablecerVariablesPublicas();
    gCarpetaPrograma = e.carpeta();

    EXPECT_EQ(CrearEmpresa("3", kFila), "03.MDB");
    // 01.MDB is the fixture's own file. The number "3" became the two-digit name 03.MDB, and no
    // temporary file is left next to it.
    EXPECT_EQ(Ficheros(e.carpeta()), (QStringList{"01.MDB", "03.MDB", "MODELO.MDB"}));
    // Creating a company does not open it: the current path stays empty and the shared handle
    // unset.
    EXPECT_EQ(gRutaBD, QString());
    EXPECT_FALSE(gBD);

    auto nueva = db::Database::open(e.ruta("03.MDB"));
    db::Recordset rs = nueva->openRecordset("Datos Empresa", db::TipoRecordset::Tabla);
    // The template's "Datos Empresa" has no row, so the single row found here is the one built
    // from kFila.
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field("Codigo"), Variant(int32_t(3)));
    EXPECT_EQ(rs.field("Nombre").texto(), "Nueva");
    EXPECT_EQ(rs.field("Año"), Variant(int32_t(2025)));
    EXPECT_EQ(rs.field("Decimales Euros"), Variant(uint8_t(3)));
    EXPECT_EQ(rs.field("Estado").texto(), "Pagado");
    rs.close();
    auto modelo = db::Database::open(e.ruta("MODELO.MDB"));
    for (const auto& t : esquema::TablasEmpresa()) {
        // "Datos Empresa" is left out because it gains the new row. Every other table must match
        // the template row by row.
        if (t.nombre != "Datos Empresa") {
            EXPECT_EQ(Filas(*nueva, t.nombre), Filas(*modelo, t.nombre)) << t.nombre.toStdString();
        }
    }
}

TEST(CrearEmpresaTest, TheNewFileReadsWithTheStandardClient)
{
    EmpresaPrueba e;
    e.insertar("Clientes", {{"Codigo", 1}, {"Razon Social", "García"}, {"Antiguedad", QDate(2015, 2, 15)}});
    const QString fichero = CrearEmpresa("4", kFila);

    // Runs the sqlite3 command line program, which must be on the path, and returns its output
    // lines. The file is opened read-only so the check cannot alter it. Empty lines are dropped,
    // so a query whose result is an empty text would return no line for it.
    auto sqlite3 = [&](const QString& sql) {
        QProcess p;
        p.start("sqlite3", {"-batch", "-noheader", "-readonly", e.ruta(fichero), sql});
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QStringList l = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        return l;
    };
    // Tables whose names start with "jurn" or "sqlite" are left out, since the expected list comes
    // from TablasEmpresa alone.
    const QStringList tablas = sqlite3("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'jurn%' "
                                       "AND name NOT LIKE 'sqlite%' ORDER BY name");
    QStringList esperadas;
    for (const auto& t : esquema::TablasEmpresa())
        esperadas << t.nombre;
    // Both lists are sorted again with QString's ordering, so the comparison does not depend on
    // how SQLite sorts names.
    std::sort(esperadas.begin(), esperadas.end());
    QStringList ordenadas = tablas;
    std::sort(ordenadas.begin(), ordenadas.end());
    EXPECT_EQ(ordenadas, esperadas);
    for (const auto& t : esquema::TablasEmpresa()) {
        QStringList campos;
        for (const auto& f : t.campos)
            campos << f.nombre;
        // Ordering by cid gives the columns in their stored order, so this checks the order of the
        // fields as well as their names.
        EXPECT_EQ(sqlite3("SELECT name FROM pragma_table_info('" + t.nombre + "') ORDER BY cid"), campos)
            << t.nombre.toStdString();
    }
    // A date is kept as ISO text: 15 February 2015 reads back as 2015-02-15 with type text.
    EXPECT_EQ(sqlite3("SELECT Antiguedad || '|' || typeof(Antiguedad) FROM Clientes"), QStringList{"2015-02-15|text"});
    EXPECT_EQ(sqlite3("SELECT Codigo || '|' || Nombre || '|' || [Año] FROM [Datos Empresa]"),
              QStringList{"4|Nueva|2025"});
}

TEST(CrearEmpresaTest, TheOpenCompanysMasterTablesAreCopiedRowByRow)
{
    EmpresaPrueba e;
    LlenarMaestros(e);
    // The address is kept to prove that the shared handle is the same object afterwards, not one
    // closed and opened again.
    db::Database* abierta = gBD.get();

    const QString fichero = CrearEmpresa("5", kFila);
    EXPECT_EQ(gRutaBD, "01.MDB");
    EXPECT_EQ(gBD.get(), abierta);
    EXPECT_TRUE(gBD->isOpen());

    auto nueva = db::Database::open(e.ruta(fichero));
    // Field rows of print documents are compared apart below, because one of them must not be
    // copied.
    for (const QString& tabla : TablasMaestras())
        EXPECT_EQ(Filas(*nueva, tabla), Filas(e.bd(), tabla)) << tabla.toStdString();
    // Code 2 of the tax types is the template's, code 1 the open company's.
    const QStringList impuestos = Filas(*nueva, "Tipos de Impuestos");
    // Filas sorts by the key, so entry 0 is code 1 and entry 1 is code 2. The assertion stops the
    // test before a shorter list is indexed.
    ASSERT_EQ(impuestos.size(), 4);
    EXPECT_TRUE(impuestos[0].contains("Nombre=Propio"));
    EXPECT_TRUE(impuestos[1].contains("Nombre=I.V.A. Reducido 10%"));
    // Field rows go with their formats only, each format's in place of the template's; other tables keep the
    // template's rows.
    QStringList campos = Filas(e.bd(), "Campos Impresion Documentos");
    // Removes the field row of format 99, which has no format row, from the expected list. The
    // semicolon ends the number, so a code such as 990 would not match.
    campos.removeIf([](const QString& fila) { return fila.contains("Codigo=99;"); });
    EXPECT_EQ(Filas(*nueva, "Campos Impresion Documentos"), campos);
    // Exactly the two rows added by LlenarMaestros. Field rows of the template kept beside them
    // would raise the count.
    EXPECT_EQ(nueva
                  ->openRecordset("SELECT * FROM [Campos Impresion Documentos] WHERE [Codigo] = 1",
                                  db::TipoRecordset::Snapshot)
                  .recordCount(),
              2);
    // The open company has one Agenda row, so an empty table shows that it was not copied.
    EXPECT_TRUE(Filas(*nueva, "Agenda").isEmpty());
}

TEST(CrearEmpresaTest, FieldsAreCopiedByNameWhateverTheirOrder)
{
    EmpresaPrueba e;
    // An older company whose customers hold their fields in another order.
    EmpresaPrueba::CrearFicheroAntiguo(e.ruta("02.MDB"), [](auto& tablas) {
        for (auto& t : tablas)
            if (t.nombre == "Clientes")
                std::reverse(t.campos.begin(), t.campos.end());
    });
    // Makes the reordered file the open company, and so the source CrearEmpresa copies from.
    AbrirEmpresa("02.MDB");
    e.insertar(
        "Clientes",
        {{"Codigo", 7}, {"Razon Social", "Revés"}, {"Cuenta", "0200051332"}, {"IBAN", "ES91"}, {"Riesgo", 1500.0f}});
    const QString fichero = CrearEmpresa("6", kFila);
    auto nueva = db::Database::open(e.ruta(fichero));
    EXPECT_EQ(Filas(*nueva, "Clientes"), Filas(e.bd(), "Clientes"));
    // Filas ignores column order, so a few values are also read back by field name and checked
    // against literals.
    db::Recordset rs = nueva->openRecordset("SELECT * FROM [Clientes] WHERE [Codigo] = 7", db::TipoRecordset::Snapshot);
    EXPECT_EQ(rs.field("Razon Social").texto(), "Revés");
    EXPECT_EQ(rs.field("IBAN").texto(), "ES91");
    EXPECT_EQ(rs.field("Riesgo"), Variant(1500.0f));
}

TEST(CrearEmpresaTest, AFailureHalfWayLeavesNothingBehindAndSaysWhatFailed)
{
    EmpresaPrueba e;
    LlenarMaestros(e);
    // Earlier tables are copied before this one is missed, so the failure comes when the new file
    // already has content.
    e.bd().deleteTable("Telefonos"); // the last table to copy
    const QStringList antes = Ficheros(e.carpeta());
    try {
        CrearEmpresa("8", kFila);
        FAIL() << "created";
    } catch (const ErrorJurn& err) {
        // The message must name both the company file and the table that failed, which is why the
        // exception is caught here and not just expected.
        EXPECT_TRUE(err.descripcion().contains("08.MDB")) << err.descripcion().toStdString();
        EXPECT_TRUE(err.descripcion().contains("Telefonos")) << err.descripcion().toStdString();
    }
    // The listing includes hidden files, so a temporary file left by the failed copy would fail
    // here too.
    EXPECT_EQ(Ficheros(e.carpeta()), antes);
    EXPECT_EQ(gRutaBD, "01.MDB");
    EXPECT_TRUE(gBD->isOpen());
}

TEST(CrearEmpresaTest, RefusedNumbersAndAMissingTemplateCreateNothing)
{
    EmpresaPrueba e;
    // A copy of the open company under a lower-case name, to show that number 3 counts as taken
    // whatever the case of its file.
    QFile(e.ruta()).copy(e.ruta("03.mdb"));
    // Error 5 covers numbers outside 1 to 99 and texts that are not a plain number, including one
    // that would lead out of the folder. Error 3204 covers numbers whose file exists: 1 is the
    // fixture's 01.MDB and 3 is the 03.mdb copied above.
    const struct
    {
        const char* numero;
        int error;
    } casos[] = {{"0", 5}, {"100", 5}, {"AB", 5}, {"", 5}, {"-1", 5}, {"../9", 5}, {"1", 3204}, {"3", 3204}};
    const QStringList antes = Ficheros(e.carpeta());
    for (const auto& c : casos) {
        try {
            CrearEmpresa(c.numero, kFila);
            ADD_FAILURE() << c.numero << " created";
        } catch (const ErrorJurn& err) {
            EXPECT_EQ(err.numero(), c.error) << c.numero;
        }
    }
    EXPECT_EQ(Ficheros(e.carpeta()), antes);

    // Number 9 is valid and free, so the missing template is the only reason left for the failure.
    ASSERT_TRUE(QFile::remove(e.ruta("MODELO.MDB")));
    EXPECT_THROW(CrearEmpresa("9", kFila), ErrorJurn);
    EXPECT_FALSE(QFile::exists(e.ruta("09.MDB")));
}

TEST(ImportarTablaTest, ARefusedValueWritesNothingOfTheTable)
{
    EmpresaPrueba e;
    EmpresaPrueba::CrearFicheroAntiguo(e.ruta("02.MDB"), [](auto& tablas) {
        for (auto& t : tablas)
            if (t.nombre == "Familias")
                t.campos[1].tamano = 80; // "Nombre" wider than in the template
    });
    {
        // The block closes this second handle before ImportarTabla opens the file.
        auto otra = db::Database::open(e.ruta("02.MDB"));
        otra->execute("INSERT INTO [Familias] ([Codigo], [Nombre]) VALUES (1, 'Corta')");
        // Row 1 fits the template's field and row 2, with 60 characters, does not. The refusal
        // therefore comes after one good row, and the count of 0 below shows that this row is not
        // kept either.
        otra->execute("INSERT INTO [Familias] ([Codigo], [Nombre]) VALUES (2, ?)", {Variant(QString(60, 'x'))});
        otra->close();
    }
    EXPECT_THROW(ImportarTabla("02.MDB", e.fichero(), "Familias"), ErrorJurn);
    EXPECT_EQ(e.contar("Familias"), 0);
    // The result is the number of rows imported, here the four tax types of the template.
    EXPECT_EQ(ImportarTabla(e.fichero(), "02.MDB", "Tipos de Impuestos"), 4);
}
