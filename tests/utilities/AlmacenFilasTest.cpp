#include "utilities/AlmacenFilas.h"

#include "support/ErroresPrueba.h"
#include "utilities/EmpresaUtilidades.h"

#include <gtest/gtest.h>

#include <QDate>
#include <sqlite3.h>

using db::Variant;
using prueba::Filas;
using namespace utilidades;

namespace {

const QDate kDia(2026, 12, 15);

// A grid of `lineas` empty rows of `columnas` cells.
std::vector<QStringList> Rejilla(int lineas, int columnas)
{
    return std::vector<QStringList>(size_t(lineas), QStringList(columnas, QString()));
}

QStringList Agenda(db::Database& bd)
{
    return Filas(bd, "SELECT [Fecha], [Linea], [Hora], [Texto] FROM [Agenda] ORDER BY [Fecha], [Linea]");
}

} // namespace

TEST(AlmacenFilasTest, ADaySavedAndReadKeepsItsLinesWithTheirGaps)
{
    EmpresaPrueba e;
    e.insertar("Agenda", {{"Fecha", kDia.addDays(1)}, {"Linea", int16_t(5)}, {"Texto", "Otro día"}});
    e.insertar("Agenda", {{"Fecha", kDia}, {"Linea", int16_t(40)}, {"Texto", "Sin sitio"}});
    e.insertar("Agenda", {{"Fecha", kDia}, {"Linea", int16_t(3)}, {"Hora", "8:00"}, {"Texto", "Se va"}});
    auto dia = Rejilla(35, 2);
    dia[4] = {"9:00", "Banco"};
    dia[13] = {"13:30", "Comida"};
    dia[6] = {"10:15", ""}; // an hour changed without a description is not stored
    GuardarGrupo(e.bd(), LibroAgenda(), Variant(kDia), dia);
    EXPECT_EQ(Agenda(e.bd()), (QStringList{"15/12/2026|5|9:00|Banco", "15/12/2026|14|13:30|Comida",
                                           "15/12/2026|40|<Null>|Sin sitio", "16/12/2026|5|<Null>|Otro día"}));

    const auto leidas = LeerGrupo(e.bd(), LibroAgenda(), Variant(kDia));
    ASSERT_EQ(leidas.size(), 2u); // line 40 has no slot
    EXPECT_EQ(leidas.at(5), (CeldasFila{QString("9:00"), QString("Banco")}));
    EXPECT_EQ(leidas.at(14), (CeldasFila{QString("13:30"), QString("Comida")}));
    EXPECT_EQ(LeerGrupo(e.bd(), LibroAgenda(), Variant(kDia.addDays(1))).at(5), (CeldasFila{std::nullopt, "Otro día"}));
}

TEST(AlmacenFilasTest, ATabKeepsTheEntriesWithAPhoneNumber)
{
    EmpresaPrueba e;
    auto tab = Rejilla(50, 3);
    tab[3] = {"Luis", "922", ""};
    tab[5] = {"Sin teléfono", "", "correo@ejemplo.es"};
    tab[49] = {"", "600", ""};
    GuardarGrupo(e.bd(), LibroTelefonos(), Variant("5"), tab);
    EXPECT_EQ(Filas(e.bd(), "SELECT [Letra], [Linea], [Nombre], [Telefono], [Correo] FROM [Telefonos] ORDER BY 2"),
              (QStringList{"5|4|Luis|922|", "5|50||600|"}));
    // emptying a phone number takes its entry out at the next save
    tab[3][1].clear();
    GuardarGrupo(e.bd(), LibroTelefonos(), Variant("5"), tab);
    EXPECT_EQ(Filas(e.bd(), "SELECT [Linea] FROM [Telefonos]"), QStringList{"50"});
}

TEST(AlmacenFilasTest, ARowRefusedLeavesTheDayAsItWasStored)
{
    EmpresaPrueba e;
    auto dia = Rejilla(35, 2);
    dia[0] = {"7:00", "Primera"};
    GuardarGrupo(e.bd(), LibroAgenda(), Variant(kDia), dia);
    const QStringList guardado = Agenda(e.bd());
    ASSERT_EQ(sqlite3_exec(e.bd().handle(),
                           "CREATE TRIGGER Segunda BEFORE INSERT ON \"Agenda\" WHEN NEW.\"Linea\" = 2 BEGIN SELECT "
                           "RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    dia[0] = {"7:00", "Cambiada"};
    dia[1] = {"7:30", "Rechazada"};
    dia[2] = {"8:00", "Tercera"};
    EXPECT_NE(numeroDeError([&] { GuardarGrupo(e.bd(), LibroAgenda(), Variant(kDia), dia); }), 0);
    EXPECT_EQ(Agenda(e.bd()), guardado);
    EXPECT_EQ(e.bd().transactionLevel(), 0);
}
