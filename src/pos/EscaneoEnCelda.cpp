#include "pos/EscaneoEnCelda.h"

#include "documents/LineasDocumento.h"
#include "pos/LineasTicket.h"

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

// The same cell of the lines, whatever it holds now (the article cell of a line rung up is an article cell once a key
// has been typed over its code).
bool MismaCelda(const EscaneoEnCelda::Celda& a, const EscaneoEnCelda::Celda& b)
{
    using Lugar = EscaneoEnCelda::Lugar;
    const auto clase = [](Lugar l) { return l == Lugar::Linea ? Lugar::Articulo : l; };
    return clase(a.lugar) == clase(b.lugar) && a.fila == b.fila && a.columna == b.columna;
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
        hueco_ = std::max(hueco_, Hueco(sello_, p.sello));
        sello_ = caracterAnterior_ = p.sello;
        return std::nullopt;
    }
    std::optional<Codigos> codigos = escaneado_.isEmpty() ? std::nullopt : fin(p, celda, lector);
    const quint64 anterior = std::exchange(caracterAnterior_, EsCaracter(p, true) ? p.sello : 0);
    olvidar();
    if (p.sello != 0 && EsCaracter(p, false)) {
        celda_ = celda;
        escaneado_ = p.texto;
        sello_ = p.sello;
        // the rest of a run begun on another cell (the cursor moved within it) is no code of its own
        cola_ = anterior != 0 && ARitmo(anterior, p.sello, lector.ritmo);
    }
    return codigos;
}

std::optional<EscaneoEnCelda::Codigos> EscaneoEnCelda::fin(const Pulsacion& p, const Celda& celda,
                                                           const LectorTPV& lector) const
{
    if (!EsFinDeCodigo(p, LectorTPV::Fin::Intro) || p.sello == 0 || cola_)
        return std::nullopt;
    if (lector.fin != LectorTPV::Fin::Nada && !ARitmo(sello_, p.sello, lector.ritmo))
        return std::nullopt;
    // one character and its end are a clerk's key and Enter unless they came faster than any hand (a shop's one-digit
    // label from a wired scanner)
    if (escaneado_.size() < 2 && !sinMano(p, lector))
        return std::nullopt;
    // On a figure or the description the run is told by its keys, whatever the editor made of them (a point made a
    // comma, a letter refused); on the article cell and a line rung up, by what the cell holds.
    const bool porSusTeclas = celda_.lugar == Lugar::Cifra || celda_.lugar == Lugar::Texto;
    if (!MismaCelda(celda, celda_) || (!porSusTeclas && !tomadaEnCelda(celda)))
        return std::nullopt;
    switch (celda_.lugar) {
    case Lugar::Articulo:
        // typed alone into the cell, the run is what its Return reads
        if (celda_.texto.isEmpty())
            return std::nullopt;
        break;
    case Lugar::Cifra:
    case Lugar::Texto:
        if (!CodigoEnLugar(celda_.lugar, escaneado_, sinMano(p, lector)))
            return std::nullopt;
        break;
    case Lugar::Linea:
    case Lugar::Ninguno:
        break;
    }
    return Codigos{celda_.texto, escaneado_, celda_.lugar, celda_.editor, celda_.sinCambios};
}

// The editor the run began in still open, holding what the run typed into it and nothing else; or the editor the run's
// first key opened on the grid, in place of what the cell held.
bool EscaneoEnCelda::tomadaEnCelda(const Celda& celda) const
{
    if (celda_.editor)
        return celda.editor && Explica(celda_.texto, escaneado_, celda.texto);
    return !celda.editor || Explica(QString(), escaneado_, celda.texto);
}

// Whether the run came faster than any hand, each key within the pace no hand keeps (or the shop's, when that is
// less) of the one before: its characters and the end that followed them, whatever end is set (a Tab no hand typed
// reaches here as a Return), or, from a scanner that sends none, three characters or more.
bool EscaneoEnCelda::sinMano(const Pulsacion& p, const LectorTPV& lector) const
{
    const unsigned sinMano = RitmoSinMano(lector);
    if (std::max(hueco_, Hueco(sello_, p.sello)) <= sinMano)
        return true;
    return lector.fin == LectorTPV::Fin::Nada && escaneado_.size() >= 3 && hueco_ <= sinMano;
}

void EscaneoEnCelda::olvidar()
{
    celda_ = Celda{};
    escaneado_.clear();
    sello_ = 0;
    hueco_ = 0;
    cola_ = false;
}

bool SoloDigitos(const QString& texto)
{
    return std::all_of(texto.begin(), texto.end(), EsDigito);
}

bool PuedeSerCifra(const QString& texto)
{
    const auto deCifra = [](QChar c) { return EsDigito(c) || QStringView(u",.").contains(c); };
    // a sign comes before the figure, never inside it (a label's "12-5")
    const qsizetype desde = texto.startsWith(u'-') || texto.startsWith(u'+') ? 1 : 0;
    return std::all_of(texto.begin() + desde, texto.end(), deCifra) && !EsCodigoDeBarras(texto);
}

bool EsCodigoDeBarras(const QString& texto)
{
    return texto.size() >= kDigitosCodigoBarras && SoloDigitos(texto);
}

bool CodigoEnLugar(EscaneoEnCelda::Lugar lugar, const QString& texto, bool sinMano)
{
    switch (lugar) {
    case EscaneoEnCelda::Lugar::Cifra:
        return sinMano || !PuedeSerCifra(texto);
    case EscaneoEnCelda::Lugar::Texto:
        return sinMano || EsCodigoDeBarras(texto);
    default:
        return true;
    }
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

EscaneoEnCelda::Celda CeldaEnLineas(const LineasTicket& t, bool editor, const QString& textoEditor)
{
    const documentos::LineasDocumento& l = t.lineas();
    EscaneoEnCelda::Celda c;
    c.lugar = LugarEnLineas(l);
    c.fila = l.fila();
    c.columna = l.columna();
    c.editor = editor;
    const QString propio = l.celda(c.fila, c.columna);
    if (editor)
        c.texto = textoEditor;
    else if (c.lugar == EscaneoEnCelda::Lugar::Articulo && t.codigoSinLeer(c.fila))
        c.texto = propio;
    const bool yaEnTicket = EsLinea(l, c.fila) && !t.codigoSinLeer(c.fila);
    if (c.lugar == EscaneoEnCelda::Lugar::Articulo && yaEnTicket && (!editor || textoEditor == propio))
        c.lugar = EscaneoEnCelda::Lugar::Linea;
    return c;
}

} // namespace tpv
