#include "utilities/AlmacenFilas.h"

#include "platform/db/Database.h"

namespace utilidades {

namespace {

QString Columnas(const LibroFilas& libro)
{
    QStringList l;
    for (const QString& c : libro.columnas)
        l << db::Database::quoteIdentifier(c);
    return l.join(QStringLiteral(", "));
}

} // namespace

const LibroFilas& LibroAgenda()
{
    static const LibroFilas libro{
        QStringLiteral("Agenda"), QStringLiteral("Fecha"), {QStringLiteral("Hora"), QStringLiteral("Texto")}, 1, 35};
    return libro;
}

const LibroFilas& LibroTelefonos()
{
    static const LibroFilas libro{QStringLiteral("Telefonos"),
                                  QStringLiteral("Letra"),
                                  {QStringLiteral("Nombre"), QStringLiteral("Telefono"), QStringLiteral("Correo")},
                                  1,
                                  50};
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
        filas[int(linea.toLong())] = std::move(celdas);
    }
    rs.close();
    return filas;
}

void GuardarGrupo(db::Database& bd, const LibroFilas& libro, const db::Variant& grupo,
                  const std::vector<QStringList>& filas)
{
    const QString tabla = db::Database::quoteIdentifier(libro.tabla);
    const QString campoGrupo = db::Database::quoteIdentifier(libro.campoGrupo);
    QStringList huecos;
    for (int c = 0; c < libro.columnas.size() + 2; ++c)
        huecos << QStringLiteral("?");
    const QString alta = QStringLiteral("INSERT INTO %1 (%2, [Linea], %3) VALUES (%4)")
                             .arg(tabla, campoGrupo, Columnas(libro), huecos.join(QStringLiteral(", ")));
    db::Transaccion t(bd);
    bd.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND [Linea] BETWEEN 1 AND ?").arg(tabla, campoGrupo),
               {grupo, int32_t(libro.lineas)});
    const int n = std::min<int>(int(filas.size()), libro.lineas);
    for (int i = 0; i < n; ++i) {
        const QStringList& fila = filas[size_t(i)];
        if (fila.value(libro.columnaObligatoria).isEmpty())
            continue;
        std::vector<db::Variant> valores{grupo, int16_t(i + 1)};
        for (int c = 0; c < libro.columnas.size(); ++c)
            valores.emplace_back(fila.value(c));
        bd.execute(alta, valores);
    }
    t.commit();
}

} // namespace utilidades
