/*
 * Checks the text that CalcularCampo and ImporteRegistro return for calculated fields of
 * documents, articles, families, customers, suppliers, zones and shop assistants. The fixture
 * fills a company with known rows, and most tests run a table of cases through one helper that
 * compares displayed strings, so rounding and number format are checked along with the sums. A
 * concept that does not apply to a table yields an empty string, while an applicable sum with
 * nothing to add yields a formatted zero. Later tests add rows of their own, compare customer
 * totals with the cash close, change global money settings and check which failures reach the
 * caller.
 */
#include "calculations/CalcularCampo.h"
#include "EmpresaCalculos.h"
#include "calculations/ApoyoCalculos.h"
#include "cashclose/LecturaTickets.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using db::Variant;
using pruebas::Dia;
using pruebas::EmpresaCalculos;

// Google Test builds a new fixture object and runs SetUp before each test, so the expected figures
// can count on the same starting rows. A row added here for a customer, supplier, zone or family
// already in use changes the totals expected in several tables.
class CalcularCampoTest : public EmpresaCalculos
{
protected:
    // The base SetUp has to run first, because the rows below are written into the company it
    // prepares. The documents added here then complete the data the case tables count on.
    void SetUp() override
    {
        EmpresaCalculos::SetUp();
        Poblar();
        PoblarArticulos();
        const QString pv = QStringLiteral("Presupuestos de Venta");
        // The line values run: reference, quantity, price, discount %, IVA %, a further value that
        // is zero here, and unit cost. Three lines at 10 costing 4 each give Coste 12,00 and
        // Beneficio 30 - 12 = 18,00.
        Documento(pv, 1, {{"Fecha", Dia(2024, 1, 2)}},
                  {{"A1", 1, 10, 0, 21, 0, 4}, {"A2", 1, 10, 0, 21, 0, 4}, {"A3", 1, 10, 0, 21, 0, 4}});
        // Quantity 2 at unit cost 1 gives Coste 2,00, which shows that the cost is multiplied by
        // the quantity and not taken once per line.
        Documento(QStringLiteral("Facturas ProForma"), 1, {{"Fecha", Dia(2024, 1, 3)}}, {{"A1", 2, 5, 0, 21, 0, 1}});
        // The fractional quantity shows that a document's Total Cantidad keeps its decimals: 2,5 +
        // 1 = 3,50. The stock figures of articles are rounded to whole units instead.
        Documento(QStringLiteral("Pedidos de Clientes"), 1, {{"Fecha", Dia(2024, 1, 4)}},
                  {{"A1", 2.5f, 5, 0, 21, 0, 1}, {"A2", 1, 5, 0, 21, 0, 1}});
    }

