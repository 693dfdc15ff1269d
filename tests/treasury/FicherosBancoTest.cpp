#include "common/FormatoValores.h"
#include "common/iban.h"
#include "common/modVariablesPublicas.h"
#include "platform/text/NumberTexts.h"
#include "treasury/Csb19.h"
#include "treasury/FicheroBanco.h"
#include "treasury/Sepa1914.h"

#include "support/QtPrinters.h"

#include <QSet>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace banco;

namespace {

// Characters `ancho` from position `pos` (1-based, as the layouts count them).
QString Campo(const QString& registro, int pos, int ancho)
{
    return registro.mid(pos - 1, ancho);
}

struct Esperado
{
    int registro; // index in the file
    int pos;
    int ancho;
    QString texto;
};

void Comprobar(const QStringList& registros, const std::vector<Esperado>& campos)
{
    for (const Esperado& e : campos)
        EXPECT_EQ(Campo(registros.value(e.registro), e.pos, e.ancho), e.texto)
            << "record " << e.registro << " position " << e.pos;
}

QString B(int n)
{
    return QString(n, u' ');
}

const QDateTime kAhora(QDate(2024, 3, 10), QTime(9, 5, 7));

AcreedorSepa Acreedor(const QString& version)
{
    AcreedorSepa a;
    a.version = version;
    a.identificador = QStringLiteral("ES97000B12345678");
    a.nombre = QStringLiteral("EMPRESA DE PRUEBA SL");
    a.iban = QStringLiteral("es12"); // written in capitals
    a.entidad = QStringLiteral("2100");
    a.sucursal = QStringLiteral("0418");
    a.dc = QStringLiteral("45");
    a.cuenta = QStringLiteral("0200051332");
    a.codigoComercial = QStringLiteral("000");
    a.nif = QStringLiteral("B-12345678");
    a.domicilio = QStringLiteral("Calle Mayor 1");
    a.codigoPostal = db::Variant(int32_t(8001));
    a.poblacion = QStringLiteral("Barcelona");
    a.provincia = QStringLiteral("Barcelona");
    a.fechaCobro = QDate(2024, 3, 15);
    return a;
}

ReciboSepa Recibo(const char* numero, const char* importe, const char* iban, const char* entidad, const char* factura,
                  const QString& nombre, const QString& bic, const db::Variant& firma, const db::Variant& postal)
{
    ReciboSepa r;
    r.recibo.NumeroRecibo = QString::fromUtf8(numero);
    r.recibo.Importe = QString::fromUtf8(importe);
    r.recibo.Iban = QString::fromUtf8(iban);
    r.recibo.Entidad = QString::fromUtf8(entidad);
    r.recibo.Sucursal = QStringLiteral("0418");
    r.recibo.DC = QStringLiteral("45");
    r.recibo.Cuenta = QStringLiteral("0200051332");
    r.recibo.Factura = QString::fromUtf8(factura);
    r.deudor.razonSocial = nombre;
    r.deudor.domicilio = QStringLiteral("Calle Sol 2");
    r.deudor.codigoPostal = postal;
    r.deudor.poblacion = QStringLiteral("Sabadell");
    r.deudor.provincia = QStringLiteral("Barcelona");
    r.deudor.bic = bic;
    r.deudor.fechaFirma = firma;
    return r;
}

// 123,45 for "Muñoz" with a BIC of its own and a signature date; 12,34 with the BIC of the table and the zero
// date; 1.234,50 with no BIC (blanks), no IBAN, a name of 75 characters and a postal code stored as text.
std::vector<ReciboSepa> Recibos()
{
    return {
        Recibo("1", "123,45", "ES91", "2100", "1234", QStringLiteral("Muñoz"), QStringLiteral("CAIXESBBXXX"),
               db::Variant(QDate(2014, 3, 1)), db::Variant(int32_t(8001))),
        Recibo("2", "12,34", "ES30", "0049", "77", QStringLiteral("García"), QStringLiteral("BSCHESMM"),
               db::Variant::fecha(0), db::Variant(int32_t(28001))),
        Recibo("3", "1234,5", "", "9999", " 9", QString(75, u'N'), QString(), db::Variant::null(),
               db::Variant(QStringLiteral("AD500"))),
    };
}

TEST(FicheroSepaTest, EveryRecordFieldByFieldInBothVersions)
{
    for (const char* version : {"19143", "19154"}) {
        const QString v = QString::fromLatin1(version);
        const QStringList r = RegistrosSepa(Acreedor(v), Recibos(), kAhora);
        ASSERT_EQ(r.size(), 3 + 5) << version;
        for (const QString& registro : r)
            EXPECT_EQ(registro.size(), 600);
        const QString id = QStringLiteral("ES97000B12345678") + B(35 - 16);
        const QString nombre = QStringLiteral("EMPRESA DE PRUEBA SL") + B(50);
        Comprobar(r, {
                         {0, 1, 2, "01"},
                         {0, 3, 5, v},
                         {0, 8, 3, "001"},
                         {0, 11, 35, id},
                         {0, 46, 70, nombre},
                         {0, 116, 8, "20240310"},
                         {0, 124, 35, "PRE20240310090507000000000B12345678"},
                         {0, 159, 4, "2100"},
                         {0, 163, 4, "0418"},
                         {0, 167, 434, B(434)},
                         {1, 1, 2, "02"},
                         {1, 3, 5, v},
                         {1, 8, 3, "002"},
                         {1, 11, 35, id},
                         {1, 46, 8, "20240315"},
                         {1, 54, 70, nombre},
                         {1, 124, 50, QStringLiteral("Calle Mayor 1") + B(37)},
                         {1, 174, 50, QStringLiteral("08001Barcelona") + B(36)},
                         {1, 224, 40, QStringLiteral("Barcelona") + B(31)},
                         {1, 264, 2, "ES"},
                         {1, 266, 34, QStringLiteral("ES1221000418450200051332") + B(10)},
                         {1, 300, 301, B(301)},
                     });
        // the receipts
        Comprobar(r, {
                         {2, 1, 2, "03"},
                         {2, 3, 5, v},
                         {2, 8, 3, "003"},
                         {2, 11, 35, QStringLiteral("2024031009050700001") + B(16)},
                         {2, 46, 35, "Referencia Mandato20240310090507001"},
                         {2, 81, 4, "RCUR"},
                         {2, 85, 4, B(4)},
                         {2, 89, 11, "00000012345"},
                         {2, 100, 8, "20140301"},
                         {2, 108, 11, "CAIXESBBXXX"},
                         {2, 119, 70, QStringLiteral("Muñoz") + B(65)},
                         {2, 189, 50, QStringLiteral("Calle Sol 2") + B(39)},
                         {2, 239, 50, QStringLiteral("08001Sabadell") + B(37)},
                         {2, 289, 40, QStringLiteral("Barcelona") + B(31)},
                         {2, 329, 2, "ES"},
                         {2, 331, 1, B(1)},
                         {2, 332, 36, B(36)},
                         {2, 368, 35, B(35)},
                         {2, 403, 1, "A"},
                         {2, 404, 34, QStringLiteral("ES9121000418450200051332") + B(10)},
                         {2, 438, 4, B(4)},
                         {2, 442, 140, QStringLiteral("FACTURA N. 1234") + B(125)},
                         {2, 582, 19, B(19)},
                         {3, 11, 35, QStringLiteral("2024031009050700002") + B(16)},
                         {3, 46, 35, "Referencia Mandato20240310090507002"},
                         {3, 89, 11, "00000001234"},
                         {3, 100, 8, "20240310"}, // the zero date: the file's date
                         {3, 108, 11, "BSCHESMM   "},
                         {3, 239, 50, QStringLiteral("28001Sabadell") + B(37)},
                         {3, 329, 2, "ES"},
                         {3, 404, 34, QStringLiteral("ES3000490418450200051332") + B(10)},
                         {3, 442, 140, QStringLiteral("FACTURA N. 77") + B(127)},
                         {4, 89, 11, "00000123450"},
                         {4, 100, 8, "20240310"}, // no date at all
                         {4, 108, 11, B(11)},
                         {4, 119, 70, QString(70, u'N')}, // cut to the field
                         {4, 239, 50, QStringLiteral("AD500Sabadell") + B(37)},
                         {4, 329, 2, B(2)}, // no IBAN: no country, the Spanish account alone
                         {4, 404, 34, QStringLiteral("99990418450200051332") + B(14)},
                         {4, 442, 140, QStringLiteral("FACTURA N. 9") + B(128)},
                     });
        // the totals: the sum of the written amounts and the counts
        Comprobar(r, {
                         {5, 1, 2, "04"},
                         {5, 3, 35, id},
                         {5, 38, 8, "20240315"},
                         {5, 46, 17, "00000000000137029"},
                         {5, 63, 8, "00000003"},
                         {5, 71, 10, "0000000005"},
                         {5, 81, 520, B(520)},
                         {6, 1, 2, "05"},
                         {6, 3, 35, id},
                         {6, 38, 17, "00000000000137029"},
                         {6, 55, 8, "00000003"},
                         {6, 63, 10, "0000000006"},
                         {6, 73, 528, B(528)},
                         {7, 1, 2, "99"},
                         {7, 3, 17, "00000000000137029"},
                         {7, 20, 8, "00000003"},
                         {7, 28, 10, "0000000008"},
                         {7, 38, 563, B(563)},
                     });
    }
}

// The account a receipt's record carries, of its five stored pieces: an IBAN stored whole in the prefix field is that
// IBAN, once, when the pieces say the same account or nothing; when they say another, no account is written at all
// (the run then refuses the receipt), never one made of both.
TEST(FicheroSepaTest, AnIbanStoredWholeInThePrefixFieldIsWrittenOnceOrNotAtAll)
{
    const QString kIban = QStringLiteral("ES9121000418450200051332");
    const struct
    {
        const char* iban;
        const char* entidad;
        const char* sucursal;
        const char* dc;
        const char* cuenta;
        QString escrita;
    } casos[] = {
        {"ES-91", "2100", "0418", "45", "0200-051332", kIban},
        {"ES9121000418450200051332", "", "", "", "", kIban}, // the pieces empty
        {"ES91 2100 0418 4502 0005 1332", "2100", "0418", "45", "0200051332", kIban},
        {"ES9121000418450200051332", "2100", "", "", "", kIban},  // the pieces its beginning
        {"ES912100", "2100", "0418", "45", "0200051332", kIban},  // the prefix field its beginning
        {"ES91210004184502", "", "", "", "", "ES91210004184502"}, // as much as the field holds (no valid IBAN)
        {"ES9121000418450200051332", "0049", "0418", "95", "0200051332", ""}, // two accounts
        {"ES9121000418450200051332", "2101", "", "", "", ""},
        {"ES91X", "2100", "0418", "45", "0200051332", ""},
        {"", "2100", "0418", "45", "0200051332", "21000418450200051332"}, // no prefix: the domestic account alone
    };
    for (const auto& k : casos) {
        DatosRecibo d;
        d.Iban = QString::fromUtf8(k.iban);
        d.Entidad = QString::fromUtf8(k.entidad);
        d.Sucursal = QString::fromUtf8(k.sucursal);
        d.DC = QString::fromUtf8(k.dc);
        d.Cuenta = QString::fromUtf8(k.cuenta);
        EXPECT_EQ(CuentaDeudorSepa(d), k.escrita) << k.iban << "|" << k.entidad << "|" << k.cuenta;
        // the record carries that account, its country the prefix's
        ReciboSepa r = Recibos()[0];
        r.recibo.Iban = d.Iban;
        r.recibo.Entidad = d.Entidad;
        r.recibo.Sucursal = d.Sucursal;
        r.recibo.DC = d.DC;
        r.recibo.Cuenta = d.Cuenta;
        const QStringList registros = RegistrosSepa(Acreedor(QStringLiteral("19143")), {r}, kAhora);
        EXPECT_EQ(Campo(registros[2], 404, 34), k.escrita.leftJustified(34, u' ')) << k.iban;
        EXPECT_EQ(Campo(registros[2], 329, 2), (k.iban[0] && !k.escrita.isEmpty() ? QStringLiteral("ES") : B(2)))
            << k.iban;

        // the creditor's boxes the same way, each piece whole
        AcreedorSepa a = Acreedor(QStringLiteral("19143"));
        a.iban = d.Iban;
        a.entidad = d.Entidad;
        a.sucursal = d.Sucursal;
        a.dc = d.DC;
        a.cuenta = d.Cuenta;
        EXPECT_EQ(CuentaAcreedorSepa(a), k.escrita) << k.iban;
    }
}

// An account as the file writes it is taken when it is an IBAN whose check digits are right (ISO 13616, MOD 97-10),
// letters and all, of its country's length and with letters only where its country's account has them, a Spanish one
// with its control digits right.
TEST(FicheroSepaTest, AnAccountIsTakenOnlyAsAnIbanWithItsCheckDigitsRight)
{
    const struct
    {
        const char* cuenta;
        bool valida;
    } casos[] = {
        {"ES9121000418450200051332", true},
        {"ES7620770024003102575766", true},
        {"DE89370400440532013000", true},
        {"ES9121000418450200051333", false}, // a digit of the account changed
        {"ES9221000418450200051332", false}, // another check digit
        {"ES5700490418450200051332", false}, // the control digits of another account
        {"ES912100041845020005133", false},  // a digit short
        {"ES82210004184502000513", false},   // two digits short of a Spanish IBAN, its check digits right
        {"ES24111111111111111111111111111111", false},
        {"ES2921000418460200051332", false}, // the check digits right, the account's control digits not
        {"IT60X0542811101000000123456", true},
        {"NL91ABNA0417164300", true},
        {"GB82WEST12345698765432", true},
        {"IE29AIBK93115212345678", true},
        {"FR1420041010050500013M02606", true},
        {"MT84MALT011000012345MTLCAST001S", true},
        {"ES571111111111111111111111111111111", false}, // 35 characters: longer than any IBAN
        {"21000418450200051332", false},                // no country
        {"9121000418450200051332", false},
        {"es9121000418450200051332", false}, // not as the file writes it
        {"ES91", false},
        {"ES", false},
        {"", false},
        {"ZZZZA", false},                    // "ZZZZ" is what CalculoIBAN gives for an account it cannot compute
        {"ES91210004184502000513X", false},  // a letter in the account
        {"AD38217Z3377BUITGCG7KXBF", false}, // its check digits right, a letter where Andorra's bank code has digits
        {"AD0221703377BUITGCG7KXBF", true},  // letters where Andorra's account takes them
        {"BI4210000100010000332045181", true},
        {"DJ2100010000000154000100186", true},
    };
    for (const auto& k : casos)
        EXPECT_EQ(IbanValido(QString::fromLatin1(k.cuenta)), k.valida) << k.cuenta;
}

TEST(FicheroSepaTest, ZeroReceiptsGiveTheHeadersAndTotalsOfNothing)
{
    const QStringList r = RegistrosSepa(Acreedor(QStringLiteral("19143")), {}, kAhora);
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(
        QStringList({Campo(r[0], 1, 2), Campo(r[1], 1, 2), Campo(r[2], 1, 2), Campo(r[3], 1, 2), Campo(r[4], 1, 2)}),
        QStringList({"01", "02", "04", "05", "99"}));
    Comprobar(r, {{2, 46, 35, QString(17, u'0') + "00000000" + "0000000002"},
                  {3, 38, 35, QString(17, u'0') + "00000000" + "0000000003"},
                  {4, 3, 35, QString(17, u'0') + "00000000" + "0000000005"}});
}

TEST(FicheroSepaTest, LongNamesAreCutAndNoTwoReferencesOfAFileAreAlike)
{
    AcreedorSepa a = Acreedor(QStringLiteral("19143"));
    a.nombre = QString(80, u'A');
    std::vector<ReciboSepa> muchos(1000, Recibos()[0]);
    muchos.back().recibo.Factura = QString(150, u'7');
    const QStringList r = RegistrosSepa(a, muchos, kAhora);
    EXPECT_EQ(Campo(r[0], 46, 71), QString(70, u'A') + u'2'); // then the date
    EXPECT_EQ(Campo(r[1001], 442, 140), QStringLiteral("FACTURA N. ") + QString(129, u'7'));
    EXPECT_EQ(Campo(r[1001], 582, 19), B(19));
    // every reference whole (the mandate's fills its 35 characters) and none twice
    QSet<QString> adeudos;
    QSet<QString> mandatos;
    for (int i = 2; i < 1002; ++i) {
        adeudos.insert(Campo(r[i], 11, 35));
        mandatos.insert(Campo(r[i], 46, 35));
        EXPECT_NE(Campo(r[i], 46, 35).back(), u' ') << i;
    }
    EXPECT_EQ(adeudos.size(), 1000);
    EXPECT_EQ(mandatos.size(), 1000);
    EXPECT_EQ(Campo(r[1001], 46, 35), "Referencia Mandat202403100905071000");
    EXPECT_EQ(Campo(r[1001], 11, 35).trimmed(), "2024031009050701000");
    // up to 999 receipts the mandate reference keeps its whole prefix and three digits
    const QStringList menos = RegistrosSepa(a, std::vector<ReciboSepa>(999, Recibos()[0]), kAhora);
    EXPECT_EQ(Campo(menos[1000], 46, 35), "Referencia Mandato20240310090507999");
    EXPECT_EQ(Campo(menos[2], 46, 35), "Referencia Mandato20240310090507001");
}

TEST(FicheroSepaTest, BytesAreWindows1252WithCrLfAfterEveryRecord)
{
    const QStringList r = RegistrosSepa(Acreedor(QStringLiteral("19143")), Recibos(), kAhora);
    const QByteArray bytes = BytesFichero(r);
    ASSERT_EQ(bytes.size(), 8 * 602);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bytes.mid(i * 602 + 600, 2), QByteArray("\r\n")) << i;
    // "Muñoz" in the debtor name of the first receipt, position 119 of the third line
    EXPECT_EQ(bytes.mid(2 * 602 + 118, 5), QByteArray("Mu\xF1oz"));
}

