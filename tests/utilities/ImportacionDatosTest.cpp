/*
 * Checks the import of one table from another company file into the open company: which rows are
 * written, which stay, what the returned count is and what happens on failure. The tests build a
 * temporary company, create an origin file in its folder, fill it through a handle of its own that
 * is closed before the import, and put rivals into the destination under the same keys.
 * ImportarDatos then runs with an OpcionesImportacion that names the table, the overwrite choice
 * and the callbacks, and the rows are read back as joined text. The later tests expect error
 * numbers, and also cover LeerEmpresaOrigen and how an origin's name is resolved.
 */
#include "utilities/ImportacionDatos.h"

#include "common/modVariablesPublicas.h"
#include "support/ErroresPrueba.h"
#include "utilities/EmpresaUtilidades.h"

#include <gtest/gtest.h>

#include <QDate>

using db::Variant;
using prueba::Filas;
using utilidades::ImportarDatos;
using utilidades::OpcionesImportacion;
using utilidades::Sobreescribir;

namespace {

// The origin "02.MDB" holds the article A1, which the destination holds too, and B2, which it lacks.
void ArticulosDeOrigen(const EmpresaPrueba& e)
{
    e.crearFichero("02.MDB", 2, "Origen");
    prueba::EnFichero(e.ruta("02.MDB"), [](db::Database& bd) {
        prueba::Insertar(
            bd, "Articulos",
            {{"Referencia", "A1"}, {"Descripcion", "Del origen"}, {"PVP 1", 2.5f}, {"PVP 2", 3.0f}, {"Stock", 9.0}});
        prueba::Insertar(bd, "Articulos", {{"Referencia", "B2"}, {"Descripcion", "Nuevo"}, {"PVP 1", 7.0f}});
    });
    // The destination's A1 differs from the origin's in every column but the key, and leaves out
    // PVP 2, which reads back as 0. An overwritten column therefore shows: PVP 2 turns from 0 into
    // 3, Stock from 5 into 9.
    e.insertar("Articulos", {{"Referencia", "A1"}, {"Descripcion", "Del destino"}, {"PVP 1", 1.0f}, {"Stock", 5.0}});
}

// Gives the articles as text, one string a row, so that a whole outcome is compared at once. The
// order by Referencia puts A1 before B2 whatever order they were written in.
QStringList Articulos(const EmpresaPrueba& e)
{
    return Filas(e.bd(), "SELECT [Referencia], [Descripcion], [PVP 1], [PVP 2], [Stock] FROM [Articulos] ORDER BY "
                         "[Referencia]");
}

} // namespace

