/*
 * Checks the helpers that tie a code field to its record: validating a typed code, offering quick
 * creation, demanding a mandatory field, searching in a dialog, filling a list of field names and
 * opening a related record. The fixture registers fake record windows under real class names, so a
 * helper that opens a window by name gets one the test can inspect. Values reach those windows as
 * dynamic properties, which are read on activation. Questions and errors go through the queue of
 * test answers, so an answer has to be queued before the call that will ask.
 */
#include "common/BusquedaControles.h"

#include "common/BusquedaRegistros.h"
#include "common/RegistroVentanas.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/ui/Respuestas.h"
#include "schema/Esquema.h"
#include "support/EmpresaPrueba.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using db::Variant;
using dlg::Respuestas;

namespace {

// A record window of another subsystem, as far as quick creation and record search need it: on each
// activation it takes its AltaRapida and CodigoBusqueda once, as the record-form framework does.
class FichaFalsa : public QWidget
{
public:
    FichaFalsa() { primerCampo = new QLineEdit(this); }
    // Called by hand in the tests, which makes the moment of activation certain. The count and the
    // list would show a value taken a second time.
    void alActivar()
    {
        const QString alta = TomarAltaRapida(this);
        if (!alta.isEmpty()) {
            ++altas;
            primerCampo->setText(alta);
        }
        const QString codigo = TomarCodigoBusqueda(this);
        if (!codigo.isEmpty())
            buscados << codigo;
    }
    QLineEdit* primerCampo;
    int altas = 0;
    QStringList buscados;
};

// The calling window: a code field that is field 3 of its array, the name label and a next field.
class VentanaLlamante : public QWidget
{
public:
    VentanaLlamante()
    {
        auto* capa = new QVBoxLayout(this);
        codigo = new QLineEdit;
        // The number ending this name is the 3 that the quick creation test gets back from
        // TomarCreandoAlta.
        codigo->setObjectName("bdCampo_3");
        nombre = new QLabel;
        siguiente = new QLineEdit;
        siguiente->setObjectName("bdCampo_4");
        capa->addWidget(codigo);
        capa->addWidget(nombre);
        capa->addWidget(siguiente);
        // Stands in for the field's own check: Qt emits editingFinished when the field loses the
        // focus or on Enter, so the count tells whether the field was really left.
        QObject::connect(codigo, &QLineEdit::editingFinished, this, [this] { ++validaciones; });
    }
    // The focus checks need an active window, since hasFocus is false in an inactive one. A failed
    // ASSERT leaves this function only, and the calling test goes on.
    void mostrarActiva()
    {
        show();
        activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(this));
    }
    QLineEdit* codigo;
    QLabel* nombre;
    QLineEdit* siguiente;
    int validaciones = 0;
};

class BusquedaControlesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registry is shared by the whole process, so each test starts from an empty one.
        ventanas::OlvidarRegistros();
        for (const char* clase : {"frmClientes", "frmArticulos", "frmDocVentas"})
            ventanas::Registrar(clase, [this, clase] {
                // The caller gets the bare window while the fixture keeps a QPointer, which turns
                // null if the window is deleted elsewhere. TearDown can then delete each entry, as
                // deleting null does nothing.
                auto* f = new FichaFalsa;
                abiertas.emplace_back(clase, f);
                return f;
            });
        empresa.insertar("Clientes", {{"Codigo", Variant(int32_t(7))}, {"Razon Social", Variant("Comercial Ruiz")}});
        empresa.insertar("Articulos", {{"Referencia", Variant("GARCÍA")}, {"Descripcion", Variant("Zapato García")}});
    }
    void TearDown() override
    {
        for (auto& [clase, f] : abiertas)
            delete f.data();
        // The registered factories hold this fixture's address and must go before it does.
        ventanas::OlvidarRegistros();
        // The fake windows do not put the pointer back, so a wait cursor left on would reach the
        // next test.
        dlg::QuitarCursorEspera();
    }
    // Looks at the last message only, so it can be used after several errors in one test. The
    // caller queues the answer before provoking the error; the number itself is left open, and the
    // wait cursor must be off again.
    void esperarErrorComun()
    {
        ASSERT_FALSE(Respuestas::mostrados().isEmpty());
        EXPECT_TRUE(Respuestas::mostrados().back().texto.startsWith("Se ha producido el error nº "))
            << Respuestas::mostrados().back().texto.toStdString();
        EXPECT_FALSE(dlg::CursorEsperaActivo());
    }

    EmpresaPrueba empresa; // also puts the dialogs in test mode
    std::vector<std::pair<QString, QPointer<FichaFalsa>>> abiertas;
    VentanaLlamante llamante;
};

} // namespace

