#pragma once

#include "platform/db/Variant.h"
#include "treasury/DatosRecibo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class QSaveFile;

// What the writers of bank direct-debit files share: the company row they read, the fixed-width fields of their
// records, the checks of the amounts, and the writing of a file for the user with the marks of its receipts.
namespace banco {

// The fields of "Datos Empresa" (first row) that the bank files carry; a Null field reads as the empty text.
struct EmpresaBanco
{
    QString nombre;
    QString nif;
    QString domicilio;
    db::Variant codigoPostal; // as stored: a number is written as five digits, a text as it is
    QString poblacion;
    QString provincia;
};
// Reads them from the open company; a company file without that row gives empty fields.
EmpresaBanco LeerEmpresaBanco();

// A customer as the bank files carry it; a Null field reads as the empty text.
struct ClienteBanco
{
    QString razonSocial;
    QString domicilio;
    db::Variant codigoPostal;
    QString poblacion;
    QString provincia;
    QString bic;            // in a SEPA record: the BIC chosen for the receipt
    db::Variant fechaFirma; // of the direct-debit mandate
};

// The receipts and customers a run reads from the open company, by "Numero Recibo" and by customer "Codigo".
// Each customer is read once for the reader's life, which is meant to be one read transaction.
class LectorBanco
{
public:
    LectorBanco();
    ~LectorBanco();
    LectorBanco(const LectorBanco&) = delete;
    LectorBanco& operator=(const LectorBanco&) = delete;

