#include "DisenadorPrueba.h"

#include "platform/ui/Respuestas.h"
#include "support/BloqueoEnSentencia.h"
#include "support/OtraCopia.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using dlg::Respuesta;
using dlg::Respuestas;
using namespace formatos;

namespace {

const QString kPregunta = QStringLiteral("El formato actual ha sufrido modificaciones. ¿Desea guardar los cambios?");

QString Estado(const fichas::ControladorFicha& c)
{
    if (c.Anadiendo())
        return QStringLiteral("alta");
    if (c.Modificado())
        return QStringLiteral("edición");
    return c.HayRegistros() ? QStringLiteral("consulta") : QStringLiteral("vacía");
}

// A trigger of the file that refuses a statement: the database refuses a value, as a full disk or a lock would.
void Disparador(db::Database& bd, const QString& sql)
{
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(bd.handle(), sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << error;
}

TEST(DisenadorFormatos, NewProposesTheNextCodeAndRefusesAnExistingOneOrAnEmptyDescription)
{
    {
        DisenadorPrueba d;
        d.c.cargar();
        EXPECT_EQ(Estado(d.c), QStringLiteral("vacía"));
        EXPECT_FALSE(d.vista.boton("guardar"));
        EXPECT_TRUE(d.vista.boton("añadir"));
        EXPECT_FALSE(d.vista.habilitada(1));
        d.c.nuevo_registro();
        EXPECT_EQ(d.vista.texto(0), QStringLiteral("1"));
        EXPECT_TRUE(d.vista.habilitada(1));
        EXPECT_EQ(d.vista.seleccion(QStringLiteral("comFichero")), 0);
    }
    DisenadorPrueba d;
    for (int32_t codigo : {1, 2, 7})
        d.formato(codigo, QStringLiteral("Formato %1").arg(codigo));
    d.c.cargar();
    EXPECT_EQ(d.vista.texto(0), QStringLiteral("1")); // the window opens on the first format
    d.c.nuevo_registro();
    EXPECT_EQ(d.vista.texto(0), QStringLiteral("8"));
    EXPECT_EQ(d.vista.foco, 0);

    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(d.c.guardar_registro());
    EXPECT_EQ(Respuestas::textos().last(), QStringLiteral("Descripción:. Campo a rellenar obligatorio."));
    EXPECT_EQ(d.vista.foco, 1);

    d.vista.escribir(0, QStringLiteral("2"));
    d.vista.escribir(1, QStringLiteral("Otro"));
    d.modelo.seccion(SecCabecera).ponerFilas({Elemento("Numero")});
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(d.c.guardar_registro());
    EXPECT_EQ(Respuestas::textos().last(), QStringLiteral("Este código ya existe."));
    EXPECT_EQ(d.vista.texto(0), QStringLiteral("8"));
    EXPECT_EQ(Estado(d.c), QStringLiteral("alta"));
    EXPECT_EQ(d.campoFormato(2, "Descripcion").texto(), QStringLiteral("Formato 2"));
    EXPECT_EQ(d.elementos(2, "Cabecera"), QStringList());
    EXPECT_EQ(d.codigos(), (QStringList{"1", "2", "7"}));
}

TEST(DisenadorFormatos, CancelGoesBackToTheFormatShownBeforeOrToTheEmptyWindow)
{
    DisenadorPrueba d;
    d.formato(1, QStringLiteral("Uno"), QStringLiteral("Facturas de Venta"), {"Numero"});
    d.formato(2, QStringLiteral("Dos"), QStringLiteral("Facturas de Venta"), {"Fecha", "Total"});
    d.c.cargar();
    d.c.ir_siguiente();
    d.c.nuevo_registro();
    d.vista.escribir(1, QStringLiteral("Nuevo"));
    d.c.cancelar_edicion();
    EXPECT_EQ(d.vista.texto(0), QStringLiteral("2"));
    EXPECT_EQ(d.modelo.seccion(SecCabecera).filas(), 2);
    EXPECT_EQ(Estado(d.c), QStringLiteral("consulta"));
    // a change dropped shows the stored format again
    d.vista.escribir(1, QStringLiteral("Cambiado"));
    d.modelo.seccion(SecCabecera).eliminar_linea();
    d.c.cancelar_edicion();
    EXPECT_EQ(d.vista.texto(1), QStringLiteral("Dos"));
    EXPECT_EQ(d.modelo.seccion(SecCabecera).celda(1, ColCampo), QStringLiteral("Fecha"));

    DisenadorPrueba vacia;
    vacia.c.cargar();
    vacia.c.nuevo_registro();
    vacia.modelo.seccion(SecPie).ponerFilas({Elemento("Total")});
    vacia.c.cancelar_edicion();
    EXPECT_EQ(Estado(vacia.c), QStringLiteral("vacía"));
    EXPECT_FALSE(vacia.vista.habilitada(1));
    EXPECT_TRUE(vacia.vista.boton("añadir"));
    EXPECT_EQ(vacia.modelo.seccion(SecPie).celda(1, ColCampo), QString());
}

// Cancel keeps the changes and both flags; Yes with a save that is refused stops the command; No drops them.
TEST(DisenadorFormatos, TheSaveQuestionGoesOnOnlyWhenTheChangesAreStoredOrDropped)
{
    DisenadorPrueba d;
    d.formato(1, QStringLiteral("Uno"));
    d.formato(2, QStringLiteral("Dos"));
    d.c.cargar();
    d.vista.escribir(1, QStringLiteral("Uno cambiado"));
    Respuestas::encolar(Respuesta::Cancelar);
    d.c.ir_siguiente();
    EXPECT_EQ(Respuestas::textos().last(), kPregunta);
    EXPECT_EQ(d.vista.texto(0), QStringLiteral("1"));
    EXPECT_EQ(d.vista.texto(1), QStringLiteral("Uno cambiado"));
    EXPECT_EQ(Estado(d.c), QStringLiteral("edición"));

    d.vista.escribir(1, QString());
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::Aceptar);
    d.c.ir_siguiente();
    EXPECT_EQ(Respuestas::textos().last(), QStringLiteral("Descripción:. Campo a rellenar obligatorio."));
    EXPECT_EQ(d.vista.texto(0), QStringLiteral("1"));
    EXPECT_EQ(Estado(d.c), QStringLiteral("edición"));

    Respuestas::encolar(Respuesta::Cancelar);
    d.c.nuevo_registro(); // asks too
    EXPECT_EQ(Respuestas::textos().last(), kPregunta);
    EXPECT_EQ(Estado(d.c), QStringLiteral("edición"));

    // a new format whose code is taken: Yes says so and the window stays new
    d.c.cancelar_edicion();
    d.c.nuevo_registro();
    d.vista.escribir(0, QStringLiteral("2"));
    d.vista.escribir(1, QStringLiteral("Tercero"));
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::Aceptar);
    d.c.ir_primero();
    EXPECT_EQ(Respuestas::textos().last(), QStringLiteral("Este código ya existe."));
    EXPECT_EQ(Estado(d.c), QStringLiteral("alta"));
    // the close box asks as the exit command does
    Respuestas::encolar(Respuesta::Cancelar);
    EXPECT_FALSE(d.c.puedeCerrar());
    EXPECT_EQ(Estado(d.c), QStringLiteral("alta"));

