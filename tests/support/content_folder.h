#pragma once
// An engine whose content root is a fresh folder of the test's own, with helpers to write content
// files into it and load them the way the game does.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/content/content_store.h"
#include "host/core/errors.h"
#include "support/engine_fixture.h"

namespace testing_support {

class ContentFolderTest : public EngineTest {
 protected:
  ContentFolderTest() {
    std::filesystem::remove_all(m_Root);
    std::filesystem::create_directories(m_Root);
    host::Content::SetRoot(m_Root);
  }
  ~ContentFolderTest() override {
    host::Content::SetRoot({});
    std::filesystem::remove_all(m_Root);
  }

  const std::filesystem::path& root() const { return m_Root; }
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((m_Root / path).parent_path());
    std::ofstream(m_Root / path, std::ios::binary) << text;
  }
  // Loads "scenes/X.json" as a scene, other paths as a template or an asset; the message or "".
  std::string Load(const std::string& path) {
    try {
      host::ContentStore& store = host::ContentStore::Current();
      if (path.rfind("scenes/", 0) == 0) store.StageScene(std::filesystem::path(path).stem().string());
      else if (path.rfind("templates/", 0) == 0) store.LoadTemplate(path);
      else store.LoadAsset(path);
    } catch (const host::ContentError& error) {
      return error.what();
    }
    return "";
  }

 private:
  static std::filesystem::path FolderOfThisTest() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '_';  // parameterised tests are named "Test/Case"
    return std::filesystem::temp_directory_path() / ("drakeward-content-" + std::to_string(::getpid()) + "-" + name);
  }

  std::filesystem::path m_Root = FolderOfThisTest();
};

}  // namespace testing_support
