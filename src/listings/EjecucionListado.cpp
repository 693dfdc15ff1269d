/*
 * Runs a built query and keeps its rows ready for display, gathering sums and column widths as
 * records arrive. The constructor opens the reader and fixes the columns; leer then takes records
 * in batches, and leerRegistro works out the computed columns before it stores anything, so a
 * rejected record leaves no trace. Columns keep one order throughout: the query's fields, below
 * `campos_`, then totals, then statistics. Some field texts are stored in `textos_` and others are
 * made from the raw cells when asked for; MedidaDe decides which, and anotarCampo, texto and
 * anchoTwips must follow the same choice.
 */
#include "listings/EjecucionListado.h"

#include "calculations/CalcularCampo.h"
#include "calculations/TotalDocumento.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "listings/CamposCalculados.h"
#include "listings/CatalogoInformes.h"
#include "listings/ConfiguracionListado.h"
#include "listings/MedidaTextos.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/FormatoJet.h"
#include "platform/db/Lectura.h"
#include "platform/print/Printer.h"
#include "printing/CamposCabecera.h"

#include <algorithm>
#include <cmath>

using db::Variant;

namespace listados {

namespace {

const QString kGuiones = QStringLiteral("---------------");

// Fields that stay on the left whatever their type; the match is exact, case included.
bool EsNumeroALaIzquierda(const QString& nombre)
{
    static const QStringList numeros{QStringLiteral("Numero Gasto"),  QStringLiteral("Numero Pago"),
                                     QStringLiteral("Numero Cobro"),  QStringLiteral("Numero Ingreso"),
                                     QStringLiteral("Numero Recibo"), QStringLiteral("Numero"),
                                     QStringLiteral("Codigo")};
    return numeros.contains(nombre);
}

// The master and name field of a code field shown by its name.
struct Asociado
{
    QString tabla;
    QString campo;
};

// In the ticket table Forma de Pago is not looked up in a master and shows its own value. Names
// are matched exactly.
std::optional<Asociado> AsociadoDe(const QString& nombre, bool tablaTickets)
{
    if (nombre == u"Familia")
        return Asociado{QStringLiteral("Familias"), QStringLiteral("Nombre")};
    if (nombre == u"Tipo Impuesto")
        return Asociado{QStringLiteral("Tipos de Impuestos"), QStringLiteral("Nombre")};
    if (nombre == u"Proveedor" || nombre == u"Proveedor 1" || nombre == u"Proveedor 2" || nombre == u"Proveedor 3")
        return Asociado{QStringLiteral("Proveedores"), QStringLiteral("Razon Social")};
    if (nombre == u"Cliente")
        return Asociado{QStringLiteral("Clientes"), QStringLiteral("Razon Social")};
    if (nombre == u"Dependiente")
        return Asociado{QStringLiteral("Dependientes"), QStringLiteral("Nombre")};
    if (nombre == u"Forma de Pago" && !tablaTickets)
        return Asociado{QStringLiteral("Formas de Pago"), QStringLiteral("Nombre")};
    return std::nullopt;
}

bool ALaIzquierdaPorTipo(const std::optional<db::TipoCampo>& tipo)
{
    // A column whose type is not known is treated like a number, on the right.
    if (!tipo)
        return false;
    switch (*tipo) {
    case db::TipoCampo::Boolean:
    case db::TipoCampo::Text:
    case db::TipoCampo::Memo:
    case db::TipoCampo::Date:
        return true;
    default:
        return false;
    }
}

// The whole number nearest to a number, as the row-3 bounds are read.
double Entero(double v)
{
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(v);
}

// Pads with leading zeros so that sorting as text gives the numeric order: 950 becomes 00000950
// and stands before 00001200, while a plain 950 would stand after 1200.
QString Relleno(const QString& nombre, double valor)
{
    db::ValorFormato v;
    v.tipo = db::ValorFormato::Tipo::Numero;
    v.numero = valor;
    return db::FormatoJet(v, nombre == u"Importe Total Facturas" ? QStringLiteral("000000000.00")
                                                                 : QStringLiteral("00000000"));
}

// The value by which a number, a date or a Yes/No orders its shown texts; nothing for no value.
std::optional<double> Orden(const Variant& v)
{
    switch (v.tipo()) {
    case db::TipoVariant::Empty:
    case db::TipoVariant::Null:
        return std::nullopt;
    case db::TipoVariant::Date:
        return v.toFecha();
    case db::TipoVariant::Boolean:
        // Yes is -1, so it orders below No.
        return v.toBool() ? -1.0 : 0.0;
    default:
        return v.toDouble();
    }
}

} // namespace

namespace {

using Medida = EjecucionListado::Medida;

// Decides how a column's width is found and whether its texts are kept. Guardada stores each text
// as it is made. Extremos keeps only the cells with the lowest and highest value, since a whole
// number is longest at one end: of -120, 7 and 45 the longest is -120. Texto measures the stored
// bytes. Associated names are tested first, because the length of a name says nothing about the
// size of its code.
Medida MedidaDe(const ColumnaEjecucion& c, const std::optional<db::TipoCampo>& tipo, bool nombre)
{
    if (nombre || c.nombre == u"Hora" || !tipo)
        return Medida::Guardada;
    if (c.sumada || c.nombre == u"Codigo Postal" || c.nombre == u"Codigo Postal Banco")
        return Medida::Extremos;
    switch (*tipo) {
    case db::TipoCampo::Text:
    case db::TipoCampo::Memo:
        return Medida::Texto;
    case db::TipoCampo::Boolean:
    case db::TipoCampo::Byte:
    case db::TipoCampo::Integer:
    case db::TipoCampo::Long:
    case db::TipoCampo::Date:
        return Medida::Extremos;
    default:
        return Medida::Guardada; // a fraction in its general form is no longer for being larger
    }
}

} // namespace

EjecucionListado::EjecucionListado(const PeticionListado& p, const ConsultaListado& consulta)
    : p_(p), sqlCuenta_(consulta.sqlCuenta), parametros_(consulta.parametros),
      medida_(std::make_unique<MedidaTextos>(p.fuente))
{
    // Both this flag and the reader must be set before prepararColumnas, which uses them.
    ticketsTabla_ = p_.tabla == u"Cabecera Tickets de Venta";
    lectura_ = std::make_unique<db::Lectura>(*gBD, consulta.sql, consulta.parametros);
    prepararColumnas(consulta);
}

EjecucionListado::~EjecucionListado() = default;

// Fills columns, types and measures in step, so one index below `campos_` fits all three; totals
// and statistics follow with no entry in the other two.
void EjecucionListado::prepararColumnas(const ConsultaListado& consulta)
{
    campos_ = lectura_->numeroCampos();
    for (int i = 0; i < campos_; ++i) {
        ColumnaEjecucion c;
        c.nombre = lectura_->nombreCampo(i);
        const auto tipo = lectura_->tipoCampo(i);
        tipos_.push_back(tipo);
        c.derecha = !ALaIzquierdaPorTipo(tipo) && !EsNumeroALaIzquierda(c.nombre) &&
                    !(p_.asociados && AsociadoDe(c.nombre, ticketsTabla_));
        c.sumada = EsCampoSumado(c.nombre);
        // A ranking marks no order column here; its sort column is `columnaRanking_`, set further
        // down.
        if (c.nombre.compare(p_.orden, Qt::CaseInsensitive) == 0 && !EsRanking(p_.modelo))
            columnaOrden_ = i;
        if (c.nombre == u"Riesgo")
            columnaRiesgo_ = i;
        // In these two reports the column shows the name and the NIF together, which textoCampo
        // recognises by this index.
        if (p_.asociados && ((p_.modelo == 8501 && c.nombre == u"Cliente") ||
                             (p_.modelo == 8601 && c.nombre == u"Proveedor")))
            columnaNif_ = i;
        columnas_.push_back(c);
        MedidaCampo m;
        m.medida = MedidaDe(c, tipo, p_.asociados && (AsociadoDe(c.nombre, ticketsTabla_) || i == columnaNif_));
        // The place of this column's text within the stored block of a row: if only fields 1 and 4
        // are stored, they get 0 and 1.
        if (m.medida == Medida::Guardada)
            m.guardada = guardadas_++;
        medidas_.push_back(m);
    }
    for (const QString& t : consulta.totales)
        columnas_.push_back({t, ColumnaEjecucion::Clase::Total, QString(), true, true});
    for (const QString& e : consulta.estadisticas) {
        const QString tipo = TipoCampoCalculado(e);
        // Only amounts and quantities are summed and set on the right; a date or a column without
        // kind is neither.
        const bool numero = tipo == kImporte || tipo == kCantidad;
        columnas_.push_back({e, ColumnaEjecucion::Clase::Estadistica, tipo, numero, numero});
        if (EsRanking(p_.modelo) && e == ColumnaRanking(p_.modelo))
            columnaRanking_ = int(columnas_.size()) - 1;
    }
    sumas_.assign(columnas_.size(), 0.0);
    // Each width starts from the heading, so a column without rows still fits its title.
    for (const ColumnaEjecucion& c : columnas_)
        anchosCm_.push_back(medida_->mayor(c.nombre, 0));
}

QList<ColumnaLista> EjecucionListado::columnas() const
{
    QList<ColumnaLista> r;
    for (const ColumnaEjecucion& c : columnas_)
        r.append({c.nombre, 0, c.derecha});
    return r;
}

long EjecucionListado::totalRegistros()
{
    // The count runs once, on the first call, and covers the query's records. Those that calcular
    // rejects are included, so it can exceed numeroFilas.
    if (!total_) {
        db::Recordset rs = gBD->openRecordset(sqlCuenta_, db::TipoRecordset::Snapshot, parametros_);
        total_ = rs.field(0).toLong();
        // room for every row at once: a long run then never moves the rows it holds as it grows
        const size_t filas = size_t(std::max<long>(*total_, numeroFilas()));
        lugares_.reserve(filas);
        // Estimates the text size from the rows already held: 100 rows with 4050 bytes give 40 + 1
        // bytes each. With no row held yet it is 0, and only the cells get room.
        const size_t bytesPorFila = filas_ > 0 ? celdas_.bytesTexto() / size_t(filas_) + 1 : 0;
        celdas_.reservar(filas * size_t(campos_), filas * bytesPorFila);
    }
    return *total_;
}

// Reads up to `registros` records, or all the rest when it is negative. Rejected records count
// too, so a batch of 50 may add fewer rows. True means only that the end has not been met: after a
// batch that stops exactly at the last record it still answers true, and the next call finds the
// end.
bool EjecucionListado::leer(long registros)
{
    for (long n = 0; !terminada_ && (registros < 0 || n < registros); ++n)
        if (!leerRegistro())
            terminada_ = true;
    return !terminada_;
}

bool EjecucionListado::leerRegistro()
{
    if (!lectura_->siguiente())
        return false;
    ++leidos_;
    const bool conCalculados = campos_ < int(columnas_.size());
    QStringList textos;
    std::vector<double> valores;
    // Field 0 is the key that Columnas puts first. This step must precede guardar, or a rejected
    // record would stay in the cells. It answers true even so, because false means the end of the
    // data.
    if (conCalculados && !calcular(lectura_->campo(0), textos, valores))
        return true;

    const size_t lugar = lectura_->guardar(celdas_);
    lugares_.push_back(lugar);
    // Stored field texts are appended first and the computed ones after them; texto finds both by
    // this order.
    for (int i = 0; i < campos_; ++i)
        anotarCampo(i, lugar + size_t(i));
    for (size_t k = 0; k < valores.size(); ++k) {
        const int c = campos_ + int(k);
        sumas_[size_t(c)] += valores[k];
        anchosCm_[size_t(c)] = medida_->mayor(textos[qsizetype(k)], anchosCm_[size_t(c)]);
        textos_.append(textos[qsizetype(k)]);
    }
    ++filas_;
    return true;
}

void EjecucionListado::anotarCampo(int columna, size_t celda)
{
    MedidaCampo& m = medidas_[size_t(columna)];
    double& ancho = anchosCm_[size_t(columna)];
    if (m.medida == Medida::Texto) {
        // the text as it was stored is what the list shows: measured from its bytes
        const db::VistaSql v = celdas_.vista(celda);
        // A cell of a text column that is not held as text goes on to the general path below.
        if (v.clase == db::ValorSql::Clase::Texto) {
            ancho = medida_->mayor(v.texto, v.longitud, ancho);
            return;
        }
    }
    const Variant valor = celdas_.variant(celda, tipos_[size_t(columna)]);
    if (columnas_[size_t(columna)].sumada)
        sumas_[size_t(columna)] += ValorFormateado(valor, gTipoMoneda);
    switch (m.medida) {
    case Medida::Texto:
        ancho = medida_->mayor(valor.texto(), ancho);
        return;
    case Medida::Extremos:
        // A cell without a value cannot be an end. The cell's index is kept, not its text, which
        // anchoTwips makes when a width is asked for; on a tie the first cell stays.
        if (const auto orden = Orden(valor)) {
            if (!m.menor || *orden < m.ordenMenor) {
                m.menor = celda;
                m.ordenMenor = *orden;
            }
            if (!m.mayor || *orden > m.ordenMayor) {
                m.mayor = celda;
                m.ordenMayor = *orden;
            }
        }
        return;
    case Medida::Guardada: {
        const QString texto = textoCampo(columna, valor);
        ancho = medida_->mayor(texto, ancho);
        textos_.append(texto);
        return;
    }
    }
}

// For an Extremos column the texts of both end cells are made and measured now, so the width
// follows the rows read so far. For the other fields both ends are empty and `ancho` already holds
// the maximum. A column out of range gives 0.
double EjecucionListado::anchoTwips(int columna) const
{
    if (columna < 0 || columna >= int(anchosCm_.size()))
        return 0;
    double ancho = anchosCm_[size_t(columna)];
    if (columna < campos_)
        for (const auto& extremo : {medidas_[size_t(columna)].menor, medidas_[size_t(columna)].mayor})
            if (extremo)
                ancho = medida_->mayor(textoCampo(columna, celdas_.variant(*extremo, tipos_[size_t(columna)])), ancho);
    return print::kTwipsPorCm * (ancho + kMargenAnchoCm);
}

// The computed columns of the current record, in order, with the number each adds to its sum; false when the
// record fails the selection on a computed column or the risk test, and so is not listed.
bool EjecucionListado::calcular(const Variant& clave, QStringList& textos, std::vector<double>& valores)
{
    for (size_t i = size_t(campos_); i < columnas_.size(); ++i) {
        const ColumnaEjecucion& c = columnas_[i];
        double valor = 0;
        QString texto;
        if (c.clase == ColumnaEjecucion::Clase::Total) {
            // no total of a document holds its withholding percentage: the column shows 0, as the withholding does
            if (c.nombre != u"% Retencion")
                valor = ValDoble(TotalDocumento(clave.toLong(), p_.tabla2, QString(), c.nombre));
            texto = Formato(Variant(valor), gTipoMoneda);
        } else {
            texto = CalcularCampo(p_.tabla, clave, c.nombre);
            valor = ValDoble(texto);
            // Only the text takes the money format; `valor` stays as read, for the sum and the
            // tests below.
            if (c.tipo == kImporte)
                texto = Formato(Variant(valor), gTipoMoneda);
            if (int(i) == columnaRanking_)
                texto = Relleno(c.nombre, valor);
            // Read back from the text, so in a ranking by quantity the sum uses the padded number
            // that is shown.
            if (c.tipo == kCantidad)
                valor = ValDoble(texto);
        }
        // The first column that fails ends the record, and the columns after it are not worked
        // out.
        if (!cumpleFila3(c, valor, texto))
            return false;
        // Strictly greater: with a risk of 500, a balance of 500.01 is listed and one of 500 is
        // not. The test takes place only when both columns are in the listing.
        if ((p_.modelo == 8202 || p_.modelo == 8302) && c.nombre == u"Saldo Actual" && columnaRiesgo_ >= 0 &&
            !(valor > ValorFormateado(lectura_->campo(columnaRiesgo_), gTipoMoneda)))
            return false;
        textos << texto;
        // The 0 keeps `valores` as long as `textos`, since leerRegistro walks both with one index.
        valores.push_back(c.sumada ? valor : 0.0);
    }
    return true;
}

bool EjecucionListado::cumpleFila3(const ColumnaEjecucion& c, double valor, const QString& texto) const
{
    const FilaSeleccion& f = p_.filas[3];
    // A row 3 set on a column that is not chosen rejects nothing.
    if (!f.activa || f.campo != c.nombre)
        return true;
    const QString tipo = c.clase == ColumnaEjecucion::Clase::Total ? kImporte : c.tipo;
    if (tipo == kImporte || tipo == kCantidad) {
        // Bounds are rounded to whole numbers but an amount is not: from 10.4 to 20 means 10 to
        // 20, so 10.2 passes and 20.3 fails. A quantity is rounded as well, so 20.3 counts as 20
        // and passes.
        const double v = tipo == kImporte ? valor : Entero(ValDoble(texto));
        return Entero(ValDoble(f.desde)) <= v && v <= Entero(ValDoble(f.hasta));
    }
    if (tipo == kFecha) {
        const double dia = ValFecha(texto).toFecha();
        // Both end dates belong to the range, as with the BETWEEN of rows 0 to 2.
        return !(dia < ValFecha(f.desde).toFecha() || dia > ValFecha(f.hasta).toFecha());
    }
    return true; // a column without kind (the tickets of an invoice) is not bounded
}

// Measuring, storing and showing a field share this one method, so the widths match what texto
// returns. The order of the cases counts: a summed field is money before anything else, and
// associated names come before the plain formats.
QString EjecucionListado::textoCampo(int columna, const Variant& valor) const
{
    const ColumnaEjecucion& c = columnas_[size_t(columna)];
    if (c.sumada)
        return Formato(valor, gTipoMoneda);
    if (p_.asociados) {
        // Must come before AsociadoDe, which also matches Cliente and Proveedor and would return
        // the name without the NIF.
        if (columna == columnaNif_) {
            const QString tabla = c.nombre == u"Cliente" ? QStringLiteral("Clientes") : QStringLiteral("Proveedores");
            return TextoCodigo(tabla, valor, QStringLiteral("Razon Social"), false, true) + QStringLiteral(".NIF:") +
                   TextoCodigo(tabla, valor, QStringLiteral("NIF"), false, false);
        }
        if (const auto a = AsociadoDe(c.nombre, ticketsTabla_))
            return TextoCodigo(a->tabla, valor, a->campo, true, true);
    }
    if (c.nombre == u"Codigo Postal" || c.nombre == u"Codigo Postal Banco")
        return Formato(valor, FormatoCodigo);
    if (c.nombre == u"Hora")
        return tpv::HoraLarga(valor);
    return Formato(valor);
}

QString EjecucionListado::texto(int fila, int columna) const
{
    if (fila < 0 || fila >= numeroFilas() || columna < 0 || columna >= int(columnas_.size()))
        return QString();
    // Each row owns a block in `textos_`: its stored field texts, then its computed ones. With 5
    // fields, 2 of them stored, and 3 computed columns, a block has 5 texts; row 2 starts at 10,
    // and its column 6, the second computed one, is at 10 + 2 + 6 - 5 = 13.
    const qsizetype porFila = guardadas_ + qsizetype(columnas_.size()) - campos_;
    const qsizetype primera = qsizetype(fila) * porFila;
    if (columna >= campos_)
        return textos_.value(primera + guardadas_ + columna - campos_);
    const MedidaCampo& m = medidas_[size_t(columna)];
    if (m.medida == Medida::Guardada)
        return textos_.value(primera + m.guardada);
    // Nothing is stored for this column, so its text is made anew from the raw cell on each call.
    return textoCampo(columna, celdas_.variant(lugares_[size_t(fila)] + size_t(columna), tipos_[size_t(columna)]));
}

QString EjecucionListado::textoListados() const
{
    return NombreListado(p_.tabla, p_.tabla2) + QStringLiteral(" listados: ") + QString::number(numeroFilas());
}

// Gives two rows, dashes and then sums, with empty texts where a column is not summed so that they
// line up with columnas(). Without a summed column there are no rows. The request's `sumas` is not
// consulted here.
QList<QStringList> EjecucionListado::filasSumas() const
{
    QStringList guiones, sumas;
    bool alguna = false;
    for (size_t i = 0; i < columnas_.size(); ++i) {
        const ColumnaEjecucion& c = columnas_[i];
        if (!c.sumada) {
            guiones << QString();
            sumas << QString();
            continue;
        }
        alguna = true;
        guiones << kGuiones;
        // A sum is shown as money unless the column's kind is a quantity.
        const bool cantidad = TipoCampoCalculado(c.nombre) == kCantidad;
        sumas << Formato(Variant(sumas_[i]), cantidad ? int(FormatoCantidades) : int(gTipoMoneda));
    }
    if (!alguna)
        return {};
    return {guiones, sumas};
}

} // namespace listados
