/*
 * Builds the search dialog in code, fills it from the table the opener named, and hands back the
 * chosen row. Form_Load creates the column model from tabla_, campo1_ and campo2_, so these must
 * be set before it runs. A search turns the state of the controls into a Consulta, gets its rows
 * from that model and refills lvRegistros; elegir or reject then sets the results and closes. The
 * event filter, installed on the dialog and its controls, routes F5, Esc, Enter and the focus
 * between these steps.
 */
#include "records/ui/frmBuscar.h"

#include "common/BusquedaControles.h"
#include "common/FiltroTeclas.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "platform/Error.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The layout is given in twips, scaled so that the captions of the program's font fit their controls.
int px(int twips)
{
    // Integer division drops the remainder: 6915 twips give 531 pixels and 5100 give 392.
    return twips / 13;
}

QRect caja(int izquierda, int arriba, int ancho, int alto)
{
    // Position and size are each cut to whole pixels on their own: (225, 90, 4200, 255) becomes
    // (17, 6, 323, 19).
    return QRect(px(izquierda), px(arriba), px(ancho), px(alto));
}

QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setToolTip(ayuda);
    b->setAutoDefault(false); // Enter is the window's: search in the text, choose in the list
    return b;
}

} // namespace

frmBuscar::frmBuscar(QWidget* parent) : DialogoActivable(parent)
{
    // Form_Initialize: every member at its default
    setObjectName(QStringLiteral("frmBuscar"));
    setFixedSize(px(6915), px(5100));

    optTodos = new QRadioButton(this);
    optTodos->setObjectName(QStringLiteral("optTodos"));
    optTodos->setGeometry(caja(225, 90, 4200, 195 + 60));
    frameBusqueda = new QGroupBox(this);
    frameBusqueda->setObjectName(QStringLiteral("frameBusqueda"));
    frameBusqueda->setGeometry(caja(135, 405 + 90, 6630, 1005));
    // A child of the dialog, not of the frame it is drawn over: opcionBusqueda disables the frame,
    // and a child of it would be disabled too, leaving no way back from "all" to the search.
    optBusqueda = new QRadioButton(this);
    optBusqueda->setObjectName(QStringLiteral("optBusqueda"));
    optBusqueda->setGeometry(caja(225, 420, 4155, 195 + 60));
    comCampoBusqueda = new QComboBox(frameBusqueda);
    comCampoBusqueda->setObjectName(QStringLiteral("comCampoBusqueda"));
    comCampoBusqueda->setGeometry(caja(135, 360, 2535, 315 + 30));
    texBusqueda = new QLineEdit(frameBusqueda);
    texBusqueda->setObjectName(QStringLiteral("texBusqueda"));
    texBusqueda->setGeometry(caja(4260, 405, 2265, 285 + 30));
    optBusEmpieza = new QRadioButton(QStringLiteral("&Empieza por"), frameBusqueda);
    optBusEmpieza->setObjectName(QStringLiteral("optBusEmpieza"));
    optBusEmpieza->setGeometry(caja(2790, 200, 1440, 230));
    optBusContiene = new QRadioButton(QStringLiteral("&Contiene"), frameBusqueda);
    optBusContiene->setObjectName(QStringLiteral("optBusContiene"));
    optBusContiene->setGeometry(caja(2790, 430, 1440, 230));
    optBusTermina = new QRadioButton(QStringLiteral("Te&rmina por"), frameBusqueda);
    optBusTermina->setObjectName(QStringLiteral("optBusTermina"));
    optBusTermina->setGeometry(caja(2790, 660, 1440, 230));
    auto* modos = new QButtonGroup(this);
    // Tab leaves the search text for the buttons: a mode taken by Tab would hand the focus straight back to the
    // text. The modes are chosen by their access keys or a click.
    for (QRadioButton* r : {optBusEmpieza, optBusContiene, optBusTermina}) {
        modos->addButton(r);
        r->setFocusPolicy(Qt::ClickFocus);
    }
    auto* opciones = new QButtonGroup(this);
    opciones->addButton(optTodos);
    opciones->addButton(optBusqueda);
    // Both defaults are set before the signals are connected, so opcionBusqueda does not run
    // during construction; the search controls start enabled, which agrees with them.
    optBusqueda->setChecked(true);
    optBusContiene->setChecked(true);
    optBusqueda->raise();
    // One connection is enough: the two options exclude each other, so a change of choice in
    // either direction toggles optTodos once.
    connect(optTodos, &QRadioButton::toggled, this, &frmBuscar::opcionBusqueda);
    // Uses clicked rather than toggled, so that clicking the option when it is already chosen also
    // moves the focus to the field list.
    connect(optBusqueda, &QRadioButton::clicked, this, [this] { comCampoBusqueda->setFocus(); });

    lvRegistros = ListaOrdenable(this, QStringLiteral("lvRegistros"));
    // The 90 twips added to the top are taken off the height, which keeps the bottom edge at 4605,
    // above the buttons at 4725.
    lvRegistros->setGeometry(caja(135, 1440 + 90, 6630, 3165 - 90));
    // Keeps the last column at the width prepara_columnas gives it instead of filling the spare
    // room.
    lvRegistros->header()->setStretchLastSection(false);
    connect(lvRegistros, &QTreeWidget::itemDoubleClicked, this, &frmBuscar::elegir);

    btnSeleccionar = boton(this, "btnSeleccionar", QStringLiteral("&Seleccionar"),
                           QStringLiteral("Selecciona el elemento resaltado de la lista"));
    btnSeleccionar->setGeometry(caja(270, 4725, 1410, 285 + 45));
    // Alt+C is "&Contiene"'s and Alt+T "&Todos"'s: the cancel button and the last mode take other letters
    btnCancelar = boton(this, "btnCancelar", QStringLiteral("Ca&ncelar"),
                        QStringLiteral("Abandona esta ventana sin seleccionar ningún elemento"));
    btnCancelar->setGeometry(caja(1935, 4725, 1410, 285 + 45));
    btnActualizar = boton(this, "btnActualizar", QStringLiteral("&Actualizar (F5)"),
                          QStringLiteral("Actualiza el contenido de la lista - F5"));
    btnActualizar->setGeometry(caja(5085, 4725, 1410, 285 + 45));
    connect(btnSeleccionar, &QPushButton::clicked, this, &frmBuscar::elegir);
    connect(btnCancelar, &QPushButton::clicked, this, &frmBuscar::reject);
    connect(btnActualizar, &QPushButton::clicked, this, &frmBuscar::muestra_registros);

    const QList<QWidget*> orden{optTodos,      optBusqueda,    comCampoBusqueda, texBusqueda,
                                optBusEmpieza, optBusContiene, optBusTermina,    btnSeleccionar,
                                btnCancelar,   btnActualizar,  lvRegistros};
    // Links each control to the next, ten pairs for eleven controls. The three modes are in the
    // chain, but their click-only focus policy makes Tab pass over them.
    for (qsizetype k = 0; k + 1 < orden.size(); ++k)
        QWidget::setTabOrder(orden[k], orden[k + 1]);
    // Key presses go first to the control with the focus, so the filter has to sit on each one to
    // act before the control does.
    for (QWidget* w : orden)
        w->installEventFilter(this);
    installEventFilter(this);
}

