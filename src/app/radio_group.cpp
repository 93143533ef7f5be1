// Radio group helpers: selection by index with an empty state.
#include "app/radio_group.h"

#include <QAbstractButton>
#include <QButtonGroup>

// Reads and sets a radio group's choice by button id, with -1 for none. Clearing must switch
// exclusivity off, and SetRadioIndex leaves it off; the connection made by KeepRadioExclusive
// turns it back on at the next check.
int RadioIndex(const QButtonGroup* group) {
    for (QAbstractButton* button : group->buttons())
        if (button->isChecked())
            return group->id(button);
    return -1;
}

void SetRadioIndex(QButtonGroup* group, int index) {
    QAbstractButton* target = group->button(index);
    if (target) {
        // Exclusivity comes first so that checking the target unchecks the previous choice.
        group->setExclusive(true);
        target->setChecked(true);
        return;
    }
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
}

void KeepRadioExclusive(QButtonGroup* group) {
    QObject::connect(group, &QButtonGroup::idToggled, group, [group](int, bool checked) {
        if (checked)
            group->setExclusive(true);
    });
}
