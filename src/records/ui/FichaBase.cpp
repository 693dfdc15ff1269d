#include "records/ui/FichaBase.h"

#include "common/BusquedaControles.h"
#include "common/FiltroTeclas.h"
#include "common/IconosBarra.h"
#include "common/RutinasVentana.h"
#include "common/TextoControl.h"
#include "common/modRutinasAPI.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/os/Escritorio.h"
#include "platform/print/Imagen.h"
#include "platform/ui/Dialogos.h"
#include "printing/FormatosTickets.h"
#include "records/Fichas.h"
#include "records/TextosFicha.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using fichas::ControladorFicha;

namespace {

constexpr int16_t kEnter = 13;
constexpr int16_t kEsc = 27;

const QString kFiltroImagen = QStringLiteral("Archivos de imagen (*.bmp;*.gif;*.jpg)|*.bmp;*.gif;*.jpg");

void enviarTab(QWidget* destino)
{
    QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(destino, &pulsada);
}

} // namespace

FichaBase::FichaBase(fichas::DescriptorFicha descriptor, QWidget* parent)
    : QWidget(parent), controlador_(std::move(descriptor), *this, preguntas_)
{
    const fichas::DescriptorFicha& d = controlador_.descriptor();
    setWindowTitle(d.titulo);
    setProperty("ContextoAyuda", d.contextoAyuda);
    setMouseTracking(true);
    construirBarra();
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 2, 6, 6);
    capa->setSpacing(4);
    capa->addWidget(toolFichero);
    cuerpo_ = new QWidget(this);
    cuerpo_->setObjectName(QStringLiteral("cuerpo"));
    cuerpo_->setMouseTracking(true);
    capa->addWidget(cuerpo_, 1);
    if (!d.pestanas.isEmpty()) {
        tabFichero = new QTabWidget(this);
        tabFichero->setObjectName(QStringLiteral("tabFichero"));
        for (const QString& p : d.pestanas) {
            auto* w = new QWidget;
            w->setMouseTracking(true);
            tabFichero->addTab(w, p);
        }
        connect(tabFichero, &QTabWidget::currentChanged, this, &FichaBase::tabFichero_Click);
        superior_ = new QWidget(cuerpo_);
        superior_->setMouseTracking(true);
        auto* v = new QVBoxLayout(cuerpo_);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(4);
        v->addWidget(superior_);
        v->addWidget(tabFichero, 1);
    }
    installEventFilter(this);
    construirCampos();
}

FichaBase::~FichaBase()
{
    cerrada_ = true;
    for (auto& [i, t] : temporizadores_)
        t->stop();
}

// ---- building

QAction* FichaBase::boton(const QString& clave, const QString& ayuda, const QIcon& icono, std::function<void()> accion)
{
    QAction* a = toolFichero->addAction(icono, QString());
    a->setObjectName(clave);
    a->setData(clave);
    a->setToolTip(ayuda);
    connect(a, &QAction::triggered, this, [accion = std::move(accion)] { accion(); });
    return a;
}

