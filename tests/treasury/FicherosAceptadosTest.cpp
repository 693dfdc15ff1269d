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

// A marked receipt whose account, as the SEPA file would write it, is no valid IBAN (its check digits wrong, a digit
// short, no prefix, two accounts in its pieces, a letter where its country's account has a digit) stops the run before
// anything is written: the message names every such receipt as a changed one is named, it comes with no transaction
// open, no file is written (an earlier one stays byte for byte, and nobody is asked to replace it), no receipt is
// marked and the list keeps the clerk's marks.
TEST_F(FicherosAceptadosTest, AReceiptWhoseAccountIsNoValidIbanIsNamedAndNothingIsWrittenNorMarked)
{
    const struct
    {
        const char* que;
        const char* sql;
        const char* mensaje;
    } casos[] = {
        {"check digits of another account",
         "UPDATE [Recibos de Clientes] SET [IBAN] = 'ES90' WHERE [Numero Recibo] = 2",
         "La cuenta del recibo nº 2 no es un IBAN válido"},
        {"control digits changed", "UPDATE [Recibos de Clientes] SET [DC] = '45' WHERE [Numero Recibo] = 2",
         "La cuenta del recibo nº 2 no es un IBAN válido"},
        {"a digit short", "UPDATE [Recibos de Clientes] SET [Cuenta] = '0200-05133' WHERE [Numero Recibo] = 1",
         "La cuenta del recibo nº 1 no es un IBAN válido"},
        {"a prefix of no letter or digit", "UPDATE [Recibos de Clientes] SET [IBAN] = '--' WHERE [Numero Recibo] = 3",
         "La cuenta del recibo nº 3 no es un IBAN válido"},
        {"the IBAN of another account whole in the prefix field",
         "UPDATE [Recibos de Clientes] SET [IBAN] = 'ES9121000418450200051332' WHERE [Numero Recibo] = 2",
         "La cuenta del recibo nº 2 no es un IBAN válido"},
        {"two of them", "UPDATE [Recibos de Clientes] SET [DC] = '00' WHERE [Numero Recibo] IN (1, 3)",
         "Las cuentas de los recibos nº 1 y 3 no son IBAN válidos"},
        {"a Spanish IBAN two digits short, its check digits right",
         "UPDATE [Recibos de Clientes] SET [IBAN] = 'ES82210004184502000513', [Entidad] = '', [Sucursal] = '', "
         "[DC] = '', [Cuenta] = '' WHERE [Numero Recibo] = 1",
         "La cuenta del recibo nº 1 no es un IBAN válido"},
        {"an Andorran IBAN whose check digits are right, a letter where its bank code has digits",
         "UPDATE [Recibos de Clientes] SET [IBAN] = 'AD38217Z3377BUITGCG7KXBF', [Entidad] = '', [Sucursal] = '', "
         "[DC] = '', [Cuenta] = '' WHERE [Numero Recibo] = 2",
         "La cuenta del recibo nº 2 no es un IBAN válido"},
        {"a Spanish IBAN of the longest length",
         "UPDATE [Recibos de Clientes] SET [IBAN] = "
         "'ES24111111111111111111111111111111' WHERE [Numero Recibo] = 3",
         "La cuenta del recibo nº 3 no es un IBAN válido"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        e->bd().execute(QString::fromUtf8(k.sql));
        FicheroAnterior();
        Listar();
        ASSERT_EQ(c->NumeroMarcados, 3);
        const auto vistos = SinRespuesta([&] {
            Respuestas::encolar("Marzo");
            c->cmdProcesar_Click();
        });
        const QString mensaje =
            QString::fromUtf8(k.mensaje) + ": no se ha generado el fichero ni se ha marcado ningún recibo.";
        EXPECT_EQ(vistos, (std::vector<std::pair<QString, bool>>{{mensaje, false}}));
        EXPECT_EQ(Ficheros(), QStringList{"Marzo"});
        EXPECT_EQ(Leer("Marzo"), kAnterior);
        EXPECT_EQ(Estados(), QStringLiteral("Pendiente,Pendiente,Pendiente,Pendiente,Pagado"));
        EXPECT_EQ(Columna("Observaciones"), (QStringList{"Nota.", "Nota.", "Nota.", "", "Nota."}));
        EXPECT_EQ(c->NumeroMarcados, 3);
        TearDown();
        SetUp();
    }

    // past ten, the first ten and how many more
    for (int32_t n = 11; n <= 22; ++n)
        Recibo(n, 1, 1.0f, "Pendiente", "2100", "ES00");
    Listar();
    const auto vistos = SinRespuesta([&] {
        Respuestas::encolar("Marzo");
        c->cmdProcesar_Click();
    });
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0].first, QStringLiteral("Las cuentas de los recibos nº 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 y "
                                              "2 más no son IBAN válidos: no se ha generado el fichero ni se ha "
                                              "marcado ningún recibo."));
    EXPECT_TRUE(Ficheros().isEmpty());
    EXPECT_FALSE(Estados().contains(QStringLiteral("Remesa")));
}

