#include "EmpresaFacturas.h"

#include "calculations/TotalDocumento.h"
#include "documents/DocumentoGuardado.h"
#include "platform/ui/Respuestas.h"
#include "support/FicheroOcupado.h"

using namespace documentos;
using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// The party of a document in the editors, as its box is left and as the save finds it: its data taken whole or not at
// all, read again after a busy file, and its stored discount, when refused, leaving the document none.
//
// Customers and suppliers alike: 10 "Diez" with 5 % prompt payment, 52 "Cincuenta y dos" at "Mayor 52" paying by
// method 3 (two halves, at 0 and 30 days), 53 "Cincuenta y tres" whose record holds 150 %.
class TerceroDocumentoTest : public EmpresaFacturas
{
protected:
    struct Editor
    {
        const char* tipo;
        Lado lado;
        bool factura;
    };

    TerceroDocumentoTest()
    {
        for (const char* tabla : {"Clientes", "Proveedores"}) {
            empresa->insertar(tabla, {{"Codigo", 10}, {"Razon Social", "Diez"}, {"Descuento PP", 5.0f}});
            empresa->insertar(
                tabla,
                {{"Codigo", 52}, {"Razon Social", "Cincuenta y dos"}, {"Domicilio", "Mayor 52"}, {"Forma de Pago", 3}});
            empresa->insertar(tabla, {{"Codigo", 53}, {"Razon Social", "Cincuenta y tres"}, {"Descuento PP", 150.0f}});
        }
    }

    // The party box of `c` given `codigo` and left, the window's own check of the code having shown `nombre`.
    static void dejarTercero(ControladorDocumento& c, const QString& codigo, const QString& nombre)
    {
        c.cambiarCampo(4, codigo);
        c.ponerNombre(4, nombre);
        c.campoDejado(4);
    }
    // What the header of `c` shows of its party: its name, its payment method and the method's name, and its address
    // (a sales header's).
    static QStringList mostrado(const ControladorDocumento& c)
    {
        return {c.nombre(4), c.campo(8), c.nombre(8), c.campo(12)};
    }
    // A field of the stored header of document `numero` of `tipo`, as the editor writes it.
    QString guardado(const QString& tipo, const QString& numero, const char* campo) const
    {
        return Formato(leer("Cabecera " + tipo, db::Variant(ValLargo(numero)), campo));
    }
    // The amounts of the receipts (payments) of invoice `numero`, in their order.
    QStringList recibos(Lado lado, const QString& numero) const
    {
        const facturas::LadoFactura l = facturas::LadoFactura::De(lado);
        return filas("SELECT [Importe] FROM [" + l.tablaRecibos + "] WHERE [Factura]=? ORDER BY [" + l.claveRecibo +
                         "]",
                     {db::Variant(ValLargo(numero))});
    }
};

} // namespace

// The header's reading of party 52 meets the lock when its box is left (the window's check of the code having met it
// too, which leaves the name empty, or having read it): the busy message once, nothing of the header changed, and the
// focus kept in the party's box. The party is not taken: leaving the box again with the file free reads it whole; a
// save straight away reads it before it stores anything, or, meeting the lock again, stores nothing and says so, the
// document still on screen for the next save. In both invoice editors and a sales delivery note, the document stored
// holds the party's name, address and payment method, and an invoice the two receipts of that method.
TEST_F(TerceroDocumentoTest, APartyWhoseReadingMetABusyFileIsReadBeforeAnythingIsStoredFromIt)
{
    const Editor editores[] = {
        {"Facturas de Venta", Lado::Venta, true},
        {"Facturas de Compra", Lado::Compra, true},
        {"Albaranes de Venta", Lado::Venta, false},
    };
    enum class Luego
    {
        DejarOtraVez,
        Guardar,
        GuardarOcupado
    };
    const struct
    {
        const char* que;
        Luego luego;
    } casos[] = {
        {"the box left again", Luego::DejarOtraVez},
        {"saved straight away", Luego::Guardar},
        {"saved straight away, the lock met again", Luego::GuardarOcupado},
    };
    const QString nombre = "Cincuenta y dos";
    for (const Editor& e : editores) {
        const QString tipo = QString::fromUtf8(e.tipo);
        const bool venta = e.lado == Lado::Venta;
        const QByteArray lectura = "FROM [" + QString(venta ? "Clientes" : "Proveedores").toUtf8() + "] WHERE";
        const QStringList leido{nombre, "3", "Forma 3", venta ? "Mayor 52" : ""};
        for (const auto& caso : casos) {
            for (const QString& visto : {QString(), nombre}) {
                SCOPED_TRACE(tipo.toStdString() + ", " + caso.que + (visto.isEmpty() ? ", no name" : ", named"));
                auto c = editor(tipo, e.lado, e.factura);
                c->anadir();
                c->cambiarCampo(1, "31-01-2024");
                c->campoDejado(1);
                Respuestas::encolar(Respuesta::Aceptar);
                {
                    const auto b = BloqueoEn(*empresa, lectura.constData());
                    dejarTercero(*c, "52", visto);
                    EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
                }
                DichoOcupado();
                EXPECT_TRUE(c->campoRechazado(4));
                EXPECT_EQ(mostrado(*c), (QStringList{visto, "", "", ""}));
                lineas_prueba::EnPantalla(*c, {{"", "1", "1000", "0", "21"}});

                switch (caso.luego) {
                case Luego::DejarOtraVez:
                    // the window's check meeting the lock again or not, the header's reading names the party
                    dejarTercero(*c, "52", visto);
                    NadaDicho();
                    EXPECT_FALSE(c->campoRechazado(4));
                    EXPECT_EQ(mostrado(*c), leido);
                    break;
                case Luego::Guardar:
                    break;
                case Luego::GuardarOcupado: {
                    Respuestas::encolar(Respuesta::Aceptar);
                    {
                        const auto b = BloqueoEn(*empresa, lectura.constData());
                        EXPECT_EQ(c->guardar(), ResultadoGuardar::Fallido);
                        EXPECT_EQ(b->bloqueadas(), 1) << b->sentencias().constData();
                    }
                    DichoOcupado();
                    EXPECT_EQ(empresa->contar("Cabecera " + tipo), 0);
                    EXPECT_EQ(empresa->contar("Lineas " + tipo), 0);
                    EXPECT_EQ(c->estado(), EstadoDocumento::Anadiendo);
                    EXPECT_EQ(c->campoFoco(), 4);
                    EXPECT_EQ(c->campo(4), "52");
                    EXPECT_EQ(c->lineas().celda(1, ColPrecio), "1.000,00");
                    break;
                }
                }
                ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
                NadaDicho();
                EXPECT_EQ(mostrado(*c), leido);
                const QString numero = c->campo(0);
                EXPECT_EQ(guardado(tipo, numero, venta ? "Cliente" : "Proveedor"), "52");
                EXPECT_EQ(guardado(tipo, numero, "Forma de Pago"), "3");
                if (venta) {
                    EXPECT_EQ(guardado(tipo, numero, "Razon Social"), nombre);
                    EXPECT_EQ(guardado(tipo, numero, "Domicilio"), "Mayor 52");
                }
                if (e.factura) {
                    EXPECT_EQ(TotalDocumento(ValLargo(numero), tipo, QString(), "Total"), "1.210,00");
                    EXPECT_EQ(recibos(e.lado, numero), (QStringList{"605", "605"}));
                }
                for (const QString& tabla :
                     {"Cabecera " + tipo, "Lineas " + tipo, QStringLiteral("Recibos de Clientes"),
                      QStringLiteral("Pagos a Proveedores")})
                    empresa->bd().execute("DELETE FROM [" + tabla + "]");
            }
        }
    }
}

