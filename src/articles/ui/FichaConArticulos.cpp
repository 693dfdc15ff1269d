/*
 * Runs the article list on the second page of a record window. Toolbar clicks arrive through
 * `toolArticulos_ButtonClick` and keys through `eventFilter`, and both end in the same methods for
 * loading, opening and printing. Loading and printing read the record's boxes at the moment of the
 * call, while the rows stay as the last load left them until something clears them.
 */
#include "articles/ui/FichaConArticulos.h"

#include "articles/ArticulosEnlazados.h"
#include "common/BusquedaControles.h"
#include "common/IconosBarra.h"
#include "common/ImprimirLista.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "platform/Error.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Must match the position of "Artí&culos" among the page captions of the descriptor; the
// constructor, the focus rule and the key filter all rely on it.
constexpr int kPaginaArticulos = 1;

// Widths in twips, as the printed list takes them from the screen.
int px(int twips)
{
    // Integer division drops the remainder: 1500 twips give 115 pixels and 2300 give 176.
    return twips / 13;
}

} // namespace

FichaConArticulos::FichaConArticulos(fichas::DescriptorFicha descriptor, QString campoEnlace, QString prefijoTitulo,
                                     QWidget* parent)
    : FichaBase(std::move(descriptor), parent), campoEnlace_(std::move(campoEnlace)),
      prefijoTitulo_(std::move(prefijoTitulo))
{
    // `this->` is needed: the local variable already hides the method of the same name inside its
    // own initializer.
    QWidget* pagina = this->pagina(kPaginaArticulos);
    toolArticulos = new QToolBar(pagina);
    toolArticulos->setObjectName(QStringLiteral("toolArticulos"));
    toolArticulos->setIconSize(QSize(20, 20));
    const struct
    {
        const char* clave;
        const char* ayuda;
    } botones[] = {
        {"actualizar", "Actualizar (F5)"},
        {"ver", "Ver Artículo (F6)"},
        {"imprimir", "Imprimir (F8)"},
        {"imprimir seleccion", "Imprimir Selección (F9)"},
    };
    toolArticulos->addSeparator();
    for (const auto& b : botones) {
        QAction* a = toolArticulos->addAction(IconoBarra(QString::fromUtf8(b.clave)), QString());
        // The object name doubles as the command: the lambda below keeps its own copy of it, and
        // `toolArticulos_ButtonClick` compares it as text. A key renamed in the table must be
        // renamed there too, or the button does nothing.
        a->setObjectName(QString::fromUtf8(b.clave));
        a->setToolTip(QString::fromUtf8(b.ayuda));
        connect(a, &QAction::triggered, this, [this, clave = a->objectName()] { toolArticulos_ButtonClick(clave); });
    }
    toolArticulos->addSeparator();

    lvArticulos = ListaOrdenable(pagina, QStringLiteral("lvArticulos"), true);
    connect(lvArticulos, &QTreeWidget::itemDoubleClicked, this, &FichaConArticulos::ver_articulo);

    auto* capa = new QVBoxLayout(pagina);
    capa->setContentsMargins(6, 4, 6, 6);
    capa->setSpacing(2);
    capa->addWidget(toolArticulos);
    capa->addWidget(lvArticulos, 1);
    agregarExtra(lvArticulos);
    agregarExtra(toolArticulos);
    configurar_lista_articulos();
}

void FichaConArticulos::configurar_lista_articulos()
{
    lvArticulos->clear();
    lvArticulos->setColumnCount(2);
    lvArticulos->setHeaderLabels({QStringLiteral("Referencia"), QStringLiteral("Descripción")});
    lvArticulos->setColumnWidth(0, px(1500));
    lvArticulos->setColumnWidth(1, px(2300));
    lvArticulos->header()->setSortIndicatorShown(true);
    lvArticulos->header()->setSortIndicator(0, Qt::AscendingOrder);
}

void FichaConArticulos::limpiar_lista_articulos()
{
    lvArticulos->clear();
}

void FichaConArticulos::limpiarExtras(bool todo)
{
    if (todo)
        limpiar_lista_articulos();
}

void FichaConArticulos::cargar_lista_articulos()
{
    // Cleared before anything can return early, so an empty code or a failed read leaves an empty
    // list and not the articles of another record.
    limpiar_lista_articulos();
    if (texto(0).trimmed().isEmpty())
        return; // a record being added, without its code yet
    QList<QStringList> filas;
    try {
        filas = articulos::ArticulosEnlazados(campoEnlace_, texto(0));
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return;
    }
    // The items are built without a parent and handed over in one call; from then on the tree owns
    // and deletes them.
    QList<QTreeWidgetItem*> elementos;
    elementos.reserve(filas.size());
    for (const QStringList& f : filas)
        elementos.append(new QTreeWidgetItem(f));
    lvArticulos->addTopLevelItems(elementos);
    // Gives F6 and the "ver" button a row to open right after a load; the row is the first one
    // fetched.
    if (!elementos.isEmpty())
        lvArticulos->setCurrentItem(elementos.first());
    lvArticulos->setFocus(Qt::OtherFocusReason);
}

void FichaConArticulos::ver_articulo()
{
    const QTreeWidgetItem* fila = lvArticulos->currentItem();
    // A row can be current without being selected, for instance after Ctrl+click has deselected
    // it; nothing is opened then.
    if (lvArticulos->topLevelItemCount() == 0 || !fila || !fila->isSelected())
        return;
    // Column 0 holds the reference, which is the key the article window is opened with.
    AbrirFichaRelacionada(QStringLiteral("frmArticulos"), fila->text(0), QString());
}

void FichaConArticulos::imprimir_lista_articulos(bool soloSeleccion)
{
    ImprimirLista(lvArticulos, articulos::TituloListaArticulos(prefijoTitulo_, texto(0), texto(1)), soloSeleccion,
                  QString(), QString(), QString(), QString(), true, true);
}

void FichaConArticulos::toolArticulos_ButtonClick(const QString& clave)
{
    if (clave == QLatin1String("actualizar"))
        cargar_lista_articulos();
    else if (clave == QLatin1String("ver"))
        ver_articulo();
    else if (clave == QLatin1String("imprimir"))
        imprimir_lista_articulos(false);
    else if (clave == QLatin1String("imprimir seleccion"))
        imprimir_lista_articulos(true);
}

QWidget* FichaConArticulos::focoDePestana(int pestana) const
{
    // Without records the list is not offered as the place for the focus; the other pages follow
    // the rule of the base class.
    if (pestana == kPaginaArticulos)
        return controlador().HayRegistros() ? lvArticulos : nullptr;
    return FichaBase::focoDePestana(pestana);
}

bool FichaConArticulos::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && tabFichero && tabFichero->currentIndex() == kPaginaArticulos) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Keys of the numeric keypad carry a modifier flag of their own, which is masked out so
        // that it does not count as Shift, Ctrl or Alt.
        const bool solo = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        // taken here, so that the key does not reach the window again through the controls it passes
        if (solo && k->key() == Qt::Key_F5) {
            cargar_lista_articulos();
            return true;
        }
        if (solo && k->key() == Qt::Key_F6) {
            ver_articulo();
            return true;
        }
        if (solo && (k->key() == Qt::Key_F8 || k->key() == Qt::Key_F9)) {
            // One branch serves both keys: F9 passes true and prints the selection, F8 passes
            // false and prints the whole list.
            imprimir_lista_articulos(k->key() == Qt::Key_F9);
            return true;
        }
    }
    return FichaBase::eventFilter(objeto, e);
}
