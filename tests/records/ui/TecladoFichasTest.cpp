#include "EntornoFichas.h"

#include "records/ui/TeclasAccesoRepetidas.h"
#include "records/ui/frmClientes.h"
#include "records/ui/frmDependientes.h"
#include "records/ui/frmFormasPago.h"
#include "records/ui/frmProveedores.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Every control of a record window by keyboard: the tabs by their access keys, the picture buttons in the Tab
// order, the search of a code box whatever keys are held with F4.
class TecladoFichasTest : public EntornoFichas
{
};

// A tab's access key shows its page, makes its header current and puts the focus on the page's first box, from
// wherever the focus was; Enter then goes on through that page.
TEST_F(TecladoFichasTest, ATabsAccessKeyShowsItsPageWithItsHeaderAndFocus)
{
    empresa_->insertar("Clientes", {{"Codigo", int32_t(1)}, {"Razon Social", "García"}});
    auto* f = Abrir<frmClientes>("frmClientes");
    ASSERT_NE(f, nullptr);
    struct Paso
    {
        int desde;
        Qt::Key tecla;
        int pagina;
        int foco;
    };
    const Paso pasos[] = {{1, Qt::Key_C, 1, 20}, {20, Qt::Key_G, 0, 2}, {42, Qt::Key_C, 1, 20},
                          {24, Qt::Key_G, 0, 2}, {2, Qt::Key_G, 0, 2},  {22, Qt::Key_C, 1, 20}};
    for (const Paso& p : pasos) {
        f->enfocar(p.desde);
        Tecla(Foco(), p.tecla, Qt::AltModifier);
        EXPECT_EQ(f->tabFichero->currentIndex(), p.pagina) << p.desde;
        EXPECT_EQ(f->tabFichero->tabBar()->currentIndex(), p.pagina) << p.desde;
        EXPECT_TRUE(f->tabFichero->widget(p.pagina)->isVisible()) << p.desde;
        EXPECT_EQ(Foco(), f->bdCampo(p.foco)) << p.desde << " " << Foco()->objectName().toStdString();
    }
    Tecla(Foco(), Qt::Key_Return);
    EXPECT_EQ(Foco(), f->bdCampo(22));
    EXPECT_EQ(f->tabFichero->currentIndex(), 1);
}

// The picture's buttons take the focus in the Tab order after the picture's box; Enter goes from box to box.
TEST_F(TecladoFichasTest, ThePictureButtonsAreInTheTabOrder)
{
    empresa_->insertar("Dependientes", {{"Codigo", int32_t(1)}, {"Nombre", "Ana"}});
    auto* f = Abrir<frmDependientes>("frmDependientes");
    ASSERT_NE(f, nullptr);
    auto* abrir = f->findChild<QToolButton*>(QStringLiteral("btnAbrir_18"));
    auto* editar = f->findChild<QToolButton*>(QStringLiteral("btnEditar_18"));
    ASSERT_NE(abrir, nullptr);
    ASSERT_NE(editar, nullptr);
    f->enfocar(18);
    Tecla(Foco(), Qt::Key_Tab);
    EXPECT_EQ(Foco(), abrir);
    Tecla(Foco(), Qt::Key_Tab);
    EXPECT_EQ(Foco(), editar);
    Tecla(Foco(), Qt::Key_Tab);
    EXPECT_EQ(Foco(), f->bdCampo(16));
    Tecla(Foco(), Qt::Key_Backtab);
    EXPECT_EQ(Foco(), editar);
    f->enfocar(18);
    Tecla(Foco(), Qt::Key_Return);
    EXPECT_EQ(Foco(), f->bdCampo(16));
    Tecla(Foco(), Qt::Key_Escape);
    EXPECT_EQ(Foco(), f->bdCampo(18));
}

// F4 in a code box opens its search whatever keys are held: Ctrl+F4 never closes the window.
TEST_F(TecladoFichasTest, CtrlF4InACodeBoxSearchesAndKeepsTheWindow)
{
    empresa_->insertar("Formas de Pago", {{"Codigo", int32_t(3)}, {"Numero Pagos", int16_t(0)}, {"Nombre", "Giro"}});
    empresa_->insertar("Clientes", {{"Codigo", int32_t(1)}, {"Razon Social", "García"}});
    BuscarDevuelve(QStringLiteral("3"), QStringLiteral("Giro"));
    auto* f = Abrir<frmClientes>("frmClientes");
    ASSERT_NE(f, nullptr);
    QPointer<frmClientes> guardia(f);
    f->enfocar(24);
    Tecla(f->bdCampo(24), Qt::Key_F4, Qt::ControlModifier);
    ASSERT_TRUE(guardia);
    EXPECT_EQ(Abierta<frmClientes>(), f);
    EXPECT_EQ(BuscarFalso::abiertos(), 1);
    EXPECT_EQ(f->texto(24), QStringLiteral("3"));
    EXPECT_EQ(f->etiNombre(24)->text(), QStringLiteral("Giro"));
}

TEST_F(TecladoFichasTest, NoTwoCaptionsOfARecordWindowShareAnAccessKey)
{
    for (const char* clase : {"frmClientes", "frmProveedores", "frmDependientes", "frmFormasPago"}) {
        auto* f = Abrir<FichaBase>(clase);
        ASSERT_NE(f, nullptr) << clase;
        EXPECT_EQ(TeclasAccesoRepetidas(f), QStringList()) << clase;
    }
}

} // namespace
