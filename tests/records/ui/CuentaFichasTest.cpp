#include "EntornoFichas.h"

#include "platform/db/Database.h"
#include "platform/os/Reloj.h"
#include "records/ui/frmClientes.h"
#include "records/ui/frmProveedores.h"
#include "support/PegadoPrueba.h"
#include "support/QtPrinters.h"
#include "treasury/ui/VentanasTesoreria.h"
#include "treasury/ui/frmRecibosPagos.h"

#include <QLineEdit>
#include <QTest>

#include <array>

using dlg::Respuestas;

namespace {

// The fields of a stored account in the order of its boxes.
constexpr std::array<const char*, 5> kCampos = {"IBAN", "Entidad", "Sucursal", "DC", "Cuenta"};

// The record windows whose page holds the account row: customers, suppliers and receipts.
class CuentaFichasTest : public EntornoFichas
{
protected:
    void RegistrarVentanas() override
    {
        EntornoFichas::RegistrarVentanas();
        RegistrarVentanasTesoreria();
    }

    struct Ventana
    {
        const char* clase;
        const char* tabla;
        const char* clave;
        QVariantMap miembros;
    };

    // Record 1 of the window's table, with the stored account.
    void Insertar(const Ventana& v) const
    {
        const QString tabla = QString::fromLatin1(v.tabla);
        if (tabla == QLatin1String("Recibos de Clientes")) {
            empresa_->insertar("Clientes", {{"Codigo", int32_t(7)}, {"Razon Social", "Muñoz"}});
            empresa_->insertar(tabla, {{"Numero Recibo", int32_t(1)},
                                       {"Cliente", int32_t(7)},
                                       {"Importe", 100.0f},
                                       {"Vencimiento", os::Hoy()},
                                       {"Estado", "Pendiente"}});
        } else {
            empresa_->insertar(tabla, {{"Codigo", int32_t(1)}, {"Razon Social", "Rossi"}});
        }
        db::Recordset rs = empresa_->bd().openRecordset(
            QStringLiteral("SELECT * FROM [%1] WHERE [%2] = 1").arg(tabla, QLatin1String(v.clave)),
            db::TipoRecordset::Dynaset);
        rs.edit();
        for (size_t i = 0; i < kCampos.size(); ++i)
            rs.setField(QString::fromLatin1(kCampos[i]), db::Variant(CuentaGuardada().at(int(i))));
        rs.update();
    }

    QStringList Guardada(const Ventana& v) const
    {
        db::Recordset rs = empresa_->bd().openRecordset(
            QStringLiteral("SELECT * FROM [%1] WHERE [%2] = 1").arg(QLatin1String(v.tabla), QLatin1String(v.clave)),
            db::TipoRecordset::Snapshot);
        QStringList cuenta;
        for (const char* campo : kCampos)
            cuenta << rs.field(QString::fromLatin1(campo)).texto();
        return cuenta;
    }
};

// The five boxes of the account row are one account, whatever the way a text is put in (pasted by the keys or the
// menu, or dropped): an account whole put into any box fills them in order and is saved; a piece goes into its box
// without its blanks, tabs and line breaks; what fits nowhere is refused whole with the message that gives its length,
// the boxes keep what they held, the record stays unchanged and a save stores nothing cut.
TEST_F(CuentaFichasTest, AnAccountPutWholeIntoAnyBoxFillsTheRowAndWhatFitsNowhereIsRefused)
{
    const Ventana ventanas[] = {
        {"frmClientes", "Clientes", "Codigo", {}},
        {"frmProveedores", "Proveedores", "Codigo", {}},
        {"frmRecibosPagos", "Recibos de Clientes", "Numero Recibo", {{"NombreDocumento", "Recibos de Clientes"}}},
    };
    for (const Ventana& v : ventanas) {
        SCOPED_TRACE(v.clase);
        Insertar(v);
        auto* f = Abrir<FichaBase>(v.clase, v.miembros);
        ASSERT_NE(f, nullptr);
        const fichas::CuentaFicha& k = f->controlador().descriptor().cuenta;
        const int indices[] = {k.iban, k.entidad, k.sucursal, k.dc, k.cuenta};
        std::array<QLineEdit*, 5> cajas{};
        for (size_t i = 0; i < cajas.size(); ++i) {
            cajas[i] = qobject_cast<QLineEdit*>(f->bdCampo(indices[i]));
            ASSERT_NE(cajas[i], nullptr);
        }
        for (const PegadoCuenta& c : PegadosCuenta()) {
            for (ViaPegado via : kViasPegado) {
                SCOPED_TRACE(testing::Message() << NombreVia(via) << " " << c.pegado.toStdString());
                f->enfocar(indices[c.pieza]);
                Procesar();
                if (!PegarCaso(cajas, c, via))
                    continue;
                EXPECT_EQ(f->controlador().Modificado(), !c.cuenta.isEmpty());
                Tecla(cajas[c.pieza], Qt::Key_G, Qt::ControlModifier);
                EXPECT_TRUE(Respuestas::textos().isEmpty());
                // what went in is stored (the control digits worked out again from it); nothing refused is
                EXPECT_EQ(Guardada(v), TextosCajas(cajas));
                if (c.cuenta.isEmpty()) {
                    EXPECT_EQ(Guardada(v), CuentaGuardada());
                }

                // the stored account back, as the clerk types it
                for (size_t i = 0; i < cajas.size(); ++i) {
                    if (cajas[i]->text() == CuentaGuardada().at(int(i)))
                        continue;
                    f->enfocar(indices[i]);
                    cajas[i]->selectAll();
                    QTest::keyClick(cajas[i], Qt::Key_Delete);
                    QTest::keyClicks(cajas[i], CuentaGuardada().at(int(i)));
                }
                Tecla(cajas[c.pieza], Qt::Key_G, Qt::ControlModifier);
                ASSERT_EQ(Guardada(v), CuentaGuardada());
                ASSERT_EQ(TextosCajas(cajas), CuentaGuardada());
                Respuestas::limpiar();
            }
        }
        f->close();
        Procesar();
    }
}

} // namespace
