/*
 * Writes sales and purchase documents into a test company and runs listings over them without any
 * window. A test fills the company with Documento, gets a request from Peticion, may narrow its
 * columns with Elegir, and passes it to Ejecutar, whose result gives the rows back as texts to
 * compare.
 */
#pragma once

#include "listings/ConfiguracionListado.h"
#include "listings/ConsultaListado.h"
#include "listings/EjecucionListado.h"
#include "platform/db/Database.h"
#include "support/EmpresaPrueba.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>

// A company for the listing tests, with the writers of the few documents they list, and the run of a listing to
// its end.
namespace listados_pruebas {

using listados::PeticionListado;

class EmpresaListados : public ::testing::Test
{
protected:
    EmpresaPrueba empresa;

    // A document header and its lines {article, quantity, price, discount, IVA}, of kind `tipo`.
    struct Linea
    {
        const char* articulo;
        float cantidad;
        float precio;
        // The defaults let a test name only what matters to it: {"A", 1, 10} is one unit at 10
        // with no discount, 21 of IVA and no cost.
        float descuento = 0;
        float iva = 21;
        float coste = 0;
    };
    void Documento(const QString& tipo, int32_t numero, const QDate& fecha, int32_t parte, std::vector<Linea> lineas,
                   EmpresaPrueba::Fila extra = {}) const
    {
        // Chooses which party field `parte` goes into: "Albaranes de Compra" fills Proveedor,
        // "Tickets de Venta" fills Cliente.
        const bool compra = tipo.endsWith(QStringLiteral("Compra")) || tipo.startsWith(QStringLiteral("Pedidos a"));
        {
            // The inner block ends the life of the header's recordset before the lines are
            // inserted.
            db::Recordset rs = empresa.bd().openRecordset(QStringLiteral("Cabecera ") + tipo, db::TipoRecordset::Tabla);
            rs.addNew();
            rs.setField("Numero", numero);
            rs.setField("Fecha", db::Variant(fecha));
            rs.setField(compra ? QStringLiteral("Proveedor") : QStringLiteral("Cliente"), parte);
            for (const auto& [campo, valor] : extra)
                rs.setField(campo, valor);
            rs.update();
        }
        // Lines are numbered from 1 in the order given, afresh for each document.
        int32_t n = 0;
        for (const Linea& l : lineas)
            empresa.insertar(QStringLiteral("Lineas ") + tipo,
                             {{"Numero", numero},
                              {"Linea", ++n},
                              {"Articulo", QString::fromUtf8(l.articulo)},
                              {"Cantidad", l.cantidad},
                              {"Precio", l.precio},
                              {"Descuento", l.descuento},
                              {"IVA", l.iva},
                              {"Coste", l.coste}});
    }

    // The request a window holds right after its set-up.
    static PeticionListado Peticion(const QString& tabla, const QString& tabla2 = QString(), int modelo = 0)
    {
        // The date is fixed, so whatever the set-up derives from it is the same on whatever day
        // the tests run.
        const auto c = listados::ConfigurarListado(tabla, tabla2, modelo, QDate(2024, 2, 10), 1);
        return listados::PeticionInicial(c, tabla, tabla2, modelo);
    }
    // Chooses the columns of these names.
    static void Elegir(PeticionListado& p, const QStringList& nombres)
    {
        // Keeps the order of `campos`, not that of `nombres`; a name that is not a field is
        // skipped silently.
        p.elegidos.clear();
        for (int i = 0; i < p.campos.size(); ++i)
            if (nombres.contains(p.campos[i]))
                p.elegidos << i;
    }

    // The outcome of a run. `e` is null when `aviso` has text, and the methods below dereference
    // it, so a test checks `aviso` first.
    struct Listado
    {
        QString aviso;
        std::unique_ptr<listados::EjecucionListado> e;
        QStringList columna(int c) const
        {
            QStringList r;
            for (int f = 0; f < e->numeroFilas(); ++f)
                r << e->texto(f, c);
            return r;
        }
        QStringList fila(int f) const
        {
            QStringList r;
            for (int c = 0; c < int(e->columnas().size()); ++c)
                r << e->texto(f, c);
            return r;
        }
        QStringList cabeceras() const
        {
            QStringList r;
            for (const ColumnaLista& c : e->columnas())
                r << c.texto;
            return r;
        }
        // Gives -1 when no column has this heading.
        int indice(const QString& nombre) const { return int(cabeceras().indexOf(nombre)); }
    };
    static Listado Ejecutar(const PeticionListado& p)
    {
        Listado l;
        const listados::ConsultaListado c = listados::ConstruirConsulta(p);
        l.aviso = c.aviso;
        // A query that comes with a notice is never executed; the caller gets the notice alone.
        if (!l.aviso.isEmpty())
            return l;
        l.e = std::make_unique<listados::EjecucionListado>(p, c);
        l.e->leer();
        return l;
    }
};

} // namespace listados_pruebas