TEST_F(BusquedaControlesTest, ACodeThatExistsShowsItsName)
{
    struct Caso
    {
        const char* tabla;
        const char* campo;
        QString codigo;
        QString nombre;
    };
    // The second row types the key in lower case although it is stored as GARCÍA, and still gets
    // the name.
    const Caso casos[] = {
        {"Clientes", "Razon Social", "7", "Comercial Ruiz"},
        {"Articulos", "Descripcion", "garcía", "Zapato García"},
        {"Articulos", "Descripcion", "", ""}, // an empty code only empties the name
    };
    for (const Caso& c : casos) {
        // The old text makes the empty code meaningful: the label has to be cleared, not just left
        // alone.
        llamante.nombre->setText("de antes");
        llamante.codigo->setText(c.codigo);
        ValidarCodigo(llamante.codigo, llamante.nombre, c.tabla, c.campo);
        EXPECT_EQ(llamante.nombre->text(), c.nombre) << c.codigo.toStdString();
    }
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());
    EXPECT_TRUE(abiertas.empty());
}

TEST_F(BusquedaControlesTest, AMissingCodeAnsweredNoOnlyShowsTheMark)
{
    llamante.codigo->setText("9");
    // The question is asked inside ValidarCodigo, so its answer has to be waiting already.
    Respuestas::encolar(dlg::Respuesta::No);
    ValidarCodigo(llamante.codigo, llamante.nombre, "Clientes", "Razon Social");

    ASSERT_EQ(Respuestas::mostrados().size(), 1);
    const dlg::Mostrado& pregunta = Respuestas::mostrados().front();
    EXPECT_EQ(pregunta.texto, "El código 9 no existe.\n¿Desea darlo de alta?");
    EXPECT_EQ(pregunta.titulo, "Clientes");
    EXPECT_EQ(pregunta.icono, dlg::Icono::Pregunta);
    EXPECT_EQ(pregunta.botones, dlg::Botones::SiNo);
    EXPECT_EQ(llamante.nombre->text(), " ¡¡ NO EXISTE !! ");
    EXPECT_EQ(llamante.codigo->text(), "9");
    EXPECT_TRUE(abiertas.empty());
    // Without a creation under way nothing may be left on the calling window, or it would refocus
    // its code field later for no reason.
    EXPECT_FALSE(llamante.property("CreandoAlta").isValid());
    EXPECT_FALSE(dlg::CursorEsperaActivo());
}

TEST_F(BusquedaControlesTest, AMissingCodeAnsweredYesOpensTheRecordWindowForQuickCreationOnce)
{
    const struct
    {
        const char* tabla;
        const char* campo;
        const char* codigo;
        const char* ventana;
    } casos[] = {
        {"Clientes", "Razon Social", "9", "frmClientes"},
        {"Articulos", "Descripcion", "zapato-2", "frmArticulos"},
    };
    for (const auto& c : casos) {
        // Both rows share one fixture: the window and the mark of the first row would otherwise
        // spoil the count and the refocus check of the second.
        for (auto& [clase, f] : abiertas)
            delete f.data();
        abiertas.clear();
        llamante.setProperty("CreandoAlta", 0);
        llamante.codigo->setText(c.codigo);
        Respuestas::encolar(dlg::Respuesta::Si);
        ValidarCodigo(llamante.codigo, llamante.nombre, c.tabla, c.campo);

        ASSERT_EQ(abiertas.size(), 1u) << c.tabla;
        EXPECT_EQ(abiertas.front().first, c.ventana);
        FichaFalsa* ficha = abiertas.front().second;
        ASSERT_TRUE(ficha);
        EXPECT_TRUE(ficha->isVisible()) << "shown modeless, without waiting for the new record";
        // Still present here because showing the window does not run alActivar; the explicit calls
        // below consume it.
        EXPECT_EQ(ficha->property("AltaRapida").toString(), c.codigo);
        EXPECT_TRUE(dlg::CursorEsperaActivo()) << "the record window puts the pointer back when it loads";
        EXPECT_EQ(llamante.nombre->text(), kNoExiste);

        // The record window enters add mode on its first activation only.
        ficha->alActivar();
        ficha->alActivar();
        EXPECT_EQ(ficha->altas, 1);
        EXPECT_EQ(ficha->primerCampo->text(), c.codigo);
        EXPECT_EQ(TomarAltaRapida(ficha), "");

        // Back in the calling window: its code field is refocused once.
        EXPECT_EQ(TomarCreandoAlta(&llamante), 3);
        // Taking the value clears it, and 0 means no field is waiting for the focus.
        EXPECT_EQ(TomarCreandoAlta(&llamante), 0);
        // The next row has to turn the wait cursor on by itself for its check to mean anything.
        dlg::QuitarCursorEspera();
    }
}