    Respuestas::encolar(Respuesta::No);
    d.c.ir_ultimo();
    EXPECT_EQ(d.vista.texto(0), QStringLiteral("2"));
    EXPECT_EQ(d.codigos(), (QStringList{"1", "2"}));
    EXPECT_EQ(d.campoFormato(1, "Descripcion").texto(), QStringLiteral("Uno"));
}

TEST(DisenadorFormatos, DeleteRemovesTheFormatWithItsElementsAndShowsANeighbour)
{
    DisenadorPrueba d;
    for (int32_t codigo : {1, 2, 3})
        d.formato(codigo, QStringLiteral("F%1").arg(codigo), QStringLiteral("Facturas de Venta"), {"Numero", "Fecha"});
    d.c.cargar();
    Respuestas::encolar(Respuesta::Si);
    d.c.eliminar_registro();
    EXPECT_EQ(Respuestas::textos().last(), QStringLiteral("Confirma la eliminación del formato \n1 - F1"));
    EXPECT_EQ(d.vista.texto(0), QStringLiteral("2"));
    EXPECT_EQ(d.elementos(1, "Cabecera"), QStringList());
    EXPECT_EQ(d.elementos(2, "Cabecera").size(), 2);
    for (int i = 0; i < 2; ++i) {
        Respuestas::encolar(Respuesta::Si);
        d.c.eliminar_registro();
    }
    EXPECT_EQ(Estado(d.c), QStringLiteral("vacía"));
    EXPECT_EQ(d.codigos(), QStringList());
    EXPECT_EQ(d.empresa.contar(kTablaCampos), 0);
    EXPECT_FALSE(d.vista.habilitada(1));
    EXPECT_TRUE(d.vista.boton("añadir"));
    EXPECT_TRUE(d.vista.boton("ayuda"));
    EXPECT_TRUE(d.vista.boton("salir"));
    EXPECT_FALSE(d.vista.boton("eliminar"));
}

TEST(DisenadorFormatos, DuplicateStoresWhatIsShownUnderANewNumericCodeThatIsFree)
{
    DisenadorPrueba d;
    d.formato(1, QStringLiteral("Zeta"), QStringLiteral("Facturas de Venta"), {"Numero", "Fecha"});
    d.formato(2, QStringLiteral("Alfa"));
    d.c.cargar();
    // unsaved changes go into the copy only
    d.vista.escribir(1, QStringLiteral("Zeta copia"));
    d.modelo.seccion(SecPie).ponerFilas({Elemento("Total", {{ColTamano, "14"}})});
    Respuestas::encolar(QStringLiteral("12a"));
    Respuestas::encolar(Respuesta::Aceptar);
    Respuestas::encolar(QStringLiteral("1234567"));
    duplicar_registro(d.c, d.modelo);
    EXPECT_EQ(Respuestas::textos(),
              (QStringList{"Introduzca el código del nuevo formato", "Solo se permiten códigos numéricos",
                           "Introduzca el código del nuevo formato"}));
    EXPECT_EQ(Respuestas::mostrados().front().inicial, QStringLiteral("3"));
    EXPECT_EQ(d.codigos(), (QStringList{"1", "2", "1234567"}));
    EXPECT_EQ(d.vista.texto(0), QStringLiteral("1234567"));
    EXPECT_EQ(Estado(d.c), QStringLiteral("consulta"));
    EXPECT_EQ(d.campoFormato(1234567, "Descripcion").texto(), QStringLiteral("Zeta copia"));
    EXPECT_EQ(d.elementos(1234567, "Cabecera"), (QStringList{"1|Numero", "2|Fecha"}));
    EXPECT_EQ(d.elementos(1234567, "Pie", {"Campo", "Tamaño"}), QStringList{"1|Total|14"});
    EXPECT_EQ(d.campoFormato(1, "Descripcion").texto(), QStringLiteral("Zeta"));
    EXPECT_EQ(d.elementos(1, "Pie"), QStringList());

    // an empty answer or Cancel does nothing; an existing code, under the order by name, neither
    Respuestas::limpiar();
    Respuestas::encolar(QString());
    duplicar_registro(d.c, d.modelo);
    Respuestas::encolar(Respuesta::Cancelar);
    duplicar_registro(d.c, d.modelo);
    d.vista.pulsarOrden(false);
    d.c.orden_nombre();
    EXPECT_EQ(d.vista.texto(1), QStringLiteral("Alfa"));
    d.vista.escribir(1, QStringLiteral("Alfa cambiada"));
    Respuestas::encolar(QStringLiteral("1"));
    Respuestas::encolar(Respuesta::Aceptar);
    duplicar_registro(d.c, d.modelo);
    EXPECT_EQ(Respuestas::textos().last(), QStringLiteral("Ya existe un formato con ese código."));
    EXPECT_EQ(d.codigos(), (QStringList{"1", "2", "1234567"}));
    EXPECT_EQ(d.campoFormato(1, "Descripcion").texto(), QStringLiteral("Zeta"));
    EXPECT_EQ(d.campoFormato(2, "Descripcion").texto(), QStringLiteral("Alfa"));
    EXPECT_EQ(d.vista.texto(0), QStringLiteral("2"));
    EXPECT_EQ(Estado(d.c), QStringLiteral("edición"));
}

