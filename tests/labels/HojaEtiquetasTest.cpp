/*
 * Checks the arithmetic of a sheet of labels and the texts in which its options are stored. The
 * tests write texts to the settings and read them back in two ways: LeerHojaEtiquetas and the
 * counts across and down turn them into numbers, while LeerOpcionesEtiquetas gives the texts to
 * show. Settings stay in place between readings, so a test that tries several sheets has to clear
 * them from case to case. AvanzarHoja is given its counts as arguments and is tested without
 * settings.
 */
#include "EmpresaEtiquetas.h"

#include "labels/HojaEtiquetas.h"

using namespace etiquetas;

namespace {

using HojaEtiquetasTest = EmpresaEtiquetas;

} // namespace

// The space between the margins is divided by the size of the label and rounded down, below zero
// too: (100 - 99 - 99) / 70 is -1,4 and gives -2, where cutting towards zero would give -1. The
// sheet of 1.000 mm gives (1000 - 9 - 8) / 70,5 = 13,94, so 13 labels down.
TEST_F(HojaEtiquetasTest, TheLabelsAcrossAndDownComeFromTheStoredKeysWithZeroOrNoNumberMeaningTheDefault)
{
    const struct
    {
        const char* caso;
        std::vector<std::pair<CajaHoja, const char*>> claves;
        int16_t porFila;
        int16_t porColumna;
    } casos[] = {
        {"nothing stored: 210 / 70 and (297 - 9 - 8) / 35", {}, 3, 8},
        {"a top margin of 0 counts as 9 mm", {{MargenPaginaSuperior, "0"}}, 3, 8},
        {"sizes that are no number count as the default", {{PaginaAncho, "ancho"}, {EtiquetaAlto, "-"}}, 3, 8},
        {"margins 5 + 5 and labels of 66,7: 200 / 66,7 is 2,998", {{MargenPaginaIzquierdo, "5"},
                                                                    {MargenPaginaDerecho, "5"},
                                                                    {EtiquetaAncho, "66,7"}},
         2, 8},
        {"a label wider than the page", {{EtiquetaAncho, "250"}, {EtiquetaAlto, "300"}}, 0, 0},
        {"margins wider than the page", {{MargenPaginaIzquierdo, "99"}, {MargenPaginaDerecho, "99"},
                                         {PaginaAncho, "100"}}, -2, 8},
        {"a sheet of 1.000 mm read back as a thousand", {{PaginaAlto, "1.000"}, {EtiquetaAlto, "70,5"}}, 3, 13},
        {"labels of a thousandth of a millimetre: as many as a count holds, not an overflow",
         {{EtiquetaAncho, "0,001"}, {EtiquetaAlto, "0,001"}}, 32767, 32767},
        {"the keys never read change nothing", {{MargenEtiquetaDerecho, "30"},
                                                 {DistanciaHorizontal, "20"},
                                                 {DistanciaVertical, "20"}},
         3, 8},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A key left by one case would change the counts of the next, so all the boxes are
        // cleared, whichever the case before had set.
        for (int i = 0; i < kCajasHoja; ++i)
            settings::DeleteSetting(kSeccionEtiquetas, Clave(CajaHoja(i)).clave);
        for (const auto& [caja, valor] : c.claves)
            hoja(caja, QString::fromUtf8(valor));
        EXPECT_EQ(EtiquetasPorFila(), c.porFila);
        EXPECT_EQ(EtiquetasPorColumna(), c.porColumna);
    }
}

TEST_F(HojaEtiquetasTest, TheAdvanceGoesAcrossThenDownAndAsksForANewPageAfterTheLastPlace)
{
    PosicionHoja p{1, 1};
    std::vector<PosicionHoja> lugares;
    int paginas = 0;
    // The place is noted before the advance, so lugares[i] is where label i + 1 goes. The 24th
    // call leaves row 8, column 3 and returns true, which adds 1 to paginas; the 25th just steps
    // on to column 2.
    for (int i = 0; i < 25; ++i) {
        lugares.push_back(p);
        paginas += AvanzarHoja(p, 3, 8);
    }
    EXPECT_EQ(lugares[1], (PosicionHoja{1, 2}));
    EXPECT_EQ(lugares[3], (PosicionHoja{2, 1}));
    EXPECT_EQ(lugares[23], (PosicionHoja{8, 3}));
    EXPECT_EQ(lugares[24], (PosicionHoja{1, 1})); // the 25th label opens the second sheet
    EXPECT_EQ(paginas, 1);

    // A label wider than the page (0 across) moves to a new row after every label, and to a new page after the
    // last row.
    p = {7, 1};
    EXPECT_FALSE(AvanzarHoja(p, 0, 8));
    EXPECT_EQ(p, (PosicionHoja{8, 1}));
    EXPECT_TRUE(AvanzarHoja(p, 0, 8));
    EXPECT_EQ(p, (PosicionHoja{1, 1}));
}

