#include "EntornoFichas.h"

#include "records/ui/TeclasAccesoRepetidas.h"
#include "records/ui/frmBuscar.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

class frmBuscarTest : public EntornoFichas
{
protected:
    void SetUp() override
    {
        EntornoFichas::SetUp();
        const std::pair<int, const char*> clientes[] = {{1, "Alba"}, {2, "Bravo"}, {10, "Carmen"}};
        for (const auto& [codigo, nombre] : clientes)
            empresa_->insertar("Clientes", {{"Codigo", int32_t(codigo)}, {"Razon Social", nombre}});
    }

    std::unique_ptr<frmBuscar> Dialogo(const char* tabla, const char* campo1, const char* campo2, bool actualiza,
                                       const char* campoBusqueda = "")
    {
        auto d = std::make_unique<frmBuscar>();
        d->setTabla(QString::fromUtf8(tabla));
        d->setCampo1(QString::fromUtf8(campo1));
        d->setCampo2(QString::fromUtf8(campo2));
        d->setActualiza(actualiza);
        d->setCampoBusqueda(QString::fromUtf8(campoBusqueda));
        return d;
    }
    static void Mostrar(frmBuscar& d)
    {
        d.show();
        Procesar();
    }
    static QStringList Columna(const frmBuscar& d, int columna)
    {
        QStringList v;
        for (int i = 0; i < d.lvRegistros->topLevelItemCount(); ++i)
            v << d.lvRegistros->topLevelItem(i)->text(columna);
        return v;
    }
};

