#include "EntornoFichas.h"

#include "platform/db/Database.h"
#include "platform/os/Reloj.h"
#include "platform/settings/Settings.h"
#include "records/ui/frmClientes.h"
#include "records/ui/frmProveedores.h"
#include "support/PegadoPrueba.h"
#include "support/QtPrinters.h"
#include "support/TeclasSelladas.h"
#include "treasury/ui/VentanasTesoreria.h"
#include "treasury/ui/frmRecibosPagos.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <array>

using dlg::Respuestas;

namespace {

// The fields of a stored account in the order of its boxes.
constexpr std::array<const char*, 5> kCampos = {"IBAN", "Entidad", "Sucursal", "DC", "Cuenta"};

// The record windows whose page holds the account row: customers, suppliers and receipts.
class CuentaFichasTest : public EntornoFichas
{
protected:
    void RegistrarVentanas() override
    {
        EntornoFichas::RegistrarVentanas();
        RegistrarVentanasTesoreria();
    }

    struct Ventana
    {
        const char* clase;
        const char* tabla;
        const char* clave;
        QVariantMap miembros;
    };

    // Record `numero` of the window's table, with the account `cuenta`.
    void Insertar(const Ventana& v, const QStringList& cuenta = CuentaGuardada(), int32_t numero = 1) const
    {
        const QString tabla = QString::fromLatin1(v.tabla);
        if (tabla == QLatin1String("Recibos de Clientes")) {
            if (numero == 1)
                empresa_->insertar("Clientes", {{"Codigo", int32_t(7)}, {"Razon Social", "Muñoz"}});
            empresa_->insertar(tabla, {{"Numero Recibo", numero},
                                       {"Cliente", int32_t(7)},
                                       {"Importe", 100.0f},
                                       {"Vencimiento", os::Hoy()},
                                       {"Estado", "Pendiente"}});
        } else {
            empresa_->insertar(tabla, {{"Codigo", numero}, {"Razon Social", "Rossi"}});
        }
        db::Recordset rs = empresa_->bd().openRecordset(
            QStringLiteral("SELECT * FROM [%1] WHERE [%2] = %3").arg(tabla, QLatin1String(v.clave)).arg(numero),
            db::TipoRecordset::Dynaset);
        rs.edit();
        for (size_t i = 0; i < kCampos.size(); ++i)
            rs.setField(QString::fromLatin1(kCampos[i]), db::Variant(cuenta.at(int(i))));
        rs.update();
    }

    QStringList Guardada(const Ventana& v, int32_t numero = 1) const
    {
        db::Recordset rs = empresa_->bd().openRecordset(QStringLiteral("SELECT * FROM [%1] WHERE [%2] = %3")
                                                            .arg(QLatin1String(v.tabla), QLatin1String(v.clave))
                                                            .arg(numero),
                                                        db::TipoRecordset::Snapshot);
        QStringList cuenta;
        for (const char* campo : kCampos)
            cuenta << rs.field(QString::fromLatin1(campo)).texto();
        return cuenta;
    }

    // The window's five account boxes, in the order of kCampos.
    static std::array<QLineEdit*, 5> Cajas(FichaBase* f)
    {
        const fichas::CuentaFicha& k = f->controlador().descriptor().cuenta;
        const int indices[] = {k.iban, k.entidad, k.sucursal, k.dc, k.cuenta};
        std::array<QLineEdit*, 5> cajas{};
        for (size_t i = 0; i < cajas.size(); ++i)
            cajas[i] = qobject_cast<QLineEdit*>(f->bdCampo(indices[i]));
        return cajas;
    }

    // The clerk moves to box `caja` of the window, as Tab does: the box left takes its leave step.
    static void Enfocar(FichaBase* f, QLineEdit* caja)
    {
        f->enfocar(caja->property("Index").toInt());
        Procesar();
    }

    // The customers', suppliers' and receipts' windows.
    static const std::array<Ventana, 3>& Ventanas()
    {
        static const std::array<Ventana, 3> v = {{
            {"frmClientes", "Clientes", "Codigo", {}},
            {"frmProveedores", "Proveedores", "Codigo", {}},
            {"frmRecibosPagos", "Recibos de Clientes", "Numero Recibo", {{"NombreDocumento", "Recibos de Clientes"}}},
        }};
        return v;
    }
};

// The platform's key combination for a standard command (undo, redo), as the window system gives it to the box:
// stamped, pressed and released, Ctrl's letter typing its control character.
void Combinacion(QLineEdit* caja, QKeySequence::StandardKey clave)
{
    static quint64 sello = 5000;
    const QKeyCombination k = QKeySequence::keyBindings(clave).constFirst()[0];
    const bool letra = k.key() >= Qt::Key_A && k.key() <= Qt::Key_Z;
    const QString texto = letra ? QString(QChar(char16_t(k.key() - Qt::Key_A + 1))) : QString();
    sello += 400;
    for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
        auto* e = new QKeyEvent(tipo, k.key(), k.keyboardModifiers(), texto);
        e->setTimestamp(sello);
        QCoreApplication::postEvent(caja, e);
    }
    QApplication::processEvents();
}

