#pragma once

#include <QString>

namespace db {

// How the translator writes a call of the dialect: most functions map to an SQLite function of their own
// (JetFunciones.cpp) or to SQLite's aggregate; a few are written as SQL of their own.
enum class Especial
{
    Ninguna,
    Agregado,
    IIf,
    Nz,
    IsNull
};

// A function the dialect's statements call: its name, the SQLite function that computes it and how many
// arguments it takes.
struct FuncionJet
{
    const char* jet;
    const char* sqlite;
    int minimo;
    int maximo;
    Especial especial = Especial::Ninguna;
};

// The function of that name, case-insensitive, with or without the "$" of the text variants ("Left$");
// nullptr for a name the dialect does not have.
const FuncionJet* BuscarFuncionJet(QString nombre);

} // namespace db
