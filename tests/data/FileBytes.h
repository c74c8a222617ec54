// Whole files as bytes, for the data file tests.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <cstdint>
#include <vector>

namespace keno::test {

using Bytes = std::vector<std::uint8_t>;

// Replaces what path holds with bytes (in place: the file stays the same file).
inline void WriteBytes(const QString& path, const Bytes& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())),
        static_cast<qint64>(bytes.size()));
}

// What path holds; nothing when it cannot be read.
inline Bytes ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
}

}  // namespace keno::test
