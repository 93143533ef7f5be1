// Small builders for the pages' controls: each gives the control its object
// name, caption and hint; plus the recurring groups of the pages.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QString>
#include <QTabWidget>
#include <QToolButton>
#include <cstdint>
#include <initializer_list>

#include "app/colour_swatch.h"
#include "charts/gui/month_chart_view.h"

namespace layout {

template <class W> W* Named(const char* name, W* widget) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* Caption(const char* text, QWidget* buddy = nullptr);
/// A label for names that come from outside (files, interfaces): shown as
/// they are, never taken for markup.
QLabel* NameLabel(const char* name);
QPushButton* Button(const char* name, const char* text, const char* hint = nullptr);
QCheckBox* Check(const char* name, const char* text, const char* hint = nullptr);
QSlider* Slider(const char* name, int min, int max, int value, int tick);
/// A month picker: "MM.yyyy", nothing before 1 November 2002.
QDateEdit* MonthPicker(const char* name);
/// A pick-only drop-down list.
QComboBox* PickList(const char* name);
/// A radio group of the three play modes of an alarm, no item checked.
QGroupBox* PlayModeGroup(const char* name, const char* groupName, QButtonGroup*& group);
/// A page of `tabs` whose content scrolls when the window is smaller than it.
QWidget* AddPage(QTabWidget* tabs, const char* name, const char* caption, QWidget* content);
/// The CSV export button of a chart page, with its two items `name` +
/// "Month" (the picker's month) and `name` + "All" (every month on record).
QToolButton* ExportButton(const char* name);
/// A number box from min to max; `none` is shown for min when given.
QSpinBox* NumberBox(const char* name, int min, int max, const char* suffix,
                    const char* none = nullptr);
/// A swatch showing `colour` (0x00BBGGRR).
ColourSwatch* Swatch(const char* name, std::uint32_t colour);
/// A swatch with its caption to the right.
QWidget* SwatchRow(ColourSwatch* swatch, const char* text);
struct CaptionedSwatch {
    ColourSwatch* Widget;
    const char* Text;
};
/// A group box with swatches side by side, each with its caption.
QGroupBox* SwatchGroup(const char* title, std::initializer_list<CaptionedSwatch> swatches);

} // namespace layout
