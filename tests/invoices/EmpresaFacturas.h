#pragma once

#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "documents/EmpresaDocumentos.h"
#include "invoices/ControladorFactura.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QFile>
#include <sqlite3.h>

#include <memory>

// The documents' company (EmpresaDocumentos.h) with what the invoices read besides: the company's town "Reus",
// new receipts "Pendiente", and the payment methods of the schedules:
//   2 three payments at 30, 60 and 90 days of 40, 30 and 30 %;  3 two halves at 0 and 30 days;
//   4 50 and 40 % at 30 and 60 days;  5 fourteen payments declared, its twelve fields at 1 to 12 days, 8 % each;
//   6 no payments.
class EmpresaFacturas : public EmpresaDocumentos
{
protected:
    using Lado = documentos::Lado;
    using ControladorFactura = facturas::ControladorFactura;

    using L = lineas_prueba::L;

    EmpresaFacturas()
    {
        empresa->bd().execute("UPDATE [Datos Empresa] SET [Poblacion]='Reus'");
        gEstadoEmpresa = QStringLiteral("Pendiente");
        formaPago(2, {{30, 40}, {60, 30}, {90, 30}});
        formaPago(3, {{0, 50}, {30, 50}});
        formaPago(4, {{30, 50}, {60, 40}});
        std::vector<std::pair<int16_t, float>> doce;
        for (int16_t i = 1; i <= 12; ++i)
            doce.emplace_back(i, 8.0f);
        formaPago(5, doce, 14);
        formaPago(6, {});
    }

    static QString Tipo(Lado lado) { return facturas::LadoFactura::De(lado).tipo; }

    static std::unique_ptr<ControladorFactura> abrir(Lado lado)
    {
        auto c = std::make_unique<ControladorFactura>(Tipo(lado), lado);
        c->cargar();
        return c;
    }

    // The editor of kind `tipo` loaded: the invoice editor of an invoice kind (`factura`), the document editor of any
    // other.
    static std::unique_ptr<documentos::ControladorDocumento> editor(const QString& tipo, Lado lado, bool factura)
    {
        std::unique_ptr<documentos::ControladorDocumento> c =
            factura ? std::make_unique<ControladorFactura>(tipo, lado)
                    : std::make_unique<documentos::ControladorDocumento>(tipo, lado);
        c->cargar();
        return c;
    }

    // A new document in editor `c` for party `codigo`, the party field typed and left as the window does it.
    static void nuevoDe(documentos::ControladorDocumento& c, int32_t codigo)
    {
        c.anadir();
        c.cambiarCampo(4, QString::number(codigo));
        c.ponerNombre(4, TextoCodigo(c.tipo().tablaTercero(), db::Variant(codigo), "Razon Social", false, true));
        c.campoDejado(4);
    }

    void formaPago(int32_t codigo, const std::vector<std::pair<int16_t, float>>& pagos, int16_t numero = -1) const
    {
        empresa->insertar("Formas de Pago", {{"Codigo", codigo},
                                             {"Nombre", QStringLiteral("Forma %1").arg(codigo)},
                                             {"Numero Pagos", numero < 0 ? int16_t(pagos.size()) : numero}});
        for (size_t i = 0; i < pagos.size(); ++i)
            empresa->bd().execute(QStringLiteral("UPDATE [Formas de Pago] SET [Dias Pago %1]=?, [Porcentaje Pago %1]=? "
                                                 "WHERE [Codigo]=?")
                                      .arg(i + 1),
                                  {db::Variant(pagos[i].first), db::Variant(pagos[i].second), db::Variant(codigo)});
    }

    static void EnPantalla(ControladorFactura& c, const std::vector<L>& lineas)
    {
        lineas_prueba::EnPantalla(c, lineas);
    }

    // The party field typed and left, as the window does it.
    static void tercero(ControladorFactura& c, int32_t codigo)
    {
        c.cambiarCampo(4, QString::number(codigo));
        c.ponerNombre(4, TextoCodigo(c.ladoFactura().tablaTercero, db::Variant(codigo), "Razon Social", false, true));
        c.campoDejado(4);
    }
    static void campo(ControladorFactura& c, int indice, const QString& texto)
    {
        c.cambiarCampo(indice, texto);
        if (indice == 8)
            c.ponerNombre(8, TextoCodigo("Formas de Pago", db::Variant(ValLargo(texto)), "Nombre", false, true));
        c.campoDejado(indice);
    }

