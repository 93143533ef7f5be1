// The settings page "настройка" with its inner pages: "Тавиро" (program-wide
// settings), "сети/интернет" (the two links) and "графиков" (bar colours).
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QWidget>

#include "app/colour_swatch.h"

class TForm1;

class SettingsPage : public QWidget {
public:
    /// The page's object name is "TabSheet3", the main page control's tab.
    SettingsPage();

private:
    // The window's handlers drive these controls; nothing else does.
    friend class TForm1;
    QTabWidget* PageControl2 = nullptr; ///< the settings page's own pages
    QWidget* TabSheet6 = nullptr;       ///< "Тавиро"
    QWidget* TabSheet7 = nullptr;       ///< "сети/интернет"
    QWidget* TabSheet8 = nullptr;       ///< "графиков"

    // "Тавиро"
    QCheckBox* CB2 = nullptr;
    QCheckBox* NEZamorozit = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* AutoUser = nullptr;
    QGroupBox* GroupBoxIcon = nullptr; ///< "выбор иконки в трее"
    QComboBox* IconStyle = nullptr;
    QGroupBox* GroupBoxIconColours = nullptr;
    ColourSwatch* Text_color = nullptr;
    ColourSwatch* bg_color = nullptr;
    QGroupBox* GroupBoxListColours = nullptr;
    ColourSwatch* LB_Text = nullptr;
    ColourSwatch* LB_BG = nullptr;
    QGroupBox* GroupBox4 = nullptr; ///< refresh period
    QSlider* Refresh = nullptr;
    QGroupBox* GroupBoxAlpha = nullptr;
    QSlider* TrackAlpha = nullptr;
    QCheckBox* CB4 = nullptr;          ///< hidden
    QGroupBox* GroupBoxProm = nullptr; ///< "показатели для Prometheus"
    QLineEdit* PromFolder = nullptr;   ///< the textfile collector's folder; empty: off

    // "сети/интернет"
    QComboBox* CB5 = nullptr;
    QComboBox* CB6 = nullptr;
    QLabel* Label36 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label37 = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label32 = nullptr;
    QLabel* Label31 = nullptr;
    QLineEdit* Edit1 = nullptr;

    // "графиков"
    ColourSwatch* Shape1 = nullptr;
    ColourSwatch* Shape3 = nullptr;
    ColourSwatch* Shape5 = nullptr;
};
