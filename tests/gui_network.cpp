// The network watch through the window: the interface page, the link
// choice, the accounting's texts, the address list and the online rule.
#include <gtest/gtest.h>

#include "support/control_helpers.h"
#include "support/form_fixture.h"
#include "support/net_rows.h"

using namespace gui_test;

namespace {

// fromStdString decodes UTF-8, so the Russian literals compare equal to the texts the widgets
// hold.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

const char* const kDay = "05.03.2024"; // the fake clock's day

// Each test seeds the data file, fills the fake platform with interface rows and addresses,
// creates the form and then drives refreshes by calling Timer2Timer itself. Interface counters are
// running totals, so traffic shows only as the difference between two refreshes. Seed has to come
// before Create, as the form takes its saved choices from that file.
class NetworkForm : public FormFixture {
protected:
    /// A data file with the user гость active and the two links chosen.
    void Seed(const std::string& lan, const std::string& modem, const std::string& extra = "") {
        // The options section comes last so that extra can begin with more option keys and then
        // open sections of its own. A 1 marks the active user.
        std::string ini = "[Users]\nвсе пользователи=0\nгость=1\n[options]\n";
        // An empty argument leaves the key out altogether, which is a different case from a stored
        // "нет": the first selects nothing, the second selects item 0.
        if (!lan.empty())
            ini += "physlaninterface=" + lan + "\n";
        if (!modem.empty())
            ini += "physinternetinterface=" + modem + "\n";
        Data.WriteIni(ini + extra);
    }
    QString Label(const char* name) { return Find<QLabel>(name)->text(); }
};

TEST_F(NetworkForm, SavedNoneSelectsItemZeroAndLeavesTheLabelsAtZero) {
    Seed("нет", "нет");
    // The row has non-zero counters, so the zeros expected below show that no row was taken for
    // either link.
    Platform.Interfaces = {NetRow(1, 5000, 6000)};
    Create().Timer2Timer();
    for (const char* name : {"CB5", "CB6"}) {
        auto* box = Find<QComboBox>(name);
        EXPECT_EQ(ItemsOf(box), (std::vector<QString>{"нет", Q(NetAddr(1))}));
        EXPECT_EQ(box->currentIndex(), 0) << name;
    }
    for (const char* name : {"Label23", "Label30", "Label18", "Label24", "Label32", "Label31"})
        EXPECT_EQ(Label(name), "0") << name;
    EXPECT_EQ(Label("Label36"), "");
    EXPECT_EQ(Label("Label37"), "");
}

TEST_F(NetworkForm, TheLaterOfTwoEqualAddressesIsSelectedAndShown) {
    Seed(NetAddr(1), NetAddr(2));
    InterfaceRow loopback;
    loopback.Description = "lo";
    loopback.Loopback = true;
    // Address 1 occurs twice with different counters, speeds and descriptions, so the labels tell
    // which of the two rows was used.
    Platform.Interfaces = {loopback, NetRow(1, 10, 20, 1000, "eth0"),
                           NetRow(2, 7000000000ull, 8, 56000, "ppp0"),
                           NetRow(1, 30, 40, 2000, "br0")};
    TForm1& form = Create();
    form.Timer2Timer();
    // Four items: "нет" and one for each of the three NetRow rows. The loopback row gets no item,
    // so br0 stands at index 3 and ppp0 at index 2.
    EXPECT_EQ(Find<QComboBox>(form, "CB5")->count(), 4);
    EXPECT_EQ(Find<QComboBox>(form, "CB5")->currentIndex(), 3);
    EXPECT_EQ(Find<QComboBox>(form, "CB6")->currentIndex(), 2);
    EXPECT_EQ(Label("Label36"), "br0");
    EXPECT_EQ(Find<QLabel>("Label36")->toolTip(), "br0");
    EXPECT_EQ(Label("Label23"), "2000");
    EXPECT_EQ(Label("Label30"), "30");
    EXPECT_EQ(Label("Label18"), "40");
    EXPECT_EQ(Label("Label37"), "ppp0");
    EXPECT_EQ(Label("Label24"), "56000");
    // 7000000000 is above 4294967295, so this fails if a counter is cut to 32 bits anywhere on its
    // way to the label.
    EXPECT_EQ(Label("Label32"), "7000000000");
    EXPECT_EQ(Label("Label31"), "8");
}

TEST_F(NetworkForm, PickingAnInterfaceStoresItAndShowsItAtOnce) {
    Seed("", "");
    Platform.Interfaces = {NetRow(1, 10, 20, 1000, "eth0"), NetRow(2, 30, 40, 56000, "ppp0")};
    TForm1& form = Create();
    form.Timer2Timer();
    // With no saved choice the box stays at -1, not at the "нет" item, and filling it must not
    // count as a choice by the user.
    EXPECT_EQ(Find<QComboBox>(form, "CB5")->currentIndex(), -1);
    EXPECT_EQ(Stored("options", "physlaninterface"), kAbsent) << "the refresh is no pick";

    // No Timer2Timer call follows the pick, so the labels checked below must be filled by the pick
    // itself.
    Pick(Find<QComboBox>(form, "CB5"), 2);
    EXPECT_EQ(Stored("options", "physlaninterface"), NetAddr(2));
    EXPECT_EQ(Find<QComboBox>(form, "CB5")->currentIndex(), 2);
    EXPECT_EQ(Label("Label36"), "ppp0");
    EXPECT_EQ(Label("Label30"), "30");

    // Choosing item 0 stores the word "нет" and not an empty value, so an explicit "none" can be
    // told from a choice never made.
    Pick(Find<QComboBox>(form, "CB6"), 0);
    EXPECT_EQ(Stored("options", "physinternetinterface"), "нет");
    EXPECT_EQ(Find<QComboBox>(form, "CB6")->currentIndex(), 0);
    EXPECT_EQ(Label("Label24"), "0");
}

// A dial-up (ppp) link has no physical address: it is listed, stored and
// found again by its interface name, and its day total survives a redial.
TEST_F(NetworkForm, ADialUpIsChosenByNameAndCountedAcrossARedial) {
    Seed(NetAddr(1), "");
    Platform.Addresses = {"192.168.0.5", "10.64.1.9"};
    // The row is given no physical address, which is what makes its description serve as its name
    // in the list. The arguments are in KB, the counters in bytes.
    auto dialUp = [](std::uint64_t inKb, std::uint64_t outKb) {
        InterfaceRow row;
        row.Description = "ppp0";
        row.Speed = 56000;
        row.InOctets = inKb << 10;
        row.OutOctets = outKb << 10;
        return row;
    };
    // The 100 and 10 KB already on the counters are only the starting point; they never enter the
    // day totals.
    Platform.Interfaces = {NetRow(1, 0, 0), dialUp(100, 10)};
    TForm1& form = Create();
    form.Timer2Timer();
    EXPECT_EQ(ItemsOf(Find<QComboBox>(form, "CB6")),
              (std::vector<QString>{"нет", Q(NetAddr(1)), "ppp0"}));
    Pick(Find<QComboBox>(form, "CB6"), 2);
    EXPECT_EQ(Stored("options", "physinternetinterface"), "ppp0");
    EXPECT_EQ(Label("Label37"), "ppp0");
    // The page shows the raw counter in bytes, 102400, while the stored day totals are in KB.
    EXPECT_EQ(Label("Label32"), QString::number(100 << 10));

    // Since the last reading 130 - 100 = 30 KB came in and 15 - 10 = 5 KB went out.
    Platform.Interfaces = {NetRow(1, 0, 0), dialUp(130, 15)};
    form.Timer2Timer();
    EXPECT_EQ(Stored("Dats гость modem trafficIN", kDay), "30");
    EXPECT_EQ(Stored("Dats гость modem trafficOUT", kDay), "5");

    // Hung up: nothing selected, nothing counted; redialled with fresh counters.
    Platform.Interfaces = {NetRow(1, 0, 0)};
    // The row is gone, so nothing can be selected, but the saved name must survive: the next
    // refresh has to find ppp0 again without a pick.
    form.Timer2Timer();
    EXPECT_EQ(Find<QComboBox>(form, "CB6")->currentIndex(), -1);
    // The counters restart below their old values, so this reading becomes a new starting point.
    // The next one adds 12 - 2 = 10 and 4 - 1 = 3 KB, giving 30 + 10 = 40 in and 5 + 3 = 8 out.
    Platform.Interfaces = {NetRow(1, 0, 0), dialUp(2, 1)};
    form.Timer2Timer();
    EXPECT_EQ(Find<QComboBox>(form, "CB6")->currentText(), "ppp0");
    Platform.Interfaces = {NetRow(1, 0, 0), dialUp(12, 4)};
    form.Timer2Timer();
    EXPECT_EQ(Stored("Dats гость modem trafficIN", kDay), "40");
    EXPECT_EQ(Stored("Dats гость modem trafficOUT", kDay), "8");
}

// The monthly quota of the link shown in C3: off until set, used / quota of
// the billing month shown, 90 % and 100 % said once each, with the idle
// alarm's sound when chosen.
TEST_F(NetworkForm, TheQuotaOfTheShownLinkIsSetShownAndSaidOncePerLevel) {
    // The history is in KB. The 900 incoming lie in March and the 5000 outgoing on 29 February, so
    // the billing day decides whether the latter count.
    Seed(NetAddr(1), "",
         "playfile_traffic=/sounds/idle.wav\n[Dats гость lan trafficIN]\n01.03.2024=900\n"
         "[Dats гость lan trafficOUT]\n29.02.2024=5000\n");
    Platform.Addresses = {"192.168.0.5"};
    Platform.Interfaces = {NetRow(1, 0, 0)};
    TForm1& form = Create();
    form.show();
    EXPECT_EQ(Find<QSpinBox>(form, "QuotaMb")->value(), 0);
    EXPECT_EQ(Find<QSpinBox>(form, "QuotaMb")->text(), "нет");
    EXPECT_FALSE(Find<QSpinBox>(form, "QuotaDay")->isEnabled());
    // This refresh also takes the zero counters as the starting point for the traffic added below.
    form.Timer2Timer();
    EXPECT_EQ(Find<QLabel>(form, "QuotaUsed")->text(), "");
    EXPECT_EQ(Stored("options", "quota lan"), kAbsent) << "no quota unless one is set";

    Find<QCheckBox>(form, "QuotaSound")->setChecked(true);
    EXPECT_EQ(Stored("options", "quotasound"), "1");
    // Setting the quota also stores a first billing day of 1 and enables its box. 900 of 1024 KB
    // is 87.9 %, shown cut to 87.
    Find<QSpinBox>(form, "QuotaMb")->setValue(1);
    EXPECT_EQ(Stored("options", "quota lan"), "1");
    EXPECT_EQ(Stored("options", "quotaday lan"), "1");
    EXPECT_TRUE(Find<QSpinBox>(form, "QuotaDay")->isEnabled());
    EXPECT_EQ(Find<QLabel>(form, "QuotaUsed")->text(),
              "с 1 марта по 31 марта: 900 Кб из 1,0 Мб (87 %)");

    // 30 KB more today: past 90 %, said once, with the sound.
    Platform.Interfaces = {NetRow(1, 30 << 10, 0)};
    form.Timer2Timer();
    EXPECT_EQ(form.StatusText1, "сеть: израсходовано 90 % месячного лимита трафика");
    EXPECT_EQ(Platform.SoundsPlayed, std::vector<std::string>{"/sounds/idle.wav"});
    // Also as a desktop notification, and kept in the notice panel while
    // other texts take panel 1.
    const QString warned = Q("сеть: израсходовано 90 % месячного лимита трафика");
    ASSERT_EQ(Tray.Notices.size(), 1u);
    EXPECT_EQ(Tray.Notices[0].Title, Q("Тавиро"));
    EXPECT_EQ(Tray.Notices[0].Text, warned);
    auto* notices = Find<QLabel>("QuotaNoticePanel");
    // Panel 1 is overwritten first, so a second warning at the next refresh would show by
    // replacing "later".
    form.SetStatusText(1, "later");
    form.Timer2Timer();
    EXPECT_EQ(form.StatusText1, "later");
    EXPECT_EQ(Platform.SoundsPlayed.size(), 1u);
    EXPECT_EQ(Tray.Notices.size(), 1u);
    ASSERT_NE(notices, nullptr);
    EXPECT_EQ(notices->text(), warned);

    // The counter stands at 200 KB in all, so today's total becomes 200, not 230. 900 + 200 = 1100
    // KB is 107 % of the quota and passes the second level.
    Platform.Interfaces = {NetRow(1, 200 << 10, 0)};
    form.Timer2Timer();
    EXPECT_EQ(form.StatusText1, "сеть: месячный лимит трафика исчерпан");
    EXPECT_EQ(notices->text(), Q("сеть: месячный лимит трафика исчерпан"));
    EXPECT_EQ(Tray.Notices.size(), 2u);
    // The other link's notice stands beside it.
    form.ShowQuotaNotice(" modem", Q("интернет: месячный лимит трафика исчерпан"));
    EXPECT_EQ(
        notices->text(),
        Q("сеть: месячный лимит трафика исчерпан; интернет: месячный лимит трафика исчерпан"));
    EXPECT_EQ(Find<QLabel>(form, "QuotaUsed")->text(),
              "с 1 марта по 31 марта: 1,1 Мб из 1,0 Мб (107 %)");

    // A billing month from the 29th: February's last days count, March's
    // first days too.
    Find<QSpinBox>(form, "QuotaDay")->setValue(29);
    EXPECT_EQ(Find<QLabel>(form, "QuotaUsed")->text(),
              "с 29 февраля по 28 марта: 6,0 Мб из 1,0 Мб (595 %)");

    // The other link has its own quota, none yet.
    Pick(Find<QComboBox>(form, "C3"), 1);
    EXPECT_EQ(Find<QSpinBox>(form, "QuotaMb")->value(), 0);
    EXPECT_EQ(Find<QLabel>(form, "QuotaUsed")->text(), "");
    Pick(Find<QComboBox>(form, "C3"), 0);
    EXPECT_EQ(Find<QSpinBox>(form, "QuotaMb")->value(), 1);
    EXPECT_EQ(Find<QSpinBox>(form, "QuotaDay")->value(), 29);
}

TEST_F(NetworkForm, AnUnreadableTableListsOnlyNone) {
    Seed(NetAddr(1), NetAddr(1));
    Platform.Interfaces = {NetRow(1, 10, 20)};
    // The row is still set, so the short list comes from the failed read. The saved address then
    // has no item to match, hence -1.
    Platform.TableResult = IfTableResult::TableError;
    TForm1& form = Create();
    form.Timer2Timer();
    EXPECT_EQ(ItemsOf(Find<QComboBox>(form, "CB5")), std::vector<QString>{"нет"});
    EXPECT_EQ(Find<QComboBox>(form, "CB5")->currentIndex(), -1);
    EXPECT_EQ(Label("Label30"), "0");
}

TEST_F(NetworkForm, RefreshesStoreTheDayTotalsAndShowTheSpeed) {
    // The stored totals of today are where a restart continues from.
    Seed(NetAddr(1), NetAddr(2),
         "[Dats гость lan trafficIN]\n05.03.2024=100\n[Dats гость modem trafficOUT]\n"
         "05.03.2024=7\n");
    Platform.Addresses = {"192.168.0.5"};
    Platform.Interfaces = {NetRow(1, 1000 << 10, 50 << 10, 100000000), NetRow(2, 0, 0, 56000)};
    TForm1& form = Create();
    // The first reading adds nothing to the stored 100 and 7, although the LAN counters already
    // stand at 1000 and 50 KB.
    form.Timer2Timer();
    EXPECT_EQ(Stored("Dats гость lan trafficIN", kDay), "100");
    EXPECT_EQ(Stored("Dats гость lan trafficOUT", kDay), "0");
    EXPECT_EQ(Stored("Dats гость modem trafficOUT", kDay), "7");
    EXPECT_EQ(ItemsOf(Find<QComboBox>(form, "Edit3")),
              (std::vector<QString>{"cеть: 100 Mбит/с", "интернет: 56000 бит/с"}));
    EXPECT_EQ(Find<QComboBox>(form, "Edit3")->currentIndex(), 1);

    // LAN gains 30 KB in and 10 out, the modem 5 out, so the totals become 100 + 30 = 130, 0 + 10
    // = 10 and 7 + 5 = 12. The speed covers only the LAN's 40 KB.
    Platform.Interfaces = {NetRow(1, 1030 << 10, 60 << 10, 100000000), NetRow(2, 0, 5 << 10)};
    form.Timer2Timer();
    EXPECT_EQ(Stored("Dats гость lan trafficIN", kDay), "130");
    EXPECT_EQ(Stored("Dats гость lan trafficOUT", kDay), "10");
    EXPECT_EQ(Stored("Dats гость modem trafficOUT", kDay), "12");
    EXPECT_EQ(form.StatusText0, "скорость: 8 Kб/с"); // 40 KB in 5 s
    EXPECT_EQ(Find<QLabel>("StatusPanel0")->text(), "скорость: 8 Kб/с");

    Pick(Find<QComboBox>(form, "C3"), 1);
    EXPECT_EQ(Stored("options", "whoonline"), "1");
    // Only the modem's incoming counter moves: 10 KB in 5 s is 2 KB/s, or 2 * 1024 * 8 = 16384
    // bits. The trailing space belongs to the expected text.
    Platform.Interfaces = {NetRow(1, 1030 << 10, 60 << 10), NetRow(2, 10 << 10, 5 << 10)};
    form.Timer2Timer();
    EXPECT_EQ(form.StatusText0, "скорость: 2 Кб/с ~ 16384 бит/c ");
    Pick(Find<QComboBox>(form, "C3"), 0);
    EXPECT_EQ(Stored("options", "whoonline"), "0");

    // The page and the accounting share one read of the table per refresh.
    const int reads = Platform.TableCalls;
    form.Timer2Timer();
    EXPECT_EQ(Platform.TableCalls, reads + 1);
}

TEST_F(NetworkForm, WithoutANetworkAddressNothingIsCountedAndTheSpeedListEmpties) {
    Seed(NetAddr(1), "");
    Platform.Addresses = {"10.0.0.2"};
    Platform.Interfaces = {NetRow(1, 10 << 10, 0)};
    TForm1& form = Create();
    form.Timer2Timer();
    ASSERT_EQ(Find<QComboBox>(form, "Edit3")->count(), 1);

    // With only a loopback address left, the 89 KB the counter gains must not reach the day total.
    Platform.Addresses = {"127.0.0.1"};
    Platform.Interfaces = {NetRow(1, 99 << 10, 0)};
    form.Timer2Timer();
    EXPECT_EQ(Find<QComboBox>(form, "Edit3")->count(), 0);
    EXPECT_EQ(Find<QComboBox>(form, "Edit3")->currentIndex(), -1);
    EXPECT_EQ(Stored("Dats гость lan trafficIN", kDay), "0");
    EXPECT_EQ(Label("Label30"), QString::number(99 << 10)) << "the page still shows the table";
}

TEST_F(NetworkForm, TheAllUsersEntryStoresNoTraffic) {
    // Written without Seed because here the entry for all users has to be the active one.
    Data.WriteIni(
        "[Users]\nвсе пользователи=1\nгость=0\n[options]\nphyslaninterface=" + NetAddr(1) + "\n");
    Platform.Addresses = {"10.0.0.2"};
    Platform.Interfaces = {NetRow(1, 10 << 10, 0)};
    TForm1& form = Create();
    form.Timer2Timer();
    Platform.Interfaces = {NetRow(1, 20 << 10, 0)};
    form.Timer2Timer();
    EXPECT_EQ(Stored("Dats все пользователи lan trafficIN", kDay), kAbsent);
    EXPECT_EQ(Stored("Dats гость lan trafficIN", kDay), kAbsent);
    EXPECT_EQ(Find<QComboBox>(form, "Edit3")->count(), 0);
    EXPECT_TRUE(form.Run.InterfaceTable.empty()) << "the minute tick's table is left alone";
}

TEST_F(NetworkForm, AddressListAndOnlineRuleReadTheControls) {
    Seed(NetAddr(1), NetAddr(2), "lanip=192.168.0.5\n");
    Platform.Addresses = {"192.168.0.5", "10.64.1.9"};
    Platform.Interfaces = {NetRow(1, 0, 0), NetRow(2, 0, 0)};
    TForm1& form = Create();
    EXPECT_EQ(Find<QComboBox>(form, "EditIP")->count(), 2) << "start-up lists the addresses";
    EXPECT_EQ(Find<QComboBox>(form, "EditIP")->currentText(), "192.168.0.5");
    EXPECT_EQ(Find<QLineEdit>(form, "Edit1")->text(), "192.168.0.5");
    form.Timer2Timer();
    EXPECT_TRUE(form.IsOnline());

    Platform.Addresses = {"192.168.0.5"};
    form.RefreshLocalAddresses();
    EXPECT_FALSE(form.IsOnline()) << "only the LAN address";

    Find<QLineEdit>(form, "Edit1")->setText("");
    EXPECT_EQ(Stored("options", "lanip"), "192.168.0.5") << "an empty text is not stored";
    EXPECT_TRUE(form.IsOnline()) << "every address differs from the empty text";
    Find<QLineEdit>(form, "Edit1")->setText("192.168.0.7");
    EXPECT_EQ(Stored("options", "lanip"), "192.168.0.7");

    Find<QComboBox>(form, "CB6")->setCurrentIndex(0);
    EXPECT_FALSE(form.IsOnline()) << "modem link \"нет\"";
}

} // namespace