    // An article whose reference holds an apostrophe, in family 7 with tax type 1 (IVA 21): sold on a ticket (2 at
    // 12,10 IVA included), a sales invoice (1,5 at 20 less 10 %) and a delivery note of the same day (1 at 30); bought
    // on a purchase invoice (2 at 15) and a purchase delivery note (1 at 70).
    void PoblarArticulos()
    {
        Fila("Familias", {{"Codigo", 7}, {"Nombre", "Dorados"}});
        // Stock 4 and last purchase price 2,5 give Valor Ultimo 10,00. PVP 1 of 10 with 21 % IVA
        // gives 12,10.
        Fila("Articulos", {{"Referencia", "D'OR"},
                           {"Familia", 7},
                           {"Tipo Impuesto", 1},
                           {"Stock", 4.0},
                           {"Ultimo Precio Compra", 2.5f},
                           {"PVP 1", 10.0f}});
        // The sale price is set but tax type 9 has no rate to apply, so the price comes back as
        // 10,00. With zero stock, Valor Ultimo is 0 x 3 = 0,00.
        Fila("Articulos", {{"Referencia", "SINIVA"},
                           {"Familia", 8},
                           {"Tipo Impuesto", 9},
                           {"PVP 1", 10.0f},
                           {"Stock", 0.0},
                           {"Ultimo Precio Compra", 3.0f}});
        // These three articles cover a sale on tickets only, a return, and no movement at all.
        // They sit in family 8 so that their amounts stay out of family 7; the return alone would
        // take 30 off its sales.
        Fila("Articulos", {{"Referencia", "TICK"}, {"Familia", 8}, {"Stock", 1.0}});
        Fila("Articulos", {{"Referencia", "DEV"}, {"Familia", 8}, {"Stock", 1.0}});
        Fila("Articulos", {{"Referencia", "NADA"}, {"Familia", 8}, {"Stock", 1.0}});
        // Ticket prices include IVA, so revenue is taken back to the base: 2 x 12,10 = 24,20 gives
        // 20,00 for D'OR, and 5 / 1,21 gives 4,13 for TICK. This ticket is a day later than the
        // invoice, yet the last sale stays on 10-05-2024, because tickets do not set that date.
        Documento(QStringLiteral("Tickets de Venta"), 30, {{"Fecha", Dia(2024, 5, 11)}},
                  {{"D'OR", 2, 12.1f, 0, 21, 0, 0}, {"TICK", 1, 5, 0, 21, 0, 0}});
        // Prices on invoices are without IVA: 1,5 x 20 less 10 % is 27,00. The negative quantity
        // is the return, -3 x 10 = -30,00. The last line carries no amounts and names delivery
        // note 30, whose sale of 30,00 must still enter D'OR's total only once: 20 + 27 + 30 =
        // 77,00.
        Documento(QStringLiteral("Facturas de Venta"), 30, {{"Fecha", Dia(2024, 5, 10)}},
                  {{"D'OR", 1.5f, 20, 10, 21, 0, 0}, {"DEV", -3, 10, 0, 21, 0, 0}, {"ALBARAN30", 0, 0, 0, 0, 0, 0}});
        Documento(QStringLiteral("Albaranes de Venta"), 30, {{"Fecha", Dia(2024, 5, 10)}},
                  {{"D'OR", 1, 30, 0, 21, 0, 0}});
        Documento(QStringLiteral("Facturas de Compra"), 30, {{"Fecha", Dia(2024, 4, 1)}},
                  {{"D'OR", 2, 15, 0, 21, 0, 0}});
        // Bought after the purchase invoice, so it supplies the date of the last purchase. Both
        // purchases together make 30 + 70 = 100,00 for 3 units.
        Documento(QStringLiteral("Albaranes de Compra"), 30, {{"Fecha", Dia(2024, 4, 20)}},
                  {{"D'OR", 1, 70, 0, 21, 0, 0}});
    }
};

// One row of a case table. The key is a Variant so that numeric codes and text references such as
// D'OR can share a table.
struct Caso
{
    // Held as UTF-8 bytes, since some concepts contain "Nº"; Comprobar converts them with
    // fromUtf8, which keeps that character intact.
    const char* tabla;
    Variant clave;
    const char* concepto;
    QString esperado;
};

// EXPECT_EQ does not stop at a mismatch, so one run reports every wrong row, each named by table,
// key and concept. An exception from CalcularCampo does leave the loop and skips the remaining
// rows, so cases that are expected to throw need a test of their own.
void Comprobar(const std::vector<Caso>& casos)
{
    for (const Caso& c : casos)
        EXPECT_EQ(CalcularCampo(QString::fromUtf8(c.tabla), c.clave, QString::fromUtf8(c.concepto)), c.esperado)
            << c.tabla << " / " << c.clave.texto().toStdString() << " / " << c.concepto;
}

