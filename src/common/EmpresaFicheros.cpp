/*
 * Finds, names, lists and opens the company files of one folder. A number becomes a file name, the
 * name becomes a path through the template module's case-blind lookup, and only then is a file
 * opened, on a handle separate from the shared one. The listing fills the global array
 * gFicherosEmpresa, and the global index gIndiceFicherosEmpresa walks it: a caller sets the index
 * to 0 before asking for the first file. Listing also clears old temporary files from the folder.
 */
#include "common/EmpresaFicheros.h"

#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FicheroTemporal.h"
#include "platform/os/Reloj.h"
#include "schema/ModeloEmpresa.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

const QString kExtension = QStringLiteral("MDB");
const QString kDatosEmpresa = QStringLiteral("Datos Empresa");

// A temporary file as young as this may still be in use by another copy of the program working on the same
// folder (a creation or a backup in progress); only older ones are leftovers.
constexpr qint64 kEdadRestoSegundos = 15 * 60;

// Removes the temporary files the program names after a company file or the template, left by a creation,
// a repair or a backup that was interrupted; any other file of the folder is left alone.
void QuitarRestosTemporales(const QDir& carpeta, const QStringList& nombres)
{
    const QDateTime limite = os::Ahora().addSecs(-kEdadRestoSegundos);
    for (const QString& nombre : nombres) {
        // A name goes on only if a base name can be taken from it and that base is a company file
        // or the template, so a user's own files are passed over.
        const auto base = db::BaseDeFicheroTemporal(nombre);
        if (!base || (!EsFicheroEmpresa(*base) && base->compare(esquema::kFicheroModelo, Qt::CaseInsensitive) != 0))
            continue;
        const QFileInfo fi(carpeta.filePath(nombre));
        // Links and folders are skipped. A removal that fails is ignored, and the file is tried
        // again at the next listing.
        if (fi.isFile() && !fi.isSymLink() && fi.lastModified() < limite)
            QFile::remove(fi.filePath());
    }
}

bool NombreSeguro(const QString& fichero)
{
    // Only a bare name is accepted, since a separator or a dot name could lead the path out of the
    // folder. Neither the extension nor the file's existence is checked here.
    return !fichero.isEmpty() && !fichero.contains(u'/') && !fichero.contains(u'\\') && fichero != QLatin1String(".") &&
           fichero != QLatin1String("..");
}

} // namespace

QString CarpetaEmpresas()
{
    return gCarpetaPrograma.isEmpty() ? QDir::currentPath() : gCarpetaPrograma;
}

QString NombreFicheroEmpresa(const QString& numero)
{
    bool esNumero = false;
    const qlonglong n = numero.trimmed().toLongLong(&esNumero);
    if (!esNumero)
        return numero + QStringLiteral(".") + kExtension;
    // The sign is set apart so that the padding counts digits only: "-5" gives "-05.MDB", and " 7
    // " gives "07.MDB".
    const QString digitos = QString::number(n < 0 ? -n : n).rightJustified(2, u'0');
    return (n < 0 ? QStringLiteral("-") : QString()) + digitos + QStringLiteral(".") + kExtension;
}

QString RutaFicheroEmpresa(const QString& fichero)
{
    return esquema::FicheroEnCarpeta(CarpetaEmpresas(), fichero);
}

bool ExisteEmpresa(const QString& numero)
{
    const QString fichero = NombreFicheroEmpresa(numero);
    // The check is needed because text that is not a number passes through NombreFicheroEmpresa
    // unchanged, separators included.
    if (!NombreSeguro(fichero))
        return false;
    return QFileInfo(RutaFicheroEmpresa(fichero)).isFile();
}

bool ExisteEmpresa(int numero)
{
    return ExisteEmpresa(QString::number(numero));
}

