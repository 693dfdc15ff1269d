#include "EmpresaRemesa.h"
#include "support/OtraCopia.h"

#include "treasury/Csb19.h"
#include "treasury/DatosRecibo.h"

#include <optional>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// When B, another copy of the program (a process of its own), changes a listed receipt: after the list was shown and
// before "Procesar"; as A's run writes its file, between the run's reading and its marks; or in a transaction that B
// commits exactly while the transaction of A's marks waits for B's lock. Or once the file and its "Remesa" marks have
// taken effect, before the Yes to the closing question marks them paid: at once, or while the Yes waits for B's lock.
enum class Cuando
{
    Antes,
    AlEscribir,
    AlEsperar,
    TrasRemesa,
    TrasRemesaAlEsperar
};

const char* Nombre(Cuando c)
{
    switch (c) {
    case Cuando::Antes:
        return "before Procesar";
    case Cuando::AlEscribir:
        return "as the file is written";
    case Cuando::AlEsperar:
        return "committed while the marks wait for B's lock";
    case Cuando::TrasRemesa:
        return "once the file has taken effect";
    case Cuando::TrasRemesaAlEsperar:
        return "committed while the Yes waits for B's lock";
    }
    return "";
}

bool EsperaA(Cuando c)
{
    return c == Cuando::AlEsperar || c == Cuando::TrasRemesaAlEsperar;
}

const QString kPagadosRechazados =
    QStringLiteral("El fichero se ha generado y sus recibos están en estado Remesa, pero otro usuario u otra ventana "
                   "ha cambiado %1 desde entonces: no se ha marcado ningún recibo como pagado.");

// Receipts 1, 2 and 3 of the fixture as a file debits them: "amount|account" of each, SEPA or CSB 19.
const QStringList kAdeudosSepa{"00000012345|ES9121000418450200051332", "00000001234|ES5700490418950200051332",
                               "00000123450|ES5399990418850200051332"};
const QStringList kAdeudosCsb{"0000012345|21000418450200051332", "0000001234|00490418950200051332",
                              "0000123450|99990418850200051332"};

// Two copies of the program on one company file. A, this one, lists the pending receipts of the fixture (1, 2 and 3
// marked) and sends them; B writes them meanwhile.
class RemesaMostradaTest : public EmpresaRemesa
{
protected:
    // The receipts listed, B on the company file, its change `sql` made at `cuando`, and A's run (`correr`) with every
    // dialog left unanswered reported with whether a transaction was open (the answers `correr` queues excepted). A
    // waits for B's lock when B's change is to commit meanwhile, and only then.
    std::vector<std::pair<QString, bool>> Correr(Cuando cuando, const char* sql, const std::function<void()>& correr)
    {
        Listar();
        OtraCopia otra;
        otra.orden("abrir " + e->ruta());
        const QString cambio = QStringLiteral("sql ") + QString::fromUtf8(sql);
        if (cuando == Cuando::Antes)
            otra.orden(cambio);
        const auto cambiar = [&](bool ahora) {
            if (!ahora)
                return;
            if (EsperaA(cuando))
                otra.orden("empezar");
            otra.orden(cambio);
        };
        DestinoQueEspera destino(
            [&] { cambiar(cuando == Cuando::AlEscribir || cuando == Cuando::AlEsperar); },
            [&] { cambiar(cuando == Cuando::TrasRemesa || cuando == Cuando::TrasRemesaAlEsperar); });
        c->destino = &destino;
        std::vector<std::pair<QString, bool>> vistos;
        {
            ConfirmarAlEsperar confirmar(otra, e->bd().handle());
            vistos = SinRespuesta(correr);
            EXPECT_EQ(confirmar.esperado(), EsperaA(cuando));
        }
        c->destino = nullptr;
        return vistos;
    }
    // The run of the SEPA writer, named "Marzo", or of the CSB 19 one, with these answers after the name.
    void Remesar(bool csb, std::initializer_list<Respuestas::Contestacion> respuestas)
    {
        if (!csb)
            Respuestas::encolar("Marzo");
        for (const Respuestas::Contestacion& r : respuestas)
            Respuestas::encolar(r);
        if (csb)
            c->genera_csb19();
        else
            c->cmdProcesar_Click();
    }

