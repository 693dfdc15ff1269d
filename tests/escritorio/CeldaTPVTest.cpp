#include "articles/ui/VentanasArticulos.h"
#include "escritorio/CajaEnEscritorio.h"
#include "platform/settings/Settings.h"
#include "records/ui/VentanasFichas.h"

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <functional>

// What stands in the till's article cell on a real desktop, the whole main window with the till opened from its menu
// and every key sent through the X server: a code not confirmed is read by the command that saves; the window of an
// unknown code's creation comes to the front and gives the keys back to the cell when it closes; and the scanner's
// settings are read each time the till opens.
namespace {

using documentos::ColArticulo;
using documentos::ColCantidad;
using documentos::ColPrecio;
using teclado::Fin;

const QString kDesconocido = QStringLiteral("8412345000997");

class CeldaTPVTest : public CajaEnEscritorio
{
protected:
    void SetUp() override
    {
        CajaEnEscritorio::SetUp();
        settings::SaveSetting("Tickets", "UltimoDependiente", "1");
    }
    // The lines on screen, "article:quantity:price" (an empty row none).
    static QStringList lineas(frmTicketVentas* caja)
    {
        documentos::LineasDocumento& l = caja->controlador()->lineas();
        QStringList r;
        for (int f = 1; f <= l.filas(); ++f)
            if (!l.celda(f, ColArticulo).isEmpty())
                r << l.celda(f, ColArticulo) + ":" + l.celda(f, ColCantidad) + ":" + l.celda(f, ColPrecio);
        return r;
    }
    // The cell editor open on the article cell with `texto`.
    static bool enLaCelda(frmTicketVentas* caja, const QString& texto)
    {
        auto* e = caja->findChild<QLineEdit*>("txtEdit");
        return e && e->isVisible() && e->text() == texto && e->hasFocus() &&
               caja->controlador()->lineas().columna() == ColArticulo;
    }
    // A click on the close box of the MDI frame of `ventana`, as the clerk's mouse gives it.
    static void clicEnCerrar(QWidget* ventana)
    {
        auto* marco = qobject_cast<QMdiSubWindow*>(ventana->parentWidget());
        ASSERT_NE(marco, nullptr);
        QStyleOptionTitleBar o;
        o.initFrom(marco);
        o.subControls = QStyle::SC_All;
        o.titleBarFlags = marco->windowFlags();
        o.titleBarState = int(marco->windowState());
        o.state |= QStyle::State_Active;
        const int borde = marco->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, marco);
        const int alto = marco->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, marco);
        o.rect = QRect(borde, borde, marco->width() - 2 * borde, alto);
        const QRect r = marco->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarCloseButton, marco);
        // never where the pointer stands already (a click before on another frame's box): the window system says
        // nothing of a pointer that has not moved, and the frame would not know it is over its box
        static int clics = 0;
        const QPoint centro = marco->mapToGlobal(r.center() + QPoint(clics++ % 3 - 1, 0));
        teclado::Clic(centro.x(), centro.y());
    }
    // The settings file as another program leaves it: `linea` taken out of it, or added to its till's section.
    void cambiarFichero(const QString& quitar, const QString& anadir) const
    {
        QFile f(QDir(carpeta.path()).filePath(settings::TituloAplicacion() + ".ini"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lineas = QString::fromUtf8(f.readAll()).split('\n');
        f.close();
        if (!quitar.isEmpty())
            lineas.removeAll(quitar);
        if (!anadir.isEmpty())
            lineas.insert(lineas.indexOf("[OpcionesTPV]") + 1, anadir);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lineas.join('\n').toUtf8());
    }
    frmTicketVentas* cajaAbierta() const { return principal_ ? principal_->findChild<frmTicketVentas*>() : nullptr; }
};

} // namespace

