/*
 * Copies one table of another company file into the destination database. CopiarTabla goes through
 * the rows, and a callback set here decides from each key whether the row is written.
 * ImportarDatos checks the table name and the origin, then gathers the user's answers in a pass
 * that writes nothing, and only then begins the transaction for the real copy. The answers reach
 * the second pass as key texts, so both passes must build those texts in the same way.
 */
#include "utilities/ImportacionDatos.h"

#include "common/CrearEmpresa.h"
#include "common/EmpresaFicheros.h"
#include "common/FormatoValores.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "schema/ModeloEmpresa.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <memory>

namespace utilidades {

namespace {

const QString kDatosEmpresa = QStringLiteral("Datos Empresa");

// The origin on a handle of its own, closed when the routine ends however it ends.
class Origen
{
public:
    explicit Origen(const QString& fichero) : bd_(db::Database::open(RutaOrigen(fichero)))
    {
        if (!bd_->tableExists(kDatosEmpresa)) {
            // A constructor that throws never gets its destructor run, so the handle has to be
            // closed here.
            bd_->close();
            throw ErrorJurn(db::ErrNoEsBaseDatos,
                            QStringLiteral("El fichero '%1' no es un fichero de empresa: no tiene la tabla %2")
                                .arg(fichero, kDatosEmpresa));
        }
    }
    ~Origen() { bd_->close(); }
    Origen(const Origen&) = delete;
    Origen& operator=(const Origen&) = delete;
    db::Database& bd() { return *bd_; }

private:
    std::shared_ptr<db::Database> bd_;
};

// A key of "A" and 3 gives "A - 3". The text is both what the user is asked about and what the
// answer is looked up by.
QString TextoClave(const std::vector<db::Variant>& clave)
{
    QStringList partes;
    for (const db::Variant& v : clave)
        partes << Formato(v);
    return partes.join(QStringLiteral(" - "));
}

void ComprobarTabla(const QString& tabla)
{
    if (!TablasImportables().contains(tabla))
        throw ErrorJurn(5, QStringLiteral("La tabla '%1' no se puede importar").arg(tabla));
}

// The keys the user chose to overwrite, asked before the transaction begins: a pass over the origin that
// writes nothing.
QSet<QString> Preguntar(db::Database& origen, db::Database& destino, const OpcionesImportacion& o)
{
    QSet<QString> elegidas;
    // With no question callback the set stays empty, and under Preguntar that leaves the existing
    // rows as they are.
    if (o.sobreescribir != Sobreescribir::Preguntar || !o.preguntar)
        return elegidas;
    OpcionesCopia consulta;
    QStringList existentes;
    consulta.escribir = [&existentes](const std::vector<db::Variant>& clave, bool existe) {
        if (existe)
            existentes << TextoClave(clave);
        return false;
    };
    CopiarTabla(origen, destino, o.tabla, consulta);
    // The questions are put only once the pass over the origin has ended.
    for (const QString& clave : existentes)
        if (o.preguntar(clave))
            elegidas.insert(clave);
    return elegidas;
}

} // namespace

const QStringList& TablasImportables()
{
    static const QStringList tablas = {
        QStringLiteral("Articulos"),          QStringLiteral("Clientes"),
        QStringLiteral("Proveedores"),        QStringLiteral("Dependientes"),
        QStringLiteral("Familias"),           QStringLiteral("Formas de Pago"),
        QStringLiteral("Tipos de Impuestos"), QStringLiteral("Formatos Impresion Documentos"),
        QStringLiteral("Telefonos"),          QStringLiteral("Agenda"),
    };
    return tablas;
}

QString RutaOrigen(const QString& fichero)
{
    const QString nombre = fichero.trimmed();
    // An absolute path is used as given; another name is taken from the company folder, and any
    // subfolder in it is split off before the file is looked up.
    if (QDir::isAbsolutePath(nombre))
        return nombre;
    const QFileInfo ruta(QDir(CarpetaEmpresas()).absoluteFilePath(nombre));
    return esquema::FicheroEnCarpeta(ruta.absolutePath(), ruta.fileName());
}

EmpresaOrigen LeerEmpresaOrigen(const QString& fichero)
{
    Origen origen(fichero);
    db::Recordset rs = origen.bd().openRecordset(kDatosEmpresa, db::TipoRecordset::Tabla);
    EmpresaOrigen e;
    if (!rs.eof()) {
        rs.moveFirst();
        e.codigo = Formato(rs.field(QStringLiteral("Codigo")));
        e.nombre = Formato(rs.field(QStringLiteral("Nombre")));
        e.razonSocial = Formato(rs.field(QStringLiteral("Razon Social")));
        e.anio = Formato(rs.field(QStringLiteral("Año")));
    }
    rs.close();
    return e;
}

Sobreescribir SobreescribirDeTexto(const QString& texto)
{
    if (texto == QStringLiteral("Si"))
        return Sobreescribir::Si;
    if (texto == QStringLiteral("No"))
        return Sobreescribir::No;
    // Any other text, even "si" in lower case, falls back to asking, so an unknown value never
    // overwrites without an answer.
    return Sobreescribir::Preguntar;
}

long ImportarDatos(db::Database& destino, const QString& origen, const OpcionesImportacion& o)
{
    ComprobarTabla(o.tabla);
    Origen fuente(origen);
    // Has to come before the transaction, which would otherwise stay open while the user thinks.
    const QSet<QString> elegidas = Preguntar(fuente.bd(), destino, o);

    // The prices-only option is ignored for tables other than Articulos.
    const bool soloPrecios = o.soloPrecios && o.tabla == QStringLiteral("Articulos");
    OpcionesCopia copia;
    copia.progreso = o.progreso;
    copia.escribir = [&](const std::vector<db::Variant>& clave, bool existe) {
        // In a prices-only import a new article would arrive with nothing but its PVP fields, so
        // it is not added.
        if (!existe)
            return !soloPrecios;
        switch (o.sobreescribir) {
        case Sobreescribir::Si:
            return true;
        case Sobreescribir::No:
            return false;
        case Sobreescribir::Preguntar:
            // A row that was refused, or that appeared in the destination after the questions, is
            // not in the set and keeps its contents.
            return elegidas.contains(TextoClave(clave));
        }
        return false;
    };
    if (soloPrecios)
        copia.copiarCampo = [](const QString& campo) { return campo.startsWith(QStringLiteral("PVP")); };

    db::Transaccion t(destino);
    const long filas = CopiarTabla(fuente.bd(), destino, o.tabla, copia);
    t.commit();
    return filas;
}

} // namespace utilidades
