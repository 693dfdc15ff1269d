#include "EmpresaRemesa.h"

#include "treasury/Csb19.h"
#include "treasury/Norma19.h"

#include <QSet>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// The bank files as a bank reads them back: records of a fixed length each followed by CR LF, no control byte
// inside a record, the amounts of the stored receipts to the cent, references that never repeat.
class FicherosAceptadosTest : public EmpresaRemesa
{
protected:
    void SetUp() override
    {
        EmpresaRemesa::SetUp();
        // names and addresses typed with line breaks and tabs
        e->bd().execute(QStringLiteral("UPDATE [Clientes] SET [Razon Social] = ?, [Domicilio] = ?, [Poblacion] = ? "
                                       "WHERE [Codigo] = 1"),
                        {db::Variant(QStringLiteral("Muñoz\nHermanos")),
                         db::Variant(QStringLiteral("Calle\tMayor 3\r\n2º")),
                         db::Variant(QStringLiteral("Sabadell\n"))});
        e->bd().execute(QStringLiteral("UPDATE [Datos Empresa] SET [Nombre] = ?, [Domicilio] = ?"),
                        {db::Variant(QStringLiteral("Empresa\r\nde Prueba")), db::Variant(QStringLiteral("Mayor\t1"))});
        e->bd().execute(QStringLiteral("UPDATE [Recibos de Clientes] SET [Importe] = ? WHERE [Numero Recibo] = 1"),
                        {db::Variant(123456.78f)});
    }

    // The records of a file: each must be `largo` bytes followed by CR LF, with no byte below 32.
    QList<QByteArray> Registros(const QString& fichero, int largo) const
    {
        const QByteArray bytes = Leer(fichero);
        QList<QByteArray> r;
        EXPECT_EQ(bytes.size() % (largo + 2), 0) << fichero.toStdString();
        for (qsizetype i = 0; i + largo + 2 <= bytes.size(); i += largo + 2) {
            const QByteArray registro = bytes.mid(i, largo);
            EXPECT_EQ(bytes.mid(i + largo, 2), QByteArray("\r\n")) << "record " << r.size();
            for (char b : registro)
                EXPECT_GE(static_cast<unsigned char>(b), 32) << "record " << r.size();
            r << registro;
        }
        return r;
    }

    // The SEPA file of the receipts listed, named "Marzo", the receipts left sent: its records.
    QList<QByteArray> SepaMarzo()
    {
        Respuestas::encolar("Marzo");
        Respuestas::encolar(Respuesta::No);
        Respuestas::encolar(Respuesta::Aceptar);
        Respuestas::encolar(Respuesta::Aceptar);
        c->cmdProcesar_Click();
        return Registros(QStringLiteral("Marzo"), 600);
    }
};

// A SEPA file of more than a thousand receipts, names with line breaks and an amount of 123.456,78.
TEST_F(FicherosAceptadosTest, ASepaFileHasWholeRecordsDistinctReferencesAndAmountsToTheCent)
{
    {
        db::Transaccion t(e->bd());
        for (int32_t n = 100; n < 1100; ++n)
            e->insertar("Recibos de Clientes", {{"Numero Recibo", n},
                                                {"Cliente", int32_t(2)},
                                                {"Importe", 1.25f},
                                                {"Vencimiento", QDate(2024, 3, 15)},
                                                {"Estado", "Pendiente"},
                                                {"Entidad", "0049"},
                                                {"Sucursal", "0418"},
                                                {"DC", "95"},
                                                {"Cuenta", "0200051332"},
                                                {"IBAN", "ES57"}});
        t.commit();
    }
    Listar();
    ASSERT_EQ(c->NumeroMarcados, 1003);
    const QList<QByteArray> r = SepaMarzo();
    ASSERT_EQ(r.size(), 1003 + 5);
    QSet<QByteArray> adeudos;
    QSet<QByteArray> mandatos;
    qint64 suma = 0;
    for (qsizetype i = 2; i < 1005; ++i) {
        adeudos.insert(r[i].mid(10, 35));
        mandatos.insert(r[i].mid(45, 35));
        suma += r[i].mid(88, 11).toLongLong();
    }
    EXPECT_EQ(adeudos.size(), 1003);
    EXPECT_EQ(mandatos.size(), 1003);
    EXPECT_EQ(r[2].mid(88, 11), QByteArray("00012345678"));
    EXPECT_EQ(r[2].mid(118, 16), QByteArray("Mu\xF1oz Hermanos  "));
    EXPECT_EQ(r[2].mid(188, 17), QByteArray("Calle Mayor 3  2\xBA"));
    EXPECT_EQ(r[1007].mid(2, 17).toLongLong(), suma);
    EXPECT_EQ(suma, 12345678 + 1234 + 123450 + 1000 * 125);
}

