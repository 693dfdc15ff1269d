/*
 * Follows a format from the designer to the printed result: a template format is shown, its cells
 * are changed, it is saved, and the printing engine then prints a document with it. The fixture
 * joins the printing environment with a DisenadorPrueba that keeps the template's formats. Invoice
 * output is read from the recorded text operations, while ticket output is read as bytes from a
 * serial port. The document's rows must be in the tables and the format saved before
 * ImprimirDocumento is called, since it receives only the format's code and the document's number.
 */
#include "DisenadorPrueba.h"
#include "printing/EntornoTPV.h"

#include "platform/db/Database.h"
#include "platform/print/Colores.h"
#include "printing/ImprimirDocumento.h"

#include <QDate>
#include <QElapsedTimer>

#include <cmath>
#include <optional>

using print::Operacion;
using namespace formatos;

namespace {

// A format of the template edited in the designer and saved, then printed by the engine as any document is.
class FormatosImpresosTest : public EntornoTPV
{
protected:
    // The base environment is set up first; the designer is loaded last, once the customer and the
    // company's data are in place.
    void SetUp() override
    {
        EntornoTPV::SetUp();
        d.empresa.insertar("Clientes", {{"Codigo", int32_t(3)}, {"Razon Social", "Ferretería López"}});
        // Gives the "Registro Mercantil Empresa" element a known text, which the invoice test
        // looks for among the printed ones.
        db::Recordset rs = d.empresa.bd().openRecordset(QStringLiteral("Datos Empresa"), db::TipoRecordset::Tabla);
        rs.edit();
        rs.setField(QStringLiteral("Registro Mercantil"), db::Variant("R. M. de Madrid, tomo 1234, folio 56"));
        rs.update();
        d.c.cargar();
    }
    // Shows the template's format of kind `fichero` for the printer of the system, or for the ticket printer.
    int32_t mostrar(const QString& fichero, bool ticket = false)
    {
        // Several formats may share kind and printer; ordering by code makes the choice the lowest
        // one each time.
        db::Recordset rs = d.empresa.bd().openRecordset(
            QStringLiteral("SELECT [Codigo] FROM [Formatos Impresion Documentos] WHERE [Fichero]=? AND [Ticket]=? "
                           "ORDER BY [Codigo]"),
            db::TipoRecordset::Snapshot, {db::Variant(fichero), db::Variant(ticket)});
        // EXPECT is used because gtest's ASSERT macros return without a value and cannot be used
        // in a function returning int.
        EXPECT_FALSE(rs.eof());
        const int32_t codigo = rs.field(0).toLong();
        EXPECT_TRUE(d.c.buscarCodigo(QString::number(codigo)));
        d.c.mostrar_registro();
        return codigo;
    }
    // The grid row of `seccion` whose "Campo" is `campo`.
    int fila(int seccion, const char* campo)
    {
        // Grid rows count from 1, so the last one is filas() itself.
        const SeccionFormato& s = d.modelo.seccion(seccion);
        for (int f = 1; f <= s.filas(); ++f)
            if (s.celda(f, ColCampo) == QString::fromUtf8(campo))
                return f;
        // Fails the test but still returns a row, so that the caller can go on with a valid index.
        ADD_FAILURE() << campo;
        return 1;
    }
    // Adds a row at the end of a section with the cells given.
    void anadir(int seccion, std::initializer_list<std::pair<int, const char*>> celdas)
    {
        // insertar_linea() works from the current row, hence the move to the last one first; the
        // new row then becomes the current one, and fila() gives the row to fill.
        SeccionFormato& s = d.modelo.seccion(seccion);
        s.irA(s.filas(), 0);
        s.insertar_linea();
        for (const auto& [columna, texto] : celdas)
            s.ponerCelda(s.fila(), columna, QString::fromUtf8(texto));
    }
    // The first printed text equal to `t` as a whole, not one that merely contains it; empty when
    // there is none, so callers assert it before using it.
    std::optional<Operacion> texto(const QString& t) const
    {
        for (const Operacion& op : grabacion->de(Operacion::Tipo::Texto))
            if (op.texto == t)
                return op;
        return std::nullopt;
    }

