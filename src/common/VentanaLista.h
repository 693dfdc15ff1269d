#pragma once

#include "common/DatosLista.h"
#include "common/ModeloLista.h"
#include "platform/print/Fuente.h"
#include "platform/ui/Dialogos.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QKeyEvent;
class QProgressBar;
class QToolButton;
class QTreeView;

// What the list windows share (the cash close, the listings and the sales and purchase history): a list in
// report view over a ModeloLista, its printer list, its keys, its font, its printing and text export, its sort
// by a click on a column header, the window's size and place, and closing itself when its load failed.
//
// How a window uses it: it builds its own controls in its constructor and places the base's controls
// (lvListados, pbListados, comImpresora, btnPropiedades) in its layouts; it gives its load (Form_Load, which
// raises ErrorJurn on a failure), its activation and its fill (Llenar, F5), and may change what F8 and F9 print
// and which lists take the chosen font. Work that must not be interrupted (a fill, a close, a report that lets
// the event loop run) holds an Ocupada for its length.
//
//     class frmEjemplo : public VentanaLista
//     {
//         void Form_Load() override { LlenarImpresoras(); }
//         void Llenar() override { Ocupada o(*this); modeloLista()->ponerFilas(...); }
//     };
//
// Load, the first time the window is shown: Form_Load, then the width becomes the screen's width less 200
// twips and the height the screen's height less 1900 twips, and the window is centred in the main window
// (CentrarFormulario); the hourglass pointer goes. A failure shows the common error message and the window
// closes itself at its first activation. Every activation of a loaded window runs Form_Activate.
//
// Keys, seen before the window's controls: F5 Llenar, F8 ImprimirListado, F9 ImprimirSeleccion (whatever
// Shift, Ctrl or Alt is held), Ctrl+S closes the window, Ctrl+F does nothing; Enter moves to the next control
// and Esc to the previous one (TeclaNavegacion), except that Enter presses a focused push or tool button and
// Enter on the list runs IntroEnLista. While the window is busy, every key is swallowed, its buttons are
// disabled and it does not close.
class VentanaLista : public QWidget
{
    Q_OBJECT

public:
    ~VentanaLista() override;

    ModeloLista* modeloLista() const { return modelo_; }
    QTreeView* lista() const { return lvListados; }
    bool cargada() const { return cargado_; }
    bool ocupada() const { return ocupada_ > 0; }

    // Work during which nothing else of the window runs: its buttons and combo boxes are disabled (and
    // enabled again after), its keys swallowed and its closing refused. Nested ones count as one. When it ends
    // the focus goes back to the control that had it, unless the work chose another one (dejarFocoEn).
    class Ocupada
    {
    public:
        explicit Ocupada(VentanaLista& v);
        ~Ocupada();
        Ocupada(const Ocupada&) = delete;
        Ocupada& operator=(const Ocupada&) = delete;

        // The control that takes the focus when the work ends (a fill leaves it in the list). Setting the focus
        // while the work runs would not do: the control the work started from gets it back at the end.
        void dejarFocoEn(QWidget* control);

    private:
        VentanaLista& v_;
    };

protected:
    explicit VentanaLista(QWidget* padre = nullptr);

    // --- the window's own steps ------------------------------------------------------------------------------
    virtual void Form_Load() = 0;
    virtual void Form_Activate() {}
    virtual void Llenar() = 0;
    // F8: every row of the list, titled with the window's caption, page header, no heading or closing lines.
    virtual void ImprimirListado();
    // F9: the same with the selected rows only.
    virtual void ImprimirSeleccion();
    // The lists that take the font chosen by CambiarFuente.
    virtual QList<QTreeView*> listasConFuente() const { return {lvListados}; }
    // Enter on the list; by default it moves to the next control as elsewhere.
    virtual void IntroEnLista();

    // --- for the windows -----------------------------------------------------------------------------------
    // The printer list: each installed printer as its device name, " en " and its port, in the system's order;
    // the current printer shown (the first one when none is current) and btnPropiedades enabled; without
    // printers the list stays empty and the button disabled.
    void LlenarImpresoras();
    // The font chooser preset with the list's font and text colour; the choice, or the preset when cancelled,
    // goes to every list of listasConFuente; the list gets the focus.
    void CambiarFuente();
    static void PonerFuenteLista(QTreeView* lista, const dlg::FuenteElegida& fuente);
    static dlg::FuenteElegida FuenteDeLista(const QTreeView* lista);
    // The save chooser "Listado en Fichero" for text files, proposing `propuesto`; a chosen file gets the list
    // (ExportarListaTexto, the window's caption as title, closing line `pie`). The current folder is the
    // program folder again afterwards, whatever the user did.
    void GuardarListadoFichero(const QString& propuesto, const QString& pie = QString());
    // The list as printing and the export read it.
    DatosLista datosLista() const;
    // The list's font as its texts are measured: its family, its size (9 points when it has none), bold and
    // underline, never italic.
    print::Fuente FuenteMedida() const;
    // The width in twips that a text takes in the list's font: 567 twips a centimetre, plus kMargenAnchoCm.
    double AnchoTexto(const QString& texto) const;
    // Widens every column to the widest of its caption and the non-empty texts of its rows.
    void AjustarAnchos();
    // Shows the progress bar at `porcentaje` (0 to 100) and paints it at once, without the event loop.
    void Progreso(int porcentaje);
    void OcultarProgreso();
    // Closes the window, with its frame inside the main window.
    void cerrar();

    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    // The mouse over the window clears the main window's status hint.
    void mouseMoveEvent(QMouseEvent* evento) override;

    QTreeView* lvListados = nullptr;
    QProgressBar* pbListados = nullptr;
    QComboBox* comImpresora = nullptr;
    QToolButton* btnPropiedades = nullptr;

private:
    void activar();
    void ajustarTamano();
    void aplicarAnchos();
    bool teclaVentana(QKeyEvent* k, QWidget* foco);
    void comImpresora_Click(int indice);
    void btnPropiedades_Click();
    void lvListados_ColumnClick(int columna);
    void desactivar();
    void reactivar();

    ModeloLista* modelo_ = nullptr;
    bool mostrada_ = false;
    bool cargado_ = false;
    bool activa_ = false; // activated and not left since
    int ocupada_ = 0;
    QList<QPointer<QObject>> desactivados_;
    QPointer<QWidget> focoAntes_;
    QPointer<QWidget> focoDespues_;
};
