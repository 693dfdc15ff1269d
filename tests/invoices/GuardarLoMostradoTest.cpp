#include "EmpresaFacturas.h"

#include "platform/ui/Respuestas.h"
#include "support/FicheroOcupado.h"
#include "support/OtraCopia.h"

using namespace documentos;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// Two copies of the program on one company file. A, this one, shows its stored document (the last) in the editor of
// its kind and edits it; B, another process on a connection of its own, writes the file as its own editor would, and
// commits before A's press or exactly while A's save waits for B's lock.
class GuardarLoMostradoTest : public EmpresaFacturas
{
protected:
    GuardarLoMostradoTest() { empresa->insertar("Proveedores", {{"Codigo", 2}, {"Razon Social", "Ferralla"}}); }

    // A document of party 1 with `linea`, stored by an editor of the kind: its number.
    static QString guardarNuevo(ControladorDocumento& c, const L& linea)
    {
        nuevoDe(c, 1);
        lineas_prueba::EnPantalla(c, {linea});
        EXPECT_EQ(c.guardar(), ResultadoGuardar::Guardado);
        NadaDicho();
        return c.campo(0);
    }
    // The documents of kind `e` (and its receipts) gone, then two of party 1 stored, A1 × 1 and A2 × 11: the numbers of
    // the first and of the second, the last, which an editor of the kind opens on.
    std::pair<QString, QString> dosGuardados(const QString& tipo, Lado lado, bool factura)
    {
        for (const QString& tabla : {"Cabecera " + tipo, "Lineas " + tipo, facturas::LadoFactura::De(lado).tablaRecibos})
            empresa->bd().execute("DELETE FROM [" + tabla + "]");
        auto primero = editor(tipo, lado, factura);
        const QString anterior = guardarNuevo(*primero, {"A1", "1", "10"});
        return {anterior, guardarNuevo(*primero, {"A2", "11", "2"})};
    }
};

struct Editor
{
    const char* tipo;
    Lado lado;
    bool factura;
    const char* documento; // as the refusal names it
};

const Editor kEditores[] = {
    {"Pedidos de Clientes", Lado::Venta, false, "el pedido de cliente"},
    {"Albaranes de Venta", Lado::Venta, false, "el albarán de venta"},
    {"Facturas de Venta", Lado::Venta, true, "la factura de venta"},
    {"Pedidos a Proveedores", Lado::Compra, false, "el pedido a proveedor"},
    {"Albaranes de Compra", Lado::Compra, false, "el albarán de compra"},
    {"Facturas de Compra", Lado::Compra, true, "la factura de compra"},
};

// An editor's kind, its header and line tables (in brackets) and its party's field.
struct TablasEditor
{
    QString tipo;
    QString cabecera;
    QString lineas;
    QString tercero;
};

TablasEditor Tablas(const Editor& e)
{
    const QString tipo = QString::fromUtf8(e.tipo);
    return {tipo, "[Cabecera " + tipo + "]", "[Lineas " + tipo + "]", e.lado == Lado::Venta ? "Cliente" : "Proveedor"};
}

// What B does to the document A shows.
enum class Accion
{
    Sustituido,       // deletes it and stores another party's under its number
    CabeceraCambiada, // changes its header
    LineaCambiada,    // changes one of its lines
    Eliminado,        // deletes it
    OtroCambiado      // changes only another document, `anterior`
};

// B's statements on document `n` of the kind whose tables are `cabecera` and `lineas`, its party field `tercero`.
QStringList SentenciasDeB(Accion accion, const QString& cabecera, const QString& lineas, const QString& tercero,
                          const QString& n, const QString& anterior)
{
    const QString borrar[] = {"DELETE FROM " + lineas + " WHERE [Numero]=" + n,
                              "DELETE FROM " + cabecera + " WHERE [Numero]=" + n};
    switch (accion) {
    case Accion::Sustituido:
        return {borrar[0], borrar[1],
                "INSERT INTO " + cabecera + " ([Numero], [Fecha], [" + tercero + "], [Observaciones]) VALUES (" + n +
                    ", #03/01/2024#, 2, 'de B')",
                "INSERT INTO " + lineas + " ([Numero], [Linea], [Articulo], [Cantidad], [Precio]) VALUES (" + n +
                    ", 1, 'A1', 8, 10)"};
    case Accion::CabeceraCambiada:
        return {"UPDATE " + cabecera + " SET [Observaciones]='de B' WHERE [Numero]=" + n};
    case Accion::LineaCambiada:
        return {"UPDATE " + lineas + " SET [Cantidad]=5 WHERE [Numero]=" + n};
    case Accion::Eliminado:
        return {borrar[0], borrar[1]};
    case Accion::OtroCambiado:
        return {"UPDATE " + cabecera + " SET [Observaciones]='de B' WHERE [Numero]=" + anterior};
    }
    return {};
}

} // namespace

