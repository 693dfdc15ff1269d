#include "documents/DocumentoGuardado.h"
#include "documents/EmpresaDocumentos.h"

#include <QDate>

using namespace documentos;

namespace {

using DocumentoGuardadoTest = EmpresaDocumentos;

FilaLinea Fila(const char* articulo, const char* descripcion, const char* coste, const char* cantidad,
               const char* precio, const char* descuento, const char* iva, const char* re)
{
    FilaLinea f;
    f[ColArticulo] = QString::fromUtf8(articulo);
    f[ColDescripcion] = QString::fromUtf8(descripcion);
    f[ColCoste] = QString::fromUtf8(coste);
    f[ColCantidad] = QString::fromUtf8(cantidad);
    f[ColPrecio] = QString::fromUtf8(precio);
    f[ColDescuento] = QString::fromUtf8(descuento);
    f[ColIVA] = QString::fromUtf8(iva);
    f[ColRE] = QString::fromUtf8(re);
    return f;
}

} // namespace

// Every editor stores its rows and shows them again through these two routines: each column must come back in
// its own cell and format, whatever order the lines were written in, and only the document's own lines.
TEST_F(DocumentoGuardadoTest, ARowWrittenAsAStoredLineComesBackInTheGridAsItWas)
{
    const QString tabla = QStringLiteral("Lineas Albaranes de Venta");
    const struct
    {
        const char* caso;
        int32_t linea;
        FilaLinea escrita;
        FilaLinea leida;
    } casos[] = {
        {"every column in its own place", 2, Fila("A1", "Tornillo", "4,00", "1,50", "10,00", "5,00", "21", "5,2"),
         Fila("A1", "Tornillo", "4,00", "1,50", "10,00", "5,00", "21", "5,2")},
        {"a credited line", 3, Fila("A2", "Tuerca", "1,5", "-2", "3,25", "0", "10", "0"),
         Fila("A2", "Tuerca", "1,50", "-2,00", "3,25", "0,00", "10", "0")},
        {"a text line: its empty figures stored as 0", 1, Fila("", "Portes aparte", "", "", "", "", "", ""),
         Fila("", "Portes aparte", "0,00", "0,00", "0,00", "0,00", "0", "0")},
    };
    db::Recordset rs = empresa->bd().openRecordset(tabla, db::TipoRecordset::Tabla);
    for (const auto& c : casos) {
        FilaLinea escrita = c.escrita;
        // what the grid holds beside the stored columns is not stored
        escrita[ColImporte] = QStringLiteral("99,00");
        GrabarLinea(rs, 7, c.linea, escrita);
    }
    GrabarLinea(rs, 8, 1, Fila("A1", "Otro documento", "0", "1", "1", "0", "21", "0"));

    const std::vector<FilaLinea> leidas = LeerLineas(tabla, 7);
    ASSERT_EQ(leidas.size(), 3u);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(leidas[size_t(c.linea - 1)], c.leida);
    }
}

// The save of a header runs its writes in one transaction: a refusal anywhere leaves nothing of them, and the
// header's record set, which the editor keeps for its next save, holds no record pending.
TEST_F(DocumentoGuardadoTest, ARefusedSaveLeavesNothingWrittenAndTheNextSaveStoresWhole)
{
    const QString larga(300, u'x'); // longer than any text field: the file refuses it
    db::Recordset cabecera = empresa->bd().openRecordset("Cabecera Albaranes de Venta", db::TipoRecordset::Tabla);
    db::Recordset lineas = empresa->bd().openRecordset("Lineas Albaranes de Venta", db::TipoRecordset::Tabla);
    auto escribir = [&](const QString& razonSocial, const QString& descripcion) {
        return [&, razonSocial, descripcion] {
            cabecera.setField("Numero", 1);
            cabecera.setField("Fecha", db::Variant(QDate(2024, 3, 1)));
            cabecera.setField("Cliente", 1);
            cabecera.setField("Razon Social", db::Variant(razonSocial));
            cabecera.update();
            GrabarLinea(lineas, 1, 1, Fila("A1", "Tornillo", "0", "1", "10", "0", "21", "0"));
            FilaLinea segunda = Fila("A2", "", "0", "1", "2", "0", "10", "0");
            segunda[ColDescripcion] = descripcion;
            GrabarLinea(lineas, 1, 2, segunda);
            return true;
        };
    };
    const struct
    {
        const char* caso;
        QString razonSocial, descripcion;
    } rechazos[] = {
        {"the header refused", larga, "Tuerca"},
        {"a line refused once the header is written", "García", larga},
    };
    for (const auto& r : rechazos) {
        SCOPED_TRACE(r.caso);
        dlg::Respuestas::limpiar();
        dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
        EXPECT_EQ(GrabarDocumento(cabecera, std::nullopt, escribir(r.razonSocial, r.descripcion)),
                  ResultadoGuardar::Fallido);
        EXPECT_EQ(dlg::Respuestas::textos().size(), 1);
        EXPECT_EQ(empresa->contar("Cabecera Albaranes de Venta"), 0);
        EXPECT_EQ(empresa->contar("Lineas Albaranes de Venta"), 0);
        EXPECT_EQ(cabecera.editMode(), db::ModoEdicion::Ninguno);
    }

    // a save its own step refuses once it has written: rolled back, and nothing said (its caller says why)
    dlg::Respuestas::limpiar();
    EXPECT_EQ(GrabarDocumento(cabecera, std::nullopt,
                              [&] {
                                  escribir("García", "Tuerca")();
                                  return false;
                              }),
              ResultadoGuardar::Rechazado);
    EXPECT_TRUE(dlg::Respuestas::textos().isEmpty());
    EXPECT_EQ(empresa->contar("Cabecera Albaranes de Venta"), 0);
    EXPECT_EQ(empresa->contar("Lineas Albaranes de Venta"), 0);
    EXPECT_EQ(cabecera.editMode(), db::ModoEdicion::Ninguno);

    EXPECT_EQ(GrabarDocumento(cabecera, std::nullopt, escribir("García", "Tuerca")), ResultadoGuardar::Guardado);
    EXPECT_EQ(empresa->contar("Cabecera Albaranes de Venta"), 1);
    EXPECT_EQ(LeerLineas("Lineas Albaranes de Venta", 1).size(), 2u);

    // a stored document that has gone meanwhile is no current record: nothing is written in its place
    dlg::Respuestas::limpiar();
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    EXPECT_EQ(GrabarDocumento(cabecera, 5,
                              [] {
                                  ADD_FAILURE() << "written without its record";
                                  return true;
                              }),
              ResultadoGuardar::Fallido);
    ASSERT_EQ(dlg::Respuestas::textos().size(), 1);
    EXPECT_TRUE(dlg::Respuestas::textos().front().contains("3021")) << dlg::Respuestas::textos().front().toStdString();
}

