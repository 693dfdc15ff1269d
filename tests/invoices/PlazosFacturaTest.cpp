/*
 * Checks how an invoice's TOTAL is shared into dated receipts or payments and how these are
 * stored. CalcularPlazos turns a payment method, a date, a party and a TOTAL, all passed as text,
 * into rows of text; SumarPlazos sets their sum against the TOTAL, and GrabarRecibos writes them
 * inside a transaction. Numbering depends on what the side's table already holds, so a receipt
 * that a schedule must number on from is stored before the schedule is asked for.
 */
#include "invoices/PlazosFactura.h"
#include "invoices/EmpresaFacturas.h"
#include "invoices/RecibosFactura.h"

#include "calculations/ApoyoCalculos.h"

using namespace facturas;

namespace {

class PlazosFacturaTest : public EmpresaFacturas
{
};

// An empty state still gets its separator, so the row of an unknown party ends in a blank, as "8
// 31-01-2024 5,00 " does.
QStringList Textos(const std::vector<Plazo>& plazos)
{
    QStringList s;
    for (const Plazo& p : plazos)
        s << QStringList{p.numero, p.vencimiento, p.importe, p.estado}.join(' ');
    return s;
}

} // namespace

TEST_F(PlazosFacturaTest, TheScheduleFollowsThePaymentMethodAndAddsUpToTheTotal)
{
    recibo(Lado::Venta, 7, 1, 10); // receipts are numbered on from the last one
    const struct
    {
        const char* caso;
        const char* formaPago;
        const char* total;
        const char* tercero;
        QStringList filas;
        // The rows added up, then what they leave of the TOTAL: with no rows, 0,00 and the whole
        // 100,00.
        const char* suma;
        const char* pendiente;
    } casos[] = {
        {"30, 60 and 90 days, 40/30/30",
         "2",
         "100,00",
         "1",
         {"8 01-03-2024 40,00 Pendiente", "9 31-03-2024 30,00 Pendiente", "10 30-04-2024 30,00 Pendiente"},
         "100,00",
         "0,00"},
        {"some 46 800: shared and balanced in cents, where single precision missed one",
         "2",
         "46.811,69",
         "1",
         {"8 01-03-2024 18.724,68 Pendiente", "9 31-03-2024 14.043,51 Pendiente", "10 30-04-2024 14.043,50 Pendiente"},
         "46.811,69",
         "0,00"},
        {"halves of 10,01: the last takes the rounding",
         "3",
         "10,01",
         "1",
         {"8 31-01-2024 5,01 Pendiente", "9 01-03-2024 5,00 Pendiente"},
         "10,01",
         "0,00"},
        {"90 %: the last takes the missing 10 %",
         "4",
         "100,00",
         "1",
         {"8 01-03-2024 50,00 Pendiente", "9 31-03-2024 50,00 Pendiente"},
         "100,00",
         "0,00"},
        {"a party that does not exist leaves the state empty", "3", "10,00", "99",
         QStringList{"8 31-01-2024 5,00 ", "9 01-03-2024 5,00 "}, "10,00", "0,00"},
        {"no payment method", "", "100,00", "1", {}, "0,00", "100,00"},
        {"a payment method that does not exist", "99", "100,00", "1", {}, "0,00", "100,00"},
        {"a payment method of no payments", "6", "100,00", "1", {}, "0,00", "100,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Due dates count calendar days: 30 from 31-01-2024 is 01-03-2024, as that February has
        // 29. The last row is the TOTAL less the others: of 46.811,69, 40 % is 18.724,676, taken
        // as 18.724,68, 30 % is 14.043,507, taken as 14.043,51, and 14.043,50 is left.
        const auto plazos = CalcularPlazos(Lado::Venta, c.formaPago, "31-01-2024", c.tercero, c.total);
        EXPECT_EQ(Textos(plazos), c.filas);
        const SumaPlazos s = SumarPlazos(plazos, c.total);
        EXPECT_EQ(s.suma, c.suma);
        EXPECT_EQ(s.pendiente, c.pendiente);
    }
}

TEST_F(PlazosFacturaTest, MoreThanTwelvePaymentsBuildTheTwelveTheMethodHolds)
{
    const auto plazos = CalcularPlazos(Lado::Venta, "5", "31-01-2024", "1", "100,00");
    ASSERT_EQ(plazos.size(), 12u);
    EXPECT_EQ(plazos[0].vencimiento, "01-02-2024");
    EXPECT_EQ(plazos[11].vencimiento, "12-02-2024");
    EXPECT_EQ(plazos[0].importe, "8,00");
    EXPECT_EQ(plazos[11].importe, "12,00"); // 12 × 8 % is 96 %: the last row takes the rest
}

TEST_F(PlazosFacturaTest, EachSideNumbersFromItsOwnTable)
{
    recibo(Lado::Venta, 7, 1, 10);
    recibo(Lado::Compra, 40, 1, 10);
    // The last numbers stored, 7 and 40, lie far apart, so a schedule numbered from the wrong
    // table would show at once.
    EXPECT_EQ(CalcularPlazos(Lado::Venta, "3", "31-01-2024", "1", "10,00").front().numero, "8");
    const auto pagos = CalcularPlazos(Lado::Compra, "3", "31-01-2024", "1", "10,00");
    EXPECT_EQ(Textos(pagos), (QStringList{"41 31-01-2024 5,00 Pendiente", "42 01-03-2024 5,00 Pendiente"}));
    // a customer code is no supplier
    EXPECT_EQ(CalcularPlazos(Lado::Compra, "3", "31-01-2024", "2", "10,00").front().estado, "");
}

TEST_F(PlazosFacturaTest, TheWriterTakesTheNumbersAfreshAndFillsEveryField)
{
    recibo(Lado::Venta, 7, 1, 10);
    const auto plazos = CalcularPlazos(Lado::Venta, "2", "31-01-2024", "1", "100,00");
    // another receipt stored meanwhile: the preview numbers 8 to 10 are not taken as they stand
    recibo(Lado::Venta, 8, 2, 10);
    {
        // The block ends the transaction, committed by the test itself, before the rows are read
        // back.
        db::Transaccion t(empresa->bd());
        GrabarRecibos(Lado::Venta, 12, "31-01-2024", 1, plazos);
        t.commit();
    }
    // Fields are joined by colons, so the two that close a row stand for an empty bank and IBAN,
    // while Clausulas holds one blank. Numbers start at 9 because 8 is now the last one stored.
    EXPECT_EQ(
        filas("SELECT [Numero Recibo], [Factura], [Orden], [Cliente], [Lugar Libramiento], [Fecha Libramiento], "
              "[Descripcion], [Clausulas], [Vencimiento], [Importe], [Estado], [Banco], [IBAN] "
              "FROM [Recibos de Clientes] WHERE [Factura]=12 ORDER BY [Numero Recibo]"),
        (QStringList{"9:12:1:1:Reus:31-01-2024:Cobro Factura nº 12 del 31-01-2024: :01-03-2024:40:Pendiente::",
                     "10:12:2:1:Reus:31-01-2024:Cobro Factura nº 12 del 31-01-2024: :31-03-2024:30:Pendiente::",
                     "11:12:3:1:Reus:31-01-2024:Cobro Factura nº 12 del 31-01-2024: :30-04-2024:30:Pendiente::"}));
    {
        db::Transaccion t(empresa->bd());
        // No payment is stored yet, so numbering starts at 1 whatever the customers' table holds.
        GrabarRecibos(Lado::Compra, 3, "05-03-2021", 1, CalcularPlazos(Lado::Compra, "3", "05-03-2021", "1", "8,00"));
        t.commit();
    }
    EXPECT_EQ(
        filas("SELECT [Numero Pago], [Factura], [Orden], [Proveedor], [Descripcion], [Importe] "
              "FROM [Pagos a Proveedores] ORDER BY [Numero Pago]"),
        (QStringList{"1:3:1:1:Pago Factura nº 3 del 05-03-2021:4", "2:3:2:1:Pago Factura nº 3 del 05-03-2021:4"}));
}

// A receipt of 100 000 or more is shown, as every such amount, to seven significant figures: a schedule shared in
// cents would show receipts that no longer add up to the TOTAL shown. Stored in single precision and read back as
// they are shown, the receipts are the ones proposed and add up to the TOTAL; below 100 000 they keep their cents.
TEST_F(PlazosFacturaTest, ReceiptsOfHundredsOfThousandsAddUpToTheTotalAsTheyAreShown)
{
    const struct
    {
        const char* total;
        const char* formaPago;
        // Of 999.999,90, 40 % is 399.999,96 and 30 % is 299.999,97; seven figures make them
        // 400.000,00 and 300.000,00, and the last row takes 299.999,90.
        QStringList importes;
    } casos[] = {
        {"6.466.218,00", "2", {"2.586.487,00", "1.939.865,00", "1.939.866,00"}},
        {"999.999,90", "2", {"400.000,00", "300.000,00", "299.999,90"}},
        {"2.000.001,00", "3", {"1.000.001,00", "1.000.000,00"}},
        {"123.456,70", "2", {"49.382,68", "37.037,01", "37.037,01"}},
        {"46.811,69", "2", {"18.724,68", "14.043,51", "14.043,50"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.total);
        const auto plazos = CalcularPlazos(Lado::Venta, c.formaPago, "31-01-2024", "1", c.total);
        QStringList importes;
        long long mostrados = 0;
        for (const Plazo& p : plazos) {
            importes << p.importe;
            // The cast to float does what storing in single precision does; the units shown after
            // it must equal those of the proposed text, or the receipt would read differently once
            // stored.
            const long long mostrado = calculos::UnidadesMostradas(float(ValDoble(p.importe)));
            EXPECT_EQ(mostrado, calculos::Unidades(ValDoble(p.importe))) << p.importe.toStdString();
            mostrados += mostrado;
        }
        EXPECT_EQ(importes, c.importes);
        // Whole units add up exactly, so a difference here comes from the shares and not from the
        // adding.
        EXPECT_EQ(mostrados, calculos::Unidades(ValDoble(c.total)));
    }
}
