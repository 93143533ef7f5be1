// The command line's chart pictures.
#include "charts/gui/chart_image_command.h"

#include <QString>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "charts/bar_texts.h"
#include "charts/chart_texts.h"
#include "charts/chart_titles.h"
#include "charts/export_command.h"
#include "charts/gui/chart_image.h"
#include "charts/gui/month_chart_view.h"
#include "charts/month_fill.h"
#include "store/data_file.h"
#include "store/profile_store.h"

namespace {

constexpr const char* kNoDataFile = "нет файла данных: ";
constexpr const char* kNoProcessImage =
    "картинка графика программ не делается: выберите users, internet или traffic";
constexpr const char* kNoMonth = "для картинки нужен один месяц: --month ММ.ГГГГ";

std::uint32_t StoredColour(ProfileStore& store, const char* key, int def) {
    // Moves the store's current section to the options. The calls below do this while their
    // arguments are being worked out, so it has happened before FillMonthSeries starts.
    store.CurrentSection = datafile::kOptions;
    return static_cast<std::uint32_t>(store.ReadInt(key, def));
}

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A picture travels without the window's month label: its title names the
// month.
QString Titled(const char* title, int month, int year) {
    // Joins the chart's title and the month's name with a colon, for the window title drawn into
    // the picture.
    return Text(title) + QStringLiteral(": ") +
           QString::fromStdString(MonthOfYearName(month, year));
}

} // namespace

int RunCommandLineImage(const ExportRequest& request, const std::string& dataFilePath,
                        const std::string& imagePath, QSize size, std::ostream& err) {
    std::error_code error;
    const std::filesystem::path dataPath(std::u8string(dataFilePath.begin(), dataFilePath.end()));
    // A missing file or a folder ends the run before a store is made for the path; the error code
    // keeps a failed lookup from throwing.
    if (!std::filesystem::is_regular_file(dataPath, error)) {
        err << kNoDataFile << dataFilePath << '\n';
        return kExportFailed;
    }
    // The window's process chart shows one program that the command line
    // has no way to choose; a picture shows one month.
    if (request.Chart == ExportChart::Processes || !request.Month) {
        // A missing month is reported first: a process chart asked for without a month gets the
        // month message, and the process message only once a month is given.
        err << (request.Month ? kNoProcessImage : kNoMonth) << '\n';
        return kExportFailed;
    }
    ProfileStore store(dataFilePath);
    std::string user, problem;
    // The same choice of user as for the CSV export, so a name unknown to the list fails here
    // before anything is drawn.
    if (!ResolveExportUser(store, request.User, user, problem)) {
        err << problem << '\n';
        return kExportFailed;
    }
    const int month = request.Month->Month;
    const int year = request.Month->Year;
    // Writes each bad key to `err` as soon as it is met, where the CSV export collects them first.
    // The picture is still made.
    const BadKeySink tell = [&err](const std::string& key) { err << BadDayKeyText(key) << '\n'; };
    std::vector<std::string> keys;
    // ShowSeries is given the addresses of these two. Being declared before the chart, they are
    // destroyed after it and stay valid through the drawing below.
    MonthSeries first, second;
    MonthChartView chart;
    if (request.Chart != ExportChart::Traffic) {
        const bool users = request.Chart == ExportChart::Users;
        // `keys` is only a working list handed to each fill; nothing here reads it afterwards.
        FillMonthSeries(store, keys, first,
                        users ? datafile::DatsSection(user) : datafile::InternetSection(user),
                        month, year, StoredColour(store, datafile::kChartUserProcInet, 255),
                        nullptr, tell);
        chart.SetTitles(Titled(users ? charttext::kUsersChartTitle : charttext::kInternetChartTitle,
                               month, year),
                        Text(charttext::kAxisDays), Text(charttext::kAxisMinutes));
        chart.ShowSeries({&first});
    } else {
        // The link the traffic page shows, as the window restores it.
        store.CurrentSection = datafile::kOptions;
        // Only a stored 1 selects the modem; a missing entry or any other number gives the LAN.
        const char* link =
            store.ReadInt(datafile::kWhoOnline, 0) == 1 ? datafile::kModemWord : datafile::kLanWord;
        // The flag picks the direction and has to agree with the colour: true goes with the colour
        // for incoming traffic, false in the next call with the one for outgoing.
        FillMonthSeries(store, keys, first, datafile::TrafficSection(user, link, true), month, year,
                        StoredColour(store, datafile::kChartTraficIn, 255), nullptr, tell);
        FillMonthSeries(store, keys, second, datafile::TrafficSection(user, link, false), month,
                        year, StoredColour(store, datafile::kChartTraficOut, 48896), nullptr, tell);
        chart.SetTitles(Titled(charttext::kTrafficChartTitle, month, year),
                        Text(charttext::kAxisDays), Text(charttext::kAxisKbytes));
        // Both directions share one chart and one kilobyte axis, in the order incoming, outgoing.
        chart.ShowSeries({&first, &second});
    }

    QByteArray picture;
    const QString path = QString::fromStdString(imagePath);
    // The file name alone decides the format. "march.SVG" gives SVG; any other ending, or none,
    // gives PNG bytes under the name as typed.
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QString svgProblem;
        // Can fail where the build has no SVG writer. Returning here leaves an existing file at
        // the output path untouched.
        if (!ChartSvg(chart, size, picture, svgProblem)) {
            err << svgProblem.toStdString() << '\n';
            return kExportFailed;
        }
    } else {
        picture = ChartPng(chart, size);
    }
    // The length is passed explicitly because PNG data contains zero bytes, at which a plain C
    // string would end. Going through SaveExport also brings the refusal to overwrite the data
    // file and the replacement in one step.
    const SaveOutcome saved = SaveExport(
        imagePath, std::string(picture.constData(), static_cast<std::size_t>(picture.size())),
        dataFilePath);
    if (!saved.Saved) {
        err << saved.Text << '\n';
        return kExportFailed;
    }
    return 0;
}
