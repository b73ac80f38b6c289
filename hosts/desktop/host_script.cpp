#include "host_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

bool parseNumber(const std::string& word, double& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  const double value = std::strtod(word.c_str(), &end);
  if (end != word.c_str() + word.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// Splits a line into words and quoted texts.
bool tokenize(const std::string& line, std::vector<std::string>& words, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
        } else {
          word += c;
        }
      }
      if (!closed) {
        error = "the quoted text is not closed";
        return false;
      }
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
        word += line[i++];
    }
    words.push_back(word);
  }
  return true;
}

}  // namespace

void ScriptVerbs::add(const std::string& verb, Check check, Run run) {
  for (Entry& e : entries_) {
    if (e.verb == verb) {
      e = Entry{verb, std::move(check), std::move(run)};
      return;
    }
  }
  entries_.push_back(Entry{verb, std::move(check), std::move(run)});
}

const ScriptVerbs::Entry* ScriptVerbs::find(const std::string& verb) const {
  for (const Entry& e : entries_) {
    if (e.verb == verb) return &e;
  }
  return nullptr;
}

bool ScriptVerbs::has(const std::string& verb) const { return find(verb) != nullptr; }

bool ScriptVerbs::check(const ScriptCommand& command, std::string& error) const {
  const Entry* entry = find(command.verb);
  if (entry == nullptr) {
    error = "unknown verb \"" + command.verb + "\"";
    return false;
  }
  return !entry->check || entry->check(command.args, error);
}

void ScriptVerbs::run(const ScriptCommand& command) const {
  const Entry* entry = find(command.verb);
  if (entry != nullptr && entry->run) entry->run(command);
}

ScriptVerbs::Check ScriptVerbs::numbers(int count) {
  return [count](const std::vector<std::string>& args, std::string& error) {
    if (static_cast<int>(args.size()) != count) {
      error = "expects " + std::to_string(count) + " numbers";
      return false;
    }
    for (const std::string& a : args) {
      double value = 0;
      if (!parseNumber(a, value)) {
        error = "\"" + a + "\" is not a number";
        return false;
      }
    }
    return true;
  };
}

ScriptVerbs::Check ScriptVerbs::integer() {
  return [](const std::vector<std::string>& args, std::string& error) {
    int value = 0;
    const bool ok = args.size() == 1 &&
                    std::from_chars(args[0].data(), args[0].data() + args[0].size(), value).ptr ==
                        args[0].data() + args[0].size() &&
                    !args[0].empty() && value >= 0;
    if (!ok) error = "expects one whole number";
    return ok;
  };
}

ScriptVerbs::Check ScriptVerbs::choice(std::vector<std::string> words) {
  return [words = std::move(words)](const std::vector<std::string>& args, std::string& error) {
    if (args.size() == 1 && std::find(words.begin(), words.end(), args[0]) != words.end()) {
      return true;
    }
    error = "expects one of:";
    for (const std::string& w : words) error += " " + w;
    return false;
  };
}

ScriptVerbs::Check ScriptVerbs::text() {
  return [](const std::vector<std::string>& args, std::string& error) {
    if (args.size() == 1) return true;
    error = "expects one text (quote text with spaces)";
    return false;
  };
}

ScriptVerbs::Check ScriptVerbs::fileName() {
  // The name becomes part of a path: no separators and no "..", so a script cannot write
  // outside the screenshot folder.
  return [](const std::vector<std::string>& args, std::string& error) {
    bool ok = args.size() == 1 && !args[0].empty() && args[0].size() <= 100 && args[0][0] != '.';
    if (ok) {
      for (char c : args[0]) {
        ok =
            ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.');
      }
    }
    if (!ok) error = "expects a plain name (letters, digits, - _ . ; not starting with .)";
    return ok;
  };
}

ScriptVerbs::Check ScriptVerbs::none() {
  return [](const std::vector<std::string>& args, std::string& error) {
    if (args.empty()) return true;
    error = "takes no arguments";
    return false;
  };
}

bool parseScript(const std::string& text, const std::string& name, const ScriptVerbs& verbs,
                 std::vector<ScriptCommand>& out, std::string& error) {
  std::vector<ScriptCommand> commands;
  int lineNumber = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;

    const std::string where = name + ":" + std::to_string(lineNumber) + ": ";
    std::vector<std::string> words;
    std::string reason;
    if (!tokenize(line, words, reason)) {
      error = where + reason;
      return false;
    }
    ScriptCommand command;
    command.line = lineNumber;
    if (words.size() < 3 || words[0] != "at" || !parseNumber(words[1], command.at) ||
        command.at < 0) {
      error = where + "expected \"at <seconds> <verb> args...\"";
      return false;
    }
    command.verb = words[2];
    command.args.assign(words.begin() + 3, words.end());
    if (!verbs.check(command, reason)) {
      error = where + command.verb + ": " + reason;
      return false;
    }
    commands.push_back(std::move(command));
  }
  std::stable_sort(commands.begin(), commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
  out = std::move(commands);
  return true;
}

void ScriptPlayer::runDue(double now, const ScriptVerbs& verbs) {
  while (next_ < commands_.size() && commands_[next_].at <= now) {
    // Advance first: a verb such as quit may end the run from inside run().
    const ScriptCommand& command = commands_[next_++];
    verbs.run(command);
  }
}
