/*
 * Three independent calls that share no state: the two that act on the system turn any exception
 * into the common message, while the file search has no handler and lets one reach its caller.
 */
#include "common/modRutinasAPI.h"

#include "common/MostrarError.h"
#include "platform/os/Escritorio.h"
#include "platform/ui/Dialogos.h"

#include <QDir>
#include <QFileInfo>

void Esperar(int32_t milisegundos)
{
    try {
        os::Esperar(milisegundos);
    } catch (...) {
        MostrarError(QString());
    }
}

QString BuscarFichero(const QString& ruta)
{
    if (ruta.isEmpty())
        return QString();
    const QFileInfo info(ruta);
    QDir carpeta = info.dir();
    // For "datos/0?.mdb" the folder is "datos" and the filter "0?.mdb", so "01.MDB" matches.
    carpeta.setNameFilters({info.fileName()});
    carpeta.setFilter(QDir::Files); // no folders; hidden files are left out unless QDir::Hidden is asked
    // Fixes which match comes first: of "B.MDB" and "a.MDB", "a.MDB" is returned.
    carpeta.setSorting(QDir::Name | QDir::IgnoreCase);
    const QStringList nombres = carpeta.entryList();
    return nombres.isEmpty() ? QString() : nombres.first();
}

void AbrirConShell(const QString& archivoODireccion, const QString& verbo)
{
    try {
        if (!verbo.isEmpty() && verbo.compare(QStringLiteral("open"), Qt::CaseInsensitive) != 0) {
            dlg::MsgBox(QStringLiteral("No se puede abrir \"%1\": la operación \"%2\" no está permitida.")
                            .arg(archivoODireccion, verbo),
                        dlg::Icono::Exclamacion);
            return;
        }
        os::AbrirConEscritorio(archivoODireccion);
    } catch (...) {
        MostrarError(QString());
    }
}