    // "amount|account" of each debit of file `fichero`, SEPA or CSB 19.
    QStringList Adeudos(const QString& fichero, bool csb) const
    {
        QStringList a;
        for (const QString& r : Lineas(fichero)) {
            if (csb && r.startsWith(QLatin1String("5680")))
                a << r.mid(88, 10) + u'|' + r.mid(68, 20);
            if (!csb && r.startsWith(QLatin1String("03")))
                a << r.mid(88, 11) + u'|' + r.mid(403, 34).trimmed();
        }
        return a;
    }

    // The stored receipt `numero`, read as the list reads it.
    banco::DatosRecibo Guardado(int32_t numero) const
    {
        db::Recordset rs = e->bd().openRecordset(banco::SelectConHuella() + QStringLiteral("WHERE [Numero Recibo] = ?"),
                                                 db::TipoRecordset::Snapshot, {numero});
        return banco::LeerDatosRecibo(rs);
    }
    QString Campo(int32_t numero, const char* campo) const
    {
        return e->bd()
            .openRecordset(QStringLiteral("SELECT [%1] FROM [Recibos de Clientes] WHERE [Numero Recibo] = ?")
                               .arg(QString::fromUtf8(campo)),
                           db::TipoRecordset::Snapshot, {numero})
            .field(0)
            .texto();
    }
    // Receipt `numero` as the list shows it now, if it lists it.
    std::optional<banco::DatosRecibo> Listado(int32_t numero) const
    {
        for (const banco::DatosRecibo& d : c->ListaRecibos)
            if (d.NumeroRecibo == QString::number(numero))
                return d;
        return std::nullopt;
    }
    QString NumerosListados() const
    {
        QStringList n;
        for (const banco::DatosRecibo& d : c->ListaRecibos)
            n << d.NumeroRecibo;
        return n.join(u',');
    }
    // The receipts listed in list order, each "<number>+" when its row is marked and "<number>-" when not.
    QString Marcas() const
    {
        QStringList m;
        for (size_t k = 0; k < c->ListaRecibos.size(); ++k)
            m << c->ListaRecibos[k].NumeroRecibo + (v.seleccionada(int(k) + 1) ? u'+' : u'-');
        return m.join(u',');
    }
    // The clerk leaves receipt 3 out of the list shown (only 1 and 2 marked).
    void DejarFuera3()
    {
        v.marcarSolo({1, 2});
        c->lstResultados_Click();
    }
    // A's second run, at once after the first: SEPA named "Marzo" (replacing the file of that name if there is one)
    // or CSB 19, its receipts left sent. It must take effect.
    void RemesarOtraVez(bool csb)
    {
        const bool existe = !Ficheros().isEmpty();
        const auto vistos = SinRespuesta([&] {
            if (existe)
                Remesar(csb, {Respuesta::Si, Respuesta::No});
            else
                Remesar(csb, {Respuesta::No});
        });
        EXPECT_EQ(vistos, (std::vector<std::pair<QString, bool>>{{"Proceso finalizado", false}, {kAviso, false}}));
    }
};

// Receipt 6 of customer 1 (6,00, due on 7 March) as a file debits it, SEPA or CSB 19, and receipt 2 at 9,00 in CSB 19.
const QString kAdeudoSepa6 = QStringLiteral("00000000600|ES9121000418450200051332");
const QString kAdeudoCsb6 = QStringLiteral("0000000600|21000418450200051332");
const QString kAdeudoCsb2a9 = QStringLiteral("0000000900|00490418950200051332");

