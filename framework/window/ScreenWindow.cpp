// The Qt window of one screen: picture, buttons, menu, keys and status line.
#include "framework/window/ScreenWindow.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDate>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/core/Ids.h"
#include "framework/window/DialogBuilder.h"
#include "framework/window/ImageDeviceContext.h"
#include "framework/window/MenuBuilder.h"
#include "framework/window/QtColour.h"
#include "framework/window/SystemFont.h"
#include "framework/window/WorkArea.h"

namespace keno {

namespace {

const char* const ButtonIdName = "kenoButtonId";

bool IsExitButton(int id) {
    return id == ids::ExitProgramButton || id == ids::FirstStageExitButton ||
           id == ids::SecondStageExitButton;
}

}  // namespace

std::optional<KeyPress> KeyPressOf(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return std::nullopt;
    }
    switch (event.key()) {
        case Qt::Key_Left:
            return KeyPress{Key::Left};
        case Qt::Key_Right:
            return KeyPress{Key::Right};
        case Qt::Key_Up:
            return KeyPress{Key::Up};
        case Qt::Key_Down:
            return KeyPress{Key::Down};
        case Qt::Key_Home:
            return KeyPress{Key::Home};
        case Qt::Key_End:
            return KeyPress{Key::End};
        // A choice is made by the first press: held down, the key would choose again and
        // again (and open the next window behind a save).
        case Qt::Key_Space:
            return event.isAutoRepeat() ? std::nullopt : std::optional(KeyPress{Key::Space});
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return event.isAutoRepeat() ? std::nullopt : std::optional(KeyPress{Key::Enter});
        default:
            break;
    }
    if (event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9) {
        return KeyPress{Key::Digit, event.key() - Qt::Key_0};
    }
    return std::nullopt;
}

namespace {

// Room for the caption and borders a desktop puts around a window that is not shown yet.
constexpr int FrameWidth = 8;
constexpr int FrameHeight = 32;

}  // namespace

QRect AvailableArea(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void KeepOnScreen(QWidget& window, const QRect& available) {
    if (available.isEmpty()) {
        return;
    }
    const QRect frame = window.frameGeometry();
    const bool shown = frame.size() != window.size();
    const int extraWidth = shown ? frame.width() - window.width() : FrameWidth;
    const int extraHeight = shown ? frame.height() - window.height() : FrameHeight;
    const QSize most(available.width() - extraWidth, available.height() - extraHeight);
    if (window.width() > most.width() || window.height() > most.height()) {
        window.resize(window.size().boundedTo(most));
    }
    const int width = window.width() + extraWidth;
    const int height = window.height() + extraHeight;
    const int x = std::clamp(frame.x(), available.left(),
                             std::max(available.left(), available.right() + 1 - width));
    const int y = std::clamp(frame.y(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - height));
    if (x != frame.x() || y != frame.y()) {
        window.move(x, y);
    }
}

ClientArea::ClientArea(ScreenWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
    setFixedSize(ScreenWindow::ClientWidth, ScreenWindow::ClientHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached by Tab, not taken by a click, so a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    UseWorkAreaAccessibility();

    const auto command = [this](const QString& text, const QKeySequence& keys, auto run) {
        auto* action = new QAction(text, this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);  // only while the work area has the keys
        connect(action, &QAction::triggered, this, run);
        addAction(action);
        return action;
    };
    copyPicture_ = command("Copy &Picture", QKeySequence(Qt::CTRL | Qt::Key_C),
                           [this] { window_.CopyPicture(); });
    copyFigures_ = command("Copy &Figures", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                           [this] { window_.CopyFigures(); });
    savePicture_ = command("&Save Picture...", QKeySequence(), [this] { window_.SavePicture(); });
    print_ = command("P&rint...", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { window_.Print(); });
}

void ClientArea::paintEvent(QPaintEvent* event) {
    // Only copies the backing image: everything is drawn into it beforehand.
    window_.EnsurePainted();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const int factor = window_.ScaleFactor();
    if (factor == 1) {
        painter.drawImage(QRect(0, 0, ScreenWindow::ClientWidth, ScreenWindow::ClientHeight),
                          window_.image_);
    } else {
        // On a dense display the 1x picture is enlarged by the whole factor first, every
        // pixel a factor x factor block, so the painter copies device pixels one to one and
        // text stays as sharp as it was drawn.
        const QRect area = event->rect().intersected(window_.image_.rect());
        QImage blocks = window_.image_.copy(area).scaled(
            area.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        blocks.setDevicePixelRatio(factor);
        painter.drawImage(area.topLeft(), blocks);
    }
    if (plain_ || !keyboardUsed_ || !hasFocus()) {
        return;
    }
    // Where the keyboard is: the screen's choice, or the whole work area.
    std::optional<ClientRect> mark;
    if (window_.definition_.keyMark) {
        mark = window_.definition_.keyMark(window_.state_);
    }
    const ClientRect frame = mark.value_or(
        ClientRect{0, 0, ScreenWindow::ClientWidth - 1, ScreenWindow::ClientHeight - 1});
    QPen pen(Qt::black, 1, Qt::DotLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(frame.left, frame.top), QPoint(frame.right, frame.bottom)));
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        window_.Handle(Event{EventKind::LeftButtonDown, 0, p.x(), p.y()});
    }
}

void ClientArea::keyPressEvent(QKeyEvent* event) {
    if (!keyboardUsed_) {
        keyboardUsed_ = true;
        update();
    }
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        const QPoint at(width() / 2, height() / 2);
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, mapToGlobal(at));
        contextMenuEvent(&menu);
        return;
    }
    event->ignore();  // the window takes the keys: Escape, Enter and the screen's own
}

