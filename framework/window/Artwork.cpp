// The logo and the window icon, drawn in code.
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <array>
#include <cmath>
#include <numbers>

#include "framework/core/Colours.h"
#include "framework/window/ImageDeviceContext.h"
#include "framework/window/QtColour.h"

// The logo and the icon are drawn here in code, without antialiasing, and then snapped to
// the classic 16-colour palette so they look the same on any display depth.

namespace keno {

namespace {

constexpr int kLogoWidth = SizeOf(Picture::Logo).width;
constexpr int kLogoHeight = SizeOf(Picture::Logo).height;
constexpr int kIconSize = SizeOf(Picture::Icon).width;

constexpr Rgb kWhite{255, 255, 255};

// The fifteen drawing colours plus white: the 16 colours of the pictures.
constexpr std::array<Rgb, 16> kPalette{
    colour::LightGrey, colour::Black,  colour::Grey,      colour::Red,
    colour::DarkRed,   colour::Green,  colour::DarkGreen, colour::Blue,
    colour::DarkBlue,  colour::Yellow, colour::Cyan,      colour::Magenta,
    colour::Purple,    colour::Violet, colour::Orange,    kWhite,
};

QRgb NearestPaletteColour(QRgb pixel) {
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < static_cast<int>(kPalette.size()); ++i) {
        const int dr = qRed(pixel) - kPalette[i].r;
        const int dg = qGreen(pixel) - kPalette[i].g;
        const int db = qBlue(pixel) - kPalette[i].b;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return qRgb(kPalette[best].r, kPalette[best].g, kPalette[best].b);
}

// Snaps every pixel to the palette; with a mask, half-transparent pixels become clear. A
// pixel mostly repeats the one before it, whose colour is kept.
void SnapToPalette(QImage& image, bool keepMask) {
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        QRgb before = 0;
        QRgb snapped = NearestPaletteColour(before);
        for (int x = 0; x < image.width(); ++x) {
            if (keepMask && qAlpha(row[x]) < 128) {
                row[x] = 0;
                continue;
            }
            if (row[x] != before) {
                before = row[x];
                snapped = NearestPaletteColour(before);
            }
            row[x] = snapped;
        }
    }
}

// A font from one of the DejaVu files, falling back to its family name.
QFont ArtFont(const char* file, const char* family, int pixelSize, bool bold) {
    QString name = QString::fromLatin1(family);
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QString::fromLatin1(file));
    if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty()) {
        name = QFontDatabase::applicationFontFamilies(id).first();
    }
    QFont font(name);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void BeginCrisp(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// An almond-shaped leaf from base to tip, bulging by width on either side.
QPainterPath LeafPath(QPointF base, QPointF tip, double width) {
    const QPointF along = tip - base;
    const QPointF normal(-along.y(), along.x());
    const double length = std::hypot(along.x(), along.y());
    const QPointF side = normal * (width / length);
    QPainterPath path(base);
    path.cubicTo(base + along * 0.3 + side, base + along * 0.7 + side, tip);
    path.cubicTo(base + along * 0.7 - side, base + along * 0.3 - side, base);
    return path;
}

// One ring of petals around centre: count ellipses, each petalLength long and petalWidth
// wide, their inner ends near the centre, the first pointing at startAngle degrees.
void DrawPetals(QPainter& painter, QPointF centre, int count, double startAngle, double petalLength,
                double petalWidth, double innerOffset, Rgb fill, Rgb edge, Rgb shine,
                int edgeWidth) {
    for (int i = 0; i < count; ++i) {
        painter.save();
        painter.translate(centre);
        painter.rotate(startAngle + 360.0 * i / count);
        const QRectF petal(innerOffset, -petalWidth / 2, petalLength, petalWidth);
        painter.setPen(QPen(ToQColor(edge), edgeWidth));
        painter.setBrush(ToQColor(fill));
        painter.drawEllipse(petal);
        // A short shine stroke along the petal's axis, a little off centre.
        painter.setPen(QPen(ToQColor(shine), 1));
        painter.drawLine(QPointF(innerOffset + petalLength * 0.35, -petalWidth * 0.18),
                         QPointF(innerOffset + petalLength * 0.78, -petalWidth * 0.18));
        painter.restore();
    }
}

void DrawFlower(QPainter& painter) {
    const QPointF head(64, 62);

    // Stem: a gentle curve from the bottom up into the flower head.
    QPainterPath stem(QPointF(58, 168));
    stem.cubicTo(QPointF(70, 140), QPointF(52, 110), QPointF(64, 72));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ToQColor(colour::DarkGreen), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(stem);
    painter.setPen(QPen(ToQColor(colour::Green), 1));
    painter.drawPath(stem.translated(-1, 0));

    // Two leaves with their midribs.
    const struct {
        QPointF base, tip;
        double width;
    } leaves[] = {
        {{61, 134}, {16, 112}, 11},
        {{62, 150}, {110, 128}, 11},
    };
    for (const auto& leaf : leaves) {
        painter.setPen(QPen(ToQColor(colour::DarkGreen), 1));
        painter.setBrush(ToQColor(colour::Green));
        painter.drawPath(LeafPath(leaf.base, leaf.tip, leaf.width));
        painter.setPen(QPen(ToQColor(colour::DarkGreen), 1));
        painter.drawLine(leaf.base, leaf.base + (leaf.tip - leaf.base) * 0.85);
    }

    // Petals: a darker back ring and a bright front ring between them.
    DrawPetals(painter, head, 8, 22.5, 40, 20, 6, colour::Purple, colour::Black, colour::Violet, 1);
    DrawPetals(painter, head, 8, 0, 42, 20, 4, colour::Magenta, colour::Purple, kWhite, 1);

    // The centre: a yellow disc ringed in orange, seeded with dark dots.
    painter.setPen(QPen(ToQColor(colour::DarkRed), 1));
    painter.setBrush(ToQColor(colour::Orange));
    painter.drawEllipse(head, 15, 15);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(colour::Yellow));
    painter.drawEllipse(head, 11, 11);
    painter.setBrush(ToQColor(colour::DarkRed));
    for (int i = 0; i < 10; ++i) {
        const double angle = 2 * std::numbers::pi * i / 10;
        const QPointF dot = head + QPointF(13 * std::cos(angle), 13 * std::sin(angle));
        painter.drawRect(QRectF(dot.x() - 1, dot.y() - 1, 2, 2));
    }
    painter.setBrush(ToQColor(colour::Orange));
    for (int i = 0; i < 6; ++i) {
        const double angle = 2 * std::numbers::pi * i / 6 + 0.5;
        const QPointF dot = head + QPointF(6 * std::cos(angle), 6 * std::sin(angle));
        painter.drawRect(QRectF(dot.x() - 1, dot.y() - 1, 2, 2));
    }
    painter.setPen(QPen(ToQColor(kWhite), 1));
    painter.drawLine(head + QPointF(-6, -7), head + QPointF(-2, -9));
}

