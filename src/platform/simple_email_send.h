#pragma once
// The native face of the host's mail, web-page and screen-light services.

#include <string>

class SimpleEMailSend {
 public:
  // The process-wide instance, created on first use; purgeSharedEMail() deletes it.
  static SimpleEMailSend* sharedEMail();
  static void purgeSharedEMail();
  // A separate instance, owned by the caller.
  static SimpleEMailSend* createNew();

  bool init() { return true; }

  // Opens a web address in the host; null does nothing.
  void openURL(const char* url);
  // Keeps the screen lit (true) or lets it dim.
  void openDeviceScreenAlwaysLight(bool lit);
  // Hands a mailto text to the host; null does nothing.
  void simpleSendMail(const char* mailto);
  // Open the maker's pages on the two social networks (addresses set below).
  void simpleShareToFaceBook();
  void simpleShareToTwitter();

  // The social pages' addresses, settings with these defaults.
  static void setSocialPageUrls(std::string faceBookUrl, std::string twitterUrl);
};
