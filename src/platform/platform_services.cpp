/*
 * Answers the game's platform questions from the installed host services, and does the small
 * calculations that go with them. Screen functions read the frame size on each call and work on
 * its longer and shorter side, so orientation does not matter. Most of the remaining functions are
 * thin: alternative names forward to one another until one reaches hostServices(), SimpleEMailSend
 * or a function ending in JNI. Nothing is cached here.
 */
#include "platform/platform_services.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"
#include "platform/host_bridge.h"
#include "platform/host_services.h"
#include "platform/simple_email_send.h"

namespace platform {

int deviceTypeForFrameSize(float width, float height) {
  const float longSide = std::max(width, height);
  const float shortSide = std::min(width, height);
  // Written as a negation so that a NaN short side is refused too; it also protects the division
  // below.
  if (!(shortSide > 0)) return 0;
  const float ratio = shortSide / longSide;

  // The order is part of the result: the index picks the case in the switch, and ties go to the
  // earlier entry. A 1920x1080 frame has ratio 0.5625, nearest to 0.6, so it gets 2.
  constexpr float kReferences[] = {2.0f / 3.0f, 0.6f, 0.75f};
  int nearest = 0;
  // Larger than any possible difference, as the ratio lies between 0 and 1.
  float best = 100;
  for (int i = 0; i < 3; ++i) {
    const float difference = std::fabs(ratio - kReferences[i]);
    if (difference < best) {  // strictly smaller: a tie keeps the earlier reference
      best = difference;
      nearest = i;
    }
  }
  switch (nearest) {
    case 0:
      // 480x320 gives 0 and 960x640 gives 1.
      return shortSide > 400 ? 1 : 0;
    case 1:
      return 2;
    default:
      // 1024x768 gives 3 and 2048x1536 gives 4.
      return shortSide > 1400 ? 4 : 3;
  }
}

}  // namespace platform

namespace {

// Asked anew each time, so a changed window size takes effect at the next call.
engine::Size frame() { return platform::hostServices().frameSize(); }

// The caller must make sure that from + count stays within the text.
bool isDigits(const std::string& text, size_t from, size_t count) {
  for (size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

// Expects digits already checked by isDigits; at most three are passed, so the int cannot
// overflow.
int digitsValue(const std::string& text, size_t from, size_t count) {
  int value = 0;
  for (size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

}  // namespace

int GetCurrentDeviceType() {
  const engine::Size size = frame();
  return platform::deviceTypeForFrameSize(size.width, size.height);
}

int PlatformGetCurrentDeviceType() { return GetCurrentDeviceType(); }

float PlatformConverIpadHeightToCurrentHeight(float height) {
  const engine::Size size = frame();
  // On a 1920x1080 frame a height of 384 becomes 384 / 768 * 1080 = 540.
  return height / 768.0f * std::min(size.width, size.height);
}

float PlatformConverIpadWidthToCurrentWidth(float width) {
  const engine::Size size = frame();
  // On the same frame a width of 512 becomes 512 / 1024 * 1920 = 960.
  return width / 1024.0f * std::max(size.width, size.height);
}

engine::Vec2 ConverSpriteRatePosToTurePos(const engine::Node* sprite, float xFraction,
                                          float yFraction) {
  if (!sprite) return {0.0f, 0.0f};
  const engine::Size size = sprite->getContentSize();
  return {xFraction * size.width, yFraction * size.height};
}

double GetCurrentSystemTime() { return platform::hostServices().wallClockSeconds(); }

int GC_GetRegularDelayTime(const std::string& dayHourMinute) {
  const std::string& t = dayHourMinute;
  // The size test comes first, so the fixed positions after it exist. Only digits and colons are
  // checked, not ranges: hour 24 simply counts as 24 * 3600 seconds.
  if (t.size() != 9 || t[3] != ':' || t[6] != ':' || !isDigits(t, 0, 3) || !isDigits(t, 4, 2) ||
      !isDigits(t, 7, 2)) {
    return 0;
  }
  const int days = digitsValue(t, 0, 3);
  const int hour = digitsValue(t, 4, 2);
  const int minute = digitsValue(t, 7, 2);
  // "000:08:30" asked at 10:00 gives 30600 - 36000 = -5400, and one added day makes it 81000. A
  // time equal to now gives 0, the same value as a malformed text.
  int delay =
      days * 86400 + hour * 3600 + minute * 60 - platform::hostServices().localSecondsOfDay();
  while (delay < 0) delay += 86400;
  return delay;
}

std::string GetDocumentDiretory() {
  std::string directory = platform::hostServices().writableDirectory();
  // An empty answer stays empty, since a lone '/' would name the root directory.
  if (!directory.empty() && directory.back() != '/') directory.push_back('/');
  return directory;
}

std::string GetTempDiretory() { return GetDocumentDiretory(); }
std::string PlatformGetDocumentDiretory() { return GetDocumentDiretory(); }
std::string PlatformGetTempDiretory() { return GetTempDiretory(); }

bool IsLocalFileExist(const char* path) {
  // The null test must come first; fileExists is not called without a path.
  return path && platform::hostServices().fileExists(path);
}

int PlatformGetSystemLanguageType() { return GetAndroidLanguageJNI(); }
int PlatformGetCurSystemLanguageType() { return PlatformGetSystemLanguageType(); }
int PlatformGetPhoneCarrier() { return GetAndroidPhoneProviderJNI(); }
int PlatformGetThePhoneCarrier() { return PlatformGetPhoneCarrier(); }
int PlatformGetPlatformType() { return 0; }

void PlatformLocalPushInfomation(const char* message, const char* title, unsigned int delaySeconds,
                                 unsigned int repeatSeconds, bool repeating) {
  if (!message || !title) return;
  // The order changes here: this function takes the message first, the JNI function the title.
  StartToAddLocalPushJNI(title, message, delaySeconds, repeatSeconds, repeating);
}

void PlatformLocalPushInfo(const char* message, const char* title, unsigned int delaySeconds,
                           unsigned int repeatSeconds, bool repeating) {
  PlatformLocalPushInfomation(message, title, delaySeconds, repeatSeconds, repeating);
}

void PlatformStopAllLocalPush() { StopAllLocalPushJNI(); }
void PlatformStopAllLocationPush() { PlatformStopAllLocalPush(); }

void PlatformVisitWebUrl(const char* url) {
  // Web pages open through the mail object, which also handles the screen-light setting below.
  if (url) SimpleEMailSend::sharedEMail()->openURL(url);
}

void GC_OpenWebUrl(const char* url) { PlatformVisitWebUrl(url); }

void PlatformScreenAlawysLighting(bool lit) {
  SimpleEMailSend::sharedEMail()->openDeviceScreenAlwaysLight(lit);
}

void PlatformChangeAlawyLighting(bool lit) { PlatformScreenAlawysLighting(lit); }
// From here on the aliases forward in one direction, down to a single JNI function per service; a
// change made there reaches every name.
void PlatformShowSharePlatform() { StartToShowUMengSharedJNI(); }
void ShowSharePlatform() { PlatformShowSharePlatform(); }
void StartToClipImagePhoto() { showPhotoActionJNI(); }
void GC_showPhotoAction() { StartToClipImagePhoto(); }
void PlatformSetJpushAlias(const char* alias) { SetJpushAliasNameJNI(alias); }
void GC_SetJPushAlias(const char* alias) { PlatformSetJpushAlias(alias); }

void PlatformSetAccelerometerInterval(float) {}
void PlatformSetMultipleTouchEnabled(bool) {}
