#include "articles/ui/VentanasArticulos.h"
#include "escritorio/CajaEnEscritorio.h"
#include "platform/settings/Settings.h"
#include "records/ui/VentanasFichas.h"
#include "shell/ui/VentanasShell.h"

#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>

// The till waits for a file another program holds, on a real desktop: the main window around it works by keys as with
// no wait, and the till keeps only its own.
namespace {

using documentos::ColArticulo;
using documentos::ColCantidad;

// While it lives, the window named `nombre` runs `alActivar` the first time it is made active (a window manager on a
// loaded machine may make it active again).
class AlActivarse : public QObject
{
public:
    AlActivarse(const char* nombre, std::function<void(QWidget&)> alActivar)
        : nombre_(QString::fromLatin1(nombre)), alActivar_(std::move(alActivar))
    {
        qApp->installEventFilter(this);
    }
    ~AlActivarse() override { qApp->removeEventFilter(this); }

    int veces = 0; // the times it was made active

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        auto* w = qobject_cast<QWidget*>(objeto);
        if (w && w->isWindow() && e->type() == QEvent::WindowActivate && w->objectName() == nombre_ && veces++ == 0)
            alActivar_(*w);
        return false;
    }

private:
    QString nombre_;
    std::function<void(QWidget&)> alActivar_;
};

class EsperaTPVTest : public CajaEnEscritorio
{
protected:
    void SetUp() override
    {
        CajaEnEscritorio::SetUp();
        settings::SaveSetting("Tickets", "UltimoDependiente", "1");
        RegistrarVentanasShell();
        RegistrarVentanasFichas();
        RegistrarVentanasArticulos();
    }
    static QString menuAbierto()
    {
        QWidget* m = QApplication::activePopupWidget();
        return m ? m->objectName() : QString();
    }
    // The articles of the lines on screen with their quantities, and what the article cell's editor holds.
    static QStringList lineas(frmTicketVentas* caja)
    {
        documentos::LineasDocumento& l = caja->controlador()->lineas();
        QStringList r;
        for (int f = 1; f <= l.filas(); ++f)
            if (!l.celda(f, ColArticulo).isEmpty())
                r << l.celda(f, ColArticulo) + ":" + l.celda(f, ColCantidad);
        if (l.editorVisible() && !l.textoEditor().isEmpty())
            r << "editor:" + l.textoEditor();
        return r;
    }
    // Alt and the menu's letter, sent together: its menu is open.
    static bool abrirMenu(Qt::Key letra, const char* menu)
    {
        teclado::Pulsar(letra, Qt::AltModifier);
        return Esperar([&] { return menuAbierto() == menu; });
    }
};

} // namespace

