/*
 * Draws single labels on a recording printer and checks where each text and bar landed, in twips.
 * A test stores its settings and its customers or articles first, then describes the label in a
 * SolicitudEtiqueta and passes it to dibujar. The recorded texts come back through textos and
 * lineas, and the filled boxes go to LeerCodigo39, which decodes them as a scanner would. Since
 * dibujar empties the recording before it draws, assertions see the latest label alone and have to
 * come before the next call.
 */
#include "EmpresaEtiquetas.h"
#include "LectorCodigo39.h"

#include "common/modVariablesPublicas.h"
#include "labels/ImprimirEtiqueta.h"
#include "support/ErroresPrueba.h"

using namespace etiquetas;

namespace {

class ImprimirEtiquetaTest : public EmpresaEtiquetas
{
protected:
    EtiquetaDibujada dibujar(const SolicitudEtiqueta& s, const QString& codigo, PosicionHoja p = {1, 1})
    {
        // Without this the texts of an earlier label in the same test would be counted with those
        // of the new one.
        grabacion->limpiar();
        return ImprimirEtiqueta(print::CurrentPrinter(), s, codigo, p, datos);
    }
    static SolicitudEtiqueta Articulos(int modelo, const QString& campo = kReferencia)
    {
        SolicitudEtiqueta s;
        s.clase = ClaseEtiqueta::Articulo;
        s.tabla = "Articulos";
        s.modelo = modelo;
        s.campoBusqueda = campo;
        return s;
    }
    static SolicitudEtiqueta Direcciones(const QString& tabla = "Clientes")
    {
        SolicitudEtiqueta s;
        s.clase = ClaseEtiqueta::Direccion;
        s.tabla = tabla;
        return s;
    }
    // The texts come in the order they were printed. A line printed with nothing in it still
    // counts as an entry, while a line left out for lack of room gives none, so the two can be
    // told apart.
    QStringList lineas() const
    {
        QStringList l;
        for (const Texto& t : textos())
            l.append(t.texto);
        return l;
    }
    // The labels of one test share this object; the next test starts with a new one, because the
    // framework builds a fixture for each test.
    DatosEtiquetas datos;
};

} // namespace

