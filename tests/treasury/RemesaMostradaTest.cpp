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
const QStringList kAdeudosSepa{"00000012345|ES9121000418450200051332", "00000001234|ES3000490418450200051332",
                               "00000123450|ES5299990418450200051332"};
const QStringList kAdeudosCsb{"0000012345|21000418450200051332", "0000001234|00490418450200051332",
                              "0000123450|99990418450200051332"};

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
        db::Recordset rs =
            e->bd().openRecordset(QStringLiteral("SELECT * FROM [Recibos de Clientes] WHERE [Numero Recibo] = ?"),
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
};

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

} // namespace
