#include "printing/ui/frmImprimirDocumentos.h"
#include "common/RegistroVentanas.h"
#include "platform/print/QtPrinter.h"
#include "printing/FormatoEnEmpresa.h"
#include "printing/ImprimirDocumento.h"
#include "printing/ui/VentanasImpresion.h"
#include "records/ui/TeclasAccesoRepetidas.h"
#include "support/FicheroOcupado.h"
#include "support/ImpresoraQueFalla.h"
#include "support/Programas.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <utility>

namespace {

using print::Operacion;

// The dialog as a document window opens it: by class name, its members set, then shown.
class frmImprimirDocumentosTest : public FormatoEnEmpresa
{
protected:
    void SetUp() override
    {
        FormatoEnEmpresa::SetUp();
        RegistrarVentanasImpresion();
        empresa.insertar("Cabecera Facturas de Venta", {{"Numero", int32_t(7)}});
        empresa.insertar("Lineas Facturas de Venta",
                         {{"Numero", int32_t(7)}, {"Linea", int32_t(1)}, {"Descripcion", "Tornillos"}});
        formato(3, "Facturas de Venta", false);
        elementos(3, "Cabecera", {{.campo = "Numero Pagina", .horizontal = 18, .vertical = 1}});
        elementos(3, "Detalle", {{.campo = "Descripcion", .horizontal = 2}});
    }
    void TearDown() override
    {
        delete ventana.data();
        ventanas::OlvidarRegistros();
        FormatoEnEmpresa::TearDown();
    }
    void abrir(const QString& tabla = "Cabecera Facturas de Venta", const QString& registro = "7")
    {
        ventana = qobject_cast<frmImprimirDocumentos*>(ventanas::Crear(
            "frmImprimirDocumentos",
            {{"tabla", tabla}, {"CodigoFormato", 3}, {"CodigoRegistro", registro}, {"etiFormato2", "3 - Factura"}}));
        ASSERT_NE(ventana, nullptr);
        ventana->show();
    }
    template <class T> T* control(const char* nombre)
    {
        T* c = ventana->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }
    QLineEdit* copias() { return control<QLineEdit>("texCopias"); }
    QComboBox* impresoras() { return control<QComboBox>("comImpresora"); }
    QPushButton* imprimir() { return control<QPushButton>("btnImprimir"); }

    QPointer<frmImprimirDocumentos> ventana;
};

} // namespace

TEST_F(frmImprimirDocumentosTest, ItShowsTheKindPrintedAndTheInstalledPrintersWithTheCurrentOneChosen)
{
    const struct
    {
        const char* tabla;
        const char* nombre;
    } casos[] = {{"Cabecera Albaranes de Venta", "Albaranes de Venta"},
                 {"Recibos de Clientes", "Recibos de Clientes"},
                 {"CabeceraX", "CabeceraX"}}; // nine characters: taken whole
    print::SetCurrentPrinter(1);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabla);
        abrir(c.tabla);
        EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Imprimir ") + c.nombre);
        EXPECT_EQ(control<QRadioButton>("optActual")->text(), c.nombre + QStringLiteral(" actual"));
        EXPECT_TRUE(control<QRadioButton>("optActual")->isChecked());
        EXPECT_EQ(control<QLabel>("etiFormato2")->text(), "3 - Factura");
        EXPECT_EQ(ventana->property("CodigoRegistro").toString(), "7");
        EXPECT_EQ(impresoras()->count(), 2);
        EXPECT_EQ(impresoras()->itemText(0), "Grabadora en LPT1:");
        EXPECT_EQ(impresoras()->itemText(1), "Tiquetera en USB001");
        EXPECT_EQ(impresoras()->currentIndex(), 1);
        EXPECT_TRUE(control<QToolButton>("btnPropiedades")->isEnabled());
        EXPECT_EQ(copias()->text(), "1");
        delete ventana.data();
    }

    // No printer installed: an empty list, the set-up button disabled, and nothing said.
    print::UsePrinterSystem(std::make_unique<print::RecordingPrinterSystem>(QList<print::PrinterInfo>{}));
    abrir();
    EXPECT_EQ(impresoras()->count(), 0);
    EXPECT_FALSE(control<QToolButton>("btnPropiedades")->isEnabled());
    EXPECT_TRUE(dlg::Respuestas::mostrados().isEmpty());

    // Created but not yet given its members, it names no table and no record.
    std::unique_ptr<QWidget> nuevo(ventanas::Crear("frmImprimirDocumentos"));
    EXPECT_EQ(nuevo->property("tabla").toString(), "");
    EXPECT_EQ(nuevo->property("CodigoRegistro").toString(), "");
}

