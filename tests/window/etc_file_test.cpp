// Etc files on real files in a temporary directory.
#include "etc_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "clipboard.h"
#include "gui.h"
#include "heap.h"
#include "mg_string.h"
#include "toolkit/base/heap_internal.h"

namespace {

// Runs the etc functions against small files written into a fresh directory for each test, then
// compares return codes, values and the resulting bytes. Two families are covered: functions
// working on a handle from LoadEtcFile, whose changes reach disk only through SaveEtcToFile, and
// functions taking a path, which rewrite the file by way of a temporary one beside it. Tests
// therefore often end by listing the directory, to see that nothing but the configuration is left.
// FixStr is initialised before each test body and terminated after it, so every handle has to be
// unloaded within the test that loaded it.
class EtcFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/etc_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        ASSERT_EQ(InitFixStr(), 1);
    }
    void TearDown() override {
        TerminateFixStr();
        // One test takes write permission away from the directory; without it an ordinary user
        // could not delete the entries and rm would fail.
        chmod(dir_.c_str(), 0755);
        std::string cmd = "rm -rf '" + dir_ + "'";
        ASSERT_EQ(system(cmd.c_str()), 0);
    }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    // Replaces a file that already exists. The stream is a temporary, so it is flushed and closed
    // at the end of its statement, before the path is handed to the code under test.
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Names come in whatever order readdir gives them, so callers compare the list exactly only
    // when a single file is expected, and otherwise check its size or each name.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        DIR* d = opendir(dir_.c_str());
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
        return names;
    }
    std::string dir_;
};

// What the parser makes of headers, keys, blanks, remarks and stray lines.
struct LookupCase {
    const char* text;
    // Null asks for keys standing before the first header. Only the lookup by path finds them: for
    // "top=1" the handle answers -2 and the file 0.
    const char* section;
    const char* key;
    int handleRc;  // LoadEtcFile + GetValueFromEtc
    int fileRc;    // GetValueFromEtcFile
    // Compared only where the matching code is 0, hence null in the rows where both lookups fail.
    const char* value;
};

// In a header, a remark sign or the line's end closes the name as well as a bracket does. In a
// key, a remark sign cuts the line, so "key # c=1" is the key "key" with an empty value; after the
// equals sign it belongs to the value, leading blank included. The first of several equal keys or
// sections wins, names are case-sensitive, -2 means no such section and -3 no such key.
const LookupCase kLookups[] = {
    {"  [  sec \t ]\nk=v\n", "sec", "k", 0, 0, "v"},
    {"[sec\nk=1\n", "sec", "k", 0, 0, "1"},
    {"[sec ; remark]\nk=1\n", "sec", "k", 0, 0, "1"},
    {"[sec # remark\nk=1\n", "sec", "k", 0, 0, "1"},
    {"[s]\n  key \t= value ; remark\n", "s", "key", 0, 0, " value ; remark"},
    {"[s]\nkey # c=1\n", "s", "key", 0, 0, ""},
    {"[s]\nkey;c=1\n", "s", "key", 0, 0, ""},
    {"[s]\nbare\n", "s", "bare", 0, 0, ""},
    {"[s]\n=v\n", "s", "", 0, 0, "v"},
    {"[s]\n; k=1\n  # k=2\n\nk=3\n", "s", "k", 0, 0, "3"},
    {"[s]\r\nk=crlf\r\n", "s", "k", 0, 0, "crlf"},
    {"[s]\rk=cr\r", "s", "k", 0, 0, "cr"},
    {"\xEF\xBB\xBF[s]\nk=bom\n", "s", "k", 0, 0, "bom"},  // an editor's byte-order mark
    {"[s]\nk=1\nk=2\n[s]\nk=3\n", "s", "k", 0, 0, "1"},
    {"[S]\nk=1\n", "s", "k", -2, -2, nullptr},
    {"[s]\nK=1\n", "s", "k", -3, -3, nullptr},
    {"[a]\nx=1\n[b]\ny=2\n", "a", "y", -3, -3, nullptr},
    {"top=1\n[s]\nk=2\n", nullptr, "top", -2, 0, "1"},
    {"top=1\n[s]\nk=2\n", "s", "top", -3, -3, nullptr},
};