TEST_F(BusquedaControlesTest, AQuickCreationWindowThatIsNotThereIsReported)
{
    // Drops the windows SetUp registered. Two answers follow: Si for the creation question, then
    // Aceptar for the error message raised when no window can be made.
    ventanas::OlvidarRegistros();
    llamante.codigo->setText("9");
    Respuestas::encolar(dlg::Respuesta::Si);
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    ValidarCodigo(llamante.codigo, llamante.nombre, "Clientes", "Razon Social");
    esperarErrorComun();
}

TEST_F(BusquedaControlesTest, ACodeOfAMissingTableIsReported)
{
    llamante.codigo->setText("9");
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    ValidarCodigo(llamante.codigo, llamante.nombre, "Clientez", "Razon Social");
    esperarErrorComun();
    // A failed look-up leaves the label empty, unlike a missing record, which gets the mark.
    EXPECT_EQ(llamante.nombre->text(), "");
}

TEST_F(BusquedaControlesTest, AMandatoryFieldLeftEmpty)
{
    llamante.mostrarActiva();
    // The caption goes into the message as it stands, colon included, hence the expected "Código:.
    // Campo".
    QLabel etiqueta("Código:");
    // The focus starts on the other field, so finding it on the code field afterwards proves that
    // the call moved it.
    llamante.siguiente->setFocus();
    Respuestas::encolar(dlg::Respuesta::Aceptar);
    EXPECT_TRUE(CampoObligatorio(llamante.codigo, &etiqueta, "Clientes"));
    ASSERT_EQ(Respuestas::mostrados().size(), 1);
    EXPECT_EQ(Respuestas::mostrados().front().texto, "Código:. Campo a rellenar obligatorio.");
    EXPECT_EQ(Respuestas::mostrados().front().titulo, "Clientes");
    EXPECT_EQ(Respuestas::mostrados().front().icono, dlg::Icono::Informacion);
    EXPECT_TRUE(llamante.codigo->hasFocus());

    llamante.codigo->setText("7");
    // With the field filled the result is false, the message count stays at 1 and the focus
    // remains where it was put.
    llamante.siguiente->setFocus();
    EXPECT_FALSE(CampoObligatorio(llamante.codigo, &etiqueta, "Clientes"));
    EXPECT_EQ(Respuestas::mostrados().size(), 1);
    EXPECT_TRUE(llamante.siguiente->hasFocus());
}

namespace {

// The search dialog as far as Buscar needs it: it reads its members and answers as told.
struct BuscarFalso
{
    bool eleccion = true;
    QWidget* llamante = nullptr;
    QVariantMap miembros;
    QPointer<QDialog> dialogo;

    // The registered factory holds this object's address, so the object has to live until the
    // search has ended. The choice is set in eleccion before Buscar is called, not while the
    // dialog is open.
    void registrar()
    {
        ventanas::Registrar("frmBuscar", [this] {
            auto* d = new QDialog;
            d->setAttribute(Qt::WA_DeleteOnClose);
            dialogo = d;
            // A zero timer fires on the next pass of the event loop, after Buscar has set its
            // properties on the dialog and begun to wait for it. With the dialog as context, the
            // timer is dropped if the dialog dies first.
            QTimer::singleShot(0, d, [this, d] {
                for (const char* m : {"tabla", "Campo1", "Campo2", "Actualiza", "CampoBusqueda", "SeleccionMultiple"})
                    miembros.insert(m, d->property(m));
                // The answer travels back as properties too: Eleccion says whether a choice was
                // made, and the two results carry the code and the name.
                d->setProperty("Eleccion", eleccion);
                d->setProperty("Resultado1", eleccion ? "7" : "");
                d->setProperty("Resultado2", eleccion ? "Comercial Ruiz" : "");
                d->close();
                // The window system gives the activation back to the caller; the offscreen platform does not.
                if (llamante && llamante->isVisible()) {
                    llamante->activateWindow();
                    EXPECT_TRUE(QTest::qWaitForWindowActive(llamante));
                }
            });
            return d;
        });
    }
};

} // namespace

TEST_F(BusquedaControlesTest, TheSearchDialogFillsTheCodeAndLeavesTheField)
{
    BuscarFalso buscar;
    // Needed because this test looks at the focus after the dialog closes; the test without a
    // choice leaves it null and skips the reactivation.
    buscar.llamante = &llamante;
    buscar.registrar();
    llamante.mostrarActiva();
    Buscar(llamante.codigo, llamante.nombre, "Clientes", "Codigo", "Razon Social", true, "Razon Social");

    const QVariantMap esperados{{"tabla", "Clientes"},
                                {"Campo1", "Codigo"},
                                {"Campo2", "Razon Social"},
                                {"Actualiza", true},
                                {"CampoBusqueda", "Razon Social"},
                                {"SeleccionMultiple", false}};
    EXPECT_EQ(buscar.miembros, esperados);
    EXPECT_FALSE(buscar.dialogo) << "the dialog is released";
    EXPECT_EQ(llamante.codigo->text(), "7");
    EXPECT_EQ(llamante.nombre->text(), "Comercial Ruiz");
    EXPECT_TRUE(llamante.siguiente->hasFocus()) << "the Tab key left the code field";
    EXPECT_EQ(llamante.validaciones, 1) << "so that its own check ran";
}

