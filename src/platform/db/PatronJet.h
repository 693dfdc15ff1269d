#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace db {

// A LIKE pattern of the engine's dialect: "*" any run of characters, "?" one character, "#" one digit,
// "[abc]" / "[a-c]" one character of the list, "[!a-c]" one character not in it. Every other character,
// SQLite's "%" and "_" included, stands for itself; "[*]", "[?]", "[#]" and "[[]" match those characters.
// Letters match as the "JURN" collation compares them: without regard to case or Spanish accents.
class PatronJet
{
public:
    // Reads a UTF-8 pattern; std::nullopt when it is malformed (an unclosed "[", a descending range), with
    // the reason in `error` when given.
    static std::optional<PatronJet> Compilar(const unsigned char* texto, std::size_t n, QString* error = nullptr);
    static std::optional<PatronJet> Compilar(const QString& texto, QString* error = nullptr);

    // Whether the whole UTF-8 text matches the pattern. No allocation.
    bool Coincide(const unsigned char* texto, std::size_t n) const;
    bool Coincide(const QString& texto) const;

private:
    enum class Tipo : uint8_t
    {
        Literal,
        Uno,
        Digito,
        Asterisco,
        Lista
    };
    struct Rango
    {
        uint32_t desde, hasta; // weights, inclusive
    };
    struct Elemento
    {
        Tipo tipo;
        bool negada = false;
        uint32_t peso = 0;           // Literal
        std::size_t primerRango = 0; // Lista: rangos_[primerRango, primerRango + numRangos)
        std::size_t numRangos = 0;
    };

    bool CoincideUno(const Elemento& e, char32_t c) const;

    std::vector<Elemento> elementos_;
    std::vector<Rango> rangos_;
};

} // namespace db
