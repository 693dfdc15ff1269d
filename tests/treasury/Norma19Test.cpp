/*
 * Drives the CSB 19 writer, banco::GenerarFicheroNorma19, through scripted dialogs and reads back
 * what it leaves behind. Each test queues the answers in the order the dialogs will ask for them,
 * before the call, since the run consumes them as it goes. The checks then compare the messages
 * shown, the fixed-column records of the file and the stored state of the receipts. The last two
 * tests leave the writer aside and cover the BIC lookup and the saving of a receipt's account.
 */
#include "EmpresaRemesa.h"

#include "treasury/BIC.h"
#include "treasury/CambioCuenta.h"
#include "treasury/Csb19.h"
#include "treasury/Norma19.h"

#include "common/iban.h"
#include "support/ErroresPrueba.h"

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

class Norma19Test : public EmpresaRemesa
{
protected:
    // The initializer is positional: currency, first and last receipt, folder, state, dialog
    // title. The defaults select the pending receipts from 1 to 5, so a test changes just the
    // field it is about.
    banco::EntradaNorma19 Entrada(const char* desde = "1", const char* hasta = "5", const char* estado = "Pendiente")
    {
        return {QStringLiteral("Euros"),     QString::fromLatin1(desde),
                QString::fromLatin1(hasta),  e->carpeta(),
                QString::fromLatin1(estado), QStringLiteral("Disco para Bancos según norma 19")};
    }
    // Takes the pieces in the order the run asks for them: entity, branch, control digits, account
    // number.
    static void Cuenta(std::initializer_list<const char*> respuestas)
    {
        for (const char* r : respuestas)
            Respuestas::encolar(r);
    }
    QStringList Lineas() const
    {
        // Each record ends in CR LF, so the split leaves an empty piece after the last one.
        // Without removing it every size check would be one too high.
        QStringList l = QString::fromLatin1(Leer(banco::kFicheroCsb19)).split(QStringLiteral("\r\n"));
        l.removeLast();
        return l;
    }
    // Passed in place of the real date, so that the charge date in the file can be compared with a
    // constant.
    const QDate hoy_{2024, 3, 10};
};

TEST_F(Norma19Test, TheAccountAskedPieceByPieceAndTheReceiptsOfTheRangeAndStateWrittenWithoutMarks)
{
    // The letter brings the numeric warning and then the entity question again, hence a second
    // first piece below. The "12" is accepted although it is short: the digits are checked, not
    // the length.
    Cuenta({"12a4"});
    Respuestas::encolar(Respuesta::Aceptar); // only numbers
    Cuenta({"12", "041899", "45", "0200051332"});
    Respuestas::encolar(Respuesta::Aceptar); // the closing message
    banco::GenerarFicheroNorma19(Entrada("2", "5"), hoy_);
    EXPECT_EQ(Mensajes(),
              (QStringList{"Introduzca los 4 dígitos de la entidad: ", "Introduzca solo valores numéricos.",
                           "Introduzca los 4 dígitos de la entidad: ", "Introduzca los 4 dígitos de la sucursal: ",
                           "Introduzca los 2 dígitos del dígito de control: ",
                           "Introduzca los 10 dígitos del número de cuenta: ",
                           "La generación del fichero fue completada correctamente."}));
    EXPECT_EQ(dlg::Respuestas::mostrados().first().titulo, QStringLiteral("Disco para Bancos según norma 19"));
    const QStringList l = Lineas();
    // Two headers, three debits and two totals: l[2] to l[4] are the debits and l[5] is the first
    // total.
    ASSERT_EQ(l.size(), 2 + 3 + 2);                         // receipts 2, 3 and 4; 5 is paid
    EXPECT_EQ(l[0].mid(88, 8), QStringLiteral("12  0418")); // the entity blank-filled, six digits cut to four
    EXPECT_EQ(l[1].mid(22, 6), QStringLiteral("100324"));   // the charge date is today
    // The 20 columns are 4 + 4 + 2 + 10, so the short entity must keep its two blanks or the later
    // pieces would shift.
    EXPECT_EQ(l[1].mid(68, 20), QStringLiteral("12  0418450200051332"));
    EXPECT_EQ(l[2].mid(16, 12), QStringLiteral("000000000002"));
    EXPECT_EQ(l[2].mid(28, 40).trimmed(), QStringLiteral("García"));
    EXPECT_EQ(l[4].mid(16, 12), QStringLiteral("000000000001")); // receipt 4, customer 1
    EXPECT_EQ(l[4].mid(68, 20), QString(20, u' '));              // no bank data
    // The sum, 1.251,84, is written in cents with no separator and zero-filled to ten digits.
    EXPECT_EQ(l[5].mid(88, 10), QStringLiteral("0000125184"));   // 12,34 + 1.234,50 + 5,00
    // Receipts 2, 3 and 4 went into the file and still keep their state: this run marks nothing.
    EXPECT_EQ(Estados(), QStringLiteral("Pendiente,Pendiente,Pendiente,Pendiente,Pagado"));
    EXPECT_EQ(Ficheros(), QStringList{banco::kFicheroCsb19});
}