frmBuscar::~frmBuscar() = default;

// ---- load and activation

void frmBuscar::Form_Load()
{
    CentrarFormulario(this, true);
    prepara_columnas();
    CargarCamposTabla(comCampoBusqueda, tabla_);
    if (!campoBusqueda_.isEmpty()) {
        // The match is on the whole text and is case-sensitive; a name the list lacks gives -1 and
        // leaves the selection as the loading set it.
        const int i = comCampoBusqueda->findText(campoBusqueda_);
        if (i >= 0)
            comCampoBusqueda->setCurrentIndex(i);
    }
}

void frmBuscar::Form_Activate()
{
    if (actualiza_) {
        muestra_registros();
        QCoreApplication::processEvents();
        // Cleared only after the search, which reads the flag to decide whether to filter. Later
        // searches then follow the chosen option.
        actualiza_ = false;
        lvRegistros->setFocus();
    } else {
        texBusqueda->setFocus();
    }
}

void frmBuscar::prepara_columnas()
{
    columnas_ = std::make_unique<fichas::ModeloBusqueda>(tabla_, campo1_, campo2_);
    lvRegistros->clear();
    const auto& columnas = columnas_->columnas();
    lvRegistros->setColumnCount(static_cast<int>(columnas.size()));
    QStringList cabeceras;
    for (const auto& c : columnas)
        cabeceras << c.cabecera;
    lvRegistros->setHeaderLabels(cabeceras);
    for (int i = 0; i < columnas.size(); ++i) {
        lvRegistros->setColumnWidth(i, px(columnas[i].anchoTwips));
        if (columnas[i].derecha)
            lvRegistros->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    // column 1 ascending, the order every listing is kept in until a header is clicked
    lvRegistros->header()->setSortIndicatorShown(true);
    lvRegistros->header()->setSortIndicator(0, Qt::AscendingOrder);
    // The window and the list grow by the same amount, so the margin stays. A widening of 1300
    // twips adds 100 pixels, while one under 13 rounds to 0 and changes nothing. The size is
    // fixed, so it has to be fixed anew to grow.
    if (const int mas = px(columnas_->ensancheTwips()); mas > 0) {
        setFixedSize(width() + mas, height());
        lvRegistros->resize(lvRegistros->width() + mas, lvRegistros->height());
    }
    setWindowTitle(columnas_->tituloVentana());
    optBusqueda->setText(columnas_->textoOpcionBusqueda());
    optTodos->setText(columnas_->textoOpcionTodos());
}

// ---- search, choice and order

void frmBuscar::muestra_registros()
{
    // A search asked for before Form_Load has run still needs the model for its columns and its
    // query.
    if (!columnas_)
        prepara_columnas();
    lvRegistros->clear();
    fichas::ModeloBusqueda::Consulta consulta;
    // A first listing asked for through actualiza_ ignores the filter even with optBusqueda
    // checked: with modelo_ at 0 the bracket is true and filtrar is false. With modelo_ at 100 the
    // bracket is false and the filter applies.
    consulta.filtrar = optBusqueda->isChecked() && !(actualiza_ && modelo_ != 100);
    consulta.campo = comCampoBusqueda->currentText();
    consulta.modo = optBusEmpieza->isChecked()   ? fichas::ModoBusqueda::Empieza
                    : optBusTermina->isChecked() ? fichas::ModoBusqueda::Termina
                                                 : fichas::ModoBusqueda::Contiene;
    consulta.texto = texBusqueda->text();
    consulta.noCompuestos = noCompuestos_;
    QList<QStringList> filas;
    try {
        filas = columnas_->filas(consulta);
    } catch (const ErrorJurn& e) {
        // The list was emptied before the query, so after an error it stays empty and the focus is
        // not moved.
        MostrarError(e);
        return;
    }
    const auto& columnas = columnas_->columnas();
    QList<QTreeWidgetItem*> elementos;
    elementos.reserve(filas.size());
    for (const QStringList& celdas : filas) {
        auto* item = new QTreeWidgetItem(celdas);
        for (int i = 0; i < columnas.size(); ++i)
            if (columnas[i].derecha)
                item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        elementos.append(item);
    }
    lvRegistros->addTopLevelItems(elementos);
    QHeaderView* cabecera = lvRegistros->header();
    // Sorts by whatever the header shows, so a refresh keeps the column and direction the user
    // last picked.
    lvRegistros->sortItems(cabecera->sortIndicatorSection(), cabecera->sortIndicatorOrder());
    // Done after sorting, so row 0 is the first one as displayed. An empty list gives a null item
    // and therefore no current row.
    lvRegistros->setCurrentItem(lvRegistros->topLevelItem(0));
    // With the focus here, an Enter that follows the search chooses the row through the event
    // filter.
    lvRegistros->setFocus();
}

void frmBuscar::elegir()
{
    resultado1_.clear();
    resultado2_.clear();
    eleccion_ = false;
    if (lvRegistros->topLevelItemCount() > 0) {
        const QTreeWidgetItem* item = lvRegistros->currentItem();
        if (!item)
            item = lvRegistros->topLevelItem(0);
        // The kNinguno row counts as a choice but leaves both results empty: the opener sees
        // Eleccion true with blank texts, whereas cancelling, or choosing in an empty list, gives
        // Eleccion false.
        if (item->text(0) != fichas::kNinguno) {
            resultado1_ = item->text(0);
            resultado2_ = item->text(columnas_ ? columnas_->columnaResultado2() : 1);
        }
        eleccion_ = true;
    }
    done(eleccion_ ? QDialog::Accepted : QDialog::Rejected);
}

void frmBuscar::reject()
{
    // Cleared before the base call ends the dialog, so the opener cannot read texts left by an
    // earlier choice.
    resultado1_.clear();
    resultado2_.clear();
    eleccion_ = false;
    QDialog::reject();
}

void frmBuscar::opcionBusqueda()
{
    const bool busqueda = optBusqueda->isChecked();
    for (QWidget* w :
         QList<QWidget*>{frameBusqueda, comCampoBusqueda, optBusEmpieza, optBusContiene, optBusTermina, texBusqueda})
        w->setEnabled(busqueda);
    // Must follow the loop above, since a disabled control does not accept the focus.
    if (busqueda)
        comCampoBusqueda->setFocus();
}

bool frmBuscar::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The keypad flag is masked out because it tells where a key sits, not that another one is
        // held. Only F5 asks for no modifiers; Esc and Enter act with them too.
        const bool sinModificadores = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (k->key() == Qt::Key_F5 && sinModificadores) {
            muestra_registros();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (enter && objeto == texBusqueda) {
            muestra_registros();
            return true;
        }
        if (enter && objeto == lvRegistros) {
            elegir();
            return true;
        }
        // While the drop-down is open, Enter is left to it, to take the highlighted entry.
        if (enter && objeto == comCampoBusqueda && !comCampoBusqueda->view()->isVisible()) {
            TeclaNavegacion(13);
            return true;
        }
    } else if (e->type() == QEvent::FocusIn) {
        if (objeto == optBusEmpieza || objeto == optBusContiene || objeto == optBusTermina) {
            // Focus arriving on a mode selects it and returns to the text, so the user can go on
            // typing. That second focus change comes back through this filter and reaches the
            // SeleccionarTexto branch.
            static_cast<QRadioButton*>(objeto)->setChecked(true);
            texBusqueda->setFocus();
        } else if (objeto == optBusqueda && optBusqueda->isChecked()) {
            comCampoBusqueda->setFocus();
        } else if (objeto == texBusqueda) {
            SeleccionarTexto(texBusqueda);
        }
    }
    // Focus events are passed on even when handled above, so the controls still do their own focus
    // work.
    return QDialog::eventFilter(objeto, e);
}
