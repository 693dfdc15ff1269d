#include "listings/MedidaTextos.h"

#include "platform/print/Fuente.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

using listados::MedidaTextos;

namespace {

// Texts as a company file stores them (UTF-8, or bytes that are not), with letters of one, two and three bytes,
// one beyond them, pairs that fonts kern and ligatures, several lines, broken sequences, tabs and shaped scripts.
const char* const kTextos[] = {
    "R000001",
    "Artículo número 100000",
    "AVATAR Tw Yo LT Ta \"V\". Wa",
    "office affine fluff",
    "Ñandú, pingüino y cigüeña: 12,50 €",
    "Año 2024 — «señal» ‰",
    "emoji 😀 al final",
    "dos\nlíneas, la segunda más larga",
    "\xEF\xBB\xBF"
    "con marca de orden",
    "mal \xC3\x28 formado",
    "cortado \xE2\x82",
    "suelto \x80 byte",
    "demasiado largo \xC0\xAF",
    "mitad \xED\xA0\x80 de un par",
    // tabs, and scripts whose shaping widens a text beyond the sum of its characters
    "Observaciones:\tpagar\ten\tcaja",
    "\t",
    "नमस्ते, क्षत्रिय ज्ञान",
    "ภาษาไทย น้ำ ที่นี่",
    "مرحبا بالعالم",
};

// A text is wider than a width only when it is: its UTF-8 bytes and its QString tell the same, whatever the
// width met before it (none, a hair less than the text, a hair more), in a fixed and in a proportional font, and
// as well once many texts were measured (when the pairs of their letters are summed first).
TEST(MedidaTextosTest, ATextWidensTheWidthBeforeItExactlyWhenItIsWider)
{
    for (const print::Fuente& fuente :
         {print::Fuente{"Courier New", 9}, print::Fuente{"DejaVu Sans", 12, true}, print::Fuente{"DejaVu Sans", 9}}) {
        SCOPED_TRACE(fuente.nombre.toStdString());
        MedidaTextos medida(fuente);
        for (int vuelta = 1; vuelta <= 3; ++vuelta) {
            SCOPED_TRACE(vuelta);
            for (const char* bytes : kTextos) {
                SCOPED_TRACE(bytes);
                const QByteArray utf8(bytes);
                const QString texto = QString::fromUtf8(utf8);
                const double ancho = print::AnchoTextoCm(fuente, texto);
                ASSERT_GT(ancho, 0.1);
                for (const double antes : {0.0, ancho - 0.001, ancho + 0.001}) {
                    const double esperado = std::max(antes, ancho);
                    EXPECT_NEAR(medida.mayor(texto, antes), esperado, 1e-9) << antes;
                    EXPECT_NEAR(medida.mayor(utf8.constData(), int(utf8.size()), antes), esperado, 1e-9) << antes;
                }
            }
        }
        EXPECT_EQ(medida.mayor(QString(), 1.5), 1.5);
        EXPECT_EQ(medida.mayor("", 0, 1.5), 1.5);
    }
}

} // namespace
