#pragma once

#include "pos/LectorTPV.h"

#include <QString>

#include <optional>

// A scanner's code typed into the till's article cell while the cell holds a code not yet confirmed (the one a quick
// creation put back, or one the clerk typed without its Enter). The cell's length limit would drop the scanned keys, or
// glue them to the code already there, and the scanner's end would read what the cell holds as one code: the scanned
// code would be lost without a word. Told apart by the scanner's pace (tpv::LectorTPV), the two are read each on its
// own: the code the cell held first, as its Enter reads it, then the code scanned.
namespace tpv {

class EscaneoEnCelda
{
public:
    // The code the cell held before the scanner's run and the code the run typed.
    struct Codigos
    {
        QString enCelda;
        QString escaneado;
    };

    // A key about to reach the article cell: `texto`, what its editor holds, `alFinal`, its cursor at the end with
    // nothing selected (the grid itself, whose first key replaces the cell, holds nothing). A character begins a run,
    // or goes on with the one before at the scanner's pace; any other key ends it.
    void tecla(const Pulsacion& p, const QString& texto, bool alFinal, const LectorTPV& lector);
    // The Return about to reach the article cell's editor, which holds `texto` (a Tab that ends a scanner's codes
    // reaches it as a Return with the Tab's stamp): the two codes, when the keys before it were a scanner's whole
    // code, at its pace and, unless the scanner sends nothing after its codes, ended at it, and the cell held a code
    // before them that the run did not change; nothing otherwise. The run is over either way.
    std::optional<Codigos> fin(const Pulsacion& p, const QString& texto, const LectorTPV& lector);
    // No run goes on (the cell was left, or written by the till).
    void olvidar();

private:
    QString enCelda_;   // what the cell held before the run's first key
    QString escaneado_; // the run's characters, as its keys typed them, whatever the cell took of them
    quint64 sello_ = 0; // the window system's stamp of the run's last key
    bool alFinal_ = false;
};

} // namespace tpv
