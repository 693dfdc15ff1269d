#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class EditorCeldas;
class RejillaGuardada;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class QToolBar;

// "Teléfonos": a phone book of twelve tabs, each for two or three initial letters, each with its own grid of up to 50
// entries (name, phone number, e-mail address) edited through the cell editor's one box `txtEdit`. All twelve grids
// are filled when the window opens, and a tab is read afresh each time it is shown. When the user leaves a tab and,
// for the tab shown, when the window closes, the entries the clerk changed since the tab was shown are saved, in one
// transaction, each only while it is still stored as it was shown: an entry another copy of the program changed
// meanwhile keeps the other's, and the clerk is told what of theirs was not written. A save that fails is reported
// and the tab stays shown with what was typed. Ctrl+B searches an entry and shows its tab, F5 reads the shown tab
// again, Ctrl+S closes the window.
class frmTelefonos : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPestanas = 12;

    explicit frmTelefonos(QWidget* parent = nullptr);
    ~frmTelefonos() override;

    // Saves the entries the clerk changed in the tab (RejillaGuardada::guardar) and puts the tab as then stored in
    // its grid; the entries not written because another copy changed them are named in a message. True when saved; a
    // failure is reported and nothing of the tab changes.
    bool guarda_personales(int16_t pestana);
    // Puts the stored entries of the tab in its grid, read whole first; an entry the clerk typed since the tab was
    // shown keeps its text where no entry is stored in its row. A reading that fails (the file busy) raises ErrorJurn
    // and leaves the grid as it was.
    void muestra_personales(int16_t pestana);
    void inicio_personales();
    void texto_registro();
    void muestra_todas();
    void buscar_telefono();
    void salir();

    // Whether the clerk changed an entry of the tab since it was shown.
    bool cambiada(int pestana) const;
    EditorCeldas& editor() { return *editor_; }

    QToolBar* toolFichero = nullptr;
    QTabWidget* tabFichero = nullptr;
    std::array<QTableWidget*, kPestanas> gridTelefonos{};
    QLineEdit* txtEdit = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();
    void tabFichero_Click(int anterior);

    EditorCeldas* editor_ = nullptr;
    QString tabla_;
    std::array<std::unique_ptr<RejillaGuardada>, kPestanas> pestanas_;
    int mostrada_ = 0;
    bool cargada_ = false;
};
