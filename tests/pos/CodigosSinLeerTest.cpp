#include "EmpresaTPV.h"
#include "pos/ControladorTicket.h"

#include "calculations/TotalDocumento.h"
#include "support/FicheroOcupado.h"

#include <functional>

// A code typed into an article cell of the till and not confirmed with its Enter is never stored unread (a line at
// 0,00 that moved no stock): the save and the start of the finish read it as its Enter reads it, wherever it stands.
namespace {

using namespace tpv;
using namespace documentos;
using dlg::Respuesta;
using dlg::Respuestas;

class CodigosSinLeerTest : public EmpresaTPV
{
protected:
    // `texto` typed into the article cell of row `fila` (the empty last row when 0), without its Enter: the editor
    // open on it, with the focus.
    void sinIntro(const QString& texto, int fila = 0)
    {
        LineasDocumento& l = c->lineas();
        vista.enfocar(kFocoRejilla);
        l.irA(fila == 0 ? l.filas() : fila, ColArticulo);
        l.teclaRejilla(texto.front().unicode());
        vista.foco = kFocoEditor;
        c->enfocado(kFocoEditor);
        l.escribirEditor(texto);
    }
    // The same, then a Tab that leaves the lines for the discount: the code stays in its cell, unread.
    void sinIntroYTab(const QString& texto, int fila = 0)
    {
        sinIntro(texto, fila);
        vista.enfocar(20);
    }
    // Stored line "Linea:Articulo:Cantidad:Precio" of ticket 1.
    QStringList guardadas() const
    {
        QStringList r;
        db::Recordset rs = empresa.bd().openRecordset(
            "SELECT * FROM [Lineas Tickets de Venta] WHERE [Numero]=1 ORDER BY [Linea]", db::TipoRecordset::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            r << Formato(rs.field("Linea")) + ":" + Formato(rs.field("Articulo")) + ":" +
                     Formato(rs.field("Cantidad"), FormatoCantidades) + ":" +
                     Formato(rs.field("Precio"), FormatoTotalDocumento);
        return r;
    }
    // No ticket stored, and the stock of A1 and A2 as the company was made.
    void sinTickets()
    {
        empresa.bd().execute("DELETE FROM [Lineas Tickets de Venta]");
        empresa.bd().execute("DELETE FROM [Cabecera Tickets de Venta]");
        empresa.bd().execute("UPDATE [Articulos] SET [Stock]=100 WHERE [Referencia]='A1'");
        empresa.bd().execute("UPDATE [Articulos] SET [Stock]=10 WHERE [Referencia]='A2'");
    }
    // A till opened anew on a company without tickets, A1 rung up, no message shown yet.
    ControladorTicket& conA1()
    {
        sinTickets();
        Respuestas::limpiar();
        ControladorTicket& t = till();
        vender("A1");
        return t;
    }
    // The command that saves, or that starts the finish and then saves with Ctrl+G.
    static void ctrlG(ControladorTicket& t) { t.teclaAbajo(Qt::Key_G, Qt::ControlModifier); }
    static void f12(ControladorTicket& t)
    {
        t.teclaAbajo(Qt::Key_F12, Qt::NoModifier);
        t.teclaAbajo(Qt::Key_G, Qt::ControlModifier);
    }
    static void terminar(ControladorTicket& t)
    {
        Respuestas::encolar(Respuesta::Si); // ¿Finalizar el ticket?
        Respuestas::encolar(Respuesta::No); // ¿Seguir haciendo tickets?
        t.toolFichero_ButtonClick("guardar");
    }
};

// A known code left unread is rung up by the save at its price, with its stock, after the lines rung up before it;
// the same whether the editor is still open on it or a Tab took it into its cell, and whatever command saves (Ctrl+G,
// F12 then Ctrl+G, the finish from the toolbar). One typed over the code of a line rung up is that article's line,
// never the other article's at its price.
TEST_F(CodigosSinLeerTest, AKnownCodeIsRungUpByTheSave)
{
    const struct
    {
        const char* como;
        std::function<void()> teclear;
        std::function<void(ControladorTicket&)> guardar;
        QStringList lineas;
        double stockA1;
    } casos[] = {
        {"the editor open, Ctrl+G", [this] { sinIntro("A2"); }, ctrlG, {"1:A1:1,00:12,10", "2:A2:1,00:2,20"}, 99},
        {"the editor open, F12", [this] { sinIntro("A2"); }, f12, {"1:A1:1,00:12,10", "2:A2:1,00:2,20"}, 99},
        {"left by a Tab, Ctrl+G", [this] { sinIntroYTab("A2"); }, ctrlG, {"1:A1:1,00:12,10", "2:A2:1,00:2,20"}, 99},
        {"left by a Tab, the finish",
         [this] { sinIntroYTab("A2"); },
         terminar,
         {"1:A1:1,00:12,10", "2:A2:1,00:2,20"},
         99},
        {"typed over A1, F12", [this] { sinIntro("A2", 1); }, f12, {"1:A2:1,00:2,20"}, 100},
        {"typed over A1 and left by a Tab, Ctrl+G", [this] { sinIntroYTab("A2", 1); }, ctrlG, {"1:A2:1,00:2,20"}, 100},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        ControladorTicket& t = conA1();
        k.teclear();
        k.guardar(t);
        ASSERT_EQ(tickets(), 1) << Respuestas::textos().join(" / ").toStdString();
        EXPECT_EQ(guardadas(), k.lineas);
        EXPECT_EQ(stock("A2"), 9.0);
        EXPECT_EQ(stock("A1"), k.stockA1);
        EXPECT_EQ(TotalDocumento(1, "Tickets de Venta", "", "Total"), k.stockA1 == 99 ? "14,30" : "2,20");
        EXPECT_TRUE(Respuestas::textos().filter("no existe").isEmpty());
    }
}

// An unknown code left unread is offered for creation by the command that would save, as its Enter offers it: No
// stops the command with nothing stored, the cell emptied and current, the lines with the focus; Sí opens the article
// window and stops it too, the code waiting in its cell for the clerk's return.
TEST_F(CodigosSinLeerTest, AnUnknownCodeStopsTheSaveWithItsCellCurrent)
{
    const struct
    {
        const char* como;
        bool tab;
        std::function<void(ControladorTicket&)> guardar;
    } casos[] = {
        {"the editor open, Ctrl+G", false, ctrlG},
        {"the editor open, F12", false, [](ControladorTicket& t) { t.teclaAbajo(Qt::Key_F12, Qt::NoModifier); }},
        {"left by a Tab, Ctrl+G", true, ctrlG},
        {"left by a Tab, the finish", true, [](ControladorTicket& t) { t.toolFichero_ButtonClick("guardar"); }},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        ControladorTicket& t = conA1();
        k.tab ? sinIntroYTab("ZZ") : sinIntro("ZZ");
        Respuestas::encolar(Respuesta::No);
        k.guardar(t);
        EXPECT_EQ(tickets(), 0);
        EXPECT_EQ(Respuestas::textos(), QStringList{"El artículo con referencia ZZ no existe.\n¿Desea darlo de alta?"});
        LineasDocumento& l = t.lineas();
        EXPECT_EQ(l.fila(), 2);
        EXPECT_EQ(l.columna(), ColArticulo);
        EXPECT_EQ(l.celda(2, ColArticulo), "");
        EXPECT_EQ(vista.foco, kFocoRejilla);
        EXPECT_EQ(t.pantalla().estado(), kAbierto);
        EXPECT_EQ(t.pantalla().importes[8], "12,10");
        // the clerk saves again: the line rung up alone is stored
        ctrlG(t);
        EXPECT_EQ(lineasGuardadas(1), QStringList{"1:A1:1,00"});
    }

    VentanaFalsa articulo("frmArticulos", false);
    ControladorTicket& t = conA1();
    sinIntro("ZZ");
    Respuestas::encolar(Respuesta::Si);
    ctrlG(t);
    EXPECT_EQ(tickets(), 0);
    EXPECT_TRUE(t.lineas().reponer_editor);
    EXPECT_EQ(t.lineas().celda(2, ColArticulo), "ZZ");
}

// An article that asks its price ("Preguntar Precio") left unread is rung up by the command that saves as its Enter
// rings it up: the save stops with nothing stored and the cursor on its price, whatever command saved (Ctrl+G, F12, Sí
// to the save question of the close). The price the clerk then types is the one stored by the next save.
TEST_F(CodigosSinLeerTest, AnArticleThatAsksItsPriceStopsTheSaveOnItsPrice)
{
    const struct
    {
        const char* como;
        std::function<void(ControladorTicket&)> guardar;
    } casos[] = {
        {"Ctrl+G", ctrlG},
        {"F12", [](ControladorTicket& t) { t.teclaAbajo(Qt::Key_F12, Qt::NoModifier); }},
        {"Sí to the save question of the close",
         [](ControladorTicket& t) {
             Respuestas::encolar(Respuesta::Si);
             EXPECT_FALSE(t.puedeCerrar());
         }},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        ControladorTicket& t = conA1();
        sinIntro("PP");
        k.guardar(t);
        EXPECT_EQ(tickets(), 0) << Respuestas::textos().join(" / ").toStdString();
        LineasDocumento& l = t.lineas();
        EXPECT_EQ(l.fila(), 2);
        EXPECT_EQ(l.columna(), ColPrecio);
        EXPECT_EQ(l.celda(2, ColArticulo), "PP");
        EXPECT_EQ(vista.foco, kFocoRejilla);
        EXPECT_TRUE(t.creando());
        // the clerk types the price and saves again: the line is stored at it
        teclear("3");
        ctrlG(t);
        ASSERT_EQ(tickets(), 1) << Respuestas::textos().join(" / ").toStdString();
        EXPECT_EQ(guardadas(), QStringList({"1:A1:1,00:12,10", "2:PP:1,00:3,00"}));
    }
}

// A code whose reading, at the save, meets the file busy past the wait is not stored unread either: the save stops,
// the till waits for the file, and once it is free the code is rung up, to be saved by the next command.
TEST_F(CodigosSinLeerTest, ACodeWhoseReadingWaitsStopsTheSave)
{
    ControladorTicket& t = till();
    vista.puedeEsperar = true;
    vender("A1");
    sinIntro("A2");
    {
        FicheroRetenido otro(empresa);
        ctrlG(t);
        EXPECT_TRUE(t.lineasTicket().esperando());
        EXPECT_EQ(t.lineasTicket().codigoEnEspera(), "A2");
    }
    EXPECT_EQ(tickets(), 0);
    EXPECT_TRUE(t.lineasTicket().reintentarCodigo());
    EXPECT_EQ(t.lineas().celda(2, ColPrecio), "2,20");
    ctrlG(t);
    EXPECT_EQ(lineasGuardadas(1), QStringList({"1:A1:1,00", "2:A2:1,00"}));
}

} // namespace

// Codes scanned while the cursor stands on the price of an article that asks it wait for that price: the cursor stays
// on it, and once the clerk has given it they are rung up, each a line, in the order scanned (a second article that
// asks its price among them stops the rest on its own price). A save (Ctrl+G, F12, Sí to the close's question) takes
// the price as the clerk left it and rings them up before it stores; a ticket dropped first names them as not rung up.
TEST_F(CodigosSinLeerTest, CodesScannedWhileAPriceIsAskedWaitForIt)
{
    // the price given as the window gives it: typed with its Enter, then the codes that waited for it
    const auto darPrecio = [&](ControladorTicket& t, const QString& precio) {
        teclear(precio);
        for (const QString& codigo : t.lineasTicket().tomarTrasPrecio(false))
            EXPECT_TRUE(t.escanear(codigo));
    };
    {
        empresa.insertar(
            "Articulos",
            {{"Referencia", "PQ"}, {"Tipo Impuesto", 1}, {"Preguntar Precio", true}, {"No Avisar Stock", true}});
        ControladorTicket& t = conA1();
        LineasDocumento& l = t.lineas();
        vender("PP");
        ASSERT_EQ(l.columna(), ColPrecio);
        EXPECT_TRUE(t.escanear("A2"));
        EXPECT_TRUE(t.escanear("PQ"));
        EXPECT_TRUE(t.escanear("SN"));
        EXPECT_EQ(l.fila(), 2);
        EXPECT_EQ(l.columna(), ColPrecio);
        EXPECT_TRUE(t.lineasTicket().tomarTrasPrecio(false).isEmpty()) << "the price is still asked";
        darPrecio(t, "2,75");
        // A2 rung up, then PQ asks its price: SN waits for it
        EXPECT_EQ(l.celda(3, ColArticulo), "A2");
        EXPECT_EQ(l.celda(4, ColArticulo), "PQ");
        EXPECT_EQ(l.fila(), 4);
        EXPECT_EQ(l.columna(), ColPrecio);
        darPrecio(t, "1,5");
        EXPECT_TRUE(t.teclaAbajo(Qt::Key_G, Qt::ControlModifier));
        ASSERT_EQ(tickets(), 1) << Respuestas::textos().join(" / ").toStdString();
        EXPECT_EQ(guardadas(), QStringList({"1:A1:1,00:12,10", "2:PP:1,00:2,75", "3:A2:1,00:2,20", "4:PQ:1,00:1,50",
                                            "5:SN:1,00:1,21"}));
        EXPECT_TRUE(Respuestas::textos().isEmpty()) << Respuestas::textos().join(" / ").toStdString();
    }
    const struct
    {
        const char* como;
        std::function<void(ControladorTicket&)> guardar;
    } casos[] = {
        {"Ctrl+G", ctrlG},
        {"F12, then Ctrl+G", f12},
        {"Sí to the save question of the close",
         [](ControladorTicket& t) {
             Respuestas::encolar(Respuesta::Si);
             EXPECT_TRUE(t.puedeCerrar());
         }},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        ControladorTicket& t = conA1();
        vender("PP");
        // the clerk types the price, and scans before its Enter
        LineasDocumento& l = t.lineas();
        l.teclaRejilla(u'3');
        vista.foco = kFocoEditor;
        t.enfocado(kFocoEditor);
        EXPECT_TRUE(t.escanear("A2"));
        k.guardar(t);
        ASSERT_EQ(tickets(), 1) << Respuestas::textos().join(" / ").toStdString();
        EXPECT_EQ(guardadas(), QStringList({"1:A1:1,00:12,10", "2:PP:1,00:3,00", "3:A2:1,00:2,20"}));
        EXPECT_TRUE(Respuestas::textos().filter("No se ha").isEmpty())
            << Respuestas::textos().join(" / ").toStdString();
    }
    // the ticket cancelled: the codes are named, on no ticket
    ControladorTicket& t = conA1();
    vender("PP");
    EXPECT_TRUE(t.escanear("A2"));
    EXPECT_TRUE(t.escanear("SN"));
    Respuestas::encolar(Respuesta::Aceptar);
    t.cancelar_edicion();
    EXPECT_EQ(tickets(), 0);
    EXPECT_EQ(Respuestas::textos().filter("No se ha"), QStringList{"No se han añadido al ticket los códigos A2, SN."});
    EXPECT_TRUE(t.lineasTicket().tomarTrasPrecio(true).isEmpty());
}
