#include "common/EdicionEnCurso.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A window with a box and a grid whose cell editor is a child of the grid's viewport, shown and active.
struct Ventana
{
    QWidget ventana;
    QLineEdit* caja = new QLineEdit(&ventana);
    QTableWidget* rejilla = new QTableWidget(2, 2, &ventana);
    QLineEdit* editor = new QLineEdit(rejilla->viewport());
    QLineEdit* otra = new QLineEdit(&ventana);
    Ventana()
    {
        auto* capa = new QVBoxLayout(&ventana);
        capa->addWidget(caja);
        capa->addWidget(rejilla);
        capa->addWidget(otra);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
    }
};

} // namespace

// The step of the focused control runs where the focus is: the box's own, or the grid's for its cell editor; a
// refusal stops the command; a control without a step, or a focus outside the window, commits nothing.
TEST(EdicionEnCursoTest, TheStepOfTheFocusedControlOrOfItsGrid)
{
    Ventana v;
    QStringList pasos;
    bool aceptar = true;
    edicion::RegistrarSalida(v.caja, [&] {
        pasos << "caja:" + v.caja->text();
        return aceptar;
    });
    edicion::RegistrarSalida(v.rejilla, [&] {
        pasos << "rejilla";
        return true;
    });
    v.caja->setFocus();
    v.caja->setText("15");
    EXPECT_TRUE(edicion::ConfirmarEdicion(&v.ventana));
    aceptar = false;
    EXPECT_FALSE(edicion::ConfirmarEdicion(&v.ventana));
    EXPECT_TRUE(v.caja->hasFocus());
    v.editor->setFocus();
    EXPECT_TRUE(edicion::ConfirmarEdicion(&v.ventana));
    v.otra->setFocus();
    EXPECT_TRUE(edicion::ConfirmarEdicion(&v.ventana));
    QWidget fuera;
    EXPECT_TRUE(edicion::ConfirmarEdicion(&fuera));
    EXPECT_EQ(pasos, (QStringList{"caja:15", "caja:15", "rejilla"}));
}

// A value committed and unchanged is not checked again when the focus leaves; one typed after the commit is.
TEST(EdicionEnCursoTest, AValueCommittedIsNotCheckedTwice)
{
    Ventana v;
    edicion::RegistrarSalida(v.caja, [] { return true; });
    EXPECT_TRUE(edicion::SalidaPendiente(v.caja)) << "nothing committed";
    v.caja->setFocus();
    v.caja->setText("A");
    edicion::ConfirmarEdicion(&v.ventana);
    EXPECT_FALSE(edicion::SalidaPendiente(v.caja));
    EXPECT_TRUE(edicion::SalidaPendiente(v.caja)) << "the mark is used once";
    edicion::ConfirmarEdicion(&v.ventana);
    v.caja->setText("AB");
    EXPECT_TRUE(edicion::SalidaPendiente(v.caja));
}
