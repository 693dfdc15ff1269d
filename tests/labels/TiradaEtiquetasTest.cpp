#include "EmpresaEtiquetas.h"

#include "labels/TiradaEtiquetas.h"
#include "platform/ui/Respuestas.h"
#include "support/FicheroOcupado.h"
#include "support/ImpresoraQueFalla.h"

#include <QCoreApplication>

using namespace etiquetas;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// A place of a label on the sheet, read back from where its first line was printed.
struct Lugar
{
    int pagina;
    int fila;
    int columna;
    QString codigo;
    bool operator==(const Lugar&) const = default;
};
void PrintTo(const Lugar& l, std::ostream* os)
{
    *os << "page " << l.pagina << " (" << l.fila << ", " << l.columna << ") " << l.codigo.toStdString();
}

class TiradaEtiquetasTest : public EmpresaEtiquetas
{
protected:
    static SolicitudEtiqueta Texto(const QString& primera = "Linea 1")
    {
        SolicitudEtiqueta s;
        s.clase = ClaseEtiqueta::TextoLibre;
        s.lineas = {primera, "Linea 2", "Linea 3", "Linea 4"};
        return s;
    }
    static SolicitudEtiqueta Articulos(int modelo = 4)
    {
        SolicitudEtiqueta s;
        s.clase = ClaseEtiqueta::Articulo;
        s.tabla = "Articulos";
        s.modelo = modelo;
        return s;
    }
    // The labels printed, each by the first of its lines that begins with `principio` (the code after it).
    std::vector<Lugar> lugares(const QString& principio) const
    {
        std::vector<Lugar> l;
        for (const EmpresaEtiquetas::Texto& t : textos(principio))
            l.push_back({t.pagina, int(std::lround((t.y - 567) / 1984.5)) + 1,
                         int(std::lround((t.x - 56.7) / 3969)) + 1, t.texto.mid(principio.size())});
        return l;
    }
    int paginas() const
    {
        int n = 0;
        for (const print::Operacion& op : grabacion->operaciones())
            n = std::max(n, op.pagina);
        return n;
    }
    void linea(int32_t numero, int32_t linea, const QString& articulo, float cantidad,
               const QString& tabla = "Lineas Albaranes de Compra") const
    {
        empresa.insertar(tabla, {{"Numero", numero}, {"Linea", linea}, {"Articulo", articulo}, {"Cantidad", cantidad}});
    }
};

} // namespace

TEST_F(TiradaEtiquetasTest, LabelsFillTheSheetAcrossThenDownAndAFullLastSheetLeavesNoEmptyPage)
{
    Tirar(Texto(), {1, 1}, "Etiquetas", [](TiradaEtiquetas& t) { t.imprimir("", 25); });
    const std::vector<Lugar> l = lugares("Linea 1");
    ASSERT_EQ(l.size(), 25u);
    EXPECT_EQ(l[0], (Lugar{1, 1, 1, ""}));
    EXPECT_EQ(l[1], (Lugar{1, 1, 2, ""}));
    EXPECT_EQ(l[3], (Lugar{1, 2, 1, ""}));
    EXPECT_EQ(l[23], (Lugar{1, 8, 3, ""}));
    EXPECT_EQ(l[24], (Lugar{2, 1, 1, ""}));
    EXPECT_EQ(grabacion->documentosTerminados(), 1);

    grabacion->limpiar();
    Tirar(Texto(), {1, 1}, "Etiquetas", [](TiradaEtiquetas& t) { t.imprimir("", 24); });
    EXPECT_EQ(lugares("Linea 1").size(), 24u);
    EXPECT_EQ(paginas(), 1);
    EXPECT_TRUE(grabacion->de(print::Operacion::Tipo::NuevaPagina).empty());
    EXPECT_EQ(grabacion->documentosTerminados(), 1);

    // From row 2, column 3 of a sheet three across, the second label opens row 3; each code's copies together.
    grabacion->limpiar();
    cliente(1, "Uno");
    cliente(2, "Dos");
    SolicitudEtiqueta s;
    s.clase = ClaseEtiqueta::Direccion;
    s.tabla = "Clientes";
    Tirar(s, {2, 3}, "Etiquetas de Clientes", [](TiradaEtiquetas& t) {
        for (const QString& c : CodigosEnRango("Clientes", "Codigo", "1", "2", true))
            t.imprimir(c, 3);
    });
    EXPECT_EQ(lugares("Calle "), (std::vector<Lugar>{{1, 2, 3, "1"}, {1, 3, 1, "1"}, {1, 3, 2, "1"},
                                                     {1, 3, 3, "2"}, {1, 4, 1, "2"}, {1, 4, 2, "2"}}));
}

