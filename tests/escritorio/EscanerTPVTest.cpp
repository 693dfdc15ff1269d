#include "escritorio/CajaEnEscritorio.h"

#include "input/LectorTPV.h"
#include "platform/settings/Settings.h"

#include <QAbstractButton>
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
        articulosDeCodigo({{"S12345", 3.0f},
                           {"8412345678901", 4.0f},
                           {"8412345", 4.5f},
                           {"ACEITE", 5.0f},
                           {"25", 1.0f},
                           {"5", 2.0f}});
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
    // The scanner the shop sets ("" unset), and a till opened anew with A1 rung up, which reads it.
    frmTicketVentas* conLector(const char* ritmo, const char* fin)
    {
        settings::SaveSetting("OpcionesTPV", "RitmoLector", ritmo);
        settings::SaveSetting("OpcionesTPV", "FinLector", fin);
        principal_.reset();
        return cajaConA1();
    }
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

// A scanner's code of one digit at "¿Seguir haciendo tickets?" ("5" and its Return 5 ms apart): kept as a code, the box
// saying so, and the clerk's S after it answers; once the box has gone the code is the next ticket's line, nothing of
// it typed into the staff field the next ticket opens on, which keeps its clerk: stored so.
TEST_F(EscanerTPVTest, AOneDigitCodeAtTheNextTicketsQuestionIsTheNextTicketsLine)
{
    AlRitmoDelEscaner(RitmoLeido(""), {2}, [&](IntentoDeEscaner& intento) {
        auto* caja = conLector("", "");
        ASSERT_NE(caja, nullptr);
        const long antes = tickets();
        EnCadaMensaje mensaje([&](QMessageBox&) {
            if (mensaje.mostrados == 2) {
                intento.sellos().empezar();
                teclado::Escanear("5", 5);
                teclado::PausaDePersona();
            }
            teclado::Pulsar(Qt::Key_S);
        });
        EnPantalla(2 - int(dlg::Respuestas::pendientes()));
        ASSERT_TRUE(hastaLaEntrega());
        teclado::Pulsar(Qt::Key_Return);
        const bool visto = Esperar([&] {
            return intento.fuera() || (mensaje.textos.size() == 2 && numero(caja) == QString::number(antes + 2) &&
                                       lineas(caja) == QStringList{"5:1,00"} && enfocado("gridArticulos"));
        });
        if (intento.fuera())
            return;
        ASSERT_TRUE(visto) << lineas(caja).join(' ').toStdString() << " / " << mensaje.textos.join(" / ").toStdString()
                           << " / " << foco();
        EXPECT_TRUE(mensaje.textos[1].endsWith(
            QStringLiteral("\n\nSe ha leído el código 5: se añadirá al ticket después de este mensaje.")))
            << mensaje.textos[1].toStdString();
        EXPECT_EQ(caja->findChild<QLineEdit*>("bdCampo_4")->text(), "1");
        EXPECT_EQ(caja->findChild<QLabel*>("etiNombre_4")->text(), "Ana");
        teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
        ASSERT_TRUE(Esperar([&] { return tickets() == antes + 2; })) << mensaje.textos.join(" / ").toStdString();
        EXPECT_EQ(ticket(int32_t(antes + 2), "Dependiente"), "1");
        EXPECT_EQ(lineasGuardadas(int32_t(antes + 2)), QStringList{"1:5:1,00"});
        EXPECT_EQ(mensaje.textos.size(), 2) << mensaje.textos.join(" / ").toStdString();
    });
}

