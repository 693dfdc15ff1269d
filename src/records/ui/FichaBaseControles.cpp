/*
 * Turns the descriptor into widgets and files them so the rest of the window can find them.
 * construirCampos makes the field boxes first, because the code guards and the bank account group
 * look them up by number afterwards. Boxes, labels and name labels are kept by field number, while
 * the buttons beside a box share one map under offset keys. The layout helpers read those maps to
 * put a row together. The signals connected here carry the user's changes to the controller.
 */
#include "records/ui/FichaBase.h"

#include "calculations/ApoyoCalculos.h"
#include "common/BusquedaRegistros.h"
#include "common/FiltroTeclas.h"
#include "common/FormatoValores.h"
#include "common/TextoControl.h"
#include "common/iban.h"
#include "common/modVariablesPublicas.h"
#include "records/Fichas.h"
#include "records/ui/CajaCodigo.h"
#include "records/ui/CuentaBancariaCajas.h"
#include "records/ui/ListaDesplegable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

// The controls of the record: made from the descriptor, placed by the windows with the layout helpers, and found
// by their number or name.

void FichaBase::crearCaja(const fichas::CampoFicha& c)
{
    // Each box is filed under its field number and appended to orden_, so the descriptor's order
    // is the focus order until ordenFoco replaces it.
    const fichas::DescriptorFicha& d = controlador_.descriptor();
    auto* eti = new QLabel(c.titulo, this);
    // Only the object name follows etiqueta: field 7 with etiqueta 12 is named etiCampo_12 but is
    // still found under 7 in etiquetas_.
    eti->setObjectName(QStringLiteral("etiCampo_%1").arg(c.etiqueta >= 0 ? c.etiqueta : c.indice));
    eti->setMouseTracking(true);
    etiquetas_[c.indice] = eti;
    QWidget* caja = nullptr;
    // A limit of 0 means a text of several lines with no limit on its length. Tab has to leave
    // such a box, so it is told not to insert the character.
    if (c.limite == 0) {
        auto* t = new QPlainTextEdit(this);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        t->setTabChangesFocus(true);
        connect(t, &QPlainTextEdit::textChanged, this, [this, i = c.indice] { controlador_.cambio(i); });
        caja = t;
    } else {
        auto* l = new QLineEdit(this);
        LimitarTecleo(l, c.limite);
        if (c.derecha)
            l->setAlignment(Qt::AlignRight);
        // textChanged also fires when the program sets the text; textEdited fires only for the
        // user's own editing, so texto_tecleado hears nothing else.
        connect(l, &QLineEdit::textChanged, this, [this, i = c.indice] { controlador_.cambio(i); });
        connect(l, &QLineEdit::textEdited, this, [this, i = c.indice] { controlador_.texto_tecleado(i); });
        caja = l;
    }
    caja->setObjectName(QStringLiteral("bdCampo_%1").arg(c.indice));
    caja->setProperty("Index", c.indice);
    caja->setMouseTracking(true);
    if (!c.ayuda.isEmpty())
        caja->setToolTip(c.ayuda);
    eti->setBuddy(caja);
    // the key filters run after the window's own handling of the key: installed first, they are called last
    if (c.filtro == fichas::Filtro::Entero)
        InstalarFiltroEntero(caja);
    else if (c.filtro == fichas::Filtro::DecimalNegativos)
        InstalarFiltroDecimal(caja, true);
    // The three tags share one property and the last match wins: a box that is both the last one
    // and the first of page 1 keeps PRIMERO1. bdCampo_GotFocus reads PRIMERO1 and PRIMERO2 to
    // bring up pages 1 and 2. The size checks allow for records with fewer pages.
    if (c.indice == d.ultimo)
        caja->setProperty("Tag", QStringLiteral("ULTIMO"));
    if (d.primerCampo.size() > 1 && c.indice == d.primerCampo[1])
        caja->setProperty("Tag", QStringLiteral("PRIMERO1"));
    if (d.primerCampo.size() > 2 && c.indice == d.primerCampo[2])
        caja->setProperty("Tag", QStringLiteral("PRIMERO2"));
    if (c.indice == 0 || c.indice == 1) {
        QFont f = caja->font();
        f.setBold(true);
        caja->setFont(f);
    }
    // Coloured like a link because a double click on these boxes opens their content.
    if (c.indice == d.campoCorreo || c.indice == d.campoWeb) {
        QPalette p = caja->palette();
        p.setColor(QPalette::Text, QColor(0, 0, 0xc0));
        caja->setPalette(p);
        caja->setCursor(Qt::PointingHandCursor);
    }
    cajas_[c.indice] = caja;
    orden_.append(caja);
}

