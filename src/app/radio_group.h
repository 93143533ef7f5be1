// Radio groups with a "no selection" state: a QButtonGroup whose buttons
// carry the item indexes as ids. While nothing is checked the group is not
// exclusive (Qt cannot uncheck the last button of an exclusive group).
#pragma once

class QButtonGroup;

/// Index of the checked item, -1 when none.
int RadioIndex(const QButtonGroup* group);
/// Checks item `index`; an index the group does not have clears the selection.
/// Checking a new item emits idToggled, as a user's choice does.
void SetRadioIndex(QButtonGroup* group, int index);
/// Makes the group exclusive again as soon as one of its items is checked.
/// Call once, before any handler is connected to the group.
void KeepRadioExclusive(QButtonGroup* group);