// Listed at once, the codes show in text order, as the list sorts its texts; Enter chooses the highlighted row.
TEST_F(frmBuscarTest, ListsAtOnceInTextOrderAndEnterChoosesTheRow)
{
    auto d = Dialogo("Clientes", "Codigo", "Razon Social", true);
    Mostrar(*d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Buscar Clientes"));
    EXPECT_EQ(d->optTodos->text(), QStringLiteral("&Todos los Clientes"));
    EXPECT_EQ(Columna(*d, 0), (QStringList{"1", "10", "2"}));
    EXPECT_EQ(d->lvRegistros->columnCount(), 5);
    EXPECT_TRUE(d->lvRegistros->hasFocus());
    EXPECT_FALSE(d->Actualiza());
    d->lvRegistros->setCurrentItem(d->lvRegistros->topLevelItem(1));
    QTest::keyClick(d->lvRegistros, Qt::Key_Return);
    EXPECT_TRUE(d->Eleccion());
    EXPECT_EQ(d->Resultado1(), QStringLiteral("10"));
    EXPECT_EQ(d->Resultado2(), QStringLiteral("Carmen"));
    EXPECT_FALSE(d->isVisible());
}

// A header click sorts by that column, the first click on the first column descending.
TEST_F(frmBuscarTest, AHeaderClickReversesTheOrderOfItsColumn)
{
    auto d = Dialogo("Clientes", "Codigo", "Razon Social", true);
    Mostrar(*d);
    d->lvRegistros->header()->sectionClicked(0);
    EXPECT_EQ(Columna(*d, 0), (QStringList{"2", "10", "1"}));
    d->lvRegistros->header()->sectionClicked(1);
    EXPECT_EQ(Columna(*d, 1), (QStringList{"Alba", "Bravo", "Carmen"}));
    // a new search keeps the order chosen
    d->muestra_registros();
    EXPECT_EQ(Columna(*d, 1), (QStringList{"Alba", "Bravo", "Carmen"}));
}

// Opened to wait, the list stays empty until Enter in the text; the preselected field is searched.
TEST_F(frmBuscarTest, EnterInTheTextSearchesThePreselectedFieldAndNothingFoundIsNinguno)
{
    auto d = Dialogo("Clientes", "Codigo", "Razon Social", false, "Razon Social");
    Mostrar(*d);
    EXPECT_EQ(d->lvRegistros->topLevelItemCount(), 0);
    EXPECT_TRUE(d->texBusqueda->hasFocus());
    EXPECT_EQ(d->comCampoBusqueda->currentText(), QStringLiteral("Razon Social"));
    QTest::keyClicks(d->texBusqueda, QStringLiteral("AV"));
    QTest::keyClick(d->texBusqueda, Qt::Key_Return);
    EXPECT_EQ(Columna(*d, 0), QStringList{"2"});
    d->texBusqueda->setText(QStringLiteral("zzz"));
    QTest::keyClick(d->texBusqueda, Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(Columna(*d, 0), QStringList{"2"});
    QTest::keyClick(d->texBusqueda, Qt::Key_F5);
    EXPECT_EQ(Columna(*d, 0), QStringList{"[Ninguno]"});
    // choosing "[Ninguno]" is a choice with empty results
    d->lvRegistros->itemDoubleClicked(d->lvRegistros->topLevelItem(0), 0);
    EXPECT_TRUE(d->Eleccion());
    EXPECT_EQ(d->Resultado1(), QString());
    EXPECT_EQ(d->Resultado2(), QString());
}

TEST_F(frmBuscarTest, EscCancelsAndAMalformedPatternIsReportedWithoutNinguno)
{
    auto d = Dialogo("Clientes", "Codigo", "Razon Social", false);
    Mostrar(*d);
    d->texBusqueda->setText(QStringLiteral("[a"));
    Respuestas::encolar(Respuesta::Aceptar);
    QTest::keyClick(d->texBusqueda, Qt::Key_Return);
    EXPECT_EQ(d->lvRegistros->topLevelItemCount(), 0);
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_TRUE(Respuestas::textos()[0].startsWith(QStringLiteral("Se ha producido el error nº ")));
    QTest::keyClick(d->comCampoBusqueda, Qt::Key_Escape);
    EXPECT_FALSE(d->Eleccion());
    EXPECT_FALSE(d->isVisible());
}

// Listing at once lists every row unless `modelo` is 100, which keeps the search condition and NoCompuestos.
TEST_F(frmBuscarTest, NoCompuestosAppliesToTheFirstListingOnlyWithModelo100)
{
    empresa_->insertar("Articulos", {{"Referencia", "A1"}, {"Descripcion", "Tornillo"}});
    empresa_->insertar("Articulos", {{"Referencia", "A2"}, {"Descripcion", "Kit"}, {"Compuesto", true}});
    for (int modelo : {0, 100}) {
        auto d = Dialogo("Articulos", "Referencia", "Descripcion", true, "Descripcion");
        d->setNoCompuestos(true);
        d->setModelo(modelo);
        Mostrar(*d);
        EXPECT_EQ(Columna(*d, 0), modelo == 100 ? QStringList{"A1"} : (QStringList{"A1", "A2"})) << modelo;
        // with every row chosen, NoCompuestos has no effect
        d->optTodos->setChecked(true);
        d->muestra_registros();
        EXPECT_EQ(Columna(*d, 0), (QStringList{"A1", "A2"}));
        EXPECT_FALSE(d->texBusqueda->isEnabled());
    }
}

TEST_F(frmBuscarTest, ThePhoneBookReturnsTheLetterInTheSecondResult)
{
    empresa_->insertar("Telefonos", {{"Nombre", "Juan"}, {"Telefono", "600"}, {"Correo", "j@x.es"}, {"Letra", "J"}});
    auto d = Dialogo("Telefonos", "Nombre", "Telefono", true);
    Mostrar(*d);
    QTest::keyClick(d->lvRegistros, Qt::Key_Return);
    EXPECT_EQ(d->Resultado1(), QStringLiteral("Juan"));
    EXPECT_EQ(d->Resultado2(), QStringLiteral("J"));
}

// Tab leaves the search text for the buttons and Shift+Tab comes back; the modes keep their access keys, which
// choose the mode and return to the text; no two captions share a key.
TEST_F(frmBuscarTest, TabLeavesTheSearchTextAndEveryCaptionHasItsOwnKey)
{
    // the article search of the line editors and the till, with its own captions
    auto articulos = Dialogo("Articulos", "Referencia", "Descripcion", false, "Descripcion");
    Mostrar(*articulos);
    EXPECT_EQ(TeclasAccesoRepetidas(articulos.get()), QStringList());
    articulos->reject();

    auto d = Dialogo("Clientes", "Codigo", "Razon Social", false);
    Mostrar(*d);
    EXPECT_EQ(TeclasAccesoRepetidas(d.get()), QStringList());
    ASSERT_TRUE(d->texBusqueda->hasFocus());
    QTest::keyClick(d->texBusqueda, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d->btnSeleccionar);
    QTest::keyClick(d->btnSeleccionar, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), d->texBusqueda);
    EXPECT_TRUE(d->optBusContiene->isChecked());
    d->optBusTermina->setFocus(Qt::ShortcutFocusReason); // what its access key does
    EXPECT_TRUE(d->optBusTermina->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), d->texBusqueda);
}

} // namespace
