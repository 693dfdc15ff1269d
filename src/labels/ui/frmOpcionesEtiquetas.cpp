/*
 * Builds and runs the modal dialog that edits the label sheet settings: a set of numeric boxes, a
 * font name and three style ticks. The constructor creates the controls; Form_Load then fills the
 * font list and only afterwards reads the settings, because the stored font has to be selected in
 * that list. One index ties everything together: the same number picks the box, its spinner, its
 * label, its limits in Clave and its text in OpcionesEtiquetas::cajas. Texts are normalised when a
 * box loses the focus and once more on accepting, and are then stored in one call.
 */
#include "labels/ui/frmOpcionesEtiquetas.h"

#include "common/FiltroTeclas.h"
#include "common/FormatoValores.h"
#include "common/Impresoras.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "common/modVariablesPublicas.h"
#include "labels/ui/ControlesEtiquetas.h"
#include "platform/ui/Dialogos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace etiquetas;

namespace {

const QString kMm = QStringLiteral("mm.");

} // namespace

frmOpcionesEtiquetas::frmOpcionesEtiquetas(QWidget* parent) : DialogoActivable(parent)
{
    setObjectName(QStringLiteral("frmOpcionesEtiquetas"));
    setWindowTitle(QStringLiteral("Opciones de Etiquetas"));
    construir();
}

// Creates one frame and fills bdCampo, updownCampo and etiCampo at the indices listed in `cajas`.
// Slots stay null until their group is built, so construir calls this for all the groups before it
// loops over the boxes.
QGroupBox* frmOpcionesEtiquetas::grupo(int indice, const QString& titulo,
                                       std::initializer_list<std::pair<int, const char*>> cajas)
{
    auto* g = new QGroupBox(titulo, this);
    g->setObjectName(QStringLiteral("frameCampo_%1").arg(indice));
    frameCampo[indice] = g;
    auto* rejilla = new QGridLayout(g);
    int fila = 0;
    for (const auto& [i, texto] : cajas) {
        bdCampo[i] = Caja(g, QStringLiteral("bdCampo_%1").arg(i));
        // The width follows the font in use: room for a text as wide as "0.000,00" plus 12 pixels.
        bdCampo[i]->setMaximumWidth(bdCampo[i]->fontMetrics().horizontalAdvance(QStringLiteral("0.000,00")) + 12);
        // The index is captured by value under its own name: it comes from a structured binding
        // that ends with each turn of the loop, while the spinner calls the lambda much later.
        updownCampo[i] = Giro(g, QStringLiteral("updownCampo_%1").arg(i), bdCampo[i],
                              [this, i = i](int paso) { updownCampo_Change(i, paso); });
        etiCampo[i] = Etiqueta(g, QStringLiteral("etiCampo_%1").arg(i), QString::fromUtf8(texto), bdCampo[i]);
        rejilla->addWidget(etiCampo[i], fila, 0);
        rejilla->addWidget(bdCampo[i], fila, 1);
        rejilla->addWidget(updownCampo[i], fila, 2);
        // The font size is not a length in millimetres, so its row gets no unit and column 3 stays
        // empty there.
        if (i != TamanoFuente)
            rejilla->addWidget(new QLabel(kMm, g), fila, 3);
        ++fila;
    }
    // Column 4 is otherwise empty and takes the spare width, which keeps box, spinner and unit
    // close together.
    rejilla->setColumnStretch(4, 1);
    return g;
}

