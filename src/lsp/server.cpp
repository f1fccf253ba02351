/*
 * Runs the message loop and keeps open buffers, their programs and the last analysis of each
 * program in step. Run fills queue_ through ReadMessage and passes one message at a time to
 * Handle, which sends requests to Answer and notifications to Notified. Opening, changing or
 * closing a document edits buffers_ and marks programs in due_; AnalyseDue, or a request through
 * AnalysisOf, then calls Analyse, which replaces the entry in analyses_ and publishes diagnostics.
 * Buffers, analyses and due times share one key, the normalised path, while documents_ is keyed by
 * the URI the editor sent.
 */
#include "lsp/server.hpp"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "base/release.hpp"
#include "lsp/completion.hpp"
#include "lsp/hover.hpp"
#include "lsp/navigation.hpp"
#include "lsp/outline.hpp"
#include "lsp/source_text.hpp"
#include "lsp/uri.hpp"
#include "platform/file_system.hpp"

namespace kesta::lsp {
namespace {

using nlohmann::json;

// The protocol's error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;
// This code and the next belong to the Language Server Protocol; those above are JSON-RPC's own.
constexpr int kServerNotInitialized = -32002;
constexpr int kRequestCancelled = -32800;

// A method the server does not serve.
struct UnknownMethod : std::runtime_error {
  using std::runtime_error::runtime_error;
};

constexpr int kMessageError = 1;
constexpr int kMessageWarning = 2;

// Text that is not valid UTF-8 (a source in an 8-bit code page) is sent with replacement characters.
std::string Serialized(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// Items that are not strings are dropped silently, and anything but an array gives an empty list.
std::vector<std::string> StringList(const json& value) {
  std::vector<std::string> items;
  if (!value.is_array()) return items;
  for (const json& item : value)
    if (item.is_string()) items.push_back(item.get<std::string>());
  return items;
}

// An option of the wrong type counts as absent, so a bad entry neither fails the initialize
// request nor disturbs the other options.
ProjectSettings SettingsOfOptions(const json& options) {
  ProjectSettings s;
  if (!options.is_object()) return s;
  const auto text = [&](const char* key) -> std::optional<std::string> {
    const auto found = options.find(key);
    return found != options.end() && found->is_string() ? std::optional{found->get<std::string>()} : std::nullopt;
  };
  s.processor = text("processor");
  s.radix = text("radix");
  if (const auto found = options.find("caseSensitive"); found != options.end() && found->is_boolean())
    s.caseSensitive = found->get<bool>();
  // The cap is applied while the number is still 64 bits wide, so the cast to int cannot overflow:
  // 90000 becomes 60000. A negative number is not unsigned and is ignored.
  if (const auto found = options.find("debounceMs"); found != options.end() && found->is_number_unsigned())
    s.debounceMs = static_cast<int>(std::min<uint64_t>(found->get<uint64_t>(), 60'000));
  s.includeDirectories = StringList(options.value("includeDirectories", json()));
  s.defines = StringList(options.value("defines", json()));
  s.arguments = StringList(options.value("arguments", json()));
  return s;
}

// The results are the protocol's severities: 1 error, 2 warning, 3 information.
int Severity(DiagnosticClass cls) {
  switch (cls) {
    case DiagnosticClass::Error: return 1;
    case DiagnosticClass::Warning: return 2;
    case DiagnosticClass::Message: return 3;
  }
  return 1;
}

// A change with a range edits the text; one without replaces it.
void ApplyChange(std::string& text, const json& change) {
  const std::string replacement = change.at("text").get<std::string>();
  const auto range = change.find("range");
  if (range == change.end()) {
    text = replacement;
    return;
  }
  const auto offset = [&](const json& position) {
    const std::size_t line = position.at("line").get<std::size_t>();
    std::size_t start = 0;
    for (std::size_t n = 0; n < line; ++n) {
      const std::size_t end = text.find('\n', start);
      if (end == std::string::npos) return text.size();
      start = end + 1;
    }
    const std::string_view rest = std::string_view{text}.substr(start);
    return start + ByteColumn(rest.substr(0, rest.find('\n')), position.at("character").get<std::size_t>());
  };
  const std::size_t from = offset(range->at("start"));
  // An end before the start is treated as an empty range. Without this, to - from would wrap to a
  // huge count and the replacement would swallow the rest of the text.
  const std::size_t to = std::max(from, offset(range->at("end")));
  text.replace(from, to - from, replacement);
}

}  // namespace

Server::Server(int inputFd, int outputFd) : reader_(inputFd), outputFd_(outputFd) {
  // The features read files through these two functions. An open buffer wins over the disk, and an
  // unreadable file reads as empty text. Both capture this, so the server has to stay at one
  // address.
  files_.text = [this](const std::string& path) {
    if (const auto open = buffers_.find(path); open != buffers_.end()) return open->second;
    return ReadWholeFile(path).value_or(std::string{});
  };
  // An open file is named by the very URI the editor used for it, since a rebuilt one could be
  // spelled differently.
  files_.uri = [this](const std::string& path) {
    const auto known = uriOfPath_.find(path);
    return known != uriOfPath_.end() ? known->second : UriOfPath(path);
  };
}

int Server::Run() {
  while (!exit_ && !outputLost_) {
    if (queue_.empty()) {
      if (!due_.empty()) {
        const auto first = std::min_element(due_.begin(), due_.end(),
                                            [](const auto& l, const auto& r) { return l.second < r.second; });
        // The cast drops fractions, so less than a millisecond left gives 0; the loop then comes
        // round until the time has really passed.
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(first->second - Clock::now()).count();
        // The reader's own buffer is asked first, because a message already taken from the
        // descriptor would not wake a wait on it. When the wait ends without input, the due
        // programs are assembled.
        if (wait <= 0 || (!reader_.HasBufferedMessage() && !reader_.WaitForInput(static_cast<int>(wait)))) {
          AnalyseDue(false);
          continue;
        }
      }
      if (!ReadMessage()) break;
      // Whatever else has arrived is read too, so a cancellation is seen before its request runs.
      while (reader_.HasBufferedMessage() && ReadMessage()) {
      }
    }
    // A cancellation or a malformed message is dealt with while reading and leaves nothing in the
    // queue.
    if (queue_.empty()) continue;
    const json message = std::move(queue_.front());
    queue_.pop_front();
    Handle(message);
  }
  // The protocol wants 0 only when a shutdown request came before the end, and 1 otherwise.
  return shutdown_ ? 0 : 1;
}

bool Server::ReadMessage() {
  const std::optional<std::string> body = reader_.Next();
  if (!body) return false;
  json message = json::parse(*body, nullptr, false);
  // Parsing is told not to throw, so bad JSON shows up as a discarded value. Valid JSON that is no
  // object, such as an array, gets the other code. The reply's id is null because none could be
  // read, and true is returned so that reading goes on.
  if (message.is_discarded() || !message.is_object()) {
    RespondError(nullptr, message.is_discarded() ? kParseError : kInvalidRequest, "not a JSON-RPC message");
    return true;
  }
  if (message.value("method", "") == "$/cancelRequest") {
    const json id =
        message.contains("params") && message["params"].is_object() ? message["params"].value("id", json()) : json();
    // Only an id still waiting in the queue is recorded. A cancellation that comes after the
    // answer would otherwise stay in the set and cancel a later request with the same id.
    const bool queued =
        std::any_of(queue_.begin(), queue_.end(), [&](const json& m) { return m.contains("id") && m["id"] == id; });
    // The JSON text keeps the number 1 and the string "1" apart.
    if (queued) cancelled_.insert(id.dump());
    return true;
  }
  queue_.push_back(std::move(message));
  return true;
}

void Server::Handle(const json& message) {
  const auto methodField = message.find("method");
  const bool isRequest = message.contains("id");
  const json id = isRequest ? message["id"] : json();
  if (methodField == message.end() || !methodField->is_string()) {
    // A response to a request of the server, which sends none that need one.
    if (isRequest && !message.contains("result") && !message.contains("error"))
      RespondError(id, kInvalidRequest, "no method");
    return;
  }
  const std::string method = methodField->get<std::string>();
  const json params = message.value("params", json::object());
  if (!isRequest) {
    try {
      Notified(method, params);
    } catch (const std::exception& failure) {
      // A notification has no reply to carry an error, so the failure is shown to the user.
      ShowMessage(kMessageError, method + ": " + failure.what());
    }
    return;
  }
  // erase both tests for the id and forgets it, so one cancellation stops one request.
  if (cancelled_.erase(id.dump()) > 0) {
    RespondError(id, kRequestCancelled, "cancelled");
    return;
  }
  if (!initialized_ && method != "initialize") {
    RespondError(id, kServerNotInitialized, "initialize first");
    return;
  }
  if (shutdown_) {
    RespondError(id, kInvalidRequest, "the server is shutting down");
    return;
  }
  // Answer finishes before anything is sent, so a throw leads to an error in place of the result.
  // A missing or mistyped field throws a JSON exception and becomes "invalid params"; the general
  // handler has to stay last, as it would catch the other two as well.
  try {
    Respond(id, Answer(method, params));
  } catch (const json::exception& failure) {
    RespondError(id, kInvalidParams, failure.what());
  } catch (const UnknownMethod& failure) {
    RespondError(id, kMethodNotFound, failure.what());
  } catch (const std::exception& failure) {
    RespondError(id, kInternalError, failure.what());
  }
}

json Server::Answer(const std::string& method, const json& params) {
  if (method == "initialize") {
    Initialize(params);
    // These promises bind the rest of the code: utf-16 positions are why columns go through
    // ByteColumn, and change kind 2 means the editor sends edits by range, which ApplyChange
    // carries out.
    return {{"capabilities",
             {{"positionEncoding", "utf-16"},
              {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
              {"hoverProvider", true},
              {"definitionProvider", true},
              {"referencesProvider", true},
              {"documentSymbolProvider", true},
              {"completionProvider", {{"triggerCharacters", json::array()}}}}},
            {"serverInfo", {{"name", "kesta-lsp"}, {"version", std::string(kReleaseText)}}}};
  }
  if (method == "shutdown") {
    // This only sets a flag. Handle refuses later requests, and the loop goes on until the exit
    // notification.
    shutdown_ = true;
    return nullptr;
  }
  if (method == "textDocument/hover" || method == "textDocument/definition" || method == "textDocument/references" ||
      method == "textDocument/completion")
    return AtPosition(method, params);
  if (method == "textDocument/documentSymbol") {
    const auto document = documents_.find(params.at("textDocument").at("uri").get<std::string>());
    if (document == documents_.end()) return json::array();
    const std::string& path = document->second.path;
    return DocumentSymbols(AnalysisOf(path), path, buffers_.at(path));
  }
  throw UnknownMethod("unknown method " + method);
}

void Server::Notified(const std::string& method, const json& params) {
  // Exit is obeyed in any state, before initialize and after shutdown too. Other notifications
  // count only between the two, and unknown ones are ignored.
  if (method == "exit") {
    exit_ = true;
  } else if (!initialized_ || shutdown_) {
    return;
  } else if (method == "textDocument/didOpen") {
    Opened(params);
  } else if (method == "textDocument/didChange") {
    Changed(params);
  } else if (method == "textDocument/didClose") {
    Closed(params);
  }
}

void Server::Initialize(const json& params) {
  initialized_ = true;
  editorSettings_ = SettingsOfOptions(params.value("initializationOptions", json()));
  if (editorSettings_.debounceMs) debounceMs_ = *editorSettings_.debounceMs;
  // The raw options are read again because lineBudget has no field in ProjectSettings.
  const json options = params.value("initializationOptions", json());
  // The budget is held between 1 and four times the default: 0 becomes 1, and 10,000,000 becomes
  // 4,000,000.
  if (options.is_object() && options.contains("lineBudget") && options["lineBudget"].is_number_unsigned())
    lineBudget_ =
        static_cast<uint32_t>(std::clamp<uint64_t>(options["lineBudget"].get<uint64_t>(), 1, kDefaultLineBudget * 4));
}

void Server::Opened(const json& params) {
  const json& item = params.at("textDocument");
  const std::string uri = item.at("uri").get<std::string>();
  const std::optional<std::string> path = PathOfUri(uri);
  // No document is recorded here, so later changes and a close for this URI find nothing and do
  // nothing.
  if (!path) {
    ShowMessage(kMessageWarning, "kesta-lsp reads local files only: " + uri);
    return;
  }
  const std::string normal = NormalPath(*path, "/");
  documents_[uri] = Document{uri, normal};
  uriOfPath_[normal] = uri;
  buffers_[normal] = item.at("text").get<std::string>();
  Touched(normal);
}

void Server::Changed(const json& params) {
  const auto document = documents_.find(params.at("textDocument").at("uri").get<std::string>());
  if (document == documents_.end()) return;
  std::string& text = buffers_[document->second.path];
  // Changes apply in order, each to the text the one before it left, so the positions of a later
  // change refer to that newer text.
  for (const json& change : params.at("contentChanges")) ApplyChange(text, change);
  Touched(document->second.path);
}

void Server::Closed(const json& params) {
  const auto document = documents_.find(params.at("textDocument").at("uri").get<std::string>());
  if (document == documents_.end()) return;
  // The path is copied because erasing the document below destroys the original.
  const std::string path = document->second.path;
  const std::string program = ProgramOf(path);
  documents_.erase(document);
  buffers_.erase(path);
  uriOfPath_.erase(path);
  due_.erase(path);
  if (program != path) {
    // An include file: its program reads it from the disk again.
    Touched(program);
    return;
  }
  const auto analysis = analyses_.find(path);
  if (analysis == analyses_.end()) return;
  // The places are gathered before the analysis goes. Publishing them afterwards sends lists
  // without its findings, which clears them in the editor.
  std::set<std::string> paths = DiagnosticPaths(analysis->second);
  paths.insert(path);
  analyses_.erase(analysis);
  Publish(paths);
}

void Server::Touched(const std::string& path) {
  std::set<std::string> programs;
  // A file that other programs include is marked through them and not as a program itself: an edit
  // to defs.inc, included by main.asm, makes main.asm due. A file no other program includes stands
  // for itself.
  for (const auto& [main, analysis] : analyses_)
    if (main != path && std::find(analysis.files.begin(), analysis.files.end(), path) != analysis.files.end())
      programs.insert(main);
  if (programs.empty()) programs.insert(path);
  // Each edit moves the time back: with a delay of 250 ms, edits at 0 and 100 ms lead to one
  // assembly at 350 ms.
  for (const std::string& program : programs) due_[program] = Clock::now() + std::chrono::milliseconds(debounceMs_);
  if (debounceMs_ == 0) AnalyseDue(true);
}

void Server::AnalyseDue(bool all) {
  const Clock::time_point now = Clock::now();
  // The paths are copied out first, since the second loop removes entries from due_ and must not
  // do so while walking it.
  std::vector<std::string> ready;
  for (const auto& [path, when] : due_)
    if (all || when <= now) ready.push_back(path);
  for (const std::string& path : ready) {
    due_.erase(path);
    if (buffers_.contains(path) || analyses_.contains(path)) Analyse(path);
  }
}

void Server::Analyse(const std::string& mainPath) {
  std::set<std::string> paths{mainPath};
  // Places with findings from the last run are published too, so a file whose errors are gone gets
  // an empty list and not silence.
  if (const auto old = analyses_.find(mainPath); old != analyses_.end()) paths.merge(DiagnosticPaths(old->second));
  const std::string text = files_.text(mainPath);
  Analysis analysis = AnalyseDocument(
      AnalysisRequest{.path = mainPath, .options = OptionsFor(mainPath, text), .lineBudget = lineBudget_}, buffers_);
  // An open file this program includes is no program of its own any more.
  for (std::size_t i = 1; i < analysis.files.size(); ++i) {
    // The absorbed file's own analysis is dropped, or its findings would appear beside those of
    // this program. Its places join the set before the erase, so the editor's lists for them are
    // rebuilt.
    const auto included = analyses_.find(analysis.files[i]);
    if (included == analyses_.end() || included->first == mainPath) continue;
    paths.merge(DiagnosticPaths(included->second));
    paths.insert(included->first);
    analyses_.erase(included);
  }
  // The order matters here: the paths are read before the move takes the analysis away, and
  // Publish comes last because it reads analyses_.
  paths.merge(DiagnosticPaths(analysis));
  analyses_[mainPath] = std::move(analysis);
  Publish(paths);
}

std::set<std::string> Server::DiagnosticPaths(const Analysis& analysis) const {
  std::set<std::string> paths;
  for (const FoundDiagnostic& diagnostic : analysis.diagnostics) paths.insert(diagnostic.place.path);
  return paths;
}

void Server::Publish(const std::set<std::string>& paths) {
  for (const std::string& path : paths) {
    // A published list replaces the whole earlier list for its URI. Findings are therefore
    // gathered from every program, so that two programs sharing an include file do not wipe out
    // each other's.
    json diagnostics = json::array();
    for (const auto& [main, analysis] : analyses_)
      for (const FoundDiagnostic& diagnostic : analysis.diagnostics)
        if (diagnostic.place.path == path) diagnostics.push_back(DiagnosticJson(diagnostic));
    Send({{"jsonrpc", "2.0"},
          {"method", "textDocument/publishDiagnostics"},
          {"params", {{"uri", files_.uri(path)}, {"diagnostics", std::move(diagnostics)}}}});
  }
}

json Server::DiagnosticJson(const FoundDiagnostic& diagnostic) {
  const std::string text = files_.text(diagnostic.place.path);
  const std::size_t line = diagnostic.place.line > 0 ? diagnostic.place.line - 1 : 0;
  json result = {{"range", LineRange(text, line)},
                 {"severity", Severity(diagnostic.cls)},
                 {"source", "kesta"},
                 {"message", diagnostic.text}};
  if (diagnostic.number != 0) result["code"] = diagnostic.number;
  if (!diagnostic.notes.empty()) {
    json related = json::array();
    for (const ContextNote& note : diagnostic.notes) {
      const std::string noteText = files_.text(note.place.path);
      related.push_back({{"location",
                          {{"uri", files_.uri(note.place.path)},
                           {"range", LineRange(noteText, note.place.line > 0 ? note.place.line - 1 : 0)}}},
                         {"message", note.text}});
    }
    result["relatedInformation"] = std::move(related);
  }
  return result;
}

std::string Server::ProgramOf(const std::string& path) const {
  // A file with an analysis of its own is its own program. Otherwise the first program in path
  // order that includes it answers, even if several do.
  if (analyses_.contains(path)) return path;
  for (const auto& [main, analysis] : analyses_)
    if (std::find(analysis.files.begin(), analysis.files.end(), path) != analysis.files.end()) return main;
  return path;
}

const Analysis& Server::AnalysisOf(const std::string& path) {
  // A request sees the text as it is now, edits still waiting for their assembly included.
  const std::string program = ProgramOf(path);
  // A hover 50 ms after an edit assembles at once, and taking the program out of due_ keeps the
  // timer from doing the same work again. The returned reference holds until that program is next
  // analysed or dropped.
  if (due_.contains(program) || !analyses_.contains(program)) {
    due_.erase(program);
    Analyse(program);
  }
  return analyses_.at(program);
}

std::vector<std::string> Server::OptionsFor(const std::string& path, std::string_view text) {
  // The project file is merged over a copy of the editor's settings, so its values win and
  // editorSettings_ stays unchanged. It is read for each assembly, so an edit to it takes effect
  // at the next one.
  ProjectSettings settings = editorSettings_;
  if (const std::optional<std::string> projectFile = FindProjectFile(path)) {
    std::vector<std::string> problems;
    MergeSettings(settings, ParseProjectFile(ReadWholeFile(*projectFile).value_or(std::string{}), problems));
    // insert reports whether the text is new, so each problem is shown once and not after every
    // assembly.
    for (const std::string& problem : problems)
      if (problemsShown_.insert(*projectFile + problem).second)
        ShowMessage(kMessageWarning, *projectFile + ", " + problem);
  }
  return AssemblyOptions(settings, ReadFirstLine(text));
}

json Server::AtPosition(const std::string& method, const json& params) {
  const auto document = documents_.find(params.at("textDocument").at("uri").get<std::string>());
  if (document == documents_.end()) return nullptr;
  const std::string path = document->second.path;
  // This may run an assembly, so an analysis that is out of date is renewed before the query is
  // built from it.
  const Analysis& analysis = AnalysisOf(path);
  const std::string& text = buffers_.at(path);
  const std::size_t line = params.at("position").at("line").get<std::size_t>();
  const std::size_t column = ByteColumn(LineOf(text, line), params.at("position").at("character").get<std::size_t>());
  const FeatureQuery query{
      .analysis = analysis, .files = files_, .path = path, .text = text, .line = line, .byteColumn = column};
  if (method == "textDocument/hover") return Hover(query);
  if (method == "textDocument/definition") return Definition(query);
  if (method == "textDocument/references")
    return References(query, params.value("context", json::object()).value("includeDeclaration", true));
  // Answer lets just four methods in here, so what remains is completion.
  return Completion(query);
}

void Server::Send(const json& message) {
  // After one failed write nothing more is sent, and the flag also ends the loop in Run.
  if (!outputLost_ && !WriteMessage(outputFd_, Serialized(message))) outputLost_ = true;
}

void Server::Respond(const json& id, json result) {
  Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

void Server::RespondError(const json& id, int code, const std::string& message) {
  Send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

void Server::ShowMessage(int type, const std::string& text) {
  Send({{"jsonrpc", "2.0"}, {"method", "window/showMessage"}, {"params", {{"type", type}, {"message", text}}}});
}

}  // namespace kesta::lsp
