#include "common/FiltroTeclas.h"

#include "common/TextoControl.h"
#include "platform/Error.h"
#include "platform/db/Variant.h"
#include "platform/settings/Settings.h"
#include "platform/text/NumberTexts.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>

#include <functional>
#include <optional>

namespace {

constexpr int16_t kComa = 44;
constexpr int16_t kMenos = 45;
constexpr int16_t kPunto = 46;
constexpr int16_t kBarra = 47;
constexpr int16_t kNueve = 57;
constexpr int16_t kEnter = 13;
constexpr int16_t kEsc = 27;

bool sinConfiguracionRegional()
{
    return settings::GetSetting(QStringLiteral("OpcionesTPV"), QStringLiteral("NoConfiguracionRegional")) ==
           QStringLiteral("Si");
}

// Applies a key filter to the characters typed into one field. A swallowed key goes no further; a changed key
// is delivered to the field as the key of the new character.
class FiltroCaracteres : public QObject
{
public:
    FiltroCaracteres(QWidget* campo, std::function<int16_t(int16_t)> filtro)
        : QObject(campo), campo_(campo), filtro_(std::move(filtro))
    {
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto != campo_ || evento->type() != QEvent::KeyPress)
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        if (texto.size() != 1)
            return false;
        const int codigo = qMin<int>(texto.at(0).unicode(), INT16_MAX);
        const int16_t resultado = filtro_(int16_t(codigo));
        if (resultado == codigo)
            return false;
        if (resultado != 0) {
            const QChar nuevo{char16_t(resultado)};
            const int clave = resultado == kComa ? int(Qt::Key_Comma) : int(nuevo.toUpper().unicode());
            QKeyEvent cambiado(QEvent::KeyPress, clave, tecla->modifiers(), QString(nuevo));
            QCoreApplication::sendEvent(campo_, &cambiado);
        }
        return true;
    }

private:
    QWidget* campo_;
    std::function<int16_t(int16_t)> filtro_;
};

class FiltroNavegacion : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        switch (tecla->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            TeclaNavegacion(kEnter);
            return true;
        case Qt::Key_Escape:
            TeclaNavegacion(kEsc);
            return true;
        default:
            return false;
        }
    }
};

class FiltroFoco : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::FocusIn)
            return false;
        QPointer<QWidget> campo = qobject_cast<QWidget*>(objeto);
        if (static_cast<QFocusEvent*>(evento)->reason() == Qt::MouseFocusReason) {
            // The click that gave the focus places the caret after this event; select once it has.
            QTimer::singleShot(0, this, [campo] {
                if (campo && campo->hasFocus())
                    SeleccionarTexto(campo);
            });
        } else {
            SeleccionarTexto(campo);
        }
        return false;
    }
};

} // namespace

int16_t FiltrarTeclaDecimal(int16_t tecla, bool negativos, const QString& textoCampo)
{
    if (tecla == kMenos && !negativos)
        return 0;
    if ((tecla >= 32 && tecla <= 43) || tecla > kNueve || tecla == kBarra)
        return 0;
    if (tecla == kPunto && !sinConfiguracionRegional())
        tecla = kComa;
    if (tecla == kComa && textoCampo.contains(QLatin1Char(',')))
        return 0;
    return tecla;
}

int16_t FiltrarTeclaDecimal(int16_t tecla, bool negativos)
{
    return FiltrarTeclaDecimal(tecla, negativos, TextoDe(QApplication::focusWidget()));
}

int16_t CodigoTecla(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_F4:
        return 115;
    case Qt::Key_F9:
        return 120;
    case Qt::Key_F12:
        return 123;
    default:
        return 0;
    }
}

int16_t FiltrarTeclaEntero(int16_t tecla)
{
    if ((tecla >= 32 && tecla <= 47) || tecla > kNueve)
        return 0;
    return tecla;
}

void TeclaNavegacion(int16_t tecla)
{
    if (tecla != kEnter && tecla != kEsc)
        return;
    QCoreApplication::processEvents();
    QWidget* destino = QApplication::focusWidget();
    if (!destino)
        destino = QApplication::activeWindow();
    if (!destino)
        return;
    if (tecla == kEnter)
        QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    else
        QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier));
}

