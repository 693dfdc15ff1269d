#include "EntornoFichas.h"

#include "articles/ui/VentanasArticulos.h"
#include "common/RegistroVentanas.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "records/ui/frmClientes.h"
#include "support/PegadoPrueba.h"
#include "support/TeclasSelladas.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// Codes as the record windows show, take and store them: whole, digits only, an empty optional code asking
// nothing.
class CodigosFichasTest : public EntornoFichas
{
protected:
    // Pastes a text over the whole box, as the user does with Ctrl+V: the key filters never see it.
    static void Pegar(QWidget* caja, const QString& texto)
    {
        auto* l = qobject_cast<QLineEdit*>(caja);
        ASSERT_NE(l, nullptr);
        QApplication::clipboard()->setText(texto);
        l->setFocus();
        l->selectAll();
        l->paste();
        Procesar();
    }
    QStringList Codigos() const
    {
        QStringList c;
        db::Recordset rs = empresa_->bd().openRecordset(
            QStringLiteral("SELECT [Codigo], [Forma de Pago] FROM [Clientes] ORDER BY [Codigo]"),
            db::TipoRecordset::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            c << rs.field(0).texto() + QLatin1Char('/') + rs.field(1).texto();
        return c;
    }
};

// A stored code longer than its box shows whole and an edit saves it whole; the next code after 999999 is
// proposed whole and saved; the box still takes no more than its digits when typed.
TEST_F(CodigosFichasTest, ACodeLongerThanItsBoxIsShownAndSavedWhole)
{
    empresa_->insertar("Formas de Pago",
                       {{"Codigo", int32_t(12345)}, {"Numero Pagos", int16_t(0)}, {"Nombre", "Giro"}});
    empresa_->insertar("Clientes", {{"Codigo", int32_t(999999)}, {"Razon Social", "Ruiz"}});
    empresa_->insertar("Clientes",
                       {{"Codigo", int32_t(1234567)}, {"Razon Social", "García"}, {"Forma de Pago", int32_t(12345)}});
    auto* f = Abrir<frmClientes>("frmClientes");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->texto(0), QStringLiteral("1234567"));
    EXPECT_EQ(f->texto(24), QStringLiteral("12345"));
    EXPECT_EQ(f->etiNombre(24)->text(), QStringLiteral("Giro"));
    QTest::keyClicks(f->bdCampo(1), QStringLiteral(" SL"));
    Tecla(f->bdCampo(1), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("999999/0"), QStringLiteral("1234567/12345")}));

    // typing keeps to the box's two digits
    f->enfocar(24);
    QTest::keyClicks(f->bdCampo(24), QStringLiteral("345"));
    EXPECT_EQ(f->texto(24), QStringLiteral("34"));
    Tecla(f->bdCampo(24), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(f->texto(24), QStringLiteral("12345"));

    Tecla(f->bdCampo(1), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(f->texto(0), QStringLiteral("999999"));
    empresa_->bd().execute(QStringLiteral("DELETE FROM [Clientes] WHERE [Codigo] = 1234567"));
    Tecla(f->bdCampo(1), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(f->texto(0), QStringLiteral("1000000"));
    QTest::keyClicks(f->bdCampo(1), QStringLiteral("Perez"));
    Tecla(f->bdCampo(1), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("999999/0"), QStringLiteral("1000000/0")}));
    Tecla(f->bdCampo(1), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(f->texto(0), QStringLiteral("1000001"));
}

// After the largest code a whole number can hold, nothing is proposed: the code box stays empty, focused.
TEST_F(CodigosFichasTest, ANextCodeTheKeyCannotHoldIsNotProposed)
{
    empresa_->insertar("Clientes", {{"Codigo", int32_t(2147483647)}, {"Razon Social", "Último"}});
    auto* f = Abrir<frmClientes>("frmClientes");
    ASSERT_NE(f, nullptr);
    Tecla(f->bdCampo(1), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(f->controlador().Anadiendo());
    EXPECT_EQ(f->texto(0), QString());
    EXPECT_EQ(QApplication::focusWidget(), f->bdCampo(0));
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());
}

// A pasted text that is not digits is refused, naming the box, on leaving it and on saving, and the focus stays
// in the box: nothing is stored until it holds digits.
TEST_F(CodigosFichasTest, ACodeBoxTakesDigitsOnlyWhateverWayTheTextArrives)
{
    empresa_->insertar("Clientes", {{"Codigo", int32_t(1)}, {"Razon Social", "García"}});
    auto* f = Abrir<frmClientes>("frmClientes");
    ASSERT_NE(f, nullptr);
    Tecla(f->bdCampo(1), Qt::Key_D, Qt::ControlModifier);
    QTest::keyClicks(f->bdCampo(1), QStringLiteral("Perez"));
    Pegar(f->bdCampo(0), QStringLiteral("12a"));
    EXPECT_EQ(f->texto(0), QStringLiteral("12a"));
    Respuestas::encolar(Respuesta::Aceptar);
    Tecla(f->bdCampo(0), Qt::Key_Tab);
    EXPECT_EQ(Respuestas::textos(), QStringList{QStringLiteral("Código solo admite cifras.")});
    EXPECT_EQ(QApplication::focusWidget(), f->bdCampo(0));
    Respuestas::encolar(Respuesta::Aceptar);
    Tecla(f->bdCampo(0), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Respuestas::textos().size(), 2);
    EXPECT_TRUE(f->controlador().Anadiendo());
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("1/0")});
    qobject_cast<QLineEdit*>(f->bdCampo(0))->selectAll();
    QTest::keyClicks(f->bdCampo(0), QStringLiteral("12"));
    Tecla(f->bdCampo(0), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("1/0"), QStringLiteral("12/0")}));

    // the payment method's box too: no look-up of "7x", no error, nothing stored
    Pegar(f->bdCampo(24), QStringLiteral("7x"));
    Respuestas::encolar(Respuesta::Aceptar);
    Tecla(f->bdCampo(24), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Respuestas::textos().last(), QStringLiteral("Forma de Pago solo admite cifras."));
    EXPECT_EQ(Respuestas::textos().size(), 3);
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("1/0"), QStringLiteral("12/0")}));
}