TEST_F(HojaEtiquetasTest, TheOptionsShowTheStoredTextsOrTheDefaultsAndAreStoredAsShown)
{
    OpcionesEtiquetas o = LeerOpcionesEtiquetas();
    // These follow the order of CajaHoja, whose values index cajas; a box inserted in the middle
    // of the enum moves the texts after it.
    const QStringList predeterminados{"210", "297", "9", "0", "0", "8", "70", "35", "1", "1", "1", "1", "0", "0", "10"};
    for (int i = 0; i < kCajasHoja; ++i)
        EXPECT_EQ(o.cajas[i], predeterminados[i]) << i;
    EXPECT_EQ(o.fuente, "");
    EXPECT_FALSE(o.negrita || o.cursiva || o.subrayado);

    // The text comes back as 0 although the count of labels down takes a top margin of 0 as 9 mm.
    o.cajas[MargenPaginaSuperior] = "0";
    o.cajas[EtiquetaAncho] = "";
    o.cajas[PaginaAncho] = TextoMedida("1000");
    o.fuente = "Courier New";
    o.cursiva = true;
    GuardarOpcionesEtiquetas(o);
    EXPECT_EQ(settings::GetSetting("Etiquetas", "EtiTamañoPagAncho"), "1.000");
    EXPECT_EQ(settings::GetSetting("Etiquetas", "EtiTamañoEtiAncho"), "");
    EXPECT_EQ(settings::GetSetting("Etiquetas", "EtiCursivaFuente"), "Si");
    EXPECT_EQ(settings::GetSetting("Etiquetas", "EtiNegritaFuente"), "No");

    const OpcionesEtiquetas leidas = LeerOpcionesEtiquetas();
    EXPECT_EQ(leidas.cajas[MargenPaginaSuperior], "0"); // a stored 0 is shown as stored
    EXPECT_EQ(leidas.cajas[EtiquetaAncho], "70");       // an emptied box shows its default again
    EXPECT_EQ(leidas.cajas[PaginaAncho], "1.000");
    EXPECT_EQ(leidas.fuente, "Courier New");
    EXPECT_TRUE(leidas.cursiva);
    // The point is read as a mark of thousands, so the text shown to the user gives 1000 mm and
    // not 1.
    EXPECT_EQ(LeerHojaEtiquetas().mm[PaginaAncho], 1000.0f);

    const struct
    {
        const char* tecleado;
        // The comma marks decimals, leading zeros go, and a text that is no number becomes 0.
        const char* mostrado;
    } medidas[] = {{"1000", "1.000"}, {"70,5", "70,5"}, {"-", "0"}, {"-5", "-5"}, {"x", "0"}, {"", ""}, {"007", "7"}};
    for (const auto& m : medidas)
        EXPECT_EQ(TextoMedida(m.tecleado), m.mostrado) << m.tecleado;
}

TEST_F(HojaEtiquetasTest, TheFontIsArialWhenNoneIsStoredAndAStyleIsOnOnlyForSi)
{
    HojaEtiquetas h = LeerHojaEtiquetas();
    EXPECT_EQ(h.fuente, (print::Fuente{"Arial", 10, false, false, false}));
    settings::SaveSetting("Etiquetas", "EtiNombreFuente", "Times New Roman");
    settings::SaveSetting("Etiquetas", "EtiTamañoFuente", "12");
    // The comparison is exact: si and SI leave their styles off, and only the underline, stored as
    // Si, comes on. GuardarOpcionesEtiquetas writes that same spelling.
    settings::SaveSetting("Etiquetas", "EtiNegritaFuente", "si");
    settings::SaveSetting("Etiquetas", "EtiCursivaFuente", "SI");
    settings::SaveSetting("Etiquetas", "EtiSubrayadoFuente", "Si");
    // The sheet holds the values of the moment it was read, so settings saved since then need a
    // new reading.
    h = LeerHojaEtiquetas();
    EXPECT_EQ(h.fuente, (print::Fuente{"Times New Roman", 12, false, false, true}));
    settings::SaveSetting("Etiquetas", "EtiTamañoFuente", "0");
    EXPECT_EQ(LeerHojaEtiquetas().fuente.tamano, 10);
}