// A scanner that sends its prefix, at a wireless scanner's pace: a short numeric label scanned at "¿Finalizar el
// ticket?" or at "¿Seguir haciendo tickets?" answers nothing and is kept, the box naming it without the prefix; once
// the clerk has answered both it is a line of the next ticket. The ticket paid stays as it was stored.
TEST_F(EscanerTPVTest, ALabelWithThePrefixAtTheFinishGoesToTheNextTicket)
{
    const struct
    {
        const char* como;
        Qt::Key seguir;  // the clerk's answer to "¿Seguir haciendo tickets?"
        int escaneadoEn; // the question the code is scanned at: 1 or 2
    } casos[] = {
        {"scanned at the finish, then No to the next ticket", Qt::Key_N, 1},
        {"scanned at the next ticket's question, Sí", Qt::Key_S, 2},
    };
    settings::SaveSetting("OpcionesTPV", "InicioLector", kInicioLector);
    const QString enviado = QLatin1String(kInicioLector) + QStringLiteral("25");
    for (const RitmoDeEscaner& r : kRitmosConInicio)
        for (const auto& k : casos) {
            SCOPED_TRACE(QStringLiteral("%1, %2 ms a key").arg(k.como).arg(r.ms).toStdString());
            AlRitmoDelEscaner(RitmoLeido(r.ajuste), {size_t(enviado.size()) + 1}, [&](IntentoDeEscaner& intento) {
                auto* caja = conLector(r.ajuste, "");
                ASSERT_NE(caja, nullptr);
                const long antes = tickets();
                EnCadaMensaje mensaje([&](QMessageBox&) {
                    if (mensaje.mostrados == k.escaneadoEn) {
                        intento.sellos().empezar();
                        teclado::Escanear(enviado, r.ms);
                        teclado::PausaDePersona();
                    }
                    teclado::Pulsar(mensaje.mostrados == 1 ? Qt::Key_S : k.seguir);
                });
                EnPantalla(2 - int(dlg::Respuestas::pendientes()));
                ASSERT_TRUE(hastaLaEntrega());
                teclado::Pulsar(Qt::Key_Return);
                const bool visto = Esperar([&] {
                    return intento.fuera() ||
                           (mensaje.textos.size() == 2 && numero(caja) == QString::number(antes + 2) &&
                            lineas(caja) == QStringList{"25:1,00"});
                });
                if (intento.fuera())
                    return;
                ASSERT_TRUE(visto) << lineas(caja).join(' ').toStdString() << " / "
                                   << mensaje.textos.join(" / ").toStdString();
                EXPECT_EQ(tickets(), antes + 1);
                EXPECT_EQ(lineasGuardadas(int32_t(antes + 1)), QStringList{"1:A1:1,00"});
                EXPECT_TRUE(mensaje.textos[k.escaneadoEn - 1].endsWith(
                    QStringLiteral("\n\nSe ha leído el código 25: se añadirá al ticket después de este mensaje.")))
                    << mensaje.textos[k.escaneadoEn - 1].toStdString();
                EXPECT_EQ(caja->findChild<QLineEdit*>("bdCampo_4")->text(), "1");
                EXPECT_TRUE(enfocado("gridArticulos"));
            });
        }
}

