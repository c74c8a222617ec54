// Loading the one font the program draws with.
#include "framework/window/SystemFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QtGlobal>

namespace keno {

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
constexpr int kPixelSize = 13;

QFont MakeSystemFont() {
    QFont font;
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
    const QStringList families =
        id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList{};
    if (families.isEmpty()) {
        qWarning("System font %s not found; using DejaVu Sans Bold instead", kFontFile);
        font.setFamily(QStringLiteral("DejaVu Sans"));
    } else {
        // The file registers as "DejaVu Sans" and "DejaVu Sans Condensed"; take the latter so
        // the wider regular face is not matched instead.
        QString family = families.first();
        for (const QString& name : families) {
            if (name.contains(QLatin1String("Condensed"))) {
                family = name;
            }
        }
        font.setFamily(family);
    }
    font.setPixelSize(kPixelSize);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}  // namespace

const QFont& SystemFont() {
    static const QFont font = MakeSystemFont();
    return font;
}

}  // namespace keno
