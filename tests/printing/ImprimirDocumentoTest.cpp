/*
 * Prints invoices, tickets, delivery notes and receipts through ImprimirDocumento and compares
 * what comes out with values worked out by hand. The fixture stores the documents; a test then
 * writes a format and its elements into the same company, sets the ticket model and port where
 * needed, and prints by format code and document number. Page output is read from the recording
 * printer as texts with positions and fonts, ticket output as lines or raw bytes from a
 * pseudo-terminal, and messages from the dialog queue. Answers have to be queued before the call
 * that raises the dialog. Recordings and dialog texts pile up between prints, so tests that print
 * repeatedly clear them first.
 */
#include "printing/ImprimirDocumento.h"
#include "FormatoEnEmpresa.h"
#include "common/FormatoValores.h"
#include "common/ImprimirLista.h"
#include "common/modVariablesPublicas.h"
#include "platform/print/EtiquetaMedida.h"
#include "platform/print/QtPrinter.h"
#include "platform/text/Cp1252.h"
#include "printing/DispositivosTPV.h"
#include "printing/TicketInmediato.h"
#include "support/ImpresoraQueFalla.h"
#include "support/Programas.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>

using print::Operacion;
using T = print::Operacion::Tipo;

namespace {

// Detail rows of size 10 are this far apart.
const double kFila10 = 10 * 28.0 / 567.0;

// One stored line of a document. The defaults let a row be written as {"ALBARAN12"}: no
// description, no amounts and IVA 0, which is how an invoice refers to a delivery note. A row such
// as {"", "uno"} is a text line in the same way, with neither article nor figures.
struct LineaPrueba
{
    // The article reference, or the text that points at a delivery note. "ALBARAN12" and
    // "Albaran13" both work as pointers, while "albaran12" is printed as an ordinary article.
    const char* articulo;
    const char* descripcion = "";
    float cantidad = 0;
    float precio = 0;
    float descuento = 0;
    float iva = 0;
};

// Invoice 7 of customer 3: two lines of its own and two delivery notes (12 of sales, 13 written "Albaran13"), the
// notes with three lines each at 21 % and 10 %; two tickets; a receipt.
class ImprimirDocumentoTest : public FormatoEnEmpresa
{
protected:
    // The figures expected below come from these rows. Own line: 3 × 10 less 10 % = 27. Note 12:
    // 10 + 20 + 10 = 40. Note 13: 10 + 6 + 4 = 20. The base is 87, of which 61 at 21 % gives 12,81
    // and 26 at 10 % gives 2,60. With 15,41 of IVA added and 15 % of 87 (13,05) withheld, the
    // invoice comes to 89,36. Changing a row here moves expectations in several tests.
    void SetUp() override
    {
        // Has to come first: the base step points the settings at the temporary folder, installs
        // the recording printers and empties the format tables that the tests then fill.
        FormatoEnEmpresa::SetUp();
        empresa.insertar("Familias", {{"Codigo", int32_t(5)}, {"Nombre", "Tornillería"}});
        empresa.insertar("Articulos", {{"Referencia", "A1"},
                                       {"Descripcion", "Tornillos"},
                                       {"Familia", int32_t(5)},
                                       {"Fecha Alta", QDate(2020, 1, 2)}});
        empresa.insertar("Formas de Pago", {{"Codigo", int32_t(1)}, {"Nombre", "Contado"}});
        // Zone 9 has no row of its own, which is what makes "Zona Cliente" print the NO EXISTE
        // text. The postal code is stored as the number 8001 and expected as "08001" on a page.
        // Bank, branch, check digits and account are separate columns that print joined and
        // regrouped by four: 2100 0418 45 0200051332 becomes 2100 0418 4502 0005 1332.
        empresa.insertar("Clientes", {{"Codigo", int32_t(3)},
                                      {"Razon Social", "Ferretería López"},
                                      {"Codigo Postal", int32_t(8001)},
                                      {"Zona", int32_t(9)},
                                      {"Persona Contacto", "Ana"},
                                      {"IBAN", "ES91"},
                                      {"Entidad", "2100"},
                                      {"Sucursal", "0418"},
                                      {"DC", "45"},
                                      {"Cuenta", "0200051332"}});
        empresa.insertar("Cabecera Facturas de Venta", {{"Numero", int32_t(7)},
                                                        {"Fecha", QDate(2024, 3, 10)},
                                                        {"Cliente", int32_t(3)},
                                                        {"Forma de Pago", int32_t(1)},
                                                        {"Retencion", 15.0f},
                                                        {"Observaciones", "Entregar por la tarde"}});
        // Four stored lines, so "Numero Lineas" is 4,00 although the notes bring six more when
        // they are spread out. "Total Cantidad" is 3,00 for the same reason: only the quantity of
        // the invoice's own line counts.
        lineas(
            "Facturas de Venta", 7,
            {{"A1", "Tornillos", 3, 10, 10, 21}, {"ALBARAN12"}, {"", "Portes incluidos en el precio"}, {"Albaran13"}});
        empresa.insertar("Cabecera Albaranes de Venta", {{"Numero", int32_t(12)}, {"Fecha", QDate(2024, 3, 5)}});
        lineas("Albaranes de Venta", 12,
               {{"B1", "Clavos", 2, 5, 0, 21}, {"B2", "Martillo", 1, 20, 0, 10}, {"B3", "Cola", 4, 2.5f, 0, 21}});
        empresa.insertar("Cabecera Albaranes de Venta", {{"Numero", int32_t(13)}, {"Fecha", QDate(2024, 3, 6)}});
        lineas("Albaranes de Venta", 13,
               {{"C1", "Lija", 10, 1, 0, 21}, {"C2", "Brocha", 2, 3, 0, 10}, {"C3", "Guantes", 1, 4, 0, 21}});
        // Ticket 1 is paid with 20 for 12,50, so its change is 7,50. Ticket 2 is paid with 5 for
        // 10, the short payment whose change has to read as nothing rather than as -5.
        ticket(1, 20, 12.5f);
        ticket(2, 5, 10);
    }

    // `tipo` is the part of the table name after "Lineas ", for instance "Facturas de Venta". Only
    // the lines are written; the header row is a separate insert.
    void lineas(const QString& tipo, int32_t numero, std::initializer_list<LineaPrueba> filas) const
    {
        // The numbering starts again at 1 on each call, so the lines of one document belong in a
        // single call. A test that adds lines later has to go on from the last number itself, as
        // the PDF test does from 5.
        int32_t linea = 0;
        for (const LineaPrueba& l : filas)
            empresa.insertar("Lineas " + tipo, {{"Numero", numero},
                                                {"Linea", ++linea},
                                                {"Articulo", l.articulo},
                                                {"Descripcion", l.descripcion},
                                                {"Cantidad", l.cantidad},
                                                {"Precio", l.precio},
                                                {"Descuento", l.descuento},
                                                {"IVA", l.iva}});
    }
    // A ticket of one line at 21 %, its price IVA included, and the amount tendered.
    void ticket(int32_t numero, float entrega, float precio) const
    {
        empresa.insertar(
            "Cabecera Tickets de Venta",
            {{"Numero", numero}, {"Fecha", QDate(2024, 3, 10)}, {"Forma de Pago", "Efectivo"}, {"Entrega", entrega}});
        // With the IVA inside the price, 12,50 at 21 % is a base of 10,33 and 2,17 of IVA.
        lineas("Tickets de Venta", numero, {{"A1", "Tornillos", 1, precio, 0, 21}});
    }

    // A format for the printer of the system on A4 (21 x 29.7), its detail from `altoCabecera`, the footer
    // band `altoPie` high.
    void pagina(int32_t codigo, const QString& fichero, float altoCabecera = 10, float altoPie = 6,
                bool detalle = true) const
    {
        // The row has to exist before `medidas` looks it up. With the default measures the detail
        // starts at 10 cm and the footer band at 29,7 - 6 = 23,7 cm, so a footer element of
        // vertical 1 is expected at 24,7.
        formato(codigo, fichero, false);
        medidas(codigo, {{"Ancho", 21.0f},
                         {"Alto", 29.7f},
                         {"Alto Cabecera", altoCabecera},
                         {"Alto Pie", altoPie},
                         {"Detalle", detalle}});
    }
    // Changes columns of a format already written by `formato`; columns not named keep their
    // values.
    void medidas(int32_t codigo, EmpresaPrueba::Fila valores) const
    {
        db::Recordset rs = empresa.bd().openRecordset(kFormatos, db::TipoRecordset::Tabla);
        rs.seek("=", db::Variant(codigo));
        // An unknown code stops here, before a row is edited. The assertion leaves only this
        // helper: the test that called it is marked as failed but carries on.
        ASSERT_FALSE(rs.noMatch());
        rs.edit();
        for (const auto& [campo, valor] : valores)
            rs.setField(campo, valor);
        rs.update();
    }
    // A ticket printer on LPT1 (a pseudo-terminal), with no control sequences unless a test sets them.
    Pty& ticketEnLpt1()
    {
        // Both settings are read when a ticket is printed, so this has to be called before the
        // ImprimirDocumento whose output is wanted. Calling it again in one test gives the same
        // pseudo-terminal, because `puerto` keeps one per name.
        opcion("TicketModelo", "BPM");
        opcion("TicketPuerto", "LPT1");
        return puerto("LPT1");
    }

