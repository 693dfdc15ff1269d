#pragma once

// A company for the cash close: the template's tax types (the first one 21 %), the company row with its town,
// the customer of cash tickets (1) and of card tickets (2), and helpers that write tickets, receipts, payments,
// income and expenses of a day.
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "support/EmpresaPrueba.h"
#include "support/QtPrinters.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace cierre_pruebas {

inline const QDate kDia(2026, 12, 15);
inline const QString kTextoDia = QStringLiteral("15-12-2026");

struct LineaTicket
{
    QString articulo;
    float cantidad = 1;
    float precio = 0;
    float descuento = 0;
    float coste = 0;
    float iva = 21;
};

struct Ticket
{
    int32_t numero = 0;
    QString forma = QStringLiteral("Efectivo");
    std::vector<LineaTicket> lineas;
    std::optional<float> entrega = std::nullopt; // the whole total when not given
    QDate fecha = kDia;
    bool aplazado = false;
    bool facturado = false;
    int32_t cliente = 1;
    float descuentoPP = 0;
};

class EmpresaCierre : public ::testing::Test
{
protected:
    void SetUp() override
    {
        empresa_ = std::make_unique<EmpresaPrueba>();
        gTipoMoneda = 2;
        bd().execute(QStringLiteral("UPDATE [Datos Empresa] SET [Razon Social]='Kelvoran S.L.', [Domicilio]='Calle "
                                    "Mayor 1', [Codigo Postal]=8001, [Poblacion]='Barcelona', [Cliente Tickets]=1, "
                                    "[Cliente Tarjeta]=2"));
        gClienteTickets = 1;
        gClienteTarjeta = 2;
        Fila("Clientes", {{"Codigo", 1},
                          {"Razon Social", "Clientes de Contado"},
                          {"Domicilio", "Plaza 2"},
                          {"Poblacion", "Girona"},
                          {"Provincia", "Girona"},
                          {"Codigo Postal", 17001},
                          {"Telefono 1", "972000000"},
                          {"Forma de Pago", 3}});
        Fila("Clientes", {{"Codigo", 2}, {"Razon Social", "Clientes de Tarjeta"}, {"Forma de Pago", 4}});
    }
    void TearDown() override { empresa_.reset(); }

    db::Database& bd() const { return empresa_->bd(); }
    EmpresaPrueba& empresa() const { return *empresa_; }

    void Fila(const QString& tabla, EmpresaPrueba::Fila campos) const { empresa_->insertar(tabla, campos); }

    // A ticket saved at 10:30:00 with its lines.
    void Escribir(const Ticket& t) const
    {
        Fila("Cabecera Tickets de Venta",
             {{"Numero", t.numero},
              {"Fecha", db::Variant(t.fecha)},
              {"Hora", db::Variant(QDateTime(QDate(1899, 12, 30), QTime(10, 30)))},
              {"Cliente", t.cliente},
              {"Dependiente", 1},
              {"Descuento PP", t.descuentoPP},
              {"Forma de Pago", t.forma.isNull() ? db::Variant::null() : db::Variant(t.forma)},
              {"Entrega", t.entrega.value_or(100000.0f)},
              {"Aplazado", t.aplazado},
              {"Facturado", t.facturado},
              {"Documento", t.facturado ? db::Variant("En Factura nº 1") : db::Variant("")}});
        int16_t n = 0;
        for (const LineaTicket& l : t.lineas)
            Fila("Lineas Tickets de Venta", {{"Numero", t.numero},
                                             {"Linea", ++n},
                                             {"Articulo", l.articulo},
                                             {"Cantidad", l.cantidad},
                                             {"Precio", l.precio},
                                             {"Descuento", l.descuento},
                                             {"IVA", l.iva},
                                             {"Coste", l.coste}});
    }

    // A simple ticket: one line of `importe` with cost 2 per unit.
    void Ticket1(int32_t numero, const QString& forma, float importe) const
    {
        Escribir({numero, forma, {{"A1", 1, importe, 0, 2}}, std::nullopt});
    }

    // A receipt or payment of `tabla` ("Recibos de Clientes", "Pagos a Proveedores", "Pagos a Dependientes").
    void Pago(const QString& tabla, int32_t numero, const QString& campoTercero, int32_t tercero, float importe,
              const QString& estado = QStringLiteral("Pagado"), const QDate& vencimiento = kDia) const
    {
        const QString clave = tabla == QLatin1String("Recibos de Clientes") ? QStringLiteral("Numero Recibo")
                                                                            : QStringLiteral("Numero Pago");
        Fila(tabla, {{clave, numero},
                     {campoTercero, tercero},
                     {"Importe", importe},
                     {"Estado", estado},
                     {"Vencimiento", db::Variant(vencimiento)}});
    }

    // An income ("Ingresos") or an expense ("Gastos").
    void Movimiento(const QString& tabla, int32_t numero, float importe, const QString& causante,
                    const QDate& fecha = kDia) const
    {
        const QString clave =
            tabla == QLatin1String("Ingresos") ? QStringLiteral("Numero Ingreso") : QStringLiteral("Numero Gasto");
        Fila(tabla, {{clave, numero}, {"Importe", importe}, {"Causante", causante}, {"Fecha", db::Variant(fecha)}});
    }

    // The first field of the first row of a query, as Formato writes it; "EOF" when there is none.
    QString Valor(const QString& sql, const std::vector<db::Variant>& parametros = {}) const
    {
        db::Recordset rs = bd().openRecordset(sql, db::TipoRecordset::Snapshot, parametros);
        return rs.eof() ? QStringLiteral("EOF") : Formato(rs.field(0));
    }
    // The rows of a query, each its fields as Formato writes them, joined by "|".
    QStringList Filas(const QString& sql) const
    {
        QStringList r;
        db::Recordset rs = bd().openRecordset(sql, db::TipoRecordset::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList campos;
            for (int i = 0; i < rs.fieldCount(); ++i)
                campos << Formato(rs.field(i));
            r << campos.join(u'|');
        }
        return r;
    }
    long Contar(const QString& tabla) const { return empresa_->contar(tabla); }

private:
    std::unique_ptr<EmpresaPrueba> empresa_;
};

} // namespace cierre_pruebas
