#include "printing/CamposPie.h"

#include "calculations/CalcularCampo.h"
#include "calculations/TotalDocumento.h"
#include "calculations/TotalesDocumento.h"
#include "common/BusquedaRegistros.h"
#include "common/FiltroTeclas.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "printing/CamposCabecera.h"
#include "printing/ImpresionFormato.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>

namespace impresion {

namespace {

int Moneda()
{
    return gTipoMoneda;
}

// The footer names of the document totals and the concept of TotalDocumento each one prints.
std::optional<QString> ConceptoTotal(const QString& campo)
{
    static const std::array<std::pair<const char16_t*, const char16_t*>, 12> conceptos = {{
        {u"Suma", u"Suma"},
        {u"Suma Bruto", u"Suma Bruto"},
        {u"Dtos. Lineales", u"Dtos. Lineales"},
        {u"Importe Dto. PP.", u"Importe Dto. PP"},
        {u"Suma Neto", u"Suma Neto"},
        {u"Total IVA", u"Importe IVA"},
        {u"Total RE", u"Importe RE"},
        {u"Gastos", u"Gastos"},
        {u"Portes", u"Portes"},
        {u"Total", u"Total"},
        {u"Total Base Imponible", u"Base Imponible"},
        {u"Exento", u"Exento"},
    }};
    for (const auto& [nombre, concepto] : conceptos)
        if (campo == QStringView(nombre))
            return QString::fromUtf16(concepto);
    return std::nullopt;
}

// The customer fields that a ticket footer knows; the printer-of-the-system copy knows them all.
const QStringList kClienteTicket = {QStringLiteral("Razon Social Cliente"), QStringLiteral("Titular Cliente"),
                                    QStringLiteral("Domicilio Cliente"),    QStringLiteral("Poblacion Cliente"),
                                    QStringLiteral("Telefono 1 Cliente"),   QStringLiteral("NIF Cliente"),
                                    QStringLiteral("Zona Cliente")};

// The five figures of a row of the tax table: its base, its IVA and the RE its lines carry (0 when the row is
// empty).
struct Familia
{
    const char16_t* prefijo;
    double (*valor)(const FilaImpuestos&);
    bool importe;               // money type; a rate prints without a type
    bool enTicket;              // row 1 is known to the ticket copy
    float FilaImpuestos::*tasa; // the rate the figure is of, for a row that sums several
};
const Familia kFamilias[] = {
    {u"Base Imponible ", [](const FilaImpuestos& f) { return f.base; }, true, false, nullptr},
    {u"IVA ", [](const FilaImpuestos& f) { return double(f.porcentajeIVA); }, false, true,
     &FilaImpuestos::porcentajeIVA},
    {u"Importe IVA ", [](const FilaImpuestos& f) { return f.cuotaIVA; }, true, true, nullptr},
    {u"RE ", [](const FilaImpuestos& f) { return double(f.porcentajeRE); }, false, false, &FilaImpuestos::porcentajeRE},
    {u"Importe RE ", [](const FilaImpuestos& f) { return f.cuotaRE; }, true, false, nullptr},
};

// The figure and the row (from 1) a footer name of the tax table stands for, as the copy of `ticket` knows them.
std::optional<std::pair<const Familia*, int>> FiguraDeTabla(const QString& campo, bool ticket)
{
    for (const Familia& f : kFamilias) {
        const QStringView prefijo(f.prefijo);
        if (!campo.startsWith(prefijo))
            continue;
        const QStringView numero = QStringView(campo).mid(prefijo.size());
        bool esNumero = !numero.isEmpty();
        for (QChar c : numero)
            esNumero = esNumero && c.isDigit();
        const int n = esNumero ? numero.toInt() : 0;
        if (n < 1 || (ticket && !(f.enTicket && n == 1)))
            continue;
        return std::pair(&f, n);
    }
    return std::nullopt;
}

// Row n (from 1) of the tax table on a footer of `plazas` places: the page's row n, or on the last place the rows
// from there on summed, their rate kept where they share it; `varias` says where they do not.
FilaImpuestos FilaEnPlaza(const std::vector<FilaImpuestos>& filas, int n, int plazas, const Familia& f, bool& varias)
{
    varias = false;
    if (n > int(filas.size()))
        return FilaImpuestos{};
    if (n < plazas || int(filas.size()) <= plazas)
        return filas[size_t(n - 1)];
    FilaImpuestos suma = filas[size_t(n - 1)];
    for (size_t i = size_t(n); i < filas.size(); ++i) {
        suma.base += filas[i].base;
        suma.cuotaIVA += filas[i].cuotaIVA;
        suma.cuotaRE += filas[i].cuotaRE;
        varias = varias || (f.tasa && filas[i].*f.tasa != suma.*f.tasa);
    }
    return suma;
}

} // namespace

CamposPie::CamposPie(const FormatoDocumento& formato, int32_t numero, const db::Recordset* cabecera,
                     const TotalesDocumento& totales, const std::vector<tpv::FilaFormato>& pie)
    : formato_(formato), numero_(numero), cabecera_(cabecera), totales_(totales)
{
    for (const tpv::FilaFormato& e : pie)
        if (const auto figura = FiguraDeTabla(e.campo, formato_.ticket))
            plazas_ = std::max(plazas_, figura->second);
}

QString CamposPie::Total(const QString& concepto)
{
    QString texto;
    tpv::Saltar([&] { texto = TextoConcepto(Totales(), concepto); });
    return texto;
}

std::optional<QString> CamposPie::Tramo(const QString& campo)
{
    const auto figura = FiguraDeTabla(campo, formato_.ticket);
    if (!figura)
        return std::nullopt;
    const auto& [familia, n] = *figura;
    bool varias = false;
    const FilaImpuestos fila = FilaEnPlaza(Totales().pie.filas, n, plazas_, *familia, varias);
    if (varias)
        return QStringLiteral("Varios");
    const double valor = familia->valor(fila);
    // a rate keeps the digits it has (5,2), as a Single shows them
    return familia->importe ? Formato(db::Variant(valor), Moneda()) : Formato(db::Variant(float(valor)));
}

QString CamposPie::Cabecera(const QString& columna, std::optional<int> tipo) const
{
    return cabecera_ && cabecera_->fieldExists(columna) ? tpv::CampoFormateado(cabecera_, columna, tipo) : QString();
}

std::optional<QString> CamposPie::Cliente(const QString& campo) const
{
    if (formato_.ticket && !kClienteTicket.contains(campo))
        return std::nullopt;
    const QString cliente = Cabecera(QStringLiteral("Cliente"));
    if (campo == u"Zona Cliente") {
        // A customer without a zone (or no customer) prints nothing rather than a zone that does not exist.
        const QString zona = tpv::TextoCodigo(QStringLiteral("Clientes"), cliente, QStringLiteral("Zona"));
        return zona.isEmpty() ? QString()
                              : tpv::TextoCodigo(QStringLiteral("Zonas"), zona, QStringLiteral("Nombre"), true, true);
    }
    return tpv::CampoCliente(cliente, campo, false);
}

QString CamposPie::Cambio(int tipo)
{
    if (!cabecera_ || !cabecera_->fieldExists(QStringLiteral("Entrega")))
        return QString();
    QString texto;
    tpv::Saltar([&] {
        const float entrega = cabecera_->field(QStringLiteral("Entrega")).toSingle();
        texto = Formato(db::Variant(CambioEntrega(entrega, Total(QStringLiteral("Total")), tipo)), tipo);
        if (ValSimple(texto) < 0)
            texto = Formato(db::Variant(int32_t(0)), Moneda());
    });
    return texto;
}

QString CamposPie::ColumnaTotalPV(const QString& columna) const
{
    const QString t =
        TextoCodigo(QStringLiteral("Cabecera ") + formato_.fichero, db::Variant(numero_), columna, false, false);
    return db::Variant(ValSimple(t)).toString();
}

QString CamposPie::Texto(const tpv::FilaFormato& e)
{
    const QString& c = e.campo;
    const bool pagina = !formato_.ticket;
    if (c == u"Texto Fijo")
        return Formato(e.texto);
    if (const auto concepto = ConceptoTotal(c)) {
        const QString t = Total(*concepto);
        // a ticket with nothing exempt prints no exempt amount, as a page leaves it blank
        if (formato_.ticket && c == u"Exento" && EsImporte(t) && ValSimple(t) == 0)
            return QString();
        return t;
    }
    if (const auto tramo = Tramo(c))
        return *tramo;
    if (c == u"% Dto. PP.")
        return Cabecera(QStringLiteral("Descuento PP"), FormatoDescuento);
    if (c == u"Total Dual")
        return tpv::TextoDual(Total(QStringLiteral("Total")));
    if (c == u"Total Cantidad" || c == u"Numero Lineas") {
        QString t;
        tpv::Saltar(
            [&] { t = CalcularCampo(QStringLiteral("Cabecera ") + formato_.fichero, db::Variant(numero_), c); });
        return t;
    }
    if (c == u"Entrega")
        return Cabecera(QStringLiteral("Entrega"), FormatoTotalDocumento);
    if (c == u"Entrega Dual")
        return tpv::TextoDual(Cabecera(QStringLiteral("Entrega"), Moneda()));
    if (c == u"Cambio")
        return Cambio(FormatoTotalDocumento);
    if (c == u"Cambio Dual")
        return tpv::TextoDual(Cambio(Moneda()));
    if (pagina && (c == u"Retencion" || c == u"% Retencion"))
        return Cabecera(QStringLiteral("Retencion"), FormatoDescuento);
    if (pagina && c == u"Importe Retencion")
        return Total(QStringLiteral("Importe Retencion"));
    if (pagina && c == u"Total PV")
        return ColumnaTotalPV(QStringLiteral("TotalPV"));
    if (pagina && c == u"Total BV")
        return ColumnaTotalPV(QStringLiteral("TotalBV"));
    if (c == u"Nombre Forma de Pago") {
        // A ticket holds "Efectivo" or "Tarjeta" there, which is no payment-method code.
        const db::Variant forma = cabecera_ && cabecera_->fieldExists(QStringLiteral("Forma de Pago"))
                                      ? cabecera_->field(QStringLiteral("Forma de Pago"))
                                      : db::Variant();
        QString t;
        tpv::Saltar([&] {
            (void)forma.toDouble(); // a text that is no number is no code: nothing is sought
            t = tpv::TextoCodigo(QStringLiteral("Formas de Pago"), Formato(forma), QStringLiteral("Nombre"));
        });
        return t;
    }
    if (const auto cliente = Cliente(c))
        return *cliente;
    // Any other name is a column of the header record, read from the record itself.
    return Cabecera(c);
}

} // namespace impresion