void FichaBase::construirBarra()
{
    toolFichero = new QToolBar(this);
    toolFichero->setObjectName(QStringLiteral("toolFichero"));
    toolFichero->setIconSize(QSize(22, 22));
    toolFichero->setMouseTracking(true);
    const fichas::DescriptorFicha& d = controlador_.descriptor();
    ControladorFicha* c = &controlador_;
    struct Boton
    {
        const char* clave;
        const char* ayuda;
        std::function<void()> accion;
    };
    const QList<Boton> conocidos = {
        {"guardar", "Guardar (Ctrl+G)", [c] { c->guardar_registro(); }},
        {"cancelar", "Cancelar (Ctrl+C)", [c] { c->cancelar_edicion(); }},
        {"añadir", "Añadir (Ctrl+D)", [c] { c->nuevo_registro(); }},
        {"eliminar", "Eliminar (Ctrl+M)", [c] { c->eliminar_registro(); }},
        {"primero", "Primero (Ctrl+Mayus+flecha izq.)", [c] { c->ir_primero(); }},
        {"anterior", "Anterior (Ctrl+flecha izq.)", [c] { c->ir_anterior(); }},
        {"siguiente", "Siguiente (Ctrl+flecha der.)", [c] { c->ir_siguiente(); }},
        {"ultimo", "Ultimo (Ctrl+Mayus+flecha der.)", [c] { c->ir_ultimo(); }},
        {"actualizar", "Actualizar (Ctrl+Z)", [c] { c->actualizar(); }},
        {"buscar", "Buscar (Ctrl+B)", [c] { c->buscar(); }},
        {"orden codigo", "Orden por %1 (Ctrl+O)", [c] { c->orden_codigo(); }},
        {"orden nombre", "Orden por %1 (Ctrl+R)", [c] { c->orden_nombre(); }},
        {"imprimir", "Imprimir (Ctrl+I)", [this] { imprimirPrimero(); }},
        {"ayuda", "Ayuda (F1)", [this] { os::AyudaContexto(controlador_.descriptor().contextoAyuda); }},
        {"salir", "Salir (Ctrl+S)", [c] { c->salir(); }},
    };
    const QStringList claves = d.barra.isEmpty() ? fichas::BarraEstandar() : d.barra;
    for (const QString& clave : claves) {
        if (clave.isEmpty()) {
            toolFichero->addSeparator();
            continue;
        }
        const bool conocida = std::any_of(conocidos.begin(), conocidos.end(),
                                          [&clave](const Boton& b) { return clave == QString::fromUtf8(b.clave); });
        if (!conocida) {
            // a command of the window's own, which the window connects
            QAction* a = boton(clave, QString(), IconoBarra(clave), [] {});
            a->setToolTip(ayudaBoton(a));
            continue;
        }
        for (const Boton& b : conocidos) {
            if (clave != QString::fromUtf8(b.clave))
                continue;
            QAction* a = boton(clave, QString(), IconoBarra(clave), b.accion);
            a->setProperty("ayudaPredeterminada", QString::fromUtf8(b.ayuda));
            a->setToolTip(ayudaBoton(a));
            if (clave == QLatin1String("orden codigo"))
                ordenCodigo_ = a;
            else if (clave == QLatin1String("orden nombre"))
                ordenNombre_ = a;
            else if (clave == QLatin1String("imprimir")) {
                menuImprimir_ = new QMenu(this);
                menuImprimir_->setObjectName(QStringLiteral("menuImprimir"));
                a->setMenu(menuImprimir_);
                if (auto* t = qobject_cast<QToolButton*>(toolFichero->widgetForAction(a)))
                    t->setPopupMode(QToolButton::MenuButtonPopup);
                connect(menuImprimir_, &QMenu::triggered, this, [c](QAction* item) {
                    if (item->menu() == nullptr)
                        c->imprimir_registro(item->text());
                });
            }
        }
    }
    if (ordenCodigo_ && ordenNombre_) {
        auto* grupo = new QActionGroup(this);
        grupo->setExclusive(true);
        for (QAction* a : {ordenCodigo_, ordenNombre_}) {
            a->setCheckable(true);
            grupo->addAction(a);
        }
        ordenCodigo_->setChecked(true);
    }
    for (QAction* a : toolFichero->actions())
        if (QWidget* b = toolFichero->widgetForAction(a))
            b->setMouseTracking(true);
}

bool FichaBase::tieneBoton(const char* clave) const
{
    return toolFichero->findChild<QAction*>(QString::fromUtf8(clave)) != nullptr;
}

void FichaBase::cargarFormatos()
{
    if (!menuImprimir_)
        return;
    menuImprimir_->clear();
    for (const QString& formato : tpv::FormatosImpresion(controlador_.descriptor().textos[0]))
        menuImprimir_->addAction(formato);
}

QStringList FichaBase::formatosImpresion() const
{
    QStringList lista;
    if (menuImprimir_)
        for (const QAction* a : menuImprimir_->actions())
            lista << a->text();
    return lista;
}

void FichaBase::imprimirPrimero()
{
    const QStringList formatos = formatosImpresion();
    controlador_.imprimir_registro(formatos.isEmpty() ? QString() : formatos.first());
}

