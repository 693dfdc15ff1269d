#pragma once

#include <QString>

#include <span>

// A fingerprint of stored values: what a run that writes many rows from a list it showed compares, in the statement
// that writes them, to know whether each row is still as the list read it, without reading it a second time.
//
// The statements' function Huella(v1, ..., vn) gives it over a row's values as they are stored: each value counts with
// its place among the arguments, its kind (Null, whole number, real, text, bytes) and its stored bytes, so that any
// change to a stored value changes it (but for one chance in 2^52), whatever the program shows of it. The values'
// shares are combined so that one more can be added later, here (AnadirHuellaTexto): a list that read a row's
// fingerprint of some fields can give the fingerprint a statement computes over them and a field whose value it knows.
// 52 bits, so that a Double holds it exactly, as a real it is given back and bound.
namespace db {

namespace jet {
struct FuncionSql;
}

// `huella` with the text `texto` added as the value at place `posicion` (0 the first argument) of Huella().
double AnadirHuellaTexto(double huella, int posicion, const QString& texto);

namespace jet {
// "jurn_huella", with 1 to 16 arguments (the dialect's Huella).
std::span<const FuncionSql> FuncionesHuella();
} // namespace jet

} // namespace db
