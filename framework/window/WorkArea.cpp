// The work area's accessible interfaces, and its printed page.
#include "framework/window/WorkArea.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QWindow>
#include <map>
#include <tuple>

#include "framework/window/QtText.h"
#include "framework/window/ScreenWindow.h"

namespace keno {

namespace {

// Which figure of the words an interface stands for.
enum class Figure { Fact, Table, ColumnHeader, RowHeader, Cell };

// Identifies one figure and serves as the key of the interface map. Coordinates a figure doesn't
// use must stay 0: a table is {Table, i, 0, 0}, a column header has row 0, a row header has column
// 0. A stray value there would compare as a different key and give the same figure a second
// interface.
struct FigureKey {
    Figure figure = Figure::Fact;
    int index = 0;  // the fact's or the table's
    int row = 0;
    int column = 0;
    // A tuple of references to the members, compared at once and not kept. The order runs by
    // figure, then index, row and column; a new field that tells figures apart must be added here
    // too, or the map would take two figures for one.
    auto Tie() const { return std::tie(figure, index, row, column); }
    bool operator<(const FigureKey& other) const { return Tie() < other.Tie(); }
};

// The table's children: its column headers, then each row's header and cells.
int ChildOfHeader(int column) {
    return column;
}
// Each row takes one place for its header and one for each column, after all the column headers.
// With 3 columns, row 0 starts at 3, row 1 at 7 and row 2 at 11. Passing the number of rows gives
// the place after the last child, which is the child count.
int ChildOfRow(const WordsTable& table, int row) {
    return static_cast<int>(table.columns.size()) +
           row * (static_cast<int>(table.columns.size()) + 1);
}

// Declared ahead because the two classes need each other: figures get their relatives from the
// area's interface, and the area's interface makes the figures. The figure methods that use it are
// therefore defined below both classes.
class WorkAreaAccessible;
WorkAreaAccessible* AreaInterface(ClientArea* area);

// One figure of a work area's words: it has no object of its own and reads the words of its
// area whenever it is asked, so it stays right as they change.
class FigureAccessible : public QAccessibleInterface,
                         public QAccessibleTableInterface,
                         public QAccessibleTableCellInterface {
  public:
    FigureAccessible(ClientArea* area, FigureKey key) : area_(area), key_(key) {}

    const FigureKey& Key() const { return key_; }

    // QAccessibleInterface
    bool isValid() const override { return area_ != nullptr && Table() != nullptr; }
    // With no object behind it, Qt can't find this interface by a QObject; it is reached by the id
    // it gets when WorkAreaAccessible::Part registers it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return area_ != nullptr ? area_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    // Only a table has children. With 3 columns and 2 rows that is 3 + 2 * 4 = 11: three column
    // headers, two row headers and six cells.
    int childCount() const override {
        const WordsTable* table = key_.figure == Figure::Table ? Table() : nullptr;
        return table == nullptr ? 0 : ChildOfRow(*table, static_cast<int>(table->rows.size()));
    }
    int indexOfChild(const QAccessibleInterface* child) const override;
    // Every figure reports the whole work area as its rectangle, so a point can't tell one child
    // from another.
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? Name() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // The figures lie on the work area's picture; it is their place on the screen.
    QRect rect() const override {
        // The widget may be destroyed while an interface is still held; the guarded pointer is
        // then null and an empty rectangle is the answer.
        if (area_ == nullptr) {
            return {};
        }
        return {area_->mapToGlobal(QPoint(0, 0)), area_->size()};
    }
    QAccessible::Role role() const override {
        switch (key_.figure) {
            case Figure::Fact:
                return QAccessible::StaticText;
            case Figure::Table:
                return QAccessible::Table;
            case Figure::ColumnHeader:
                return QAccessible::ColumnHeader;
            case Figure::RowHeader:
                return QAccessible::RowHeader;
            case Figure::Cell:
                return QAccessible::Cell;
        }
        return QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }
    // All figures share one class and so inherit both table interfaces; this is where the kind of
    // figure decides which one Qt gets to see. The casts matter: each base lies at its own address
    // inside the object, and the caller turns the void pointer straight back into that base, so a
    // plain this would point to the wrong part.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface && key_.figure == Figure::Table) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        if (type == QAccessible::TableCellInterface && key_.figure == Figure::Cell) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        return nullptr;
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    // An index outside the table, or a table that is gone, gives an empty string. The range is
    // tested before the cast to size_t, which would turn a negative index into a huge one.
    QString columnDescription(int column) const override {
        const WordsTable* table = Table();
        return table != nullptr && column >= 0 && column < static_cast<int>(table->columns.size())
                   ? ToQString(table->columns[static_cast<std::size_t>(column)])
                   : QString();
    }
    QString rowDescription(int row) const override {
        const WordsTable* table = Table();
        return table != nullptr && row >= 0 && row < static_cast<int>(table->rows.size())
                   ? ToQString(table->rows[static_cast<std::size_t>(row)].header)
                   : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    // Table() gives a header or a cell the table it lies in, so the count is right for these too;
    // a fact gets an empty table and so 0.
    int columnCount() const override {
        const WordsTable* table = Table();
        return table == nullptr ? 0 : static_cast<int>(table->columns.size());
    }
    int rowCount() const override {
        const WordsTable* table = Table();
        return table == nullptr ? 0 : static_cast<int>(table->rows.size());
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    // Counts the data columns only: the row header is not column 0, though it comes first among
    // the row's children.
    int columnIndex() const override { return key_.column; }
    int rowIndex() const override { return key_.row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

    // The text it stands for now; empty once the words no longer hold it.
    QString Name() const;

  private:
    // The words' table of this figure (for a fact: a stand-in that says it still exists).
    const WordsTable* Table() const;

    // Turns null when the widget is destroyed, which makes isValid() false and the name empty
    // instead of leaving a dangling pointer.
    QPointer<ClientArea> area_;
    FigureKey key_;
};

// The work area itself: named after its window, its facts in its description; its children
// are the facts, the tables and then its buttons. Keeps the interfaces of its figures, made
// as a screen reader asks for them, until they are laid out anew.
class WorkAreaAccessible final : public QAccessibleWidget {
  public:
    explicit WorkAreaAccessible(ClientArea* area)
        : QAccessibleWidget(area, QAccessible::Pane), area_(area) {}
    // The figures are registered with Qt on their own, so they don't go away with this interface
    // unless they are dropped here.
    ~WorkAreaAccessible() override { Forget(); }

    const ScreenWords& Words() const { return area_->Words(); }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return ToQString(area_->Window().Definition().title);
            // The facts come first, then one piece for each table, such as " Table: Draws, 5
            // rows." for a table named Draws. Each piece starts with a space to part it from the
            // text before; trimmed() takes that space off when nothing came before it.
            case QAccessible::Description: {
                QString description = ToQString(FactsSentence(Words()));
                for (const WordsTable& table : Words().tables) {
                    description += QString(" Table: %1, %2 rows.")
                                       .arg(ToQString(table.name))
                                       .arg(table.rows.size());
                }
                return description.trimmed();
            }
            default:
                return QAccessibleWidget::text(t);
        }
    }
    // A chart when it has figures in rows and columns; a pane of facts otherwise.
    QAccessible::Role role() const override {
        // Asked anew on each call, so the role follows the words; it takes the place of the fixed
        // Pane given to the base class.
        return Words().tables.empty() ? QAccessible::Pane : QAccessible::Chart;
    }
    int childCount() const override { return Figures() + QAccessibleWidget::childCount(); }
    // The index runs through facts, tables and child widgets in turn. With 2 facts and 1 table, 0
    // and 1 are the facts, 2 is the table, and 3 becomes 0 for the base class, its first widget.
    // childCount() and indexOfChild() must keep to the same order.
    QAccessibleInterface* child(int index) const override {
        const int facts = static_cast<int>(Words().facts.size());
        if (index < 0) {
            return nullptr;
        }
        if (index < facts) {
            return Part({Figure::Fact, index, 0, 0});
        }
        if (index < Figures()) {
            return Part({Figure::Table, index - facts, 0, 0});
        }
        return QAccessibleWidget::child(index - Figures());
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (const auto* figure = dynamic_cast<const FigureAccessible*>(child)) {
            const FigureKey& key = figure->Key();
            if (key.figure == Figure::Fact) {
                return key.index;
            }
            if (key.figure == Figure::Table) {
                return static_cast<int>(Words().facts.size()) + key.index;
            }
            // Headers and cells are children of their table, not of the area.
            return -1;
        }
        const int widget = QAccessibleWidget::indexOfChild(child);
        // A failed search must stay -1: adding the offset to it would give, with 3 figures, index
        // 2, which is the last figure's.
        return widget < 0 ? -1 : Figures() + widget;
    }

    // The interface of one figure, made and registered on first use.
    FigureAccessible* Part(const FigureKey& key) const {
        // The map holds ids, not pointers, because Qt owns the interfaces. If Qt no longer knows
        // the id, the lookup gives null and a new interface replaces the entry. The static_cast
        // holds because ids enter this map only from the registration below.
        const auto found = parts_.find(key);
        if (found != parts_.end()) {
            if (auto* part = static_cast<FigureAccessible*>(
                    QAccessible::accessibleInterface(found->second))) {
                return part;
            }
        }
        auto* part = new FigureAccessible(area_, key);
        // Registering hands the interface over to Qt, which deletes it; nothing here may delete it
        // directly. The method is const because Qt's child() is, hence the mutable map.
        parts_[key] = QAccessible::registerAccessibleInterface(part);
        return part;
    }
    // The figure's interface if a screen reader has asked for it, else nullptr.
    FigureAccessible* Made(const FigureKey& key) const {
        // Unlike Part(), makes nothing, so announcing a change doesn't build interfaces for
        // figures that nobody has asked for.
        const auto found = parts_.find(key);
        return found == parts_.end() ? nullptr
                                     : static_cast<FigureAccessible*>(
                                           QAccessible::accessibleInterface(found->second));
    }
    // Drops every figure's interface: the figures are laid out anew.
    void Forget() {
        // Deleting through Qt removes the interface from its registry and frees it. Pointers got
        // earlier from Part() or Made() are dangling after this and must be asked for again.
        for (const auto& [key, id] : parts_) {
            QAccessible::deleteAccessibleInterface(id);
        }
        parts_.clear();
    }

  private:
    int Figures() const { return static_cast<int>(Words().facts.size() + Words().tables.size()); }

    QPointer<ClientArea> area_;
    mutable std::map<FigureKey, QAccessible::Id> parts_;
};

// The dynamic_cast gives null when Qt has some other interface for the widget, as when the factory
// was not installed before the widget was first asked about. Callers must therefore check the
// result, even for a live area.
WorkAreaAccessible* AreaInterface(ClientArea* area) {
    return area == nullptr
               ? nullptr
               : dynamic_cast<WorkAreaAccessible*>(QAccessible::queryAccessibleInterface(area));
}

// The one check of whether a figure still exists in the current words; validity, names and counts
// all rest on it. Only upper bounds are tested, as the keys are built from indexes that are not
// negative.
const WordsTable* FigureAccessible::Table() const {
    if (area_ == nullptr) {
        return nullptr;
    }
    const ScreenWords& words = area_->Words();
    if (key_.figure == Figure::Fact) {
        // Facts have no table: any table stands for "still there", none when it is gone.
        static const WordsTable present;
        return key_.index < static_cast<int>(words.facts.size()) ? &present : nullptr;
    }
    if (key_.index >= static_cast<int>(words.tables.size())) {
        return nullptr;
    }
    const WordsTable& table = words.tables[static_cast<std::size_t>(key_.index)];
    const bool inRows = key_.row < static_cast<int>(table.rows.size());
    const bool inColumns = key_.column < static_cast<int>(table.columns.size());
    // Each kind tests only the coordinates it uses. If a table shrinks from 5 rows to 3, a cell
    // with row 4 gets null here and so an empty name, while the column headers still find their
    // table.
    switch (key_.figure) {
        case Figure::ColumnHeader:
            return inColumns ? &table : nullptr;
        case Figure::RowHeader:
            return inRows ? &table : nullptr;
        case Figure::Cell:
            return inRows && inColumns ? &table : nullptr;
        default:
            return &table;
    }
}

// Table() has checked the index, row and column against the current words, so the lookups below
// rely on it and must stay behind the null test.
QString FigureAccessible::Name() const {
    const WordsTable* table = Table();
    if (table == nullptr) {
        return {};
    }
    const auto row = static_cast<std::size_t>(key_.row);
    const auto column = static_cast<std::size_t>(key_.column);
    switch (key_.figure) {
        case Figure::Fact: {
            const WordsFact& fact = area_->Words().facts[static_cast<std::size_t>(key_.index)];
            return ToQString(fact.name + ": " + fact.value);
        }
        case Figure::Table:
            return ToQString(table->name);
        case Figure::ColumnHeader:
            return ToQString(table->columns[column]);
        case Figure::RowHeader:
            return ToQString(table->rows[row].header);
        case Figure::Cell:
            // A row may hold fewer cells than the table has columns, which Table() doesn't check.
            // With 3 columns and 2 cells, column 2 reads as empty.
            return column < table->rows[row].cells.size()
                       ? ToQString(table->rows[row].cells[column])
                       : QString();
    }
    return {};
}

// Goes back up the tree that child() goes down. The table comes from Part(), so it is the same
// interface that the area hands out as its own child.
QAccessibleInterface* FigureAccessible::parent() const {
    WorkAreaAccessible* area = AreaInterface(area_);
    if (area == nullptr) {
        return nullptr;
    }
    if (key_.figure == Figure::Fact || key_.figure == Figure::Table) {
        return area;
    }
    return area->Part({Figure::Table, key_.index, 0, 0});
}

QAccessibleInterface* FigureAccessible::child(int index) const {
    const WordsTable* table = key_.figure == Figure::Table ? Table() : nullptr;
    WorkAreaAccessible* area = AreaInterface(area_);
    if (table == nullptr || area == nullptr || index < 0 || index >= childCount()) {
        return nullptr;
    }
    const int columns = static_cast<int>(table->columns.size());
    if (index < columns) {
        return area->Part({Figure::ColumnHeader, key_.index, 0, index});
    }
    // Past the column headers, each row fills columns + 1 places. With 3 columns, child 7 gives 4
    // / 4 = row 1 and remainder 0, the row header; child 8 gives row 1 and remainder 1, the cell
    // in column 0.
    const int row = (index - columns) / (columns + 1);
    const int place = (index - columns) % (columns + 1);
    return place == 0 ? area->Part({Figure::RowHeader, key_.index, row, 0})
                      : area->Part({Figure::Cell, key_.index, row, place - 1});
}

int FigureAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* figure = dynamic_cast<const FigureAccessible*>(child);
    const WordsTable* table = Table();
    // A figure of another table has a different index and is no child here. Facts number their
    // index separately and can match by chance; the default case below turns them away.
    if (figure == nullptr || table == nullptr || figure->Key().index != key_.index) {
        return -1;
    }
    const FigureKey& key = figure->Key();
    switch (key.figure) {
        case Figure::ColumnHeader:
            return ChildOfHeader(key.column);
        case Figure::RowHeader:
            return ChildOfRow(*table, key.row);
        case Figure::Cell:
            // The 1 steps over the row header. With 3 columns, the cell at row 1, column 0 is 7 +
            // 1 + 0 = 8, the reverse of child().
            return ChildOfRow(*table, key.row) + 1 + key.column;
        default:
            return -1;
    }
}

// The bounds are those of the table, not of the single row: a place that a short row leaves out
// still gets a cell, with an empty name.
QAccessibleInterface* FigureAccessible::cellAt(int row, int column) const {
    WorkAreaAccessible* area = AreaInterface(area_);
    if (area == nullptr || row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) {
        return nullptr;
    }
    return area->Part({Figure::Cell, key_.index, row, column});
}

QList<QAccessibleInterface*> FigureAccessible::columnHeaderCells() const {
    WorkAreaAccessible* area = AreaInterface(area_);
    if (area == nullptr) {
        return {};
    }
    return {area->Part({Figure::ColumnHeader, key_.index, 0, key_.column})};
}

QList<QAccessibleInterface*> FigureAccessible::rowHeaderCells() const {
    WorkAreaAccessible* area = AreaInterface(area_);
    if (area == nullptr) {
        return {};
    }
    return {area->Part({Figure::RowHeader, key_.index, key_.row, 0})};
}

QAccessibleInterface* FigureAccessible::table() const {
    WorkAreaAccessible* area = AreaInterface(area_);
    return area == nullptr ? nullptr : area->Part({Figure::Table, key_.index, 0, 0});
}

// Qt calls this with the class name of an object and, if that gives nothing, with those of its
// base classes. The strings must match the names with their namespace as the meta-object has them.
// Returning null leaves the object to other factories and to Qt's own interfaces.
QAccessibleInterface* WorkAreaFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("keno::ClientArea")) {
        if (auto* area = qobject_cast<ClientArea*>(object)) {
            return new WorkAreaAccessible(area);
        }
    }
    // A screen is a window of its own (a frame to a screen reader), not a filler.
    if (className == QLatin1String("keno::ScreenWindow")) {
        if (auto* window = qobject_cast<ScreenWindow*>(object)) {
            return new QAccessibleWidget(window, QAccessible::Window);
        }
    }
    return nullptr;
}

