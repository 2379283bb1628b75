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

// A device keeps its COM number while it stays plugged in; an adapter that comes back under
// another ttyUSB name keeps its number by its serial/by-id name; numbers are remembered
// between runs for the devices still there.
TEST(PortMap, DevicesKeepTheirNumbersAcrossRescansAndRuns) {
    QTemporaryDir dev;
    ASSERT_TRUE(QDir(dev.path()).mkpath("serial/by-id"));
    const auto plug = [&](const char* name, const char* id = nullptr) {
        QFile f(dev.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        if (id) ASSERT_TRUE(QFile::link(QStringLiteral("../../") + name, dev.filePath(QStringLiteral("serial/by-id/") + id)));
    };
    const auto unplug = [&](const char* name, const char* id = nullptr) {
        QFile::remove(dev.filePath(name));
        if (id) QFile::remove(dev.filePath(QStringLiteral("serial/by-id/") + id));
    };
    PortMap m = PortMap::scan(dev.path());
    EXPECT_EQ(m.path(1), QString());  // nothing yet
    plug("ttyUSB0", "usb-Corvane_cable_A-if00");
    plug("ttyUSB1", "usb-Corvane_cable_B-if00");
    m.rescan();  // plugged in after the start
    EXPECT_EQ(m.path(1), dev.filePath("ttyUSB0"));
    EXPECT_EQ(m.path(2), dev.filePath("ttyUSB1"));

    // Cable A out: B stays COM2; COM1 is free.
    unplug("ttyUSB0", "usb-Corvane_cable_A-if00");
    m.rescan();
    EXPECT_EQ(m.path(1), QString());
    EXPECT_EQ(m.path(2), dev.filePath("ttyUSB1"));
    // B replugged, now as ttyUSB0: still COM2. A new adapter takes the free COM1.
    unplug("ttyUSB1", "usb-Corvane_cable_B-if00");
    plug("ttyUSB0", "usb-Corvane_cable_B-if00");
    plug("ttyUSB2", "usb-Other-if00");
    m.rescan();
    EXPECT_EQ(m.path(2), dev.filePath("ttyUSB0"));
    EXPECT_EQ(m.path(1), dev.filePath("ttyUSB2"));

    // The next run: a fresh scan would number by name; what was remembered wins.
    const QStringList numbers = m.remembered();
    PortMap next = PortMap::scan(dev.path());
    EXPECT_EQ(next.path(1), dev.filePath("ttyUSB0"));
    next.remember(numbers);
    EXPECT_EQ(next.path(1), dev.filePath("ttyUSB2"));
    EXPECT_EQ(next.path(2), dev.filePath("ttyUSB0"));
}
