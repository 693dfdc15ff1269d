#include "records/FichaPrueba.h"

#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/os/Reloj.h"
#include "records/TextosFicha.h"
#include "support/BloqueoEnSentencia.h"
#include "support/EmpresaPrueba.h"
#include "support/FicheroOcupado.h"
#include "support/OtraCopia.h"
#include "support/QtPrinters.h"
#include "treasury/FichasTesoreria.h"

#include <QDate>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// Today as the windows show it, read when a test asks (after the test main has set the time zone).
QString Hoy()
{
    return Formato(db::Variant(os::Hoy()));
}

struct Tipo
{
    const char* nombreDocumento;
    const char* sustantivo;
    const char* campoNumero;
    const char* campoFecha; // required, and the second order
    int contexto;
};

// The five kinds of the two windows.
const Tipo kTipos[] = {
    {"Recibos de Clientes", "recibo ", "Numero Recibo", "Vencimiento", 6002},
    {"Pagos a Proveedores", "pago ", "Numero Pago", "Vencimiento", 6005},
    {"Pagos a Dependientes", "pago ", "Numero Pago", "Vencimiento", 6007},
    {"Ingresos", "ingreso ", "Numero Ingreso", "Fecha", 6003},
    {"Gastos", "gasto ", "Numero Gasto", "Fecha", 6008},
};

fichas::DescriptorFicha Descriptor(const QString& nombre)
{
    return tesoreria::TipoRecibosPagos(nombre) || nombre.isEmpty() ? tesoreria::DescriptorRecibosPagos(nombre)
                                                                   : tesoreria::DescriptorIngresosGastos(nombre);
}

class FichasTesoreriaTest : public ::testing::Test
{
protected:
    EmpresaPrueba empresa;
};

