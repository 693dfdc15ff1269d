#pragma once

#include "invoices/EmpresaFacturas.h"
#include "platform/os/Reloj.h"

#include <QDate>
#include <QStringList>

// The invoices' company (EmpresaFacturas.h) with the documents a conversion or an invoicing starts from.
// Besides its masters: customer 3 "Días" with payment days 10 and 25 and a bank account, customer 4 "Febrero"
// with payment day 31 alone; payment method 7 of three payments of 33,33, 33,33 and 33,34 % at 30, 60 and 90
// days.
class EmpresaConversion : public EmpresaFacturas
{
public:
    // A line of a stored document at its "Linea" number.
    struct LineaGuardada
    {
        int32_t linea;
        lineas_prueba::L l;
    };

protected:
    EmpresaConversion()
    {
        empresa->insertar("Clientes", {{"Codigo", 3},
                                       {"Razon Social", "Días"},
                                       {"Dia Pago 1", int16_t(10)},
                                       {"Dia Pago 2", int16_t(25)},
                                       {"Banco", "Banco de Reus"},
                                       {"Domicilio Banco", "Rambla 2"},
                                       {"Codigo Postal Banco", 43201},
                                       {"Poblacion Banco", "Reus"},
                                       {"Provincia Banco", "Tarragona"},
                                       {"Entidad", "2100"},
                                       {"Sucursal", "0001"},
                                       {"DC", "23"},
                                       {"Cuenta", "0123456789"},
                                       {"IBAN", "ES91"}});
        empresa->insertar(
            "Clientes",
            {{"Codigo", 4}, {"Razon Social", "Febrero"}, {"Dia Pago 1", int16_t(31)}, {"Dia Pago 2", int16_t(0)}});
        formaPago(7, {{30, 33.33f}, {60, 33.33f}, {90, 33.34f}});
    }

    static QString CampoTercero(const QString& tipo)
    {
        return tipo.endsWith(QLatin1String("Proveedores")) || tipo.endsWith(QLatin1String("Compra"))
                   ? QStringLiteral("Proveedor")
                   : QStringLiteral("Cliente");
    }

    // A stored document of kind `tipo` with its lines at the "Linea" numbers given; the header's party 1 (or
    // `tercero`), dated 2-3-2024, payment method `forma` (none when 0), prompt payment 2 %, expenses 3 and
    // freight 4 and, on a sales kind, an address.
    void documento(const QString& tipo, int32_t numero, const std::vector<LineaGuardada>& lineas, int32_t tercero = 1,
                   int32_t forma = 3, float descuentoPP = 2, bool facturado = false) const
    {
        empresa->insertar("Cabecera " + tipo, {{"Numero", numero},
                                               {"Fecha", db::Variant(QDate(2024, 3, 2))},
                                               {CampoTercero(tipo), tercero},
                                               {"Observaciones", "Con cuidado"},
                                               {"Descuento PP", descuentoPP},
                                               {"Gastos", 3.0f},
                                               {"Portes", 4.0f},
                                               {"Facturado", facturado}});
        if (forma != 0)
            empresa->bd().execute("UPDATE [Cabecera " + tipo + "] SET [Forma de Pago]=? WHERE [Numero]=?",
                                  {db::Variant(forma), db::Variant(numero)});
        if (CampoTercero(tipo) == QLatin1String("Cliente"))
            empresa->bd().execute("UPDATE [Cabecera " + tipo +
                                      "] SET [Razon Social]='García SA', [Domicilio]='Mayor 1', [Codigo Postal]=8001, "
                                      "[Poblacion]='Barcelona', [Provincia]='Barcelona', [Telefono]='931112233' "
                                      "WHERE [Numero]=?",
                                  {db::Variant(numero)});
        for (const LineaGuardada& g : lineas)
            linea("Lineas " + tipo, numero, g.linea, g.l);
    }

    db::Variant cabecera(const QString& tipo, int32_t numero, const QString& campo) const
    {
        return leer("Cabecera " + tipo, db::Variant(numero), campo);
    }

    // The stored lines of a document: "line:article:description:quantity:price:discount:IVA".
    QStringList lineasDe(const QString& tipo, int32_t numero) const
    {
        return filas(
            "SELECT [Linea], [Articulo], [Descripcion], [Cantidad], [Precio], [Descuento], [IVA] FROM [Lineas " + tipo +
                "] WHERE [Numero]=? ORDER BY [Linea]",
            {db::Variant(numero)});
    }

    // Every table a conversion or an invoicing may write, for telling that nothing was.
    QStringList todo() const
    {
        QStringList tablas;
        for (const char* t : {"Presupuestos de Venta", "Albaranes de Venta", "Facturas de Venta",
                              "Pedidos a Proveedores", "Albaranes de Compra", "Facturas de Compra"})
            tablas << QStringLiteral("Cabecera %1").arg(t) << QStringLiteral("Lineas %1").arg(t);
        tablas << "Articulos"
               << "Recibos de Clientes"
               << "Pagos a Proveedores";
        return volcado(tablas);
    }

    static QString Hoy() { return os::Hoy().toString("dd-MM-yyyy"); }
};
