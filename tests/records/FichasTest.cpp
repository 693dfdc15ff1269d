#include "FichaPrueba.h"

#include "articles/FichasArticulos.h"

#include "common/FormatoValores.h"
#include "platform/db/Database.h"
#include "platform/os/Reloj.h"
#include "platform/settings/Settings.h"
#include "records/Fichas.h"
#include "support/EmpresaPrueba.h"

#include <QDate>
#include <gtest/gtest.h>

#include <functional>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

db::Variant Campo(db::Database& bd, const QString& tabla, int32_t codigo, const QString& campo)
{
    db::Recordset rs = bd.openRecordset(QStringLiteral("SELECT [%1] FROM [%2] WHERE [Codigo] = ?").arg(campo, tabla),
                                        db::TipoRecordset::Snapshot, {db::Variant(codigo)});
    return rs.eof() ? db::Variant() : rs.field(0);
}

// Today as the windows show it, read when a test asks (after the test main has set the time zone).
QString Hoy()
{
    return Formato(db::Variant(os::Hoy()));
}

// A new code the key cannot hold (past a whole-number key's range, longer than a text key) is refused naming the
// code box, which keeps the focus; the window is still adding and nothing is stored, as another code or at all.
TEST(FichasCodigo, ANewCodeTheKeyCannotHoldIsRefusedNotStoredAsAnother)
{
    const struct
    {
        const char* nombre;
        std::function<fichas::DescriptorFicha()> descriptor;
        const char* tabla;
        QString codigo;
        const char* cabe;
    } casos[] = {
        {"customer past Long", fichas::DescriptorClientes, "Clientes", "2147483648", "2147483647"},
        {"customer of eleven digits", fichas::DescriptorClientes, "Clientes", "12345678901", "7"},
        {"payment method", fichas::DescriptorFormasPago, "Formas de Pago", "99999999999", "99"},
        {"article reference past its 13 characters", articulos::DescriptorArticulos, "Articulos", "REFERENCIA-14C",
         "REFERENCIA-13"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        EmpresaPrueba e;
        Respuestas::limpiar();
        FichaPrueba f(k.descriptor());
        f.c.nuevo_registro();
        f.vista.escribir(0, k.codigo);
        for (int i : f.c.descriptor().requeridos)
            f.vista.escribir(i, QStringLiteral("1"));
        if (k.tabla == QStringLiteral("Formas de Pago"))
            f.vista.escribir(4, QStringLiteral("100")); // the one payment takes the whole amount
        Respuestas::encolar(Respuesta::Aceptar);
        EXPECT_FALSE(f.c.guardar_registro());
        ASSERT_FALSE(Respuestas::textos().isEmpty());
        QString caja = f.c.descriptor().campo(0)->titulo;
        caja.chop(1); // its colon
        EXPECT_EQ(Respuestas::textos().back(),
                  QStringLiteral("El código ") + k.codigo + QStringLiteral(" no cabe en el campo ") + caja + u'.');
        EXPECT_EQ(f.vista.foco, 0);
        EXPECT_EQ(f.estado(), QStringLiteral("alta"));
        EXPECT_EQ(f.vista.texto(0), k.codigo);
        db::Recordset rs =
            e.bd().openRecordset(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(k.tabla), db::TipoRecordset::Snapshot);
        EXPECT_EQ(rs.field(0).toLong(), 0);

        // the largest code it can hold is stored as typed
        f.vista.escribir(0, QString::fromLatin1(k.cabe));
        EXPECT_TRUE(f.c.guardar_registro());
        db::Recordset guardado = e.bd().openRecordset(
            QStringLiteral("SELECT [%1] FROM [%2] WHERE [%1] = ?")
                .arg(k.tabla == QStringLiteral("Articulos") ? QStringLiteral("Referencia") : QStringLiteral("Codigo"),
                     k.tabla),
            db::TipoRecordset::Snapshot, {db::Variant(QString::fromLatin1(k.cabe))});
        EXPECT_FALSE(guardado.eof());
    }
}

// ---- suppliers and customers

TEST(FichaProveedores, ANewSupplierTakesItsDefaultsAndIsStoredWithZeros)
{
    EmpresaPrueba e;
    FichaPrueba f(fichas::DescriptorProveedores());
    f.c.nuevo_registro();
    EXPECT_EQ(f.vista.texto(0), QStringLiteral("1"));
    EXPECT_EQ(f.vista.texto(22), QStringLiteral("0"));
    EXPECT_EQ(f.vista.seleccion(QStringLiteral("comImpuestos")), 1);
    EXPECT_EQ(f.vista.texto(42), Hoy());
    EXPECT_EQ(f.vista.pestana, 0);
    f.vista.escribir(1, QStringLiteral("Suministros Sur"));
    ASSERT_TRUE(f.c.guardar_registro());
    EXPECT_EQ(Campo(e.bd(), "Proveedores", 1, "Impuestos").texto(), QStringLiteral("I"));
    EXPECT_EQ(Campo(e.bd(), "Proveedores", 1, "Codigo Postal").toLong(), 0);
    EXPECT_EQ(Campo(e.bd(), "Proveedores", 1, "Forma de Pago").toLong(), 0);
    // no postal code is 00000: the 0 of an empty box shows empty
    EXPECT_EQ(f.vista.texto(4), QString());
    EXPECT_EQ(f.vista.texto(29), QString());
    // no payment method 0: the 0 of the empty box shows empty, with no name to look up
    EXPECT_EQ(f.vista.texto(24), QString());
    EXPECT_EQ(f.vista.nombres[24], QString());
}

// The regime letter selects its entry; any other letter leaves the selector empty, not on the previous record's,
// and is written only once an entry is chosen.
TEST(FichaProveedores, TheTaxRegimeShowsItsLetterAndAWrongOneLeavesTheSelectorEmpty)
{
    EmpresaPrueba e;
    const char* letras[] = {"E", "I", "R", "X"};
    for (int i = 0; i < 4; ++i)
        e.insertar("Proveedores", {{"Codigo", int32_t(i + 1)}, {"Razon Social", "P"}, {"Impuestos", letras[i]}});
    FichaPrueba f(fichas::DescriptorProveedores());
    const int esperadas[] = {0, 1, 2, -1};
    f.c.ir_primero();
    for (int i = 0; i < 4; ++i, f.c.ir_siguiente())
        EXPECT_EQ(f.vista.seleccion("comImpuestos"), esperadas[i]) << letras[i];

    f.c.ir_ultimo();
    f.vista.escribir(3, QStringLiteral("Calle"));
    ASSERT_TRUE(f.c.guardar_registro());
    EXPECT_EQ(Campo(e.bd(), "Proveedores", 4, "Impuestos").texto(), QStringLiteral("X"));
    f.vista.ponerSeleccion("comImpuestos", 0);
    f.c.cambio();
    ASSERT_TRUE(f.c.guardar_registro());
    EXPECT_EQ(Campo(e.bd(), "Proveedores", 4, "Impuestos").texto(), QStringLiteral("E"));
    f.vista.ponerSeleccion("comImpuestos", 2);
    f.c.cambio();
    ASSERT_TRUE(f.c.guardar_registro());
    EXPECT_EQ(Campo(e.bd(), "Proveedores", 4, "Impuestos").texto(), QStringLiteral("R"));
}

// A Null in a field ("IBAN" of an older file) shows empty and the fields after it are still shown; the zero date
// shows empty.
TEST(FichaProveedores, NullFieldsAndTheZeroDateShowEmptyAndTheRestIsShown)
{
    EmpresaPrueba e;
    e.insertar("Proveedores", {{"Codigo", int32_t(1)}, {"Razon Social", "Sur"}, {"IBAN", "ES91"}, {"Titular", "Ana"}});
    e.insertar("Proveedores", {{"Codigo", int32_t(3)},
                               {"Razon Social", "Norte"},
                               {"IBAN", db::Variant::null()},
                               {"Antiguedad", db::Variant::fecha(0)},
                               {"Cuenta", "0200051332"}});
    e.bd().execute(QStringLiteral("UPDATE [Proveedores] SET [Titular] = NULL WHERE [Codigo] = 3"));
    FichaPrueba f(fichas::DescriptorProveedores());
    f.c.ir_primero();
    EXPECT_EQ(f.vista.texto(48), QStringLiteral("ES91"));
    f.c.ir_siguiente();
    EXPECT_EQ(f.vista.texto(48), QString());
    EXPECT_EQ(f.vista.texto(2), QString());
    EXPECT_EQ(f.vista.texto(42), QString());
    EXPECT_EQ(f.vista.texto(36), QStringLiteral("0200051332"));
    EXPECT_EQ(f.estado(), QStringLiteral("consulta"));
    EXPECT_TRUE(Respuestas::textos().isEmpty());
}

// A date that is not one is reported with the field's name; nothing is stored and the window stays editing with
// what was typed. A failing update (a name too long for its column) is reported the same way.
TEST(FichaProveedores, ARefusedValueIsReportedAndNothingIsStored)
{
    EmpresaPrueba e;
    e.insertar("Proveedores", {{"Codigo", int32_t(1)}, {"Razon Social", "Norte"}, {"Titular", "Ana"}});
    FichaPrueba f(fichas::DescriptorProveedores());
    f.vista.escribir(2, QStringLiteral("Luis"));
    f.vista.escribir(42, QStringLiteral("31-13-2020"));
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(f.c.guardar_registro());
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_TRUE(Respuestas::textos()[0].startsWith(QStringLiteral("Se ha producido el error nº 13.")));
    EXPECT_TRUE(Respuestas::textos()[0].endsWith(QStringLiteral(" en Antigüedad")));
    EXPECT_EQ(f.estado(), QStringLiteral("edición"));
    EXPECT_EQ(f.vista.texto(2), QStringLiteral("Luis"));
    EXPECT_EQ(f.vista.foco, 42);
    EXPECT_EQ(Campo(e.bd(), "Proveedores", 1, "Titular").texto(), QStringLiteral("Ana"));

    f.vista.escribir(42, QString());
    ASSERT_TRUE(f.c.guardar_registro());
    EXPECT_EQ(Campo(e.bd(), "Proveedores", 1, "Titular").texto(), QStringLiteral("Luis"));
}

// A name longer than its column makes the update fail: reported, nothing stored, the quick creation still open.
TEST(FichaProveedores, AFailedUpdateOfAQuickCreationIsReportedAndTheWindowStaysOpen)
{
    EmpresaPrueba e;
    FichaPrueba f(fichas::DescriptorProveedores());
    f.c.AltaRapida = QStringLiteral("12");
    f.c.activar();
    f.vista.escribir(1, QString(60, QLatin1Char('x')));
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(f.c.guardar_registro());
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_TRUE(Respuestas::textos()[0].startsWith(QStringLiteral("Se ha producido el error nº 3163.")));
    EXPECT_EQ(f.estado(), QStringLiteral("alta"));
    EXPECT_EQ(f.vista.texto(0), QStringLiteral("12"));
    EXPECT_EQ(f.vista.cierres, 0);
    EXPECT_EQ(e.contar("Proveedores"), 0);

    f.vista.escribir(1, QStringLiteral("Sur"));
    EXPECT_TRUE(f.c.guardar_registro());
    EXPECT_EQ(f.vista.cierres, 1);
}

TEST(FichaClientes, TheTariffIsStoredAsOneWhenItIsZeroOrEmpty)
{
    EmpresaPrueba e;
    FichaPrueba f(fichas::DescriptorClientes());
    f.c.nuevo_registro();
    EXPECT_EQ(f.vista.texto(20), QStringLiteral("1"));
    EXPECT_EQ(f.vista.texto(22), QStringLiteral("0"));
    EXPECT_EQ(f.vista.texto(42), Hoy());
    const std::pair<const char*, int> casos[] = {{"0", 1}, {"", 1}, {"5", 5}, {"9", 9}};
    for (const auto& [tarifa, guardada] : casos) {
        f.vista.escribir(1, QStringLiteral("García"));
        f.vista.escribir(20, QString::fromUtf8(tarifa));
        ASSERT_TRUE(f.c.guardar_registro()) << tarifa;
        EXPECT_EQ(Campo(e.bd(), "Clientes", 1, "Tarifa").toLong(), guardada) << tarifa;
        EXPECT_EQ(f.vista.texto(20), QString::number(guardada));
        f.vista.escribir(20, QStringLiteral("7")); // an edit, so that the next case is saved
    }
}

TEST(FichaClientes, PostalCodesShowFiveDigitsAndAnEmptyDateIsTheZeroDate)
{
    EmpresaPrueba e;
    FichaPrueba f(fichas::DescriptorClientes());
    f.c.nuevo_registro();
    f.vista.escribir(1, QStringLiteral("García"));
    f.vista.escribir(4, QStringLiteral("8001"));
    f.vista.escribir(42, QString());
    ASSERT_TRUE(f.c.guardar_registro());
    EXPECT_EQ(f.vista.texto(4), QStringLiteral("08001"));
    EXPECT_EQ(f.vista.texto(42), QString());
    EXPECT_EQ(Campo(e.bd(), "Clientes", 1, "Antiguedad").toFecha(), 0.0);
}

// A stored postal code 0 (a box left empty) shows empty in every window with an address, the bank's as well, and
// a record saved again keeps it 0; a real one shows with its five digits.
TEST(FichasTerceros, APostalCodeZeroShowsEmptyAndStaysZero)
{
    const struct
    {
        const char* tabla;
        fichas::DescriptorFicha (*descriptor)();
        std::vector<int> cajas; // the boxes of "Codigo Postal" and "Codigo Postal Banco"
    } casos[] = {{"Clientes", &fichas::DescriptorClientes, {4, 29}},
                 {"Proveedores", &fichas::DescriptorProveedores, {4, 29}},
                 {"Dependientes", &fichas::DescriptorDependientes, {4}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabla);
        EmpresaPrueba e;
        const bool banco = c.cajas.size() > 1;
        const char* nombre = banco ? "Razon Social" : "Nombre";
        e.insertar(c.tabla, {{"Codigo", int32_t(1)}, {nombre, "Sin código"}, {"Codigo Postal", int32_t(0)}});
        e.insertar(c.tabla, {{"Codigo", int32_t(2)}, {nombre, "Con código"}, {"Codigo Postal", int32_t(8001)}});
        if (banco)
            e.bd().execute(
                QStringLiteral("UPDATE [%1] SET [Codigo Postal Banco] = 0").arg(QString::fromLatin1(c.tabla)));
        FichaPrueba f(c.descriptor());
        f.c.ir_primero();
        for (int caja : c.cajas)
            EXPECT_EQ(f.vista.texto(caja), QString()) << caja;
        f.vista.escribir(1, QStringLiteral("Sin código postal"));
        ASSERT_TRUE(f.c.guardar_registro());
        EXPECT_EQ(Campo(e.bd(), c.tabla, 1, "Codigo Postal").toLong(), 0);
        EXPECT_EQ(f.vista.texto(4), QString());
        f.c.ir_siguiente();
        EXPECT_EQ(f.vista.texto(4), QStringLiteral("08001"));
        EXPECT_TRUE(Respuestas::textos().isEmpty());
    }
}

// The completions act only when their setting is exactly "Si", read at each use.
TEST(FichaClientes, CompletionsActOnlyWithTheSettingSi)
{
    struct Caso
    {
        const char* ajuste;
        const char* provincia;
        const char* nif;
        const char* dc;
    };
    const Caso casos[] = {
        {"Si", "Barcelona", "01234567L", "45"},
        {"si", "Provincia", "1234567", "00"},
        {nullptr, "Provincia", "1234567", "00"},
    };
    for (const Caso& caso : casos) {
        EmpresaPrueba e;
        for (const char* clave : {"ComprobarProvincia", "ComprobarNIF", "ComprobarDC"})
            if (caso.ajuste)
                settings::SaveSetting("Opciones", clave, caso.ajuste);
        FichaPrueba f(fichas::DescriptorClientes());
        f.c.nuevo_registro();
        const std::pair<int, const char*> tecleado[] = {{6, "Provincia"}, {4, "08001"}, {13, "1234567"},   {33, "2100"},
                                                        {34, "0418"},     {35, "00"},   {36, "0200051332"}};
        for (const auto& [i, t] : tecleado)
            f.vista.escribir(i, QString::fromUtf8(t));
        for (int i : {4, 13, 34})
            f.c.campo_perdio_foco(i);
        const QString ajuste = caso.ajuste ? QString::fromUtf8(caso.ajuste) : QStringLiteral("(none)");
        EXPECT_EQ(f.vista.texto(6), QString::fromUtf8(caso.provincia)) << ajuste.toStdString();
        EXPECT_EQ(f.vista.texto(13), QString::fromUtf8(caso.nif)) << ajuste.toStdString();
        EXPECT_EQ(f.vista.texto(35), QString::fromUtf8(caso.dc)) << ajuste.toStdString();
        EXPECT_EQ(f.vista.texto(31), QString()); // the bank's province is another box
    }
}

TEST(FichaClientes, LeavingTheDiscountAndTheDateRewritesThem)
{
    EmpresaPrueba e;
    FichaPrueba f(fichas::DescriptorClientes());
    f.c.nuevo_registro();
    const std::pair<const char*, const char*> descuentos[] = {
        {"5", "5"}, {"2,50", "2,5"}, {"100", "100"}, {"-", "0"}, {"", ""}};
    for (const auto& [tecleado, queda] : descuentos) {
        f.vista.escribir(22, QString::fromUtf8(tecleado));
        f.c.campo_perdio_foco(22);
        EXPECT_EQ(f.vista.texto(22), QString::fromUtf8(queda)) << tecleado;
    }
    f.vista.escribir(42, QStringLiteral("010215"));
    f.c.campo_perdio_foco(42);
    EXPECT_EQ(f.vista.texto(42), QStringLiteral("01-02-2015"));
    f.vista.escribir(42, QStringLiteral("no es fecha"));
    f.vista.foco = 1;
    Respuestas::encolar(Respuesta::Aceptar);
    f.c.campo_perdio_foco(42);
    EXPECT_EQ(Respuestas::textos(), QStringList{QStringLiteral("Fecha incorrecta.")});
    EXPECT_EQ(Respuestas::mostrados().back().titulo, QStringLiteral("Clientes"));
    EXPECT_EQ(f.vista.foco, 42);
}

// A prompt-payment discount beyond the whole amount would turn every document of the party negative: the box refuses
// it, keeps the focus, and the save that takes it stores nothing.
TEST(FichaClientes, APromptPaymentDiscountBeyondTheWholeIsRefusedForCustomersAndSuppliers)
{
    const std::pair<const char*, fichas::DescriptorFicha (*)()> fichasConDescuento[] = {
        {"Clientes", fichas::DescriptorClientes}, {"Proveedores", fichas::DescriptorProveedores}};
    for (const auto& [tabla, descriptor] : fichasConDescuento) {
        EmpresaPrueba e;
        e.insertar(tabla, {{"Codigo", int32_t(1)}, {"Razon Social", "García"}, {"Descuento PP", 3.0f}});
        FichaPrueba f(descriptor());
        f.c.ir_primero();
        f.vista.enfocar(22);
        f.vista.escribir(22, QStringLiteral("100,5"));
        Respuestas::limpiar();
        Respuestas::encolar(Respuesta::Aceptar);
        EXPECT_FALSE(f.c.guardar_registro()) << tabla;
        EXPECT_EQ(Respuestas::textos(), QStringList{QStringLiteral("El descuento no puede pasar del 100 %.")}) << tabla;
        EXPECT_EQ(f.vista.foco, 22) << tabla;
        EXPECT_EQ(Campo(e.bd(), tabla, 1, "Descuento PP").toSingle(), 3.0f) << tabla;
        f.vista.escribir(22, QStringLiteral("100"));
        Respuestas::limpiar();
        EXPECT_TRUE(f.c.guardar_registro()) << tabla;
        EXPECT_TRUE(Respuestas::textos().isEmpty()) << tabla;
        EXPECT_EQ(Campo(e.bd(), tabla, 1, "Descuento PP").toSingle(), 100.0f) << tabla;
    }
}

// "Calcular IBAN": a cancelled or empty answer changes nothing, and only a complete account is computed.
TEST(FichaClientes, TheIbanIsComputedOnlyFromACompleteAccount)
{
    EmpresaPrueba e;
    e.insertar("Clientes", {{"Codigo", int32_t(1)}, {"Razon Social", "García"}, {"IBAN", "XX00"}});
    FichaPrueba f(fichas::DescriptorClientes());
    auto cuenta = [&f](const char* ent, const char* suc, const char* dig, const char* cta) {
        f.vista.ponerTexto(33, QString::fromUtf8(ent));
        f.vista.ponerTexto(34, QString::fromUtf8(suc));
        f.vista.ponerTexto(35, QString::fromUtf8(dig));
        f.vista.ponerTexto(36, QString::fromUtf8(cta));
    };
    f.c.cancelar_edicion();
    cuenta("2100", "0418", "45", "0200051332");
    f.c.cancelar_edicion();
    // cancelled, and an empty answer
    Respuestas::encolar(Respuesta::Cancelar);
    Respuestas::encolar("");
    for (int i = 0; i < 2; ++i) {
        cuenta("2100", "0418", "45", "0200051332");
        fichas::CalcularIBAN(f.c);
        EXPECT_EQ(f.vista.texto(48), QStringLiteral("XX00"));
    }
    // parts that are not complete
    Respuestas::encolar("ES");
    Respuestas::encolar(Respuesta::Aceptar);
    cuenta("210", "0418", "45", "0200051332");
    fichas::CalcularIBAN(f.c);
    EXPECT_EQ(f.vista.texto(48), QStringLiteral("XX00"));
    EXPECT_TRUE(Respuestas::textos().last().startsWith(QStringLiteral("Para calcular el IBAN")));

    Respuestas::encolar("es");
    cuenta("2100", "0418", "45", "0200051332");
    fichas::CalcularIBAN(f.c);
    EXPECT_EQ(f.vista.texto(48), QStringLiteral("ES91"));
    EXPECT_TRUE(f.c.Modificado());
    EXPECT_EQ(Respuestas::mostrados()[0].texto, QStringLiteral("Codigo Del pais España = ES"));
    EXPECT_EQ(Respuestas::mostrados()[0].inicial, QStringLiteral("ES"));
}

// "Calcular IBAN" takes a country of exactly two letters; anything else is refused with a message and writes
// nothing.
TEST(FichaClientes, TheIbanCountryIsTwoLettersOrNothingIsWritten)
{
    EmpresaPrueba e;
    e.insertar("Clientes", {{"Codigo", int32_t(1)},
                            {"Razon Social", "García"},
                            {"IBAN", "XX00"},
                            {"Entidad", "2100"},
                            {"Sucursal", "0418"},
                            {"DC", "45"},
                            {"Cuenta", "0200051332"}});
    FichaPrueba f(fichas::DescriptorClientes());
    const char* malos[] = {"ESP", "E", "E1", "1S", "Ñ"};
    for (const char* pais : malos) {
        Respuestas::limpiar();
        Respuestas::encolar(QString::fromUtf8(pais));
        Respuestas::encolar(Respuesta::Aceptar);
        fichas::CalcularIBAN(f.c);
        EXPECT_EQ(f.vista.texto(48), QStringLiteral("XX00")) << pais;
        EXPECT_EQ(Respuestas::textos().value(1),
                  QStringLiteral("El código del país ha de tener dos letras (España = ES)."))
            << pais;
        EXPECT_FALSE(f.c.Modificado()) << pais;
    }
    Respuestas::encolar(QStringLiteral(" pt "));
    fichas::CalcularIBAN(f.c);
    EXPECT_EQ(f.vista.texto(48).left(2), QStringLiteral("PT"));
    EXPECT_EQ(f.vista.texto(48).size(), 4);
}

// A save takes what was typed: the box being typed in runs its leave step first, and a value that step refuses
// saves nothing and keeps the focus there, whichever command saves or asks to.
TEST(FichaClientes, EverySaveFirstTakesTheLeaveStepOfTheBoxBeingTyped)
{
    EmpresaPrueba e;
    e.insertar("Clientes", {{"Codigo", int32_t(1)}, {"Razon Social", "García"}});
    e.insertar("Clientes", {{"Codigo", int32_t(2)}, {"Razon Social", "Ruiz"}});
    FichaPrueba f(fichas::DescriptorClientes());
    auto teclear = [&f](int i, const char* t) {
        f.vista.enfocar(i);
        f.vista.escribir(i, QString::fromUtf8(t));
    };
    // a short date is completed by its leave step and stored
    teclear(42, "150324");
    ASSERT_TRUE(f.c.guardar_registro());
    EXPECT_EQ(Formato(Campo(e.bd(), "Clientes", 2, "Antiguedad")), QStringLiteral("15-03-2024"));
    EXPECT_EQ(f.vista.texto(42), QStringLiteral("15-03-2024"));
    // a date that is none: refused by the save, by the question before moving, and by the close box
    const std::function<bool()> ordenes[] = {
        [&f] { return f.c.guardar_registro(); },
        [&f] {
            f.c.ir_anterior();
            return f.vista.texto(0) == QStringLiteral("1");
        },
        [&f] { return f.c.puedeCerrar(); },
    };
    for (const auto& orden : ordenes) {
        Respuestas::limpiar();
        teclear(42, "32/13/24");
        f.vista.enfocar(42);
        Respuestas::encolar(Respuesta::Aceptar);
        EXPECT_FALSE(orden());
        EXPECT_EQ(Respuestas::textos(), QStringList{QStringLiteral("Fecha incorrecta.")});
        EXPECT_EQ(f.vista.foco, 42);
        EXPECT_EQ(f.vista.texto(0), QStringLiteral("2"));
    }
    EXPECT_EQ(Formato(Campo(e.bd(), "Clientes", 2, "Antiguedad")), QStringLiteral("15-03-2024"));
    // a code box holding more than digits, however it came there, saves nothing
    Respuestas::limpiar();
    f.c.cancelar_edicion();
    f.vista.ponerTexto(24, QStringLiteral("3b"));
    f.vista.enfocar(1);
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(f.c.guardar_registro());
    EXPECT_EQ(Respuestas::textos(), QStringList{QStringLiteral("Forma de Pago solo admite cifras.")});
    EXPECT_EQ(f.vista.foco, 24);
    EXPECT_EQ(Campo(e.bd(), "Clientes", 2, "Forma de Pago").toLong(), 0);
}

// ---- sales staff

// The hourly price is shown without a format code, and kept as typed rounded once to the seven figures it holds
// (969494,74 is 969494,7, not the 969494,8 of the Single nearest it written again).
TEST(FichaDependientes, TheHourlyPriceIsShownWithoutAFormatCode)
{
    EmpresaPrueba e;
    FichaPrueba f(fichas::DescriptorDependientes());
    const std::pair<const char*, const char*> casos[] = {
        {"1500", "1.500"}, {"12,5", "12,5"}, {"-3", "-3"}, {"", "0"}, {"969494,74", "969494,7"}};
    int32_t codigo = 0;
    for (const auto& [tecleado, mostrado] : casos) {
        f.c.nuevo_registro();
        codigo = ValLargo(f.vista.texto(0));
        f.vista.escribir(1, QStringLiteral("Ana"));
        f.vista.escribir(16, QString::fromUtf8(tecleado));
        ASSERT_TRUE(f.c.guardar_registro()) << tecleado;
        EXPECT_EQ(f.vista.texto(16), QString::fromUtf8(mostrado)) << tecleado;
    }
    EXPECT_EQ(Campo(e.bd(), "Dependientes", 3, "Precio Hora").toSingle(), -3.0f);
    EXPECT_EQ(Campo(e.bd(), "Dependientes", 5, "Precio Hora").toSingle(), 969494.7f);
    EXPECT_EQ(codigo, 5);
    EXPECT_EQ(f.vista.texto(13), Hoy());
    EXPECT_EQ(f.vista.texto(4), QString()) << "no postal code is 00000";
}

// A picture that cannot be read is reported after every field is shown; the window is browsing.
TEST(FichaDependientes, APictureThatCannotBeReadIsReportedAfterTheFields)
{
    EmpresaPrueba e;
    e.insertar(
        "Dependientes",
        {{"Codigo", int32_t(1)}, {"Nombre", "Ana"}, {"Archivo Imagen", "/no/esta.jpg"}, {"Observaciones", "Nota"}});
    Respuestas::encolar(Respuesta::Aceptar);
    VistaPrueba::imagenesFallidas() = {QStringLiteral("/no/esta.jpg")};
    FichaPrueba f(fichas::DescriptorDependientes());
    VistaPrueba::imagenesFallidas().clear();
    EXPECT_EQ(f.vista.texto(19), QStringLiteral("Nota"));
    EXPECT_EQ(f.estado(), QStringLiteral("consulta"));
    EXPECT_EQ(Respuestas::textos().size(), 1);
}

// ---- payment methods

TEST(FichaFormasPago, PercentagesMustAddUpToExactlyOneHundredAsSinglePrecision)
{
    struct Caso
    {
        const char* nombre;
        QStringList porcentajes;
        const char* pagos;
        bool correctos;
    };
    QStringList once(11, QStringLiteral("8,33"));
    const Caso casos[] = {
        {"thirds", {"33,33", "33,33", "33,34"}, "3", true},
        {"eleven of 8,33 and 8,37", once + QStringList{"8,37"}, "12", false},
        {"sixths", {"16,66", "16,66", "16,67", "16,67", "16,67", "16,67"}, "6", false},
        {"halves", {"50", "50"}, "2", true},
        {"50 and 49,99", {"50", "49,99"}, "2", false},
        {"no instalments", {"10"}, "0", true},
        // only the first n rows count: a third row left with a value is not summed
        {"two rows of three", {"50", "50", "30"}, "2", true},
    };
    for (const Caso& c : casos) {
        QStringList doce = c.porcentajes;
        while (doce.size() < 12)
            doce << QString();
        EXPECT_EQ(fichas::porcentajes_correctos(QString::fromUtf8(c.pagos), doce), c.correctos) << c.nombre;
    }
}

TEST(FichaFormasPago, OnlyTheFirstRowsAreOpenAndStored)
{
    EmpresaPrueba e;
    FichaPrueba f(fichas::DescriptorFormasPago());
    f.c.nuevo_registro();
    f.vista.escribir(1, QStringLiteral("3"));
    f.c.campo_perdio_foco(1);
    f.vista.escribir(2, QStringLiteral("Tres plazos"));
    for (int k = 1; k <= 3; ++k) {
        f.vista.escribir(2 * k + 1, QString::number(30 * k));
        f.vista.escribir(2 * k + 2, k < 3 ? QStringLiteral("33,33") : QStringLiteral("33,34"));
    }
    EXPECT_TRUE(f.vista.habilitada(8));
    EXPECT_TRUE(f.vista.controles[QStringLiteral("Label23_2")]);
    EXPECT_FALSE(f.vista.habilitada(9));
    EXPECT_FALSE(f.vista.controles[QStringLiteral("Label23_3")]);

    // lowered to two without leaving the box: the third row is neither tested nor stored
    f.vista.escribir(1, QStringLiteral("2"));
    f.vista.escribir(6, QStringLiteral("66,67"));
    ASSERT_TRUE(f.c.guardar_registro());
    EXPECT_EQ(Campo(e.bd(), "Formas de Pago", 1, "Dias Pago 3").toLong(), 0);
    EXPECT_EQ(Campo(e.bd(), "Formas de Pago", 1, "Porcentaje Pago 3").toSingle(), 0.0f);
    EXPECT_EQ(Campo(e.bd(), "Formas de Pago", 1, "Dias Pago 2").toLong(), 60);
    // shown again, the rows past the second are empty and closed
    EXPECT_EQ(f.vista.texto(7), QString());
    EXPECT_FALSE(f.vista.habilitada(7));
    EXPECT_EQ(f.vista.texto(6), QStringLiteral("66,67"));
}

TEST(FichaFormasPago, ANumberOfPaymentsOutsideZeroToTwelveOrABadSumIsRefused)
{
    EmpresaPrueba e;
    FichaPrueba f(fichas::DescriptorFormasPago());
    f.c.nuevo_registro();
    f.vista.escribir(2, QStringLiteral("Raro"));
    f.vista.escribir(1, QStringLiteral("13"));
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(f.c.guardar_registro());
    f.vista.escribir(1, QStringLiteral("2"));
    f.vista.escribir(4, QStringLiteral("50"));
    f.vista.escribir(6, QStringLiteral("49,99"));
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(f.c.guardar_registro());
    EXPECT_EQ(Respuestas::textos(),
              (QStringList{QStringLiteral("El número de pagos ha de estar entre 0 y 12."),
                           QStringLiteral("Los porcentajes de los pagos han de sumar el 100%.")}));
    EXPECT_EQ(Respuestas::mostrados()[1].icono, dlg::Icono::Critico);
    EXPECT_EQ(f.vista.foco, 1);
    EXPECT_EQ(f.estado(), QStringLiteral("alta"));
    EXPECT_EQ(e.contar("Formas de Pago"), 0);
}

// The search passes the third field; in name order the chosen row is found by its code.
TEST(FichaFormasPago, TheSearchInNameOrderShowsTheChosenRow)
{
    EmpresaPrueba e;
    e.insertar("Formas de Pago", {{"Codigo", int32_t(1)}, {"Numero Pagos", int16_t(0)}, {"Nombre", "Contado"}});
    e.insertar("Formas de Pago", {{"Codigo", int32_t(2)}, {"Numero Pagos", int16_t(1)}, {"Nombre", "Giro"}});
    FichaPrueba f(fichas::DescriptorFormasPago());
    f.vista.ordenCodigo = false;
    f.c.orden_nombre();
    EXPECT_EQ(f.vista.texto(2), QStringLiteral("Contado"));
    f.preguntas.elecciones.push_back(fichas::Eleccion{QStringLiteral("2"), QStringLiteral("1")});
    f.c.buscar();
    EXPECT_EQ(f.preguntas.busquedas, QStringList{QStringLiteral("Formas de Pago|Codigo|Numero Pagos|Nombre")});
    EXPECT_EQ(f.vista.texto(2), QStringLiteral("Giro"));
}

} // namespace