TEST(ImportacionDatosTest, TheOverwriteChoiceAndThePricesOnlyDecideWhatIsWrittenAndCounted)
{
    const QString viejo = "A1|Del destino|1|0|5";
    const QString entero = "A1|Del origen|2,5|3|9";
    // Prices only mixes both sides: the two prices are the origin's, while the description and the
    // stock of 5 stay the destination's.
    const QString precios = "A1|Del destino|2,5|3|5";
    const QString nuevo = "B2|Nuevo|7|0|0";
    const struct
    {
        Sobreescribir modo;
        bool soloPrecios;
        bool respuesta; // to the question of Preguntar
        // The count expected back takes in replaced and added rows alike: with Si, A1 replaced and
        // B2 added give 2; with No, only B2 gives 1.
        long escritos;
        QStringList filas;
    } casos[] = {
        {Sobreescribir::Si, false, false, 2, {entero, nuevo}},
        {Sobreescribir::No, false, false, 1, {viejo, nuevo}},
        {Sobreescribir::Preguntar, false, true, 2, {entero, nuevo}},
        {Sobreescribir::Preguntar, false, false, 1, {viejo, nuevo}},
        // prices only never creates an article: B2 is left out
        {Sobreescribir::Si, true, false, 1, {precios}},
        {Sobreescribir::No, true, false, 0, {viejo}},
        {Sobreescribir::Preguntar, true, true, 1, {precios}},
        {Sobreescribir::Preguntar, true, false, 0, {viejo}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.modo) * 10 + c.soloPrecios);
        // A new company for each case, since an import changes the destination and the next case
        // needs A1 as it was.
        EmpresaPrueba e;
        ArticulosDeOrigen(e);
        QStringList preguntas;
        OpcionesImportacion o;
        o.tabla = "Articulos";
        o.sobreescribir = c.modo;
        o.soloPrecios = c.soloPrecios;
        // The callback is set for Si and No as well, so that the empty list expected for them
        // proves that they ask nothing.
        o.preguntar = [&](const QString& clave) {
            // asked before anything is written: no transaction may be open while a question waits
            EXPECT_EQ(e.bd().transactionLevel(), 0);
            preguntas << clave;
            return c.respuesta;
        };
        EXPECT_EQ(ImportarDatos(e.bd(), "02.MDB", o), c.escritos);
        EXPECT_EQ(Articulos(e), c.filas);
        // Only A1 is asked about, even with prices only: B2 has no row in the destination to
        // overwrite, so there is nothing to decide.
        EXPECT_EQ(preguntas, c.modo == Sobreescribir::Preguntar ? QStringList{"A1"} : QStringList{});
        EXPECT_EQ(e.bd().transactionLevel(), 0);
        EXPECT_TRUE(gBD->isOpen());
    }
}

TEST(ImportacionDatosTest, DaysAndTabsGoInByTheirLineAndNoRowOfTheDestinationIsLost)
{
    EmpresaPrueba e;
    const QDate lunes(2026, 3, 2), martes(2026, 3, 3), viernes(2026, 3, 6);
    e.crearFichero("02.MDB", 2, "Origen");
    prueba::EnFichero(e.ruta("02.MDB"), [&](db::Database& bd) {
        prueba::Insertar(bd, "Agenda", {{"Fecha", lunes}, {"Linea", int16_t(5)}, {"Hora", "9:00"}, {"Texto", "Banco"}});
        prueba::Insertar(bd, "Agenda",
                         {{"Fecha", lunes}, {"Linea", int16_t(14)}, {"Hora", "13:30"}, {"Texto", "Comida"}});
        prueba::Insertar(bd, "Agenda", {{"Fecha", martes}, {"Linea", int16_t(1)}, {"Hora", "7:00"}, {"Texto", "Gym"}});
        prueba::Insertar(bd, "Telefonos",
                         {{"Letra", "0"}, {"Linea", int16_t(1)}, {"Nombre", "Ana"}, {"Telefono", "911"}});
        prueba::Insertar(bd, "Telefonos",
                         {{"Letra", "5"}, {"Linea", int16_t(4)}, {"Nombre", "Luis"}, {"Telefono", "922"}});
    });
    // The destination's own rows: the counters of the origin's rows (1, 2, 3) name other rows here.
    e.insertar("Agenda", {{"Fecha", viernes}, {"Linea", int16_t(2)}, {"Hora", "7:30"}, {"Texto", "Otra"}});
    e.insertar("Agenda", {{"Fecha", lunes}, {"Linea", int16_t(5)}, {"Hora", "9:00"}, {"Texto", "Vieja"}});
    e.insertar("Agenda", {{"Fecha", viernes}, {"Linea", int16_t(3)}, {"Hora", "8:00"}, {"Texto", "Más"}});
    e.insertar("Telefonos", {{"Letra", "0"}, {"Linea", int16_t(2)}, {"Nombre", "Eva"}, {"Telefono", "933"}});
    e.insertar("Telefonos", {{"Letra", "5"}, {"Linea", int16_t(4)}, {"Nombre", "Viejo"}, {"Telefono", "944"}});

    OpcionesImportacion o;
    o.tabla = "Agenda";
    // Three written are one replaced (Monday 5) and two added (Monday 14, Tuesday 1); with the two
    // Friday rows kept, the table ends with five. The overwrite choice is left at its default,
    // which replaces.
    EXPECT_EQ(ImportarDatos(e.bd(), "02.MDB", o), 3);
    EXPECT_EQ(Filas(e.bd(), "SELECT [Fecha], [Linea], [Hora], [Texto] FROM [Agenda] ORDER BY [Fecha], [Linea]"),
              (QStringList{"02/03/2026|5|9:00|Banco", "02/03/2026|14|13:30|Comida", "03/03/2026|1|7:00|Gym",
                           "06/03/2026|2|7:30|Otra", "06/03/2026|3|8:00|Más"}));
    o.tabla = "Telefonos";
    // The key is the letter with the line: 5|4 is replaced and 0|1 added, while 0|2 stays although
    // the origin also has a row under the letter 0.
    EXPECT_EQ(ImportarDatos(e.bd(), "02.MDB", o), 2);
    EXPECT_EQ(Filas(e.bd(), "SELECT [Letra], [Linea], [Nombre], [Telefono] FROM [Telefonos] ORDER BY [Letra], "
                            "[Linea]"),
              (QStringList{"0|1|Ana|911", "0|2|Eva|933", "5|4|Luis|922"}));

    // with No the day's slot that exists stays, the others come in
    o.tabla = "Agenda";
    o.sobreescribir = Sobreescribir::No;
    e.bd().execute("UPDATE [Agenda] SET [Texto] = 'Mía' WHERE [Linea] = 14");
    e.bd().execute("DELETE FROM [Agenda] WHERE [Linea] = 1");
    EXPECT_EQ(ImportarDatos(e.bd(), "02.MDB", o), 1);
    EXPECT_EQ(prueba::Valor(e.bd(), "SELECT [Texto] FROM [Agenda] WHERE [Linea] = 14").texto(), "Mía");
    EXPECT_EQ(e.contar("Agenda"), 5);
}

