#pragma once

// What the window-flow tests share: finding a menu item, letting closed screens go, data
// files for the program to read, and looking at a window's picture.

#include <QAction>
#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "data/DataFile.h"
#include "data/DataFileWriter.h"
#include "data/History.h"
#include "framework/window/MenuBuilder.h"
#include "framework/window/ScreenWindow.h"
#include "framework/window/WindowStack.h"
#include "screens/ScreenRegistry.h"

namespace keno::test {

// The menu item with this command id, or nullptr.
inline QAction* MenuAction(const ScreenWindow& window, int id) {
    for (QAction* a : window.MenuBar()->findChildren<QAction*>())
        if (a->data().toInt() == id)
            return a;
    return nullptr;
}

// What is wrong with the access keys of a window's menus: a title or item without one, or
// two with the same in one menu (the bar's titles with its corner's count as one menu).
inline QStringList AccessKeyFaults(const ScreenWindow& window) {
    QStringList faults;
    const auto check = [&faults](const QString& where, const QList<QAction*>& actions) {
        QMap<QChar, QString> seen;
        for (const QAction* action : actions) {
            if (action->isSeparator()) {
                continue;
            }
            const QChar key = AccessKey(action->text());
            if (key.isNull()) {
                faults << where + ": no key in '" + action->text() + "'";
            } else if (seen.contains(key)) {
                faults << where + ": '" + seen[key] + "' and '" + action->text() + "'";
            } else {
                seen[key] = action->text();
            }
        }
    };
    check(window.windowTitle() + " bar", window.MenuBar()->actions());
    for (const QMenu* menu : window.MenuBar()->findChildren<QMenu*>()) {
        check(window.windowTitle() + " " + menu->title(), menu->actions());
    }
    return faults;
}

// What is wrong with the access keys of a dialog's controls: a push button without one, or
// a key that two of them share (the buttons' and those of the labels that name a field).
inline QStringList ControlKeyFaults(const QWidget& dialog) {
    QStringList faults;
    QMap<QChar, QString> seen;
    const auto take = [&](const QString& text) {
        const QChar key = AccessKey(text);
        if (key.isNull())
            return false;
        if (seen.contains(key))
            faults << "'" + seen[key] + "' and '" + text + "'";
        else
            seen[key] = text;
        return true;
    };
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->window() == &dialog && !take(button->text()))
            faults << "no key in '" + button->text() + "'";
    }
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy() != nullptr)
            take(label->text());
    }
    return faults;
}

// Lets deleteLater() of closed screens run.
inline void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The client image after a whole-window repaint, as a copy of its own. Compare it with a
// copy taken before: the window's BackingImage() is the very image this repaints.
inline QImage FullRepaint(ScreenWindow& window) {
    window.RepaintAll();
    return window.BackingImage().copy();
}

// The program's windows, not shown, dialogs closing as soon as they are built.
struct HiddenProgram {
    AppState state;
    WindowStack windows{state, Screens()};
    ScreenWindow& main;

    HiddenProgram() : main(Build(windows)) {}
    static ScreenWindow& Build(WindowStack& windows) {
        windows.SetShowWindows(false);
        windows.SetRunDialogsModally(false);
        return windows.CreateMainWindow();
    }
    // Presses a launch button of the main window; the screen it opened.
    ScreenWindow* Launch(int button) {
        QTest::mouseClick(main.Button(button), Qt::LeftButton);
        return windows.Top();
    }
    // Presses a button of a window and lets a closed screen go.
    void Press(ScreenWindow& window, int id) {
        QPushButton* button = window.Button(id);
        QVERIFY2(button != nullptr, qPrintable(QString("no button %1").arg(id)));
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
    }
};

// What the program remembers (the Data menu's folders) goes to a settings file in this
// folder of the test's own.
inline void UseOwnSettings(const QString& folder, const QString& organization) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    QCoreApplication::setOrganizationName(organization);
}

// The whole of a file; a file that cannot be read ends the test run.
inline QByteArray WholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", qPrintable(path));
    }
    return file.readAll();
}

// Saves store as the data file at path; a fault ends the test run.
inline void WriteDataFile(const QString& path, const DrawStore& store) {
    StoreError error;
    if (!SaveDataFile(path, store, &error)) {
        qFatal("%s", error.message.c_str());
    }
}

// Reads the data file at path into state through a writer of that file, as the program
// does at its start; a fault ends the test run. The file's stamp as it was read.
inline FileStamp ReadIntoState(AppState& state, const QString& path, MissingDataFile missing) {
    auto writer =
        std::make_unique<DataFileWriter>(path, DataFileLock::Holder::Command, "a save of draws");
    StoreError error;
    std::optional<LoadedStore> loaded = writer->Load(missing, &error);
    if (!loaded) {
        qFatal("%s", error.message.c_str());
    }
    state.history = History(std::move(loaded->store), std::move(writer));
    return loaded->stamp;
}

// The middle of number n's cell on the entry screens' grid.
inline QPoint NumberCentre(int n) {
    return {60 + 39 * ((n - 1) / 10), 60 + 37 * ((n - 1) % 10)};
}

inline QColor Pixel(ScreenWindow& window, int x, int y) {
    return window.BackingImage().pixelColor(x, y);
}

inline const QColor Red(255, 0, 0);
inline const QColor LightGrey(192, 192, 192);
inline const QColor Grey(127, 127, 127);
inline const QColor DarkBlue(0, 0, 127);
inline const QColor DarkRed(127, 0, 0);

}  // namespace keno::test
