#include "escritorio/CajaEnEscritorio.h"

#include "platform/settings/Settings.h"

#include <QLabel>

#include <map>

// A scanner at the till on a real desktop, whatever its settings: its code and its end sent through the X server in
// one batch at its own pace, a clerk's keys one at a time, the boxes answered on the screen by keys; then the stored
// tickets read.
namespace {

using documentos::ColArticulo;
using documentos::ColCantidad;
using teclado::Fin;

class EscanerTPVTest : public CajaEnEscritorio
{
protected:
    void SetUp() override
    {
        CajaEnEscritorio::SetUp();
        // the staff member of every new ticket
        settings::SaveSetting("Tickets", "UltimoDependiente", "1");
        for (auto [referencia, precio] :
             std::initializer_list<std::pair<const char*, float>>{{"S12345", 3.0f}, {"8412345678901", 4.0f}})
            empresa.insertar("Articulos", {{"Referencia", referencia},
                                           {"Descripcion", referencia},
                                           {"Descripcion Corta", referencia},
                                           {"Tipo Impuesto", 1},
                                           {"PVP 1", precio},
                                           {"No Avisar Stock", true}});
    }
    // The articles of the lines on screen, with their quantities.
    QStringList lineas(frmTicketVentas* caja) const
    {
        documentos::LineasDocumento& l = caja->controlador()->lineas();
        QStringList r;
        for (int f = 1; f <= l.filas(); ++f)
            if (!l.celda(f, ColArticulo).isEmpty())
                r << l.celda(f, ColArticulo) + ":" + l.celda(f, ColCantidad);
        return r;
    }
    static QString numero(frmTicketVentas* caja) { return caja->findChild<QLineEdit*>("bdCampo_0")->text(); }
};

} // namespace

// A code scanned at "¿Seguir haciendo tickets?" goes to the next ticket, never to the ticket just paid and stored nor
// into the new ticket's staff box; the same for a code scanned at "¿Finalizar el ticket?" answered Sí. The ticket paid
// stays as it was stored.
TEST_F(EscanerTPVTest, ACodeKeptAtTheFinishGoesToTheNextTicket)
{
    const struct
    {
        const char* como;
        Qt::Key finalizar; // the clerk's answer to "¿Finalizar el ticket?"
        Qt::Key seguir;    // and to "¿Seguir haciendo tickets?"
        int escaneadoEn;   // the question the code is scanned at: 1 or 2
    } casos[] = {
        {"scanned at the next ticket's question, No", Qt::Key_S, Qt::Key_N, 2},
        {"scanned at the next ticket's question, Sí", Qt::Key_S, Qt::Key_S, 2},
        {"scanned at the finish, Sí, then No to the next ticket", Qt::Key_S, Qt::Key_N, 1},
    };
    auto* caja = cajaConA1();
    ASSERT_NE(caja, nullptr);
    int pagados = 0;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        EnCadaMensaje mensaje([&](QMessageBox&) {
            if (mensaje.mostrados == k.escaneadoEn)
                teclado::Escanear("A2", 5);
            teclado::Pulsar(mensaje.mostrados == 1 ? k.finalizar : k.seguir);
        });
        EnPantalla(2);
        ASSERT_TRUE(hastaLaEntrega());
        teclado::Pulsar(Qt::Key_Return);
        ++pagados;
        // both questions answered, and the code rung up on the next ticket
        ASSERT_TRUE(Esperar([&] {
            return mensaje.textos.size() == 2 && numero(caja) == QString::number(pagados + 1) &&
                   lineas(caja) == QStringList{"A2:1,00"};
        })) << lineas(caja).join(' ').toStdString();
        EXPECT_EQ(tickets(), pagados);
        EXPECT_EQ(lineasGuardadas(pagados), QStringList{"1:" + QString(pagados == 1 ? "A1" : "A2") + ":1,00"});
        EXPECT_EQ(ticket(pagados, "Entrega"), "20");
        EXPECT_EQ(caja->controlador()->pantalla().estado(), tpv::kAbierto);
        EXPECT_EQ(numero(caja), QString::number(pagados + 1));
        EXPECT_EQ(caja->findChild<QLineEdit*>("bdCampo_4")->text(), "1");
        EXPECT_TRUE(enfocado("gridArticulos"));
    }
    teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(Esperar([&] { return tickets() == 4; }));
    EXPECT_EQ(lineasGuardadas(4), QStringList{"1:A2:1,00"});
    EXPECT_EQ(ticket(4, "Dependiente"), "1");
}

