#include "utilities/AlmacenFilas.h"

#include "support/ErroresPrueba.h"
#include "support/OtraCopia.h"
#include "utilities/EmpresaUtilidades.h"

#include <gtest/gtest.h>

#include <QDate>
#include <sqlite3.h>

using db::Variant;
using prueba::Filas;
using namespace utilidades;

namespace {

const QDate kDia(2026, 12, 15);

QStringList Agenda(db::Database& bd)
{
    return Filas(bd, "SELECT [Fecha], [Linea], [Hora], [Texto] FROM [Agenda] ORDER BY [Fecha], [Linea]");
}

QStringList Telefonos(db::Database& bd)
{
    return Filas(bd, "SELECT [Letra], [Linea], [Nombre], [Telefono], [Correo] FROM [Telefonos] ORDER BY 1, 2");
}

void Slot(EmpresaPrueba& e, const QDate& dia, int linea, const char* texto)
{
    e.insertar("Agenda", {{"Fecha", dia}, {"Linea", int16_t(linea)}, {"Hora", Franja(linea)}, {"Texto", texto}});
}

// What another copy does to a slot on a connection of its own: its text changed, or the slot emptied (nullptr).
void OtraCopiaEscribe(EmpresaPrueba& e, int linea, const char* texto)
{
    prueba::EnFichero(e.ruta(), [&](db::Database& otra) {
        otra.execute("DELETE FROM [Agenda] WHERE [Fecha] = ? AND [Linea] = ?", {Variant(kDia), int16_t(linea)});
        if (texto)
            prueba::Insertar(otra, "Agenda",
                             {{"Fecha", kDia}, {"Linea", int16_t(linea)}, {"Hora", Franja(linea)}, {"Texto", texto}});
    });
}

GrupoMostrado Mostrado(EmpresaPrueba& e, const LibroFilas& libro, const Variant& grupo)
{
    return MostrarGrupo(libro, LeerGrupo(e.bd(), libro, grupo));
}

} // namespace

TEST(AlmacenFilasTest, ADayIsShownWithItsSlotsAndItsStoredRowsInTheirLines)
{
    EmpresaPrueba e;
    e.insertar("Agenda", {{"Fecha", kDia.addDays(1)}, {"Linea", int16_t(5)}, {"Texto", "Otro día"}});
    e.insertar("Agenda", {{"Fecha", kDia}, {"Linea", int16_t(40)}, {"Texto", "Sin sitio"}});
    e.insertar("Agenda", {{"Fecha", kDia}, {"Linea", int16_t(7)}, {"Hora", "10:15"}, {"Texto", "Banco"}});
    e.insertar("Agenda", {{"Fecha", kDia}, {"Linea", int16_t(14)}, {"Texto", "Comida"}}); // a Null hour
    const GrupoMostrado dia = Mostrado(e, LibroAgenda(), Variant(kDia));
    ASSERT_EQ(dia.leidas.size(), 2u); // line 40 has no slot
    EXPECT_EQ(dia.leidas.at(14), (CeldasFila{std::nullopt, QString("Comida")}));
    ASSERT_EQ(dia.rejilla.size(), 35u);
    EXPECT_EQ(dia.rejilla[0], (QStringList{"7:00", ""}));
    EXPECT_EQ(dia.rejilla[6], (QStringList{"10:15", "Banco"}));
    EXPECT_EQ(dia.rejilla[13], (QStringList{"13:30", "Comida"}));
    EXPECT_EQ(dia.rejilla[34], (QStringList{"24:00", ""}));
    EXPECT_EQ(Mostrado(e, LibroTelefonos(), Variant("0")).rejilla[49], (QStringList{"", "", ""}));
}