// A SEPA receipt without IBAN stops the run before anything is written, naming the receipt and the customer.
TEST_F(FicherosAceptadosTest, ASepaReceiptWithoutIbanStopsTheRunNamingItAndItsCustomer)
{
    e->bd().execute(QStringLiteral("UPDATE [Recibos de Clientes] SET [IBAN] = ' ' WHERE [Numero Recibo] = 2"));
    Listar();
    ASSERT_EQ(c->NumeroMarcados, 3);
    Respuestas::encolar("Marzo");
    Respuestas::encolar(Respuesta::Aceptar);
    c->cmdProcesar_Click();
    EXPECT_EQ(Mensajes().back(), QStringLiteral("El recibo nº 2 del cliente 2 (García) no tiene IBAN, que el fichero "
                                                "SEPA necesita.\nNo se ha generado el fichero."));
    EXPECT_TRUE(Ficheros().isEmpty());
    EXPECT_EQ(Estados(), QStringLiteral("Pendiente,Pendiente,Pendiente,Pendiente,Pagado"));
    // the CSB 19 file keeps the bare account, as its norm has it
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::Aceptar);
    Respuestas::encolar(Respuesta::Aceptar);
    c->genera_csb19();
    EXPECT_EQ(Ficheros(), QStringList{banco::kFicheroCsb19});
}

// What an import, a paste or the shell may leave in a receipt's account: its IBAN prefix in lower case or with blanks,
// dashes, points or a zero-width space between the characters of any piece, an IBAN stored whole in the prefix field.
// The file carries the debtor's account as a bank reads it, its letters and digits alone, every piece whole and its
// check digits kept, and the country of its first two characters. The run is not refused for it, and the receipt keeps
// what it stored.
TEST_F(FicherosAceptadosTest, TheDebtorsAccountIsWrittenAsItsLettersAndDigitsAndTheReceiptKeepsItsOwn)
{
    const struct
    {
        const char* iban;
        const char* entidad;
        const char* sucursal;
        const char* dc;
        const char* cuenta;
    } casos[] = {
        {"ES91", "2100", "0418", "45", "0200051332"},
        {"es91", "2100", "0418", "45", "0200051332"},
        {" ES 91 ", "2100", "0418", "45", "0200051332"},
        {"e s91", "2100", "0418", "45", "0200051332"},
        {"es91", " 2100", "0418", "4 5", "0200051332"}, // pieces with a blank do not shift the account
        {"ES-91", "2100", "0418", "45", "0200-051332"}, // nor with a dash: no digit falls off
        {"es.91", "21.00", "04-18", "4-5", "0200.0513.32"},
        {"ES\u200B91", "2100", "0418", "45", "\u200B0200051332"},
        {"ES9121000418450200051332", "", "", "", ""}, // the IBAN stored whole in the prefix field
        {"ES91 2100 0418 4502 0005 1332", "2100", "0418", "45", "0200051332"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string("IBAN '") + k.iban + "', entity '" + k.entidad + "', account '" + k.cuenta + "'");
        const std::vector<db::Variant> piezas{QString::fromUtf8(k.iban), QString::fromUtf8(k.entidad),
                                              QString::fromUtf8(k.sucursal), QString::fromUtf8(k.dc),
                                              QString::fromUtf8(k.cuenta)};
        e->bd().execute(QStringLiteral("UPDATE [Recibos de Clientes] SET [IBAN] = ?, [Entidad] = ?, [Sucursal] = ?, "
                                       "[DC] = ?, [Cuenta] = ? WHERE [Numero Recibo] = 1"),
                        piezas);
        Listar();
        ASSERT_EQ(c->NumeroMarcados, 3);
        const auto vistos = SinRespuesta([&] {
            Respuestas::encolar("Marzo");
            Respuestas::encolar(Respuesta::No); // left sent
            c->cmdProcesar_Click();
        });
        EXPECT_EQ(vistos, (std::vector<std::pair<QString, bool>>{{"Proceso finalizado", false}, {kAviso, false}}));
        EXPECT_EQ(Estados(), QStringLiteral("Remesa,Remesa,Remesa,Pendiente,Pagado"));
        const QList<QByteArray> r = Registros(QStringLiteral("Marzo"), 600);
        ASSERT_EQ(r.size(), 3 + 5);
        EXPECT_EQ(r[2].mid(328, 2), QByteArray("ES"));
        EXPECT_EQ(r[2].mid(403, 34), QByteArray("ES9121000418450200051332") + QByteArray(10, ' '));
        EXPECT_EQ(r[2].mid(437, 4), QByteArray(4, ' ')); // nothing pushed past the account
        EXPECT_EQ(r[3].mid(403, 34), QByteArray("ES5700490418950200051332") + QByteArray(10, ' '));
        int i = 0;
        for (const char* campo : {"IBAN", "Entidad", "Sucursal", "DC", "Cuenta"})
            EXPECT_EQ(Columna(campo).value(0), piezas[size_t(i++)].texto()) << campo;
        TearDown();
        SetUp();
    }
}

