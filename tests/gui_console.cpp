// What the program reads from and writes to a terminal: the command line's
// answers and options, the data file the command line names, and the lines
// of the log.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <vector>

#include "app/command_line.h"
#include "app/log.h"
#include "app/run_application.h"
#include "store/profile_store.h"
#include "store/redo_file.h"
#include "support/form_fixture.h"
#ifndef _WIN32
#include "support/run_as_nobody.h"
#endif
#include "support/temp_folder.h"

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// "{dir}" in an argument stands for a fresh temporary folder.
struct CommandLineCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* Name;
    std::vector<const char*> Arguments; ///< after the program's name
    // True when the program should go on to start; false when the terminal output or the error
    // text is the whole answer.
    bool Run;
    int ExitCode;
    const char* OutputHas; ///< "" when the output must be empty
    const char* ErrorHas;  ///< "" when the error text must be empty
    const char* DataFile;  ///< the chosen data file ("{dir}" expanded), when Run
    bool Show;
};

class CommandLineParsing : public ::testing::TestWithParam<CommandLineCase> {
protected:
    QTemporaryDir dir_;
    QString Expand(const char* text) const { return U(text).replace(U("{dir}"), dir_.path()); }
};

TEST_P(CommandLineParsing, AnswersOrStarts) {
    const CommandLineCase& c = GetParam();
    ASSERT_TRUE(dir_.isValid());
    // The first element is the program's own path, as in argv, and is not parsed as an argument.
    QStringList arguments{U("/usr/bin/taviro")};
    for (const char* argument : c.Arguments)
        arguments << Expand(argument);

    const CommandLine result = ParseCommandLine(arguments);
    EXPECT_EQ(result.Run, c.Run);
    EXPECT_EQ(result.ExitCode, c.ExitCode);
    // An empty expectation is strict: nothing may be printed. Otherwise a fragment is enough, so
    // the wording around it may change.
    if (*c.OutputHas == '\0')
        EXPECT_TRUE(result.Output.isEmpty()) << result.Output.toStdString();
    else
        EXPECT_TRUE(result.Output.contains(U(c.OutputHas))) << result.Output.toStdString();
    if (*c.ErrorHas == '\0') {
        EXPECT_TRUE(result.Error.isEmpty()) << result.Error.toStdString();
    } else {
        EXPECT_TRUE(result.Error.contains(U(c.ErrorHas))) << result.Error.toStdString();
        // Every refusal says how to get the list of options.
        EXPECT_TRUE(result.Error.contains(U("taviro --help"))) << result.Error.toStdString();
    }
    // The options are compared only for a start; for an answer or a refusal they carry no
    // expectation.
    if (c.Run) {
        EXPECT_EQ(result.Options.DataFile, Expand(c.DataFile));
        EXPECT_EQ(result.Options.Show, c.Show);
    }
}

