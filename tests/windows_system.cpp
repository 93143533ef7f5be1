// The small Windows facilities on the real calls: user name, memory,
// the user's activity, the program's paths, the Run value and web links.
#include "platform/windows/autorun.h"
#include "platform/windows/paths.h"
#include "platform/windows/shell.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_platform.h"
#include "windows/child_process.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>

using platform_windows::Narrow;
using platform_windows::Widen;
using windows_test::ChildProcess;
using windows_test::TempFolder;

namespace {

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WindowsSystem, UserNameIsTheLoggedOnUser) {
    WindowsPlatform platform;
    wchar_t expected[257];
    const DWORD length = GetEnvironmentVariableW(L"USERNAME", expected, 257);
    const std::string name = platform.UserName();
    EXPECT_NE(name, "n/a");
    EXPECT_FALSE(name.empty());
    if (length > 0 && length < 257) {
        EXPECT_EQ(name, Narrow(std::wstring_view(expected, length)));
    }
}

TEST(WindowsSystem, MemoryFiguresAreInBytesAndPerCent) {
    WindowsPlatform platform;
    const MemoryStatus memory = platform.Memory();
    EXPECT_LE(memory.MemoryLoad, 100u);
    // Bytes, not pages or kilobytes: any machine that runs this has a few MiB free.
    EXPECT_GT(memory.AvailPhys, 4ull << 20);
    EXPECT_GT(memory.AvailVirtual, 4ull << 20);
    // What can still be committed, not the process's terabytes of address space.
    EXPECT_LT(memory.AvailVirtual, 1ull << 45);
}

/// Runs the thread's message loop until done() holds; false after a generous
/// deadline (a wait for an answer, never a measure of speed).
bool PumpUntil(const std::function<bool()>& done) {
    const ULONGLONG deadline = GetTickCount64() + 30000;
    while (!done()) {
        if (GetTickCount64() > deadline)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    return true;
}

// The cursor belongs to the desktop: it is brought up first (Wine starts its
// desktop with the first window call, and a desktop being set up puts the
// cursor back to its corner). A move of the cursor and a key are each news
// that the user is active; the watch's timer ends with it.
TEST(WindowsSystem, AMovedCursorOrAKeyIsTheUsersActivity) {
    if (!GetDesktopWindow())
        GTEST_SKIP() << "this session has no desktop";
    WindowsPlatform platform;
    int fired = 0;
    ASSERT_EQ(platform.StartActivityWatch([&] { ++fired; }), ActivitySource::InputTime);
    POINT start{};
    GetCursorPos(&start);
    if (!SetCursorPos(start.x == 37 ? 38 : 37, 21))
        GTEST_SKIP() << "this desktop cannot place the cursor";
    EXPECT_TRUE(PumpUntil([&] { return fired > 0; })) << "the moved cursor";

    const int before = fired;
    INPUT key[2]{};
    for (INPUT& k : key) {
        k.type = INPUT_KEYBOARD;
        k.ki.wVk = VK_SHIFT;
    }
    key[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(SendInput(2, key, sizeof(INPUT)), 2u);
    EXPECT_TRUE(PumpUntil([&] { return fired > before; })) << "the key";

    platform.StopActivityWatch();
    EXPECT_FALSE(FindWindowExW(HWND_MESSAGE, nullptr, L"TaviroActivityPoll", nullptr))
        << "the timer goes with its window";
}

/// Writes the platform's executable and data file paths, one a line, to args[0].
TAVIRO_CHILD_MODE(paths) {
    WindowsPlatform platform;
    std::ofstream out(std::filesystem::path(args.at(0)), std::ios::binary);
    out << platform.ExecutablePath() << "\n" << platform.DataFilePath() << "\n";
    return out ? 0 : 2;
}

TEST(WindowsSystem, DataFileLiesBesideTheProgramUnderItsName) {
    TempFolder folder;
    const std::filesystem::path program = folder.Path() / L"Тавиро копия.exe";
    std::filesystem::copy_file(windows_test::ThisProgram(), program);
    const std::filesystem::path report = folder.Path() / L"report.txt";

    ChildProcess child(L"paths", {report.wstring()}, program);
    ASSERT_TRUE(child.Started());
    ASSERT_EQ(child.WaitForExit(), 0UL);
    const std::string expected = windows_test::Utf8(program) + "\n" +
                                 windows_test::Utf8(folder.Path() / L"Тавиро копия.ini") + "\n";
    EXPECT_EQ(ReadWholeFile(report), expected);
}

TEST(WindowsSystem, DataFileNameReplacesTheExtensionOfTheFileNameOnly) {
    const struct {
        const char* exe;
        const char* data;
    } cases[] = {
        {"C:\\Программы\\taviro.exe", "C:\\Программы\\taviro.ini"},
        {"C:\\tools\\my.tool.exe", "C:\\tools\\my.tool.ini"},
        {"C:\\v1.2\\taviro", "C:\\v1.2\\taviro.ini"},
        {"\\\\server\\share\\taviro.EXE", "\\\\server\\share\\taviro.ini"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform_windows::DataFilePathFor(c.exe), c.data) << c.exe;
}

/// The Run value as the registry holds it: its exact wide name, type and bytes.
struct RunValue {
    DWORD Type = 0;
    std::wstring Data; ///< with its terminating zero, as stored
};

std::optional<RunValue> FindRunValueByEnumeration() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", 0,
                      KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    std::optional<RunValue> found;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD nameLength = 256;
        BYTE data[4096];
        DWORD dataBytes = sizeof data;
        DWORD type = 0;
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data, &dataBytes) !=
            ERROR_SUCCESS)
            break;
        if (std::wstring_view(name, nameLength) == platform_windows::kAutorunValueName)
            found = RunValue{
                type, std::wstring(reinterpret_cast<wchar_t*>(data), dataBytes / sizeof(wchar_t))};
    }
    RegCloseKey(key);
    return found;
}