// Compares counts only, not texts. When it is true, a key points to the same place in both sets of
// words, so they can be compared index by index. The number of cells in a row is not compared, so
// code that walks the cells must check it.
bool SameLayout(const ScreenWords& a, const ScreenWords& b) {
    if (a.facts.size() != b.facts.size() || a.tables.size() != b.tables.size()) {
        return false;
    }
    for (std::size_t t = 0; t < a.tables.size(); ++t) {
        if (a.tables[t].columns.size() != b.tables[t].columns.size() ||
            a.tables[t].rows.size() != b.tables[t].rows.size()) {
            return false;
        }
    }
    return true;
}

void Changed(FigureAccessible* part, const ScreenReaderNotice& tell) {
    if (part != nullptr) {
        // Built from the interface, since a figure has no QObject to name. The event lives only
        // during the call, so a listener must not keep the reference.
        QAccessibleEvent event(part, QAccessible::NameChanged);
        tell(event);
    }
}

}  // namespace

void UseWorkAreaAccessibility() {
    static const bool installed = [] {
        // Must run before Qt is first asked about a work area: Qt keeps the interface it made for
        // an object, so a factory installed later would not be asked for that one. The static
        // makes it run once.
        QAccessible::installFactory(WorkAreaFactory);
        return true;
    }();
    (void)installed;
}

