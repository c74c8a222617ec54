// Test child: loads the data file, says "ready", then saves draws one after the other
// through CommitDraw for ever, printing the number of each save once it is committed.
// The crash-safety test kills it at random moments.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/DataFile.h"
#include "tests/crash/SaveSequence.h"

namespace {

void Say(const std::string& line) {
    const std::string text = line + "\n";
    // One unbuffered write, so that everything said before the kill reaches the test.
    if (write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        std::exit(3);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: crash_saver DATAFILE SEED\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const auto seed = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    keno::StoreError error;
    std::optional<keno::LoadedStore> loaded =
        keno::LoadDataFile(path, keno::MissingDataFile::Refuse, &error);
    if (!loaded) {
        std::fprintf(stderr, "crash_saver: %s\n", error.message.c_str());
        return 1;
    }
    keno::DrawStore store = std::move(loaded->store);
    Say("ready");
    for (int n = 1;; ++n) {
        const auto [position, numbers] = keno::test::NthSave(seed, n);
        if (!keno::CommitDraw(store, path, position, numbers, &error)) {
            std::fprintf(stderr, "crash_saver: save %d: %s\n", n, error.message.c_str());
            return 1;
        }
        Say(std::to_string(n));
    }
}