void frmOpcionesEtiquetas::construir()
{
    // the frames in the order of their keys: page beside label, sizes above margins, distances beside the font
    auto* rejillaGrupos = new QGridLayout;
    rejillaGrupos->addWidget(grupo(0, QStringLiteral("Tamaño de la página"), {{0, "Ancho:"}, {1, "Alto:"}}), 0, 0);
    rejillaGrupos->addWidget(grupo(1, QStringLiteral("Márgenes de la página"),
                                   {{2, "Superior:"}, {3, "Izquierdo:"}, {4, "Derecho:"}, {5, "Inferior:"}}),
                             1, 0);
    rejillaGrupos->addWidget(grupo(2, QStringLiteral("Tamaño de la etiqueta"), {{6, "Ancho:"}, {7, "Alto:"}}), 0, 1);
    rejillaGrupos->addWidget(grupo(3, QStringLiteral("Márgenes de la etiqueta"),
                                   {{8, "Superior:"}, {9, "Izquierdo:"}, {10, "Derecho:"}, {11, "Inferior:"}}),
                             1, 1);
    rejillaGrupos->addWidget(
        grupo(4, QStringLiteral("Distancia entre etiquetas"), {{12, "Horizontal:"}, {13, "Vertical:"}}), 2, 0);
    QGroupBox* letra = grupo(5, QStringLiteral("Tipo de letra"), {{TamanoFuente, "Tamaño:"}});
    // The cast holds because grupo gives every frame a QGridLayout. The size box already fills row
    // 0, so the font name goes to row 1 and the styles to row 2.
    auto* rejilla = static_cast<QGridLayout*>(letra->layout());
    comFuente = new QComboBox(letra);
    comFuente->setObjectName(QStringLiteral("comFuente"));
    comFuente->setMinimumContentsLength(20);
    rejilla->addWidget(Etiqueta(letra, QStringLiteral("etiCampo_15"), QStringLiteral("Fuente:"), comFuente), 1, 0);
    rejilla->addWidget(comFuente, 1, 1, 1, 4);
    auto* estilos = new QHBoxLayout;
    chkNegrita = new QCheckBox(QStringLiteral("Negrita"), letra);
    chkNegrita->setObjectName(QStringLiteral("chkNegrita"));
    chkCursiva = new QCheckBox(QStringLiteral("Cursiva"), letra);
    chkCursiva->setObjectName(QStringLiteral("chkCursiva"));
    chkSubrayado = new QCheckBox(QStringLiteral("Subrayado"), letra);
    chkSubrayado->setObjectName(QStringLiteral("chkSubrayado"));
    estilos->addWidget(chkNegrita);
    estilos->addWidget(chkCursiva);
    estilos->addWidget(chkSubrayado);
    estilos->addStretch();
    rejilla->addLayout(estilos, 2, 0, 1, 5);
    rejillaGrupos->addWidget(letra, 2, 1);

    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a box would then
    // press one of them.
    btnAceptar->setAutoDefault(false);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setAutoDefault(false);
    connect(btnAceptar, &QPushButton::clicked, this, &frmOpcionesEtiquetas::btnAceptar_Click);
    connect(btnCancelar, &QPushButton::clicked, this, &frmOpcionesEtiquetas::btnCancelar_Click);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(rejillaGrupos);
    raiz->addLayout(botones);

    // the boxes in the order of the keys, then the font name, its styles and the buttons
    QWidget* anterior = nullptr;
    // Links each widget to the one passed before it; the first call only records its widget. The
    // tab order is therefore simply the order of the calls below.
    const auto siguiente = [&anterior](QWidget* w) {
        if (anterior)
            setTabOrder(anterior, w);
        anterior = w;
    };
    for (int i = 0; i < TamanoFuente; ++i)
        siguiente(bdCampo[i]);
    for (QWidget* w : std::initializer_list<QWidget*>{bdCampo[TamanoFuente], comFuente, chkNegrita, chkCursiva,
                                                      chkSubrayado, btnAceptar, btnCancelar})
        siguiente(w);

    // The size of the font takes whole numbers and the other boxes take decimals. This needs every
    // slot of bdCampo filled, so it comes after the groups.
    for (int i = 0; i < kCajasHoja; ++i) {
        if (i == TamanoFuente)
            InstalarFiltroEntero(bdCampo[i]);
        else
            InstalarFiltroDecimal(bdCampo[i], true);
        InstalarSeleccionarTexto(bdCampo[i]);
    }
    // The search goes down through all levels, so labels, spinners and buttons pass through
    // eventFilter too. It stays last: a control created after it would not be watched.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// The order matters: the fonts are listed before CargarOpciones selects one. An ErrorJurn while
// listing or centring leaves cargado_ false, and Form_Activate then closes the dialog. Errors in
// reading the settings are shown by CargarOpciones itself and do not reach this catch, so they
// leave the dialog open.
void frmOpcionesEtiquetas::Form_Load()
{
    try {
        CargarFuentes();
        CentrarFormulario(this, true);
        cargado_ = true;
        dlg::QuitarCursorEspera();
        CargarOpciones();
        bdCampo[0]->setFocus();
    } catch (const ErrorJurn& e) {
        cargado_ = false;
        MostrarError(e);
    }
}

void frmOpcionesEtiquetas::Form_Activate()
{
    // The close is queued with a zero timer, so it runs from the event loop once the activation
    // has finished, not in the middle of it.
    if (!cargado_)
        QTimer::singleShot(0, this, &QDialog::reject);
}

// Without printers the list stays empty, and elegirFuente later adds the stored name as its only
// entry.
void frmOpcionesEtiquetas::CargarFuentes()
{
    comFuente->clear();
    if (!HayImpresoras())
        return;
    // The table of fonts is read from 1 up to and including superior(), skipping empty names.
    for (int i = 1; i <= gFuentesImpresora.superior(); ++i)
        if (!gFuentesImpresora[i].isEmpty())
            comFuente->addItem(gFuentesImpresora[i]);
    comFuente->setCurrentIndex(comFuente->count() > 0 ? 0 : -1);
}

// The stored font is shown wherever it stands in the list; a name the printer does not list, or "Arial" where it
// is not there, is offered as one more entry rather than lost on the next save.
void frmOpcionesEtiquetas::elegirFuente(const QString& nombre)
{
    // MatchFixedString ignores letter case, so a stored "arial" selects a listed "Arial", and the
    // list's spelling is what the next save writes.
    int i = comFuente->findText(nombre, Qt::MatchFixedString);
    if (i < 0) {
        comFuente->addItem(nombre);
        i = comFuente->count() - 1;
    }
    comFuente->setCurrentIndex(i);
}

void frmOpcionesEtiquetas::CargarOpciones()
{
    try {
        const OpcionesEtiquetas o = LeerOpcionesEtiquetas();
        for (int i = 0; i < kCajasHoja; ++i)
            bdCampo[i]->setText(o.cajas[i]);
        // An empty stored name means that no font was chosen yet, so the default one is selected.
        elegirFuente(o.fuente.isEmpty() ? kFuentePredeterminada : o.fuente);
        chkNegrita->setChecked(o.negrita);
        chkCursiva->setChecked(o.cursiva);
        chkSubrayado->setChecked(o.subrayado);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

// Takes the texts as they stand in the boxes, without checking them; btnAceptar_Click normalises
// them first.
void frmOpcionesEtiquetas::GuardarOpciones()
{
    try {
        OpcionesEtiquetas o;
        for (int i = 0; i < kCajasHoja; ++i)
            o.cajas[i] = bdCampo[i]->text();
        o.fuente = comFuente->currentText();
        o.negrita = chkNegrita->isChecked();
        o.cursiva = chkCursiva->isChecked();
        o.subrayado = chkSubrayado->isChecked();
        GuardarOpcionesEtiquetas(o);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void frmOpcionesEtiquetas::Salir()
{
    accept();
}

void frmOpcionesEtiquetas::btnAceptar_Click()
{
    // what is being typed counts: every box is stored as leaving it shows it, the one still being typed in too
    // (an access key presses the button without the focus leaving the box)
    for (int i = 0; i < kCajasHoja; ++i)
        bdCampo_LostFocus(i);
    GuardarOpciones();
    Salir();
}

void frmOpcionesEtiquetas::btnCancelar_Click()
{
    reject();
}

// Rewrites a measure through TextoMedida; the font size is left as typed. It is called both from
// the focus event and for every box on accepting.
void frmOpcionesEtiquetas::bdCampo_LostFocus(int indice)
{
    if (indice != TamanoFuente)
        bdCampo[indice]->setText(TextoMedida(bdCampo[indice]->text()));
}

// Moves to the next whole number in the direction of `paso`, of which only the sign counts. From
// 3.5, up gives floor 3 + 1 = 4 and down gives ceil 4 - 1 = 3; from 3 they give 4 and 2. The
// result is then held between the limits of that box's key, so a step past the maximum stays at
// the maximum.
void frmOpcionesEtiquetas::updownCampo_Change(int indice, int paso)
{
    const ClaveHoja& c = Clave(CajaHoja(indice));
    const float v = ValSimple(bdCampo[indice]->text());
    const float n = paso > 0 ? std::floor(v) + 1 : std::ceil(v) - 1;
    const float limitado = std::clamp(n, float(c.minimo), float(c.maximo));
    bdCampo[indice]->setText(Formato(db::Variant(limitado)));
    // The focus returns to the box with its text selected, so typing right after a step replaces
    // the value.
    bdCampo[indice]->setFocus();
    bdCampo[indice]->selectAll();
}

bool frmOpcionesEtiquetas::eventFilter(QObject* objeto, QEvent* evento)
{
    // For an object that is not one of the boxes the search ends at end(), which makes the index
    // equal to kCajasHoja; the tests `indice < kCajasHoja` below rely on it.
    const auto indice = std::find(bdCampo.begin(), bdCampo.end(), objeto) - bdCampo.begin();
    switch (evento->type()) {
    case QEvent::KeyPress:
        // Esc is the cancel button's: it closes without storing
        if (TeclaEnterEsc(objeto, evento, false))
            return true;
        break;
    case QEvent::FocusOut: {
        // Switching to another window or opening a popup such as the context menu does not end the
        // typing, so the text is left alone in those two cases.
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        if (indice < kCajasHoja && razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
            bdCampo_LostFocus(int(indice));
        break;
    }
    case QEvent::MouseMove:
        if (indice < kCajasHoja || qobject_cast<QLabel*>(objeto))
            MensajeEstado();
        break;
    default:
        break;
    }
    return DialogoActivable::eventFilter(objeto, evento);
}
