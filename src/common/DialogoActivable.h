#pragma once

#include <QDialog>

class QEvent;
class QShowEvent;

// A dialog with the two moments of the program's windows: its load, once, when it is first shown, and its
// activation, after the load (once the show has run) and every time it becomes the active window again.
class DialogoActivable : public QDialog
{
    Q_OBJECT
public:
    explicit DialogoActivable(QWidget* parent = nullptr);

protected:
    virtual void Form_Load() = 0;
    virtual void Form_Activate() = 0;

    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    bool cargado_ = false;
    bool activacionPendiente_ = false;
};
