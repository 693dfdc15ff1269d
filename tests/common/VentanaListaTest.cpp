/*
 * Exercises the model ModeloLista and the window base VentanaLista with a real QTreeView,
 * simulated keys and clicks, queued dialog answers and recording printers. The model tests give it
 * rows directly and look at order, header icons and alignment. The window tests show a small
 * derived window, act on it and read the outcome from its counters, the view or the recorded
 * print. An answer has to be queued before the action that opens its dialog, and events have to
 * run before the outcome is checked. The printers in use and the current folder belong to the
 * whole process.
 */
#include "common/VentanaLista.h"

#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/print/Printers.h"
#include "platform/print/RecordingPrinter.h"
#include "support/EmpresaPrueba.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// A source of rows that counts the texts it was asked for.
class FilasContadas final : public FuenteFilas
{
public:
    explicit FilasContadas(int n) : n_(n) {}
    int numeroFilas() const override { return n_; }
    QString texto(int fila, int columna) const override
    {
        // Counted per cell, not per row, so a row drawn with both columns adds two.
        ++pedidos;
        return columna == 0 ? QStringLiteral("Fila %1").arg(fila, 6, 10, QChar(u'0')) : QString::number(fila % 7);
    }
    // Changes only the source; a model over it learns of the new rows through filasAnadidas().
    void crecer(int n) { n_ = n; }
    // Mutable because texto() is const and still has to count.
    mutable int pedidos = 0;

private:
    int n_;
};

// The smallest list window: a button, a field, the base's controls; its fill puts the rows given.
class VentanaPrueba final : public VentanaLista
{
public:
    explicit VentanaPrueba(bool falla = false) : falla_(falla)
    {
        setObjectName("frmPrueba");
        setWindowTitle("Listado de Prueba");
        // The base's controls are placed here by the derived window; the list has the stretch of 1
        // and so takes the height left over by the others.
        auto* v = new QVBoxLayout(this);
        boton = new QPushButton("&Botón", this);
        boton->setObjectName("btnPrueba");
        connect(boton, &QPushButton::clicked, this, [this] { ++pulsado; });
        v->addWidget(boton);
        v->addWidget(lvListados, 1);
        v->addWidget(pbListados);
        v->addWidget(comImpresora);
        v->addWidget(btnPropiedades);
    }
    QList<QStringList> filas;
    int llenados = 0;
    int pulsado = 0;
    int activaciones = 0;
    QPushButton* boton = nullptr;

    using VentanaLista::btnPropiedades;
    using VentanaLista::CambiarFuente;
    using VentanaLista::comImpresora;
    using VentanaLista::GuardarListadoFichero;

protected:
    void Form_Load() override
    {
        // Thrown before the printers are listed, so a failed load leaves the window half set up,
        // as a real one would be.
        if (falla_)
            throw ErrorJurn(3265, "No se encontró el elemento en esta colección");
        LlenarImpresoras();
    }
    void Form_Activate() override { ++activaciones; }
    void Llenar() override
    {
        ++llenados;
        // The widths are given as 0 and worked out at the end by AjustarAnchos(), which has to
        // come after the rows because the columns are fitted to their texts.
        modeloLista()->ponerColumnas({{"Documento", 0, false}, {"Importe", 0, true}});
        modeloLista()->ponerFilas(filas);
        AjustarAnchos();
    }

private:
    bool falla_;
};

// Shows the window over a test company and two recording printers, and gives helpers that act and
// then let the events run. Its members are built before SetUp and destroyed after TearDown, anew
// for each test.
class VentanaListaTest : public ::testing::Test
{
protected:
    void SetUp() override { grabacion = print::UseRecordingPrinters({{"Grabadora", "LPT1:"}, {"Laser", "USB001"}}); }
    // The printers were set for the process, not for this object, so they are taken away here or
    // they would stay in use for the tests that follow.
    void TearDown() override { print::UsePrinterSystem(nullptr); }

