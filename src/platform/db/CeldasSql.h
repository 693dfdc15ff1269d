#pragma once

#include "platform/db/TableDef.h"
#include "platform/db/ValorSql.h"
#include "platform/db/Variant.h"

#include <optional>
#include <string>
#include <vector>

struct sqlite3_stmt;

namespace db {

// Values as a statement gave them, kept raw (the texts in one buffer) and turned into Variants only when read:
// the rows of a record set, or of a long listing, cost little more to keep than the engine took to give them.
class CeldasSql
{
public:
    // Appends the columns [0, n) of the statement's current row; returns the place of the first.
    size_t anadir(sqlite3_stmt* st, int n);
    // The value at place `i` as a Variant of the field type `tipo` (by its storage class without one).
    Variant variant(size_t i, const std::optional<TipoCampo>& tipo) const;
    void clear();

    size_t size() const { return celdas_.size(); }

private:
    struct Celda
    {
        ValorSql::Clase clase = ValorSql::Clase::Nulo;
        int longitud = 0;
        union {
            int64_t entero;
            double real;
            size_t desde;
        };
    };
    std::vector<Celda> celdas_;
    std::string textos_;
};

} // namespace db
