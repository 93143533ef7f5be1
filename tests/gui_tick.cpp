// The minute tick through the window: what it counts for the controls'
// state (user, no-pause setting, addresses, LAN address, modem choice,
// check marks) and the day key taken afresh at every tick.
#include <gtest/gtest.h>

#include "support/control_helpers.h"
#include "support/form_fixture.h"
#include "support/net_rows.h"

using namespace gui_test;

namespace {

const char* const kToday = "05.03.2024"; // the fake clock's day
const char* const kModemNic = "00-1A-2B-3C-4D-5E";

class Tick : public FormFixture {
protected:
    /// гость active, notepad and calc running, notepad watched.
    TForm1& CreateWith(const std::string& extra = "") {
        Data.WriteIni("[Users]\nвсе пользователи=0\nгость=1\n"
                      "[гость process]\nnotepad=1\ncalc=0\n" +
                      extra);
        Platform.Processes = {{1, "notepad.exe"}, {2, "calc.exe"}};
        TForm1& form = Create();
        form.Run.Store.TodayKey = kToday;
        return form;
    }
    /// The controls the online rule reads.
    void SetNetwork(std::vector<QString> addresses, const QString& lanIp, const QString& modem) {
        // The host's addresses as the meter reads them, listed in EditIP.
        Platform.Addresses.clear();
        for (const auto& a : addresses)
            Platform.Addresses.push_back(a.toStdString());
        Form->RefreshLocalAddresses();
        Find<QLineEdit>(*Form, "Edit1")->setText(lanIp);
        Find<QComboBox>(*Form, "CB6")->clear();
        if (!modem.isEmpty()) {
            Find<QComboBox>(*Form, "CB6")->addItem(modem);
            Find<QComboBox>(*Form, "CB6")->setCurrentIndex(0);
        }
    }
    std::string Today(const std::string& section) { return Stored(section, kToday); }
};

TEST_F(Tick, OnlineMinutesFollowTheAddressesTheLanAddressAndTheModemChoice) {
    struct Row {
        const char* name;
        std::vector<QString> addresses;
        const char* lanIp;
        const char* modem;
        bool online;
    };
    const Row rows[] = {
        {"foreign address and a modem", {"192.168.0.2"}, "нет", kModemNic, true},
        {"only loopback and the LAN address",
         {"127.0.0.1", "192.168.0.2"},
         "192.168.0.2",
         kModemNic,
         false},
        {"a second address beside the LAN one",
         {"192.168.0.2", "10.64.3.9"},
         "192.168.0.2",
         kModemNic,
         true},
        {"modem \"нет\"", {"192.168.0.2"}, "нет", "нет", false},
        {"no modem chosen", {"192.168.0.2"}, "нет", "", false},
    };
    int counted = 0, online = 0;
    TForm1& form = CreateWith();
    for (const auto& r : rows) {
        SetNetwork(r.addresses, QString::fromUtf8(r.lanIp), QString::fromUtf8(r.modem));
        form.CountMinute();
        ++counted;
        online += r.online ? 1 : 0;
        EXPECT_EQ(Today("Dats гость"), std::to_string(counted)) << r.name;
        EXPECT_EQ(Today("Dats все пользователи"), std::to_string(counted)) << r.name;
        EXPECT_EQ(Today("Dats гость internet"), online ? std::to_string(online) : kAbsent)
            << r.name;
        EXPECT_EQ(Today("Dats все пользователи internet"),
                  online ? std::to_string(online) : kAbsent)
            << r.name;
        EXPECT_EQ(Today("гость notepad"), std::to_string(counted)) << r.name;
        EXPECT_EQ(Today("гость calc"), kAbsent) << r.name;
    }
}

TEST_F(Tick, TheAllUsersEntryPausesUnlessToldToKeepCounting) {
    TForm1& form = CreateWith("[Dats все пользователи]\n05.03.2024=abc\n");
    SetNetwork({"192.168.0.2"}, "нет", kModemNic);
    Pick(Find<QComboBox>(form, "CB1"), 0);
    form.RefreshProcessList();
    Find<QListWidget>(form, "CLB1")
        ->item(0)
        ->setCheckState(Qt::Checked); // watched for all users too
    ASSERT_EQ(Stored("все пользователи process", "notepad"), "1");

    const std::string before = Data.ReadIni();
    form.CountMinute();
    EXPECT_EQ(Data.ReadIni(), before);

    Find<QCheckBox>(form, "NEZamorozit")->setChecked(true);
    form.CountMinute();
    EXPECT_EQ(Today("Dats все пользователи"), "1"); // letters count as 0
    EXPECT_EQ(Today("Dats все пользователи internet"), "1");
    EXPECT_EQ(Today("все пользователи notepad"), kAbsent);

    Find<QComboBox>(form, "CB1")->setCurrentIndex(-1); // no user selected: nothing at all
    const std::string paused = Data.ReadIni();
    form.CountMinute();
    EXPECT_EQ(Data.ReadIni(), paused);
}

TEST_F(Tick, EachMinuteGoesToTheUserSelectedWhenItRuns) {
    TForm1& form = CreateWith();
    Find<QLineEdit>(form, "E1")->setText("B");
    Find<QPushButton>(form, "B1")->click(); // B is active from the next minute, not stored
    form.CountMinute();
    Pick(Find<QComboBox>(form, "CB1"), 1);
    form.CountMinute();
    EXPECT_EQ(Today("Dats B"), "1");
    EXPECT_EQ(Today("Dats гость"), "1");
    EXPECT_EQ(Today("Dats все пользователи"), "2");
    // The check marks follow гость until the next refresh of the list.
    EXPECT_EQ(Today("B notepad"), "1");
    EXPECT_EQ(Today("гость notepad"), "1");
}

TEST_F(Tick, TheDayKeyIsTakenAtEveryTickAndALateTickCountsOnce) {
    TForm1& form = CreateWith();
    Clock.Set(2024, 12, 31, 23, 59, 30);
    form.Timer1Timer();
    Clock.AdvanceSeconds(70); // 00:00:40 on the first of January
    form.Timer1Timer();
    EXPECT_EQ(Stored("Dats гость", "31.12.2024"), "1");
    EXPECT_EQ(Stored("Dats гость", "01.01.2025"), "1");
    EXPECT_EQ(Stored("гость notepad", "01.01.2025"), "1");

    Clock.AdvanceMinutes(180); // the computer slept
    form.Timer1Timer();
    EXPECT_EQ(Stored("Dats гость", "01.01.2025"), "2");
    EXPECT_EQ(Stored("Dats все пользователи", "01.01.2025"), "2");
}

TEST_F(Tick, ATickInterruptedByTheIdleAlarmBoxCountsOnceForTheUserSelectedAfterIt) {
    // The idle alarm of the LAN link at two minutes, shown until confirmed.
    Data.WriteIni(
        "[Users]\nвсе пользователи=0\nгость=1\nB=0\n[options]\nphyslaninterface=" + NetAddr(1) +
        "\ntrafficdetect=1\ndetectlan=1\nplayfile_traffic=/snd/idle.wav\n"
        "opovehenie_traffic=1\nalarmmin=2\n");
    Platform.Addresses = {"10.0.0.2"};
    Platform.Interfaces = {NetRow(1, 10 << 10, 3 << 10)};
    TForm1& form = Create();
    form.Timer2Timer();
    form.Timer1Timer();
    form.Timer1Timer(); // the link has been idle for one minute
    Dialogs.InsideNextMessage = [&] {
        form.Timer1Timer(); // a whole tick nested in the open box
        Pick(Find<QComboBox>(form, "CB1"), 2);
    };
    form.Timer1Timer();
    ASSERT_EQ(Dialogs.Messages.size(), 1u) << "the idle alarm box did not open";
    EXPECT_EQ(Today("Dats гость"), "3");
    EXPECT_EQ(Today("Dats B"), "1");
    EXPECT_EQ(Today("Dats все пользователи"), "4");
}

} // namespace