    // Reads at once, a few hundred numbers to a query, which of the receipts `recibos` exist and the customers
    // `clientes`, so that the calls below answer for them without a query each. Errors raise ErrorJurn.
    void leer(const QList<int32_t>& recibos, const QList<int32_t>& clientes);
    // A number or a code that was not read yet is read alone.
    bool existeRecibo(int32_t numero);
    std::optional<ClienteBanco> cliente(int32_t codigo);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A text field: left-aligned, blank-filled on the right, cut to its width; a control character (tab, line break,
// any code below 32) is written as a blank.
QString Texto(const QString& texto, int ancho);
// A number field: right-aligned, zero-filled.
QString Cifras(int64_t numero, int ancho);
// The same fields appended to the record `registro` being built; a text field may come in pieces, written as
// the one text they make.
void AnadirTexto(QString& registro, std::initializer_list<QStringView> piezas, int ancho);
void AnadirCifras(QString& registro, int64_t numero, int ancho);
// A stored single-precision amount in cents: its shortest decimal digits (those that read back as the same
// Single, as it was typed) rounded half away from zero to `decimales` (0 to 2), whatever its size: 123456,78
// stays 123456,78, where the seven significant digits of a Single's text would make it 123456,8.
int64_t CentimosDeImporte(float importe, int decimales);
// A postal code as the address lines write it: Formato with code 99.
QString CodigoPostal(const db::Variant& codigo);

// The bytes of a file of records: each one in Windows-1252 followed by CR LF.
QByteArray BytesFichero(const QStringList& registros);
// The bytes of one record of it, with its CR LF.
QByteArray BytesRegistro(const QString& registro);

// The largest total a file may carry, in cents: the total is a 32-bit whole number.
constexpr int64_t kTotalMaximo = 2147483647;

// The total of a file, receipt by receipt. `sumar` refuses a negative amount (the amount fields have no sign)
// and a total beyond kTotalMaximo, with the message that names the receipt.
class TotalFichero
{
public:
    std::optional<QString> sumar(const QString& numeroRecibo, int64_t importe);
    int64_t total() const { return total_; }

private:
    int64_t total_ = 0;
};

// The remittance name typed for a SEPA file is a file name of the bank-file folder: nothing when it is one, the
// message that says why otherwise (a "/", a "\" or "..").
std::optional<QString> ComprobarNombreFichero(const QString& nombre);
// The file `nombre` of the folder `carpeta` (with or without a separator at its end).
QString RutaFichero(const QString& carpeta, const QString& nombre);

// Where a bank file is written: by default (DestinoTemporal) a temporary file beside the destination that takes
// the destination's name only when the run has marked its receipts, so that a failure leaves no file behind.
// Every failure raises ErrorJurn.
class DestinoFichero
{
public:
    virtual ~DestinoFichero() = default;
    virtual void abrir(const QString& ruta) = 0;
    virtual void escribir(const QByteArray& bytes) = 0;
    // The written file takes its name (replacing a file of that name, which is kept aside until `terminar`).
    virtual void confirmar() = 0;
    // Nothing of the run is left: the temporary file, or the file already confirmed, removed, and the file it
    // replaced back under its name.
    virtual void descartar() = 0;
    // The run has taken effect: the replaced file kept aside is removed.
    virtual void terminar() {}
};

class DestinoTemporal : public DestinoFichero
{
public:
    DestinoTemporal();
    ~DestinoTemporal() override;
    void abrir(const QString& ruta) override;
    void escribir(const QByteArray& bytes) override;
    void confirmar() override;
    void descartar() override;
    void terminar() override;

private:
    std::unique_ptr<QSaveFile> fichero_;
    QString ruta_;
    QString anterior_; // the replaced file, aside until the run takes effect or is undone
    bool confirmado_ = false;
};

// The marks a run gives to the receipts of its file once it is written: the question "La generación del fichero
// fue completada correctamente." / "¿Desea marcar todos los registros como pagados?" (Yes/No, "Proceso
// finalizado"); Yes stores "Pagado" and No "Remesa" in "Estado" of each receipt, found by its "Numero Recibo";
// a note that is not empty is appended to its "Observaciones".
//
// A run made from a list shown earlier gives in `mostrados` each receipt of `numeros` (same order) as the list showed
// it, which is what its file carries: each mark is then made only over a receipt that still reads so, every field of
// DatosRecibo alike, as stored (its fingerprint, DatosRecibo::Huella), the IBAN only when `conIban`, for a file that
// carries it, and its state as the run left it; a receipt deleted since reads so no longer. The comparison is part of
// the marks' own statements (the rows each one changed tell which receipts still read so), so that the run reads no
// receipt again. A field that no list shows (the place, the remarks) is free to change meanwhile. Without `mostrados`
// the receipts are marked by number alone.
struct MarcasRecibos
{
    QList<int32_t> numeros;
    QString nota;
    std::vector<DatosRecibo> mostrados = {};
    bool conIban = true;
};

// What a run of GrabarFicheroBanco came to; true when the file stands.
struct Grabacion
{
    bool hecha = false;
    // Receipts of `mostrados` are no longer as shown (changed or deleted; the message named them): nothing written,
    // or, with `hecha`, none marked paid. The caller's list is to be shown again.
    bool rechazada = false;
    explicit operator bool() const { return hecha; }
};

// The refusal of a run whose receipts `numeros` are no longer as its list showed them, changed or deleted, naming
// them (the first ten and how many more): "Otro usuario u otra ventana ha cambiado el recibo nº 2 desde que se mostró
// en la lista: no se ha generado el fichero ni se ha marcado ningún recibo. Se muestra la lista como está ahora."
QString RechazoCambiados(const QList<int32_t>& numeros);

// The refusal of a run whose receipts `numeros` have an account that no bank takes as the file would write it, naming
// them as RechazoCambiados does: not a valid IBAN (`iban`, the SEPA file) or no valid domestic account (the CSB 19
// file): "La cuenta del recibo nº 2 no es un IBAN válido: no se ha generado el fichero ni se ha marcado ningún
// recibo.", "Las cuentas de los recibos nº 2 y 3 no son cuentas bancarias válidas: ...". Those of `digitosControl`
// (Spanish accounts whose control digits are wrong) are named again after it, with that reason.
QString RechazoCuentas(const QList<int32_t>& numeros, bool iban, const QList<int32_t>& digitosControl = {});

// Writes a bank file for the user. An existing file is replaced only after "Sí" to "Ya existe el fichero ...
// ¿Desea reemplazarlo?". The records go to a temporary file of the folder; with `marcas`, the receipts are marked
// "Remesa" (the note appended) in one transaction and the file takes its name before the commit; only then is the
// question above asked, and a Yes makes them "Pagado" in a second transaction. The run ends with "Proceso
// finalizado" (with marks) or "La generación del fichero fue completada correctamente." (without). A failure
// before the question (the folder, the disk, a receipt marked by number that is gone, a mark refused) rolls the marks
// back, leaves no file (an existing one as it was) and is reported with the common error message; false. A receipt of
// `mostrados` changed or deleted since it was shown refuses the run the same way, with RechazoCambiados naming every
// such receipt (rechazada). A failure of the Yes (the file busy), or a receipt changed or deleted between the two
// marks, leaves the file and the "Remesa" marks, is reported, and gives true (rechazada for the receipt): the file
// stands. `destino` is the default temporary file when null.
Grabacion GrabarFicheroBanco(const QString& ruta, const QStringList& registros,
                             const std::optional<MarcasRecibos>& marcas, DestinoFichero* destino = nullptr);

} // namespace banco