// A code scanned at a question over the till answers nothing, for each scanner a shop may set (a wired one a few ms a
// key, a wireless one at 70 or 100 ms with its pace set to 150; ended by Return, by Tab or by nothing, as it is set):
// it is kept, the question says so, and once the clerk has answered it the code is a line of the ticket. Digits answer
// no box. A try whose keys the X server stamped further apart than the pace set is sent again, unjudged.
TEST_F(EscanerTPVTest, ACodeAtAQuestionIsKeptForTheScannerTheShopSets)
{
    const struct
    {
        const char* ritmoLector;
        const char* finLector;
        const char* codigo;
        unsigned ritmo;
        Fin fin;
        bool pausa; // the clerk answers No with N once the scanner has long stopped, not with Alt+N at once
    } casos[] = {
        {"", "", "S12345", 5, Fin::Intro, true},
        {"", "", "8412345678901", 5, Fin::Intro, false},
        {"150", "", "S12345", 70, Fin::Intro, false},
        {"150", "", "S12345", 100, Fin::Intro, true},
        {"150", "", "8412345678901", 100, Fin::Intro, true},
        {"150", "Tabulador", "S12345", 100, Fin::Tabulador, false},
        {"", "Tabulador", "S12345", 5, Fin::Tabulador, true},
        {"", "Nada", "S12345", 5, Fin::Nada, false},
        {"150", "Nada", "S12345", 100, Fin::Nada, true},
        // a code of one digit: the digit and the shop's end at the scanner's pace
        {"", "", "5", 5, Fin::Intro, true},
        {"150", "", "5", 100, Fin::Intro, true},
        {"", "Tabulador", "5", 5, Fin::Tabulador, true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(QStringLiteral("%1 at %2 ms a key, end %3, set %4/%5, %6")
                         .arg(k.codigo)
                         .arg(k.ritmo)
                         .arg(int(k.fin))
                         .arg(k.ritmoLector, k.finLector)
                         .arg(k.pausa ? "N after a pause" : "Alt+N")
                         .toStdString());
        const QString codigo = QString::fromLatin1(k.codigo);
        const size_t teclas = size_t(codigo.size()) + (k.fin == Fin::Nada ? 0 : 1);
        AlRitmoDelEscaner(RitmoLeido(k.ritmoLector), {teclas}, [&](IntentoDeEscaner& intento) {
            auto* caja = conLector(k.ritmoLector, k.finLector);
            ASSERT_NE(caja, nullptr);
            const long antes = tickets(); // a try off the pace may have stored one: its S said Sí
            teclado::Sellos& sellos = intento.sellos();
            EnCadaMensaje mensaje([&](QMessageBox&) {
                sellos.empezar();
                teclado::Escanear(codigo, k.ritmo, k.fin);
                if (k.pausa) {
                    teclado::PausaDePersona();
                    teclado::Pulsar(Qt::Key_N);
                } else {
                    teclado::Pulsar(Qt::Key_N, Qt::AltModifier);
                }
            });
            EnPantalla(1 - int(dlg::Respuestas::pendientes()));
            ASSERT_TRUE(hastaLaEntrega());
            teclado::Pulsar(Qt::Key_Return);
            const QStringList esperadas{"A1:1,00", codigo + ":1,00"};
            const bool visto = Esperar([&] { return intento.fuera() || lineas(caja) == esperadas; });
            if (intento.fuera())
                return;
            ASSERT_TRUE(visto) << lineas(caja).join(' ').toStdString() << " / gaps " << intento.huecos().toStdString();
            EXPECT_EQ(tickets(), antes);
            ASSERT_EQ(mensaje.textos.size(), 1);
            EXPECT_TRUE(mensaje.textos[0].endsWith(
                QStringLiteral("¿Finalizar el ticket?\n\nSe ha leído el código %1: se añadirá al ticket después de "
                               "este mensaje.")
                    .arg(codigo)))
                << mensaje.textos[0].toStdString();
            EXPECT_TRUE(enfocado("gridArticulos"));
        });
    }
}

// A scanner's code on its way when the till's save meets the busy file and its message box opens: its first keys are
// queued for the till, the rest reach the box, some may come while the box has not yet the keyboard. Wherever they
// landed the code is one run at the scanner's pace, for each scanner the shop sets: read whole (the box names it whole
// if any of its keys reached it), rung up once after the box, never a part of it typed into the article cell. A code
// of letters too, whose first letter is the box's Aceptar. A try whose keys the X server stamped further apart than
// the pace set (a loaded machine) is no scanner's run to the program: it is sent again, unjudged.
TEST_F(EscanerTPVTest, ACodeThatMeetsABoxOpeningIsReadWhole)
{
    const struct
    {
        const char* ritmoLector;
        const char* codigo;
        unsigned ritmo;
        const char* inicio = ""; // the scanner's prefix, sent before the code
    } casos[] = {
        {"", "8412345", 5},
        {"", "ACEITE", 5},
        {"150", "8412345", 50},
        {"150", "ACEITE", 50},
        {"", "25", 30, kInicioLector},
        {"100", "ACEITE", 50, kInicioLector},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(QStringLiteral("%1%2 at %3 ms a key, set %4")
                         .arg(k.inicio, k.codigo)
                         .arg(k.ritmo)
                         .arg(k.ritmoLector)
                         .toStdString());
        const QString codigo = QString::fromLatin1(k.codigo);
        const QString enviado = QString::fromLatin1(k.inicio) + codigo;
        settings::SaveSetting("OpcionesTPV", "InicioLector", k.inicio);
        AlRitmoDelEscaner(RitmoLeido(k.ritmoLector), {size_t(enviado.size()) + 1}, [&](IntentoDeEscaner& intento) {
            auto* caja = conLector(k.ritmoLector, "");
            ASSERT_NE(caja, nullptr);
            teclado::Sellos& sellos = intento.sellos();
            // the clerk answers once the scanner has long stopped
            EnCadaMensaje mensaje([](QMessageBox&) {
                teclado::PausaDePersona();
                teclado::Pulsar(Qt::Key_Return);
            });
            EnPantalla(1 - int(dlg::Respuestas::pendientes()));
            const auto b = BloqueoEn(empresa, "BEGIN IMMEDIATE");
            b->mientrasEspera([&] {
                sellos.empezar();
                teclado::EmpezarEscaneo(enviado, k.ritmo);
            });
            teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
            const QStringList esperadas{"A1:1,00", codigo + ":1,00"};
            const bool visto =
                Esperar([&] { return intento.fuera() || (mensaje.textos.size() == 1 && lineas(caja) == esperadas); });
            if (intento.fuera())
                return;
            ASSERT_TRUE(visto) << lineas(caja).join(' ').toStdString() << " / "
                               << mensaje.textos.join(" / ").toStdString() << " / gaps "
                               << intento.huecos().toStdString();
            EXPECT_EQ(b->bloqueadas(), 1);
            const QString& dicho = mensaje.textos[0];
            EXPECT_TRUE(dicho.startsWith("Se ha producido el error nº 3260.")) << dicho.toStdString();
            EXPECT_TRUE(!dicho.contains("Se ha leído") ||
                        dicho.endsWith(QStringLiteral("\n\nSe ha leído el código %1: se añadirá al ticket después de "
                                                      "este mensaje.")
                                           .arg(codigo)))
                << dicho.toStdString();
            ASSERT_TRUE(enfocado("gridArticulos"));
            const long antes = tickets();
            teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
            ASSERT_TRUE(Esperar([&] { return tickets() == antes + 1; }));
            EXPECT_EQ(lineasGuardadas(int32_t(antes + 1)), QStringList({"1:A1:1,00", "2:" + codigo + ":1,00"}));
            EXPECT_EQ(mensaje.mostrados, 1);
        });
    }
}

// A scanner set to end its codes with a Tab rings them up in the lines as one set with a Return does, at its pace, and
// the lines keep the keys for the next code; a clerk's Tab still leaves them.
TEST_F(EscanerTPVTest, ACodeEndedByATabIsALineOfTheTicket)
{
    AlRitmoDelEscaner(150, {3, 3, 3}, [&](IntentoDeEscaner& intento) {
        auto* caja = conLector("150", "Tabulador");
        ASSERT_NE(caja, nullptr);
        intento.sellos().empezar();
        teclado::Escanear("A2", 5, Fin::Tabulador);
        teclado::Escanear("SN", 100, Fin::Tabulador);
        teclado::Escanear("A2", 70, Fin::Tabulador);
        const QStringList esperadas{"A1:1,00", "A2:2,00", "SN:1,00"};
        const bool visto = Esperar([&] { return intento.fuera() || lineas(caja) == esperadas; });
        if (intento.fuera())
            return;
        ASSERT_TRUE(visto) << lineas(caja).join(' ').toStdString() << " / gaps " << intento.huecos().toStdString();
        EXPECT_TRUE(enfocado("gridArticulos"));
        EXPECT_EQ(caja->findChild<QLineEdit*>("bdCampo_20")->text(), "");
        teclado::Pulsar(Qt::Key_Tab);
        EXPECT_TRUE(enfocado("bdCampo_20"));
    });
}

// A clerk's keys are never a code, whatever the scanner set: a code typed by hand in the article cell and a Tab at a
// practised pace leave the lines for the discount, the control after them, where what the clerk types next goes.
TEST_F(EscanerTPVTest, AClerksTabLeavesTheLinesAtAnyPace)
{
    const struct
    {
        const char* finLector;
        const char* teclas;
        unsigned ritmo;
    } casos[] = {
        {"", "12\t", 150},          {"", "12\t", 200},          {"", "A2\t", 150},
        {"", "A2\t", 60},           {"", "A2\t", 400},          {"Tabulador", "12\t", 60},
        {"Tabulador", "12\t", 150}, {"Tabulador", "A2\t", 200}, {"Tabulador", "A2\t", 400},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(
            QStringLiteral("%1 at %2 ms a key, end set %3").arg(k.teclas).arg(k.ritmo).arg(k.finLector).toStdString());
        auto* caja = conLector("", k.finLector);
        ASSERT_NE(caja, nullptr);
        teclado::Teclear(QString::fromLatin1(k.teclas), k.ritmo);
        ASSERT_TRUE(enfocado("bdCampo_20"));
        teclado::Teclear("5", k.ritmo);
        auto* descuento = caja->findChild<QLineEdit*>("bdCampo_20");
        ASSERT_TRUE(Esperar([&] { return descuento->text() == "5"; })) << descuento->text().toStdString();
        // what was typed by hand stays in its cell, unread, as without Enter it always has
        EXPECT_EQ(lineas(caja), QStringList({"A1:1,00", QString::fromLatin1(k.teclas).chopped(1) + ":"}));
        EXPECT_EQ(tickets(), 0);
    }
}

// The discount typed while the till's save waits on a busy file, at a clerk's pace: once the busy message is answered
// it is in the discount box, where the clerk typed it, never rung up as a code.
TEST_F(EscanerTPVTest, WhatTheClerkTypesWhileASaveWaitsGoesWhereItWasTyped)
{
    for (const unsigned ritmo : {60u, 150u, 200u, 400u}) {
        SCOPED_TRACE(QStringLiteral("%1 ms a key").arg(ritmo).toStdString());
        auto* caja = conLector("", "");
        ASSERT_NE(caja, nullptr);
        teclado::Pulsar(Qt::Key_F12);
        ASSERT_TRUE(enfocado("bdCampo_20"));
        EnCadaMensaje mensaje([](QMessageBox&) { teclado::Pulsar(Qt::Key_Return); });
        EnPantalla(1);
        const auto b = BloqueoEn(empresa, "BEGIN IMMEDIATE");
        b->mientrasEspera([&] { teclado::Teclear("10", ritmo); });
        teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
        auto* descuento = caja->findChild<QLineEdit*>("bdCampo_20");
        ASSERT_TRUE(Esperar([&] { return mensaje.textos.size() == 1 && descuento->text() == "10"; }))
            << descuento->text().toStdString();
        EXPECT_EQ(b->bloqueadas(), 1);
        EXPECT_EQ(tickets(), 0);
        EXPECT_EQ(lineas(caja), QStringList{"A1:1,00"});
        EXPECT_TRUE(enfocado("bdCampo_20"));
    }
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

// While the till waits for a busy file every other window, box and menu works as always: the close question takes its
// keys and its clicks. No lets the wait go on, and the code is rung up once the file is free; an Esc there answers the
// box and does not stop the till's wait. Sí leaves the program as it does with a ticket open: the code is named as not
// rung up, the ticket's save question is asked, and nothing is stored.
TEST_F(EscanerTPVTest, TheCloseQuestionTakesItsKeysAndClicksWhileTheTillWaits)
{
    const struct
    {
        const char* como;
        std::function<void(QMessageBox&)> responder;
    } casos[] = {
        {"Alt+N", [](QMessageBox&) { teclado::Pulsar(Qt::Key_N, Qt::AltModifier); }},
        {"Esc", [](QMessageBox&) { teclado::Pulsar(Qt::Key_Escape); }},
        {"a click on No",
         [](QMessageBox& m) {
             for (QAbstractButton* b : m.buttons())
                 if (b->text() == "&No") {
                     const QPoint centro = b->mapToGlobal(b->rect().center());
                     teclado::Clic(centro.x(), centro.y());
                 }
         }},
    };
    auto* caja = cajaConA1();
    ASSERT_NE(caja, nullptr);
    auto* espera = caja->findChild<QLabel*>("etiEspera");
    ASSERT_NE(espera, nullptr);
    int unidades = 0;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        FicheroRetenido otro(empresa);
        teclado::Escanear("A2", 5);
        ASSERT_TRUE(Esperar([&] { return espera->isVisible(); }));
        EXPECT_TRUE(espera->text().startsWith("El fichero de la empresa lo está usando otro usuario: esperando a que "
                                              "termine para leer el código A2.\nPulse Esc para dejar de esperar."))
            << espera->text().toStdString();
        EnCadaMensaje mensaje(k.responder);
        EnPantalla(1);
        teclado::PedirCierre(principal_->winId());
        ASSERT_TRUE(Esperar([&] { return mensaje.textos.size() == 1; }));
        EXPECT_EQ(mensaje.textos[0], "¿Está seguro de que quiere\nabandonar la aplicación?");
        EXPECT_EQ(fines, 0);
        EXPECT_TRUE(espera->isVisible());
        const QString antes = QStringLiteral("A2:%1,00").arg(unidades);
        EXPECT_EQ(lineas(caja), unidades == 0 ? QStringList{"A1:1,00"} : QStringList({"A1:1,00", antes}));
        otro.soltar();
        const QStringList esperadas{"A1:1,00", QStringLiteral("A2:%1,00").arg(++unidades)};
        ASSERT_TRUE(Esperar([&] { return lineas(caja) == esperadas; })) << lineas(caja).join(' ').toStdString();
        EXPECT_FALSE(espera->isVisible());
        EXPECT_TRUE(enfocado("gridArticulos"));
    }

    FicheroRetenido otro(empresa);
    teclado::Escanear("SN", 5);
    ASSERT_TRUE(Esperar([&] { return espera->isVisible(); }));
    EnCadaMensaje mensaje([](QMessageBox& m) {
        if (m.text().contains("abandonar"))
            teclado::Pulsar(Qt::Key_S);
        else if (m.text().contains("No se ha añadido"))
            teclado::Pulsar(Qt::Key_Return);
        else
            teclado::Pulsar(Qt::Key_N);
    });
    EnPantalla(3);
    teclado::PedirCierre(principal_->winId());
    ASSERT_TRUE(Esperar([&] { return fines == 1; })) << mensaje.textos.join(" / ").toStdString();
    ASSERT_EQ(mensaje.textos.size(), 3) << mensaje.textos.join(" / ").toStdString();
    EXPECT_TRUE(mensaje.textos[1].endsWith("No se ha añadido al ticket el código SN."))
        << mensaje.textos[1].toStdString();
    otro.soltar();
    EXPECT_EQ(tickets(), 0);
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
            ASSERT_TRUE(teclasEn(principal_.get(), "gridArticulos")) << foco();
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
