#include "pos/ui/frmTicketVentas.h"
#include "EmpresaTPV.h"
#include "documents/ControlesVentana.h"
#include "documents/ui/RejillaLineas.h"
#include "pos/ui/VentanasTPV.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

using namespace tpv;
using namespace controles_ventana;
using dlg::Respuestas;

namespace {

class VentanaTicketTest : public EmpresaTPV
{
protected:
    std::unique_ptr<frmTicketVentas> abrir()
    {
        auto v = std::make_unique<frmTicketVentas>();
        v->setProperty("NombreDocumento", "Tickets de Venta");
        v->show();
        QApplication::setActiveWindow(v.get());
        QCoreApplication::processEvents();
        return v;
    }
    // Keys go to the control that has the focus at each one, as on the keyboard.
    static void pulsar(QWidget* w, Qt::Key tecla, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, tecla, m);
    }
    static void escribir(QWidget* w, const QString& texto)
    {
        for (QChar ch : texto)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, ch.toLatin1());
    }
};

} // namespace

TEST_F(VentanaTicketTest, AWholeSaleByKeysOnly)
{
    Pty& cajon = usarCajon();
    formatoTicket();
    auto v = abrir();
    ASSERT_NE(v->controlador(), nullptr);
    auto* rejilla = control<RejillaLineas>(v.get(), "gridArticulos");
    // Enter from the staff field goes on to the grid
    EXPECT_EQ(QApplication::focusWidget(), bdCampo(v.get(), 4));
    pulsar(v.get(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), rejilla);
    escribir(v.get(), "A1");
    pulsar(v.get(), Qt::Key_Return);
    escribir(v.get(), "A2");
    pulsar(v.get(), Qt::Key_Return);
    EXPECT_EQ(control<QLabel>(v.get(), "etiImportes_8")->text(), "14,30");
    v->grab().save("/tmp/tpv_venta.png");
    pulsar(v.get(), Qt::Key_F12);
    EXPECT_EQ(QApplication::focusWidget(), bdCampo(v.get(), 20));
    Respuestas::encolar(dlg::Respuesta::Si); // ¿Finalizar el ticket?
    Respuestas::encolar(dlg::Respuesta::No); // ¿Seguir haciendo tickets?
    for (int i = 0; i < 4; ++i)
        pulsar(v.get(), Qt::Key_Return); // 20, 21, payment, Entrega: armed, and leaving it finishes
    EXPECT_EQ(tickets(), 1);
    EXPECT_EQ(cajon.leer(3), QByteArray("\x1bp0"));
    EXPECT_TRUE(grabacion->textos().contains("PIE"));
    EXPECT_EQ(v->controlador()->pantalla().nombre(5), "Cerrado");
    v->grab().save("/tmp/tpv_fin.png");
}
