/*
 * Builds the close reports as lists of text lines, without touching a device. The cash reports
 * take their rows from the list on screen and their totals from the panel's texts, so they repeat
 * what the user sees. The sales journal instead reads the pending tickets from the database:
 * VentasPendientes groups their lines by ticket, SumarTicket shares each ticket's total among its
 * articles, and InformeDiarioVentas lays out the result. The column helpers at the top keep the
 * amounts aligned in all of them.
 */
#include "cashclose/InformesCierre.h"

#include "calculations/ApoyoCalculos.h"
#include "calculations/RepartoUnidades.h"
#include "calculations/TotalesDocumento.h"
#include "cashclose/TicketsPendientes.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"

#include <cmath>
#include <map>

namespace cierre {

namespace {

using db::Variant;

const QString kRegla = QString(40, QLatin1Char('-'));
const QString kCabeceraMovimientos = QStringLiteral("Documento      Numero     Importe");
const QString kTicket = QStringLiteral("Ticket de Venta");
// The column where totals end, and also where a movement's amount ends: 12 for the word, 9 for the
// number, 1 blank and 11 for the amount make 33.
constexpr int kFinTotales = 33;
constexpr int kPausaFila = 100;

QString Blancos(int n)
{
    return QString(std::max(0, n), QLatin1Char(' '));
}

QString ADerecha(const QString& texto, int ancho)
{
    return Blancos(ancho - int(texto.size())) + texto;
}

// `texto` right-aligned in `ancho` columns after `delante`; one that fills its place or more pushes the rest of
// the line on, a blank still parting it from the text before it, so that two fields never run into one.
QString Seguido(const QString& delante, const QString& texto, int ancho)
{
    // "Total:" with "12" in 5 columns gives "Total:   12", where the padding already parts them;
    // "12345" fills the 5 columns, so a blank is put in and the line grows by one.
    const bool junto = !delante.isEmpty() && !delante.endsWith(u' ') && texto.size() >= ancho;
    return delante + (junto ? QStringLiteral(" ") : QString()) + ADerecha(texto, ancho);
}

QString LineaTotal(const QString& caption, const QString& valor, int fin = kFinTotales)
{
    // The value gets what the caption leaves: "Total:" with an end at 34 leaves 28 columns. A
    // caption that reaches the end column leaves none, and the value then follows it after a
    // blank.
    return Seguido(caption, valor, fin - int(caption.size()));
}

QString LineaPar(const PanelCaja& panel, int k)
{
    return LineaTotal(panel.campo(k), QuitarParentesis(panel.nombre(k)));
}

void Encabezar(Informe& inf, int blancos, const QString& titulo, const PanelCaja& panel)
{
    // The title is kept apart from the lines because the job prints it with its own emphasis.
    inf.blancos = blancos;
    inf.titulo = titulo;
    inf.linea(panel.campo(1) + QStringLiteral(" ") + panel.nombre(1));
    inf.linea(QString());
}

// The title and date of a report of the movements, and the heading of its rows unless it prints totals only.
void EncabezarMovimientos(Informe& inf, int blancos, const QString& titulo, const PanelCaja& panel, bool soloTotales)
{
    Encabezar(inf, blancos, titulo, panel);
    if (!soloTotales) {
        inf.linea(kCabeceraMovimientos);
        inf.linea(kRegla);
    }
}

// The four cells the reports read of a row, by the captions of the list's columns.
class Celdas
{
public:
    explicit Celdas(const DatosLista& lista)
    {
        // When two columns share a caption, emplace keeps the first.
        for (qsizetype c = 0; c < lista.columnas.size(); ++c)
            columna_.emplace(lista.columnas[c].texto, int(c));
    }
    QString de(const FilaLista& fila, const char* caption) const
    {
        const auto it = columna_.find(QString::fromUtf8(caption));
        // A caption the list does not have reads as an empty text, not as an error.
        return it == columna_.end() ? QString() : fila.texto(it->second);
    }

private:
    std::map<QString, int> columna_;
};

bool EsTicketEfectivo(const Celdas& c, const FilaLista& fila)
{
    return EsEfectivo(c.de(fila, "Forma de Pago"));
}

QString LineaMovimiento(const QString& palabra, const Celdas& c, const FilaLista& fila)
{
    return Seguido(palabra, c.de(fila, "Numero"), 9) + QStringLiteral(" ") +
           ADerecha(QuitarParentesis(c.de(fila, "Importe")), 11);
}

QString PalabraCierre(const QString& documento)
{
    // Each word is padded to 12 characters so that the number after it ends at column 21; a new
    // word needs the same width.
    static const std::map<QString, QString> palabras = {
        {kTicket, QStringLiteral("Ticket Efec.")},
        {QStringLiteral("Recibo de Cliente"), QStringLiteral("Recibo      ")},
        {QStringLiteral("Ingreso"), QStringLiteral("Ingreso     ")},
        {QStringLiteral("Pago a Proveedor"), QStringLiteral("Pago Prov.  ")},
        {QStringLiteral("Pago a Dependiente"), QStringLiteral("Pago Dep.   ")},
        {QStringLiteral("Gasto"), QStringLiteral("Gasto       ")},
    };
    const auto it = palabras.find(documento);
    return it == palabras.end() ? QString() : it->second;
}

} // namespace

Informe InformeCierreCaja(const DatosLista& lista, const PanelCaja& panel, bool soloTotales)
{
    Informe inf;
    EncabezarMovimientos(inf, 13, QStringLiteral("Cierre de Caja"), panel, soloTotales);
    if (!lista.filas.isEmpty()) {
        const Celdas c(lista);
        if (!soloTotales) {
            for (const FilaLista& fila : lista.filas) {
                const QString documento = c.de(fila, "Documento");
                LineaInforme l;
                l.pausaAntesMs = kPausaFila;
                if (documento != kTicket || EsTicketEfectivo(c, fila))
                    l.texto = LineaMovimiento(PalabraCierre(documento), c, fila);
                // A card ticket is pushed too, as a pause without text: it prints nothing but
                // still counts in the progress.
                inf.lineas.push_back(l);
            }
        }
        inf.linea(kRegla);
        inf.linea(QStringLiteral("Totales:"));
        // Pair 3, the card tickets' total, is left out just as their rows are. The figures come
        // from the panel and are not added up from the rows.
        for (int k : {2, 4, 5, 6, 8, 9, 11})
            inf.linea(LineaPar(panel, k));
        inf.linea(kRegla);
    }
    inf.finales = 6;
    inf.finalesSerie = 7;
    return inf;
}

Informe InformeDiarioCaja(const DatosLista& lista, const PanelCaja& panel, bool soloTotales, bool completo)
{
    // `completo` counts only together with `soloTotales`; with the rows printed the report is the
    // ordinary one.
    const bool resumen = soloTotales && completo;
    Informe inf;
    if (resumen)
        EncabezarMovimientos(inf, 11, QStringLiteral("Resumen Completo"), panel, soloTotales);
    else
        EncabezarMovimientos(inf, 13, QStringLiteral("Diario de Caja"), panel, soloTotales);
    if (!lista.filas.isEmpty()) {
        const Celdas c(lista);
        if (!soloTotales) {
            for (const FilaLista& fila : lista.filas) {
                if (c.de(fila, "Documento") != kTicket)
                    continue;
                const QString palabra =
                    EsTicketEfectivo(c, fila) ? QStringLiteral("Ticket Efec.") : QStringLiteral("Ticket Tarj.");
                inf.linea(LineaMovimiento(palabra, c, fila));
            }
        }
        inf.linea(kRegla);
        inf.linea(QStringLiteral("Totales:"));
        inf.linea(LineaPar(panel, 2));
        inf.linea(LineaPar(panel, 3));
        // Added from the two texts just printed, with any part in parentheses dropped before they
        // are read as numbers.
        const float tickets =
            ValSimple(QuitarParentesis(panel.nombre(2))) + ValSimple(QuitarParentesis(panel.nombre(3)));
        inf.linea(LineaTotal(QStringLiteral("Total Tickets:"), Formato(Variant(tickets), gTipoMoneda)));
        if (resumen)
            for (int k : {4, 5, 6, 8, 9, 11})
                inf.linea(LineaPar(panel, k));
        inf.linea(kRegla);
    }
    return inf;
}

namespace {

// The pending tickets' lines, ticket by ticket in the order of their lines.
db::Recordset LineasPendientes()
{
    // VentasPendientes reads these columns by position and detects a new ticket by the change of
    // "Numero", so both the column order and the ORDER BY must stay. The condition is joined
    // straight after "C.", so it has to begin with a field name.
    const QString sql =
        QStringLiteral("SELECT M.[Numero], M.[Articulo], A.[Descripcion Corta], M.[Cantidad], M.[Precio], "
                       "M.[Descuento], M.[IVA], C.[Descuento PP] "
                       "FROM ([Lineas Tickets de Venta] AS M INNER JOIN [Cabecera Tickets de Venta] AS C "
                       "ON M.[Numero] = C.[Numero]) LEFT JOIN [Articulos] AS A ON A.[Referencia] = M.[Articulo] "
                       "WHERE C.") +
        CondicionTicketPendiente() + QStringLiteral(" ORDER BY M.[Numero], M.[Linea]");
    return busqueda::detalle::Empresa().openRecordset(sql, db::TipoRecordset::Snapshot);
}

// Articles are told apart, and sorted, as the company's texts compare: case and accents do not count.
struct OrdenJurn
{
    // As the map's order this also decides identity: "abc" and "ABC" add up in one entry, which
    // keeps the spelling and description met first.
    bool operator()(const QString& a, const QString& b) const { return db::CompararTextoJurn(a, b) < 0; }
};
using VentasPorArticulo = std::map<QString, VentaArticulo, OrdenJurn>;

struct LineaPendiente
{
    QString articulo;
    QString descripcionCorta;
    double cantidad = 0;
    LineaTotales totales;
};

// One ticket into the journal: its TOTAL with the prompt-payment discount given back is shared out over its lines
// by their amounts, to the cent, so that the articles and the discount add up to the tickets' totals.
void SumarTicket(const std::vector<LineaPendiente>& lineas, const Variant& descuentoPP, VentasPorArticulo& articulos,
                 DiarioVentas& d)
{
    const double unidad = calculos::UnidadMoneda();
    DocumentoTotales doc;
    doc.tipo = QStringLiteral("Tickets de Venta");
    doc.descuentoPP = descuentoPP;
    std::vector<double> importes;
    for (const LineaPendiente& l : lineas) {
        doc.lineas.push_back(l.totales);
        importes.push_back(double(ImportesDeLinea(l.totales, true).neto) / unidad);
    }
    const TotalesDocumento t = TotalesComoSeGuardara(doc);
    // Checked before any share is added, so a refused ticket leaves the sums untouched.
    if (t.fueraDeLimite)
        calculos::RechazarImporte();
    // the TOTAL and the discount as the ticket's page shows them
    const long long total = calculos::Unidades(t.pie.total);
    const long long descuento = calculos::Unidades(t.pie.importeDtoPP);
    // Shared in whole money units so that no rounding is lost. With cents, a TOTAL of 95.00 and a
    // discount of 5.00 give 10000 units; three equal lines take 3333, 3333 and 3334, and those
    // less the 500 of discount make the 9500 of the TOTAL.
    const std::vector<long long> partes = calculos::RepartirEnProporcion(total + descuento, importes);
    for (size_t i = 0; i < lineas.size(); ++i) {
        const auto [it, nueva] = articulos.try_emplace(lineas[i].articulo);
        VentaArticulo& v = it->second;
        if (nueva) {
            v.articulo = lineas[i].articulo;
            v.descripcionCorta = lineas[i].descripcionCorta;
        }
        v.cantidad += lineas[i].cantidad;
        v.importe += double(partes[i]) * unidad;
    }
    // Kept negative, so that the articles' amounts plus the discount give the total.
    d.descuentoPP -= double(descuento) * unidad;
    d.total += double(total) * unidad;
}

} // namespace

DiarioVentas VentasPendientes()
{
    db::Recordset rs = LineasPendientes();
    VentasPorArticulo articulos;
    DiarioVentas d;
    std::vector<LineaPendiente> ticket;
    int32_t numero = 0;
    Variant descuentoPP;
    // Each pass first closes the ticket before the current row, then stores the row. With rows of
    // tickets 7, 7 and 8, the third pass sums ticket 7 and an extra pass at the end of the data
    // sums ticket 8; without that pass the last ticket would be lost. The test for an empty ticket
    // keeps the first row from closing anything.
    for (;; rs.moveNext()) {
        const bool fin = rs.eof();
        if (!ticket.empty() && (fin || rs.field(0).toLong() != numero)) {
            SumarTicket(ticket, descuentoPP, articulos, d);
            ticket.clear();
        }
        if (fin)
            break;
        numero = rs.field(0).toLong();
        // A header value repeated on each row of its ticket. It must be taken after the sum above,
        // or the previous ticket would be computed with this one's discount.
        descuentoPP = rs.field(7);
        LineaPendiente l;
        l.articulo = Formato(rs.field(1));
        l.descripcionCorta = Formato(rs.field(2));
        // A line without a quantity adds 0 to its article, while the totals get the field as it
        // was stored.
        l.cantidad = rs.field(3).sinValor() ? 0 : rs.field(3).toDouble();
        l.totales = {std::nullopt, rs.field(3), rs.field(4), rs.field(5), rs.field(6), Variant()};
        ticket.push_back(std::move(l));
    }
    // The map's order becomes the journal's order.
    for (auto& [articulo, v] : articulos)
        d.ventas.push_back(std::move(v));
    return d;
}

Informe InformeDiarioVentas(const PanelCaja& panel, const DiarioVentas& diario)
{
    Informe inf;
    Encabezar(inf, 12, QStringLiteral("Diario de Ventas"), panel);
    inf.linea(QStringLiteral("Articulo            Cant.   Importe"));
    inf.linea(kRegla);
    for (const VentaArticulo& v : diario.ventas) {
        // Rounded twice, first by the quantity format and then to a whole number with halves to
        // even: where the format keeps the decimal, 2.5 prints as 2 and 3.5 as 4.
        const auto cantidad = int32_t(std::nearbyint(ValDoble(Formato(Variant(v.cantidad), FormatoCantidades))));
        const QString importe = Formato(Variant(v.importe), gTipoMoneda);
        // every amount has its line, so that the lines add up to the total
        if (cantidad <= 0 && ValDoble(importe) == 0)
            continue;
        const QString texto = QString::number(cantidad);
        QString izquierda;
        // A seven-digit quantity cuts the description to 17 characters, and 17 + 1 + 7 is 25, the
        // same as the usual 18 + 1 + 6. The 9 columns of the amount then end at 34, where the
        // totals end.
        if (texto.size() >= 7)
            izquierda = v.descripcionCorta.left(std::max(0, 24 - int(texto.size()))) + QStringLiteral(" ") + texto;
        else
            izquierda = v.descripcionCorta.left(18).leftJustified(18) + QStringLiteral(" ") + ADerecha(texto, 6);
        inf.linea(Seguido(izquierda, importe, 9));
    }
    // Tested on the formatted text, so a discount that would show as zero gets no line.
    if (const QString dto = Formato(Variant(diario.descuentoPP), gTipoMoneda); ValDoble(dto) != 0)
        inf.linea(LineaTotal(QStringLiteral("Dto. P.P."), dto, 34));
    inf.linea(LineaTotal(QStringLiteral("Total:"), Formato(Variant(diario.total), gTipoMoneda), 34));
    inf.linea(kRegla);
    return inf;
}

} // namespace cierre
