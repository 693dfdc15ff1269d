#include "pos/EscaneoEnCelda.h"

#include <gtest/gtest.h>

#include <optional>

using tpv::EscaneoEnCelda;
using tpv::LectorTPV;
using tpv::Pulsacion;
using Lugar = tpv::EscaneoEnCelda::Lugar;

namespace {

// A cell of the till's lines as the keys reach it, told by EscaneoEnCelda what each key is: its editor (13 characters
// on the article column, 14 on a figure, which shows a point as a comma, takes digits, one comma and the minus, and
// refuses the rest), or the grid, whose first key opens it in place of what the cell held, and a figure's first key
// that the editor refuses (a letter) on what the cell shows; the new-line button takes nothing.
struct Celda
{
    Lugar lugar = Lugar::Articulo;
    bool editor = true;
    QString texto;
    QString propio;        // what the cell shows on the grid
    qsizetype cursor = -1; // where the editor types, -1 at its end
    EscaneoEnCelda escaneo;
    LectorTPV lector;
    quint64 sello = 1000;

    EscaneoEnCelda::Celda ahora() const
    {
        EscaneoEnCelda::Celda c;
        c.lugar = lugar;
        c.fila = 1;
        c.columna = int(lugar);
        c.editor = editor;
        c.texto = texto;
        return c;
    }
    // What a figure's editor makes of key `c` typed on `sobre`: nothing (a null character) when it refuses it.
    static QChar enCifra(QChar c, const QString& sobre)
    {
        if (c == u'.')
            c = u',';
        const bool tomada = c == u',' ? !sobre.contains(u',') : c.isDigit() || c == u'-';
        return tomada ? c : QChar();
    }
    void escribir(QChar c)
    {
        if (lugar == Lugar::Ninguno)
            return;
        if (lugar == Lugar::Cifra)
            c = enCifra(c, editor ? texto : propio);
        if (!editor) {
            editor = true;
            texto = c.isNull() ? propio : QString(c);
            return;
        }
        if (c.isNull() || texto.size() >= (lugar == Lugar::Articulo ? 13 : 14))
            return;
        const qsizetype en = cursor < 0 ? texto.size() : cursor++;
        texto.insert(en, c);
    }
    // `teclas` typed `hueco` ms apart, the first `pausa` ms after the last key before them (0: no stamp, keys posted
    // inside the program); "\r" is a Return, which gives the codes it ends.
    std::optional<EscaneoEnCelda::Codigos> teclear(const QString& teclas, unsigned hueco, unsigned pausa = 1000)
    {
        std::optional<EscaneoEnCelda::Codigos> r;
        sello += pausa;
        for (qsizetype i = 0; i < teclas.size(); ++i) {
            if (i > 0)
                sello += hueco;
            const QChar c = teclas[i];
            const Pulsacion p{c == u'\r' ? int(Qt::Key_Return) : int(c.toUpper().unicode()), Qt::NoModifier, QString(c),
                              hueco == 0 ? 0 : sello};
            r = escaneo.tecla(p, ahora(), lector);
            if (c != u'\r')
                escribir(c);
        }
        return r;
    }
};

const QString kAgua = QStringLiteral("8412345000034");

} // namespace

