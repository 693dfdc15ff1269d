#include "records/ui/EntornoFichas.h"

#include "common/iban.h"
#include "platform/db/Database.h"
#include "platform/os/Reloj.h"
#include "platform/settings/Settings.h"
#include "records/ui/TeclasAccesoRepetidas.h"
#include "support/PegadoPrueba.h"
#include "support/QtPrinters.h"
#include "support/TeclasSelladas.h"
#include "treasury/ui/VentanasTesoreria.h"
#include "treasury/ui/frmBic.h"
#include "treasury/ui/frmCambioCuenta.h"
#include "treasury/ui/frmEmisionRecibos.h"
#include "treasury/ui/frmIngresosGastos.h"
#include "treasury/ui/frmRecibosPagos.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <array>
#include <functional>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// A print dialog that keeps the members it was given and closes at once.
class ImprimirFalso : public QDialog
{
public:
    ImprimirFalso()
    {
        QTimer::singleShot(0, this, [this] {
            vistos() << miembros();
            accept();
        });
    }
    QString miembros() const
    {
        return QStringList{property("tabla").toString(), property("CodigoFormato").toString(),
                           property("CodigoRegistro").toString(), property("etiFormato2").toString()}
            .join(u'|');
    }
    static QStringList& vistos()
    {
        static QStringList v;
        return v;
    }
};

class VentanasTesoreriaTest : public EntornoFichas
{
protected:
    void SetUp() override
    {
        EntornoFichas::SetUp();
        RegistrarVentanasTesoreria();
        ImprimirFalso::vistos().clear();
        ventanas::Registrar(QStringLiteral("frmImprimirDocumentos"), [] { return new ImprimirFalso; });
    }
    // The hint written while the pointer is over the toolbar button `clave` of window `f`.
    static void Sobre(FichaBase* f, const char* clave)
    {
        QWidget* b = f->toolFichero->widgetForAction(f->toolFichero->findChild<QAction*>(QString::fromUtf8(clave)));
        QMouseEvent mov(QEvent::MouseMove, QPointF(b->width() / 2.0, b->height() / 2.0), b->mapToGlobal(QPointF(1, 1)),
                        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(b, &mov);
    }
    // The BIC window on the codes of two banks, "0049" and "2100".
    frmBic* AbrirBic()
    {
        empresa_->insertar("BIC", {{"NRBE", "0049"}, {"Nombre", "Santander"}, {"Bic", "BSCHESMMXXX"}});
        empresa_->insertar("BIC", {{"NRBE", "2100"}, {"Nombre", "CaixaBank"}, {"Bic", "CAIXESBBXXX"}});
        principal_->AbrirBic();
        Procesar();
        return Abierta<frmBic>();
    }
    void Recibos()
    {
        empresa_->insertar("Clientes", {{"Codigo", int32_t(7)}, {"Razon Social", "Muñoz"}});
        empresa_->insertar("Dependientes", {{"Codigo", int32_t(2)}, {"Nombre", "Ana"}});
        for (int32_t n = 1; n <= 3; ++n)
            empresa_->insertar("Recibos de Clientes", {{"Numero Recibo", n},
                                                       {"Cliente", int32_t(7)},
                                                       {"Importe", float(n * 100) + 0.5f},
                                                       {"Vencimiento", os::Hoy()},
                                                       {"Estado", "Pendiente"},
                                                       {"Factura", int32_t(40 + n)},
                                                       {"Entidad", n == 3 ? "" : "2100"},
                                                       {"Sucursal", n == 3 ? "" : "0418"},
                                                       {"DC", n == 3 ? "" : "45"},
                                                       {"Cuenta", n == 3 ? "" : "0200051332"},
                                                       {"IBAN", n == 3 ? "" : "ES91"}});
        empresa_->insertar("Pagos a Dependientes", {{"Numero Pago", int32_t(1)},
                                                    {"Dependiente", int32_t(2)},
                                                    {"Importe", 9.0f},
                                                    {"Vencimiento", os::Hoy()},
                                                    {"Estado", "Pagado"}});
    }
};

TEST_F(VentanasTesoreriaTest, TheFiveTreasuryCommandsOpenTheirWindowsByKind)
{
    Recibos();
    for (const char* control :
         {"mnuFicRecibos", "mnuFicPagosProveedores", "mnuFicPagosDependientes", "mnuFicIngresos", "mnuFicGastos"}) {
        auto* accion = principal_->findChild<QAction*>(QString::fromLatin1(control));
        ASSERT_NE(accion, nullptr) << control;
        EXPECT_TRUE(accion->isEnabled()) << control;
    }
    principal_->Ejecutar(QStringLiteral("mnuFicPagosDependientes"));
    Procesar();
    auto* pagos = Abierta<frmRecibosPagos>();
    ASSERT_NE(pagos, nullptr);
    EXPECT_EQ(pagos->windowTitle(), QStringLiteral("Pagos a Dependientes"));
    EXPECT_EQ(pagos->property("ContextoAyuda").toInt(), 6007);
    EXPECT_EQ(pagos->etiCampo(0)->text(), QStringLiteral("Numero Pago:"));
    EXPECT_EQ(pagos->etiCampo(3)->text(), QStringLiteral("Dependiente:"));
    EXPECT_TRUE(pagos->bdCampo(8)->isHidden());
    EXPECT_TRUE(pagos->etiCampo(9)->isHidden());
    EXPECT_EQ(pagos->etiNombre(3)->text(), QStringLiteral("Ana"));
    EXPECT_EQ(pagos->texto(1), QStringLiteral("9,00"));
    // Enter from the order box's neighbour skips the hidden invoice boxes
    pagos->enfocar(7);
    Tecla(pagos->bdCampo(7), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), pagos->bdCampo(10));

