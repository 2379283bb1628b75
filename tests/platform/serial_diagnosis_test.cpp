/*
 * Checks the serial-port diagnosis against a fake process table built in a temporary folder, where
 * each named subfolder holds a comm file naming a program. It also checks that the hints built
 * from a SerialSituation mention only the conditions that are set.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/serial_diagnosis.h"

using namespace corvane::platform;

TEST(SerialDiagnosis, FindsBrlttyAndModemManagerAmongTheProcesses) {
    QTemporaryDir proc;
    auto process = [&](const char* pid, const char* comm) {
        QDir(proc.path()).mkpath(pid);
        QFile f(proc.filePath(QStringLiteral("%1/comm").arg(pid)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(comm);
    };
    process("12", "bash\n");
    process("40", "brltty\n");
    process("self", "brltty\n");  // not a process number
    // The device name ttyUSB7 marks a USB adapter. Folder 40 supplies the running brltty.
    SerialSituation s = inspectSerial("/dev/ttyUSB7", proc.path());
    EXPECT_TRUE(s.brlttyRunning);
    EXPECT_FALSE(s.modemManagerRunning);
    EXPECT_TRUE(s.usbAdapter);
    EXPECT_FALSE(s.deviceExists);
    process("41", "ModemManager\n");
    s = inspectSerial("/dev/ttyS0", proc.path());
    EXPECT_TRUE(s.modemManagerRunning);
}

TEST(SerialDiagnosis, HintsNameOnlyWhatApplies) {
    SerialSituation s;
    EXPECT_TRUE(serialHints(s, false).isEmpty());
    s.deviceExists = true;
    s.userInDeviceGroup = false;
    s.deviceGroup = "dialout";
    s.usbAdapter = true;
    s.brlttyRunning = true;
    // Both conditions apply, so both hints appear, the group hint first.
    const QStringList en = serialHints(s, false);
    ASSERT_EQ(en.size(), 2);
    EXPECT_TRUE(en[0].contains("usermod -aG dialout"));
    EXPECT_TRUE(en[1].contains("brltty"));
    // With usbAdapter cleared, the brltty hint is dropped and only the group hint remains, here in
    // its Chinese form.
    s.usbAdapter = false;  // brltty only takes USB adapters
    EXPECT_EQ(serialHints(s, true).size(), 1);
    EXPECT_TRUE(serialHints(s, true)[0].contains(QString::fromUtf8("组")));
}
