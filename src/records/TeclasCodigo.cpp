#include "records/TeclasCodigo.h"

#include <utility>

namespace fichas {

// A key goes on the run of the one before when the key reader types both as one code, or when both carry the window
// system's stamps and come within the scanner's pace.
bool TeclasCodigo::sigue(const tpv::Pulsacion& p, unsigned codigo, const tpv::LectorTPV& lector) const
{
    if (!enRacha_)
        return false;
    if (codigo != 0 || codigo_ != 0)
        return codigo == codigo_;
    return sello_ != 0 && p.sello != 0 && tpv::ARitmo(sello_, p.sello, lector.ritmo);
}

TeclasCodigo::Paso TeclasCodigo::tecla(const tpv::Pulsacion& p, bool cabe, unsigned codigo,
                                       const tpv::LectorTPV& lector)
{
    Paso paso;
    // the Shift of a capital a scanner types within its code is no key of the run, nor does it end it
    if (tpv::EsModificador(p.tecla))
        return paso;
    const bool continua = sigue(p, codigo, lector);
    if (!continua)
        paso.decir = acabar();
    const bool caracter = tpv::EsCaracter(p, continua);
    if (!caracter) {
        // the scanner's end closes a run; any other key (a clerk's arrow, Backspace, shortcut) is past it
        const bool fin = continua && tpv::EsFinDeCodigo(p, lector.fin);
        if (continua) {
            const bool rechazado = rechazando_;
            paso.decir = acabar();
            if (fin && rechazado)
                paso.trato = Trato::Tragar;
        }
        return paso;
    }
    if (!continua) {
        enRacha_ = true;
        codigo_ = codigo;
        paso.empieza = true;
    }
    sello_ = p.sello;
    texto_ += p.texto;
    ++caracteres_;
    desborda_ = desborda_ || !cabe;
    if (rechazando_) {
        paso.trato = Trato::Tragar;
    } else if (desborda_ && caracteres_ >= 2) {
        rechazando_ = true;
        paso.trato = Trato::Rechazar;
    }
    return paso;
}

QString TeclasCodigo::acabar()
{
    QString rechazado = rechazando_ ? std::exchange(texto_, {}) : QString();
    *this = TeclasCodigo();
    return rechazado;
}

} // namespace fichas
