#include "support/Escritorio.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

// The desktop tests only mean something when they do run on a managed X display: a test program started
// some other way would pass them on the offscreen platform and hide the faults they are there for.
TEST(PantallaReal, LasPruebasCorrenEnUnaPantallaConGestorDeVentanas)
{
    EXPECT_TRUE(escritorio::EnPantallaReal()) << QGuiApplication::platformName().toStdString();
    EXPECT_TRUE(escritorio::HayGestorVentanas());
}

// A shown window gets the keyboard from the window manager, and Tab moves the focus with the platform's own
// focus events, as it does for a clerk.
TEST(PantallaReal, UnaVentanaActivaRecibeElTecladoYTabMueveElFoco)
{
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    auto* primero = new QLineEdit(&ventana);
    auto* segundo = new QLineEdit(&ventana);
    capa->addWidget(primero);
    capa->addWidget(segundo);
    primero->setFocus();
    ASSERT_TRUE(escritorio::MostrarActiva(&ventana));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == primero; }, 60000));

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(primero->text(), QStringLiteral("12"));
    EXPECT_EQ(QApplication::focusWidget(), segundo);
}