// B deletes the document A shows and stores another party's under its number, changes its header or one of its lines,
// deletes it, or changes only another document. In all six editors, sales and purchase, A's save sees it inside its
// transaction: refused with a message that says what happened, nothing written (header, lines, stock, receipts as B
// left them), A's edit still on screen; A's cancel then reads the document as stored, and its next save stores. An
// unchanged document is stored, and A's own second save after its first stores too.
TEST_F(GuardarLoMostradoTest, ASaveWritesOverOnlyTheDocumentItsEditorShowed)
{
    for (const Editor& e : kEditores) {
        const auto [tipo, cabecera, lineas, tercero] = Tablas(e);
        const facturas::LadoFactura lf = facturas::LadoFactura::De(e.lado);
        const struct
        {
            const char* que;
            Accion accion;
            CambioAjeno cambio;
            const char* guardada;        // document `numero` as stored after A's press, "party:observations"; none
            QStringList lineasGuardadas; // its lines: "line:article:quantity"
        } casos[] = {
            {"B deletes it and stores another party's under its number", Accion::Sustituido, CambioAjeno::Cambiado,
             "2:de B", {"1:A1:8"}},
            {"B changes its header", Accion::CabeceraCambiada, CambioAjeno::Cambiado, "1:de B", {"1:A2:11"}},
            {"B changes one of its lines", Accion::LineaCambiada, CambioAjeno::Cambiado, "1:", {"1:A2:5"}},
            {"B deletes it", Accion::Eliminado, CambioAjeno::Eliminado, nullptr, {}},
            {"B changes only another document", Accion::OtroCambiado, CambioAjeno::Ninguno, "1:de A", {"1:A2:12"}},
        };
        for (const auto& c : casos) {
            for (const bool alEsperar : {false, true}) {
                SCOPED_TRACE(std::string(e.tipo) + ", " + c.que +
                             (alEsperar ? ", committed while A's save waits" : ", committed before A's press"));
                const auto [anterior, numero] = dosGuardados(tipo, e.lado, e.factura);
                const QString sqlGuardada = "SELECT [Numero], [" + tercero + "], [Observaciones] FROM " + cabecera +
                                            " WHERE [Numero]=" + numero;
                const QString sqlLineas =
                    "SELECT [Linea], [Articulo], [Cantidad] FROM " + lineas + " WHERE [Numero]=" + numero;
                // what B leaves as it was: A's save would move the stock and share out the receipts again
                const QStringList stockYRecibos = {"Articulos", lf.tablaRecibos};
                const QStringList tablas = QStringList{"Cabecera " + tipo, "Lineas " + tipo} + stockYRecibos;

                auto a = editor(tipo, e.lado, e.factura);
                ASSERT_EQ(a->campo(0), numero);
                a->cambiarCampo(5, "de A");
                lineas_prueba::EnPantalla(*a, {{"A2", "12", "2"}});
                const QString cantidad = a->lineas().celda(1, ColCantidad);

                OtraCopia otra;
                otra.orden("abrir " + empresa->ruta());
                otra.orden("empezar");
                for (const QString& sql : SentenciasDeB(c.accion, cabecera, lineas, tercero, numero, anterior))
                    otra.orden("sql " + sql);
                if (!alEsperar)
                    otra.orden("confirmar");
                const QStringList antes = volcado(tablas);
                const QStringList stockYRecibosAntes = volcado(stockYRecibos);
                const bool rechazado = c.cambio != CambioAjeno::Ninguno;
                if (rechazado)
                    Respuestas::encolar(Respuesta::Aceptar);
                {
                    ConfirmarAlEsperar confirmar(otra, empresa->bd().handle());
                    EXPECT_EQ(a->guardar(), rechazado ? ResultadoGuardar::Rechazado : ResultadoGuardar::Guardado);
                    EXPECT_EQ(confirmar.esperado(), alEsperar);
                }
                EXPECT_EQ(filas(sqlGuardada),
                          c.guardada ? QStringList{numero + ":" + QString::fromUtf8(c.guardada)} : QStringList());
                EXPECT_EQ(filas(sqlLineas), c.lineasGuardadas);
                if (!rechazado) {
                    NadaDicho();
                    EXPECT_EQ(a->estado(), EstadoDocumento::Mostrando);
                    a->cambiarCampo(5, "de A otra vez");
                    EXPECT_EQ(a->guardar(), ResultadoGuardar::Guardado);
                    NadaDicho();
                    EXPECT_EQ(filas(sqlGuardada), QStringList{numero + ":1:de A otra vez"});
                    continue;
                }
                const QString hecho = c.cambio == CambioAjeno::Eliminado ? "eliminado" : "cambiado o sustituido";
                EXPECT_EQ(Respuestas::textos(),
                          QStringList{"Otro usuario u otra ventana ha " + hecho + " " + QString::fromUtf8(e.documento) +
                                      " nº " + numero +
                                      " desde que se mostró: no se ha guardado nada. Sus cambios siguen en pantalla."});
                Respuestas::limpiar();
                EXPECT_EQ(volcado(stockYRecibos), stockYRecibosAntes);
                if (!alEsperar) {
                    EXPECT_EQ(volcado(tablas), antes);
                }
                EXPECT_EQ(a->estado(), EstadoDocumento::Modificado);
                EXPECT_EQ(a->campo(5), "de A");
                EXPECT_EQ(a->lineas().celda(1, ColCantidad), cantidad);

                // the document as stored now (gone: the one before it), read by A's cancel, is A's to change
                a->cancelar();
                NadaDicho();
                EXPECT_EQ(a->estado(), EstadoDocumento::Mostrando);
                const QString mostrado = c.cambio == CambioAjeno::Eliminado ? anterior : numero;
                EXPECT_EQ(a->campo(0), mostrado);
                a->cambiarCampo(5, "revisado");
                EXPECT_EQ(a->guardar(), ResultadoGuardar::Guardado);
                NadaDicho();
                EXPECT_EQ(leer("Cabecera " + tipo, db::Variant(ValLargo(mostrado)), "Observaciones").texto(),
                          "revisado");
            }
        }
    }
}

