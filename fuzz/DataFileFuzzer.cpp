// Any file content given to the data-file loader, through a real file: it either names a
// fault (with the file's name) or gives the store those bytes describe, and never
// changes the file.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "data/DataFile.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/StoreChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    static const QString name = dir.path() + "/draws.bin";
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(name);
        KENO_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        KENO_FUZZ_CHECK(file.write(bytes) == bytes.size());
    }

    const std::string path = name.toStdString();
    keno::StoreError error;
    const std::optional<keno::LoadedStore> loaded =
        keno::LoadDataFile(name, keno::MissingDataFile::Refuse, &error);
    if (!loaded) {
        KENO_FUZZ_CHECK(error.message.rfind(path + ": ", 0) == 0);
    } else {
        KENO_FUZZ_CHECK(loaded->fromFile);
        keno::fuzz::CheckAcceptedStore(loaded->store, {data, size});
    }

    QFile file(name);
    KENO_FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    KENO_FUZZ_CHECK(file.readAll() == bytes);
    return 0;
}
