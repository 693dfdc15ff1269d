#include "documents/LineasDocumento.h"

#include "calculations/ApoyoCalculos.h"
#include "calculations/TotalDocumento.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "documents/ApoyoLineas.h"
#include "platform/ui/Dialogos.h"

#include <optional>
#include <utility>

// The totals of the document lines: the amount column, the tax bases and the figures of the document as it will be
// stored, with the refusal of an amount beyond what they hold; and the lines as the save writes them.
namespace documentos {

using namespace apoyo_lineas;

bool LineasDocumento::calcularAdmitiendo(const std::function<bool()>& calcular, const std::function<void()>& devolver)
{
    tomarEditor();
    const bool descuento = std::exchange(valorRechazado_, false);
    const std::optional<EdicionTomada> tomada = std::exchange(tomada_, std::nullopt);
    rechazado_ = descuento;
    bool calculado = false;
    try {
        calculado = calcular();
    } catch (const ErrorJurn&) {
        tomada_ = tomada; // nothing was computed: the edit is still the one to give back
        throw;
    }
    const bool antes = std::exchange(fueraDeLimite_, !calculado);
    if (!fueraDeLimite_)
        return rechazado_;
    bool devuelta = false;
    if (tomada) {
        ponerCelda(tomada->fila, tomada->columna, tomada->antes);
        devuelta = true;
    }
    if (devolver) {
        devolver();
        devuelta = true;
    }
    if (devuelta)
        fueraDeLimite_ = !calcular();
    // said when an amount is refused, and once for lines that already held one (a stored document)
    if (devuelta || !antes)
        dlg::MsgBox(calculos::RechazoImporte(), dlg::Icono::Informacion, dlg::Botones::Aceptar, reglas_.titulo);
    rechazado_ = descuento || devuelta;
    return rechazado_;
}

namespace {

// The rows of the tax-bases grid: the page's rows, each RE on the row of its IVA, and the exempt amount on a row
// of its own (rate 0) when the document has one; one empty row when there is none.
std::vector<FilaBase> FilasBases(const PieDocumento& p)
{
    std::vector<FilaBase> bases;
    // a row of lines with RE and no IVA shows no IVA
    auto tasa = [](float t) { return t != 0 ? Tasa(t) : QString(); };
    auto cuota = [](float t, double c) { return t != 0 ? Dinero(c) : QString(); };
    for (const FilaImpuestos& f : p.filas)
        bases.push_back({Dinero(f.base), tasa(f.porcentajeIVA), cuota(f.porcentajeIVA, f.cuotaIVA),
                         tasa(f.porcentajeRE), cuota(f.porcentajeRE, f.cuotaRE)});
    if (p.exento != 0)
        bases.push_back({Dinero(p.exento), Tasa(0), Dinero(0.0), {}, {}});
    if (bases.empty())
        bases.emplace_back();
    return bases;
}

} // namespace

TotalesLineas LineasDocumento::calcular_totales(DocumentoTotales cabecera, bool retencion,
                                                const std::function<DocumentoTotales()>& devolver)
{
    const int filaAntes = fila_;
    const int columnaAntes = columna_;
    irA(fila_, columna_); // what the editor holds belongs to the lines
    TotalesDocumento g;
    bool sobreLimite = false;
    const bool rechazado = calcularAdmitiendo(
        [&] {
            cabecera.lineas = lineasComoSeGuardaran();
            g = TotalesTomados(cabecera);
            sobreLimite = g.fueraDeLimite && guardadasSobreLimite_;
            guardadasSobreLimite_ = sobreLimite;
            // a document stored beyond the limit shows the figures it prints and lists, until it is brought within it
            if (sobreLimite)
                g = TotalesComoSeGuardara(cabecera);
            return !g.fueraDeLimite;
        },
        devolver ? std::function<void()>([&] { cabecera = devolver(); }) : std::function<void()>());
    // the page of the stored document, as it will print
    const PieDocumento& p = g.pie;

    TotalesLineas t;
    t.importeRechazado = rechazado;
    t.fueraDeLimite = g.fueraDeLimite;
    t.sobreLimite = sobreLimite && !g.fueraDeLimite;
    // nothing is shown of figures that cannot hold it
    if (!g.fueraDeLimite) {
        t.importes[1] = Dinero(p.suma);
        t.importes[2] = Dinero(p.dtosLineales);
        t.importes[3] = Dinero(p.importeDtoPP);
        t.importes[4] = Dinero(p.sumaNeto);
        t.importes[5] = Dinero(p.baseImponible);
        t.importes[6] = Dinero(p.importeIVA);
        t.importes[7] = Dinero(p.importeRE);
        t.importes[8] = TextoTotal(g);
        if (retencion)
            t.importes[13] = Dinero(p.retencion);
        t.importes[14] = Dinero(p.exento);
        t.importes[15] = Dinero(p.gastos);
        t.importes[16] = Dinero(p.portes);
        if (g.descuentoDeAlbaranes)
            t.descuentoPP = Formato(db::Variant(g.porcentajeDtoPP), FormatoDescuento);
    }
    escribir_importes();
    t.bases = FilasBases(p);
    fila_ = filaAntes;
    columna_ = columnaAntes;
    return t;
}

void LineasDocumento::escribir_importes()
{
    for (int f = 1; f <= filas(); ++f) {
        const float q = ValSimple(celda(f, ColCantidad));
        const float p = ValSimple(celda(f, ColPrecio));
        const float d = ValSimple(celda(f, ColDescuento));
        const float g = p * q;
        ponerCelda(f, ColImporte, Dinero(g - d * g / 100.0f));
    }
}

std::vector<LineaTotales> LineasDocumento::lineasComoSeGuardaran() const
{
    std::vector<LineaTotales> lineas;
    lineas.reserve(filas_.size());
    for (int f = 1; f <= filas(); ++f) {
        if (filaDeNota(f)) {
            if (inicioNota(f)) {
                LineaTotales referencia;
                referencia.albaran = ValLargo(celda(f, ColNota).mid(7));
                lineas.push_back(referencia);
            }
            continue;
        }
        if (filaVacia(f))
            continue;
        const FilaLinea& l = filas_[size_t(f - 1)];
        auto valor = [&](int columna) { return db::Variant(ValSimple(l[size_t(columna)])); };
        lineas.push_back(
            {std::nullopt, valor(ColCantidad), valor(ColPrecio), valor(ColDescuento), valor(ColIVA), valor(ColRE)});
    }
    return lineas;
}

} // namespace documentos
