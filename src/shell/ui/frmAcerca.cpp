/*
 * Builds the about box in its constructor: the labels and the button first, then the grid that
 * places them, then the size and position. Nothing is read again later, so the texts are those of
 * the moment it was created. The only action is the button, which accepts and so closes the
 * dialog.
 */
#include "shell/ui/frmAcerca.h"

#include "platform/settings/Settings.h"
#include "shell/Inicio.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

frmAcerca::frmAcerca(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAcerca"));
    // The dialog deletes itself when it is closed, so it has to be created with new and not used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Acerca de ") + settings::TituloAplicacion());

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    // The title is the name of the running executable with its extension, or empty when that path
    // does not exist.
    const QFileInfo programa(QCoreApplication::applicationFilePath());
    lblTitle->setText(programa.exists() ? programa.fileName() : QString());
    // font() gives a read-only reference, so a copy is changed and set back.
    QFont ft = lblTitle->font();
    ft.setPointSize(ft.pointSize() + 4);
    ft.setBold(true);
    lblTitle->setFont(ft);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setText(QStringLiteral("Versión %1.%2.%3")
                            .arg(shell::kVersionMayor)
                            .arg(shell::kVersionMenor)
                            .arg(shell::kVersionRevision));

    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setText(QStringLiteral("Kelvoran JURN: gestión comercial, punto de venta, tesorería y "
                                           "contabilidad de pequeñas empresas."));
    lblDescription->setWordWrap(true);

    auto* linea1 = new QFrame(this);
    linea1->setObjectName(QStringLiteral("Line1_0"));
    linea1->setFrameShape(QFrame::HLine);
    linea1->setFrameShadow(QFrame::Sunken);
    auto* linea2 = new QFrame(this);
    linea2->setObjectName(QStringLiteral("Line1_1"));
    linea2->setFrameShape(QFrame::HLine);
    linea2->setFrameShadow(QFrame::Sunken);

    lblDisclaimer = new QLabel(this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setText(QStringLiteral("Kelvoran Software\nSoporte técnico: soporte@kelvoran.es\nwww.kelvoran.es"));

    cmdOK = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* capa = new QGridLayout(this);
    capa->setContentsMargins(20, 20, 20, 16);
    capa->setHorizontalSpacing(16);
    // The icon spans the three rows of title, version and description.
    capa->addWidget(picIcon, 0, 0, 3, 1, Qt::AlignTop);
    capa->addWidget(lblTitle, 0, 1);
    capa->addWidget(lblVersion, 1, 1);
    capa->addWidget(lblDescription, 2, 1);
    capa->addWidget(linea1, 3, 0, 1, 2);
    capa->addWidget(lblDisclaimer, 4, 0, 1, 2);
    capa->addWidget(linea2, 5, 0, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdOK);
    capa->addLayout(botones, 6, 0, 1, 2);
    // Gives the wrapped description a width to break its lines against.
    setMinimumWidth(420);

    // Has to run before the centring, which uses the final width and height.
    adjustSize();
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->geometry();
        // Half of the space left over goes on each side: a 420 wide dialog on a 1920 wide screen
        // starts 750 from its left edge. The screen's own origin is added because it need not be
        // 0.
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
}
