#include "FormatoEnEmpresa.h"
#include "calculations/ApoyoCalculos.h"
#include "printing/ImprimirDocumento.h"
#include "support/FicheroOcupado.h"

#include <QDate>

using print::Operacion;

namespace {

// Invoice 7 of customer 3: a line of its own and delivery note 12, on a page format (20) and on a ticket format (21)
// that print the customer in their header and footer, the lines in their detail and the TOTAL in their footer; the
// ticket printer is on LPT1 (a pseudo-terminal).
class ImpresionOcupadaTest : public FormatoEnEmpresa
{
protected:
    void SetUp() override
    {
        FormatoEnEmpresa::SetUp();
        empresa.insertar("Clientes", {{"Codigo", int32_t(3)}, {"Razon Social", "Ferretería López"}});
        empresa.insertar("Cabecera Facturas de Venta",
                         {{"Numero", int32_t(7)}, {"Fecha", QDate(2024, 3, 10)}, {"Cliente", int32_t(3)}});
        linea("Facturas de Venta", 7, 1, "A1", "Tornillos", 3, 10);
        linea("Facturas de Venta", 7, 2, "ALBARAN12");
        empresa.insertar("Cabecera Albaranes de Venta", {{"Numero", int32_t(12)}, {"Fecha", QDate(2024, 3, 5)}});
        linea("Albaranes de Venta", 12, 1, "B1", "Clavos", 2, 5);
        for (const int32_t codigo : {kPagina, kTicket}) {
            formato(codigo, "Facturas de Venta", codigo == kTicket);
            elementos(codigo, "Cabecera",
                      {{.campo = "Texto Fijo", .texto = "FACTURA", .horizontal = 1, .vertical = 1},
                       {.campo = "Razon Social Cliente", .horizontal = 1, .vertical = 2}});
            elementos(codigo, "Detalle",
                      {{.campo = "Descripcion", .horizontal = 1, .tamano = 10},
                       {.campo = "Importe", .horizontal = 30, .alineacion = "Derecha", .tamano = 10}});
            elementos(codigo, "Pie",
                      {{.campo = "Total", .horizontal = 1, .vertical = 1},
                       {.campo = "Razon Social Cliente", .horizontal = 1, .vertical = 2}});
        }
        empresa.bd().execute("UPDATE [Formatos Impresion Documentos] SET [Ancho]=21, [Alto]=29.7, "
                             "[Alto Cabecera]=10, [Alto Pie]=6 WHERE [Codigo]=20");
        opcion("TicketModelo", "BPM");
        opcion("TicketPuerto", "LPT1");
        lpt1 = &puerto("LPT1");
    }

    void linea(const QString& tipo, int32_t numero, int32_t orden, const char* articulo, const char* descripcion = "",
               float cantidad = 0, float precio = 0) const
    {
        empresa.insertar("Lineas " + tipo, {{"Numero", numero},
                                            {"Linea", orden},
                                            {"Articulo", articulo},
                                            {"Descripcion", descripcion},
                                            {"Cantidad", cantidad},
                                            {"Precio", precio},
                                            {"IVA", 21.0f}});
    }

    // The six lines a whole ticket of invoice 7 sends: its header grid, its two detail rows, its footer grid.
    QStringList ticketEntero() const { return Lineas(*lpt1, 6); }

    static constexpr int32_t kPagina = 20;
    static constexpr int32_t kTicket = 21;
    Pty* lpt1 = nullptr;
};

} // namespace

// Another copy holds the file at one reading of the job: the job prints nothing (a page is dropped, and nothing of a
// ticket has gone to its port), says once that the file is busy, and tells its caller that it did not print; the
// same print right after goes through whole.
TEST_F(ImpresionOcupadaTest, ABusyReadingEndsTheJobWithNothingPrintedAndTheNextPrintIsWhole)
{
    ASSERT_TRUE(ImprimirDocumento(kTicket, 7));
    const QStringList entero = ticketEntero();
    ASSERT_EQ(entero.size(), 6);
    ASSERT_EQ(entero.front().trimmed(), "FACTURA");
    ASSERT_EQ(entero.back().trimmed(), "Ferretería López");
    const struct
    {
        const char* que;
        const char* fragmento;
        int vez;
    } casos[] = {
        {"the format", "FROM [Formatos Impresion Documentos]", 1},
        {"the invoice's header", "FROM [Cabecera Facturas de Venta]", 1},
        {"its lines", "FROM [Lineas Facturas de Venta]", 1},
        // the totals are read before anything is printed: the note's lines are read first by them
        {"a delivery note inside its totals", "FROM [Lineas Albaranes de Venta]", 1},
        {"the customer in the header", "FROM [Clientes]", 1},
        // the header and the lines are on their way by then
        {"the customer in the footer", "FROM [Clientes]", 2},
    };
    for (const int32_t codigo : {kPagina, kTicket})
        for (const auto& c : casos) {
            SCOPED_TRACE(testing::Message() << (codigo == kTicket ? "ticket, " : "page, ") << c.que);
            grabacion->limpiar();
            dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
            {
                const auto bloqueo = BloqueoEn(empresa, c.fragmento, c.vez);
                EXPECT_FALSE(ImprimirDocumento(codigo, 7));
                EXPECT_EQ(bloqueo->bloqueadas(), 1) << bloqueo->sentencias().constData();
            }
            DichoOcupado();
            // what was drawn of a page was dropped with it
            EXPECT_EQ(grabacion->documentosTerminados(), 0);
            const auto& hecho = grabacion->operaciones();
            EXPECT_TRUE(hecho.empty() || hecho.back().tipo == Operacion::Tipo::DocumentoAnulado);

            grabacion->limpiar();
            ASSERT_TRUE(ImprimirDocumento(codigo, 7));
            NadaDicho();
            if (codigo == kPagina) {
                EXPECT_EQ(grabacion->documentosTerminados(), 1);
                EXPECT_EQ(grabacion->textos().count("Ferretería López"), 2);
            } else {
                // nothing of the job that failed came before the one that went through
                EXPECT_EQ(ticketEntero(), entero);
            }
        }
}

// A document holding an amount beyond what the figures hold (a stored line of a 14-digit quantity) is refused at
// printing with the message that says so, before anything is printed, instead of printing blank totals.
TEST_F(ImpresionOcupadaTest, ADocumentBeyondTheFiguresIsRefusedBeforeAnythingIsPrinted)
{
    linea("Facturas de Venta", 7, 3, "A1", "Tornillos", 12345678901234.0f, 1);
    for (const int32_t codigo : {kPagina, kTicket}) {
        SCOPED_TRACE(codigo == kTicket ? "ticket" : "page");
        dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
        EXPECT_FALSE(ImprimirDocumento(codigo, 7));
        EXPECT_EQ(dlg::Respuestas::textos(), QStringList{calculos::RechazoImporte()});
        dlg::Respuestas::limpiar();
        EXPECT_TRUE(grabacion->operaciones().empty());
    }
    // the ticket port received nothing: the first lines it gets are those of a ticket that prints
    empresa.bd().execute("DELETE FROM [Lineas Facturas de Venta] WHERE [Linea]=3");
    ASSERT_TRUE(ImprimirDocumento(kTicket, 7));
    EXPECT_EQ(ticketEntero().value(0).trimmed(), "FACTURA");
}
