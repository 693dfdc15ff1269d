#include "articles/ui/VentanasArticulos.h"
#include "articles/ui/frmArticulos.h"
#include "common/IconosBarra.h"
#include "common/TextoControl.h"
#include "listings/ui/VentanasListados.h"
#include "listings/ui/frmListados.h"
#include "listings/ui/frmSeleccionVentas.h"
#include "platform/ui/Respuestas.h"
#include "records/ui/TeclasAccesoRepetidas.h"
#include "records/ui/VentanasFichas.h"
#include "shell/DatosEmpresa.h"
#include "shell/ui/VentanasShell.h"
#include "shell/ui/frmEmpresas.h"
#include "support/EntornoPrincipal.h"
#include "support/Escritorio.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

using dlg::Respuestas;

namespace {

// A caption of a window that shows an access key: a tab, a field's label, a check box.
struct Rotulo
{
    QWidget* control = nullptr;
    int pestana = -1; // the tab of a tab bar
    QString texto;
    Qt::Key tecla = Qt::Key_unknown;
};

bool Alcanzable(const QWidget* w)
{
    return w->isVisible() && w->isEnabled();
}

// The captions of `ventana` the user sees now and could reach, with the letter each one shows.
QList<Rotulo> Rotulos(QWidget* ventana)
{
    QList<Rotulo> r;
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!Alcanzable(w))
            continue;
        const auto anotar = [&r, w](const QString& texto, int pestana = -1) {
            const QKeySequence k = QKeySequence::mnemonic(texto);
            if (!k.isEmpty())
                r.append({w, pestana, texto, k[0].key()});
        };
        if (auto* barra = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < barra->count(); ++i)
                if (barra->isTabVisible(i) && barra->isTabEnabled(i))
                    anotar(barra->tabText(i), i);
        } else if (auto* etiqueta = qobject_cast<QLabel*>(w)) {
            if (etiqueta->buddy() && Alcanzable(etiqueta->buddy()))
                anotar(etiqueta->text());
        } else if (auto* boton = qobject_cast<QAbstractButton*>(w)) {
            anotar(boton->text());
        } else if (auto* marco = qobject_cast<QGroupBox*>(w)) {
            anotar(marco->title());
        }
    }
    return r;
}

// The windows of the shell, the articles and the listings inside the main window on a real display, worked by the
// keyboard alone: every key goes to the control that has the focus, and each step waits for its outcome (never for
// a clock).
class TeclasAccesoEscritorioTest : public EntornoPrincipal
{
protected:
    void RegistrarVentanas() override
    {
        RegistrarVentanasShell();
        RegistrarVentanasFichas();
        RegistrarVentanasArticulos();
        RegistrarVentanasListados();
    }
    void SetUp() override
    {
        EntornoPrincipal::SetUp();
        ASSERT_TRUE(escritorio::MostrarActiva(principal_));
    }

