#include "pos/EmpresaTPV.h"
#include "calculations/TotalDocumento.h"
#include "pos/ui/frmTicketVentas.h"
#include "support/Escritorio.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

// A whole sale at the till on a real desktop, keys only and typed at a scanner's speed: the focus events of the
// window system arrive when they arrive, and the sale must come out the same.
namespace {

class VentaTPVTest : public EmpresaTPV
{
protected:
    static void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    }
    static void teclas(const QString& texto)
    {
        for (QChar ch : texto)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }
    static bool enfocado(const char* nombre)
    {
        return QTest::qWaitFor(
            [&] { return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == nombre; }, 60000);
    }
};

} // namespace

TEST_F(VentaTPVTest, AWholeSaleByKeysOnly)
{
    Pty& cajon = usarCajon();
    formatoTicket();
    frmTicketVentas v;
    v.setProperty("NombreDocumento", "Tickets de Venta");
    ASSERT_TRUE(escritorio::MostrarActiva(&v));
    ASSERT_TRUE(enfocado("bdCampo_4"));
    tecla(Qt::Key_Return);
    ASSERT_TRUE(enfocado("gridArticulos"));
    // two codes and a quantity typed without a pause: F9, the answer, the code
    teclas("A1\r");
    teclas("A2\r");
    dlg::Respuestas::encolar("3");
    tecla(Qt::Key_F9);
    teclas("SN\r");
    auto* total = v.findChild<QLabel*>("etiImportes_8");
    ASSERT_TRUE(QTest::qWaitFor([&] { return total->text() == "17,93"; }, 60000)) << total->text().toStdString();
    tecla(Qt::Key_F12);
    ASSERT_TRUE(enfocado("bdCampo_20"));
    dlg::Respuestas::encolar(dlg::Respuesta::Si); // ¿Finalizar el ticket?
    dlg::Respuestas::encolar(dlg::Respuesta::No); // ¿Seguir haciendo tickets?
    tecla(Qt::Key_Return);
    ASSERT_TRUE(enfocado("bdCampo_21"));
    tecla(Qt::Key_Return);
    ASSERT_TRUE(enfocado("comFormaPago"));
    tecla(Qt::Key_Return);
    ASSERT_TRUE(enfocado("bdCampo_22"));
    teclas("20");
    tecla(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tickets() == 1 && dlg::Respuestas::pendientes() == 0; }, 60000));
    EXPECT_EQ(lineasGuardadas(1), QStringList({"1:A1:1,00", "2:A2:1,00", "3:SN:3,00"}));
    EXPECT_EQ(TotalDocumento(1, "Tickets de Venta", "", "Total"), "17,93");
    EXPECT_EQ(ticket(1, "Entrega"), "20");
    EXPECT_EQ(v.findChild<QLabel*>("etiImportes_9")->text(), "2,07");
    EXPECT_EQ(v.findChild<QLabel*>("etiNombre_0")->text(), "CAMBIO");
    EXPECT_EQ(cajon.leer(3), QByteArray("\x1bp0"));
    EXPECT_TRUE(impresos().contains("PIE"));
    EXPECT_EQ(dlg::Respuestas::textos(),
              QStringList({"Introduzca Cantidad: ", "¿Finalizar el ticket?", "¿Seguir haciendo tickets?"}));
}
