#include "documents/ControladorDocumento.h"

#include "common/BusquedaControles.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "platform/Error.h"
#include "platform/os/Reloj.h"

// The numbers of the document editor's new documents: the one proposed, the one typed, and the one the save writes.
namespace documentos {

void ControladorDocumento::anadir()
{
    if (anadiendo_ || !confirmar_guardar())
        return;
    limpiar_pantalla();
    anadiendo_ = true;
    modificado_ = false;
    lineas_.pulsado_intro = false;
    campos_[1] = Formato(db::Variant(os::Hoy()));
    foco_ = 0;
    try {
        campos_[0] = propuesto_ = siguienteNumero();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

bool ControladorDocumento::validarNumero()
{
    const QString texto = campo(0);
    // The number the editor proposed names no document to look up: another copy may have stored one under it since,
    // and the proposal gives way to the next free number inside the save's transaction.
    if (!anadiendo_ || texto.isEmpty() || numeroPropuesto() ||
        !ExisteRegistro(tipo_.tablaCabecera(), db::Variant(ValLargo(texto))))
        return false;
    // The document on screen gives way to the stored one as it does to any command: after the save question. Yes
    // saves it, which the number typed refuses; Cancel keeps it, the focus in its number.
    if (!confirmar(preguntarGuardar(), true)) {
        rechazado_ = 0;
        return false;
    }
    // until the stored document is read whole the editor goes on adding, and its save says the number is taken
    try {
        if (!situar(ValLargo(texto)))
            return false;
        mostrarLeido();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return false;
    }
    return true;
}

bool ControladorDocumento::numeroPropuesto() const
{
    return !propuesto_.isEmpty() && campo(0) == propuesto_;
}

void ControladorDocumento::rechazarNumero()
{
    mensaje(QStringLiteral("Este número ya existe."));
    campos_[0] = propuesto_ = siguienteNumero();
    foco_ = 0;
}

bool ControladorDocumento::numeroEnUso(int32_t numero)
{
    return HayRegistro(tipo_.tablaCabecera(), db::Variant(numero));
}

bool ControladorDocumento::numeroVacio() const
{
    return campo(0).trimmed().isEmpty();
}

QString ControladorDocumento::siguienteNumero()
{
    return SiguienteCodigo(tipo_.tablaCabecera());
}

bool ControladorDocumento::numerarAlGrabar(int32_t& numero, bool& enUso)
{
    if (!anadiendo_)
        return true;
    // Empty (its proposal met a busy file), or the proposal another copy has taken since it was made: the next free
    // number, read inside the transaction that writes it. A number typed is the user's, and is refused.
    const bool proponer = numeroVacio();
    if (!proponer && !numeroEnUso(numero))
        return true;
    if (!proponer && !numeroPropuesto()) {
        enUso = true;
        return false;
    }
    const QString siguiente = siguienteNumero();
    if (siguiente.isEmpty())
        return false;
    campos_[0] = siguiente;
    numero = ValLargo(siguiente);
    return true;
}

void ControladorDocumento::numeroTomado(const QString& propuesto, int32_t numero) const
{
    mensaje(QStringLiteral("El nº ") + propuesto + QStringLiteral(" lo ha tomado ") + tipo_.otroDocumento() +
            QStringLiteral(" mientras tanto.\nSe ha guardado con el nº ") + Formato(db::Variant(numero)) +
            QStringLiteral("."));
}

void ControladorDocumento::rechazarGrabacion(bool enUso)
{
    if (!enUso) {
        // no number can follow the last one
        CampoObligatorio(QString(), tipo_.etiqueta(0), tipo_.nombre);
        foco_ = 0;
        return;
    }
    try {
        rechazarNumero();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

} // namespace documentos
