#pragma once

#include "input/LectorTPV.h"
#include "pos/EmpresaTPV.h"
#include "pos/ui/VentanasTPV.h"
#include "pos/ui/frmTicketVentas.h"
#include "shell/ui/frmJURN.h"
#include "support/Escritorio.h"
#include "support/FicheroOcupado.h"
#include "support/TecladoX.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <gtest/gtest-spi.h>

#include <functional>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The till on a real desktop: the whole main window, the till opened from its menu, keys through the X server.
class CajaEnEscritorio : public EmpresaTPV
{
protected:
    static void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    }
    static void teclas(const QString& texto)
    {
        for (QChar ch : texto)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }
    // Where the clerk's next key goes once a box over the till has gone: to control `nombre`. The window manager gives
    // the main window `principal` the keyboard back; on a loaded machine it may lose the activation it owes the
    // program, which then takes it from the first key the clerk types: a Shift alone, which types nothing, is that key
    // here.
    static bool teclasEn(QWidget* principal, const char* nombre)
    {
        if (!teclado::EsperarTeclado(principal->winId()))
            return false;
        teclado::Pulsar(Qt::Key_Shift);
        return enfocado(nombre);
    }
    // The control that has the keys, by name, for a failure's message.
    static std::string foco()
    {
        QWidget* w = QApplication::focusWidget();
        return w ? (w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName().toStdString())
                 : std::string("ninguno");
    }
    static bool enfocado(const char* nombre)
    {
        return QTest::qWaitFor(
            [&] { return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == nombre; }, 60000);
    }
    // The main window without the company selector, the till opened from its menu item and the keys in its lines;
    // nothing when the window manager never showed them. The ends of the program are counted in `fines`. With
    // `antes`, the window of that menu item is opened first and left open behind the till.
    std::unique_ptr<frmJURN> abrirCaja(const char* antes = nullptr)
    {
        frmJURN::EstablecerFin([this] { ++fines; });
        gMostrarSeleccionEmpresa = false;
        auto principal = std::make_unique<frmJURN>();
        RegistrarVentanasTPV();
        if (!escritorio::MostrarActiva(principal.get()))
            return nullptr;
        if (antes) {
            principal->Ejecutar(antes);
            if (!QTest::qWaitFor([&] { return principal->areaMdi()->subWindowList().size() == 1; }, 60000))
                return nullptr;
        }
        principal->Ejecutar("mnuVenTickets");
        if (!enfocado("bdCampo_4"))
            return nullptr;
        tecla(Qt::Key_Return);
        return enfocado("gridArticulos") ? std::move(principal) : nullptr;
    }
    // The till opened from the menu with A1 scanned into its lines; nullptr when the window manager never showed it.
    frmTicketVentas* cajaConA1(const char* antes = nullptr)
    {
        principal_ = abrirCaja(antes);
        auto* caja = principal_ ? principal_->findChild<frmTicketVentas*>() : nullptr;
        if (!caja)
            return nullptr;
        teclado::Escanear("A1");
        const bool rungUp = QTest::qWaitFor(
            [&] { return caja->controlador()->lineas().celda(1, documentos::ColArticulo) == "A1"; }, 60000);
        return rungUp ? caja : nullptr;
    }
    // F12, then Enter through the closing boxes to the amount handed over, and 20 typed there at a clerk's pace, by
    // keys sent through the X server: the next Enter, a clerk's too, finishes the ticket (a figure and its Enter faster
    // than any hand are a scanner's code, which the foot rings up as a line).
    static bool hastaLaEntrega()
    {
        teclado::Pulsar(Qt::Key_F12);
        if (!enfocado("bdCampo_20"))
            return false;
        for (int i = 0; i < 3; ++i)
            teclado::Pulsar(Qt::Key_Return);
        if (!enfocado("bdCampo_22"))
            return false;
        teclado::Teclear("20", 150);
        teclado::PausaDePersona();
        return true;
    }
    // Articles a scanner reads, at 21 % with no stock warning: each reference its own description.
    void articulosDeCodigo(std::initializer_list<std::pair<QString, float>> articulos) const
    {
        for (const auto& [referencia, precio] : articulos)
            empresa.insertar("Articulos", {{"Referencia", referencia},
                                           {"Descripcion", referencia},
                                           {"Descripcion Corta", referencia},
                                           {"Tipo Impuesto", 1},
                                           {"PVP 1", precio},
                                           {"No Avisar Stock", true}});
    }
    void TearDown() override
    {
        principal_.reset();
        frmJURN::EstablecerFin({});
        gMostrarSeleccionEmpresa = seleccion_;
        EmpresaTPV::TearDown();
    }

    int fines = 0;
    std::unique_ptr<frmJURN> principal_; // cajaConA1's

