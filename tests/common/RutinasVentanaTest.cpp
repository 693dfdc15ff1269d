/*
 * Exercises the helpers shared by the program's windows: enabling toolbar buttons, finding the
 * button under the mouse, sorting lists by column, status bar messages, centring a child window
 * and choosing a folder. The tests use real Qt widgets, shown where layout or geometry matters.
 * Two fixtures supply them: BarraRegistro builds a toolbar with known keys and positions, and
 * VentanaPrincipal builds a main window and publishes it through gFrmPrincipal, which the status
 * and centring helpers depend on.
 */
#include "common/RutinasVentana.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "support/DialogosPrueba.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

using dlg::Respuestas;

namespace {

// A record toolbar: buttons keyed by objectName or by data, with a separator among them.
struct BarraRegistro
{
    QToolBar barra;
    QList<QAction*> botones;
    BarraRegistro()
    {
        // The empty entry becomes a separator and takes position 3, so "cancelar" is 4 and
        // "buscar" is 7.
        const char* claves[] = {"añadir", "guardar", "", "cancelar", "ayuda", "salir", "buscar"};
        for (const char* clave : claves) {
            if (!*clave) {
                botones << barra.addSeparator();
                continue;
            }
            QAction* a = barra.addAction(QString::fromUtf8(clave).toUpper());
            if (QString(clave) == "guardar")
                a->setData(QString("guardar")); // keyed by data
            else
                a->setObjectName(QString::fromUtf8(clave));
            botones << a;
        }
        // Without spacing, the right edge of one button is the left edge of the next, which the
        // edge cases of BotonBajoRaton rely on.
        barra.layout()->setSpacing(0); // buttons edge to edge
        barra.resize(600, 40);
        barra.show();
        // Button geometry is settled only once the bar has been laid out and shown. EXPECT is used
        // because the ASSERT macros return from the function and cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&barra));
    }
    QStringList habilitados() const
    {
        QStringList r;
        for (QAction* a : botones)
            if (!a->isSeparator() && a->isEnabled())
                r << a->text();
        return r;
    }
    // Positions count from 1 and include separators, as in the results of BotonBajoRaton.
    QRect geometria(int posicion) const { return barra.widgetForAction(botones[posicion - 1])->geometry(); }
};

// A main window with an MDI area and a status bar whose parts carry the object names
// "PanelMensaje" and "PanelMensaje_1". Qt's parent ownership frees the area, the bar and the
// label, so nothing is deleted here.
struct VentanaPrincipal
{
    QMainWindow ventana;
    QMdiArea* area = new QMdiArea;
    QLabel* panel1 = new QLabel;
    VentanaPrincipal()
    {
        ventana.setCentralWidget(area);
        auto* barra = new QStatusBar;
        barra->setObjectName("PanelMensaje");
        panel1->setObjectName("PanelMensaje_1");
        barra->addWidget(panel1);
        ventana.setStatusBar(barra);
        ventana.resize(1000, 700);
        ventana.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        gFrmPrincipal = &ventana;
    }
    // This runs before the window member is destroyed, so gFrmPrincipal never points to a dead
    // window.
    ~VentanaPrincipal() { gFrmPrincipal = nullptr; }
};

} // namespace

// Group 1 covers añadir, ayuda and salir, and group 2 covers guardar and cancelar; buscar belongs
// to neither and stays enabled throughout. A call changes its own group and leaves the other as it
// was.
TEST(EstadoBotonesTest, GroupsOfButtonsByKey)
{
    BarraRegistro b;
    EstadoBotones(&b.barra, 2, false);
    EXPECT_EQ(b.habilitados(), (QStringList{"AÑADIR", "AYUDA", "SALIR", "BUSCAR"}));
    EstadoBotones(&b.barra, 1, false);
    EXPECT_EQ(b.habilitados(), (QStringList{"BUSCAR"}));
    // Group numbers other than 1 and 2 change nothing, even when asked to enable.
    for (int grupo : {0, 3, -1})
        EstadoBotones(&b.barra, int16_t(grupo), true);
    EXPECT_EQ(b.habilitados(), (QStringList{"BUSCAR"}));
    EstadoBotones(&b.barra, 2, true);
    EXPECT_EQ(b.habilitados(), (QStringList{"GUARDAR", "CANCELAR", "BUSCAR"}));
    EstadoBotones(&b.barra, 1, true);
    EXPECT_EQ(b.habilitados(), (QStringList{"AÑADIR", "GUARDAR", "CANCELAR", "AYUDA", "SALIR", "BUSCAR"}));

    QToolBar sinClaves;
    // This sets only the visible text. Neither objectName nor data holds a key, so the button is
    // not found although its text reads "guardar".
    sinClaves.addAction("guardar");
    try {
        EstadoBotones(&sinClaves, 2, true);
        ADD_FAILURE() << "a toolbar without the keys is accepted";
    } catch (const ErrorJurn& e) {
        EXPECT_EQ(e.numero(), 35601);
    }
}