void ClientArea::focusInEvent(QFocusEvent* event) {
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
        event->reason() == Qt::ShortcutFocusReason) {
        keyboardUsed_ = true;
    }
    // Back from a screen over it, the window may show what changed there (the tested
    // number): a screen reader reads it as the focus arrives.
    window_.RefreshWords();
    update();
    QWidget::focusInEvent(event);
}

void ClientArea::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void ClientArea::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addActions({copyPicture_, copyFigures_});
    menu.addSeparator();
    menu.addActions({savePicture_, print_});
    menu.exec(event->globalPos());
}

const ScreenWords& ClientArea::Words() const {
    if (stale_) {
        words_ = window_.CurrentWords();
        stale_ = false;
    }
    return words_;
}

void ClientArea::SetWords(ScreenWords words) {
    stale_ = false;
    if (words == words_) {
        return;
    }
    ScreenWords before = std::exchange(words_, std::move(words));
    AnnounceWordsChange(*this, before,
                        [this](QAccessibleEvent& event) { window_.host_.TellScreenReader(event); });
}

ScreenWindow::ScreenWindow(const ScreenDefinition& definition, AppState& state,
                           ScreenWindow* parentScreen, ScreenHost& host)
    : QWidget(parentScreen, Qt::Window),
      definition_(definition),
      state_(state),
      parentScreen_(parentScreen),
      host_(host),
      image_(MakeBackingImage(ClientWidth, ClientHeight)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QString::fromStdString(definition.title));
    setFont(SystemFont());
    if (parentScreen == nullptr) {
        // The main window: caption, system menu and minimize box; no maximize, no sizing.
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                       Qt::MSWindowsFixedSizeDialogHint);
    } else {
        // Screens: a caption and a close button, which does what their Exit does.
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = BuildMenuBar(definition.menu, this, [this](int id) {
        Handle(Event{EventKind::Command, id, 0, 0});
    });
    layout->setMenuBar(menuBar_);
    client_ = new ClientArea(*this, this);
    layout->addWidget(client_);
    // The bar's titles laid out at the window's width before the window takes its size: at a
    // new widget's width the titles at the right end would wrap, and the bar ask for two lines.
    menuBar_->resize(ClientWidth, menuBar_->height());

    for (const ButtonDef& def : definition.buttons) {
        auto* button = new QPushButton(QString::fromStdString(def.caption), client_);
        button->setGeometry(def.x, def.y, def.width, def.height);
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setProperty(ButtonIdName, def.id);
        const int id = def.id;
        connect(button, &QPushButton::clicked, this, [this, id] {
            Handle(Event{EventKind::Button, id, 0, 0});
        });
    }
    if (definition.onOpen) {
        definition.onOpen(state_);
    }
    if (definition.onKey) {
        // The client area has the keys at first.
        setFocusProxy(client_);
    }
    setFixedSize(sizeHint());
    if (parentScreen != nullptr) {
        move(parentScreen->pos());  // a screen covers its parent
    } else {
        move(0, 0);
    }
    if (!definition.fixedPicture) {
        RepaintAll();
    }
}