// The undo of the box's own menu, chosen with the mouse as a clerk does.
void DeshacerConMenu(QLineEdit* caja)
{
    const QPoint punto = caja->rect().center();
    QContextMenuEvent pedido(QContextMenuEvent::Mouse, punto, caja->mapToGlobal(punto));
    QApplication::sendEvent(caja, &pedido);
    QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "the box shows no menu";
    QAction* deshacer = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QCoreApplication::translate("QLineEdit", "&Undo")))
            deshacer = a;
    ASSERT_NE(deshacer, nullptr) << "the box's menu has no undo";
    if (deshacer->isEnabled())
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(deshacer).center());
    QApplication::processEvents();
    if (menu)
        menu->close();
    QApplication::processEvents();
}

// The undo of a box by the keys or by its menu.
void Deshacer(QLineEdit* caja, bool conMenu)
{
    if (conMenu)
        DeshacerConMenu(caja);
    else
        Combinacion(caja, QKeySequence::Undo);
}

// The five boxes of the account row are one account, whatever the way a text is put in (pasted by the keys or the
// menu, or dropped): an account whole put into any box fills them in order and is saved; a piece goes into its box
// without its blanks, tabs and line breaks; what fits nowhere is refused whole with the message that gives its length,
// the boxes keep what they held, the record stays unchanged and a save stores nothing cut.
TEST_F(CuentaFichasTest, AnAccountPutWholeIntoAnyBoxFillsTheRowAndWhatFitsNowhereIsRefused)
{
    const Ventana ventanas[] = {
        {"frmClientes", "Clientes", "Codigo", {}},
        {"frmProveedores", "Proveedores", "Codigo", {}},
        {"frmRecibosPagos", "Recibos de Clientes", "Numero Recibo", {{"NombreDocumento", "Recibos de Clientes"}}},
    };
    for (const Ventana& v : ventanas) {
        SCOPED_TRACE(v.clase);
        Insertar(v);
        auto* f = Abrir<FichaBase>(v.clase, v.miembros);
        ASSERT_NE(f, nullptr);
        const fichas::CuentaFicha& k = f->controlador().descriptor().cuenta;
        const int indices[] = {k.iban, k.entidad, k.sucursal, k.dc, k.cuenta};
        std::array<QLineEdit*, 5> cajas{};
        for (size_t i = 0; i < cajas.size(); ++i) {
            cajas[i] = qobject_cast<QLineEdit*>(f->bdCampo(indices[i]));
            ASSERT_NE(cajas[i], nullptr);
        }
        for (const PegadoCuenta& c : PegadosCuenta()) {
            for (ViaPegado via : kViasPegado) {
                SCOPED_TRACE(testing::Message() << NombreVia(via) << " " << c.pegado.toStdString());
                f->enfocar(indices[c.pieza]);
                Procesar();
                if (!PegarCaso(cajas, c, via))
                    continue;
                EXPECT_EQ(f->controlador().Modificado(), !c.cuenta.isEmpty());
                Tecla(cajas[c.pieza], Qt::Key_G, Qt::ControlModifier);
                EXPECT_TRUE(Respuestas::textos().isEmpty());
                // what went in is stored (the control digits worked out again from it); nothing refused is
                EXPECT_EQ(Guardada(v), TextosCajas(cajas));
                if (c.cuenta.isEmpty()) {
                    EXPECT_EQ(Guardada(v), CuentaGuardada());
                }

                // the stored account back, as the clerk types it
                for (size_t i = 0; i < cajas.size(); ++i) {
                    if (cajas[i]->text() == CuentaGuardada().at(int(i)))
                        continue;
                    f->enfocar(indices[i]);
                    cajas[i]->selectAll();
                    QTest::keyClick(cajas[i], Qt::Key_Delete);
                    QTest::keyClicks(cajas[i], CuentaGuardada().at(int(i)));
                }
                Tecla(cajas[c.pieza], Qt::Key_G, Qt::ControlModifier);
                ASSERT_EQ(Guardada(v), CuentaGuardada());
                ASSERT_EQ(TextosCajas(cajas), CuentaGuardada());
                Respuestas::limpiar();
            }
        }
        f->close();
        Procesar();
    }
}