    // The text printed at (x, y), nothing when none was.
    std::optional<QString> textoEn(double x, double y, int pagina = 1) const
    {
        // The first match in printing order wins. An element printed with an empty value gives an
        // empty string, not nullopt, so comparing the result directly with "" also demands that
        // the element was printed; callers for which both are the same add value_or.
        for (const Operacion& op : grabacion->operaciones())
            if (op.tipo == T::Texto && op.pagina == pagina && Cerca(op.desde, {x, y}))
                return op.texto;
        return std::nullopt;
    }
    std::vector<Operacion> textosDe(int pagina) const
    {
        // Keeps the printing order, which callers use to tell header, rows and footer apart
        // without looking at positions.
        std::vector<Operacion> r;
        for (const Operacion& op : grabacion->de(T::Texto))
            if (op.pagina == pagina)
                r.push_back(op);
        return r;
    }
};

} // namespace

// Prints the invoice once with a page format and once with a ticket format, both holding the same
// 17 detail names, and compares a line with figures and a line of text alone. Names are matched by
// their exact case: "Cantidad" gives the formatted 3,00 and "cantidad" the raw column, 3.
TEST_F(ImprimirDocumentoTest, EveryDetailNameOnBothKindsOfFormat)
{
    // A page format takes the stored price as without IVA: 10 × 1,21 = 12,10 and 27 × 1,21 =
    // 32,67. A ticket format takes the same price as IVA included, even for an invoice: 10 / 1,21
    // = 8,26. Its base amount follows from that rounded price, 8,26 × 3 less 10 % = 22,30, where
    // dividing 27 by 1,21 would give 22,31. The family and date of the article stay blank on a
    // ticket.
    const struct
    {
        const char* campo;
        const char* texto;
        QString paginaLinea, paginaTexto, ticketLinea, ticketTexto; // line 1 and line 3 (no quantity, no price)
    } casos[] = {
        {"Texto Fijo", "x", "x", "x", "x", "x"},
        {"Articulo", "", "A1", "", "A1", ""},
        {"Descripcion", "", "Tornillos", "Portes incluidos en el precio", "Tornillos", "Portes incluidos"},
        {"Cantidad", "", "3,00", "", "3,00", ""},
        {"Precio", "", "10,00", "", "10,00", ""},
        {"Precio Base", "", "10,00", "", "8,26", ""},
        {"Precio con IVA", "", "12,10", "", "10,00", ""},
        {"Descuento", "", "10,00", "", "10,00", ""},
        {"Importe", "", "27,00", "", "27,00", ""},
        {"Importe Base", "", "27,00", "", "22,30", ""},
        {"Importe con IVA", "", "32,67", "", "27,00", ""},
        {"IVA", "", "21", "0", "21", "0"},
        {"Familia Articulo", "", "5", "", "", ""},
        {"Nombre Familia Articulo", "", "Tornillería", "", "", ""},
        {"Fecha Alta Articulo", "", "02-01-2020", "", "", ""},
        {"cantidad", "", "3", "0", "3", "0"}, // not the catalogue's name: the column
        {"Sin Columna", "", "", "", "", ""},
    };
    const int n = int(std::size(casos));
    pagina(20, "Facturas de Venta");
    formato(21, "Facturas de Venta", true); // "Longitud Descripcion" 0: descriptions of 16 characters
    std::vector<ElementoFormato> enPagina, enTicket;
    // The index of a case is also its place: 1 cm apart on the page and 20 characters apart on the
    // ticket. The widest ticket value is a description cut to 16 characters, so no value reaches
    // the next column.
    for (int i = 0; i < n; ++i) {
        enPagina.push_back({.campo = casos[i].campo, .texto = casos[i].texto, .horizontal = 1.0 + i, .tamano = 10});
        enTicket.push_back({.campo = casos[i].campo, .texto = casos[i].texto, .horizontal = 1.0 + 20 * i});
    }
    elementos(20, "Detalle", enPagina);
    elementos(21, "Detalle", enTicket);

    EXPECT_TRUE(ImprimirDocumento(20, 7));
    Pty& lpt1 = ticketEnLpt1();
    EXPECT_TRUE(ImprimirDocumento(21, 7));
    // Ticket lines: the own line, note 12 as one row, the text line, note 13 as one row.
    const QStringList lineasTicket = Lineas(lpt1, 4);
    ASSERT_EQ(lineasTicket.size(), 4);
    // Element i starts at column 1 + 20 * i counted from 1, which is offset 20 * i in the string.
    // Trimming drops the padding up to the next element.
    const auto columna = [](const QString& linea, int i) { return linea.mid(20 * i, 20).trimmed(); };
    // On the page: the own line on row 1, note 12 on rows 2 (its heading) to 5, the text line on row 6.
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(casos[i].campo);
        EXPECT_EQ(textoEn(1 + i, 10), casos[i].paginaLinea);
        // Five rows above it: the own line, the heading of note 12 and its three lines. The text
        // line therefore stands at 10 + 5 × 0,4938 = 12,469 cm.
        EXPECT_EQ(textoEn(1 + i, 10 + 5 * kFila10), casos[i].paginaTexto);
        EXPECT_EQ(columna(lineasTicket[0], i), casos[i].ticketLinea);
        EXPECT_EQ(columna(lineasTicket[2], i), casos[i].ticketTexto);
    }
    EXPECT_TRUE(dlg::Respuestas::mostrados().isEmpty());
}

// Prints one page and one ticket for each of three documents, with a footer made of the names
// listed for it. The two kinds of format differ on purpose in the table: a zero amount is blank on
// a page and 0,00 on a ticket, and several names that a page fills are blank on a ticket.
TEST_F(ImprimirDocumentoTest, EveryFooterNameOnBothKindsOfFormat)
{
    // Gross 30 + 40 + 20 = 90 less the line discount of 3 gives 87. Dual amounts follow one fixed
    // rate and print without decimals, the dot separating thousands: 20 gives 3.328 and 7,50 gives
    // 1.248. A name that is neither in the catalogue nor a column, such as "suma" or the one with
    // brackets inside, prints blank and raises no message.
    const struct
    {
        const char* fichero;
        int32_t numero;
        const char* campo;
        QString pagina, ticket; // blank on the page when it reads 0
    } casos[] = {
        {"Facturas de Venta", 7, "Texto Fijo", "Gracias", "Gracias"},
        {"Facturas de Venta", 7, "Suma", "87,00", "87,00"},
        {"Facturas de Venta", 7, "Suma Bruto", "90,00", "90,00"},
        {"Facturas de Venta", 7, "Dtos. Lineales", "3,00", "3,00"},
        {"Facturas de Venta", 7, "% Dto. PP.", "", "0,00"},
        {"Facturas de Venta", 7, "Importe Dto. PP.", "", "0,00"},
        {"Facturas de Venta", 7, "Suma Neto", "87,00", "87,00"},
        {"Facturas de Venta", 7, "Total IVA", "15,41", "15,41"},
        {"Facturas de Venta", 7, "Total RE", "", "0,00"},
        {"Facturas de Venta", 7, "Portes", "", "0,00"},
        {"Facturas de Venta", 7, "Total Base Imponible", "87,00", "87,00"},
        {"Facturas de Venta", 7, "Total", "89,36", "89,36"}, // less 15 % withheld of 87,00
        {"Facturas de Venta", 7, "Base Imponible 1", "61,00", ""},
        // the ticket copy has one place for the two rows: it holds both, summed, and says so
        {"Facturas de Venta", 7, "IVA 1", "21", "Varios"},
        {"Facturas de Venta", 7, "Importe IVA 1", "12,81", "15,41"},
        {"Facturas de Venta", 7, "IVA 2", "10", ""},
        {"Facturas de Venta", 7, "Importe IVA 2", "2,60", ""},
        {"Facturas de Venta", 7, "IVA 3", "", ""},
        {"Facturas de Venta", 7, "RE 1", "", ""},
        {"Facturas de Venta", 7, "Total Dual", "14.868", "14.868"},
        {"Facturas de Venta", 7, "Total Cantidad", "3,00", "3,00"},
        {"Facturas de Venta", 7, "Numero Lineas", "4,00", "4,00"},
        {"Facturas de Venta", 7, "Entrega", "", ""}, // an invoice has no amount tendered
        {"Facturas de Venta", 7, "Cambio", "", ""},
        {"Facturas de Venta", 7, "Cambio Dual", "", "0"},
        {"Facturas de Venta", 7, "% Retencion", "15,00", ""},
        {"Facturas de Venta", 7, "Retencion", "15,00", "15"}, // on a ticket, the header's column
        {"Facturas de Venta", 7, "Importe Retencion", "13,05", ""},
        {"Facturas de Venta", 7, "Nombre Forma de Pago", "Contado", "Contado"},
        {"Facturas de Venta", 7, "Razon Social Cliente", "Ferretería López", "Ferretería López"},
        {"Facturas de Venta", 7, "Codigo Postal Cliente", "08001", ""},
        {"Facturas de Venta", 7, "Zona Cliente", "9 -  ¡¡ NO EXISTE !! ", "9 -  ¡¡ NO EXISTE !! "},
        {"Facturas de Venta", 7, "Persona Contacto Cliente", "Ana", ""},
        {"Facturas de Venta", 7, "IBAN Banco Cliente", "ES91", ""},
        {"Facturas de Venta", 7, "CC Para Imprimir Cliente", "ES91 2100 0418 4502 0005 1332", ""},
        {"Facturas de Venta", 7, "Observaciones", "Entregar por la tarde", "Entregar por la tarde"},
        {"Facturas de Venta", 7, "suma", "", ""},
        {"Facturas de Venta", 7, "Nombre] FROM [Clientes", "", ""},
        {"Tickets de Venta", 1, "Total", "12,50", "12,50"},
        {"Tickets de Venta", 1, "Entrega", "20,00", "20,00"},
        {"Tickets de Venta", 1, "Cambio", "7,50", "7,50"},
        {"Tickets de Venta", 1, "Entrega Dual", "3.328", "3.328"},
        {"Tickets de Venta", 1, "Cambio Dual", "1.248", "1.248"},
        {"Tickets de Venta", 1, "Nombre Forma de Pago", "", ""}, // "Efectivo" is no code
        {"Tickets de Venta", 1, "Forma de Pago", "Efectivo", "Efectivo"},
        {"Tickets de Venta", 2, "Total Dual", "1.664", "1.664"},
        {"Tickets de Venta", 2, "Cambio", "", "0"}, // paid short
        {"Tickets de Venta", 2, "Cambio Dual", "", "0"},
        {"Tickets de Venta", 2, "Importe Retencion", "", ""},
    };
    Pty& lpt1 = ticketEnLpt1();
    int32_t codigo = 30;
    for (const auto& documento :
         {std::pair{"Facturas de Venta", 7}, {"Tickets de Venta", 1}, {"Tickets de Venta", 2}}) {
        SCOPED_TRACE(documento.first);
        std::vector<ElementoFormato> enPagina, enTicket;
        std::vector<QString> paginaEsperada, ticketEsperado;
        for (const auto& c : casos) {
            // Both the kind and the number have to match, since tickets 1 and 2 share the kind but
            // expect different change.
            if (c.fichero != QLatin1String(documento.first) || c.numero != documento.second)
                continue;
            // The position within this document's elements, not within `casos`. On the page the
            // elements share one row, 0,4 cm apart; their texts may overlap there, which does not
            // matter because each is looked up by its own starting point. On the ticket each takes
            // a row of its own, 1 + i.
            const int i = int(enPagina.size());
            const QString texto = c.campo == QLatin1String("Texto Fijo") ? c.pagina : QString();
            enPagina.push_back({.campo = c.campo, .texto = texto, .horizontal = 0.5 + 0.4 * i, .vertical = 1});
            enTicket.push_back({.campo = c.campo, .texto = texto, .horizontal = 1, .vertical = 1.0 + i});
            paginaEsperada.push_back(c.pagina);
            ticketEsperado.push_back(c.ticket);
        }
        // The two initialisers run from left to right, giving formats 31 and 32 for the invoice,
        // 33 and 34 for ticket 1, and 35 and 36 for ticket 2.
        const int32_t paginaCodigo = ++codigo, ticketCodigo = ++codigo;
        pagina(paginaCodigo, documento.first);
        formato(ticketCodigo, documento.first, true);
        elementos(paginaCodigo, "Pie", enPagina);
        elementos(ticketCodigo, "Pie", enTicket);

        // The three documents use the same positions, and `textoEn` returns the first match, so
        // texts left from the previous document would be taken for this one's.
        grabacion->limpiar();
        EXPECT_TRUE(ImprimirDocumento(paginaCodigo, documento.second));
        EXPECT_TRUE(ImprimirDocumento(ticketCodigo, documento.second));
        // A blank value still sends its row, so the number of lines equals the number of elements
        // and row i belongs to element i.
        const QStringList filas = Lineas(lpt1, int(ticketEsperado.size()));
        ASSERT_EQ(filas.size(), qsizetype(ticketEsperado.size()));
        for (size_t i = 0; i < paginaEsperada.size(); ++i) {
            SCOPED_TRACE(enPagina[i].campo.toStdString());
            // A page may leave a blank element out or print it empty; value_or makes both count as
            // blank.
            EXPECT_EQ(textoEn(0.5 + 0.4 * double(i), 23.7 + 1).value_or(QString()), paginaEsperada[i]);
            EXPECT_EQ(filas[qsizetype(i)], ticketEsperado[i]);
        }
    }
    EXPECT_TRUE(dlg::Respuestas::mostrados().isEmpty());
}

