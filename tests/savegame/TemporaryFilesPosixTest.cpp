// Temporary files on POSIX systems: a lock held through another open file,
// links and other entries named like temporaries, and file systems that keep
// no permission bits or take no locks. Those file systems are made in a child
// process whose system calls a seccomp filter fails.
#include "tests/savegame/SavegameTestSupport.h"
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <unistd.h>
#include <vector>

#if defined(__linux__) && defined(__x86_64__)
#define DRAVIK_SECCOMP 1
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cstddef>
#endif

namespace dravik::test {
namespace {

namespace fs = std::filesystem;
using Layer = std::shared_ptr<IFileLayer> (*)();

ino_t InodeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_ino;
}

#ifdef DRAVIK_SECCOMP
constexpr bool kCanFailCalls = true;
#ifdef SYS_fchmodat2
constexpr int kFchmodat2 = SYS_fchmodat2;
#else
constexpr int kFchmodat2 = 452;
#endif
constexpr std::initializer_list<int> kChmodCalls = {SYS_chmod, SYS_fchmod, SYS_fchmodat,
                                                    kFchmodat2};
constexpr std::initializer_list<int> kFlockCalls = {SYS_flock};

// From now on, every call numbered in `calls` fails in this process with
// `error` without reaching the kernel.
bool FailCalls(std::initializer_list<int> calls, int error) {
    std::vector<sock_filter> program = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    for (const int call : calls) {
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, unsigned(call), 0, 1));
        program.push_back(
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (unsigned(error) & SECCOMP_RET_DATA)));
    }
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}
#else
constexpr bool kCanFailCalls = false;
constexpr std::initializer_list<int> kChmodCalls = {};
constexpr std::initializer_list<int> kFlockCalls = {};
bool FailCalls(std::initializer_list<int>, int) {
    return false;
}
#endif

class FailingCalls : public SavegameTest {
protected:
    void SetUp() override {
        if (!kCanFailCalls) {
            GTEST_SKIP() << "the seccomp filter here is written for Linux on x86_64";
        }
    }

    // The child's verdict on one load and save as Bartholomew on `files`:
    // 0 saved without a word, 1 saved with messages (printed), 2 not loaded.
    int LoadAndSave(std::shared_ptr<IFileLayer> files) {
        messages.clear();
        auto document = Document(std::move(files));
        if (document->Load(path.c_str()) != 1) {
            return 2;
        }
        document->SetName("Bartholomew");
        document->Save();
        for (const std::string& message : messages) {
            std::fprintf(stderr, "%s\n", message.c_str());
        }
        return messages.empty() ? 0 : 1;
    }
};

// ---- File systems that keep no permission bits ------------------------------

struct NoPermissionBits {
    int error;  // what every chmod call reports
    Layer layer;
    const char* name;
};

class PermissionBits : public FailingCalls,
                       public ::testing::WithParamInterface<NoPermissionBits> {};

// FAT through FUSE, for one: the new savegame keeps the bits the file system
// gives and still takes the old one's place (a new file, not written over
// the old one, which a refused temporary would fall back to).
TEST_P(PermissionBits, TheSaveGoesOnWithTheBitsTheFileSystemGives) {
    Write(Before());
    const ino_t before = InodeOf(path);
    const int error = GetParam().error;
    const int verdict = InChild([&] {
        if (!FailCalls(kChmodCalls, error)) {
            return 3;
        }
        if (::chmod(path.c_str(), 0600) == 0 || errno != error) {
            return 4;  // the filter does not hold
        }
        return LoadAndSave(GetParam().layer());
    });
    EXPECT_EQ(verdict, 0);
    EXPECT_EQ(OnDisk(), After());
    EXPECT_NE(InodeOf(path), before);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"slot1.sav"});
}

// ENOTSUP and EOPNOTSUPP are one value on Linux.
INSTANTIATE_TEST_SUITE_P(
    Errors, PermissionBits,
    ::testing::Values(NoPermissionBits{ENOSYS, &NativeFileLayer, "ENOSYS"},
                      NoPermissionBits{EOPNOTSUPP, &NativeFileLayer, "EOPNOTSUPP"},
                      NoPermissionBits{EPERM, &NativeFileLayer, "EPERM"},
                      NoPermissionBits{ENOSYS, &NamedTemporariesFileLayer, "ENOSYSNamed"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Left temporaries -------------------------------------------------------

// Without locks a temporary that a save is writing looks like a left one:
// nothing is removed, and saves go on.
TEST_F(FailingCalls, WhereTheFileSystemTakesNoLocksNothingIsRemovedAndSavesGoOn) {
    Write(Before());
    const std::string left = dir.File(".dravik-11-1-a.tmp");
    WriteFile(left, Bytes(100, 1));
    const int verdict = InChild([&] {
        if (!FailCalls(kFlockCalls, ENOLCK)) {
            return 3;
        }
        for (const Layer layer : {&NativeFileLayer, &NamedTemporariesFileLayer}) {
            layer()->RemoveStaleTemporaries(dir.Path());
            if (const int saved = LoadAndSave(layer())) {
                return saved;
            }
        }
        return 0;
    });
    EXPECT_EQ(verdict, 0);
    EXPECT_EQ(OnDisk(), After());
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{".dravik-11-1-a.tmp", "slot1.sav"}));
}

// A file locked through another open file is live; a link, a folder and a
// FIFO named like temporaries are not regular files, and what a link points
// to is never touched.
using LeftTemporaries = SavegameTest;

TEST_F(LeftTemporaries, OnlyAnUnlockedRegularTemporaryIsRemoved) {
    Write(Before());
    WriteFile(dir.File(".dravik-11-1-a.tmp"), Bytes(100, 1));
    const std::string held = dir.File(".dravik-11-2-b.tmp");
    WriteFile(held, Bytes(100, 2));
    const int fd = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    TempDir elsewhere;
    const std::string target = elsewhere.File(".dravik-11-3-c.tmp");
    WriteFile(target, Bytes(100, 3));
    fs::create_symlink(target, dir.File(".dravik-11-3-c.tmp"));
    fs::create_symlink(elsewhere.File("gone"), dir.File(".dravik-11-4-d.tmp"));
    fs::create_directory(dir.File(".dravik-11-5-e.tmp"));
    ASSERT_EQ(::mkfifo(dir.File(".dravik-11-6-f.tmp").c_str(), 0600), 0);

    NativeFileLayer()->RemoveStaleTemporaries(dir.Path());
    ::close(fd);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{".dravik-11-2-b.tmp", ".dravik-11-3-c.tmp",
                                                     ".dravik-11-4-d.tmp", ".dravik-11-5-e.tmp",
                                                     ".dravik-11-6-f.tmp", "slot1.sav"}));
    EXPECT_EQ(ReadFile(held), Bytes(100, 2));
    EXPECT_EQ(elsewhere.Names(), std::vector<std::string>{".dravik-11-3-c.tmp"});
    EXPECT_EQ(ReadFile(target), Bytes(100, 3));
    EXPECT_EQ(OnDisk(), Before());
}

}  // namespace
}  // namespace dravik::test