bool IntroEnBoton(QWidget* foco)
{
    auto* boton = qobject_cast<QAbstractButton*>(foco);
    if (!boton || !boton->isEnabled() || qobject_cast<QCheckBox*>(boton) || qobject_cast<QRadioButton*>(boton))
        return false;
    boton->click();
    return true;
}

void SeleccionarTexto()
{
    SeleccionarTexto(QApplication::focusWidget());
}

void SeleccionarTexto(QWidget* control)
{
    if (auto* linea = qobject_cast<QLineEdit*>(control)) {
        linea->setSelection(0, int(linea->text().size()));
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (QLineEdit* editor = combo->lineEdit())
            editor->setSelection(0, int(editor->text().size()));
    } else if (auto* numero = qobject_cast<QAbstractSpinBox*>(control)) {
        numero->selectAll();
    } else if (auto* texto = qobject_cast<QTextEdit*>(control)) {
        texto->selectAll();
    } else if (auto* plano = qobject_cast<QPlainTextEdit*>(control)) {
        plano->selectAll();
    }
}

void InstalarFiltroDecimal(QWidget* campo, bool negativos)
{
    if (!campo)
        return;
    campo->installEventFilter(new FiltroCaracteres(
        campo, [campo, negativos](int16_t tecla) { return FiltrarTeclaDecimal(tecla, negativos, TextoDe(campo)); }));
}

void InstalarFiltroEntero(QWidget* campo)
{
    if (campo)
        campo->installEventFilter(new FiltroCaracteres(campo, &FiltrarTeclaEntero));
}

void InstalarFiltroTeclas(QWidget* campo, std::function<int16_t(int16_t)> filtro)
{
    if (campo && filtro)
        campo->installEventFilter(new FiltroCaracteres(campo, std::move(filtro)));
}

bool EsImporte(const QString& texto)
{
    // the reader takes an exponent too ("1e5"), which no amount is written with
    if (texto.contains(u'e', Qt::CaseInsensitive))
        return false;
    try {
        (void)db::Variant(texto).toDouble();
        return true;
    } catch (const ErrorJurn&) {
        return false;
    }
}

bool TextoNumerico(const QString& texto)
{
    if (EsImporte(texto))
        return true;
    // what typing an amount passes through before its first digit: "", "-", "," and "-,"
    qsizetype i = 0;
    if (i < texto.size() && (texto.at(i) == u'-' || texto.at(i) == u'+'))
        ++i;
    if (i < texto.size() && texto.at(i) == numtext::separadorDecimal())
        ++i;
    return i == texto.size();
}

namespace {

// Each key is judged by the validator: a step on the way to an amount.
class ValidadorNumerico : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override { return TextoNumerico(texto) ? Acceptable : Invalid; }
};

// The box's text once `pegado` is put in at `posicion`, replacing `desde`..`hasta` (a selection; none when equal).
QString TextoTrasPoner(const QString& texto, qsizetype desde, qsizetype hasta, const QString& pegado)
{
    QString resultado = texto;
    resultado.replace(desde, hasta - desde, pegado);
    return resultado;
}

// The paste of a line box's own menu, known by its caption as the box writes it (in the user's language).
bool EsPegar(const QAction* accion)
{
    return accion->objectName() == QLatin1String("edit-paste") ||
           accion->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste"));
}

// The undo (false) or the redo (true) of a line box's own menu, known by its caption.
std::optional<bool> EsDeshacer(const QAction* accion)
{
    if (accion->text().startsWith(QCoreApplication::translate("QLineEdit", "&Undo")))
        return false;
    if (accion->text().startsWith(QCoreApplication::translate("QLineEdit", "&Redo")))
        return true;
    return std::nullopt;
}

