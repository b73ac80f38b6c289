#include "logic/photo_upload.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "data/local_user.h"
#include "data/mutable_data.h"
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
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
      std::printf("%s: cannot be written, the photo is not uploaded\n", path.c_str());
      return;
    }
    file.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    if (!file) {
      std::printf("%s: writing failed, the photo is not uploaded\n", path.c_str());
      return;
    }
  }
  const long long account = DataLocalUser::sharedUserData()->getUserInfo()->accountId;
  ZVMutableData record;
  record.AppenString(NetRequests::PhotoUpload(account, path));
  ZVShareController::shareContoller()->NoticeMainLogicSendMessage(kPhotoUploadCommand, &record);
}

void nativeUploadPhoto(const void* bytes, int size) {
  if (size > 0) GC_uploadPhoto(bytes, size);
}
