/*
 * Builds new company files from a template and copies tables from one company file to another.
 * CrearEmpresa checks the number, works on a temporary copy of the template and gives it its final
 * name last, so a half-built company never stands under that name. Construir fills the copy in one
 * transaction: the company's own data, then the master tables of the company at gRutaBD, if there
 * is one. Row copying goes through CopiarTabla, which also serves ImportarTabla; it opens no
 * transaction itself, so its callers begin and commit one around it.
 */
#include "common/CrearEmpresa.h"

#include "common/EmpresaFicheros.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FicheroTemporal.h"
#include "platform/ui/Dialogos.h"
#include "schema/ModeloEmpresa.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <optional>

namespace {

const QString kFormatos = QStringLiteral("Formatos Impresion Documentos");
const QString kCampos = QStringLiteral("Campos Impresion Documentos");

// Gives a copy of the definition, so index pointers taken from it, as IndiceDeCopia does, hold for
// as long as the caller keeps that copy.
db::TableDef Definicion(db::Database& bd, const QString& tabla)
{
    auto def = bd.tableDef(tabla);
    if (!def)
        db::Lanzar(db::ErrTablaNoExiste, tabla);
    return *def;
}

// The index the rows of a table are matched on: the first one none of whose fields is a counter, which each
// file numbers on its own. Nullptr when there is none.
const db::IndexDef* IndiceDeCopia(const db::TableDef& def)
{
    // With a first index on a counter field and a second on a text code, the second is chosen:
    // equal counters in two files may belong to different records.
    for (const db::IndexDef& indice : def.indices) {
        const bool conContador = std::any_of(indice.campos.begin(), indice.campos.end(), [&def](const QString& c) {
            const db::FieldDef* f = def.campo(c);
            return f && f->autoIncremento;
        });
        if (!conContador)
            return &indice;
    }
    return nullptr;
}

// How the rows of one table go from a source to a destination: the destination's key and the fields both
// files hold, by name.
class Copia
{
public:
    // `copiarCampo` narrows only the fields that are written. The key is still read whole from the
    // source, so a key field must exist there even when the filter leaves it out.
    Copia(db::Database& origen, db::Database& destino, const QString& tabla,
          const std::function<bool(const QString&)>& copiarCampo = {})
        : destino_(destino.openRecordset(tabla, db::TipoRecordset::Tabla))
    {
        const db::TableDef defOrigen = Definicion(origen, tabla);
        const db::TableDef defDestino = Definicion(destino, tabla);
        // Source fields A, B, C and destination fields A, B, D give A and B: C has nowhere to go,
        // and D keeps its value when a row is overwritten. Counters are left to the destination's
        // own numbering.
        for (const auto& f : defDestino.campos)
            if (!f.autoIncremento && defOrigen.campo(f.nombre) && (!copiarCampo || copiarCampo(f.nombre)))
                comunes_ << f.nombre;
        if (const db::IndexDef* clave = IndiceDeCopia(defDestino)) {
            for (const QString& campo : clave->campos) {
                if (!defOrigen.campo(campo))
                    db::Lanzar(db::ErrCampoNoExiste, tabla + QStringLiteral(".") + campo);
                clave_ << campo;
            }
            // The record set already opens on the first index; any other must be set, or the seek
            // in `existe` would compare the key values with the wrong fields.
            if (clave != defDestino.primerIndice())
                destino_.setIndex(clave->nombre);
        }
    }

    // The source's current row's values of the key.
    std::vector<db::Variant> clave(const db::Recordset& origen) const
    {
        std::vector<db::Variant> valores;
        for (const QString& campo : clave_)
            valores.push_back(origen.field(campo));
        return valores;
    }

    // Whether the destination holds the key; it is then the destination's current row.
    bool existe(const std::vector<db::Variant>& clave)
    {
        // Without a key no row can be matched, so every source row is added as new and a repeated
        // copy adds them again.
        if (clave_.isEmpty())
            return false;
        destino_.seek(QStringLiteral("="), clave);
        return !destino_.noMatch();
    }

    // Writes the source's current row into the destination: over the row `existe` found, or as a new one.
    void fila(const db::Recordset& origen, bool existe)
    {
        // edit() acts on the current row, so nothing may move `destino_` between the `existe` that
        // found the row and this call.
        if (existe)
            destino_.edit();
        else
            destino_.addNew();
        for (const QString& campo : comunes_)
            destino_.setField(campo, origen.field(campo));
        destino_.update();
    }

