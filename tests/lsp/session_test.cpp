// Recorded sessions: each file in sessions/ is a conversation with kesta-lsp. "->" lines are
// sent in order; "<-" lines are patterns the server's messages must match one by one, and
// no message may be left over. In a pattern an object names the members that must match;
// an array must match element by element, unless its first element is "...": then each
// further element must match some element, and {"$not": pattern} one that none may match.
// ${ROOT} stands for the fixtures directory, ${TEXT:name} for the JSON string of a fixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "server_process.hpp"

namespace kesta::lsp::testing {
namespace {

using nlohmann::json;

const std::string kFixtures = std::string(KESTA_TEST_DATA) + "/lsp/fixtures";

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Expand(std::string line) {
  for (std::size_t at; (at = line.find("${TEXT:")) != std::string::npos;) {
    const std::size_t end = line.find('}', at);
    const std::string name = line.substr(at + 7, end - at - 7);
    line.replace(at, end - at + 1, json(FileText(kFixtures + "/" + name)).dump());
  }
  for (std::size_t at; (at = line.find("${ROOT}")) != std::string::npos;) line.replace(at, 7, kFixtures);
  return line;
}

struct Session {
  std::vector<json> sent;
  std::vector<json> expected;
};

Session ReadSession(const std::string& path) {
  Session session;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("->")) session.sent.push_back(json::parse(Expand(line.substr(2))));
    if (line.starts_with("<-")) session.expected.push_back(json::parse(Expand(line.substr(2))));
  }
  return session;
}

// Where the actual value differs from the pattern; empty when it matches.
std::string Mismatch(const json& pattern, const json& actual, const std::string& where);

std::string ContainsMismatch(const json& pattern, const json& actual, const std::string& where) {
  for (std::size_t i = 1; i < pattern.size(); ++i) {
    const bool negated = pattern[i].is_object() && pattern[i].contains("$not");
    const json& wanted = negated ? pattern[i]["$not"] : pattern[i];
    const bool found = std::any_of(actual.begin(), actual.end(),
                                   [&](const json& item) { return Mismatch(wanted, item, where).empty(); });
    if (found == negated) return where + (negated ? " holds " : " lacks ") + wanted.dump();
  }
  return {};
}

std::string Mismatch(const json& pattern, const json& actual, const std::string& where) {
  if (pattern.is_object()) {
    if (!actual.is_object()) return where + " is not an object";
    for (const auto& [key, value] : pattern.items()) {
      if (!actual.contains(key)) return where + "." + key + " is missing";
      if (std::string m = Mismatch(value, actual[key], where + "." + key); !m.empty()) return m;
    }
    return {};
  }
  if (pattern.is_array()) {
    if (!actual.is_array()) return where + " is not an array";
    if (!pattern.empty() && pattern[0] == "...") return ContainsMismatch(pattern, actual, where);
    if (pattern.size() != actual.size())
      return where + " has " + std::to_string(actual.size()) + " elements, not " + std::to_string(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i)
      if (std::string m = Mismatch(pattern[i], actual[i], where + "[" + std::to_string(i) + "]"); !m.empty()) return m;
    return {};
  }
  return pattern == actual ? std::string{} : where + " is " + actual.dump() + ", not " + pattern.dump();
}

std::vector<std::string> SessionNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(KESTA_TEST_DATA) + "/lsp/sessions"))
    if (entry.path().extension() == ".session") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class RecordedSession : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordedSession, AnswersAsRecorded) {
  const Session session = ReadSession(std::string(KESTA_TEST_DATA) + "/lsp/sessions/" + GetParam() + ".session");
  ASSERT_FALSE(session.expected.empty());
  const ServerRun run = RunServer(session.sent);
  EXPECT_TRUE(run.framingIntact);
  EXPECT_EQ(run.exitCode, 0);
  for (std::size_t i = 0; i < session.expected.size(); ++i) {
    ASSERT_LT(i, run.messages.size()) << "no message for pattern " << i + 1 << ": " << session.expected[i].dump();
    EXPECT_EQ(Mismatch(session.expected[i], run.messages[i], "message " + std::to_string(i + 1)), "")
        << run.messages[i].dump();
  }
  for (std::size_t i = session.expected.size(); i < run.messages.size(); ++i)
    ADD_FAILURE() << "unexpected message: " << run.messages[i].dump();
}

INSTANTIATE_TEST_SUITE_P(Sessions, RecordedSession, ::testing::ValuesIn(SessionNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace kesta::lsp::testing