// After a paste that filled the account row, the undo key (or the menu's undo) in any of its five boxes gives back the
// whole account as it was in one step, never one box of it: a German IBAN pasted over Entidad and undone there alone
// would leave DE89 | 2100 | 0044 | 05 | 32013000, an account of nobody's. A second undo takes nothing apart; a redo
// puts the pasted account back whole. The record stays marked changed, as after any undo of the window (a clerk's other
// edits since the paste stay marked with it), and a save stores the account given back.
TEST_F(CuentaFichasTest, OneUndoInAnyBoxGivesBackTheWholeAccountAPasteReplaced)
{
    const struct
    {
        int pieza;
        int desde;
        int largo;
        const char* pegado;
        QStringList cuenta;
    } pegados[] = {
        {1, 0, 4, "DE89370400440532013000", {"DE89", "3704", "0044", "05", "32013000"}},
        {4, 10, 0, "ES91 2100 0418 4502 0005 1332", {"ES91", "2100", "0418", "45", "0200051332"}},
        {3, 2, 0, "0049 1500 05 1234567890", {"", "0049", "1500", "05", "1234567890"}},
    };
    for (const Ventana& v : Ventanas()) {
        SCOPED_TRACE(v.clase);
        Insertar(v);
        auto* f = Abrir<FichaBase>(v.clase, v.miembros);
        ASSERT_NE(f, nullptr);
        const std::array<QLineEdit*, 5> cajas = Cajas(f);
        for (const auto& p : pegados) {
            for (const auto& [deshecha, conMenu] : {std::pair{cajas[0], false},
                                                    {cajas[1], false},
                                                    {cajas[2], false},
                                                    {cajas[3], false},
                                                    {cajas[4], false},
                                                    {cajas[1], true},
                                                    {cajas[4], true}}) {
                SCOPED_TRACE(testing::Message() << p.pegado << ", undone in " << deshecha->objectName().toStdString()
                                                << (conMenu ? " by its menu" : " by the keys"));
                Enfocar(f, cajas[p.pieza]);
                cajas[p.pieza]->setSelection(p.desde, p.largo);
                PegarPor(cajas[p.pieza], QString::fromLatin1(p.pegado), ViaPegado::CtrlV);
                ASSERT_EQ(TextosCajas(cajas), p.cuenta);
                Enfocar(f, deshecha);
                Deshacer(deshecha, conMenu);
                EXPECT_EQ(TextosCajas(cajas), CuentaGuardada());
                Deshacer(deshecha, conMenu);
                EXPECT_EQ(TextosCajas(cajas), CuentaGuardada());
                Combinacion(deshecha, QKeySequence::Redo);
                EXPECT_EQ(TextosCajas(cajas), p.cuenta);
                Deshacer(deshecha, conMenu);
                EXPECT_EQ(TextosCajas(cajas), CuentaGuardada());
                EXPECT_TRUE(f->controlador().Modificado());
                Tecla(deshecha, Qt::Key_G, Qt::ControlModifier);
                EXPECT_TRUE(Respuestas::textos().isEmpty());
                ASSERT_EQ(Guardada(v), CuentaGuardada());
                EXPECT_FALSE(f->controlador().Modificado());
            }
        }
        f->close();
        Procesar();
    }
}