TEST_F(TiradaEtiquetasTest, AStartPlaceOffTheSheetIsRefused)
{
    const struct
    {
        PosicionHoja inicio;
        int16_t porFila, porColumna;
        const char* mensaje;
        bool fila;
    } casos[] = {
        {{0, 1}, 3, 8, "La fila de inicio ha de estar entre 1 y 8.", true},
        {{9, 1}, 3, 8, "La fila de inicio ha de estar entre 1 y 8.", true},
        {{1, 0}, 3, 8, "La columna de inicio ha de estar entre 1 y 3.", false},
        {{8, 4}, 3, 8, "La columna de inicio ha de estar entre 1 y 3.", false},
        {{1, 1}, 0, 8, "Con las opciones del papel no cabe ninguna etiqueta a lo ancho de la página.", false},
        {{1, 1}, -2, 8, "Con las opciones del papel no cabe ninguna etiqueta a lo ancho de la página.", false},
        {{1, 1}, 3, 0, "Con las opciones del papel no cabe ninguna etiqueta a lo alto de la página.", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        const auto fuera = ComprobarInicio(c.inicio, c.porFila, c.porColumna);
        ASSERT_TRUE(fuera.has_value());
        EXPECT_EQ(fuera->mensaje, c.mensaje);
        EXPECT_EQ(fuera->fila, c.fila);
    }
    EXPECT_FALSE(ComprobarInicio({8, 3}, 3, 8).has_value());
    EXPECT_FALSE(ComprobarInicio({1, 1}, 1, 1).has_value());
}

TEST_F(TiradaEtiquetasTest, APrinterFailingAtTheThirdLabelDropsTheDocumentAndIsToldOnce)
{
    bool anulado = false;
    print::UsePrinterSystem(std::make_unique<SistemaQueFalla>(&anulado, 9)); // the first line of the third label
    Respuestas::encolar(Respuesta::Aceptar);
    int llamadas = 0;
    Tirar(Texto(), {1, 1}, "Etiquetas", [&](TiradaEtiquetas& t) {
        for (int i = 0; i < 5; ++i, ++llamadas)
            if (!t.imprimir("", 1))
                break;
        EXPECT_TRUE(t.fallida());
    });
    EXPECT_EQ(llamadas, 2);
    EXPECT_TRUE(anulado);
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_EQ(Respuestas::textos()[0], "Se ha producido el error nº 482.\nLa impresora no responde.");
}

// Another copy holds the file as the article of a label is read: the run ends as on a failure of the printer, the
// busy file said once, rather than passing the label over and printing the sheet without it.
TEST_F(TiradaEtiquetasTest, AnArticleThatMeetsTheLockEndsTheRunAndIsToldOnce)
{
    for (const char* r : {"A", "B", "C"})
        articulo(r, QStringLiteral("Artículo %1").arg(r));
    linea(7, 1, "A", 1);
    linea(7, 2, "B", 1);
    linea(7, 3, "C", 1);
    Respuestas::encolar(Respuesta::Aceptar);
    {
        // the lines' codes are looked up first, one by one: the fifth reading is the article of the second label
        const auto bloqueo = BloqueoEn(empresa, "FROM [Articulos]", 5);
        ImprimirEtiquetasDocumento(Articulos(), "Albaranes de Compra", "7", 1, {1, 1}, "Etiquetas", {});
        EXPECT_EQ(bloqueo->bloqueadas(), 1) << bloqueo->sentencias().constData();
    }
    DichoOcupado();
    // the first label was drawn, and dropped with the document
    EXPECT_EQ(grabacion->documentosTerminados(), 0);
    EXPECT_EQ(grabacion->de(print::Operacion::Tipo::DocumentoAnulado).size(), 1u);

    grabacion->limpiar();
    ImprimirEtiquetasDocumento(Articulos(), "Albaranes de Compra", "7", 1, {1, 1}, "Etiquetas", {});
    NadaDicho();
    EXPECT_EQ(lugares("Ref: ").size(), 3u);
}

TEST_F(TiradaEtiquetasTest, ARunNamesOnceTheCodesWhoseLabelsHaveNoBarsAndPrintsTheirLines)
{
    articulo("AÑO-1", "Agenda");
    articulo("A#2", "Almohadilla");
    articulo("B3", "Bien");
    Respuestas::encolar(Respuesta::Aceptar);
    Tirar(Articulos(2), {1, 1}, "Etiquetas de Artículos", [](TiradaEtiquetas& t) {
        for (const char* c : {"AÑO-1", "B3", "A#2"})
            t.imprimir(QString::fromUtf8(c), 2);
    });
    EXPECT_EQ(lugares("Ref: ").size(), 6u);
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_EQ(Respuestas::textos()[0], "Estas etiquetas se han impreso sin código de barras, porque el Código 39 no "
                                       "admite alguno de los caracteres de su código:\nAÑO-1, A#2");
    EXPECT_EQ(Respuestas::mostrados()[0].titulo, "Etiquetas de Artículos");
    EXPECT_EQ(grabacion->documentosTerminados(), 1); // the message comes after the document has gone
}

TEST_F(TiradaEtiquetasTest, TheLinesOfADocumentGiveTheirQuantityOfLabelsTogetherInLineOrder)
{
    for (const char* r : {"A", "B", "C", "D", "E"})
        articulo(r, QStringLiteral("Artículo %1").arg(r));
    linea(7, 1, "A", 2);
    linea(7, 2, "b", 1); // the article's reference is printed, not the line's spelling of it
    linea(7, 3, "C", 3);
    linea(8, 1, "D", 2.5f);
    linea(8, 2, "E", 2.999f); // shown as 3,00
    linea(8, 3, "A", -2);      // a return
    linea(8, 4, "ALBARAN12", 1);
    linea(8, 5, "BORRADO", 1);
    linea(8, 6, "C", 0.5f);
    const auto documento = [&](const char* numero, int16_t copias, PosicionHoja inicio) {
        grabacion->limpiar();
        ImprimirEtiquetasDocumento(Articulos(), "Albaranes de Compra", numero, copias, inicio, "Etiquetas", {});
        return lugares("Ref: ");
    };
    EXPECT_EQ(documento("7", 1, {1, 1}), (std::vector<Lugar>{{1, 1, 1, "A"}, {1, 1, 2, "A"}, {1, 1, 3, "B"},
                                                              {1, 2, 1, "C"}, {1, 2, 2, "C"}, {1, 2, 3, "C"}}));
    const std::vector<Lugar> dos = documento("7", 2, {1, 1});
    ASSERT_EQ(dos.size(), 12u);
    EXPECT_EQ(dos[3].codigo, "A");
    EXPECT_EQ(dos[4].codigo, "B");
    EXPECT_EQ(dos[6].codigo, "C");
    EXPECT_EQ(documento("7", 1, {8, 3}).at(1), (Lugar{2, 1, 1, "A"}));

    const std::vector<Lugar> ocho = documento("8", 1, {1, 1});
    QStringList codigos;
    for (const Lugar& l : ocho)
        codigos.append(l.codigo);
    EXPECT_EQ(codigos, (QStringList{"D", "D", "E", "E", "E"}));

    // Copies below 1, a number of no document, a kind without lines or a number that is no number print nothing.
    EXPECT_TRUE(documento("7", 0, {1, 1}).empty());
    EXPECT_TRUE(documento("9", 1, {1, 1}).empty());
    EXPECT_TRUE(documento("", 1, {1, 1}).empty());
    EXPECT_TRUE(documento("ALBARAN12", 1, {1, 1}).empty());
    grabacion->limpiar();
    ImprimirEtiquetasDocumento(Articulos(), "Albaranes de Nadie", "7", 1, {1, 1}, "Etiquetas", {});
    EXPECT_TRUE(grabacion->operaciones().empty());
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());

    // The lines of an invoice; a window table that does not exist is told and prints nothing.
    linea(3, 1, "B", 1, "Lineas Facturas de Compra");
    grabacion->limpiar();
    ImprimirEtiquetasDocumento(Articulos(), "Facturas de Compra", "3", 1, {1, 1}, "Etiquetas", {});
    EXPECT_EQ(lugares("Ref: ").size(), 1u);
    SolicitudEtiqueta rara = Articulos();
    rara.tabla = "Mercancias";
    Respuestas::encolar(Respuesta::Aceptar);
    grabacion->limpiar();
    ImprimirEtiquetasDocumento(rara, "Facturas de Compra", "3", 1, {1, 1}, "Etiquetas", {});
    EXPECT_TRUE(grabacion->operaciones().empty());
    EXPECT_EQ(Respuestas::textos().size(), 1);
}