// Text centred on x = centreX with its cap top at top, shadowed, filled and outlined.
void DrawTitle(QPainter& painter, const QFont& font, const QString& text, int centreX, int top,
               Rgb fill, Rgb outline, Rgb shadow, int shadowOffset) {
    const QFontMetrics metrics(font);
    const QRect bounds = metrics.tightBoundingRect(text);
    const double x = centreX - bounds.width() / 2.0 - bounds.left();
    const double baseline = top - bounds.top();
    QPainterPath path;
    path.addText(QPointF(std::round(x), baseline), font, text);
    if (shadowOffset > 0) {
        painter.setPen(QPen(ToQColor(shadow), 1));
        painter.setBrush(ToQColor(shadow));
        painter.drawPath(path.translated(shadowOffset, shadowOffset));
    }
    painter.setPen(outline == fill ? QPen(Qt::NoPen) : QPen(ToQColor(outline), 1));
    painter.setBrush(ToQColor(fill));
    painter.drawPath(path);
}

// A small shiny keno ball.
void DrawBall(QPainter& painter, QPointF centre, double radius, Rgb fill, Rgb edge) {
    painter.setPen(QPen(ToQColor(edge), 1));
    painter.setBrush(ToQColor(fill));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(kWhite));
    painter.drawEllipse(centre + QPointF(-radius * 0.35, -radius * 0.35), radius * 0.28,
                        radius * 0.28);
}