// Some rows fix precedence. --help wins over --show, but an unknown option wins over --version.
// Qt's own options are let through with their values, so "offscreen" is not taken for a stray
// argument. The path {dir}/a/../my.ini is tidied to {dir}/my.ini although folder a does not exist,
// while a really missing parent folder is refused.
const CommandLineCase kCommandLineCases[] = {
    {"Nothing", {}, true, 0, "", "", "", false},
    {"Version", {"--version"}, false, 0, "Тавиро 3.9.29\n", "", "", false},
    {"VersionShort", {"-v"}, false, 0, "Тавиро 3.9.29\n", "", "", false},
    {"Help", {"--help"}, false, 0, "--data-file <путь>", "", "", false},
    {"HelpShort", {"-h"}, false, 0, "--show", "", "", false},
    {"HelpWinsOverStart", {"--show", "--help"}, false, 0, "--version", "", "", false},
    {"Show", {"--show"}, true, 0, "", "", "", true},
    {"DataFile", {"--data-file", "{dir}/my.ini"}, true, 0, "", "", "{dir}/my.ini", false},
    {"DataFileWithEquals",
     {"--data-file={dir}/a/../my.ini", "--show"},
     true,
     0,
     "",
     "",
     "{dir}/my.ini",
     true},
    {"QtOptionsPassThrough",
     {"-platform", "offscreen", "-reverse", "--show"},
     true,
     0,
     "",
     "",
     "",
     true},
    {"UnknownOption",
     {"--frobnicate"},
     false,
     kUsageExitCode,
     "",
     "неизвестный параметр «--frobnicate»",
     "",
     false},
    {"UnknownShortOption", {"-x", "--version"}, false, kUsageExitCode, "", "«-x»", "", false},
    {"StrayArgument",
     {"notes.ini"},
     false,
     kUsageExitCode,
     "",
     "лишний аргумент «notes.ini»",
     "",
     false},
    {"DataFileWithoutValue",
     {"--data-file"},
     false,
     kUsageExitCode,
     "",
     "после --data-file нужно значение",
     "",
     false},
    {"DataFileEmpty", {"--data-file", ""}, false, kUsageExitCode, "", "пустой путь", "", false},
    {"DataFileIsAFolder",
     {"--data-file", "{dir}"},
     false,
     kUsageExitCode,
     "",
     "— папка, а не файл данных",
     "",
     false},
    {"DataFileInAMissingFolder",
     {"--data-file", "{dir}/missing/my.ini"},
     false,
     kUsageExitCode,
     "",
     "нет папки",
     "",
     false},
};

// The lambda names each test after its row, so a failure reads as AnswersOrStarts/Help instead of
// a bare index.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineParsing, ::testing::ValuesIn(kCommandLineCases),
                         [](const ::testing::TestParamInfo<CommandLineCase>& row) {
                             return std::string(row.param.Name);
                         });

// --export and its companions: what a start asks to export, or what is wrong.
struct ExportCase {
    const char* Name;
    std::vector<const char*> Arguments; ///< after the program's name
    const char* ErrorHas;               ///< "" when the request is taken
    // In rows that expect an error, this field and those below it are placeholders, because the
    // test returns before comparing them.
    ExportChart Chart;
    int Month, Year; ///< 0, 0: every month
    // Empty when the arguments name no user.
    const char* User;
    const char* Output; ///< "{dir}" expanded; "" for standard output
};

class ExportOptions : public ::testing::TestWithParam<ExportCase> {
protected:
    QTemporaryDir dir_;
    QString Expand(const char* text) const { return U(text).replace(U("{dir}"), dir_.path()); }
};

TEST_P(ExportOptions, TakesTheRequestOrSaysWhatIsWrong) {
    const ExportCase& c = GetParam();
    ASSERT_TRUE(dir_.isValid());
    QStringList arguments{U("/usr/bin/taviro")};
    for (const char* argument : c.Arguments)
        arguments << Expand(argument);
    const CommandLine result = ParseCommandLine(arguments);
    // A refused request ends here: the program must not run, and the export fields have no
    // meaning.
    if (*c.ErrorHas != '\0') {
        EXPECT_FALSE(result.Run);
        EXPECT_EQ(result.ExitCode, kUsageExitCode);
        EXPECT_TRUE(result.Error.contains(U(c.ErrorHas))) << result.Error.toStdString();
        return;
    }
    // These two checks are ASSERTs because the optional is dereferenced next; going on without a
    // value would be undefined behaviour.
    ASSERT_TRUE(result.Run) << result.Error.toStdString();
    ASSERT_TRUE(result.Options.Export.has_value());
    const ExportRequest& request = *result.Options.Export;
    EXPECT_EQ(request.Chart, c.Chart);
    // "all" arrives as an absent month, not as a month numbered 0. The 0 exists only in this
    // table.
    if (c.Month == 0) {
        EXPECT_FALSE(request.Month.has_value());
    } else {
        ASSERT_TRUE(request.Month.has_value());
        EXPECT_EQ(request.Month->Month, c.Month);
        EXPECT_EQ(request.Month->Year, c.Year);
    }
    EXPECT_EQ(request.User, c.User);
    // Without --output the expected value is a null QString, which Qt treats as equal to an empty
    // one, so either form passes.
    EXPECT_EQ(result.Options.ExportOutput, *c.Output ? Expand(c.Output) : QString());
}

