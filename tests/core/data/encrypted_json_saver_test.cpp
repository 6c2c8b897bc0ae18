/*
 * Runs the encrypted save file through real files in a temporary directory and checks the store
 * that comes back, the log and the names left on disk. Bytes reach the save path either through a
 * saver or planted by a helper; LoadOrReset or Load then reads them. Tables of parameters cover
 * contents that cannot be read, file system calls that fail and saves that are not ordinary files.
 * The tests compare exact file lists, so a leftover temporary or backup file fails them as surely
 * as wrong data does.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <random>

#include "core/data/aes_cbc_cipher.h"
#include "core/data/load_or_reset.h"
#include "host/core/log.h"
#include "save_test_support.h"

namespace Core::Data {
namespace {

using Testing::ReadBytes;
using Testing::Saver;
using Testing::Store;
using Testing::TempDirectory;
using Testing::WriteBytes;
using Testing::WriteEncryptedText;
using Testing::k_DeviceIdentifier;

class EncryptedJsonSaverTest : public ::testing::Test {
 protected:
  std::filesystem::path SavePath() const { return m_Directory / "save"; }
  // Savers made here share the path and the device identifier, so what one saves another can load.
  // Passing replaced calls affects that one saver only, which lets a test save normally first and
  // fail afterwards.
  Saver MakeSaver(FileSystemCalls calls = {}) const {
    return Saver({SavePath(), calls}, std::string(k_DeviceIdentifier));
  }

  // GoogleTest builds a new fixture for each test, so no test sees another's files and the
  // directory listing can be compared whole.
  TempDirectory m_Directory;
};

// A missing file is an ordinary first start, not a failure: nothing is logged, and writeDefaults
// asks the caller to do the save. Once that save exists, a second LoadOrReset no longer asks.
TEST_F(EncryptedJsonSaverTest, FirstStartGivesTheDefaultsAndWritesThem) {
  Saver saver = MakeSaver();
  host::LogCapture log;
  StartupLoad<Store> loaded = LoadOrReset(saver);

  EXPECT_TRUE(loaded.writeDefaults);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(loaded.data.currency, 100);
  EXPECT_EQ(loaded.data.masterVolume, 1.0f);
  EXPECT_EQ(loaded.data.sfxVolume, 1.0f);
  EXPECT_EQ(loaded.data.musicVolume, 1.0f);
  EXPECT_EQ(loaded.data.QualityLevel, 0);
  EXPECT_TRUE(loaded.data.completedLevels.empty());

  saver.Save(loaded.data);
  EXPECT_EQ(EncryptedSaveFile::ReadText(SavePath(), k_DeviceIdentifier),
            R"({"masterVolume":1.0,"sfxVolume":1.0,"musicVolume":1.0,"currency":100,"QualityLevel":0,"completedLevels":[]})");
  EXPECT_FALSE(LoadOrReset(saver).writeDefaults);
}

// The decrypted text is compared whole, so added white space, a moved key or a volume printed with
// extra digits fails the test.
TEST_F(EncryptedJsonSaverTest, WritesCompactJsonWithTheKeysInOrder) {
  Saver saver = MakeSaver();
  saver.Save(Testing::SampleStore());
  EXPECT_EQ(EncryptedSaveFile::ReadText(SavePath(), k_DeviceIdentifier),
            R"({"masterVolume":0.7,"sfxVolume":0.0,"musicVolume":0.35,"currency":4321,"QualityLevel":2,)"
            R"("completedLevels":[{"id":"1","numberOfStars":3},{"id":"2","numberOfStars":1}]})");
}

TEST_F(EncryptedJsonSaverTest, TwoSavesOfOneStoreDifferAndLoadEqual) {
  Saver saver = MakeSaver();
  const Store store = Testing::SampleStore();

  saver.Save(store);
  // The bytes and the loaded store have to be taken before the second save, which replaces the
  // file at the same path.
  const std::string first = ReadBytes(SavePath());
  Store firstLoaded;
  ASSERT_TRUE(saver.Load(firstLoaded));

  saver.Save(store);
  const std::string second = ReadBytes(SavePath());
  Store secondLoaded;
  ASSERT_TRUE(saver.Load(secondLoaded));

  EXPECT_NE(first, second);
  // The first 16 bytes of the file are the initialization vector. In CBC mode it feeds into the
  // first block and from there into the later ones, so equal stores give different files.
  EXPECT_NE(first.substr(0, 16), second.substr(0, 16)) << "each save draws a new vector";
  EXPECT_EQ(first.size(), second.size());
  // Past the vector only whole AES blocks may follow, because PKCS#7 fills up the last one. The
  // same text therefore also gives the same file size.
  EXPECT_EQ((first.size() - 16) % 16, 0u);
  EXPECT_EQ(firstLoaded, store);
  EXPECT_EQ(secondLoaded, store);
  EXPECT_EQ(Testing::FileNames(m_Directory.path()), std::vector<std::string>{"save"}) << "no temporary file is left";
}

// A null value counts like a missing key: masterVolume keeps its default instead of failing as a
// wrong type. Only currency may differ from a fresh Store.
TEST_F(EncryptedJsonSaverTest, MissingKeysKeepTheirDefaultsAndUnknownKeysAreIgnored) {
  WriteEncryptedText(SavePath(), R"({"currency":250,"addedLater":true,"masterVolume":null})");
  Store store;
  ASSERT_TRUE(MakeSaver().Load(store));
  Store expected;
  expected.currency = 250;
  EXPECT_EQ(store, expected);
}

// Files that must not load. Each resets to the defaults, logs the line, keeps the file as
// "save.bad" and never mentions the device identifier.
struct UnreadableFile {
  std::string_view name;
  // Creates the bad file at the given save path. It is a plain function pointer, so table entries
  // can name free functions but cannot carry state.
  void (*write)(const std::filesystem::path& path);
  std::string_view reason;  // part of the log line
};

// The key is derived from the device identifier, so this well-formed file turns into garbage when
// the fixture's saver decrypts it.
void SavedOnAnotherDevice(const std::filesystem::path& path) {
  Saver({path}, "another-device").Save(Testing::SampleStore());
}
// Dropping exactly 16 bytes leaves whole blocks, so the length alone shows nothing. The real
// padding is gone, and the last remaining plaintext byte is printable JSON, above 16, which is no
// valid PKCS#7 padding length.
void LastBlockCutOff(const std::filesystem::path& path) {
  Saver({path}, std::string(k_DeviceIdentifier)).Save(Testing::SampleStore());
  const std::string bytes = ReadBytes(path);
  WriteBytes(path, bytes.substr(0, bytes.size() - 16));
}
// Losing 5 bytes leaves 11 in the last block, so this file can be refused by its length before any
// decryption.
void PartOfABlockCutOff(const std::filesystem::path& path) {
  Saver({path}, std::string(k_DeviceIdentifier)).Save(Testing::SampleStore());
  const std::string bytes = ReadBytes(path);
  WriteBytes(path, bytes.substr(0, bytes.size() - 5));
}
void Empty(const std::filesystem::path& path) { WriteBytes(path, ""); }
void TenBytes(const std::filesystem::path& path) { WriteBytes(path, "0123456789"); }
// A complete vector with no block after it. Even an empty text encrypts to one block of padding,
// so no real save is this short.
void OnlyTheVector(const std::filesystem::path& path) { WriteBytes(path, std::string(16, '\x5a')); }
// The key is the one the fixture's saver derives, so decryption yields the intended plaintext and
// the padding is the only thing wrong.
void BadPadding(const std::filesystem::path& path) {
  // A block whose plaintext ends in a zero byte, encrypted without padding: no PKCS#7 padding
  // ends in 0, so this fails the padding check every time.
  const SecretBytes key = EncryptedSaveFile::DeriveKey(k_DeviceIdentifier);
  const std::string iv(16, '\x11');
  std::vector<unsigned char> block(32, 'x');
  block.back() = 0;
  AesCbcEncryptor encryptor(key.bytes(), std::span(reinterpret_cast<const unsigned char*>(iv.data()), 16));
  std::vector<unsigned char> out;
  encryptor.Update(block, out);  // whole blocks come out at once; the padding block is dropped
  WriteBytes(path, iv + std::string(out.begin(), out.begin() + 32));
}
// The fixed seed gives the same 96 bytes on each run: 16 taken as the vector and 80 as five whole
// blocks. The length is therefore acceptable and the refusal has to come from a later check.
void RandomBytes(const std::filesystem::path& path) {
  std::mt19937 random(7);
  std::string bytes(96, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  WriteBytes(path, bytes);
}
// From here on the files are encrypted correctly, so they pass decryption and fail in the JSON
// parser or in the reading of the fields.
void PlainTextNotJson(const std::filesystem::path& path) { WriteEncryptedText(path, "hello, dragon"); }
void JsonArray(const std::filesystem::path& path) { WriteEncryptedText(path, "[1,2,3]"); }
void WrongFieldType(const std::filesystem::path& path) {
  WriteEncryptedText(path, R"({"currency":"lots","completedLevels":[]})");
}
// The first entry is valid and the second has a number as its id, so the expected message must
// point at index 1, not merely at the list.
void WrongLevelEntry(const std::filesystem::path& path) {
  WriteEncryptedText(path, R"({"currency":5,"completedLevels":[{"id":"1","numberOfStars":2},{"id":3}]})");
}

class UnreadableSave : public EncryptedJsonSaverTest,
                       public ::testing::WithParamInterface<UnreadableFile> {};

// A second bad start keeps the first one's backup too, one age older.
TEST_P(UnreadableSave, ResetsAndKeepsTheBadFileAside) {
  const UnreadableFile& file = GetParam();
  // Occupies the backup name beforehand, so that the reset has to move this file on to save.bad.1
  // rather than overwrite it.
  WriteBytes(m_Directory / "save.bad", "an older bad file");
  file.write(SavePath());
  // Read before LoadOrReset, which puts the defaults at this path. The backup must later match
  // these bytes exactly.
  const std::string badBytes = ReadBytes(SavePath());

  Saver saver = MakeSaver();
  host::LogCapture log;
  StartupLoad<Store> loaded = LoadOrReset(saver);

  EXPECT_FALSE(loaded.writeDefaults) << "the defaults are already written";
  EXPECT_TRUE(loaded.keepUntouched.empty());
  EXPECT_EQ(loaded.data, Store{});
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, host::LogLevel::Warning);
  const std::string& line = log.lines()[0].text;
  // Searching backwards from position 0 can match only at the start, so this checks how the line
  // begins.
  EXPECT_EQ(line.rfind("Failed to load data, resetting", 0), 0u) << line;
  EXPECT_NE(line.find(file.reason), std::string::npos) << line;
  EXPECT_NE(line.find((m_Directory / "save.bad").string()), std::string::npos) << line;
  EXPECT_EQ(line.find(k_DeviceIdentifier), std::string::npos) << line;
  EXPECT_EQ(line.find("last read"), std::string::npos) << "never quotes the decrypted text: " << line;
  EXPECT_EQ(ReadBytes(m_Directory / "save.bad"), badBytes);
  EXPECT_EQ(ReadBytes(m_Directory / "save.bad.1"), "an older bad file");
  EXPECT_EQ(Testing::FileNames(m_Directory.path()), (std::vector<std::string>{"save", "save.bad", "save.bad.1"}));

  // Loads from disk again to show that LoadOrReset itself wrote defaults that can be read, as
  // writeDefaults being false promises.
  Store reloaded;
  ASSERT_TRUE(saver.Load(reloaded));
  EXPECT_EQ(reloaded, Store{});
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnreadableSave,
    ::testing::Values(
        // Under the wrong key the padding usually fails, but about once in 256 saves it happens to
        // look right and the garbage fails as JSON instead: either way the file is named.
        UnreadableFile{"SavedOnAnotherDevice", &SavedOnAnotherDevice, "/save:"},
        UnreadableFile{"LastBlockCutOff", &LastBlockCutOff, "/save:"},
        UnreadableFile{"PartOfABlockCutOff", &PartOfABlockCutOff, "cut off"},
        UnreadableFile{"Empty", &Empty, "0 bytes long"},
        UnreadableFile{"TenBytes", &TenBytes, "10 bytes long"},
        UnreadableFile{"OnlyTheVector", &OnlyTheVector, "no encrypted data"},
        UnreadableFile{"BadPadding", &BadPadding, "padding is wrong"},
        UnreadableFile{"RandomBytes", &RandomBytes, "/save:"},
        UnreadableFile{"PlainTextNotJson", &PlainTextNotJson, "not JSON"},
        UnreadableFile{"JsonArray", &JsonArray, "expected an object, found array"},
        UnreadableFile{"WrongFieldType", &WrongFieldType,
                       "field \"currency\": expected a whole number, found string"},
        UnreadableFile{"WrongLevelEntry", &WrongLevelEntry,
                       "field \"completedLevels[1]\": field \"id\": expected a string, found number"}),
    [](const auto& info) { return std::string(info.param.name); });

// A save that fails at any step throws, leaves the previous file as it was and no temporary file.
struct FailingStep {
  std::string_view name;
  FileSystemCalls calls;
  std::string_view reason;
};

// A null argument keeps the default call, so each table row breaks a single step while the rest of
// the save runs for real. The parameters are function pointers, so only lambdas without captures
// fit.
FileSystemCalls WithCalls(ssize_t (*write)(int, const void*, std::size_t), int (*fsync)(int),
                          int (*rename)(const char*, const char*)) {
  FileSystemCalls calls;
  if (write) calls.write = write;
  if (fsync) calls.fsync = fsync;
  if (rename) calls.rename = rename;
  return calls;
}

class FailedSave : public EncryptedJsonSaverTest, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(FailedSave, KeepsThePreviousSave) {
  // This save uses the default calls, so there is a good previous file for the failing saver to
  // leave alone.
  MakeSaver().Save(Testing::SampleStore());
  const std::string previous = ReadBytes(SavePath());

  Store changed = Testing::SampleStore();
  changed.currency = 1;
  Saver failing = MakeSaver(GetParam().calls);
  try {
    // If Save returns normally, FAIL ends the test here. An exception other than SaveFileError is
    // not caught below and fails the test too.
    failing.Save(changed);
    FAIL() << "the save should have failed";
  } catch (const SaveFileError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().reason), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("previous file is unchanged"), std::string::npos);
  }

  EXPECT_EQ(ReadBytes(SavePath()), previous);
  EXPECT_EQ(Testing::FileNames(m_Directory.path()), std::vector<std::string>{"save"}) << "no temporary file is left";
  Store loaded;
  ASSERT_TRUE(MakeSaver().Load(loaded));
  EXPECT_EQ(loaded, Testing::SampleStore());
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailedSave,
    ::testing::Values(
        FailingStep{"RenameFails",
                    WithCalls(nullptr, nullptr,
                              [](const char*, const char*) { errno = EACCES; return -1; }),
                    "could not replace the previous file"},
        FailingStep{"DiskFull",
                    WithCalls([](int, const void*, std::size_t) -> ssize_t { errno = ENOSPC; return -1; },
                              nullptr, nullptr),
                    "No space left on device"},
        FailingStep{"DiskFullHalfway",
                    WithCalls([](int fd, const void* data, std::size_t size) -> ssize_t {
                                // The vector goes through, the ciphertext does not.
                                if (size == 16) return FileSystemCalls::DefaultWrite(fd, data, size);
                                // The expected message is the system's text for errno, so it must
                                // be set before returning -1. The sample's JSON is well over 100
                                // characters, so its ciphertext cannot be mistaken for the 16-byte
                                // vector.
                                errno = ENOSPC;
                                return -1;
                              },
                              nullptr, nullptr),
                    "No space left on device"},
        FailingStep{"FlushFails",
                    WithCalls(nullptr, [](int) { errno = EIO; return -1; }, nullptr),
                    "could not be flushed"}),
    [](const auto& info) { return std::string(info.param.name); });

// With link failing, no backup can be made, so the bad file must not be replaced by defaults. The
// caller still gets a default store, but keepUntouched now carries the reason, and the log line is
// an error instead of a warning.
TEST_F(EncryptedJsonSaverTest, ABadFileThatCannotBeKeptIsLeftInPlace) {
  WriteBytes(SavePath(), "garbage garbage garbage");
  FileSystemCalls calls;
  calls.link = [](const char*, const char*) { errno = EIO; return -1; };
  Saver saver = MakeSaver(calls);
  host::LogCapture log;
  StartupLoad<Store> loaded = LoadOrReset(saver);
  EXPECT_FALSE(loaded.writeDefaults);
  EXPECT_NE(loaded.keepUntouched.find("left untouched until the save is reset"), std::string::npos)
      << loaded.keepUntouched;
  EXPECT_EQ(loaded.data, Store{});
  ASSERT_EQ(log.texts(host::LogLevel::Error).size(), 1u);
  const std::string line = log.texts(host::LogLevel::Error)[0];
  EXPECT_EQ(line.rfind("Failed to load data, resetting", 0), 0u) << line;
  EXPECT_NE(line.find("Input/output error"), std::string::npos) << line;
  EXPECT_EQ(ReadBytes(SavePath()), "garbage garbage garbage");
  EXPECT_EQ(Testing::FileNames(m_Directory.path()), (std::vector<std::string>{"save"}));
}

// Without permission to write, LoadOrReset neither makes a backup nor writes defaults. As with a
// failed backup, a non-empty keepUntouched tells the caller that the bad file is still in place.
TEST_F(EncryptedJsonSaverTest, ACallerThatMayNotWriteTouchesNoFile) {
  WriteBytes(SavePath(), "garbage garbage garbage");
  Saver saver = MakeSaver();
  host::LogCapture log;
  StartupLoad<Store> loaded = LoadOrReset(saver, /*mayWrite=*/false);
  EXPECT_EQ(loaded.data, Store{});
  EXPECT_FALSE(loaded.keepUntouched.empty());
  EXPECT_EQ(Testing::FileNames(m_Directory.path()), (std::vector<std::string>{"save"}));
}

