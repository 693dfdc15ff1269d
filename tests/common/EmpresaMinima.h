#pragma once

#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "schema/Esquema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

// A company file with every table of the template and no rows, opened as the shared handle gBD while it
// lives. Rows are added through a record set, so that defaults and checks apply as in the program.
class EmpresaMinima
{
public:
    EmpresaMinima()
    {
        EXPECT_TRUE(carpeta_.isValid());
        gBD = db::Database::create(carpeta_.filePath(QStringLiteral("01.MDB")));
        for (const db::TableDef& def : esquema::TablasEmpresa())
            gBD->createTable(def);
    }
    ~EmpresaMinima()
    {
        if (gBD)
            gBD->close();
        gBD.reset();
    }
    EmpresaMinima(const EmpresaMinima&) = delete;
    EmpresaMinima& operator=(const EmpresaMinima&) = delete;

    db::Database& bd() { return *gBD; }

    void anadir(const QString& tabla, const std::vector<std::pair<QString, db::Variant>>& campos)
    {
        db::Recordset rs = gBD->openRecordset(tabla, db::TipoRecordset::Tabla);
        rs.addNew();
        for (const auto& [campo, valor] : campos)
            rs.setField(campo, valor);
        rs.update();
    }

    long filas(const QString& tabla)
    {
        db::Recordset rs = gBD->openRecordset(QStringLiteral("SELECT * FROM ") + db::Database::quoteIdentifier(tabla),
                                              db::TipoRecordset::Snapshot);
        return rs.recordCount();
    }

private:
    QTemporaryDir carpeta_;
};
