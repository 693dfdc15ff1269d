#pragma once

#include <QString>
#include <deque>

namespace db {

// The pieces of a statement of the engine's dialect.
enum class TipoToken
{
    Fin,
    Nombre,    // a bare word: keyword, table, field, alias or function name (texto as written)
    Corchetes, // [name]: texto is what is between the brackets
    Numero,    // 12, 1.5, .5, 1E3: texto as written
    Texto,     // "text" or 'text': texto is the value, quotes undoubled
    Fecha,     // #...#: texto is the ISO form ("2015-02-15", "2015-02-15 10:30:00" or "10:30:00")
    Parametro, // ?
    Simbolo    // ( ) , . ; * + - / \ ^ & = <> < > <= >= !
};

struct Token
{
    TipoToken tipo = TipoToken::Fin;
    QString texto;
    int inicio = 0; // offset in the statement, for messages and for re-reading raw text

    bool es(TipoToken t, const char* s) const { return tipo == t && texto == QLatin1String(s); }
    // A bare word equal to `palabra` regardless of case.
    bool palabra(const char* p) const
    {
        return tipo == TipoToken::Nombre && texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
    }
    bool simbolo(const char* s) const { return es(TipoToken::Simbolo, s); }
};

// Splits a statement into tokens on demand, with look-ahead. A malformed piece (an unclosed quote, bracket
// or date, a date that is not one, an unknown character) raises ErrorJurn ErrSintaxisSql.
class JetTokenizer
{
public:
    explicit JetTokenizer(const QString& sql) : sql_(sql) {}

    const Token& Ver(int adelante = 0);
    Token Tomar();
    // The raw text of a file name after "IN": a quoted text, or the characters up to the next blank.
    QString TomarNombreFichero();
    const QString& Sql() const { return sql_; }

    // Raises ErrSintaxisSql naming `motivo` and the text near `t`.
    [[noreturn]] void Error(const QString& motivo, const Token& t) const;

private:
    Token Leer();
    Token LeerFecha(int inicio);
    Token LeerTexto(int inicio, QChar comilla);
    void SaltarBlancos();

    QString sql_;
    int pos_ = 0;
    std::deque<Token> pendientes_;
};

// The ISO text ("yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss" or "hh:mm:ss") of the inside of a #...# date literal:
// month first ("03/15/2024", "3/15/24"), also with a time ("10:30", "10:30:00", "10:30 PM"), ISO order, or a
// time alone. A first number above 12 is taken as the day. Empty when it is not a date.
QString FechaIsoDeLiteral(const QString& literal);

} // namespace db