    // Runs a command of the main menu as the user chooses it.
    void Menu(const char* control)
    {
        principal_->Ejecutar(QString::fromUtf8(control));
        Procesar();
    }
    static bool Esperar(const std::function<bool()>& condicion) { return QTest::qWaitFor(condicion, 60000); }
    static void Teclear(Qt::Key tecla, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* foco = Foco();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, tecla, m);
        Procesar();
    }
    static void Escribir(const QString& texto)
    {
        for (QChar c : texto) {
            ASSERT_NE(Foco(), nullptr);
            QTest::keyClicks(Foco(), QString(c));
            Procesar();
        }
    }

    // Alt and the letter of `r`, typed where the focus is inside `ventana`, does what the caption names there: its
    // tab is shown, its field takes the focus, its box is ticked (and ticked back with the letter again); no menu of
    // the main window opens.
    static void Pulsar(QWidget* ventana, const Rotulo& r)
    {
        SCOPED_TRACE(r.texto.toStdString());
        ASSERT_TRUE(ventana->isAncestorOf(Foco()));
        auto* barra = qobject_cast<QTabBar*>(r.control);
        auto* etiqueta = qobject_cast<QLabel*>(r.control);
        auto* boton = qobject_cast<QAbstractButton*>(r.control);
        const bool antes = boton && boton->isChecked();
        Teclear(r.tecla, Qt::AltModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        if (barra) {
            EXPECT_TRUE(Esperar([&] { return barra->currentIndex() == r.pestana && ventana->isAncestorOf(Foco()); }));
        } else if (etiqueta) {
            QWidget* campo = etiqueta->buddy();
            EXPECT_TRUE(Esperar([&] { return Foco() == campo || campo->isAncestorOf(Foco()); }));
        } else if (boton && boton->isCheckable()) {
            EXPECT_NE(boton->isChecked(), antes);
            Teclear(r.tecla, Qt::AltModifier);
            EXPECT_EQ(boton->isChecked(), antes);
        } else {
            ADD_FAILURE() << "a caption of a kind this test does not press";
        }
    }

    // Every access key `ventana` shows, on every tab, reaches what it names; no two of its captions share one.
    static void CadaTeclaAlcanzaLoQueNombra(QWidget* ventana)
    {
        EXPECT_EQ(TeclasAccesoRepetidas(ventana), QStringList());
        QList<Rotulo> pestanas, otros;
        for (const Rotulo& r : Rotulos(ventana))
            (r.pestana >= 0 ? pestanas : otros).append(r);
        if (pestanas.isEmpty()) {
            for (const Rotulo& r : otros)
                Pulsar(ventana, r);
            return;
        }
        for (const Rotulo& p : pestanas) {
            Pulsar(ventana, p);
            for (const Rotulo& r : Rotulos(ventana))
                if (r.pestana < 0)
                    Pulsar(ventana, r);
        }
    }
};

} // namespace

