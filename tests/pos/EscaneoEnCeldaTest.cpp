#include "pos/EscaneoEnCelda.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using tpv::EscaneoEnCelda;
using tpv::LectorTPV;
using tpv::Pulsacion;

namespace {

// An article cell's editor of 13 characters as the keys reach it, told by EscaneoEnCelda what each key is.
struct Celda
{
    QString texto;
    bool alFinal = true;
    EscaneoEnCelda escaneo;
    LectorTPV lector;
    quint64 sello = 1000;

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
            Pulsacion p{c == u'\r' ? int(Qt::Key_Return) : int(c.toUpper().unicode()), Qt::NoModifier, QString(c),
                        hueco == 0 ? 0 : sello};
            if (c == u'\r') {
                r = escaneo.fin(p, texto, lector);
                continue;
            }
            escaneo.tecla(p, texto, alFinal, lector);
            if (texto.size() < 13 && alFinal)
                texto += c;
        }
        return r;
    }
};

} // namespace

// A scanner's code that reaches the article cell while it holds a code is told from it by the scanner's pace: the two
// codes come apart whatever the cell took of the scan (nothing, at its limit, or the first characters); a clerk's keys,
// an end off the pace, keys with no stamp, a run of one character or a cell that held nothing are no such scan.
TEST(EscaneoEnCeldaTest, AScanIsToldFromTheCodeTheCellHeld)
{
    const QString agua = QStringLiteral("8412345000034");
    const struct
    {
        const char* caso;
        QString enCelda; // what the cell held, typed by hand 200 ms a key (empty: as put there by the till)
        bool aMano;
        QString teclas; // then, after a second
        unsigned hueco;
        LectorTPV lector;
        bool alFinal;
        std::optional<QString> enCeldaLeido; // the codes apart: the one the cell held (and the scan, `agua`)
    } casos[] = {
        {"a full cell put back, 5 ms", "8412345000997", false, agua + "\r", 5, LectorTPV{50}, true, "8412345000997"},
        {"a full cell put back, 50 ms", "8412345000997", false, agua + "\r", 50, LectorTPV{100}, true, "8412345000997"},
        {"13 digits typed by hand", "8412345000062", true, agua + "\r", 5, LectorTPV{50}, true, "8412345000062"},
        {"A1 typed by hand: the cell took 11", "A1", true, agua + "\r", 5, LectorTPV{50}, true, "A1"},
        {"a scanner that sends nothing, then Enter", "A1", true, agua, 5, LectorTPV{50, LectorTPV::Fin::Nada}, true,
         "A1"},
        {"an empty cell", "", false, agua + "\r", 5, LectorTPV{50}, true, std::nullopt},
        {"a clerk's keys", "A1", true, "A2\r", 200, LectorTPV{50}, true, std::nullopt},
        {"a clerk's keys at 150 with a pace of 100", "A1", true, "A2\r", 150, LectorTPV{100}, true, std::nullopt},
        {"one character", "A1", true, "2\r", 5, LectorTPV{50}, true, std::nullopt},
        {"keys with no stamp", "A1", true, agua + "\r", 0, LectorTPV{50}, true, std::nullopt},
        {"the cursor not at the end", "A1", true, agua + "\r", 5, LectorTPV{50}, false, std::nullopt},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        Celda c;
        c.lector = k.lector;
        if (k.aMano)
            EXPECT_FALSE(c.teclear(k.enCelda, 200));
        else
            c.texto = k.enCelda;
        c.alFinal = k.alFinal;
        std::optional<EscaneoEnCelda::Codigos> r = c.teclear(k.teclas, k.hueco);
        if (k.lector.fin == LectorTPV::Fin::Nada)
            r = c.teclear("\r", 5, 2000); // the clerk's Enter, long after
        ASSERT_EQ(r.has_value(), k.enCeldaLeido.has_value());
        if (r) {
            EXPECT_EQ(r->enCelda, *k.enCeldaLeido);
            EXPECT_EQ(r->escaneado, agua);
        }
    }
}

// The end of a scan comes apart from the code before it only when nothing else changed the cell between them, and only
// once: a Return late after the scan (the scanner ends its codes with one), a cell emptied or written by the till, or a
// second Return, reads what the cell holds as one code.
TEST(EscaneoEnCeldaTest, OnlyAWholeRunAfterTheCodeComesApart)
{
    const QString agua = QStringLiteral("8412345000034");
    Celda c;
    c.lector = LectorTPV{50};
    c.texto = "A1";
    EXPECT_FALSE(c.teclear(agua, 5));
    EXPECT_FALSE(c.teclear("\r", 5, 400)); // the scanner's end, off its pace
    c.texto = "A1";
    EXPECT_FALSE(c.teclear(agua, 5));
    c.texto = "Z"; // the cell changed by something else
    EXPECT_FALSE(c.teclear("\r", 5, 5));
    c.texto = "A1";
    EXPECT_FALSE(c.teclear(agua, 5));
    c.escaneo.olvidar(); // the till wrote the cell
    EXPECT_FALSE(c.teclear("\r", 5, 5));
    c.texto = "A1";
    EXPECT_FALSE(c.teclear(agua, 5));
    EXPECT_TRUE(c.teclear("\r", 5, 5));
    EXPECT_FALSE(c.teclear("\r", 5, 5));
}
