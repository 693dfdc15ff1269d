#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// The older Spanish direct-debit file (CSB 19, "norma 19"): presenter header, ordering-party header, one
// individual record per receipt, ordering-party totals and general totals; every record 162 characters. The
// first character of each record is "5" in a euro file and "0" in a peseta file, followed by "180", "380",
// "680", "880" or "980".
namespace banco {

// The file name in the bank-file folder.
inline const QString kFicheroCsb19 = QStringLiteral("CSB19_80");
// The largest customer code the debtor reference holds (six digits).
constexpr int32_t kClienteMaximoCsb19 = 999999;

// The company, presenter and only ordering party.
struct OrdenanteCsb19
{
    bool pesetas = false;
    QString nif;     // "NIF" of the company row: its first nine characters and "000" make the identifier
    QString nombre;  // "Nombre" of the company row
    QString entidad; // the account credited, each piece written as given (blank-filled)
    QString sucursal;
    QString dc;
    QString cuenta;
    QDate hoy;
    QDate cargo; // charge date of record 2
};

struct ReciboCsb19
{
    QString numero; // "Numero Recibo", to name the receipt in a message
    QString entidad;
    QString sucursal;
    QString dc;
    QString cuenta;
    float importe = 0;
    int32_t cliente = 0;
    QString razonSocial; // of the customer; empty when there is none
    QString factura;     // the invoice number in digits
};

// The amount field of a receipt: in a euro file the amount rounded to the company's money decimals in cents
// (CentimosDeImporte); in a peseta file the amount to the nearest whole number.
int64_t ImporteCsb19(float importe, bool pesetas);

// The identifier of presenter and ordering party: the first nine characters of the tax number, "000", blanks to
// twelve ("B1234" gives "B1234000" and four blanks).
QString IdentificadorCsb19(const QString& nif);

// Why a CSB 19 file cannot be written for the company of tax number `nif`: the identifier of presenter and ordering
// party (IdentificadorCsb19) would carry no letter nor digit of it, which a bank refuses. The message names what is
// missing and says that no file was written, and, when the run marks its receipts (`marcas`), that none was marked;
// nothing when the tax number gives an identifier.
std::optional<QString> FaltaPresentadorCsb19(const QString& nif, bool marcas);

// Whether the domestic account a record writes from these pieces, each as its field writes it (cut or blank-filled to
// 4, 4, 2 and 10 characters, as stored otherwise), is one a bank takes: twenty digits whose two control digits are
// those of the entity, branch and account (DigitosControl).
bool CuentaValidaCsb19(const QString& entidad, const QString& sucursal, const QString& dc, const QString& cuenta);

class TotalFichero;

// The checks of a receipt before its file is written: a customer code from 0 to kClienteMaximoCsb19, an amount
// field that is not negative and a total (added to `total`) within 32 bits. The message that names the receipt,
// or nothing.
std::optional<QString> ComprobarReciboCsb19(const ReciboCsb19& recibo, bool pesetas, TotalFichero& total);

// The records of the file, in order, without their line ends. The amounts and customer codes must have been
// checked (none negative, codes within kClienteMaximoCsb19, the total within 32 bits).
QStringList RegistrosCsb19(const OrdenanteCsb19& ordenante, const std::vector<ReciboCsb19>& recibos);

} // namespace banco
