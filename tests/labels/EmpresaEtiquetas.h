#pragma once

#include "labels/HojaEtiquetas.h"
#include "platform/print/Printers.h"
#include "platform/print/RecordingPrinter.h"
#include "platform/settings/Settings.h"
#include "support/EmpresaPrueba.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// A company (its template brings the tax types 1 at 21 % and 2 at 10 %), with the customers and articles a test adds, the settings store of its folder and two recording
// printers ("Grabadora" on LPT1:, the default, and "Laser" on USB002), for the label tests.
class EmpresaEtiquetas : public ::testing::Test
{
protected:
    static QList<print::PrinterInfo> Impresoras() { return {{"Grabadora", "LPT1:"}, {"Laser", "USB002"}}; }
    void SetUp() override { grabacion = print::UseRecordingPrinters(Impresoras()); }
    void TearDown() override { print::UsePrinterSystem(nullptr); }

    void articulo(const QString& referencia, const QString& descripcion, float pvp1 = 0, int32_t tipo = 1,
                  const QString& proveedor = QString(), float pvp3 = 0) const
    {
        empresa.insertar("Articulos", {{"Referencia", referencia},
                                       {"Descripcion", descripcion},
                                       {"PVP 1", pvp1},
                                       {"PVP 3", pvp3},
                                       {"Tipo Impuesto", tipo},
                                       {"Referencia Proveedor", proveedor}});
    }
    void cliente(int32_t codigo, const QString& nombre, const db::Variant& postal = db::Variant::null(),
                 const QString& poblacion = QString()) const
    {
        empresa.insertar("Clientes", {{"Codigo", codigo},
                                      {"Razon Social", nombre},
                                      {"Domicilio", QStringLiteral("Calle %1").arg(codigo)},
                                      {"Codigo Postal", postal},
                                      {"Poblacion", poblacion},
                                      {"Provincia", "Barcelona"}});
    }
    static void hoja(etiquetas::CajaHoja caja, const QString& valor)
    {
        settings::SaveSetting(etiquetas::kSeccionEtiquetas, etiquetas::Clave(caja).clave, valor);
    }

    // A text as the recording printer received it, its place in twips.
    struct Texto
    {
        QString texto;
        double x = 0;
        double y = 0;
        int pagina = 0;
    };
    std::vector<Texto> textos() const
    {
        std::vector<Texto> t;
        for (const print::Operacion& op : grabacion->de(print::Operacion::Tipo::Texto))
            t.push_back({op.texto, op.desde.x() * 567, op.desde.y() * 567, op.pagina});
        return t;
    }
    // The texts that begin with `principio`, in order.
    std::vector<Texto> textos(const QString& principio) const
    {
        std::vector<Texto> t;
        for (const Texto& x : textos())
            if (x.texto.startsWith(principio))
                t.push_back(x);
        return t;
    }

    EmpresaPrueba empresa;
    std::shared_ptr<print::Grabacion> grabacion;
};

// Twips compared to a tenth of a twip: the printer keeps centimetres.
inline ::testing::AssertionResult Twips(double esperado, double real)
{
    if (std::fabs(esperado - real) < 0.1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << real << " twips, not " << esperado;
}
