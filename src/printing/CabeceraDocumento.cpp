/*
 * Turns the header section of a stored print format into output for one document. The format, the
 * company data and the document's record are fetched first, and each header row then gives a text
 * or a line drawing. On a page the elements are drawn at once; on a ticket they are placed in a
 * grid that a returned function sends later. Values filled in inside Saltar start with a default,
 * so the code after it has something to work with even if the step ended early.
 */
#include "printing/CabeceraDocumento.h"

#include "common/FormatoValores.h"
#include "common/ImporteEnLetras.h"
#include "common/Impresoras.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/print/Printer.h"
#include "printing/CamposCabecera.h"
#include "printing/CodigosTPV.h"
#include "printing/ColorDesdeNombre.h"
#include "printing/DispositivosTPV.h"
#include "printing/ImpresionFormato.h"
#include "printing/TrabajoTicket.h"

#include <cmath>
#include <memory>

using tpv::FilaFormato;
using tpv::Saltar;

namespace {

// Holds pointers it does not own: the recordsets live in PrepararCabeceraDocumento, so a Contexto
// must not be kept after that call returns.
struct Contexto
{
    const db::Recordset* empresa = nullptr;
    const db::Recordset* registro = nullptr; // null when the record was not found
    bool ticket = false;
    QString fichero;
    int32_t numero = 0;
};

int TipoMoneda()
{
    return gTipoMoneda;
}

// The text of a header element, and whether it is a memo column (wrapped on a printer of the system).
QString TextoDelCampo(const Contexto& c, const QString& campo, const db::Variant& texto, bool& esMemo)
{
    esMemo = false;
    if (campo == QLatin1String("Texto Fijo"))
        return Formato(texto);
    // The order decides: a name that the company or client lookup answers is not looked for in the
    // record's own columns.
    if (auto t = tpv::CampoEmpresa(c.empresa, campo))
        return *t;
    const auto columna = [&](const char* nombre) {
        return tpv::CampoFormateado(c.registro, QString::fromLatin1(nombre));
    };
    if (auto t = tpv::CampoCliente(columna("Cliente"), campo, c.ticket))
        return *t;
    if (campo.endsWith(QLatin1String(" Proveedor"))) {
        static const QStringList proveedor = {"Razon Social", "Domicilio",  "Poblacion",  "Provincia",
                                              "Pais",         "Telefono 1", "Telefono 2", "Fax",
                                              "E-Mail",       "Web",        "NIF"};
        // Cuts the 10 characters of " Proveedor": "Codigo Postal Proveedor" becomes "Codigo
        // Postal". A name outside the list goes on to the tests below.
        const QString nombre = campo.chopped(10);
        if (nombre == QLatin1String("Codigo Postal"))
            return FormatoCodigoPostal(
                db::Variant(tpv::TextoCodigo(QStringLiteral("Proveedores"), columna("Proveedor"), nombre)));
        if (proveedor.contains(nombre))
            return tpv::TextoCodigo(QStringLiteral("Proveedores"), columna("Proveedor"), nombre);
    }
    if (campo == QLatin1String("Nombre Dependiente")) {
        QString t = tpv::TextoCodigo(QStringLiteral("Dependientes"), columna("Dependiente"), QStringLiteral("Nombre"));
        return c.ticket && t.size() > 20 ? t.left(20) : t;
    }
    if (campo == QLatin1String("Nombre Tipo de Trabajo"))
        return tpv::TextoCodigo(QStringLiteral("Tipos de Trabajos"), columna("Tipo de Trabajo"),
                                QStringLiteral("Nombre"));
    if (campo == QLatin1String("Nombre Forma de Pago"))
        return tpv::TextoCodigo(QStringLiteral("Formas de Pago"), columna("Forma de Pago"), QStringLiteral("Nombre"));

    // Every other entry needs the record.
    if (!c.registro)
        return QString();
    const db::Recordset& r = *c.registro;
    if (campo == QLatin1String("Hora"))
        return tpv::HoraLarga(r.field(campo));
    if (campo == QLatin1String("Tipo Portes"))
        return r.field(campo).texto() == QLatin1String("P") ? QStringLiteral("PAGADOS") : QStringLiteral("DEBIDOS");
    if (campo == QLatin1String("Codigo Postal"))
        return FormatoCodigoPostal(r.field(campo));
    if (campo == QLatin1String("Numero Pagina"))
        return Formato(db::Variant(gNumeroPagina));
    if (campo == QLatin1String("Importe"))
        return Formato(r.field(campo), TipoMoneda());
    if (campo == QLatin1String("Importe en Letra")) {
        // the words state the figure printed beside them: from 131 072 a Single holds no cent of its own, and its
        // seven figures are the amount
        const db::Variant importe = r.field(QStringLiteral("Importe"));
        // Without this a null amount would still print the two # signs.
        if (importe.isNull())
            return QString();
        return QStringLiteral("#") + ImporteEnLetras(ValorFormateado(importe, TipoMoneda()), gTipoMoneda, false) +
               QStringLiteral("#");
    }
    if (campo == QLatin1String("Importe Dual"))
        return tpv::TextoDual(Formato(r.field(QStringLiteral("Importe")), TipoMoneda()));
    if (campo == QLatin1String("Importe Parte"))
        return c.fichero == QLatin1String("Partes de Trabajo") ? ImportePrecioHoras(c.numero, c.fichero) : QString();
    // Any other name is a column of the record, read by name from the record itself.
    for (int i = 0; i < r.fieldCount(); ++i) {
        // The first column whose name matches, in upper or lower case, is taken. This is the one
        // place that can set esMemo to true, so the texts above are not split into pieces.
        if (r.fieldName(i).compare(campo, Qt::CaseInsensitive) != 0)
            continue;
        esMemo = r.fieldType(i) == db::TipoCampo::Memo;
        return Formato(r.field(i));
    }
    return QString();
}

// One element on a printer of the system: its position, font and colour, then its drawing or its text.
void ImprimirElemento(print::Printer& p, const Contexto& c, const FilaFormato& f)
{
    const tpv::ElementoTicket& e = f.elemento;
    Saltar([&] { p.setCurrentX(f.horizontal.toSingle()); });
    Saltar([&] { p.setCurrentY(f.vertical.toSingle()); });
    // The font has to be set before TextWidth is asked below, since the width depends on it.
    tpv::AplicarFuente(p, e);

    if (const auto trazo = tpv::TrazoDeCampo(f.campo)) {
        Saltar([&] {
            p.Line(f.horizontal.toSingle(), f.vertical.toSingle(), f.finHorizontal.toSingle(), f.finVertical.toSingle(),
                   ColorDesdeNombre(e.color.texto()), *trazo);
        });
        return;
    }

    bool esMemo = false;
    QString texto;
    Saltar([&] { texto = TextoDelCampo(c, f.campo, f.texto, esMemo); });
    const bool derecha = e.alineacion == QLatin1String("Derecha");
    const auto imprimir = [&](const QString& t, double x, double y) {
        Saltar([&] {
            // For right alignment x is the right edge and the text starts 1.1 widths before it: x
            // 1000 and a width of 200 give 1000 - 220 = 780.
            if (derecha)
                x -= 1.1 * p.TextWidth(t);
            p.setCurrentX(x);
            p.setCurrentY(y);
            if (!t.isEmpty())
                p.Print(t);
        });
    };
    double x = 0, y = 0, tamano = 0;
    Saltar([&] { x = f.horizontal.toSingle(); });
    Saltar([&] { y = f.vertical.toSingle(); });
    Saltar([&] { tamano = e.tamano.toSingle(); });
    if (!esMemo) {
        imprimir(texto, x, y);
        return;
    }
    const QStringList piezas = tpv::PartirMemo(texto);
    // Each piece goes lower by tamano * 28 / 567: at size 10 that is about 0.49, so the third
    // piece prints about 0.99 below the first.
    for (int i = 0; i < piezas.size(); ++i)
        imprimir(piezas[i], x, static_cast<float>(y + (tamano * 28.0 / 567.0) * i));
}

void AcumularVertical(int16_t& resultado, const db::Variant& v)
{
    // The value is compared before it is rounded, and nearbyint takes halves to the even number in
    // the default rounding mode: 12.5 gives 12 and 13.5 gives 14.
    if (!v.sinValor() && v.toDouble() > resultado)
        resultado = static_cast<int16_t>(std::nearbyint(v.toDouble()));
}

} // namespace

