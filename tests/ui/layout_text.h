#pragma once
// Small layout documents written out for one test: a well-formed element of each kind that a
// test can then break, and the capture of the reader's diagnostic lines.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "logic/scratch_dir.h"
#include "ui/layout/layout_files.h"

namespace ui_test {

// The common property children every sprite, button and label needs, with one tag.
inline std::string commonProperty(int tag) {
  return R"(<position x="0" y="0"/><absPosition x="0" y="0"/><anchorPosition x="0" y="0"/>)"
         R"(<scale scaleX="1" scaleY="1"/><color R="255" G="255" B="255" A="1"/>)"
         R"(<rotation rot="0"/><flip flipx="false" flipy="false"/>)"
         R"(<Visiable Visiable="true"/><tag tag=")" +
         std::to_string(tag) + R"("/><Zorder z="0"/>)";
}

inline std::string sprite(int tag, const std::string& children = "") {
  return R"(<Element type="1"><property>)" + commonProperty(tag) +
         R"(<textureRate ID="0" texX="0" texY="0" texW="1" texH="1"/></property>)" + children +
         "</Element>\n";
}

inline std::string layer(int tag, const std::string& children = "") {
  return R"(<Element type="8"><property><position x="0" y="0"/><Visiable Visiable="true"/>)"
         R"(<tag tag=")" +
         std::to_string(tag) + R"("/><Zorder z="0"/></property>)" + children + "</Element>\n";
}

inline std::string document(const std::string& elements, int deviceType = 1) {
  return "<ZVUI>\n<Resource><Images><Image>a.png</Image></Images><Frames/><Fonts/></Resource>\n"
         "<Device type=\"" +
         std::to_string(deviceType) + "\" width=\"640\" height=\"960\">\n" + elements +
         "</Device>\n</ZVUI>\n";
}

// A temporary folder of layout files, removed with the fixture, that also captures every
// diagnostic line the reader prints while it lives.
class LayoutFiles {
 public:
  LayoutFiles() {
    ui::setLayoutDiagnosticSink([this](const std::string& line) { lines_.push_back(line); });
  }
  ~LayoutFiles() {
    ui::setLayoutDiagnosticSink({});
    ui::setLayoutPathResolver({});
  }

  // Writes a file and gives its full path.
  std::string write(const std::string& name, const std::string& content) const {
    const std::string path = folder_.path() + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  // The folder's path without the final '/'.
  std::string folder() const { return folder_.path().substr(0, folder_.path().size() - 1); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  ScratchDir folder_;
  std::vector<std::string> lines_;
};

}  // namespace ui_test

namespace ui_test {

// Elements placed and scaled as given, for building-and-placement tests.
inline std::string placed(int type, int tag, float x, float y, float scale,
                          const std::string& kindPart, const std::string& children) {
  auto n = [](float v) { return std::to_string(v); };
  return "<Element type=\"" + std::to_string(type) + "\"><property>" + "<position x=\"" + n(x) +
         "\" y=\"" + n(y) + "\"/><absPosition x=\"0\" y=\"0\"/>" +
         "<anchorPosition x=\"0.5\" y=\"0.5\"/><scale scaleX=\"" + n(scale) + "\" scaleY=\"" +
         n(scale) + "\"/><color R=\"255\" G=\"255\" B=\"255\" A=\"1\"/><rotation rot=\"0\"/>" +
         "<flip flipx=\"false\" flipy=\"false\"/><Visiable Visiable=\"true\"/><tag tag=\"" +
         std::to_string(tag) + "\"/><Zorder z=\"0\"/>" + kindPart + "</property>" + children +
         "</Element>\n";
}

inline std::string spriteAt(int tag, float x, float y, float scale = 1,
                            const std::string& children = "") {
  return placed(1, tag, x, y, scale, R"(<textureRate ID="0" texX="0" texY="0" texW="1" texH="1"/>)",
                children);
}

inline std::string buttonAt(int tag, float x, float y, const std::string& children = "") {
  return placed(2, tag, x, y, 1,
                R"(<NormalSp ID="0" texXRate="0" texYRate="0" texWRate="1" texHRate="1"/>)"
                R"(<btnEnable enable="true"/><offset left="0" right="0" top="0" bottom="0"/>)",
                children);
}

inline std::string labelAt(int tag, float x, float y, float fontSize,
                           const std::string& children = "") {
  return placed(3, tag, x, y, 1,
                "<Font Label=\"t\" Font=\"\" FontSize=\"" + std::to_string(fontSize) +
                    "\"/><Shadow offsetX=\"0\" offsetY=\"0\" r=\"0\" g=\"0\" b=\"0\" a=\"1\"/>",
                children);
}

inline std::string layerAt(int tag, float x, float y, const std::string& children = "") {
  return "<Element type=\"8\"><property><position x=\"" + std::to_string(x) + "\" y=\"" +
         std::to_string(y) + "\"/><Visiable Visiable=\"true\"/><tag tag=\"" + std::to_string(tag) +
         "\"/><Zorder z=\"0\"/></property>" + children + "</Element>\n";
}

// A layout of the given device type and size whose only image is "p.png".
inline std::string sizedDocument(const std::string& elements, int deviceType, int width,
                                 int height) {
  return "<ZVUI><Resource><Images><Image>p.png</Image></Images><Frames/><Fonts/></Resource>"
         "<Device type=\"" +
         std::to_string(deviceType) + "\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\">" + elements + "</Device></ZVUI>";
}

}  // namespace ui_test
