/*
 * Asks for a printer and a number of copies and prints one record with a given format. The
 * constructor only builds the widgets; the first showEvent runs Form_Load, which needs tabla_
 * already set, and btnImprimir_Click later reads codigoFormato_ and codigoRegistro_. Printing
 * yields to the event loop around the copies, so the user can act on the dialog meanwhile:
 * imprimiendo_ blocks a second run and holds back closing, and cerrarAlTerminar_ remembers a
 * request to leave until the loop ends. The printer chosen is the program's current printer, not a
 * value kept here.
 */
#include "printing/ui/frmImprimirDocumentos.h"

#include "common/AvisoArchivosPdf.h"
#include "common/FiltroTeclas.h"
#include "common/Impresoras.h"
#include "common/RutinasVentana.h"
#include "platform/print/Printer.h"
#include "platform/print/Printers.h"
#include "platform/ui/Dialogos.h"
#include "printing/DispositivosTPV.h"
#include "printing/ImpresionFormato.h"
#include "printing/ImprimirDocumento.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Goes with the three characters texCopias accepts; raising one means raising the other.
constexpr int kMaximoCopias = 999;

// The button takes no focus, so a click on an arrow leaves the keyboard where it was until
// cambiarCopias moves it to the copies box. The parent widget owns the button and deletes it.
QToolButton* Flecha(QWidget* padre, Qt::ArrowType flecha, const char* nombre)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setArrowType(flecha);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    return b;
}

} // namespace

frmImprimirDocumentos::frmImprimirDocumentos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImprimirDocumentos"));
    setWindowTitle(QStringLiteral("Imprimir Documentos"));
    construir();
}

