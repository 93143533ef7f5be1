// The command line: a table of options, the checks of their values, and the
// help and version texts.
#include "app/command_line.h"

#include "app/qt_text.h"
#include "store/file_ops.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Turns the argument list into one of three outcomes: text to print and end, an error with its
// exit code, or checked options to start with. One set of option objects feeds the parser, the
// help text and the messages about a missing value, so these agree on names. The parser first
// settles the shape of the line, then help and version are answered, and only then are the values
// checked. The checks return the problem in words, empty meaning none, and ParseCommandLine turns
// a problem into the failed result.
const char* const kProgram = "taviro";
const char* const kVersionLine = "Тавиро " TAVIRO_VERSION "\n";
const char* const kSummary =
    "Тавиро — учёт времени за компьютером, работы программ и трафика по дням.\n"
    "Программа живёт в области уведомлений: щелчок по её значку показывает окно.\n";

// Options of Qt itself, which the QApplication created after parsing takes
// out of the arguments; accepted here so that they are not unknown.
const char* const kQtValueOptions[] = {
    "platform",   "platformtheme", "platformpluginpath", "plugin",       "display",     "style",
    "stylesheet", "session",       "qwindowgeometry",    "qwindowtitle", "qwindowicon", "name",
    "title",      "geometry",
};
const qsizetype kHelpWidth = 79;
// A picture's sides, in pixels: big enough to read, small enough to draw.
constexpr int kMinImageSide = 100;
constexpr int kMaxImageSide = 10000;
const char* const kQtFlagOptions[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

struct Options {
    QCommandLineOption Help{{U("h"), U("help")}, U("показать эту справку и выйти")};
    QCommandLineOption Version{{U("v"), U("version")}, U("показать версию и выйти")};
    QCommandLineOption DataFile{
        {U("data-file")},
        U("хранить настройки и учёт в этом файле вместо обычного (рядом с программой "
          "или ~/.local/share/taviro/taviro.ini)"),
        U("путь")};
    QCommandLineOption Show{{U("show")},
                            U("показать окно сразу после запуска, а не только значок")};
    QCommandLineOption Export{{U("export")},
                              U("сохранить данные графика в CSV и выйти, без окна: users "
                                "(время за компьютером), processes (программы), internet "
                                "(время в интернете) или traffic (трафик)"),
                              U("график")};
    QCommandLineOption Month{
        {U("month")}, U("месяц экспорта (03.2024), или all — все месяцы"), U("ММ.ГГГГ")};
    QCommandLineOption User{{U("user")},
                            U("чьи данные экспортировать (по умолчанию — активный пользователь)"),
                            U("имя")};
    QCommandLineOption Output{
        {U("output")}, U("файл для экспорта (по умолчанию — стандартный вывод)"), U("файл")};
    QCommandLineOption Image{{U("image")},
                             U("вместо CSV нарисовать график месяца в картинку PNG или SVG "
                               "(по окончанию имени файла)"),
                             U("файл")};
    QCommandLineOption Size{
        {U("size")}, U("размер картинки в точках, по умолчанию 800x480"), U("ШxВ")};
    QCommandLineOption Metrics{{U("metrics")},
                               U("вывести показатели файла данных в формате Prometheus и "
                                 "выйти, без окна")};
};

// The options in the order --help lists them.
std::vector<const QCommandLineOption*> OptionTable(const Options& o) {
    return {&o.Help, &o.Version, &o.DataFile, &o.Show, &o.Export, &o.Month,
            &o.User, &o.Output,  &o.Image,    &o.Size, &o.Metrics};
}

// Gives the left column of the help, such as "-h, --help" or "--data-file <путь>": one dash for a
// single letter, two for a word, and the value's name only where the option takes one.
QString OptionNames(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? U("-") : U("--")) + name;
    QString text = names.join(U(", "));
    if (!option.valueName().isEmpty())
        text += U(" <") + option.valueName() + U(">");
    return text;
}

