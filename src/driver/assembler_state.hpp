#pragma once
// The program-wide record of one assembly. The first block is reset at every pass start.
#include <cstdint>
#include <string>

#include "image/relocation_kind.hpp"
#include "base/settings.hpp"

namespace kesta {

struct AssemblerState {
  // --- reset at the start of each pass, in this order ---
  int32_t locationCounter = 0;
  int32_t currentSection = -1;  // object-module section being filled, -1 = none
  uint32_t sectionAttributes = 0;
  bool macroCaptureActive = false;
  int32_t macroBeingDefined = -1;
  bool loopCaptureActive = false;
  bool mainFileEnded = false;
  bool endSeen = false;
  uint16_t errorCount = 0;
  bool endmPending = false;
  bool exitmOnThisLine = false;
  bool firstCblock = true;
  bool fixedFormat = true;
  uint16_t conditionalDepth = 0;
  bool insideCblock = false;
  uint8_t includeDepth = 0;
  uint16_t fileCounter = 0;
  uint16_t currentLineNumber = 0;
  uint16_t listedAddress = 0;
  bool listingWrap = true;
  bool listingOn = true;
  bool macroCallLine = false;
  uint16_t macroCallCounter = 0;
  uint16_t macroDepth = 0;
  int32_t maximumRam = -1;
  uint16_t messageCount = 0;
  uint16_t messagesSuppressed = 0;
  uint8_t pageLength = 59;
  uint16_t listingColumns = 132;
  Radix radix = Radix::Hexadecimal;
  uint16_t contextDepth = 0;
  std::string subtitle;  // page header lines 3 and 2
  std::string title;
  uint16_t warningCount = 0;
  uint16_t warningsSuppressed = 0;
  uint16_t loopDepth = 0;

  // --- per-line values published by the source reader ---
  uint16_t currentFileIndex = 0;
  uint32_t currentObjectSourceIndex = 0;

  // --- set by each encoder before an operand that may relocate; kept until the next ---
  RelocationKind relocationKind = RelocationKind::None;
  // Relocation made by the last evaluation, 0 = none; cleared by every evaluation and line fetch.
  uint16_t relocationHandle = 0;

  // --- set once at program start ---
  bool pass1 = true;  // the pass indicator: true in pass 1 and again while the hex file is written
  bool fatalStop = false;
  uint16_t exitCode = 0;

  void ResetPassFields(const Settings& settings);
};

}  // namespace kesta