// The format's "Detalle" column decides how a note is shown on a page: format 40 has it set and
// spreads the note into a heading and its lines, format 41 has it clear and gives the note one row
// with its total. Tickets use the single row.
TEST_F(ImprimirDocumentoTest, ADeliveryNotePrintsAsItsHeadingAndLinesOrAsOneRowWithItsTotal)
{
    // The fixed "*" marks each row composed from the elements. A heading row lacks it, which shows
    // that a heading is one text on its own and not a row passed through the elements.
    const std::vector<ElementoFormato> detalle = {
        {.campo = "Texto Fijo", .texto = "*", .horizontal = 0.5, .tamano = 10},
        {.campo = "Articulo", .horizontal = 1, .tamano = 10},
        {.campo = "Descripcion", .horizontal = 3, .tamano = 10},
        {.campo = "Cantidad", .horizontal = 12, .tamano = 10},
        {.campo = "Importe", .horizontal = 16, .tamano = 10},
        // the heading only goes under the first "Descripcion"
        {.campo = "Descripcion", .horizontal = 19, .tamano = 10, .cursiva = true},
    };
    pagina(40, "Facturas de Venta", 10, 6, true);
    pagina(41, "Facturas de Venta", 10, 6, false);
    elementos(40, "Detalle", detalle);
    elementos(41, "Detalle", detalle);
    // A line that only looks like a reference, and a reference to a note that does not exist.
    lineas("Facturas de Venta", 8, {{"albaran12", "minúsculas", 1, 2, 0, 21}, {"ALBARAN99"}, {"ALBARAN13"}});
    empresa.insertar("Cabecera Facturas de Venta", {{"Numero", int32_t(8)}, {"Cliente", int32_t(3)}});

    // Collects what was printed at the height of detail row n, counted from 1, in printing order.
    // Row 3, for example, is at 10 + 2 × 0,4938 = 10,988 cm.
    const auto fila = [&](int n) {
        QStringList r;
        for (const Operacion& op : grabacion->de(T::Texto))
            if (std::abs(op.desde.y() - (10 + (n - 1) * kFila10)) < 1e-4)
                r << op.texto;
        return r;
    };
    const QString encabezado12 = "Albarán nº 12 del 05-03-2024";
    // The ten rows are: 1 the own line, 2 the heading of note 12, 3 to 5 its lines, 6 the text
    // line, 7 the heading of note 13, 8 to 10 its lines.
    ASSERT_TRUE(ImprimirDocumento(40, 7));
    EXPECT_EQ(fila(1), QStringList({"*", "A1", "Tornillos", "3,00", "27,00", "Tornillos"}));
    EXPECT_EQ(fila(2), QStringList({encabezado12})); // bold, at the first "Descripcion"
    EXPECT_EQ(fila(3), QStringList({"*", "B1", "Clavos", "2,00", "10,00", "Clavos"}));
    EXPECT_EQ(fila(5), QStringList({"*", "B3", "Cola", "4,00", "10,00", "Cola"}));
    EXPECT_EQ(fila(7), QStringList({"Albarán nº 13 del 06-03-2024"}));
    EXPECT_EQ(fila(10), QStringList({"*", "C3", "Guantes", "1,00", "4,00", "Guantes"}));
    const auto heading = std::find_if(grabacion->operaciones().begin(), grabacion->operaciones().end(),
                                      [&](const Operacion& op) { return op.texto == encabezado12; });
    // Guards the uses of `heading` below, which would otherwise read past the end of the
    // recording.
    ASSERT_NE(heading, grabacion->operaciones().end());
    EXPECT_TRUE(Cerca(heading->desde, {3, 10 + kFila10}));
    EXPECT_TRUE(heading->fuente.negrita);
    EXPECT_TRUE(heading->fuente.cursiva); // left as the last element printed set it

    grabacion->limpiar();
    // The amount of a note's single row includes IVA, unlike the own line's. Note 12: 20 at 21 %
    // is 24,20 and 20 at 10 % is 22, together 46,20. Note 13: 14 at 21 % is 16,94 and 6 at 10 % is
    // 6,60, together 23,54.
    ASSERT_TRUE(ImprimirDocumento(41, 7));
    EXPECT_EQ(fila(2), QStringList({"*", "", encabezado12, "", "46,20", encabezado12}));
    EXPECT_EQ(fila(3),
              QStringList({"*", "", "Portes incluidos en el precio", "", "", "Portes incluidos en el precio"}));
    EXPECT_EQ(fila(4),
              QStringList({"*", "", "Albarán nº 13 del 06-03-2024", "", "23,54", "Albarán nº 13 del 06-03-2024"}));
    EXPECT_TRUE(fila(5).isEmpty());

    // "albaran12" is an ordinary line; note 99 prints nothing and takes no row.
    grabacion->limpiar();
    ASSERT_TRUE(ImprimirDocumento(40, 8));
    EXPECT_EQ(fila(1), QStringList({"*", "albaran12", "minúsculas", "1,00", "2,00", "minúsculas"}));
    EXPECT_EQ(fila(2), QStringList({"Albarán nº 13 del 06-03-2024"}));

    // A ticket format shows a note as its one row, composed like its other lines.
    Pty& lpt1 = ticketEnLpt1();
    formato(42, "Facturas de Venta", true);
    // For a right-aligned ticket element "Horizontal" is the column where the value ends: "3,00"
    // fills columns 21 to 24 and "27,00" columns 28 to 32. The note's heading is cut to 16
    // characters like any other description.
    elementos(42, "Detalle",
              {{.campo = "Descripcion", .horizontal = 1},
               {.campo = "Cantidad", .horizontal = 24, .alineacion = "Derecha"},
               {.campo = "Importe", .horizontal = 32, .alineacion = "Derecha"}});
    grabacion->limpiar();
    ASSERT_TRUE(ImprimirDocumento(42, 7));
    // Empty values still pad the line up to their columns.
    EXPECT_EQ(
        Lineas(lpt1, 4),
        QStringList({"Tornillos" + QString(11, ' ') + "3,00   27,00", "Albarán nº 12 de" + QString(11, ' ') + "46,20",
                     "Portes incluidos" + QString(16, ' '), "Albarán nº 13 de" + QString(11, ' ') + "23,54"}));
    EXPECT_TRUE(grabacion->operaciones().empty()); // nothing of a note on the page printer
}

