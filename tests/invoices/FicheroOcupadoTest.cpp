#include "EmpresaFacturas.h"

#include "calculations/TotalDocumento.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Respuestas.h"
#include "support/FicheroOcupado.h"
#include "support/OtraCopia.h"

using namespace documentos;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// Another copy of the program holds the company file past the wait at the one statement a case names, while a
// sales invoice is saved: what the editor says and stores, and what the user's next commands do.
class FicheroOcupadoTest : public EmpresaFacturas
{
protected:
    std::unique_ptr<BloqueoEnSentencia> bloqueo(const char* fragmento, int vez = 1, int veces = 1) const
    {
        return BloqueoEn(*empresa, fragmento, vez, veces);
    }
    // A new invoice of García for 100 with the three receipts of payment method 2, as typed.
    static void nuevaConRecibos(ControladorFactura& f)
    {
        nueva(f, 1, {{"", "1", "100", "0", "0"}});
        campo(f, 8, "2");
    }
    long facturas() const { return empresa->contar("Cabecera Facturas de Venta"); }
    long recibos() const { return empresa->contar("Recibos de Clientes"); }
};

} // namespace

// A reading of the invoice once it is committed meets the lock, its second try too: the invoice and its receipts are
// stored once, the editor holds it as stored without a word, and saving again stores nothing more.
TEST_F(FicheroOcupadoTest, AnInvoiceCommittedStaysStoredWithItsReceiptsWhateverItsShowingMeets)
{
    const struct
    {
        const char* que;
        const char* fragmento;
        int vez;
    } lecturas[] = {
        // the first is the check, before the writes, that the number is free
        {"the seek that places the record set on it", "FROM [Cabecera Facturas de Venta] WHERE [Numero] = ?", 2},
        {"its receipts", "SELECT * FROM [Recibos de Clientes]", 1},
    };
    for (const auto& l : lecturas) {
        SCOPED_TRACE(l.que);
        auto f = abrir(Lado::Venta);
        nuevaConRecibos(*f);
        const QString numero = f->campo(0);
        const long antes = facturas();
        const long recibosAntes = recibos();
        {
            const auto b = bloqueo(l.fragmento, l.vez, 2);
            EXPECT_EQ(f->guardar(), ResultadoGuardar::Guardado);
            EXPECT_EQ(b->bloqueadas(), 2) << b->sentencias().constData();
        }
        NadaDicho();
        EXPECT_EQ(facturas(), antes + 1);
        EXPECT_EQ(recibos(), recibosAntes + 3);
        EXPECT_EQ(f->estado(), EstadoDocumento::Mostrando);
        EXPECT_EQ(f->campo(0), numero);

        EXPECT_EQ(f->guardar(), ResultadoGuardar::SinCambios);
        NadaDicho();
        EXPECT_EQ(facturas(), antes + 1);
        EXPECT_EQ(recibos(), recibosAntes + 3);
        // changed otherwise and saved, it keeps the receipts it stored, and what was added to them since
        empresa->bd().execute("UPDATE [Recibos de Clientes] SET [Banco]='Caja Rural' WHERE [Factura]=" + numero);
        const QString sql =
            "SELECT [Numero Recibo], [Importe], [Banco] FROM [Recibos de Clientes] WHERE [Factura]=" + numero +
            " ORDER BY [Numero Recibo]";
        const QStringList guardados = filas(sql);
        f->cambiarCampo(5, "revisada");
        EXPECT_EQ(f->guardar(), ResultadoGuardar::Guardado);
        NadaDicho();
        EXPECT_EQ(filas(sql), guardados);
        f->anadir();
        EXPECT_EQ(f->campo(0), QString::number(ValLargo(numero) + 1));
        f->cancelar();
        EXPECT_EQ(f->campo(0), numero);
        EXPECT_TRUE(f->plazosGuardados());
        EXPECT_EQ(f->plazos().size(), 3u) << "its receipts read from the file";
    }
}

