#include "support/FicheroOcupado.h"
#include "documents/ControladorDocumento.h"
#include "documents/EmpresaDocumentos.h"
#include "platform/ui/Respuestas.h"

#include <QDate>

using namespace documentos;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// Another copy of the program holds the company file past the wait at the one statement a case names, while a
// delivery note is saved: what the editor says and stores, and what the user's next commands do.
class FicheroOcupadoTest : public EmpresaDocumentos
{
protected:
    std::unique_ptr<ControladorDocumento> abrir() const
    {
        auto c = std::make_unique<ControladorDocumento>(QStringLiteral("Albaranes de Venta"), Lado::Venta);
        c->cargar();
        return c;
    }
    // A new note of García with one unit of A1, as typed.
    static void nueva(ControladorDocumento& c)
    {
        c.anadir();
        c.cambiarCampo(4, "1");
        c.ponerNombre(4, "García");
        c.aplicarTercero();
        lineas_prueba::EnPantalla(c, {{"A1", "1"}});
    }
    std::unique_ptr<BloqueoEnSentencia> bloqueo(const char* fragmento, int vez = 1, int veces = 1) const
    {
        return BloqueoEn(*empresa, fragmento, vez, veces);
    }
    long notas() const { return empresa->contar("Cabecera Albaranes de Venta"); }
    long lineas() const { return empresa->contar("Lineas Albaranes de Venta"); }
    void otraCopiaGuarda(int32_t numero) const
    {
        empresa->insertar("Cabecera Albaranes de Venta",
                          {{"Numero", numero}, {"Fecha", db::Variant(QDate(2024, 3, 1))}, {"Cliente", 1}});
    }
};

} // namespace

// Each reading of the note once it is committed meets the lock, its second try too: the note is stored once, the
// editor holds it as stored without a word, and saving again, a new note and giving it up go on from it.
TEST_F(FicheroOcupadoTest, ANoteCommittedStaysStoredWhateverItsShowingMeets)
{
    const struct
    {
        const char* que;
        const char* fragmento;
        int vez;
    } lecturas[] = {
        // the first of each is read before the writes: the check that the number is free, the stock of the lines
        {"the seek that places the record set on it", "FROM [Cabecera Albaranes de Venta] WHERE [Numero] = ?", 2},
        {"its lines", "SELECT * FROM [Lineas Albaranes de Venta]", 2},
        {"the customer's tariff and name", "FROM [Clientes] WHERE", 1},
        {"the payment method's name", "FROM [Formas de Pago] WHERE", 1},
    };
    for (const auto& l : lecturas) {
        SCOPED_TRACE(l.que);
        auto c = abrir();
        nueva(*c);
        const QString numero = c->campo(0);
        const long antes = notas();
        const long lineasAntes = lineas();
        const double stockAntes = stock("A1");
        {
            const auto b = bloqueo(l.fragmento, l.vez, 2);
            EXPECT_EQ(c->guardar(), ResultadoGuardar::Guardado);
            EXPECT_EQ(b->bloqueadas(), 2) << b->sentencias().constData();
        }
        NadaDicho();
        EXPECT_EQ(notas(), antes + 1);
        EXPECT_EQ(lineas(), lineasAntes + 1);
        EXPECT_EQ(stock("A1"), stockAntes - 1);
        EXPECT_EQ(c->estado(), EstadoDocumento::Mostrando);
        EXPECT_FALSE(c->numeroHabilitado());
        EXPECT_EQ(c->campo(0), numero);
        EXPECT_EQ(c->nombre(4), "García");
        EXPECT_EQ(c->lineas().celda(1, ColArticulo), "A1");

        // saved again: nothing to store, no "Este número ya existe.", no second note
        EXPECT_EQ(c->guardar(), ResultadoGuardar::SinCambios);
        NadaDicho();
        EXPECT_EQ(notas(), antes + 1);
        EXPECT_EQ(stock("A1"), stockAntes - 1);
        c->anadir();
        EXPECT_EQ(c->campo(0), QString::number(ValLargo(numero) + 1));
        c->cancelar();
        NadaDicho();
        EXPECT_EQ(c->estado(), EstadoDocumento::Mostrando);
        EXPECT_EQ(c->campo(0), numero);
        EXPECT_EQ(c->nombre(8), "Contado") << "read from the file";
    }
}