void FichaBase::configurar(fichas::DescriptorFicha descriptor)
{
    controlador_.configurar(std::move(descriptor));
    const fichas::DescriptorFicha& d = controlador_.descriptor();
    setWindowTitle(d.titulo);
    setProperty("ContextoAyuda", d.contextoAyuda);
    for (auto& [i, caja] : cajas_) {
        const fichas::CampoFicha* c = d.campo(i);
        caja->setHidden(c == nullptr);
        etiquetas_[i]->setHidden(c == nullptr);
        if (!c)
            continue;
        etiquetas_[i]->setText(c->titulo);
        if (auto* l = qobject_cast<QLineEdit*>(caja); l && c->limite > 0)
            l->setMaxLength(c->limite);
    }
    for (const fichas::CodigoRelacionado& r : d.relacionados)
        if (auto it = botonesCampo_.find(1000 + r.indice); it != botonesCampo_.end())
            it->second->setToolTip(r.ayudaBoton);
    for (QAction* a : toolFichero->actions())
        if (!a->isSeparator())
            a->setToolTip(ayudaBoton(a));
}

QString FichaBase::ayudaBoton(const QAction* boton) const
{
    const fichas::DescriptorFicha& d = controlador_.descriptor();
    const QString clave = boton->objectName();
    if (d.ayudas.contains(clave))
        return d.ayudas.value(clave);
    const QString ayuda = boton->property("ayudaPredeterminada").toString();
    if (clave == QLatin1String("orden codigo"))
        return ayuda.arg(d.ordenCodigo);
    if (clave == QLatin1String("orden nombre"))
        return ayuda.arg(d.ordenNombre);
    return ayuda;
}

void FichaBase::mostrarPista(const QString& texto)
{
    MensajeEstado(texto);
}

void FichaBase::crearCaja(const fichas::CampoFicha& c)
{
    const fichas::DescriptorFicha& d = controlador_.descriptor();
    auto* eti = new QLabel(c.titulo, this);
    eti->setObjectName(QStringLiteral("etiCampo_%1").arg(c.etiqueta >= 0 ? c.etiqueta : c.indice));
    eti->setMouseTracking(true);
    etiquetas_[c.indice] = eti;
    QWidget* caja = nullptr;
    if (c.limite == 0) {
        auto* t = new QPlainTextEdit(this);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        t->setTabChangesFocus(true);
        connect(t, &QPlainTextEdit::textChanged, this, [this, i = c.indice] { controlador_.cambio(i); });
        caja = t;
    } else {
        auto* l = new QLineEdit(this);
        l->setMaxLength(c.limite);
        if (c.derecha)
            l->setAlignment(Qt::AlignRight);
        connect(l, &QLineEdit::textChanged, this, [this, i = c.indice] { controlador_.cambio(i); });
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
    if (c.indice == d.campoCorreo || c.indice == d.campoWeb) {
        QPalette p = caja->palette();
        p.setColor(QPalette::Text, QColor(0, 0, 0xc0));
        caja->setPalette(p);
        caja->setCursor(Qt::PointingHandCursor);
    }
    cajas_[c.indice] = caja;
    orden_.append(caja);
}

void FichaBase::construirCampos()
{
    const fichas::DescriptorFicha& d = controlador_.descriptor();
    for (const fichas::CampoFicha& c : d.campos)
        crearCaja(c);
    for (const fichas::SelectorFicha& s : d.selectores) {
        auto* eti = new QLabel(s.titulo, this);
        eti->setObjectName(QStringLiteral("eti") + s.control);
        auto* combo = new QComboBox(this);
        combo->setObjectName(s.control);
        combo->addItems(s.entradas);
        combo->setCurrentIndex(s.predeterminada);
        eti->setBuddy(combo);
        // a choice of the user marks the record modified; what the controller selects does not
        connect(combo, &QComboBox::activated, this, [this] { controlador_.cambio(); });
        selectores_.insert(s.control, combo);
    }
    for (const fichas::CasillaFicha& k : d.casillas) {
        auto* casilla = new QCheckBox(k.titulo, this);
        casilla->setObjectName(k.control);
        casilla->setMouseTracking(true);
        // a click of the user marks the record modified; what the controller checks does not
        connect(casilla, &QCheckBox::clicked, this, [this] { controlador_.cambio(); });
        casillas_.insert(k.control, casilla);
    }
    for (const fichas::CodigoRelacionado& r : d.relacionados) {
        auto* nombre = new QLabel(this);
        nombre->setObjectName(QStringLiteral("etiNombre_%1").arg(r.indice));
        nombre->setFrameShape(QFrame::StyledPanel);
        nombre->setMinimumWidth(200);
        nombres_[r.indice] = nombre;
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("btnBuscar_%1").arg(r.indice));
        b->setText(QStringLiteral("..."));
        b->setToolTip(r.ayudaBoton);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, i = r.indice] { btnBuscar_Click(i); });
        botonesCampo_[1000 + r.indice] = b;
        auto* t = new QTimer(this);
        t->setObjectName(QStringLiteral("timerBuscar_%1").arg(r.indice));
        t->setInterval(250);
        connect(t, &QTimer::timeout, this, [this, i = r.indice] {
            if (const fichas::CodigoRelacionado* actual = relacionado(i))
                mostrarPista(actual->pista);
        });
        temporizadores_[r.indice] = t;
    }
    if (d.campoImagen >= 0) {
        imagen = new QLabel(this);
        imagen->setObjectName(d.controlImagen);
        imagen->setToolTip(d.ayudaImagen);
        imagen->setFrameShape(QFrame::StyledPanel);
        imagen->setAlignment(Qt::AlignCenter);
        imagen->setMinimumSize(120, 120);
        imagen->setScaledContents(false);
        auto* abrir = new QToolButton(this);
        abrir->setObjectName(QStringLiteral("btnAbrir_%1").arg(d.campoImagen));
        abrir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        abrir->setToolTip(QStringLiteral("Busca un archivo de imagen"));
        abrir->setFocusPolicy(Qt::NoFocus);
        connect(abrir, &QToolButton::clicked, this, &FichaBase::btnAbrir_Click);
        botonesCampo_[2000 + d.campoImagen] = abrir;
        auto* editar = new QToolButton(this);
        editar->setObjectName(QStringLiteral("btnEditar_%1").arg(d.campoImagen));
        editar->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        editar->setToolTip(QStringLiteral("Edita el archivo de imagen"));
        editar->setFocusPolicy(Qt::NoFocus);
        connect(editar, &QToolButton::clicked, this, &FichaBase::btnEditar_Click);
        botonesCampo_[3000 + d.campoImagen] = editar;
    }
    if (d.cuenta.iban >= 0) {
        cmdCalculoIban = new QPushButton(QStringLiteral("Calcular IBAN"), this);
        cmdCalculoIban->setObjectName(QStringLiteral("cmdCalculoIban"));
        connect(cmdCalculoIban, &QPushButton::clicked, this, [this] { fichas::CalcularIBAN(controlador_); });
        extras_.append(cmdCalculoIban);
    }
}