private:
    const bool seleccion_ = gMostrarSeleccionEmpresa;
};

// While it lives, each message box shown on the screen runs `alActivar` once Qt has made it the active window and
// `alCerrar` once it has closed (a key the clerk types once it is gone). The keys `alActivar` sends through the X
// server reach the box: where the window manager of a loaded machine has not given it the keyboard, they go to the
// till's window under it, which gives them to the box, as a clerk's keys typed at a box just shown.
class EnCadaMensaje : public QObject
{
public:
    explicit EnCadaMensaje(std::function<void(QMessageBox&)> alActivar, std::function<void()> alCerrar = {})
        : alActivar_(std::move(alActivar)), alCerrar_(std::move(alCerrar))
    {
        qApp->installEventFilter(this);
    }
    ~EnCadaMensaje() override { qApp->removeEventFilter(this); }

    int mostrados = 0;
    QStringList textos; // the text of each box as it closed

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        auto* caja = qobject_cast<QMessageBox*>(objeto);
        if (!caja)
            return false;
        if (e->type() == QEvent::WindowActivate && !caja->property("visto").toBool()) {
            caja->setProperty("visto", true);
            ++mostrados;
            alActivar_(*caja);
        } else if (e->type() == QEvent::Hide && caja->property("visto").toBool() &&
                   !caja->property("cerrado").toBool()) {
            caja->setProperty("cerrado", true);
            textos << caja->text();
            if (alCerrar_)
                alCerrar_();
        }
        return false;
    }

private:
    std::function<void(QMessageBox&)> alActivar_;
    std::function<void()> alCerrar_;
};

// The next `n` message boxes are shown on the screen, answered there.
inline void EnPantalla(int n)
{
    for (int i = 0; i < n; ++i)
        dlg::Respuestas::encolar(dlg::Respuestas::Contestacion::EnPantalla());
}

inline bool Esperar(const std::function<bool()>& estado)
{
    return QTest::qWaitFor(estado, 60000);
}

// Counts the presses of one key that reach a control, once the application's filters (the till's keeper of keys
// among them) have let them through: the key a test sends after others marks when those were acted on, wherever the
// till kept them meanwhile.
class PulsacionesEn : public QObject
{
public:
    PulsacionesEn(QWidget* control, Qt::Key tecla) : control_(control), tecla_(tecla)
    {
        control->installEventFilter(this);
    }

    int vistas = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (objeto == control_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == tecla_)
            ++vistas;
        return false;
    }

private:
    QPointer<QObject> control_;
    Qt::Key tecla_;
};