TEST_F(Norma19Test, ACancelledAccountPieceEndsTheRunWithNothingWritten)
{
    // Each round answers `cancelada` pieces and cancels the next question. With 2, the run shows
    // three questions and stops, with no closing message.
    for (int cancelada = 0; cancelada < 4; ++cancelada) {
        const char* piezas[] = {"2100", "0418", "45", "0200051332"};
        for (int i = 0; i < cancelada; ++i)
            Respuestas::encolar(piezas[i]);
        Respuestas::encolar(Respuesta::Cancelar);
        // The messages pile up over the rounds, so each round counts from here.
        const auto antes = Mensajes().size();
        banco::GenerarFicheroNorma19(Entrada(), hoy_);
        EXPECT_EQ(Mensajes(antes).size(), cancelada + 1) << cancelada;
        EXPECT_TRUE(Ficheros().isEmpty()) << cancelada;
    }
}

// Without the company's tax number the file would name no presenter: the run says so before it asks for the account.
TEST_F(Norma19Test, ACompanyWithoutATaxNumberIsNamedBeforeTheAccountIsAskedForAndNothingIsWritten)
{
    // Blanks alone and a lone dash count as no tax number, just like an empty field.
    for (const char* nif : {"", "    ", "-"}) {
        SCOPED_TRACE(nif);
        e->bd().execute(QStringLiteral("UPDATE [Datos Empresa] SET [NIF] = ?"), {db::Variant(QString::fromUtf8(nif))});
        Respuestas::encolar(Respuesta::Aceptar);
        const auto antes = Mensajes().size();
        banco::GenerarFicheroNorma19(Entrada(), hoy_);
        EXPECT_EQ(Mensajes(antes),
                  QStringList{"Falta el NIF de la empresa, que el fichero CSB 19 lleva como identificador del "
                              "presentador y del ordenante: escríbalo en «Datos de Empresa». No se ha generado el "
                              "fichero."});
        // The single answer queued went to the warning.
        EXPECT_EQ(Respuestas::pendientes(), 0);
        EXPECT_TRUE(Ficheros().isEmpty());
    }
}

TEST_F(Norma19Test, AnEmptyFolderAnAReminderAndAnExistingFile)
{
    banco::EntradaNorma19 sinCarpeta = Entrada();
    sinCarpeta.carpeta.clear();
    Respuestas::encolar(Respuesta::Aceptar);
    banco::GenerarFicheroNorma19(sinCarpeta, hoy_);
    EXPECT_EQ(Mensajes(), QStringList{"Debe especificar una carpeta de destino."});

    // a peseta file of a range whose one receipt has another state: the headers and totals of nothing
    QFile viejo(e->ruta(banco::kFicheroCsb19));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("anterior");
    viejo.close();
    // Receipt 5 is paid and the entry asks for pending ones, so no receipt is selected.
    banco::EntradaNorma19 pesetas = Entrada("5", "5");
    pesetas.moneda = QStringLiteral("Pesetas");
    Cuenta({"2100", "0418", "45", "0200051332"});
    Respuestas::encolar(Respuesta::No);
    banco::GenerarFicheroNorma19(pesetas, hoy_);
    // The question about the existing file comes after the four account pieces, and a No ends the
    // run there, which is why it is the last message.
    EXPECT_TRUE(Mensajes().back().startsWith(QStringLiteral("Ya existe el fichero")));
    EXPECT_EQ(Leer(banco::kFicheroCsb19), QByteArray("anterior"));
    // The account is not remembered from the refused run: all four pieces are asked again.
    Cuenta({"2100", "0418", "45", "0200051332"});
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::Aceptar);
    banco::GenerarFicheroNorma19(pesetas, hoy_);
    const QStringList l = Lineas();
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0].left(4), QStringLiteral("0180"));
    // With no debits the amount and the debit count are zero, but the records are still counted: 2
    // here, and 4 in the last line, the size of the whole file.
    EXPECT_EQ(l[2].mid(88, 36), QStringLiteral("0000000000      00000000000000000002"));
    EXPECT_EQ(l[3].mid(88, 36), QStringLiteral("0000000000      00000000000000000004"));

    // the floppy folder brings its reminder (and, where there is no such drive, the failure to create the file)
    banco::EntradaNorma19 disquete = Entrada();
    disquete.carpeta = QStringLiteral("a:\\");
    Cuenta({"2100", "0418", "45", "0200051332"});
    Respuestas::encolar(Respuesta::Aceptar);
    Respuestas::encolar(Respuesta::Aceptar);
    const auto antes = Mensajes().size();
    banco::GenerarFicheroNorma19(disquete, hoy_);
    // Messages 0 to 3 are the account questions, so the reminder is number 4. value() gives an
    // empty string, not a crash, if the run stopped earlier.
    EXPECT_EQ(Mensajes(antes).value(4), QStringLiteral("Introduzca un disco en la unidad A: "));
}