QWidget* FichaBase::pagina(int pestana) const
{
    if (!tabFichero)
        return cuerpo_;
    if (pestana >= 0 && pestana < tabFichero->count())
        return tabFichero->widget(pestana);
    return superior_;
}

QGridLayout* FichaBase::rejilla(QWidget* pagina)
{
    auto* g = new QGridLayout(pagina);
    g->setContentsMargins(8, 8, 8, 8);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(5);
    return g;
}

void FichaBase::colocar(QGridLayout* g, int fila, int columna, int indice, int ancho)
{
    g->addWidget(etiCampo(indice), fila, columna);
    g->addWidget(bdCampo(indice), fila, columna + 1, 1, ancho);
}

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

void FichaBase::ordenFoco(const QList<QWidget*>& orden)
{
    orden_ = orden;
    for (int k = 0; k + 1 < orden_.size(); ++k)
        QWidget::setTabOrder(orden_[k], orden_[k + 1]);
}

QList<QWidget*> FichaBase::cajas(std::initializer_list<int> indices) const
{
    QList<QWidget*> lista;
    for (int i : indices)
        lista.append(bdCampo(i));
    return lista;
}

void FichaBase::agregarExtra(QWidget* control)
{
    extras_.append(control);
}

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

QComboBox* FichaBase::selector(const QString& nombre) const
{
    return selectores_.value(nombre);
}

QCheckBox* FichaBase::casilla(const QString& nombre) const
{
    return casillas_.value(nombre);
}

// ---- the view of the controller

QString FichaBase::texto(int indice) const
{
    return TextoDe(bdCampo(indice));
}

void FichaBase::ponerTexto(int indice, const QString& texto)
{
    PonerTexto(bdCampo(indice), texto);
}

QString FichaBase::titulo(int indice) const
{
    const QLabel* e = etiCampo(indice);
    return e ? e->text() : QString();
}

void FichaBase::ponerNombre(int indice, const QString& texto)
{
    if (QLabel* n = etiNombre(indice))
        n->setText(texto);
}