// A code scanned at a question over the till answers nothing, whatever the scanner's pace (a wireless one sends 50 to
// 100 ms a key) and whatever ends it (Return, Tab or nothing): it is kept, the question says so, and once the clerk has
// answered it the code is a line of the ticket. Digits answer no box.
TEST_F(EscanerTPVTest, ACodeAtAQuestionIsKeptWhateverItsPaceAndItsEnd)
{
    const struct
    {
        const char* codigo;
        unsigned ritmo;
        Fin fin;
        bool pausa; // the clerk answers No with N once the scanner has long stopped, not with Alt+N at once
    } casos[] = {
        {"S12345", 5, Fin::Intro, true},          {"S12345", 70, Fin::Intro, false},
        {"S12345", 100, Fin::Intro, true},        {"S12345", 100, Fin::Tabulador, false},
        {"S12345", 5, Fin::Tabulador, true},      {"S12345", 5, Fin::Nada, false},
        {"S12345", 100, Fin::Nada, true},         {"8412345678901", 60, Fin::Intro, false},
        {"8412345678901", 100, Fin::Intro, true},
    };
    auto* caja = cajaConA1();
    ASSERT_NE(caja, nullptr);
    // each code scanned again adds a unit to its line
    QStringList codigos{"A1"};
    std::map<QString, int> unidades{{"A1", 1}};
    const auto esperadas = [&] {
        QStringList r;
        for (const QString& c : codigos)
            r << c + ":" + QString::number(unidades[c]) + ",00";
        return r;
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(QStringLiteral("%1 at %2 ms a key, end %3, %4")
                         .arg(k.codigo)
                         .arg(k.ritmo)
                         .arg(int(k.fin))
                         .arg(k.pausa ? "N after a pause" : "Alt+N")
                         .toStdString());
        EnCadaMensaje mensaje([&](QMessageBox&) {
            teclado::Escanear(k.codigo, k.ritmo, k.fin);
            if (k.pausa) {
                teclado::PausaDePersona();
                teclado::Pulsar(Qt::Key_N);
            } else {
                teclado::Pulsar(Qt::Key_N, Qt::AltModifier);
            }
        });
        EnPantalla(1);
        ASSERT_TRUE(hastaLaEntrega());
        teclado::Pulsar(Qt::Key_Return);
        if (unidades[k.codigo]++ == 0)
            codigos << k.codigo;
        ASSERT_TRUE(Esperar([&] { return lineas(caja) == esperadas(); })) << lineas(caja).join(' ').toStdString();
        EXPECT_EQ(tickets(), 0);
        ASSERT_EQ(mensaje.textos.size(), 1);
        EXPECT_TRUE(mensaje.textos[0].endsWith(
            QStringLiteral("¿Finalizar el ticket?\n\nSe ha leído el código %1: se añadirá al ticket después de este "
                           "mensaje.")
                .arg(k.codigo)))
            << mensaje.textos[0].toStdString();
        EXPECT_TRUE(enfocado("gridArticulos"));
    }
}

