#include "records/ui/EntornoFichas.h"

#include "CajaEnEscritorio.h"

#include "articles/FichasArticulos.h"
#include "articles/ui/VentanasArticulos.h"
#include "articles/ui/frmArticulos.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "documents/StockArticulos.h"
#include "input/ui/LectorTeclas.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "records/ui/frmClientes.h"
#include "support/Escritorio.h"
#include "support/FicheroOcupado.h"
#include "support/TecladoX.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <utility>

using dlg::Respuestas;

namespace {

// The record windows inside the main window on a real display, where the window manager gives the keyboard and
// the platform's own focus events follow every move: the keys are typed one by one into the control that has
// the focus, and each step waits for its outcome (never for a clock).
class FichasEscritorioTest : public EntornoFichas
{
protected:
    void SetUp() override
    {
        EntornoFichas::SetUp();
        RegistrarVentanasArticulos();
        ASSERT_TRUE(escritorio::MostrarActiva(principal_));
    }

    // One key typed where the focus is, and the events it brings processed.
    static void Teclear(Qt::Key tecla, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, tecla, m);
        Procesar();
    }

    // Waits until the page, its header and the focus all stand where they should.
    static bool EnPagina(FichaBase* f, int pagina, QWidget* foco)
    {
        return QTest::qWaitFor(
            [&] {
                return f->tabFichero->currentIndex() == pagina && f->tabFichero->tabBar()->currentIndex() == pagina &&
                       f->tabFichero->widget(pagina)->isVisible() && QApplication::focusWidget() == foco;
            },
            60000);
    }

    static bool ConFoco(QWidget* w)
    {
        return QTest::qWaitFor([w] { return QApplication::focusWidget() == w; }, 60000);
    }

    // With the focus in the customer's name box, "b" typed at its end and saved by Ctrl+G: customer 2 of customers 1
    // "R1" and 2 "R2" is stored as "R2b", without a word.
    void GuardarNombreCambiado(FichaBase* f) const
    {
        ASSERT_TRUE(ConFoco(f->bdCampo(1)));
        Teclear(Qt::Key_End);
        QTest::keyClick(QApplication::focusWidget(), 'b');
        Teclear(Qt::Key_G, Qt::ControlModifier);
        NadaDicho();
        EXPECT_EQ(Clientes(), (QStringList{"1|R1", "2|R2b"}));
    }

    // "code|name" of every stored customer, in code order.
    QStringList Clientes() const
    {
        db::Recordset rs = empresa_->bd().openRecordset(
            QStringLiteral("SELECT [Codigo], [Razon Social] FROM [Clientes] ORDER BY [Codigo]"),
            db::TipoRecordset::Snapshot);
        QStringList filas;
        for (; !rs.eof(); rs.moveNext())
            filas << rs.field(0).texto() + u'|' + rs.field(1).texto();
        return filas;
    }
};