// A deletion takes only the document its editor showed, as it was shown. B deletes it and stores another party's under
// its number, or changes it: in all six editors A's deletion deletes nothing (header, lines, stock and receipts as B
// left them), says so and shows the document as stored now. B deletes it: nothing is left to delete, and the editor
// shows the one before it. B changes only another document: A's deletion deletes the one shown.
TEST_F(GuardarLoMostradoTest, ADeletionTakesOnlyTheDocumentItsEditorShowed)
{
    for (const Editor& e : kEditores) {
        const auto [tipo, cabecera, lineas, tercero] = Tablas(e);
        const facturas::LadoFactura lf = facturas::LadoFactura::De(e.lado);
        const struct
        {
            const char* que;
            Accion accion;
            CambioAjeno cambio;
        } casos[] = {
            {"B deletes it and stores another party's under its number", Accion::Sustituido, CambioAjeno::Cambiado},
            {"B changes one of its lines", Accion::LineaCambiada, CambioAjeno::Cambiado},
            {"B deletes it", Accion::Eliminado, CambioAjeno::Eliminado},
            {"B changes only another document", Accion::OtroCambiado, CambioAjeno::Ninguno},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(e.tipo) + ", " + c.que);
            const auto [anterior, numero] = dosGuardados(tipo, e.lado, e.factura);
            const QStringList tablas =
                QStringList{"Cabecera " + tipo, "Lineas " + tipo} + QStringList{"Articulos", lf.tablaRecibos};
            auto a = editor(tipo, e.lado, e.factura);
            ASSERT_EQ(a->campo(0), numero);
            {
                OtraCopia otra;
                otra.orden("abrir " + empresa->ruta());
                for (const QString& sql : SentenciasDeB(c.accion, cabecera, lineas, tercero, numero, anterior))
                    otra.orden("sql " + sql);
            }
            const QStringList antes = volcado(tablas);
            Respuestas::encolar(Respuesta::Si);   // the deletion's question
            if (e.factura)
                Respuestas::encolar(Respuesta::Si); // and its receipts
            if (c.cambio == CambioAjeno::Cambiado)
                Respuestas::encolar(Respuesta::Aceptar);
            a->eliminar();
            const QStringList textos = Respuestas::textos();
            Respuestas::limpiar();
            EXPECT_EQ(a->estado(), EstadoDocumento::Mostrando);
            if (c.cambio == CambioAjeno::Ninguno) {
                EXPECT_EQ(filas("SELECT [Numero] FROM " + cabecera + " WHERE [Numero]=" + numero), QStringList());
                EXPECT_EQ(a->campo(0), anterior);
                continue;
            }
            EXPECT_EQ(volcado(tablas), antes);
            if (c.cambio == CambioAjeno::Eliminado) {
                EXPECT_EQ(a->campo(0), anterior);
                continue;
            }
            ASSERT_FALSE(textos.isEmpty());
            EXPECT_EQ(textos.back(), "Otro usuario u otra ventana ha cambiado o sustituido " +
                                         QString::fromUtf8(e.documento) + " nº " + numero +
                                         " desde que se mostró: no se ha eliminado nada. Se muestra como está ahora.");
            EXPECT_EQ(a->campo(0), numero);
            EXPECT_EQ(a->lineas().celda(1, ColArticulo), filas("SELECT [Articulo] FROM " + lineas + " WHERE [Numero]=" +
                                                               numero + " AND [Linea]=1")
                                                             .value(0));
        }
    }
}
