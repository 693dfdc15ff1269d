/*
 * Keeps the scripted answers that replace dialogs during tests. A ModoPrueba object switches the
 * mode on; the test queues answers with encolar, and a dialog routine hands its Mostrado to tomar,
 * which records it and pops the oldest answer. Problems go through fallo, which calls the test's
 * reporter or, without one, ends the program. All of them work on one state shared by the whole
 * process.
 */
#include "platform/ui/Respuestas.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

namespace dlg {

namespace {

struct Estado
{
    bool activo = false;
    Respuestas::Informador informador;
    std::deque<Respuestas::Contestacion> cola;
    QList<Mostrado> mostrados;
    QStringList fallos;
};

Estado& estado()
{
    static Estado e;
    return e;
}

QString nombreTipo(TipoDialogo t)
{
    switch (t) {
    case TipoDialogo::Mensaje:
        return QStringLiteral("mensaje");
    case TipoDialogo::Entrada:
        return QStringLiteral("cuadro de entrada");
    case TipoDialogo::AbrirFichero:
        return QStringLiteral("selector de fichero para abrir");
    case TipoDialogo::GuardarFichero:
        return QStringLiteral("selector de fichero para guardar");
    case TipoDialogo::Carpeta:
        return QStringLiteral("selector de carpeta");
    case TipoDialogo::Impresora:
        return QStringLiteral("configuración de impresora");
    case TipoDialogo::Fuente:
        return QStringLiteral("selector de fuente");
    }
    return QString();
}

QString describir(const Respuestas::Contestacion& c)
{
    if (c.enPantalla())
        return QStringLiteral("caja en pantalla");
    if (const auto* r = c.comoBoton())
        return QStringLiteral("botón ") + TextoBoton(*r);
    if (const auto* t = c.comoTexto())
        return u'"' + *t + u'"';
    if (const auto* f = c.comoFuente())
        return QStringLiteral("fuente \"%1\", %2").arg(f->nombre).arg(f->tamano);
    const auto& i = c.impresora;
    return QStringLiteral("impresora \"%1\", %2 copias").arg(i.impresora).arg(i.copias);
}

} // namespace

// Replaces the whole state, so modes do not nest: a second one drops the first one's queue,
// records and reporter, and its end switches test mode off for both.
Respuestas::ModoPrueba::ModoPrueba(Informador informador)
{
    Estado& e = estado();
    e = Estado();
    e.activo = true;
    e.informador = std::move(informador);
}

Respuestas::ModoPrueba::~ModoPrueba()
{
    Estado& e = estado();
    // Leftovers are reported before the state is reset, because fallo still needs the reporter
    // held there.
    if (!e.cola.empty()) {
        QStringList sobrantes;
        for (const auto& c : e.cola)
            sobrantes << describir(c);
        fallo(QStringLiteral("Respuestas de diálogo sin usar: %1").arg(sobrantes.join(QStringLiteral(", "))));
    }
    e = Estado();
}

bool Respuestas::enPrueba()
{
    return estado().activo;
}

void Respuestas::encolar(Contestacion respuesta)
{
    estado().cola.push_back(std::move(respuesta));
}

qsizetype Respuestas::pendientes()
{
    return static_cast<qsizetype>(estado().cola.size());
}

const QList<Mostrado>& Respuestas::mostrados()
{
    return estado().mostrados;
}

QStringList Respuestas::textos()
{
    QStringList t;
    for (const Mostrado& m : estado().mostrados) {
        if (m.tipo == TipoDialogo::Mensaje || m.tipo == TipoDialogo::Entrada)
            t << m.texto;
    }
    return t;
}

const QStringList& Respuestas::fallos()
{
    return estado().fallos;
}

// Clears only the record and the failures; queued answers and the mode stay.
void Respuestas::limpiar()
{
    estado().mostrados.clear();
    estado().fallos.clear();
}

std::optional<Respuestas::Contestacion> Respuestas::tomar(const Mostrado& m)
{
    Estado& e = estado();
    // Recorded before the queue is checked, so a dialog without an answer still appears in
    // mostrados.
    e.mostrados.append(m);
    if (e.cola.empty()) {
        // Choosers have no text, so the report names them by their initial value.
        QString que = m.texto.isEmpty() ? m.inicial : m.texto;
        fallo(QStringLiteral("Sin respuesta en la cola para el %1 \"%2\" (título \"%3\")")
                  .arg(nombreTipo(m.tipo), que, m.titulo));
        return std::nullopt;
    }
    // Copied before pop_front, which destroys the element that front refers to.
    std::optional<Contestacion> c(e.cola.front());
    e.cola.pop_front();
    return c;
}

void Respuestas::fallo(const QString& descripcion)
{
    Estado& e = estado();
    e.fallos.append(descripcion);
    if (e.informador) {
        // With a reporter the call returns, so the caller must go on with a cancelling result.
        e.informador(descripcion);
        return;
    }
    std::fprintf(stderr, "Diálogo en modo de prueba: %s\n", descripcion.toUtf8().constData());
    std::abort();
}

} // namespace dlg
