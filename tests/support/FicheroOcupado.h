#pragma once

#include "support/BloqueoEnSentencia.h"

#include <QStringList>

#include <memory>

class EmpresaPrueba;

// What the tests of a company file busy in another copy of the program share: the lock placed at a statement of the
// company's connection (BloqueoEnSentencia.h), and what the dialogs shown meanwhile must be.

// The `vez`-th statement of company `e` that holds `fragmento`, and the `veces` − 1 after it, meet the lock.
std::unique_ptr<BloqueoEnSentencia> BloqueoEn(const EmpresaPrueba& e, const char* fragmento, int vez = 1,
                                              int veces = 1);

// The texts `antes` were shown, then exactly one message more, the common error message of a busy file
// (ErrBloqueado), and nothing else; the record of the texts shown is emptied for what follows.
void DichoOcupado(const QStringList& antes = {});

// No message was shown.
void NadaDicho();

// Another program holds company file `e` whole (an exclusive transaction of a connection of its own) from now until
// soltar() or the end of this object: every reading of the program meets the lock for as long as it holds it.
class FicheroRetenido
{
public:
    explicit FicheroRetenido(const EmpresaPrueba& e);
    ~FicheroRetenido();
    FicheroRetenido(const FicheroRetenido&) = delete;
    FicheroRetenido& operator=(const FicheroRetenido&) = delete;

    void soltar();

private:
    sqlite3* otra_ = nullptr;
};