int16_t MaximoVertical(const QString& sql, const std::vector<db::Variant>& parametros)
{
    // Starts at 1, which is also the answer without a database or without rows. The query must
    // return a column named Vertical.
    int16_t resultado = 1;
    if (!gBD)
        return resultado;
    db::Recordset rs = gBD->openRecordset(sql, db::TipoRecordset::Snapshot, parametros);
    for (; !rs.eof(); rs.moveNext())
        AcumularVertical(resultado, rs.field(QStringLiteral("Vertical")));
    return resultado;
}

int16_t MaximoVertical(const std::vector<tpv::FilaFormato>& filas)
{
    int16_t resultado = 1;
    for (const tpv::FilaFormato& f : filas)
        tpv::Saltar([&] { AcumularVertical(resultado, f.vertical); });
    return resultado;
}

QString ImportePrecioHoras(int32_t numero, const QString& tabla)
{
    float importe = 0;
    Saltar([&] {
        if (!gBD)
            return;
        const auto def = gBD->tableDef(tabla);
        if (!def || !def->primerIndice() || def->primerIndice()->campos.isEmpty())
            return;
        // The row is searched by the first field of the table's first index, so numero must be a
        // value of that field.
        const QString clave = def->primerIndice()->campos.front();
        db::Recordset rs =
            gBD->openRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2=?")
                                   .arg(db::Database::quoteIdentifier(tabla), db::Database::quoteIdentifier(clave)),
                               db::TipoRecordset::Snapshot, {db::Variant(numero)});
        if (rs.eof())
            return;
        // The price is formatted and read back, so the product uses the figure as printed: if
        // 12.346 is shown as 12.35, two hours give 24.70 and not 24.69.
        const float p = ValSimple(Formato(rs.field(QStringLiteral("Precio")), TipoMoneda()));
        importe = p * rs.field(QStringLiteral("Horas")).toSingle();
    });
    // With any other currency type the answer is empty; with 1 or 2, a record that was not found
    // still gives a formatted 0.
    if (gTipoMoneda != 1 && gTipoMoneda != 2)
        return QString();
    return Formato(db::Variant(importe), TipoMoneda());
}

