#include "records/ui/EntornoFichas.h"

#include "articles/ui/FichaConArticulos.h"
#include "articles/ui/VentanasArticulos.h"
#include "articles/ui/frmArticulos.h"
#include "articles/ui/frmFamilias.h"
#include "articles/ui/frmTarifaDescuento.h"
#include "articles/ui/frmTiposImpuestos.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "records/ui/TeclasAccesoRepetidas.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

class ArticulosVentanaTest : public EntornoFichas
{
protected:
    void SetUp() override
    {
        EntornoFichas::SetUp();
        RegistrarVentanasArticulos();
        empresa_->insertar("Familias", {{"Codigo", int32_t(3)}, {"Nombre", "Tornillería"}});
        empresa_->insertar("Familias", {{"Codigo", int32_t(4)}, {"Nombre", "Pintura"}});
        for (const char* r : {"T-2", "T-1"})
            empresa_->insertar("Articulos", {{"Referencia", r},
                                             {"Descripcion", QStringLiteral("Tornillo %1").arg(r)},
                                             {"Familia", int32_t(3)},
                                             {"Tipo Impuesto", int32_t(1)},
                                             {"PVP 1", 10.0f}});
    }
    // A field of the article the windows open on, "T-2", as it is stored.
    db::Variant Guardado(const QString& campo) const
    {
        db::Recordset rs = empresa_->bd().openRecordset(
            QStringLiteral("SELECT * FROM [Articulos] WHERE [Referencia] = 'T-2'"), db::TipoRecordset::Snapshot);
        return rs.field(campo);
    }
};

TEST_F(ArticulosVentanaTest, RegisteringEnablesTheMenuCommands)
{
    for (const char* control : {"mnuFicArticulos", "mnuFicFamilias", "mnuFicTiposImpuestos"}) {
        auto* accion = principal_->findChild<QAction*>(QString::fromLatin1(control));
        ASSERT_NE(accion, nullptr) << control;
        EXPECT_TRUE(accion->isEnabled()) << control;
    }
    EXPECT_TRUE(ventanas::Registrada(QStringLiteral("frmTarifaDescuento")));
    principal_->Ejecutar(QStringLiteral("mnuFicArticulos"));
    Procesar();
    auto* f = Abierta<frmArticulos>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Artículos"));
    EXPECT_EQ(f->texto(0), QStringLiteral("T-2")); // the last in reference order
    EXPECT_EQ(f->toolFichero->findChild<QAction*>(QStringLiteral("orden codigo"))->toolTip(),
              QStringLiteral("Orden por referencia (Ctrl+O)"));
}