    principal_->Ejecutar(QStringLiteral("mnuFicGastos"));
    Procesar();
    auto* gastos = Abierta<frmIngresosGastos>();
    ASSERT_NE(gastos, nullptr);
    EXPECT_EQ(gastos->windowTitle(), QStringLiteral("Gastos"));
    EXPECT_EQ(gastos->etiCampo(0)->text(), QStringLiteral("Numero Gasto:"));
    EXPECT_EQ(gastos->texto_guardar(), QStringLiteral("¿Guardar los datos del gasto actual?"));
    EXPECT_FALSE(gastos->controlador().HayRegistros());
}

TEST_F(VentanasTesoreriaTest, ReceiptsPrintThroughTheirFormatsAndTheirHintsNameTheDueDateOrder)
{
    Recibos();
    auto* f = Abrir<frmRecibosPagos>("frmRecibosPagos", {{"NombreDocumento", "Recibos de Clientes"}});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->texto(0), QStringLiteral("3"));
    const QStringList formatos = f->formatosImpresion();
    ASSERT_FALSE(formatos.isEmpty());
    EXPECT_TRUE(formatos.first().endsWith(QStringLiteral(" - Recibo A4")));
    Tecla(f->bdCampo(1), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(
        ImprimirFalso::vistos(),
        QStringList{
            QStringLiteral("Recibos de Clientes|%1|3|%2").arg(formatos.first().section(u' ', 0, 0), formatos.first())});

    Sobre(f, "orden nombre");
    EXPECT_EQ(Pista(), QStringLiteral("Orden por vencimiento."));
    Sobre(f, "imprimir");
    EXPECT_EQ(Pista(), QStringLiteral("Imprime el recibo según el formato de impresión elegido."));
    EXPECT_EQ(f->toolFichero->findChild<QAction*>(QStringLiteral("orden nombre"))->toolTip(),
              QStringLiteral("Orden por vencimiento (Ctrl+R)"));

    // the state list marks the record changed; the close box asks, and Cancel keeps the window
    auto* estado = f->findChild<QComboBox*>(QStringLiteral("comEstado"));
    estado->setFocus();
    Tecla(estado, Qt::Key_Up);
    EXPECT_TRUE(f->controlador().Modificado());
    Respuestas::encolar(Respuesta::Cancelar);
    qobject_cast<QMdiSubWindow*>(f->parentWidget())->close();
    Procesar();
    EXPECT_EQ(Respuestas::textos().back(),
              QStringLiteral("El recibo actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
    EXPECT_NE(Abierta<frmRecibosPagos>(), nullptr);
}

// A receipt's or an income's amount is kept as typed rounded once to what its box shows, whether the box is left or
// the save takes it at once: 1000,0045 is 1.000,00, not the 1.000,01 of its seven figures 1000,005 written to the cent.
// Up to 10.000.000,00, the limit the refusal names, it is stored as it shows; beyond it, rounded as it would be kept,
// it is refused leaving the box and again by the save, the focus kept and nothing stored.
TEST_F(VentanasTesoreriaTest, AnAmountIsKeptAsTypedRoundedOnceUpToTheLimitTheRefusalNames)
{
    Recibos();
    empresa_->insertar("Ingresos", {{"Numero Ingreso", int32_t(1)}, {"Fecha", os::Hoy()}, {"Importe", 5.0f}});
    const QString rechazo = QStringLiteral("El importe es demasiado grande para un documento: no puede pasar de "
                                           "10.000.000,00.");
    const struct
    {
        const char* tecleado;
        const char* mostrado;
        float guardado;
    } tomados[] = {
        {"1000,0045", "1.000,00", 1000.0f},     {"1000,005", "1.000,01", 1000.01f},
        {"540841,72", "540.841,70", 540841.7f}, {"9999999,5", "10.000.000,00", 1e7f},
        {"10000000", "10.000.000,00", 1e7f},    {"-10000000,49", "-10.000.000,00", -1e7f},
    };
    const char* rechazados[] = {"10000000,5", "-10000001", "16777217", "999999999999,9", "1000000000000"};
    const struct
    {
        const char* clase;
        const char* tabla;
        const char* clave;
        int32_t numero;
    } ventanas[] = {
        {"frmRecibosPagos", "Recibos de Clientes", "Numero Recibo", 3},
        {"frmIngresosGastos", "Ingresos", "Numero Ingreso", 1},
    };
    for (const auto& v : ventanas) {
        SCOPED_TRACE(v.tabla);
        auto* f = Abrir<FichaBase>(v.clase, {{"NombreDocumento", QString::fromLatin1(v.tabla)}});
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->texto(0), QString::number(v.numero));
        const auto guardado = [&] {
            db::Recordset rs =
                empresa_->bd().openRecordset(QStringLiteral("SELECT [Importe] FROM [%1] WHERE [%2] = ?")
                                                 .arg(QString::fromLatin1(v.tabla), QString::fromLatin1(v.clave)),
                                             db::TipoRecordset::Snapshot, {db::Variant(v.numero)});
            return rs.field(0).toSingle();
        };
        for (const auto& c : tomados) {
            for (bool alSalir : {true, false}) {
                SCOPED_TRACE(c.tecleado);
                if (alSalir) {
                    TeclearYSalir(f, 1, QString::fromLatin1(c.tecleado));
                    EXPECT_EQ(f->texto(1), QString::fromLatin1(c.mostrado));
                } else {
                    f->enfocar(1);
                    qobject_cast<QLineEdit*>(f->bdCampo(1))->selectAll();
                    QTest::keyClicks(f->bdCampo(1), QString::fromLatin1(c.tecleado));
                }
                Tecla(f->bdCampo(1), Qt::Key_G, Qt::ControlModifier);
                EXPECT_TRUE(Respuestas::mostrados().isEmpty());
                EXPECT_FALSE(f->controlador().Modificado());
                EXPECT_EQ(guardado(), c.guardado);
                EXPECT_EQ(f->texto(1), QString::fromLatin1(c.mostrado));
            }
        }
        for (const char* tecleado : rechazados) {
            SCOPED_TRACE(tecleado);
            Respuestas::encolar(Respuesta::Aceptar);
            TeclearYSalir(f, 1, QString::fromLatin1(tecleado));
            EXPECT_EQ(Respuestas::textos(), QStringList{rechazo});
            EXPECT_EQ(Foco(), f->bdCampo(1));
            EXPECT_EQ(f->texto(1), QString::fromLatin1(tecleado));
            Respuestas::encolar(Respuesta::Aceptar);
            Tecla(f->bdCampo(1), Qt::Key_G, Qt::ControlModifier);
            EXPECT_EQ(Respuestas::textos(), (QStringList{rechazo, rechazo}));
            EXPECT_TRUE(f->controlador().Modificado());
            EXPECT_EQ(guardado(), -1e7f);
            Respuestas::limpiar();
        }
        TeclearYSalir(f, 1, QStringLiteral("1"));
        Tecla(f->bdCampo(1), Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(guardado(), 1.0f);
        f->close();
        Procesar();
    }
}

TEST_F(VentanasTesoreriaTest, TheBicWindowKeepsItsListInStepAndTakesItsFunctionKeys)
{
    auto* f = AbrirBic();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->lvLista->topLevelItemCount(), 2);
    EXPECT_EQ(f->lvLista->topLevelItem(0)->text(0), QStringLiteral("0049"));
    EXPECT_EQ(f->lvLista->currentItem()->text(0), QStringLiteral("2100"));

    // a click on "0049" shows it: the codes compare as text
    QTreeWidgetItem* fila = f->lvLista->topLevelItem(0);
    QTest::mouseClick(f->lvLista->viewport(), Qt::LeftButton, {}, f->lvLista->visualItemRect(fila).center());
    Procesar();
    EXPECT_EQ(f->texto(1), QStringLiteral("BSCHESMMXXX"));
    // a change saved rewrites its row
    f->ponerTexto(2, QStringLiteral("Banco Santander"));
    Tecla(f->bdCampo(2), Qt::Key_F9);
    EXPECT_EQ(fila->text(1), QStringLiteral("Banco Santander"));
    // F2 adds, a new code saved gets its row; F7 deletes it again
    Tecla(f->bdCampo(2), Qt::Key_F2);
    EXPECT_TRUE(f->controlador().Anadiendo());
    f->ponerTexto(0, QStringLiteral("0081"));
    f->ponerTexto(1, QStringLiteral("BSABESBB"));
    Tecla(f->bdCampo(1), Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(f->lvLista->topLevelItemCount(), 3);
    EXPECT_EQ(f->lvLista->currentItem()->text(0), QStringLiteral("0081"));
    Respuestas::encolar(Respuesta::Si);
    Tecla(f->bdCampo(1), Qt::Key_F7);
    EXPECT_EQ(Respuestas::textos().back(),
              QStringLiteral("Confirma la eliminación de la Codigos BIC \n0081 - BSABESBB"));
    EXPECT_EQ(f->lvLista->topLevelItemCount(), 2);
    EXPECT_EQ(empresa_->contar("BIC"), 2);

    // F12 to the list and back; the hints go to the window's own status bar
    f->enfocar(1);
    Tecla(f->bdCampo(1), Qt::Key_F12);
    EXPECT_EQ(QApplication::focusWidget(), f->lvLista);
    Tecla(f->lvLista, Qt::Key_F12);
    EXPECT_EQ(QApplication::focusWidget(), f->bdCampo(1));
    Sobre(f, "actualizar");
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("PanelFichero_1"))->text(), QStringLiteral("Actualizar."));
    Sobre(f, "guardar");
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("PanelFichero_1"))->text(),
              QStringLiteral("Guarda los datos de la Codigos BIC actual en disco."));
    EXPECT_EQ(Pista(), QString());
    EXPECT_EQ(f->toolFichero->findChild<QAction*>(QStringLiteral("guardar"))->toolTip(),
              QStringLiteral("Guardar (F9, Ctrl+G)"));
}

