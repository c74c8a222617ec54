// What a file of published results would do to the history, before anything is written.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "data/DrawStore.h"
#include "data/PublishedResults.h"

namespace keno {

// The draws the file adds, and the file as a whole new history. Knows no widgets, so the
// window's preview and the tests read the same figures.
class ImportPreview {
  public:
    // Reads the file once and checks its rows against store (which must outlive the preview)
    // in the order ChooseDateOrder settles.
    ImportPreview(QString path, const DrawStore& store);

    const QString& Path() const { return path_; }
    // Empty when the file was read; else why not, naming the file.
    const std::string& ReadError() const { return readError_; }
    DateOrder Order() const { return order_.order; }
    // Every date reads both day first and month first, and the user has not said which.
    bool OrderToChoose() const { return order_.bothFit && !order_.given; }
    // Checks the same rows again in the order the user chose.
    void SetOrder(DateOrder order);

    // The draws the file adds after the stored ones.
    const ImportReport& Report() const { return adding_; }
    // The file as the whole history from the first draw on.
    const ImportReport& WholeHistory() const { return whole_; }

    // Nothing to refuse or to ask, and something new to add.
    bool CanImport() const;
    // The file starts on the first draw day and holds a whole history without an error.
    bool CanReplace() const;

    // The draw indexes of the first and last new draw, errors or not; none when none is new.
    std::optional<std::pair<int, int>> NewDraws() const;
    // At most limit errors and conflicts in file order, «line 4 (1997-01-03): conflict: ...»;
    // a date another order reads says which, named by orderName.
    std::vector<std::string> Faults(std::size_t limit, std::string (*orderName)(DateOrder)) const;

  private:
    void Check();

    QString path_;
    const DrawStore& store_;
    std::string readError_;
    ResultRows rows_;
    DateOrderChoice order_;
    ImportReport adding_;
    ImportReport whole_;
};

}  // namespace keno
