#include "DbTestSupport.h"

#include <functional>
#include <gtest/gtest.h>

using namespace db;
using dbtest::numeroDeError;

namespace {

// A field of every kind that holds no text, and a text field that feeds the INSERT ... SELECT.
TableDef tablaTipos()
{
    TableDef t;
    t.nombre = QStringLiteral("Tipos");
    FieldDef clave = Campo(QStringLiteral("Clave"), TipoCampo::Long);
    clave.requerido = true;
    t.campos = {clave,
                Campo(QStringLiteral("Octeto"), TipoCampo::Byte),
                Campo(QStringLiteral("Entero"), TipoCampo::Integer),
                Campo(QStringLiteral("Largo"), TipoCampo::Long),
                Campo(QStringLiteral("Moneda"), TipoCampo::Currency),
                Campo(QStringLiteral("Simple"), TipoCampo::Single),
                Campo(QStringLiteral("Doble"), TipoCampo::Double),
                Campo(QStringLiteral("Fecha"), TipoCampo::Date),
                Campo(QStringLiteral("SiNo"), TipoCampo::Boolean),
                Texto(QStringLiteral("Origen"), 40)};
    t.indices = {Clave(QStringLiteral("Clave"), {QStringLiteral("Clave")})};
    return t;
}

// One way of writing the text `valor` into `campo` of the row `clave`, as the program's callers write values.
struct Camino
{
    const char* nombre;
    std::function<void(Database&, const QString& campo, int clave, const QString& valor)> escribir;
    bool creaFila; // the row exists only when the write succeeds
};

void filaVacia(Database& bd, int clave)
{
    bd.execute(QStringLiteral("INSERT INTO [Tipos] ([Clave]) VALUES (?)"), {Variant(int32_t(clave))});
}

const Camino kCaminos[] = {
    {"record set AddNew",
     [](Database& bd, const QString& campo, int clave, const QString& valor) {
         auto rs = bd.openRecordset(QStringLiteral("Tipos"), TipoRecordset::Tabla);
         rs.addNew();
         rs.setField(QStringLiteral("Clave"), Variant(int32_t(clave)));
         rs.setField(campo, valor);
         rs.update();
     },
     true},
    {"record set Edit",
     [](Database& bd, const QString& campo, int clave, const QString& valor) {
         filaVacia(bd, clave);
         auto rs = bd.openRecordset(QStringLiteral("SELECT * FROM [Tipos] WHERE [Clave] = ?"), TipoRecordset::Dynaset,
                                    {Variant(int32_t(clave))});
         rs.edit();
         rs.setField(campo, valor);
         rs.update();
     },
     false},
    {"INSERT with bound values",
     [](Database& bd, const QString& campo, int clave, const QString& valor) {
         bd.execute(QStringLiteral("INSERT INTO [Tipos] ([Clave], [%1]) VALUES (?, ?)").arg(campo),
                    {Variant(int32_t(clave)), Variant(valor)});
     },
     true},
    {"UPDATE with a bound value",
     [](Database& bd, const QString& campo, int clave, const QString& valor) {
         filaVacia(bd, clave);
         bd.execute(QStringLiteral("UPDATE [Tipos] SET [%1] = ? WHERE [Clave] = ?").arg(campo),
                    {Variant(valor), Variant(int32_t(clave))});
     },
     false},
    {"INSERT of a literal",
     [](Database& bd, const QString& campo, int clave, const QString& valor) {
         bd.execute(QStringLiteral("INSERT INTO [Tipos] ([Clave], [%1]) VALUES (%2, %3)")
                        .arg(campo)
                        .arg(clave)
                        .arg(Database::quote(valor)));
     },
     true},
    {"UPDATE to a computed text",
     [](Database& bd, const QString& campo, int clave, const QString& valor) {
         filaVacia(bd, clave);
         bd.execute(QStringLiteral("UPDATE [Tipos] SET [%1] = Trim(%2) WHERE [Clave] = %3")
                        .arg(campo, Database::quote(QStringLiteral(" ") + valor + QStringLiteral(" ")))
                        .arg(clave));
     },
     false},
    {"INSERT ... SELECT of a text field",
     [](Database& bd, const QString& campo, int clave, const QString& valor) {
         bd.execute(QStringLiteral("INSERT INTO [Tipos] ([Clave], [Origen]) VALUES (?, ?)"),
                    {Variant(int32_t(-clave)), Variant(valor)});
         bd.execute(
             QStringLiteral("INSERT INTO [Tipos] ([Clave], [%1]) SELECT ?, [Origen] FROM [Tipos] WHERE [Clave] = ?")
                 .arg(campo),
             {Variant(int32_t(clave)), Variant(int32_t(-clave))});
     },
     true},
};

class PlanEscrituraTest : public dbtest::FicheroTest
{
protected:
    void SetUp() override
    {
        FicheroTest::SetUp();
        bd->createTable(tablaTipos());
    }

    // Runs `probar` for every case on every way of writing, each on a row of its own (the key given).
    template <typename Caso, std::size_t N, typename F> static void porCamino(const Caso (&casos)[N], F probar)
    {
        int clave = 0;
        for (const Camino& camino : kCaminos) {
            for (const Caso& c : casos) {
                SCOPED_TRACE(
                    QStringLiteral("%1: %2 = %3").arg(QLatin1String(camino.nombre), c.campo, c.texto).toStdString());
                probar(camino, c, ++clave);
            }
        }
    }

    // The storage class and the value of the field, as another tool reads the file; nothing without the row.
    QStringList guardado(const QString& campo, int clave)
    {
        return dbtest::filasGuardadas(
            *bd,
            QStringLiteral("SELECT typeof(\"%1\"), \"%1\" FROM \"Tipos\" WHERE \"Clave\" = %2").arg(campo).arg(clave));
    }
};

} // namespace

