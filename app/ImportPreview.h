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
    // The same for bytes downloaded from address.
    ImportPreview(QString address, const QByteArray& bytes, const DrawStore& store);

    // The file, or the address the bytes came from.
    const QString& Path() const { return path_; }
    bool FromFile() const { return fromFile_; }
    // Empty when the file was read; else why not, naming the file.
    const std::string& ReadError() const { return readError_; }
    DateOrder Order() const { return order_.order; }
    // Every date reads both day first and month first, and the user has not said which.
    bool OrderToChoose() const { return order_.bothFit && !order_.given; }
    // Checks the same rows again in the order the user chose.
    void SetOrder(DateOrder order);

    // The rows as read: their columns, layout and samples.
    const ResultRows& Rows() const { return rows_; }
    // Reads the text again with the date and number columns the user set (from 0; numbers
    // one column or 20), or as found when both are unset.
    void SetLayout(std::optional<int> dateColumn, std::vector<int> numberColumns);
    // Checks again keeping the K-th draw of each day (LastDrawOfDay: the last; 0: none said).
    void SetDrawOfDay(int drawOfDay);
    int DrawOfDay() const { return options_.drawOfDay; }
    // The file holds several draws on a day, and which to keep is not said yet.
    bool DrawOfDayToChoose() const;
    // Reads the text again with epoch times in this zone (an IANA name).
    void SetTimeZone(const std::string& zone);
    const std::string& TimeZone() const { return options_.timeZone; }
    // JSON records whose dates are epoch times, and no zone given yet.
    bool TimeZoneToChoose() const;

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
    void Read(std::shared_ptr<const std::string> text);
    void Reread();
    void Check();

    QString path_;
    bool fromFile_ = true;
    const DrawStore& store_;
    std::string readError_;
    ImportOptions options_;  // the layout, draw of the day and zone the user chose
    std::shared_ptr<const std::string> source_;  // the bytes as read, to read again
    ResultRows rows_;
    DateOrderChoice order_;
    ImportReport adding_;
    ImportReport whole_;
};

}  // namespace keno
