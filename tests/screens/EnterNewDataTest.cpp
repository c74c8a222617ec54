#include "screens/entry/EnterNewData.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include "screens/ScreenRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <numeric>

#include "data/DataFile.h"
#include "framework/core/RecordingDeviceContext.h"
#include "tests/TestHistory.h"
#include "tests/framework/core/FakeScreenHandle.h"

using namespace keno::entry;

namespace keno {
namespace {

using Op = RecordingDeviceContext::Op;

// The entry screen's own state in this state.
EntryState& EntryOf(AppState& state) {
    return state.screens.Own<EntryState>();
}
using test::FakeScreenHandle;

// A press in the middle of number n's grid cell.
std::pair<int, int> PointOf(int n) {
    // Numbers run down the columns, ten to a column, with cells 39 wide and 37 high. Number 11
    // starts the second column at (99, 60), and 70 is in the seventh column and tenth row at (294,
    // 393).
    return {60 + 39 * ((n - 1) / 10), 60 + 37 * ((n - 1) % 10)};
}

// A draw as the slots hold it.
EditSlotArray SlotsOf(const DrawRecord& record) {
    // Starts from zeros and copies the numbers in their stored order, without sorting, so that a
    // draw stored out of order can be compared as it is.
    EditSlotArray edit{};
    std::copy(record.begin(), record.end(), edit.begin());
    return edit;
}

// Screen 13 opened over a fake selection screen, as button 1023 leaves it.
struct EntryScreen : ::testing::Test {
    // Saves as the program does: through the store's commit into the data file.
    const ScreenDefinition& screen = *Screens().FindDefinition(entry::Code);
    AppState state;
    FakeScreenHandle selection;
    // Takes the address of the selection window, which is declared before it. Closing this window
    // is what acts on that parent.
    FakeScreenHandle window = WithSharedResponses(&selection);
    QTemporaryDir dir;

    // Over its selection, at level 2, closing as the stacks close it.
    FakeScreenHandle WithSharedResponses(FakeScreenHandle* parent) {
        FakeScreenHandle handle(parent, &state.navigation, 2);
        handle.shared = &Screens().SharedResponses();
        return handle;
    }