// Collected and pending amounts must add up to the document's total. Ticket 3 has 10,00 + 32,35 =
// 42,35, sales invoice 1 has 60,00 + 47,15 = 107,15, and purchase invoice 7 has 300,00 + 383,85 =
// 683,85. The other tests expect these same totals, so a change to one of these documents has to
// be followed through there.
TEST_F(CalcularCampoTest, EstadisticasDeDocumentos)
{
    Comprobar({
        {"Cabecera Presupuestos de Venta", 1, "Coste", "12,00"},
        {"Cabecera Presupuestos de Venta", 1, "Beneficio", "18,00"},
        {"Cabecera Presupuestos de Venta", 1, "Numero Lineas", "3,00"},
        {"Cabecera Presupuestos de Venta", 1, "Total Cantidad", "3,00"},
        {"Cabecera Facturas ProForma", 1, "Coste", "2,00"},
        {"Cabecera Pedidos de Clientes", 1, "Total Cantidad", "3,50"},
        {"Cabecera Albaranes de Venta", 5, "Coste", "36,00"},
        {"Cabecera Albaranes de Venta", 5, "Beneficio", "18,00"},
        {"Cabecera Albaranes de Venta", 5, "Total Cobrado", ""},
        // Tickets: collected is what was handed over, less the change unless the ticket is on account.
        {"Cabecera Tickets de Venta", 1, "Coste", "50,00"},
        {"Cabecera Tickets de Venta", 1, "Beneficio", "50,00"},
        {"Cabecera Tickets de Venta", 1, "Total Cobrado", "121,00"},
        {"Cabecera Tickets de Venta", 1, "Pendiente Cobro", "0,00"},
        {"Cabecera Tickets de Venta", 3, "Total Cobrado", "10,00"},
        {"Cabecera Tickets de Venta", 3, "Pendiente Cobro", "32,35"},
        {"Cabecera Tickets de Venta", 4, "Total Cobrado", "0,00"},
        {"Cabecera Tickets de Venta", 4, "Pendiente Cobro", "20,00"},
        {"Cabecera Tickets de Venta", 1, "Total Cantidad", "1,00"},
        {"Cabecera Tickets de Venta", 1, "Numero Lineas", "1,00"},
        {"Cabecera Tickets de Venta", 1, "Tickets Incluidos", ""},
        // Sales invoices: the cost follows the delivery notes; the lines are counted unexpanded.
        {"Cabecera Facturas de Venta", 1, "Coste", "51,00"},
        {"Cabecera Facturas de Venta", 1, "Beneficio", "36,00"},
        {"Cabecera Facturas de Venta", 3, "Coste", "121,00"},
        {"Cabecera Facturas de Venta", 3, "Beneficio", "73,00"},
        {"Cabecera Facturas de Venta", 3, "Numero Lineas", "3,00"},
        {"Cabecera Facturas de Venta", 3, "Total Cantidad", "1,00"},
        {"Cabecera Facturas de Venta", 6, "Coste", "5,00"},
        {"Cabecera Facturas de Venta", 1, "Total Cobrado", "60,00"},
        {"Cabecera Facturas de Venta", 1, "Pendiente Cobro", "47,15"},
        {"Cabecera Facturas de Venta", 1, "Tickets Incluidos", "3,7,12"},
        {"Cabecera Facturas de Venta", 2, "Tickets Incluidos", ""},
        {"Cabecera Facturas de Venta", 2, "Total Cobrado", "0,00"},
        // Purchase invoices know only what was paid.
        {"Cabecera Facturas de Compra", 7, "Total Pagado", "300,00"},
        {"Cabecera Facturas de Compra", 7, "Pendiente Pago", "383,85"},
        {"Cabecera Facturas de Compra", 7, "Coste", ""},
        {"Cabecera Facturas de Compra", 7, "Beneficio", ""},
        // Outside the dispatch list, or a concept in other letters.
        {"Cabecera Albaranes de Compra", 5, "Coste", ""},
        {"Cabecera Facturas de Venta", 1, "coste", ""},
        {"Lineas Facturas de Venta", 1, "Coste", ""},
    });
}

