/*
 * Checks how ticket text is laid out on a character grid and sent to a printer. The plain tests
 * take the layout bottom up: one text put at its column, a whole line composed from elements and
 * texts, then the grid that gathers texts and font attributes line by line. The fixture tests set
 * the shop's options first, since these decide the destination, then send a grid through a print
 * job and compare the bytes on the port or the operations recorded by the printer. The last tests
 * cover splitting long memos and looking up colours by name.
 */
#include "printing/RejillaTicket.h"
#include "EntornoTPV.h"
#include "printing/ColorDesdeNombre.h"
#include "printing/DispositivosTPV.h"
#include "printing/TrabajoTicket.h"

#include <QDate>

using tpv::ElementoTicket;
using tpv::RejillaTicket;
using tpv::TrabajoTicket;

namespace {

// Builds an element whose vertical is its line and horizontal its column, both counted from 1.
// Size and colour are variants so that a test can also pass an empty text; null values are set on
// the element afterwards.
ElementoTicket Elemento(double vertical, double horizontal, const char* alineacion = "Izquierda",
                        db::Variant tamano = int16_t(8), db::Variant color = "Negro")
{
    ElementoTicket e;
    e.vertical = vertical;
    e.horizontal = horizontal;
    e.alineacion = QString::fromLatin1(alineacion);
    e.fuente = "Courier New";
    e.tamano = tamano;
    e.negrita = false;
    e.cursiva = false;
    e.subrayado = false;
    e.color = color;
    return e;
}

class RejillaTicketTest : public EntornoTPV
{
};

} // namespace

// A left-aligned text gets blanks up to the column before its own: "B" at 5 after "A" needs 4 - 1
// = 3. A right-aligned one ends on its column: "123" at 10 needs 10 - 3 = 7. When the line is
// already longer than that, it stays exactly as it was.
TEST(ColocarTextoTest, TextsStartOrEndAtTheirColumnAndNeverOverwrite)
{
    const struct
    {
        const char* antes;
        const char* texto;
        // The column of the text's first character, or of its last when `derecha` is true.
        double columna;
        bool derecha;
        QString despues;
    } casos[] = {
        {"", "A", 1, false, "A"},
        {"A", "B", 5, false, "A   B"},
        {"", "123", 10, true, "       123"},
        {"12345", "X", 3, false, "12345"}, // the line already reaches the column
        {"", "123456", 4, true, ""},       // longer than the room before the column
        {"", "", 6, false, "     "},       // an empty text still pads
        {"     ", "X", 4, false, "     "},
        {"", "12345678", 40, true, QString(32, ' ') + "12345678"},
        {"", "123456789012", 10, true, ""},
        {"", "abcdef", 10, false, "         abcdef"}, // a first field starts at its column too
        {" 2,000", "PAN", 8, false, " 2,000 PAN"},
        {"", "A", 3.5, false, "  A"}, // 2,5 blanks: halves to even
        {"", "A", 2.5, false, "  A"}, // 1,5 blanks
    };
    for (const auto& c : casos) {
        // ColocarTexto changes the line in place, so each case starts from its own copy.
        QString linea = QString::fromLatin1(c.antes);
        tpv::ColocarTexto(linea, QString::fromLatin1(c.texto), c.columna, c.derecha);
        EXPECT_EQ(linea, c.despues) << c.antes << "|" << c.texto << "|" << c.columna;
    }
}

TEST(ComponerLineaTest, TheDetailLineOfATicket)
{
    // "2,000" ends at column 6 after one blank and "PAN" fills 8 to 10, so "1,20", ending at 40,
    // needs 40 - 4 - 10 = 26 blanks.
    const std::vector<ElementoTicket> e = {Elemento(1, 6, "Derecha"), Elemento(1, 8), Elemento(1, 40, "Derecha")};
    EXPECT_EQ(tpv::ComponerLinea(e, {"2,000", "PAN", "1,20"}), " 2,000 PAN" + QString(26, ' ') + "1,20");
    // a left-aligned first field starts at its column, whatever its length: the description of the ready ticket
    const std::vector<ElementoTicket> f = {Elemento(1, 1), Elemento(1, 24, "Derecha"), Elemento(1, 32, "Derecha"),
                                           Elemento(1, 40, "Derecha")};
    EXPECT_EQ(tpv::ComponerLinea(f, {"PAN", "2,000", "0,60", "1,20"}),
              "PAN" + QString(16, ' ') + "2,000    0,60    1,20");
}

