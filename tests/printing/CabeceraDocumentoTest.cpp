/*
 * Checks the header a document format prints: place, font and colour on a page, bytes on a ticket
 * port. The fixture fills a test company with a zone, a customer and an invoice; a test adds a
 * format and its elements, calls ImprimirCabeceraDocumento with the format code and record number,
 * and compares what the recorded printer or the pseudo terminal behind a port received. Page
 * number and currency are globals, so they must be set before a call. The last tests cover amounts
 * in words, the greatest line of a section, and price times hours.
 */
#include "printing/CabeceraDocumento.h"
#include "FormatoEnEmpresa.h"
#include "common/ImporteEnLetras.h"
#include "printing/DispositivosTPV.h"
#include "printing/ImpresionFormato.h"
#include "support/PieImpreso.h"

#include <QDate>

using print::Operacion;

namespace {

// Longer than the 20 characters a ticket takes from this field, so one name shows both results:
// whole on a page, cut on a ticket.
const QString kRazonSocial = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");        // 25 characters
// The single space is the one place to break, so the wrap gives 61 characters, with the space kept
// at the end, and then 15.
const QString kMemo = QString(60, 'b') + QStringLiteral(" ") + QString(15, 'x'); // 76 characters

class CabeceraDocumentoTest : public FormatoEnEmpresa
{
protected:
    void SetUp() override
    {
        FormatoEnEmpresa::SetUp();
        // Stored as a number, the code has lost its leading zero; the header is expected to pad it
        // back to 08001.
        datosEmpresa({{"Domicilio", "Calle Mayor 1"}, {"Codigo Postal", int32_t(8001)}});
        empresa.insertar("Zonas", {{"Codigo", int32_t(4)}, {"Nombre", "Norte"}});
        empresa.insertar("Clientes", {{"Codigo", int32_t(3)},
                                      {"Razon Social", kRazonSocial},
                                      {"Codigo Postal", int32_t(8001)},
                                      {"Zona", int32_t(4)}});
        // The invoice holds just the customer's number, so an element such as Razon Social Cliente
        // has to follow Cliente = 3 to the row above.
        empresa.insertar(
            "Cabecera Facturas de Venta",
            {{"Numero", int32_t(7)}, {"Fecha", QDate(2005, 5, 3)}, {"Cliente", int32_t(3)}, {"Observaciones", kMemo}});
    }

    // The header of an invoice on a printer of the system: texts in their fonts and colours, a line, a filled
    // box, a record column, a memo that wraps and a right-aligned number.
    void formatoFactura(int32_t codigo, const QString& logo) const
    {
        // false makes this a page format, whose positions are centimetres; a ticket format passes
        // true and counts columns and lines instead. The last two numbers place the logo's corner.
        formato(codigo, "Facturas de Venta", false, logo, 1.5f, 0.5f);
        // Elements without a font or size are expected in Courier New 8. The order matters:
        // Comparar matches by index, and Numero must stay last because the test measures with the
        // font it leaves on the printer.
        elementos(
            codigo, "Cabecera",
            {
                {.campo = "Texto Fijo",
                 .texto = "FACTURA",
                 .horizontal = 2,
                 .vertical = 1,
                 .fuente = "Arial",
                 .tamano = 14,
                 .negrita = true,
                 .color = "Rojo"},
                {.campo = "Nombre Empresa",
                 .horizontal = 2,
                 .vertical = 2,
                 .fuente = "Times New Roman",
                 .tamano = 10,
                 .cursiva = true,
                 .color = "Azul Claro"},
                {.campo = "Codigo Postal Empresa", .horizontal = 2, .vertical = 2.5},
                {.campo = "Razon Social Cliente", .horizontal = 10, .vertical = 3, .tamano = 9, .subrayado = true},
                {.campo = "Codigo Postal Cliente", .horizontal = 10, .vertical = 3.5},
                {.campo = "Línea",
                 .horizontal = 1,
                 .vertical = 5,
                 .color = "Verde",
                 .finHorizontal = 19,
                 .finVertical = 5},
                {.campo = "Cuadro Sombreado",
                 .horizontal = 1,
                 .vertical = 6,
                 .color = "Gris",
                 .finHorizontal = 5,
                 .finVertical = 7},
                {.campo = "Fecha", .horizontal = 12, .vertical = 6},
                {.campo = "Numero Pagina", .horizontal = 18, .vertical = 1},
                {.campo = "Observaciones", .horizontal = 2, .vertical = 8, .tamano = 10},
                {.campo = "Numero", .horizontal = 18, .vertical = 2, .alineacion = "Derecha", .tamano = 12},
            });
    }
};

// One expected drawing operation. hasta counts for lines and boxes, texto and fuente for texts,
// and an image is compared by type and start alone, so members that do not apply can keep their
// defaults.
struct Esperada
{
    Operacion::Tipo tipo;
    QPointF desde;
    QString texto;
    print::Fuente fuente{};
    QColor color = Qt::black;
    QPointF hasta{};
};

void Comparar(const std::vector<Operacion>& ops, const std::vector<Esperada>& esperadas)
{
    // A failed ASSERT leaves this helper alone, not the calling test. It keeps the loop from
    // indexing past the end of the shorter list.
    ASSERT_EQ(ops.size(), esperadas.size());
    for (size_t i = 0; i < ops.size(); ++i) {
        const Operacion& o = ops[i];
        const Esperada& e = esperadas[i];
        SCOPED_TRACE(testing::Message() << "operation " << i << " " << e.texto.toStdString());
        EXPECT_EQ(o.tipo, e.tipo);
        EXPECT_TRUE(Cerca(o.desde, e.desde)) << o.desde.x() << "," << o.desde.y();
        if (e.tipo == Operacion::Tipo::Imagen)
            continue;
        EXPECT_EQ(o.color, e.color);
        if (e.tipo == Operacion::Tipo::Texto) {
            EXPECT_EQ(o.texto, e.texto);
            EXPECT_EQ(o.fuente, e.fuente);
        } else {
            EXPECT_TRUE(Cerca(o.hasta, e.hasta)) << o.hasta.x() << "," << o.hasta.y();
        }
    }
}

} // namespace