// An empty payment method is stored as 0, shows empty again, and passing through it asks nothing.
TEST_F(CodigosFichasTest, AnEmptyOptionalCodeAsksNothing)
{
    empresa_->insertar("Clientes", {{"Codigo", int32_t(1)}, {"Razon Social", "García"}, {"Forma de Pago", int32_t(0)}});
    auto* f = Abrir<frmClientes>("frmClientes");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->texto(24), QString());
    EXPECT_EQ(f->etiNombre(24)->text(), QString());
    f->enfocar(24);
    Tecla(f->bdCampo(24), Qt::Key_Tab);
    Tecla(QApplication::focusWidget(), Qt::Key_Backtab);
    Tecla(f->bdCampo(24), Qt::Key_Return);
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());
    EXPECT_FALSE(f->controlador().Modificado());
    // a company that does have a payment method 0 shows and names it
    empresa_->insertar("Formas de Pago", {{"Codigo", int32_t(0)}, {"Numero Pagos", int16_t(0)}, {"Nombre", "Contado"}});
    Tecla(f->bdCampo(1), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(f->texto(24), QStringLiteral("0"));
    EXPECT_EQ(f->etiNombre(24)->text(), QStringLiteral("Contado"));
}

} // namespace

namespace {

// The keys of `texto` ("\r" Return) stamped by the window system `ritmo` ms apart from `desde`.
std::vector<Tecla> Sellados(const QString& texto, unsigned ritmo, quint64 desde)
{
    std::vector<Tecla> r;
    for (qsizetype i = 0; i < texto.size(); ++i)
        r.push_back({texto[i], desde + quint64(i) * ritmo});
    return r;
}

} // namespace

