/*
 * Keeps a document's lines as rows of text cells, rows counted from 1 and columns from 0, with one
 * current cell. The code here keeps at least one row, which the clamping in irA and linea relies
 * on. Inserting or deleting a line takes the open editor first, then changes the rows and the
 * current cell, and calls the alModificar and alRecalcular callbacks last. The refusal functions
 * return a text to show, empty when the figure is accepted.
 */
#include "documents/LineasDocumento.h"

#include "calculations/ApoyoCalculos.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

// The document lines' rules by kind, the grid's columns and the refusals the lines share; the cells and the rows of
// the grid: what a row holds, the lines inserted and deleted.
namespace documentos {

namespace {

QString NombreImpuesto(const char* clave, const char* predeterminado)
{
    const QString s = settings::GetSetting(QStringLiteral("Opciones"), QString::fromLatin1(clave));
    return s.isEmpty() ? QString::fromLatin1(predeterminado) : s;
}

} // namespace

QString RechazoReferenciaAlbaran(int fila, const QString& codigo)
{
    return QStringLiteral("Línea %1: la referencia %2 no es un artículo; las que empiezan por «ALBARAN» o "
                          "«Albaran» nombran albaranes.")
        .arg(fila)
        .arg(codigo);
}

bool DescuentoEscrito(const QString& descuento)
{
    return calculos::DescuentoAdmitido(ValSimple(descuento));
}

// The result has three cases: a row number from 1 for a line, 0 for the document's own discount,
// and no value when nothing is refused. Callers must test whether there is a value, since 0 is a
// refusal too. Lines are looked at first, so a bad line hides a bad document discount.
std::optional<int> DescuentoRechazado(const LineasDocumento& lineas, const QString& descuentoPP)
{
    if (const int fila = lineas.primerDescuentoRechazado(); fila != 0)
        return fila;
    if (!DescuentoEscrito(descuentoPP))
        return 0;
    return std::nullopt;
}

QString RechazoCifra(const QString& texto)
{
    // One leading pair of minus signs is dropped before the check, so "--5" is judged as "5". An
    // empty text or a lone "-" is accepted as it stands.
    const QString cifra = texto.startsWith(u"--") ? texto.mid(2) : texto;
    if (texto.isEmpty() || texto == u"-" || EsNumero(cifra))
        return QString();
    return QStringLiteral("«%1» no es un número: la cifra se queda como estaba.").arg(texto);
}

QString RechazoCantidad(const QString& texto)
{
    // a single-precision value keeps 24 bits: below 2^k its steps are 2^(k-24), which must not pass the unit of
    // the quantity decimals
    const double unidad = std::pow(10.0, -std::clamp(int(gDecimalesCantidades), 0, 6));
    // With 2 decimals the unit is 0.01 and 24 + log2(0.01) is about 17.36, so the limit is 2^17 -
    // 0.01 = 131071.99; with none it is 2^24 - 1 = 16777215.
    const double maximo = std::ldexp(1.0, int(std::floor(24.0 + std::log2(unidad)))) - unidad;
    // The typed figure is rounded to the quantity format before it is compared, so the check
    // judges the rounded value and not the digits beyond it.
    const double valor = ValDoble(Formato(db::Variant(ValDoble(texto)), FormatoCantidades));
    if (std::fabs(valor) <= maximo)
        return QString();
    const QString limite = Formato(db::Variant(maximo), FormatoCantidades);
    return QStringLiteral("La cantidad ha de estar entre -%1 y %1.").arg(limite);
}

QString NombreImpuesto1()
{
    return NombreImpuesto("TextoImpuesto1", "IVA");
}

QString NombreImpuesto2()
{
    return NombreImpuesto("TextoImpuesto2", "RE");
}

// The order of the entries is the order of the cells in a row, so an entry moved here would put
// its title over another cell's data. The tax names are read from the settings at each call.
std::array<ColumnaRejilla, kColumnasLinea> ColumnasRejilla()
{
    return {{
        {QStringLiteral("Artículo"), 1500, false, 13},
        {QStringLiteral("Descripción"), 2900, false, 40},
        {QStringLiteral(" "), 2, true, 0},
        {QStringLiteral(" "), 2, false, 0},
        {QStringLiteral(" "), 2, false, 0},
        {QStringLiteral("Cantidad"), 1000, true, 14},
        {QStringLiteral("Precio"), 1000, true, 14},
        {QStringLiteral("Dto."), 600, true, 14},
        {QStringLiteral("Importe"), 1100, true, 0},
        {NombreImpuesto1(), 400, true, 14},
        {NombreImpuesto2(), 400, true, 14},
    }};
}

ReglasLineas ReglasLineas::DocumentosVenta()
{
    ReglasLineas r;
    r.campoCoste = QStringLiteral("Precio Medio Compra");
    return r;
}

ReglasLineas ReglasLineas::FacturasVenta()
{
    // Built on the other sales rules, so a change in DocumentosVenta reaches invoices as well, and
    // tickets too.
    ReglasLineas r = DocumentosVenta();
    r.campoCoste = QStringLiteral("Ultimo Precio Compra");
    return r;
}

ReglasLineas ReglasLineas::DocumentosCompra()
{
    ReglasLineas r;
    r.campoCoste = QStringLiteral("Ultimo Precio Compra");
    r.precioDeTarifa = false;
    r.avisoStock = false;
    r.referenciaProveedor = false;
    r.tarifaEnPrecio = false;
    r.pistaPrecio = 0;
    r.introRENuevaLinea = false;
    return r;
}

ReglasLineas ReglasLineas::FacturasCompra()
{
    ReglasLineas r = DocumentosCompra();
    r.pistaPrecio = kPistaTerminar;
    return r;
}

ReglasLineas ReglasLineas::Tickets()
{
    ReglasLineas r = DocumentosVenta();
    r.ultimaColumna = ColIVA;
    r.introRENuevaLinea = false;
    r.introImporteNuevaLinea = true;
    r.introIVANuevaLinea = true;
    r.segunArticulo = true;
    r.cantidadF9 = true;
    r.preciosConIVA = true;
    r.titulo = QStringLiteral("Tickets de Venta");
    r.altaConNo = true;
    // Read when the rules are built: a later change of the setting reaches only rules built after
    // it. Without "Si" the tax column keeps its place under a blank title, so no column changes
    // its index.
    const bool conIVA =
        settings::GetSetting(QStringLiteral("OpcionesTPV"), QStringLiteral("MostrarIVA")) == QLatin1String("Si");
    r.columnas = {{
        {QStringLiteral("Artículo"), 1500, false, 13},
        {QStringLiteral("Descripción"), 2900, false, 40},
        {QStringLiteral(" "), 2, true, 0},
        {QStringLiteral(" "), 2, false, 0},
        {QStringLiteral(" "), 2, false, 0},
        {QStringLiteral("Cantidad"), 900, true, 14},
        {QStringLiteral("Precio"), 1000, true, 14},
        {QStringLiteral("Dto."), 600, true, 14},
        {QStringLiteral("Importe"), 1000, true, 0},
        {conIVA ? NombreImpuesto1() : QStringLiteral(" "), conIVA ? 400 : 2, true, 14},
        {QStringLiteral(" "), 2, true, 0}, // tickets carry no surcharge
    }};
    return r;
}

LineasDocumento::LineasDocumento(ReglasLineas reglas) : reglas_(std::move(reglas))
{
    // Gives the grid its first blank row; with no rows, the clamp between 1 and filas() would have
    // its bounds crossed.
    limpiar();
}

// --- cells ----------------------------------------------------------------------------------------------------

QString LineasDocumento::celda(int fila, int columna) const
{
    if (fila < 1 || fila > filas() || columna < 0 || columna >= kColumnasLinea)
        return QString();
    return filas_[static_cast<size_t>(fila - 1)][static_cast<size_t>(columna)];
}

void LineasDocumento::ponerCelda(int fila, int columna, const QString& texto)
{
    if (fila < 1 || fila > filas() || columna < 0 || columna >= kColumnasLinea)
        return;
    filas_[static_cast<size_t>(fila - 1)][static_cast<size_t>(columna)] = texto;
}

const FilaLinea& LineasDocumento::linea(int fila) const
{
    // The row is clamped (0 gives the first), and the reference points into filas_, so it must not
    // be kept across an insertion or deletion of rows.
    return filas_.at(static_cast<size_t>(std::clamp(fila, 1, filas()) - 1));
}

void LineasDocumento::irA(int fila, int columna)
{
    tomarEditor();
    fila_ = std::clamp(fila, 1, filas());
    columna_ = std::clamp(columna, 0, kColumnasLinea - 1);
}

// Closes the editor without taking its text. The pending edit is forgotten too: otherwise a
// refused amount could put a cell of the former document back into the new one.
void LineasDocumento::limpiar()
{
    filas_.assign(1, FilaLinea{});
    fila_ = 1;
    columna_ = 0;
    editorVisible_ = false;
    editorConFoco_ = false;
    pista_ = 0;
    tomada_.reset();
    fueraDeLimite_ = false;
    guardadasSobreLimite_ = false;
}

void LineasDocumento::ponerLineas(std::vector<FilaLinea> lineas)
{
    limpiar();
    if (!lineas.empty())
        filas_ = std::move(lineas);
}

void LineasDocumento::mostrarGuardadas(std::vector<FilaLinea> lineas)
{
    // Noted before the move, which leaves the vector's content unspecified.
    const bool conLineas = !lineas.empty();
    ponerLineas(std::move(lineas));
    // Set after ponerLineas, whose limpiar clears it, and before recalcular, because
    // calcular_totales uses it to show stored lines beyond the limit instead of refusing them.
    guardadasSobreLimite_ = conLineas;
    if (conLineas)
        recalcular();
}

void LineasDocumento::vaciarFila(int fila)
{
    if (fila >= 1 && fila <= filas())
        filas_[static_cast<size_t>(fila - 1)] = FilaLinea{};
}

// Figures that read as zero count as nothing typed, so a row holding just "0" is empty and the
// save skips it. A row of an included note is never empty.
bool LineasDocumento::filaVacia(int fila) const
{
    const FilaLinea& l = linea(fila);
    if (!l[ColArticulo].isEmpty() || !l[ColDescripcion].isEmpty() || filaDeNota(fila))
        return false;
    // the amount is the totals' own writing, never typed
    return std::all_of(std::begin(kCifrasLinea), std::end(kCifrasLinea),
                       [&](const CifraLinea& c) { return ValSimple(l[size_t(c.columna)]) == 0; });
}

int LineasDocumento::primeraReferenciaAlbaran() const
{
    for (int f = 1; f <= filas(); ++f)
        if (!filaDeNota(f) && EsLineaAlbaran(db::Variant(celda(f, ColArticulo))))
            return f;
    return 0;
}

// Rows of an included note are passed over, as the save stores that note as one reference without
// their discounts. Rows start at 1, which leaves 0 to mean none.
int LineasDocumento::primerDescuentoRechazado() const
{
    for (int f = 1; f <= filas(); ++f)
        if (!filaDeNota(f) && !DescuentoEscrito(celda(f, ColDescuento)))
            return f;
    return 0;
}

void LineasDocumento::modificado() const
{
    if (alModificar)
        alModificar();
}

void LineasDocumento::recalcular() const
{
    if (alRecalcular)
        alRecalcular();
}

// --- lines ----------------------------------------------------------------------------------------------------

void LineasDocumento::nuevo_articulo()
{
    tomarEditor();
    // A new line never splits the rows of an included delivery note: it goes below the last of them.
    if (filaDeNota(fila_))
        while (fila_ < filas() && celda(fila_ + 1, ColNota) == celda(fila_, ColNota) && !inicioNota(fila_ + 1))
            ++fila_;
    // If rows 2 to 4 are one note and row 2 is current, the loop stops at 4, and inserting at
    // index 4 makes the new line row 5. After the last row the insertion is an append.
    const size_t nueva = static_cast<size_t>(fila_); // index of row fila_ + 1
    filas_.insert(filas_.begin() + static_cast<std::ptrdiff_t>(std::min(nueva, filas_.size())), FilaLinea{});
    fila_ += 1;
    columna_ = ColArticulo;
    pulsado_intro = false;
    pista_ = kPistaArticulo;
    modificado();
    recalcular();
}

void LineasDocumento::eliminar_articulo()
{
    tomarEditor();
    // The save writes a note's reference from its starting row, so deleting single rows could lose
    // the reference or show a note other than the one stored.
    if (filaDeNota(fila_))
        return;
    const int r = fila_;
    if (filas() == 1)
        vaciarFila(1);
    else
        filas_.erase(filas_.begin() + (r - 1));
    // The row that moved up becomes current; after deleting the last of 3 rows, it is row 2.
    fila_ = std::min(r, filas());
    columna_ = ColArticulo;
    pista_ = kPistaArticulo;
    modificado();
    recalcular();
}

} // namespace documentos
