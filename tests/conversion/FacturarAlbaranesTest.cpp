#include "conversion/FacturarAlbaranes.h"
#include "calculations/TotalDocumento.h"
#include "common/modVariablesPublicas.h"
#include "conversion/EmpresaFacturar.h"
#include "platform/ui/Respuestas.h"
#include "support/BloqueoEnSentencia.h"
#include "support/OtraCopia.h"

#include <cmath>
#include <map>
#include <random>
#include <set>

using conversion::ControladorFacturarAlbaranes;
using dlg::Respuesta;
using dlg::Respuestas;
using documentos::ResultadoGuardar;

namespace {

// Note 15: base 40,00, IVA 8,40, RE 2,08, total 50,48. Note 12: base 40,93, IVA 8,5953, total 49,53. Note 16:
// 12,10. Together 15 and 12 make 100,01, which three payments of 33,33 % leave one cent short of.
const std::vector<lineas_prueba::L> kNota15 = {{"A1", "2", "20", "0", "21", "5,2", "Tornillo"}};
const std::vector<lineas_prueba::L> kNota12 = {{"A2", "1", "40,93", "0", "21", "0", "Tuerca"}};
const std::vector<lineas_prueba::L> kNota16 = {{"A1", "1", "10", "0", "21", "0", "Tornillo"}};
// Note 21 at 2 %: 40,00 at 21 % with RE 5,2 and 10,00 at 10 % with RE 1,4. Note 22 at 5 %: 48,00 at 21 % with
// RE 5,2 and 13,00 at 4 % with RE 0,5.
const std::vector<lineas_prueba::L> kNota21 = {{"A1", "2", "20", "0", "21", "5,2"},
                                               {"A2", "1", "10", "0", "10", "1,4"}};
const std::vector<lineas_prueba::L> kNota22 = {{"A1", "3", "16", "0", "21", "5,2"}, {"A2", "1", "13", "0", "4", "0,5"}};

class FacturarAlbaranesTest : public EmpresaFacturar
{
protected:
    // Notes 12, 15 and 16 pending for party 1, 14 invoiced already, 13 of party 2; receipt or payment 40 kept
    // from invoice 3 of the side, so the schedule numbers on from 41.
    void notas(Lado lado) const
    {
        nota(lado, 16, 1, kNota16);
        nota(lado, 15, 1, kNota15);
        nota(lado, 14, 1, kNota15, true);
        nota(lado, 13, 2, kNota15);
        nota(lado, 12, 1, kNota12);
        recibo(lado, 40, 3, 25);
    }

    // Notes 15 and 12 of party 1 selected in that order, on payment method 7.
    std::unique_ptr<Facturar> preparada(Lado lado) const
    {
        notas(lado);
        auto c = facturar(lado);
        preparar(*c, 1);
        elegir(*c, {15, 12});
        return c;
    }

    // Notes 21 (2 %) and 22 (5 %) of customer 1 selected in that order, on payment method 7.
    std::unique_ptr<Facturar> dosPorcentajes() const
    {
        notaConDescuento(Lado::Venta, 21, 2, kNota21);
        notaConDescuento(Lado::Venta, 22, 5, kNota22);
        auto c = facturar(Lado::Venta);
        preparar(*c, 1);
        elegir(*c, {21, 22});
        return c;
    }

    QStringList recibosDe(Lado lado) const
    {
        const facturas::LadoFactura l = facturas::LadoFactura::De(lado);
        return filas("SELECT [" + l.claveRecibo + "], [Factura], [Orden], [" + l.campoTercero +
                     "], [Lugar Libramiento], [Fecha Libramiento], [Descripcion], [Clausulas], [Vencimiento], "
                     "[Importe], [Estado] FROM [" +
                     l.tablaRecibos + "] ORDER BY [" + l.claveRecibo + "]");
    }
};

struct CasoLado
{
    documentos::Lado lado;
    const char* disponible12; // the row of note 12 in the grid
    const char* marca;
    const char* confirmacion;
    const char* descripcion; // of each receipt or payment
};

class PorLado : public FacturarAlbaranesTest, public ::testing::WithParamInterface<CasoLado>
{
};

} // namespace

TEST_P(PorLado, SeveralNotesOfOnePartyMakeOneInvoice)
{
    const CasoLado& p = GetParam();
    const bool venta = p.lado == documentos::Lado::Venta;
    notas(p.lado);
    // lines an earlier invoice 1 left behind go before the reference lines are written
    linea("Lineas " + Tipo(p.lado), 1, 5, {"A2", "9"});
    auto c = facturar(p.lado);
    preparar(*c, 1);

    // only the party's pending notes, in number order, each with its total
    EXPECT_EQ(numeros(c->disponibles()), (QStringList{"12", "15", "16"}));
    const conversion::FilaAlbaran& f = c->disponibles().front();
    EXPECT_EQ(QStringList(f.begin(), f.end()).join('|'), QString::fromUtf8(p.disponible12));
    EXPECT_EQ(c->importe(1), "112,11");
    if (venta) {
        // the customer's delivery address, the postal code with its leading zero
        for (const auto& [campo, valor] : {std::pair{11, "García"},
                                           {12, "Mayor 1"},
                                           {13, "08001"},
                                           {14, "Barcelona"},
                                           {15, "Barcelona"},
                                           {17, "931112233"}})
            EXPECT_EQ(c->campo(campo), valor) << campo;
    }

    // 15 then 12: the totals of the selection, and the schedule on its TOTAL, due dates not moved to the
    // customer's payment days, the missing cent on the last row
    elegir(*c, {15, 12});
    EXPECT_EQ(numeros(c->seleccionados()), (QStringList{"15", "12"}));
    EXPECT_EQ(numeros(c->disponibles()), (QStringList{"16"}));
    EXPECT_EQ(c->importe(1), "12,10");
    EXPECT_EQ(c->importe(3), "80,93");
    EXPECT_EQ(c->importe(4), "17,00");
    EXPECT_EQ(c->importe(5), "2,08");
    EXPECT_EQ(c->importe(8), "100,01");
    EXPECT_EQ(plazos(*c), (QStringList{"41 01-03-2024 33,33 Pendiente", "42 31-03-2024 33,33 Pendiente",
                                       "43 30-04-2024 33,35 Pendiente"}));
    EXPECT_EQ(c->importe(9), "100,01");
    EXPECT_EQ(c->importe(10), "0,00");
    const QString total = c->importe(8);

    c->cambiarCampo(5, "Entregar\ncon cuidado");
    if (!venta)
        c->cambiarCampo(3, "F-2024/7");
    c->ponerImpresion("No", QString());
    Respuestas::encolar(Respuesta::Aceptar);
    ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
    EXPECT_EQ(Respuestas::textos(), QStringList{QString::fromUtf8(p.confirmacion)});

    const QString cabecera =
        venta ? "SELECT [Numero], [Fecha], [Cliente], [Observaciones], [Forma de Pago], [Razon Social], [Domicilio], "
                "[Codigo Postal], [Poblacion], [Provincia], [Telefono] FROM [Cabecera Facturas de Venta]"
              : "SELECT [Numero], [Fecha], [Proveedor], [Observaciones], [Forma de Pago], [Su Factura] "
                "FROM [Cabecera Facturas de Compra]";
    EXPECT_EQ(filas(cabecera), QStringList{venta ? "1:31-01-2024:1:Entregar\ncon cuidado:7:García:Mayor 1:8001:"
                                                   "Barcelona:Barcelona:931112233"
                                                 : "1:31-01-2024:1:Entregar\ncon cuidado:7:F-2024/7"});
    EXPECT_EQ(lineasGuardadas(p.lado, 1), (QStringList{"1:ALBARAN15:0:0", "2:ALBARAN12:0:0"}));
    const QString marcada = "Si:" + QString::fromUtf8(p.marca);
    EXPECT_EQ(marca(p.lado, 15), marcada);
    EXPECT_EQ(marca(p.lado, 12), marcada);
    EXPECT_EQ(marca(p.lado, 16), "No:");
    const QString d = QString::fromUtf8(p.descripcion);
    EXPECT_EQ(recibosDe(p.lado), (QStringList{"40:3:0:0:::::01-03-2024:25:Pendiente",
                                              "41:1:1:1:Reus:31-01-2024:" + d + ": :01-03-2024:33,33:Pendiente",
                                              "42:1:2:1:Reus:31-01-2024:" + d + ": :31-03-2024:33,33:Pendiente",
                                              "43:1:3:1:Reus:31-01-2024:" + d + ": :30-04-2024:33,35:Pendiente"}));
    // the invoice totals what the window showed, and its receipts add up to it
    EXPECT_EQ(TotalDocumento(1, Tipo(p.lado), QString(), "Total"), total);

    // the window is idle again, and the notes invoiced are no longer offered
    EXPECT_FALSE(c->anadiendo());
    EXPECT_TRUE(c->seleccionados().empty());
    EXPECT_TRUE(c->plazos().empty());
    EXPECT_EQ(c->campo(4), "");
    preparar(*c, 1);
    EXPECT_EQ(c->campo(0), "2");
    EXPECT_EQ(numeros(c->disponibles()), (QStringList{"16"}));
}

