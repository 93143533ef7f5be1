// The tray icon on every refresh: the digital icon as Qt reads it, the five
// styles, an unknown style, the tooltip, the style pick and the colour preview.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <functional>

#include "app/program_icon.h"
#include "store/profile_store.h"
#include "support/form_fixture.h"
#include "tray/gui/digital_icon.h"
#include "tray/icon_image.h"
#include "tray/text_icon.h"

namespace {

constexpr std::uint32_t kLime = 65280;
constexpr std::uint32_t kBlack = 0;

QImage DecodeIco(const std::vector<std::uint8_t>& bytes) {
    return QImage::fromData(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                       static_cast<qsizetype>(bytes.size())),
                            "ICO");
}

QImage Picture(const QIcon& icon) {
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Expected(const std::string& text, std::uint32_t textColour, std::uint32_t backColour) {
    return DecodeIco(*TextIconFile(text, textColour, backColour))
        .convertToFormat(QImage::Format_RGB32);
}

// Today is 05.03.2024 on the fake clock; гость is the active user.
const char* const kGuestToday = "[Users]\n"
                                "все пользователи=0\n"
                                "гость=1\n"
                                "[Dats гость]\n"
                                "05.03.2024=125\n"
                                "[Dats гость modem trafficIN]\n"
                                "05.03.2024=300\n"
                                "[Dats гость modem trafficOUT]\n"
                                "05.03.2024=20\n";

class TrayIcon : public FormFixture {
protected:
    void WriteOptions(const std::string& options) {
        Data.WriteIni(std::string(kGuestToday) + "[options]\n" + options);
    }
};

TEST(TrayIconFile, QtReadsTheDigitalIconPixelForPixel) {
    // Neither colour is one of the 16: both show as their nearest entry.
    const std::uint32_t text = 0x00C800; // green 200
    const std::uint32_t back = 0x1E0A0A; // near black
    const QImage image = DecodeIco(*TextIconFile("5", text, back));
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(32, 32));
    const IconBitmap source = RenderTextBitmap("5", text, back);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb expected = source.At(x / 2, y / 2) == text ? qRgb(0, 255, 0) : qRgb(0, 0, 0);
            ASSERT_EQ(image.pixel(x, y) | 0xFF000000u, expected) << x << "," << y;
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 255) << "opaque at " << x << "," << y;
        }
    }
}

// Each tray size has a picture of its own, handed out unscaled: the glyphs
// drawn for that size in the matched colours, at 32 the 16 x 16 one doubled.
TEST_F(TrayIcon, DigitalIconHasAnExactPictureForEveryTraySize) {
    // Neither colour is one of the 16: each shows as its nearest entry.
    const std::uint32_t text = 0x00C800; // green 200, shown lime
    const std::uint32_t back = 0x1E0A0A; // near black, shown black
    WriteOptions("Icon=1\ntexticon=" + std::to_string(text) + "\nbgicon=" + std::to_string(back) +
                 "\n");
    Create();
    Form->Timer2Timer();
    QList<QSize> sizes = Tray.Icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(),
              [](const QSize& a, const QSize& b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {22, 22}, {24, 24}, {32, 32}}));

    for (int size : kTrayIconSizes) {
        SCOPED_TRACE(size);
        const QImage got = Tray.Icon.pixmap(QSize(size, size)).toImage();
        ASSERT_EQ(got.size(), QSize(size, size));
        const IconBitmap drawn = size == 32 ? RenderTextBitmap("125", text, back)
                                            : RenderTextBitmapAt(size, "125", text, back);
        const int scale = size == 32 ? 2 : 1;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb expected =
                    drawn.At(x / scale, y / scale) == text ? qRgb(0, 255, 0) : qRgb(0, 0, 0);
                ASSERT_EQ(got.pixel(x, y), expected) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(Picture(Tray.Icon), Expected("125", text, back));
}