// F4 in "Familia": the search dialog's pick goes into the box, the Tab after it checks the code and shows the
// name; F4 in the description opens nothing.
TEST_F(ArticulosVentanaTest, F4InTheFamilyBoxPicksAFamily)
{
    BuscarDevuelve(QStringLiteral("4"), QStringLiteral("Pintura"));
    auto* f = Abrir<frmArticulos>("frmArticulos");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->etiNombre(2)->text(), QStringLiteral("Tornillería"));
    f->enfocar(1);
    Tecla(f->bdCampo(1), Qt::Key_F4);
    EXPECT_EQ(BuscarFalso::abiertos(), 0);

    f->enfocar(2);
    EXPECT_TRUE(f->findChild<QTimer*>(QStringLiteral("timerBuscar_2"))->isActive());
    Tecla(f->bdCampo(2), Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(BuscarFalso::abiertos(), 1);
    EXPECT_EQ(f->texto(2), QStringLiteral("4"));
    EXPECT_EQ(f->etiNombre(2)->text(), QStringLiteral("Pintura"));
    EXPECT_EQ(Foco(), f->bdCampo(3));
    EXPECT_FALSE(f->findChild<QTimer*>(QStringLiteral("timerBuscar_2"))->isActive());
    EXPECT_TRUE(f->controlador().Modificado());
    Tecla(f->bdCampo(3), Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(f->controlador().Modificado());
    EXPECT_EQ(Guardado(QStringLiteral("Familia")).toLong(), 4);
}

// The keys a user types: letters refused in a supplier code, a comma and a minus sign taken in a price, the
// price with IVA kept in step, the notes leading to the picture page and Esc back.
TEST_F(ArticulosVentanaTest, TypingThePricesAndMovingBetweenThePages)
{
    auto* f = Abrir<frmArticulos>("frmArticulos");
    ASSERT_NE(f, nullptr);
    f->enfocar(4);
    QTest::keyClicks(f->bdCampo(4), QStringLiteral("1a-2"));
    EXPECT_EQ(f->texto(4), QStringLiteral("12"));
    Respuestas::encolar(Respuesta::No); // supplier 12 is not created
    f->enfocar(15);
    EXPECT_EQ(f->etiNombre(4)->text(), QStringLiteral(" ¡¡ NO EXISTE !! "));
    QTest::keyClicks(f->bdCampo(15), QStringLiteral("-8.5,2"));
    EXPECT_EQ(f->texto(15), QStringLiteral("-8,52"));
    f->ponerTexto(15, QStringLiteral("10"));
    Tecla(f->bdCampo(15), Qt::Key_Tab);
    EXPECT_EQ(Foco(), f->bdCampo(60));
    QTest::keyClicks(f->bdCampo(60), QStringLiteral("1"));
    Tecla(f->bdCampo(60), Qt::Key_Return);
    EXPECT_EQ(f->texto(60), QStringLiteral("1,00"));
    EXPECT_EQ(f->texto(15), QStringLiteral("0,8264462"));

    f->enfocar(24);
    Tecla(f->bdCampo(24), Qt::Key_Return);
    EXPECT_EQ(f->tabFichero->currentIndex(), 1);
    EXPECT_EQ(Foco(), f->bdCampo(25));
    EXPECT_EQ(f->bdCampo(25)->toolTip(), QStringLiteral("Ruta del archivo de imagen"));
    Tecla(f->bdCampo(25), Qt::Key_Escape);
    EXPECT_EQ(f->tabFichero->currentIndex(), 0);
    EXPECT_EQ(Foco(), f->bdCampo(24));
    f->tabFichero->setCurrentIndex(1);
    Procesar();
    f->tabFichero->setCurrentIndex(0);
    Procesar();
    EXPECT_EQ(Foco(), f->bdCampo(4));
}

TEST_F(ArticulosVentanaTest, ACheckBoxClickMarksAShownArticleModified)
{
    auto* f = Abrir<frmArticulos>("frmArticulos");
    ASSERT_NE(f, nullptr);
    QCheckBox* casilla = f->casilla(QStringLiteral("chkPreguntarPrecio"));
    ASSERT_NE(casilla, nullptr);
    EXPECT_FALSE(f->toolFichero->findChild<QAction*>(QStringLiteral("guardar"))->isEnabled());
    casilla->click();
    EXPECT_TRUE(f->controlador().Modificado());
    EXPECT_TRUE(f->toolFichero->findChild<QAction*>(QStringLiteral("guardar"))->isEnabled());
    EXPECT_FALSE(f->bdCampo(0)->isEnabled());
    // the close box asks as "salir" does; Cancel keeps the window
    Respuestas::encolar(Respuesta::Cancelar);
    f->parentWidget()->close();
    Procesar();
    EXPECT_EQ(Abierta<frmArticulos>(), f);
    Respuestas::encolar(Respuesta::Si);
    f->parentWidget()->close();
    Procesar();
    EXPECT_EQ(Abierta<frmArticulos>(), nullptr);
    EXPECT_TRUE(Guardado(QStringLiteral("Preguntar Precio")).toBool());
}

TEST_F(ArticulosVentanaTest, AQuickCreationKeepsBothPagesAndClosesOnceSaved)
{
    auto* f = Abrir<frmArticulos>("frmArticulos", {{QStringLiteral("AltaRapida"), QStringLiteral("NUEVO-1")}});
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->controlador().Anadiendo());
    EXPECT_EQ(f->texto(0), QStringLiteral("NUEVO-1"));
    EXPECT_EQ(Foco(), f->bdCampo(1));
    EXPECT_TRUE(f->tabFichero->isTabEnabled(1));
    QTest::keyClicks(f->bdCampo(1), QStringLiteral("Arandela"));
    Tecla(f->bdCampo(1), Qt::Key_G, Qt::ControlModifier);
    Procesar();
    EXPECT_EQ(Abierta<frmArticulos>(), nullptr);
    EXPECT_EQ(empresa_->contar("Articulos"), 3);
}

