#include "pos/ControladorTicket.h"
#include "EmpresaTPV.h"

using namespace tpv;
using namespace documentos;
using dlg::Respuestas;

namespace {

class ControladorTicketTest : public EmpresaTPV
{
};

} // namespace

TEST_F(ControladorTicketTest, ANewTicketTakesItsDefaults)
{
    empresa.insertar("Cabecera Tickets de Venta", {{"Numero", int32_t(7)}, {"Dependiente", int32_t(1)}});
    ControladorTicket& t = till();
    EXPECT_TRUE(t.creando());
    EXPECT_EQ(t.pantalla().campo(0), "8");
    EXPECT_EQ(t.pantalla().campo(4), "2") << "the staff member with the highest code";
    EXPECT_EQ(t.pantalla().nombre(4), "Luis");
    EXPECT_EQ(t.pantalla().nombre(5), "Abierto");
    EXPECT_EQ(t.pantalla().nombre(9), "1 - Contado");
    EXPECT_EQ(t.pantalla().nombre(0), "Gracias");
    EXPECT_EQ(t.pantalla().nombre(2), "Siguiente cliente");
    EXPECT_EQ(vista.foco, 4);
}

TEST_F(ControladorTicketTest, AWholeSaleIsSavedWithItsStock)
{
    ControladorTicket& t = till();
    vender("A1");
    EXPECT_EQ(t.lineas().linea(1)[ColDescripcion], "Torn.");
    EXPECT_EQ(t.lineas().linea(1)[ColPrecio], "12,10");
    EXPECT_EQ(t.lineas().filas(), 2);
    EXPECT_EQ(t.lineas().fila(), 2);
    EXPECT_EQ(t.lineas().columna(), ColArticulo);
    vender("A2");
    EXPECT_EQ(t.pantalla().importes[8], "14,30");
    EXPECT_EQ(t.pantalla().campo(22), "14,30");
    EXPECT_TRUE(t.teclaAbajo(Qt::Key_G, Qt::ControlModifier));
    EXPECT_EQ(tickets(), 1);
    EXPECT_EQ(stock("A1"), 4.0);
    EXPECT_EQ(stock("A2"), 9.0);
    EXPECT_EQ(lineasGuardadas(1), QStringList({"1:A1:1,00", "2:A2:1,00"}));
    EXPECT_EQ(t.pantalla().nombre(5), "Cerrado");
    EXPECT_FALSE(t.creando());
}
