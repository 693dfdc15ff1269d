#include "input/LectorTPV.h"

#include "platform/settings/Settings.h"
#include "support/DialogosPrueba.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using tpv::LectorTPV;
using tpv::LecturaTeclas;
using tpv::Pulsacion;

namespace {

// Keys from a text: "\r" Return, "\t" Tab, "~" Alt+N, "^" a Shift alone, "#" and "@" typed with AltGr (as a Spanish
// keyboard types them); each stamped `ritmo` ms after the one before (the first at 1000), or as `sellos` says.
std::vector<Pulsacion> Teclas(const QString& texto, unsigned ritmo, std::vector<quint64> sellos = {})
{
    std::vector<Pulsacion> r;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        Pulsacion p;
        p.sello = sellos.empty() ? 1000 + quint64(i) * ritmo : sellos[size_t(i)];
        if (c == u'\r') {
            p.tecla = Qt::Key_Return;
            p.texto = QStringLiteral("\r");
        } else if (c == u'\t') {
            p.tecla = Qt::Key_Tab;
            p.texto = QStringLiteral("\t");
        } else if (c == u'~') {
            p.tecla = Qt::Key_N;
            p.modificadores = Qt::AltModifier;
        } else if (c == u'^') {
            p.tecla = Qt::Key_Shift;
            p.modificadores = Qt::ShiftModifier;
        } else if (c == u'#' || c == u'@') {
            p.tecla = c.unicode();
            p.modificadores = Qt::GroupSwitchModifier;
            p.texto = c;
        } else {
            p.tecla = c.toUpper().unicode();
            p.texto = c;
        }
        r.push_back(p);
    }
    return r;
}

LectorTPV Lector(unsigned ritmo, LectorTPV::Fin fin)
{
    LectorTPV l;
    l.ritmo = ritmo;
    l.fin = fin;
    return l;
}

} // namespace

