#include "treasury/FicheroBanco.h"

#include "common/AbrirEmpresa.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Huella.h"
#include "platform/settings/Settings.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/Dialogos.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace banco {

namespace {

constexpr int kErrAccesoFichero = 75;
constexpr int kErrEscrituraFichero = 57;

QString TextoCampo(const db::Recordset& rs, const char* campo)
{
    return rs.field(QString::fromUtf8(campo)).texto();
}

QString Dinero(int64_t centimos)
{
    return Formato(db::Variant(double(centimos) / 100.0), 2);
}

// The loops over every character of a file are most of the cost of writing it: these look at four UTF-16 units
// at a time.
constexpr uint64_t kUnos = 0x0001000100010001;

// Whether one of the four units of `v` is zero.
constexpr bool HayCero(uint64_t v)
{
    return ((v - kUnos) & ~v & (kUnos << 15)) != 0;
}

uint64_t Cuatro(const char16_t* c)
{
    uint64_t v;
    std::memcpy(&v, c, sizeof v);
    return v;
}

// Whether one of the `n` units from `c` is a control character, below 32.
bool HayControl(const char16_t* c, qsizetype n)
{
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4)
        if (HayCero(Cuatro(c + i) & (0xFFE0 * kUnos)))
            return true;
    for (; i < n; ++i)
        if (c[i] < 32)
            return true;
    return false;
}

// Whether one of them is a character that Windows-1252 does not write as its own code, as Latin-1 does: one above
// 0xFF or one of the controls 0x80 to 0x9F, where Windows-1252 has other characters.
bool HayAjeno(const char16_t* c, qsizetype n)
{
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        const uint64_t v = Cuatro(c + i);
        if ((v & (0xFF00 * kUnos)) != 0 || HayCero((v & (0xFFE0 * kUnos)) ^ (0x0080 * kUnos)))
            return true;
    }
    for (; i < n; ++i)
        if (c[i] > 0xFF || (c[i] & 0xFFE0) == 0x80)
            return true;
    return false;
}

} // namespace

EmpresaBanco LeerEmpresaBanco()
{
    AsegurarBDEmpresa();
    EmpresaBanco e;
    db::Recordset rs = gBD->openRecordset(QStringLiteral("SELECT * FROM [Datos Empresa]"), db::TipoRecordset::Snapshot);
    if (rs.eof())
        return e;
    e.nombre = TextoCampo(rs, "Nombre");
    e.nif = TextoCampo(rs, "NIF");
    e.domicilio = TextoCampo(rs, "Domicilio");
    e.codigoPostal = rs.field(QStringLiteral("Codigo Postal"));
    e.poblacion = TextoCampo(rs, "Poblacion");
    e.provincia = TextoCampo(rs, "Provincia");
    return e;
}

namespace {

// One statement per receipt costs the engine more than the change or the read itself: the numbers of a run go up
// to kPorSentencia to a statement, "IN (?, ?, ...)".
constexpr qsizetype kPorSentencia = 250;

struct Tramo
{
    QString marcas; // "?, ?, ..."
    std::vector<db::Variant> valores;
};

// The numbers of one statement, those from `desde` on, after `valores`. A short last one is filled up with its
// last number, which changes nothing of an IN list and keeps one text, and so one prepared statement, for all of
// them; a number sought alone goes alone.
Tramo TramoDe(const QList<int32_t>& numeros, qsizetype desde, std::vector<db::Variant> valores = {})
{
    const qsizetype ancho = numeros.size() - desde == 1 ? 1 : kPorSentencia;
    const qsizetype ultimo = std::min(desde + ancho, numeros.size()) - 1;
    Tramo t{QStringLiteral("?") + QStringLiteral(", ?").repeated(ancho - 1), std::move(valores)};
    for (qsizetype i = desde; i < desde + ancho; ++i)
        t.valores.emplace_back(numeros[std::min(i, ultimo)]);
    return t;
}

// The customer of the current row of a read of these fields.
const char kCamposCliente[] = "[Codigo], [Razon Social], [Domicilio], [Codigo Postal], [Poblacion], [Provincia], "
                              "[BIC], [FechaFirma]";

ClienteBanco LeerCliente(const db::Recordset& rs)
{
    ClienteBanco c;
    c.razonSocial = rs.field(1).texto();
    c.domicilio = rs.field(2).texto();
    c.codigoPostal = rs.field(3);
    c.poblacion = rs.field(4).texto();
    c.provincia = rs.field(5).texto();
    c.bic = rs.field(6).texto();
    c.fechaFirma = rs.field(7);
    return c;
}

} // namespace

