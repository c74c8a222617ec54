// The one font the program draws with.
#pragma once

class QFont;

namespace keno {

// The font every text, button, menu and dialog uses: DejaVu Sans Condensed Bold at
// 13 pixels, no antialiasing, full hinting. Loads the font file on first use.
const QFont& SystemFont();

}  // namespace keno