// B changes what the file would carry of a listed receipt, or its state: A's run is refused naming it, writes no file
// (an earlier file of that name stays byte for byte), marks nothing, leaves B's change as B stored it, and lists the
// receipts again as they now stand. The message is shown with no transaction open.
TEST_F(RemesaMostradaTest, AReceiptChangedSinceTheListIsNeitherSentNorMarkedAndTheListIsShownAgain)
{
    const struct
    {
        const char* que;
        const char* sql; // B's change
        bool csb;        // the CSB 19 writer (the SEPA one, over an earlier file "Marzo", otherwise)
        const char* nombrados;
        const char* estados; // of receipts 1 to 5 afterwards
        int32_t recibo;      // and a field of B's changed receipt
        QString banco::DatosRecibo::*campo;
        const char* queda;
    } casos[] = {
        {"B marks receipt 2 paid", "UPDATE [Recibos de Clientes] SET [Estado]='Pagado' WHERE [Numero Recibo]=2", false,
         "el recibo nº 2", "Pendiente,Pagado,Pendiente,Pendiente,Pagado", 2, &banco::DatosRecibo::Estado, "Pagado"},
        {"B types 9,00 over 12,34", "UPDATE [Recibos de Clientes] SET [Importe]=9 WHERE [Numero Recibo]=2", false,
         "el recibo nº 2", "Pendiente,Pendiente,Pendiente,Pendiente,Pagado", 2, &banco::DatosRecibo::Importe, "9,00"},
        {"B types another account",
         "UPDATE [Recibos de Clientes] SET [Entidad]='2100', [Cuenta]='1111111111' WHERE [Numero Recibo]=3", false,
         "el recibo nº 3", "Pendiente,Pendiente,Pendiente,Pendiente,Pagado", 3, &banco::DatosRecibo::Cuenta,
         "1111111111"},
        {"B types another IBAN prefix", "UPDATE [Recibos de Clientes] SET [IBAN]='ES00' WHERE [Numero Recibo]=1", false,
         "el recibo nº 1", "Pendiente,Pendiente,Pendiente,Pendiente,Pagado", 1, &banco::DatosRecibo::Iban, "ES00"},
        {"B gives it to another customer", "UPDATE [Recibos de Clientes] SET [Cliente]=1 WHERE [Numero Recibo]=2",
         false, "el recibo nº 2", "Pendiente,Pendiente,Pendiente,Pendiente,Pagado", 2, &banco::DatosRecibo::Cliente,
         "1"},
        {"B types another due date",
         "UPDATE [Recibos de Clientes] SET [Vencimiento]=#03/25/2024# WHERE [Numero Recibo]=1", false, "el recibo nº 1",
         "Pendiente,Pendiente,Pendiente,Pendiente,Pagado", 1, &banco::DatosRecibo::Vencimiento, "25/03/2024"},
        {"B changes two amounts",
         "UPDATE [Recibos de Clientes] SET [Importe]=[Importe]+1 WHERE [Numero Recibo] IN (1, 3)", false,
         "los recibos nº 1 y 3", "Pendiente,Pendiente,Pendiente,Pendiente,Pagado", 3, &banco::DatosRecibo::Importe,
         "1235,50"},
        {"CSB 19: B types 9,00 over 12,34", "UPDATE [Recibos de Clientes] SET [Importe]=9 WHERE [Numero Recibo]=2",
         true, "el recibo nº 2", "Pendiente,Pendiente,Pendiente,Pendiente,Pagado", 2, &banco::DatosRecibo::Importe,
         "9,00"},
        {"CSB 19: B types another office", "UPDATE [Recibos de Clientes] SET [Sucursal]='9999' WHERE [Numero Recibo]=1",
         true, "el recibo nº 1", "Pendiente,Pendiente,Pendiente,Pendiente,Pagado", 1, &banco::DatosRecibo::Sucursal,
         "9999"},
    };
    for (const auto& k : casos) {
        for (const Cuando cuando : {Cuando::Antes, Cuando::AlEscribir, Cuando::AlEsperar}) {
            SCOPED_TRACE(std::string(k.que) + ", " + Nombre(cuando));
            if (!k.csb)
                FicheroAnterior();
            const auto vistos = Correr(cuando, k.sql, [&] {
                if (k.csb)
                    Remesar(true, {});
                else
                    Remesar(false, {Respuesta::Si}); // replace the earlier file
            });
            ASSERT_EQ(vistos.size(), 2u);
            EXPECT_EQ(vistos[0].first, kRechazo.arg(QString::fromUtf8(k.nombrados)));
            EXPECT_FALSE(vistos[0].second) << "shown inside a transaction";
            EXPECT_EQ(vistos[1].first, kAviso); // the list filled again

            EXPECT_EQ(Ficheros(), k.csb ? QStringList() : QStringList{"Marzo"});
            if (!k.csb) {
                EXPECT_EQ(Leer("Marzo"), kAnterior);
            }
            EXPECT_EQ(Estados(), QString::fromUtf8(k.estados));
            EXPECT_EQ(Columna("Observaciones"), (QStringList{"Nota.", "Nota.", "Nota.", "", "Nota."}));
            const banco::DatosRecibo guardado = Guardado(k.recibo);
            EXPECT_EQ(guardado.*k.campo, QString::fromUtf8(k.queda));
            // the list shows the receipt as it is now stored, or no longer lists it
            const std::optional<banco::DatosRecibo> listado = Listado(k.recibo);
            EXPECT_EQ(listado.has_value(), guardado.Estado == u"Pendiente");
            if (listado) {
                EXPECT_TRUE(*listado == guardado);
            }
            TearDown();
            SetUp();
        }
    }
}

