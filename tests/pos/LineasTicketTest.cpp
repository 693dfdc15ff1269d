#include "pos/LineasTicket.h"
#include "EmpresaTPV.h"

#include "calculations/TotalDocumento.h"
#include "support/FicheroOcupado.h"

#include <QRegularExpression>

#include <cstring>
#include <map>

using namespace tpv;
using namespace documentos;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

class LineasTicketTest : public EmpresaTPV
{
protected:
    void SetUp() override
    {
        EmpresaTPV::SetUp();
        till();
    }
    LineasDocumento& l() { return c->lineas(); }
    LineasTicket& t() { return c->lineasTicket(); }
    QString celda(int fila, int columna) { return l().celda(fila, columna); }
    // The lines of the grid as "code quantity price", the empty row at the end included.
    QStringList filas()
    {
        QStringList r;
        for (int f = 1; f <= l().filas(); ++f)
            r << (celda(f, ColArticulo) + " " + celda(f, ColCantidad) + " " + celda(f, ColPrecio)).trimmed();
        return r;
    }
    // A line written straight into the grid, as a stored ticket shows it.
    void poner(int fila, const QString& articulo, const QString& cantidad, const QString& precio,
               const QString& iva = "21", const QString& descuento = "0,00")
    {
        while (l().filas() < fila) {
            l().irA(l().filas(), ColArticulo);
            l().nuevo_articulo();
        }
        for (const auto& [col, texto] :
             {std::pair{ColArticulo, articulo}, std::pair{ColDescripcion, articulo}, std::pair{ColCantidad, cantidad},
              std::pair{ColPrecio, precio}, std::pair{ColDescuento, descuento}, std::pair{ColIVA, iva}})
            l().ponerCelda(fila, col, texto);
    }
    void bascula(int decimales)
    {
        for (const auto& [clave, valor] :
             {std::pair{"ActivarBascula", "Si"}, std::pair{"Longitud1Bascula", "13"}, std::pair{"Digito2Bascula", "3"},
              std::pair{"Longitud2Bascula", "4"}, std::pair{"Digito3Bascula", "8"}, std::pair{"Longitud3Bascula", "5"}})
            opcion(clave, valor);
        opcion("DecimalesBascula", QString::number(decimales));
    }
};

} // namespace

TEST_F(LineasTicketTest, ACodeConfirmedBecomesAPricedLineWithAnEmptyLineAfterIt)
{
    vender("A1");
    const FilaLinea esperada = {"A1", "Torn.", "4,00", "", "", "1,00", "12,10", "0,00", "12,10", "21", ""};
    EXPECT_EQ(l().linea(1), esperada);
    EXPECT_EQ(l().filas(), 2);
    EXPECT_EQ(l().fila(), 2);
    EXPECT_EQ(l().columna(), ColArticulo);
    EXPECT_FALSE(l().pulsado_intro);
    EXPECT_EQ(c->pantalla().nombre(0), "Tornillo");
    EXPECT_EQ(c->pantalla().nombre(2), "PVP: 12,10");
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());

    // a supplier's reference, with the setting, names the article whose reference it is
    opcion("UsarRefProveedor", "Si");
    vender("PROV-1");
    EXPECT_EQ(celda(2, ColArticulo), "P1");
    EXPECT_EQ(celda(2, ColDescripcion), "Prov.");
}