// Call this after the area has its new words, with a copy of the old ones; a reference to the
// area's own words would compare equal and tell nothing.
void AnnounceWordsChange(ClientArea& area, const ScreenWords& before,
                         const ScreenReaderNotice& tell) {
    const ScreenWords& now = area.Words();
    if (now == before) {
        return;
    }
    WorkAreaAccessible* iface = AreaInterface(&area);
    if (iface == nullptr) {
        return;
    }
    if (!SameLayout(before, now)) {
        // The old keys may now mean another figure or none, so the interfaces go before the event
        // is sent. A listener that answers it by reading the children then gets fresh ones.
        iface->Forget();
        QAccessibleEvent reorder(&area, QAccessible::ObjectReorder);
        tell(reorder);
    } else {
        // Only the figures a screen reader has seen are told about.
        for (std::size_t f = 0; f < now.facts.size(); ++f) {
            if (now.facts[f] != before.facts[f]) {
                Changed(iface->Made({Figure::Fact, static_cast<int>(f), 0, 0}), tell);
            }
        }
        for (std::size_t t = 0; t < now.tables.size(); ++t) {
            const WordsTable& was = before.tables[t];
            const WordsTable& is = now.tables[t];
            const int index = static_cast<int>(t);
            if (was.name != is.name) {
                Changed(iface->Made({Figure::Table, index, 0, 0}), tell);
            }
            for (std::size_t c = 0; c < is.columns.size(); ++c) {
                if (was.columns[c] != is.columns[c]) {
                    Changed(iface->Made({Figure::ColumnHeader, index, 0, static_cast<int>(c)}),
                            tell);
                }
            }
            for (std::size_t r = 0; r < is.rows.size(); ++r) {
                const int row = static_cast<int>(r);
                if (was.rows[r].header != is.rows[r].header) {
                    Changed(iface->Made({Figure::RowHeader, index, row, 0}), tell);
                }
                for (std::size_t c = 0; c < is.rows[r].cells.size(); ++c) {
                    // Rows can differ in their number of cells even in the same layout. A cell the
                    // old row didn't have counts as changed, and testing this first keeps the
                    // comparison from reading past the old row's end.
                    if (c >= was.rows[r].cells.size() ||
                        was.rows[r].cells[c] != is.rows[r].cells[c]) {
                        Changed(iface->Made({Figure::Cell, index, row, static_cast<int>(c)}), tell);
                    }
                }
            }
        }
    }
    // Sent on both paths and last, after the events for the children or the figures.
    QAccessibleEvent described(&area, QAccessible::DescriptionChanged);
    tell(described);
}