// The check that a stored invoice was not made from delivery notes meets the lock: the save fails whole with the
// busy message, and is never taken for an invoice of its own lines.
TEST_F(FicheroOcupadoTest, ABusyCheckOfTheNotesOfAnInvoiceFailsItsSave)
{
    albaran(Lado::Venta, 12, QDate(2005, 3, 3), 0, {{"A1", "2", "50"}});
    guardada(Lado::Venta, 1, 1, {{"ALBARAN12"}});
    const QStringList tablas = {"Cabecera Facturas de Venta", "Lineas Facturas de Venta", "Articulos"};
    const QStringList antes = volcado(tablas);
    auto f = abrir(Lado::Venta);
    f->mostrarNumero("1");
    f->cambiarCampo(5, "cambiada");
    Respuestas::encolar(Respuesta::Aceptar);
    {
        const auto b = bloqueo("SELECT * FROM [Lineas Facturas de Venta]");
        EXPECT_EQ(f->guardar(), ResultadoGuardar::Fallido);
        EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
    }
    DichoOcupado();
    EXPECT_EQ(volcado(tablas), antes);
    EXPECT_EQ(f->estado(), EstadoDocumento::Modificado);
    EXPECT_EQ(f->campo(5), "cambiada");
    // the file free again, the save says what it always says of such an invoice
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(f->guardar(), ResultadoGuardar::Rechazado);
    EXPECT_EQ(Respuestas::textos(), QStringList({"Imposible modificar una factura hecha a partir de albaranes."}));
    EXPECT_EQ(volcado(tablas), antes);
}

// The totals of an invoice of delivery notes read its notes again; another copy holds the file as they do, when the
// prompt payment is left and then at the save: the busy file is said once each time, every figure stays as it was
// shown, nothing is stored, and the save once the file is free computes them again and stores what they give.
TEST_F(FicheroOcupadoTest, ANoteThatCannotBeReadLeavesTheFiguresAsTheyWereAndTheSaveComputesThemAgain)
{
    settings::SaveSetting("Opciones", "ModificarFacturasAlbaranes", "Si");
    albaran(Lado::Venta, 12, QDate(2005, 3, 3), 0, {{"A1", "2", "50"}});
    guardada(Lado::Venta, 1, 1, {{"ALBARAN12"}, {"A1", "1", "10"}});
    const QStringList tablas = {"Cabecera Facturas de Venta", "Lineas Facturas de Venta", "Recibos de Clientes"};
    const QStringList antes = volcado(tablas);
    auto f = abrir(Lado::Venta);
    f->mostrarNumero("1");
    const TotalesLineas mostrados = f->totales();
    ASSERT_EQ(mostrados.importes[8], "133,10");
    f->cambiarCampo(20, "10");
    Respuestas::encolar(Respuesta::Aceptar);
    {
        const auto b = bloqueo("FROM [Lineas Albaranes de Venta]");
        f->campoDejado(20);
        EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
    }
    DichoOcupado();
    EXPECT_EQ(f->totales().importes, mostrados.importes);
    Respuestas::encolar(Respuesta::Aceptar);
    {
        const auto b = bloqueo("FROM [Lineas Albaranes de Venta]");
        EXPECT_EQ(f->guardar(), ResultadoGuardar::Fallido);
        EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
    }
    DichoOcupado();
    EXPECT_EQ(f->totales().importes, mostrados.importes);
    EXPECT_EQ(volcado(tablas), antes);

    EXPECT_EQ(f->guardar(), ResultadoGuardar::Guardado);
    NadaDicho();
    EXPECT_EQ(f->totales().importes[8], "119,79");
    EXPECT_EQ(filas("SELECT ROUND(SUM([Importe]), 2) FROM [Recibos de Clientes] WHERE [Factura]=1"),
              QStringList{"119,79"});
}

// An invoice of delivery notes saved, its showing once committed reads the notes again for its totals and meets the
// lock there: the window says nothing and shows the TOTAL it stored, its receipts summed against it.
TEST_F(FicheroOcupadoTest, AnInvoiceOfNotesWhoseTotalsAfterItsSaveMeetTheLockShowsTheTotalItStored)
{
    settings::SaveSetting("Opciones", "ModificarFacturasAlbaranes", "Si");
    albaran(Lado::Venta, 12, QDate(2005, 3, 3), 0, {{"A1", "2", "50"}});
    guardada(Lado::Venta, 1, 1, {{"ALBARAN12"}, {"A1", "1", "10"}});
    auto f = abrir(Lado::Venta);
    f->mostrarNumero("1");
    campo(*f, 8, "3");
    ASSERT_EQ(f->totales().importes[8], "133,10");
    {
        // the first reading of the notes is the save's check of them; the second, the showing's totals
        const auto b = bloqueo("FROM [Lineas Albaranes de Venta]", 2);
        EXPECT_EQ(f->guardar(), ResultadoGuardar::Guardado);
        EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
    }
    NadaDicho();
    EXPECT_EQ(f->estado(), EstadoDocumento::Mostrando);
    EXPECT_TRUE(f->hayTotales());
    EXPECT_EQ(f->totales().importes[8], "133,10");
    EXPECT_EQ(filas("SELECT ROUND(SUM([Importe]), 2) FROM [Recibos de Clientes] WHERE [Factura]=1"),
              QStringList{"133,1"});
    EXPECT_EQ(f->sumaPlazos().suma, "133,10");
    EXPECT_EQ(f->sumaPlazos().pendiente, "0,00");
    EXPECT_EQ(f->guardar(), ResultadoGuardar::SinCambios);
    NadaDicho();
}