// The check against the footer limit comes after a row has been printed. A row that ends past the
// limit therefore stays on its page, and the break comes between it and whatever follows, be it
// another row or the footer.
TEST_F(ImprimirDocumentoTest, ARowPastTheFooterLimitBreaksThePageWithTheHeaderAgain)
{
    empresa.insertar("Cabecera Facturas de Venta", {{"Numero", int32_t(9)}, {"Cliente", int32_t(3)}});
    lineas("Facturas de Venta", 9, {{"", "uno"}, {"", "dos"}, {"", "tres"}});
    empresa.insertar("Cabecera Facturas de Venta", {{"Numero", int32_t(10)}, {"Cliente", int32_t(3)}});
    lineas("Facturas de Venta", 10, {{"ALBARAN12"}});
    // Rows of one line of Courier New 10; "Alto" 29,7 and "Alto Pie" 6 put the limit at 23,7 cm.
    const double alto = print::AltoTextoCm({"Courier New", 10}, QString());
    // The first row ends exactly on the limit with format 50 and 1 mm below it with format 51, so
    // the pair pins down that only going past the limit breaks the page.
    const struct
    {
        int32_t codigo;
        double finPrimeraFila; // where the printing of the first row leaves the printer
    } formatos[] = {{50, 23.7}, {51, 23.8}};
    for (const auto& f : formatos) {
        // The detail starts one row height above the wanted end. The column is a float, which is
        // why the expected positions further down are put through float as well.
        pagina(f.codigo, "Facturas de Venta", float(f.finPrimeraFila - alto), 6);
        elementos(f.codigo, "Cabecera", {{.campo = "Numero Pagina", .horizontal = 18, .vertical = 1}});
        elementos(f.codigo, "Detalle", {{.campo = "Descripcion", .horizontal = 2, .tamano = 10}});
        elementos(f.codigo, "Pie", {{.campo = "Texto Fijo", .texto = "FIN", .horizontal = 2, .vertical = 1}});
    }
    const auto enPagina = [&](int pagina) {
        QStringList r;
        for (const Operacion& op : textosDe(pagina))
            r << op.texto;
        return r;
    };

    // Ending at the limit, the first row stays and the second follows it; the second passes the limit.
    const double cabecera50 = float(23.7 - alto);
    ASSERT_TRUE(ImprimirDocumento(50, 9));
    EXPECT_EQ(textoEn(2, cabecera50), "uno");
    EXPECT_EQ(textoEn(2, cabecera50 + kFila10), "dos");
    EXPECT_EQ(textoEn(13, 23.7 + kFila10 + 2), "Continua en la siguiente pagina ....");
    // On page 2 "tres" again ends exactly on the limit, so the footer still fits on that page.
    EXPECT_EQ(enPagina(2), QStringList({"2", "tres", "FIN"}));
    EXPECT_EQ(textoEn(2, cabecera50, 2), "tres");
    EXPECT_EQ(textoEn(2, 24.7, 2), "FIN");

    // Ending below it, the first row is followed by the continuation 2 cm lower, 8 cm left of the printable
    // width, and a new page; every page has its header, the footer is on the last one only.
    const double cabecera51 = float(23.8 - alto);
    grabacion->limpiar();
    ASSERT_TRUE(ImprimirDocumento(51, 9));
    // Each row ends at 23,8 and so breaks the page by itself: three rows make three pages and the
    // footer a fourth. The continuation text stands at 23,8 + 2 = 25,8 cm, and at 21 - 8 = 13 cm
    // across.
    EXPECT_EQ(enPagina(1), QStringList({"1", "uno", "Continua en la siguiente pagina ...."}));
    EXPECT_EQ(textoEn(13, 25.8), "Continua en la siguiente pagina ....");
    EXPECT_EQ(enPagina(2), QStringList({"2", "dos", "Continua en la siguiente pagina ...."}));
    EXPECT_EQ(textoEn(2, cabecera51, 2), "dos");
    // The last row breaks too: the footer has a page of its own, with the header.
    EXPECT_EQ(enPagina(3), QStringList({"3", "tres", "Continua en la siguiente pagina ...."}));
    EXPECT_EQ(enPagina(4), QStringList({"4", "FIN"}));
    EXPECT_EQ(grabacion->documentosTerminados(), 1);
    // The page counter is a global that keeps the number of the last page once the job is over.
    EXPECT_EQ(gNumeroPagina, 4);

    // A note goes on after the break without its heading.
    grabacion->limpiar();
    // Here the heading fills page 1 alone and the three lines of the note take pages 2 to 4, one
    // each.
    ASSERT_TRUE(ImprimirDocumento(51, 10));
    EXPECT_EQ(enPagina(1), QStringList({"1", "Albarán nº 12 del 05-03-2024", "Continua en la siguiente pagina ...."}));
    EXPECT_EQ(enPagina(2), QStringList({"2", "Clavos", "Continua en la siguiente pagina ...."}));
    EXPECT_EQ(textoEn(2, cabecera51, 2), "Clavos");
    EXPECT_EQ(enPagina(4), QStringList({"4", "Cola", "Continua en la siguiente pagina ...."}));

    // Two copies: each starts at page 1.
    grabacion->limpiar();
    ASSERT_TRUE(ImprimirDocumento(50, 9));
    ASSERT_TRUE(ImprimirDocumento(50, 9));
    QStringList paginas;
    // Position (18, 1) holds only the page number of the header, so this gathers the numbers in
    // the order the pages came out.
    for (const Operacion& op : grabacion->de(T::Texto))
        if (Cerca(op.desde, {18, 1}))
            paginas << op.texto;
    EXPECT_EQ(paginas, QStringList({"1", "2", "1", "2"}));
    EXPECT_EQ(grabacion->documentosTerminados(), 2);
}

// A detail element stored without a size (0, or none at all) spaces its rows by the size of the font it prints
// in, as one with that size would: no row prints over the one before.
TEST_F(ImprimirDocumentoTest, ADetailElementWithoutASizeSpacesItsRowsByItsFont)
{
    empresa.insertar("Cabecera Facturas de Venta", {{"Numero", int32_t(9)}, {"Cliente", int32_t(3)}});
    lineas("Facturas de Venta", 9, {{"", "uno"}, {"", "dos"}, {"", "tres"}});
    // Each round writes format 52 again from nothing, because the second one stores NULL over the
    // size and the code could not be inserted beside an earlier copy without leaving two.
    for (const bool nulo : {false, true}) {
        SCOPED_TRACE(nulo ? "no size" : "size 0");
        grabacion->limpiar();
        empresa.bd().execute(QStringLiteral("DELETE FROM [%1]").arg(kCampos));
        empresa.bd().execute(QStringLiteral("DELETE FROM [%1]").arg(kFormatos));
        pagina(52, "Facturas de Venta");
        elementos(52, "Cabecera", {{.campo = "Texto Fijo", .texto = "CAB", .tamano = 12}});
        elementos(52, "Detalle", {{.campo = "Descripcion", .horizontal = 2, .tamano = 0}});
        // ElementoFormato holds its size as an int and cannot express a missing one, so the column
        // is emptied afterwards. Only the detail is touched: the header keeps its 12.
        if (nulo)
            empresa.bd().execute(
                QStringLiteral("UPDATE [%1] SET [Tamaño] = NULL WHERE [Ubicacion] = 'Detalle'").arg(kCampos));
        ASSERT_TRUE(ImprimirDocumento(52, 9));
        std::vector<Operacion> filas;
        // Leaves out "CAB" and anything else on the page, so that index n is the row number
        // counted from 0.
        for (const Operacion& op : textosDe(1))
            if (op.texto == "uno" || op.texto == "dos" || op.texto == "tres")
                filas.push_back(op);
        ASSERT_EQ(filas.size(), 3u);
        for (size_t n = 0; n < filas.size(); ++n) {
            // Needed before the spacing is checked: with a recorded size of 0 the expected
            // distance would be 0 too, and three rows printed over each other would pass.
            ASSERT_GT(filas[n].fuente.tamano, 0);
            // The expected distance comes from the font recorded for the row and not from a fixed
            // number. A font of size 12, for instance, asks for 12 × 28 / 567 = 0,593 cm, which
            // puts the third row at 11,185.
            EXPECT_NEAR(filas[n].desde.y(), 10 + double(n) * filas[n].fuente.tamano * 28.0 / 567.0, 1e-4)
                << filas[n].texto.toStdString();
        }
    }
}

