/*
 * Lets the user walk the folders of the mounted volumes and hands back the one left open. The
 * first show opens the list at the folder the opener set; from then on a double click, Enter or a
 * choice of drive all lead to abrirCarpeta, which rebuilds the list and records the open folder in
 * actual_. Accepting copies actual_ into the result. The opener therefore has to set the folder
 * before the dialog is first shown.
 */
#include "utilities/ui/frmCarpetas.h"

#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "platform/Error.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

constexpr int kRuta = Qt::UserRole;
constexpr int kNivel = Qt::UserRole + 1; // the depth of the row's folder in the tree shown
constexpr int kErrRutaNoEncontrada = 76; // the number a folder that cannot be reached has always had

// Throws instead of returning, so that abrirCarpeta reports a bad folder through the same catch as
// any other ErrorJurn raised while it fills the list.
[[noreturn]] void CarpetaNoDisponible(const QString& ruta)
{
    throw ErrorJurn(kErrRutaNoEncontrada, QStringLiteral("No se encuentra la carpeta %1").arg(ruta));
}

// Draws each row indented by its depth, so that its text is the folder's name alone and typing the first letters
// of a name moves to it (the list's own search by the start of the texts).
class Sangria : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only a copy of the option is shifted. Its right edge stays, so a deep row gets less width
    // rather than running past the view.
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& fila) const override
    {
        QStyleOptionViewItem sangrada(opcion);
        sangrada.rect.setLeft(sangrada.rect.left() + sangria(opcion, fila));
        QStyledItemDelegate::paint(pintor, sangrada, fila);
    }

    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& fila) const override
    {
        return QStyledItemDelegate::sizeHint(opcion, fila) + QSize(sangria(opcion, fila), 0);
    }

private:
    static int sangria(const QStyleOptionViewItem& opcion, const QModelIndex& fila)
    {
        // Two spaces for each level: at level 3, with a space 4 pixels wide, the indent is 3 * 2 *
        // 4 = 24 pixels.
        return fila.data(kNivel).toInt() * 2 * opcion.fontMetrics.horizontalAdvance(u' ');
    }
};

} // namespace

