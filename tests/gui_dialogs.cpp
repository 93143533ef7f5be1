// The real modal dialogs: what each one starts with, that they keep nothing
// of their own outside the data file, and that a termination request (which
// ends every running loop) closes any of them as cancelled.
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QSettings>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "app/dialogs.h"

namespace {

// Runs `inside` once the next modal box has opened.
void WhenTheBoxIsOpen(std::function<void(QDialog&)> inside) {
    QTimer::singleShot(0, qApp, [inside = std::move(inside)] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        inside(*box);
    });
}

TEST(RealDialogs, EveryColourDialogStartsWithSixteenBlackCustomColours) {
    QtDialogs dialogs;
    QColorDialog::setCustomColor(3, QColor(Qt::red)); // as if added in an earlier dialog
    bool seen = false;
    WhenTheBoxIsOpen([&seen](QDialog& box) {
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            EXPECT_EQ(QColorDialog::customColor(i), QColor(Qt::black)) << i;
        EXPECT_EQ(static_cast<QColorDialog&>(box).currentColor(), QColor(0, 128, 255));
        seen = true;
        box.reject();
    });
    QColor chosen;
    EXPECT_FALSE(dialogs.PickColor(nullptr, QColor(0, 128, 255), chosen));
    EXPECT_TRUE(seen);
    EXPECT_EQ(chosen, QColor(0, 128, 255));
}

TEST(RealDialogs, QtsOwnSettingsAreKeptNowhere) {
    QtDialogs dialogs;
    QSettings qts(QSettings::UserScope, QStringLiteral("QtProject"));
    if (qts.fileName().startsWith(QStringLiteral("\\HKEY_")))
        GTEST_SKIP() << "Qt keeps these settings in the Windows registry ("
                     << qts.fileName().toStdString()
                     << "), which no settings path can move: on Windows the colour dialog's "
                        "custom colours are written there";
    qts.setValue(QStringLiteral("Qt/customColors"), 1);
    qts.sync();
    EXPECT_NE(qts.status(), QSettings::NoError) << qts.fileName().toStdString();
}

struct OpenBox {
    const char* Name;
    std::function<bool(Dialogs&)> Open; ///< true when the box ended confirmed
};

class TerminationWhileOpen : public ::testing::TestWithParam<OpenBox> {};

TEST_P(TerminationWhileOpen, ClosesTheBoxAsCancelled) {
    QtDialogs dialogs;
    bool guardFired = false;
    // Only a box that ignores the request lets this guard end the test.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&guardFired] {
        guardFired = true;
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            box->reject();
    });
    guard.start(30000);
    WhenTheBoxIsOpen([](QDialog&) { QCoreApplication::exit(0); });
    EXPECT_FALSE(GetParam().Open(dialogs));
    EXPECT_FALSE(guardFired);
    // The request ended every loop of this thread; a fresh run clears that.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QApplication::exec();
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, TerminationWhileOpen,
    ::testing::Values(OpenBox{"Message",
                              [](Dialogs& d) {
                                  d.Message(nullptr, QStringLiteral("t"), QStringLiteral("x"));
                                  return false;
                              }},
                      OpenBox{"Colour",
                              [](Dialogs& d) {
                                  QColor chosen;
                                  return d.PickColor(nullptr, QColor(Qt::green), chosen);
                              }},
                      OpenBox{"File",
                              [](Dialogs& d) {
                                  QString path;
                                  return d.OpenFile(nullptr, QStringLiteral("f"),
                                                    QStringLiteral("*.wav"), path);
                              }}),
    [](const ::testing::TestParamInfo<OpenBox>& row) { return std::string(row.param.Name); });

} // namespace