// Past ten changed receipts the message names the first ten and how many more, and still fits on the screen.
TEST_F(RemesaMostradaTest, ManyChangedReceiptsAreNamedTenAndHowManyMore)
{
    for (int32_t n = 11; n <= 22; ++n)
        Recibo(n, 1, 1.0f, "Pendiente", "2100", "ES91");
    const auto vistos =
        Correr(Cuando::Antes, "UPDATE [Recibos de Clientes] SET [Importe]=2 WHERE [Numero Recibo] >= 11", [&] {
            ASSERT_EQ(c->NumeroMarcados, 3 + 12);
            Remesar(false, {});
        });
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[0].first, kRechazo.arg("los recibos nº 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 y 2 más"));
    EXPECT_TRUE(Ficheros().isEmpty());
    EXPECT_FALSE(Estados().contains(QStringLiteral("Remesa")));
}

// B changes a field that no bank file carries, or the IBAN that a CSB 19 file does not: A's run sends every listed
// receipt with the figures it listed, marks them, and keeps B's change.
TEST_F(RemesaMostradaTest, AChangeOfAFieldTheFileDoesNotCarryStillSendsAndMarksTheReceipt)
{
    const QString nota = QStringLiteral("Inlcuido en la remesa del día: 20-03-2024 Con el nombre de fichero: 'Marzo'");
    const struct
    {
        const char* que;
        const char* sql;
        bool csb;
        const char* campo; // of receipt 2, afterwards
        QString queda;
    } casos[] = {
        {"B changes its place of issue",
         "UPDATE [Recibos de Clientes] SET [Lugar Libramiento]='Toledo' WHERE [Numero Recibo]=2", false,
         "Lugar Libramiento", "Toledo"},
        {"B writes in its remarks",
         "UPDATE [Recibos de Clientes] SET [Observaciones]='Cobrar en mano.' WHERE [Numero Recibo]=2", false,
         "Observaciones", "Cobrar en mano." + nota},
        {"CSB 19: B types another IBAN prefix",
         "UPDATE [Recibos de Clientes] SET [IBAN]='ES00' WHERE [Numero Recibo]=2", true, "IBAN", "ES00"},
    };
    for (const auto& k : casos) {
        for (const Cuando cuando : {Cuando::Antes, Cuando::AlEsperar}) {
            SCOPED_TRACE(std::string(k.que) + ", " + Nombre(cuando));
            const auto vistos = Correr(cuando, k.sql, [&] { Remesar(k.csb, {Respuesta::No}); }); // leave them sent
            ASSERT_EQ(vistos.size(), 2u);
            EXPECT_EQ(vistos[0].first, QStringLiteral("Proceso finalizado"));
            EXPECT_EQ(vistos[1].first, kAviso);
            const QString fichero = k.csb ? banco::kFicheroCsb19 : QStringLiteral("Marzo");
            EXPECT_EQ(Ficheros(), QStringList{fichero});
            EXPECT_EQ(Adeudos(fichero, k.csb), k.csb ? kAdeudosCsb : kAdeudosSepa);
            EXPECT_EQ(Estados(), QStringLiteral("Remesa,Remesa,Remesa,Pendiente,Pagado"));
            EXPECT_EQ(Campo(2, k.campo), k.queda);
            TearDown();
            SetUp();
        }
    }
}

