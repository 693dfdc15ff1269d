#include "records/TeclasCodigo.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using fichas::TeclasCodigo;
using tpv::LectorTPV;
using tpv::Pulsacion;

namespace {

// A code box of `largo` characters as a line box takes keys: a character replaces the selection or goes at the end,
// and none past the length; what the rule refuses gives back what the box held when the run began.
struct Caja
{
    Caja(QString t, bool s) : texto(std::move(t)), seleccion(s) {}
    QString texto;
    bool seleccion = false;
    int largo = 13;
    QString pasadas; // the keys other than characters that went on to the box
    QStringList dicho;

    void tecla(TeclasCodigo& teclas, const Pulsacion& p, unsigned codigo, const LectorTPV& lector)
    {
        const bool cabe = (seleccion ? 0 : texto.size()) + p.texto.size() <= largo;
        const TeclasCodigo::Paso paso = teclas.tecla(p, cabe, codigo, lector);
        if (!paso.decir.isEmpty())
            dicho << paso.decir;
        if (paso.empieza)
            antes_ = {texto, seleccion};
        if (paso.trato == TeclasCodigo::Trato::Rechazar) {
            texto = antes_.first;
            seleccion = antes_.second;
        }
        if (paso.trato != TeclasCodigo::Trato::Tal || tpv::EsModificador(p.tecla))
            return;
        if (!tpv::EsCaracter(p, true)) {
            pasadas += p.texto;
        } else if (cabe) {
            texto = seleccion ? p.texto : texto + p.texto;
            seleccion = false;
        }
    }

private:
    std::pair<QString, bool> antes_;
};

// Keys of `texto` ("\r" Return, "\t" Tab, "^" a Shift alone, "<" Backspace), stamped `ritmo` ms apart from `desde`; 0
// stamps none (keys posted inside the program).
std::vector<Pulsacion> Teclas(const QString& texto, unsigned ritmo, quint64 desde = 1000)
{
    std::vector<Pulsacion> r;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        Pulsacion p;
        p.sello = ritmo == 0 ? 0 : desde + quint64(i) * ritmo;
        p.texto = c;
        if (c == u'\r') {
            p.tecla = Qt::Key_Return;
        } else if (c == u'\t') {
            p.tecla = Qt::Key_Tab;
        } else if (c == u'^') {
            p.tecla = Qt::Key_Shift;
            p.modificadores = Qt::ShiftModifier;
            p.texto.clear();
        } else if (c == u'<') {
            p.tecla = Qt::Key_Backspace;
            p.texto = QStringLiteral("\b");
        } else {
            p.tecla = c.toUpper().unicode();
        }
        r.push_back(p);
    }
    return r;
}

} // namespace

// Runs of keys at the Referencia box of 13 characters, holding the proposed reference "0001" selected as the focus left
// it, with the shop's scanner at its default pace (50 ms) ending with Return unless the row says otherwise. A run at
// the pace that goes past the box is refused whole (the box as it was, its end going nowhere) and said whole once over;
// a clerk's keys, and keys posted without stamps, stop at the length as typing does.
TEST(TeclasCodigoTest, ARunAtTheScannersPaceTheBoxCannotHoldIsRefusedWhole)
{
    const struct
    {
        const char* como;
        QString antes;
        bool seleccion;
        LectorTPV::Fin fin;
        QString teclas;
        unsigned ritmo;
        unsigned codigo; // the key reader's, for every key
        QString luego;   // keys a clerk types a while later
        const char* texto;
        const char* pasadas;
        const char* dicho; // what was said, "|" between two sayings
    } casos[] = {
        {"a scan of 18 at 6 ms", "0001", true, LectorTPV::Fin::Intro, "ABC-1234567890-XYZ\r", 6, 0, "", "0001", "",
         "ABC-1234567890-XYZ"},
        {"a scan with capitals' Shifts", "0001", true, LectorTPV::Fin::Intro, "^A^BC-1234567890-XYZ\r", 6, 0, "",
         "0001", "", "ABC-1234567890-XYZ"},
        {"a scan of 13 that fits", "0001", true, LectorTPV::Fin::Intro, "ABC-123456789\r", 6, 0, "", "ABC-123456789",
         "\r", ""},
        {"a wireless scanner's Tab where Tab is set", "0001", true, LectorTPV::Fin::Tabulador, "ABC-1234567890-XYZ\t",
         40, 0, "", "0001", "", "ABC-1234567890-XYZ"},
        {"a Tab where Return is set: past the run, it goes on", "0001", true, LectorTPV::Fin::Intro,
         "ABC-1234567890-XYZ\t", 6, 0, "", "0001", "\t", "ABC-1234567890-XYZ"},
        {"a scan with no end, said once the pace has gone by", "0001", true, LectorTPV::Fin::Nada, "ABC-1234567890-XYZ",
         6, 0, "", "0001", "", "ABC-1234567890-XYZ"},
        {"a clerk's key after a scan with no end", "0001", true, LectorTPV::Fin::Nada, "ABC-1234567890-XYZ", 6, 0, "x",
         "x", "", "ABC-1234567890-XYZ"},
        {"a scan into a full box, its first key not taken", "ABC-123456789", false, LectorTPV::Fin::Intro, "12\r", 6, 0,
         "", "ABC-123456789", "", "12"},
        {"a scan the key reader typed whole at a slow scanner's stamps", "0001", true, LectorTPV::Fin::Intro,
         "ABC-1234567890-XYZ\r", 120, 7, "", "0001", "", "ABC-1234567890-XYZ"},
        {"a Backspace at the scanner's pace ends the run", "0001", true, LectorTPV::Fin::Intro, "ABC-1234567890-<X", 6,
         0, "", "X", "\b", "ABC-1234567890-"},
        // the clerk's: the box takes no more than its length, nothing said
        {"a clerk typing on at 200 ms", "0001", true, LectorTPV::Fin::Intro, "ABC-1234567890-XYZ\r", 200, 0, "",
         "ABC-123456789", "\r", ""},
        {"a clerk's single key into a full box", "ABC-123456789", false, LectorTPV::Fin::Intro, "1", 6, 0, "x",
         "ABC-123456789", "", ""},
        {"keys posted without stamps", "0001", true, LectorTPV::Fin::Intro, "ABC-1234567890-XYZ\r", 0, 0, "",
         "ABC-123456789", "\r", ""},
        {"a code the key reader typed that fits", "0001", true, LectorTPV::Fin::Intro, "ABC-123456789\r", 120, 7, "",
         "ABC-123456789", "\r", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        LectorTPV lector;
        lector.fin = k.fin;
        TeclasCodigo teclas;
        Caja caja{k.antes, k.seleccion};
        for (const Pulsacion& p : Teclas(k.teclas, k.ritmo))
            caja.tecla(teclas, p, k.codigo, lector);
        if (k.luego.isEmpty()) {
            const QString dicho = teclas.acabar(); // the pace gone by, or the focus gone
            if (!dicho.isEmpty())
                caja.dicho << dicho;
        }
        for (const Pulsacion& p : Teclas(k.luego, 6, 100000))
            caja.tecla(teclas, p, 0, lector);
        EXPECT_EQ(caja.texto.toStdString(), k.texto);
        EXPECT_EQ(caja.pasadas.toStdString(), k.pasadas);
        EXPECT_EQ(caja.dicho.join(u'|').toStdString(), k.dicho);
        EXPECT_FALSE(teclas.rechazando());
    }
}
