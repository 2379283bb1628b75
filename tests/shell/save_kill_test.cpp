// A save killed at any moment leaves the old file or the new one, never a mix.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "core/number_file.h"

using namespace corvane;

namespace {

QByteArray content(int value) {
    std::vector<std::vector<int>> lines(400, std::vector<int>(22, value));
    return number_file::format(lines);
}

}  // namespace

TEST(SaveKilled, LeavesTheOldFileOrTheNewOneWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("radio.chann");
    const QByteArray a = content(17), b = content(201);
    ASSERT_TRUE(number_file::writeFile(path, a, nullptr));

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayUs(200, 20000);
    for (int round = 0; round < 25; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves the two contents in turn until killed.
            for (int i = 0;; ++i) number_file::writeFile(path, i % 2 ? a : b, nullptr);
        }
        usleep(useconds_t(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "round " << round;
        const QByteArray now = f.readAll();
        EXPECT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    }
}