// A rounded panel edge with a soft shadow; the corners stay window-coloured.
void DrawFrame(QPainter& painter, int width, int height) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ToQColor(colour::Grey), 1));
    painter.drawRoundedRect(QRect(2, 2, width - 3, height - 3), 9, 9);
    painter.setPen(QPen(ToQColor(colour::DarkBlue), 2));
    painter.drawRoundedRect(QRect(1, 1, width - 3, height - 3), 9, 9);
    painter.setPen(QPen(ToQColor(kWhite), 1));
    painter.drawRoundedRect(QRect(3, 3, width - 7, height - 7), 7, 7);
}

QImage MakeLogo() {
    QImage image(kLogoWidth, kLogoHeight, QImage::Format_RGB32);
    image.fill(ToQColor(colour::LightGrey));
    {
        QPainter painter(&image);
        BeginCrisp(painter);
        DrawFrame(painter, kLogoWidth, kLogoHeight);
        DrawFlower(painter);

        const int textCentre = 228;
        const QFont nameFont = ArtFont("DejaVuSerif-Bold.ttf", "DejaVu Serif", 38, true);
        const QFont kenoFont = ArtFont("DejaVuSans-Bold.ttf", "DejaVu Sans", 46, true);
        const QFont lineFont =
            ArtFont("DejaVuSansCondensed-Bold.ttf", "DejaVu Sans Condensed", 19, true);

        DrawTitle(painter, nameFont, QStringLiteral("Tarlowen"), textCentre, 14, colour::DarkBlue,
                  colour::DarkBlue, colour::Grey, 2);
        DrawTitle(painter, kenoFont, QStringLiteral("'KENO'"), textCentre, 64, colour::Red,
                  colour::DarkRed, colour::Black, 3);

        // A rule of keno balls between the name and the subtitle.
        const std::array<Rgb, 7> balls{colour::Blue, colour::Green,  colour::Yellow, colour::Red,
                                       colour::Cyan, colour::Orange, colour::Magenta};
        for (int i = 0; i < static_cast<int>(balls.size()); ++i) {
            DrawBall(painter, QPointF(textCentre - 72 + 24 * i, 124), 7, balls[i], colour::Black);
        }
        DrawTitle(painter, lineFont, QStringLiteral("Lottery Analyzer"), textCentre, 140,
                  colour::Black, colour::Black, colour::Grey, 0);
    }
    SnapToPalette(image, false);
    return image;
}

QImage MakeIcon() {
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        BeginCrisp(painter);
        const QPointF head(15.5, 12.5);
        // Stem and two leaves under the head.
        painter.setPen(QPen(ToQColor(colour::DarkGreen), 2));
        painter.drawLine(QPointF(16, 20), QPointF(16, 31));
        painter.setPen(QPen(ToQColor(colour::DarkGreen), 1));
        painter.setBrush(ToQColor(colour::Green));
        painter.drawPath(LeafPath(QPointF(17, 29), QPointF(30, 23), 3.5));
        painter.drawPath(LeafPath(QPointF(16, 29), QPointF(2, 23), 3.5));
        // Five petals and a yellow centre.
        for (int i = 0; i < 5; ++i) {
            painter.save();
            painter.translate(head);
            painter.rotate(-90 + 72.0 * i);
            painter.setPen(QPen(ToQColor(colour::Purple), 1));
            painter.setBrush(ToQColor(colour::Magenta));
            painter.drawEllipse(QRectF(2, -4.5, 11, 9));
            painter.restore();
        }
        painter.setPen(QPen(ToQColor(colour::DarkRed), 1));
        painter.setBrush(ToQColor(colour::Yellow));
        painter.drawEllipse(head, 4.5, 4.5);
        painter.setPen(QPen(ToQColor(kWhite), 1));
        painter.drawPoint(QPointF(14, 11));
    }
    SnapToPalette(image, true);
    return image;
}

}  // namespace

const QImage& LogoImage() {
    static const QImage logo = MakeLogo();
    return logo;
}

const QImage& IconImage() {
    static const QImage icon = MakeIcon();
    return icon;
}

}  // namespace keno