TEST_F(PlanEscrituraTest, ATextIsStoredAsItsFieldsKindWhateverWayItIsWritten)
{
    const struct
    {
        const char* campo;
        const char* texto;
        const char* guardado;
    } casos[] = {
        {"Octeto", "200", "integer|200"},
        {"Entero", "1.234", "integer|1234"},
        {"Entero", "2,5", "integer|2"}, // whole numbers round half to even
        {"Largo", "1.234.567", "integer|1234567"},
        {"Moneda", "1.234,56789", "real|1234.5679"},
        {"Simple", "0,1", "real|0.10000000149011612"}, // rounded to a float
        {"Doble", "1.234,50", "real|1234.5"},
        {"Fecha", "15-03-2026", "text|2026-03-15"},
        {"Fecha", "2026-03-15 10:30:00", "text|2026-03-15 10:30:00"},
        {"Fecha", "2026-03-15 00:00:00", "text|2026-03-15"}, // a date without a time keeps none
        {"Fecha", "10:30:00", "text|10:30:00"},
        {"SiNo", "Verdadero", "integer|-1"},
    };
    porCamino(casos, [this](const Camino& camino, const auto& c, int clave) {
        camino.escribir(*bd, c.campo, clave, c.texto);
        EXPECT_EQ(guardado(c.campo, clave), QStringList{c.guardado});
        // and it reads back as a value of its kind
        auto rs = bd->openRecordset(QStringLiteral("SELECT [%1] FROM [Tipos] WHERE [Clave] = ?").arg(c.campo),
                                    TipoRecordset::Snapshot, {Variant(int32_t(clave))});
        EXPECT_FALSE(rs.field(0).esTexto());
    });
}

TEST_F(PlanEscrituraTest, AValueTheKindCannotHoldFailsTheWriteWithTheFieldsError)
{
    const struct
    {
        const char* campo;
        const char* texto;
        int error;
    } casos[] = {
        {"Entero", "33.000,00", ErrValorNumericoFueraRango},
        {"Octeto", "256", ErrValorNumericoFueraRango},
        {"Largo", "3.000.000.000", ErrValorNumericoFueraRango},
        {"Doble", "abc", ErrTipoCampo},
        {"Moneda", "12,5 €", ErrTipoCampo},
        {"Fecha", "31-02-2026", ErrTipoCampo},
        {"Fecha", "0099-12-31", ErrValorNumericoFueraRango},
        // a text that looks like a stored date is no number
        {"Doble", "12:30", ErrTipoCampo},
        {"Largo", "2026-03-15", ErrTipoCampo},
        {"Simple", "2026-03-15 10:30:00", ErrTipoCampo},
        {"SiNo", "2026-03-15", ErrTipoCampo},
    };
    porCamino(casos, [this](const Camino& camino, const auto& c, int clave) {
        QString texto;
        EXPECT_EQ(numeroDeError([&] { camino.escribir(*bd, c.campo, clave, c.texto); }, &texto), c.error);
        EXPECT_TRUE(texto.contains(QLatin1String(c.campo))) << texto.toStdString();
        // nothing of the value is stored (a Yes/No field of a new row holds No)
        const QString vacio = c.campo == QLatin1String("SiNo") ? "integer|0" : "null|NULL";
        EXPECT_EQ(guardado(c.campo, clave), camino.creaFila ? QStringList() : QStringList{vacio});
    });
}

TEST_F(PlanEscrituraTest, NullStaysNullInANumberAndIsNoInAYesNoField)
{
    filaVacia(*bd, 1);
    bd->execute(QStringLiteral("UPDATE [Tipos] SET [Doble] = ?, [SiNo] = ? WHERE [Clave] = 1"),
                {Variant::null(), Variant::null()});
    bd->execute(QStringLiteral("INSERT INTO [Tipos] ([Clave], [Fecha], [SiNo]) VALUES (2, Null, Null)"));
    EXPECT_EQ(
        dbtest::filasGuardadas(
            *bd, QStringLiteral("SELECT typeof(\"Doble\"), typeof(\"Fecha\"), \"SiNo\" FROM \"Tipos\" ORDER BY 1")),
        (QStringList{"null|null|0", "null|null|0"}));
}

// A value of the statement holding "%" and a digit is written as it stands, on every way a value reaches a field
// that holds no text: a literal, a computed value and a column of an INSERT ... SELECT.
TEST_F(PlanEscrituraTest, APercentSignBeforeADigitIsPartOfTheValue)
{
    filaVacia(*bd, 1);
    bd->execute(QStringLiteral("UPDATE [Tipos] SET [Largo] = Len('a%2b'), [Entero] = Len('%1'), [Doble] = Val('%3') "
                               "WHERE [Clave] = 1"));
    bd->execute(QStringLiteral("INSERT INTO [Tipos] ([Clave], [Largo], [Origen]) VALUES (2, Len('%1%2%3'), '%1')"));
    bd->execute(QStringLiteral("INSERT INTO [Tipos] ([Clave], [Largo], [Entero]) SELECT 3, Len([Origen] & '%2'), "
                               "Len('%9') FROM [Tipos] WHERE [Clave] = 2"));
    EXPECT_EQ(dbtest::filasGuardadas(*bd, QStringLiteral("SELECT \"Clave\", \"Largo\", \"Entero\", \"Doble\", "
                                                         "\"Origen\" FROM \"Tipos\" ORDER BY 1")),
              (QStringList{"1|4|2|0|NULL", "2|6|NULL|NULL|%1", "3|4|2|NULL|NULL"}));
}
