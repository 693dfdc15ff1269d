/*
 * Drives the invoice editor much as a user would and compares what it shows with what it leaves in
 * the tables. A typical test stores notes, invoices or receipts with the inherited helpers, opens
 * an editor, types into it, calls guardar or eliminar, and reads the tables back. The static
 * functions of the fixture turn totals, schedule and grid into string lists, so one comparison
 * covers a whole view. Dialog answers are shared state: an answer is put in the Respuestas queue
 * before the call that asks, and the texts shown are read afterwards.
 */
#include "invoices/ControladorFactura.h"
#include "calculations/TotalDocumento.h"
#include "invoices/EmpresaFacturas.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Respuestas.h"

#include <functional>

using namespace documentos;
using namespace facturas;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// Header fields are addressed by number. The tests here use 0 for the invoice number, 1 for the
// date, 4 for the party's code, 8 for the payment method, 12 for the address, 20 for the
// prompt-payment percentage and 27 for the withholding percentage. Lado picks the sales or the
// purchase side, and with it the tables a helper reads or writes.
class ControladorFacturaTest : public EmpresaFacturas
{
protected:
    // The totals labels of the editor that the stored totals also give, with their concepts.
    static QStringList Mostrados(const ControladorFactura& c)
    {
        // The positions are those of the label array: 5 base, 6 IVA, 7 RE, 13 withholding, 8
        // total. Withholding is taken out of its place so that the order matches the concepts in
        // Guardados; the two lists are compared element by element, so a change of order in one
        // needs the same change in the other.
        const auto& i = c.totales().importes;
        return {i[5], i[6], i[7], i[13], i[8]};
    }
    // Asks TotalDocumento for each concept from the stored invoice, without going through an
    // editor. That makes it an independent check of Mostrados, but it only means something once
    // the invoice has been saved.
    static QStringList Guardados(int32_t numero)
    {
        QStringList s;
        for (const char* concepto : {"Base Imponible", "Importe IVA", "Importe RE", "Importe Retencion", "Total"})
            s << TotalDocumento(numero, "Facturas de Venta", QString(), concepto);
        return s;
    }

    // Gives one text per instalment: number, due date, amount and state. The list holds stored
    // receipts or a proposal computed from the screen, and looks the same in both cases;
    // plazosGuardados tells which of the two it is.
    static QStringList Plazos(const ControladorFactura& c)
    {
        QStringList s;
        for (const Plazo& p : c.plazos())
            s << QStringList{p.numero, p.vencimiento, p.importe, p.estado}.join(' ');
        return s;
    }

    // Rows 1 to n of the grid: "article|description|quantity|price".
    static QStringList Rejilla(const ControladorFactura& c)
    {
        // The grid counts its rows from 1, so the loop includes filas(). Header rows of notes and
        // empty rows come out too, the latter as "|||", which lets a test check their position.
        QStringList s;
        for (int f = 1; f <= c.lineas().filas(); ++f)
            s << QStringList{c.lineas().celda(f, ColArticulo), c.lineas().celda(f, ColDescripcion),
                             c.lineas().celda(f, ColCantidad), c.lineas().celda(f, ColPrecio)}
                     .join('|');
        return s;
    }

    // A stored invoice opened in its editor.
    static std::unique_ptr<ControladorFactura> mostrar(Lado lado, int32_t numero)
    {
        // The caller owns the editor. A reference taken from it, such as the one to lineas(), is
        // valid only while that editor lives, so a test that assigns a new editor to the same
        // variable must fetch it again.
        auto c = abrir(lado);
        c->mostrarNumero(QString::number(numero));
        return c;
    }

    // Notes 12 (03-03-2005, three lines, 2 % prompt payment) and 15 (two lines, none) of the sales side.
    void notas12y15() const
    {
        // A line is written as article, quantity, price, discount, IVA, RE, description, and the
        // values left out at the end take the helper's defaults. Note 12 adds up to 2 x 50 + 4 x
        // 10 + 1 x 20 = 160,00, so its 2 % is 3,20; the 10 of the second line is its IVA, not a
        // discount.
        albaran(Lado::Venta, 12, QDate(2005, 3, 3), 2,
                {{"A1", "2", "50"}, {"A2", "4", "10", "0", "10"}, {"", "1", "20", "0", "21", "0", "Portes"}});
        // This note adds up to 60 + 2 x 20 = 100,00, which makes 260,00 together with note 12.
        // Tests that use both rely on that sum.
        albaran(Lado::Venta, 15, QDate(2005, 3, 9), 0, {{"A1", "1", "60"}, {"A2", "2", "20", "0", "10"}});
    }
};

} // namespace

// --- totals ---------------------------------------------------------------------------------------------------

