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

// A paste or a drop comes whole and is no step of typing: the box's filter judges the text the box would then hold
// (`toma`), and a text refused goes in not at all, the box keeping what it held. This is judged before the box acts,
// for each way a text is put in: the paste keys, the context menu's paste, the selection's middle-button paste and a
// drop. A filter that says why it refuses (`rechazado`, given the text put in) has its menu's paste judged when it
// is chosen, so that the refusal is said there too; one that says nothing offers no paste that it would refuse.
class FiltroPegado : public QObject
{
public:
    using Toma = std::function<bool(const QString& resultado)>;
    using Rechazo = std::function<void(const QString& pegado)>;
    FiltroPegado(QLineEdit* campo, Toma toma, Rechazo rechazado)
        : QObject(campo), campo_(campo), toma_(std::move(toma)), rechazado_(std::move(rechazado))
    {
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (objeto != campo_ || campo_->isReadOnly())
            return false;
        switch (e->type()) {
        case QEvent::KeyPress:
            return static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste) && !tomaPegado(QClipboard::Clipboard);
        case QEvent::MouseButtonRelease:
            // the middle button puts in the selection where the systems have one, over no selected text
            if (static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton &&
                QGuiApplication::clipboard()->supportsSelection()) {
                const QString pegado = QGuiApplication::clipboard()->text(QClipboard::Selection);
                const qsizetype en = campo_->cursorPosition();
                return !toma(pegado, TextoTrasPoner(campo_->text(), en, en, pegado));
            }
            return false;
        case QEvent::ContextMenu:
            menu(static_cast<QContextMenuEvent*>(e)->globalPos());
            return true;
        case QEvent::Drop:
            return !tomaSoltado(static_cast<QDropEvent*>(e));
        default:
            return false;
        }
    }

private:
    // Whether `pegado`, leaving `resultado` in the box, is taken; a refusal is said.
    bool toma(const QString& pegado, const QString& resultado) const
    {
        if (toma_(resultado))
            return true;
        if (rechazado_)
            rechazado_(pegado);
        return false;
    }

    // The box's text once the clipboard's text is pasted over the selection, or at the caret.
    QString trasPegar(QClipboard::Mode modo) const
    {
        const QString pegado = QGuiApplication::clipboard()->text(modo);
        if (campo_->hasSelectedText()) {
            const qsizetype desde = campo_->selectionStart();
            return TextoTrasPoner(campo_->text(), desde, desde + campo_->selectedText().size(), pegado);
        }
        const qsizetype en = campo_->cursorPosition();
        return TextoTrasPoner(campo_->text(), en, en, pegado);
    }

    bool tomaPegado(QClipboard::Mode modo) const
    {
        return toma(QGuiApplication::clipboard()->text(modo), trasPegar(modo));
    }

    // Whether the text dropped at its place is taken; dragged within the box, it leaves its old place. Refused, the
    // drop is ignored and said once it is over: a box shown inside it would hold up the program the text came from.
    bool tomaSoltado(QDropEvent* e)
    {
        if (!e->mimeData() || !e->mimeData()->hasText())
            return true;
        const QString soltado = e->mimeData()->text();
        const qsizetype en = campo_->cursorPositionAt(e->position().toPoint());
        QString texto = TextoTrasPoner(campo_->text(), en, en, soltado);
        if (e->source() == campo_ && e->dropAction() == Qt::MoveAction && campo_->hasSelectedText()) {
            qsizetype desde = campo_->selectionStart();
            if (desde >= en)
                desde += soltado.size();
            texto.remove(desde, campo_->selectedText().size());
        }
        if (toma_(texto))
            return true;
        e->ignore();
        if (rechazado_)
            QMetaObject::invokeMethod(
                this, [this, soltado] { rechazado_(soltado); }, Qt::QueuedConnection);
        return false;
    }

    // The box's own menu. Its paste is judged when chosen where a refusal is said, and is not offered otherwise
    // when the clipboard's text would be refused.
    void menu(const QPoint& donde)
    {
        QMenu* menu = campo_->createStandardContextMenu();
        for (QAction* accion : menu->actions()) {
            if (!EsPegar(accion))
                continue;
            if (rechazado_) {
                disconnect(accion, &QAction::triggered, campo_, nullptr);
                connect(accion, &QAction::triggered, this, [this] {
                    if (tomaPegado(QClipboard::Clipboard))
                        campo_->paste();
                });
            } else if (!toma_(trasPegar(QClipboard::Clipboard))) {
                accion->setEnabled(false);
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(donde);
    }

    QLineEdit* campo_;
    Toma toma_;
    Rechazo rechazado_;
};

} // namespace

void AdmitirSoloNumeros(QLineEdit* campo)
{
    if (!campo)
        return;
    campo->setValidator(new ValidadorNumerico(campo));
    campo->installEventFilter(new FiltroPegado(campo, &EsImporte, {}));
}

void AdmitirSoloLoQueCabe(QLineEdit* campo, std::function<void(const QString& pegado)> rechazado)
{
    if (!campo)
        return;
    // the limit read at each paste: the program may have widened it to a longer text it wrote (PonerTexto)
    campo->installEventFilter(new FiltroPegado(
        campo, [campo](const QString& resultado) { return resultado.size() <= campo->maxLength(); },
        std::move(rechazado)));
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
