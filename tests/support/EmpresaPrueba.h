#pragma once

#include "platform/db/Variant.h"
#include "platform/ui/Respuestas.h"

#include "platform/db/TableDef.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace db {
class Database;
}

// A company for a test: a temporary folder that is the program folder (gCarpetaPrograma) and holds
// "MODELO.MDB" and the company file "01.MDB" made from it, with its company row, opened as the program opens
// a company (gRutaBD, gBD and the shared state). The settings store lives in the folder and the dialogs are in
// test mode (queue answers with dlg::Respuestas::encolar; an unexpected dialog fails the test). At the end the
// shared state is put back as at start-up.
//
//     EmpresaPrueba e;
//     e.insertar("Clientes", {{"Codigo", 1}, {"Razon Social", "García"}});
class EmpresaPrueba
{
public:
    using Fila = std::initializer_list<std::pair<QString, db::Variant>>;

    explicit EmpresaPrueba(int codigo = 1, const QString& nombre = QStringLiteral("Empresa de Prueba"));
    ~EmpresaPrueba();
    EmpresaPrueba(const EmpresaPrueba&) = delete;
    EmpresaPrueba& operator=(const EmpresaPrueba&) = delete;

    QString carpeta() const { return dir_.path(); }
    // The full path of a file of the folder; the company file by default.
    QString ruta(const QString& fichero = QString()) const;
    // The company's file name, "01.MDB".
    const QString& fichero() const { return fichero_; }
    // The shared handle of the open company (gBD).
    db::Database& bd() const;

    // Adds a row to a table of the open company.
    void insertar(const QString& tabla, Fila valores) const;
    // The rows of a table of the open company.
    long contar(const QString& tabla) const;

    // Writes another company file into the folder: a copy of the template with the company row {"Codigo",
    // "Nombre", "Año"}, under the name given ("02.MDB", "7a.mdb"). Not opened.
    QString crearFichero(const QString& nombre, int codigo, const QString& nombreEmpresa, int anio = 2024) const;

    // The path of a template built once per test program (not in the folder).
    static QString Modelo();

    // The tables of a file as an older program wrote them: the template's definitions changed by the caller.
    using CambioEsquema = std::function<void(std::vector<db::TableDef>&)>;
    // Writes such a file at `ruta` (full path) with its tables and a company row, without template rows.
    static void CrearFicheroAntiguo(const QString& ruta, const CambioEsquema& cambiar, int codigo = 1,
                                    const QString& nombreEmpresa = QStringLiteral("Antigua"));
    // Changes for CrearFicheroAntiguo: a field or a whole table taken out.
    static void QuitarCampo(std::vector<db::TableDef>& tablas, const QString& tabla, const QString& campo);
    static void QuitarTabla(std::vector<db::TableDef>& tablas, const QString& tabla);

private:
    QTemporaryDir dir_;
    QString fichero_;
    dlg::Respuestas::ModoPrueba dialogos_;
};
