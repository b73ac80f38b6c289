/*
 * Forwards mail, web-page and screen-light requests to the host bridge's functions; sharing comes
 * down to opening one of two stored page addresses through openURL(). The addresses belong to the
 * file and not to an instance, so setSocialPageUrls() changes them for the shared instance and for
 * those from createNew() alike.
 */
#include "platform/simple_email_send.h"

#include "platform/host_bridge.h"

namespace {
SimpleEMailSend* g_shared = nullptr;
std::string g_faceBookUrl = "https://www.facebook.com/zorvelink";
std::string g_twitterUrl = "https://twitter.com/zorvelink";
}  // namespace

SimpleEMailSend* SimpleEMailSend::sharedEMail() {
  if (!g_shared) g_shared = createNew();
  return g_shared;
}

void SimpleEMailSend::purgeSharedEMail() {
  delete g_shared;
  g_shared = nullptr;
}

SimpleEMailSend* SimpleEMailSend::createNew() {
  auto* mail = new SimpleEMailSend();
  mail->init();
  return mail;
}

void SimpleEMailSend::openURL(const char* url) { openUrlJNI(url); }
void SimpleEMailSend::openDeviceScreenAlwaysLight(bool lit) { SetScreenAlwaysLightingJNI(lit); }
void SimpleEMailSend::simpleSendMail(const char* mailto) { simpleSendMailJNIWithMailtoJNI(mailto); }
void SimpleEMailSend::simpleShareToFaceBook() { openURL(g_faceBookUrl.c_str()); }
void SimpleEMailSend::simpleShareToTwitter() { openURL(g_twitterUrl.c_str()); }

// Replaces both addresses at once; an empty string is stored as given.
void SimpleEMailSend::setSocialPageUrls(std::string faceBookUrl, std::string twitterUrl) {
  g_faceBookUrl = std::move(faceBookUrl);
  g_twitterUrl = std::move(twitterUrl);
}