INSTANTIATE_TEST_SUITE_P(
    Lados, PorLado,
    ::testing::Values(CasoLado{documentos::Lado::Venta, "12|15-01-2024|||49,53", "En Factura de Venta nº 1",
                               "Factura nº 1 creada correctamente.", "Cobro Factura nº 1 del 31-01-2024"},
                      CasoLado{documentos::Lado::Compra, "12|15-01-2024||SA12|49,53", "En Factura Compra nº 1",
                               "Factura de Compra nº 1 creada correctamente.",
                               "Pago Factura Compra nº 1 del 31-01-2024"}),
    [](const auto& i) { return i.param.lado == documentos::Lado::Venta ? "Venta" : "Compra"; });

TEST_F(FacturarAlbaranesTest, TheGridsMoveNotesAndTotalTheInvoiceTheyWillMake)
{
    // two notes whose IVA is 0,126 each: the IVA shown is the invoice's 0,252 rounded once, as it will be stored,
    // not the rounded partial sums 0,13 + 0,13
    nota(Lado::Venta, 1, 1, {{"A1", "1", "0,6"}});
    nota(Lado::Venta, 2, 1, {{"A1", "1", "0,6"}});
    nota(Lado::Venta, 3, 1, {{"A1", "1", "1", "0", "0"}});
    auto c = facturar(Lado::Venta);
    preparar(*c, 1);
    EXPECT_TRUE(c->puedeAgregar());
    EXPECT_FALSE(c->puedeQuitar());
    EXPECT_EQ(c->importe(8), "") << "no selection, no totals";

    // the heading row moves nothing
    c->elegirDisponible(0);
    c->agregar();
    EXPECT_TRUE(c->seleccionados().empty());
    EXPECT_EQ(c->filaDisponible(), 3) << "left on the last row";

    // a middle row, then the rest in their order
    c->elegirDisponible(2);
    c->agregar();
    EXPECT_EQ(numeros(c->disponibles()), (QStringList{"1", "3"}));
    c->agregarTodos();
    EXPECT_EQ(numeros(c->seleccionados()), (QStringList{"2", "1", "3"}));
    EXPECT_FALSE(c->puedeAgregar());
    EXPECT_EQ(c->importe(1), "0,00");

    // a note moved back goes to the end of the available list
    c->elegirSeleccionado(3);
    c->quitar();
    EXPECT_EQ(numeros(c->seleccionados()), (QStringList{"2", "1"}));
    EXPECT_EQ(c->importe(3), "1,20");
    EXPECT_EQ(c->importe(4), "0,25");
    EXPECT_EQ(c->importe(8), "1,45");
    EXPECT_EQ(c->filaSeleccionada(), 2);

    c->quitarTodos();
    EXPECT_EQ(numeros(c->disponibles()), (QStringList{"3", "2", "1"}));
    for (int i : {3, 4, 5, 8})
        EXPECT_EQ(c->importe(i), "") << i;
    EXPECT_EQ(plazos(*c), (QStringList{"1 01-03-2024 0,00 Pendiente", "2 31-03-2024 0,00 Pendiente",
                                       "3 30-04-2024 0,00 Pendiente"}))
        << "the schedule follows the empty TOTAL";
    EXPECT_EQ(c->importe(1), "2,46");

    // another party lists its notes afresh and drops the selection
    c->agregarTodos();
    dejar(*c, 4, "2");
    EXPECT_TRUE(c->seleccionados().empty());
    dejar(*c, 4, "1");
    EXPECT_EQ(numeros(c->disponibles()), (QStringList{"1", "2", "3"}));
    // a party that does not exist lists nothing and empties what was copied
    dejar(*c, 4, "99");
    EXPECT_TRUE(c->disponibles().empty());
    for (int i : {8, 11, 13})
        EXPECT_EQ(c->campo(i), "") << i;
}

TEST_F(FacturarAlbaranesTest, AFailureMidwayLeavesEveryTableAsItWas)
{
    struct Fallo
    {
        const char* nombre;
        const char* disparador;
    };
    const struct
    {
        const char* nombre;
        std::vector<int32_t> notas;
        std::vector<Fallo> fallos;
        const char* creadas;
    } selecciones[] = {
        {"one invoice",
         {15, 12},
         {{"the second note's mark", "CREATE TRIGGER t BEFORE UPDATE ON [Cabecera Albaranes de Venta] WHEN "
                                     "NEW.Numero=12 BEGIN SELECT RAISE(ABORT, 'rechazado'); END"},
          {"the last receipt", "CREATE TRIGGER t BEFORE INSERT ON [Recibos de Clientes] WHEN NEW.[Numero Recibo]=43 "
                               "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"},
          // the lines under its number belong to someone else: the delete that follows the header never runs
          {"the header", "CREATE TRIGGER t BEFORE INSERT ON [Cabecera Facturas de Venta] "
                         "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"}},
         "Factura nº 1 creada correctamente."},
        // notes 21 and 22 at 2 % and 5 %: invoices 2 and 4, since receipt 40 keeps naming 3
        {"two invoices",
         {21, 22},
         {{"the second invoice's header", "CREATE TRIGGER t BEFORE INSERT ON [Cabecera Facturas de Venta] WHEN "
                                          "NEW.Numero=4 BEGIN SELECT RAISE(ABORT, 'rechazado'); END"},
          {"its note's mark", "CREATE TRIGGER t BEFORE UPDATE ON [Cabecera Albaranes de Venta] WHEN NEW.Numero=22 "
                              "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"},
          {"its last receipt", "CREATE TRIGGER t BEFORE INSERT ON [Recibos de Clientes] WHEN NEW.[Numero Recibo]=49 "
                               "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"}},
         "Facturas nº 2 y 4 creadas correctamente."},
    };
    notas(Lado::Venta);
    notaConDescuento(Lado::Venta, 21, 2, kNota21);
    notaConDescuento(Lado::Venta, 22, 5, kNota22);
    linea("Lineas Facturas de Venta", 1, 1, {"A2", "9"});
    auto c = facturar(Lado::Venta);
    for (const auto& s : selecciones) {
        SCOPED_TRACE(s.nombre);
        preparar(*c, 1);
        elegir(*c, s.notas);
        const bool varias = c->facturasPrevistas().size() > 1;
        const QStringList antes = todo();
        for (const Fallo& f : s.fallos) {
            SCOPED_TRACE(f.nombre);
            otroPrograma(f.disparador);
            c->ponerImpresion("Si", "6 - Factura de venta A4");
            if (varias)
                Respuestas::encolar(Respuesta::Si);
            Respuestas::encolar(Respuesta::Aceptar);
            EXPECT_EQ(c->guardar(), ResultadoGuardar::Fallido);
            ASSERT_EQ(Respuestas::textos().size(), varias ? 2 : 1);
            EXPECT_TRUE(Respuestas::textos().back().startsWith("Se ha producido el error"))
                << Respuestas::textos().back().toStdString();
            Respuestas::limpiar();
            EXPECT_EQ(todo(), antes);
            // the window keeps all it prepared
            EXPECT_TRUE(c->anadiendo());
            EXPECT_EQ(c->seleccionados().size(), 2u);
            EXPECT_EQ(c->plazos().size(), varias ? 6u : 3u);
            otroPrograma("DROP TRIGGER t");
        }
        c->ponerImpresion("No", QString());
        if (varias)
            Respuestas::encolar(Respuesta::Si);
        Respuestas::encolar(Respuesta::Aceptar);
        EXPECT_EQ(c->guardar(), ResultadoGuardar::Guardado);
        EXPECT_EQ(Respuestas::textos().back(), s.creadas);
        Respuestas::limpiar();
    }
    EXPECT_EQ(lineasGuardadas(Lado::Venta, 1), (QStringList{"1:ALBARAN15:0:0", "2:ALBARAN12:0:0"}));
    EXPECT_EQ(lineasGuardadas(Lado::Venta, 2), QStringList{"1:ALBARAN21:0:0"});
    EXPECT_EQ(lineasGuardadas(Lado::Venta, 4), QStringList{"1:ALBARAN22:0:0"});
    EXPECT_EQ(filas("SELECT [Factura] FROM [Recibos de Clientes] WHERE [Numero Recibo]>43 ORDER BY [Numero Recibo]"),
              (QStringList{"2", "2", "2", "4", "4", "4"}));
}