// A millimetre is 56,7 twips. The first label starts at 0 + 1 mm across and 9 + 1 mm down, which
// gives 56,7 and 567, and its limit is 9 + 35 - 1 = 43 mm, or 2438,1. For row 2, column 3, two
// widths of 70 mm and one height of 35 mm are added: 141 mm across is 7994,7 and 45 mm down is
// 2551,5.
TEST_F(ImprimirEtiquetaTest, TheContentOfALabelStartsAtItsRowAndColumnInsideTheMargins)
{
    const struct
    {
        const char* caso;
        std::vector<std::pair<CajaHoja, const char*>> claves;
        PosicionHoja posicion;
        double x0, y0, ylim;
    } casos[] = {
        {"nothing stored, the first label", {}, {1, 1}, 56.7, 567, 2438.1},
        {"row 2, column 3 of 70 x 35 mm labels", {}, {2, 3}, 7994.7, 2551.5, 4422.6},
        {"a label top margin of 0 is the 1 mm default", {{MargenEtiquetaSuperior, "0"}}, {1, 1}, 56.7, 567, 2438.1},
        {"margins of the page and of the label",
         {{MargenPaginaIzquierdo, "5"}, {MargenPaginaSuperior, "12,5"}, {MargenEtiquetaIzquierdo, "2"},
          {MargenEtiquetaInferior, "3"}, {EtiquetaAncho, "66,7"}},
         {3, 2}, (66.7 + 5 + 2) * 56.7, (70 + 12.5 + 1) * 56.7, (70 + 12.5 + 35 - 3) * 56.7},
        {"an empty start row and column lie before the sheet", {}, {0, 0}, 56.7 - 3969, 567 - 1984.5, 2438.1 - 1984.5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (const auto& [caja, valor] : c.claves)
            hoja(caja, QString::fromUtf8(valor));
        const GeometriaEtiqueta g = Geometria(LeerHojaEtiquetas(), c.posicion);
        EXPECT_TRUE(Twips(c.x0, g.x0));
        EXPECT_TRUE(Twips(c.y0, g.y0));
        EXPECT_TRUE(Twips(c.ylim, g.ylim));
        // Only the keys this case stored are removed, which is enough to give the next one the
        // defaults again.
        for (const auto& [caja, valor] : c.claves)
            settings::DeleteSetting(kSeccionEtiquetas, Clave(caja).clave);
    }
}

// The pitch is 1,2 times the font size: 10 points give 12 points or 240 twips, and 12 points give
// 288. The town moves with the size as well, by 70 twips for each point, to stay clear of the five
// digits before it.
TEST_F(ImprimirEtiquetaTest, AnAddressLabelPrintsFourLinesAtTheFontsPitchWithTheTownBesideThePostalCode)
{
    cliente(5, "García e Hijos", int32_t(8001), "Barcelona");
    cliente(6, "Sin Código");
    const struct
    {
        const char* tamano;
        double paso, poblacion;
    } casos[] = {{"", 240, 700}, {"12", 288, 840}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tamano);
        settings::SaveSetting("Etiquetas", "EtiTamañoFuente", c.tamano);
        dibujar(Direcciones(), "5", {2, 3});
        const std::vector<Texto> t = textos();
        // Four lines make five texts, because the postal code and the town are printed separately
        // on the third. The size is asserted first since the indexes below rely on it.
        ASSERT_EQ(t.size(), 5u);
        // The postal code is stored as the number 8001 and is filled up with zeros to five digits.
        EXPECT_EQ(lineas(), (QStringList{"García e Hijos", "Calle 5", "08001", "Barcelona", "Barcelona"}));
        const double x0 = 7994.7, y0 = 2551.5;
        for (int i : {0, 1, 2, 4})
            EXPECT_TRUE(Twips(x0, t[i].x)) << i;
        EXPECT_TRUE(Twips(x0 + c.poblacion, t[3].x));
        EXPECT_TRUE(Twips(y0, t[0].y));
        EXPECT_TRUE(Twips(y0 + c.paso, t[1].y));
        EXPECT_TRUE(Twips(y0 + 2 * c.paso, t[2].y));
        EXPECT_TRUE(Twips(t[2].y, t[3].y));
        EXPECT_TRUE(Twips(y0 + 3 * c.paso, t[4].y));
        const print::Operacion op = grabacion->de(print::Operacion::Tipo::Texto).front();
        EXPECT_EQ(op.fuente.tamano, c.tamano[0] ? 12 : 10);
        EXPECT_EQ(op.fuente.nombre, "Arial");
    }
    settings::SaveSetting("Etiquetas", "EtiTamañoFuente", "");

    // No postal code, and no customer at all: no postal code is 00000, so nothing is printed for it.
    dibujar(Direcciones(), "6");
    EXPECT_EQ(lineas(), (QStringList{"Sin Código", "Calle 6", "", "", "Barcelona"}));
    dibujar(Direcciones(), "77");
    EXPECT_EQ(lineas(), (QStringList{"", "", "", "", ""}));

    // Sales staff are named by "Nombre".
    empresa.insertar("Dependientes", {{"Codigo", int32_t(3)}, {"Nombre", "Lucía"}, {"Codigo Postal", int32_t(28001)}});
    dibujar(Direcciones("Dependientes"), "3");
    EXPECT_EQ(lineas(), (QStringList{"Lucía", "", "28001", "", ""}));
}

