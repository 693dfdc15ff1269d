/*
 * Words an error as a message and shows it in a modal-style box, from an ErrorJurn or from the
 * exception in flight. The second overload turns that exception into an ErrorJurn and hands it to
 * the first, so mostrandoError is raised in one place.
 */
#include "common/MostrarError.h"

#include "platform/Error.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"

#include <QScopedValueRollback>

#include <exception>

QString TextoError(int numero, const QString& descripcion, const QString& lugar)
{
    QString texto = QStringLiteral("Se ha producido el error nº ") + QString::number(numero) + QLatin1Char('.') +
                    QLatin1Char('\n') + descripcion;
    // a description written as a sentence already has its full stop
    if (descripcion.isEmpty() || !descripcion.endsWith(QLatin1Char('.')))
        texto += QLatin1Char('.');
    if (!lugar.isEmpty())
        texto += QStringLiteral(" en ") + lugar;
    return texto;
}

namespace {
bool mostrandoError = false;
}

bool MostrandoError()
{
    return mostrandoError;
}

void MostrarError(const ErrorJurn& error, const QString& lugar)
{
    // Puts back the former value, not plain false, so a report raised during another leaves the
    // flag set for the outer one, even when left by an exception.
    const QScopedValueRollback<bool> mostrando(mostrandoError, true);
    dlg::QuitarCursorEspera();
    dlg::MsgBox(TextoError(error.numero(), error.descripcion(), lugar), dlg::Icono::Informacion, dlg::Botones::Aceptar,
                settings::TituloAplicacion());
}

void MostrarError(const QString& lugar)
{
    int numero = 0;
    QString descripcion;
    if (std::exception_ptr pendiente = std::current_exception()) {
        try {
            // Rethrown only to sort it by type; an exception of an unknown type keeps number 0 and
            // the empty description.
            std::rethrow_exception(pendiente);
        } catch (const ErrorJurn& e) {
            numero = e.numero();
            descripcion = e.descripcion();
        } catch (const std::exception& e) {
            descripcion = QString::fromLocal8Bit(e.what());
        } catch (...) {
        }
    }
    MostrarError(ErrorJurn(numero, descripcion), lugar);
}
