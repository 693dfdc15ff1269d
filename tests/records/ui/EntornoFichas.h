#pragma once

#include "common/RegistroVentanas.h"
#include "common/modVariablesPublicas.h"
#include "platform/os/Escritorio.h"
#include "platform/print/Printers.h"
#include "platform/print/RecordingPrinter.h"
#include "records/ui/FichaBase.h"
#include "records/ui/VentanasFichas.h"
#include "shell/ui/frmJURN.h"
#include "support/EmpresaPrueba.h"
#include "support/EntornoPrincipal.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

// The record windows inside the real main window, on a test company: registered as at start-up, opened by
// class name, the dialogs answered from the queue and the desktop recorded.
class EntornoFichas : public EntornoPrincipal
{
protected:
    void RegistrarVentanas() override { RegistrarVentanasFichas(); }

    // The search dialog answers at once with this row (BuscarFalso, below), counted from none.
    static void BuscarDevuelve(const QString& resultado1, const QString& resultado2);

    // What the user types into box `indice` of `f` in place of its text, then leaves it with Tab.
    static void TeclearYSalir(FichaBase* f, int indice, const QString& texto)
    {
        f->enfocar(indice);
        qobject_cast<QLineEdit*>(f->bdCampo(indice))->selectAll();
        QTest::keyClicks(f->bdCampo(indice), texto);
        Tecla(f->bdCampo(indice), Qt::Key_Tab);
    }

    // Whether a line box shows the whole of its text: its width within the part of the box the text is drawn in,
    // inside the frame, the text margins and the two pixels the box keeps on each side.
    static bool MuestraEntero(QWidget* caja)
    {
        auto* l = qobject_cast<QLineEdit*>(caja);
        if (!l)
            return false;
        QStyleOptionFrame o;
        o.initFrom(l);
        o.rect = l->rect();
        o.lineWidth = l->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, l);
        const QRect r = l->style()->subElementRect(QStyle::SE_LineEditContents, &o, l) - l->textMargins();
        return l->fontMetrics().horizontalAdvance(l->text()) <= r.width() - 2 * 2;
    }

    // Opens a window of the class as its menu command does and lets it load and activate.
    template <typename Ventana> Ventana* Abrir(const char* clase, const QVariantMap& miembros = {})
    {
        QWidget* w = ventanas::Abrir(QString::fromLatin1(clase), miembros);
        Procesar();
        return qobject_cast<Ventana*>(w);
    }
};

// A search dialog that answers at once with the row it was given, and counts how often it was opened.
class BuscarFalso : public QDialog
{
public:
    BuscarFalso()
    {
        setProperty("Eleccion", true);
        setProperty("Resultado1", resultado1());
        setProperty("Resultado2", resultado2());
        // the window under it is active again once it has closed, as the desktop makes it after a real choice
        QPointer<QWidget> anterior = QApplication::activeWindow();
        QTimer::singleShot(0, this, [this, anterior] {
            ++abiertos();
            accept();
            if (anterior)
                anterior->activateWindow();
        });
    }
    static int& abiertos()
    {
        static int n = 0;
        return n;
    }
    static QString& resultado1()
    {
        static QString r;
        return r;
    }
    static QString& resultado2()
    {
        static QString r;
        return r;
    }
};

inline void EntornoFichas::BuscarDevuelve(const QString& resultado1, const QString& resultado2)
{
    ventanas::Registrar(QStringLiteral("frmBuscar"), [] { return new BuscarFalso; });
    BuscarFalso::abiertos() = 0;
    BuscarFalso::resultado1() = resultado1;
    BuscarFalso::resultado2() = resultado2;
}