// What a save compares with the file: every field of the header and of each line of the one document, as the file
// gives it. Each change is made inside a transaction that is rolled back, as another copy's would be before its commit.
TEST_F(DocumentoGuardadoTest, ADocumentIsChangedWhenAnyFieldOfItsHeaderOrItsLinesIsNotAsItWasRead)
{
    const QString cabeceras = QStringLiteral("Cabecera Albaranes de Venta");
    const QString lineas = QStringLiteral("Lineas Albaranes de Venta");
    for (int32_t numero : {3, 4}) {
        empresa->insertar(cabeceras, {{"Numero", numero},
                                      {"Fecha", db::Variant(QDate(2024, 3, 1))},
                                      {"Cliente", 1},
                                      {"Razon Social", "García"},
                                      {"Descuento PP", 2.0f}});
        for (int32_t linea : {1, 2})
            empresa->insertar(lineas, {{"Numero", numero}, {"Linea", linea}, {"Articulo", "A1"}, {"Cantidad", 1.0f}});
    }
    db::Recordset cabecera = busqueda::detalle::AbrirPorClave(cabeceras);
    cabecera.seek("=", db::Variant(3));
    const FilasDocumento leidas = LeerFilasDocumento(cabecera, lineas, 3);
    const struct
    {
        const char* caso;
        const char* sql;
        CambioAjeno cambio;
        bool marcasSinLeer = false; // the marks a conversion wrote, which the editor could not read back
    } casos[] = {
        {"nothing written", "", CambioAjeno::Ninguno},
        {"another document's line", "UPDATE [Lineas Albaranes de Venta] SET [Cantidad]=9 WHERE [Numero]=4",
         CambioAjeno::Ninguno},
        {"a text in other case, which the file's own order takes as the same",
         "UPDATE [Cabecera Albaranes de Venta] SET [Razon Social]='GARCÍA' WHERE [Numero]=3", CambioAjeno::Cambiado},
        {"a percentage one step of its precision away",
         "UPDATE [Cabecera Albaranes de Venta] SET [Descuento PP]=2.0000003 WHERE [Numero]=3", CambioAjeno::Cambiado},
        {"a field no window shows", "UPDATE [Cabecera Albaranes de Venta] SET [Portes]=5 WHERE [Numero]=3",
         CambioAjeno::Cambiado},
        {"a line's quantity", "UPDATE [Lineas Albaranes de Venta] SET [Cantidad]=2 WHERE [Numero]=3 AND [Linea]=2",
         CambioAjeno::Cambiado},
        {"a line added", "INSERT INTO [Lineas Albaranes de Venta] ([Numero], [Linea]) VALUES (3, 3)",
         CambioAjeno::Cambiado},
        {"a line deleted", "DELETE FROM [Lineas Albaranes de Venta] WHERE [Numero]=3 AND [Linea]=1",
         CambioAjeno::Cambiado},
        {"deleted", "DELETE FROM [Cabecera Albaranes de Venta] WHERE [Numero]=3", CambioAjeno::Eliminado},
        {"deleted and another stored under its number",
         "DELETE FROM [Cabecera Albaranes de Venta] WHERE [Numero]=3;"
         "INSERT INTO [Cabecera Albaranes de Venta] ([Numero], [Cliente]) VALUES (3, 2)",
         CambioAjeno::Cambiado},
        {"the marks the editor could not read back",
         "UPDATE [Cabecera Albaranes de Venta] SET [Facturado]=-1, [Documento]='En Facturas de Venta nº 1' WHERE "
         "[Numero]=3",
         CambioAjeno::Ninguno, true},
        {"a field besides it", "UPDATE [Cabecera Albaranes de Venta] SET [Facturado]=-1, [Portes]=5 WHERE [Numero]=3",
         CambioAjeno::Cambiado, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        FilasDocumento mostradas = leidas;
        if (c.marcasSinLeer) {
            mostradas.ponerCampo("Facturado", std::nullopt);
            mostradas.ponerCampo("Documento", std::nullopt);
        }
        db::Transaccion otra(empresa->bd());
        for (const QString& sql : QString::fromUtf8(c.sql).split(';', Qt::SkipEmptyParts))
            empresa->bd().execute(sql);
        EXPECT_EQ(CambioDesdeLectura(cabecera, lineas, 3, mostradas), c.cambio);
        if (c.cambio != CambioAjeno::Eliminado) {
            EXPECT_EQ(cabecera.field("Numero").toLong(), 3) << "left on the stored document";
        }
    }
}