// A stored format of a kind the list has no entry for keeps its kind when it is saved or duplicated.
TEST(DisenadorFormatos, AKindTheListDoesNotOfferIsKeptBySaveAndDuplicate)
{
    DisenadorPrueba d;
    d.formato(1, QStringLiteral("Proforma"), QStringLiteral("Facturas ProForma"), {"Numero"});
    d.c.cargar();
    EXPECT_EQ(d.vista.seleccion(QStringLiteral("comFichero")), -1);
    EXPECT_EQ(d.modelo.entradas(Editor::Campo).first(), QStringLiteral("Numero"));
    d.vista.escribir(1, QStringLiteral("Proforma A4"));
    ASSERT_TRUE(d.c.guardar_registro());
    EXPECT_EQ(d.campoFormato(1, "Fichero").texto(), QStringLiteral("Facturas ProForma"));
    Respuestas::encolar(QStringLiteral("2"));
    duplicar_registro(d.c, d.modelo);
    EXPECT_EQ(d.campoFormato(2, "Fichero").texto(), QStringLiteral("Facturas ProForma"));
    EXPECT_EQ(d.elementos(2, "Cabecera"), QStringList{"1|Numero"});
}

// The row and its three sections are one save: the first element the file refuses rolls it all back, the error
// is told, and the window keeps what was typed and its state.
TEST(DisenadorFormatos, AnElementTheFileRefusesLeavesTheFormatAsStoredAndTheWindowAsTyped)
{
    DisenadorPrueba d;
    d.formato(1, QStringLiteral("Original"), QStringLiteral("Facturas de Venta"), {"Numero", "Fecha", "Total"});
    Disparador(d.empresa.bd(), QStringLiteral("CREATE TRIGGER tercero BEFORE INSERT ON [Campos Impresion Documentos] "
                                              "WHEN NEW.Linea = 3 BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
    d.c.cargar();
    d.vista.escribir(1, QStringLiteral("Cambiada"));
    d.modelo.seccion(SecCabecera).ponerCelda(1, ColCampo, QStringLiteral("Nombre Empresa"));
    d.modelo.seccion(SecPie).ponerFilas({Elemento("Suma")});
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(d.c.guardar_registro());
    EXPECT_EQ(Respuestas::mostrados().size(), 1);
    EXPECT_EQ(d.campoFormato(1, "Descripcion").texto(), QStringLiteral("Original"));
    EXPECT_EQ(d.elementos(1, "Cabecera"), (QStringList{"1|Numero", "2|Fecha", "3|Total"}));
    EXPECT_EQ(d.elementos(1, "Pie"), QStringList());
    EXPECT_EQ(Estado(d.c), QStringLiteral("edición"));
    EXPECT_EQ(d.vista.texto(1), QStringLiteral("Cambiada"));
    EXPECT_EQ(d.modelo.seccion(SecCabecera).celda(1, ColCampo), QStringLiteral("Nombre Empresa"));
    EXPECT_EQ(d.modelo.seccion(SecPie).celda(1, ColCampo), QStringLiteral("Suma"));
    // dropping the change shows what is stored, not what the refused save had written
    d.c.cancelar_edicion();
    EXPECT_EQ(d.vista.texto(1), QStringLiteral("Original"));
    EXPECT_EQ(d.modelo.seccion(SecCabecera).celda(1, ColCampo), QStringLiteral("Numero"));

    // a new format and a duplicate are refused whole as well
    d.c.nuevo_registro();
    d.vista.escribir(1, QStringLiteral("Nueva"));
    d.modelo.seccion(SecDetalle).ponerFilas({Elemento("Articulo"), Elemento("Cantidad"), Elemento("Precio")});
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(d.c.guardar_registro());
    EXPECT_EQ(d.codigos(), QStringList{"1"});
    EXPECT_EQ(d.empresa.contar(kTablaCampos), 3);
    EXPECT_EQ(Estado(d.c), QStringLiteral("alta"));
    EXPECT_EQ(d.vista.texto(0), QStringLiteral("2"));
    d.c.cancelar_edicion();
    Respuestas::encolar(QStringLiteral("5"));
    Respuestas::encolar(Respuesta::Aceptar);
    duplicar_registro(d.c, d.modelo);
    EXPECT_EQ(d.codigos(), QStringList{"1"});
    EXPECT_EQ(d.vista.texto(0), QStringLiteral("1"));
    EXPECT_EQ(Estado(d.c), QStringLiteral("consulta"));

    // a delete refused leaves the elements and the row, and the format on screen
    Disparador(d.empresa.bd(), QStringLiteral("CREATE TRIGGER fila BEFORE DELETE ON [Formatos Impresion Documentos] "
                                              "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::Aceptar);
    d.c.eliminar_registro();
    EXPECT_EQ(d.codigos(), QStringList{"1"});
    EXPECT_EQ(d.empresa.contar(kTablaCampos), 3);
    EXPECT_EQ(d.vista.texto(1), QStringLiteral("Original"));
    EXPECT_TRUE(d.c.HayRegistros());
}

TEST(DisenadorFormatos, ASizeThatIsNoByteStopsTheSaveNamingItsSectionAndRow)
{
    DisenadorPrueba d;
    d.formato(1, QStringLiteral("Original"), QStringLiteral("Facturas de Venta"), {"Numero"});
    d.c.cargar();
    d.modelo.seccion(SecPie).ponerFilas(
        {Elemento("Suma", {{ColTamano, "255"}}), Elemento(""), Elemento("Total", {{ColTamano, "300"}})});
    d.c.cambio();
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(d.c.guardar_registro());
    EXPECT_EQ(Respuestas::textos().last(),
              QStringLiteral("Sección Pie, fila 3: el tamaño debe ser un número de 0 a 255."));
    EXPECT_EQ(d.vista.pestana, SecPie);
    EXPECT_EQ(d.modelo.seccion(SecPie).fila(), 3);
    EXPECT_EQ(d.modelo.seccion(SecPie).columna(), ColTamano);
    EXPECT_EQ(d.elementos(1, "Pie"), QStringList());
    EXPECT_EQ(Estado(d.c), QStringLiteral("edición"));
    // a row without a field is not stored, so its size is not checked; a text is refused like 300
    d.modelo.seccion(SecPie).ponerFilas({Elemento("", {{ColTamano, "x"}}), Elemento("Total", {{ColTamano, "9,6"}})});
    EXPECT_TRUE(d.c.guardar_registro());
    EXPECT_EQ(d.elementos(1, "Pie", {"Campo", "Tamaño"}), QStringList{"1|Total|10"});
    d.modelo.seccion(SecCabecera).ponerCelda(1, ColTamano, QStringLiteral("grande"));
    d.c.cambio();
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(d.c.guardar_registro());
    EXPECT_EQ(Respuestas::textos().last(),
              QStringLiteral("Sección Cabecera, fila 1: el tamaño debe ser un número de 0 a 255."));
}

// The switches of the kind follow the stored format; a kind chosen while editing only enables the invoice box,
// whose tick is stored only while it is enabled.
TEST(DisenadorFormatos, TheKindsSwitchesFollowTheStoredFormatAndTheInvoiceBoxIsStoredOnlyForInvoices)
{
    DisenadorPrueba d;
    d.formato(1, QStringLiteral("Ticket"), QStringLiteral("Tickets de Venta"));
    d.formato(2, QStringLiteral("Factura"), QStringLiteral("Facturas de Compra"));
    d.formato(3, QStringLiteral("Gasto"), QStringLiteral("Gastos"));
    d.empresa.bd().execute(QStringLiteral("UPDATE [Formatos Impresion Documentos] SET [Detalle]=-1, [Ticket]=-1 "
                                          "WHERE [Codigo]=2"));
    d.c.cargar();
    EXPECT_TRUE(d.vista.habilitada(9));
    EXPECT_FALSE(d.vista.controles[QStringLiteral("chkDetalle")]);
    d.c.ir_siguiente();
    EXPECT_FALSE(d.vista.habilitada(9));
    EXPECT_TRUE(d.vista.controles[QStringLiteral("chkDetalle")]);
    EXPECT_TRUE(d.vista.marcada(QStringLiteral("chkDetalle")));
    EXPECT_TRUE(d.vista.pestanas[SecPie]);
    // a ticket format: the page sizes off with their captions and units, the positions in characters
    EXPECT_FALSE(d.vista.habilitada(2));
    EXPECT_FALSE(d.vista.controles[QStringLiteral("etiCampo_5")]);
    EXPECT_FALSE(d.vista.controles[QStringLiteral("etiCampo_6")]);
    EXPECT_TRUE(d.modelo.ticket());
    EXPECT_EQ(d.modelo.tituloColumna(ColVertical), QStringLiteral("Linea"));

    d.vista.ponerSeleccion(QStringLiteral("comFichero"), int(TiposFormato().indexOf("Albaranes de Compra")));
    comFichero_Click(d.vista, d.modelo, QStringLiteral("Albaranes de Compra"));
    d.c.cambio();
    EXPECT_FALSE(d.vista.controles[QStringLiteral("chkDetalle")]);
    EXPECT_TRUE(d.vista.marcada(QStringLiteral("chkDetalle")));
    ASSERT_TRUE(d.c.guardar_registro());
    EXPECT_FALSE(d.campoFormato(2, "Detalle").toBool());
    EXPECT_FALSE(d.vista.marcada(QStringLiteral("chkDetalle")));

    d.c.ir_siguiente();
    EXPECT_FALSE(d.vista.pestanas[SecDetalle]);
    EXPECT_FALSE(d.vista.pestanas[SecPie]);
    EXPECT_TRUE(d.vista.habilitada(2));
    EXPECT_EQ(d.modelo.tituloColumna(ColVertical), QStringLiteral("Vertical"));
    d.c.ir_primero();
    EXPECT_TRUE(d.vista.pestanas[SecPie]);
}

} // namespace

namespace {

// The code of an existing format typed into a new one shows that format, whatever the order; the page sizes are
// shown again as numbers on leaving; the search finds the format chosen by its code.
TEST(DisenadorFormatos, AnExistingCodeTypedShowsItsFormatAndTheSizesAreReformattedOnLeaving)
{
    DisenadorPrueba d;
    d.formato(1, QStringLiteral("Zeta"));
    d.formato(2, QStringLiteral("Alfa"), QStringLiteral("Albaranes de Venta"), {"Numero"});
    d.c.cargar();
    d.vista.pulsarOrden(false);
    d.c.orden_nombre();
    d.c.nuevo_registro();
    d.vista.escribir(0, QStringLiteral("2"));
    d.c.campo_perdio_foco(0);
    EXPECT_EQ(Estado(d.c), QStringLiteral("consulta"));
    EXPECT_EQ(d.vista.texto(1), QStringLiteral("Alfa"));
    EXPECT_EQ(d.modelo.seccion(SecCabecera).celda(1, ColCampo), QStringLiteral("Numero"));

    const std::pair<const char*, const char*> medidas[] = {
        {"21", "21"}, {"20,50", "20,5"}, {"", ""}, {"1500", "1.500"}};
    for (const auto& [escrito, mostrado] : medidas) {
        d.vista.escribir(2, QString::fromUtf8(escrito));
        d.c.campo_perdio_foco(2);
        EXPECT_EQ(d.vista.texto(2), QString::fromUtf8(mostrado)) << escrito;
    }
    d.c.cancelar_edicion();

    d.preguntas.elecciones.push_back(fichas::Eleccion{QStringLiteral("1"), QStringLiteral("Zeta")});
    d.c.buscar();
    EXPECT_EQ(d.preguntas.busquedas.last(),
              QStringLiteral("Formatos Impresion Documentos|Codigo|Descripcion|Descripcion"));
    EXPECT_TRUE(d.preguntas.listadas.last());
    EXPECT_EQ(d.vista.texto(0), QStringLiteral("1"));
}

} // namespace

namespace {

const char* const kLecturaSecciones = "SELECT * FROM [Campos Impresion Documentos]";

} // namespace

// A busy file as a format just saved is shown again (a new one, a change): its sections are read once more, and
// while the file is still busy the grids keep what was saved, without a word, for that is what the format stores.
// A change saved then keeps the elements, and nothing is stored twice.
TEST(DisenadorFormatos, AFormatSavedWhileTheFileIsBusyShowsWhatItStores)
{
    struct Caso
    {
        const char* nombre;
        bool nuevo;
        int veces; // the readings of the sections that meet the lock
    };
    for (const Caso caso : {Caso{"a new format, busy once", true, 1}, Caso{"a new format, busy twice", true, 2},
                            Caso{"a change, busy twice", false, 2}}) {
        SCOPED_TRACE(caso.nombre);
        DisenadorPrueba d;
        d.formato(1, QStringLiteral("Original"), QStringLiteral("Facturas de Venta"), {"Numero", "Fecha"});
        d.c.cargar();
        if (caso.nuevo) {
            d.c.nuevo_registro();
            d.vista.escribir(1, QStringLiteral("Nueva"));
        } else {
            d.vista.escribir(1, QStringLiteral("Cambiada"));
        }
        d.modelo.seccion(SecDetalle).ponerFilas({Elemento("Articulo"), Elemento("Cantidad")});
        const int32_t codigo = caso.nuevo ? 2 : 1;
        {
            BloqueoEnSentencia bloqueo(d.empresa.bd().handle(), d.empresa.ruta(), kLecturaSecciones, 1, caso.veces);
            EXPECT_TRUE(d.c.guardar_registro());
            EXPECT_EQ(bloqueo.bloqueadas(), caso.veces) << bloqueo.sentencias().constData();
        }
        EXPECT_EQ(Respuestas::textos(), QStringList());
        EXPECT_EQ(Estado(d.c), QStringLiteral("consulta"));
        EXPECT_EQ(d.vista.texto(0), QString::number(codigo));
        EXPECT_EQ(d.modelo.seccion(SecDetalle).filas(), 2);
        EXPECT_EQ(d.modelo.seccion(SecDetalle).celda(2, ColCampo), QStringLiteral("Cantidad"));
        EXPECT_EQ(d.modelo.seccion(SecCabecera).celda(1, ColCampo), caso.nuevo ? QString() : QStringLiteral("Numero"));

        // the user goes on: a change saved keeps the elements, and nothing is stored twice
        d.vista.escribir(1, QStringLiteral("Otra vez"));
        EXPECT_TRUE(d.c.guardar_registro());
        EXPECT_EQ(d.campoFormato(codigo, "Descripcion").texto(), QStringLiteral("Otra vez"));
        EXPECT_EQ(d.codigos(), caso.nuevo ? (QStringList{"1", "2"}) : QStringList{"1"});
        EXPECT_EQ(d.elementos(codigo, "Detalle"), (QStringList{"1|Articulo", "2|Cantidad"}));
        EXPECT_EQ(d.elementos(1, "Cabecera"), (QStringList{"1|Numero", "2|Fecha"}));
        EXPECT_EQ(d.empresa.contar(kTablaCampos), 4);
    }
}

// Another format shown while the file is busy as its sections are read: the busy file is said and nothing of that
// format is shown, the window still showing the one it showed, whole, and a change is stored on that one; the next move
// shows the other format with its elements.
TEST(DisenadorFormatos, AMoveWhoseElementsMeetABusyFileKeepsTheFormatShownWhole)
{
    DisenadorPrueba d;
    d.formato(1, QStringLiteral("Uno"), QStringLiteral("Facturas de Venta"), {"Numero"});
    d.formato(2, QStringLiteral("Dos"), QStringLiteral("Tickets de Venta"), {"Fecha", "Total"});
    d.c.cargar();
    ASSERT_EQ(d.modelo.seccion(SecCabecera).celda(1, ColCampo), QStringLiteral("Numero"));
    {
        BloqueoEnSentencia bloqueo(d.empresa.bd().handle(), d.empresa.ruta(), kLecturaSecciones, 1, 2);
        Respuestas::encolar(Respuesta::Aceptar);
        d.c.ir_siguiente();
        EXPECT_EQ(bloqueo.bloqueadas(), 1);
    }
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_TRUE(Respuestas::textos().front().contains("lo está usando otro usuario"))
        << Respuestas::textos().front().toStdString();
    Respuestas::limpiar();
    EXPECT_EQ(Estado(d.c), QStringLiteral("consulta"));
    EXPECT_EQ(d.vista.texto(0), QStringLiteral("1"));
    EXPECT_EQ(d.vista.texto(1), QStringLiteral("Uno"));
    EXPECT_EQ(d.modelo.tipo(), QStringLiteral("Facturas de Venta"));
    EXPECT_EQ(d.modelo.seccion(SecCabecera).celda(1, ColCampo), QStringLiteral("Numero"));

    d.vista.escribir(1, QStringLiteral("Uno cambiada"));
    EXPECT_TRUE(d.c.guardar_registro());
    EXPECT_EQ(Respuestas::textos(), QStringList());
    EXPECT_EQ(d.campoFormato(1, "Descripcion").texto(), QStringLiteral("Uno cambiada"));
    EXPECT_EQ(d.elementos(1, "Cabecera"), QStringList{"1|Numero"});
    EXPECT_EQ(d.campoFormato(2, "Descripcion").texto(), QStringLiteral("Dos"));
    EXPECT_EQ(d.elementos(2, "Cabecera"), (QStringList{"1|Fecha", "2|Total"}));

    d.c.ir_siguiente();
    EXPECT_EQ(Respuestas::textos(), QStringList());
    EXPECT_EQ(d.vista.texto(0), QStringLiteral("2"));
    EXPECT_EQ(d.modelo.tipo(), QStringLiteral("Tickets de Venta"));
    EXPECT_EQ(d.modelo.seccion(SecCabecera).celda(2, ColCampo), QStringLiteral("Total"));
}

// A format shown and then changed by another copy: a cancel whose reading of its elements meets the lock says so and
// keeps the window editing what it shows, never the stored row with the elements read before; the cancel once the file
// answers shows the format whole, with the other copy's change.
TEST(DisenadorFormatos, ACancelWhoseElementsMeetABusyFileIsEitherDoneWholeOrNotAtAll)
{
    DisenadorPrueba d;
    d.formato(1, QStringLiteral("Uno"), QStringLiteral("Facturas de Venta"), {"Numero"});
    d.c.cargar();
    ASSERT_EQ(d.modelo.seccion(SecCabecera).celda(1, ColCampo), QStringLiteral("Numero"));
    // the other copy's change
    d.empresa.bd().execute("UPDATE [Campos Impresion Documentos] SET [Campo]='Fecha' WHERE [Codigo]=1");
    d.vista.escribir(1, QStringLiteral("Uno cambiada"));
    {
        BloqueoEnSentencia bloqueo(d.empresa.bd().handle(), d.empresa.ruta(), kLecturaSecciones, 1, 2);
        Respuestas::encolar(Respuesta::Aceptar);
        d.c.cancelar_edicion();
        EXPECT_EQ(bloqueo.bloqueadas(), 1);
    }
    ASSERT_EQ(Respuestas::textos().size(), 1);
    EXPECT_TRUE(Respuestas::textos().front().contains("lo está usando otro usuario"))
        << Respuestas::textos().front().toStdString();
    Respuestas::limpiar();
    EXPECT_EQ(Estado(d.c), QStringLiteral("edición"));
    EXPECT_EQ(d.vista.texto(1), QStringLiteral("Uno cambiada"));
    EXPECT_EQ(d.modelo.seccion(SecCabecera).celda(1, ColCampo), QStringLiteral("Numero"));

    d.c.cancelar_edicion();
    EXPECT_EQ(Respuestas::textos(), QStringList());
    EXPECT_EQ(Estado(d.c), QStringLiteral("consulta"));
    EXPECT_EQ(d.vista.texto(1), QStringLiteral("Uno"));
    EXPECT_EQ(d.modelo.seccion(SecCabecera).celda(1, ColCampo), QStringLiteral("Fecha"));
}

// The last format deleted, the elements of its neighbour meet the lock: once, they are read again and it is shown
// whole, without a word after the confirmed deletion; twice, the window shows nothing, still without a word, and
// takes no change, so that a format another copy stores meanwhile in the row the deletion freed is never saved over;
// the next move shows the neighbour with its elements.
TEST(DisenadorFormatos, AfterADeletionTheNeighboursElementsAreReadAsAfterACommit)
{
    for (const int veces : {1, 2}) {
        SCOPED_TRACE(veces);
        DisenadorPrueba d;
        d.formato(1, QStringLiteral("Uno"), QStringLiteral("Facturas de Venta"), {"Numero"});
        d.formato(2, QStringLiteral("Dos"), QStringLiteral("Facturas de Venta"), {"Fecha", "Total"});
        d.formato(3, QStringLiteral("Tres"), QStringLiteral("Facturas de Venta"), {"Cliente"});
        d.c.cargar();
        d.c.ir_ultimo();
        Respuestas::encolar(Respuesta::Si);
        {
            BloqueoEnSentencia bloqueo(d.empresa.bd().handle(), d.empresa.ruta(), kLecturaSecciones, 1, veces);
            d.c.eliminar_registro();
            EXPECT_EQ(bloqueo.bloqueadas(), veces) << bloqueo.sentencias().constData();
        }
        EXPECT_EQ(Respuestas::textos(), QStringList{"Confirma la eliminación del formato \n3 - Tres"});
        Respuestas::limpiar();
        EXPECT_EQ(d.codigos(), (QStringList{"1", "2"}));
        if (veces == 1) {
            EXPECT_EQ(d.vista.texto(0), QStringLiteral("2"));
            EXPECT_EQ(d.modelo.seccion(SecCabecera).celda(2, ColCampo), QStringLiteral("Total"));
            continue;
        }
        EXPECT_EQ(d.vista.texto(0), QString());
        EXPECT_FALSE(d.vista.habilitada(1));

        OtraCopia otra;
        otra.orden("abrir " + d.empresa.ruta());
        otra.orden("sql INSERT INTO [Formatos Impresion Documentos] ([Codigo], [Descripcion], [Fichero]) VALUES (7, "
                   "'Otra copia', 'Gastos')");
        otra.orden("sql INSERT INTO [Campos Impresion Documentos] ([Codigo], [Ubicacion], [Linea], [Campo]) VALUES "
                   "(7, 'Cabecera', 1, 'Importe')");
        d.vista.escribir(1, QStringLiteral("Tecleada"));
        d.modelo.marcar();
        EXPECT_TRUE(d.c.guardar_registro());
        EXPECT_EQ(Respuestas::textos(), QStringList());
        EXPECT_EQ(d.campoFormato(7, "Descripcion").texto(), QStringLiteral("Otra copia"));
        EXPECT_EQ(d.elementos(7, "Cabecera"), QStringList{"1|Importe"});
        EXPECT_EQ(d.campoFormato(2, "Descripcion").texto(), QStringLiteral("Dos"));

        d.c.ir_anterior();
        EXPECT_EQ(Respuestas::textos(), QStringList());
        EXPECT_EQ(d.vista.texto(0), QStringLiteral("2"));
        EXPECT_TRUE(d.vista.habilitada(1));
        EXPECT_EQ(d.modelo.seccion(SecCabecera).celda(2, ColCampo), QStringLiteral("Total"));
        d.c.ir_siguiente();
        EXPECT_EQ(d.vista.texto(0), QStringLiteral("7"));
        EXPECT_EQ(d.modelo.seccion(SecCabecera).celda(1, ColCampo), QStringLiteral("Importe"));
    }
}

// A deletion that meets the lock is rolled back and said once, and so is whatever is read next: the format and its
// elements stay stored and shown, and the next move goes from it.
TEST(DisenadorFormatos, ADeletionThatMeetsABusyFileLeavesTheFormatShown)
{
    DisenadorPrueba d;
    d.formato(1, QStringLiteral("Uno"), QStringLiteral("Facturas de Venta"), {"Numero"});
    d.formato(2, QStringLiteral("Dos"), QStringLiteral("Facturas de Venta"), {"Fecha"});
    d.c.cargar();
    Respuestas::encolar(Respuesta::Si);
    Respuestas::encolar(Respuesta::Aceptar);
    {
        // every statement from the start of the deletion's transaction on: "BEGIN IMMEDIATE", "SELECT ..."
        BloqueoEnSentencia bloqueo(d.empresa.bd().handle(), d.empresa.ruta(), "E", 1, 3);
        d.c.eliminar_registro();
        EXPECT_GE(bloqueo.bloqueadas(), 1) << bloqueo.sentencias().constData();
    }
    ASSERT_EQ(Respuestas::textos().size(), 2) << Respuestas::textos().join(" / ").toStdString();
    EXPECT_TRUE(Respuestas::textos()[1].contains("lo está usando otro usuario"))
        << Respuestas::textos()[1].toStdString();
    Respuestas::limpiar();
    EXPECT_EQ(d.codigos(), (QStringList{"1", "2"}));
    EXPECT_EQ(d.elementos(1, "Cabecera"), QStringList{"1|Numero"});
    EXPECT_EQ(Estado(d.c), QStringLiteral("consulta"));
    EXPECT_EQ(d.vista.texto(0), QStringLiteral("1"));
    EXPECT_EQ(d.modelo.seccion(SecCabecera).celda(1, ColCampo), QStringLiteral("Numero"));
    d.c.ir_siguiente();
    EXPECT_EQ(Respuestas::textos(), QStringList());
    EXPECT_EQ(d.vista.texto(0), QStringLiteral("2"));
}

// The file busy as the duplicate's code is sought: nothing is stored and the message says only that the file is
// busy; the duplicate again stores the copy once.
TEST(DisenadorFormatos, ADuplicateWhoseCodeCannotBeSoughtStoresNothing)
{
    DisenadorPrueba d;
    d.formato(1, QStringLiteral("Zeta"), QStringLiteral("Facturas de Venta"), {"Numero"});
    d.c.cargar();
    {
        // the last code and the proposal read first, then the code answered
        BloqueoEnSentencia bloqueo(d.empresa.bd().handle(), d.empresa.ruta(), "FROM [Formatos Impresion Documentos]",
                                   3);
        Respuestas::encolar(QStringLiteral("5"));
        Respuestas::encolar(Respuesta::Aceptar);
        duplicar_registro(d.c, d.modelo);
        EXPECT_EQ(bloqueo.bloqueadas(), 1);
    }
    ASSERT_EQ(Respuestas::textos().size(), 2);
    EXPECT_TRUE(Respuestas::textos()[1].contains("lo está usando otro usuario"))
        << Respuestas::textos()[1].toStdString();
    EXPECT_EQ(d.codigos(), QStringList{"1"});
    EXPECT_EQ(d.vista.texto(0), QStringLiteral("1"));

    Respuestas::encolar(QStringLiteral("5"));
    duplicar_registro(d.c, d.modelo);
    EXPECT_EQ(d.codigos(), (QStringList{"1", "5"}));
    EXPECT_EQ(d.elementos(5, "Cabecera"), QStringList{"1|Numero"});
}

// Any failure while a format is shown names the place "Mostrar documento", however the format came to be shown: its
// elements' table gone (renamed by hand; the window keeps what it showed, a cancel keeps the edit), or its picture
// unreadable (the format is shown). Once the table is back, the next move goes from the format shown and shows the
// next one whole, without a word.
TEST(DisenadorFormatos, AFailureWhileAFormatIsShownNamesItsPlace)
{
    const QString sinTabla = QStringLiteral("Se ha producido el error nº 3078.\nNo se encuentra la tabla o consulta "
                                            "'Campos Impresion Documentos'. en Mostrar documento");
    const QString sinImagen =
        QStringLiteral("Se ha producido el error nº 53.\nNo se ha encontrado el archivo. en Mostrar documento");
    static const QString kImagen = QStringLiteral("/no/esta/logo.jpg");
    struct Caso
    {
        const char* que;
        bool sinElementos; // the elements' table renamed (else the picture of format 2 unreadable)
        bool alAbrir;      // before the window is loaded
        std::function<void(DisenadorPrueba&)> orden;
        const QString& mensaje;
        const char* codigo; // the format shown after it
        const char* estado;
    };
    const std::vector<Caso> casos{
        {"the window opens", true, true, [](DisenadorPrueba& d) { d.c.cargar(); }, sinTabla, "", "consulta"},
        {"a move", true, false, [](DisenadorPrueba& d) { d.c.ir_siguiente(); }, sinTabla, "1", "consulta"},
        {"a search", true, false,
         [](DisenadorPrueba& d) {
             d.preguntas.elecciones.push_back(fichas::Eleccion{QStringLiteral("2"), QStringLiteral("Dos")});
             d.c.buscar();
         },
         sinTabla, "1", "consulta"},
        {"the code the window opens on", true, false,
         [](DisenadorPrueba& d) {
             d.c.CodigoBusqueda = QStringLiteral("2");
             d.c.activar();
         },
         sinTabla, "1", "consulta"},
        {"a cancel", true, false,
         [](DisenadorPrueba& d) {
             d.vista.escribir(1, QStringLiteral("Uno cambiada"));
             d.c.cancelar_edicion();
         },
         sinTabla, "1", "edición"},
        {"a move to a format whose picture cannot be read", false, false,
         [](DisenadorPrueba& d) { d.c.ir_siguiente(); }, sinImagen, "2", "consulta"},
        {"a new format saved with a picture that cannot be read", false, false,
         [](DisenadorPrueba& d) {
             d.c.nuevo_registro();
             d.vista.escribir(1, QStringLiteral("Cuatro"));
             d.vista.escribir(6, kImagen);
             EXPECT_TRUE(d.c.guardar_registro());
         },
         sinImagen, "4", "consulta"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        DisenadorPrueba d;
        d.formato(1, QStringLiteral("Uno"), QStringLiteral("Facturas de Venta"), {"Numero"});
        d.formato(2, QStringLiteral("Dos"), QStringLiteral("Tickets de Venta"), {"Fecha", "Total"});
        d.formato(3, QStringLiteral("Tres"), QStringLiteral("Tickets de Venta"), {"Cliente"});
        d.empresa.bd().execute(QStringLiteral("UPDATE [Formatos Impresion Documentos] SET [Archivo Imagen]=? WHERE "
                                              "[Codigo]=2"),
                               {db::Variant(kImagen)});
        if (!k.alAbrir)
            d.c.cargar();
        if (k.sinElementos)
            Disparador(d.empresa.bd(), "ALTER TABLE [Campos Impresion Documentos] RENAME TO [Campos Apartados]");
        else
            VistaPrueba::imagenesFallidas() = {kImagen};
        Respuestas::encolar(Respuesta::Aceptar);
        k.orden(d);
        VistaPrueba::imagenesFallidas().clear();
        EXPECT_EQ(Respuestas::textos(), QStringList{k.mensaje});
        Respuestas::limpiar();
        EXPECT_EQ(Estado(d.c), QString::fromUtf8(k.estado));
        EXPECT_EQ(d.vista.texto(0), QString::fromUtf8(k.codigo));
        if (*k.codigo == '1') {
            EXPECT_EQ(d.modelo.seccion(SecCabecera).celda(1, ColCampo), QStringLiteral("Numero"));
        }
        EXPECT_EQ(d.campoFormato(1, "Descripcion").texto(), QStringLiteral("Uno"));

        if (k.sinElementos)
            Disparador(d.empresa.bd(), "ALTER TABLE [Campos Apartados] RENAME TO [Campos Impresion Documentos]");
        if (d.c.Modificado())
            d.c.cancelar_edicion();
        if (d.vista.texto(0) != u"1" && !d.vista.texto(0).isEmpty())
            d.c.ir_primero();
        d.c.ir_siguiente();
        EXPECT_EQ(Respuestas::textos(), QStringList());
        EXPECT_EQ(d.vista.texto(0), QStringLiteral("2"));
        EXPECT_EQ(d.modelo.seccion(SecCabecera).celda(2, ColCampo), QStringLiteral("Total"));
        EXPECT_EQ(d.elementos(1, "Cabecera"), QStringList{"1|Numero"});
    }
}
