#pragma once
// Where the game server is. Compiled-in defaults; a host (or a test) may change them before
// the first connection.
#include <string>

struct NetServerSettings {
  std::string host = "127.0.0.1";  // name or dotted IPv4 of the game server
  unsigned short port = 9102;      // framed JSON over TCP
  std::string httpHost;            // of the photo upload; empty: the game server's host
  unsigned short httpPort = 8180;  // photo upload
  float connectTimeoutSeconds = 5.0f;
  std::string uploadPath = "/puf";
  // PEM file of the certificate authorities the HTTP client's TLS trusts; empty: libcurl's own
  // (the system's bundle on the desktop; a phone's host sets the one its app ships).
  std::string caBundle;
};

// The process-wide settings (main thread).
NetServerSettings& sharedNetServerSettings();

// "http://<httpHost or host>:<httpPort><uploadPath>": where the player's photo is uploaded (command
// 9001).
std::string NetPhotoUploadAddress();
