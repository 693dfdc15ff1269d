#include "calculations/TotalDocumento.h"
#include "conversion/EmpresaFacturar.h"
#include "invoices/ControladorFactura.h"
#include "platform/ui/Respuestas.h"

#include <cmath>

using namespace documentos;
using namespace facturas;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// Invoices at the limit of what the program takes, 10.000.000,00, for customer 2 (no RE, no prompt-payment discount)
// with payment method 8: three receipts of 33,33, 33,33 and 33,34 %.
class LimiteImportesTest : public EmpresaFacturar
{
protected:
    LimiteImportesTest() { formaPago(8, {{30, 33.33f}, {60, 33.33f}, {90, 33.34f}}); }

    static QString Rechazo()
    {
        return QStringLiteral("El importe es demasiado grande para un documento: no puede pasar de 10.000.000,00.");
    }

    // A new sales invoice of customer 2 with payment method 8 and one line at `iva`, its quantity and price typed into
    // their cells as a clerk types them.
    static std::unique_ptr<ControladorFactura> Factura(const char* cantidad, const char* precio, const char* iva)
    {
        auto f = abrir(Lado::Venta);
        nueva(*f, 2, {{"", "1", "1", "0", iva}});
        campo(*f, 8, "8");
        Teclear(*f, ColCantidad, cantidad);
        Teclear(*f, ColPrecio, precio);
        return f;
    }

    static void Teclear(ControladorFactura& f, int columna, const char* texto)
    {
        LineasDocumento& l = f.lineas();
        l.irA(1, columna);
        l.teclaRejilla(QChar(u'1').unicode());
        l.escribirEditor(QString::fromLatin1(texto));
        l.tecla_editor(kTeclaIntro);
    }

    // The receipts of a sales invoice in their order, in the money format, as they are stored.
    QStringList recibos(int32_t factura) const
    {
        db::Recordset rs = empresa->bd().openRecordset(
            "SELECT [Importe] FROM [Recibos de Clientes] WHERE [Factura]=? ORDER BY [Orden]",
            db::TipoRecordset::Snapshot, {db::Variant(factura)});
        QStringList s;
        for (; !rs.eof(); rs.moveNext())
            s << Formato(rs.field(0), gTipoMoneda);
        return s;
    }

    static long long Centimos(const QString& importe) { return std::llround(ValDoble(importe) * 100); }
    // The figures added up, in cents.
    static long long Centimos(const QStringList& importes)
    {
        long long suma = 0;
        for (const QString& i : importes)
            suma += Centimos(i);
        return suma;
    }
};

} // namespace

// Up to the limit an invoice's receipts add up to its TOTAL, each stored as it was shown: a Single keeps every euro of
// them. The invoice of 842.856.414,11 at 21 %, whose TOTAL a Single made 1.019.856.256,00 and whose receipts came 32,00
// short of it, is refused in its cell, as is every line or TOTAL beyond the limit; the cell gets its figure back and
// the invoice is stored as it stood.
TEST_F(LimiteImportesTest, AnInvoicesReceiptsAddUpToItsTotalAtEverySizeItTakes)
{
    const struct
    {
        const char* caso;
        const char* cantidad;
        const char* precio;
        const char* iva;
        const char* total;
        QStringList recibos;
    } tomadas[] = {
        {"a TOTAL of the limit at 21 %",
         "1",
         "8264462,81",
         "21",
         "10.000.000,00",
         {"3.333.000,00", "3.333.000,00", "3.334.000,00"}},
        {"a euro under it, exempt",
         "1",
         "9999999",
         "0",
         "9.999.999,00",
         {"3.333.000,00", "3.333.000,00", "3.333.999,00"}},
        {"half a euro under it, rounded once to the euro",
         "1",
         "9999999,5",
         "0",
         "10.000.000,00",
         {"3.333.000,00", "3.333.000,00", "3.334.000,00"}},
        {"a return of the limit",
         "-1",
         "10000000",
         "0",
         "-10.000.000,00",
         {"-3.333.000,00", "-3.333.000,00", "-3.334.000,00"}},
    };
    for (const auto& c : tomadas) {
        SCOPED_TRACE(c.caso);
        auto f = Factura(c.cantidad, c.precio, c.iva);
        EXPECT_TRUE(Respuestas::mostrados().isEmpty());
        EXPECT_EQ(f->totales().importes[8], c.total);
        EXPECT_EQ(f->sumaPlazos().suma, c.total);
        const int32_t numero = ValLargo(f->campo(0));
        ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
        EXPECT_EQ(TotalDocumento(numero, "Facturas de Venta", QString(), "Total"), c.total);
        const QStringList guardados = recibos(numero);
        EXPECT_EQ(guardados, c.recibos);
        EXPECT_EQ(Centimos(guardados), Centimos(c.total));
    }

    const struct
    {
        const char* caso;
        const char* cantidad;
        const char* precio;
        const char* iva;
    } rechazadas[] = {
        {"the invoice of 842.856.414,11", "1", "842856414,11", "21"},
        {"a TOTAL a euro beyond the limit", "1", "8264463,64", "21"},
        {"the limit at 21 %", "1", "10000000", "21"},
        {"a line half a euro beyond it", "1", "10000000,5", "0"},
        {"two of five million and a euro", "2", "5000000,5", "0"},
        {"a return beyond it", "-1", "10000001", "0"},
    };
    for (const auto& c : rechazadas) {
        SCOPED_TRACE(c.caso);
        Respuestas::limpiar();
        auto f = abrir(Lado::Venta);
        nueva(*f, 2, {{"", "1", "1000", "0", c.iva}});
        campo(*f, 8, "8");
        Teclear(*f, ColCantidad, c.cantidad);
        const QString total = f->totales().importes[8];
        Respuestas::encolar(Respuesta::Aceptar);
        Teclear(*f, ColPrecio, c.precio);
        EXPECT_EQ(Respuestas::textos(), QStringList{Rechazo()});
        EXPECT_EQ(f->lineas().celda(1, ColPrecio), "1.000,00");
        EXPECT_EQ(f->totales().importes[8], total);
        const int32_t numero = ValLargo(f->campo(0));
        ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
        EXPECT_EQ(TotalDocumento(numero, "Facturas de Venta", QString(), "Total"), total);
        EXPECT_EQ(Centimos(recibos(numero)), Centimos(total));
    }
}

