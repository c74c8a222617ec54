// The running copy's door and its ends, in this process: a flood of callers that connect
// and never speak keeps a few descriptors at most, the windows keep painting, a second
// start is answered while the flood stands, and signals end the loop as a quit does, but
// one that was ignored when the program started stays ignored.
#include <QFile>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <csignal>
#include <cstring>
#include <future>
#include <optional>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/RunningCopy.h"

using namespace keno;

namespace {

// A window that counts its paints.
class CountedWindow final : public QWidget {
  public:
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

}  // namespace

class FrontDoorTest : public QObject {
    Q_OBJECT

  private slots:
    void aFloodOfSilentCallersLeavesTheDoorAndTheWindowsWorking() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("tarlowen-keno.socket");
        FrontDoor door(path, [] { return QString("Tarlowen 'Keno' Lottery Analyzer"); });
        QVERIFY2(door.Listening(), qPrintable(door.Error()));
        CountedWindow window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
        std::vector<int> callers;
        for (int i = 0; i < 300; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            QVERIFY(fd >= 0);
            callers.push_back(fd);
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
            if (i % 20 == 0) {
                QTest::qWait(5);
                QVERIFY(door.Connections() <= FrontDoor::MostPending);
            }
        }
        const int before = window.paints;
        window.update();
        QTRY_VERIFY(window.paints > before);

        // A second start, from another thread as from another process, while they stand.
        std::future<std::optional<QString>> asked =
            std::async(std::launch::async, [&path] { return AskRunningCopyToFront(path, 3000); });
        QTRY_VERIFY_WITH_TIMEOUT(
            asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready, 5000);
        QCOMPARE(asked.get(), std::optional<QString>("Tarlowen 'Keno' Lottery Analyzer"));
        for (const int fd : callers) {
            ::close(fd);
        }
    }

    void signalsEndTheLoopButAnIgnoredOneStaysIgnored() {
        struct sigaction former {};
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        QCOMPARE(::sigaction(SIGHUP, &ignore, &former), 0);  // as nohup starts a program
        std::vector<int> ends;
        {
            const EndOnSignals endOnSignals([&ends](int signal) { ends.push_back(signal); });
            QCOMPARE(::raise(SIGHUP), 0);
            QCOMPARE(::raise(SIGTERM), 0);
            QTRY_COMPARE(ends, std::vector<int>{SIGTERM});
        }
        struct sigaction after {};
        QCOMPARE(::sigaction(SIGHUP, &former, &after), 0);
        QVERIFY(after.sa_handler == SIG_IGN);  // never replaced
        QCOMPARE(::alarm(0), 0u);              // the last resort went with it
    }
};

QTEST_MAIN(FrontDoorTest)
#include "FrontDoorTest.moc"