// The accepted rows show that the options may come in any order, that a value may follow "=" or
// stand alone, and that a month may lack its leading zero, as in 1.2025. The refused rows show
// that --month is required, that 2024-03 and 13.2024 are not months, and that --month and --output
// need --export.
const ExportCase kExportCases[] = {
    {"Users", {"--export", "users", "--month", "03.2024"}, "", ExportChart::Users, 3, 2024, "", ""},
    {"EveryMonthOfAUserToAFile",
     {"--export=processes", "--month", "all", "--user", "мама", "--output", "{dir}/a/../p.csv"},
     "",
     ExportChart::Processes,
     0,
     0,
     "мама",
     "{dir}/p.csv"},
    {"Traffic",
     {"--export", "traffic", "--month", "12.2002"},
     "",
     ExportChart::Traffic,
     12,
     2002,
     "",
     ""},
    {"Internet",
     {"--month", "1.2025", "--export", "internet"},
     "",
     ExportChart::Internet,
     1,
     2025,
     "",
     ""},
    {"UnknownChart",
     {"--export", "minutes", "--month", "03.2024"},
     "неизвестный график «minutes»",
     ExportChart::Users,
     0,
     0,
     "",
     ""},
    {"NoMonth", {"--export", "users"}, "нужен --month", ExportChart::Users, 0, 0, "", ""},
    {"BadMonth",
     {"--export", "users", "--month", "2024-03"},
     "месяц «2024-03»",
     ExportChart::Users,
     0,
     0,
     "",
     ""},
    {"MonthThirteen",
     {"--export", "users", "--month", "13.2024"},
     "месяц «13.2024»",
     ExportChart::Users,
     0,
     0,
     "",
     ""},
    {"EmptyUser",
     {"--export", "users", "--month", "all", "--user", ""},
     "пустое имя",
     ExportChart::Users,
     0,
     0,
     "",
     ""},
    {"MonthWithoutExport",
     {"--month", "03.2024"},
     "только вместе с --export",
     ExportChart::Users,
     0,
     0,
     "",
     ""},
    {"OutputWithoutExport",
     {"--show", "--output", "x.csv"},
     "только вместе с --export",
     ExportChart::Users,
     0,
     0,
     "",
     ""},
};

