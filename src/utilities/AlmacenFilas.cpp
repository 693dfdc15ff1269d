/*
 * Reads, shows and saves the rows of one group of a table laid out by lines, driven by a
 * LibroFilas that names the table, its columns and its size. LeerGrupo gives the stored rows,
 * MostrarGrupo fills a whole grid from them, and GuardarCambios compares the edited grid with the
 * shown one and rewrites only lines that differ. A save needs the GrupoMostrado the clerk was
 * working on, since only that tells the clerk's changes from those made elsewhere.
 */
#include "utilities/AlmacenFilas.h"

#include "common/FilasLeidas.h"
#include "platform/db/Database.h"

namespace utilidades {

namespace {

// The SELECT and the INSERT both take their column list from here, so column c is field c + 1 when
// read and value c + 2 when written.
QString Columnas(const LibroFilas& libro)
{
    QStringList l;
    for (const QString& c : libro.columnas)
        l << db::Database::quoteIdentifier(c);
    return l.join(QStringLiteral(", "));
}

QString HoraVacia(int linea, int columna)
{
    return columna == 0 ? Franja(linea) : QString();
}

QString NadaVacio(int, int)
{
    return QString();
}

// What the clerk's cells store: nothing when the obligatory column is empty (the entry is not kept).
std::optional<CeldasFila> AGuardar(const LibroFilas& libro, const QStringList& celdas)
{
    // QStringList::value gives an empty text past the end, so a row with too few cells counts as
    // emptied instead of failing.
    if (celdas.value(libro.columnaObligatoria).isEmpty())
        return std::nullopt;
    CeldasFila fila;
    // Each cell gets a value, so an empty one is held as an empty text, which does not compare
    // equal to the missing value of a Null field.
    for (int c = 0; c < libro.columnas.size(); ++c)
        fila.emplace_back(celdas.value(c));
    return fila;
}

std::optional<CeldasFila> EnLinea(const std::map<int, CeldasFila>& filas, int linea)
{
    const auto f = filas.find(linea);
    return f == filas.end() ? std::nullopt : std::optional<CeldasFila>(f->second);
}

// Replaces the stored rows of one line by `fila` (none: the line is emptied), inside the caller's transaction.
void EscribirLinea(db::Database& bd, const LibroFilas& libro, const db::Variant& grupo, int linea,
                   const std::optional<CeldasFila>& fila)
{
    const QString tabla = db::Database::quoteIdentifier(libro.tabla);
    const QString campoGrupo = db::Database::quoteIdentifier(libro.campoGrupo);
    // Deleting first serves a changed line and an emptied one alike, and leaves no second row
    // behind if the line was stored twice.
    bd.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND [Linea] = ?").arg(tabla, campoGrupo),
               {grupo, int16_t(linea)});
    if (!fila)
        return;
    QStringList huecos;
    std::vector<db::Variant> valores{grupo, int16_t(linea)};
    for (const std::optional<QString>& celda : *fila)
        valores.emplace_back(celda.value_or(QString()));
    // One placeholder for the group, one for the line and one per column: four for the agenda,
    // five for the phone book.
    for (size_t i = 0; i < valores.size(); ++i)
        huecos << QStringLiteral("?");
    bd.execute(QStringLiteral("INSERT INTO %1 (%2, [Linea], %3) VALUES (%4)")
                   .arg(tabla, campoGrupo, Columnas(libro), huecos.join(QStringLiteral(", "))),
               valores);
}

} // namespace