TEST(BotonBajoRatonTest, TheLeftEdgeBelongsToTheButtonBefore)
{
    BarraRegistro b;
    const QRect primero = b.geometria(1), segundo = b.geometria(2), separador = b.geometria(3);
    const QRect ultimo = b.geometria(7);
    ASSERT_GT(primero.width(), 0);
    struct Caso
    {
        // A button covers x when left < x <= left + width, so the first button's own left edge
        // gives 0. The cases add width() to left() because QRect::right() is one pixel less than
        // that sum.
        float x;
        int posicion;
    } casos[] = {
        {float(primero.left()), 0},
        {float(primero.left()) + 1, 1},
        {float(primero.left() + primero.width()), 1},
        {float(segundo.left()) + 0.5f, 2},
        {float(segundo.left() + segundo.width()), 2},
        {float(separador.left() + separador.width()), 3}, // separators count
        {float(ultimo.left() + ultimo.width()), 7},
        {float(ultimo.left() + ultimo.width()) + 0.5f, 0},
        {-5, 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(BotonBajoRaton(&b.barra, c.x), c.posicion) << c.x;
    // The left edge of a button, which is also the right edge of the button before, belongs to the one before.
    ASSERT_EQ(segundo.left(), primero.left() + primero.width());
    EXPECT_EQ(BotonBajoRaton(&b.barra, float(segundo.left())), 1);
}

TEST(OrdenarColumnaListaTest, FirstClickAscendingThenEachClickReverses)
{
    QTreeWidget lista;
    lista.setHeaderLabels({"Código", "Nombre"});
    for (auto [codigo, nombre] : {std::pair{"9", "Bravo"}, {"10", "Alfa"}, {"2", "Carlos"}})
        new QTreeWidgetItem(&lista, QStringList{codigo, nombre});
    // Reads the texts of a column from top to bottom, to compare the visible order after each
    // sort.
    auto columna = [&](int c) {
        QStringList r;
        for (int i = 0; i < lista.topLevelItemCount(); ++i)
            r << lista.topLevelItem(i)->text(c);
        return r;
    };
    QHeaderView* cabecera = lista.header();

    OrdenarColumnaLista(&lista, 0);
    EXPECT_EQ(columna(0), (QStringList{"10", "2", "9"})); // as text
    EXPECT_TRUE(cabecera->isSortIndicatorShown());
    EXPECT_EQ(cabecera->sortIndicatorSection(), 0);
    EXPECT_EQ(cabecera->sortIndicatorOrder(), Qt::AscendingOrder);
    OrdenarColumnaLista(&lista, 0);
    EXPECT_EQ(columna(0), (QStringList{"9", "2", "10"}));
    EXPECT_EQ(cabecera->sortIndicatorOrder(), Qt::DescendingOrder);
    OrdenarColumnaLista(&lista, 0);
    EXPECT_EQ(cabecera->sortIndicatorOrder(), Qt::AscendingOrder);
    // The fourth click leaves column 0 descending, so the next check also shows that column 1 does
    // not inherit that direction.
    OrdenarColumnaLista(&lista, 0);
    OrdenarColumnaLista(&lista, 1); // another column starts ascending and takes the mark
    EXPECT_EQ(columna(1), (QStringList{"Alfa", "Bravo", "Carlos"}));
    EXPECT_EQ(cabecera->sortIndicatorSection(), 1);
    EXPECT_EQ(cabecera->sortIndicatorOrder(), Qt::AscendingOrder);

    QTableWidget rejilla(3, 1);
    for (int i = 0; i < 3; ++i)
        rejilla.setItem(i, 0, new QTableWidgetItem(QStringList{"b", "c", "a"}[i]));
    // The same rule holds for a QTableWidget: the first call gives a, b, c and the second c, b, a.
    OrdenarColumnaLista(&rejilla, 0);
    OrdenarColumnaLista(&rejilla, 0);
    EXPECT_EQ(rejilla.item(0, 0)->text(), QString("c"));
    EXPECT_EQ(rejilla.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST(MensajeEstadoTest, WritesAndClearsPanelOneOfTheMainWindow)
{
    // No main window exists yet and gFrmPrincipal is null, so the call must simply return.
    MensajeEstado("sin ventana principal"); // nothing to write into
    VentanaPrincipal principal;
    MensajeEstado("Guarda los datos de la empresa actual en disco.");
    EXPECT_EQ(principal.panel1->text(), QString("Guarda los datos de la empresa actual en disco."));
    MensajeEstado();
    EXPECT_EQ(principal.panel1->text(), QString());

    // Deleting a child widget detaches it from its parent, so the window will not delete it a
    // second time.
    delete principal.panel1; // without the label, the status bar's own message
    MensajeEstado("Ayuda.");
    EXPECT_EQ(principal.ventana.statusBar()->currentMessage(), QString("Ayuda."));
    MensajeEstado();
    EXPECT_EQ(principal.ventana.statusBar()->currentMessage(), QString());
}

// A notice (where a printed file went) stands over the hint: clearing the hint, as every activation of the main
// window does, leaves it; the next hint written takes its place.
TEST(AvisoEstadoTest, ANoticeOutlivesTheClearedHintAndGivesWayToTheNextHint)
{
    VentanaPrincipal principal;
    QStatusBar* barra = principal.ventana.statusBar();
    AvisoEstado("Documento guardado en /tmp/factura.pdf");
    EXPECT_EQ(barra->currentMessage(), QString("Documento guardado en /tmp/factura.pdf"));
    MensajeEstado();
    principal.panel1->setText(QString());
    EXPECT_EQ(barra->currentMessage(), QString("Documento guardado en /tmp/factura.pdf"));
    MensajeEstado("Ayuda.");
    // A temporary message hides the widgets added with addWidget, so the notice has to be cleared
    // for the hint in the label to be seen.
    EXPECT_EQ(barra->currentMessage(), QString());
    EXPECT_EQ(principal.panel1->text(), QString("Ayuda."));
}

TEST(CentrarFormularioTest, CentresInTheMdiAreaOfTheMainWindow)
{
    VentanaPrincipal principal;
    auto* hija = new QWidget;
    QMdiSubWindow* sub = principal.area->addSubWindow(hija);
    // The odd width makes the centred x fall on a half pixel when the area's width is even, which
    // brings the rounding into play.
    sub->resize(401, 300);
    sub->move(5, 5);
    sub->show();
    const QSize area = principal.area->viewport()->size();

    // With false the window is left where it was.
    CentrarFormulario(hija, false);
    EXPECT_EQ(sub->pos(), QPoint(5, 5));
    CentrarFormulario(hija, true);
    // The position is relative to the viewport of the area. Across, the half is rounded: a width
    // of 1000 gives 299.5 and so 300. Down, the integer division drops it.
    EXPECT_EQ(sub->pos(), QPoint(qRound((area.width() - 401) / 2.0f), (area.height() - 300) / 2));
    EXPECT_EQ(sub->size(), QSize(401, 300));

    sub->resize(area.width() + 200, 300); // larger than the area: not clamped
    CentrarFormulario(hija, true);
    // Half of the 200 pixels of excess goes to each side, whatever the area's width.
    EXPECT_EQ(sub->x(), -100);
}

TEST(ElegirCarpetaTest, TheChosenFolderGoesIntoTheFieldAndTheProgramFolderIsCurrent)
{
    DialogosPrueba dialogos;
    QTemporaryDir programa, otra;
    const QString anterior = gCarpetaPrograma;
    gCarpetaPrograma = programa.path();
    QLineEdit campo;
    campo.setText("/tmp");

    // The current folder is moved elsewhere before each call, so finding the program folder
    // afterwards proves that ElegirCarpeta set it, on cancelling as well as on choosing.
    QDir::setCurrent(otra.path());
    Respuestas::encolar(dlg::Respuesta::Cancelar);
    ElegirCarpeta(&campo);
    EXPECT_EQ(campo.text(), QString("/tmp"));
    EXPECT_EQ(QDir::currentPath(), programa.path());
    ASSERT_EQ(Respuestas::mostrados().size(), 1);
    EXPECT_EQ(Respuestas::mostrados()[0].tipo, dlg::TipoDialogo::Carpeta);
    // The dialog starts in the folder already written in the field.
    EXPECT_EQ(Respuestas::mostrados()[0].inicial, QString("/tmp"));
    EXPECT_EQ(Respuestas::mostrados()[0].titulo, QString("Seleccionar Carpeta"));

    QDir::setCurrent(otra.path());
    // Queuing a path instead of a button answers the dialog as if that folder had been chosen.
    Respuestas::encolar(otra.path());
    ElegirCarpeta(&campo);
    EXPECT_EQ(campo.text(), otra.path());
    EXPECT_EQ(QDir::currentPath(), programa.path());
    // The global outlives this test while the temporary folder it names does not, so the earlier
    // value is put back.
    gCarpetaPrograma = anterior;
}