    void fila(const db::Recordset& origen) { fila(origen, existe(clave(origen))); }

    // The source's rows in the order of the destination's key.
    QString orden() const
    {
        QStringList campos;
        for (const QString& c : clave_)
            campos << db::Database::quoteIdentifier(c);
        // The leading blank lets the caller append the text straight after the table name; without
        // a key it is empty and the rows come in no set order.
        return campos.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + campos.join(QStringLiteral(", "));
    }

    void cerrar() { destino_.close(); }

private:
    db::Recordset destino_;
    QStringList comunes_;
    QStringList clave_;
};

} // namespace

// Construir copies the tables in this order. The elements of the print formats are not listed
// because CopiarTabla brings them along with their format.
const QStringList& TablasMaestras()
{
    static const QStringList tablas = {
        QStringLiteral("Articulos"),      QStringLiteral("Clientes"),
        QStringLiteral("Proveedores"),    QStringLiteral("Familias"),
        QStringLiteral("Formas de Pago"), QStringLiteral("Tipos de Impuestos"),
        QStringLiteral("Dependientes"),   kFormatos,
        QStringLiteral("Telefonos"),
    };
    return tablas;
}

long CopiarTabla(db::Database& origen, db::Database& destino, const QString& tabla)
{
    return CopiarTabla(origen, destino, tabla, OpcionesCopia{});
}

// Returns the number of rows written, new and overwritten alike; rows refused by `escribir` and
// the elements of print formats are not counted.
long CopiarTabla(db::Database& origen, db::Database& destino, const QString& tabla, const OpcionesCopia& opciones)
{
    const bool conCampos = tabla.compare(kFormatos, Qt::CaseInsensitive) == 0;
    Copia copia(origen, destino, tabla, opciones.copiarCampo);
    std::optional<Copia> campos;
    if (conCampos)
        campos.emplace(origen, destino, kCampos);

    long filas = 0;
    db::Recordset rs =
        origen.openRecordset(QStringLiteral("SELECT * FROM ") + db::Database::quoteIdentifier(tabla) + copia.orden(),
                             db::TipoRecordset::Snapshot);
    while (!rs.eof()) {
        const std::vector<db::Variant> clave = copia.clave(rs);
        const bool existe = copia.existe(clave);
        // `escribir` is told the key and whether the destination holds it, so a caller can, for
        // instance, keep existing rows. A refused format also keeps its old elements, as the
        // deletion below is skipped with it.
        if (!opciones.escribir || opciones.escribir(clave, existe)) {
            copia.fila(rs, existe);
            ++filas;
            if (conCampos) {
                // A format replaces the one of its code whole: elements of the old one must not stay among its own.
                destino.execute(QStringLiteral("DELETE FROM [Campos Impresion Documentos] WHERE [Codigo] = ?"),
                                {rs.field(QStringLiteral("Codigo"))});
                db::Recordset rc = origen.openRecordset(
                    QStringLiteral("SELECT * FROM [Campos Impresion Documentos] WHERE [Codigo] = ? ORDER BY "
                                   "[Ubicacion], [Linea]"),
                    db::TipoRecordset::Snapshot, {rs.field(QStringLiteral("Codigo"))});
                while (!rc.eof()) {
                    campos->fila(rc);
                    rc.moveNext();
                }
            }
        }
        // Called for refused rows too, so the progress follows the reading of the source and not
        // the writing.
        if (opciones.progreso)
            opciones.progreso(static_cast<int>(rs.percentPosition()));
        rs.moveNext();
    }
    rs.close();
    if (campos)
        campos->cerrar();
    copia.cerrar();
    return filas;
}

long ImportarTabla(const QString& origen, const QString& destino, const QString& tabla)
{
    dlg::CursorEspera espera;
    auto bdOrigen = db::Database::open(RutaFicheroEmpresa(origen));
    auto bdDestino = db::Database::open(RutaFicheroEmpresa(destino));
    long filas = 0;
    {
        // The inner block ends the transaction object before the files are closed, and the commit
        // comes only after the whole table has been copied.
        db::Transaccion t(*bdDestino);
        filas = CopiarTabla(*bdOrigen, *bdDestino, tabla);
        t.commit();
    }
    bdDestino->close();
    bdOrigen->close();
    return filas;
}