// What a run of keys at the front is, for each scanner a shop may set: a code only at the scanner's pace and with its
// end, or with a Tab no hand types so quickly, whatever end is set; a clerk's keys (a gap longer than the pace) never;
// keys that stop mid-way wait until the window system says no key followed them.
TEST(LectorTPVTest, ACodeIsTwoCharactersOrMoreAtTheScannersPaceAndItsEnd)
{
    using Fin = LectorTPV::Fin;
    using Que = LecturaTeclas::Que;
    const struct
    {
        const char* como;
        LectorTPV lector;
        std::vector<Pulsacion> teclas;
        bool acabadas;
        Que que;
        const char* codigo;
        size_t tomadas;
    } casos[] = {
        {"a wired scanner, Return", Lector(50, Fin::Intro), Teclas("A2\r", 5), false, Que::Codigo, "A2", 3},
        {"and the keys after it stay", Lector(50, Fin::Intro), Teclas("A2\rSN\r", 5), false, Que::Codigo, "A2", 3},
        {"a capital's Shift inside", Lector(50, Fin::Intro), Teclas("^S1\r", 5), false, Que::Codigo, "S1", 4},
        {"characters typed with AltGr", Lector(50, Fin::Intro), Teclas("@B#1\r", 5), false, Que::Codigo, "@B#1", 5},
        {"at the pace itself", Lector(50, Fin::Intro), Teclas("A2\r", 50), false, Que::Codigo, "A2", 3},
        {"a clerk at 60 ms", Lector(50, Fin::Intro), Teclas("10\r", 60), true, Que::Tecleo, "", 1},
        {"a clerk at 150 ms", Lector(50, Fin::Intro), Teclas("10", 150), false, Que::Tecleo, "", 1},
        {"a wireless scanner set to 150", Lector(150, Fin::Intro), Teclas("S12\r", 100), false, Que::Codigo, "S12", 4},
        {"one character and Return", Lector(50, Fin::Intro), Teclas("8\r", 5), false, Que::Tecleo, "", 1},
        {"the Return off the pace", Lector(50, Fin::Intro), Teclas("A2\r", 5, {1000, 1005, 1100}), false, Que::Tecleo,
         "", 1},
        {"a Tab where a Return is set", Lector(50, Fin::Intro), Teclas("A2\t", 30), false, Que::Tecleo, "", 1},
        {"a Tab no hand types where a Return is set", Lector(50, Fin::Intro), Teclas("A2\t", 5), false, Que::Codigo,
         "A2", 3},
        {"one character and a Tab no hand types", Lector(50, Fin::Intro), Teclas("8\t", 6), false, Que::Codigo, "8", 2},
        {"a Tab no hand types where nothing is set", Lector(50, Fin::Nada), Teclas("A2\t", 5), false, Que::Codigo, "A2",
         3},
        {"a quick Tab after a hand's gap", Lector(50, Fin::Intro), Teclas("A2\t", 5, {1000, 1030, 1035}), false,
         Que::Tecleo, "", 1},
        {"a Tab without stamps", Lector(50, Fin::Intro), Teclas("88\t", 0, {0, 0, 0}), false, Que::Tecleo, "", 1},
        {"no end where a Return is set", Lector(50, Fin::Intro), Teclas("A2", 5), true, Que::Tecleo, "", 1},
        {"a Tab, set so", Lector(50, Fin::Tabulador), Teclas("A2\t", 5), false, Que::Codigo, "A2", 3},
        {"a Return where a Tab is set", Lector(50, Fin::Tabulador), Teclas("A2\r", 5), false, Que::Tecleo, "", 1},
        {"nothing, set so, the keys stopped", Lector(50, Fin::Nada), Teclas("A2", 5), true, Que::Codigo, "A2", 2},
        {"nothing, set so, then Alt+N", Lector(50, Fin::Nada), Teclas("SN~", 5), false, Que::Codigo, "SN", 2},
        {"nothing, set so, then a clerk's N", Lector(50, Fin::Nada), Teclas("SNN", 5, {1000, 1005, 1500}), false,
         Que::Codigo, "SN", 2},
        {"a blank first is no character", Lector(50, Fin::Intro), Teclas(" A2\r", 5), false, Que::Tecleo, "", 1},
        {"a blank inside is one", Lector(50, Fin::Intro), Teclas("A 2\r", 5), false, Que::Codigo, "A 2", 4},
        {"Alt+N first", Lector(50, Fin::Intro), Teclas("~A2\r", 5), false, Que::Tecleo, "", 1},
        {"keys without stamps go at any pace", Lector(50, Fin::Intro), Teclas("884\r", 0, {0, 0, 0, 0}), false,
         Que::Codigo, "884", 4},
        {"a scan still coming", Lector(50, Fin::Intro), Teclas("A2", 5), false, Que::Pendiente, "", 0},
        {"a lone letter not yet decided", Lector(50, Fin::Intro), Teclas("N", 5), false, Que::Pendiente, "", 0},
        {"a lone letter decided", Lector(50, Fin::Intro), Teclas("N", 5), true, Que::Tecleo, "", 1},
        {"the stamps wrap", Lector(50, Fin::Intro), Teclas("A2\r", 5, {0xFFFFFFFEull, 3, 8}), false, Que::Codigo, "A2",
         3},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        const LecturaTeclas l = tpv::LeerTeclas(k.teclas, k.lector, k.acabadas);
        EXPECT_EQ(l.que, k.que);
        EXPECT_EQ(l.codigo, QString::fromLatin1(k.codigo));
        EXPECT_EQ(l.teclas, k.tomadas);
    }
}

// The scanner is the one the settings name, and a value out of what is taken reads as unset.
TEST(LectorTPVTest, TheScannerIsTheOneTheSettingsName)
{
    using Fin = LectorTPV::Fin;
    const struct
    {
        const char* ritmo;
        const char* fin;
        unsigned esperado;
        Fin finEsperado;
        unsigned conInicio; // the pace of a run begun by the prefix: a wireless scanner's while the pace is unset
    } casos[] = {
        {"", "", 50, Fin::Intro, 150},       {"150", "Tabulador", 150, Fin::Tabulador, 150},
        {"10", "Nada", 10, Fin::Nada, 10},   {"300", "Intro", 300, Fin::Intro, 300},
        {"9", "nada", 50, Fin::Nada, 150},   {"301", "Otro", 50, Fin::Intro, 150},
        {"100 ms", "", 50, Fin::Intro, 150}, {"-80", "", 50, Fin::Intro, 150},
        {"50", "", 50, Fin::Intro, 50},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.ritmo) + " / " + k.fin);
        AjustesPrueba ajustes;
        settings::SaveSetting("OpcionesTPV", "RitmoLector", k.ritmo);
        settings::SaveSetting("OpcionesTPV", "FinLector", k.fin);
        const LectorTPV l = LectorTPV::DeLosAjustes();
        EXPECT_EQ(l.ritmo, k.esperado);
        EXPECT_EQ(l.fin, k.finEsperado);
        EXPECT_EQ(l.ritmoInicio, k.conInicio);
    }
}

