#include "utilities/ui/frmTelefonos.h"

#include "support/OtraCopia.h"
#include "utilities/EntornoUtilidades.h"
#include "utilities/ui/EditorCeldas.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// The search dialog, answering at once with the "Letra" it was given; it records what it was asked.
class BuscarTelefono : public QDialog
{
public:
    BuscarTelefono()
    {
        setProperty("Eleccion", true);
        setProperty("Resultado1", QString());
        setProperty("Resultado2", letra());
        // the window under it is active again once it has closed, as the desktop makes it after a real choice
        QPointer<QWidget> anterior = QApplication::activeWindow();
        QTimer::singleShot(0, this, [this, anterior] {
            pedidos() << property("tabla").toString() + "/" + property("Campo1").toString() + "/" +
                             property("CampoBusqueda").toString();
            accept();
            if (anterior)
                anterior->activateWindow();
        });
    }
    static QString& letra()
    {
        static QString l;
        return l;
    }
    static QStringList& pedidos()
    {
        static QStringList p;
        return p;
    }
};

class frmTelefonosTest : public EntornoUtilidades
{
protected:
    frmTelefonos* abrir()
    {
        auto* t = Menu<frmTelefonos>("mnuUtiTelefonos");
        EXPECT_NE(t, nullptr);
        return t;
    }

    static void Escribir(frmTelefonos* t, int pestana, int fila, int columna, const QString& texto)
    {
        QTableWidget* g = t->gridTelefonos[size_t(pestana)];
        g->setFocus();
        g->setCurrentCell(fila - 1, columna);
        QTest::keyClicks(g, texto.left(1));
        QTest::keyClicks(t->txtEdit, texto.mid(1));
        Tecla(t->txtEdit, Qt::Key_Return);
    }

    // Empties a cell by keys: the box opened with its text, the text selected and deleted, Enter.
    static void Vaciar(frmTelefonos* t, int pestana, int fila, int columna)
    {
        QTableWidget* g = t->gridTelefonos[size_t(pestana)];
        g->setFocus();
        g->setCurrentCell(fila - 1, columna);
        QTest::keyClick(g, Qt::Key_Space);
        QTest::keyClick(t->txtEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(t->txtEdit, Qt::Key_Backspace);
        Tecla(t->txtEdit, Qt::Key_Return);
    }

    static QString Celda(frmTelefonos* t, int pestana, int fila, int columna)
    {
        return t->gridTelefonos[size_t(pestana)]->item(fila - 1, columna)->text();
    }

    static void Pestana(frmTelefonos* t, int pestana)
    {
        t->tabFichero->setCurrentIndex(pestana);
        Procesar();
    }

    QStringList Guardadas()
    {
        return prueba::Filas(empresa_->bd(), "SELECT [Letra], [Linea], [Nombre], [Telefono], [Correo] FROM [Telefonos] "
                                             "ORDER BY [Letra], [Linea]");
    }
};

} // namespace

