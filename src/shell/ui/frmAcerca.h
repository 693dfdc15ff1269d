#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about box: the program's title, version, file name, description and the supplier's contact lines.
class frmAcerca : public QDialog
{
    Q_OBJECT
public:
    explicit frmAcerca(QWidget* parent = nullptr);

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;
};
