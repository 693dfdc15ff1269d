/*
 * Gives each test a new company and fills its database with rows whose totals can be worked out by
 * hand. Every row goes through one insert routine: the document helper writes a header and then
 * its lines, the receipt helper adds the columns its tables share, and the populating routine
 * calls both, as well as writing plain rows. Populating is not part of the set-up, so a test that
 * needs the sample data asks for it first and numbers its own documents outside the sample's. The
 * company exists only between set-up and tear-down.
 */
#pragma once

// A small company for the totals and statistics: a company from the template (its tax types included) with a
// few invoices, delivery notes referenced from invoices, tickets, receipts and payments. Each test builds its
// own file.
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "support/EmpresaPrueba.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace pruebas {

using Campos = std::vector<std::pair<QString, db::Variant>>;

// The sample data fills this by position, so the order of the fields is part of its use: {"A2", 1,
// 50, 10, 21, 0, 30} is one unit at 50,00 less 10 %, that is 45,00, at 21 % IVA, without RE, at a
// cost of 30,00. Descuento, iva and re are percentages, not amounts.
struct Linea
{
    QString articulo;
    float cantidad = 0;
    float precio = 0;
    float descuento = 0;
    float iva = 0;
    float re = 0;
    float coste = 0;
};

// An impossible date, such as 30 February, raises no error here: QDate just becomes invalid.
inline db::Variant Dia(int anio, int mes, int dia)
{
    return db::Variant(QDate(anio, mes, dia));
}