// The widgets get this dialog or one of its children as parent, so Qt deletes them with it. No
// printer is looked up here; the list stays empty until Form_Load.
void frmImprimirDocumentos::construir()
{
    etiFormato1 = new QLabel(QStringLiteral("Formato:"), this);
    etiFormato1->setObjectName(QStringLiteral("etiFormato1"));
    etiFormato2_ = new QLabel(QStringLiteral("Formato de Prueba"), this);
    etiFormato2_->setObjectName(QStringLiteral("etiFormato2"));
    QFont negrita = etiFormato2_->font();
    negrita.setBold(true);
    etiFormato2_->setFont(negrita);

    // Alt+I is "&Imprimir"'s: the printer list takes Alt+P
    Label1 = new QLabel(QStringLiteral("Im&presora"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    comImpresora = new QComboBox(this);
    comImpresora->setObjectName(QStringLiteral("comImpresora"));
    comImpresora->setMinimumContentsLength(36);
    Label1->setBuddy(comImpresora);
    // activated is sent for a choice by the user and not for setCurrentIndex, so filling the list
    // in Form_Load does not switch the current printer.
    connect(comImpresora, &QComboBox::activated, this, &frmImprimirDocumentos::comImpresora_Click);
    btnPropiedades = new QToolButton(this);
    btnPropiedades->setObjectName(QStringLiteral("btnPropiedades"));
    btnPropiedades->setToolTip(QStringLiteral("Propiedades de la impresora"));
    // The standard icon of the style is the fallback when the icon theme has no
    // "document-properties".
    btnPropiedades->setIcon(QIcon::fromTheme(QStringLiteral("document-properties"),
                                             style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    connect(btnPropiedades, &QToolButton::clicked, this, &frmImprimirDocumentos::btnPropiedades_Click);

    etiCampo = new QLabel(QStringLiteral("&Copias:"), this);
    etiCampo->setObjectName(QStringLiteral("etiCampo"));
    texCopias = new QLineEdit(QStringLiteral("1"), this);
    texCopias->setObjectName(QStringLiteral("texCopias"));
    texCopias->setMaxLength(3);
    // Room for four digits plus 16 pixels, one digit more than can be typed.
    texCopias->setMaximumWidth(texCopias->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    etiCampo->setBuddy(texCopias);
    InstalarFiltroEntero(texCopias);
    InstalarSeleccionarTexto(texCopias);
    // Qt calls the event filter installed last first, so the arrow keys reach eventFilter ahead of
    // filters already on the box.
    texCopias->installEventFilter(this);

    updownCopias = new QWidget(this);
    updownCopias->setObjectName(QStringLiteral("updownCopias"));
    auto* flechas = new QVBoxLayout(updownCopias);
    flechas->setContentsMargins(0, 0, 0, 0);
    flechas->setSpacing(0);
    QToolButton* arriba = Flecha(updownCopias, Qt::UpArrow, "updownCopias_Arriba");
    QToolButton* abajo = Flecha(updownCopias, Qt::DownArrow, "updownCopias_Abajo");
    flechas->addWidget(arriba);
    flechas->addWidget(abajo);
    connect(arriba, &QToolButton::clicked, this, [this] { cambiarCopias(1); });
    connect(abajo, &QToolButton::clicked, this, [this] { cambiarCopias(-1); });

    optActual = new QRadioButton(QStringLiteral("Registro actual"), this);
    optActual->setObjectName(QStringLiteral("optActual"));
    optActual->setChecked(true);

    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setDefault(true);
    connect(btnImprimir, &QPushButton::clicked, this, &frmImprimirDocumentos::btnImprimir_Click);
    btnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    // Keeps "Imprimir" the default button for Enter even while "Salir" has the focus.
    btnSalir->setAutoDefault(false);
    // Goes to the reject of this class, not straight to QDialog's, so that leaving can be held
    // back while copies print.
    connect(btnSalir, &QPushButton::clicked, this, &frmImprimirDocumentos::reject);

    auto* rejilla = new QGridLayout;
    rejilla->addWidget(etiFormato1, 0, 0);
    rejilla->addWidget(etiFormato2_, 0, 1, 1, 3);
    rejilla->addWidget(Label1, 1, 0);
    rejilla->addWidget(comImpresora, 1, 1, 1, 2);
    rejilla->addWidget(btnPropiedades, 1, 3);
    rejilla->addWidget(etiCampo, 2, 0);
    auto* copias = new QHBoxLayout;
    copias->setSpacing(0);
    copias->addWidget(texCopias);
    copias->addWidget(updownCopias);
    copias->addStretch();
    rejilla->addLayout(copias, 2, 1);
    rejilla->addWidget(optActual, 3, 1, 1, 3);
    rejilla->setColumnStretch(2, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnImprimir);
    botones->addWidget(btnSalir);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(rejilla);
    raiz->addSpacing(8);
    raiz->addLayout(botones);

    // Each call links two neighbours, so the pairs must form one chain: printer, properties,
    // copies, option, print, leave.
    setTabOrder(comImpresora, btnPropiedades);
    setTabOrder(btnPropiedades, texCopias);
    setTabOrder(texCopias, optActual);
    setTabOrder(optActual, btnImprimir);
    setTabOrder(btnImprimir, btnSalir);
}

// The label itself holds the format's text; there is no second copy to keep in step.
QString frmImprimirDocumentos::textoFormato() const
{
    return etiFormato2_->text();
}

void frmImprimirDocumentos::setTextoFormato(const QString& t)
{
    etiFormato2_->setText(t);
}

void frmImprimirDocumentos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog can be shown again, for example after being minimised. Loading only once keeps the
    // printer and the copies the user has already chosen.
    if (!cargada_) {
        cargada_ = true;
        Form_Load();
    }
}

void frmImprimirDocumentos::Form_Load()
{
    CentrarFormulario(this, true);
    // Drops "Cabecera" (8 letters) and the one character after it: "Cabecera Ventas" gives
    // "Ventas", hence the title "Imprimir Ventas" and the option "Ventas actual". The length test
    // leaves at least one character; a shorter or different name is used whole.
    const QString nombre = tabla_.size() > 9 && tabla_.startsWith(QStringLiteral("Cabecera")) ? tabla_.mid(9) : tabla_;
    setWindowTitle(QStringLiteral("Imprimir ") + nombre);
    optActual->setText(nombre + QStringLiteral(" actual"));

    comImpresora->clear();
    // Stays disabled, with the list empty, when no printer is installed.
    btnPropiedades->setEnabled(false);
    if (HayImpresoras()) {
        const print::Printer* actual = tpv::ImpresoraActual();
        const QString nombreActual = actual ? actual->DeviceName() : QString();
        // The first entry is shown when no installed printer has the current one's name.
        int elegida = 0;
        const QList<print::PrinterInfo> instaladas = print::Printers();
        for (int i = 0; i < instaladas.size(); ++i) {
            // Entries go in unsorted, in the order of print::Printers(), because
            // comImpresora_Click uses the list position as the printer's index.
            comImpresora->addItem(instaladas[i].DeviceName + QStringLiteral(" en ") + instaladas[i].Port);
            if (instaladas[i].DeviceName == nombreActual)
                elegida = i;
        }
        comImpresora->setCurrentIndex(elegida);
        btnPropiedades->setEnabled(true);
    }
    texCopias->setText(QStringLiteral("1"));
    texCopias->setFocus();
}

// Takes effect at once and not on printing, so the properties button and the print loop, which ask
// for the current printer, already see the new one.
void frmImprimirDocumentos::comImpresora_Click(int indice)
{
    tpv::Saltar([&] { print::SetCurrentPrinter(indice); });
}

void frmImprimirDocumentos::btnPropiedades_Click()
{
    const print::Printer* actual = tpv::ImpresoraActual();
    // The set-up is only shown: what is chosen there is not read back.
    dlg::ConfigurarImpresora({actual ? actual->DeviceName() : QString(), NumeroCopias(texCopias->text())});
}

// Steps from the number in the box and keeps the result between 1 and 999: 999 with +1 stays 999,
// and 1 with -1 stays 1. The new text is selected, so that typing replaces it.
void frmImprimirDocumentos::cambiarCopias(int paso)
{
    const int32_t n = std::clamp(NumeroCopias(texCopias->text()) + paso, 1, kMaximoCopias);
    texCopias->setText(QString::number(n));
    texCopias->setFocus();
    texCopias->selectAll();
}

void frmImprimirDocumentos::btnImprimir_Click()
{
    // The loop below yields, and an event handled there could call this again.
    if (imprimiendo_)
        return;
    // Copies and record number are read once, before the first yield; editing the box while
    // printing does not change the run.
    const int32_t copias = NumeroCopias(texCopias->text());
    const std::optional<int32_t> numero = NumeroRegistro(codigoRegistro_);
    imprimiendo_ = true;
    btnImprimir->setEnabled(false);
    // Of the drawing state only the line width exists here: one dot, set again after every copy.
    int grosor = 1;
    if (print::Printer* p = tpv::ImpresoraActual()) {
        tpv::Saltar([&] { p->setDrawWidth(1); });
        grosor = p->DrawWidth();
    }
    AvisoArchivosPdf aviso(windowTitle());
    // Without a record number nothing is printed: the loop passes with seguir true, but impreso
    // stays false and the dialog remains open.
    bool impreso = numero.has_value();
    for (int32_t copia = 0; copia < copias; ++copia) {
        bool seguir = true;
        if (numero)
            seguir = ImprimirDocumento(codigoFormato_, *numero, false, false, false);
        tpv::Ceder();
        // The printer is asked for again after the yield, since the current one may have changed
        // or gone meanwhile.
        if (print::Printer* p = tpv::ImpresoraActual())
            tpv::Saltar([&] { p->setDrawWidth(grosor); });
        tpv::Ceder();
        impreso = impreso && seguir;
        // With 3 copies asked for and "Salir" pressed in the yield after the first, the loop ends
        // here and copies 2 and 3 are not started.
        if (!seguir || cerrarAlTerminar_)
            break;
    }
    // Cleared before the dialog is closed below, because reject and closeEvent refuse to close
    // while it is set.
    imprimiendo_ = false;
    btnImprimir->setEnabled(true);
    aviso.avisar();
    // A pending request to leave comes before the result: the dialog ends as rejected even when
    // the copies made so far went through.
    if (cerrarAlTerminar_) {
        QDialog::reject();
        return;
    }
    // A print that went through closes the dialog; one that failed leaves it to choose again.
    if (impreso) {
        QDialog::accept();
        return;
    }
    btnImprimir->setFocus();
}

void frmImprimirDocumentos::reject()
{
    // Leaving while copies print waits for the copy under way, and no further copy starts.
    if (imprimiendo_) {
        cerrarAlTerminar_ = true;
        return;
    }
    QDialog::reject();
}

void frmImprimirDocumentos::closeEvent(QCloseEvent* e)
{
    // Closing by the window frame arrives here. The event must be ignored, or the dialog could
    // close, and with WA_DeleteOnClose be deleted, while btnImprimir_Click is still running on it.
    if (imprimiendo_) {
        cerrarAlTerminar_ = true;
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

bool frmImprimirDocumentos::eventFilter(QObject* objeto, QEvent* e)
{
    // The arrow keys in the copies box work the spinner beside it.
    if (objeto == texCopias && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
            cambiarCopias(tecla == Qt::Key_Up ? 1 : -1);
            // Reports the key as handled, so the edit box does not act on it as well; other keys
            // go on to QDialog.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}