struct LectorBanco::Impl
{
    QSet<int32_t> leidos; // the receipt numbers read
    QSet<int32_t> existentes;
    QHash<int32_t, std::optional<ClienteBanco>> deudores; // every code read, found or not

    void leerRecibos(const QList<int32_t>& recibos);
    void leerClientes(const QList<int32_t>& clientes);
};

void LectorBanco::Impl::leerRecibos(const QList<int32_t>& recibos)
{
    for (qsizetype desde = 0; desde < recibos.size(); desde += kPorSentencia) {
        const Tramo t = TramoDe(recibos, desde);
        const QList<int32_t> tramo = recibos.mid(desde, kPorSentencia);
        const QSet<int32_t> distintos(tramo.cbegin(), tramo.cend());
        leidos.unite(distintos);
        const QString donde =
            QStringLiteral(" FROM [Recibos de Clientes] WHERE [Numero Recibo] IN (") + t.marcas + u')';
        // every one there, the usual case, is a single number to read; else the numbers found
        if (gBD->openRecordset(QStringLiteral("SELECT count(*)") + donde, db::TipoRecordset::Snapshot, t.valores)
                .field(0)
                .toLong() == distintos.size()) {
            existentes.unite(distintos);
            continue;
        }
        db::Recordset rs = gBD->openRecordset(QStringLiteral("SELECT [Numero Recibo]") + donde,
                                              db::TipoRecordset::Snapshot, t.valores);
        for (; !rs.eof(); rs.moveNext())
            existentes.insert(rs.field(0).toLong());
    }
}

void LectorBanco::Impl::leerClientes(const QList<int32_t>& clientes)
{
    QList<int32_t> nuevos;
    for (int32_t codigo : clientes)
        if (!deudores.contains(codigo)) {
            deudores[codigo] = std::nullopt; // until its row is read below
            nuevos << codigo;
        }
    for (qsizetype desde = 0; desde < nuevos.size(); desde += kPorSentencia) {
        const Tramo t = TramoDe(nuevos, desde);
        db::Recordset rs =
            gBD->openRecordset(QStringLiteral("SELECT ") + QLatin1String(kCamposCliente) +
                                   QStringLiteral(" FROM [Clientes] WHERE [Codigo] IN (") + t.marcas + u')',
                               db::TipoRecordset::Snapshot, t.valores);
        for (; !rs.eof(); rs.moveNext())
            deudores[rs.field(0).toLong()] = LeerCliente(rs);
    }
}

LectorBanco::LectorBanco() : d(std::make_unique<Impl>())
{
    AsegurarBDEmpresa();
}

LectorBanco::~LectorBanco() = default;

void LectorBanco::leer(const QList<int32_t>& recibos, const QList<int32_t>& clientes)
{
    d->leerRecibos(recibos);
    d->leerClientes(clientes);
}

bool LectorBanco::existeRecibo(int32_t numero)
{
    if (!d->leidos.contains(numero))
        leer({numero}, {});
    return d->existentes.contains(numero);
}

std::optional<ClienteBanco> LectorBanco::cliente(int32_t codigo)
{
    if (!d->deudores.contains(codigo))
        leer({}, {codigo});
    return d->deudores.value(codigo);
}

QString Texto(const QString& texto, int ancho)
{
    QString t;
    AnadirTexto(t, {texto}, ancho);
    return t;
}

QString Cifras(int64_t numero, int ancho)
{
    QString t;
    AnadirCifras(t, numero, ancho);
    return t;
}

