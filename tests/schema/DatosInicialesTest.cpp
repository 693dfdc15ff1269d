/*
 * Checks the rows that a new company file starts with, without opening a database. The first test
 * holds each row against the declared definition of its table, and the second pins the content:
 * four tax types, then print formats with their elements. The order of the list matters, since the
 * tax types are read by position and a format must come before the elements that refer to its
 * code.
 */
#include "schema/DatosIniciales.h"
#include "schema/Esquema.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

using esquema::DatosIniciales;
using esquema::DefinicionTabla;

namespace {

// Returns a pointer into the row, valid as long as the row is, or nullptr when the row does not
// give the field. The name must match exactly in case.
const db::Variant* Valor(const esquema::FilaInicial& fila, const char* campo)
{
    for (const auto& [nombre, valor] : fila.valores)
        if (nombre == QString::fromUtf8(campo))
            return &valor;
    return nullptr;
}

} // namespace

// Every row can be written into the template as declared: its table and fields exist, each value has the
// field's type and fits it, every required field is given and no key repeats.
TEST(DatosInicialesTest, RowsFitTheirTables)
{
    ASSERT_FALSE(DatosIniciales().empty());
    QSet<QString> claves;
    for (const auto& fila : DatosIniciales()) {
        SCOPED_TRACE(fila.tabla.toStdString());
        const db::TableDef* t = DefinicionTabla(fila.tabla);
        ASSERT_NE(t, nullptr);
        for (const auto& [nombre, valor] : fila.valores) {
            SCOPED_TRACE(nombre.toStdString());
            const db::FieldDef* f = t->campo(nombre);
            ASSERT_NE(f, nullptr);
            switch (f->tipo) {
            case db::TipoCampo::Long:
                EXPECT_EQ(valor.tipo(), db::TipoVariant::Long);
                break;
            case db::TipoCampo::Single:
                EXPECT_EQ(valor.tipo(), db::TipoVariant::Single);
                break;
            case db::TipoCampo::Boolean:
                EXPECT_EQ(valor.tipo(), db::TipoVariant::Boolean);
                break;
            case db::TipoCampo::Byte:
                EXPECT_EQ(valor.tipo(), db::TipoVariant::Byte);
                break;
            case db::TipoCampo::Text:
                // Fatal, because the length check that follows makes sense only for a string.
                ASSERT_EQ(valor.tipo(), db::TipoVariant::String);
                EXPECT_LE(valor.texto().size(), f->tamano);
                break;
            default:
                // Integer, Currency, Double, Date and Memo fields end here; an initial row that
                // uses one of them needs its own case first.
                ADD_FAILURE() << "no initial value of this type is expected";
            }
        }
        // A required field may be left out of a row only if its definition supplies a default.
        for (const auto& f : t->campos)
            if (f.requerido && f.valorPredeterminado.isEmpty()) {
                EXPECT_NE(Valor(fila, f.nombre.toUtf8().constData()), nullptr) << "required " << f.nombre.toStdString();
            }
        // The key starts with the table name, so equal codes in different tables do not clash.
        QString clave = fila.tabla;
        for (const auto& campo : t->primerIndice()->campos) {
            const db::Variant* v = Valor(fila, campo.toUtf8().constData());
            // A key field missing from the row counts as empty text, so two rows of one table that
            // both lack it are reported as a repeat.
            clave += "|" + (v ? v->texto() : QString());
        }
        EXPECT_FALSE(claves.contains(clave)) << "key repeated: " << clave.toStdString();
        claves.insert(clave);
    }
}

TEST(DatosInicialesTest, TemplateHoldsTheSpanishTaxTypesThenTheReadyPrintFormats)
{
    struct Caso
    {
        int32_t codigo;
        float iva;
        float recargo;
    } esperados[] = {{1, 21.0f, 5.2f}, {2, 10.0f, 1.4f}, {3, 4.0f, 0.5f}, {4, 0.0f, 0.0f}};
    const auto& filas = DatosIniciales();
    // Strictly greater: it keeps the indexing below in range and also demands at least one row
    // after the tax types.
    ASSERT_GT(filas.size(), std::size(esperados));
    for (size_t i = 0; i < std::size(esperados); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(filas[i].tabla, QStringLiteral("Tipos de Impuestos"));
        // These four checks are fatal because the pointers are dereferenced below.
        ASSERT_NE(Valor(filas[i], "Codigo"), nullptr);
        ASSERT_NE(Valor(filas[i], "IVA"), nullptr);
        ASSERT_NE(Valor(filas[i], "Recargo"), nullptr);
        ASSERT_NE(Valor(filas[i], "Nombre"), nullptr);
        EXPECT_EQ(Valor(filas[i], "Codigo")->toLong(), esperados[i].codigo);
        // Exact binary32 values: the totals compare rates exactly when they group lines into slots.
        EXPECT_EQ(Valor(filas[i], "IVA")->toSingle(), esperados[i].iva);
        EXPECT_EQ(Valor(filas[i], "Recargo")->toSingle(), esperados[i].recargo);
        EXPECT_FALSE(Valor(filas[i], "Nombre")->texto().isEmpty());
    }
    // One A4 format for every kind a document editor prints and for receipts, and the 40-column ticket; every
    // element belongs to one of them.
    QMap<QString, int> porFichero;
    // Filled while walking the list, so an element placed before its format fails even if the
    // format comes later.
    QSet<int32_t> formatos;
    for (size_t i = std::size(esperados); i < filas.size(); ++i) {
        const auto& f = filas[i];
        if (f.tabla == QStringLiteral("Formatos Impresion Documentos")) {
            const bool ticket = Valor(f, "Ticket")->toBool();
            // Two formats share the Fichero "Tickets de Venta"; the suffix keeps the ticket one
            // apart from the A4 one, so each is counted under its own key.
            porFichero[Valor(f, "Fichero")->texto() + (ticket ? " ticket" : "")] += 1;
            formatos.insert(Valor(f, "Codigo")->toLong());
            continue;
        }
        ASSERT_EQ(f.tabla, QStringLiteral("Campos Impresion Documentos"));
        EXPECT_TRUE(formatos.contains(Valor(f, "Codigo")->toLong())) << Valor(f, "Codigo")->toLong();
    }
    const QMap<QString, int> esperado = {
        {"Presupuestos de Venta", 1}, {"Facturas ProForma", 1},      {"Pedidos de Clientes", 1},
        {"Albaranes de Venta", 1},    {"Tickets de Venta", 1},       {"Facturas de Venta", 1},
        {"Pedidos a Proveedores", 1}, {"Albaranes de Compra", 1},    {"Facturas de Compra", 1},
        {"Recibos de Clientes", 1},   {"Tickets de Venta ticket", 1}};
    // Comparing whole maps catches a missing format, an unexpected one and a duplicate, whose
    // count would be 2.
    EXPECT_EQ(porFichero, esperado);
}
