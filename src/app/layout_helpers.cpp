// The control builders of TForm1's pages.
#include "app/layout_helpers.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "app/radio_group.h"

namespace layout {

namespace {
// Makes the pages' controls with a uniform look and hands them back as raw pointers. Most are
// created without a parent, so the caller has to place them in a layout or page that will own
// them. The larger builders rest on the smaller ones: SwatchGroup calls SwatchRow, which calls
// Caption. Nothing here reacts to the user's input beyond what the widgets do themselves; callers
// connect signals through the pointers or object names.
const char* const kPlayMode = "способ воспроизведения";
const char* const kPlayModes[] = {"1 раз", "пока не выключат", "выкл. при движении мыши"};
const char* const kExportButton = "CSV…";
const char* const kExportHint = "сохранить данные графика в файл CSV";
const char* const kExportMonth = "сохранить месяц…";
const char* const kExportAll = "сохранить все месяцы…";
} // namespace

QLabel* Caption(const char* text, QWidget* buddy) {
    auto* label = new QLabel(ToQt(text));
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QLabel* NameLabel(const char* name) {
    auto* label = Named(name, new QLabel);
    // The default format guesses, so a name such as <b>lan</b> would lose its tags and turn bold.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* Button(const char* name, const char* text, const char* hint) {
    auto* button = Named(name, new QPushButton(ToQt(text)));
    if (hint)
        button->setToolTip(ToQt(hint));
    return button;
}

QCheckBox* Check(const char* name, const char* text, const char* hint) {
    auto* box = Named(name, new QCheckBox(ToQt(text)));
    if (hint)
        box->setToolTip(ToQt(hint));
    return box;
}

QSlider* Slider(const char* name, int min, int max, int value, int tick) {
    auto* slider = Named(name, new QSlider(Qt::Horizontal));
    slider->setRange(min, max);
    slider->setSingleStep(1);
    slider->setPageStep(tick);
    slider->setTickInterval(tick);
    slider->setTickPosition(QSlider::TicksBelow);
    // The value comes after the range because a new slider covers 0 to 99: 230 set first would be
    // cut to 99, and a later range of 150 to 255 would then lift it to 150.
    slider->setValue(value);
    return slider;
}

QDateEdit* MonthPicker(const char* name) {
    auto* picker = Named(name, new QDateEdit);
    // Only the display drops the day; the picker still holds a full date, so code reading it
    // should rely on month and year alone.
    picker->setDisplayFormat(QStringLiteral("MM.yyyy"));
    picker->setMinimumDate(QDate(2002, 11, 1));
    picker->setCalendarPopup(true);
    return picker;
}

QComboBox* PickList(const char* name) {
    auto* box = Named(name, new QComboBox);
    box->setEditable(false);
    // The width follows the minimum length of 8 characters set below and not the longest item, so
    // a long entry cannot widen the page.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    return box;
}

QGroupBox* PlayModeGroup(const char* name, const char* groupName, QButtonGroup*& group) {
    auto* box = Named(name, new QGroupBox(ToQt(kPlayMode)));
    // Hands the button group back through the reference parameter. The box is its parent, so the
    // caller's pointer is valid only as long as the box lives.
    group = Named(groupName, new QButtonGroup(box));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(0);
    int id = 0;
    for (const char* text : kPlayModes) {
        auto* radio = new QRadioButton(ToQt(text));
        radio->setObjectName(QStringLiteral("%1Item%2").arg(QString::fromLatin1(name)).arg(id));
        // Explicit ids 0, 1 and 2 match the order of kPlayModes; without them Qt would assign
        // negative ones. The increment comes after the object name is built, so "Item0" has id 0.
        group->addButton(radio, id++);
        layout->addWidget(radio);
    }
    SetRadioIndex(group, -1);
    KeepRadioExclusive(group);
    return box;
}

QWidget* AddPage(QTabWidget* tabs, const char* name, const char* caption, QWidget* content) {
    auto* page = Named(name, new QWidget);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content must already have its layout when it is passed in. The scroll area takes
    // ownership of it, and the caller gets the outer page, which is the widget the tab control
    // knows.
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    tabs->addTab(page, ToQt(caption));
    return page;
}

QToolButton* ExportButton(const char* name) {
    auto* button = Named(name, new QToolButton);
    button->setText(ToQt(kExportButton));
    button->setToolTip(ToQt(kExportHint));
    button->setPopupMode(QToolButton::InstantPopup);
    // setMenu() does not take ownership, so the button is made the parent here. That also lets
    // findChild() on the button reach both actions by name, which matters because only the button
    // is returned.
    auto* menu = new QMenu(button);
    QAction* month = menu->addAction(ToQt(kExportMonth));
    month->setObjectName(QString::fromLatin1(name) + QStringLiteral("Month"));
    QAction* all = menu->addAction(ToQt(kExportAll));
    all->setObjectName(QString::fromLatin1(name) + QStringLiteral("All"));
    button->setMenu(menu);
    return button;
}

QSpinBox* NumberBox(const char* name, int min, int max, const char* suffix, const char* none) {
    auto* box = Named(name, new QSpinBox);
    box->setRange(min, max);
    // The value counts once typed in full (Enter or leaving the box), not at
    // each digit on the way.
    box->setKeyboardTracking(false);
    box->setSuffix(ToQt(suffix));
    // Replaces the number and suffix while the box stands at its minimum; value() still returns
    // that minimum.
    if (none)
        box->setSpecialValueText(ToQt(none));
    return box;
}

ColourSwatch* Swatch(const char* name, std::uint32_t colour) {
    auto* swatch = Named(name, new ColourSwatch);
    swatch->SetColour(colour);
    return swatch;
}

QWidget* SwatchRow(ColourSwatch* swatch, const char* text) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(swatch);
    layout->addWidget(Caption(text));
    layout->addStretch(1);
    return row;
}

// The box gets no object name here; a caller that needs one wraps the result in Named().
QGroupBox* SwatchGroup(const char* title, std::initializer_list<CaptionedSwatch> swatches) {
    auto* group = new QGroupBox(ToQt(title));
    auto* row = new QHBoxLayout(group);
    for (const CaptionedSwatch& swatch : swatches)
        row->addWidget(SwatchRow(swatch.Widget, swatch.Text));
    return group;
}

} // namespace layout