    static void Procesar()
    {
        // Several rounds, since handling one event may start others: showing leads to activation,
        // and closing to a deletion that comes later.
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    }
    // Returns a QPointer because the window may already be gone: with falla it closes and is
    // deleted while the events run here. The rows are only handed over; the list stays empty until
    // F5 calls Llenar().
    QPointer<VentanaPrueba> Mostrar(bool falla = false)
    {
        QPointer<VentanaPrueba> v = new VentanaPrueba(falla);
        // Closing deletes the window, which is what lets a test see a close as a null QPointer.
        v->setAttribute(Qt::WA_DeleteOnClose);
        v->filas = {{"Ticket de Venta", "2,00"}, {"gasto", "10,00"}, {"Ingreso", "1,50"}};
        v->show();
        v->activateWindow();
        Procesar();
        return v;
    }
    // The key is sent to the widget given, which stands for the one with the focus.
    static void Tecla(QWidget* w, Qt::Key tecla, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(w, tecla, m);
        Procesar();
    }
    // Reads through the view's model, so the texts come in the order shown, after any sorting.
    static QStringList Columna(const QTreeView* l, int c)
    {
        QStringList r;
        for (int f = 0; f < l->model()->rowCount(); ++f)
            r << l->model()->index(f, c).data().toString();
        return r;
    }
    // One number per column: 0 for no icon, 1 for ascending, 2 for descending.
    static QList<int> Iconos(const QTreeView* l)
    {
        QList<int> r;
        for (int c = 0; c < l->model()->columnCount(); ++c)
            r << l->model()->headerData(c, Qt::Horizontal, ModeloLista::RolIcono).toInt();
        return r;
    }

    EmpresaPrueba empresa;
    std::shared_ptr<print::Grabacion> grabacion;
};

} // namespace

TEST(ModeloListaTest, CellTextsAreMadeOnlyForTheRowsShownAndRowsAddedLaterAppear)
{
    auto fuente = std::make_shared<FilasContadas>(100000);
    ModeloLista modelo;
    modelo.ponerColumnas({{"Numero", 1500, false}, {"Resto", 800, true}});
    modelo.ponerFilas(fuente);
    QTreeView vista;
    // With equal heights the view can measure one row for all, which it needs to stay quick with
    // 100000 of them.
    vista.setUniformRowHeights(true);
    vista.setModel(&modelo);
    vista.resize(400, 300);
    vista.show();
    QApplication::processEvents();
    // Forces a painting into an image, so that texts are asked for even if the screen has not
    // drawn the window yet.
    vista.grab();
    EXPECT_EQ(modelo.rowCount(), 100000);
    EXPECT_GT(fuente->pedidos, 0);
    // The whole list has 200000 cells; a view 300 pixels high needs a few dozen rows, and the
    // limit leaves room for cells asked for more than once.
    EXPECT_LT(fuente->pedidos, 1000) << "only the rows on screen are asked for";
    EXPECT_EQ(modelo.data(modelo.index(99999, 0)).toString(), "Fila 099999");
    // The true in the column's definition is what puts its texts to the right.
    EXPECT_EQ(modelo.data(modelo.index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));

    fuente->crecer(100005);
    // Without this call the model and its view would not be told that the source has grown by five
    // rows.
    modelo.filasAnadidas();
    EXPECT_EQ(modelo.rowCount(), 100005);
    EXPECT_EQ(modelo.texto(100004, 0), "Fila 100004");
}

