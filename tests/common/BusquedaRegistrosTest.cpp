/*
 * Checks the record look-ups shared by the forms: proposing the next code, testing a key, building
 * its display text, resolving a supplier reference, writing one field and recognising documents
 * made from delivery notes. Each test fills a test company database, calls the routine and
 * compares the answer, mostly over tables of cases. Failures take two paths: some routines show
 * the common error message and return an empty or false answer, others throw ErrorJurn. For the
 * first kind a test announces the error number beforehand and TearDown verifies the message; for
 * the second it catches the exception itself.
 */
#include "common/BusquedaRegistros.h"

#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/Respuestas.h"
#include "schema/Esquema.h"
#include "support/EmpresaPrueba.h"
#include "support/ErroresPrueba.h"
#include "support/OtraCopia.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <optional>

using db::Variant;
using dlg::Respuestas;

namespace {

class BusquedaRegistrosTest : public ::testing::Test
{
protected:
    void cliente(int32_t codigo, const QString& nombre)
    {
        empresa.insertar("Clientes", {{"Codigo", Variant(codigo)}, {"Razon Social", Variant(nombre)}});
    }
    void articulo(const QString& referencia, const QString& descripcion, const QString& refProveedor = QString())
    {
        empresa.insertar("Articulos", {{"Referencia", Variant(referencia)},
                                       {"Descripcion", Variant(descripcion)},
                                       {"Referencia Proveedor", Variant(refProveedor)}});
    }
    // The common error message expected once: its first line.
    void esperarError(int numero)
    {
        // Has to run before the failing call, which needs the answer waiting. The number is only
        // stored here and compared in TearDown.
        Respuestas::encolar(dlg::Respuesta::Aceptar);
        errorEsperado = numero;
    }
    // Covers the tests that announce no error as well: for them a single message shown is a
    // failure, so silence need not be checked in each test.
    void TearDown() override
    {
        if (errorEsperado) {
            ASSERT_EQ(Respuestas::mostrados().size(), 1);
            const dlg::Mostrado& m = Respuestas::mostrados().front();
            EXPECT_TRUE(m.texto.startsWith(QStringLiteral("Se ha producido el error nº %1.\n").arg(*errorEsperado)))
                << m.texto.toStdString();
            EXPECT_TRUE(m.texto.endsWith(QLatin1Char('.')));
            EXPECT_EQ(m.icono, dlg::Icono::Informacion);
        } else {
            EXPECT_TRUE(Respuestas::mostrados().isEmpty());
        }
    }

    EmpresaPrueba empresa; // also puts the dialogs in test mode
    std::optional<int> errorEsperado;
};

} // namespace

TEST_F(BusquedaRegistrosTest, NextCodeOfNumericKeys)
{
    // An empty table starts the numbering at 1.
    EXPECT_EQ(SiguienteCodigo("Clientes"), "1");
    cliente(3, "Uno");
    cliente(41, "Dos");
    cliente(12, "Tres");
    // The keys were written as 3, 41, 12; the highest is 41, so 42 is proposed, where the last one
    // written would have given 13.
    EXPECT_EQ(SiguienteCodigo("Clientes"), "42") << "the last in key order, not the last written";
    EXPECT_EQ(SiguienteCodigo("Clientes", 1), "1") << "a non-zero flag reads nothing";
    // Ten digits still fit a 32-bit key, whose limit is 2147483647, and so does the number after
    // it.
    cliente(1234567890, "Diez cifras");
    EXPECT_EQ(SiguienteCodigo("Clientes"), "1234567891");
}

