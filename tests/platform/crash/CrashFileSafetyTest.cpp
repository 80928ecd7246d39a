/*
 * Checks what is left on disk when crash files are written over earlier ones, over links, or
 * without enough room. Each test first lays out files in a scratch directory, then lets a child
 * process crash there, and finally reads what the child left behind. The names are relative, so
 * child and parent must share that working directory, and the ScratchDirectory has to live until
 * the last check. What the child says on standard error is read back from a file as well.
 */
#include "platform/crash/CrashFileNames.h"
#include "platform/crash/CrashHandling.h"

#include "CrashDumpReader.h"
#include "CrashInfoReader.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using platform::kCrashDumpFileName;
using platform::kCrashInfoFileName;
using platform::kCrashLogFileName;

// Read at run time, so that the compiler neither warns about the address nor knows the store faults.
volatile uintptr_t g_BadAddress = 0x40;

// Not inlined and not instrumented, so that the store raises a real SIGSEGV; being volatile, it
// cannot be dropped.
__attribute__((noinline, no_sanitize("undefined"))) void WriteToBadAddress()
{
    *reinterpret_cast<volatile int*>(g_BadAddress) = 1;
}

bool WriteShortLog(int descriptor)
{
    const char text[] = "the log so far";
    // The terminating zero is left out, so 14 bytes are written; a shorter write counts as a
    // failure.
    return write(descriptor, text, sizeof text - 1) == static_cast<ssize_t>(sizeof text - 1);
}

constexpr const char* kStandardErrorFile = "standard error";

// Runs in the child only. The exit codes 100 and 101 tell a failed set-up and a store that did not
// fault from the expected death by signal.
[[noreturn]] void FaultWithFilesLimitedTo(rlim_t largestFile)
{
    // Must come before the crash, so that the handler's messages land in the file the parent reads
    // afterwards.
    dup2(open(kStandardErrorFile, O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (largestFile != RLIM_INFINITY)
    {
        // By default this signal would end the child at the first write past the limit; ignored,
        // it lets the write fail with "File too large" instead.
        signal(SIGXFSZ, SIG_IGN);
        // The limit holds for each file by itself, not for their sum.
        const rlimit size{largestFile, largestFile};
        setrlimit(RLIMIT_FSIZE, &size);
    }
    if (!platform::StartCrashHandling(WriteShortLog))
    {
        _exit(100);
    }
    WriteToBadAddress();
    _exit(101);
}

// Faults in a child with crash handling set up; no core file is wanted from it. A file size limit stands
// for a disk that fills up while the crash files are written. The child's standard error goes to a file.
void CrashWithFilesLimitedTo(rlim_t largestFile)
{
    EXPECT_EXIT(FaultWithFilesLimitedTo(largestFile), testing::KilledBySignal(SIGSEGV), "");
}

mode_t PermissionsOf(const char* name)
{
    struct stat status = {};
    // Does not follow links, so a link left in place would show its own permissions. If the call
    // fails, the zeroed status gives 0, which does not match the expected 0600.
    lstat(name, &status);
    return status.st_mode & 0777;
}

bool NoNewFileIsLeft()
{
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
    {
        // Folders are passed over; only files and links under a temporary name count as left
        // behind.
        if (entry.path().extension() == ".new" && !entry.is_directory())
        {
            return false;
        }
    }
    return true;
}

TEST(CrashFiles, AreNewFilesOfThePlayerOnlyWhateverExistedBefore)
{
    const ScratchDirectory scratch;
    WriteFileBytes("precious", "a file the link points at");
    // Opening this name for writing in the ordinary way would follow the link and overwrite
    // "precious".
    fs::create_symlink("precious", kCrashDumpFileName);
    WriteFileBytes(kCrashLogFileName, "an old log");
    // The old log can be read by others, so reusing that file would keep 0644 and fail the check
    // for 0600.
    chmod(kCrashLogFileName, 0644);
    // The temporary names are taken too, once by a stale file and once by a link, so the handler
    // has to get past both.
    WriteFileBytes(std::string(kCrashInfoFileName) + ".new", "left by a crash that was cut short");
    fs::create_symlink("precious", std::string(kCrashLogFileName) + ".new");

    CrashWithFilesLimitedTo(RLIM_INFINITY);

    EXPECT_EQ(ReadFileBytes("precious"), "a file the link points at") << "no link was followed";
    for (const char* name : {kCrashDumpFileName, kCrashLogFileName, kCrashInfoFileName})
    {
        SCOPED_TRACE(name);
        // Looks at the entry itself; plain status would follow a link and report its target as a
        // regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name)));
        EXPECT_EQ(PermissionsOf(name), 0600u);
    }
    EXPECT_TRUE(ReadCrashDump(ReadFileBytes(kCrashDumpFileName)).has_value());
    EXPECT_EQ(ReadFileBytes(kCrashLogFileName), "the log so far");
    EXPECT_EQ(TagsOf(ReadCrashInfoChunks(ReadFileBytes(kCrashInfoFileName))), kCrashInfoTagOrder);
    EXPECT_TRUE(NoNewFileIsLeft());
}

TEST(CrashFiles, WithoutRoomForAllTheEarlierCrashsFilesStayWholeAndTogether)
{
    const ScratchDirectory scratch;
    // One recognisable letter makes any mixture with a new file visible in the comparison below.
    const std::string earlier(600, 'E');
    for (const char* name : {kCrashDumpFileName, kCrashLogFileName, kCrashInfoFileName})
    {
        WriteFileBytes(name, earlier);
    }
    // The short log fits; the dump, with its memory map, and the information, with the process status,
    // do not.
    CrashWithFilesLimitedTo(1000);
    const std::string said = ReadFileBytes(kStandardErrorFile);

    for (const char* name : {kCrashDumpFileName, kCrashLogFileName, kCrashInfoFileName})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadFileBytes(name), earlier) << "the log of this crash, which fitted, is not mixed in";
    }
    EXPECT_TRUE(NoNewFileIsLeft());
    for (const char* name : {kCrashDumpFileName, kCrashInfoFileName})
    {
        EXPECT_NE(
            said.find(std::string("The crash file ") + name + " could not be written: File too large\n"),
            std::string::npos)
            << "each failure with its own error: " << said;
    }
    // The log fitted within the limit, so no failure may be reported for it.
    EXPECT_EQ(said.find("Crash.klog"), std::string::npos) << said;
    EXPECT_NE(said.find("The files of this crash are not kept"), std::string::npos) << said;
}