// A code typed into the article cell and not confirmed, then a command that saves: the code is read as its Enter reads
// it. A known one is rung up at its price and stored with its stock; an unknown one is offered for creation, and No
// stops the save with nothing stored and the keys on its cell. The same for F12 (then the finish), Ctrl+G and the
// till's close box.
TEST_F(CeldaTPVTest, ACodeNotConfirmedIsReadByTheCommandThatSaves)
{
    const struct
    {
        const char* como;
        std::function<void(frmTicketVentas*)> guardar; // the command
        const char* codigo;
        int cajas; // the boxes it shows: the save question, the finish's, the creation's
    } casos[] = {
        {"F12, the finish",
         [](frmTicketVentas*) {
             ASSERT_TRUE(hastaLaEntrega());
             teclado::Pulsar(Qt::Key_Return);
         },
         "A2", 2},
        {"Ctrl+G", [](frmTicketVentas*) { teclado::Pulsar(Qt::Key_G, Qt::ControlModifier); }, "A2", 0},
        {"the close box", [](frmTicketVentas* caja) { clicEnCerrar(caja); }, "A2", 1},
        {"F12", [](frmTicketVentas*) { teclado::Pulsar(Qt::Key_F12); }, "ZZ", 1},
        {"Ctrl+G", [](frmTicketVentas*) { teclado::Pulsar(Qt::Key_G, Qt::ControlModifier); }, "ZZ", 1},
        {"the close box", [](frmTicketVentas* caja) { clicEnCerrar(caja); }, "ZZ", 2},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(QStringLiteral("%1 over %2").arg(k.como, k.codigo).toStdString());
        const bool conocido = QString(k.codigo) == "A2";
        const double stock = this->stock("A2");
        const long antes = tickets();
        principal_.reset();
        auto* caja = cajaConA1();
        ASSERT_NE(caja, nullptr);
        // typed by the clerk, at a clerk's pace, and no Enter
        teclado::Teclear(k.codigo, 200);
        ASSERT_TRUE(Esperar([&] { return enLaCelda(caja, k.codigo); })) << foco();
        EnCadaMensaje mensaje([](QMessageBox& m) {
            // Sí to save and to finish, No to the creation and to the next ticket
            const bool si = m.text().contains("guardar") || m.text().contains("Finalizar");
            teclado::Pulsar(si ? Qt::Key_S : Qt::Key_N);
        });
        EnPantalla(k.cajas);
        k.guardar(caja);
        if (conocido) {
            ASSERT_TRUE(Esperar([&] { return tickets() == antes + 1; })) << mensaje.textos.join(" / ").toStdString();
            EXPECT_EQ(lineasGuardadas(int32_t(antes + 1), true), QStringList({"1:A1:1,00:12,10", "2:A2:1,00:2,20"}));
            EXPECT_EQ(this->stock("A2"), stock - 1);
            EXPECT_TRUE(mensaje.textos.filter("no existe").isEmpty()) << mensaje.textos.join(" / ").toStdString();
            continue;
        }
        ASSERT_TRUE(Esperar([&] { return !mensaje.textos.filter("no existe").isEmpty(); }))
            << mensaje.textos.join(" / ").toStdString();
        EXPECT_EQ(mensaje.textos.filter("no existe"),
                  QStringList{"El artículo con referencia ZZ no existe.\n¿Desea darlo de alta?"});
        // the save stopped: the till open with the keys on the cell, nothing stored
        ASSERT_TRUE(teclasEn(principal_.get(), "gridArticulos")) << foco();
        EXPECT_EQ(principal_->areaMdi()->subWindowList().size(), 1);
        EXPECT_EQ(caja->controlador()->lineas().fila(), 2);
        EXPECT_EQ(caja->controlador()->lineas().columna(), ColArticulo);
        EXPECT_EQ(lineas(caja), QStringList{"A1:1,00:12,10"});
        EXPECT_EQ(tickets(), antes);
        EXPECT_EQ(caja->controlador()->pantalla().estado(), tpv::kAbierto);
    }
}

