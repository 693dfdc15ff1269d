#include "platform/ui/Dialogos.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

// A message box is as wide as its title on a real desktop, where the window manager cuts a title wider than the box:
// the stock warning names its article only in the title ("Artículo <code> - <description>").
TEST(DialogosEscritorio, UnaCajaEsTanAnchaComoSuTitulo)
{
    const QString titulo = QString::fromUtf8("Artículo 8400000012345 - Tornillo de cabeza hexagonal M8 x 40 zincado");
    int ancho = 0;
    int anchoTitulo = 0;
    QTimer::singleShot(0, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(caja, nullptr);
        ancho = caja->width();
        QFont negrita = QApplication::font(); // as window managers draw titles
        negrita.setBold(true);
        anchoTitulo = QFontMetrics(negrita).horizontalAdvance(titulo);
        caja->accept();
    });
    dlg::MsgBox(QString::fromUtf8("Stock inferior al mínimo."), dlg::Icono::Informacion, dlg::Botones::Aceptar, titulo);
    EXPECT_GT(ancho, anchoTitulo);
}