// The reading of the last number at a new invoice meets the lock: the number stays empty, and the save proposes it
// inside its transaction, past the numbers that kept receipts name.
TEST_F(FicheroOcupadoTest, ANewInvoiceWhoseNumberCouldNotBeReadTakesOneWhenSaved)
{
    guardada(Lado::Venta, 1, 1, {{"", "1", "10"}});
    recibo(Lado::Venta, 7, 2, 10); // kept from a deleted invoice 2
    auto f = abrir(Lado::Venta);
    Respuestas::encolar(Respuesta::Aceptar);
    {
        const auto b = bloqueo("ORDER BY [Numero] DESC");
        nuevaConRecibos(*f);
        EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
    }
    DichoOcupado();
    EXPECT_EQ(f->campo(0), "");
    EXPECT_EQ(f->guardar(), ResultadoGuardar::Guardado);
    NadaDicho();
    EXPECT_EQ(f->estado(), EstadoDocumento::Mostrando);
    EXPECT_EQ(f->campo(0), "3");
    EXPECT_EQ(filas("SELECT [Factura] FROM [Recibos de Clientes] ORDER BY [Numero Recibo]"),
              (QStringList{"2", "3", "3", "3"}));
}

// An invoice's cancel whose reading meets the lock: a stored invoice keeps its changes pending, to be cancelled again,
// never stored by a later save; a new one stays new, and its save adds it without writing over the invoice shown
// before it.
TEST_F(FicheroOcupadoTest, AnInvoiceCancelThatMeetsTheLockNeverStoresWhatWasDroppedNorSavesOverAnother)
{
    guardada(Lado::Venta, 1, 1, {{"A1", "1", "10"}});
    auto f = abrir(Lado::Venta);
    ASSERT_EQ(f->campo(0), "1");
    // the cancel, its reading of the invoice's lines meeting the lock
    const auto cancelarOcupado = [&] {
        Respuestas::encolar(Respuesta::Aceptar);
        {
            const auto b = bloqueo("SELECT * FROM [Lineas Facturas de Venta]");
            f->cancelar();
            EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
        }
        DichoOcupado();
    };

    f->cambiarCampo(5, "borrador");
    cancelarOcupado();
    EXPECT_EQ(f->estado(), EstadoDocumento::Modificado);
    EXPECT_EQ(f->campo(5), "borrador");
    f->cancelar();
    NadaDicho();
    EXPECT_EQ(f->estado(), EstadoDocumento::Mostrando);
    EXPECT_EQ(f->campo(5), "");

    nueva(*f, 2, {{"A2", "3", "2"}});
    const QString propuesto = f->campo(0);
    cancelarOcupado();
    EXPECT_EQ(f->estado(), EstadoDocumento::Anadiendo);
    ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
    NadaDicho();
    EXPECT_EQ(f->campo(0), propuesto);
    EXPECT_EQ(facturas(), 2);
    EXPECT_EQ(lineasGuardadas(Lado::Venta, 1), QStringList{"1:A1:1:10"});
    EXPECT_EQ(leer("Cabecera Facturas de Venta", db::Variant(1), "Cliente").toLong(), 1);
    EXPECT_EQ(lineasGuardadas(Lado::Venta, ValLargo(propuesto)), QStringList{"1:A2:3:2"});
}