TEST(ImportacionDatosTest, AFormatWrittenReplacesItsElementsWholeAndOneLeftOutKeepsThem)
{
    EmpresaPrueba e;
    e.crearFichero("02.MDB", 2, "Origen");
    const QString elementos = "SELECT [Ubicacion], [Linea], [Campo] FROM [Campos Impresion Documentos] WHERE "
                              "[Codigo] = 30 ORDER BY [Ubicacion], [Linea]";
    prueba::EnFichero(e.ruta("02.MDB"), [](db::Database& bd) {
        prueba::Insertar(bd, "Formatos Impresion Documentos", {{"Codigo", 30}, {"Descripcion", "Del origen"}});
        prueba::Insertar(bd, "Campos Impresion Documentos",
                         {{"Codigo", 30}, {"Ubicacion", "Cabecera"}, {"Linea", 1}, {"Campo", "Fecha"}});
        prueba::Insertar(bd, "Campos Impresion Documentos",
                         {{"Codigo", 30}, {"Ubicacion", "Lineas"}, {"Linea", 2}, {"Campo", "Total"}});
    });
    e.insertar("Formatos Impresion Documentos", {{"Codigo", 30}, {"Descripcion", "Del destino"}});
    e.insertar("Campos Impresion Documentos",
               {{"Codigo", 30}, {"Ubicacion", "Cabecera"}, {"Linea", 1}, {"Campo", "Numero"}});
    // An element with no counterpart in the origin. A merge by place and line would leave it
    // behind, so its absence at the end shows that the elements are replaced as a set.
    e.insertar("Campos Impresion Documentos", {{"Codigo", 30}, {"Ubicacion", "Pie"}, {"Linea", 9}, {"Campo", "Sobra"}});
    const QStringList propios = {"Cabecera|1|Numero", "Pie|9|Sobra"};

    OpcionesImportacion o;
    o.tabla = "Formatos Impresion Documentos";
    o.sobreescribir = Sobreescribir::Preguntar;
    // Refuses format 30 only. The refusal has to cover the format's row and its elements together,
    // which is why both are read back.
    o.preguntar = [](const QString& clave) { return clave != "30"; };
    ImportarDatos(e.bd(), "02.MDB", o);
    EXPECT_EQ(Filas(e.bd(), elementos), propios);
    EXPECT_EQ(
        prueba::Valor(e.bd(), "SELECT [Descripcion] FROM [Formatos Impresion Documentos] WHERE [Codigo] = 30").texto(),
        "Del destino");

    o.sobreescribir = Sobreescribir::Si;
    ImportarDatos(e.bd(), "02.MDB", o);
    EXPECT_EQ(Filas(e.bd(), elementos), (QStringList{"Cabecera|1|Fecha", "Lineas|2|Total"}));
}

