// What the subcommands do only in the window program's module, which links the window
// system and the network; the command line links neither.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "framework/core/AppState.h"
#include "framework/core/ResponseTable.h"
#include "framework/core/ScreenCatalog.h"
#include "stats/PlotLine.h"

namespace keno {

// The open windows as render and report drive them: without a window system for report,
// on an off-screen display for render, which takes their picture.
class DrivenWindows {
  public:
    virtual ~DrivenWindows() = default;
    virtual const ScreenDefinition& Top() const = 0;
    virtual bool HasButton(int id) const = 0;
    virtual bool CanPress(int id) const = 0;
    virtual bool Handle(const Event& event) = 0;
    virtual void Repaint() = 0;
};

class PictureWindows : public DrivenWindows {
  public:
    // Writes the client area of the window on top, each pixel as a scale x scale block, as a
    // PNG file. On failure the error and status 2 (path refused) or 1 (write failed).
    virtual bool WritePicture(const QString& path, int scale, const QString& dataPath,
                              QString* error, int* status) const = 0;
};

struct WindowParts {
    // The application of a subcommand that draws, off screen: with the widgets of the
    // program's windows, or without them for a picture with text.
    std::unique_ptr<QCoreApplication> (*application)(int& argc, char** argv, bool widgets);
    // The program's windows from the main window up, not shown.
    std::unique_ptr<PictureWindows> (*windows)(AppState& state, const ScreenCatalog& screens);
    // The back-test's running sums from draw `from` on, written as a PNG file (as
    // WritePicture says a failure).
    bool (*writePlot)(const std::vector<PlotLine>& lines, int from, const QString& path,
                      const QString& dataPath, QString* error, int* status);
    // The whole body at a web address, or nothing with why.
    std::optional<QByteArray> (*download)(const QString& address, int timeoutSeconds,
                                          QString* error);
};

}  // namespace keno
