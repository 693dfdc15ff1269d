#include "common/AbrirEmpresa.h"
#include "common/BusquedaRegistros.h"
#include "common/CrearEmpresa.h"
#include "common/modVariablesPublicas.h"
#include "documents/ControladorDocumento.h"
#include "documents/EmpresaDocumentos.h"
#include "platform/db/DbTestSupport.h"
#include "pos/ControladorTicket.h"
#include "printformats/DisenadorPrueba.h"
#include "utilities/EmpresaUtilidades.h"
#include "utilities/ImportacionDatos.h"
#include "utilities/ModificacionMasiva.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using db::TipoCampo;
using db::Variant;

namespace {

// The till's screen without a window: nothing to show, the focus nowhere in particular.
class VistaTicketMuda : public tpv::VistaTicket
{
public:
    void enfocar(int) override {}
    void siguienteControl(bool) override {}
    void procesarEventos() override {}
    void buscarDependiente() override {}
    void cerrar() override {}
};

// Every value of a field of the file that its kind does not explain: "table.field = value" for a number or Yes/No
// field holding anything but a whole or a real number, and for a date field holding anything but an ISO date text.
QStringList FueraDeSuTipo(db::Database& bd)
{
    QStringList malos;
    for (const db::TableDef& t : bd.tableDefs()) {
        for (const db::FieldDef& f : t.campos) {
            if (f.tipo == TipoCampo::Text || f.tipo == TipoCampo::Memo)
                continue;
            const QString campo = QStringLiteral("\"%1\"").arg(f.nombre);
            const QString condicion =
                f.tipo == TipoCampo::Date
                    ? QStringLiteral(
                          "typeof(%1) <> 'text' OR NOT (%1 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]' "
                          "OR %1 GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]' "
                          "OR %1 GLOB '[0-2][0-9]:[0-5][0-9]:[0-5][0-9]')")
                          .arg(campo)
                    : QStringLiteral("typeof(%1) NOT IN ('integer', 'real')").arg(campo);
            const QString sql =
                QStringLiteral("SELECT %1 FROM \"%2\" WHERE %1 IS NOT NULL AND (%3)").arg(campo, t.nombre, condicion);
            for (const QString& valor : dbtest::filasGuardadas(bd, sql))
                malos << QStringLiteral("%1.%2 = %3").arg(t.nombre, f.nombre, valor);
        }
    }
    return malos;
}

} // namespace

// What the program writes of a company, from its creation to a bulk change, is stored as each field's kind: the
// masters typed as texts, a new company made from the template with them, a delivery note, a ticket, a print format
// saved in the designer, an import and a bulk change, and then every number, Yes/No and date field of every table
// of the file is walked.
TEST(ValoresGuardadosTest, NoNumberOrDateOfAnyTableHoldsATextAfterTheProgramsWrites)
{
    DisenadorPrueba d(true);
    const EmpresaPrueba& origen = d.empresa;
    origen.insertar("Formas de Pago", {{"Codigo", "1"}, {"Nombre", "Contado"}, {"Numero Pagos", "1"}});
    origen.insertar("Clientes", {{"Codigo", "1"}, {"Razon Social", "García"}, {"Forma de Pago", "1"}, {"Tarifa", "1"}});
    origen.insertar("Dependientes", {{"Codigo", "1"}, {"Nombre", "Ana"}});
    origen.insertar("Articulos", {{"Referencia", "A1"},
                                  {"Descripcion", "Tornillo"},
                                  {"Tipo Impuesto", "1"},
                                  {"PVP 1", "10,50"},
                                  {"Stock", "1.000"},
                                  {"Fecha Alta", "01-03-2026"}});

    // a new company from the template with the masters of the open one, opened as the program opens it
    const QString fichero = CrearEmpresa("2", {{"Nombre", Variant("Nueva")}});
    AbrirEmpresa(fichero);
    ASSERT_EQ(gRutaBD, fichero);

    documentos::ControladorDocumento albaran("Albaranes de Venta", documentos::Lado::Venta);
    albaran.cargar();
    albaran.anadir();
    albaran.cambiarCampo(4, "1");
    albaran.ponerNombre(4, TextoCodigo("Clientes", Variant(1), "Razon Social", false, true));
    albaran.aplicarTercero();
    lineas_prueba::EnPantalla(albaran, {{"A1", "2", "10,50", "5"}});
    ASSERT_EQ(albaran.guardar(), documentos::ResultadoGuardar::Guardado);

    VistaTicketMuda vista;
    tpv::ControladorTicket caja(vista);
    caja.cargar();
    caja.activar();
    caja.cambiarCampo(4, "1");
    caja.campoDejado(4);
    caja.lineas().ponerCelda(1, documentos::ColArticulo, "A1");
    caja.lineas().ponerCelda(1, documentos::ColCantidad, "3");
    caja.lineas().ponerCelda(1, documentos::ColPrecio, "10,50");
    ASSERT_EQ(caja.guardar_ticket(), documentos::ResultadoGuardar::Guardado);

    d.c.cargar();
    d.c.nuevo_registro();
    d.vista.escribir(1, "Albarán");
    d.vista.ponerSeleccion("comFichero", 3);
    d.modelo.seccion(formatos::SecCabecera)
        .ponerFilas({Elemento("Numero", {{formatos::ColHorizontal, "1,5"},
                                         {formatos::ColVertical, "2,25"},
                                         {formatos::ColTamano, "12"},
                                         {formatos::ColNegrita, "Si"}})});
    ASSERT_TRUE(d.c.guardar_registro());

    utilidades::OpcionesImportacion importacion;
    importacion.tabla = "Articulos";
    EXPECT_EQ(utilidades::ImportarDatos(*gBD, origen.fichero(), importacion), 1);

    utilidades::PeticionModificar subida;
    subida.tabla = "Articulos";
    subida.campo = "Stock";
    subida.operacion = utilidades::OperacionModificar::AumentaPorcentaje;
    subida.valor = "10";
    EXPECT_EQ(utilidades::ModificarRegistros(*gBD, subida).filas.size(), 1u);

    // each write reached the new company
    for (const char* tabla : {"Lineas Albaranes de Venta", "Lineas Tickets de Venta", "Clientes", "Tipos de Impuestos"})
        EXPECT_GT(prueba::Valor(*gBD, QStringLiteral("SELECT Count(*) FROM [%1]").arg(tabla)).toLong(), 0) << tabla;
    EXPECT_EQ(prueba::Filas(*gBD, "SELECT [Stock] FROM [Articulos]"), QStringList{"1100"});
    EXPECT_EQ(prueba::Filas(*gBD, "SELECT C.[Tamaño], C.[Negrita] FROM [Campos Impresion Documentos] AS C INNER JOIN "
                                  "[Formatos Impresion Documentos] AS F ON C.[Codigo] = F.[Codigo] WHERE "
                                  "F.[Descripcion] = 'Albarán'"),
              QStringList{"12|Verdadero"});
    EXPECT_EQ(FueraDeSuTipo(*gBD), QStringList());

    // and the walk does see a text where a number belongs
    dbtest::sqliteDirecto(*gBD, "UPDATE \"Articulos\" SET \"Stock\" = '1.100,00'");
    EXPECT_EQ(FueraDeSuTipo(*gBD), QStringList{"Articulos.Stock = 1.100,00"});
}