TEST(ImportacionDatosTest, AnOlderOriginGivesTheFieldsItHoldsAndATableItLacksWritesNothing)
{
    EmpresaPrueba e;
    // The origin is made without the IBAN field and without the Telefonos table, while the
    // destination has both.
    EmpresaPrueba::CrearFicheroAntiguo(e.ruta("03.MDB"), [](auto& tablas) {
        EmpresaPrueba::QuitarCampo(tablas, "Clientes", "IBAN");
        EmpresaPrueba::QuitarTabla(tablas, "Telefonos");
    });
    prueba::EnFichero(e.ruta("03.MDB"), [](db::Database& bd) {
        prueba::Insertar(bd, "Clientes", {{"Codigo", 1}, {"Razon Social", "García"}});
        prueba::Insertar(bd, "Clientes", {{"Codigo", 2}, {"Razon Social", "Pérez"}});
    });
    e.insertar("Clientes", {{"Codigo", 1}, {"Razon Social", "Antiguo"}, {"IBAN", "ES91"}});
    e.insertar("Telefonos", {{"Letra", "0"}, {"Linea", int16_t(1)}, {"Telefono", "911"}});

    OpcionesImportacion o;
    o.tabla = "Clientes";
    EXPECT_EQ(ImportarDatos(e.bd(), "03.MDB", o), 2);
    // A field the origin lacks is not blanked in a row that exists: client 1 takes the new name
    // and keeps ES91. Client 2 is new, so its IBAN is just empty.
    EXPECT_EQ(Filas(e.bd(), "SELECT [Codigo], [Razon Social], [IBAN] FROM [Clientes] ORDER BY [Codigo]"),
              (QStringList{"1|García|ES91", "2|Pérez|"}));

    o.tabla = "Telefonos";
    EXPECT_EQ(numeroDeError([&] { ImportarDatos(e.bd(), "03.MDB", o); }), db::ErrTablaNoExiste);
    EXPECT_EQ(e.contar("Telefonos"), 1);
}

TEST(ImportacionDatosTest, ARowRefusedHalfWayRollsTheWholeRunBack)
{
    EmpresaPrueba e;
    EmpresaPrueba::CrearFicheroAntiguo(e.ruta("02.MDB"), [](auto& tablas) {
        // The wider field lets the origin hold a name of 60 characters that the destination
        // refuses, so the failure comes from writing a row and not from preparing the file.
        for (auto& t : tablas)
            if (t.nombre == "Familias")
                t.campos[1].tamano = 80; // "Nombre" wider than in the template
    });
    prueba::EnFichero(e.ruta("02.MDB"), [](db::Database& bd) {
        prueba::Insertar(bd, "Familias", {{"Codigo", 1}, {"Nombre", "Cambiada"}});
        prueba::Insertar(bd, "Familias", {{"Codigo", 2}, {"Nombre", QString(60, 'x')}});
        prueba::Insertar(bd, "Familias", {{"Codigo", 3}, {"Nombre", "Tercera"}});
    });
    e.insertar("Familias", {{"Codigo", 1}, {"Nombre", "Mía"}});
    const QByteArray origen = prueba::Huella(e.ruta("02.MDB"));
    int avisos = 0;
    OpcionesImportacion o;
    o.tabla = "Familias";
    o.progreso = [&](int) { ++avisos; };
    // Row 1 goes in, row 2 is refused and row 3 is not reached. The single progress call shows
    // that row 1 had been dealt with before the failure, so finding Mía again is the work of the
    // rollback.
    EXPECT_EQ(numeroDeError([&] { ImportarDatos(e.bd(), "02.MDB", o); }), db::ErrCampoDemasiadoPequeno);
    EXPECT_EQ(Filas(e.bd(), "SELECT [Codigo], [Nombre] FROM [Familias]"), QStringList{"1|Mía"});
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(e.bd().transactionLevel(), 0);
    EXPECT_TRUE(gBD->isOpen());
    // the origin is only read
    EXPECT_EQ(prueba::Huella(e.ruta("02.MDB")), origen);
}