// The company window: Alt+C and Alt+G show the tabs they name and save nothing; Ctrl+G saves and Ctrl+C cancels, as
// the toolbar's tooltips say; the toolbar shows the icons of every record window and no letter of its own.
TEST_F(TeclasAccesoEscritorioTest, TheCompanyWindowSavesByCtrlGAndItsLettersReachItsTabs)
{
    ASSERT_TRUE(escritorio::EnPantallaReal());
    const auto guardado = [](int caja) {
        return shell::FichaDesdeFila(*shell::LeerDatosEmpresa()).textos[size_t(caja)];
    };
    Menu("mnuFicEmpresas");
    auto* f = Abierta<frmEmpresas>();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Esperar([&] { return Foco() == f->bdCampo(1); }));
    const QString nombre = guardado(1);
    const QString razon = guardado(2);
    Escribir(QStringLiteral("Taller Norte"));
    ASSERT_TRUE(f->Modificado());

    Teclear(Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(Esperar([&] { return f->tabFichero->currentIndex() == 1 && Foco() == f->bdCampo(18); }));
    Teclear(Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(Esperar([&] { return f->tabFichero->currentIndex() == 0 && Foco() == f->bdCampo(2); }));
    EXPECT_TRUE(f->Modificado());
    EXPECT_EQ(guardado(1), nombre) << "Alt+G shows the tab, it saves nothing";

    Teclear(Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(f->Modificado());
    EXPECT_EQ(guardado(1), QStringLiteral("Taller Norte"));
    EXPECT_EQ(TextoDe(f->bdCampo(1)), QStringLiteral("Taller Norte"));

    f->bdCampo(2)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Esperar([&] { return Foco() == f->bdCampo(2); }));
    Escribir(QStringLiteral("Otra S.L."));
    ASSERT_TRUE(f->Modificado());
    Teclear(Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(f->Modificado());
    EXPECT_EQ(TextoDe(f->bdCampo(2)), razon);
    EXPECT_EQ(guardado(2), razon);

    for (QAction* a : f->toolFichero->actions()) {
        if (a->isSeparator())
            continue;
        SCOPED_TRACE(a->objectName().toStdString());
        auto* boton = qobject_cast<QToolButton*>(f->toolFichero->widgetForAction(a));
        ASSERT_NE(boton, nullptr);
        EXPECT_EQ(boton->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_EQ(a->icon().pixmap(24).toImage(), IconoBarra(a->objectName()).pixmap(24).toImage());
    }
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());
}

// Every letter the company, article, listing and history windows show reaches what it names there, on each of their
// tabs, before any menu of the main window.
TEST_F(TeclasAccesoEscritorioTest, EveryAccessKeyOfAWindowReachesWhatItNames)
{
    ASSERT_TRUE(escritorio::EnPantallaReal());
    empresa_->insertar("Articulos",
                       {{"Referencia", "T-1"}, {"Descripcion", "Tornillo"}, {"Tipo Impuesto", int32_t(1)}});
    Menu("mnuFicEmpresas");
    auto* empresas = Abierta<frmEmpresas>();
    ASSERT_NE(empresas, nullptr);
    ASSERT_TRUE(Esperar([&] { return Foco() == empresas->bdCampo(1); }));
    CadaTeclaAlcanzaLoQueNombra(empresas);
    // the tick, pressed twice, marked the company changed: nothing is kept
    Teclear(Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(empresas->Modificado());

    Menu("mnuFicArticulos");
    auto* articulos = Abierta<frmArticulos>();
    ASSERT_NE(articulos, nullptr);
    ASSERT_TRUE(Esperar([&] { return Foco() == articulos->bdCampo(1); }));
    CadaTeclaAlcanzaLoQueNombra(articulos);

    Menu("mnuLisArticulos");
    auto* listado = Abierta<frmListados>();
    ASSERT_NE(listado, nullptr);
    ASSERT_TRUE(Esperar([&] { return listado->isAncestorOf(Foco()); }));
    CadaTeclaAlcanzaLoQueNombra(listado);

    Menu("mnuInfVentasSeleccion");
    auto* historial = Abierta<frmSeleccionVentas>();
    ASSERT_NE(historial, nullptr);
    ASSERT_TRUE(Esperar([&] { return historial->isAncestorOf(Foco()); }));
    CadaTeclaAlcanzaLoQueNombra(historial);
    EXPECT_TRUE(Respuestas::mostrados().isEmpty());
}

// With no window open, each menu of the main window opens by its letter.
TEST_F(TeclasAccesoEscritorioTest, EveryMenuOfTheMainWindowOpensByItsLetter)
{
    ASSERT_TRUE(escritorio::EnPantallaReal());
    principal_->areaMdi()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(Esperar([&] { return Foco() != nullptr; }));
    QStringList teclas;
    for (QAction* a : principal_->menuBar()->actions()) {
        if (!a->menu() || !a->isVisible())
            continue;
        SCOPED_TRACE(a->text().toStdString());
        const QKeySequence k = QKeySequence::mnemonic(a->text());
        ASSERT_FALSE(k.isEmpty());
        EXPECT_FALSE(teclas.contains(k.toString()));
        teclas << k.toString();
        Teclear(k[0].key(), Qt::AltModifier);
        EXPECT_TRUE(Esperar([&] { return QApplication::activePopupWidget() == a->menu(); }));
        if (QWidget* menu = QApplication::activePopupWidget()) {
            QTest::keyClick(menu, Qt::Key_Escape);
            Procesar();
            if (QApplication::activePopupWidget() == nullptr && principal_->menuBar()->hasFocus())
                QTest::keyClick(principal_->menuBar(), Qt::Key_Escape);
            Procesar();
        }
        ASSERT_TRUE(Esperar([] { return QApplication::activePopupWidget() == nullptr; }));
        principal_->areaMdi()->setFocus(Qt::OtherFocusReason);
        Procesar();
    }
    EXPECT_GE(teclas.size(), 10);
}