// Latin-1 letters are their own byte; the characters Windows-1252 places at 0x80 to 0x9F take those bytes, and a
// character it lacks is one "?", wherever in the record it comes.
TEST(FicheroBancoTest, EachRecordIsWindows1252WhateverItsCharacters)
{
    const struct
    {
        QString registro;
        QByteArray bytes;
    } casos[] = {
        {QStringLiteral("Muñoz Peña, S.L. ÿ"), "Mu\xF1oz Pe\xF1"
                                               "a, S.L. \xFF"},
        {QStringLiteral("Precio en €"), "Precio en \x80"},
        {QStringLiteral("Œuvre Ÿ ‰"), "\x8Cuvre \x9F \x89"},
        {QStringLiteral("Ñ") + QChar(0x81) + QChar(0x85), "\xD1\x81?"},
        {QStringLiteral("ā Ж 日"), "? ? ?"},
        {QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b"), "a?b"},
        {QString(), ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(BytesRegistro(c.registro), c.bytes + "\r\n") << c.registro.toStdString();

    // the characters at the edges of those ranges, in each place of a record, whatever its length
    const struct
    {
        char16_t caracter;
        char byte;
    } bordes[] = {{0x7F, '\x7F'}, {0x80, '?'},  {0x81, '\x81'},   {0x9F, '?'},    {0xA0, '\xA0'},
                  {0xFF, '\xFF'}, {0x100, '?'}, {0x20AC, '\x80'}, {0x178, '\x9F'}};
    for (const auto& b : bordes)
        for (int largo = 1; largo <= 9; ++largo)
            for (int lugar = 0; lugar < largo; ++lugar) {
                QString registro(largo, u'a');
                registro[lugar] = QChar(b.caracter);
                QByteArray bytes(largo, 'a');
                bytes[lugar] = b.byte;
                EXPECT_EQ(BytesRegistro(registro), bytes + "\r\n") << int(b.caracter) << " " << largo << " " << lugar;
            }
}

// The texts of the list, whatever their form, read as the program's general reading of numbers reads them.
TEST(FicheroBancoTest, NumberTextsOfTheListReadAsTheGeneralReading)
{
    for (const char* t : {"0", "7", "000123", "999999999", "1234567890", "", " 12", "-3", "1.234", "12,5", "13,5",
                          "2147483648", "x1"}) {
        const QString texto = QString::fromUtf8(t);
        EXPECT_EQ(EnteroDeTexto(texto), ValLargo(texto)) << t;
    }
    for (const char* t : {"0,00", "123,45", "-12,34", "0,29", "21474836,47", "123456789,99", "1234567890,12", "12,3",
                          " 12,30", "1.234,50", "12,345", ",50", "-", "", "1e3"}) {
        const QString texto = QString::fromUtf8(t);
        EXPECT_EQ(CentimosSepa(texto), std::llround(ValDoble(texto) * 100.0)) << t;
    }
}

// An amount of the list reads back as the cents it was written from, with the program's own separators and with
// the system's (the test programs run on the C locale, whose decimal separator is the point).
TEST(FicheroBancoTest, AListAmountReadsBackAsItsCentsWhateverTheSeparators)
{
    for (const bool sistema : {false, true}) {
        numtext::seguirConfiguracionSistema(sistema);
        for (const int64_t centimos : {int64_t(0), int64_t(5), int64_t(12345), int64_t(-1234), int64_t(12345678)})
            EXPECT_EQ(std::llround(ValDoble(TextoCentimos(centimos)) * 100.0), centimos) << sistema << " " << centimos;
    }
    numtext::seguirConfiguracionSistema(false);
}

// A stored amount in cents: the digits it was typed with, whatever its size; control characters are blanks.
TEST(FicheroBancoTest, AmountsToTheCentAndTextFieldsWithoutControlCharacters)
{
    const struct
    {
        float importe;
        int decimales;
        int64_t centimos;
    } casos[] = {
        {123.45f, 2, 12345},
        {123456.78f, 2, 12345678},
        {100000.0f, 2, 10000000},
        {99999.99f, 2, 9999999},
        {0.285f, 2, 29},
        {-12.34f, 2, -1234},
        {0.0f, 2, 0},
        {12.5f, 0, 1300},
        {1234.56f, 1, 123460},
        {21474836.0f, 2, 2147483600},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CentimosDeImporte(c.importe, c.decimales), c.centimos) << c.importe;
    EXPECT_EQ(CentimosSepa(QStringLiteral("123456,78")), 12345678);
    EXPECT_EQ(CentimosSepa(QStringLiteral("-5,00")), -500);
    EXPECT_EQ(CentimosSepa(QStringLiteral("999999999,99")), 99999999999);
    EXPECT_EQ(Texto(QStringLiteral("Muñoz\nHermanos\t\r"), 20), QStringLiteral("Muñoz Hermanos") + B(6));
    EXPECT_EQ(Texto(QString(QChar(31)) + QStringLiteral("a"), 3), QStringLiteral(" a "));
    // a control character in any place of a text of any length; the characters just outside them are kept
    for (const char16_t c : {char16_t(0), char16_t(9), char16_t(13), char16_t(31), char16_t(32), char16_t(127)})
        for (int largo = 1; largo <= 9; ++largo)
            for (int lugar = 0; lugar < largo; ++lugar) {
                QString texto(largo, u'x');
                texto[lugar] = QChar(c);
                QString esperado = texto + B(2);
                if (c < 32)
                    esperado[lugar] = u' ';
                EXPECT_EQ(Texto(texto, largo + 2), esperado) << int(c) << " " << largo << " " << lugar;
            }
}

TEST(FicheroSepaTest, TheFileIdentificationIsThirtyFiveCharacters)
{
    EXPECT_EQ(IdentificacionFicheroSepa(QStringLiteral("000"), QStringLiteral("b 12.345.678"), kAhora),
              QStringLiteral("PRE20240310090507000000000B12345678"));
    // a short tax number: the reference is filled with blanks
    EXPECT_EQ(IdentificacionFicheroSepa(QStringLiteral("001"), QStringLiteral("B1"), kAhora),
              QStringLiteral("PRE20240310090507000000001B1       "));
    EXPECT_EQ(VersionSepa(QStringLiteral("19-14 Reducido")), QStringLiteral("19154"));
    EXPECT_EQ(VersionSepa(QStringLiteral("Selecciones un Cuaderno")), QString());
}

class FicheroCsb19Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tipo_ = gTipoMoneda;
        gTipoMoneda = 2;
    }
    void TearDown() override { gTipoMoneda = tipo_; }

    static OrdenanteCsb19 Ordenante(bool pesetas)
    {
        OrdenanteCsb19 o;
        o.pesetas = pesetas;
        o.nif = QStringLiteral("B1234");
        o.nombre = QString(45, u'E');
        o.entidad = QStringLiteral("12");
        o.sucursal = QStringLiteral("0418");
        o.dc = QStringLiteral("45");
        o.cuenta = QStringLiteral("0200051332");
        o.hoy = QDate(2024, 3, 10);
        o.cargo = QDate(2024, 3, 15);
        return o;
    }
    static ReciboCsb19 Recibo(float importe, int32_t cliente, const QString& nombre, const char* factura)
    {
        ReciboCsb19 r;
        r.entidad = QStringLiteral("004912");
        r.sucursal = QStringLiteral("12");
        r.dc = QStringLiteral("45");
        r.cuenta = QStringLiteral("0200051332");
        r.importe = importe;
        r.cliente = cliente;
        r.razonSocial = nombre;
        r.factura = QString::fromLatin1(factura);
        return r;
    }

    int16_t tipo_ = 0;
};

TEST_F(FicheroCsb19Test, EveryRecordFieldByField)
{
    const std::vector<ReciboCsb19> recibos = {Recibo(12.34f, 42, QStringLiteral("Muñoz"), "1234"),
                                              Recibo(1234.5f, 7, QString(), "9"), Recibo(123.45f, 999999, "X", "")};
    const QStringList r = RegistrosCsb19(Ordenante(false), recibos);
    ASSERT_EQ(r.size(), 3 + 4);
    for (const QString& registro : r)
        EXPECT_EQ(registro.size(), 162);
    const QString id = QStringLiteral("B1234000") + B(4);
    const QString nombre(40, u'E');
    Comprobar(r, {
                     {0, 1, 4, "5180"},
                     {0, 5, 12, id},
                     {0, 17, 6, "100324"},
                     {0, 23, 6, B(6)},
                     {0, 29, 40, nombre},
                     {0, 69, 20, B(20)},
                     {0, 89, 4, "12  "}, // blank-filled, not zero-filled
                     {0, 93, 4, "0418"},
                     {0, 97, 66, B(66)},
                     {1, 1, 4, "5380"},
                     {1, 5, 12, id},
                     {1, 17, 6, "100324"},
                     {1, 23, 6, "150324"},
                     {1, 29, 40, nombre},
                     {1, 69, 20, "12  041845" + QStringLiteral("0200051332")},
                     {1, 89, 8, B(8)},
                     {1, 97, 2, "02"},
                     {1, 99, 64, B(64)},
                     {2, 1, 4, "5680"},
                     {2, 5, 12, id},
                     {2, 17, 12, "000000000042"},
                     {2, 29, 40, QStringLiteral("Muñoz") + B(35)},
                     {2, 69, 20, "004912  450200051332"},
                     {2, 89, 10, "0000001234"},
                     {2, 99, 16, B(16)},
                     {2, 115, 40, QStringLiteral("FACTURA N. 1234") + B(25)},
                     {2, 155, 8, B(8)},
                     {3, 17, 12, "000000000007"},
                     {3, 29, 40, B(40)}, // no customer
                     {3, 89, 10, "0000123450"},
                     {4, 17, 12, "000000999999"},
                     {4, 89, 10, "0000012345"},
                     {5, 1, 4, "5880"},
                     {5, 5, 12, id},
                     {5, 17, 72, B(72)},
                     {5, 89, 10, "0000137029"},
                     {5, 99, 6, B(6)},
                     {5, 105, 10, "0000000003"},
                     {5, 115, 10, "0000000005"},
                     {5, 125, 38, B(38)},
                     {6, 1, 4, "5980"},
                     {6, 5, 12, id},
                     {6, 17, 52, B(52)},
                     {6, 69, 4, "0001"},
                     {6, 73, 16, B(16)},
                     {6, 89, 10, "0000137029"},
                     {6, 99, 6, B(6)},
                     {6, 105, 10, "0000000003"},
                     {6, 115, 10, "0000000007"},
                     {6, 125, 38, B(38)},
                 });
    const QByteArray bytes = BytesFichero(r);
    ASSERT_EQ(bytes.size(), 7 * 164);
    EXPECT_EQ(bytes.mid(2 * 164 + 28, 5), QByteArray("Mu\xF1oz"));
    EXPECT_EQ(bytes.right(2), QByteArray("\r\n"));
}

TEST_F(FicheroCsb19Test, APesetaFileHasZeroFirstAndWholeAmounts)
{
    const QStringList r = RegistrosCsb19(Ordenante(true), {Recibo(1234.5f, 1, "A", "1")});
    for (const QString& registro : r)
        EXPECT_EQ(registro.at(0), u'0');
    EXPECT_EQ(Campo(r[2], 89, 10), "0000001235");
}

TEST_F(FicheroCsb19Test, NoReceiptsGiveCountsTwoAndFour)
{
    const QStringList r = RegistrosCsb19(Ordenante(false), {});
    ASSERT_EQ(r.size(), 4);
    Comprobar(r, {{2, 89, 36, "0000000000" + B(6) + "0000000000" + "0000000002"},
                  {3, 89, 36, "0000000000" + B(6) + "0000000000" + "0000000004"}});
}

TEST_F(FicheroCsb19Test, ReceiptsThatDoNotFitAreRefusedNamingThem)
{
    TotalFichero total;
    ReciboCsb19 r = Recibo(-1.0f, 1, "A", "1");
    r.numero = QStringLiteral("17");
    auto motivo = ComprobarReciboCsb19(r, false, total);
    ASSERT_TRUE(motivo);
    EXPECT_TRUE(motivo->contains(QStringLiteral("nº 17"))) << motivo->toStdString();
    r = Recibo(10.0f, 1000000, "A", "1");
    r.numero = QStringLiteral("18");
    motivo = ComprobarReciboCsb19(r, false, total);
    ASSERT_TRUE(motivo);
    EXPECT_TRUE(motivo->contains(QStringLiteral("1000000")) && motivo->contains(QStringLiteral("nº 18")));
    // the total: 21.474.836,47 fits, one cent more does not
    EXPECT_FALSE(total.sumar(QStringLiteral("1"), kTotalMaximo - 1));
    EXPECT_FALSE(total.sumar(QStringLiteral("2"), 1));
    motivo = total.sumar(QStringLiteral("3"), 1);
    ASSERT_TRUE(motivo);
    EXPECT_TRUE(motivo->contains(QStringLiteral("nº 3")));
    EXPECT_EQ(total.total(), kTotalMaximo);
}

} // namespace
