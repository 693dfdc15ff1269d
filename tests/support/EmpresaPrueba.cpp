/*
 * Sets up and takes down a company on disk for a test, and writes further company files, current
 * or with an altered schema. A template is built once and copied for each company; the company row
 * is then written through a handle that is closed before the program's own opening sets the shared
 * one. Rows are added and counted through that shared handle, so those calls need the company
 * open. The global state belongs to one such object at a time.
 */
#include "support/EmpresaPrueba.h"

#include "common/AbrirEmpresa.h"
#include "common/EmpresaFicheros.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "schema/Esquema.h"
#include "schema/ModeloEmpresa.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace {

// Throws because GoogleTest's ASSERT macros cannot be used in a constructor or in a function that
// returns a value.
void Comprobar(bool ok, const QString& que)
{
    if (!ok)
        throw std::runtime_error(que.toStdString());
}

} // namespace

QString EmpresaPrueba::Modelo()
{
    static QTemporaryDir dir;
    // The initializer of a local static runs once, so later calls reuse the finished file. `dir`
    // is static too, which keeps the folder until the program ends.
    static const QString ruta = [] {
        const QString r = dir.filePath(esquema::kFicheroModelo);
        esquema::CrearModelo(r);
        return r;
    }();
    return ruta;
}

EmpresaPrueba::EmpresaPrueba(int codigo, const QString& nombre)
    : dialogos_([](const QString& fallo) { ADD_FAILURE() << fallo.toStdString(); })
{
    Comprobar(dir_.isValid(), QStringLiteral("no temporary folder"));
    // The reset comes before the folder is set, and both before AbrirEmpresa, which works on the
    // shared state.
    RestablecerVariablesPublicas();
    settings::UsarCarpeta(dir_.path());
    gCarpetaPrograma = dir_.path();
    Comprobar(QFile::copy(Modelo(), ruta(esquema::kFicheroModelo)), QStringLiteral("template not copied"));
    fichero_ = NombreFicheroEmpresa(QString::number(codigo));
    crearFichero(fichero_, codigo, nombre);
    AbrirEmpresa(fichero_);
}

EmpresaPrueba::~EmpresaPrueba()
{
    // A test may have closed the company already. The file is closed here because `dir_`,
    // destroyed after this body, deletes the folder.
    if (gBD)
        gBD->close();
    RestablecerVariablesPublicas();
    settings::UsarCarpeta(QString());
}

QString EmpresaPrueba::ruta(const QString& fichero) const
{
    return QDir(dir_.path()).filePath(fichero.isEmpty() ? fichero_ : fichero);
}

db::Database& EmpresaPrueba::bd() const
{
    // Turns a company that a test has closed into a clear failure instead of a null dereference,
    // for insertar() and contar() as well.
    Comprobar(gBD && gBD->isOpen(), QStringLiteral("no company open"));
    return *gBD;
}

void EmpresaPrueba::insertar(const QString& tabla, Fila valores) const
{
    db::Recordset rs = bd().openRecordset(tabla, db::TipoRecordset::Tabla);
    rs.addNew();
    for (const auto& [campo, valor] : valores)
        rs.setField(campo, valor);
    rs.update();
}

long EmpresaPrueba::contar(const QString& tabla) const
{
    // Quoting the name allows tables with spaces, such as "Datos Empresa".
    db::Recordset rs = bd().openRecordset(QStringLiteral("SELECT * FROM ") + db::Database::quoteIdentifier(tabla),
                                          db::TipoRecordset::Snapshot);
    return rs.recordCount();
}

namespace {

void EscribirFilaEmpresa(db::Database& bd, int codigo, const QString& nombreEmpresa, int anio)
{
    db::Recordset rs = bd.openRecordset(QStringLiteral("Datos Empresa"), db::TipoRecordset::Tabla);
    rs.addNew();
    rs.setField(QStringLiteral("Codigo"), db::Variant(static_cast<int32_t>(codigo)));
    rs.setField(QStringLiteral("Nombre"), db::Variant(nombreEmpresa));
    rs.setField(QStringLiteral("Año"), db::Variant(static_cast<int32_t>(anio)));
    rs.update();
}

} // namespace

void EmpresaPrueba::CrearFicheroAntiguo(const QString& ruta, const CambioEsquema& cambiar, int codigo,
                                        const QString& nombreEmpresa)
{
    std::vector<db::TableDef> tablas = esquema::TablasEmpresa();
    // The change works on a local list. It must leave "Datos Empresa" with its "Codigo", "Nombre"
    // and "Año", since the company row is written to them below.
    cambiar(tablas);
    auto bd = db::Database::create(ruta);
    for (const auto& t : tablas)
        bd->createTable(t);
    EscribirFilaEmpresa(*bd, codigo, nombreEmpresa, 2024);
    bd->close();
}

void EmpresaPrueba::QuitarCampo(std::vector<db::TableDef>& tablas, const QString& tabla, const QString& campo)
{
    for (auto& t : tablas) {
        if (t.nombre.compare(tabla, Qt::CaseInsensitive) != 0)
            continue;
        std::erase_if(t.campos,
                      [&](const db::FieldDef& f) { return f.nombre.compare(campo, Qt::CaseInsensitive) == 0; });
        // Stops at the first table of that name. A missing table throws, but a missing field just
        // leaves the table as it was.
        return;
    }
    throw std::runtime_error("no table " + tabla.toStdString());
}

void EmpresaPrueba::QuitarTabla(std::vector<db::TableDef>& tablas, const QString& tabla)
{
    std::erase_if(tablas, [&](const db::TableDef& t) { return t.nombre.compare(tabla, Qt::CaseInsensitive) == 0; });
}

QString EmpresaPrueba::crearFichero(const QString& nombre, int codigo, const QString& nombreEmpresa, int anio) const
{
    const QString r = ruta(nombre);
    // QFile::copy does not overwrite, so a name already in the folder throws here.
    Comprobar(QFile::copy(Modelo(), r), QStringLiteral("template not copied to ") + nombre);
    auto bd = db::Database::open(r);
    EscribirFilaEmpresa(*bd, codigo, nombreEmpresa, anio);
    bd->close();
    return r;
}
