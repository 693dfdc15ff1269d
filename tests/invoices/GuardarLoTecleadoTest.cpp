#include "calculations/TotalDocumento.h"
#include "conversion/ui/VentanaFacturarAlbaranes.h"
#include "documents/ControlesVentana.h"
#include "documents/ui/RejillaLineas.h"
#include "documents/ui/frmDocCompras.h"
#include "documents/ui/frmDocVentas.h"
#include "invoices/EmpresaFacturas.h"
#include "invoices/ui/frmFacCompras.h"
#include "invoices/ui/frmFacVentas.h"
#include "platform/ui/Respuestas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

#include <functional>

using namespace documentos;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

using namespace controles_ventana;

// A save takes what was typed: the windows offscreen, a value typed into a field and saved at once, the focus still
// in the field, and what the file then holds.
class GuardarLoTecleadoTest : public EmpresaFacturas
{
protected:
    template <class V> static std::unique_ptr<V> ventana(const QString& tipo) { return ventanaActiva<V>(tipo); }

    // A new sales invoice of 31-01-2024 for customer 2 with payment method 2 and one line typed in the grid.
    std::unique_ptr<frmFacVentas> nuevaFactura()
    {
        auto v = ventana<frmFacVentas>("Facturas de Venta");
        QTest::keyClick(v.get(), Qt::Key_D, Qt::ControlModifier);
        teclear(bdCampo(v.get(), 1), "31-01-2024");
        teclear(bdCampo(v.get(), 4), "2");
        teclear(bdCampo(v.get(), 8), "2");
        lineaEnRejilla(v.get(), "A1", "12,35");
        return v;
    }

    // An article typed into the first row and its price confirmed.
    static void lineaEnRejilla(QWidget* v, const char* articulo, const char* precio)
    {
        auto* rejilla = control<RejillaLineas>(v, "gridArticulos");
        rejilla->setFocus();
        QTest::keyClicks(rejilla, QString(QChar(articulo[0])));
        QTest::keyClicks(rejilla->editor(), QString::fromUtf8(articulo + 1));
        QTest::keyClick(rejilla->editor(), Qt::Key_Return);
        QTest::keyClicks(rejilla, QString(QChar(precio[0])));
        QTest::keyClicks(rejilla->editor(), QString::fromUtf8(precio + 1));
        QTest::keyClick(rejilla->editor(), Qt::Key_Return);
    }

    // `texto` typed over field `indice`, and Ctrl+G with the focus still there.
    static void escribirYGuardar(QWidget* v, int indice, const QString& texto)
    {
        QLineEdit* campo = bdCampo(v, indice);
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_G, Qt::ControlModifier);
    }

public:
    db::Variant factura(const char* campo) const { return leer("Cabecera Facturas de Venta", db::Variant(1), campo); }
    QStringList recibos() const
    {
        return filas("SELECT [Vencimiento], [Importe] FROM [Recibos de Clientes] WHERE [Factura]=1 "
                     "ORDER BY [Numero Recibo]");
    }
    QString sumaRecibos() const
    {
        float suma = 0;
        for (const QString& r : recibos())
            suma += ValSimple(r.section(':', 1));
        return Formato(db::Variant(suma), gTipoMoneda);
    }
};

} // namespace

