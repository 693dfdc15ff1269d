#include "calculations/TotalDocumento.h"
#include "conversion/EmpresaFacturar.h"
#include "conversion/FacturarAlbaranes.h"
#include "conversion/GenerarDocumento.h"
#include "invoices/ControladorFactura.h"
#include "platform/print/RecordingPrinter.h"
#include "platform/ui/Respuestas.h"
#include "printing/ImprimirDocumento.h"
#include "support/PieImpreso.h"

#include <cmath>

using namespace documentos;
using namespace facturas;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// One figure for one amount: what an editor or the invoicing window shows as Base Imponible, exempt amount, IVA,
// RE, withholding, expenses, freight and TOTAL is what the stored document gives once saved, what its printed copy
// says and what its receipts or payments add up to; and the figures beside the TOTAL add up to it on screen.
class UnaCifraTest : public EmpresaFacturar
{
protected:
    UnaCifraTest() : grabacion(print::UseRecordingPrinters()) {}

    // The concepts of the stored totals, in the order of Mostrados.
    static QStringList Guardados(const QString& tipo, int32_t numero)
    {
        QStringList s;
        for (const char* concepto : {"Base Imponible", "Exento", "Importe IVA", "Importe RE", "Importe Retencion",
                                     "Gastos", "Portes", "Total"})
            s << TotalDocumento(numero, tipo, QString(), concepto);
        return s;
    }
    // Base Imponible, exempt amount, IVA, RE, withholding (0,00 without one), expenses, freight and TOTAL on screen.
    static QStringList Mostrados(const ControladorDocumento& c)
    {
        const auto& i = c.totales().importes;
        return {i[5], i[14], i[6], i[7], i[13].isEmpty() ? QStringLiteral("0,00") : i[13], i[15], i[16], i[8]};
    }
    // The same figures as the totals of the page just printed name them (nothing for 0); the TOTAL is left out.
    QStringList TotalesImpresos() const
    {
        const pruebas::PieLeido pie = pruebas::LeerPie(grabacion->de(print::Operacion::Tipo::Texto));
        QStringList s;
        for (const char* etiqueta :
             {"Base imponible", "Exento", "Total I.V.A.", "Total R.E.", "Retención", "Gastos", "Portes"}) {
            const auto e = pie.totales.find(QString::fromUtf8(etiqueta));
            s << (e == pie.totales.end() ? QString() : e->second);
        }
        return s;
    }
    // Figures without the TOTAL as a page prints them: nothing for 0.
    static QStringList ComoImpresos(QStringList cifras)
    {
        cifras.removeLast();
        for (QString& c : cifras)
            if (ValDoble(c) == 0)
                c.clear();
        return cifras;
    }
    // Whether the figures before the TOTAL (bases, exempt, IVA, RE, withholding, expenses, freight, the last
    // optional) add up to it to the cent, the withholding taken off.
    static void SumanElTotal(const QStringList& cifras, bool conRetencion)
    {
        const auto centimos = [](const QString& t) { return std::llround(ValDoble(t) * 100); };
        long long suma = 0;
        for (int i = 0; i + 1 < cifras.size(); ++i)
            suma += (conRetencion && i == 4 ? -1 : 1) * centimos(cifras[i]);
        EXPECT_EQ(suma, centimos(cifras.back())) << cifras.join(' ').toStdString();
    }

    // The receipts (payments) of an invoice added up, in money format.
    QString sumaRecibos(Lado lado, int32_t factura) const
    {
        const LadoFactura l = LadoFactura::De(lado);
        const QStringList importes =
            filas("SELECT [Importe] FROM [" + l.tablaRecibos + "] WHERE [Factura]=?", {db::Variant(factura)});
        float suma = 0;
        for (const QString& i : importes)
            suma += ValSimple(i);
        return Formato(db::Variant(suma), gTipoMoneda);
    }

    // The texts of the copy printed with the ready A4 format of the kind.
    QStringList impreso(const QString& tipo, int32_t numero) const
    {
        return pruebas::TextosImpresos(*grabacion, tipo, numero);
    }

