#pragma once

#include <QString>
#include <exception>

// An error of the program: a number and a Spanish description, as the common error message shows them.
// The platform layers raise it for every failure a caller may report; the rules let it pass up to the
// window, whose event handler reports it with the common error message.
class ErrorJurn : public std::exception
{
public:
    ErrorJurn(int numero, QString descripcion) : numero_(numero), descripcion_(std::move(descripcion)),
        utf8_(descripcion_.toUtf8()) {}

    int numero() const noexcept { return numero_; }
    const QString& descripcion() const noexcept { return descripcion_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    int numero_;
    QString descripcion_;
    QByteArray utf8_;
};
