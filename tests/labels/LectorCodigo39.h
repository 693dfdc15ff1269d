#pragma once

#include "platform/print/RecordingPrinter.h"

#include <QHash>
#include <QString>

#include <cmath>
#include <vector>

// Reads a Code 39 symbol back from the filled boxes a recording printer received, as a scanner would: the boxes
// are joined into bars and gaps, each 20 twips (narrow) or 40 twips (wide), and every nine elements are looked up
// in the published table of the symbology, the start and stop character "*" at both ends.
struct Lectura39
{
    QString texto;  // the characters between start and stop
    QString fallo;  // why the boxes are no symbol; empty when they read
    double izquierda = 0, ancho = 0, arriba = 0, alto = 0; // twips
};

inline Lectura39 LeerCodigo39(const std::vector<print::Operacion>& cajas)
{
    // The published table: bar, gap, bar, gap, bar, gap, bar, gap, bar; n narrow, w wide.
    static const QHash<QString, QChar> tabla{
        {"nnnwwnwnn", u'0'}, {"wnnwnnnnw", u'1'}, {"nnwwnnnnw", u'2'}, {"wnwwnnnnn", u'3'}, {"nnnwwnnnw", u'4'},
        {"wnnwwnnnn", u'5'}, {"nnwwwnnnn", u'6'}, {"nnnwnnwnw", u'7'}, {"wnnwnnwnn", u'8'}, {"nnwwnnwnn", u'9'},
        {"wnnnnwnnw", u'A'}, {"nnwnnwnnw", u'B'}, {"wnwnnwnnn", u'C'}, {"nnnnwwnnw", u'D'}, {"wnnnwwnnn", u'E'},
        {"nnwnwwnnn", u'F'}, {"nnnnnwwnw", u'G'}, {"wnnnnwwnn", u'H'}, {"nnwnnwwnn", u'I'}, {"nnnnwwwnn", u'J'},
        {"wnnnnnnww", u'K'}, {"nnwnnnnww", u'L'}, {"wnwnnnnwn", u'M'}, {"nnnnwnnww", u'N'}, {"wnnnwnnwn", u'O'},
        {"nnwnwnnwn", u'P'}, {"nnnnnnwww", u'Q'}, {"wnnnnnwwn", u'R'}, {"nnwnnnwwn", u'S'}, {"nnnnwnwwn", u'T'},
        {"wwnnnnnnw", u'U'}, {"nwwnnnnnw", u'V'}, {"wwwnnnnnn", u'W'}, {"nwnnwnnnw", u'X'}, {"wwnnwnnnn", u'Y'},
        {"nwwnwnnnn", u'Z'}, {"nwnnnnwnw", u'-'}, {"wwnnnnwnn", u'.'}, {"nwwnnnwnn", u' '}, {"nwnwnwnnn", u'$'},
        {"nwnwnnnwn", u'/'}, {"nwnnnwnwn", u'+'}, {"nnnwnwnwn", u'%'}, {"nwnnwnwnn", u'*'},
    };
    Lectura39 l;
    if (cajas.empty()) {
        l.fallo = "no boxes";
        return l;
    }
    struct Tramo
    {
        double ancho;
        bool negro;
    };
    std::vector<Tramo> tramos;
    double x = cajas.front().desde.x() * 567;
    l.izquierda = x;
    l.arriba = cajas.front().desde.y() * 567;
    l.alto = (cajas.front().hasta.y() - cajas.front().desde.y()) * 567;
    for (const print::Operacion& c : cajas) {
        const double x1 = c.desde.x() * 567, x2 = c.hasta.x() * 567;
        const bool negro = c.color == QColor(Qt::black);
        if (!negro && c.color != QColor(Qt::white))
            l.fallo = "a box neither black nor white";
        if (std::fabs(x1 - x) > 0.1)
            l.fallo = "boxes that do not adjoin";
        if (std::fabs(c.desde.y() * 567 - l.arriba) > 0.1 || std::fabs((c.hasta.y() - c.desde.y()) * 567 - l.alto) > 0.1)
            l.fallo = "boxes of other heights";
        if (!tramos.empty() && tramos.back().negro == negro)
            tramos.back().ancho += x2 - x1;
        else
            tramos.push_back({x2 - x1, negro});
        x = x2;
    }
    l.ancho = x - l.izquierda;
    // a narrow white quiet gap at both ends, then characters of nine elements each apart by one narrow gap
    if (tramos.size() < 2 || tramos.front().negro || tramos.back().negro) {
        l.fallo = "no white gap at the ends";
        return l;
    }
    std::vector<QChar> elementos;
    for (size_t i = 1; i + 1 < tramos.size(); ++i) {
        const double a = tramos[i].ancho;
        elementos.push_back(std::fabs(a - 20) < 0.1 ? u'n' : std::fabs(a - 40) < 0.1 ? u'w' : u'?');
    }
    QString leidos;
    for (size_t i = 0; i < elementos.size(); i += 10) {
        if (i + 9 > elementos.size()) {
            l.fallo = "a character cut short";
            return l;
        }
        const QString patron(elementos.data() + i, 9);
        if (!tabla.contains(patron)) {
            l.fallo = "no character has the pattern " + patron;
            return l;
        }
        if (i + 9 < elementos.size() && elementos[i + 9] != u'n')
            l.fallo = "a gap between characters that is not narrow";
        leidos += tabla.value(patron);
    }
    if (leidos.size() < 2 || !leidos.startsWith(u'*') || !leidos.endsWith(u'*')) {
        l.fallo = "no start and stop character";
        return l;
    }
    l.texto = leidos.mid(1, leidos.size() - 2);
    return l;
}