TEST_F(FichasTesoreriaTest, EachKindTakesItsTableWordsCaptionsAndDefaults)
{
    gEstadoEmpresa = QStringLiteral("Pendiente");
    for (const Tipo& t : kTipos) {
        SCOPED_TRACE(t.nombreDocumento);
        const QString nombre = QString::fromUtf8(t.nombreDocumento);
        FichaPrueba f(Descriptor(nombre));
        const fichas::DescriptorFicha& d = f.c.descriptor();
        EXPECT_EQ(d.titulo, nombre);
        EXPECT_EQ(d.contextoAyuda, t.contexto);
        EXPECT_EQ(d.textos[1], QString::fromUtf8(t.sustantivo));
        EXPECT_EQ(d.textos[9], QString::fromUtf8(t.campoNumero));
        EXPECT_EQ(d.campo(0)->titulo, QString::fromUtf8(t.campoNumero) + u':');
        EXPECT_EQ(d.mensajeModificado,
                  QStringLiteral("El ") + t.sustantivo +
                      QStringLiteral("actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
        EXPECT_EQ(fichas::PreguntaGuardar(d.textos),
                  QStringLiteral("¿Guardar los datos del ") + t.sustantivo + "actual?");
        EXPECT_TRUE(d.barra.contains(QStringLiteral("imprimir")));
        EXPECT_EQ(d.ordenNombre, QString::fromUtf8(t.campoFecha) == QLatin1String("Fecha") ? "fecha" : "vencimiento");
        ASSERT_TRUE(f.c.CargaCorrecta());
        EXPECT_EQ(f.estado(), QStringLiteral("vacía"));

        // a new record: number 1 and today; a receipt or payment with the company's default state
        f.c.nuevo_registro();
        EXPECT_EQ(f.vista.texto(0), QStringLiteral("1"));
        const bool recibo = d.campo(3) != nullptr; // the party box
        EXPECT_EQ(f.vista.texto(recibo ? 6 : 4), Hoy());
        if (recibo) {
            EXPECT_EQ(f.vista.texto(5), Hoy());
            EXPECT_EQ(f.vista.seleccion(QStringLiteral("comEstado")), 1);
        }
        EXPECT_EQ(f.vista.texto(1), QString());
        EXPECT_TRUE(f.c.guardar_registro());
        EXPECT_EQ(empresa.contar(nombre), 1);
        // the date is required, also when only editing
        f.vista.escribir(recibo ? 6 : 4, QString());
        Respuestas::encolar(Respuesta::Aceptar);
        EXPECT_FALSE(f.c.guardar_registro());
        EXPECT_EQ(Respuestas::textos().back(), QString::fromUtf8(t.campoFecha) + ":. Campo a rellenar obligatorio.");
        EXPECT_EQ(f.estado(), QStringLiteral("edición"));
        f.c.cancelar_edicion();
        EXPECT_EQ(f.vista.texto(recibo ? 6 : 4), Hoy());
        Respuestas::limpiar();
    }
    // staff payments have no invoice link: neither box nor field
    EXPECT_EQ(tesoreria::DescriptorRecibosPagos("Pagos a Dependientes").campo(8), nullptr);
    EXPECT_EQ(tesoreria::DescriptorRecibosPagos("Pagos a Dependientes").relacionados[0].campoNombre, "Nombre");
    EXPECT_NE(tesoreria::DescriptorRecibosPagos("Pagos a Proveedores").campo(9), nullptr);
}

TEST_F(FichasTesoreriaTest, AnUnknownKindSetsNoWordsAndItsLoadFails)
{
    const fichas::DescriptorFicha d = tesoreria::DescriptorRecibosPagos(QStringLiteral("Recibos"));
    EXPECT_EQ(d.textos[1], QString());
    EXPECT_EQ(d.titulo, QString());
    EXPECT_FALSE(tesoreria::TipoRecibosPagos(QStringLiteral("recibos de clientes"))); // compared exactly
    Respuestas::encolar(Respuesta::Aceptar);                                          // the common error message
    FichaPrueba f(d);
    EXPECT_FALSE(f.c.CargaCorrecta());
    f.c.activar();
    EXPECT_EQ(f.vista.cierres, 1);
}

class RecibosTest : public FichasTesoreriaTest
{
protected:
    void SetUp() override
    {
        empresa.insertar("Clientes", {{"Codigo", int32_t(7)}, {"Razon Social", "Muñoz"}});
        Recibo(1, "2024-03-10", 10.0f);
        Recibo(2, "2024-03-05", 20.0f);
        Recibo(3, "2024-03-20", 30.0f);
    }
    void Recibo(int32_t numero, const char* vencimiento, float importe)
    {
        empresa.insertar("Recibos de Clientes", {{"Numero Recibo", numero},
                                                 {"Cliente", int32_t(7)},
                                                 {"Importe", importe},
                                                 {"Vencimiento", ValFecha(QString::fromLatin1(vencimiento))},
                                                 {"Estado", "Pendiente"}});
    }
    QStringList Importes() const
    {
        QStringList r;
        db::Recordset rs = empresa.bd().openRecordset(
            QStringLiteral("SELECT [Importe] FROM [Recibos de Clientes] ORDER BY [Numero Recibo]"),
            db::TipoRecordset::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            r << rs.field(0).texto();
        return r;
    }
};

TEST_F(RecibosTest, ARecordIsShownWithItsPartyNameAndTheAmountInTheMoneyFormat)
{
    FichaPrueba f(tesoreria::DescriptorRecibosPagos("Recibos de Clientes"));
    EXPECT_EQ(f.vista.texto(0), QStringLiteral("3")); // the last in number order
    EXPECT_EQ(f.vista.texto(1), QStringLiteral("30,00"));
    EXPECT_EQ(f.vista.texto(6), QStringLiteral("20-03-2024"));
    EXPECT_EQ(f.vista.nombres[3], QStringLiteral("Muñoz"));
    EXPECT_EQ(f.vista.seleccion(QStringLiteral("comEstado")), 1);
    f.vista.escribir(1, QStringLiteral("1234,5"));
    f.c.campo_perdio_foco(1);
    EXPECT_EQ(f.vista.texto(1), QStringLiteral("1.234,50"));
    EXPECT_TRUE(f.c.guardar_registro());
    EXPECT_EQ(Importes().last(), QStringLiteral("1234,5"));
    // the delete question names the number and the amount; deleting touches nothing else
    Respuestas::encolar(Respuesta::No);
    f.c.eliminar_registro();
    EXPECT_EQ(Respuestas::textos().back(), QStringLiteral("Confirma la eliminación del recibo \n3 - 1.234,50"));
    EXPECT_EQ(empresa.contar("Clientes"), 1);
}

TEST_F(RecibosTest, ANumberTypedInDueDateOrderShowsTheStoredRowWhichALaterSaveAlone)
{
    FichaPrueba f(tesoreria::DescriptorRecibosPagos("Recibos de Clientes"));
    f.vista.ordenCodigo = false;
    f.c.orden_nombre();
    EXPECT_EQ(f.vista.texto(0), QStringLiteral("2")); // first by due date
    f.c.nuevo_registro();
    f.vista.escribir(0, QStringLiteral("1"));
    f.c.campo_perdio_foco(0);
    EXPECT_EQ(f.estado(), QStringLiteral("consulta"));
    EXPECT_EQ(f.vista.texto(0), QStringLiteral("1"));
    EXPECT_EQ(f.vista.texto(1), QStringLiteral("10,00"));
    f.vista.escribir(1, QStringLiteral("11"));
    EXPECT_TRUE(f.c.guardar_registro());
    EXPECT_EQ(Importes(), (QStringList{"11", "20", "30"}));
    // the order shown is kept: the next by due date after receipt 1 (10 March) is receipt 3
    f.c.ir_siguiente();
    EXPECT_EQ(f.vista.texto(0), QStringLiteral("3"));
    // a search chosen in due-date order is sought by its number
    f.preguntas.elecciones.push_back(fichas::Eleccion{QStringLiteral("2"), QStringLiteral("7")});
    f.c.buscar();
    EXPECT_EQ(f.vista.texto(0), QStringLiteral("2"));
    EXPECT_EQ(f.preguntas.busquedas.back(), QStringLiteral("Recibos de Clientes|Numero Recibo|Cliente|Cliente"));
    EXPECT_FALSE(f.preguntas.listadas.back());
}

TEST_F(RecibosTest, PrintingWantsAStoredRecordAndOpensTheDialogWithTheFormatAndTheNumber)
{
    FichaPrueba f(tesoreria::DescriptorRecibosPagos("Recibos de Clientes"));
    f.c.imprimir_registro(QString()); // a table without formats: nothing
    f.c.imprimir_registro(QStringLiteral("12 - Recibo A4"));
    EXPECT_EQ(f.preguntas.impresiones, QStringList{"Recibos de Clientes|12|3|12 - Recibo A4"});
    f.c.nuevo_registro();
    Respuestas::encolar(Respuesta::Aceptar);
    f.c.imprimir_registro(QStringLiteral("12 - Recibo A4"));
    EXPECT_EQ(Respuestas::textos().back(),
              QStringLiteral("No existe ninguna recibo activa.\nDebe de guardar la recibo que se está creando."));
    EXPECT_EQ(f.preguntas.impresiones.size(), 1);
    // a changed record is asked about first; Cancel prints nothing
    f.c.cancelar_edicion();
    f.vista.escribir(7, QStringLiteral("Madrid"));
    Respuestas::encolar(Respuesta::Cancelar);
    f.c.imprimir_registro(QStringLiteral("12 - Recibo A4"));
    EXPECT_EQ(f.preguntas.impresiones.size(), 1);
    EXPECT_EQ(f.estado(), QStringLiteral("edición"));
    // the close box asks as "salir" does
    Respuestas::encolar(Respuesta::Cancelar);
    EXPECT_FALSE(f.c.puedeCerrar());
}

// Two copies of the program on one company file. A, this one, shows receipt or payment 2 of each kind of the window
// (20,00, "Pendiente", the first of invoice 5 where the kind has invoices) and its clerk edits it; B, a process of its
// own, writes that row as its own receipt window, its invoice's save or a remittance writes it, and commits before A's
// save or exactly while A's save waits for B's lock.
class ImporteYEstadoTest : public ::testing::Test
{
protected:
    void empresaNueva(const tesoreria::TipoReciboPago& t)
    {
        e.reset();
        EmpresaPrueba& empresa = e.emplace();
        empresa.insertar(t.tablaParte, {{"Codigo", 1}, {t.campoNombreParte, "Muñoz"}});
        for (int32_t n : {1, 2})
            empresa.insertar(t.tabla, {{t.campoNumero, n},
                                       {t.campoParte, 1},
                                       {"Importe", 10.0f * float(n)},
                                       {"Vencimiento", db::Variant(QDate(2024, 3, 5))},
                                       {"Lugar Libramiento", "Madrid"},
                                       {"Estado", "Pendiente"}});
        // each the one receipt of its invoice, 4 and 5
        if (t.conFactura)
            empresa.bd().execute(
                QStringLiteral("UPDATE [%1] SET [Factura]=3+[%2], [Orden]=1").arg(t.tabla, t.campoNumero));
    }

    // "field=text" of every field of the stored receipt 2.
    QStringList guardado(const tesoreria::TipoReciboPago& t) const
    {
        QStringList s;
        db::Recordset rs = e->bd().openRecordset(
            QStringLiteral("SELECT * FROM [%1] WHERE [%2]=2").arg(t.tabla, t.campoNumero), db::TipoRecordset::Snapshot);
        for (int i = 0; !rs.eof() && i < rs.fieldCount(); ++i)
            s << rs.fieldName(i) + "=" + Formato(rs.field(i));
        return s;
    }

    std::optional<EmpresaPrueba> e;
};

void TecleaImporte(FichaPrueba& f, const char* importe)
{
    f.vista.enfocar(1);
    f.vista.escribir(1, QString::fromUtf8(importe));
}

void MarcaPagado(FichaPrueba& f)
{
    f.vista.ponerSeleccion(QStringLiteral("comEstado"), 0);
    f.c.cambio();
}

// A receipt's amount and its state are one figure to a save: the clerk changes the one while B changes the other (or
// the same), and A's save is refused with the message of a field both changed, nothing written, the clerk's edit still
// on screen. A field outside them changed by the one keeps its change, and the save stores both.
TEST_F(ImporteYEstadoTest, ASaveThatChangedTheAmountOrTheStateIsRefusedWhenAnotherCopyChangedTheOther)
{
    enum class Para
    {
        Todos,
        ConFactura, // the kinds whose receipts an invoice shares out
        Clientes    // customer receipts, which a remittance sends to the bank
    };
    const struct
    {
        const char* que;
        std::function<void(FichaPrueba&)> teclear;
        const char* otra; // B's command, with the kind's <tabla>, <numero> field and its invoices' <lado>
        Para para;
        bool rechazado;
        QStringList quedan; // fields of the stored receipt afterwards
    } casos[] = {
        {"the clerk marks it paid; B's receipt window changes its amount to 35",
         MarcaPagado,
         "sql UPDATE <tabla> SET [Importe]=35 WHERE <numero>=2",
         Para::Todos,
         true,
         {"Importe=35", "Estado=Pendiente"}},
        {"the clerk marks it paid; B saves its invoice with a new total that shares out 35,00 over it",
         MarcaPagado,
         "repartir <lado> 5 05-03-2024 1 35,00",
         Para::ConFactura,
         true,
         {"Importe=35", "Estado=Pendiente"}},
        {"the clerk types 25; B's receipt window marks it paid",
         [](FichaPrueba& f) { TecleaImporte(f, "25"); },
         "sql UPDATE <tabla> SET [Estado]='Pagado' WHERE <numero>=2",
         Para::Todos,
         true,
         {"Importe=20", "Estado=Pagado"}},
        {"the clerk types 5; B's remittance puts it in the bank's file",
         [](FichaPrueba& f) { TecleaImporte(f, "5"); },
         "sql UPDATE <tabla> SET [Estado]='Remesa', [Observaciones]='Incluido en la remesa' WHERE <numero>=2",
         Para::Clientes,
         true,
         {"Importe=20", "Estado=Remesa"}},
        {"the clerk types 25; B's invoice shares out 35,00 over it",
         [](FichaPrueba& f) { TecleaImporte(f, "25"); },
         "repartir <lado> 5 05-03-2024 1 35,00",
         Para::ConFactura,
         true,
         {"Importe=35", "Estado=Pendiente"}},
        {"the clerk types 25; B changes its place of issue",
         [](FichaPrueba& f) { TecleaImporte(f, "25"); },
         "sql UPDATE <tabla> SET [Lugar Libramiento]='Toledo' WHERE <numero>=2",
         Para::Todos,
         false,
         {"Importe=25", "Estado=Pendiente", "Lugar Libramiento=Toledo"}},
        {"the clerk marks it paid; B changes its due date",
         MarcaPagado,
         "sql UPDATE <tabla> SET [Vencimiento]=#04/30/2024# WHERE <numero>=2",
         Para::Todos,
         false,
         {"Importe=20", "Estado=Pagado", "Vencimiento=30-04-2024"}},
        {"the clerk changes its place of issue; B's invoice shares out 35,00 over it",
         [](FichaPrueba& f) {
             f.vista.enfocar(7);
             f.vista.escribir(7, QStringLiteral("Toledo"));
         },
         "repartir <lado> 5 05-03-2024 1 35,00",
         Para::ConFactura,
         false,
         {"Importe=35", "Estado=Pendiente", "Lugar Libramiento=Toledo"}},
    };
    for (const char* nombre : {"Recibos de Clientes", "Pagos a Proveedores", "Pagos a Dependientes"}) {
        const tesoreria::TipoReciboPago t = *tesoreria::TipoRecibosPagos(QString::fromUtf8(nombre));
        const QString lado = t.tablaParte == u"Clientes" ? QStringLiteral("Venta") : QStringLiteral("Compra");
        for (const auto& k : casos) {
            if ((k.para == Para::ConFactura && !t.conFactura) ||
                (k.para == Para::Clientes && t.tablaParte != u"Clientes"))
                continue;
            for (const bool alEsperar : {false, true}) {
                SCOPED_TRACE(std::string(nombre) + ", " + k.que +
                             (alEsperar ? ", committed while A's save waits" : ", committed before A's save"));
                empresaNueva(t);
                FichaPrueba a(tesoreria::DescriptorRecibosPagos(t.tabla));
                ASSERT_EQ(a.vista.texto(0), QStringLiteral("2"));
                k.teclear(a);
                ASSERT_EQ(a.estado(), QStringLiteral("edición"));
                ASSERT_TRUE(a.c.terminar_edicion()); // the box's leave step first, as the save takes it
                const auto textos = a.vista.textos;
                const auto selecciones = a.vista.selecciones;

                OtraCopia otra;
                otra.orden("abrir " + e->ruta());
                otra.orden("empezar");
                otra.orden(QString::fromUtf8(k.otra)
                               .replace("<tabla>", "[" + t.tabla + "]")
                               .replace("<numero>", "[" + t.campoNumero + "]")
                               .replace("<lado>", lado));
                if (!alEsperar)
                    otra.orden("confirmar");
                const QStringList antes = guardado(t);
                if (k.rechazado)
                    Respuestas::encolar(Respuesta::Aceptar);
                {
                    ConfirmarAlEsperar confirmar(otra, e->bd().handle());
                    EXPECT_EQ(a.c.guardar_registro(), !k.rechazado);
                    EXPECT_EQ(confirmar.esperado(), alEsperar);
                }
                const QStringList despues = guardado(t);
                for (const QString& campo : k.quedan)
                    EXPECT_TRUE(despues.contains(campo))
                        << campo.toStdString() << " in " << despues.join(" | ").toStdString();
                if (!k.rechazado) {
                    NadaDicho();
                    EXPECT_EQ(a.estado(), QStringLiteral("consulta"));
                    FichaPrueba ahora(tesoreria::DescriptorRecibosPagos(t.tabla));
                    EXPECT_EQ(a.vista.textos, ahora.vista.textos) << "as a window that reads it now shows it";
                    EXPECT_EQ(a.vista.selecciones, ahora.vista.selecciones);
                    continue;
                }
                EXPECT_EQ(Respuestas::textos(),
                          QStringList{"Otro usuario u otra ventana ha cambiado o sustituido la ficha 2 de " + t.tabla +
                                      " desde que se mostró: no se ha guardado nada. Sus cambios siguen en pantalla."});
                Respuestas::limpiar();
                if (!alEsperar) {
                    EXPECT_EQ(despues, antes);
                }
                EXPECT_EQ(a.estado(), QStringLiteral("edición"));
                EXPECT_EQ(a.vista.textos, textos);
                EXPECT_EQ(a.vista.selecciones, selecciones);
            }
        }
    }
}

class BicTest : public FichasTesoreriaTest
{
protected:
    void SetUp() override
    {
        empresa.insertar("BIC", {{"NRBE", "0049"}, {"Nombre", "Santander"}, {"Bic", "BSCHESMMXXX"}});
        empresa.insertar("BIC", {{"NRBE", "2100"}, {"Nombre", "CaixaBank"}, {"Bic", "CAIXESBBXXX"}});
    }
};

TEST_F(BicTest, TheWindowSavesFindsByTextAndCreatesFromAnAskedCode)
{
    FichaPrueba f(tesoreria::DescriptorBic());
    EXPECT_EQ(f.vista.texto(0), QStringLiteral("2100"));
    // "0049" is found from its list row, compared as text
    tesoreria::ElegirFilaBic(f.c, QStringLiteral("0049"), QStringLiteral("Santander"));
    EXPECT_EQ(f.vista.texto(1), QStringLiteral("BSCHESMMXXX"));
    Respuestas::encolar(Respuesta::Aceptar);
    tesoreria::ElegirFilaBic(f.c, QStringLiteral("49"), QStringLiteral("Santander"));
    EXPECT_EQ(Respuestas::textos().back(), QStringLiteral("No se encontró la Codigos BIC 49 - Santander"));
    EXPECT_EQ(f.vista.texto(0), QStringLiteral("0049"));

    // the BIC is required, the name is not; the next code drops the zeros
    f.c.nuevo_registro();
    EXPECT_EQ(f.vista.texto(0), QStringLiteral("2101"));
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(f.c.guardar_registro());
    EXPECT_EQ(Respuestas::textos().back(), QStringLiteral("BIC:. Campo a rellenar obligatorio."));
    f.vista.escribir(0, QStringLiteral("0049"));
    f.vista.escribir(1, QStringLiteral("XXXXESMM"));
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(f.c.guardar_registro());
    EXPECT_EQ(Respuestas::textos().back(), QStringLiteral("Este código ya existe."));
    f.c.cancelar_edicion();

    // the creation from an asked code keeps four digits and refuses letters and a code that exists
    f.vista.escribir(1, QStringLiteral("BSABESBBXXX"));
    f.vista.escribir(2, QStringLiteral("Sabadell"));
    Respuestas::encolar("12a");
    Respuestas::encolar(Respuesta::Aceptar);
    Respuestas::encolar("004912");
    Respuestas::encolar(Respuesta::Aceptar);
    tesoreria::AltaPreguntadaBic(f.c);
    EXPECT_EQ(
        Respuestas::textos().mid(Respuestas::textos().size() - 4),
        (QStringList{"Introduzca el código de la nueva Codigos BIC ", "Solo se permiten códigos numéricos",
                     "Introduzca el código de la nueva Codigos BIC ", "Ya existe una Codigos BIC con ese código."}));
    EXPECT_EQ(empresa.contar("BIC"), 2);
    Respuestas::encolar("0081");
    tesoreria::AltaPreguntadaBic(f.c);
    EXPECT_EQ(empresa.contar("BIC"), 3);
    EXPECT_EQ(f.vista.texto(0), QStringLiteral("0081"));
    EXPECT_EQ(f.estado(), QStringLiteral("consulta"));
    // the file busy as the code asked is sought: nothing is created and the message says only that it is busy
    Respuestas::limpiar();
    {
        BloqueoEnSentencia bloqueo(empresa.bd().handle(), empresa.ruta(), "FROM [BIC]");
        Respuestas::encolar("0082");
        Respuestas::encolar(Respuesta::Aceptar);
        tesoreria::AltaPreguntadaBic(f.c);
        EXPECT_EQ(bloqueo.bloqueadas(), 1);
    }
    DichoOcupado({QStringLiteral("Introduzca el código de la nueva Codigos BIC ")});
    EXPECT_EQ(empresa.contar("BIC"), 3);
    EXPECT_EQ(f.vista.texto(0), QStringLiteral("0081"));

    // refresh: the first code at or after the one shown; the search lists every row at once
    empresa.bd().execute(QStringLiteral("DELETE FROM [BIC] WHERE [NRBE] = '0081'"));
    f.c.actualizar();
    EXPECT_EQ(f.vista.texto(0), QStringLiteral("2100"));
    f.c.buscar();
    EXPECT_EQ(f.preguntas.busquedas.back(), QStringLiteral("BIC|NRBE|Nombre|Nombre"));
    EXPECT_TRUE(f.preguntas.listadas.back());
}

} // namespace