void AnadirTexto(QString& registro, std::initializer_list<QStringView> piezas, int ancho)
{
    qsizetype largo = 0;
    for (const QStringView p : piezas)
        largo += p.size();
    if (ancho >= 0)
        largo = std::min(largo, qsizetype(ancho));
    const qsizetype inicio = registro.size();
    registro.resize(inicio + std::max(largo, qsizetype(ancho)));
    char16_t* c = reinterpret_cast<char16_t*>(registro.data()) + inicio;
    qsizetype i = 0;
    for (const QStringView p : piezas) {
        const qsizetype n = std::min(p.size(), largo - i);
        if (n > 0)
            std::memcpy(c + i, p.utf16(), size_t(n) * sizeof(char16_t));
        i += n;
    }
    std::fill(c + largo, c + std::max(largo, qsizetype(ancho)), u' ');
    // a tab or a line break inside a name or an address would split the record: the bank refuses the whole file
    if (HayControl(c, largo))
        for (i = 0; i < largo; ++i)
            if (c[i] < 32)
                c[i] = u' ';
}

void AnadirCifras(QString& registro, int64_t numero, int ancho)
{
    char cifras[24];
    const qsizetype largo = std::to_chars(cifras, cifras + sizeof cifras, numero).ptr - cifras;
    if (ancho > largo)
        registro.resize(registro.size() + ancho - largo, u'0');
    registro.append(QLatin1String(cifras, largo));
}

int64_t CentimosDeImporte(float importe, int decimales)
{
    // the shortest digits that give the Single back: 123456,78 stays 123456,78 (seven significant digits would
    // make it 123456,8), and 0,285 rounds up as the user sees it
    char texto[64];
    const auto fin = std::to_chars(texto, texto + sizeof texto, importe, std::chars_format::fixed).ptr;
    const std::string_view t(texto, size_t(fin - texto));
    const bool negativo = !t.empty() && t.front() == '-';
    const std::string_view cifras = negativo ? t.substr(1) : t;
    const size_t coma = cifras.find('.');
    const std::string_view entera = cifras.substr(0, coma);
    const std::string_view fraccion = coma == std::string_view::npos ? std::string_view() : cifras.substr(coma + 1);
    int64_t n = 0;
    for (char c : entera)
        n = n * 10 + (c - '0');
    for (int i = 0; i < decimales; ++i)
        n = n * 10 + (size_t(i) < fraccion.size() ? fraccion[size_t(i)] - '0' : 0);
    if (size_t(decimales) < fraccion.size() && fraccion[size_t(decimales)] >= '5')
        ++n;
    for (int i = decimales; i < 2; ++i)
        n *= 10;
    return negativo ? -n : n;
}

QString CodigoPostal(const db::Variant& codigo)
{
    return Formato(codigo, 99);
}

QByteArray BytesFichero(const QStringList& registros)
{
    QByteArray bytes;
    for (const QString& r : registros)
        bytes += BytesRegistro(r);
    return bytes;
}

QByteArray BytesRegistro(const QString& registro)
{
    // the usual record needs no look-up of each of its characters in the code table
    if (HayAjeno(reinterpret_cast<const char16_t*>(registro.constData()), registro.size()))
        return cp1252::Codificar(registro) + "\r\n";
    QByteArray bytes = registro.toLatin1();
    bytes += "\r\n";
    return bytes;
}

std::optional<QString> TotalFichero::sumar(const QString& numeroRecibo, int64_t importe)
{
    if (importe < 0)
        return QStringLiteral("El recibo nº %1 tiene un importe negativo (%2), que el fichero del banco no puede "
                              "llevar.\nNo se ha generado el fichero.")
            .arg(numeroRecibo, Dinero(importe));
    if (total_ + importe > kTotalMaximo)
        return QStringLiteral("Con el recibo nº %1 el total del fichero pasa de %2, el mayor que puede llevar.\nNo se "
                              "ha generado el fichero.")
            .arg(numeroRecibo, Dinero(kTotalMaximo));
    total_ += importe;
    return std::nullopt;
}