TEST_F(ImprimirEtiquetaTest, TheFourArticleModelsPrintTheirLinesUnderTheBarsOrFromTheTop)
{
    gTipoMoneda = 2;
    articulo("tor-10", "Tornillo de 10 mm", 100, 1, "PROV-7", 3.5f);
    const double y0 = 567, x0 = 56.7;
    struct Esperado
    {
        int modelo;
        QStringList lineas;
        // These distances are added to y0 and y grows down the paper, so 685 puts a line at 1252
        // twips, under the bars. The lines after it follow at the 240 twips of a 10 point font.
        std::vector<double> alturas; // above Y0
        bool barras;
    };
    const Esperado casos[] = {
        {1, {"Ref: tor-10", "Tornillo de 10 mm"}, {685, 925}, true},
        {2, {"Ref: tor-10", "Tornillo de 10 mm", "PVP: 121,00"}, {685, 925, 1165}, true},
        {3, {"Ref: tor-10", "Tornillo de 10 mm", "PVP: 3,50"}, {0, 240, 480}, false},
        {4, {"Ref: tor-10", "Tornillo de 10 mm"}, {0, 240}, false},
        {0, {}, {}, false},
    };
    for (const Esperado& c : casos) {
        SCOPED_TRACE(c.modelo);
        SolicitudEtiqueta s = Articulos(c.modelo);
        // Set for all the models, but only model 3 prints it. Model 2 takes the first tariff with
        // its tax, 100 + 21 % = 121,00.
        s.precioModelo3 = "PVP 3";
        // The flag tells of a code that could not be drawn as bars, so it stays false for the
        // models that have none.
        EXPECT_FALSE(dibujar(s, "tor-10").sinBarras);
        EXPECT_EQ(lineas(), c.lineas);
        const std::vector<Texto> t = textos();
        for (size_t i = 0; i < t.size() && i < c.alturas.size(); ++i) {
            EXPECT_TRUE(Twips(y0 + c.alturas[i], t[i].y)) << i;
            EXPECT_TRUE(Twips(x0, t[i].x)) << i;
        }
        const Lectura39 barras = LeerCodigo39(grabacion->de(print::Operacion::Tipo::CuadroRelleno));
        if (c.barras) {
            EXPECT_EQ(barras.texto, "TOR-10"); // the bars of the code in upper case, the text as it was given
            // The reader measures from the first box, which is the white gap before the start
            // character, so it is this gap and not the first black bar that begins at x0.
            EXPECT_TRUE(Twips(x0, barras.izquierda));
            EXPECT_TRUE(Twips(y0, barras.arriba));
        } else {
            EXPECT_EQ(barras.fallo, "no boxes");
        }
    }
}

