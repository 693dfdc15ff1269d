#include "printing/TicketInmediato.h"
#include "FormatoEnEmpresa.h"
#include "common/FormatoValores.h"
#include "platform/os/Reloj.h"
#include "printing/DispositivosTPV.h"
#include "printing/ImprimirDocumento.h"

#include <QDate>
#include <QRegularExpression>

using print::Operacion;

namespace {

const QString kRazonSocial = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");   // 25 characters
const QString kDependiente = QStringLiteral("Dependiente de nombre largo"); // 27 characters

class TicketInmediatoTest : public FormatoEnEmpresa
{
protected:
    void SetUp() override
    {
        FormatoEnEmpresa::SetUp();
        for (const char* clave : {"TicketInicioDatos", "TicketActivaGrande", "TicketQuitaGrande",
                                  "TicketActivaSubrayado", "TicketQuitaSubrayado", "TicketFinDatos"})
            opcion(clave, QString::number(codigoSecuencia(clave)));
        datosEmpresa({{"Codigo Postal", int32_t(8001)}});
        empresa.insertar("Zonas", {{"Codigo", int32_t(4)}, {"Nombre", "Norte"}});
        empresa.insertar("Clientes", {{"Codigo", int32_t(3)},
                                      {"Razon Social", kRazonSocial},
                                      {"Codigo Postal", int32_t(8001)},
                                      {"Zona", int32_t(4)}});
        empresa.insertar("Dependientes", {{"Codigo", int32_t(2)}, {"Nombre", kDependiente}});
    }
    // One byte per sequence: start 1, large on 2 and off 3, underline on 4 and off 5, end 6.
    static int codigoSecuencia(const QString& clave)
    {
        const QStringList orden = {"TicketInicioDatos",     "TicketActivaGrande",   "TicketQuitaGrande",
                                   "TicketActivaSubrayado", "TicketQuitaSubrayado", "TicketFinDatos"};
        return int(orden.indexOf(clave)) + 1;
    }

    void formatoTicket(int32_t codigo, bool ticket) const
    {
        formato(codigo, "Tickets de Venta", ticket, imagen("logo.png", 20, 10, "PNG"), 0.5f, 0.25f);
        // the last row read is on the first line: the lines below it must not be lost
        elementos(codigo, "Cabecera",
                  {
                      {.campo = "Texto Fijo", .texto = "TICKET", .horizontal = 1, .vertical = 1},
                      {.campo = "Nombre Empresa", .horizontal = 1, .vertical = 2},
                      {.campo = "Razon Social Cliente", .horizontal = 1, .vertical = 3},
                      {.campo = "Zona Cliente", .horizontal = 1, .vertical = 4},
                      {.campo = "Codigo Postal Cliente", .horizontal = 12, .vertical = 4},
                      {.campo = "Nombre Dependiente", .horizontal = 1, .vertical = 5},
                      {.campo = "Numero", .horizontal = 1, .vertical = 6},
                      {.campo = "Cliente", .horizontal = 10, .vertical = 6},
                      {.campo = "Dependiente", .horizontal = 14, .vertical = 6, .alineacion = "Derecha"},
                      {.campo = "Fecha", .horizontal = 1, .vertical = 7},
                      {.campo = "Hora", .horizontal = 12, .vertical = 7},
                      {.campo = "Importe", .horizontal = 5, .vertical = 8}, // no field of this header
                      {.campo = "Texto Fijo", .texto = "FIN", .horizontal = 10, .vertical = 1, .tamano = 11},
                  });
        elementos(
            codigo, "Detalle",
            {
                {.campo = "Cantidad", .horizontal = 6, .alineacion = "Derecha"},
                {.campo = "Descripcion", .horizontal = 8},
                {.campo = "Importe", .horizontal = 40, .alineacion = "Derecha"},
                // gives no text, but its font and attributes are the whole line's
                {.campo = "Nada", .horizontal = 1, .fuente = "Arial", .tamano = 11, .negrita = true, .subrayado = true},
            });
    }

    // The header's lines for customer 3 and sales person 2, the time written "HH".
    static QStringList LineasCabecera(bool ticket)
    {
        return {"TICKET   FIN",
                "Empresa de Prueba",
                ticket ? kRazonSocial.left(20) : kRazonSocial,
                "4 - Norte  08001",
                ticket ? kDependiente.left(20) : kDependiente,
                "T-0001   3   2",
                Formato(db::Variant(os::Hoy())) + " HH",
                "    "};
    }
    static QByteArray SinHora(const QByteArray& bytes)
    {
        QString s = QString::fromLatin1(bytes);
        s.replace(QRegularExpression("\\d\\d:\\d\\d:\\d\\d"), "HH");
        return s.toLatin1();
    }
    static QStringList SinHora(QStringList textos)
    {
        for (QString& t : textos)
            t.replace(QRegularExpression("\\d\\d:\\d\\d:\\d\\d"), "HH");
        return textos;
    }
};

} // namespace

