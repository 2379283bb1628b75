/*
 * Explains why a serial device will not open or stays silent. inspectSerial gathers facts into a
 * SerialSituation from the device node, the user's identity and groups, and a scan of running
 * processes. serialHints turns those facts into sentences in Chinese or English. openFailureReason
 * words an OpenFailure kind, and openFailureHints adds the hints that apply, leaving out the group
 * hint when the reason already gives it.
 */
#include "platform/serial_diagnosis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace corvane::platform {

namespace {

// Matches a process by the trimmed contents of comm in each numeric entry of procDir; non-numeric
// entries and unreadable files are skipped.
bool processRunning(const QString& procDir, const QString& name) {
    const QStringList pids = QDir(procDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool numeric = false;
        pid.toInt(&numeric);
        if (!numeric) continue;
        QFile comm(procDir + QLatin1Char('/') + pid + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name.toLatin1()) return true;
    }
    return false;
}

}  // namespace

SerialSituation inspectSerial(const QString& devicePath, const QString& procDir) {
    SerialSituation s;
    // Resolves symlinks to the real node, and an empty result means the path does not exist; a
    // link to /dev/ttyUSB0 thus gives the name ttyUSB0.
    const QString real = QFileInfo(devicePath).canonicalFilePath();
    s.deviceExists = !real.isEmpty();
    const QString name = QFileInfo(real.isEmpty() ? devicePath : real).fileName();
    s.usbAdapter = name.startsWith(QLatin1String("ttyUSB")) || name.startsWith(QLatin1String("ttyACM"));
    struct stat st {};
    // When stat fails, userInDeviceGroup keeps its default of true and deviceGroup stays empty.
    if (s.deviceExists && ::stat(QFile::encodeName(real).constData(), &st) == 0) {
        if (const group* g = ::getgrgid(st.st_gid)) s.deviceGroup = QString::fromLocal8Bit(g->gr_name);
        const bool ownerOrRoot = ::geteuid() == 0 || ::geteuid() == st.st_uid;
        bool member = ::getegid() == st.st_gid;
        // The first call only counts the supplementary groups; if the second call returns a
        // different count, that list is ignored.
        const int n = ::getgroups(0, nullptr);
        std::vector<gid_t> groups(n > 0 ? size_t(n) : 0);
        if (n > 0 && ::getgroups(n, groups.data()) == n)
            for (gid_t g : groups) member = member || g == st.st_gid;
        // Others may open the node only with both the read and the write bit set.
        const bool othersMay = (st.st_mode & S_IROTH) && (st.st_mode & S_IWOTH);
        s.userInDeviceGroup = ownerOrRoot || member || othersMay;
    }
    s.brlttyRunning = processRunning(procDir, QStringLiteral("brltty"));
    s.modemManagerRunning = processRunning(procDir, QStringLiteral("ModemManager"));
    return s;
}

QStringList serialHints(const SerialSituation& s, bool chn) {
    QStringList hints;
    if (s.deviceExists && !s.userInDeviceGroup) {
        // With no group name known, the hint names dialout.
        const QString group = s.deviceGroup.isEmpty() ? QStringLiteral("dialout") : s.deviceGroup;
        hints << (chn ? QStringLiteral("当前用户不在 %1 组中：运行 sudo usermod -aG %1 $USER，然后重新登录。")
                      : QStringLiteral("Your user is not in the %1 group: run sudo usermod -aG %1 $USER, "
                                       "then log out and in again."))
                         .arg(group);
    }
    // brltty is named only for USB adapters.
    if (s.usbAdapter && s.brlttyRunning)
        hints << Tr{"brltty（盲文显示服务）正在运行，它可能占用 USB 串口编程线；不需要时可执行 sudo apt remove brltty。",
                    "brltty (the braille display service) is running and may hold USB serial "
                    "adapters; if you do not need it, run sudo apt remove brltty."}
                     .in(chn);
    if (s.modemManagerRunning)
        hints << Tr{"ModemManager 正在运行，它可能探测串口并干扰通讯；可安装随软件提供的 udev 规则，或停止该服务。",
                    "ModemManager is running and may probe the port and disturb the exchange; "
                    "install the udev rule that comes with this program, or stop the service."}
                     .in(chn);
    return hints;
}

QString openFailureReason(link::OpenFailure failure, const QString& systemText, bool langChn) {
    switch (failure) {
        // No failure gives no reason: the empty string.
        case link::OpenFailure::None: return {};
        case link::OpenFailure::NoDevice:
            return Tr{"没有与此端口对应的串口设备。", "no serial device is mapped to this port."}.in(langChn);
        case link::OpenFailure::NotFound:
            return Tr{"设备不存在，请检查编程线是否已连接。",
                      "the device does not exist; check that the programming cable is plugged in."}
                .in(langChn);
        case link::OpenFailure::Permission:
            return Tr{"没有访问权限。请将当前用户加入 dialout 组（sudo usermod -aG dialout "
                      "$USER），然后重新登录。",
                      "permission denied. Add your user to the dialout group (sudo usermod -aG "
                      "dialout $USER), then log out and in again."}
                .in(langChn);
        case link::OpenFailure::Busy:
            return Tr{"端口正被其他程序使用。", "the port is in use by another program."}.in(langChn);
        case link::OpenFailure::Other: return systemText;
    }
    return {};
}

QStringList openFailureHints(const QString& devicePath, link::OpenFailure failure, bool langChn) {
    // No path means no inspection and no hints.
    if (devicePath.isEmpty()) return {};
    SerialSituation situation = inspectSerial(devicePath);
    // A permission failure's reason already asks the user to join dialout, so marking the user a
    // member keeps serialHints from saying it twice.
    if (failure == link::OpenFailure::Permission) situation.userInDeviceGroup = true;
    return serialHints(situation, langChn);
}

}  // namespace corvane::platform