TEST_F(ControladorFacturaTest, TheStoredTotalsAreThoseTheEditorShowed)
{
    // notes A (200 at 21 %, 2 % prompt payment) and B (100 at 21 %) of an invoice made from them
    albaran(Lado::Venta, 20, QDate(2024, 1, 10), 2, {{"A1", "2", "100"}});
    // The 2 % of the first note is 4,00 of its 200,00 and this one has no discount, so an invoice
    // of both has a discount that is no round percentage of the 300,00.
    albaran(Lado::Venta, 21, QDate(2024, 1, 11), 0, {{"A1", "1", "100"}});
    // The cases run in order against one company without clearing it, so they become invoices 1, 2
    // and 3. The header and line checks at the end of the test read number 2, the surcharge case;
    // a case put before it would shift them.
    const struct
    {
        const char* caso;
        int32_t cliente;
        std::vector<L> lineas;
        const char* retencion;
        // The surcharge case, worked out: 3 x 12,50 = 37,50 and 10 x 2 less 10 % = 18,00 give
        // 55,50, and 2 % off leaves 54,39. The bases are 36,75 and 17,64, so IVA is 7,7175 + 1,764
        // = 9,48 and RE 1,911 + 0,247 = 2,16. 15 % of 54,39 is 8,16, and 54,39 + 9,48 + 2,16 -
        // 8,16 = 57,87.
        QStringList importes; // Base Imponible, IVA, RE, withholding, TOTAL
    } casos[] = {
        {"1.000,00 at 21 % less 15 % withheld",
         2,
         {{"", "1", "1000"}},
         "15",
         {"1.000,00", "210,00", "0,00", "150,00", "1.060,00"}},
        {"IVA 21 with RE 5,2 and IVA 10 with RE 1,4 for a customer with surcharge, 2 % prompt payment, 15 % withheld",
         1,
         {{"A1", "3", "12,5", "0", "21", "5,2"}, {"A2", "10", "2", "10", "10", "1,4"}},
         "15",
         {"54,39", "9,48", "2,16", "8,16", "57,87"}},
        {"no withholding", 2, {{"", "2", "10"}}, "", {"20,00", "4,20", "0,00", "0,00", "24,20"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto f = abrir(Lado::Venta);
        nueva(*f, c.cliente, c.lineas);
        // The percentage is typed after the party and the lines, so the figures checked next
        // already include a recalculation caused by this field alone.
        campo(*f, 27, c.retencion);
        EXPECT_EQ(Mostrados(*f), c.importes);
        // The texts and the number are copied before the save because guardar reads the invoice
        // back into the editor; afterwards the labels no longer show what the user saw while
        // typing.
        const QStringList mostrados = Mostrados(*f);
        const int32_t numero = ValLargo(f->campo(0));
        ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
        EXPECT_EQ(Guardados(numero), mostrados);
        EXPECT_EQ(Mostrados(*f), mostrados) << "shown again as stored";
    }
    // the invoice from the two notes: the notes' discount of 4,00 is 1,33 % of Suma 300,00
    guardada(Lado::Venta, 9, 2, {{"ALBARAN20"}, {"ALBARAN21"}});
    // The percentage shown is rounded, but the net keeps the exact discount: 300,00 - 4,00 =
    // 296,00. Applying the shown 1,33 % instead would take off 3,99 and give 296,01.
    auto f = mostrar(Lado::Venta, 9);
    EXPECT_EQ(f->campo(20), "1,33");
    EXPECT_EQ(f->totales().importes[4], "296,00");
    // the bases are what the net sum comes to, as the page adds them up
    EXPECT_EQ(Mostrados(*f), (QStringList{"296,00", "62,16", "0,00", "0,00", "358,16"}));
    EXPECT_EQ(Guardados(9), Mostrados(*f));
    // Opening an invoice fills in field 20 by program. If that counted as typing, an invoice
    // merely looked at would be taken as modified.
    EXPECT_EQ(f->estado(), EstadoDocumento::Mostrando) << "writing the percentage is no change";
    // the stored header keeps what the editor showed
    EXPECT_EQ(leer("Cabecera Facturas de Venta", db::Variant(2), "Retencion").toSingle(), 15.0f);
    EXPECT_EQ(leer("Cabecera Facturas de Venta", db::Variant(2), "Descuento PP").toSingle(), 2.0f);
    EXPECT_EQ(leer("Cabecera Facturas de Venta", db::Variant(2), "Razon Social").texto(), "García");
    EXPECT_EQ(lineasGuardadas(Lado::Venta, 2), (QStringList{"1:A1:3:12,5", "2:A2:10:2"}));
}

// Rows that an included note adds for its discount feed the discount figure and not the Suma,
// while the same text typed by hand stays an ordinary line. The two halves of the test hold these
// cases apart.
TEST_F(ControladorFacturaTest, PromptPaymentRowsCountAsTheStoredInvoiceCountsThem)
{
    // a note and a return note of the same size, both with a prompt-payment discount: the two discounts cancel
    // out, so the invoice's own 5 % applies, to a Suma of nothing
    albaran(Lado::Venta, 30, QDate(2024, 1, 10), 2, {{"", "1", "100"}});
    albaran(Lado::Venta, 31, QDate(2024, 1, 11), 2, {{"", "-1", "100"}});
    // The last argument is the invoice's own prompt-payment percentage. The notes give 2,00 and
    // -2,00, which add up to nothing, so the editor falls back on this 5 % and shows it in field
    // 20.
    guardada(Lado::Venta, 1, 2, {{"ALBARAN30"}, {"ALBARAN31"}}, false, 5);
    auto f = mostrar(Lado::Venta, 1);
    EXPECT_EQ(Rejilla(*f).filter("Dto. PP:").size(), 2) << "each note still shows its discount";
    EXPECT_EQ(f->campo(20), "5,00");
    // Suma is 100 - 100 = 0,00. The percentage of the discount has nothing to be worked out from
    // here, so an empty Suma has to be handled before any division by it.
    EXPECT_EQ(f->totales().importes[1], "0,00");
    EXPECT_EQ(f->totales().importes[3], "0,00");
    EXPECT_EQ(f->totales().importes[8], TotalDocumento(1, "Facturas de Venta", QString(), "Total"));
    EXPECT_EQ(f->totales().importes[8], "0,00");
    // a row typed by the user that begins so is a line like any other: stored, it is one
    f = abrir(Lado::Venta);
    // The second line has quantity -1 and price 3, as a note's discount row would have, but it was
    // typed. It lowers the Suma to 100 - 3 = 97,00 and leaves the prompt-payment percentage at
    // 0,00.
    nueva(*f, 2, {{"", "1", "100", "0", "0"}, {"", "-1", "3", "0", "0", "0", "Dto. PP: a mano"}});
    EXPECT_EQ(f->totales().importes[1], "97,00");
    EXPECT_EQ(f->campo(20), "0,00");
    ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
    EXPECT_EQ(TotalDocumento(2, "Facturas de Venta", QString(), "Suma"), "97,00");
}

// --- the schedule and the receipts ----------------------------------------------------------------------------

TEST_F(ControladorFacturaTest, ANewInvoiceStoresItsScheduleAndKeepsItOnLaterSaves)
{
    // Receipt 7 belongs to another invoice, 99. It is there to show that receipt numbers run
    // through the whole table: the new invoice starts at 8, not at 1.
    recibo(Lado::Venta, 7, 99, 10);
    auto f = abrir(Lado::Venta);
    nueva(*f, 2, {{"", "1", "100", "0", "0"}});
    campo(*f, 8, "2");
    // Payment method 2 splits the total into 40, 30 and 30 % at 30, 60 and 90 days. Counted from
    // 31-01-2024 in a leap year, 30 days lead to 01-03-2024. The numbers are already proposed
    // before anything is stored.
    EXPECT_EQ(Plazos(*f), (QStringList{"8 01-03-2024 40,00 Pendiente", "9 31-03-2024 30,00 Pendiente",
                                       "10 30-04-2024 30,00 Pendiente"}));
    EXPECT_FALSE(f->plazosGuardados());
    EXPECT_EQ(f->sumaPlazos().pendiente, "0,00");
    ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
    const QStringList guardados =
        filas("SELECT [Numero Recibo], [Orden], [Descripcion], [Lugar Libramiento], [Importe], "
              "[Estado] FROM [Recibos de Clientes] WHERE [Factura]=1 ORDER BY [Numero Recibo]");
    // The stored amounts are the bare numbers 40 and 30, without the two decimals of the screen,
    // and the description carries the invoice number and date. A later change of date therefore
    // has to rewrite the description too.
    EXPECT_EQ(guardados, (QStringList{"8:1:Cobro Factura nº 1 del 31-01-2024:Reus:40:Pendiente",
                                      "9:2:Cobro Factura nº 1 del 31-01-2024:Reus:30:Pendiente",
                                      "10:3:Cobro Factura nº 1 del 31-01-2024:Reus:30:Pendiente"}));
    EXPECT_TRUE(f->plazosGuardados());
    EXPECT_EQ(Plazos(*f).size(), 3);

    // changed, the list proposes again; saved, the pending receipts are shared out again from the new total
    EnPantalla(*f, {{"", "1", "250", "0", "0"}});
    ASSERT_EQ(f->estado(), EstadoDocumento::Modificado);
    EXPECT_FALSE(f->plazosGuardados());
    EXPECT_EQ(f->plazos().front().importe, "100,00");
    ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
    const QString recibos = "SELECT [Numero Recibo], [Orden], [Descripcion], [Lugar Libramiento], [Importe], "
                            "[Estado] FROM [Recibos de Clientes] WHERE [Factura]=1 ORDER BY [Numero Recibo]";
    // Numbers 8, 9 and 10 are kept and only the amounts move, to 100, 75 and 75. Taking new
    // numbers would break whatever refers to a receipt by its number.
    const QStringList repartidos = {"8:1:Cobro Factura nº 1 del 31-01-2024:Reus:100:Pendiente",
                                    "9:2:Cobro Factura nº 1 del 31-01-2024:Reus:75:Pendiente",
                                    "10:3:Cobro Factura nº 1 del 31-01-2024:Reus:75:Pendiente"};
    EXPECT_EQ(filas(recibos), repartidos);
    EXPECT_TRUE(f->plazosGuardados());
    EXPECT_EQ(f->sumaPlazos().suma, "250,00");
    EXPECT_EQ(f->sumaPlazos().pendiente, "0,00");
    // shown unchanged, a new computation of the totals keeps the stored receipts
    f->validarDescuento();
    EXPECT_TRUE(f->plazosGuardados());
    // a change that leaves total, date, party and payment method keeps them as they are, what was typed in the
    // receipts window too
    empresa->bd().execute("UPDATE [Recibos de Clientes] SET [Observaciones]='domiciliado' WHERE [Numero Recibo]=9");
    campo(*f, 5, "revisada");
    ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
    EXPECT_EQ(filas(recibos), repartidos);
    EXPECT_EQ(leer("Recibos de Clientes", db::Variant(9), "Observaciones").texto(), "domiciliado");
    // once one of them is collected, none changes, and the user is told after the save
    for (const char* estado : {"Pagado", "Remesa"}) {
        SCOPED_TRACE(estado);
        empresa->bd().execute("UPDATE [Recibos de Clientes] SET [Estado]=? WHERE [Numero Recibo]=8",
                              {db::Variant(QString::fromLatin1(estado))});
        const QStringList antes = filas(recibos);
        // The total goes from 250 to 300 in the first pass and back to 250 in the second, so in
        // both passes the save meets a total that no longer matches the stored invoice. With the
        // same figure twice, the second pass would have no change for the receipts to follow.
        EnPantalla(*f, {{"", "1", estado == QLatin1String("Pagado") ? "300" : "250", "0", "0"}});
        // The notice waits for an answer, so one is queued before guardar. The save itself still
        // succeeds, and the invoice takes its new total while the receipts keep the old one.
        Respuestas::encolar(Respuesta::Aceptar);
        ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
        // QList::value returns an empty text when the index is out of range, here -1 if no message
        // was shown. The comparison then fails as a normal test failure, where back() on an empty
        // list would be undefined.
        EXPECT_EQ(Respuestas::textos().value(Respuestas::textos().size() - 1),
                  "Los recibos de la factura no se han cambiado: alguno ya está cobrado o remesado.");
        EXPECT_EQ(filas(recibos), antes);
        EXPECT_EQ(leer("Cabecera Facturas de Venta", db::Variant(1), "Numero").toLong(), 1);
        EXPECT_EQ(TotalDocumento(1, "Facturas de Venta", QString(), "Total"),
                  estado == QLatin1String("Pagado") ? "300,00" : "250,00");
        // Clears the answers and texts so that the message of this pass cannot satisfy the check
        // of the next one.
        Respuestas::limpiar();
    }

    // an empty schedule writes nothing; the purchase side writes payments
    auto c = abrir(Lado::Compra);
    nueva(*c, 1, {{"", "1", "10", "0", "0"}});
    campo(*c, 8, "");
    ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
    EXPECT_EQ(empresa->contar("Pagos a Proveedores"), 0);
    // This is a second purchase invoice, number 2; number 1 was saved without a payment method and
    // has no payments. That is why the payments below name invoice 2 yet start their own numbering
    // at 1.
    nueva(*c, 1, {{"", "1", "10", "0", "0"}});
    campo(*c, 8, "3");
    EXPECT_EQ(c->totales().importes[3], "0,30") << "the supplier's 3 % prompt payment";
    ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
    // 10,00 less 0,30 leaves 9,70, shared as two halves of 4,85. The schedule is made from the
    // total after the prompt-payment discount, not from the sum of the lines.
    EXPECT_EQ(filas("SELECT [Numero Pago], [Factura], [Orden], [Proveedor], [Descripcion], [Importe] "
                    "FROM [Pagos a Proveedores] ORDER BY [Numero Pago]"),
              (QStringList{"1:2:1:1:Pago Factura nº 2 del 31-01-2024:4,85",
                           "2:2:2:1:Pago Factura nº 2 del 31-01-2024:4,85"}));
    // the payments follow a new total the same way, and a paid one keeps them all
    EnPantalla(*c, {{"", "1", "20", "0", "0"}});
    ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
    // 20,00 less 3 % is 19,40, in two halves of 9,70. Once the first is paid, going back to 10,00
    // must leave both at this amount, the unpaid one included.
    EXPECT_EQ(filas("SELECT [Importe] FROM [Pagos a Proveedores] WHERE [Factura]=2"), (QStringList{"9,7", "9,7"}));
    empresa->bd().execute("UPDATE [Pagos a Proveedores] SET [Estado]='Pagado' WHERE [Factura]=2 AND [Orden]=1");
    EnPantalla(*c, {{"", "1", "10", "0", "0"}});
    Respuestas::encolar(Respuesta::Aceptar);
    ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
    EXPECT_EQ(Respuestas::textos().value(Respuestas::textos().size() - 1),
              "Los pagos de la factura no se han cambiado: alguno ya está pagado.");
    EXPECT_EQ(filas("SELECT [Importe] FROM [Pagos a Proveedores] WHERE [Factura]=2"), (QStringList{"9,7", "9,7"}));
}

// A stored invoice of 100,00 with three receipts of 40 %, 30 % and 30 %, the second with a bank account and a remark
// typed in the receipts window, saved again with one of what its schedule is made of changed.
TEST_F(ControladorFacturaTest, TheReceiptsOfAStoredInvoiceFollowItsScheduleAndKeepWhatElseTheyHold)
{
    // The helper takes pairs of days and percentage. Four quarters give one instalment more than
    // method 2, so one case has to add a receipt, as the case with method 3 has to drop one.
    formaPago(7, {{30, 25}, {60, 25}, {90, 25}, {120, 25}});
    empresa->insertar("Clientes", {{"Codigo", 3}, {"Razon Social", "Ruiz"}, {"Forma de Pago", 2}});
    const QString descripcion = "Cobro Factura nº 1 del 31-01-2024";
    const struct
    {
        const char* caso;
        // Each case is a function applied to the already stored invoice, so that typing a row, a
        // header field or a new customer can all run through the same steps below.
        std::function<void(ControladorFactura&)> cambio;
        // The expected rows show two kinds of columns: order, due date, amount and description
        // follow the invoice, while account and remarks belong to whoever typed them in the
        // receipts window. Receipts are matched by order, so the second keeps its account even
        // when its date or amount changes.
        QStringList recibos; // number:order:customer:due date:amount:account:remarks:description
    } casos[] = {
        {"a new total: the amounts, each keeping its number, due date and account",
         [](ControladorFactura& f) {
             EnPantalla(f, {{"", "1", "200", "0", "0"}});
         },
         {"1:1:2:01-03-2024:80:::" + descripcion, "2:2:2:31-03-2024:60:1234567890:domiciliado:" + descripcion,
          "3:3:2:30-04-2024:60:::" + descripcion}},
        {"a new date: the due dates and the date they name too",
         [](ControladorFactura& f) { campo(f, 1, "15-02-2024"); },
         {"1:1:2:16-03-2024:40:::Cobro Factura nº 1 del 15-02-2024",
          "2:2:2:15-04-2024:30:1234567890:domiciliado:Cobro Factura nº 1 del 15-02-2024",
          "3:3:2:15-05-2024:30:::Cobro Factura nº 1 del 15-02-2024"}},
        {"a payment method of two halves: the third goes",
         [](ControladorFactura& f) { campo(f, 8, "3"); },
         {"1:1:2:31-01-2024:50:::" + descripcion, "2:2:2:01-03-2024:50:1234567890:domiciliado:" + descripcion}},
        {"a payment method of four quarters: one more",
         [](ControladorFactura& f) { campo(f, 8, "7"); },
         {"1:1:2:01-03-2024:25:::" + descripcion, "2:2:2:31-03-2024:25:1234567890:domiciliado:" + descripcion,
          "3:3:2:30-04-2024:25:::" + descripcion, "4:4:2:30-05-2024:25:::" + descripcion}},
        {"the customer, the date and the payment method typed again as other texts of what they store: as they were",
         [](ControladorFactura& f) {
             // These texts differ from the stored ones but mean the same: "002" is customer 2,
             // "31/01/2024" the same day and "02" method 2. The decision to redo the schedule has
             // to compare values; comparing texts would rewrite the receipts here for nothing.
             f.cambiarCampo(4, "002");
             f.ponerNombre(4, TextoCodigo("Clientes", db::Variant(2), "Razon Social", false, true));
             f.campoDejado(4);
             campo(f, 1, "31/01/2024");
             campo(f, 8, "02");
         },
         {"1:1:2:01-03-2024:40:::" + descripcion, "2:2:2:31-03-2024:30:1234567890:domiciliado:" + descripcion,
          "3:3:2:30-04-2024:30:::" + descripcion}},
        {"another customer: those of a new invoice of that customer, without the other's account",
         [](ControladorFactura& f) { tercero(f, 3); },
         {"1:1:3:01-03-2024:40:::" + descripcion, "2:2:3:31-03-2024:30:::" + descripcion,
          "3:3:3:30-04-2024:30:::" + descripcion}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Emptying the three tables makes each case start again with invoice 1 and receipts 1 to
        // 3, the numbers written into the expected rows.
        for (const char* t : {"Cabecera Facturas de Venta", "Lineas Facturas de Venta", "Recibos de Clientes"})
            empresa->bd().execute(QStringLiteral("DELETE FROM [%1]").arg(t));
        auto f = abrir(Lado::Venta);
        nueva(*f, 2, {{"", "1", "100", "0", "0"}});
        campo(*f, 8, "2");
        ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
        empresa->bd().execute("UPDATE [Recibos de Clientes] SET [Cuenta]='1234567890', [Observaciones]='domiciliado' "
                              "WHERE [Numero Recibo]=2");
        c.cambio(*f);
        ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
        EXPECT_EQ(filas("SELECT [Numero Recibo], [Orden], [Cliente], [Vencimiento], [Importe], [Cuenta], "
                        "[Observaciones], [Descripcion] FROM [Recibos de Clientes] ORDER BY [Numero Recibo]"),
                  c.recibos);
        EXPECT_EQ(f->sumaPlazos().pendiente, "0,00");
        // None of the receipts is collected, so they are updated without a word. No answer is
        // queued in this test either, and a dialog would show up here.
        EXPECT_TRUE(Respuestas::textos().isEmpty()) << Respuestas::textos().join('|').toStdString();
    }
}

// The receipts of such an invoice do not come from its schedule, so a save that shared them out
// again from date, total and customer would destroy what the cash close recorded.
TEST_F(ControladorFacturaTest, ACashCloseInvoiceKeepsTheReceiptsTheCloseWrote)
{
    // a close leaves the rest of a ticket paid short pending under that ticket's customer
    guardada(Lado::Venta, 1, 2, {{"A1", "2", "15"}}, true);
    recibo(Lado::Venta, 6, 1, 30);
    // The receipt is moved to customer 5 while the invoice belongs to customer 2, with a
    // description of its own. A save that rebuilt receipts would overwrite both, so the dump shows
    // at once whether it did.
    empresa->bd().execute("UPDATE [Recibos de Clientes] SET [Cliente]=5, [Descripcion]='Resto del ticket nº 101'");
    const QString consulta = "SELECT [Numero Recibo], [Cliente], [Vencimiento], [Importe], [Descripcion] "
                             "FROM [Recibos de Clientes] ORDER BY [Numero Recibo]";
    const QStringList antes = filas(consulta);
    auto f = mostrar(Lado::Venta, 1);
    ASSERT_TRUE(f->marca());
    // Date and total are both changed, each of which is enough to redo the receipts of an ordinary
    // invoice, as the tests above show.
    campo(*f, 1, "15-02-2024");
    EnPantalla(*f, {{"A1", "2", "20", "0", "0"}});
    ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
    EXPECT_EQ(filas(consulta), antes);
}

// --- stock and purchase prices --------------------------------------------------------------------------------

TEST_F(ControladorFacturaTest, SalesInvoicesTakeTheStockAndGiveItBackOnChanges)
{
    auto f = abrir(Lado::Venta);
    // A1 starts with 10 in stock and SN with 3. SN is marked so that invoices leave its stock
    // alone, which makes it the control value of the stock tests.
    nueva(*f, 2, {{"A1", "3"}, {"SN", "2"}});
    ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
    EXPECT_EQ(stock("A1"), 7);
    EXPECT_EQ(stock("SN"), 3) << "No Actualizar Stock";
    f->lineas().ponerCelda(1, ColCantidad, "5,00");
    f->cambiarCampo(5, "5 unidades");
    ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
    // The save first gives back the stored 3 and then takes the new 5: 7 + 3 - 5 = 5. Taking the
    // new quantity alone would leave 2.
    EXPECT_EQ(stock("A1"), 5);
    EXPECT_EQ(precio("A1", "Precio Medio Compra"), 4.0f) << "sales keep the purchase prices";
}

// A purchase raises the stock, takes the net price as the last price and blends it into the
// average by quantity. The average is only weighed when the old stock and the old average are both
// positive.
TEST_F(ControladorFacturaTest, PurchaseInvoicesKeepTheStockAndThePurchasePrices)
{
    const struct
    {
        const char* caso;
        double stock;
        float medio;
        std::vector<L> lineas;
        double stockFinal;
        float medioFinal;
        float ultimo;
    } casos[] = {
        {"10 at 5, 10 at 8 less 25 %", 10, 5, {{"A1", "10", "8", "25"}}, 20, 5.5f, 6},
        // weighed over a stock of nothing or less, the old average means nothing: the price is the average
        {"stock -2 at 5, 10 at 6", -2, 5, {{"A1", "10", "6"}}, 8, 6, 6},
        {"a purchase that brings the stock to 0", -10, 5, {{"A1", "10", "6"}}, 0, 6, 6},
        {"no average yet", 10, 0, {{"A1", "10", "6"}}, 20, 6, 6},
        {"one article on two lines, blended one after the other",
         10,
         5,
         {{"A1", "10", "6"}, {"A1", "10", "9"}},
         30,
         (20 * 5.5f + 9 * 10) / 30,
         9},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Stock and prices are set afresh because the cases share article A1. The last price
        // starts at 1, a value no case expects, so a purchase that failed to write it would be
        // noticed.
        articulo("A1", {{"Stock", c.stock}, {"Precio Medio Compra", c.medio}, {"Ultimo Precio Compra", 1.0f}});
        auto f = abrir(Lado::Compra);
        nueva(*f, 1, c.lineas);
        ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
        EXPECT_DOUBLE_EQ(stock("A1"), c.stockFinal);
        EXPECT_FLOAT_EQ(precio("A1", "Precio Medio Compra"), c.medioFinal);
        EXPECT_FLOAT_EQ(precio("A1", "Ultimo Precio Compra"), c.ultimo);
        // saved again with the same rows: the stored lines go out of the average before the new ones go in
        f->cambiarCampo(5, "revisada");
        // Undoing the first case gives (20 x 5,5 - 10 x 6) / 10 = 5, the old average, and entering
        // it again gives 5,5. Without the undoing, 10 more at 6 would enter the average and the
        // stock would reach 30.
        ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
        EXPECT_DOUBLE_EQ(stock("A1"), c.stockFinal);
        // Taking lines out and putting them in again goes through rounded values, so this check
        // allows a small difference where the one after the first save did not.
        EXPECT_NEAR(precio("A1", "Precio Medio Compra"), c.medioFinal, 1e-5);
    }
    // an article that keeps no stock still takes the last price
    auto f = abrir(Lado::Compra);
    nueva(*f, 1, {{"SN", "4", "6,5"}});
    ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
    EXPECT_EQ(stock("SN"), 3);
    EXPECT_EQ(precio("SN", "Ultimo Precio Compra"), 6.5f);
    EXPECT_EQ(precio("SN", "Precio Medio Compra"), 0.0f);
}

// --- rows with nothing typed in them ---------------------------------------------------------------------------

// A row with nothing typed in it, the empty line the grid proposes after the last or one left between two lines, is
// no line, in the documents and the invoices of both sides: the save stores the lines typed, numbered 1 to n, they
// alone move stock, and the document read again shows them. A document stored with such a line reads as it is.
TEST_F(ControladorFacturaTest, ARowWithNothingTypedInItIsNoLine)
{
    const struct
    {
        const char* tipo;
        Lado lado;
        bool factura;
        // Starting from 10 of each, 2 of A1 and 1 of A2 are moved: sales leave 8 and 9, purchases
        // 12 and 11, and a quotation moves nothing.
        double a1, a2; // the stock after the save
    } editores[] = {
        {"Albaranes de Venta", Lado::Venta, false, 8, 9},      {"Albaranes de Compra", Lado::Compra, false, 12, 11},
        {"Facturas de Venta", Lado::Venta, true, 8, 9},        {"Facturas de Compra", Lado::Compra, true, 12, 11},
        {"Presupuestos de Venta", Lado::Venta, false, 10, 10},
    };
    for (const auto& e : editores) {
        SCOPED_TRACE(e.tipo);
        articulo("A1", {{"Stock", 10.0}});
        articulo("A2", {{"Stock", 10.0}});
        // The pointer is to the general document editor, from which the invoice editor derives, so
        // the rest of the pass is the same code for notes, invoices and quotations.
        std::unique_ptr<ControladorDocumento> c;
        if (e.factura) {
            c = abrir(e.lado);
        } else {
            c = std::make_unique<ControladorDocumento>(e.tipo, e.lado);
            c->cargar();
        }
        c->anadir();
        c->cambiarCampo(4, "1");
        c->ponerNombre(4, TextoCodigo(c->tipo().tablaTercero(), db::Variant(1), "Razon Social", false, true));
        c->campoDejado(4);
        // the row between holds the zeros the cells show of an empty row
        lineas_prueba::EnPantalla(*c, {{"A1", "2"}, {"", "0", "0", "0", "0"}, {"A2", "1"}});
        c->lineas().irA(3, ColRE);
        c->lineas().nuevo_articulo();
        // The four rows are A1, the row of zeros, A2 and the empty row just proposed. Two of them
        // must vanish in the save and two must stay.
        ASSERT_EQ(c->lineas().filas(), 4);
        // Kept from before the save to show that dropping the empty rows changes no amount.
        const QString total = c->totales().importes[8];
        ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
        const QString tabla = QStringLiteral("Lineas ") + e.tipo;
        EXPECT_EQ(
            filas("SELECT [Linea], [Articulo], [Cantidad] FROM [" + tabla + "] WHERE [Numero]=1 ORDER BY [Linea]"),
            (QStringList{"1:A1:2", "2:A2:1"}));
        EXPECT_EQ(stock("A1"), e.a1);
        EXPECT_EQ(stock("A2"), e.a2);
        EXPECT_EQ(c->lineas().filas(), 2);
        EXPECT_EQ(c->lineas().celda(2, ColArticulo), "A2");
        EXPECT_EQ(c->totales().importes[8], total);
    }

    // stored before, with an empty line: shown as it is, with the figures it had
    linea("Lineas Presupuestos de Venta", 1, 3, {"", "0", "0", "0", "0"});
    auto q = std::make_unique<ControladorDocumento>("Presupuestos de Venta", Lado::Venta);
    q->cargar();
    ASSERT_EQ(q->campo(0), "1");
    EXPECT_EQ(q->lineas().filas(), 3);
    EXPECT_EQ(q->lineas().celda(3, ColCantidad), "0,00");
    EXPECT_EQ(q->totales().importes[8], TotalDocumento(1, "Presupuestos de Venta", QString(), "Total"));
    // Reading must not tidy up: dropping the empty line on opening would leave a document that
    // differs from its table without the user having touched it.
    EXPECT_EQ(q->estado(), EstadoDocumento::Mostrando);
}

// --- numbers --------------------------------------------------------------------------------------------------

TEST_F(ControladorFacturaTest, EachSideNumbersApartAndANumberInUseIsRefused)
{
    for (int32_t n : {1, 2, 3})
        guardada(Lado::Venta, n, 2, {});
    guardada(Lado::Compra, 1, 1, {});
    auto v = abrir(Lado::Venta);
    auto c = abrir(Lado::Compra);
    v->anadir();
    c->anadir();
    // The next number is one above the highest of its own side: 4 after sales invoices 1 to 3, 2
    // after purchase invoice 1.
    EXPECT_EQ(v->campo(0), "4");
    EXPECT_EQ(c->campo(0), "2");

    // a number in use: refused, the next one proposed, nothing written
    const QStringList antes =
        volcado({"Cabecera Facturas de Venta", "Lineas Facturas de Venta", "Recibos de Clientes"});
    tercero(*v, 2);
    campo(*v, 8, "2");
    EnPantalla(*v, {{"A1", "1"}});
    // Number 2 is typed over the proposed 4. The check happens in guardar, before the first write,
    // so the stored invoice 2 keeps its lines and the stock stays at 10.
    v->cambiarCampo(0, "2");
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(v->guardar(), ResultadoGuardar::Rechazado);
    EXPECT_EQ(Respuestas::textos().back(), "Este número ya existe.");
    EXPECT_EQ(v->campo(0), "4");
    EXPECT_EQ(v->campoFoco(), 0);
    EXPECT_EQ(volcado({"Cabecera Facturas de Venta", "Lineas Facturas de Venta", "Recibos de Clientes"}), antes);
    EXPECT_EQ(stock("A1"), 10);
    // The refusal put the free number into the field and left the rest as typed, so a second
    // guardar succeeds without further input.
    EXPECT_EQ(v->guardar(), ResultadoGuardar::Guardado);
    EXPECT_EQ(leer("Cabecera Facturas de Venta", db::Variant(4), "Cliente").toLong(), 2);
}

// A kept receipt still names its invoice by number. Giving that number to a new invoice would
// attach the old receipt to it, so numbers named by receipts count as used.
TEST_F(ControladorFacturaTest, ANumberThatKeptReceiptsNameIsNotGivenAgain)
{
    guardada(Lado::Venta, 1, 2, {});
    guardada(Lado::Venta, 2, 2, {});
    recibo(Lado::Venta, 1, 2, 10);
    recibo(Lado::Venta, 2, 3, 10); // kept from a deleted invoice 3
    recibo(Lado::Venta, 3, 4, 10); // and 4
    auto f = mostrar(Lado::Venta, 2);
    // deleted keeping its receipts, invoice 2 too is taken
    Respuestas::encolar(Respuesta::Si);
    // The answers are used up in the order in which the questions come: Si to deleting the
    // invoice, No to deleting its receipts.
    Respuestas::encolar(Respuesta::No);
    f->eliminar();
    EXPECT_EQ(empresa->contar("Recibos de Clientes"), 3);
    f->anadir();
    // Only invoice 1 is left, but receipts name 2, 3 and 4, so the proposal is one above the
    // highest number found in either table.
    EXPECT_EQ(f->campo(0), "5");
    // typed, it is refused like a stored one
    tercero(*f, 2);
    f->cambiarCampo(0, "2");
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(f->guardar(), ResultadoGuardar::Rechazado);
    EXPECT_EQ(Respuestas::textos().back(), "Este número ya existe.");
    EXPECT_EQ(f->campo(0), "5");
    EXPECT_EQ(empresa->contar("Cabecera Facturas de Venta"), 1);
    // the purchase side has its own payments
    auto c = abrir(Lado::Compra);
    c->anadir();
    EXPECT_EQ(c->campo(0), "1");
}

// --- showing --------------------------------------------------------------------------------------------------

TEST_F(ControladorFacturaTest, IncludedDeliveryNotesAreShownAsTheirLines)
{
    notas12y15();
    guardada(Lado::Venta, 1, 2, {{"ALBARAN12"}, {"ALBARAN15"}});
    auto f = mostrar(Lado::Venta, 1);
    // The reference ALBARAN12 unfolds into five rows: a heading, three lines and the discount row;
    // ALBARAN15 has no discount and gives three. The discount row has quantity -1 and price 3,20,
    // so that its amount is negative.
    EXPECT_EQ(Rejilla(*f), (QStringList{"|Albarán nº 12 del 03-03-2005||", "A1||2,00|50,00", "A2||4,00|10,00",
                                        "|Portes|1,00|20,00", "|Dto. PP: 2,00% s/ 160,00|-1|3,20",
                                        "|Albarán nº 15 del 09-03-2005||", "A1||1,00|60,00", "A2||2,00|20,00"}));
    EXPECT_TRUE(f->lineas().inicioNota(1));
    EXPECT_TRUE(f->lineas().inicioNota(6));
    EXPECT_FALSE(f->lineas().inicioNota(2));
    EXPECT_EQ(f->lineas().celda(5, ColImporte), "-3,20");
    // 160,00 + 100,00 = 260,00: the discount row is shown but not counted in the Suma. It appears
    // as a percentage instead, 3,20 / 260,00 = 1,23 %.
    EXPECT_EQ(f->totales().importes[1], "260,00");
    EXPECT_EQ(f->campo(20), "1,23");

    // a line stored after a reference line comes after the note; a note that has gone leaves one empty row;
    // a purchase note's prompt-payment discount makes no row
    albaran(Lado::Compra, 15, QDate(2005, 3, 9), 2, {{"A1", "1", "60"}, {"A2", "2", "20"}});
    guardada(Lado::Compra, 1, 1, {{"ALBARAN15"}, {"A1", "3", "7"}, {"ALBARAN77"}, {"albaran15", "1", "1"}});
    f = mostrar(Lado::Compra, 1);
    EXPECT_EQ(Rejilla(*f), (QStringList{"|Albarán nº 15 del 09-03-2005||", "A1||1,00|60,00", "A2||2,00|20,00",
                                        "A1||3,00|7,00", "|||", "albaran15||1,00|1,00"}));
    // The empty row still stands for the reference to note 77, so it is protected as a note's row
    // even though there is nothing to show in it.
    EXPECT_TRUE(f->lineas().filaDeNota(5));
    EXPECT_FALSE(f->lineas().filaDeNota(6)) << "only ALBARAN and Albaran name a note";
}

// The tickets come from the link table and are read only for an invoice marked as a cash close;
// the receipts are listed for any invoice.
TEST_F(ControladorFacturaTest, ACashCloseInvoiceListsItsTicketsAndItsReceipts)
{
    for (int32_t t : {101, 102}) {
        empresa->insertar("Cabecera Tickets de Venta",
                          {{"Numero", t}, {"Fecha", db::Variant(QDate(2024, 2, t - 100))}, {"Facturado", true}});
        // The tickets have one piece at 10 and at 20. Their totals are expected as 10,00 and
        // 20,00: the 21 % of the line is not added on top, unlike on an invoice.
        linea("Lineas Tickets de Venta", t, 1, {"A1", "1", QString::number(t - 100) + "0", "0", "21"});
        empresa->insertar("Tickets en Facturas de Venta", {{"Numero Factura", 1}, {"Numero Ticket", t}});
    }
    empresa->insertar("Tickets en Facturas de Venta", {{"Numero Factura", 1}, {"Numero Ticket", 103}}); // gone
    guardada(Lado::Venta, 1, 2, {{"A1", "2", "15"}}, true);
    recibo(Lado::Venta, 6, 1, 30, "Pagado");
    auto f = mostrar(Lado::Venta, 1);
    QStringList tickets;
    for (const TicketIncluido& t : f->tickets())
        tickets << QStringList{t.numero, t.fecha, t.total}.join(' ');
    // Ticket 103 has a link but no header. It stays in the list with an empty date and 0,00, and
    // the empty date is what leaves the two spaces.
    EXPECT_EQ(tickets, (QStringList{"101 01-02-2024 10,00", "102 02-02-2024 20,00", "103  0,00"}));
    EXPECT_TRUE(f->marca());
    EXPECT_EQ(Plazos(*f), (QStringList{"6 01-03-2024 30,00 Pagado"}));
    EXPECT_TRUE(f->plazosGuardados());
    EXPECT_EQ(f->sumaPlazos().suma, "30,00");
    // The invoice comes to 2 x 15 plus 21 %, which is 36,30, and the one receipt covers 30,00.
    // Pending here means total less receipts, whether or not the receipts are collected: this one
    // is.
    EXPECT_EQ(f->sumaPlazos().pendiente, "6,30");
    // not a cash-close invoice: no tickets, whatever links there are
    empresa->bd().execute("UPDATE [Cabecera Facturas de Venta] SET [Cierre Caja]=0");
    f = mostrar(Lado::Venta, 1);
    EXPECT_TRUE(f->tickets().empty());
    // an invoice without lines shows no totals, and still lists and sums its receipts
    guardada(Lado::Venta, 2, 2, {});
    recibo(Lado::Venta, 7, 2, 5);
    f = mostrar(Lado::Venta, 2);
    EXPECT_FALSE(f->hayTotales());
    EXPECT_EQ(f->sumaPlazos().suma, "5,00");
    // Without lines the total counts as nothing, so the difference goes below zero: 0 - 5,00.
    EXPECT_EQ(f->sumaPlazos().pendiente, "-5,00");
}

// --- invoices from delivery notes -----------------------------------------------------------------------------

TEST_F(ControladorFacturaTest, AnInvoiceFromNotesIsSavedOnlyWhenTheSettingAllowsIt)
{
    notas12y15();
    guardada(Lado::Venta, 1, 2, {{"ALBARAN12"}, {"A1", "1", "10"}, {"ALBARAN15"}});
    // The stock is set to 9 as if the stored invoice had already taken its one piece of A1; saved
    // invoices written by the helper are followed here by the stock they imply.
    articulo("A1", {{"Stock", 9.0}});
    const QStringList tablas = {"Cabecera Facturas de Venta", "Lineas Facturas de Venta", "Articulos"};
    const QStringList antes = volcado(tablas);
    // The comparison with the setting is exact: an empty value, "No" and even "si" in lower case
    // refuse the save.
    for (const char* valor : {"", "No", "si"}) {
        SCOPED_TRACE(valor);
        settings::SaveSetting("Opciones", "ModificarFacturasAlbaranes", valor);
        auto f = mostrar(Lado::Venta, 1);
        f->cambiarCampo(5, "cambiada");
        Respuestas::encolar(Respuesta::Aceptar);
        EXPECT_EQ(f->guardar(), ResultadoGuardar::Rechazado);
        EXPECT_EQ(Respuestas::textos().back(), "Imposible modificar una factura hecha a partir de albaranes.");
        // A refused save leaves the typed text on screen and the state as modified, so nothing the
        // user wrote is lost.
        EXPECT_EQ(f->estado(), EstadoDocumento::Modificado);
        EXPECT_EQ(volcado(tablas), antes);
    }

    settings::SaveSetting("Opciones", "ModificarFacturasAlbaranes", "Si");
    auto f = mostrar(Lado::Venta, 1);
    ASSERT_EQ(f->lineas().filas(), 9); // 5 rows of note 12, the line, 3 rows of note 15
    // the rows of a note take no editor and cannot be deleted; a new line goes below the note
    LineasDocumento& g = f->lineas();
    g.irA(3, ColCantidad);
    // Key, double click and deletion are tried one after the other because each is a separate way
    // into a row. The state must still be unmodified afterwards.
    EXPECT_EQ(g.teclaRejilla('7'), AccionRejilla::Ninguna);
    g.dobleClic();
    EXPECT_FALSE(g.editorVisible());
    g.eliminar_articulo();
    EXPECT_EQ(g.filas(), 9);
    EXPECT_EQ(f->estado(), EstadoDocumento::Mostrando);
    g.irA(2, ColArticulo);
    g.nuevo_articulo();
    // The cursor was in row 2, inside note 12. The new line goes to row 6, below the whole note,
    // since a line between the rows of a note could not be stored: a note is a single reference
    // line.
    EXPECT_EQ(g.fila(), 6);
    EXPECT_EQ(f->estado(), EstadoDocumento::Modificado) << "an inserted line is a change";
    g.ponerCelda(6, ColArticulo, "A2");
    g.ponerCelda(6, ColCantidad, "2,00");
    g.ponerCelda(6, ColPrecio, "1,00");
    // the article line changes too
    g.ponerCelda(7, ColCantidad, "3,00");
    ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
    // The ten rows on screen fold back into four stored lines. Each note becomes its one reference
    // again, with quantity and price 0, and the lines are renumbered around it.
    EXPECT_EQ(lineasGuardadas(Lado::Venta, 1),
              (QStringList{"1:ALBARAN12:0:0", "2:A2:2:1", "3:A1:3:10", "4:ALBARAN15:0:0"}));
    EXPECT_EQ(stock("A1"), 9 + 1 - 3) << "only the invoice's own lines move stock";
    EXPECT_EQ(stock("A2"), 10 - 2);
    EXPECT_EQ(Rejilla(*f).size(), 10);
}

// --- deleting -------------------------------------------------------------------------------------------------

TEST_F(ControladorFacturaTest, DeletingUndoesWhatTheInvoiceDid)
{
    for (const bool conRecibos : {true, false}) {
        SCOPED_TRACE(conRecibos ? "receipts deleted" : "receipts kept");
        // The second pass starts from the same receipts, whatever the first one left behind.
        empresa->bd().execute("DELETE FROM [Recibos de Clientes]");
        notas12y15();
        // the two notes went into invoice 1, as their marks say
        empresa->bd().execute("UPDATE [Cabecera Albaranes de Venta] SET [Documento]='En Factura de Venta nº 1'");
        for (int32_t t = 101; t <= 105; ++t) {
            empresa->insertar("Cabecera Tickets de Venta",
                              {{"Numero", t}, {"Facturado", true}, {"Documento", "En Facturas de Venta nº 1"}});
            empresa->insertar("Tickets en Facturas de Venta", {{"Numero Factura", 1}, {"Numero Ticket", t}});
        }
        guardada(Lado::Venta, 1, 2, {{"ALBARAN12"}, {"A1", "3"}, {"ALBARAN15"}, {"ZZ", "1"}, {"SN", "1"}}, true);
        guardada(Lado::Venta, 2, 2, {{"A1", "1"}});
        recibo(Lado::Venta, 1, 1, 10, "Pagado");
        recibo(Lado::Venta, 2, 1, 20);
        recibo(Lado::Venta, 3, 2, 20);
        // The 3 pieces that the stored invoice took are already missing from A1, so deleting it
        // must bring the stock back to 10.
        articulo("A1", {{"Stock", 7.0}});
        articulo("A2", {{"Stock", 10.0}});
        auto f = mostrar(Lado::Venta, 1);

        // No to the first question: nothing
        const QStringList todo = volcado({"Cabecera Facturas de Venta", "Lineas Facturas de Venta", "Articulos",
                                          "Cabecera Albaranes de Venta", "Cabecera Tickets de Venta",
                                          "Tickets en Facturas de Venta", "Recibos de Clientes"});
        // Only one answer is queued: after a No the second question must not be asked.
        Respuestas::encolar(Respuesta::No);
        f->eliminar();
        EXPECT_EQ(Respuestas::textos().back(),
                  "Confirma la eliminación  del Factura de Venta\n nº 1 de fecha 31-01-2024");
        EXPECT_EQ(volcado({"Cabecera Facturas de Venta", "Lineas Facturas de Venta", "Articulos",
                           "Cabecera Albaranes de Venta", "Cabecera Tickets de Venta", "Tickets en Facturas de Venta",
                           "Recibos de Clientes"}),
                  todo);

        Respuestas::encolar(Respuesta::Si);
        // The second question is asked only after the first was confirmed, and its answer decides
        // between the two passes.
        Respuestas::encolar(conRecibos ? Respuesta::Si : Respuesta::No);
        f->eliminar();
        EXPECT_EQ(Respuestas::textos().back(), "¿Desea eliminar también los recibos de la factura?");
        EXPECT_EQ(stock("A1"), 10);
        EXPECT_EQ(stock("A2"), 10) << "the notes' lines move nothing";
        EXPECT_EQ(stock("SN"), 3);
        EXPECT_EQ(filas("SELECT [Numero], [Facturado], [Documento] FROM [Cabecera Albaranes de Venta]"),
                  (QStringList{"12:No:", "15:No:"}));
        EXPECT_EQ(filas("SELECT DISTINCT [Facturado], [Documento] FROM [Cabecera Tickets de Venta]"),
                  (QStringList{"No:"}));
        EXPECT_EQ(empresa->contar("Tickets en Facturas de Venta"), 0);
        // With Si both receipts of invoice 1 go, the collected one as well; receipt 3 belongs to
        // invoice 2 and stays in either case.
        EXPECT_EQ(filas("SELECT [Numero Recibo] FROM [Recibos de Clientes] ORDER BY 1"),
                  (conRecibos ? QStringList{"3"} : QStringList{"1", "2", "3"}));
        EXPECT_TRUE(lineasGuardadas(Lado::Venta, 1).isEmpty());
        EXPECT_EQ(lineasGuardadas(Lado::Venta, 2), (QStringList{"1:A1:1:10"}));
        EXPECT_EQ(filas("SELECT [Numero] FROM [Cabecera Facturas de Venta]"), (QStringList{"2"}));
        EXPECT_EQ(f->campo(0), "2") << "the neighbour is shown";

        // the last one: the editor is left empty
        Respuestas::encolar(Respuesta::Si);
        Respuestas::encolar(Respuesta::Si);
        f->eliminar();
        EXPECT_EQ(f->estado(), EstadoDocumento::Vacio);
        EXPECT_FALSE(f->hayRegistros());
        // No answer is queued for this call, in keeping with an empty editor that opens no dialog.
        f->eliminar(); // the empty editor deletes nothing and asks nothing
        // Removes the notes and tickets because the next pass inserts them again under the same
        // numbers. The invoices and ticket links are already gone through the deletions.
        for (const char* t : {"Cabecera Albaranes de Venta", "Lineas Albaranes de Venta", "Cabecera Tickets de Venta"})
            empresa->bd().execute(QStringLiteral("DELETE FROM [%1]").arg(t));
    }
    // the purchase side gives back what the purchase took, and asks about the payments
    guardada(Lado::Compra, 1, 1, {{"A1", "3"}});
    recibo(Lado::Compra, 1, 1, 5);
    articulo("A1", {{"Stock", 10.0}});
    auto c = mostrar(Lado::Compra, 1);
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::Si);
    c->eliminar();
    EXPECT_EQ(Respuestas::textos().back(), "¿Desea eliminar también los pagos de la factura?");
    // A purchase had added its 3 pieces, so deleting it takes them off: 10 - 3 = 7.
    EXPECT_EQ(stock("A1"), 7);
    EXPECT_EQ(empresa->contar("Pagos a Proveedores"), 0);
}

// --- failures -------------------------------------------------------------------------------------------------

TEST_F(ControladorFacturaTest, AFailingLastWriteLeavesEveryTableAsItWas)
{
    const QStringList tablas = {
        "Cabecera Facturas de Venta",  "Lineas Facturas de Venta",    "Articulos",
        "Recibos de Clientes",         "Cabecera Albaranes de Venta", "Cabecera Tickets de Venta",
        "Tickets en Facturas de Venta"};
    // the third receipt of a save is refused
    otroPrograma("CREATE TRIGGER r BEFORE INSERT ON [Recibos de Clientes] WHEN NEW.[Orden]=3 "
                 "BEGIN SELECT RAISE(ABORT, 'no'); END");
    auto f = abrir(Lado::Venta);
    nueva(*f, 2, {{"A1", "3", "100", "0", "0"}});
    // Method 2 has three instalments, which is what makes the save reach the refused third
    // receipt.
    campo(*f, 8, "2");
    const QStringList antes = volcado(tablas);
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(f->guardar(), ResultadoGuardar::Fallido);
    EXPECT_TRUE(Respuestas::textos().back().startsWith("Se ha producido el error nº "))
        << Respuestas::textos().back().toStdString();
    EXPECT_EQ(volcado(tablas), antes);
    // the invoice stays on screen as typed, and saves once the file takes it
    EXPECT_EQ(f->estado(), EstadoDocumento::Anadiendo);
    EXPECT_EQ(f->campo(4), "2");
    EXPECT_EQ(f->lineas().celda(1, ColArticulo), "A1");
    EXPECT_EQ(f->plazos().size(), 3u);
    otroPrograma("DROP TRIGGER r");
    // The same editor saves after the failure, and the stock falls by 3 once. Had the failed
    // attempt left its own movement behind, it would read 4.
    ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
    EXPECT_EQ(stock("A1"), 7);

    // the header of a deletion is refused
    albaran(Lado::Venta, 12, QDate(2005, 3, 3), 0, {{"A2", "1"}});
    empresa->insertar("Cabecera Tickets de Venta", {{"Numero", 101}, {"Facturado", true}});
    empresa->insertar("Tickets en Facturas de Venta", {{"Numero Factura", 2}, {"Numero Ticket", 101}});
    // The invoice has a note, an article line, a linked ticket and a receipt, so that the deletion
    // has something to undo in each kind of table before its header is refused.
    guardada(Lado::Venta, 2, 2, {{"ALBARAN12"}, {"A1", "2"}}, true);
    recibo(Lado::Venta, 20, 2, 5);
    otroPrograma("CREATE TRIGGER c BEFORE DELETE ON [Cabecera Facturas de Venta] BEGIN SELECT RAISE(ABORT, 'no'); END");
    f = mostrar(Lado::Venta, 2);
    const QStringList guardado = volcado(tablas);
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::Si);
    // Three answers are needed: the two questions of the deletion and then the error message.
    Respuestas::encolar(Respuesta::Aceptar);
    f->eliminar();
    EXPECT_TRUE(Respuestas::textos().back().startsWith("Se ha producido el error nº "));
    EXPECT_EQ(volcado(tablas), guardado);
    // The invoice stays on screen, since it is still stored; moving on to its neighbour belongs to
    // a deletion that went through.
    EXPECT_EQ(f->campo(0), "2");
}

// --- included delivery notes are what the invoice's own marks say ---------------------------------------------

TEST_F(ControladorFacturaTest, ANoteReferenceTypedAsAnArticleIsRefused)
{
    notas12y15();
    // The dump also covers the notes, to show that the refused line did not mark note 12 either.
    const QStringList antes = volcado({"Cabecera Facturas de Venta", "Lineas Facturas de Venta",
                                       "Cabecera Albaranes de Venta", "Recibos de Clientes"});
    auto f = abrir(Lado::Venta);
    // Stored, this text would be read back as a reference and replaced by the lines of note 12,
    // and the 5,00 typed here would be lost. The editor adds it up as a normal line, 10 + 5 =
    // 15,00, and refuses it only on saving.
    nueva(*f, 2, {{"A1", "1", "10"}, {"Albaran12", "1", "5", "0", "21", "0", "escrito a mano"}});
    EXPECT_EQ(f->totales().importes[1], "15,00") << "an article code like any other";
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(f->guardar(), ResultadoGuardar::Rechazado);
    EXPECT_EQ(Respuestas::textos().value(Respuestas::textos().size() - 1),
              "Línea 2: la referencia Albaran12 no es un artículo; las que empiezan por «ALBARAN» o «Albaran» "
              "nombran albaranes.");
    // The focus goes to the grid, on the article cell of the line named in the message, so that
    // the user can correct it directly.
    EXPECT_EQ(f->campoFoco(), ControladorDocumento::kFocoLineas);
    EXPECT_EQ(f->lineas().fila(), 2);
    EXPECT_EQ(f->lineas().columna(), ColArticulo);
    EXPECT_EQ(volcado({"Cabecera Facturas de Venta", "Lineas Facturas de Venta", "Cabecera Albaranes de Venta",
                       "Recibos de Clientes"}),
              antes);
    EXPECT_TRUE(f->anadiendo());
}

// A reference line alone is not enough to free a note. The deletion also looks at the note's own
// mark, or it would release a note that another invoice still contains.
TEST_F(ControladorFacturaTest, DeletingAnInvoiceFreesOnlyTheNotesThatNameIt)
{
    notas12y15();
    empresa->bd().execute("UPDATE [Cabecera Albaranes de Venta] SET [Documento]='En Factura de Venta nº 6' "
                          "WHERE [Numero]=12");
    // invoice 5 names both notes, but note 12 went into invoice 6 as well, which its mark names
    guardada(Lado::Venta, 5, 2, {{"ALBARAN12"}, {"ALBARAN15"}});
    guardada(Lado::Venta, 6, 2, {{"ALBARAN12"}});
    auto f = mostrar(Lado::Venta, 5);
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::No);
    f->eliminar();
    EXPECT_EQ(filas("SELECT [Numero], [Facturado], [Documento] FROM [Cabecera Albaranes de Venta] ORDER BY 1"),
              (QStringList{"12:Si:En Factura de Venta nº 6", "15:No:"}));
}

