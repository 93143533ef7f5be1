// Every request to end the program, at every point where a box waits in a
// loop of its own: the box is closed as cancelled, the save runs once and the
// run returns instead of waiting for ever in its main loop.
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

#include "app/program_end.h"
#include "app/run_application.h"
#include "support/form_fixture.h"
#include "support/net_rows.h"
#include "support/quit_request.h"

namespace {

enum class Request { Menu, System, Interrupt, WindowClose };
enum class Box { FirstUserPrompt, Alarm, AboutFromMenu };

struct EndCase {
    Request Asked;
    Box OpenBox;
    const char* Name;
};

TForm1* RunningForm() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TForm1*>(widget))
            return form;
    return nullptr;
}

void Ask(Request request) {
    TForm1* form = RunningForm();
    ASSERT_NE(form, nullptr);
    switch (request) {
    case Request::Menu:
        form->N21->trigger();
        break;
    case Request::System:
        PostQuitRequest();
        break;
    case Request::Interrupt:
        std::raise(SIGINT);
        break;
    case Request::WindowClose:
        form->close();
        break;
    }
}

class EndRequests : public FormFixture, public ::testing::WithParamInterface<EndCase> {
protected:
    void TearDown() override {
        // The request ended every loop of this thread; a fresh run clears it.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QApplication::exec();
    }
};

TEST_P(EndRequests, CloseTheOpenBoxSaveOnceAndReturn) {
    const EndCase c = GetParam();
    Clock.Set(2026, 3, 10);
    // With an icon in the tray a close request only puts the window away:
    // it ends the run where there is no tray.
    if (c.Asked == Request::WindowClose)
        Tray.Available = false;
    switch (c.OpenBox) {
    case Box::FirstUserPrompt:
        Data.WriteIni("[options]\nTabIndex=2\n");
        break;
    case Box::Alarm:
        // The connection alarm that waits for its OK, armed and online.
        Data.WriteIni("[Users]\nвсе пользователи=0\nгость=1\n[options]\nTabIndex=2\n"
                      "physinternetinterface=" +
                      NetAddr(2) +
                      "\ninetdetect=1\nplayfile=/snd/ring.wav\nopovehenie=1\nlanip=192.168.0.5\n");
        Platform.Addresses = {"192.168.0.5", "10.64.1.9"};
        Platform.Interfaces = {NetRow(2, 0, 0)};
        QTimer::singleShot(0, [] { RunningForm()->Timer2Timer(); });
        break;
    case Box::AboutFromMenu:
        Data.WriteIni("[Users]\nвсе пользователи=0\nгость=1\n[options]\nTabIndex=2\n");
        QTimer::singleShot(0, [] { RunningForm()->N5->trigger(); });
        break;
    }

    bool opened = false;
    bool closedByRequest = false;
    bool laterBoxWaited = true;
    Dialogs.InsideNextMessage = [&] {
        opened = true;
        // The request comes while the box waits.
        QTimer::singleShot(0, [&c] { Ask(c.Asked); });
        // The box waits in its own loop until something ends it; the guard
        // only keeps a broken build from waiting for ever.
        QEventLoop box;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &box, [&box] { box.exit(1); });
        guard.start(20000);
        closedByRequest = box.exec() == 0;
        // A box that the code after this one would open does not wait.
        QEventLoop later;
        QTimer::singleShot(20000, &later, [&later] { later.exit(1); });
        laterBoxWaited = later.exec() == 1;
    };

    // Were the main loop entered after the request, only this would end it.
    bool hung = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [&hung] {
        hung = true;
        QCoreApplication::exit(1);
    });
    watchdog.start(10000);
    EXPECT_EQ(RunApplication(Platform, Dialogs, Tray, Clock, true), 0);
    watchdog.stop();

    EXPECT_TRUE(opened);
    EXPECT_TRUE(closedByRequest);
    EXPECT_FALSE(laterBoxWaited);
    EXPECT_FALSE(hung) << "the main loop ran after the request to end";
    EXPECT_EQ(Stored("options", "TabIndex"), "2"); // the save ran
    EXPECT_FALSE(Tray.Shown);
    EXPECT_EQ(Tray.HideCalls, 1) << "the save ran more than once";
    EXPECT_FALSE(ProgramEndRequested()) << "the next run starts afresh";
}

const EndCase kEndCases[] = {
    {Request::Menu, Box::FirstUserPrompt, "MenuInFirstUserPrompt"},
    {Request::System, Box::FirstUserPrompt, "SystemInFirstUserPrompt"},
    {Request::WindowClose, Box::FirstUserPrompt, "WindowCloseInFirstUserPrompt"},
    {Request::Menu, Box::Alarm, "MenuInAlarm"},
    {Request::System, Box::Alarm, "SystemInAlarm"},
    {Request::Menu, Box::AboutFromMenu, "MenuInAboutBox"},
    {Request::System, Box::AboutFromMenu, "SystemInAboutBox"},
    {Request::WindowClose, Box::AboutFromMenu, "WindowCloseInAboutBox"},
#ifndef _WIN32
    {Request::Interrupt, Box::FirstUserPrompt, "InterruptInFirstUserPrompt"},
    {Request::Interrupt, Box::Alarm, "InterruptInAlarm"},
    {Request::Interrupt, Box::AboutFromMenu, "InterruptInAboutBox"},
#endif
};

INSTANTIATE_TEST_SUITE_P(EachRequestAtEachBox, EndRequests, ::testing::ValuesIn(kEndCases),
                         [](const auto& param) { return std::string(param.param.Name); });

// A request before any window exists is kept: the window, once made, saves
// and the run ends without entering its loop.
TEST(ProgramEnd, RequestBeforeTheSaveIsSetRunsItWhenSet) {
    ResetProgramEnd();
    int saves = 0;
    EndProgram();
    EXPECT_TRUE(ProgramEndRequested());
    SetProgramEndSave([&saves] { ++saves; });
    EXPECT_EQ(saves, 1);
    EndProgram();
    EndProgram();
    EXPECT_EQ(saves, 1);
    ResetProgramEnd();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QApplication::exec();
}

} // namespace