frmCarpetas::frmCarpetas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCarpetas"));
    setWindowTitle(QStringLiteral("Seleccionar Carpeta"));
    auto* v = new QVBoxLayout(this);
    etiCampo = new QLabel(QStringLiteral("Seleccione una carpeta:"), this);
    etiCampo->setObjectName(QStringLiteral("etiCampo"));
    driveCarpetas = new QComboBox(this);
    driveCarpetas->setObjectName(QStringLiteral("driveCarpetas"));
    // Volumes that are not ready are left out. The item data keeps Qt's own form of the root path,
    // which seleccionarUnidad looks up, while the text shows the platform's separators.
    for (const QStorageInfo& volumen : QStorageInfo::mountedVolumes())
        if (volumen.isValid() && volumen.isReady())
            driveCarpetas->addItem(QDir::toNativeSeparators(volumen.rootPath()), volumen.rootPath());
    dirCarpetas = new QListWidget(this);
    dirCarpetas->setObjectName(QStringLiteral("dirCarpetas"));
    dirCarpetas->setMinimumSize(320, 240);
    dirCarpetas->installEventFilter(this);
    dirCarpetas->setItemDelegate(new Sangria(dirCarpetas));
    etiCampo->setBuddy(dirCarpetas);
    v->addWidget(etiCampo);
    v->addWidget(dirCarpetas, 1);
    v->addWidget(driveCarpetas);

    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setToolTip(QStringLiteral("Selecciona la carpeta resaltada de la lista"));
    btnAceptar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setToolTip(QStringLiteral("Abandona esta ventana sin seleccionar ninguna carpeta"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);
    v->addLayout(botones);

    // activated comes only from the user's choice, and also when the same drive is chosen again,
    // which takes the list back to its root.
    connect(driveCarpetas, &QComboBox::activated, this, [this] { driveCarpetas_Change(); });
    connect(dirCarpetas, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { abrirCarpeta(i->data(kRuta).toString()); });
    connect(btnAceptar, &QPushButton::clicked, this, [this] { btnAceptar_Click(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelar_Click(); });
}

void frmCarpetas::showEvent(QShowEvent* e)
{
    if (!cargada_) {
        cargada_ = true;
        CentrarFormulario(this, true);
        situa_carpeta();
        dirCarpetas->setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(e);
}

void frmCarpetas::situa_carpeta()
{
    // A folder that cannot be reached is said, and the list opens at the first volume so that it can be left.
    if (carpeta_.isEmpty() || !abrirCarpeta(carpeta_))
        abrirCarpeta(driveCarpetas->count() > 0 ? driveCarpetas->itemData(0).toString() : QDir::rootPath());
}

// Shows in the drive list the volume that holds the folder. A volume missing from the list leaves
// the selection as it was.
void frmCarpetas::seleccionarUnidad(const QString& ruta)
{
    const QString raiz = QStorageInfo(ruta).rootPath();
    const int i = driveCarpetas->findData(raiz);
    if (i >= 0) {
        const QSignalBlocker sinAviso(driveCarpetas);
        driveCarpetas->setCurrentIndex(i);
    }
}

bool frmCarpetas::abrirCarpeta(const QString& ruta)
{
    try {
        // The checks come before the list is cleared: a bad folder leaves the rows and actual_ as
        // they were.
        const QFileInfo info(ruta);
        if (ruta.isEmpty() || !info.isDir() || !info.isReadable())
            CarpetaNoDisponible(QDir::toNativeSeparators(ruta));
        const QDir carpeta(info.absoluteFilePath());
        const QString absoluta = carpeta.absolutePath();
        // Deletes the rows, among them the one that was double-clicked; the path survives because
        // the callers pass a string taken out of the row's data.
        dirCarpetas->clear();
        const QIcon abierta = style()->standardIcon(QStyle::SP_DirOpenIcon);
        const QIcon cerrada = style()->standardIcon(QStyle::SP_DirClosedIcon);
        // The path from the volume's root down to the open folder, then the folders in it, indented by depth.
        QStringList camino;
        // For C:/Datos/Emp the loop collects C:/, C:/Datos and C:/Datos/Emp, in that order because
        // each parent goes in front. The root is added before the loop stops, so there is at least
        // one row.
        for (QDir d(absoluta);; d.cdUp()) {
            camino.prepend(d.absolutePath());
            if (d.isRoot())
                break;
        }
        int nivel = 0;
        for (const QString& paso : camino) {
            // A root has no file name, so level 0 shows its whole path.
            const QString nombre = nivel == 0 ? QDir::toNativeSeparators(paso) : QFileInfo(paso).fileName();
            auto* fila = new QListWidgetItem(abierta, nombre, dirCarpetas);
            fila->setData(kRuta, paso);
            fila->setData(kNivel, nivel);
            ++nivel;
        }
        QListWidgetItem* abiertaFila = dirCarpetas->item(dirCarpetas->count() - 1);
        QFont negrita = abiertaFila->font();
        negrita.setBold(true);
        abiertaFila->setFont(negrita);
        for (const QFileInfo& hija :
             carpeta.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
            auto* fila = new QListWidgetItem(cerrada, hija.fileName(), dirCarpetas);
            fila->setData(kRuta, hija.absoluteFilePath());
            // nivel has already gone one past the open folder: 3 after the three steps of
            // C:/Datos/Emp.
            fila->setData(kNivel, nivel);
        }
        dirCarpetas->setCurrentItem(abiertaFila);
        actual_ = absoluta;
        seleccionarUnidad(absoluta);
        return true;
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return false;
    }
}

void frmCarpetas::driveCarpetas_Change()
{
    // On failure actual_ is unchanged, so the drive list goes back to the volume of the folder
    // still shown.
    if (!abrirCarpeta(driveCarpetas->currentData().toString()))
        seleccionarUnidad(actual_);
}

void frmCarpetas::btnAceptar_Click()
{
    resultado_ = QDir::toNativeSeparators(actual_);
    eleccion_ = true;
    accept();
}

void frmCarpetas::btnCancelar_Click()
{
    resultado_.clear();
    eleccion_ = false;
    reject();
}

bool frmCarpetas::eventFilter(QObject* objeto, QEvent* e)
{
    // Enter opens the highlighted folder: in the list it does not reach the default button.
    if (objeto == dirCarpetas && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (QListWidgetItem* fila = dirCarpetas->currentItem())
                abrirCarpeta(fila->data(kRuta).toString());
            // Swallowed even when no row is current, so Enter in the list does not accept the
            // dialog.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}