TEST_F(frmImprimirDocumentosTest, EachCopyIsOneDocumentFromPageOneAndOnlyDigitsAreTyped)
{
    const struct
    {
        const char* texto;
        int documentos;
    } casos[] = {{"", 1}, {"0", 1}, {"00", 1}, {"3", 3}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        abrir();
        grabacion->limpiar();
        copias()->setText(c.texto);
        QTest::mouseClick(imprimir(), Qt::LeftButton);
        EXPECT_EQ(grabacion->documentosTerminados(), c.documentos);
        EXPECT_EQ(grabacion->textos().count("1"), c.documentos); // every copy starts at page 1
        QCoreApplication::processEvents();
        EXPECT_TRUE(ventana.isNull() || !ventana->isVisible()); // printed: the dialog has closed
    }

    // Letters and blanks are not taken; backspace is, and the arrows count up and down from 1 to 999.
    abrir();
    copias()->setFocus();
    copias()->setText("2");
    copias()->end(false);
    QTest::keyClicks(copias(), "a -.x");
    EXPECT_EQ(copias()->text(), "2");
    QTest::keyClick(copias(), Qt::Key_Backspace);
    QTest::keyClicks(copias(), "12");
    EXPECT_EQ(copias()->text(), "12");
    QTest::keyClick(copias(), Qt::Key_Up);
    EXPECT_EQ(copias()->text(), "13");
    copias()->setText("1");
    QTest::keyClick(copias(), Qt::Key_Down);
    EXPECT_EQ(copias()->text(), "1");
    QTest::mouseClick(control<QToolButton>("updownCopias_Arriba"), Qt::LeftButton);
    EXPECT_EQ(copias()->text(), "2");

    // Enter prints; a key that is no number prints nothing, and the dialog stays.
    grabacion->limpiar();
    QTest::keyClick(copias(), Qt::Key_Return);
    EXPECT_EQ(grabacion->documentosTerminados(), 2);
    delete ventana.data();
    abrir("Cabecera Facturas de Venta", "siete");
    grabacion->limpiar();
    QTest::mouseClick(imprimir(), Qt::LeftButton);
    EXPECT_TRUE(grabacion->operaciones().empty());
    EXPECT_TRUE(dlg::Respuestas::mostrados().isEmpty());
    ASSERT_TRUE(ventana);
    EXPECT_TRUE(ventana->isVisible());
}

TEST_F(frmImprimirDocumentosTest, TheChosenPrinterPrintsAndStaysCurrent)
{
    abrir();
    QComboBox* lista = impresoras();
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Down); // a choice from the keyboard, as a click would make it
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Tiquetera");
    QTest::mouseClick(imprimir(), Qt::LeftButton);
    ASSERT_FALSE(grabacion->operaciones().empty());
    for (const Operacion& op : grabacion->operaciones())
        EXPECT_EQ(op.impresora, "Tiquetera");
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Tiquetera");

    // Opened again, it offers that printer; the set-up shows it and the copies, and its choice is not read back.
    abrir();
    EXPECT_EQ(impresoras()->currentIndex(), 1);
    copias()->setText("4");
    dlg::Respuestas::encolar(dlg::ConfiguracionImpresora{"Grabadora", 2});
    QTest::mouseClick(control<QToolButton>("btnPropiedades"), Qt::LeftButton);
    ASSERT_EQ(dlg::Respuestas::mostrados().size(), 1);
    EXPECT_EQ(dlg::Respuestas::mostrados()[0].tipo, dlg::TipoDialogo::Impresora);
    EXPECT_EQ(dlg::Respuestas::mostrados()[0].inicial, "Tiquetera");
    EXPECT_EQ(print::CurrentPrinter().DeviceName(), "Tiquetera");
    EXPECT_EQ(copias()->text(), "4");
}

TEST_F(frmImprimirDocumentosTest, WhileACopyPrintsThePrintButtonIsOffAndLeavingWaitsForIt)
{
    abrir();
    copias()->setText("3");
    std::optional<bool> activo;
    // Runs at the first yield of the first copy.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            activo = imprimir()->isEnabled();
            QTest::keyClick(ventana, Qt::Key_Escape);
        },
        Qt::QueuedConnection);
    QTest::mouseClick(imprimir(), Qt::LeftButton);
    EXPECT_EQ(activo, false);
    EXPECT_EQ(grabacion->documentosTerminados(), 1); // no further copy after leaving
    ASSERT_TRUE(ventana);
    EXPECT_FALSE(ventana->isVisible());
}

TEST_F(frmImprimirDocumentosTest, AFailureOfThePrinterStopsTheCopies)
{
    bool anulado = false;
    // The first line of the first copy is refused.
    print::UsePrinterSystem(std::make_unique<SistemaQueFalla>(&anulado, 2, print::PrinterInfo{"Grabadora", "LPT1:"}));
    abrir();
    copias()->setText("3");
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    QTest::mouseClick(imprimir(), Qt::LeftButton);
    EXPECT_TRUE(anulado);
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList({"Se ha producido el error nº 482.\nLa impresora no responde."}));
    EXPECT_TRUE(imprimir()->isEnabled());
    EXPECT_TRUE(ventana->isVisible()); // to choose again
}

