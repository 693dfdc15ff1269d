#include "calculations/TotalDocumento.h"
#include "cashclose/CierreCaja.h"
#include "documents/ControlesVentana.h"
#include "invoices/ui/VentanasFacturas.h"
#include "platform/ui/Respuestas.h"
#include "support/PieImpreso.h"
#include "support/PrincipalPrueba.h"

#include "EmpresaCierre.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>

using namespace cierre_pruebas;
using namespace controles_ventana;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// The invoice a cash close made, in the sales invoice editor of the real main window.
class FacturaCierreTest : public EmpresaCierre
{
protected:
    void SetUp() override
    {
        EmpresaCierre::SetUp();
        entorno_ = std::make_unique<PrincipalPrueba>(empresa().carpeta(), [] { RegistrarVentanasFacturas(); });
    }
    void TearDown() override
    {
        entorno_.reset();
        EmpresaCierre::TearDown();
    }

    // Ventas > Facturas de Venta, which shows the last invoice.
    QWidget* AbrirFacturas() const
    {
        entorno_->principal->Ejecutar("mnuVenFacturas");
        PrincipalPrueba::Procesar();
        QMdiSubWindow* sub = entorno_->principal->areaMdi()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    static QString Cifra(QWidget* v, int i)
    {
        return control<QLabel>(v, QStringLiteral("etiImportes_%1").arg(i))->text();
    }
    // What the close wrote, every row of it.
    QStringList Guardado() const
    {
        QStringList filas;
        for (const char* tabla : {"Cabecera Facturas de Venta", "Lineas Facturas de Venta", "Recibos de Clientes",
                                  "Tickets en Facturas de Venta", "Cabecera Tickets de Venta"})
            filas << Filas(QStringLiteral("SELECT * FROM [%1]").arg(tabla));
        return filas;
    }

    std::shared_ptr<print::Grabacion> grabacion() const { return entorno_->grabacion; }

private:
    std::unique_ptr<PrincipalPrueba> entorno_;
};

} // namespace

// Two cash tickets of 6.000.000,00, each within the limit of 10.000.000,00, closed make an invoice of 12.000.000,00,
// beyond it. Opened in its editor it shows its own figures, without a word: its TOTAL, the receipts as stored, which
// add up to it, nothing left to collect, its tickets; it prints with that TOTAL. Only a change saved is refused, with
// the limit's message, nothing of it written and the change still on screen.
TEST_F(FacturaCierreTest, ACloseInvoiceBeyondTheLimitIsShownPrintedAndRefusedOnlyWhenAChangeIsSaved)
{
    Escribir({1, "Efectivo", {{"A1", 1, 6000000, 0, 2}}, 6000000.0f});
    Escribir({2, "Efectivo", {{"A1", 1, 6000000, 0, 2}}, 6000000.0f});
    const cierre::ResultadoCierre r = cierre::RealizarCierre(kTextoDia, cierre::CargarMovimientos(kDia));
    ASSERT_TRUE(r.facturaEfectivo);
    const int32_t factura = *r.facturaEfectivo;
    ASSERT_EQ(TotalDocumento(factura, "Facturas de Venta", QString(), "Total"), "12.000.000,00");
    // the receipts as the list shows them: number, due date, amount, state
    QStringList recibos;
    long long centimos = 0;
    for (db::Recordset rs = bd().openRecordset("SELECT [Numero Recibo], [Vencimiento], [Importe], [Estado] FROM "
                                               "[Recibos de Clientes] WHERE [Factura]=? ORDER BY [Orden]",
                                               db::TipoRecordset::Snapshot, {db::Variant(factura)});
         !rs.eof(); rs.moveNext()) {
        const QString importe = Formato(rs.field(2), gTipoMoneda);
        centimos += std::llround(ValDoble(importe) * 100);
        recibos << QStringList{Formato(rs.field(0)), Formato(rs.field(1)), importe, Formato(rs.field(3))}.join(u' ');
    }
    ASSERT_EQ(centimos, 1200000000);
    const QStringList guardado = Guardado();

    QWidget* v = AbrirFacturas();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(Respuestas::textos().isEmpty()) << Respuestas::textos().join(" / ").toStdString();
    ASSERT_EQ(bdCampo(v, 0)->text(), QString::number(factura));
    EXPECT_EQ(Cifra(v, 8), "12.000.000,00");
    long long pagina = 0;
    for (int i : {5, 14, 6, 7})
        pagina += std::llround(ValDoble(Cifra(v, i)) * 100);
    EXPECT_EQ(pagina, 1200000000) << "its base, exempt amount and taxes add up to it";
    EXPECT_EQ(filasLista(v, "lvRecibos"), recibos);
    EXPECT_EQ(Cifra(v, 9), "12.000.000,00");
    EXPECT_EQ(Cifra(v, 10), "0,00");
    EXPECT_EQ(filasLista(v, "lvTickets").size(), 2);
    if (qEnvironmentVariableIsSet("JURN_CAPTURAS"))
        v->window()->grab().save("/tmp/factura-cierre.png");
    EXPECT_TRUE(pruebas::TextosImpresos(*grabacion(), "Facturas de Venta", factura).contains("12.000.000,00"));

    auto* observaciones = control<QPlainTextEdit>(v, "bdCampo_5");
    observaciones->setFocus();
    QTest::keyClicks(observaciones, "Revisado");
    Respuestas::encolar(Respuesta::Aceptar);
    QTest::keyClick(v, Qt::Key_G, Qt::ControlModifier);
    PrincipalPrueba::Procesar();
    EXPECT_EQ(Respuestas::textos(),
              QStringList{"El importe es demasiado grande para un documento: no puede pasar de 10.000.000,00."});
    EXPECT_EQ(Guardado(), guardado);
    EXPECT_EQ(observaciones->toPlainText(), "Revisado");
    EXPECT_EQ(Cifra(v, 8), "12.000.000,00");
    EXPECT_EQ(Cifra(v, 10), "0,00");
}
