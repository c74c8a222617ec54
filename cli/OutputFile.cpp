// Checking the file a subcommand writes, and writing pictures.
#include "cli/OutputFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>

#include <array>
#include <cstring>

#include "data/AtomicFile.h"
#include "data/DataPath.h"

namespace keno {

namespace {

bool Refuse(QString* error, int* status, int code, const QString& message) {
    *error = message;
    *status = code;
    return false;
}

}  // namespace

QImage IndexedWhereFewColours(const QImage& image) {
    if (image.format() == QImage::Format_Indexed8 || image.isNull() || image.hasAlphaChannel()) {
        return image;  // already indexed, or with a transparency the table would drop
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    QList<QRgb> colours;
    // The colours seen, by a hash of the colour, in a table twice the largest palette.
    constexpr std::size_t Slots = 512;
    std::array<QRgb, Slots> seen{};
    std::array<int, Slots> indexOf;
    indexOf.fill(-1);
    // The index of a colour, taking it into the table when it is new; -1 when the table is
    // full.
    const auto indexOfColour = [&](QRgb pixel) {
        std::size_t at = (pixel * 0x9e3779b1u) >> 23;  // 9 bits
        while (indexOf[at] >= 0 && seen[at] != pixel) {
            at = (at + 1) % Slots;
        }
        if (indexOf[at] < 0) {
            if (colours.size() == 256) {
                return -1;
            }
            seen[at] = pixel;
            indexOf[at] = static_cast<int>(colours.size());
            colours.push_back(pixel);
        }
        return indexOf[at];
    };
    const int width = rgb.width();
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* to = indexed.scanLine(y);
        // A run of one colour at a time: the windows are mostly runs.
        for (int x = 0; x < width;) {
            const QRgb pixel = from[x];
            const int index = indexOfColour(pixel | 0xff000000u);
            if (index < 0) {
                return image;  // more than a palette holds
            }
            int end = x + 1;
            while (end < width && from[end] == pixel) {
                ++end;
            }
            std::memset(to + x, index, static_cast<std::size_t>(end - x));
            x = end;
        }
    }
    indexed.setColorTable(colours);
    return indexed;
}

bool CheckOutputPath(const QString& path, const QString& dataFilePath, QString* error) {
    if (path.isEmpty()) {
        *error = "--out names no file (the name is empty)";
        return false;
    }
    if (IsSameFile(path, dataFilePath)) {
        *error = "--out '" + path + "' is the data file " + dataFilePath +
                 "; the subcommands never write the data file";
        return false;
    }
    return true;
}

bool WritePng(const QImage& image, const QString& path, const QString& dataFilePath, QString* error,
              int* status) {
    if (!CheckOutputPath(path, dataFilePath, error)) {
        *status = 2;
        return false;
    }
    // Only a regular file is replaced, or a missing one made: a device such as /dev/full
    // or a FIFO is refused rather than replaced or written into.
    StoreError pathError;
    if (!CheckFilePath(path, &pathError)) {
        return Refuse(error, status, 1,
                      "cannot write " + QString::fromStdString(pathError.message));
    }

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Quality 80 is zlib's fastest level: the windows' flat colours compress well at any.
    if (!IndexedWhereFewColours(image).save(&buffer, "PNG", 80)) {
        return Refuse(error, status, 1, "cannot write " + path + ": the picture cannot be encoded");
    }

    // Whole or not at all: a short write (a full disk) never replaces the old file.
    std::string reason;
    if (!WriteFileAtomically(path, png, &reason)) {
        return Refuse(error, status, 1,
                      "cannot write " + path + ": " + QString::fromStdString(reason));
    }
    return true;
}

}  // namespace keno
