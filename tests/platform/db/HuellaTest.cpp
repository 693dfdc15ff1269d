#include "platform/db/Huella.h"
#include "platform/db/JetSql.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The statements' Huella on a connection of its own, over plain SQLite values (its literals).
class HuellaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        db::RegistrarFuncionesJet(db_);
    }
    void TearDown() override { sqlite3_close(db_); }

    double huella(const QString& argumentos) const
    {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = ("SELECT jurn_huella(" + argumentos + ")").toUtf8();
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_type(st, 0), SQLITE_FLOAT);
        const double h = sqlite3_column_double(st, 0);
        sqlite3_finalize(st);
        return h;
    }

    sqlite3* db_ = nullptr;
};

} // namespace

// A fingerprint tells a row from any other the program could store in its place: each value's kind, bytes and place
// count (a real a Single would read alike, a text that differs only in case, Null against the empty text, two values
// swapped), and it is a whole number a Double holds exactly.
TEST_F(HuellaTest, AnyChangeOfAStoredValueChangesIt)
{
    const QString base = QStringLiteral("7, 'ES91', 12.3, NULL, '2024-01-31'");
    const double h = huella(base);
    EXPECT_EQ(h, huella(base)) << "the same values, the same fingerprint";
    EXPECT_EQ(h, double(qint64(h)));
    EXPECT_LT(h, 4503599627370496.0); // 2^52
    const QStringList otras = {
        "8, 'ES91', 12.3, NULL, '2024-01-31'",
        "7, 'es91', 12.3, NULL, '2024-01-31'",
        "7, 'ES91', 12.300000190734863, NULL, '2024-01-31'",
        "7, 'ES91', 12.3, '', '2024-01-31'",
        "7, 'ES91', 12.3, NULL, '2024-01-31 10:00:00'",
        "'ES91', 7, 12.3, NULL, '2024-01-31'",
        "7, 'ES91', 12.3, NULL",
        "'7', 'ES91', 12.3, NULL, '2024-01-31'",
        "7, 'ES91', 12.3, NULL, '2024-01-31', ''",
    };
    for (const QString& o : otras)
        EXPECT_NE(huella(o), h) << o.toStdString();
}

// A text added to a fingerprint afterwards gives what the statements' Huella gives with it as one more argument, at its
// place: a list's fingerprint of some fields, and a field it knows, are what a later statement computes over them.
TEST_F(HuellaTest, ATextAddedAfterwardsIsOneMoreArgument)
{
    const double lista = huella(QStringLiteral("3, 'Ávila', 9.95"));
    EXPECT_EQ(db::AnadirHuellaTexto(lista, 3, QStringLiteral("Pendiente")), huella("3, 'Ávila', 9.95, 'Pendiente'"));
    EXPECT_EQ(db::AnadirHuellaTexto(db::AnadirHuellaTexto(lista, 3, QStringLiteral("Remesa")), 4, QString()),
              huella("3, 'Ávila', 9.95, 'Remesa', ''"));
    EXPECT_NE(db::AnadirHuellaTexto(lista, 3, QStringLiteral("remesa")), huella("3, 'Ávila', 9.95, 'Remesa'"));
}
