#pragma once

#include "documents/TipoDocumento.h"

#include <QEvent>
#include <QWidget>

#include <functional>
#include <map>
#include <span>

class QAction;
class QFocusEvent;
class QGridLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolBar;

// What the windows that prepare a document header share: the editors of documents with lines (VentanaLineas)
// and the invoicing of delivery notes (conversion/ui/VentanaFacturarAlbaranes). The record toolbar, the header
// fields by their `bdCampo` index with their captions, the code rows of the party and the payment method with
// their searches and hints, the value labels of the totals; the loading when first shown, the activation of
// the window (or of its frame inside the main window) and the closing.
//
// A window builds its controls in its own constructor and gives the steps below: its load, its activation,
// its fields and captions, its commands.
class VentanaCabecera : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString NombreDocumento MEMBER NombreDocumento)

public:
    // A button of the record toolbar: key (which gives its icon) and tool tip; an empty key is a separator.
    struct Boton
    {
        const char* clave;
        const char* consejo;
    };

    QString NombreDocumento;

    ~VentanaCabecera() override;

    // A value label of the totals (etiImportes(indice)): right-aligned, sunken, on a light grey background.
    static QLabel* etiquetaImporte(QWidget* padre, int indice);

protected:
    VentanaCabecera(documentos::Lado lado, QWidget* padre);

    // --- the window's own steps ------------------------------------------------------------------------------
    // The load, when the window is first shown; sets carga_correcta.
    virtual void Form_Load() = 0;
    // Every activation of a window that loaded (the first showing is the first one).
    virtual void Form_Activate() = 0;
    // Whether the close box may close the window: it closes without a question unless the window asks.
    virtual bool puedeCerrar() { return true; }
    virtual QWidget* campo(int indice, int longitud, QWidget* padre) = 0;
    virtual QLabel* etiqueta(int indice, QWidget* padre) = 0;
    virtual void btnBuscar_Click(int indice) = 0;
    // "Clientes" / "Proveedores": the table of the party field, once the window has loaded.
    virtual QString tablaTercero() const = 0;
    // Runs a command of the toolbar by its key; the status hint of its button.
    virtual void ejecutar(const QString& clave) = 0;
    virtual QString pistaBoton(const QString& clave) const = 0;

    // --- for the windows -----------------------------------------------------------------------------------
    // The toolbar toolFichero with `botones` (botones_ by key): a button runs ejecutar and writes pistaBoton
    // while the pointer is over it.
    void construirBarra(std::span<const Boton> botones);
    // Caption, code field, search button and name label of field 4 or 8, in row `fila` of `g` from column 0;
    // the name label stretches to the last column.
    void filaCodigo(QGridLayout* g, int fila, int indice, QWidget* padre);
    // The delivery address and telephone (fields 11 to 15 and 17) from row 0 of `g`; gives the next row.
    int camposEnvio(QGridLayout* g, QWidget* padre);
    // The timer timerBuscar(indice) that writes the search hint `texto` while field `indice` has the focus.
    void pistaBuscar(int indice, const QString& texto);
    // Enables or disables the toolbar buttons, the header fields, their name labels and search buttons.
    void habilitarCabecera(bool si);
    // The header fields and name labels from the window's rules, a field written only when its text changed.
    // A notes box holds the property "volcando" while it is written.
    void ponerCabecera(const std::function<QString(int)>& campo, const std::function<QString(int)>& nombre);
    // The search dialog of code field 4 (the party) or 8 (the payment method); nothing for another field.
    void buscarCodigo(int indice);
    // The check of code field 4 or 8 when it is left: the name label shows the name of the typed code.
    void validarCodigo(int indice);
    // Closes the window, with its frame inside the main window.
    void cerrar();
    // A focus change of the user inside the window, not the window's own activation or a popup's.
    static bool CambioPropio(const QFocusEvent* e);
    // The status hint over the toolbar, for the window's event filter: the pointer entering or moving over a
    // part of it that is no button (a separator, the empty end) clears the hint, and so does leaving it; a
    // button writes its own. True when `evento` on `w` was such a move.
    bool pistaBarra(QWidget* w, QEvent::Type evento) const;

    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

    documentos::Lado lado_;
    bool carga_correcta = false;
    bool cerrando_ = false;
    int anchoNombre_ = 220; // the least width of the name labels

    QToolBar* toolFichero = nullptr;
    std::map<QString, QAction*> botones_;
    std::map<int, QWidget*> bdCampo;
    std::map<int, QLabel*> etiCampo;
    std::map<int, QLabel*> etiNombre;
    std::map<int, QPushButton*> btnBuscar;
    std::map<int, QLabel*> etiImportes;
    std::map<int, QTimer*> timerBuscar;
    QTabWidget* tabFichero = nullptr;

private:
    // Form_Activate, or the closing of a window whose load failed.
    void activar();

    bool cargado_ = false;
};