// A new invoice's schedule meets another copy's lock at its reading of the payment method: the list shows no row and
// what the TOTAL leaves is the whole of it. Its save reads the schedule again where it writes the receipts: the invoice
// is stored with the three receipts (payments) of its payment method, adding up to its TOTAL, and the editor shows
// them, though its reading of them once committed meets the lock too.
TEST_F(FicheroOcupadoTest, ANewInvoiceWhoseScheduleMetTheLockIsStoredWithReceiptsThatAddUpToItsTotal)
{
    for (const Lado lado : {Lado::Venta, Lado::Compra}) {
        SCOPED_TRACE(lado == Lado::Venta ? "sales" : "purchases");
        const facturas::LadoFactura l = facturas::LadoFactura::De(lado);
        auto f = abrir(lado);
        nueva(*f, 1, {{"A1", "3", "33,33"}, {"A2", "1", "7,07", "0", "10"}});
        const QString total = f->totales().importes[8];
        f->cambiarCampo(8, "2");
        f->ponerNombre(8, "Forma 2");
        Respuestas::encolar(Respuesta::Aceptar);
        {
            const auto b = bloqueo("FROM [Formas de Pago]");
            f->campoDejado(8);
            EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
        }
        DichoOcupado();
        EXPECT_TRUE(f->plazos().empty());
        EXPECT_EQ(f->sumaPlazos().suma, "0,00");
        EXPECT_EQ(f->sumaPlazos().pendiente, total);

        {
            const auto b = bloqueo(("SELECT * FROM [" + l.tablaRecibos + "]").toUtf8().constData(), 1, 2);
            ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
            EXPECT_EQ(b->bloqueadas(), 2) << b->sentencias().constData();
        }
        NadaDicho();
        const QString numero = f->campo(0);
        const QStringList guardados = filas("SELECT [Orden], [Importe] FROM [" + l.tablaRecibos +
                                            "] WHERE [Factura]=" + numero + " ORDER BY [Orden]");
        ASSERT_EQ(guardados.size(), 3) << guardados.join(" / ").toStdString();
        double suma = 0;
        for (const QString& r : guardados)
            suma += ValDoble(r.section(':', 1));
        EXPECT_DOUBLE_EQ(suma, ValDoble(TotalDocumento(ValLargo(numero), l.tipo, QString(), "Total")));
        EXPECT_DOUBLE_EQ(suma, ValDoble(total));
        EXPECT_EQ(f->plazos().size(), 3u);
        EXPECT_EQ(f->sumaPlazos().pendiente, "0,00");
        f->mostrarNumero(numero);
        EXPECT_TRUE(f->plazosGuardados());
        EXPECT_EQ(f->plazos().size(), 3u) << "read from the file";
    }
}