namespace {

// A user's day starts at zero when he becomes the active user, however he
// became it; the one before keeps his, and nothing is written for all users.
TEST_F(NetworkForm, AUserCountsOnlyWhatTheLinkCarriesWhileHeIsActive) {
    Seed(NetAddr(1), "нет");
    Platform.Addresses = {"192.168.0.5"};
    // Sets the link's running totals in KB; they take effect at the next Timer2Timer.
    auto carried = [this](std::uint64_t in, std::uint64_t out) {
        Platform.Interfaces = {NetRow(1, in << 10, out << 10)};
    };
    carried(333000, 500);
    TForm1& form = Create();
    form.Timer2Timer();
    carried(333555, 518);
    form.Timer2Timer();
    ASSERT_EQ(Stored("Dats гость lan trafficIN", kDay), "555");

    Find<QLineEdit>(form, "E1")->setText(Q("Оля")); // added: she becomes the active user
    Find<QPushButton>(form, "B1")->click();
    ASSERT_EQ(Find<QComboBox>(form, "CB1")->currentText(), Q("Оля"));
    // The counters have not moved since the last refresh, so the new user starts at 0 and does not
    // inherit the 555 KB.
    form.Timer2Timer();
    EXPECT_EQ(Stored("Dats Оля lan trafficIN", kDay), "0");
    EXPECT_EQ(Stored("Dats Оля lan trafficOUT", kDay), "0");
    // Her share is 333600 - 333555 = 45 KB in and 520 - 518 = 2 KB out.
    carried(333600, 520);
    form.Timer2Timer();
    EXPECT_EQ(Stored("Dats Оля lan trafficIN", kDay), "45");
    EXPECT_EQ(Stored("Dats Оля lan trafficOUT", kDay), "2");

    // Picked again: гость goes on from his own total.
    Find<QComboBox>(form, "CB1")
        ->setCurrentIndex(Find<QComboBox>(form, "CB1")->findText(Q("гость")));
    // setCurrentIndex does not emit Qt's activated signal, so the handler is called directly.
    form.CB1Select();
    carried(333700, 520);
    form.Timer2Timer();
    // 555 KB from before plus 333700 - 333600 = 100. The 45 KB carried while the other user was
    // active stay out of it.
    EXPECT_EQ(Stored("Dats гость lan trafficIN", kDay), "655");
    EXPECT_EQ(Stored("Dats Оля lan trafficIN", kDay), "45");
    EXPECT_EQ(Stored("Dats все пользователи lan trafficIN", kDay), kAbsent);
}

} // namespace