QString HelpText(const QString& program, const Options& o) {
    QString text =
        U("Использование: ") + program + U(" [параметры]\n") + U(kSummary) + U("\nПараметры:\n");
    qsizetype width = 0;
    for (const QCommandLineOption* option : OptionTable(o))
        width = std::max(width, OptionNames(*option).size());
    // Two spaces before the names and two after the longest. The longest now is "--data-file
    // <путь>" with 18 characters, so descriptions start after 22.
    const qsizetype indent = width + 4;
    for (const QCommandLineOption* option : OptionTable(o)) {
        QString line = U("  ") + OptionNames(*option).leftJustified(width + 2);
        // Descriptions wrap at word boundaries to fit an 80-column terminal.
        for (const QString& word : option->description().split(QLatin1Char(' '))) {
            // A line no longer than the indent has no description word yet, so a word goes there
            // whole even if it is too wide; breaking first would leave an empty line. The extra 1
            // counts the space before the word.
            if (line.size() > indent && line.size() + 1 + word.size() > kHelpWidth) {
                text += line + U("\n");
                line = QString(indent, QLatin1Char(' '));
            } else if (line.size() > indent) {
                line += QLatin1Char(' ');
            }
            line += word;
        }
        text += line + U("\n");
    }
    return text;
}

// The option as a user writes it, for messages.
QString Spelled(const QString& name) {
    return (name.size() == 1 ? U("-") : U("--")) + name;
}

// Run keeps its default of false, so the caller prints the error and ends. The result is built
// afresh and carries none of the options read before the problem was found.
CommandLine Fail(const QString& program, const QString& message) {
    CommandLine result;
    result.ExitCode = kUsageExitCode;
    result.Error =
        program + U(": ") + message + U("\nСписок параметров: ") + program + U(" --help\n");
    return result;
}

CommandLine Finish(const QString& output) {
    CommandLine result;
    result.Output = output;
    return result;
}

// A data file named on the command line must be able to become a file:
// writes to a folder or into a missing folder would be lost without a word.
QString CheckDataFile(const QString& given, QString& absolute) {
    if (given.isEmpty())
        return U("у параметра --data-file пустой путь");
    const QFileInfo file(given);
    absolute = QDir::cleanPath(file.absoluteFilePath());
    // Else every look at it fails as if there were no such file or folder.
    if (fileops::NameTooLong(ToCore(absolute)))
        return U("слишком длинный путь к файлу данных: ") + given;
    if (file.isDir())
        return U("«") + given + U("» — папка, а не файл данных");
    const QFileInfo folder(QFileInfo(absolute).path());
    if (!folder.isDir())
        return U("нет папки «") + folder.filePath() + U("» для файла данных");
    return {};
}

