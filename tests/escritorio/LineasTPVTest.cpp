#include "escritorio/CajaEnEscritorio.h"
#include "platform/settings/Settings.h"

#include <functional>

// A scan is a line of the ticket wherever the till's cursor stands in its lines, on a real desktop, the whole main
// window with the till opened from its menu and every key sent through the X server: never typed into a figure, glued
// to a code or dropped. An article that asks its price keeps the cursor on its price until the clerk gives it, and the
// codes scanned meanwhile are rung up then.
namespace {

using documentos::ColArticulo;
using documentos::ColCantidad;
using documentos::ColDescuento;
using documentos::ColPrecio;

const QString kFruta = QStringLiteral("8412345000041"); // asks its price
const QString kPan = QStringLiteral("8412345000027");
const QString kAgua = QStringLiteral("8412345000034");
// The lines each case comes to, as the till shows and stores them.
const QString kA1 = QStringLiteral("A1:1,00:12,10:0,00");
const QString kFrutaA275 = kFruta + ":1,00:2,75:0,00";
const QString kPanLinea = kPan + ":1,00:1,45:0,00";

class LineasTPVTest : public CajaEnEscritorio
{
protected:
    void SetUp() override
    {
        CajaEnEscritorio::SetUp();
        settings::SaveSetting("Tickets", "UltimoDependiente", "1");
        articulosDeCodigo({{kPan, 1.2f}, {kAgua, 0.5f}});
        empresa.insertar("Articulos", {{"Referencia", kFruta},
                                       {"Descripcion", "Fruta"},
                                       {"Descripcion Corta", "Fruta"},
                                       {"Tipo Impuesto", 1},
                                       {"Preguntar Precio", true},
                                       {"No Avisar Stock", true}});
    }
    // The lines on screen, "article:quantity:price:discount" (an empty row none).
    static QStringList lineas(frmTicketVentas* caja)
    {
        documentos::LineasDocumento& l = caja->controlador()->lineas();
        QStringList r;
        for (int f = 1; f <= l.filas(); ++f)
            if (!l.celda(f, ColArticulo).isEmpty())
                r << l.celda(f, ColArticulo) + ":" + l.celda(f, ColCantidad) + ":" + l.celda(f, ColPrecio) + ":" +
                         l.celda(f, ColDescuento);
        return r;
    }
    // The lines stored of ticket `numero`, as `lineas` shows them.
    QStringList guardadas(long numero) const
    {
        QStringList r;
        db::Recordset rs =
            empresa.bd().openRecordset("SELECT * FROM [Lineas Tickets de Venta] WHERE [Numero]=? ORDER BY [Linea]",
                                       db::TipoRecordset::Snapshot, {db::Variant(int32_t(numero))});
        for (; !rs.eof(); rs.moveNext())
            r << Formato(rs.field("Articulo")) + ":" + Formato(rs.field("Cantidad"), FormatoCantidades) + ":" +
                     Formato(rs.field("Precio"), FormatoTotalDocumento) + ":" +
                     Formato(rs.field("Descuento"), FormatoDescuento);
        return r;
    }
    // A sale after A1 of the fruit, which asks its price, and the codes scanned after it, as each of `casos` says, at 5
    // ms a key with the pace unset and at 50 with "RitmoLector" 100: the lines on screen and stored with their prices
    // and discounts, no box shown.
    struct VentaConFruta
    {
        const char* como;
        bool frutaAMano;                                // the fruit typed by hand without its Enter (else scanned)
        QString precio;                                 // what the clerk types before the scans that follow it
        std::function<bool(frmTicketVentas*)> tecleado; // once the till has taken it
        QStringList escaneos;                           // scanned then
        QString despues;                                // typed by the clerk once they have been read (the price)
    };
    void venderConFruta(const std::vector<VentaConFruta>& casos)
    {
        for (const RitmoDeEscaner& r : kRitmosDeEscaner) {
            settings::SaveSetting("OpcionesTPV", "RitmoLector", r.ajuste);
            for (const auto& k : casos) {
                SCOPED_TRACE(QStringLiteral("%1, %2 ms a key").arg(k.como).arg(r.ms).toStdString());
                // the fruit's own scan is judged only where nothing comes between it and the next
                const bool frutaJuzgada = !k.frutaAMano && k.precio.isEmpty();
                std::vector<size_t> tramos;
                if (frutaJuzgada)
                    tramos.push_back(size_t(kFruta.size()) + 1);
                for (const QString& e : k.escaneos)
                    tramos.push_back(size_t(e.size()) + 1);
                AlRitmoDelEscaner(RitmoLeido(r.ajuste), tramos, [&](IntentoDeEscaner& intento) {
                    principal_.reset();
                    auto* caja = cajaConA1();
                    ASSERT_NE(caja, nullptr);
                    EnCadaMensaje mensaje([](QMessageBox&) { teclado::Pulsar(Qt::Key_Return); });
                    if (k.frutaAMano) {
                        teclado::Teclear(kFruta, 200);
                        ASSERT_TRUE(Esperar([&] { return caja->findChild<QLineEdit*>("txtEdit")->text() == kFruta; }));
                    } else if (frutaJuzgada) {
                        intento.sellos().empezar();
                        teclado::Escanear(kFruta, r.ms);
                    } else {
                        teclado::Escanear(kFruta, r.ms);
                        ASSERT_TRUE(Esperar([&] { return en(caja, 2, ColPrecio); })) << foco();
                        teclado::Teclear(k.precio, 200);
                        ASSERT_TRUE(Esperar([&] { return k.tecleado(caja); })) << foco();
                    }
                    if (!frutaJuzgada) {
                        teclado::PausaDePersona();
                        intento.sellos().empezar();
                    }
                    for (const QString& e : k.escaneos)
                        teclado::Escanear(e, r.ms);
                    QStringList esperadas{kA1, kFrutaA275};
                    if (!k.despues.isEmpty()) {
                        // the fruit's price still asked, the codes scanned on no line yet
                        const QStringList antes{kA1, kFruta + ":1,00:0,00:0,00"};
                        const bool visto = Esperar([&] { return intento.fuera() || lineas(caja) == antes; });
                        if (intento.fuera())
                            return;
                        ASSERT_TRUE(visto) << lineas(caja).join(' ').toStdString();
                        teclado::PausaDePersona();
                        ASSERT_TRUE(en(caja, 2, ColPrecio)) << foco();
                        teclado::Teclear(k.despues, 200);
                    }
                    for (const QString& e : k.escaneos)
                        esperadas << (e == kPan ? kPanLinea : e + ":1,00:0,61:0,00");
                    if (!vendidas(caja, esperadas, intento, mensaje))
                        return;
                });
            }
        }
    }
    static std::function<bool(frmTicketVentas*)> editorCon(const char* texto)
    {
        return [texto](frmTicketVentas* caja) {
            auto* e = caja->findChild<QLineEdit*>("txtEdit");
            return e->isVisible() && e->text() == texto;
        };
    }
    // The cursor on the cell of row `fila`, column `columna`, the lines with the keys.
    static bool en(frmTicketVentas* caja, int fila, int columna)
    {
        documentos::LineasDocumento& l = caja->controlador()->lineas();
        QWidget* foco = QApplication::focusWidget();
        return l.fila() == fila && l.columna() == columna && foco && caja->isAncestorOf(foco);
    }
    // `esperadas` on screen, then stored as they are by Ctrl+G, with no box shown on the way; false once the try's keys
    // came off the scanner's pace.
    bool vendidas(frmTicketVentas* caja, const QStringList& esperadas, IntentoDeEscaner& intento,
                  const EnCadaMensaje& mensaje)
    {
        const bool visto = Esperar([&] { return intento.fuera() || lineas(caja) == esperadas; });
        if (intento.fuera())
            return false;
        EXPECT_TRUE(visto) << lineas(caja).join(' ').toStdString() << " / " << mensaje.textos.join(" / ").toStdString();
        const long antes = tickets();
        teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(Esperar([&] { return tickets() == antes + 1; })) << mensaje.textos.join(" / ").toStdString();
        EXPECT_EQ(guardadas(antes + 1), esperadas);
        EXPECT_EQ(mensaje.mostrados, 0) << mensaje.textos.join(" / ").toStdString();
        return true;
    }
};

} // namespace