QString SiguienteCodigoEmpresa()
{
    // Hidden files are listed too, so they also occupy their number. The folder is read once and
    // folded to upper case, which matches the names built below: with "01.mdb" and "03.MDB"
    // present the result is "2".
    const QStringList presentes = QDir(CarpetaEmpresas()).entryList(QDir::Files | QDir::Hidden);
    QSet<QString> nombres;
    for (const QString& n : presentes)
        nombres.insert(n.toUpper());
    for (int n = 1; n <= 99; ++n)
        if (!nombres.contains(NombreFicheroEmpresa(QString::number(n))))
            return QString::number(n);
    return QStringLiteral("1");
}

bool EsFicheroEmpresa(const QString& fichero)
{
    const qsizetype punto = fichero.indexOf(u'.');
    if (punto < 0)
        return false;
    if (fichero.mid(punto + 1).toUpper() != kExtension)
        return false;
    // The position of the first dot equals the length of the part before it.
    return punto == 2;
}

void ListarFicherosEmpresa()
{
    gFicherosEmpresa.vaciar();
    const QDir carpeta(CarpetaEmpresas());
    const QStringList nombres = carpeta.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QuitarRestosTemporales(carpeta, nombres);
    QSet<QString> vistos;
    int posicion = 1;
    for (const QString& nombre : nombres) {
        // Entries are filled from 1, and the listing stops without an error once the array is
        // full.
        if (posicion > gFicherosEmpresa.superior())
            break;
        const QString mayusculas = nombre.toUpper();
        if (!EsFicheroEmpresa(mayusculas) || vistos.contains(mayusculas))
            continue;
        vistos.insert(mayusculas);
        gFicherosEmpresa[posicion++] = mayusculas;
    }
}

QString SiguienteFicheroEmpresa()
{
    if (gIndiceFicherosEmpresa == 0)
        ListarFicherosEmpresa();
    // The index is not reset at the end: further calls keep giving the empty text until it is set
    // to 0 again.
    ++gIndiceFicherosEmpresa;
    if (gIndiceFicherosEmpresa > gFicherosEmpresa.superior())
        return QString();
    return gFicherosEmpresa[gIndiceFicherosEmpresa];
}

std::shared_ptr<db::Database> AbrirFicheroEmpresa(const QString& fichero)
{
    const QString nombre = fichero.trimmed();
    if (!NombreSeguro(nombre))
        db::Lanzar(db::ErrFicheroNoEncontrado, nombre);
    auto bd = db::Database::open(RutaFicheroEmpresa(nombre));
    if (!bd->tableExists(kDatosEmpresa)) {
        bd->close();
        throw ErrorJurn(db::ErrNoEsBaseDatos,
                        QStringLiteral("El fichero '%1' no es un fichero de empresa: no tiene la tabla %2")
                            .arg(nombre, kDatosEmpresa));
    }
    return bd;
}

QString DatoFicheroEmpresa(const QString& fichero, int campo)
{
    if (fichero.isEmpty())
        return QString();
    const QString nombre = fichero.trimmed();
    // The bracketed name is the starting result and is replaced only once a row has been read, so
    // a failure on the way leaves it in place. A field number outside 1 to 3 returns it without
    // opening the file.
    QString resultado = QStringLiteral("(") + nombre + QStringLiteral(")");
    if (campo < 1 || campo > 3)
        return resultado;
    try {
        // A handle of its own: the shared handle of the open company is left alone.
        auto bd = AbrirFicheroEmpresa(nombre);
        const QString sql =
            QStringLiteral("SELECT TOP 1 M.[Codigo], M.[Nombre], M.[Año] FROM [Datos Empresa] AS M IN ") +
            db::Database::quote(bd->ruta());
        db::Recordset rs = bd->openRecordset(sql, db::TipoRecordset::Snapshot);
        // Fields count from 0 and the parameter from 1, so the order of the SELECT list must stay
        // Codigo, Nombre, Año.
        if (!rs.eof())
            resultado = Formato(rs.field(campo - 1));
        rs.close();
        bd->close();
    } catch (const ErrorJurn&) {
        // A file that yields no company row is shown by its name.
    }
    return resultado;
}
