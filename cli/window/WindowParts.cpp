// What the window program's module does for the subcommands: render's windows and
// picture, the back-test's plot, downloads.
#include "cli/window/WindowParts.h"

#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <cstdio>

#include "cli/window/BacktestPlot.h"
#include "cli/window/OutputFile.h"
#include "data/Text.h"
#include "data/WebModule.h"
#include "framework/window/DisplayScale.h"
#include "framework/window/WindowStack.h"

namespace keno {

namespace {

// Supplies the four functions that WindowProgramParts hands out as one table: an application
// without a display, windows driven by code, a plot written to a file, and a download. The
// application comes first, and the platform variable is set before it is constructed because Qt
// reads it then. Qt also keeps the reference to argc, so that variable must outlive the
// application. Pictures and plots both end in WritePng, while a download is returned in memory.
std::unique_ptr<QCoreApplication> OffScreenApplication(int& argc, char** argv, bool widgets) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!widgets) {
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    ForceScale(1);
    return std::make_unique<QApplication>(argc, argv);
}

// Passes each call on to whichever window is on top at that moment, so when an event changes the
// top window, the next call reaches the new one.
class ShownWindows final : public PictureWindows {
  public:
    ShownWindows(AppState& state, const ScreenCatalog& screens) : stack_(state, screens) {
        // Both switches are set before the main window is created, so they already hold for it.
        stack_.SetShowWindows(false);
        stack_.SetRunDialogsModally(false);
        stack_.CreateMainWindow();
    }
    const ScreenDefinition& Top() const override { return stack_.Top()->Definition(); }
    bool HasButton(int id) const override { return stack_.Top()->Button(id) != nullptr; }
    bool CanPress(int id) const override { return stack_.Top()->CanPress(id); }
    bool Handle(const Event& event) override { return stack_.Top()->Handle(event); }
    void Repaint() override { stack_.Top()->RepaintAll(); }

    bool WritePicture(const QString& path, int scale, const QString& dataPath, QString* error,
                      int* status) const override {
        // Indexed before it is enlarged: the same pixels, one byte each.
        QImage image = IndexedWhereFewColours(stack_.Top()->Snapshot());
        // Nearest-pixel scaling turns each pixel into a scale by scale block and mixes no new
        // colours, so the image can stay indexed.
        if (scale > 1) {
            image =
                image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        }
        return WritePng(image, path, dataPath, error, status);
    }

  private:
    // The methods above use Top() directly, so the stack must never be empty; the constructor puts
    // the main window there.
    WindowStack stack_;
};

std::unique_ptr<PictureWindows> Windows(AppState& state, const ScreenCatalog& screens) {
    PrepareApplication();
    return std::make_unique<ShownWindows>(state, screens);
}

bool WritePlot(const std::vector<PlotLine>& lines, int from, const QString& path,
               const QString& dataPath, QString* error, int* status) {
    return WritePng(BacktestPlot(lines, from), path, dataPath, error, status);
}

// Bytes received, on a terminal only, rewritten in place.
bool ShowProgress(qint64 received, qint64 total) {
    const auto count = [](qint64 n) { return QString::fromStdString(Grouped(n)); };
    // Without a positive total only the bytes received are named.
    const QString text = total > 0
                             ? QString("received %1 of %2 bytes").arg(count(received), count(total))
                             : QString("received %1 bytes").arg(count(received));
    std::fprintf(stderr, "\r%s", qPrintable(text));
    std::fflush(stderr);
    return true;
}

std::optional<QByteArray> Download(const QString& address, int timeoutSeconds, QString* error) {
    WebRequest request;
    request.url = QUrl(address);
    request.timeoutSeconds = timeoutSeconds;
    // Standard error is tested because the progress goes there; redirected to a file, it gets no
    // carriage returns.
    const bool terminal = isatty(STDERR_FILENO) == 1;
    const WebDownload download =
        DownloadInModule(request, terminal ? ShowProgress : DownloadProgress());
    if (terminal) {
        // Ends the progress line before the outcome is looked at, so whatever is printed next
        // starts on a fresh line.
        std::fputs("\n", stderr);
    }
    if (download.outcome != WebDownload::Outcome::Received) {
        *error = QString::fromStdString(download.error) + "; nothing was written";
        return std::nullopt;
    }
    return download.body;
}

}  // namespace

const WindowParts& WindowProgramParts() {
    // Filled by position, so the order must match the fields of WindowParts. Being static, the
    // table outlives the returned reference.
    static constexpr WindowParts parts{OffScreenApplication, Windows, WritePlot, Download};
    return parts;
}

}  // namespace keno
