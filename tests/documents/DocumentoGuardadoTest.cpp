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
