/*
 * Holds the wording and layout of the About box and the help dialogs, and finds them by name or by
 * menu command. A help command id goes through HelpDialogForCommand to get a dialog name, and
 * FindDialog turns that name into the dialog's table entry. The entries are built once, on first
 * use, and then shared read-only, so pointers and references to them stay good while the program
 * runs. The link between command and dialog is a plain string, so a renamed dialog must be renamed
 * in the link table too.
 */
#include "resources/Dialogs.h"

#include <algorithm>
#include <array>

namespace keno {

namespace {

DialogControl Text(int x, int y, int width, int height, std::string_view text) {
    return {DialogControlKind::LeftText, -1, text, {x, y, width, height}};
}

// The size is fixed, so a dialog picks only the top-left corner. To centre the button take (dialog
// width - 40) / 2, as in DIALOG_2: (272 - 40) / 2 = 116. Its y plus 18 must stay within the
// dialog's height: there 134 + 18 = 152 of 155.
DialogControl Ok(int x, int y) {
    return {DialogControlKind::PushButton, 1, "OK", {x, y, 40, 18}};
}

// Fills the vector entry by entry. Growing it can move the entries, so no pointer to one may be
// kept until the vector is complete; AllDialogs hands it out only then. Names must be unique,
// since FindDialog stops at the first match.
std::vector<DialogResource> BuildDialogs() {
    std::vector<DialogResource> dialogs;

    // The frame comes first and so is created before the texts and the icon that stand inside it.
    // It reaches down to 8 + 106 = 114, which leaves the button at 121 clear below it. The two
    // centred texts have ids of their own, 102 and 103, unlike the texts of the help dialogs.
    dialogs.push_back(
        {"About",
         "About ",
         {89, 14, 141, 145},
         {{DialogControlKind::BlackFrame, -1, "", {10, 8, 120, 106}},
          {DialogControlKind::CentredText,
           102,
           "Tarlowen 'Keno' Lottery Analyzer",
           {16, 15, 108, 9}},
          {DialogControlKind::Icon, -1, "ON", {62, 40, 0, 0}},
          {DialogControlKind::CentredText, 103, "for MS-Windows 3.0 and Up", {20, 64, 100, 10}},
          Ok(50, 121)}});

    // A line of text is 8 vertical units high, so a height of 9 holds one line, 18 two and 27
    // three. Wording that wraps to another line needs a taller box, and whatever stands below it
    // must move down, with the dialog's height following.
    dialogs.push_back(
        {"DIALOG_1",
         "Frequency Analyses Help",
         {76, 14, 169, 61},
         {Text(6, 5, 158, 21,
               "Analyze how many Times Numbers were drawn during Indicated Period of Time."),
          Text(6, 27, 161, 9, "To Select Time-Period press Appropriate Button."), Ok(64, 40)}});

    // The last text quotes the title of the menu made by NumberToTestPopup, as do DIALOG_8b and
    // DIALOG_9. If that title changes, these three texts must change with it.
    dialogs.push_back(
        {"DIALOG_2",
         "Regression Analyses Help",
         {24, 14, 272, 155},
         {Text(6, 3, 264, 9,
               "Analyze Frequency and Regression of Drawings during Indicated Period of Time."),
          Text(6, 16, 254, 18,
               "Colored Text show Regression Factor, Correlation Coefficient, and Frequency "
               "(Expected Frequency in Brackets) of Drawing for Indicated Number."),
          Text(6, 35, 167, 9, "Each Color is attributed to a Particular Time-Period."),
          Text(6, 45, 259, 18,
               "Positive Regression Factor means Increasing the Number Drawing Frequency during "
               "Tested Time-Period, Negative means Decreasing."),
          Text(6, 64, 269, 27,
               "Correlation Coefficient indicates how Closely the Line of Regression is Related "
               "to Actual Increasing or Decreasing of Drawing Frequency. In Brackets Correlation "
               "Coefficient shown in Percents. The Best Possible Correlation = 1 or -1 (100 %)."),
          Text(6, 92, 243, 18,
               "Graphic Representation of Regression for Particular Time-Period is shown on "
               "Graph as a Colored Line. Vertical Lines show Actual Drawings."),
          Text(6, 113, 232, 18,
               "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
               "'Number to Test' Menu."),
          Ok(116, 134)}});

    // The texts end at 38 + 18 = 56 and the button starts at 60, so one more line of text would
    // run into it.
    dialogs.push_back(
        {"DIALOG_3",
         "Conjunction Analyses Help",
         {59, 14, 199, 82},
         {Text(6, 3, 175, 18,
               "Analyze how many Times Numbers were drawn with Particular Number during "
               "Indicated Period of Time."),
          Text(6, 25, 169, 9, "Select Time-Period by clicking Appropriate Button."),
          Text(6, 38, 196, 18,
               "Select Number to test by Clicking the Left Mouse Button over the Number or "
               "Vertical Line on Graph for that Number."),
          Ok(79, 60)}});

    dialogs.push_back(
        {"DIALOG_4",
         "'OVERDUE' Chart Analyses Help",
         {22, 14, 274, 72},
         {Text(6, 3, 270, 18,
               "Analyze which Numbers are 'OVERDUE' for Drawing and Should be drawn in Near "
               "Future, if there is a Tendency for the Frequencies to become 'Equal'."),
          Text(6, 25, 264, 18,
               "Numbers are rated from 0 to 10, 0 meaning very 'HOT' Number; drawn very Often "
               "Recently, and 10 meaning very 'COLD' Number, 'overdue' for Drawing(?)."),
          Ok(117, 48)}});

    // The first of three dialogs for the frequency chart: command 113 opens this one, 1131 the
    // date selection and 1132 the chart. All three repeat the sentence with the first draw's date,
    // so a change to it has to be made three times.
    dialogs.push_back(
        {"DIALOG_5",
         "Frequency Chart Help",
         {66, 14, 187, 55},
         {Text(6, 3, 175, 18,
               "Analyze Number of Times Numbers were drawn from Monday April 29, 1996 to "
               "Selected Date."),
          Text(6, 25, 185, 9, "First select End-Date for the Chart, then View the Chart."),
          Ok(73, 36)}});

    // The two ways of moving are indented to x = 10 under "To select Date:". The steps 100, 200,
    // 500 and 1000 are those offered by GoBackPopup and GoForwardPopup, and must stay the same as
    // there.
    dialogs.push_back(
        {"DIALOG_5a",
         "Frequency Chart - Select Date Help",
         {44, 14, 230, 140},
         {Text(6, 3, 202, 18,
               "Analyze Number of Times Numbers were drawn from Monday April 29, 1996 to "
               "Selected Date."),
          Text(6, 26, 116, 9, "First select End-Date for the Chart."),
          Text(6, 39, 53, 9, "To select Date:"),
          Text(10, 52, 218, 18,
               "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or "
               "1000 Draws Back or Forward, or/and"),
          Text(10, 73, 220, 27,
               "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws "
               "Back, 1 Draw Ahead,8 Draws Ahead, to First Entered Draw (Monday April 29, "
               "1996), or to Last Entered Draw."),
          Text(6, 104, 230, 9,
               "When Date is selected click on 'View Chart' Button to View the Chart."),
          Ok(100, 117)}});

    // The same sentence as in DIALOG_5, but in a box 130 wide instead of 175, so it is given 26
    // units of height instead of 18.
    dialogs.push_back(
        {"DIALOG_5b",
         "Frequency Chart Help",
         {85, 14, 141, 54},
         {Text(6, 3, 130, 26,
               "Analyze Number of Times Numbers were drawn from Monday April 29, 1996 to "
               "Selected Date."),
          Ok(50, 33)}});

    dialogs.push_back(
        {"DIALOG_6",
         "'PATTERNS' Analyses Help",
         {60, 14, 198, 95},
         {Text(6, 3, 186, 9, "Analyze 'Patterns' composed from Past 6 Month Draws."),
          Text(6, 17, 188, 28,
               "Each Small Vertical Magenta Line represents one Draw of a Number. Numbers are "
               "each in One Row of Magenta Lines. Indicated Number is Highlighted with Yellow "
               "Color."),
          Text(6, 49, 185, 20,
               "To change Indicated Number click the Left Mouse Button over the Row or Draw of "
               "Interest."),
          Ok(79, 73)}});

    dialogs.push_back(
        {"DIALOG_7",
         "Enter New or Change Old Data Help",
         {40, 14, 236, 63},
         {Text(6, 3, 223, 9, "Entering Numbers of New Draw or Changing Number(s) of Old Data."),
          Text(6, 17, 222, 18,
               "First Select Date for Input, then Enter New or Change Old Number(s), and "
               "Finally Save the Input."),
          Ok(98, 40)}});

    // Unlike the other two date selection helps, this one names no pop-up menus, only the buttons,
    // and it has no step to the first entered draw.
    dialogs.push_back(
        {"DIALOG_7a",
         "Enter New or Change Old Data - Select Date Help",
         {29, 14, 260, 100},
         {Text(6, 3, 202, 9, "Enter New or Change Old Number(s) (up to 182 Draws Back)."),
          Text(6, 16, 102, 9, "First select Date for Changes."),
          Text(6, 29, 58, 9, "To select Date:"),
          Text(6, 41, 251, 18,
               "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws "
               "Back, 1 Draw Ahead, 8 Draws Ahead, or to Last Entered Draw."),
          Text(6, 64, 246, 9,
               "When Date is selected click on 'Enter/Change Data' Button to do the Input."),
          Ok(110, 78)}});

    // The boxes are packed closely: the text at 39 is 24 high and ends at 63, exactly where the
    // next begins. The quoted message and button captions are plain copies, so they need changing
    // along with the window that shows them.
    dialogs.push_back(
        {"DIALOG_7b",
         "Enter New or Change Old Data Help",
         {26, 14, 269, 129},
         {Text(6, 3, 181, 9, "Enter New or Change Old Numbers for Selected Date."),
          Text(6, 17, 230, 18,
               "New Numbers: to enter Number click Left Mouse Button over Number. Selected "
               "Number will be inside Red Rectangle."),
          Text(6, 39, 253, 24,
               "Old Numbers: to change Number First deselect Unwanted Number by clicking Left "
               "Mouse Button over the Number. Red Rectangle should disappear. Select New Number "
               "by Clicking Left Mouse Button over Desired Number."),
          Text(6, 63, 171, 9, "Selected Number will be Inside a Red Rectangle."),
          Text(6, 77, 265, 27,
               "When done, and Input is Valid, Message: 'Data is VALID and CAN be Saved' "
               "appears. Now, save New Input by Clicking 'Save New Data and Exit' (top) Button. "
               "To abandon Entering just Click 'Exit without Saving' Button."),
          Ok(114, 108)}});

    dialogs.push_back(
        {"DIALOG_8",
         "Archives and Trend Graph Help",
         {35, 14, 246, 51},
         {Text(6, 3, 238, 11,
               "Analyze Frequency Trend Graph of Number Drawing from Selected Date."),
          Text(6, 19, 180, 9, "First select Start-Date for Graph, then View the Graph."),
          Ok(103, 30)}});

    // The counterpart of DIALOG_5a for a start date, with the steps indented to x = 20. It quotes
    // the same menu steps, so both dialogs change together.
    dialogs.push_back(
        {"DIALOG_8a",
         "Archives and Trend Graph - Select Date Help",
         {38, 14, 244, 135},
         {Text(6, 3, 230, 9, "Analyze Frequency Trend of Numbers Drawing from Selected Date."),
          Text(6, 19, 122, 9, "First select Start-Date for the Graph."),
          Text(6, 32, 57, 9, "To select Date:"),
          Text(20, 45, 221, 19,
               "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or "
               "1000 Draws Back or Forward, or/and"),
          Text(20, 66, 221, 27,
               "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws "
               "Back, 1 Draw Ahead, 8 Draws Ahead, to First Entered Draw (Monday April 29, "
               "1996), or to the Last Entered Draw."),
          Text(7, 99, 230, 9,
               "When Date is Selected click on 'View Graph' Button to View the Graph."),
          Ok(102, 113)}});

    dialogs.push_back(
        {"DIALOG_8b",
         "Trend Graph Help",
         {57, 14, 206, 99},
         {Text(6, 3, 196, 20,
               "Graph shows Frequency Trend of Number Drawing between two Indicated Dates."),
          Text(7, 28, 198, 26,
               "When Red Line goes Up, it means the Frequency of Drawing a Particular Number "
               "was Increasing, when it goes Down, Frequency was Decreasing."),
          Text(6, 57, 200, 18,
               "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
               "'Number to Test' Menu."),
          Ok(83, 79)}});

    // The six periods have the numbers and order of TimePeriodPopup, whose commands are 101 to
    // 106. They are laid out by hand in three rows, 1 and 2, then 3 to 5, then 6, so adding a
    // period means placing it here as well.
    dialogs.push_back(
        {"DIALOG_9",
         "Skipping Habit Table Help",
         {56, 14, 207, 121},
         {Text(6, 4, 185, 18,
               "Analyze Skipping Habit of Drawing of Particular Number during Indicated Period "
               "of Time."),
          Text(6, 27, 175, 9, "Select Time-Period from 'Time-Period' Pop-Up Menu."),
          Text(6, 40, 71, 9, "Possible Selections:"), Text(86, 41, 57, 9, "1. Past 6 Months"),
          Text(148, 41, 56, 9, "2. Past 3 Months"), Text(20, 52, 59, 9, "3. Past 6 Weeks"),
          Text(86, 52, 60, 9, "4. Past 3 Weeks"), Text(148, 52, 49, 9, "5. Past Week"),
          Text(20, 64, 125, 9, "6. Since Monday April 29, 1996."),
          Text(7, 77, 180, 17,
               "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
               "'Number to Test' Menu."),
          Ok(83, 98)}});

    dialogs.push_back(
        {"DIALOG_0",
         "Random Number Generator Help",
         {84, 14, 150, 94},
         {Text(6, 3, 139, 18, "Generate a Set of 2, 3, 4, 5, 6, 7, 8, 9, or 10 Random Numbers."),
          Text(6, 25, 141, 18,
               "Change Number of Generated Numbers using 'Numbers to Generate' PopUp Menu."),
          Text(6, 48, 141, 28,
               "To generate New Set of Random Numbers click on 'Generate New Random Numbers' "
               "Button."),
          Ok(55, 74)}});

    return dialogs;
}

// Ties a menu command id to the name of the dialog that explains it.
struct HelpLink {
    int command;
    std::string_view dialog;
};

// The size is written out: a surplus entry does not compile, while a missing one leaves a link
// with command 0 and an empty name. The dialog names must match those in BuildDialogs letter for
// letter. The About box has no link, as it is not a help dialog.
constexpr std::array<HelpLink, 16> kHelpLinks = {{
    {109, "DIALOG_1"},
    {110, "DIALOG_2"},
    {111, "DIALOG_3"},
    {112, "DIALOG_4"},
    {113, "DIALOG_5"},
    {1131, "DIALOG_5a"},
    {1132, "DIALOG_5b"},
    {114, "DIALOG_6"},
    {115, "DIALOG_7"},
    {1151, "DIALOG_7a"},
    {1152, "DIALOG_7b"},
    {116, "DIALOG_8"},
    {1161, "DIALOG_8a"},
    {1162, "DIALOG_8b"},
    {117, "DIALOG_9"},
    {118, "DIALOG_0"},
}};

// The same 16 ids as in kHelpLinks, but in rising order. A new help command belongs in both
// tables; listed only here, it would get an empty dialog name.
constexpr std::array<int, 16> kHelpCommands = {109, 110, 111,  112,  113,  114,  115,  116,
                                               117, 118, 1131, 1132, 1151, 1152, 1161, 1162};

}  // namespace

const std::vector<DialogResource>& AllDialogs() {
    // A static local is initialised once, even when several threads make the first call together.
    static const std::vector<DialogResource> dialogs = BuildDialogs();
    return dialogs;
}

// The match is exact and case counts: "DIALOG_5a" is found, "DIALOG_5A" gives null. The caller
// does not own the result and must test it for null before use.
const DialogResource* FindDialog(std::string_view name) {
    const std::vector<DialogResource>& dialogs = AllDialogs();
    auto found = std::find_if(dialogs.begin(), dialogs.end(),
                              [name](const DialogResource& d) { return d.name == name; });
    return found == dialogs.end() ? nullptr : &*found;
}

// For example 1131 gives "DIALOG_5a". An unknown id gives an empty name, which no dialog has, so
// passing it on to FindDialog gives null.
std::string_view HelpDialogForCommand(int id) {
    for (const HelpLink& link : kHelpLinks) {
        if (link.command == id) {
            return link.dialog;
        }
    }
    return {};
}

// The span looks at a constant table with static lifetime, so it may be kept and nothing is
// copied.
std::span<const int> HelpCommands() {
    return kHelpCommands;
}

}  // namespace keno
