#include "pos/EmpresaTPV.h"
#include "articles/ui/VentanasArticulos.h"
#include "calculations/TotalDocumento.h"
#include "pos/ui/VentanasTPV.h"
#include "pos/ui/frmTicketVentas.h"
#include "shell/ui/frmJURN.h"
#include "support/Escritorio.h"
#include "support/FicheroOcupado.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QTest>

// A whole sale at the till on a real desktop, keys only and typed at a scanner's speed: the focus events of the
// window system arrive when they arrive, and the sale must come out the same.
namespace {

class VentaTPVTest : public EmpresaTPV
{
protected:
    static void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    }
    static void teclas(const QString& texto)
    {
        for (QChar ch : texto)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }
    static bool enfocado(const char* nombre)
    {
        return QTest::qWaitFor(
            [&] { return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == nombre; }, 60000);
    }
    // The main window without the company selector, the till opened from its menu item and the keys in its lines;
    // nothing when the window manager never showed them. The ends of the program are counted in `fines`.
    std::unique_ptr<frmJURN> abrirCaja()
    {
        frmJURN::EstablecerFin([this] { ++fines; });
        gMostrarSeleccionEmpresa = false;
        auto principal = std::make_unique<frmJURN>();
        RegistrarVentanasTPV();
        if (!escritorio::MostrarActiva(principal.get()))
            return nullptr;
        principal->Ejecutar("mnuVenTickets");
        if (!enfocado("bdCampo_4"))
            return nullptr;
        tecla(Qt::Key_Return);
        return enfocado("gridArticulos") ? std::move(principal) : nullptr;
    }
    void TearDown() override
    {
        frmJURN::EstablecerFin({});
        gMostrarSeleccionEmpresa = seleccion_;
        EmpresaTPV::TearDown();
    }

    int fines = 0;

private:
    const bool seleccion_ = gMostrarSeleccionEmpresa;
};

// Keys as the window system queues them while the program is busy: posted, each delivered when its turn comes (to a
// window, to the control that has the focus then; as a real key, to no window under a message box).
void Encolar(QObject* destino, const QString& texto)
{
    for (const QChar ch : texto) {
        const int tecla = ch == u'\r' ? int(Qt::Key_Return) : int(ch.toUpper().unicode());
        for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(destino, new QKeyEvent(tipo, tecla, Qt::NoModifier, QString(ch)));
    }
}

// While it lives, every message box shown on the screen gets the keys `teclas` once it is shown, as typed into it.
class AlMostrarMensaje : public QObject
{
public:
    explicit AlMostrarMensaje(QString teclas) : teclas_(std::move(teclas)) { qApp->installEventFilter(this); }
    ~AlMostrarMensaje() override { qApp->removeEventFilter(this); }

    int mostrados = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() == QEvent::Show && qobject_cast<QMessageBox*>(objeto)) {
            ++mostrados;
            Encolar(objeto, teclas_);
        }
        return false;
    }

private:
    QString teclas_;
};

} // namespace

TEST_F(VentaTPVTest, AWholeSaleByKeysOnly)
{
    Pty& cajon = usarCajon();
    formatoTicket();
    frmTicketVentas v;
    v.setProperty("NombreDocumento", "Tickets de Venta");
    ASSERT_TRUE(escritorio::MostrarActiva(&v));
    ASSERT_TRUE(enfocado("bdCampo_4"));
    tecla(Qt::Key_Return);
    ASSERT_TRUE(enfocado("gridArticulos"));
    // two codes and a quantity typed without a pause: F9, the answer, the code
    teclas("A1\r");
    teclas("A2\r");
    dlg::Respuestas::encolar("3");
    tecla(Qt::Key_F9);
    teclas("SN\r");
    auto* total = v.findChild<QLabel*>("etiImportes_8");
    ASSERT_TRUE(QTest::qWaitFor([&] { return total->text() == "17,93"; }, 60000)) << total->text().toStdString();
    tecla(Qt::Key_F12);
    ASSERT_TRUE(enfocado("bdCampo_20"));
    dlg::Respuestas::encolar(dlg::Respuesta::Si); // ¿Finalizar el ticket?
    dlg::Respuestas::encolar(dlg::Respuesta::No); // ¿Seguir haciendo tickets?
    tecla(Qt::Key_Return);
    ASSERT_TRUE(enfocado("bdCampo_21"));
    tecla(Qt::Key_Return);
    ASSERT_TRUE(enfocado("comFormaPago"));
    tecla(Qt::Key_Return);
    ASSERT_TRUE(enfocado("bdCampo_22"));
    teclas("20");
    tecla(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tickets() == 1 && dlg::Respuestas::pendientes() == 0; }, 60000));
    EXPECT_EQ(lineasGuardadas(1), QStringList({"1:A1:1,00", "2:A2:1,00", "3:SN:3,00"}));
    EXPECT_EQ(TotalDocumento(1, "Tickets de Venta", "", "Total"), "17,93");
    EXPECT_EQ(ticket(1, "Entrega"), "20");
    EXPECT_EQ(v.findChild<QLabel*>("etiImportes_9")->text(), "2,07");
    EXPECT_EQ(v.findChild<QLabel*>("etiNombre_0")->text(), "CAMBIO");
    EXPECT_EQ(cajon.leer(3), QByteArray("\x1bp0"));
    EXPECT_TRUE(impresos().contains("PIE"));
    EXPECT_EQ(dlg::Respuestas::textos(),
              QStringList({"Introduzca Cantidad: ", "¿Finalizar el ticket?", "¿Seguir haciendo tickets?"}));
}

