// Record sets of one copy of the program while another copy, a process of its own, writes the same file.
#include "DbTestSupport.h"
#include "platform/db/Recordset.h"
#include "support/OtraCopia.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

class RecordsetCompartidoTest : public dbtest::FicheroTest
{
protected:
    void SetUp() override
    {
        FicheroTest::SetUp();
        bd->createTable(dbtest::tablaClientes());
    }

    // The other copy, with the file open.
    OtraCopia& otra()
    {
        if (!otra_) {
            otra_ = std::make_unique<OtraCopia>();
            otra_->orden(QStringLiteral("abrir ") + ruta);
        }
        return *otra_;
    }

    std::unique_ptr<OtraCopia> otra_;
};

const QString kPorCodigo = QStringLiteral("SELECT Codigo, Nombre, Codigo * 10 AS Diez FROM Clientes ORDER BY Codigo");

TEST_F(RecordsetCompartidoTest, PartlyReadSetsHoldNoLockWhileTheOtherCopySaves)
{
    for (int c = 1; c <= 300; ++c)
        alta(c, QStringLiteral("C%1").arg(c));
    auto dynaset = bd->openRecordset(kPorCodigo, TipoRecordset::Dynaset);
    auto snapshot = bd->openRecordset(kPorCodigo, TipoRecordset::Snapshot);
    auto tabla = bd->openRecordset(QStringLiteral("Clientes"), TipoRecordset::Tabla);
    for (auto* rs : {&dynaset, &snapshot, &tabla})
        rs->moveNext();

    // No wait at all in the other copy: any lock left by the open sets would make its saves fail at once.
    otra().orden(QStringLiteral("espera 0"));
    EXPECT_EQ(otra().orden(QStringLiteral("sql UPDATE Clientes SET Nombre = 'Otra' WHERE Codigo = 2")), "1");
    otra().orden(QStringLiteral("empezar"));
    otra().orden(QStringLiteral("sql INSERT INTO Clientes (Codigo, Nombre) VALUES (1000, 'Nueva')"));
    EXPECT_NO_THROW(otra().orden(QStringLiteral("confirmar")));

    // The sets go on from where they were.
    for (auto* rs : {&dynaset, &snapshot, &tabla}) {
        rs->moveNext();
        EXPECT_EQ(rs->field("Codigo").toLong(), 3);
    }
    EXPECT_EQ(snapshot.recordCount(), 300);
}

TEST_F(RecordsetCompartidoTest, ADynasetShowsTheRowAsItIsNowAndASnapshotAsItWasRead)
{
    for (int c = 1; c <= 5; ++c)
        alta(c, QStringLiteral("C%1").arg(c));
    auto dynaset = bd->openRecordset(kPorCodigo, TipoRecordset::Dynaset);
    auto snapshot = bd->openRecordset(kPorCodigo, TipoRecordset::Snapshot);
    for (auto* rs : {&dynaset, &snapshot}) {
        rs->moveNext();
        rs->moveNext();
    }
    bd->execute(QStringLiteral("UPDATE Clientes SET Nombre = 'Propio' WHERE Codigo = 1")); // this copy
    otra().orden(QStringLiteral("sql UPDATE Clientes SET Nombre = 'Otra' WHERE Codigo = 2"));
    otra().orden(QStringLiteral("sql DELETE FROM Clientes WHERE Codigo = 3"));

    dynaset.movePrevious();
    EXPECT_EQ(dynaset.field("Nombre").toString(), QStringLiteral("Otra"));
    EXPECT_EQ(dynaset.field("Diez").toLong(), 20);
    dynaset.moveFirst();
    EXPECT_EQ(dynaset.field("Nombre").toString(), QStringLiteral("Propio"));
    dynaset.moveNext();
    dynaset.moveNext(); // the row the other copy deleted keeps its place, but shows nothing
    EXPECT_EQ(numeroDeError([&] { dynaset.field("Nombre"); }), ErrRegistroEliminado);
    EXPECT_EQ(numeroDeError([&] { dynaset.edit(); }), ErrRegistroEliminado);
    EXPECT_EQ(numeroDeError([&] { dynaset.deleteRecord(); }), ErrRegistroEliminado);
    EXPECT_EQ(dynaset.recordCount(), 5);
    dynaset.moveNext();
    EXPECT_EQ(dynaset.field("Nombre").toString(), QStringLiteral("C4"));

    // An edit of a row the other copy deletes before it is saved is refused the same way.
    dynaset.edit();
    otra().orden(QStringLiteral("sql DELETE FROM Clientes WHERE Codigo = 4"));
    dynaset.setField("Nombre", Variant(QStringLiteral("Tarde")));
    EXPECT_EQ(numeroDeError([&] { dynaset.update(); }), ErrRegistroEliminado);

    QStringList vistos;
    for (snapshot.moveFirst(); !snapshot.eof(); snapshot.moveNext())
        vistos << snapshot.field("Nombre").toString();
    EXPECT_EQ(vistos, QStringList({"C1", "C2", "C3", "C4", "C5"}));
}

} // namespace
