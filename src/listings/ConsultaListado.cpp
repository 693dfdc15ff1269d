/*
 * Checks a listing request against the table's definition and turns it into a SELECT, its bound
 * values and a matching COUNT. ConstruirConsulta refuses at the first problem it meets: names,
 * then chosen columns, then the needs of the risk reports, then the bounds. Columnas splits the
 * choice three ways: own fields go into the SQL, while totals and statistics are only named in the
 * result, to be worked out for each record during the run. Later steps lean on the earlier checks,
 * so their order matters.
 */
#include "listings/ConsultaListado.h"

#include "common/AbrirEmpresa.h"
#include "common/FormatoValores.h"
#include "common/LimiteCampo.h"
#include "common/modVariablesPublicas.h"
#include "listings/CamposCalculados.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace listados {

namespace {

QString Corchetes(const QString& nombre)
{
    return db::Database::quoteIdentifier(nombre);
}

QString Comillas(const QString& texto)
{
    return QStringLiteral("«") + texto + QStringLiteral("»");
}

// A number as typed: the program's separators, thousands points allowed.
std::optional<double> Numero(const QString& texto)
{
    try {
        return db::Variant(texto.trimmed()).toDouble();
    } catch (const ErrorJurn&) {
        return std::nullopt;
    }
}

// Yields the numbers a Yes/No field is compared with, -1 for yes and 0 for no. Case and outer
// blanks do not matter; other texts, such as 1 or an empty one, give nothing, and LeerLimite then
// refuses them.
std::optional<db::Variant> SiNo(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.compare(QStringLiteral("No"), Qt::CaseInsensitive) == 0 || t == u"0")
        return db::Variant(int32_t(0));
    if (t.compare(QStringLiteral("Si"), Qt::CaseInsensitive) == 0 ||
        t.compare(QStringLiteral("Sí"), Qt::CaseInsensitive) == 0 || t == u"-1")
        return db::Variant(int32_t(-1));
    return std::nullopt;
}

// The table's own spelling of a field name, or the empty text when it holds no such field.
QString CampoDeTabla(const db::TableDef& def, const QString& nombre)
{
    const db::FieldDef* f = def.campo(nombre);
    return f ? f->nombre : QString();
}

struct Partes
{
    QStringList campos;
    QStringList totales;
    QStringList estadisticas;
};

// Puts the table's first field in front when a computed column is chosen or the kind is a
// document, even if the user did not choose it: the run takes field 0 of each record as the key of
// its computed columns. With Numero as first field and Fecha, Numero and a total chosen, the
// fields are Numero, Fecha.
Partes Columnas(const PeticionListado& p, const db::TableDef& def)
{
    Partes r;
    const QString clave = def.campos.empty() ? QString() : def.campos.front().nombre;
    if (!clave.isEmpty() && (HayCamposCalculados(p) || EsTipoDocumento(p.tabla2)))
        r.campos << clave;
    for (int i : p.elegidos) {
        const QString nombre = p.campos.value(i);
        // The name is tested before the position, so a total column goes to `totales` wherever it
        // stands in the list; ComprobarNombres makes the same exception.
        if (EsColumnaTotal(nombre))
            r.totales << nombre;
        else if (i >= p.camposTabla)
            r.estadisticas << nombre;
        else if (const QString campo = CampoDeTabla(def, nombre); !campo.isEmpty() && !r.campos.contains(campo))
            r.campos << campo;
    }
    return r;
}

QString ComprobarNombres(const PeticionListado& p, const db::TableDef& def)
{
    for (int i : p.elegidos)
        if (i < p.camposTabla && !EsColumnaTotal(p.campos.value(i)) && CampoDeTabla(def, p.campos.value(i)).isEmpty())
            return QStringLiteral("El campo ") + Comillas(p.campos.value(i)) + QStringLiteral(" no es de la tabla ") +
                   p.tabla + u'.';
    // Asked of the rankings too, since the SELECT always ends in ORDER BY.
    if (CampoDeTabla(def, p.orden).isEmpty())
        return QStringLiteral("Elija en «Orden:» un campo de la tabla ") + p.tabla + u'.';
    for (int f = 0; f < 3; ++f)
        if (p.filas[size_t(f)].activa && CampoDeTabla(def, p.filas[size_t(f)].campo).isEmpty())
            return QStringLiteral("Elija en la selección un campo de la tabla ") + p.tabla + u'.';
    return QString();
}

bool EsRiesgo(int modelo)
{
    return modelo == 8202 || modelo == 8302;
}

} // namespace

bool HayCamposCalculados(const PeticionListado& p)
{
    for (int i : p.elegidos)
        if (i >= p.camposTabla)
            return true;
    return false;
}