TEST_F(CabeceraDocumentoTest, AnInvoiceHeaderPrintsItsLogoThenEveryElementAtItsPlaceInItsFontAndColour)
{
    const QString logo = imagen("logo.bmp", 96, 48, "BMP");
    formatoFactura(10, logo);
    // The element Numero Pagina prints this global, which is why the text 2 is expected below.
    gNumeroPagina = 2;
    ImprimirCabeceraDocumento(10, 7, false);

    // Measure after printing, not before: TextWidth uses the current font, by now the 12 point one
    // of Numero. Right-aligned text starts 1.1 times its width left of its position, so a digit
    // 0.2 wide would start at 17.78.
    print::Printer& p = print::CurrentPrinter();
    const double xNumero = 18 - 1.1 * p.TextWidth("7"); // the last element's font is still on the printer
    // The line step grows with the memo's font size, here 10: 280 / 567 is about 0.494, so the
    // second line starts near 8.494.
    const double pasoMemo = float(10 * 28.0 / 567.0);
    using T = Operacion::Tipo;
    Comparar(
        grabacion->operaciones(),
        {
            {T::Imagen, {1.5, 0.5}, {}},
            {T::Texto, {2, 1}, "FACTURA", {"Arial", 14, true, false, false}, QColor(128, 0, 0)},
            {T::Texto, {2, 2}, "Empresa de Prueba", {"Times New Roman", 10, false, true, false}, QColor(0, 0, 255)},
            {T::Texto, {2, 2.5}, "08001", {"Courier New", 8, false, false, false}},
            {T::Texto, {10, 3}, kRazonSocial, {"Courier New", 9, false, false, true}}, // whole on a printer
            {T::Texto, {10, 3.5}, "08001", {"Courier New", 8, false, false, false}},
            {T::Linea, {1, 5}, {}, {}, QColor(0, 128, 0), {19, 5}},
            {T::CuadroRelleno, {1, 6}, {}, {}, QColor(128, 128, 128), {5, 7}},
            {T::Texto, {12, 6}, "03-05-2005", {"Courier New", 8, false, false, false}},
            {T::Texto, {18, 1}, "2", {"Courier New", 8, false, false, false}},
            {T::Texto, {2, 8}, QString(60, 'b') + " ", {"Courier New", 10, false, false, false}},
            {T::Texto, {2, 8 + pasoMemo}, QString(15, 'x'), {"Courier New", 10, false, false, false}},
            {T::Texto, {xNumero, 2}, "7", {"Courier New", 12, false, false, false}},
        });
    // the picture is drawn at its own size, one pixel being 1/96 inch
    const Operacion logoOp = grabacion->operaciones().front();
    EXPECT_EQ(logoOp.pixeles, QSize(96, 48));
    // 96 by 48 pixels are 1 by 0.5 inch, or 2.54 by 1.27 cm, which puts the far corner at 4.04,
    // 1.77.
    EXPECT_TRUE(Cerca(logoOp.hasta, QPointF(1.5 + 2.54, 0.5 + 1.27)));
    EXPECT_EQ(grabacion->documentosTerminados(), 0); // the page stays open for the print engine
}