// The fruit, which asks its price, typed by hand without its Enter or scanned, then pan scanned at once: the fruit is
// rung up with the cursor on its price, pan waits, and once the clerk has typed the price and its Enter pan is a line
// of its own; a second scan meanwhile waits too, and so does a scan once the clerk has begun the price.
TEST_F(LineasTPVTest, AScanAfterAnArticleThatAsksItsPriceWaitsForThePrice)
{
    venderConFruta({
        {"the fruit typed by hand, pan scanned", true, "", {}, {kPan}, "2,75\r"},
        {"the fruit scanned, pan scanned at once", false, "", {}, {kPan}, "2,75\r"},
        {"the fruit scanned, pan and agua scanned", false, "", {}, {kPan, kAgua}, "2,75\r"},
        {"the price begun, pan scanned", false, "2,", editorCon("2,"), {kPan}, "75\r"},
    });
}

// Once the fruit's price is given the cursor is on its discount: a scan there, or in the discount's editor an Enter
// opened on its 0,00, is no figure of the line. The discount stays 0, the code is a line.
TEST_F(LineasTPVTest, AScanOnTheDiscountIsALineNotAFigure)
{
    venderConFruta({
        {"the price given, pan scanned on the discount",
         false,
         "2,75\r",
         [](frmTicketVentas* caja) { return en(caja, 2, ColDescuento); },
         {kPan},
         ""},
        {"the discount's editor opened by an Enter, pan scanned", false, "2,75\r\r", editorCon("0,00"), {kPan}, ""},
    });
}