// A code whose reading meets another copy's lock adds nothing: the grid stays as it was before the code, the
// article cell current without an editor, and the clerk is told once that the file is busy. The clerk goes on: the
// same code again, then another, are added as they should be, and the ticket is stored with every line priced and
// its stock taken.
TEST_F(LineasTicketTest, ACodeWhoseReadingMeetsTheLockAddsNothingAndTheNextScanIsAdded)
{
    const char* articulos = "FROM [Articulos] WHERE [Referencia] =";
    const char* proveedores = "FROM [Articulos] WHERE [Referencia Proveedor] =";
    const char* tipos = "FROM [Tipos de Impuestos] WHERE [Codigo] =";
    const char* pesada = "2101230012504"; // a scale code of 0123
    const struct
    {
        const char* lectura;            // the reading that meets the lock
        const char* fragmento;          // its statement
        int vez;                        // which statement of that text
        bool refProveedor;              // "UsarRefProveedor" = "Si"
        std::vector<const char*> antes; // the codes rung up first
        int fila;                       // the row the code is rung up on (0: the last one)
        const char* codigo;
        const char* despues; // the grid once the code has been rung up again, then "A2"
    } casos[] = {
        {"the article", articulos, 1, false, {}, 0, "A1", "A1 1,00 12,10 | A2 1,00 2,20 |"},
        {"the tax type", tipos, 1, false, {}, 0, "A1", "A1 1,00 12,10 | A2 1,00 2,20 |"},
        {"an article rung up before", articulos, 1, false, {"A1", "A2"}, 0, "A1", "A1 2,00 12,10 | A2 2,00 2,20 |"},
        {"the tax type, over a line", tipos, 1, false, {"A1"}, 1, "A2", "A2 2,00 2,20 |  |"},
        {"the scale article", articulos, 1, false, {}, 0, pesada, "0123 1,00 12,50 | A2 1,00 2,20 |"},
        {"a scale code's article", articulos, 2, false, {}, 0, pesada, "0123 1,00 12,50 | A2 1,00 2,20 |"},
        {"a scale code's tax type", tipos, 1, false, {}, 0, pesada, "0123 1,00 12,50 | A2 1,00 2,20 |"},
        {"the supplier reference", proveedores, 1, true, {}, 0, "PROV-1", "P1 1,00 1,21 | A2 1,00 2,20 |"},
        {"a supplier reference's article", articulos, 2, true, {}, 0, "PROV-1", "P1 1,00 1,21 | A2 1,00 2,20 |"},
    };
    bascula(2);
    for (const char* a : {"A2", "0123", "P1"})
        articulo(a, {{"Stock", 50.0}});
    int32_t numero = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.lectura);
        opcion("UsarRefProveedor", caso.refProveedor ? "Si" : "");
        c->cancelar_edicion();
        c->nuevo_ticket();
        for (const char* codigo : caso.antes)
            vender(codigo);
        if (caso.fila != 0)
            l().irA(caso.fila, ColArticulo);
        vista.enfocar(kFocoRejilla);
        std::vector<FilaLinea> antes;
        for (int f = 1; f <= l().filas(); ++f)
            antes.push_back(l().linea(f));
        const int fila = l().fila();
        Respuestas::limpiar();
        Respuestas::encolar(Respuesta::Aceptar);
        {
            const auto bloqueo = BloqueoEn(empresa, caso.fragmento, caso.vez);
            vender(caso.codigo);
            EXPECT_EQ(bloqueo->bloqueadas(), 1) << bloqueo->sentencias().constData();
        }
        std::vector<FilaLinea> ahora;
        for (int f = 1; f <= l().filas(); ++f)
            ahora.push_back(l().linea(f));
        EXPECT_EQ(ahora, antes);
        EXPECT_EQ(l().fila(), fila);
        EXPECT_EQ(l().columna(), ColArticulo);
        EXPECT_FALSE(l().editorVisible());
        // the message names the code it leaves out, as it was scanned
        ASSERT_FALSE(Respuestas::textos().isEmpty());
        EXPECT_TRUE(Respuestas::textos().back().endsWith("\nNo se ha añadido al ticket el código " +
                                                         QString::fromLatin1(caso.codigo) + "."))
            << Respuestas::textos().back().toStdString();
        DichoOcupado();

        vender(caso.codigo);
        vender("A2");
        EXPECT_EQ(filas().join(" | ").trimmed(), caso.despues);
        std::map<QString, double> existencias;
        for (const char* a : {"A1", "A2", "0123", "P1"})
            existencias[a] = stock(a);
        c->teclaAbajo(Qt::Key_G, Qt::ControlModifier);
        ASSERT_EQ(tickets(), ++numero);
        db::Recordset rs =
            empresa.bd().openRecordset("SELECT * FROM [Lineas Tickets de Venta] WHERE [Numero]=? ORDER BY [Linea]",
                                       db::TipoRecordset::Snapshot, {db::Variant(numero)});
        QStringList guardadas;
        for (; !rs.eof(); rs.moveNext()) {
            const QString articulo = Formato(rs.field("Articulo"));
            guardadas << articulo + " " + Formato(rs.field("Cantidad"), FormatoCantidades) + " " +
                             Formato(rs.field("Precio"), gTipoMoneda);
            EXPECT_NE(rs.field("IVA").toDouble(), 0) << articulo.toStdString();
            existencias[articulo] -= rs.field("Cantidad").toDouble();
        }
        EXPECT_EQ(guardadas, filas().filter(QRegularExpression(".")));
        for (const auto& [articulo, resto] : existencias)
            EXPECT_EQ(stock(articulo), resto) << articulo.toStdString();
    }
}