// Neither the logo file nor invoice 999 exists, and the header must carry on without them. Fixed
// text, company data, line and box remain; the invoice and customer fields drop out, and so does
// the page number.
TEST_F(CabeceraDocumentoTest, WithoutTheRecordOrTheLogoFileTheElementsThatNeedNeitherStillPrint)
{
    formatoFactura(10, QDir(empresa.carpeta()).filePath("no existe.bmp"));
    ImprimirCabeceraDocumento(10, 999, false);
    EXPECT_TRUE(grabacion->de(Operacion::Tipo::Imagen).empty());
    // the customer lookups read an empty key: no name and no postal code
    EXPECT_EQ(grabacion->textos(), QStringList({"FACTURA", "Empresa de Prueba", "08001"}));
    EXPECT_EQ(grabacion->de(Operacion::Tipo::Linea).size(), 1u);
    EXPECT_EQ(grabacion->de(Operacion::Tipo::CuadroRelleno).size(), 1u);

    // a format that does not exist prints nothing; a format without header elements only its logo
    grabacion->limpiar();
    ImprimirCabeceraDocumento(11, 7, false);
    EXPECT_TRUE(grabacion->operaciones().empty());
    formato(12, "Facturas de Venta", false, imagen("logo.png", 10, 10, "PNG"), 3, 4);
    ImprimirCabeceraDocumento(12, 7, false);
    ASSERT_EQ(grabacion->operaciones().size(), 1u);
    EXPECT_EQ(grabacion->operaciones()[0].tipo, Operacion::Tipo::Imagen);
    EXPECT_TRUE(Cerca(grabacion->operaciones()[0].desde, {3, 4}));
    EXPECT_TRUE(dlg::Respuestas::mostrados().isEmpty());
}

TEST_F(CabeceraDocumentoTest, OnlyTheKindsAFormatPrintsFindTheirRecordAndACampoIsOnlyEverAFieldName)
{
    // The receipt has the same number as the invoice, so the printed text tells which of the two
    // tables was read.
    empresa.insertar("Recibos de Clientes",
                     {{"Numero Recibo", int32_t(7)}, {"Vencimiento", QDate(2005, 6, 1)}, {"Estado", "Pendiente"}});
    // The trailing 1 is the page number. It shows that the record was found, whereas for a kind
    // that is not recognised even the page number stays out.
    const struct
    {
        const char* fichero;
        const char* columna; // a column of the table named
        QStringList textos;
    } casos[] = {
        {"Facturas de Venta", "Fecha", {"03-05-2005", "1"}},
        {"Recibos de Clientes", "Estado", {"Pendiente", "1"}},
        {"facturas de venta", "Fecha", {}},          // not a kind: letter case counts
        {"Cabecera Facturas de Venta", "Fecha", {}}, // a table, but no kind a format prints
        {"Clientes", "Razon Social", {}},
        {"Zonas", "Nombre", {}},
    };
    gNumeroPagina = 1;
    int32_t codigo = 20;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fichero);
        formato(++codigo, c.fichero, false);
        // The first two names carry brackets and SQL text. They must count as columns that do not
        // exist and print nothing, while the elements after them still print. A fresh format code
        // per case keeps earlier elements out.
        elementos(codigo, "Cabecera",
                  {{.campo = "Nombre]; DROP TABLE [Zonas]; --", .horizontal = 1, .vertical = 1},
                   {.campo = "Razon Social] FROM [Clientes", .horizontal = 1, .vertical = 2},
                   {.campo = c.columna, .horizontal = 1, .vertical = 3},
                   {.campo = "Numero Pagina", .horizontal = 1, .vertical = 4}});
        grabacion->limpiar();
        // Customer 3 exists, so the empty result for Clientes comes from its kind and not from a
        // missing row. QLatin1String makes this a comparison of text; two plain char pointers
        // would compare addresses.
        ImprimirCabeceraDocumento(codigo, c.fichero == QLatin1String("Clientes") ? 3 : 7, false);
        EXPECT_EQ(grabacion->textos(), c.textos);
    }
    EXPECT_TRUE(empresa.bd().tableDef("Zonas").has_value());
    EXPECT_EQ(empresa.contar("Zonas"), 1);
}

