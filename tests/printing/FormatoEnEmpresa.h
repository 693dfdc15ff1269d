#pragma once

#include "EntornoTPV.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/print/Printers.h"
#include "platform/text/Cp1252.h"
#include "schema/FormatosIniciales.h"
#include "support/EmpresaPrueba.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>

#include <cmath>
#include <vector>

// One row of "Campos Impresion Documentos" as a test writes it.
struct ElementoFormato
{
    QString campo{};
    QString texto{};
    double horizontal = 1;
    double vertical = 1;
    QString alineacion = QStringLiteral("Izquierda");
    QString fuente = QStringLiteral("Courier New");
    int tamano = 8;
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    QString color = QStringLiteral("Negro");
    double finHorizontal = 0;
    double finVertical = 0;
};

// The device environment of the till on a real company file: print formats are written into the company by the
// test, the printers are recording ones ("Grabadora" on LPT1:, "Tiquetera" on USB001) and the ports are
// pseudo-terminals.
class FormatoEnEmpresa : public EntornoTPV
{
protected:
    void SetUp() override
    {
        EntornoTPV::SetUp();
        print::CurrentPrinter().setScaleMode(print::ScaleMode::Centimetros);
        // Only the formats a test writes: not the ready ones of the template.
        empresa.bd().execute(QStringLiteral("DELETE FROM [%1]").arg(kCampos));
        empresa.bd().execute(QStringLiteral("DELETE FROM [%1]").arg(kFormatos));
    }

    const QString kFormatos = QStringLiteral("Formatos Impresion Documentos");
    const QString kCampos = QStringLiteral("Campos Impresion Documentos");

    void formato(int32_t codigo, const QString& fichero, bool ticket, const QString& imagen = QString(),
                 float horizontalImagen = 0, float verticalImagen = 0) const
    {
        empresa.insertar(kFormatos, {{"Codigo", codigo},
                                     {"Descripcion", QStringLiteral("Formato %1").arg(codigo)},
                                     {"Fichero", fichero},
                                     {"Ticket", ticket},
                                     {"Archivo Imagen", imagen},
                                     {"Horizontal Imagen", horizontalImagen},
                                     {"Vertical Imagen", verticalImagen}});
    }

    // The rows of a section, "Linea" 1, 2, ... in the order given.
    void elementos(int32_t codigo, const QString& ubicacion, const std::vector<ElementoFormato>& filas) const
    {
        int32_t linea = 0;
        for (const ElementoFormato& e : filas)
            empresa.insertar(kCampos, {{"Codigo", codigo},
                                       {"Ubicacion", ubicacion},
                                       {"Linea", ++linea},
                                       {"Campo", e.campo},
                                       {"Texto", e.texto},
                                       {"Horizontal", float(e.horizontal)},
                                       {"Vertical", float(e.vertical)},
                                       {"Alineacion", e.alineacion},
                                       {"Fuente", e.fuente},
                                       {"Tamaño", uint8_t(e.tamano)},
                                       {"Negrita", e.negrita},
                                       {"Cursiva", e.cursiva},
                                       {"Subrayado", e.subrayado},
                                       {"Color", e.color},
                                       {"FinHorizontal", float(e.finHorizontal)},
                                       {"FinVertical", float(e.finVertical)}});
    }

    // Writes the template's ready formats back into the company, whose formats SetUp emptied.
    void formatosDeLaPlantilla() const
    {
        // one commit for the few hundred rows, not one each
        db::Transaccion t(empresa.bd());
        for (const esquema::FilaInicial& f : esquema::FormatosIniciales()) {
            db::Recordset rs = empresa.bd().openRecordset(f.tabla, db::TipoRecordset::Tabla);
            rs.addNew();
            for (const auto& [campo, valor] : f.valores)
                rs.setField(campo, valor);
            rs.update();
        }
        t.commit();
    }

    // Changes columns of the company row.
    void datosEmpresa(EmpresaPrueba::Fila valores) const
    {
        db::Recordset rs = empresa.bd().openRecordset(QStringLiteral("Datos Empresa"), db::TipoRecordset::Tabla);
        rs.edit();
        for (const auto& [campo, valor] : valores)
            rs.setField(campo, valor);
        rs.update();
    }

    // A picture file of the folder, `ancho` x `alto` pixels.
    QString imagen(const QString& nombre, int ancho, int alto, const char* tipo) const
    {
        const QString ruta = QDir(empresa.carpeta()).filePath(nombre);
        QImage i(ancho, alto, QImage::Format_RGB32);
        i.fill(Qt::darkBlue);
        EXPECT_TRUE(i.save(ruta, tipo));
        return ruta;
    }

    EmpresaPrueba empresa;
};

// The first `cuantas` lines a port on the file route receives, each without its ending (13 10). A pseudo-terminal
// hands written bytes on a little later: they are waited for, at most five seconds.
inline QStringList Lineas(const Pty& pty, int cuantas)
{
    QByteArray bytes;
    QElapsedTimer reloj;
    reloj.start();
    while (bytes.count("\r\n") < cuantas && reloj.elapsed() < 5000)
        bytes += pty.leer();
    QStringList r = cp1252::Decodificar(bytes).split(QStringLiteral("\r\n"));
    r.removeLast(); // after the last ending
    return r;
}

inline bool Cerca(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) < 1e-4 && std::abs(a.y() - b.y()) < 1e-4;
}