// A clerk's slips with a ticket half rung up, on a real desktop, by keys: Esc three times from the lines asks
// before the ticket is given up; leaving the program asks the till's own question, and Cancel there keeps the
// program open with the keys back in the lines.
TEST_F(VentaTPVTest, NoKeyLosesATicketHalfRungUp)
{
    auto principal = abrirCaja();
    ASSERT_TRUE(principal);
    teclas("A1\r");
    auto* total = principal->findChild<QLabel*>("etiImportes_8");
    ASSERT_TRUE(QTest::qWaitFor([&] { return total->text() == "12,10"; }, 60000)) << total->text().toStdString();

    dlg::Respuestas::encolar(dlg::Respuesta::No); // ¿Desea abandonar el ticket actual?
    for (int i = 0; i < 3; ++i)
        tecla(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([] { return dlg::Respuestas::pendientes() == 0; }, 60000));
    EXPECT_TRUE(enfocado("bdCampo_0"));
    EXPECT_EQ(total->text(), "12,10");

    dlg::Respuestas::encolar(dlg::Respuesta::Si);       // ¿abandonar la aplicación?
    dlg::Respuestas::encolar(dlg::Respuesta::Cancelar); // the till's save question
    tecla(Qt::Key_Return);
    ASSERT_TRUE(enfocado("bdCampo_4"));
    tecla(Qt::Key_Return);
    ASSERT_TRUE(enfocado("gridArticulos"));
    principal->Ejecutar("mnuFicSalir");
    EXPECT_EQ(fines, 0);
    ASSERT_EQ(principal->areaMdi()->subWindowList().size(), 1);
    EXPECT_TRUE(enfocado("gridArticulos"));
    EXPECT_EQ(tickets(), 0);

    dlg::Respuestas::encolar(dlg::Respuesta::Si); // ¿abandonar la aplicación?
    dlg::Respuestas::encolar(dlg::Respuesta::Si); // the till saves the ticket
    principal->Ejecutar("mnuFicSalir");
    EXPECT_EQ(fines, 1);
    EXPECT_EQ(tickets(), 1);
    EXPECT_EQ(lineasGuardadas(1), QStringList({"1:A1:1,00"}));
    EXPECT_EQ(dlg::Respuestas::textos().mid(0, 2),
              QStringList({"¿Desea abandonar el ticket actual?\nSe perderán las líneas que no se han guardado.",
                           "¿Está seguro de que quiere\nabandonar la aplicación?"}));
}

// A fresh ticket without lines is no sale: leaving the program by keys (Alt+E, then S, the one item of the company
// menu with that letter) asks only whether to leave, and no empty ticket is stored.
TEST_F(VentaTPVTest, LeavingTheProgramWithAFreshTicketAsksNothingAboutItAndStoresNothing)
{
    auto principal = abrirCaja();
    ASSERT_TRUE(principal);

    tecla(Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            auto* menu = QApplication::activePopupWidget();
            return menu && menu->objectName() == "mnuEmpresa";
        },
        60000));
    dlg::Respuestas::encolar(dlg::Respuesta::Si); // ¿abandonar la aplicación?
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_S);
    ASSERT_TRUE(QTest::qWaitFor([this] { return fines == 1; }, 60000));
    EXPECT_EQ(tickets(), 0);
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList{"¿Está seguro de que quiere\nabandonar la aplicación?"});
}

// A window opened over the till from the menu and closed by keys (Ventas > Facturar un Ticket then its Salir,
// Fichero > Artículos then Ctrl+S): the till, active again, has its keys where the clerk left them, in the lines, and
// the next scan is rung up there.
TEST_F(VentaTPVTest, TheFocusGoesBackWhereTheClerkWasWhenAWindowOverTheTillCloses)
{
    RegistrarVentanasArticulos();
    auto principal = abrirCaja();
    ASSERT_TRUE(principal);
    auto* caja = principal->findChild<frmTicketVentas*>();
    ASSERT_NE(caja, nullptr);
    teclas("A1\r");
    auto* total = caja->findChild<QLabel*>("etiImportes_8");
    ASSERT_TRUE(QTest::qWaitFor([&] { return total->text() == "12,10"; }, 60000)) << total->text().toStdString();
    const struct
    {
        const char* menu;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        const char* codigo; // scanned once the till is back
        const char* totalDespues;
    } casos[] = {
        {"mnuVenFacTicket", Qt::Key_S, Qt::AltModifier, "A2", "14,30"},
        {"mnuFicArticulos", Qt::Key_S, Qt::ControlModifier, "A2", "16,50"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.menu);
        principal->Ejecutar(k.menu);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QWidget* f = QApplication::focusWidget();
                return f && !caja->isAncestorOf(f) && principal->isAncestorOf(f);
            },
            60000));
        tecla(k.tecla, k.modificadores);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QWidget* f = QApplication::focusWidget();
                return principal->areaMdi()->subWindowList().size() == 1 && f && caja->isAncestorOf(f);
            },
            60000));
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "gridArticulos");
        teclas(QString::fromLatin1(k.codigo) + "\r");
        EXPECT_TRUE(QTest::qWaitFor([&] { return total->text() == k.totalDespues; }, 60000))
            << total->text().toStdString();
    }
    EXPECT_EQ(caja->findChild<QLineEdit*>("bdCampo_0")->text(), "1");
}

