#pragma once

#include <QDate>
#include <QWidget>

#include <memory>

class EditorCeldas;
class RejillaGuardada;
class QCalendarWidget;
class QLineEdit;
class QTableWidget;
class QToolBar;

// "Agenda": a month calendar `mvAgenda` chooses the day and the grid `gridAgenda` shows it as 35 half-hour slots
// from "7:00" to "24:00", each with its description, edited through the cell editor's box `txtEdit`. A day is read
// afresh each time it is shown. When the user moves to another day and when the window closes, the slots the clerk
// changed since the day was shown are saved, in one transaction, each only while it is still stored as it was shown:
// a slot another copy of the program changed meanwhile keeps the other's, and the clerk is told what of theirs was
// not written. A save that fails is reported and the grid stays, on its day. The toolbar prints the day shown, opens
// the help and closes the window (Ctrl+S closes it too).
class frmUtiAgenda : public QWidget
{
    Q_OBJECT
public:
    explicit frmUtiAgenda(QWidget* parent = nullptr);
    ~frmUtiAgenda() override;

    void salir();
    // Saves the slots the clerk changed in the day shown, `fecha` (RejillaGuardada::guardar), and shows the day as
    // then stored; the slots not written because another copy changed them are named in a message. True when
    // saved; a failure is reported and nothing of the day changes.
    bool guarda_dia(const QDate& fecha);
    // Shows the stored rows of the day: read whole, then the grid filled. A reading that fails (the file busy) raises
    // ErrorJurn and leaves the grid as it was.
    void muestra_dia(const QDate& fecha);
    void inicio_rejilla();

    QDate diaMostrado() const { return fecha_; }
    // Whether the clerk changed a slot since the day was shown.
    bool cambiado() const;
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
    std::unique_ptr<RejillaGuardada> dia_;
    bool cargada_ = false;
};
