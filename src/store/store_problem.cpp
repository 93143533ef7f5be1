/*
 * Queues each problem with its status-bar text until Take hands the batch over; seen_ outlives the
 * batch, so most causes stay silent after their first report.
 */
#include "store/store_problem.h"

#include <utility>

const char* StoreProblemText(StoreProblemCause cause) {
    switch (cause) {
    case StoreProblemCause::CannotRead:
        return "файл данных не читается: ничего не сохраняется";
    case StoreProblemCause::NotRegularFile:
        return "файл данных — не обычный файл: ничего не сохраняется";
    case StoreProblemCause::Refused:
        return "имя или значение не помещается в файл данных: не сохранено";
    case StoreProblemCause::DiskFull:
        return "диск заполнен: данные не сохранены";
    case StoreProblemCause::WriteDenied:
        return "нет права записи в файл данных: данные не сохранены";
    case StoreProblemCause::WriteFailed:
        return "ошибка записи файла данных: данные не сохранены";
    case StoreProblemCause::NoSafeSaving:
        return "сохранение в этой папке не защищено от сбоя: папка не принимает новых файлов";
    case StoreProblemCause::NotIniLines:
        return "в файле данных есть строки, которые не являются строками INI: они сохранены "
               "как есть";
    }
    // Reached only by a value outside the enumerators; the caller still gets a valid string.
    return "";
}

void StoreProblems::Note(StoreProblemCause cause, std::string detail) {
    // The enumerator's position picks the bit: DiskFull is 3, so its bit is 1u << 3 = 8.
    const unsigned bit = 1u << static_cast<unsigned>(cause);
    if (cause == StoreProblemCause::NoSafeSaving) {
        // A lasting state, told at every write it affects, once per batch taken.
        for (const StoreProblem& p : pending_)
            if (p.Cause == cause)
                return;
    } else if (seen_ & bit) {
        // The repeat's detail is dropped; the first one stands.
        return;
    }
    seen_ |= bit;
    pending_.push_back({cause, StoreProblemText(cause), std::move(detail)});
}

std::vector<StoreProblem> StoreProblems::Take() {
    // Leaves pending_ empty, so the next NoSafeSaving finds no match there and is queued again.
    return std::exchange(pending_, {});
}