// Returns what is still to be sent. The function is empty when the format does not exist and also
// for a page, whose elements have been dealt with by the time this returns.
std::function<void()> PrepararCabeceraDocumento(int32_t formato, int32_t numero, bool flagCabecera)
{
    auto rsFormato = tpv::BuscarRegistro(QStringLiteral("Formatos Impresion Documentos"), db::Variant(formato));
    if (!rsFormato)
        return {};
    std::optional<db::Recordset> empresa = tpv::RegistroDatosEmpresa();
    Contexto c;
    c.empresa = empresa ? &*empresa : nullptr;
    c.numero = numero;
    Saltar([&] { c.fichero = rsFormato->field(QStringLiteral("Fichero")).texto(); });
    Saltar([&] { c.ticket = rsFormato->field(QStringLiteral("Ticket")).toBool(); });
    std::optional<db::Recordset> registro;
    if (const auto tabla = tpv::TablaDeFichero(c.fichero))
        registro = tpv::BuscarRegistro(*tabla, db::Variant(numero));
    c.registro = registro ? &*registro : nullptr;

    // A page uses the current printer; a ticket does so only if its configured model is a printer
    // of the system. Otherwise impresora stays null and the steps that draw on it are passed over.
    const bool rutaWindows = !c.ticket || EsImpresoraWindows(OpcionTPV(QStringLiteral("TicketModelo")));
    print::Printer* impresora = rutaWindows ? tpv::ImpresoraActual() : nullptr;
    // a page keeps what is drawn on it until its job ends: the logo goes at once, under the texts
    if (impresora && !c.ticket)
        tpv::PintarLogo(*impresora, *rsFormato);

    std::optional<tpv::RejillaTicket> rejilla;
    Saltar([&] {
        // The grid needs the largest Vertical of the section when it is made, so that is worked
        // out before any row is placed. If this step does not finish, rejilla stays empty and the
        // ticket rows are skipped.
        rejilla.emplace(MaximoVertical(tpv::ConsultaSeccion(QStringLiteral("Cabecera")), {db::Variant(formato)}));
    });
    tpv::Ceder();
    const std::vector<FilaFormato> filas = tpv::FilasDeSeccion(formato, QStringLiteral("Cabecera"));
    for (const FilaFormato& f : filas) {
        if (!c.ticket) {
            if (impresora)
                ImprimirElemento(*impresora, c, f);
            continue;
        }
        if (!rejilla)
            continue;
        bool esMemo = false;
        QString texto;
        Saltar([&] { texto = TextoDelCampo(c, f.campo, f.texto, esMemo); });
        rejilla->Colocar(f.elemento, texto);
    }
    if (!c.ticket)
        return {};
    std::optional<tpv::RejillaTicket::CabeceraCorta> corta;
    if (flagCabecera) {
        // The flag alone creates corta; the number and date are added if the record was found, so
        // it can be sent without them.
        corta.emplace();
        if (c.registro) {
            Saltar([&] { corta->numero = c.registro->field(QStringLiteral("Numero")); });
            Saltar([&] { corta->fecha = c.registro->field(QStringLiteral("Fecha")); });
        }
    }
    if (filas.empty())
        rejilla.reset();
    // std::function needs a callable that can be copied; the shared pointer allows that and keeps
    // the format's row alive for the logo. rsFormato must not be read after this move.
    auto logo = std::make_shared<db::Recordset>(std::move(*rsFormato));
    // Captures nothing from c, whose pointers end with this call. The printer pointer must still
    // be valid when the function runs.
    return [impresora, logo, rejilla, corta]() mutable {
        if (impresora)
            tpv::PintarLogo(*impresora, *logo);
        if (!rejilla)
            return;
        const tpv::DestinoTicket destino = tpv::DestinoImpresoraTickets();
        tpv::TrabajoTicket trabajo(destino, tpv::TrabajoTicket::Fallos::Saltar,
                                   destino.ruta == tpv::RutaTicket::Windows ? tpv::ImpresoraActual() : nullptr);
        rejilla->Enviar(trabajo, corta);
        trabajo.Terminar();
    };
}

void ImprimirCabeceraDocumento(int32_t formato, int32_t numero, bool flagCabecera)
{
    // For a page the function is empty and there is nothing left to send; calling it untested
    // would throw.
    if (const auto enviar = PrepararCabeceraDocumento(formato, numero, flagCabecera))
        enviar();
}
