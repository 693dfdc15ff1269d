#include "documents/ui/VentanasDocumentos.h"
#include "documents/ui/frmDocVentas.h"
#include "escritorio/CajaEnEscritorio.h"
#include "input/ui/LectorTeclas.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Respuestas.h"

#include <QInputDialog>
#include <QTimer>

#include <functional>
#include <span>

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
const QString kA1Por2 = QStringLiteral("A1:2,00:12,10:0,00");
const QString kFrutaA275 = kFruta + ":1,00:2,75:0,00";
const QString kPanLinea = kPan + ":1,00:1,45:0,00";
const QString kAguaLinea = kAgua + ":1,00:0,61:0,00";
// The shop's own labels: short codes, with letters and with a dash, as its label printer prints them.
const QString kA25 = QStringLiteral("A25:1,00:4,84:0,00");
const QString k25 = QStringLiteral("25:1,00:1,21:0,00");
const QString k1001 = QStringLiteral("1001:1,00:2,42:0,00");
const QString k12_5 = QStringLiteral("12-5:1,00:3,63:0,00");
const QString k250 = QStringLiteral("250:1,00:6,05:0,00");
// And with a point, which a figure's editor shows as its comma.
const QString k3_5 = QStringLiteral("3.5:1,00:6,05:0,00");
const QString k12_5X = QStringLiteral("12.5X:1,00:7,26:0,00");
const QString kA_5 = QStringLiteral("A.5:1,00:8,47:0,00");
// And with a "#", which a Spanish keyboard types with AltGr.
const QString kAB_1 = QStringLiteral("AB#1:1,00:9,68:0,00");

// The line a code scanned once comes to, its scanner's prefix no part of it.
QString LineaDe(QString codigo)
{
    if (codigo.startsWith(QLatin1String(kInicioLector)))
        codigo.remove(0, qsizetype(sizeof kInicioLector) - 1);
    for (const QString& l : {kPanLinea, kAguaLinea, kA25, k25, k1001, k12_5, k250, k3_5, k12_5X, kA_5, kAB_1})
        if (l.startsWith(codigo + ":"))
            return l;
    return codigo;
}