// In a window that waits for a busy file, a code whose reading meets the lock waits for it: nothing of it reaches the
// grid and nothing is said but the band; tried again while the file is busy it still waits, and once the file is free
// it is rung up on the row it was typed on, as its Enter would have rung it up then. The clerk who stops waiting, or
// closes the till, is told that it was not rung up; the close then asks its save question as it always does.
TEST_F(LineasTicketTest, ACodeWhoseReadingMeetsTheLockWaitsInTheWindowUntilTheFileIsFree)
{
    const char* articulos = "FROM [Articulos] WHERE [Referencia] =";
    vista.puedeEsperar = true;
    vender("A1");
    Respuestas::limpiar();
    {
        const auto bloqueo = BloqueoEn(empresa, articulos, 1, 2);
        vender("A2");
        EXPECT_TRUE(t().esperando());
        EXPECT_EQ(t().codigoEnEspera(), "A2");
        EXPECT_EQ(vista.aviso, "El fichero de la empresa lo está usando otro usuario: esperando a que termine para "
                               "leer el código A2.");
        EXPECT_EQ(filas(), QStringList({"A1 1,00 12,10", ""}));
        EXPECT_EQ(l().fila(), 2);
        EXPECT_EQ(l().columna(), ColArticulo);
        EXPECT_FALSE(l().editorVisible());
        EXPECT_FALSE(t().reintentarCodigo());
        EXPECT_TRUE(t().esperando());
        EXPECT_EQ(bloqueo->bloqueadas(), 2);
        EXPECT_TRUE(t().reintentarCodigo());
    }
    NadaDicho();
    EXPECT_FALSE(t().esperando());
    EXPECT_EQ(vista.esperasTerminadas, 1);
    EXPECT_EQ(filas(), QStringList({"A1 1,00 12,10", "A2 1,00 2,20", ""}));
    EXPECT_EQ(l().fila(), 3);
    EXPECT_EQ(c->pantalla().importes[8], "14,30");
    // the same code again adds to its line, as a code typed then would
    {
        const auto bloqueo = BloqueoEn(empresa, articulos);
        vender("A2");
        EXPECT_TRUE(t().esperando());
    }
    EXPECT_TRUE(t().reintentarCodigo());
    EXPECT_EQ(filas(), QStringList({"A1 1,00 12,10", "A2 2,00 2,20", ""}));
    NadaDicho();

    // Esc
    {
        const auto bloqueo = BloqueoEn(empresa, articulos);
        vender("SN");
    }
    Respuestas::encolar(Respuesta::Aceptar);
    t().dejarDeEsperar();
    EXPECT_FALSE(t().esperando());
    ASSERT_EQ(Respuestas::textos().size(), 1);
    // the busy message the reading met, naming the company's file
    EXPECT_TRUE(Respuestas::textos()[0].contains("'" + empresa.fichero() + "'") &&
                Respuestas::textos()[0].endsWith("\nNo se ha añadido al ticket el código SN."))
        << Respuestas::textos()[0].toStdString();
    DichoOcupado();
    EXPECT_EQ(filas(), QStringList({"A1 1,00 12,10", "A2 2,00 2,20", ""}));

    // the till closed while it waits: told, then the save question
    {
        const auto bloqueo = BloqueoEn(empresa, articulos);
        vender("SN");
    }
    Respuestas::encolar(Respuesta::Aceptar);
    Respuestas::encolar(Respuesta::No);
    EXPECT_TRUE(c->puedeCerrar());
    EXPECT_FALSE(t().esperando());
    ASSERT_EQ(Respuestas::textos().size(), 2);
    EXPECT_TRUE(Respuestas::textos()[0].endsWith("\nNo se ha añadido al ticket el código SN."));
    EXPECT_EQ(tickets(), 0);
}

TEST_F(LineasTicketTest, PricesWithIVAByTariffRegimeAndTaxType)
{
    const struct
    {
        int tarifa;
        const char* regimen;
        const char* codigo;
        const char* precio;
        const char* iva;
    } casos[] = {
        {1, "I", "A1", "12,10", "21"}, {0, "I", "A1", "12,10", "21"}, {10, "I", "A1", "12,10", "21"},
        {4, "I", "A1", "12,10", "21"}, {3, "I", "A1", "15,13", "21"}, {3, "R", "A1", "15,13", "21"},
        {1, "E", "A1", "10,00", "0"},  {1, "I", "TX", "5,00", "0"}, // a tax type that does not exist
        {1, "I", "A2", "2,20", "10"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.tarifa << " " << caso.regimen << " " << caso.codigo);
        c->cancelar_edicion();
        c->nuevo_ticket();
        t().tarifa = caso.tarifa;
        t().regimen = caso.regimen;
        vender(caso.codigo);
        EXPECT_EQ(celda(1, ColPrecio), caso.precio);
        EXPECT_EQ(celda(1, ColIVA), caso.iva);
        EXPECT_EQ(celda(1, ColRE), "") << "tickets carry no surcharge";
    }
}

TEST_F(LineasTicketTest, ScaleCodes)
{
    empresa.insertar(
        "Articulos",
        {{"Referencia", "0456"}, {"Descripcion Corta", "Jamón"}, {"Tipo Impuesto", 2}, {"No Avisar Stock", true}});
    const struct
    {
        int decimales;
        const char* codigo;
        const char* linea; // the line, or empty when the code is looked up whole (and offered for creation)
    } casos[] = {
        {2, "2101230012504", "0123 1,00 12,50"},
        {3, "2101230012504", "0123 1,00 1,25"},
        {0, "2101230012504", "0123 1,00 1.250,00"},
        {2, "210123001250", ""},   // 12 characters: an ordinary code
        {2, "21012300125041", ""}, // 14
        {2, "2104560012504", ""},  // 0456 is no scale article
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        bascula(caso.decimales);
        c->cancelar_edicion();
        c->nuevo_ticket();
        // "El artículo con referencia ... no existe."; one longer than the field is named as such, not offered
        if (!*caso.linea)
            Respuestas::encolar(std::strlen(caso.codigo) > 13 ? Respuesta::Aceptar : Respuesta::No);
        vender(caso.codigo);
        EXPECT_EQ(filas().value(0), QString::fromUtf8(caso.linea));
    }
    // an article part listed among the scale settings is a scale article too
    opcion("Id7Bascula", "0456");
    bascula(2);
    c->cancelar_edicion();
    c->nuevo_ticket();
    vender("2104560012504");
    EXPECT_EQ(filas().value(0), "0456 1,00 12,50");
}

