#pragma once
// A headless engine with a running scene for UI tests: null devices, a chosen frame (which
// sets the device class through the test host), design size and content scale factor, a
// scratch folder on the search path for pictures and layouts, and layout diagnostics captured.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backends/null/null_backend.h"
#include "engine/diagnostics.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "platform/testing/test_host_services.h"
#include "ui/layout/layout_files.h"

class UiTest : public ::testing::Test {
 protected:
  // frame: pixels (device class); design: points; scale: content scale factor.
  void startEngine(engine::Size frame, engine::Size design, float scale) {
    backend_ = &engine::installNullBackend(frame);
    host_.setFrameSize(frame.width, frame.height);
    director().setDesignResolutionSize(design.width, design.height,
                                       engine::ResolutionPolicy::kShowAll);
    director().setContentScaleFactor(scale);
    engine::setDiagnosticSink([this](const std::string& line) { diagnostics_.push_back(line); });
    ui::setLayoutDiagnosticSink([this](const std::string& line) { diagnostics_.push_back(line); });
    folder_ = (std::filesystem::temp_directory_path() /
               ("lumerath-ui-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
    std::filesystem::create_directories(folder_);
    engine::FileUtils::instance().setSearchPaths({folder_ + "/"});
    scene_ = engine::Scene::create();
    director().runWithScene(scene_.get());
    director().mainLoop(0);
  }
  void SetUp() override { startEngine({320, 480}, {320, 480}, 1); }
  void TearDown() override {
    director().end();
    engine::setDiagnosticSink({});
    ui::setLayoutDiagnosticSink({});
    engine::FileUtils::instance().setSearchPaths({""});
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  engine::Director& director() { return engine::Director::instance(); }
  engine::Scene& scene() { return *scene_; }
  engine::NullBackend& backend() { return *backend_; }
  platform::TestHostServices& host() { return host_; }
  void tick(float dt, int times = 1) {
    for (int i = 0; i < times; ++i) director().mainLoop(dt);
  }

  void writeFile(const std::string& name, const std::string& content) {
    std::FILE* f = std::fopen((folder_ + "/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
  }
  // A PNG header of the given size: all the null decoder reads.
  void writePng(const std::string& name, uint32_t width, uint32_t height) {
    std::string bytes = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {width, height}) {
      for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<char>((v >> shift) & 0xff));
      }
    }
    bytes += std::string(5, '\0');
    writeFile(name, bytes);
  }

  std::vector<std::string> diagnostics_;

 private:
  platform::TestHostServices host_;
  engine::NullBackend* backend_ = nullptr;
  engine::RefPtr<engine::Scene> scene_;
  std::string folder_;
};