// The road of a missing family: the question, the families window adding that code with its article page off,
// its save closing it, and the name beside the code once the article's box is left again.
TEST_F(ArticulosVentanaTest, AMissingFamilyIsCreatedFromTheArticleWindow)
{
    auto* f = Abrir<frmArticulos>("frmArticulos");
    ASSERT_NE(f, nullptr);
    f->enfocar(2);
    f->ponerTexto(2, QStringLiteral("9"));
    Respuestas::encolar(Respuesta::Si);
    Tecla(f->bdCampo(2), Qt::Key_Tab);
    EXPECT_EQ(Respuestas::textos().value(0), QStringLiteral("El código 9 no existe.\n¿Desea darlo de alta?"));
    auto* familias = Abierta<frmFamilias>();
    ASSERT_NE(familias, nullptr);
    EXPECT_TRUE(familias->controlador().Anadiendo());
    EXPECT_EQ(familias->texto(0), QStringLiteral("9"));
    EXPECT_FALSE(familias->tabFichero->isTabEnabled(1));
    EXPECT_EQ(Foco(), familias->bdCampo(1));
    QTest::keyClicks(familias->bdCampo(1), QStringLiteral("Herramientas"));
    Tecla(familias->bdCampo(1), Qt::Key_G, Qt::ControlModifier);
    Procesar();
    EXPECT_EQ(Abierta<frmFamilias>(), nullptr);
    principal_->areaMdi()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(f->parentWidget()));
    Procesar();
    EXPECT_EQ(Foco(), f->bdCampo(2));
    Tecla(f->bdCampo(2), Qt::Key_Tab);
    EXPECT_EQ(f->etiNombre(2)->text(), QStringLiteral("Herramientas"));
}

// The article list of a family: filled by F5 on its page only, printed with its title, emptied by the next
// record; a family being added, its code box emptied, lists nothing.
TEST_F(ArticulosVentanaTest, TheFamilyArticleListFillsOnRequestAndPrints)
{
    auto grabacion = print::UseRecordingPrinters();
    auto* f = Abrir<frmFamilias>("frmFamilias", {{QStringLiteral("CodigoBusqueda"), QStringLiteral("3")}});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->texto(1), QStringLiteral("Tornillería"));
    Tecla(f->bdCampo(1), Qt::Key_F5);
    EXPECT_EQ(f->lvArticulos->topLevelItemCount(), 0); // not on the first page
    f->tabFichero->setCurrentIndex(1);
    Procesar();
    EXPECT_EQ(Foco(), f->lvArticulos);
    Tecla(f->lvArticulos, Qt::Key_F5);
    ASSERT_EQ(f->lvArticulos->topLevelItemCount(), 2);
    EXPECT_EQ(f->lvArticulos->topLevelItem(0)->text(0), QStringLiteral("T-1"));
    EXPECT_EQ(f->lvArticulos->topLevelItem(1)->text(1), QStringLiteral("Tornillo T-2"));
    Tecla(f->lvArticulos, Qt::Key_F8);
    EXPECT_TRUE(grabacion->textos().contains(QStringLiteral("Artículos de la Familia: 3 - Tornillería")));
    EXPECT_TRUE(grabacion->textos().contains(QStringLiteral("Tornillo T-1")));

    Tecla(f->lvArticulos, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(f->texto(0), QStringLiteral("4"));
    EXPECT_EQ(f->lvArticulos->topLevelItemCount(), 0);

    Tecla(f->lvArticulos, Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(f->controlador().Anadiendo());
    f->ponerTexto(0, QString());
    f->tabFichero->setCurrentIndex(1);
    Procesar();
    Tecla(f->tabFichero, Qt::Key_F5);
    EXPECT_EQ(f->lvArticulos->topLevelItemCount(), 0);
    EXPECT_TRUE(Respuestas::textos().isEmpty());
}

TEST_F(ArticulosVentanaTest, TheTaxTypesWindowCaptionsAndItsArticleList)
{
    settings::SaveSetting(QStringLiteral("Opciones"), QStringLiteral("TextoImpuesto1"), QStringLiteral("IGIC"));
    auto grabacion = print::UseRecordingPrinters();
    auto* f = Abrir<frmTiposImpuestos>("frmTiposImpuestos", {{QStringLiteral("CodigoBusqueda"), QStringLiteral("1")}});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("etiCampo_14"))->text(), QStringLiteral("IGIC:"));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("etiCampo_2"))->text(), QStringLiteral("Recargo Equivalencia:"));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("etiCampo_4"))->text(), QStringLiteral("%"));
    EXPECT_EQ(f->texto(2), QStringLiteral("21"));
    f->tabFichero->setCurrentIndex(1);
    Procesar();
    Tecla(f->lvArticulos, Qt::Key_F5);
    EXPECT_EQ(f->lvArticulos->topLevelItemCount(), 2);
    Tecla(f->lvArticulos, Qt::Key_F8);
    EXPECT_TRUE(grabacion->textos().contains(QStringLiteral("Artículos del Tipo de Impuesto: 1 - I.V.A. General 21%")));
    f->tabFichero->setCurrentIndex(0);
    Procesar();
    EXPECT_EQ(Foco(), f->bdCampo(2));
}