namespace {

// The width a line box needs to show `texto` whole: the text, the margins the box keeps around it (two pixels a side
// and the cursor's), and its frame.
int AnchoParaTexto(const QLineEdit* l, const QString& texto)
{
    QStyleOptionFrame o;
    o.initFrom(l);
    // initFrom does not fill in the frame width, and the style needs it to work out the outer
    // size.
    o.lineWidth = l->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, l);
    const QMargins t = l->textMargins();
    const QMargins c = l->contentsMargins();
    // A text 80 pixels wide in a box without margins gives 85 here; the style then adds its frame.
    const int dentro =
        l->fontMetrics().horizontalAdvance(texto) + 2 * 2 + 1 + t.left() + t.right() + c.left() + c.right();
    return l->style()->sizeFromContents(QStyle::CT_LineEdit, &o, QSize(dentro, l->fontMetrics().height()), l).width();
}

} // namespace

// Measures with the font and style each box has at the time of the call, so a later change of font
// is not followed. Boxes of several lines fail the cast and are left alone.
void FichaBase::ensancharImportes()
{
    // the widest figure of an amount box: the largest amount the program's figures hold (a record stored before the
    // limit of what it takes may hold one), signed, and a digit more for one worked out from it (the price with IVA
    // of the largest price)
    const QString ancha = Formato(db::Variant(-10.0 * calculos::ImporteMayorAdmitido()), gTipoMoneda);
    for (const fichas::CampoFicha& c : controlador_.descriptor().campos)
        if (auto* l = qobject_cast<QLineEdit*>(bdCampo(c.indice)); l && c.alSalir == fichas::AlSalir::Importe) {
            const int ancho = AnchoParaTexto(l, ancha);
            // Both limits only grow. With a minimum of 60, a maximum of 90 and a need of 110, both
            // become 110; with a maximum of 300, only the minimum moves.
            l->setMaximumWidth(std::max(l->maximumWidth(), ancho));
            l->setMinimumWidth(std::max(l->minimumWidth(), ancho));
        }
}

// A negative campoImagen or cuenta.iban means the record has no picture or no bank account, and
// those controls are then not made.
void FichaBase::construirCampos()
{
    const fichas::DescriptorFicha& d = controlador_.descriptor();
    for (const fichas::CampoFicha& c : d.campos)
        crearCaja(c);
    for (const fichas::SelectorFicha& s : d.selectores)
        crearSelector(s);
    for (const fichas::CasillaFicha& k : d.casillas)
        crearCasilla(k);
    for (const fichas::CodigoRelacionado& r : d.relacionados)
        crearBusqueda(r);
    if (d.campoImagen >= 0)
        crearImagen();
    // Has to follow the loop over the fields, since it attaches to boxes that already exist.
    protegerCodigos();
    if (d.cuenta.iban >= 0) {
        cmdCalculoIban = new QPushButton(QStringLiteral("Calcular IBAN"), this);
        cmdCalculoIban->setObjectName(QStringLiteral("cmdCalculoIban"));
        connect(cmdCalculoIban, &QPushButton::clicked, this, [this] { fichas::CalcularIBAN(controlador_); });
        extras_.append(cmdCalculoIban);
        const fichas::CuentaFicha& k = d.cuenta;
        // Gives null for a number without a box and for a box of several lines.
        const auto caja = [this](int i) { return qobject_cast<QLineEdit*>(bdCampo(i)); };
        CuentaBancariaCajas::Agrupar(caja(k.iban), caja(k.entidad), caja(k.sucursal), caja(k.dc), caja(k.cuenta));
    }
}

// Field 0 is guarded in every record, followed by the related codes and the descriptor's other
// codes: related fields 3 and 5 with another code in 8 give 0, 3, 5, 8. Numbers without a line box
// are skipped. The message names the field by its title.
void FichaBase::protegerCodigos()
{
    QList<int> indices{0};
    for (const fichas::CodigoRelacionado& r : controlador_.descriptor().relacionados)
        indices << r.indice;
    indices << controlador_.descriptor().otrosCodigos;
    for (int i : indices)
        if (auto* l = qobject_cast<QLineEdit*>(bdCampo(i)))
            codigos_.insert(l, new CajaCodigo(l, [this, i](const QString& texto, int largo) {
                                controlador_.mensaje(TextoCodigoNoCabe(texto, fichas::NombreCampo(titulo(i)), largo),
                                                     dlg::Icono::Informacion);
                            }));
}