TEST(CrashFiles, AnInformationFileThatCannotBeMadeLeavesNoEarlierOneBesideTheNewDump)
{
    const ScratchDirectory scratch;
    for (const char* name : {kCrashDumpFileName, kCrashLogFileName, kCrashInfoFileName})
    {
        WriteFileBytes(name, "an earlier crash");
    }
    // A folder with something in it stands where the new information file goes.
    fs::create_directories(std::string(kCrashInfoFileName) + ".new/keep");
    CrashWithFilesLimitedTo(RLIM_INFINITY);
    const std::string said = ReadFileBytes(kStandardErrorFile);

    EXPECT_TRUE(ReadCrashDump(ReadFileBytes(kCrashDumpFileName)).has_value());
    EXPECT_EQ(ReadFileBytes(kCrashLogFileName), "the log so far");
    // The new dump has taken the place of the old one, so an old information file beside it would
    // describe another crash.
    EXPECT_FALSE(fs::exists(kCrashInfoFileName)) << "the earlier crash's information is gone with its dump";
    EXPECT_NE(said.find("The crash file Crash.info could not be written: File exists\n"), std::string::npos)
        << said;
}

TEST(CrashFiles, NoneIsWrittenWhenTheDumpCannotBeCreated)
{
    const ScratchDirectory scratch;
    // A folder in the way of the new dump file: even root cannot create it.
    fs::create_directory(std::string(kCrashDumpFileName) + ".new");
    // With something in it, the folder cannot be removed by a plain rmdir either.
    fs::create_directory(std::string(kCrashDumpFileName) + ".new/keep");
    WriteFileBytes(kCrashLogFileName, "an old log");
    CrashWithFilesLimitedTo(RLIM_INFINITY);
    const std::string said = ReadFileBytes(kStandardErrorFile);

    EXPECT_FALSE(fs::exists(kCrashDumpFileName));
    // The log writer would have succeeded, yet the old log stays: without a dump, no other file is
    // replaced.
    EXPECT_EQ(ReadFileBytes(kCrashLogFileName), "an old log");
    EXPECT_FALSE(fs::exists(kCrashInfoFileName));
    EXPECT_NE(said.find("The crash file Crash.dmp could not be written"), std::string::npos) << said;
}

} // namespace