// Names planted in the data directory by someone else are never followed: a link at the old
// temporary name or at the save itself is replaced, its target left alone.
TEST_F(EncryptedJsonSaverTest, SavingNeverWritesThroughAPlantedLink) {
  const std::filesystem::path victim = m_Directory / "victim";
  WriteBytes(victim, "someone else's file");
  std::filesystem::create_symlink(victim, m_Directory / "save.tmp");
  std::filesystem::create_symlink(victim, SavePath());

  Saver saver = MakeSaver();
  saver.Save(Testing::SampleStore());
  EXPECT_EQ(ReadBytes(victim), "someone else's file");
  // symlink_status looks at the name itself; status would follow a link and report the victim's
  // type, hiding a link that was still there.
  EXPECT_EQ(std::filesystem::symlink_status(SavePath()).type(), std::filesystem::file_type::regular);
  // The new file must have exactly mode 0600, readable and writable by its owner alone.
  EXPECT_EQ(std::filesystem::status(SavePath()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  Store loaded;
  ASSERT_TRUE(saver.Load(loaded));
  EXPECT_EQ(loaded, Testing::SampleStore());
}

// A save that is not a regular file is refused at once at start-up and kept aside as it is.
struct SpecialFile {
  std::string_view name;
  void (*make)(const std::filesystem::path& save);
  std::string_view reason;
  // Type of save.bad itself, without following links. For a link this differs from the reason,
  // which describes the target: a character device is reported, yet a symlink is kept.
  std::filesystem::file_type keptAs;
};

class SpecialSaveAtStart : public EncryptedJsonSaverTest, public ::testing::WithParamInterface<SpecialFile> {};

TEST_P(SpecialSaveAtStart, IsResetWithABackup) {
  // The special file must exist before LoadOrReset runs. Simply reading it could hang the test:
  // opening a pipe waits for a writer, and /dev/zero never ends.
  GetParam().make(SavePath());
  Saver saver = MakeSaver();
  host::LogCapture log;
  StartupLoad<Store> loaded = LoadOrReset(saver);
  EXPECT_TRUE(loaded.keepUntouched.empty());
  ASSERT_EQ(log.texts(host::LogLevel::Warning).size(), 1u);
  EXPECT_NE(log.texts(host::LogLevel::Warning)[0].find(GetParam().reason), std::string::npos)
      << log.texts(host::LogLevel::Warning)[0];
  EXPECT_EQ(std::filesystem::symlink_status(m_Directory / "save.bad").type(), GetParam().keptAs);
  Store reloaded;
  // A successful load shows that the special file was moved out of the way and a normal save with
  // the defaults took its place.
  ASSERT_TRUE(saver.Load(reloaded));
  EXPECT_EQ(reloaded, Store{});
}

// The oversized file has 1048576 + 16 bytes, still a multiple of 16, so it is the size limit and
// not the block length that refuses it.
INSTANTIATE_TEST_SUITE_P(
    Table, SpecialSaveAtStart,
    ::testing::Values(
        SpecialFile{"NamedPipe", [](const std::filesystem::path& save) { ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0); },
                    "it is a named pipe, not a regular file", std::filesystem::file_type::fifo},
        SpecialFile{"LinkToAnEndlessDevice",
                    [](const std::filesystem::path& save) { std::filesystem::create_symlink("/dev/zero", save); },
                    "it is a character device, not a regular file", std::filesystem::file_type::symlink},
        SpecialFile{"Directory",
                    [](const std::filesystem::path& save) { std::filesystem::create_directories(save / "inside"); },
                    "it is a directory, not a regular file", std::filesystem::file_type::directory},
        SpecialFile{"TooLarge",
                    [](const std::filesystem::path& save) { WriteBytes(save, std::string(k_MaxSaveFileBytes + 16, 'x')); },
                    "larger than 1048576 bytes, the limit for this file", std::filesystem::file_type::regular}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveText, DecodesFromBytesWithoutAFile) {
  Testing::TempDirectory directory;
  Saver({directory / "save"}, std::string(k_DeviceIdentifier)).Save(Testing::SampleStore());
  // These are the complete file contents, vector included, which is the form Decrypt takes.
  const std::string bytes = ReadBytes(directory / "save");
  const std::string text = EncryptedSaveFile::Decrypt(bytes, k_DeviceIdentifier, "memory");
  EXPECT_EQ(FromJsonText<Store>(text, "memory"), Testing::SampleStore());
  // The surrounding object counts as a level, so 17 arrays make 18 and must be refused. The limit
  // applies even though the key is unknown to Store and its value would be ignored.
  EXPECT_THROW((void)FromJsonText<Store>("{\"a\":" + std::string(17, '[') + std::string(17, ']') + "}", "memory"),
               SaveFileError);
  // One object and 15 arrays make exactly 16 levels, the deepest nesting still accepted.
  EXPECT_NO_THROW((void)FromJsonText<Store>("{\"a\":" + std::string(15, '[') + std::string(15, ']') + "}", "memory"))
      << "16 levels are within the limit";
}

}  // namespace
}  // namespace Core::Data
