/*
 * Converts between the line-based text form of a language file and LanguageFileContent. The parser
 * takes one line at a time: it checks the encoding, skips blank lines and comments, then reads a
 * group header or an entry, which goes to the block being filled. Separators are located on the
 * raw line and escapes resolved afterwards, so an escaped "=" cannot end a key. The escaping and
 * unescaping helpers must stay a pair: a sequence that one writes, the other has to read.
 */
#include "data/language_source.h"

#include <map>

namespace {

std::string escape(const std::string& text, bool isKey) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '=':
        // A text may keep its "=" because the search for the separator stops at the first
        // unescaped one, which comes before the text. The key "a=b" has to become "a\=b".
        out += isKey ? "\\=" : "=";
        break;
      case '#':
      case '[':
        // Only a line's first character can be mistaken for a comment or a group header.
        if (i == 0) out += '\\';
        out += c;
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Undoes `escape` on text[begin, end); returns false on an unknown escape.
bool unescape(const std::string& text, size_t begin, size_t end, std::string& out) {
  out.clear();
  for (size_t i = begin; i < end; ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Moves on to the escaped character; a backslash that ends the range has none, and reading on
    // would take in the ']' or separator behind it.
    if (++i == end) return false;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case '=':
        out += '=';
        break;
      case '#':
        out += '#';
        break;
      case '[':
        out += '[';
        break;
      default:
        return false;
    }
  }
  return true;
}

size_t firstUnescapedEquals(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\') {
      ++i;
    } else if (line[i] == '=') {
      return i;
    }
  }
  return std::string::npos;
}

// Offset of the first byte that does not belong to well-formed UTF-8 (overlong forms,
// surrogates and code points past U+10FFFF included), or npos.
size_t firstInvalidUtf8(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // E0 and F0 would otherwise admit overlong forms, ED surrogates and F4 code points past
      // U+10FFFF. For example E0 80 80 fails because 80 is below A0.
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return i;
    }
    if (i + length > text.size()) return i;
    for (size_t k = 1; k < length; ++k) {
      const unsigned char c = static_cast<unsigned char>(text[i + k]);
      if (k == 1 ? (c < low || c > high) : (c & 0xC0) != 0x80) return i;
    }
    i += length;
  }
  return std::string::npos;
}

}  // namespace

bool parseLanguageSource(const std::string& source, LanguageFileContent& out,
                         std::string& problem) {
  out = LanguageFileContent{};
  std::vector<LanguageEntry>* target = &out.common;
  // First line of each group and of each key in the block being read: a second one would
  // silently shadow the first in the game's lookups.
  std::map<std::string, int> groupLines;
  std::map<std::string, int> keyLines;
  size_t lineStart = 0;
  int lineNumber = 0;
  while (lineStart < source.size()) {
    size_t lineEnd = source.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = source.size();
    std::string line = source.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    ++lineNumber;
    // Lets files with CR LF line ends parse alike; a carriage return that belongs to a text is
    // written as "\r" and is not affected.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto fail = [&](const std::string& what) {
      problem = "line " + std::to_string(lineNumber) + ": " + what;
      return false;
    };
    if (const size_t bad = firstInvalidUtf8(line); bad != std::string::npos) {
      return fail("invalid UTF-8 at byte " + std::to_string(bad + 1));
    }
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      // Only the last character is tested, so a ']' inside a name needs no escape: "[a]b]" names
      // the group "a]b".
      if (line.size() < 2 || line.back() != ']') return fail("group header without ']'");
      LanguageGroup group;
      if (!unescape(line, 1, line.size() - 1, group.name)) return fail("bad escape");
      if (auto [first, fresh] = groupLines.emplace(group.name, lineNumber); !fresh) {
        return fail("group [" + group.name + "] was already started on line " +
                    std::to_string(first->second));
      }
      // Keys have to be unique only within a block, so a group may repeat a key of the common
      // block.
      keyLines.clear();
      out.groups.push_back(std::move(group));
      // push_back can move the groups in memory, so the pointer is taken anew from the one just
      // added.
      target = &out.groups.back().entries;
      continue;
    }
    size_t equals = firstUnescapedEquals(line);
    if (equals == std::string::npos || equals == 0 || line[equals - 1] != ' ') {
      return fail("expected \"key = text\"");
    }
    size_t textBegin = equals + 1;
    if (textBegin < line.size()) {
      if (line[textBegin] != ' ') return fail("expected a space after '='");
      ++textBegin;
    }
    LanguageEntry entry;
    // In "key = text" equals is 4: the key is the range from 0 up to 3 and the text starts at 6.
    // Further spaces belong to the key or the text.
    if (!unescape(line, 0, equals - 1, entry.key) ||
        !unescape(line, textBegin, line.size(), entry.text)) {
      return fail("bad escape");
    }
    if (entry.key.empty()) return fail("empty key");
    if (auto [first, fresh] = keyLines.emplace(entry.key, lineNumber); !fresh) {
      return fail("key \"" + entry.key + "\" was already given on line " +
                  std::to_string(first->second));
    }
    target->push_back(std::move(entry));
  }
  return true;
}

std::string formatLanguageSource(const LanguageFileContent& content) {
  std::string out;
  auto writeEntries = [&out](const std::vector<LanguageEntry>& entries) {
    for (const LanguageEntry& entry : entries) {
      out += escape(entry.key, true) + " =";
      // An empty text gets no space after "=", so the line ends there and the parser reads an
      // empty range.
      if (!entry.text.empty()) out += " " + escape(entry.text, false);
      out += '\n';
    }
  };
  writeEntries(content.common);
  for (const LanguageGroup& group : content.groups) {
    out += "\n[" + escape(group.name, false) + "]\n";
    writeEntries(group.entries);
  }
  return out;
}
