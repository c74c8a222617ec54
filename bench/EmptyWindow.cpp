// The first frame's yardstick: an empty QMainWindow of a given size, shown until ended.
//   keno_empty_window WIDTH HEIGHT
#include <QApplication>
#include <QMainWindow>
#include <cstdio>
#include <optional>

#include "data/Text.h"

int main(int argc, char** argv) {
    const std::optional<int> width = argc == 3 ? keno::ParseWholeNumber(argv[1], 1, 10000) : 0;
    const std::optional<int> height = argc == 3 ? keno::ParseWholeNumber(argv[2], 1, 10000) : 0;
    if (argc != 3 || !width || !height) {
        std::fputs("usage: keno_empty_window WIDTH HEIGHT\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(*width, *height);
    window.show();
    return QApplication::exec();
}