TEST_F(CalcularCampoTest, EstadisticasDeArticulosYFamilias)
{
    // The apostrophe would end a quoted SQL literal early if the key were pasted unescaped into a
    // query, so these rows also check how the key is passed on. The average cost is rounded before
    // it is multiplied by the stock: 100 / 3 = 33,33, then 33,33 x 4 = 133,32 and not 133,33.
    const Variant dor("D'OR");
    Comprobar({
        // Per kind rounding of the stock: tickets 2, then 2 + 1,5 = 3,5 -> 4, then + 1 = 5.
        {"Articulos", dor, "Stock Vendido", "5"},
        {"Articulos", dor, "Importe Total Ventas", "77,00"},
        {"Articulos", dor, "Stock Comprado", "3"},
        {"Articulos", dor, "Importe Total Compras", "100,00"},
        {"Articulos", dor, "Beneficio Actual", "-23,00"},
        // Invoice and delivery note of the same day: the invoice's price stays.
        {"Articulos", dor, "Fecha Ultima Venta", "10-05-2024"},
        {"Articulos", dor, "Ultimo Precio Venta", "20,00"},
        {"Articulos", dor, "Fecha Ultima Compra", "20-04-2024"},
        {"Articulos", dor, "Coste Promedio", "33,33"},
        {"Articulos", dor, "Valor Promedio", "133,32"},
        {"Articulos", dor, "Valor Ultimo", "10,00"},
        {"Articulos", dor, "PVP1 con IVA", "12,10"},
        {"Articulos", dor, "stock vendido", ""},
        {"Articulos", dor, "Stock  Vendido", ""},
        // Sold only on tickets: counted, but no date or price of a last sale.
        {"Articulos", "TICK", "Stock Vendido", "1"},
        {"Articulos", "TICK", "Importe Total Ventas", "4,13"},
        {"Articulos", "TICK", "Fecha Ultima Venta", ""},
        {"Articulos", "TICK", "Ultimo Precio Venta", ""},
        // A return lowers the totals.
        {"Articulos", "DEV", "Stock Vendido", "-3"},
        {"Articulos", "DEV", "Importe Total Ventas", "-30,00"},
        {"Articulos", "NADA", "Stock Vendido", "0"},
        {"Articulos", "NADA", "Importe Total Compras", "0,00"},
        {"Articulos", "NADA", "Coste Promedio", "0,00"},
        {"Articulos", "NADA", "Fecha Ultima Compra", ""},
        // A tax type that does not exist adds no IVA; an article that does not exist is worth nothing.
        {"Articulos", "SINIVA", "PVP1 con IVA", "10,00"},
        {"Articulos", "SINIVA", "Valor Ultimo", "0,00"},
        {"Articulos", "NOEXISTE", "Valor Ultimo", "0,00"},
        {"Articulos", "NOEXISTE", "PVP1 con IVA", "0,00"},
        // A family counts no ticket: 1,5 -> 2, then + 1 = 3 (not the rounded 2,5).
        {"Familias", 7, "Stock Vendido", "3"},
        {"Familias", 7, "Importe Vendido", "57,00"},
        {"Familias", 7, "Stock Comprado", "3"},
        {"Familias", 7, "Importe Comprado", "100,00"},
        {"Familias", 7, "Saldo Actual", "-43,00"},
        {"Familias", 7, "Fecha Ultima Venta", "10-05-2024"},
        {"Familias", 7, "Fecha Ultima Compra", "20-04-2024"},
        {"Familias", 7, "Ultimo Precio Venta", ""},
        {"Familias", 99, "Stock Vendido", "0"},
        {"Familias", 99, "Fecha Ultima Venta", ""},
    });
}