// The tariff chooser as the till opens it: the first row chosen by Enter, the price with IVA; "[Ninguno]" and
// Esc for an article that does not exist.
TEST_F(ArticulosVentanaTest, TheTariffChooserReturnsTheChosenPrice)
{
    const auto abrir = [](const char* referencia) {
        auto* t = qobject_cast<frmTarifaDescuento*>(
            ventanas::Crear(QStringLiteral("frmTarifaDescuento"), {{QStringLiteral("modelo"), 1},
                                                                   {QStringLiteral("RefArticulo"), referencia},
                                                                   {QStringLiteral("PreciosTickets"), true}}));
        t->show();
        Procesar();
        return t;
    };
    frmTarifaDescuento* t = abrir("T-1");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->modelo(), QStringLiteral("1"));
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Tarifa del artículo T-1 - Tornillo T-1"));
    ASSERT_EQ(t->lvRegistros->topLevelItemCount(), 9);
    EXPECT_EQ(t->lvRegistros->currentItem(), t->lvRegistros->topLevelItem(0));
    Tecla(t->lvRegistros, Qt::Key_Down);
    Tecla(t->lvRegistros, Qt::Key_Up);
    Tecla(t->lvRegistros, Qt::Key_Return);
    EXPECT_FALSE(t->isVisible());
    EXPECT_TRUE(t->Eleccion());
    EXPECT_EQ(t->Resultado1(), QStringLiteral("PVP 1"));
    EXPECT_EQ(t->Resultado2(), QStringLiteral("12,10"));
    delete t;

    t = abrir("NO-EXISTE");
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Tarifa del artículo NO-EXISTE -  ¡¡ NO EXISTE !! "));
    ASSERT_EQ(t->lvRegistros->topLevelItemCount(), 1);
    EXPECT_EQ(t->lvRegistros->topLevelItem(0)->text(0), QStringLiteral("[Ninguno]"));
    t->btnSeleccionar->click();
    EXPECT_TRUE(t->Eleccion());
    EXPECT_EQ(t->Resultado1(), QString());
    EXPECT_EQ(t->Resultado2(), QString());
    delete t;

    t = abrir("T-1");
    Tecla(t->lvRegistros, Qt::Key_Escape);
    EXPECT_FALSE(t->isVisible());
    EXPECT_FALSE(t->Eleccion());
    EXPECT_EQ(t->Resultado2(), QString());
    delete t;
}

// The price with IVA typed and saved at once is stored: every way of saving first takes the box's leave step
// (Ctrl+G, the toolbar's button, Yes to the save question).
TEST_F(ArticulosVentanaTest, APriceWithIVATypedAndSavedAtOnceIsStored)
{
    auto* f = Abrir<frmArticulos>("frmArticulos");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->texto(0), QStringLiteral("T-2"));
    const std::function<void()> guardados[] = {
        [&] { Tecla(f->bdCampo(60), Qt::Key_G, Qt::ControlModifier); },
        [&] {
            f->toolFichero->findChild<QAction*>(QStringLiteral("guardar"))->trigger();
            Procesar();
        },
        [&] {
            Respuestas::encolar(Respuesta::Si);
            Tecla(f->bdCampo(60), Qt::Key_Left, Qt::ControlModifier); // to T-1, asking first
        },
    };
    const char* conIVA[] = {"24,20", "12,10", "60,50"};
    const float pvp[] = {20.0f, 10.0f, 50.0f};
    for (int i = 0; i < 3; ++i) {
        f->enfocar(60);
        qobject_cast<QLineEdit*>(f->bdCampo(60))->selectAll();
        QTest::keyClicks(f->bdCampo(60), QString::fromLatin1(conIVA[i]));
        guardados[i]();
        EXPECT_EQ(Guardado(QStringLiteral("PVP 1")).toSingle(), pvp[i]) << conIVA[i];
    }
    EXPECT_EQ(f->texto(0), QStringLiteral("T-1"));
}

