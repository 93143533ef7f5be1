// The modal dialogs of the window, behind a seam so tests can answer them.
// Each call is modal: timers keep firing while it waits for the user.
#pragma once

#include <QColor>
#include <QString>

class QWidget;

class Dialogs {
public:
    virtual ~Dialogs() = default;

    /// A message box with one OK button and no icon; returns when dismissed.
    virtual void Message(QWidget* owner, const QString& title, const QString& text) = 0;
    /// A question with the buttons "да" and "нет", "нет" the default (Enter
    /// or closing the box is "нет"); true only for "да".
    virtual bool Ask(QWidget* owner, const QString& title, const QString& text) = 0;
    /// The colour dialog, opened on `initial`; true and `chosen` set when
    /// confirmed, false when cancelled (`chosen` then holds `initial`).
    virtual bool PickColor(QWidget* owner, QColor initial, QColor& chosen) = 0;
    /// A file-open dialog; true and `path` set when a file was chosen.
    virtual bool OpenFile(QWidget* owner, const QString& title, const QString& filter,
                          QString& path) = 0;
    /// A file-save dialog offering `suggested` (a file name); true and `path`
    /// set when the user chose where to save (asking before replacing a file).
    virtual bool SaveFile(QWidget* owner, const QString& title, const QString& suggested,
                          const QString& filter, QString& path) = 0;
};

/// The real dialogs: QMessageBox, QColorDialog, QFileDialog.
class QtDialogs final : public Dialogs {
public:
    /// Qt's dialogs would keep settings of their own (the colour dialog's
    /// custom colours, the file dialog's folders) in a file of Qt's; the
    /// program keeps nothing outside its data file, so those go nowhere.
    /// Needs the application object.
    QtDialogs();
    void Message(QWidget* owner, const QString& title, const QString& text) override;
    bool Ask(QWidget* owner, const QString& title, const QString& text) override;
    bool PickColor(QWidget* owner, QColor initial, QColor& chosen) override;
    bool OpenFile(QWidget* owner, const QString& title, const QString& filter,
                  QString& path) override;
    bool SaveFile(QWidget* owner, const QString& title, const QString& suggested,
                  const QString& filter, QString& path) override;
};