// Debtors of several countries, their IBANs stored whole in the prefix field in lower case or in groups, or as the
// prefix and the pieces of a Spanish account: the file carries each one's IBAN, letters and all, and its country. The
// creditor's IBAN typed whole in its box the same way.
TEST_F(FicherosAceptadosTest, ASepaFileTakesTheIbansOfEveryCountryLettersAndAll)
{
    const struct
    {
        const char* guardado;
        const char* escrito;
    } deudores[] = {
        {"IT60X0542811101000000123456", "IT60X0542811101000000123456"},
        {"nl91abna0417164300", "NL91ABNA0417164300"},
        {"GB82 WEST 1234 5698 7654 32", "GB82WEST12345698765432"},
        {"ie29 aibk 9311 5212 3456 78", "IE29AIBK93115212345678"},
        {"FR14 2004 1010 0505 0001 3M02 606", "FR1420041010050500013M02606"},
        {"MT84MALT011000012345MTLCAST001S", "MT84MALT011000012345MTLCAST001S"},
        {"DE89 3704 0044 0532 0130 00", "DE89370400440532013000"},
        {"es7620770024003102575766", "ES7620770024003102575766"},
    };
    QStringList esperadas{"ES ES9121000418450200051332", "ES ES5700490418950200051332", "ES ES5399990418850200051332"};
    int32_t numero = 11;
    for (const auto& k : deudores) {
        Recibo(numero, 2, 10.0f, "Pendiente", "", "");
        e->bd().execute(QStringLiteral("UPDATE [Recibos de Clientes] SET [IBAN] = ?, [Entidad] = '', [Sucursal] = '', "
                                       "[DC] = '', [Cuenta] = '' WHERE [Numero Recibo] = ?"),
                        {QString::fromLatin1(k.guardado), numero++});
        esperadas << QString::fromLatin1(k.escrito).left(2) + u' ' + QString::fromLatin1(k.escrito);
    }
    v.textos["txtIban"] = QStringLiteral("nl91 abna 0417 1643 00");
    v.textos["txtEntidad"] = v.textos["txtSucursal"] = v.textos["txtDC"] = v.textos["txtCuenta"] = QString();
    Listar();
    ASSERT_EQ(c->NumeroMarcados, 3 + 8);
    const QList<QByteArray> r = SepaMarzo();
    ASSERT_EQ(r.size(), 3 + 8 + 5);
    EXPECT_EQ(r[1].mid(263, 2 + 34), QByteArray("NLNL91ABNA0417164300") + QByteArray(16, ' '));
    QStringList escritas;
    for (const QByteArray& registro : r)
        if (registro.startsWith("03"))
            escritas << QString::fromLatin1(registro.mid(328, 2) + ' ' + registro.mid(403, 34).trimmed());
    escritas.sort();
    esperadas.sort();
    EXPECT_EQ(escritas, esperadas);
    EXPECT_EQ(Estados().count(QStringLiteral("Remesa")), 3 + 8);
}

// A Spanish IBAN whose check digits are right for an account whose control digits are wrong is one the bank returns:
// the receipt is named with that reason, no file is written and nothing is marked; the creditor's the same way.
TEST_F(FicherosAceptadosTest, ASpanishAccountWhoseControlDigitsAreWrongIsNamedAsSuch)
{
    e->bd().execute(QStringLiteral("UPDATE [Recibos de Clientes] SET [IBAN] = 'ES29', [Entidad] = '2100', [DC] = '46' "
                                   "WHERE [Numero Recibo] IN (2, 3)"));
    Listar();
    ASSERT_EQ(c->NumeroMarcados, 3);
    auto vistos = SinRespuesta([&] {
        Respuestas::encolar("Marzo");
        c->cmdProcesar_Click();
    });
    EXPECT_EQ(vistos, (std::vector<std::pair<QString, bool>>{
                          {"Las cuentas de los recibos nº 2 y 3 no son IBAN válidos: no se ha generado el fichero ni "
                           "se ha marcado ningún recibo. El D.C. de las cuentas de los recibos nº 2 y 3 no es el de su "
                           "entidad, sucursal y cuenta.",
                           false}}));
    EXPECT_TRUE(Ficheros().isEmpty());
    EXPECT_EQ(Estados(), QStringLiteral("Pendiente,Pendiente,Pendiente,Pendiente,Pagado"));
    EXPECT_EQ(Columna("Observaciones"), (QStringList{"Nota.", "Nota.", "Nota.", "", "Nota."}));

    v.textos["txtIban"] = QStringLiteral("ES29");
    v.textos["txtDC"] = QStringLiteral("46");
    vistos = SinRespuesta([&] {
        Respuestas::encolar("Marzo");
        c->cmdProcesar_Click();
    });
    EXPECT_EQ(vistos,
              (std::vector<std::pair<QString, bool>>{
                  {"La cuenta del acreedor (IBAN, entidad, sucursal, D.C. y cuenta) no es un IBAN válido: no se "
                   "ha generado el fichero ni se ha marcado ningún recibo. Su D.C. no es el de su entidad, "
                   "sucursal y cuenta.",
                   false}}));
    EXPECT_TRUE(Ficheros().isEmpty());
    EXPECT_EQ(Estados(), QStringLiteral("Pendiente,Pendiente,Pendiente,Pendiente,Pagado"));
}

