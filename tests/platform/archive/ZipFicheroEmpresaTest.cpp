// The backup of a company file that another copy of the program is writing: the archive holds the file's
// committed state, never its raw bytes.
#include "platform/archive/Zip.h"
#include "platform/db/Database.h"
#include "support/OtraCopia.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace archivo;

namespace {

// Enough rows for several pages, so that a large transaction of the other copy changes pages in place.
constexpr int kConfirmadas = 2000;

long contar(const QString& ruta, const QString& donde)
{
    auto bd = db::Database::open(ruta);
    const long n = bd->openRecordset(QStringLiteral("SELECT count(*) FROM Notas WHERE ") + donde).field(0).toLong();
    bd->close();
    return n;
}

QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ZipFicheroEmpresaTest, TheBackupHoldsExactlyTheCommittedRows)
{
    struct Caso
    {
        const char* nombre;
        bool matar; // the other copy dies in the middle of its transaction
    };
    for (const Caso c : {Caso{"while the other copy is inside a transaction", false},
                         Caso{"just after the other copy was killed inside a transaction", true}}) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString empresa = dir.filePath(QStringLiteral("01.MDB"));
        {
            auto bd = db::Database::create(empresa);
            db::TableDef t;
            t.nombre = QStringLiteral("Notas");
            t.campos = {db::Campo(QStringLiteral("Codigo"), db::TipoCampo::Long), db::Memo(QStringLiteral("Texto"))};
            t.indices = {db::Clave(QStringLiteral("NOT_COD"), {QStringLiteral("Codigo")})};
            bd->createTable(t);
            db::Transaccion tr(*bd);
            for (int i = 1; i <= kConfirmadas; ++i)
                bd->execute(QStringLiteral("INSERT INTO Notas (Codigo, Texto) VALUES (?, 'Confirmada')"),
                            {db::Variant(int32_t(i))});
            tr.commit();
            bd->close();
        }

        OtraCopia otra;
        otra.orden(QStringLiteral("abrir ") + empresa);
        // A cache small enough for the other copy to write changed pages into the file itself before its
        // commit, as the engine does with a large transaction; the journal then holds what they were.
        if (c.matar)
            otra.orden(QStringLiteral("sqlite PRAGMA cache_size = 5"));
        otra.orden(QStringLiteral("empezar"));
        otra.orden(QStringLiteral("sql UPDATE Notas SET Texto = 'Sin confirmar'"));
        otra.orden(QStringLiteral("sql INSERT INTO Notas (Codigo, Texto) VALUES (9999, 'Sin confirmar')"));
        if (c.matar) {
            otra.matar();
            ASSERT_TRUE(leer(empresa).contains("Sin confirmar")); // the raw bytes hold rows never committed
        }

        const QString zip = dir.filePath(QStringLiteral("copia.zip"));
        CrearZip(zip, empresa);
        EXPECT_EQ(EntradasZip(zip), QStringList{"01.MDB"});
        const QString restaurado = dir.filePath(QStringLiteral("restaurado.MDB"));
        ExtraerEntrada(zip, QStringLiteral("01.MDB"), restaurado);
        EXPECT_EQ(db::Database::integrityCheck(restaurado), QString());
        EXPECT_EQ(contar(restaurado, QStringLiteral("Texto = 'Confirmada'")), kConfirmadas);
        EXPECT_EQ(contar(restaurado, QStringLiteral("Texto = 'Sin confirmar'")), 0);
        // The copy that was archived is gone.
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList());

        if (!c.matar) {
            otra.orden(QStringLiteral("confirmar")); // the other copy's work goes on untouched
            EXPECT_EQ(contar(empresa, QStringLiteral("Texto = 'Sin confirmar'")), kConfirmadas + 1);
        }
    }
}

} // namespace
