#include "escritorio/CajaEnEscritorio.h"
#include "platform/settings/Settings.h"
#include "records/ui/VentanasFichas.h"

#include <QDialog>
#include <QMdiSubWindow>
#include <QTimer>

// The customer of a ticket on a real desktop, the whole main window with the till opened from its menu and every key
// sent through the X server: a customer created from the till's customer box takes the keys typed into its window, is
// saved, and the box then takes it for the ticket.
namespace {

// The till's customer box ("Cliente para Ticket") each time it has the keyboard, once its own activation has placed
// the focus: what it shows then, and `teclas` run then (the box runs modal: the keys to answer it are sent from here).
class EnCadaCuadro : public QObject
{
public:
    struct Visto
    {
        QString codigo;
        QString nombre;
        QString foco;
    };

    // `alMostrar`, when given, runs as each box is shown (its number), before the window manager gives it the keyboard.
    explicit EnCadaCuadro(std::function<void(int vez, const Visto&)> teclas,
                          std::function<void(int vez)> alMostrar = {})
        : teclas_(std::move(teclas)), alMostrar_(std::move(alMostrar))
    {
        qApp->installEventFilter(this);
    }
    ~EnCadaCuadro() override { qApp->removeEventFilter(this); }

    QList<Visto> vistos;
    QStringList leidos; // what each box said, as it closed, of the codes scanned at it

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        auto* cuadro = qobject_cast<QDialog*>(objeto);
        if (!cuadro || cuadro->objectName() != "frmClienteTicket")
            return false;
        if (e->type() == QEvent::Show && alMostrar_)
            alMostrar_(++mostrados_);
        if (e->type() == QEvent::Hide)
            leidos << cuadro->findChild<QLabel*>("etiCodigosLeidos")->text();
        if (e->type() != QEvent::WindowActivate || cuadro->property("visto").toBool())
            return false;
        cuadro->setProperty("visto", true);
        QPointer<QDialog> c(cuadro);
        // a box that never lets go (its modal run would hold the test for ever) is cancelled, for the test to fail
        QTimer::singleShot(60000, cuadro, [c] {
            if (c && c->isVisible())
                c->reject();
        });
        QTimer::singleShot(0, cuadro, [this, c] {
            if (!c || !teclado::EsperarTeclado(c->winId()))
                return;
            QWidget* foco = QApplication::focusWidget();
            vistos << Visto{c->findChild<QLineEdit*>("bdCampo_1")->text(), c->findChild<QLabel*>("etiNombre_1")->text(),
                            foco ? foco->objectName() : QString()};
            teclas_(int(vistos.size()), vistos.back());
        });
        return false;
    }

private:
    std::function<void(int, const Visto&)> teclas_;
    std::function<void(int)> alMostrar_;
    int mostrados_ = 0;
};

class ClienteTPVTest : public CajaEnEscritorio
{
protected:
    void SetUp() override
    {
        CajaEnEscritorio::SetUp();
        settings::SaveSetting("Tickets", "UltimoDependiente", "1");
        RegistrarVentanasFichas();
    }
    // The window of class `clase` that has the keys, once it has them.
    static QWidget* conTeclado(const char* clase)
    {
        QWidget* ventana = nullptr;
        Esperar([&] {
            for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
                if (w->objectName() == clase)
                    ventana = w;
            return ventana != nullptr;
        });
        return ventana;
    }
    // The name stored for customer 77, empty when there is none.
    QString cliente77() const { return Formato(leer("Clientes", db::Variant(int32_t(77)), "Razon Social")); }
};

} // namespace

