#include "records/ui/FichaBase.h"

#include "common/FiltroTeclas.h"
#include "common/RutinasVentana.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <utility>

// The focus across the pages: the order in which Tab, Enter and Esc move, the page a move or a tab shows, and what
// a box does when it takes or leaves the focus.

void FichaBase::ordenFoco(const QList<QWidget*>& orden)
{
    // the picture buttons follow the box of the picture's file
    orden_.clear();
    for (QWidget* w : orden) {
        orden_.append(w);
        const int i = indiceDe(w);
        for (int clave : {2000 + i, 3000 + i})
            if (auto it = botonesCampo_.find(clave); i >= 0 && it != botonesCampo_.end())
                orden_.append(it->second);
    }
    for (int k = 0; k + 1 < orden_.size(); ++k)
        QWidget::setTabOrder(orden_[k], orden_[k + 1]);
}

QWidget* FichaBase::focoDePestana(int pestana) const
{
    const fichas::DescriptorFicha& d = controlador_.descriptor();
    return pestana >= 0 && pestana < d.primerCampo.size() ? bdCampo(d.primerCampo[pestana]) : nullptr;
}

void FichaBase::irAPestana(int pestana)
{
    if (pestana < 0 || !tabFichero->isTabEnabled(pestana))
        return;
    mostrarPestana(pestana);
    QWidget* c = focoDePestana(pestana);
    if (c && c->isEnabled())
        c->setFocus(Qt::ShortcutFocusReason);
    else
        tabFichero->setFocus(Qt::ShortcutFocusReason);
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

void FichaBase::mover(QWidget* desde, bool siguiente, bool saltarBotones)
{
    const auto n = orden_.size();
    auto k = orden_.indexOf(desde);
    for (qsizetype paso = 0; paso < n; ++paso) {
        k = (k + (siguiente ? 1 : -1) + n) % n;
        QWidget* w = orden_[k];
        if (!w->isEnabled() || w->isHidden() ||
            (saltarBotones && qobject_cast<QAbstractButton*>(w) && !qobject_cast<QCheckBox*>(w)))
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
    const bool saltarBotones = std::exchange(navegandoConEnter_, false);
    QWidget* actual = QApplication::focusWidget();
    // The page that holds the focus is being hidden by a change of tab (its access key, a click): the focus must
    // not move on through the hidden page's order, which would bring that page back under the new header. The
    // tab change itself then puts the focus on the new page's first control. A control of a page already hidden
    // that was given the focus moves on as any other.
    if (actual && tabFichero && !actual->isVisible() && tabFichero->currentWidget()->isAncestorOf(actual)) {
        tabFichero->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (actual && orden_.contains(actual)) {
        mover(actual, siguiente, saltarBotones);
        return true;
    }
    return QWidget::focusNextPrevChild(siguiente);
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
    if (relacionado(indice)) {
        temporizadores_[indice]->stop();
        MensajeEstado();
    }
    controlador_.campo_perdio_foco(indice);
}