TEST_F(TicketInmediatoTest, TheHeaderSendsEveryLineOfItsGridOnTheRouteOfTheModel)
{
    const struct
    {
        bool ticket;
        const char* modelo;
        const char* puerto; // none on the Windows route
        const char* logoEn; // the printer that gets the logo, or none
    } casos[] = {
        {true, "BPM", "COM 2", nullptr},
        {true, "BPM", "LPT1", nullptr},
        {false, "BPM", "LPT1", "Grabadora"}, // not a ticket format: the logo on the current printer, text on the port
        {true, "[Windows]. Tiquetera en USB001", nullptr, "Tiquetera"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.modelo << " " << (c.puerto ? c.puerto : "") << " " << c.ticket);
        empresa.bd().execute("DELETE FROM [Formatos Impresion Documentos]");
        empresa.bd().execute("DELETE FROM [Campos Impresion Documentos]");
        formatoTicket(40, c.ticket);
        opcion("TicketModelo", c.modelo);
        opcion("TicketPuerto", c.puerto ? c.puerto : "COM 1");
        print::CurrentPrinter().EndDoc();
        print::SetCurrentPrinter(0);
        grabacion->limpiar();
        Pty* pty = c.puerto ? &puerto(c.puerto) : nullptr;
        ImprimirCabeceraTicket(40, "T-0001", 3, 2);

        const QStringList lineas = LineasCabecera(c.ticket);
        QStringList impresos = grabacion->textos();
        if (c.logoEn) {
            const auto logo = grabacion->de(Operacion::Tipo::Imagen);
            ASSERT_EQ(logo.size(), 1u);
            EXPECT_EQ(logo[0].impresora, c.logoEn);
            EXPECT_EQ(grabacion->operaciones().front().tipo, Operacion::Tipo::Imagen);
        } else {
            EXPECT_TRUE(grabacion->operaciones().empty());
        }
        if (!pty) {
            EXPECT_EQ(SinHora(impresos), lineas);
            for (const Operacion& op : grabacion->operaciones())
                EXPECT_EQ(op.impresora, "Tiquetera");
            EXPECT_EQ(grabacion->de(Operacion::Tipo::Texto)[0].fuente,
                      (print::Fuente{"Courier New", 11, false, false, false})); // the last row of line 1
            continue;
        }
        const bool serie = QString(c.puerto).startsWith("COM");
        const QByteArray fin = serie ? "\n\r" : "\r\n";
        QByteArray esperado = "\x01"; // the start sequence, on either port
        for (int i = 0; i < lineas.size(); ++i)
            esperado += (i == 0 ? "\x02" + lineas[i].toLatin1() + "\x03" : lineas[i].toLatin1()) + fin;
        if (serie)
            esperado += "\x06";
        EXPECT_EQ(SinHora(pty->leer(esperado.size())), esperado);
        EXPECT_FALSE(tpv::comImpresora().PortOpen());
    }
}

TEST_F(TicketInmediatoTest, ACustomerAndASalesPersonThatDoNotExistGiveEmptyLookups)
{
    formatoTicket(40, true);
    opcion("TicketPuerto", "LPT1");
    Pty& lpt1 = puerto("LPT1");
    ImprimirCabeceraTicket(40, "", 99, 0);
    QStringList lineas = LineasCabecera(true);
    lineas[2] = "";
    lineas[3] = QString::fromUtf8(" -  ¡¡ NO EXISTE !! "); // the postal code "00000" finds no room after it
    lineas[4] = "";
    lineas[5] = QString(9, ' ') + "99  0"; // an empty number, then the codes
    QByteArray esperado = "\x01\x02" + lineas[0].toLatin1() + "\x03\r\n";
    for (int i = 1; i < lineas.size(); ++i)
        esperado += lineas[i].toLatin1() + "\r\n";
    EXPECT_EQ(SinHora(lpt1.leer(esperado.size())), esperado);
}

