#include "support/PegadoPrueba.h"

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
