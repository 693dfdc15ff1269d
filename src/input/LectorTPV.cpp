#include "input/LectorTPV.h"

#include "platform/settings/Settings.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace tpv {

namespace {

QString Opcion(const char* clave)
{
    return settings::GetSetting(QStringLiteral("OpcionesTPV"), QString::fromLatin1(clave)).trimmed();
}

Qt::KeyboardModifiers SinMayusculas(Qt::KeyboardModifiers m)
{
    return m & ~(Qt::ShiftModifier | Qt::KeypadModifier);
}

// The modifiers a character is typed with beyond the level of its key: a keyboard's third and fourth levels (AltGr, as
// "#", "@", "[" and "~" are on a Spanish one) come with the group switch, and a scanner set to such a layout types them
// so.
Qt::KeyboardModifiers SinNivel(Qt::KeyboardModifiers m)
{
    return SinMayusculas(m) & ~Qt::GroupSwitchModifier;
}

// A character of the prefix: the one its place asks for, typed without Ctrl, Alt or Meta.
bool EsDelInicio(const Pulsacion& p, const QString& inicio, qsizetype i)
{
    return i < inicio.size() && SinNivel(p.modificadores) == Qt::NoModifier && p.texto.size() == 1 &&
           p.texto.front() == inicio[i];
}

// Why `inicio` cannot be a scanner's prefix; empty when it can. A blank or a control is no key a scanner sends first;
// a first character a clerk types into a figure or as a key of the till (a digit, a sign, a decimal or thousands
// mark, the keypad's "*") would turn a quick "-5" or ".5" into a code. After the first, anything printable: a
// symbology identifier ("]E0") holds a digit.
QString MotivoInicio(const QString& inicio)
{
    if (inicio.size() > LectorTPV::kInicioMaximo)
        return QStringLiteral("tiene más de %1 caracteres").arg(LectorTPV::kInicioMaximo);
    if (std::any_of(inicio.begin(), inicio.end(), [](QChar c) { return c.isSpace(); }))
        return QStringLiteral("tiene un espacio");
    if (!std::all_of(inicio.begin(), inicio.end(), [](QChar c) { return c.isPrint(); }))
        return QStringLiteral("tiene un carácter que no se escribe");
    if (inicio.isEmpty())
        return {};
    if (inicio.front().isDigit())
        return QStringLiteral("empieza por una cifra, que el dependiente teclea en las cantidades y los precios");
    if (QStringView(u"-+,.*").contains(inicio.front()))
        return QStringLiteral("empieza por «%1», que el dependiente teclea en las cifras o como tecla del TPV")
            .arg(inicio.front());
    return {};
}

} // namespace

LectorTPV LectorTPV::DeLosAjustes()
{
    LectorTPV l;
    bool numero = false;
    const unsigned ritmo = Opcion("RitmoLector").toUInt(&numero);
    if (numero && ritmo >= kRitmoMinimo && ritmo <= kRitmoMaximo)
        l.ritmo = l.ritmoInicio = ritmo;
    const QString fin = Opcion("FinLector");
    if (fin.compare(QLatin1String("Tabulador"), Qt::CaseInsensitive) == 0)
        l.fin = Fin::Tabulador;
    else if (fin.compare(QLatin1String("Nada"), Qt::CaseInsensitive) == 0)
        l.fin = Fin::Nada;
    // read as written: a blank around it is no character a scanner sends first
    const QString inicio = settings::GetSetting(QStringLiteral("OpcionesTPV"), QStringLiteral("InicioLector"));
    l.motivoInicio = MotivoInicio(inicio);
    if (l.motivoInicio.isEmpty())
        l.inicio = inicio;
    else
        l.inicioRechazado = inicio;
    return l;
}

QString AvisoInicioPorDecir(const LectorTPV& lector)
{
    static std::set<QString> dichos;
    if (lector.motivoInicio.isEmpty() || !dichos.insert(lector.inicioRechazado).second)
        return {};
    return QStringLiteral("El ajuste InicioLector de la sección [OpcionesTPV] vale «%1» y no puede ser el prefijo del "
                          "lector: %2. Los códigos se leen como si el lector no enviara prefijo.")
        .arg(lector.inicioRechazado, lector.motivoInicio);
}

bool ARitmo(quint64 antes, quint64 despues, unsigned ritmo)
{
    return Hueco(antes, despues) <= ritmo;
}

unsigned Hueco(quint64 antes, quint64 despues)
{
    if (antes == 0 || despues == 0)
        return 0;
    return quint32(quint32(despues) - quint32(antes));
}

bool EsModificador(int tecla)
{
    static constexpr int kModificadores[] = {Qt::Key_Shift,   Qt::Key_Control,  Qt::Key_Alt,
                                             Qt::Key_AltGr,   Qt::Key_Meta,     Qt::Key_Super_L,
                                             Qt::Key_Super_R, Qt::Key_CapsLock, Qt::Key_NumLock};
    return std::find(std::begin(kModificadores), std::end(kModificadores), tecla) != std::end(kModificadores);
}

bool EsCaracter(const Pulsacion& p, bool dentro)
{
    return SinNivel(p.modificadores) == Qt::NoModifier && !p.texto.isEmpty() && p.texto.front().isPrint() &&
           (p.tecla != Qt::Key_Space || dentro);
}