TEST_F(TicketInmediatoTest, EachLineIsComposedAndFramedOnItsOwnInTheAttributesOfTheLastDetailRow)
{
    formatoTicket(40, true);
    formato(41, "Tickets de Venta", true); // a format without detail rows
    const QString linea = " 2,000 PAN" + QString(26, ' ') + "1,20";
    const QString descuento = "5", importe = "1,20";
    const auto imprimir = [&] {
        ImprimirLineaTicket(99, "A1", "PAN", "2,000", "0,60", descuento, importe); // no such format
        ImprimirLineaTicket(41, "A1", "PAN", "2,000", "0,60", descuento, importe); // nothing to print
        ImprimirLineaTicket(40, "A1", "PAN", "2,000", "0,60", descuento, importe);
        ImprimirLineaTicket(40, "A2", "SAL", "1", "0,50", descuento, "0,50");
    };
    const QString linea2 = "     1 SAL" + QString(26, ' ') + "0,50";
    const struct
    {
        const char* puerto;
        QByteArray bytes;
    } puertos[] = {
        {"COM 3", "\x01\x04\x02" + linea.toLatin1() + "\x03\x05\n\r\x06" + "\x01\x04\x02" + linea2.toLatin1() +
                      "\x03\x05\n\r\x06"},
        {"LPT1", "\x01\x04\x02" + linea.toLatin1() + "\x03\x05\r\n\x01\x04\x02" + linea2.toLatin1() + "\x03\x05\r\n"},
    };
    for (const auto& p : puertos) {
        SCOPED_TRACE(p.puerto);
        opcion("TicketPuerto", p.puerto);
        Pty& pty = puerto(p.puerto);
        imprimir();
        EXPECT_EQ(pty.leer(p.bytes.size()), p.bytes);
        EXPECT_FALSE(tpv::comImpresora().PortOpen());
    }
    EXPECT_EQ(descuento, "5");
    EXPECT_EQ(importe, "1,20");

    // a "[Windows]" model prints each line on that printer, in the last row's font
    opcion("TicketModelo", "[Windows]. Tiquetera en USB001");
    imprimir();
    const auto textos = grabacion->de(Operacion::Tipo::Texto);
    ASSERT_EQ(textos.size(), 2u);
    for (const Operacion& op : textos) {
        EXPECT_EQ(op.impresora, "Tiquetera");
        EXPECT_EQ(op.fuente, (print::Fuente{"Arial", 11, true, false, true}));
    }
    EXPECT_EQ(textos[0].texto, linea);
    EXPECT_EQ(textos[1].texto, linea2);
    EXPECT_LT(textos[0].desde.y(), textos[1].desde.y()); // the next line prints under it
    EXPECT_EQ(grabacion->documentosTerminados(), 0);     // the footer ends the document

    // a model whose printer is no longer installed prints nothing and shows nothing
    grabacion->limpiar();
    opcion("TicketModelo", "[Windows]. Otra en LPT2:");
    imprimir();
    ImprimirCabeceraTicket(40, "T-0001", 3, 2);
    for (const Operacion& op : grabacion->operaciones()) // not even the logo, on whichever printer
        ADD_FAILURE() << op.impresora.toStdString() << " got an operation of kind " << int(op.tipo);
    EXPECT_TRUE(dlg::Respuestas::mostrados().isEmpty());
}

// The ready 40-column ticket has the description first, left-aligned at column 1: rung up, a line prints as the
// stored ticket prints it.
TEST_F(TicketInmediatoTest, ALineOfTheReadyTicketPrintsAsTheStoredTicketPrintsIt)
{
    formatosDeLaPlantilla();
    opcion("TicketModelo", "BPM");
    opcion("TicketPuerto", "LPT1");
    Pty& lpt1 = puerto("LPT1");
    ImprimirLineaTicket(11, "A1", "Tornillos", "1,00", "12,50", "0,00", "12,50");
    const QByteArray esperado = "\x01" + ("Tornillos" + QString(11, ' ') + "1,00   12,50   12,50").toLatin1() + "\r\n";
    EXPECT_EQ(lpt1.leer(esperado.size()), esperado);
}

// On a "[Windows]" model the ticket printer is made current for the ticket's one document; once the footer has
// ended it, the printer in use before is current again, so that the next office document goes there.
TEST_F(TicketInmediatoTest, TheFooterGivesBackThePrinterTheTicketPrinterTookThePlaceOf)
{
    formatoTicket(40, true);
    elementos(40, "Pie", {{.campo = "Texto Fijo", .texto = "GRACIAS", .horizontal = 1, .vertical = 1}});
    empresa.insertar("Cabecera Tickets de Venta", {{"Numero", int32_t(1)}, {"Forma de Pago", "Efectivo"}});
    opcion("TicketModelo", "[Windows]. Tiquetera en USB001");
    print::SetCurrentPrinter(0);
    grabacion->limpiar();
    ImprimirCabeceraTicket(40, "1", 3, 2);
    ImprimirLineaTicket(40, "A1", "PAN", "2,000", "0,60", "", "1,20");
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Tiquetera");
    EXPECT_EQ(grabacion->documentosTerminados(), 0);
    ASSERT_TRUE(ImprimirDocumento(40, 1, true));
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Grabadora");
    EXPECT_EQ(grabacion->documentosTerminados(), 1) << "header, lines and footer are one document";
    EXPECT_TRUE(grabacion->textos().contains("GRACIAS"));
    for (const Operacion& op : grabacion->operaciones())
        EXPECT_EQ(op.impresora, "Tiquetera");

    // the ticket printer in use from the start stays in use
    grabacion->limpiar();
    print::SetCurrentPrinter(1);
    ImprimirCabeceraTicket(40, "1", 3, 2);
    ASSERT_TRUE(ImprimirDocumento(40, 1, true));
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Tiquetera");
}