TEST_F(LineasTicketTest, AScaleLineNeverAccumulates)
{
    bascula(2);
    vender("2101230012504");
    vender("2101230025000");
    vender("0123"); // the article typed plainly: its price, a line of its own
    EXPECT_EQ(filas(), QStringList({"0123 1,00 12,50", "0123 1,00 25,00", "0123 1,00 8,80", ""}));
}

TEST_F(LineasTicketTest, ACodeAlreadyOnTheTicketAddsOneToItsFirstLine)
{
    vender("A1");
    vender("A2");
    opcion("NoAcumularCantidades", "Si");
    vender("A1");
    EXPECT_EQ(filas(), QStringList({"A1 1,00 12,10", "A2 1,00 2,20", "A1 1,00 12,10", ""}));
    opcion("NoAcumularCantidades", "");
    vender("A1"); // on lines 1 and 3: the first grows
    EXPECT_EQ(filas(), QStringList({"A1 2,00 12,10", "A2 1,00 2,20", "A1 1,00 12,10", ""}));
    EXPECT_EQ(l().fila(), 4);
    EXPECT_EQ(l().columna(), ColArticulo);
    EXPECT_EQ(c->pantalla().importes[8], "38,50");

    // the first line of a ticket has no earlier line; a code typed over a line that is not the last replaces it
    c->cancelar_edicion();
    c->nuevo_ticket();
    vender("A1");
    EXPECT_EQ(filas(), QStringList({"A1 1,00 12,10", ""}));
    vender("A1");
    EXPECT_EQ(filas(), QStringList({"A1 2,00 12,10", ""}));
    vender("A2");
    l().irA(1, ColArticulo);
    vender("A2");
    // its quantity stays; the empty line the new line brings goes to the end
    EXPECT_EQ(filas(), QStringList({"A2 2,00 2,20", "A2 1,00 2,20", "", ""}));
}

TEST_F(LineasTicketTest, TheStockWarningComesWhenTheRestFallsBelowTheMinimum)
{
    articulo("A1", {{"Stock", 5.0}}); // minimum 4
    vender("A1");
    EXPECT_TRUE(Respuestas::mostrados().isEmpty()) << "5 - 1 is not below 4";
    l().irA(1, ColCantidad);
    Respuestas::encolar(Respuesta::Aceptar);
    teclear("2");
    ASSERT_EQ(Respuestas::textos(), QStringList({"Stock inferior al mínimo."}));
    EXPECT_EQ(Respuestas::mostrados()[0].titulo, "Artículo A1 - Tornillo");
    EXPECT_EQ(l().columna(), ColPrecio);

    // F9 on the empty row before the code: the line takes the quantity and warns with it
    Respuestas::limpiar();
    l().irA(2, ColArticulo);
    Respuestas::encolar("x3");
    Respuestas::encolar(Respuesta::Aceptar); // "Solo se permiten números"
    Respuestas::encolar("3");
    l().teclaAbajoRejilla(kTeclaF9);
    EXPECT_EQ(celda(2, ColCantidad), "3");
    EXPECT_EQ(Respuestas::textos(),
              QStringList({"Introduzca Cantidad: ", "Solo se permiten números", "Introduzca Cantidad: "}));
    opcion("NoAcumularCantidades", "Si");
    Respuestas::encolar(Respuesta::Aceptar);
    vender("A1");
    EXPECT_EQ(Respuestas::textos().last(), "Stock inferior al mínimo.");
    EXPECT_EQ(celda(2, ColCantidad), "3");
    // an article that does not warn never does
    articulo("A2", {{"Stock", 0.0}, {"Stock Minimo", 9.0f}, {"No Avisar Stock", true}});
    const auto antes = Respuestas::mostrados().size();
    vender("A2");
    EXPECT_EQ(Respuestas::mostrados().size(), antes);
}

