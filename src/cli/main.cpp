#include <QCoreApplication>
#include <cstdio>
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::printf("corvane-cli %s\n", CORVANE_VERSION);
    return 0;
}
