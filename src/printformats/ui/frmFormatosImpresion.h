#pragma once

#include "printformats/ModeloFormato.h"
#include "records/ui/FichaBase.h"

#include <array>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class RejillaFormato;

// The print-format designer: a record window over "Formatos Impresion Documentos" (the controller with the
// designer's descriptor, formatos/DisenadorFormatos.h) whose three pages hold the grids of the header, detail and
// footer elements, with the row buttons and the floating editors (txtEdit and the lists comCampo, comFuente,
// comAlineacion, comSiNo, comColor) laid over the current cell. The window forwards keys, clicks and focus to the
// format model and draws what it holds; the "duplicar" button runs the designer's own duplicate.
class frmFormatosImpresion : public FichaBase
{
    Q_OBJECT
public:
    explicit frmFormatosImpresion(QWidget* parent = nullptr);
    ~frmFormatosImpresion() override;

    formatos::ModeloFormato& modelo() { return *modelo_; }
    RejillaFormato* rejillaDe(int seccion) const { return rejillas_[size_t(seccion)]; }
    QLineEdit* txtEdit() const { return txtEdit_; }
    QComboBox* lista(formatos::Editor e) const { return listas_[size_t(e)]; }

    // VistaFicha
    bool confirmarEdicion() override;
    void limpiarExtras(bool todo) override;
    void ponerImagen(const QString& ruta) override;
    void registroMostrado() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    QWidget* focoDePestana(int pestana) const override;

private:
    frmFormatosImpresion(std::shared_ptr<formatos::ModeloFormato> modelo, QWidget* parent);
    void construirCabecera();
    void construirPagina(int seccion);
    void construirEditores();
    void construirOrden();
    void refrescar();
    void colocarEditores();
    void hacer(RejillaFormato* rejilla, formatos::Foco foco);
    bool teclaEditor(QWidget* editor, QKeyEvent* k);
    bool nuevaLineaActiva() const;
    void nuevaLinea(int seccion, bool marcar);
    void eliminarLinea(int seccion);
    void pasoLongitud(int paso);
    formatos::Editor editorDe(const QObject* objeto) const;

    std::shared_ptr<formatos::ModeloFormato> modelo_;
    std::array<RejillaFormato*, formatos::kSecciones> rejillas_{};
    std::array<QPushButton*, formatos::kSecciones> botonesNuevo_{};
    std::array<QComboBox*, formatos::kListas> listas_{};
    QLineEdit* txtEdit_ = nullptr;
    bool colocando_ = false;
};