// A code no article has, "]A01" (a Code 39 label with its symbology identifier, nothing set yet), left in the article
// cell by a Tab, at a wired scanner's 6 ms a key or at a clerk's 150, on a fresh ticket or after A1: it is named once,
// its creation offered as its Enter offers it ("No" here), wherever that Tab took the cursor, and Ctrl+G after it
// stores no line of it, whatever else it stores.
TEST_F(CeldaTPVTest, ACodeLeftInTheArticleCellByATabIsNamedAndNeverStored)
{
    const struct
    {
        unsigned ritmo;
        bool conA1;
        QStringList guardadas; // the lines stored once the code is named, when Ctrl+G stores a ticket
    } casos[] = {
        {6, false, {}},
        {150, false, {}},
        {6, true, {"1:A1:1,00"}},
        {150, true, {"1:A1:1,00"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(QStringLiteral("at %1 ms a key%2").arg(k.ritmo).arg(k.conA1 ? ", after A1" : "").toStdString());
        principal_.reset();
        frmTicketVentas* caja = nullptr;
        if (k.conA1) {
            caja = cajaConA1();
        } else {
            principal_ = abrirCaja();
            caja = principal_ ? principal_->findChild<frmTicketVentas*>() : nullptr;
        }
        ASSERT_NE(caja, nullptr);
        EnCadaMensaje mensaje([](QMessageBox&) { teclado::Pulsar(Qt::Key_N); });
        EnPantalla(1);
        const long antes = tickets();
        teclado::PausaDePersona();
        teclado::Teclear("]A01\t", k.ritmo);
        teclado::PausaDePersona();
        teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
        ASSERT_TRUE(Esperar([&] { return mensaje.textos.size() == 1; })) << lineas(caja).join(' ').toStdString();
        EXPECT_EQ(mensaje.textos, QStringList{"El artículo con referencia ]A01 no existe.\n¿Desea darlo de alta?"});
        // the code named at its Tab, Ctrl+G stores the ticket; named by Ctrl+G, its save stops there
        if (tickets() == antes) {
            ASSERT_TRUE(teclasEn(principal_.get(), "gridArticulos")) << foco();
            teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
            if (!k.conA1) {
                ASSERT_TRUE(Esperar([] { return !QApplication::activeModalWidget(); }));
            }
        }
        if (k.conA1) {
            ASSERT_TRUE(Esperar([&] { return tickets() == antes + 1; })) << mensaje.textos.join(" / ").toStdString();
        }
        EXPECT_EQ(mensaje.textos.size(), 1) << mensaje.textos.join(" / ").toStdString();
        if (tickets() > antes) {
            EXPECT_EQ(lineasGuardadas(int32_t(antes + 1)), k.guardadas);
        }
        EXPECT_FALSE(lineas(caja).join(' ').contains("]A01")) << lineas(caja).join(' ').toStdString();
    }
}

// Keys kept while the till waits for a busy file and given back into the article cell once it is free (a clerk's code
// and F12) are read by F12 as the code's Enter reads them: the code rung up, the total with it, the keys in the
// discount.
TEST_F(CeldaTPVTest, KeysGivenBackIntoTheArticleCellAreReadByTheSave)
{
    auto* caja = cajaConA1();
    ASSERT_NE(caja, nullptr);
    auto* espera = caja->findChild<QLabel*>("etiEspera");
    {
        FicheroRetenido otro(empresa);
        teclado::Escanear("SN", 5);
        ASSERT_TRUE(Esperar([&] { return espera->isVisible(); }));
        teclado::Teclear("A2", 200);
        teclado::Pulsar(Qt::Key_F12);
    }
    ASSERT_TRUE(enfocado("bdCampo_20")) << foco();
    EXPECT_EQ(lineas(caja), QStringList({"A1:1,00:12,10", "SN:1,00:1,21", "A2:1,00:2,20"}));
    EXPECT_EQ(caja->findChild<QLabel*>("etiImportes_8")->text(), "15,51");
    EXPECT_EQ(tickets(), 0);
}

// "Sí" to "¿Desea darlo de alta?" for a code scanned at the till, whichever way the clerk says it (Alt+S, S alone, S
// and an Enter 30 ms after it at the pace of 150): the article window comes to the front, the active one, with its
// Referencia filled and the keys in the box its quick creation starts at, and the code is not asked about again. Once
// that window has gone (the article saved, or its close box) the till has the keys again on the cell the code came
// from, the code in it, and its Enter rings up the article created; so too with a window opened before the till still
// open behind it, which the area would otherwise make current.
TEST_F(CeldaTPVTest, TheWindowOfANewArticleComesToTheFrontAndGivesTheKeysBackToTheCell)
{
    RegistrarVentanasArticulos();
    RegistrarVentanasFichas();
    settings::SaveSetting("OpcionesTPV", "RitmoLector", "150");
    const struct
    {
        const char* como;
        std::function<void()> si;
        bool crear;        // the article saved in its window, which closes; otherwise its close box
        const char* antes; // the menu item of a window opened before the till, left open behind it
    } casos[] = {
        {"Alt+S", [] { teclado::Pulsar(Qt::Key_S, Qt::AltModifier); }, true, nullptr},
        {"S", [] { teclado::Pulsar(Qt::Key_S); }, false, nullptr},
        {"S and Enter 30 ms apart", [] { teclado::Teclear("s\r", 30); }, true, nullptr},
        {"Alt+S, the staff window open behind the till", [] { teclado::Pulsar(Qt::Key_S, Qt::AltModifier); }, true,
         "mnuFicDependientes"},
        {"S, the staff window open behind the till", [] { teclado::Pulsar(Qt::Key_S); }, false, "mnuFicDependientes"},
    };
    int n = 0;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        principal_.reset();
        auto* caja = cajaConA1(k.antes);
        ASSERT_NE(caja, nullptr);
        const QString codigo = kDesconocido.left(12) + QString::number(n++);
        EnCadaMensaje mensaje([&](QMessageBox& m) {
            if (m.text().contains("darlo de alta"))
                k.si();
            else
                teclado::Pulsar(Qt::Key_N); // the new article not saved as its window closes
        });
        EnPantalla(k.crear ? 1 : 2);
        teclado::Escanear(codigo, 5);
        QMdiArea* area = principal_->areaMdi();
        const auto articulos = [&]() -> QWidget* {
            for (QMdiSubWindow* s : area->subWindowList())
                if (s->widget() && s->widget()->objectName() == "frmArticulos")
                    return s->widget();
            return nullptr;
        };
        ASSERT_TRUE(Esperar([&] {
            QWidget* a = articulos();
            return a && area->currentSubWindow() == a->parentWidget();
        }));
        ASSERT_TRUE(teclasEn(principal_.get(), "bdCampo_1")) << foco();
        QWidget* a = articulos();
        EXPECT_TRUE(a->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(area->activeSubWindow(), a->parentWidget());
        EXPECT_EQ(a->findChild<QLineEdit*>("bdCampo_0")->text(), codigo);
        EXPECT_TRUE(a->isActiveWindow());
        if (k.crear) {
            teclado::Teclear("Nuevo");
            teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
        } else {
            clicEnCerrar(a);
        }
        ASSERT_TRUE(Esperar([&] { return !articulos(); }));
        ASSERT_TRUE(teclasEn(principal_.get(), "txtEdit")) << foco();
        EXPECT_TRUE(enLaCelda(caja, codigo));
        EXPECT_EQ(area->activeSubWindow(), caja->parentWidget());
        ASSERT_EQ(mensaje.textos.size(), k.crear ? 1 : 2) << mensaje.textos.join(" / ").toStdString();
        EXPECT_EQ(mensaje.textos[0], "El artículo con referencia " + codigo + " no existe.\n¿Desea darlo de alta?");
        if (!k.crear)
            continue;
        teclado::Pulsar(Qt::Key_Return);
        ASSERT_TRUE(Esperar([&] {
            const QStringList l = lineas(caja);
            return l.size() == 2 && l[1] == codigo + ":1,00:0,00";
        })) << lineas(caja).join(' ').toStdString();
        EXPECT_EQ(mensaje.mostrados, 1);
        EXPECT_TRUE(enfocado("gridArticulos"));
    }
}

// The till reads the scanner's settings each time it opens: "FinLector=Tabulador" taken out of the settings file by
// hand while the program runs, the till opened again takes a Tab after a code at a wireless scanner's pace as a Tab,
// which leaves the lines with the code unread in its cell; put back, the till opened again rings up a code ended by a
// Tab.
TEST_F(CeldaTPVTest, TheTillReadsTheScannersSettingsEachTimeItOpens)
{
    // the widest pace, so that the scanner's keys count as one code on a loaded machine too
    settings::SaveSetting("OpcionesTPV", "RitmoLector", "300");
    settings::SaveSetting("OpcionesTPV", "FinLector", "Tabulador");
    const struct
    {
        const char* como;
        QString quitar;
        QString anadir;
        bool finDeCodigo;
    } casos[] = {
        {"set when the program started", {}, {}, true},
        {"taken out of the file", "FinLector=Tabulador", {}, false},
        {"put back into the file", {}, "FinLector=Tabulador", true},
    };
    auto* caja = cajaConA1();
    ASSERT_NE(caja, nullptr);
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        if (!k.quitar.isEmpty() || !k.anadir.isEmpty()) {
            // the till closed, the file changed, the till opened again from its menu
            teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
            ASSERT_TRUE(Esperar([&] { return caja->controlador()->pantalla().estado() == tpv::kCerrado; }));
            teclado::Pulsar(Qt::Key_S, Qt::ControlModifier);
            ASSERT_TRUE(Esperar([&] { return principal_->areaMdi()->subWindowList().isEmpty(); }));
            cambiarFichero(k.quitar, k.anadir);
            principal_->Ejecutar("mnuVenTickets");
            ASSERT_TRUE(enfocado("bdCampo_4"));
            teclado::Pulsar(Qt::Key_Return);
            ASSERT_TRUE(enfocado("gridArticulos"));
            caja = cajaAbierta();
            ASSERT_NE(caja, nullptr);
        }
        // at a wireless scanner's pace: a Tab no hand types ends a code whatever end is set
        teclado::Escanear("A2", 60, Fin::Tabulador);
        if (k.finDeCodigo) {
            ASSERT_TRUE(Esperar([&] { return lineas(caja).filter("A2:1,00").size() == 1; }))
                << lineas(caja).join(' ').toStdString();
            EXPECT_TRUE(enfocado("gridArticulos"));
        } else {
            ASSERT_TRUE(enfocado("bdCampo_20")) << foco();
            EXPECT_TRUE(lineas(caja).contains("A2::")) << lineas(caja).join(' ').toStdString();
        }
    }
}

// A code scanned while the article cell holds a code not yet confirmed, at 5 ms a key with the pace unset and at 50
// with "RitmoLector" 100: the code the cell held is read first, as its Enter would read it, then the code scanned, each
// a line. The cell held the new code a quick creation put back (its article saved, 13 characters, the cell's limit);
// the same with the article's window closed unsaved, the creation asked again by the scan and declined, or accepted and
// saved then (the code scanned waits for the clerk's return to the till); or a code typed by hand without its Enter.
// The ticket saved holds both, with their prices.
TEST_F(CeldaTPVTest, ACodeScannedOverACodeInTheCellIsRungUpAfterIt)
{
    RegistrarVentanasArticulos();
    RegistrarVentanasFichas();
    const QString agua = QStringLiteral("8412345000034");
    const QString pan = QStringLiteral("8412345000041");
    articulosDeCodigo({{agua, 0.5f}, {pan, 1.2f}});
    const struct
    {
        const char* como;
        // the answer to each "¿Desea darlo de alta?" of the unknown code, the first before the scan: G Sí and the
        // article saved, C Sí and its window closed unsaved, N No; none, pan's code typed by hand
        const char* altas;
    } casos[] = {
        {"the new article saved", "G"},
        {"the new article's window closed unsaved, its creation declined after", "CN"},
        {"the new article's window closed unsaved, its creation saved after", "CG"},
        {"a code typed by hand", ""},
    };
    int n = 0;
    for (const RitmoDeEscaner& r : kRitmosDeEscaner) {
        settings::SaveSetting("OpcionesTPV", "RitmoLector", r.ajuste);
        for (const auto& k : casos) {
            SCOPED_TRACE(QStringLiteral("%1, %2 ms a key").arg(k.como).arg(r.ms).toStdString());
            const QString altas = QString::fromLatin1(k.altas);
            AlRitmoDelEscaner(RitmoLeido(r.ajuste), {size_t(agua.size()) + 1}, [&](IntentoDeEscaner& intento) {
                principal_.reset();
                auto* caja = cajaConA1();
                ASSERT_NE(caja, nullptr);
                const QString nuevo = kDesconocido.left(11) + QStringLiteral("%1").arg(n++, 2, 10, QChar('0'));
                qsizetype pedidas = 0; // the creation questions answered
                EnCadaMensaje mensaje([&](QMessageBox& m) {
                    const bool alta = m.text().contains("darlo de alta");
                    if (alta && altas.mid(pedidas++, 1) != u"N")
                        teclado::Pulsar(Qt::Key_S, Qt::AltModifier);
                    else
                        teclado::Pulsar(Qt::Key_N); // No to the creation, or to save the article unsaved
                });
                EnPantalla(int(altas.size() + altas.count(u'C')));
                // the article window of each creation accepted since the last, its article saved or left unsaved
                qsizetype ventanas = 0;
                const auto enSuVentana = [&] {
                    for (; ventanas < pedidas; ++ventanas) {
                        if (altas[ventanas] == u'N')
                            continue;
                        ASSERT_TRUE(teclasEn(principal_.get(), "bdCampo_1")) << foco();
                        QWidget* articulo = principal_->findChild<QWidget*>("frmArticulos");
                        ASSERT_NE(articulo, nullptr);
                        if (altas[ventanas] == u'G') {
                            teclado::Teclear("Zumo doce");
                            teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
                        } else {
                            clicEnCerrar(articulo);
                        }
                        ASSERT_TRUE(Esperar([&] { return !principal_->findChild<QWidget*>("frmArticulos"); }));
                    }
                };
                if (altas.isEmpty()) {
                    teclado::Teclear(pan, 200);
                } else {
                    teclado::Escanear(nuevo, r.ms);
                    ASSERT_TRUE(Esperar([&] { return pedidas == 1; }));
                    enSuVentana();
                }
                ASSERT_TRUE(teclasEn(principal_.get(), "txtEdit")) << foco();
                ASSERT_TRUE(Esperar([&] { return enLaCelda(caja, altas.isEmpty() ? pan : nuevo); })) << foco();
                teclado::PausaDePersona();
                intento.sellos().empezar();
                teclado::Escanear(agua, r.ms);
                if (altas.size() > 1) {
                    const bool pedida = Esperar([&] { return intento.fuera() || pedidas == altas.size(); });
                    if (intento.fuera())
                        return;
                    ASSERT_TRUE(pedida) << lineas(caja).join(' ').toStdString();
                    enSuVentana();
                }
                QStringList esperadas{"A1:1,00:12,10", agua + ":1,00:0,61"};
                if (altas.contains(u'G'))
                    esperadas.insert(1, nuevo + ":1,00:0,00");
                if (altas.isEmpty())
                    esperadas.insert(1, pan + ":1,00:1,45");
                const bool visto = Esperar([&] { return intento.fuera() || lineas(caja) == esperadas; });
                if (intento.fuera())
                    return;
                ASSERT_TRUE(visto) << lineas(caja).join(' ').toStdString() << " / "
                                   << mensaje.textos.join(" / ").toStdString();
                EXPECT_EQ(pedidas, altas.size()) << mensaje.textos.join(" / ").toStdString();
                ASSERT_TRUE(enfocado("gridArticulos")) << foco();
                const long antes = tickets();
                teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
                ASSERT_TRUE(Esperar([&] { return tickets() == antes + 1; }));
                QStringList guardadas;
                for (int i = 0; i < esperadas.size(); ++i)
                    guardadas << QStringLiteral("%1:").arg(i + 1) + esperadas[i];
                EXPECT_EQ(lineasGuardadas(int32_t(antes + 1), true), guardadas);
            });
        }
    }
}
