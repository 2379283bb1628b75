#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/port_map.h"

using corvane::PortMap;

TEST(PortMap, UsbAdaptersFirstInNumericOrderThenExplicitMappingsWin) {
    QTemporaryDir dev;
    for (const char* name : {"ttyS0", "ttyS10", "ttyS2", "ttyUSB1", "ttyUSB0", "ttyACM0", "tty0"}) {
        QFile f(dev.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Plain files stand in for the device nodes.
    PortMap m = PortMap::scan(dev.path());
    QStringList names;
    for (const QString& p : m.found()) names << p.section('/', -1);
    EXPECT_EQ(names, QStringList({"ttyUSB0", "ttyUSB1", "ttyACM0", "ttyS0", "ttyS2", "ttyS10"}));
    EXPECT_EQ(m.path(1), dev.filePath("ttyUSB0"));
    EXPECT_EQ(m.path(7), QString());

    EXPECT_TRUE(m.parseOption("2=/tmp/radio"));
    EXPECT_EQ(m.path(2), "/tmp/radio");
    for (const char* bad : {"9=/x", "0=/x", "x=/x", "3=", "/dev/ttyS0"})
        EXPECT_FALSE(m.parseOption(bad)) << bad;
}

// A device named on the command line as the user typed it.
TEST(PortMap, DevicesNamedRelativelyOrBareAreFound) {
    QTemporaryDir dir;
    QFile cable(dir.filePath("cable"));
    ASSERT_TRUE(cable.open(QIODevice::WriteOnly));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_EQ(PortMap::resolveDevice("cable"), dir.filePath("cable"));
    EXPECT_EQ(PortMap::resolveDevice("./cable"), dir.filePath("cable"));
    EXPECT_EQ(PortMap::resolveDevice("missing"), dir.filePath("missing"));
    EXPECT_EQ(PortMap::resolveDevice("null"), "/dev/null");  // no such file here: /dev/null
    EXPECT_EQ(PortMap::resolveDevice("/dev/ttyUSB7"), "/dev/ttyUSB7");
    PortMap m;
    EXPECT_TRUE(m.parseOption("3=cable"));
    EXPECT_EQ(m.path(3), dir.filePath("cable"));
    QDir::setCurrent(before);
}
