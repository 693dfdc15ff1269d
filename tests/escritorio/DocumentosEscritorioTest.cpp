#include "documents/ControlesVentana.h"
#include "documents/ui/RejillaLineas.h"
#include "documents/ui/frmDocCompras.h"
#include "documents/ui/frmDocVentas.h"
#include "invoices/EmpresaFacturas.h"
#include "invoices/ui/frmFacVentas.h"
#include "platform/ui/Respuestas.h"
#include "support/Escritorio.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace documentos;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

using namespace controles_ventana;

// The document and invoice windows on a real desktop: shown, activated by the window manager, and typed into key
// by key, each key sent to the control that has the focus at that moment, as a clerk's keyboard does.
class DocumentosEscritorioTest : public EmpresaFacturas
{
protected:
    template <class V> std::unique_ptr<V> abrir(const QString& tipo, const QString& codigo = QString())
    {
        auto v = ventanaActiva<V>(tipo, codigo);
        EXPECT_TRUE(escritorio::MostrarActiva(v.get()));
        return v;
    }

    // Lets the window system deliver what the last key caused (focus changes included) before the next one.
    static void asentar()
    {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(10);
        }
    }
    static QWidget* foco()
    {
        QWidget* w = QApplication::focusWidget();
        EXPECT_NE(w, nullptr);
        return w;
    }
    static void pulsar(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(foco(), tecla, mods);
        asentar();
    }
    static void escribir(const QString& texto)
    {
        for (QChar c : texto) {
            QTest::keyClick(foco(), c.toLatin1());
            asentar();
        }
    }
    static void darFoco(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w; }, 60000));
        asentar();
    }
};

} // namespace

// The typical entry of a line, sales and purchases alike: article → price, quantity → price, price → discount →
// amount → IVA, description → quantity; each Enter moves the current cell once, whatever focus events the desktop
// sends after it. Enter on the focused "+" button adds a line.
TEST_F(DocumentosEscritorioTest, TheLineGridMovesOnWithEnterInTheOrderOfATypicalEntry)
{
    for (const char* tipo : {"Albaranes de Venta", "Albaranes de Compra"}) {
        SCOPED_TRACE(tipo);
        const bool venta = QString::fromUtf8(tipo).endsWith("Venta");
        std::unique_ptr<QWidget> v;
        if (venta)
            v = abrir<frmDocVentas>(tipo);
        else
            v = abrir<frmDocCompras>(tipo);
        pulsar(Qt::Key_D, Qt::ControlModifier);
        auto* rejilla = control<RejillaLineas>(v.get(), "gridArticulos");
        const LineasDocumento& l = static_cast<VentanaLineas*>(v.get())->controlador()->lineas();
        darFoco(rejilla);

        escribir("A1");
        pulsar(Qt::Key_Return);
        EXPECT_EQ(l.celda(1, ColDescripcion), "Tornillo");
        EXPECT_EQ(l.columna(), ColPrecio) << "article -> price";
        EXPECT_FALSE(rejilla->editor()->isVisible());

        escribir("3");
        pulsar(Qt::Key_Return);
        EXPECT_EQ(l.celda(1, ColPrecio), "3,00");
        EXPECT_EQ(l.columna(), ColDescuento) << "price -> discount";
        pulsar(Qt::Key_Return); // opens the editor on the discount
        pulsar(Qt::Key_Return);
        EXPECT_EQ(l.columna(), ColImporte) << "discount -> amount";
        pulsar(Qt::Key_Return);
        EXPECT_EQ(l.columna(), ColIVA) << "amount -> IVA";

        for (int i = 0; i < 4; ++i)
            pulsar(Qt::Key_Left);
        ASSERT_EQ(l.columna(), ColCantidad);
        escribir("2");
        pulsar(Qt::Key_Return);
        EXPECT_EQ(l.celda(1, ColCantidad), "2,00");
        EXPECT_EQ(l.columna(), ColPrecio) << "quantity -> price";

        pulsar(Qt::Key_Left);
        pulsar(Qt::Key_Left);
        ASSERT_EQ(l.columna(), ColDescripcion);
        escribir(" x");
        pulsar(Qt::Key_Return);
        EXPECT_EQ(l.celda(1, ColDescripcion), "Tornillox") << "a blank opens the editor on the text";
        EXPECT_EQ(l.columna(), ColCantidad) << "description -> quantity";

        // Enter on the focused "+" adds a line
        auto* nueva = control<QPushButton>(v.get(), "btnArtNuevo");
        if (venta) {
            for (int i = 0; i < 5; ++i)
                pulsar(Qt::Key_Right);
            ASSERT_EQ(l.columna(), ColRE);
            pulsar(Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), nueva) << "Enter on the RE column goes to the new-line button";
        } else {
            darFoco(nueva);
        }
        pulsar(Qt::Key_Return);
        EXPECT_EQ(l.filas(), 2);
        EXPECT_EQ(l.fila(), 2);
        Respuestas::encolar(Respuesta::No);
        v->close();
        asentar();
    }
}

