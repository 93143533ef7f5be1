// ChartPage: the month chart of a page with its month label, month picker,
// the two delete buttons and the CSV export button. The users, process,
// internet and traffic pages each hold one, built from a ChartPageSpec: the
// controls' names, texts and sizes are all that differs between them.
#pragma once

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include "charts/gui/month_chart_view.h"

class TForm1;

/// What one chart page is made of.
struct ChartPageSpec {
    const char* ChartName;       ///< e.g. "Chart1"
    const char* PickerName;      ///< e.g. "VDat"
    const char* YearName;        ///< e.g. "VYear": the box that shows the picker's whole year
    const char* LabelName;       ///< e.g. "mesyac"
    const char* DeleteMonthName; ///< e.g. "BitBtn2"
    const char* DeleteAllName;   ///< e.g. "BitBtn3"
    const char* ExportName;      ///< e.g. "ExportUsers"
    const char* Title;
    const char* ValueAxis;
    const char* DeleteAllHint;
    int ChartMinHeight;
    const char* ChartHint = nullptr;
};

class ChartPage : public QWidget {
public:
    /// `beside`, when given, stands to the right of the month label.
    explicit ChartPage(const ChartPageSpec& spec, QWidget* beside = nullptr);

private:
    // The window's handlers drive these controls; nothing else does.
    friend class TForm1;
    QLabel* MonthLabel = nullptr;
    QDateEdit* Picker = nullptr;
    QCheckBox* WholeYear = nullptr; ///< the chart shows the picker's year, a bar per month
    MonthChartView* Chart = nullptr;
    QPushButton* DeleteMonth = nullptr;
    QPushButton* DeleteAll = nullptr;
    QToolButton* Export = nullptr;
};
