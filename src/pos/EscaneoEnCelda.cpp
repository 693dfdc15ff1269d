#include "pos/EscaneoEnCelda.h"

namespace tpv {

void EscaneoEnCelda::tecla(const Pulsacion& p, const QString& texto, bool alFinal, const LectorTPV& lector)
{
    if (EsModificador(p.tecla))
        return;
    // keys posted inside the program carry no stamp: they are no scanner's
    const bool sigue = !escaneado_.isEmpty() && p.sello != 0 && ARitmo(sello_, p.sello, lector.ritmo);
    if (sigue && EsCaracter(p, true)) {
        escaneado_ += p.texto;
        sello_ = p.sello;
        return;
    }
    if (p.sello == 0 || !EsCaracter(p, false)) {
        olvidar();
        return;
    }
    enCelda_ = texto;
    alFinal_ = alFinal;
    escaneado_ = p.texto;
    sello_ = p.sello;
}

std::optional<EscaneoEnCelda::Codigos> EscaneoEnCelda::fin(const Pulsacion& p, const QString& texto,
                                                           const LectorTPV& lector)
{
    const Codigos codigos{enCelda_, escaneado_};
    const quint64 sello = sello_;
    const bool alFinal = alFinal_;
    olvidar();
    if (!EsFinDeCodigo(p, LectorTPV::Fin::Intro) || codigos.escaneado.size() < 2 || p.sello == 0)
        return std::nullopt;
    if (lector.fin != LectorTPV::Fin::Nada && !ARitmo(sello, p.sello, lector.ritmo))
        return std::nullopt;
    // the run typed after the code, as far as the cell took it, and nothing else changed the cell
    if (codigos.enCelda.isEmpty() || !alFinal || !texto.startsWith(codigos.enCelda) ||
        !(codigos.enCelda + codigos.escaneado).startsWith(texto))
        return std::nullopt;
    return codigos;
}

void EscaneoEnCelda::olvidar()
{
    enCelda_.clear();
    escaneado_.clear();
    sello_ = 0;
    alFinal_ = false;
}

} // namespace tpv
