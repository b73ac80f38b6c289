#pragma once
// What the desktop program runs. The host creates the application once its window (or
// offscreen device) and the engine's backend are ready, then calls its launch.

#include <memory>
#include <string>

#include "engine/application.h"
#include "host_options.h"

std::unique_ptr<engine::Application> createApplication(const HostOptions& options);

// The script a headless run plays when none is given: a few screenshots over a few seconds,
// then quit.
std::string defaultHeadlessScript(const HostOptions& options);

// Empty when `folder` holds the game's files (at least one of its layouts, language files or
// its background picture); otherwise one line that says what is wrong with the folder.
std::string resourceFolderProblem(const std::string& folder);