// F9's quantity is read as the quantity cell reads what is typed into it: the keypad's "." is the decimal comma,
// a text the cell would not take is refused, and so is a quantity a line cannot hold exactly, naming the limit;
// typed into the cell, such a quantity leaves the line at one unit.
TEST_F(LineasTicketTest, AQuantityIsReadAsTypedOrRefused)
{
    const QString limite = QString::fromUtf8("La cantidad ha de estar entre -131.071,99 y 131.071,99.");
    const struct
    {
        const char* tecleado;
        const char* celda; // nothing: refused
        QString rechazo;
    } casos[] = {
        {"2.5", "2,5", {}},
        {"2,5", "2,5", {}},
        {"-1.25", "-1,25", {}},
        {"131071.99", "131071,99", {}},
        {"2.5.1", nullptr, QString::fromUtf8("Solo se permiten números")},
        {"2 5", nullptr, QString::fromUtf8("Solo se permiten números")},
        {"99999999", nullptr, limite},
        {"131072", nullptr, limite},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tecleado);
        Respuestas::limpiar();
        l().irA(1, ColArticulo);
        l().ponerCelda(1, ColCantidad, QString());
        Respuestas::encolar(caso.tecleado);
        if (caso.celda == nullptr) {
            Respuestas::encolar(Respuesta::Aceptar);
            Respuestas::encolar(Respuesta::Cancelar);
        }
        l().teclaAbajoRejilla(kTeclaF9);
        EXPECT_EQ(celda(1, ColCantidad), caso.celda ? caso.celda : "");
        if (caso.celda == nullptr) {
            EXPECT_EQ(Respuestas::textos().value(1), caso.rechazo);
        }
    }
    Respuestas::limpiar();
    Respuestas::encolar("2.5");
    l().teclaAbajoRejilla(kTeclaF9);
    vender("A1");
    EXPECT_EQ(celda(1, ColCantidad), "2,5");
    EXPECT_EQ(c->pantalla().importes[8], "30,25") << "2,5 × 12,10";

    // typed into the quantity cell
    Respuestas::limpiar();
    l().irA(1, ColCantidad);
    Respuestas::encolar(Respuesta::Aceptar);
    teclear("99999999");
    EXPECT_EQ(Respuestas::textos(), QStringList({limite}));
    EXPECT_EQ(celda(1, ColCantidad), "1,00");
    EXPECT_EQ(l().columna(), ColCantidad);
    EXPECT_EQ(c->pantalla().importes[8], "12,10");
}

TEST_F(LineasTicketTest, AnArticleThatAsksItsPriceLeavesTheCursorOnIt)
{
    vender("PP");
    EXPECT_EQ(l().filas(), 1) << "no empty line after it";
    EXPECT_EQ(l().columna(), ColPrecio);
    EXPECT_TRUE(l().pulsado_intro);
    teclear("3");
    EXPECT_EQ(celda(1, ColPrecio), "3,00");
    // the price given ends the line: the next code goes to an empty line after it
    EXPECT_EQ(l().filas(), 2);
    EXPECT_EQ(l().fila(), 2);
    EXPECT_EQ(l().columna(), ColArticulo);
    EXPECT_EQ(c->pantalla().importes[8], "3,00");
    // the price of an article that does not ask for it opens nothing by typing, F4 there still chooses a tariff
    VentanaFalsa tarifas("frmTarifaDescuento");
    tarifas.responder({{"Eleccion", true}, {"Resultado2", "4,84"}});
    l().irA(1, ColArticulo);
    l().nuevo_articulo();
    vender("A1");
    l().irA(2, ColPrecio);
    EXPECT_EQ(l().teclaRejilla('5'), AccionRejilla::Ninguna);
    EXPECT_FALSE(l().editorVisible());
    EXPECT_EQ(l().teclaAbajoRejilla(kTeclaF4), AccionRejilla::FocoEditor);
    EXPECT_EQ(tarifas.llamadas().value(0).value("PreciosTickets"), true);
    EXPECT_EQ(c->pantalla().nombre(2), "PVP: 4,84");
    l().tecla_editor(kTeclaIntro);
    EXPECT_EQ(celda(2, ColPrecio), "4,84");
}

// A price typed that no ticket can hold is refused as the document editors refuse it: the cell gets back the price
// it had and the totals stay; a ticket whose lines still hold such an amount shows no TOTAL and is not saved.
TEST_F(LineasTicketTest, APriceNoTicketCanHoldIsRefused)
{
    const QString rechazo = "El importe es demasiado grande para un documento: no puede pasar de 10.000.000,00.";
    vender("PP");
    // refused, the price is not given: no line follows it
    Respuestas::encolar(Respuesta::Aceptar);
    teclear("99999999999999");
    EXPECT_EQ(l().filas(), 1);
    l().irA(1, ColPrecio);
    teclear("3");
    l().irA(1, ColPrecio);
    Respuestas::limpiar();
    Respuestas::encolar(Respuesta::Aceptar);
    teclear("99999999999999");
    EXPECT_EQ(Respuestas::textos(), QStringList{rechazo});
    EXPECT_EQ(celda(1, ColPrecio), "3,00");
    EXPECT_EQ(c->pantalla().importes[8], "3,00");

    l().ponerCelda(1, ColCantidad, "131.071,00");
    l().ponerCelda(1, ColPrecio, "9.999.999,00");
    Respuestas::limpiar();
    Respuestas::encolar(Respuesta::Aceptar);
    t().calcular_totales();
    EXPECT_EQ(c->pantalla().importes[8], "");
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(c->guardar_ticket(), ResultadoGuardar::Rechazado);
    EXPECT_EQ(Respuestas::textos(), (QStringList{rechazo, rechazo}));
}

