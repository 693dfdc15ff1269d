#include "records/ui/FichaBase.h"

#include "common/BusquedaControles.h"
#include "common/modRutinasAPI.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/ui/Dialogos.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>

// What the buttons beside the boxes do (the look-up of a related code, the picture's Abrir and Editar) and the
// double click that opens an e-mail or web box.

namespace {

const QString kFiltroImagen = QStringLiteral("Archivos de imagen (*.bmp;*.gif;*.jpg)|*.bmp;*.gif;*.jpg");

void enviarTab(QWidget* destino)
{
    QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(destino, &pulsada);
}

// Puts the current folder back to the program folder, which the file chooser or the desktop may have changed.
struct VolverACarpetaPrograma
{
    ~VolverACarpetaPrograma()
    {
        if (!gCarpetaPrograma.isEmpty())
            QDir::setCurrent(gCarpetaPrograma);
    }
};

} // namespace

void FichaBase::btnBuscar_Click(int indice)
{
    const fichas::CodigoRelacionado* r = relacionado(indice);
    if (!r || !bdCampo(indice)->isEnabled())
        return;
    try {
        Buscar(bdCampo(indice), etiNombre(indice), r->tabla, r->campo1, r->campo2, true, QString());
    } catch (const ErrorJurn& e) {
        preguntas_.error(e);
    }
}

// ---- the picture and the links

void FichaBase::btnAbrir_Click()
{
    const int i = controlador_.descriptor().campoImagen;
    VolverACarpetaPrograma volver;
    const QString elegido = dlg::AbrirFichero(QStringLiteral("Abrir imagen"), kFiltroImagen, texto(i));
    if (elegido.isEmpty())
        return;
    ponerTexto(i, elegido);
    enfocar(i);
    enviarTab(bdCampo(i)); // leaving the box shows the picture
}

void FichaBase::btnEditar_Click()
{
    VolverACarpetaPrograma volver;
    AbrirConShell(texto(controlador_.descriptor().campoImagen), QStringLiteral("open"));
}

void FichaBase::bdCampo_DblClick(int indice)
{
    const fichas::DescriptorFicha& d = controlador_.descriptor();
    if (indice >= 0 && indice == d.campoCorreo)
        AbrirConShell(QStringLiteral("mailto:") + texto(indice), QStringLiteral("open"));
    else if (indice >= 0 && indice == d.campoWeb)
        AbrirConShell(texto(indice), QStringLiteral("open"));
}
