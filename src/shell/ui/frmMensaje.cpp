/*
 * Keeps one wait box for long work. MostrarEspera creates it on first use as a child of the main
 * window, sets its text and paints it; OcultarEspera closes it and lets go of it, so the next wait
 * builds a new one.
 */
#include "shell/ui/frmMensaje.h"

#include "common/modVariablesPublicas.h"
#include "platform/ui/Dialogos.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// A guarded pointer: it becomes null by itself if the main window is destroyed and takes the box
// with it.
QPointer<frmMensaje> gMensaje;
}

frmMensaje::frmMensaje(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmMensaje"));
    setWindowTitle(QStringLiteral("Kelvoran JURN"));
    setModal(false);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));

    Label2 = new QLabel(QStringLiteral("Espere un momento por favor ..."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont f = Label2->font();
    f.setBold(true);
    Label2->setFont(f);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setMinimumWidth(300);
    Label1->setWordWrap(true);

    auto* textos = new QVBoxLayout;
    textos->addWidget(Label2);
    textos->addWidget(Label1);
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(20, 16, 20, 16);
    capa->setSpacing(16);
    capa->addWidget(Image1, 0, Qt::AlignTop);
    capa->addLayout(textos);
}

frmMensaje* frmMensaje::Instancia()
{
    return gMensaje.data();
}

void MostrarEspera(const QString& texto)
{
    dlg::PonerCursorEspera();
    if (!gMensaje)
        gMensaje = new frmMensaje(gFrmPrincipal);
    gMensaje->Label1->setText(texto);
    gMensaje->show();
    gMensaje->raise();
    // Paints before returning; an ordinary update would wait for the event loop, which the busy
    // caller does not run.
    gMensaje->repaint();
}

void OcultarEspera()
{
    dlg::QuitarCursorEspera();
    if (gMensaje) {
        gMensaje->close();
        // The deletion waits for the event loop, so the pointer is cleared by hand below;
        // otherwise a new wait could reuse a box about to be destroyed.
        gMensaje->deleteLater();
        gMensaje = nullptr;
    }
}
