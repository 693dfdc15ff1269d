/*
 * Lets the user pick a font with its effects and text colour, and converts that choice to and from
 * QFont. Outside test mode ElegirFuente runs a modal dialog whose controls hold the choice; one
 * lambda reads them back, both for the live sample and for the final result. In test mode no
 * window opens: the call is recorded through Respuestas::tomar and the queued answer is turned
 * into the same kind of result. Either way an empty optional means no choice was made.
 */
#include "platform/ui/Dialogos.h"
#include "platform/ui/Respuestas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFont>
#include <QFontComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <cmath>

namespace dlg {

namespace {

// The sixteen colours the text of a list can take, as the system's font chooser offers them.
struct ColorBasico
{
    const char* nombre;
    QRgb rgb;
};
constexpr ColorBasico kColores[] = {
    {"Negro", 0x000000},       {"Granate", 0x800000}, {"Verde", 0x008000},         {"Aceituna", 0x808000},
    {"Azul marino", 0x000080}, {"Púrpura", 0x800080}, {"Verde azulado", 0x008080}, {"Gris", 0x808080},
    {"Plata", 0xc0c0c0},       {"Rojo", 0xff0000},    {"Lima", 0x00ff00},          {"Amarillo", 0xffff00},
    {"Azul", 0x0000ff},        {"Fucsia", 0xff00ff},  {"Aguamarina", 0x00ffff},    {"Blanco", 0xffffff},
};

QString describir(const FuenteElegida& f)
{
    // arg writes the number with a decimal point and no trailing zeros: 9.0 gives "Courier New,
    // 9", 10.5 gives "Courier New, 10.5".
    return QStringLiteral("%1, %2").arg(f.nombre).arg(f.tamano);
}

// The position encodes the style: odd means italic, 2 or more means bold. Both the preselection
// and elegida rely on this order.
const char* const kEstilos[] = {"Normal", "Cursiva", "Negrita", "Negrita cursiva"};
constexpr int kTamanos[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The buddy makes the letter marked with & in the label move the focus to the control; padre owns
// the label.
QLabel* Rotulo(const QString& texto, QWidget* control, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    l->setBuddy(control);
    return l;
}

// The chooser on screen: the fonts that exist, the four styles, the sizes, the two effects, the colours and a
// sample of the choice.
std::optional<FuenteElegida> elegirEnPantalla(const FuenteElegida& inicial)
{
    QDialog d(QApplication::activeWindow());
    d.setWindowTitle(QStringLiteral("Fuente"));
    auto* g = new QGridLayout(&d);

    auto* fuentes = new QFontComboBox(&d);
    fuentes->setObjectName(QStringLiteral("comFuente"));
    fuentes->setEditable(false);
    fuentes->setCurrentFont(QFont(inicial.nombre));
    auto* estilos = new QComboBox(&d);
    estilos->setObjectName(QStringLiteral("comEstilo"));
    for (const char* e : kEstilos)
        estilos->addItem(QString::fromUtf8(e));
    // Bold adds 2 and italic 1, so a font with both opens at 3, "Negrita cursiva".
    estilos->setCurrentIndex((inicial.negrita ? 2 : 0) + (inicial.cursiva ? 1 : 0));
    auto* tamanos = new QComboBox(&d);
    tamanos->setObjectName(QStringLiteral("comTamano"));
    tamanos->setEditable(true);
    for (int t : kTamanos)
        tamanos->addItem(QString::number(t));
    tamanos->setValidator(new QDoubleValidator(1, 1638, 1, tamanos));
    // The decimal mark is a comma, 10.5 showing as "10,5", and elegida parses with the same
    // locale. The box is editable, so a size outside the list shows too.
    tamanos->setCurrentText(QLocale(QLocale::Spanish).toString(inicial.tamano));
    auto* tachado = new QCheckBox(QStringLiteral("&Tachado"), &d);
    tachado->setChecked(inicial.tachado);
    auto* subrayado = new QCheckBox(QStringLiteral("&Subrayado"), &d);
    subrayado->setChecked(inicial.subrayado);
    auto* colores = new QComboBox(&d);
    colores->setObjectName(QStringLiteral("comColor"));
    for (const ColorBasico& c : kColores) {
        QPixmap muestra(16, 16);
        muestra.fill(QColor(c.rgb));
        colores->addItem(QIcon(muestra), QString::fromUtf8(c.nombre), QColor(c.rgb));
    }
    // Rebuilt from its RGB value because QColor equality also compares alpha and colour model,
    // which could keep an equal colour from matching its entry.
    int actual = colores->findData(QColor(inicial.color.rgb()));
    if (actual < 0) {
        // The data is the initial colour itself, so accepting without touching this box returns it
        // unchanged.
        colores->addItem(QStringLiteral("Personalizado"), inicial.color);
        actual = colores->count() - 1;
    }
    colores->setCurrentIndex(actual);
    auto* muestra = new QLabel(QStringLiteral("AaBbYyZz ÑñÁá 123"), &d);
    muestra->setAlignment(Qt::AlignCenter);
    muestra->setFrameShape(QFrame::StyledPanel);
    muestra->setMinimumSize(260, 70);

    // a font the machine lacks (the lists' "Courier New") stays as it is unless another one is chosen
    bool otraFuente = false;
    // Connected after setCurrentFont, so the preselection does not count as a choice, and before
    // mostrar, because Qt runs slots in connection order and mostrar reads this flag through
    // elegida.
    QObject::connect(fuentes, &QFontComboBox::currentFontChanged, &d, [&otraFuente] { otraFuente = true; });
    auto elegida = [&] {
        FuenteElegida f;
        f.nombre = otraFuente ? fuentes->currentFont().family() : inicial.nombre;
        const double t = QLocale(QLocale::Spanish).toDouble(tamanos->currentText());
        f.tamano = t > 0 ? t : inicial.tamano;
        f.cursiva = estilos->currentIndex() % 2 == 1;
        f.negrita = estilos->currentIndex() >= 2;
        f.tachado = tachado->isChecked();
        f.subrayado = subrayado->isChecked();
        f.color = colores->currentData().value<QColor>();
        return f;
    };
    auto mostrar = [&] {
        const FuenteElegida f = elegida();
        muestra->setFont(f.qfont());
        muestra->setStyleSheet(QStringLiteral("color: %1").arg(f.color.name()));
    };
    QObject::connect(fuentes, &QFontComboBox::currentFontChanged, &d, mostrar);
    QObject::connect(estilos, &QComboBox::currentIndexChanged, &d, mostrar);
    QObject::connect(tamanos, &QComboBox::currentTextChanged, &d, mostrar);
    QObject::connect(tachado, &QCheckBox::toggled, &d, mostrar);
    QObject::connect(subrayado, &QCheckBox::toggled, &d, mostrar);
    QObject::connect(colores, &QComboBox::currentIndexChanged, &d, mostrar);
    // The controls were filled before the connections existed, so the first sample has to be drawn
    // by hand.
    mostrar();

    g->addWidget(Rotulo(QStringLiteral("&Fuente:"), fuentes, &d), 0, 0);
    g->addWidget(fuentes, 0, 1, 1, 3);
    g->addWidget(Rotulo(QStringLiteral("&Estilo:"), estilos, &d), 1, 0);
    g->addWidget(estilos, 1, 1);
    g->addWidget(Rotulo(QStringLiteral("Ta&maño:"), tamanos, &d), 1, 2);
    g->addWidget(tamanos, 1, 3);
    g->addWidget(tachado, 2, 1);
    g->addWidget(subrayado, 2, 3);
    g->addWidget(Rotulo(QStringLiteral("Co&lor:"), colores, &d), 3, 0);
    g->addWidget(colores, 3, 1, 1, 3);
    g->addWidget(muestra, 4, 0, 1, 4);
    auto* botones = new QDialogButtonBox(&d);
    botones->addButton(TextoBoton(Respuesta::Aceptar), QDialogButtonBox::AcceptRole)->setDefault(true);
    botones->addButton(TextoBoton(Respuesta::Cancelar), QDialogButtonBox::RejectRole);
    QObject::connect(botones, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    g->addWidget(botones, 5, 0, 1, 4);

    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return elegida();
}

} // namespace

QFont FuenteElegida::qfont() const
{
    QFont f(nombre);
    // A size of 0 or less is not passed on, as setPointSizeF refuses it; the font then keeps
    // QFont's default size.
    if (tamano > 0)
        f.setPointSizeF(tamano);
    f.setBold(negrita);
    f.setItalic(cursiva);
    f.setUnderline(subrayado);
    f.setStrikeOut(tachado);
    return f;
}

FuenteElegida FuenteElegida::De(const QFont& fuente, const QColor& color)
{
    FuenteElegida f;
    f.nombre = fuente.family();
    // pointSizeF is -1 for a font sized in pixels; such a font is given 9 points.
    f.tamano = fuente.pointSizeF() > 0 ? fuente.pointSizeF() : 9;
    f.negrita = fuente.bold();
    f.cursiva = fuente.italic();
    f.subrayado = fuente.underline();
    f.tachado = fuente.strikeOut();
    f.color = color;
    return f;
}

std::optional<FuenteElegida> ElegirFuente(const FuenteElegida& inicial)
{
    if (!Respuestas::enPrueba())
        return elegirEnPantalla(inicial);
    Mostrado m;
    m.tipo = TipoDialogo::Fuente;
    m.titulo = QStringLiteral("Fuente");
    m.botones = Botones::AceptarCancelar;
    m.inicial = describir(inicial);
    const auto c = Respuestas::tomar(m);
    // tomar has already reported the missing answer, so this only cancels.
    if (!c)
        return std::nullopt;
    if (const auto* f = c->comoFuente())
        return *f;
    // Sí and No fall through to the failure below, as do texts, printers and the on-screen answer.
    if (const auto* r = c->comoBoton()) {
        if (*r == Respuesta::Aceptar)
            return inicial;
        if (*r == Respuesta::Cancelar)
            return std::nullopt;
    }
    Respuestas::fallo(QStringLiteral("La respuesta en cola no vale para el selector de fuente (%1)").arg(m.inicial));
    return std::nullopt;
}

} // namespace dlg
