// The command line's yardstick: a program that starts QtCore's application, prints a line
// and ends, as the smallest subcommand would without any work of its own.
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return std::puts("hello") < 0 ? 1 : 0;
}