    // `true` keeps the template's formats, which mostrar() needs to find.
    DisenadorPrueba d{true};
};

// Compares with a tolerance because positions such as 2.2 have no exact binary form: in single
// precision it is off by about 0.00000005, far below the 0.0001 allowed.
bool Cerca(const QPointF& a, double x, double y)
{
    return std::abs(a.x() - x) < 1e-4 && std::abs(a.y() - y) < 1e-4;
}

TEST_F(FormatosImpresosTest, AnEditedInvoiceFormatPrintsEachElementAtItsPlaceInItsFontAndColour)
{
    d.empresa.insertar("Cabecera Facturas de Venta",
                       {{"Numero", int32_t(7)}, {"Fecha", QDate(2026, 12, 1)}, {"Cliente", int32_t(3)}});
    const int32_t codigo = mostrar(QStringLiteral("Facturas de Venta"));
    SeccionFormato& cab = d.modelo.seccion(SecCabecera);
    const int numero = fila(SecCabecera, "Numero");
    // Cells take text with a decimal comma; "16,5" and "2,2" are expected as 16.5 and 2.2 on the
    // page.
    cab.ponerCelda(numero, ColHorizontal, QStringLiteral("16,5"));
    cab.ponerCelda(numero, ColVertical, QStringLiteral("2,2"));
    // Bold and colour are left out on purpose of the check: the text must come out not bold and in
    // colour 0.
    anadir(SecCabecera, {{ColCampo, "Registro Mercantil Empresa"},
                         {ColHorizontal, "1,5"},
                         {ColVertical, "27"},
                         {ColFuente, "Times New Roman"},
                         {ColTamano, "7"},
                         {ColCursiva, "Si"}});
    anadir(SecCabecera, {{ColCampo, "Texto Fijo"},
                         {ColTexto, "URGENTE"},
                         {ColHorizontal, "10"},
                         {ColVertical, "1"},
                         {ColFuente, "Arial"},
                         {ColTamano, "12"},
                         {ColNegrita, "Si"},
                         {ColColor, "Rojo"}});
    d.c.cambio();
    ASSERT_TRUE(d.c.guardar_registro());
    // The line number is cut off before comparing, since it depends on how many elements the
    // template's header has.
    EXPECT_EQ(d.elementos(codigo, "Cabecera").last().section('|', 1), QStringLiteral("Texto Fijo"));

    ASSERT_TRUE(ImprimirDocumento(codigo, 7));
    const auto urgente = texto(QStringLiteral("URGENTE"));
    ASSERT_TRUE(urgente);
    EXPECT_TRUE(Cerca(urgente->desde, 10, 1));
    EXPECT_EQ(urgente->fuente.nombre, QStringLiteral("Arial"));
    EXPECT_EQ(urgente->fuente.tamano, 12);
    EXPECT_TRUE(urgente->fuente.negrita);
    // "Rojo" in the grid is printed as colour 4 of the QBColor palette.
    EXPECT_EQ(urgente->color, print::QBColor(4));
    const auto registro = texto(QStringLiteral("R. M. de Madrid, tomo 1234, folio 56"));
    ASSERT_TRUE(registro);
    EXPECT_TRUE(Cerca(registro->desde, 1.5, 27));
    EXPECT_EQ(registro->fuente.nombre, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(registro->fuente.cursiva);
    EXPECT_FALSE(registro->fuente.negrita);
    EXPECT_EQ(registro->color, print::QBColor(0));
    // The invoice's number is 7, so the moved "Numero" element prints exactly this text.
    const auto siete = texto(QStringLiteral("7"));
    ASSERT_TRUE(siete);
    EXPECT_TRUE(Cerca(siete->desde, 16.5, 2.2));
    EXPECT_EQ(grabacion->documentosTerminados(), 1);
}

// On the ticket printer a size above 10 and an underline switch the printer's modes around their row.
TEST_F(FormatosImpresosTest, AnEditedTicketFormatSendsTheLargeAndUnderlineSequencesOfItsRows)
{
    // Each mode gets a one-byte code of its own, 1 to 4, so it can be told apart in the output.
    // Options hold decimal values separated by commas: "29,86" is sent as 0x1D and "V", the end
    // mark awaited below.
    for (const auto& [clave, valor] : {std::pair{"TicketActivaGrande", "1"}, std::pair{"TicketQuitaGrande", "2"},
                                       std::pair{"TicketActivaSubrayado", "3"}, std::pair{"TicketQuitaSubrayado", "4"},
                                       std::pair{"TicketCortePapel", "29,86"}})
        opcion(QString::fromUtf8(clave), QString::fromUtf8(valor));
    opcion(QStringLiteral("TicketModelo"), QStringLiteral("BPM"));
    opcion(QStringLiteral("TicketPuerto"), QStringLiteral("COM 1"));
    Pty& com1 = puerto(QStringLiteral("COM 1"));
    d.empresa.insertar("Cabecera Tickets de Venta",
                       {{"Numero", int32_t(4)}, {"Fecha", QDate(2026, 12, 15)}, {"Forma de Pago", "Efectivo"}});
    d.empresa.insertar("Lineas Tickets de Venta", {{"Numero", int32_t(4)},
                                                   {"Linea", int32_t(1)},
                                                   {"Articulo", "A1"},
                                                   {"Descripcion", "Tornillos"},
                                                   {"Cantidad", 1.0f},
                                                   {"Precio", 2.5f},
                                                   {"IVA", 21.0f}});
    const int32_t codigo = mostrar(QStringLiteral("Tickets de Venta"), true);
    ASSERT_TRUE(d.modelo.ticket());
    const int nombre = fila(SecCabecera, "Nombre Empresa");
    // 12 is above the limit of 10, so the row must be sent large.
    d.modelo.seccion(SecCabecera).ponerCelda(nombre, ColTamano, QStringLiteral("12"));
    d.modelo.seccion(SecCabecera).ponerCelda(nombre, ColSubrayado, QStringLiteral("Si"));
    d.c.cambio();
    ASSERT_TRUE(d.c.guardar_registro());

    ASSERT_TRUE(ImprimirDocumento(codigo, 4));
    QByteArray bytes;
    QElapsedTimer reloj;
    reloj.start();
    // The bytes arrive in pieces, so reading goes on until the paper cut, which comes at the end
    // of the ticket, or until ten seconds have passed, so that a failed print cannot hang the
    // test.
    while (!bytes.contains("\x1dV") && reloj.elapsed() < 10000)
        bytes += com1.leer();
    const QList<QByteArray> filas = bytes.split('\n');
    ASSERT_GT(filas.size(), 2);
    // the company's row, large and underlined; the next row plain
    const QByteArray primera = filas[0];
    // Underline on (3), large on (1), the text, large off (2), underline off (4): the modes close
    // in reverse order. The literal is split because "E" is a hexadecimal digit and would
    // otherwise be read as part of \x01.
    EXPECT_EQ(primera, QByteArray("\x03\x01"
                                  "Empresa de Prueba\x02\x04"));
    EXPECT_FALSE(filas[1].contains("\x01") || filas[1].contains("\x03")) << filas[1].toHex(' ').toStdString();
    EXPECT_TRUE(bytes.contains("Tornillos"));
}

} // namespace
