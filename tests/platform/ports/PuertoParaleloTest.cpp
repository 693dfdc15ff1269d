/*
 * Checks the parallel printer port class against a pseudo-terminal standing in for the device
 * behind LPT1. Text goes in through PuertoParalelo and is read back from the pseudo-terminal as
 * raw bytes, while refused names and paths are recognised by their error numbers. The device paths
 * and the replaceable status query are shared state, so each fixture test sets its own path first
 * and drops the query afterwards. The status bits themselves are tested as plain numbers, without
 * a device.
 */
#include "platform/ports/PuertoParalelo.h"
#include "Pty.h"
#include "platform/ports/PortError.h"
#include "platform/ports/PuertoSerie.h"
#include "platform/ports/Puertos.h"
#include "support/DialogosPrueba.h"
#include "support/ErroresPrueba.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <linux/lp.h>
#include <sys/stat.h>

using ports::FalloParalelo;
using ports::PuertoParalelo;

namespace {

class PuertoParaleloTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with an
        // unusable pseudo-terminal path.
        ASSERT_TRUE(pty.valido());
        ports::CambiarRutaDispositivo("LPT1", pty.ruta());
    }
    // The replacement query outlives the test that installs it, so it is cleared here or later
    // status queries would get its made-up answer.
    void TearDown() override { ports::UsarConsultaEstadoParalelo({}); }

    AjustesPrueba ajustes; // the device paths go to a store of the test's own
    Pty pty;
};

} // namespace

TEST_F(PuertoParaleloTest, LinesEndWithCarriageReturnAndLineFeed)
{
    {
        PuertoParalelo lpt("Impresora"); // the same port as LPT1
        EXPECT_EQ(lpt.nombre(), "LPT1");
        lpt.EscribirLinea(QString::fromUtf8("Año €"));
        lpt.EscribirLinea(QString());
        // Escribir adds no line end. The hex escape stops at 1b because p is not a hexadecimal
        // digit.
        lpt.Escribir(QByteArray("\x1bp0"));
    }
    // Seven bytes for the first line, two for the empty one and three for the raw write make 12.
    // The text leaves in Windows-1252, one byte a character: ñ is f1 and € is 80, where UTF-8
    // would need two and three.
    EXPECT_EQ(pty.leer(12), QByteArray::fromHex("41f16f20800d0a"
                                                "0d0a"
                                                "1b7030"));
}

TEST_F(PuertoParaleloTest, OneJobAtATimeWhateverNameItUses)
{
    // Held by pointer so that the port can be released in mid-test by destroying the object.
    auto primero = std::make_unique<PuertoParalelo>("LPT1");
    EXPECT_EQ(numeroDeError([] { PuertoParalelo otro("Impresora"); }), ports::ErrPuertoYaAbierto);
    ports::CambiarRutaDispositivo("COM 1", pty.ruta()); // one device behind two port names
    ports::PuertoSerie com;
    // COM 1 is the serial object's starting port, so both names now lead to the same device and
    // the open must fail.
    EXPECT_EQ(numeroDeError([&] { com.setPortOpen(true); }), ports::ErrPuertoYaAbierto);
    primero.reset();
    PuertoParalelo segundo("Impresora");
    segundo.EscribirLinea("ok");
    EXPECT_EQ(pty.leer(4), QByteArray("ok\r\n"));
}