class EmpresaCalculos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        empresa_ = std::make_unique<EmpresaPrueba>();
        // A global that outlives the company, so it is set before each test, whatever an earlier
        // one left in it; the expected totals are worked out to 2 decimals.
        gTipoMoneda = 2;
    }
    void TearDown() override { empresa_.reset(); }

    void Fila(const QString& tabla, const Campos& campos)
    {
        QStringList nombres;
        QStringList marcas;
        std::vector<db::Variant> valores;
        // Names, markers and values grow in the same pass, so the nth marker always receives the
        // nth value. Names cannot be bound as parameters and are quoted instead, which also lets
        // them hold spaces.
        for (const auto& [nombre, valor] : campos) {
            nombres << db::Database::quoteIdentifier(nombre);
            marcas << QStringLiteral("?");
            valores.push_back(valor);
        }
        // The three texts go to one arg call, which replaces all the places at once; chained calls
        // would also replace a %2 found inside a name already inserted.
        empresa_->bd().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(db::Database::quoteIdentifier(tabla), nombres.join(u','), marcas.join(u',')),
                               valores);
    }

    // A header of kind `tipo` and its lines numbered from 1.
    void Documento(const QString& tipo, int32_t numero, Campos cabecera, std::initializer_list<Linea> lineas)
    {
        // The header is taken by value, so the caller's list stays as it was. Callers leave Numero
        // out, as it would otherwise be named twice in the INSERT.
        cabecera.insert(cabecera.begin(), {QStringLiteral("Numero"), db::Variant(numero)});
        Fila(QStringLiteral("Cabecera ") + tipo, cabecera);
        int32_t n = 0;
        for (const Linea& l : lineas)
            Fila(QStringLiteral("Lineas ") + tipo, {{"Numero", numero},
                                                    {"Linea", ++n},
                                                    {"Articulo", l.articulo},
                                                    {"Cantidad", l.cantidad},
                                                    {"Precio", l.precio},
                                                    {"Descuento", l.descuento},
                                                    {"IVA", l.iva},
                                                    {"RE", l.re},
                                                    {"Coste", l.coste}});
    }

    // The documents, parties, receipts and payments that the tests read. Totals (2 money decimals):
    // sales invoices 1 = 107,15, 2 = 1.007,00 (prompt payment 5 %, withholding 15 %), 3 = 233,86 (delivery
    // notes 5 and 6 referenced), 4 = 274,20 (RE with and without IVA, withholding 10 %), 5 = 24,20, 6 = 12,10;
    // purchase invoices 7 = 683,85 (six rates), 8 = 48,40, 20 = 36,30 (a loop of references); tickets 1 = 121,
    // 2 = 121 (with RE 5,20 on the base of 100), 3 = 42,35, 4 = 20, 5 = 108,90 (prompt payment 10 %).
    void Poblar()
    {
        const QString fv = QStringLiteral("Facturas de Venta");
        const QString fc = QStringLiteral("Facturas de Compra");
        const QString av = QStringLiteral("Albaranes de Venta");
        const QString ac = QStringLiteral("Albaranes de Compra");
        const QString tv = QStringLiteral("Tickets de Venta");

        Fila("Zonas", {{"Codigo", 1}, {"Nombre", "Norte"}});
        Fila("Zonas", {{"Codigo", 2}, {"Nombre", "Sur"}});
        Fila("Clientes", {{"Codigo", 1}, {"Razon Social", "Uno"}, {"Zona", 1}});
        Fila("Clientes", {{"Codigo", 2}, {"Razon Social", "Dos"}, {"Zona", 1}});
        Fila("Clientes", {{"Codigo", 3}, {"Razon Social", "Tres"}, {"Zona", 99}});
        Fila("Clientes", {{"Codigo", 4}, {"Razon Social", "Cuatro"}, {"Zona", 2}});
        Fila("Proveedores", {{"Codigo", 1}, {"Razon Social", "Proveedor"}});
        Fila("Proveedores", {{"Codigo", 2}, {"Razon Social", "Sin compras"}});
        Fila("Dependientes", {{"Codigo", 1}, {"Nombre", "Ana"}});
        Fila("Dependientes", {{"Codigo", 2}, {"Nombre", "Luis"}});

        // 65,00 at 21 % gives 78,65, 15,00 at 10 % gives 16,50, and with 7,00 exempt and 5,00 of
        // expenses and freight the total is 107,15.
        Documento(fv, 1, {{"Fecha", Dia(2024, 3, 1)}, {"Cliente", 1}, {"Gastos", 3.0f}, {"Portes", 2.0f}},
                  {{"A1", 2, 10, 0, 21, 0, 6},
                   {"A2", 1, 50, 10, 21, 0, 30},
                   {"A3", 3, 5, 0, 10, 0, 2},
                   {"A4", 1, 7, 0, 0, 0, 3}});
        // 1.000,00 less 5 % is 950,00; IVA adds 199,50 and the withholding, taken on the 950,00,
        // removes 142,50.
        Documento(fv, 2, {{"Fecha", Dia(2024, 1, 15)}, {"Cliente", 1}, {"Descuento PP", 5.0f}, {"Retencion", 15.0f}},
                  {{"A5", 10, 100, 0, 21, 0, 0}});
        // Its own prompt-payment discount gives way to the one of delivery note 5.
        Documento(fv, 3, {{"Fecha", Dia(2024, 2, 10)}, {"Cliente", 2}, {"Descuento PP", 50.0f}},
                  {{"ALBARAN5", 0, 0, 0, 0, 0, 0}, {"A1", 1, 100, 0, 21, 5.2f, 60}, {"ALBARAN6", 0, 0, 0, 0, 0, 0}});
        // Its 10 % on 60,00 takes 6,00 from the 200,00 of invoice 3, or 3 % overall: 194,00 +
        // 34,82 of IVA + 5,04 of RE = 233,86. The 7,00 of expenses here is not in that total.
        Documento(av, 5, {{"Fecha", Dia(2024, 2, 1)}, {"Descuento PP", 10.0f}, {"Gastos", 7.0f}},
                  {{"A2", 2, 25, 0, 21, 0, 15}, {"A3", 1, 10, 0, 4, 0, 6}});
        Documento(av, 6, {{"Fecha", Dia(2024, 2, 2)}}, {{"A3", 1, 40, 0, 10, 0, 25}});
        Documento(fv, 4, {{"Fecha", Dia(2024, 4, 1)}, {"Cliente", 3}, {"Retencion", 10.0f}},
                  {{"A1", 1, 100, 0, 21, 5.2f, 0}, {"A2", 1, 100, 0, 21, 0, 0}, {"A3", 1, 50, 0, 0, 4, 0}});
        // Neither lower case nor an accent makes a reference: both count as ordinary lines of
        // 10,00, hence 24,20.
        Documento(fv, 5, {{"Fecha", Dia(2024, 4, 2)}},
                  {{"albaran5", 1, 10, 0, 21, 0, 0}, {QStringLiteral("ALBARÁN5"), 1, 10, 0, 21, 0, 0}});
        // No number follows ALBARAN directly, so the first line brings in no note and the total is
        // the 12,10 of the second.
        Documento(fv, 6, {{"Fecha", Dia(2024, 4, 3)}}, {{"ALBARANX1", 0, 0, 0, 0, 0, 0}, {"A1", 1, 10, 0, 21, 0, 5}});

        Documento(fc, 7, {{"Fecha", Dia(2024, 2, 1)}, {"Proveedor", 1}},
                  {{"B1", 1, 100, 0, 4, 0.5f, 0},
                   {"B2", 1, 100, 0, 10, 1, 0},
                   {"B3", 1, 100, 0, 21, 1.4f, 0},
                   {"B4", 1, 100, 0, 7, 4, 0},
                   {"B5", 1, 100, 0, 16, 5.2f, 0},
                   {"B6", 1, 100, 0, 12, 1.75f, 0}});
        // Sales note 5 has the same number; 48,40 is the 40,00 of the purchase note plus 21 %, so
        // a mix-up of the two tables would show.
        Documento(fc, 8, {{"Fecha", Dia(2024, 2, 20)}, {"Proveedor", 1}}, {{"ALBARAN5", 0, 0, 0, 0, 0, 0}});
        Documento(ac, 5, {{"Fecha", Dia(2024, 2, 19)}}, {{"B1", 1, 40, 0, 21, 0, 0}});
        // Notes 13 and 14 name each other. Each counts once: 10,00 + 20,00 at 21 % is 36,30.
        Documento(fc, 20, {{"Fecha", Dia(2024, 1, 10)}, {"Proveedor", 1}}, {{"ALBARAN13", 0, 0, 0, 0, 0, 0}});
        Documento(ac, 13, {{"Fecha", Dia(2024, 1, 8)}}, {{"B1", 1, 10, 0, 21, 0, 0}, {"ALBARAN14", 0, 0, 0, 0, 0, 0}});
        Documento(ac, 14, {{"Fecha", Dia(2024, 1, 9)}}, {{"B2", 1, 20, 0, 21, 0, 0}, {"ALBARAN13", 0, 0, 0, 0, 0, 0}});
        // A note that names itself, the shortest loop.
        Documento(ac, 15, {{"Fecha", Dia(2024, 1, 9)}}, {{"ALBARAN15", 0, 0, 0, 0, 0, 0}, {"B1", 1, 5, 0, 0, 0, 0}});

        // Ticket prices include IVA: 121,00 is a base of 100,00 plus 21,00.
        Documento(
            tv, 1,
            {{"Fecha", Dia(2024, 3, 5)}, {"Cliente", 1}, {"Dependiente", 1}, {"Entrega", 150.0f}, {"Cuenta", false}},
            {{"A1", 1, 121, 0, 21, 0, 50}});
        Documento(tv, 2, {{"Fecha", Dia(2024, 3, 7)}, {"Dependiente", 2}}, {{"A1", 1, 121, 0, 21, 5.2f, 0}});
        Documento(
            tv, 3,
            {{"Fecha", Dia(2024, 3, 6)}, {"Cliente", 1}, {"Dependiente", 1}, {"Entrega", 10.0f}, {"Cuenta", true}},
            {{"A1", 1, 42.35f, 0, 21, 0, 0}});
        // Entrega is written as an explicit null here, while tickets 2 and 5 leave the column out.
        Documento(tv, 4,
                  {{"Fecha", Dia(2024, 3, 6)},
                   {"Cliente", 2},
                   {"Dependiente", 2},
                   {"Entrega", db::Variant::null()},
                   {"Cuenta", false}},
                  {{"A1", 1, 20, 0, 21, 0, 0}});
        Documento(tv, 5, {{"Fecha", Dia(2024, 3, 8)}, {"Descuento PP", 10.0f}}, {{"A1", 1, 121, 0, 21, 0, 0}});

        // Inserted out of numeric order, so a reader that sorts them can be told from one that
        // does not.
        for (int ticket : {12, 3, 7})
            Fila("Tickets en Facturas de Venta", {{"Numero Factura", 1}, {"Numero Ticket", ticket}});

        // Invoice 1 has one paid and one pending receipt, 100,00 together, which is less than its
        // 107,15.
        Recibo("Recibos de Clientes", "Numero Recibo", 1, {{"Cliente", 1}, {"Factura", 1}}, 60, "Pagado");
        Recibo("Recibos de Clientes", "Numero Recibo", 2, {{"Cliente", 1}, {"Factura", 1}}, 40, "Pendiente");
        Recibo("Recibos de Clientes", "Numero Recibo", 3, {{"Cliente", 2}, {"Factura", 3}}, 50, "Pagado");
        Recibo("Recibos de Clientes", "Numero Recibo", 4, {{"Cliente", 3}, {"Factura", 4}}, 70, "Pagado");
        Recibo("Pagos a Proveedores", "Numero Pago", 1, {{"Proveedor", 1}, {"Factura", 7}}, 300, "Pagado");
        Recibo("Pagos a Proveedores", "Numero Pago", 2, {{"Proveedor", 1}, {"Factura", 7}}, 100, "Pendiente");
        Recibo("Pagos a Dependientes", "Numero Pago", 1, {{"Dependiente", 1}}, 15, "Pagado");
        Recibo("Pagos a Dependientes", "Numero Pago", 2, {{"Dependiente", 1}}, 5, "Pendiente");
    }

    void Recibo(const QString& tabla, const QString& campoNumero, int32_t numero, Campos campos, float importe,
                const QString& estado)
    {
        // The number column has a different name in each kind of table, so the caller passes it;
        // callers must not supply the columns added here.
        campos.insert(campos.begin(), {campoNumero, db::Variant(numero)});
        campos.push_back({QStringLiteral("Importe"), db::Variant(importe)});
        campos.push_back({QStringLiteral("Estado"), db::Variant(estado)});
        campos.push_back({QStringLiteral("Vencimiento"), Dia(2024, 6, 30)});
        Fila(tabla, campos);
    }

    // The reference is good only until tear-down destroys the company.
    const EmpresaPrueba& empresa() const { return *empresa_; }

private:
    std::unique_ptr<EmpresaPrueba> empresa_;
};

} // namespace pruebas