std::optional<QString> ComprobarNombreFichero(const QString& nombre)
{
    if (nombre.contains(u'/') || nombre.contains(u'\\') || nombre.contains(QStringLiteral("..")))
        return QStringLiteral("El nombre de la remesa ha de ser un nombre de fichero, sin \"/\", \"\\\" ni \"..\".");
    return std::nullopt;
}

QString RutaFichero(const QString& carpeta, const QString& nombre)
{
    QString c = carpeta;
    while (c.size() > 1 && (c.endsWith(u'/') || c.endsWith(u'\\')))
        c.chop(1);
    return c.isEmpty() ? nombre : c + u'/' + nombre;
}

// ---- the temporary file

DestinoTemporal::DestinoTemporal() = default;
DestinoTemporal::~DestinoTemporal()
{
    // confirmed and never undone: the run has taken effect
    if (confirmado_)
        terminar();
}

void DestinoTemporal::abrir(const QString& ruta)
{
    ruta_ = ruta;
    confirmado_ = false;
    fichero_ = std::make_unique<QSaveFile>(ruta);
    if (QFileInfo(ruta).isDir() || !fichero_->open(QIODevice::WriteOnly))
        throw ErrorJurn(kErrAccesoFichero, QStringLiteral("No se puede crear el fichero \"%1\"").arg(ruta));
}

void DestinoTemporal::escribir(const QByteArray& bytes)
{
    if (fichero_->write(bytes) != bytes.size())
        throw ErrorJurn(kErrEscrituraFichero, QStringLiteral("No se ha podido escribir el fichero \"%1\"").arg(ruta_));
}

void DestinoTemporal::confirmar()
{
    const ErrorJurn error(kErrEscrituraFichero,
                          QStringLiteral("No se ha podido escribir el fichero \"%1\"").arg(ruta_));
    // The file replaced stays aside under a free name of its folder until the marks are committed, so that a
    // failing commit can put it back.
    if (QFileInfo::exists(ruta_)) {
        QString aparte = ruta_ + QStringLiteral(".anterior");
        for (int n = 1; QFileInfo::exists(aparte); ++n)
            aparte = ruta_ + QStringLiteral(".anterior%1").arg(n);
        if (!QFile::rename(ruta_, aparte))
            throw error;
        anterior_ = aparte;
    }
    if (!fichero_->commit()) {
        if (!anterior_.isEmpty() && QFile::rename(anterior_, ruta_))
            anterior_.clear();
        throw error;
    }
    confirmado_ = true;
}

void DestinoTemporal::descartar()
{
    if (!fichero_)
        return;
    if (confirmado_)
        QFile::remove(ruta_);
    else
        fichero_->cancelWriting();
    if (!anterior_.isEmpty() && QFile::rename(anterior_, ruta_))
        anterior_.clear();
    fichero_.reset(); // the temporary file goes with it
    confirmado_ = false;
}

void DestinoTemporal::terminar()
{
    if (!anterior_.isEmpty())
        QFile::remove(anterior_);
    anterior_.clear();
    confirmado_ = false;
}

// ---- the run