    void Open(int position) {
        state.selection.RecentPosition = position;
        state.selection.SelectedDraw = state.history.store.DrawIndexOfPosition(position);
        state.navigation.Reset();
        state.navigation.Push(7);
        state.navigation.Push(13);
        screen.onOpen(state);
    }
    // Saves go to the data file at path from now on (no file there yet, or the one there).
    void SaveTo(const std::string& path) {
        state.history = test::SavedTo(std::move(state.history.store), QString::fromStdString(path));
    }
    std::string DataPath() const { return state.history.DataPath().toStdString(); }
    // A left-button press; when it asks for the check-and-show step, the step runs (as the
    // open screen answers the request) and its drawing is returned.
    RecordingDeviceContext Press(int x, int y) {
        const std::size_t requests = window.redrawRequests.size();
        EXPECT_TRUE(
            Dispatch(&screen.ownEntries, state, window, Event{EventKind::LeftButtonDown, 0, x, y}));
        RecordingDeviceContext dc;
        if (window.redrawRequests.size() > requests) {
            EXPECT_EQ(window.redrawRequests.back(), 11118);
            screen.redraw(state, dc, 11118);
        }
        return dc;
    }
    RecordingDeviceContext PressNumber(int n) {
        const auto [x, y] = PointOf(n);
        return Press(x, y);
    }
    void Save() {
        ASSERT_TRUE(
            Dispatch(&screen.ownEntries, state, window, Event{EventKind::Button, 1000, 0, 0}));
    }
    std::string PathOf(const char* name) const { return dir.filePath(name).toStdString(); }
};

// The light-grey or red selection mark a check-and-show step drew, if any.
std::vector<RecordingDeviceContext::Call> Marks(const RecordingDeviceContext& dc) {
    // A toggle step draws no other outlined box, but a full paint does, so its callers have to
    // filter by colour and pen width.
    return dc.CallsOf(Op::BoxOutline);
}

std::string Text(const RecordingDeviceContext& dc, int x, int y) {
    // Finds the first text at exactly this point. If a drawing writes there twice, the later text
    // is not seen.
    for (const auto& call : dc.CallsOf(Op::TextOut))
        if (call.a == x && call.b == y)
            return call.text;
    return "<none>";
}

Rgb TextColour(const RecordingDeviceContext& dc, int x, int y) {
    for (const auto& call : dc.CallsOf(Op::TextOut))
        if (call.a == x && call.b == y)
            return call.textColour;
    // A made-up colour for the case that nothing was written at the point, so that a comparison
    // with an expected colour fails.
    return Rgb{1, 2, 3};
}

TEST_F(EntryScreen, OpensWithTheNumbersOfThePositionInStoredOrder) {
    Open(182);
    EXPECT_EQ(EntryOf(state).edit, SlotsOf(state.history.store.History(247)));
    EXPECT_TRUE(EntryOf(state).dataValid);

    // Draw 215 (position 150) is stored out of order and is listed that way until a change.
    Open(150);
    EXPECT_EQ(EntryOf(state).edit, SlotsOf(state.history.store.History(215)));
    EXPECT_FALSE(std::is_sorted(EntryOf(state).edit.begin(), EntryOf(state).edit.end()));

    Open(183);
    EXPECT_EQ(EntryOf(state).edit, EditSlotArray{});
    EXPECT_FALSE(EntryOf(state).dataValid);
}

TEST_F(EntryScreen, ChangingAnOldDrawDeselectsThenSelects) {
    Open(182);
    const EditSlotArray before = EntryOf(state).edit;
    const int unwanted = before[5];  // 23 in draw 247
    // Pins the sample data, since the slot texts expected below depend on which number is taken
    // out.
    ASSERT_EQ(unwanted, 23);

    RecordingDeviceContext dc = PressNumber(unwanted);
    ASSERT_EQ(Marks(dc).size(), 1u);
    const EntryRect mark = SelectionMark(unwanted);
    EXPECT_EQ(std::tie(Marks(dc)[0].a, Marks(dc)[0].b, Marks(dc)[0].c, Marks(dc)[0].d),
              std::tie(mark.left, mark.top, mark.right, mark.bottom));
    // Light grey is the background colour, so drawing the mark in it wipes out the red one.
    // Selecting draws the same box in red.
    EXPECT_EQ(Marks(dc)[0].colour, colour::LightGrey);
    EXPECT_EQ(Marks(dc)[0].penWidth, 4);
    // The freed slot holds 0 and sorts to the front, which moves the numbers below 23 up by one
    // slot.
    EXPECT_EQ(EntryOf(state).edit[0], 0);
    EXPECT_TRUE(std::is_sorted(EntryOf(state).edit.begin(), EntryOf(state).edit.end()));
    EXPECT_FALSE(EntryOf(state).dataValid);
    EXPECT_EQ(Text(dc, 405, 140), "  0 ");
    EXPECT_EQ(TextColour(dc, 405, 140), colour::DarkGreen);
    // The second slot now shows 3, the lowest number of the draw, in the colour of a filled slot;
    // the empty one before it is dark green.
    EXPECT_EQ(Text(dc, 445, 140), "  3 ");
    EXPECT_EQ(TextColour(dc, 445, 140), colour::Purple);
    EXPECT_EQ(Text(dc, 63, 418), "Data is INVALID and CAN'T be Saved");
    EXPECT_EQ(TextColour(dc, 63, 418), colour::Red);

    dc = PressNumber(1);
    ASSERT_EQ(Marks(dc).size(), 1u);
    EXPECT_EQ(Marks(dc)[0].colour, colour::Red);
    EXPECT_EQ(Marks(dc)[0].a, SelectionMark(1).left);
    EXPECT_TRUE(EntryOf(state).dataValid);
    EditSlotArray expected = before;
    // Putting 1 in the place of 23 and sorting gives the same twenty numbers as the two presses.
    expected[5] = 1;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(EntryOf(state).edit, expected);
    EXPECT_EQ(Text(dc, 405, 140), "  1 ");
    // The last slot is in the fifth column and fourth row: 405 + 4 * 40 = 565 and 140 + 3 * 40 =
    // 260.
    EXPECT_EQ(Text(dc, 565, 260), " 68 ");
    EXPECT_EQ(Text(dc, 63, 418), "   Data is VALID and CAN be Saved    ");
    EXPECT_EQ(TextColour(dc, 63, 418), colour::Blue);
}

// As of a past date the history is read only: a complete draw is said to be valid but read
// only there, in red, where the normal window says it can be saved; the step and the full
// paint say the same. Only such a history says so: the command line's screens, read only as
// well, draw what the window does.
TEST_F(EntryScreen, AsOfAPastDateACompleteDrawIsSaidToBeReadOnly) {
    const std::string readOnly = " Data is VALID, but READ ONLY here  ";
    for (const bool asOf : {false, true}) {
        SCOPED_TRACE(asOf);
        state.history = asOf ? History::AsOf(DrawStore::BuiltIn(), "")
                             : History::ReadOnly(DrawStore::BuiltIn(), "");
        Open(182);
        RecordingDeviceContext full;
        screen.paint(state, full);
        EXPECT_EQ(Text(full, 63, 418), asOf ? readOnly : "   Data is VALID and CAN be Saved    ");
        EXPECT_EQ(TextColour(full, 63, 418), asOf ? colour::Red : colour::Blue);
        // A screen reader hears what the picture says.
        ASSERT_TRUE(screen.words);
        std::string status;
        for (const WordsFact& fact : screen.words(state).facts) {
            status = fact.name == "Status" ? fact.value : status;
        }
        EXPECT_NE(status.find(asOf ? "READ ONLY" : "CAN be Saved"), std::string::npos) << status;
        RecordingDeviceContext dc = PressNumber(23);
        EXPECT_EQ(Text(dc, 63, 418), "Data is INVALID and CAN'T be Saved");
        dc = PressNumber(23);
        EXPECT_EQ(Text(dc, 63, 418), asOf ? readOnly : "   Data is VALID and CAN be Saved    ");
    }
}

TEST_F(EntryScreen, ATwentyFirstNumberIsRefused) {
    Open(150);  // draw 215, stored out of order
    const EditSlotArray before = EntryOf(state).edit;
    int unselected = 1;
    // Ends at 21 at the latest, since twenty slots can't hold all of 1 to 21.
    while (std::find(before.begin(), before.end(), unselected) != before.end())
        ++unselected;

    const RecordingDeviceContext dc = PressNumber(unselected);
    // No mark may be drawn for a refused number, or the grid would show it as selected while the
    // slots don't hold it.
    EXPECT_TRUE(Marks(dc).empty());
    EXPECT_TRUE(EntryOf(state).dataValid);
    EXPECT_EQ(std::find(EntryOf(state).edit.begin(), EntryOf(state).edit.end(), unselected),
              EntryOf(state).edit.end());
    // The attempt still sorts the list, as every toggle attempt does.
    EditSlotArray sorted = before;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(EntryOf(state).edit, sorted);
}

TEST_F(EntryScreen, NewDrawStartsEmptyAndTakesTwentyNumbers) {
    Open(183);
    RecordingDeviceContext paint;
    screen.paint(state, paint);
    for (int j = 0; j < 20; ++j) {
        // The slots are laid out five to a row, 40 apart both ways.
        const int x = 405 + 40 * (j % 5);
        const int y = 140 + 40 * (j / 5);
        EXPECT_EQ(Text(paint, x, y), "  0 ");
        EXPECT_EQ(TextColour(paint, x, y), colour::DarkGreen);
    }
    EXPECT_EQ(Text(paint, 63, 418), "Data is INVALID and CAN'T be Saved");

    // Pressing from 70 down to 51 gives the numbers in reverse, so the ascending result must come
    // from the sorting. The flag is checked before each press and has to stay false until the
    // twentieth number is in.
    for (int n = 70; n > 50; --n) {
        EXPECT_FALSE(EntryOf(state).dataValid) << n;
        PressNumber(n);
    }
    EXPECT_TRUE(EntryOf(state).dataValid);
    EditSlotArray expected{};
    std::iota(expected.begin(), expected.end(), 51);
    EXPECT_EQ(EntryOf(state).edit, expected);
    // With the slots full, a further number has to leave them unchanged.
    PressNumber(1);
    EXPECT_EQ(EntryOf(state).edit, expected);
}

TEST_F(EntryScreen, OnlyPressesInsideTheGridAskForTheStep) {
    Open(183);
    struct Case {
        int x, y;
        bool asks;
        int number;  // selected by the press, 0 for none
    };
    // Pairs of neighbouring pixels on each edge. The grid takes x from 45 to 316 and y from 42 to
    // 411; x 83 is still in the first column and 84 in the second, y 78 still in the first row and
    // 79 in the second.
    const Case cases[] = {
        {44, 60, false, 0},   {45, 60, true, 1},      {316, 60, true, 61}, {317, 60, false, 0},
        {60, 41, false, 0},   {60, 42, true, 1},      {60, 411, true, 10}, {60, 412, false, 0},
        {83, 60, true, 1},    {84, 60, true, 11},     {60, 78, true, 1},   {60, 79, true, 2},
        {316, 411, true, 70}, {1000, 1000, false, 0},
    };
    for (const Case& c : cases) {
        // Emptied for each case, as pressing the same number twice would otherwise deselect it.
        EntryOf(state).edit = {};
        const std::size_t requests = window.redrawRequests.size();
        Press(c.x, c.y);
        EXPECT_EQ(window.redrawRequests.size() > requests, c.asks) << c.x << "," << c.y;
        // A single number sorts behind nineteen zeros and so ends in the last slot. A press that
        // selects nothing leaves 0 there.
        EXPECT_EQ(EntryOf(state).edit[19], c.number) << c.x << "," << c.y;
    }
    EXPECT_EQ(NumberAt(83, 42), 1);
    EXPECT_EQ(NumberAt(84, 42), 11);
    EXPECT_EQ(NumberAt(1000, 1000), 0);
}

TEST_F(EntryScreen, ARepaintTogglesNothing) {
    Open(182);
    // This leaves 19 numbers. If a paint ran the toggle again for the last click, 23 would come
    // back and the data would be valid again.
    PressNumber(23);  // deselected; the press is still the last click
    const EditSlotArray after = EntryOf(state).edit;
    for (int i = 0; i < 2; ++i) {
        RecordingDeviceContext dc;
        screen.paint(state, dc);
        EXPECT_EQ(EntryOf(state).edit, after);
        // Red marks on the 19 numbers held, nothing light grey.
        int red = 0;
        for (const auto& call : Marks(dc)) {
            EXPECT_NE(call.colour, colour::LightGrey);
            // A full paint also outlines the frame and the slot boxes; colour and pen width
            // together pick out the selection marks.
            red += call.colour == colour::Red && call.penWidth == 4;
        }
        EXPECT_EQ(red, 19);
        EXPECT_EQ(Text(dc, 63, 418), "Data is INVALID and CAN'T be Saved");
    }
    // Redraw commands of other screens are not this screen's step.
    RecordingDeviceContext other;
    // 11115 is the calendar redraw of the selection screens. Taking it for 11118 would toggle the
    // last pressed number once more.
    screen.redraw(state, other, 11115);
    EXPECT_TRUE(other.Calls().empty());
    EXPECT_EQ(EntryOf(state).edit, after);
}

TEST_F(EntryScreen, FiguresOfTheFullPaint) {
    EditSlotArray edit{};
    edit[19] = 70;
    const EntryFigures f = ComputeEntry(edit, "Thursday January  2, 1997", true);
    EXPECT_EQ(f.rows[0].horizontal, (EntryLine{47, 42, 314, 42}));
    EXPECT_EQ(f.rows[0].vertical, (EntryLine{44, 42, 44, 412}));
    EXPECT_EQ(f.rows[7].vertical, (EntryLine{317, 42, 317, 412}));
    EXPECT_FALSE(f.rows[8].hasVertical);
    EXPECT_EQ(f.rows[10].horizontal, (EntryLine{47, 412, 314, 412}));
    EXPECT_TRUE(f.rows[10].numbers.empty());
    const EntryCell& seventy = f.rows[9].numbers[6];
    EXPECT_EQ(std::tie(seventy.number, seventy.x, seventy.y, seventy.text, seventy.selected),
              std::make_tuple(70, 290, 386, std::string("70"), true));
    EXPECT_EQ(seventy.mark, (EntryRect{285, 381, 311, 407}));
    EXPECT_EQ(f.rows[0].numbers[0].text, " 1");
    EXPECT_FALSE(f.rows[0].numbers[0].selected);
    EXPECT_EQ(f.boxes[0], (EntryRect{397, 130, 433, 166}));
    EXPECT_EQ(f.boxes[19], (EntryRect{557, 250, 593, 286}));
    EXPECT_EQ(f.instructionBox, (EntryRect{362, 297, 631, 361}));
    EXPECT_EQ(f.check.slotTexts[19].text, " 70 ");
    EXPECT_EQ(std::tie(f.check.slotTexts[19].x, f.check.slotTexts[19].y),
              std::make_tuple(565, 260));

    RecordingDeviceContext dc;
    PaintEnterNewData(f, dc);
    const auto& calls = dc.Calls();
    EXPECT_EQ(calls[0].op, Op::SetBkColor);
    EXPECT_EQ(calls[1].op, Op::BoxOutline);
    EXPECT_EQ(std::tie(calls[1].a, calls[1].b, calls[1].c, calls[1].d, calls[1].penWidth),
              std::make_tuple(1, 1, 636, 438, 3));
    EXPECT_EQ(dc.CallsOf(Op::Line).size(), 11u + 8u);
    for (const auto& line : dc.CallsOf(Op::Line)) {
        EXPECT_EQ(line.penWidth, 3);
        EXPECT_EQ(line.colour, colour::DarkBlue);
    }
    EXPECT_EQ(Text(dc, 385, 100), "Thursday January  2, 1997");
    EXPECT_EQ(TextColour(dc, 385, 100), colour::Yellow);
    EXPECT_EQ(Text(dc, 43, 8), "Entering New or Changing Old Data");
    EXPECT_EQ(TextColour(dc, 377, 306), colour::DarkBlue);
    EXPECT_EQ(Text(dc, 56, 53), " 1");
    EXPECT_EQ(TextColour(dc, 56, 53), colour::DarkBlue);
    const auto texts = dc.CallsOf(Op::TextOut);
    EXPECT_EQ(texts.back().text, "Data is INVALID and CAN'T be Saved");
    for (const auto& t : texts)
        EXPECT_EQ(t.bkColour, colour::LightGrey);
}

TEST_F(EntryScreen, SaveWithFewerThanTwentyDoesNothing) {
    SaveTo(PathOf("draws.bin"));
    Open(183);
    for (int n = 1; n <= 19; ++n)
        PressNumber(n);
    const auto before = state.history.store.ToBytes();
    Save();
    EXPECT_EQ(window.closes, 0);
    EXPECT_TRUE(window.errors.empty());
    EXPECT_EQ(state.navigation.ScreenCode(), 13);
    EXPECT_EQ(state.history.store.ToBytes(), before);
    EXPECT_FALSE(QFile::exists(dir.filePath("draws.bin")));
}

// A store whose newest draw fills ring slot 182.
DrawStore StoreEndingAtSlot182() {
    DrawStore store = DrawStore::BuiltIn();
    // Slots are numbered draw % 182 + 1. Draw 247 is in slot 66, so 116 more draws are added, and
    // the last of them, draw 363, fills slot 182.
    for (int i = 0; store.LastSlot() != 182; ++i) {
        DrawRecord numbers{};
        // The start runs from 1 to 50, so the highest number is 50 + 19 = 69, within the grid's
        // 70, and each record is ascending and free of duplicates.
        for (int j = 0; j < 20; ++j)
            numbers[j] = static_cast<std::uint8_t>(1 + (i % 50) + j);
        StoreError error;
        // Position 183 appends a draw. WithDraw returns a new store and leaves the old one alone,
        // so the loop has to take over the result.
        std::optional<DrawStore> next = store.WithDraw(183, numbers, &error);
        EXPECT_TRUE(next) << error.message;
        store = *std::move(next);
    }
    return store;
}

TEST_F(EntryScreen, SavingANewDrawAtTheRingsWrap) {
    state.history.store = StoreEndingAtSlot182();
    ASSERT_EQ(state.history.store.LastSlot(), 182);
    const int count = state.history.store.DrawCount();
    const int wraps = state.history.store.Wraps();
    SaveTo(PathOf("data/draws.bin"));
    Open(183);
    selection.menu[1151] = false;  // as opening this screen left it
    ASSERT_EQ(state.selection.SelectedDraw, count);
    for (int n = 2; n <= 40; n += 2)
        PressNumber(n);
    ASSERT_TRUE(EntryOf(state).dataValid);
    Save();

    DrawRecord saved{};
    for (int j = 0; j < 20; ++j)
        saved[j] = static_cast<std::uint8_t>(2 + 2 * j);
    const DrawStore& store = state.history.store;
    EXPECT_EQ(store.DrawCount(), count + 1);
    EXPECT_EQ(store.LastSlot(), 1);
    EXPECT_EQ(store.Wraps(), wraps + 1);
    EXPECT_EQ(store.Ring(1), saved);
    EXPECT_EQ(store.History(count), saved);
    EXPECT_EQ(store.Recent(182), saved);
    EXPECT_EQ(store.Recent(1), store.History(count + 1 - 182));
    EXPECT_EQ(store.Recent(183), DrawRecord{});

    // The selection stays on the draw just saved, and the invariant holds again.
    EXPECT_EQ(state.selection.RecentPosition, 182);
    EXPECT_EQ(state.selection.SelectedDraw, count);
    EXPECT_EQ(state.selection.SelectedDraw,
              store.DrawCount() - 183 + state.selection.RecentPosition);

    // Closed as "Exit without Saving" closes, and the selection screen repaints.
    EXPECT_EQ(window.closes, 1);
    EXPECT_EQ(state.navigation.ScreenCode(), 7);
    EXPECT_TRUE(selection.menu.at(1151));
    EXPECT_EQ(selection.invalidations, 1);
    EXPECT_TRUE(window.errors.empty());

    // The next start reads it.
    StoreError error;
    const std::optional<LoadedStore> loaded =
        LoadDataFile(state.history.DataPath(), MissingDataFile::Refuse, &error);
    ASSERT_TRUE(loaded) << error.message;
    EXPECT_TRUE(loaded->fromFile);
    EXPECT_EQ(loaded->store.ToBytes(), store.ToBytes());
}

TEST_F(EntryScreen, SavingAChangedDrawStoresItAscending) {
    SaveTo(PathOf("draws.bin"));
    Open(150);  // draw 215, stored out of order
    const int slot = (215 % 182) + 1;
    PressNumber(EntryOf(state).edit[0]);
    PressNumber(70);
    ASSERT_TRUE(EntryOf(state).dataValid);
    DrawRecord expected{};
    std::copy(EntryOf(state).edit.begin(), EntryOf(state).edit.end(), expected.begin());
    ASSERT_TRUE(std::is_sorted(expected.begin(), expected.end()));
    Save();

    EXPECT_EQ(state.history.store.DrawCount(), 248);
    EXPECT_EQ(state.history.store.History(215), expected);
    EXPECT_EQ(state.history.store.Recent(150), expected);
    EXPECT_EQ(state.history.store.Ring(slot), expected);
    EXPECT_EQ(state.history.store.History(214), DrawStore::BuiltIn().History(214));
    EXPECT_EQ(std::tie(state.selection.RecentPosition, state.selection.SelectedDraw),
              std::make_tuple(150, 215));
    EXPECT_EQ(window.closes, 1);

    StoreError error;
    const std::optional<LoadedStore> loaded =
        LoadDataFile(state.history.DataPath(), MissingDataFile::Refuse, &error);
    ASSERT_TRUE(loaded) << error.message;
    EXPECT_EQ(loaded->store.History(215), expected);
    EXPECT_EQ(loaded->store.Recent(150), expected);

    // An unchanged draw saved as it was opened is stored ascending too.
    Open(150);
    Save();
    EXPECT_TRUE(std::is_sorted(state.history.store.History(215).begin(),
                               state.history.store.History(215).end()));
}

// "Exit without Saving" and a finished save leave by the screen's own step back to the
// selection: they need no table but the screen's, and both end on the selection with its
// menu live again; only the save changes the history and repaints the selection.
TEST_F(EntryScreen, ExitAndASaveBothGoBackToTheSelection) {
    SaveTo(PathOf("draws.bin"));
    struct Case {
        const char* name;
        int button;
        int drawCount;
        int selectionRepaints;
    };
    for (const Case& c : {Case{"exit without saving", 1012, 248, 0}, Case{"save", 1000, 249, 1}}) {
        SCOPED_TRACE(c.name);
        FakeScreenHandle under;
        FakeScreenHandle over(&under, &state.navigation, 2);  // no shared responses
        Open(183);
        std::iota(EntryOf(state).edit.begin(), EntryOf(state).edit.end(), 1);
        EntryOf(state).dataValid = true;
        under.menu[1151] = false;  // as opening this screen left it

        ASSERT_TRUE(Dispatch(&screen.ownEntries, state, over, Event{EventKind::Button, c.button}));
        EXPECT_EQ(over.closes, 1);
        EXPECT_EQ(state.navigation.ScreenCode(), 7);
        EXPECT_TRUE(under.menu.at(1151));
        EXPECT_EQ(under.invalidations, c.selectionRepaints);
        EXPECT_EQ(state.history.store.DrawCount(), c.drawCount);
        EXPECT_TRUE(over.errors.empty());
    }
}

// Fills the slots with 20 numbers and presses save into a file that cannot be written.
TEST_F(EntryScreen, AFailedSaveKeepsTheScreenTheNumbersTheStoreAndTheFile) {
    QFile blocker(dir.filePath("plain"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SaveTo(PathOf("plain/draws.bin"));  // its folder is a regular file
    Open(183);
    for (int n = 31; n <= 50; ++n)
        PressNumber(n);
    const EditSlotArray edit = EntryOf(state).edit;
    const auto before = state.history.store.ToBytes();
    Save();
    ASSERT_EQ(window.errors.size(), 1u);
    // The file and, after it, the reason.
    const std::size_t file = window.errors[0].find(DataPath() + ": ");
    ASSERT_NE(file, std::string::npos) << window.errors[0];
    EXPECT_GT(window.errors[0].find('\n', file), file + DataPath().size() + 4) << window.errors[0];
    EXPECT_EQ(window.closes, 0);
    EXPECT_EQ(state.navigation.ScreenCode(), 13);
    EXPECT_EQ(EntryOf(state).edit, edit);
    EXPECT_TRUE(EntryOf(state).dataValid);
    EXPECT_EQ(state.history.store.ToBytes(), before);
    EXPECT_EQ(std::tie(state.selection.RecentPosition, state.selection.SelectedDraw),
              std::make_tuple(183, 248));
    EXPECT_EQ(selection.invalidations, 0);

    // A disk that fills up part-way (the file size limit stands in for it): the old file
    // stays whole.
    SaveTo(PathOf("draws.bin"));
    ASSERT_TRUE(SaveDataFile(state.history.DataPath(), state.history.store, nullptr));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Save();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_EQ(window.errors.size(), 2u);
    EXPECT_NE(window.errors[1].find(DataPath() + ": cannot be written"), std::string::npos)
        << window.errors[1];
    EXPECT_EQ(window.closes, 0);
    EXPECT_EQ(state.history.store.ToBytes(), before);
    StoreError error;
    const std::optional<LoadedStore> loaded =
        LoadDataFile(state.history.DataPath(), MissingDataFile::Refuse, &error);
    ASSERT_TRUE(loaded) << error.message;
    EXPECT_EQ(loaded->store.ToBytes(), before);

    // No data file at all: nothing is saved either.
    SaveTo("");
    Save();
    ASSERT_EQ(window.errors.size(), 3u);
    EXPECT_NE(window.errors[2].find("no data file"), std::string::npos);
    EXPECT_EQ(window.closes, 0);
}

}  // namespace
}  // namespace keno