TEST_F(frmTelefonosTest, EntriesAreKeptByTabAndLineAndATabIsSavedWhenLeft)
{
    empresa_->insertar("Telefonos", {{"Letra", "0"}, {"Linea", int16_t(2)}, {"Nombre", "Ana"}, {"Telefono", "911"}});
    auto* t = abrir();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tabFichero->count(), 12);
    EXPECT_EQ(t->tabFichero->tabText(6), "&M-N-Ñ");
    EXPECT_EQ(t->tabFichero->currentIndex(), 0);
    EXPECT_EQ(Foco(), t->gridTelefonos[0]);
    EXPECT_EQ(t->gridTelefonos[0]->item(1, 0)->text(), "Ana");
    EXPECT_TRUE(SinRepetir(TeclasAcceso(t)));

    t->tabFichero->setCurrentIndex(5); // "&K-L"
    Procesar();
    Escribir(t, 5, 4, 0, "Luis");
    EXPECT_EQ(t->gridTelefonos[5]->currentColumn(), 1); // Enter moves from the name to the phone
    Escribir(t, 5, 4, 1, "922");
    Escribir(t, 5, 6, 0, "Sin telefono");
    Escribir(t, 5, 6, 2, "correo@ejemplo.es");
    t->tabFichero->setCurrentIndex(0);
    Procesar();
    EXPECT_EQ(Guardadas(), (QStringList{"0|2|Ana|911|<Null>", "5|4|Luis|922|"})); // tab 0 was only shown
    EXPECT_EQ(t->gridTelefonos[0]->currentRow(), 0);
    EXPECT_EQ(t->gridTelefonos[0]->currentColumn(), 0);

    // a stored number longer than the ten the box takes is shown and kept whole
    t->gridTelefonos[0]->item(4, 1)->setText("912345678901");
    t->gridTelefonos[0]->setFocus();
    t->gridTelefonos[0]->setCurrentCell(4, 1);
    Tecla(t->gridTelefonos[0], Qt::Key_Space);
    EXPECT_EQ(t->txtEdit->text(), "912345678901");
    Tecla(t->txtEdit, Qt::Key_Return);
    EXPECT_EQ(t->gridTelefonos[0]->item(4, 1)->text(), "912345678901");
    t->gridTelefonos[0]->item(4, 1)->setText("");
    // the phone number holds ten characters
    t->gridTelefonos[0]->setCurrentCell(2, 1);
    QTest::keyClicks(t->gridTelefonos[0], "6");
    QTest::keyClicks(t->txtEdit, "001234567890");
    EXPECT_EQ(t->txtEdit->text(), "6001234567");
    Tecla(t->txtEdit, Qt::Key_Escape);

    // F5 reads the shown tab again: stored entries come back, an entry typed since stays
    Escribir(t, 0, 2, 0, "Cambiada");
    Escribir(t, 0, 9, 1, "955");
    Tecla(t->gridTelefonos[0], Qt::Key_F5);
    EXPECT_EQ(t->gridTelefonos[0]->item(1, 0)->text(), "Ana");
    EXPECT_EQ(t->gridTelefonos[0]->item(8, 1)->text(), "955");

    // Ctrl+S saves the shown tab and closes
    Tecla(t->gridTelefonos[0], Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Abierta<frmTelefonos>(), nullptr);
    EXPECT_EQ(Guardadas(), (QStringList{"0|2|Ana|911|<Null>", "0|9||955|", "5|4|Luis|922|"}));
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());
}

// The file busy as one tab is read while the window opens: it does not open with that tab empty, which would be
// saved over its entries; the message says that the file is busy.
TEST_F(frmTelefonosTest, ATabThatCannotBeReadAsTheWindowOpensClosesIt)
{
    empresa_->insertar("Telefonos", {{"Letra", "5"}, {"Linea", int16_t(4)}, {"Nombre", "Luis"}, {"Telefono", "922"}});
    NoSeAbreConBloqueo<frmTelefonos>("mnuUtiTelefonos", "[Correo] FROM [Telefonos]", 6);
    EXPECT_EQ(Guardadas(), QStringList{"5|4|Luis|922|<Null>"});

    auto* t = abrir();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->gridTelefonos[5]->item(3, 0)->text(), "Luis");
}

