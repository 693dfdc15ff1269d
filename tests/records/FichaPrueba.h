#pragma once

#include "VistaPrueba.h"

#include "platform/db/Database.h"
#include "records/ControladorFicha.h"
#include "records/DescriptorFicha.h"

#include <QStringList>

#include <vector>

// A record window's controller on the open test company, over a VistaPrueba whose captions are the
// descriptor's. Loading runs at once; activation is left to the test.
struct FichaPrueba
{
    VistaPrueba vista;
    PreguntasPrueba preguntas;
    fichas::ControladorFicha c;

    explicit FichaPrueba(fichas::DescriptorFicha d) : c(std::move(d), vista, preguntas)
    {
        for (const fichas::CampoFicha& campo : c.descriptor().campos)
            vista.titulos[campo.indice] = campo.titulo;
        vista.controlador = &c;
        c.cargar();
    }

    // "vacía", "consulta", "edición" or "alta".
    QString estado() const
    {
        if (c.Anadiendo())
            return QStringLiteral("alta");
        if (c.Modificado())
            return QStringLiteral("edición");
        return c.HayRegistros() ? QStringLiteral("consulta") : QStringLiteral("vacía");
    }
};

// The values of one field of every row of a table, in the order of its "Codigo", as texts.
inline QStringList Columna(db::Database& bd, const QString& tabla, const QString& campo)
{
    QStringList v;
    db::Recordset rs = bd.openRecordset(QStringLiteral("SELECT [%1] FROM [%2] ORDER BY [Codigo]").arg(campo, tabla),
                                        db::TipoRecordset::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        v << rs.field(0).texto();
    return v;
}