TEST_F(LineasTicketTest, AMissingArticleIsOfferedForCreation)
{
    Respuestas::encolar(Respuesta::No);
    vender("ZZ");
    // at the till No is the default: the Enter of a scan, or a stray one, creates nothing
    EXPECT_EQ(Respuestas::mostrados().value(0).predeterminado, dlg::Predeterminado::Segundo);
    EXPECT_EQ(Respuestas::textos(),
              QStringList({QString::fromUtf8("El artículo con referencia ZZ no existe.\n¿Desea darlo de alta?")}));
    EXPECT_EQ(filas(), QStringList({""}));
    EXPECT_EQ(l().columna(), ColArticulo);
    EXPECT_EQ(escritorio.pitidos(), 1);

    VentanaFalsa articulos("frmArticulos", false);
    Respuestas::encolar(Respuesta::Si);
    vender("ZZ");
    ASSERT_EQ(articulos.llamadas().size(), 0u); // a modeless window, shown without waiting
    EXPECT_EQ(celda(1, ColArticulo), "ZZ");
    EXPECT_TRUE(l().reponer_editor);
}

// A code longer than the article's field, typed into the article cell or scanned wherever the cursor stands, is named
// whole and never offered for creation cut: nothing on the line, the cursor on the article cell for the next code.
TEST_F(LineasTicketTest, ACodeLongerThanTheArticlesFieldIsNamedWholeAndNotOffered)
{
    VentanaFalsa articulos("frmArticulos", false);
    const QString codigo = QStringLiteral("]E08412345000027");
    const QString mensaje = QStringLiteral("El código ]E08412345000027 no cabe en el campo Referencia.");
    Respuestas::encolar(Respuesta::Aceptar);
    vender(codigo);
    EXPECT_EQ(Respuestas::textos(), QStringList{mensaje});
    EXPECT_EQ(filas(), QStringList({""}));
    EXPECT_EQ(l().columna(), ColArticulo);
    EXPECT_FALSE(l().reponer_editor);

    vender("A1");
    l().irA(1, ColCantidad);
    Respuestas::limpiar();
    Respuestas::encolar(Respuesta::Aceptar);
    c->escanear(codigo);
    EXPECT_EQ(Respuestas::textos(), QStringList{mensaje});
    EXPECT_EQ(filas(), QStringList({"A1 1,00 12,10", ""}));
    EXPECT_FALSE(l().reponer_editor);
    EXPECT_EQ(ventanas::Ventanas().size(), 0u);
}

// A code that reads as a delivery-note reference would be stored, printed and invoiced as that note, whatever
// article bears it: refused when it is rung up and, on a line that holds one all the same, at the save; another
// letter case is an ordinary code.
TEST_F(LineasTicketTest, ADeliveryNoteReferenceIsNoArticle)
{
    // codes are sought without regard to case: the one article answers to all three
    empresa.insertar("Articulos", {{"Referencia", "ALBARAN1"},
                                   {"Descripcion", "Ref."},
                                   {"PVP 1", 10.0f},
                                   {"Tipo Impuesto", int32_t(1)},
                                   {"Stock", 100.0}});
    for (const char* codigo : {"ALBARAN1", "Albaran1"}) {
        SCOPED_TRACE(codigo);
        Respuestas::limpiar();
        Respuestas::encolar(Respuesta::Aceptar);
        vender(codigo);
        EXPECT_EQ(Respuestas::textos(),
                  QStringList({QString::fromUtf8("Línea 1: la referencia %1 no es un artículo; las que empiezan por "
                                                 "«ALBARAN» o «Albaran» nombran albaranes.")
                                   .arg(codigo)}));
        EXPECT_EQ(filas(), QStringList({""}));
        EXPECT_EQ(l().columna(), ColArticulo);
    }
    vender("albaran1");
    EXPECT_EQ(celda(1, ColArticulo), "albaran1");

    poner(2, "ALBARAN1", "1,00", "12,10");
    Respuestas::limpiar();
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(c->guardar_ticket(), ResultadoGuardar::Rechazado);
    EXPECT_EQ(Respuestas::textos().size(), 1);
    EXPECT_TRUE(Respuestas::textos().value(0).startsWith(QString::fromUtf8("Línea 2: la referencia ALBARAN1 ")));
    EXPECT_EQ(l().fila(), 2);
    EXPECT_EQ(tickets(), 0);
}

TEST_F(LineasTicketTest, TotalsWithIVAIncluded)
{
    poner(1, "A1", "2,00", "6,05");
    t().calcular_totales();
    const PantallaTicket& p = c->pantalla();
    EXPECT_EQ(celda(1, ColImporte), "12,10");
    EXPECT_EQ(p.importes[5], "10,00");
    EXPECT_EQ(p.importes[6], "2,10");
    EXPECT_EQ(p.importes[8], "12,10");
    EXPECT_EQ(p.campo(22), "12,10");
    EXPECT_EQ(p.importes[9], "0,00");
    ASSERT_EQ(p.bases.size(), 1u);
    EXPECT_EQ(p.bases[0].base, "10,00");
    EXPECT_EQ(p.bases[0].iva, "21");
    EXPECT_EQ(p.bases[0].importeIva, "2,10");

    escribirCampo(20, "10");
    EXPECT_EQ(p.campo(20), "10,00");
    EXPECT_EQ(p.campo(21), "1,21");
    EXPECT_EQ(p.importes[4], "10,89");
    EXPECT_EQ(p.importes[5], "9,00");
    EXPECT_EQ(p.importes[6], "1,89");
    EXPECT_EQ(p.importes[8], "10,89");

    // the amount typed gives the percentage of the gross sum
    escribirCampo(21, "2,42");
    EXPECT_EQ(p.campo(20), "20,00");
    EXPECT_EQ(p.importes[8], "9,68");
    // a short amount handed over: no change, "0"
    escribirCampo(22, "5");
    EXPECT_EQ(p.campo(22), "5,00");
    EXPECT_EQ(p.importes[9], "0");
    escribirCampo(22, "20");
    EXPECT_EQ(p.importes[9], "10,32");
}