// Ctrl+F5, 77 and Enter, typed 5 ms a key with the pace unset and 50 with "RitmoLector" 100; "Sí" (Alt+S) to "El código
// 77 no existe. ¿Desea darlo de alta?": the customers' window comes to the front with code 77 and takes the keys, the
// box out of its way; "Bar Doce" and Ctrl+G store the customer and close the window, and the box is back with 77 and
// its name, Aceptar with the focus: Enter takes the customer for the ticket, which Ctrl+G stores with it. The same with
// a customers' window opened before the till and left open behind it. With the new customer's window left unsaved
// (Ctrl+S, No to saving it) the box comes back with 77 unknown and the focus on the code, and the clerk chooses another
// customer there.
TEST_F(ClienteTPVTest, ACustomerMadeFromTheTillsBoxIsTakenForTheTicket)
{
    const struct
    {
        const char* como;
        const char* antes; // the menu item of a window opened before the till, left open behind it
        bool guardar;      // the new customer saved in its window; otherwise left unsaved
    } casos[] = {
        {"saved", nullptr, true},
        {"saved, a customers' window open behind the till", "mnuFicClientes", true},
        {"left unsaved", nullptr, false},
    };
    for (const RitmoDeEscaner& r : kRitmosDeEscaner)
        for (const auto& k : casos) {
            SCOPED_TRACE(QStringLiteral("%1, %2 ms a key").arg(k.como).arg(r.ms).toStdString());
            settings::SaveSetting("OpcionesTPV", "RitmoLector", r.ajuste);
            empresa.bd().execute("DELETE FROM [Clientes] WHERE [Codigo] = 77");
            principal_.reset();
            auto* caja = cajaConA1(k.antes);
            ASSERT_NE(caja, nullptr);
            EnCadaMensaje mensaje([](QMessageBox& m) {
                teclado::Pulsar(m.text().contains("darlo de alta") ? Qt::Key_S : Qt::Key_N, Qt::AltModifier);
            });
            EnPantalla(k.guardar ? 1 : 2);
            EnCadaCuadro cuadro([&](int vez, const EnCadaCuadro::Visto& v) {
                if (vez == 1) {
                    teclado::Teclear("77\r", r.ms);
                } else if (k.guardar && v.foco == "btnAceptar") {
                    teclado::Pulsar(Qt::Key_Return);
                } else if (!k.guardar && v.foco == "bdCampo_1") {
                    teclado::Teclear("3\r", r.ms);
                    teclado::Pulsar(Qt::Key_Return);
                } else {
                    teclado::Pulsar(Qt::Key_C, Qt::AltModifier); // not as it should be: cancelled, for the checks below
                }
            });
            teclado::Pulsar(Qt::Key_F5, Qt::ControlModifier);
            QWidget* ficha = conTeclado("frmClientes");
            ASSERT_NE(ficha, nullptr) << foco() << " / " << mensaje.textos.join(" / ").toStdString();
            EXPECT_EQ(ficha->findChild<QLineEdit*>("bdCampo_0")->text(), "77");
            EXPECT_EQ(principal_->areaMdi()->activeSubWindow(), ficha->parentWidget());
            EXPECT_TRUE(ficha->isActiveWindow());
            if (k.guardar) {
                teclado::Teclear("Bar Doce", r.ms);
                teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
            } else {
                teclado::Pulsar(Qt::Key_S, Qt::ControlModifier);
            }
            const QString nombre = k.guardar ? "77 - Bar Doce" : "3 - García";
            ASSERT_TRUE(Esperar([&] { return caja->findChild<QLabel*>("etiNombre_9")->text() == nombre; }))
                << caja->findChild<QLabel*>("etiNombre_9")->text().toStdString() << " / "
                << mensaje.textos.join(" / ").toStdString();
            ASSERT_EQ(cuadro.vistos.size(), 2);
            EXPECT_EQ(cuadro.vistos[1].codigo, "77");
            EXPECT_EQ(cuadro.vistos[1].nombre, k.guardar ? "Bar Doce" : kNoExiste);
            EXPECT_EQ(cuadro.vistos[1].foco, k.guardar ? "btnAceptar" : "bdCampo_1");
            EXPECT_EQ(cliente77(), k.guardar ? "Bar Doce" : "");
            ASSERT_TRUE(enfocado("gridArticulos")) << foco();
            const long antes = tickets();
            teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
            ASSERT_TRUE(Esperar([&] { return tickets() == antes + 1; }));
            EXPECT_EQ(Formato(leer("Cabecera Tickets de Venta", db::Variant(int32_t(antes + 1)), "Cliente")),
                      k.guardar ? "77" : "3");
            EXPECT_EQ(mensaje.textos.filter("darlo de alta"),
                      QStringList{"El código 77 no existe.\n¿Desea darlo de alta?"});
        }
}