TEST_F(CabeceraDocumentoTest, ATicketFormatSendsEveryLineOfItsGridOnEachRoute)
{
    opcion("TicketInicioDatos", "27,64");
    opcion("TicketFinDatos", "7");
    // Different one-byte codes make the nesting visible in the output: 1, 3 and 5 switch a style
    // on, and the next even number switches it off.
    opcion("TicketActivaGrande", "1");
    opcion("TicketQuitaGrande", "2");
    opcion("TicketActivaSubrayado", "3");
    opcion("TicketQuitaSubrayado", "4");
    opcion("TicketActivaColor", "5");
    opcion("TicketQuitaColor", "6");
    formato(30, "Facturas de Venta", true, imagen("logo.bmp", 20, 10, "BMP"), 0.5f, 0.25f);
    // the last element read is on the first line: the lines below it must not be lost
    elementos(30, "Cabecera",
              {
                  {.campo = "Texto Fijo",
                   .texto = "FACTURA",
                   .horizontal = 1,
                   .vertical = 2,
                   .fuente = "Arial",
                   .tamano = 12,
                   .subrayado = true,
                   .color = "Rojo"},
                  {.campo = "Razon Social Cliente", .horizontal = 10, .vertical = 3},
                  {.campo = "Numero", .horizontal = 40, .vertical = 3, .alineacion = "Derecha"},
                  {.campo = "Línea", .horizontal = 5, .vertical = 3, .finHorizontal = 9, .finVertical = 9},
                  {.campo = "Codigo Postal Empresa", .horizontal = 3, .vertical = 5},
                  {.campo = "Nombre Empresa", .horizontal = 1, .vertical = 1, .negrita = true},
              });
    const QByteArray l1 = "Empresa de Prueba";
    // Colour, underline and large open in that order and close in reverse. The literal is split
    // because a hex escape takes in the hex digits that follow it, and the F, A and C of FACTURA
    // would become part of the code.
    const QByteArray l2 = "\x05\x03\x01"
                          "FACTURA\x02\x04\x06";
    const QByteArray l3 = QByteArray(9, ' ') + kRazonSocial.left(20).toLatin1() + QByteArray(10, ' ') + "7";
    const QByteArray l5 = "  08001";
    // A serial port gets line feed before carriage return and the end code 7; a port file gets the
    // usual order and no end code. Impresora means LPT1. The [Windows] model wins over the port
    // name, so its row uses the driver although the port says COM 1.
    const struct
    {
        const char* modelo;
        const char* puerto;
        const char* pty; // the port that receives the bytes; none on the Windows route
        QByteArray bytes;
    } rutas[] = {
        {"BPM", "COM 1", "COM 1", "\x1b@" + l1 + "\n\r" + l2 + "\n\r" + l3 + "\n\r\n\r" + l5 + "\n\r\x07"},
        {"BPM", "LPT1", "LPT1", "\x1b@" + l1 + "\r\n" + l2 + "\r\n" + l3 + "\r\n\r\n" + l5 + "\r\n"},
        {"BPM", "Impresora", "LPT1", "\x1b@" + l1 + "\r\n" + l2 + "\r\n" + l3 + "\r\n\r\n" + l5 + "\r\n"},
        {"[Windows]. Tiquetera en USB001", "COM 1", nullptr, {}},
    };
    for (const auto& r : rutas) {
        SCOPED_TRACE(r.puerto);
        opcion("TicketModelo", r.modelo);
        opcion("TicketPuerto", r.puerto);
        Pty* pty = r.pty ? &puerto(r.pty) : nullptr;
        if (!pty) {
            print::SetCurrentPrinter(1); // the caller makes the ticket printer's driver current, in centimetres
            print::CurrentPrinter().setScaleMode(print::ScaleMode::Centimetros);
        }
        grabacion->limpiar();
        ImprimirCabeceraDocumento(30, 7, false);
        if (pty) {
            EXPECT_EQ(pty->leer(r.bytes.size()), r.bytes);
            EXPECT_TRUE(grabacion->operaciones().empty()); // no logo on a port
            EXPECT_FALSE(tpv::comImpresora().PortOpen());
            continue;
        }
        const auto& ops = grabacion->operaciones();
        // The logo and five lines, counting the blank one. ASSERT stops here on a wrong count,
        // before the indexing below.
        ASSERT_EQ(ops.size(), 6u);
        EXPECT_EQ(ops[0].tipo, Operacion::Tipo::Imagen);
        EXPECT_EQ(ops[0].impresora, "Tiquetera");
        // On the driver the style travels in the font, so the texts hold no control codes, and
        // bold, which sent nothing to a port, shows up here. Each line is one string in one font.
        const std::vector<std::pair<QString, print::Fuente>> lineas = {
            {l1, {"Courier New", 8, true, false, false}},
            {"FACTURA", {"Arial", 12, false, false, true}},
            {QString::fromLatin1(l3), {"Courier New", 8, false, false, false}},
            {"", {"Courier New", 8, false, false, false}},
            {l5, {"Courier New", 8, false, false, false}},
        };
        for (size_t i = 0; i < lineas.size(); ++i) {
            EXPECT_EQ(ops[i + 1].texto, lineas[i].first);
            EXPECT_EQ(ops[i + 1].fuente, lineas[i].second);
            // The Rojo of FACTURA is not carried over to this route.
            EXPECT_EQ(ops[i + 1].color, QColor(Qt::black));
        }
        EXPECT_TRUE(Cerca(ops[1].desde, {0.5, 0.25})) // the first line starts at the logo's corner
            << ops[1].desde.x() << "," << ops[1].desde.y();
    }
}