ScreenWords ScreenWindow::CurrentWords() const {
    return definition_.words ? definition_.words(state_) : ScreenWords{};
}

void ScreenWindow::RefreshWords() {
    if (responding_ > 0) {
        return;  // the response's end refreshes them
    }
    if (host_.ScreenReaderListens()) {
        client_->SetWords(CurrentWords());
    } else {
        client_->stale_ = true;
    }
}

ScreenWindow::~ScreenWindow() = default;

QPushButton* ScreenWindow::Button(int id) const {
    for (QPushButton* button : client_->findChildren<QPushButton*>()) {
        if (button->property(ButtonIdName).toInt() == id) {
            return button;
        }
    }
    return nullptr;
}

int ScreenWindow::ExitButton() const {
    for (const ButtonDef& def : definition_.buttons) {
        if (IsExitButton(def.id)) {
            return def.id;
        }
    }
    return 0;
}

bool ScreenWindow::PressExit() {
    QPushButton* button = Button(ExitButton());
    if (button == nullptr) {
        return false;
    }
    button->click();
    return true;
}

void ScreenWindow::SetStatusText(const QString& text) {
    if (status_ == nullptr) {
        status_ = new QLabel(this);
        status_->setObjectName(QStringLiteral("statusLine"));
        status_->setTextFormat(Qt::PlainText);
        status_->setWordWrap(true);  // a first start says more than a line holds
        status_->setContentsMargins(4, 2, 4, 2);
        status_->setFixedWidth(ClientWidth);
        layout()->addWidget(status_);
    }
    status_->setText(text);
    status_->setToolTip(text);  // a long path is cut at the window's edge
    setFixedSize(sizeHint());
}

bool ScreenWindow::CanPress(int id) const {
    if (const QPushButton* button = Button(id)) {
        return button->isEnabled();
    }
    return IsMenuItemEnabled(menuBar_, id);
}

bool ScreenWindow::Handle(const Event& event) {
    ++responding_;
    const bool answered = Dispatch(&definition_.ownEntries, state_, *this, event);
    --responding_;
    RefreshWords();  // a response may change what the window shows without a paint
    return answered;
}

void ScreenWindow::Paint(int left, int top, int right, int bottom) {
    if (!painted_) {
        RepaintAll();  // the whole picture, this part with it
        return;
    }
    ImageDeviceContext dc(image_);
    dc.SetClip(left, top, right, bottom);
    if (definition_.paint) {
        definition_.paint(state_, dc);
    }
    client_->update(left, top, right - left, bottom - top);
    RefreshWords();
}

void ScreenWindow::RepaintAll() {
    image_.fill(ToQColor(colour::LightGrey));
    painted_ = true;
    Paint(0, 0, ClientWidth, ClientHeight);
}

void ScreenWindow::EnsurePainted() {
    if (!painted_) {
        RepaintAll();
    }
}

const QImage& ScreenWindow::BackingImage() {
    EnsurePainted();
    return image_;
}

QImage ScreenWindow::Snapshot() {
    return Picture(1);
}

