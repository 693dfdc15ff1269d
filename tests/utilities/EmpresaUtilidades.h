#pragma once

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "support/EmpresaPrueba.h"
#include "support/QtPrinters.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <utility>

// What the tests of the utilities read back from company files.
namespace prueba {

// The rows of an SQL query, each as its fields' texts joined by "|" (Null as "<Null>").
inline QStringList Filas(db::Database& bd, const QString& sql, const std::vector<db::Variant>& valores = {})
{
    db::Recordset rs = bd.openRecordset(sql, db::TipoRecordset::Snapshot, valores);
    QStringList filas;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList campos;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const db::Variant v = rs.field(i);
            campos << (v.isNull() ? QStringLiteral("<Null>") : v.texto());
        }
        filas << campos.join(u'|');
    }
    return filas;
}

// The first field of the first row of a query; Empty when there is none.
inline db::Variant Valor(db::Database& bd, const QString& sql, const std::vector<db::Variant>& valores = {})
{
    db::Recordset rs = bd.openRecordset(sql, db::TipoRecordset::Snapshot, valores);
    return rs.eof() ? db::Variant() : rs.field(0);
}

// Adds a row to a table of another file.
inline void Insertar(db::Database& bd, const QString& tabla, EmpresaPrueba::Fila valores)
{
    db::Recordset rs = bd.openRecordset(tabla, db::TipoRecordset::Tabla);
    rs.addNew();
    for (const auto& [campo, valor] : valores)
        rs.setField(campo, valor);
    rs.update();
}

// Runs `escribir` on a file of its own handle.
template <typename F> void EnFichero(const QString& ruta, F escribir)
{
    auto bd = db::Database::open(ruta);
    escribir(*bd);
    bd->close();
}

inline QByteArray Huella(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace prueba