// The tooltip and the icon go to the tray only when they change, not on
// every refresh: each change makes a tray host read all of the icon's
// properties again. A tray that comes back is given both as they are now.
TEST_F(TrayIcon, TrayIsGivenTooltipAndIconOnlyWhenTheyChange) {
    WriteOptions("Icon=1\n");
    Create();
    EXPECT_EQ(Tray.ToolTip, QString::fromUtf8("Тавиро"));
    ProfileStore file(Data.DataPath());
    auto write = [&](const char* section, const char* key, int value) {
        file.CurrentSection = section;
        ASSERT_TRUE(file.WriteInt(key, value));
    };
    struct Step {
        const char* what;
        std::function<void()> change; // nullptr: nothing changes before the refresh
        bool tooltip, icon;
    } steps[] = {
        {"first refresh", nullptr, true, true},
        {"same figures", nullptr, false, false},
        {"same figures again", nullptr, false, false},
        {"a minute more", [&] { write("Dats гость", "05.03.2024", 126); }, true, true},
        {"more received", [&] { write("Dats гость modem trafficIN", "05.03.2024", 301); }, true,
         false},
        {"memory load shown",
         [&] {
             Platform.Mem.MemoryLoad = 37;
             write("options", "Icon", 3);
         },
         false, true},
        {"program icon", [&] { write("options", "Icon", 0); }, false, true},
        {"program icon again", nullptr, false, false},
        {"unknown style", [&] { write("options", "Icon", 7); }, false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.change)
            step.change();
        const int tooltips = Tray.ToolTipChanges;
        const int icons = Tray.IconChanges;
        Form->Timer2Timer();
        EXPECT_EQ(Tray.ToolTipChanges, tooltips + (step.tooltip ? 1 : 0));
        EXPECT_EQ(Tray.IconChanges, icons + (step.icon ? 1 : 0));
    }
    EXPECT_EQ(Tray.ToolTip, QString::fromUtf8("гость\nпросидел 2:6\nIN 301Кб,OUT 20Кб"));
    EXPECT_EQ(Tray.Icon.cacheKey(), ProgramIcon().cacheKey());

    // The tray host comes back: it is given the icon and tooltip of now once,
    // and the refreshes after that give it nothing new.
    write("options", "Icon", 1);
    Form->Timer2Timer();
    const qint64 shown = Tray.Icon.cacheKey();
    const QString tooltip = Tray.ToolTip;
    Tray.Available = false;
    Tray.Icon = QIcon();
    Tray.ToolTip.clear();
    const int tooltips = Tray.ToolTipChanges;
    const int icons = Tray.IconChanges;
    const int shows = Tray.ShowCalls;
    Tray.MakeAvailable();
    EXPECT_EQ(Tray.ShowCalls, shows + 1);
    EXPECT_EQ(Tray.ToolTipChanges, tooltips + 1);
    EXPECT_EQ(Tray.IconChanges, icons + 1);
    EXPECT_EQ(Tray.ToolTip, tooltip);
    EXPECT_EQ(Tray.Icon.cacheKey(), shown);
    Form->Timer2Timer();
    Form->Timer2Timer();
    EXPECT_EQ(Tray.ToolTipChanges, tooltips + 1);
    EXPECT_EQ(Tray.IconChanges, icons + 1);
}

TEST_F(TrayIcon, TooltipShowsUserTimeAndModemTraffic) {
    WriteOptions("Icon=0\n");
    Create();
    Form->Timer2Timer();
    EXPECT_EQ(Tray.ToolTip, QString::fromUtf8("гость\nпросидел 2:5\nIN 300Кб,OUT 20Кб"));
}

TEST_F(TrayIcon, StylesShowProgramIconMinutesAndMemory) {
    Platform.Mem.MemoryLoad = 42;
    Platform.Mem.AvailPhys = 1500ull << 20;
    Platform.Mem.AvailVirtual = (7ull << 20) + 999;
    WriteOptions("Icon=1\ntexticon=255\nbgicon=16777215\n");
    Create();
    ProfileStore file(Data.DataPath());
    file.CurrentSection = "options";

    struct Row {
        int style;
        const char* text; // nullptr: the program's icon
    } rows[] = {{1, "125"}, {2, "1.4"}, {3, "42"}, {4, "7"}, {0, nullptr}, {1, "125"}};
    for (const auto& r : rows) {
        ASSERT_TRUE(file.WriteInt("Icon", r.style));
        Form->Timer2Timer();
        if (r.text) {
            EXPECT_EQ(Picture(Tray.Icon), Expected(r.text, 255, 0xFFFFFF)) << "style " << r.style;
            EXPECT_EQ(Form->RenderedIcon.cacheKey(), Tray.Icon.cacheKey());
        } else {
            EXPECT_EQ(Tray.Icon.cacheKey(), ProgramIcon().cacheKey());
            EXPECT_TRUE(Form->RenderedIcon.isNull());
        }
    }
}

// A refresh every second must not hand the tray a new icon of the same
// number: each one painted stays behind in Qt's pixmap cache.
TEST_F(TrayIcon, SameNumberKeepsItsIconUntilThePictureChanges) {
    WriteOptions("Icon=1\n");
    Create();
    Form->Timer2Timer();
    const int changes = Tray.IconChanges;
    const qint64 shown = Tray.Icon.cacheKey();
    Form->Timer2Timer();
    Form->Timer2Timer();
    EXPECT_EQ(Tray.IconChanges, changes);
    EXPECT_EQ(Tray.Icon.cacheKey(), shown);

    ProfileStore file(Data.DataPath());
    file.CurrentSection = "Dats гость";
    ASSERT_TRUE(file.WriteInt("05.03.2024", 126));
    Form->Timer2Timer();
    EXPECT_EQ(Picture(Tray.Icon), Expected("126", kLime, kBlack));

    // The preview after picking the same background again still gives way
    // to the number at the next refresh.
    Dialogs.ColourAnswers.push_back({QColor(0, 0, 0), true});
    emit Find<ColourSwatch>(*Form, "bg_color")->Pressed();
    EXPECT_EQ(Picture(Tray.Icon), Expected("0", kLime, kBlack));
    Form->Timer2Timer();
    EXPECT_EQ(Picture(Tray.Icon), Expected("126", kLime, kBlack));
    EXPECT_EQ(Form->RenderedIcon.cacheKey(), Tray.Icon.cacheKey());

    // A new text colour is drawn at the next refresh, the number unchanged.
    Dialogs.ColourAnswers.push_back({QColor(255, 0, 0), true});
    emit Find<ColourSwatch>(*Form, "Text_color")->Pressed();
    Form->Timer2Timer();
    EXPECT_EQ(Picture(Tray.Icon), Expected("126", 0x0000FFu, kBlack)); // 0x00BBGGRR red
}