// The check that the number is free meets the lock: the save fails whole with the busy message, and the next one
// stores the note once.
TEST_F(FicheroOcupadoTest, ABusyCheckOfTheNumberFailsTheSave)
{
    auto c = abrir();
    nueva(*c);
    const QString numero = c->campo(0);
    Respuestas::encolar(Respuesta::Aceptar);
    {
        const auto b = bloqueo("FROM [Cabecera Albaranes de Venta] WHERE [Numero] = ?");
        EXPECT_EQ(c->guardar(), ResultadoGuardar::Fallido);
        EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
    }
    DichoOcupado();
    EXPECT_EQ(notas(), 0);
    EXPECT_EQ(stock("A1"), 10.0);
    EXPECT_EQ(c->estado(), EstadoDocumento::Anadiendo);
    EXPECT_EQ(c->campo(0), numero);
    EXPECT_EQ(c->lineas().celda(1, ColArticulo), "A1");
    EXPECT_EQ(c->guardar(), ResultadoGuardar::Guardado);
    NadaDicho();
    EXPECT_EQ(notas(), 1);
    EXPECT_EQ(stock("A1"), 9.0);
}

// The reading of the last number at a new note meets the lock: the number stays empty, and the save proposes it
// inside its transaction, past a note another copy stored meanwhile.
TEST_F(FicheroOcupadoTest, ANewNoteWhoseNumberCouldNotBeReadTakesOneWhenSaved)
{
    otraCopiaGuarda(1);
    auto c = abrir();
    Respuestas::encolar(Respuesta::Aceptar);
    {
        const auto b = bloqueo("ORDER BY [Numero] DESC");
        nueva(*c);
        EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
    }
    DichoOcupado();
    EXPECT_EQ(c->campo(0), "");
    otraCopiaGuarda(2);
    EXPECT_EQ(c->guardar(), ResultadoGuardar::Guardado);
    NadaDicho();
    EXPECT_EQ(c->estado(), EstadoDocumento::Mostrando);
    EXPECT_EQ(c->campo(0), "3");
    EXPECT_EQ(leer("Lineas Albaranes de Venta", db::Variant(3), "Articulo").texto(), "A1");
    EXPECT_EQ(notas(), 3);
}

// The deletion of a note committed, the reading of its neighbour meets the lock, its second try too: the note is gone
// once with its stock, the editor no longer shows it as stored, and the moves go on from its number.
TEST_F(FicheroOcupadoTest, ANoteDeletedIsNoLongerShownWhateverItsNeighbourMeets)
{
    auto c = abrir();
    nueva(*c);
    ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
    nueva(*c);
    ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
    ASSERT_EQ(stock("A1"), 8.0);
    Respuestas::encolar(Respuesta::Si);
    {
        const auto b = bloqueo("[Numero] < ?", 1, 2);
        c->eliminar();
        EXPECT_EQ(b->bloqueadas(), 2) << b->sentencias().constData();
    }
    ASSERT_EQ(Respuestas::textos().size(), 1) << "the question only";
    Respuestas::limpiar();
    EXPECT_EQ(notas(), 1);
    EXPECT_EQ(stock("A1"), 9.0);
    EXPECT_EQ(c->estado(), EstadoDocumento::Vacio);
    EXPECT_EQ(c->campo(0), "");
    c->eliminar(); // nothing shown, nothing to delete
    NadaDicho();
    c->anterior();
    NadaDicho();
    EXPECT_EQ(c->estado(), EstadoDocumento::Mostrando);
    EXPECT_EQ(c->campo(0), "1");
}