namespace {

// Blanks around the number and leading zeros pass: " 07 " gives 7. Empty text, "0", "100" and "7a"
// raise error 5.
int NumeroEmpresa(const QString& numero)
{
    bool ok = false;
    const int n = numero.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > 99)
        throw ErrorJurn(5, QStringLiteral("El código de empresa debe ser un número del 1 al 99"));
    return n;
}

void EscribirDatosEmpresa(db::Database& bd, int numero, const FilaEmpresa& datos)
{
    db::Recordset rs = bd.openRecordset(QStringLiteral("Datos Empresa"), db::TipoRecordset::Tabla);
    rs.addNew();
    for (const auto& [campo, valor] : datos)
        rs.setField(campo, valor);
    // Set after the loop so that the checked number wins over any "Codigo" that `datos` may carry.
    rs.setField(QStringLiteral("Codigo"), db::Variant(static_cast<int32_t>(numero)));
    rs.update();
    rs.close();
}

// Builds the whole new company in `temporal`; raises the first failure, naming the step.
void Construir(const QString& temporal, int numero, const FilaEmpresa& datos)
{
    auto bd = db::Database::open(temporal);
    try {
        // Declared inside the try, so on a failure the transaction ends before the handler closes
        // the database it works on.
        db::Transaccion t(*bd);
        EscribirDatosEmpresa(*bd, numero, datos);
        // With no company path set, the new company gets only its data row and what the template
        // holds.
        if (!gRutaBD.isEmpty()) {
            auto origen = AbrirFicheroEmpresa(gRutaBD);
            try {
                for (const QString& tabla : TablasMaestras()) {
                    try {
                        CopiarTabla(*origen, *bd, tabla);
                    } catch (const ErrorJurn& e) {
                        // Keeps the error number and puts the table and source in front of the
                        // text; CrearEmpresa then adds the new file's name before that.
                        throw ErrorJurn(e.numero(), QStringLiteral("copiando la tabla %1 de la empresa %2: %3")
                                                        .arg(tabla, gRutaBD, e.descripcion()));
                    }
                }
            } catch (...) {
                origen->close();
                throw;
            }
            origen->close();
        }
        t.commit();
    } catch (...) {
        bd->close();
        throw;
    }
    bd->close();
}

} // namespace

QString CrearEmpresa(const QString& numero, const FilaEmpresa& datos)
{
    const int n = NumeroEmpresa(numero);
    const QString fichero = NombreFicheroEmpresa(QString::number(n));
    // These checks come before any file is made, so a failure here leaves nothing to remove.
    if (ExisteEmpresa(n))
        db::Lanzar(db::ErrBaseDatosExiste, fichero);
    const QString modelo = RutaFicheroEmpresa(esquema::kFicheroModelo);
    if (!QFileInfo(modelo).isFile())
        db::Lanzar(db::ErrFicheroNoEncontrado, esquema::kFicheroModelo);

    dlg::CursorEspera espera;
    const QString carpeta = CarpetaEmpresas();
    const QString temporal = db::FicheroTemporal(carpeta, fichero);
    const QString destino = RutaFicheroEmpresa(fichero);
    try {
        // The template's committed state: another copy may be writing it right now.
        db::Database::snapshot(modelo, temporal);
        // Adds the owner's write permission to those the copy has, because Construir must write in
        // it.
        QFile::setPermissions(temporal, QFile::permissions(temporal) | QFileDevice::WriteOwner);
        Construir(temporal, n, datos);
        // QFile::rename never replaces a file: a company of that number made meanwhile stays as it is.
        if (!QFile::rename(temporal, destino))
            throw ErrorJurn(db::ErrBaseDatosExiste,
                            QStringLiteral("no se pudo dar al fichero el nombre %1").arg(fichero));
    } catch (const ErrorJurn& e) {
        // Construir has closed the file on every path by now, which matters on systems that refuse
        // to rename or delete an open file.
        QFile::remove(temporal);
        throw ErrorJurn(e.numero(), QStringLiteral("No se ha creado la empresa %1: %2").arg(fichero, e.descripcion()));
    } catch (...) {
        QFile::remove(temporal);
        throw;
    }
    // The file name alone, without its folder; RutaFicheroEmpresa turns it into a path.
    return fichero;
}
