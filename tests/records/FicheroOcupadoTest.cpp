#include "FichaPrueba.h"

#include "articles/FichasArticulos.h"
#include "records/Fichas.h"
#include "support/EmpresaPrueba.h"
#include "support/FicheroOcupado.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string_view>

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
        // the first is the edit's reading of the row, before the write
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