TEST_F(TiradaEtiquetasTest, ADocumentRunLooksItsCodesUpAsReferencesAndStopsWhenThePrinterChanges)
{
    articulo("A", "Por referencia", 0, 1, "B");
    articulo("B", "La otra", 0, 1, "A");
    linea(7, 1, "A", 1);
    linea(7, 2, "B", 5);
    SolicitudEtiqueta s = Articulos(4);
    s.campoBusqueda = kReferenciaProveedor; // what the window showed: the codes are references all the same
    int cedidas = 0;
    ImprimirEtiquetasDocumento(s, "Albaranes de Compra", "7", 1, {1, 1}, "Etiquetas", [&] {
        ++cedidas;
        if (cedidas == 1)
            settings::SaveSetting("Etiquetas", "EtiTamañoFuente", "12"); // the options changed meanwhile
        if (cedidas == 3)
            print::SetCurrentPrinter(1); // another window chose another printer meanwhile
        return true;
    });
    QStringList descripciones;
    for (const EmpresaEtiquetas::Texto& t : textos())
        descripciones.append(t.texto);
    EXPECT_EQ(descripciones, (QStringList{"Ref: A", "Por referencia", "Ref: B", "La otra"}));
    const auto ops = grabacion->de(print::Operacion::Tipo::Texto);
    EXPECT_EQ(ops.front().fuente.tamano, 10);
    EXPECT_EQ(ops.back().fuente.tamano, 12); // the next label takes them
    EXPECT_EQ(cedidas, 3); // after a label, after the line, after the second label: then the run stops
    EXPECT_EQ(grabacion->documentosTerminados(), 1); // ended by the choice of the other printer
}
