/*
 * Lists the company files and either opens or deletes the chosen one, depending on `modelo`. The
 * first show reads the files into the list, and each show then queues the choice of a starting
 * row. The button, Enter and a double click all reach btnAceptar_Click, which checks the selection
 * and hands over to the opening or the deletion. Column 3 of a row holds the file name that both
 * of them work on. The event filter writes the status hints and keeps the dialog centred on the
 * main window.
 */
#include "shell/ui/frmSeleccionEmpresa.h"

#include "common/AbrirEmpresa.h"
#include "common/EmpresaFicheros.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "common/TrasGuardar.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/os/ErrorSistema.h"
#include "platform/ui/Dialogos.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Twips of the column widths as pixels of a 96 dpi screen, never narrower than the heading.
int ancho(int twips)
{
    // 1440 twips to the inch over 96 pixels to the inch makes 15 twips a pixel: 3400 gives 226,
    // the remainder being dropped.
    return twips / 15;
}

} // namespace

frmSeleccionEmpresa::frmSeleccionEmpresa(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSeleccionEmpresa"));
    // The dialog destroys itself once it is closed, accepted or rejected, so a caller must not use
    // a plain pointer to it after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Selección de Empresa"));
    setMouseTracking(true);

    lvEmpresas = new QTreeWidget(this);
    lvEmpresas->setObjectName(QStringLiteral("lvEmpresas"));
    lvEmpresas->setRootIsDecorated(false);
    lvEmpresas->setUniformRowHeights(true);
    lvEmpresas->setAllColumnsShowFocus(true);
    lvEmpresas->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(lvEmpresas, &QTreeWidget::itemActivated, this, [this] { btnAceptar_Click(); });

    btnAceptar = new QPushButton(QStringLiteral("&Seleccionar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    // With auto-default on, Enter in the list would activate the row and then press a button as
    // well, running the action twice.
    btnAceptar->setAutoDefault(false);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setAutoDefault(false);
    connect(btnAceptar, &QPushButton::clicked, this, &frmSeleccionEmpresa::btnAceptar_Click);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget* b : {static_cast<QWidget*>(btnAceptar), static_cast<QWidget*>(btnCancelar)}) {
        // Without tracking, a widget gets mouse moves only while a mouse button is held down, and
        // the hints would not follow the pointer.
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }
    installEventFilter(this);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(lvEmpresas);
    capa->addLayout(botones);
    // The widths add up to 5440 twips, or 362 pixels; with the 60 added the dialog opens 422
    // pixels wide.
    resize(ancho(700 + 3400 + 540 + 800) + 60, 320);
}

void frmSeleccionEmpresa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Loading waits for the first show because `modelo` is set after construction and decides the
    // texts. A later show, such as after being minimised, must not read the files again.
    if (!cargada_) {
        cargada_ = true;
        Form_Load();
    }
    // Queued so that the focus and the current row are set once the show has finished. The timer
    // is bound to the dialog and does not fire if it is destroyed first.
    QTimer::singleShot(0, this, &frmSeleccionEmpresa::Form_Activate);
}

void frmSeleccionEmpresa::PrepararModoEliminar()
{
    if (!modoEliminar())
        return;
    setWindowTitle(QStringLiteral("Eliminar Empresa"));
    btnAceptar->setText(QStringLiteral("&Eliminar"));
    btnCancelar->setText(QStringLiteral("&Salir"));
}