// Three codes scanned one after another while another program holds the file, and one more once it lets go: the
// first meets the lock, and its message, shown on the screen, names it; the two scanned while the till waited, and the
// one scanned into the message, are rung up once the clerk answers it with Enter, none of their keys taken as its
// answer.
TEST_F(VentaTPVTest, ScansWhileTheTillWaitsOnABusyFileAreRungUpOnceItAnswers)
{
    auto principal = abrirCaja();
    ASSERT_TRUE(principal);
    auto* caja = principal->findChild<frmTicketVentas*>();
    ASSERT_NE(caja, nullptr);
    AlMostrarMensaje mensaje("A2\r\r"); // a scan, then the clerk's Enter
    dlg::Respuestas::encolar(dlg::Respuestas::Contestacion::EnPantalla());
    {
        // the scan's first reading of the file
        const auto b = BloqueoEn(empresa, "SELECT");
        // the other program holds the file until the scans are queued
        b->mientrasEspera([&] { Encolar(principal->windowHandle(), "A2\rSN\r"); });
        teclas("A1\r");
        EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
    }
    auto* total = caja->findChild<QLabel*>("etiImportes_8");
    ASSERT_TRUE(QTest::qWaitFor([&] { return total->text() == "5,61"; }, 60000)) << total->text().toStdString();
    documentos::LineasDocumento& l = caja->controlador()->lineas();
    EXPECT_EQ(l.celda(1, documentos::ColArticulo), "A2");
    EXPECT_EQ(l.celda(1, documentos::ColCantidad), "2,00");
    EXPECT_EQ(l.celda(2, documentos::ColArticulo), "SN");
    EXPECT_EQ(l.celda(3, documentos::ColArticulo), "");
    EXPECT_EQ(mensaje.mostrados, 1);
    const QStringList t = dlg::Respuestas::textos();
    ASSERT_EQ(t.size(), 1) << t.join(" / ").toStdString();
    EXPECT_TRUE(t[0].contains("lo está usando otro usuario")) << t[0].toStdString();
    EXPECT_TRUE(t[0].endsWith("No se ha añadido al ticket el código A1.")) << t[0].toStdString();
    EXPECT_TRUE(enfocado("gridArticulos"));
}

// A code scanned while the save of the ticket waits on a busy file: the save fails and says so once; the code is rung
// up into the ticket once the clerk answers, and the next Ctrl+G stores both lines.
TEST_F(VentaTPVTest, AScanWhileTheSaveWaitsOnABusyFileIsRungUpOnceTheSaveIsTold)
{
    auto principal = abrirCaja();
    ASSERT_TRUE(principal);
    auto* caja = principal->findChild<frmTicketVentas*>();
    ASSERT_NE(caja, nullptr);
    documentos::LineasDocumento& l = caja->controlador()->lineas();
    teclas("A1\r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.celda(1, documentos::ColArticulo) == "A1"; }, 60000));
    AlMostrarMensaje mensaje("\r"); // the clerk's Enter
    dlg::Respuestas::encolar(dlg::Respuestas::Contestacion::EnPantalla());
    {
        const auto b = BloqueoEn(empresa, "BEGIN IMMEDIATE");
        b->mientrasEspera([&] { Encolar(principal->windowHandle(), "A2\r"); });
        tecla(Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.celda(2, documentos::ColArticulo) == "A2"; }, 60000));
    EXPECT_EQ(l.celda(2, documentos::ColCantidad), "1,00");
    EXPECT_EQ(mensaje.mostrados, 1);
    const QStringList t = dlg::Respuestas::textos();
    ASSERT_EQ(t.size(), 1) << t.join(" / ").toStdString();
    EXPECT_TRUE(t[0].contains("lo está usando otro usuario")) << t[0].toStdString();
    EXPECT_EQ(tickets(), 0);
    ASSERT_TRUE(enfocado("gridArticulos"));
    tecla(Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tickets() == 1; }, 60000));
    EXPECT_EQ(lineasGuardadas(1), QStringList({"1:A1:1,00", "2:A2:1,00"}));
}