// A scanner's code that reaches the lines is told from what the cell held by the scanner's pace, wherever the cursor
// stands: in the article cell after its code, whatever the cell took of the scan and wherever its cursor was; in a
// figure or on the new-line button. A clerk's keys, an end off the pace, keys with no stamp, a run of one character
// slower than any hand, a run typed alone into the article cell, and in a figure a run that may be a figure, are no
// such scan. A label of one character and its end faster than any hand is one wherever it lands.
TEST(EscaneoEnCeldaTest, AScanIsToldFromWhatTheCellHeld)
{
    const struct
    {
        const char* caso;
        Lugar lugar;
        bool editor;     // the cell's editor had the keys (otherwise the grid, or the button)
        QString enCelda; // what the editor held
        bool aMano;      // typed by hand, 200 ms a key (otherwise put there by the till)
        qsizetype cursor;
        QString teclas; // then, after a second
        unsigned hueco;
        LectorTPV lector;
        std::optional<QString> enCeldaLeido; // the codes apart: what the cell held (and the scan, `escaneado`)
        QString escaneado = kAgua;
    } casos[] = {
        {"a full cell put back, 5 ms",
         Lugar::Articulo,
         true,
         "8412345000997",
         false,
         -1,
         kAgua + "\r",
         5,
         {50},
         "8412345000997"},
        {"a full cell put back, 50 ms",
         Lugar::Articulo,
         true,
         "8412345000997",
         false,
         -1,
         kAgua + "\r",
         50,
         {100},
         "8412345000997"},
        {"13 digits typed by hand",
         Lugar::Articulo,
         true,
         "8412345000062",
         true,
         -1,
         kAgua + "\r",
         5,
         {50},
         "8412345000062"},
        {"13 digits by hand, the cursor two back",
         Lugar::Articulo,
         true,
         "8412345000062",
         true,
         11,
         kAgua + "\r",
         5,
         {50},
         "8412345000062"},
        {"A1 typed by hand: the cell took 11", Lugar::Articulo, true, "A1", true, -1, kAgua + "\r", 5, {50}, "A1"},
        {"A2 typed by hand, the cursor at its start",
         Lugar::Articulo,
         true,
         "A2",
         true,
         0,
         kAgua + "\r",
         5,
         {50},
         "A2"},
        {"A2 left unread in the cell, the grid on it",
         Lugar::Articulo,
         false,
         "A2",
         false,
         -1,
         kAgua + "\r",
         5,
         {50},
         "A2"},
        {"a scanner that sends nothing, then Enter",
         Lugar::Articulo,
         true,
         "A1",
         true,
         -1,
         kAgua,
         5,
         {50, LectorTPV::Fin::Nada},
         "A1"},
        {"an empty cell", Lugar::Articulo, true, "", false, -1, kAgua + "\r", 5, {50}, std::nullopt},
        {"a clerk's keys", Lugar::Articulo, true, "A1", true, -1, "A2\r", 200, {50}, std::nullopt},
        {"a clerk's keys at 150 with a pace of 100",
         Lugar::Articulo,
         true,
         "A1",
         true,
         -1,
         "A2\r",
         150,
         {100},
         std::nullopt},
        {"one character at the set pace", Lugar::Articulo, true, "A1", true, -1, "2\r", 30, {50}, std::nullopt},
        {"a label of one character faster than any hand",
         Lugar::Articulo,
         true,
         "A1",
         true,
         -1,
         "2\r",
         5,
         {50},
         "A1",
         "2"},
        {"one character into an empty cell", Lugar::Articulo, true, "", false, -1, "1\r", 5, {50}, std::nullopt},
        {"keys with no stamp", Lugar::Articulo, true, "A1", true, -1, kAgua + "\r", 0, {50}, std::nullopt},
        {"a price asked, the grid on it", Lugar::Cifra, false, "", false, -1, kAgua + "\r", 5, {50}, ""},
        {"a figure, a scanner that sends nothing, then Enter",
         Lugar::Cifra,
         false,
         "",
         false,
         -1,
         kAgua,
         5,
         {50, LectorTPV::Fin::Nada},
         ""},
        {"a price asked, the grid on it, 50 ms", Lugar::Cifra, false, "", false, -1, kAgua + "\r", 50, {100}, ""},
        {"a discount's editor opened on 0,00", Lugar::Cifra, true, "0,00", false, -1, kAgua + "\r", 5, {50}, "0,00"},
        {"a price begun by the clerk", Lugar::Cifra, true, "2,", true, -1, kAgua + "\r", 5, {50}, "2,"},
        {"an EAN-8 on a figure", Lugar::Cifra, false, "", false, -1, "84123456\r", 5, {50}, "", "84123456"},
        {"a code with letters on a figure", Lugar::Cifra, false, "", false, -1, "A1\r", 5, {50}, "", "A1"},
        {"a price a quick clerk types", Lugar::Cifra, false, "", false, -1, "2,75\r", 40, {300}, std::nullopt},
        {"a quantity a quick clerk types", Lugar::Cifra, true, "1", true, -1, "12\r", 40, {300}, std::nullopt},
        {"seven digits on a figure at a wireless scanner's pace",
         Lugar::Cifra,
         false,
         "",
         false,
         -1,
         "1234567\r",
         40,
         {50},
         std::nullopt},
        {"a scan at a clerk's pace on a figure",
         Lugar::Cifra,
         false,
         "",
         false,
         -1,
         kAgua + "\r",
         200,
         {50},
         std::nullopt},
        {"a description open", Lugar::Texto, true, "Pan", true, -1, kAgua + "\r", 5, {50}, "Pan"},
        {"a description a quick clerk types",
         Lugar::Texto,
         true,
         "Pan",
         true,
         -1,
         " integral\r",
         40,
         {300},
         std::nullopt},
        {"a description open, a label's code faster than any hand",
         Lugar::Texto,
         true,
         "Pan",
         true,
         -1,
         "A25\r",
         5,
         {50},
         "Pan",
         "A25"},
        {"a line rung up, the grid on it", Lugar::Linea, false, "", false, -1, kAgua + "\r", 5, {50}, ""},
        {"a line rung up, 50 ms", Lugar::Linea, false, "", false, -1, "A25\r", 50, {100}, "", "A25"},
        {"a line rung up, its editor open on its code",
         Lugar::Linea,
         true,
         "A1",
         false,
         -1,
         kAgua + "\r",
         5,
         {50},
         "A1"},
        {"a clerk's code typed over a line", Lugar::Linea, false, "", false, -1, "A2\r", 200, {50}, std::nullopt},
        {"a label's 8 onto a line rung up, 5 ms", Lugar::Linea, false, "", false, -1, "8\r", 5, {50}, "", "8"},
        {"a clerk's 8 typed over a line, 40 ms", Lugar::Linea, false, "", false, -1, "8\r", 40, {50}, std::nullopt},
        {"the new-line button", Lugar::Ninguno, false, "", false, -1, "A1\r", 5, {50}, "", "A1"},
        {"the new-line button, a clerk's keys", Lugar::Ninguno, false, "", false, -1, "A1\r", 200, {50}, std::nullopt},
        {"the new-line button, a label's 8", Lugar::Ninguno, false, "", false, -1, "8\r", 5, {50}, "", "8"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        Celda c;
        c.lector = k.lector;
        c.lugar = k.lugar;
        c.editor = k.editor;
        if (k.aMano)
            EXPECT_FALSE(c.teclear(k.enCelda, 200));
        else
            c.texto = k.enCelda;
        c.cursor = k.cursor;
        std::optional<EscaneoEnCelda::Codigos> r = c.teclear(k.teclas, k.hueco);
        if (k.lector.fin == LectorTPV::Fin::Nada)
            r = c.teclear("\r", 5, 2000); // the clerk's Enter, long after
        ASSERT_EQ(r.has_value(), k.enCeldaLeido.has_value());
        if (r) {
            EXPECT_EQ(r->enCelda, *k.enCeldaLeido);
            EXPECT_EQ(r->escaneado, k.escaneado);
            EXPECT_EQ(r->lugar, k.lugar);
            EXPECT_EQ(r->editor, k.editor);
        }
    }
}

// The shop's own labels on a figure of a line, its quantity 1,00 on the grid or an editor where the clerk began a 3 or
// a 2: a code with a letter, or a dash inside it, is a code at the scanner's pace; a short numeric one only when it
// came faster than any hand, its end's gap included, a one-digit label too; either whatever the editor made of its keys
// (a point shown as a comma, a letter refused). A clerk's figures, quick or slow, a refund's sign and a point among
// them, stay figures.
TEST(EscaneoEnCeldaTest, AShopsOwnCodeOnAFigureIsACode)
{
    const LectorTPV nada{50, LectorTPV::Fin::Nada};
    const struct
    {
        const char* caso;
        QString enEditor; // begun by the clerk (else the grid on the cell)
        QString teclas;
        unsigned hueco;
        LectorTPV lector;
        bool codigo;
        unsigned finTarde = 0; // the end's own gap, when not `hueco`
    } casos[] = {
        {"A25 at 5 ms", "", "A25", 5, {50}, true},
        {"A25 at 50 ms, a pace of 100", "", "A25", 50, {100}, true},
        {"25 at 5 ms", "", "25", 5, {50}, true},
        {"1001 at 5 ms, a 3 begun", "3", "1001", 5, {50}, true},
        {"12-5 at 50 ms, a pace of 100", "", "12-5", 50, {100}, true},
        {"25 at 50 ms, a pace of 100", "", "25", 50, {100}, false},
        {"25 at 5 ms, its end 30 ms after", "", "25", 5, {50}, false, 30},
        {"a quick clerk's 12 at 40 ms", "", "12", 40, {50}, false},
        {"a quick clerk's 1,50 at 40 ms, a pace of 150", "", "1,50", 40, {150}, false},
        {"a quick clerk's refund, -3 at 40 ms", "", "-3", 40, {50}, false},
        {"a scanner that sends nothing: 25 at 5 ms", "", "25", 5, nada, false},
        {"a scanner that sends nothing: 251 at 5 ms", "", "251", 5, nada, true},
        {"3.5 at 5 ms, the editor showing 3,5", "", "3.5", 5, {50}, true},
        {"12.5X at 5 ms, the editor showing 12,5", "", "12.5X", 5, {50}, true},
        {"12.5X at 50 ms, a pace of 100", "", "12.5X", 50, {100}, true},
        {"3.5 at 5 ms, a 2 begun: the editor showing 23,5", "2", "3.5", 5, {50}, true},
        {"A.5 at 5 ms, a 2 begun: the editor showing 2,5", "2", "A.5", 5, {50}, true},
        {"A.5 at 50 ms, a 2 begun, a pace of 100", "2", "A.5", 50, {100}, true},
        {"a clerk's 3.5 at 200 ms", "", "3.5", 200, {50}, false},
        {"a quick clerk's 3.5 at 40 ms, a pace of 150", "", "3.5", 40, {150}, false},
        {"a quick clerk's .5 at 40 ms, a 2 begun, a pace of 150", "2", ".5", 40, {150}, false},
        {"a label's 8 and its end 6 ms apart", "", "8", 6, {50}, true},
        {"8 and its end 6 ms apart, a 3 begun", "3", "8", 6, {50}, true},
        {"8 and its end 20 ms apart, a pace of 100", "", "8", 20, {100}, true},
        {"a quick clerk's 8 and Enter 30 ms apart", "", "8", 30, {50}, false},
        {"a scanner that sends nothing: 8 at 5 ms", "", "8", 5, nada, false},
        {"a scanner that sends nothing: 8 and an end 6 ms after it, as no hand", "", "8", 6, nada, true, 6},
        {"a scanner that sends nothing: 25 and an end 30 ms after it", "", "25", 5, nada, false, 30},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        Celda c;
        c.lector = k.lector;
        c.lugar = Lugar::Cifra;
        c.propio = "1,00";
        c.editor = !k.enEditor.isEmpty();
        if (c.editor) {
            EXPECT_FALSE(c.teclear(k.enEditor, 200));
        }
        EXPECT_FALSE(c.teclear(k.teclas, k.hueco));
        const bool nadaAlFinal = k.lector.fin == LectorTPV::Fin::Nada;
        const std::optional<EscaneoEnCelda::Codigos> r =
            c.teclear("\r", 5, k.finTarde ? k.finTarde : (nadaAlFinal ? 2000 : k.hueco));
        ASSERT_EQ(r.has_value(), k.codigo);
        if (r) {
            EXPECT_EQ(r->escaneado, k.teclas);
            EXPECT_EQ(r->enCelda, k.enEditor);
        }
    }
}

// The end of a scan comes apart from what the cell held only when nothing else changed the cell between them, on the
// cell it began on, and only once: a Return late after the scan (the scanner ends its codes with one), a cell emptied
// or written by the till, a run that moved to another cell, or a second Return, reads what the cell holds as typed.
TEST(EscaneoEnCeldaTest, OnlyAWholeRunOnOneCellComesApart)
{
    Celda c;
    c.lector = LectorTPV{50};
    c.texto = "A1";
    EXPECT_FALSE(c.teclear(kAgua, 5));
    EXPECT_FALSE(c.teclear("\r", 5, 400)); // the scanner's end, off its pace
    c.texto = "A1";
    EXPECT_FALSE(c.teclear(kAgua, 5));
    c.texto = "Z"; // the cell changed by something else
    EXPECT_FALSE(c.teclear("\r", 5, 5));
    c.texto = "A1";
    EXPECT_FALSE(c.teclear(kAgua, 5));
    c.escaneo.olvidar(); // the till wrote the cell
    EXPECT_FALSE(c.teclear("\r", 5, 5));
    c.texto = "A1";
    EXPECT_FALSE(c.teclear(kAgua.left(6), 5));
    c.lugar = Lugar::Cifra; // the cursor went on to the quantity
    EXPECT_FALSE(c.teclear(kAgua.mid(6) + "\r", 5, 5));
    c.lugar = Lugar::Articulo;
    c.texto = "A1";
    EXPECT_FALSE(c.teclear(kAgua, 5));
    EXPECT_TRUE(c.teclear("\r", 5, 5));
    EXPECT_FALSE(c.teclear("\r", 5, 5));
}

// What a clerk may type into a figure of the lines, and what only a scanner sends.
TEST(EscaneoEnCeldaTest, AFigureIsNoBarCode)
{
    const struct
    {
        QString texto;
        bool cifra;
        bool codigoDeBarras;
    } casos[] = {
        {"2,75", true, false},          {"-3", true, false},
        {"1.234,50", true, false},      {"1234567", true, false},
        {"10.000.000,00", true, false}, {"12345678", false, true},
        {"8412345000027", false, true}, {"A1", false, false},
        {"12 34", false, false},        {"12-5", false, false},
        {"1,5-", false, false},         {"+3", true, false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.texto.toStdString());
        EXPECT_EQ(tpv::PuedeSerCifra(k.texto), k.cifra);
        EXPECT_EQ(tpv::EsCodigoDeBarras(k.texto), k.codigoDeBarras);
    }
}
