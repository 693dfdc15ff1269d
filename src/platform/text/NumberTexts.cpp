#include "platform/text/NumberTexts.h"

#include <QLocale>

namespace numtext {

namespace {
bool gSeguirSistema = false;
}

QChar separadorDecimal()
{
    if (gSeguirSistema) {
        const QString s = QLocale::system().decimalPoint();
        return s.isEmpty() ? QChar(u',') : s.at(0);
    }
    return QChar(u',');
}

QChar separadorMiles()
{
    if (gSeguirSistema) {
        const QString s = QLocale::system().groupSeparator();
        return s.isEmpty() ? QChar(u'.') : s.at(0);
    }
    return QChar(u'.');
}

void seguirConfiguracionSistema(bool seguir) { gSeguirSistema = seguir; }

bool siguiendoConfiguracionSistema() { return gSeguirSistema; }

} // namespace numtext
