/*
 * Builds the descriptors that tell the generic record form how to show each treasury table, and
 * holds the two BIC actions and the BIC list reading that run outside that form's own flow. A
 * descriptor function first settles the words, key field and toolbar for its kind, then appends
 * the boxes, then the rules: required boxes, last box and the values proposed for a new record.
 * The boxes are known by number from there on, so required boxes, account parts, postal code
 * target and proposed values all have to name numbers that were appended. The BIC functions take
 * the controller that runs such a descriptor and reuse its word list for their messages.
 */
#include "treasury/FichasTesoreria.h"

#include "common/AbrirEmpresa.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/os/Reloj.h"
#include "records/ControladorFicha.h"
#include "records/TextosFicha.h"

#include <QDate>

namespace tesoreria {

using fichas::AlSalir;
using fichas::CampoFicha;
using fichas::DescriptorFicha;
using fichas::Filtro;

namespace {

// Both the texts shown in the state list and the values stored in "Estado", since the selector
// uses one list for entries and codes. Changing the wording would stop rows already stored from
// matching.
const QString kPagado = QStringLiteral("Pagado");
const QString kPendiente = QStringLiteral("Pendiente");

// Gives today as text, because boxes are filled with text and not with dates.
QString Hoy()
{
    return Formato(db::Variant(os::Hoy()));
}

// A box of the window with its conversion, key filter and rule on leaving it.
CampoFicha NuevoCampo(int indice, const QString& campo, const QString& titulo, int limite,
                      fichas::Conversion conversion = fichas::ConvTexto(), Filtro filtro = Filtro::Ninguno,
                      AlSalir alSalir = AlSalir::Nada)
{
    // Starts from the plain box and overrides only the three behaviours, so whatever fichas::Caja
    // sets by default still holds for every box made here.
    CampoFicha c = fichas::Caja(indice, campo, titulo, limite);
    c.conversion = std::move(conversion);
    c.filtro = filtro;
    c.alSalir = alSalir;
    return c;
}

CampoFicha Caja(int indice, const char* campo, const char* titulo, int limite)
{
    return fichas::Caja(indice, QString::fromUtf8(campo), QString::fromUtf8(titulo), limite);
}

// The limit of 10 is the length of a full dd/mm/yyyy date. Conversion and leaving rule go
// together: both treat the text as a date.
CampoFicha Fecha(int indice, const char* campo, const char* titulo)
{
    return NuevoCampo(indice, QString::fromUtf8(campo), QString::fromUtf8(titulo), 10, fichas::ConvFecha(),
                      Filtro::Ninguno, AlSalir::Fecha);
}

// The amount is box 1 in the receipts, payments, income and expenses windows alike, so a change
// here reaches all of them.
CampoFicha Importe()
{
    CampoFicha c = NuevoCampo(1, QStringLiteral("Importe"), QStringLiteral("Importe:"), 14, fichas::ConvMoneda(),
                              Filtro::DecimalNegativos, AlSalir::Importe);
    c.derecha = true;
    return c;
}

// The toolbar of the treasury windows: the master windows' bar with the print button before help.
QStringList BarraTesoreria()
{
    // The position of "ayuda" is looked up again for the second insertion because the first one
    // moved it: "ayuda" becomes "imprimir", "ayuda" and then "imprimir", an empty entry, "ayuda".
    // The standard bar must contain "ayuda", otherwise indexOf gives -1, which is no valid place
    // to insert.
    QStringList barra = fichas::BarraEstandar();
    barra.insert(barra.indexOf(QStringLiteral("ayuda")), QStringLiteral("imprimir"));
    barra.insert(barra.indexOf(QStringLiteral("ayuda")), QString());
    return barra;
}

// What every treasury window of a kind shares: the words of its noun, the key field, its toolbar and the
// second order's tooltip and hint ("vencimiento", "fecha").
DescriptorFicha Tesoreria(const QString& tabla, const QString& sustantivo, const QString& campoNumero, int contexto,
                          const QString& segundoOrden)
{
    DescriptorFicha d = fichas::NuevoDescriptor(tabla, sustantivo, false, contexto);
    // Entry 9 of the word list carries the name of the key field; the BIC descriptor sets the same
    // entry to "NRBE".
    d.textos[9] = campoNumero;
    d.codigosNoBorrables.clear();
    d.barra = BarraTesoreria();
    d.ayudas.insert(QStringLiteral("orden codigo"), QStringLiteral("Orden por número (Ctrl+O)"));
    d.ordenNombre = segundoOrden;
    return d;
}

// The descriptor of a kind the window does not know: the table of that name and no words.
DescriptorFicha SinTipo(const QString& nombreDocumento)
{
    // Skips NuevoDescriptor, so apart from the table name and the toolbar everything keeps the
    // defaults of an empty descriptor.
    DescriptorFicha d;
    d.textos[0] = nombreDocumento;
    d.barra = BarraTesoreria();
    return d;
}

} // namespace

// The comparison is exact, including capitals and accents. The name doubles as the table name, so
// the result can be used directly to open the table.
std::optional<TipoReciboPago> TipoRecibosPagos(const QString& nombreDocumento)
{
    const QString numeroPago = QStringLiteral("Numero Pago");
    const QString razonSocial = QStringLiteral("Razon Social");
    if (nombreDocumento == QLatin1String("Recibos de Clientes"))
        return TipoReciboPago{nombreDocumento,
                              QStringLiteral("recibo "),
                              QStringLiteral("Numero Recibo"),
                              QStringLiteral("Clientes"),
                              QStringLiteral("Cliente"),
                              razonSocial,
                              true,
                              6002};
    if (nombreDocumento == QLatin1String("Pagos a Proveedores"))
        return TipoReciboPago{nombreDocumento,
                              QStringLiteral("pago "),
                              numeroPago,
                              QStringLiteral("Proveedores"),
                              QStringLiteral("Proveedor"),
                              razonSocial,
                              true,
                              6005};
    // Staff differ from the other two kinds in two ways: the party's name is in "Nombre" and not
    // "Razon Social", and there are no invoice and order boxes.
    if (nombreDocumento == QLatin1String("Pagos a Dependientes"))
        return TipoReciboPago{nombreDocumento,
                              QStringLiteral("pago "),
                              numeroPago,
                              QStringLiteral("Dependientes"),
                              QStringLiteral("Dependiente"),
                              QStringLiteral("Nombre"),
                              false,
                              6007};
    return std::nullopt;
}

// Works from two values: `tipo` decides whether real words exist, while `t` always holds something
// to build boxes from. For an unknown kind the key and party boxes therefore get an empty field
// name and the bare caption ":".
DescriptorFicha DescriptorRecibosPagos(const QString& nombreDocumento)
{
    const auto tipo = TipoRecibosPagos(nombreDocumento);
    // an unknown kind keeps the boxes of receipts, so that the window can be laid out before its kind is known
    const TipoReciboPago t =
        tipo.value_or(TipoReciboPago{nombreDocumento, QString(), QString(), QString(), QString(), QString(), true, 0});
    DescriptorFicha d =
        tipo ? Tesoreria(t.tabla, t.sustantivo, t.campoNumero, t.contextoAyuda, QStringLiteral("vencimiento"))
             : SinTipo(nombreDocumento);
    auto& c = d.campos;
    // The first argument is the box number, not its place in the list: the order of appending is
    // independent of it, as box 48 going in before box 18 shows.
    c << fichas::CajaEntera(0, t.campoNumero, t.campoNumero + u':', 6) << Importe()
      << fichas::CajaEntera(3, t.campoParte, t.campoParte + u':', 6)
      << Fecha(5, "Fecha Libramiento", "Fec. Libramiento:") << Fecha(6, "Vencimiento", "Vencimiento:")
      << Caja(7, "Lugar Libramiento", "Lugar Libramiento:", 40);
    if (t.conFactura) {
        c << fichas::CajaEntera(8, QStringLiteral("Factura"), QStringLiteral("Factura:"), 6)
          << NuevoCampo(9, QStringLiteral("Orden"), QStringLiteral("Orden:"), 2, fichas::ConvEntero(), Filtro::Entero);
    }
    CampoFicha postal = NuevoCampo(14, QStringLiteral("Codigo Postal Banco"), QStringLiteral("Cod. Postal:"), 5,
                                   fichas::ConvCodigoPostal(), Filtro::Entero, AlSalir::Provincia);
    // Box 16 is "Provincia Banco", the target of the rule that runs on leaving the postal code.
    // Renumbering that box means changing this too.
    postal.destino = 16;
    postal.derecha = true;
    // Only the first four characters of the IBAN are held here; the rest is in boxes 18 to 21. For
    // a Spanish account the lengths add up to 4 + 4 + 4 + 2 + 10 = 24, the full IBAN.
    CampoFicha iban = Caja(48, "IBAN", "IBAN:", 4);
    iban.conversion = fichas::ConvTal();
    c << Caja(10, "Descripcion", "Descripción:", 40) << Caja(11, "Clausulas", "Claúsulas:", 40)
      << Caja(12, "Banco", "Banco:", 40) << Caja(13, "Domicilio Banco", "Domicilio:", 40) << postal
      << Caja(15, "Poblacion Banco", "Población:", 40) << Caja(16, "Provincia Banco", "Provincia:", 25)
      << Caja(17, "Pais Banco", "País:", 25) << Caja(22, "Observaciones", "Observaciones:", 0) << iban
      << Caja(18, "Entidad", "Entidad:", 4) << Caja(19, "Sucursal", "Sucursal:", 4) << Caja(20, "DC", "D.C:", 2)
      << Caja(21, "Cuenta", "Cuenta:", 10);

    fichas::SelectorFicha estado;
    estado.control = QStringLiteral("comEstado");
    estado.campo = QStringLiteral("Estado");
    estado.titulo = QStringLiteral("Estado:");
    // The order matters: the proposed state below is chosen by position, 0 for "Pagado" and 1 for
    // "Pendiente".
    estado.entradas = {kPagado, kPendiente};
    estado.codigos = estado.entradas;
    d.selectores = {estado};

    fichas::CodigoRelacionado parte;
    // Ties box 3, the party's code, to the party's table: the code is sought in "Codigo" and the
    // name comes from the field that the kind gives.
    parte.indice = 3;
    parte.tabla = t.tablaParte;
    parte.campoNombre = t.campoNombreParte;
    parte.campo1 = QStringLiteral("Codigo");
    parte.campo2 = t.campoNombreParte;
    parte.pista = QStringLiteral("  F4 Buscar ") + t.campoParte + u' ';
    parte.ayudaBoton = QStringLiteral("Busca un cliente");
    d.relacionados = {parte};

    d.requeridos = {6};
    // The last box is 22, not the highest number: the IBAN box is 48.
    d.ultimo = 22;
    // IBAN, entity, branch, control digits and account, in that order; the numbers must match the
    // boxes appended above.
    d.cuenta = fichas::CuentaFicha{48, 18, 19, 20, 21};
    // what was paid of what: another copy's receipt window, the invoice's save sharing out its total or a remittance
    // may write the one while the clerk changes the other, and the row would then say what nobody saw
    d.camposUnidos = {{QStringLiteral("Importe"), QStringLiteral("Estado")}};
    // Runs for each new record and not when the descriptor is built, so the date and the company's
    // state are those of that moment, even in a window left open overnight. With "Pendiente" as
    // the company's state, indexOf gives 1; a text in neither entry gives -1, which becomes 0.
    d.predeterminados = [](fichas::VistaFicha& v) {
        v.ponerTexto(5, Hoy());
        v.ponerTexto(6, Hoy());
        // a company without a default state of its own keeps the list's first entry
        const int entrada = static_cast<int>(QStringList{kPagado, kPendiente}.indexOf(gEstadoEmpresa));
        v.ponerSeleccion(QStringLiteral("comEstado"), entrada < 0 ? 0 : entrada);
    };
    return d;
}

// An empty noun is the sign of an unknown kind: it is set only in the two branches below and
// decides which base descriptor is used.
DescriptorFicha DescriptorIngresosGastos(const QString& nombreDocumento)
{
    QString sustantivo;
    QString campoNumero;
    int contexto = 0;
    if (nombreDocumento == QLatin1String("Ingresos")) {
        sustantivo = QStringLiteral("ingreso ");
        campoNumero = QStringLiteral("Numero Ingreso");
        contexto = 6003;
    } else if (nombreDocumento == QLatin1String("Gastos")) {
        sustantivo = QStringLiteral("gasto ");
        campoNumero = QStringLiteral("Numero Gasto");
        contexto = 6008;
    }
    DescriptorFicha d = sustantivo.isEmpty()
                            ? SinTipo(nombreDocumento)
                            : Tesoreria(nombreDocumento, sustantivo, campoNumero, contexto, QStringLiteral("fecha"));
    // Box numbers here are separate from those of the receipts window: 5 and 6 are dates there and
    // plain texts here. Only 0 and 1, number and amount, agree.
    d.campos << fichas::CajaEntera(0, campoNumero, campoNumero + u':', 6) << Fecha(4, "Fecha", "Fecha:") << Importe()
             << Caja(5, "Causante", "Causante:", 40) << Caja(6, "Descripcion", "Descripción:", 40)
             << Caja(7, "Observaciones", "Observaciones:", 0);
    d.requeridos = {4};
    d.ultimo = 7;
    d.predeterminados = [](fichas::VistaFicha& v) { v.ponerTexto(4, Hoy()); };
    return d;
}

DescriptorFicha DescriptorBic()
{
    DescriptorFicha d = fichas::NuevoDescriptor(QStringLiteral("BIC"), QStringLiteral("Codigos BIC "), true, 6010);
    d.titulo = QStringLiteral("Códigos BIC");
    d.textos[9] = QStringLiteral("NRBE");
    d.mensajeModificado = QStringLiteral("El código BIC actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    d.codigosNoBorrables.clear();
    // The code is limited to digits but converted as text, so "0007" keeps its zeros; an integer
    // conversion would reduce it to 7 and the search by text would miss it.
    d.campos << NuevoCampo(0, QStringLiteral("NRBE"), QStringLiteral("NRBE:"), 4, fichas::ConvTexto(), Filtro::Entero)
             << Caja(1, "Bic", "BIC:", 11) << Caja(2, "Nombre", "Nombre:", 40);
    d.barra = {QStringLiteral("guardar"),   QStringLiteral("cancelar"), QStringLiteral("añadir"),
               QStringLiteral("eliminar"),  QStringLiteral("primero"),  QStringLiteral("anterior"),
               QStringLiteral("siguiente"), QStringLiteral("ultimo"),   QStringLiteral("actualizar"),
               QStringLiteral("buscar"),    QStringLiteral("ayuda"),    QStringLiteral("salir")};
    const std::pair<const char*, const char*> ayudas[] = {
        {"guardar", "Guardar (F9, Ctrl+G)"},
        {"cancelar", "Cancelar (F10, Ctrl+C)"},
        {"añadir", "Añadir (F2, Ctrl+D)"},
        {"eliminar", "Eliminar (F7, Ctrl+M)"},
        {"anterior", "Anterior (Re Pag, Ctrl+flecha izq.)"},
        {"siguiente", "Siguiente (Av Pag, Ctrl+flecha der.)"},
        {"buscar", "Buscar (F3, Ctrl+B)"},
        {"salir", "Salir (F8, Ctrl+S)"},
    };
    // Both halves go through fromUtf8 because "añadir" is not plain ASCII: the key has to equal
    // the toolbar entry character for character or the tooltip finds no button.
    for (const auto& [clave, ayuda] : ayudas)
        d.ayudas.insert(QString::fromUtf8(clave), QString::fromUtf8(ayuda));
    d.teclasFuncion = true;
    d.buscarListando = true;
    return d;
}

// Everything that can stop the creation comes before addNew: the required boxes, the question, the
// digits and the search for a duplicate. Up to that point no row has been started.
void AltaPreguntadaBic(fichas::ControladorFicha& c)
{
    const fichas::Textos& t = c.descriptor().textos;
    // The code box counts only while a record is being added, whereas the BIC box below is
    // required in either state.
    if (c.Anadiendo() && c.campoVacio(0))
        return;
    if (c.campoVacio(1))
        return;
    QString codigo;
    // Leaves by an empty answer or by a code of digits alone. The cut to four comes before the
    // check, so "1234x" passes as "1234", while "12a" brings the message and the question again.
    for (;;) {
        // the code box holds four digits: so many are kept of the answer
        codigo =
            c.preguntas()
                .entrada(QStringLiteral("Introduzca el código ") + t[2] + t[8] + t[1], c.descriptor().titulo, QString())
                .left(4);
        if (codigo.isEmpty())
            return;
        bool numerico = true;
        for (QChar ch : codigo)
            numerico = numerico && ch >= u'0' && ch <= u'9';
        if (numerico)
            break;
        c.mensaje(QStringLiteral("Solo se permiten códigos numéricos"), dlg::Icono::Informacion);
    }
    // a reading that fails (the file busy) stops the creation, never taken for a code that is free
    bool existe = false;
    try {
        existe = HayRegistro(t[0], db::Variant(codigo));
    } catch (const ErrorJurn& e) {
        c.preguntas().error(e);
        return;
    }
    if (existe) {
        // The words already carry their trailing blanks, as in "Codigos BIC ", so the pieces are
        // joined without adding any.
        c.mensaje(QStringLiteral("Ya existe ") + t[3] + t[1] + QStringLiteral("con ese código."),
                  dlg::Icono::Informacion);
        return;
    }
    // The code goes into its box first because asignar_campos fills the new row from the boxes.
    // The row is shown only when that call reports success.
    c.vista().ponerTexto(0, codigo);
    try {
        c.rsTabla().addNew();
    } catch (const ErrorJurn& e) {
        c.preguntas().error(e);
        return;
    }
    if (c.asignar_campos())
        c.mostrarAnadido();
}

std::vector<std::pair<QString, QString>> FilasBic()
{
    AsegurarBDEmpresa();
    std::vector<std::pair<QString, QString>> filas;
    db::Recordset rs = gBD->openRecordset(QStringLiteral("BIC"), db::TipoRecordset::Tabla);
    // The index sets the order in which the rows are walked, and so the order of the list. The
    // table must have at least one index, since front() on an empty list is undefined.
    rs.setIndex(gBD->tableDef(QStringLiteral("BIC"))->indices.front().nombre);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        filas.emplace_back(rs.field(QStringLiteral("NRBE")).texto(), rs.field(QStringLiteral("Nombre")).texto());
    return filas;
}

void ElegirFilaBic(fichas::ControladorFicha& c, const QString& codigo, const QString& nombre)
{
    // Has to come before the record is changed: showing another one replaces the contents of the
    // boxes, and unsaved edits would be lost. A true result means stay on the current record.
    if (c.preguntar_guardar())
        return;
    if (c.mostrarCodigo(codigo))
        return;
    const fichas::Textos& t = c.descriptor().textos;
    // Reached when the listed row can no longer be found, for instance if it was deleted after the
    // list was filled. The name comes from the list because there is no record to read it from.
    c.mensaje(QStringLiteral("No se encontró ") + t[4] + t[1] + codigo + QStringLiteral(" - ") + nombre,
              dlg::Icono::Informacion);
}

} // namespace tesoreria
