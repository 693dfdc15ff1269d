/*
 * Supplies the default behaviour behind the two interfaces a record window gives its controller.
 * The view's check-box defaults do nothing, while the prompt defaults pass each request on to the
 * program's shared dialogs, so a subclass overrides just what it answers differently.
 */
#include "records/VistaFicha.h"

#include "common/BusquedaControles.h"
#include "common/MostrarError.h"
#include "platform/Error.h"

namespace fichas {

// A window with check boxes must override this together with ponerMarca; with the defaults, a mark
// that is set is dropped and reads back false.
bool VistaFicha::marcada(const QString&) const
{
    return false;
}

void VistaFicha::ponerMarca(const QString&, bool) {}

dlg::Respuesta PreguntasFicha::mensaje(const QString& texto, dlg::Icono icono, dlg::Botones botones,
                                       const QString& titulo)
{
    return dlg::MsgBox(texto, icono, botones, titulo);
}

QString PreguntasFicha::entrada(const QString& pregunta, const QString& titulo, const QString& predeterminado)
{
    return dlg::InputBox(pregunta, titulo, predeterminado);
}

void PreguntasFicha::error(const ErrorJurn& e, const QString& lugar)
{
    MostrarError(e, lugar);
}

std::optional<Eleccion> PreguntasFicha::buscar(const QString& tabla, const QString& campo1, const QString& campo2,
                                               const QString& campoBusqueda, bool listando)
{
    // The search field and the listing flag change places here: ElegirEnBuscar takes the flag
    // first.
    const auto r = ElegirEnBuscar(tabla, campo1, campo2, listando, campoBusqueda);
    if (!r)
        return std::nullopt;
    return Eleccion{r->resultado1, r->resultado2};
}

void PreguntasFicha::imprimir(const QString& tabla, int32_t codigoFormato, const QString& codigoRegistro,
                              const QString& textoFormato)
{
    EjecutarDialogo(QStringLiteral("frmImprimirDocumentos"),
                    {{QStringLiteral("tabla"), tabla},
                     {QStringLiteral("CodigoFormato"), codigoFormato},
                     {QStringLiteral("CodigoRegistro"), codigoRegistro},
                     {QStringLiteral("etiFormato2"), textoFormato}},
                    {});
}

} // namespace fichas
