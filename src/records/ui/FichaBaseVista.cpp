#include "records/ui/FichaBase.h"

#include "common/BusquedaControles.h"
#include "common/EdicionEnCurso.h"
#include "common/RutinasVentana.h"
#include "common/TextoControl.h"
#include "platform/print/Imagen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

// The window as its controller sees it (VistaFicha): the values of the controls, what is enabled, the page
// shown, the focus and the closing that the controller asks for.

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

void FichaBase::comprobarCodigo(const fichas::CodigoRelacionado& r)
{
    ValidarCodigo(bdCampo(r.indice), etiNombre(r.indice), r.tabla, r.campoNombre);
}

int FichaBase::campoActivo() const
{
    return indiceDe(focusWidget());
}

// The leave step of a control of the window's own that registered one (a grid with its cell editor); the boxes'
// steps are the controller's, which runs them after this one.
bool FichaBase::confirmarEdicion()
{
    return edicion::ConfirmarEdicion(this);
}

void FichaBase::cerrar()
{
    // after the operation that asked has returned: the controller may still be on the call stack
    QTimer::singleShot(0, this, &FichaBase::cerrarAhora);
}

void FichaBase::procesarEventos()
{
    QCoreApplication::processEvents();
}