TEST_F(Norma19Test, AReceiptThatDoesNotFitStopsTheRunWithNoTransactionOpenWhileItIsNamed)
{
    e->bd().execute(QStringLiteral("UPDATE [Recibos de Clientes] SET [Importe] = -1 WHERE [Numero Recibo] = 3"));
    // an open read would keep every other copy of the program from writing to the file while the message is up
    const auto vistos = SinRespuesta([&] {
        // Only the account is answered, so the one dialog reported as unanswered is the message
        // naming the receipt.
        Cuenta({"2100", "0418", "45", "0200051332"});
        banco::GenerarFicheroNorma19(Entrada(), hoy_);
    });
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_TRUE(vistos[0].first.contains(QStringLiteral("nº 3"))) << vistos[0].first.toStdString();
    EXPECT_FALSE(vistos[0].second) << "shown inside a transaction";
    EXPECT_TRUE(Ficheros().isEmpty());
}

TEST_F(Norma19Test, ObtenerBicReadsTheStoredBicOfACodeAsText)
{
    e->insertar("BIC", {{"NRBE", "0081"}, {"Nombre", "Sabadell"}, {"Bic", "bsab"}});
    EXPECT_EQ(bic::ObtenerBIC(QStringLiteral("0049"), false), QStringLiteral("BSCHESMMXXX"));
    EXPECT_EQ(bic::ObtenerBIC(QStringLiteral("0081"), true), QStringLiteral("bsab")); // as stored
    // Codes match as text: "49" does not find "0049". An unknown code gives eleven X with true and
    // an empty string with false.
    EXPECT_EQ(bic::ObtenerBIC(QStringLiteral("49"), true), QStringLiteral("XXXXXXXXXXX"));
    EXPECT_EQ(bic::ObtenerBIC(QStringLiteral("9999"), false), QString());
    e->bd().deleteTable(QStringLiteral("BIC"));
    // A missing table raises an error; it is not taken for an unknown code.
    EXPECT_NE(numeroDeError([] { bic::ObtenerBIC(QStringLiteral("0049"), true); }), 0);
}

TEST_F(Norma19Test, TheAccountOfAReceiptIsStoredPaddedWithItsIbanRecomputed)
{
    e->bd().execute(QStringLiteral("UPDATE [Recibos de Clientes] SET [IBAN] = '' WHERE [Numero Recibo] = 3"));
    // Every piece is short and gets zeros on the left: 0012, 0418, 05 and 0200051332.
    EXPECT_TRUE(banco::GuardarCuentaRecibo(2, "12", "418", "5", "200051332"));
    EXPECT_TRUE(banco::GuardarCuentaRecibo(3, "2100", "0418", "45", "0200051332"));
    e->bd().execute(QStringLiteral("UPDATE [Recibos de Clientes] SET [IBAN] = '1X' WHERE [Numero Recibo] = 5"));
    EXPECT_TRUE(banco::GuardarCuentaRecibo(5, "1", "1", "1", "1"));
    EXPECT_FALSE(banco::GuardarCuentaRecibo(99, "1", "1", "1", "1"));
    // The columns are indexed from 0 in receipt order, so [1] is receipt 2.
    EXPECT_EQ(Columna("Entidad").mid(1, 2), (QStringList{"0012", "2100"}));
    EXPECT_EQ(Columna("Sucursal")[1], QStringLiteral("0418"));
    EXPECT_EQ(Columna("DC")[1], QStringLiteral("05"));
    EXPECT_EQ(Columna("Cuenta")[1], QStringLiteral("0200051332"));
    const QStringList iban = Columna("IBAN");
    EXPECT_EQ(iban[1], CalculoIBAN(QStringLiteral("00120418050200051332"), QStringLiteral("ES")));
    EXPECT_NE(iban[1], QStringLiteral("ES30"));
    EXPECT_EQ(iban[2], QString()); // an empty IBAN stays empty
    // A prefix that is not of the usual form is left as it was, while the account itself is still
    // stored, as the entity 0001 shows.
    EXPECT_EQ(iban[4], QStringLiteral("1X"));
    EXPECT_EQ(Columna("Entidad")[4], QStringLiteral("0001"));
}

} // namespace