TEST_F(CabeceraDocumentoTest, TheShortHeaderGivesTheRecordsNumberAndDate)
{
    opcion("TicketModelo", "BPM");
    opcion("TicketPuerto", "LPT1");
    Pty& lpt1 = puerto("LPT1");
    formato(31, "Facturas de Venta", true);
    elementos(31, "Cabecera", {{.campo = "Texto Fijo", .texto = "no sale", .horizontal = 1, .vertical = 1}});
    // With true as last argument the format's elements are passed over, so "no sale" stays out.
    // Number and date of invoice 7 go out instead, with an empty line before and after.
    ImprimirCabeceraDocumento(31, 7, true);
    EXPECT_EQ(lpt1.leer(33), QByteArray("\r\nNumero: 7  Fecha: 03-05-2005\r\n\r\n"));
}

// A receipt prints its amount in words as the figure printed beside it: from 131 072 a Single holds no cent of its
// own, and the words were written from its cents while the figure is its seven figures (−742.960,20 is the Single
// −742960,1875, whose cents read "DIECINUEVE CENTIMOS").
TEST_F(CabeceraDocumentoTest, AReceiptsAmountInWordsIsTheFigurePrintedBesideIt)
{
    formatosDeLaPlantilla();
    const struct
    {
        // Kept as a double, so the words expected below come from the true cents while the row
        // stores a Single. The Single nearest to 355523.40 is 355523.40625, whose cents would read
        // 41.
        double importe;
        const char* cifra;
    } casos[] = {
        {-742960.20, "-742.960,20"},
        {355523.40, "355.523,40"},
        {979996.30, "979.996,30"},
        {-355523.40, "-355.523,40"},
        {131072.10, "131.072,10"},
        {131071.90, "131.071,90"},
        {99999.99, "99.999,99"},
        {-12345.67, "-12.345,67"},
        {1234567.00, "1.234.567,00"},
        {6466218.00, "6.466.218,00"},
        {0.01, "0,01"},
    };
    // Numbers follow the table from 1, and the check after the loop relies on receipt 1 being the
    // first case.
    int32_t numero = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cifra);
        empresa.insertar("Recibos de Clientes", {{"Numero Recibo", ++numero},
                                                 {"Importe", float(c.importe)},
                                                 {"Vencimiento", QDate(2026, 12, 1)},
                                                 {"Estado", "Pendiente"}});
        const QStringList textos = pruebas::TextosImpresos(*grabacion, "Recibos de Clientes", numero);
        ASSERT_TRUE(textos.contains(c.cifra)) << textos.join('|').toStdString();
        const QString letras = QStringLiteral("#") + ImporteEnLetras(c.importe, gTipoMoneda) + QStringLiteral("#");
        EXPECT_TRUE(textos.contains(letras)) << textos.join('|').toStdString();
    }
    // Written out as a literal because the loop takes its expected words from ImporteEnLetras
    // itself, so an error in that function could pass there. The amount is negative, but the words
    // carry no sign.
    EXPECT_TRUE(pruebas::TextosImpresos(*grabacion, "Recibos de Clientes", 1)
                    .contains("#SETECIENTOS CUARENTA Y DOS MIL NOVECIENTOS SESENTA EUROS VEINTE CENTIMOS#"));
}