TEST_F(PuertoParaleloTest, AFileOrAMissingPathIsNeitherCreatedNorTouched)
{
    QTemporaryDir dir;
    const QString archivo = dir.filePath("lp0");
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("datos que no se pierden");
    }
    const QString falta = dir.filePath("lp1");
    const QString fifo = dir.filePath("tuberia");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0); // opening it would wait for a reader
    // A regular file, a missing path, a pipe without a reader and a folder must each give the same
    // error, and the pipe must do so without blocking.
    for (const QString& ruta : {archivo, falta, fifo, dir.path()}) {
        ports::CambiarRutaDispositivo("LPT1", ruta);
        try {
            PuertoParalelo lpt("LPT1");
            ADD_FAILURE() << "abierto: " << ruta.toStdString();
        } catch (const ErrorJurn& e) {
            EXPECT_EQ(e.numero(), ports::ErrPuertoNoValido) << ruta.toStdString();
            EXPECT_TRUE(e.descripcion().contains("LPT1")) << e.descripcion().toStdString();
        }
    }
    // The old content must still be there, since an open that truncated or wrote would have
    // destroyed it.
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("datos que no se pierden"));
    EXPECT_FALSE(QFileInfo::exists(falta));
    EXPECT_EQ(numeroDeError([] { PuertoParalelo lpt(""); }), ports::ErrPuertoNoValido);
    EXPECT_EQ(numeroDeError([] { PuertoParalelo lpt("LPT3"); }), ports::ErrPuertoNoValido);
}

TEST(FallosParaleloTest, StatusLinesBecomeTheFaultsOfTheCheck)
{
    // The error and busy lines read as 1 when there is no error and the printer is not busy, so
    // clearing LP_PERRORP is what signals a fault, while LP_POUTPA signals one when set.
    const int listo = LP_PSELECD | LP_PERRORP | LP_PBUSY; // selected, no error, not busy
    const struct
    {
        int estado;
        unsigned fallos;
    } casos[] = {
        {listo, 0},
        {listo & ~LP_PBUSY, 0}, // busy printing is no fault
        {listo | LP_POUTPA, unsigned(FalloParalelo::SinPapel)},
        {listo & ~LP_PSELECD, unsigned(FalloParalelo::NoSeleccionado)},
        {listo & ~LP_PERRORP, unsigned(FalloParalelo::EntradaSalida)},
        {(listo | LP_POUTPA) & ~LP_PSELECD,
         unsigned(FalloParalelo::NoSeleccionado) | unsigned(FalloParalelo::SinPapel)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ports::FallosDeEstadoLp(c.estado), c.fallos) << std::hex << c.estado;
    EXPECT_EQ(ports::kOrdenFallos.front(), FalloParalelo::Generico);
    EXPECT_EQ(ports::kOrdenFallos.back(), FalloParalelo::SinPapel);
}

TEST_F(PuertoParaleloTest, TheStatusQueryOpensTheDeviceAndClosesItAgain)
{
    const ports::EstadoParalelo listo = ports::ConsultarEstadoParalelo("Impresora");
    EXPECT_TRUE(listo.abierto);
    EXPECT_TRUE(listo.leido); // a device without status lines reports no fault
    EXPECT_EQ(listo.fallos, 0u);
    // This constructor would throw if the query had kept the device.
    PuertoParalelo despues("LPT1"); // released again

    // The object above still holds the device, so the query itself is turned away and gives -1 as
    // the opening code.
    const ports::EstadoParalelo ocupado = ports::ConsultarEstadoParalelo("LPT1");
    EXPECT_FALSE(ocupado.abierto);
    EXPECT_EQ(ocupado.codigoApertura, -1);

    QTemporaryDir dir;
    ports::CambiarRutaDispositivo("LPT2", dir.filePath("lp1"));
    EXPECT_FALSE(ports::ConsultarEstadoParalelo("LPT2").abierto);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("lp1")));
    EXPECT_FALSE(ports::ConsultarEstadoParalelo("").abierto);

    // The installed function answers in place of the device: LPT2 still points to a missing file,
    // yet it now counts as open and out of paper.
    ports::UsarConsultaEstadoParalelo([](const QString& nombre) {
        ports::EstadoParalelo e;
        e.abierto = e.leido = nombre == "LPT2";
        e.fallos = unsigned(FalloParalelo::SinPapel);
        return e;
    });
    EXPECT_TRUE(ports::ConsultarEstadoParalelo("LPT2").tiene(FalloParalelo::SinPapel));
}