TEST_F(ImprimirEtiquetaTest, ThePriceIsTheChosenFieldOrTheFirstTariffWithItsIVAAndAnUnknownCodeGivesZero)
{
    gTipoMoneda = 2;
    articulo("A1", "Con IVA general", 100, 1, "P-1");
    // The reduced rate gives 12,34 x 1,10 = 13,574, printed as 13,57. The last argument is the
    // field "PVP 3", which is printed as it is, with no tax added.
    articulo("A2", "Con IVA reducido", 12.34f, 2, "P-2", 7);
    articulo("A3", "Sin tipo", 5, 9, "P-1"); // an unknown tax type has no IVA; a supplier reference shared with A1
    const struct
    {
        const char* campo;
        const char* codigo;
        const char* precio;
        const char* esperado;
    } casos[] = {
        {"Referencia", "A1", "PVP1 con IVA", "PVP: 121,00"},
        {"Referencia", "a2", "PVP1 con IVA", "PVP: 13,57"},
        {"Referencia", "A2", "PVP 3", "PVP: 7,00"},
        {"Referencia", "A3", "PVP1 con IVA", "PVP: 5,00"},
        {"Referencia", "NO-HAY", "PVP1 con IVA", "PVP: 0,00"},
        {"Referencia", "NO-HAY", "PVP 2", "PVP: 0,00"},
        {"Referencia Proveedor", "P-2", "PVP 3", "PVP: 7,00"},
        {"Referencia Proveedor", "p-1", "PVP1 con IVA", "PVP: 121,00"}, // the first of the index
        {"Referencia Proveedor", "NO-HAY", "PVP1 con IVA", "PVP: 0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.campo, c.codigo, c.precio).toStdString());
        SolicitudEtiqueta s = Articulos(3, c.campo);
        s.precioModelo3 = c.precio;
        dibujar(s, c.codigo);
        ASSERT_EQ(lineas().size(), 3);
        // The code is printed as it was passed, in its own case and even when it is a supplier
        // reference; the article found does not replace it.
        EXPECT_EQ(lineas()[0], QStringLiteral("Ref: ") + c.codigo);
        EXPECT_EQ(lineas()[2], c.esperado);
    }
    // This reads the label of the last case in the table, so the unknown supplier reference has to
    // stay at its end.
    EXPECT_EQ(lineas()[1], ""); // an unknown supplier reference has no description

    // A price that names no field of the articles fails before anything is drawn.
    SolicitudEtiqueta s = Articulos(3);
    s.precioModelo3 = "PVP 10";
    EXPECT_NE(numeroDeError([&] { dibujar(s, "A1"); }), 0);
    // The recording was emptied before the failed call, so finding nothing here shows that the
    // error came before the first text or box.
    EXPECT_TRUE(grabacion->operaciones().empty());
}

TEST_F(ImprimirEtiquetaTest, LinesThatWouldReachTheBottomOfTheLabelAreLeftOutButTheBarsAreWhole)
{
    cliente(5, "García", int32_t(8001), "Barcelona");
    articulo("A1", "Tornillo", 10);
    // 12 mm labels: Y0 = 10 mm, the limit 20 mm (1134 twips); the third line would end at 1247.
    hoja(EtiquetaAlto, "12");
    dibujar(Direcciones(), "5");
    // A text takes 200 twips at 10 points. The second line starts at 807 and ends at 1007, inside
    // the limit, while the third starts at 1047.
    EXPECT_EQ(lineas(), (QStringList{"García", "Calle 5"}));

    // 10 mm labels: the first line under the bars would already pass the limit of 1020,6 twips.
    hoja(EtiquetaAlto, "10");
    dibujar(Articulos(2), "A1");
    EXPECT_TRUE(lineas().isEmpty());
    // The bars are drawn whole whatever the limit, so a label too low for its texts can still be
    // scanned.
    EXPECT_EQ(LeerCodigo39(grabacion->de(print::Operacion::Tipo::CuadroRelleno)).texto, "A1");
    // A label of model 3 prints its first line without a test: 5 mm labels end at 737,1 twips.
    hoja(EtiquetaAlto, "5");
    dibujar(Articulos(3), "A1");
    // The first line ends at 567 + 200 = 767 twips, already past the limit, and is printed all the
    // same; the second is tested and left out.
    EXPECT_EQ(lineas(), (QStringList{"Ref: A1"}));
}

TEST_F(ImprimirEtiquetaTest, ACodeCode39CannotCarryPrintsItsLinesWithoutBars)
{
    articulo("AÑO-1", "Agenda", 10);
    const EtiquetaDibujada d = dibujar(Articulos(1), "AÑO-1");
    // This result is how the caller learns of the missing bars; a run of labels collects such
    // codes and names them in one message at its end.
    EXPECT_TRUE(d.sinBarras);
    EXPECT_TRUE(grabacion->de(print::Operacion::Tipo::CuadroRelleno).empty());
    EXPECT_EQ(lineas(), (QStringList{"Ref: AÑO-1", "Agenda"}));
    EXPECT_TRUE(Twips(567 + 685, textos()[0].y)); // at their place under the missing bars
}

TEST_F(ImprimirEtiquetaTest, FreeTextPrintsTheFourLinesAsTypedAndAWindowWithoutAddressesDrawsNothing)
{
    SolicitudEtiqueta s;
    // With the second argument true, a table that is none of the known ones gives free text. The
    // same argument decides whether "Clientes" prints addresses or nothing, while "Articulos"
    // gives article labels even with false.
    s.clase = ClaseDeTabla("Solo", true);
    s.lineas = {"Primera", "", "Tercera", "Cuarta"};
    dibujar(s, "");
    EXPECT_EQ(lineas(), (QStringList{"Primera", "", "Tercera", "Cuarta"}));
    // The blank second line keeps its place, so the fourth is three pitches of 240 twips below the
    // first.
    EXPECT_TRUE(Twips(567 + 720, textos()[3].y));

    EXPECT_EQ(ClaseDeTabla("Clientes", true), ClaseEtiqueta::Direccion);
    EXPECT_EQ(ClaseDeTabla("Articulos", false), ClaseEtiqueta::Articulo);
    settings::SaveSetting("Etiquetas", "EtiNombreFuente", "Courier New");
    s.clase = ClaseDeTabla("Clientes", false);
    dibujar(s, "5");
    // Choosing the font adds no operation to the recording, so it is checked on the printer
    // itself.
    EXPECT_TRUE(grabacion->operaciones().empty());
    EXPECT_EQ(print::CurrentPrinter().FontName(), "Courier New"); // the font is set all the same
}
