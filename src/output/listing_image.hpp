#pragma once
// What the memory usage map reads from the program memory image and the processor.
#include "image/code_image.hpp"
#include "output/listing_trailer.hpp"
#include "processor/processor.hpp"

namespace kesta {

MemoryMapTarget MemoryMapTargetOf(const ProcessorSettings& processor);

// Visits the flushed image's pages in chain order, each with its used addresses rebuilt
// from the page's range records.
void ForEachImagePage(const CodeImage& image, const UsedPageVisitor& visit);

}  // namespace kesta