// "800x480" (or "800X480", "800×480"); nothing for any other text.
std::optional<QSize> ReadSize(const QString& text) {
    static const QRegularExpression form(U("^([0-9]{1,5})[xX×]([0-9]{1,5})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    if (width < kMinImageSide || height < kMinImageSide || width > kMaxImageSide ||
        height > kMaxImageSide)
        return std::nullopt;
    return QSize(width, height);
}

// --image and --size, which draw the exported month instead of writing CSV.
QString ReadImage(const QCommandLineParser& parser, const Options& o, const ExportRequest& request,
                  CommandLineOptions& out) {
    if (!parser.isSet(o.Image)) {
        if (parser.isSet(o.Size))
            return U("--size действует только вместе с --image");
        return {};
    }
    const QString image = parser.value(o.Image);
    if (!image.endsWith(U(".png"), Qt::CaseInsensitive) &&
        !image.endsWith(U(".svg"), Qt::CaseInsensitive))
        return U("картинка «") + image + U("» должна быть файлом .png или .svg");
    if (parser.isSet(o.Output))
        return U("--image и --output не сочетаются: картинка пишется в файл --image");
    if (!request.Month)
        return U("для --image нужен один месяц: --month ММ.ГГГГ, не all");
    if (request.Chart == ExportChart::Processes)
        return U("картинка графика программ не делается: выберите users, internet или traffic");
    if (parser.isSet(o.Size)) {
        const std::optional<QSize> size = ReadSize(parser.value(o.Size));
        if (!size)
            return U("размер «") + parser.value(o.Size) +
                   U("» не в виде ШxВ (например 800x480, от ") + QString::number(kMinImageSide) +
                   U(" до ") + QString::number(kMaxImageSide) + U(" точек)");
        out.ExportImageSize = *size;
    }
    out.ExportImage = QDir::cleanPath(QFileInfo(image).absoluteFilePath());
    return {};
}

// --export and the options that go with it; the problem in words when one
// of them is bad.
QString ReadExport(const QCommandLineParser& parser, const Options& o, CommandLineOptions& out) {
    if (!parser.isSet(o.Export)) {
        if (parser.isSet(o.Month) || parser.isSet(o.User) || parser.isSet(o.Output) ||
            parser.isSet(o.Image) || parser.isSet(o.Size))
            return U("--month, --user, --output, --image и --size действуют только вместе с "
                     "--export");
        return {};
    }
    const QString chartName = parser.value(o.Export);
    const std::optional<ExportChart> chart = ExportChartNamed(ToCore(chartName));
    if (!chart)
        return U("неизвестный график «") + chartName +
               U("»: нужен users, processes, internet или traffic");
    if (!parser.isSet(o.Month))
        return U("для --export нужен --month ММ.ГГГГ (или all)");
    ExportRequest request;
    request.Chart = *chart;
    const QString month = parser.value(o.Month);
    if (!ParseExportMonth(ToCore(month), request.Month))
        return U("месяц «") + month + U("» не в виде ММ.ГГГГ (например 03.2024) и не all");
    if (parser.isSet(o.User)) {
        request.User = ToCore(parser.value(o.User));
        if (request.User.empty())
            return U("у параметра --user пустое имя");
    }
    if (parser.isSet(o.Output)) {
        const QString output = parser.value(o.Output);
        if (output.isEmpty())
            return U("у параметра --output пустой путь");
        // "-" is standard output, as without --output.
        if (output != U("-"))
            out.ExportOutput = QDir::cleanPath(QFileInfo(output).absoluteFilePath());
    }
    if (const QString problem = ReadImage(parser, o, request, out); !problem.isEmpty())
        return problem;
    out.Export = request;
    return {};
}

// The values of the options that start the program; the problem in words
// when one of them is bad.
QString ReadOptions(const QCommandLineParser& parser, const Options& o, CommandLineOptions& out) {
    if (parser.isSet(o.DataFile)) {
        const QString problem = CheckDataFile(parser.value(o.DataFile), out.DataFile);
        if (!problem.isEmpty())
            return problem;
    }
    out.Show = parser.isSet(o.Show);
    out.Metrics = parser.isSet(o.Metrics);
    if (out.Metrics && (out.Show || parser.isSet(o.Export)))
        return U("--metrics не сочетается с --show и --export");
    return ReadExport(parser, o, out);
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    // Messages and help show the name the program was started by, without its folder:
    // /usr/bin/taviro gives "taviro".
    const QString program =
        arguments.isEmpty() ? U(kProgram) : QFileInfo(arguments.first()).fileName();
    Options o;
    QCommandLineParser parser;
    // Qt's own options are written with one dash ("-platform xcb"); ours
    // read the same with one dash or two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QCommandLineOption* option : OptionTable(o))
        parser.addOption(*option);
    for (const char* name : kQtValueOptions) {
        // Naming a value makes the parser take the next argument with the option. Without it the
        // "xcb" of "-platform xcb" would count as a positional argument and be refused below.
        QCommandLineOption qtOption(U(name), QString(), U("value"));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption qtOption(U(name));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }

    // parse() only reports failure, whereas process() would print and exit by itself and needs an
    // application object. The list must not be empty, as its first item is taken as the program's
    // name, hence the substitute.
    if (!parser.parse(arguments.isEmpty() ? QStringList{U(kProgram)} : arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return Fail(program, U("неизвестный параметр «") + Spelled(unknown.first()) + U("»"));
        // The one other failure of a known option: a value option last,
        // with nothing after it.
        const QString last = arguments.isEmpty() ? QString() : arguments.last();
        // For a line ending in "--month" this finds the option and names the expected value,
        // ММ.ГГГГ. Qt's own options are not in the table, so a trailing "-platform" falls through
        // to the parser's text.
        for (const QCommandLineOption* option : OptionTable(o))
            for (const QString& name : option->names())
                if (!option->valueName().isEmpty() &&
                    (last == U("-") + name || last == U("--") + name))
                    return Fail(program, U("после ") + Spelled(name) + U(" нужно значение: ") +
                                             option->valueName());
        return Fail(program, parser.errorText());
    }
    if (!parser.positionalArguments().isEmpty())
        return Fail(program,
                    U("лишний аргумент «") + parser.positionalArguments().first() + U("»"));
    // Help and version come before the values are checked, so "--help --month 99" still prints the
    // help. An unknown option or a stray argument has already failed by this point.
    if (parser.isSet(o.Help))
        return Finish(HelpText(program, o));
    if (parser.isSet(o.Version))
        return Finish(U(kVersionLine));

    CommandLine result;
    const QString problem = ReadOptions(parser, o, result.Options);
    if (!problem.isEmpty())
        return Fail(program, problem);
    // Run becomes true only here, once the syntax and all the values have passed.
    result.Run = true;
    return result;
}