// Another copy holds the file as the lines of the first copy are read: that copy prints nothing, the busy file is
// said once, no further copy is tried and the dialog stays; printed again, every copy goes through.
TEST_F(frmImprimirDocumentosTest, ABusyFileStopsTheCopiesAndTheDialogStaysToPrintAgain)
{
    abrir();
    copias()->setText("3");
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    {
        const auto bloqueo = BloqueoEn(empresa, "FROM [Lineas Facturas de Venta]");
        QTest::mouseClick(imprimir(), Qt::LeftButton);
        EXPECT_EQ(bloqueo->bloqueadas(), 1);
    }
    DichoOcupado();
    EXPECT_EQ(grabacion->documentosTerminados(), 0);
    ASSERT_TRUE(ventana);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(imprimir()->isEnabled());

    grabacion->limpiar();
    QTest::mouseClick(imprimir(), Qt::LeftButton);
    NadaDicho();
    EXPECT_EQ(grabacion->documentosTerminados(), 3);
    EXPECT_EQ(grabacion->textos().count("Tornillos"), 3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ventana.isNull() || !ventana->isVisible());
}

// A ticket port that does not answer refuses the job: the user is told once, no further copy is tried and the
// dialog stays open to choose again, as after any failure; it does not close as if the ticket had printed.
TEST_F(frmImprimirDocumentosTest, ATicketPortOfflineIsToldOnceAndTheDialogStays)
{
    empresa.bd().execute("UPDATE [Formatos Impresion Documentos] SET [Ticket] = -1 WHERE [Codigo] = 3");
    opcion("TicketModelo", "BPM");
    opcion("TicketPuerto", "LPT2");
    ports::CambiarRutaDispositivo("LPT2", carpeta.filePath("no existe"));
    abrir();
    copias()->setText("3");
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    QTest::mouseClick(imprimir(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList({"LPT2. Error de apertura del puerto -1",
                                                      "Impresora de tickets no conectada o fuera de línea."}));
    EXPECT_TRUE(grabacion->operaciones().empty());
    ASSERT_TRUE(ventana);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(imprimir()->isEnabled());
}

// Printed to a PDF file through the dialog as a clerk does: the file is written, the status bar of the main window
// and a message at the end name it, and the dialog closes as after any print that went through.
TEST_F(frmImprimirDocumentosTest, APrintToAPdfFileSaysWhereTheFileWentAndCloses)
{
    QMainWindow principal;
    principal.statusBar()->setObjectName("PanelMensaje");
    auto* pista = new QLabel;
    pista->setObjectName("PanelMensaje_1");
    principal.statusBar()->addWidget(pista);
    principal.show();
    QMainWindow* anterior = std::exchange(gFrmPrincipal, &principal);

    const QString pdf = carpeta.filePath("factura 7.pdf");
    print::UsePrinterSystem(nullptr); // the machine's printers, the PDF printer last
    print::SetPdfFileChooser([&] { return pdf; });
    abrir();
    impresoras()->setFocus();
    QTest::keyClick(impresoras(), Qt::Key_End); // the PDF printer, last in the list
    ASSERT_EQ(impresoras()->currentText(), print::kNombreImpresoraPdf + " en " + print::kPuertoImpresoraPdf);
    ASSERT_EQ(print::CurrentPrinter().DeviceName(), print::kNombreImpresoraPdf);
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    QTest::keyClick(copias(), Qt::Key_Return);
    print::SetPdfFileChooser({});

    EXPECT_EQ(dlg::Respuestas::textos(),
              QStringList({"El documento se ha guardado en el archivo:\n" + QDir::toNativeSeparators(pdf)}));
    EXPECT_EQ(principal.statusBar()->currentMessage(), "Documento guardado en " + QDir::toNativeSeparators(pdf));
    QCoreApplication::processEvents();
    EXPECT_TRUE(ventana.isNull() || !ventana->isVisible());
    EXPECT_TRUE(SalidaDe("pdftotext", {pdf, "-"}).contains("Tornillos"));
    gFrmPrincipal = anterior;
}

// Every control by its own access key: Alt+P the printer list, Alt+C the copies, Alt+I prints.
TEST_F(frmImprimirDocumentosTest, EachCaptionHasItsOwnAccessKeyAndAltIPrints)
{
    abrir();
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana, 60000));
    EXPECT_EQ(TeclasAccesoRepetidas(ventana), QStringList());
    copias()->setFocus();
    QTest::keyClick(copias(), Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(impresoras()->hasFocus());
    QTest::keyClick(impresoras(), Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(copias()->hasFocus());
    grabacion->limpiar();
    QTest::keyClick(copias(), Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return grabacion->documentosTerminados() == 1; }, 60000));
}