    // The rows of the tax table and the exempt amount as the editor shows them, each figure as a page prints it
    // (nothing for 0).
    static QStringList FilasEnPantalla(const ControladorDocumento& c)
    {
        const auto impreso = [](const QString& v) { return ValDoble(v) == 0 ? QString() : v; };
        QStringList filas;
        for (const FilaBase& b : c.totales().bases)
            if (b.iva == u"0" && b.re.isEmpty())
                filas << QStringLiteral("Exento ") + impreso(b.base);
            else
                filas << QStringList{impreso(b.base), impreso(b.iva), impreso(b.importeIva), impreso(b.re),
                                     impreso(b.importeRe)}
                             .join(u'|');
        return filas;
    }
    // The same of the copy just printed.
    QStringList FilasImpresas() const
    {
        const pruebas::PieLeido pie = pruebas::LeerPie(grabacion->de(print::Operacion::Tipo::Texto));
        QStringList filas;
        for (const auto& [n, fila] : pie.filas) {
            QStringList celdas;
            for (int c = 0; c < 5; ++c)
                celdas << (fila.count(c) ? fila.at(c) : QString());
            filas << celdas.join(u'|');
        }
        if (const auto e = pie.totales.find(QStringLiteral("Exento")); e != pie.totales.end() && !e->second.isEmpty())
            filas << QStringLiteral("Exento ") + e->second;
        return filas;
    }

    // Saves the invoice on screen and checks the figures it showed against the stored and printed ones and, for a
    // new invoice, the receipts it got.
    void guardarYComparar(ControladorFactura& f, const std::string& caso)
    {
        SCOPED_TRACE(caso);
        const QStringList mostrados = Mostrados(f);
        const Lado lado = f.ladoFactura().lado;
        const int32_t numero = ValLargo(f.campo(0));
        const bool nueva = f.anadiendo();
        SumanElTotal(mostrados, true);
        ASSERT_EQ(f.guardar(), ResultadoGuardar::Guardado);
        EXPECT_EQ(Guardados(Tipo(lado), numero), mostrados);
        EXPECT_TRUE(impreso(Tipo(lado), numero).contains(mostrados.back())) << mostrados.back().toStdString();
        EXPECT_EQ(TotalesImpresos(), ComoImpresos(mostrados)) << "the totals on screen are those on paper";
        const QStringList filas = FilasEnPantalla(f);
        EXPECT_FALSE(filas.isEmpty());
        EXPECT_EQ(FilasImpresas(), filas) << "the tax rows on screen are those on paper";
        // a stored invoice keeps the receipts it got when it was created
        if (nueva) {
            EXPECT_EQ(sumaRecibos(lado, numero), Formato(db::Variant(ValSimple(mostrados.back())), gTipoMoneda));
        }
        EXPECT_EQ(Mostrados(f), mostrados) << "shown again as stored";
    }

    std::shared_ptr<print::Grabacion> grabacion;
};

struct Caso
{
    const char* caso;
    Lado lado;
    int32_t tercero;
    std::vector<lineas_prueba::L> lineas;
    std::vector<std::pair<int, const char*>> campos; // fields typed after the lines, in order
};

} // namespace

TEST_F(UnaCifraTest, WhatAnInvoiceEditorShowsIsWhatIsStoredPrintedAndCollected)
{
    const Caso casos[] = {
        {"three IVA rates with RE, a line discount, 2,5 % prompt payment, 15 % withheld",
         Lado::Venta,
         1,
         {{"A1", "3", "12,35", "5", "21", "5,2"},
          {"A2", "7", "3,17", "0", "10", "1,4"},
          {"", "2", "8,99", "0", "4", "0,5"}},
         {{20, "2,5"}, {27, "15"}}},
        {"prompt payment typed as an amount",
         Lado::Venta,
         2,
         {{"", "3", "33,33", "0", "21"}, {"", "1", "17,77", "0", "10"}},
         {{21, "3,33"}}},
        {"a line with RE and no IVA, withheld",
         Lado::Venta,
         1,
         {{"", "1", "100", "0", "21", "5,2"}, {"", "1", "50", "0", "0", "4"}},
         {{27, "10"}}},
        {"16 and 18 % sharing RE 4 % and an exempt line, 2 % prompt payment",
         Lado::Venta,
         1,
         {{"", "3", "3,33", "0", "16", "4"}, {"", "1", "9,99", "0", "18", "4"}, {"", "1", "7", "0", "0", "0"}},
         {{20, "2"}}},
        {"a purchase with prompt payment on three rates",
         Lado::Compra,
         1,
         {{"", "3", "12,35", "5", "21"}, {"", "7", "3,17", "0", "10"}, {"", "2", "8,99", "0", "4"}},
         {{20, "3,5"}}},
    };
    for (const Caso& c : casos) {
        auto f = abrir(c.lado);
        nueva(*f, c.tercero, c.lineas);
        campo(*f, 8, "7");
        for (const auto& [indice, texto] : c.campos)
            campo(*f, indice, texto);
        guardarYComparar(*f, c.caso);
    }
}

