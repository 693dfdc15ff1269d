#include "articles/FichasArticulos.h"

#include "common/FormatoValores.h"
#include "platform/db/Database.h"
#include "platform/os/Reloj.h"
#include "records/FichaPrueba.h"
#include "support/EmpresaPrueba.h"

#include <QDate>
#include <gtest/gtest.h>
#include <sqlite3.h>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

const QString kArticulos = QStringLiteral("Articulos");

// One stored field of an article, as the program writes it.
QString Guardado(db::Database& bd, const QString& referencia, const QString& campo)
{
    db::Recordset rs = bd.openRecordset(QStringLiteral("SELECT * FROM [Articulos] WHERE [Referencia] = ?"),
                                        db::TipoRecordset::Snapshot, {db::Variant(referencia)});
    return rs.eof() ? QStringLiteral("<no row>") : Formato(rs.field(campo));
}

struct Caja
{
    int indice;
    const char* escrito;
    const char* campo;
    const char* guardado; // Formato of the stored value
    const char* mostrado; // the box afterwards
};

// Every stored box: typed, saved, shown again. Empty number boxes are stored as 0.
const Caja kCajas[] = {
    {1, "Tornillo hexagonal M8", "Descripcion", "Tornillo hexagonal M8", "Tornillo hexagonal M8"},
    {2, "3", "Familia", "3", "3"},
    {3, "2", "Tipo Impuesto", "2", "2"},
    {4, "10", "Proveedor 1", "10", "10"},
    {5, "", "Proveedor 2", "0", ""}, // no supplier 0: the 0 of an empty box shows empty
    {6, "12", "Proveedor 3", "12", "12"},
    {47, "TORN M8", "Descripcion Corta", "TORN M8", "TORN M8"},
    {7, "Pasillo 4", "Ubicacion", "Pasillo 4", "Pasillo 4"},
    {8, "12,5", "Stock", "12,5", "12,50"},
    {9, "", "Stock Minimo", "0", "0,00"},
    {14, "PR-77", "Referencia Proveedor", "PR-77", "PR-77"},
    {27, "2 x 3 m", "Medida", "2 x 3 m", "2 x 3 m"},
    {29, "1,5 kg", "Peso", "1,5 kg", "1,5 kg"},
    {33, "15-02-2015", "Fecha Alta", "15-02-2015", "15-02-2015"},
    {36, "", "Unidades Caja", "0", "0"},
    {15, "10,5", "PVP 1", "10,5", "10,50"},
    {16, "3", "PVP 2", "3", "3,00"},
    {17, "", "PVP 3", "0", "0,00"},
    {23, "1,255", "PVP 9", "1,26", "1,26"}, // rounded once to the money decimals it shows
    {37, "4,25", "Precio Medio Compra", "4,25", "4,25"},
    {30, "", "Ultimo Precio Compra", "0", "0,00"},
    {24, "Línea 1\nLínea 2", "Observaciones", "Línea 1\nLínea 2", "Línea 1\nLínea 2"},
};

TEST(FichaArticulos, EveryFieldIsStoredAndShownBack)
{
    EmpresaPrueba e;
    FichaPrueba f(articulos::DescriptorArticulos());
    f.c.nuevo_registro();
    f.vista.escribir(0, QStringLiteral("A-100"));
    for (const Caja& k : kCajas)
        f.vista.escribir(k.indice, QString::fromUtf8(k.escrito));
    f.vista.pulsar(QStringLiteral("chkNoActualizar"));
    f.vista.pulsar(QStringLiteral("chkNoAvisar")); // checked for a new article: now unchecked
    f.vista.pulsar(QStringLiteral("chkPreguntarPrecio"));
    ASSERT_TRUE(f.c.guardar_registro());
    EXPECT_EQ(f.estado(), QStringLiteral("consulta"));

    const QString ref = QStringLiteral("A-100");
    for (const Caja& k : kCajas) {
        EXPECT_EQ(Guardado(e.bd(), ref, QString::fromUtf8(k.campo)), QString::fromUtf8(k.guardado)) << k.campo;
        EXPECT_EQ(f.vista.texto(k.indice), QString::fromUtf8(k.mostrado)) << k.campo;
    }
    const std::pair<const char*, const char*> marcas[] = {{"No Actualizar Stock", "Si"},
                                                          {"No Avisar Stock", "No"},
                                                          {"Preguntar Precio", "Si"},
                                                          {"Modificar Descripcion", "No"}};
    for (const auto& [campo, valor] : marcas)
        EXPECT_EQ(Guardado(e.bd(), ref, QString::fromUtf8(campo)), QString::fromUtf8(valor)) << campo;
    EXPECT_TRUE(f.vista.marcada(QStringLiteral("chkNoActualizar")));
    EXPECT_FALSE(f.vista.marcada(QStringLiteral("chkNoAvisar")));
    EXPECT_TRUE(f.vista.marcada(QStringLiteral("chkPreguntarPrecio")));
    EXPECT_FALSE(f.vista.marcada(QStringLiteral("chkModificarDescripcion")));
    // the names beside the codes, the price with IVA of tax type 2 (10 %)
    EXPECT_EQ(f.vista.nombres[2], QStringLiteral(" ¡¡ NO EXISTE !! "));
    EXPECT_EQ(f.vista.nombres[3], QStringLiteral("I.V.A. Reducido 10%"));
    EXPECT_EQ(f.vista.texto(articulos::kConIVA), QStringLiteral("11,55"));
}

