/*
 * Holds one process-wide conversion routine behind a function-local static; installing replaces
 * it, and a conversion request either forwards its arguments unchanged or tells the user that none
 * is available.
 */
#include "documents/ConversionDocumentos.h"

#include "platform/ui/Dialogos.h"

namespace documentos {

namespace {

GeneradorDocumento& Generador()
{
    // Built on the first call, so installing during static initialisation already finds it
    // constructed.
    static GeneradorDocumento generador;
    return generador;
}

} // namespace

void PonerGeneradorDocumento(GeneradorDocumento generador)
{
    Generador() = std::move(generador);
}

bool HayGeneradorDocumento()
{
    return static_cast<bool>(Generador());
}

void GenerarDocumento(const QString& tipoOrigen, int32_t numero, const QString& tipoDestino, int32_t numeroDestino)
{
    if (!Generador()) {
        dlg::MsgBox(QStringLiteral("La conversión de documentos no está disponible."), dlg::Icono::Informacion,
                    dlg::Botones::Aceptar, tipoOrigen);
        return;
    }
    Generador()(tipoOrigen, numero, tipoDestino, numeroDestino);
}

} // namespace documentos
