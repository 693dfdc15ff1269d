#pragma once

#include "utilities/AlmacenFilas.h"

#include <QString>

#include <functional>

class QTableWidget;

// The grid of a window that saves on its own (the agenda's day, a tab of the phone book) with what it showed of its
// group, so that its save writes only the entries its clerk changed since (utilidades::GuardarCambios).
class RejillaGuardada
{
public:
    // `rejilla` has a row of the book's columns for each of its lines.
    RejillaGuardada(QTableWidget* rejilla, const utilidades::LibroFilas& libro);

    // The texts of the grid's cells, row by row.
    utilidades::Rejilla textos() const;
    // Puts `grupo` in the grid's cells: what the grid shows of its group from now on.
    void mostrar(const utilidades::GrupoMostrado& grupo);
    // Reads group `grupo` and shows it. A reading that fails (the file busy) raises ErrorJurn and leaves the grid as
    // it was.
    void leer(const db::Variant& grupo);
    const utilidades::GrupoMostrado& mostrado() const { return mostrado_; }
    // Whether the clerk changed an entry since the group was shown.
    bool cambiada() const;

    // Saves the entries the clerk changed in group `grupo` and shows the group as then stored; the entries not
    // written because another copy changed them are named, each by `nombre` from its line, in a message titled
    // `titulo`, once the save has committed. True when saved; a failure is reported with the common error message
    // (the file busy included), and nothing of the group nor of the grid changes.
    bool guardar(const db::Variant& grupo, const std::function<QString(int linea)>& nombre, const QString& titulo);

private:
    QTableWidget* rejilla_;
    const utilidades::LibroFilas& libro_;
    utilidades::GrupoMostrado mostrado_;
};
