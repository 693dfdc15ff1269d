#pragma once

#include <QString>
#include <optional>

namespace db {

// A name for a temporary file in `carpeta` that the company listing never takes for a company: it starts with
// "." and names no file that exists: ".<base>.<32 hexadecimal digits>.tmp". `base` goes into it, for whoever
// finds it after a crash, and so that the listing knows a leftover as the program's own.
QString FicheroTemporal(const QString& carpeta, const QString& base);

// The `base` of a name made by FicheroTemporal, or of the rollback journal SQLite keeps beside such a file
// (the name followed by "-journal"); nullopt for any other name.
std::optional<QString> BaseDeFicheroTemporal(const QString& nombre);

// A temporary file of a routine, removed with the journal SQLite may leave beside it when the object goes
// (a file renamed into place before that is not touched).
class TemporalBorrado
{
public:
    explicit TemporalBorrado(QString ruta) : ruta_(std::move(ruta)) {}
    ~TemporalBorrado();
    TemporalBorrado(const TemporalBorrado&) = delete;
    TemporalBorrado& operator=(const TemporalBorrado&) = delete;
    const QString& ruta() const { return ruta_; }

private:
    QString ruta_;
};

} // namespace db
