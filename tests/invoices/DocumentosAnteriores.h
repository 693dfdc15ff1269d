#pragma once

#include "invoices/EmpresaFacturas.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

// The documents of a company file as users kept it before the TOTAL of large documents was written to the cent of
// its single: one seeded sweep, so that the same documents can be made again. Sales and purchase invoices of some
// 20 000 to 2 000 000 at one to five rates, RE, prompt payment, withholding, expenses and freight; invoices of
// delivery notes at one prompt-payment percentage whose notes hold large lines of opposite sign, written as the
// invoicing of notes wrote them (no "Descuento PP" in the invoice's header); and tickets.
namespace anteriores {

struct Linea
{
    float cantidad, precio, descuento, iva, re;
};

struct Documento
{
    QString tipo;
    int32_t numero = 0;
    std::vector<Linea> lineas;
    float descuentoPP = 0, gastos = 0, portes = 0, retencion = 0;
    std::vector<int32_t> notas; // an invoice of delivery notes: its notes, whose lines are `lineas`
};

inline Documento Nuevo(const QString& tipo, int32_t numero, std::vector<Linea> lineas)
{
    Documento d;
    d.tipo = tipo;
    d.numero = numero;
    d.lineas = std::move(lineas);
    return d;
}

inline float Centimos(double importe)
{
    return float(std::llround(importe * 100)) / 100.0f;
}

inline std::vector<Documento> Documentos()
{
    std::mt19937 azar(52);
    const auto uno = [&azar](int n) { return int(azar() % unsigned(n)); };
    const float tasas[][2] = {{21, 5.2f}, {10, 1.4f}, {4, 0.5f}, {0, 0}, {7, 1}};
    const float cantidades[] = {1, 2, 3, 12, 0.5f, 7};
    // lines whose amounts come to some `objetivo`, one of them now and then a small return
    const auto lineas = [&](double objetivo, bool conRE, int nTasas) {
        std::vector<Linea> l;
        const int n = 1 + uno(5);
        for (int i = 0; i < n; ++i) {
            const auto& tasa = tasas[uno(nTasas)];
            const float cantidad = cantidades[uno(6)];
            const float precio = Centimos(objetivo / n / cantidad * (0.5 + uno(1000) / 1000.0));
            const float descuento = float(uno(4) == 0 ? uno(20) : 0);
            l.push_back({cantidad, precio, descuento, tasa[0], conRE ? tasa[1] : 0});
        }
        if (uno(4) == 0)
            l.push_back({-1, Centimos(uno(100000) / 100.0), 0, tasas[0][0], conRE ? tasas[0][1] : 0});
        return l;
    };
    std::vector<Documento> d;
    // the two the users saw: 105.089,84 and 113.024,98 in single precision
    d.push_back(Nuevo("Facturas de Venta", 1, {{1, 86851.1f, 0, 21, 0}}));
    d.push_back(Nuevo("Facturas de Venta", 2, {{3, 31134.98f, 0, 21, 0}, {1, 19.64f, 0, 0, 0}}));
    for (int i = 3; i <= 40; ++i) {
        const double objetivo = 20000 * std::pow(100.0, uno(1000) / 1000.0);
        const bool conRE = uno(3) == 0;
        Documento f = Nuevo("Facturas de Venta", i, lineas(objetivo, conRE, 5));
        f.descuentoPP = uno(3) == 0 ? float(1 + uno(5)) : 0;
        f.retencion = uno(4) == 0 ? 15 : 0;
        f.gastos = uno(4) == 0 ? Centimos(uno(100000) / 100.0) : 0;
        f.portes = uno(5) == 0 ? Centimos(uno(50000) / 100.0) : 0;
        d.push_back(f);
    }
    for (int i = 1; i <= 10; ++i) {
        const double objetivo = 20000 * std::pow(50.0, uno(1000) / 1000.0);
        const bool conRE = uno(2) == 0;
        Documento f = Nuevo("Facturas de Compra", i, lineas(objetivo, conRE, 3));
        f.descuentoPP = uno(3) == 0 ? 2.5f : 0;
        d.push_back(f);
    }
    // invoices of notes: a small Suma beside large lines of opposite sign, at 2, 2,5, 3 and 2 %
    const float porcentajes[] = {2, 2.5f, 3, 2};
    for (int i = 0; i < 4; ++i) {
        const float grande = Centimos(50000 + uno(100000000) / 100.0);
        const float opuesta = Centimos(grande - 4.9 - uno(10000) / 100.0);
        Documento f = Nuevo("Facturas de Venta", 41 + i, {{1, grande, 0, 21, 0}, {-1, opuesta, 0, 10, 0}});
        f.descuentoPP = porcentajes[i];
        f.notas = {101 + 2 * i, 102 + 2 * i};
        d.push_back(f);
    }
    for (int i = 1; i <= 4; ++i)
        d.push_back(Nuevo("Tickets de Venta", i, lineas(100000 * std::pow(4.0, uno(1000) / 1000.0), false, 4)));
    return d;
}

// Lines of article "A1" numbered from 1 into table `tabla`.
inline void EscribirLineas(EmpresaPrueba& e, const QString& tabla, int32_t numero, const std::vector<Linea>& lineas)
{
    int32_t n = 0;
    for (const Linea& l : lineas)
        e.insertar(tabla, {{"Numero", numero},
                           {"Linea", ++n},
                           {"Articulo", QStringLiteral("A1")},
                           {"Cantidad", l.cantidad},
                           {"Precio", l.precio},
                           {"Descuento", l.descuento},
                           {"IVA", l.iva},
                           {"RE", l.re}});
}

// The notes of an invoice of notes: the first holds the lines, the second one small line, both at the invoice's
// prompt-payment percentage, invoiced into it.
inline void EscribirNotas(EmpresaPrueba& e, const Documento& d)
{
    for (size_t i = 0; i < d.notas.size(); ++i) {
        const int32_t nota = d.notas[i];
        e.insertar("Cabecera Albaranes de Venta",
                   {{"Numero", nota},
                    {"Fecha", db::Variant(QDate(2024, 1, 15))},
                    {"Cliente", 1},
                    {"Descuento PP", d.descuentoPP},
                    {"Facturado", true},
                    {"Documento", QStringLiteral("En Factura de Venta nº %1").arg(d.numero)}});
        EscribirLineas(e, "Lineas Albaranes de Venta", nota,
                       i == 0 ? d.lineas : std::vector<Linea>{{3, 1.99f, 0, 4, 0}});
    }
}

// A document written into the file as it was saved then: its header (party 1, payment method 2, dated 31-01-2024)
// and its lines; an invoice of notes its reference lines, and its notes.
inline void Escribir(EmpresaPrueba& e, const Documento& d)
{
    const bool compra = d.tipo == QLatin1String("Facturas de Compra");
    const bool ticket = d.tipo == QLatin1String("Tickets de Venta");
    const bool notas = !d.notas.empty();
    e.insertar("Cabecera " + d.tipo,
               {{"Numero", d.numero},
                {"Fecha", db::Variant(QDate(2024, 1, 31))},
                {compra ? "Proveedor" : "Cliente", 1},
                {"Forma de Pago", ticket ? db::Variant(QStringLiteral("Efectivo")) : db::Variant(2)}});
    if (!notas && !ticket)
        e.bd().execute(
            "UPDATE [Cabecera " + d.tipo + "] SET [Descuento PP]=?, [Gastos]=?, [Portes]=? WHERE [Numero]=?",
            {db::Variant(d.descuentoPP), db::Variant(d.gastos), db::Variant(d.portes), db::Variant(d.numero)});
    if (d.retencion != 0)
        e.bd().execute("UPDATE [Cabecera Facturas de Venta] SET [Retencion]=? WHERE [Numero]=?",
                       {db::Variant(d.retencion), db::Variant(d.numero)});
    if (notas) {
        EscribirNotas(e, d);
        int32_t n = 0;
        for (int32_t nota : d.notas)
            e.insertar("Lineas " + d.tipo,
                       {{"Numero", d.numero}, {"Linea", ++n}, {"Articulo", QStringLiteral("ALBARAN%1").arg(nota)}});
        return;
    }
    EscribirLineas(e, "Lineas " + d.tipo, d.numero, d.lineas);
}

} // namespace anteriores
