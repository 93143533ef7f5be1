// The CSV export of the month charts, checked byte for byte.
#include <gtest/gtest.h>

#include "charts/csv_export.h"
#include "charts/export_command.h"
#include "charts/export_request.h"
#include "store/data_file.h"
#include "support/data_file_test.h"
#ifndef _WIN32
#include "support/run_as_nobody.h"
#endif
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {

// Adds seeding and exporting to the store that DataFileTest supplies. The tests below first put
// records in with Seed, then compare the whole CSV text, so a changed separator, row order or
// heading shows up as a failure.
class ExportTest : public DataFileTest {
protected:
    // Pairs are written in list order, and that order matters to tests with two keys for one day
    // or with several programs.
    void Seed(const std::string& section,
              std::initializer_list<std::pair<const char*, const char*>> keys) {
        for (const auto& [k, v] : keys)
            Write(section, k, v);
    }
    // A month of nullopt exports all months. The list is emptied first, so badKeys describes the
    // latest call alone; check it before exporting again.
    std::string Export(const std::vector<ExportColumn>& columns, std::optional<ExportMonth> month) {
        badKeys.clear();
        return ExportCsv(store, columns, month,
                         [this](const std::string& key) { badKeys.push_back(key); });
    }
    // Keys the export reported as no date, in the order it met them.
    std::vector<std::string> badKeys;
};

// March 2024 of both links, with what hand edits and older files leave:
// days out of order, one day under two keys, other months and years, a key
// that is no date, a value that is no number.
TEST_F(ExportTest, TrafficMonthOfBothLinks) {
    // Three kinds of key drop out here. 29.02.2024 and 03.03.2023 are real days outside March 2024
    // and vanish silently, while 31.02.2024 is no calendar day and is reported. 05.03.2024 and
    // 5.3.2024 are the same day, and the earlier key's 40 is expected rather than 41 or the sum
    // 81.
    Seed("Dats гость lan trafficIN", {{"01.03.2024", "2048"},
                                      {"10.03.2024", "5"},
                                      {"02.03.2024", "1023"},
                                      {"29.02.2024", "777"},
                                      {"05.03.2024", "40"},
                                      {"5.3.2024", "41"},
                                      {"03.03.2023", "9"},
                                      {"31.02.2024", "1"}});
    // The value x is expected to come out as 0, not as an empty cell or a bad key, and the
    // negative -3 passes through unchanged.
    Seed("Dats гость lan trafficOUT",
         {{"01.03.2024", "300"}, {"10.03.2024", "x"}, {"02.03.2024", "0"}, {"05.03.2024", "-3"}});
    // The April day must stay out of the March export; the second export below asks for April and
    // finds it.
    Seed("Dats гость modem trafficIN", {{"31.03.2024", "65536"}, {"01.04.2024", "1"}});
    Seed("Dats гость modem trafficOUT", {{"31.03.2024", "4096"}});
    // Another user's traffic on the same link and day: a mix-up of sections would turn the 2048 of
    // 1 March into 99 or 2147.
    Seed("Dats мама lan trafficIN", {{"01.03.2024", "99"}});

    const std::string csv =
        Export(TrafficExportColumns("гость", {datafile::kLanWord, datafile::kModemWord}),
               ExportMonth{3, 2024});
    // A day gets a row as soon as one column has a record for it. An empty cell means no record
    // and 0 means a stored zero: 2 March has "1023,0" for the first link and two empty cells for
    // the second.
    EXPECT_EQ(csv, "дата,сеть: получено (Кб),сеть: отправлено (Кб),"
                   "интернет: получено (Кб),интернет: отправлено (Кб)\n"
                   "2024-03-01,2048,300,,\n"
                   "2024-03-02,1023,0,,\n"
                   "2024-03-05,40,-3,,\n"
                   "2024-03-10,5,0,,\n"
                   "2024-03-31,,,65536,4096\n");
    // Has to stand before the next Export call, which empties the list.
    EXPECT_EQ(badKeys, std::vector<std::string>{"31.02.2024"});

    // The shown link alone, as the traffic page saves it.
    EXPECT_EQ(Export(TrafficExportColumns("гость", {datafile::kModemWord}), ExportMonth{4, 2024}),
              "дата,интернет: получено (Кб),интернет: отправлено (Кб)\n"
              "2024-04-01,1,\n");
}

TEST_F(ExportTest, EveryMonthOnRecordInCalendarOrder) {
    // The keys are out of order and differ in padding. Sorted as text, 02.01.2025 would come
    // first; by calendar, 1.11.2002 does, and it is written padded as 2002-11-01.
    Seed("Dats гость", {{"02.01.2025", "15"}, {"31.12.2024", "125"}, {"1.11.2002", "7"}});
    Seed("Dats гость internet", {{"31.12.2024", "45"}});
    EXPECT_EQ(Export(UsersExportColumns("гость"), std::nullopt), "дата,за компьютером (мин)\n"
                                                                 "2002-11-01,7\n"
                                                                 "2024-12-31,125\n"
                                                                 "2025-01-02,15\n");
    EXPECT_EQ(Export(InternetExportColumns("гость"), std::nullopt), "дата,в интернете (мин)\n"
                                                                    "2024-12-31,45\n");
    // A month without records, or a user without any, gives the header alone.
    EXPECT_EQ(Export(UsersExportColumns("гость"), ExportMonth{6, 2024}),
              "дата,за компьютером (мин)\n");
    // At this level an unknown user is no error. ExportFromCommandLine is the one that reports a
    // name missing from the data.
    EXPECT_EQ(Export(UsersExportColumns("никто"), std::nullopt), "дата,за компьютером (мин)\n");
}

TEST_F(ExportTest, ProgramColumnsAreHeadedByTheirNamesSafeForSpreadsheets) {
    Seed("гость notepad", {{"01.03.2024", "30"}});
    Seed("гость a,b", {{"02.03.2024", "5"}});
    Seed("гость say \"hi\"", {{"01.03.2024", "1"}});
    Seed("гость =cmd", {{"03.03.2024", "2"}});
    // The heading is built from the program's name, so it needs CSV quoting: a comma puts the
    // field in quotes, and a quote inside is doubled as well. A leading = gets an apostrophe in
    // front, because a spreadsheet would otherwise take the cell for a formula.
    EXPECT_EQ(Export(ProcessExportColumns("гость", {"notepad", "a,b", "say \"hi\"", "=cmd"}),
                     ExportMonth{3, 2024}),
              "дата,notepad (мин),\"a,b (мин)\",\"say \"\"hi\"\" (мин)\",'=cmd (мин)\n"
              "2024-03-01,30,,1,\n"
              "2024-03-02,,5,,\n"
              "2024-03-03,,,,2\n");
    // Without programs the date heading stands alone, with no trailing comma and no rows.
    EXPECT_EQ(Export(ProcessExportColumns("гость", {}), std::nullopt), "дата\n");
}

TEST(ExportFileName, ChartAndMonthOrEveryMonth) {
    // Year before month, with the month padded to two digits, makes the names of one chart sort by
    // date.
    EXPECT_EQ(ExportFileName("users", ExportMonth{3, 2024}), "taviro-users-2024-03.csv");
    EXPECT_EQ(ExportFileName("traffic", ExportMonth{12, 2002}), "taviro-traffic-2002-12.csv");
    EXPECT_EQ(ExportFileName("processes", std::nullopt), "taviro-processes.csv");
}

TEST(ExportChartNamed, TheFourCommandLineNamesOnly) {
    // A round trip: each chart's name must lead back to the same chart, so the two functions have
    // to be changed together.
    for (ExportChart chart :
         {ExportChart::Users, ExportChart::Processes, ExportChart::Internet, ExportChart::Traffic})
        EXPECT_EQ(ExportChartNamed(ExportChartName(chart)), chart) << ExportChartName(chart);
    // The match is exact: a capital letter, a missing letter, a trailing space or a translated
    // name gives nullopt.
    for (const char* other : {"", "Users", "user", "traffic ", "трафик"})
        EXPECT_EQ(ExportChartNamed(other), std::nullopt) << other;
}

TEST(ParseExportMonth, MonthDotFourDigitYearOrAll) {
    struct Case {
        const char* text;
        bool ok;
        int month, year; // 0, 0: every month
    };
    // The month takes one or two digits and the year exactly four. "03.-024" has four characters
    // after the dot but one is a sign, "003.2024" has a digit too many, and "all" counts in lower
    // case alone.
    const Case cases[] = {
        {"03.2024", true, 3, 2024}, {"3.2024", true, 3, 2024}, {"12.2002", true, 12, 2002},
        {"all", true, 0, 0},        {"13.2024", false, 0, 0},  {"00.2024", false, 0, 0},
        {"03.24", false, 0, 0},     {"03/2024", false, 0, 0},  {"+3.2024", false, 0, 0},
        {"03.2024 ", false, 0, 0},  {"003.2024", false, 0, 0}, {"", false, 0, 0},
        {".2024", false, 0, 0},     {"03.-024", false, 0, 0},  {"ALL", false, 0, 0},
    };
    for (const auto& c : cases) {
        // Starts from a month no row uses, so the outcomes can be told apart: "all" must clear it,
        // a good text must replace it, and a bad one must leave it.
        std::optional<ExportMonth> month = ExportMonth{7, 1999};
        EXPECT_EQ(ParseExportMonth(c.text, month), c.ok) << c.text;
        if (!c.ok) {
            // ASSERT rather than EXPECT, since the next line reads through the optional and must
            // not run when it is empty.
            ASSERT_TRUE(month.has_value()) << c.text << ": left as it was";
            EXPECT_EQ(month->Month, 7) << c.text;
        } else if (c.month == 0) {
            EXPECT_FALSE(month.has_value()) << c.text;
        } else {
            ASSERT_TRUE(month.has_value()) << c.text;
            EXPECT_EQ(month->Month, c.month) << c.text;
            EXPECT_EQ(month->Year, c.year) << c.text;
        }
    }
}

class CommandLineExportTest : public ExportTest {
protected:
    // Runs for each test before its body, once the base class has made the store usable.
    CommandLineExportTest() {
        // The value 1 marks гость as the active user, the one exported when a request names
        // nobody. The first entry stands for all users together.
        Seed("Users", {{"все пользователи", "0"}, {"гость", "1"}, {"мама", "0"}});
        Seed("Dats гость", {{"01.03.2024", "125"}});
        // "bad" is no date, which gives the tests a notice to look for.
        Seed("Dats мама", {{"02.03.2024", "60"}, {"bad", "1"}});
        // The three differ on purpose: game is stored as 0 but has a recorded day, while mail is
        // stored as 1 and has none. The export is expected to have a column for game and none for
        // mail.
        Seed("гость process", {{"notepad", "1"}, {"game", "0"}, {"mail", "1"}});
        Seed("гость notepad", {{"01.03.2024", "30"}});
        Seed("гость game", {{"02.03.2024", "90"}});
        Seed("Dats гость lan trafficIN", {{"01.03.2024", "10"}});
        Seed("Dats гость lan trafficOUT", {{"01.03.2024", "20"}});
    }
    // Read in binary, so that a change of line endings counts as a difference too.
    std::string FileBytes() {
        std::ifstream in(store.DataFilePath, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // An empty user leaves the choice to the stored active one.
    ExportResult Run(ExportChart chart, const std::string& user = {}) {
        return ExportFromCommandLine(store, {chart, ExportMonth{3, 2024}, user});
    }
};

TEST_F(CommandLineExportTest, StoredActiveUserEveryRecordedProgramBothLinks) {
    // Taken before the first export, to be compared after all four charts.
    const std::string before = FileBytes();
    EXPECT_EQ(Run(ExportChart::Users).Csv, "дата,за компьютером (мин)\n2024-03-01,125\n");
    // The columns follow the stored list, notepad before game, not the alphabet.
    EXPECT_EQ(Run(ExportChart::Processes).Csv, "дата,notepad (мин),game (мин)\n"
                                               "2024-03-01,30,\n"
                                               "2024-03-02,,90\n");
    // A chart with no records at all is still a success and gives its header.
    EXPECT_EQ(Run(ExportChart::Internet).Csv, "дата,в интернете (мин)\n");
    EXPECT_EQ(Run(ExportChart::Traffic).Csv, "дата,сеть: получено (Кб),сеть: отправлено (Кб),"
                                             "интернет: получено (Кб),интернет: отправлено (Кб)\n"
                                             "2024-03-01,10,20,,\n");
    EXPECT_EQ(FileBytes(), before) << "an export writes nothing";
}

TEST_F(CommandLineExportTest, NamedUserUnknownUserAndKeysLeftOut) {
    // Names are matched without regard to case, Cyrillic letters included.
    const ExportResult mama = Run(ExportChart::Users, "МАМА");
    EXPECT_EQ(mama.Error, "");
    EXPECT_EQ(mama.Csv, "дата,за компьютером (мин)\n2024-03-02,60\n");
    // A bad key does not fail the export: the error stays empty, the good days are exported, and
    // the key is passed on as a notice.
    EXPECT_EQ(mama.Notices, std::vector<std::string>{"в данных неверная дата: bad"});
    // The entry for all users can be asked for by name, even with no days stored under it.
    EXPECT_EQ(Run(ExportChart::Users, "все пользователи").Error, "");

    // The last letter differs from the stored name. The result has an error and an empty CSV,
    // without even the header.
    const ExportResult typo = Run(ExportChart::Users, "гостъ");
    EXPECT_EQ(typo.Error, "в данных нет пользователя: гостъ");
    EXPECT_EQ(typo.Csv, "");
}

TEST_F(ExportTest, WithoutAnyStoredUserTheAllUsersEntryIsExported) {
    // No Users section is seeded here, so there is no active user to find.
    Seed("Dats все пользователи", {{"01.03.2024", "7"}});
    const ExportResult result =
        ExportFromCommandLine(store, {ExportChart::Users, std::nullopt, {}});
    EXPECT_EQ(result.Csv, "дата,за компьютером (мин)\n2024-03-01,7\n");
}

TEST_F(CommandLineExportTest, RunWritesTheFileOrStandardOutputAndSaysWhatWentWrong) {
    TempFolder out;
    const std::string before = FileBytes();
    const ExportRequest users{ExportChart::Users, ExportMonth{3, 2024}, {}};
    // Fresh streams for each call, so one run's text cannot leak into the next check. Mind the
    // order: the lambda takes the output before the data file, RunCommandLineExport the other way
    // round.
    auto run = [&](const ExportRequest& request, const std::string& output,
                   const std::string& dataFile) {
        std::ostringstream stdOut, stdErr;
        const int status = RunCommandLineExport(request, dataFile, output, stdOut, stdErr);
        return std::tuple{status, stdOut.str(), stdErr.str()};
    };

    // An empty output name sends the CSV to standard output.
    EXPECT_EQ(run(users, "", store.DataFilePath),
              std::tuple(0, std::string("дата,за компьютером (мин)\n2024-03-01,125\n"), ""));

    const std::string file = out / "march.csv";
    // An existing file must be replaced whole, with nothing of the old text left.
    WriteFile(file, "an older export\n");
    EXPECT_EQ(run(users, file, store.DataFilePath), std::tuple(0, std::string(), std::string()));
    std::ifstream written(file, std::ios::binary);
    std::stringstream bytes;
    bytes << written.rdbuf();
    EXPECT_EQ(bytes.str(), "дата,за компьютером (мин)\n2024-03-01,125\n");
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));

    // Keys left out are told beside the CSV.
    const auto [status, csv, notices] =
        run({ExportChart::Users, ExportMonth{3, 2024}, "мама"}, "", store.DataFilePath);
    EXPECT_EQ(status, 0);
    // Notices go to the error stream while the status stays 0, so a CSV piped from standard output
    // is not mixed with them.
    EXPECT_EQ(notices, "в данных неверная дата: bad\n");

    // Request, output, data file and expected message. The last row aims at the file written
    // above, so that the check after the loop can show it survived.
    const std::tuple<ExportRequest, std::string, std::string, std::string> failures[] = {
        {users, "", out / "none.ini", "нет файла данных: " + out / "none.ini" + "\n"},
        {users, store.DataFilePath, store.DataFilePath,
         "файл для экспорта совпадает с файлом данных: " + store.DataFilePath + "\n"},
        {users, out / "no/such/folder.csv", store.DataFilePath,
         "не удалось записать файл: " + out / "no/such/folder.csv" + "\n"},
        {{ExportChart::Users, std::nullopt, "никто"},
         file,
         store.DataFilePath,
         "в данных нет пользователя: никто\n"},
    };
    for (const auto& [request, output, dataFile, message] : failures) {
        EXPECT_EQ(run(request, output, dataFile), std::tuple(kExportFailed, "", message))
            << message;
    }
    EXPECT_EQ(FileBytes(), before) << "the data file is only read";
    std::ifstream kept(file, std::ios::binary);
    std::stringstream keptBytes;
    keptBytes << kept.rdbuf();
    EXPECT_EQ(keptBytes.str(), "дата,за компьютером (мин)\n2024-03-01,125\n")
        << "a failed export leaves the earlier file";
}

// POSIX files: pipes, links and a second user (their Windows side is in
// windows_store_files).
#ifndef _WIN32
// The names in a folder, to tell that an export left nothing else behind.
std::set<std::string> NamesIn(const std::string& folder) {
    // A set, because a directory is listed in no fixed order.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The export writes its own file and nothing else: not a file that bears
// the name a temporary file once had, not a device, pipe or folder in the
// output's place, not through another user's link.
TEST_F(CommandLineExportTest, ExportWritesOnlyItsOwnFile) {
    namespace fs = std::filesystem;
    TempFolder out;
    const ExportRequest users{ExportChart::Users, ExportMonth{3, 2024}, {}};
    const std::string csv = "дата,за компьютером (мин)\n2024-03-01,125\n";
    auto run = [&](const std::string& output) {
        std::ostringstream stdOut, stdErr;
        const int status = RunCommandLineExport(users, store.DataFilePath, output, stdOut, stdErr);
        return std::pair{status, stdErr.str()};
    };

    // A file named as the temporary file used to be, and another data file
    // so named: both kept byte for byte.
    WriteFile(out / "march.csv.part", "someone's own file\n");
    WriteFile(out / "d.csv.part", "[Users]\r\n");
    EXPECT_EQ(run(out / "march.csv"), std::pair(0, std::string()));
    EXPECT_EQ(run(out / "d.csv"), std::pair(0, std::string()));
    EXPECT_EQ(Bytes(out / "march.csv"), csv);
    EXPECT_EQ(Bytes(out / "march.csv.part"), "someone's own file\n");
    EXPECT_EQ(Bytes(out / "d.csv.part"), "[Users]\r\n");
    // The exact list also catches a temporary file left under some other name.
    EXPECT_EQ(NamesIn(out.path),
              (std::set<std::string>{"march.csv", "march.csv.part", "d.csv", "d.csv.part"}));

    // What is not a regular file is refused and stays as it was.
    ASSERT_EQ(mkfifo((out / "pipe.csv").c_str(), 0600), 0);
    fs::create_directory(out / "folder.csv");
    fs::create_symlink(out / "nowhere", out / "broken.csv");
    // The kind of file has to be checked before opening: opening a pipe for writing waits for a
    // reader, and there is none here, so the test would hang.
    for (const std::string& refused :
         {out / "pipe.csv", out / "folder.csv", out / "broken.csv", std::string("/dev/null")})
        EXPECT_EQ(run(refused),
                  std::pair(kExportFailed,
                            "файл для экспорта — не обычный файл (устройство, канал или папка): " +
                                refused + "\n"))
            << refused;
    EXPECT_EQ(fs::status(out / "pipe.csv").type(), fs::file_type::fifo);
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
    // Writing through the dangling link would have created its target.
    EXPECT_FALSE(fs::exists(out / "nowhere"));

    // The user's own link is written through to its file.
    WriteFile(out / "real.csv", "old\n");
    fs::create_symlink(out / "real.csv", out / "mine.csv");
    EXPECT_EQ(run(out / "mine.csv"), std::pair(0, std::string()));
    EXPECT_EQ(Bytes(out / "real.csv"), csv);
    // Renaming a finished file over the link's own name would have turned it into a regular file
    // and left real.csv old.
    EXPECT_TRUE(fs::is_symlink(out / "mine.csv"));

    // A failed export leaves nothing behind and says so.
    const std::set<std::string> before = NamesIn(out.path);
    EXPECT_EQ(
        run(out / "missing/x.csv"),
        std::pair(kExportFailed, "не удалось записать файл: " + out / "missing/x.csv" + "\n"));
    EXPECT_EQ(NamesIn(out.path), before);
}

// In a folder all may write, another user's link in the output's place (or
// where a fixed temporary name would have been) never leads the export to
// the file it points to.
TEST_F(CommandLineExportTest, AnotherUsersLinkIsNeverFollowed) {
    // Giving a link to another user needs root, so the test is skipped without it.
    if (!CanActAsSecondUser())
        GTEST_SKIP() << kNeedsRoot;
    namespace fs = std::filesystem;
    TempFolder own, shared;
    // Open to all with the sticky bit, the way a shared temporary folder is set up.
    fs::permissions(shared.path, fs::perms::all | fs::perms::sticky_bit);
    WriteFile(own / "precious.txt", "kept\n");
    for (const char* name : {"export.csv", "export.csv.part"}) {
        const std::string link = shared / name;
        ASSERT_EQ(symlink((own / "precious.txt").c_str(), link.c_str()), 0);
        // lchown changes the owner of the link itself; chown would follow it and give away
        // precious.txt instead.
        ASSERT_EQ(lchown(link.c_str(), kNobodyId, kNobodyId), 0);
    }
    std::ostringstream stdOut, stdErr;
    EXPECT_EQ(RunCommandLineExport({ExportChart::Users, ExportMonth{3, 2024}, {}},
                                   store.DataFilePath, shared / "export.csv", stdOut, stdErr),
              kExportFailed);
    EXPECT_EQ(
        stdErr.str(),
        "файл для экспорта — ссылка другого пользователя в папке, открытой для записи всем: " +
            shared / "export.csv" + "\n");
    EXPECT_EQ(Bytes(own / "precious.txt"), "kept\n");
    EXPECT_EQ(NamesIn(shared.path), (std::set<std::string>{"export.csv", "export.csv.part"}));

    // A new name there: written through the unique temporary file, the
    // planted ".part" link untouched.
    fs::remove(shared / "export.csv");
    // With the link removed the same request succeeds, so the refusal above came from the link and
    // not from the folder being open to all.
    EXPECT_EQ(RunCommandLineExport({ExportChart::Users, ExportMonth{3, 2024}, {}},
                                   store.DataFilePath, shared / "export.csv", stdOut, stdErr),
              0);
    EXPECT_EQ(Bytes(own / "precious.txt"), "kept\n");
    EXPECT_TRUE(fs::is_symlink(shared / "export.csv.part"));
}

#endif // _WIN32

} // namespace