// B changes a receipt of the file after the file and its "Remesa" marks took effect, while A's clerk answers Yes to
// marking them paid: the file stands as written, no receipt is marked paid over B's change (nor any other: the file
// and the marks say the same), the message names it, and the list shows the receipts as they stand. A change of a
// field the file does not carry lets the Yes mark them all.
TEST_F(RemesaMostradaTest, TheYesMarksNoReceiptPaidOverAChangeMadeSinceTheFile)
{
    const struct
    {
        const char* que;
        const char* sql;
        bool rechazado;
        const char* estados;
        const char* listados; // the numbers of the receipts the list shows afterwards
    } casos[] = {
        {"B types 9,00 over 12,34", "UPDATE [Recibos de Clientes] SET [Importe]=9 WHERE [Numero Recibo]=2", true,
         "Remesa,Remesa,Remesa,Pendiente,Pagado", "4"},
        {"B puts it back to pending", "UPDATE [Recibos de Clientes] SET [Estado]='Pendiente' WHERE [Numero Recibo]=2",
         true, "Remesa,Pendiente,Remesa,Pendiente,Pagado", "2,4"},
        {"B changes its place of issue",
         "UPDATE [Recibos de Clientes] SET [Lugar Libramiento]='Toledo' WHERE [Numero Recibo]=2", false,
         "Pagado,Pagado,Pagado,Pendiente,Pagado", "4"},
    };
    for (const auto& k : casos) {
        for (const Cuando cuando : {Cuando::TrasRemesa, Cuando::TrasRemesaAlEsperar}) {
            SCOPED_TRACE(std::string(k.que) + ", " + Nombre(cuando));
            const auto vistos = Correr(cuando, k.sql, [&] { Remesar(false, {Respuesta::Si}); }); // mark them paid
            ASSERT_EQ(vistos.size(), 2u);
            EXPECT_EQ(vistos[0].first,
                      k.rechazado ? kPagadosRechazados.arg(QStringLiteral("el recibo nº 2")) : "Proceso finalizado");
            EXPECT_FALSE(vistos[0].second) << "shown inside a transaction";
            EXPECT_EQ(vistos[1].first, kAviso);
            EXPECT_EQ(Ficheros(), QStringList{"Marzo"});
            EXPECT_EQ(Adeudos("Marzo", false), kAdeudosSepa);
            EXPECT_EQ(Estados(), QString::fromUtf8(k.estados));
            EXPECT_EQ(Columna("Observaciones"), (QStringList{kNota, kNota, kNota, "", "Nota."}));
            EXPECT_EQ(NumerosListados(), QString::fromUtf8(k.listados));
            TearDown();
            SetUp();
        }
    }
}

