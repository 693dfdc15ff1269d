/*
 * Finds company and customer columns by the names a print format uses and returns them as
 * formatted text. BuscarRegistro converts the key and seeks the record, TextoCodigo turns that
 * record into text, and CampoCliente builds on TextoCodigo, so a customer column is looked up
 * afresh each time. CampoEmpresa instead reads a record its caller already holds, such as the one
 * from RegistroDatosEmpresa. Both field functions return nullopt for an unknown name, which is
 * distinct from an empty text and lets the caller try other names.
 */
#include "printing/CamposCabecera.h"

#include "common/FormatoValores.h"
#include "common/iban.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/FormatoJet.h"
#include "printing/ImpresionFormato.h"

#include <array>

namespace tpv {

namespace {

// The key as the value the key field holds: a number for a numeric key, the text otherwise.
std::optional<db::Variant> ClaveDelTipo(const db::TableDef& def, const db::Variant& clave)
{
    const db::IndexDef* indice = def.primerIndice();
    if (!indice || indice->campos.isEmpty())
        return std::nullopt;
    const db::FieldDef* campo = def.campo(indice->campos.front());
    if (!campo)
        return std::nullopt;
    // Codes reach this point as text in many calls, so "12" has to become the number 12 before it
    // is sought in a Long key. An index without fields, or one whose field is not in the table,
    // has already given nullopt, and BuscarRegistro then finds nothing.
    const QString texto = clave.texto();
    switch (campo->tipo) {
    case db::TipoCampo::Byte:
    case db::TipoCampo::Integer:
    case db::TipoCampo::Long:
        return db::Variant(ValLargo(texto));
    case db::TipoCampo::Single:
    case db::TipoCampo::Double:
    case db::TipoCampo::Currency:
        return db::Variant(ValDoble(texto));
    default:
        return db::Variant(texto);
    }
}

} // namespace

std::optional<db::Recordset> RegistroDatosEmpresa()
{
    std::optional<db::Recordset> r;
    Saltar([&] {
        if (!gBD)
            return;
        db::Recordset rs = gBD->openRecordset(QStringLiteral("Datos Empresa"), db::TipoRecordset::Tabla);
        // Assigned as the last step, so an error that Saltar skips earlier leaves the result empty
        // rather than half prepared.
        if (!rs.eof())
            r = std::move(rs);
    });
    return r;
}

std::optional<db::Recordset> BuscarRegistro(const QString& tabla, const db::Variant& clave)
{
    std::optional<db::Recordset> r;
    Saltar([&] {
        // An empty key ends here, before the table is opened and before a numeric key type could
        // turn the empty text into a number.
        if (!gBD || clave.sinValor() || clave.texto().isEmpty())
            return;
        const auto def = gBD->tableDef(tabla);
        const auto valor = def ? ClaveDelTipo(*def, clave) : std::nullopt;
        if (!valor)
            return;
        db::Recordset rs = gBD->openRecordset(tabla, db::TipoRecordset::Tabla);
        rs.seek(QStringLiteral("="), *valor);
        if (!rs.noMatch())
            r = std::move(rs);
    });
    return r;
}

QString CampoFormateado(const db::Recordset* rs, const QString& campo, std::optional<int> tipo)
{
    if (!rs)
        return QString();
    try {
        return Formato(rs->field(campo), tipo);
    } catch (const ErrorJurn&) {
        return QString();
    }
}

QString TextoCodigo(const QString& tabla, const QString& clave, const QString& campo, bool conCodigo, bool conAviso)
{
    const auto rs = BuscarRegistro(tabla, db::Variant(clave));
    if (rs) {
        // A record whose column cannot be read still counts as found: the value is empty, and with
        // conCodigo key 7 prints as "7 - " without the warning.
        const QString valor = CampoFormateado(&*rs, campo);
        return conCodigo ? clave + QStringLiteral(" - ") + valor : valor;
    }
    if (conCodigo && conAviso)
        return clave + QStringLiteral(" - ") + QStringLiteral(" ¡¡ NO EXISTE !! ");
    if (conCodigo)
        return clave;
    if (conAviso)
        return QStringLiteral(" ¡¡ NO EXISTE !! ");
    return QString();
}

std::optional<QString> CampoEmpresa(const db::Recordset* empresa, const QString& nombre)
{
    static const std::array<const char*, 17> columnas = {
        "Nombre",    "Razon Social", "Actividad",  "Domicilio",          "Codigo Postal", "Poblacion",
        "Provincia", "Pais",         "Telefono 1", "Telefono 2",         "Fax",           "E-Mail",
        "Web",       "NIF",          "Afiliacion", "Registro Mercantil", "Observaciones"};
    for (const char* c : columnas) {
        const QString columna = QString::fromLatin1(c);
        // The column name plus " Empresa" must match exactly, so "Telefono 1 Empresa" reads column
        // "Telefono 1".
        if (nombre == columna + QStringLiteral(" Empresa")) {
            if (columna == QLatin1String("Codigo Postal"))
                return FormatoCodigoPostal(db::Variant(CampoFormateado(empresa, columna)));
            return CampoFormateado(empresa, columna);
        }
    }
    return std::nullopt;
}

std::optional<QString> CampoCliente(const QString& cliente, const QString& nombre, bool ticket)
{
    static const std::array<std::pair<const char*, const char*>, 24> simples = {{
        {"Razon Social Cliente", "Razon Social"},
        {"Titular Cliente", "Titular"},
        {"Domicilio Cliente", "Domicilio"},
        {"Poblacion Cliente", "Poblacion"},
        {"Provincia Cliente", "Provincia"},
        {"Pais Cliente", "Pais"},
        {"Telefono 1 Cliente", "Telefono 1"},
        {"Telefono 2 Cliente", "Telefono 2"},
        {"Fax Cliente", "Fax"},
        {"E-Mail Cliente", "E-Mail"},
        {"Web Cliente", "Web"},
        {"NIF Cliente", "NIF"},
        {"Persona Contacto Cliente", "Persona Contacto"},
        {"Telefono Contacto Cliente", "Telefono Contacto"},
        {"Banco Cliente", "Banco"},
        {"Domicilio Banco Cliente", "Domicilio Banco"},
        {"Poblacion Banco Cliente", "Poblacion Banco"},
        {"Provincia Banco Cliente", "Provincia Banco"},
        {"Entidad Banco Cliente", "Entidad"},
        {"Sucursal Banco Cliente", "Sucursal"},
        {"DC Banco Cliente", "DC"},
        {"Cuenta Banco Cliente", "Cuenta"},
        {"IBAN Banco Cliente", "IBAN"},
        {"", ""},
    }};
    const QString clientes = QStringLiteral("Clientes");
    const auto buscar = [&](const char* columna) {
        return TextoCodigo(clientes, cliente, QString::fromLatin1(columna));
    };
    if (nombre == QLatin1String("Codigo Postal Cliente"))
        return FormatoCodigoPostal(db::Variant(buscar("Codigo Postal")));
    // Two lookups: the customer's zone code first, then that zone's name, giving for example "3 -
    // Norte".
    if (nombre == QLatin1String("Zona Cliente"))
        return TextoCodigo(QStringLiteral("Zonas"), buscar("Zona"), QStringLiteral("Nombre"), true, true);
    // The order of the pieces matters: entity, branch, check digits and account follow one another
    // as in a Spanish account number, with the IBAN column in front. A piece that is not found
    // adds no characters, so the joined text gets shorter.
    if (nombre == QLatin1String("CC Para Imprimir Cliente"))
        return FormatoIBAN(buscar("IBAN") + buscar("Entidad") + buscar("Sucursal") + buscar("DC") + buscar("Cuenta"));
    for (const auto& [campo, columna] : simples) {
        // The empty pair in the last place of the array is skipped, so an empty name does not
        // match it and ends as nullopt.
        if (*campo == '\0' || nombre != QLatin1String(campo))
            continue;
        QString t = buscar(columna);
        if (ticket && nombre == QLatin1String("Razon Social Cliente") && t.size() > 20)
            t = t.left(20);
        return t;
    }
    return std::nullopt;
}

QString TextoDual(const QString& importe)
{
    // With a rate of 166.386, an amount of 10 euros becomes 10 / (1 / 166.386) = 1663.86 and is
    // formatted as type 1. When gTipoMoneda is 1, 1000 pesetas become 1000 / 166.386 = 6.01 and
    // are formatted as type 2. The rate is widened to double so that the division is done in
    // double precision.
    const double v = ValDoble(importe);
    if (gTipoMoneda == 1)
        return Formato(db::Variant(v / double(gCambioPesetas)), 2);
    return Formato(db::Variant(v / (1.0 / double(gCambioPesetas))), 1);
}

QString HoraLarga(const db::Variant& hora)
{
    if (hora.sinValor())
        return QString();
    db::ValorFormato v;
    try {
        v.tipo = db::ValorFormato::Tipo::Fecha;
        v.numero = hora.toFecha();
    } catch (const ErrorJurn&) {
        // The type was set to Fecha before the conversion failed, so it must be set back to Texto
        // for FormatoJet to receive the value as text.
        v.tipo = db::ValorFormato::Tipo::Texto;
        v.texto = hora.texto();
    }
    return db::FormatoJet(v, QStringLiteral("Long Time"));
}

} // namespace tpv