TEST_F(VentanasTesoreriaTest, TheRemittanceWindowListsMarksAndCountsTheReceipts)
{
    Recibos();
    settings::SaveSetting("Opciones", "ibanRemesaRecibos", "ES12");
    auto* w = qobject_cast<frmEmisionRecibos*>(ventanas::Abrir(QStringLiteral("frmEmisionRecibos")));
    ASSERT_NE(w, nullptr);
    Procesar();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Emisión de Recibos"));
    EXPECT_EQ(w->comEstado->currentText(), QStringLiteral("Pendiente"));
    EXPECT_FALSE(w->cmdProcesar->isEnabled());
    EXPECT_EQ(w->txtNombreAcreedor->text(), QStringLiteral("EMPRESA DE PRUEBA"));
    Respuestas::encolar(Respuesta::Aceptar); // receipt 3 has no bank data
    w->cmdMostrar->click();
    Procesar();
    ASSERT_EQ(w->lstResultados->count(), 4);
    EXPECT_TRUE(w->cmdProcesar->isEnabled());
    EXPECT_EQ(w->txtNumeroMarcados->text(), QStringLiteral("2"));
    EXPECT_EQ(w->txtImporteMarcados->text(), QStringLiteral("301,00"));
    // a click toggles a receipt; the heading takes no mark
    w->SSTab1->setCurrentIndex(0);
    QListWidget* lista = w->lstResultados;
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(1)).center());
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
    Procesar();
    EXPECT_FALSE(lista->item(0)->isSelected());
    EXPECT_FALSE(lista->item(1)->isSelected());
    EXPECT_EQ(w->txtNumeroMarcados->text(), QStringLiteral("1"));
    EXPECT_EQ(w->txtImporteMarcados->text(), QStringLiteral("200,50"));

    // closing saves the settings of the window
    w->txtCodigoComercialAcreedor->setText(QStringLiteral("001"));
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
    Procesar();
    EXPECT_EQ(settings::GetSetting("Opciones", "CodigoComercialAcreedor"), QStringLiteral("001"));
    EXPECT_EQ(settings::GetSetting("Opciones", "ibanRemesaRecibos"), QStringLiteral("ES12"));
}