// The clerk leaves receipt 3 out of the list and sends 1 and 2; B changes receipt 2 meanwhile, and a receipt 6 has
// come due since the list was shown. The run is refused naming receipt 2, and the list shown again keeps the clerk's
// choice of each receipt still listed: 3 stays out, 2 (when still pending) stays in with the figures it has now, and
// 6, new to the list, is marked as a list marks it. A "Procesar" at once then sends exactly what the clerk chose. The
// same after the Yes to the closing question is refused.
TEST_F(RemesaMostradaTest, ARefusedRunListsTheReceiptsAgainMarkedAsTheClerkLeftThem)
{
    const struct
    {
        const char* que;
        const char* sql; // B's change
        bool csb;
        std::vector<Cuando> cuandos;
        QString mensaje;     // the refusal
        const char* marcas;  // of the list shown again
        QStringList primera; // the debits of the refused run's file, if it stands
        QStringList segunda; // the debits of the next run
        const char* estados; // of receipts 1 to 6 afterwards
    } casos[] = {
        {"B marks receipt 2 paid",
         "UPDATE [Recibos de Clientes] SET [Estado]='Pagado' WHERE [Numero Recibo]=2",
         false,
         {Cuando::Antes, Cuando::AlEscribir, Cuando::AlEsperar},
         kRechazo.arg("el recibo nº 2"),
         "1+,3-,6+,4-",
         {},
         {kAdeudosSepa[0], kAdeudoSepa6},
         "Remesa,Pagado,Pendiente,Pendiente,Pagado,Remesa"},
        {"CSB 19: B types 9,00 over 12,34",
         "UPDATE [Recibos de Clientes] SET [Importe]=9 WHERE [Numero Recibo]=2",
         true,
         {Cuando::Antes, Cuando::AlEscribir, Cuando::AlEsperar},
         kRechazo.arg("el recibo nº 2"),
         "1+,2+,3-,6+,4-",
         {},
         {kAdeudosCsb[0], kAdeudoCsb2a9, kAdeudoCsb6},
         "Remesa,Remesa,Pendiente,Pendiente,Pagado,Remesa"},
        {"the Yes: B types 9,00 over 12,34",
         "UPDATE [Recibos de Clientes] SET [Importe]=9 WHERE [Numero Recibo]=2",
         false,
         {Cuando::TrasRemesa, Cuando::TrasRemesaAlEsperar},
         kPagadosRechazados.arg("el recibo nº 2"),
         "3-,6+,4-",
         {kAdeudosSepa[0], kAdeudosSepa[1]},
         {kAdeudoSepa6},
         "Remesa,Remesa,Pendiente,Pendiente,Pagado,Remesa"},
    };
    for (const auto& k : casos) {
        for (const Cuando cuando : k.cuandos) {
            SCOPED_TRACE(std::string(k.que) + ", " + Nombre(cuando));
            const QString fichero = k.csb ? banco::kFicheroCsb19 : QStringLiteral("Marzo");
            const auto vistos = Correr(cuando, k.sql, [&] {
                DejarFuera3();
                Recibo(6, 1, 6.0f, "Pendiente", "2100", "ES91");
                Remesar(k.csb, {Respuesta::Si}); // the Yes to the closing question, if it comes
            });
            ASSERT_EQ(vistos.size(), 2u);
            EXPECT_EQ(vistos[0].first, k.mensaje);
            EXPECT_EQ(vistos[1].first, kAviso); // receipt 4 is left unmarked, as the list left it
            EXPECT_EQ(Marcas(), QString::fromUtf8(k.marcas));
            if (const auto listado = Listado(2)) {
                EXPECT_TRUE(*listado == Guardado(2)); // the clerk sees it anew
            }
            EXPECT_EQ(Adeudos(fichero, k.csb), k.primera);

            RemesarOtraVez(k.csb);
            EXPECT_EQ(Adeudos(fichero, k.csb), k.segunda);
            EXPECT_EQ(Estados(), QString::fromUtf8(k.estados));
            TearDown();
            SetUp();
        }
    }
}