// A scanner set to end its codes with a Tab rings them up in the lines as one set with a Return does, at any pace, and
// the lines keep the keys for the next code; a clerk's Tab still leaves them.
TEST_F(EscanerTPVTest, ACodeEndedByATabIsALineOfTheTicket)
{
    auto* caja = cajaConA1();
    ASSERT_NE(caja, nullptr);
    teclado::Escanear("A2", 5, Fin::Tabulador);
    teclado::Escanear("SN", 100, Fin::Tabulador);
    teclado::Escanear("A2", 70, Fin::Tabulador);
    const QStringList esperadas{"A1:1,00", "A2:2,00", "SN:1,00"};
    ASSERT_TRUE(Esperar([&] { return lineas(caja) == esperadas; })) << lineas(caja).join(' ').toStdString();
    EXPECT_TRUE(enfocado("gridArticulos"));
    EXPECT_EQ(caja->findChild<QLineEdit*>("bdCampo_20")->text(), "");
    teclado::Pulsar(Qt::Key_Tab);
    EXPECT_TRUE(enfocado("bdCampo_20"));
}

// A code whose own reading meets the file busy past the wait is not lost: the till waits in its own window, saying so
// and that Esc stops waiting, with the keys typed meanwhile kept; once the file is free the code is rung up, then what
// was scanned meanwhile. Esc stops the wait: the code is named as not rung up, and what was scanned meanwhile is rung
// up after that message.
TEST_F(EscanerTPVTest, ACodeWhoseReadingMeetsABusyFileIsRungUpOnceTheFileIsFree)
{
    auto* caja = cajaConA1();
    ASSERT_NE(caja, nullptr);
    auto* espera = caja->findChild<QLabel*>("etiEspera");
    ASSERT_NE(espera, nullptr);
    const struct
    {
        const char* como;
        bool esc;
        QStringList despues;
    } casos[] = {
        {"the file let go", false, {"A1:1,00", "A2:1,00", "SN:1,00"}},
        {"Esc", true, {"A1:1,00", "A2:1,00", "SN:2,00"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        EnCadaMensaje mensaje([](QMessageBox&) { teclado::Pulsar(Qt::Key_Return); });
        if (k.esc)
            EnPantalla(1);
        // the code's reading and the till's first try again meet the lock
        const auto b = BloqueoEn(empresa, "FROM [Articulos]", 1, 2);
        QString dicho;
        b->mientrasEspera([&] {
            if (b->bloqueadas() != 1)
                return;
            dicho = espera->isVisible() ? espera->text() : QString();
            if (k.esc)
                teclado::Pulsar(Qt::Key_Escape);
            teclado::Escanear("SN", 5);
        });
        teclado::Escanear(k.esc ? "A1" : "A2", 5);
        ASSERT_TRUE(Esperar([&] { return lineas(caja) == k.despues; })) << lineas(caja).join(' ').toStdString();
        EXPECT_EQ(b->bloqueadas(), 2);
        EXPECT_TRUE(dicho.contains("Pulse Esc para dejar de esperar")) << dicho.toStdString();
        EXPECT_FALSE(espera->isVisible());
        if (k.esc) {
            ASSERT_EQ(mensaje.textos.size(), 1);
            EXPECT_TRUE(mensaje.textos[0].contains("No se ha añadido al ticket el código A1."))
                << mensaje.textos[0].toStdString();
        } else {
            EXPECT_EQ(mensaje.mostrados, 0);
        }
        EXPECT_TRUE(enfocado("gridArticulos"));
    }
}

// Ctrl+Left on a fresh ticket shows the last ticket stored, and Ctrl+Right then the one after it.
TEST_F(EscanerTPVTest, CtrlLeftOnAFreshTicketShowsTheLastStoredOne)
{
    auto* caja = cajaConA1();
    ASSERT_NE(caja, nullptr);
    for (int n = 1; n <= 3; ++n) {
        teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
        ASSERT_TRUE(Esperar([&] { return tickets() == n; }));
        teclado::Pulsar(Qt::Key_F2);
        ASSERT_TRUE(enfocado("bdCampo_4"));
        teclado::Pulsar(Qt::Key_Return);
        ASSERT_TRUE(enfocado("gridArticulos"));
        if (n < 3)
            teclado::Escanear("A2");
        ASSERT_TRUE(Esperar([&] { return n == 3 || lineas(caja) == QStringList{"A2:1,00"}; }));
    }
    ASSERT_EQ(numero(caja), "4");
    teclado::Pulsar(Qt::Key_Left, Qt::ControlModifier);
    ASSERT_TRUE(Esperar([&] { return numero(caja) == "3"; })) << numero(caja).toStdString();
    teclado::Pulsar(Qt::Key_Left, Qt::ControlModifier);
    ASSERT_TRUE(Esperar([&] { return numero(caja) == "2"; })) << numero(caja).toStdString();
    teclado::Pulsar(Qt::Key_Right, Qt::ControlModifier);
    ASSERT_TRUE(Esperar([&] { return numero(caja) == "3"; })) << numero(caja).toStdString();
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList());
}

// A code left in the article cell without its Return (a scanner with no suffix, a clerk who has not pressed Enter yet),
// then Ctrl+Left and the save question answered No by n, Alt+N or Esc: the till keeps its keys. It shows the ticket
// stored before (No) or keeps the ticket with the code (Esc), and a new ticket, a scan and Ctrl+G store the next
// ticket.
TEST_F(EscanerTPVTest, TheTillKeepsItsKeysAfterACodeLeftInItsCell)
{
    const struct
    {
        const char* como;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        bool sigue; // the question cancelled: the ticket with the code stays on screen
    } casos[] = {
        {"n", Qt::Key_N, Qt::NoModifier, false},
        {"Alt+N", Qt::Key_N, Qt::AltModifier, false},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, true},
    };
    auto* caja = cajaConA1();
    ASSERT_NE(caja, nullptr);
    const auto codigoEnLaCelda = [caja] {
        auto* e = caja->findChild<QLineEdit*>("txtEdit");
        return e && e->isVisible() && e->text() == "A2";
    };
    int guardados = 0;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
        ++guardados;
        ASSERT_TRUE(Esperar([&] { return tickets() == guardados; }));
        teclado::Pulsar(Qt::Key_F2);
        ASSERT_TRUE(enfocado("bdCampo_4"));
        teclado::Pulsar(Qt::Key_Return);
        ASSERT_TRUE(enfocado("gridArticulos"));
        const QString nuevo = numero(caja);
        teclado::Escanear("A2", 5, Fin::Nada);
        ASSERT_TRUE(Esperar(codigoEnLaCelda));
        EnCadaMensaje mensaje([&](QMessageBox&) { teclado::Pulsar(k.tecla, k.modificadores); });
        EnPantalla(1);
        teclado::Pulsar(Qt::Key_Left, Qt::ControlModifier);
        ASSERT_TRUE(Esperar([&] { return mensaje.textos.size() == 1; }));
        // the window manager gives the keys back to the main window once the box has gone
        ASSERT_TRUE(teclado::EsperarTeclado(principal_->winId()));
        if (k.sigue) {
            // the code stays in its cell, unread: Enter opens it, Enter reads it
            ASSERT_TRUE(Esperar([&] { return numero(caja) == nuevo; }));
            ASSERT_TRUE(enfocado("gridArticulos"));
            teclado::Pulsar(Qt::Key_Return);
            ASSERT_TRUE(Esperar(codigoEnLaCelda));
            teclado::Pulsar(Qt::Key_Return);
        } else {
            ASSERT_TRUE(Esperar([&] { return numero(caja) == QString::number(guardados); }))
                << numero(caja).toStdString();
            teclado::Pulsar(Qt::Key_F2);
            ASSERT_TRUE(enfocado("bdCampo_4"));
            teclado::Pulsar(Qt::Key_Return);
            ASSERT_TRUE(enfocado("gridArticulos"));
            teclado::Escanear("A2", 5);
        }
        ASSERT_TRUE(Esperar([&] { return lineas(caja) == QStringList{"A2:1,00"}; }))
            << lineas(caja).join(' ').toStdString();
        EXPECT_EQ(numero(caja), nuevo);
    }
    teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(Esperar([&] { return tickets() == 4; }));
    EXPECT_EQ(lineasGuardadas(4), QStringList{"1:A2:1,00"});
}
