// A savegame the document cannot understand ends the program with exit
// status 1 after the document's message; the program runs as a subprocess
// (OpenProbe.cpp) in a temporary home whose Wine prefix holds the savegame.

#include "tests/builder/SavegameBuilder.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using namespace dravik::test;

// Builds three damaged savegames and opens them through the probe program, one process per case. A
// case carries the file's bytes and the message expected for them; the test plants the file in a
// temporary home, runs the probe, then checks exit status, output and that the file is unchanged.
struct BadSavegame {
    const char* what;
    Bytes bytes;
    const char* message;
};

std::vector<BadSavegame> BadSavegames() {
    RecordSpec noRecord = SampleCharacter("Ann");
    // This save still has its world block but gives the same message as one without any.
    noRecord.combatMessage = false;
    WorldBlock world;
    world.data = BuildWorldData(SampleCharacter("Ann"));
    return {
        {"no world block", SavegameBuilder().Noise(400).Build(), "Character data not found."},
        {"no player's record", BuildSavegame(noRecord), "Character data not found."},
        {"no <saveh>", SavegameBuilder().Noise(64).World(world).Noise(64).Build(),
         "Character data <saveh> not found."},
    };
}

TEST(ExitStatusTest, BadSavegameShowsTheMessageThenExitsWithOne) {
    for (const BadSavegame& bad : BadSavegames()) {
        SCOPED_TRACE(bad.what);
        QTemporaryDir home;
        const QString saves = home.path() + "/.wine/drive_c/Program Files/Fallout Tactics/save";
        ASSERT_TRUE(QDir().mkpath(saves));
        WriteFile((saves + "/bad.sav").toStdString(), bad.bytes);

        QProcess probe;
        // Copying the current environment keeps what the probe needs to start; only the home
        // folder and the Qt platform are replaced.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        probe.setProcessEnvironment(environment);
        probe.start(DRAVIK_OPEN_PROBE, {});
        // Longer than the probe's own ten-second limit, so a stuck probe normally ends itself with
        // status 3 and fails the exit code check below.
        ASSERT_TRUE(probe.waitForFinished(30000));
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), 1);
        // The whole output is compared, so a second message box would fail the test too.
        EXPECT_EQ(QString::fromLocal8Bit(probe.readAllStandardOutput()),
                  QString("app_open_probe: ") + bad.message + "\n");
        EXPECT_EQ(ReadFile((saves + "/bad.sav").toStdString()), bad.bytes) << "nothing is written";
    }
}

}  // namespace
