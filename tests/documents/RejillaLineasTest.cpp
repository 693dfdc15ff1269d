#include "documents/ui/RejillaLineas.h"
#include "documents/ControlesVentana.h"
#include "documents/EmpresaDocumentos.h"
#include "documents/ui/frmDocVentas.h"

#include <QHeaderView>
#include <QStyle>

using namespace documentos;

namespace {

using namespace controles_ventana;

// The line grid as it draws its cells, with the grid's own font on the offscreen platform.
class RejillaLineasTest : public EmpresaDocumentos
{
protected:
    // The figures of row `fila` that the grid cuts (drawn shorter than they are, "123.45…"), as "column: text".
    static QStringList Cortadas(const RejillaLineas& r, const LineasDocumento& l, int fila)
    {
        // the room a cell leaves its text: the view's own margin on either side
        const int margen = r.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &r) + 1;
        QStringList s;
        for (int c = 0; c < kColumnasLinea; ++c) {
            const QString texto = l.celda(fila, c);
            if (r.isColumnHidden(c) || texto.isEmpty() || c == ColDescripcion)
                continue;
            const int ancho = r.columnWidth(c) - 2 * margen;
            if (r.fontMetrics().elidedText(texto, Qt::ElideRight, ancho) != texto)
                s << QStringLiteral("%1: %2").arg(c).arg(texto);
        }
        return s;
    }
};

} // namespace

// Every figure a line admits shows whole in its column, in the grid of every kind of lines: the widest quantity, a
// price of hundreds of thousands, the widest amount, a surcharge; the columns come back to their own widths when such
// figures go.
TEST_F(RejillaLineasTest, EveryFigureOfALineShowsWholeInItsColumn)
{
    const struct
    {
        const char* reglas;
        ReglasLineas r;
    } presets[] = {{"sales", ReglasLineas::DocumentosVenta()},
                   {"purchases", ReglasLineas::DocumentosCompra()},
                   {"the till", ReglasLineas::Tickets()}};
    for (const auto& p : presets) {
        SCOPED_TRACE(p.reglas);
        LineasDocumento l(p.r);
        RejillaLineas r(l, nullptr);
        r.resize(900, 300);
        r.show();
        std::vector<int> anchos;
        for (int c = 0; c < kColumnasLinea; ++c)
            anchos.push_back(r.columnWidth(c));
        const FilaLinea grande = {
            "A1",   "Tornillo", "", "", "", "-131.071,99", "123.456.800,00", "-100,00", "-999.999.999.999,99",
            "21,5", "5,2"};
        const FilaLinea pequena = {"A2", "Tuerca", "", "", "", "1,00", "2,00", "0,00", "2,00", "10", "1,4"};
        l.ponerLineas({pequena, grande});
        r.refrescar();
        EXPECT_EQ(Cortadas(r, l, 1), QStringList());
        EXPECT_EQ(Cortadas(r, l, 2), QStringList());
        EXPECT_GT(r.columnWidth(ColImporte), anchos[ColImporte]);

        l.ponerLineas({pequena});
        r.refrescar();
        // the description takes what the others leave
        anchos[ColDescripcion] = r.columnWidth(ColDescripcion);
        for (int c = 0; c < kColumnasLinea; ++c)
            EXPECT_EQ(r.columnWidth(c), anchos[size_t(c)]) << c;
    }
}

// A stored price of 100 000 or more, shown with its amount in a document window: whole, with its decimals.
TEST_F(RejillaLineasTest, AStoredPriceOfHundredsOfThousandsShowsWhole)
{
    empresa->insertar("Cabecera Albaranes de Venta", {{"Numero", 1}, {"Cliente", 1}});
    empresa->insertar("Lineas Albaranes de Venta", {{"Numero", 1},
                                                    {"Linea", 1},
                                                    {"Articulo", "A1"},
                                                    {"Cantidad", 60.0f}, // a TOTAL within what a document takes
                                                    {"Precio", 123456.78f},
                                                    {"IVA", 21.0f}});
    auto v = ventanaActiva<frmDocVentas>("Albaranes de Venta");
    auto* r = control<RejillaLineas>(v.get(), "gridArticulos");
    const LineasDocumento& l = static_cast<VentanaLineas*>(v.get())->controlador()->lineas();
    ASSERT_EQ(l.celda(1, ColPrecio), "123.456,80");
    EXPECT_FALSE(l.celda(1, ColImporte).isEmpty());
    EXPECT_EQ(Cortadas(*r, l, 1), QStringList());
}