void frmSeleccionEmpresa::Form_Load()
{
    PrepararModoEliminar();
    CentrarFormulario(this, true);
    // Lets eventFilter see the main window move or change size. Qt drops the filter by itself when
    // this dialog is destroyed.
    if (gFrmPrincipal)
        gFrmPrincipal->installEventFilter(this);
    lvEmpresas->clear();
    lvEmpresas->setColumnCount(4);
    lvEmpresas->setHeaderLabels(
        {QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Año"), QStringLiteral("Fichero")});
    const int anchos[] = {700, 3400, 540, 800};
    const QFontMetrics fm(lvEmpresas->font());
    const QString muestras[] = {QStringLiteral("00"), QString(), QStringLiteral("0000"), QStringLiteral("00.MDB")};
    // Each column takes the widest of its design width, its heading and a sample text plus 16
    // pixels. The code column starts from 700 / 15 = 46 pixels and grows if the font needs more.
    // The name column has an empty sample, so its contents do not count.
    for (int c = 0; c < 4; ++c)
        lvEmpresas->setColumnWidth(c, std::max({ancho(anchos[c]), lvEmpresas->header()->sectionSizeHint(c),
                                                fm.horizontalAdvance(muestras[c]) + 16}));
    // the listing reads each file on a handle of its own: the open company's shared handle stays as it is
    gIndiceFicherosEmpresa = 0;
    // The index set to 0 just above makes the listing start from the first file; each call gives
    // the next name, and an empty one ends the loop.
    for (QString f = SiguienteFicheroEmpresa(); !f.isEmpty(); f = SiguienteFicheroEmpresa()) {
        auto* fila = new QTreeWidgetItem(lvEmpresas);
        fila->setText(0, DatoFicheroEmpresa(f, 1));
        fila->setText(1, DatoFicheroEmpresa(f, 2));
        fila->setText(2, DatoFicheroEmpresa(f, 3));
        fila->setText(3, f);
    }
    gMostrarSeleccionEmpresa = false;
    dlg::QuitarCursorEspera();
}

void frmSeleccionEmpresa::Form_Activate()
{
    const int n = lvEmpresas->topLevelItemCount();
    if (n == 0) {
        btnCancelar->setFocus();
        return;
    }
    // Deleting starts on the first row and opening on the last: with five companies, row 0 or row
    // 4.
    QTreeWidgetItem* fila = lvEmpresas->topLevelItem(modoEliminar() ? 0 : n - 1);
    lvEmpresas->setCurrentItem(fila);
    if (!modoEliminar())
        lvEmpresas->scrollToItem(fila);
    lvEmpresas->setFocus();
}

void frmSeleccionEmpresa::btnAceptar_Click()
{
    QTreeWidgetItem* fila = lvEmpresas->currentItem();
    // A row can be current without being selected, for instance after a Ctrl+click on it, so both
    // are checked before anything is opened or deleted.
    if (!fila || !fila->isSelected()) {
        dlg::MsgBox(QStringLiteral("Debe seleccionar alguna empresa."), dlg::Icono::Critico, dlg::Botones::Aceptar,
                    windowTitle());
        return;
    }
    if (modoEliminar())
        eliminarSeleccionada();
    else
        abrirSeleccionada();
}

void frmSeleccionEmpresa::abrirSeleccionada()
{
    QTreeWidgetItem* fila = lvEmpresas->currentItem();
    EmpresaAbierta abierta;
    try {
        abierta = AbrirEmpresa(fila->text(3));
    } catch (const ErrorJurn& e) {
        // the company that was open (or none) stays open, and the main window stays as it was
        MostrarError(e);
        // A lock may clear in a moment, so the dialog stays for another try. After another error
        // it closes without changing the title of the main window.
        if (EsBloqueo(e)) {
            // a moment: the list stays on the same row, for the user to try again
            lvEmpresas->setFocus();
            return;
        }
        close();
        return;
    }
    QApplication::processEvents();
    // the row shows what the listing read, which a file busy at that moment left as the bare file name
    if (gFrmPrincipal)
        gFrmPrincipal->setWindowTitle(TituloEmpresa(abierta.codigo, abierta.nombre));
    accept();
}

void frmSeleccionEmpresa::eliminarSeleccionada()
{
    QTreeWidgetItem* fila = lvEmpresas->currentItem();
    const QString fichero = fila->text(3);
    const QString nombre = fila->text(0) + QStringLiteral(" - ") + fila->text(1);
    // The open company's file must not be deleted while it is in use; names that differ only in
    // case count as the same file.
    if (fichero.compare(gRutaBD, Qt::CaseInsensitive) == 0) {
        dlg::MsgBox(QStringLiteral("Imposible eliminar la empresa activa."), dlg::Icono::Informacion,
                    dlg::Botones::Aceptar, windowTitle());
        return;
    }
    // The second button, No, is the default, so a stray Enter does not delete the file.
    const auto r = dlg::MsgBox(QStringLiteral("¿Está seguro de que quiere eliminar la empresa ") + nombre +
                                   QStringLiteral("?\nSe borrará el fichero ") + fichero +
                                   QStringLiteral(" con todos sus datos y no podrá recuperarse."),
                               dlg::Icono::Pregunta, dlg::Botones::SiNo, windowTitle(), dlg::Predeterminado::Segundo);
    if (r != dlg::Respuesta::Si)
        return;
    QString motivo;
    if (!os::EliminarFichero(RutaFicheroEmpresa(fichero), motivo)) {
        dlg::MsgBox(QStringLiteral("No se ha podido eliminar la empresa ") + nombre + QStringLiteral(": ") + motivo +
                        QStringLiteral("."),
                    dlg::Icono::Exclamacion, dlg::Botones::Aceptar, windowTitle());
        return;
    }
    dlg::MsgBox(QStringLiteral("Empresa ") + nombre + QStringLiteral(" eliminada correctamente."),
                dlg::Icono::Informacion, dlg::Botones::Aceptar, windowTitle());
    // Deleting the item also takes its row out of the list. It comes after the file is gone, so a
    // failed deletion leaves the row in place; `nombre` and `fichero` are copies and do not depend
    // on it.
    delete fila;
    if (lvEmpresas->topLevelItemCount() > 0)
        lvEmpresas->setCurrentItem(lvEmpresas->topLevelItem(0));
    lvEmpresas->setFocus();
}

bool frmSeleccionEmpresa::eventFilter(QObject* objeto, QEvent* e)
{
    // The window system may place the main window only after it has shown this first selector: it stays in the
    // middle of the main window wherever that goes while it is up.
    if (objeto == gFrmPrincipal && (e->type() == QEvent::Move || e->type() == QEvent::Resize)) {
        if (isVisible())
            CentrarFormulario(this, true);
        // False lets the main window go on to handle its own move or resize.
        return false;
    }
    // The position is in the coordinates of the widget that received the event, so childAt is
    // asked only when that is the dialog itself.
    if (e->type() == QEvent::MouseMove && objeto == this) {
        // a move over a button that the button passes on is the button's, whose hint is already written
        const QWidget* bajo = childAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        if (bajo == btnAceptar || bajo == btnCancelar)
            return false;
    }
    if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
        if (objeto == btnAceptar)
            MensajeEstado(modoEliminar() ? QStringLiteral("Elimina la empresa resaltada de la lista.")
                                         : QStringLiteral("Seleciona los datos de la empresa resaltada de la lista."));
        else if (objeto == btnCancelar)
            MensajeEstado(modoEliminar()
                              ? QStringLiteral("Abandona esta ventana.")
                              : QStringLiteral("Finaliza este cuadro de diálogo sin seleccionar ninguna empresa."));
        else if (objeto == this)
            MensajeEstado();
    }
    return QDialog::eventFilter(objeto, e);
}
