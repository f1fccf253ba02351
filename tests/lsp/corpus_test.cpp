// Every source of the test corpus sent as an editor's document: each request is answered
// and the server ends cleanly, whatever the document holds. The listing is sent to the
// console, which must not reach the protocol's stream.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "lsp/uri.hpp"
#include "server_process.hpp"

namespace kesta::lsp::testing {
namespace {

using nlohmann::json;

// A directory iterator gives its entries in no fixed order, so the paths are sorted; a request id
// then belongs to the same source in each run over the same corpus.
std::vector<std::filesystem::path> CorpusSources() {
  std::vector<std::filesystem::path> sources;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(KESTA_TEST_DATA) + "/golden"))
    if (std::filesystem::is_regular_file(entry.path() / "in.asm")) sources.push_back(entry.path() / "in.asm");
  std::sort(sources.begin(), sources.end());
  return sources;
}

// Binary mode keeps line ends and odd bytes as they are on disk. Bytes that are not UTF-8 stay in
// the JSON string until Framed replaces them.
std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The id obliges the server to answer. A braced list whose elements are all pairs starting with a
// string becomes a JSON object, not an array.
json Request(int id, const std::string& method, json params) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

// Without an id the message expects no answer, so its caller adds nothing to the set of asked ids.
json Notification(const std::string& method, json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

// The whole conversation is built before the server starts, so nothing sent depends on an earlier
// answer. The line budget bounds the work on sources that loop for long.
TEST(Corpus, EveryDocumentIsAnsweredWithinTheLineBudget) {
  const std::vector<std::filesystem::path> sources = CorpusSources();
  ASSERT_FALSE(sources.empty());
  std::vector<json> input{
      Request(1, "initialize",
              {{"initializationOptions", {{"debounceMs", 0}, {"lineBudget", 50'000}, {"arguments", {"-lCON"}}}}})};
  int id = 1;
  // The set starts with id 1, the initialize request, which needs an answer like the others.
  std::set<int> asked{id};
  for (const std::filesystem::path& source : sources) {
    const std::string uri = UriOfPath(source.string());
    const json document = {{"uri", uri}};
    input.push_back(Notification(
        "textDocument/didOpen",
        {{"textDocument", {{"uri", uri}, {"languageId", "kesta"}, {"version", 1}, {"text", Bytes(source)}}}}));
    for (const char* method : {"textDocument/documentSymbol", "textDocument/hover", "textDocument/completion",
                               "textDocument/definition", "textDocument/references"}) {
      asked.insert(++id);
      input.push_back(Request(id, method, {{"textDocument", document}, {"position", {{"line", 3}, {"character", 2}}}}));
    }
    // A change that cuts the document in the middle of a line.
    const std::string text = Bytes(source);
    // A change without a range replaces the whole text. The cut is at half the bytes, so 101 bytes
    // leave 50, and it may also split a UTF-8 character.
    input.push_back(
        Notification("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", 2}}},
                                                {"contentChanges", {{{"text", text.substr(0, text.size() / 2)}}}}}));
    asked.insert(++id);
    input.push_back(
        Request(id, "textDocument/hover", {{"textDocument", document}, {"position", {{"line", 0}, {"character", 0}}}}));
    input.push_back(Notification("textDocument/didClose", {{"textDocument", document}}));
  }
  input.push_back(Request(++id, "shutdown", json()));
  asked.insert(id);
  input.push_back(Notification("exit", json()));

  const ServerRun run = RunServer(input);
  EXPECT_TRUE(run.framingIntact);
  EXPECT_EQ(run.exitCode, 0);
  std::set<int> answered;
  for (const json& message : run.messages) {
    // Messages without an id are notifications, and those with both an id and a method are the
    // server's own requests; neither is an answer.
    if (!message.contains("id") || message.contains("method")) continue;
    // A null result passes, since the member only has to exist; an error response has no result
    // and fails.
    EXPECT_TRUE(message.contains("result")) << message.dump();
    answered.insert(message["id"].get<int>());
  }
  // Comparing the sets finds requests left without an answer as well as answers to ids that were
  // never sent.
  EXPECT_EQ(answered, asked);
}

}  // namespace
}  // namespace kesta::lsp::testing
