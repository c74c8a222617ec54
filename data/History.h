// The draws the program works on and the one way they are saved.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "data/DataFileWriter.h"
#include "data/DrawStore.h"

namespace keno {

// The draws and their data file's one writer. A history without a writer is read only:
// nothing saves or imports into it (a history shown as it stood on a past date, or the
// command line's screens); only ReadOnly makes one.
class History {
  public:
    // The built-in draws and a writer of no file: every save is refused ("no data file is
    // set"). Tests and benchmarks start here.
    History();
    // Draws saved through writer: the data file is the writer's.
    History(DrawStore draws, std::unique_ptr<DataFileWriter> writer);
    // Draws that are never saved, read from the data file at dataPath ("" for none), which
    // messages name and which an export may not replace.
    static History ReadOnly(DrawStore draws, QString dataPath);
    // A read-only history that is the one of dataPath as it stood on a past date: the
    // windows say that it is read only where they would otherwise offer a save.
    static History AsOf(DrawStore draws, QString dataPath);

    DrawStore store = DrawStore::BuiltIn();

    // The data file's writer; nullptr when the history is read only.
    DataFileWriter* Writer() const { return writer_.get(); }
    bool IsReadOnly() const { return writer_ == nullptr; }
    // Made by AsOf.
    bool IsAsOf() const { return asOf_; }
    // The data file: the writer's, or the one a read-only history was read from.
    QString DataPath() const { return writer_ ? writer_->Path() : readFrom_; }
    // The long date of the last draw. A read-only history is the history as of that day.
    std::string LastDate() const;
    // What every refusal of a read-only history starts with: "The history is read only as
    // of <the last draw's date>".
    std::string ReadOnlyText() const;

    // The player's tickets: the file set here (--tickets), else tickets.json beside the data
    // file; empty when there is neither. The data file's lock guards it too.
    QString TicketsPath() const;
    void SetTicketsPath(QString path) { ticketsPath_ = std::move(path); }

  private:
    std::unique_ptr<DataFileWriter> writer_;
    QString readFrom_;
    QString ticketsPath_;
    bool asOf_ = false;
};

}  // namespace keno