// A customer's balance is tickets less what they collected, plus invoices less paid receipts:
// 163,35 - 131,00 + 1.114,15 - 60,00 = 1.086,50. A supplier's is invoices less payments: 768,55 -
// 300,00 = 468,55. For a customer without invoices the count is 0 and the total 0,00, but the date
// and amount of the first or last invoice stay empty.
TEST_F(CalcularCampoTest, EstadisticasDeClientesYProveedores)
{
    Comprobar({
        {"Clientes", 1, "Nº Total Tickets", "2"},
        {"Clientes", 1, "Importe Total Tickets", "163,35"},
        // As each ticket collected it: 150,00 handed over for 121,00, and 10,00 on account.
        {"Clientes", 1, "Importe Cobrado en Tickets", "131,00"},
        {"Clientes", 1, "Nº Total Facturas", "2"},
        {"Clientes", 1, "Importe Total Facturas", "1.114,15"},
        // Only the paid receipt.
        {"Clientes", 1, "Nº Total Recibos", "1"},
        {"Clientes", 1, "Importe Total Recibos", "60,00"},
        {"Clientes", 1, "Fecha Ultima Factura", "01-03-2024"},
        {"Clientes", 1, "Importe Ultima Factura", "107,15"},
        {"Clientes", 1, "Fecha Primera Factura", "15-01-2024"},
        {"Clientes", 1, "Importe Primera Factura", "1.007,00"},
        {"Clientes", 1, "Saldo Actual", "1.086,50"},
        // A ticket with nothing handed over adds its total and collects nothing.
        {"Clientes", 2, "Importe Cobrado en Tickets", "0,00"},
        {"Clientes", 2, "Saldo Actual", "203,86"},
        {"Clientes", 4, "Nº Total Facturas", "0"},
        {"Clientes", 4, "Importe Total Facturas", "0,00"},
        {"Clientes", 4, "Fecha Ultima Factura", ""},
        {"Clientes", 4, "Importe Primera Factura", ""},
        {"Clientes", 4, "Saldo Actual", "0,00"},
        {"Clientes", 1, "Nº Total Pagos", ""},
        {"Clientes", 1, "saldo actual", ""},
        {"Proveedores", 1, "Nº Total Facturas", "3"},
        {"Proveedores", 1, "Importe Total Facturas", "768,55"},
        {"Proveedores", 1, "Nº Total Pagos", "1"},
        {"Proveedores", 1, "Importe Total Pagos", "300,00"},
        {"Proveedores", 1, "Fecha Ultima Factura", "20-02-2024"},
        {"Proveedores", 1, "Importe Ultima Factura", "48,40"},
        {"Proveedores", 1, "Fecha Primera Factura", "10-01-2024"},
        {"Proveedores", 1, "Importe Primera Factura", "36,30"},
        {"Proveedores", 1, "Saldo Actual", "468,55"},
        {"Proveedores", 2, "Saldo Actual", "0,00"},
        {"Proveedores", 1, "Nº Total Tickets", ""},
        {"Proveedores", 1, "Nº Total Recibos", ""},
    });
}

// Three figures that once came out wrong: the change handed back counted as paid, the exempt lines left out of a
// ticket's revenue but not out of its cost, and the average cost taken over the whole units bought.
TEST_F(CalcularCampoTest, CobradoBeneficioYCostePromedioCuentanLoQueHubo)
{
    Fila("Clientes", {{"Codigo", 6}, {"Razon Social", "Seis"}});
    const QString tv = QStringLiteral("Tickets de Venta");
    // 50,00 is handed over for a ticket of 30,00 that is not on account, so 20,00 goes back as
    // change and only 30,00 counts as collected.
    Documento(tv, 60, {{"Fecha", Dia(2024, 6, 1)}, {"Cliente", 6}, {"Entrega", 50.0f}, {"Cuenta", false}},
              {{"A1", 1, 30, 0, 21, 0, 0}});
    // On account with nothing handed over: it adds 100,00 to the total and nothing to the
    // collected amount, which leaves customer 6 with a balance of 130 - 30 = 100,00.
    Documento(tv, 61, {{"Fecha", Dia(2024, 6, 2)}, {"Cliente", 6}, {"Entrega", 0.0f}, {"Cuenta", true}},
              {{"A1", 1, 100, 0, 21, 0, 0}});
    // No customer is given, so this ticket stays out of customer 6's figures. It mixes a line at
    // 21 % with an exempt one, and both must count in revenue as well as in cost.
    Documento(tv, 62, {{"Fecha", Dia(2024, 6, 3)}}, {{"A1", 1, 12.1f, 0, 21, 0, 5}, {"A2", 1, 10, 0, 0, 0, 6}});
    Fila("Articulos", {{"Referencia", "KILO"}, {"Stock", 1.4}});
    Fila("Articulos", {{"Referencia", "MEDIO"}, {"Stock", 0.4}});
    const QString fc = QStringLiteral("Facturas de Compra");
    // Quantities that round to 1 and 0 units. The average must divide by the real quantity: 28 /
    // 1,4 = 20,00, where the rounded unit would give 28,00, and 8 / 0,4 = 20,00, where the rounded
    // quantity would mean dividing by zero.
    Documento(fc, 60, {{"Fecha", Dia(2024, 6, 1)}},
              {{"KILO", 1.4f, 20, 0, 21, 0, 0}, {"MEDIO", 0.4f, 20, 0, 21, 0, 0}});
    Comprobar({
        {"Clientes", 6, "Importe Total Tickets", "130,00"},
        {"Clientes", 6, "Importe Cobrado en Tickets", "30,00"},
        {"Clientes", 6, "Saldo Actual", "100,00"},
        // 10,00 of base at 21 % and 10,00 exempt, less 11,00 of cost
        {"Cabecera Tickets de Venta", 62, "Beneficio", "9,00"},
        // the prompt-payment discount cuts the bases: 108,90 with IVA
        {"Cabecera Tickets de Venta", 5, "Beneficio", "90,00"},
        {"Articulos", "KILO", "Stock Comprado", "1"},
        {"Articulos", "KILO", "Coste Promedio", "20,00"},
        {"Articulos", "KILO", "Valor Promedio", "28,00"},
        {"Articulos", "MEDIO", "Stock Comprado", "0"},
        {"Articulos", "MEDIO", "Coste Promedio", "20,00"},
        {"Articulos", "MEDIO", "Valor Promedio", "8,00"},
    });
    // the cash close counts each ticket's collected amount alike
    for (int cliente : {1, 6}) {
        // This variable shares its name with the namespace cierre. That compiles because the
        // lookup of a name before :: ignores variables, so cierre::LeerTickets still finds the
        // namespace.
        double cierre = 0;
        cierre::LeerTickets(
            "C.[Cliente]=?", {Variant(int32_t(cliente))},
            [&](const db::Lectura& cabecera, const cierre::PosicionesTicket& p, std::vector<LineaTotales> lineas) {
                // Customer 1 has two tickets, collecting 121,00 and 10,00, so the sums agree only
                // if the callback is run for both. The lines arrive by value and belong to the
                // callback, which is why they can be moved on.
                cierre += cierre::CifrasLeidas(cabecera, p, std::move(lineas)).importe;
                return true;
            });
        // CalcularCampo returns text, so the sum is formatted with the same currency setting
        // first. The comparison is then made at displayed precision, where tiny binary differences
        // in the double do not matter.
        EXPECT_EQ(CalcularCampo(QStringLiteral("Clientes"), cliente, QStringLiteral("Importe Cobrado en Tickets")),
                  Formato(Variant(cierre), gTipoMoneda))
            << cliente;
    }
}

