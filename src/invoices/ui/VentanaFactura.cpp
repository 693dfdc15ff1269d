/*
 * Adds the invoice tabs to the window for documents with lines and connects them to the invoice
 * controller. The constructor builds the tabs of its side, and mostrarPropio copies the
 * controller's rows, sums and mark into them. Double clicks, buttons and function keys end in the
 * same few handlers, which pass the index of the selected row to the controller. The ticket list
 * and the cash-close box exist only on the sales side and stay null on the other, so shared code
 * checks the side or the pointer before using them.
 */
#include "invoices/ui/VentanaFactura.h"

#include "common/EdicionEnCurso.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace documentos;
using facturas::ControladorFactura;

namespace {

// Column widths are given in twips, 1440 to the inch; 15 to a pixel corresponds to 96 pixels per
// inch.
constexpr int kTwipsPorPixel = 15;

// Fills `lista` with `filas` and keeps the row that was current when there still is one.
template <class Fila, class Textos> void Llenar(QTreeWidget* lista, const std::vector<Fila>& filas, Textos textos)
{
    // Read before clear(), which loses the current row. It is -1 when no row is current.
    const int actual = lista->currentIndex().row();
    lista->clear();
    for (const Fila& f : filas) {
        // The list passed as parent takes ownership of the item. Each cell copies the alignment of
        // its column heading, which lista() has set.
        auto* item = new QTreeWidgetItem(lista, textos(f));
        for (int c = 0; c < item->columnCount(); ++c)
            item->setTextAlignment(c, Qt::Alignment(lista->headerItem()->textAlignment(c)));
    }
    // An empty list is left out because std::clamp needs a lower bound no greater than the upper
    // one, and here that would be -1. If row 5 was current and 3 rows remain, row 2 becomes
    // current; with none current before, row 0 does.
    if (lista->topLevelItemCount() > 0)
        lista->setCurrentItem(lista->topLevelItem(std::clamp(actual, 0, lista->topLevelItemCount() - 1)));
}

} // namespace

// tabFichero_Click depends on the order in which the sales tabs are added: 0 delivery, 1 receipts,
// 2 cash close.
VentanaFactura::VentanaFactura(Lado lado, const QString& clase, const QString& titulo, QWidget* padre)
    : VentanaLineas(lado, clase, titulo, facturas::configurar_factura(QString(), lado),
                    Disposicion{lado == Lado::Compra, lado == Lado::Venta}, padre)
{
    if (lado_ == Lado::Venta) {
        tabFichero->addTab(construirPestanaEnvio(), QStringLiteral("Datos de &Envío"));
        tabFichero->addTab(construirPestanaRecibos(), QStringLiteral("&Recibos"));
        tabFichero->addTab(construirPestanaCierre(), QStringLiteral("C&ierre Caja"));
    } else {
        tabFichero->addTab(construirPestanaRecibos(), QStringLiteral("&Pagos"));
    }
}

