#include "FichaPrueba.h"

#include "articles/FichasArticulos.h"
#include "records/Fichas.h"
#include "support/EmpresaPrueba.h"
#include "support/FicheroOcupado.h"
#include "support/OtraCopia.h"
#include "treasury/FichasTesoreria.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// Another copy of the program holds the company file past the wait at the one statement a case names, while a
// record window saves: what the window says and stores, and what the user's next commands do.
class FicheroOcupadoTest : public ::testing::Test
{
protected:
    FicheroOcupadoTest() { empresaNueva(); }
    // Customers 1 García and 2 Pérez, of payment method 1 Contado, in a company of their own.
    void empresaNueva()
    {
        e.reset();
        e.emplace();
        e->insertar("Formas de Pago", {{"Codigo", 1}, {"Nombre", "Contado"}});
        e->insertar("Clientes", {{"Codigo", 1}, {"Razon Social", "García"}, {"Forma de Pago", 1}});
        e->insertar("Clientes", {{"Codigo", 2}, {"Razon Social", "Pérez"}, {"Forma de Pago", 1}});
    }
    std::unique_ptr<BloqueoEnSentencia> bloqueo(const char* fragmento, int vez = 1, int veces = 1) const
    {
        return BloqueoEn(*e, fragmento, vez, veces);
    }
    long clientes() { return e->contar("Clientes"); }

    std::optional<EmpresaPrueba> e;
};

// A new customer (code 3) with payment method 1, as typed; the window showed customer 2.
void NuevoCliente(FichaPrueba& f)
{
    f.c.nuevo_registro();
    f.vista.escribir(1, QStringLiteral("Ana"));
    f.vista.escribir(24, QStringLiteral("1"));
}

// Customer 3 shown, its name typed over.
void ClienteCambiado(FichaPrueba& f)
{
    f.c.ir_ultimo();
    f.vista.escribir(1, QStringLiteral("Eva"));
}

} // namespace