// An article scanned at "Cliente para Ticket", 5 ms a key with the pace unset and 50 with "RitmoLector" 100: the box
// that came back with "78 Bar Trece" after the customer's creation, Aceptar with the focus (the scan as it is shown,
// before it has the keyboard, or once it has it), or the box of Ctrl+F5 on its code. The scan's Return is not its
// Aceptar, nor are its digits typed into the code: the box says the code was read, the clerk's Enter takes the
// customer, and the article is a line of the ticket, which Ctrl+G stores with both.
TEST_F(ClienteTPVTest, AScanAtTheCustomerBoxIsRungUpAfterIt)
{
    const QString pan = QStringLiteral("8412345000027");
    articulosDeCodigo({{pan, 1.2f}});
    const struct
    {
        const char* como;
        bool alta;      // the customer 78 created from the box, which comes back
        bool alMostrar; // the scan as the box is shown (otherwise once it has the keys)
    } casos[] = {
        {"the box back after the creation, the scan once it has the keys", true, false},
        {"the box back after the creation, the scan as it is shown", true, true},
        {"the box of Ctrl+F5", false, false},
    };
    for (const RitmoDeEscaner& r : kRitmosDeEscaner)
        for (const auto& k : casos) {
            SCOPED_TRACE(QStringLiteral("%1, %2 ms a key").arg(k.como).arg(r.ms).toStdString());
            settings::SaveSetting("OpcionesTPV", "RitmoLector", r.ajuste);
            AlRitmoDelEscaner(RitmoLeido(r.ajuste), {size_t(pan.size()) + 1}, [&](IntentoDeEscaner& intento) {
                empresa.bd().execute("DELETE FROM [Clientes] WHERE [Codigo] = 78");
                principal_.reset();
                auto* caja = cajaConA1();
                ASSERT_NE(caja, nullptr);
                EnCadaMensaje mensaje([](QMessageBox& m) {
                    teclado::Pulsar(m.text().contains("darlo de alta") ? Qt::Key_S : Qt::Key_N, Qt::AltModifier);
                });
                EnPantalla(k.alta ? 1 : 0);
                const int escaneada = k.alta ? 2 : 1; // the box the scan meets
                EnCadaCuadro cuadro(
                    [&](int vez, const EnCadaCuadro::Visto&) {
                        if (vez != escaneada) {
                            teclado::Teclear("78\r", 200);
                            return;
                        }
                        if (!k.alMostrar) {
                            intento.sellos().empezar();
                            teclado::Escanear(pan, r.ms);
                        }
                        // the clerk, a moment later: the customer chosen and the box's Aceptar
                        teclado::PausaDePersona();
                        if (!k.alta)
                            teclado::Teclear("4\r", 200);
                        teclado::Pulsar(Qt::Key_Return);
                    },
                    [&](int vez) {
                        if (k.alMostrar && vez == escaneada) {
                            intento.sellos().empezar();
                            teclado::EmpezarEscaneo(pan, r.ms);
                        }
                    });
                teclado::Pulsar(Qt::Key_F5, Qt::ControlModifier);
                if (k.alta) {
                    ASSERT_NE(conTeclado("frmClientes"), nullptr) << foco();
                    teclado::Teclear("Bar Trece", 0);
                    teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
                }
                const QString cliente = k.alta ? "78 - Bar Trece" : "4 - Pérez";
                const QStringList lineas{"1:A1:1,00:12,10", "2:" + pan + ":1,00:1,45"};
                const auto listo = [&] {
                    return caja->findChild<QLabel*>("etiNombre_9")->text() == cliente &&
                           caja->controlador()->lineas().celda(2, documentos::ColArticulo) == pan &&
                           QApplication::focusWidget() && QApplication::focusWidget()->objectName() == "gridArticulos";
                };
                const bool visto = Esperar([&] { return intento.fuera() || listo(); });
                if (intento.fuera())
                    return;
                ASSERT_TRUE(visto) << caja->findChild<QLabel*>("etiNombre_9")->text().toStdString() << " / "
                                   << cuadro.leidos.join(" / ").toStdString() << " / " << foco();
                ASSERT_EQ(cuadro.vistos.size(), escaneada);
                EXPECT_EQ(cuadro.vistos.back().foco, k.alta ? "btnAceptar" : "bdCampo_1");
                EXPECT_EQ(cuadro.leidos.back(),
                          "Se ha leído el código " + pan + ": se añadirá al ticket al cerrar este cuadro.");
                const long antes = tickets();
                teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
                ASSERT_TRUE(Esperar([&] { return tickets() == antes + 1; }));
                EXPECT_EQ(lineasGuardadas(int32_t(antes + 1), true), lineas);
                EXPECT_EQ(Formato(leer("Cabecera Tickets de Venta", db::Variant(int32_t(antes + 1)), "Cliente")),
                          k.alta ? "78" : "4");
                EXPECT_EQ(mensaje.textos.filter("no existe"),
                          k.alta ? QStringList{"El código 78 no existe.\n¿Desea darlo de alta?"} : QStringList{});
            });
        }
}