// A paste or a drop comes whole and is no step of typing: the box's `decidir` judges the text put in before the box
// acts, for each way a text is put in: the paste keys, the context menu's paste, the selection's middle-button paste
// and a drop. A refusal that says nothing has the menu's paste not offered; one that says why has it judged when
// chosen, so that the refusal is said there too.
class FiltroPegado : public QObject
{
public:
    FiltroPegado(QLineEdit* campo, DecidirPegado decidir, DecidirDeshacer deshacer)
        : QObject(campo), campo_(campo), decidir_(std::move(decidir)), deshacer_(std::move(deshacer))
    {
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        // the box's own events only, and only while it is one: a box being destroyed is a QWidget by then
        const QEvent::Type tipo = e->type();
        if (tipo != QEvent::KeyPress && tipo != QEvent::MouseButtonRelease && tipo != QEvent::ContextMenu &&
            tipo != QEvent::Drop)
            return false;
        if (qobject_cast<QLineEdit*>(objeto) != campo_ || campo_->isReadOnly())
            return false;
        switch (tipo) {
        case QEvent::KeyPress:
            return static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste) && pegar(QClipboard::Clipboard);
        case QEvent::MouseButtonRelease:
            // the middle button puts in the selection where the systems have one, at the caret
            if (static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton &&
                QGuiApplication::clipboard()->supportsSelection()) {
                const qsizetype en = campo_->cursorPosition();
                return aplicar(decidir(QGuiApplication::clipboard()->text(QClipboard::Selection), en, en), en, en,
                               false);
            }
            return false;
        case QEvent::ContextMenu:
            menu(static_cast<QContextMenuEvent*>(e)->globalPos());
            return true;
        default:
            return soltar(static_cast<QDropEvent*>(e));
        }
    }

private:
    // The box's text once `pegado` replaces `desde`..`hasta` (a selection; none when equal).
    QString tras(const QString& pegado, qsizetype desde, qsizetype hasta) const
    {
        return TextoTrasPoner(campo_->text(), desde, hasta, pegado);
    }

    TratoPegado decidir(const QString& pegado, qsizetype desde, qsizetype hasta) const
    {
        return decidir_(pegado, [this, desde, hasta](const QString& puesto) { return tras(puesto, desde, hasta); });
    }

    // Does what was decided of a text put in at `desde`..`hasta`; true when the filter has dealt with it, the box not
    // to act.
    bool aplicar(TratoPegado t, qsizetype desde, qsizetype hasta, bool alSoltar)
    {
        switch (t.accion) {
        case TratoPegado::Accion::Tal:
            return false;
        case TratoPegado::Accion::Otro:
            campo_->setSelection(desde, hasta - desde);
            if (desde == hasta)
                campo_->setCursorPosition(desde);
            campo_->insert(t.texto);
            return true;
        case TratoPegado::Accion::Hecho:
            if (t.hacer)
                t.hacer();
            return true;
        case TratoPegado::Accion::Rechazo:
            // a box shown inside a drop would hold up the program the text came from: said once it is over
            if (t.hacer && alSoltar)
                QMetaObject::invokeMethod(this, std::move(t.hacer), Qt::QueuedConnection);
            else if (t.hacer)
                t.hacer();
            return true;
        }
        return true;
    }

    // The clipboard's text pasted over the selection, or at the caret.
    std::pair<qsizetype, qsizetype> dondePegar() const
    {
        if (campo_->hasSelectedText()) {
            const qsizetype desde = campo_->selectionStart();
            return {desde, desde + campo_->selectedText().size()};
        }
        return {campo_->cursorPosition(), campo_->cursorPosition()};
    }

    bool pegar(QClipboard::Mode modo)
    {
        const auto [desde, hasta] = dondePegar();
        return aplicar(decidir(QGuiApplication::clipboard()->text(modo), desde, hasta), desde, hasta, false);
    }

    // A drop at its place. Dragged within the box and taken as it is, the text leaves its old place; any other outcome
    // is the filter's, the drop then ignored or taken as a copy.
    bool soltar(QDropEvent* e)
    {
        if (!e->mimeData() || !e->mimeData()->hasText())
            return false;
        const QString soltado = e->mimeData()->text();
        const qsizetype en = campo_->cursorPositionAt(e->position().toPoint());
        const bool moverDentro =
            e->source() == campo_ && e->dropAction() == Qt::MoveAction && campo_->hasSelectedText();
        const qsizetype desdeMovido = campo_->selectionStart();
        const qsizetype largoMovido = campo_->selectedText().size();
        const auto trasSoltar = [this, en, moverDentro, desdeMovido, largoMovido](const QString& puesto) {
            QString texto = tras(puesto, en, en);
            if (moverDentro)
                texto.remove(desdeMovido >= en ? desdeMovido + puesto.size() : desdeMovido, largoMovido);
            return texto;
        };
        TratoPegado t = decidir_(soltado, trasSoltar);
        if (t.accion == TratoPegado::Accion::Tal)
            return false;
        if (t.accion == TratoPegado::Accion::Rechazo) {
            e->ignore();
        } else {
            // what the filter puts in is a copy: the dragged text, if any, stays where it was
            e->setDropAction(Qt::CopyAction);
            e->accept();
        }
        return aplicar(std::move(t), en, en, true);
    }

    // The box's own menu. Its paste is judged when chosen where a refusal is said, and is not offered otherwise
    // when the clipboard's text would be refused; its undo and redo are what `deshacer_` says, when given.
    void menu(const QPoint& donde)
    {
        QMenu* menu = campo_->createStandardContextMenu();
        for (QAction* accion : menu->actions()) {
            if (const std::optional<bool> rehacer = EsDeshacer(accion); rehacer && deshacer_) {
                menuDeshacer(accion, deshacer_(*rehacer));
                continue;
            }
            if (!EsPegar(accion))
                continue;
            const auto [desde, hasta] = dondePegar();
            const TratoPegado t = decidir(QGuiApplication::clipboard()->text(QClipboard::Clipboard), desde, hasta);
            if (t.accion == TratoPegado::Accion::Rechazo && !t.hacer) {
                accion->setEnabled(false);
                continue;
            }
            disconnect(accion, &QAction::triggered, campo_, nullptr);
            connect(accion, &QAction::triggered, this, [this] {
                if (!pegar(QClipboard::Clipboard))
                    campo_->paste();
            });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(donde);
    }

    // The menu's undo or redo as `deshacer_` decided it.
    void menuDeshacer(QAction* accion, TratoPegado t)
    {
        if (t.accion == TratoPegado::Accion::Tal)
            return;
        accion->setEnabled(t.accion == TratoPegado::Accion::Hecho && t.hacer);
        disconnect(accion, &QAction::triggered, campo_, nullptr);
        if (accion->isEnabled())
            connect(accion, &QAction::triggered, this, std::move(t.hacer));
    }

    QLineEdit* campo_;
    DecidirPegado decidir_;
    DecidirDeshacer deshacer_;
};

} // namespace