TEST_F(VentanasTesoreriaTest, TheAccountDialogChecksTheControlDigitsAndStoresThePiecesPadded)
{
    Recibos();
    settings::SaveSetting("Opciones", "ComprobarDC", "Si");
    frmCambioCuenta d;
    d.setRecibo(1);
    d.txtEntidadFila->setText(QStringLiteral("12"));
    d.txtSucursalFila->setText(QStringLiteral("0418"));
    d.txtDCFila->setText(QStringLiteral("99"));
    d.txtCuentaFila->setText(QStringLiteral("0200051332"));
    d.show();
    Respuestas::encolar(Respuesta::Aceptar);
    d.btnAceptar->click();
    EXPECT_EQ(Respuestas::textos().back(),
              QStringLiteral("Error, el dígito de control no es correcto. Revise todos los campos bancarios."));
    EXPECT_TRUE(d.isVisible());
    db::Recordset rs = empresa_->bd().openRecordset(
        QStringLiteral("SELECT * FROM [Recibos de Clientes] WHERE [Numero Recibo] = 1"), db::TipoRecordset::Snapshot);
    EXPECT_EQ(rs.field(QStringLiteral("Entidad")).texto(), QStringLiteral("2100"));

    // without the check the typed digits are replaced by the computed ones and the pieces stored padded
    settings::SaveSetting("Opciones", "ComprobarDC", "No");
    d.btnAceptar->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.txtDCFila->text(), DigitosControl(QStringLiteral("00120418"), QStringLiteral("0200051332")));
    rs = empresa_->bd().openRecordset(QStringLiteral("SELECT * FROM [Recibos de Clientes] WHERE [Numero Recibo] = 1"),
                                      db::TipoRecordset::Snapshot);
    EXPECT_EQ(rs.field(QStringLiteral("Entidad")).texto(), QStringLiteral("0012"));
    EXPECT_EQ(rs.field(QStringLiteral("IBAN")).texto(),
              CalculoIBAN(QStringLiteral("00120418") + d.txtDCFila->text() + QStringLiteral("0200051332"), "ES"));
}

// What a clerk types into a box in place of its text, key by key at a hand's pace.
void Teclear(QLineEdit* caja, const QString& texto)
{
    caja->setFocus();
    caja->selectAll();
    quint64 sello = 1000;
    for (QChar c : texto) {
        Enviar(caja, {{c, sello += 170}});
        QApplication::processEvents();
    }
}

