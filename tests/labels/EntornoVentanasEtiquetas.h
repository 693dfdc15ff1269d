#pragma once

#include "EmpresaEtiquetas.h"

#include "common/RegistroVentanas.h"
#include "common/modVariablesPublicas.h"
#include "labels/ui/VentanaEtiquetas.h"
#include "labels/ui/VentanasEtiquetas.h"
#include "platform/ui/Respuestas.h"
#include "shell/ui/frmJURN.h"
#include "support/PrincipalPrueba.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>

// The access keys that two visible captions of `ventana` share (buttons, captions, frames), as "B: a | b".
inline QStringList TeclasRepetidas(QWidget* ventana)
{
    std::map<QChar, QStringList> porTecla;
    const auto anotar = [&](const QString& texto) {
        for (qsizetype i = texto.indexOf(u'&'); i >= 0 && i + 1 < texto.size(); i = texto.indexOf(u'&', i + 2)) {
            if (texto[i + 1] != u'&') {
                porTecla[texto[i + 1].toUpper()].append(texto);
                return;
            }
        }
    };
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(ventana))
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            anotar(b->text());
        else if (auto* l = qobject_cast<QLabel*>(w))
            anotar(l->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            anotar(g->title());
    }
    QStringList repetidas;
    for (const auto& [tecla, textos] : porTecla)
        if (textos.size() > 1)
            repetidas.append(QString(tecla) + ": " + textos.join(" | "));
    return repetidas;
}

// A search dialog that chooses the row it was given at once, and keeps what it was asked.
class BuscarEtiquetas : public QDialog
{
public:
    BuscarEtiquetas()
    {
        setProperty("Eleccion", true);
        setProperty("Resultado1", eleccion().first);
        setProperty("Resultado2", eleccion().second);
        // the window under it is active again once it has closed, as the desktop makes it after a real choice
        QPointer<QWidget> anterior = QApplication::activeWindow();
        QTimer::singleShot(0, this, [this, anterior] {
            pedido() = QStringList{property("tabla").toString(), property("Campo1").toString(),
                                   property("Campo2").toString(), property("Actualiza").toBool() ? "Si" : "No"};
            accept();
            if (anterior)
                anterior->activateWindow();
        });
    }
    static std::pair<QString, QString>& eleccion()
    {
        static std::pair<QString, QString> e;
        return e;
    }
    // The table, the two fields and whether every record was to be listed at once, of the last search.
    static QStringList& pedido()
    {
        static QStringList p;
        return p;
    }
};

// The label windows inside the real main window, registered as at start-up, on a company with recording printers.
class EntornoVentanasEtiquetas : public EmpresaEtiquetas
{
protected:
    void SetUp() override
    {
        EmpresaEtiquetas::SetUp();
        entorno_ = std::make_unique<PrincipalPrueba>(
            empresa.carpeta(),
            [] {
                RegistrarVentanasEtiquetas();
                ventanas::Registrar("frmBuscar", [] { return new BuscarEtiquetas; });
            },
            OpcionesPrincipal{.impresoras = Impresoras()});
        grabacion = entorno_->grabacion;
        principal = entorno_->principal.get();
    }
    void TearDown() override
    {
        principal = nullptr;
        entorno_.reset();
        EmpresaEtiquetas::TearDown();
    }
    static void Procesar() { PrincipalPrueba::Procesar(); }
    // A label window opened as its menu command opens it, loaded and active.
    VentanaEtiquetas* abrir(const char* clase, const QVariantMap& miembros)
    {
        ventana = qobject_cast<VentanaEtiquetas*>(ventanas::Abrir(QString::fromLatin1(clase), miembros));
        Procesar();
        EXPECT_NE(ventana, nullptr);
        return ventana;
    }
    template <class T = QWidget> T* control(const QString& nombre) const
    {
        T* c = ventana->findChild<T*>(nombre);
        EXPECT_NE(c, nullptr) << nombre.toStdString();
        return c;
    }
    QLineEdit* caja(int i) const { return control<QLineEdit>(QStringLiteral("bdCampo_%1").arg(i)); }
    QLabel* etiqueta(int i) const { return control<QLabel>(QStringLiteral("etiCampo_%1").arg(i)); }
    QLabel* nombre(int i) const { return control<QLabel>(QStringLiteral("etiNombre_%1").arg(i)); }
    QPushButton* boton(const char* n) const { return control<QPushButton>(QString::fromLatin1(n)); }
    QString pista() const
    {
        auto* panel = principal->findChild<QLabel*>(QStringLiteral("PanelMensaje_1"));
        return panel ? panel->text() : principal->statusBar()->currentMessage();
    }
    // Types into a box as the clerk does: it gets the focus, its text is replaced, and the focus moves on.
    void teclear(int i, const QString& texto, int siguiente = -1) const
    {
        caja(i)->setFocus();
        caja(i)->selectAll();
        QTest::keyClicks(caja(i), texto);
        if (siguiente >= 0)
            caja(siguiente)->setFocus();
    }
    // The name of the control that has the focus.
    static QString foco()
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("(nadie)");
    }
    void cerrar()
    {
        if (ventana)
            ventana->btnSalir_Click();
        Procesar();
    }

    frmJURN* principal = nullptr;
    QPointer<VentanaEtiquetas> ventana;

private:
    std::unique_ptr<PrincipalPrueba> entorno_;
};