INSTANTIATE_TEST_SUITE_P(Requests, ExportOptions, ::testing::ValuesIn(kExportCases),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(CommandLineParsingPaths, RelativeDataFileIsMadeAbsolute) {
    const CommandLine result = ParseCommandLine({U("taviro"), U("--data-file"), U("my.ini")});
    ASSERT_TRUE(result.Run);
    // The expected path is built from the current folder at run time, so the test passes wherever
    // it is started.
    EXPECT_EQ(result.Options.DataFile, QDir::current().absoluteFilePath(U("my.ini")));
}

TEST(CommandLineParsingPaths, HelpListsOnlyTheProgramsOwnOptions) {
    const QString help = ParseCommandLine({U("taviro"), U("--help")}).Output;
    for (const char* option : {"-h, --help", "-v, --version", "--data-file <путь>", "--show"})
        EXPECT_TRUE(help.contains(U(option))) << option;
    // Qt's options are accepted, as the QtOptionsPassThrough row shows, but the help must not
    // advertise them.
    EXPECT_FALSE(help.contains(U("platform")));
    // Keeps the help within an 80-column terminal. The size of a QString counts a Cyrillic letter
    // as one, where a count of UTF-8 bytes would give two.
    for (const QString& line : help.split(QLatin1Char('\n')))
        EXPECT_LE(line.size(), 79) << line.toStdString();
}

// The data file the command line names is the one start-up and shutdown use;
// the platform's usual one is left alone.
class DataFileOption : public FormFixture {};

TEST_F(DataFileOption, StartUpUsesTheNamedFile) {
    // A second folder, apart from the fixture's, so that the named file and the usual one cannot
    // be the same.
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    CommandLineOptions options;
    options.DataFile = other.filePath(U("elsewhere.ini"));

    EXPECT_EQ(RunApplication(Platform, Dialogs, Tray, Clock, false, options), 0);
    EXPECT_FALSE(Data.DataFileExists());
    // Opens the named file independently of the run. The section must be set before ReadInt, and
    // the default of -1 tells a missing entry from a stored 0, so the 1 proves that start-up wrote
    // the user list here.
    ProfileStore named(options.DataFile.toStdString());
    named.CurrentSection = "Users";
    EXPECT_EQ(named.ReadInt("все пользователи", -1), 1);
}

TEST_F(DataFileOption, ASecondCopyTouchesNeitherFile) {
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    CommandLineOptions options;
    options.DataFile = other.filePath(U("elsewhere.ini"));
    // Makes the platform report a running copy. The second start then ends with exit code 0, and
    // neither data file is created.
    Platform.Instance = InstanceResult::AlreadyRunning;

    EXPECT_EQ(RunApplication(Platform, Dialogs, Tray, Clock, false, options), 0);
    EXPECT_FALSE(Data.DataFileExists());
    EXPECT_FALSE(QFileInfo::exists(options.DataFile));
}

TEST_F(DataFileOption, TheGuardIsTheNamedDataFiles) {
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    CommandLineOptions options;
    options.DataFile = other.filePath(U("elsewhere.ini"));
    EXPECT_EQ(RunApplication(Platform, Dialogs, Tray, Clock, false, options), 0);
    EXPECT_EQ(Platform.InstanceDataFile, options.DataFile.toStdString());
}

#ifndef _WIN32 // a second user and POSIX permissions
// In a folder all may write, another user's data file is not taken as the
// user's own: he is told which file was refused and why, and the program runs
// on his own data file, named; a --data-file so refused ends the start.
TEST_F(DataFileOption, AnotherUsersDataFileInASharedFolderIsRefused) {
    if (!CanActAsSecondUser())
        GTEST_SKIP() << kNeedsRoot;
    QTemporaryDir shared, own;
    ASSERT_TRUE(shared.isValid() && own.isValid());
    ASSERT_EQ(chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    const std::string his = shared.filePath(U("taviro.ini")).toStdString();
    const std::string hisText = "[Settings]\r\nplayfile=/his/alarm.wav\r\n";
    WriteFile(his, hisText);
    ASSERT_EQ(chown(his.c_str(), kNobodyId, kNobodyId), 0);
    Platform.DataPath = his;
    Platform.UserDataPath = own.filePath(U("taviro.ini")).toStdString();

    EXPECT_EQ(RunApplication(Platform, Dialogs, Tray, Clock, false), 0);
    // One box tells it (start-up may have its own boxes for a new file).
    QString told;
    int boxes = 0;
    for (const auto& message : Dialogs.Messages)
        if (message.Text.contains(QString::fromStdString(his))) {
            told = message.Text;
            ++boxes;
        }
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(told.contains(QString::fromStdString(his))) << told.toStdString();
    EXPECT_TRUE(told.contains(QString::fromStdString(Platform.UserDataPath))) << told.toStdString();
    EXPECT_EQ(Platform.InstanceDataFile, Platform.UserDataPath);
    ProfileStore mine(Platform.UserDataPath);
    mine.CurrentSection = "Users";
    EXPECT_EQ(mine.ReadInt("все пользователи", -1), 1);

    Dialogs.Messages.clear();
    CommandLineOptions options;
    options.DataFile = QString::fromStdString(his);
    EXPECT_EQ(RunApplication(Platform, Dialogs, Tray, Clock, false, options),
              kRefusedDataFileExitCode);
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_TRUE(Dialogs.Messages[0].Text.contains(QString::fromStdString(his)));
    std::ifstream kept(his, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), hisText);
}

#endif // _WIN32

// Before anything reads the data file, a start completes the rewrite a
// kill interrupted (its redo file) and removes the temporary files killed
// runs left.
TEST_F(DataFileOption, StartCompletesAnInterruptedRewriteFirst) {
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    redo::SetFolder(state.path().toStdString());
    Data.WriteIni("[Users]\r\nвсе пользователи=0\r\nгость=0\r\n[Dats гость]\r\n01.01");
    const std::string whole = "[Dats]\r\nkept=1\r\n";
    ASSERT_TRUE(redo::Write(state.path().toStdString(), Data.DataPath(), whole));
    const std::string leftover = Data.DataPath() + ".0123456789abcdef.tmp";
    WriteFile(leftover, "half a file");

    EXPECT_EQ(RunApplication(Platform, Dialogs, Tray, Clock, false), 0);
    redo::SetFolder({});
    const std::string text = Data.ReadIni();
    EXPECT_NE(text.find("[Dats]\r\nkept=1\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("гость"), std::string::npos) << "the torn content was replaced: " << text;
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(leftover)));
    EXPECT_FALSE(QFileInfo::exists(
        QString::fromStdString(redo::PathFor(state.path().toStdString(), Data.DataPath()))));
}

TEST(CommandLineParsingPaths, OverLongDataFileAndStandardOutput) {
    const QString tooLong = U("/tmp/") + QString(300, QLatin1Char('x')) + U(".ini");
    const CommandLine result = ParseCommandLine({U("taviro"), U("--data-file"), tooLong});
    EXPECT_FALSE(result.Run);
    EXPECT_TRUE(result.Error.contains(U("слишком длинный путь к файлу данных")))
        << result.Error.toStdString();

    const CommandLine dash = ParseCommandLine(
        {U("taviro"), U("--export"), U("users"), U("--month"), U("all"), U("--output"), U("-")});
    ASSERT_TRUE(dash.Run) << dash.Error.toStdString();
    EXPECT_TRUE(dash.Options.ExportOutput.isEmpty()) << "standard output";
}

// The log's lines: the program's own and the default category are implied,
// those of Qt's modules named;
// under the journal every line carries the priority.
struct LogCase {
    QtMsgType Type;
    // May be null, which is formatted like the default category.
    const char* Category;
    const char* Message;
    // True adds the priority in angle brackets, as the journal expects it.
    bool Journal;
    const char* Expected;
};

TEST(LogLines, Format) {
    // The prefixes are syslog priorities: 3 for an error, 4 for a warning, 7 for debug. A journal
    // reads line by line, so the second line of a message repeats <4>; it is indented by two
    // spaces in place of the program's name. The category is printed for qt.qpa.xcb but left out
    // for "taviro" and "default".
    const LogCase rows[] = {
        {QtWarningMsg, "taviro", "запись не удалась", false,
         "taviro: warning: запись не удалась\n"},
        {QtCriticalMsg, "taviro", "x", true, "<3>taviro: error: x\n"},
        {QtInfoMsg, "qt.qpa.xcb", "y", false, "taviro: qt.qpa.xcb: info: y\n"},
        {QtDebugMsg, "default", "z", true, "<7>taviro: debug: z\n"},
        {QtWarningMsg, "taviro", "one\ntwo", true, "<4>taviro: warning: one\n<4>  two\n"},
        {QtWarningMsg, nullptr, "w", false, "taviro: warning: w\n"},
    };
    for (const LogCase& row : rows)
        EXPECT_EQ(FormatLogLine(row.Type, row.Category, U(row.Message), row.Journal).toStdString(),
                  row.Expected)
            << row.Message;
}

TEST(LogLines, ProgramCategoryIsNamedTaviroAndInfoIsOn) {
    // STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(lcTaviro().categoryName(), "taviro");
    EXPECT_TRUE(lcTaviro().isInfoEnabled());
    EXPECT_TRUE(lcTaviro().isWarningEnabled());
}

} // namespace