// While the till waits for the file, the menus of the main window open by their keys and choose by their letters, the
// main window's F1 gives its help, and what they open works as with no wait: a window whose reading meets the held
// file says so; an Esc meant for a menu, a box or a window goes there and the till goes on waiting. Once the file is
// free the code is rung up once, nothing of those keys is a line, and the ticket is stored as rung up.
TEST_F(EsperaTPVTest, TheMainWindowsMenusWorkByKeysWhileTheTillWaits)
{
    const QString ocupado = QStringLiteral("El fichero de empresa '01.MDB' lo está usando otro usuario u otra ventana: "
                                           "espere a que termine y vuelva a intentarlo.");
    const struct
    {
        const char* como;
        std::function<void()> teclas;
        QString dicho; // the box the road shows, answered there by Esc ("" none)
    } casos[] = {
        {"Alt+F, a: Fichero > Artículos, whose reading meets the file",
         [] {
             ASSERT_TRUE(abrirMenu(Qt::Key_F, "mnuFichero"));
             teclado::Pulsar(Qt::Key_A);
         },
         ocupado},
        {"Alt+F, c: Fichero > Clientes, whose reading meets the file",
         [] {
             ASSERT_TRUE(abrirMenu(Qt::Key_F, "mnuFichero"));
             teclado::Pulsar(Qt::Key_C);
         },
         ocupado},
        {"Alt+E, l: Empresa > Selección de Empresa, which asks to close the windows first",
         [] {
             ASSERT_TRUE(abrirMenu(Qt::Key_E, "mnuEmpresa"));
             teclado::Pulsar(Qt::Key_L);
         },
         "Debe salir primero de todas las ventanas abiertas."},
        {"Alt alone, then e and l: the menu bar chosen by keys",
         [] {
             teclado::Pulsar(Qt::Key_Alt);
             ASSERT_TRUE(Esperar([] { return qobject_cast<QMenuBar*>(QApplication::focusWidget()); })) << foco();
             teclado::Pulsar(Qt::Key_E);
             ASSERT_TRUE(Esperar([] { return menuAbierto() == "mnuEmpresa"; }));
             teclado::Pulsar(Qt::Key_L);
         },
         "Debe salir primero de todas las ventanas abiertas."},
        {"Alt+A, a: Ayuda > Acerca de, closed by Esc",
         [] {
             ASSERT_TRUE(abrirMenu(Qt::Key_A, "mnuAyuda"));
             // The window is modal: it is answered from inside its own wait, once the window manager has given it
             // the keyboard, which it does through the program (the program goes on meanwhile).
             AlActivarse acerca("frmAcerca", [](QWidget& w) {
                 QTimer::singleShot(0, &w, [&w] {
                     ASSERT_TRUE(Esperar([&] { return teclado::TieneTeclado(w.winId()); }));
                     teclado::Pulsar(Qt::Key_Escape);
                 });
             });
             teclado::Pulsar(Qt::Key_A);
             ASSERT_TRUE(Esperar([&] { return acerca.veces > 0 && !QApplication::activeModalWidget(); }));
         },
         ""},
        {"Alt+F, Esc, Esc: the menu closes, then the menu bar lets go",
         [] {
             ASSERT_TRUE(abrirMenu(Qt::Key_F, "mnuFichero"));
             teclado::Pulsar(Qt::Key_Escape);
             ASSERT_TRUE(Esperar([] {
                 return menuAbierto().isEmpty() && qobject_cast<QMenuBar*>(QApplication::focusWidget());
             })) << foco();
             teclado::Pulsar(Qt::Key_Escape);
         },
         ""},
        {"F1: the main window's help, for the till", [] { teclado::Pulsar(Qt::Key_F1); },
         "La ayuda del programa no está instalada."},
    };
    auto* caja = cajaConA1();
    ASSERT_NE(caja, nullptr);
    auto* espera = caja->findChild<QLabel*>("etiEspera");
    ASSERT_NE(espera, nullptr);
    FicheroRetenido otro(empresa);
    teclado::Escanear("A2", 5);
    ASSERT_TRUE(Esperar([&] { return espera->isVisible(); }));
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        EnCadaMensaje mensaje([](QMessageBox& m) {
            ASSERT_TRUE(teclado::EsperarTeclado(m.winId()));
            teclado::Pulsar(Qt::Key_Escape);
        });
        if (!k.dicho.isEmpty())
            EnPantalla(1);
        k.teclas();
        if (HasFatalFailure())
            return;
        // what the road opened has gone, and the keys are back in the till's lines
        ASSERT_TRUE(Esperar([&] {
            return mensaje.textos.size() == (k.dicho.isEmpty() ? 0 : 1) && menuAbierto().isEmpty() &&
                   !QApplication::activeModalWidget() && principal_->areaMdi()->subWindowList().size() == 1 &&
                   QApplication::focusWidget() && QApplication::focusWidget()->objectName() == "gridArticulos";
         })) << mensaje.textos.join(" / ").toStdString() << " " << foco();
        if (!k.dicho.isEmpty()) {
            EXPECT_TRUE(mensaje.textos[0].endsWith(k.dicho)) << mensaje.textos[0].toStdString();
        }
        EXPECT_TRUE(espera->isVisible());
        EXPECT_EQ(lineas(caja), QStringList{"A1:1,00"});
        EXPECT_EQ(dlg::Respuestas::pendientes(), 0);
    }
    otro.soltar();
    ASSERT_TRUE(Esperar([&] { return lineas(caja) == QStringList({"A1:1,00", "A2:1,00"}); }))
        << lineas(caja).join(' ').toStdString();
    EXPECT_FALSE(espera->isVisible());
    // no key of those roads was kept for the till: the ticket finishes as rung up
    EnCadaMensaje mensaje([](QMessageBox& m) {
        teclado::Pulsar(m.text().contains("Finalizar") ? Qt::Key_S : Qt::Key_N);
    });
    EnPantalla(2);
    ASSERT_TRUE(hastaLaEntrega());
    teclado::Pulsar(Qt::Key_Return);
    ASSERT_TRUE(Esperar([&] { return tickets() == 1 && mensaje.textos.size() == 2; }));
    EXPECT_EQ(lineasGuardadas(1), QStringList({"1:A1:1,00", "2:A2:1,00"}));
    EXPECT_EQ(ticket(1, "Entrega"), "20");
}