TEST(FichaArticulos, ANewArticleStartsWithItsDefaultsUnmodified)
{
    EmpresaPrueba e;
    e.insertar(kArticulos, {{"Referencia", "00004"}, {"Descripcion", "Llave"}, {"Familia", int32_t(2)}});
    FichaPrueba f(articulos::DescriptorArticulos());
    f.vista.pulsar(QStringLiteral("chkPreguntarPrecio"));
    Respuestas::encolar(Respuesta::No); // the change of the shown article is dropped
    f.c.nuevo_registro();
    EXPECT_EQ(f.estado(), QStringLiteral("alta"));
    EXPECT_FALSE(f.c.Modificado());
    EXPECT_EQ(f.vista.texto(0), QStringLiteral("00005"));
    EXPECT_EQ(f.vista.texto(1), QString());
    EXPECT_EQ(f.vista.texto(2), QString());
    EXPECT_EQ(f.vista.texto(3), QStringLiteral("1"));
    EXPECT_EQ(f.vista.nombres[3], QStringLiteral("I.V.A. General 21%"));
    EXPECT_EQ(f.vista.texto(33), os::Hoy().toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_TRUE(f.vista.marcada(QStringLiteral("chkNoAvisar")));
    for (const char* k : {"chkNoActualizar", "chkPreguntarPrecio", "chkModificarDescripcion"})
        EXPECT_FALSE(f.vista.marcada(QString::fromLatin1(k))) << k;
    EXPECT_TRUE(f.vista.habilitada(0));
    EXPECT_EQ(f.vista.foco, 0);
}

// A new article saved with its family and suppliers left empty stores 0 for them, and shows them empty and
// unnamed once saved, asking nothing.
TEST(FichaArticulos, ANewArticleSavedWithoutFamilyOrSuppliersShowsThemEmpty)
{
    EmpresaPrueba e;
    FichaPrueba f(articulos::DescriptorArticulos());
    f.c.nuevo_registro();
    f.vista.escribir(1, QStringLiteral("Tornillo 4x40"));
    ASSERT_TRUE(f.c.guardar_registro());
    EXPECT_EQ(f.estado(), QStringLiteral("consulta"));
    for (int i : {2, 4, 5, 6}) {
        EXPECT_EQ(f.vista.texto(i), QString()) << i;
        EXPECT_EQ(f.vista.nombres[i], QString()) << i;
    }
    EXPECT_EQ(f.vista.nombres[3], QStringLiteral("I.V.A. General 21%"));
    EXPECT_TRUE(Respuestas::textos().isEmpty());
}

TEST(FichaArticulos, TheShortDescriptionKeepsItsStoredTextUntilTheDescriptionIsEdited)
{
    EmpresaPrueba e;
    e.insertar(kArticulos, {{"Referencia", "00001"},
                            {"Descripcion", "Tornillo de cabeza hexagonal M8 x 40"},
                            {"Descripcion Corta", "TORNILLO M8"}});
    FichaPrueba f(articulos::DescriptorArticulos());
    EXPECT_EQ(f.vista.texto(47), QStringLiteral("TORNILLO M8"));
    EXPECT_EQ(f.estado(), QStringLiteral("consulta"));
    f.vista.escribir(1, f.vista.texto(1) + QStringLiteral(" mm"));
    EXPECT_EQ(f.vista.texto(47), QStringLiteral("Tornillo de cabeza hexago"));
    f.vista.escribir(1, QStringLiteral("Tuerca M8"));
    EXPECT_EQ(f.vista.texto(47), QStringLiteral("Tuerca M8"));
    // the short description typed on its own leaves the description alone
    f.vista.escribir(47, QStringLiteral("TUERCA"));
    EXPECT_EQ(f.vista.texto(1), QStringLiteral("Tuerca M8"));
    EXPECT_EQ(f.estado(), QStringLiteral("edición"));
}

// PVP 1 and the price with IVA follow each other as either box is left.
TEST(FichaArticulos, ThePriceWithIVAFollowsPVP1BothWays)
{
    EmpresaPrueba e;
    e.insertar("Tipos de Impuestos", {{"Codigo", int32_t(7)}, {"Nombre", "Sin tipo"}});
    e.insertar("Tipos de Impuestos", {{"Codigo", int32_t(8)}, {"Nombre", "Anulado"}, {"IVA", -100.0f}});
    e.insertar(kArticulos, {{"Referencia", "00001"},
                            {"Descripcion", "Llave"},
                            {"Tipo Impuesto", int32_t(1)},
                            {"PVP 1", 10.0f},
                            {"PVP 2", 10.5f}});
    FichaPrueba f(articulos::DescriptorArticulos());
    auto salir = [&f](int caja, const char* texto) {
        f.vista.escribir(caja, QString::fromUtf8(texto));
        f.c.campo_perdio_foco(caja);
    };
    EXPECT_EQ(f.vista.texto(15), QStringLiteral("10,00"));
    EXPECT_EQ(f.vista.texto(16), QStringLiteral("10,50"));
    EXPECT_EQ(f.vista.texto(60), QStringLiteral("12,10"));
    EXPECT_EQ(f.estado(), QStringLiteral("consulta"));

    salir(60, "12,1");
    EXPECT_EQ(f.vista.texto(60), QStringLiteral("12,10"));
    EXPECT_EQ(f.vista.texto(15), QStringLiteral("10,00"));
    salir(60, "1");
    EXPECT_EQ(f.vista.texto(60), QStringLiteral("1,00"));
    EXPECT_EQ(f.vista.texto(15), QStringLiteral("0,8264462"));
    f.c.campo_perdio_foco(15);
    EXPECT_EQ(f.vista.texto(60), QStringLiteral("1,00"));
    salir(15, "");
    EXPECT_EQ(f.vista.texto(60), QStringLiteral("0,00"));
    salir(60, "");
    EXPECT_EQ(f.vista.texto(15), QStringLiteral("0,00"));
    salir(15, "10,5");
    EXPECT_EQ(f.vista.texto(15), QStringLiteral("10,50"));
    EXPECT_EQ(f.vista.texto(60), QStringLiteral("12,71"));

    // a change of tax type recomputes neither box until PVP 1 is left again
    salir(3, "2");
    EXPECT_EQ(f.vista.texto(60), QStringLiteral("12,71"));
    salir(15, "10");
    EXPECT_EQ(f.vista.texto(60), QStringLiteral("11,00"));
    // no rate: a missing type, an empty code, an empty rate
    for (const char* tipo : {"99", "", "7"}) {
        salir(3, tipo);
        salir(15, "10");
        EXPECT_EQ(f.vista.texto(60), QStringLiteral("10,00")) << tipo;
    }
    // −100 %: no PVP 1 gives a price with IVA, PVP 1 stays as it was
    salir(3, "8");
    salir(60, "5");
    EXPECT_EQ(f.vista.texto(60), QStringLiteral("5,00"));
    EXPECT_EQ(f.vista.texto(15), QStringLiteral("10,00"));
    EXPECT_TRUE(Respuestas::textos().isEmpty());
}

// Every price box shows the money decimals: PVP 1 of a bulk change (the Single 12,1000003815) as its neighbours,
// a new article's empty prices saved as 0,00; a PVP 1 worked out from the price with IVA keeps its figures on
// screen and through a later save of the article, so that it still gives that price.
TEST(FichaArticulos, EveryPriceBoxShowsTheMoneyDecimalsAndPVP1KeepsItsFigures)
{
    EmpresaPrueba e;
    e.insertar(kArticulos, {{"Referencia", "00001"},
                            {"Descripcion", "Llave"},
                            {"Tipo Impuesto", int32_t(1)},
                            {"PVP 1", 11.0f * 1.1f},
                            {"PVP 2", 9.9f}});
    FichaPrueba f(articulos::DescriptorArticulos());
    for (const auto& [caja, texto] : {std::pair{15, "12,10"}, {16, "9,90"}, {17, "0,00"}, {60, "14,64"}})
        EXPECT_EQ(f.vista.texto(caja), QString::fromUtf8(texto)) << caja;

    f.c.nuevo_registro();
    f.vista.escribir(1, QStringLiteral("Tuerca"));
    ASSERT_TRUE(f.c.guardar_registro());
    for (int caja : {15, 16, 23, 37, 30, int(articulos::kConIVA)})
        EXPECT_EQ(f.vista.texto(caja), QStringLiteral("0,00")) << caja;

    f.vista.escribir(60, QStringLiteral("100"));
    f.c.campo_perdio_foco(60);
    EXPECT_EQ(f.vista.texto(15), QStringLiteral("82,64462"));
    ASSERT_TRUE(f.c.guardar_registro());
    f.vista.escribir(1, QStringLiteral("Tuerca M8"));
    ASSERT_TRUE(f.c.guardar_registro());
    EXPECT_EQ(f.vista.texto(15), QStringLiteral("82,64462"));
    EXPECT_EQ(f.vista.texto(60), QStringLiteral("100,00"));
    EXPECT_EQ(Guardado(e.bd(), f.vista.texto(0), QStringLiteral("PVP 1")), QStringLiteral("82,64462"));
}

// A price typed from 131 072 on is kept as typed rounded once to the seven figures shown, never as the Single nearest
// the typed value written again (969494,74 would become 969.494,80); below that as typed, to the money decimals a
// box in the money format shows (PVP 1 holds every figure, as it shows them).
TEST(FichaArticulos, APriceTypedIsKeptAsTypedRoundedOnce)
{
    EmpresaPrueba e;
    const struct
    {
        int caja;
        const char* campo;
        const char* escrito;
        const char* guardado;
    } casos[] = {
        {15, "PVP 1", "969494,74", "969494,7"},
        {16, "PVP 2", "540841,72", "540841,7"},
        {17, "PVP 3", "-969494,74", "-969494,7"},
        {37, "Precio Medio Compra", "131072,05", "131072,1"},
        {30, "Ultimo Precio Compra", "99999,99", "99999,99"},
        {23, "PVP 9", "0,8264462", "0,83"},
    };
    FichaPrueba f(articulos::DescriptorArticulos());
    f.c.nuevo_registro();
    f.vista.escribir(1, QStringLiteral("Grúa"));
    for (const auto& k : casos)
        f.vista.escribir(k.caja, QString::fromUtf8(k.escrito));
    ASSERT_TRUE(f.c.guardar_registro());
    for (const auto& k : casos)
        EXPECT_EQ(Guardado(e.bd(), f.vista.texto(0), QString::fromUtf8(k.campo)), QString::fromUtf8(k.guardado))
            << k.campo;
    EXPECT_EQ(f.vista.texto(15), QStringLiteral("969.494,70"));
    EXPECT_EQ(f.vista.texto(16), QStringLiteral("540.841,70"));
}

TEST(FichaArticulos, AnArticleWithoutItsTaxTypeShowsTheNoticeAndPVP1WithoutIVA)
{
    EmpresaPrueba e;
    e.insertar(kArticulos, {{"Referencia", "00001"},
                            {"Descripcion", "Llave"},
                            {"Tipo Impuesto", int32_t(42)},
                            {"PVP 1", 1234.0f},
                            {"Archivo Imagen", ""}});
    FichaPrueba f(articulos::DescriptorArticulos());
    EXPECT_EQ(f.vista.nombres[3], QStringLiteral(" ¡¡ NO EXISTE !! "));
    EXPECT_EQ(f.vista.texto(15), QStringLiteral("1.234,00"));
    EXPECT_EQ(f.vista.texto(60), QStringLiteral("1.234,00"));
    EXPECT_EQ(f.vista.texto(33), QString());
    EXPECT_EQ(f.vista.imagen, QString());
}

// The file refuses the write (a trigger here): the user is told, nothing is written, the edit stays on screen,
// and a quick creation stays open to be put right.
TEST(FichaArticulos, ARefusedWriteIsReportedAndKeepsTheEdit)
{
    EmpresaPrueba e;
    e.insertar(kArticulos, {{"Referencia", "00001"}, {"Descripcion", "Llave"}});
    ASSERT_EQ(sqlite3_exec(e.bd().handle(),
                           "CREATE TRIGGER no_cambiar BEFORE UPDATE ON Articulos BEGIN SELECT RAISE(ABORT, "
                           "'artículo bloqueado'); END; CREATE TRIGGER no_crear BEFORE INSERT ON Articulos BEGIN "
                           "SELECT RAISE(ABORT, 'artículo bloqueado'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    FichaPrueba f(articulos::DescriptorArticulos());
    f.vista.escribir(1, QStringLiteral("Llave inglesa"));
    f.vista.escribir(15, QStringLiteral("8"));
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(f.c.guardar_registro());
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_TRUE(Respuestas::textos()[0].startsWith(QStringLiteral("Se ha producido el error nº ")));
    EXPECT_EQ(f.estado(), QStringLiteral("edición"));
    EXPECT_EQ(f.vista.texto(1), QStringLiteral("Llave inglesa"));
    EXPECT_EQ(Guardado(e.bd(), QStringLiteral("00001"), QStringLiteral("Descripcion")), QStringLiteral("Llave"));
    EXPECT_EQ(Guardado(e.bd(), QStringLiteral("00001"), QStringLiteral("PVP 1")), QStringLiteral("0"));

    FichaPrueba alta(articulos::DescriptorArticulos());
    alta.c.AltaRapida = QStringLiteral("NUEVO");
    alta.c.activar();
    alta.vista.escribir(1, QStringLiteral("Artículo nuevo"));
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(alta.c.guardar_registro());
    EXPECT_EQ(alta.vista.cierres, 0);
    EXPECT_EQ(alta.estado(), QStringLiteral("alta"));
    EXPECT_EQ(alta.vista.texto(0), QStringLiteral("NUEVO"));
    EXPECT_EQ(e.contar(kArticulos), 1);
}

TEST(FichaArticulos, AQuickCreationKeepsThePicturePageAndClosesOnceSaved)
{
    EmpresaPrueba e;
    FichaPrueba f(articulos::DescriptorArticulos());
    f.c.AltaRapida = QStringLiteral("8412345678901");
    f.c.activar();
    EXPECT_TRUE(f.vista.pestanas.empty()); // no page switched off
    EXPECT_EQ(f.vista.texto(0), QStringLiteral("8412345678901"));
    EXPECT_EQ(f.vista.foco, 1);
    f.vista.escribir(1, QStringLiteral("Leche entera"));
    EXPECT_TRUE(f.c.guardar_registro());
    EXPECT_EQ(f.vista.cierres, 1);
    EXPECT_EQ(Guardado(e.bd(), QStringLiteral("8412345678901"), QStringLiteral("Descripcion Corta")),
              QStringLiteral("Leche entera"));
}

TEST(FichaArticulos, AnyArticleCanBeDeleted)
{
    EmpresaPrueba e;
    for (const char* r : {"0", "1"})
        e.insertar(kArticulos, {{"Referencia", r}, {"Descripcion", "Artículo"}});
    FichaPrueba f(articulos::DescriptorArticulos());
    f.c.ir_primero();
    Respuestas::encolar(Respuesta::Si);
    f.c.eliminar_registro();
    EXPECT_EQ(Respuestas::textos().value(0), QStringLiteral("Confirma la eliminación del articulo \n0 - Artículo"));
    EXPECT_EQ(e.contar(kArticulos), 1);
    EXPECT_EQ(f.vista.texto(0), QStringLiteral("1"));
}

} // namespace
