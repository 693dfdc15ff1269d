/*
 * Turns a table, a document kind and a report code into the listing window's starting state, then
 * that state into its first request. ConfigurarListado builds a plain listing from the table's
 * definition and then lets a catalogue entry, if there is one, overwrite or extend it.
 * PeticionInicial copies `campos`, `camposTabla` and `preseleccion` together, because the chosen
 * positions mean nothing without the list they index.
 */
#include "listings/ConfiguracionListado.h"

#include "common/AbrirEmpresa.h"
#include "common/modVariablesPublicas.h"
#include "listings/CamposCalculados.h"
#include "listings/CatalogoInformes.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace listados {

namespace {

bool Oculto(const QString& tabla, const QString& campo)
{
    if (tabla == u"Clientes" || tabla == u"Proveedores")
        return false;
    return campo == u"Portes" || campo == u"Gastos" || campo == u"Linea";
}

void AplicarInforme(ConfiguracionListado& c, const Informe& informe, const QString& tabla2, const QDate& hoy,
                    int32_t clienteTarjeta)
{
    c.titulo = TituloDe(informe, tabla2);
    // Walking the offered columns, not the report's, gives ascending positions; a report column
    // that is not offered is skipped without an error.
    for (int i = 0; i < c.campos.size(); ++i)
        if (informe.columnas.contains(c.campos[i]))
            c.preseleccion << i;
    for (const FilaInforme& f : informe.filas) {
        const auto [desde, hasta] = LimitesDe(f, hoy, clienteTarjeta);
        c.filas.push_back({f.fila, f.campo, f.longitud, desde, hasta});
    }
    // `orden` keeps the first field set by ConfigurarListado here: ConstruirConsulta refuses a
    // request without an order field, rankings included.
    if (informe.orden.isEmpty())
        c.ordenHabilitado = false;
    else
        c.orden = informe.orden;
    c.sumas = informe.sumas;
}

} // namespace

QString NombreListado(const QString& tabla, const QString& tabla2)
{
    return tabla2.isEmpty() ? tabla : tabla2;
}

ConfiguracionListado ConfigurarListado(const QString& tabla, const QString& tabla2, int modelo, const QDate& hoy,
                                       int32_t clienteTarjeta)
{
    const QString nombre = NombreListado(tabla, tabla2);
    ConfiguracionListado c;
    c.titulo = QStringLiteral("Listado de ") + nombre;
    c.etiSeleccion = QStringLiteral("Selección de ") + nombre + u':';
    c.etiListados = nombre + QStringLiteral(" listados: ");

    AsegurarBDEmpresa();
    const auto def = gBD->tableDef(tabla);
    if (!def)
        db::Lanzar(db::ErrTablaNoExiste, tabla);
    for (const db::FieldDef& f : def->campos)
        if (!Oculto(tabla, f.nombre))
            c.campos << f.nombre;
    // Must be counted before the computed columns are appended: with 12 own fields, position 12 is
    // the first computed one.
    c.camposTabla = int(c.campos.size());
    c.camposCalculados = CamposCalculadosTabla(tabla) + ColumnasDocumento(tabla2);
    c.campos += c.camposCalculados;
    c.orden = c.camposTabla > 0 ? c.campos.first() : QString();

    if (const Informe* informe = BuscarInforme(modelo))
        AplicarInforme(c, *informe, tabla2, hoy, clienteTarjeta);
    return c;
}

PeticionListado PeticionInicial(const ConfiguracionListado& c, const QString& tabla, const QString& tabla2, int modelo)
{
    PeticionListado p;
    p.tabla = tabla;
    p.tabla2 = tabla2;
    p.modelo = modelo;
    p.campos = c.campos;
    p.camposTabla = c.camposTabla;
    p.elegidos = c.preseleccion;
    // Rows start switched off but with a field named; a row of the report then replaces the whole
    // entry.
    for (int i = 0; i < 3; ++i)
        p.filas[size_t(i)].campo = c.campos.value(0);
    p.filas[3].campo = c.camposCalculados.value(0);
    for (const FilaInicial& f : c.filas)
        p.filas[size_t(f.fila)] = {true, f.campo, f.desde, f.hasta};
    p.orden = c.orden;
    p.sumas = c.sumas;
    return p;
}

} // namespace listados
