/*
 * Cuts a statement of the dialect into tokens as the caller asks for them. Leer scans one token
 * from pos_; Ver queues tokens in pendientes_ for look-ahead and Tomar takes them from its front,
 * so pos_ is usually ahead of what the caller has taken. TomarNombreFichero therefore goes back to
 * the first queued token before it reads raw text. Date literals are turned into ISO texts while
 * scanning, and malformed pieces end in Error, which throws.
 */
#include "platform/db/JetTokenizer.h"

#include "platform/db/DbError.h"

#include <QDate>
#include <QStringList>
#include <QTime>

#include <optional>

namespace db {

namespace {

// Letters of any alphabet count, so names with ñ or accents need no brackets.
bool EsLetraDeNombre(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Splits "a/b/c" or "a-b-c" into three whole numbers.
bool TresNumeros(const QString& s, int& a, int& b, int& c, int& cifrasPrimero, int& cifrasUltimo)
{
    // One separator serves the whole text: "1/2-3" splits into two parts and is refused.
    const QChar sep = s.contains(u'/') ? u'/' : u'-';
    const QStringList p = s.split(sep);
    if (p.size() != 3)
        return false;
    bool ok1 = false, ok2 = false, ok3 = false;
    // Checked before toInt, which would accept a sign. An empty part passes this loop but fails in
    // toInt.
    for (const QString& x : p)
        for (QChar ch : x)
            if (!ch.isDigit())
                return false;
    a = p[0].toInt(&ok1);
    b = p[1].toInt(&ok2);
    c = p[2].toInt(&ok3);
    cifrasPrimero = int(p[0].size());
    cifrasUltimo = int(p[2].size());
    return ok1 && ok2 && ok3;
}

// Reads "h:mm" or "h:mm:ss", with or without AM/PM; the minutes are required, so "10 PM" gives
// nothing.
std::optional<QTime> LeerHora(QString t)
{
    t = t.trimmed();
    int mediodia = 0; // 1: AM, 2: PM
    const QString mayus = t.toUpper();
    if (mayus.endsWith(QLatin1String("AM")))
        mediodia = 1;
    else if (mayus.endsWith(QLatin1String("PM")))
        mediodia = 2;
    if (mediodia != 0)
        t = t.left(t.size() - 2).trimmed();
    const QStringList p = t.split(u':');
    if (p.size() < 2 || p.size() > 3)
        return std::nullopt;
    int v[3] = {0, 0, 0};
    for (int i = 0; i < int(p.size()); ++i) {
        bool ok = false;
        if (p[i].isEmpty() || p[i].size() > 2)
            return std::nullopt;
        v[i] = p[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (mediodia != 0) {
        if (v[0] < 1 || v[0] > 12)
            return std::nullopt;
        // 12 is the first hour of each half: 12 AM gives 0, 12 PM gives 12 and 10 PM gives 22.
        v[0] = v[0] % 12 + (mediodia == 2 ? 12 : 0);
    }
    const QTime h(v[0], v[1], v[2]);
    if (!h.isValid())
        return std::nullopt;
    return h;
}

} // namespace

QString FechaIsoDeLiteral(const QString& literal)
{
    const QString t = literal.trimmed();
    if (t.isEmpty())
        return QString();
    QString parteFecha = t;
    QString parteHora;
    const int blanco = int(t.indexOf(u' '));
    // The blank parts date from time only when no colon comes before it; in "10:30 PM" it belongs
    // to the time, and the whole text is read as a time alone.
    if (blanco > 0 && !t.left(blanco).contains(u':')) {
        parteFecha = t.left(blanco);
        parteHora = t.mid(blanco + 1);
    } else if (t.contains(u':')) {
        parteFecha.clear();
        parteHora = t;
    }
    std::optional<QTime> hora;
    if (!parteHora.isEmpty()) {
        hora = LeerHora(parteHora);
        if (!hora)
            return QString();
    }
    // The date part is empty only in the branch for a time alone, where parteHora was not empty,
    // so `hora` holds a value here.
    if (parteFecha.isEmpty())
        return hora->toString(QStringLiteral("HH:mm:ss"));
    int a = 0, b = 0, c = 0, cifras1 = 0, cifras3 = 0;
    if (!TresNumeros(parteFecha, a, b, c, cifras1, cifras3))
        return QString();
    int anio = 0, mes = 0, dia = 0;
    if (cifras1 == 4) {
        anio = a;
        mes = b;
        dia = c;
    } else {
        mes = a;
        dia = b;
        // Month first unless that cannot be: 15/03/2024 is swapped to 15 March, while 03/04/2024
        // stays 4 March.
        if (mes > 12 && dia <= 12)
            std::swap(mes, dia);
        anio = c;
        // Years of one or two digits fall between 1930 and 2029: 29 gives 2029 and 30 gives 1930.
        if (cifras3 <= 2)
            anio += anio < 30 ? 2000 : 1900;
    }
    const QDate f(anio, mes, dia);
    if (!f.isValid())
        return QString();
    QString iso = f.toString(QStringLiteral("yyyy-MM-dd"));
    // A time of midnight is dropped, so "03/15/2024 00:00" and "03/15/2024" give the same text,
    // "2024-03-15".
    if (hora && *hora != QTime(0, 0))
        iso += u' ' + hora->toString(QStringLiteral("HH:mm:ss"));
    return iso;
}

// Quotes up to 30 characters of the statement from the token's start; when nothing but blanks is
// left there, the message speaks of the end of the statement.
void JetTokenizer::Error(const QString& motivo, const Token& t) const
{
    QString cerca = sql_.mid(t.inicio, 30).trimmed();
    if (cerca.isEmpty())
        cerca = QStringLiteral("el final de la instrucción");
    else
        cerca = QStringLiteral("«%1»").arg(cerca);
    Lanzar(ErrSintaxisSql, QStringLiteral("%1 cerca de %2").arg(motivo, cerca));
}

// Reads only as many tokens as needed to reach `adelante`. Looking past the end works, since Leer
// gives Fin again each time. The reference is good until that token is taken or the queue is
// cleared.
const Token& JetTokenizer::Ver(int adelante)
{
    while (int(pendientes_.size()) <= adelante)
        pendientes_.push_back(Leer());
    return pendientes_[std::size_t(adelante)];
}

Token JetTokenizer::Tomar()
{
    Ver();
    Token t = pendientes_.front();
    pendientes_.pop_front();
    return t;
}

QString JetTokenizer::TomarNombreFichero()
{
    // Tokens already looked at are dropped and their text read again raw, because a bare name such
    // as datos.mdb would have been split at the dot.
    if (!pendientes_.empty()) {
        pos_ = pendientes_.front().inicio;
        pendientes_.clear();
    }
    SaltarBlancos();
    const int inicio = pos_;
    if (pos_ < sql_.size() && (sql_[pos_] == u'\'' || sql_[pos_] == u'"')) {
        const Token t = LeerTexto(inicio, sql_[pos_]);
        return t.texto;
    }
    // Also stops at ; ) and , so that these remain for Leer as symbols of the statement.
    while (pos_ < sql_.size() && !sql_[pos_].isSpace() && sql_[pos_] != u';' && sql_[pos_] != u')' &&
           sql_[pos_] != u',')
        ++pos_;
    return sql_.mid(inicio, pos_ - inicio);
}

void JetTokenizer::SaltarBlancos()
{
    while (pos_ < sql_.size() && sql_[pos_].isSpace())
        ++pos_;
}

Token JetTokenizer::LeerTexto(int inicio, QChar comilla)
{
    Token t{TipoToken::Texto, QString(), inicio};
    ++pos_;
    while (true) {
        if (pos_ >= sql_.size())
            Error(QStringLiteral("falta la comilla de cierre del texto"), t);
        const QChar c = sql_[pos_++];
        if (c == comilla) {
            // A doubled quote stands for one quote inside the text: 'a''b' gives a'b. The other
            // kind of quote needs no doubling.
            if (pos_ < sql_.size() && sql_[pos_] == comilla) {
                t.texto += c;
                ++pos_;
                continue;
            }
            return t;
        }
        t.texto += c;
    }
}

Token JetTokenizer::LeerFecha(int inicio)
{
    Token t{TipoToken::Fecha, QString(), inicio};
    const int cierre = int(sql_.indexOf(u'#', pos_ + 1));
    if (cierre < 0)
        Error(QStringLiteral("falta el signo # de cierre de la fecha"), t);
    const QString dentro = sql_.mid(pos_ + 1, cierre - pos_ - 1);
    t.texto = FechaIsoDeLiteral(dentro);
    // FechaIsoDeLiteral answers with an empty text when it cannot read a date; here that becomes a
    // syntax error.
    if (t.texto.isEmpty())
        Error(QStringLiteral("fecha no válida #%1#").arg(dentro), t);
    pos_ = cierre + 1;
    return t;
}

Token JetTokenizer::Leer()
{
    SaltarBlancos();
    const int inicio = pos_;
    // pos_ does not move at the end, so every further call gives Fin again.
    if (pos_ >= sql_.size())
        return Token{TipoToken::Fin, QString(), inicio};
    const QChar c = sql_[pos_];
    const auto simbolo = [&](int largo) {
        pos_ += largo;
        return Token{TipoToken::Simbolo, sql_.mid(inicio, largo), inicio};
    };
    const QChar sig = pos_ + 1 < sql_.size() ? sql_[pos_ + 1] : QChar();
    if (c == u'[') {
        const int cierre = int(sql_.indexOf(u']', pos_ + 1));
        if (cierre < 0)
            Error(QStringLiteral("falta el corchete de cierre «]»"), Token{TipoToken::Fin, QString(), inicio});
        // The first ] closes the name; there is no way to write one inside it.
        Token t{TipoToken::Corchetes, sql_.mid(pos_ + 1, cierre - pos_ - 1), inicio};
        if (t.texto.isEmpty())
            Error(QStringLiteral("nombre vacío entre corchetes"), t);
        pos_ = cierre + 1;
        return t;
    }
    if (c == u'\'' || c == u'"')
        return LeerTexto(inicio, c);
    if (c == u'#')
        return LeerFecha(inicio);
    if (c.isDigit() || (c == u'.' && sig.isDigit())) {
        // A "." followed by a digit right after a name is the qualifier dot of "M.1"-like names: not a number.
        if (c == u'.' && inicio > 0 && (EsLetraDeNombre(sql_[inicio - 1]) || sql_[inicio - 1] == u']'))
            return simbolo(1);
        while (pos_ < sql_.size() && sql_[pos_].isDigit())
            ++pos_;
        if (pos_ < sql_.size() && sql_[pos_] == u'.') {
            ++pos_;
            while (pos_ < sql_.size() && sql_[pos_].isDigit())
                ++pos_;
        }
        // The exponent is taken only when a digit follows E and its optional sign. In "1E+" the E
        // is left unread and the letter check below refuses the number.
        if (pos_ < sql_.size() && (sql_[pos_] == u'e' || sql_[pos_] == u'E')) {
            int p = pos_ + 1;
            if (p < sql_.size() && (sql_[p] == u'+' || sql_[p] == u'-'))
                ++p;
            if (p < sql_.size() && sql_[p].isDigit()) {
                pos_ = p;
                while (pos_ < sql_.size() && sql_[pos_].isDigit())
                    ++pos_;
            }
        }
        Token t{TipoToken::Numero, sql_.mid(inicio, pos_ - inicio), inicio};
        if (pos_ < sql_.size() && EsLetraDeNombre(sql_[pos_]))
            Error(QStringLiteral("número mal escrito"), t);
        return t;
    }
    if (EsLetraDeNombre(c)) {
        while (pos_ < sql_.size() && EsLetraDeNombre(sql_[pos_]))
            ++pos_;
        if (pos_ < sql_.size() && sql_[pos_] == u'$') // Left$, Mid$...: the text forms of the functions
            ++pos_;
        return Token{TipoToken::Nombre, sql_.mid(inicio, pos_ - inicio), inicio};
    }
    // `inicio` takes the position of the sign before pos_ moves on.
    if (c == u'?')
        return Token{TipoToken::Parametro, QStringLiteral("?"), pos_++};
    // Tested before the single characters, or "<=" would come out as two tokens.
    if ((c == u'<' && (sig == u'>' || sig == u'=')) || (c == u'>' && sig == u'='))
        return simbolo(2);
    if (QStringLiteral("(),.;*+-/\\^&=<>!").contains(c))
        return simbolo(1);
    Error(QStringLiteral("carácter no admitido «%1»").arg(c), Token{TipoToken::Fin, QString(), inicio});
}

} // namespace db