// Passing the prompt-payment amount box without typing changes nothing: on a line with its own discount the amount
// is no share of the gross sum, and reading the percentage back from it would lower it at every pass.
TEST_F(LineasTicketTest, TheDiscountAmountPassedThroughKeepsThePercentage)
{
    poner(1, "A1", "1,00", "12,10", "21", "10,00");
    c->lineasTicket().calcular_totales();
    escribirCampo(20, "5");
    const PantallaTicket& p = c->pantalla();
    ASSERT_EQ(p.campo(21), "0,54");
    const QString total = p.importes[8];
    EXPECT_EQ(total, "10,35");
    for (int pasada = 1; pasada <= 3; ++pasada) {
        SCOPED_TRACE(pasada);
        vista.enfocar(21);
        vista.enfocar(kFocoOtro);
        EXPECT_EQ(p.campo(20), "5,00");
        EXPECT_EQ(p.campo(21), "0,54");
        EXPECT_EQ(p.importes[8], total);
    }
}

// A prompt-payment discount beyond 100 %, typed as a percentage or as an amount beyond the gross sum, is refused with a
// message and the box gets back its value; the totals stay those of the discount taken. A save with such a value in
// the box stores nothing and leaves the focus there.
TEST_F(LineasTicketTest, APromptPaymentDiscountBeyondTheWholeAmountIsRefused)
{
    poner(1, "A1", "1,00", "12,10");
    c->lineasTicket().calcular_totales();
    escribirCampo(20, "5");
    const PantallaTicket& p = c->pantalla();
    ASSERT_EQ(p.campo(21), "0,61");
    const QString total = p.importes[8];
    const struct
    {
        int campo;
        const char* texto;
        bool admitido;
    } casos[] = {
        {20, "150", false}, {20, "100,01", false}, {21, "12,11", false}, {21, "1000", false},
        {20, "100", true},  {20, "-5", true},      {21, "12,10", true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::to_string(k.campo) + ": " + k.texto);
        escribirCampo(20, "5");
        if (!k.admitido)
            Respuestas::encolar(Respuesta::Aceptar);
        escribirCampo(k.campo, k.texto);
        if (k.admitido) {
            NadaDicho();
            EXPECT_NE(p.importes[8], total);
            continue;
        }
        EXPECT_EQ(Respuestas::textos(), QStringList({"El descuento no puede pasar del 100 %."}));
        Respuestas::limpiar();
        EXPECT_EQ(p.campo(20), "5,00");
        EXPECT_EQ(p.campo(21), "0,61");
        EXPECT_EQ(p.importes[8], total);
    }

    escribirCampo(20, "5");
    const long antes = tickets();
    vista.enfocar(20);
    c->cambiarCampo(20, "150");
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_TRUE(c->teclaAbajo(Qt::Key_G, Qt::ControlModifier));
    EXPECT_EQ(Respuestas::textos(), QStringList({"El descuento no puede pasar del 100 %."}));
    Respuestas::limpiar();
    EXPECT_EQ(tickets(), antes);
    EXPECT_EQ(vista.foco, 20);
    EXPECT_EQ(p.campo(20), "5,00");
    EXPECT_TRUE(c->teclaAbajo(Qt::Key_G, Qt::ControlModifier));
    NadaDicho();
    EXPECT_EQ(tickets(), antes + 1);
    EXPECT_EQ(ticket(tickets(), "Descuento PP"), "5");
}