// Leaving the party field normally brings in that party's data. For a stored invoice whose party
// has not changed this must not happen, because its payment method, discount and address may
// differ on purpose from those of the customer.
TEST_F(ControladorFacturaTest, LeavingThePartyOfAStoredInvoiceUnchangedKeepsItsOwnData)
{
    guardada(Lado::Venta, 1, 1, {{"A1", "1", "10"}});
    // The values differ from those of customer 1, who has for example 2 % prompt payment, so a
    // reload would show in fields 8, 12 and 20.
    empresa->bd().execute("UPDATE [Cabecera Facturas de Venta] SET [Forma de Pago]=2, [Descuento PP]=0, "
                          "[Domicilio]='Otra calle 5'");
    // 10,00 plus 21 % is 12,10, the total of the invoice, so the stored receipt covers it exactly.
    recibo(Lado::Venta, 1, 1, 12.1f);
    auto f = mostrar(Lado::Venta, 1);
    f->ponerNombre(4, "García");
    f->campoDejado(4);
    EXPECT_EQ(f->estado(), EstadoDocumento::Mostrando);
    EXPECT_EQ(f->campo(8), "2");
    EXPECT_EQ(f->campo(12), "Otra calle 5");
    EXPECT_EQ(f->campo(20), "0,00");
    EXPECT_TRUE(f->plazosGuardados()) << "its stored receipts stay listed";
}
