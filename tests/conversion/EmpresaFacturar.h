#pragma once

#include "conversion/EmpresaConversion.h"
#include "conversion/FacturarAlbaranes.h"

#include <memory>

// The conversion's company (EmpresaConversion.h) with what the invoicing of delivery notes starts from: pending
// notes of either side typed straight into the file, and the steps of the invoicing window as a user takes them.
// Customer 1 gets the payment days 10 and 25, which the invoicing must not move its due dates onto.
class EmpresaFacturar : public EmpresaConversion
{
protected:
    using Facturar = conversion::ControladorFacturarAlbaranes;

    EmpresaFacturar()
    {
        empresa->bd().execute("UPDATE [Clientes] SET [Dia Pago 1]=10, [Dia Pago 2]=25 WHERE [Codigo]=1");
    }

    static QString TipoNotas(Lado lado)
    {
        return lado == Lado::Venta ? QStringLiteral("Albaranes de Venta") : QStringLiteral("Albaranes de Compra");
    }

    static std::unique_ptr<Facturar> facturar(Lado lado)
    {
        auto c = std::make_unique<Facturar>(Tipo(lado), lado);
        c->cargar();
        return c;
    }

    // A delivery note of side `lado` for party `tercero`, with no charges, pending unless `facturado`; a
    // purchase note carries the supplier's number "SA<numero>".
    void nota(Lado lado, int32_t numero, int32_t tercero, const std::vector<L>& lineas, bool facturado = false,
              const QDate& fecha = QDate(2024, 1, 15)) const
    {
        const QString tipo = TipoNotas(lado);
        empresa->insertar("Cabecera " + tipo, {{"Numero", numero},
                                               {"Fecha", db::Variant(fecha)},
                                               {lado == Lado::Venta ? "Cliente" : "Proveedor", tercero},
                                               {"Facturado", facturado}});
        if (lado == Lado::Compra)
            empresa->bd().execute("UPDATE [Cabecera Albaranes de Compra] SET [Su Albaran]=? WHERE [Numero]=?",
                                  {db::Variant(QStringLiteral("SA%1").arg(numero)), db::Variant(numero)});
        int32_t n = 0;
        for (const L& l : lineas)
            linea("Lineas " + tipo, numero, ++n, l);
    }

    // A pending note of party 1 with prompt-payment discount `descuentoPP` (per cent).
    void notaConDescuento(Lado lado, int32_t numero, float descuentoPP, const std::vector<L>& lineas) const
    {
        nota(lado, numero, 1, lineas);
        empresa->bd().execute("UPDATE [Cabecera " + TipoNotas(lado) + "] SET [Descuento PP]=? WHERE [Numero]=?",
                              {db::Variant(descuentoPP), db::Variant(numero)});
    }

    // A field typed and left, with the name the window's look-up puts beside a code.
    static void dejar(Facturar& c, int indice, const QString& texto)
    {
        c.cambiarCampo(indice, texto);
        if (indice == 4)
            c.ponerNombre(4, TextoCodigo(c.tablaTercero(), db::Variant(ValLargo(texto)), "Razon Social", false, true));
        if (indice == 8)
            c.ponerNombre(8, TextoCodigo("Formas de Pago", db::Variant(ValLargo(texto)), "Nombre", false, true));
        c.campoDejado(indice);
    }

    // A new invoice dated 31-01-2024 for party `tercero`, whose pending notes are then listed, with payment
    // method `forma` (the party's own when 0).
    static void preparar(Facturar& c, int32_t tercero, int32_t forma = 7)
    {
        c.anadir();
        dejar(c, 1, QStringLiteral("31-01-2024"));
        dejar(c, 4, QString::number(tercero));
        if (forma != 0)
            dejar(c, 8, QString::number(forma));
    }

    // The numbers listed in a grid, in order.
    static QStringList numeros(const std::vector<conversion::FilaAlbaran>& filas)
    {
        QStringList s;
        for (const conversion::FilaAlbaran& f : filas)
            s << f[0];
        return s;
    }

    // The notes moved into the selection one by one, in the order given.
    static void elegir(Facturar& c, const std::vector<int32_t>& notas)
    {
        for (int32_t n : notas) {
            const int fila = int(numeros(c.disponibles()).indexOf(QString::number(n))) + 1;
            ASSERT_GE(fila, 1) << "note " << n << " is not listed";
            c.elegirDisponible(fila);
            c.agregar();
        }
    }

    // The rows of the schedule preview: "num vencimiento importe estado".
    static QStringList plazos(const Facturar& c)
    {
        QStringList s;
        for (const facturas::Plazo& p : c.plazos())
            s << QStringList{p.numero, p.vencimiento, p.importe, p.estado}.join(' ');
        return s;
    }

    // The marks of a note: "Facturado:Documento".
    QString marca(Lado lado, int32_t numero) const
    {
        return filas("SELECT [Facturado], [Documento] FROM [Cabecera " + TipoNotas(lado) + "] WHERE [Numero]=?",
                     {db::Variant(numero)})
            .join(',');
    }
};