// B deletes listed receipt 2, which the clerk sends with 1 (3 left out): the run is refused as for a change, naming
// it, writes no file (an earlier one stays byte for byte), marks nothing, and the list is shown again without it, the
// others marked as the clerk left them; after the Yes, it marks none paid. Whenever B deletes it: before "Procesar",
// while the file is written, while the marks wait for B's lock, or once the file stands.
TEST_F(RemesaMostradaTest, AListedReceiptDeletedMeanwhileIsRefusedAsAChangeAndNoLongerListed)
{
    const char* borrar = "DELETE FROM [Recibos de Clientes] WHERE [Numero Recibo]=2";
    const struct
    {
        bool csb;
        Cuando cuando;
    } casos[] = {
        {false, Cuando::Antes},      {false, Cuando::AlEscribir},          {false, Cuando::AlEsperar},
        {true, Cuando::Antes},       {true, Cuando::AlEscribir},           {true, Cuando::AlEsperar},
        {false, Cuando::TrasRemesa}, {false, Cuando::TrasRemesaAlEsperar},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.csb ? "CSB 19, " : "SEPA, ") + Nombre(k.cuando));
        const bool trasRemesa = k.cuando == Cuando::TrasRemesa || k.cuando == Cuando::TrasRemesaAlEsperar;
        if (!k.csb && !trasRemesa)
            FicheroAnterior();
        const auto vistos = Correr(k.cuando, borrar, [&] {
            DejarFuera3();
            Remesar(k.csb, {Respuesta::Si}); // replace the earlier file; after the file, mark them paid
        });
        ASSERT_EQ(vistos.size(), 2u);
        EXPECT_EQ(vistos[0].first, (trasRemesa ? kPagadosRechazados : kRechazo).arg("el recibo nº 2"));
        EXPECT_FALSE(vistos[0].second) << "shown inside a transaction";
        EXPECT_EQ(vistos[1].first, kAviso);
        EXPECT_EQ(Marcas(), trasRemesa ? "3-,4-" : "1+,3-,4-");
        if (trasRemesa) {
            EXPECT_EQ(Adeudos("Marzo", false), (QStringList{kAdeudosSepa[0], kAdeudosSepa[1]}));
            EXPECT_EQ(Estados(), QStringLiteral("Remesa,Pendiente,Pendiente,Pagado"));
            EXPECT_EQ(Columna("Observaciones"), (QStringList{kNota, "Nota.", "", "Nota."}));
        } else {
            EXPECT_EQ(Ficheros(), k.csb ? QStringList() : QStringList{"Marzo"});
            if (!k.csb) {
                EXPECT_EQ(Leer("Marzo"), kAnterior);
            }
            EXPECT_EQ(Estados(), QStringLiteral("Pendiente,Pendiente,Pendiente,Pagado"));
            EXPECT_EQ(Columna("Observaciones"), (QStringList{"Nota.", "Nota.", "", "Nota."}));
        }
        TearDown();
        SetUp();
    }
}

// What a receipt may hold that the list reads just as it is stored compares equal in the marks, so that the run is
// not refused: an amount stored as a double that a Single does not hold (which the list reads, and the file carries,
// as the Single), fields left Null, a due date stored with its time. Both marks, the "Remesa" and the Yes's "Pagado",
// take every receipt.
TEST_F(RemesaMostradaTest, ReceiptsStoredAsTheListReadsThemAreSentAndMarked)
{
    const struct
    {
        const char* que;
        const char* sql; // plain SQLite, on receipt 2
        bool csb;
        QString adeudo; // of receipt 2
    } casos[] = {
        {"an amount a Single does not hold", "UPDATE \"Recibos de Clientes\" SET \"Importe\" = 12.3", false,
         QStringLiteral("00000001230|ES5700490418950200051332")},
        {"CSB 19: an amount a Single does not hold", "UPDATE \"Recibos de Clientes\" SET \"Importe\" = 12.3", true,
         QStringLiteral("0000001230|00490418950200051332")},
        {"CSB 19: no invoice, IBAN nor remarks",
         "UPDATE \"Recibos de Clientes\" SET \"Factura\" = NULL, \"IBAN\" = NULL, \"Observaciones\" = NULL", true,
         kAdeudosCsb[1]},
        {"a due date with its time", "UPDATE \"Recibos de Clientes\" SET \"Vencimiento\" = '2024-03-03 10:30:00'",
         false, kAdeudosSepa[1]},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        const std::string sql = std::string(k.sql) + " WHERE \"Numero Recibo\" = 2";
        ASSERT_EQ(sqlite3_exec(e->bd().handle(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        Listar();
        const auto vistos = SinRespuesta([&] { Remesar(k.csb, {Respuesta::Si}); }); // mark them paid
        EXPECT_EQ(vistos, (std::vector<std::pair<QString, bool>>{{"Proceso finalizado", false}, {kAviso, false}}));
        const QStringList adeudos = Adeudos(k.csb ? banco::kFicheroCsb19 : QStringLiteral("Marzo"), k.csb);
        ASSERT_EQ(adeudos.size(), 3);
        EXPECT_EQ(adeudos[1], k.adeudo);
        EXPECT_EQ(Estados(), QStringLiteral("Pagado,Pagado,Pagado,Pendiente,Pagado"));
        TearDown();
        SetUp();
    }
}

} // namespace
