#include "app/ImportPreview.h"

#include <QFileInfo>
#include <algorithm>

#include "data/HistoryTransfer.h"

namespace keno {

ImportPreview::ImportPreview(QString path, const DrawStore& store)
    : path_(std::move(path)), store_(store) {
    // A FIFO or a device would block the window or never end: only a regular file is read.
    const QFileInfo info(path_);
    if (info.exists() && !info.isFile()) {
        readError_ = path_.toStdString() + ": is not a regular file";
    } else if (std::optional<QByteArray> bytes = ReadResultsFile(path_, &readError_)) {
        bytes_ = *std::move(bytes);
    }
    if (!readError_.empty()) {
        adding_.lines.push_back({0, -1, {}, LineStatus::Error, readError_});
        adding_.errors = 1;
        whole_ = adding_;
        return;
    }
    // Published files write their dates in one order throughout; the order that reads the
    // most lines cleanly is almost surely the one meant, and the dialog can change it.
    int fewest = -1;
    for (DateOrder order : {DateOrder::Iso, DateOrder::Dmy, DateOrder::Mdy}) {
        ImportReport report = Read(order, false);
        if (fewest < 0 || report.errors < fewest) {
            fewest = report.errors;
            order_ = order;
            adding_ = std::move(report);
        }
        if (fewest == 0) {
            break;  // none reads it better
        }
    }
    whole_ = Read(order_, true);
}

ImportReport ImportPreview::Read(DateOrder order, bool replace) const {
    ImportOptions options;
    options.dateOrder = order;
    options.replace = replace;
    return ReadPublishedResults(
        std::string_view(bytes_.constData(), static_cast<std::size_t>(bytes_.size())), store_,
        options);
}

void ImportPreview::SetOrder(DateOrder order) {
    if (!readError_.empty() || order == order_) {
        return;
    }
    order_ = order;
    adding_ = Read(order, false);
    whole_ = Read(order, true);
}

bool ImportPreview::CanImport() const {
    return readError_.empty() && adding_.Clean() && !adding_.draws.empty();
}

bool ImportPreview::CanReplace() const {
    return readError_.empty() && whole_.Clean() && !whole_.draws.empty();
}

std::optional<std::pair<int, int>> ImportPreview::NewDraws() const {
    std::optional<std::pair<int, int>> range;
    for (const ImportLine& line : adding_.lines) {
        if (line.status != LineStatus::Added) {
            continue;
        }
        range = range ? std::pair{std::min(range->first, line.index),
                                  std::max(range->second, line.index)}
                      : std::pair{line.index, line.index};
    }
    return range;
}

std::vector<std::string> ImportPreview::Faults(std::size_t limit) const {
    std::vector<std::string> faults;
    for (const ImportLine& line : adding_.lines) {
        if (faults.size() >= limit) {
            break;
        }
        if (line.status != LineStatus::Error && line.status != LineStatus::Conflict) {
            continue;
        }
        faults.push_back(LineLabel(line) +
                         (line.status == LineStatus::Conflict ? ": conflict: " : ": error: ") +
                         line.message);
    }
    return faults;
}

}  // namespace keno