// An undo of the paste belongs to the record it was pasted into: another record shown, even one holding the very
// account pasted, takes no undo of the group, and its boxes undo nothing of the record before.
TEST_F(CuentaFichasTest, ARecordShownAfterAPasteTakesNoUndoOfThePreviousOne)
{
    const Ventana& v = Ventanas()[0];
    const QStringList alemana = {"DE89", "3704", "0044", "05", "32013000"};
    Insertar(v, alemana, 1);
    Insertar(v, CuentaGuardada(), 2);
    auto* f = Abrir<FichaBase>(v.clase, v.miembros);
    ASSERT_NE(f, nullptr);
    auto* codigo = qobject_cast<QLineEdit*>(f->bdCampo(0));
    ASSERT_EQ(codigo->text(), QStringLiteral("2"));
    const std::array<QLineEdit*, 5> cajas = Cajas(f);
    ASSERT_EQ(TextosCajas(cajas), CuentaGuardada());
    Enfocar(f, cajas[1]);
    cajas[1]->selectAll();
    PegarPor(cajas[1], QStringLiteral("DE89370400440532013000"), ViaPegado::CtrlV);
    ASSERT_EQ(TextosCajas(cajas), alemana);
    Tecla(cajas[1], Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(Guardada(v, 2), alemana);
    Tecla(cajas[1], Qt::Key_Left, Qt::ControlModifier);
    ASSERT_EQ(codigo->text(), QStringLiteral("1"));
    ASSERT_EQ(TextosCajas(cajas), alemana);
    for (QLineEdit* caja : cajas) {
        SCOPED_TRACE(caja->objectName().toStdString());
        Enfocar(f, caja);
        Combinacion(caja, QKeySequence::Undo);
        EXPECT_EQ(TextosCajas(cajas), alemana);
    }
    EXPECT_FALSE(f->controlador().Modificado());
    EXPECT_EQ(Guardada(v, 1), alemana);
    f->close();
    Procesar();
}

// The IBAN box holds capitals: an IBAN piece typed in small letters is shown and stored in capitals, as a bank reads
// it (a pasted one is, in the table of pastes).
TEST_F(CuentaFichasTest, AnIbanPieceTypedInSmallLettersIsStoredInCapitals)
{
    for (const Ventana& v : Ventanas()) {
        SCOPED_TRACE(v.clase);
        Insertar(v);
        auto* f = Abrir<FichaBase>(v.clase, v.miembros);
        ASSERT_NE(f, nullptr);
        QLineEdit* iban = Cajas(f)[0];
        Enfocar(f, iban);
        iban->selectAll();
        for (const ::Tecla& t : std::vector<::Tecla>{{u'e', 1000}, {u's', 1180}, {u'9', 1350}, {u'1', 1530}}) {
            Enviar(iban, {t});
            QApplication::processEvents();
        }
        EXPECT_EQ(iban->text(), QStringLiteral("ES91"));
        Tecla(iban, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(Guardada(v).at(0), QStringLiteral("ES91"));
        f->close();
        Procesar();
    }
}

// With "Comprobar DC en las cuentas bancarias." ticked, leaving a box of the account writes Spain's control digits into
// D.C. only for a Spanish account (an IBAN box empty or Spain's): a foreign account's pieces stand as stored, typed or
// pasted, a click into a box and a Tab change nothing, and the save stores them so.
TEST_F(CuentaFichasTest, SpainsControlDigitsAreWrittenOnlyIntoASpanishAccount)
{
    const QStringList neerlandesa = {"NL91", "ABNA", "0417", "16", "4300"};
    const QStringList alemana = {"DE89", "3704", "0044", "05", "32013000"};
    const QStringList espanola = {"ES91", "2100", "0418", "45", "0200051332"};
    const QStringList espanolaMal = {"ES91", "2100", "0418", "99", "0200051332"};
    const QStringList sinPrefijoMal = {"", "2100", "0418", "99", "0200051332"};
    const struct
    {
        const char* caso;
        QStringList guardada;
        int pieza;            // the box pasted into (over its text) and left with Tab
        const char* pegado;   // nothing pasted when null
        QStringList esperada; // what the boxes then hold and the save stores
    } casos[] = {
        {"a Dutch account left untouched", neerlandesa, 1, nullptr, neerlandesa},
        {"a German IBAN pasted into Cuenta", CuentaGuardada(), 4, "DE89 3704 0044 0532 0130 00", alemana},
        {"a German account's D.C. left", alemana, 3, nullptr, alemana},
        {"a Spanish IBAN with wrong digits", espanolaMal, 1, nullptr, espanola},
        {"a Spanish account without its prefix", sinPrefijoMal, 2, nullptr, CuentaGuardada()},
        {"a Spanish IBAN pasted over a Dutch one", neerlandesa, 1, "ES91 2100 0418 4502 0005 1332", espanola},
    };
    settings::SaveSetting("Opciones", "ComprobarDC", "Si");
    for (const Ventana& v : {Ventanas()[0], Ventanas()[1]}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(testing::Message() << v.clase << ": " << c.caso);
            empresa_->bd().execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(v.tabla)));
            Insertar(v, c.guardada);
            auto* f = Abrir<FichaBase>(v.clase, v.miembros);
            ASSERT_NE(f, nullptr);
            const std::array<QLineEdit*, 5> cajas = Cajas(f);
            ASSERT_EQ(TextosCajas(cajas), c.guardada);
            Enfocar(f, cajas[c.pieza]);
            if (c.pegado) {
                cajas[c.pieza]->selectAll();
                PegarPor(cajas[c.pieza], QString::fromLatin1(c.pegado), ViaPegado::CtrlV);
            }
            Tecla(cajas[c.pieza], Qt::Key_Tab);
            EXPECT_EQ(TextosCajas(cajas), c.esperada);
            Tecla(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
            EXPECT_TRUE(Respuestas::textos().isEmpty());
            EXPECT_EQ(Guardada(v), c.esperada);
            f->close();
            Procesar();
        }
    }
    settings::DeleteSetting("Opciones", "ComprobarDC");
}

} // namespace