QString Franja(int linea)
{
    const int minutos = 7 * 60 + (linea - 1) * 30;
    return QStringLiteral("%1:%2").arg(minutos / 60).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

const LibroFilas& LibroAgenda()
{
    static const LibroFilas libro{QStringLiteral("Agenda"),
                                  QStringLiteral("Fecha"),
                                  {QStringLiteral("Hora"), QStringLiteral("Texto")},
                                  1,
                                  35,
                                  &HoraVacia};
    return libro;
}

const LibroFilas& LibroTelefonos()
{
    static const LibroFilas libro{QStringLiteral("Telefonos"),
                                  QStringLiteral("Letra"),
                                  {QStringLiteral("Nombre"), QStringLiteral("Telefono"), QStringLiteral("Correo")},
                                  1,
                                  50,
                                  &NadaVacio};
    return libro;
}

std::map<int, CeldasFila> LeerGrupo(db::Database& bd, const LibroFilas& libro, const db::Variant& grupo)
{
    const QString sql = QStringLiteral("SELECT [Linea], %1 FROM %2 WHERE %3 = ? ORDER BY [Linea]")
                            .arg(Columnas(libro), db::Database::quoteIdentifier(libro.tabla),
                                 db::Database::quoteIdentifier(libro.campoGrupo));
    db::Recordset rs = bd.openRecordset(sql, db::TipoRecordset::Snapshot, {grupo});
    std::map<int, CeldasFila> filas;
    for (; !rs.eof(); rs.moveNext()) {
        const db::Variant linea = rs.field(0);
        if (linea.sinValor() || linea.toLong() < 1 || linea.toLong() > libro.lineas)
            continue;
        CeldasFila celdas;
        for (int c = 0; c < libro.columnas.size(); ++c) {
            const db::Variant v = rs.field(c + 1);
            celdas.push_back(v.isNull() ? std::nullopt : std::optional<QString>(v.texto()));
        }
        // When two stored rows share a line, the one read last is kept.
        filas[int(linea.toLong())] = std::move(celdas);
    }
    rs.close();
    return filas;
}

GrupoMostrado MostrarGrupo(const LibroFilas& libro, std::map<int, CeldasFila> leidas)
{
    // From here on the rows are looked up in `g`, because the parameter has been moved from.
    GrupoMostrado g{std::move(leidas), {}};
    for (int linea = 1; linea <= libro.lineas; ++linea) {
        const auto fila = g.leidas.find(linea);
        QStringList celdas;
        for (int c = 0; c < libro.columnas.size(); ++c) {
            // The index is not checked, so each row must have one cell per column, as LeerGrupo
            // and AGuardar build them. A stored empty text counts as stored and is shown empty;
            // the slot label appears only for a Null field or a missing row.
            const bool guardada = fila != g.leidas.end() && fila->second[size_t(c)].has_value();
            celdas << (guardada ? *fila->second[size_t(c)] : libro.vacia(linea, c));
        }
        g.rejilla.push_back(std::move(celdas));
    }
    return g;
}

std::vector<int> LineasCambiadas(const GrupoMostrado& mostrado, const Rejilla& ahora)
{
    std::vector<int> lineas;
    for (size_t i = 0; i < std::max(ahora.size(), mostrado.rejilla.size()); ++i) {
        const QStringList vista = i < mostrado.rejilla.size() ? mostrado.rejilla[i] : QStringList();
        const QStringList tecleada = i < ahora.size() ? ahora[i] : QStringList();
        if (tecleada != vista)
            lineas.push_back(int(i) + 1);
    }
    return lineas;
}

GrupoGuardado GuardarCambios(db::Database& bd, const LibroFilas& libro, const db::Variant& grupo,
                             const GrupoMostrado& mostrado, const Rejilla& ahora)
{
    std::vector<int> cambiadas = LineasCambiadas(mostrado, ahora);
    // What remains can index `ahora` directly. Rows missing from the grid are ignored here, not
    // taken as emptied.
    std::erase_if(cambiadas, [&](int linea) { return linea > libro.lineas || linea > int(ahora.size()); });
    GrupoGuardado r{mostrado, {}};
    if (cambiadas.empty())
        return r;
    db::Transaccion t(bd);
    // what another copy stored since the group was shown is seen here, under the transaction's lock
    std::map<int, CeldasFila> guardadas = LeerGrupo(bd, libro, grupo);
    for (const int linea : cambiadas) {
        const QStringList& celdas = ahora[size_t(linea - 1)];
        const std::optional<CeldasFila> nueva = AGuardar(libro, celdas);
        const std::optional<CeldasFila> leida = EnLinea(mostrado.leidas, linea);
        const std::optional<CeldasFila> ahoraGuardada = EnLinea(guardadas, linea);
        // an empty slot whose hour alone was retyped stores nothing, over whatever another copy put there
        if (ahoraGuardada == nueva || (!nueva && !leida))
            continue;
        if (ahoraGuardada != leida) {
            r.ajenas.push_back({linea, celdas, !nueva});
            continue;
        }
        EscribirLinea(bd, libro, grupo, linea, nueva);
        // The map follows each write, so the grid built after the commit matches the table without
        // reading it again.
        if (nueva)
            guardadas[linea] = *nueva;
        else
            guardadas.erase(linea);
    }
    t.commit();
    // Built from the stored rows and not from `ahora`, so a line given back in `ajenas` shows the
    // other copy's text.
    r.guardado = MostrarGrupo(libro, std::move(guardadas));
    return r;
}

QString TextoEntrada(const LibroFilas& libro, int linea, const QStringList& celdas)
{
    QStringList partes;
    for (int c = 0; c < celdas.size(); ++c)
        if (!celdas[c].isEmpty() && celdas[c] != libro.vacia(linea, c))
            partes << celdas[c];
    return partes.join(QStringLiteral(", "));
}

QString AvisoEntradasAjenas(const LibroFilas& libro, const std::vector<EntradaAjena>& ajenas,
                            const std::function<QString(int linea)>& nombre)
{
    QStringList avisos;
    // An emptied entry is passed with no text even if its other cells still hold some.
    for (const EntradaAjena& a : ajenas)
        avisos << AvisoEntradaAjena(nombre(a.linea), a.vaciada ? QString() : TextoEntrada(libro, a.linea, a.celdas));
    return avisos.join(u'\n');
}

} // namespace utilidades