// The close box of an invoice with unsaved changes asks the save question as "salir" does: Cancel, or Yes with
// a save refused, keeps the window with what was typed; No closes it and drops the changes.
TEST_F(DocumentosEscritorioTest, TheCloseBoxAsksAboutUnsavedChanges)
{
    guardada(Lado::Venta, 7, 1, {{"A1", "2", "10"}});
    auto v = abrir<frmFacVentas>("Facturas de Venta", "7");
    ASSERT_EQ(bdCampo(v.get(), 0)->text(), "7");
    auto* notas = control<QPlainTextEdit>(v.get(), "bdCampo_5");
    darFoco(notas);
    escribir("Fragil");
    const QString pregunta = "La Factura de Venta actual ha sufrido modificaciones. ¿Desea guardar los cambios?";

    Respuestas::encolar(Respuesta::Cancelar);
    v->close();
    asentar();
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(Respuestas::textos(), QStringList{pregunta});
    EXPECT_EQ(notas->toPlainText(), "Fragil");

    // Yes, and the save is refused (the date emptied): the window stays with the user's data
    auto* fecha = bdCampo(v.get(), 1);
    darFoco(fecha);
    fecha->clear();
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::Aceptar);
    v->close();
    asentar();
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(Respuestas::textos().back(), "Fecha:. Campo a rellenar obligatorio.");
    EXPECT_EQ(notas->toPlainText(), "Fragil");

    Respuestas::encolar(Respuesta::No);
    v->close();
    asentar();
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(leer("Cabecera Facturas de Venta", db::Variant(7), "Observaciones").texto(), "");
}

// A document window opens where a clerk starts: on the first tab, in the first header field that takes input (the
// date of a stored document, the number of a new one), never in a field of another tab.
TEST_F(DocumentosEscritorioTest, AWindowOpensInTheFirstFieldOfTheHeader)
{
    guardada(Lado::Venta, 7, 1, {{"A1", "2", "10"}});
    empresa->insertar("Cabecera Presupuestos de Venta", {{"Numero", 3}, {"Cliente", 1}});
    empresa->insertar("Cabecera Albaranes de Venta", {{"Numero", 4}, {"Cliente", 1}});
    for (const char* tipo : {"Presupuestos de Venta", "Albaranes de Venta", "Facturas de Venta"}) {
        SCOPED_TRACE(tipo);
        std::unique_ptr<QWidget> v;
        if (QString::fromUtf8(tipo).startsWith("Facturas"))
            v = abrir<frmFacVentas>(tipo);
        else
            v = abrir<frmDocVentas>(tipo);
        asentar();
        EXPECT_EQ(control<QTabWidget>(v.get(), "tabFichero")->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), bdCampo(v.get(), 1));
        pulsar(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), bdCampo(v.get(), 0));
        pulsar(Qt::Key_Escape);
        v->close();
        asentar();
    }
}