/// Keeps a Run value the user had and puts it back afterwards.
class KeepUsersRunValue {
public:
    KeepUsersRunValue() : saved_(platform_windows::ReadAutorunValue()) {}
    ~KeepUsersRunValue() {
        platform_windows::DeleteAutorunValue();
        if (!saved_.empty()) {
            HKEY key = nullptr;
            RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run",
                          0, KEY_SET_VALUE, &key);
            const std::wstring data = Widen(saved_);
            RegSetValueExW(key, platform_windows::kAutorunValueName, 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(data.c_str()),
                           static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
            RegCloseKey(key);
        }
    }

private:
    std::string saved_;
};

TEST(WindowsSystem, AutorunValueRoundTripsUnderItsCyrillicName) {
    KeepUsersRunValue keep;
    WindowsPlatform platform;
    ASSERT_TRUE(platform.SetAutorun(true));
    EXPECT_TRUE(platform.AutorunRegistered());
    const auto value = FindRunValueByEnumeration();
    ASSERT_TRUE(value.has_value()) << "no value named \"Тавиро автозапуск\" under Run";
    EXPECT_EQ(value->Type, static_cast<DWORD>(REG_SZ));
    // The path in quotes, its terminating zero stored with it.
    const std::wstring expected = L"\"" + windows_test::ThisProgram().wstring() + L"\"";
    EXPECT_EQ(value->Data, expected + L'\0');

    ASSERT_TRUE(platform.SetAutorun(false));
    EXPECT_FALSE(platform.AutorunRegistered());
    EXPECT_FALSE(FindRunValueByEnumeration().has_value());
    EXPECT_TRUE(platform.SetAutorun(false)) << "removing an absent value is no failure";
}

TEST(WindowsSystem, OnlyWebAndMailAddressesGoToTheShell) {
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://taviro.example.org/", true},
        {"http://taviro.example.org/", true},
        {"HTTPS://TAVIRO.EXAMPLE.ORG/", true},
        {"mailto:author@taviro.example.org", true},
        {"C:\\Windows\\System32\\calc.exe", false},
        {"file:///C:/Windows/System32/calc.exe", false},
        {"calc", false},
        {"", false},
        {"https://x.example/\" /c calc", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform_windows::IsWebOrMailAddress(c.url), c.opened) << c.url;
}

} // namespace