TEST_F(BusquedaRegistrosTest, NextCodeOfTextKeysNeverProposesAnExistingOne)
{
    struct Caso
    {
        QStringList referencias;
        QString siguiente;
    };
    // In the fourth row "9" is the last key in text order. Its successor 10 is taken, and so are
    // 11 and 12, so the search goes on to 13. In the fifth the last key is "ZZ-1", which has no
    // number to add to, and the result is empty.
    const Caso casos[] = {
        {{"00123"}, "124"},        // digits: the zeros on the left are lost
        {{"00123", "ZAPATO"}, ""}, // a key of letters last: nothing proposed, not "ZAPATO" again
        {{"10", "9"}, "11"},       // "9" sorts after "10": "10" is taken, the next free one is proposed
        {{"10", "11", "12", "9"}, "13"},
        {{"10", "9", "ZZ-1"}, ""},
        {{"7", "8"}, "9"},
    };
    for (const Caso& c : casos) {
        // The rows share one database, and keys left from the previous row would change the last
        // key.
        empresa.bd().execute("DELETE * FROM [Articulos]");
        for (const QString& r : c.referencias)
            articulo(r, "Art " + r);
        const QString siguiente = SiguienteCodigo("Articulos");
        EXPECT_EQ(siguiente, c.siguiente) << c.referencias.join(',').toStdString();
        if (!siguiente.isEmpty()) {
            // Whatever the proposal, saving a record under it must not meet an existing key.
            EXPECT_FALSE(ExisteRegistro("Articulos", Variant(siguiente)));
        }
    }
}

// Another copy of the program (another till, the office) saves the proposal, and the one after it, between the
// reading of the last key here and the look-up of the proposal: the next free number is proposed, never nothing,
// for the tickets, the documents and the records alike.
TEST_F(BusquedaRegistrosTest, ANumberSavedMeanwhileByAnotherCopyGivesTheNextFreeOne)
{
    const struct
    {
        const char* tabla;
        const char* alta; // %1 the key
    } casos[] = {
        {"Cabecera Tickets de Venta",
         "INSERT INTO [Cabecera Tickets de Venta] ([Numero], [Fecha], [Dependiente]) VALUES (%1, #12/01/2026#, 1)"},
        {"Cabecera Albaranes de Venta",
         "INSERT INTO [Cabecera Albaranes de Venta] ([Numero], [Fecha], [Cliente]) VALUES (%1, #12/01/2026#, 1)"},
        {"Clientes", "INSERT INTO [Clientes] ([Codigo], [Razon Social]) VALUES (%1, 'Cliente')"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabla);
        const QString alta = QString::fromLatin1(c.alta);
        // Keys 1 to 3 make 4 the first candidate, which is the very number the other copy is about
        // to save.
        for (int n = 1; n <= 3; ++n)
            empresa.bd().execute(alta.arg(n));
        OtraCopia otra;
        otra.orden("abrir " + empresa.ruta());
        // The other copy writes 4 and 5 after this order and keeps them pending, so they are not
        // there yet when the last key is read here.
        otra.orden("empezar");
        otra.orden("sql " + alta.arg(4));
        otra.orden("sql " + alta.arg(5));
        {
            // The text given picks the moment: the look-up of a candidate is the query with a
            // WHERE on this table, and the pending rows are confirmed just before it. The
            // candidate 4 is then found taken, 5 likewise, and 6 is free.
            ConfirmarAntesDe confirmar(otra, empresa.bd().handle(),
                                       QStringLiteral("FROM [%1] WHERE").arg(c.tabla).toUtf8());
            EXPECT_EQ(SiguienteCodigo(c.tabla), "6");
            EXPECT_TRUE(confirmar.confirmado());
        }
        // Three rows from here and two from the other copy: proposing a number does not write it.
        EXPECT_EQ(empresa.contar(c.tabla), 5);
    }
}

TEST_F(BusquedaRegistrosTest, NextCodeRaisesAFailureInsteadOfAnsweringOne)
{
    // Caught by hand because the error number matters, and EXPECT_THROW checks the type alone.
    try {
        SiguienteCodigo("Tabla Inexistente");
        FAIL() << "a missing table must not give a code";
    } catch (const ErrorJurn& e) {
        EXPECT_EQ(e.numero(), db::ErrTablaNoExiste);
    }
    // Two different states are tried: first the database object exists but is closed, then there
    // is no object at all. Both must end in the same exception type.
    gBD->close();
    EXPECT_THROW(SiguienteCodigo("Clientes"), ErrorJurn) << "no company open";
    gBD.reset();
    EXPECT_THROW(SiguienteCodigo("Clientes"), ErrorJurn);
}