void FichaBase::crearSelector(const fichas::SelectorFicha& s)
{
    auto* eti = new QLabel(s.titulo, this);
    eti->setObjectName(QStringLiteral("eti") + s.control);
    auto* combo = new ListaDesplegable(this);
    combo->setObjectName(s.control);
    combo->addItems(s.entradas);
    combo->setCurrentIndex(s.predeterminada);
    eti->setBuddy(combo);
    // a choice of the user marks the record modified; what the controller selects does not
    connect(combo, &QComboBox::activated, this, [this] { controlador_.cambio(); });
    // Filed by control name, which is the key selector() looks for.
    selectores_.insert(s.control, combo);
}

// Filed by control name for casilla(). The change is reported without a field number, as for the
// selectors.
void FichaBase::crearCasilla(const fichas::CasillaFicha& k)
{
    auto* casilla = new QCheckBox(k.titulo, this);
    casilla->setObjectName(k.control);
    casilla->setMouseTracking(true);
    // a click of the user marks the record modified; what the controller checks does not
    connect(casilla, &QCheckBox::clicked, this, [this] { controlador_.cambio(); });
    casillas_.insert(k.control, casilla);
}

// The name label, the look-up button and the hint timer of a box that holds a code of another table.
void FichaBase::crearBusqueda(const fichas::CodigoRelacionado& r)
{
    auto* nombre = new QLabel(this);
    nombre->setObjectName(QStringLiteral("etiNombre_%1").arg(r.indice));
    nombre->setFrameShape(QFrame::StyledPanel);
    nombre->setMinimumWidth(200);
    nombres_[r.indice] = nombre;
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("btnBuscar_%1").arg(r.indice));
    b->setText(QStringLiteral("..."));
    b->setToolTip(r.ayudaBoton);
    // Clicking the button leaves the focus in the code box, so the box's lost-focus handling does
    // not run before the look-up.
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, [this, i = r.indice] { btnBuscar_Click(i); });
    // The offset tells the buttons of one field apart: field 7 has its look-up at 1007, Abrir at
    // 2007 and Editar at 3007. Field numbers must stay below 1000 or the keys would collide.
    botonesCampo_[1000 + r.indice] = b;
    // Made stopped: bdCampo_GotFocus starts it and bdCampo_LostFocus stops it. It repeats, so
    // while the box has the focus the hint returns within a quarter of a second if another message
    // replaces it. bdCampo_LostFocus takes a timer for granted on each related code, so none may
    // go without one.
    auto* t = new QTimer(this);
    t->setObjectName(QStringLiteral("timerBuscar_%1").arg(r.indice));
    t->setInterval(250);
    connect(t, &QTimer::timeout, this, [this, i = r.indice] {
        // Looked up again by number at each tick, so the lambda keeps no reference to the
        // descriptor's entry.
        if (const fichas::CodigoRelacionado* actual = relacionado(i))
            mostrarPista(actual->pista);
    });
    temporizadores_[r.indice] = t;
}

// The picture box and, beside the box of its file, the buttons that choose and edit the file.
void FichaBase::crearImagen()
{
    const fichas::DescriptorFicha& d = controlador_.descriptor();
    imagen = new QLabel(this);
    imagen->setObjectName(d.controlImagen);
    imagen->setToolTip(d.ayudaImagen);
    imagen->setFrameShape(QFrame::StyledPanel);
    imagen->setAlignment(Qt::AlignCenter);
    imagen->setMinimumSize(120, 120);
    // The picture is drawn at its own size and not stretched to the label.
    imagen->setScaledContents(false);
    const auto botonImagen = [this, &d](const char* nombre, QStyle::StandardPixmap icono, const char* ayuda,
                                        void (FichaBase::*accion)()) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nombre)).arg(d.campoImagen));
        b->setIcon(style()->standardIcon(icono));
        b->setToolTip(QString::fromUtf8(ayuda));
        // Unlike the look-up button, these take the focus: ordenFoco places them right after the
        // box of the picture's file.
        b->setFocusPolicy(Qt::StrongFocus);
        connect(b, &QToolButton::clicked, this, accion);
        return b;
    };
    botonesCampo_[2000 + d.campoImagen] =
        botonImagen("btnAbrir", QStyle::SP_DirOpenIcon, "Busca un archivo de imagen", &FichaBase::btnAbrir_Click);
    botonesCampo_[3000 + d.campoImagen] = botonImagen("btnEditar", QStyle::SP_FileDialogDetailedView,
                                                      "Edita el archivo de imagen", &FichaBase::btnEditar_Click);
}

