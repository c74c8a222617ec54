// Qt dialogs made from the dialog resources.
#include "framework/window/DialogBuilder.h"

#include <QDialog>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <climits>
#include <cmath>

#include "framework/window/ImageDeviceContext.h"
#include "framework/window/QtText.h"
#include "framework/window/ScreenWindow.h"
#include "framework/window/SystemFont.h"
#include "resources/Dialogs.h"

namespace keno {

namespace {

// Turns dialog resources, laid out in dialog units, into Qt dialogs. Build first asks Units for
// the pixel size of one unit; the first request measures the system font and widens the horizontal
// unit against the texts of the dialogs given to the constructor, and later requests reuse that
// result. Each control's rectangle then goes through the same rounding that the measuring used,
// and labels share its font and alignment, so a text wraps on screen as it was measured. Run is
// Build followed by a modal loop.
int Px(int units, double perUnit) {
    return static_cast<int>(std::lround(units * perUnit));
}

bool IsText(const DialogControl& control) {
    return control.kind == DialogControlKind::LeftText ||
           control.kind == DialogControlKind::CentredText;
}

int TextFlags(const DialogControl& control) {
    const int align =
        control.kind == DialogControlKind::CentredText ? Qt::AlignHCenter : Qt::AlignLeft;
    return align | Qt::AlignTop | Qt::TextWordWrap;
}

// Whether every text of every dialog, wrapped at word boundaries, fits its rectangle.
bool AllTextsFit(const std::vector<const DialogResource*>& dialogs, const DialogUnits& units,
                 const QFontMetrics& metrics) {
    for (const DialogResource* dialog : dialogs) {
        for (const DialogControl& control : dialog->controls) {
            if (!IsText(control)) {
                continue;
            }
            const int width = Px(control.rect.width, units.x);
            const int height = Px(control.rect.height, units.y);
            // The nearly unlimited height lets the wrapped text report its full height instead of
            // being bounded by the control; half of INT_MAX leaves headroom for Qt's own
            // additions.
            const QRect needed = metrics.boundingRect(QRect(0, 0, width, INT_MAX / 2),
                                                      TextFlags(control), ToQString(control.text));
            // Width can fail even with wrapping on, because a single word wider than the rectangle
            // is not broken.
            if (needed.width() > width || needed.height() > height) {
                return false;
            }
        }
    }
    return true;
}

// A horizontal unit is a quarter of the letters' average width, a vertical one an eighth of
// a line. The layouts were made for a narrower font, so the horizontal unit is widened by
// 1/16 pixel until every text wraps into its rectangle.
DialogUnits ComputeUnits(const std::vector<const DialogResource*>& dialogs) {
    const QFont& font = SystemFont();
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int averageWidth = static_cast<int>(std::lround(letters / 52.0));
    // Laid-out lines stand a whole number of pixels apart.
    const int lineHeight = static_cast<int>(std::ceil(QFontMetricsF(font).height()));
    DialogUnits units{averageWidth / 4.0, lineHeight / 8.0};
    // Widening ends at one and a half times the starting unit, even if some text still does not
    // fit. With an average width of 7 the unit starts at 1.75 and may grow to 2.625, which is 14
    // steps. The vertical unit stays put, so extra width helps by saving lines.
    const double widest = units.x * 1.5;
    while (!AllTextsFit(dialogs, units, metrics) && units.x < widest) {
        units.x += 1.0 / 16.0;
    }
    return units;
}

// Position and size are rounded separately, so a size does not depend on where the control stands.
// At 1.5 pixels a unit, x 5 and width 5 both become 8, ending at 16, though 10 units alone give
// 15.
QRect ToPixels(const DialogRect& rect, const DialogUnits& units) {
    return QRect(Px(rect.x, units.x), Px(rect.y, units.y), Px(rect.width, units.x),
                 Px(rect.height, units.y));
}

}  // namespace

// Only pointers are kept, so the resources must still exist when the units are first measured.
DialogBuilder::DialogBuilder(std::vector<const DialogResource*> dialogs)
    : dialogs_(std::move(dialogs)) {}

const DialogUnits& DialogBuilder::Units() const {
    // A later font change does not alter units already measured.
    if (!units_) {
        units_ = ComputeUnits(dialogs_);
    }
    return *units_;
}

// The caller owns the result and must destroy it before the parent, which would otherwise delete
// it as its child.
std::unique_ptr<QDialog> DialogBuilder::Build(const DialogResource& resource,
                                              QWidget* parent) const {
    const DialogResource* source = &resource;
    const DialogUnits& units = Units();

    auto dialog = std::make_unique<QDialog>(
        parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setObjectName(ToQString(source->name));
    dialog->setWindowTitle(ToQString(source->caption));
    dialog->setModal(true);
    dialog->setFont(SystemFont());
    const QRect place = ToPixels(source->rect, units);
    dialog->setFixedSize(place.size());
    if (parent != nullptr) {
        // Placed relative to the parent's client area, and never partly off the screen.
        dialog->move(parent->mapToGlobal(place.topLeft()));
        KeepOnScreen(*dialog, AvailableArea(*parent));
    }

    // Counts text controls only, so names run text1, text2 in resource order; inserting a text
    // renames those after it.
    int textNumber = 0;
    for (const DialogControl& control : source->controls) {
        const QRect rect = ToPixels(control.rect, units);
        switch (control.kind) {
            case DialogControlKind::LeftText:
            case DialogControlKind::CentredText: {
                auto* label = new QLabel(dialog.get());
                label->setObjectName(QStringLiteral("text%1").arg(++textNumber));
                label->setProperty("controlId", control.id);
                // Without this, QLabel would guess the format and could read markup in a text that
                // was measured as plain.
                label->setTextFormat(Qt::PlainText);
                label->setText(ToQString(control.text));
                label->setWordWrap(true);
                // Word wrap is a text flag, not an alignment, so it is masked out here and set
                // through setWordWrap.
                label->setAlignment(Qt::Alignment(TextFlags(control) & ~Qt::TextWordWrap));
                label->setMargin(0);
                label->setIndent(0);
                label->setGeometry(rect);
                break;
            }
            case DialogControlKind::BlackFrame: {
                auto* frame = new QFrame(dialog.get());
                frame->setObjectName(QStringLiteral("frame"));
                frame->setFrameStyle(QFrame::Box | QFrame::Plain);
                frame->setLineWidth(1);
                QPalette palette = frame->palette();
                palette.setColor(QPalette::WindowText, Qt::black);
                frame->setPalette(palette);
                frame->setGeometry(rect);
                break;
            }
            case DialogControlKind::Icon: {
                const QPixmap icon = QPixmap::fromImage(IconImage());
                auto* label = new QLabel(dialog.get());
                label->setObjectName(QStringLiteral("icon"));
                label->setPixmap(icon);
                // Only the rectangle's corner is used; the picture keeps its own pixel size
                // however wide the units are.
                label->setGeometry(QRect(rect.topLeft(), icon.size()));
                break;
            }
            case DialogControlKind::PushButton: {
                auto* button = new QPushButton(ToQString(control.text), dialog.get());
                button->setGeometry(rect);
                // Only id 1 closes the dialog and answers Enter; another button just gets a name
                // built from its id.
                if (control.id == 1) {
                    button->setObjectName(QStringLiteral("ok"));
                    button->setDefault(true);
                    button->setFocus();
                    QObject::connect(button, &QPushButton::clicked, dialog.get(), &QDialog::accept);
                } else {
                    button->setObjectName(QStringLiteral("button%1").arg(control.id));
                }
                break;
            }
        }
    }
    return dialog;
}

void DialogBuilder::Run(const DialogResource& resource, QWidget* parent) const {
    // The temporary owner lives until exec returns, then the dialog is destroyed and its result
    // code dropped.
    Build(resource, parent)->exec();
}

}  // namespace keno
