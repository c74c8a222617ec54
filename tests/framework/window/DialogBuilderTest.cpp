/*
 * Builds the program's dialogs as real Qt widgets and compares them with the resource records they
 * come from. A helper fetches a record by name, one shared builder turns it into a QDialog, and
 * two more helpers list the text labels and the text controls in matching order, so a test can
 * pair them by index. The tests then check captions, fonts, positions, wrapping, the painted frame
 * and how the OK button ends a dialog. Widgets and fonts need a running QApplication, so nothing
 * is built before a test asks for it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>

#include "ProgramVersion.h"
#include "framework/window/DialogBuilder.h"
#include "framework/window/SystemFont.h"
#include "resources/Dialogs.h"
#include "screens/ScreenRegistry.h"

namespace keno {
namespace {

// The program's dialogs, built with the units they share.
const DialogBuilder& Builder() {
    // A function-local static is built on the first call, from inside a running test, and not
    // during static initialisation when no QApplication exists yet. Later calls reuse the same
    // builder.
    static const DialogBuilder builder(Screens().AllDialogs());
    return builder;
}

// The helper returns a reference, so a fatal ASSERT, which needs a void function, cannot be used
// here. An unknown name records a failure and yields an empty static record, which outlives the
// call, so the caller still holds a valid reference.
const DialogResource& Dialog(std::string_view name) {
    const DialogResource* dialog = Screens().FindDialog(name);
    if (dialog == nullptr) {
        ADD_FAILURE() << "no dialog " << name;
        static const DialogResource none;
        return none;
    }
    return *dialog;
}

// The dialog's texts in creation order (text1, text2, ...).
QList<QLabel*> Texts(const QDialog& dialog) {
    // The name prefix keeps out other labels, such as the one called "icon". Sorting compares the
    // number after the four letters of "text", so text10 comes after text2, which a plain string
    // comparison would reverse.
    QList<QLabel*> texts;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->objectName().startsWith(QLatin1String("text"))) {
            texts << label;
        }
    }
    std::sort(texts.begin(), texts.end(), [](QLabel* a, QLabel* b) {
        return a->objectName().mid(4).toInt() < b->objectName().mid(4).toInt();
    });
    return texts;
}

// The pointers lead into resource.controls, so the record must outlive the returned list. Controls
// keep their order in the record, which is what lets index i here stand for the label text(i+1)
// from Texts.
std::vector<const DialogControl*> TextControls(const DialogResource& resource) {
    std::vector<const DialogControl*> texts;
    for (const DialogControl& control : resource.controls) {
        if (control.kind == DialogControlKind::LeftText ||
            control.kind == DialogControlKind::CentredText) {
            texts.push_back(&control);
        }
    }
    return texts;
}

TEST(DialogBuilder, RegressionHelpHasCaptionAllTextsAndOkCloses) {
    std::unique_ptr<QDialog> dialog = Builder().Build(Dialog("DIALOG_2"), nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), QStringLiteral("DIALOG_2"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Regression Analyses Help"));
    EXPECT_TRUE(dialog->isModal());

    const QList<QLabel*> texts = Texts(*dialog);
    const std::vector<const DialogControl*> expected = TextControls(Dialog("DIALOG_2"));
    // This one is fatal because the loop below indexes the list up to 6.
    ASSERT_EQ(texts.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(texts[i]->text().toStdString(), expected[i]->text);
        EXPECT_TRUE(texts[i]->wordWrap());
        EXPECT_EQ(texts[i]->alignment(), Qt::AlignLeft | Qt::AlignTop);
        EXPECT_EQ(texts[i]->font(), SystemFont());
    }
    EXPECT_EQ(
        texts[4]->text(),
        QStringLiteral(
            "Correlation Coefficient indicates how Closely the Line of Regression is Related to "
            "Actual Increasing or Decreasing of Drawing Frequency. In Brackets Correlation "
            "Coefficient shown in Percents. The Best Possible Correlation = 1 or -1 (100 %)."));

    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    // The dialog is shown without a nested event loop, so the click is handled at once and the
    // next lines can check that it hid the dialog and set its result.
    dialog->show();
    ASSERT_TRUE(dialog->isVisible());
    ok->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// Every position and size goes through the same pair of units, taken from the dialog's
// own size, and the units are at least those of the font.
TEST(DialogBuilder, PlacesFollowOneConversionOfDialogUnits) {
    const QFontMetrics metrics(SystemFont());
    const double letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    for (const DialogResource* each : Screens().AllDialogs()) {
        const DialogResource& resource = *each;
        SCOPED_TRACE(std::string(resource.name));
        std::unique_ptr<QDialog> dialog = Builder().Build(resource, nullptr);
        ASSERT_NE(dialog, nullptr);
        // The scale is recovered from the finished dialog: its pixel size divided by its size in
        // units. The controls below are then measured against this scale and not against one
        // computed separately.
        const double ux = double(dialog->width()) / resource.rect.width;
        const double uy = double(dialog->height()) / resource.rect.height;
        // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        // The average letter width is rounded to whole pixels, and a quarter of it is one
        // horizontal unit. If the 52 letters took 364 pixels, the average would be 7 and ux at
        // least 1.75, less 0.01 for division error.
        EXPECT_GE(ux, std::round(letters / 52) / 4.0 - 0.01);
        EXPECT_NEAR(uy, 2.0, 0.01);  // lines of this font stand 16 pixels apart

        // One pixel of slack allows for rounding to whole pixels. With 1.75 pixels a unit, a width
        // of 40 units is 70 pixels, so 69 to 71 pass.
        auto near = [&](int pixels, int units, double perUnit) {
            return std::abs(pixels - units * perUnit) <= 1.0;
        };
        const QList<QLabel*> texts = Texts(*dialog);
        const std::vector<const DialogControl*> controls = TextControls(resource);
        ASSERT_EQ(texts.size(), static_cast<int>(controls.size()));
        for (size_t i = 0; i < controls.size(); ++i) {
            const QRect g = texts[static_cast<int>(i)]->geometry();
            const DialogRect& r = controls[i]->rect;
            EXPECT_TRUE(near(g.x(), r.x, ux) && near(g.y(), r.y, uy) &&
                        near(g.width(), r.width, ux) && near(g.height(), r.height, uy))
                << controls[i]->text;
        }
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("ok"));
        ASSERT_NE(ok, nullptr);
        // The button measures 40 by 18 units in each dialog, whatever the dialog's own size. At 2
        // pixels a unit the height comes to about 36 pixels.
        EXPECT_TRUE(near(ok->width(), 40, ux));
        EXPECT_TRUE(near(ok->height(), 18, uy));
    }
}

TEST(DialogBuilder, EveryTextFitsItsLabelWhenWrapped) {
    const QFontMetrics metrics(SystemFont());
    for (const DialogResource* each : Screens().AllDialogs()) {
        const DialogResource& resource = *each;
        std::unique_ptr<QDialog> dialog = Builder().Build(resource, nullptr);
        for (QLabel* label : Texts(*dialog)) {
            // The text is wrapped to the width inside the label's margins, in a rectangle so tall
            // that height sets no limit. The width check then catches a single word too long to
            // wrap, and the height check catches too many lines.
            const QRect room = label->contentsRect();
            const QRect needed =
                metrics.boundingRect(QRect(0, 0, room.width(), 100000),
                                     int(label->alignment()) | Qt::TextWordWrap, label->text());
            EXPECT_LE(needed.width(), room.width()) << label->text().toStdString();
            EXPECT_LE(needed.height(), room.height())
                << resource.name << ": " << label->text().toStdString();
        }
    }
}

TEST(DialogBuilder, AboutBoxHasCentredTextsBlackFrameAndIcon) {
    std::unique_ptr<QDialog> dialog = Builder().Build(Dialog("About"), nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("About "));
    const QList<QLabel*> texts = Texts(*dialog);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0]->text(), QStringLiteral("Tarlowen 'Keno' Lottery Analyzer"));
    EXPECT_EQ(texts[1]->text(), QStringLiteral("for MS-Windows 3.0 and Up"));
    // The version under the box's own texts, as --version gives it.
    EXPECT_EQ(texts[2]->text(), QStringLiteral("Version ") + QString(ProgramVersion));
    // QRect::bottom() is the last row inside the rectangle, so labels that touch without a gap
    // also pass.
    EXPECT_GE(texts[2]->geometry().top(), texts[1]->geometry().bottom());
    for (QLabel* text : texts) {
        EXPECT_EQ(text->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    }

    auto* frame = dialog->findChild<QFrame*>(QStringLiteral("frame"));
    ASSERT_NE(frame, nullptr);
    auto* icon = dialog->findChild<QLabel*>(QStringLiteral("icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->size(), QSize(32, 32));
    // The frame surrounds the texts and the icon.
    for (QWidget* inside : {static_cast<QWidget*>(texts[0]), static_cast<QWidget*>(texts[1]),
                            static_cast<QWidget*>(texts[2]), static_cast<QWidget*>(icon)}) {
        // A geometry is relative to the widget's parent, so this comparison has meaning only while
        // the frame, the texts and the icon share one parent.
        EXPECT_TRUE(frame->geometry().contains(inside->geometry()))
            << inside->objectName().toStdString();
    }
    // The icon stands about in the middle of the frame.
    EXPECT_LE(std::abs(icon->geometry().center().x() - frame->geometry().center().x()), 4);

    dialog->show();
    // The edge points are widget coordinates used directly as image coordinates, which holds at
    // one image pixel per widget pixel. Each point is the middle of one side, and right() and
    // bottom() name the last pixel inside.
    const QImage picture = dialog->grab().toImage();
    const QRect f = frame->geometry();
    for (QPoint edge : {QPoint(f.left(), f.center().y()), QPoint(f.right(), f.center().y()),
                        QPoint(f.center().x(), f.top()), QPoint(f.center().x(), f.bottom())}) {
        EXPECT_EQ(picture.pixelColor(edge), QColor(Qt::black)) << edge.x() << "," << edge.y();
    }
    // Three pixels in from the corner the picture must not be black, so the frame is a thin
    // outline and not a filled block.
    EXPECT_NE(picture.pixelColor(f.left() + 3, f.top() + 3), QColor(Qt::black));
}

TEST(DialogBuilder, RunDialogReturnsWhenOkIsPressed) {
    QWidget parent;
    parent.resize(640, 440);
    parent.show();
    QString seen;
    // Run blocks until the dialog closes, so the click has to be queued beforehand. The zero timer
    // fires once the dialog's own event loop turns, when the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(modal, nullptr);
        seen = modal->windowTitle();
        EXPECT_EQ(modal->parentWidget(), &parent);
        auto* ok = modal->findChild<QPushButton*>(QStringLiteral("ok"));
        if (ok == nullptr) {
            ADD_FAILURE() << "no OK button";
            modal->reject();  // never leave the test waiting
            return;
        }
        ok->click();
    });
    Builder().Run(Dialog("DIALOG_9"), &parent);
    // A matching title also proves that the queued lambda ran, since the string starts empty.
    EXPECT_EQ(seen, QStringLiteral("Skipping Habit Table Help"));
    // The dialog is gone once RunDialog returns.
    EXPECT_TRUE(parent.findChildren<QDialog*>().isEmpty());
}

}  // namespace
}  // namespace keno
