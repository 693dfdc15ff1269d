/*
 * Opens the list, then highlights its first entry without changing the box's own choice.
 */
#include "records/ui/ListaDesplegable.h"

#include <QAbstractItemView>

void ListaDesplegable::showPopup()
{
    QComboBox::showPopup();
    if (currentIndex() < 0 && count() > 0)
        view()->setCurrentIndex(model()->index(0, modelColumn(), rootModelIndex()));
}
