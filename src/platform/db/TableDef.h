#pragma once

#include "platform/db/Variant.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {

// The field types of the stored files. The database layer keeps the type of each field in its own
// metadata; SQLite gets a column affinity that stores the value right (REAL for Single, Double and
// Currency; INTEGER for the whole numbers and Yes/No; TEXT for Text, Memo and Date).
enum class TipoCampo { Boolean, Byte, Integer, Long, Currency, Single, Double, Date, Text, Memo };

struct FieldDef
{
    QString nombre;
    TipoCampo tipo = TipoCampo::Text;
    int tamano = 50;          // characters of a Text field; ignored for the other types
    Variant valorPredeterminado; // Empty: no default. Yes/No fields default to false when none is given.
    bool requerido = false;      // Null refused
    bool permitirLongitudCero = true; // "" accepted in Text and Memo
    bool autoIncremento = false;      // a Long counter
};

struct IndexDef
{
    QString nombre;
    QStringList campos;       // in key order
    bool unico = false;
    bool primario = false;
};

// A table as the program defines it: fields in order and indexes in order; the first index is the key
// ("Key of a table").
struct TableDef
{
    QString nombre;
    std::vector<FieldDef> campos;
    std::vector<IndexDef> indices;

    const FieldDef* campo(const QString& nombreCampo) const;  // case-insensitive; nullptr when missing
    const IndexDef* indice(const QString& nombreIndice) const; // case-insensitive; nullptr when missing
    const IndexDef* primerIndice() const { return indices.empty() ? nullptr : &indices.front(); }
};

// Building blocks for the table declarations of the schema.
FieldDef Texto(const QString& nombre, int tamano, bool requerido = false, bool longitudCero = true);
FieldDef Memo(const QString& nombre);
FieldDef Campo(const QString& nombre, TipoCampo tipo, Variant predeterminado = Variant(), bool requerido = false);
// A Long counter numbered by the engine (unique row identifier of a table without a natural key).
FieldDef Contador(const QString& nombre);
IndexDef Indice(const QString& nombre, const QStringList& campos, bool unico = false, bool primario = false);
IndexDef Clave(const QString& nombre, const QStringList& campos); // unique and primary

// The engine's name of a type ("Texto", "Memo", "Entero largo", ...), for listings of the structure.
QString NombreTipo(TipoCampo tipo);

} // namespace db