// A scanner that sends its prefix, at a wireless scanner's pace, at the box of Ctrl+F5: a customer's card (a code of up
// to six digits) is typed into its code box and asked for, as the clerk types it there; an article's bar code is kept
// for the ticket, the box saying so. Neither brings its prefix anywhere; the clerk's Enter takes the customer, and the
// ticket is stored with it and its lines.
TEST_F(ClienteTPVTest, AScanWithThePrefixAtTheCustomerBoxIsACustomerOrALine)
{
    const QString pan = QStringLiteral("8412345000027");
    articulosDeCodigo({{pan, 1.2f}});
    const struct
    {
        const char* como;
        QString codigo;
        QString tecleado; // by the clerk once the scan has been read, before the Enter that takes the customer
        QStringList lineas;
        QString leido; // what the box says of the codes scanned at it
    } casos[] = {
        {"a customer's card", "4", "", {"1:A1:1,00:12,10"}, ""},
        {"an article's bar code",
         pan,
         "4\r",
         {"1:A1:1,00:12,10", "2:" + pan + ":1,00:1,45"},
         "Se ha leído el código " + pan + ": se añadirá al ticket al cerrar este cuadro."},
    };
    settings::SaveSetting("OpcionesTPV", "InicioLector", kInicioLector);
    for (const RitmoDeEscaner& r : kRitmosConInicio)
        for (const auto& k : casos) {
            SCOPED_TRACE(QStringLiteral("%1, %2 ms a key").arg(k.como).arg(r.ms).toStdString());
            settings::SaveSetting("OpcionesTPV", "RitmoLector", r.ajuste);
            const QString enviado = QLatin1String(kInicioLector) + k.codigo;
            AlRitmoDelEscaner(RitmoLeido(r.ajuste), {size_t(enviado.size()) + 1}, [&](IntentoDeEscaner& intento) {
                principal_.reset();
                auto* caja = cajaConA1();
                ASSERT_NE(caja, nullptr);
                EnCadaMensaje mensaje([](QMessageBox&) { teclado::Pulsar(Qt::Key_N, Qt::AltModifier); });
                EnCadaCuadro cuadro([&](int, const EnCadaCuadro::Visto&) {
                    intento.sellos().empezar();
                    teclado::Escanear(enviado, r.ms);
                    teclado::PausaDePersona();
                    teclado::Teclear(k.tecleado, 200);
                    teclado::Pulsar(Qt::Key_Return);
                });
                teclado::Pulsar(Qt::Key_F5, Qt::ControlModifier);
                const auto listo = [&] {
                    return caja->findChild<QLabel*>("etiNombre_9")->text() == "4 - Pérez" &&
                           caja->controlador()->lineas().filas() >= k.lineas.size() && QApplication::focusWidget() &&
                           QApplication::focusWidget()->objectName() == "gridArticulos";
                };
                const bool visto = Esperar([&] { return intento.fuera() || listo(); });
                if (intento.fuera())
                    return;
                ASSERT_TRUE(visto) << caja->findChild<QLabel*>("etiNombre_9")->text().toStdString() << " / "
                                   << cuadro.leidos.join(" / ").toStdString() << " / " << foco() << " / "
                                   << mensaje.textos.join(" / ").toStdString();
                ASSERT_EQ(cuadro.vistos.size(), 1);
                EXPECT_EQ(cuadro.vistos[0].foco, "bdCampo_1");
                EXPECT_EQ(cuadro.leidos.back(), k.leido);
                const long antes = tickets();
                teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
                ASSERT_TRUE(Esperar([&] { return tickets() == antes + 1; }));
                EXPECT_EQ(lineasGuardadas(int32_t(antes + 1), true), k.lineas);
                EXPECT_EQ(Formato(leer("Cabecera Tickets de Venta", db::Variant(int32_t(antes + 1)), "Cliente")), "4");
                EXPECT_EQ(mensaje.mostrados, 0) << mensaje.textos.join(" / ").toStdString();
            });
        }
}