// A page format sets the paper to its own measures, except when "Pagina Predeterminada" is set. A
// ticket format leaves the page printer's paper alone even though the same measures are stored in
// it.
TEST_F(ImprimirDocumentoTest, ThePaperIsTheFormatsUnlessItKeepsThePrintersOwn)
{
    const struct
    {
        int32_t codigo;
        bool ticket, propia;
        // One centimetre is 567 twips here: 14,8 × 567 = 8391,6, expected as the whole number
        // 8392, and 21 × 567 = 11907. The other two cases keep the A4 the printer starts with.
        double ancho, alto; // twips after printing
    } casos[] = {
        {60, false, false, 8392, 11907}, // 14,8 x 21 cm
        {61, false, true, 21 * 567, 29.7 * 567},
        {62, true, false, 21 * 567, 29.7 * 567},
    };
    ticketEnLpt1();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        // A new set of printers for each case, so that the paper set by format 60 is not still
        // there when 61 and 62 are expected to show the printer's own. `grabacion` keeps pointing
        // at the earlier recording, which this test does not read.
        print::UseRecordingPrinters();
        formato(c.codigo, "Facturas de Venta", c.ticket);
        medidas(c.codigo, {{"Ancho", 14.8f}, {"Alto", 21.0f}, {"Pagina Predeterminada", c.propia}});
        ASSERT_TRUE(ImprimirDocumento(c.codigo, 7));
        EXPECT_NEAR(print::CurrentPrinter().Width(), c.ancho, 1e-6);
        EXPECT_NEAR(print::CurrentPrinter().Height(), c.alto, 1e-6);
        EXPECT_EQ(print::CurrentPrinter().ScaleMode(), print::ScaleMode::Centimetros);
    }
}

// A format whose "Fichero" is no printable kind, a missing format and a missing document all print
// nothing, yet the call returns true and shows no message. Only a refusal or a failure gives
// false, so callers cannot take true as proof that paper came out.
TEST_F(ImprimirDocumentoTest, OnlyAKnownKindWithItsRecordPrintsAndASingleTableHasItsHeaderOnly)
{
    empresa.insertar("Cabecera Facturas de Venta", {{"Numero", int32_t(9)}, {"Cliente", int32_t(3)}});
    lineas("Facturas de Venta", 9, {{"", "uno"}, {"", "dos"}});
    empresa.insertar("Cabecera Facturas de Venta", {{"Numero", int32_t(11)}, {"Cliente", int32_t(3)}});
    empresa.insertar("Recibos de Clientes", {{"Numero Recibo", int32_t(5)}, {"Vencimiento", QDate(2024, 4, 1)}});
    const struct
    {
        int32_t codigo;
        const char* fichero;
    } formatos[] = {{70, "Facturas de Venta"},
                    {71, "Recibos de Clientes"},
                    {72, "Clientes"},
                    {73, "Cabecera Facturas de Venta"},
                    {74, "facturas de venta"}};
    // All five formats carry the same three sections, so the differences in output can only come
    // from the kind of document. Format 74 differs from 70 just in its lower case and is already
    // unknown.
    for (const auto& f : formatos) {
        pagina(f.codigo, f.fichero);
        elementos(f.codigo, "Cabecera", {{.campo = "Texto Fijo", .texto = "CAB", .horizontal = 18, .vertical = 1}});
        elementos(f.codigo, "Detalle", {{.campo = "Descripcion", .horizontal = 2}});
        elementos(f.codigo, "Pie", {{.campo = "Texto Fijo", .texto = "PIE", .horizontal = 2, .vertical = 1}});
    }
    // The third value asks for the footer alone, which leaves out header and rows. An empty list
    // of texts also means that no document is started, so the count of finished ones is 0 for
    // those rows and 1 for the rest.
    const struct
    {
        int32_t codigo, numero;
        bool soloPie;
        QStringList textos;
    } casos[] = {
        {70, 9, false, {"CAB", "uno", "dos", "PIE"}},
        {70, 9, true, {"PIE"}},
        {70, 11, false, {"CAB", "PIE"}}, // no lines: the footer on the same page
        {71, 5, false, {"CAB"}},         // a receipt: its header, no detail and no footer
        {72, 3, false, {}},              // a table, but no kind a format prints
        {73, 7, false, {}},
        {74, 7, false, {}},
        {79, 7, false, {}},   // no such format
        {70, 999, false, {}}, // no such invoice
        {71, 999, false, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.codigo << " " << c.numero << " " << c.soloPie);
        grabacion->limpiar();
        EXPECT_TRUE(ImprimirDocumento(c.codigo, c.numero, c.soloPie));
        EXPECT_EQ(grabacion->textos(), c.textos);
        EXPECT_EQ(grabacion->documentosTerminados(), c.textos.isEmpty() ? 0 : 1);
        EXPECT_TRUE(grabacion->de(T::NuevaPagina).empty());
        if (c.textos.contains("PIE")) {
            EXPECT_EQ(textoEn(2, 24.7), "PIE");
        }
    }
    EXPECT_TRUE(dlg::Respuestas::mostrados().isEmpty());
    // A format naming a plain table must leave that table as it was.
    EXPECT_TRUE(empresa.bd().tableDef("Clientes").has_value());
}

// Here the call returns false, unlike for an unknown document, and each case lists the exact
// messages in the order they appear. A port that does not open gives two: first the port's own
// error, then the one about the ticket printer.
TEST_F(ImprimirDocumentoTest, WithoutAPrinterToPrintOnNothingPrintsAndTheUserIsTold)
{
    pagina(75, "Facturas de Venta");
    formato(76, "Facturas de Venta", true);
    for (int32_t codigo : {75, 76})
        elementos(codigo, "Pie", {{.campo = "Total", .horizontal = 1, .vertical = 1}});
    const QString sinImpresora = "No existe ninguna impresora instalada en este equipo.";
    const QString sinTicket = "Impresora de tickets no conectada o fuera de línea.";
    const struct
    {
        int32_t codigo;
        bool impresoras;
        const char* modelo;
        const char* puerto;
        QStringList mensajes;
    } casos[] = {
        {75, false, "BPM", "LPT1", {sinImpresora}},
        {76, false, "[Windows]. Tiquetera en USB001", "LPT1", {sinImpresora}},
        {76, true, "BPM", "LPT2", {"LPT2. Error de apertura del puerto -1", sinTicket}}, // a port that does not open
    };
    // A path inside the temporary folder that nothing creates, so opening the port fails in the
    // same way on every machine.
    ports::CambiarRutaDispositivo("LPT2", carpeta.filePath("no existe"));
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.codigo << " " << c.modelo << " " << c.puerto);
        // The other branch installs a system with an empty list of printers. It leaves `grabacion`
        // on the previous recording, so the recording is examined only in the case that has
        // printers.
        if (c.impresoras)
            grabacion = print::UseRecordingPrinters();
        else
            print::UsePrinterSystem(std::make_unique<print::RecordingPrinterSystem>(QList<print::PrinterInfo>{}));
        opcion("TicketModelo", c.modelo);
        opcion("TicketPuerto", c.puerto);
        dlg::Respuestas::limpiar();
        // One answer for each expected message, since each dialog takes one from the queue.
        for (qsizetype i = 0; i < c.mensajes.size(); ++i)
            dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
        // refused, so that a caller printing copies stops and a print dialog stays open
        EXPECT_FALSE(ImprimirDocumento(c.codigo, 7));
        EXPECT_EQ(dlg::Respuestas::textos(), c.mensajes);
        if (c.impresoras) {
            EXPECT_TRUE(grabacion->operaciones().empty());
        }
    }
}

// While a job runs, a second call is turned down with a message instead of being queued or mixed
// in. The second call is posted to the event loop, so it can only run if the job itself processes
// events on the way.
TEST_F(ImprimirDocumentoTest, ACallWhileAJobRunsIsRefusedSoJobsNeverInterleave)
{
    pagina(80, "Facturas de Venta");
    elementos(80, "Detalle", {{.campo = "Descripcion", .horizontal = 2}});
    // Three states are needed: empty means that the posted call never ran, false that it ran and
    // was refused, and true that it printed. The comparison with false below therefore also proves
    // that it ran.
    std::optional<bool> anidada;
    bool enCurso = false;
    // Runs at the first yield of the job, as a print ordered from another window would.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            enCurso = ImprimiendoDocumento();
            anidada = ImprimirDocumento(80, 7);
        },
        Qt::QueuedConnection);
    // This answer is for the nested call's refusal; the outer job shows no message.
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    EXPECT_TRUE(ImprimirDocumento(80, 7));
    EXPECT_TRUE(enCurso);
    EXPECT_EQ(anidada, false);
    EXPECT_EQ(dlg::Respuestas::textos(),
              QStringList({"Se está imprimiendo otro documento. Espere a que termine y vuelva a intentarlo."}));
    // One document with "Tornillos" in it once: the refused call neither started a document of its
    // own nor added rows to the one being printed.
    EXPECT_EQ(grabacion->documentosTerminados(), 1);
    EXPECT_EQ(grabacion->textos().count("Tornillos"), 1);
    EXPECT_FALSE(ImprimiendoDocumento());
}