// Alt+C and Alt+G in the customers window: each shows its page under its own header with the focus on the page's
// first box; from "Antigüedad" Alt+C goes to the commercial page and Enter goes on through it.
TEST_F(FichasEscritorioTest, TheCustomersTabsByTheirAccessKeys)
{
    ASSERT_TRUE(escritorio::EnPantallaReal());
    empresa_->insertar("Clientes", {{"Codigo", int32_t(1)}, {"Razon Social", "García"}});
    auto* f = Abrir<frmClientes>("frmClientes");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(ConFoco(f->bdCampo(1)));

    Teclear(Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(EnPagina(f, 1, f->bdCampo(20)));
    Teclear(Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(EnPagina(f, 0, f->bdCampo(2)));
    // Enter from box to box down to "Antigüedad"
    for (int i = 0; i < 40 && QApplication::focusWidget() != f->bdCampo(42); ++i) {
        QWidget* antes = QApplication::focusWidget();
        Teclear(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([antes] { return QApplication::focusWidget() != antes; }, 60000));
    }
    ASSERT_EQ(QApplication::focusWidget(), f->bdCampo(42));
    Teclear(Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(EnPagina(f, 1, f->bdCampo(20)));
    Teclear(Qt::Key_Return);
    EXPECT_TRUE(EnPagina(f, 1, f->bdCampo(22)));
    // the key of the page already shown brings the focus back to its first box
    Teclear(Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(EnPagina(f, 1, f->bdCampo(20)));
    Teclear(Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(EnPagina(f, 0, f->bdCampo(2)));
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());
}

// The article window's two pages by their keys, Alt+I and Alt+G.
TEST_F(FichasEscritorioTest, TheArticleTabsByTheirAccessKeys)
{
    ASSERT_TRUE(escritorio::EnPantallaReal());
    empresa_->insertar("Articulos",
                       {{"Referencia", "T-1"}, {"Descripcion", "Tornillo"}, {"Tipo Impuesto", int32_t(1)}});
    auto* f = Abrir<frmArticulos>("frmArticulos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(ConFoco(f->bdCampo(1)));
    Teclear(Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(EnPagina(f, 1, f->bdCampo(25)));
    Teclear(Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(EnPagina(f, 0, f->bdCampo(4)));
    Teclear(Qt::Key_Return);
    EXPECT_TRUE(EnPagina(f, 0, f->bdCampo(5)));
}

// The last customer deleted, the move to its neighbour meets the lock twice: the window shows nothing, the keys
// typed then store nothing, and the next move shows the customer before, where a change is typed and stored.
TEST_F(FichasEscritorioTest, AWindowEmptiedByABusyFileTakesNoTypingAndTheNextMoveShowsARecord)
{
    ASSERT_TRUE(escritorio::EnPantallaReal());
    for (int codigo : {1, 2, 3})
        empresa_->insertar("Clientes",
                           {{"Codigo", int32_t(codigo)}, {"Razon Social", QStringLiteral("R%1").arg(codigo)}});
    auto* f = Abrir<frmClientes>("frmClientes");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(ConFoco(f->bdCampo(1)));
    Respuestas::encolar(dlg::Respuesta::Si);
    {
        const auto b = BloqueoEn(*empresa_, "[Codigo] < ?", 1, 2);
        Teclear(Qt::Key_M, Qt::ControlModifier);
        EXPECT_EQ(b->bloqueadas(), 2) << b->sentencias().constData();
    }
    ASSERT_EQ(Respuestas::textos().size(), 1) << "the question only";
    Respuestas::limpiar();
    EXPECT_EQ(f->texto(1), QString());
    EXPECT_FALSE(f->bdCampo(1)->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([f] { return f->isAncestorOf(QApplication::focusWidget()); }, 60000))
        << "the keys still reach the window";

    for (const QChar c : QStringLiteral("Nuevo"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    // the save of a window that shows nothing checks its name as the empty window's does, and stores nothing
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    Teclear(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Respuestas::textos(), QStringList{"Razón Social:. Campo a rellenar obligatorio."});
    Respuestas::limpiar();
    Teclear(Qt::Key_Escape);
    NadaDicho();
    EXPECT_EQ(empresa_->contar("Clientes"), 2);
    EXPECT_FALSE(f->controlador().Modificado());

    Teclear(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(f->texto(0), QStringLiteral("2"));
    ASSERT_TRUE(f->bdCampo(1)->isEnabled());
    f->bdCampo(1)->setFocus();
    GuardarNombreCambiado(f);
}

} // namespace

// A move whose reading of the previous customer meets the lock at its payment method's name: the busy file is said,
// the window still shows the customer it showed, its name beside the code too, with the focus where it was, and what
// is typed next is stored on that customer.
TEST_F(FichasEscritorioTest, AMoveThatMeetsABusyFileLeavesTheRecordShownWholeForTheNextKeys)
{
    ASSERT_TRUE(escritorio::EnPantallaReal());
    for (const auto& [codigo, forma] : {std::pair{1, "Giro"}, std::pair{2, "Tarjeta"}}) {
        empresa_->insertar("Formas de Pago", {{"Codigo", int32_t(20 + codigo)}, {"Nombre", forma}});
        empresa_->insertar("Clientes", {{"Codigo", int32_t(codigo)},
                                        {"Razon Social", QStringLiteral("R%1").arg(codigo)},
                                        {"Forma de Pago", int32_t(20 + codigo)}});
    }
    auto* f = Abrir<frmClientes>("frmClientes");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(ConFoco(f->bdCampo(1)));
    ASSERT_EQ(f->etiNombre(24)->text(), QStringLiteral("Tarjeta"));
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    {
        const auto b = BloqueoEn(*empresa_, "FROM [Formas de Pago]");
        Teclear(Qt::Key_Left, Qt::ControlModifier);
        EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
    }
    DichoOcupado();
    EXPECT_EQ(f->texto(0), QStringLiteral("2"));
    EXPECT_EQ(f->texto(1), QStringLiteral("R2"));
    EXPECT_EQ(f->etiNombre(24)->text(), QStringLiteral("Tarjeta"));
    GuardarNombreCambiado(f);

    Teclear(Qt::Key_Left, Qt::ControlModifier);
    NadaDicho();
    EXPECT_EQ(f->texto(0), QStringLiteral("1"));
    EXPECT_EQ(f->etiNombre(24)->text(), QStringLiteral("Giro"));
}

// The article window shows an article; a till of this copy sells it while the clerk types its new PVP 1, which he saves
// with Ctrl+G: stored without a word, the stock as the till left it, its observations of an older file (lines ended by
// CR LF, which the box gives back with LF alone) as they were; the window shows the stock the till left.
TEST_F(FichasEscritorioTest, AnArticleSavedWhileTheTillSellsItKeepsWhatTheTillWrote)
{
    ASSERT_TRUE(escritorio::EnPantallaReal());
    const QString observaciones = QStringLiteral("Caja de 100\r\nEstante 4");
    empresa_->insertar("Articulos", {{"Referencia", "T-1"},
                                     {"Descripcion", "Tornillo"},
                                     {"Tipo Impuesto", int32_t(1)},
                                     {"Stock", 10.0},
                                     {"PVP 1", 1.0f},
                                     {"Observaciones", observaciones}});
    auto* f = Abrir<frmArticulos>("frmArticulos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(ConFoco(f->bdCampo(1)));
    f->bdCampo(articulos::kPVP1)->setFocus();
    ASSERT_TRUE(ConFoco(f->bdCampo(articulos::kPVP1)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    {
        // as a ticket's save moves the stock of its lines, in its transaction
        db::Transaccion t(*gBD);
        documentos::MovimientoStock(-1, false).tomar({QStringLiteral("T-1"), 3});
        t.commit();
    }
    Teclear(Qt::Key_G, Qt::ControlModifier);
    NadaDicho();
    EXPECT_FALSE(f->controlador().Modificado());
    db::Recordset rs = empresa_->bd().openRecordset(
        QStringLiteral("SELECT [PVP 1], [Stock], [Observaciones] FROM [Articulos] WHERE [Referencia]='T-1'"),
        db::TipoRecordset::Snapshot);
    EXPECT_EQ(rs.field(0).toDouble(), 2.0);
    EXPECT_EQ(rs.field(1).toDouble(), 7.0);
    EXPECT_EQ(rs.field(2).texto(), observaciones);
    EXPECT_EQ(f->texto(8), Formato(db::Variant(7.0), FormatoCantidades));
}

// A new article's Referencia (13 characters) given a scanner's code of 18 through the X server, as the shop's scanner
// is set: a wired one at 6 ms ended by Return, a wireless one at 60 ms ended by Tab with its pace set, a slow one at
// 100 ms that sends a prefix, its code read whole by the program's key reader, and one that sends nothing after its
// codes. The code is refused whole, named with the box's length; the box keeps the reference it proposed, and the
// focus. A code that fits is taken whole and its end moves on; a clerk who types the same 18 characters at a clerk's
// pace sees the box take the first 13, as always.
TEST_F(FichasEscritorioTest, AScanLongerThanTheArticlesReferenceIsRefusedWholeAndAClerksTypingStopsAtItsLength)
{
    ASSERT_TRUE(escritorio::EnPantallaReal());
    const struct
    {
        const char* como;
        const char* ritmoLector;
        const char* finLector;
        const char* inicioLector;
        unsigned ritmo;
        teclado::Fin fin;
        const char* prefijo;
    } casos[] = {
        {"a wired scanner", "", "", "", 6, teclado::Fin::Intro, ""},
        {"a wireless scanner ended by Tab", "100", "Tabulador", "", 60, teclado::Fin::Tabulador, ""},
        {"a slow scanner that sends a prefix", "", "", "~", 100, teclado::Fin::Intro, "~"},
        {"a scanner that sends no end", "", "Nada", "", 6, teclado::Fin::Nada, ""},
    };
    const QString largo = QStringLiteral("ABC-1234567890-XYZ");
    const QString mensaje =
        QStringLiteral("El código ABC-1234567890-XYZ no cabe en el campo Referencia, de 13 caracteres: "
                       "no se ha escrito y el campo conserva lo que tenía.");
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        settings::SaveSetting("OpcionesTPV", "RitmoLector", k.ritmoLector);
        settings::SaveSetting("OpcionesTPV", "FinLector", k.finLector);
        settings::SaveSetting("OpcionesTPV", "InicioLector", k.inicioLector);
        LectorTeclas::Instalar();
        Respuestas::limpiar();
        auto* f = Abrir<frmArticulos>("frmArticulos");
        ASSERT_NE(f, nullptr);
        Teclear(Qt::Key_D, Qt::ControlModifier);
        auto* referencia = qobject_cast<QLineEdit*>(f->bdCampo(0));
        ASSERT_NE(referencia, nullptr);
        referencia->setFocus();
        ASSERT_TRUE(ConFoco(referencia));
        referencia->selectAll();
        const QString propuesta = referencia->text();
        teclado::PausaDePersona();

        const QString escaneado = QString::fromLatin1(k.prefijo) + largo;
        const size_t teclas = size_t(escaneado.size()) + (k.fin == teclado::Fin::Nada ? 0 : 1);
        AlRitmoDelEscaner(RitmoLeido(k.ritmoLector), {teclas}, [&](IntentoDeEscaner& intento) {
            // a try whose keys the server stamped off the pace was a clerk's: the box as it was before it
            Respuestas::limpiar();
            referencia->setText(propuesta);
            referencia->setFocus();
            ASSERT_TRUE(ConFoco(referencia));
            referencia->selectAll();
            teclado::PausaDePersona();
            if (Respuestas::pendientes() == 0) // one a try off the pace left unused stands
                Respuestas::encolar(dlg::Respuesta::Aceptar);
            intento.sellos().empezar();
            teclado::Escanear(escaneado, k.ritmo, k.fin);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !Respuestas::textos().isEmpty() || intento.fuera(); }, 60000));
            Procesar();
            EXPECT_EQ(Respuestas::textos(), QStringList{mensaje});
            EXPECT_EQ(referencia->text(), propuesta);
            EXPECT_TRUE(ConFoco(referencia));
        });
        Respuestas::limpiar();

        // a code that fits, its end moving on
        AlRitmoDelEscaner(RitmoLeido(k.ritmoLector), {teclas - 5}, [&](IntentoDeEscaner& intento) {
            referencia->setText(propuesta);
            referencia->setFocus();
            ASSERT_TRUE(ConFoco(referencia));
            referencia->selectAll();
            teclado::PausaDePersona();
            intento.sellos().empezar();
            teclado::Escanear(QString::fromLatin1(k.prefijo) + largo.left(13), k.ritmo, k.fin);
            if (k.fin != teclado::Fin::Nada) {
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return QApplication::focusWidget() != referencia || intento.fuera(); }, 60000));
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return referencia->text() == largo.left(13) || intento.fuera(); }, 60000))
                << referencia->text().toStdString();
        });

        // a clerk's keys
        referencia->setFocus();
        ASSERT_TRUE(ConFoco(referencia));
        referencia->selectAll();
        teclado::PausaDePersona();
        teclado::Sellos llegadas;
        llegadas.empezar();
        teclado::Teclear(largo, 200);
        EXPECT_TRUE(QTest::qWaitFor([&] { return llegadas.cuantas() >= size_t(largo.size()); }, 60000));
        Procesar();
        EXPECT_EQ(referencia->text(), largo.left(13));
        EXPECT_TRUE(Respuestas::mostrados().isEmpty());

        referencia->clear();
        Respuestas::encolar(dlg::Respuesta::No); // the article begun is not saved
        f->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Respuestas::textos().size() == 1; }, 60000));
        Procesar();
    }
}
