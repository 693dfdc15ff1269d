#pragma once

#include "platform/Error.h"
#include "platform/ports/PortError.h"
#include "platform/ports/Pty.h"
#include "platform/ports/PuertoParalelo.h"
#include "platform/ports/Puertos.h"
#include "platform/print/RecordingPrinter.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Respuestas.h"
#include "printing/CodigosTPV.h"
#include "support/ErroresPrueba.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

// What every device test stands on: the settings store in a temporary folder, the dialogs answered from the
// queue, recording printers in place of the machine's and pseudo-terminals in place of the ports.
class EntornoTPV : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(carpeta.isValid());
        settings::UsarCarpeta(carpeta.path());
        grabacion = print::UseRecordingPrinters({{"Grabadora", "LPT1:"}, {"Tiquetera", "USB001"}});
    }
    void TearDown() override
    {
        for (const char* p : {"COM 1", "COM 2", "COM 3", "COM 4", "COM 5", "COM 6", "LPT1", "LPT2"})
            ports::CambiarRutaDispositivo(p, QString());
        ports::UsarConsultaEstadoParalelo({});
        print::UsePrinterSystem(nullptr);
        settings::UsarCarpeta(QString());
    }

    // A pseudo-terminal standing for the port.
    Pty& puerto(const QString& nombre)
    {
        auto& p = ptys[nombre];
        if (!p) {
            p = std::make_unique<Pty>();
            ports::CambiarRutaDispositivo(nombre, p->ruta());
        }
        return *p;
    }
    static void opcion(const QString& clave, const QString& valor) { settings::SaveSetting(kSeccionTPV, clave, valor); }

    QTemporaryDir carpeta;
    dlg::Respuestas::ModoPrueba dialogos{[](const QString& fallo) { ADD_FAILURE() << fallo.toStdString(); }};
    std::shared_ptr<print::Grabacion> grabacion;
    std::map<QString, std::unique_ptr<Pty>> ptys;
};

// The shared helper under the name these tests use.
inline int NumeroDeError(const std::function<void()>& f)
{
    return numeroDeError(f);
}