// Compares the raw bytes of a whole ticket, which goes out as three jobs: the header, the single
// line and the footer with the cut. The serial and the file route differ in row endings, in
// whether the end sequence is sent and in what follows the cut.
TEST_F(ImprimirDocumentoTest, ATicketGoesToEachPortAsItsRowsInTheirSequencesThenTheCut)
{
    // A sequence is stored as decimal byte values separated by commas: "27,64" is sent as 1B 40,
    // which is ESC and "@", and "29,86" as 1D 56. The single values 1 to 7 are used so that each
    // sequence can be recognised in the output.
    const std::pair<const char*, const char*> secuencias[] = {
        {"TicketInicioDatos", "27,64"}, {"TicketFinDatos", "7"},        {"TicketActivaGrande", "1"},
        {"TicketQuitaGrande", "2"},     {"TicketActivaSubrayado", "3"}, {"TicketQuitaSubrayado", "4"},
        {"TicketActivaColor", "5"},     {"TicketQuitaColor", "6"},      {"TicketCortePapel", "29,86"}};
    for (const auto& [clave, valor] : secuencias)
        opcion(clave, valor);
    // A header, a detail line printed large (its last element is of size 11), and a footer whose last element
    // read is on row 2 of a grid of 5 rows: all 5 go out.
    formato(90, "Tickets de Venta", true);
    elementos(90, "Cabecera", {{.campo = "Texto Fijo", .texto = "KELVORAN", .horizontal = 1, .vertical = 1}});
    elementos(90, "Detalle",
              {{.campo = "Descripcion", .horizontal = 1, .subrayado = true, .color = "Rojo"},
               {.campo = "Importe", .horizontal = 20, .alineacion = "Derecha", .tamano = 11}});
    // GRACIAS is read first but stands on row 5, TOTAL is read last and stands on row 2. The grid
    // has to be sized by the highest row and not by the last one read, and a row's position must
    // not depend on the order of the elements.
    elementos(90, "Pie",
              {{.campo = "Texto Fijo", .texto = "GRACIAS", .horizontal = 3, .vertical = 5, .color = "Rojo"},
               {.campo = "Texto Fijo", .texto = "TOTAL", .horizontal = 1, .vertical = 2, .subrayado = true},
               {.campo = "Total", .horizontal = 20, .vertical = 2, .alineacion = "Derecha", .tamano = 11}});

    // Serial: every job wrapped in the start and end sequences, rows ending in 10 13, the cut before the end.
    opcion("TicketModelo", "BPM");
    opcion("TicketPuerto", "COM 1");
    Pty& com1 = puerto("COM 1");
    ASSERT_TRUE(ImprimirDocumento(90, 1));
    const QByteArray cabecera = "KELVORAN";
    const QByteArray linea = "\x01Tornillos      12,50\x02"; // large only: never underline or colour on a line
    // Row 2 has underline outside and large inside: 3, 1, text, 2, 4. TOTAL starts at column 1 and
    // the amount ends at 20, hence ten spaces between them. GRACIAS starts at column 3, after two
    // spaces that lie inside the colour sequence.
    const QByteArray filas[] = {"", "\x03\x01TOTAL          12,50\x02\x04", "", "", "\x05  GRACIAS\x06"};
    QByteArray serie = "\x1b@" + cabecera + "\n\r\x07" + "\x1b@" + linea + "\n\r\x07" + "\x1b@";
    for (const QByteArray& f : filas)
        serie += f + "\n\r";
    serie += "\x1dV\x07";
    // The whole stream is compared at once, so a byte too many, too few or out of order between
    // the three jobs shows up here.
    EXPECT_EQ(com1.leer(serie.size()), serie);
    EXPECT_FALSE(tpv::comImpresora().PortOpen());
    EXPECT_TRUE(grabacion->operaciones().empty());

    // File: every job begins with the bare start sequence, rows ending in 13 10, no end sequence, the cut bare at
    // the end; without it when asked.
    opcion("TicketPuerto", "Impresora");
    Pty& lpt1 = puerto("LPT1");
    QByteArray fichero = "\x1b@" + cabecera + "\r\n" + "\x1b@" + linea + "\r\n" + "\x1b@";
    for (const QByteArray& f : filas)
        fichero += f + "\r\n";
    ASSERT_TRUE(ImprimirDocumento(90, 1));
    // Two bytes more than the rows, for the cut, with no row ending after it.
    EXPECT_EQ(lpt1.leer(fichero.size() + 2), fichero + "\x1dV");
    // The third argument asks for the footer alone and the fourth leaves out the cut.
    ASSERT_TRUE(ImprimirDocumento(90, 1, false, true));
    EXPECT_EQ(lpt1.leer(fichero.size()), fichero);
    // An unset cut sends nothing, not an empty line; the footer alone when asked.
    opcion("TicketCortePapel", "");
    QByteArray pie = "\x1b@";
    for (const QByteArray& f : filas)
        pie += f + "\r\n";
    // Reads follow one another on the same port, so a cut wrongly sent by the previous ticket
    // would turn up at the front of this one.
    ASSERT_TRUE(ImprimirDocumento(90, 1, true));
    EXPECT_EQ(lpt1.leer(pie.size()), pie);
    EXPECT_TRUE(dlg::Respuestas::mostrados().isEmpty());
}

// With a "[Windows]" model the ticket is printed as rows of text on the named printer, and the
// printer that was current before comes back afterwards with its font untouched. The name and the
// port both have to match an installed printer.
TEST_F(ImprimirDocumentoTest, AWindowsTicketModelPrintsOnlyOnItsVeryPrinter)
{
    formato(91, "Tickets de Venta", true);
    elementos(91, "Cabecera", {{.campo = "Texto Fijo", .texto = "KELVORAN", .horizontal = 1, .vertical = 1}});
    elementos(91, "Detalle",
              {{.campo = "Descripcion", .horizontal = 1, .fuente = "Arial"},
               {.campo = "Importe", .horizontal = 20, .alineacion = "Derecha", .tamano = 11, .negrita = true}});
    elementos(91, "Pie",
              {{.campo = "Total",
                .horizontal = 20,
                .vertical = 2,
                .alineacion = "Derecha",
                .tamano = 12,
                .subrayado = true}});
    // A cut is configured but none of its bytes may reach a Windows printer: the expected texts
    // below have no entry for it.
    opcion("TicketCortePapel", "29,86");
    print::Printer& antes = print::CurrentPrinter();
    // A font unlike any the ticket uses, so that a printer returned with the ticket's font would
    // be noticed.
    antes.setFontName("Times New Roman");
    antes.setFontSize(9);
    antes.setFontItalic(true);

    opcion("TicketModelo", "[Windows]. Tiquetera en USB001");
    ASSERT_TRUE(ImprimirDocumento(91, 1));
    std::vector<std::pair<QString, print::Fuente>> impreso;
    for (const Operacion& op : grabacion->de(T::Texto)) {
        EXPECT_EQ(op.impresora, "Tiquetera");
        impreso.push_back({op.texto, op.fuente});
    }
    // Each row is one text in one font. The Arial of the first detail element is not used: the row
    // is in Courier New with the size and bold of its last element. The footer's first row is
    // empty yet still printed, in the plain size 8, and the amount ends at column 20 after 15
    // spaces.
    const std::vector<std::pair<QString, print::Fuente>> esperado = {
        {"KELVORAN", {"Courier New", 8}},
        {"Tornillos      12,50", {"Courier New", 11, true}}, // the last element's font, not its colour
        {"", {"Courier New", 8}},
        {"               12,50", {"Courier New", 12, false, false, true}},
    };
    EXPECT_EQ(impreso, esperado);
    EXPECT_EQ(grabacion->documentosTerminados(), 1);
    // The printer that was current, with its font, comes back.
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Grabadora");
    EXPECT_EQ(print::CurrentPrinter().Fuente(), (print::Fuente{"Times New Roman", 9, false, true, false}));

    // A model whose printer is not installed as "name en port" prints nowhere: not on a printer whose name
    // merely begins its text.
    for (const char* modelo : {"[Windows]. Tiquetera en LPT9", "[Windows]. Caja en USB001"}) {
        SCOPED_TRACE(modelo);
        opcion("TicketModelo", modelo);
        grabacion->limpiar();
        dlg::Respuestas::limpiar();
        // The refusal shows one message, so one answer is queued; the two lines before it drop
        // what the previous print or model left behind.
        dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
        EXPECT_FALSE(ImprimirDocumento(91, 1)); // refused
        EXPECT_TRUE(grabacion->operaciones().empty());
        ASSERT_EQ(dlg::Respuestas::textos().size(), 1);
        // The message names the printer as chosen, without the leading "[Windows]. ", which is 11
        // characters long: "Tiquetera en LPT9" for the first model.
        EXPECT_TRUE(dlg::Respuestas::textos()[0].startsWith("La impresora de tickets elegida (" +
                                                            QString(modelo).mid(11) + ") no está instalada"));
        EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Grabadora");
    }
}

// A failure halfway returns false and is reported by a single message, on a page as well as on a
// serial ticket, and leaves neither a document nor a port open.
TEST_F(ImprimirDocumentoTest, APrinterOrPortFailureEndsTheJobAndIsToldOnce)
{
    empresa.insertar("Cabecera Facturas de Venta", {{"Numero", int32_t(9)}, {"Cliente", int32_t(3)}});
    lineas("Facturas de Venta", 9, {{"", "uno"}, {"", "dos"}, {"", "tres"}});
    for (const auto& [codigo, ticket] : {std::pair{100, false}, {101, true}}) {
        formato(codigo, "Facturas de Venta", ticket);
        elementos(codigo, "Cabecera", {{.campo = "Texto Fijo", .texto = "CAB", .horizontal = 1, .vertical = 1}});
        elementos(codigo, "Detalle", {{.campo = "Descripcion", .horizontal = 1}});
        elementos(codigo, "Pie", {{.campo = "Texto Fijo", .texto = "PIE", .horizontal = 1, .vertical = 1}});
    }

    // The printer refuses its second text, the first line: the page is dropped, nothing more is drawn.
    bool anulado = false;
    // The header's "CAB" is the first text and goes through; "uno" is the second and raises the
    // error.
    print::UsePrinterSystem(std::make_unique<SistemaQueFalla>(&anulado, 2, print::PrinterInfo{"Grabadora", "LPT1:"}));
    print::CurrentPrinter().setFontName("Times New Roman");
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    EXPECT_FALSE(ImprimirDocumento(100, 9));
    EXPECT_TRUE(anulado);
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList({"Se ha producido el error nº 482.\nLa impresora no responde."}));
    // The printer's font is put back even when the job ends by an error, and page 0 shows that no
    // document is left open.
    EXPECT_EQ(print::CurrentPrinter().FontName(), "Times New Roman");
    EXPECT_EQ(print::CurrentPrinter().Page(), 0);

    // A serial port that does not open: the header is skipped as ever, the first line ends the job.
    print::UseRecordingPrinters();
    // As the path does not exist, COM 2 cannot be opened. The device settings written next are
    // what sends format 101 there.
    ports::CambiarRutaDispositivo("COM 2", carpeta.filePath("no existe"));
    opcion("TicketModelo", "BPM");
    opcion("TicketPuerto", "COM 2");
    dlg::Respuestas::limpiar();
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    EXPECT_FALSE(ImprimirDocumento(101, 9));
    // Checked before indexing the list, and it also proves that the failure is not reported again
    // for the remaining rows.
    ASSERT_EQ(dlg::Respuestas::textos().size(), 1);
    EXPECT_TRUE(dlg::Respuestas::textos()[0].startsWith("Se ha producido el error nº 8002."));
    EXPECT_FALSE(tpv::comImpresora().PortOpen());
}

