#include "support/FicheroOcupado.h"
#include "conversion/GenerarDocumento.h"
#include "documents/ControladorDocumento.h"
#include "documents/ConversionDocumentos.h"
#include "documents/EmpresaDocumentos.h"
#include "platform/ui/Respuestas.h"
#include "support/AlTerminar.h"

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

// The check that the number typed is free meets the lock: the save fails whole with the busy message, and the next
// one stores the note once. (A number the editor proposed is sought only inside the transaction.)
TEST_F(FicheroOcupadoTest, ABusyCheckOfTheNumberFailsTheSave)
{
    auto c = abrir();
    nueva(*c);
    c->cambiarCampo(0, "7");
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

// A cancel of changes whose reading of the stored note meets the lock, wherever in that reading: the busy message, and
// the changes stay on screen as changes, never taken as stored. Cancelled again they are gone, and no save stores them.
TEST_F(FicheroOcupadoTest, ACancelThatMeetsTheLockLeavesTheChangesPendingToBeCancelledAgain)
{
    auto c = abrir();
    nueva(*c);
    ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
    const QString numero = c->campo(0);
    const struct
    {
        const char* que;
        const char* fragmento;
    } lecturas[] = {
        {"the seek of the note", "FROM [Cabecera Albaranes de Venta] WHERE [Numero] = ?"},
        {"its lines", "SELECT * FROM [Lineas Albaranes de Venta]"},
        {"the customer's name", "FROM [Clientes] WHERE"},
    };
    int vez = 0;
    for (const auto& l : lecturas) {
        SCOPED_TRACE(l.que);
        c->cambiarCampo(5, "borrador");
        c->lineas().ponerCelda(1, ColCantidad, "5,00");
        Respuestas::encolar(Respuesta::Aceptar);
        {
            const auto b = bloqueo(l.fragmento);
            c->cancelar();
            EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
        }
        DichoOcupado();
        EXPECT_EQ(c->estado(), EstadoDocumento::Modificado);
        EXPECT_EQ(c->campo(0), numero);
        EXPECT_EQ(c->campo(5), "borrador");

        c->cancelar();
        NadaDicho();
        EXPECT_EQ(c->estado(), EstadoDocumento::Mostrando);
        EXPECT_EQ(c->campo(5), "");
        EXPECT_EQ(c->lineas().celda(1, ColCantidad), "1,00");
        EXPECT_EQ(c->guardar(), ResultadoGuardar::SinCambios);
        // a later change is saved alone
        c->cambiarCampo(17, QString::number(++vez));
        ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
        EXPECT_EQ(leer("Cabecera Albaranes de Venta", db::Variant(ValLargo(numero)), "Observaciones").texto(), "");
        EXPECT_EQ(leer("Lineas Albaranes de Venta", db::Variant(ValLargo(numero)), "Cantidad").toSingle(), 1.0f);
        EXPECT_EQ(stock("A1"), 9.0);
    }

    // No to the save question drops the changes before the move: a busy file stops the move, the changes pending
    c->cambiarCampo(5, "borrador");
    Respuestas::encolar(Respuesta::No);
    Respuestas::encolar(Respuesta::Aceptar);
    {
        const auto b = bloqueo("FROM [Cabecera Albaranes de Venta] WHERE [Numero] = ?");
        c->primero();
        EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
    }
    DichoOcupado({c->tipo().textoModificado});
    EXPECT_EQ(c->estado(), EstadoDocumento::Modificado);
    EXPECT_EQ(c->campo(5), "borrador");
}

// A new note given up, or its number typed as that of a stored note and No answered to the save question, while the
// file is busy: the editor is still adding the note on screen, and its save adds it; the note shown before it is never
// saved over.
TEST_F(FicheroOcupadoTest, ANewNoteThatCouldNotBeGivenUpIsNeverSavedOverAnother)
{
    auto c = abrir();
    nueva(*c);
    ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
    ASSERT_EQ(c->campo(0), "1");
    const auto giveUp = [&] { c->cancelar(); };
    const auto storedNumber = [&] {
        c->cambiarCampo(0, "1");
        EXPECT_FALSE(c->validarNumero());
    };
    const struct
    {
        const char* que;
        std::function<void()> orden;
        const char* fragmento;
        bool pregunta; // the save question comes first, answered No
    } casos[] = {
        {"cancelled, the seek of the note shown before", giveUp,
         "FROM [Cabecera Albaranes de Venta] WHERE [Numero] = ?", false},
        {"cancelled, its lines", giveUp, "SELECT * FROM [Lineas Albaranes de Venta]", false},
        {"the number of note 1 typed, its lines", storedNumber, "SELECT * FROM [Lineas Albaranes de Venta]", true},
    };
    long guardadas = 1;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        c->anadir();
        c->cambiarCampo(4, "2");
        c->ponerNombre(4, "Pérez");
        c->aplicarTercero();
        lineas_prueba::EnPantalla(*c, {{"A2", "3"}});
        const QString propuesto = c->campo(0);
        if (caso.pregunta)
            Respuestas::encolar(Respuesta::No);
        Respuestas::encolar(Respuesta::Aceptar);
        {
            const auto b = bloqueo(caso.fragmento);
            caso.orden();
            EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
        }
        DichoOcupado(caso.pregunta ? QStringList{c->tipo().textoModificado} : QStringList{});
        EXPECT_EQ(c->estado(), EstadoDocumento::Anadiendo);
        EXPECT_TRUE(c->numeroHabilitado());
        EXPECT_EQ(c->lineas().celda(1, ColArticulo), "A2");
        if (c->campo(0) == "1") {
            Respuestas::encolar(Respuesta::Aceptar);
            EXPECT_EQ(c->guardar(), ResultadoGuardar::Rechazado);
            EXPECT_EQ(Respuestas::textos(), QStringList{"Este número ya existe."});
            Respuestas::limpiar();
            EXPECT_EQ(c->campo(0), propuesto);
        }
        ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
        NadaDicho();
        EXPECT_EQ(notas(), ++guardadas);
        EXPECT_EQ(c->campo(0), propuesto);
        EXPECT_EQ(leer("Cabecera Albaranes de Venta", db::Variant(1), "Cliente").toLong(), 1);
        EXPECT_EQ(leer("Lineas Albaranes de Venta", db::Variant(1), "Articulo").texto(), "A1");
        EXPECT_EQ(leer("Lineas Albaranes de Venta", db::Variant(ValLargo(propuesto)), "Articulo").texto(), "A2");
    }
    EXPECT_EQ(stock("A1"), 9.0);
    EXPECT_EQ(stock("A2"), 1.0);
}