bool EsFinDeCodigo(const Pulsacion& p, LectorTPV::Fin fin)
{
    if (SinMayusculas(p.modificadores) != Qt::NoModifier)
        return false;
    switch (fin) {
    case LectorTPV::Fin::Intro:
        return p.tecla == Qt::Key_Return || p.tecla == Qt::Key_Enter;
    case LectorTPV::Fin::Tabulador:
        return p.tecla == Qt::Key_Tab;
    case LectorTPV::Fin::Nada:
        return false;
    }
    return false;
}

unsigned RitmoSinMano(const LectorTPV& lector)
{
    return std::min(LectorTPV::kRitmoSinMano, lector.ritmo);
}

bool EsTabSinMano(const Pulsacion& p, unsigned hueco, unsigned huecoFin, const LectorTPV& lector)
{
    return p.sello != 0 && EsFinDeCodigo(p, LectorTPV::Fin::Tabulador) &&
           std::max(hueco, huecoFin) <= RitmoSinMano(lector);
}

LecturaTeclas LeerTeclas(const std::vector<Pulsacion>& teclas, const LectorTPV& lector, bool acabadas)
{
    using Que = LecturaTeclas::Que;
    const LecturaTeclas tecleo{Que::Tecleo, {}, 1};
    QString codigo;
    quint64 anterior = 0;
    size_t trasCaracteres = 0; // the keys up to the last character
    unsigned hueco = 0;        // the longest gap between two of them; beyond any pace when one has no stamp
    for (size_t i = 0; i < teclas.size(); ++i) {
        const Pulsacion& p = teclas[i];
        if (EsModificador(p.tecla))
            continue;
        const bool aRitmo = codigo.isEmpty() || ARitmo(anterior, p.sello, lector.ritmo);
        if (aRitmo && EsCaracter(p, !codigo.isEmpty())) {
            hueco = p.sello == 0 ? ~0u : std::max(hueco, codigo.isEmpty() ? 0u : Hueco(anterior, p.sello));
            codigo += p.texto;
            anterior = p.sello;
            trasCaracteres = i + 1;
            continue;
        }
        if (!codigo.isEmpty() && EsTabSinMano(p, hueco, Hueco(anterior, p.sello), lector))
            return {Que::Codigo, codigo, i + 1};
        if (codigo.size() < 2)
            return tecleo;
        if (aRitmo && EsFinDeCodigo(p, lector.fin))
            return {Que::Codigo, codigo, i + 1};
        return lector.fin == LectorTPV::Fin::Nada ? LecturaTeclas{Que::Codigo, codigo, trasCaracteres} : tecleo;
    }
    // the keys stop here
    if (teclas.empty() || (!acabadas && !codigo.isEmpty()))
        return {Que::Pendiente, {}, 0};
    if (codigo.size() >= 2 && lector.fin == LectorTPV::Fin::Nada)
        return {Que::Codigo, codigo, trasCaracteres};
    return tecleo;
}

bool EmpiezaInicio(const Pulsacion& p, const LectorTPV& lector)
{
    return EsDelInicio(p, lector.inicio, 0);
}

LecturaTeclas LeerConInicio(const std::vector<Pulsacion>& teclas, const LectorTPV& lector, bool acabadas)
{
    using Que = LecturaTeclas::Que;
    if (lector.inicio.isEmpty())
        return {Que::Tecleo, {}, 1};
    const bool sinFin = lector.fin == LectorTPV::Fin::Nada;
    qsizetype deInicio = 0; // the prefix's characters read
    size_t trasInicio = 0;  // the keys up to its last
    // the keys began like the prefix and went on at its pace with another character: a run of its own, read whole
    bool otro = false;
    QString codigo;
    size_t trasCaracteres = 0;
    quint64 anterior = 0;
    const auto tecleo = [&otro] { return LecturaTeclas{Que::Tecleo, {}, 1, 0, otro}; };
    for (size_t i = 0; i < teclas.size(); ++i) {
        const Pulsacion& p = teclas[i];
        if (EsModificador(p.tecla))
            continue;
        const bool aRitmo = deInicio == 0 || ARitmo(anterior, p.sello, lector.ritmoInicio);
        if (!otro && deInicio < lector.inicio.size()) {
            if (aRitmo && EsDelInicio(p, lector.inicio, deInicio)) {
                ++deInicio;
                trasInicio = i + 1;
            } else if (aRitmo && deInicio > 0 && EsCaracter(p, true)) {
                otro = true;
                codigo = lector.inicio.left(deInicio) + p.texto;
                trasInicio = 0;
                trasCaracteres = i + 1;
            } else {
                return tecleo();
            }
        } else if (aRitmo && EsCaracter(p, !codigo.isEmpty())) {
            codigo += p.texto;
            trasCaracteres = i + 1;
        } else if (codigo.isEmpty()) {
            return tecleo();
        } else if (aRitmo && EsFinDeCodigo(p, lector.fin)) {
            return {Que::Codigo, codigo, i + 1, trasInicio};
        } else {
            return sinFin ? LecturaTeclas{Que::Codigo, codigo, trasCaracteres, trasInicio} : tecleo();
        }
        anterior = p.sello;
    }
    // the keys stop here
    if (teclas.empty() || (!acabadas && deInicio > 0))
        return {Que::Pendiente, {}, 0};
    if (sinFin && !codigo.isEmpty())
        return {Que::Codigo, codigo, trasCaracteres, trasInicio};
    return tecleo();
}

} // namespace tpv
