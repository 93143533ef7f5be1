// The CSV export of the month charts, checked byte for byte.
#include <gtest/gtest.h>

#include "charts/csv_export.h"
#include "store/data_file.h"
#include "support/data_file_test.h"

namespace {

class ExportTest : public DataFileTest {
protected:
    void Seed(const std::string& section,
              std::initializer_list<std::pair<const char*, const char*>> keys) {
        for (const auto& [k, v] : keys)
            Write(section, k, v);
    }
    std::string Export(const std::vector<ExportColumn>& columns, std::optional<ExportMonth> month) {
        badKeys.clear();
        return ExportCsv(store, columns, month,
                         [this](const std::string& key) { badKeys.push_back(key); });
    }
    std::vector<std::string> badKeys;
};

// March 2024 of both links, with what hand edits and older files leave:
// days out of order, one day under two keys, other months and years, a key
// that is no date, a value that is no number.
TEST_F(ExportTest, TrafficMonthOfBothLinks) {
    Seed("Dats гость lan trafficIN", {{"01.03.2024", "2048"},
                                      {"10.03.2024", "5"},
                                      {"02.03.2024", "1023"},
                                      {"29.02.2024", "777"},
                                      {"05.03.2024", "40"},
                                      {"5.3.2024", "41"},
                                      {"03.03.2023", "9"},
                                      {"31.02.2024", "1"}});
    Seed("Dats гость lan trafficOUT",
         {{"01.03.2024", "300"}, {"10.03.2024", "x"}, {"02.03.2024", "0"}, {"05.03.2024", "-3"}});
    Seed("Dats гость modem trafficIN", {{"31.03.2024", "65536"}, {"01.04.2024", "1"}});
    Seed("Dats гость modem trafficOUT", {{"31.03.2024", "4096"}});
    Seed("Dats мама lan trafficIN", {{"01.03.2024", "99"}});

    const std::string csv =
        Export(TrafficExportColumns("гость", {datafile::kLanWord, datafile::kModemWord}),
               ExportMonth{3, 2024});
    EXPECT_EQ(csv, "дата,сеть: получено (Кб),сеть: отправлено (Кб),"
                   "интернет: получено (Кб),интернет: отправлено (Кб)\n"
                   "2024-03-01,2048,300,,\n"
                   "2024-03-02,1023,0,,\n"
                   "2024-03-05,40,-3,,\n"
                   "2024-03-10,5,0,,\n"
                   "2024-03-31,,,65536,4096\n");
    EXPECT_EQ(badKeys, std::vector<std::string>{"31.02.2024"});

    // The shown link alone, as the traffic page saves it.
    EXPECT_EQ(Export(TrafficExportColumns("гость", {datafile::kModemWord}), ExportMonth{4, 2024}),
              "дата,интернет: получено (Кб),интернет: отправлено (Кб)\n"
              "2024-04-01,1,\n");
}

TEST_F(ExportTest, EveryMonthOnRecordInCalendarOrder) {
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
    EXPECT_EQ(Export(UsersExportColumns("никто"), std::nullopt), "дата,за компьютером (мин)\n");
}

TEST_F(ExportTest, ProgramColumnsAreHeadedByTheirNamesSafeForSpreadsheets) {
    Seed("гость notepad", {{"01.03.2024", "30"}});
    Seed("гость a,b", {{"02.03.2024", "5"}});
    Seed("гость say \"hi\"", {{"01.03.2024", "1"}});
    Seed("гость =cmd", {{"03.03.2024", "2"}});
    EXPECT_EQ(Export(ProcessExportColumns("гость", {"notepad", "a,b", "say \"hi\"", "=cmd"}),
                     ExportMonth{3, 2024}),
              "дата,notepad (мин),\"a,b (мин)\",\"say \"\"hi\"\" (мин)\",'=cmd (мин)\n"
              "2024-03-01,30,,1,\n"
              "2024-03-02,,5,,\n"
              "2024-03-03,,,,2\n");
    EXPECT_EQ(Export(ProcessExportColumns("гость", {}), std::nullopt), "дата\n");
}

TEST(ExportFileName, ChartAndMonthOrEveryMonth) {
    EXPECT_EQ(ExportFileName("users", ExportMonth{3, 2024}), "taviro-users-2024-03.csv");
    EXPECT_EQ(ExportFileName("traffic", ExportMonth{12, 2002}), "taviro-traffic-2002-12.csv");
    EXPECT_EQ(ExportFileName("processes", std::nullopt), "taviro-processes.csv");
}

} // namespace