// A code scanned into the article cell whose cursor is not at its end: pan's 13 digits typed by hand and the cursor two
// back, "A2" typed and the cursor at its start, or "A2" left unread in its cell by Up and Down. What the cell held is
// read first, as its Enter reads it, then the code scanned, each a line: nothing glued to the code, no code lost.
// Scanned on the new-line button, the code is a line too.
TEST_F(LineasTPVTest, AScanIntoTheArticleCellWithItsCursorAnywhereIsALineOfItsOwn)
{
    const struct
    {
        const char* como;
        QString aMano;
        std::function<void()> mover;
        QString primera;
    } casos[] = {
        {"pan typed, Left twice", kPan,
         [] {
             teclado::Pulsar(Qt::Key_Left);
             teclado::Pulsar(Qt::Key_Left);
         },
         kPanLinea},
        {"A2 typed, Home", "A2", [] { teclado::Pulsar(Qt::Key_Home); }, "A2:1,00:2,20:0,00"},
        {"A2 typed, Up and Down: unread in its cell, the grid on it", "A2",
         [] {
             teclado::Pulsar(Qt::Key_Up);
             teclado::Pulsar(Qt::Key_Down);
         },
         "A2:1,00:2,20:0,00"},
        {"the new-line button", "", {}, ""},
    };
    for (const RitmoDeEscaner& r : kRitmosDeEscaner) {
        settings::SaveSetting("OpcionesTPV", "RitmoLector", r.ajuste);
        for (const auto& k : casos) {
            SCOPED_TRACE(QStringLiteral("%1, %2 ms a key").arg(k.como).arg(r.ms).toStdString());
            AlRitmoDelEscaner(RitmoLeido(r.ajuste), {size_t(kAgua.size()) + 1}, [&](IntentoDeEscaner& intento) {
                principal_.reset();
                auto* caja = cajaConA1();
                ASSERT_NE(caja, nullptr);
                EnCadaMensaje mensaje([](QMessageBox&) { teclado::Pulsar(Qt::Key_Return); });
                if (!k.aMano.isEmpty()) {
                    teclado::Teclear(k.aMano, 200);
                    ASSERT_TRUE(Esperar([&] { return caja->findChild<QLineEdit*>("txtEdit")->text() == k.aMano; }));
                    k.mover();
                    auto* editor = caja->findChild<QLineEdit*>("txtEdit");
                    ASSERT_TRUE(Esperar([&] {
                        return editor->isVisible() ? editor->cursorPosition() < k.aMano.size()
                                                   : en(caja, 2, ColArticulo) && !editor->hasFocus();
                    })) << foco();
                } else {
                    // where the clerk's Enter on the amount leaves the keys
                    caja->findChild<QWidget*>("btnArtNuevo")->setFocus(Qt::TabFocusReason);
                    ASSERT_TRUE(enfocado("btnArtNuevo")) << foco();
                }
                teclado::PausaDePersona();
                intento.sellos().empezar();
                teclado::Escanear(kAgua, r.ms);
                QStringList esperadas{kA1};
                if (!k.primera.isEmpty())
                    esperadas << k.primera;
                esperadas << kAgua + ":1,00:0,61:0,00";
                if (!vendidas(caja, esperadas, intento, mensaje))
                    return;
            });
        }
    }
}
