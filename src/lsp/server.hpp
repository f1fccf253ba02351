#pragma once
// The language server: reads protocol messages, keeps the open documents, assembles each
// program they form and answers from the last assembly. One thread: a request is answered
// after every message before it, so a session's answers follow from its messages alone.
#include <chrono>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "lsp/document_analysis.hpp"
#include "lsp/feature_query.hpp"
#include "lsp/message_framing.hpp"
#include "lsp/overlay_file_system.hpp"
#include "lsp/project_settings.hpp"

namespace kesta::lsp {

// How long edits must rest before the document is assembled again, unless a setting says.
inline constexpr int kDefaultDebounceMs = 250;
// Lines per pass: an endless macro is stopped here, well before the editor would notice.
inline constexpr uint32_t kDefaultLineBudget = 1'000'000;

class Server {
 public:
  Server(int inputFd, int outputFd);
  // Serves until the exit notification or the end of input; the process's exit code.
  int Run();

 private:
  using Clock = std::chrono::steady_clock;

  struct Document {
    std::string uri;
    std::string path;
  };

  bool ReadMessage();
  void Handle(const nlohmann::json& message);
  nlohmann::json Answer(const std::string& method, const nlohmann::json& params);
  void Notified(const std::string& method, const nlohmann::json& params);

  void Initialize(const nlohmann::json& params);
  void Opened(const nlohmann::json& params);
  void Changed(const nlohmann::json& params);
  void Closed(const nlohmann::json& params);

  // Marks the programs a file belongs to for a new assembly, now or after the debounce.
  void Touched(const std::string& path);
  void AnalyseDue(bool all);
  void Analyse(const std::string& mainPath);
  void Publish(const std::set<std::string>& paths);
  std::set<std::string> DiagnosticPaths(const Analysis& analysis) const;
  // The main file whose assembly covers the file: itself or a program that includes it.
  std::string ProgramOf(const std::string& path) const;
  const Analysis& AnalysisOf(const std::string& path);
  std::vector<std::string> OptionsFor(const std::string& path, std::string_view text);

  nlohmann::json AtPosition(const std::string& method, const nlohmann::json& params);
  nlohmann::json DiagnosticJson(const FoundDiagnostic& diagnostic);

  void Send(const nlohmann::json& message);
  void Respond(const nlohmann::json& id, nlohmann::json result);
  void RespondError(const nlohmann::json& id, int code, const std::string& message);
  void ShowMessage(int type, const std::string& text);

  MessageReader reader_;
  int outputFd_;
  bool outputLost_ = false;
  std::deque<nlohmann::json> queue_;
  std::set<std::string> cancelled_;  // ids, as JSON text, of queued requests to cancel

  bool initialized_ = false;
  bool shutdown_ = false;
  bool exit_ = false;
  ProjectSettings editorSettings_;
  int debounceMs_ = kDefaultDebounceMs;
  uint32_t lineBudget_ = kDefaultLineBudget;
  std::set<std::string> problemsShown_;

  std::map<std::string, Document> documents_;  // by URI
  std::map<std::string, std::string> uriOfPath_;
  BufferMap buffers_;
  std::map<std::string, Analysis> analyses_;      // by main file
  std::map<std::string, Clock::time_point> due_;  // main files waiting for an assembly
  FileView files_;
};

}  // namespace kesta::lsp
