#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace keno::test {

// The environment the real window program runs in for a test: off screen, with a runtime
// folder (where its guard goes) and a data home of the test's own.
inline QProcessEnvironment ProgramEnvironment(const QString& runtime, const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("XDG_DATA_HOME", home);
    return env;
}

}  // namespace keno::test