    // A new invoice of party `codigo` with `lineas` on screen, not saved yet.
    static void nueva(ControladorFactura& c, int32_t codigo, const std::vector<L>& lineas,
                      const QString& fecha = QStringLiteral("31-01-2024"))
    {
        c.anadir();
        campo(c, 1, fecha);
        tercero(c, codigo);
        EnPantalla(c, lineas);
    }

    // A stored line row of a document.
    void linea(const QString& tabla, int32_t numero, int32_t n, const L& l) const
    {
        empresa->insertar(tabla, {{"Numero", numero},
                                  {"Linea", n},
                                  {"Articulo", l.articulo},
                                  {"Descripcion", l.descripcion},
                                  {"Cantidad", ValSimple(l.cantidad)},
                                  {"Precio", ValSimple(l.precio)},
                                  {"Descuento", ValSimple(l.descuento)},
                                  {"IVA", ValSimple(l.iva)},
                                  {"RE", ValSimple(l.re)}});
    }

    // A delivery note of the side, invoiced, written as the documents leave it.
    void albaran(Lado lado, int32_t numero, const QDate& fecha, float descuentoPP, const std::vector<L>& lineas) const
    {
        const QString tipo = lado == Lado::Venta ? "Albaranes de Venta" : "Albaranes de Compra";
        empresa->insertar("Cabecera " + tipo, {{"Numero", numero},
                                               {"Fecha", db::Variant(fecha)},
                                               {lado == Lado::Venta ? "Cliente" : "Proveedor", 1},
                                               {"Descuento PP", descuentoPP},
                                               {"Facturado", true},
                                               {"Documento", "En " + Tipo(lado) + " nº 5"}});
        int32_t n = 0;
        for (const L& l : lineas)
            linea("Lineas " + tipo, numero, ++n, l);
    }

    // An invoice written straight into the file, as a save, the invoicing of notes or the cash close leave it.
    void guardada(Lado lado, int32_t numero, int32_t tercero, const std::vector<L>& lineas, bool cierreCaja = false,
                  float descuentoPP = 0) const
    {
        empresa->insertar("Cabecera " + Tipo(lado), {{"Numero", numero},
                                                     {"Fecha", db::Variant(QDate(2024, 1, 31))},
                                                     {lado == Lado::Venta ? "Cliente" : "Proveedor", tercero},
                                                     {"Forma de Pago", 1},
                                                     {"Descuento PP", descuentoPP}});
        if (cierreCaja)
            empresa->bd().execute("UPDATE [Cabecera Facturas de Venta] SET [Cierre Caja]=-1 WHERE [Numero]=?",
                                  {db::Variant(numero)});
        int32_t n = 0;
        for (const L& l : lineas)
            linea("Lineas " + Tipo(lado), numero, ++n, l);
    }

    void recibo(Lado lado, int32_t numero, int32_t factura, float importe, const QString& estado = "Pendiente") const
    {
        const facturas::LadoFactura l = facturas::LadoFactura::De(lado);
        empresa->insertar(l.tablaRecibos, {{l.claveRecibo, numero},
                                           {"Factura", factura},
                                           {"Importe", importe},
                                           {"Vencimiento", db::Variant(QDate(2024, 3, 1))},
                                           {"Estado", estado}});
    }

    // The rows of a query as "a:b:c" texts (Formato of each field), for comparing tables.
    QStringList filas(const QString& sql, const std::vector<db::Variant>& parametros = {}) const
    {
        db::Recordset rs = empresa->bd().openRecordset(sql, db::TipoRecordset::Snapshot, parametros);
        QStringList s;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList campos;
            for (int i = 0; i < rs.fieldCount(); ++i)
                campos << Formato(rs.field(i));
            s << campos.join(':');
        }
        return s;
    }

    // The stored lines of an invoice: "line:article:quantity:price".
    QStringList lineasGuardadas(Lado lado, int32_t numero) const
    {
        return filas("SELECT [Linea], [Articulo], [Cantidad], [Precio] FROM [Lineas " + Tipo(lado) +
                         "] WHERE [Numero]=? ORDER BY [Linea]",
                     {db::Variant(numero)});
    }

    // Every row of `tablas`, for telling that nothing was written.
    QStringList volcado(const QStringList& tablas) const
    {
        QStringList s;
        for (const QString& t : tablas)
            s << t << filas("SELECT * FROM [" + t + "]");
        return s;
    }

    // A statement run by another program on the company file (a trigger that refuses a write).
    void otroPrograma(const char* sql) const
    {
        sqlite3* otra = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(empresa->ruta()).constData(), &otra), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(otra, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(otra);
        sqlite3_close(otra);
    }
};
