#include "pos/ui/frmTicketVentas.h"

#include "common/MostrarError.h"
#include "common/RegistroVentanas.h"
#include "input/ui/ColaVentanas.h"
#include "platform/Error.h"
#include "pos/ui/TeclasRetenidas.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <utility>

// The till window while it waits: for a busy file (its band, its tries, the clerk's Esc), and for the window of a quick
// creation that a box of the till opened.
using namespace tpv;

namespace {

// Between two tries of a reading that waits for a busy file.
constexpr int kPausaIntentosMs = 150;

} // namespace

bool frmTicketVentas::esperarLectura(const QString& aviso)
{
    retenidas_->esperar(true);
    etiEspera_->setText(aviso + QStringLiteral("\nPulse Esc para dejar de esperar."));
    etiEspera_->show();
    programarIntento();
    return true;
}

void frmTicketVentas::finEsperaLectura()
{
    retenidas_->esperar(false);
    etiEspera_->hide();
}

// The next try once the events the window system holds now have been delivered (an Esc typed meanwhile is seen first)
// and a moment has gone by, in which the program goes on as always.
void frmTicketVentas::programarIntento()
{
    // one try at a time: a wait that ends and another that begins before the next try share it
    if (std::exchange(intentoProgramado_, true))
        return;
    cola::TrasLaCola(this, this, [this](std::optional<quint32>) {
        QTimer::singleShot(kPausaIntentosMs, this, [this] {
            intentoProgramado_ = false;
            intentarLectura();
        });
    });
}

void frmTicketVentas::intentarLectura()
{
    if (!c_ || !c_->lineasTicket().esperando())
        return;
    // a box or another window the clerk went to comes first: the code is rung up once the till is back
    if (QApplication::activeModalWidget() || !retenidas_->enPrimerPlano()) {
        programarIntento();
        return;
    }
    bool hecho = true;
    try {
        hecho = c_->lineasTicket().reintentarCodigo();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
    if (!hecho) {
        programarIntento();
        return;
    }
    mostrar();
    devolverTeclas();
}

void frmTicketVentas::dejarDeEsperar()
{
    if (!c_ || !c_->lineasTicket().esperando())
        return;
    c_->lineasTicket().dejarDeEsperar();
    mostrar();
    devolverTeclas();
}

// The window of the quick creation a box of the till opened (the window created last, no box) was shown while the box
// was up, and has not had the keys: it gets them now, and `despues` runs once it has gone and the till is back.
void frmTicketVentas::trasAlta(std::function<void()> despues)
{
    QWidget* alta = nullptr;
    for (QWidget* w : ventanas::Ventanas())
        if (!qobject_cast<QDialog*>(w) && w->isVisible())
            alta = w;
    if (!alta || alta == this) {
        despues();
        return;
    }
    if (auto* marco = qobject_cast<QMdiSubWindow*>(alta->parentWidget()); marco && marco->mdiArea())
        marco->mdiArea()->setActiveSubWindow(marco);
    connect(alta, &QObject::destroyed, this, [this, despues = std::move(despues)] {
        QTimer::singleShot(0, this, [this, despues] {
            if (!c_)
                return;
            try {
                despues();
            } catch (const ErrorJurn& e) {
                MostrarError(e);
            }
            mostrar();
            // a code scanned at a box it showed again is rung up once the box has gone
            devolverTeclas();
        });
    });
}