int FichaBase::seleccion(const QString& nombre) const
{
    const QComboBox* c = selector(nombre);
    return c ? c->currentIndex() : -1;
}

void FichaBase::ponerSeleccion(const QString& nombre, int entrada)
{
    if (QComboBox* c = selector(nombre))
        c->setCurrentIndex(entrada);
}

bool FichaBase::marcada(const QString& nombre) const
{
    const QCheckBox* c = casilla(nombre);
    return c && c->isChecked();
}

void FichaBase::ponerMarca(const QString& nombre, bool marcada)
{
    if (QCheckBox* c = casilla(nombre))
        c->setChecked(marcada);
}

void FichaBase::habilitarCampo(int indice, bool habilitado)
{
    if (QWidget* c = bdCampo(indice))
        c->setEnabled(habilitado);
}

void FichaBase::habilitarControl(const QString& nombre, bool habilitado)
{
    if (auto* w = findChild<QWidget*>(nombre))
        w->setEnabled(habilitado);
}

void FichaBase::habilitarControles(bool habilitados)
{
    for (QAction* a : toolFichero->actions())
        a->setEnabled(habilitados);
    for (auto& [i, c] : cajas_)
        c->setEnabled(habilitados);
    for (auto& [i, n] : nombres_)
        n->setEnabled(habilitados);
    for (auto& [i, b] : botonesCampo_)
        b->setEnabled(habilitados);
    for (QComboBox* c : selectores_)
        c->setEnabled(habilitados);
    for (QCheckBox* c : casillas_)
        c->setEnabled(habilitados);
    if (imagen)
        imagen->setEnabled(habilitados);
    for (QWidget* w : extras_)
        w->setEnabled(habilitados);
}

void FichaBase::estadoBotones(int grupo, bool habilitados)
{
    EstadoBotones(toolFichero, int16_t(grupo), habilitados);
}

void FichaBase::limpiarExtras(bool) {}

