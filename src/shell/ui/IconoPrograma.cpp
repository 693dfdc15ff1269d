#include "shell/ui/IconoPrograma.h"

#include <QApplication>

// The resources are compiled into a static library: they are registered by hand before their first use.
static void RegistrarRecursos()
{
    Q_INIT_RESOURCE(jurn);
}

QIcon IconoPrograma()
{
    RegistrarRecursos();
    return QIcon(QStringLiteral(":/jurn/jurn.svg"));
}

void PonerIconoPrograma()
{
    QApplication::setWindowIcon(IconoPrograma());
}