QImage ScreenWindow::Picture(int factor) {
    // Drawn at 1x whatever the display, as render draws it, then enlarged block by block.
    QImage picture(ClientWidth, ClientHeight, QImage::Format_RGB32);
    {
        const QScopedValueRollback<bool> plain(client_->plain_, true);
        client_->render(&picture);
    }
    if (factor > 1) {
        picture =
            picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return picture;
}

int ScreenWindow::ScaleFactor() const {
    return std::max(1, qRound(devicePixelRatioF()));
}

QString ScreenWindow::FiguresText() const {
    return QString::fromStdString(TabSeparated(client_->Words()));
}

void ScreenWindow::CopyPicture() {
    const QImage picture = Picture(ScaleFactor());
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("image/png"), PngBytes(picture));
    mime->setImageData(picture);  // for programs that take an image in another format
    QGuiApplication::clipboard()->setMimeData(mime);
}

void ScreenWindow::CopyFigures() {
    QGuiApplication::clipboard()->setText(FiguresText());
}

void ScreenWindow::SavePicture() {
    host_.SavePicture(Picture(1), PictureFileName(windowTitle()), this);
}

void ScreenWindow::Print() {
    const QString title = windowTitle();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    if (!host_.ChoosePrinter(printer, this)) {
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowError("The picture could not be printed: the printer did not start.");
        return;
    }
    const QString dates = "The draws up to " +
                          QString::fromStdString(Spoken(state_.history.LastDate())) + "; printed " +
                          QDate::currentDate().toString(Qt::ISODate) + ".";
    PaintPrintedPage(painter, painter.viewport(), Picture(1), title, dates);
    painter.end();
}

void ScreenWindow::InvalidateWorkArea() {
    Paint(3, 3, 637, 394);
}

void ScreenWindow::RequestRedraw(int command) {
    host_.DeliverCommand(command);
}

void ScreenWindow::RedrawPart(int command) {
    if (!definition_.redraw) {
        return;
    }
    EnsurePainted();
    ImageDeviceContext dc(image_);
    definition_.redraw(state_, dc, command);
    client_->update();
    RefreshWords();
}

void ScreenWindow::EnableAllMenuItems(bool enabled) {
    ForEachMenuItem(definition_.menu,
                    [&](const MenuItem& item) { EnableMenuItem(item.id, enabled); });
}

void ScreenWindow::EnableMenuItem(int id, bool enabled) {
    SetMenuItemEnabled(menuBar_, id, enabled);
}

ScreenHandle* ScreenWindow::Parent() {
    return parentScreen_;
}

void ScreenWindow::OpenScreen(int code) {
    host_.OpenScreen(code, this);
}

void ScreenWindow::Close() {
    host_.CloseScreen(this);
}

void ScreenWindow::RunDialog(std::string_view resource) {
    // Dialog places count from the client area, below the menu bar.
    host_.RunDialog(resource, client_);
}

void ScreenWindow::ShowError(std::string_view message) {
    host_.ShowError(message, this);
}

bool ScreenWindow::OfferReload(std::string_view message) {
    return host_.OfferReload(message, this);
}

bool ScreenWindow::Ask(std::string_view question, std::string_view yes, std::string_view no) {
    return host_.Ask(question, yes, no, this);
}

void ScreenWindow::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // The program closes its windows itself; the close button does what Exit does. The
    // main window's ends the program even over open screens, once their work is asked about.
    event->ignore();
    if (parentScreen_ == nullptr) {
        if (host_.MayEnd()) {
            host_.CloseScreen(this);
        }
    } else {
        host_.CloseAsExit(this);
    }
}

void ScreenWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // A screen's Escape is its Exit. The main window's ends nothing: an Escape too many
        // when leaving a menu would otherwise end the program unasked.
        if (parentScreen_ != nullptr) {
            host_.CloseAsExit(this);
        }
        return;
    }
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    const bool onButton = focused != nullptr && focused->parentWidget() == client_;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onButton) {
        focused->click();
        return;
    }
    if (!onButton && definition_.onKey) {
        if (const std::optional<KeyPress> key = KeyPressOf(*event)) {
            if (definition_.onKey(state_, *this, *key)) {
                client_->update();  // the keyboard's frame moves with its choice
                RefreshWords();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

}  // namespace keno