// A zone's balance leaves tickets out: 1.348,01 invoiced less 110,00 in receipts is 1.238,01,
// although its two customers also owe 32,35 and 20,00 on tickets. An assistant's balance is the
// reverse case, tickets less payments: 163,35 - 15,00 = 148,35.
TEST_F(CalcularCampoTest, EstadisticasDeZonasYDependientes)
{
    Comprobar({
        // Zone 1: customers 1 and 2; customer 3's zone is not in the zone table.
        {"Zonas", 1, "Nº Total Facturas", "3"},
        {"Zonas", 1, "Importe Total Facturas", "1.348,01"},
        {"Zonas", 1, "Nº Total Recibos", "2"},
        {"Zonas", 1, "Importe Total Recibos", "110,00"},
        {"Zonas", 1, "Saldo Actual", "1.238,01"},
        {"Zonas", 1, "Fecha Ultima Factura", "01-03-2024"},
        {"Zonas", 1, "Importe Ultima Factura", "107,15"},
        {"Zonas", 1, "Fecha Primera Factura", "15-01-2024"},
        {"Zonas", 1, "Importe Primera Factura", "1.007,00"},
        {"Zonas", 99, "Nº Total Facturas", "0"},
        {"Zonas", 99, "Importe Total Recibos", "0,00"},
        {"Zonas", 99, "Fecha Ultima Factura", ""},
        {"Zonas", 2, "Saldo Actual", "0,00"},
        {"Zonas", 1, "Nº Total Tickets", ""},
        {"Dependientes", 1, "Nº Total Tickets", "2"},
        {"Dependientes", 1, "Importe Total Tickets", "163,35"},
        {"Dependientes", 1, "Nº Total Pagos", "1"},
        {"Dependientes", 1, "Importe Total Pagos", "15,00"},
        {"Dependientes", 1, "Saldo Actual", "148,35"},
        {"Dependientes", 1, "Fecha Ultimo Ticket", "06-03-2024"},
        {"Dependientes", 1, "Importe Ultimo Ticket", "42,35"},
        {"Dependientes", 1, "Fecha Primer Ticket", "05-03-2024"},
        {"Dependientes", 1, "Importe Primer Ticket", "121,00"},
        {"Dependientes", 2, "Importe Total Tickets", "141,00"},
        {"Dependientes", 1, "Fecha Ultima Factura", ""},
    });
}