// The CSB 19 file carries the domestic account as stored: a marked receipt whose account is not twenty digits with
// their control digits right (a dash, a short piece, control digits of another account) is named the same way, and
// nothing is written nor marked. A valid account beside an IBAN that is not does not stop it: the file carries no IBAN.
TEST_F(FicherosAceptadosTest, ACsbReceiptWhoseAccountIsNoValidAccountIsNamedAndNothingIsWrittenNorMarked)
{
    const struct
    {
        const char* que;
        const char* sql;
        const char* mensaje; // none: the file is written
    } casos[] = {
        {"control digits of another account", "UPDATE [Recibos de Clientes] SET [DC] = '45' WHERE [Numero Recibo] = 2",
         "La cuenta del recibo nº 2 no es una cuenta bancaria válida"},
        {"a dash", "UPDATE [Recibos de Clientes] SET [Cuenta] = '0200-05133' WHERE [Numero Recibo] = 1",
         "La cuenta del recibo nº 1 no es una cuenta bancaria válida"},
        {"an entity of three digits", "UPDATE [Recibos de Clientes] SET [Entidad] = '210' WHERE [Numero Recibo] = 1",
         "La cuenta del recibo nº 1 no es una cuenta bancaria válida"},
        {"two of them", "UPDATE [Recibos de Clientes] SET [DC] = '00' WHERE [Numero Recibo] IN (2, 3)",
         "Las cuentas de los recibos nº 2 y 3 no son cuentas bancarias válidas"},
        {"an IBAN that is not valid", "UPDATE [Recibos de Clientes] SET [IBAN] = 'ES00' WHERE [Numero Recibo] = 2",
         nullptr},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        e->bd().execute(QString::fromUtf8(k.sql));
        Listar();
        ASSERT_EQ(c->NumeroMarcados, 3);
        const auto vistos = SinRespuesta([&] {
            if (!k.mensaje)
                Respuestas::encolar(Respuesta::No); // left sent
            c->genera_csb19();
        });
        if (!k.mensaje) {
            EXPECT_EQ(vistos, (std::vector<std::pair<QString, bool>>{{"Proceso finalizado", false}, {kAviso, false}}));
            EXPECT_EQ(Registros(banco::kFicheroCsb19, 162).size(), 3 + 4);
        } else {
            const QString mensaje =
                QString::fromUtf8(k.mensaje) + ": no se ha generado el fichero ni se ha marcado ningún recibo.";
            EXPECT_EQ(vistos, (std::vector<std::pair<QString, bool>>{{mensaje, false}}));
            EXPECT_TRUE(Ficheros().isEmpty());
            EXPECT_EQ(Estados(), QStringLiteral("Pendiente,Pendiente,Pendiente,Pendiente,Pagado"));
            EXPECT_EQ(Columna("Observaciones"), (QStringList{"Nota.", "Nota.", "Nota.", "", "Nota."}));
        }
        TearDown();
        SetUp();
    }
}

// The creditor's own account as the window's boxes give it is checked before any receipt is read: an account no bank
// takes (an IBAN whose check digits are wrong, a digit short, two accounts; in the CSB 19 file, control digits that
// are wrong) stops the run with a message, and nothing is written nor marked.
TEST_F(FicherosAceptadosTest, ACreditorsAccountNoBankTakesStopsTheRunBeforeAnythingIsWritten)
{
    const QString kSepa =
        QStringLiteral("La cuenta del acreedor (IBAN, entidad, sucursal, D.C. y cuenta) no es un IBAN "
                       "válido: no se ha generado el fichero ni se ha marcado ningún recibo.");
    const QString kCsb = QStringLiteral("La cuenta del ordenante (entidad, sucursal, D.C. y cuenta) no es una cuenta "
                                        "bancaria válida: no se ha generado el fichero ni se ha marcado ningún "
                                        "recibo.");
    const struct
    {
        const char* que;
        const char* control;
        const char* texto;
        bool csb;
    } casos[] = {
        {"check digits of another account", "txtIban", "ES12", false},
        {"no prefix", "txtIban", "", false},
        {"a digit short", "txtCuenta", "0200-05133", false},
        {"two accounts", "txtIban", "ES5700490418950200051332", false},
        {"control digits of another account", "txtDC", "44", true},
        {"a dash", "txtCuenta", "0200-05133", true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        v.textos[QString::fromUtf8(k.control)] = QString::fromUtf8(k.texto);
        Listar();
        const auto vistos = SinRespuesta([&] {
            if (k.csb) {
                c->genera_csb19();
                return;
            }
            Respuestas::encolar("Marzo");
            c->cmdProcesar_Click();
        });
        EXPECT_EQ(vistos, (std::vector<std::pair<QString, bool>>{{k.csb ? kCsb : kSepa, false}}));
        EXPECT_TRUE(Ficheros().isEmpty());
        EXPECT_EQ(Estados(), QStringLiteral("Pendiente,Pendiente,Pendiente,Pendiente,Pagado"));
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
