/*
 * Passes a photo from the host on to the game server: the bytes go into a temporary file, and the
 * request then names that file's path, the account and the session token. An empty photo or a
 * failed write ends the run before a request is built.
 */
#include "logic/photo_upload.h"

#include <fstream>
#include <string>

#include "data/local_user.h"
#include "data/mutable_data.h"
#include "engine/diagnostics.h"
#include "logic/share_controller.h"
#include "net/net_requests.h"
#include "platform/platform_services.h"

namespace {
constexpr const char* kPhotoFileName = "headTmp.jpg";
constexpr int kPhotoUploadCommand = 9001;
}  // namespace

void GC_uploadPhoto(const void* bytes, long long size) {
  if (!bytes || size <= 0) return;
  const std::string path = GetTempDiretory() + kPhotoFileName;
  {
    // The stream has a block of its own, so the file is flushed and closed before the request
    // naming it goes out.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
      engine::diagnostic(path + ": cannot be written, the photo is not uploaded");
      return;
    }
    file.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    if (!file) {
      engine::diagnostic(path + ": writing failed, the photo is not uploaded");
      return;
    }
  }
  const UserInfo* user = DataLocalUser::sharedUserData()->getUserInfo();
  ZVMutableData record;
  // The record lives on this stack frame and stays this function's own; it ends with the call.
  record.AppenString(NetRequests::PhotoUpload(user->accountId, path, user->sessionToken));
  ZVShareController::shareContoller()->NoticeMainLogicSendMessage(kPhotoUploadCommand, &record);
}

void nativeUploadPhoto(const void* bytes, int size) {
  if (size > 0) GC_uploadPhoto(bytes, size);
}
