/*
 * Exercises the upgrades that bring an older company database to the current schema: one adds the
 * withholding field to the sales invoice headers, the other adds a bank-account field to a table
 * and fills it row by row through a callback. A test has an old file built from altered table
 * definitions, opens it, runs an upgrade and reads definitions and rows back through the same
 * connection. The old data must be inserted before the upgrade runs, because its effect on
 * existing rows is part of what is checked.
 */
#include "schema/ActualizacionesEmpresa.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "support/EmpresaPrueba.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using esquema::EstadoIBAN;

namespace {

class ActualizacionesEmpresaTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no file is created under an
    // invalid path.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The callback edits the table definitions before the file is written from them. The file name
    // is fixed, so a test calls this once.
    std::shared_ptr<db::Database> Antiguo(const EmpresaPrueba::CambioEsquema& cambiar)
    {
        const QString ruta = dir.filePath("01.MDB");
        EmpresaPrueba::CrearFicheroAntiguo(ruta, cambiar);
        return db::Database::open(ruta);
    }

    // Outlives the test body's local database pointer, so the connection can be released before
    // the directory is removed.
    QTemporaryDir dir;
};

// The match is exact in case. An absent field gives -1, which could equal the last position only
// in a table without fields.
int Posicion(const db::TableDef& t, const QString& campo)
{
    for (size_t i = 0; i < t.campos.size(); ++i)
        if (t.campos[i].nombre == campo)
            return int(i);
    return -1;
}

} // namespace

TEST_F(ActualizacionesEmpresaTest, RetencionIsAddedOnceAtTheEndWithDefaultZeroAndNullInOldRows)
{
    auto bd = Antiguo([](auto& t) { EmpresaPrueba::QuitarCampo(t, "Cabecera Facturas de Venta", "Retencion"); });
    // Written while the field is still absent, to show what the upgrade leaves in rows that
    // existed before it.
    bd->execute("INSERT INTO [Cabecera Facturas de Venta] ([Numero], [Cliente]) VALUES (1, 1)");

    EXPECT_TRUE(esquema::AnadirCampoRetencion(*bd));
    const auto def = bd->tableDef("Cabecera Facturas de Venta");
    ASSERT_TRUE(def);
    EXPECT_EQ(Posicion(*def, "Retencion"), int(def->campos.size()) - 1);
    EXPECT_EQ(def->campo("Retencion")->tipo, db::TipoCampo::Single);
    EXPECT_EQ(def->campo("Retencion")->valorPredeterminado.toSingle(), 0.0f);

    db::Recordset rs = bd->openRecordset("Cabecera Facturas de Venta", db::TipoRecordset::Tabla);
    EXPECT_TRUE(rs.field("Retencion").isNull());
    // Retencion is deliberately not set on this row, so the value read back below can come only
    // from the field's default.
    rs.addNew();
    rs.setField("Numero", db::Variant(int32_t(2)));
    rs.setField("Cliente", db::Variant(int32_t(1)));
    rs.update();
    rs.close();
    db::Recordset nueva = bd->openRecordset("SELECT [Retencion] FROM [Cabecera Facturas de Venta] WHERE [Numero] = 2",
                                            db::TipoRecordset::Snapshot);
    EXPECT_EQ(nueva.field(0), db::Variant(0.0f));
    nueva.close();

    EXPECT_FALSE(esquema::AnadirCampoRetencion(*bd)); // idempotent
    EXPECT_EQ(bd->tableDef("Cabecera Facturas de Venta")->campos.size(), def->campos.size());
}

TEST_F(ActualizacionesEmpresaTest, FieldNamesAreComparedAsTheEngineDoesWithoutRegardToCase)
{
    auto bd = Antiguo([](auto& tablas) {
        for (auto& t : tablas)
            for (auto& f : t.campos)
                if (f.nombre == "IBAN" || f.nombre == "Retencion")
                    f.nombre = f.nombre.toLower();
    });
    EXPECT_FALSE(esquema::AnadirCampoRetencion(*bd));
    EXPECT_EQ(esquema::EstadoTablaIBAN(*bd, "Clientes"), EstadoIBAN::Actualizada);
    // A lower-case iban counts as the field being there already, so the step reports 0 rows.
    EXPECT_EQ(esquema::AnadirCampoIBAN(*bd, "Clientes", [](const QString&) { return QString("XX00"); }), 0);
}