// Without tabs, any number gives the single body. With three tabs, 0 to 2 give their page, while
// -1 or 3 gives superior_.
QWidget* FichaBase::pagina(int pestana) const
{
    if (!tabFichero)
        return cuerpo_;
    if (pestana >= 0 && pestana < tabFichero->count())
        return tabFichero->widget(pestana);
    return superior_;
}

// Passing the page as parent installs the grid as its layout and hands over ownership, so the page
// must not have a layout yet.
QGridLayout* FichaBase::rejilla(QWidget* pagina)
{
    auto* g = new QGridLayout(pagina);
    g->setContentsMargins(8, 8, 8, 8);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(5);
    return g;
}

// The label takes one column and the box the next ones: column 0 with ancho 3 puts the label in 0
// and the box across 1 to 3. The field must exist in the descriptor.
void FichaBase::colocar(QGridLayout* g, int fila, int columna, int indice, int ancho)
{
    g->addWidget(etiCampo(indice), fila, columna);
    g->addWidget(bdCampo(indice), fila, columna + 1, 1, ancho);
}

// Adding the box to the row makes the row its parent, so callers place the returned widget and not
// the box. Buttons the field lacks are skipped, and the name label, if there is one, takes the
// spare width.
QWidget* FichaBase::filaConBotones(int indice)
{
    auto* fila = new QWidget(this);
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(3);
    h->addWidget(bdCampo(indice));
    for (int clave : {1000 + indice, 2000 + indice, 3000 + indice})
        if (auto it = botonesCampo_.find(clave); it != botonesCampo_.end())
            h->addWidget(it->second);
    if (QLabel* n = etiNombre(indice))
        h->addWidget(n, 1);
    return fila;
}

// Keeps the order given. A number without a box leaves a null in the list, which the focus code
// would then use as a widget, so pass only fields of the descriptor.
QList<QWidget*> FichaBase::cajas(std::initializer_list<int> indices) const
{
    QList<QWidget*> lista;
    for (int i : indices)
        lista.append(bdCampo(i));
    return lista;
}

// Keeps just the pointer; the control's parent is not changed.
void FichaBase::agregarExtra(QWidget* control)
{
    extras_.append(control);
}

// Null means the field has no box. The search uses find so that asking for an unknown number adds
// no entry to the map.
QWidget* FichaBase::bdCampo(int indice) const
{
    const auto it = cajas_.find(indice);
    return it == cajas_.end() ? nullptr : it->second;
}

QLabel* FichaBase::etiCampo(int indice) const
{
    const auto it = etiquetas_.find(indice);
    return it == etiquetas_.end() ? nullptr : it->second;
}

QLabel* FichaBase::etiNombre(int indice) const
{
    const auto it = nombres_.find(indice);
    return it == nombres_.end() ? nullptr : it->second;
}

// An unknown name gives null.
QComboBox* FichaBase::selector(const QString& nombre) const
{
    return selectores_.value(nombre);
}

QCheckBox* FichaBase::casilla(const QString& nombre) const
{
    return casillas_.value(nombre);
}

// Compares addresses, so buttons and other controls that are not boxes give -1; ordenFoco and
// mover rely on that to tell them apart.
int FichaBase::indiceDe(const QObject* w) const
{
    for (const auto& [i, c] : cajas_)
        if (c == w)
            return i;
    return -1;
}

// Null marks a field that holds no code of another table, which is how the focus and look-up
// handlers test for one. The pointer leads into the descriptor's own list and is not the caller's
// to delete.
const fichas::CodigoRelacionado* FichaBase::relacionado(int indice) const
{
    for (const fichas::CodigoRelacionado& r : controlador_.descriptor().relacionados)
        if (r.indice == indice)
            return &r;
    return nullptr;
}

// On -1, mover finds the page by asking which tab contains the control.
int FichaBase::pestanaDe(int indice) const
{
    if (const fichas::CampoFicha* c = controlador_.descriptor().campo(indice))
        return c->pestana;
    return -1;
}