TEST_F(BusquedaRegistrosTest, KeysAreFoundWithoutRegardToCaseAndAccentedLetters)
{
    articulo("GARCÍA", "Zapato García");
    articulo("CAÑA", "Caña de pescar");
    cliente(7, "Clientes García");
    struct Caso
    {
        const char* tabla;
        Variant clave;
        bool existe;
    };
    // "GARC" and "CAÑAS" show that the whole key has to match, not a beginning of it. The text "7"
    // finds the numeric key 7, so a code can be passed as it was typed.
    const Caso casos[] = {
        {"Articulos", "GARCÍA", true},  {"Articulos", "garcía", true}, {"Articulos", "García", true},
        {"Articulos", "caña", true},    {"Articulos", "CAÑAS", false}, {"Articulos", "GARC", false},
        {"Clientes", int32_t(7), true}, {"Clientes", "7", true},       {"Clientes", int32_t(8), false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ExisteRegistro(c.tabla, c.clave), c.existe) << c.tabla << " " << c.clave.texto().toStdString();
}

TEST_F(BusquedaRegistrosTest, DisplayTextOfAKey)
{
    articulo("GARCÍA", "Zapato García");
    cliente(7, "Comercial Ruiz");
    struct Caso
    {
        const char* tabla;
        Variant clave;
        const char* campo;
        bool conCodigo, conAviso;
        QString texto;
    };
    // The first flag puts the key and " - " in front, the second allows the mark for a missing
    // record. Key 9 with both gives two spaces after the dash, since the mark begins with one of
    // its own. With the first flag alone only the key remains. The key appears as passed,
    // "garcía", not as stored, and a yes/no field reads "No".
    const Caso casos[] = {
        {"Clientes", int32_t(7), "Razon Social", true, true, "7 - Comercial Ruiz"},
        {"Clientes", int32_t(7), "Razon Social", true, false, "7 - Comercial Ruiz"},
        {"Clientes", int32_t(7), "Razon Social", false, true, "Comercial Ruiz"},
        {"Clientes", int32_t(7), "Razon Social", false, false, "Comercial Ruiz"},
        {"Clientes", int32_t(9), "Razon Social", true, true, "9 -  ¡¡ NO EXISTE !! "},
        {"Clientes", int32_t(9), "Razon Social", true, false, "9"},
        {"Clientes", int32_t(9), "Razon Social", false, true, " ¡¡ NO EXISTE !! "},
        {"Clientes", int32_t(9), "Razon Social", false, false, ""},
        {"Articulos", "garcía", "Descripcion", true, true, "garcía - Zapato García"},
        {"Articulos", "garcía", "No Actualizar Stock", false, false, "No"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoCodigo(c.tabla, c.clave, c.campo, c.conCodigo, c.conAviso), c.texto)
            << c.tabla << " " << c.clave.texto().toStdString() << " " << c.conCodigo << c.conAviso;
    // The spaces at both ends count: 1+2+1+2+1+6+1+2+1 makes 17.
    EXPECT_EQ(kNoExiste.size(), 17);
}

TEST_F(BusquedaRegistrosTest, DisplayTextOfAFieldTheTableLacksIsReportedAndEmpty)
{
    cliente(7, "Comercial Ruiz");
    esperarError(db::ErrCampoNoExiste);
    EXPECT_EQ(TextoCodigo("Clientes", int32_t(7), "Nombre", true, true), "");
}

TEST_F(BusquedaRegistrosTest, AKeyThatIsNoNumberOfANumericKeyIsReportedAndNotFound)
{
    // Text is accepted for a numeric key when it is a number, as "7" is; "abc" cannot be
    // converted, which is reported as a type error and answered with false.
    esperarError(db::ErrTipoCampo);
    EXPECT_FALSE(ExisteRegistro("Clientes", "abc"));
}

TEST_F(BusquedaRegistrosTest, ExistenceInAMissingTableIsReportedAndFalse)
{
    esperarError(db::ErrTablaNoExiste);
    EXPECT_FALSE(ExisteRegistro("Clientez", int32_t(1)));
}

TEST_F(BusquedaRegistrosTest, ArticleOfATypedCodeThatMayBeASupplierReference)
{
    // PRV-9 is both the supplier reference of A1 and the key of the third article, so the result
    // for it reveals which look-up comes first.
    articulo("A1", "Tornillo", "PRV-9");
    articulo("A2", "Tuerca", "A1X");
    articulo("PRV-9", "Arandela", "Q7");
    const std::pair<QString, QString> casos[] = {
        {"A1", "A1"},                        // an article key comes back unchanged
        {"a1", "a1"},                        // found as a key, still the typed text
        {"A1X", "A2"},                       // a supplier reference gives its article
        {"a1x", "A2"},   {"PRV-9", "PRV-9"}, // the article key wins over another article's supplier reference
        {"Q7", "PRV-9"}, {"NADA", "NADA"},   // nothing matches: unchanged
        {"", ""},
    };
    for (const auto& [tecleado, referencia] : casos)
        EXPECT_EQ(ReferenciaArticulo(tecleado), referencia) << tecleado.toStdString();
}

TEST_F(BusquedaRegistrosTest, OneFieldIsWrittenOnTheRecordOfTheKeyOnly)
{
    articulo("A1", "Tornillo");
    articulo("A2", "Tuerca");
    // The key is given in lower case and still reaches A1; the untouched stock of A2 shows that
    // the write is limited to that record.
    ModificarCampo("Articulos", "a1", "Stock", 12.5);
    // The display text uses a decimal comma.
    EXPECT_EQ(TextoCodigo("Articulos", "A1", "Stock", false, false), "12,5");
    EXPECT_EQ(TextoCodigo("Articulos", "A2", "Stock", false, false), "0");

    ModificarCampo("Articulos", "A9", "Stock", 3.0);
    EXPECT_EQ(empresa.contar("Articulos"), 2) << "a missing key writes nothing";
}

TEST_F(BusquedaRegistrosTest, AFieldValueTheDatabaseRefusesIsRaisedAndNothingIsWritten)
{
    articulo("A1", "Tornillo");
    try {
        // The text of 41 characters is refused as a whole; the old description read afterwards
        // shows that no shortened version was stored.
        ModificarCampo("Articulos", "A1", "Descripcion", QString(41, QLatin1Char('x')));
        FAIL() << "a text longer than its field must not pass silently";
    } catch (const ErrorJurn& e) {
        EXPECT_EQ(e.numero(), db::ErrCampoDemasiadoPequeno);
    }
    EXPECT_EQ(TextoCodigo("Articulos", "A1", "Descripcion", false, false), "Tornillo");
    // A field the table does not have is raised as an exception here, while TextoCodigo reports it
    // with a message.
    EXPECT_THROW(ModificarCampo("Articulos", "A1", "Existencias", 1.0), ErrorJurn);
}

TEST_F(BusquedaRegistrosTest, DeliveryNoteLines)
{
    const struct
    {
        Variant valor;
        // A line counts when its text begins with exactly "Albaran" or "ALBARAN", whatever
        // follows. Other mixtures of case, a leading space and the six letters of "Albara" do not
        // count, nor do null and empty values. The number has seven digits, so its length alone is
        // not enough.
        bool esAlbaran;
    } casos[] = {
        {Variant::null(), false}, {Variant(), false},        {"", false},          {"Albara", false},
        {"ALBARA", false},        {"Albaran", true},         {"ALBARAN", true},    {"ALBARAN12", true},
        {"Albaran 000012", true}, {"albaran12", false},      {"AlBaRaN12", false}, {"aLBARAN", false},
        {" ALBARAN12", false},    {int32_t(1234567), false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(EsLineaAlbaran(c.valor), c.esAlbaran) << c.valor.texto().toStdString();
}

TEST_F(BusquedaRegistrosTest, DocumentMadeFromDeliveryNotes)
{
    const QString lineas = "Lineas Facturas de Venta";
    const struct
    {
        int32_t numero;
        QStringList articulos;
    } documentos[] = {
        {1, {"A1", "ALBARAN12", "A2"}},
        {2, {"A1", "albaran12"}},
        {3, {"Albara", "A1"}},
        {4, {"Albaran"}},
    };
    // Lines are numbered from 1, hence i + 1 for the list index.
    for (const auto& d : documentos)
        for (int i = 0; i < d.articulos.size(); ++i)
            empresa.insertar(lineas, {{"Numero", Variant(d.numero)},
                                      {"Linea", Variant(int32_t(i + 1))},
                                      {"Articulo", Variant(d.articulos[i])}});
    // Document 1 has its delivery note on the second of three lines, so looking at the first line
    // would not do. Document 2 fails on lower case, document 3 on the missing letter, and document
    // 5 has no lines, which gives false.
    const std::pair<int32_t, bool> casos[] = {{1, true}, {2, false}, {3, false}, {4, true}, {5, false}};
    for (const auto& [numero, desdeAlbaranes] : casos)
        EXPECT_EQ(LeerDocumentoDesdeAlbaranes(lineas, numero), desdeAlbaranes) << numero;
}

TEST_F(BusquedaRegistrosTest, ALineTableNameCannotChangeTheQuery)
{
    empresa.insertar("Lineas Facturas de Venta",
                     {{"Numero", Variant(int32_t(1))}, {"Linea", Variant(int32_t(1))}, {"Articulo", Variant("A1")}});
    // The name closes the bracket early and appends a second statement. It is refused by its own
    // error number, and the two checks below confirm that both tables are still as they were.
    EXPECT_EQ(numeroDeError([] { LeerDocumentoDesdeAlbaranes("Lineas Facturas de Venta]; DROP TABLE [Clientes", 1); }),
              db::ErrNombreNoValido);
    EXPECT_TRUE(gBD->tableExists("Clientes"));
    EXPECT_EQ(empresa.contar("Lineas Facturas de Venta"), 1);
}

TEST_F(BusquedaRegistrosTest, WindowOfEachDocumentKind)
{
    // The match is exact: a different case or a trailing space gives an empty window name, as do
    // the empty text and the placeholder. Several kinds share one window, so the name of the
    // window does not identify the kind.
    const std::pair<const char*, const char*> casos[] = {
        {"Tickets de Venta", "frmTicketVentas"},
        {"Presupuestos de Venta", "frmDocVentas"},
        {"Facturas ProForma", "frmDocVentas"},
        {"Pedidos de Clientes", "frmDocVentas"},
        {"Albaranes de Venta", "frmDocVentas"},
        {"Facturas de Venta", "frmFacVentas"},
        {"Pedidos a Proveedores", "frmDocCompras"},
        {"Albaranes de Compra", "frmDocCompras"},
        {"Facturas de Compra", "frmFacCompras"},
        {"Recibos de Clientes", "frmRecibosPagos"},
        {"Pagos a Proveedores", "frmRecibosPagos"},
        {"Pagos a Dependientes", "frmRecibosPagos"},
        {"Ingresos", "frmIngresosGastos"},
        {"Gastos", "frmIngresosGastos"},
        {"facturas de venta", ""},
        {"Albaranes de Venta ", ""},
        {"", ""},
        {"[Ninguno]", ""},
    };
    for (const auto& [tipo, ventana] : casos)
        EXPECT_EQ(FormularioDocumento(tipo), ventana) << tipo;
}