TEST(ImportacionDatosTest, OnlyTheTablesOfTheListAndCompanyFilesAreTaken)
{
    EmpresaPrueba e;
    e.crearFichero("02.MDB", 2, "Origen");
    OpcionesImportacion o;
    o.tabla = "Datos Empresa";
    // The origin does hold this table, so the refusal comes from the list of importable tables; a
    // missing one would give ErrTablaNoExiste, as in the test of the older origin.
    EXPECT_EQ(numeroDeError([&] { ImportarDatos(e.bd(), "02.MDB", o); }), 5);
    o.tabla = "Clientes";
    EXPECT_EQ(numeroDeError([&] { ImportarDatos(e.bd(), "nada.MDB", o); }), db::ErrFicheroNoEncontrado);
    QFile texto(e.ruta("texto.MDB"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("no es una base de datos");
    // Closing flushes the buffered text to disk; the import must meet a file with contents that
    // are not a database.
    texto.close();
    EXPECT_EQ(numeroDeError([&] { ImportarDatos(e.bd(), "texto.MDB", o); }), db::ErrNoEsBaseDatos);

    const auto origen = utilidades::LeerEmpresaOrigen(e.ruta("02.MDB"));
    EXPECT_EQ(origen.codigo, "2");
    EXPECT_EQ(origen.nombre, "Origen");
    EXPECT_EQ(origen.anio, "2024");
    // A bare name is looked for in the company's folder, as in the import: the error is about the
    // contents and not about a file that was not found.
    EXPECT_EQ(numeroDeError([&] { utilidades::LeerEmpresaOrigen("texto.MDB"); }), db::ErrNoEsBaseDatos);
}

TEST(ImportacionDatosTest, AnOriginNamedInAnotherLetterCaseIsFound)
{
    EmpresaPrueba e;
    e.crearFichero("02.MDB", 2, "Origen");
    QDir(e.carpeta()).mkdir("copias");
    e.crearFichero("copias/03.MDB", 3, "Copia");
    const struct
    {
        QString escrito;
        QString codigo; // empty: not found
    } casos[] = {
        {"02.mdb", "2"},
        {" 02.Mdb ", "2"},
        {"copias/03.mdb", "3"},
        {e.ruta("02.MDB"), "2"},
        // a full path is taken as it is given
        {e.ruta("02.mdb"), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escrito.toStdString());
        if (c.codigo.isEmpty()) {
            EXPECT_EQ(numeroDeError([&] { utilidades::LeerEmpresaOrigen(c.escrito); }), db::ErrFicheroNoEncontrado);
            continue;
        }
        EXPECT_EQ(utilidades::LeerEmpresaOrigen(c.escrito).codigo, c.codigo);
        OpcionesImportacion o;
        o.tabla = "Clientes";
        // No clients were added to the origins, so 0 rows are written; what matters is that the
        // import finds the file by the same spelling and does not throw.
        EXPECT_EQ(ImportarDatos(e.bd(), c.escrito, o), 0);
    }
}
