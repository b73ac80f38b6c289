/*
 * Turns Bluetooth callbacks into text in the order they arrive, so a test can compare a whole
 * exchange with one vector.
 */
#pragma once
// A Bluetooth handler for tests: one line for each event it is handed.

#include <string>
#include <vector>

#include "platform/host_bridge.h"

class RecordingBlueToothHandler : public ZVBlueToothHandler {
 public:
  std::vector<std::string> events;

  void blueToothOpenCancelled(int reason) override {
    events.push_back("cancelled " + std::to_string(reason));
  }
  void blueToothClosed(int reason) override {
    events.push_back("closed " + std::to_string(reason));
  }
  void blueToothConnected(int device) override {
    events.push_back("connected " + std::to_string(device));
  }
  void blueToothMessage(const void* bytes, int length) override {
    // The length decides where the message ends, so a payload needs no terminator and may contain
    // zero bytes.
    events.push_back("message " +
                     std::string(static_cast<const char*>(bytes), static_cast<size_t>(length)));
  }
};