QRect PrintedPictureRect(const QRect& page, QSize picture, int headerHeight) {
    // A header taller than the page leaves a height of 0, not a negative one.
    const QSize room(page.width(), std::max(0, page.height() - headerHeight));
    // Scales up as well as down. On a page of 1000 by 1400 at the origin with a header of 200, the
    // room is 1000 by 1200: a picture of 600 by 1200 keeps its size and starts at x = (1000 - 600)
    // / 2 = 200, while one of 800 by 600 grows to 1000 by 750.
    const QSize size = picture.scaled(room, Qt::KeepAspectRatio);
    return {QPoint(page.left() + (page.width() - size.width()) / 2, page.top() + headerHeight),
            size};
}

void PaintPrintedPage(QPainter& painter, const QRect& page, const QImage& picture,
                      const QString& title, const QString& dates) {
    // Sized in points, so that the texts read alike on any printer's resolution.
    const QFont datesFont(painter.font().family(), 10);
    QFont titleFont(painter.font().family(), 14);
    titleFont.setBold(true);
    // Measured for the painter's device, because a point size comes to a different number of
    // pixels on each: 14 points are 14 pixels at 72 dots per inch but about 117 at 600. Measured
    // for the screen, the lines would overlap on a printer.
    const int titleHeight = QFontMetrics(titleFont, painter.device()).height();
    const int datesHeight = QFontMetrics(datesFont, painter.device()).height();
    // Paired with the restore at the end, so the caller's pen, font and render hint come back
    // unchanged.
    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(titleFont);
    painter.drawText(QRect(page.left(), page.top(), page.width(), titleHeight),
                     Qt::AlignLeft | Qt::AlignTop, title);
    painter.setFont(datesFont);
    painter.drawText(QRect(page.left(), page.top() + titleHeight, page.width(), datesHeight),
                     Qt::AlignLeft | Qt::AlignTop, dates);
    // Each pixel of the picture as a block, as on a dense display: lines and texts stay
    // sharp on paper too.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // One datesHeight is the line of dates, the other an empty line before the picture. With a
    // title of 120 and dates of 80, the picture starts 280 below the page's top.
    painter.drawImage(PrintedPictureRect(page, picture.size(), titleHeight + 2 * datesHeight),
                      picture);
    painter.restore();
}

QString PictureFileName(const QString& title) {
    QString name;
    bool gap = false;
    for (const QChar c : title) {
        if (c.isLetterOrNumber()) {
            // The hyphen waits until the next letter or digit, so a run of spaces and hyphens
            // gives just one, and none stands at the start or the end. "Hot - Cold (10)" becomes
            // "hot-cold-10".
            if (gap && !name.isEmpty()) {
                name += '-';
            }
            name += c.toLower();
            gap = false;
        } else if (c.isSpace() || c == '-') {
            // Only spaces and hyphens part words. Other signs are dropped without a gap, so "A/B"
            // becomes "ab".
            gap = true;
        }
    }
    // A title without a letter or digit would leave only the extension, so "screen.png" is used
    // instead.
    return (name.isEmpty() ? QStringLiteral("screen") : name) + ".png";
}

}  // namespace keno
