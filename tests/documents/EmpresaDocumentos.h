#pragma once

#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/RegistroVentanas.h"
#include "documents/ControladorDocumento.h"
#include "platform/db/Database.h"
#include "platform/os/Escritorio.h"
#include "support/EmpresaPrueba.h"
#include "support/QtPrinters.h"

#include <QDialog>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

// A company with the masters the documents read, and stand-ins for the windows of other areas that the
// documents open by class name.
//
// Articles (tax types of the template: 1 is 21 % with 5,2 % surcharge, 2 is 10 % with 1,4 %):
//   "A1" Tornillo, type 1, PVP 1 10 / PVP 3 12,5, average cost 4, last cost 5, stock 10, minimum 5;
//   "A2" Tuerca, type 2, PVP 1 2, last cost 1,5, stock 10, minimum 9;
//   "SN" Sin stock, type 1, "No Actualizar Stock" set, stock 3, last cost 7;
//   "TX" type 77 that does not exist, no stock warning.
// Customers 1 García (tariff 3, regime "R", 2 % prompt payment, payment method 1, address) and 2 Pérez (tariff
// 0, regime empty); supplier 1 Suministros (regime "E", 3 %, payment method 1); payment method 1 Contado.
class EmpresaDocumentos : public ::testing::Test
{
protected:
    EmpresaDocumentos();
    ~EmpresaDocumentos() override;

    // A field of a row, read from the file.
    db::Variant leer(const QString& tabla, const db::Variant& clave, const QString& campo) const;
    double stock(const QString& referencia) const;
    float precio(const QString& referencia, const QString& campo) const;
    void articulo(const QString& referencia, EmpresaPrueba::Fila valores) const;

    std::unique_ptr<EmpresaPrueba> empresa;
    os::EscritorioPrueba escritorio;
};

namespace lineas_prueba {

// A line as the tests type and store it.
struct L
{
    QString articulo;
    QString cantidad = QStringLiteral("1");
    QString precio = QStringLiteral("10");
    QString descuento = QStringLiteral("0");
    QString iva = QStringLiteral("21");
    QString re = QStringLiteral("0");
    QString descripcion = QString();
};

// The lines on screen replaced by `lineas`, as typed into their cells, and the totals computed again.
inline void EnPantalla(documentos::ControladorDocumento& c, const std::vector<L>& lineas)
{
    documentos::LineasDocumento& g = c.lineas();
    while (g.filas() > 1)
        g.eliminar_articulo();
    g.eliminar_articulo();
    for (size_t i = 0; i < lineas.size(); ++i) {
        if (i > 0)
            g.nuevo_articulo();
        const int f = static_cast<int>(i) + 1;
        const L& l = lineas[i];
        g.ponerCelda(f, documentos::ColArticulo, l.articulo);
        g.ponerCelda(f, documentos::ColDescripcion, l.descripcion);
        g.ponerCelda(f, documentos::ColCantidad, Formato(db::Variant(ValSimple(l.cantidad)), FormatoCantidades));
        g.ponerCelda(f, documentos::ColPrecio, Formato(db::Variant(ValSimple(l.precio)), FormatoEuros));
        g.ponerCelda(f, documentos::ColDescuento, Formato(db::Variant(ValSimple(l.descuento)), FormatoDescuento));
        g.ponerCelda(f, documentos::ColIVA, l.iva);
        g.ponerCelda(f, documentos::ColRE, l.re);
    }
    c.calcular_totales();
}

} // namespace lineas_prueba

// A modal window of another area (frmBuscar, frmTarifaDescuento, frmImprimirDocumentos...): it records the
// members it was given and, when it runs, takes the answers queued for it as its own members.
class VentanaFalsa
{
public:
    explicit VentanaFalsa(const QString& clase, bool modal = true);
    ~VentanaFalsa();

    // The members to set on the window when it runs (Eleccion, Resultado1...).
    void responder(QVariantMap respuesta) { respuesta_ = std::move(respuesta); }
    // The members each window got from its caller, in order of creation.
    const QList<QVariantMap>& llamadas() const { return llamadas_; }

private:
    friend class DialogoFalso;
    QString clase_;
    QVariantMap respuesta_;
    QList<QVariantMap> llamadas_;
    QList<QPointer<QWidget>> creadas_;
};