TEST_F(CalcularCampoTest, ImporteDeUnReciboOPago)
{
    EXPECT_EQ(ImporteRegistro(1, QStringLiteral("Recibos de Clientes"), QString()), QStringLiteral("60,00"));
    EXPECT_EQ(ImporteRegistro(2, QStringLiteral("Pagos a Proveedores"), QString()), QStringLiteral("100,00"));
    // Neither an unknown record nor, in the next check, an unknown table raises an error here:
    // both give a formatted zero. CalcularCampo is stricter about a missing ticket, as the last
    // test shows.
    EXPECT_EQ(ImporteRegistro(99, QStringLiteral("Recibos de Clientes"), QString()), QStringLiteral("0,00"));
    EXPECT_EQ(ImporteRegistro(1, QStringLiteral("No Existe"), QString()), QStringLiteral("0,00"));
    // This global affects every later formatting call, so it is changed only after the other
    // checks. The receipt that gave 60,00 above now gives an empty string.
    gTipoMoneda = 0;
    EXPECT_EQ(ImporteRegistro(1, QStringLiteral("Recibos de Clientes"), QString()), QString());
}

TEST_F(CalcularCampoTest, LasSumasDeTotalesSumanLosTotalesRedondeados)
{
    // Money with three decimals, totals with two: each invoice enters as its displayed 10,00.
    gDecimalesEuros = 3;
    Fila("Clientes", {{"Codigo", 5}, {"Razon Social", "Cinco"}});
    // n - 39 dates the invoices 1 and 2 June, so 41 is the last one. IVA is 0, which leaves
    // rounding as the only effect: adding the unrounded amounts would give 20,008 and not the
    // expected 20,000.
    for (int32_t n : {40, 41})
        Documento(QStringLiteral("Facturas de Venta"), n, {{"Fecha", Dia(2024, 6, n - 39)}, {"Cliente", 5}},
                  {{"A1", 1, 10.004f, 0, 0, 0, 0}});
    EXPECT_EQ(CalcularCampo(QStringLiteral("Clientes"), 5, QStringLiteral("Importe Total Facturas")),
              QStringLiteral("20,000"));
    EXPECT_EQ(CalcularCampo(QStringLiteral("Clientes"), 5, QStringLiteral("Importe Ultima Factura")),
              QStringLiteral("10,000"));
}

TEST_F(CalcularCampoTest, LosErroresLleganAlQueLlama)
{
    // A key that is no number where a number is expected, and a missing value in the article record.
    try {
        // The key is converted before any count can be given, so a text key raises an error and
        // does not return "0". ADD_FAILURE catches the case where nothing is thrown, and the
        // explicit catch is there to read the error number, which EXPECT_THROW would not check.
        CalcularCampo(QStringLiteral("Clientes"), Variant("uno"), QStringLiteral("Nº Total Facturas"));
        ADD_FAILURE() << "sin error";
    } catch (const ErrorJurn& e) {
        EXPECT_EQ(e.numero(), 13);
    }
    // A null stock in an existing article must raise an error and not count as zero. An article
    // that does not exist is different: for it the same concept returns 0,00.
    Fila("Articulos", {{"Referencia", "VACIO"}, {"Stock", Variant::null()}, {"Ultimo Precio Compra", 1.0f}});
    EXPECT_THROW(CalcularCampo(QStringLiteral("Articulos"), Variant("VACIO"), QStringLiteral("Valor Ultimo")),
                 ErrorJurn);
    // A ticket that does not exist has no "Entrega" to read.
    EXPECT_THROW(CalcularCampo(QStringLiteral("Cabecera Tickets de Venta"), 999, QStringLiteral("Total Cobrado")),
                 ErrorJurn);
}

} // namespace