// One save of a day that the clerk and another copy both worked on since it was shown: what each did, slot by slot,
// and what the file keeps.
TEST(AlmacenFilasTest, ASaveWritesTheClerksEntriesAndKeepsWhatAnotherCopyChanged)
{
    EmpresaPrueba e;
    const char* const mostradas[] = {"Cambiada",           "Vaciada", "Ambos",
                                     "Vaciada y cambiada", "Intacta", "Borrada por la otra",
                                     "Borrada y cambiada", "Igual"};
    for (int linea = 1; linea <= 8; ++linea)
        Slot(e, kDia, linea, mostradas[linea - 1]);
    e.insertar("Agenda", {{"Fecha", kDia}, {"Linea", int16_t(40)}, {"Texto", "Sin sitio"}});
    Slot(e, kDia.addDays(1), 9, "Otro día");
    const GrupoMostrado mostrado = Mostrado(e, LibroAgenda(), Variant(kDia));

    struct Caso
    {
        int linea;
        const char* empleado; // what the clerk leaves in the description; nullptr: untouched
        const char* otra;     // what the other copy stores meanwhile; "": it empties the slot; nullptr: untouched
    };
    const Caso casos[] = {
        {1, "Cambiada por el empleado", nullptr},
        {2, "", nullptr},
        {3, "Ambos, del empleado", "Ambos, de la otra"},
        {4, "", "Cambiada por la otra"},
        {5, nullptr, "Intacta, de la otra"},
        {6, nullptr, ""},
        {7, "Cambiada por el empleado", ""},
        {8, "Igual, las dos", "Igual, las dos"},
        {9, "Nueva", nullptr},
        {10, nullptr, "Nueva de la otra"},
        {11, "Mía en la 11", "De la otra en la 11"},
    };
    Rejilla ahora = mostrado.rejilla;
    for (const Caso& c : casos) {
        if (c.empleado)
            ahora[size_t(c.linea - 1)][1] = c.empleado;
        if (c.otra)
            OtraCopiaEscribe(e, c.linea, *c.otra ? c.otra : nullptr);
    }
    ahora[10][0] = "12:15"; // the clerk's hour is part of the entry
    // an empty slot whose hour alone the clerk retyped, where the other copy wrote: nothing of the clerk's to store
    ahora[11][0] = "12:45";
    OtraCopiaEscribe(e, 12, "De la otra en la 12");

    const GrupoGuardado g = GuardarCambios(e.bd(), LibroAgenda(), Variant(kDia), mostrado, ahora);
    EXPECT_EQ(Agenda(e.bd()), (QStringList{
                                  "15/12/2026|1|7:00|Cambiada por el empleado",
                                  "15/12/2026|3|8:00|Ambos, de la otra",
                                  "15/12/2026|4|8:30|Cambiada por la otra",
                                  "15/12/2026|5|9:00|Intacta, de la otra",
                                  "15/12/2026|8|10:30|Igual, las dos",
                                  "15/12/2026|9|11:00|Nueva",
                                  "15/12/2026|10|11:30|Nueva de la otra",
                                  "15/12/2026|11|12:00|De la otra en la 11",
                                  "15/12/2026|12|12:30|De la otra en la 12",
                                  "15/12/2026|40|<Null>|Sin sitio",
                                  "16/12/2026|9|11:00|Otro día",
                              }));
    // the clerk's entries not written, as the clerk left them
    ASSERT_EQ(g.ajenas.size(), 4u);
    EXPECT_EQ(g.ajenas[0].linea, 3);
    EXPECT_EQ(g.ajenas[0].celdas, (QStringList{"8:00", "Ambos, del empleado"}));
    EXPECT_FALSE(g.ajenas[0].vaciada);
    EXPECT_EQ(g.ajenas[1].linea, 4);
    EXPECT_TRUE(g.ajenas[1].vaciada);
    EXPECT_EQ(g.ajenas[2].linea, 7);
    EXPECT_EQ(g.ajenas[3].linea, 11);
    // the day as stored is what the window shows next
    EXPECT_EQ(g.guardado.leidas.size(), 9u);
    EXPECT_EQ(g.guardado.rejilla, Mostrado(e, LibroAgenda(), Variant(kDia)).rejilla);
    EXPECT_EQ(AvisoEntradasAjenas(LibroAgenda(), g.ajenas,
                                  [](int linea) { return QStringLiteral("la entrada de las ") + Franja(linea); }),
              "Otro usuario u otra ventana ha cambiado la entrada de las 8:00 desde que se mostró: no se ha guardado "
              "«Ambos, del empleado».\n"
              "Otro usuario u otra ventana ha cambiado la entrada de las 8:30 desde que se mostró: no se ha borrado.\n"
              "Otro usuario u otra ventana ha cambiado la entrada de las 10:00 desde que se mostró: no se ha "
              "guardado «Cambiada por el empleado».\n"
              "Otro usuario u otra ventana ha cambiado la entrada de las 12:00 desde que se mostró: no se ha "
              "guardado «12:15, Mía en la 11».");
}