// The account dialog of a receipt whose IBAN is foreign checks and writes no Spanish control digits: with the check on
// or off, the German account the clerk types is stored as typed, its pieces not padded to Spain's shape, and its IBAN's
// check digits worked out for it. A Spanish receipt's account is still checked and padded (the test above).
TEST_F(VentanasTesoreriaTest, TheAccountDialogOfAForeignReceiptStoresItsAccountAsTyped)
{
    Recibos();
    empresa_->bd().execute(QStringLiteral("UPDATE [Recibos de Clientes] SET [IBAN] = 'DE00', [Entidad] = '3704', "
                                          "[Sucursal] = '0044', [DC] = '05', [Cuenta] = '32013099' "
                                          "WHERE [Numero Recibo] = 1"));
    for (const char* ajuste : {"Si", "No"}) {
        SCOPED_TRACE(ajuste);
        settings::SaveSetting("Opciones", "ComprobarDC", ajuste);
        frmCambioCuenta d;
        d.setRecibo(1);
        d.txtEntidadFila->setText(QStringLiteral("3704"));
        d.txtSucursalFila->setText(QStringLiteral("0044"));
        d.txtDCFila->setText(QStringLiteral("05"));
        d.txtCuentaFila->setText(QStringLiteral("32013099"));
        d.show();
        Procesar();
        Teclear(d.txtCuentaFila, QStringLiteral("32013000"));
        Tecla(d.txtCuentaFila, Qt::Key_Return);
        EXPECT_EQ(Respuestas::textos(), QStringList());
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.txtDCFila->text(), QStringLiteral("05"));
        db::Recordset rs = empresa_->bd().openRecordset(
            QStringLiteral("SELECT * FROM [Recibos de Clientes] WHERE [Numero Recibo] = 1"),
            db::TipoRecordset::Snapshot);
        QStringList cuenta;
        for (const char* campo : {"IBAN", "Entidad", "Sucursal", "DC", "Cuenta"})
            cuenta << rs.field(QString::fromLatin1(campo)).texto();
        EXPECT_EQ(cuenta, (QStringList{"DE89", "3704", "0044", "05", "32013000"}));
        Respuestas::limpiar();
    }
}

// The remittance's creditor account: its IBAN box takes capitals as typed, and leaving Cuenta writes Spain's control
// digits into D.C. only for a Spanish account (the IBAN box empty, Spain's, or the window's own "0000"); a foreign
// account's D.C. stands as typed, and is kept so in the settings.
TEST_F(VentanasTesoreriaTest, TheCreditorsControlDigitsAreWorkedOutOnlyForASpanishAccount)
{
    const struct
    {
        const char* tecleado; // into the IBAN box
        QStringList cuenta;   // Entidad, Sucursal, D.C. and Cuenta
        const char* dc;       // D.C. once Cuenta is left
    } casos[] = {
        // clang-format off
        {"de89", {"3704", "0044", "05", "32013000"}, "05"},
        {"nl91", {"ABNA", "0417", "16", "4300"}, "16"},
        {"es91", {"2100", "0418", "99", "0200051332"}, "45"},
        {"0000", {"2100", "0418", "99", "0200051332"}, "45"},
        {"", {"2100", "0418", "99", "0200051332"}, "45"},
        // clang-format on
    };
    auto* w = qobject_cast<frmEmisionRecibos*>(ventanas::Abrir(QStringLiteral("frmEmisionRecibos")));
    ASSERT_NE(w, nullptr);
    Procesar();
    w->SSTab1->setCurrentIndex(1);
    Procesar();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        const std::array<QLineEdit*, 4> cajas = {w->txtEntidad, w->txtSucursal, w->txtDC, w->txtCuenta};
        for (size_t i = 0; i < cajas.size(); ++i)
            cajas[i]->setText(c.cuenta[int(i)]);
        w->txtIban->clear();
        Teclear(w->txtIban, QString::fromLatin1(c.tecleado));
        EXPECT_EQ(w->txtIban->text(), QString::fromLatin1(c.tecleado).toUpper());
        w->txtCuenta->setFocus();
        Procesar();
        Tecla(w->txtCuenta, Qt::Key_Tab);
        EXPECT_EQ(w->txtDC->text(), QString::fromLatin1(c.dc));
        w->controlador().Form_Unload();
        EXPECT_EQ(settings::GetSetting("Opciones", "DCRemesaRecibos"), QString::fromLatin1(c.dc));
        EXPECT_EQ(settings::GetSetting("Opciones", "ibanRemesaRecibos"), QString::fromLatin1(c.tecleado).toUpper());
    }
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
    Procesar();
}