TEST_F(EtcFileTest, ParsesLinesAsTheCaseTableSays) {
    for (const LookupCase& c : kLookups) {
        SCOPED_TRACE(c.text);
        std::string path = Write("t.cfg", c.text);
        char buf[64] = "untouched";

        EtcHandle* etc = LoadEtcFile(path.c_str());
        ASSERT_NE(etc, nullptr);
        EXPECT_EQ(GetValueFromEtc(etc, c.section, c.key, buf, sizeof buf), c.handleRc);
        if (c.handleRc == 0) {
            EXPECT_STREQ(buf, c.value);
        }
        UnloadEtcFile(etc);

        // Reset so that the second lookup cannot pass on the value the first one left in the
        // buffer.
        strcpy(buf, "untouched");
        EXPECT_EQ(GetValueFromEtcFile(path.c_str(), c.section, c.key, buf, sizeof buf), c.fileRc);
        if (c.fileRc == 0) {
            EXPECT_STREQ(buf, c.value);
        }
    }
}

struct IntCase {
    const char* value;
    int rc;
    int expected;
};

// A leading 0x means hexadecimal and a leading 0 octal, so "010" is 8. Out of range gives -6 and
// the nearest limit: 0x80000000 is one above INT_MAX, and 4294967296, which would become 0 if
// merely cut to 32 bits, also yields INT_MAX.
const IntCase kInts[] = {
    {"10", 0, 10},          {"0x10", 0, 16},         {"010", 0, 8},
    {"-5", 0, -5},          {"0x7fffffff", 0, INT_MAX}, {"0x80000000", -6, INT_MAX},
    {"4294967296", -6, INT_MAX}, {"-99999999999", -6, INT_MIN}, {"99999999999999999999999", -6, INT_MAX},
};

TEST_F(EtcFileTest, IntegersUseBaseDetectionAndReportOverflow) {
    for (const IntCase& c : kInts) {
        SCOPED_TRACE(c.value);
        std::string path = Write("i.cfg", std::string("[n]\nv=") + c.value + "\n");
        // A value no row expects, so the check below also proves that the result is stored when
        // the call answers -6.
        int v = 12345;
        EXPECT_EQ(GetIntValueFromEtcFile(path.c_str(), "n", "v", &v), c.rc);
        EXPECT_EQ(v, c.expected);
        EtcHandle* etc = LoadEtcFile(path.c_str());
        v = 12345;
        EXPECT_EQ(GetIntValueFromEtc(etc, "n", "v", &v), c.rc);
        EXPECT_EQ(v, c.expected);
        UnloadEtcFile(etc);
    }
}