namespace detalle_documentos {

inline void Sembrar(const EmpresaPrueba& e)
{
    e.insertar("Formas de Pago", {{"Codigo", 1}, {"Nombre", "Contado"}, {"Numero Pagos", int16_t(1)}});
    e.insertar("Clientes", {{"Codigo", 1},
                            {"Razon Social", "García"},
                            {"Domicilio", "Mayor 1"},
                            {"Codigo Postal", 8001},
                            {"Poblacion", "Barcelona"},
                            {"Provincia", "Barcelona"},
                            {"Telefono 1", "931112233"},
                            {"Tarifa", int16_t(3)},
                            {"Impuestos", "R"},
                            {"Descuento PP", 2.0f},
                            {"Forma de Pago", 1}});
    e.insertar("Clientes", {{"Codigo", 2}, {"Razon Social", "Pérez"}, {"Tarifa", int16_t(0)}, {"Impuestos", ""}});
    e.insertar("Proveedores", {{"Codigo", 1},
                               {"Razon Social", "Suministros"},
                               {"Impuestos", "E"},
                               {"Descuento PP", 3.0f},
                               {"Forma de Pago", 1}});
    e.insertar("Articulos", {{"Referencia", "A1"},
                             {"Descripcion", "Tornillo"},
                             {"Tipo Impuesto", 1},
                             {"PVP 1", 10.0f},
                             {"PVP 3", 12.5f},
                             {"Precio Medio Compra", 4.0f},
                             {"Ultimo Precio Compra", 5.0f},
                             {"Stock", 10.0},
                             {"Stock Minimo", 5.0f}});
    e.insertar("Articulos", {{"Referencia", "A2"},
                             {"Descripcion", "Tuerca"},
                             {"Tipo Impuesto", 2},
                             {"PVP 1", 2.0f},
                             {"Ultimo Precio Compra", 1.5f},
                             {"Stock", 10.0},
                             {"Stock Minimo", 9.0f}});
    e.insertar("Articulos", {{"Referencia", "SN"},
                             {"Descripcion", "Sin stock"},
                             {"Tipo Impuesto", 1},
                             {"No Actualizar Stock", true},
                             {"Stock", 3.0},
                             {"Ultimo Precio Compra", 7.0f}});
    e.insertar("Articulos",
               {{"Referencia", "TX"}, {"Descripcion", "Sin tipo"}, {"Tipo Impuesto", 77}, {"No Avisar Stock", true}});
}

} // namespace detalle_documentos

inline EmpresaDocumentos::EmpresaDocumentos() : empresa(std::make_unique<EmpresaPrueba>())
{
    detalle_documentos::Sembrar(*empresa);
}

inline EmpresaDocumentos::~EmpresaDocumentos()
{
    for (QWidget* w : ventanas::Ventanas())
        delete w;
    ventanas::OlvidarRegistros();
}

inline db::Variant EmpresaDocumentos::leer(const QString& tabla, const db::Variant& clave, const QString& campo) const
{
    db::Recordset rs = busqueda::detalle::AbrirPorClave(tabla);
    rs.seek(QStringLiteral("="), clave);
    return rs.noMatch() ? db::Variant() : rs.field(campo);
}

inline double EmpresaDocumentos::stock(const QString& referencia) const
{
    return leer("Articulos", db::Variant(referencia), "Stock").toDouble();
}

inline float EmpresaDocumentos::precio(const QString& referencia, const QString& campo) const
{
    return leer("Articulos", db::Variant(referencia), campo).toSingle();
}

// Fields of article `referencia` of the open company rewritten.
inline void CambiarArticulo(const QString& referencia, EmpresaPrueba::Fila valores)
{
    db::Recordset rs = busqueda::detalle::AbrirPorClave("Articulos");
    rs.seek(QStringLiteral("="), db::Variant(referencia));
    rs.edit();
    for (const auto& [campo, valor] : valores)
        rs.setField(campo, valor);
    rs.update();
}

inline void EmpresaDocumentos::articulo(const QString& referencia, EmpresaPrueba::Fila valores) const
{
    CambiarArticulo(referencia, valores);
}

// --- stand-in windows -----------------------------------------------------------------------------------------

class DialogoFalso : public QDialog
{
public:
    explicit DialogoFalso(VentanaFalsa& v) : v_(v) {}

    int exec() override
    {
        QVariantMap miembros;
        for (const QByteArray& nombre : dynamicPropertyNames())
            miembros.insert(QString::fromUtf8(nombre), property(nombre.constData()));
        v_.llamadas_.append(miembros);
        for (auto it = v_.respuesta_.constBegin(); it != v_.respuesta_.constEnd(); ++it)
            setProperty(it.key().toUtf8().constData(), it.value());
        return QDialog::Accepted;
    }

private:
    VentanaFalsa& v_;
};

inline VentanaFalsa::VentanaFalsa(const QString& clase, bool modal) : clase_(clase)
{
    ventanas::Registrar(clase, [this, modal]() -> QWidget* {
        QWidget* w = nullptr;
        if (modal) {
            w = new DialogoFalso(*this);
        } else {
            w = new QWidget;
            // a modeless window records its members when it is shown
            w->setProperty("falsa", true);
        }
        creadas_.append(w);
        return w;
    });
}

inline VentanaFalsa::~VentanaFalsa()
{
    for (const auto& w : creadas_)
        delete w.data();
}
