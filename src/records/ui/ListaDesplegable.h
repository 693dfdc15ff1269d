#pragma once

#include <QComboBox>

// A drop-down list of the record windows whose open list always has an entry under the keys: the one chosen, or the
// first, highlighted, when the box shows none (a stored value the list lacks). Otherwise the list opens with nothing
// highlighted while its view holds the first entry as current, and the first arrow key, or Enter, acts from that
// entry unseen.
class ListaDesplegable : public QComboBox
{
    Q_OBJECT
public:
    explicit ListaDesplegable(QWidget* parent = nullptr) : QComboBox(parent) {}

    void showPopup() override;
};
