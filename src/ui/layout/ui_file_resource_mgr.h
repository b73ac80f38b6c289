#pragma once
// The names a layout file lists: images (addressed by index from the elements), frames and fonts,
// each in file order.

#include <string>
#include <vector>

class ZVUIFileResourceMgr {
 public:
  virtual ~ZVUIFileResourceMgr() = default;

  // Appends a copy; null appends an empty name so later indices keep their place.
  void AddImage(const char* name);
  void AddFrame(const char* name);
  void AddFont(const char* name);

  int GetImageCount() const { return static_cast<int>(images_.size()); }
  int GetFrameCount() const { return static_cast<int>(frames_.size()); }
  int GetFontCount() const { return static_cast<int>(fonts_.size()); }

  // The name at that index; an index outside the list is a caller's error, reported on stdout
  // and answered with "" (never null).
  const char* GetImage(int index) const;
  const char* GetFrame(int index) const;
  const char* GetFont(int index) const;

  // Replaces an image name: 1 done, 0 refused (null name, index out of range).
  int ChangeImage(int index, const char* name);

 private:
  std::vector<std::string> images_;
  std::vector<std::string> frames_;
  std::vector<std::string> fonts_;
};