// Each reading of the record once it is stored meets the lock, its second try too: the record is stored once, the
// window holds it as stored without a word, saving again stores nothing, and the next move goes from it.
TEST_F(FicheroOcupadoTest, ARecordStoredStaysTheWindowsWhateverItsShowingMeets)
{
    const struct
    {
        const char* que;
        std::function<void(FichaPrueba&)> escribir;
        const char* fragmento;
        int vez;
        const char* nombre;
    } casos[] = {
        {"a new one: the seek that places the record set on it", NuevoCliente, "FROM [Clientes] WHERE rowid", 1, "Ana"},
        {"a new one: its payment method's name", NuevoCliente, "FROM [Formas de Pago] WHERE", 1, "Ana"},
        // the first is the save's own reading of the row, before its write
        {"a changed one: the seek that places the record set on it", ClienteCambiado, "FROM [Clientes] WHERE rowid", 2,
         "Eva"},
        {"a changed one: its payment method's name", ClienteCambiado, "FROM [Formas de Pago] WHERE", 1, "Eva"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        empresaNueva();
        if (std::string_view(k.nombre) == "Eva")
            e->insertar("Clientes", {{"Codigo", 3}, {"Razon Social", "Ana"}, {"Forma de Pago", 1}});
        FichaPrueba f(fichas::DescriptorClientes());
        k.escribir(f);
        {
            const auto b = bloqueo(k.fragmento, k.vez, 2);
            EXPECT_TRUE(f.c.guardar_registro());
            EXPECT_EQ(b->bloqueadas(), 2) << b->sentencias().constData();
        }
        NadaDicho();
        EXPECT_EQ(clientes(), 3);
        EXPECT_EQ(Columna(e->bd(), "Clientes", "Razon Social"), QStringList({"García", "Pérez", k.nombre}));
        EXPECT_EQ(f.estado(), QStringLiteral("consulta"));
        EXPECT_FALSE(f.vista.habilitada(0));
        EXPECT_FALSE(f.vista.boton("guardar"));
        EXPECT_EQ(f.vista.texto(0), "3");
        EXPECT_EQ(f.vista.texto(1), k.nombre);

        // saved again, nothing is stored nor said
        EXPECT_TRUE(f.c.guardar_registro());
        NadaDicho();
        EXPECT_EQ(clientes(), 3);
        // the move goes from the stored record, wherever the failed seek left the record set
        f.c.ir_anterior();
        NadaDicho();
        EXPECT_EQ(f.vista.texto(0), "2");
        f.c.ir_siguiente();
        EXPECT_EQ(f.vista.texto(0), "3");
        EXPECT_EQ(f.vista.nombres[24], "Contado") << "read from the file";
    }
}

// The window's own reading of a shown article (the rate of its price with IVA) meets the lock after the save: the
// same, nothing said.
TEST_F(FicheroOcupadoTest, AnArticleStoredStaysTheWindowsWhateverItsPriceWithIVAMeets)
{
    FichaPrueba f(articulos::DescriptorArticulos());
    f.c.nuevo_registro();
    f.vista.escribir(1, QStringLiteral("Tornillo"));
    f.vista.escribir(articulos::kPVP1, QStringLiteral("10"));
    {
        // the first is the name of its tax type
        const auto b = bloqueo("FROM [Tipos de Impuestos] WHERE", 2, 2);
        EXPECT_TRUE(f.c.guardar_registro());
        EXPECT_EQ(b->bloqueadas(), 2) << b->sentencias().constData();
    }
    NadaDicho();
    EXPECT_EQ(e->contar("Articulos"), 1);
    EXPECT_EQ(f.estado(), QStringLiteral("consulta"));
    EXPECT_TRUE(f.c.guardar_registro());
    NadaDicho();
    EXPECT_EQ(e->contar("Articulos"), 1);
}

// The check that a new code is free meets the lock: the save fails with the busy message, nothing is stored, the
// window goes on adding what was typed, and the next save stores it once.
TEST_F(FicheroOcupadoTest, ABusyCheckOfTheCodeFailsTheSave)
{
    FichaPrueba f(fichas::DescriptorClientes());
    NuevoCliente(f);
    Respuestas::encolar(Respuesta::Aceptar);
    {
        const auto b = bloqueo("FROM [Clientes] WHERE [Codigo] = ?");
        EXPECT_FALSE(f.c.guardar_registro());
        EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
    }
    DichoOcupado();
    EXPECT_EQ(clientes(), 2);
    EXPECT_EQ(f.estado(), QStringLiteral("alta"));
    EXPECT_EQ(f.vista.texto(0), "3");
    EXPECT_EQ(f.vista.texto(1), "Ana");
    EXPECT_TRUE(f.c.guardar_registro());
    NadaDicho();
    EXPECT_EQ(clientes(), 3);
    EXPECT_EQ(f.estado(), QStringLiteral("consulta"));
}

// The reading of the last code at a new record meets the lock: the code stays empty, and the save proposes it,
// past a record another copy stored meanwhile.
TEST_F(FicheroOcupadoTest, ANewRecordWhoseCodeCouldNotBeReadTakesOneWhenSaved)
{
    FichaPrueba f(fichas::DescriptorClientes());
    Respuestas::encolar(Respuesta::Aceptar);
    {
        const auto b = bloqueo("ORDER BY [Codigo] DESC");
        NuevoCliente(f);
        EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
    }
    DichoOcupado();
    EXPECT_EQ(f.vista.texto(0), "");
    e->insertar("Clientes", {{"Codigo", 3}, {"Razon Social", "Luis"}});
    EXPECT_TRUE(f.c.guardar_registro());
    NadaDicho();
    EXPECT_EQ(f.estado(), QStringLiteral("consulta"));
    EXPECT_EQ(f.vista.texto(0), "4");
    EXPECT_EQ(Columna(e->bd(), "Clientes", "Razon Social"), QStringList({"García", "Pérez", "Luis", "Ana"}));
}

// The deletion of a record committed, the move to its neighbour meets the lock, its second try too: the record is
// gone once, the window no longer shows it, and the next move finds a stored record.
TEST_F(FicheroOcupadoTest, ARecordDeletedIsNoLongerShownWhateverItsNeighbourMeets)
{
    e->insertar("Clientes", {{"Codigo", 3}, {"Razon Social", "Ana"}, {"Forma de Pago", 1}});
    FichaPrueba f(fichas::DescriptorClientes());
    ASSERT_EQ(f.vista.texto(0), "3");
    Respuestas::encolar(Respuesta::Si);
    {
        const auto b = bloqueo("[Codigo] < ?", 1, 2);
        f.c.eliminar_registro();
        EXPECT_EQ(b->bloqueadas(), 2) << b->sentencias().constData();
    }
    ASSERT_EQ(Respuestas::textos().size(), 1) << "the question only";
    Respuestas::limpiar();
    EXPECT_EQ(Columna(e->bd(), "Clientes", "Razon Social"), QStringList({"García", "Pérez"}));
    EXPECT_EQ(f.vista.texto(0), "");
    EXPECT_EQ(f.vista.texto(1), "");
    EXPECT_FALSE(f.c.Modificado());
    f.c.ir_anterior();
    NadaDicho();
    EXPECT_EQ(f.vista.texto(0), "2");
    EXPECT_EQ(f.vista.texto(1), "Pérez");
    EXPECT_EQ(Columna(e->bd(), "Clientes", "Razon Social"), QStringList({"García", "Pérez"}));
}

namespace {

// A record kind of the framework: its descriptor, its table with its key and a text field, and what a user types to
// save it (the name, and every box a save requires).
struct Clase
{
    const char* tabla;
    std::function<fichas::DescriptorFicha()> descriptor;
    const char* clave;
    const char* campo;                                   // a text field the other copy and the user write
    int caja;                                            // its box
    std::vector<std::pair<int, const char*>> requeridas; // the other boxes a save needs
    const char* otros = "";                              // the other required fields, as SQL: ", [F]", ", value"
    const char* valores = "";
};

const Clase kClases[] = {
    {"Clientes", fichas::DescriptorClientes, "Codigo", "Razon Social", 1, {}},
    {"Proveedores", fichas::DescriptorProveedores, "Codigo", "Razon Social", 1, {}},
    {"Dependientes", fichas::DescriptorDependientes, "Codigo", "Nombre", 1, {}},
    {"Familias", articulos::DescriptorFamilias, "Codigo", "Nombre", 1, {}},
    {"Tipos de Impuestos", articulos::DescriptorTiposImpuestos, "Codigo", "Nombre", 1, {}},
    {"Recibos de Clientes",
     [] { return tesoreria::DescriptorRecibosPagos(QStringLiteral("Recibos de Clientes")); },
     "Numero Recibo",
     "Descripcion",
     10,
     {{1, "25"}, {6, "01-03-2026"}},
     ", [Vencimiento]",
     ", #03/01/2026#"},
};

// The SQL that stores record `codigo` of the kind, its text field holding `texto`.
QString Alta(const Clase& k, int codigo, const QString& texto)
{
    return QStringLiteral("INSERT INTO [%1] ([%2], [%3]%4) VALUES (%5, '%6'%7)")
        .arg(k.tabla, k.clave, k.campo, QString::fromLatin1(k.otros))
        .arg(codigo)
        .arg(texto, QString::fromLatin1(k.valores));
}

// "key|text" of every row of a table, in the order of its rows' ids.
QStringList Filas(EmpresaPrueba& e, const Clase& k)
{
    QStringList r;
    db::Recordset rs = e.bd().openRecordset(
        QStringLiteral("SELECT [%1], [%2] FROM [%3] ORDER BY rowid").arg(k.clave, k.campo, k.tabla),
        db::TipoRecordset::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        r << rs.field(0).texto() + u'|' + rs.field(1).texto();
    return r;
}

} // namespace

// The last record deleted, the move to its neighbour meets the lock twice: the window shows nothing and takes no
// change, so that when another copy stores a record in the row the deletion freed, what the user types and saves
// over the empty window is never written over it; the next move shows a record and its change is stored on it.
TEST_F(FicheroOcupadoTest, AWindowEmptiedByABusyFileAfterADeletionSavesOverNoRecord)
{
    for (const Clase& k : kClases) {
        SCOPED_TRACE(k.tabla);
        e.reset();
        e.emplace();
        e->bd().execute(QStringLiteral("DELETE FROM [%1]").arg(k.tabla));
        for (int codigo : {1, 2, 3})
            e->bd().execute(Alta(k, codigo, QStringLiteral("R%1").arg(codigo)));
        FichaPrueba f(k.descriptor());
        ASSERT_EQ(f.vista.texto(0), "3");
        Respuestas::encolar(Respuesta::Si);
        {
            const auto b = bloqueo(QStringLiteral("[%1] < ?").arg(k.clave).toUtf8().constData(), 1, 2);
            f.c.eliminar_registro();
            EXPECT_EQ(b->bloqueadas(), 2) << b->sentencias().constData();
        }
        ASSERT_EQ(Respuestas::textos().size(), 1) << "the question only";
        Respuestas::limpiar();
        EXPECT_EQ(f.vista.texto(0), "");
        EXPECT_FALSE(f.vista.habilitada(k.caja));
        EXPECT_TRUE(f.vista.boton("añadir"));

        // another copy stores a record meanwhile, in the row the deletion freed
        OtraCopia otra;
        otra.orden("abrir " + e->ruta());
        otra.orden("sql " + Alta(k, 9, QStringLiteral("Otra copia")));
        const QStringList guardadas{"1|R1", "2|R2", "9|Otra copia"};
        ASSERT_EQ(Filas(*e, k), guardadas);

        // the user types over the empty window and saves
        f.vista.escribir(k.caja, QStringLiteral("Tecleado"));
        for (const auto& [caja, texto] : k.requeridas)
            f.vista.escribir(caja, QString::fromUtf8(texto));
        EXPECT_TRUE(f.c.guardar_registro());
        f.c.cancelar_edicion();
        NadaDicho();
        EXPECT_EQ(Filas(*e, k), guardadas);
        EXPECT_FALSE(f.c.Modificado());

        // the next move shows a record, and a change is stored on that one
        f.c.ir_anterior();
        NadaDicho();
        EXPECT_EQ(f.vista.texto(0), "2");
        EXPECT_TRUE(f.vista.habilitada(k.caja));
        f.vista.escribir(k.caja, QStringLiteral("Cambiado"));
        EXPECT_TRUE(f.c.guardar_registro());
        NadaDicho();
        EXPECT_EQ(Filas(*e, k), (QStringList{"1|R1", "2|Cambiado", "9|Otra copia"}));
    }
}

// A cancel whose reading of the stored record meets the lock (after a save whose showing met it, or of a new record):
// the busy file is said and the window goes on editing or adding what it shows; a second cancel shows the stored
// record, and a later change saved never stores what was cancelled.
TEST_F(FicheroOcupadoTest, ACancelThatMetABusyFileCanBeCancelledAgainAndStoresNothing)
{
    const struct
    {
        const char* que;
        bool anadiendo;
    } casos[] = {{"a change, after a save whose showing met the lock", false}, {"a new record", true}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        empresaNueva();
        e->insertar("Clientes", {{"Codigo", 3}, {"Razon Social", "Ana"}, {"Forma de Pago", 1}});
        FichaPrueba f(fichas::DescriptorClientes());
        ClienteCambiado(f);
        {
            // the first is the save's own reading of the row, before its write
            const auto b = bloqueo("FROM [Clientes] WHERE rowid", 2, 2);
            EXPECT_TRUE(f.c.guardar_registro());
        }
        NadaDicho();
        if (k.anadiendo)
            NuevoCliente(f);
        else
            f.vista.escribir(1, QStringLiteral("Luis"));
        const QString estado = f.estado();
        Respuestas::encolar(Respuesta::Aceptar);
        {
            const auto b = bloqueo("FROM [Clientes] WHERE rowid");
            f.c.cancelar_edicion();
            EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
        }
        DichoOcupado();
        EXPECT_EQ(f.estado(), estado);
        EXPECT_TRUE(f.vista.boton("cancelar"));
        EXPECT_EQ(f.vista.texto(1), k.anadiendo ? "Ana" : "Luis");

        f.c.cancelar_edicion();
        NadaDicho();
        EXPECT_EQ(f.estado(), QStringLiteral("consulta"));
        EXPECT_EQ(f.vista.texto(0), "3");
        EXPECT_EQ(f.vista.texto(1), "Eva");
        f.vista.escribir(13, QStringLiteral("12345678Z"));
        EXPECT_TRUE(f.c.guardar_registro());
        EXPECT_EQ(clientes(), 3);
        EXPECT_EQ(Columna(e->bd(), "Clientes", "Razon Social"), QStringList({"García", "Pérez", "Eva"}));
        EXPECT_EQ(Columna(e->bd(), "Clientes", "NIF"), QStringList({"", "", "12345678Z"}));
    }
}

// A cancel of a change whose reading of the stored record meets the lock at a looked-up name (the payment method's),
// by Ctrl+C or by No to the save question of a move: nothing of the record is written into the boxes, the busy file is
// said once and the window goes on editing what it shows, the name beside the code as it was, and the move does not go
// on. The cancel once the file answers shows the record whole, its names too.
TEST_F(FicheroOcupadoTest, ACancelWhoseLookedUpNameMeetsTheLockIsEitherDoneWholeOrNotAtAll)
{
    const struct
    {
        const char* que;
        std::function<void(fichas::ControladorFicha&)> cancelar;
        QStringList preguntas;
    } casos[] = {
        {"Ctrl+C",
         [](fichas::ControladorFicha& c) {
             Respuestas::encolar(Respuesta::Aceptar);
             c.cancelar_edicion();
         },
         {}},
        {"No to the question of a move",
         [](fichas::ControladorFicha& c) {
             Respuestas::encolar(Respuesta::No);
             Respuestas::encolar(Respuesta::Aceptar);
             c.ir_anterior();
         },
         {QStringLiteral("El cliente actual ha sufrido modificaciones. ¿Desea guardar los cambios?")}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        empresaNueva();
        FichaPrueba f(fichas::DescriptorClientes());
        ASSERT_EQ(f.vista.texto(0), "2");
        ASSERT_EQ(f.vista.nombres[24], "Contado");
        const QString descuento = f.vista.texto(22);
        f.vista.escribir(22, QStringLiteral("7"));
        ASSERT_EQ(f.estado(), QStringLiteral("edición"));
        {
            const auto b = bloqueo("FROM [Formas de Pago]");
            k.cancelar(f.c);
            EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
        }
        DichoOcupado(k.preguntas);
        EXPECT_EQ(f.estado(), QStringLiteral("edición"));
        EXPECT_TRUE(f.vista.boton("cancelar"));
        EXPECT_EQ(f.vista.texto(0), "2");
        EXPECT_EQ(f.vista.texto(22), "7");
        EXPECT_EQ(f.vista.nombres[24], "Contado");

        f.c.cancelar_edicion();
        NadaDicho();
        EXPECT_EQ(f.estado(), QStringLiteral("consulta"));
        EXPECT_EQ(f.vista.texto(0), "2");
        EXPECT_EQ(f.vista.texto(22), descuento);
        EXPECT_EQ(f.vista.nombres[24], "Contado");
        EXPECT_FALSE(f.vista.boton("cancelar"));
    }
}

// A move or a deletion that meets the lock, and whatever is read next too: the busy file is said once, nothing is
// deleted, and the window goes on showing the record it showed, from which the next move goes.
TEST_F(FicheroOcupadoTest, AMoveOrADeletionThatMeetsABusyFileLeavesTheRecordShown)
{
    const struct
    {
        const char* que;
        std::function<void(fichas::ControladorFicha&)> orden;
        QStringList preguntas;
        const char* fragmento; // the statement that meets the lock, and the one after it with that text
    } casos[] = {
        {"a move", [](fichas::ControladorFicha& c) { c.ir_anterior(); }, {}, "FROM [Clientes]"},
        // a deletion reads the record and deletes it in one transaction: the lock meets its start
        {"a deletion",
         [](fichas::ControladorFicha& c) { c.eliminar_registro(); },
         {QStringLiteral("Confirma la eliminación del cliente \n2 - Pérez")},
         "BEGIN IMMEDIATE"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        empresaNueva();
        e->insertar("Clientes", {{"Codigo", 3}, {"Razon Social", "Ana"}, {"Forma de Pago", 1}});
        FichaPrueba f(fichas::DescriptorClientes());
        f.c.ir_anterior();
        ASSERT_EQ(f.vista.texto(0), "2");
        if (!k.preguntas.isEmpty())
            Respuestas::encolar(Respuesta::Si);
        Respuestas::encolar(Respuesta::Aceptar);
        {
            const auto b = bloqueo(k.fragmento, 1, 2);
            k.orden(f.c);
            EXPECT_GE(b->bloqueadas(), 1) << b->sentencias().constData();
        }
        DichoOcupado(k.preguntas);
        EXPECT_EQ(clientes(), 3);
        EXPECT_EQ(f.estado(), QStringLiteral("consulta"));
        EXPECT_EQ(f.vista.texto(0), "2");
        EXPECT_EQ(f.vista.texto(1), "Pérez");
        EXPECT_TRUE(f.vista.habilitada(1));
        f.c.ir_anterior();
        NadaDicho();
        EXPECT_EQ(f.vista.texto(0), "1");
        f.c.ir_siguiente();
        EXPECT_EQ(f.vista.texto(0), "2");
    }
}

namespace {

// Customers 1 García of payment method 1 Contado, 2 Pérez of 2 Giro and 3 Ana of 3 Tarjeta.
void TresClientes(EmpresaPrueba& e)
{
    e.bd().execute(QStringLiteral("DELETE FROM [Clientes]"));
    e.bd().execute(QStringLiteral("DELETE FROM [Formas de Pago]"));
    for (const auto& [codigo, nombre, forma] :
         {std::tuple{1, "García", "Contado"}, std::tuple{2, "Pérez", "Giro"}, std::tuple{3, "Ana", "Tarjeta"}}) {
        e.insertar("Formas de Pago", {{"Codigo", codigo}, {"Nombre", forma}});
        e.insertar("Clientes", {{"Codigo", codigo}, {"Razon Social", nombre}, {"Forma de Pago", codigo}});
    }
}

// Customer `codigo` shown whole: its code, its name and its payment method's name beside its code.
void ClienteMostrado(const FichaPrueba& f, const char* codigo, const char* nombre, const char* forma)
{
    EXPECT_EQ(f.vista.texto(0), codigo);
    EXPECT_EQ(f.vista.texto(1), nombre);
    EXPECT_EQ(f.vista.texto(24), codigo);
    EXPECT_EQ(f.vista.nombres.at(24), forma);
}

} // namespace

// Each command that shows another record, its reading meeting the lock at the name beside a code (the payment
// method's) or at the seek of the code asked for: nothing of that record is shown, the busy file is said once and the
// window goes on showing the record it showed, whole, from which the next move goes; the command once the file answers
// shows the record whole, its name too.
TEST_F(FicheroOcupadoTest, AMoveWhoseReadingMeetsTheLockShowsItsRecordWholeOrNotAtAll)
{
    const struct
    {
        const char* que;
        std::function<void(FichaPrueba&)> orden;
        const char* fragmento;
        const char* codigo; // the record it shows
        const char* nombre;
        const char* forma;
    } casos[] = {
        {"first", [](FichaPrueba& f) { f.c.ir_primero(); }, "FROM [Formas de Pago]", "1", "García", "Contado"},
        {"last", [](FichaPrueba& f) { f.c.ir_ultimo(); }, "FROM [Formas de Pago]", "3", "Ana", "Tarjeta"},
        {"previous", [](FichaPrueba& f) { f.c.ir_anterior(); }, "FROM [Formas de Pago]", "1", "García", "Contado"},
        {"next", [](FichaPrueba& f) { f.c.ir_siguiente(); }, "FROM [Formas de Pago]", "3", "Ana", "Tarjeta"},
        {"the search, at the name",
         [](FichaPrueba& f) {
             f.preguntas.elecciones.push_back(fichas::Eleccion{QStringLiteral("3"), QStringLiteral("Ana")});
             f.c.buscar();
         },
         "FROM [Formas de Pago]", "3", "Ana", "Tarjeta"},
        {"the search, at its seek",
         [](FichaPrueba& f) {
             f.preguntas.elecciones.push_back(fichas::Eleccion{QStringLiteral("1"), QStringLiteral("García")});
             f.c.buscar();
         },
         "FROM [Clientes]", "1", "García", "Contado"},
        {"the code the window opens on, at its seek",
         [](FichaPrueba& f) {
             f.c.CodigoBusqueda = QStringLiteral("3");
             f.c.activar();
         },
         "FROM [Clientes]", "3", "Ana", "Tarjeta"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        empresaNueva();
        TresClientes(*e);
        FichaPrueba f(fichas::DescriptorClientes());
        f.c.ir_anterior();
        ClienteMostrado(f, "2", "Pérez", "Giro");
        Respuestas::encolar(Respuesta::Aceptar);
        {
            const auto b = bloqueo(k.fragmento);
            k.orden(f);
            EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
        }
        DichoOcupado();
        EXPECT_EQ(f.estado(), QStringLiteral("consulta"));
        ClienteMostrado(f, "2", "Pérez", "Giro");
        EXPECT_TRUE(f.vista.habilitada(1));
        EXPECT_FALSE(f.vista.boton("guardar"));

        k.orden(f);
        NadaDicho();
        ClienteMostrado(f, k.codigo, k.nombre, k.forma);
    }
}

// The code of an existing customer typed into a new record's code box, whose showing meets the lock at its payment
// method's name: nothing of that customer is shown, the busy file is said and the window goes on adding what was
// typed; leaving the box once the file answers shows the customer whole.
TEST_F(FicheroOcupadoTest, AnExistingCodeTypedWhoseShowingMeetsTheLockLeavesTheWindowAdding)
{
    TresClientes(*e);
    FichaPrueba f(fichas::DescriptorClientes());
    f.c.nuevo_registro();
    f.vista.escribir(1, QStringLiteral("Luis"));
    f.vista.escribir(0, QStringLiteral("1"));
    Respuestas::encolar(Respuesta::Aceptar);
    {
        const auto b = bloqueo("FROM [Formas de Pago]");
        EXPECT_TRUE(f.c.campo_perdio_foco(0));
        EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
    }
    DichoOcupado();
    EXPECT_EQ(f.estado(), QStringLiteral("alta"));
    EXPECT_EQ(f.vista.texto(0), "1");
    EXPECT_EQ(f.vista.texto(1), "Luis");
    EXPECT_TRUE(f.vista.habilitada(0));

    f.vista.escribir(0, QStringLiteral("1"));
    EXPECT_TRUE(f.c.campo_perdio_foco(0));
    NadaDicho();
    EXPECT_EQ(f.estado(), QStringLiteral("consulta"));
    ClienteMostrado(f, "1", "García", "Contado");
    EXPECT_EQ(clientes(), 3);
}

// The load whose reading of the last record meets the lock at its payment method's name: the busy file is said and the
// window shows nothing and takes no change; a step then shows that record whole.
TEST_F(FicheroOcupadoTest, ALoadWhoseReadingMeetsTheLockShowsNothingUntilTheNextStep)
{
    TresClientes(*e);
    Respuestas::encolar(Respuesta::Aceptar);
    std::optional<FichaPrueba> f;
    {
        const auto b = bloqueo("FROM [Formas de Pago]");
        f.emplace(fichas::DescriptorClientes());
        EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
    }
    DichoOcupado();
    EXPECT_TRUE(f->c.CargaCorrecta());
    EXPECT_EQ(f->vista.texto(0), "");
    EXPECT_EQ(f->vista.texto(1), "");
    EXPECT_FALSE(f->vista.habilitada(1));
    f->vista.escribir(1, QStringLiteral("Tecleado"));
    EXPECT_FALSE(f->c.Modificado());

    f->c.ir_siguiente();
    NadaDicho();
    EXPECT_TRUE(f->vista.habilitada(1));
    ClienteMostrado(*f, "3", "Ana", "Tarjeta");
    EXPECT_EQ(Columna(e->bd(), "Clientes", "Razon Social"), QStringList({"García", "Pérez", "Ana"}));
}

// An article's cancel or move whose reading of the rate of its price with IVA meets the lock (after the name of its tax
// type): the busy file is said and nothing of the stored article is shown, the window going on editing, or showing,
// what it showed with its price with IVA; once the file answers the command shows the article whole.
TEST_F(FicheroOcupadoTest, AnArticleIsShownWithItsPriceWithIVAOrNotAtAll)
{
    const struct
    {
        const char* que;
        std::function<void(fichas::ControladorFicha&)> orden;
        const char* estado; // the window's after the busy command
        const char* pvp;    // what it shows then: PVP 1 and the price with IVA
        const char* conIVA;
        const char* referencia; // the article the command shows once the file answers
        const char* pvpDespues;
        const char* conIVADespues;
    } casos[] = {
        {"a cancel", [](fichas::ControladorFicha& c) { c.cancelar_edicion(); }, "edición", "30,00", "36,30", "A2",
         "20,00", "24,20"},
        {"a move", [](fichas::ControladorFicha& c) { c.ir_anterior(); }, "consulta", "20,00", "24,20", "A1", "10,00",
         "12,10"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        empresaNueva();
        e->insertar("Articulos",
                    {{"Referencia", "A1"}, {"Descripcion", "Tornillo"}, {"Tipo Impuesto", 1}, {"PVP 1", 10.0f}});
        e->insertar("Articulos",
                    {{"Referencia", "A2"}, {"Descripcion", "Tuerca"}, {"Tipo Impuesto", 1}, {"PVP 1", 20.0f}});
        FichaPrueba f(articulos::DescriptorArticulos());
        ASSERT_EQ(f.vista.texto(0), "A2");
        ASSERT_EQ(f.vista.texto(articulos::kConIVA), "24,20");
        if (std::string_view(k.estado) == "edición") {
            f.vista.escribir(articulos::kPVP1, QStringLiteral("30"));
            ASSERT_TRUE(f.c.campo_perdio_foco(articulos::kPVP1));
            ASSERT_EQ(f.vista.texto(articulos::kConIVA), "36,30");
        }
        Respuestas::encolar(Respuesta::Aceptar);
        {
            const auto b = bloqueo("FROM [Tipos de Impuestos] WHERE", 2);
            k.orden(f.c);
            EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
        }
        DichoOcupado();
        EXPECT_EQ(f.estado(), QString::fromUtf8(k.estado));
        EXPECT_EQ(f.vista.texto(0), "A2");
        EXPECT_EQ(f.vista.texto(articulos::kPVP1), k.pvp);
        EXPECT_EQ(f.vista.texto(articulos::kConIVA), k.conIVA);

        k.orden(f.c);
        NadaDicho();
        EXPECT_EQ(f.estado(), QStringLiteral("consulta"));
        EXPECT_EQ(f.vista.texto(0), k.referencia);
        EXPECT_EQ(f.vista.texto(articulos::kPVP1), k.pvpDespues);
        EXPECT_EQ(f.vista.texto(articulos::kConIVA), k.conIVADespues);
    }
}
