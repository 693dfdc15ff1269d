#include "cashclose/LecturaTickets.h"

#include "calculations/ApoyoCalculos.h"
#include "common/BusquedaRegistros.h"
#include "platform/db/DbError.h"

#include <utility>

namespace cierre {

namespace {

// The headers with the sum of quantity × cost of each one's lines, in "Numero" order; the lines of those headers
// alone, in "Numero" and "Linea" order, with the fields the totals take, each header sought by its key as the
// lines are read, so that nothing is read of the lines of the headers left out. %1 is the condition on the headers.
const char* const kCabeceras =
    "SELECT C.*, (SELECT SUM(M.[Cantidad]*M.[Coste]) FROM [Lineas Tickets de Venta] AS M WHERE M.[Numero]=C.[Numero]) "
    "FROM [Cabecera Tickets de Venta] AS C WHERE %1 ORDER BY C.[Numero]";
const char* const kLineas =
    "SELECT L.[Numero], L.[Articulo], L.[Cantidad], L.[Precio], L.[Descuento], L.[IVA], L.[RE] FROM [Cabecera Tickets "
    "de Venta] AS C INNER JOIN [Lineas Tickets de Venta] AS L ON L.[Numero]=C.[Numero] WHERE %1 ORDER BY C.[Numero], "
    "L.[Linea]";
const ColumnasLinea kColumnasLineas{1, 2, 3, 4, 5, 6};

// The lines of ticket `numero` as the totals take them: those of the reading `lineas` (of kLineas, on its current
// row or past its end) up to the first of a later ticket, where it is left; lines of earlier tickets are passed
// over.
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

std::size_t LeerTickets(const QString& condicion, const std::vector<db::Variant>& parametros,
                        const CadaTicket& cadaTicket)
{
    db::Database& bd = busqueda::detalle::Empresa();
    db::Lectura cabeceras(bd, QString::fromLatin1(kCabeceras).arg(condicion), parametros);
    db::Lectura lineas(bd, QString::fromLatin1(kLineas).arg(condicion), parametros);
    const PosicionesTicket p(cabeceras);
    // The headers' reading runs first and holds the file while the lines are read: no other copy commits between
    // the two, so that a ticket saved meanwhile is read whole or not at all.
    if (!cabeceras.siguiente())
        return 0;
    bool hayLinea = lineas.siguiente();
    std::size_t leidos = 0;
    do {
        ++leidos;
        const int32_t numero = cabeceras.campo(p.numero).toLong();
        if (!cadaTicket(cabeceras, p, LineasDe(lineas, hayLinea, numero)))
            break;
    } while (cabeceras.siguiente());
    return leidos;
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
