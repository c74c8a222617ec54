// The one font the program draws with.
#pragma once

#include <thread>

class QFont;

namespace keno {

// The font every text, button, menu and dialog uses: DejaVu Sans Condensed Bold at
// 13 pixels, no antialiasing, full hinting. Loads the font file on first use.
const QFont& SystemFont();

// Reads the system's font configuration on a thread of its own from construction on, while
// the application starts and the data file is read, so that the first text need not wait
// for it; Wait() before the first font is used and before the application ends (Qt's font
// database may let the configuration go). Either way it is read once: Qt finds it read.
class EarlyFontConfiguration {
  public:
    EarlyFontConfiguration();
    ~EarlyFontConfiguration() { Wait(); }
    EarlyFontConfiguration(const EarlyFontConfiguration&) = delete;
    EarlyFontConfiguration& operator=(const EarlyFontConfiguration&) = delete;

    void Wait();

  private:
    std::thread reader_;
};

}  // namespace keno