TEST_F(UnaCifraTest, TheChargesOfAStoredInvoiceCountOnScreenAsTheyDoStored)
{
    // an invoice made from a quote keeps its expenses and freight, which the editor shows beside its TOTAL
    documento("Presupuestos de Venta", 4,
              {{1, {"A1", "3", "12,35", "0", "21", "5,2"}}, {2, {"", "2", "7,49", "0", "0", "0"}}}, 1, 7);
    ASSERT_EQ(conversion::GenerarDocumento("Presupuestos de Venta", 4, "Facturas de Venta", 0).resultado,
              conversion::ResultadoGeneracion::Generado);
    EXPECT_EQ(sumaRecibos(Lado::Venta, 1), TotalDocumento(1, "Facturas de Venta", QString(), "Total"));
    auto f = abrir(Lado::Venta);
    f->mostrarNumero("1");
    const QStringList mostrados = Mostrados(*f);
    EXPECT_EQ(mostrados, Guardados("Facturas de Venta", 1));
    EXPECT_EQ(mostrados[1], "14,68") << "the exempt line less the 2 % prompt payment";
    EXPECT_EQ(mostrados[5], "3,00");
    EXPECT_EQ(mostrados[6], "4,00");
    campo(*f, 27, "15");
    guardarYComparar(*f, "withheld afterwards");
}

TEST_F(UnaCifraTest, NotesWithTheirOwnPromptPaymentAreTheSameFigureEverywhere)
{
    for (Lado lado : {Lado::Venta, Lado::Compra}) {
        SCOPED_TRACE(lado == Lado::Venta ? "sales" : "purchases");
        const QString tipoNotas = TipoNotas(lado);
        nota(lado, 31, 1, {{"A1", "3", "12,35", "5", "21", "5,2"}, {"A2", "7", "3,17", "0", "10", "1,4"}});
        nota(lado, 32, 1,
             {{"", "2", "8,99", "0", "4", "0,5"}, {"A1", "1", "33,33", "0", "21", "5,2"}, {"", "3", "2,15", "0", "0"}});
        empresa->bd().execute("UPDATE [Cabecera " + tipoNotas +
                              "] SET [Descuento PP]=2.5, [Gastos]=4 WHERE [Numero]=31");
        empresa->bd().execute("UPDATE [Cabecera " + tipoNotas + "] SET [Descuento PP]=1 WHERE [Numero]=32");

        // at 2,5 % and 1 % they make two invoices: the window shows what the two add up to
        auto c = facturar(lado);
        preparar(*c, 1);
        elegir(*c, {31, 32});
        ASSERT_EQ(c->facturasPrevistas().size(), 2u);
        const int32_t primera = ValLargo(c->campo(0));
        const QStringList mostrados = {c->importe(3),  c->importe(14), c->importe(4), c->importe(5),
                                       c->importe(15), c->importe(16), c->importe(8)};
        EXPECT_NE(ValDoble(mostrados[1]), 0) << "the exempt line";
        SumanElTotal(mostrados, false);
        Respuestas::encolar(Respuesta::Si);                                            // invoiced apart
        Respuestas::encolar(lado == Lado::Venta ? Respuesta::No : Respuesta::Aceptar); // printing: not now
        ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
        double sumas[7] = {};
        for (int32_t n : {primera, primera + 1}) {
            QStringList guardados = Guardados(Tipo(lado), n);
            const QStringList conRetencion = guardados;
            guardados.removeAt(4); // no withholding in the invoicing window
            for (int i = 0; i < 7; ++i)
                sumas[i] += ValDoble(guardados[i]);
            const QString total = guardados.back();
            EXPECT_EQ(sumaRecibos(lado, n), total);
            EXPECT_TRUE(impreso(Tipo(lado), n).contains(total)) << total.toStdString();
            EXPECT_EQ(TotalesImpresos(), ComoImpresos(conRetencion));

            // the invoice editor shows each invoice with the same figures
            auto f = abrir(lado);
            f->mostrarNumero(QString::number(n));
            QStringList enEditor = Mostrados(*f);
            enEditor.removeAt(4);
            EXPECT_EQ(enEditor, guardados);
        }
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(Formato(db::Variant(sumas[i]), gTipoMoneda), mostrados[i]) << i;
    }
}

