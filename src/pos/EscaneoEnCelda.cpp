#include "pos/EscaneoEnCelda.h"

#include "documents/LineasDocumento.h"

#include <algorithm>
#include <set>
#include <utility>

namespace tpv {

namespace {

// The shortest bar code a shop's articles carry (EAN-8) has eight digits.
constexpr int kDigitosCodigoBarras = 8;

bool EsDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The same cell of the lines, whatever it holds now.
bool MismaCelda(const EscaneoEnCelda::Celda& a, const EscaneoEnCelda::Celda& b)
{
    return a.lugar == b.lugar && a.fila == b.fila && a.columna == b.columna;
}

// Whether `ahora` is what typing characters of `run` into `antes`, wherever its cursor stood or went, could have left:
// `antes` whole in it, in its order, and every other character one of `run`'s, in their order (a cell at its limit
// takes only some of them). Reachable states: how much of `antes` and of `run` the characters of `ahora` read so far
// used.
bool Explica(const QString& antes, const QString& run, const QString& ahora)
{
    if (ahora.size() > antes.size() + run.size())
        return false;
    std::set<std::pair<qsizetype, qsizetype>> estados{{0, 0}};
    for (QChar c : ahora) {
        std::set<std::pair<qsizetype, qsizetype>> siguientes;
        for (const auto& [i, j] : estados) {
            if (i < antes.size() && antes[i] == c)
                siguientes.insert({i + 1, j});
            // the first of the run's characters left that is this one: any later would leave fewer to use
            if (const qsizetype k = run.indexOf(c, j); k >= 0)
                siguientes.insert({i, k + 1});
        }
        estados = std::move(siguientes);
    }
    for (const auto& [i, j] : estados)
        if (i == antes.size())
            return true;
    return false;
}

} // namespace

std::optional<EscaneoEnCelda::Codigos> EscaneoEnCelda::tecla(const Pulsacion& p, const Celda& celda,
                                                             const LectorTPV& lector)
{
    if (EsModificador(p.tecla))
        return std::nullopt;
    // keys posted inside the program carry no stamp: they are no scanner's
    const bool sigue =
        !escaneado_.isEmpty() && p.sello != 0 && MismaCelda(celda, celda_) && ARitmo(sello_, p.sello, lector.ritmo);
    if (sigue && EsCaracter(p, true)) {
        escaneado_ += p.texto;
        sello_ = p.sello;
        return std::nullopt;
    }
    std::optional<Codigos> codigos = escaneado_.isEmpty() ? std::nullopt : fin(p, celda, lector);
    olvidar();
    if (p.sello != 0 && EsCaracter(p, false)) {
        celda_ = celda;
        escaneado_ = p.texto;
        sello_ = p.sello;
    }
    return codigos;
}

std::optional<EscaneoEnCelda::Codigos> EscaneoEnCelda::fin(const Pulsacion& p, const Celda& celda,
                                                           const LectorTPV& lector) const
{
    if (!EsFinDeCodigo(p, LectorTPV::Fin::Intro) || p.sello == 0 || escaneado_.size() < 2)
        return std::nullopt;
    if (lector.fin != LectorTPV::Fin::Nada && !ARitmo(sello_, p.sello, lector.ritmo))
        return std::nullopt;
    if (!MismaCelda(celda, celda_))
        return std::nullopt;
    // the editor the run began in still open, holding what the run typed into it and nothing else (the grid's first key
    // opened the editor on itself, in place of what the cell held)
    const QString& antes = celda_.texto;
    if ((celda_.editor && !celda.editor) ||
        (celda.editor && !Explica(celda_.editor ? antes : QString(), escaneado_, celda.texto)))
        return std::nullopt;
    switch (celda_.lugar) {
    case Lugar::Articulo:
        // typed alone into the cell, the run is what its Return reads
        if (antes.isEmpty())
            return std::nullopt;
        break;
    case Lugar::Cifra:
        if (PuedeSerCifra(escaneado_))
            return std::nullopt;
        break;
    case Lugar::Texto:
        if (!EsCodigoDeBarras(escaneado_))
            return std::nullopt;
        break;
    case Lugar::Ninguno:
        break;
    }
    return Codigos{antes, escaneado_, celda_.lugar, celda_.editor};
}

void EscaneoEnCelda::olvidar()
{
    celda_ = Celda{};
    escaneado_.clear();
    sello_ = 0;
}

bool SoloDigitos(const QString& texto)
{
    return std::all_of(texto.begin(), texto.end(), EsDigito);
}

bool PuedeSerCifra(const QString& texto)
{
    const auto deCifra = [](QChar c) { return EsDigito(c) || QStringView(u",.+-").contains(c); };
    return std::all_of(texto.begin(), texto.end(), deCifra) && !EsCodigoDeBarras(texto);
}

bool EsCodigoDeBarras(const QString& texto)
{
    return texto.size() >= kDigitosCodigoBarras && SoloDigitos(texto);
}

EscaneoEnCelda::Lugar LugarEnLineas(const documentos::LineasDocumento& l)
{
    using namespace documentos;
    using Lugar = EscaneoEnCelda::Lugar;
    const bool segunArticulo = l.reglas().segunArticulo;
    if (l.filaDeNota(l.fila()))
        return Lugar::Ninguno;
    switch (l.columna()) {
    case ColArticulo:
        return Lugar::Articulo;
    case ColDescripcion:
        return segunArticulo && !l.modificarDescripcion ? Lugar::Ninguno : Lugar::Texto;
    case ColPrecio:
        return segunArticulo && !l.preguntarPrecio ? Lugar::Ninguno : Lugar::Cifra;
    case ColCantidad:
    case ColDescuento:
    case ColIVA:
    case ColRE:
        return Lugar::Cifra;
    default:
        return Lugar::Ninguno;
    }
}

} // namespace tpv