// A price typed into a price box and left is shown and stored as typed rounded once to the seven figures the field
// holds, whatever the box: 969494,74 is 969.494,70, never the 969.494,80 of the Single nearest it written again. A
// box shows, once left, the figure the save stores.
TEST_F(ArticulosVentanaTest, APriceTypedAndLeftIsKeptAsTypedRoundedOnce)
{
    auto* f = Abrir<frmArticulos>("frmArticulos");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->texto(0), QStringLiteral("T-2"));
    const struct
    {
        int caja;
        const char* campo;
        const char* tecleado;
        const char* mostrado;
        float guardado;
    } casos[] = {
        {17, "PVP 3", "969494,74", "969.494,70", 969494.7f},
        {15, "PVP 1", "540841,72", "540.841,70", 540841.7f},
        {18, "PVP 4", "540841,72", "540.841,70", 540841.7f},
        {19, "PVP 5", "-969494,74", "-969.494,70", -969494.7f},
        {37, "Precio Medio Compra", "131072,05", "131.072,10", 131072.1f},
        {30, "Ultimo Precio Compra", "99999,99", "99.999,99", 99999.99f},
        {16, "PVP 2", "1000,0045", "1.000,00", 1000.0f}, // its seven figures 1000,005 would show 1.000,01
    };
    for (const auto& k : casos) {
        TeclearYSalir(f, k.caja, QString::fromLatin1(k.tecleado));
        EXPECT_EQ(f->texto(k.caja), QString::fromLatin1(k.mostrado)) << k.campo;
    }
    // the stock, a Double, shows what it stores too, every figure of it
    TeclearYSalir(f, 8, QStringLiteral("16777217"));
    EXPECT_EQ(f->texto(8), QStringLiteral("16.777.217,00"));
    Tecla(Foco(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());
    for (const auto& k : casos)
        EXPECT_EQ(Guardado(QString::fromLatin1(k.campo)).toSingle(), k.guardado) << k.campo;
    EXPECT_EQ(Guardado(QStringLiteral("Stock")).toDouble(), 16777217.0);
    // shown again as stored
    Tecla(Foco(), Qt::Key_Left, Qt::ControlModifier);
    Tecla(Foco(), Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(f->texto(0), QStringLiteral("T-2"));
    for (const auto& k : casos)
        EXPECT_EQ(f->texto(k.caja), QString::fromLatin1(k.mostrado)) << k.campo;
}

// A price that, rounded once as its box keeps it, passes 10.000.000,00, the limit the refusal names, is refused as a
// document line refuses it, leaving the box, and again by the save, which stores nothing; the limit itself is taken
// and stored as named. A price stored by an earlier version beyond it, and the price with IVA worked out from the
// largest one, show whole, and the record is saved again with them untouched.
TEST_F(ArticulosVentanaTest, APriceBeyondTheLimitIsRefusedAndNoPriceShowsCut)
{
    auto* f = Abrir<frmArticulos>("frmArticulos");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->texto(0), QStringLiteral("T-2"));
    const QString rechazo =
        QStringLiteral("El importe es demasiado grande para un documento: no puede pasar de 10.000.000,00.");
    const char* rechazados[] = {"10000000,5", "-10000001", "16777217", "999999999999,9", "-1000000000000"};
    for (int caja : {15, 60, 16, 23, 37, 30}) {
        for (const char* tecleado : rechazados) {
            Respuestas::encolar(Respuesta::Aceptar);
            TeclearYSalir(f, caja, QString::fromLatin1(tecleado));
            EXPECT_EQ(Respuestas::textos().value(Respuestas::textos().size() - 1), rechazo) << caja << tecleado;
            EXPECT_EQ(Foco(), f->bdCampo(caja)) << caja;
            EXPECT_EQ(f->texto(caja), QString::fromLatin1(tecleado)) << caja;
        }
        Respuestas::encolar(Respuesta::Aceptar);
        Tecla(f->bdCampo(caja), Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(Foco(), f->bdCampo(caja)) << caja;
        EXPECT_TRUE(f->controlador().Modificado()) << caja;
        EXPECT_EQ(Guardado(QStringLiteral("PVP 1")).toSingle(), 10.0f) << caja;
        TeclearYSalir(f, caja, QStringLiteral("1"));
    }
    EXPECT_EQ(Respuestas::textos().size(), 36);
    EXPECT_EQ(Guardado(QStringLiteral("PVP 1")).toSingle(), 10.0f);

    // the limit is taken in every price box, rounded once from the figure typed, and stored as it shows
    TeclearYSalir(f, 15, QStringLiteral("10000000,49"));
    ASSERT_EQ(Foco(), f->bdCampo(60));
    EXPECT_EQ(f->texto(60), QStringLiteral("12.100.000,00")); // worked out, not typed: shown, not refused
    for (int caja : {16, 17, 18, 19, 20, 21, 22, 23, 37, 30})
        TeclearYSalir(f, caja, QStringLiteral("-9999999,5"));
    Procesar();
    EXPECT_EQ(Respuestas::textos().size(), 36);
    Tecla(Foco(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(f->controlador().Modificado());
    EXPECT_EQ(Guardado(QStringLiteral("PVP 1")).toSingle(), 1e7f);
    for (const char* campo : {"PVP 2", "PVP 9", "Precio Medio Compra", "Ultimo Precio Compra"})
        EXPECT_EQ(Guardado(QString::fromLatin1(campo)).toSingle(), -1e7f) << campo;

    // a company file of an earlier version may hold prices up to what the arithmetic holds
    empresa_->bd().execute("UPDATE [Articulos] SET [PVP 1] = ?, [PVP 9] = ? WHERE [Referencia] = 'T-2'",
                           {db::Variant(999999995904.0f), db::Variant(-999999995904.0f)});
    Tecla(Foco(), Qt::Key_Left, Qt::ControlModifier);
    Tecla(Foco(), Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(f->texto(0), QStringLiteral("T-2"));
    EXPECT_EQ(f->texto(23), QStringLiteral("-999.999.995.904,00"));
    for (int caja : {15, 60, 16, 17, 18, 19, 20, 21, 22, 23, 37, 30})
        EXPECT_TRUE(MuestraEntero(f->bdCampo(caja))) << caja << " " << f->texto(caja).toStdString();
    TeclearYSalir(f, 7, QStringLiteral("Estante 4"));
    Tecla(Foco(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Respuestas::textos().size(), 36);
    EXPECT_FALSE(f->controlador().Modificado());
    EXPECT_EQ(Guardado(QStringLiteral("Ubicacion")).toString(), QStringLiteral("Estante 4"));
    EXPECT_EQ(Guardado(QStringLiteral("PVP 1")).toSingle(), 999999995904.0f);
    EXPECT_EQ(Guardado(QStringLiteral("PVP 9")).toSingle(), -999999995904.0f);
}

// A price typed in "Precio Venta 1" stays as typed when the user passes through the price with IVA with Enter:
// only a change of its own text recomputes the price from it.
TEST_F(ArticulosVentanaTest, PassingThroughThePriceWithIVAChangesNothing)
{
    auto* f = Abrir<frmArticulos>("frmArticulos");
    ASSERT_NE(f, nullptr);
    f->enfocar(15);
    QTest::keyClicks(f->bdCampo(15), QStringLiteral("12,50"));
    Tecla(f->bdCampo(15), Qt::Key_Return);
    ASSERT_EQ(Foco(), f->bdCampo(60));
    EXPECT_EQ(f->texto(60), QStringLiteral("15,13"));
    Tecla(f->bdCampo(60), Qt::Key_Return);
    EXPECT_EQ(f->texto(15), QStringLiteral("12,50"));
    Tecla(Foco(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Guardado(QStringLiteral("PVP 1")).toSingle(), 12.5f);
    // back into it with Esc and out again with Enter: still nothing
    Tecla(Foco(), Qt::Key_Escape);
    ASSERT_EQ(Foco(), f->bdCampo(60));
    Tecla(f->bdCampo(60), Qt::Key_Return);
    EXPECT_EQ(f->texto(15), QStringLiteral("12,50"));
    EXPECT_FALSE(f->controlador().Modificado());
}

// The family, tax type and supplier boxes of an article stored without them show empty, and passing through
// them asks nothing.
TEST_F(ArticulosVentanaTest, EmptyOptionalCodesShowEmptyAndAskNothing)
{
    empresa_->insertar("Articulos", {{"Referencia", "T-3"},
                                     {"Descripcion", "Sin datos"},
                                     {"Familia", int32_t(0)},
                                     {"Tipo Impuesto", int32_t(0)},
                                     {"Proveedor 1", int32_t(0)},
                                     {"Proveedor 2", int32_t(0)},
                                     {"Proveedor 3", int32_t(0)}});
    auto* f = Abrir<frmArticulos>("frmArticulos");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->texto(0), QStringLiteral("T-3"));
    for (int i : {2, 3, 4, 5, 6}) {
        EXPECT_EQ(f->texto(i), QString()) << i;
        EXPECT_EQ(f->etiNombre(i)->text(), QString()) << i;
    }
    f->enfocar(2);
    for (int i = 0; i < 5; ++i)
        Tecla(Foco(), Qt::Key_Return);
    EXPECT_EQ(Foco(), f->bdCampo(8));
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());
    EXPECT_FALSE(f->controlador().Modificado());
}

// A family code longer than its box shows whole in the families window and lists that family's articles, not
// those of the code it would be cut to; the article's family box shows it whole too.
TEST_F(ArticulosVentanaTest, AFamilyCodeLongerThanItsBoxListsItsOwnArticles)
{
    empresa_->insertar("Familias", {{"Codigo", int32_t(1234)}, {"Nombre", "Corta"}});
    empresa_->insertar("Familias", {{"Codigo", int32_t(12345)}, {"Nombre", "Larga"}});
    empresa_->insertar("Articulos",
                       {{"Referencia", "L-1"}, {"Descripcion", "De la larga"}, {"Familia", int32_t(12345)}});
    empresa_->insertar("Articulos",
                       {{"Referencia", "C-1"}, {"Descripcion", "De la corta"}, {"Familia", int32_t(1234)}});
    auto* f = Abrir<frmFamilias>("frmFamilias", {{QStringLiteral("CodigoBusqueda"), QStringLiteral("12345")}});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->texto(0), QStringLiteral("12345"));
    f->tabFichero->setCurrentIndex(1);
    Procesar();
    Tecla(f->lvArticulos, Qt::Key_F5);
    ASSERT_EQ(f->lvArticulos->topLevelItemCount(), 1);
    EXPECT_EQ(f->lvArticulos->topLevelItem(0)->text(0), QStringLiteral("L-1"));

    auto* a = Abrir<frmArticulos>("frmArticulos", {{QStringLiteral("CodigoBusqueda"), QStringLiteral("L-1")}});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->texto(2), QStringLiteral("12345"));
    EXPECT_EQ(a->etiNombre(2)->text(), QStringLiteral("Larga"));
    QTest::keyClicks(a->bdCampo(1), QStringLiteral(" M8"));
    Tecla(a->bdCampo(1), Qt::Key_G, Qt::ControlModifier);
    db::Recordset rs = empresa_->bd().openRecordset(
        QStringLiteral("SELECT [Familia] FROM [Articulos] WHERE [Referencia] = 'L-1'"), db::TipoRecordset::Snapshot);
    EXPECT_EQ(rs.field(0).toLong(), 12345);
}

TEST_F(ArticulosVentanaTest, NoTwoCaptionsOfTheseWindowsShareAnAccessKey)
{
    for (const char* clase : {"frmArticulos", "frmFamilias", "frmTiposImpuestos"}) {
        auto* f = Abrir<FichaBase>(clase);
        ASSERT_NE(f, nullptr) << clase;
        EXPECT_EQ(TeclasAccesoRepetidas(f), QStringList()) << clase;
    }
    frmTarifaDescuento t;
    EXPECT_EQ(TeclasAccesoRepetidas(&t), QStringList());
}

} // namespace
