// What a file of published results would do to the history, before anything is written.
#include "app/ImportPreview.h"

#include <algorithm>

#include <sys/stat.h>

#include "data/DataPath.h"
#include "data/HistoryTransfer.h"

namespace keno {

// Holds one set of published results in memory and checks it against the store twice: as draws
// added to the stored ones and as a whole replacement history. Both constructors end in Read,
// which parses the text, settles the date order and runs Check. Setters that affect parsing go
// through Reread, the others straight to Check, and the questions the window asks are answered
// from the two reports. A file that could not be read leaves a single error line in both reports.
ImportPreview::ImportPreview(QString path, const DrawStore& store)
    : path_(std::move(path)), store_(store) {
    // A FIFO or a device would block the window or never end: only a regular file is read.
    struct stat status {};
    std::optional<QByteArray> bytes;
    // A path that stat fails on also goes to ReadResultsFile, which gets readError_ to say why.
    if (::stat(NativePathBytes(path_).constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
        readError_ = path_.toStdString() + ": is not a regular file";
    } else {
        bytes = ReadResultsFile(path_, &readError_);
    }
    Read(bytes ? std::make_shared<const std::string>(bytes->constData(),
                                                     static_cast<std::size_t>(bytes->size()))
               : nullptr);
}

ImportPreview::ImportPreview(QString address, const QByteArray& bytes, const DrawStore& store)
    : path_(std::move(address)), fromFile_(false), store_(store) {
    Read(std::make_shared<const std::string>(bytes.constData(),
                                             static_cast<std::size_t>(bytes.size())));
}

void ImportPreview::Read(std::shared_ptr<const std::string> text) {
    if (!readError_.empty()) {
        ImportLine line;
        line.message = readError_;
        adding_.lines.push_back(std::move(line));
        adding_.errors = 1;
        whole_ = adding_;
        return;
    }
    // Shares the bytes before text is moved away, so Reread can parse them again without going
    // back to the file.
    source_ = text;
    rows_ = ReadResultRows(std::move(text), options_);
    order_ = ChooseDateOrder(rows_, std::nullopt);
    if (OrderToChoose()) {
        // Until the user says, shown in the order with fewer faults (day first on a tie).
        Check();
        const int dayFirst = adding_.errors + adding_.conflicts;
        order_.order = DateOrder::Mdy;
        Check();
        // With 3 faults day first and 1 month first, the month-first reports just made stay. With
        // 3 and 3, the order goes back to day first and the last Check rebuilds them. Either way
        // given stays unset, so OrderToChoose still holds.
        if (adding_.errors + adding_.conflicts < dayFirst) {
            return;
        }
        order_.order = DateOrder::Dmy;
    }
    Check();
}

void ImportPreview::Reread() {
    if (!readError_.empty()) {
        return;
    }
    // Read replaces order_ with a fresh choice, so the old one has to be copied first.
    const DateOrderChoice before = order_;
    Read(source_);
    // A date order the user chose stays chosen.
    if (before.given) {
        order_ = ChooseDateOrder(rows_, before.order);
        Check();
    }
}

void ImportPreview::SetLayout(std::optional<int> dateColumn, std::vector<int> numberColumns) {
    options_.dateColumn = dateColumn;
    options_.numberColumns = std::move(numberColumns);
    Reread();
}

void ImportPreview::SetDrawOfDay(int drawOfDay) {
    options_.drawOfDay = drawOfDay;
    // The draw of the day matters only to the check, so the parsed rows are kept.
    Check();
}

bool ImportPreview::DrawOfDayToChoose() const {
    return readError_.empty() && options_.drawOfDay == 0 && adding_.drawsPerDay > 1 &&
           !rows_.drawOrder.empty();
}

void ImportPreview::SetTimeZone(const std::string& zone) {
    options_.timeZone = zone;
    Reread();
}

bool ImportPreview::TimeZoneToChoose() const {
    // Recognised by the option named in the reader's fault, so this depends on that spelling.
    return readError_.empty() && rows_.json && options_.timeZone.empty() &&
           rows_.fileFaultOption.find("--time-zone") != std::string::npos;
}

void ImportPreview::Check() {
    DateOrderChoice order = order_;
    // Marks only the copy as given: the rows are checked in the provisional order while order_
    // still waits for the user.
    order.given = order.given || order.bothFit;
    ImportOptions options = options_;
    options.dateOrder = order.order;
    adding_ = CheckResultRows(rows_, store_, options, order);
    options.replace = true;
    whole_ = CheckResultRows(rows_, store_, options, order);
}

void ImportPreview::SetOrder(DateOrder order) {
    // Choosing the order already shown passes while it is not given, so the user can confirm a
    // provisional order.
    if (!readError_.empty() || (order == order_.order && order_.given)) {
        return;
    }
    order_ = ChooseDateOrder(rows_, order);
    Check();
}

bool ImportPreview::CanImport() const {
    return readError_.empty() && !OrderToChoose() && !DrawOfDayToChoose() && adding_.Clean() &&
           !adding_.draws.empty();
}

bool ImportPreview::CanReplace() const {
    return readError_.empty() && !OrderToChoose() && !DrawOfDayToChoose() && whole_.Clean() &&
           !whole_.draws.empty();
}

std::optional<std::pair<int, int>> ImportPreview::NewDraws() const {
    std::optional<std::pair<int, int>> range;
    for (const ImportLine& line : adding_.lines) {
        if (line.status != LineStatus::Added) {
            continue;
        }
        // Widens the range whatever the file order: indexes 120, 118, 121 give 118 to 121.
        range = range ? std::pair{std::min(range->first, line.index),
                                  std::max(range->second, line.index)}
                      : std::pair{line.index, line.index};
    }
    return range;
}

std::vector<std::string> ImportPreview::Faults(std::size_t limit,
                                               std::string (*orderName)(DateOrder)) const {
    std::vector<std::string> faults;
    for (const ImportLine& line : adding_.lines) {
        if (faults.size() >= limit) {
            break;
        }
        if (line.status != LineStatus::Error && line.status != LineStatus::Conflict) {
            continue;
        }
        std::string hint;
        // Two orders A and B give " (the date format A or B reads it)"; with none the hint stays
        // empty and is left out.
        for (DateOrder order : line.readIn) {
            hint += (hint.empty() ? " (the date format " : " or ") + orderName(order);
        }
        faults.push_back(LineLabel(line, adding_.json) +
                         (line.status == LineStatus::Conflict ? ": conflict: " : ": error: ") +
                         line.message + (line.control.empty() ? "" : "; " + line.control) +
                         (hint.empty() ? "" : hint + " reads it)"));
    }
    return faults;
}

}  // namespace keno