TEST(ModeloListaTest, AHeaderClickSortsByTextAscendingThenDescendingWithItsIconAndKeepsTheSelection)
{
    ModeloLista modelo;
    modelo.ponerColumnas({{"Documento", 0, false}, {"Numero", 0, true}});
    modelo.ponerFilas(QList<QStringList>{{"b", "10"}, {"Ávila", "9"}, {"a", "100"}, {"c", "2"}});
    QTreeView vista;
    vista.setModel(&modelo);
    vista.setSelectionMode(QAbstractItemView::ExtendedSelection);
    vista.setSelectionBehavior(QAbstractItemView::SelectRows);
    // Selects "c", given last, whose row moves with the sorting: 3, 0, 3 and then 2 over the four
    // steps below.
    vista.selectionModel()->select(modelo.index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    auto columna = [&](int c) {
        QStringList r;
        for (int f = 0; f < modelo.rowCount(); ++f)
            r << modelo.texto(f, c);
        return r;
    };

    // Clicks in sequence, each starting from the state the one before left. The same column again
    // turns the direction round; another column starts ascending and clears the first one's icon.
    // "Ávila" sorts among the a's, where plain character codes would put it after "c".
    const struct
    {
        int clic;
        QStringList documentos;
        QList<int> iconos;
    } pasos[] = {
        {0, {"a", "Ávila", "b", "c"}, {1, 0}},
        {0, {"c", "b", "Ávila", "a"}, {2, 0}},
        {0, {"a", "Ávila", "b", "c"}, {1, 0}},
        {1, {"b", "a", "c", "Ávila"}, {0, 1}}, // the numbers compare as texts: "10" < "100" < "2" < "9"
    };
    for (const auto& p : pasos) {
        modelo.clicEnCabecera(p.clic);
        EXPECT_EQ(columna(0), p.documentos);
        EXPECT_EQ((QList<int>{modelo.icono(0), modelo.icono(1)}), p.iconos);
        const QModelIndexList sel = vista.selectionModel()->selectedRows();
        ASSERT_EQ(sel.size(), 1);
        EXPECT_EQ(modelo.texto(sel[0].row(), 0), "c") << "the selection stays on its row";
    }
    // The last click was on column 1, so only that header has a picture to draw.
    EXPECT_FALSE(modelo.headerData(1, Qt::Horizontal, Qt::DecorationRole).isNull());
    EXPECT_TRUE(modelo.headerData(0, Qt::Horizontal, Qt::DecorationRole).isNull());

    // The rows go back to the order in which they were given, not to that of an earlier click.
    modelo.quitarOrden();
    EXPECT_EQ(columna(0), (QStringList{"b", "Ávila", "a", "c"}));
    EXPECT_EQ(modelo.icono(1), 1) << "sorting off keeps the header icons";

    // a window may sort in a given direction, or mark the column its rows already come in
    modelo.ordenarPor(0, true);
    // The true asks for descending order, hence icon 2 on column 0 and none on column 1.
    EXPECT_EQ(columna(0), (QStringList{"c", "b", "Ávila", "a"}));
    EXPECT_EQ((QList<int>{modelo.icono(0), modelo.icono(1)}), (QList<int>{2, 0}));
    modelo.quitarOrden();
    // Marks the column without moving a row, and takes the icon off the others. The next click
    // goes by this mark, from 1 to 2, although nothing was sorted.
    modelo.ponerIcono(1, 1);
    EXPECT_EQ(columna(0), (QStringList{"b", "Ávila", "a", "c"}));
    EXPECT_EQ((QList<int>{modelo.icono(0), modelo.icono(1)}), (QList<int>{0, 1}));
    modelo.clicEnCabecera(1);
    EXPECT_EQ(modelo.icono(1), 2) << "a click after the mark sorts descending";
}

TEST_F(VentanaListaTest, F5FillsF8PrintsEveryRowAndF9TheSelectedOnesWhateverHasTheFocus)
{
    // Each key below goes to a different control, since the window has to catch it before the
    // button, the list or the printer combo makes use of it.
    QPointer<VentanaPrueba> v = Mostrar();
    Tecla(v->boton, Qt::Key_F5);
    EXPECT_EQ(v->llenados, 1);
    EXPECT_EQ(Columna(v->lista(), 0), (QStringList{"Ticket de Venta", "gasto", "Ingreso"}));
    // Row 1 is "gasto", as the rows are still in the order given.
    v->lista()->selectionModel()->select(v->lista()->model()->index(1, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);

    // Shift is held to show that it does not stop F8; the selection made above must not narrow
    // what is printed.
    Tecla(v->lista(), Qt::Key_F8, Qt::ShiftModifier);
    QStringList textos = grabacion->textos();
    EXPECT_TRUE(textos.contains("Listado de Prueba"));
    EXPECT_TRUE(textos.contains("Ticket de Venta"));
    EXPECT_TRUE(textos.contains("gasto"));
    EXPECT_EQ(grabacion->documentosTerminados(), 1);

    // Needed before the second print: the texts of the first include "Ticket de Venta" and
    // "Ingreso" and would fail the checks that they are absent.
    grabacion->limpiar();
    Tecla(v->comImpresora, Qt::Key_F9);
    textos = grabacion->textos();
    EXPECT_TRUE(textos.contains("gasto"));
    EXPECT_FALSE(textos.contains("Ticket de Venta"));
    EXPECT_FALSE(textos.contains("Ingreso"));

    // A key with Ctrl sent to the button must not count as pressing it.
    Tecla(v->boton, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(v->pulsado, 0);
    Tecla(v->boton, Qt::Key_Return);
    EXPECT_EQ(v->pulsado, 1) << "Enter presses the focused button";
    Tecla(v->lista(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(v.isNull()) << "Ctrl+S closes the window";
}

TEST_F(VentanaListaTest, AFailedLoadIsReportedAndTheWindowClosesItself)
{
    // Queued before the window is shown, because the load fails, and its message is answered,
    // inside Mostrar().
    Respuestas::encolar(Respuesta::Aceptar);
    QPointer<VentanaPrueba> v = Mostrar(true);
    // Stops here if there is no message, as the next line reads the first one.
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_EQ(Respuestas::textos()[0],
              "Se ha producido el error nº 3265.\nNo se encontró el elemento en esta colección.");
    EXPECT_TRUE(v.isNull());
}

TEST_F(VentanaListaTest, ThePrinterListNamesEachPrinterAndItsPortAndChoosesTheCurrentPrinter)
{
    // Chosen before showing, since the combo is filled and set during Form_Load. Printer 1 is
    // "Laser", the second of the two from SetUp.
    print::SetCurrentPrinter(1);
    QPointer<VentanaPrueba> v = Mostrar();
    ASSERT_EQ(v->comImpresora->count(), 2);
    EXPECT_EQ(v->comImpresora->itemText(0), "Grabadora en LPT1:");
    EXPECT_EQ(v->comImpresora->currentText(), "Laser en USB001");
    EXPECT_TRUE(v->btnPropiedades->isEnabled());
    v->comImpresora->setCurrentIndex(0);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so the
    // test emits it to stand for one.
    emit v->comImpresora->activated(0);
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Grabadora");
    // Showing the window activates it once, and choosing a printer does not do so again.
    EXPECT_EQ(v->activaciones, 1);
    v->close();

    // With no printers at all the combo stays empty and there is nothing whose properties could be
    // shown, so the button is off.
    print::UseRecordingPrinters({});
    QPointer<VentanaPrueba> sin = Mostrar();
    EXPECT_EQ(sin->comImpresora->count(), 0);
    EXPECT_FALSE(sin->btnPropiedades->isEnabled());
    sin->close();
}

TEST_F(VentanaListaTest, TheChosenFontAndColourGoToTheListAndACancelLeavesItAsItWas)
{
    QPointer<VentanaPrueba> v = Mostrar();
    dlg::FuenteElegida f;
    f.nombre = "Arial";
    f.tamano = 12;
    f.negrita = true;
    f.tachado = true;
    f.color = QColor(0x80, 0, 0);
    Respuestas::encolar(Respuestas::Contestacion(f));
    v->CambiarFuente();
    // The dialog opens on the list's present font, here the one the window starts with.
    EXPECT_EQ(Respuestas::mostrados().back().inicial, "Courier New, 9");
    EXPECT_EQ(v->lista()->font().family(), "Arial");
    EXPECT_EQ(v->lista()->font().pointSizeF(), 12);
    EXPECT_TRUE(v->lista()->font().bold());
    EXPECT_TRUE(v->lista()->font().strikeOut());
    EXPECT_EQ(v->lista()->palette().color(QPalette::Text), QColor(0x80, 0, 0));

    Respuestas::encolar(Respuesta::Cancelar);
    v->CambiarFuente();
    // The second dialog starts from "Arial, 12", which shows that the first choice was kept; the
    // cancel then leaves font and colour alone.
    EXPECT_EQ(Respuestas::mostrados().back().inicial, "Arial, 12");
    EXPECT_EQ(v->lista()->font().family(), "Arial");
    EXPECT_EQ(v->lista()->palette().color(QPalette::Text), QColor(0x80, 0, 0));
    v->close();
}

TEST_F(VentanaListaTest, TheTextExportWritesTheListAndTheProgramFolderIsCurrentAfterwards)
{
    QPointer<VentanaPrueba> v = Mostrar();
    // Fills the list first; until then it has no rows to export.
    Tecla(v->lista(), Qt::Key_F5);
    // Moved away on purpose: otherwise the check on the current folder could pass without the
    // export having set it.
    QDir::setCurrent(QDir::tempPath());
    const QString fichero = empresa.ruta("Listado.txt");
    // The path queued is the answer to the save dialog, in place of the name it suggests.
    Respuestas::encolar(fichero.toUtf8().constData());
    v->GuardarListadoFichero("Listado de Prueba.txt", "Pie");
    EXPECT_EQ(Respuestas::mostrados().back().titulo, "Listado en Fichero");
    EXPECT_EQ(Respuestas::mostrados().back().filtro, "Archivos de texto (*.txt)|*.txt");
    EXPECT_EQ(Respuestas::mostrados().back().inicial, "Listado de Prueba.txt");
    QFile f(fichero);
    // Opened without the Text flag, so that "\r\n" is read as it stands in the file on any
    // platform.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(texto.contains("Ticket de Venta"));
    EXPECT_TRUE(texto.contains("Pie\r\n"));
    EXPECT_EQ(QDir::currentPath(), QDir(gCarpetaPrograma).absolutePath());

    Respuestas::encolar(Respuesta::Cancelar);
    // Moved away again, because a cancelled export has to come back to the program folder too.
    QDir::setCurrent(QDir::tempPath());
    v->GuardarListadoFichero("otro.txt");
    EXPECT_EQ(QDir::currentPath(), QDir(gCarpetaPrograma).absolutePath());
    v->close();
}

TEST_F(VentanaListaTest, WhileBusyKeysAreSwallowedButtonsAreOffAndTheWindowDoesNotClose)
{
    QPointer<VentanaPrueba> v = Mostrar();
    {
        // The busy state lasts as long as this object, so the inner block sets its end; the checks
        // after the block are on the restored window.
        VentanaLista::Ocupada ocupada(*v);
        EXPECT_FALSE(v->boton->isEnabled());
        EXPECT_FALSE(v->comImpresora->isEnabled());
        Tecla(v->lista(), Qt::Key_F5);
        Tecla(v->lista(), Qt::Key_S, Qt::ControlModifier);
        // close() gives false when the window refuses the event.
        EXPECT_FALSE(v->close());
        // A close or a deletion still waiting would happen here, before the pointer is checked.
        Procesar();
        ASSERT_FALSE(v.isNull());
        EXPECT_EQ(v->llenados, 0);
    }
    EXPECT_TRUE(v->boton->isEnabled());
    EXPECT_TRUE(v->comImpresora->isEnabled());
    // The header's own arrow is off; the direction is shown by the icon the model gives.
    EXPECT_FALSE(v->lista()->header()->isSortIndicatorShown());
    EXPECT_TRUE(v->close());
}

TEST_F(VentanaListaTest, TheWindowTakesTheScreenLessTheMarginsAndHeaderClicksSortIt)
{
    QPointer<VentanaPrueba> v = Mostrar();
    const QRect pantalla = v->screen()->geometry();
    const int dpi = v->logicalDpiX();
    // The margins are in units of 1/1440 inch. At 96 dpi 200 gives 13 pixels and 1900 gives 127,
    // so a screen of 1920 by 1080 leaves a window of 1907 by 953.
    EXPECT_EQ(v->width(), pantalla.width() - qRound(200.0 * dpi / 1440));
    EXPECT_EQ(v->height(), pantalla.height() - qRound(1900.0 * v->logicalDpiY() / 1440));

    Tecla(v->lista(), Qt::Key_F5);
    QHeaderView* cabecera = v->lista()->header();
    EXPECT_GT(cabecera->sectionSize(0), cabecera->sectionSize(1)) << "columns fit their texts";
    // Sent to the viewport, the part of the header that receives the mouse, 5 pixels inside the
    // first column.
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {},
                      QPoint(cabecera->sectionViewportPosition(0) + 5, cabecera->height() / 2));
    // Capitals do not matter to the order: by character code "gasto" would come last, after
    // "Ticket de Venta".
    EXPECT_EQ(Columna(v->lista(), 0), (QStringList{"gasto", "Ingreso", "Ticket de Venta"}));
    EXPECT_EQ(Iconos(v->lista()), (QList<int>{1, 0}));
    v->close();
}
