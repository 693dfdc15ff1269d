#pragma once

#include "records/VistaPrueba.h"

#include "platform/db/Database.h"
#include "printformats/DisenadorFormatos.h"
#include "printformats/EscrituraFormato.h"
#include "printformats/ModeloFormato.h"
#include "records/ControladorFicha.h"
#include "support/EmpresaPrueba.h"
#include "support/QtPrinters.h"

#include <QStringList>

#include <initializer_list>
#include <memory>

// The designer without a window: a test company (without the template's formats unless asked), the format model
// and the record-form controller with the designer's descriptor over a VistaPrueba, which clears and commits
// through the model as the window does. Loading is left to the test.
class VistaFormatos : public VistaPrueba
{
public:
    explicit VistaFormatos(formatos::ModeloFormato& m) : modelo(m) {}
    void limpiarExtras(bool todo) override
    {
        if (todo)
            formatos::LimpiarFormato(*this, modelo);
    }
    bool confirmarEdicion() override
    {
        modelo.confirmarEditor();
        return true;
    }
    formatos::ModeloFormato& modelo;
};

// A grid row: its "Campo" and the other cells given by column.
inline formatos::FilaElemento Elemento(const char* campo, std::initializer_list<std::pair<int, const char*>> otras = {})
{
    formatos::FilaElemento f;
    f[formatos::ColCampo] = QString::fromUtf8(campo);
    for (const auto& [columna, texto] : otras)
        f[size_t(columna)] = QString::fromUtf8(texto);
    return f;
}

struct DisenadorPrueba
{
    explicit DisenadorPrueba(bool conFormatosIniciales = false)
    {
        if (!conFormatosIniciales) {
            empresa.bd().execute(QStringLiteral("DELETE FROM [Campos Impresion Documentos]"));
            empresa.bd().execute(QStringLiteral("DELETE FROM [Formatos Impresion Documentos]"));
        }
        vista.titulos = {{0, QStringLiteral("Código:")}, {1, QStringLiteral("Descripción:")}};
        vista.controlador = &c;
        formatos::Conectar(modelo, c);
    }

    // A stored format with its elements: "Campo" of each element of each section, "Linea" 1, 2, ...
    void formato(int32_t codigo, const QString& descripcion,
                 const QString& fichero = QStringLiteral("Facturas de Venta"),
                 std::initializer_list<const char*> cabecera = {}) const
    {
        empresa.insertar(formatos::kTablaFormatos,
                         {{"Codigo", codigo}, {"Descripcion", descripcion}, {"Fichero", fichero}});
        int32_t linea = 0;
        for (const char* campo : cabecera)
            empresa.insertar(formatos::kTablaCampos, {{"Codigo", codigo},
                                                      {"Ubicacion", "Cabecera"},
                                                      {"Linea", ++linea},
                                                      {"Campo", campo},
                                                      {"Tamaño", uint8_t(9)}});
    }

    // The element rows of a format and section, "Linea|Campo|..." of the columns asked, in "Linea" order.
    QStringList elementos(int32_t codigo, const QString& ubicacion, const QStringList& columnas = {"Campo"}) const
    {
        QStringList r;
        db::Recordset rs = empresa.bd().openRecordset(
            QStringLiteral("SELECT * FROM [Campos Impresion Documentos] WHERE [Codigo]=? AND [Ubicacion]=? "
                           "ORDER BY [Linea]"),
            db::TipoRecordset::Snapshot, {db::Variant(codigo), db::Variant(ubicacion)});
        for (; !rs.eof(); rs.moveNext()) {
            QStringList f{rs.field(QStringLiteral("Linea")).texto()};
            for (const QString& col : columnas)
                f << rs.field(col).texto();
            r << f.join(QLatin1Char('|'));
        }
        return r;
    }

    db::Variant campoFormato(int32_t codigo, const QString& campo) const
    {
        db::Recordset rs = empresa.bd().openRecordset(
            QStringLiteral("SELECT [%1] FROM [Formatos Impresion Documentos] WHERE [Codigo]=?").arg(campo),
            db::TipoRecordset::Snapshot, {db::Variant(codigo)});
        return rs.eof() ? db::Variant() : rs.field(0);
    }

    QStringList codigos() const
    {
        QStringList r;
        db::Recordset rs = empresa.bd().openRecordset(
            QStringLiteral("SELECT [Codigo] FROM [Formatos Impresion Documentos] ORDER BY [Codigo]"),
            db::TipoRecordset::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            r << rs.field(0).texto();
        return r;
    }

    std::unique_ptr<EmpresaPrueba> empresa_ = std::make_unique<EmpresaPrueba>();
    EmpresaPrueba& empresa = *empresa_;
    formatos::ModeloFormato modelo;
    VistaFormatos vista{modelo};
    PreguntasPrueba preguntas;
    fichas::ControladorFicha c{formatos::DescriptorFormatos(modelo), vista, preguntas};
};
