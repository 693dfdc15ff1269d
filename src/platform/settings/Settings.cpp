#include "platform/settings/Settings.h"

#include "platform/Error.h"

#include <QDir>
#include <QHash>
#include <QSettings>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

namespace settings {

namespace {

constexpr int kErrArgumentoNoValido = 5;
constexpr int kErrEscritura = 9101;

std::unique_ptr<QSettings> gAlmacen;
QString gCarpeta;

// What GetSetting has read, by section and key as they were asked (nothing: the key is not set). Finding a key in
// the store walks its groups and keys without regard to case, and the till reads several options on every line.
// The store changes only through this layer (QSettings takes in what another copy wrote only when it syncs, on a
// write of ours or ReleerAlmacen), so every write, every change of folder and every reading of the file again empties
// it and the next read asks the store again.
QHash<std::pair<QString, QString>, std::optional<QString>> gLeidos;

QSettings& almacen()
{
    if (!gAlmacen) {
        if (gCarpeta.isEmpty())
            gAlmacen = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, TituloAplicacion());
        else
            gAlmacen = std::make_unique<QSettings>(QDir(gCarpeta).filePath(TituloAplicacion() + QStringLiteral(".ini")),
                                                   QSettings::IniFormat);
    }
    return *gAlmacen;
}

// QSettings reads "/" and "\" in a key as a group separator; they and the escape character itself are written
// as "%XX", so that any section and key is one name at one level of the store.
QString escapar(const QString& nombre)
{
    QString s;
    s.reserve(nombre.size());
    for (const QChar c : nombre) {
        if (c == u'%')
            s += QStringLiteral("%25");
        else if (c == u'/')
            s += QStringLiteral("%2F");
        else if (c == u'\\')
            s += QStringLiteral("%5C");
        else
            s += c;
    }
    return s;
}

QString desescapar(const QString& nombre)
{
    QString s;
    s.reserve(nombre.size());
    for (qsizetype i = 0; i < nombre.size(); ++i) {
        const QStringView resto = QStringView(nombre).mid(i, 3);
        if (resto == u"%25")
            s += u'%';
        else if (resto == u"%2F")
            s += u'/';
        else if (resto == u"%5C")
            s += u'\\';
        else {
            s += nombre.at(i);
            continue;
        }
        i += 2;
    }
    return s;
}

// The stored spelling of a name that equals `buscado` without regard to case, or `buscado` escaped when none.
QString nombreGuardado(const QStringList& guardados, const QString& buscado)
{
    const QString escapado = escapar(buscado);
    if (guardados.contains(escapado))
        return escapado;
    for (const QString& g : guardados) {
        if (desescapar(g).compare(buscado, Qt::CaseInsensitive) == 0)
            return g;
    }
    return escapado;
}

// The full QSettings key of a section and key, following the spelling already stored when there is one.
QString ruta(QSettings& s, const QString& seccion, const QString& clave)
{
    const QString grupo = nombreGuardado(s.childGroups(), seccion);
    s.beginGroup(grupo);
    const QString nombre = nombreGuardado(s.childKeys(), clave);
    s.endGroup();
    return grupo + u'/' + nombre;
}

QString comoTexto(const QVariant& v)
{
    // A value typed into the file by hand without quotes, such as 27,64, reads back as a list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(u',');
    return v.toString();
}

void escribir(QSettings& s)
{
    s.sync();
    if (s.status() != QSettings::NoError)
        throw ErrorJurn(kErrEscritura, QStringLiteral("No se puede escribir la configuración del programa en %1.")
                                           .arg(QDir::toNativeSeparators(s.fileName())));
}

} // namespace

QString TituloAplicacion()
{
    return QStringLiteral("Kelvoran JURN");
}

QString GetSetting(const QString& seccion, const QString& clave, const QString& predeterminado)
{
    if (seccion.isEmpty() || clave.isEmpty())
        return predeterminado;
    const std::pair nombre(seccion, clave);
    auto leido = gLeidos.find(nombre);
    if (leido == gLeidos.end()) {
        QSettings& s = almacen();
        const QVariant v = s.value(ruta(s, seccion, clave));
        leido = gLeidos.insert(nombre, v.isValid() ? std::optional(comoTexto(v)) : std::nullopt);
    }
    return leido->value_or(predeterminado);
}

void SaveSetting(const QString& seccion, const QString& clave, const QString& valor)
{
    if (seccion.isEmpty() || clave.isEmpty())
        throw ErrorJurn(kErrArgumentoNoValido,
                        QStringLiteral("Argumento o llamada a procedimiento no válida: la configuración necesita "
                                       "una sección y una clave."));
    gLeidos.clear();
    QSettings& s = almacen();
    s.setValue(ruta(s, seccion, clave), valor);
    escribir(s);
}

void DeleteSetting(const QString& seccion, const QString& clave)
{
    if (seccion.isEmpty() || clave.isEmpty())
        return;
    gLeidos.clear();
    QSettings& s = almacen();
    const QString r = ruta(s, seccion, clave);
    if (!s.contains(r))
        return;
    s.remove(r);
    escribir(s);
}

void ReleerAlmacen()
{
    gLeidos.clear();
    // sync writes nothing of ours that is not written already, and reads the file again when it changed on disk
    almacen().sync();
}

void UsarCarpeta(const QString& carpeta)
{
    if (gAlmacen)
        gAlmacen->sync();
    gAlmacen.reset();
    gLeidos.clear();
    gCarpeta = carpeta;
}

} // namespace settings