TEST_F(GuardarLoTecleadoTest, CtrlGTakesTheFieldStillBeingTyped)
{
    const struct
    {
        const char* caso;
        int indice;
        const char* texto;
        std::function<void(GuardarLoTecleadoTest&)> comprobar;
    } casos[] = {
        {"a prompt-payment percentage: the header and the receipts of the new total", 20, "2,5",
         [](GuardarLoTecleadoTest& t) {
             EXPECT_EQ(t.factura("Descuento PP").toSingle(), 2.5f);
             // 12,35 less 2,5 % at 21 %
             EXPECT_EQ(TotalDocumento(1, "Facturas de Venta", QString(), "Total"), "14,57");
             EXPECT_EQ(t.sumaRecibos(), "14,57");
         }},
        {"a payment method: its schedule", 8, "3",
         [](GuardarLoTecleadoTest& t) {
             EXPECT_EQ(t.recibos(), (QStringList{"31-01-2024:7,47", "01-03-2024:7,47"}));
         }},
        {"a date: the schedule from it", 1, "15-02-2024",
         [](GuardarLoTecleadoTest& t) {
             EXPECT_EQ(Formato(t.factura("Fecha")), "15-02-2024");
             EXPECT_EQ(t.recibos().front(), "16-03-2024:5,98");
         }},
        {"a short date, rewritten before it is stored", 1, "150324",
         [](GuardarLoTecleadoTest& t) { EXPECT_EQ(Formato(t.factura("Fecha")), "15-03-2024"); }},
        {"a customer retyped: the new customer's name, address, discount and schedule", 4, "1",
         [](GuardarLoTecleadoTest& t) {
             EXPECT_EQ(t.factura("Razon Social").texto(), "García");
             EXPECT_EQ(t.factura("Domicilio").texto(), "Mayor 1");
             EXPECT_EQ(t.factura("Descuento PP").toSingle(), 2.0f);
             EXPECT_EQ(t.factura("Forma de Pago").toLong(), 1);
             EXPECT_EQ(t.sumaRecibos(), TotalDocumento(1, "Facturas de Venta", QString(), "Total"));
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto v = nuevaFactura();
        escribirYGuardar(v.get(), c.indice, QString::fromUtf8(c.texto));
        EXPECT_TRUE(bdCampo(v.get(), c.indice)->hasFocus()) << "the focus stays where it was";
        EXPECT_TRUE(Respuestas::textos().isEmpty()) << Respuestas::textos().join('|').toStdString();
        ASSERT_EQ(empresa->contar("Cabecera Facturas de Venta"), 1);
        // what the window shows is what the file holds
        EXPECT_EQ(control<QLabel>(v.get(), "etiImportes_8")->text(),
                  TotalDocumento(1, "Facturas de Venta", QString(), "Total"));
        c.comprobar(*this);
        v.reset();
        for (const char* tabla : {"Cabecera Facturas de Venta", "Lineas Facturas de Venta", "Recibos de Clientes"})
            empresa->bd().execute(QStringLiteral("DELETE FROM [%1]").arg(tabla));
        Respuestas::limpiar();
    }
}

// A customer code typed over a stored invoice and saved at once: the receipts are shared out from the total the
// new customer's discount gives, the one stored and shown, and name that customer.
TEST_F(GuardarLoTecleadoTest, ACustomerRetypedOverAStoredInvoiceGivesTheReceiptsOfItsNewTotal)
{
    empresa->bd().execute("UPDATE [Clientes] SET [Forma de Pago]=2, [Impuestos]='' WHERE [Codigo]=1");
    empresa->insertar("Clientes", {{"Codigo", 3}, {"Razon Social", "Ruiz"}, {"Forma de Pago", 2}});
    auto v = ventana<frmFacVentas>("Facturas de Venta");
    QTest::keyClick(v.get(), Qt::Key_D, Qt::ControlModifier);
    teclear(bdCampo(v.get(), 1), "31-01-2024");
    teclear(bdCampo(v.get(), 4), "1");
    lineaEnRejilla(v.get(), "A1", "104,30");
    QTest::keyClick(v.get(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(sumaRecibos(), "123,67") << "García's 2 %";

    escribirYGuardar(v.get(), 4, "3");
    EXPECT_TRUE(Respuestas::textos().isEmpty()) << Respuestas::textos().join('|').toStdString();
    EXPECT_EQ(factura("Razon Social").texto(), "Ruiz");
    const QString total = TotalDocumento(1, "Facturas de Venta", QString(), "Total");
    EXPECT_EQ(total, "126,20");
    EXPECT_EQ(control<QLabel>(v.get(), "etiImportes_8")->text(), total);
    EXPECT_EQ(recibos(), (QStringList{"01-03-2024:50,48", "31-03-2024:37,86", "30-04-2024:37,86"}));
    EXPECT_EQ(filas("SELECT DISTINCT [Cliente] FROM [Recibos de Clientes]"), QStringList{"3"});
    EXPECT_EQ(filasLista(v.get(), "lvRecibos").size(), 3);
    EXPECT_EQ(control<QLabel>(v.get(), "etiImportes_9")->text(), total);
    EXPECT_EQ(control<QLabel>(v.get(), "etiImportes_10")->text(), "0,00") << "Pte. Cobro";
}

// The customer typed again as another text of the same code ("002" over "2") and saved at once: the same customer,
// whose invoice keeps its own data and its receipts as they were, each with its number and what was written on it.
TEST_F(GuardarLoTecleadoTest, TheSameCustomerTypedAnotherWayKeepsTheInvoiceAndItsReceipts)
{
    auto v = nuevaFactura();
    QTest::keyClick(v.get(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(recibos().size(), 3);
    empresa->bd().execute("UPDATE [Recibos de Clientes] SET [Cuenta]='1234567890', [Observaciones]='domiciliado' "
                          "WHERE [Numero Recibo]=2");
    const QString consulta = "SELECT [Numero Recibo], [Cliente], [Vencimiento], [Importe], [Cuenta], [Observaciones] "
                             "FROM [Recibos de Clientes] ORDER BY [Numero Recibo]";
    const QStringList antes = filas(consulta);

    escribirYGuardar(v.get(), 4, "002");
    EXPECT_TRUE(Respuestas::textos().isEmpty()) << Respuestas::textos().join('|').toStdString();
    EXPECT_EQ(factura("Cliente").toLong(), 2);
    EXPECT_EQ(factura("Forma de Pago").toLong(), 2) << "the invoice's own payment method, not the customer's";
    EXPECT_EQ(filas(consulta), antes);
}

TEST_F(GuardarLoTecleadoTest, ARefusedValueSavesNothingAndKeepsTheFocus)
{
    auto v = nuevaFactura();
    Respuestas::encolar(Respuesta::Aceptar);
    escribirYGuardar(v.get(), 1, "99x");
    EXPECT_EQ(Respuestas::textos(), QStringList{"Fecha incorrecta."});
    EXPECT_EQ(empresa->contar("Cabecera Facturas de Venta"), 0);
    EXPECT_EQ(bdCampo(v.get(), 1)->text(), "99x");
    EXPECT_TRUE(bdCampo(v.get(), 1)->hasFocus());
    // the toolbar's button takes what was typed the same way
    bdCampo(v.get(), 1)->selectAll();
    QTest::keyClicks(bdCampo(v.get(), 1), "010224");
    boton(v.get(), "guardar")->trigger();
    EXPECT_EQ(Formato(factura("Fecha")), "01-02-2024");
    EXPECT_EQ(Respuestas::textos().size(), 1) << "the value taken is not checked again when the field is left";
    // an open cell editor is taken too
    auto* rejilla = control<RejillaLineas>(v.get(), "gridArticulos");
    rejilla->setFocus();
    rejilla->setCurrentIndex(rejilla->model()->index(0, ColCantidad));
    QTest::keyClicks(rejilla, "3");
    ASSERT_TRUE(rejilla->editor()->isVisible());
    QTest::keyClick(rejilla->editor(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(lineasGuardadas(Lado::Venta, 1), (QStringList{"1:A1:3:12,35"}));
    EXPECT_TRUE(rejilla->hasFocus());
}

// The prompt-payment box of the document and invoice editors refuses a discount beyond 100 % typed and saved at once:
// the message, the box back to what it held and still focused, nothing stored; the discount typed then is saved.
TEST_F(GuardarLoTecleadoTest, APromptPaymentDiscountBeyondTheWholeIsRefusedInItsBox)
{
    const struct
    {
        const char* tipo;
        std::function<std::unique_ptr<QWidget>()> abrir;
        const char* antes; // the party's discount
    } editores[] = {
        {"Albaranes de Venta", [] { return ventana<frmDocVentas>("Albaranes de Venta"); }, "2,00"},
        {"Facturas de Venta", [] { return ventana<frmFacVentas>("Facturas de Venta"); }, "2,00"},
        {"Albaranes de Compra", [] { return ventana<frmDocCompras>("Albaranes de Compra"); }, "3,00"},
        {"Facturas de Compra", [] { return ventana<frmFacCompras>("Facturas de Compra"); }, "3,00"},
    };
    for (const auto& e : editores) {
        SCOPED_TRACE(e.tipo);
        auto v = e.abrir();
        QTest::keyClick(v.get(), Qt::Key_D, Qt::ControlModifier);
        teclear(bdCampo(v.get(), 1), "31-01-2024");
        teclear(bdCampo(v.get(), 4), "1");
        lineaEnRejilla(v.get(), "A1", "200");
        ASSERT_EQ(bdCampo(v.get(), 20)->text(), e.antes);
        Respuestas::encolar(Respuesta::Aceptar);
        escribirYGuardar(v.get(), 20, "150");
        EXPECT_EQ(Respuestas::textos(), QStringList{"El descuento no puede pasar del 100 %."});
        Respuestas::limpiar();
        EXPECT_EQ(bdCampo(v.get(), 20)->text(), e.antes);
        EXPECT_TRUE(bdCampo(v.get(), 20)->hasFocus());
        EXPECT_EQ(empresa->contar(QStringLiteral("Cabecera ") + e.tipo), 0);
        escribirYGuardar(v.get(), 20, "5");
        EXPECT_EQ(Respuestas::textos(), QStringList());
        EXPECT_EQ(leer(QStringLiteral("Cabecera ") + e.tipo, db::Variant(1), "Descuento PP").toSingle(), 5.0f);
    }
}

// A discount beyond 100 % that a stored record brings (an older file, or the data import, which copies rows) is never
// stored by a document or invoice editor: the party's percentage is not taken, its box shows none (0) and takes the
// focus, with the one message, which names the party's record and says it was not copied; a stored document's
// percentage or line discount refuses Ctrl+G with the message and the focus on its box or its cell, and nothing is
// written until it is mended.
TEST_F(GuardarLoTecleadoTest, ADiscountBeyondTheWholeFromAStoredRecordIsNeverStored)
{
    const QStringList rechazo{"El descuento no puede pasar del 100 %."};
    const struct
    {
        const char* tipo;
        std::function<std::unique_ptr<QWidget>()> abrir;
        const char* tercero;
        const char* ficha; // the record the message names
    } editores[] = {
        {"Albaranes de Venta", [] { return ventana<frmDocVentas>("Albaranes de Venta"); }, "Clientes", "cliente"},
        {"Facturas de Venta", [] { return ventana<frmFacVentas>("Facturas de Venta"); }, "Clientes", "cliente"},
        {"Pedidos a Proveedores", [] { return ventana<frmDocCompras>("Pedidos a Proveedores"); }, "Proveedores",
         "proveedor"},
        {"Facturas de Compra", [] { return ventana<frmFacCompras>("Facturas de Compra"); }, "Proveedores", "proveedor"},
    };
    for (const auto& e : editores) {
        SCOPED_TRACE(e.tipo);
        const QString cabecera = QStringLiteral("Cabecera ") + e.tipo;
        const QString lineas = QStringLiteral("Lineas ") + e.tipo;
        empresa->bd().execute(QStringLiteral("UPDATE [%1] SET [Descuento PP]=150 WHERE [Codigo]=1").arg(e.tercero));
        auto v = e.abrir();
        QTest::keyClick(v.get(), Qt::Key_D, Qt::ControlModifier);
        teclear(bdCampo(v.get(), 1), "31-01-2024");
        Respuestas::encolar(Respuesta::Aceptar);
        teclear(bdCampo(v.get(), 4), "1");
        EXPECT_EQ(Respuestas::textos(),
                  QStringList{"El descuento no puede pasar del 100 %. Lo pasa el de la ficha del " +
                              QString::fromUtf8(e.ficha) + " 1, que no se ha copiado."});
        Respuestas::limpiar();
        EXPECT_EQ(bdCampo(v.get(), 20)->text(), "0,00");
        EXPECT_TRUE(bdCampo(v.get(), 20)->hasFocus());
        lineaEnRejilla(v.get(), "A1", "200");
        QTest::keyClick(v.get(), Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(Respuestas::textos().isEmpty()) << Respuestas::textos().join('|').toStdString();
        Respuestas::limpiar();
        ASSERT_EQ(empresa->contar(cabecera), 1);
        EXPECT_EQ(leer(cabecera, db::Variant(1), "Descuento PP").toSingle(), 0.0f);

        const struct
        {
            const char* que;
            QString sql;
            const char* fecha;    // the change saved
            const char* enmienda; // typed into the box, or into the line's discount cell
        } guardados[] = {
            {"its percentage", "UPDATE [" + cabecera + "] SET [Descuento PP]=150", "01-02-2024", "5"},
            {"a line's", "UPDATE [" + lineas + "] SET [Descuento]=150", "02-02-2024", "10"},
        };
        for (const auto& g : guardados) {
            SCOPED_TRACE(g.que);
            empresa->bd().execute(g.sql);
            const QString fecha = Formato(leer(cabecera, db::Variant(1), "Fecha"));
            boton(v.get(), "primero")->trigger(); // read again as stored
            Respuestas::encolar(Respuesta::Aceptar);
            escribirYGuardar(v.get(), 1, g.fecha);
            EXPECT_EQ(Respuestas::textos(), rechazo);
            Respuestas::limpiar();
            EXPECT_EQ(Formato(leer(cabecera, db::Variant(1), "Fecha")), fecha);
            auto* rejilla = control<RejillaLineas>(v.get(), "gridArticulos");
            if (*g.enmienda == '5') {
                EXPECT_TRUE(bdCampo(v.get(), 20)->hasFocus());
                escribirYGuardar(v.get(), 20, g.enmienda);
            } else {
                EXPECT_TRUE(rejilla->hasFocus());
                EXPECT_EQ(rejilla->currentIndex().row(), 0);
                EXPECT_EQ(rejilla->currentIndex().column(), int(ColDescuento));
                QTest::keyClicks(rejilla, QString(QChar(g.enmienda[0])));
                QTest::keyClicks(rejilla->editor(), QString::fromUtf8(g.enmienda + 1));
                QTest::keyClick(rejilla->editor(), Qt::Key_G, Qt::ControlModifier);
            }
            EXPECT_TRUE(Respuestas::textos().isEmpty()) << Respuestas::textos().join('|').toStdString();
            Respuestas::limpiar();
            EXPECT_EQ(Formato(leer(cabecera, db::Variant(1), "Fecha")), g.fecha);
        }
        EXPECT_EQ(leer(cabecera, db::Variant(1), "Descuento PP").toSingle(), 5.0f);
        EXPECT_EQ(leer(lineas, db::Variant(1), "Descuento").toSingle(), 10.0f);
        v.reset();
        empresa->bd().execute(QStringLiteral("UPDATE [%1] SET [Descuento PP]=2 WHERE [Codigo]=1").arg(e.tercero));
    }
}

TEST_F(GuardarLoTecleadoTest, TheDocumentAndInvoicingWindowsTakeWhatWasTypedToo)
{
    // a delivery note's prompt-payment amount typed and saved by the toolbar's button: the percentage it makes
    auto d = ventana<frmDocVentas>("Albaranes de Venta");
    QTest::keyClick(d.get(), Qt::Key_D, Qt::ControlModifier);
    teclear(bdCampo(d.get(), 4), "1");
    lineaEnRejilla(d.get(), "A1", "200");
    bdCampo(d.get(), 21)->setFocus();
    bdCampo(d.get(), 21)->selectAll();
    QTest::keyClicks(bdCampo(d.get(), 21), "5");
    boton(d.get(), "guardar")->trigger();
    EXPECT_EQ(leer("Cabecera Albaranes de Venta", db::Variant(1), "Descuento PP").toSingle(), 2.5f);

    // the invoicing of a customer's notes: a payment method typed and saved at once gives its schedule
    albaran(Lado::Venta, 4, QDate(2024, 1, 10), 0, {{"A1", "1", "100"}});
    empresa->bd().execute("UPDATE [Cabecera Albaranes de Venta] SET [Facturado]=No, [Documento]=''");
    VentanaFacturarAlbaranes f(Lado::Venta);
    f.setProperty("NombreDocumento", "Facturas de Venta");
    f.show();
    QApplication::setActiveWindow(&f);
    QTest::keyClick(&f, Qt::Key_D, Qt::ControlModifier);
    teclear(bdCampo(&f, 1), "31-01-2024");
    teclear(bdCampo(&f, 4), "1");
    auto* disponibles = control<QTableWidget>(&f, "gridAlbaranesDisponibles");
    ASSERT_EQ(disponibles->rowCount(), 2) << "the delivery note saved above, and note 4";
    disponibles->setFocus();
    disponibles->setCurrentCell(1, 0);
    QTest::keyClick(disponibles, Qt::Key_Return);
    ASSERT_EQ(control<QTableWidget>(&f, "gridAlbaranesSeleccionados")->rowCount(), 1);
    f.findChild<QComboBox*>("comOpcionesImpresion")->setCurrentText("No");
    Respuestas::encolar(Respuesta::Aceptar);
    escribirYGuardar(&f, 8, "3");
    EXPECT_EQ(Respuestas::textos().back(), "Factura nº 1 creada correctamente.");
    EXPECT_EQ(recibos(), (QStringList{"31-01-2024:60,5", "01-03-2024:60,5"}));
}

// The number a window proposed after "Este número ya existe." is a proposal like any other: another copy stores a
// document under it, and Ctrl+G with the focus in the number box, where the refusal put it, stores the window's
// document under the next free number and says so; the document another copy stored is never brought up in its place.
TEST_F(GuardarLoTecleadoTest, CtrlGInTheNumberBoxAfterARefusedNumberStoresTheDocumentOnScreen)
{
    const struct
    {
        const char* tipo;
        std::function<std::unique_ptr<QWidget>()> abrir;
        Lado lado;
        bool factura;
        const char* otro;
    } editores[] = {
        {"Presupuestos de Venta", [] { return ventana<frmDocVentas>("Presupuestos de Venta"); }, Lado::Venta, false,
         "otro presupuesto"},
        {"Albaranes de Venta", [] { return ventana<frmDocVentas>("Albaranes de Venta"); }, Lado::Venta, false,
         "otro albarán de venta"},
        {"Facturas de Venta", [] { return ventana<frmFacVentas>("Facturas de Venta"); }, Lado::Venta, true,
         "otra factura de venta"},
        {"Pedidos a Proveedores", [] { return ventana<frmDocCompras>("Pedidos a Proveedores"); }, Lado::Compra, false,
         "otro pedido a proveedor"},
        {"Albaranes de Compra", [] { return ventana<frmDocCompras>("Albaranes de Compra"); }, Lado::Compra, false,
         "otro albarán de compra"},
        {"Facturas de Compra", [] { return ventana<frmFacCompras>("Facturas de Compra"); }, Lado::Compra, true,
         "otra factura de compra"},
    };
    for (const auto& e : editores) {
        SCOPED_TRACE(e.tipo);
        const QString tipo = QString::fromUtf8(e.tipo);
        // the other copy's editor: a new document of party 1 with a line of A2, under `numero` (empty: its proposal)
        std::unique_ptr<ControladorDocumento> otra = editor(tipo, e.lado, e.factura);
        const auto guardarOtra = [&](const QString& numero) {
            nuevoDe(*otra, 1);
            if (!numero.isEmpty())
                otra->cambiarCampo(0, numero);
            lineas_prueba::EnPantalla(*otra, {{"A2", "1", "10"}});
            ASSERT_EQ(otra->guardar(), ResultadoGuardar::Guardado);
        };
        auto v = e.abrir();
        QTest::keyClick(v.get(), Qt::Key_D, Qt::ControlModifier);
        teclear(bdCampo(v.get(), 0), "9");
        teclear(bdCampo(v.get(), 4), "1");
        lineaEnRejilla(v.get(), "A1", "10");
        guardarOtra("9");
        Respuestas::encolar(Respuesta::Aceptar);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(Respuestas::textos(), QStringList{"Este número ya existe."});
        Respuestas::limpiar();
        EXPECT_EQ(bdCampo(v.get(), 0)->text(), "10");
        ASSERT_TRUE(bdCampo(v.get(), 0)->hasFocus());
        guardarOtra(QString());
        ASSERT_EQ(otra->campo(0), "10");

        Respuestas::encolar(Respuesta::Aceptar);
        QTest::keyClick(bdCampo(v.get(), 0), Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(Respuestas::textos(), QStringList{"El nº 10 lo ha tomado " + QString::fromUtf8(e.otro) +
                                                    " mientras tanto.\nSe ha guardado con el nº 11."});
        Respuestas::limpiar();
        EXPECT_EQ(bdCampo(v.get(), 0)->text(), "11");
        EXPECT_EQ(filas("SELECT DISTINCT [Numero], [Articulo] FROM [Lineas " + tipo + "] ORDER BY [Numero]"),
                  (QStringList{"9:A2", "10:A2", "11:A1"}));
    }
}