TEST_F(EtcFileTest, ValueFillingTheBufferIsCutAndTerminated) {
    std::string path = Write("b.cfg", "[s]\nk=abcdef\n");
    char buf[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
    // Size 4 leaves room for three characters and the terminator. The cut is not reported as an
    // error, and buf[4] still holding x shows that nothing was written past the given size.
    EXPECT_EQ(GetValueFromEtcFile(path.c_str(), "s", "k", buf, 4), 0);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(buf[4], 'x');

    EtcHandle* etc = LoadEtcFile(path.c_str());
    memset(buf, 'x', sizeof buf);
    EXPECT_EQ(GetValueFromEtc(etc, "s", "k", buf, 6), 0);
    EXPECT_STREQ(buf, "abcde");
    UnloadEtcFile(etc);
}

TEST_F(EtcFileTest, BadArgumentsAndMissingFiles) {
    char buf[8];
    EXPECT_EQ(LoadEtcFile(Path("missing.cfg").c_str()), nullptr);
    EXPECT_EQ(GetValueFromEtcFile(Path("missing.cfg").c_str(), "s", "k", buf, 8), -1);
    EXPECT_EQ(GetValueFromEtc(nullptr, "s", "k", buf, 8), -1);
    EXPECT_EQ(UnloadEtcFile(nullptr), -1);
    EXPECT_EQ(SaveEtcToFile(nullptr, Path("x").c_str()), -7);
    EXPECT_EQ(RemoveSectionInEtc(nullptr, "s"), -7);
    EXPECT_EQ(GetValueFromEtcSec(nullptr, "k", buf, 8), -7);
    EXPECT_EQ(FindSectionInEtc(nullptr, "s", 1), nullptr);
    // A null path gives an empty handle to fill in memory, unlike the path of a missing file,
    // which gives null.
    EtcHandle* etc = LoadEtcFile(nullptr);
    ASSERT_NE(etc, nullptr);
    EXPECT_EQ(GetValueFromEtc(etc, "s", "k", nullptr, 8), -1);
    UnloadEtcFile(etc);
}

TEST_F(EtcFileTest, SettingInMemoryCreatesReplacesAndReusesSlots) {
    EtcHandle* etc = LoadEtcFile(nullptr);
    ASSERT_NE(etc, nullptr);
    char value[] = "one";
    // A size of zero or less turns this call into a setter: the buffer is then the input, and the
    // missing section and key are created.
    EXPECT_EQ(GetValueFromEtc(etc, "new", "k", value, 0), 0);
    char buf[16];
    EXPECT_EQ(GetValueFromEtc(etc, "new", "k", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "one");

    char two[] = "two";
    EXPECT_EQ(GetValueFromEtc(etc, "new", "k", two, -1), 0);
    EXPECT_EQ(GetValueFromEtc(etc, "new", "k", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "two");

    // Sections and keys beyond the first capacities grow the arrays.
    for (int i = 0; i < 40; i++) {
        std::string sec = "s" + std::to_string(i);
        for (int k = 0; k < 12; k++) {
            std::string key = "k" + std::to_string(k);
            // The last argument 1 makes FindSectionInEtc create a section it does not find; with 0
            // it only looks. The first key of each round creates the section and the other eleven
            // find it again.
            ASSERT_EQ(SetValueToEtcSec(FindSectionInEtc(etc, sec.c_str(), 1), key.c_str(), key.c_str()), 0);
        }
    }
    // The 40 sections of the loop and "new" from above.
    EXPECT_EQ(etc->sectionCount, 41);
    EXPECT_EQ(GetValueFromEtc(etc, "s39", "k11", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "k11");

    // A removed section leaves an empty slot that the next new section takes.
    EXPECT_EQ(RemoveSectionInEtc(etc, "s5"), 0);
    EXPECT_EQ(RemoveSectionInEtc(etc, "s5"), -2);
    EXPECT_EQ(GetValueFromEtc(etc, "s5", "k0", buf, sizeof buf), -2);
    EXPECT_EQ(SetValueToEtcSec(FindSectionInEtc(etc, "fresh", 1), "a", "b"), 0);
    EXPECT_EQ(etc->sectionCount, 41);
    // "new" took slot 0 and s0 to s39 took slots 1 to 40, so s5 stood in slot 6. Had the new
    // section been appended instead, the count above would be 42.
    EXPECT_STREQ(etc->sections[6].name, "fresh");
    UnloadEtcFile(etc);
}

TEST_F(EtcFileTest, ReadOnlyHandlesAndSectionsRefuseToSet) {
    EtcHandle* etc = LoadEtcFile(nullptr);
    EXPECT_EQ(SetValueToEtcSec(FindSectionInEtc(etc, "s", 1), "k", "v"), 0);
    EtcSection* sec = FindSectionInEtc(etc, "s", 0);
    // A key capacity of 0 marks a section as read-only. The test fakes that state on an ordinary
    // section, so the real capacity is kept and put back before the handle is used further and
    // unloaded.
    int keepSec = sec->keyCapacity;
    sec->keyCapacity = 0;
    EXPECT_EQ(SetValueToEtcSec(sec, "k", "w"), -8);
    char buf[8];
    EXPECT_EQ(GetValueFromEtcSec(sec, "k", buf, sizeof buf), 0);  // reading still works
    sec->keyCapacity = keepSec;

    int keep = etc->sectionCapacity;
    etc->sectionCapacity = 0;
    // On a read-only handle a section that would have to be created comes back as a marker and not
    // as null; SetValueToEtcSec recognises the marker and answers -8, so the two calls can be
    // nested without a check between them.
    EXPECT_EQ(FindSectionInEtc(etc, "other", 1), ETC_READONLY_SECTION);
    EXPECT_EQ(SetValueToEtcSec(FindSectionInEtc(etc, "other", 1), "k", "v"), -8);
    char v[] = "x";
    EXPECT_EQ(GetValueFromEtc(etc, "s", "k", v, 0), -8);
    EXPECT_EQ(RemoveSectionInEtc(etc, "s"), -8);
    etc->sectionCapacity = keep;
    UnloadEtcFile(etc);
}

TEST_F(EtcFileTest, SaveWritesSectionsKeysAndBlankLines) {
    std::string path = Write("in.cfg", "junk=1\n[a]\n; c\nx=1\n\n[b]\ny = 2\n");
    EtcHandle* etc = LoadEtcFile(path.c_str());
    ASSERT_NE(etc, nullptr);
    EXPECT_EQ(RemoveSectionInEtc(etc, "missing"), -2);
    EXPECT_EQ(SaveEtcToFile(etc, Path("out.cfg").c_str()), 0);
    // Saving writes what the parser kept, not the original text: the key before the first header
    // and the remark are gone, "y = 2" has lost the blank before the equals sign but not the one
    // after it, and each section ends with a blank line.
    EXPECT_EQ(Read(Path("out.cfg")), "[a]\nx=1\n\n[b]\ny= 2\n\n");
    EXPECT_EQ(SaveEtcToFile(etc, Path("no/such/dir.cfg").c_str()), -5);
    UnloadEtcFile(etc);
}

// A loaded file's names, keys and values lie in the file's own text: they
// are replaced, removed, saved and freed like strings made later.
TEST_F(EtcFileTest, LoadedStringsAreReplacedRemovedAndSavedLikeOthers) {
    // Mixes line endings, a line with an empty key, a padded header and a last line without a
    // newline, so that strings end in the loaded text in several different ways.
    std::string path = Write("in.cfg", "[a]\nk = v ; c\r\n=lone\n[b]\r\nx=1\n[ c ]\nlast=end");
    EtcHandle* etc = LoadEtcFile(path.c_str());
    ASSERT_NE(etc, nullptr);
    char buf[16];
    EXPECT_EQ(GetValueFromEtc(etc, "a", "k", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, " v ; c");
    EXPECT_EQ(GetValueFromEtc(etc, "c", "last", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "end");
    EXPECT_EQ(SetValueToEtcSec(FindSectionInEtc(etc, "a", 0), "k", "w"), 0);
    EXPECT_EQ(SetValueToEtcSec(FindSectionInEtc(etc, "a", 0), "more", "m"), 0);
    EXPECT_EQ(RemoveSectionInEtc(etc, "b"), 0);
    EXPECT_EQ(SaveEtcToFile(etc, Path("out.cfg").c_str()), 0);
    // The replaced key keeps its place, the added one follows the existing keys, and the removed
    // section leaves no gap.
    EXPECT_EQ(Read(Path("out.cfg")), "[a]\nk=w\n=lone\nmore=m\n\n[c]\nlast=end\n\n");
    UnloadEtcFile(etc);
    // Strings from the loaded text and strings made later must all be accounted for by the unload,
    // or the count would not return to 0.
    EXPECT_EQ(FixStrGeneralCount(), 0);
}

// Remarks, blank lines, spaces around an equals sign and CRLF endings in one section only: a
// writer that normalised anything beyond the line it changes would fail the byte comparisons.
const char kConfig[] =
    "# device menus\n"
    "[system]\n"
    "gal_engine=windib\n"
    "; a remark that must stay\n"
    "\n"
    "ial_engine = win32 ; host\n"
    "[mouse]\r\n"
    "speed=3\r\n"
    "\r\n"
    "[colors]\n"
    "bg=0xFF0000\n";

TEST_F(EtcFileTest, SetValueChangesExactlyOneLine) {
    std::string path = Write("main.cfg", kConfig);
    EXPECT_EQ(SetValueToEtcFile(path.c_str(), "system", "ial_engine", "dummy"), 0);
    std::string expected = kConfig;
    // The whole line is replaced, so the spaces around the equals sign and the trailing remark go
    // with the old value.
    expected.replace(expected.find("ial_engine = win32 ; host"), strlen("ial_engine = win32 ; host"),
                     "ial_engine=dummy");
    EXPECT_EQ(Read(path), expected);

    EXPECT_EQ(SetValueToEtcFile(path.c_str(), "mouse", "speed", "5"), 0);
    // Only the text before the line ending is swapped in the expectation, so the CRLF of this line
    // has to survive.
    expected.replace(expected.find("speed=3"), strlen("speed=3"), "speed=5");
    EXPECT_EQ(Read(path), expected);
    EXPECT_EQ(Entries(), std::vector<std::string>{"main.cfg"});
}

TEST_F(EtcFileTest, SetValueAddsMissingKeysSectionsAndFiles) {
    std::string path = Write("main.cfg", "[a]\nx=1\n[b]\ny=2\n");
    EXPECT_EQ(SetValueToEtcFile(path.c_str(), "a", "new", "v"), 0);
    // With a header directly after the last key, a blank line is put between the new key and that
    // header.
    EXPECT_EQ(Read(path), "[a]\nx=1\nnew=v\n\n[b]\ny=2\n");

    // Blank lines and remarks at the end of the section stay after the new key.
    Write("main.cfg", "[a]\nx=1\n; tail\n\n[b]\n");
    EXPECT_EQ(SetValueToEtcFile(path.c_str(), "a", "new", "v"), 0);
    EXPECT_EQ(Read(path), "[a]\nx=1\nnew=v\n; tail\n\n[b]\n");

    Write("main.cfg", "[a]\nx=1");
    EXPECT_EQ(SetValueToEtcFile(path.c_str(), "a", "y", "2"), 0);
    // The missing newline at the end of the file is supplied first; otherwise the new key would be
    // glued to x=1.
    EXPECT_EQ(Read(path), "[a]\nx=1\ny=2\n");
    EXPECT_EQ(SetValueToEtcFile(path.c_str(), "c", "z", "3"), 0);
    // A new section goes to the end behind a blank line, while in a newly created file, below, it
    // starts at the first byte.
    EXPECT_EQ(Read(path), "[a]\nx=1\ny=2\n\n[c]\nz=3\n");

    std::string fresh = Path("fresh.cfg");
    EXPECT_EQ(SetValueToEtcFile(fresh.c_str(), "sec", "key", "val"), 0);
    EXPECT_EQ(Read(fresh), "[sec]\nkey=val\n");
    EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(EtcFileTest, FailedWriteLeavesTheOriginalByteForByte) {
    // Makes the file larger than the limit set below whichever line is changed or section removed,
    // so the copy cannot be completed.
    std::string big(4096, 'x');
    std::string original = std::string(kConfig) + "[pad]\npad=" + big + "\n";
    std::string path = Write("main.cfg", original);

    // Files may not grow beyond 1 KB for the moment: writing the temporary copy fails.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered; the hard one stays, so the process may raise it again
    // without privileges.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int rc = SetValueToEtcFile(path.c_str(), "system", "gal_engine", "other");
    int rcRemove = RemoveSectionInEtcFile(path.c_str(), "mouse");
    // Restored before the checks, so that neither their output nor later tests are held to 1 KB.
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_EQ(rc, -5);
    EXPECT_EQ(rcRemove, -5);
    EXPECT_EQ(Read(path), original);
    EXPECT_EQ(Entries(), std::vector<std::string>{"main.cfg"});
}

TEST_F(EtcFileTest, UnwritableDirectoryLeavesTheOriginal) {
    std::string path = Write("main.cfg", kConfig);
    ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
    // A privileged user passes this despite mode 0555, so the directory would not refuse the
    // temporary file and another place is needed.
    if (access(dir_.c_str(), W_OK) == 0) {
        // Permissions do not bind this user; /proc takes no new files from anyone.
        const char* locked = "/proc/self/comm";
        std::string before = Read(locked);
        EXPECT_EQ(SetValueToEtcFile(locked, "system", "gal_engine", "x"), -4);
        EXPECT_EQ(Read(locked), before);
        return;
    }
    // -4 is the answer when the temporary file cannot be created, as opposed to -5 when reading or
    // writing fails.
    EXPECT_EQ(SetValueToEtcFile(path.c_str(), "system", "gal_engine", "x"), -4);
    EXPECT_EQ(RemoveSectionInEtcFile(path.c_str(), "mouse"), -4);
    EXPECT_EQ(Read(path), kConfig);
}

TEST_F(EtcFileTest, UnreadableFileIsNotReplaced) {
    std::string path = Path("sub");
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);  // a directory cannot be read as a file
    EXPECT_EQ(SetValueToEtcFile(path.c_str(), "s", "k", "v"), -5);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(EtcFileTest, ConcurrentWritersLoseNoUpdate) {
    std::string path = Write("main.cfg", "[a]\n[b]\n");
    // Each call reads the whole file and writes it back. Without mutual exclusion across that
    // span, one thread would put back a copy lacking the key the other had just added, and a count
    // below would fall short of 20.
    auto writer = [&path](const char* section) {
        for (int i = 0; i < 20; i++) {
            std::string key = "k" + std::to_string(i);
            ASSERT_EQ(SetValueToEtcFile(path.c_str(), section, key.c_str(), section), 0);
        }
    };
    std::thread one(writer, "a");
    std::thread two(writer, "b");
    one.join();
    two.join();
    EtcHandle* etc = LoadEtcFile(path.c_str());
    ASSERT_NE(etc, nullptr);
    EXPECT_EQ(FindSectionInEtc(etc, "a", 0)->keyCount, 20);
    EXPECT_EQ(FindSectionInEtc(etc, "b", 0)->keyCount, 20);
    UnloadEtcFile(etc);
    EXPECT_EQ(Entries(), std::vector<std::string>{"main.cfg"});
}

// Writers in separate processes, two of them killed at random moments: every
// write a writer saw finish is in the file, the file is whole, and at most
// one temporary file is left, which the next writer takes over.
TEST_F(EtcFileTest, WritersInSeveralProcessesLoseNothingWhenSomeAreKilled) {
    // Writers 0 and 1 are the ones to be killed; 2 and 3 have to complete all their keys.
    constexpr int kWriters = 4, kKeys = 40, kKilled = 2;
    const std::string path = Write("main.cfg", "[top]\nx=1\n");
    std::random_device seed;
    const unsigned chosen = seed();
    // Shows the seed with a failure, since the kill points differ from run to run.
    SCOPED_TRACE("seed " + std::to_string(chosen));
    std::mt19937 random(chosen);

    int done[2];
    ASSERT_EQ(pipe(done), 0);
    pid_t pids[kWriters];
    for (int w = 0; w < kWriters; w++) {
        pids[w] = fork();
        ASSERT_GE(pids[w], 0);
        if (pids[w] == 0) {
            close(done[0]);
            const std::string section = "w" + std::to_string(w);
            for (int k = 0; k < kKeys; k++) {
                const std::string key = "k" + std::to_string(k), value = section + "_" + std::to_string(k);
                // The report is sent only after the write has returned 0, so each line in the pipe
                // stands for an update that must be found later. The child leaves through _exit,
                // which skips the test framework's and the parent's clean-up.
                if (SetValueToEtcFile(path.c_str(), section.c_str(), key.c_str(), value.c_str()) != 0) _exit(2);
                char line[32];
                const int n = std::snprintf(line, sizeof line, "%d %d\n", w, k);  // one atomic pipe write
                if (write(done[1], line, size_t(n)) != n) _exit(3);
            }
            _exit(0);
        }
    }
    // The parent's own write end has to go, or the reading loop below would never see the end of
    // the pipe after the last writer is gone.
    close(done[1]);

    // Each killed writer dies after a random number of its writes finished,
    // most likely in the middle of the next one.
    int killAfter[kKilled];
    // Gives 1 to 35 finished writes, so at least five of the 40 keys are still to come when the
    // kill is decided.
    for (int& n : killAfter) n = int(random() % (kKeys - 5)) + 1;
    std::set<std::pair<int, int>> finished;
    int count[kWriters] = {};
    FILE* reports = fdopen(done[0], "r");
    ASSERT_NE(reports, nullptr);
    for (int w, k; std::fscanf(reports, "%d %d", &w, &k) == 2;) {
        finished.insert({w, k});
        // The victim may have gone further before the signal lands. Reports already in the pipe
        // are still read and added, so those writes are demanded too.
        if (w < kKilled && ++count[w] == killAfter[w]) kill(pids[w], SIGKILL);
    }
    std::fclose(reports);
    for (int w = 0; w < kWriters; w++) {
        int status = 0;
        ASSERT_EQ(waitpid(pids[w], &status, 0), pids[w]);
        // A victim can also finish before its signal arrives; it is then held to a normal exit
        // like the others.
        if (w < kKilled && WIFSIGNALED(status)) continue;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer " << w;
    }

    // Whole: every line is a header, a key of ours or blank, each section once.
    std::map<std::string, std::map<std::string, std::string>> file;
    std::string section;
    std::istringstream lines(Read(path));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            EXPECT_EQ(file.count(section), 0u) << "section twice: " << line;
            // Enters the section even if no key follows, so that a second header of the same name
            // is noticed.
            file[section];
            continue;
        }
        const size_t eq = line.find('=');
        ASSERT_NE(eq, std::string::npos) << "torn line: " << line;
        file[section][line.substr(0, eq)] = line.substr(eq + 1);
    }
    EXPECT_EQ(file["top"]["x"], "1");
    std::vector<std::string> lost;
    for (const auto& [w, k] : finished) {
        const std::string value = "w" + std::to_string(w) + "_" + std::to_string(k);
        if (file["w" + std::to_string(w)]["k" + std::to_string(k)] != value) lost.push_back(value);
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(lost.empty()) << lost.size() << " of " << finished.size() << " finished writes lost, first "
                              << lost.front();
    for (int w = kKilled; w < kWriters; w++) EXPECT_EQ(file["w" + std::to_string(w)].size(), size_t(kKeys));

    // At most the killed writers' one temporary file, taken over by the next write.
    for (const std::string& name : Entries()) EXPECT_TRUE(name == "main.cfg" || name == ".tmp_etc.main.cfg") << name;
    EXPECT_EQ(SetValueToEtcFile(path.c_str(), "top", "x", "2"), 0);
    EXPECT_EQ(Entries(), std::vector<std::string>{"main.cfg"});
}

TEST_F(EtcFileTest, LeftoverTemporaryFileIsTakenOverByTheNextWriter) {
    const std::string path = Write("main.cfg", kConfig);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    Write(".tmp_etc.main.cfg", "[half a wri");  // what a killed writer leaves
    // Deliberately different from the target's 0640, so the mode check at the end can tell which
    // of the two files it came from.
    ASSERT_EQ(chmod(Path(".tmp_etc.main.cfg").c_str(), 0600), 0);
    EXPECT_EQ(SetValueToEtcFile(path.c_str(), "colors", "bg", "0x00FF00"), 0);
    EXPECT_EQ(Entries(), std::vector<std::string>{"main.cfg"});
    std::string expected = kConfig;
    expected.replace(expected.find("bg=0xFF0000"), 11, "bg=0x00FF00");
    EXPECT_EQ(Read(path), expected);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the target's mode, not the leftover's
}

TEST_F(EtcFileTest, RemoveSectionDropsItsLinesOnly) {
    std::string path = Write("main.cfg", kConfig);
    EXPECT_EQ(RemoveSectionInEtcFile(path.c_str(), "mouse"), 0);
    // Everything from the header up to the next one goes, including the section's closing blank
    // line, while the other sections keep their remarks and spacing.
    EXPECT_EQ(Read(path),
              "# device menus\n[system]\ngal_engine=windib\n; a remark that must stay\n\n"
              "ial_engine = win32 ; host\n[colors]\nbg=0xFF0000\n");
    EXPECT_EQ(RemoveSectionInEtcFile(path.c_str(), "mouse"), -2);
    // A missing file answers like a missing section and is not created, as the listing below
    // shows.
    EXPECT_EQ(RemoveSectionInEtcFile(Path("missing.cfg").c_str(), "mouse"), -2);
    EXPECT_EQ(Entries(), std::vector<std::string>{"main.cfg"});
}

TEST_F(EtcFileTest, StartUpChoosesAndLoadsTheScreenConfiguration) {
    // The configuration is found relative to the working directory.
    std::string work = Path("build");
    ASSERT_EQ(mkdir(work.c_str(), 0755), 0);
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // The working directory belongs to the whole process. It is one level below the test
    // directory, so a path starting with ../guiRes leads back into it.
    ASSERT_EQ(chdir(work.c_str()), 0);

    // Empties the path kept in a global, so the choice made below does not rest on an earlier one.
    ETCFILEPATH[0] = '\0';
    EXPECT_EQ(InitMgEtc(), 0);  // no configuration yet
    EXPECT_EQ(hMgEtc, nullptr);

    std::string conf = Path("guiRes/40Res/conf");
    ASSERT_EQ(system(("mkdir -p '" + conf + "'").c_str()), 0);
    Write("guiRes/40Res/conf/1920x1080.cfg", kConfig);
    EXPECT_EQ(InitMgEtc(), 1);
    EXPECT_STREQ(ETCFILEPATH, "../guiRes/40Res/conf/1920x1080.cfg");
    // The auxiliary path is set although no such file was written; start-up succeeds without it.
    EXPECT_STREQ(AUXSETCFILEPATH, "../guiRes/40Res/conf/720x576.cfg");
    ASSERT_NE(hMgEtc, nullptr);
    EXPECT_EQ(ReloadMgEtc(), 1);

    // The "text" clipboard exists: a second one of that name is refused.
    EXPECT_EQ(AllocClipBoardSlot("text", 16), 1);

    int speed = 0;
    EXPECT_EQ(GetMgEtcIntValue("mouse", "speed", &speed), 0);
    EXPECT_EQ(speed, 3);
    EXPECT_EQ(UnloadMgEtcFiles(), 0);
    EXPECT_EQ(hMgEtc, nullptr);
    // Once unloaded, readers read the file by path.
    Write("guiRes/40Res/conf/1920x1080.cfg", std::string(kConfig) + "[late]\nv=1\n");
    char buf[8];
    // The section "late" was added after the unload, so finding it proves that the value comes
    // from disk and not from a kept copy.
    EXPECT_EQ(GetMgEtcValue("late", "v", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "1");

    TerminateClipBoards();
    // Has to happen before TearDown deletes the directory the process is standing in.
    ASSERT_EQ(chdir(cwd), 0);
}

TEST(MgStringTest, Helpers) {
    const char text[] = "a,,,b";
    // The b is at index 4, inside a limit of 5 but just outside a limit of 4.
    EXPECT_EQ(strnchr(text, 5, 'b'), text + 4);
    EXPECT_EQ(strnchr(text, 4, 'b'), nullptr);
    int count = -1;
    // Returns the length before the first separator and stores how many separators follow in a
    // row: 1 for "a", then 3 commas. If there is none, the result is the whole length and the
    // count 0.
    EXPECT_EQ(substrlen(text, 5, ',', &count), 1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(substrlen(text, 5, 'z', &count), 5);
    EXPECT_EQ(count, 0);

    char padded[] = " \t value x \n";
    // Trims in place and returns the same pointer, so the text is moved to the front of the
    // buffer; the inner blank stays.
    EXPECT_EQ(strtrimall(padded), padded);
    EXPECT_STREQ(padded, "value x");
    EXPECT_EQ(strtrimall(nullptr), nullptr);

    EXPECT_EQ(MgStrCaseCmp("MenuInfo", "menuinfo"), 0);
    EXPECT_EQ(MgStrCaseCmp("a", "c"), 2);  // second minus first
    EXPECT_EQ(MgStrNCaseCmp("abcX", "ABCy", 3), 0);
    // The last match counts: it ends the string, leaving an empty rest, whereas the first one
    // would have left "_x". No match at all gives null.
    EXPECT_STREQ(StrAfterLast("btn_x_x", "_x"), "");
    EXPECT_STREQ(StrAfterLast("a_x_y", "_x"), "_y");
    EXPECT_EQ(StrAfterLast("abc", "_x"), nullptr);
}

}  // namespace