LimiteLeido LeerLimite(const QString& texto, db::TipoCampo tipo, const QString& limite, const QString& campo)
{
    const QString donde = QStringLiteral(" en ") + Comillas(limite) + QStringLiteral(" de la selección por ") +
                          campo + u'.';
    switch (tipo) {
    case db::TipoCampo::Text:
    case db::TipoCampo::Memo:
        // Text is taken as typed, blanks included, and an empty bound is valid here, unlike for
        // dates and numbers.
        return {db::Variant(texto), {}};
    case db::TipoCampo::Date:
        // An empty text skips the return and an unreadable one raises and is caught; both end in
        // the same message below.
        try {
            if (!texto.trimmed().isEmpty())
                return {db::Variant::fecha(db::Variant(texto.trimmed()).toFecha()), {}};
        } catch (const ErrorJurn&) {
        }
        return {{}, QStringLiteral("Escriba una fecha") + donde};
    case db::TipoCampo::Boolean:
        if (auto v = SiNo(texto))
            return {*v, {}};
        return {{}, QStringLiteral("Escriba Si, No, 0 o -1") + donde};
    default:
        // The test for blanks stands apart from Numero, so an empty bound is refused whatever the
        // conversion makes of it.
        if (auto n = Numero(texto); n && !texto.trimmed().isEmpty())
            return {LimiteDeCampo(*n, tipo), {}};
        return {{}, QStringLiteral("Escriba un número") + donde};
    }
}

ConsultaListado ConstruirConsulta(const PeticionListado& p)
{
    ConsultaListado c;
    AsegurarBDEmpresa();
    const auto def = gBD->tableDef(p.tabla);
    if (!def)
        db::Lanzar(db::ErrTablaNoExiste, p.tabla);
    c.tabla = *def;
    if (const QString aviso = ComprobarNombres(p, *def); !aviso.isEmpty()) {
        c.aviso = aviso;
        return c;
    }
    const Partes partes = Columnas(p, *def);
    if (partes.campos.isEmpty()) {
        c.aviso = QStringLiteral("Elija en «Campos a listar:» al menos un campo de la tabla.");
        return c;
    }
    // The run compares Saldo Actual with the Riesgo of the same record, so that field must be in
    // the SELECT; without it EjecucionListado would skip the test and list every balance.
    if (EsRiesgo(p.modelo) && partes.estadisticas.contains(QStringLiteral("Saldo Actual")) &&
        !partes.campos.contains(QStringLiteral("Riesgo"))) {
        c.aviso = QStringLiteral("Para listar los que superan su riesgo, elija también el campo «Riesgo» en "
                                 "«Campos a listar:».");
        return c;
    }

    // a date column of row 3 compares dates: bounds that are no date would end the run halfway
    const FilaSeleccion& fila3 = p.filas[3];
    // Row 3 filters while the records are read, not in the SQL, and only when its column is among
    // those chosen. An empty bound passes this check.
    if (fila3.activa && partes.estadisticas.contains(fila3.campo) && TipoCampoCalculado(fila3.campo) == kFecha) {
        for (const auto& [limite, texto] : {std::pair{QStringLiteral("Desde:"), fila3.desde},
                                            std::pair{QStringLiteral("Hasta:"), fila3.hasta}}) {
            if (!texto.trimmed().isEmpty() && !FechaValidada(texto)) {
                c.aviso = QStringLiteral("Escriba una fecha en ") + Comillas(limite) +
                          QStringLiteral(" de la selección por ") + fila3.campo + u'.';
                return c;
            }
        }
    }

    QStringList condiciones;
    for (int f = 0; f < 3; ++f) {
        const FilaSeleccion& fila = p.filas[size_t(f)];
        if (!fila.activa)
            continue;
        // Not null: ComprobarNombres has already refused an active row whose field the table
        // lacks.
        const db::FieldDef* campo = def->campo(fila.campo);
        const LimiteLeido desde = LeerLimite(fila.desde, campo->tipo, QStringLiteral("Desde:"), campo->nombre);
        const LimiteLeido hasta = LeerLimite(fila.hasta, campo->tipo, QStringLiteral("Hasta:"), campo->nombre);
        if (!desde.aviso.isEmpty() || !hasta.aviso.isEmpty()) {
            c.aviso = desde.aviso.isEmpty() ? hasta.aviso : desde.aviso;
            return c;
        }
        // One pair of marks and two values, lower bound first, for each active row: two rows give
        // four parameters in row order. BETWEEN includes both bounds.
        condiciones << Corchetes(campo->nombre) + QStringLiteral(" BETWEEN ? AND ?");
        c.parametros.push_back(desde.valor);
        c.parametros.push_back(hasta.valor);
    }
    // These fixed filters hold no mark, so they leave the order of the parameters alone.
    if (p.modelo == 8105 || p.modelo == 8106)
        condiciones << QStringLiteral("[Stock]<[Stock Minimo]");
    else if (p.modelo == 8107)
        condiciones << QStringLiteral("[Stock]>[Stock Maximo]");

    QStringList lista;
    for (const QString& campo : partes.campos)
        lista << Corchetes(campo);
    // This tail serves both statements, so the count sees the same records and takes the same
    // parameters. Records dropped later by row 3 or the risk test are still counted.
    QString desde = QStringLiteral(" FROM ") + Corchetes(def->nombre);
    if (!condiciones.isEmpty())
        desde += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    c.sql = QStringLiteral("SELECT ") + lista.join(u',') + desde + QStringLiteral(" ORDER BY ") +
            Corchetes(CampoDeTabla(*def, p.orden));
    c.sqlCuenta = QStringLiteral("SELECT COUNT(*) AS Registros") + desde;
    c.totales = partes.totales;
    c.estadisticas = partes.estadisticas;
    return c;
}

} // namespace listados
