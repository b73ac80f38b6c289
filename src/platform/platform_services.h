#pragma once
// The platform functions the game calls: device class, time, directories, screen-size
// conversions, files, notifications and the host's other services. They reach the installed
// HostServices (host_services.h). Main thread only.

#include <string>

#include "engine/geometry.h"

// --- Device class -------------------------------------------------------------------------
namespace platform {
// The device class of a frame of this size (either orientation): the short/long ratio nearest
// 2/3 gives 1 when the short side is above 400, else 0; nearest 0.6 gives 2; nearest 0.75 gives
// 4 when the short side is above 1400, else 3. Ties go to the earlier of 2/3, 0.6, 0.75. A frame
// without area gives 0.
int deviceTypeForFrameSize(float width, float height);
}  // namespace platform

// The device class of the host's window (see platform::deviceTypeForFrameSize).
int GetCurrentDeviceType();
int PlatformGetCurrentDeviceType();

// A height designed for a 768-unit tall tablet screen, scaled to this window's shorter side.
float PlatformConverIpadHeightToCurrentHeight(float height);
// A width designed for a 1024-unit wide tablet screen, scaled to this window's longer side.
float PlatformConverIpadWidthToCurrentWidth(float width);

namespace engine {
class Node;
}
// The point at fractions (xFraction, yFraction) of the node's content size, in its own space:
// (0.5, 0.5) is its centre. A null node gives (0, 0).
engine::Vec2 ConverSpriteRatePosToTurePos(const engine::Node* sprite, float xFraction,
                                          float yFraction);

// --- Time ---------------------------------------------------------------------------------
// Wall-clock seconds since the Unix epoch (with microseconds). Not for timing play: play takes
// its time from the tick's dt.
double GetCurrentSystemTime();
// Seconds from now until a local time of day some days ahead, given as "DDD:HH:MM" (days, hour,
// minute). Whole days are added while the result is negative. Any other form gives 0.
int GC_GetRegularDelayTime(const std::string& dayHourMinute);

// --- Files --------------------------------------------------------------------------------
// The app's writable directory, ending in '/', so file names are appended directly. The
// document and the temporary directory are the same directory.
std::string GetDocumentDiretory();
std::string GetTempDiretory();
std::string PlatformGetDocumentDiretory();
std::string PlatformGetTempDiretory();
// Whether the host's file access finds the file; null gives false.
bool IsLocalFileExist(const char* path);

// --- Host information ---------------------------------------------------------------------
int PlatformGetSystemLanguageType();  // 0 or 1 Chinese, 2 English
int PlatformGetCurSystemLanguageType();
int PlatformGetPhoneCarrier();  // the carrier code the login sends
int PlatformGetThePhoneCarrier();
int PlatformGetPlatformType();  // always 0

// --- Host services ------------------------------------------------------------------------
// Schedules a local notification when both texts are given; delays in seconds.
void PlatformLocalPushInfo(const char* message, const char* title, unsigned int delaySeconds,
                           unsigned int repeatSeconds, bool repeating);
void PlatformLocalPushInfomation(const char* message, const char* title, unsigned int delaySeconds,
                                 unsigned int repeatSeconds, bool repeating);
// Cancels every pending local notification.
void PlatformStopAllLocationPush();
void PlatformStopAllLocalPush();

void GC_OpenWebUrl(const char* url);  // null does nothing
void PlatformVisitWebUrl(const char* url);
void PlatformChangeAlawyLighting(bool lit);
void PlatformScreenAlawysLighting(bool lit);
void ShowSharePlatform();
void PlatformShowSharePlatform();
void GC_showPhotoAction();
void StartToClipImagePhoto();
void GC_SetJPushAlias(const char* alias);  // null does nothing
void PlatformSetJpushAlias(const char* alias);

// Nothing to do on this platform; kept so callers need not know.
void PlatformSetAccelerometerInterval(float seconds);
void PlatformSetMultipleTouchEnabled(bool enabled);