TEST_F(TrayIcon, UnknownStyleLeavesTheIconAsItWas) {
    for (const char* style : {"7", "-1"}) {
        Destroy();
        WriteOptions(std::string("Icon=") + style + "\n");
        Create();
        const int changes = Tray.IconChanges;
        const qint64 shown = Tray.Icon.cacheKey();
        Form->Timer2Timer();
        Form->Timer2Timer();
        EXPECT_EQ(Tray.IconChanges, changes) << style;
        EXPECT_EQ(Tray.Icon.cacheKey(), shown) << style;
        EXPECT_EQ(shown, ProgramIcon().cacheKey()) << style;
        // The tooltip still follows.
        EXPECT_TRUE(Tray.ToolTip.startsWith(QString::fromUtf8("гость\n"))) << style;
    }

    // A rendered icon stays too when the style turns unknown.
    Destroy();
    WriteOptions("Icon=1\n");
    Create();
    Form->Timer2Timer();
    const QImage minutes = Picture(Tray.Icon);
    ProfileStore file(Data.DataPath());
    file.CurrentSection = "options";
    file.WriteInt("Icon", 7);
    Form->Timer2Timer();
    EXPECT_EQ(Picture(Tray.Icon), minutes);
    EXPECT_EQ(Picture(Tray.Icon), Expected("125", kLime, kBlack));
}

// The style list shows the stored style after start; a number it has no
// item for selects none. Showing it stores nothing.
TEST_F(TrayIcon, StyleListShowsTheStoredStyleAfterStart) {
    const std::pair<const char*, int> rows[] = {
        {"", 0}, {"Icon=2\n", 2}, {"Icon=4\n", 4}, {"Icon=7\n", -1}, {"Icon=-1\n", -1}};
    for (const auto& [options, shown] : rows) {
        Form.reset();
        WriteOptions(options);
        const std::string before = Stored("options", "Icon");
        Create();
        EXPECT_EQ(Find<QComboBox>(*Form, "IconStyle")->currentIndex(), shown) << options;
        EXPECT_EQ(Stored("options", "Icon"), before) << options;
    }
}

TEST_F(TrayIcon, PickedStyleIsStoredAndDrawnAtTheNextRefresh) {
    Platform.Mem.MemoryLoad = 64;
    WriteOptions("Icon=0\n");
    Create();
    EXPECT_EQ(Find<QComboBox>(*Form, "IconStyle")->currentIndex(),
              0); // the stored style after start-up
    Find<QComboBox>(*Form, "IconStyle")->setCurrentIndex(3);
    emit Find<QComboBox>(*Form, "IconStyle")->activated(3);
    ProfileStore file(Data.DataPath());
    file.CurrentSection = "options";
    EXPECT_EQ(file.ReadInt("Icon", -1), 3);
    EXPECT_EQ(Tray.Icon.cacheKey(), ProgramIcon().cacheKey()); // not before the refresh
    Form->Timer2Timer();
    EXPECT_EQ(Picture(Tray.Icon), Expected("64", kLime, kBlack));
}

TEST_F(TrayIcon, BackgroundColourPreviewShowsZeroUntilTheNextRefresh) {
    WriteOptions("Icon=0\n");
    Create();
    const int changes = Tray.IconChanges;

    // Cancelled: nothing changes.
    emit Find<ColourSwatch>(*Form, "bg_color")->Pressed();
    EXPECT_EQ(Tray.IconChanges, changes);
    EXPECT_EQ(Find<ColourSwatch>(*Form, "bg_color")->Colour(), kBlack);

    Dialogs.ColourAnswers.push_back({QColor(0, 0, 255), true});
    emit Find<ColourSwatch>(*Form, "bg_color")->Pressed();
    EXPECT_EQ(Find<ColourSwatch>(*Form, "bg_color")->Colour(), 0xFF0000u); // 0x00BBGGRR blue
    EXPECT_EQ(Picture(Tray.Icon), Expected("0", kLime, 0xFF0000));

    Form->Timer2Timer();
    EXPECT_EQ(Tray.Icon.cacheKey(), ProgramIcon().cacheKey());
    EXPECT_TRUE(Form->RenderedIcon.isNull());
}

} // namespace
