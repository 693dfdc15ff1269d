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
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

// The paste of the box's own menu, chosen with the mouse as a clerk does.
void pegarConMenu(QLineEdit* caja)
{
    const QPoint punto = caja->rect().center();
    QContextMenuEvent pedido(QContextMenuEvent::Mouse, punto, caja->mapToGlobal(punto));
    QApplication::sendEvent(caja, &pedido);
    QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "the box shows no menu";
    QAction* pegar = nullptr;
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
    const QPoint punto(caja->rect().right() - 2, caja->rect().center().y());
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
    const char* const nombres[] = {"Ctrl+V", "Shift+Insert", "menu", "drop"};
    return nombres[static_cast<int>(via)];
}

void PegarPor(QLineEdit* caja, const QString& texto, ViaPegado via)
{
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
    const QString rechazada;
    QList<PegadoCuenta> casos = {
        {0, 0, 0, italiana, rechazada, {}},
        {4, 0, 10, italiana, rechazada, {}},
        {1, 0, 4, QStringLiteral("ES91 2100 0418 4502 0005 1332"), rechazada, {}},
        {4, 8, 2, QStringLiteral("123"), rechazada, {}},
        {4, 10, 0, QStringLiteral("7"), rechazada, {}},
        {3, 1, 1, QStringLiteral("45"), rechazada, {}},
        {2, 4, 0, frase, rechazada, frase.left(49) + QChar(0x2026)},
        {0, 0, 0, QStringLiteral("IT60"), QStringLiteral("IT60"), {}},
        {4, 0, 4, QStringLiteral("1234"), QStringLiteral("1234051332"), {}},
    };
    for (PegadoCuenta& c : casos)
        if (c.mostrado.isEmpty())
            c.mostrado = c.pegado;
    return casos;
}

bool PegarCaso(QLineEdit* caja, const PegadoCuenta& c, ViaPegado via)
{
    const QString antes = CuentaGuardada().at(c.pieza);
    if (via == ViaPegado::Soltar && (c.largo != 0 || c.desde != antes.size()))
        return false;
    EXPECT_EQ(caja->text(), antes);
    caja->setFocus();
    caja->setSelection(c.desde, c.largo);
    const bool rechazado = c.queda.isNull();
    if (rechazado)
        dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    PegarPor(caja, c.pegado, via);
    EXPECT_EQ(caja->text(), rechazado ? antes : c.queda);
    const QString mensaje =
        QStringLiteral("La cuenta pegada «%1» no cabe en las casillas de la cuenta bancaria (IBAN de 4 caracteres, "
                       "Entidad de 4, Sucursal de 4, DC de 2 y Cuenta de 10): no se ha pegado y la casilla conserva "
                       "lo que tenía. Las cuentas de más de 24 caracteres no se pueden guardar en esta versión.")
            .arg(c.mostrado);
    EXPECT_EQ(dlg::Respuestas::textos(), rechazado ? QStringList{mensaje} : QStringList());
    dlg::Respuestas::limpiar();
    return true;
}
