/*
 * Asks the user things through modal dialogs (message box, text prompt, file, folder and printer
 * choosers) and switches the wait cursor. A public call describes its dialog in a Mostrado; in
 * test mode the answer comes from the Respuestas queue, otherwise a Qt dialog runs with
 * VentanaActiva() as its parent. A queued answer that does not fit is reported through noVale and
 * the call goes on as if cancelled. Message boxes shown on the screen also notify the living
 * VigiaMensajes before and after. The last window, the watcher list and the cursor flag are plain
 * statics without locks, so all this belongs to the GUI thread.
 */
#include "platform/ui/Dialogos.h"

#include "platform/settings/Settings.h"
#include "platform/ui/Respuestas.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>
#include <vector>

namespace dlg {

namespace {

QString tituloMostrado(const QString& titulo)
{
    return titulo.isEmpty() ? settings::TituloAplicacion() : titulo;
}

// The last window of the program that had the keys, a box's or a chooser's aside.
QPointer<QWidget>& ultimaVentana()
{
    // A QPointer turns null by itself when the window is destroyed, so nobody has to clear it.
    static QPointer<QWidget> w;
    return w;
}

// Connects once. Without a QApplication it returns before setting the flag, so a later call can
// still connect.
void seguirVentanaActiva()
{
    static bool siguiendo = false;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (siguiendo || !app)
        return;
    siguiendo = true;
    // Focus that goes nowhere, or into a modal window, leaves the remembered window alone: after a
    // box closes it is still the window underneath.
    QObject::connect(app, &QApplication::focusChanged, app, [](QWidget*, QWidget* ahora) {
        if (ahora && ahora->window()->windowModality() == Qt::NonModal)
            ultimaVentana() = ahora->window();
    });
}

QWidget* ventanaActiva()
{
    return VentanaActiva();
}

// The pointers are not owned: a watcher enters in its constructor and leaves in its destructor, so
// the list holds living ones.
std::vector<const VigiaMensajes*>& vigias()
{
    static std::vector<const VigiaMensajes*> v;
    return v;
}

// The order counts: mostrarCaja adds the buttons in this order and uses the default's number as an
// index into it.
QList<Respuesta> botonesDe(Botones b)
{
    switch (b) {
    case Botones::Aceptar:
        return {Respuesta::Aceptar};
    case Botones::SiNo:
        return {Respuesta::Si, Respuesta::No};
    case Botones::SiNoCancelar:
        return {Respuesta::Si, Respuesta::No, Respuesta::Cancelar};
    case Botones::AceptarCancelar:
        return {Respuesta::Aceptar, Respuesta::Cancelar};
    }
    return {Respuesta::Aceptar};
}

// The answer of Esc and the close box.
Respuesta respuestaDeEscape(const QList<Respuesta>& botones)
{
    // SiNoCancelar gives Cancelar, SiNo gives No, and Aceptar alone gives Aceptar, so the result
    // is among the buttons of any set botonesDe makes. msgBoxPrueba also falls back on it when no
    // usable answer is queued.
    if (botones.contains(Respuesta::Cancelar))
        return Respuesta::Cancelar;
    if (botones.contains(Respuesta::No))
        return Respuesta::No;
    return Respuesta::Aceptar;
}

// The match is exact, capitals included; "Si" without its accent is also taken. Any other text
// gives nothing, which msgBoxPrueba reports as an answer that does not fit.
std::optional<Respuesta> botonDeTexto(const QString& t)
{
    for (Respuesta r : {Respuesta::Aceptar, Respuesta::Cancelar, Respuesta::Si, Respuesta::No}) {
        if (t == TextoBoton(r))
            return r;
    }
    if (t == QStringLiteral("Si"))
        return Respuesta::Si;
    return std::nullopt;
}

void noVale(const Respuestas::Contestacion& c, const Mostrado& m)
{
    QString dada;
    if (const auto* r = c.comoBoton())
        dada = QStringLiteral("el botón ") + TextoBoton(*r);
    else if (const auto* t = c.comoTexto())
        dada = QStringLiteral("el texto \"%1\"").arg(*t);
    else if (c.comoFuente())
        dada = QStringLiteral("una fuente");
    else
        dada = QStringLiteral("una configuración de impresora");
    // Choosers have no text, so their initial value names them in the message. The three values go
    // into one arg call, which replaces them in a single pass: a "%1" inside a dialog's text stays
    // as it is.
    Respuestas::fallo(QStringLiteral("La respuesta en cola (%1) no vale para \"%2\" (título \"%3\")")
                          .arg(dada, m.texto.isEmpty() ? m.inicial : m.texto, m.titulo));
}

Respuesta msgBoxReal(const Mostrado& m);

Respuesta msgBoxPrueba(const Mostrado& m)
{
    const QList<Respuesta> botones = botonesDe(m.botones);
    const auto c = Respuestas::tomar(m);
    if (!c)
        return respuestaDeEscape(botones);
    // The queue asks for the box on the screen: it runs as in normal use, watchers included.
    if (c->enPantalla())
        return msgBoxReal(m);
    std::optional<Respuesta> r;
    if (const auto* b = c->comoBoton())
        r = *b;
    else if (const auto* t = c->comoTexto())
        r = botonDeTexto(*t);
    // An answer must also be one of this box's buttons: a queued Si for a box with just Aceptar is
    // reported, and Aceptar is returned.
    if (!r || !botones.contains(*r)) {
        noVale(*c, m);
        return respuestaDeEscape(botones);
    }
    return *r;
}

QMessageBox::Icon iconoQt(Icono i)
{
    switch (i) {
    case Icono::Ninguno:
        return QMessageBox::NoIcon;
    case Icono::Informacion:
        return QMessageBox::Information;
    case Icono::Exclamacion:
        return QMessageBox::Warning;
    case Icono::Critico:
        return QMessageBox::Critical;
    case Icono::Pregunta:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The role lets the platform place the buttons in its usual order. The default and Esc buttons do
// not depend on it, since mostrarCaja sets both itself.
QMessageBox::ButtonRole papel(Respuesta r)
{
    switch (r) {
    case Respuesta::Aceptar:
        return QMessageBox::AcceptRole;
    case Respuesta::Cancelar:
        return QMessageBox::RejectRole;
    case Respuesta::Si:
        return QMessageBox::YesRole;
    case Respuesta::No:
        return QMessageBox::NoRole;
    }
    return QMessageBox::AcceptRole;
}

// The button's text with its access key: "&Sí", "&No", "&Aceptar", "&Cancelar".
QString textoConAcceso(Respuesta r)
{
    // TeclasCaja finds a button by the letter after "&", so the texts of one box need different
    // first letters.
    return QLatin1Char('&') + TextoBoton(r);
}

// The keys of a message box as a Spanish user expects them: the access letter of a button, small or capital,
// answers with it, with or without Alt, at once; Space answers nothing, so that a blank typed for the next field can
// never answer a question the user has not read. Enter, Esc and Tab keep their meaning.
class TeclasCaja : public QObject
{
public:
    // The filter goes on the buttons as well as the box because a key is delivered first to the
    // widget with the focus, normally a button.
    TeclasCaja(QMessageBox& caja, const QList<QPushButton*>& botones) : botones_(botones)
    {
        caja.installEventFilter(this);
        for (QPushButton* b : botones)
            b->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        const QEvent::Type tipo = e->type();
        if (tipo != QEvent::ShortcutOverride && tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // a capital letter is the same answer: Shift does not count
        const Qt::KeyboardModifiers mods = k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        // Shift was masked out above, so Shift+Space is swallowed too; with Ctrl or Alt it goes on
        // to the checks below.
        if (k->key() == Qt::Key_Space && mods == Qt::NoModifier)
            return tipo != QEvent::ShortcutOverride; // neither the press nor the release reaches the button
        // Combinations with Ctrl or Meta are left to Qt, so Ctrl+C does not count as the letter of
        // Cancelar.
        if (mods != Qt::NoModifier && mods != Qt::AltModifier)
            return false;
        QPushButton* boton = botonDe(k->key());
        if (!boton || tipo == QEvent::KeyRelease)
            return false;
        // Accepting the ShortcutOverride makes Qt deliver the key as a normal press instead of
        // running a shortcut; the click then happens once, on that press.
        e->accept();
        if (tipo == QEvent::KeyPress)
            boton->click();
        return true;
    }

private:
    QPushButton* botonDe(int tecla) const
    {
        // The letter is compared as Alt+letter, the form in which mnemonic() gives a button's
        // access key: "&Sí" gives Alt+S, so S matches with or without Alt held.
        const QKeySequence buscada(QKeyCombination(Qt::AltModifier, Qt::Key(tecla)));
        for (QPushButton* b : botones_)
            if (QKeySequence::mnemonic(b->text()) == buscada)
                return b;
        return nullptr;
    }

    QList<QPushButton*> botones_;
};

// A box as wide as its title needs, up to the screen's width: the window manager cuts a title wider than the box,
// and a title may be what names the record (the article of a stock warning).
void AnchoDelTitulo(QMessageBox& caja)
{
    // QMessageBox lays itself out in a grid; should the layout be another kind, the box keeps its
    // own width.
    auto* rejilla = qobject_cast<QGridLayout*>(caja.layout());
    if (!rejilla)
        return;
    // window managers draw titles in bold, about the program's size; the title bar's buttons and margins take
    // about as much as eight capital letters
    QFont negrita = QApplication::font();
    negrita.setBold(true);
    const QFontMetrics medidas(negrita);
    int ancho = medidas.horizontalAdvance(caja.windowTitle()) + medidas.horizontalAdvance(QStringLiteral("MMMMMMMM"));
    // At most nine tenths of the usable screen: 1728 pixels on one 1920 wide.
    if (const QScreen* pantalla = caja.screen())
        ancho = std::min(ancho, pantalla->availableGeometry().width() * 9 / 10);
    // QMessageBox works out its size from its layout, so a plain resize would be lost. An empty
    // item of no height in a new row, across all columns, forces the width from inside.
    rejilla->addItem(new QSpacerItem(ancho, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), rejilla->rowCount(), 0, 1,
                     rejilla->columnCount());
}

// `pulsadores` and `botones` run in parallel, the same index meaning the same answer; the default,
// the Esc button and the result rely on that.
Respuesta mostrarCaja(const Mostrado& m)
{
    QMessageBox caja(ventanaActiva());
    caja.setIcon(iconoQt(m.icono));
    caja.setWindowTitle(m.titulo);
    caja.setText(m.texto);
    const QList<Respuesta> botones = botonesDe(m.botones);
    QList<QPushButton*> pulsadores;
    for (Respuesta r : botones)
        pulsadores << caja.addButton(textoConAcceso(r), papel(r));
    // Built after the buttons, whose access keys it reads, and declared after the box, so it is
    // destroyed before it.
    TeclasCaja teclas(caja, pulsadores);
    AnchoDelTitulo(caja);
    // The default is cut to the last button: number 2 in a box of two gives index 1.
    const int indice = std::min<int>(static_cast<int>(m.predeterminado), static_cast<int>(pulsadores.size()) - 1);
    caja.setDefaultButton(pulsadores.at(indice));
    caja.setEscapeButton(pulsadores.at(static_cast<int>(botones.indexOf(respuestaDeEscape(botones)))));
    caja.exec();
    // With no clicked button the search gives -1, and the box counts as answered with Esc.
    const qsizetype pulsado = pulsadores.indexOf(qobject_cast<QPushButton*>(caja.clickedButton()));
    return pulsado < 0 ? respuestaDeEscape(botones) : botones.at(pulsado);
}

// Each watcher that lives does `que`; what one does may add or remove another (a window it closes).
void avisarVigias(void (VigiaMensajes::*que)() const)
{
    // The round walks a copy, as a callback may change the list, and looks each watcher up again
    // before calling it: one destroyed meanwhile is skipped, one added waits for the next round.
    const std::vector<const VigiaMensajes*> copia = vigias();
    for (const VigiaMensajes* vigia : copia)
        if (std::find(vigias().begin(), vigias().end(), vigia) != vigias().end())
            (vigia->*que)();
}

Respuesta msgBoxReal(const Mostrado& m)
{
    // The watchers' `despues` runs once the box is closed but before the caller gets the answer.
    // Input boxes and choosers do not pass through here.
    avisarVigias(&VigiaMensajes::antes);
    const Respuesta r = mostrarCaja(m);
    avisarVigias(&VigiaMensajes::despues);
    return r;
}

// A text answer for the input box and the choosers: the text, the initial text for Aceptar, empty for Cancelar.
QString textoDe(const std::optional<Respuestas::Contestacion>& c, const Mostrado& m)
{
    // No queued answer reads like Cancelar: a null string.
    if (!c)
        return QString();
    if (const auto* t = c->comoTexto())
        return *t;
    if (const auto* r = c->comoBoton()) {
        if (*r == Respuesta::Cancelar)
            return QString();
        if (*r == Respuesta::Aceptar)
            return m.inicial;
    }
    // Reached by Si, No and the kinds that are neither text nor button.
    noVale(*c, m);
    return QString();
}

QString textoPrueba(const Mostrado& m)
{
    return textoDe(Respuestas::tomar(m), m);
}

QString ficheroReal(const Mostrado& m)
{
    QFileDialog d(ventanaActiva(), m.titulo, m.inicial, FiltroQt(m.filtro));
    const bool guardar = m.tipo == TipoDialogo::GuardarFichero;
    d.setAcceptMode(guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet; opening needs an existing file.
    d.setFileMode(guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setLabelText(QFileDialog::Accept, guardar ? QStringLiteral("Guardar") : QStringLiteral("Abrir"));
    d.setLabelText(QFileDialog::Reject, TextoBoton(Respuesta::Cancelar));
    // The constructor took the initial path as the starting folder; when it is not a folder, it is
    // also preselected as the file.
    const QFileInfo inicial(m.inicial);
    if (!m.inicial.isEmpty() && !inicial.isDir())
        d.selectFile(m.inicial);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    return d.selectedFiles().constFirst();
}

Mostrado chooser(TipoDialogo tipo, const QString& titulo, const QString& filtro, const QString& inicial)
{
    Mostrado m;
    m.tipo = tipo;
    m.titulo = tituloMostrado(titulo);
    m.filtro = filtro;
    m.inicial = inicial;
    return m;
}

} // namespace

// While another program has the keyboard there is no active window, and the last one used serves
// as parent, provided it is still visible and no modal window is up. Otherwise the result is null
// and the dialog has no parent.
QWidget* VentanaActiva()
{
    seguirVentanaActiva();
    if (QWidget* activa = QApplication::activeWindow())
        return activa;
    QWidget* ultima = ultimaVentana();
    return ultima && ultima->isVisible() && !QApplication::activeModalWidget() ? ultima : nullptr;
}

VigiaMensajes::VigiaMensajes(std::function<void()> antes, std::function<void()> despues)
    : antes_(std::move(antes)), despues_(std::move(despues))
{
    // Tracking starts here too, so that windows used before the first dialog are already
    // remembered.
    seguirVentanaActiva();
    vigias().push_back(this);
}

VigiaMensajes::~VigiaMensajes()
{
    std::erase(vigias(), this);
}

// These texts are the button labels, the words botonDeTexto accepts and part of the failure
// messages: changing one changes all three.
QString TextoBoton(Respuesta r)
{
    switch (r) {
    case Respuesta::Aceptar:
        return QStringLiteral("Aceptar");
    case Respuesta::Cancelar:
        return QStringLiteral("Cancelar");
    case Respuesta::Si:
        return QStringLiteral("Sí");
    case Respuesta::No:
        return QStringLiteral("No");
    }
    return QString();
}

Respuesta MsgBox(const QString& texto, Icono icono, Botones botones, const QString& titulo,
                 Predeterminado predeterminado)
{
    Mostrado m;
    m.tipo = TipoDialogo::Mensaje;
    m.texto = texto;
    m.titulo = tituloMostrado(titulo);
    m.icono = icono;
    m.botones = botones;
    m.predeterminado = predeterminado;
    return Respuestas::enPrueba() ? msgBoxPrueba(m) : msgBoxReal(m);
}

QString InputBox(const QString& pregunta, const QString& titulo, const QString& predeterminado)
{
    Mostrado m;
    m.tipo = TipoDialogo::Entrada;
    m.texto = pregunta;
    m.titulo = tituloMostrado(titulo);
    m.botones = Botones::AceptarCancelar;
    m.inicial = predeterminado;
    // The answer is taken here, not through textoPrueba, because it may ask for the real box; in
    // that case control falls through to the dialog below.
    if (Respuestas::enPrueba()) {
        // a desktop test's box shown on the screen, answered by the keys it sends there
        const auto c = Respuestas::tomar(m);
        if (!c || !c->enPantalla())
            return textoDe(c, m);
    }
    QInputDialog d(ventanaActiva());
    d.setWindowTitle(m.titulo);
    d.setLabelText(pregunta);
    d.setTextValue(predeterminado);
    d.setOkButtonText(TextoBoton(Respuesta::Aceptar));
    d.setCancelButtonText(TextoBoton(Respuesta::Cancelar));
    // Cancelling and accepting an empty text both read as empty to the caller.
    return d.exec() == QDialog::Accepted ? d.textValue() : QString();
}

QString FiltroQt(const QString& filtro)
{
    if (filtro.isEmpty())
        return QString();
    const QStringList partes = filtro.split(u'|');
    QStringList filtros;
    // A closing parenthesis group in the description is dropped, since the patterns are added
    // again in parentheses.
    static const QRegularExpression parentesisFinal(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    for (qsizetype i = 0; i < partes.size(); i += 2) {
        // A last piece without a partner serves as both description and pattern: "*.pdf" gives
        // "*.pdf (*.pdf)".
        const QString patrones = i + 1 < partes.size() ? partes.at(i + 1) : partes.at(i);
        QString descripcion = partes.at(i);
        descripcion.remove(parentesisFinal);
        QStringList lista = patrones.split(u';', Qt::SkipEmptyParts);
        for (QString& p : lista)
            p = p.trimmed();
        filtros << QStringLiteral("%1 (%2)").arg(descripcion.trimmed(), lista.join(u' '));
    }
    return filtros.join(QStringLiteral(";;"));
}

QString AbrirFichero(const QString& titulo, const QString& filtro, const QString& inicial)
{
    const Mostrado m = chooser(TipoDialogo::AbrirFichero, titulo, filtro, inicial);
    return Respuestas::enPrueba() ? textoPrueba(m) : ficheroReal(m);
}

QString GuardarFichero(const QString& titulo, const QString& filtro, const QString& inicial)
{
    const Mostrado m = chooser(TipoDialogo::GuardarFichero, titulo, filtro, inicial);
    return Respuestas::enPrueba() ? textoPrueba(m) : ficheroReal(m);
}

QString BuscarCarpeta(const QString& titulo, const QString& carpetaInicial)
{
    const Mostrado m = chooser(TipoDialogo::Carpeta, titulo, QString(), carpetaInicial);
    if (Respuestas::enPrueba())
        return textoPrueba(m);
    return QFileDialog::getExistingDirectory(ventanaActiva(), m.titulo, carpetaInicial);
}

// Gives nothing when cancelled. In test mode, Aceptar returns `inicial` unchanged and a queued
// printer setup is returned as it is.
std::optional<ConfiguracionImpresora> ConfigurarImpresora(const ConfiguracionImpresora& inicial)
{
    Mostrado m;
    m.tipo = TipoDialogo::Impresora;
    m.titulo = settings::TituloAplicacion();
    m.botones = Botones::AceptarCancelar;
    m.inicial = inicial.impresora;
    if (Respuestas::enPrueba()) {
        const auto c = Respuestas::tomar(m);
        if (!c)
            return std::nullopt;
        if (const auto* i = c->comoImpresora())
            return *i;
        if (const auto* r = c->comoBoton()) {
            if (*r == Respuesta::Cancelar)
                return std::nullopt;
            if (*r == Respuesta::Aceptar)
                return inicial;
        }
        noVale(*c, m);
        return std::nullopt;
    }
    QPrinter impresora;
    // An empty name leaves QPrinter on the system's default printer.
    if (!inicial.impresora.isEmpty())
        impresora.setPrinterName(inicial.impresora);
    // Zero or negative copies become 1.
    impresora.setCopyCount(std::max(1, inicial.copias));
    QPrintDialog d(&impresora, ventanaActiva());
    // Just the printer's name and the copies are handed back, so choices that would be lost are
    // switched off.
    d.setOption(QAbstractPrintDialog::PrintToFile, false);
    d.setOption(QAbstractPrintDialog::PrintSelection, false);
    d.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return ConfiguracionImpresora{impresora.printerName(), impresora.copyCount()};
}

namespace {
// Whether this code's wait cursor is on. Qt stacks override cursors; this flag keeps at most one
// of ours there.
bool gCursorEspera = false;

// Without a GUI application there is no cursor to change, but the flag is still kept.
bool hayInterfaz()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
} // namespace

void PonerCursorEspera()
{
    // Repeated calls push nothing more, so one QuitarCursorEspera undoes them all.
    if (gCursorEspera)
        return;
    if (hayInterfaz())
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    gCursorEspera = true;
}

void QuitarCursorEspera()
{
    // Without this check a stray call could pop an override cursor set by someone else.
    if (!gCursorEspera)
        return;
    if (hayInterfaz())
        QGuiApplication::restoreOverrideCursor();
    gCursorEspera = false;
}

bool CursorEsperaActivo()
{
    return gCursorEspera;
}

// The earlier state is saved before the cursor is set. With nested objects the inner one saves
// true and leaves the cursor on; the outer one saves false and removes it.
CursorEspera::CursorEspera() : anterior_(gCursorEspera)
{
    PonerCursorEspera();
}

CursorEspera::~CursorEspera()
{
    // Also puts the cursor back if something inside the scope had removed it.
    if (anterior_)
        PonerCursorEspera();
    else
        QuitarCursorEspera();
}

} // namespace dlg
