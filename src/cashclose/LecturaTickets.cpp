#include "cashclose/LecturaTickets.h"

#include "calculations/ApoyoCalculos.h"
#include "common/BusquedaRegistros.h"
#include "platform/db/DbError.h"

#include <utility>

namespace cierre {

namespace {

// The headers with the sum of quantity × cost of each one's lines, in "Numero" order; the lines in "Numero" and
// "Linea" order, with the fields the totals take. %1 is the condition of each.
const char* const kCabeceras =
    "SELECT C.*, (SELECT SUM(M.[Cantidad]*M.[Coste]) FROM [Lineas Tickets de Venta] AS M WHERE M.[Numero]=C.[Numero]) "
    "FROM [Cabecera Tickets de Venta] AS C WHERE %1 ORDER BY C.[Numero]";
const char* const kLineas = "SELECT [Numero], [Articulo], [Cantidad], [Precio], [Descuento], [IVA], [RE] FROM [Lineas "
                            "Tickets de Venta] WHERE %1 ORDER BY [Numero], [Linea]";
const ColumnasLinea kColumnasLineas{1, 2, 3, 4, 5, 6};

// The lines of ticket `numero` as the totals take them: those of the reading `lineas` (of kLineas, on its current
// row or past its end) up to the first of a later ticket, where it is left; lines of earlier tickets (whose header
// was not read, or was deleted) are passed over.
std::vector<LineaTotales> LineasDe(db::Lectura& lineas, bool& hayLinea, int32_t numero)
{
    std::vector<LineaTotales> r;
    for (; hayLinea; hayLinea = lineas.siguiente()) {
        const int32_t suyo = lineas.campo(0).toLong();
        if (suyo > numero)
            break;
        if (suyo < numero)
            continue;
        r.push_back(LineaLeida(lineas, kColumnasLineas));
    }
    return r;
}

} // namespace

PosicionesTicket::PosicionesTicket(const db::Lectura& l)
{
    auto lugar = [&l](const char* nombre) { return calculos::PosicionCampo(l, QString::fromLatin1(nombre)); };
    auto obligado = [&](const char* nombre) {
        const int i = lugar(nombre);
        if (i < 0)
            db::Lanzar(db::ErrCampoNoExiste, QString::fromLatin1(nombre));
        return i;
    };
    numero = obligado("Numero");
    formaPago = obligado("Forma de Pago");
    entrega = obligado("Entrega");
    cliente = obligado("Cliente");
    descuentoPP = obligado("Descuento PP");
    facturado = obligado("Facturado");
    documento = obligado("Documento");
    fecha = lugar("Fecha");
    hora = lugar("Hora");
    aplazado = lugar("Aplazado");
    gastos = lugar("Gastos");
    portes = lugar("Portes");
    coste = l.numeroCampos() - 1;
}

void LeerTickets(const QString& condicionCabeceras, const QString& condicionLineas,
                 const std::vector<db::Variant>& parametros, const CadaTicket& cadaTicket)
{
    db::Database& bd = busqueda::detalle::Empresa();
    db::Lectura cabeceras(bd, QString::fromLatin1(kCabeceras).arg(condicionCabeceras), parametros);
    db::Lectura lineas(bd, QString::fromLatin1(kLineas).arg(condicionLineas), parametros);
    const PosicionesTicket p(cabeceras);
    bool hayLinea = lineas.siguiente();
    while (cabeceras.siguiente()) {
        const int32_t numero = cabeceras.campo(p.numero).toLong();
        if (!cadaTicket(cabeceras, p, LineasDe(lineas, hayLinea, numero)))
            return;
    }
}

TicketListado CifrasLeidas(const db::Lectura& cabeceras, const PosicionesTicket& p, std::vector<LineaTotales> lineas)
{
    DocumentoTotales doc;
    doc.tipo = QStringLiteral("Tickets de Venta");
    doc.numero = cabeceras.campo(p.numero).toLong();
    doc.descuentoPP = cabeceras.campo(p.descuentoPP);
    if (p.gastos >= 0)
        doc.gastos = cabeceras.campo(p.gastos);
    if (p.portes >= 0)
        doc.portes = cabeceras.campo(p.portes);
    doc.lineas = std::move(lineas);
    const CabeceraTicket cabecera{cabeceras.campo(p.numero), cabeceras.campo(p.formaPago), cabeceras.campo(p.entrega),
                                  cabeceras.campo(p.cliente)};
    return CifrasTicket(cabecera, TotalesComoSeGuardara(doc), cabeceras.campo(p.coste));
}

} // namespace cierre
