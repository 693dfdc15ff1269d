#include "EmpresaEtiquetas.h"
#include "LectorCodigo39.h"

#include "labels/CodigoBarras39.h"

using namespace etiquetas;

namespace {

class CodigoBarras39Test : public EmpresaEtiquetas
{
protected:
    // Draws `codigo` at (x, y) and reads back the recorded boxes.
    Lectura39 dibujar(const QString& codigo, double x = 1000, double y = 2000)
    {
        grabacion->limpiar();
        print::Printer& p = print::CurrentPrinter();
        p.setScaleMode(print::ScaleMode::Twips);
        dibujado = DibujarCodigoBarras(p, x, y, codigo);
        return LeerCodigo39(grabacion->de(print::Operacion::Tipo::CuadroRelleno));
    }
    bool dibujado = false;
};

} // namespace

TEST_F(CodigoBarras39Test, TheBoxesDrawnReadBackAsTheCodeWithThePublishedTable)
{
    const struct
    {
        const char* codigo;
        const char* leido;
        double ancho;
    } casos[] = {
        {"", "", 540},
        {"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", 260 * 45 + 20},
        {"abcxyz", "ABCXYZ", 260 * 8 + 20}, // lower case draws the bars of its upper case
        {"ART-0001.25X", "ART-0001.25X", 260 * 14 + 20},
        {"ABCDEFGHIJKLM", "ABCDEFGHIJKLM", 3920}, // thirteen characters
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        const Lectura39 l = dibujar(QString::fromUtf8(c.codigo), 1000, 2000);
        EXPECT_TRUE(dibujado);
        EXPECT_EQ(l.fallo, "");
        EXPECT_EQ(l.texto, QString::fromUtf8(c.leido));
        EXPECT_TRUE(Twips(1000, l.izquierda));
        EXPECT_TRUE(Twips(c.ancho, l.ancho));
        EXPECT_TRUE(Twips(2000, l.arriba));
        EXPECT_TRUE(Twips(645, l.alto));
    }
}

TEST_F(CodigoBarras39Test, ACodeWithACharacterCode39LacksGetsNoBarsRatherThanTheBarsOfAnotherCode)
{
    for (const char* codigo : {"AÑO1", "A*B", "#12", "X@Y", "CAFÉ", "ab,c", "straße", "\x01" "AB", "Ref\tX"}) {
        SCOPED_TRACE(codigo);
        EXPECT_FALSE(BarrasCodigo39(QString::fromUtf8(codigo)).has_value());
        dibujar(QString::fromUtf8(codigo));
        EXPECT_FALSE(dibujado);
        EXPECT_TRUE(grabacion->operaciones().empty());
    }
}

TEST_F(CodigoBarras39Test, TheGapsArePaintedWhiteOverWhatThePageHolds)
{
    const auto barras = BarrasCodigo39("A");
    ASSERT_TRUE(barras.has_value());
    // start, "A", stop: three characters of five bars, each after a white box, and the white box that ends it
    int negras = 0, blancas = 0;
    for (const Barra& b : *barras)
        (b.negra ? negras : blancas)++;
    EXPECT_EQ(negras, 15);
    EXPECT_EQ(blancas, 15 + 3 + 1); // one more for each wide gap, and the last one
    EXPECT_EQ(barras->front(), (Barra{0, 20, false}));
    EXPECT_EQ(barras->back(), (Barra{780, 20, false}));
}
