// A save either puts the whole new file in place or leaves the earlier one as it was: a
// refused save never leaves a half-written file, nor a temporary one beside it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/number_file.h"

using namespace corvane;

namespace {

enum class Obstacle { None, ReadOnlyFolder, FileSizeLimit };

struct SaveCase {
    const char* name;
    Obstacle obstacle;
    bool earlierFile;
};

const SaveCase kCases[] = {
    {"nothing in the way", Obstacle::None, true},
    {"read-only folder, earlier file", Obstacle::ReadOnlyFolder, true},
    {"read-only folder, no earlier file", Obstacle::ReadOnlyFolder, false},
    {"file size limit, earlier file", Obstacle::FileSizeLimit, true},
    {"file size limit, no earlier file", Obstacle::FileSizeLimit, false},
};

// What the child saving under the obstacle reports through its exit status.
constexpr int kRefusedClearly = 0;
constexpr int kSaved = 1;
constexpr int kRefusedUnclearly = 2;
constexpr int kNoObstacle = 3;

constexpr rlim_t kSizeLimit = 64;

/// Saves in a child process that meets the obstacle (a process limit must not reach the test
/// program); returns the child's report.
int saveInChild(const QString& path, const QByteArray& content, Obstacle obstacle) {
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (obstacle == Obstacle::FileSizeLimit) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{kSizeLimit, kSizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(kNoObstacle);
        }
        // Folder permissions do not hold back root: save as an ordinary user then.
        if (obstacle == Obstacle::ReadOnlyFolder && geteuid() == 0 &&
            (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(kNoObstacle);
        number_file::Error e;
        if (number_file::writeFile(path, content, &e)) _exit(kSaved);
        const bool clear = e.eng.contains(path) && e.eng.contains(QLatin1String("left as it was"));
        _exit(clear ? kRefusedClearly : kRefusedUnclearly);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(AtomicSave, ARefusedSaveLeavesTheEarlierFileWhole) {
    const QByteArray earlier = " 1  2  3 \r\n";
    QByteArray content;
    for (int row = 0; row < 100; ++row) content += " 255  0  17 \r\n";
    ASSERT_GT(content.size(), qsizetype(kSizeLimit));

    for (const SaveCase& c : kCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString folder = root.filePath(QStringLiteral("files"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/radio.chann");
        if (c.earlierFile) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(earlier);
        }
        // Another user must reach the folder to find it read-only.
        ::chmod(QFile::encodeName(root.path()).constData(), 0755);
        if (c.obstacle == Obstacle::ReadOnlyFolder)
            ::chmod(QFile::encodeName(folder).constData(), 0555);

        const int report = saveInChild(path, content, c.obstacle);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        if (report == kNoObstacle) GTEST_SKIP() << "cannot set the obstacle up here";

        const bool saved = c.obstacle == Obstacle::None;
        EXPECT_EQ(report, saved ? kSaved : kRefusedClearly);
        const QStringList expectedEntries =
            saved || c.earlierFile ? QStringList{QStringLiteral("radio.chann")} : QStringList{};
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), expectedEntries);
        if (!expectedEntries.isEmpty()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), saved ? content : earlier);
        }
    }
}

}  // namespace