TEST_F(ActualizacionesEmpresaTest, StateOfEachTableOfTheIbanSteps)
{
    auto bd = Antiguo([](auto& t) { EmpresaPrueba::QuitarCampo(t, "Proveedores", "IBAN"); });
    EXPECT_EQ(esquema::EstadoTablaIBAN(*bd, "Clientes"), EstadoIBAN::Actualizada);
    EXPECT_EQ(esquema::EstadoTablaIBAN(*bd, "Proveedores"), EstadoIBAN::Pendiente);
    EXPECT_EQ(esquema::EstadoTablaIBAN(*bd, "Cobros de Notas de Venta"), EstadoIBAN::SinTabla);

    QStringList tablas;
    for (const auto& p : esquema::PasosIBAN())
        tablas << p.tabla;
    EXPECT_EQ(tablas.first(), "Clientes");
    EXPECT_EQ(tablas.size(), 9);
    EXPECT_FALSE(tablas.contains("Pagos a Dependientes"));
    EXPECT_TRUE(tablas.contains("Pagos a Camareros"));
}

TEST_F(ActualizacionesEmpresaTest, IbanIsAddedAndFilledFromEachRowsAccount)
{
    auto bd = Antiguo([](auto& t) { EmpresaPrueba::QuitarCampo(t, "Clientes", "IBAN"); });
    bd->execute("INSERT INTO [Clientes] ([Codigo], [Razon Social], [Entidad], [Sucursal], [DC], [Cuenta]) "
                "VALUES (1, 'Uno', '2100', '0418', '45', '0200051332')");
    // No bank columns are given here: the row must still reach the callback, with an empty
    // account.
    bd->execute("INSERT INTO [Clientes] ([Codigo], [Razon Social]) VALUES (2, 'Sin cuenta')");
    QStringList cuentas;
    const long filas = esquema::AnadirCampoIBAN(*bd, "Clientes", [&](const QString& cuenta) {
        cuentas << cuenta;
        return cuenta.isEmpty() ? QString() : QStringLiteral("ES91");
    });
    EXPECT_EQ(filas, 2);
    // The account is Entidad, Sucursal, DC and Cuenta joined in that order: 2100 + 0418 + 45 +
    // 0200051332 makes 20 digits.
    EXPECT_EQ(cuentas, (QStringList{"21000418450200051332", ""}));
    const auto def = bd->tableDef("Clientes");
    ASSERT_TRUE(def->campo("IBAN"));
    EXPECT_EQ(def->campo("IBAN")->tamano, 4);
    db::Recordset rs =
        bd->openRecordset("SELECT [IBAN] FROM [Clientes] ORDER BY [Codigo]", db::TipoRecordset::Snapshot);
    EXPECT_EQ(rs.field(0).texto(), "ES91");
    rs.moveNext();
    EXPECT_EQ(rs.field(0), db::Variant(QString()));
}

TEST_F(ActualizacionesEmpresaTest, ARowThatCannotBeWrittenLeavesTheTableAsItWas)
{
    auto bd = Antiguo([](auto& t) { EmpresaPrueba::QuitarCampo(t, "Clientes", "IBAN"); });
    bd->execute("INSERT INTO [Clientes] ([Codigo], [Razon Social], [Entidad]) VALUES (1, 'Uno', '2100')");
    bd->execute("INSERT INTO [Clientes] ([Codigo], [Razon Social], [Entidad]) VALUES (2, 'Dos', '2100')");
    // The failure has to come on the second call, once the first row has been accepted, so that
    // there is work to undo.
    int llamadas = 0;
    // The second row's value does not fit the four characters of the field.
    EXPECT_THROW(
        esquema::AnadirCampoIBAN(*bd, "Clientes",
                                 [&](const QString&) { return ++llamadas == 1 ? QString("ES91") : QString("ESP12"); }),
        ErrorJurn);
    // Pendiente means that the field itself is gone again, not just its values, so the step can be
    // repeated.
    EXPECT_EQ(esquema::EstadoTablaIBAN(*bd, "Clientes"), EstadoIBAN::Pendiente);
    // The exception must not leave a transaction open on the connection.
    EXPECT_EQ(bd->transactionLevel(), 0);
    EXPECT_THROW(esquema::AnadirCampoIBAN(*bd, "Cobros de Notas de Venta", [](const QString&) { return QString(); }),
                 ErrorJurn);
}
