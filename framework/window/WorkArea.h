// What a screen reader finds in a window's work area, and the printed page of its picture.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

#include "framework/core/ScreenWords.h"

class QAccessibleEvent;
class QPainter;

namespace keno {

class ClientArea;

// Has Qt ask here for the accessible interface of every work area: named after its window,
// its facts in its description and as texts, its tables as tables with their headers, and
// then its buttons. Once is enough; later calls do nothing.
void UseWorkAreaAccessibility();

// Passes an accessibility event on to whoever listens.
using ScreenReaderNotice = std::function<void(QAccessibleEvent& event)>;

// Tells a screen reader, through tell, what changed in the area's words since `before`:
// its description, each figure it has read whose text changed, or its children when the
// figures are laid out anew.
void AnnounceWordsChange(ClientArea& area, const ScreenWords& before,
                         const ScreenReaderNotice& tell);

// Where a printed page puts the picture: below a header this high, as large as the rest of
// the page allows, keeping its shape, centred across the page.
QRect PrintedPictureRect(const QRect& page, QSize picture, int headerHeight);

// One printed page: the title and the dates at the top, the picture below them.
void PaintPrintedPage(QPainter& painter, const QRect& page, const QImage& picture,
                      const QString& title, const QString& dates);

// A file name for a window's picture: its title's letters and digits in lower case, the
// words joined by '-', and ".png" ("'OVERDUE' Chart" gives "overdue-chart.png").
QString PictureFileName(const QString& title);

}  // namespace keno
