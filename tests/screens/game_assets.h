#pragma once
// Points the engine at the game's own asset folder and tells the test host that its layout
// variants exist, so each screen size reads the layout made for it ("-hd", "-5hd", "-ipad")
// as the desktop host does.

#include <filesystem>
#include <string>

#include "engine/file_utils.h"
#include "platform/testing/test_host_services.h"

inline void useGameAssets(platform::TestHostServices& host) {
  const std::string assets = std::string(LUMERATH_SOURCE_DIR) + "/assets/";
  engine::FileUtils::instance().setSearchPaths({assets});
  for (const auto& entry : std::filesystem::directory_iterator(assets)) {
    if (entry.path().extension() == ".zvui") host.addExistingFile(entry.path().string());
  }
}
