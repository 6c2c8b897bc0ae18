/*
 * Tests the player preferences: values that survive a save and a reload, and what becomes of a
 * file that is partly wrong or can't be read at all. PlayerPrefs is one store shared by the whole
 * process, and Load points it at a file and replaces what it held, so the tests load again to see
 * what really reached the disk. A wrong value costs only itself and a warning; an unreadable file
 * is moved to prefs.json.bad with an error and the store starts empty. The last test parses text
 * directly, with no file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/core/log.h"
#include "host/prefs/player_prefs.h"
#include "host/prefs/prefs_file.h"

namespace {

// Gives each test an empty folder of its own and records the log from the start. The folder is
// cleared first as well as last, so remains of a run that was cut short do no harm.
class PrefsTest : public ::testing::Test {
 protected:
  PrefsTest() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~PrefsTest() override {
    host::PlayerPrefs::Load(dir / "gone.json");  // nothing left to save at exit
    std::filesystem::remove_all(dir);
  }
  // Reads in binary so the copy kept aside can be compared byte for byte with what was written.
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::string DirectoryName() {
    // The process id and the test name keep tests that run at the same time in separate processes
    // out of each other's folders.
    std::string name = "drakeward-prefs-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');  // parameterised tests are named "Test/Case"
    return name;
  }
  // Must stay ahead of file, which is built from it; members are initialised in the order they are
  // declared.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / DirectoryName();
  std::filesystem::path file = dir / "prefs.json";
  host::LogCapture log;
};

TEST_F(PrefsTest, ValuesSurviveASaveAndReload) {
  host::PlayerPrefs::Load(file);
  host::PlayerPrefs::SetInt("level", 3);
  host::PlayerPrefs::SetFloat("volume", 0.25f);
  host::PlayerPrefs::SetString("dragon", "Kestrane");
  host::PlayerPrefs::SetInt("gone", 1);
  host::PlayerPrefs::DeleteKey("gone");
  ASSERT_TRUE(host::PlayerPrefs::Save());

  // Loading the same path again drops the values in memory, so the checks below see what Save
  // wrote.
  host::PlayerPrefs::Load(file);
  EXPECT_EQ(host::PlayerPrefs::GetInt("level"), 3);
  EXPECT_FLOAT_EQ(host::PlayerPrefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(host::PlayerPrefs::GetString("dragon"), "Kestrane");
  EXPECT_FALSE(host::PlayerPrefs::HasKey("gone"));
  EXPECT_EQ(host::PlayerPrefs::GetInt("missing", 7), 7);
  // "level" is stored as an int, so asking for a string gives the fallback instead of a converted
  // 3.
  EXPECT_EQ(host::PlayerPrefs::GetString("level", "other type"), "other type");
}

TEST_F(PrefsTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  // Cut off before its two closing braces, as a write that broke off midway would leave it.
  std::ofstream(file) << "{\"int\": {\"level\": 3";
  host::PlayerPrefs::Load(file);
  EXPECT_FALSE(host::PlayerPrefs::HasKey("level"));
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json.bad"));
  EXPECT_TRUE(log.Contains("prefs.json.bad")) << "the log says where the old file went";
  // The damaged file has been moved away, so its path is free and the store must be able to save
  // there again.
  host::PlayerPrefs::SetInt("level", 1);
  ASSERT_TRUE(host::PlayerPrefs::Save());
  host::PlayerPrefs::Load(file);
  EXPECT_EQ(host::PlayerPrefs::GetInt("level"), 1);
}

// One wrong value loses only itself: the rest of the file is kept, and the file as it was too.
struct WrongValue {
  // Views are enough here because the table fills them from string literals, which last for the
  // whole run.
  std::string_view name;
  std::string_view json;  // the file, holding "kept": 7 and one bad value under "bad"
  std::string_view warning;
};

class PrefsRecovery : public PrefsTest, public ::testing::WithParamInterface<WrongValue> {};

// The sound values in the int and float sections must survive next to the bad one. The first of
// the two warnings has to name the file and the fault, and no error may be logged, since the load
// as a whole succeeded.
TEST_P(PrefsRecovery, DropsTheWrongValueWithAWarningAndKeepsTheRest) {
  std::ofstream(file) << GetParam().json;
  host::PlayerPrefs::Load(file);
  EXPECT_EQ(host::PlayerPrefs::GetInt("kept"), 7);
  EXPECT_EQ(host::PlayerPrefs::GetFloat("volume"), 0.5f);
  EXPECT_FALSE(host::PlayerPrefs::HasKey("bad"));
  const std::vector<std::string> warnings = log.texts(host::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u) << ::testing::PrintToString(log.texts());
  EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find(GetParam().warning), std::string::npos) << warnings[0];
  EXPECT_EQ(Read(dir / "prefs.json.bad"), GetParam().json) << "the file as it was is kept";
  EXPECT_TRUE(log.texts(host::LogLevel::Error).empty());
  EXPECT_TRUE(host::PlayerPrefs::hasUnsavedChanges()) << "the next save drops the bad value from the file";
}

// Covers a wrong type, a wrong range and a wrong section. 2.9 has a fraction, 1e10 is whole but
// beyond an int, and 1e39 fits a double but not a float, whose largest value is about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Table, PrefsRecovery,
    ::testing::Values(
        WrongValue{"FractionAsInt", R"({"int":{"kept":7,"bad":2.9},"float":{"volume":0.5}})",
                   "the preference 'bad' in the section \"int\" is dropped: '2.9' is not a whole number"},
        WrongValue{"HugeAsInt", R"({"int":{"kept":7,"bad":1e10},"float":{"volume":0.5}})",
                   "'10000000000.0' is not a whole number within the range of an int"},
        WrongValue{"BeyondIntAsInt", R"({"int":{"kept":7,"bad":99999999999},"float":{"volume":0.5}})",
                   "'99999999999' is not a whole number within the range of an int"},
        WrongValue{"BoolAsInt", R"({"int":{"kept":7,"bad":true},"float":{"volume":0.5}})", "'true' is not a whole"},
        WrongValue{"StringAsFloat", R"({"int":{"kept":7},"float":{"volume":0.5,"bad":"loud"}})",
                   "'\"loud\"' is not a number"},
        WrongValue{"BeyondFloat", R"({"int":{"kept":7},"float":{"volume":0.5,"bad":1e39}})",
                   "not a number within the range of a float"},
        WrongValue{"NumberAsString", R"({"int":{"kept":7},"float":{"volume":0.5},"string":{"bad":3}})",
                   "'3' is not a string"},
        WrongValue{"SectionNotAnObject", R"({"int":{"kept":7},"float":{"volume":0.5},"string":[1]})",
                   "the section \"string\" is dropped: expected an object, found array"},
        WrongValue{"UnknownSection", R"({"int":{"kept":7},"float":{"volume":0.5},"bool":{"bad":true}})",
                   "the unknown section 'bool' is dropped"},
        WrongValue{"LongValueIsCut",
                   R"({"int":{"kept":7,"bad":"a very long text that no message should quote as a whole"},"float":{"volume":0.5}})",
                   "'\"a very long text that no message should...' is not a whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, AWholeNumberWithADecimalPointAndAMissingSectionAreFine) {
  std::ofstream(file) << R"({"int":{"level":3.0}})";
  host::PlayerPrefs::Load(file);
  EXPECT_EQ(host::PlayerPrefs::GetInt("level"), 3);
  // The message is evaluated only when the expectation fails, that is when there is a line to
  // show, so taking element 0 of an otherwise empty log does no harm.
  EXPECT_TRUE(log.lines().empty()) << log.texts()[0];
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.bad"));
}

// Files that cannot be read at all: moved aside with a message naming the file and the fault.
struct UnreadablePrefs {
  std::string_view name;
  // Owns its text, unlike WrongValue: the table joins these strings at run time, and a view of
  // such a temporary would dangle.
  std::string text;
  std::string error;
};

class PrefsUnreadable : public PrefsTest, public ::testing::WithParamInterface<UnreadablePrefs> {};

// Exactly one error is expected, and the file must be moved rather than copied: its old path is
// empty and the .bad file holds the same bytes.
TEST_P(PrefsUnreadable, IsMovedAsideAndTheStoreStartsEmpty) {
  std::ofstream(file, std::ios::binary) << GetParam().text;
  host::PlayerPrefs::Load(file);
  EXPECT_FALSE(host::PlayerPrefs::HasKey("level"));
  const std::vector<std::string> errors = log.texts(host::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().error), std::string::npos) << errors[0];
  EXPECT_LT(errors[0].size(), 400u) << "the message quotes a bounded excerpt";
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(Read(dir / "prefs.json.bad"), GetParam().text);
}

// The positions can be counted. In NotJson 19 characters and 500 spaces come before the x, which
// puts it in column 520. In NestedTooDeep the object is level 1 and the first bracket, in column
// 11, is level 2, so the ninth level opens in column 18.
INSTANTIATE_TEST_SUITE_P(
    Table, PrefsUnreadable,
    ::testing::Values(
        UnreadablePrefs{"NotJson", "{\"int\": {\"level\": 3" + std::string(500, ' ') + "x",
                        "the text is not JSON: syntax error at line 1, column 520, at '..." + std::string(20, ' ') + "x'"},
        UnreadablePrefs{"NotAnObject", "[1, 2]", "expected an object with the sections"},
        UnreadablePrefs{"NumberBeyondDouble", R"({"int":{"level":3},"float":{"x":1e309}})", "1e309"},
        UnreadablePrefs{"NestedTooDeep", "{\"string\":" + std::string(20000, '[') + std::string(20000, ']') + "}",
                        "nested deeper than the limit of the preferences (8 levels) at line 1, column 18"},
        UnreadablePrefs{"TooLarge", "{\"string\":{\"x\":\"" + std::string(host::k_MaxPrefsFileBytes, 'a') + "\"}}",
                        "larger than 1048576 bytes, the limit"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, ANamedPipeIsRefusedAtOnceAndMovedAside) {
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  host::PlayerPrefs::Load(file);  // would block for ever if the pipe were opened for reading
  ASSERT_EQ(log.texts(host::LogLevel::Error).size(), 1u);
  EXPECT_NE(log.texts(host::LogLevel::Error)[0].find("it is a named pipe, not a regular file"), std::string::npos);
  // The pipe itself was moved, not read and copied, which leaves the path free for the ordinary
  // file that Save writes next.
  EXPECT_EQ(std::filesystem::status(dir / "prefs.json.bad").type(), std::filesystem::file_type::fifo);
  host::PlayerPrefs::SetInt("level", 2);
  ASSERT_TRUE(host::PlayerPrefs::Save());
  host::PlayerPrefs::Load(file);
  EXPECT_EQ(host::PlayerPrefs::GetInt("level"), 2);
}

// The child changes a value and never calls Save, so the parent can find it only if leaving the
// process saves it.
TEST_F(PrefsTest, ChangesAreSavedWhenTheProcessExitsCleanly) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    host::PlayerPrefs::Load(file);
    host::PlayerPrefs::SetInt("LevelNumber", 4);
    // std::exit runs the exit handlers and static destructors but doesn't unwind the stack. The
    // fixture's destructor therefore doesn't run in the child, and the folder is still there for
    // the parent.
    std::exit(0);
  }
  int status = 0;
  // Waits for the child to end before loading, or the file might not be written yet.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  host::PlayerPrefs::Load(file);
  EXPECT_EQ(host::PlayerPrefs::GetInt("LevelNumber"), 4);
}

// The 2 in the float section has to come back as 2.0f: the section decides the type, not the way
// the number is written. Writing the values out and parsing them again must give an equal map.
TEST(PrefsText, LoadsFromTextWithoutAFile) {
  const host::PrefsParseResult parsed =
      host::ParsePrefsText(R"({"int":{"a":1},"float":{"b":2},"string":{"c":"x"}})", "test");
  EXPECT_TRUE(parsed.fatal.empty());
  EXPECT_TRUE(parsed.warnings.empty());
  EXPECT_EQ(parsed.values.at("a"), host::PrefsValue(1));
  EXPECT_EQ(parsed.values.at("b"), host::PrefsValue(2.0f));
  EXPECT_EQ(parsed.values.at("c"), host::PrefsValue(std::string("x")));
  EXPECT_EQ(host::ParsePrefsText(host::WritePrefsText(parsed.values), "again").values, parsed.values);
}

}  // namespace