// A quote converted, its marks read back once the conversion has committed meet the lock, their second try too: the
// success is all that is said, and the quote's next save keeps the marks the conversion stored, which the editor then
// shows.
TEST_F(FicheroOcupadoTest, TheMarksOfAConversionTheScreenCouldNotReadSurviveTheNextSave)
{
    PonerGeneradorDocumento(conversion::ConvertirDocumento);
    const prueba::AlTerminar sinConversion([] { PonerGeneradorDocumento({}); });
    const struct
    {
        const char* destino;
        bool facturado;
    } destinos[] = {{"Albaranes de Venta", false}, {"Facturas de Venta", true}};
    for (const auto& d : destinos) {
        SCOPED_TRACE(d.destino);
        auto c = std::make_unique<ControladorDocumento>(QStringLiteral("Presupuestos de Venta"), Lado::Venta);
        c->cargar();
        nueva(*c);
        ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
        const db::Variant numero(ValLargo(c->campo(0)));
        c->elegirDestino(d.destino);
        Respuestas::encolar(Respuesta::No); // "¿Desea comprobarlo ahora?"
        {
            // the first is the conversion's own reading of the quote
            const auto b = bloqueo("FROM [Cabecera Presupuestos de Venta] WHERE [Numero] = ?", 2, 2);
            c->convertir();
            EXPECT_EQ(b->bloqueadas(), 2) << b->sentencias().constData();
        }
        ASSERT_EQ(Respuestas::textos().size(), 1) << Respuestas::textos().join(" / ").toStdString();
        EXPECT_TRUE(Respuestas::textos().front().startsWith("Proceso terminado con éxito."));
        Respuestas::limpiar();
        const QString documento = leer("Cabecera Presupuestos de Venta", numero, "Documento").texto();
        EXPECT_TRUE(documento.startsWith(QStringLiteral("En %1 nº ").arg(d.destino))) << documento.toStdString();
        EXPECT_EQ(c->campo(23), "") << "not read";

        c->cambiarCampo(5, "después");
        ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
        NadaDicho();
        EXPECT_EQ(leer("Cabecera Presupuestos de Venta", numero, "Observaciones").texto(), "después");
        EXPECT_EQ(leer("Cabecera Presupuestos de Venta", numero, "Documento").texto(), documento);
        EXPECT_EQ(leer("Cabecera Presupuestos de Venta", numero, "Facturado").toBool(), d.facturado);
        EXPECT_EQ(c->campo(23), documento);
        EXPECT_EQ(c->marca(), d.facturado);
    }
}
