#pragma once
// A headless engine with a running scene for engine tests: null devices, a 320 x 480 frame
// and design size, diagnostics captured instead of printed.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backends/null/null_backend.h"
#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = &engine::installNullBackend({320, 480});
    engine::setDiagnosticSink([this](const std::string& line) { diagnostics_.push_back(line); });
    scene_ = engine::Scene::create();
    director().runWithScene(scene_.get());
    director().mainLoop(0);  // the scene enters
    diagnostics_.clear();
  }
  void TearDown() override {
    director().end();
    engine::setDiagnosticSink({});
    if (!tempDir_.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(tempDir_, ec);
      engine::FileUtils::instance().setSearchPaths({""});
    }
  }

  engine::Director& director() { return engine::Director::instance(); }
  engine::Scene& scene() { return *scene_; }
  engine::NullBackend& backend() { return *backend_; }
  void tick(float dt, int times = 1) {
    for (int i = 0; i < times; ++i) director().mainLoop(dt);
  }

  // A scratch folder on the resource search path, removed after the test.
  const std::string& tempDir() {
    if (tempDir_.empty()) {
      tempDir_ = (std::filesystem::temp_directory_path() /
                  ("lumerath-engine-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                     .string();
      std::filesystem::create_directories(tempDir_);
      engine::FileUtils::instance().setSearchPaths({tempDir_});
    }
    return tempDir_;
  }
  void writeFile(const std::string& name, const std::string& content) {
    std::FILE* f = std::fopen((tempDir() + "/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
  }
  // A PNG header of the given size: all the null decoder reads.
  void writePng(const std::string& name, uint32_t width, uint32_t height) {
    std::string bytes = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {width, height})
      for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>((v >> shift) & 0xff));
    bytes += std::string(5, '\0');
    writeFile(name, bytes);
  }

  std::vector<std::string> diagnostics_;

 private:
  engine::NullBackend* backend_ = nullptr;
  engine::RefPtr<engine::Scene> scene_;
  std::string tempDir_;
};
