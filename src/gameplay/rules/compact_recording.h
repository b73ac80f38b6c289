#pragma once
// A recording in the compact form that travels with the score report: binary, zlib-compressed
// and written as base64 text so that it fits a JSON string. It holds the rules' version, the
// seed, the items in their order, the board's geometry, every tick's dt in whole milliseconds,
// every input with its tick (taps at whole points) and the end score and board hash. A typical
// round takes well under a kilobyte.

#include <string>

#include "gameplay/rules/round_recording.h"

// The largest compact text a reader takes, and the most ticks and inputs a recording may hold:
// a minute's round at 60 ticks a second is about 4,000 ticks, paused time adds to that.
constexpr size_t kCompactRecordingMaxText = 48 * 1024;
constexpr long kCompactRecordingMaxTicks = 200000;
constexpr size_t kCompactRecordingMaxInputs = 20000;

// A tick's dt as the game gives it to the rules: whole milliseconds, so the compact form keeps
// it exactly.
float dtOfMilliseconds(int milliseconds);

// False (with a reason) when the recording cannot be put in the compact form unchanged: a dt
// that is not a whole number of milliseconds (up to 65,535), a tap off whole points, or more
// ticks or inputs than a reader takes.
bool encodeCompactRecording(const RoundRecording& recording, std::string& text, std::string& error);
// False with a one-line reason for text that is not a compact recording of this rules version
// within the bounds above; `out` is then left as it was.
bool decodeCompactRecording(const std::string& text, RoundRecording& out, std::string& error);