TEST(MaximoVerticalTest, TheGreatestLineRoundedHalvesToEvenAndAtLeastOne)
{
    EmpresaPrueba e;
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. A null position is passed
    // over, and no rows or zeros alone give 1.
    const struct
    {
        std::vector<db::Variant> verticales;
        int16_t alto;
    } casos[] = {
        {{}, 1}, {{0.0f, 0.0f}, 1}, {{2.0f, 5.0f, 3.0f}, 5}, {{2.5f}, 2}, {{3.5f}, 4}, {{db::Variant::null(), 2.0f}, 2},
    };
    int32_t codigo = 100; // clear of the template's ready formats
    for (const auto& c : casos) {
        ++codigo;
        int32_t linea = 0;
        for (const db::Variant& v : c.verticales)
            e.insertar("Campos Impresion Documentos",
                       {{"Codigo", codigo}, {"Ubicacion", "Cabecera"}, {"Linea", ++linea}, {"Vertical", v}});
        // a detail row of the same format is not counted
        e.insertar("Campos Impresion Documentos",
                   {{"Codigo", codigo}, {"Ubicacion", "Detalle"}, {"Linea", 1}, {"Vertical", 9.0f}});
        // The first case has no header row, just the detail row at 9, so a result of 9 would mean
        // the section is no longer filtered.
        EXPECT_EQ(MaximoVertical(tpv::ConsultaSeccion("Cabecera"), {db::Variant(codigo)}), c.alto) << codigo;
    }
}

TEST(ImportePrecioHorasTest, PriceCarriedToTheMoneyDecimalsTimesHours)
{
    EmpresaPrueba e;
    db::TableDef partes;
    partes.nombre = "Partes de Trabajo";
    partes.campos = {db::Campo("Numero", db::TipoCampo::Long), db::Campo("Precio", db::TipoCampo::Single),
                     db::Campo("Horas", db::TipoCampo::Single)};
    partes.indices = {db::Clave("PrimaryKey", {"Numero"})};
    e.bd().createTable(partes);
    e.insertar("Partes de Trabajo", {{"Numero", int32_t(5)}, {"Precio", 12.345f}, {"Horas", 2.0f}});
    // The price is rounded before it is multiplied: 12.345 becomes 12.35 and gives 24.70, where
    // rounding the product would give 24.69. Without decimals the same order gives 24 instead of
    // 25. A missing row or unknown table gives 0,00, and currency 3 an empty text.
    const struct
    {
        int16_t moneda;
        int32_t numero;
        const char* tabla;
        QString importe;
    } casos[] = {
        {2, 5, "Partes de Trabajo", "24,70"}, // 12,35 x 2
        {1, 5, "Partes de Trabajo", "24"},    // 12 x 2
        {2, 6, "Partes de Trabajo", "0,00"},  {2, 5, "Partes]; DROP TABLE [Zonas", "0,00"},
        {3, 5, "Partes de Trabajo", ""},
    };
    for (const auto& c : casos) {
        gTipoMoneda = c.moneda;
        EXPECT_EQ(ImportePrecioHoras(c.numero, c.tabla), c.importe) << c.moneda << " " << c.numero << c.tabla;
    }
    EXPECT_TRUE(e.bd().tableDef("Zonas").has_value());
}
