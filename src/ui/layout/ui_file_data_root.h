#pragma once
// The root of one layout file's tree. It owns the tree and the resource list, and is shared by
// reference count: RetainOnce adds a holder, ReleaseOnce removes one and deletes the root with
// everything under it when none is left. Never delete a root directly.

#include <memory>
#include <string>

#include "ui/layout/ui_file_data.h"
#include "ui/layout/ui_file_resource_mgr.h"

namespace tinyxml2 {
class XMLElement;
}

struct ZVUISize {
  float width = 0.0f;
  float height = 0.0f;
};

class ZVUIFileDataRoot : public ZVUIFileDataLink {
 public:
  // Reads the named layout file (resolved through ui::resolveLayoutPath). A file that cannot be
  // read or parsed gives an empty tree; a malformed element is reported and skipped with its
  // subtree. Every problem prints one line naming the file and the line. Reference count 1.
  explicit ZVUIFileDataRoot(const char* fileName);

  // The variant of fileName ("X.zvui" -> "X-hd.zvui", "X-5hd.zvui", "X-ipad.zvui") that fits the
  // current device class, or fileName itself when that variant is not among the resources. When
  // isHighResolution is not null it receives whether the device is a high-resolution one.
  // The caller holds the one reference of the new root.
  static ZVUIFileDataRoot* LoadForDevice(const char* fileName, bool* isHighResolution);
  // The file name LoadForDevice reads for this device type (no file access beyond the check).
  static std::string VariantNameForDevice(const std::string& fileName, int deviceType,
                                          bool* isHighResolution);

  // The layout size from the Device element, in layout units.
  virtual ZVUISize getWinSize() const { return size_; }

  int GetImageCount() const { return resources_->GetImageCount(); }
  int GetFrameCount() const { return resources_->GetFrameCount(); }
  int GetFontCount() const { return resources_->GetFontCount(); }
  const char* GetImage(int index) const { return resources_->GetImage(index); }
  const char* GetFrame(int index) const { return resources_->GetFrame(index); }
  const char* GetFont(int index) const { return resources_->GetFont(index); }
  int ChangeImage(int index, const char* name) { return resources_->ChangeImage(index, name); }
  ZVUIFileResourceMgr* GetResourceMgr() const { return resources_.get(); }

  // Pre-order search from the root itself; the first node with the tag wins; -1 finds nothing.
  ZVUIFileDataLink* GetLinkDataByTag(int tag);
  void ResetAllDataShowNode() { ResetOneDataNode(); }
  // True when the file was made for device type 1, 3, 4 or 6.
  bool IsRetina() const;

  ZVUIFileDataRoot* RetainOnce();
  void ReleaseOnce();
  int GetRetainCount() const { return retainCount_; }

  // The name the root was read from, for diagnostics.
  const std::string& GetFileName() const { return fileName_; }
  // Whether the file was read and parsed at all (a missing or broken file gives false).
  bool IsLoaded() const { return loaded_; }
  // How many problems reading reported (0 for a well-formed file).
  int GetProblemCount() const { return problems_; }

 private:
  ~ZVUIFileDataRoot() override;

  // Reading steps, used only by the constructor. Each reports what is wrong with its element and
  // gives false / null when the element must be skipped.
  void ReadResources(const tinyxml2::XMLElement* document);
  bool SetNodeInfo(ZVUIFileDataBase* data, const tinyxml2::XMLElement* element);
  ZVUIFileDataBase* CreateNode(const tinyxml2::XMLElement* element);
  void LoadNode(ZVUIFileDataLink* parent, const tinyxml2::XMLElement* element);
  void Report(int line, const std::string& what);

  std::unique_ptr<ZVUIFileResourceMgr> resources_;
  int retainCount_ = 1;
  ZVUISize size_;
  std::string fileName_;
  bool loaded_ = false;
  int problems_ = 0;
};