class LineasTPVTest : public CajaEnEscritorio
{
protected:
    void SetUp() override
    {
        CajaEnEscritorio::SetUp();
        settings::SaveSetting("Tickets", "UltimoDependiente", "1");
        articulosDeCodigo({{kPan, 1.2f},
                           {kAgua, 0.5f},
                           {"A25", 4},
                           {"25", 1},
                           {"1001", 2},
                           {"12-5", 3},
                           {"3.5", 5},
                           {"12.5X", 6},
                           {"A.5", 7},
                           {"AB#1", 8},
                           {"12", 1},
                           {"250", 5}});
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
                        // by hand: a scan off its pace that no try judges would be read as two codes
                        teclado::Teclear(kFruta + "\r", 200);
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
                        esperadas << LineaDe(e);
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
    // The clerk's arrows, one at a time, until the cursor is on row `fila`, column `columna`.
    static bool irCon(frmTicketVentas* caja, int fila, int columna)
    {
        documentos::LineasDocumento& l = caja->controlador()->lineas();
        for (int i = 0; i < 12 && !en(caja, fila, columna); ++i) {
            const int f = l.fila();
            const int c = l.columna();
            teclado::Pulsar(f > fila      ? Qt::Key_Up
                            : f < fila    ? Qt::Key_Down
                            : c > columna ? Qt::Key_Left
                                          : Qt::Key_Right);
            if (!Esperar([&] { return l.fila() != f || l.columna() != c; }))
                return false;
        }
        return en(caja, fila, columna);
    }
    // Codes scanned at the till as each of `casos` says: after A1, the clerk's keys `preparar` put the cursor where the
    // scans land (given the scanner's pace, for a code it scans itself); once the codes are read the lines are `antes`
    // (unless empty), the clerk's `despues` follow, and the lines on screen and stored are `esperadas`, no box shown.
    // At 5 ms a key with the pace unset and at 50 with "RitmoLector" 100, or at the paces `ritmos` says; `soloSinMano`:
    // only at 5 ms, its runs judged at the pace no hand keeps, as a wired scanner sends them.
    struct Venta
    {
        const char* como;
        std::function<bool(frmTicketVentas*, unsigned ms)> preparar;
        QStringList escaneos;
        QStringList antes;
        QString despues;
        QStringList esperadas;
    };
    void vender(const std::vector<Venta>& casos, bool soloSinMano = false,
                std::span<const RitmoDeEscaner> ritmos = kRitmosDeEscaner)
    {
        for (const RitmoDeEscaner& r : ritmos) {
            if (soloSinMano && r.ms > tpv::LectorTPV::kRitmoSinMano)
                continue;
            settings::SaveSetting("OpcionesTPV", "RitmoLector", r.ajuste);
            const unsigned juzgado =
                soloSinMano ? std::min(tpv::LectorTPV::kRitmoSinMano, RitmoLeido(r.ajuste)) : RitmoLeido(r.ajuste);
            for (const auto& k : casos) {
                SCOPED_TRACE(QStringLiteral("%1, %2 ms a key").arg(k.como).arg(r.ms).toStdString());
                std::vector<size_t> tramos;
                for (const QString& e : k.escaneos)
                    tramos.push_back(size_t(e.size()) + 1);
                AlRitmoDelEscaner(juzgado, tramos, [&](IntentoDeEscaner& intento) {
                    principal_.reset();
                    auto* caja = cajaConA1();
                    ASSERT_NE(caja, nullptr);
                    EnCadaMensaje mensaje([](QMessageBox&) { teclado::Pulsar(Qt::Key_Return); });
                    ASSERT_TRUE(k.preparar(caja, r.ms)) << foco() << " " << lineas(caja).join(' ').toStdString();
                    teclado::PausaDePersona();
                    intento.sellos().empezar();
                    for (const QString& e : k.escaneos)
                        teclado::Escanear(e, r.ms);
                    if (!k.antes.isEmpty()) {
                        const bool visto = Esperar([&] { return intento.fuera() || lineas(caja) == k.antes; });
                        if (intento.fuera())
                            return;
                        ASSERT_TRUE(visto) << lineas(caja).join(' ').toStdString();
                        teclado::PausaDePersona();
                        teclado::Teclear(k.despues, 200);
                    }
                    vendidas(caja, k.esperadas, intento, mensaje);
                });
            }
        }
    }
    // The fruit typed by hand, its price asked; then, with `precio`, that price typed and its Enter, which ends the
    // line (the cursor on the empty line after it), and the clerk's arrows back to the fruit's discount.
    static std::function<bool(frmTicketVentas*, unsigned)> frutaA(const char* precio = "")
    {
        return [precio](frmTicketVentas* caja, unsigned) {
            teclado::Teclear(kFruta + "\r", 200);
            if (!Esperar([&] { return en(caja, 2, ColPrecio); }))
                return false;
            if (!*precio)
                return true;
            teclado::Teclear(precio, 200);
            return Esperar([&] { return en(caja, 3, ColArticulo); }) && irCon(caja, 2, ColDescuento);
        };
    }
    // The cursor on A1's quantity, and what `tecleado` the clerk begins there.
    static std::function<bool(frmTicketVentas*, unsigned)> cantidadDeA1(const char* tecleado = "")
    {
        return [tecleado](frmTicketVentas* caja, unsigned) {
            if (!irCon(caja, 1, ColCantidad))
                return false;
            if (!*tecleado)
                return true;
            teclado::Teclear(tecleado, 200);
            return Esperar([&] { return editorCon(tecleado)(caja); });
        };
    }
    static std::function<bool(frmTicketVentas*)> cantidadDeA1Sola()
    {
        return [](frmTicketVentas* caja) { return cantidadDeA1()(caja, 0); };
    }

    // The main window as the program starts it (its reader of the keys taking the scanner's settings), a new delivery
    // note opened from its menu with the keys in its lines; nullptr when the window manager never showed them.
    frmDocVentas* albaranEnSusLineas()
    {
        principal_.reset();
        dlg::Respuestas::limpiar();
        gMostrarSeleccionEmpresa = false;
        principal_ = std::make_unique<frmJURN>();
        LectorTeclas::Instalar();
        RegistrarVentanasDocumentos();
        if (!escritorio::MostrarActiva(principal_.get()))
            return nullptr;
        principal_->Ejecutar("mnuVenAlbaranes");
        if (!Esperar([&] { return principal_->findChild<frmDocVentas*>() != nullptr; }))
            return nullptr;
        auto* albaran = principal_->findChild<frmDocVentas*>();
        // a file with no delivery notes shows none: the window has the keys, no field to type in
        if (!Esperar([&] { return albaran->isAncestorOf(QApplication::focusWidget()); }))
            return nullptr;
        teclado::Pulsar(Qt::Key_D, Qt::ControlModifier);
        if (!enfocado("bdCampo_0"))
            return nullptr;
        albaran->findChild<QWidget*>("gridArticulos")->setFocus(Qt::TabFocusReason);
        return enfocado("gridArticulos") ? albaran : nullptr;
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

// Once the fruit's price is given (its Enter ends the line) the clerk goes back to its discount with the arrows: a scan
// there, or in the discount's editor an Enter opened on its 0,00, is no figure of the line. The discount stays 0, the
// code is a line.
TEST_F(LineasTPVTest, AScanOnTheDiscountIsALineNotAFigure)
{
    const auto enElDescuento = [](frmTicketVentas* caja) {
        return Esperar([&] { return en(caja, 3, ColArticulo); }) && irCon(caja, 2, ColDescuento);
    };
    venderConFruta({
        {"the price given, pan scanned on the discount", false, "2,75\r", enElDescuento, {kPan}, ""},
        {"the discount's editor opened by an Enter, pan scanned",
         false,
         "2,75\r",
         [&](frmTicketVentas* caja) {
             if (!enElDescuento(caja))
                 return false;
             teclado::Pulsar(Qt::Key_Return);
             return Esperar([&] { return editorCon("0,00")(caja); });
         },
         {kPan},
         ""},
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
                esperadas << kAguaLinea;
                if (!vendidas(caja, esperadas, intento, mensaje))
                    return;
            });
        }
    }
}

// The shop's own labels scanned onto a figure: a code with letters on the fruit's discount once its price is given, on
// A1's quantity, or at the fruit's price still asked, is a line of its own; the figure keeps what it held (a 2 the
// clerk began there is the quantity), the price asked is the clerk's to give. So is a code with a dash, and one with a
// point, which the figure's editor shows as its comma, and a letter it refuses.
TEST_F(LineasTPVTest, ALabelsCodeWithALetterOrADashOnAFigureIsALine)
{
    const QString frutaSinPrecio = kFruta + ":1,00:0,00:0,00";
    vender({
        {"A25 on the fruit's discount", frutaA("2,75\r"), {"A25"}, {}, "", {kA1, kFrutaA275, kA25}},
        {"A25 on A1's quantity", cantidadDeA1(), {"A25"}, {}, "", {kA1, kA25}},
        {"A25 at the fruit's price asked", frutaA(), {"A25"}, {kA1, frutaSinPrecio}, "2,75\r", {kA1, kFrutaA275, kA25}},
        {"12-5 on A1's quantity", cantidadDeA1(), {"12-5"}, {}, "", {kA1, k12_5}},
        {"12.5X on A1's quantity", cantidadDeA1(), {"12.5X"}, {}, "", {kA1, k12_5X}},
        {"2 begun on A1's quantity, then A.5", cantidadDeA1("2"), {"A.5"}, {}, "", {kA1Por2, kA_5}},
    });
}

// A wired scanner's short numeric code, faster than any hand, on a figure: a line of its own, never that figure, a
// point in it too (the figure's editor shows it as its comma); a 3 or a 2 the clerk had begun there is the quantity.
TEST_F(LineasTPVTest, AShortCodeFasterThanAnyHandOnAFigureIsALine)
{
    const QString frutaSinPrecio = kFruta + ":1,00:0,00:0,00";
    vender(
        {
            {"25 on the fruit's discount", frutaA("2,75\r"), {"25"}, {}, "", {kA1, kFrutaA275, k25}},
            {"1001 on A1's quantity", cantidadDeA1(), {"1001"}, {}, "", {kA1, k1001}},
            {"3 begun on A1's quantity, then 1001", cantidadDeA1("3"), {"1001"}, {}, "", {"A1:3,00:12,10:0,00", k1001}},
            {"3.5 on A1's quantity", cantidadDeA1(), {"3.5"}, {}, "", {kA1, k3_5}},
            {"2 begun on A1's quantity, then 3.5", cantidadDeA1("2"), {"3.5"}, {}, "", {kA1Por2, k3_5}},
            {"1001 at the fruit's price asked",
             frutaA(),
             {"1001"},
             {kA1, frutaSinPrecio},
             "2,75\r",
             {kA1, kFrutaA275, k1001}},
        },
        true);
}

// A shop's one-digit labels from a wired scanner, 5 or 6 ms a key: "1" and a Tab on a fresh ticket's article cell, the
// scanner set to end its codes with one, then "8" and a Tab; "8" and a Tab, or a Return, on A1's quantity. Each is a
// line, the cursor left in the lines, never on the foot's prompt-payment discount, which is stored 0; the quantity
// stays 1.
TEST_F(LineasTPVTest, AOneDigitLabelEndedByTheShopsEndIsALine)
{
    articulosDeCodigo({{"1", 1}, {"8", 1}});
    const QString k1 = QStringLiteral("1:1,00:1,21:0,00");
    const QString k8 = QStringLiteral("8:1,00:1,21:0,00");
    const struct
    {
        const char* como;
        const char* finLector;
        teclado::Fin fin;
        bool enCantidadDeA1; // else on a fresh ticket's article cell
        QStringList escaneos;
        unsigned ms;
        QStringList esperadas;
    } casos[] = {
        {"1 and Tab on a fresh ticket, then 8 and Tab",
         "Tabulador",
         teclado::Fin::Tabulador,
         false,
         {"1", "8"},
         5,
         {k1, k8}},
        {"8 and Tab on A1's quantity", "Tabulador", teclado::Fin::Tabulador, true, {"8"}, 6, {kA1, k8}},
        {"8 and Return on A1's quantity", "", teclado::Fin::Intro, true, {"8"}, 6, {kA1, k8}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        settings::SaveSetting("OpcionesTPV", "FinLector", k.finLector);
        std::vector<size_t> tramos(size_t(k.escaneos.size()), 2);
        AlRitmoDelEscaner(tpv::LectorTPV::kRitmoSinMano, tramos, [&](IntentoDeEscaner& intento) {
            principal_.reset();
            frmTicketVentas* caja = nullptr;
            if (k.enCantidadDeA1) {
                caja = cajaConA1();
                ASSERT_NE(caja, nullptr);
                ASSERT_TRUE(cantidadDeA1()(caja, k.ms)) << foco();
            } else {
                principal_ = abrirCaja();
                caja = principal_ ? principal_->findChild<frmTicketVentas*>() : nullptr;
                ASSERT_NE(caja, nullptr);
            }
            EnCadaMensaje mensaje([](QMessageBox&) { teclado::Pulsar(Qt::Key_Return); });
            teclado::PausaDePersona();
            intento.sellos().empezar();
            for (const QString& e : k.escaneos)
                teclado::Escanear(e, k.ms, k.fin);
            const bool visto = Esperar([&] { return intento.fuera() || lineas(caja) == k.esperadas; });
            if (intento.fuera())
                return;
            EXPECT_TRUE(visto) << lineas(caja).join(' ').toStdString() << " / " << foco();
            EXPECT_TRUE(caja->isAncestorOf(QApplication::focusWidget()) &&
                        (foco() == "gridArticulos" || foco() == "txtEdit"))
                << foco();
            if (!vendidas(caja, k.esperadas, intento, mensaje))
                return;
            EXPECT_EQ(Formato(leer("Cabecera Tickets de Venta", db::Variant(int32_t(tickets())), "Descuento PP")), "0");
        });
    }
}

// A newcomer's scanner, nothing set yet, that sends the symbology identifier "]A0" before its Code 39 labels and a Tab
// after them, 6 ms a key: "]A01", "]A01" and "]A012" onto a fresh ticket are rung up (the second adding to the
// first), the cursor kept in the lines and the foot's discount stored 0; "]A01" onto the amount handed over (20 typed
// there) is a line too, never typed into the amount, the sale not finished by it (no box shown).
TEST_F(LineasTPVTest, ANewcomersScannerThatEndsWithATabIsReadInTheLinesAndOnTheFoot)
{
    articulosDeCodigo({{"]A01", 1}, {"]A012", 2}});
    const QString l01 = QStringLiteral("]A01:1,00:1,21:0,00");
    const QString l01Por2 = QStringLiteral("]A01:2,00:1,21:0,00"); // the same article again takes one unit more
    const QString l012 = QStringLiteral("]A012:1,00:2,42:0,00");
    settings::SaveSetting("OpcionesTPV", "FinLector", "");
    settings::SaveSetting("OpcionesTPV", "RitmoLector", "");
    const struct
    {
        const char* como;
        bool enLaEntrega; // else on a fresh ticket's article cell
        QStringList escaneos;
        QStringList esperadas;
    } casos[] = {
        {"three labels on a fresh ticket", false, {"]A01", "]A01", "]A012"}, {l01Por2, l012}},
        {"a label on the amount handed over", true, {"]A01"}, {kA1, l01}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        std::vector<size_t> tramos;
        for (const QString& e : k.escaneos)
            tramos.push_back(size_t(e.size()) + 1);
        AlRitmoDelEscaner(tpv::LectorTPV::kRitmoSinMano, tramos, [&](IntentoDeEscaner& intento) {
            principal_.reset();
            frmTicketVentas* caja = nullptr;
            if (k.enLaEntrega) {
                caja = cajaConA1();
                ASSERT_NE(caja, nullptr);
                ASSERT_TRUE(hastaLaEntrega()) << foco();
                ASSERT_TRUE(Esperar([&] {
                    return qobject_cast<QLineEdit*>(QApplication::focusWidget()) &&
                           qobject_cast<QLineEdit*>(QApplication::focusWidget())->text() == "20";
                }));
            } else {
                principal_ = abrirCaja();
                caja = principal_ ? principal_->findChild<frmTicketVentas*>() : nullptr;
                ASSERT_NE(caja, nullptr);
            }
            EnCadaMensaje mensaje([](QMessageBox&) { teclado::Pulsar(Qt::Key_Escape); });
            teclado::PausaDePersona();
            intento.sellos().empezar();
            for (const QString& e : k.escaneos)
                teclado::Escanear(e, 6, teclado::Fin::Tabulador);
            const bool visto = Esperar([&] { return intento.fuera() || lineas(caja) == k.esperadas; });
            if (intento.fuera())
                return;
            EXPECT_TRUE(visto) << lineas(caja).join(' ').toStdString() << " / " << foco() << " / "
                               << mensaje.textos.join(" / ").toStdString();
            EXPECT_TRUE(foco() == "gridArticulos" || foco() == "txtEdit") << foco();
            // the amount handed over never takes the code's keys: it follows the TOTAL the new line made, as after any
            if (k.enLaEntrega) {
                EXPECT_EQ(caja->findChild<QLineEdit*>("bdCampo_22")->text(),
                          caja->findChild<QLabel*>("etiImportes_8")->text());
            }
            if (!vendidas(caja, k.esperadas, intento, mensaje))
                return;
            EXPECT_EQ(Formato(leer("Cabecera Tickets de Venta", db::Variant(int32_t(tickets())), "Descuento PP")), "0");
        });
    }
}

// A clerk's 3 and Tab 100 ms apart on A1's quantity, the scanner set to end its codes with a Tab at a pace of 150: the
// clerk's quantity, and the Tab goes on to the foot's prompt-payment discount, where the clerk's 5 and Enter are
// stored.
TEST_F(LineasTPVTest, AClerksFigureAndItsTabGoOnToTheFoot)
{
    settings::SaveSetting("OpcionesTPV", "FinLector", "Tabulador");
    settings::SaveSetting("OpcionesTPV", "RitmoLector", "150");
    frmTicketVentas* caja = cajaConA1();
    ASSERT_NE(caja, nullptr);
    ASSERT_TRUE(cantidadDeA1()(caja, 0)) << foco();
    EnCadaMensaje mensaje([](QMessageBox&) { teclado::Pulsar(Qt::Key_Escape); });
    teclado::PausaDePersona();
    teclado::Teclear("3\t", 100);
    ASSERT_TRUE(enfocado("bdCampo_20")) << foco() << " " << lineas(caja).join(' ').toStdString();
    teclado::Teclear("5\r", 200);
    ASSERT_TRUE(Esperar([] { return foco() == "bdCampo_21"; })) << foco();
    const long antes = tickets();
    teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(Esperar([&] { return tickets() == antes + 1; })) << mensaje.textos.join(" / ").toStdString();
    EXPECT_EQ(guardadas(antes + 1), QStringList{"A1:3,00:12,10:0,00"});
    EXPECT_EQ(Formato(leer("Cabecera Tickets de Venta", db::Variant(int32_t(antes + 1)), "Descuento PP")), "5");
    EXPECT_EQ(mensaje.mostrados, 0) << mensaje.textos.join(" / ").toStdString();
    settings::SaveSetting("OpcionesTPV", "RitmoLector", "");
}

// What stays the clerk's figure: a short numeric code a wireless scanner sends at its pace (the README says a shop
// whose scanner is such scans them from the article cell), and a quick clerk's figures, 40 ms a key, at a pace of 100
// and 150. A clerk's figure that is no number is refused with its message, the quantity as it was.
TEST_F(LineasTPVTest, AClerksQuickFigureStaysAFigure)
{
    const struct
    {
        const char* como;
        const char* ajuste;
        std::function<bool(frmTicketVentas*)> preparar;
        QString teclas;
        unsigned ms;
        QStringList esperadas;
        QString mensaje;
        const char* inicio = ""; // the scanner's prefix set
    } casos[] = {
        {"25 at 50 ms on the fruit's discount",
         "100",
         [](frmTicketVentas* caja) { return frutaA("2,75\r")(caja, 0); },
         "25\r",
         50,
         {kA1, kFruta + ":1,00:2,75:25,00"},
         ""},
        {"12 at 40 ms on A1's quantity", "100", cantidadDeA1Sola(), "12\r", 40, {"A1:12,00:12,10:0,00"}, ""},
        {"10 at 40 ms on A1's quantity", "150", cantidadDeA1Sola(), "10\r", 40, {"A1:10,00:12,10:0,00"}, ""},
        {"12 at 150 ms on A1's quantity, the prefix set",
         "100",
         cantidadDeA1Sola(),
         "12\r",
         150,
         {"A1:12,00:12,10:0,00"},
         "",
         kInicioLector},
        {"1,50 at 40 ms on the fruit's discount",
         "150",
         [](frmTicketVentas* caja) { return frutaA("2,75\r")(caja, 0); },
         "1,50\r",
         40,
         {kA1, kFruta + ":1,00:2,75:1,50"},
         ""},
        {"12-5 typed on A1's quantity",
         "",
         cantidadDeA1Sola(),
         "12-5\r",
         200,
         {kA1},
         QStringLiteral("«12-5» no es un número: la cifra se queda como estaba.")},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        settings::SaveSetting("OpcionesTPV", "RitmoLector", k.ajuste);
        settings::SaveSetting("OpcionesTPV", "InicioLector", k.inicio);
        principal_.reset();
        auto* caja = cajaConA1();
        ASSERT_NE(caja, nullptr);
        EnCadaMensaje mensaje([](QMessageBox&) { teclado::Pulsar(Qt::Key_Return); });
        ASSERT_TRUE(k.preparar(caja)) << foco();
        if (!k.mensaje.isEmpty())
            EnPantalla(1);
        teclado::PausaDePersona();
        teclado::Teclear(k.teclas, k.ms);
        if (!k.mensaje.isEmpty()) {
            ASSERT_TRUE(Esperar([&] { return mensaje.textos.size() == 1; })) << lineas(caja).join(' ').toStdString();
            EXPECT_EQ(mensaje.textos.front(), k.mensaje);
            EXPECT_TRUE(Esperar([&] { return en(caja, 1, ColCantidad); })) << foco();
        }
        EXPECT_TRUE(Esperar([&] { return lineas(caja) == k.esperadas; })) << lineas(caja).join(' ').toStdString();
        const long antes = tickets();
        teclado::Pulsar(Qt::Key_G, Qt::ControlModifier);
        ASSERT_TRUE(Esperar([&] { return tickets() == antes + 1; })) << mensaje.textos.join(" / ").toStdString();
        EXPECT_EQ(guardadas(antes + 1), k.esperadas);
        EXPECT_EQ(mensaje.mostrados, k.mensaje.isEmpty() ? 0 : 1) << mensaje.textos.join(" / ").toStdString();
    }
}

// A scan onto a line already rung up is a line of its own, that line untouched: after F11 has deleted the line of PP,
// which asks its price, the cursor is on A2's article cell; Up takes it there too. A2 scanned there counts one more A2,
// as a scan at the end does. A clerk's code typed over a line still corrects it. (The codes before the scans are typed
// by hand: only the scans are the scanner's.)
TEST_F(LineasTPVTest, AScanOntoALineRungUpIsALineOfItsOwn)
{
    const QString kA2 = QStringLiteral("A2:1,00:2,20:0,00");
    const auto conA2 = [](frmTicketVentas* caja) {
        teclado::Teclear("A2\r", 200);
        return Esperar([&] { return en(caja, 3, ColArticulo) && lineas(caja).size() == 2; });
    };
    const auto trasF11 = [conA2, kA2](frmTicketVentas* caja, unsigned) {
        if (!conA2(caja))
            return false;
        teclado::Teclear("PP\r", 200);
        if (!Esperar([&] { return en(caja, 3, ColPrecio); }))
            return false;
        teclado::Pulsar(Qt::Key_F11);
        return Esperar([&] { return lineas(caja) == QStringList{kA1, kA2} && en(caja, 2, ColArticulo); });
    };
    const auto arribaAlA2 = [conA2](frmTicketVentas* caja, unsigned) {
        return conA2(caja) && irCon(caja, 2, ColArticulo);
    };
    const auto corregida = [arribaAlA2](frmTicketVentas* caja, unsigned ms) {
        if (!arribaAlA2(caja, ms))
            return false;
        teclado::Teclear("25\r", 200);
        return Esperar([&] { return lineas(caja) == QStringList{kA1, k25}; });
    };
    vender({
        {"pan after F11", trasF11, {kPan}, {}, "", {kA1, kA2, kPanLinea}},
        {"pan after Up onto A2", arribaAlA2, {kPan}, {}, "", {kA1, kA2, kPanLinea}},
        {"A2 after Up onto A2", arribaAlA2, {"A2"}, {}, "", {kA1, "A2:2,00:2,20:0,00"}},
        {"pan after a clerk's 25 over A2", corregida, {kPan}, {}, "", {kA1, k25, kPanLinea}},
    });
}

// The new-line button clicked while a code waits for the price of PP, which asks it: the click gives the price as F5
// does, the code is rung up at once, and the clerk's A2 after it is the clerk's code, no box asking to create "A".
TEST_F(LineasTPVTest, TheNewLineButtonGivesThePriceAsItsKeyDoes)
{
    const auto clic = [](frmTicketVentas* caja, unsigned) {
        auto* b = caja->findChild<QWidget*>("btnArtNuevo");
        const QPoint centro = b->mapToGlobal(b->rect().center());
        teclado::Clic(centro.x(), centro.y());
        return true;
    };
    const auto pp = [](frmTicketVentas* caja, unsigned) {
        teclado::Teclear("PP\r", 200);
        if (!Esperar([&] { return en(caja, 2, ColPrecio); }))
            return false;
        teclado::Teclear("2,75", 200);
        return Esperar([&] { return editorCon("2,75")(caja); });
    };
    const QString ppLinea = QStringLiteral("PP:1,00:2,75:0,00");
    for (const RitmoDeEscaner& r : kRitmosDeEscaner) {
        settings::SaveSetting("OpcionesTPV", "RitmoLector", r.ajuste);
        SCOPED_TRACE(QStringLiteral("%1 ms a key").arg(r.ms).toStdString());
        AlRitmoDelEscaner(RitmoLeido(r.ajuste), {size_t(kPan.size()) + 1}, [&](IntentoDeEscaner& intento) {
            principal_.reset();
            auto* caja = cajaConA1();
            ASSERT_NE(caja, nullptr);
            EnCadaMensaje mensaje([](QMessageBox&) { teclado::Pulsar(Qt::Key_Return); });
            ASSERT_TRUE(pp(caja, r.ms)) << foco();
            teclado::PausaDePersona();
            intento.sellos().empezar();
            teclado::Escanear(kPan, r.ms);
            teclado::PausaDePersona();
            clic(caja, r.ms);
            const bool visto = Esperar([&] {
                return intento.fuera() || lineas(caja) == QStringList{kA1, ppLinea, kPanLinea};
            });
            if (intento.fuera())
                return;
            ASSERT_TRUE(visto) << lineas(caja).join(' ').toStdString();
            teclado::PausaDePersona();
            teclado::Teclear("A2\r", 200);
            vendidas(caja, {kA1, ppLinea, kPanLinea, "A2:1,00:2,20:0,00"}, intento, mensaje);
        });
    }
}

// A scanner set to send its prefix before every code, at a wireless scanner's pace: a short numeric label is a line of
// its own wherever the cursor stands in the lines. On A1's quantity, on the fruit's discount once its price is given,
// at the price asked (rung up once the clerk has given it), in the quantity's editor after the 2 the clerk had begun
// there (which stays the quantity), and a bar code anywhere: no figure changed, the prefix typed nowhere, no box shown.
// Without the prefix a wired scanner's bar code on a figure is still a line.
TEST_F(LineasTPVTest, AScanWithTheScannersPrefixIsALineWhereverTheCursorStands)
{
    teclado::PonerDistribucion("es"); // the prefix "~" and a label's "#" come with AltGr
    settings::SaveSetting("OpcionesTPV", "InicioLector", kInicioLector);
    const QString frutaSinPrecio = kFruta + ":1,00:0,00:0,00";
    const QString inicio = QLatin1String(kInicioLector);
    const auto enLaLineaVacia = [](frmTicketVentas* caja, unsigned) { return en(caja, 2, ColArticulo); };
    vender(
        {
            {"~250 on A1's quantity", cantidadDeA1(), {inicio + "250"}, {}, "", {kA1, k250}},
            {"~250 on the fruit's discount", frutaA("2,75\r"), {inicio + "250"}, {}, "", {kA1, kFrutaA275, k250}},
            {"~250 at the fruit's price asked",
             frutaA(),
             {inicio + "250"},
             {kA1, frutaSinPrecio},
             "2,75\r",
             {kA1, kFrutaA275, k250}},
            {"~25 after a 2 begun on A1's quantity",
             cantidadDeA1("2"),
             {inicio + "25"},
             {},
             "",
             {"A1:2,00:12,10:0,00", k25}},
            {"~pan on A1's quantity", cantidadDeA1(), {inicio + kPan}, {}, "", {kA1, kPanLinea}},
            {"~AB#1 on A1's quantity", cantidadDeA1(), {inicio + "AB#1"}, {}, "", {kA1, kAB_1}},
            {"~25 and ~pan on the empty line",
             enLaLineaVacia,
             {inicio + "25", inicio + kPan},
             {},
             "",
             {kA1, k25, kPanLinea}},
        },
        false, kRitmosConInicio);
    vender({{"pan without the prefix on A1's quantity", cantidadDeA1(), {kPan}, {}, "", {kA1, kPanLinea}}}, true);
}

// A scanner set to send the symbology identifier "]E0" before its codes, a wireless one at 50 ms a key with the pace
// unset: its "]E025" onto A1's quantity is article 25 rung up, as "~25" is, the identifier's digit no part of the code
// and nothing typed into the quantity. On a Spanish keyboard "]" comes with AltGr and "E" with Shift.
TEST_F(LineasTPVTest, AScanWithASymbologyIdentifierAsItsPrefixIsALine)
{
    teclado::PonerDistribucion("es");
    settings::SaveSetting("OpcionesTPV", "InicioLector", "]E0");
    // read as unset, its scans would be judged at the unprefixed pace, never kept by a wireless scanner
    ASSERT_EQ(tpv::LectorTPV::DeLosAjustes().inicio, "]E0");
    static constexpr RitmoDeEscaner kInalambrico[] = {{"", 50}};
    vender({{"]E025 on A1's quantity", cantidadDeA1(), {QStringLiteral("]E025")}, {}, "", {kA1, k25}}}, false,
           kInalambrico);
}

// A scanner set to send its symbology identifier, where the shop has set the one of its Code 39 labels ("]A0") as the
// prefix, scans an EAN onto A1's quantity or onto the empty line, at 5 ms a key and at a wireless scanner's 50 with the
// pace unset: its "]E0" and the bar code begin like the prefix and are not it, and are read whole, as a code with no
// prefix, named once, whole, though longer than the article's field, and never offered for creation cut; never split
// into "]E" typed into the quantity (refused as no number) and a code of the rest, nor lost. The quantity stays as it
// was and nothing is added. So is a Code 39 label's "]A0" where the shop has set "]E0".
TEST_F(LineasTPVTest, AScanThatBeginsLikeThePrefixButIsNotItIsReadWhole)
{
    teclado::PonerDistribucion("es");
    const auto enLaLineaVacia = [](frmTicketVentas* caja, unsigned) { return en(caja, 2, ColArticulo); };
    const QString noCabe = QStringLiteral("El código ]E0") + kPan + " no cabe en el campo Referencia.";
    const struct
    {
        const char* inicio;
        QString enviado;
        unsigned ms;
        std::function<bool(frmTicketVentas*, unsigned)> lugar;
        QString mensaje;
    } casos[] = {
        {"]A0", "]E0" + kPan, 5, cantidadDeA1(), noCabe},
        {"]A0", "]E0" + kPan, 50, cantidadDeA1(), noCabe},
        {"]A0", "]E0" + kPan, 5, enLaLineaVacia, noCabe},
        {"]A0", "]E0" + kPan, 50, enLaLineaVacia, noCabe},
        {"]E0", "]A0S12345", 50, cantidadDeA1(),
         QStringLiteral("El artículo con referencia ]A0S12345 no existe.\n¿Desea darlo de alta?")},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(QStringLiteral("%1 at %2 ms").arg(k.enviado).arg(k.ms).toStdString());
        settings::SaveSetting("OpcionesTPV", "InicioLector", k.inicio);
        AlRitmoDelEscaner(RitmoLeido(""), {size_t(k.enviado.size()) + 1}, [&](IntentoDeEscaner& intento) {
            principal_.reset();
            auto* caja = cajaConA1();
            ASSERT_NE(caja, nullptr);
            EnCadaMensaje mensaje([](QMessageBox&) { teclado::Pulsar(Qt::Key_Escape); });
            ASSERT_TRUE(k.lugar(caja, 5)) << foco();
            EnPantalla(1 - int(dlg::Respuestas::pendientes()));
            teclado::PausaDePersona();
            intento.sellos().empezar();
            teclado::Escanear(k.enviado, k.ms);
            const bool visto = Esperar([&] { return intento.fuera() || !mensaje.textos.isEmpty(); });
            if (intento.fuera())
                return;
            ASSERT_TRUE(visto) << lineas(caja).join(' ').toStdString();
            // a clerk's key a while later comes after whatever the run became
            teclado::PausaDePersona();
            PulsacionesEn marca(caja->findChild<QWidget*>("gridArticulos"), Qt::Key_Shift);
            teclado::Pulsar(Qt::Key_Shift);
            ASSERT_TRUE(Esperar([&] { return marca.vistas > 0 && !QApplication::activeModalWidget(); })) << foco();
            EXPECT_EQ(mensaje.textos, QStringList{k.mensaje});
            EXPECT_EQ(lineas(caja), QStringList{kA1});
            EXPECT_EQ(principal_->areaMdi()->subWindowList().size(), 1) << "no article window";
        });
    }
}

// Outside the till the program's one reader of the keys types a prefixed scan as the scanner sends it, less its
// prefix: a delivery note's article cell takes "~25" as article 25, the window asking nothing.
TEST_F(LineasTPVTest, OutsideTheTillAPrefixedScanIsTypedWithoutItsPrefix)
{
    settings::SaveSetting("OpcionesTPV", "InicioLector", kInicioLector);
    const QString escaneo = QLatin1String(kInicioLector) + "25";
    for (const RitmoDeEscaner& r : kRitmosConInicio) {
        SCOPED_TRACE(QStringLiteral("%1 ms a key").arg(r.ms).toStdString());
        settings::SaveSetting("OpcionesTPV", "RitmoLector", r.ajuste);
        AlRitmoDelEscaner(RitmoLeido(r.ajuste), {size_t(escaneo.size()) + 1}, [&](IntentoDeEscaner& intento) {
            auto* albaran = albaranEnSusLineas();
            ASSERT_NE(albaran, nullptr) << foco();
            const documentos::LineasDocumento& l = albaran->controlador()->lineas();

            teclado::PausaDePersona();
            intento.sellos().empezar();
            teclado::Escanear(escaneo, r.ms);
            const bool leido = Esperar(
                [&] { return intento.fuera() || l.columna() == ColPrecio || !dlg::Respuestas::textos().isEmpty(); });
            if (intento.fuera())
                return;
            ASSERT_TRUE(leido) << foco();
            EXPECT_EQ(l.celda(1, ColArticulo), "25");
            EXPECT_EQ(l.celda(1, documentos::ColDescripcion), "25");
            EXPECT_EQ(dlg::Respuestas::textos(), QStringList());
        });
    }
}

// A clerk's run begun by the scanner's prefix onto a figure, slower than the scanner, its keys reaching the program at
// once as keys typed while it is busy do: the figure refuses it as no number, with its message, and keeps what it held.
// The prefix is never dropped to leave a figure nobody meant (the "5" of "~5" as A1's quantity).
TEST_F(LineasTPVTest, AClerksRunBegunByThePrefixOnAFigureIsRefusedAsNoNumber)
{
    settings::SaveSetting("OpcionesTPV", "InicioLector", kInicioLector);
    for (const char* tecleado : {"~5\r", "~\r"}) {
        SCOPED_TRACE(tecleado);
        principal_.reset();
        auto* caja = cajaConA1();
        ASSERT_NE(caja, nullptr);
        ASSERT_TRUE(irCon(caja, 1, ColCantidad)) << foco();
        EnPantalla(1);
        EnCadaMensaje mensaje([](QMessageBox&) { teclado::Pulsar(Qt::Key_Return); });
        teclado::PausaDePersona();
        teclado::Teclear(QString::fromLatin1(tecleado), 200);
        ASSERT_TRUE(Esperar([&] { return mensaje.textos.size() == 1; })) << lineas(caja).join(' ').toStdString();
        const QString texto = QString::fromLatin1(tecleado).chopped(1);
        EXPECT_EQ(mensaje.textos[0], QStringLiteral("«%1» no es un número: la cifra se queda como estaba.").arg(texto));
        EXPECT_EQ(lineas(caja), QStringList{kA1});
    }
}

namespace {

// While it lives, the first input box shown on the screen runs `alActivar` from the event loop once it has the keyboard
// (the keys it sends through the X server reach the box).
class EnLaEntrada : public QObject
{
public:
    explicit EnLaEntrada(std::function<void(QInputDialog&)> alActivar) : alActivar_(std::move(alActivar))
    {
        qApp->installEventFilter(this);
    }
    ~EnLaEntrada() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        auto* cuadro = qobject_cast<QInputDialog*>(objeto);
        if (cuadro && e->type() == QEvent::WindowActivate && alActivar_)
            QTimer::singleShot(0, cuadro, [cuadro, f = std::exchange(alActivar_, {})] {
                if (teclado::EsperarTeclado(cuadro->winId()))
                    f(*cuadro);
            });
        return false;
    }

private:
    std::function<void(QInputDialog&)> alActivar_;
};

} // namespace

// F9's box over the till ("Introduzca Cantidad:") is a box over the till: a code scanned there, after the scanner's
// prefix at a wireless scanner's pace or unprefixed at a pace no hand keeps, is kept, the box saying so, and rung up
// once the box has gone; the quantity is the one the clerk types there, for the next article.
TEST_F(LineasTPVTest, AScanAtTheQuantityBoxIsRungUpAfterIt)
{
    const struct
    {
        const char* inicio;
        unsigned ms;
    } casos[] = {{kInicioLector, 50}, {"", 5}};
    for (const auto& k : casos) {
        SCOPED_TRACE(QStringLiteral("%1 12 at %2 ms a key").arg(k.inicio).arg(k.ms).toStdString());
        settings::SaveSetting("OpcionesTPV", "InicioLector", k.inicio);
        const QString enviado = QString::fromLatin1(k.inicio) + "12";
        const unsigned juzgado = *k.inicio ? RitmoLeido("") : tpv::LectorTPV::kRitmoSinMano;
        AlRitmoDelEscaner(juzgado, {size_t(enviado.size()) + 1}, [&](IntentoDeEscaner& intento) {
            principal_.reset();
            auto* caja = cajaConA1();
            ASSERT_NE(caja, nullptr);
            ASSERT_TRUE(en(caja, 2, ColArticulo)) << foco();
            QString dicho;
            EnLaEntrada entrada([&](QInputDialog& cuadro) {
                teclado::PausaDePersona();
                intento.sellos().empezar();
                teclado::Escanear(enviado, k.ms);
                Esperar([&] { return intento.fuera() || cuadro.labelText().contains("Se ha leído"); });
                dicho = cuadro.labelText();
                teclado::PausaDePersona();
                teclado::Teclear("3\r", 200);
            });
            EnPantalla(1);
            teclado::Pulsar(Qt::Key_F9);
            const QStringList esperadas{kA1, "12:3:1,21:0,00"}; // the quantity as the clerk typed it
            const bool visto = Esperar([&] { return intento.fuera() || lineas(caja) == esperadas; });
            if (intento.fuera())
                return;
            EXPECT_TRUE(visto) << lineas(caja).join(' ').toStdString() << " / " << dicho.toStdString();
            EXPECT_EQ(dicho, "Introduzca Cantidad: \n\nSe ha leído el código 12: se añadirá al ticket al cerrar este "
                             "cuadro.");
        });
    }
}

// A scanner set to send its symbology identifier, the shop's prefix that of its Code 39 labels ("]A0"), scans an EAN at
// F9's box at a wireless scanner's 50 ms a key: its "]E0" and the bar code, read whole, are longer than an article's
// reference, and the box says so once, as the code no line can take, with no promise to add it; nothing is said or
// added once the box has gone, and the quantity the clerk types there stays hers.
TEST_F(LineasTPVTest, ACodeNoLineCanTakeIsNamedSoOnceAtTheQuantityBox)
{
    teclado::PonerDistribucion("es");
    settings::SaveSetting("OpcionesTPV", "InicioLector", "]A0");
    const QString enviado = "]E0" + kPan;
    AlRitmoDelEscaner(RitmoLeido(""), {size_t(enviado.size()) + 1}, [&](IntentoDeEscaner& intento) {
        principal_.reset();
        dlg::Respuestas::limpiar();
        auto* caja = cajaConA1();
        ASSERT_NE(caja, nullptr);
        ASSERT_TRUE(en(caja, 2, ColArticulo)) << foco();
        QString dicho;
        EnLaEntrada entrada([&](QInputDialog& cuadro) {
            teclado::PausaDePersona();
            intento.sellos().empezar();
            teclado::Escanear(enviado, 50);
            Esperar([&] { return intento.fuera() || cuadro.labelText().contains(enviado); });
            dicho = cuadro.labelText();
            teclado::PausaDePersona();
            teclado::Teclear("3\r", 200);
        });
        EnPantalla(1);
        teclado::Pulsar(Qt::Key_F9);
        // a clerk's key a while later comes after whatever the code became
        ASSERT_TRUE(Esperar([&] { return dicho.size() > 0 && !QApplication::activeModalWidget(); })) << foco();
        teclado::PausaDePersona();
        PulsacionesEn marca(caja->findChild<QWidget*>("gridArticulos"), Qt::Key_Shift);
        teclado::Pulsar(Qt::Key_Shift);
        ASSERT_TRUE(Esperar([&] { return marca.vistas > 0 && !QApplication::activeModalWidget(); })) << foco();
        if (intento.fuera())
            return;
        EXPECT_EQ(dicho, "Introduzca Cantidad: \n\nEl código " + enviado +
                             " no cabe en el campo Referencia. No se añadirá al ticket.");
        EXPECT_EQ(dlg::Respuestas::textos(), QStringList{"Introduzca Cantidad: "});
        EXPECT_EQ(lineas(caja), QStringList{kA1});
        EXPECT_EQ(caja->controlador()->lineas().celda(2, ColCantidad), "3");
        EXPECT_EQ(principal_->areaMdi()->subWindowList().size(), 1) << "no article window";
    });
}

// Outside the till a clerk's keys after the prefix go where the keys before them went: "~5" and its Enter typed by a
// clerk onto a delivery note's article cell, the keys reaching the program at once, are the code "~5" in the cell's
// editor (the "~" opened it), never a "5" that reopens it over the "~".
TEST_F(LineasTPVTest, OutsideTheTillAClerksKeysAfterThePrefixGoWhereTheKeysBeforeThemWent)
{
    settings::SaveSetting("OpcionesTPV", "InicioLector", kInicioLector);
    ASSERT_NE(albaranEnSusLineas(), nullptr) << foco();
    dlg::Respuestas::encolar(dlg::Respuesta::No);
    teclado::PausaDePersona();
    teclado::Teclear("~5\r", 200);
    ASSERT_TRUE(Esperar([&] { return !dlg::Respuestas::textos().isEmpty(); })) << foco();
    EXPECT_TRUE(dlg::Respuestas::textos().front().contains("~5 no existe"))
        << dlg::Respuestas::textos().front().toStdString();
}