// Each record window's code boxes, its own and those of another table, given more than they hold: a scanner's run at 6
// ms ended by its Return, a paste by every way, a drop. Each is refused whole, naming it and the box's length; the box
// keeps what it held and the focus. A clerk typing the same at a clerk's pace sees the box take its length, as always.
TEST_F(CodigosFichasTest, ACodeBoxRefusesWholeWhatItCannotHold)
{
    RegistrarVentanasArticulos();
    const struct
    {
        const char* clase;
        int indice;
        const char* codigo;
        const char* campo;
        int largo;
    } casos[] = {
        {"frmArticulos", 0, "ABC-1234567890-XYZ", "Referencia", 13},
        {"frmArticulos", 2, "12345", "Familia", 4},
        {"frmArticulos", 14, "84123456789012345", "Ref. Proveedor", 13},
        {"frmClientes", 0, "12345678", "Código", 6},
        {"frmClientes", 24, "123", "Forma de Pago", 2},
        {"frmProveedores", 0, "1234567", "Código", 6},
        {"frmDependientes", 0, "1234567", "Código", 6},
        {"frmFormasPago", 0, "123", "Código", 2},
        {"frmFamilias", 0, "12345", "Código", 4},
        {"frmTiposImpuestos", 0, "123", "Código", 2},
    };
    quint64 sello = 1000;
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.clase) + " " + std::to_string(k.indice));
        Respuestas::limpiar();
        auto* f = qobject_cast<FichaBase*>(ventanas::Abrir(QString::fromLatin1(k.clase)));
        ASSERT_NE(f, nullptr);
        Procesar();
        Tecla(f->bdCampo(1), Qt::Key_D, Qt::ControlModifier);
        auto* caja = qobject_cast<QLineEdit*>(f->bdCampo(k.indice));
        ASSERT_NE(caja, nullptr);
        f->enfocar(k.indice);
        caja->selectAll();
        Procesar();
        const QString antes = caja->text();
        const QString codigo = QString::fromUtf8(k.codigo);
        const QString mensaje =
            QStringLiteral(
                "El código %1 no cabe en el campo %2, de %3 caracteres: no se ha escrito y el campo conserva "
                "lo que tenía.")
                .arg(codigo, QString::fromUtf8(k.campo))
                .arg(k.largo);

        Respuestas::encolar(Respuesta::Aceptar);
        Enviar(caja, Sellados(codigo + u'\r', 6, sello));
        ASSERT_TRUE(QTest::qWaitFor([] { return !Respuestas::textos().isEmpty(); }, 60000));
        Procesar();
        EXPECT_EQ(Respuestas::textos(), QStringList{mensaje});
        EXPECT_EQ(caja->text(), antes);
        EXPECT_EQ(f->focusWidget(), caja); // the scan's Return did not move on

        for (const ViaPegado via : kViasPegado) {
            SCOPED_TRACE(NombreVia(via));
            Respuestas::limpiar();
            Respuestas::encolar(Respuesta::Aceptar);
            caja->selectAll();
            PegarPor(caja, codigo, via);
            EXPECT_EQ(Respuestas::textos(), QStringList{mensaje});
            EXPECT_EQ(caja->text(), antes);
        }

        // a clerk's keys, 200 ms apart
        Respuestas::limpiar();
        caja->selectAll();
        Enviar(caja, Sellados(codigo, 200, sello + 10000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return caja->text() == codigo.left(k.largo); }, 60000))
            << caja->text().toStdString();
        Procesar();
        EXPECT_TRUE(Respuestas::mostrados().isEmpty());

        caja->clear(); // no look-up of a code nobody meant
        if (f->controlador().Anadiendo() || f->controlador().Modificado())
            Respuestas::encolar(Respuesta::No); // not saved
        f->close();
        Procesar();
        sello += 100000;
    }
}