enum class Entretanto
{
    Borrada,
    FacturadaEnOtraVentana,
    DesmarcadaEnUnaFactura,
    OtroCliente
};

class NotaNoPendiente : public FacturarAlbaranesTest,
                        public ::testing::WithParamInterface<std::pair<Entretanto, const char*>>
{
};

TEST_P(NotaNoPendiente, StopsTheSaveNamingIt)
{
    auto c = preparada(Lado::Venta);
    switch (GetParam().first) {
    case Entretanto::Borrada:
        otroPrograma("DELETE FROM [Cabecera Albaranes de Venta] WHERE Numero=12");
        break;
    case Entretanto::FacturadaEnOtraVentana: {
        auto otra = facturar(Lado::Venta);
        preparar(*otra, 1);
        elegir(*otra, {12});
        otra->ponerImpresion("No", QString());
        Respuestas::encolar(Respuesta::Aceptar);
        ASSERT_EQ(otra->guardar(), ResultadoGuardar::Guardado);
        Respuestas::limpiar();
        c->cambiarCampo(0, "2");
        break;
    }
    case Entretanto::DesmarcadaEnUnaFactura:
        guardada(Lado::Venta, 5, 1, {{"ALBARAN12"}});
        break;
    case Entretanto::OtroCliente:
        // typed, and saved before the field is left
        c->cambiarCampo(4, "2");
        break;
    }
    const QStringList antes = todo();
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(c->guardar(), ResultadoGuardar::Rechazado);
    EXPECT_EQ(Respuestas::textos(), QStringList{QString::fromUtf8(GetParam().second)});
    EXPECT_EQ(todo(), antes);
    EXPECT_TRUE(c->anadiendo());
    // no note is in two invoices
    EXPECT_LE(filas("SELECT [Numero] FROM [Lineas Facturas de Venta] WHERE [Articulo]='ALBARAN12'").size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, NotaNoPendiente,
    ::testing::Values(std::pair{Entretanto::Borrada, "El albarán nº 12 ya no existe. La factura no se ha creado."},
                      std::pair{Entretanto::FacturadaEnOtraVentana,
                                "El albarán nº 12 ya está facturado. La factura no se ha creado."},
                      std::pair{Entretanto::DesmarcadaEnUnaFactura,
                                "El albarán nº 12 ya está en la factura nº 5. La factura no se ha creado."},
                      std::pair{Entretanto::OtroCliente,
                                "El albarán nº 15 no es del cliente 2. La factura no se ha creado."}));

// The file busy at one reading of the save (the statement named), then the user saving again: before the commit
// nothing is written, the message says that the file is busy and the window keeps what it prepared, so that the
// save again invoices the notes once; after the commit the invoice is told created and the window starts afresh,
// the notes no longer pending, so that nothing can invoice them again. A reading inside the transaction never meets
// the lock: the transaction holds the file from its start.
struct CasoBloqueo
{
    const char* sentencia;
    bool guardada;  // the invoice committed before the lock was met, or without meeting it
    int bloqueadas; // a statement inside the transaction cannot meet another copy's lock: the file is its own
    const char* impresion;
    const char* numero = "1"; // the invoice's: the one proposed, or another typed over it
};

class GuardarConBloqueo : public FacturarAlbaranesTest, public ::testing::WithParamInterface<CasoBloqueo>
{
};

TEST_P(GuardarConBloqueo, InvoicesTheNotesOnceAndSaysWhatHappened)
{
    const CasoBloqueo caso = GetParam();
    auto c = preparada(Lado::Venta);
    c->cambiarCampo(0, caso.numero);
    c->ponerImpresion(caso.impresion, "6 - Factura de venta A4");
    const QString numero = QString::fromLatin1(caso.numero);
    const QString creada = "Factura nº " + numero + " creada correctamente.";
    const QStringList antes = todo();
    // a printing after the commit that meets the lock says so, after the invoice is told created
    const bool impresionBloqueada = caso.guardada && caso.bloqueadas == 1;
    Respuestas::encolar(Respuesta::Aceptar);
    if (impresionBloqueada)
        Respuestas::encolar(Respuesta::Aceptar);
    {
        BloqueoEnSentencia bloqueo(empresa->bd().handle(), empresa->ruta(), caso.sentencia);
        EXPECT_EQ(c->guardar(), caso.guardada ? ResultadoGuardar::Guardado : ResultadoGuardar::Fallido);
        EXPECT_EQ(bloqueo.bloqueadas(), caso.bloqueadas);
    }
    ASSERT_EQ(Respuestas::textos().size(), impresionBloqueada ? 2 : 1);
    if (impresionBloqueada) {
        EXPECT_TRUE(Respuestas::textos().back().contains("lo está usando otro usuario"));
    }
    if (caso.guardada) {
        EXPECT_EQ(Respuestas::textos().front(), creada);
    } else {
        EXPECT_TRUE(Respuestas::textos().front().contains("lo está usando otro usuario"))
            << Respuestas::textos().front().toStdString();
    }
    EXPECT_EQ(c->anadiendo(), !caso.guardada);
    if (!caso.guardada) {
        EXPECT_EQ(todo(), antes);
        EXPECT_EQ(numeros(c->seleccionados()), (QStringList{"15", "12"}));
    }

    // the user saves again, or, the window having started afresh, prepares the same party again
    Respuestas::limpiar();
    c->ponerImpresion("No", QString());
    if (caso.guardada) {
        preparar(*c, 1);
        EXPECT_EQ(numeros(c->disponibles()), QStringList{"16"});
    } else {
        Respuestas::encolar(Respuesta::Aceptar);
        EXPECT_EQ(c->guardar(), ResultadoGuardar::Guardado);
        EXPECT_EQ(Respuestas::textos(), QStringList{creada});
    }
    EXPECT_EQ(empresa->contar("Cabecera Facturas de Venta"), 1);
    EXPECT_EQ(lineasGuardadas(Lado::Venta, numero.toInt()), (QStringList{"1:ALBARAN15:0:0", "2:ALBARAN12:0:0"}));
    EXPECT_EQ(filas("SELECT [Numero Recibo] FROM [Recibos de Clientes] WHERE [Factura]=" + numero).size(), 3);
    EXPECT_EQ(marca(Lado::Venta, 15), "Si:En Factura de Venta nº " + numero);
    EXPECT_EQ(marca(Lado::Venta, 12), "Si:En Factura de Venta nº " + numero);
}

INSTANTIATE_TEST_SUITE_P(Casos, GuardarConBloqueo,
                         ::testing::Values(
                             // a number typed, sought before the transaction (the proposal is sought in it)
                             CasoBloqueo{"FROM [Cabecera Facturas de Venta]", false, 1, "Si", "7"},
                             // the transaction begun
                             CasoBloqueo{"BEGIN IMMEDIATE", false, 1, "Si"},
                             // the notes read again inside the transaction, by their table (their discounts read
                             // before it, that the question of several invoices never asks about a note refused)
                             CasoBloqueo{"rowid FROM [Cabecera Albaranes de Venta]", true, 0, "No"},
                             // the printing after the commit
                             CasoBloqueo{"FROM [Formatos Impresion Documentos]", true, 1, "Si"}));

// Another copy stores an invoice under the number this window holds, between the window's proposal and the press:
// already committed at the press, or committed exactly while this copy waits for the lock of its transaction. The
// proposal gives way to the next free number, read in the transaction that writes it, and the one press saves,
// saying so in its confirmation, and leaving its box says nothing of it; a number the user typed is the user's: the
// press says once that it exists, writes nothing and proposes the next one, which the next press takes. Never the
// engine's duplicate-key text.
TEST_F(FacturarAlbaranesTest, ANumberAnotherCopyTakesMeanwhileIsSaidOnceAndTheNextFreeOneSaves)
{
    const struct
    {
        const char* caso;
        Lado lado;
        const char* tecleado; // typed over the proposal; empty keeps the proposal
        bool alEsperar;       // the other copy commits while this one waits for its lock
        QStringList mensajes; // of the first press
        int32_t guardada;     // the number the notes are invoiced under
    } casos[] = {
        {"the proposal, stored before the press",
         Lado::Venta,
         "",
         false,
         {"El nº 1 lo ha tomado otra factura mientras tanto.\nFactura nº 2 creada correctamente."},
         2},
        {"the proposal, committed while the save waits",
         Lado::Venta,
         "",
         true,
         {"El nº 1 lo ha tomado otra factura mientras tanto.\nFactura nº 2 creada correctamente."},
         2},
        {"a supplier's invoice",
         Lado::Compra,
         "",
         true,
         {"El nº 1 lo ha tomado otra factura mientras tanto.\nFactura de Compra nº 2 creada correctamente."},
         2},
        {"a number typed", Lado::Venta, "5", true, {"Este número ya existe."}, 6},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const facturas::LadoFactura l = facturas::LadoFactura::De(caso.lado);
        auto c = preparada(caso.lado);
        c->ponerImpresion("No", QString());
        if (*caso.tecleado)
            c->cambiarCampo(0, caso.tecleado);
        const QString numero = c->campo(0);
        OtraCopia otra;
        otra.orden("abrir " + empresa->ruta());
        otra.orden("empezar");
        otra.orden(QStringLiteral("sql INSERT INTO [%1] ([Numero], [%2]) VALUES (%3, 2)")
                       .arg(l.tablaCabecera(), l.campoTercero, numero));
        if (!caso.alEsperar) {
            otra.orden("confirmar");
            // the window's own proposal, left, is no number in use: it gives way at the press
            c->campoDejado(0);
        }
        const QStringList antes = todo();
        Respuestas::encolar(Respuesta::Aceptar);
        {
            ConfirmarAlEsperar confirmar(otra, empresa->bd().handle());
            const bool tecleado = *caso.tecleado;
            EXPECT_EQ(c->guardar(), tecleado ? ResultadoGuardar::Rechazado : ResultadoGuardar::Guardado);
            EXPECT_EQ(confirmar.esperado(), caso.alEsperar);
        }
        EXPECT_EQ(Respuestas::textos(), caso.mensajes);
        Respuestas::limpiar();
        if (*caso.tecleado) {
            // nothing of this save, the other copy's invoice alone
            EXPECT_EQ(todo().size(), antes.size() + 1);
            EXPECT_EQ(c->campo(0), QString::number(caso.guardada));
            EXPECT_EQ(c->tomarFoco(), 0);
            EXPECT_EQ(numeros(c->seleccionados()), (QStringList{"15", "12"}));
            Respuestas::encolar(Respuesta::Aceptar);
            EXPECT_EQ(c->guardar(), ResultadoGuardar::Guardado);
            EXPECT_EQ(Respuestas::textos(), QStringList{"Factura nº 6 creada correctamente."});
            Respuestas::limpiar();
        }
        EXPECT_FALSE(c->anadiendo());
        EXPECT_EQ(filas("SELECT [Numero], [" + l.campoTercero + "] FROM [" + l.tablaCabecera() + "] ORDER BY [Numero]"),
                  (QStringList{numero + ":2", QString::number(caso.guardada) + ":1"}));
        EXPECT_EQ(lineasGuardadas(caso.lado, caso.guardada), (QStringList{"1:ALBARAN15:0:0", "2:ALBARAN12:0:0"}));
        EXPECT_TRUE(lineasGuardadas(caso.lado, ValLargo(numero)).isEmpty());
        EXPECT_EQ(filas("SELECT DISTINCT [Factura] FROM [" + l.tablaRecibos + "] WHERE [Factura]<>3"),
                  QStringList{QString::number(caso.guardada)});
        EXPECT_EQ(marca(caso.lado, 15), "Si:" + l.marcaAlbaran(caso.guardada));
        // the next case starts afresh
        empresa->bd().execute("DELETE FROM [" + l.tablaCabecera() + "]");
        empresa->bd().execute("DELETE FROM [" + l.tablaLineas() + "]");
        empresa->bd().execute("DELETE FROM [" + l.tablaRecibos + "]");
        empresa->bd().execute("DELETE FROM [Cabecera " + TipoNotas(caso.lado) + "]");
        empresa->bd().execute("DELETE FROM [Lineas " + TipoNotas(caso.lado) + "]");
    }
}

TEST_F(FacturarAlbaranesTest, RefusalsWriteNothingAndKeepTheWindowAsItWas)
{
    notas(Lado::Venta);
    notas(Lado::Compra);
    // invoice 1 is stored and receipts kept from deleted invoices 2 and 3 still name them: 4 is the next number
    guardada(Lado::Venta, 1, 1, {{"A1"}});
    recibo(Lado::Venta, 41, 2, 10);
    const QStringList antes = todo();
    const struct
    {
        const char* nombre;
        Lado lado;
        const char* numero; // typed over the one proposed; empty keeps it
        bool conNotas;      // 15 and 12 selected
        const char* mensaje;
        const char* numeroDespues;
    } casos[] = {
        {"a stored number", Lado::Venta, "1", true, "Este número ya existe.", "4"},
        {"a number kept receipts name", Lado::Venta, "2", true, "Este número ya existe.", "4"},
        {"no note", Lado::Venta, "", false, "No hay ningún albarán seleccionado para facturar.", "4"},
        {"no note of a supplier", Lado::Compra, "", false,
         "No hay ningún albarán de compra seleccionado para registrar.", "1"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        auto c = facturar(caso.lado);
        preparar(*c, 1);
        if (caso.conNotas)
            elegir(*c, {15, 12});
        if (*caso.numero)
            c->cambiarCampo(0, caso.numero);
        Respuestas::encolar(Respuesta::Aceptar);
        EXPECT_EQ(c->guardar(), ResultadoGuardar::Rechazado);
        EXPECT_EQ(Respuestas::textos(), QStringList{caso.mensaje});
        Respuestas::limpiar();
        EXPECT_TRUE(c->anadiendo());
        EXPECT_EQ(c->campo(0), caso.numeroDespues);
        EXPECT_EQ(c->seleccionados().size(), caso.conNotas ? 2u : 0u);
        EXPECT_EQ(todo(), antes);
    }

    // an idle window asks for the date first; a party left empty is asked for too
    auto c = facturar(Lado::Venta);
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(c->guardar(), ResultadoGuardar::Rechazado);
    c->anadir();
    EXPECT_EQ(c->campo(0), "4");
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(c->guardar(), ResultadoGuardar::Rechazado);
    EXPECT_EQ(Respuestas::textos(),
              (QStringList{"Fecha:. Campo a rellenar obligatorio.", "Cliente:. Campo a rellenar obligatorio."}));
    EXPECT_EQ(c->tomarFoco(), 4);
    EXPECT_EQ(todo(), antes);
}

// A selected note stored with a discount beyond 100 % (an older file, or the data import, which copies rows), its
// prompt-payment percentage or a line's: the save refuses it naming the note, writes nothing and keeps the window as it
// was, whichever side.
TEST_F(FacturarAlbaranesTest, ANoteStoredWithADiscountBeyondTheWholeIsNotInvoiced)
{
    const struct
    {
        const char* que;
        Lado lado;
        const char* sql;
        const char* mensaje;
    } casos[] = {
        {"a sales note's percentage", Lado::Venta,
         "UPDATE [Cabecera Albaranes de Venta] SET [Descuento PP]=150 WHERE [Numero]=12",
         // which would make an invoice of its own: said before the question of several invoices
         "El descuento no puede pasar del 100 %. Lo pasa el del albarán nº 12. Las facturas no se han creado."},
        {"a sales note's line", Lado::Venta, "UPDATE [Lineas Albaranes de Venta] SET [Descuento]=150 WHERE [Numero]=12",
         "El descuento no puede pasar del 100 %. Lo pasa el del albarán nº 12. La factura no se ha creado."},
        {"a purchase note's line", Lado::Compra,
         "UPDATE [Lineas Albaranes de Compra] SET [Descuento]=150 WHERE [Numero]=12",
         "El descuento no puede pasar del 100 %. Lo pasa el del albarán de compra nº 12. La factura no se ha creado."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        notas(caso.lado);
        empresa->bd().execute(caso.sql);
        auto c = facturar(caso.lado);
        preparar(*c, 1);
        elegir(*c, {15, 12});
        const QString numero = c->campo(0);
        const QString total = c->importe(8);
        const QStringList antes = todo();
        Respuestas::encolar(Respuesta::Aceptar);
        EXPECT_EQ(c->guardar(), ResultadoGuardar::Rechazado);
        EXPECT_EQ(Respuestas::textos(), QStringList{QString::fromUtf8(caso.mensaje)});
        Respuestas::limpiar();
        EXPECT_EQ(todo(), antes);
        EXPECT_EQ(empresa->bd().transactionLevel(), 0);
        EXPECT_TRUE(c->anadiendo());
        EXPECT_EQ(c->campo(0), numero);
        EXPECT_EQ(numeros(c->seleccionados()), (QStringList{"15", "12"}));
        EXPECT_EQ(c->importe(8), total);
        EXPECT_EQ(marca(caso.lado, 12), "No:");
        // the next case starts afresh
        for (const QString& tabla : {"Cabecera " + TipoNotas(caso.lado), "Lineas " + TipoNotas(caso.lado),
                                     facturas::LadoFactura::De(caso.lado).tablaRecibos})
            empresa->bd().execute("DELETE FROM [" + tabla + "]");
    }
}

TEST_F(FacturarAlbaranesTest, AStoredNumberLeftInItsFieldIsReportedAndTheInvoiceGoesOn)
{
    guardada(Lado::Compra, 1, 1, {{"A1"}});
    auto c = facturar(Lado::Compra);
    c->anadir();
    EXPECT_EQ(c->campo(0), "2");
    for (int vez = 0; vez < 2; ++vez) {
        Respuestas::encolar(Respuesta::Aceptar);
        dejar(*c, 0, "1");
        EXPECT_EQ(c->tomarFoco(), 0);
    }
    EXPECT_EQ(Respuestas::textos(), QStringList(2, "La factura de compra nº 1 ya existe."));
    EXPECT_TRUE(c->anadiendo()) << "the invoice being prepared is still a new one";
    Respuestas::limpiar();
    dejar(*c, 0, "2");
    EXPECT_TRUE(Respuestas::textos().isEmpty());
}

TEST_F(FacturarAlbaranesTest, LeavingAsksWhileAnInvoiceIsPreparedAndARefusedSaveKeepsTheWindow)
{
    notas(Lado::Venta);
    const QString pregunta = "La Factura de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?";
    auto c = facturar(Lado::Venta);
    EXPECT_TRUE(c->salir()) << "idle: closes at once";
    EXPECT_TRUE(Respuestas::textos().isEmpty());

    preparar(*c, 1);
    Respuestas::encolar(Respuesta::Cancelar);
    EXPECT_FALSE(c->salir());
    // Yes with no note: the save is refused and the window stays with what was typed
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(c->salir());
    EXPECT_EQ(Respuestas::textos(),
              (QStringList{pregunta, pregunta, "No hay ningún albarán seleccionado para facturar."}));
    EXPECT_EQ(c->campo(4), "1");
    Respuestas::limpiar();

    elegir(*c, {12});
    c->ponerImpresion("No", QString());
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_TRUE(c->salir());
    EXPECT_EQ(lineasGuardadas(Lado::Venta, 1), QStringList{"1:ALBARAN12:0:0"});
    Respuestas::limpiar();

    // No closes without saving; cancelling drops what was prepared
    preparar(*c, 1);
    Respuestas::encolar(Respuesta::No);
    EXPECT_TRUE(c->salir());
    c->cancelar();
    EXPECT_FALSE(c->anadiendo());
    EXPECT_TRUE(c->disponibles().empty());
    EXPECT_EQ(empresa->contar("Cabecera Facturas de Venta"), 1);
}

TEST_F(FacturarAlbaranesTest, ALeftoverReferenceLineBlocksNothingAndTheNumberMustBeANumber)
{
    auto c = preparada(Lado::Venta);
    // lines of an invoice 9 whose header is gone still name note 12
    linea("Lineas Facturas de Venta", 9, 1, {"ALBARAN12"});
    // a number pasted with a letter in it is refused, naming the box, and nothing is created
    c->cambiarCampo(0, "1O");
    const QStringList antes = todo();
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(c->guardar(), ResultadoGuardar::Rechazado);
    EXPECT_EQ(Respuestas::textos().value(Respuestas::textos().size() - 1),
              "Número:. Campo que solo admite números enteros.");
    EXPECT_EQ(todo(), antes);
    EXPECT_EQ(c->tomarFoco(), 0);
    c->cambiarCampo(0, "1");
    c->ponerImpresion("No", QString());
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(c->guardar(), ResultadoGuardar::Guardado);
    EXPECT_EQ(Respuestas::textos().value(Respuestas::textos().size() - 1), "Factura nº 1 creada correctamente.");
    EXPECT_EQ(marca(Lado::Venta, 12), "Si:En Factura de Venta nº 1");
}

TEST_F(FacturarAlbaranesTest, LeavingThePartyUnchangedKeepsTheSelection)
{
    auto c = preparada(Lado::Venta);
    dejar(*c, 4, "1");
    EXPECT_EQ(numeros(c->seleccionados()), (QStringList{"15", "12"}));
    EXPECT_EQ(numeros(c->disponibles()), (QStringList{"16"}));
    // another party lists its own notes afresh
    dejar(*c, 4, "2");
    EXPECT_TRUE(c->seleccionados().empty());
    EXPECT_EQ(numeros(c->disponibles()), (QStringList{"13"}));
}

// The file busy as the party's data, or the totals of its pending notes, are read on leaving its field: one message
// that says so, nothing of the window changed (no note listed at a total of 0,00), and leaving the field again takes
// the party with its pending notes.
TEST_F(FacturarAlbaranesTest, APartyThatCannotBeReadChangesNothingUntilTheFieldIsLeftAgain)
{
    notas(Lado::Venta);
    empresa->bd().execute("UPDATE [Clientes] SET [Domicilio]='Calle Mayor 3', [Forma de Pago]=7 WHERE [Codigo]=1");
    const struct
    {
        const char* que;
        const char* fragmento;
        int vez;
    } lecturas[] = {
        {"the party", "FROM [Clientes]", 1},
        {"the total of its second pending note", "FROM [Lineas Albaranes de Venta]", 2},
    };
    for (const auto& l : lecturas) {
        SCOPED_TRACE(l.que);
        auto c = facturar(Lado::Venta);
        c->anadir();
        c->cambiarCampo(4, "1");
        c->ponerNombre(4, TextoCodigo("Clientes", db::Variant(int32_t(1)), "Razon Social", false, true));
        {
            BloqueoEnSentencia bloqueo(empresa->bd().handle(), empresa->ruta(), l.fragmento, l.vez);
            Respuestas::encolar(Respuesta::Aceptar);
            c->campoDejado(4);
            EXPECT_EQ(bloqueo.bloqueadas(), 1);
        }
        ASSERT_EQ(Respuestas::textos().size(), 1);
        EXPECT_TRUE(Respuestas::textos().front().contains("lo está usando otro usuario"))
            << Respuestas::textos().front().toStdString();
        Respuestas::limpiar();
        EXPECT_EQ(c->campo(12), QString());
        EXPECT_EQ(c->campo(8), QString());
        EXPECT_TRUE(c->disponibles().empty());

        c->campoDejado(4);
        EXPECT_EQ(c->campo(12), "Calle Mayor 3");
        EXPECT_EQ(c->campo(8), "7");
        EXPECT_EQ(numeros(c->disponibles()), (QStringList{"12", "15", "16"}));
        EXPECT_EQ(c->importe(1), "112,11");
    }
}

// The notes added all at once while another copy holds the file. At a reading of their own the window shows no figure
// of the selection, its schedule's neither. At the reading of the payment method the list shows no receipt (payment)
// and what the TOTAL leaves is the whole of it; the invoice the save creates has the three of its payment method,
// computed where they are written, adding up to its TOTAL.
TEST_F(FacturarAlbaranesTest, NotesAddedWhileThePaymentMethodCannotBeReadAreInvoicedWithTheirReceipts)
{
    for (const Lado lado : {Lado::Venta, Lado::Compra}) {
        SCOPED_TRACE(lado == Lado::Venta ? "sales" : "purchases");
        notas(lado);
        auto c = facturar(lado);
        preparar(*c, 1);
        const auto agregarOcupado = [&](const QByteArray& fragmento) {
            BloqueoEnSentencia bloqueo(empresa->bd().handle(), empresa->ruta(), fragmento);
            Respuestas::encolar(Respuesta::Aceptar);
            c->agregarTodos();
            EXPECT_EQ(bloqueo.bloqueadas(), 1) << bloqueo.sentencias().constData();
            ASSERT_EQ(Respuestas::textos().size(), 1);
            EXPECT_TRUE(Respuestas::textos().front().contains("lo está usando otro usuario"))
                << Respuestas::textos().front().toStdString();
            Respuestas::limpiar();
        };
        agregarOcupado(("FROM [Lineas " + TipoNotas(lado) + "]").toUtf8());
        for (int i : {3, 8, 9, 10})
            EXPECT_EQ(c->importe(i), "") << i;
        EXPECT_TRUE(c->plazos().empty());
        c->quitarTodos();

        agregarOcupado("FROM [Formas de Pago]");
        EXPECT_EQ(numeros(c->seleccionados()), (QStringList{"12", "15", "16"}));
        const QString total = c->importe(8);
        EXPECT_EQ(total, "112,11");
        EXPECT_TRUE(c->plazos().empty());
        EXPECT_EQ(c->importe(9), "0,00");
        EXPECT_EQ(c->importe(10), total);

        c->ponerImpresion("No", QString());
        Respuestas::encolar(Respuesta::Aceptar);
        ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
        EXPECT_EQ(Respuestas::textos(),
                  QStringList{lado == Lado::Venta ? "Factura nº 1 creada correctamente."
                                                  : "Factura de Compra nº 1 creada correctamente."});
        Respuestas::limpiar();
        const facturas::LadoFactura l = facturas::LadoFactura::De(lado);
        EXPECT_EQ(filas("SELECT [Orden], [Vencimiento], [Importe] FROM [" + l.tablaRecibos +
                        "] WHERE [Factura]=1 ORDER BY [Orden]"),
                  (QStringList{"1:01-03-2024:37,37", "2:31-03-2024:37,37", "3:30-04-2024:37,37"}));
        EXPECT_EQ(TotalDocumento(1, Tipo(lado), QString(), "Total"), total);
    }
}

// --- notes of different prompt-payment percentages ------------------------------------------------------------

namespace {

const QString kDosFacturas = "Los albaranes seleccionados tienen distinto Dto. P.P. y se facturan por separado: se "
                             "crearán 2 facturas, una por cada porcentaje.";

// A stored document computed as every reader of it computes it; its tax-rate slots stay filled.
TotalesDocumento Guardado(const QString& tipo, int32_t numero)
{
    TotalesDocumento t;
    CalcularTotalesDocumento(numero, tipo, t, false, QString(), false);
    return t;
}

// The rows of a page's tax table: "IVA|RE|base|IVA|RE".
QStringList Filas(const PieDocumento& p)
{
    QStringList s;
    for (const FilaImpuestos& f : p.filas)
        s << QStringList{Formato(db::Variant(f.porcentajeIVA)), Formato(db::Variant(f.porcentajeRE)),
                         Formato(db::Variant(f.base), gTipoMoneda), Formato(db::Variant(f.cuotaIVA), gTipoMoneda),
                         Formato(db::Variant(f.cuotaRE), gTipoMoneda)}
                 .join('|');
    return s;
}

// The IVA (with `re`, the RE) of each rate of the document computed last, unrounded, as its slots hold it.
std::map<float, double> Cuotas(bool re)
{
    std::map<float, double> c;
    for (int i = 1; i <= 5; ++i) {
        const float tasa = re ? gPorcentajeRE[i] : gPorcentajeIVA[i];
        if (tasa == 0)
            break;
        c[tasa] += re ? gImporteRE[i] : gImporteIVA[i];
    }
    return c;
}

long long Centimos(double importe)
{
    return std::llround(importe * 100);
}

// The notes an invoice's lines name, in order.
std::vector<int32_t> NotasDe(const QStringList& lineas)
{
    std::vector<int32_t> notas;
    for (const QString& l : lineas)
        notas.push_back(l.section(':', 1, 1).mid(7).toInt());
    return notas;
}

} // namespace

TEST_F(FacturarAlbaranesTest, NotesOfDifferentPromptPaymentMakeOneInvoiceEachTaxedOnItsOwnBases)
{
    auto c = dosPorcentajes();
    ASSERT_EQ(c->facturasPrevistas().size(), 2u);
    // the sums of the two invoices' pages: 49,00 + 9,21 + 2,18 = 60,39 and 57,95 + 10,07 + 2,43 = 70,45
    EXPECT_EQ(c->importe(3), "106,95");
    EXPECT_EQ(c->importe(4), "19,28");
    EXPECT_EQ(c->importe(5), "4,61");
    EXPECT_EQ(c->importe(8), "130,84");
    // each invoice's receipts on its own TOTAL, numbered on
    EXPECT_EQ(plazos(*c), (QStringList{"1 01-03-2024 20,13 Pendiente", "2 31-03-2024 20,13 Pendiente",
                                       "3 30-04-2024 20,13 Pendiente", "4 01-03-2024 23,48 Pendiente",
                                       "5 31-03-2024 23,48 Pendiente", "6 30-04-2024 23,49 Pendiente"}));
    EXPECT_EQ(c->importe(9), "130,84");
    EXPECT_EQ(c->importe(10), "0,00");
    EXPECT_TRUE(c->avisoFacturas().startsWith(kDosFacturas));

    c->ponerImpresion("No", QString());
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::Aceptar);
    ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
    EXPECT_EQ(Respuestas::textos(),
              (QStringList{kDosFacturas + "\nDto. P.P. 2,00 %: albarán 21.\nDto. P.P. 5,00 %: albarán 22.\n¿Desea "
                                          "continuar?",
                           "Facturas nº 1 y 2 creadas correctamente."}));
    EXPECT_EQ(lineasGuardadas(Lado::Venta, 1), QStringList{"1:ALBARAN21:0:0"});
    EXPECT_EQ(lineasGuardadas(Lado::Venta, 2), QStringList{"1:ALBARAN22:0:0"});
    EXPECT_EQ(marca(Lado::Venta, 21), "Si:En Factura de Venta nº 1");
    EXPECT_EQ(marca(Lado::Venta, 22), "Si:En Factura de Venta nº 2");

    // each invoice taxes its rates as its note does: cut by the note's own percentage
    const QStringList factura1 = Filas(Guardado("Facturas de Venta", 1).pie);
    EXPECT_EQ(factura1, (QStringList{"21|5,2|39,20|8,23|2,04", "10|1,4|9,80|0,98|0,14"}));
    EXPECT_EQ(factura1, Filas(Guardado("Albaranes de Venta", 21).pie));
    const QStringList factura2 = Filas(Guardado("Facturas de Venta", 2).pie);
    EXPECT_EQ(factura2, (QStringList{"21|5,2|45,60|9,58|2,37", "4|0,5|12,35|0,49|0,06"}));
    EXPECT_EQ(factura2, Filas(Guardado("Albaranes de Venta", 22).pie));
    EXPECT_EQ(TotalDocumento(1, "Facturas de Venta", QString(), "Total"), "60,39");
    EXPECT_EQ(TotalDocumento(2, "Facturas de Venta", QString(), "Total"), "70,45");
    EXPECT_EQ(filas("SELECT [Numero Recibo], [Factura], [Orden], [Importe] FROM [Recibos de Clientes] "
                    "ORDER BY [Numero Recibo]"),
              (QStringList{"1:1:1:20,13", "2:1:2:20,13", "3:1:3:20,13", "4:2:1:23,48", "5:2:2:23,48", "6:2:3:23,49"}));
}

TEST_F(FacturarAlbaranesTest, NotesOfOnePercentageStayTogetherInTheirInvoice)
{
    for (Lado lado : {Lado::Venta, Lado::Compra}) {
        SCOPED_TRACE(lado == Lado::Venta ? "venta" : "compra");
        const int32_t base = lado == Lado::Venta ? 30 : 40;
        notaConDescuento(lado, base + 1, 3, {{"A1", "3", "12,35", "0", "21", "5,2"}, {"A2", "2", "7,1", "10", "10"}});
        notaConDescuento(lado, base + 2, 0, {{"A1", "1", "19,99", "0", "21", "5,2"}});
        notaConDescuento(lado, base + 3, 3,
                         {{"A2", "7", "3,33", "5", "21", "5,2"}, {"A1", "1", "80", "0", "4", "0,5"}});
        auto c = facturar(lado);
        preparar(*c, 1);
        elegir(*c, {base + 1, base + 2, base + 3});
        ASSERT_EQ(c->facturasPrevistas().size(), 2u);
        EXPECT_EQ(c->facturasPrevistas()[0].notas, (std::vector<int32_t>{base + 1, base + 3}));
        EXPECT_EQ(c->facturasPrevistas()[1].notas, std::vector<int32_t>{base + 2});
        const QString total = c->importe(8);

        // No to the question writes nothing and keeps the window as it was
        const QStringList antes = todo();
        Respuestas::encolar(Respuesta::No);
        EXPECT_EQ(c->guardar(), ResultadoGuardar::Rechazado);
        const QString albaranes = lado == Lado::Venta ? "Los albaranes seleccionados"
                                                      : "Los albaranes de compra "
                                                        "seleccionados";
        EXPECT_EQ(Respuestas::textos(),
                  QStringList{albaranes +
                              QString(" tienen distinto Dto. P.P. y se facturan por separado: se crearán 2 facturas, "
                                      "una por cada porcentaje.\nDto. P.P. 3,00 %: albaranes %1 y %2.\nDto. P.P. 0,00 "
                                      "%: albarán %3.\n¿Desea continuar?")
                                  .arg(base + 1)
                                  .arg(base + 3)
                                  .arg(base + 2)});
        Respuestas::limpiar();
        EXPECT_EQ(todo(), antes);
        EXPECT_TRUE(c->anadiendo());
        EXPECT_EQ(c->seleccionados().size(), 3u);

        c->ponerImpresion("No", QString());
        Respuestas::encolar(Respuesta::Si);
        Respuestas::encolar(Respuesta::Aceptar);
        ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
        EXPECT_EQ(Respuestas::textos().value(1), lado == Lado::Venta ? "Facturas nº 1 y 2 creadas correctamente."
                                                                     : "Facturas de Compra nº 1 y 2 creadas "
                                                                       "correctamente.");
        Respuestas::limpiar();
        EXPECT_EQ(lineasGuardadas(lado, 1),
                  (QStringList{QString("1:ALBARAN%1:0:0").arg(base + 1), QString("2:ALBARAN%1:0:0").arg(base + 3)}));
        EXPECT_EQ(lineasGuardadas(lado, 2), QStringList{QString("1:ALBARAN%1:0:0").arg(base + 2)});

        // the invoice of the two notes at 3 % taxes each rate as the two notes do on their own, at their 3 %
        for (bool re : {false, true}) {
            std::map<float, double> notas;
            for (int32_t n : {base + 1, base + 3}) {
                Guardado(TipoNotas(lado), n);
                for (const auto& [tasa, cuota] : Cuotas(re))
                    notas[tasa] += cuota;
            }
            Guardado(Tipo(lado), 1);
            const std::map<float, double> factura = Cuotas(re);
            ASSERT_EQ(factura.size(), notas.size()) << re;
            for (const auto& [tasa, cuota] : factura)
                EXPECT_NEAR(cuota, notas[tasa], 0.01) << tasa;
        }
        // what was shown is what the two invoices total, and each one's receipts add up to its TOTAL
        const facturas::LadoFactura l = facturas::LadoFactura::De(lado);
        long long suma = 0;
        for (int32_t factura : {1, 2}) {
            const long long t = Centimos(Guardado(Tipo(lado), factura).total);
            suma += t;
            long long recibos = 0;
            for (const QString& importe :
                 filas("SELECT [Importe] FROM [" + l.tablaRecibos + "] WHERE [Factura]=?", {db::Variant(factura)}))
                recibos += Centimos(ValDoble(importe));
            EXPECT_EQ(recibos, t) << factura;
        }
        EXPECT_EQ(suma, Centimos(ValDoble(total)));
    }
}

// Notes whose Suma is small beside large lines of opposite sign: their rounded discounts make another percentage
// of that Suma (0,10 of 4,90 is 2,04 %), on which their large bases would be taxed some cents away. The invoice
// carries its notes' percentage and is taxed at it: its rows are its note's, and with two notes its IVA and RE are
// theirs to the rounding of each.
TEST_F(FacturarAlbaranesTest, AnInvoiceOfNotesAtOnePercentageIsTaxedAtIt)
{
    const struct
    {
        const char* caso;
        float porcentaje;
        std::vector<lineas_prueba::L> lineas;
        bool dosNotas;
    } casos[] = {
        {"2 %, Suma 4,90", 2, {{"A1", "1", "1000", "0", "21", "5,2"}, {"A2", "-1", "995,1", "0", "10", "1,4"}}, false},
        {"2,5 %, Suma 9,98", 2.5f, {{"A1", "2", "1250", "0", "21"}, {"A2", "-1", "2490,02", "0", "10"}}, false},
        {"3 %, Suma 7,49 and a second note",
         3,
         {{"A1", "1", "2000", "0", "21"}, {"A2", "-1", "1992,51", "0", "4"}},
         true},
    };
    int32_t factura = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const int32_t primera = 70 + 2 * factura;
        notaConDescuento(Lado::Venta, primera, c.porcentaje, c.lineas);
        std::vector<int32_t> elegidas = {primera};
        if (c.dosNotas) {
            notaConDescuento(Lado::Venta, primera + 1, c.porcentaje, {{"A1", "3", "1,99", "0", "21", "0"}});
            elegidas.push_back(primera + 1);
        }
        auto f = facturar(Lado::Venta);
        preparar(*f, 1);
        elegir(*f, elegidas);
        f->ponerImpresion("No", QString());
        Respuestas::encolar(Respuesta::Aceptar);
        ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
        Respuestas::limpiar();
        ++factura;

        EXPECT_EQ(
            filas("SELECT [Descuento PP] FROM [Cabecera Facturas de Venta] WHERE [Numero]=?", {db::Variant(factura)}),
            QStringList{Formato(db::Variant(c.porcentaje))});
        const TotalesDocumento t = Guardado("Facturas de Venta", factura);
        EXPECT_EQ(t.porcentajeDtoPP, c.porcentaje);
        double iva = 0, re = 0;
        for (int32_t n : elegidas) {
            const TotalesDocumento notaSola = Guardado("Albaranes de Venta", n);
            iva += notaSola.importeIVA;
            re += notaSola.importeRE;
            if (!c.dosNotas) {
                EXPECT_EQ(Filas(t.pie), Filas(notaSola.pie));
            }
        }
        EXPECT_NEAR(t.importeIVA, iva, 0.001);
        EXPECT_NEAR(t.importeRE, re, 0.001);
        long long recibos = 0;
        for (const QString& importe :
             filas("SELECT [Importe] FROM [Recibos de Clientes] WHERE [Factura]=?", {db::Variant(factura)}))
            recibos += Centimos(ValDoble(importe));
        EXPECT_EQ(recibos, Centimos(t.pie.total));
    }
}

TEST_F(FacturarAlbaranesTest, NotesChangedSinceTheirTotalsWereShownStopTheSaveAndShowThemAfresh)
{
    auto c = dosPorcentajes();
    c->ponerImpresion("No", QString());
    const QString cambiados = "Los albaranes seleccionados han cambiado desde que se calcularon sus totales: revise "
                              "los importes y vuelva a guardar. Las facturas no se han creado.";
    const QStringList antes = todo();
    const struct
    {
        const char* nombre;
        const char* cambio;
        const char* total; // shown afresh
        size_t facturas;
    } casos[] = {
        // note 22 with 3 × 17 at 21 %: 60,80 + 10,67 + 2,58 = 74,05, with note 21's 60,39
        {"a line's price", "UPDATE [Lineas Albaranes de Venta] SET [Precio]=17 WHERE [Numero]=22 AND [Linea]=1",
         "134,44", 2},
        // note 22 at 2 % too: one invoice of both, 111,72 + 20,22 + 4,84
        {"a prompt payment", "UPDATE [Cabecera Albaranes de Venta] SET [Descuento PP]=2 WHERE [Numero]=22", "136,78",
         1},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        otroPrograma(caso.cambio);
        const QStringList cambiado = todo();
        Respuestas::encolar(Respuesta::Si);
        Respuestas::encolar(Respuesta::Aceptar);
        EXPECT_EQ(c->guardar(), ResultadoGuardar::Rechazado);
        EXPECT_EQ(Respuestas::textos().value(1), cambiados);
        Respuestas::limpiar();
        EXPECT_EQ(todo(), cambiado);
        EXPECT_NE(cambiado, antes);
        EXPECT_EQ(c->importe(8), caso.total);
        EXPECT_EQ(c->facturasPrevistas().size(), caso.facturas);
    }
    // the notes now share one percentage: one invoice, no question
    const QString total = c->importe(8);
    Respuestas::encolar(Respuesta::Aceptar);
    ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
    EXPECT_EQ(Respuestas::textos(), QStringList{"Factura nº 1 creada correctamente."});
    EXPECT_EQ(lineasGuardadas(Lado::Venta, 1), (QStringList{"1:ALBARAN21:0:0", "2:ALBARAN22:0:0"}));
    EXPECT_EQ(TotalDocumento(1, "Facturas de Venta", QString(), "Total"), total);
}

// A few hundred selections of random notes: one to four of them, at one to four IVA rates, with RE or without,
// with prompt-payment discounts, on either side. What the window shows as Base, IVA, RE and TOTAL is, to the
// cent, what the pages of the invoices it then stores add up to; the schedule adds up to the TOTAL shown and the
// receipts of each invoice to its own TOTAL; every invoice is of notes of one percentage, and taxes each rate as
// they do on their own (within the cent the stored invoice's percentage, made of its notes' rounded discounts
// and rounded to the discount decimals, may move an unrounded amount).
TEST_F(FacturarAlbaranesTest, WhatTheWindowShowsIsWhatItsInvoicesStore)
{
    std::mt19937 azar(45);
    const auto entre = [&azar](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    const char* const tasasIVA[] = {"21", "10", "4", "0"};
    const char* const tasasRE[] = {"5,2", "1,4", "0,5", "0"};
    const float descuentos[] = {0, 0, 2, 3, 5, 2.5f, 1.25f};
    const int32_t formas[] = {7, 2, 3, 4, 5};
    std::unique_ptr<Facturar> ventanas[] = {facturar(Lado::Venta), facturar(Lado::Compra)};
    int32_t numeroNota = 100;
    int varias = 0;
    for (int vez = 0; vez < 300; ++vez) {
        SCOPED_TRACE(vez);
        const Lado lado = vez % 2 == 0 ? Lado::Venta : Lado::Compra;
        Facturar& c = *ventanas[vez % 2];
        const int tasas = entre(1, 4);
        const bool conRE = entre(0, 1) == 1;
        const int notas = entre(1, 4);
        // written at once: a commit per row would make the test wait on the disk
        db::Transaccion escritura(empresa->bd());
        for (int n = 0; n < notas; ++n) {
            std::vector<L> lineas;
            for (int k = entre(1, 6); k > 0; --k) {
                const int t = entre(0, tasas - 1);
                const int centimos = entre(1, 30000);
                L l{"A1"};
                l.cantidad = entre(0, 7) == 0   ? QStringLiteral("-1")
                             : entre(0, 3) == 0 ? QString("%1,5").arg(entre(0, 9))
                                                : QString::number(entre(1, 10));
                l.precio = QString("%1,%2").arg(centimos / 100).arg(centimos % 100, 2, 10, QChar('0'));
                l.descuento = entre(0, 2) == 0 ? QString::number(entre(1, 50)) : QStringLiteral("0");
                l.iva = tasasIVA[t];
                l.re = conRE ? tasasRE[t] : "0";
                lineas.push_back(l);
            }
            notaConDescuento(lado, ++numeroNota, descuentos[entre(0, 6)], lineas);
        }
        escritura.commit();
        preparar(c, 1, formas[entre(0, 4)]);
        c.agregarTodos();
        ASSERT_EQ(c.seleccionados().size(), size_t(notas));
        const long long mostrados[] = {Centimos(ValDoble(c.importe(3))), Centimos(ValDoble(c.importe(4))),
                                       Centimos(ValDoble(c.importe(5))), Centimos(ValDoble(c.importe(8)))};
        long long filasMostradas = 0;
        for (const facturas::Plazo& p : c.plazos())
            filasMostradas += Centimos(ValDoble(p.importe));
        const size_t recibosMostrados = c.plazos().size();
        const size_t previstas = c.facturasPrevistas().size();
        varias += previstas > 1;
        const int32_t primera = ValLargo(c.campo(0));
        c.ponerImpresion("No", QString());
        if (previstas > 1)
            Respuestas::encolar(Respuesta::Si);
        Respuestas::encolar(Respuesta::Aceptar);
        ASSERT_EQ(c.guardar(), ResultadoGuardar::Guardado);
        Respuestas::limpiar();
        if (recibosMostrados > 0) {
            EXPECT_EQ(filasMostradas, mostrados[3]);
        }

        const facturas::LadoFactura l = facturas::LadoFactura::De(lado);
        const QStringList nuevas =
            filas("SELECT [Numero] FROM [Cabecera " + Tipo(lado) + "] WHERE [Numero]>=?", {db::Variant(primera)});
        ASSERT_EQ(size_t(nuevas.size()), previstas);
        long long guardados[4] = {0, 0, 0, 0};
        size_t recibos = 0;
        for (const QString& texto : nuevas) {
            const int32_t factura = texto.toInt();
            const TotalesDocumento t = Guardado(Tipo(lado), factura);
            const std::map<float, double> iva = Cuotas(false);
            const std::map<float, double> re = Cuotas(true);
            guardados[0] += Centimos(t.pie.baseImponible);
            guardados[1] += Centimos(t.pie.importeIVA);
            guardados[2] += Centimos(t.pie.importeRE);
            guardados[3] += Centimos(t.total);
            long long suma = 0;
            const QStringList importes =
                filas("SELECT [Importe] FROM [" + l.tablaRecibos + "] WHERE [Factura]=?", {db::Variant(factura)});
            for (const QString& importe : importes)
                suma += Centimos(ValDoble(importe));
            recibos += size_t(importes.size());
            if (!importes.isEmpty()) {
                EXPECT_EQ(suma, Centimos(t.total)) << "invoice " << factura;
            }

            std::set<QString> porcentajes;
            std::map<float, double> ivaNotas, reNotas;
            for (int32_t nota : NotasDe(lineasGuardadas(lado, factura))) {
                porcentajes.insert(Formato(cabecera(TipoNotas(lado), nota, "Descuento PP")));
                Guardado(TipoNotas(lado), nota);
                for (const auto& [tasa, cuota] : Cuotas(false))
                    ivaNotas[tasa] += cuota;
                for (const auto& [tasa, cuota] : Cuotas(true))
                    reNotas[tasa] += cuota;
            }
            EXPECT_EQ(porcentajes.size(), 1u) << "invoice " << factura;
            for (const auto& [suyas, deNotas] : {std::pair{&iva, &ivaNotas}, {&re, &reNotas}}) {
                ASSERT_EQ(suyas->size(), deNotas->size()) << "invoice " << factura;
                for (const auto& [tasa, cuota] : *suyas)
                    EXPECT_NEAR(cuota, (*deNotas)[tasa], 0.01) << "invoice " << factura << " rate " << tasa;
            }
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(mostrados[i], guardados[i]) << "figure " << i;
        EXPECT_EQ(recibos, recibosMostrados);
    }
    EXPECT_GT(varias, 100) << "selections that make several invoices";
}