TEST_F(UnaCifraTest, ADeliveryNoteShowsWhatItsInvoiceWillCollect)
{
    ControladorDocumento c("Albaranes de Venta", Lado::Venta);
    c.cargar();
    c.anadir();
    c.cambiarCampo(1, "31-01-2024");
    c.cambiarCampo(4, "1");
    c.ponerNombre(4, "García");
    c.campoDejado(4);
    lineas_prueba::EnPantalla(c, {{"A1", "3", "12,35", "5", "21", "5,2"},
                                  {"A2", "7", "3,17", "0", "10", "1,4"},
                                  {"", "2", "8,99", "0", "4", "0,5"}});
    c.cambiarCampo(8, "7");
    c.cambiarCampo(20, "2,5");
    c.campoDejado(20);
    const QStringList mostrados = Mostrados(c);
    ASSERT_EQ(c.guardar(), ResultadoGuardar::Guardado);
    EXPECT_EQ(Guardados("Albaranes de Venta", 1), mostrados);
    ASSERT_EQ(conversion::GenerarDocumento("Albaranes de Venta", 1, "Facturas de Venta", 0).resultado,
              conversion::ResultadoGeneracion::Generado);
    EXPECT_EQ(TotalDocumento(1, "Facturas de Venta", QString(), "Total"), mostrados.back());
    EXPECT_EQ(sumaRecibos(Lado::Venta, 1), mostrados.back());
}

// An invoice of 100 000 or more: the editor, TotalDocumento (the listings), the page, the printed copy and its
// receipts all have the TOTAL it has always had, the single to its seven significant digits, never the cents the
// single holds beyond them.
TEST_F(UnaCifraTest, ALargeInvoiceHasTheTotalItAlwaysHadEverywhere)
{
    const struct
    {
        Caso caso;
        const char* total;
    } casos[] = {
        {{"102.988,04 in single precision", Lado::Venta, 1, {{"", "1", "86851,1", "0", "21"}}, {}}, "102.988,00"},
        {{"two rates and an exempt line",
          Lado::Venta,
          1,
          {{"", "3", "31134,98", "0", "21"}, {"", "2", "9,82", "0", "0"}, {"", "1", "0,07", "0", "10"}},
          {}},
         "110.778,90"},
        {{"beyond 131 072, RE, prompt payment and withholding",
          Lado::Venta,
          1,
          {{"", "12", "14567,33", "5", "21", "5,2"}, {"", "7", "3333,33", "0", "10", "1,4"}},
          {{20, "2"}, {27, "15"}}},
         "203.017,30"},
        {{"over a million", Lado::Venta, 2, {{"", "3", "412345,67", "0", "21"}, {"", "-1", "777,77", "0", "21"}}, {}},
         "1.495.873,00"},
        {{"a purchase of some 250 000", Lado::Compra, 1, {{"", "1", "206611,57", "0", "21"}}, {{20, "1"}}},
         "247.500,00"},
    };
    for (const auto& c : casos) {
        auto f = abrir(c.caso.lado);
        nueva(*f, c.caso.tercero, c.caso.lineas);
        campo(*f, 8, "7");
        for (const auto& [indice, texto] : c.caso.campos)
            campo(*f, indice, texto);
        EXPECT_EQ(f->totales().importes[8], c.total) << c.caso.caso;
        EXPECT_EQ(f->sumaPlazos().suma, c.total) << c.caso.caso;
        guardarYComparar(*f, c.caso.caso);
        TotalesDocumento t;
        CalcularTotalesDocumento(ValLargo(f->campo(0)), Tipo(c.caso.lado), t, false, QString(), false);
        EXPECT_EQ(Formato(db::Variant(t.pie.total), gTipoMoneda), c.total) << c.caso.caso;
    }
}