// The creditor's account of the remittance and a receipt's account dialog are one account as the record windows' are:
// an account whole put into any of their boxes (pasted by the keys or the menu, or dropped) fills them in order, the
// dialog taking a Spanish IBAN for its four boxes; a piece goes in without blanks, tabs or line breaks; what fits
// nowhere is refused with the message that gives its length and the boxes keep what they held. Nothing is stored cut:
// the remittance keeps its boxes in the settings on closing, the dialog writes the receipt's account on Aceptar.
TEST_F(VentanasTesoreriaTest, TheRemittanceAndTheAccountDialogTakeAnAccountWholeIntoAnyBox)
{
    Recibos();
    // the creditor's account without its IBAN prefix, and receipt 1's
    const QStringList guardada = CuentaGuardada();
    // Each case by each way into the box of its piece; `guardar` stores what the window holds and gives it back.
    const auto probar = [&](const std::array<QLineEdit*, 5>& cajas, const std::function<QStringList()>& guardar) {
        for (const PegadoCuenta& c : PegadosCuenta()) {
            for (ViaPegado via : kViasPegado) {
                SCOPED_TRACE(testing::Message() << c.pieza << " " << NombreVia(via) << " " << c.pegado.toStdString());
                if (!PegarCaso(cajas, c, via))
                    continue;
                const QStringList escrita = guardar();
                EXPECT_EQ(escrita, TextosCajas(cajas));
                if (c.cuenta.isEmpty()) {
                    EXPECT_EQ(escrita, guardada);
                }
                for (size_t i = 0; i < cajas.size(); ++i)
                    if (cajas[i])
                        cajas[i]->setText(guardada[int(i)]);
                ASSERT_EQ(guardar(), guardada);
            }
        }
    };

    auto* w = qobject_cast<frmEmisionRecibos*>(ventanas::Abrir(QStringLiteral("frmEmisionRecibos")));
    ASSERT_NE(w, nullptr);
    Procesar();
    w->SSTab1->setCurrentIndex(1);
    for (int i = 0; i < guardada.size(); ++i)
        w->ponerTexto(std::array{"txtIban", "txtEntidad", "txtSucursal", "txtDC", "txtCuenta"}[i], guardada[i]);
    const auto ajustes = [] {
        QStringList a;
        for (const char* clave : {"ibanRemesaRecibos", "EntidadRemesaRecibos", "SucursalRemesaRecibos",
                                  "DCRemesaRecibos", "CuentaRemesaRecibos"})
            a << settings::GetSetting("Opciones", clave);
        return a;
    };
    probar({w->txtIban, w->txtEntidad, w->txtSucursal, w->txtDC, w->txtCuenta}, [&] {
        w->controlador().Form_Unload();
        return ajustes();
    });
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
    Procesar();
    EXPECT_EQ(ajustes(), guardada);

    frmCambioCuenta d;
    d.setRecibo(1);
    const auto recibo = [&] {
        db::Recordset rs = empresa_->bd().openRecordset(
            QStringLiteral("SELECT * FROM [Recibos de Clientes] WHERE [Numero Recibo] = 1"),
            db::TipoRecordset::Snapshot);
        QStringList cuenta{QString()};
        for (const char* campo : {"Entidad", "Sucursal", "DC", "Cuenta"})
            cuenta << rs.field(QString::fromLatin1(campo)).texto();
        return cuenta;
    };
    const std::array<QLineEdit*, 5> cajas{nullptr, d.txtEntidadFila, d.txtSucursalFila, d.txtDCFila, d.txtCuentaFila};
    for (int i = 1; i < guardada.size(); ++i)
        cajas[i]->setText(guardada[i]);
    d.show();
    probar(cajas, [&] {
        d.show();
        d.btnAceptar->click();
        EXPECT_FALSE(d.isVisible());
        return recibo();
    });
}

