#pragma once
// Files and temporary folders for the core tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace pw::test {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// A fresh temporary folder for each test, removed afterwards. appDir_ is the same folder with the
// trailing separator the program's folder has ('/', on Windows '\\').
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // create_directory reports whether it made the folder, so a name taken meanwhile is skipped.
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100 && dir_.empty(); ++attempt) {
      const fs::path candidate = fs::temp_directory_path() / ("pw-test-" + std::to_string(random()));
      if (fs::create_directory(candidate)) dir_ = candidate;
    }
    ASSERT_FALSE(dir_.empty());
    appDir_ = (dir_ / "").string();  // the system's separator at the end
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  std::string appDir_;
};

}  // namespace pw::test