// A clerk's "3" and then "~" at the box of Ctrl+F5 (the scanner's prefix "~" on a Spanish keyboard, held for the scan
// it may begin), the box closed right after the "~": from its title's close, by Alt+F4 or by a click on Cancelar. The
// box goes, the ticket's customer as it was; what the clerk typed at it goes with it, never into the till under it: its
// article cell holds nothing, and the ticket is stored with its one line, no box asking about a "~".
TEST_F(ClienteTPVTest, AKeyHeldAtTheCustomerBoxGoesWithTheBox)
{
    teclado::PonerDistribucion("es");
    settings::SaveSetting("OpcionesTPV", "InicioLector", kInicioLector);
    const auto pedirCierre = [](QDialog& caja) { teclado::PedirCierre(caja.winId()); };
    const auto altF4 = [](QDialog&) { teclado::Pulsar(Qt::Key_F4, Qt::AltModifier); };
    const auto cancelar = [](QDialog& caja) {
        auto* b = caja.findChild<QWidget*>("btnCancelar");
        const QPoint centro = b->mapToGlobal(b->rect().center());
        teclado::Clic(centro.x(), centro.y());
    };
    const struct
    {
        const char* como;
        std::function<void(QDialog&)> cierre;
    } casos[] = {{"its title's close", pedirCierre}, {"Alt+F4", altF4}, {"a click on Cancelar", cancelar}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        principal_.reset();
        auto* caja = cajaConA1();
        ASSERT_NE(caja, nullptr);
        auto* cliente = caja->findChild<QLabel*>("etiNombre_9");
        const QString antes = cliente->text();
        EnCadaMensaje mensaje([](QMessageBox&) { teclado::Pulsar(Qt::Key_N, Qt::AltModifier); });
        EnCadaCuadro cuadro([&](int, const EnCadaCuadro::Visto&) {
            auto* abierto = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!abierto)
                return;
            teclado::Teclear("3", 0);
            teclado::PausaDePersona();
            teclado::Teclear("~", 0);
            k.cierre(*abierto);
        });
        teclado::Pulsar(Qt::Key_F5, Qt::ControlModifier);
        ASSERT_TRUE(Esperar([&] {
            return cuadro.vistos.size() == 1 && !QApplication::activeModalWidget() && QApplication::focusWidget() &&
                   QApplication::focusWidget()->objectName() == "gridArticulos";
        })) << foco();
        EXPECT_EQ(cliente->text(), antes);
        // a clerk's key a while later comes after whatever the "~" became
        teclado::PausaDePersona();
        PulsacionesEn marca(caja->findChild<QWidget*>("gridArticulos"), Qt::Key_Shift);
        teclado::Pulsar(Qt::Key_Shift);
        ASSERT_TRUE(Esperar([&] { return marca.vistas > 0; }));
        const documentos::LineasDocumento& l = caja->controlador()->lineas();
        EXPECT_EQ(l.celda(2, documentos::ColArticulo), "");
        const long guardados = tickets();
        teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
        ASSERT_TRUE(Esperar([&] { return tickets() == guardados + 1; })) << mensaje.textos.join(" / ").toStdString();
        EXPECT_EQ(lineasGuardadas(int32_t(guardados + 1)), QStringList{"1:A1:1,00"});
        EXPECT_EQ(mensaje.mostrados, 0) << mensaje.textos.join(" / ").toStdString();
    }
}
