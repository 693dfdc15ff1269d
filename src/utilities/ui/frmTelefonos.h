#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

class EditorCeldas;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class QToolBar;

// "Teléfonos": a phone book of twelve tabs, each for two or three initial letters, each with its own grid of up to 50
// entries (name, phone number, e-mail address) edited through the cell editor's one box `txtEdit`. All twelve grids
// are filled when the window opens; a tab is saved as a whole, in one transaction, when the user leaves it and, for
// the tab shown, when the window closes, and only when its grid changed since it was shown; a save that fails is
// reported and the tab stays shown with what was typed. Ctrl+B searches an entry and shows its tab, F5 reads the shown
// tab again, Ctrl+S closes the window.
class frmTelefonos : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPestanas = 12;

    explicit frmTelefonos(QWidget* parent = nullptr);
    ~frmTelefonos() override;

    // Deletes every stored entry of the tab.
    void borra_personales(int16_t pestana);
    // Writes the tab's grid as its stored entries (the tab's rows replaced whole): true when written; a failure is
    // reported and nothing of the tab changes.
    bool guarda_personales(int16_t pestana);
    // Puts the stored entries of the tab over its grid, read whole first: a reading that fails (the file busy)
    // raises ErrorJurn and leaves the grid as it was.
    void muestra_personales(int16_t pestana);
    void inicio_personales();
    void texto_registro();
    void muestra_todas();
    void buscar_telefono();
    void salir();

    bool cambiada(int pestana) const { return cambiadas_[size_t(pestana)]; }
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
    std::array<bool, kPestanas> cambiadas_{};
    int mostrada_ = 0;
    bool cargada_ = false;
};
