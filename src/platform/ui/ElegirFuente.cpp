#include "platform/ui/Dialogos.h"
#include "platform/ui/Respuestas.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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
    return QStringLiteral("%1, %2").arg(f.nombre).arg(f.tamano);
}

// The chooser on screen: Qt's font chooser, without its own buttons, with the colour list under it.
std::optional<FuenteElegida> elegirEnPantalla(const FuenteElegida& inicial)
{
    QDialog d(QApplication::activeWindow());
    d.setWindowTitle(QStringLiteral("Fuente"));
    auto* v = new QVBoxLayout(&d);
    auto* fuentes = new QFontDialog(&d);
    fuentes->setWindowFlags(Qt::Widget);
    fuentes->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fuentes->setCurrentFont(inicial.qfont());
    v->addWidget(fuentes);

    auto* fila = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Co&lor:"), &d);
    auto* colores = new QComboBox(&d);
    colores->setObjectName(QStringLiteral("comColor"));
    rotulo->setBuddy(colores);
    for (const ColorBasico& c : kColores) {
        QPixmap muestra(16, 16);
        muestra.fill(QColor(c.rgb));
        colores->addItem(QIcon(muestra), QString::fromUtf8(c.nombre), QColor(c.rgb));
    }
    int actual = colores->findData(QColor(inicial.color.rgb()));
    if (actual < 0) {
        colores->addItem(QStringLiteral("Personalizado"), inicial.color);
        actual = colores->count() - 1;
    }
    colores->setCurrentIndex(actual);
    fila->addWidget(rotulo);
    fila->addWidget(colores, 1);
    v->addLayout(fila);

    auto* botones = new QDialogButtonBox(&d);
    botones->addButton(TextoBoton(Respuesta::Aceptar), QDialogButtonBox::AcceptRole)->setDefault(true);
    botones->addButton(TextoBoton(Respuesta::Cancelar), QDialogButtonBox::RejectRole);
    QObject::connect(botones, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    v->addWidget(botones);

    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return FuenteElegida::De(fuentes->currentFont(), colores->currentData().value<QColor>());
}

} // namespace

QFont FuenteElegida::qfont() const
{
    QFont f(nombre);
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
    if (!c)
        return std::nullopt;
    if (const auto* f = c->comoFuente())
        return *f;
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
