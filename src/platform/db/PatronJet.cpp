/*
 * Compiles a LIKE pattern into a flat list of elements and matches UTF-8 text against it. Compilar
 * decodes the pattern character by character and keeps literals and list bounds as collation
 * weights; the lists share one vector of ranges, which an element addresses by start and count.
 * Coincide walks the text and the elements together and asks CoincideUno about elements that are
 * not literals. Pattern and text must go through the same colacion functions, or their weights
 * would not compare.
 */
#include "platform/db/PatronJet.h"

#include "platform/db/ColacionJurn.h"

namespace db {

std::optional<PatronJet> PatronJet::Compilar(const unsigned char* texto, std::size_t n, QString* error)
{
    auto fallo = [&](const char* motivo) -> std::optional<PatronJet> {
        if (error)
            *error = QString::fromUtf8(motivo);
        return std::nullopt;
    };
    PatronJet patron;
    const unsigned char* p = texto;
    const unsigned char* const fin = texto + n;
    while (p < fin) {
        const char32_t c = colacion::SiguienteUtf8(p, fin);
        Elemento e{};
        switch (c) {
        case U'*':
            // The continue acts on the outer loop, so it also skips the push_back after the
            // switch.
            if (!patron.elementos_.empty() && patron.elementos_.back().tipo == Tipo::Asterisco)
                continue; // "**" is "*"
            e.tipo = Tipo::Asterisco;
            break;
        case U'?':
            e.tipo = Tipo::Uno;
            break;
        case U'#':
            e.tipo = Tipo::Digito;
            break;
        case U'[': {
            e.tipo = Tipo::Lista;
            // An index, not a pointer: rangos_ may reallocate as later ranges are added.
            e.primerRango = patron.rangos_.size();
            bool primero = true;
            bool cerrada = false;
            while (p < fin) {
                char32_t d = colacion::SiguienteUtf8(p, fin);
                if (d == U']') {
                    cerrada = true;
                    break;
                }
                // Only a "!" in first place negates; in "[a!]" it is an ordinary member.
                if (primero && d == U'!') {
                    e.negada = true;
                    primero = false;
                    continue;
                }
                primero = false;
                Rango r{colacion::Peso(d), colacion::Peso(d)};
                // "a-c" is a range; a "-" first or last in the list stands for itself.
                if (p + 1 < fin && *p == '-' && p[1] != ']') {
                    ++p;
                    const char32_t hasta = colacion::SiguienteUtf8(p, fin);
                    r.hasta = colacion::Peso(hasta);
                    if (r.hasta < r.desde)
                        return fallo("rango descendente en una lista del patrón");
                }
                patron.rangos_.push_back(r);
            }
            if (!cerrada)
                return fallo("falta el corchete de cierre «]» del patrón");
            e.numRangos = patron.rangos_.size() - e.primerRango;
            // "[!]" is kept: with no ranges and negada set, it takes any one character.
            if (e.numRangos == 0 && !e.negada)
                continue; // "[]" matches the empty text: nothing to match
            break;
        }
        default:
            e.tipo = Tipo::Literal;
            e.peso = colacion::Peso(c);
            break;
        }
        patron.elementos_.push_back(e);
    }
    return patron;
}

std::optional<PatronJet> PatronJet::Compilar(const QString& texto, QString* error)
{
    const QByteArray u = texto.toUtf8();
    return Compilar(reinterpret_cast<const unsigned char*>(u.constData()), std::size_t(u.size()), error);
}

bool PatronJet::CoincideUno(const Elemento& e, char32_t c) const
{
    switch (e.tipo) {
    case Tipo::Literal:
        return colacion::Peso(c) == e.peso;
    case Tipo::Uno:
        return true;
    case Tipo::Digito:
        return c >= U'0' && c <= U'9';
    case Tipo::Lista: {
        const uint32_t w = colacion::Peso(c);
        bool dentro = false;
        for (std::size_t i = e.primerRango; i < e.primerRango + e.numRangos && !dentro; ++i)
            dentro = w >= rangos_[i].desde && w <= rangos_[i].hasta;
        // A character in the list matches a plain list, one outside it a negated list.
        return dentro != e.negada;
    }
    case Tipo::Asterisco:
        break;
    }
    return false;
}

bool PatronJet::Coincide(const unsigned char* texto, std::size_t n) const
{
    // Every element but "*" takes exactly one character, so one back-track point (the last "*") suffices.
    const unsigned char* const fin = texto + n;
    const unsigned char* t = texto;
    std::size_t i = 0;
    std::size_t trasAsterisco = SIZE_MAX;
    const unsigned char* reanudar = nullptr;
    while (t < fin) {
        // Tested before a character is read: the "*" first takes nothing and only grows when what
        // follows fails.
        if (i < elementos_.size() && elementos_[i].tipo == Tipo::Asterisco) {
            trasAsterisco = ++i;
            reanudar = t;
            continue;
        }
        const unsigned char* siguiente = t;
        const char32_t c = colacion::SiguienteUtf8(siguiente, fin);
        if (i < elementos_.size() && (elementos_[i].tipo == Tipo::Literal ? colacion::Peso(c) == elementos_[i].peso
                                                                          : CoincideUno(elementos_[i], c))) {
            t = siguiente;
            ++i;
            continue;
        }
        if (trasAsterisco == SIZE_MAX)
            return false;
        if (i == trasAsterisco) { // nothing matched since the "*": go on after the character just read
            t = reanudar = siguiente;
            continue;
        }
        // The "*" takes one more character and the elements after it start over. With "*ab" on
        // "aab", the second "a" fails against "b", so matching resumes at that "a" and succeeds.
        colacion::SiguienteUtf8(reanudar, fin);
        t = reanudar;
        i = trasAsterisco;
    }
    // The text is used up: only "*" can match nothing, so any other element left makes the match
    // fail.
    while (i < elementos_.size() && elementos_[i].tipo == Tipo::Asterisco)
        ++i;
    return i == elementos_.size();
}

bool PatronJet::Coincide(const QString& texto) const
{
    const QByteArray u = texto.toUtf8();
    return Coincide(reinterpret_cast<const unsigned char*>(u.constData()), std::size_t(u.size()));
}

} // namespace db