TEST_F(LineasTicketTest, EveryRateHasItsBaseInTheOrderTheyFirstAppear)
{
    const struct
    {
        std::vector<const char*> tasas;
        QStringList bases;
    } casos[] = {
        {{"21", "10", "21"}, {"20,00 21 4,20", "10,00 10 1,00"}},
        {{"10", "10,5"}, {"10,00 10 1,00", "10,00 10,5 1,05"}},
        {{"0"}, {"10,00 0 0,00"}},
    };
    for (const auto& caso : casos) {
        c->cancelar_edicion();
        c->nuevo_ticket();
        int f = 0;
        for (const char* tasa : caso.tasas) {
            const float conIVA = 10.0f * (1.0f + ValSimple(tasa) / 100.0f);
            poner(++f, "A1", "1,00", Formato(db::Variant(conIVA), 2), tasa);
        }
        t().calcular_totales();
        QStringList bases;
        for (const FilaBase& b : c->pantalla().bases)
            bases << b.base + " " + b.iva + " " + b.importeIva;
        EXPECT_EQ(bases, caso.bases);
    }
    // eleven rates: every one counts in the total
    c->cancelar_edicion();
    c->nuevo_ticket();
    for (int i = 1; i <= 11; ++i)
        poner(i, "A1", "1,00", "1,00", QString::number(i));
    t().calcular_totales();
    EXPECT_EQ(c->pantalla().bases.size(), 11u);
    EXPECT_EQ(c->pantalla().importes[8], "11,00");
    // a discount of 100 % leaves the line at 0 and its rate still gets its row
    poner(12, "A2", "1,00", "5,00", "30", "100");
    t().calcular_totales();
    EXPECT_EQ(celda(12, ColImporte), "0,00");
    EXPECT_EQ(c->pantalla().bases.size(), 12u);
    EXPECT_EQ(c->pantalla().importes[8], "11,00");
}

TEST_F(LineasTicketTest, TheTotalShownIsTheStoredTicketsTotal)
{
    // prices and discounts whose amounts round on every line
    const char* precios[] = {"0,35", "1,17", "3,33", "0,99"};
    int f = 0;
    for (const char* precio : precios) {
        ++f;
        poner(f, "A1", "3,00", precio, f % 2 ? "21" : "10", "7,50");
    }
    escribirCampo(20, "3");
    const QString enPantalla = c->pantalla().importes[8];
    c->teclaAbajo(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(TotalDocumento(1, "Tickets de Venta", "", "Total"), enPantalla);
    EXPECT_EQ(c->pantalla().importes[8], enPantalla);
}

TEST_F(LineasTicketTest, LineCommands)
{
    for (const char* a : {"A1", "A2", "SN", "TX"})
        vender(a);
    // a new line below line 2: lines 3 and 4 move down
    l().irA(2, ColArticulo);
    t().nuevo_articulo(false);
    EXPECT_EQ(filas(), QStringList({"A1 1,00 12,10", "A2 1,00 2,20", "", "SN 1,00 1,21", "TX 1,00 5,00", ""}));
    EXPECT_EQ(l().fila(), 3);
    t().nuevo_articulo(false); // on an empty line: nothing
    EXPECT_EQ(l().filas(), 6);
    // delete line 3 (the empty one), then line 2: the cursor goes to the last row
    t().eliminar_articulo(3);
    t().eliminar_articulo(2);
    EXPECT_EQ(filas(), QStringList({"A1 1,00 12,10", "SN 1,00 1,21", "TX 1,00 5,00", ""}));
    EXPECT_EQ(l().fila(), 4);
    // repeat from the empty last row: the line above, then an empty row
    t().repetir_linea();
    EXPECT_EQ(filas(), QStringList({"A1 1,00 12,10", "SN 1,00 1,21", "TX 1,00 5,00", "TX 1,00 5,00", ""}));
    // refund a line in the middle: the copy below it, negative, an empty line below the copy
    l().irA(1, ColArticulo);
    t().abonar_linea();
    EXPECT_EQ(filas(),
              QStringList({"A1 1,00 12,10", "A1 -1,00 12,10", "", "SN 1,00 1,21", "TX 1,00 5,00", "TX 1,00 5,00", ""}));
    EXPECT_EQ(l().fila(), 3);
    l().irA(2, ColArticulo);
    t().abonar_linea(); // a refund of a refund is negative too
    EXPECT_EQ(celda(3, ColCantidad), "-1,00");
    // the whole ticket: every sign changes
    t().abonar_ticket();
    QStringList cantidades;
    for (int fila = 1; fila <= l().filas(); ++fila)
        if (!celda(fila, ColArticulo).isEmpty())
            cantidades << celda(fila, ColCantidad);
    EXPECT_EQ(cantidades, QStringList({"-1,00", "1,00", "1,00", "-1,00", "-1,00", "-1,00"}));
    EXPECT_EQ(c->pantalla().importes[8], "0,89");

    // the only line deleted is emptied; repeating an empty first row does nothing
    c->cancelar_edicion();
    c->nuevo_ticket();
    vender("A1");
    t().eliminar_articulo(1);
    t().eliminar_articulo(1);
    EXPECT_EQ(filas(), QStringList({""}));
    t().repetir_linea();
    EXPECT_EQ(filas(), QStringList({""}));
}

TEST_F(LineasTicketTest, AClosedTicketTakesNoLineCommand)
{
    vender("A1");
    c->teclaAbajo(Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(c->pantalla().estado(), "Cerrado");
    const QStringList antes = filas();
    t().nuevo_articulo(false);
    t().repetir_linea();
    t().abonar_linea();
    t().eliminar_articulo(0);
    EXPECT_EQ(filas(), antes);
    Respuestas::encolar(Respuesta::Aceptar);
    t().abonar_ticket();
    EXPECT_EQ(Respuestas::textos(), QStringList({"Imposible hacer abono a un ticket cerrado."}));
    EXPECT_EQ(filas(), antes);
}
