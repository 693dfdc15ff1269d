#pragma once

#include <QDate>
#include <QWidget>

class EditorCeldas;
class QCalendarWidget;
class QLineEdit;
class QTableWidget;
class QToolBar;

// "Agenda": a month calendar `mvAgenda` chooses the day and the grid `gridAgenda` shows it as 35 half-hour slots
// from "7:00" to "24:00", each with its description, edited through the cell editor's box `txtEdit`. The day shown
// is saved as a whole, in one transaction, when the user moves to another day and when the window closes, and only
// when its grid changed since it was shown; a save that fails is reported and the grid stays, on its day. The toolbar
// prints the day shown, opens the help and closes the window (Ctrl+S closes it too).
class frmUtiAgenda : public QWidget
{
    Q_OBJECT
public:
    explicit frmUtiAgenda(QWidget* parent = nullptr);
    ~frmUtiAgenda() override;

    void salir();
    // Deletes every stored row of the day.
    void borra_dia(const QDate& fecha);
    // Writes the grid as the stored rows of the day (the day's rows replaced whole): true when written; a failure is
    // reported and nothing of the day changes.
    bool guarda_dia(const QDate& fecha);
    // Shows the stored rows of the day: read whole, then the grid emptied and filled. A reading that fails (the file
    // busy) raises ErrorJurn and leaves the grid as it was.
    void muestra_dia(const QDate& fecha);
    // The 35 slot labels into column 0, column 1 emptied.
    void inicio_entradas();
    void inicio_rejilla();

    QDate diaMostrado() const { return fecha_; }
    bool cambiado() const { return cambiado_; }
    EditorCeldas& editor() { return *editor_; }

    QToolBar* toolFichero = nullptr;
    QCalendarWidget* mvAgenda = nullptr;
    QTableWidget* gridAgenda = nullptr;
    QLineEdit* txtEdit = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();
    void mvAgenda_SelChange();
    void imprimir();

    EditorCeldas* editor_ = nullptr;
    QDate fecha_;
    bool cambiado_ = false;
    bool cargada_ = false;
};