TEST_F(BusquedaControlesTest, ASearchWithoutAChoiceChangesNothing)
{
    BuscarFalso buscar;
    buscar.eleccion = false;
    buscar.registrar();
    llamante.codigo->setText("3");
    llamante.nombre->setText("Tres");
    // The last three arguments arrive as Actualiza, CampoBusqueda and SeleccionMultiple.
    Buscar(llamante.codigo, llamante.nombre, "Clientes", "Codigo", "Razon Social", false, "", true);
    EXPECT_EQ(buscar.miembros.value("SeleccionMultiple"), true);
    EXPECT_FALSE(buscar.dialogo);
    EXPECT_EQ(llamante.codigo->text(), "3");
    EXPECT_EQ(llamante.nombre->text(), "Tres");
    // Zero means the code field was not left by a simulated Tab, so its check did not run.
    EXPECT_EQ(llamante.validaciones, 0);
}

TEST_F(BusquedaControlesTest, FieldNamesOfATable)
{
    QComboBox combo;
    // An old entry that survived the loading would make the list comparison fail.
    combo.addItem("viejo");
    CargarCamposTabla(&combo, "Familias");
    QStringList nombres;
    for (int i = 0; i < combo.count(); ++i)
        nombres << combo.itemText(i);
    // The expected names come from the schema, in its order, so the test follows changes to the
    // table's fields.
    QStringList esperados;
    for (const auto& campo : esquema::DefinicionTabla("Familias")->campos)
        esperados << campo.nombre;
    EXPECT_EQ(nombres, esperados);
    EXPECT_EQ(combo.currentText(), esperados.front());

    Respuestas::encolar(dlg::Respuesta::Aceptar);
    CargarCamposTabla(&combo, "Familiaz");
    // The list held the fields of Familias until now; an unknown table empties it instead of
    // leaving names that do not belong to it.
    EXPECT_EQ(combo.count(), 0);
    esperarErrorComun();
}

TEST_F(BusquedaControlesTest, ARelatedRecordOpensInANewWindowWithItsMembers)
{
    const struct
    {
        const char* ventana;
        const char* codigo;
        const char* documento;
    } casos[] = {
        {"frmDocVentas", "12", "Albaranes de Venta"},
        {"frmArticulos", "GARCÍA", ""},
        {"frmArticulos", "GARCÍA", ""}, // never looks for a window already open
    };
    for (const auto& c : casos) {
        // Earlier windows stay open through the loop, so growth by exactly one shows that the
        // repeated third row got a window of its own.
        const size_t antes = abiertas.size();
        AbrirFichaRelacionada(c.ventana, c.codigo, c.documento);
        ASSERT_EQ(abiertas.size(), antes + 1);
        FichaFalsa* f = abiertas.back().second;
        EXPECT_EQ(abiertas.back().first, c.ventana);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->property("CodigoBusqueda").toString(), c.codigo);
        // An empty document name leaves the property unset, which differs from setting it to an
        // empty text.
        EXPECT_EQ(f->property("NombreDocumento").isValid(), QString(c.documento) != "");
        EXPECT_EQ(f->property("NombreDocumento").toString(), c.documento);
        EXPECT_TRUE(dlg::CursorEsperaActivo());
        f->alActivar();
        f->alActivar();
        EXPECT_EQ(f->buscados, QStringList{c.codigo}) << "the record is sought once";
        dlg::QuitarCursorEspera();
    }
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());
}

TEST_F(BusquedaControlesTest, NoRelatedRecordForThePlaceholderOrAnUnknownWindow)
{
    // The placeholder stops the call silently, although frmDocVentas is registered and could have
    // been opened.
    AbrirFichaRelacionada("frmDocVentas", "1", "[Ninguno]");
    EXPECT_TRUE(abiertas.empty());
    EXPECT_FALSE(dlg::CursorEsperaActivo());
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());

    for (const char* ventana : {"frmNada", "", "frmFacVentas" /* listed, but not registered */}) {
        // One answer per pass, because each of the three names raises its own error message.
        Respuestas::encolar(dlg::Respuesta::Aceptar);
        AbrirFichaRelacionada(ventana, "1", "");
        esperarErrorComun();
    }
    EXPECT_TRUE(abiertas.empty());
}
