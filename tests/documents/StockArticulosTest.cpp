#include "documents/StockArticulos.h"
#include "documents/EmpresaDocumentos.h"

using namespace documentos;

namespace {

using StockArticulosTest = EmpresaDocumentos;

} // namespace

// A note received of 10 at 10 and 5 at 4, saved again once 9 of its units were sold: the rows found as they were
// stored, in any order, move neither the stock nor the average; a changed one is given back and weighed in over
// the stock there is. The last purchase price follows the rows as they come.
TEST_F(StockArticulosTest, ALineSavedAgainAsItWasLeavesTheAveragePurchasePrice)
{
    const std::vector<LineaStock> guardadas = {{"A1", 10, 10, 0}, {"A1", 5, 4, 0}};
    const struct
    {
        const char* caso;
        std::vector<LineaStock> nuevas;
        float medio, ultimo;
        double stock;
    } casos[] = {
        {"both as they were", guardadas, 5.2f, 4, 16},
        {"the same rows the other way round", {{"A1", 5, 4, 0}, {"A1", 10, 10, 0}}, 5.2f, 10, 16},
        {"its code as the file compares it", {{"a1", 10, 10, 0}, {"A1", 5, 4, 0}}, 5.2f, 4, 16},
        {"the second at 6: (16 x 5,2 - 5 x 4) / 11 given back, then weighed with 5 x 6 over 16",
         {{"A1", 10, 10, 0}, {"A1", 5, 6, 0}},
         5.825f,
         6,
         16},
        {"the second at 4 less 50 %: (63,2 + 5 x 2) / 16", {{"A1", 10, 10, 0}, {"A1", 5, 4, 50}}, 4.575f, 2, 16},
        {"the second removed: given back alone", {{"A1", 10, 10, 0}}, 63.2f / 11, 10, 11},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // stock 10 at 1, then the note: 5,5 after its first row, 5,2 after its second; 9 sold
        articulo("A1", {{"Stock", 16.0}, {"Precio Medio Compra", 5.2f}, {"Ultimo Precio Compra", 4.0f}});
        MovimientoStock(+1, true).rehacer(guardadas, c.nuevas);
        EXPECT_NEAR(precio("A1", "Precio Medio Compra"), c.medio, 1e-4);
        EXPECT_FLOAT_EQ(precio("A1", "Ultimo Precio Compra"), c.ultimo);
        EXPECT_EQ(stock("A1"), c.stock);
    }
}

// Rows stored with more decimals than the grid shows (a price 3,333 shown 3,33, a discount 2,504 shown 2,50) and
// saved again as shown are the rows they were: the average stays as it is.
TEST_F(StockArticulosTest, ALineStoredWithMoreDecimalsThanShownSavedAgainAsShownLeavesTheAverage)
{
    articulo("A1", {{"Stock", 16.0}, {"Precio Medio Compra", 5.2f}, {"Ultimo Precio Compra", 4.0f}});
    MovimientoStock(+1, true).rehacer({{"A1", 10, 3.333f, 0}, {"A1", 5, 4, 2.504f}},
                                      {{"A1", 10, 3.33f, 0}, {"A1", 5, 4, 2.5f}});
    EXPECT_FLOAT_EQ(precio("A1", "Precio Medio Compra"), 5.2f);
    EXPECT_FLOAT_EQ(precio("A1", "Ultimo Precio Compra"), PrecioNeto(4, 2.5f));
    EXPECT_EQ(stock("A1"), 16);
}