namespace {

[[noreturn]] void NoExiste(int32_t numero)
{
    throw ErrorJurn(db::ErrNoRegistroActual,
                    QStringLiteral("El recibo nº %1 ya no existe: no se ha marcado ningún recibo").arg(numero));
}

// The statement that gives a receipt its mark `estado`, the note appended to its remarks unless it is empty; without
// its condition.
QString SqlMarca(const QString& nota)
{
    return nota.isEmpty() ? QStringLiteral("UPDATE [Recibos de Clientes] SET [Estado] = ?")
                          : QStringLiteral("UPDATE [Recibos de Clientes] SET [Estado] = ?, "
                                           "[Observaciones] = Nz([Observaciones], '') & ?");
}

// The mark's values before its condition: the state and the note.
std::vector<db::Variant> ValoresMarca(const QString& estado, const QString& nota)
{
    std::vector<db::Variant> valores{db::Variant(estado)};
    if (!nota.isEmpty())
        valores.emplace_back(nota);
    return valores;
}

// The receipts `numeros` get their mark; a receipt that is gone raises, naming the first of them.
void Marcar(const QList<int32_t>& numeros, const QString& estado, const QString& nota)
{
    const QString sql = SqlMarca(nota);
    for (qsizetype desde = 0; desde < numeros.size(); desde += kPorSentencia) {
        const Tramo t = TramoDe(numeros, desde, ValoresMarca(estado, nota));
        const QList<int32_t> tramo = numeros.mid(desde, kPorSentencia);
        const QSet<int32_t> distintos(tramo.cbegin(), tramo.cend());
        if (gBD->execute(sql + QStringLiteral(" WHERE [Numero Recibo] IN (") + t.marcas + u')', t.valores) ==
            distintos.size())
            continue;
        LectorBanco lector;
        lector.leer(tramo, {});
        for (int32_t numero : tramo)
            if (!lector.existeRecibo(numero))
                NoExiste(numero);
    }
}

// The fingerprint a mark computes over a stored receipt: the fields its list read it by (kCamposHuella), then its
// state and, `conIban`, its IBAN, each as a text.
QString HuellaGuardada(bool conIban)
{
    return QStringLiteral("Huella(") + kCamposHuella + QStringLiteral(", Nz([Estado], '')") +
           (conIban ? QStringLiteral(", Nz([IBAN], '')") : QString()) + u')';
}

// What HuellaGuardada gives for receipt `d` as its list read it, in state `estado`.
double HuellaMostrada(const DatosRecibo& d, const QString& estado, bool conIban)
{
    const double h = db::AnadirHuellaTexto(d.Huella, kCamposEnHuella, estado);
    return conIban ? db::AnadirHuellaTexto(h, kCamposEnHuella + 1, d.Iban) : h;
}

// The marks of a run over the receipts its list showed, each made only while the receipt still reads as shown.
class MarcaMostrados
{
public:
    // `estadoDado`, when not empty, is the state this run gave the receipts, in place of the listed one.
    MarcaMostrados(const MarcasRecibos& m, const QString& estado, const QString& nota, const QString& estadoDado)
        : m_(m), marca_(ValoresMarca(estado, nota)), estadoDado_(estadoDado),
          sql_(SqlMarca(nota) + QStringLiteral(" WHERE "))
    {
    }

    // Marks the receipts from `desde` on, up to kPorSentencia in one statement: the rows it changed tell whether
    // each still read as shown. When one did not, the statement is undone and each receipt is marked alone, so that
    // those whose statement changed no row (changed or deleted since) are added to `cambiados`.
    void marcar(qsizetype desde, QList<int32_t>& cambiados)
    {
        const qsizetype hasta = std::min(desde + kPorSentencia, m_.numeros.size());
        const QList<int32_t> tramo = m_.numeros.mid(desde, hasta - desde);
        const QSet<int32_t> distintos(tramo.cbegin(), tramo.cend());
        {
            db::Transaccion t(*gBD);
            if (ejecutar(desde, hasta) == distintos.size()) {
                t.commit();
                return;
            }
        }
        for (qsizetype i = desde; i < hasta; ++i)
            if (ejecutar(i, i + 1) == 0 && !cambiados.contains(m_.numeros[i]))
                cambiados << m_.numeros[i];
    }

private:
    // One statement over the receipts from `desde` to `hasta`, which marks those whose number and fingerprint are
    // among theirs (the number is part of the fingerprint, so a receipt matches its own alone): a short last one is
    // filled up with its last receipt, which changes no count, so that all of them share one text, and one prepared
    // statement; one alone goes alone.
    int ejecutar(qsizetype desde, qsizetype hasta)
    {
        const qsizetype ancho = hasta - desde == 1 ? 1 : kPorSentencia;
        QString& sql = ancho == 1 ? uno_ : todos_;
        if (sql.isEmpty()) {
            const QString marcas = QStringLiteral("?, ").repeated(ancho - 1) + u'?';
            sql = sql_ + QStringLiteral("[Numero Recibo] IN (") + marcas + QStringLiteral(") AND ") +
                  HuellaGuardada(m_.conIban) + QStringLiteral(" IN (") + marcas + u')';
        }
        std::vector<db::Variant> valores = marca_;
        valores.reserve(valores.size() + size_t(2 * ancho));
        for (qsizetype i = desde; i < desde + ancho; ++i)
            valores.emplace_back(m_.numeros[std::min(i, hasta - 1)]);
        for (qsizetype i = desde; i < desde + ancho; ++i) {
            const DatosRecibo& d = m_.mostrados.at(size_t(std::min(i, hasta - 1)));
            valores.emplace_back(HuellaMostrada(d, estadoDado_.isEmpty() ? d.Estado : estadoDado_, m_.conIban));
        }
        return gBD->execute(sql, valores);
    }