// The scanner's prefix as the settings hold it: one to four characters a scanner sends, read as they are, digits and
// marks after the first (the symbology identifiers "]E0", "]C1", "]A0" a scanner sends before a code); anything else
// (longer, a blank in it, a first character a clerk types into a figure or as a key of the till, which would make a
// quick "-5" a code) reads as unset, and the reader keeps what it refused and why.
TEST(LectorTPVTest, ThePrefixIsTheOneToFourCharactersTheSettingsName)
{
    const struct
    {
        const char* inicio;
        const char* esperado;
    } casos[] = {
        {"", ""},       {"~", "~"},       {"]C", "]C"},   {"##A", "##A"}, {"#####", ""},  {"# A", ""}, {"ñ", "ñ"},
        {"]C1", "]C1"}, {"5", ""},        {"-", ""},      {"+", ""},      {",", ""},      {".", ""},   {"*", ""},
        {"~-", "~-"},   {"$", "$"},       {"]E0", "]E0"}, {"#", "#"},     {"]A0", "]A0"}, {"0]E", ""}, {"-x", ""},
        {" ~", ""},     {"~5.,", "~5.,"}, {"]\t", ""},    {"~\x01", ""},  {",]E", ""},    {"*A", ""},  {"]E01", "]E01"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.inicio);
        AjustesPrueba ajustes;
        const QString inicio = QString::fromUtf8(k.inicio);
        settings::SaveSetting("OpcionesTPV", "InicioLector", inicio);
        const LectorTPV l = LectorTPV::DeLosAjustes();
        EXPECT_EQ(l.inicio, QString::fromUtf8(k.esperado));
        const bool rechazado = !inicio.isEmpty() && l.inicio.isEmpty();
        EXPECT_EQ(l.inicioRechazado, rechazado ? inicio : QString());
        EXPECT_EQ(l.motivoInicio.isEmpty(), !rechazado) << l.motivoInicio.toStdString();
    }
}

// A prefix the settings hold that cannot be one is said, its setting, value and reason named, once for each value
// this run meets; a prefix that serves, or none, says nothing.
TEST(LectorTPVTest, APrefixThatCannotBeOneIsSaidOnceForEachValue)
{
    AjustesPrueba ajustes;
    const auto aviso = [](const char* inicio) {
        settings::SaveSetting("OpcionesTPV", "InicioLector", QString::fromUtf8(inicio));
        return tpv::AvisoInicioPorDecir(LectorTPV::DeLosAjustes());
    };
    EXPECT_EQ(aviso("9]E"), QStringLiteral("El ajuste InicioLector de la sección [OpcionesTPV] vale «9]E» y no puede "
                                           "ser el prefijo del lector: empieza por una cifra, que el dependiente "
                                           "teclea en las cantidades y los precios. Los códigos se leen como si el "
                                           "lector no enviara prefijo."));
    EXPECT_EQ(aviso("9]E"), QString());
    EXPECT_TRUE(
        aviso("+x").contains(QStringLiteral("vale «+x» y no puede ser el prefijo del lector: empieza por «+»")));
    EXPECT_TRUE(aviso("]E0123").contains(QStringLiteral("tiene más de 4 caracteres")));
    EXPECT_TRUE(aviso("] E").contains(QStringLiteral("tiene un espacio")));
    EXPECT_EQ(aviso("]E0"), QString());
    EXPECT_EQ(aviso(""), QString());
    EXPECT_EQ(aviso("9]E"), QString());
}