TEST_F(frmTelefonosTest, TheSearchShowsTheTabOfTheEntryAndTheOpenBoxGoesToItsOwnTab)
{
    ventanas::Registrar("frmBuscar", [] { return new BuscarTelefono; });
    auto* t = abrir();
    ASSERT_NE(t, nullptr);
    // a box left open while the tab changes commits into its own tab, which is saved
    t->gridTelefonos[0]->setCurrentCell(0, 1);
    QTest::keyClicks(t->gridTelefonos[0], "9");
    QTest::keyClicks(t->txtEdit, "11");
    BuscarTelefono::letra() = "8";
    Tecla(t->txtEdit, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(BuscarTelefono::pedidos(), QStringList{"Telefonos/Nombre/Nombre"});
    EXPECT_EQ(t->tabFichero->currentIndex(), 8);
    EXPECT_EQ(t->gridTelefonos[8]->item(0, 1)->text(), "");
    EXPECT_EQ(t->gridTelefonos[0]->item(0, 1)->text(), "911");
    EXPECT_EQ(Foco(), t->gridTelefonos[8]);
    EXPECT_EQ(Guardadas(), QStringList{"0|1||911|"});
    // "[Ninguno]" gives an empty "Letra": the first tab
    BuscarTelefono::letra() = "";
    Tecla(t->gridTelefonos[8], Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(t->tabFichero->currentIndex(), 0);
    // Tab leaves the grid
    t->gridTelefonos[0]->setFocus();
    Tecla(t->gridTelefonos[0], Qt::Key_Tab);
    EXPECT_NE(Foco(), t->gridTelefonos[0]);
}

// Two copies of the program on the tab A-B: this window, and another copy in a program of its own that saves through
// the same rules. Each writes the rows its clerk touched; a tab shown again is read again, and so is the tab shown by
// F5; a row both changed keeps the other's, and the clerk is told what of theirs was not written.
TEST_F(frmTelefonosTest, TwoCopiesOnOneTabKeepEachOthersEntries)
{
    auto* a = abrir();
    ASSERT_NE(a, nullptr);
    OtraCopia b;
    b.orden("abrir " + empresa_->ruta());
    EXPECT_EQ(b.orden("mostrar Telefonos 0"), "");

    // a new entry each: A's row 1 stored as A moves to C-D, B's row 2 over a tab B read empty
    Escribir(a, 0, 1, 0, "Alvarez de A");
    Escribir(a, 0, 1, 1, "911111111");
    Pestana(a, 1);
    b.orden("celda 2 0 Benitez de B");
    b.orden("celda 2 1 922222222");
    EXPECT_EQ(b.orden("guardar"), "");
    EXPECT_EQ(b.orden("mostrar Telefonos 0"), "1=Alvarez de A|911111111|;2=Benitez de B|922222222|");
    Pestana(a, 0);
    EXPECT_EQ(Celda(a, 0, 2, 0), "Benitez de B");

    // B changes A's phone number; A changes that entry's name and empties B's number: A's name is not written
    b.orden("celda 1 1 911111112");
    EXPECT_EQ(b.orden("guardar"), "");
    Escribir(a, 0, 1, 0, "Alvarez Gil");
    Vaciar(a, 0, 2, 1);
    Respuestas::encolar(Respuesta::Aceptar);
    Pestana(a, 1);
    EXPECT_EQ(Respuestas::textos(), QStringList{"Otro usuario u otra ventana ha cambiado la entrada de la fila 1 de la "
                                                "pestaña A-B desde que se mostró: no se ha guardado «Alvarez Gil, "
                                                "911111111»."});
    Respuestas::limpiar();
    EXPECT_EQ(a->tabFichero->currentIndex(), 1);
    EXPECT_EQ(b.orden("mostrar Telefonos 0"), "1=Alvarez de A|911111112|");

    // F5 reads the tab shown: the entry B removed goes, the one A typed since stays and is stored
    Pestana(a, 0);
    EXPECT_EQ(Celda(a, 0, 1, 1), "911111112");
    EXPECT_EQ(Celda(a, 0, 2, 0), "");
    Escribir(a, 0, 3, 0, "Castro");
    Escribir(a, 0, 3, 1, "933");
    b.orden("celda 1 1");
    EXPECT_EQ(b.orden("guardar"), "");
    Tecla(a->gridTelefonos[0], Qt::Key_F5);
    EXPECT_EQ(Celda(a, 0, 1, 0), "");
    EXPECT_EQ(Celda(a, 0, 3, 0), "Castro");
    EXPECT_TRUE(Cerrar(a));
    NadaDicho();
    EXPECT_EQ(b.orden("mostrar Telefonos 0"), "3=Castro|933|");
    EXPECT_EQ(Guardadas(), QStringList{"0|3|Castro|933|"});
}