// One try of a scanner's runs through the till, for AlRitmoDelEscaner: the stamps the X server gave the keys the
// program received.
class IntentoDeEscaner
{
public:
    // The keys of each run, its end included, one run after the other.
    IntentoDeEscaner(unsigned ritmo, std::vector<size_t> tramos) : ritmo_(ritmo), tramos_(std::move(tramos)) {}
    // Made once the till is open, so that it reads the keys ahead of the till's own reader of the window system's
    // events; it counts from empezar() on, which the scanner's first key must not precede.
    teclado::Sellos& sellos()
    {
        if (!sellos_)
            sellos_ = std::make_unique<teclado::Sellos>();
        return *sellos_;
    }
    // A run's keys have all come, not at the pace the till reads: a clerk's keys to the program, rightly. The gaps
    // between runs are not judged.
    bool fuera() const
    {
        size_t desde = 0;
        for (size_t n : tramos_) {
            if (!sellos_ || sellos_->cuantas() < desde + n)
                return false;
            if (!sellos_->aRitmo(n, ritmo_, desde))
                return true;
            desde += n;
        }
        return false;
    }
    QString huecos() const { return sellos_ ? sellos_->huecos() : QString(); }

private:
    unsigned ritmo_;
    std::vector<size_t> tramos_;
    std::unique_ptr<teclado::Sellos> sellos_;
};

// The scanners the till's tests type as: at 5 ms a key with the pace unset, and at 50 with "RitmoLector" 100 (a
// wireless one, set by its shop).
struct RitmoDeEscaner
{
    const char* ajuste; // "RitmoLector", "" unset
    unsigned ms;
};
inline constexpr RitmoDeEscaner kRitmosDeEscaner[] = {{"", 5}, {"100", 50}};
// The prefix a shop sets its scanner to send before every code ("InicioLector"), and the scanners that send it as the
// tests type them: a wireless one at 50 ms a key with the pace unset (its keys come 50 to 52 apart, read at the pace of
// a prefixed run), and at 50 with "RitmoLector" 100. Where pace alone cannot tell them from a quick clerk (a short
// numeric label onto a figure), the prefix does.
inline constexpr char kInicioLector[] = "~";
inline constexpr RitmoDeEscaner kRitmosConInicio[] = {{"", 50}, {"100", 50}};

// The pace the till reads a code at for the setting "RitmoLector" `ajuste` ("" unset), with the prefix the settings
// hold now: unset, a prefixed run is read at a wireless scanner's pace.
inline unsigned RitmoLeido(const char* ajuste)
{
    if (*ajuste)
        return QByteArray(ajuste).toUInt();
    const bool conInicio = !tpv::LectorTPV::DeLosAjustes().inicio.isEmpty();
    return conInicio ? tpv::LectorTPV::kRitmoConInicio : tpv::LectorTPV::kRitmoPredeterminado;
}

// Runs `intento`, whole runs of a scanner's codes of `tramos` keys each (their ends included) through the till, until
// the X server stamps each run's keys at `ritmo`, the pace the till reads, and judges that try alone. On a loaded
// machine the server may stamp a key of a batch sent at a scanner's pace late: the till then rightly reads the keys as
// a clerk's, so such a try's failures are dropped and it is sent again; five tries at most. A try that sees its keys
// off the pace (IntentoDeEscaner::fuera) may stop waiting for what a scanner's run would show.
inline void AlRitmoDelEscaner(unsigned ritmo, const std::vector<size_t>& tramos,
                              const std::function<void(IntentoDeEscaner&)>& intento)
{
    for (int vez = 1; vez <= 5; ++vez) {
        testing::TestPartResultArray fallos;
        IntentoDeEscaner i(ritmo, tramos);
        {
            testing::ScopedFakeTestPartResultReporter r(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &fallos);
            intento(i);
        }
        if (i.fuera()) {
            std::cout << "try " << vez << ": the server stamped the scanner's keys " << i.huecos().toStdString()
                      << " ms apart, beyond " << ritmo << ": sent again\n";
            continue;
        }
        for (int f = 0; f < fallos.size(); ++f) {
            const testing::TestPartResult& r = fallos.GetTestPartResult(f);
            ADD_FAILURE_AT(r.file_name() ? r.file_name() : "?", r.line_number()) << r.message();
        }
        return;
    }
    ADD_FAILURE() << "the X server never stamped the scanner's keys at their pace";
}
