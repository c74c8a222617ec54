#pragma once

// Runs the program as the command-line tests need it: no display, and a data folder of its
// own that holds no data file, so it works on the built-in draws.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>

namespace keno::test {

struct ProgramRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
    QJsonObject report;  // standard output read as one JSON object (empty if it is not one)
};

inline ProgramRun RunProgram(const QStringList& args) {
    static QTemporaryDir home;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.insert("XDG_DATA_HOME", home.path());
    process.setProcessEnvironment(env);
    process.start(KENO_BINARY, args);
    process.waitForFinished(60000);
    ProgramRun run{
        process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError(), {}};
    run.report = QJsonDocument::fromJson(run.out).object();
    return run;
}

// The JSON a run prints; the run must succeed.
inline QJsonObject ReportJson(const QStringList& args) {
    const ProgramRun run = RunProgram(args);
    EXPECT_EQ(run.status, 0) << args.join(' ').toStdString() << ": " << run.err.toStdString();
    QJsonParseError error{};
    QJsonDocument::fromJson(run.out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return run.report;
}

// One JSON object a line, each line checked to read as one.
inline std::vector<QJsonObject> JsonLines(const QByteArray& out) {
    std::vector<QJsonObject> objects;
    for (const QByteArray& line : out.split('\n')) {
        if (!line.isEmpty()) {
            QJsonParseError error{};
            objects.push_back(QJsonDocument::fromJson(line, &error).object());
            EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        }
    }
    return objects;
}

inline std::vector<int> Ints(const QJsonValue& value) {
    std::vector<int> out;
    for (const QJsonValue& v : value.toArray()) {
        out.push_back(v.toInt());
    }
    return out;
}

}  // namespace keno::test