void FichaBase::ponerImagen(const QString& ruta)
{
    if (!imagen)
        return;
    if (ruta.isEmpty()) {
        imagen->clear();
        return;
    }
    const QImage img = print::CargarImagen(ruta);
    const QSize caja = imagen->contentsRect().size().expandedTo(QSize(60, 60));
    imagen->setPixmap(QPixmap::fromImage(img.scaled(caja, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

int FichaBase::pestanaDe(int indice) const
{
    if (const fichas::CampoFicha* c = controlador_.descriptor().campo(indice))
        return c->pestana;
    return -1;
}

void FichaBase::enfocar(int indice)
{
    QWidget* c = bdCampo(indice);
    if (!c)
        return;
    const int p = pestanaDe(indice);
    if (p >= 0)
        mostrarPestana(p);
    c->setFocus(Qt::OtherFocusReason);
}

void FichaBase::enfocarPestanas()
{
    if (tabFichero)
        tabFichero->setFocus(Qt::OtherFocusReason);
}

void FichaBase::mostrarPestana(int pestana)
{
    if (!tabFichero || tabFichero->currentIndex() == pestana)
        return;
    // the focus leaves a page about to be hidden for the tab control, so that hiding it moves the focus nowhere
    if (QWidget* foco = QApplication::focusWidget(); foco && tabFichero->currentWidget()->isAncestorOf(foco))
        tabFichero->setFocus(Qt::OtherFocusReason);
    formularioCargado_ = false;
    tabFichero->setCurrentIndex(pestana);
    formularioCargado_ = true;
}

void FichaBase::habilitarPestana(int pestana, bool habilitada)
{
    if (tabFichero && pestana < tabFichero->count())
        tabFichero->setTabEnabled(pestana, habilitada);
}

bool FichaBase::ordenCodigoPulsado() const
{
    return !ordenCodigo_ || ordenCodigo_->isChecked();
}

void FichaBase::pulsarOrden(bool porCodigo)
{
    if (QAction* a = porCodigo ? ordenCodigo_ : ordenNombre_)
        a->setChecked(true);
}

void FichaBase::cerrar()
{
    // after the operation that asked has returned: the controller may still be on the call stack
    QTimer::singleShot(0, this, &FichaBase::cerrarAhora);
}

void FichaBase::cerrarAhora()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void FichaBase::procesarEventos()
{
    QCoreApplication::processEvents();
}

// ---- load, activation and closing

void FichaBase::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (cargada_)
        return;
    cargada_ = true;
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    CentrarFormulario(this, true);
    controlador_.cargar();
    cargarFormatos();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        if (QMdiArea* area = sub->mdiArea())
            connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* activa) {
                if (activa == sub && !activacionPendiente_)
                    Form_Activate();
            });
    activacionPendiente_ = true;
    QTimer::singleShot(0, this, [this] {
        activacionPendiente_ = false;
        Form_Activate();
    });
}

void FichaBase::Form_Activate()
{
    if (!cerrada_)
        controlador_.activar();
}

void FichaBase::closeEvent(QCloseEvent* e)
{
    if (!controlador_.puedeCerrar()) {
        e->ignore();
        return;
    }
    cerrada_ = true;
    for (auto& [i, t] : temporizadores_)
        t->stop();
    MensajeEstado();
    controlador_.cerrado();
    e->accept();
}

// ---- tabs and focus

QWidget* FichaBase::focoDePestana(int pestana) const
{
    const fichas::DescriptorFicha& d = controlador_.descriptor();
    return pestana >= 0 && pestana < d.primerCampo.size() ? bdCampo(d.primerCampo[pestana]) : nullptr;
}

void FichaBase::tabFichero_Click(int pestana)
{
    if (formularioCargado_) {
        QWidget* c = focoDePestana(pestana);
        if (c && c->isEnabled())
            c->setFocus(Qt::OtherFocusReason);
    }
    formularioCargado_ = true;
}

void FichaBase::mover(QWidget* desde, bool siguiente)
{
    const auto n = orden_.size();
    auto k = orden_.indexOf(desde);
    for (qsizetype paso = 0; paso < n; ++paso) {
        k = (k + (siguiente ? 1 : -1) + n) % n;
        QWidget* w = orden_[k];
        if (!w->isEnabled() || w->isHidden())
            continue;
        const int p = pestanaDe(indiceDe(w));
        if (tabFichero && p < 0) {
            // a control of a page that is not a box: the page it stands on
            for (int t = 0; t < tabFichero->count(); ++t)
                if (tabFichero->widget(t)->isAncestorOf(w))
                    mostrarPestana(t);
        } else if (p >= 0) {
            mostrarPestana(p);
        }
        w->setFocus(siguiente ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

bool FichaBase::focusNextPrevChild(bool siguiente)
{
    QWidget* actual = QApplication::focusWidget();
    if (actual && orden_.contains(actual)) {
        mover(actual, siguiente);
        return true;
    }
    return QWidget::focusNextPrevChild(siguiente);
}

int FichaBase::indiceDe(const QObject* w) const
{
    for (const auto& [i, c] : cajas_)
        if (c == w)
            return i;
    return -1;
}

const fichas::CodigoRelacionado* FichaBase::relacionado(int indice) const
{
    for (const fichas::CodigoRelacionado& r : controlador_.descriptor().relacionados)
        if (r.indice == indice)
            return &r;
    return nullptr;
}

void FichaBase::bdCampo_GotFocus(int indice)
{
    SeleccionarTexto(bdCampo(indice));
    if (auto it = temporizadores_.find(indice); it != temporizadores_.end())
        it->second->start();
    const QString tag = bdCampo(indice)->property("Tag").toString();
    if (tag == QLatin1String("PRIMERO1"))
        mostrarPestana(1);
    else if (tag == QLatin1String("PRIMERO2"))
        mostrarPestana(2);
}

void FichaBase::bdCampo_LostFocus(int indice)
{
    if (const fichas::CodigoRelacionado* r = relacionado(indice)) {
        ValidarCodigo(bdCampo(indice), etiNombre(indice), r->tabla, r->campoNombre);
        temporizadores_[indice]->stop();
        MensajeEstado();
    }
    controlador_.campo_perdio_foco(indice);
}

void FichaBase::btnBuscar_Click(int indice)
{
    const fichas::CodigoRelacionado* r = relacionado(indice);
    if (!r || !bdCampo(indice)->isEnabled())
        return;
    try {
        Buscar(bdCampo(indice), etiNombre(indice), r->tabla, r->campo1, r->campo2, true, QString());
    } catch (const ErrorJurn& e) {
        preguntas_.error(e);
    }
}

// ---- the picture and the links

namespace {

// Puts the current folder back to the program folder, which the file chooser or the desktop may have changed.
struct VolverACarpetaPrograma
{
    ~VolverACarpetaPrograma()
    {
        if (!gCarpetaPrograma.isEmpty())
            QDir::setCurrent(gCarpetaPrograma);
    }
};

} // namespace

void FichaBase::btnAbrir_Click()
{
    const int i = controlador_.descriptor().campoImagen;
    VolverACarpetaPrograma volver;
    const QString elegido = dlg::AbrirFichero(QStringLiteral("Abrir imagen"), kFiltroImagen, texto(i));
    if (elegido.isEmpty())
        return;
    ponerTexto(i, elegido);
    enfocar(i);
    enviarTab(bdCampo(i)); // leaving the box shows the picture
}

void FichaBase::btnEditar_Click()
{
    VolverACarpetaPrograma volver;
    AbrirConShell(texto(controlador_.descriptor().campoImagen), QStringLiteral("open"));
}

void FichaBase::bdCampo_DblClick(int indice)
{
    const fichas::DescriptorFicha& d = controlador_.descriptor();
    if (indice >= 0 && indice == d.campoCorreo)
        AbrirConShell(QStringLiteral("mailto:") + texto(indice), QStringLiteral("open"));
    else if (indice >= 0 && indice == d.campoWeb)
        AbrirConShell(texto(indice), QStringLiteral("open"));
}

// ---- keys and hints

std::function<void()> FichaBase::atajo(int tecla, Qt::KeyboardModifiers modificadores)
{
    ControladorFicha* c = &controlador_;
    const Qt::KeyboardModifiers m = modificadores & ~Qt::KeypadModifier;
    if (m == Qt::ControlModifier) {
        switch (tecla) {
        case Qt::Key_G:
            return [c] { c->guardar_registro(); };
        case Qt::Key_C:
            return [c] { c->cancelar_edicion(); };
        case Qt::Key_D:
            return [c] { c->nuevo_registro(); };
        case Qt::Key_M:
            return [c] { c->eliminar_registro(); };
        case Qt::Key_Left:
            return [c] { c->ir_anterior(); };
        case Qt::Key_Right:
            return [c] { c->ir_siguiente(); };
        case Qt::Key_B:
            return [c] { c->buscar(); };
        case Qt::Key_O:
            return [this, c] {
                pulsarOrden(true);
                c->orden_codigo();
            };
        case Qt::Key_R:
            return [this, c] {
                pulsarOrden(false);
                c->orden_nombre();
            };
        case Qt::Key_S:
            return [c] { c->salir(); };
        case Qt::Key_I:
            if (!tieneBoton("imprimir"))
                return {};
            return [this] { imprimirPrimero(); };
        case Qt::Key_Z:
            if (!tieneBoton("actualizar"))
                return {};
            return [c] { c->actualizar(); };
        default:
            return {};
        }
    }
    if (m == Qt::NoModifier && c->descriptor().teclasFuncion) {
        switch (tecla) {
        case Qt::Key_F2:
            return [c] { c->nuevo_registro(); };
        case Qt::Key_F3:
            return [c] { c->buscar(); };
        case Qt::Key_F7:
            return [c] { c->eliminar_registro(); };
        case Qt::Key_F8:
            return [c] { c->salir(); };
        case Qt::Key_F9:
            return [c] { c->guardar_registro(); };
        case Qt::Key_F10:
            return [c] { c->cancelar_edicion(); };
        case Qt::Key_PageUp:
            return [c] { c->ir_anterior(); };
        case Qt::Key_PageDown:
            return [c] { c->ir_siguiente(); };
        default:
            break;
        }
    }
    if (m == (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (tecla == Qt::Key_Left)
            return [c] { c->ir_primero(); };
        if (tecla == Qt::Key_Right)
            return [c] { c->ir_ultimo(); };
    }
    return {};
}

bool FichaBase::teclaEnter(QWidget* w)
{
    if (IntroEnBoton(w))
        return true;
    const int i = indiceDe(w);
    if (i < 0) {
        TeclaNavegacion(kEnter);
        return true;
    }
    ControladorFicha& c = controlador_;
    // a new line in a box of several lines that holds text, unless a quick creation is being entered
    if (qobject_cast<QPlainTextEdit*>(w) && !texto(i).isEmpty() && !c.EnAltaRapida())
        return false;
    if (i == c.descriptor().ultimo) {
        QPointer<FichaBase> yo(this);
        if (c.enter_en_ultimo() && yo && !c.EnAltaRapida()) {
            mostrarPestana(0);
            tabFichero_Click(0);
        }
        return true;
    }
    TeclaNavegacion(kEnter);
    return true;
}

bool FichaBase::teclaEsc(QWidget* w)
{
    const int i = indiceDe(w);
    ControladorFicha& c = controlador_;
    if (i == 0 || (i >= 0 && i == c.descriptor().campoNombre && !c.Anadiendo())) {
        c.cancelar_edicion();
        return true;
    }
    const fichas::DescriptorFicha& d = c.descriptor();
    const QString tag = w->property("Tag").toString();
    const int actual = tabFichero ? tabFichero->currentIndex() : 0;
    if (tag == QLatin1String("PRIMERO2") && actual != 1 && d.ultimoCampo.size() > 1) {
        mostrarPestana(1);
        bdCampo(d.ultimoCampo[1])->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    if (tag == QLatin1String("PRIMERO1") && actual > 0 && !d.ultimoCampo.isEmpty()) {
        mostrarPestana(0);
        bdCampo(d.ultimoCampo[0])->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    TeclaNavegacion(kEsc);
    return true;
}

void FichaBase::toolFichero_MouseMove(QWidget* w, const QPoint& pos)
{
    const int x = w == toolFichero ? pos.x() : w->mapTo(toolFichero, pos).x();
    const int posicion = BotonBajoRaton(toolFichero, float(x));
    const QList<QAction*> acciones = toolFichero->actions();
    const QString clave = posicion > 0 ? acciones[posicion - 1]->objectName() : QString();
    const fichas::DescriptorFicha& d = controlador_.descriptor();
    if (clave == QLatin1String("orden codigo") || clave == QLatin1String("orden nombre"))
        mostrarPista(QStringLiteral("Orden por %1.")
                         .arg(clave == QLatin1String("orden codigo") ? d.ordenCodigo : d.ordenNombre));
    else
        mostrarPista(fichas::PistaBoton(d.textos, clave));
}

bool FichaBase::eventFilter(QObject* objeto, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w || cerrada_ || (w != this && !isAncestorOf(w)))
        return QWidget::eventFilter(objeto, e);
    switch (e->type()) {
    case QEvent::ShortcutOverride: {
        // the window's Ctrl keys come before the shortcuts of the main window and of the boxes (copy, undo),
        // with Shift or Alt held as well
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->modifiers() & Qt::ControlModifier) && atajo(k->key(), Qt::ControlModifier)) {
            e->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (const auto accion = atajo(k->key(), k->modifiers())) {
            accion();
            return true;
        }
        if (k->key() == Qt::Key_F4) {
            const int i = indiceDe(objeto);
            if (relacionado(i))
                btnBuscar_Click(i);
            break; // the key itself goes on
        }
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            break;
        if (qobject_cast<QComboBox*>(objeto) && static_cast<QComboBox*>(objeto)->view()->isVisible())
            break;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            return teclaEnter(w);
        if (k->key() == Qt::Key_Escape)
            return teclaEsc(w);
        break;
    }
    case QEvent::FocusIn: {
        const int i = indiceDe(objeto);
        if (i >= 0)
            bdCampo_GotFocus(i);
        break;
    }
    case QEvent::FocusOut: {
        const auto razon = static_cast<QFocusEvent*>(e)->reason();
        const int i = indiceDe(objeto);
        if (i >= 0 && razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
            bdCampo_LostFocus(i);
        break;
    }
    case QEvent::MouseButtonDblClick: {
        if (imagen && objeto == imagen) {
            btnEditar_Click();
            return true;
        }
        bdCampo_DblClick(indiceDe(objeto));
        break;
    }
    case QEvent::MouseMove: {
        // a move over the toolbar writes the hint of its button; the same move, passed on to the window, and every
        // other move over the window clear it
        auto* m = static_cast<QMouseEvent*>(e);
        if (w == toolFichero || w->parentWidget() == toolFichero) {
            toolFichero_MouseMove(w, m->position().toPoint());
            posicionPista_ = m->globalPosition();
        } else if (m->globalPosition() != posicionPista_) {
            mostrarPista(QString());
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(objeto, e);
}