// Another copy stores a document under the number this editor holds, between the editor's proposal and the press:
// already committed at the press, or committed exactly while this copy waits for the lock of its transaction. In every
// document and invoice editor, sales and purchase, the proposal gives way to the next free number, read in the
// transaction that writes it: the first press stores, and says once which number the document took. A number the user
// typed is the user's: the press says once that it exists, writes nothing and proposes the next one, which the next
// press stores. Never the engine's duplicate-key text.
TEST_F(FicheroOcupadoTest, ANumberAnotherCopyTakesMeanwhileGivesWayToTheNextFreeOneAtTheFirstPress)
{
    const struct
    {
        const char* tipo;
        Lado lado;
        bool factura;
        const char* otro; // what the message says took the number
    } editores[] = {
        {"Presupuestos de Venta", Lado::Venta, false, "otro presupuesto"},
        {"Albaranes de Venta", Lado::Venta, false, "otro albarán de venta"},
        {"Pedidos a Proveedores", Lado::Compra, false, "otro pedido a proveedor"},
        {"Albaranes de Compra", Lado::Compra, false, "otro albarán de compra"},
        {"Facturas de Venta", Lado::Venta, true, "otra factura de venta"},
        {"Facturas de Compra", Lado::Compra, true, "otra factura de compra"},
    };
    const struct
    {
        const char* que;
        const char* tecleado; // typed over the proposal; empty keeps the proposal
        bool alEsperar;       // the other copy commits while this one waits for its lock
    } momentos[] = {
        {"the proposal, stored before the press", "", false},
        {"the proposal, committed while the save waits", "", true},
        {"a number typed, committed while the save waits", "5", true},
    };
    for (const auto& e : editores) {
        for (const auto& m : momentos) {
            SCOPED_TRACE(std::string(e.tipo) + ", " + m.que);
            const QString tipo = QString::fromUtf8(e.tipo);
            const QString tercero = e.lado == Lado::Venta ? "Cliente" : "Proveedor";
            for (const QString& tabla : {"Cabecera " + tipo, "Lineas " + tipo, QStringLiteral("Recibos de Clientes"),
                                         QStringLiteral("Pagos a Proveedores")})
                empresa->bd().execute("DELETE FROM [" + tabla + "]");
            std::unique_ptr<ControladorDocumento> c = editor(tipo, e.lado, e.factura);
            nuevoDe(*c, 1);
            c->cambiarCampo(8, "3"); // two receipts
            c->ponerNombre(8, "Forma 3");
            c->campoDejado(8);
            lineas_prueba::EnPantalla(*c, {{"A1", "1", "10"}});
            const bool tecleado = *m.tecleado;
            if (tecleado)
                c->cambiarCampo(0, m.tecleado);
            const QString numero = c->campo(0);
            const QString siguiente = QString::number(ValLargo(numero) + 1);
            OtraCopia otra;
            otra.orden("abrir " + empresa->ruta());
            otra.orden("empezar");
            otra.orden(QStringLiteral("sql INSERT INTO [Cabecera %1] ([Numero], [%2]) VALUES (%3, 2)")
                           .arg(tipo, tercero, numero));
            if (!m.alEsperar)
                otra.orden("confirmar");
            Respuestas::encolar(Respuesta::Aceptar);
            {
                ConfirmarAlEsperar confirmar(otra, empresa->bd().handle());
                EXPECT_EQ(c->guardar(), tecleado ? ResultadoGuardar::Rechazado : ResultadoGuardar::Guardado);
                EXPECT_EQ(confirmar.esperado(), m.alEsperar);
            }
            if (tecleado) {
                EXPECT_EQ(Respuestas::textos(), QStringList{"Este número ya existe."});
                Respuestas::limpiar();
                EXPECT_EQ(c->estado(), EstadoDocumento::Anadiendo);
                EXPECT_EQ(c->campo(0), siguiente);
                EXPECT_EQ(c->campoFoco(), 0);
                EXPECT_EQ(filas("SELECT [Numero] FROM [Cabecera " + tipo + "]"), QStringList{numero});
                EXPECT_EQ(c->guardar(), ResultadoGuardar::Guardado);
                NadaDicho();
            } else {
                EXPECT_EQ(Respuestas::textos(),
                          QStringList{"El nº " + numero + " lo ha tomado " + QString::fromUtf8(e.otro) +
                                      " mientras tanto.\nSe ha guardado con el nº " + siguiente + "."});
                Respuestas::limpiar();
            }
            EXPECT_EQ(c->estado(), EstadoDocumento::Mostrando);
            EXPECT_EQ(c->campo(0), siguiente);
            EXPECT_EQ(filas("SELECT [Numero], [" + tercero + "] FROM [Cabecera " + tipo + "] ORDER BY [Numero]"),
                      (QStringList{numero + ":2", siguiente + ":1"}));
            EXPECT_EQ(filas("SELECT DISTINCT [Numero], [Articulo] FROM [Lineas " + tipo + "]"),
                      QStringList{siguiente + ":A1"});
            if (e.factura) {
                EXPECT_EQ(
                    filas("SELECT DISTINCT [Factura] FROM [" + facturas::LadoFactura::De(e.lado).tablaRecibos + "]"),
                    QStringList{siguiente});
            }
        }
    }
}