    const MarcasRecibos& m_;
    const std::vector<db::Variant> marca_;
    const QString estadoDado_;
    const QString sql_;
    QString uno_;
    QString todos_;
};

// Marks the receipts of `m` (see Marcar). With the receipts its list showed, each is marked only while it still reads
// as shown, in `estadoDado` when that is not empty (the state this run gave it): the receipts that do not, changed or
// deleted since, are given back, and the caller then rolls every mark back.
QList<int32_t> MarcarMostrados(const MarcasRecibos& m, const QString& estado, const QString& nota,
                               const QString& estadoDado)
{
    if (m.mostrados.empty()) {
        Marcar(m.numeros, estado, nota);
        return {};
    }
    MarcaMostrados marca(m, estado, nota, estadoDado);
    QList<int32_t> cambiados;
    for (qsizetype desde = 0; desde < m.numeros.size(); desde += kPorSentencia)
        marca.marcar(desde, cambiados);
    return cambiados;
}

// "nº 2", "nº 1, 2 y 3"; past ten, the first ten and how many more, so that the message still fits on the screen.
QString NumerosRecibos(const QList<int32_t>& numeros)
{
    constexpr qsizetype kNombrados = 10;
    if (numeros.size() == 1)
        return QStringLiteral("nº %1").arg(numeros.front());
    const qsizetype nombrados = std::min(numeros.size(), kNombrados);
    QStringList textos;
    for (qsizetype i = 0; i < nombrados; ++i)
        textos << QString::number(numeros[i]);
    const QString ultimo =
        numeros.size() > kNombrados ? QStringLiteral("%1 más").arg(numeros.size() - kNombrados) : textos.takeLast();
    return QStringLiteral("nº ") + textos.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultimo;
}

// "el recibo nº 2", "los recibos nº 1, 2 y 3".
QString NombrarRecibos(const QList<int32_t>& numeros)
{
    return (numeros.size() == 1 ? QStringLiteral("el recibo ") : QStringLiteral("los recibos ")) +
           NumerosRecibos(numeros);
}

void Avisar(const QString& texto)
{
    dlg::MsgBox(texto, dlg::Icono::Informacion, dlg::Botones::Aceptar, settings::TituloAplicacion());
}

} // namespace

QString RechazoCambiados(const QList<int32_t>& numeros)
{
    return QStringLiteral("Otro usuario u otra ventana ha cambiado %1 desde que se mostró en la lista: no se ha "
                          "generado el fichero ni se ha marcado ningún recibo. Se muestra la lista como está ahora.")
        .arg(NombrarRecibos(numeros));
}

QString RechazoCuentas(const QList<int32_t>& numeros, bool iban, const QList<int32_t>& digitosControl)
{
    QString texto;
    if (numeros.size() == 1)
        texto = iban ? QStringLiteral("La cuenta del recibo %1 no es un IBAN válido")
                     : QStringLiteral("La cuenta del recibo %1 no es una cuenta bancaria válida");
    else
        texto = iban ? QStringLiteral("Las cuentas de los recibos %1 no son IBAN válidos")
                     : QStringLiteral("Las cuentas de los recibos %1 no son cuentas bancarias válidas");
    texto = texto.arg(NumerosRecibos(numeros)) +
            QStringLiteral(": no se ha generado el fichero ni se ha marcado ningún recibo.");
    if (!digitosControl.isEmpty())
        texto += (digitosControl.size() == 1 ? QStringLiteral(" El D.C. de la cuenta del recibo %1 no es el de su "
                                                              "entidad, sucursal y cuenta.")
                                             : QStringLiteral(" El D.C. de las cuentas de los recibos %1 no es el de "
                                                              "su entidad, sucursal y cuenta."))
                     .arg(NumerosRecibos(digitosControl));
    return texto;
}

