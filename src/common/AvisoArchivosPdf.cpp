#include "common/AvisoArchivosPdf.h"

#include "common/RutinasVentana.h"
#include "platform/ui/Dialogos.h"

#include <QDir>
#include <QSet>

namespace {

// The files named by the notices alive now; forgotten when the last of them goes, so that a file written again
// under the same name by a later print is named again.
QSet<QString>& Nombrados()
{
    static QSet<QString> nombrados;
    return nombrados;
}

int& Vivos()
{
    static int vivos = 0;
    return vivos;
}

} // namespace

AvisoArchivosPdf::AvisoArchivosPdf(QString titulo) : titulo_(std::move(titulo))
{
    ++Vivos();
}

AvisoArchivosPdf::~AvisoArchivosPdf()
{
    if (--Vivos() == 0)
        Nombrados().clear();
}

void AvisoArchivosPdf::avisar()
{
    QStringList rutas;
    for (const QString& a : archivos_.lista()) {
        const QString ruta = QDir::toNativeSeparators(a);
        if (!Nombrados().contains(ruta) && !rutas.contains(ruta))
            rutas << ruta;
    }
    if (rutas.isEmpty())
        return;
    for (const QString& r : rutas)
        Nombrados().insert(r);
    const bool uno = rutas.size() == 1;
    AvisoEstado((uno ? QStringLiteral("Documento guardado en ") : QStringLiteral("Documentos guardados en ")) +
                rutas.join(QStringLiteral(", ")));
    dlg::MsgBox((uno ? QStringLiteral("El documento se ha guardado en el archivo:\n")
                     : QStringLiteral("Los documentos se han guardado en los archivos:\n")) +
                    rutas.join(u'\n'),
                dlg::Icono::Informacion, dlg::Botones::Aceptar, titulo_);
}