// Checks the ten formats for A4 and the one of 40 columns that a company starts with, each against
// a document of its kind. The texts are compared whole, so "27,00" has to be a text of its own and
// not part of a longer one.
TEST_F(ImprimirDocumentoTest, ANewCompanyPrintsEveryKindAtOnceWithTheReadyFormats)
{
    formatosDeLaPlantilla();
    empresa.insertar("Proveedores", {{"Codigo", int32_t(4)}, {"Razon Social", "Suministros Norte"}});
    // One line each, 3 × 10 less 10 %: 27,00 without IVA and 32,67 with 21 %. The purchase
    // documents in the next loop have the same line but point at a supplier, so the other party's
    // name has to come from another table.
    for (const char* tipo : {"Presupuestos de Venta", "Facturas ProForma", "Pedidos de Clientes"}) {
        empresa.insertar(QStringLiteral("Cabecera ") + tipo, {{"Numero", int32_t(1)}, {"Cliente", int32_t(3)}});
        lineas(tipo, 1, {{"A1", "Tornillos", 3, 10, 10, 21}});
    }
    for (const char* tipo : {"Pedidos a Proveedores", "Albaranes de Compra", "Facturas de Compra"}) {
        empresa.insertar(QStringLiteral("Cabecera ") + tipo, {{"Numero", int32_t(1)}, {"Proveedor", int32_t(4)}});
        lineas(tipo, 1, {{"A1", "Tornillos", 3, 10, 10, 21}});
    }
    empresa.insertar("Recibos de Clientes", {{"Numero Recibo", int32_t(5)},
                                             {"Cliente", int32_t(3)},
                                             {"Importe", 89.36f},
                                             {"Vencimiento", QDate(2024, 4, 10)}});
    const struct
    {
        int32_t codigo, numero;
        const char* titulo;
        QStringList textos; // among the rest
    } casos[] = {
        {1, 1, "PRESUPUESTO", {"Ferretería López", "Tornillos", "27,00", "32,67"}},
        {2, 1, "FACTURA PROFORMA", {"Ferretería López", "Tornillos", "32,67"}},
        {3, 1, "PEDIDO", {"Ferretería López", "Tornillos", "32,67"}},
        {4, 12, "ALBARÁN", {"Clavos", "Martillo", "Cola", "46,20"}},
        {5, 1, "TICKET", {"Tornillos", "12,50", "Efectivo", "20,00", "7,50"}},
        {6, 7, "FACTURA", {"Ferretería López", "Albarán nº 12 del 05-03-2024", "Guantes", "13,05", "89,36"}},
        {7, 1, "PEDIDO A PROVEEDOR", {"Suministros Norte", "Tornillos", "32,67"}},
        {8, 1, "ALBARÁN DE COMPRA", {"Suministros Norte", "Tornillos", "32,67"}},
        {9, 1, "FACTURA DE COMPRA", {"Suministros Norte", "Tornillos", "32,67"}},
        {10, 5, "RECIBO", {"Ferretería López", "89,36", "10-04-2024", "ES91 2100 0418 4502 0005 1332"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        grabacion->limpiar();
        EXPECT_TRUE(ImprimirDocumento(c.codigo, c.numero));
        const QStringList textos = grabacion->textos();
        EXPECT_TRUE(textos.contains(c.titulo));
        EXPECT_TRUE(textos.contains("Empresa de Prueba"));
        for (const QString& t : c.textos)
            EXPECT_TRUE(textos.contains(t)) << t.toStdString();
        EXPECT_EQ(grabacion->documentosTerminados(), 1);
        EXPECT_EQ(print::CurrentPrinter().Width(), 21 * 567);
    }

    // The ticket of 40 columns on the ticket printer: nothing passes the 40th column, amounts end there.
    Pty& lpt1 = ticketEnLpt1();
    // Columns end at 24 for the quantity, 32 for the price and 40 for the amount, which explains
    // the padding in the rows below: "Tornillos" and 11 spaces are 20 characters, then "1,00"
    // reaches 24 and each "   12,50" adds 8.
    EXPECT_TRUE(ImprimirDocumento(11, 1));
    // 12 rows of header, the line, 12 rows of footer: nothing was exempt, and the exempt row is left out.
    const QStringList ticket = Lineas(lpt1, 25);
    EXPECT_EQ(ticket.size(), 25);
    for (const QString& l : ticket)
        EXPECT_LE(l.size(), 40) << l.toStdString();
    // Returns the first row beginning with the text, or an empty string when there is none. The
    // expected "" for "Exento" therefore means that the row is absent.
    const auto linea = [&](const QString& inicio) {
        for (const QString& l : ticket)
            if (l.startsWith(inicio))
                return l;
        return QString();
    };
    EXPECT_EQ(linea("Tornillos"), "Tornillos" + QString(11, ' ') + "1,00   12,50   12,50");
    EXPECT_EQ(linea("TOTAL"), "TOTAL" + QString(30, ' ') + "12,50");
    EXPECT_EQ(linea("Exento"), "");
    EXPECT_EQ(linea("I.V.A."), "I.V.A." + QString(30, ' ') + "2,17");
    EXPECT_EQ(linea("Cambio"), "Cambio" + QString(30, ' ') + "7,50");
    EXPECT_EQ(linea("Forma de pago:"), "Forma de pago: Efectivo");
    // a ticket with an exempt line prints its row: base, exempt amount and IVA make the TOTAL
    empresa.insertar("Cabecera Tickets de Venta", {{"Numero", int32_t(20)}, {"Forma de Pago", "Efectivo"}});
    // 12,10 with 21 % included is 10,00 of base and 2,10 of IVA; the exempt line adds 2 × 1,50 =
    // 3,00, for a total of 15,10. The ticket has 27 rows: 12 of header, 2 lines and 13 of footer,
    // one more than before because of the exempt row.
    lineas("Tickets de Venta", 20, {{"A1", "Tornillos", 1, 12.1f, 0, 21}, {"S1", "Sellos", 2, 1.5f, 0, 0}});
    EXPECT_TRUE(ImprimirDocumento(11, 20));
    const QStringList conExento = Lineas(lpt1, 27);
    ASSERT_EQ(conExento.size(), 27);
    // The footer starts at index 14, after 12 header rows and 2 lines, so index 15 is its second
    // row.
    EXPECT_EQ(conExento.mid(15, 3),
              QStringList({"Base imponible" + QString(21, ' ') + "10,00", "Exento" + QString(30, ' ') + "3,00",
                           "I.V.A." + QString(30, ' ') + "2,10"}));
    EXPECT_TRUE(dlg::Respuestas::mostrados().isEmpty());
}

// On the ready ticket of 40 columns a line of 15 095 × 7,95 leaves its amount no room after the price: the amount is
// printed whole on the next line, under "Importe", on the ticket printer of a "[Windows]" model and on a port, for a
// stored ticket and for the line printed as it is rung up; a line that has room prints as it always has.
TEST_F(ImprimirDocumentoTest, AnAmountWithNoRoomOnItsTicketLineIsPrintedWholeOnTheNext)
{
    formatosDeLaPlantilla();
    empresa.insertar("Cabecera Tickets de Venta", {{"Numero", int32_t(30)}, {"Forma de Pago", "Efectivo"}});
    lineas("Tickets de Venta", 30,
           {{"D3", "Detergente 3L", 15095, 7.95f, 0, 21}, {"A1", "Tornillos", 1, 12.5f, 0, 21}});
    // Built with the same float product and the same money format as the printed amount, so
    // rounding cannot make them differ. The value is 120005,25, ten characters once the thousands
    // dot is in, while only eight columns are left between the price at 32 and the edge at 40.
    const QString importe = Formato(db::Variant(15095.0f * 7.95f), gTipoMoneda);
    const QStringList esperado = {"Detergente 3L  15.095,00    7,95", QString(40 - importe.size(), ' ') + importe,
                                  "Tornillos" + QString(11, ' ') + "1,00   12,50   12,50"};
    // Takes three rows starting at the given one. If that row is missing, indexOf gives -1 and
    // fewer than three come back, so the comparison fails.
    const auto tras = [](const QStringList& impreso, const QString& inicio) {
        return impreso.mid(impreso.indexOf(inicio), 3);
    };

    opcion("TicketModelo", "[Windows]. Tiquetera en USB001");
    ASSERT_TRUE(ImprimirDocumento(11, 30));
    EXPECT_EQ(tras(grabacion->textos(), esperado[0]), esperado);
    grabacion->limpiar();
    // This call receives ready strings instead of reading a stored line, yet has to lay them out
    // in the same two rows. The third expected row belongs to the other article and is not printed
    // here.
    EXPECT_TRUE(ImprimirLineaTicket(11, "D3", "Detergente 3L", "15.095,00", "7,95", "0,00", importe));
    DevolverImpresoraTicket();
    EXPECT_EQ(grabacion->textos(), esperado.mid(0, 2));

    Pty& lpt1 = ticketEnLpt1();
    ASSERT_TRUE(ImprimirDocumento(11, 30));
    const QStringList ticket = Lineas(lpt1, 26);
    EXPECT_EQ(tras(ticket, esperado[0]), esperado);
    EXPECT_TRUE(dlg::Respuestas::mostrados().isEmpty());
}

// In the ready A4 formats every text of the footer stands either inside the TOTAL box (the word and the total)
// or clear of it: the withholding of a sales invoice, under the other totals, does not run into the box.
TEST_F(ImprimirDocumentoTest, TheReadyA4FooterTextsStandClearOfTheTotalBox)
{
    formatosDeLaPlantilla();
    const struct
    {
        int32_t codigo, numero;
        const char* nombre;
        QStringList fuera; // among the texts outside the box
    } casos[] = {{6, 7, "factura de venta", {"Retención", "13,05", "Total R.E.", "Forma de pago:"}},
                 {5, 1, "ticket", {"Entrega", "Cambio", "7,50"}}};
    // The recording printer doubles as a ruler: it is given the font of each recorded text and
    // asked for its width and height.
    print::Printer& medida = print::CurrentPrinter();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        grabacion->limpiar();
        ASSERT_TRUE(ImprimirDocumento(c.codigo, c.numero));
        const auto textos = grabacion->de(T::Texto);
        // Looks for the word as a whole text, so labels such as "Total R.E." do not match.
        const auto total =
            std::find_if(textos.begin(), textos.end(), [](const Operacion& op) { return op.texto == "TOTAL"; });
        ASSERT_NE(total, textos.end());
        std::optional<QRectF> caja;
        // The box wanted is the one on TOTAL's page that encloses the point where the word starts.
        // Rectangles are normalised because containment would fail if the corners were recorded in
        // reverse order.
        for (const Operacion& op : grabacion->de(T::Cuadro))
            if (op.pagina == total->pagina && QRectF(op.desde, op.hasta).normalized().contains(total->desde))
                caja = QRectF(op.desde, op.hasta).normalized();
        ASSERT_TRUE(caja);
        QStringList dentro, fuera;
        for (const Operacion& op : textos) {
            if (op.pagina != total->pagina)
                continue;
            medida.setFontName(op.fuente.nombre);
            medida.setFontSize(op.fuente.tamano);
            medida.setFontBold(op.fuente.negrita);
            // The recorded point is taken as the top left corner of the text. Measuring in the
            // text's own font matters, since a wrong width could hide an overlap or invent one.
            const QRectF texto(op.desde, QSizeF(medida.TextWidth(op.texto), medida.TextHeight(op.texto)));
            // Three outcomes: wholly inside, wholly clear, or across the border, and only the last
            // is a failure.
            if (caja->contains(texto))
                dentro << op.texto;
            else if (!caja->intersects(texto))
                fuera << op.texto;
            else
                ADD_FAILURE() << "«" << op.texto.toStdString() << "» runs into the TOTAL box";
        }
        // Exactly the word and the amount. A further text lying entirely within the box would not
        // cross its border and is caught by this count instead.
        EXPECT_EQ(dentro.size(), 2) << dentro.join(" | ").toStdString();
        EXPECT_TRUE(dentro.contains("TOTAL"));
        // Proves that the texts at risk were really printed; without this, a footer that left them
        // out would pass.
        for (const QString& t : c.fuera)
            EXPECT_TRUE(fuera.contains(t)) << t.toStdString();
    }
}

// Prints the same long invoice twice, first on the recording printer to learn where two words
// should be, then to a PDF file that pdftotext reads back. Both the text of each page and the
// place of those words on the sheet are checked.
TEST_F(ImprimirDocumentoTest, AnInvoiceOnThePdfPrinterReadsBackWithItsLinesNotesTotalsAndContinuation)
{
    formatosDeLaPlantilla();
    // 30 more lines of its own take the invoice to a second page.
    for (int32_t n = 5; n < 35; ++n)
        empresa.insertar("Lineas Facturas de Venta", {{"Numero", int32_t(7)},
                                                      {"Linea", n},
                                                      {"Articulo", "A1"},
                                                      {"Descripcion", QStringLiteral("Arandela %1").arg(n)},
                                                      {"Cantidad", 1.0f},
                                                      {"Precio", 1.0f},
                                                      {"IVA", 21.0f}});
    // where the format puts the title and the customer's name, as the recording printer is told
    ASSERT_TRUE(ImprimirDocumento(6, 7));
    // Keyed by the first word, because the position listing gives words one by one: the customer's
    // name is looked up as "Ferretería". Only page 1 is used, since the header repeats on page 2.
    std::map<QString, QPointF> lugares;
    for (const Operacion& op : grabacion->de(T::Texto))
        if (op.pagina == 1 && (op.texto == "FACTURA" || op.texto == "Ferretería López"))
            lugares.emplace(op.texto.section(' ', 0, 0), op.desde);
    ASSERT_EQ(lugares.size(), 2u);
    const QString pdf = carpeta.filePath("factura.pdf");
    // Leaves the recording printers so that the PDF printer can be chosen. The positions were
    // copied before this.
    print::UsePrinterSystem(nullptr);
    // The chooser stands in for the file dialog and refers to the local `pdf`, so it is cleared
    // right after printing, while that variable still exists.
    print::SetPdfFileChooser([&] { return pdf; });
    ASSERT_TRUE(print::SetCurrentPrinter(print::kNombreImpresoraPdf));
    EXPECT_TRUE(ImprimirDocumento(6, 7));
    print::SetPdfFileChooser({});

    // pdftotext ends each page with a form feed; skipping empty parts removes the piece after the
    // last one, so the size is the number of pages.
    const QStringList paginas = SalidaDe("pdftotext", {"-layout", pdf, "-"}).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 2);
    // With the multiline option "^" and "$" match at each line of the page, so a pattern between
    // them demands that nothing else stands on that row.
    const auto tiene = [](const QString& pagina, const QString& patron) {
        return QRegularExpression(patron, QRegularExpression::MultilineOption).match(pagina).hasMatch();
    };
    const QString& primera = paginas[0];
    EXPECT_TRUE(tiene(primera, "FACTURA")) << primera.toStdString();
    EXPECT_TRUE(tiene(primera, "Página:\\s+1"));
    EXPECT_TRUE(tiene(primera, "^\\s*A1\\s+Tornillos\\s+3,00\\s+10,00\\s+10,00\\s+27,00\\s*$"));
    EXPECT_TRUE(tiene(primera, "^\\s*Albarán nº 12 del 05-03-2024\\s*$"));
    EXPECT_TRUE(tiene(primera, "^\\s*B2\\s+Martillo\\s+1,00\\s+20,00\\s+20,00\\s*$"));
    EXPECT_TRUE(tiene(primera, "^\\s*Portes incluidos en el precio\\s*$"));
    EXPECT_TRUE(tiene(primera, "^\\s*Albarán nº 13 del 06-03-2024\\s*$"));
    EXPECT_TRUE(tiene(primera, "Continua en la siguiente pagina \\.\\.\\.\\.\\s*$"));
    EXPECT_FALSE(tiene(primera, "TOTAL"));
    // on the paper they stand where the format says, measured from the sheet's corner
    const QString cajas = SalidaDe("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    for (const auto& [palabra, lugar] : lugares) {
        const QRegularExpression caja("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>" + palabra + "<");
        const auto m = caja.match(cajas);
        ASSERT_TRUE(m.hasMatch()) << palabra.toStdString();
        // The listing is in points, 72 to the inch, and the recorded place in centimetres: an xMin
        // of 28,35 is 1 cm.
        EXPECT_NEAR(m.captured(1).toDouble() / 72 * 2.54, lugar.x(), 0.05) << palabra.toStdString();
        EXPECT_NEAR(m.captured(2).toDouble() / 72 * 2.54, lugar.y(), 0.15) << palabra.toStdString();
    }
    const QString& segunda = paginas[1];
    EXPECT_TRUE(tiene(segunda, "Página:\\s+2")) << segunda.toStdString();
    EXPECT_TRUE(tiene(segunda, "Ferretería López"));
    // The added lines run from 5 to 34, so finding the last one here shows that the break lost
    // none at the end.
    EXPECT_TRUE(tiene(segunda, "Arandela 34\\s+1,00\\s+1,00\\s+1,00\\s*$"));
    // 117,00 of base at 21 % and 10 %, 15 % withheld.
    EXPECT_TRUE(tiene(segunda, "Base imponible\\s+117,00\\s*$"));
    // The 30 added lines of 1,00 raise the 21 % base from 61 to 91, with 19,11 of IVA, while the
    // 10 % base stays at 26 with 2,60.
    EXPECT_TRUE(tiene(segunda, "^\\s*91,00\\s+21\\s+19,11\\s"));
    EXPECT_TRUE(tiene(segunda, "^\\s*26,00\\s+10\\s+2,60\\s"));
    EXPECT_TRUE(tiene(segunda, "Retención\\s+17,55\\s*$"));
    // 117,00 + 21,71 of IVA - 17,55 withheld = 121,16.
    EXPECT_TRUE(tiene(segunda, "TOTAL\\s+121,16\\s*$"));
    EXPECT_TRUE(tiene(segunda, "Forma de pago:\\s+Contado"));
    EXPECT_FALSE(tiene(segunda, "Continua"));
}