Grabacion GrabarFicheroBanco(const QString& ruta, const QStringList& registros,
                             const std::optional<MarcasRecibos>& marcas, DestinoFichero* destino)
{
    const QFileInfo info(ruta);
    if (info.exists() && !info.isDir() &&
        dlg::MsgBox(QStringLiteral("Ya existe el fichero \"%1\".\n¿Desea reemplazarlo?").arg(ruta),
                    dlg::Icono::Pregunta, dlg::Botones::SiNo, QString(),
                    dlg::Predeterminado::Segundo) != dlg::Respuesta::Si)
        return {};
    DestinoTemporal temporal;
    DestinoFichero& d = destino ? *destino : temporal;
    try {
        d.abrir(ruta);
        for (const QString& r : registros)
            d.escribir(BytesRegistro(r));
    } catch (...) {
        d.descartar();
        MostrarError(QString());
        return {};
    }
    // The file and the receipts' marks take effect together before anything is said of success: the question
    // below announces a completed file, so it may only come once nothing can undo it. Both answers mark; the
    // receipts go in as "Remesa" and a Yes then makes them "Pagado". What the file carries is compared with the
    // receipts where no other copy can write until the commit.
    QList<int32_t> cambiados;
    try {
        AsegurarBDEmpresa();
        db::Transaccion t(*gBD);
        if (marcas)
            cambiados = MarcarMostrados(*marcas, QStringLiteral("Remesa"), marcas->nota, QString());
        if (cambiados.isEmpty()) {
            d.confirmar();
            t.commit();
            d.terminar();
        }
    } catch (...) {
        d.descartar();
        MostrarError(QString());
        return {};
    }
    if (!cambiados.isEmpty()) {
        d.descartar();
        Avisar(RechazoCambiados(cambiados));
        return {false, true};
    }
    if (!marcas) {
        dlg::MsgBox(QStringLiteral("La generación del fichero fue completada correctamente."), dlg::Icono::Ninguno,
                    dlg::Botones::Aceptar, settings::TituloAplicacion());
        return {true};
    }
    if (dlg::MsgBox(QStringLiteral("La generación del fichero fue completada correctamente.\n¿Desea marcar "
                                   "todos los registros como pagados?"),
                    dlg::Icono::Pregunta, dlg::Botones::SiNo,
                    QStringLiteral("Proceso finalizado")) == dlg::Respuesta::Si) {
        // the file is in place and its receipts stay "Remesa", as a No would have left them, whatever stops the Yes:
        // the run has taken effect, and the caller shows the receipts as they now stand
        try {
            db::Transaccion t(*gBD);
            cambiados = MarcarMostrados(*marcas, QStringLiteral("Pagado"), QString(), QStringLiteral("Remesa"));
            if (cambiados.isEmpty())
                t.commit();
        } catch (...) {
            MostrarError(QString());
            return {true};
        }
        if (!cambiados.isEmpty()) {
            Avisar(QStringLiteral("El fichero se ha generado y sus recibos están en estado Remesa, pero otro usuario "
                                  "u otra ventana ha cambiado %1 desde entonces: no se ha marcado ningún recibo como "
                                  "pagado.")
                       .arg(NombrarRecibos(cambiados)));
            return {true, true};
        }
    }
    dlg::MsgBox(QStringLiteral("Proceso finalizado"), dlg::Icono::Ninguno, dlg::Botones::Aceptar,
                settings::TituloAplicacion());
    return {true};
}

} // namespace banco
