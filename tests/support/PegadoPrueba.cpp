/*
 * Drives the bank account boxes with real paste and drop events and checks the result against a
 * table of cases. A case names the box, the selection, the text and the five texts expected
 * afterwards; PegarCaso sets the selection, hands the text to PegarPor and compares both the boxes
 * and the message shown. The boxes must hold the stored account before each case, and that is
 * checked but not restored here, so the caller has to refill them after a case that changes them.
 */
#include "support/PegadoPrueba.h"

#include "platform/ui/Respuestas.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void procesar()
{
    // Several passes, because handling one event may post another.
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

// The paste of the box's own menu, chosen with the mouse as a clerk does.
void pegarConMenu(QLineEdit* caja)
{
    const QPoint punto = caja->rect().center();
    QContextMenuEvent pedido(QContextMenuEvent::Mouse, punto, caja->mapToGlobal(punto));
    // QLineEdit pops its menu up without waiting for a choice, so this returns with the menu open
    // as the active popup.
    QApplication::sendEvent(caja, &pedido);
    // The menu deletes itself when it closes, so the guarded pointer tells the code below whether
    // it is still there.
    QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A failed ASSERT leaves only this helper; PegarCaso still goes on to compare the boxes.
    ASSERT_NE(menu, nullptr) << "the box shows no menu";
    QAction* pegar = nullptr;
    // Only the start is compared, as the action's text may carry its shortcut after a tab; the
    // label is looked up in Qt's translations because the menu shows it translated.
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste")))
            pegar = a;
    ASSERT_NE(pegar, nullptr) << "the box's menu has no paste";
    ASSERT_TRUE(pegar->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(pegar).center());
    procesar();
    if (menu)
        menu->close();
    procesar();
}

void soltar(QLineEdit* caja, const QString& texto)
{
    QMimeData datos;
    datos.setText(texto);
    // Two pixels inside the right edge, past the end of a text shorter than the box, so that the
    // drop goes in at its end.
    const QPoint punto(caja->rect().right() - 2, caja->rect().center().y());
    // No drag is under way, so the whole sequence of enter, move and drop is sent by hand. Each
    // sendEvent returns once the event is handled, which lets the data live on the stack.
    QDragEnterEvent entrar(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(caja, &entrar);
    QDragMoveEvent mover(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(caja, &mover);
    QDropEvent soltado(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(caja, &soltado);
    procesar();
}

} // namespace

const char* NombreVia(ViaPegado via)
{
    // In the order of ViaPegado, whose value is the index: a new way needs its name at the same
    // place.
    const char* const nombres[] = {"Ctrl+V", "Shift+Insert", "menu", "drop"};
    return nombres[static_cast<int>(via)];
}

void PegarPor(QLineEdit* caja, const QString& texto, ViaPegado via)
{
    // A drop brings its own text, so the clipboard is left as it was.
    if (via != ViaPegado::Soltar)
        QApplication::clipboard()->setText(texto);
    switch (via) {
    case ViaPegado::CtrlV:
        // the key types the control character 22, as the keyboard gives it
        QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
        break;
    case ViaPegado::MayusInsertar:
        QTest::keyClick(caja, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case ViaPegado::Menu:
        pegarConMenu(caja);
        break;
    case ViaPegado::Soltar:
        soltar(caja, texto);
        break;
    }
    procesar();
}

QStringList CuentaGuardada()
{
    return {QString(), QStringLiteral("2100"), QStringLiteral("0418"), QStringLiteral("45"),
            QStringLiteral("0200051332")};
}

QList<PegadoCuenta> PegadosCuenta()
{
    const QString italiana = QStringLiteral("IT60X0542811101000000123456");
    const QString frase = QStringLiteral("Transferencia a IT60 X054 2811 1010 0000 0123 456, proveedor Rossi de Milán");
    const QStringList rechazada;
    const QStringList espanola = {QStringLiteral("ES91"), QStringLiteral("2100"), QStringLiteral("0418"),
                                  QStringLiteral("45"), QStringLiteral("0200051332")};
    const QStringList alemana = {QStringLiteral("DE89"), QStringLiteral("3704"), QStringLiteral("0044"),
                                 QStringLiteral("05"), QStringLiteral("32013000")};
    const QStringList otra = {QString(), QStringLiteral("0049"), QStringLiteral("1500"), QStringLiteral("05"),
                              QStringLiteral("1234567890")};
    // The stored account with one box changed, for a piece that is accepted: con(1, "0049")
    // expects the Entidad box to hold 0049 and the other four to stay as they were.
    const auto con = [](int pieza, const QString& queda) {
        QStringList cuenta = CuentaGuardada();
        cuenta[pieza] = queda;
        return cuenta;
    };
    // The fields follow PegadoCuenta: box, selection start, selection length, pasted text,
    // expected boxes, text named in the refusal and its length without blanks. In {4, 8, 2, "123"}
    // the box keeps 8 of its 10 digits, and 8 + 3 is over 10, so it is refused; in {4, 0, 4,
    // "1234"} the first four digits give way and 1234051332 fits exactly.
    QList<PegadoCuenta> casos = {
        {0, 0, 0, italiana, rechazada, {}, 27},
        {4, 0, 10, italiana, rechazada, {}, 27},
        {4, 8, 2, QStringLiteral("123"), rechazada, {}, 3},
        {4, 10, 0, QStringLiteral("7"), rechazada, {}, 1},
        {3, 1, 1, QStringLiteral("45"), rechazada, {}, 2},
        {2, 4, 0, frase, rechazada, frase.left(49) + QChar(0x2026), 63},
        {1, 4, 0, QStringLiteral("ES91 2100 0418 4502 0005 1332 0"), rechazada, {}, 25},
        // what begins like an IBAN and is none: a VAT number, half a copied IBAN, a Spanish one four characters short
        {1, 4, 0, QStringLiteral("ES12345678Z"), rechazada, {}, 11},
        {3, 0, 2, QStringLiteral("ES91 2100"), rechazada, {}, 8},
        {4, 10, 0, QStringLiteral("ES912100041845020000"), rechazada, {}, 20},
        {1, 0, 4, QStringLiteral("DE8937040044053201300"), rechazada, {}, 21},
        {0, 0, 0, QStringLiteral("IT60"), con(0, QStringLiteral("IT60")), {}},
        {4, 0, 4, QStringLiteral("1234"), con(4, QStringLiteral("1234051332")), {}},
        // whole, into any box, over its selection or not
        {1, 4, 0, QStringLiteral("ES91 2100 0418 4502 0005 1332"), espanola, {}},
        {4, 10, 0, QStringLiteral("ES9121000418450200051332\n"), espanola, {}},
        {2, 0, 4, QStringLiteral("ES91\t2100\t0418\t4502\t0005\t1332"), espanola, {}},
        {0, 0, 0, QStringLiteral("DE89370400440532013000"), alemana, {}},
        {1, 0, 4, QStringLiteral("DE89370400440532013000"), alemana, {}},
        {1, 4, 0, QStringLiteral("es9121000418450200051332"), espanola, {}},
        {3, 2, 0, QStringLiteral("0049 1500 05 1234567890"), otra, {}},
        // spreadsheet cells and pieces with blanks: the piece alone
        {1, 0, 4, QStringLiteral("0049\n"), con(1, QStringLiteral("0049")), {}},
        {4, 0, 10, QStringLiteral("0200051399\r\n"), con(4, QStringLiteral("0200051399")), {}},
        {0, 0, 0, QStringLiteral("ES91\r\n"), con(0, QStringLiteral("ES91")), {}},
        {0, 0, 0, QStringLiteral("de89"), con(0, QStringLiteral("DE89")), {}},
        {3, 0, 2, QStringLiteral("2\t1"), con(3, QStringLiteral("21")), {}},
        {2, 0, 4, QStringLiteral("04\n19"), con(2, QStringLiteral("0419")), {}},
    };
    // Cases that name no text of their own expect the pasted one with its runs of blanks made
    // single. The long sentence sets its own: its first 49 characters and an ellipsis.
    for (PegadoCuenta& c : casos)
        if (c.mostrado.isEmpty())
            c.mostrado = c.pegado.simplified();
    return casos;
}

QStringList TextosCajas(const std::array<QLineEdit*, 5>& cajas)
{
    QStringList textos;
    for (QLineEdit* caja : cajas)
        textos << (caja ? caja->text() : QString());
    return textos;
}

namespace {

// Builds the refusal word for word as the window must show it, so a change of wording there has to
// be made here too.
QString MensajeCuenta(const PegadoCuenta& c, bool conIban)
{
    const char* const nombres[] = {"IBAN", "Entidad", "Sucursal", "DC", "Cuenta"};
    const int largos[] = {4, 4, 4, 2, 10};
    QString casilla = QStringLiteral("la casilla %1, de %2 caracteres").arg(nombres[c.pieza]).arg(largos[c.pieza]);
    // What the selection leaves in the box counts against its room: for {4, 8, 2, "123"} it is 10
    // - 2 = 8 and the message mentions them, while the empty IBAN box gives 0 and the clause is
    // left out.
    const qsizetype conserva = CuentaGuardada().at(c.pieza).size() - c.largo;
    if (conserva > 0)
        casilla += QStringLiteral(", junto a los %1 que conserva").arg(conserva);
    const QString casillas =
        conIban
            ? QStringLiteral("IBAN de 4 caracteres, Entidad de 4, Sucursal de 4, DC de 2 y Cuenta de 10: un IBAN con "
                             "los caracteres que tiene en su país, 24 como mucho, o una cuenta de 20 cifras")
            : QStringLiteral("Entidad de 4 caracteres, Sucursal de 4, DC de 2 y Cuenta de 10: una cuenta de 20 cifras "
                             "o un IBAN español de 24 caracteres");
    return QStringLiteral("La cuenta pegada «%1» tiene %2 caracteres sin contar blancos ni saltos de línea: no cabe en "
                          "%3, ni es una cuenta entera para las casillas de la cuenta bancaria (%4). No se ha pegado y "
                          "las casillas conservan lo que tenían.")
        .arg(c.mostrado)
        .arg(c.caracteres)
        .arg(casilla, casillas);
}

} // namespace

bool PegarCaso(const std::array<QLineEdit*, 5>& cajas, const PegadoCuenta& c, ViaPegado via)
{
    QLineEdit* caja = cajas[c.pieza];
    const QString antes = CuentaGuardada().at(c.pieza);
    // A drop fits only a case with no selection and its caret at the end: on the four digits of
    // Entidad, desde must be 4 and largo 0.
    if (!caja || (via == ViaPegado::Soltar && (c.largo != 0 || c.desde != antes.size())))
        return false;
    const bool conIban = cajas[0] != nullptr;
    // without the IBAN box only Spain's IBAN is an account of the boxes
    if (!conIban && !c.cuenta.isEmpty() && !c.cuenta[0].isEmpty() && !c.cuenta[0].startsWith(QLatin1String("ES")))
        return false;
    // The null IBAN box reads as empty, just as the stored account has it, so one comparison
    // serves both kinds of window.
    EXPECT_EQ(TextosCajas(cajas), CuentaGuardada());
    caja->setFocus();
    // With a length of 0 nothing is selected and the caret goes to the start position.
    caja->setSelection(c.desde, c.largo);
    const bool rechazado = c.cuenta.isEmpty();
    // Queued before the paste, because the refusal comes up while the paste is still being
    // handled.
    if (rechazado)
        dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    PegarPor(caja, c.pegado, via);
    QStringList esperada = rechazado ? CuentaGuardada() : c.cuenta;
    // A whole Spanish account still fills the other four boxes of a window without the IBAN box;
    // its ES91 has nowhere to show.
    if (!conIban)
        esperada[0].clear();
    EXPECT_EQ(TextosCajas(cajas), esperada);
    // An accepted paste must show no message at all, and a refused one exactly this one.
    EXPECT_EQ(dlg::Respuestas::textos(), rechazado ? QStringList{MensajeCuenta(c, conIban)} : QStringList());
    // Emptied so that the next case compares its own messages only.
    dlg::Respuestas::limpiar();
    return true;
}