// A tab's entries are its rows: two copies that typed into two rows of one tab both keep theirs, and an entry emptied
// of its phone number leaves the file.
TEST(AlmacenFilasTest, TheRowsOfATabAreItsEntries)
{
    EmpresaPrueba e;
    e.insertar("Telefonos", {{"Letra", "1"}, {"Linea", int16_t(1)}, {"Nombre", "Castro"}, {"Telefono", "933"}});
    const GrupoMostrado enA = Mostrado(e, LibroTelefonos(), Variant("0"));
    const GrupoMostrado enB = Mostrado(e, LibroTelefonos(), Variant("0"));
    Rejilla a = enA.rejilla;
    a[0] = {"Alvarez de A", "911111111", ""};
    a[5] = {"Sin teléfono", "", "correo@ejemplo.es"};
    const GrupoGuardado deA = GuardarCambios(e.bd(), LibroTelefonos(), Variant("0"), enA, a);
    EXPECT_TRUE(deA.ajenas.empty());
    Rejilla b = enB.rejilla;
    b[1] = {"Benitez de B", "922222222", ""};
    const GrupoGuardado g = GuardarCambios(e.bd(), LibroTelefonos(), Variant("0"), enB, b);
    EXPECT_TRUE(g.ajenas.empty());
    EXPECT_EQ(Telefonos(e.bd()),
              (QStringList{"0|1|Alvarez de A|911111111|", "0|2|Benitez de B|922222222|", "1|1|Castro|933|<Null>"}));
    EXPECT_EQ(g.guardado.rejilla[0][0], "Alvarez de A"); // B is shown A's entry

    // B empties A's phone number; A, which still shows its own entry, changes its e-mail: A's is not written
    b = g.guardado.rejilla;
    b[0][1].clear();
    EXPECT_TRUE(GuardarCambios(e.bd(), LibroTelefonos(), Variant("0"), g.guardado, b).ajenas.empty());
    a[0][2] = "alvarez@ejemplo.es";
    const GrupoGuardado ga = GuardarCambios(e.bd(), LibroTelefonos(), Variant("0"), deA.guardado, a);
    ASSERT_EQ(ga.ajenas.size(), 1u);
    EXPECT_EQ(TextoEntrada(LibroTelefonos(), 1, ga.ajenas[0].celdas), "Alvarez de A, 911111111, alvarez@ejemplo.es");
    EXPECT_EQ(Telefonos(e.bd()), (QStringList{"0|2|Benitez de B|922222222|", "1|1|Castro|933|<Null>"}));
}

// The other copy, a program of its own, holds its change to a slot in a transaction as the save begins, and commits it
// while the save waits for the file: the save compares with what the file holds under its own lock, not with what it
// read before.
TEST(AlmacenFilasTest, TheSaveComparesWithWhatTheFileHoldsUnderItsLock)
{
    EmpresaPrueba e;
    Slot(e, kDia, 5, "Visita");
    const GrupoMostrado mostrado = Mostrado(e, LibroAgenda(), Variant(kDia));
    Rejilla ahora = mostrado.rejilla;
    ahora[4][1] = "Visita de A";
    ahora[6][1] = "Llamada de A";
    OtraCopia otra;
    otra.orden("abrir " + e.ruta());
    otra.orden("empezar");
    otra.orden("sql UPDATE [Agenda] SET [Texto] = 'Visita de B' WHERE [Linea] = 5");
    GrupoGuardado g;
    {
        ConfirmarAlEsperar confirmar(otra, e.bd().handle());
        g = GuardarCambios(e.bd(), LibroAgenda(), Variant(kDia), mostrado, ahora);
        EXPECT_TRUE(confirmar.esperado());
    }
    ASSERT_EQ(g.ajenas.size(), 1u);
    EXPECT_EQ(g.ajenas[0].linea, 5);
    EXPECT_EQ(Agenda(e.bd()), (QStringList{"15/12/2026|5|9:00|Visita de B", "15/12/2026|7|10:00|Llamada de A"}));
    EXPECT_EQ(otra.orden("valor SELECT [Texto] FROM [Agenda] WHERE [Linea] = 7"), "Llamada de A");
}

TEST(AlmacenFilasTest, ARowRefusedLeavesTheDayAsItWasStored)
{
    EmpresaPrueba e;
    Slot(e, kDia, 1, "Primera");
    const QStringList guardado = Agenda(e.bd());
    ASSERT_EQ(sqlite3_exec(e.bd().handle(),
                           "CREATE TRIGGER Segunda BEFORE INSERT ON \"Agenda\" WHEN NEW.\"Linea\" = 2 BEGIN SELECT "
                           "RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const GrupoMostrado mostrado = Mostrado(e, LibroAgenda(), Variant(kDia));
    Rejilla dia = mostrado.rejilla;
    dia[0][1] = "Cambiada";
    dia[1][1] = "Rechazada";
    dia[2][1] = "Tercera";
    EXPECT_NE(numeroDeError([&] { GuardarCambios(e.bd(), LibroAgenda(), Variant(kDia), mostrado, dia); }), 0);
    EXPECT_EQ(Agenda(e.bd()), guardado);
    EXPECT_EQ(e.bd().transactionLevel(), 0);
}