// The creditor's account as the window's boxes hold it, typed in lower case, with dashes, or the whole IBAN in the
// IBAN box: the file carries the creditor's account and country as a bank reads them.
TEST_F(FicherosAceptadosTest, TheCreditorsAccountIsWrittenAsItsLettersAndDigits)
{
    const struct
    {
        const char* iban;
        const char* entidad;
        const char* sucursal;
        const char* dc;
        const char* cuenta;
    } casos[] = {
        {"es91", "2100", "0418", "45", "0200051332"},   {"Es91", "2100", "0418", "45", "0200051332"},
        {"ES-91", "2100", "0418", "45", "0200-051332"}, {"ES 91", "2100.", "0418", "45", "0200 0513 32"},
        {"ES9121000418450200051332", "", "", "", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.iban) + "|" + k.entidad + "|" + k.cuenta);
        v.textos["txtIban"] = QString::fromUtf8(k.iban);
        v.textos["txtEntidad"] = QString::fromUtf8(k.entidad);
        v.textos["txtSucursal"] = QString::fromUtf8(k.sucursal);
        v.textos["txtDC"] = QString::fromUtf8(k.dc);
        v.textos["txtCuenta"] = QString::fromUtf8(k.cuenta);
        Listar();
        const QList<QByteArray> r = SepaMarzo();
        ASSERT_EQ(r.size(), 3 + 5);
        EXPECT_EQ(r[1].mid(263, 2), QByteArray("ES"));
        EXPECT_EQ(r[1].mid(265, 34), QByteArray("ES9121000418450200051332") + QByteArray(10, ' '));
        EXPECT_EQ(r[0].mid(10, 16), QByteArray("ES97000B12345678")); // the identifier, computed as before
        TearDown();
        SetUp();
    }
}

// The CSB 19 files of the remittance and of the labels window: whole records of 162, the amount to the cent.
TEST_F(FicherosAceptadosTest, CsbFilesHaveWholeRecordsAndAmountsToTheCent)
{
    Listar();
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::Aceptar);
    Respuestas::encolar(Respuesta::Aceptar);
    c->genera_csb19();
    QList<QByteArray> r = Registros(banco::kFicheroCsb19, 162);
    ASSERT_EQ(r.size(), 3 + 4);
    EXPECT_EQ(r[0].mid(28, 40).trimmed(), QByteArray("Empresa  de Prueba"));
    EXPECT_EQ(r[2].mid(28, 40).trimmed(), QByteArray("Mu\xF1oz Hermanos"));
    EXPECT_EQ(r[2].mid(88, 10), QByteArray("0012345678"));

    QFile::remove(e->ruta(banco::kFicheroCsb19));
    for (const char* pieza : {"2100", "0418", "45", "0200051332"})
        Respuestas::encolar(pieza);
    Respuestas::encolar(Respuesta::Aceptar);
    banco::GenerarFicheroNorma19({QStringLiteral("Euros"), QStringLiteral("1"), QStringLiteral("3"), e->carpeta(),
                                  QStringLiteral("Todos"), QStringLiteral("Disco para Bancos según norma 19")},
                                 QDate(2024, 3, 10));
    r = Registros(banco::kFicheroCsb19, 162);
    ASSERT_EQ(r.size(), 3 + 4);
    EXPECT_EQ(r[2].mid(28, 40).trimmed(), QByteArray("Mu\xF1oz Hermanos"));
    EXPECT_EQ(r[2].mid(88, 10), QByteArray("0012345678"));
}

} // namespace
