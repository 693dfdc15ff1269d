#include "utilities/CopiaSeguridad.h"

#include "common/AbrirEmpresa.h"
#include "common/TrasGuardar.h"
#include "common/EmpresaFicheros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/archive/Zip.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FicheroTemporal.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace utilidades {

namespace {

const QString kSeccion = QStringLiteral("Gestion");
const QString kClave = QStringLiteral("CarpetaSeguridad");
const QString kDatosEmpresa = QStringLiteral("Datos Empresa");

QString FicheroEmpresa()
{
    if (gRutaBD.isEmpty())
        throw ErrorJurn(db::ErrFicheroNoEncontrado, QStringLiteral("No hay ninguna empresa abierta"));
    return gRutaBD;
}

// The company row of a company file.
struct FilaEmpresa
{
    int32_t codigo = 0;
    EmpresaRestaurada textos; // its code and name, by the shared formatter
};

// The company row of a company file ("Codigo" and "Nombre" of "Datos Empresa"), read on a handle of its own;
// nothing when the file has no such table or row, or the row no code.
std::optional<FilaEmpresa> LeerFilaEmpresa(const QString& ruta)
{
    auto bd = db::Database::open(ruta);
    std::optional<FilaEmpresa> fila;
    try {
        if (bd->tableExists(kDatosEmpresa)) {
            db::Recordset rs = bd->openRecordset(kDatosEmpresa, db::TipoRecordset::Tabla);
            if (!rs.eof()) {
                rs.moveFirst();
                const db::Variant v = rs.field(QStringLiteral("Codigo"));
                if (!v.sinValor())
                    fila = FilaEmpresa{v.toLong(), {Formato(v), Formato(rs.field(QStringLiteral("Nombre")))}};
            }
            rs.close();
        }
    } catch (...) {
        bd->close();
        throw;
    }
    bd->close();
    return fila;
}

[[noreturn]] void Rechazar(const QString& motivo)
{
    throw ErrorJurn(db::ErrNoEsBaseDatos,
                    QStringLiteral("No se ha restaurado la copia: %1. La empresa queda como estaba.").arg(motivo));
}

} // namespace

QString CarpetaSeguridad()
{
    const QString carpeta = settings::GetSetting(kSeccion, kClave);
    return carpeta.isEmpty() ? QStringLiteral("a:\\") : carpeta;
}

void GuardarCarpetaSeguridad(const QString& carpeta)
{
    settings::SaveSetting(kSeccion, kClave, carpeta);
}

QString NombreEmpresaAbierta()
{
    AsegurarBDEmpresa();
    db::Recordset rs = gBD->openRecordset(kDatosEmpresa, db::TipoRecordset::Tabla);
    const QString nombre = rs.eof() ? QString() : Formato(rs.field(QStringLiteral("Nombre")));
    rs.close();
    return nombre;
}

QString NombreArchivoCopia(const QString& carpeta, const QString& ficheroEmpresa)
{
    QString archivo = carpeta;
    if (!archivo.endsWith(u'\\') && !archivo.endsWith(u'/'))
        archivo += archivo.contains(u'\\') && !archivo.contains(u'/') ? u'\\' : u'/';
    return archivo + ficheroEmpresa.left(ficheroEmpresa.size() - 4) + QStringLiteral(".ZIP");
}

QString HacerCopia(const QString& carpeta)
{
    const QString fichero = FicheroEmpresa();
    // A folder that is not there must not become part of a file name in the program folder.
    if (!QFileInfo(carpeta).isDir())
        throw ErrorJurn(archivo::ErrNoSeCreaArchivo,
                        QStringLiteral("No existe la carpeta %1 para la copia de seguridad").arg(carpeta));
    const QString archivo = NombreArchivoCopia(carpeta, fichero);
    archivo::CrearZip(archivo, RutaFicheroEmpresa(fichero));
    return archivo;
}

QString Descomprimir(const QString& archivo, const QString& carpeta)
{
    const QString fichero = FicheroEmpresa();
    const QString temporal = db::FicheroTemporal(carpeta, fichero);
    archivo::ExtraerEntrada(archivo, fichero, temporal);
    return temporal;
}

EmpresaRestaurada RestaurarEmpresa(const QString& copia)
{
    const QString fichero = FicheroEmpresa();
    const QString informe = db::Database::integrityCheck(copia);
    if (!informe.isEmpty())
        Rechazar(QStringLiteral("el fichero de la copia está dañado (%1)").arg(informe));
    std::optional<FilaEmpresa> suya;
    try {
        suya = LeerFilaEmpresa(copia);
    } catch (const ErrorJurn& e) {
        Rechazar(QStringLiteral("el fichero de la copia no se puede leer (%1)").arg(e.descripcion()));
    }
    if (!suya)
        Rechazar(QStringLiteral("el fichero de la copia no es un fichero de empresa"));
    const QString ruta = RutaFicheroEmpresa(fichero);
    const std::optional<FilaEmpresa> nuestra = LeerFilaEmpresa(ruta);
    if (nuestra && suya->codigo != nuestra->codigo)
        Rechazar(QStringLiteral("la copia es de la empresa %1 y la empresa abierta es la %2")
                     .arg(suya->codigo)
                     .arg(nuestra->codigo));

    // The shared handle keeps the table definitions it has read: it is opened again on what the copy holds.
    if (gBD)
        gBD->close();
    try {
        db::Database::restoreInPlace(copia, ruta);
    } catch (...) {
        try {
            AbrirEmpresa(fichero);
        } catch (const ErrorJurn&) {
            // the handle stays closed: the next window that needs it opens it again
        }
        throw;
    }
    // The file now holds the copy, so its company row is the one read from the copy; from here on a failure of the
    // opening only leaves the company closed, and the restore stands.
    EmpresaRestaurada restaurada = suya->textos;
    if (const std::optional<ErrorJurn> error = IntentarTrasGuardar([&] { AbrirEmpresa(fichero); })) {
        restaurada.abierta = false;
        if (!EsBloqueo(*error))
            restaurada.fallo = error->descripcion();
    }
    return restaurada;
}

} // namespace utilidades
