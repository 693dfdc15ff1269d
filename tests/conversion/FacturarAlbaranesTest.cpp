#include "conversion/FacturarAlbaranes.h"
#include "calculations/TotalDocumento.h"
#include "conversion/EmpresaFacturar.h"
#include "platform/ui/Respuestas.h"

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
    const struct
    {
        const char* nombre;
        const char* disparador;
    } casos[] = {
        {"the second note's mark", "CREATE TRIGGER t BEFORE UPDATE ON [Cabecera Albaranes de Venta] WHEN NEW.Numero=12 "
                                   "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"},
        {"the last receipt", "CREATE TRIGGER t BEFORE INSERT ON [Recibos de Clientes] WHEN NEW.[Numero Recibo]=43 "
                             "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"},
        // the lines under its number belong to someone else: the delete that follows the header never runs
        {"the header", "CREATE TRIGGER t BEFORE INSERT ON [Cabecera Facturas de Venta] "
                       "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"},
    };
    auto c = preparada(Lado::Venta);
    linea("Lineas Facturas de Venta", 1, 1, {"A2", "9"});
    const QStringList antes = todo();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        otroPrograma(caso.disparador);
        c->ponerImpresion("Si", "6 - Factura de venta A4");
        Respuestas::encolar(Respuesta::Aceptar);
        EXPECT_EQ(c->guardar(), ResultadoGuardar::Fallido);
        ASSERT_EQ(Respuestas::textos().size(), 1);
        EXPECT_TRUE(Respuestas::textos().front().startsWith("Se ha producido el error"))
            << Respuestas::textos().front().toStdString();
        Respuestas::limpiar();
        EXPECT_EQ(todo(), antes);
        // the window keeps all it prepared
        EXPECT_TRUE(c->anadiendo());
        EXPECT_EQ(numeros(c->seleccionados()), (QStringList{"15", "12"}));
        EXPECT_EQ(c->plazos().size(), 3u);
        otroPrograma("DROP TRIGGER t");
    }
    c->ponerImpresion("No", QString());
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(c->guardar(), ResultadoGuardar::Guardado);
    EXPECT_EQ(lineasGuardadas(Lado::Venta, 1), (QStringList{"1:ALBARAN15:0:0", "2:ALBARAN12:0:0"}));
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