// A text the line has no room for is never dropped: it starts a further line at its column, which the texts after it
// go on, and one wider than its column starts that line; a line that has room for all is the one line it always was.
TEST(ComponerLineaTest, ATextWithNoRoomLeftTakesALineOfItsOwn)
{
    // the detail of the ready ticket of 40 columns
    const std::vector<ElementoTicket> ticket = {Elemento(1, 1), Elemento(1, 24, "Derecha"), Elemento(1, 32, "Derecha"),
                                                Elemento(1, 40, "Derecha")};
    // In the first case the price ends at column 32, but an amount of 10 characters ending at 40
    // has to start at 31, so it moves to a second line after 30 blanks. In the second, the
    // description's 22 characters cover column 21, where the quantity starts.
    const struct
    {
        const char* caso;
        std::vector<ElementoTicket> elementos;
        QStringList textos;
        QStringList lineas;
    } casos[] = {
        {"an amount wider than the room the price leaves",
         ticket,
         {"Detergente 3L", "15.095,00", "7,95", "120.005,20"},
         {"Detergente 3L  15.095,00    7,95", QString(30, ' ') + "120.005,20"}},
        {"a quantity with no room: the texts after it go on its line",
         ticket,
         {"Detergente concentrado", "2,00", "7,95", "15,90"},
         {"Detergente concentrado", QString(20, ' ') + "2,00    7,95   15,90"}},
        {"a left text whose column the line already covers",
         {Elemento(1, 10), Elemento(1, 20)},
         {"abcdefghijk", "xyz"},
         {QString(9, ' ') + "abcdefghijk", QString(19, ' ') + "xyz"}},
        {"wider than its column: from the first",
         {Elemento(1, 1), Elemento(1, 8, "Derecha")},
         {"PAN", "1.234.567,00"},
         {"PAN", "1.234.567,00"}},
        {"blanks with no room are passed over", {Elemento(1, 1), Elemento(1, 3)}, {"PAN", "  "}, {"PAN"}},
        {"room for all",
         ticket,
         {"PAN", "2,000", "0,60", "1,20"},
         {"PAN" + QString(16, ' ') + "2,000    0,60    1,20"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The composed text is one string even when it overflows; LineasCompuestas takes it apart
        // into its printed lines.
        const QString compuesta = tpv::ComponerLinea(c.elementos, c.textos);
        EXPECT_EQ(tpv::LineasCompuestas(compuesta), c.lineas);
    }
}

TEST(RejillaTicketUnitTest, EachLineTakesTheFontOfItsLastElementAndKeepsItsFlags)
{
    RejillaTicket r(3);
    ElementoTicket a = Elemento(2, 1, "Izquierda", int16_t(12));
    a.fuente = "Arial";
    a.negrita = true;
    // Size and font name come from the element placed last, while the flags add up: this one is
    // not bold, yet the line stays bold from the first.
    ElementoTicket b = Elemento(2, 5, "Izquierda", int16_t(9), db::Variant(QString()));
    b.subrayado = true;
    r.Colocar(a, "A");
    r.Colocar(b, "B");
    const RejillaTicket::Linea& l = r.linea(2);
    EXPECT_EQ(l.texto, "A   B");
    EXPECT_EQ(l.fuente, "Courier New");
    EXPECT_EQ(l.tamano, 9);
    EXPECT_TRUE(l.negrita);
    EXPECT_TRUE(l.subrayado);
    EXPECT_TRUE(l.color); // an empty colour text is a colour
    EXPECT_FALSE(l.cursiva);
    // no value leaves the attribute as it was; a line below 1 does not exist
    ElementoTicket c = Elemento(1, 1);
    c.tamano = db::Variant::null();
    c.fuente = db::Variant::null();
    c.color = db::Variant::null();
    r.Colocar(c, "x");
    EXPECT_EQ(r.linea(1).tamano, 8);
    EXPECT_EQ(r.linea(1).fuente, "Courier New");
    EXPECT_FALSE(r.linea(1).color);
    r.Colocar(Elemento(0, 1, "Izquierda", int16_t(20)), "perdido");
    r.Colocar(Elemento(2.5, 1), "2,5 is line 2"); // halves to even
    EXPECT_EQ(r.linea(2).texto, "A   B");
    EXPECT_EQ(r.linea(3).texto, "");
}

TEST_F(RejillaTicketTest, EveryLineUpToTheGridsHeightIsSentOnEachRoute)
{
    // Each option holds character codes separated by commas: "27,64" is sent as ESC and "@". The
    // single digits give every sequence its own byte, so the expected strings show the exact
    // order.
    opcion("TicketActivaGrande", "1");
    opcion("TicketQuitaGrande", "2");
    opcion("TicketActivaSubrayado", "3");
    opcion("TicketQuitaSubrayado", "4");
    opcion("TicketActivaColor", "5");
    opcion("TicketQuitaColor", "6");
    opcion("TicketInicioDatos", "27,64");
    opcion("TicketFinDatos", "7");
    auto llenar = [](RejillaTicket& r) {
        ElementoTicket linea3 = Elemento(3, 1, "Izquierda", int16_t(12), "Rojo");
        linea3.subrayado = true;
        r.Colocar(linea3, "ABC");
        r.Colocar(Elemento(1, 2, "Izquierda", int16_t(10)), "X"); // read last, on the first line
    };
    // serial: lines 1 to 3 (line 3 was lost when only lines up to the last element's were sent)
    Pty& com1 = puerto("COM 1");
    opcion("TicketPuerto", "COM 1");
    {
        // Every route fills a new grid, because sending empties the lines. The port option must be
        // set before this, as DestinoImpresoraTickets reads the options when the job is built.
        RejillaTicket r(3);
        llenar(r);
        TrabajoTicket t(tpv::DestinoImpresoraTickets(), TrabajoTicket::Fallos::Saltar);
        r.Enviar(t);
        t.Terminar();
        EXPECT_EQ(r.linea(3).texto, ""); // sent lines are emptied
    }
    // Size 12 turns on large print and size 10 does not. Colour, underline and large go on in that
    // order before "ABC", and go off as large, underline, colour. The black first line gets no
    // colour sequence, and the end sequence closes the job.
    EXPECT_EQ(com1.leer(20), QByteArray("\x1b@ X\n\r\n\r\x05\x03\x01"
                                        "ABC\x02\x04\x06\n\r\x07"));
    // file
    Pty& lpt1 = puerto("LPT1");
    opcion("TicketPuerto", "LPT1");
    {
        RejillaTicket r(3);
        llenar(r);
        TrabajoTicket t(tpv::DestinoImpresoraTickets(), TrabajoTicket::Fallos::Saltar);
        r.Enviar(t);
        t.Terminar();
    }
    // The sequences are those of the serial port, but each line ends in "\r\n" instead of "\n\r".
    EXPECT_EQ(lpt1.leer(19), QByteArray("\x1b@ X\r\n\r\n\x05\x03\x01"
                                        "ABC\x02\x04\x06\r\n"));
    // Windows: the line's font, bold, italic and underline; the colour has no effect
    opcion("TicketModelo", "[Windows]. Grabadora en LPT1:");
    {
        RejillaTicket r(3);
        llenar(r);
        TrabajoTicket t(tpv::DestinoImpresoraTickets(), TrabajoTicket::Fallos::Saltar, &print::CurrentPrinter());
        r.Enviar(t);
        print::CurrentPrinter().EndDoc();
    }
    const auto textos = grabacion->de(print::Operacion::Tipo::Texto);
    ASSERT_EQ(textos.size(), 3u);
    EXPECT_EQ(textos[0].texto, " X");
    EXPECT_EQ(textos[0].fuente, (print::Fuente{"Courier New", 10, false, false, false}));
    EXPECT_EQ(textos[1].texto, "");
    EXPECT_EQ(textos[1].fuente, (print::Fuente{"Courier New", 8, false, false, false}));
    EXPECT_EQ(textos[2].texto, "ABC");
    EXPECT_EQ(textos[2].fuente, (print::Fuente{"Courier New", 12, false, false, true}));
    EXPECT_EQ(textos[2].color, QColor(Qt::black));
}

TEST_F(RejillaTicketTest, TheShortHeaderReplacesTheGrid)
{
    Pty& lpt1 = puerto("LPT1");
    opcion("TicketPuerto", "LPT1");
    RejillaTicket r(2);
    // This text must not reach the port: with a short header given, the number and date are sent
    // in place of the grid's lines.
    r.Colocar(Elemento(1, 1), "no sale");
    {
        TrabajoTicket t(tpv::DestinoImpresoraTickets(), TrabajoTicket::Fallos::Saltar);
        r.Enviar(t, RejillaTicket::CabeceraCorta{int32_t(42), db::Variant(QDate(2005, 5, 3))});
        t.Terminar();
    }
    EXPECT_EQ(lpt1.leer(34), QByteArray("\r\nNumero: 42  Fecha: 03-05-2005\r\n\r\n"));
}

// The blank stays at the end of the piece it closes, so joining the pieces gives back the memo: 60
// letters and a blank make a first piece of 61 characters, and the other 20 follow.
TEST(PartirMemoTest, PiecesEndAtTheLastBlankWithinSeventyCharacters)
{
    const QString setenta = QString(70, 'a');
    EXPECT_EQ(tpv::PartirMemo(setenta), QStringList({setenta}));
    const QString palabras = QString(60, 'b') + " " + QString(20, 'c');
    EXPECT_EQ(tpv::PartirMemo(palabras), QStringList({QString(60, 'b') + " ", QString(20, 'c')}));
    // no blank in the first 70 characters: the text is cut after the 70th, and the cutting ends
    const QString sinBlancos = QString(150, 'x');
    EXPECT_EQ(tpv::PartirMemo(sinBlancos), QStringList({QString(70, 'x'), QString(70, 'x'), QString(10, 'x')}));
    // An empty memo still gives one piece, an empty one, not an empty list.
    EXPECT_EQ(tpv::PartirMemo(QString()), QStringList({QString()}));
}

// Names match by exact case, and a name that is not found gives black: "Azul Claro" is blue but
// "Azul claro" is black, as are "rojo" and the empty name. "Blanco" is a light grey; full white is
// "Blanco brillante".
TEST(ColorDesdeNombreTest, NamesOfTheSixteenColours)
{
    const struct
    {
        const char* nombre;
        QColor color;
    } casos[] = {
        {"Azul Claro", QColor(0, 0, 255)},
        {"Azul claro", QColor(0, 0, 0)},
        {"Gris", QColor(128, 128, 128)},
        {"Negro", QColor(0, 0, 0)},
        {"", QColor(0, 0, 0)},
        {"rojo", QColor(0, 0, 0)},
        {"Rojo", QColor(128, 0, 0)},
        {"Amarillo", QColor(128, 128, 0)},
        {"Blanco", QColor(192, 192, 192)},
        {"Blanco brillante", QColor(255, 255, 255)},
        {"Aguamarina claro", QColor(0, 255, 255)},
        {"Fucsia", QColor(128, 0, 128)},
        {"Verde claro", QColor(0, 255, 0)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ColorDesdeNombre(QString::fromUtf8(c.nombre)), c.color) << c.nombre;
}