// The invoicing of delivery notes makes no invoice beyond the limit either: notes that come to more are refused and
// nothing is written; up to it the invoice and its receipts add up.
TEST_F(LimiteImportesTest, DeliveryNotesThatComeToMoreThanTheLimitAreNotInvoiced)
{
    nota(Lado::Venta, 1, 2, {{"A1", "1", "6000000", "0", "0"}});
    nota(Lado::Venta, 2, 2, {{"A1", "1", "4000001", "0", "0"}});
    nota(Lado::Venta, 3, 2, {{"A1", "1", "3999999", "0", "0"}});
    const QStringList antes = filas("SELECT [Numero] FROM [Cabecera Facturas de Venta]");
    auto c = facturar(Lado::Venta);
    preparar(*c, 2, 8);
    Respuestas::encolar(Respuesta::Aceptar);
    elegir(*c, {1, 2});
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_TRUE(Respuestas::textos()[0].contains(Rechazo())) << Respuestas::textos()[0].toStdString();
    Respuestas::limpiar();
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(c->guardar(), ResultadoGuardar::Fallido); // rolled back and reported
    EXPECT_TRUE(Respuestas::textos().value(0).contains(Rechazo()));
    EXPECT_EQ(filas("SELECT [Numero] FROM [Cabecera Facturas de Venta]"), antes);
    EXPECT_EQ(marca(Lado::Venta, 1), "No:");

    Respuestas::limpiar();
    c->quitarTodos();
    elegir(*c, {1, 3});
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());
    EXPECT_EQ(c->importe(8), "9.999.999,00");
    const int32_t numero = ValLargo(c->campo(0));
    Respuestas::encolar(Respuesta::No); // not printed
    ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
    EXPECT_EQ(recibos(numero), (QStringList{"3.333.000,00", "3.333.000,00", "3.333.999,00"}));
}

// A figure typed into a header box that takes an invoice beyond the limit is refused as a price is refused in its cell:
// the box gets back the figure it had and the totals theirs, and the invoice is stored as it stood. Lines of 4.000.000,
// 4.000.000 and 1.000.000 at 21 % come to 5.445.000,00 at a prompt payment of 50 % and to 10.890.000,00 at none;
// 9.540.000,00 at none with 15 % withheld. A party whose discount would take the invoice beyond it is taken without its
// discount; a figure that keeps the invoice within it is taken.
TEST_F(LimiteImportesTest, AHeaderFigureBeyondTheLimitGivesItsBoxAndTheTotalsBack)
{
    const struct
    {
        const char* caso;
        const char* porcentaje; // the prompt payment and the withholding typed first
        const char* retencion;
        int campo; // then typed into
        const char* tecleado;
        int rechazado; // the box given back; -1 taken
        const char* total;
    } casos[] = {
        {"no prompt payment", "50", "0", 20, "0", 20, "5.445.000,00"},
        {"no prompt-payment amount", "50", "0", 21, "0", 21, "5.445.000,00"},
        {"nothing withheld", "0", "15", 27, "0", 27, "9.540.000,00"},
        {"García's 2 %", "50", "0", 4, "1", 20, "5.445.000,00"},
        {"10 %, within it", "50", "0", 20, "10", -1, "9.801.000,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Respuestas::limpiar();
        auto f = abrir(Lado::Venta);
        nueva(*f, 2, {});
        campo(*f, 8, "8");
        campo(*f, 20, c.porcentaje);
        campo(*f, 27, c.retencion);
        EnPantalla(*f,
                   {{"", "1", "4000000", "0", "21"}, {"", "1", "4000000", "0", "21"}, {"", "1", "1000000", "0", "21"}});
        ASSERT_TRUE(Respuestas::mostrados().isEmpty());
        const QString antes = f->campo(c.rechazado < 0 ? c.campo : c.rechazado);
        const QString porcentaje = f->campo(20);
        if (c.rechazado >= 0)
            Respuestas::encolar(Respuesta::Aceptar);
        if (c.campo == 4)
            tercero(*f, 1);
        else
            campo(*f, c.campo, c.tecleado);
        if (c.rechazado >= 0) {
            EXPECT_EQ(Respuestas::textos(), QStringList{Rechazo()});
            EXPECT_EQ(f->campoRechazado(), c.rechazado);
            EXPECT_EQ(f->campo(c.rechazado), antes);
            EXPECT_EQ(f->campo(20), porcentaje);
        } else {
            EXPECT_TRUE(Respuestas::mostrados().isEmpty());
            EXPECT_EQ(f->campoRechazado(), -1);
        }
        EXPECT_EQ(f->totales().importes[8], c.total);
        EXPECT_EQ(f->sumaPlazos().suma, c.total);
        const int32_t numero = ValLargo(f->campo(0));
        ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
        EXPECT_EQ(TotalDocumento(numero, "Facturas de Venta", QString(), "Total"), c.total);
        EXPECT_EQ(Centimos(recibos(numero)), Centimos(c.total));
        EXPECT_EQ(Formato(leer("Cabecera Facturas de Venta", db::Variant(numero), "Descuento PP"), FormatoDescuento),
                  f->campo(20));
    }
}