void FiltrarPegado(QLineEdit* campo, DecidirPegado decidir, DecidirDeshacer deshacer)
{
    if (campo && decidir)
        campo->installEventFilter(new FiltroPegado(campo, std::move(decidir), std::move(deshacer)));
}

void AdmitirSoloNumeros(QLineEdit* campo)
{
    if (!campo)
        return;
    campo->setValidator(new ValidadorNumerico(campo));
    FiltrarPegado(campo, [](const QString& pegado, const std::function<QString(const QString&)>& tras) {
        return EsImporte(tras(pegado)) ? TratoPegado{} : TratoPegado{TratoPegado::Accion::Rechazo, {}, {}};
    });
}

void AdmitirSoloLoQueCabe(QLineEdit* campo, std::function<void(const QString& pegado)> rechazado)
{
    if (!campo)
        return;
    // the limit read at each paste: the program may have widened it to a longer text it wrote (PonerTexto)
    FiltrarPegado(campo, [campo, rechazado](const QString& pegado, const std::function<QString(const QString&)>& tras) {
        if (tras(pegado).size() <= campo->maxLength())
            return TratoPegado{};
        TratoPegado t{TratoPegado::Accion::Rechazo, {}, {}};
        if (rechazado)
            t.hacer = [rechazado, pegado] { rechazado(pegado); };
        return t;
    });
}

void InstalarTeclaNavegacion(QWidget* campo)
{
    if (campo)
        campo->installEventFilter(new FiltroNavegacion(campo));
}

void InstalarSeleccionarTexto(QWidget* campo)
{
    if (campo)
        campo->installEventFilter(new FiltroFoco(campo));
}