// A bank file is written only with what its bank needs from the company: the SEPA creditor identifier (computed from
// the company's tax number and the commercial code, or typed by hand) and, for the CSB 19 file, the presenter's tax
// number. Without it the run names what is missing before anything is written: no file in the folder, no receipt
// marked. The company of the fixture has no tax number until a case gives it one.
TEST_F(VentanasTesoreriaTest, TheRemittanceNamesWhatTheBankNeedsFromTheCompanyBeforeWritingAnything)
{
    const QString nada = QStringLiteral(" No se ha generado el fichero ni se ha marcado ningún recibo.");
    const QString sinNif = QStringLiteral(
        "Falta el identificador del acreedor, que el banco necesita: la empresa no tiene NIF del que calcularlo. "
        "Escriba el NIF de la empresa en «Datos de Empresa» o el identificador a mano («Identificador "
        "Personalizado», en Configuración).");
    const QString sinEscribir = QStringLiteral(
        "Falta el identificador del acreedor, que el banco necesita: «Identificador Personalizado» está marcado y no "
        "se ha escrito ninguno. Escríbalo en «Identificador del Acreedor» (Configuración) o desmarque la casilla para "
        "calcularlo del NIF de la empresa.");
    const QString nifInutil = QStringLiteral(
        "No se puede calcular el identificador del acreedor, que el banco necesita, del NIF de la empresa «%1»: un "
        "NIF lleva solo letras sin acento y cifras, no más de 28. Corríjalo en «Datos de Empresa» o escriba el "
        "identificador a mano («Identificador Personalizado», en Configuración).");
    const QString codigoInutil = QStringLiteral(
        "No se puede calcular el identificador del acreedor, que el banco necesita, con el código comercial «%1»: "
        "lleva tres letras o cifras. Corríjalo en «Codigo Comercial Acreedor» (Configuración).");
    const QString noValido = QStringLiteral(
        "El identificador del acreedor escrito, «%1», no es válido: lleva el país, dos dígitos de control, el código "
        "comercial de tres letras o cifras y el NIF, y sus dígitos de control son los de ese país y ese NIF. "
        "Corríjalo en «Identificador del Acreedor» (Configuración) o desmarque «Identificador Personalizado» para "
        "calcularlo del NIF de la empresa.");
    const QString sinPresentador = QStringLiteral(
        "Falta el NIF de la empresa, que el fichero CSB 19 lleva como identificador del presentador y del ordenante: "
        "escríbalo en «Datos de Empresa».");
    const struct
    {
        const char* que;
        const char* nif;       // of the company
        bool aMano;            // "Identificador Personalizado" ticked
        const char* escrito;   // typed into the identifier box when ticked
        const char* codigo;    // typed into the commercial code box
        bool csb;              // the CSB 19 file rather than the SEPA one
        QString mensaje;       // the refusal; empty when the file is written
        const char* enFichero; // the creditor identifier of record 01, or the presenter's of the CSB 19 file
    } casos[] = {
        {"no tax number, none typed", "", false, "", "000", false, sinNif + nada, ""},
        // it cleans to nothing: the computed identifier would carry a lone "0"
        {"a tax number of blanks and dashes", " - ", false, "", "000", false, sinNif + nada, ""},
        {"ticked and emptied", "B12345678", true, "", "000", false, sinEscribir + nada, ""},
        {"ticked, only what the box drops", "B12345678", true, " - / ", "000", false, sinEscribir + nada, ""},
        // a letter outside A to Z cuts the computation short: the check digits would be wrong
        {"a letter the identifier cannot hold", "Ñ2345678Z", false, "", "000", false,
         nifInutil.arg(u"Ñ2345678Z") + nada, ""},
        {"a commercial code of two", "B12345678", false, "", "01", false, codigoInutil.arg(u"01") + nada, ""},
        {"typed by hand, what a failed computation gives", "B12345678", true, "ZZZZ", "000", false,
         noValido.arg(u"ZZZZ") + nada, ""},
        {"typed by hand, check digits of another", "", true, "ES12-000-B12345678", "000", false,
         noValido.arg(u"ES12-000-B12345678") + nada, ""},
        {"CSB 19 without a tax number", "", false, "", "000", true, sinPresentador + nada, ""},
        {"CSB 19 with a tax number of blanks", "   ", false, "", "000", true, sinPresentador + nada, ""},
        {"computed from the tax number", "B12345678", false, "", "000", false, QString(), "ES97000B12345678"},
        {"typed by hand without a tax number", "", true, "ES97-000-B12345678", "000", false, QString(),
         "ES97000B12345678"},
        {"CSB 19 with the tax number", "B12345678", false, "", "000", true, QString(), "B12345678000"},
    };

    Recibos();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    auto* w = qobject_cast<frmEmisionRecibos*>(ventanas::Abrir(QStringLiteral("frmEmisionRecibos")));
    ASSERT_NE(w, nullptr);
    Procesar();
    const auto teclear = [](QLineEdit* caja, const QString& texto) {
        caja->setFocus();
        caja->selectAll();
        Tecla(caja, Qt::Key_Delete);
        QTest::keyClicks(caja, texto);
        Procesar();
    };
    teclear(w->bdCampo, carpeta.path());
    w->SSTab1->setCurrentIndex(1);
    teclear(w->txtIban, QStringLiteral("ES91"));
    teclear(w->txtEntidad, QStringLiteral("2100"));
    teclear(w->txtSucursal, QStringLiteral("0418"));
    teclear(w->txtDC, QStringLiteral("45"));
    teclear(w->txtCuenta, QStringLiteral("0200051332"));
    w->cmbFormato->setCurrentIndex(w->cmbFormato->findText(QStringLiteral("19-14")));
    const auto estados = [&] {
        QStringList r;
        db::Recordset rs = empresa_->bd().openRecordset(
            QStringLiteral("SELECT [Estado] FROM [Recibos de Clientes] ORDER BY [Numero Recibo]"),
            db::TipoRecordset::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            r << rs.field(0).texto();
        return r.join(u',');
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        for (const QString& f : QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(carpeta.filePath(f));
        empresa_->bd().execute(QStringLiteral("UPDATE [Recibos de Clientes] SET [Estado] = 'Pendiente'"));
        empresa_->bd().execute(QStringLiteral("UPDATE [Datos Empresa] SET [NIF] = ?"),
                               {db::Variant(QString::fromUtf8(k.nif))});
        w->SSTab1->setCurrentIndex(1);
        if (w->chkIdentificadorAcreedor->isChecked() != k.aMano) {
            w->chkIdentificadorAcreedor->setFocus();
            Tecla(w->chkIdentificadorAcreedor, Qt::Key_Space);
        }
        ASSERT_EQ(w->chkIdentificadorAcreedor->isChecked(), k.aMano);
        teclear(w->txtCodigoComercialAcreedor, QString::fromUtf8(k.codigo));
        if (k.aMano)
            teclear(w->txtIdentificadorAcreedor, QString::fromUtf8(k.escrito));
        w->SSTab1->setCurrentIndex(0);
        Respuestas::encolar(Respuesta::Aceptar); // receipt 3 has no bank data
        w->cmdMostrar->click();
        Procesar();
        ASSERT_EQ(w->txtNumeroMarcados->text(), QStringLiteral("2"));

        const qsizetype antes = Respuestas::textos().size();
        const bool escrito = k.mensaje.isEmpty();
        if (!k.csb)
            Respuestas::encolar("Marzo");
        if (escrito) {
            Respuestas::encolar(Respuesta::No);      // marked "Remesa"
            Respuestas::encolar(Respuesta::Aceptar); // "Proceso finalizado"
            Respuestas::encolar(Respuesta::Aceptar); // receipt 3 in the list filled again
        } else {
            Respuestas::encolar(Respuesta::Aceptar);
        }
        if (k.csb)
            w->controlador().genera_csb19(); // no control calls it
        else
            w->cmdProcesar->click();
        Procesar();
        EXPECT_EQ(Respuestas::pendientes(), 0);
        const QStringList vistos = Respuestas::textos().mid(antes);
        const QString fichero = k.csb ? QStringLiteral("CSB19_80") : QStringLiteral("Marzo");
        if (!escrito) {
            EXPECT_EQ(vistos.mid(k.csb ? 0 : 1), QStringList{k.mensaje});
            EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
            EXPECT_EQ(estados(), QStringLiteral("Pendiente,Pendiente,Pendiente"));
            continue;
        }
        EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{fichero});
        EXPECT_EQ(estados(), QStringLiteral("Remesa,Remesa,Pendiente"));
        QFile f(carpeta.filePath(fichero));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString primero = QString::fromLatin1(f.readLine());
        const QString enFichero = QString::fromUtf8(k.enFichero);
        EXPECT_EQ(primero.mid(k.csb ? 4 : 10, k.csb ? 12 : 35), k.csb ? enFichero : enFichero.leftJustified(35, u' '));
    }
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
    Procesar();
}

// The lists by keyboard: Enter or Space on a row of the BIC list shows it; Enter or F2 on a receipt of the
// remittance opens its account; no two captions of these windows share an access key.
TEST_F(VentanasTesoreriaTest, TheListsRowsOpenByKeyboard)
{
    auto* f = AbrirBic();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(TeclasAccesoRepetidas(f), QStringList());
    f->lvLista->setFocus();
    f->lvLista->setCurrentItem(f->lvLista->topLevelItem(0));
    Tecla(f->lvLista, Qt::Key_Return);
    EXPECT_EQ(f->texto(1), QStringLiteral("BSCHESMMXXX"));
    EXPECT_EQ(QApplication::focusWidget(), f->lvLista);
    f->lvLista->setCurrentItem(f->lvLista->topLevelItem(1));
    Tecla(f->lvLista, Qt::Key_Space);
    EXPECT_EQ(f->texto(1), QStringLiteral("CAIXESBBXXX"));

    Recibos();
    auto* w = qobject_cast<frmEmisionRecibos*>(ventanas::Abrir(QStringLiteral("frmEmisionRecibos")));
    ASSERT_NE(w, nullptr);
    Procesar();
    EXPECT_EQ(TeclasAccesoRepetidas(w), QStringList());
    Respuestas::encolar(Respuesta::Aceptar); // receipt 3 has no bank data
    w->cmdMostrar->click();
    Procesar();
    ASSERT_EQ(w->lstResultados->count(), 4);
    QStringList abiertas;
    auto cerrarDialogo = [&abiertas] {
        QTimer::singleShot(0, [&abiertas] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                abiertas << d->findChild<QLineEdit*>(QStringLiteral("txtCuentaFila"))->text();
                d->reject();
            }
        });
    };
    w->lstResultados->setFocus();
    const QList<Qt::Key> teclas{Qt::Key_Return, Qt::Key_F2};
    for (Qt::Key tecla : teclas) {
        w->lstResultados->setCurrentRow(2, QItemSelectionModel::NoUpdate); // the list is filled again each time
        cerrarDialogo();
        Respuestas::encolar(Respuesta::Aceptar); // the notice of the list filled again
        Tecla(w->lstResultados, tecla);
    }
    EXPECT_EQ(abiertas, (QStringList{QStringLiteral("0200051332"), QStringLiteral("0200051332")}));
    // Tab leaves the summary grid
    EXPECT_FALSE(w->gridListados->tabKeyNavigation());
    // Space marks and unmarks the current row, the heading never
    w->lstResultados->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    const bool antes = w->lstResultados->item(1)->isSelected();
    Tecla(w->lstResultados, Qt::Key_Space);
    EXPECT_NE(w->lstResultados->item(1)->isSelected(), antes);
}

TEST_F(VentanasTesoreriaTest, NoTwoCaptionsOfATreasuryWindowShareAnAccessKey)
{
    Recibos();
    principal_->Ejecutar(QStringLiteral("mnuFicRecibos"));
    principal_->Ejecutar(QStringLiteral("mnuFicIngresos"));
    Procesar();
    ASSERT_NE(Abierta<frmRecibosPagos>(), nullptr);
    ASSERT_NE(Abierta<frmIngresosGastos>(), nullptr);
    EXPECT_EQ(TeclasAccesoRepetidas(Abierta<frmRecibosPagos>()), QStringList());
    EXPECT_EQ(TeclasAccesoRepetidas(Abierta<frmIngresosGastos>()), QStringList());
    frmCambioCuenta d;
    EXPECT_EQ(TeclasAccesoRepetidas(&d), QStringList());
}

} // namespace