// A party whose stored discount is beyond 100 % gives the document no discount of its own: the box shows 0 as for a
// party with none, never the discount of the party copied before it or the document's own, and the refusal names the
// party's record. In every editor, sales and purchase: a document of party 10 (5 %), new or stored with its own 7 %,
// given party 53; saved with no further word, it stores 53 with no discount, its TOTAL the whole of its line.
TEST_F(TerceroDocumentoTest, APartyDiscountRefusedLeavesTheDocumentNone)
{
    const Editor editores[] = {
        {"Presupuestos de Venta", Lado::Venta, false}, {"Albaranes de Venta", Lado::Venta, false},
        {"Facturas de Venta", Lado::Venta, true},      {"Pedidos a Proveedores", Lado::Compra, false},
        {"Albaranes de Compra", Lado::Compra, false},  {"Facturas de Compra", Lado::Compra, true},
    };
    for (const Editor& e : editores) {
        const QString tipo = QString::fromUtf8(e.tipo);
        const bool venta = e.lado == Lado::Venta;
        const QString tercero = venta ? "Cliente" : "Proveedor";
        empresa->insertar(
            "Cabecera " + tipo,
            {{"Numero", 20}, {"Fecha", db::Variant(QDate(2024, 1, 31))}, {tercero, 10}, {"Descuento PP", 7.0f}});
        linea("Lineas " + tipo, 20, 1, {"", "1", "10", "0", "21"});
        auto c = editor(tipo, e.lado, e.factura);
        for (const bool nuevo : {false, true}) {
            SCOPED_TRACE(tipo.toStdString() + (nuevo ? ", new" : ", stored"));
            if (nuevo) {
                nuevoDe(*c, 10);
                lineas_prueba::EnPantalla(*c, {{"", "1", "10", "0", "21"}});
            }
            ASSERT_EQ(c->campo(20), nuevo ? "5,00" : "7,00");
            Respuestas::encolar(Respuesta::Aceptar);
            dejarTercero(*c, "53", "Cincuenta y tres");
            EXPECT_EQ(Respuestas::textos(), QStringList{RechazoDescuentoFicha(tercero.toLower() + " 53")});
            Respuestas::limpiar();
            EXPECT_EQ(c->campo(20), "0,00");
            EXPECT_EQ(c->campoRechazado(), 20);
            EXPECT_EQ(c->totales().importes[8], "12,10");
            ASSERT_EQ(c->guardar(), ResultadoGuardar::Guardado);
            NadaDicho();
            const QString numero = c->campo(0);
            EXPECT_EQ(numero, nuevo ? "21" : "20");
            EXPECT_EQ(guardado(tipo, numero, tercero.toUtf8().constData()), "53");
            EXPECT_EQ(guardado(tipo, numero, "Descuento PP"), "0");
            EXPECT_EQ(TotalDocumento(ValLargo(numero), tipo, QString(), "Total"), "12,10");
        }
    }
}