// A bar code read into the quantity cell, or a price or a rate no document can hold: the totals come at once, the
// refusal is said, the cell gets back the value it had and nothing of it is saved; a stored invoice that holds such
// an amount shows no totals and is not saved.
TEST_F(UnaCifraTest, AnAmountNoDocumentCanHoldIsRefusedInItsCell)
{
    const QString rechazo = "El importe es demasiado grande para un documento: no puede pasar de 10.000.000,00.";
    const struct
    {
        const char* caso;
        int columna;
        const char* tecleado;
        bool alGuardar; // the save takes the open editor
    } casos[] = {
        {"a 14-digit bar code as the quantity", ColCantidad, "84123456789012", false},
        {"a 13-digit one", ColCantidad, "8412345678901", false},
        {"a price of 14 digits", ColPrecio, "99999999999999", false},
        {"an IVA rate of 14 digits", ColIVA, "99999999999999", false},
        {"a bar code the save takes", ColCantidad, "8412345678901", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto f = abrir(Lado::Venta);
        nueva(*f, 1, {{"", "2", "99,99", "0", "21"}});
        campo(*f, 8, "7");
        const QStringList antes = Mostrados(*f);
        LineasDocumento& l = f->lineas();
        const QString celda = l.celda(1, c.columna);
        l.irA(1, c.columna);
        l.teclaRejilla(QChar(u'8').unicode());
        l.escribirEditor(c.tecleado);
        Respuestas::encolar(Respuesta::Aceptar);
        if (c.alGuardar) {
            EXPECT_EQ(f->guardar(), ResultadoGuardar::Rechazado);
        } else {
            l.tecla_editor(kTeclaIntro);
        }
        EXPECT_EQ(Respuestas::textos(), QStringList{rechazo});
        Respuestas::limpiar();
        EXPECT_EQ(l.celda(1, c.columna), celda);
        EXPECT_EQ(Mostrados(*f), antes);
        EXPECT_EQ(f->guardar(), ResultadoGuardar::Guardado);
        EXPECT_EQ(TotalDocumento(ValLargo(f->campo(0)), "Facturas de Venta", QString(), "Total"), antes.back());
    }

    // an invoice stored with such a quantity says so each time it is shown (the editor opens on it, the last one),
    // not at each computation, and again when it is to be saved
    guardada(Lado::Venta, 20, 1, {{"", "12345678901234", "1000", "0", "21"}});
    Respuestas::encolar(Respuesta::Aceptar);
    auto f = abrir(Lado::Venta);
    Respuestas::encolar(Respuesta::Aceptar);
    f->mostrarNumero("20");
    EXPECT_TRUE(f->totales().fueraDeLimite);
    EXPECT_EQ(f->totales().importes[8], "");
    f->calcular_totales();
    f->cambiarCampo(5, "Revisada");
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_EQ(f->guardar(), ResultadoGuardar::Rechazado);
    EXPECT_EQ(Respuestas::textos(), (QStringList{rechazo, rechazo, rechazo}));
}

// A withholding that takes the TOTAL under the size its net sum is written to: the net sum goes into the TOTAL to the
// step the TOTAL is written to, not to its own (the euro from 1 000 000, ten cents from 100 000). The invoice of 12
// receipts with 19 % withheld came to 977.063,50 with a Suma of 1.088.683,99, 48 cents over its lines (1.088.683,51),
// its net sum taken to the euro; its exact TOTAL is 977.063,05, and the single-precision computation gives 977.063,00.
// The editor, the stored invoice, the printed copy and its receipts all say so, the page adding up to it.
TEST_F(UnaCifraTest, AWithholdingThatTakesTheTotalUnderItsNetSumsSizeKeepsItsLastFigures)
{
    const std::vector<L> doce = {{"", "12", "68830,82", "5", "4"}, {"", "6,7", "45374,95", "0", "21"}};
    const std::vector<L> abono = {{"", "-12", "68830,82", "5", "4"}, {"", "-6,7", "45374,95", "0", "21"}};
    const struct
    {
        Caso caso;
        const char* total;
        const char* suma; // the page's Suma
    } casos[] = {
        {{"12 receipts, 19 % withheld", Lado::Venta, 2, doce, {{8, "5"}, {27, "19"}}}, "977.063,00", "1.088.683,49"},
        {{"its credit invoice", Lado::Venta, 2, abono, {{8, "5"}, {27, "19"}}}, "-977.063,00", "-1.088.683,49"},
        // the net sum 111.072,38 went in as 111.072,40: 91.411,55; exact 91.411,53
        {{"at 131 072 and an exempt return, 19 % withheld",
          Lado::Venta,
          2,
          {{"", "2", "65536,19", "0", "4"}, {"", "-1", "20000", "0", "0"}},
          {{27, "19"}}},
         "91.411,53",
         "111.072,38"},
        // the net sum 108.696,63 went in as 108.696,60: 96.739,97; exact 96.740,01, the withholding of the single
        // 16.304,50
        {{"under 100 000, 15 % withheld", Lado::Venta, 2, {{"", "3", "36232,21", "0", "4"}}, {{27, "15"}}},
         "96.740,00",
         "108.696,63"},
        // no withholding: the net sum and the TOTAL are written to the same step, as they always were
        {{"over a million without withholding", Lado::Venta, 2, {{"", "3", "412345,67", "0", "21"}}, {}},
         "1.496.815,00",
         "1.237.037,20"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso.caso);
        auto f = abrir(c.caso.lado);
        nueva(*f, c.caso.tercero, c.caso.lineas);
        campo(*f, 8, "7");
        for (const auto& [indice, texto] : c.caso.campos)
            campo(*f, indice, texto);
        EXPECT_EQ(f->totales().importes[8], c.total);
        EXPECT_EQ(f->sumaPlazos().suma, c.total);
        const int32_t numero = ValLargo(f->campo(0));
        guardarYComparar(*f, c.caso.caso);
        EXPECT_EQ(TotalDocumento(numero, "Facturas de Venta", QString(), "Suma"), c.suma);
        const pruebas::PieLeido pie = pruebas::LeerPie(grabacion->de(print::Operacion::Tipo::Texto));
        EXPECT_EQ(pie.totales.count("Suma") ? pie.totales.at("Suma") : QString(), c.suma);
    }
    const LadoFactura venta = LadoFactura::De(Lado::Venta);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM [" + venta.tablaRecibos + "] WHERE [Factura]=1"), QStringList{"12"});
}

// A price typed into the invoice editor is kept as typed rounded once to what the cell shows: 969494,74 is 969.494,70,
// where the single nearest it (969494,75) was written 969.494,80.
TEST_F(UnaCifraTest, ATypedPriceIsRoundedOnceFromWhatWasTyped)
{
    const struct
    {
        const char* tecleado;
        const char* precio;
    } casos[] = {
        {"969494,74", "969.494,70"}, {"969494,75", "969.494,80"}, {"-969494,74", "-969.494,70"},
        {"131072,05", "131.072,10"}, {"99999,99", "99.999,99"},   {"1234567,49", "1.234.567,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        auto f = abrir(Lado::Venta);
        nueva(*f, 1, {{"", "1", "1", "0", "21"}});
        LineasDocumento& l = f->lineas();
        l.irA(1, ColPrecio);
        l.teclaRejilla(QChar(u'9').unicode());
        l.escribirEditor(c.tecleado);
        l.tecla_editor(kTeclaIntro);
        EXPECT_EQ(l.celda(1, ColPrecio), c.precio);
        campo(*f, 8, "7");
        const int32_t numero = ValLargo(f->campo(0));
        ASSERT_EQ(f->guardar(), ResultadoGuardar::Guardado);
        db::Recordset guardada =
            empresa->bd().openRecordset("SELECT [Precio] FROM [Lineas Facturas de Venta] WHERE [Numero]=?",
                                        db::TipoRecordset::Snapshot, {db::Variant(numero)});
        EXPECT_EQ(Formato(guardada.field(0), gTipoMoneda), c.precio);
    }
}