// Two copies of the program on one company file, each with the same editor. A's number typed is stored by B first: A's
// press says "Este número ya existe." and proposes the next free number, its document still on screen. B stores a
// document under that proposal too: A's press, whose leave step of the number box runs first (the focus is there),
// never takes the proposal for a search of B's document; the proposal gives way to the next free number as any
// proposal does. A number A's clerk types over a stored document looks it up, but the document on screen goes only
// through the save question: Cancel keeps it with the number typed, Yes refuses the number, No shows the stored one.
// In every editor, sales and purchase; nothing of A's is lost or written over B's.
TEST_F(FicheroOcupadoTest, ARefusedNumberNeverThrowsTheDocumentOnScreenAway)
{
    const struct
    {
        const char* tipo;
        Lado lado;
        bool factura;
        const char* otro; // what the give-way message says took the number
    } editores[] = {
        {"Presupuestos de Venta", Lado::Venta, false, "otro presupuesto"},
        {"Albaranes de Venta", Lado::Venta, false, "otro albarán de venta"},
        {"Facturas de Venta", Lado::Venta, true, "otra factura de venta"},
        {"Pedidos a Proveedores", Lado::Compra, false, "otro pedido a proveedor"},
        {"Albaranes de Compra", Lado::Compra, false, "otro albarán de compra"},
        {"Facturas de Compra", Lado::Compra, true, "otra factura de compra"},
    };
    for (const auto& e : editores) {
        SCOPED_TRACE(e.tipo);
        const QString tipo = QString::fromUtf8(e.tipo);
        // a new document of party 1 with one line of `articulo`, under the number typed (empty: the one proposed)
        const auto nuevo = [](ControladorDocumento& c, const QString& numero, const QString& articulo) {
            nuevoDe(c, 1);
            if (!numero.isEmpty())
                c.cambiarCampo(0, numero);
            lineas_prueba::EnPantalla(c, {{articulo, "1", "10"}});
            NadaDicho();
        };
        const auto guardados = [&] {
            return filas("SELECT DISTINCT [Numero], [Articulo] FROM [Lineas " + tipo + "] ORDER BY [Numero]");
        };
        auto a = editor(tipo, e.lado, e.factura);
        auto b = editor(tipo, e.lado, e.factura);
        nuevo(*a, "9", "A1");
        nuevo(*b, "9", "A2");
        ASSERT_EQ(b->guardar(), ResultadoGuardar::Guardado);
        Respuestas::encolar(Respuesta::Aceptar);
        EXPECT_EQ(a->guardar(), ResultadoGuardar::Rechazado);
        EXPECT_EQ(Respuestas::textos(), QStringList{"Este número ya existe."});
        Respuestas::limpiar();
        EXPECT_EQ(a->campo(0), "10");
        EXPECT_EQ(a->campoFoco(), 0);
        nuevo(*b, "", "A2");
        ASSERT_EQ(b->campo(0), "10");
        ASSERT_EQ(b->guardar(), ResultadoGuardar::Guardado);

        // A's Ctrl+G, the focus in the number box
        a->campoDejado(0);
        NadaDicho();
        EXPECT_FALSE(a->campoRechazado(0));
        EXPECT_EQ(a->estado(), EstadoDocumento::Anadiendo);
        EXPECT_EQ(a->lineas().celda(1, ColArticulo), "A1");
        Respuestas::encolar(Respuesta::Aceptar);
        EXPECT_EQ(a->guardar(), ResultadoGuardar::Guardado);
        EXPECT_EQ(Respuestas::textos(), QStringList{"El nº 10 lo ha tomado " + QString::fromUtf8(e.otro) +
                                                    " mientras tanto.\nSe ha guardado con el nº 11."});
        Respuestas::limpiar();
        EXPECT_EQ(a->campo(0), "11");
        const QStringList tres{"9:A2", "10:A2", "11:A1"};
        EXPECT_EQ(guardados(), tres);

        // the number of B's document 9 typed over a new one of A's, and its box left
        nuevo(*a, "", "A1");
        ASSERT_EQ(a->campo(0), "12");
        const QString pregunta = a->tipo().textoModificado;
        const struct
        {
            Respuesta respuesta;
            QStringList dicho;
            const char* numero; // left in the box; nullptr: document 9 is shown
        } respuestas[] = {
            {Respuesta::Cancelar, {pregunta}, "9"},
            {Respuesta::Si, {pregunta, "Este número ya existe."}, "12"},
            {Respuesta::No, {pregunta}, nullptr},
        };
        for (const auto& r : respuestas) {
            SCOPED_TRACE(r.dicho.join(" / ").toStdString());
            a->cambiarCampo(0, "9");
            Respuestas::encolar(r.respuesta);
            if (r.dicho.size() > 1)
                Respuestas::encolar(Respuesta::Aceptar);
            a->campoDejado(0);
            EXPECT_EQ(Respuestas::textos(), r.dicho);
            Respuestas::limpiar();
            EXPECT_EQ(guardados(), tres);
            if (r.numero) {
                EXPECT_TRUE(a->campoRechazado(0));
                EXPECT_EQ(a->estado(), EstadoDocumento::Anadiendo);
                EXPECT_EQ(a->campo(0), r.numero);
                EXPECT_EQ(a->lineas().celda(1, ColArticulo), "A1");
            } else {
                EXPECT_EQ(a->estado(), EstadoDocumento::Mostrando);
                EXPECT_EQ(a->campo(0), "9");
                EXPECT_EQ(a->lineas().celda(1, ColArticulo), "A2");
            }
        }
        for (const QString& tabla : {"Cabecera " + tipo, "Lineas " + tipo})
            empresa->bd().execute("DELETE FROM [" + tabla + "]");
    }
}
