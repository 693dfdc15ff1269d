/*
 * Builds a frameless splash dialog entirely in code and closes it through a single exit. The
 * constructor lays out the labels and sets up a one-shot timer without starting it; showEvent does
 * that. The timeout, a click and a character key all meet in cerrar, which accepts the dialog. The
 * interval is shared by the whole file and read during construction, so it has to be set before
 * the dialog is created.
 */
#include "shell/ui/frmInicio.h"

#include "shell/Inicio.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
int gIntervaloInicio = 5000;
}

void frmInicio::EstablecerIntervalo(int milisegundos)
{
    gIntervaloInicio = milisegundos > 0 ? milisegundos : 5000;
}

frmInicio::frmInicio(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmInicio"));
    // Closing only hides the dialog: its creator or its parent still has to destroy it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(520, 300);

    auto* marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("picInicio"));
    marco->setStyleSheet(QStringLiteral("#picInicio { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                        "stop:0 #1f4e79, stop:1 #2e75b6); border: 1px solid #17375e; }"
                                        "QLabel { color: white; }"));
    auto* capa = new QVBoxLayout(marco);
    capa->setContentsMargins(32, 32, 32, 24);

    auto* nombre = new QLabel(QStringLiteral("Kelvoran JURN"), marco);
    nombre->setObjectName(QStringLiteral("Label1"));
    QFont f = nombre->font();
    f.setPointSize(28);
    f.setBold(true);
    nombre->setFont(f);

    auto* descripcion = new QLabel(QStringLiteral("Gestión comercial, punto de venta y tesorería\n"
                                                  "para el pequeño comercio y la oficina"),
                                   marco);
    descripcion->setObjectName(QStringLiteral("Label2"));
    QFont fd = descripcion->font();
    fd.setPointSize(12);
    descripcion->setFont(fd);

    Label8 = new QLabel(marco);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setText(QStringLiteral("Versión %1.%2").arg(shell::kVersionMayor).arg(shell::kVersionMenor));
    Label8->setAlignment(Qt::AlignRight);

    capa->addWidget(nombre);
    capa->addSpacing(12);
    capa->addWidget(descripcion);
    capa->addStretch();
    capa->addWidget(Label8);

    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    exterior->addWidget(marco);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(gIntervaloInicio);
    connect(Timer1, &QTimer::timeout, this, &frmInicio::cerrar);

    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->geometry();
        // On a 1920x1080 screen at the origin, x = (1920 - 520) / 2 = 700 and y = (1080 - 300) / 2
        // = 390. Adding r.x() and r.y() keeps it centred when the primary screen starts elsewhere.
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
}

void frmInicio::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The count starts once the splash is on screen: started earlier, a slow showing could let accept() run
    // before the modal loop begins, and that loop would then never end.
    if (!e->spontaneous() && !Timer1->isActive())
        Timer1->start();
    update();
}

void frmInicio::mousePressEvent(QMouseEvent*)
{
    Timer1->stop();
    cerrar();
}

void frmInicio::keyPressEvent(QKeyEvent* e)
{
    // only a key that gives a character closes it: an arrow or a function key does not
    if (e->text().isEmpty()) {
        // The base handler is not called on either path, so QDialog's own treatment of Enter and
        // Escape does not apply here.
        e->ignore();
        return;
    }
    Timer1->stop();
    cerrar();
}

void frmInicio::cerrar()
{
    // Stopping a timer that has already fired does nothing, so each caller can come through here.
    // The result is Accepted whichever way the splash ended.
    Timer1->stop();
    accept();
}