// A document typed by keys as a clerk types it, two lines with Enter through every cell, each Enter on the last cell
// proposing the empty line of the next (the new-line button in sales, F5 in purchases), and Ctrl+G there: the two
// lines typed are stored, numbered 1 and 2, and the document read again in a window of its own shows them alone.
TEST_F(DocumentosEscritorioTest, ADocumentTypedByKeysStoresTheLinesTypedAndNotTheEmptyOneProposed)
{
    articulo("A2", {{"Stock Minimo", 0.0f}}); // no stock warning while the documents take it
    for (const char* tipo : {"Albaranes de Venta", "Facturas de Venta", "Albaranes de Compra"}) {
        SCOPED_TRACE(tipo);
        const QString clase = tipo;
        const bool compra = clase.endsWith("Compra");
        auto abrirTipo = [&](const QString& codigo) -> std::unique_ptr<QWidget> {
            if (clase.startsWith("Facturas"))
                return abrir<frmFacVentas>(tipo, codigo);
            if (compra)
                return abrir<frmDocCompras>(tipo, codigo);
            return abrir<frmDocVentas>(tipo, codigo);
        };
        auto v = abrirTipo(QString());
        pulsar(Qt::Key_D, Qt::ControlModifier);
        const QString numero = bdCampo(v.get(), 0)->text();
        ASSERT_FALSE(numero.isEmpty());
        darFoco(bdCampo(v.get(), 4));
        escribir("1");
        pulsar(Qt::Key_Tab);
        auto* rejilla = control<RejillaLineas>(v.get(), "gridArticulos");
        const LineasDocumento& l = static_cast<VentanaLineas*>(v.get())->controlador()->lineas();
        darFoco(rejilla);
        for (const char* articulo : {"A1", "A2"}) {
            escribir(articulo);
            pulsar(Qt::Key_Return); // filled from the article: on to the price
            ASSERT_EQ(l.columna(), ColPrecio);
            escribir("3");
            pulsar(Qt::Key_Return);
            while (l.columna() != ColRE) {
                const int columna = l.columna();
                pulsar(Qt::Key_Return); // a cell passed, or its editor opened on its text and then closed
                if (l.columna() == columna)
                    pulsar(Qt::Key_Return);
                ASSERT_GT(l.columna(), columna);
            }
            if (compra) {
                pulsar(Qt::Key_Return);
                pulsar(Qt::Key_Return);
                pulsar(Qt::Key_F5);
            } else {
                pulsar(Qt::Key_Return);
                ASSERT_EQ(QApplication::focusWidget(), control<QPushButton>(v.get(), "btnArtNuevo"));
                pulsar(Qt::Key_Return);
            }
            ASSERT_EQ(l.columna(), ColArticulo);
        }
        ASSERT_EQ(l.filas(), 3);
        EXPECT_EQ(l.fila(), 3);
        pulsar(Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(Respuestas::textos(), QStringList());
        const QStringList guardadas = filas("SELECT [Linea], [Articulo], [Cantidad], [Precio] FROM [Lineas " + clase +
                                                "] WHERE [Numero]=? ORDER BY [Linea]",
                                            {db::Variant(ValLargo(numero))});
        EXPECT_EQ(guardadas, (QStringList{"1:A1:1:3", "2:A2:1:3"}));
        EXPECT_EQ(l.filas(), 2);
        v->close();
        asentar();

        auto leida = abrirTipo(numero);
        const LineasDocumento& otra = static_cast<VentanaLineas*>(leida.get())->controlador()->lineas();
        ASSERT_EQ(bdCampo(leida.get(), 0)->text(), numero);
        ASSERT_EQ(otra.filas(), 2);
        EXPECT_EQ(otra.celda(1, ColArticulo), "A1");
        EXPECT_EQ(otra.celda(2, ColArticulo), "A2");
        EXPECT_EQ(otra.celda(2, ColImporte), "3,00");
        leida->close();
        asentar();
    }
}