// Headings are compared by their text, so renaming "Importe" or "Total" in a caller would turn
// that column left-aligned, cells included.
QTreeWidget* VentanaFactura::lista(const char* nombre, const std::vector<std::pair<QString, int>>& columnas,
                                   QWidget* padre)
{
    auto* l = new QTreeWidget(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setColumnCount(int(columnas.size()));
    auto* cabecera = new QTreeWidgetItem;
    for (int c = 0; c < int(columnas.size()); ++c) {
        cabecera->setText(c, columnas[size_t(c)].first);
        // the amounts stand right-aligned
        const bool derecha = columnas[size_t(c)].first == QLatin1String("Importe") ||
                             columnas[size_t(c)].first == QLatin1String("Total");
        cabecera->setTextAlignment(c, (derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    l->setHeaderItem(cabecera);
    // A width of 650 twips becomes 650 / 15 = 43 pixels by integer division, plus 16, so 59.
    for (int c = 0; c < int(columnas.size()); ++c)
        l->setColumnWidth(c, columnas[size_t(c)].second / kTwipsPorPixel + 16);
    return l;
}

// The index chooses the caption, the slot in btnBuscar and the action, since the click goes
// through the virtual btnBuscar_Click with that same number.
QPushButton* VentanaFactura::botonLista(int indice, const QString& consejo, QWidget* padre)
{
    auto* b = new QPushButton(indice == 10 ? QStringLiteral("Imprimir") : QStringLiteral("Mostrar"), padre);
    b->setObjectName(QStringLiteral("btnBuscar_%1").arg(indice));
    b->setToolTip(consejo);
    // Without a focus policy the click leaves the focus where it was, so a field being typed in
    // sees no loss of focus.
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, [this, indice] { btnBuscar_Click(indice); });
    btnBuscar[indice] = b;
    return b;
}

QWidget* VentanaFactura::construirPestanaEnvio()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    // camposEnvio fills the grid first and returns the row at which filaCodigo carries on.
    const int fila = camposEnvio(g, p);
    filaCodigo(g, fila, 8, p);
    return p;
}

// Both sides keep their list in lvRecibos; only the object name, the captions and the column
// widths differ, so the handlers need not tell them apart.
QWidget* VentanaFactura::construirPestanaRecibos()
{
    const bool venta = lado_ == Lado::Venta;
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    lvRecibos = venta
                    ? lista("lvRecibos", {{"Num.", 650}, {"Vencimiento", 1150}, {"Importe", 1150}, {"Estado", 1100}}, p)
                    : lista("lvPagos", {{"Num.", 600}, {"Vencimiento", 1100}, {"Importe", 1150}, {"Estado", 1050}}, p);
    v->addWidget(lvRecibos, 1);
    connect(lvRecibos, &QTreeWidget::itemDoubleClicked, this, [this] { lvRecibos_DblClick(); });
    // the buttons and the sums under the list, which takes the width of the tab
    auto* g = new QGridLayout;
    g->addWidget(botonLista(9,
                            venta ? QStringLiteral("Muestra el recibo seleccionado (F6)")
                                  : QStringLiteral("Muestra el pago seleccionado (F6)"),
                            p),
                 0, 0);
    g->addWidget(botonLista(10,
                            venta ? QStringLiteral("Imprime el recibo seleccionado (F8)")
                                  : QStringLiteral("Imprime el pago seleccionado (F8)"),
                            p),
                 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Suma:"), p), 0, 2, Qt::AlignRight);
    // These 9 and 10 are positions in etiImportes, unrelated to the button numbers 9 and 10 above.
    etiImportes[9] = etiquetaImporte(p, 9);
    g->addWidget(etiImportes[9], 0, 3);
    g->addWidget(new QLabel(venta ? QStringLiteral("Pte. Cobro:") : QStringLiteral("Pte. Pago:"), p), 1, 2,
                 Qt::AlignRight);
    etiImportes[10] = etiquetaImporte(p, 10);
    g->addWidget(etiImportes[10], 1, 3);
    // The empty column 1 takes the spare width, which keeps the buttons at the left and the sums
    // at the right.
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    return p;
}

QWidget* VentanaFactura::construirPestanaCierre()
{
    auto* p = new QWidget;
    auto* h = new QHBoxLayout(p);
    auto* v = new QVBoxLayout;
    v->addWidget(new QLabel(QStringLiteral("Tickets Incluídos:"), p));
    lvTickets = lista("lvTickets", {{"Num.", 650}, {"Fecha", 1100}, {"Total", 1100}}, p);
    v->addWidget(lvTickets, 1);
    h->addLayout(v, 1);
    connect(lvTickets, &QTreeWidget::itemDoubleClicked, this, [this] { lvTickets_DblClick(); });
    auto* lado = new QVBoxLayout;
    lado->addWidget(botonLista(1, QStringLiteral("Muestra el ticket seleccionado (F7)"), p));
    chkCierreCaja = new QCheckBox(QStringLiteral("Cierre de Caja"), p);
    chkCierreCaja->setObjectName(QStringLiteral("chkCierreCaja"));
    lado->addWidget(chkCierreCaja);
    lado->addStretch(1);
    h->addLayout(lado);
    // Connected to clicked, which setChecked does not emit: when mostrarPropio sets the box to
    // show an invoice, that does not count as a change by the user.
    connect(chkCierreCaja, &QCheckBox::clicked, this, &VentanaFactura::chkCierreCaja_Click);
    return p;
}

void VentanaFactura::chkCierreCaja_Click(bool marcado)
{
    if (!doc_)
        return;
    doc_->cambiarMarca(marcado);
    ponerEstado();
}

// factura() casts doc_ to ControladorFactura without a check, so the object made here must be of
// that class or one derived from it.
std::unique_ptr<ControladorDocumento> VentanaFactura::crearControlador()
{
    return std::make_unique<ControladorFactura>(NombreDocumento, lado_);
}

// Needs an existing controller, as factura() is used without a null test.
void VentanaFactura::mostrarPropio()
{
    const ControladorFactura* f = factura();
    Llenar(lvRecibos, f->plazos(), [](const facturas::Plazo& p) {
        return QStringList{p.numero, p.vencimiento, p.importe, p.estado};
    });
    etiImportes[9]->setText(f->sumaPlazos().suma);
    etiImportes[10]->setText(f->sumaPlazos().pendiente);
    // The widgets below are null on the purchase side.
    if (lado_ != Lado::Venta)
        return;
    Llenar(lvTickets, f->tickets(), [](const facturas::TicketIncluido& t) {
        return QStringList{t.numero, t.fecha, t.total};
    });
    chkCierreCaja->setChecked(f->marca());
}

void VentanaFactura::habilitarPropio(bool si)
{
    for (QWidget* w : std::initializer_list<QWidget*>{lvRecibos, lvTickets, chkCierreCaja})
        if (w)
            w->setEnabled(si);
}

// Gives -1 for a list that is missing or empty. When there are rows but none is current, row() is
// -1 and the first row counts as selected.
int VentanaFactura::seleccionada(const QTreeWidget* lista)
{
    if (!lista || lista->topLevelItemCount() == 0)
        return -1;
    return std::max(0, lista->currentIndex().row());
}

void VentanaFactura::lvRecibos_DblClick()
{
    if (doc_)
        factura()->lvRecibos_DblClick(seleccionada(lvRecibos));
}

void VentanaFactura::lvTickets_DblClick()
{
    if (doc_)
        factura()->lvTickets_DblClick(seleccionada(lvTickets));
}

// If the edit in progress is not confirmed, nothing is printed. The window is filled again
// afterwards, because a save made on the way can change what it has to show.
void VentanaFactura::imprimir_recibo()
{
    // printing may ask the save question: what was typed is taken first
    if (!doc_ || !edicion::ConfirmarEdicion(this))
        return;
    factura()->imprimir_recibo(seleccionada(lvRecibos));
    mostrar();
}

// The result tells the caller whether the key was used. F7 is declined on the purchase side, which
// has no ticket list.
bool VentanaFactura::teclaPropia(QKeyEvent* evento, QWidget*)
{
    switch (evento->key()) {
    case Qt::Key_F6:
        lvRecibos_DblClick();
        return true;
    case Qt::Key_F7:
        if (lado_ != Lado::Venta)
            return false;
        lvTickets_DblClick();
        return true;
    case Qt::Key_F8:
        imprimir_recibo();
        return true;
    default:
        return false;
    }
}

// 1, 9 and 10 are the numbers given to botonLista in the tabs of this class; any other number
// belongs to the base window.
void VentanaFactura::btnBuscar_Click(int indice)
{
    switch (indice) {
    case 1:
        lvTickets_DblClick();
        break;
    case 9:
        lvRecibos_DblClick();
        break;
    case 10:
        imprimir_recibo();
        break;
    default:
        VentanaLineas::btnBuscar_Click(indice);
        break;
    }
}

// Moves the focus to where work on the chosen tab begins. On the purchase side this is bdCampo[0],
// or bdCampo[1] while the first is disabled, whichever tab was chosen.
void VentanaFactura::tabFichero_Click(int indice)
{
    QWidget* destino = nullptr;
    if (lado_ == Lado::Compra)
        destino = bdCampo[0]->isEnabled() ? bdCampo[0] : bdCampo[1];
    else if (indice == 0)
        destino = bdCampo[11];
    else
        destino = indice == 1 ? static_cast<QWidget*>(lvRecibos) : lvTickets;
    if (destino && destino->isEnabled())
        destino->setFocus();
}