// What a run of keys at the front is for a scanner that sends a prefix: the prefix, then any characters at its pace and
// its end, are a code whatever their length (one character, digits a figure could hold); so is a run that begins like
// the prefix and goes on at its pace with another start, whole; a run that does not begin like the prefix at the pace,
// or breaks off before its end, is a clerk's, its first key as typed, and is told as one that began like it.
TEST(LectorTPVTest, ARunBegunByThePrefixAtThePaceIsACode)
{
    using Fin = LectorTPV::Fin;
    using Que = LecturaTeclas::Que;
    const auto conInicio = [](const char* inicio, unsigned ritmo, Fin fin) {
        LectorTPV l = Lector(ritmo, fin);
        l.inicio = QString::fromLatin1(inicio);
        l.ritmoInicio = ritmo;
        return l;
    };
    LectorTPV sinRitmo; // as the settings give it with the pace unset
    sinRitmo.inicio = QStringLiteral("#");
    const struct
    {
        const char* como;
        LectorTPV lector;
        std::vector<Pulsacion> teclas;
        bool acabadas;
        Que que;
        const char* codigo;
        size_t tomadas;
        size_t inicio;
    } casos[] = {
        {"a short label at 50 ms", conInicio("#", 50, Fin::Intro), Teclas("#25\r", 50), false, Que::Codigo, "25", 4, 1},
        {"one digit", conInicio("#", 50, Fin::Intro), Teclas("#5\r", 30), false, Que::Codigo, "5", 3, 1},
        {"a figure's marks", conInicio("#", 50, Fin::Intro), Teclas("#3.5\r", 30), false, Que::Codigo, "3.5", 5, 1},
        {"the keys after it stay", conInicio("#", 50, Fin::Intro), Teclas("#25\r12", 30), false, Que::Codigo, "25", 4,
         1},
        {"a prefix of two", conInicio("]C", 50, Fin::Intro), Teclas("]C8412\r", 30), false, Que::Codigo, "8412", 7, 2},
        {"a symbology identifier, its digit no part of the code", conInicio("]E0", 50, Fin::Intro),
         Teclas("]E025\r", 50), false, Que::Codigo, "25", 6, 3},
        {"a symbology identifier, its capital's Shift inside", conInicio("]E0", 50, Fin::Intro),
         Teclas("]^E025\r", 30, {1000, 1040, 1045, 1090, 1140, 1190, 1240}), false, Que::Codigo, "25", 7, 4},
        {"a clerk's symbology identifier", conInicio("]E0", 50, Fin::Intro), Teclas("]E025\r", 150), false, Que::Tecleo,
         "", 1, 0},
        {"characters typed with AltGr", conInicio("]", 50, Fin::Intro), Teclas("]AB#1\r", 30), false, Que::Codigo,
         "AB#1", 6, 1},
        {"a prefix typed with AltGr", conInicio("@", 50, Fin::Intro), Teclas("@25\r", 30), false, Que::Codigo, "25", 4,
         1},
        {"a Shift inside", conInicio("#", 50, Fin::Intro), Teclas("#^A1\r", 30, {1000, 1025, 1030, 1060, 1090}), false,
         Que::Codigo, "A1", 5, 1},
        {"ended by a Tab", conInicio("#", 50, Fin::Tabulador), Teclas("#25\t", 30), false, Que::Codigo, "25", 4, 1},
        {"ended by nothing, the keys stopped", conInicio("#", 50, Fin::Nada), Teclas("#25", 30), true, Que::Codigo,
         "25", 3, 1},
        {"ended by nothing, then a clerk's key", conInicio("#", 50, Fin::Nada),
         Teclas("#252", 30, {1000, 1030, 1060, 1500}), false, Que::Codigo, "25", 3, 1},
        {"ended by nothing, then Alt+N", conInicio("#", 50, Fin::Nada), Teclas("#25~", 30), false, Que::Codigo, "25", 3,
         1},
        {"the prefix alone, still coming", conInicio("#", 50, Fin::Intro), Teclas("#", 30), false, Que::Pendiente, "",
         0, 0},
        {"half the prefix, still coming", conInicio("]C", 50, Fin::Intro), Teclas("]", 30), false, Que::Pendiente, "",
         0, 0},
        {"a code still coming", conInicio("#", 50, Fin::Intro), Teclas("#25", 30), false, Que::Pendiente, "", 0, 0},
        {"the prefix alone, the keys stopped", conInicio("#", 50, Fin::Intro), Teclas("#", 30), true, Que::Tecleo, "",
         1, 0},
        {"no end where one is set, the keys stopped", conInicio("#", 50, Fin::Intro), Teclas("#25", 30), true,
         Que::Tecleo, "", 1, 0},
        {"the prefix then Return", conInicio("#", 50, Fin::Intro), Teclas("#\r", 30), false, Que::Tecleo, "", 1, 0},
        {"a clerk's # then 12", conInicio("#", 50, Fin::Intro), Teclas("#12\r", 150), false, Que::Tecleo, "", 1, 0},
        {"the Return off the pace", conInicio("#", 50, Fin::Intro), Teclas("#25\r", 30, {1000, 1030, 1060, 1200}),
         false, Que::Tecleo, "", 1, 0},
        {"the prefix's second character off the pace", conInicio("]C", 50, Fin::Intro),
         Teclas("]C12\r", 30, {1000, 1200, 1230, 1260, 1290}), false, Que::Tecleo, "", 1, 0},
        {"half the prefix then another start", conInicio("]C", 50, Fin::Intro), Teclas("]D12\r", 30), false,
         Que::Codigo, "]D12", 5, 0},
        {"an EAN's symbology identifier where another is set, at 50 ms", conInicio("]A0", 150, Fin::Intro),
         Teclas("]E08412345000027\r", 50), false, Que::Codigo, "]E08412345000027", 17, 0},
        {"another start, its capital's Shift inside", conInicio("]E0", 150, Fin::Intro),
         Teclas("]^AS1\r", 50, {1000, 1040, 1050, 1100, 1150, 1200}), false, Que::Codigo, "]AS1", 6, 0},
        {"another start ended by nothing, the keys stopped", conInicio("]A0", 50, Fin::Nada), Teclas("]E025", 30), true,
         Que::Codigo, "]E025", 5, 0},
        {"another start, still coming", conInicio("]A0", 50, Fin::Intro), Teclas("]E02", 30), false, Que::Pendiente, "",
         0, 0},
        {"another start with no end, the keys stopped", conInicio("]A0", 50, Fin::Intro), Teclas("]E025", 30), true,
         Que::Tecleo, "", 1, 0},
        {"another start, its Return off the pace", conInicio("]A0", 50, Fin::Intro),
         Teclas("]E025\r", 30, {1000, 1030, 1060, 1090, 1120, 1400}), false, Que::Tecleo, "", 1, 0},
        {"a clerk's other start", conInicio("]A0", 50, Fin::Intro), Teclas("]E025\r", 150), false, Que::Tecleo, "", 1,
         0},
        {"no prefix first", conInicio("#", 50, Fin::Intro), Teclas("25\r", 5), false, Que::Tecleo, "", 1, 0},
        {"Alt+N inside", conInicio("#", 50, Fin::Intro), Teclas("#2~\r", 30), false, Que::Tecleo, "", 1, 0},
        {"a scanner with no prefix", conInicio("", 50, Fin::Intro), Teclas("#25\r", 30), false, Que::Tecleo, "", 1, 0},
        {"the pace unset: a wireless scanner's", sinRitmo, Teclas("#12\r", 100), false, Que::Codigo, "12", 4, 1},
        {"the pace unset: a clerk's", sinRitmo, Teclas("#12\r", 200), false, Que::Tecleo, "", 1, 0},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.como);
        const LecturaTeclas l = tpv::LeerConInicio(k.teclas, k.lector, k.acabadas);
        EXPECT_EQ(l.que, k.que);
        EXPECT_EQ(l.codigo, QString::fromLatin1(k.codigo));
        EXPECT_EQ(l.teclas, k.tomadas);
        EXPECT_EQ(l.inicio, k.inicio);
        const bool otro = std::string_view(k.como).starts_with("another start") && k.que == Que::Tecleo;
        EXPECT_EQ(l.otroInicio, otro);
    }
}
